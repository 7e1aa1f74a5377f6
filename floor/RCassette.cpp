#include "floor/RCassette.h"

#include "app/KapDoc.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "trussdata/RFormats.h"

IMPLEMENT_DYNAMIC(CRCassette, CRPolygon)

void CRCassette::vSetNextMark(CKapDoc* pDoc)
{
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    m_csMark = pDoc->pGetFormats()->GetNextPanelMark(1);
}

void CRCassette::vSetDecking(CRDeckingBoundary* pBoundary)
{
    if (m_pDecking != nullptr && m_pDecking != pBoundary)
    {
        CRDeckingBoundary* pOld = m_pDecking;
        m_pDecking = nullptr;
        if (CKapDoc* pDoc = pGetActiveDoc())
            pOld->vDelete(pDoc);
    }
    m_pDecking = pBoundary;
}

bool CRCassette::bHasDecking(const CRDeckingBoundary* pBoundary) const
{
    return pBoundary != nullptr && m_pDecking == pBoundary;
}

bool CRCassette::bHasDeckingOf(const CRDeckingComponent* pComponent) const
{
    return m_pDecking != nullptr && pComponent != nullptr && pComponent->pGetOwner() == m_pDecking;
}

void CRCassette::vOnDeckingRemoved(const CRDeckingBoundary* pBoundary)
{
    if (m_pDecking == pBoundary)
        m_pDecking = nullptr;
}
