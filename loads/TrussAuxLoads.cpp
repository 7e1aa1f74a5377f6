// What a truss keeps of the loads given to it, and the small queries over
// its transfer lists that the truss model asks.
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RLoadArea.h"
#include "loads/RTrussAuxData.h"
#include "truss/Truss.h"

#include <cmath>
#include <memory>

// Collects the pieces of all load areas on the truss anew and compares them with those of the last
// call. A difference invalidates the design of every truss with the same mark, not just this one.
void CRTrussAuxData::vRefreshLoadAreaPieces(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CRLoadAreaDataAr aNew;
    CRObAr* pAreas = pDoc->pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
        if (auto* pArea = dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)))
            pArea->vGetTrussLoads(int(i), pTruss, aNew);
    // Unequal counts settle the matter and keep the loop from indexing past the end of the shorter
    // list. Pieces are compared position by position, so a changed order counts as a difference
    // too.
    bool bDiffers = aNew.GetSize() != m_aLoadAreaPieces.GetSize();
    for (INT_PTR i = 0; i < aNew.GetSize() && !bDiffers; ++i)
        bDiffers = aNew[i].bDiffers(m_aLoadAreaPieces[i]);
    // The pieces are not stored: the first ones found after the project was
    // read are what its designs were made with.
    if (bDiffers && m_bLoadAreaPiecesKnown && !pDoc->bIsSerializing())
    {
        CObArray aSameMark;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), pTruss->m_strMark, aSameMark);
        for (INT_PTR i = 0; i < aSameMark.GetSize(); ++i)
            if (auto* pSame = dynamic_cast<CRTruss*>(aSameMark[i]))
                pSame->vInvalidateDesign(pDoc);
    }
    // Taken over even when no design was invalidated, so the next call compares with the latest
    // state.
    m_aLoadAreaPieces.Copy(aNew);
    m_bLoadAreaPiecesKnown = true;
}

// Does for hoist loads what vRefreshLoadAreaPieces does for areas, gathering from both the hoist
// and the roving load lines.
void CRTrussAuxData::vRefreshHoistLoads(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CRHoistLoadDataAr aFound;
    for (CRHoistLoadLineAr* pLines : {pDoc->pGetHoistLoadLineAr(), pDoc->pGetRovingLoadLineAr()})
        for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
            if (CRHoistLoadLine* pLine = pLines->pGetAt(i))
                pLine->vCollectLoadData(pTruss, aFound);
    // Sorting comes before the comparison, which goes by position: the same loads met in another
    // line order must not look like a change. The kept list was filled from a sorted one as well.
    vSortLoadData(aFound);
    bool bDiffers = size_t(aFound.GetSize()) != m_aHoistLoads.size();
    for (INT_PTR i = 0; i < aFound.GetSize() && !bDiffers; ++i)
        bDiffers = aFound[i]->bDiffersFully(*m_aHoistLoads[size_t(i)]);
    // As with the load-area pieces, the loads found first after reading the
    // project are the ones its designs were made with.
    if (bDiffers && m_bHoistLoadsKnown && !pDoc->bIsSerializing())
    {
        CObArray aSameMark;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), pTruss->m_strMark, aSameMark);
        for (INT_PTR i = 0; i < aSameMark.GetSize(); ++i)
            if (auto* pSame = dynamic_cast<CRTruss*>(aSameMark[i]))
                pSame->vInvalidateDesign(pDoc);
    }
    // Clones are kept because aFound lasts only for this call.
    m_aHoistLoads.clear();
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        m_aHoistLoads.emplace_back(aFound[i]->pClone());
    m_bHoistLoadsKnown = true;
}

// The trusses come last, since their hoist loads are gathered from both line arrays, which the
// first two steps bring up to date.
void CKapDoc::vRebuildLoadLineData()
{
    vMapLoadLinesOnTrusses();
    vRemakeRovingLoadLines();
    vRefreshTrussHoistLoads();
}

void CKapDoc::vMapLoadLinesOnTrusses()
{
    CArray<CRHoistLoadLineAr*, CRHoistLoadLineAr*> aRuns;
    vGroupByMark(*pGetHoistLoadLineAr(), aRuns);
    for (INT_PTR r = 0; r < aRuns.GetSize(); ++r)
    {
        // Each group array is handed over to this pointer and freed at the end of its pass.
        std::unique_ptr<CRHoistLoadLineAr> pRun(aRuns[r]);
        for (INT_PTR i = 0; i < pRun->GetSize(); ++i)
            if (CRHoistLoadLine* pLine = pRun->pGetAt(i))
                pLine->vRebuildTrussMap(*pGetTrussAr(), *pRun, this);
    }
}

void CKapDoc::vRefreshTrussHoistLoads()
{
    CRTrussAr* pTrusses = pGetTrussAr();
    for (INT_PTR k = 0; k < pTrusses->GetSize(); ++k)
        if (CRTruss* pTruss = pTrusses->pGetTruss(k))
            pTruss->vUpdateHoistLoads(this);
}

// Asked with the truss itself, it searches the manual transfers by index alone. Asked with another
// truss, it searches the incoming ones, where the sender must match too, as several senders can
// use the same index. The first match is copied out; without one, entry stays untouched.
bool CRTruss::bGetTransferEntry(CRTruss* pTruss, int nIndex, CRTransferData& entry)
{
    CRTrussAuxData* pAux = pGetAuxData();
    const CRTransferDataAr& aList = pTruss == this ? pAux->m_aManual : pAux->m_aIncoming;
    for (INT_PTR i = 0; i < aList.GetSize(); ++i)
    {
        const CRTransferData& candidate = aList[i];
        if (candidate.m_nIndex == nIndex && (pTruss == this || candidate.m_pObject == pTruss))
        {
            entry = candidate;
            return true;
        }
    }
    return false;
}

// Adds the manual transfers of pA that point to pB and the incoming ones of pB that came from pA,
// so the order of the arguments matters. Two manual and one incoming give 3. With pB null, only
// manual entries without an object are counted.
int nCountTransfersBetween(CRTruss* pA, CRTruss* pB)
{
    if (pA == nullptr)
        return 0;
    int n = 0;
    const CRTransferDataAr& aManual = pA->pGetAuxData()->m_aManual;
    for (INT_PTR i = 0; i < aManual.GetSize(); ++i)
        if (aManual[i].m_pObject == pB)
            ++n;
    if (pB != nullptr)
    {
        const CRTransferDataAr& aIncoming = pB->pGetAuxData()->m_aIncoming;
        for (INT_PTR i = 0; i < aIncoming.GetSize(); ++i)
            if (aIncoming[i].m_pObject == pA)
                ++n;
    }
    return n;
}

// Both trusses must be non-null.
bool CRTruss::bSameExtent(CRTruss* pA, CRTruss* pB, double dTolerance)
{
    // The heights have their own fixed limit, whatever dTolerance is: 2700 against 2709 passes,
    // 2700 against 2711 does not.
    for (int i = 0; i < 2; ++i)
        if (std::fabs(pA->m_dEndHeight[i] - pB->m_dEndHeight[i]) > 10.0)
            return false;
    CGLine a, b;
    pA->GetExtentLine(a);
    pB->GetExtentLine(b);
    // The second test lets two trusses match whose extent lines run in opposite directions.
    return a.bEndsNear(b, dTolerance) || a.bEndsNear(b.GetReversed(), dTolerance);
}
