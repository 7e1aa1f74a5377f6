/*
 * Scans the walls in list order and stops at the first hit, so where outlines overlap the earlier
 * wall gives the height.
 */
#include "trussedit/WallTopAt.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/PolyGeom.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

double dGetWallTopAt(const CGPoint& p) { return dGetWallTopAt(pGetActiveDoc(), p); }

double dGetWallTopAt(CKapDoc* pDoc, const CGPoint& p)
{
    // Without a project there is no default setting to read either, hence plain zero.
    if (pDoc == nullptr)
        return 0.0;
    CRWallAr& aWalls = *pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        // Entries that are not a CRWall are passed over.
        auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i));
        if (pWall == nullptr)
            continue;
        CGPoint aCorners[4];
        pWall->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
        CGPointArray aOutline;
        for (const CGPoint& c : aCorners)
            aOutline.Add(c);
        if (iPntInPolygon(p, aOutline, 0.05) >= 0)
            return pWall->dGetZAtPnt(CRWall::LEVEL_UPPER, p);
    }
    return pDoc->dGetCommonReal(2);
}
