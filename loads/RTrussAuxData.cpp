/*
 * Keeps one truss's auxiliary record: loads cached per support, load transfers to and from other
 * trusses, the partners at its two cut ends, and its time cases. Incoming entries name the truss a
 * load comes from, while manual entries name the carrier that takes it. Because these lists point
 * at other trusses, copying must be followed by a remap and removing a truss by a pass that
 * forgets it. The remaining methods query the lists, edit them, or keep their points in step when
 * the truss is moved, rotated or flipped.
 */
#include "loads/RTrussAuxData.h"

#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "loads/RLoadData.h"
#include "platform/afx/AfxColl.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <utility>

CRTrussAuxData::~CRTrussAuxData() = default;

// Loads are read on first request and then served from the map. The key is the support number
// alone, so strDesignFile matters only until a read for that support succeeds.
CRLoadData* CRTrussAuxData::pGetLoads(int nSupport, int nPosition, const CString& strDesignFile)
{
    auto it = m_mapLoads.find(nSupport);
    if (it == m_mapLoads.end())
    {
        std::unique_ptr<CGCArray<CRLoadData>> pLoads(pReadFlyCutLoads(strDesignFile, nSupport));
        // A failed or empty read is not stored, so the next call tries the file again, and every
        // array in the map has at least one entry.
        if (pLoads == nullptr || pLoads->GetSize() == 0)
            return nullptr;
        it = m_mapLoads.emplace(nSupport, std::move(pLoads)).first;
    }
    const CGCArray<CRLoadData>& aLoads = *it->second;
    // Positions count from zero: with three loads, 0 to 2 return an entry, while 3 or -1 returns
    // nullptr.
    return nPosition >= 0 && nPosition < aLoads.GetSize() ? aLoads[nPosition] : nullptr;
}

// Carriers, both incoming lists and the load cache stay as they were in this record. The copied
// cut partners and manual entries still name the trusses src refers to, until vRemapRefs redirects
// them.
void CRTrussAuxData::vCopyFrom(const CRTrussAuxData& src)
{
    for (int i = 0; i < 2; ++i)
    {
        m_bCutOff[i] = src.m_bCutOff[i];
        m_CutPnt[i] = src.m_CutPnt[i];
        m_pCutPartner.vSet(i, src.m_pCutPartner[i]);
        m_nCutPartnerIndex[i] = src.m_nCutPartnerIndex[i];
    }
    m_bSarking = src.m_bSarking;
    m_Color = src.m_Color;
    m_aPricing.Copy(src.m_aPricing);
    m_aManualCuts.Copy(src.m_aManualCuts);
    m_aManual.Copy(src.m_aManual);
    m_Dormer = src.m_Dormer;
    m_FloorTruss = src.m_FloorTruss;
    // The record keeps its own owner.
    m_RimJoist = src.m_RimJoist;
    m_bStoredFlag = src.m_bStoredFlag;
}

// Redirects truss pointers from the originals in aOld to their counterparts in aNew. A cut partner
// without a counterpart becomes null.
void CRTrussAuxData::vRemapRefs(const CObArray& aOld, const CObArray& aNew)
{
    auto pCounterpart = [&](CRTruss* p) { return dynamic_cast<CRTruss*>(pGetCounterpart(p, aOld, aNew)); };
    for (int i = 0; i < 2; ++i)
        m_pCutPartner.vSet(i, pCounterpart(m_pCutPartner[i]));
    // Runs backwards because RemoveAt shifts later entries down. Manual entries that name no truss
    // are kept; those whose truss has no counterpart are removed.
    for (INT_PTR k = m_aManual.GetSize() - 1; k >= 0; --k)
        if (m_aManual[k].m_pObject != nullptr)
        {
            if (CRTruss* pCopy = pCounterpart(m_aManual[k].m_pObject))
                m_aManual.vChange(k, [&](CRTransferData& t) { t.m_pObject = pCopy; });
            else
                m_aManual.RemoveAt(k);
        }
    // The lists the next update rebuilds name the copies too meanwhile, and
    // partners that were not copied along are no partners any more.
    for (INT_PTR k = m_aCarriers.GetSize() - 1; k >= 0; --k)
        if (m_aCarriers[k].first != nullptr)
            m_aCarriers.vChange(k, [&](CRCarrierEntry& e) { e.first = pCounterpart(e.first); });
    for (CRNamedTransferAr* pList : {&m_aIncoming, &m_aManualIncoming})
        for (INT_PTR k = pList->GetSize() - 1; k >= 0; --k)
        {
            if (CRTruss* pCopy = pCounterpart((*pList)[k].m_pObject))
                pList->vChange(k, [&](CRTransferData& t) { t.m_pObject = pCopy; });
            else
                pList->RemoveAt(k);
        }
}

// The result reports a detected change, so a forced update returns false even if the list differs.
// Order counts: going from {1, 2} to {2, 1} is a change.
bool CRTrussAuxData::bUpdateTimeCaseList(bool bForced, const CUIntArray& aNew)
{
    if (bForced)
    {
        m_aTimeCases.Copy(aNew);
        return false;
    }
    // Comparing sizes first keeps the loop's index within both lists, since it runs only while
    // they are equally long.
    bool bChanged = aNew.GetSize() != m_aTimeCases.GetSize();
    for (INT_PTR i = 0; i < aNew.GetSize() && !bChanged; ++i)
        bChanged = aNew[i] != m_aTimeCases[i];
    if (bChanged)
        m_aTimeCases.Copy(aNew);
    return bChanged;
}

void CRTrussAuxData::vClearTransfers()
{
    m_aCarriers.RemoveAll();
    m_aIncoming.RemoveAll();
    m_aManual.RemoveAll();
}

// Adds to aPartners without clearing it. A truss that appears in several lists is added once, and
// entries without a truss are skipped.
void CRTrussAuxData::vGetTransferPartners(CObArray& aPartners) const
{
    for (INT_PTR i = 0; i < m_aCarriers.GetSize(); ++i)
        if (CRTruss* pCarrier = m_aCarriers[i].first)
            bAddUnique(aPartners, pCarrier);
    for (const CRNamedTransferAr* pList : {&m_aManual, &m_aIncoming})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            if (CRTruss* pPartner = pList->GetAt(i).m_pObject)
                bAddUnique(aPartners, pPartner);
}

void CRTrussAuxData::vGetLoadLinkPartners(CObArray& aPartners) const
{
    vGetTransferPartners(aPartners);
    for (INT_PTR i = 0; i < m_aManualIncoming.GetSize(); ++i)
        if (CRTruss* pPartner = m_aManualIncoming[i].m_pObject)
            bAddUnique(aPartners, pPartner);
    for (CRTruss* pPartner : m_pCutPartner)
        if (pPartner != nullptr)
            bAddUnique(aPartners, pPartner);
}

// Leaves m_aIncoming alone; vRemoveLoadLinksTo calls the truss's own vRemoveTransfersFrom before
// this.
void CRTrussAuxData::vForgetTruss(const CRTruss* pTruss)
{
    for (INT_PTR i = m_aCarriers.GetSize() - 1; i >= 0; --i)
        if (m_aCarriers[i].first == pTruss)
            m_aCarriers.RemoveAt(i);
    vRemoveManualTo(pTruss);
    for (INT_PTR i = m_aManualIncoming.GetSize() - 1; i >= 0; --i)
        if (m_aManualIncoming[i].m_pObject == pTruss)
            m_aManualIncoming.RemoveAt(i);
    for (int i = 0; i < 2; ++i)
        if (m_pCutPartner[i] == pTruss)
            m_pCutPartner.vSet(i, nullptr);
}

void vUpdateTrussSupports(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr aMain;
    aMain.Append(*pDoc->pGetTrussAr());
    aMain.vUpdateSupportAndLoadData(pDoc);
}

// Works in one direction: it drops what pTruss holds about pRemoved, not the reverse.
void vRemoveLoadLinksTo(CRTruss* pTruss, const CRTruss* pRemoved)
{
    if (pTruss == nullptr || pTruss->m_pAux == nullptr)
        return;
    pTruss->vRemoveTransfersFrom(pRemoved);
    pTruss->m_pAux->vForgetTruss(pRemoved);
}

// Covers outgoing links only and, unlike vGetTransferPartners, adds a truss again for each entry
// that names it.
void CRTrussAuxData::vCollectLinkedTrusses(CObArray& aTrusses) const
{
    for (INT_PTR i = 0; i < m_aCarriers.GetSize(); ++i)
        if (CRTruss* pCarrier = m_aCarriers[i].first)
            aTrusses.Add(pCarrier);
    for (INT_PTR i = 0; i < m_aManual.GetSize(); ++i)
        if (CRTruss* pCarrier = m_aManual[i].m_pObject)
            aTrusses.Add(pCarrier);
}

void CRTrussAuxData::vGetAllIncoming(CRTransferDataAr& aTransfers) const
{
    aTransfers.Append(m_aIncoming);
    aTransfers.Append(m_aManualIncoming);
}

// Returns the position in the list, not the stored index: with stored indices {4, 7}, looking for
// 7 gives 1. The first match wins.
int CRTrussAuxData::nFindManualIndex(int nIndex) const
{
    for (INT_PTR i = 0; i < m_aManual.GetSize(); ++i)
        if (m_aManual[i].m_nIndex == nIndex)
            return int(i);
    return -1;
}

bool CRTrussAuxData::bRemoveOpenSupport(int nIndex)
{
    for (INT_PTR i = 0; i < m_aOpenSupports.GetSize(); ++i)
        if (int(m_aOpenSupports[i]) == nIndex)
        {
            m_aOpenSupports.RemoveAt(i);
            return true;
        }
    return false;
}

namespace
{
bool bNames(const CRTransferDataAr& aList, const CRTruss* pTruss)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList[i].m_pObject == pTruss)
            return true;
    return false;
}

bool bNamesAny(const CRTransferDataAr& aList)
{
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
        if (aList[i].m_pObject != nullptr)
            return true;
    return false;
}
} // namespace

bool CRTrussAuxData::bHasIncomingFrom(const CRTruss* pTruss) const { return bNames(m_aIncoming, pTruss); }
bool CRTrussAuxData::bHasManualTo(const CRTruss* pTruss) const { return bNames(m_aManual, pTruss); }
bool CRTrussAuxData::bHasAnyManual() const { return bNamesAny(m_aManual); }
bool CRTrussAuxData::bHasAnyIncoming() const { return bNamesAny(m_aIncoming); }

// An nIndex of -1 acts as a wildcard and removes every entry from pSource; otherwise both source
// and index must match.
void CRTrussAuxData::vRemoveIncomingFrom(int nIndex, const CRTruss* pSource)
{
    m_aIncoming.vRemoveWhere([&](const CRTransferData& t) {
        return t.m_pObject == pSource && (nIndex == -1 || t.m_nIndex == nIndex);
    });
}

void CRTrussAuxData::vRemoveManualIndex(int nIndex)
{
    m_aManual.vRemoveWhere([&](const CRTransferData& t) { return t.m_nIndex == nIndex; });
}

void CRTrussAuxData::vRemoveManualTo(const CRTruss* pTruss)
{
    m_aManual.vRemoveWhere([&](const CRTransferData& t) { return t.m_pObject == pTruss; });
}

// Turns incoming entries from pSource into manual entries held by the source. Each keeps its other
// data but now names pCarrier, because a manual entry points at the receiving truss.
void CRTrussAuxData::vLockIncomingFrom(CRTruss* pSource, CRTruss* pCarrier)
{
    if (pSource == nullptr)
        return;
    CRTrussAuxData* pSourceAux = pSource->pGetAuxData();
    for (INT_PTR i = m_aIncoming.GetSize() - 1; i >= 0; --i)
    {
        if (m_aIncoming[i].m_pObject != pSource)
            continue;
        // The entry is copied before RemoveAt, which would otherwise discard the data still
        // needed.
        CRTransferData manual(m_aIncoming[i]);
        manual.m_pObject = pCarrier;
        pSourceAux->m_aManual.Add(manual);
        m_aIncoming.RemoveAt(i);
    }
}

// Transfer points are stored as coordinates, so they must be shifted by the same offset as the
// truss.
void CRTrussAuxData::vMoveTransfers(double dx, double dy)
{
    for (CRNamedTransferAr* pList : {&m_aIncoming, &m_aManual})
        pList->vChangeEach([&](CRTransferData& t) {
            t.m_Pnt.x += dx;
            t.m_Pnt.y += dy;
        });
}

void CRTrussAuxData::vRotateTransfers(const CGPoint& ptCentre, double dAngle)
{
    for (CRNamedTransferAr* pList : {&m_aIncoming, &m_aManual})
        pList->vChangeEach([&](CRTransferData& t) { t.m_Pnt = ptRotatedAbout(ptCentre, t.m_Pnt, dAngle); });
}

// Index 0 and 1 stand for the two ends across all four members, so they must be swapped together
// or a cut point would pair with the wrong partner.
void CRTrussAuxData::vSwapEnds()
{
    std::swap(m_bCutOff[0], m_bCutOff[1]);
    std::swap(m_CutPnt[0], m_CutPnt[1]);
    m_pCutPartner.vSwap();
    std::swap(m_nCutPartnerIndex[0], m_nCutPartnerIndex[1]);
}

// Needed after a geometry change, so that support polygons and hip setbacks computed from the old
// shape are not reused.
void CRTrussAuxData::vInvalidateGeometryCaches()
{
    for (CGPolygonCache& cache : m_aSupportPolygons)
        cache.vInvalidate();
    m_bHipSetbackValid[0] = m_bHipSetbackValid[1] = 0;
}
