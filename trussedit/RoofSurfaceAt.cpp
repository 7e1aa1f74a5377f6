/*
 * Picks one roof surface over a plan point by comparing the height each candidate has at that
 * point. The two document calls first collect the surfaces and then run the same search as the
 * list call, so one rule decides for both. Null comes back when there is no document or no surface
 * holds the point.
 */
#include "trussedit/RoofSurfaceAt.h"

#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofSurface.h"
#include "trussedit/CollectSurfaces.h"

namespace {

CRRoofSurface* pFindSurfaceIn(const CObArray& aSurfaces, const CGPoint& p, bool bHighest)
{
    CRRoofSurface* pBest = nullptr;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        if (pSurface == nullptr || pSurface->bIsCeiling())
            continue;
        if (!pSurface->bIsInside(p))
            continue;
        // The height is written into the point passed in, so the work is done on a copy.
        CGPoint pt = p;
        pSurface->GetSurfacePnt(pt);
        const double dZ = pt.z;
        // The comparison is strict: at equal heights the surface listed first stays.
        if (pBest == nullptr || (bHighest ? dZ > dBest : dZ < dBest))
        {
            pBest = pSurface;
            dBest = dZ;
        }
    }
    return pBest;
}

CRRoofSurface* pFindSurfaceAt(CKapDoc* pDoc, const CGPoint& p, bool bHighest)
{
    if (pDoc == nullptr)
        return nullptr;
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    return pFindSurfaceIn(aSurfaces, p, bHighest);
}

} // namespace

CRRoofSurface* pGetHighestRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p) { return pFindSurfaceAt(pDoc, p, true); }
CRRoofSurface* pGetLowestRoofSurfaceAt(CKapDoc* pDoc, const CGPoint& p) { return pFindSurfaceAt(pDoc, p, false); }
CRRoofSurface* pGetLowestRoofSurfaceIn(const CObArray& aSurfaces, const CGPoint& p) { return pFindSurfaceIn(aSurfaces, p, false); }
