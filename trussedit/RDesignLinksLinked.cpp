/*
 * Collects one representative truss per design group for the mark of a given truss, reading the
 * group map that CRDesignLinks holds and appending to the caller's list.
 */
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/TrussMarks.h"
#include "truss/Truss.h"
#include "trussedit/RDesignLinks.h"

void CRDesignLinks::vGetLinkedTrusses(CKapDoc* pDoc, CRTruss* pTruss, CObArray& aTrusses, UINT nFlags) const
{
    if (pTruss == nullptr)
        return;
    CObArray aCandidates;
    if (pDoc != nullptr && (nFlags & 0x10) != 0 && pDoc->pGetSelection() != nullptr)
    {
        CRSelAr& sel = *pDoc->pGetSelection();
        for (INT_PTR i = 0; i < sel.GetSize(); ++i)
            if (CRTruss* p = dynamic_cast<CRTruss*>(sel.GetAt(i)))
                aCandidates.Add(p);
    }
    else if (pDoc != nullptr)
        vGetTrussesByMark(*pDoc->pGetAllTrussAr(), pTruss->m_strMark, aCandidates);
    // The list may already hold trusses, so its old size shows at the end whether a group was met;
    // if none was, the truss is added alone.
    const INT_PTR nBefore = aTrusses.GetSize();
    CArray<int, int> aGroupsMet;
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i)
    {
        auto* pCandidate = static_cast<CRTruss*>(aCandidates[i]);
        int nGroup = 0;
        if (pCandidate == nullptr || pCandidate->m_strMark.CompareNoCase(pTruss->m_strMark) != 0
            || !m_mapGroupOfTruss.Lookup(pCandidate, nGroup))
            continue;
        bool bMet = false;
        for (INT_PTR g = 0; g < aGroupsMet.GetSize() && !bMet; ++g)
            bMet = aGroupsMet[g] == nGroup;
        if (bMet)
            continue;
        aGroupsMet.Add(nGroup);
        // A candidate with the same design name is replaced by the truss asked about, so the
        // caller gets its own object back and not a twin.
        aTrusses.Add(pCandidate->m_strDesignName == pTruss->m_strDesignName ? pTruss : pCandidate);
    }
    if (aTrusses.GetSize() == nBefore)
        aTrusses.Add(pTruss);
}
