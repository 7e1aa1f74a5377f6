/*
 * Works out how many pieces of a truss mark are drawn or to be produced, for single trusses,
 * marks, production sets and the whole document. A negative quantity from a truss means that none
 * was set; functions here either pass that on as -1 or fall back to counting the drawn pieces.
 * Where a mark's quantity has to be shared out, CRMarkQuantities distributes it over the trusses
 * of the mark and the wanted shares are summed. Document settings decide whether production sets
 * are counted apart. The rest gives out new marks, resets design states and warns of circular
 * loads.
 */
#include "designlink/TrussCounts.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/GCArray.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "mainframe/MainFrame.h"
#include "runtime/ClassNames.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "truss/TrussAr.h"
#include "trussedit/RMarkQuantities.h"

namespace kvtrusscounts
{
// Indices into the document's common integers. A nonzero value at nPerMarkQuantities makes the
// functions here treat production sets separately, nProductionSets holds the number of sets, and
// nRoofCount is the factor for the roofs built.
enum : int
{
    nPerMarkQuantities = 254,
    nProductionSets = 255,
    nRoofCount = 155,
};
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// Copies the pointers in their order and drops entries that are not trusses, so an index in the
// result can differ from the one in the source.
CRTrussAr aAsTrussAr(const CObArray& a)
{
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(a, i))
            aTrusses.Add(pTruss);
    return aTrusses;
}

// The trusses among the active document's objects.
void vGetDocTrusses(CObArray& aTrusses)
{
    constexpr WORD nTrussType = 4;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CObArray aAll;
    pDoc->vGetAllObjects(aAll);
    // Both tests must hold. The cast guarantees that callers can use the entries as trusses
    // without a null check, as nCountTrussesInState does.
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (nGetObjectTypeID(aAll.GetAt(i)) == nTrussType && dynamic_cast<CRTruss*>(aAll.GetAt(i)) != nullptr)
            aTrusses.Add(aAll.GetAt(i));
}

// Falls back to set 1 when the main window is not a CMainFrame.
short nMainFrameProductionSet()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_nProductionSet : short(1);
}
} // namespace kvtrusscounts

// A set of 0 or less counts all sets. The sum adds up nGetCount, so a truss standing for several
// pieces counts with all of them.
int nGetMarkCount(const CObArray& aTrusses, const CString& strMark, short nProductionSet)
{
    CObArray aOfMark;
    vGetTrussesByMark(aTrusses, strMark, aOfMark);
    int nSum = 0;
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
        if (CRTruss* pTruss = kvtrusscounts::pTrussAt(aOfMark, i);
            pTruss != nullptr && (nProductionSet <= 0 || pTruss->m_nProductionSet == nProductionSet))
            nSum += pTruss->nGetCount();
    return nSum;
}

// The trusses passed in are expected to share one mark, since the first one supplies mark, set and
// quantity. Returns 0 without a document or first truss, and -1 when no quantity is set, which
// nGetTotalCount relies on to choose its fallback.
int nGetSetQuantity(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvtrusscounts;
    CRTruss* pFirst = aTrusses.GetSize() > 0 ? pTrussAt(aTrusses, 0) : nullptr;
    if (pFirst == nullptr || pDoc == nullptr)
        return 0;
    const int nQuantity = pFirst->nGetQuantity(false, 0);
    if (nQuantity < 0)
        return -1;
    // The quantity is distributed over all trusses of the mark, or those of the first one's set,
    // and not just over the ones passed in; otherwise a partial list would be given the whole
    // quantity. If the list is allocated 6 of 10 and the roof count is 3, the result is 18.
    CObArray aCandidates;
    if (pDoc->nGetCommonInt(nPerMarkQuantities) != 0)
        vGetTrussesOfProductionSet(*pDoc->pGetAllTrussAr(), pFirst->m_nProductionSet, aCandidates);
    else
        aCandidates.Append(*pDoc->pGetAllTrussAr());
    CObArray aOfMark;
    vGetTrussesByMark(aCandidates, pFirst->m_strMark, aOfMark);
    CRMarkQuantities quantities(kvtrusscounts::aAsTrussAr(aOfMark));
    quantities.vDistribute(nQuantity);
    int nSum = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        nSum += quantities.nGetAllocated(pTrussAt(aTrusses, i));
    return nSum * pDoc->nGetCommonInt(nRoofCount);
}

int nGetListQuantity(CRTruss* pTruss, bool bPerMark, short nSet)
{
    if (pTruss == nullptr)
        return 0;
    const int nQuantity = pTruss->nGetQuantity(bPerMark, nSet);
    // Zero is a real quantity and is returned as it is; just a negative one leads to counting the
    // trusses of the same mark.
    return nQuantity >= 0 ? nQuantity : pTruss->nCountSameMark(true, true, nSet);
}

// Writes the counted pieces back into m_nQuantity. With 3 pieces of a mark in set 1 and 2 in set
// 2, counting by sets stores 3 and 2 on the respective trusses, while counting without sets stores
// 5 on all of them. The counts cover the trusses passed in, so a partial list stores partial
// numbers.
void vStoreMarkQuantities(const CObArray& aTrusses)
{
    using namespace kvtrusscounts;
    const CKapDoc* pDoc = pGetActiveDoc();
    const bool bBySets = pDoc != nullptr && pDoc->nGetCommonInt(254) != 0;
    const int nSets = pDoc != nullptr ? pDoc->nGetCommonInt(255) : 0;
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
    {
        CObArray aOfMark;
        vGetTrussesByMark(aTrusses, aMarks[m], aOfMark);
        if (bBySets)
        {
            // Sets are numbered from 1. A truss whose set lies outside 1 to nSets keeps the
            // quantity it had.
            for (int g = 1; g <= nSets; ++g)
            {
                const int c = nGetMarkCount(aTrusses, aMarks[m], short(g));
                for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
                    if (CRTruss* p = pTrussAt(aOfMark, i);
                        p != nullptr && p->bTypeNoActive() && p->m_nProductionSet == g)
                        p->m_nQuantity = c;
            }
            continue;
        }
        CRTruss* pFirst = aOfMark.GetSize() > 0 ? pTrussAt(aOfMark, 0) : nullptr;
        // Without sets the first truss decides for the whole mark; in the branch above,
        // bTypeNoActive is asked of each truss.
        if (pFirst == nullptr || !pFirst->bTypeNoActive())
            continue;
        const int c = nGetMarkCount(aTrusses, aMarks[m], 0);
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
            if (CRTruss* p = pTrussAt(aOfMark, i))
                p->m_nQuantity = c;
    }
}

void vStoreMarkQuantities(CKapDoc* pDoc, const CString& strMark)
{
    if (pDoc == nullptr)
        return;
    // Gathers the mark's trusses from the project first, so the stored count does not depend on a
    // selection.
    CObArray aSameMark;
    vGetProjectTrussesByMark(pDoc, strMark, aSameMark);
    vStoreMarkQuantities(aSameMark);
}

void vResetDesignStates(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            pTruss->vResetDesignState();
}

int nGetTotalCount(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvtrusscounts;
    if (pDoc == nullptr)
        return 0;
    CObArray aRest;
    aRest.Append(aTrusses);
    int nSum = 0;
    // Basic trusses are added with their own quantity and taken out, so that the loop over marks
    // does not count them again. Going backwards keeps the remaining indices valid after RemoveAt.
    for (INT_PTR i = aRest.GetSize() - 1; i >= 0; --i)
        if (CRTruss* pTruss = pTrussAt(aRest, i); pTruss != nullptr && pTruss->bIsBasicTruss())
        {
            nSum += pTruss->nGetQuantity(true, 0);
            aRest.RemoveAt(i);
        }
    const int nSets = pDoc->nGetCommonInt(nPerMarkQuantities) != 0 ? pDoc->nGetCommonInt(nProductionSets) : 0;
    CGCArray<CObArray> aBySet;
    vSplitTrussesByProductionSet(nSets, aRest, aBySet);
    for (INT_PTR s = 0; s < aBySet.GetSize(); ++s)
    {
        // Each mark of the set is counted by its own quantity.
        CStringArray aMarks;
        vGetTrussMarks(*aBySet[s], aMarks);
        for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
        {
            CObArray aOfMark;
            vGetTrussesByMark(*aBySet[s], aMarks[m], aOfMark);
            // The roof count is already contained in this result, which is why the fallback below
            // multiplies by it and the sum does not.
            int n = nGetSetQuantity(pDoc, aOfMark);
            // A mark nobody gave a produced quantity still has the pieces
            // drawn of it, once for every roof the project builds: counting
            // none would tell the list and the prints it is not there.
            if (n < 0)
                n = nGetMarkCount(aOfMark, aMarks[m], 0) * pDoc->nGetCommonInt(nRoofCount);
            if (n > 0)
                nSum += n;
        }
    }
    return nSum;
}

bool bIsShownInActiveFrame(CKapDoc* pDoc, CRTruss* pTruss)
{
    return bPassesLayerRule(pDoc, pTruss);
}

int nCountTrussesInState(short nState)
{
    CObArray aTrusses;
    kvtrusscounts::vGetDocTrusses(aTrusses);
    int n = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (kvtrusscounts::pTrussAt(aTrusses, i)->m_nDesignState == nState)
            ++n;
    return n;
}

int nCountDocTrussMarks()
{
    CObArray aTrusses;
    kvtrusscounts::vGetDocTrusses(aTrusses);
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    return (int)aMarks.GetSize();
}

// Marks are compared without regard to case. The current production set comes from the main frame.
int nCountMarkShown(const CString& strMark, bool bAllLayers, bool bCurrentSetOnly)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    const bool bBySets = pDoc->nGetCommonInt(kvtrusscounts::nPerMarkQuantities) != 0;
    const short nSet = kvtrusscounts::nMainFrameProductionSet();
    CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    int nSum = 0;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* pTruss = aAll.pGetTruss(i);
        if (pTruss == nullptr || (!bAllLayers && !bIsShownInActiveFrame(pDoc, pTruss)))
            continue;
        const bool bBasic = pTruss->bIsBasicTruss();
        // A basic truss can have a quantity in several sets, so it is asked for its quantity in
        // the current one; other trusses belong to the one set in m_nProductionSet.
        if (bCurrentSetOnly && (bBasic ? pTruss->nGetSetQuantity(nSet) == 0 : pTruss->m_nProductionSet != nSet))
            continue;
        if (pTruss->m_strMark.CompareNoCase(strMark) != 0)
            continue;
        // When sets are counted apart, a basic truss contributes its quantity for the current set
        // even if bCurrentSetOnly is false. A basic truss with 4 in that set and an ordinary one
        // with a count of 2 give 6.
        nSum += bBasic && bBySets ? pTruss->nGetSetQuantity(nSet) : pTruss->nGetCount();
    }
    return nSum;
}

// Returns -1 when the truss has no quantity set. Unlike nGetSetQuantity, the result is not
// multiplied by the roof count.
int nGetQuantityShare(CKapDoc* pDoc, CRTruss* pTruss, bool bShownOnly, bool bPerProductionSet)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return 0;
    const int nQuantity = pTruss->nGetQuantity(false, 0);
    if (nQuantity < 0)
        return -1;
    CObArray aOfMark;
    // Hidden trusses and those of other sets take part in the distribution and are filtered out
    // afterwards, so switching layers does not change what a visible truss is allocated.
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aOfMark);
    CRMarkQuantities quantities(kvtrusscounts::aAsTrussAr(aOfMark));
    quantities.vDistribute(nQuantity);
    if (!bPerProductionSet)
        return quantities.nGetCountFor(pTruss, false, bShownOnly);
    // The mark's record cannot tell production sets apart: per set, the
    // share is summed over the design name's trusses of the truss's own set.
    int nShare = 0;
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
    {
        CRTruss* pOther = kvtrusscounts::pTrussAt(aOfMark, i);
        if (pOther == nullptr || pOther->m_strDesignName.CompareNoCase(pTruss->m_strDesignName) != 0)
            continue;
        if (bShownOnly && !bIsShownInActiveFrame(pDoc, pOther))
            continue;
        if (pOther->m_nProductionSet != pTruss->m_nProductionSet)
            continue;
        nShare += quantities.nGetAllocated(pOther);
    }
    return nShare;
}

// The mark is fetched once, for the type of the first truss found, and then given to all trusses
// of the design name, so they stay together under one mark. An empty string means that nothing was
// changed.
CString strGiveNextMark(const CObArray& aTrusses, const CString& strDesignName, CKapDoc* pDoc)
{
    CObArray aNamed;
    vGetTrussesByZqpName(aTrusses, strDesignName, aNamed);
    CRTruss* pFirst = aNamed.GetSize() > 0 ? kvtrusscounts::pTrussAt(aNamed, 0) : nullptr;
    if (pFirst == nullptr || pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return CString();
    const CString strMark = pDoc->pGetFormats()->GetNextMarkIn(pFirst->nGetTypeIndex(pDoc), *pDoc->pGetAllTrussAr());
    for (INT_PTR i = 0; i < aNamed.GetSize(); ++i)
        if (CRTruss* p = kvtrusscounts::pTrussAt(aNamed, i))
            p->vSetMark(strMark);
    return strMark;
}

void vWarnCircularLoads(CRTruss& truss, CKapDoc* pDoc)
{
    constexpr int nNoLoopWarning = 308;
    constexpr UINT nLoopsMessage = 62021;
    // The same setting index goes to vShowWarningOnce below; once its value is nonzero, the search
    // for loops is skipped altogether.
    if (pDoc == nullptr || pDoc->nGetCommonInt(nNoLoopWarning) != 0)
        return;
    CObArray aFound;
    truss.vGetCarrierLoops(aFound);
    CGCArray<CRTrussAr> aLoops;
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        aLoops.Add(static_cast<CRTrussAr*>(aFound[i]));
    if (aLoops.GetSize() == 0)
        return;
    CString strMessage;
    strMessage.LoadString(nLoopsMessage);
    // The loops stand apart from the heading by an empty line.
    strMessage += "\n";
    for (INT_PTR i = 0; i < aLoops.GetSize(); ++i)
    {
        strMessage += "\n";
        // Each name is followed by an arrow, and the truss's own name closes the line. For truss
        // A, a loop holding A and B reads "A -> B -> A".
        for (INT_PTR k = 0; k < aLoops[i]->GetSize(); ++k)
            strMessage += aLoops[i]->pGetTruss(k)->m_strDesignName + " -> ";
        strMessage += truss.m_strDesignName;
    }
    vShowWarningOnce(pDoc, nNoLoopWarning, strMessage, nullptr, 64);
}
