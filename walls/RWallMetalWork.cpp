// What the metalwork schedules and masonry supports ask of a wall.
#include "walls/RWall.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "walls/RWallType.h"

bool CRWall::bHoldsSegment(const CGPoint& a, const CGPoint& b)
{
    if (!bIsBearing() || pWallType == nullptr)
        return false;
    const int nLayers = pWallType->nGetLayerCount();
    for (int nLayer = 0; nLayer < nLayers; ++nLayer)
    {
        // Past the first layer only a supporting wall type bears.
        if (nLayer == 1 && !pWallType->bIsSupport())
            break;
        CGPoint c[4];
        vGetOutline(OUTLINE_LAYER, c, nLayer);
        for (int i = 0; i < 4; ++i)
        {
            const CGPoint& e0 = c[i];
            const CGPoint& e1 = c[(i + 1) % 4];
            if (dDistPntSegment(a, e0, e1) <= 0.5 || dDistPntSegment(b, e0, e1) <= 0.5)
                return true;
        }
    }
    return false;
}
