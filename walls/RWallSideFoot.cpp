#include "walls/RWall.h"

bool CRWall::bFootOnLine(const CGPoint& p, short nSide, CGPoint& ptFoot) const
{
    if (pWallType == nullptr)
        return false;
    const CGLine side(vGetSidePnt(0, nSide, -1), vGetSidePnt(1, nSide, -1));
    return side.bGetFootPnt(p, ptFoot);
}
