// The ceiling a truss stands over: the design jobs give it the ceiling's
// height before the design program sees the truss.
#include "app/KapDoc.h"

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"

#include <cmath>

// Stops at the first roof plane in list order that fits, so where two ceilings cover the truss the
// earlier one sets the level. Without a match it returns false and leaves the truss as it was.
bool CKapDoc::bSetTrussCeilingLevel(CRTruss* pTruss)
{
    if (pTruss == nullptr || (pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 6))
        return false;
    CGLine extent;
    pTruss->GetExtentLine(extent);
    CRRoofPlaneAr* pPlanes = pGetRoofPlaneAr();
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        if (pPlane == nullptr || pPlane->nGetSurfaceCount() != 1)
            continue;
        CRRoofSurface* pSurface = pPlane->pGetSurface(0);
        CGPointArray aInside;
        // A true result alone is not enough: the extent line must also have left points in
        // aInside, so a ceiling beside the truss is passed over.
        if (pSurface == nullptr || !pSurface->bIsCeiling() || !pSurface->bIsFlat() ||
            !pSurface->bGetSegmentsInside(extent.m_ptStart, extent.m_ptEnd, aInside) || aInside.GetSize() == 0)
            continue;
        pTruss->m_dSupportLevel = pSurface->dGetBaseHeight(0);
        // Cleared together with the new height, so that a flag left from an earlier setting cannot
        // change how the height is read.
        pTruss->m_bSupportLevelRelative = 0;
        return true;
    }
    return false;
}
