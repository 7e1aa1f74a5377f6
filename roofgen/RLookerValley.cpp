// Valley and hip-to-hip lookers.
#include "roofgen/RLooker.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussedit/LookerQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Finds the triangular outline of a valley between roof surfaces, and the pair of trusses that a
// hip-to-hip run spans. For valleys, bLook first has bFindValley fill the valley point, the two
// base points and the surfaces that go with them, then tests these members against the shown roofs
// and the trusses and adds one outline if nothing rules it out. For hips, trusses square to a
// probe line are sorted by their distance along it, and the neighbours with the widest gap become
// the supports. Both support searches return their lines in truss list order, whichever way the
// probe runs.
CGLine LineOf(const CRRoofSurfaceLine* pLine) { return CGLine(pLine->m_Pnt1, pLine->m_Pnt2); }

// Equal distances give the start point.
CGPoint FarEnd(const CGLine& line, const CGPoint& p)
{
    return line.m_ptStart.dDist(p) >= line.m_ptEnd.dDist(p) ? line.m_ptStart : line.m_ptEnd;
}

// Where two base lines meet: their segments crossing, else the full lines
// when the two roof planes run into each other; false leaves the point to
// the level lines.
bool bBaseCrossing(CRRoofSurface* pA, CRRoofSurface* pB, CGPoint& ptResult, bool& bFromLevel)
{
    const CGLine a = pA->GetBaseLine(), b = pB->GetBaseLine();
    bFromLevel = false;
    if (bIntersectSegments(a.m_ptStart, a.m_ptEnd, b.m_ptStart, b.m_ptEnd, ptResult))
        return true;
    if (!bPlanesCross(pA, pB))
    {
        // The result is true although ptResult is not usable yet: bFindValley sees the flag and
        // puts the far end of a level line in its place.
        bFromLevel = true;
        return true;
    }
    return iIntersectLines(a.m_ptStart.x, a.m_ptStart.y, a.m_ptEnd.x, a.m_ptEnd.y, b.m_ptStart.x, b.m_ptStart.y,
                           b.m_ptEnd.x, b.m_ptEnd.y, ptResult.x, ptResult.y) == 1;
}

// The steepest and the most level lines of the surface that end at the point.
bool bLinesAt(CRRoofSurface* pSurface, const CGPoint& p, CGLine& steepest, CGLine& level)
{
    // The starting values have no effect while bAny is false: the first usable line sets both
    // outputs. A single line at the point is therefore returned as steepest and most level alike,
    // and with no line both outputs stay as they came in.
    double dMax = -1.0, dMin = 0.0;
    bool bAny = false;
    for (int i = 0; i < pSurface->nGetLineCount(); ++i)
    {
        const CRRoofSurfaceLine* pLine = pSurface->pGetLine(i);
        if (pLine == nullptr || !(pLine->m_Pnt1.bNear2D(p) || pLine->m_Pnt2.bNear2D(p)))
            continue;
        const double dPlan = pLine->m_Pnt1.dDist(pLine->m_Pnt2);
        // A line without length would divide by zero in the slope.
        if (dPlan <= 0.0)
            continue;
        // A rise of 300 over a distance of 400 gives 0.75. The sign is dropped, so the direction
        // in which a line is stored has no effect.
        const double dSlope = std::fabs(pLine->m_Pnt2.z - pLine->m_Pnt1.z) / dPlan;
        if (!bAny || dSlope > dMax)
        {
            dMax = dSlope;
            steepest = LineOf(pLine);
        }
        if (!bAny || dSlope < dMin)
        {
            dMin = dSlope;
            level = LineOf(pLine);
        }
        bAny = true;
    }
    return bAny;
}
} // namespace

// ---- Valleys --------------------------------------------------------------

bool CRValleyLooker::bFindValley(CRRoofSurface* pSurface)
{
    // pN2 has to be found, while pN1 may stay null; the second base point is then the foot of the
    // valley point on the base line of pN2.
    CRRoofSurface *pN1 = nullptr, *pN2 = nullptr;
    vGetValleyNeighbours(m_pDoc, pSurface, pN1, pN2);
    if (pN2 == nullptr)
        return false;
    CGPoint ptValley;
    if (!bGetValleyPnt(pSurface, pN1, pN2, ptValley))
        return false;

    // Entry 0 belongs to pSurface and entry 1 to pN1, each crossed with pN2. Later arrays keep the
    // same pairing.
    CGPoint aptBase[2];
    bool abFromLevel[2] = {false, false};
    if (!bBaseCrossing(pSurface, pN2, aptBase[0], abFromLevel[0]))
        return false;
    if (pN1 != nullptr)
    {
        if (!bBaseCrossing(pN1, pN2, aptBase[1], abFromLevel[1]))
            return false;
    }
    else
        aptBase[1] = pN2->GetBaseLine().GetFootPnt(ptValley);

    CGLine aLine[2];
    if (pN1 != nullptr)
    {
        double dDir = 0.0;
        const CRRoofSurfaceLine* pOwn = pFindLevelLineAt(pSurface, ptValley, dDir);
        const CRRoofSurfaceLine* pOther = pFindLevelLineAt(pN1, ptValley, dDir);
        // The valley point seen from pN1 can differ from the one seen from pSurface, so a level
        // line missing at the first is looked for at the second before giving up.
        CGPoint ptOwnValley;
        if (pOther == nullptr && bGetValleyPnt(pN1, pSurface, pN2, ptOwnValley))
            pOther = pFindLevelLineAt(pN1, ptOwnValley, dDir);
        if (pOwn == nullptr || pOther == nullptr)
            return false;
        aLine[0] = LineOf(pOwn);
        aLine[1] = LineOf(pOther);
    }
    else if (!bLinesAt(pSurface, ptValley, aLine[1], aLine[0]))
        return false;

    // Without pN1 the foot point is already final and its flag stays false, so only entry 0 can
    // still be replaced by the end of a level line.
    CGPoint aptFar[2] = {FarEnd(aLine[0], ptValley), pN1 != nullptr ? FarEnd(aLine[1], ptValley) : aptBase[1]};
    for (int i = 0; i < 2; ++i)
        if (abFromLevel[i])
            aptBase[i] = aptFar[i];

    CRRoofSurface* apSide[2] = {pSurface, pN1};
    // Fixes the turning direction of the triangle: the second base point must not lie left of the
    // line from the first to the valley point. The surfaces are swapped along with the points so
    // that m_apSurface[i] still matches m_aptBase[i].
    if (bIsLeftOfLine(aptBase[0], dGetAngle(aptBase[0], ptValley), aptBase[1]))
    {
        std::swap(aptBase[0], aptBase[1]);
        std::swap(apSide[0], apSide[1]);
    }
    // The members are written only after the last check, so a failed search leaves the earlier
    // result in place. One of the first two surfaces is null when there was no pN1.
    m_apSurface[0] = apSide[0];
    m_apSurface[1] = apSide[1];
    m_apSurface[2] = pN2;
    m_ptValley = ptValley;
    m_aptBase[0] = aptBase[0];
    m_aptBase[1] = aptBase[1];
    return true;
}

// Returns true only when exactly one outline has been added; each rejection leaves aOutlines
// unchanged.
bool CRValleyLooker::bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines)
{
    if (pSurface == nullptr || !bFindValley(pSurface))
        return false;
    const CGPoint ptLower = MidPnt(m_aptBase[0], m_aptBase[1]);
    if (bTrussOfTypeAcross(CGLine(m_ptValley, ptLower), 0, 4))
        return false;
    CGPoint ptFoot;
    // A foot point off the base segment is accepted if the valley point is within 1 of a base
    // point. At 0.4 from one end it passes, at 5 from both it fails.
    if (!bGetFootPntOnSegment(m_aptBase[0], m_aptBase[1], m_ptValley, ptFoot) &&
        std::min(m_ptValley.dDist(m_aptBase[0]), m_ptValley.dDist(m_aptBase[1])) > 1.0)
        return false;
    // Another roof below the surface's eaves takes the valley's load.
    CGLine lowest = pSurface->GetBaseLine();
    if (const CRRoofSurfaceLine* pLine = pGetBottomHorizontalLine(pSurface))
        lowest = LineOf(pLine);
    // No roof at all, or one of the valley's own three surfaces, does not stop the search.
    if (CRRoofSurface* pBelow = pLowestShownAt(lowest.GetMidPnt());
        pBelow != nullptr && pBelow != m_apSurface[0] && pBelow != m_apSurface[1] && pBelow != m_apSurface[2])
        return false;
    // Whether the far roof runs on under the valley is asked of the roofs the
    // window shows: a hidden storey's roof lower under the point is not what
    // this valley is laid over.
    CObArray aRoofs;
    for (INT_PTR i = 0; i < m_aShownSurfaces.GetSize(); ++i)
        if (CRRoofSurface* pRoof = m_aShownSurfaces.pGetSurface(i); pRoof != nullptr && pRoof->nGetSurfaceKind() == 0)
            aRoofs.Add(pRoof);
    // m_bVariant splits the valleys in two groups: with it set, pN2 must be the lowest of these
    // roofs under the middle of the base, without it some other roof or none. The same valley
    // cannot pass under both settings.
    const bool bFarBelow = pGetLowestSurfaceInAt(aRoofs, ptLower) == m_apSurface[2];
    if (bFarBelow != m_bVariant)
        return false;
    // Allocated only once all tests have passed, so no early return has to free it. The pointer
    // goes into aOutlines and is not deleted here.
    auto* pOutline = new CGPointArray;
    pOutline->Add(m_aptBase[0]);
    pOutline->Add(m_aptBase[1]);
    pOutline->Add(m_ptValley);
    aOutlines.Add(pOutline);
    return true;
}

// ---- Hip to hip -----------------------------------------------------------

namespace
{
// Refers to a truss of the list without owning it.
struct CProbeHit
{
    CRTruss* pTruss;
    double dStation;
};

// Trusses square to the probe that cross it or come within 1 of it, by
// their distance from the probe's start.
std::vector<CProbeHit> SortedHits(const CRTrussAr& aTrusses, const CGLine& probe, bool bWithBeams)
{
    std::vector<CProbeHit> aHits;
    const double dSquare = probe.dGetAngle() + 90.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        const bool bMain = pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 0;
        const bool bBeam = pTruss->m_Type.m_nFamily == 2;
        if (!bMain && !(bWithBeams && bBeam))
            continue;
        CGLine line;
        pTruss->GetLine(line);
        // Square lines may run either way, and angles may wrap. With a probe at 300 degrees
        // dSquare is 390, so a truss at 30 differs by 360 and one at 210 by 180; both are
        // accepted.
        const double d = std::fabs(line.dGetAngle() - dSquare);
        if (!(d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005))
            continue;
        CGPoint ptCross;
        if (!probe.bIntersect(line, ptCross))
        {
            // A truss that stops just short of the probe is still a hit. Its station then comes
            // from the crossing of the extended lines.
            if (dDistSegments(line.m_ptStart, line.m_ptEnd, probe.m_ptStart, probe.m_ptEnd) > 1.0 ||
                iIntersectLines(line.m_ptStart.x, line.m_ptStart.y, line.m_ptEnd.x, line.m_ptEnd.y, probe.m_ptStart.x,
                                probe.m_ptStart.y, probe.m_ptEnd.x, probe.m_ptEnd.y, ptCross.x, ptCross.y) == 0)
                continue;
        }
        aHits.push_back({pTruss, probe.m_ptStart.dDist(ptCross)});
    }
    // The stable sort keeps trusses at the same station in list order, so the pair chosen does not
    // change between runs.
    std::stable_sort(aHits.begin(), aHits.end(),
                     [](const CProbeHit& a, const CProbeHit& b) { return a.dStation < b.dStation; });
    return aHits;
}

// The neighbouring pair with the widest gap; false for fewer than two.
bool bWidestPair(const std::vector<CProbeHit>& aHits, CRTruss*& pA, CRTruss*& pB)
{
    // Starting below zero lets even a gap of 0 count as a pair. Stations 0, 600, 3000 and 3600
    // give gaps of 600, 2400 and 600, so the trusses at 600 and 3000 are returned; of equal gaps
    // the first is kept.
    double dWidest = -1.0;
    for (size_t i = 1; i < aHits.size(); ++i)
        if (const double dGap = aHits[i].dStation - aHits[i - 1].dStation; dGap > dWidest)
        {
            dWidest = dGap;
            pA = aHits[i - 1].pTruss;
            pB = aHits[i].pTruss;
        }
    return dWidest >= 0.0;
}

// A truss that is not in the list gives -1 and so sorts ahead of those that are.
INT_PTR nIndexIn(const CRTrussAr& aTrusses, const CRTruss* p)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (aTrusses.GetAt(i) == p)
            return i;
    return -1;
}
} // namespace

namespace
{
// The pair's lines in the order the two stand in the looker's truss list.
void vLinesInListOrder(const CRTrussAr& aTrusses, CRTruss* pA, CRTruss* pB, CGLine& first, CGLine& second)
{
    if (nIndexIn(aTrusses, pB) < nIndexIn(aTrusses, pA))
        std::swap(pA, pB);
    pA->GetLine(first);
    pB->GetLine(second);
}
} // namespace

bool CRHipToHipLooker::bFindSupports(CRRoofSurface*, const CGLine& probe, CGLine& first, CGLine& second)
{
    CRTruss *pA = nullptr, *pB = nullptr;
    // Only main trusses count here; beams are left to bFindBeamSupports.
    if (!bWidestPair(SortedHits(m_aTrusses, probe, false), pA, pB))
        return false;
    if (bIsInfillBoundary(pA, pB) || (pA->bIsCode160() && pB->bIsCode160()))
        return false;
    vLinesInListOrder(m_aTrusses, pA, pB, first, second);
    // The lines are filled in even when the result is false. With a spacing of 600 the second line
    // must start at least 710 from the first.
    return first.dDistToLine(second.m_ptStart) >= dGetSpacing() + 110.0;
}

bool CRHipToHipLooker::bFindBeamSupports(const CGLine& probe, CGLine& first, CGLine& second, const CRTruss*& pBeam)
{
    CRTruss *pA = nullptr, *pB = nullptr;
    if (!bWidestPair(SortedHits(m_aTrusses, probe, true), pA, pB))
        return false;
    if (bIsInfillBoundary(pA, pB))
        return false;
    // A main truss and a beam: the valley truss beside the beam is the
    // support the run is framed to.
    const bool bABeam = pA->m_Type.m_nFamily == 2, bBBeam = pB->m_Type.m_nFamily == 2;
    // Exactly one of the two must be a beam; two main trusses or two beams are refused.
    if (bABeam == bBBeam)
        return false;
    // A reference to pA or pB itself, so that assigning the valley truss below replaces the beam
    // in the pair.
    CRTruss*& pBeside = bABeam ? pA : pB;
    CRTruss* pValley = pGetNearestValleyTruss(m_aTrusses, pBeside);
    if (pValley == nullptr)
        return false;
    // The beam has to be handed out before pBeside is overwritten, or the caller would get the
    // valley truss instead.
    pBeam = pBeside;
    pBeside = pValley;
    vLinesInListOrder(m_aTrusses, pA, pB, first, second);
    return true;
}
