/*
 * Hands out marks to decking sheets by cut size and sheet type, and keeps each list of marks so
 * that larger sizes come first. GetName looks for a matching entry; for a new size it adds one,
 * sorts marks and entries apart, pairs them again and has the document rename its sheets from old
 * mark to new. vPurge reuses that pairing after dropping unused entries. Both work on the active
 * document, while Serialize takes the document and its format version from the archive.
 */
#include "floor/RDeckingComponentNames.h"

#include "app/KapDoc.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/AfxArchive.h"
#include "trussdata/RFormats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace kvcompnames
{
constexpr short nTwoListsFormat = 523;
constexpr short nSheetTypeFormat = 512;
constexpr short nSubTypeFormat = 522;
constexpr double dSameSize = 0.1;

CKapDoc* pDocOf(CArchive& ar) { return DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument); }

bool bTextLess(const CString& a, const CString& b) { return std::strcmp(a, b) < 0; }

// Larger first: by width, then by length when the widths differ by less than 0.1. An entry of
// 1800.05 x 600 therefore comes after one of 1800 x 900.
bool bEntryBefore(const CRComponentNameEntry& a, const CRComponentNameEntry& b)
{
    return std::fabs(a.dCutWidth - b.dCutWidth) < dSameSize ? a.dCutLength > b.dCutLength
                                                             : a.dCutWidth > b.dCutWidth;
}

// Entry i in list order takes the i-th of the marks; the map tells old from new.
void vAssignMarks(CRComponentNameList& list, const std::vector<CString>& aSortedMarks, CRMarkMap& mapRename)
{
    // Stops at the shorter of the two, so spare marks stay unused. The list must already be in its
    // final order.
    for (INT_PTR i = 0; i < (INT_PTR)list.size() && i < (INT_PTR)aSortedMarks.size(); ++i)
    {
        mapRename[list[size_t(i)].strMark] = aSortedMarks[size_t(i)];
        list[size_t(i)].strMark = aSortedMarks[size_t(i)];
    }
}
} // namespace kvcompnames

CString CRComponentNames::GetName(const CRDeckingComponent* pSheet)
{
    using namespace kvcompnames;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSheet == nullptr || pDoc == nullptr || pDoc->pGetFormats() == nullptr)
        return CString();
    const CRFormats* pFormats = pDoc->pGetFormats();
    const int nSubType = pSheet->nGetSubType();
    CRComponentNameList& list = listFor(nSubType);
    // vGetCutSize leaves these alone for an outline without a point off its first edge, so such a
    // sheet is looked up as 0 x 0.
    double dWidth = 0.0, dLength = 0.0;
    pSheet->vGetCutSize(dWidth, dLength);
    const bool bFormatsDiffer = pFormats->GetMarkFormat(12, 0) != pFormats->GetMarkFormat(12, 2);
    for (INT_PTR i = 0; i < (INT_PTR)list.size(); ++i)
    {
        const CRComponentNameEntry& e = list[i];
        if (std::fabs(dWidth - e.dCutWidth) < dSameSize && std::fabs(dLength - e.dCutLength) < dSameSize &&
            IsEqualGUID(e.guidSheetType, pSheet->m_guidSheetType) && (!bFormatsDiffer || e.nSubType == nSubType))
            return e.strMark;
    }
    CRComponentNameEntry entry;
    entry.dCutWidth = dWidth;
    entry.dCutLength = dLength;
    entry.guidSheetType = pSheet->m_guidSheetType;
    entry.strMark = pFormats->GetNextComponentMark(nSubType);
    entry.nSubType = short(nSubType);
    const CString strNew = entry.strMark;
    INT_PTR nSame = -1;
    for (INT_PTR i = 0; i < (INT_PTR)list.size() && nSame < 0; ++i)
        if (list[i].strMark == strNew)
            nSame = i;
    // A mark is the key of the rename map and may stand in the list only once, so an entry that
    // already has the new mark gives way.
    if (nSame >= 0)
        list[size_t(nSame)] = entry;
    else
        list.push_back(entry);

    std::vector<CString> aMarks;
    std::vector<CRComponentNameEntry> aEntries;
    for (INT_PTR i = 0; i < (INT_PTR)list.size(); ++i)
    {
        aMarks.push_back(list[i].strMark);
        aEntries.push_back(list[i]);
    }
    // With D1 at 1800 x 600, D2 at 1200 x 600 and a new D3 at 1500 x 600, the marks stay D1, D2,
    // D3 while the entries become 1800, 1500, 1200. The map then turns D3 into D2 and D2 into D3,
    // and GetName returns D2.
    std::stable_sort(aMarks.begin(), aMarks.end(), bTextLess);
    std::stable_sort(aEntries.begin(), aEntries.end(), bEntryBefore);
    list.clear();
    for (const CRComponentNameEntry& e : aEntries)
        list.push_back(e);
    CRMarkMap mapRename;
    vAssignMarks(list, aMarks, mapRename);
    pDoc->vRenameDeckingComponents(mapRename);
    // The sheet itself is not written here, so the caller must store the returned mark; vPurge
    // counts only marks found in m_strName.
    auto it = mapRename.find(strNew);
    return it != mapRename.end() ? it->second : strNew;
}

void CRComponentNames::vPurge(int nSubType)
{
    using namespace kvcompnames;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRComponentNameList& list = listFor(nSubType);
    std::set<CString> setUsed;
    CRObAr* pSheets = pDoc->pGetDeckingComponentAr();
    for (INT_PTR i = 0; i < pSheets->GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CRDeckingComponent*>(pSheets->GetAt(i)); pSheet != nullptr &&
                                                                                 pSheet->nGetSubType() == nSubType)
            setUsed.insert(pSheet->m_strName);
    // Filled before the erasing, so that it still holds the marks about to fall free. If D2 of D1,
    // D2 and D3 is unused, the entry of D3 takes D2 and the mark D3 is left over.
    std::set<CString, decltype(&bTextLess)> setMarks(&bTextLess);
    for (INT_PTR i = 0; i < (INT_PTR)list.size(); ++i)
        setMarks.insert(list[i].strMark);
    for (INT_PTR i = (INT_PTR)list.size() - 1; i >= 0; --i)
        if (setUsed.count(list[i].strMark) == 0)
            list.erase(list.begin() + i);
    if ((size_t)list.size() == setMarks.size())
        return;
    CRMarkMap mapRename;
    vAssignMarks(list, std::vector<CString>(setMarks.begin(), setMarks.end()), mapRename);
    pDoc->vRenameDeckingComponents(mapRename);
}

void CRComponentNames::vAddEntry(const CRComponentNameEntry& entry) { listFor(entry.nSubType).push_back(entry); }

void CRComponentNames::vRemoveAll()
{
    m_aLists[0].clear();
    m_aLists[1].clear();
}

void CRComponentNames::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = kvcompnames::pDocOf(ar);
    if (pDoc == nullptr)
        return;
    const short v = pDoc->m_nFormatVersion;
    if (v >= kvcompnames::nTwoListsFormat)
    {
        vSerializeList(v, m_aLists[0], ar);
        vSerializeList(v, m_aLists[1], ar);
        return;
    }
    // Older formats hold one joint list. Below format 522 its entries carry no sub-type, so on
    // loading they keep the default 0 and land in list 0.
    CRComponentNameList all;
    if (ar.IsStoring())
    {
        all.insert(all.end(), m_aLists[0].begin(), m_aLists[0].end());
        all.insert(all.end(), m_aLists[1].begin(), m_aLists[1].end());
        vSerializeList(v, all, ar);
        return;
    }
    vSerializeList(v, all, ar);
    vRemoveAll();
    for (const CRComponentNameEntry& e : all)
        if (e.nSubType == 0)
            m_aLists[0].push_back(e);
        else if (e.nSubType == 2)
            m_aLists[1].push_back(e);
}

void CRComponentNames::vSerializeList(short nFormatVersion, CRComponentNameList& list, CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << short((INT_PTR)list.size());
        for (INT_PTR i = 0; i < (INT_PTR)list.size(); ++i)
        {
            // The field order and version tests must match the reading branch below, since nothing
            // in the archive marks the fields.
            CRComponentNameEntry& e = list[i];
            ar << e.dCutWidth << e.dCutLength << e.strMark;
            if (nFormatVersion >= kvcompnames::nSheetTypeFormat)
                vSerializeGuid(ar, e.guidSheetType);
            if (nFormatVersion >= kvcompnames::nSubTypeFormat)
                ar << e.nSubType;
        }
        return;
    }
    list.clear();
    short nCount = 0;
    ar >> nCount;
    for (short i = 0; i < nCount; ++i)
    {
        // A fresh entry in each pass gives fields absent from an older format their defaults, not
        // the values of the entry before.
        CRComponentNameEntry e;
        ar >> e.dCutWidth >> e.dCutLength >> e.strMark;
        if (nFormatVersion >= kvcompnames::nSheetTypeFormat)
            vSerializeGuid(ar, e.guidSheetType);
        if (nFormatVersion >= kvcompnames::nSubTypeFormat)
            ar >> e.nSubType;
        list.push_back(e);
    }
}

bool bComponentNameLess(const CRDeckingComponent* a, const CRDeckingComponent* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    return std::strcmp(a->m_strName, b->m_strName) < 0;
}
