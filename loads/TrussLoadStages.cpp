// The load-transfer stages of the model update for one truss, and what the
// truss's auxiliary data records in them to find out whether the loads that
// reach the truss changed since its design.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "loads/LoadStageIndex.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/ui/AfxWin.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>

namespace kvloadstages
{
// The intervals of the walls of the list under the truss, raised from the
// truss's frame to project levels, each with the wall's base as its lower
// bound.
void vCollectIntervals(CKapDoc* pDoc, CRTruss& truss, const CObArray& aWalls, CGPointArray& aPnts,
                       CArray<double, double>& aLow)
{
    aPnts.RemoveAll();
    aLow.RemoveAll();
    truss.vSearchWallSupports(pDoc, aWalls, 1, aPnts, nullptr, &aLow, nullptr, false, nullptr);
    const double dLevel = truss.m_dEndHeight[0];
    for (INT_PTR k = 0; k < aPnts.GetSize(); ++k)
        aPnts[k].z += dLevel;
}

void vCollectBearings(CKapDoc* pDoc, CRTruss& truss, CGPointArray& aPnts, CArray<double, double>& aLow)
{
    // Only the walls of the member's own storey: a wall of the storey below
    // lies under it in plan but carries the floor, not the member.
    CObArray aStorey, aWalls;
    pDoc->vGetWallsForTruss(&truss, aStorey);
    for (INT_PTR i = 0; i < aStorey.GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(aStorey.GetAt(i));
        // Inner walls are not where a loose member bears.
        if (pWall != nullptr && !(pWall->pGetType() != nullptr && pWall->pGetType()->m_nKind == CRWallType::KIND_INNER))
            aWalls.Add(pWall);
    }
    vCollectIntervals(pDoc, truss, aWalls, aPnts, aLow);
}

// Plan distance, as the stations of arriving loads are measured.
double dStation(const CGPoint& ptRef, const CGPoint& p) { return std::hypot(p.x - ptRef.x, p.y - ptRef.y); }

void vDiagnose(const CString& strText)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    if (pFlags != nullptr && pFlags->nGet(42) != 0)
        AfxMessageBox(strText);
}
} // namespace kvloadstages

void CRTruss::vGetWallBearingPoints(CKapDoc* pDoc, CGPointArray& aPnts)
{
    aPnts.RemoveAll();
    if (pDoc == nullptr)
        return;
    CArray<double, double> aLow;
    kvloadstages::vCollectBearings(pDoc, *this, aPnts, aLow);
}

void CRTrussAuxData::vRecordLoadStations(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& ptRef)
{
    m_aLoadStations.RemoveAll();
    m_aManualIncoming.RemoveAll();
    if (pDoc != nullptr && pTruss != nullptr)
    {
        const auto vTakeManualOf = [&](CRTruss* pOther) {
            const CRTransferDataAr& aManual = pOther->pGetAuxData()->m_aManual;
            for (INT_PTR i = 0; i < aManual.GetSize(); ++i)
                if (aManual[i].m_pObject == pTruss)
                {
                    CRTransferData copy(aManual[i]);
                    copy.m_pObject = pOther;
                    m_aManualIncoming.Add(copy);
                }
        };
        CRTrussAr* pTrusses = pDoc->pGetTrussAr();
        if (const CRLoadStageIndex* pIndex = CRLoadStageIndex::pLive(0, *pTrusses))
            for (CRTruss* pOther : pIndex->aWithManual())
                vTakeManualOf(pOther);
        else
            for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
                if (CRTruss* pOther = pTrusses->pGetTruss(k))
                    vTakeManualOf(pOther);
    }
    for (const CRNamedTransferAr* pList : {&m_aIncoming, &m_aManualIncoming})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            m_aLoadStations.Add(kvloadstages::dStation(ptRef, pList->GetAt(i).m_Pnt));
}

bool CRTrussAuxData::bLoadsChanged(CKapDoc* /*pDoc*/, CRTruss* pTruss, const CGPoint& ptRef)
{
    CArray<double, double> aNow;
    for (const CRNamedTransferAr* pList : {&m_aIncoming, &m_aManualIncoming})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
            aNow.Add(kvloadstages::dStation(ptRef, pList->GetAt(i).m_Pnt));
    const CString strMark = pTruss != nullptr ? pTruss->m_strMark : CString();
    if (aNow.GetSize() != m_aLoadStations.GetSize())
    {
        CString strText;
        strText.Format("Different number of loads to %s. Was %d, is now %d", (LPCTSTR)strMark,
                       int(m_aLoadStations.GetSize()), int(aNow.GetSize()));
        kvloadstages::vDiagnose(strText);
        return true;
    }
    for (INT_PTR i = 0; i < m_aLoadStations.GetSize(); ++i)
    {
        const double dWas = m_aLoadStations[i];
        bool bPartner = false;
        INT_PTR nNearest = -1;
        for (INT_PTR j = 0; j < aNow.GetSize() && !bPartner; ++j)
        {
            bPartner = std::fabs(aNow[j] - dWas) < 10.0;
            if (nNearest < 0 || std::fabs(aNow[j] - dWas) < std::fabs(aNow[nNearest] - dWas))
                nNearest = j;
        }
        if (!bPartner)
        {
            // The nearest current station tells the developer how far it moved.
            CString strText;
            strText.Format("Different load position for %s: %.1f vs. %.1f", (LPCTSTR)strMark, dWas,
                           nNearest >= 0 ? aNow[nNearest] : 0.0);
            kvloadstages::vDiagnose(strText);
            return true;
        }
    }
    return false;
}

void CRTrussAuxData::vCheckManualTransfers(CKapDoc* pDoc, CRTrussAr& aTrusses, CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    const int nSupports =
        pDoc != nullptr ? nGetSupportCount(pDoc->pGetLoadTransferMap(), pTruss->m_strDesignName) : 0;
    // Inside the stage over the whole array its index knows the array's
    // trusses: a scan per transfer made a house of them quadratic.
    const CRLoadStageIndex* pIndex = CRLoadStageIndex::pLive(0, aTrusses);
    for (INT_PTR i = m_aManual.GetSize() - 1; i >= 0; --i)
    {
        const CRTransferData& entry = m_aManual[i];
        if (entry.m_pObject == nullptr)
            continue;
        const bool bInArray =
            pIndex != nullptr ? pIndex->bHolds(entry.m_pObject) : iFindInArray(aTrusses, entry.m_pObject) >= 0;
        if (!bInArray || entry.m_nIndex >= nSupports)
            m_aManual.RemoveAt(i);
    }
    m_aManual.vChangeEach([&](CRTransferData& t) { t.vUpdatePosition(pDoc, pTruss); });
    for (INT_PTR i = m_aManual.GetSize() - 1; i >= 0; --i)
    {
        bool bValid = true;
        m_aManual.vChange(i, [&](CRTransferData& t) { bValid = t.bIsValid(pDoc, pTruss); });
        if (!bValid)
            m_aManual.RemoveAt(i);
    }
}

void CRTruss::vUpdateLoadTransfer(int nStage, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRTrussAuxData* pAux = pGetAuxData();
    switch (nStage)
    {
    case 0:
        pAux->vRecordLoadStations(pDoc, this, GetStationOrigin());
        pAux->vCheckManualTransfers(pDoc, *pDoc->pGetTrussAr(), this);
    {
        // Emptied with room for a truss's usual two supports at the first
        // growth: the lists are made anew for every truss in every update,
        // each in the room its last filling left.
        pAux->m_aWallSupports.KvEmptyKeepRoom(4);
        pAux->m_aWallSupportLow.KvEmptyKeepRoom(2);
        pAux->m_aWallBearings.KvEmptyKeepRoom();
        pAux->m_aWallBearingLow.KvEmptyKeepRoom();
        // The storey's walls, once for the supports and the bearings.
        CObArray aWalls;
        pDoc->vGetWallsForTruss(this, aWalls);
        vSearchWallSupports(pDoc, aWalls, 0, pAux->m_aWallSupports, nullptr, &pAux->m_aWallSupportLow, nullptr, false,
                            nullptr);
        vGetWallBearings(pDoc, aWalls, pAux->m_aWallBearings, pAux->m_aWallBearingLow);
        // Kept at project levels, as the arriving loads are compared there.
        for (CGPointArray* pList : {&pAux->m_aWallSupports, &pAux->m_aWallBearings})
            for (INT_PTR k = 0; k < pList->GetSize(); ++k)
                (*pList)[k].z += m_dEndHeight[0];
        break;
    }
    case 1:
        vAssignLoadCarriers(pDoc);
        break;
    case 2:
        pAux->m_aIncoming.RemoveAll();
        vBuildIncomingTransfers(*pDoc->pGetTrussAr());
        break;
    case 3:
    {
        const bool bKnown = pAux->m_bLoadStationsKnown;
        pAux->m_bLoadStationsKnown = true;
        if (!bKnown || m_nDesignState <= 1 || !pAux->bLoadsChanged(pDoc, this, GetStationOrigin()))
            break;
        CObArray aSameMark;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), m_strMark, aSameMark);
        for (INT_PTR i = 0; i < aSameMark.GetSize(); ++i)
            if (auto* pSame = dynamic_cast<CRTruss*>(aSameMark[i]))
                pSame->vInvalidateDesign(pDoc);
        break;
    }
    default:
        break;
    }
}
