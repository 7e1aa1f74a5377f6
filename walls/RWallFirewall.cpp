// A fire wall standing across a member: the design program is told where it
// is, and a member end resting on one is supported by it.
#include "walls/RWall.h"

#include "core/GeomFunc.h"
#include "core/GPoint.h"

#include <cmath>

bool CRWall::bFirewallCrosses(const CGPoint& p, const CGPoint& q) const
{
    if (!bIsFirewall())
        return false;
    if (GetLine().bIsParallel(CGLine(p, q)))
        return false;
    const CGPoint a = vGetSidePnt(0, SIDE_BEARING_INNER, -1), b = vGetSidePnt(1, SIDE_BEARING_INNER, -1);
    CGPoint ptCross;
    if (bIntersectSegments(a, b, p, q, ptCross))
        return true;
    return dDistPntSegment(p, a, b) <= 1.0 || dDistPntSegment(q, a, b) <= 1.0;
}
