// The GLU polygon tessellator put to work: CGTesselator feeds it copied
// vertices, CGSolidModeler combines outlines (union, intersection) through
// boundary-only tessellation, CGTriangulator cuts one polygon into triangles.
// Each object serves one job and is not shared.
#pragma once

#include "core/GCArray.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/gl/GL.h"

class CGTesselator
{
public:
    CGTesselator();
    virtual ~CGTesselator();

    virtual void vVertex(const CGPoint& pt);
    virtual void vClear();

    void vBeginPolygon(void* pData);
    void vEndPolygon();
    void vBeginContour();
    void vEndContour();
    void vSetCallback(GLenum nWhich, _GLUfuncptr pfn);
    void vAddContour(const CGPointArray& aPoints);

protected:
    GLUtesselator* m_pTess;
    CArray<CGPoint*, CGPoint*> m_aVertexCopies;

private:
    CGTesselator(const CGTesselator&) = delete;
    CGTesselator& operator=(const CGTesselator&) = delete;
};

class CGSolidModeler : public CGTesselator
{
public:
    CGSolidModeler();
    ~CGSolidModeler() override;

    void vClear() override;

    void vCombine(const CGPointArray& aOuter, const CGPointArrayArray& aOthers, CGPointArray& aOut,
                  GLdouble dWindingRule, CArray<int, int>* pContourEnds);
    void vIntersect(const CGPointArray& a, const CGPointArray& b, CGPointArray* pOut,
                    CArray<int, int>* pContourEnds);
    void vUnion(const CGPointArray& a, const CGPointArray& b, CGPointArray* pOut,
                CArray<int, int>* pContourEnds);
    void vUnionAll(const CGPointArray& a, const CGPointArrayArray& aOthers, CGPointArray* pOut,
                   CArray<int, int>* pContourEnds);
    // The polygon with the hole contours taken out, as one point list.
    void vGetBoundary(const CGPointArray& aPolygon, const CGPointArrayArray& aHoles, CGPointArray& aOut);

    // Reached by the tessellator's callbacks.
    CGCArray<CGPoint> m_aCombined;
    CGPointArray m_aResult;
    CArray<int, int> m_aContourEnds;
};

class CGTriangulator
{
public:
    CGTriangulator();
    explicit CGTriangulator(const CGPointArray& aPoints);
    ~CGTriangulator();

    void vTriangulate(const CGPointArray& aPoints, BOOL bClean);
    void vSetPolygon(const CGPointArray& aPoints, BOOL bClean);
    void vSetNormal(double dX, double dY, double dZ);
    CGPointArray* pGetTriangle(INT_PTR i) const;
    INT_PTR nGetTriangleCount() const { return m_aTriangles.GetSize(); }
    bool bIntersects(const CGPointArray& aPolygon) const;

    // Reached by the tessellator's callbacks.
    void vOnBegin(GLenum nType);
    void vOnVertex(INT_PTR nData);
    void vOnEnd();
    INT_PTR nOnCombine(const GLdouble* pCoords);

private:
    CGTriangulator(const CGTriangulator&) = delete;
    CGTriangulator& operator=(const CGTriangulator&) = delete;

    GLUtesselator* m_pTess;
    CGPointArray m_aPolygon;
    int m_nPrimitive;
    CGCArray<CGPointArray> m_aTriangles;
    CGPointArray* m_pCurrent;
    CGCArray<CGPoint> m_aCombined;
    CGPoint m_ptFanCentre;
    int m_bFanCentreSet;
};

// Whether polygon A and triangle (or polygon) T meet in space.
bool bPolygonsMeet(const CGPointArray& a, const CGPointArray& t);
bool bPlaneCut(const CGLine& plane, const CGPointArray& aPolygon, CGLine& segOut);
bool bSegmentHasPoint(const CGLine& s1, const CGLine& s2);
double dSegmentParam(const CGLine& segment, const CGPoint& p);

CGPoint vRoundPoint2D(const CGPoint& pt);
void vRoundPoints2D(CGPointArray& aPoints);
void vSplitContours(const CGPointArray& aPoints, const CArray<int, int>& aContourEnds,
                    CGPointArrayArray& aOut);
