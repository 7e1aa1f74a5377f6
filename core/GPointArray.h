// The program's polyline and polygon: an ordered array of points with
// wrap-around access, plan area and orientation, inside tests, cuts, sorting
// and a convex hull. Unless a function says otherwise the points form a
// closed polygon in plan, and two points are equal when they are within 0.5
// in x and y (CGPoint::bNear2D).
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxTempl.h"

class CGRect;

class CGPointArray : public CArray<CGPoint, const CGPoint&>
{
public:
    CGPointArray() = default;
    CGPointArray(const CGPointArray& other);
    CGPointArray(const CGPoint* pPoints, INT_PTR nCount);
    CGPointArray& operator=(const CGPointArray& other);
    ~CGPointArray() override = default;

    // Point count as 16 bits, then the points; reading appends.
    void Serialize(CArchive& ar) override;
    virtual BOOL bHasPnt(const CGPoint& p) const { return iFindPnt(p) >= 0; }

    CGPoint GetPntWrap(INT_PTR i) const;
    CGPoint* pGetPntWrap(INT_PTR i);
    CGPoint GetNextPnt(INT_PTR i) const;
    CGPoint GetPrevPnt(INT_PTR i) const;
    int iFindPnt(const CGPoint& p) const;
    int iFindEdge(const CGPoint& p, const CGPoint& q) const;
    void vSwap(INT_PTR i, INT_PTR j);

    void vAppend(const CGPointArray& other);
    void vAppendRectCorners(const CGRect& rc, double z);
    void vReverse();
    void vReverseKeepFirst();
    void vMakeCounterClockwise();
    void vMakeClockwise();
    void vRemoveDuplicates();
    void vRotateOrder(int nCount);
    void vOffset(const CGPoint& v);
    void vSetZ(double z);
    void vRotateAboutAxis(int nAxis, double dAngle);

    double dGetArea() const;
    double dGetArea3D() const;
    bool bIsClockwise() const;
    CGRect GetBoundRect() const;
    CGPoint GetAveragePnt() const;
    double dGetMaxEdgeLength() const;
    int iFindNonCollinearPnt() const;
    bool bGetNormal(CGPoint& vNormal) const;
    bool bIsInside(const CGPoint& p) const;
    bool bIsOnOutline(const CGPoint& p) const;
    bool bAnyPntInside(const CGPointArray& other) const;
    bool bIsRectangle() const;
    CGPoint GetNearestOutlinePnt(const CGPoint& p) const;
    bool bCutLine(const CGLine& line, CGPointArray& aResult, BOOL bRestricted) const;
    // The plane is a record of a point and its normal.
    bool bCutPlane(const CGLine& plane, CGPointArray& aResult) const;

    void vSortByDistance(const CGPoint& ptRef, BOOL bDescending);
    void vSortSegments();
    void vConvexHull();
};

// A closed outline kept as a point array, such as a roof surface's.
class CGPolyArray : public CGPointArray
{
public:
    CGPolyArray() = default;
    CGPolyArray(const CGPolyArray& other) = default;
    CGPolyArray& operator=(const CGPolyArray& other) = default;
    CGPolyArray& operator=(const CGPointArray& other)
    {
        CGPointArray::operator=(other);
        return *this;
    }
    ~CGPolyArray() override = default;
};

// Owns its point arrays.
class CGPointArrayArray : public CArray<CGPointArray*, CGPointArray*>
{
public:
    CGPointArrayArray() = default;
    ~CGPointArrayArray() override { vDeleteAll(); }
    void vDeleteAll();
};

void vAddPointArrayCopy(CGPointArrayArray& aArrays, const CGPointArray& aPoints);
void vAppendPointArrayCopies(CGPointArrayArray& aArrays, const CGPointArrayArray& aSource);
