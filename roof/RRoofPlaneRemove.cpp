// A roof plane that leaves the current document for good.
#include "roof/RRoofPlane.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"

namespace kvroofplaneremove
{
void vForget(CObArray& aObjects, const CObject* pObject)
{
    for (INT_PTR i = aObjects.GetSize() - 1; i >= 0; --i)
        if (aObjects.GetAt(i) == pObject)
            aObjects.RemoveAt(i);
}

// Lists that only point at objects must not keep a plane or surface that is
// about to be deleted.
void vForgetEverywhere(CKapDoc* pDoc, const CObject* pObject)
{
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        vForget(*pSelection, pObject);
    vForget(*pDoc->pGetInvalidObjects(), pObject);
}
} // namespace kvroofplaneremove

void CRRoofPlane::vRemoveFromDocument()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        vRemove(pDoc);
        kvroofplaneremove::vForgetEverywhere(pDoc, this);
        for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
            kvroofplaneremove::vForgetEverywhere(pDoc, m_aSurfaces.GetAt(i));
    }
    delete this;
}
