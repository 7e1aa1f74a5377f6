#include "dialogs/QuantityChanges.h"

#include "app/RProjectData.h"
#include "truss/Truss.h"

void vNoteQuantityChange(CRQuantityChanges* pChanges, CRTruss* pTruss)
{
    if (pChanges == nullptr || pTruss == nullptr)
        return;
    CString strQuantity;
    strQuantity.Format("%d", pTruss->nGetQuantity(true, 0));
    pChanges->m_mapQuantities.SetAt(pTruss->m_strMark, strQuantity);
}
