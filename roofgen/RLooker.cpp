/*
 * Finds places in a roof that still lack trusses and turns each into a truss area with an outline.
 * CRLooker gathers the walls, trusses and surfaces the window shows, and vFindAreas passes the
 * surfaces one by one to the subclass's bLook. Hip lookers judge the shape of the surface itself;
 * run lookers search along a probe line for two facing supports. Both then reject a place that a
 * truss already crosses. An accepted surface clears its parallel neighbours out of m_aSurfaces, so
 * that list can hold null slots and the order of the surfaces matters.
 */
#include "roofgen/RLooker.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPoint.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RProbeLines.h"
#include "roofgen/RTrussArea.h"
#include "roofgen/RTrussMacro2.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "trussedit/CollectSurfaces.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/RoofSurfaceAt.h"
#include "walls/RWall.h"

#include <cmath>

namespace
{
constexpr int kSpacingSetting = 9;
constexpr double kClaimTol = 0.02;
constexpr double kAcrossEndGap = 100.0;
// Serves both as the height difference allowed along a base line and as the one above which an
// apex counts as standing over another surface.
constexpr double kLevelBaseTol = 10.0;

bool bParallelAngles(double a, double b, double dTol)
{
    // A line has no sense of direction, so differences near 0, 180 and 360 degrees all count:
    // 359.99 against 0 is 0.01 short of a full turn and passes at a tolerance of 0.02.
    const double d = std::fabs(a - b);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

// What the active drawing window shows, by its layer settings: with "all
// layers" on that is every layer but the hidden background ones.
bool bShown(CKapDoc* pDoc, CRObject* pObject) { return bPassesLayerRule(pDoc, pObject); }

CGPoint Mid(const CGPoint& a, const CGPoint& b) { return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2); }

// The test line square to the direction through the inner point, reaching
// one and a half truss spacings to either side.
CGLine CrossTestLine(const CGPoint& ptInner, double dDir, double dSpacing)
{
    // At a spacing of 600 the line reaches 900 to each side; bCrossesAwayFromEnds ignores the last
    // 100, so trusses crossing within 800 of the inner point count.
    CGPoint a, b;
    vPolarPnt(ptInner, 1.5 * dSpacing, dDir + 90.0, a);
    vPolarPnt(ptInner, 1.5 * dSpacing, dDir - 90.0, b);
    return CGLine(a, b);
}
} // namespace

// ---- CRLooker -------------------------------------------------------------

CRLooker::CRLooker(CKapDoc* pDoc) : m_pDoc(pDoc)
{
    if (m_pDoc == nullptr)
        return;
    CRWallAr* pWalls = m_pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i)); pWall != nullptr && bShown(m_pDoc, pWall))
            m_aWalls.Add(pWall);
    CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* pTruss = pTrusses->pGetTruss(i); pTruss != nullptr && bShown(m_pDoc, pTruss))
            m_aTrusses.Add(pTruss);
    CObArray aAll;
    vCollectSurfaces(m_pDoc, true, aAll);
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aAll.GetAt(i)); pSurface != nullptr && bShown(m_pDoc, pSurface))
            m_aSurfaces.Add(pSurface);
    // The full copy: claims and vExclude clear slots only in m_aSurfaces, while pLowestShownAt
    // must still see those surfaces under a point.
    m_aShownSurfaces.Copy(m_aSurfaces);
}

// A roof of a storey the window does not show, under the same plan, is not
// what this roof stands over.
CRRoofSurface* CRLooker::pLowestShownAt(const CGPoint& p) const { return pGetLowestRoofSurfaceIn(m_aShownSurfaces, p); }

// The base class accepts nothing. An override that returns true must have added exactly one
// outline, and none when it returns false, as vFindAreas pairs surfaces and outlines by index.
bool CRLooker::bLook(CRRoofSurface*, CGCArray<CGPointArray>&) { return false; }

bool CRLooker::bParallelDirs(double a, double b, double dTol) { return bParallelAngles(a, b, dTol); }

CGPoint CRLooker::MidPnt(const CGPoint& a, const CGPoint& b) { return Mid(a, b); }

double CRLooker::dGetSpacing() const { return m_pDoc != nullptr ? m_pDoc->dGetCommonReal(kSpacingSetting) : 0.0; }

void CRLooker::vFindAreas(CGCArray<CRTrussArea>& aAreas)
{
    CRSurfAr aAccepted;
    CGCArray<CGPointArray> aOutlines;
    vLookAll(aAccepted, aOutlines);
    for (INT_PTR i = 0; i < aAccepted.GetSize() && i < aOutlines.GetSize(); ++i)
        aAreas.Add(new CRTrussArea(nGetType(), aAccepted.pGetSurface(i), *aOutlines[i]));
}

void CRLooker::vLookAll(CRSurfAr& aAccepted, CGCArray<CGPointArray>& aOutlines)
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
        // Ceilings, made or drawn, frame no truss area.
        if (pSurface == nullptr || pSurface->nGetSurfaceKind() == 1 || pSurface->nGetSurfaceKind() == 2)
            continue;
        if (!bLook(pSurface, aOutlines))
            continue;
        // Done at once, so that neighbours later in the list are met as null and skipped by this
        // same loop.
        vClaimParallelNeighbours(pSurface, m_aSurfaces);
        aAccepted.Add(pSurface);
    }
}

void CRLooker::vClaimParallelNeighbours(CRRoofSurface* pSurface, CRSurfAr& aSurfaces)
{
    if (pSurface == nullptr)
        return;
    const double dAngle = pSurface->dGetAngle();
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pOther = aSurfaces.pGetSurface(i);
        if (pOther == nullptr || pOther == pSurface)
            continue;
        // The slot is set to null instead of removed, because vLookAll is walking this array by
        // index. The angle test also passes at 180 degrees apart, so a neighbour facing the
        // opposite way across the shared edge is claimed too.
        if (pOther->bSharesEdgeWith(pSurface) && bParallelAngles(pOther->dGetAngle(), dAngle, kClaimTol))
            aSurfaces.SetAt(i, nullptr);
    }
}

void CRLooker::vExclude(CRRoofSurface* pSurface)
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        if (m_aSurfaces.GetAt(i) == pSurface)
            m_aSurfaces.SetAt(i, nullptr);
}

namespace
{
// A crossing less than 100 from either end of the segment is not counted, so a truss standing on a
// support at the end does not pass for one lying across.
bool bCrossesAwayFromEnds(CRTruss* pTruss, const CGLine& segment)
{
    CGLine trussLine;
    pTruss->GetLine(trussLine);
    CGPoint ptCross;
    return segment.bIntersect(trussLine, ptCross) && ptCross.dDist(segment.m_ptStart) >= kAcrossEndGap &&
           ptCross.dDist(segment.m_ptEnd) >= kAcrossEndGap;
}
} // namespace

// Only the trusses of the roof being looked at frame it: a storey the window
// does not show, framed over the same plan, leaves this roof's areas to be
// found.
bool CRLooker::bTrussAcross(const CGLine& segment) const
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = m_aTrusses.pGetTruss(i); pTruss != nullptr && bCrossesAwayFromEnds(pTruss, segment))
            return true;
    return false;
}

bool CRLooker::bTrussOfTypeAcross(const CGLine& segment, short nFamily, short nVariant) const
{
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        if (pTruss != nullptr && pTruss->m_Type.m_nFamily == nFamily && pTruss->m_Type.m_nVariant == nVariant &&
            bCrossesAwayFromEnds(pTruss, segment))
            return true;
    }
    return false;
}

// ---- Hip ends -------------------------------------------------------------

bool CRHipBaseLooker::bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines)
{
    if (pSurface == nullptr || pSurface->nGetLineCount() != 3)
        return false;
    CGPoint ptBase1, ptBase2;
    pSurface->vGetBase1Pnt(ptBase1);
    pSurface->bGetBase2Pnt(ptBase2);
    const CGPoint ptApex = pSurface->pGetPolygon().GetPntWrap(2);
    if (std::fabs(ptBase1.z - ptBase2.z) > kLevelBaseTol)
        return false;
    if (!bMatch(pSurface, ptBase1, ptBase2, ptApex))
        return false;
    const CGPoint ptMid = Mid(ptBase1, ptBase2);
    const double dDir = CGLine(ptMid, ptApex).dGetAngle();
    CGPoint ptInner;
    // Moved 100 from the middle of the base towards the apex, so that the test line passes through
    // the triangle instead of along its edge.
    vPolarPnt(ptMid, 100.0, dDir, ptInner);
    // A truss already across the hip end has framed it.
    if (bTrussAcross(CrossTestLine(ptInner, dDir, dGetSpacing())))
        return false;
    auto* pOutline = new CGPointArray;
    pOutline->Add(ptBase1);
    pOutline->Add(ptBase2);
    pOutline->Add(ptApex);
    aOutlines.Add(pOutline);
    return true;
}

bool CRHipBaseLooker::bBaseMoved(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2)
{
    const CGPointArray& aOutline = pSurface->pGetPolygon();
    // True only when both base ends have left the outline's corners 0 and 1 in plan; a base with
    // one end moved still counts as in place.
    return !ptBase1.bNear2D(aOutline.GetPntWrap(0)) && !ptBase2.bNear2D(aOutline.GetPntWrap(1));
}

bool CRHipBaseLooker::bApexOverEnd(const CGPoint& ptBase1, const CGPoint& ptBase2, const CGPoint& ptApex)
{
    CGPoint ptFoot;
    if (!bGetFootPntOnSegment(ptBase1, ptBase2, ptApex, ptFoot))
        return false;
    // The foot of the apex on an end of the base means a right angle at that corner in plan. A
    // foot outside the base has already given false.
    return ptFoot.bNear2D(ptBase1) || ptFoot.bNear2D(ptBase2);
}

bool CRHipBaseLooker::bApexOverOtherSurface(CRRoofSurface* pSurface, const CGPoint& ptApex) const
{
    CRRoofSurface* pLowest = pLowestShownAt(ptApex);
    if (pLowest == nullptr || pLowest == pSurface)
        return false;
    CGPoint ptOwn(ptApex.x, ptApex.y), ptOther(ptApex.x, ptApex.y);
    pSurface->GetSurfacePnt(ptOwn);
    pLowest->GetSurfacePnt(ptOther);
    // Surfaces that meet at the apex have nearly the same height there and do not count: 3000
    // against 2995 gives false, 3000 against 2400 gives true.
    return std::fabs(ptOwn.z - ptOther.z) > kLevelBaseTol;
}

bool CRHipLooker::bMatch(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2, const CGPoint& ptApex)
{
    if (bBaseMoved(pSurface, ptBase1, ptBase2) || bApexOverEnd(ptBase1, ptBase2, ptApex))
        return false;
    // Splits these hips over two passes: with m_bSecondPass false those whose apex stands over no
    // other surface match, with true those whose apex does, and no hip fits both.
    return bApexOverOtherSurface(pSurface, ptApex) == m_bSecondPass;
}

bool CRDutchHipLooker::bMatch(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2,
                              const CGPoint& ptApex)
{
    // The two helper tests keep the lookers apart: here the base has moved and the apex is over no
    // end; CRHipLooker wants the base in place, CRMonoHipLooker the base in place and the apex
    // over an end.
    return bBaseMoved(pSurface, ptBase1, ptBase2) && !bApexOverEnd(ptBase1, ptBase2, ptApex);
}

bool CRMonoHipLooker::bMatch(CRRoofSurface* pSurface, const CGPoint& ptBase1, const CGPoint& ptBase2,
                             const CGPoint& ptApex)
{
    if (bBaseMoved(pSurface, ptBase1, ptBase2) || !bApexOverEnd(ptBase1, ptBase2, ptApex))
        return false;
    // Asked halfway between the middle of the base and the apex, a point inside the triangle,
    // since at the apex itself neighbouring surfaces can meet.
    return pLowestShownAt(Mid(ptApex, Mid(ptBase1, ptBase2))) == pSurface;
}

bool CRLouvreHipLooker::bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines)
{
    if (!bHasMoreThanThreeLines(pSurface) || std::fabs(pSurface->m_dLouvredHip) < 1.0)
        return false;
    // The probe searches this looker's roof, which need not be the active
    // window's.
    CObArray aRoofSurfaces;
    if (m_pDoc != nullptr)
        vCollectSurfaces(m_pDoc, true, aRoofSurfaces);
    CRFourCornerProbe probe(&aRoofSurfaces);
    if (!probe.bProbe(pSurface))
        return false;
    CGPoint a, b, c, d;
    probe.vGetCorners(a, b, c, d);
    const double dBase = CGLine(a, b).dGetAngle();
    CGPoint ptInner;
    // Relies on the order of the probe's corners: the area must lie 90 degrees on from the
    // direction a to b.
    vPolarPnt(Mid(a, b), 100.0, dBase + 90.0, ptInner);
    if (bTrussAcross(CrossTestLine(ptInner, dBase + 90.0, dGetSpacing())))
        return false;
    auto* pOutline = new CGPointArray;
    pOutline->Add(a);
    pOutline->Add(b);
    pOutline->Add(c);
    pOutline->Add(d);
    aOutlines.Add(pOutline);
    return true;
}

// ---- Runs -----------------------------------------------------------------

namespace
{
constexpr double kRunSquareTol = 0.005;
constexpr double kRunGap = 110.0;

double dStationOf(const CGPoint& p, const CGLine& probe)
{
    const CGPoint ptMid = Mid(probe.m_ptStart, probe.m_ptEnd);
    const double dLen = probe.m_ptStart.dDist(probe.m_ptEnd);
    if (dLen <= 0.0)
        return 0.0;
    // Signed distance from the probe's middle, by projection: on a probe from x 0 to 1000 a point
    // at 800 has station 300, the start -500 and the end 500.
    return ((p.x - ptMid.x) * (probe.m_ptEnd.x - probe.m_ptStart.x) + (p.y - ptMid.y) * (probe.m_ptEnd.y - probe.m_ptStart.y)) /
           dLen;
}

bool bFeetWithin(const CGLine& onto, const CGLine& from, CGPoint& ptFoot1, CGPoint& ptFoot2)
{
    return onto.bGetFootPnt(from.m_ptStart, ptFoot1) && onto.bGetFootPnt(from.m_ptEnd, ptFoot2);
}

bool bSegmentsCross(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d)
{
    CGPoint ptCross;
    return CGLine(a, b).bIntersect(CGLine(c, d), ptCross);
}
} // namespace

bool CRRunLooker::bCrossesProbe(const CGLine& line, const CGLine& probe, CGPoint& ptCross, double& dStation)
{
    if (!probe.bIntersect(line, ptCross))
        return false;
    dStation = dStationOf(ptCross, probe);
    return true;
}

bool CRRunLooker::bSquareToProbe(double dAngle, const CGLine& probe)
{
    return bParallelAngles(dAngle, probe.dGetAngle() + 90.0, kRunSquareTol);
}

bool CRRunLooker::bLook(CRRoofSurface* pSurface, CGCArray<CGPointArray>& aOutlines)
{
    if (pSurface == nullptr)
        return false;
    CGLine first, second;
    bool bFound = bProbeTopOrMidLine(
        pSurface,
        [&](const CGLine& probe, CGLine* pFirst, CGLine* pSecond)
        { return bFindSupports(pSurface, probe, *pFirst, *pSecond); },
        &first, &second);
    const CRTruss* pBeam = nullptr;
    // A second try that also needs a beam, made only when the plain search found nothing and the
    // looker offers one.
    if (!bFound && bHasBeamSearch())
        bFound = bProbeTopOrMidLine(
            pSurface,
            [&](const CGLine& probe, CGLine* pFirst, CGLine* pSecond, const CRTruss** ppBeam)
            { return bFindBeamSupports(probe, *pFirst, *pSecond, *ppBeam); },
            &first, &second, &pBeam);
    if (!bFound)
        return false;
    // At a spacing of 600, supports less than 710 apart are dropped as too close together for a
    // run.
    if (first.dDistToLine(second.m_ptStart) < dGetSpacing() + kRunGap)
        return false;
    // The support found by CRGableToTrussLooker can itself be of family 0, variant 0. It meets
    // this segment at the end, where bCrossesAwayFromEnds ignores it, so only a truss in between
    // rejects the run.
    if (bTrussOfTypeAcross(CGLine(Mid(first.m_ptStart, first.m_ptEnd), Mid(second.m_ptStart, second.m_ptEnd)), 0, 0))
        return false;
    if (bTrimsSupports())
    {
        CGPoint a, b;
        // Cuts the longer support to the reach of the shorter: with first from 0 to 10000 and
        // second from 2000 to 6000, first becomes 2000 to 6000. When they only partly overlap,
        // both stay as they are.
        if (bFeetWithin(first, second, a, b))
            first = CGLine(a, b);
        else if (bFeetWithin(second, first, a, b))
            second = CGLine(a, b);
    }
    auto* pOutline = new CGPointArray;
    pOutline->Add(first.m_ptStart);
    pOutline->Add(first.m_ptEnd);
    // Keep the quadrilateral from crossing itself.
    if (bSegmentsCross(first.m_ptStart, second.m_ptEnd, first.m_ptEnd, second.m_ptStart))
    {
        // Reached when both supports run the same way: for first (0,0)-(10,0) and second
        // (0,5)-(10,5) the joins (0,0)-(10,5) and (10,0)-(0,5) cross, so second goes in end point
        // first.
        pOutline->Add(second.m_ptEnd);
        pOutline->Add(second.m_ptStart);
    }
    else
    {
        pOutline->Add(second.m_ptStart);
        pOutline->Add(second.m_ptEnd);
    }
    aOutlines.Add(pOutline);
    return true;
}

bool CRGableToGableLooker::bFindSupports(CRRoofSurface* pSurface, const CGLine& probe, CGLine& first,
                                         CGLine& second)
{
    if (pSurface->nGetLineCount() <= 3)
        return false;
    CRWall* apHeld[2] = {nullptr, nullptr};
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(m_aWalls.GetAt(i));
        if (pWall == nullptr || !pWall->bIsOuterWall())
            continue;
        CGPoint ptCross;
        double dStation = 0.0;
        if (!bCrossesProbe(pWall->GetLine(), probe, ptCross, dStation))
            continue;
        // A wall is needed on each side of the probe's middle; a station of exactly 0 counts to
        // the start side.
        const int nSide = dStation > 0.0 ? 1 : 0;
        CRWall*& pHeld = apHeld[nSide];
        if (pHeld == nullptr || std::fabs(dStationOf(pHeld->PntStart, probe)) > std::fabs(dStation))
            pHeld = pWall;
    }
    if (apHeld[0] == nullptr || apHeld[1] == nullptr)
        return false;
    first = apHeld[0]->GetLine();
    second = apHeld[1]->GetLine();
    return true;
}

bool CRGableToTrussLooker::bFindWithTruss(const CGLine& probe, short nVariant, CGLine& first, CGLine& second,
                                          const CRTruss** ppBeam) const
{
    const double dHalf = probe.m_ptStart.dDist(probe.m_ptEnd) / 2;
    // The outer walls nearest each end of the probe.
    CRWall* apWall[2] = {nullptr, nullptr};
    double adWallGap[2] = {0.0, 0.0};
    double adWallStation[2] = {0.0, 0.0};
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(m_aWalls.GetAt(i));
        if (pWall == nullptr || !pWall->bIsOuterWall() || !bSquareToProbe(pWall->GetLine().dGetAngle(), probe))
            continue;
        CGPoint ptCross;
        double dStation = 0.0;
        if (!bCrossesProbe(pWall->GetLine(), probe, ptCross, dStation))
            continue;
        // Each wall competes for both ends: on a probe 1000 long, station -450 is 50 from the
        // start and 950 from the other end. A single wall therefore fills both slots, and the
        // smaller gap settles its end below.
        for (int nEnd = 0; nEnd < 2; ++nEnd)
        {
            const double dGap = nEnd == 0 ? dStation + dHalf : dHalf - dStation;
            if (apWall[nEnd] == nullptr || dGap < adWallGap[nEnd])
            {
                apWall[nEnd] = pWall;
                adWallGap[nEnd] = dGap;
                adWallStation[nEnd] = dStation;
            }
        }
    }
    if (apWall[0] == nullptr && apWall[1] == nullptr)
        return false;
    const int nEnd = apWall[1] == nullptr || (apWall[0] != nullptr && adWallGap[0] <= adWallGap[1]) ? 0 : 1;
    CRWall* pWall = apWall[nEnd];
    const double dWallAngle = pWall->GetLine().dGetAngle();

    CRTruss* pBest = nullptr;
    double dBestGap = 0.0;
    const CRTruss* pBeam = nullptr;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        CGLine line;
        pTruss->GetLine(line);
        CGPoint ptCross;
        double dStation = 0.0;
        if (!bSquareToProbe(line.dGetAngle(), probe) || !bCrossesProbe(line, probe, ptCross, dStation))
            continue;
        // Noted before the filters below, because the beam need not keep a distance from the wall
        // or match nVariant; the first one square to the probe and crossing it is used.
        if (pTruss->m_Type.m_nFamily == 2 && pBeam == nullptr)
            pBeam = pTruss;
        if (pTruss->m_Type.m_nFamily != 0 || pTruss->m_Type.m_nVariant != nVariant)
            continue;
        // A truss within 100 of the wall along the probe stands practically on the wall, so it
        // cannot serve as the support facing it.
        if (!bParallelAngles(line.dGetAngle(), dWallAngle, kRunSquareTol) ||
            std::fabs(dStation - adWallStation[nEnd]) < 100.0)
            continue;
        const double dGap = nEnd == 0 ? dStation + dHalf : dHalf - dStation;
        if (pBest == nullptr || dGap < dBestGap)
        {
            pBest = pTruss;
            dBestGap = dGap;
        }
    }
    // Passing ppBeam makes a beam a condition of success, though the beam becomes neither of the
    // two supports.
    if (pBest == nullptr || (ppBeam != nullptr && pBeam == nullptr))
        return false;
    first = pWall->GetLine();
    pBest->GetLine(second);
    if (ppBeam != nullptr)
        *ppBeam = pBeam;
    return true;
}

bool CRGableToTrussLooker::bFindSupports(CRRoofSurface*, const CGLine& probe, CGLine& first, CGLine& second)
{
    return bFindWithTruss(probe, 0, first, second, nullptr);
}

bool CRGableToTrussLooker::bFindBeamSupports(const CGLine& probe, CGLine& first, CGLine& second,
                                             const CRTruss*& pBeam)
{
    // With a beam required, the far support has to be of variant 4 instead of 0.
    return bFindWithTruss(probe, 4, first, second, &pBeam);
}
