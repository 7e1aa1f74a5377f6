// Points and lines on the faces of a wall, its heights and the lengths of
// its top, as roof generation, trusses, loads and bracing ask for them.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/ExtremeValue.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "project/RCommon.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "walls/RWallType.h"
#include "roof/RRoofSurface.h"
#include "trussedit/RoofSurfaceAt.h"

#include <cmath>

// The direction in which the wall's offsets grow: to the right of its run for nDir 1, to the left
// otherwise. A wall at 0 degrees with nDir 1 gives -90, so the result is not brought into 0 to
// 360.
double CRWall::dGetPerpAngle() const
{
    const double dAngle = const_cast<CRWall*>(this)->dGetAngle();
    return nDir == 1 ? dAngle - 90.0 : dAngle + 90.0;
}

// A point on a face square to the wall's end, without regard to how the end is joined; layer -1
// means the whole wall. Without a type the result is a default point.
CGPoint CRWall::vGetSidePnt(short n, short nSide, int nLayer) const
{
    if (pWallType == nullptr)
        return CGPoint();
    const double d = nLayer == -1 ? pWallType->dGetSideOffset(nSide) : pWallType->dGetLayerSideOffset(nLayer, nSide);
    const double r = pWallType->dGetSideOffset(nRef);
    // Offsets in the type are turned into distances from the reference line by subtracting that of
    // the reference side. A face at 120 with the reference side at 20 and a further offset of 10
    // lies 110 from the line.
    const double dDist = dRefOffset + (d - r);
    CGPoint ptResult;
    vPolarPnt(Pnt(n), dDist, dGetPerpAngle(), ptResult);
    ptResult.z = Pnt(n).z;
    return ptResult;
}

// Unlike vGetSidePnt, this takes the corners of the end outline for the inner, outer and centre
// sides. Sides numbered above SIDE_OUTSIDE have no such corner and fall back to the plain offset.
CGPoint CRWall::GetEndFacePnt(short n, short nSide, int nLayer)
{
    if (nSide > SIDE_OUTSIDE)
        return vGetSidePnt(n, nSide, nLayer);
    const short nMode = nSide == SIDE_INSIDE || nSide == SIDE_OUTSIDE ? OUTLINE_WALL : OUTLINE_LAYER;
    CGPoint ptInner, ptOuter;
    vGetEndCorners(nMode, n, nLayer, ptInner, ptOuter);
    if (nSide == SIDE_CENTRE)
        return ptInner.GetMid(ptOuter);
    return nSide == SIDE_INSIDE || nSide == SIDE_BEARING_INNER ? ptInner : ptOuter;
}

CGPoint CRWall::GetOutlineCorner(short n, short nSide, int nLayer)
{
    const short nMode = nSide == SIDE_INSIDE || nSide == SIDE_OUTSIDE ? OUTLINE_WALL : OUTLINE_LAYER;
    CGPoint aCorners[4];
    vGetOutline(nMode, aCorners, nLayer);
    // Outline corners run from the start's inside (0) to its outside (1), then the end's outside
    // (2) and inside (3). Other methods here rely on this order. Sides other than SIDE_OUTSIDE get
    // the inside corner.
    CGPoint ptResult = n == 0 ? aCorners[nSide == SIDE_OUTSIDE ? 1 : 0] : aCorners[nSide == SIDE_OUTSIDE ? 2 : 3];
    ptResult.z = dGetZ(n, LEVEL_UPPER, true);
    return ptResult;
}

// Compares both long sides of the first two layers, the second only if the type has a support.
// Without layers the reference line is returned, and of equally near sides the first stays.
CGLine CRWall::GetNearestSideLine(const CGPoint& p)
{
    const int nLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
    if (nLayers == 0)
        return GetLine();
    CGLine lnBest;
    double dBest = 0.0;
    bool bFound = false;
    for (int nLayer = 0; nLayer < 2 && nLayer < nLayers; ++nLayer)
    {
        if (nLayer == 1 && !pWallType->m_bSupport)
            break;
        CGPoint aCorners[4];
        vGetOutline(OUTLINE_LAYER, aCorners, nLayer);
        const CGLine aCandidates[2] = {CGLine(aCorners[0], aCorners[3]), CGLine(aCorners[1], aCorners[2])};
        for (const CGLine& ln : aCandidates)
        {
            const double d = ln.dDistToLine(p);
            if (!bFound || d < dBest)
            {
                lnBest = ln;
                dBest = d;
                bFound = true;
            }
        }
    }
    return lnBest;
}

void CRWall::vGetNearestSideSegment(const CGPoint& p, CGPoint& ptStart, CGPoint& ptEnd)
{
    // Both trackers see the same distances in the same order, so they
    // settle on one side; the earlier of equal sides wins.
    CGMinValue<double, CGPoint> start, end;
    const int nLayers = pWallType != nullptr ? pWallType->nGetLayerCount() : 0;
    for (int nLayer = 0; nLayer < nLayers; ++nLayer)
    {
        // Layer 1 is passed over without a support, but the layers after it are still looked at.
        if (nLayer == 1 && !pWallType->m_bSupport)
            continue;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        c[0].z = c[1].z = dGetZ(0, LEVEL_UPPER, true);
        c[2].z = c[3].z = dGetZ(1, LEVEL_UPPER, true);
        const double dFirst = dDistPntSegment(p, c[0], c[3]);
        start.vConsider(dFirst, c[0]);
        end.vConsider(dFirst, c[3]);
        const double dSecond = dDistPntSegment(p, c[1], c[2]);
        start.vConsider(dSecond, c[1]);
        end.vConsider(dSecond, c[2]);
    }
    // With no layer to measure, both points come back as default points.
    ptStart = start.bIsSet() ? start.GetItem() : CGPoint();
    ptEnd = end.bIsSet() ? end.GetItem() : CGPoint();
}

// Finds the top corner of this wall nearest to p, on p's side of a line drawn through the other
// wall's nearer end at this wall's angle. If no corner qualifies, the result is p itself.
void CRWall::vGetGableCorner(CRWall* pOther, const CGPoint& p, CGPoint& ptResult)
{
    ptResult = p;
    if (pOther == nullptr || pWallType == nullptr)
        return;
    const CGPoint ptOtherEnd = pOther->PntStart.dDist(p) <= pOther->PntEnd.dDist(p) ? pOther->PntStart : pOther->PntEnd;
    const double dAngle = dGetAngle();
    const bool bPointLeft = bIsLeftOfLine(ptOtherEnd, dAngle, p);
    CGMinValue<double, CGPoint> nearest;
    const int nLayers = pWallType->nGetLayerCount();
    for (int nLayer = 0; nLayer < nLayers; ++nLayer)
    {
        if (nLayer == 1 && !pWallType->m_bSupport)
            continue;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        for (int i = 0; i < 4; ++i)
        {
            c[i].z = dGetZ(i < 2 ? 0 : 1, LEVEL_UPPER, true);
            if (bIsLeftOfLine(ptOtherEnd, dAngle, c[i]) == bPointLeft)
                nearest.vConsider(c[i].dDist(p), c[i]);
        }
    }
    if (nearest.bIsSet())
        ptResult = nearest.GetItem();
}

CGPoint CRWall::GetBearingStartPnt(const CRCommon& common)
{
    if (common.nGetInt(168) == 0 || nRef == SIDE_BEARING_OUTER || pWallType == nullptr)
        return PntStart;
    const int nLayers = pWallType->nGetLayerCount();
    // The last layer is used, except that with two layers and no support it is the first.
    int nLayer = nLayers - 1;
    if (nLayers == 2 && !pWallType->m_bSupport)
        nLayer = 0;
    CGPoint aCorners[4];
    vGetOutline(OUTLINE_LAYER, aCorners, nLayer);
    return aCorners[1];
}

short CRWall::nGetAttachFace(short n)
{
    CRWall* pOther = pLink[n];
    if (pOther == nullptr)
        return SIDE_INSIDE;
    // The end away from the junction shows on which side of the other wall this one stands.
    const bool bLeft = bIsLeftOfLine(pOther->PntStart, pOther->dGetAngle(), Pnt(short(1 - n)));
    // For nDir 1 the offsets grow to the right, so the left side is the inside; for the other
    // direction it is reversed.
    if (pOther->nDir == 1)
        return bLeft ? SIDE_INSIDE : SIDE_OUTSIDE;
    return bLeft ? SIDE_OUTSIDE : SIDE_INSIDE;
}

// For a wall attached to a side, the end is moved along its own line to the face it stands
// against. Other ends, and walls parallel to their neighbour, keep their plan position. The height
// is the top including the plate.
CGPoint CRWall::GetJunctionPnt(short n)
{
    CGPoint ptResult = Pnt(n);
    if (nType[n] == LINK_SIDE && pLink[n] != nullptr)
    {
        CRWall* pOther = pLink[n];
        const short nFace = nGetAttachFace(n);
        const CGPoint ptFace = pOther->GetOutlineCorner(0, nFace, -1);
        CGPoint ptCross;
        if (iIntersectDirsPnt(Pnt(n), dGetAngle(), ptFace, pOther->dGetAngle(), ptCross) != 0)
        {
            ptResult.x = ptCross.x;
            ptResult.y = ptCross.y;
        }
    }
    ptResult.z = dGetZ(n, LEVEL_UPPER, true);
    return ptResult;
}

bool CRWall::bGetLayerCentres(CGPointArray& aPoints, CArray<double, double>& aThickness) const
{
    if (pWallType == nullptr || !bIsFirewall())
        return false;
    const int nLayers = pWallType->nGetLayerCount();
    for (int nLayer = 0; nLayer < 2 && nLayer < nLayers; ++nLayer)
    {
        if (nLayer == 1 && !pWallType->m_bSupport)
            break;
        // Both arrays gain one entry per layer, so their indices stay matched. They are appended
        // to, not emptied first.
        const double dThickness = pWallType->dGetLayerThickness(nLayer);
        aThickness.Add(dThickness);
        CGPoint ptCentre;
        vPolarPnt(vGetSidePnt(0, SIDE_INSIDE, nLayer), pWallType->dGetLayerStart(nLayer) + dThickness / 2.0,
                  dGetPerpAngle(), ptCentre);
        aPoints.Add(ptCentre);
    }
    return true;
}

// The top of a supporting wall is lowered by the plate depth when bWithPlate is false: 2500 with a
// plate of 45 gives 2455. Passing true gives the full height.
double CRWall::dGetZ(short n, short nLevel, bool bWithPlate) const
{
    double dDeduction = 0.0;
    if (nLevel == LEVEL_UPPER && bSupporting != 0 && pWallType != nullptr && !bWithPlate)
        dDeduction = pWallType->m_dWallPlateDepth;
    // A wall that follows the roof takes its top from the plane height plus the tolerance, in
    // place of the stored value, once the flag is set.
    if (nLevel == LEVEL_UPPER && m_bUsePlaneHeight != 0 && bHeightFromRoof())
        return dPlaneHeight[n] + dTolerance - dDeduction;
    return dZ[n][nLevel] - dDeduction;
}

bool CRWall::bIsAtLevel(double dHeight)
{
    // The height is compared with the wall's shorter end and must exceed half of it. With ends of
    // 2400 and 2600, 1300 passes at 0.54 while 1200 gives exactly 0.5 and fails.
    const double h0 = dGetZ(0, LEVEL_UPPER, true) - dGetZ(0, LEVEL_LOWER, true);
    const double h1 = dGetZ(1, LEVEL_UPPER, true) - dGetZ(1, LEVEL_LOWER, true);
    // A wall without height at an end takes every non-zero value.
    return std::fabs(dHeight) / std::min(std::fabs(h0), std::fabs(h1)) > 0.5;
}

// Turns the point about the wall's start until the wall lies along x, and returns its x. The
// start's own x is still in the result: with a wall at 90 degrees from (100, 0), the point (100,
// 300) gives 400, and callers subtract 100 to get the distance 300.
double CRWall::dGetStation(const CGPoint& p) const
{
    CGPoint ptRotated;
    if (const SAngleMemo* pKept = pKeptAngle())
        pKept->toWall.vTurn(PntStart, p, ptRotated);
    else
        vRotateCGPoint(PntStart, p, -dMeasureAngle(), ptRotated);
    return ptRotated.x;
}

double CRWall::dGetTopLength(CKapDoc* pDoc, bool bAlongRoof)
{
    const double dz = dGetRawZ(0, LEVEL_UPPER) - dGetRawZ(1, LEVEL_UPPER);
    // A top that is nearly level between its ends may still rise and fall under the roof, so its
    // length is taken from the roof profile. Otherwise it is a straight slope: 3000 in plan with
    // 1250 of rise gives 3250.
    if (bAlongRoof && std::fabs(dz) < 4.0)
    {
        CGPointArray aProfile;
        vGetRoofProfile(pDoc, this, aProfile);
        vKeepLongestChain(aProfile);
        return dSumPairLengths(aProfile);
    }
    const double dPlan = dGetLength2D();
    return std::sqrt(dPlan * dPlan + dz * dz);
}

namespace kvwallgeometry
{
// The 3D length of the line walked in equal plan steps, each step point
// raised onto the lowest roof surface there when the top follows the roof.
double dWalkOverRoof(const CGPoint& ptFrom, const CGPoint& ptTo, int nSteps, bool bFollowRoof)
{
    CKapDoc* pDoc = pGetActiveDoc();
    auto sample = [&](double t) {
        // Height is interpolated along with the plan position, so a step with no roof surface
        // above it falls on the straight line between the ends.
        CGPoint pt = ptFrom + (ptTo - ptFrom) * t;
        if (bFollowRoof)
            if (CRRoofSurface* pSurface = pGetLowestRoofSurfaceAt(pDoc, pt))
                pSurface->GetSurfacePnt(pt);
        return pt;
    };
    double dSum = 0.0;
    CGPoint ptPrev = sample(0.0);
    for (int i = 1; i <= nSteps; ++i)
    {
        const CGPoint pt = sample((double)i / nSteps);
        dSum += ptPrev.dDist3D(pt);
        ptPrev = pt;
    }
    return dSum;
}
} // namespace kvwallgeometry

double CRWall::dGetRoofEdgeLength()
{
    // Steps are about one unit long. At least one is needed, since a walk with no steps would give
    // a very short wall the length 0.
    const int nCount = std::max(1, (int)std::floor(dGetLength2D()));
    const CGPoint ptFrom(PntStart.x, PntStart.y, dGetZ(0, LEVEL_UPPER, true));
    const CGPoint ptTo(PntEnd.x, PntEnd.y, dGetZ(1, LEVEL_UPPER, true));
    return kvwallgeometry::dWalkOverRoof(ptFrom, ptTo, nCount, bHeightFromRoof());
}

double CRWall::dGetRoofLength()
{
    const CGPoint ptFrom = GetEndPnt(0), ptTo = GetEndPnt(1);
    // Rounds up where dGetRoofEdgeLength rounds down, and measures between the points of
    // GetEndPnt: 3.7 units make 4 steps here and 3 there.
    const int nSteps = std::max(1, (int)std::ceil(ptFrom.dDist(ptTo)));
    return kvwallgeometry::dWalkOverRoof(ptFrom, ptTo, nSteps, bHeightFromRoof());
}

bool CRWall::bHasArea(short nMode)
{
    CGPoint aCorners[4];
    vGetOutline(nMode, aCorners, -1);
    const CGPointArray aPolygon(aCorners, 4);
    // The sign of the area depends on the direction in which the corners run, so its size alone is
    // tested.
    return std::fabs(aPolygon.dGetArea()) >= 1.0;
}

double dSumPairLengths(const CGPointArray& aPoints)
{
    double dSum = 0.0;
    // Points are read in pairs, 0 with 1 and 2 with 3, so gaps between pairs are not counted and a
    // single last point is ignored. Lengths are taken in x and z.
    for (INT_PTR i = 0; i + 1 < aPoints.GetSize(); i += 2)
    {
        const CGPoint& a = aPoints[i];
        const CGPoint& b = aPoints[i + 1];
        dSum += std::hypot(b.x - a.x, b.z - a.z);
    }
    return dSum;
}

// Heights along the wall --------------------------------------------------------

namespace kvwallgeom {

// The height of a line from (0, z0) to (L, z1) at d along it.
double dAlong(double z0, double z1, double dLength, double d)
{
    // A level line needs no division, and a length near 0 must not be divided by; both give the
    // start height.
    if (std::fabs(z1 - z0) < 0.01 || dLength < 0.001)
        return z0;
    if (std::fabs(dLength) < 0.01)
        return (z0 + z1) / 2.0;
    // The distance is not limited to the line, so points beyond it continue the slope. From 2400
    // to 3000 over 6000, a point at 1500 gets 2550.
    return z0 + (z1 - z0) * d / dLength;
}

} // namespace kvwallgeom

double CRWall::dGetZAtPnt(short nLevel, const CGPoint& p) const
{
    const double z0 = dGetZ(0, nLevel, true);
    const double z1 = dGetZ(1, nLevel, true);
    // The station is signed, so a point before the start continues the slope backwards.
    return kvwallgeom::dAlong(z0, z1, dGetLength2D(), dGetStation(p) - PntStart.x);
}

void CRWall::vGetZRangeAt(const CGPoint& p, double& dLower, double& dUpper) const
{
    // This is the plain distance from the start, without a sign, so the point is expected on the
    // wall's line from the start onwards.
    const double d = PntStart.dDist(p);
    const double dLength = dGetLength2D();
    dLower = kvwallgeom::dAlong(dGetZ(0, LEVEL_LOWER, true), dGetZ(1, LEVEL_LOWER, true), dLength, d);
    dUpper = kvwallgeom::dAlong(dGetZ(0, LEVEL_UPPER, true), dGetZ(1, LEVEL_UPPER, true), dLength, d);
}

// Plan limits come from the outline corners and so include the thickness; height limits come from
// both levels at both ends. Each limit also keeps the point that set it.
void CRWall::vUpdateExtents(CRExtent& extent)
{
    CGPoint aCorners[4];
    vGetOutline(OUTLINE_WALL, aCorners, -1);
    for (const CGPoint& p : aCorners)
    {
        extent.m_xMin.vConsider(p.x, p);
        extent.m_xMax.vConsider(p.x, p);
        extent.m_yMin.vConsider(p.y, p);
        extent.m_yMax.vConsider(p.y, p);
    }
    for (short n = 0; n < 2; ++n)
        for (short nLevel = 0; nLevel < 2; ++nLevel)
        {
            CGPoint p = Pnt(n);
            p.z = dGetZ(n, nLevel, true);
            extent.m_zMin.vConsider(p.z, p);
            extent.m_zMax.vConsider(p.z, p);
        }
}

void CRWall::GetCentrePnt(CGPoint& ptResult)
{
    // The centre lies on the reference line, not midway through the thickness.
    vPolarPnt(PntStart, dGetLength2D() / 2.0, dGetAngle(), ptResult);
}
