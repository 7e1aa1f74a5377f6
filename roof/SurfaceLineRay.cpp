/*
 * Finds the roof edge a ray from a plan point meets first, either by handing the ray on to
 * pFindNearestLineOnRay and dropping the distance, or by asking the surfaces of a list in turn and
 * keeping the nearest hit.
 */
#include "roof/SurfaceLineRay.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofSurface.h"
#include "core/GeomFunc.h"
#include "roof/RRoofPlane.h"

namespace kvsurfaceray
{
constexpr double dTieTol = 0.0005;
} // namespace kvsurfaceray

CRRoofSurfaceLine* pGetSurfaceLineByRay(const CGPoint& p, double dAngle)
{
    double dDist = 0.0;
    return pFindNearestLineOnRay(p, dAngle, dDist);
}

CRRoofSurfaceLine* pGetSurfaceLineByRayIn(const CObArray& aSurfaces, const CGPoint& p, double dAngle, double* pDist)
{
    CRRoofSurfaceLine* pFirst = nullptr;
    double dFirst = 0.0;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces.GetAt(i));
        if (pSurface == nullptr)
            continue;
        double dDist = 0.0;
        CRRoofSurfaceLine* pLine = pSurface->pFindLineOnRay(p, dAngle, dDist);
        // Lines met at nearly the same distance (two surfaces sharing an
        // edge) keep the first one found.
        if (pLine != nullptr && (pFirst == nullptr || (!bNearlyEqual(dDist, dFirst, kvsurfaceray::dTieTol) && dDist < dFirst)))
        {
            pFirst = pLine;
            dFirst = dDist;
        }
    }
    // Without a hit this writes 0, as a hit right at the start point might, so a caller has to
    // test the returned line.
    if (pDist != nullptr)
        *pDist = dFirst;
    return pFirst;
}
