#include "loads/RTrussAuxData.h"

#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "platform/afx/AfxColl.h"
#include "truss/Truss.h"

#include <utility>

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

void CRTrussAuxData::vRefreshEndCuts(CKapDoc* /*pDoc*/, CRTruss* pTruss)
{
    const bool bOption = pTruss->bHasEndCutOption();
    for (short i = 0; i < 2; ++i)
    {
        const CGPoint& ptEnd = *pTruss->pGetPnt(i);
        if (!bOption)
            m_pCutPartner[i] = nullptr;
        CRTruss* pPartner = m_pCutPartner[i];
        CGPoint ptCut = ptEnd;
        if (pPartner == nullptr ||
            iIntersectDirsPnt(ptEnd, pTruss->dGetAngle(), *pPartner->pGetPnt(0), pPartner->dGetAngle(), ptCut) == 0)
            ptCut = ptEnd;
        ptCut.z = ptEnd.z;
        m_CutPnt[i] = ptCut;
    }
}

void CRTrussAuxData::vSwapEnds()
{
    std::swap(m_bCutOff[0], m_bCutOff[1]);
    std::swap(m_CutPnt[0], m_CutPnt[1]);
    std::swap(m_pCutPartner[0], m_pCutPartner[1]);
    std::swap(m_nCutPartnerIndex[0], m_nCutPartnerIndex[1]);
}
