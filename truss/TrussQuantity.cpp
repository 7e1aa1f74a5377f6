// How many pieces a truss and its mark stand for: plies, multiple trusses,
// produced quantities per mark and per production set.
#include "truss/Truss.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "truss/TrussAr.h"

namespace kvtrussquantity
{
constexpr int nQuantityPerMark = 254;
constexpr int nShowAllLayers = 26;

bool bPerMarkQuantities(CKapDoc* pDoc) { return pDoc != nullptr && pDoc->pGetCommon()->nGetInt(nQuantityPerMark) != 0; }
} // namespace kvtrussquantity

// A basic truss answers with its quantity for one production set when bPerMark is off, the
// document's setting is on and nSet is above 0. Other trusses answer with a sum over the mark when
// both bPerMark and the setting are on. In the remaining cases the stored m_nQuantity is the
// answer.
int CRTruss::nGetQuantity(bool bPerMark, short nSet)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return m_nQuantity;
    const bool bSets = kvtrussquantity::bPerMarkQuantities(pDoc);
    if (bIsBasicTruss())
        return !bPerMark && bSets && nSet > 0 ? nGetSetQuantity(nSet) : m_nQuantity;
    if (!bPerMark || !bSets)
        return m_nQuantity;
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), m_strMark, aOfMark);
    // The mark is produced once per production set: the first truss of each
    // set speaks for it.
    CArray<short, short> aSets;
    int nSum = 0;
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i) {
        auto* pTruss = static_cast<CRTruss*>(aOfMark[i]);
        bool bSeen = false;
        for (INT_PTR j = 0; j < aSets.GetSize() && !bSeen; ++j)
            bSeen = aSets[j] == pTruss->m_nProductionSet;
        if (bSeen)
            continue;
        aSets.Add(pTruss->m_nProductionSet);
        // With these arguments the call returns the stored quantity and goes no deeper. Three
        // trusses of sets 1, 1 and 2 with quantities 4, 4 and 3 give 4 + 3 = 7, not 11.
        nSum += pTruss->nGetQuantity(false, 0);
    }
    return nSum;
}

// Counts plies, not trusses: a truss of two plies adds 2. A truss drops out when its layer is
// hidden, unless bAllLayers or the view's show-all flag is set, and when its group differs, case
// aside, unless bIgnoreGroup is set.
short CRTruss::nCountSameMark(bool bAllLayers, bool bIgnoreGroup, short nSet)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    const CRLayers* pLayers = pDoc->pGetLayers();
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    const int nCurrentLayer = pFrame != nullptr ? pFrame->m_nCurLayer : 0;
    const bool bShowAll = pFrame != nullptr && pFrame->bShowFlag(kvtrussquantity::nShowAllLayers);
    // Asked for every design file written: inside a write burst the
    // trusses of the mark come from its index, not from a scan; of those
    // only the mark's very spelling counts.
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), m_strMark, aOfMark);
    int nSum = 0;
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i) {
        auto* pOther = static_cast<CRTruss*>(aOfMark[i]);
        if (pOther->m_strMark != m_strMark)
            continue;
        if (!bAllLayers && !bShowAll && !pLayers->bIsLayerShown(pOther->nGetLayer(), nCurrentLayer))
            continue;
        if (!bIgnoreGroup && pOther->m_strGroup.CompareNoCase(m_strGroup) != 0)
            continue;
        // Below 1, nSet asks for no particular set and the plies are added. For a given set an
        // ordinary truss counts if it belongs to it, while a basic truss adds the quantity it
        // holds for that set: a two-ply truss of set 3 and a basic truss with 5 for set 3 give 7.
        if (nSet < 1)
            nSum += pOther->m_nPlies;
        else if (!pOther->bIsBasicTruss()) {
            if (pOther->m_nProductionSet == nSet)
                nSum += pOther->m_nPlies;
        } else
            nSum += pOther->nGetSetQuantity(nSet);
    }
    return short(nSum);
}

// The first truss with the same mark, case aside, and the same production set hands over its
// stored quantity and its type-active state. Without a match nothing changes, and a basic truss
// keeps its own.
void CRTruss::vTakeQuantityFrom(CRTrussAr& aTrusses)
{
    if (bIsBasicTruss())
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        CRTruss* pOther = aTrusses.pGetTruss(i);
        if (pOther->m_strMark.CompareNoCase(m_strMark) != 0 || pOther->m_nProductionSet != m_nProductionSet)
            continue;
        m_nQuantity = pOther->nGetQuantity(false, 0);
        vSetTypeNoActive(pOther->bTypeNoActive() ? 1 : 0);
        return;
    }
}

// Without a document the answer is yes, in line with nGetQuantity, which then returns the stored
// quantity.
bool CRTruss::bUseOwnQuantity()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc == nullptr || pDoc->pGetCommon()->nGetInt(kvtrussquantity::nQuantityPerMark) == 0;
}

void CRTruss::vSetSpacing(double dSpacing)
{
    m_dSpacing = dSpacing;
    // Family 6 keeps its spacing in a second field as well, and the two must stay equal.
    if (m_Type.m_nFamily == 6)
        m_dLadderSpacing = dSpacing;
}

void CRTruss::vSetMultipleCountFromList(CRTrussAr& aTrusses)
{
    // The flag of the first truss decides for the whole list. Below, the count is finished before
    // it is written, and trusses that are not multiple get it too: three multiple trusses among
    // five give all five the number 3.
    if (aTrusses.GetSize() == 0 || !aTrusses.pGetTruss(0)->m_bAutoLadderCount)
        return;
    int nMultiple = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (aTrusses.pGetTruss(i)->bIsMultiple())
            ++nMultiple;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        aTrusses.pGetTruss(i)->m_nMultipleCount = nMultiple;
}

// Orders by plies, then by design case. A result of 0 means equal in these two, not that the
// trusses are the same.
int CRTruss::nCompare(const CRTruss& other) const
{
    if (m_nPlies != other.m_nPlies)
        return m_nPlies < other.m_nPlies ? -1 : 1;
    if (m_nDesignCase != other.m_nDesignCase)
        return m_nDesignCase < other.m_nDesignCase ? -1 : 1;
    return 0;
}

// Adds to aResult without clearing it, and finds this truss as well if it is in the document.
// Marks are compared with their case.
void CRTruss::vGetSameMarkTrusses(CObArray& aResult)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (pAll->pGetTruss(i)->m_strMark == m_strMark)
            aResult.Add(pAll->GetAt(i));
}

void CRTruss::vGetOtherSameMarkTrusses(const CObArray& aTrusses, CObArray& aResult)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        static_cast<CRTruss*>(aTrusses[i])->vGetSameMarkTrusses(aResult);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        // The search above also brings in the truss that asked, so it is taken out here; otherwise
        // vSetProperties would treat a truss as its own companion. A negative place means it was
        // not found.
        const int n = iFindInArray(aResult, aTrusses[i]);
        if (n >= 0)
            aResult.RemoveAt(n);
    }
}

void CRTruss::vAddMarkToList(CStringArray& aMarks) const
{
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (aMarks[i] == m_strMark)
            return;
    aMarks.Add(m_strMark);
}
