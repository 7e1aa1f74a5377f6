// Where a strongback enters a cassette it is cut at the edge, and the gap is
// bridged beside it from the outer face of the joist before the gap to the
// outer face of the joist after it.
#include "floor/RCassette.h"
#include "floor/RCassetteBridging.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>
#include <vector>

namespace kvcassettebridging
{
// Tolerance along the ray: a joist crossing up to 0.1 ahead of the origin still counts as behind
// it, so a joist right at the outline edge is not taken for the next one ahead.
constexpr double dBehind = 0.1;
} // namespace kvcassettebridging

// Extends the brace's line and looks for the point where it enters the outline. A brace that
// starts inside a simple convex outline gives false, because the entry then does not lie on it.
bool bFirstOutlineCrossing(const CGLine& line, const CGPointArray& aOutline, CGPoint& ptResult)
{
    const double dAngle = line.dGetAngle();
    std::vector<CGPoint> aCuts;
    const INT_PTR n = aOutline.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGLine edge(aOutline[i], aOutline[(i + 1) % n]);
        CGPoint ptCut;
        if (edge.bIntersectRay(line.m_ptStart, dAngle, ptCut))
            aCuts.push_back(ptCut);
    }
    // Exactly two crossings are needed to name an entry and an exit. A line that misses the
    // outline, or cuts a recessed one four times, gives false.
    if (aCuts.size() != 2)
        return false;
    const double s0 = dGetStationAlongDir(line.m_ptStart, dAngle, aCuts[0]);
    const double s1 = dGetStationAlongDir(line.m_ptStart, dAngle, aCuts[1]);
    const CGPoint& ptFirst = s1 < s0 ? aCuts[1] : aCuts[0];
    if (!line.bContains(ptFirst))
        return false;
    ptResult = ptFirst;
    return true;
}

// Splits the crossings by their station along the ray, so the ray's direction decides which side
// is ahead. On false, one of the two points may still have been set.
bool bNearestTrussCrossings(const CGLine& ray, const CGPoint& ptOrigin, const CObArray& aTrusses, CGPoint& ptBehind,
                            CGPoint& ptAhead)
{
    const double dAngle = ray.dGetAngle();
    bool bAhead = false, bBehind = false;
    double dAhead = 0.0, dBehind = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr)
            continue;
        CGLine extent;
        pTruss->GetExtentLine(extent);
        CGPoint ptCut;
        if (!extent.bIntersect(ray, ptCut))
            continue;
        const double s = dGetStationAlongDir(ptOrigin, dAngle, ptCut);
        // The name is qualified because the local dBehind, a distance, hides the constant. With
        // stations -400, 400 and 1000, the one at -400 is kept as behind and the one at 400 as
        // ahead.
        if (s > kvcassettebridging::dBehind)
        {
            if (!bAhead || s < dAhead)
            {
                bAhead = true;
                dAhead = s;
                ptAhead = ptCut;
            }
        }
        else if (!bBehind || std::fabs(s) < dBehind)
        {
            bBehind = true;
            dBehind = std::fabs(s);
            ptBehind = ptCut;
        }
    }
    return bAhead && bBehind;
}

// Of the truss's two side lines, the one crossed farther from the middle of the line is the outer
// face. For a line from 600 to 1400 and faces at 1380 and 1420, the distances from 1000 are 380
// and 420, so 1420 is taken. If neither side is crossed, ptResult stays as it was.
void GetOuterFaceCrossing(CRTruss* pTruss, const CGLine& line, CGPoint& ptResult)
{
    const double dAngle = line.dGetAngle();
    const CGPoint ptMid = line.GetMidPnt();
    bool bFound = false;
    double dFarthest = 0.0;
    for (short nSide : {short(0), short(2)})
    {
        CGLine side;
        pTruss->GetSideLine(side, nSide);
        CGPoint ptCut;
        if (iIntersectDirsPnt(line.m_ptStart, dAngle, side.m_ptStart, side.dGetAngle(), ptCut) == 0)
            continue;
        const double d = ptCut.dDist(ptMid);
        if (!bFound || d > dFarthest)
        {
            bFound = true;
            dFarthest = d;
            ptResult = ptCut;
        }
    }
}

void GetBridgingLine(CRBrace* pBrace, CKapDoc* pDoc, const CGLine& gap, CGLine& result)
{
    using namespace kvcassettebridging;
    // The bare gap is the answer whenever a joist is missing on either side.
    result = gap;
    const double dAngle = gap.dGetAngle();
    CRTruss* pStartSide = nullptr;
    CRTruss* pEndSide = nullptr;
    double dStart = 0.0, dEnd = 0.0;
    CObArray aStorey;
    if (pBrace != nullptr)
        pDoc->vGetTrussesOnLayerOf(pBrace, aStorey);
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aStorey.GetAt(i));
        if (pTruss == nullptr)
            continue;
        CGLine extent;
        pTruss->GetExtentLine(extent);
        CGPoint ptCut;
        // Crossings within the gap itself are passed over; the search is for the nearest joist
        // before its start and the nearest after its end.
        if (!extent.bIntersectRay(gap.m_ptStart, dAngle, ptCut) || gap.bContains(ptCut))
            continue;
        const double s = dGetStationAlongDir(gap.m_ptStart, dAngle, ptCut);
        if (s < 0.0)
        {
            if (pStartSide == nullptr || std::fabs(s) < dStart)
            {
                pStartSide = pTruss;
                dStart = std::fabs(s);
            }
        }
        else if (pEndSide == nullptr || s < dEnd)
        {
            pEndSide = pTruss;
            dEnd = s;
        }
    }
    // Past this point pBrace is not null: without a brace the storey list stays empty and no joist
    // is found.
    if (pStartSide == nullptr || pEndSide == nullptr)
        return;
    CGPoint p1, p2;
    GetOuterFaceCrossing(pStartSide, gap, p1);
    GetOuterFaceCrossing(pEndSide, gap, p2);
    CGLine braceLine;
    pBrace->GetLine(braceLine);
    // The bridging is set off by one brace width, square to the brace, so that it lies beside it:
    // a brace at 30 degrees is offset towards -60.
    const double dSide = braceLine.dGetAngle() - 90.0;
    p1 = ptPolarPnt(p1, pBrace->m_dWidth, dSide);
    p2 = ptPolarPnt(p2, pBrace->m_dWidth, dSide);
    p1.z = gap.dGetZAt(p1);
    p2.z = gap.dGetZAt(p2);
    result = CGLine(p1, p2);
}

bool bBraceLineExists(const CGLine& line, const CObArray& aBraces)
{
    // The same bridging may have been stored from either end, so both directions count as a match.
    const CGLine reversed = line.GetReversed();
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
    {
        auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i));
        if (pBrace == nullptr)
            continue;
        CGLine other;
        pBrace->GetLine(other);
        if (other.bIdentical(line) || other.bIdentical(reversed))
            return true;
    }
    return false;
}

void vCreateCassetteBridging(CKapDoc* pDoc, const CGLine& line, CRBrace* pBrace)
{
    auto* pBridging = new CRBrace(BRACE_CASSETTE_BRIDGING, line.m_ptStart, line.m_ptEnd);
    pBridging->vSetLayer(pBrace->nGetLayer());
    pBridging->vAdd(pDoc);
}

void CRCassette::vAddCassetteBridging(CKapDoc* pDoc, CRBrace* pBrace, int nSide)
{
    if (pDoc == nullptr || pBrace == nullptr)
        return;
    CGLine line;
    pBrace->GetLine(line);
    if (nSide == 1)
        line = line.GetReversed();
    CGPoint ptEntry;
    // A brace that ends right at the edge does not pass through it, so there is nothing to cut.
    if (!bFirstOutlineCrossing(line, m_aPnts, ptEntry) || line.bHasEndAt(ptEntry))
        return;
    CGPoint ptBehind, ptAhead;
    // The joists a strongback is cut between are those of its own storey.
    CObArray aStorey;
    pDoc->vGetTrussesOnLayerOf(pBrace, aStorey);
    // Reversed, the ray points out of the cassette: ahead is the joist outside the edge, behind
    // the one inside. With the edge at 1000 and joists at 600 and 1400 on a brace starting at 0,
    // ahead is 600 and behind 1400.
    if (!bNearestTrussCrossings(line.GetReversed(), ptEntry, aStorey, ptBehind, ptAhead))
        return;
    // q to r follows the brace's own direction on both sides: from outside to inside at its start,
    // from inside to outside at its end.
    CGPoint q = nSide == 0 ? ptAhead : ptBehind;
    CGPoint r = nSide == 0 ? ptBehind : ptAhead;
    if (line.bHasEndAt(q))
        return;
    CGLine braceLine;
    // Read before the split, which changes the brace, so that both heights come from the uncut
    // line.
    pBrace->GetLine(braceLine);
    q.z = braceLine.dGetZAt(q);
    r.z = braceLine.dGetZAt(r);
    // The brace is cut at q only; the gap opens when the start of the piece beyond it is moved to
    // r. At the start side that piece is pBrace, at the end side the copy.
    CRBrace* pCopy = pBrace->pSplitAt(pDoc, q, nSide == 1);
    if (pCopy == nullptr)
        return;
    (nSide == 0 ? pBrace : pCopy)->m_ptStart = r;
    CGLine bridging;
    GetBridgingLine(pBrace, pDoc, CGLine(q, r), bridging);
    // Checked against the project's whole brace list, so the same bridging is not created twice.
    if (!bBraceLineExists(bridging, *pDoc->pGetBraceAr()))
        vCreateCassetteBridging(pDoc, bridging, pBrace);
}
