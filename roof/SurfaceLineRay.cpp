#include "roof/SurfaceLineRay.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofSurface.h"
#include "trussedit/CollectSurfaces.h"

CRRoofSurfaceLine* pGetSurfaceLineByRay(const CGPoint& p, double dAngle)
{
    CObArray aSurfaces;
    vCollectSurfaces(pGetActiveDoc(), true, aSurfaces);
    return pGetSurfaceLineByRayIn(aSurfaces, p, dAngle);
}

CRRoofSurfaceLine* pGetSurfaceLineByRayIn(const CObArray& aSurfaces, const CGPoint& p, double dAngle)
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
        if (pLine != nullptr && (pFirst == nullptr || dDist < dFirst))
        {
            pFirst = pLine;
            dFirst = dDist;
        }
    }
    return pFirst;
}
