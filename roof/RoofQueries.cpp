#include "roof/RoofQueries.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/RSurfaceGeom.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvroofqueries
{
constexpr double dOutlineTol = 0.05;
constexpr double dEdgeAngleTol = 0.01;
constexpr double dAreaTol = 1.0;
constexpr double dRayTol = 0.1;
// The cut's own: points nearer than this are one (CGPoint::bNear2D).
constexpr double dPointTol = 0.5;

bool bOnSurface(CRRoofSurface* pSurface, const CGPoint& p, bool bOnOutline)
{
    const CGPointArray& aOutline = pSurface->pGetPolygon();
    const INT_PTR n = aOutline.GetSize();
    if (n < 3)
        return false;
    bool bOnEdge = false;
    for (INT_PTR i = 0; i < n && !bOnEdge; ++i)
        bOnEdge = dDistPntSegment(p, aOutline[i], aOutline[(i + 1) % n]) <= dOutlineTol;
    if (bOnEdge)
        return bOnOutline;
    return aOutline.bIsInside(p);
}

template <typename FN> void vForEachSurface(FN fn)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR k = 0; k < pPlanes->GetSize(); ++k)
        for (int i = 0; i < pPlanes->pGetPlane(k)->nGetSurfaceCount(); ++i)
            if (!fn(pPlanes->pGetPlane(k)->pGetSurface(i)))
                return;
}

// Twice the signed plan area: above 0 when the outline runs counter-clockwise.
double dSignedArea2(const CGPointArray& a)
{
    const INT_PTR n = a.GetSize();
    double dSum = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
        dSum += a[i].x * (a[(i + 1) % n].y - a[(i + n - 1) % n].y);
    return dSum;
}

// Counter-clockwise turn from one direction to another, in [0, 2 pi).
double dTurn(double dFrom, double dTo)
{
    const double dTwoPi = 2.0 * M_PI;
    double d = std::fmod(dTo - dFrom, dTwoPi);
    return d < 0.0 ? d + dTwoPi : d;
}

double dDir(const CGPoint& from, const CGPoint& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// Corner i of outline a rests on the middle of the edge q1-q2 of outline b.
// Where two surfaces of a roof meet, a hip or valley often ends in the middle
// of a ridge or eaves line of the surface beyond it: that is tiling, not
// overlap. The corner overlaps b only when one of its sides runs into b's side
// of the edge, or when its inside spans across the edge (a reflex corner).
bool bCornerReachesInto(const CGPointArray& a, INT_PTR i, const CGPointArray& b, const CGPoint& q1, const CGPoint& q2)
{
    const INT_PTR n = a.GetSize();
    const CGPoint& x = a[i];
    INT_PTR iPrev = (i + n - 1) % n, iNext = (i + 1) % n;
    while (iPrev != i && a[iPrev].bNear2D(x))
        iPrev = (iPrev + n - 1) % n;
    while (iNext != i && a[iNext].bNear2D(x))
        iNext = (iNext + 1) % n;
    if (iPrev == i || iNext == i)
        return false;
    // b's inside lies left of its edges when it runs counter-clockwise.
    const double dInward = dDir(q1, q2) + (dSignedArea2(b) > 0.0 ? M_PI_2 : -M_PI_2);
    const double dPrev = dDir(x, a[iPrev]), dNext = dDir(x, a[iNext]);
    const double dAlong = std::sin(dEdgeAngleTol * M_PI / 180.0);
    for (double dSide : {dPrev, dNext})
        if (std::cos(dSide - dInward) > dAlong)
            return true;
    // The inside of a counter-clockwise corner turns from the next side to
    // the previous one.
    const bool bCcw = dSignedArea2(a) > 0.0;
    const double dFrom = bCcw ? dNext : dPrev, dTo = bCcw ? dPrev : dNext;
    return dTurn(dFrom, dInward) < dTurn(dFrom, dTo);
}

// +1 when the outline turns counter-clockwise at every corner, -1 when it
// turns clockwise at every corner, 0 when it is not convex. A corner whose
// sides run on in one line turns neither way.
int nConvexTurn(const CGPointArray& a)
{
    const INT_PTR n = a.GetSize();
    int nTurn = 0;
    for (INT_PTR i = 0; i < n && n >= 3; ++i)
    {
        const CGPoint &p = a[i], &q = a[(i + 1) % n], &r = a[(i + 2) % n];
        const double dCross = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        if (std::fabs(dCross) <= 1e-12 * std::hypot(q.x - p.x, q.y - p.y) * std::hypot(r.x - q.x, r.y - q.y))
            continue;
        const int nThis = dCross > 0.0 ? 1 : -1;
        if (nTurn != 0 && nThis != nTurn)
            return 0;
        nTurn = nThis;
    }
    return nTurn;
}

// The part of outline a inside the convex outline b (turning nTurnB), cut
// edge by edge.
void vClipToConvex(const CGPointArray& a, const CGPointArray& b, int nTurnB, std::vector<CGPoint>& aOut)
{
    aOut.assign(a.GetData(), a.GetData() + a.GetSize());
    std::vector<CGPoint> aIn;
    const INT_PTR m = b.GetSize();
    for (INT_PTR k = 0; k < m && !aOut.empty(); ++k)
    {
        const CGPoint &c1 = b[k], &c2 = b[(k + 1) % m];
        const auto dSide = [&](const CGPoint& p) {
            return nTurnB * ((c2.x - c1.x) * (p.y - c1.y) - (c2.y - c1.y) * (p.x - c1.x));
        };
        aIn.swap(aOut);
        aOut.clear();
        for (size_t i = 0; i < aIn.size(); ++i)
        {
            const CGPoint &p = aIn[i], &q = aIn[(i + 1) % aIn.size()];
            const double dp = dSide(p), dq = dSide(q);
            if (dp >= 0.0)
                aOut.push_back(p);
            if ((dp >= 0.0) != (dq >= 0.0))
            {
                const double t = dp / (dp - dq);
                aOut.emplace_back(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
            }
        }
    }
}

// The narrowest breadth of a convex polygon: over its edges, the farthest
// its corners lie from the edge's line, the least of those.
double dConvexBreadth(const std::vector<CGPoint>& a)
{
    double dBreadth = 0.0;
    bool bAny = false;
    for (size_t i = 0; i < a.size() && a.size() >= 3; ++i)
    {
        const CGPoint &p = a[i], &q = a[(i + 1) % a.size()];
        const double dLength = std::hypot(q.x - p.x, q.y - p.y);
        if (dLength < 1e-9)
            continue;
        double dFar = 0.0;
        for (const CGPoint& r : a)
            dFar = std::max(dFar, std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / dLength);
        dBreadth = bAny ? std::min(dBreadth, dFar) : dFar;
        bAny = true;
    }
    return dBreadth;
}

// Two outlines whose edges cross still tile when what they share is
// narrower than the cut's point tolerance: the cut takes points that close
// for one and cannot trim a sliver that thin. Where a hundred and more
// surfaces of a roof meet in one top, the tips of surfaces from all sides
// end within a millimetre or so of each other in thin wedges that cross.
// Only the overlap of two convex outlines is measured; others stay refused.
bool bOverlapWiderThanTol(const CGPointArray& a, const CGPointArray& b)
{
    const int nTurnA = nConvexTurn(a), nTurnB = nConvexTurn(b);
    if (nTurnA == 0 || nTurnB == 0)
        return true;
    std::vector<CGPoint> aShared;
    vClipToConvex(a, b, nTurnB, aShared);
    return dConvexBreadth(aShared) > dPointTol;
}

// An edge of one outline meets an edge of the other away from an end of
// both, or a corner resting on the other's edge reaches into it.
bool bEdgesCross(const CGPointArray& a, const CGPointArray& b)
{
    const INT_PTR n = a.GetSize(), m = b.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGLine e1(a[i], a[(i + 1) % n]);
        for (INT_PTR k = 0; k < m; ++k)
        {
            const CGLine e2(b[k], b[(k + 1) % m]);
            if (kvsurfgeom::bParallelDirs(e1.dGetAngle(), e2.dGetAngle(), dEdgeAngleTol))
                continue;
            CGPoint ptCross;
            if (!e1.bIntersect(e2, ptCross))
                continue;
            const bool bEnd1 = e1.bHasEndAt(ptCross), bEnd2 = e2.bHasEndAt(ptCross);
            if (bEnd1 && bEnd2)
                continue;
            if (!bEnd1 && !bEnd2)
                return true;
            if (bEnd1 ? bCornerReachesInto(a, a[i].bNear2D(ptCross) ? i : (i + 1) % n, b, e2.m_ptStart, e2.m_ptEnd)
                      : bCornerReachesInto(b, b[k].bNear2D(ptCross) ? k : (k + 1) % m, a, e1.m_ptStart, e1.m_ptEnd))
                return true;
        }
    }
    return false;
}
} // namespace kvroofqueries

CGLine GetWallSideLine(const CRWall* pWall, short nSide)
{
    if (pWall == nullptr)
        return CGLine();
    return CGLine(pWall->vGetSidePnt(0, nSide, -1), pWall->vGetSidePnt(1, nSide, -1));
}

double dGetPolygonArea(const CGPointArray& aPolygon)
{
    const INT_PTR n = aPolygon.GetSize();
    if (n < 3)
        return 0.0;
    double dSum = 0.0;
    for (INT_PTR i = 0; i < n; ++i)
        dSum += aPolygon[i].x * (aPolygon[(i + 1) % n].y - aPolygon[(i + n - 1) % n].y);
    return std::fabs(dSum) / 1000000.0 * 0.5;
}

double dGetPolygonsArea(const CGPointArrayArray& aPolygons)
{
    double dSum = 0.0;
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
        dSum += dGetPolygonArea(*aPolygons.GetAt(i));
    return dSum;
}

bool bOutlinesDoNotCross(const CRRoofSurface* pFirst, const CRRoofSurface* pSecond)
{
    using namespace kvroofqueries;
    const CGPointArray& a = pFirst->pGetPolygon();
    const CGPointArray& b = pSecond->pGetPolygon();
    return !bEdgesCross(a, b) || !bOverlapWiderThanTol(a, b);
}

bool bSurfacesConsistent(const CRRoofPlaneAr& aPlanes)
{
    for (INT_PTR k = 0; k < aPlanes.GetSize(); ++k)
    {
        const CRRoofPlane* pPlane = aPlanes.pGetPlane(k);
        if (pPlane == nullptr)
            continue;
        double dSurfaces = 0.0;
        for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i)
        {
            dSurfaces += dGetPolygonArea(pPlane->pGetSurface(i)->pGetPolygon());
            for (int j = i + 1; j < pPlane->nGetSurfaceCount(); ++j)
                if (!bOutlinesDoNotCross(pPlane->pGetSurface(i), pPlane->pGetSurface(j)))
                    return false;
        }
        CGPointArray aOutline;
        pPlane->vGetOutline(aOutline);
        if (std::fabs(dSurfaces - dGetPolygonArea(aOutline)) > kvroofqueries::dAreaTol)
            return false;
    }
    return true;
}

CRRoofSurface* pFindSurfaceAt(const CGPoint& p, bool bOnOutline, const CRRoofSurface* pSkip)
{
    CRRoofSurface* pFound = nullptr;
    kvroofqueries::vForEachSurface([&](CRRoofSurface* pSurface) {
        if (pSurface != pSkip && kvroofqueries::bOnSurface(pSurface, p, bOnOutline))
            pFound = pSurface;
        return pFound == nullptr;
    });
    return pFound;
}

void vCollectSurfacesAt(const CGPoint& p, CObArray& aResult, bool bOnOutline)
{
    kvroofqueries::vForEachSurface([&](CRRoofSurface* pSurface) {
        if (kvroofqueries::bOnSurface(pSurface, p, bOnOutline))
            aResult.Add(pSurface);
        return true;
    });
}

void vFindFirstOther(const CObArray& aFirst, const CObArray& aSecond, CRRoofSurface*& pFirst, CRRoofSurface*& pSecond)
{
    pFirst = pSecond = nullptr;
    for (INT_PTR i = 0; i < aFirst.GetSize(); ++i)
        for (INT_PTR k = 0; k < aSecond.GetSize(); ++k)
            if (aSecond.GetAt(k) != aFirst.GetAt(i))
            {
                pFirst = static_cast<CRRoofSurface*>(aFirst.GetAt(i));
                pSecond = static_cast<CRRoofSurface*>(aSecond.GetAt(k));
                return;
            }
}

void vCollectOtherManualSurfaces(const CRRoofPlane* pPlane, CObArray& aResult)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pPlane == nullptr || pDoc == nullptr)
        return;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR k = 0; k < pPlanes->GetSize(); ++k)
    {
        const CRRoofPlane* pOther = pPlanes->pGetPlane(k);
        if (pOther != pPlane && pOther->m_bAutomatic == 0)
            pOther->vCollectSurfaces(aResult, true);
    }
}

void vGetCommonPlanePnts(const CRRoofSurface* pFirst, const CRRoofSurface* pSecond, CGPointArray& aResult)
{
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    CGPointArray a, b;
    pFirst->vBuildPolygon(a);
    pSecond->vBuildPolygon(b);
    for (INT_PTR k = 0; k < b.GetSize(); ++k)
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (b[k].bNear2D(a[i]))
                aResult.Add(b[k]);
}

bool bFindNearestWallCrossing(const CGPoint& ptA, const CGPoint& ptB, CGPoint& ptResult, double& dAngle,
                              const CRRoofSurface* pStoreyOf)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CObArray aWalls;
    if (pStoreyOf != nullptr)
        pStoreyOf->vGetStoreyWalls(pDoc, aWalls);
    else
        aWalls.Append(*pDoc->pGetWallAr());
    bool bFound = false;
    double dNearest = 0.0;
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(aWalls.GetAt(i));
        CGPoint ptCross;
        if (pWall == nullptr || !pWall->bIntersect(CGLine(ptA, ptB), ptCross))
            continue;
        const double d = ptA.dDist(ptCross);
        if (bFound && d >= dNearest)
            continue;
        bFound = true;
        dNearest = d;
        ptResult = ptCross;
        dAngle = pWall->dGetAngle();
    }
    return bFound;
}

CRRoofSurfaceLine* CRRoofSurface::pFindCrossedLine(const CGPoint& a1, const CGPoint& a2, const CGPoint& b1,
                                                   const CGPoint& b2) const
{
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        const CGPoint& p = pGetLine(i)->m_Pnt1;
        const CGPoint& q = pGetLine(i)->m_Pnt2;
        CGPoint ptCross;
        if (bIntersectSegments(p, q, a1, a2, ptCross) && bIntersectSegments(p, q, b1, b2, ptCross))
            return pGetLine(i);
    }
    return nullptr;
}

bool CRRoofSurface::bGetLineCrossing(const CGPoint& ptA, const CGPoint& ptB, CGPoint& ptResult) const
{
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        CGPoint p = pGetLine(i)->m_Pnt1;
        CGPoint q = pGetLine(i)->m_Pnt2;
        CGPoint ptCross;
        if (bIntersectSegments(p, q, ptA, ptB, ptCross))
        {
            ptCross.z = 0.0;
            GetSurfacePnt(ptCross);
            ptResult = ptCross;
            return true;
        }
        if (bPntOnSegment(p, q, ptA, 0.05) || bPntOnSegment(p, q, ptB, 0.05))
        {
            GetSurfacePnt(p);
            GetSurfacePnt(q);
            ptResult = p.z >= q.z ? p : q;
            return true;
        }
    }
    return false;
}

bool CRRoofSurface::bProjectAlongRay(const CGPoint& ptA, const CGPoint& ptB, CGPoint& ptResult) const
{
    const double dPlan = ptA.dDist(ptB);
    if (dPlan == 0.0)
        return false;
    const CGPoint vDir = (ptA - ptB) * (1.0 / dPlan);
    double t = 0.0;
    if (!bIntersectRay(ptA, vDir, t))
        return false;
    ptResult = ptA + vDir * t;
    return dDistPntLine(ptA, ptB, ptResult) <= kvroofqueries::dRayTol;
}
