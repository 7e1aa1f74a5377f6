// The height steps the placing command and the shape builders share: the
// vertical placement of a finished roof, heights over plan points, the ray
// that finds how far back a roof runs into the existing roof, hip-end
// heights and the raising of gable walls.
#include "roofgen/RPlaneMacroBas.h"

#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxFrame.h"
#include "roof/RRoofSurface.h"
#include "roof/TanDeg.h"
#include "runtime/AppUtils.h"
#include "runtime/TypeSelect.h"
#include "trussdata/RDimensions.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>
#include <limits>

namespace kvplanemacroheights
{
// Index passed to the show mode's uGetFlag; any nonzero result there counts as set.
constexpr int nShowAllLayersFlag = 26;
// Distance along the ray at which GetRoofHitPnt puts its point when no plane is hit.
constexpr double dNoHitRun = 10000.0;
constexpr double dOnLineTol = 0.05;
// Least distance a cut must keep from both wall ends, so that splitting leaves no sliver of wall.
constexpr double dWallEndClearance = 10.0;

// Works on a copy because GetSurfacePnt writes the height into the point it is given; the caller's
// own z survives for comparison.
double dHeightAt(const CRRoofSurface* pSurface, const CGPoint& p)
{
    CGPoint pt = p;
    pSurface->GetSurfacePnt(pt);
    return pt.z;
}

// Follows the main frame to its active child and that child's show mode. A missing link anywhere,
// such as no open child window, gives false.
bool bShowAllLayers()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    auto* pChild = pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
    CRShowMode* pMode = pChild != nullptr ? pChild->pGetShowMode() : nullptr;
    return pMode != nullptr && pMode->uGetFlag(nShowAllLayersFlag) != 0;
}
} // namespace kvplanemacroheights

// Without a document or its roof plane array, aOut is left exactly as the caller passed it.
void CRPlaneMacroBas::vGetVisiblePlanes(CKapDoc* pDoc, CObArray& aOut)
{
    if (pDoc == nullptr || pDoc->pGetRoofPlaneAr() == nullptr)
        return;
    CRLayerFilter filter;
    filter.nCurrentLayer = nGetActiveFrameLayer();
    filter.bNormalAlways = kvplanemacroheights::bShowAllLayers() ? 1 : 0;
    filter.pLayers = pDoc->pGetLayers();
    vFilterByLayer(filter, *pDoc->pGetRoofPlaneAr(), aOut);
}

// Shifts the whole roof vertically so that the chosen surface passes through p. With p.z = 3000
// and a surface height of 2400 there, every base height rises by 600. m_RefPnt is set even if
// there is no surface to move.
void CRPlaneMacroBas::vMoveToHeightAt(const CGPoint& p)
{
    using kvplanemacroheights::dHeightAt;
    m_RefPnt = p;
    CRRoofSurface* pFound = nullptr;
    for (INT_PTR i = 0; i < m_Planes.GetSize() && pFound == nullptr; ++i)
    {
        auto* pPlane = static_cast<CRRoofPlane*>(m_Planes.GetAt(i));
        for (int k = 0; pPlane != nullptr && k < pPlane->nGetSurfaceCount() && pFound == nullptr; ++k)
            if (CRRoofSurface* pSurface = pPlane->pGetSurface(k); pSurface != nullptr && pSurface->bIsInside(p))
                pFound = pSurface;
    }
    if (pFound == nullptr)
    {
        // No surface contains p, so take the one whose height at p differs least from p.z, above
        // or below; on a tie the earlier one stays.
        double dBest = std::numeric_limits<double>::max();
        for (INT_PTR i = 0; i < m_Planes.GetSize(); ++i)
        {
            auto* pPlane = static_cast<CRRoofPlane*>(m_Planes.GetAt(i));
            for (int k = 0; pPlane != nullptr && k < pPlane->nGetSurfaceCount(); ++k)
            {
                CRRoofSurface* pSurface = pPlane->pGetSurface(k);
                if (pSurface == nullptr)
                    continue;
                const double d = std::fabs(p.z - dHeightAt(pSurface, p));
                if (d < dBest)
                {
                    dBest = d;
                    pFound = pSurface;
                }
            }
        }
    }
    if (pFound == nullptr)
        return;
    // Measured once before the loop, since the loop moves pFound too. One common shift for both
    // base heights of each surface keeps the roof's parts in the same relation to each other.
    const double dDelta = p.z - dHeightAt(pFound, p);
    for (INT_PTR i = 0; i < m_Planes.GetSize(); ++i)
    {
        auto* pPlane = static_cast<CRRoofPlane*>(m_Planes.GetAt(i));
        for (int k = 0; pPlane != nullptr && k < pPlane->nGetSurfaceCount(); ++k)
            if (CRRoofSurface* pSurface = pPlane->pGetSurface(k))
                for (int b = 0; b < 2; ++b)
                    pSurface->vSetBaseHeight(b, pSurface->dGetBaseHeight(b) + dDelta);
    }
}

// The first surface whose polygon holds p gives the height, so index order decides where surfaces
// overlap. Outside them all, the surface with the nearest base line is used; with no surfaces the
// result is 0.
double CRPlaneMacroBas::dGetRoofZAt(const CGPoint& p)
{
    using kvplanemacroheights::dHeightAt;
    CRRoofSurface* pNearest = nullptr;
    double dNearest = std::numeric_limits<double>::max();
    for (INT_PTR i = 0; i < m_Surfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = m_Surfaces.pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        if (iPntInPolygon(p, pSurface->pGetPolygon(), kvplanemacroheights::dOnLineTol) >= 0)
            return dHeightAt(pSurface, p);
        const CGLine base = pSurface->GetBaseLine();
        const double d = dDistPntSegment(p, base.m_ptStart, base.m_ptEnd);
        if (d < dNearest)
        {
            dNearest = d;
            pNearest = pSurface;
        }
    }
    return pNearest != nullptr ? dHeightAt(pNearest, p) : 0.0;
}

// Heights are compared without testing whether p lies inside a surface's outline. Entries that are
// not roof planes are skipped, and 0 is returned when no surface is found.
double CRPlaneMacroBas::dGetMaxSurfaceZAt(const CObArray& aPlanes, const CGPoint& p)
{
    bool bAny = false;
    double dMax = 0.0;
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes.GetAt(i));
        for (int k = 0; pPlane != nullptr && k < pPlane->nGetSurfaceCount(); ++k)
            if (CRRoofSurface* pSurface = pPlane->pGetSurface(k))
            {
                const double z = kvplanemacroheights::dHeightAt(pSurface, p);
                // bAny lets the first height replace the initial 0, so that heights of -300 and
                // -120 give -120 and not 0.
                if (!bAny || z > dMax)
                    dMax = z;
                bAny = true;
            }
    }
    return dMax;
}

// The returned end carries the height on the surface, not the line's own z. Equal heights give the
// start point, and so does a null surface, then with its z unchanged.
CGPoint CRPlaneMacroBas::GetLowerEndPnt(const CGLine& line, CRRoofSurface* pSurface)
{
    CGPoint a = line.m_ptStart, b = line.m_ptEnd;
    if (pSurface == nullptr)
        return a;
    pSurface->GetSurfacePnt(a);
    pSurface->GetSurfacePnt(b);
    return b.z < a.z ? b : a;
}

// Needs at least one outline point and two points in aPoly. The middle of the first polygon edge
// is turned about the outline's first point by m_dAngle, and the ray leaves it at a right angle to
// that direction: at 30 degrees it runs at 120.
void CRPlaneMacroBas::GetRoofHitPnt(CGPoint& ptOut, const CObArray& aPlanes, const CGPointArray& aPoly)
{
    const CGPoint ptOrigin = m_Outline[0];
    const CGPoint m = ptRotatedAbout(ptOrigin, aPoly[0].GetMid(aPoly[1]), m_dAngle);
    const double dRay = m_dAngle + 90.0;
    CGPointArray aHits;
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        if (auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes.GetAt(i)))
            pPlane->vAddRayHits(m, dRay, aHits);
    // A miss still yields a usable point, far out along the same ray.
    if (aHits.GetSize() == 0)
    {
        ptOut = ptPolarPnt(m, kvplanemacroheights::dNoHitRun, dRay);
        return;
    }
    aHits.vSortByDistance(m, FALSE);
    ptOut = aHits[0];
}

// R is the height at which two slopes rising from both ends of the base line meet: for L = 8000
// and both pitches 45 degrees it is 4000. With x = 1000, a 45 degree hip and bFlag set, the result
// is 3000; without bFlag it is 3500, the meeting height over a base of 7000. The two pitch
// tangents must not add up to zero.
double CRPlaneMacroBas::dGetHipBaseHeight(CRRoofSurface* pSurface, int bFlag, double x, int iHip, int iPitch1, int iPitch2)
{
    const double T1 = dTanDeg(m_Dims[iPitch1]);
    const double T2 = dTanDeg(m_Dims[iPitch2]);
    const double L = pSurface != nullptr ? pSurface->GetBaseLine().dLength2D() : 0.0;
    const double R = L * T1 * T2 / (T1 + T2);
    if (bFlag)
        return R - x * dTanDeg(m_Dims[iHip]);
    return R - x * T1 * T2 / (T1 + T2);
}

// Returns the first match in array order, or null. Surfaces of the same parent plane are passed
// over, so a roof never counts as crossing itself.
CRRoofSurface* CRPlaneMacroBas::pFindCrossedSurface(CRRoofSurface* pSurface, const CObArray& aPlanes)
{
    if (pSurface == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
    {
        auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes.GetAt(i));
        if (pPlane == nullptr || pPlane == pSurface->m_pMyParent)
            continue;
        for (int k = 0; k < pPlane->nGetSurfaceCount(); ++k)
            if (CRRoofSurface* pOther = pPlane->pGetSurface(k); pOther != nullptr && pOther->bBaseLinesCross(pSurface))
                return pOther;
    }
    return nullptr;
}

// Finds the wall under the hip end pSurface, fits its top to the side surfaces i1 and i2 and,
// depending on m_nGableWall, splits out a middle piece at its own height. Each return before the
// first vSetZ leaves the wall as it was.
void CRPlaneMacroBas::vRaiseGableWall(CRRoofSurface* pSurface, int i1, int i2)
{
    using kvplanemacroheights::dHeightAt;
    if (pSurface == nullptr || m_pDoc == nullptr)
        return;
    CGPointArray aEnds;
    pSurface->vGetLinePnts(aEnds);
    if (aEnds.GetSize() != 6)
        return;
    const CGPoint P0 = aEnds[0], P1 = aEnds[1], Q = aEnds[3];
    const CGPoint M = P0.GetMid(P1);

    // The gable wall is one of the roof's storey: while storeys are kept
    // apart the wall of the floor below, right under it in plan, is not
    // raised into the roof.
    CObArray aWalls;
    m_pDoc->vGetWallsOnLayerOf(pSurface, aWalls);
    CRWall* pWall = nullptr;
    double dBest = std::numeric_limits<double>::max();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pCandidate = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        CGPointArray aCuts;
        if (pCandidate == nullptr || pCandidate->nIntersect(M, Q, aCuts, false, false) == 0)
            continue;
        // Of all walls cut by the line from M to Q, the one cut nearest to the middle of the base
        // wins.
        for (INT_PTR k = 0; k < aCuts.GetSize(); ++k)
            if (M.dDist(aCuts[k]) < dBest)
            {
                dBest = M.dDist(aCuts[k]);
                pWall = pCandidate;
            }
    }
    if (pWall == nullptr)
        return;
    // The lines from both base ends to Q cut the wall at c1 and c2; their feet r and s on the
    // wall's axis become the split points, and both must fall within the wall.
    const CGPoint a = pWall->Pnt(0), b = pWall->Pnt(1);
    CGPoint c1, c2, r, s;
    if (!pWall->bCutSegment(P0, Q, CRWall::LEVEL_UPPER, c1) || !pWall->bCutSegment(P1, Q, CRWall::LEVEL_UPPER, c2))
        return;
    if (!bGetFootPntOnSegment(a, b, c1, r) || !bGetFootPntOnSegment(a, b, c2, s))
        return;
    // Puts r nearer the wall's start, the order in which the split receives them.
    if (a.dDist(s) < a.dDist(r))
        std::swap(r, s);
    const double c = kvplanemacroheights::dWallEndClearance;
    if (a.dDist(r) < c || a.dDist(s) < c || b.dDist(r) < c || b.dDist(s) < c)
        return;

    CGPoint w, wLower;
    pWall->vGetPntsAt(M, w, wLower);
    // An index outside m_Surfaces stands for a missing side surface, which the steps below allow
    // for.
    CRRoofSurface* pFirst = i1 >= 0 && i1 < m_Surfaces.GetSize() ? m_Surfaces.pGetSurface(i1) : nullptr;
    CRRoofSurface* pSecond = i2 >= 0 && i2 < m_Surfaces.GetSize() ? m_Surfaces.pGetSurface(i2) : nullptr;
    // The side surface over a point, the first one first; null when neither is.
    auto pSideAt = [&](const CGPoint& p, double& z) -> CRRoofSurface* {
        double dDist = 0.0;
        if (pFirst != nullptr && pFirst->bGetHeightAt(p, z, dDist))
            return pFirst;
        if (pSecond != nullptr && pSecond->bGetHeightAt(p, z, dDist))
            return pSecond;
        return nullptr;
    };
    // E is how far the roof stands above the wall where a side surface
    // rests on it. The middle of a gable wall lies under the hip end, not
    // under a side surface, so there the wall's corners, where the side
    // surfaces come down onto it, give it: asked only at the middle, no
    // gable wall was ever raised.
    double z = 0.0;
    // Must be read before any top is changed. A surface at 2900 over a corner with its top at 2600
    // gives E = 300; if the other end lies under 3100, its top becomes 2800.
    double E = 0.0;
    if (pSideAt(w, z) != nullptr)
        E = z - pWall->dGetRawZ(0, CRWall::LEVEL_UPPER);
    else if (pSideAt(a, z) != nullptr)
        E = z - pWall->dGetRawZ(0, CRWall::LEVEL_UPPER);
    else if (pSideAt(b, z) != nullptr)
        E = z - pWall->dGetRawZ(1, CRWall::LEVEL_UPPER);
    else
        return;
    // Each end follows the side surface over it; one alone under the hip
    // keeps its height.
    bool bEndHeld = false;
    for (short n = 0; n < 2; ++n)
        if (pSideAt(pWall->Pnt(n), z) != nullptr)
        {
            pWall->vSetZ(n, CRWall::LEVEL_UPPER, z - E);
            bEndHeld = true;
        }
    if (!bEndHeld)
        return;
    // With m_nGableWall at 0 the work ends here: the wall ends have been fitted, but the wall
    // stays in one piece.
    if (pSecond == nullptr || m_nGableWall == 0)
        return;
    double H = 0.0;
    // The lower of the two side heights at r, less E, keeps the piece from rising past either
    // surface there: 4200 and 5100 with E = 300 give 3900. Any other nonzero setting takes a
    // height from the document's values, without subtracting E.
    if (m_nGableWall == 1)
        H = std::min(pFirst != nullptr ? dHeightAt(pFirst, r) : dHeightAt(pSecond, r), dHeightAt(pSecond, r)) - E;
    else
    {
        CRDimensions* pDims = m_pDoc->pGetDimensions();
        H = m_pDoc->dGetCommonReal(60) + m_pDoc->dGetCommonReal(63) + (pDims != nullptr ? pDims->nGetDim(2) : 0);
    }
    // The ends were fitted first because from here on pWall is handled as the piece between r and
    // s, with its neighbours reached through the links.
    pWall->vSplitTwice(r, s);
    pWall->vSetZ(0, CRWall::LEVEL_UPPER, H);
    pWall->vSetZ(1, CRWall::LEVEL_UPPER, H);
    // A neighbour gets H only at the end it shares with the middle piece, so the tops meet there
    // while its far end keeps its height.
    if (CRWall* pBefore = pWall->pGetLink(0))
        pBefore->vSetZ(1, CRWall::LEVEL_UPPER, H);
    if (CRWall* pAfter = pWall->pGetLink(1))
        pAfter->vSetZ(0, CRWall::LEVEL_UPPER, H);
}
