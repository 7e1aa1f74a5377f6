// A roof plane that leaves the current document for good.
#include "roof/RRoofPlane.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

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
        {
            CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
            kvroofplaneremove::vForgetEverywhere(pDoc, pSurface);
            // The project's trusses stay: an end standing on one of these
            // lines is let go, or it would point at a freed line after the
            // plane is made afresh (automatic ceilings on every update). The
            // lines' own lists may name trusses that went before, so the
            // project's trusses are asked instead.
            CRTrussAr& aTrusses = *pDoc->pGetAllTrussAr();
            for (int k = 0; k < pSurface->nGetLineCount(); ++k)
                if (CRRoofSurfaceLine* pLine = pSurface->pGetLine(k))
                    for (INT_PTR t = 0; t < aTrusses.GetSize(); ++t)
                        if (CRTruss* pTruss = aTrusses.pGetTruss(t))
                            pTruss->vClearLinksTo(pLine);
        }
    }
    delete this;
}

void CRRoofPlane::vRemoveSurface(CRRoofSurface* pSurface, bool bDestroyWhenEmpty)
{
    for (INT_PTR i = m_aSurfaces.GetSize() - 1; i >= 0; --i)
        if (m_aSurfaces.GetAt(i) == pSurface)
            m_aSurfaces.RemoveAt(i);
    if (m_aSurfaces.GetSize() > 0)
        return;
    m_bAutomatic = 1;
    if (bDestroyWhenEmpty)
        vDestroy();
}

void CRRoofPlane::vDestroy()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pDoc != nullptr)
    {
        vRemove(pDoc);
        kvroofplaneremove::vForget(*pDoc->pGetInvalidObjects(), this);
    }
    for (INT_PTR i = m_aSurfaces.GetSize() - 1; i >= 0; --i)
    {
        CRRoofSurface* pSurface = m_aSurfaces.pGetSurface(i);
        pSurface->vDetachLines();
        if (pSelection != nullptr && bContains(*pSelection, pSurface))
        {
            pSurface->m_pMyParent = nullptr;
            m_aSurfaces.RemoveAt(i);
        }
        else if (pDoc != nullptr)
            kvroofplaneremove::vForget(*pDoc->pGetInvalidObjects(), pSurface);
    }
    m_LimitArea.vPrepareDelete();
    delete this;
}

void CRRoofPlane::vUpdateAllSurfaces()
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->vUpdate();
}

void CRRoofPlane::vMakeDefaultSymbols()
{
    for (INT_PTR i = 0; i < m_aSurfaces.GetSize(); ++i)
        m_aSurfaces.pGetSurface(i)->vMakeDefaultSymbol();
}
