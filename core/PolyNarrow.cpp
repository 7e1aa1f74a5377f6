/*
 * Judges a polygon by a single probe point beside its first edge; other edges count only through
 * the inside test.
 */
#include "core/PolyGeom.h"

#include "core/GeomFunc.h"
#include "views/DegMath.h"
#include "core/GPointArray.h"

bool bPolygonIsNarrow(const CGPointArray& aPolygon)
{
    if (aPolygon.GetSize() < 3)
        return true;
    const CGPoint& a = aPolygon[0];
    const CGPoint& b = aPolygon[1];
    return iPntInPolygon(ptPolarPnt(a.GetMid(b), 0.1, dGetAngle(a, b) - 90.0), aPolygon, 0.05) != 1;
}
