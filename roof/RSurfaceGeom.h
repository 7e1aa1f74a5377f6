// Small plan-geometry rules the roof surface code shares, each with the
// tolerance its callers rely on.
#pragma once

#include "core/GPointArray.h"

namespace kvsurfgeom
{
// A difference of directions counts as none when it is within the tolerance
// of 0, 180 or 360 degrees.
bool bAngleIsZero(double d, double dTol);
bool bParallelDirs(double a, double b, double dTol);
// Foot on the infinite line through the origin at the direction; z of p.
void GetFootOnLine(const CGPoint& ptOrigin, double dAngle, const CGPoint& p, CGPoint& ptFoot);
// Inside, or within the tolerance of an edge, in plan.
bool bInsideOrOn(const CGPointArray& aPolygon, const CGPoint& p, double dTol);
// Whether the point 0.1 right of the middle of the first edge lies inside:
// the polygon then runs clockwise.
bool bRightOfFirstEdgeInside(const CGPointArray& aPolygon);
// Reverses all points after the first when a point 0.1 right of the middle
// of the first edge lies inside.
void vTurnCounterClockwise(CGPointArray& aPolygon);
void vDropClosingPnt(CGPointArray& aPolygon);
} // namespace kvsurfgeom
