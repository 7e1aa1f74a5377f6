// The wall under a roof surface's eaves and the overhang measured to it: the
// overhang commands read and set it by moving the base limit lines.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RSurfaceGeom.h"
#include "roof/RoofQueries.h"
#include "roof/TanDeg.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>
#include <limits>

namespace kvsurfwalls
{
constexpr double dParallelTol = 0.005;
constexpr double dSameDirectionTol = 1e-4;
constexpr double dSmallestMove = 0.5;
constexpr double dFlatOrUprightTol = 0.005;
constexpr double dHeightPitchTol = 0.1;
constexpr double dCrossingAllowance = 10.0;
// Project setting: the overhang is measured to the wall's outer face, not
// to its reference line.
constexpr int nMeasureToOuterFaceSetting = 169;

// Compares angles in degrees across the full-turn seam: 359.998 against 0 differs by 0.002 once
// 360 is added to the target, so it passes a tolerance of 0.005.
bool bNearAngle(double dAngle, double dTarget, double dTol)
{
    for (double dTurn : {-360.0, 0.0, 360.0})
        if (std::fabs(dAngle - (dTarget + dTurn)) < dTol)
            return true;
    return false;
}

// Flat or upright within the tolerance, with 180 and 360 counted too.
bool bFlatOrUpright(double dPitch, double dTol)
{
    return bNearAngle(dPitch, 0.0, dTol) || bNearAngle(dPitch, 90.0, dTol) || bNearAngle(dPitch, 180.0, dTol)
        || bNearAngle(dPitch, 270.0, dTol);
}

bool bSameOrReversed(double dFirst, double dSecond, double dTol)
{
    return bNearAngle(dFirst, dSecond, dTol) || bNearAngle(dFirst, dSecond + 180.0, dTol)
        || bNearAngle(dFirst, dSecond - 180.0, dTol);
}

// The base line reaching as far as the roof does, for distances.
CGLine EndlessLine(const CGLine& line)
{
    // Both ends are pushed out by 1e7 so that a foot point or distance does not depend on where
    // the line happens to stop.
    const double dAngle = line.dGetAngle();
    return CGLine(ptPolarPnt(line.m_ptStart, -1e7, dAngle), ptPolarPnt(line.m_ptEnd, 1e7, dAngle));
}

CGPoint PlanMid(const CGLine& line)
{
    return CGPoint((line.m_ptStart.x + line.m_ptEnd.x) / 2.0, (line.m_ptStart.y + line.m_ptEnd.y) / 2.0,
                   (line.m_ptStart.z + line.m_ptEnd.z) / 2.0);
}
} // namespace kvsurfwalls

// Each line is compared with the first, not with its neighbour, so small deviations cannot add up
// along the chain. An empty chain gives false, which makes the moving methods stop. The array must
// hold CRPlaneLimitLine objects, since the casts are unchecked.
bool CRRoofSurface::bBaseChainParallel(const CObArray& aLines)
{
    if (aLines.GetSize() == 0)
        return false;
    const auto* pFirst = static_cast<const CRPlaneLimitLine*>(aLines.GetAt(0));
    const double dFirst = ::dGetAngle(pFirst->m_Pnt1, pFirst->m_Pnt2);
    for (INT_PTR i = 1; i < aLines.GetSize(); ++i)
    {
        const auto* pLine = static_cast<const CRPlaneLimitLine*>(aLines.GetAt(i));
        if (!kvsurfgeom::bParallelDirs(::dGetAngle(pLine->m_Pnt1, pLine->m_Pnt2), dFirst,
                                       kvsurfwalls::dParallelTol))
            return false;
    }
    return true;
}

// Shifts the lines in plan by dDistance towards dDirection, in degrees. Each line's move is
// bracketed by its own begin and end of change.
void CRRoofSurface::vMoveBaseChain(const CObArray& aLines, double dDistance, double dDirection)
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        auto* pLine = static_cast<CRPlaneLimitLine*>(aLines.GetAt(i));
        pLine->vBeginChange();
        pLine->vMove(dDistance * dCosDeg(dDirection), dDistance * dSinDeg(dDirection));
        pLine->vEndChange();
    }
}

// Slides the eaves within the existing roof plane: a positive x moves the base lines to the right
// of the base direction and lowers both base heights to match the pitch. At 45 degrees, x = 100
// lowers them by 100; a negative x does the reverse. Moves under 0.5 and chains that are not
// parallel are ignored.
void CRRoofSurface::vMoveOverhangBy(double x)
{
    CObArray aLines;
    vGetBaseLines(aLines);
    if (!bBaseChainParallel(aLines) || std::fabs(x) < kvsurfwalls::dSmallestMove)
        return;
    vMoveBaseChain(aLines, x, ::dGetAngle(m_Base1Pnt, m_Base2Pnt) - 90.0);
    const double dDrop = x * dTanDeg(m_dPlaneAngle);
    m_dHeightBase1 -= dDrop;
    m_dHeightBase2 -= dDrop;
    // The base points are refreshed last, after both the lines and the base heights have their new
    // values.
    vUpdateBasePnts();
}

// A roof rests on the walls of its own storey: while storeys are kept apart
// the wall of the floor below, standing under the same eaves in plan, carries
// nothing of it and its top is no height to measure from.
void CRRoofSurface::vGetStoreyWalls(CKapDoc* pDoc, CObArray& aWalls) const
{
    pDoc->vGetWallsOnLayerOf(const_cast<CRRoofSurface*>(this), aWalls);
}

// Picks the wall that carries the eaves: parallel to the base line in either direction, with its
// plan middle inside the surface and a stretch in common with the base line. Among these the one
// nearest to m_Base1Pnt wins, and the first found is kept on a tie. Null means that no wall
// qualifies.
CRWall* CRRoofSurface::pGetBaseWall(CKapDoc* pDoc)
{
    using namespace kvsurfwalls;
    if (pDoc == nullptr || pDoc->pGetWallAr() == nullptr)
        return nullptr;
    const CGLine base = GetBaseLine();
    const double dBase = base.dGetAngle();
    CRWall* pBest = nullptr;
    double dBest = std::numeric_limits<double>::max();
    CObArray aWalls;
    vGetStoreyWalls(pDoc, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        const CGLine line = pWall->GetLine();
        if (!bSameOrReversed(line.dGetAngle(), dBase, dParallelTol) || !bIsInside(PlanMid(line)))
            continue;
        CGLine common;
        if (!line.bOverlap(base, common))
            continue;
        const double d = EndlessLine(line).dDistToLine(m_Base1Pnt);
        if (d < dBest)
        {
            dBest = d;
            pBest = pWall;
        }
    }
    return pBest;
}

// Unlike pGetBaseWall, this compares the wall's side line nearest to p, and that side must run in
// the same direction as the base line, not the reverse, within 1e-4 degrees. Neither overlap nor
// lying inside the surface is required.
CRWall* CRRoofSurface::pGetParallelWall(CKapDoc* pDoc, const CGPoint& p) const
{
    using namespace kvsurfwalls;
    if (pDoc == nullptr || pDoc->pGetWallAr() == nullptr)
        return nullptr;
    const double dBase = ::dGetAngle(m_Base1Pnt, m_Base2Pnt);
    CRWall* pBest = nullptr;
    double dBest = std::numeric_limits<double>::max();
    CObArray aWalls;
    vGetStoreyWalls(pDoc, aWalls);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        const CGLine side = pWall->GetNearestSideLine(p);
        if (!bNearAngle(side.dGetAngle(), dBase, dSameDirectionTol))
            continue;
        const double d = side.dDistToSegment(p);
        if (d < dBest)
        {
            dBest = d;
            pBest = pWall;
        }
    }
    return pBest;
}

CRWall* CRRoofSurface::pFindParallelWall(const CGPoint& p) { return pGetParallelWall(pGetActiveDoc(), p); }

bool CRRoofSurface::bGetSupportPnt(CKapDoc* pDoc, CGPoint& ptResult)
{
    if (pDoc == nullptr)
        return false;
    CGPoint ptBase;
    vGetBase1Pnt(ptBase);
    // The wall may be null here; bGetWallCross answers that with false.
    return bGetWallCross(pGetParallelWall(pDoc, ptBase), ptResult);
}

// Finds where a line square to the base, drawn towards the left of its direction, first meets the
// wall's outline. A wall wholly on the other side gives no crossing, and ptResult then keeps its
// old value.
bool CRRoofSurface::bGetWallCross(CRWall* pWall, CGPoint& ptResult) const
{
    using namespace kvsurfwalls;
    if (pWall == nullptr)
        return false;
    const CGPoint ptWall = PlanMid(pWall->GetLine());
    const CGPoint ptFoot = EndlessLine(GetBaseLine()).GetFootPnt(ptWall);
    const double dWidth = pWall->pGetType() != nullptr ? pWall->pGetType()->m_dWidth : 0.0;
    // The probe has to pass the wall's middle and reach its faces. With the middle 500 away and a
    // width of 300 it is 810 long; if it crosses edges at 350 and 650, the one at 350 is returned.
    const double dLength = ptFoot.dDist(ptWall) + dWidth + dCrossingAllowance;
    const CGLine probe(ptFoot, ptPolarPnt(ptFoot, dLength, ::dGetAngle(m_Base1Pnt, m_Base2Pnt) + 90.0));
    CGPoint aCorners[4];
    pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
    bool bFound = false;
    double dNearest = std::numeric_limits<double>::max();
    for (int i = 0; i < 4; ++i)
    {
        const CGLine edge(aCorners[i], aCorners[(i + 1) % 4]);
        CGPoint ptCross;
        if (!probe.bIntersect(edge, ptCross))
            continue;
        // The wall's height along its edge, so that "height above the wall"
        // is measured from the wall and not from the floor.
        const double dEdge = edge.m_ptStart.dDist(edge.m_ptEnd);
        // An edge without length takes its start height instead of dividing by zero.
        const double t = dEdge > 0.0 ? edge.m_ptStart.dDist(ptCross) / dEdge : 0.0;
        ptCross.z = edge.m_ptStart.z + t * (edge.m_ptEnd.z - edge.m_ptStart.z);
        const double d = ptFoot.dDist(ptCross);
        if (d < dNearest)
        {
            dNearest = d;
            ptResult = ptCross;
            bFound = true;
        }
    }
    return bFound;
}

bool CRRoofSurface::bGetWallPnt(CKapDoc* pDoc, CGPoint& ptResult)
{
    CRWall* pWall = pGetBaseWall(pDoc);
    return pWall != nullptr && bGetWallCross(pWall, ptResult);
}

// The point depends on the project setting: the first outline crossing when it is non-zero,
// otherwise the middle of the wall's reference line with the mean of its end heights.
bool CRRoofSurface::bGetWallPntFor(CKapDoc* pDoc, CRWall* pWall, CGPoint& ptResult) const
{
    if (pDoc == nullptr || pWall == nullptr)
        return false;
    if (pDoc->nGetCommonInt(kvsurfwalls::nMeasureToOuterFaceSetting) != 0)
        return bGetWallCross(pWall, ptResult);
    ptResult = kvsurfwalls::PlanMid(pWall->GetLine());
    return true;
}

bool CRRoofSurface::bGetWallPntOf(CKapDoc* pDoc, CGPoint& ptResult)
{
    return bGetWallPntFor(pDoc, pGetBaseWall(pDoc), ptResult);
}

// Signed plan distance from the endless base line to the wall's measuring point. Zero is also the
// answer for a flat or upright surface and when no wall point is found, so callers cannot tell
// these cases from a true zero.
double CRRoofSurface::dGetWallDistance(CKapDoc* pDoc)
{
    using namespace kvsurfwalls;
    if (bFlatOrUpright(m_dPlaneAngle, dFlatOrUprightTol))
        return 0.0;
    CGPoint ptWall;
    if (!bGetWallPntOf(pDoc, ptWall))
        return 0.0;
    return EndlessLine(GetBaseLine()).dSignedDist(ptWall, 1);
}

void CRRoofSurface::vSetOverhangTo(CKapDoc* pDoc, double dOverhang)
{
    // Without this check a missing wall would read as distance 0 and the base would move by the
    // full dOverhang.
    if (pGetBaseWall(pDoc) == nullptr)
        return;
    // Only the difference is moved: 600 wanted and 450 measured gives a move of 150.
    vMoveOverhangBy(dOverhang - dGetWallDistance(pDoc));
}

// Returns how far the base line must shift towards the wall for the roof to pass dHeight above it,
// with the base heights unchanged. dHeight is square to the roof, hence the division by the cosine
// to make it vertical.
double CRRoofSurface::dGetOverhangForHeight(CKapDoc* pDoc, double dHeight)
{
    using namespace kvsurfwalls;
    if (bNearAngle(m_dPlaneAngle, 0.0, dHeightPitchTol) || bNearAngle(m_dPlaneAngle, 90.0, dHeightPitchTol))
        return 0.0;
    CGPoint ptWall;
    if (!bGetWallPnt(pDoc, ptWall))
        return 0.0;
    const double dToBase = EndlessLine(GetBaseLine()).dSignedDist(ptWall, 1);
    // At 45 degrees, with the wall 500 from the base at height 2700, the base at 2500 and dHeight
    // 141.42, the roof needs 200 + 200 of rise, so 400 of plan distance; the result is 500 - 400 =
    // 100.
    return dToBase - (dHeight / dCosDeg(m_dPlaneAngle) + ptWall.z - m_dHeightBase1) / dTanDeg(m_dPlaneAngle);
}

// Moves the base lines without touching m_dHeightBase1 or m_dHeightBase2, which is the difference
// from vMoveOverhangBy: there the roof plane stays in place, here it shifts relative to the wall.
void CRRoofSurface::vSetHeightAboveWall(CKapDoc* pDoc, double dOffset, double dHeight)
{
    using namespace kvsurfwalls;
    if (bNearAngle(m_dPlaneAngle, 0.0, dHeightPitchTol) || bNearAngle(m_dPlaneAngle, 90.0, dHeightPitchTol))
        return;
    CGPoint ptWall;
    // Tested here as well because dGetOverhangForHeight returns 0 when it finds no wall, and that
    // would be taken for a real result.
    if (!bGetWallPnt(pDoc, ptWall))
        return;
    const double v = dGetOverhangForHeight(pDoc, dHeight) - dOffset;
    CObArray aLines;
    vGetBaseLines(aLines);
    if (!bBaseChainParallel(aLines))
        return;
    // A positive v goes to the left of the base direction, opposite to the direction used in
    // vMoveOverhangBy.
    vMoveBaseChain(aLines, v, ::dGetAngle(m_Base1Pnt, m_Base2Pnt) + 90.0);
    vUpdateBasePnts();
}

// Compares p with each anchor plus its stored offset. The second symbol counts only when the base
// slopes, and a tie goes to the first.
int CRRoofSurface::nGetNearestSymbol(const CGPoint& p) const
{
    CGPoint ptFirst = GetSymbolAnchor(0);
    ptFirst.x += m_Symbol1Pos.x;
    ptFirst.y += m_Symbol1Pos.y;
    if (!bHasSlopedBase())
        return 0;
    CGPoint ptSecond = GetSymbolAnchor(1);
    ptSecond.x += m_Symbol2Pos.x;
    ptSecond.y += m_Symbol2Pos.y;
    return p.dDist(ptSecond) < p.dDist(ptFirst) ? 1 : 0;
}

void CRRoofSurface::vGetSymbolPnts(int nSymbol, CGPointArray& aResult) const
{
    aResult.RemoveAll();
    aResult.Append(nSymbol == 1 ? m_aSymbol2 : m_aSymbol1);
}
