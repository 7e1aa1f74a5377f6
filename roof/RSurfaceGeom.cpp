#include "roof/RSurfaceGeom.h"

#include "core/GeomFunc.h"
#include "views/DegMath.h"

#include <algorithm>
#include <cmath>

namespace kvsurfgeom
{
bool bAngleIsZero(double d, double dTol)
{
    d = std::fabs(d);
    return d < dTol || std::fabs(d - 180.0) < dTol || std::fabs(d - 360.0) < dTol;
}

bool bParallelDirs(double a, double b, double dTol) { return bAngleIsZero(a - b, dTol); }

void GetFootOnLine(const CGPoint& ptOrigin, double dAngle, const CGPoint& p, CGPoint& ptFoot)
{
    const double ux = dCosDeg(dAngle), uy = dSinDeg(dAngle);
    const double a = (p.x - ptOrigin.x) * ux + (p.y - ptOrigin.y) * uy;
    ptFoot = CGPoint(ptOrigin.x + a * ux, ptOrigin.y + a * uy, p.z);
}

namespace
{
// Whether the point lies farther than the tolerance beyond the edge's extent
// in x or in y, and so farther than that from the edge, without working the
// distance out; the margin covers the rounding of the distance's foot point,
// and a coordinate that is no number or infinite never counts as beyond.
bool bBeyondEdgeBox(const CGPoint& p, const CGPoint& a, const CGPoint& b, double dTol)
{
    const double dReach = dTol + 1e-9 * (std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) +
                                         std::fabs(p.x) + std::fabs(p.y) + 1.0);
    return p.x - std::max(a.x, b.x) > dReach || std::min(a.x, b.x) - p.x > dReach ||
           p.y - std::max(a.y, b.y) > dReach || std::min(a.y, b.y) - p.y > dReach;
}

// Whether the point lies above or below the whole outline by more than the
// tolerance, and by more than the inside test's own edge tolerance reaches
// along an edge's line: then it is neither near an edge nor inside, and the
// inside test, a line and a distance per edge, is not asked.
bool bFarAboveOrBelow(const CGPointArray& aPolygon, const CGPoint& p, double dTol)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    double dMin = aPolygon[0].y, dMax = dMin, dAbs = std::fabs(p.x) + std::fabs(p.y);
    for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i)
    {
        const CGPoint& q = aPolygon[i];
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            return false;
        dMin = std::min(dMin, q.y);
        dMax = std::max(dMax, q.y);
        dAbs = std::max(dAbs, std::fabs(q.x) + std::fabs(q.y));
    }
    const double dMargin = std::max(dTol, 0.002 * (1.0 + dMax - dMin) + 0.001) + 1e-9 * (4.0 * dAbs + 1.0);
    return p.y > dMax + dMargin || p.y < dMin - dMargin;
}
} // namespace

bool bInsideOrOn(const CGPointArray& aPolygon, const CGPoint& p, double dTol)
{
    const INT_PTR n = aPolygon.GetSize();
    if (n == 0 || bFarAboveOrBelow(aPolygon, p, dTol))
        return false;
    for (INT_PTR i = 0; i < n; ++i)
    {
        const CGPoint& a = aPolygon[i];
        const CGPoint& b = aPolygon[(i + 1) % n];
        if (!bBeyondEdgeBox(p, a, b, dTol) && dDistPntSegment(p, a, b) <= dTol)
            return true;
    }
    return aPolygon.bIsInside(p);
}

bool bRightOfFirstEdgeInside(const CGPointArray& aPolygon)
{
    if (aPolygon.GetSize() < 2)
        return false;
    const CGPoint& a = aPolygon[0];
    const CGPoint& b = aPolygon[1];
    const double dLength = a.dDist(b);
    if (dLength == 0.0)
        return false;
    const CGPoint ptRight((a.x + b.x) / 2.0 + 0.1 * (b.y - a.y) / dLength,
                          (a.y + b.y) / 2.0 - 0.1 * (b.x - a.x) / dLength, 0.0);
    return aPolygon.bIsInside(ptRight);
}

void vTurnCounterClockwise(CGPointArray& aPolygon)
{
    if (aPolygon.GetSize() >= 3 && bRightOfFirstEdgeInside(aPolygon))
        aPolygon.vReverseKeepFirst();
}

void vDropClosingPnt(CGPointArray& aPolygon)
{
    if (aPolygon.GetSize() > 1 && aPolygon[aPolygon.GetSize() - 1].bNear2D(aPolygon[0]))
        aPolygon.RemoveAt(aPolygon.GetSize() - 1);
}
} // namespace kvsurfgeom
