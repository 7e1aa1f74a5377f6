// What the time cases ask of a truss: the trusses it bears on, its
// bearings and the file of its mark.

#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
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
        if (pOther->pGetAuxData()->bHasIncomingFrom(this))
            bAddUnique(aPartners, pOther);
    }
}

namespace kvtrusstiecases
{
bool bNamesTruss(const CRTransferDataAr& aList, const CRTruss* pTruss)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList[i].m_pObject == pTruss)
            return true;
    return false;
}

// This truss passes load to the other: an automatic or a chosen carrier.
bool bBearsOn(const CRTrussAuxData& aux, const CRTruss* pOther)
{
    for (INT_PTR i = 0; i < aux.m_aCarriers.GetSize(); ++i)
        if (aux.m_aCarriers[i].first == pOther)
            return true;
    return aux.bHasManualTo(pOther);
}

// This truss takes load from the other.
bool bCarries(const CRTrussAuxData& aux, const CRTruss* pOther)
{
    return aux.bHasIncomingFrom(pOther) || bNamesTruss(aux.m_aManualIncoming, pOther);
}
} // namespace kvtrusstiecases

bool CRTruss::bIsFreeOfTransferTies(const CRTrussAr& aTrusses)
{
    using namespace kvtrusstiecases;
    const CRTrussAuxData& own = *pGetAuxData();
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
    {
        CRTruss* pOther = aTrusses.pGetTruss(k);
        if (pOther == nullptr || pOther == this)
            continue;
        // Either side may hold the tie: a carrier records what reaches it,
        // a source what it passes on.
        if (bBearsOn(own, pOther) || bCarries(own, pOther))
            return false;
        const CRTrussAuxData& theirs = *pOther->pGetAuxData();
        if (bBearsOn(theirs, this) || bCarries(theirs, this))
            return false;
    }
    return true;
}

void CRTruss::vGetRovingLoadLines(CKapDoc* pDoc, CRHoistLoadLineAr& aLines)
{
    if (pDoc == nullptr || !bHasRovingLoad() || !bCanCarryRovingLoad(*this, CRHoistLoadLine::LEVEL_CEILING))
        return;
    // The roving load acts over the truss's plan outline, bounded by the
    // outer walls it rests on.
    CGPoint aOutline[6];
    int nCount = 0;
    vGetPlanOutline(aOutline, &nCount);
    CGPointArray aPolygon;
    for (int i = 0; i < nCount; ++i)
        aPolygon.Add(aOutline[i]);
    CGLine extent, span;
    GetExtentLine(extent);
    GetRovingLoadLine(span, pDoc, &aPolygon, &extent);
    aLines.Add(new CRRovingLoadLine(pDoc, this, span));
}

void CRTruss::vMakeRovingLoadLines(CRHoistLoadLineAr& aLines) { vGetRovingLoadLines(pGetActiveDoc(), aLines); }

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
