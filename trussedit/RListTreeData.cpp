/*
 * Holds the objects behind the items of the truss list and answers for them: name, quantity,
 * order, opening, removal and replacement. The truss, cassette and brace or decking kinds each
 * keep an array of object pointers and pass the array work to the shared helpers in
 * kvlisttreedata. For a mass replacement one CRListReplacements is prepared and handed to each
 * item's vReplaceMany. For a sort, a CRListSortKeys passed as lSort lets nCompareTreeItems reuse
 * the name keys cached in the items; with 0 it falls back to each item's nCompare.
 */
#include "trussedit/RListTreeData.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "commands/RCommand.h"
#include "designlink/TrussCounts.h"
#include "designlink/TrussLists.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// Indexes the old objects and finds out whether the replacements are independent, so that a list
// can take them in one pass. That fails when an old object repeats or a new one is also old: with
// A to B and B to C, a list holding A must end with C, which only works step by step. A null new
// object does not prevent the single pass.
CRListReplacements::CRListReplacements(const CObArray& aOld, const CObArray& aNew) : m_aOld(aOld), m_aNew(aNew)
{
    m_mapOld.reserve(size_t(aOld.GetSize()));
    // emplace stands before the &&, so every old object enters the map even after a repeat has
    // cleared the flag; a repeat keeps its first index.
    for (INT_PTR i = 0; i < aOld.GetSize(); ++i)
        m_bAtOnce = m_mapOld.emplace(aOld[i], i).second && m_bAtOnce;
    for (INT_PTR i = 0; i < aNew.GetSize() && m_bAtOnce; ++i)
        m_bAtOnce = aNew[i] == nullptr || m_mapOld.count(aNew[i]) == 0;
}

namespace kvlisttreedata
{
enum : UINT
{
    ID_END_COMMAND = 32814,
    ID_PROPERTIES = 32816,
    ID_OPEN_TRUSS_PDF = 3105,
};
enum : int
{
    nTypeCassette = 20,
};

bool bHolds(const CObArray& a, const CObject* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == p)
            return true;
    return false;
}

// A list leaves in its order, from the front, where taking one out moves
// none of the rest.
void vRemoveFirst(CObArray& a, const CObject* p)
{
    // The const GetData() gives plain pointers for std::find. Only the first match leaves, and an
    // object not in the list changes nothing.
    const CObject* const* pBegin = std::as_const(a).GetData();
    const CObject* const* pEnd = pBegin + a.GetSize();
    if (const CObject* const* pAt = std::find(pBegin, pEnd, p); pAt != pEnd)
        a.RemoveAt(pAt - pBegin);
}

// Changes only the first place of pOld. A null pNew means removal, and so does one already listed:
// in A, B, replacing A by B leaves just B.
void vReplaceIn(CObArray& a, CObject* pOld, CObject* pNew)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == pOld)
        {
            // A replacement the list holds already would stand in it twice.
            if (pNew != nullptr && !bHolds(a, pNew))
                a[i] = pNew;
            else
                a.RemoveAt(i);
            return;
        }
}

// vReplaceIn for every replacement, in their order. A replacement finds the
// first place of its old object, which no earlier one touched (old objects
// do not repeat and no new one is old); whether the list already holds the
// new one depends on those made before it.
void vReplaceManyIn(CObArray& a, const CRListReplacements& r, CObject* (*pfnNew)(CObject*))
{
    // Dependent replacements must see each other's results, so they run singly.
    if (!r.m_bAtOnce)
    {
        for (INT_PTR i = 0; i < r.m_aOld.GetSize(); ++i)
            vReplaceIn(a, r.m_aOld[i], pfnNew(r.pNewAt(i)));
        return;
    }
    std::vector<std::pair<INT_PTR, INT_PTR>> aFirsts; // the old one's place among the old, its place here
    std::unordered_map<const CObject*, int> mapHeld;
    // The counter reaches 1 only at an object's first occurrence, so later copies stay untouched,
    // as in vReplaceIn.
    for (INT_PTR j = 0; j < a.GetSize(); ++j)
        if (const auto it = r.m_mapOld.find(a[j]); it != r.m_mapOld.end() && ++mapHeld[a[j]] == 1)
            aFirsts.emplace_back(it->second, j);
    if (aFirsts.empty())
        return;
    // Back to replacement order, because the first of two old objects with the same new one gets
    // it. With A and B both becoming X, the list B, C, A turns into C, X; in list order it would
    // be X, C.
    std::sort(aFirsts.begin(), aFirsts.end());
    mapHeld.clear();
    // Counts every object now in the list, so that the test for an already held replacement is a
    // lookup and not a search. The loop below keeps the counts in step with each change.
    for (INT_PTR j = 0; j < a.GetSize(); ++j)
        ++mapHeld[a[j]];
    std::vector<bool> aGone(size_t(a.GetSize()), false);
    for (const auto& [nOld, j] : aFirsts)
    {
        --mapHeld[a[j]];
        CObject* pNew = pfnNew(r.pNewAt(nOld));
        // A replacement the list holds already would stand in it twice.
        if (pNew != nullptr && mapHeld[pNew] == 0)
        {
            a[j] = pNew;
            ++mapHeld[pNew];
        }
        else
            aGone[size_t(j)] = true;
    }
    // Closes the gaps in one pass and keeps the order. Writing in place works because nKept never
    // passes j.
    INT_PTR nKept = 0;
    for (INT_PTR j = 0; j < a.GetSize(); ++j)
        if (!aGone[size_t(j)])
            a[nKept++] = a[j];
    a.SetSize(nKept);
}

CObject* pAsIs(CObject* p) { return p; }
// Anything but a truss becomes null, which the replace helpers treat as a removal, so a truss list
// takes in no other kind.
CObject* pAsTruss(CObject* p) { return dynamic_cast<CRTruss*>(p); }

CMainFrame* pListMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

void vOpenProperties(int nKind)
{
    if (CMainFrame* pFrame = pListMainFrame())
    {
        // The filter is set before the command is posted, so it is in place when the frame handles
        // the command later.
        pFrame->m_nTypeFilter = nKind;
        pFrame->PostMessage(WM_COMMAND, ID_PROPERTIES, 0);
    }
}

// The design name, or the mark while there is no design name; empty for null.
CString strTrussName(CRTruss* pTruss)
{
    return pTruss == nullptr ? CString() : pTruss->m_strDesignName.IsEmpty() ? pTruss->m_strMark : pTruss->m_strDesignName;
}
} // namespace kvlisttreedata

// --- trusses ----------------------------------------------------------------

CRTrussTreeData::CRTrussTreeData(const CObArray& aTrusses)
{
    // Objects that are not trusses are dropped here, so the item can end up with fewer objects
    // than it was given, or none.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]))
            m_aTrusses.Add(pTruss);
}

CObject* CRTrussTreeData::pGetFirst() { return m_aTrusses.GetSize() > 0 ? m_aTrusses[0] : nullptr; }
CRTruss* CRTrussTreeData::pGetTruss() { return m_aTrusses.GetSize() > 0 ? m_aTrusses.pGetTruss(0) : nullptr; }

// The whole item joins the selection, but aTrusses gets only its first truss. The other kinds
// leave that second array alone.
void CRTrussTreeData::vAppendObjects(CObArray& aSelection, CObArray& aTrusses)
{
    aSelection.Append(m_aTrusses);
    if (CRTruss* pFirst = pGetTruss())
        aTrusses.Add(pFirst);
}

int CRTrussTreeData::nGetCount(CKapDoc* pDoc) { return nGetTotalCount(pDoc, m_aTrusses); }

bool CRTrussTreeData::bCountDiffers(CKapDoc* pDoc)
{
    // Compares the item's total with the count of each non-basic truss's mark. With a total of 5
    // and a count of 3 for some mark, the answer is true at once; an empty item gives false.
    const int nTotal = nGetTotalCount(pDoc, m_aTrusses);
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = m_aTrusses.pGetTruss(i);
        if (pTruss == nullptr || pTruss->bIsBasicTruss())
            continue;
        if (nTotal != nGetMarkCount(m_aTrusses, pTruss->m_strMark, 0))
            return true;
    }
    return false;
}

bool CRTrussTreeData::bContains(CObject* pObject) { return kvlisttreedata::bHolds(m_aTrusses, pObject); }
void CRTrussTreeData::vRemove(CObject* pObject) { kvlisttreedata::vRemoveFirst(m_aTrusses, pObject); }
bool CRTrussTreeData::bIsEmpty() { return m_aTrusses.GetSize() == 0; }

int CRTrussTreeData::nCompare(CRListTreeData* pOther)
{
    // An item without a truss counts as having an empty name, so a named truss item compares
    // greater than it.
    CRTruss* pOtherTruss = pOther != nullptr ? pOther->pGetTruss() : nullptr;
    return nCompareNatural(strSortName(), kvlisttreedata::strTrussName(pOtherTruss));
}

CString CRTrussTreeData::strSortName() { return kvlisttreedata::strTrussName(pGetTruss()); }

bool CRTrussTreeData::bAllOfType(short nTypeIndex, CKapDoc* pDoc)
{
    // Without this an empty item would pass the loop and count as being of every type.
    if (m_aTrusses.GetSize() == 0)
        return false;
    for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = m_aTrusses.pGetTruss(i); pTruss == nullptr || pTruss->nGetTypeIndex(pDoc) != nTypeIndex)
            return false;
    return true;
}

void CRTrussTreeData::vOpen(CKapDoc*)
{
    using namespace kvlisttreedata;
    CMainFrame* pFrame = pListMainFrame();
    if (pGetTruss() == nullptr || pFrame == nullptr)
        return;
    // A running command that does not allow selecting in the list is ended first. SendMessage
    // waits for that to be handled, while the opening is only posted and runs after this call has
    // returned.
    if (pFrame->m_pCommand != nullptr && !pFrame->m_pCommand->bAllowListSelect())
        pFrame->SendMessage(WM_COMMAND, ID_END_COMMAND, 0);
    pFrame->PostMessage(WM_COMMAND, ID_OPEN_TRUSS_PDF, 0);
}

void CRTrussTreeData::vReplace(CObject* pOld, CObject* pNew)
{
    // The cast turns a replacement that is no truss into null, so pOld then leaves the list.
    kvlisttreedata::vReplaceIn(m_aTrusses, pOld, dynamic_cast<CRTruss*>(pNew));
}

void CRTrussTreeData::vReplaceMany(const CRListReplacements& replacements)
{
    kvlisttreedata::vReplaceManyIn(m_aTrusses, replacements, &kvlisttreedata::pAsTruss);
}

// --- cassettes --------------------------------------------------------------

CRCassetteTreeData::CRCassetteTreeData(const CObArray& aCassettes) { m_aCassettes.Append(aCassettes); }

CObject* CRCassetteTreeData::pGetFirst() { return m_aCassettes.GetSize() > 0 ? m_aCassettes[0] : nullptr; }

void CRCassetteTreeData::vAppendObjects(CObArray& aSelection, CObArray&) { aSelection.Append(m_aCassettes); }

int CRCassetteTreeData::nGetCount(CKapDoc*) { return (int)m_aCassettes.GetSize(); }

bool CRCassetteTreeData::bContains(CObject* pObject) { return kvlisttreedata::bHolds(m_aCassettes, pObject); }
void CRCassetteTreeData::vRemove(CObject* pObject) { kvlisttreedata::vRemoveFirst(m_aCassettes, pObject); }
bool CRCassetteTreeData::bIsEmpty() { return m_aCassettes.GetSize() == 0; }

int CRCassetteTreeData::nCompare(CRListTreeData* pOther)
{
    // An item whose first object is no cassette compares by an empty name.
    auto* pTheirs = pOther != nullptr ? dynamic_cast<CRCassette*>(pOther->pGetFirst()) : nullptr;
    return nCompareNatural(strSortName(), pTheirs != nullptr ? pTheirs->strGetName() : CString());
}

CString CRCassetteTreeData::strSortName()
{
    auto* pMine = dynamic_cast<CRCassette*>(pGetFirst());
    return pMine != nullptr ? pMine->strGetName() : CString();
}

void CRCassetteTreeData::vOpen(CKapDoc*) { kvlisttreedata::vOpenProperties(kvlisttreedata::nTypeCassette); }

void CRCassetteTreeData::vReplace(CObject* pOld, CObject* pNew)
{
    kvlisttreedata::vReplaceIn(m_aCassettes, pOld, pNew);
}

void CRCassetteTreeData::vReplaceMany(const CRListReplacements& replacements)
{
    kvlisttreedata::vReplaceManyIn(m_aCassettes, replacements, &kvlisttreedata::pAsIs);
}

// --- braces and decking -----------------------------------------------------

CRObjectTreeData::CRObjectTreeData(const CObArray& aObjects, int nType) : m_nType(nType)
{
    m_aObjects.Append(aObjects);
}

CObject* CRObjectTreeData::pGetFirst() { return m_aObjects.GetSize() > 0 ? m_aObjects[0] : nullptr; }

void CRObjectTreeData::vAppendObjects(CObArray& aSelection, CObArray&) { aSelection.Append(m_aObjects); }

int CRObjectTreeData::nGetCount(CKapDoc*) { return (int)m_aObjects.GetSize(); }

bool CRObjectTreeData::bContains(CObject* pObject) { return kvlisttreedata::bHolds(m_aObjects, pObject); }
void CRObjectTreeData::vRemove(CObject* pObject) { kvlisttreedata::vRemoveFirst(m_aObjects, pObject); }
bool CRObjectTreeData::bIsEmpty() { return m_aObjects.GetSize() == 0; }

int CRObjectTreeData::nCompare(CRListTreeData* pOther)
{
    // Against another kind of item, or null, the result is 0, unlike the truss and cassette items,
    // which compare with an empty name.
    if (dynamic_cast<CRObjectTreeData*>(pOther) == nullptr)
        return 0;
    return nCompareNatural(strSortName(), strGetObjectName(pOther->pGetFirst()));
}

CString CRObjectTreeData::strSortName() { return strGetObjectName(pGetFirst()); }

void CRObjectTreeData::vOpen(CKapDoc*) { kvlisttreedata::vOpenProperties(m_nType); }

void CRObjectTreeData::vReplace(CObject* pOld, CObject* pNew) { kvlisttreedata::vReplaceIn(m_aObjects, pOld, pNew); }

void CRObjectTreeData::vReplaceMany(const CRListReplacements& replacements)
{
    kvlisttreedata::vReplaceManyIn(m_aObjects, replacements, &kvlisttreedata::pAsIs);
}

// --- helpers ----------------------------------------------------------------

CString strGetObjectName(CObject* pObject)
{
    // Null and other kinds of object fail both casts and get an empty name.
    if (auto* pBrace = dynamic_cast<CRBrace*>(pObject))
        return pBrace->m_strMark;
    if (auto* pDecking = dynamic_cast<CRDeckingComponent*>(pObject))
        return pDecking->m_strName;
    return CString();
}

short nGetObjectCode(CObject* pObject)
{
    if (auto* pBrace = dynamic_cast<CRBrace*>(pObject))
        return (short)pBrace->nGetType();
    if (auto* pDecking = dynamic_cast<CRDeckingComponent*>(pObject))
        return (short)pDecking->nGetSubType();
    // Stands for null and for any object that is neither brace nor decking.
    return -1;
}

// Padding the digit runs lets a plain string comparison put T2 before T10; upper case makes t2 and
// T2 equal.
CString strNaturalKey(const CString& strName)
{
    CString strKey = strPadDigitRuns(strName);
    strKey.MakeUpper();
    return strKey;
}

int nCompareNatural(const CString& a, const CString& b)
{
    const int n = strNaturalKey(a).Compare(strNaturalKey(b));
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

namespace
{
// Sorts run on the window's thread, one at a time.
std::uint64_t s_nLastSort = 0;
} // namespace

// Each key set takes a new number, the first being 1, so keys cached under an earlier number no
// longer match and names changed since then are read again.
CRListSortKeys::CRListSortKeys() : m_nSort(++s_nLastSort) {}

const CString& CRListSortKeys::strKeyOf(CRListTreeData* pData) const
{
    // The key is built at an item's first comparison in this sort and reused for the rest, so a
    // name changed during the sort goes unnoticed. The returned reference is to the item's own
    // string.
    if (pData->m_nSortKeyOf != m_nSort)
    {
        pData->m_strSortKey = strNaturalKey(pData->strSortName());
        pData->m_nSortKeyOf = m_nSort;
    }
    return pData->m_strSortKey;
}

int nCompareTreeItems(LPARAM lData1, LPARAM lData2, LPARAM lSort)
{
    auto* pA = reinterpret_cast<CRListTreeData*>(lData1);
    auto* pB = reinterpret_cast<CRListTreeData*>(lData2);
    if (pA == pB)
        return 0;
    // Null and empty items go behind those with objects. This also guards the typeid and nCompare
    // calls below, which need both pointers.
    if (pA == nullptr || pA->bIsEmpty())
        return 1;
    if (pB == nullptr || pB->bIsEmpty())
        return -1;
    // Items of one kind compare their names both ways alike, so their keys
    // serve; across kinds each item's own rule decides.
    if (lSort != 0 && typeid(*pA) == typeid(*pB))
    {
        const auto* pKeys = reinterpret_cast<const CRListSortKeys*>(lSort);
        const int n = pKeys->strKeyOf(pA).Compare(pKeys->strKeyOf(pB));
        return n < 0 ? -1 : n > 0 ? 1 : 0;
    }
    return pA->nCompare(pB);
}

void vRemoveDuplicateObjects(CObArray& aObjects)
{
    // Runs from the end so that the first copy stays in its place and a removal shifts only
    // entries already checked: A, B, A becomes A, B.
    for (INT_PTR i = aObjects.GetSize() - 1; i > 0; --i)
        for (INT_PTR k = 0; k < i; ++k)
            if (aObjects[k] == aObjects[i])
            {
                aObjects.RemoveAt(i);
                // Entry i is gone, so its search must stop here.
                break;
            }
}

void vRemoveDuplicateStrings(CStringArray& aStrings)
{
    // Works like vRemoveDuplicateObjects but compares the text, with case: T1 and t1 both stay.
    for (INT_PTR i = aStrings.GetSize() - 1; i > 0; --i)
        for (INT_PTR k = 0; k < i; ++k)
            if (aStrings[k] == aStrings[i])
            {
                aStrings.RemoveAt(i);
                break;
            }
}
