#include "trussedit/WallPlateData.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "trussedit/RoofModelQueries.h"
#include "views/DegMath.h"
#include "walls/RWall.h"

#include <algorithm>
#include <cmath>

namespace kvwallplate
{
// A wall whose reference line the eaves line itself touches still carries
// the surface: its crossing may lie a rounding step outside.
constexpr double dOnBaseTol = 0.5;

CGPoint ptPlan(CGPoint p)
{
    p.z = 0.0;
    return p;
}

// The direction, square to the base line, in which the surface rises from
// it: the way to the wall that carries it. Its farthest corner tells the side.
double dInwardAngle(const CRRoofSurface& surface, const CGLine& base)
{
    const double c = base.dGetAngle() + 90.0;
    CGPointArray aCorners;
    surface.vBuildPolygon(aCorners);
    const CGPoint ptMid = base.GetMidPnt();
    double dFarthest = 0.0, dSide = 1.0;
    for (INT_PTR i = 0; i < aCorners.GetSize(); ++i)
    {
        const CGPoint& p = aCorners[i];
        const double dAlong = dGetStationAlongDir(ptMid, c, p);
        if (std::fabs(dAlong) > dFarthest)
        {
            dFarthest = std::fabs(dAlong);
            dSide = dAlong < 0.0 ? -1.0 : 1.0;
        }
    }
    return dSide < 0.0 ? c + 180.0 : c;
}
} // namespace kvwallplate

bool bGetWallPlateData(const CRRoofPlane* pPlane, double& dHeight, double& dDistance)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pPlane == nullptr || pDoc == nullptr)
        return false;
    // The roof rests on walls of its own storey: while storeys are kept apart
    // the floor below's wall under the eaves sets neither its height nor its
    // distance.
    CObArray aWalls;
    pDoc->vGetWallsOnLayerOf(const_cast<CRRoofPlane*>(pPlane), aWalls);
    const CObArray* pWalls = &aWalls;
    if (pWalls->GetSize() == 0)
        return false;
    CArray<double, double> aDistances, aHeights;
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
    {
        CRRoofSurface* pSurface = pPlane->pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        const CGLine base = pSurface->GetBaseLine();
        if (base.dLength2D() < 1.0)
            continue;
        const CGPoint m = kvwallplate::ptPlan(base.GetMidPnt());
        const double c = kvwallplate::dInwardAngle(*pSurface, base);
        CRWall* pNearest = nullptr;
        double g = 0.0;
        for (INT_PTR j = 0; j < pWalls->GetSize(); ++j)
        {
            auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(j));
            if (pWall == nullptr)
                continue;
            CGPoint h;
            if (!bIntersectSegmentRay(kvwallplate::ptPlan(pWall->GetEndPnt(0)), kvwallplate::ptPlan(pWall->GetEndPnt(1)), m,
                                      c, h))
                continue;
            if (dGetStationAlongDir(m, c, h) < -kvwallplate::dOnBaseTol)
                continue;
            const double d = m.dDist(h);
            if (pNearest == nullptr || d < g)
            {
                pNearest = pWall;
                g = d;
            }
        }
        if (pNearest == nullptr)
            continue;
        // Past the reference line, so the segment reaches every face of the
        // wall's outer half.
        const CGPoint q = ptPolarPnt(m, std::max(2.0 * g, 1.0), c);
        CGPoint s;
        // A wall of no layers has only its outline to meet; with neither, its
        // reference line stands for the face.
        if (!pNearest->bGetLayerCrossing(m, q, CRWall::OUTLINE_LAYER, s) &&
            !pNearest->bGetLayerCrossing(m, q, CRWall::OUTLINE_WALL, s))
            s = ptPolarPnt(m, g, c);
        aDistances.Add(m.dDist(s));
        aHeights.Add(pNearest->dGetZ(0, CRWall::LEVEL_UPPER, true));
    }
    CArray<int, int> aDistanceCounts, aHeightCounts;
    vGetHistogram(aDistances, aDistanceCounts);
    vGetHistogram(aHeights, aHeightCounts);
    if (aDistances.GetSize() == 0)
        return false;
    dDistance = dGetMostFrequent(aDistances, aDistanceCounts);
    if (aHeights.GetSize() != 0)
        dHeight = dGetMostFrequent(aHeights, aHeightCounts);
    return true;
}
