/*
 * Works through plain arrays of truss pointers: it picks trusses into a second array, drops them
 * in place, moves marks and quantities between them, and sorts them or their marks. Entries are
 * read through a checked cast, so an entry that is no truss is passed over. Marks, counts and
 * spacings are written to the truss objects themselves, so a change shows in whichever other array
 * holds the same truss. Some of the work takes a document from its caller, while quantities by
 * mark and sorting by height ask for the active one.
 */
#include "designlink/TrussLists.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "designlink/DesignOrder.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussPredicates.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "trussdata/RChord.h"
#include "trussdata/RFormats.h"
#include "trussedit/MarkText.h"
#include "trussedit/RDesignLinks.h"
#include "truss/Truss.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kvtrusslists
{
// The checked cast gives null both for a null entry and for an object of another class, so callers
// test the result before using it.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// A scab is a member set off the truss's own plane.
bool bHasScabs(CKapDoc* pDoc, CRTruss& truss)
{
    // This has to come before the chord loop: a truss whose geometry is not to be had counts as
    // one without scabs.
    if (!truss.bHasGeometry(pDoc))
        return false;
    for (INT_PTR i = 0; i < truss.m_aChords.GetSize(); ++i)
        if (static_cast<CRChord*>(truss.m_aChords[i])->bIsOffsetMember(truss.m_dWidth))
            return true;
    return false;
}

// The cast to unsigned char matters: isdigit is undefined for negative values, which a plain char
// can hold for letters outside ASCII.
bool bStartsWithDigit(const CString& s) { return !s.IsEmpty() && std::isdigit(static_cast<unsigned char>(s[0])); }

// Both modes keep the start number itself. A start of 0 or less means there is no number to
// compare by, and the text of the start is used instead.
bool bKeepNumber(const CString& strNumber, int nMode, int nStart, const CString& strStart)
{
    if (nMode != 1 && nMode != 2)
        return true;
    // With start 12, number 9 compares as -1 by value and is kept by mode 1. Compared as text, "9"
    // would come after "12" and be dropped.
    const int nCompare = nStart > 0 ? (std::atoi(strNumber) < nStart ? -1 : std::atoi(strNumber) > nStart ? 1 : 0)
                                    : strNumber.CompareNoCase(strStart);
    return nMode == 1 ? nCompare <= 0 : nCompare >= 0;
}

// The joist flag stands in for the family only; the variant must still match. A flagged member of
// another family with variant 3 is taken for family 8 when variant 3 or every variant is asked
// for.
bool bOfType(const CRTruss& truss, int nFamily, int nVariant)
{
    const bool bFamily = truss.m_Type.m_nFamily == nFamily || (nFamily == 8 && truss.bGetJoistFlag());
    return bFamily && ((nVariant & 0x8000) != 0 || truss.m_Type.m_nVariant == nVariant);
}

void vSetMarkOnAll(const CObArray& aTrusses, const CString& strMark)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(aTrusses, i))
            pTruss->vSetMark(strMark);
}

// The first entry that really is a truss, which need not be entry 0; null for an array without
// one.
CRTruss* pFirstTruss(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(aTrusses, i))
            return pTruss;
    return nullptr;
}
} // namespace kvtrusslists

// The prefix must match in case, while marks already listed are compared without regard to case.
// The truss stored with a mark is the first one met and is not replaced by later ones.
void vCollectMarksFrom(const CObArray& aTrusses, const CString& strPrefix, CRMarkTrussAr& aMarks, int nMode,
                       const CString& strStart)
{
    // A start such as "12A" reads as 12. One that does not begin with a digit gives -1, which
    // sends bKeepNumber to the text comparison.
    const int nStart = kvtrusslists::bStartsWithDigit(strStart) ? std::atoi(strStart) : -1;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvtrusslists::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        CString strOwnPrefix, strNumber, strSuffix;
        vSplitLittra(pTruss->m_strMark, strOwnPrefix, strNumber, strSuffix);
        if (strOwnPrefix != strPrefix || !kvtrusslists::bKeepNumber(strNumber, nMode, nStart, strStart))
            continue;
        bool bListed = false;
        // This also looks through marks the caller had in the array beforehand, so repeated calls
        // can build up one list without doubles.
        for (size_t j = 0; j < aMarks.size() && !bListed; ++j)
            bListed = aMarks[j].strMark.CompareNoCase(pTruss->m_strMark) == 0;
        if (!bListed)
            aMarks.push_back(CRMarkTruss{pTruss->m_strMark, pTruss});
    }
}

void vGetTrussesByType(const CObArray& aTrusses, int nFamily, int nVariant, CObArray& aResult)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvtrusslists::pTrussAt(aTrusses, i); pTruss != nullptr && kvtrusslists::bOfType(*pTruss, nFamily, nVariant))
            aResult.Add(pTruss);
}

// A basic truss can thus turn up in the result of several sets, any other truss only in that of
// its own set.
void vGetTrussesOfProductionSet(const CObArray& aTrusses, int nSet, CObArray& aResult)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvtrusslists::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        // A basic truss stands for counts in several sets at once.
        const bool bIn = pTruss->bIsBasicTruss() ? pTruss->nGetSetQuantity(nSet) > 0 : pTruss->m_nProductionSet == nSet;
        if (bIn)
            aResult.Add(pTruss);
    }
}

// A set without trusses still gets its empty array, so in a list that came in empty, entry k - 1
// belongs to set k. With three sets, an ordinary truss whose set is 0 or 4 lands in none of them.
void vSplitTrussesByProductionSet(int nSets, const CObArray& aTrusses, CGCArray<CObArray>& aSets)
{
    if (nSets <= 0)
    {
        auto* pAll = new CObArray;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (CRTruss* pTruss = kvtrusslists::pTrussAt(aTrusses, i))
                pAll->Add(pTruss);
        aSets.Add(pAll);
        return;
    }
    for (int nSet = 1; nSet <= nSets; ++nSet)
    {
        auto* pSet = new CObArray;
        vGetTrussesOfProductionSet(aTrusses, nSet, *pSet);
        aSets.Add(pSet);
    }
}

// The limit is strict: against 7200, a length of 7200.5 is taken and 7201 is not. The given truss
// is itself in the result when the array holds it.
void vGetTrussesOfSameLength(const CObArray& aTrusses, const CRTruss* pTruss, CObArray& aResult)
{
    if (pTruss == nullptr)
        return;
    const double dLength = pTruss->dGetPlanLength();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i); p != nullptr && std::fabs(p->dGetPlanLength() - dLength) < 1.0)
            aResult.Add(p);
}

// Only names met during this call count as seen; trusses already in aResult are not looked at.
// Names are compared exactly, case included.
void vGetFirstPerZqpName(const CObArray& aTrusses, CObArray& aResult)
{
    CStringArray aNames;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvtrusslists::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        bool bSeen = false;
        for (INT_PTR j = 0; j < aNames.GetSize() && !bSeen; ++j)
            bSeen = aNames[j] == pTruss->m_strDesignName;
        if (bSeen)
            continue;
        aNames.Add(pTruss->m_strDesignName);
        aResult.Add(pTruss);
    }
}

// Entries are matched by pointer, so a truss that merely has the same mark as one in the
// document's main array is dropped.
void vKeepDocumentTrusses(CKapDoc* pDoc, CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return;
    const CRTrussAr& aMain = *pDoc->pGetTrussAr();
    // Running from the end keeps the indices still to be visited valid, since RemoveAt shifts only
    // the entries behind the removed one.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
    {
        bool bFound = false;
        for (INT_PTR j = 0; j < aMain.GetSize() && !bFound; ++j)
            bFound = aMain.GetAt(j) == aTrusses.GetAt(i);
        if (!bFound)
            aTrusses.RemoveAt(i);
    }
}

void vRemoveTrussesWithMark(CObArray& aTrusses, const CString& strMark)
{
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (const CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i); p != nullptr && p->m_strMark.CompareNoCase(strMark) == 0)
            aTrusses.RemoveAt(i);
}

// Narrower than vGetTrussesByType: the joist flag is not asked, so family 8 removes only trusses
// whose own family is 8, and only exactly -1 stands for every variant.
void vRemoveTrussesOfType(CObArray& aTrusses, int nFamily, int nVariant)
{
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
    {
        const CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i);
        if (p != nullptr && p->m_Type.m_nFamily == nFamily && (nVariant == -1 || p->m_Type.m_nVariant == nVariant))
            aTrusses.RemoveAt(i);
    }
}

void vRemoveDuplicateMarks(CObArray& aTrusses)
{
    // One pass keeps the first truss of each mark: every redraw asks this of
    // the whole house, and a search of the trusses before each one made it
    // quadratic.
    std::unordered_set<std::string> seen;
    seen.reserve(size_t(aTrusses.GetSize()));
    INT_PTR nKept = 0;
    kvmarks::CRRepeatedText repeated;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i);
        // Entries that are no truss stay. A truss stays when its key is new to the set, which
        // insert reports in second; bRepeats is asked first and spares building a key. Since nKept
        // never passes i, the write cannot overtake the read. Marks T1, T2, T1 leave T1, T2 and
        // nKept 2.
        if (p == nullptr || (!repeated.bRepeats(p->m_strMark) && seen.insert(kvmarks::strMarkKey(p->m_strMark)).second))
            aTrusses[nKept++] = aTrusses[i];
    }
    // Cuts off the leftover tail, whose pointers were either copied forward or dropped; the
    // trusses themselves are not deleted.
    aTrusses.SetSize(nKept);
}

// Appends exactly one quantity per mark, in the order of aMarks, so callers can pair the two
// arrays by index when aQuantities came in empty.
void vGetMarkQuantities(const CStringArray& aMarks, const CObArray& aTrusses, CArray<short, short>& aQuantities)
{
    // One pass finds each mark's first truss; a search per mark would make
    // the quantities of a house quadratic in its trusses.
    CObArray aFirsts;
    vGetFirstTrussPerMark(aTrusses, aFirsts);
    std::unordered_map<std::string, CRTruss*> firsts;
    firsts.reserve(size_t(aFirsts.GetSize()));
    // emplace leaves an existing key alone, so if two entries give the same key the earlier truss
    // stands for it.
    for (INT_PTR i = 0; i < aFirsts.GetSize(); ++i)
        if (auto* pTruss = static_cast<CRTruss*>(aFirsts[i]))
            firsts.emplace(kvmarks::strMarkKey(pTruss->m_strMark), pTruss);
    // A mark without a quantity of its own counts the plies of every truss
    // of that exact mark in the document, as nCountSameMark(true, true, 0)
    // does; counted for all marks in one pass, the first time one needs it.
    std::unordered_map<std::string, int> plies;
    bool bCounted = false;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        const auto it = firsts.find(kvmarks::strMarkKey(aMarks[i]));
        CRTruss* pFirst = it != firsts.end() ? it->second : nullptr;
        int nQuantity = pFirst != nullptr ? pFirst->nGetQuantity(true, 0) : 0;
        // A mark without a truss has quantity 0 by now, so a negative one can only come from a
        // truss and pFirst is not null in this branch.
        if (nQuantity < 0)
        {
            CKapDoc* pDoc = pGetActiveDoc();
            if (pDoc != nullptr && !bCounted)
            {
                const CRTrussAr* pAll = pDoc->pGetAllTrussAr();
                for (INT_PTR k = 0; k < pAll->GetSize(); ++k)
                    if (const CRTruss* p = pAll->pGetTruss(k))
                        plies[std::string(p->m_strMark.GetString(), size_t(p->m_strMark.GetLength()))] += p->m_nPlies;
                bCounted = true;
            }
            const auto itPlies =
                plies.find(std::string(pFirst->m_strMark.GetString(), size_t(pFirst->m_strMark.GetLength())));
            nQuantity = pDoc != nullptr && itPlies != plies.end() ? short(itPlies->second) : 0;
        }
        aQuantities.Add(short(nQuantity));
    }
}

// Every truss of the mark carries the count, so all of them go down together: 2 becomes 1, and 0
// stays 0.
void vReleaseFromMark(const CObArray& aTrusses, const CString& strMark)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i);
        if (p != nullptr && p->m_strMark.CompareNoCase(strMark) == 0 && p->nGetMultipleCount() - 1 >= 0)
            p->vSetMultipleCount(p->nGetMultipleCount() - 1);
    }
}

// Example: two multiple trusses marked T5 join T1, whose first truss has count 2. Each of the two
// lowers all T5 trusses by one, k becomes 2, and both the group and the T1 trusses end with 4. A
// group truss that is not multiple, or already has the target mark, adds nothing to k but still
// receives the total.
void vCollectIntoMark(CKapDoc* pDoc, const CObArray& aGroup, const CString& strTarget)
{
    if (pDoc == nullptr)
        return;
    CRTrussAr& aMain = *pDoc->pGetTrussAr();
    int k = 0;
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
    {
        CRTruss* p = kvtrusslists::pTrussAt(aGroup, i);
        if (p == nullptr || !p->bIsMultiple() || p->m_strMark.CompareNoCase(strTarget) == 0)
            continue;
        ++k;
        vReleaseFromMark(aMain, p->m_strMark);
    }
    CRTruss* pTargetFirst = pFindTrussByName(strTarget, aMain, 0, false);
    // Read before the loops below write any count, because the group may itself contain the
    // target's first truss. A target mark that no truss carries yet starts from 0.
    const int a = pTargetFirst != nullptr ? pTargetFirst->nGetMultipleCount() : 0;
    for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
        if (CRTruss* p = kvtrusslists::pTrussAt(aGroup, i))
            p->vSetMultipleCount(a + k);
    // The group still has its old marks here, so this loop reaches only trusses already carrying
    // the target mark; that is why the group is written separately above.
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        if (CRTruss* p = aMain.pGetTruss(i); p != nullptr && p->m_strMark.CompareNoCase(strTarget) == 0)
            p->vSetMultipleCount(a + k);
}

void vSetLinkedQuantity(CKapDoc* pDoc, CRTruss* pTruss, int nQuantity)
{
    if (pDoc == nullptr || pTruss == nullptr || pDoc->pGetDesignLinks() == nullptr)
        return;
    CObArray aLinked;
    pDoc->pGetDesignLinks()->vGetLinkedTrusses(pDoc, pTruss, aLinked, 0);
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i)
        if (CRTruss* p = kvtrusslists::pTrussAt(aLinked, i))
            p->m_nQuantity = nQuantity;
}

// Call this while m_nPlies still holds the old number: it is the divisor here and is not updated.
// Going from 2 to 3 plies, a fixed count of 6 becomes 6 / 2 * 3 = 9, and a quantity of 10 passes
// on as 10 - 6 + 9 = 13 to the linked trusses.
void vScaleFixedCount(CKapDoc* pDoc, CRTruss* pTruss, int nPlies)
{
    if (pTruss == nullptr || !pTruss->bHasFixedCount() || pTruss->m_nPlies <= 0)
        return;
    // The old count and quantity are both taken before the new count is set, since the linked
    // quantity is worked out by swapping the old share for the new one.
    const int c = pTruss->nGetFixedCount();
    const int q = pTruss->nGetQuantity(false, 0);
    const int nNewFixed = (c / pTruss->m_nPlies) * nPlies;
    pTruss->vSetFixedCount(nNewFixed);
    vSetLinkedQuantity(pDoc, pTruss, q - c + nNewFixed);
}

// The mark is fetched once, before any truss changes, and the first truss's type decides it even
// when the group mixes types.
void vGiveGroupNextMark(CKapDoc* pDoc, const CObArray& aTrusses)
{
    CRTruss* pFirst = kvtrusslists::pFirstTruss(aTrusses);
    if (pDoc == nullptr || pFirst == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    kvtrusslists::vSetMarkOnAll(aTrusses, pDoc->pGetFormats()->GetNextMarkIn(pFirst->nGetTypeIndex(pDoc), *pDoc->pGetTrussAr()));
}

void vGiveCommonNextMark(CKapDoc* pDoc, const CObArray& aTrusses)
{
    CRTruss* pFirst = kvtrusslists::pFirstTruss(aTrusses);
    if (pDoc == nullptr || pFirst == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    // A type without a mark format gives no mark; the trusses keep theirs.
    const CString strMark = pDoc->pGetFormats()->GetNextMark(pFirst->nGetTypeIndex(pDoc));
    if (!strMark.IsEmpty())
        kvtrusslists::vSetMarkOnAll(aTrusses, strMark);
}

// Each truss is asked for by its own type, so a mixed group can receive marks of different
// formats. A truss whose type yields no mark keeps its own.
void vGiveEachNextMark(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return;
    // One after the other, so that each truss's new mark is taken before
    // the next one looks for a free mark.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i))
            if (const CString strMark = pDoc->pGetFormats()->GetNextMark(p->nGetTypeIndex(pDoc)); !strMark.IsEmpty())
                p->vSetMark(strMark);
}

// Needs two passes, because the largest value is known only after the last truss: 600, 1200 and
// 900 all become 1200.
void vSetCommonLoadSpacing(const CObArray& aTrusses)
{
    bool bAny = false;
    double dMax = 0.0;
    // bAny lets the first truss set the maximum whatever its value, so the starting 0 never
    // competes with real spacings.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (const CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i); p != nullptr && (!bAny || p->dGetLoadCC() > dMax))
        {
            dMax = p->dGetLoadCC();
            bAny = true;
        }
    if (!bAny)
        return;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i))
            p->m_dLoadCC = dMax;
}

// "T9-12" becomes "T009-012". Runs of three or more digits are left alone, so text order follows
// the numbers only up to 999: "T1000" sorts before "T999".
CString strPadDigitRuns(const CString& strText)
{
    CString strKey;
    const int n = strText.GetLength();
    // The loop header has no step: the branch for other characters moves i by one, the digit
    // branch jumps it past the whole run.
    for (int i = 0; i < n;)
    {
        if (!std::isdigit(static_cast<unsigned char>(strText[i])))
        {
            strKey += strText[i++];
            continue;
        }
        int j = i;
        while (j < n && std::isdigit(static_cast<unsigned char>(strText[j])))
            ++j;
        // nPad starts at the length of the run, so "9" gets two zeros, "12" one and "123" none.
        for (int nPad = j - i; nPad < 3; ++nPad)
            strKey += '0';
        strKey += strText.Mid(i, j - i);
        i = j;
    }
    return strKey;
}

// An exchange sort that is not stable: trusses with equal names can change places when a smaller
// name is swapped in past them.
void vSortTrussesByZqpName(CObArray& aTrusses)
{
    // The key is built afresh from whatever stands at the index now, so it stays right after a
    // swap. An entry that is no truss has an empty key and moves to the front.
    auto key = [&](INT_PTR i) {
        const CRTruss* p = kvtrusslists::pTrussAt(aTrusses, i);
        return p != nullptr ? strPadDigitRuns(p->m_strDesignName) : CString();
    };
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aTrusses.GetSize(); ++j)
            if (key(j).Compare(key(i)) < 0)
            {
                CObject* p = aTrusses[i];
                aTrusses[i] = aTrusses[j];
                aTrusses[j] = p;
            }
}

// The pair's entry 0 has to describe the mark at position i throughout the inner loop, and entry 1
// the mark being compared with it. The outer loop runs to the very last mark, so that one is
// tested for removal too.
void vSortMarksForDesign(CStringArray& aMarks)
{
    CRMarkSortPair pair;
    for (INT_PTR i = 0; i < aMarks.GetSize();)
    {
        // After the removal the next mark stands at i, so i must not advance here.
        if (!pair.bSetEntry(0, aMarks[i]))
        {
            aMarks.RemoveAt(i);
            continue;
        }
        for (INT_PTR j = i + 1; j < aMarks.GetSize(); ++j)
        {
            // A mark that cannot be entered is only skipped here; it is removed when the outer
            // loop reaches it.
            if (!pair.bSetEntry(1, aMarks[j]) || !pair.bFirstGoesAfter())
                continue;
            const CString strMark = aMarks[i];
            aMarks[i] = aMarks[j];
            aMarks[j] = strMark;
            // Has to follow the swap: the mark that was second is now the one at i, and further
            // comparisons must be made against it.
            pair.vTakeSecond();
        }
        ++i;
    }
}

// A mark without a truss, or every mark when no document is active, is ranked with height 0 and
// stays in the list.
void vSortMarksByHeight(CStringArray& aMarks)
{
    if (aMarks.GetSize() < 2)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    CRDesignValueAr aValues;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        double dZ = 0.0;
        int nCount = 0;
        if (pDoc != nullptr)
            if (CRTruss* p = pFindTrussByName(aMarks[i], *pDoc->pGetAllTrussAr(), 0, false))
                dGetHighestSupportZ(p, dZ, nCount);
        aValues.push_back(CRDesignValue{aMarks[i], dZ});
    }
    vSortByValueDesc(aValues);
    // The order is written back by position, which relies on one value having been added per mark
    // above.
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        aMarks[i] = aValues[size_t(i)].strText;
}

bool bDesignedTrussHidden(CKapDoc* pDoc, bool bDesignedOnly)
{
    if (pDoc == nullptr)
        return false;
    const CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i) {
        CRTruss* pTruss = kvtrusslists::pTrussAt(*pAll, i);
        if (pTruss != nullptr && (!bDesignedOnly || pTruss->bHasDesignFile()) && !bPassesLayerRule(pDoc, pTruss))
            return true;
    }
    return false;
}

// Trusses of one mark can lie on different layers, so a visible one does not end the search.
bool bMarkInHiddenLayer(CKapDoc* pDoc, const CString& strMark)
{
    if (pDoc == nullptr)
        return false;
    // Out of sight as the active window draws: with all layers shown only a
    // hidden background layer hides a truss.
    const CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (CRTruss* pTruss = kvtrusslists::pTrussAt(*pAll, i);
            pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strMark) == 0 && !bPassesLayerRule(pDoc, pTruss))
            return true;
    return false;
}

// Names already in aNames count as known. The scab test comes before the name check, so a truss
// whose name is listed is still examined.
void vGetScabTrussNames(CKapDoc* pDoc, const CObArray& aTrusses, CStringArray& aNames)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvtrusslists::pTrussAt(aTrusses, i);
        if (pTruss == nullptr || !kvtrusslists::bHasScabs(pDoc, *pTruss))
            continue;
        bool bKnown = false;
        for (INT_PTR j = 0; j < aNames.GetSize() && !bKnown; ++j)
            bKnown = aNames[j] == pTruss->m_strDesignName;
        if (!bKnown)
            aNames.Add(pTruss->m_strDesignName);
    }
}
