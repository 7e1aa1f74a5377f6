/*
 * Feeds the extents of walls, planes and roof planes into one CRExtent and reads the highest z
 * from it.
 */
#include "trussedit/ModelExtreme.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "roof/RRoofPlane.h"

namespace kvmodelextreme
{
void vFeed(CObArray* pObjects, CRExtent& extent)
{
    if (pObjects == nullptr)
        return;
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
        if (CObject* pObject = pObjects->GetAt(i))
            static_cast<CRObject*>(pObject)->vUpdateExtents(extent);
}
} // namespace kvmodelextreme

double dGetModelExtreme(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return 0;
    CRExtent extent;
    kvmodelextreme::vFeed(pDoc->pGetWallAr(), extent);
    kvmodelextreme::vFeed(pDoc->pGetPlaneAr(), extent);
    kvmodelextreme::vFeed(pDoc->pGetRoofPlaneAr(), extent);
    // The maximum is unset until some object supplies a height, so it is tested before it is read.
    return extent.m_zMax.bIsSet() ? extent.m_zMax.GetValue() : 0;
}
