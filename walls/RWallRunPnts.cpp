/*
 * Supplies wall points with a height: a side point lifted to its end's upper edge, and the bearing
 * start or, failing that, PntStart.
 */
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "project/RCommon.h"

CGPoint CRWall::GetSidePnt(short n, short nSide) const
{
    CGPoint pt = vGetSidePnt(n, nSide, -1);
    pt.z = dGetZ(n, LEVEL_UPPER, true);
    return pt;
}

CGPoint CRWall::GetZRefPnt()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return PntStart;
    return GetBearingStartPnt(*pDoc->pGetCommon());
}
