/*
 * Gathers roof surfaces into the caller's array by having each plane append its own. The array is
 * not emptied first, so results add up over calls, and a null document leaves it as it was.
 */
#include "trussedit/CollectSurfaces.h"

#include "app/KapDoc.h"
#include "roof/RRoofPlane.h"

void vCollectSurfaces(CKapDoc* pDoc, bool bAll, CObArray& aResult)
{
    if (pDoc == nullptr)
        return;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    // The cast passes over entries that are null or no roof planes.
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        if (auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i)))
            pPlane->vCollectSurfaces(aResult, bAll);
}

void vCollectSurfacesOnLayerOf(CKapDoc* pDoc, CRObject* pObject, CObArray& aResult)
{
    if (pDoc == nullptr)
        return;
    CObArray aPlanes;
    pDoc->vGetPlanesOnLayerOf(pObject, aPlanes);
    for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        if (auto* pPlane = dynamic_cast<CRRoofPlane*>(aPlanes[i]))
            pPlane->vCollectSurfaces(aResult, true);
}

void vCollectSurfacesOfStorey(CKapDoc* pDoc, CRObject* pStoreyOf, CObArray& aResult)
{
    if (pStoreyOf != nullptr)
        vCollectSurfacesOnLayerOf(pDoc, pStoreyOf, aResult);
    else
        vCollectSurfaces(pDoc, true, aResult);
}
