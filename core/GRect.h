// The plan rectangle in world units: object extents, clip rectangles,
// selection windows and sheet frames. y grows upwards, so top is the larger y.
#pragma once

#include <cfloat>

#include "core/GPoint.h"
#include "platform/afx/AfxObject.h"

class CGRect : public CObject
{
    DECLARE_SERIAL(CGRect)
public:
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;

    CGRect() = default;
    CGRect(const CGRect& r) : CObject(), left(r.left), right(r.right), top(r.top), bottom(r.bottom) {}
    // The first point gives left and bottom, the second right and top.
    CGRect(const CGPoint& p1, const CGPoint& p2) : left(p1.x), right(p2.x), top(p2.y), bottom(p1.y) {}
    CGRect(double dLeft, double dTop, double dRight, double dBottom)
        : left(dLeft), right(dRight), top(dTop), bottom(dBottom) {}
    explicit CGRect(const RECT& rc)
        : left((double)rc.left), right((double)rc.right), top((double)rc.top), bottom((double)rc.bottom) {}

    CGRect& operator=(const CGRect& r)
    {
        left = r.left; right = r.right; top = r.top; bottom = r.bottom;
        return *this;
    }
    bool operator==(const CGRect& r) const;
    bool operator!=(const CGRect& r) const { return !(*this == r); }

    void vSet(const CGPoint& p1, const CGPoint& p2);
    void vNormalize();
    void vAddPnt(const CGPoint& p);
    void vUnion(const CGRect& r);
    void vInflate(double dx, double dy) { left -= dx; right += dx; top += dy; bottom -= dy; }
    void vOffset(double dx, double dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void vMoveBy(const CGPoint& v);
    void vCentreAt(const CGPoint& p);
    void vScale(double dFactor);
    CGPoint GetCentre() const;
    bool bIsInside(const CGPoint& p) const
    {
        return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top;
    }
    void vGetCorners(CGPoint& ptLowerLeft, CGPoint& ptUpperRight) const;
    void vGetOtherCorners(CGPoint& ptTopLeft, CGPoint& ptBottomRight) const;
    void vGetFourCorners(CGPoint& ptTopLeft, CGPoint& ptBottomLeft, CGPoint& ptBottomRight,
                         CGPoint& ptTopRight) const;
    void vGetOutlinePnts(class CGPointArray& aPoints) const;
    bool bIsEmpty() const { return right - left == 0.0 || top - bottom == 0.0; }
    bool bIsNull() const { return left == 0.0 && right == 0.0 && top == 0.0 && bottom == 0.0; }
    // Unset rectangles hold the largest double or its negative in a side.
    bool bIsValid() const;

    void Serialize(CArchive& ar) override;
};

CArchive& operator<<(CArchive& ar, const CGRect& rc);
CArchive& operator>>(CArchive& ar, CGRect& rc);
