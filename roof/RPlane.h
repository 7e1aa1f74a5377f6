// Plane outlines of older projects: a polygon in plan from an eaves line and
// further points, with a slope arrow. They come only from stored projects;
// no command makes them.
#pragma once

#include "core/GPoint.h"
#include "core/RObAr.h"
#include "core/RObject.h"

class CGPointArray;
class CRRenderer;

class CRPlanePoint : public CObject
{
    DECLARE_SERIAL(CRPlanePoint)
public:
    CRPlanePoint() = default;
    explicit CRPlanePoint(const CGPoint& p) : m_Pnt(p) {}
    CGPoint m_Pnt;
};

class CRPlane : public CRObject
{
    DECLARE_SERIAL(CRPlane)
public:
    CRPlane() = default;
    ~CRPlane() override;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    int bEditProperties(CRSelAr*) override { return 0; }
    void vUpdateExtents(CRExtent& extent) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // The outline in the 3D view, lifted like the roof surfaces; lines only
    // without the solid flag or while the view moves.
    void vDraw3D(CRRenderer* pRenderer, bool bSolid, bool bLine, int nMode);
    void vSetCentrePnt(const CGPoint& p) override;
    void GetCentrePnt(CGPoint& ptResult) override { ptResult = m_Eaves1; }

    // 1 when the outline lies left of the eaves line.
    bool bUpdateSide();
    // Puts the outline left of the eaves line and builds the slope arrow.
    void vUpdateGeometry();
    // Nearest crossing of the ray with the outline on the plane's side;
    // the origin when none, the start with no outline points.
    CGPoint GetFarCrossing(const CGPoint& ptStart, double dAngle) const;
    // Nearest crossing of the segment with a level edge of the outline.
    bool bCrossesSegment(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const;
    // Eaves points, then the outline points.
    void vGetPolygon(CGPointArray& aResult) const;
    INT_PTR nGetPntCount() const { return m_aPnts.GetSize(); }
    const CGPoint& GetPnt(INT_PTR i) const { return static_cast<const CRPlanePoint*>(m_aPnts.GetAt(i))->m_Pnt; }
    void vAddPnt(const CGPoint& p) { m_aPnts.Add(new CRPlanePoint(p)); }

    double m_dSlope = 27.0;
    double m_dHeight = 2700.0;
    CGPoint m_Eaves1;
    CGPoint m_Eaves2;
    CGPoint m_aArrow[4];
    int m_nDrawPass = 0;
    int m_bLeftSide = 1;

private:
    void vDeletePnts();
    CObArray m_aPnts;
};

class CRPlaneMan : public CRPlane
{
    DECLARE_SERIAL(CRPlaneMan)
public:
    CRPlaneMan() = default;
};

// Kept only for its kind in the file: it is read and written empty.
class CRPlaneAut : public CRPlane
{
    DECLARE_SERIAL(CRPlaneAut)
public:
    CRPlaneAut() = default;
    void Serialize(CArchive&) override {}
};
