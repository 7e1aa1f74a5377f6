/*
 * Finds points on a wall in plan, by perpendicular foot or by crossing; where a level is involved,
 * the height comes from the wall at that spot.
 */
#include "walls/RWall.h"

#include "core/GeomFunc.h"

bool CRWall::bFootOnLine(const CGPoint& p, short nSide, CGPoint& ptFoot) const
{
    if (pWallType == nullptr)
        return false;
    const CGLine side(vGetSidePnt(0, nSide, -1), vGetSidePnt(1, nSide, -1));
    return side.bGetFootPnt(p, ptFoot);
}

bool CRWall::bCutSegment(const CGPoint& a, const CGPoint& b, short nLevel, CGPoint& ptCut) const
{
    CGPoint x;
    if (!bIntersectSegments(a, b, PntStart, PntEnd, x))
        return false;
    ptCut = x;
    // The height is the wall's own, not that of the segment from a to b.
    ptCut.z = dGetZAtPnt(nLevel, x);
    return true;
}

void CRWall::vGetPntsAt(const CGPoint& p, CGPoint& ptUpper, CGPoint& ptLower) const
{
    // The foot on the wall's line, also beyond its ends.
    CGPoint ptFoot = p;
    // A wall without length has no direction to project on, so p itself then serves as the foot.
    if (!PntStart.bNear2D(PntEnd))
        bGetFootPntOnSegment(PntStart, PntEnd, p, ptFoot);
    ptUpper = ptLower = ptFoot;
    ptUpper.z = dGetZAtPnt(LEVEL_UPPER, ptFoot);
    ptLower.z = dGetZAtPnt(LEVEL_LOWER, ptFoot);
}
