// Corner and polygonal hip-end lookers.
#include "roofgen/RLooker.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "roof/RRoofSurface.h"
#include "trussedit/LookerQueries.h"
#include "views/DegMath.h"

#include <cmath>

namespace
{
// Degrees. bFindCornerPnts uses it to drop corners whose surfaces run parallel, since parallel
// eaves give no corner to frame.
constexpr double kCornerParallelTol = 0.005;
constexpr double kRightAngleTol = 0.1;

// Compares the four pairs of ends and takes the first that meets, handing back pA's own point.
// ptResult stays untouched on false.
bool bBasePntMeeting(CRRoofSurface* pA, CRRoofSurface* pB, CGPoint& ptResult)
{
    const CGLine a = pA->GetBaseLine(), b = pB->GetBaseLine();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            if (a.GetPnt(i).bNear2D(b.GetPnt(j)))
            {
                ptResult = a.GetPnt(i);
                return true;
            }
    return false;
}

// The far end of a surface's base line from the point.
CGPoint FarBaseEnd(CRRoofSurface* pSurface, const CGPoint& p)
{
    // A point at neither end yields the start, so callers pass a point already known to be an end
    // of this base line.
    const CGLine base = pSurface->GetBaseLine();
    return base.m_ptStart.bNear2D(p) ? base.m_ptEnd : base.m_ptStart;
}

// Gives the outline point that follows p in outline order, so the result depends on which way
// round the surface is drawn.
bool bOutlineEdgeFrom(CRRoofSurface* pSurface, const CGPoint& p, CGPoint& ptEnd)
{
    const CGPointArray& aOutline = pSurface->pGetPolygon();
    for (INT_PTR i = 0; i < aOutline.GetSize(); ++i)
        if (aOutline[i].bNear2D(p))
        {
            ptEnd = aOutline.GetNextPnt(i);
            return true;
        }
    return false;
}

// The line square to the direction through the first point, to the one
// through the second, drawn through the middle point.
CGLine SideLine(const CGPoint& ptMid, double dDir, const CGPoint& ptFrom, const CGPoint& ptTo)
{
    // u has length 1, so the stations are plain distances from ptMid. With ptMid (0,0), direction
    // 0, ptFrom (-500,300) and ptTo (700,900), the line runs from (-500,0) to (700,0).
    const CGPoint u(dCosDeg(dDir), dSinDeg(dDir));
    const auto station = [&](const CGPoint& p) { return (p.x - ptMid.x) * u.x + (p.y - ptMid.y) * u.y; };
    return CGLine(ptMid + u * station(ptFrom), ptMid + u * station(ptTo));
}
} // namespace

// ---- Corners --------------------------------------------------------------

double CRCornerLooker::dCornerTurn(double dAngle1, double dAngle2)
{
    // Directions 350 and 80 differ by -270, which becomes a turn of 90. Without this, corners that
    // straddle 0 degrees would fail the right-angle tests.
    double d = dAngle2 - dAngle1;
    while (d > 180.0)
        d -= 360.0;
    while (d < -180.0)
        d += 360.0;
    return d;
}

bool CRHipcornerLooker::bCornerAngle(double dAngle1, double dAngle2)
{
    // Left and right turns both count: 90.05 and -90.05 pass, 90.2 does not.
    const double d = dCornerTurn(dAngle1, dAngle2);
    return std::fabs(d - 90.0) <= kRightAngleTol || std::fabs(d + 90.0) <= kRightAngleTol;
}

bool CRDoglegLooker::bCornerAngle(double dAngle1, double dAngle2)
{
    // The exact opposite of the CRHipcornerLooker test with the same tolerance, so a given turn
    // suits one of the two lookers and not both. Change them together.
    const double d = dCornerTurn(dAngle1, dAngle2);
    return std::fabs(d - 90.0) > kRightAngleTol && std::fabs(d + 90.0) > kRightAngleTol;
}

// Tries the corner at the start of S first, then the one at its end. m_apSurface is written on
// success alone; after false it may still hold the corner of an earlier surface and must not be
// read.
bool CRCornerLooker::bFindCorner(CRRoofSurface* pSurface)
{
    CRRoofSurface* pN = pGetBaseNeighbour(m_pDoc, pSurface);
    if (pN == nullptr)
        return false;
    const CGLine s = pSurface->GetBaseLine(), n = pN->GetBaseLine();
    CRRoofSurface *pC1 = nullptr, *pC2 = nullptr;
    if (bFindCornerSurfaces(m_pDoc, pSurface, pN, s.m_ptStart, n.m_ptEnd, pC1, pC2))
    {
        // Seen from the other wing: the closing surfaces take the lead.
        m_apSurface[0] = pC1;
        m_apSurface[1] = pC2;
        m_apSurface[2] = pSurface;
        m_apSurface[3] = pN;
        return true;
    }
    if (bFindCornerSurfaces(m_pDoc, pSurface, pN, s.m_ptEnd, n.m_ptStart, pC1, pC2))
    {
        m_apSurface[0] = pSurface;
        m_apSurface[1] = pN;
        m_apSurface[2] = pC1;
        m_apSurface[3] = pC2;
        return true;
    }
    return false;
}

// Needs the surfaces bFindCorner stored. P0 and P2 begin at the far ends of the two eaves through
// P1 and are pulled in to the foot of P3 where that falls on the eaves. With P1 (0,0), far ends
// (5000,0) and (0,6000) and P3 (2000,2500), they become (2000,0) and (0,2500), and the area is a
// rectangle.
bool CRCornerLooker::bFindCornerPnts()
{
    CRRoofSurface *pS = m_apSurface[0], *pN = m_apSurface[1], *pC1 = m_apSurface[2], *pC2 = m_apSurface[3];
    if (bParallelDirs(pS->dGetAngle(), pC1->dGetAngle(), kCornerParallelTol) ||
        bParallelDirs(pN->dGetAngle(), pC2->dGetAngle(), kCornerParallelTol))
        return false;
    CGPoint& p0 = m_apt[0];
    CGPoint& p1 = m_apt[1];
    CGPoint& p2 = m_apt[2];
    CGPoint& p3 = m_apt[3];
    if (!bBasePntMeeting(pS, pC1, p1) || !bBasePntMeeting(pN, pC2, p3))
        return false;
    p0 = FarBaseEnd(pS, p1);
    p2 = FarBaseEnd(pC1, p1);
    CGPoint ptFoot;
    if (bGetFootPntOnSegment(p1, p0, p3, ptFoot))
        p0 = ptFoot;
    if (bGetFootPntOnSegment(p1, p2, p3, ptFoot))
        p2 = ptFoot;
    if (!bOutlineEdgeFrom(pS, p1, m_apt[4]) || !bOutlineEdgeFrom(pC2, p3, m_apt[5]))
        return false;
    // Both directions follow the walk P0, P1, P2. In the example above they are 180 and 90, a turn
    // of -90; the derived looker decides whether that suits it.
    return bCornerAngle(dGetAngle(p0, p1), dGetAngle(p1, p2));
}

bool CRCornerLooker::bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines)
{
    // The order matters: bFindCornerPnts reads what bFindCorner stored, and the diagonal test
    // reads the points.
    if (pSurface == nullptr || !bFindCorner(pSurface) || !bFindCornerPnts())
        return false;
    // A truss along the diagonal has framed the corner already.
    if (bTrussAcross(CGLine(m_apt[3], m_apt[1])))
        return false;
    // Claimed after the last test, so a rejected corner leaves its four surfaces available to this
    // looker.
    for (CRRoofSurface* p : m_apSurface)
        vExclude(p);
    auto* pOutline = new CGPointArray;
    for (int i = 0; i < 4; ++i)
        pOutline->Add(m_apt[i]);
    aOutlines.Add(pOutline);
    return true;
}

bool CRCornerValleyLooker::bValleySide(bool& bFirstFramed) const
{
    // Both side lines pass through the middle of the corner line P3 to P5 and span the distance
    // between P3 and P1 in their own direction. With P1 (0,0), P0 (2000,0), P2 (0,2500), P3
    // (2000,2500) and P5 (1000,1250), the first runs from (1500,2500) to (1500,0), the second from
    // (2000,1875) to (0,1875).
    const CGPoint ptMid = MidPnt(m_apt[3], m_apt[5]);
    const CGLine first = SideLine(ptMid, dGetAngle(m_apt[1], m_apt[2]), m_apt[3], m_apt[1]);
    const CGLine second = SideLine(ptMid, dGetAngle(m_apt[0], m_apt[1]), m_apt[3], m_apt[1]);
    const bool bFirstMain = bTrussOfTypeAcross(first, 0, 0);
    const bool bSecondMain = bTrussOfTypeAcross(second, 0, 0);
    // Equal answers mean framed from both sides or from neither; both are refused.
    if (bFirstMain == bSecondMain)
        return false;
    if (bTrussOfTypeAcross(bFirstMain ? second : first, 0, 4))
        return false;
    bFirstFramed = bFirstMain;
    return true;
}

bool CRCornerValleyLooker::bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines)
{
    bool bFirstFramed = false;
    // bValleySide comes last because it reads the corner points. Unlike the base class, this
    // looker does not refuse a corner for a truss along its diagonal.
    if (pSurface == nullptr || !bFindCorner(pSurface) || !bFindCornerPnts() || !bValleySide(bFirstFramed))
        return false;
    for (CRRoofSurface* p : m_apSurface)
        vExclude(p);
    auto* pOutline = new CGPointArray;
    // The area is a triangle of P3, P5 and the foot of P3 on the eaves line of the unframed side.
    // The foot goes before P3 in one case and after it in the other, so that both triangles run
    // the same way round as P0 to P3.
    if (!bFirstFramed)
    {
        pOutline->Add(CGLine(m_apt[1], m_apt[2]).GetFootPnt(m_apt[3]));
        pOutline->Add(m_apt[3]);
    }
    else
    {
        pOutline->Add(m_apt[3]);
        pOutline->Add(CGLine(m_apt[0], m_apt[1]).GetFootPnt(m_apt[3]));
    }
    pOutline->Add(m_apt[5]);
    aOutlines.Add(pOutline);
    return true;
}

// ---- Polygonal hip ends ---------------------------------------------------

namespace
{
// A distance, not an angle: base points this close to the line that halves a ring count as lying
// on it.
constexpr double kDividingLineTol = 1.0;

CGPoint OtherBaseEnd(CRRoofSurface* pSurface, const CGPoint& p)
{
    const CGLine base = pSurface->GetBaseLine();
    return base.m_ptStart.bNear2D(p) ? base.m_ptEnd : base.m_ptStart;
}

// Positive on the left of the directed line through the point.
double dSideOf(const CGPoint& ptOnLine, double dAngle, const CGPoint& p)
{
    // The direction has length 1, so the result is the distance from the line: at angle 0 through
    // (0,0), the point (5,3) gives 3.
    return dCosDeg(dAngle) * (p.y - ptOnLine.y) - dSinDeg(dAngle) * (p.x - ptOnLine.x);
}
} // namespace

// True means the walk ended properly: no further surface, a ring closed, or a neighbour that is no
// triangle. Just the last case fills m_apEnd, so a null entry tells bLook that the eaves stop
// there.
bool CRPolyHipLooker::bWalk(CRRoofSurface* pFrom, CGPoint pt, bool bForward)
{
    CRRoofSurface* pCurrent = pFrom;
    // Each step adds a surface of the model or stops, so the walk ends.
    for (;;)
    {
        CRRoofSurface* pNext = pFindSurfaceAtBasePnt(m_pDoc, pt, pCurrent);
        if (pNext == nullptr)
            return true;
        for (INT_PTR i = 0; i < m_aChain.GetSize(); ++i)
            if (m_aChain.GetAt(i) == pNext)
            {
                m_bRing = true;
                return true;
            }
        const CGPointArray& aOutline = pNext->pGetPolygon();
        if (aOutline.GetSize() != 3)
        {
            // A neighbour that does not reach the apex is replaced by the last triangle of the
            // chain.
            m_apEnd[bForward ? 1 : 0] = aOutline.iFindPnt(m_ptApex) >= 0 ? pNext : pCurrent;
            return true;
        }
        if (!aOutline.GetPntWrap(2).bNear2D(m_ptApex))
            return false;
        // Adding at the back when walking forward and at the front otherwise keeps the chain in
        // eaves order, which the outline is later read from.
        if (bForward)
            m_aChain.Add(pNext);
        else
            m_aChain.InsertAt(0, pNext);
        pt = OtherBaseEnd(pNext, pt);
        pCurrent = pNext;
    }
}

CRRoofSurface* CRPolyHipLooker::pFindNeighbourAt(const CGPoint& p, double dAngle) const
{
    for (INT_PTR i = 0; i < m_aChain.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = m_aChain.pGetSurface(i);
        const CGLine base = pSurface->GetBaseLine();
        // A base parallel to the ray has no single crossing with it.
        if (bParallelDirs(base.dGetAngle(), dAngle, 0.005))
            continue;
        CGPoint ptHit;
        // The product must be positive, so a base met behind p is passed over. The first hit in
        // chain order wins.
        if (bIntersectSegmentRay(base.m_ptStart, base.m_ptEnd, p, dAngle, ptHit) &&
            (ptHit.x - p.x) * dCosDeg(dAngle) + (ptHit.y - p.y) * dSinDeg(dAngle) > 0.0)
            return pSurface;
    }
    return nullptr;
}

// For a square pyramid with bases (0,0)-(1000,0)-(1000,1000)-(0,1000) and apex (500,500), starting
// from the first base, the ray ahead meets surface 1 and the ray behind surface 3. Surfaces 3, 0
// and 1 are kept, and the outline is (0,500), (0,0), (1000,0), (1000,500).
bool CRPolyHipLooker::bCloseRing()
{
    CRRoofSurface* pFirst = m_aChain.pGetSurface(0);
    const double dDir = pFirst->GetBaseLine().dGetAngle();
    CRRoofSurface* pBehind = pFindNeighbourAt(m_ptApex, dDir + 180.0);
    CRRoofSurface* pAhead = pFindNeighbourAt(m_ptApex, dDir);
    if (pBehind == nullptr || pAhead == nullptr)
        return false;
    INT_PTR nBehind = 0, nAhead = 0;
    for (INT_PTR i = 0; i < m_aChain.GetSize(); ++i)
    {
        if (m_aChain.GetAt(i) == pBehind)
            nBehind = i;
        if (m_aChain.GetAt(i) == pAhead)
            nAhead = i;
    }
    CRSurfAr aKept;
    const INT_PTR n = m_aChain.GetSize();
    // Walks from the surface behind to the one ahead, wrapping past the end of the chain; the
    // count test limits it to one round.
    for (INT_PTR i = nBehind;; i = (i + 1) % n)
    {
        aKept.Add(m_aChain.GetAt(i));
        if (i == nAhead || aKept.GetSize() >= n)
            break;
    }
    // bLook excludes what the chain holds at the end, so the surfaces dropped here stay unclaimed.
    m_aChain.RemoveAll();
    m_aChain.Append(aKept);

    const double dRefSide = dSideOf(m_ptApex, dDir, pFirst->GetBaseLine().GetMidPnt());
    m_aOutline.RemoveAll();
    for (INT_PTR i = 0; i < m_aChain.GetSize(); ++i)
    {
        const CGPoint pt = m_aChain.pGetSurface(i)->GetBaseLine().m_ptStart;
        const double dSide = dSideOf(m_ptApex, dDir, pt);
        if (dSide * dRefSide > 0.0 || std::fabs(dSide) <= kDividingLineTol)
            m_aOutline.Add(pt);
    }
    // Both crossings were already found by pFindNeighbourAt, so they succeed again. Inserting the
    // front point first means the outline has a last point to compare with below.
    CGPoint ptFront, ptBack;
    const CGLine behind = pBehind->GetBaseLine(), ahead = pAhead->GetBaseLine();
    if (bIntersectSegmentRay(behind.m_ptStart, behind.m_ptEnd, m_ptApex, dDir + 180.0, ptFront) &&
        (m_aOutline.GetSize() == 0 || !ptFront.bNear2D(m_aOutline[0])))
        m_aOutline.InsertAt(0, ptFront);
    if (bIntersectSegmentRay(ahead.m_ptStart, ahead.m_ptEnd, m_ptApex, dDir, ptBack) &&
        !ptBack.bNear2D(m_aOutline[m_aOutline.GetSize() - 1]))
        m_aOutline.Add(ptBack);
    return true;
}

bool CRPolyHipLooker::bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines)
{
    // The members are working storage shared by the helpers, so what the previous surface left
    // must go first.
    m_aChain.RemoveAll();
    m_aOutline.RemoveAll();
    m_apEnd[0] = m_apEnd[1] = nullptr;
    m_bRing = false;
    if (pSurface == nullptr || pSurface->nGetLineCount() != 3 || pSurface->pGetPolygon().GetSize() != 3 ||
        pSurface->bIsFramedHip())
        return false;
    m_ptApex = pSurface->pGetPolygon().GetPntWrap(2);
    m_aChain.Add(pSurface);
    const CGLine base = pSurface->GetBaseLine();
    if (!bWalk(pSurface, base.m_ptEnd, true))
        return false;
    // A ring met going forward already holds the whole round, so the backward walk is skipped.
    if (!m_bRing && !bWalk(pSurface, base.m_ptStart, false))
        return false;
    if (m_bRing)
    {
        if (!bCloseRing())
            return false;
    }
    else
    {
        // A lone triangle is refused, and so is a chain with no neighbour at one of its ends.
        if (m_aChain.GetSize() < 2 || m_apEnd[0] == nullptr || m_apEnd[1] == nullptr)
            return false;
        // Each base starts where the one before ends, so the starts plus the last end give every
        // eaves corner once: three triangles give four points.
        for (INT_PTR i = 0; i < m_aChain.GetSize(); ++i)
            m_aOutline.Add(m_aChain.pGetSurface(i)->GetBaseLine().m_ptStart);
        m_aOutline.Add(m_aChain.pGetSurface(m_aChain.GetSize() - 1)->GetBaseLine().m_ptEnd);
        // Where an end neighbour rises to the apex, the hip end reaches to
        // the foot of the apex on its eaves.
        if (m_apEnd[0]->pGetPolygon().iFindPnt(m_ptApex) >= 0)
            if (const CGPoint pt = m_apEnd[0]->GetBaseLine().GetFootPnt(m_ptApex); !pt.bNear2D(m_aOutline[0]))
                m_aOutline.InsertAt(0, pt);
        if (m_apEnd[1]->pGetPolygon().iFindPnt(m_ptApex) >= 0)
            if (const CGPoint pt = m_apEnd[1]->GetBaseLine().GetFootPnt(m_ptApex);
                !pt.bNear2D(m_aOutline[m_aOutline.GetSize() - 1]))
                m_aOutline.Add(pt);
    }
    for (INT_PTR i = 0; i < m_aChain.GetSize(); ++i)
        vExclude(m_aChain.pGetSurface(i));
    // A copy, because m_aOutline is cleared for the next surface.
    aOutlines.Add(new CGPointArray(m_aOutline));
    return true;
}
