#include "app/KapDoc.h"
#include "app/RProjectData.h"

void CKapDoc::vGetProductionLists(CStringArray& aOrder, CStringArray& aExcluded, BOOL bValleys)
{
    const int n = bValleys ? 1 : 0;
    aOrder.Copy(m_pProjectData->m_aProductionOrder[n]);
    aExcluded.Copy(m_pProjectData->m_aProductionExcluded[n]);
}

void CKapDoc::vSetProductionLists(const CStringArray& aOrder, const CStringArray& aExcluded, BOOL bValleys)
{
    const int n = bValleys ? 1 : 0;
    m_pProjectData->m_aProductionOrder[n].Copy(aOrder);
    m_pProjectData->m_aProductionExcluded[n].Copy(aExcluded);
}

void CKapDoc::vSetProductionOrder(const CStringArray& aOrder, const CStringArray& aExcluded, BOOL bValleys)
{
    vSetProductionLists(aOrder, aExcluded, bValleys);
}
