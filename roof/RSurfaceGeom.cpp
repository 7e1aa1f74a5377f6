#include "roof/RSurfaceGeom.h"

#include "core/GeomFunc.h"
#include "views/DegMath.h"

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

bool bInsideOrOn(const CGPointArray& aPolygon, const CGPoint& p, double dTol)
{
    const INT_PTR n = aPolygon.GetSize();
    if (n == 0)
        return false;
    for (INT_PTR i = 0; i < n; ++i)
        if (dDistPntSegment(p, aPolygon[i], aPolygon[(i + 1) % n]) <= dTol)
            return true;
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
