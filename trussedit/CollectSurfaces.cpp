#include "trussedit/CollectSurfaces.h"

#include "app/KapDoc.h"
#include "roof/RRoofPlane.h"

void vCollectSurfaces(CKapDoc* pDoc, bool bAll, CObArray& aResult)
{
    if (pDoc == nullptr)
        return;
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        if (auto* pPlane = dynamic_cast<CRRoofPlane*>(pPlanes->GetAt(i)))
            pPlane->vCollectSurfaces(aResult, bAll);
}
