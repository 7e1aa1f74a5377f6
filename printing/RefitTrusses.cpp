/*
 * Finds the trusses that rest on changed girders and feeds them into the document's changed-truss
 * set. vCollectRefitTrusses compares each changed girder with the document's trusses and fills a
 * CRRefitLists; vAddRelatedChangedTrusses runs it on the document's own set and merges the result
 * back. The mark functions and vMarkRefitUndesigned read lists that were collected before, so the
 * collection has to come first.
 */
#include "printing/RefitTrusses.h"

#include "app/KapDoc.h"
#include "app/RChangedTrussLists.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"

namespace kvrefit
{
constexpr short nFamilyLooseTimber = 5;
constexpr int nEndLinked = 1;

// An end counts when its state is linked and its object is this very girder. A truss with neither
// end linked to it can still qualify through bIsCarriedBy.
bool bRestsOn(CRTruss* pTruss, CRTruss* pGirder)
{
    for (short nEnd = 0; nEnd < 2; ++nEnd)
        if (pTruss->nGetEndState(nEnd) == nEndLinked && pTruss->pGetEndObject(nEnd) == pGirder)
            return true;
    return pTruss->bIsCarriedBy(pGirder);
}
} // namespace kvrefit

void CRRefitLists::vRemoveAll()
{
    aRefit.RemoveAll();
    aLoose.RemoveAll();
    aProcessed.RemoveAll();
    aCarriedCounts.RemoveAll();
}

void vCollectRefitTrusses(const CRTrussAr& aChanged, CKapDoc* pDoc, CRRefitLists& lists)
{
    if (pDoc == nullptr)
        return;
    const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    for (INT_PTR g = 0; g < aChanged.GetSize(); ++g)
    {
        CRTruss* pGirder = aChanged.pGetTruss(g);
        // A girder given twice, or already handled in an earlier call with the same lists, gets no
        // second entry and no second count.
        if (pGirder == nullptr || bContains(lists.aProcessed, pGirder))
            continue;
        UINT nCarried = 0;
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* p = aAll.pGetTruss(i);
            if (p == nullptr || p == pGirder || !kvrefit::bRestsOn(p, pGirder))
                continue;
            // Counted ahead of the duplicate test: a truss on two changed girders is listed once
            // but adds 1 to the count of both. Loose timber counts too.
            ++nCarried;
            CRTrussAr& aList = p->m_Type.m_nFamily == kvrefit::nFamilyLooseTimber ? lists.aLoose : lists.aRefit;
            if (!bContains(aList, p))
                aList.Add(p);
        }
        // These two arrays run in parallel; index i must mean the same girder in both.
        lists.aProcessed.Add(pGirder);
        lists.aCarriedCounts.Add(nCarried);
    }
}

void vAddRelatedChangedTrusses(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRChangedTrussLists* pLists = pDoc->pGetChangedTrussAr();
    CRRefitLists related;
    // The result goes into separate lists first, so the set does not grow while it is being
    // scanned.
    vCollectRefitTrusses(*pLists, pDoc, related);
    for (INT_PTR i = 0; i < related.aRefit.GetSize(); ++i)
        CRChangedTrussLists::vAddUnique(pLists->m_aCarried, related.aRefit.pGetTruss(i));
    for (INT_PTR i = 0; i < related.aLoose.GetSize(); ++i)
        CRChangedTrussLists::vAddUnique(pLists->m_aLoose, related.aLoose.pGetTruss(i));
    related.vRemoveAll();
    // A girder whose loose timber now passes it a load its design file does
    // not list must hand the design program its new load transfer.
    pLists->vFlagLoadChanges(pDoc);
}

void vClearTrussLists(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->pGetChangedTrussAr()->vClearTrussLists();
}

void vGetRefitMarks(const CRRefitLists& lists, CStringArray& aMarks) { vGetTrussMarks(lists.aRefit, aMarks); }

void vGetRefitTrussesByMark(const CRRefitLists& lists, const CString& strMark, CRTrussAr& aTrusses)
{
    vGetTrussesByMark(lists.aRefit, strMark, aTrusses);
}

void vMarkRefitUndesigned(const CRRefitLists& lists, CKapDoc*)
{
    // Girders with a count of 0 keep their design state.
    for (INT_PTR i = 0; i < lists.aProcessed.GetSize() && i < lists.aCarriedCounts.GetSize(); ++i)
        if (CRTruss* pGirder = lists.aProcessed.pGetTruss(i);
            pGirder != nullptr && lists.aCarriedCounts[i] > 0 && pGirder->bHasDesignFile())
            pGirder->m_nDesignState = 1;
}
