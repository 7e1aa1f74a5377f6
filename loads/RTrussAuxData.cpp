#include "loads/RTrussAuxData.h"

#include "core/RObAr.h"
#include "platform/afx/AfxColl.h"
#include "truss/Truss.h"

void CRTrussAuxData::vClearTransfers()
{
    for (CRTransferDataAr& a : m_aTransfers)
        a.RemoveAll();
}

void CRTrussAuxData::vGetTransferPartners(CObArray& aPartners) const
{
    for (int nList : {int(nOwnTransfers), int(nReceivedTransfers)})
        for (INT_PTR i = 0; i < m_aTransfers[nList].GetSize(); ++i)
            if (CRTruss* pPartner = m_aTransfers[nList][i].m_pPartner)
                bAddUnique(aPartners, pPartner);
}

void CRTrussAuxData::vForgetTruss(const CRTruss* pTruss)
{
    for (CRTransferDataAr& a : m_aTransfers)
        for (INT_PTR i = a.GetSize() - 1; i >= 0; --i)
            if (a[i].m_pPartner == pTruss)
                a.RemoveAt(i);
    for (int i = 0; i < 2; ++i)
        if (m_pCutPartner[i] == pTruss)
            m_pCutPartner[i] = nullptr;
}
