// The metalwork labels of the designed trusses, drawn from the model's
// metalwork table rather than by the trusses themselves.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "bracing/BracingTables.h"
#include "loads/RMetalWork.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

namespace kvprojectmetalwork
{
constexpr int nSettingDormerMetalWork = 356;
} // namespace kvprojectmetalwork

void CRProjectData::vDrawMetalWork(CDC* pDC, CRDrawContext* pContext, int, CRTruss* pTruss)
{
    if (pTruss == nullptr || m_pMetalWorkTable == nullptr)
        return;
    CRMetalWorkAr* pItems = m_pMetalWorkTable->pLookup(pTruss->m_strDesignName);
    if (pItems == nullptr)
        return;
    CKapDoc* pDoc = pContext != nullptr && pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument()
                                                                           : m_pDoc;
    // Dormer trusses show all their metalwork or none, as the project allows.
    const bool bDormer = pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 6;
    const bool bDormerAllowed =
        pDoc != nullptr && pDoc->nGetCommonInt(kvprojectmetalwork::nSettingDormerMetalWork) != 0;
    for (INT_PTR i = 0; i < pItems->GetSize(); ++i)
    {
        CRMetalWork* pItem = (*pItems)[i];
        if (bDormer ? bDormerAllowed : pItem->bIsEnabled(pDoc))
            pItem->vDrawPlain(pDC, pContext, pTruss, *pItems);
    }
}

void CKapDoc::vDrawMetalWork(CDC* pDC, CRDrawContext* pContext, int nOutput, CRTruss* pTruss)
{
    if (m_pProjectData != nullptr)
        m_pProjectData->vDrawMetalWork(pDC, pContext, nOutput, pTruss);
}
