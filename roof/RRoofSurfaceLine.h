// One edge of a roof surface's outline as a 3D segment (the points carry the
// roof height), the limit line it lies on, and the trusses whose ends are
// linked to it.
#pragma once

#include "core/GPoint.h"
#include "core/RObject.h"
#include "roofgen/RRoofPlaneIndex.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CRPlaneLimitLine;
class CRRoofSurface;

class CRRoofSurfaceLine : public CRObject
{
    DECLARE_SERIAL(CRRoofSurfaceLine)
public:
    CRRoofSurfaceLine() = default;
    explicit CRRoofSurfaceLine(CRRoofSurface* pSurface) : m_pSurface(pSurface) {}
    ~CRRoofSurfaceLine() override;

    // Both points and the limit line's reference, made and read through the
    // document's first roof plane; a document without planes raises the
    // invalid-argument error.
    void Serialize(CArchive& ar) override;
    // The limit line of the loaded reference, which then lists the surface.
    void vResolveRefs(CKapDoc* pDoc);

    void vGetPnts(CGPoint& pt1, CGPoint& pt2) const
    {
        pt1 = m_Pnt1;
        pt2 = m_Pnt2;
    }
    void vSetPnts(const CGPoint& pt1, const CGPoint& pt2)
    {
        m_Pnt1 = pt1;
        m_Pnt2 = pt2;
    }
    void GetLine(CGLine& line) const;
    void vClearLimitLine()
    {
        m_pLimitLine = nullptr;
        m_bInChange = 0;
    }
    // The owning surface's plane and place, and this line's place in it.
    void vGetIndex(CRRoofPlaneIndex& index) const;

    void vAddConnectedTruss(CRObject* pTruss) { m_aConnectedTrusses.Add(pTruss); }
    // The former index of the first occurrence, -1 when not listed.
    short nRemoveConnectedTruss(CRObject* pTruss);
    void vForgetConnectedTrusses() { m_aConnectedTrusses.RemoveAll(); }
    // Every connected truss clears its end link to this line.
    void vDisconnectTrusses();
    // Links the free ends of the document's trusses that lie on the line.
    void vConnectTrusses();
    // Trusses with an end on the segment go over to the other line.
    void vHandOverTrussesOn(const CGPoint& pt1, const CGPoint& pt2, CRRoofSurfaceLine* pOther);
    const CRTrussAr& aGetConnectedTrusses() const { return m_aConnectedTrusses; }

    // Points, limit line, change flag, surface and trusses of the source;
    // vUpdateRefs maps the pointers afterwards.
    void vCopyFrom(const CRRoofSurfaceLine& src);
    // Surface, limit line and trusses become the copies standing at their
    // places; a truss without a copy leaves the list.
    void vUpdateRefs(CObArray& aOld, CObArray& aNew) override;
    // One change moves the line once, and the limit line under it.
    void vBeginChange() override;
    void vEndChange() override;
    void vMove(double dx, double dy) override;
    void vMovePolar(double dAngle, double dDist) override;
    // The surface rebuilds its lines; only the trusses' end codes turn.
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    double dGetAngle() override;
    double dGetTextAngle() override { return 0.0; }
    void vDebugPrint(int nTraceLevel) override;

    CGPoint m_Pnt1;
    CGPoint m_Pnt2;
    CRPlaneLimitLine* m_pLimitLine = nullptr;
    int m_bInChange = 0;
    CRRoofSurface* m_pSurface = nullptr;
    CRRoofPlaneIndex m_LimitLineIndex;

private:
    CRTrussAr m_aConnectedTrusses;
};
