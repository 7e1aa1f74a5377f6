/*
 * Both queries walk the same set of corners through vForEachCorner, which expects a wall that is
 * not null; each query therefore tests the pointer first.
 */
#include "construction/RWallEnds.h"

#include "walls/RWall.h"

#include <functional>

namespace
{
// Every outline corner of the wall: the whole wall's, then its layers'.
void vForEachCorner(CRWall* pWall, const std::function<void(const CGPoint&)>& fn)
{
    CGPoint aCorners[4];
    pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
    for (const CGPoint& p : aCorners)
        fn(p);
    int nFirst = 0, nEnd = 0;
    // The range is half open: 0 and 3 would visit layers 0, 1 and 2.
    pWall->vGetLayerRange(CRWall::OUTLINE_LAYER, nFirst, nEnd);
    for (int nLayer = nFirst; nLayer < nEnd; ++nLayer)
    {
        pWall->vGetOutline(CRWall::OUTLINE_LAYER, aCorners, nLayer);
        for (const CGPoint& p : aCorners)
            fn(p);
    }
}
} // namespace

bool bWallTouchesPoint(CRWall* pWall, const CGPoint& p)
{
    if (pWall == nullptr)
        return false;
    // The two end points are tried first, which spares the walk over the outlines when one
    // matches.
    if (p.bNear2D(pWall->Pnt(0)) || p.bNear2D(pWall->Pnt(1)))
        return true;
    bool bTouches = false;
    vForEachCorner(pWall, [&](const CGPoint& q) { bTouches = bTouches || p.bNear2D(q); });
    return bTouches;
}

bool vGetWallExtremes(CRWall* pWall, const CGPoint& ptRef, CGPoint& ptNearest, CGPoint& ptFarthest)
{
    if (pWall == nullptr)
        return false;
    bool bAny = false;
    double dMin = 0.0, dMax = 0.0;
    vForEachCorner(pWall, [&](const CGPoint& q) {
        const double d = ptRef.dDist(q);
        // The first corner seeds both results, and on equal distances the earlier corner stays.
        // For a null wall the output points are left unchanged.
        if (!bAny || d < dMin)
        {
            dMin = d;
            ptNearest = q;
        }
        if (!bAny || d > dMax)
        {
            dMax = d;
            ptFarthest = q;
        }
        bAny = true;
    });
    return bAny;
}
