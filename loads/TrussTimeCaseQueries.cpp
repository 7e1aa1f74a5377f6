// What the time cases ask of a truss: the trusses it bears on, its
// bearings and the file of its mark.

#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "truss/TrussAr.h"

void CRTruss::vGetLoadPartners(CRTrussAr& aTrusses, CRTrussAr& aPartners)
{
    CObArray aCarriers;
    pGetAuxData()->vCollectLinkedTrusses(aCarriers);
    for (INT_PTR i = 0; i < aCarriers.GetSize(); ++i)
        if (aCarriers[i] != nullptr && aCarriers[i] != this)
            bAddUnique(aPartners, aCarriers[i]);
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
    {
        CRTruss* pOther = aTrusses.pGetTruss(k);
        if (pOther == nullptr || pOther == this)
            continue;
        const CRTransferDataAr& aIncoming = pOther->pGetAuxData()->m_aIncoming;
        for (INT_PTR i = 0; i < aIncoming.GetSize(); ++i)
            if (aIncoming[i].m_pObject == this)
            {
                bAddUnique(aPartners, pOther);
                break;
            }
    }
}

double CRTruss::dGetBearingHalfWidth(CKapDoc* pDoc, CGPoint& p)
{
    if (pDoc == nullptr)
        return -1.0;
    const CPtrArray* pRecords = pGetSupportList(pDoc->pGetLoadTransferMap(), m_strDesignName);
    const CRSupportRecord* pNearest = nullptr;
    CGPoint ptNearest;
    double dNearest = 0.0;
    for (INT_PTR i = 0; pRecords != nullptr && i < pRecords->GetSize(); ++i)
    {
        const auto* pRecord = static_cast<const CRSupportRecord*>(pRecords->GetAt(i));
        // A support without a reference has no place on the truss.
        if (pRecord == nullptr || pRecord->m_nRefCode == -1)
            continue;
        const CGPoint pt = GetSupportPoint(pDoc, *pRecord, true);
        const double d = pt.dDist(p);
        if (pNearest == nullptr || d < dNearest)
        {
            pNearest = pRecord;
            ptNearest = pt;
            dNearest = d;
        }
    }
    if (pNearest == nullptr || dNearest > 1.5 * pNearest->m_dWidth)
        return -1.0;
    p.x = ptNearest.x;
    p.y = ptNearest.y;
    return pNearest->m_dWidth / 2.0;
}

CString& CRTruss::strGetMarkFilePath(CString& strPath, CKapDoc* pDoc) const
{
    strPath = pDoc != nullptr ? pDoc->strGetZqiPath(m_strMark) : CString();
    return strPath;
}
