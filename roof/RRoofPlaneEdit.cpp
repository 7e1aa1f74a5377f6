// A roof plane edited as one object: while it is dragged only a light
// outline moves, and the whole move, turn and mirror reach the limit lines
// once the drag ends. Also its drawing, point selection, snapping and the
// queries the roof commands ask of it.
#include "roof/RRoofPlane.h"
#include "roof/SurfaceLineRay.h"

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "drawing/RSnapMode.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "roof/RoofQueries.h"
#include "roof/TanDeg.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

#include <cmath>
#include <limits>

namespace kvplaneedit
{
constexpr int nDragPass = 3;
constexpr int nShowLimitLines = 12;
constexpr int nSnapEnds = 1;
constexpr int nSnapCentres = 2;
constexpr double dParallelTol = 0.005;
constexpr double dOnOutlineTol = 0.05;
// COLORREF keeps blue in its high byte, so this is blue, not red.
constexpr COLORREF crDrag = 0xFF0000;

// The cast is unchecked: the list may hold nothing but the point arrays that vBeginChange puts
// there.
CGPointArray* pItem(const CRObAr& a, INT_PTR i) { return static_cast<CGPointArray*>(a.GetAt(i)); }

// The nearest of the candidates to p in plan; a later one wins only when
// strictly nearer.
struct CRNearest
{
    explicit CRNearest(const CGPoint& p) : ptFrom(p) {}
    void vOffer(const CGPoint& q)
    {
        const double d = ptFrom.dDist(q);
        // bFound lets the first candidate in at whatever distance; dBest starts at 0.0, which no
        // distance could beat.
        if (!bFound || d < dBest)
        {
            dBest = d;
            ptBest = q;
            bFound = true;
        }
    }
    CGPoint ptFrom;
    CGPoint ptBest;
    double dBest = 0.0;
    bool bFound = false;
};

// Reflects p by turning it about ptAxis through twice the angle from the point to the axis. With
// the axis at 0 degrees and p at 30, the turn is 2 * (0 - 30) = -60 and p lands at -30. The height
// of p stays.
void vMirrorPnt(const CGPoint& ptAxis, double dAxisAngle, CGPoint& p)
{
    const double dPnt = ::dGetAngle(ptAxis, p);
    CGPoint q;
    vRotateCGPoint(ptAxis, p, 2.0 * (dAxisAngle - dPnt), q);
    p.x = q.x;
    p.y = q.y;
}

// The sign of a cross product. For b1 (0, 0), b2 (10, 0) and p (5, 3) it is 10 * 3 - 0 * 5 = 30,
// so p is left; a point exactly on the line gives 0 and counts as not left.
bool bLeftOf(const CGPoint& b1, const CGPoint& b2, const CGPoint& p)
{
    return (b2.x - b1.x) * (p.y - b1.y) - (b2.y - b1.y) * (p.x - b1.x) > 0.0;
}
} // namespace kvplaneedit

// Follows a roof plane from a point on it to its base line. The plane rises to the left of b1-b2,
// so the order of the two matters. At 45 degrees and a distance of 1000, a p at height 3000 gives
// 2000 when it is left of the line and 4000 when it is right of it.
double dGetBaseHeightFromPnt(const CGPoint& b1, const CGPoint& b2, const CGPoint& p, double dPitch)
{
    CGPoint ptFoot;
    bGetFootPntOnSegment(b1, b2, p, ptFoot);
    const double d = p.dDist(ptFoot);
    const double s = kvplaneedit::bLeftOf(b1, b2, p) ? 1.0 : -1.0;
    return p.z - dTanDeg(dPitch) * d * s;
}

// The list owns its point arrays, and RemoveAll alone would free none of them.
void CRRoofPlane::vClearDragOutline()
{
    for (INT_PTR i = 0; i < m_aDragOutline.GetSize(); ++i)
        delete kvplaneedit::pItem(m_aDragOutline, i);
    m_aDragOutline.RemoveAll();
}

// Item 0 of the outline gets the ends of the limit lines, item 1 the line points of the surfaces,
// both read as one pair of points per line. They are copies, so a drag can shift them while the
// real lines stand still.
void CRRoofPlane::vBeginChange()
{
    vClearDragOutline();
    auto* pLimits = new CGPointArray;
    m_LimitArea.vGetAllEnds(*pLimits);
    m_aDragOutline.Add(pLimits);
    auto* pSurfaces = new CGPointArray;
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->vGetLinePnts(*pSurfaces);
    // A ridge two surfaces share is dragged once.
    if (m_aSurfaces.GetSize() >= 2)
        for (INT_PTR i = 0; i + 1 < pSurfaces->GetSize(); i += 2)
        {
            const CGPoint a = pSurfaces->GetAt(i), b = pSurfaces->GetAt(i + 1);
            // After a removal the next pair slides into place k, so k advances only when nothing
            // was removed.
            for (INT_PTR k = i + 2; k + 1 < pSurfaces->GetSize();)
            {
                const CGPoint& c = pSurfaces->GetAt(k);
                const CGPoint& d = pSurfaces->GetAt(k + 1);
                if ((c.bNear2D(a) && d.bNear2D(b)) || (c.bNear2D(b) && d.bNear2D(a)))
                    pSurfaces->RemoveAt(k, 2);
                else
                    k += 2;
            }
        }
    // An empty array is not kept: vDraw takes a list of two items to mean that there are surface
    // lines.
    if (pSurfaces->GetSize() > 0)
        m_aDragOutline.Add(pSurfaces);
    else
        delete pSurfaces;
    m_MoveOffset = CGPoint();
}

// Shifts the outline by one step and adds it to the total for vEndChange. Steps of (10, 0) and (5,
// 2) leave the offset at (15, 2).
void CRRoofPlane::vMove(double dx, double dy)
{
    m_MoveOffset.x += dx;
    m_MoveOffset.y += dy;
    for (INT_PTR i = 0; i < m_aDragOutline.GetSize(); ++i)
    {
        CGPointArray& a = *kvplaneedit::pItem(m_aDragOutline, i);
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
        {
            a[k].x += dx;
            a[k].y += dy;
        }
    }
}

// The offset is kept until the next vBeginChange, so this is to be called once per drag.
void CRRoofPlane::vEndChange()
{
    for (short i = 0; i < m_LimitArea.nGetCount(); ++i)
    {
        CRPlaneLimitLine* pLine = m_LimitArea.pGetLine(i);
        pLine->vBeginChange();
        pLine->vMove(m_MoveOffset.x, m_MoveOffset.y);
        pLine->vEndChange();
    }
}

// vEndMove applies whatever angle is stored, so one left from an earlier drag would turn the plane
// again.
void CRRoofPlane::vBeginMove()
{
    m_RotateCentre = CGPoint();
    m_dRotateAngle = 0.0;
}

// The angles are summed but just the last centre is kept, so the steps of one drag must share a
// centre. Steps of 10 and 5 degrees then reach the limit lines as one turn of 15.
void CRRoofPlane::vRotate(const CGPoint& ptCentre, double dAngle)
{
    m_RotateCentre = CGPoint(ptCentre.x, ptCentre.y, 0.0);
    m_dRotateAngle += dAngle;
    for (INT_PTR i = 0; i < m_aDragOutline.GetSize(); ++i)
    {
        CGPointArray& a = *kvplaneedit::pItem(m_aDragOutline, i);
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
        {
            CGPoint q;
            vRotateCGPoint(ptCentre, a[k], dAngle, q);
            a[k].x = q.x;
            a[k].y = q.y;
        }
    }
}

// The flag is toggled, not set: a second mirror in the same axis brings the outline back and
// cancels the pending one.
void CRRoofPlane::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    m_MirrorPnt = CGPoint(ptAxis.x, ptAxis.y, 0.0);
    m_dMirrorAngle = dAxisAngle;
    m_bMirrored = m_bMirrored ? 0 : 1;
    for (INT_PTR i = 0; i < m_aDragOutline.GetSize(); ++i)
    {
        CGPointArray& a = *kvplaneedit::pItem(m_aDragOutline, i);
        for (INT_PTR k = 0; k < a.GetSize(); ++k)
            kvplaneedit::vMirrorPnt(ptAxis, dAxisAngle, a[k]);
    }
}

void CRRoofPlane::vEndMove()
{
    const short n = m_LimitArea.nGetCount();
    if (m_bMirrored)
    {
        for (short i = 0; i < n; ++i)
            m_LimitArea.pGetLine(i)->vMirror(m_MirrorPnt, m_dMirrorAngle);
        // A mirror reverses the sense in which the corners run, so the order of the limit lines is
        // restored before anything else uses them.
        m_LimitArea.vMakeCounterClockwise();
        for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
            m_aSurfaces.pGetSurface(i)->vMirror(m_MirrorPnt, m_dMirrorAngle);
        m_bMirrored = 0;
    }
    // Three passes, so that no line ends its move while another still stands at the old angle.
    for (short i = 0; i < n; ++i)
        m_LimitArea.pGetLine(i)->vBeginMove();
    for (short i = 0; i < n; ++i)
        m_LimitArea.pGetLine(i)->vRotate(m_RotateCentre, m_dRotateAngle);
    for (short i = 0; i < n; ++i)
        m_LimitArea.pGetLine(i)->vEndMove();
    if (m_bAutomatic && !bHasValidIndex())
        m_LimitArea.vLock();
}

void CRRoofPlane::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvplaneedit;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()))
        return;
    if (nMode == nDragPass)
    {
        CPen pen(PS_SOLID, 1, crDrag);
        pContext->pSelectPen(&pen);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
        pContext->bSetCollectSnap(false);
        // With two items the surface lines are drawn alone and the limit ends skipped; with one
        // item the limit ends are all there is to show.
        for (INT_PTR i = m_aDragOutline.GetSize() == 2 ? 1 : 0; i < m_aDragOutline.GetSize(); ++i)
        {
            const CGPointArray& a = *pItem(m_aDragOutline, i);
            for (INT_PTR k = 0; k + 1 < a.GetSize(); k += 2)
                pContext->vLine(a[k], a[k + 1]);
        }
        return;
    }
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->vDraw(pDC, pContext, nMode, nPass);
    if (pContext->bShow(nShowLimitLines))
        m_LimitArea.vDraw(pDC, pContext, nMode, nPass);
}

// The reference point is the start of the first limit line, not a middle. During a drag it comes
// from the outline and so moves along with it. With no point to give, ptResult is left as it was.
void CRRoofPlane::GetCentrePnt(CGPoint& ptResult)
{
    if (m_aDragOutline.GetSize() == 0)
    {
        if (m_LimitArea.nGetCount() > 0)
            m_LimitArea.pGetLine(0)->GetPnt1(ptResult);
        return;
    }
    const CGPointArray& a = *kvplaneedit::pItem(m_aDragOutline, 0);
    if (a.GetSize() > 0)
        ptResult = a[0];
}

// Reads the outline while there is one, so the angle follows vRotate before the limit lines have
// turned. The :: below is needed because this member hides the free function.
double CRRoofPlane::dGetAngle()
{
    if (m_aDragOutline.GetSize() == 0)
        return m_LimitArea.nGetCount() > 0 ? m_LimitArea.pGetLine(0)->dGetAngle() : 0.0;
    const CGPointArray& a = *kvplaneedit::pItem(m_aDragOutline, 0);
    return a.GetSize() >= 2 ? ::dGetAngle(a[0], a[1]) : 0.0;
}

void CRRoofPlane::vSelectPntsInRect(const CGRect& rc)
{
    if (!m_LimitArea.m_bIsLocked)
        return;
    CGPointArray aEnds;
    m_LimitArea.vGetChainPnts(aEnds);
    for (INT_PTR i = 0; i < aEnds.GetSize(); ++i)
    {
        if (!rc.bIsInside(aEnds[i]))
            continue;
        // Marks added in this call are compared too, so a corner met twice in the chain is marked
        // once.
        bool bMarked = false;
        for (INT_PTR k = 0; k < m_aMarkedPnts.GetSize() && !bMarked; ++k)
            bMarked = m_aMarkedPnts[k].bNear2D(aEnds[i]);
        if (!bMarked)
            m_aMarkedPnts.Add(aEnds[i]);
    }
}

// Toggles the mark at p. No distances are ranked: the first chain point that coincides with p in
// plan settles it, and a p away from the corners changes nothing. The mark stored is p itself, not
// the corner.
void CRRoofPlane::vSelectNearestPnt(const CGPoint& p)
{
    CGPointArray aEnds;
    m_LimitArea.vGetChainPnts(aEnds);
    for (INT_PTR i = 0; i < aEnds.GetSize(); ++i)
    {
        if (!aEnds[i].bNear2D(p))
            continue;
        for (INT_PTR k = 0; k < m_aMarkedPnts.GetSize(); ++k)
            if (m_aMarkedPnts[k].bNear2D(p))
            {
                m_aMarkedPnts.RemoveAt(k);
                return;
            }
        m_aMarkedPnts.Add(p);
        return;
    }
}

void CRRoofPlane::vDebugPrint(int nMode)
{
    switch (nMode)
    {
    case 8:
        m_LimitArea.vDebugPrint(10);
        for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
            m_aSurfaces.pGetSurface(i)->vDebugPrint(9);
        break;
    case 9:
    case 30:
        for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
            m_aSurfaces.pGetSurface(i)->vDebugPrint(nMode);
        break;
    case 10: m_LimitArea.vDebugPrint(10); break;
    case 19:
        m_LimitArea.vDebugPrint(19);
        for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
            m_aSurfaces.pGetSurface(i)->vDebugPrint(19);
        break;
    default: break;
    }
}

// With two or more limit lines the answer is always true, and ptResult is p itself when nothing
// was found. With fewer, it is true only when another plane supplied a point.
bool CRRoofPlane::bSnapPnt(const CGPoint& p, CGPoint& ptResult, bool bOtherPlanes)
{
    using namespace kvplaneedit;
    CRNearest nearest(p);
    const auto vOfferOtherPlanes = [&]() {
        CKapDoc* pDoc = pGetActiveDoc();
        CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
        if (pPlanes == nullptr)
            return;
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        {
            CRRoofPlane* pOther = pPlanes->pGetPlane(i);
            CGPoint q;
            // Passing false keeps the other plane from asking back, which would recurse without
            // end.
            if (pOther != this && pOther != nullptr && pOther->bSnapPnt(p, q, false))
                nearest.vOffer(q);
        }
    };
    const short n = m_LimitArea.nGetCount();
    if (n <= 1)
    {
        if (!bOtherPlanes)
            return false;
        vOfferOtherPlanes();
        ptResult = nearest.bFound ? nearest.ptBest : CGPoint();
        return nearest.bFound;
    }
    CKapDoc* pDoc = pGetActiveDoc();
    const int nFlags = pDoc != nullptr ? pDoc->pGetSnapMode()->nGetFlags() : 0;
    for (short i = 0; i < n; ++i)
    {
        const CRPlaneLimitLine* pLine = m_LimitArea.pGetLine(i);
        // Centres are offered with z 0, while the ends below keep their own height.
        if ((nFlags & nSnapCentres) != 0)
            nearest.vOffer(CGPoint((pLine->m_Pnt1.x + pLine->m_Pnt2.x) / 2.0, (pLine->m_Pnt1.y + pLine->m_Pnt2.y) / 2.0,
                                   0.0));
        if ((nFlags & nSnapEnds) != 0)
        {
            nearest.vOffer(pLine->m_Pnt1);
            nearest.vOffer(pLine->m_Pnt2);
        }
    }
    if (bOtherPlanes)
        vOfferOtherPlanes();
    ptResult = nearest.bFound ? nearest.ptBest : p;
    return true;
}

// Takes the first chain line with an end at p that runs parallel to dAngle. ptStart and ptEnd
// follow the line's own order, so p may be either of them; both are left untouched when nothing is
// found.
CRPlaneLimitLine* CRRoofPlane::pFindLimitLineInDirection(const CGPoint& p, double dAngle, CGPoint& ptStart,
                                                         CGPoint& ptEnd) const
{
    if (!m_LimitArea.bIsChainClosed())
        return nullptr;
    const short n = m_LimitArea.nGetCount();
    for (short i = 0; i < n; ++i)
    {
        CRPlaneLimitLine* pLine = m_LimitArea.pGetChainLine(i);
        if (pLine == nullptr || !(pLine->m_Pnt1.bNear2D(p) || pLine->m_Pnt2.bNear2D(p)))
            continue;
        if (!kvsurfgeom::bParallelDirs(::dGetAngle(pLine->m_Pnt1, pLine->m_Pnt2), dAngle, kvplaneedit::dParallelTol))
            continue;
        ptStart = pLine->m_Pnt1;
        ptEnd = pLine->m_Pnt2;
        return pLine;
    }
    return nullptr;
}

// The surfaces go into one list so that the search runs across planes, not within one at a time.
// Without a document dDist is not written, so the result must be tested before it is read.
CRRoofSurfaceLine* pFindNearestLineOnRay(const CGPoint& p, double dAngle, double& dDist)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    if (pPlanes == nullptr)
        return nullptr;
    CObArray aSurfaces;
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        pPlanes->pGetPlane(i)->vCollectSurfaces(aSurfaces, true);
    return pGetSurfaceLineByRayIn(aSurfaces, p, dAngle, &dDist);
}

CRRoofSurfaceLine* CRRoofPlane::pFindCrossedLine(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1,
                                                 const CGPoint& b2) const
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        if (CRRoofSurfaceLine* pLine = m_aSurfaces.pGetSurface(i)->pFindCrossedLine(a1, a2, b1, b2))
            return pLine;
    return nullptr;
}

// Adds at most one point per surface, in the order of the surfaces and not along the line.
void CRRoofPlane::vGetLineCrossings(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aResult) const
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        CGPoint ptCross;
        if (m_aSurfaces.pGetSurface(i)->bGetLineCrossing(ptStart, ptEnd, ptCross))
            aResult.Add(ptCross);
    }
}

bool CRRoofPlane::bGetTopCross(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        if (m_aSurfaces.pGetSurface(i)->bGetTopCross(ptStart, ptEnd, ptResult))
            return true;
    return false;
}

bool CRRoofPlane::bGetSegmentsInsideKind(const CGPoint& ptStart, const CGPoint& ptEnd, CGPointArray& aPnts,
                                         short nKind) const
{
    const INT_PTR nBefore = aPnts.GetSize();
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        const CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
        if (pSurface->nGetSurfaceKind() == nKind)
            pSurface->bGetSegmentsInside(ptStart, ptEnd, aPnts);
    }
    return aPnts.GetSize() < nBefore;
}

void CRRoofPlane::vGetOutlineCrosses(const CGPoint& p, double dAngle, CGPointArray& aResult) const
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->bGetOutlineCross(p, dAngle, aResult);
}

// The same two arrays pass through one covering surface after another, so each works on what the
// earlier ones left.
void CRRoofPlane::vHideCoveredLinesOfKind(const CRRoofSurface* pSurface, CGPointArray& aVisible,
                                          CGPointArray& aHidden)
{
    if (pSurface == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pOther = m_aSurfaces.pGetSurface(i);
        // A virtual surface is no roof: it covers nothing.
        if (pOther != pSurface && pOther->nGetSurfaceKind() == pSurface->nGetSurfaceKind() && !pOther->m_bVirtual)
            pOther->vHideCoveredLines(aVisible, aHidden);
    }
}

// Neither total is reset here, so the caller sets the start values and can sum over several
// planes.
void CRRoofPlane::vAddAreasOfKind(int& nCounter, double& dTotal, short nKind) const
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        const CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
        if (pSurface->nGetSurfaceKind() != nKind)
            continue;
        ++nCounter;
        pSurface->vAddArea(dTotal);
    }
}

void CRRoofPlane::vResetLines()
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->vResetLines();
}

void CRRoofPlane::vClearBase2Of(CRRoofSurface* pSurface)
{
    if (pSurface != nullptr)
        pSurface->vClearBase2();
}

// The first surface's own pitch and height are the starting answer and stand when no neighbour
// shares two points with it. So true means that the plane has a surface, not that a neighbour was
// found.
bool CRRoofPlane::bProposePitchAndHeight(double& dPitch, double& dHeight) const
{
    if (m_aSurfaces.GetSize() == 0)
        return false;
    const CRRoofSurface* q = m_aSurfaces.pGetSurface(0);
    CGPoint b1, b2;
    q->vGetBase1Pnt(b1);
    q->bGetBase2Pnt(b2);
    const double x = ::dGetAngle(b1, b2);
    double h1 = 0.0, h2 = 0.0;
    q->vGetBaseHeights(h1, h2);
    dPitch = q->m_dPlaneAngle;
    dHeight = h1;
    CObArray aOthers;
    vCollectOtherManualSurfaces(this, aOthers);
    for (INT_PTR i = 0; i < aOthers.GetSize(); ++i)
    {
        const auto* r = static_cast<const CRRoofSurface*>(aOthers.GetAt(i));
        CGPointArray aCommon;
        vGetCommonPlanePnts(q, r, aCommon);
        if (aCommon.GetSize() < 2)
            continue;
        bool bSloping = false;
        for (INT_PTR k = 1; k < aCommon.GetSize() && !bSloping; ++k)
            bSloping = std::fabs(aCommon[k].z - aCommon[0].z) > 1.0;
        if (bSloping)
        {
            // Turning by -x lays the base along the x axis, so the difference in y is the run
            // square to it. With a base from (0, 0) to (5000, 0), the points (0, 0, 2000) and
            // (500, 1000, 3000) rise 1000 over a run of 1000: 45 degrees, and a base height of
            // 3000 - 1000 = 2000.
            CGPoint p0, p1;
            vRotateCGPoint(b1, aCommon[0], -x, p0);
            vRotateCGPoint(b1, aCommon[1], -x, p1);
            dPitch = std::atan((aCommon[1].z - aCommon[0].z) / (p1.y - p0.y)) * 180.0 / M_PI;
            dHeight = dGetBaseHeightFromPnt(b1, b2, aCommon[1], dPitch);
            return true;
        }
        // A level meeting line does not give a pitch, so the neighbour's own values are taken. The
        // search goes on: a later neighbour may replace them, and a sloping line ends it.
        double r1 = 0.0, r2 = 0.0;
        r->vGetBaseHeights(r1, r2);
        dPitch = r->m_dPlaneAngle;
        dHeight = r1;
    }
    return true;
}

// Without a shared point dHeight is the first surface's base height, wherever p lies.
bool CRRoofPlane::bGetHeightFromNeighbours(double& dHeight, const CGPoint& p) const
{
    if (m_aSurfaces.GetSize() == 0)
        return false;
    const CRRoofSurface* s = m_aSurfaces.pGetSurface(0);
    CGPoint b1, b2;
    s->vGetBase1Pnt(b1);
    s->bGetBase2Pnt(b2);
    double h1 = 0.0, h2 = 0.0;
    s->vGetBaseHeights(h1, h2);
    const double dPitch = s->m_dPlaneAngle;
    dHeight = h1;
    CObArray aOthers;
    vCollectOtherManualSurfaces(this, aOthers);
    for (INT_PTR i = 0; i < aOthers.GetSize(); ++i)
    {
        const auto* t = static_cast<const CRRoofSurface*>(aOthers.GetAt(i));
        if (t == s)
            continue;
        CGPointArray aCommon;
        vGetCommonPlanePnts(s, t, aCommon);
        if (aCommon.GetSize() == 0)
            continue;
        CGPoint c = aCommon[0];
        c.vDebugPrint(nullptr, 0);
        // Down from the shared point to the base, then up to p at the same pitch. At 45 degrees a
        // shared point 1000 left of the base at height 3000 gives a base of 2000, and a p 400 to
        // the left gives 2400. The last neighbour that shares a point decides.
        const double d = dGetBaseHeightFromPnt(b1, b2, c, dPitch);
        CGPoint ptFoot;
        bGetFootPntOnSegment(b1, b2, p, ptFoot);
        dHeight = d + dTanDeg(dPitch) * p.dDist(ptFoot) * (kvplaneedit::bLeftOf(b1, b2, p) ? 1.0 : -1.0);
    }
    return true;
}
