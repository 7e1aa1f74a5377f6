/*
 * Collects the points where a ray from p meets the outlines of the plane's surfaces, each lifted
 * to the height of its surface. Hits are appended surface by surface, not sorted by distance.
 */
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "views/DegMath.h"

void CRRoofPlane::vAddRayHits(const CGPoint& p, double dAngle, CGPointArray& aResult)
{
    // The ray's unit direction: its product with the way to a hit is the distance ahead. At 0
    // degrees a hit 5 behind gives -5.
    const double c = dCosDeg(dAngle), s = dSinDeg(dAngle);
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
    {
        CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
        if (pSurface == nullptr)
            continue;
        if (pSurface->pGetPolygon().GetSize() == 0)
            pSurface->vBuildPolygon(pSurface->pGetPolygon());
        const CGPointArray& aPoly = pSurface->pGetPolygon();
        const INT_PTR n = aPoly.GetSize();
        for (INT_PTR k = 0; k < n; ++k)
        {
            CGPoint ptHit;
            if (!bIntersectSegmentRay(aPoly[k], aPoly[(k + 1) % n], p, dAngle, ptHit))
                continue;
            // Only ahead of the start: a ray is not a line.
            if ((ptHit.x - p.x) * c + (ptHit.y - p.y) * s <= 0.0)
                continue;
            pSurface->GetSurfacePnt(ptHit);
            aResult.Add(ptHit);
        }
    }
}
