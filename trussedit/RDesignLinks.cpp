#include "trussedit/RDesignLinks.h"

#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "core/GCArray.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "loads/RSupportRecord.h"
#include "mainframe/MainFrame.h"
#include "mainframe/PObBaseAr.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RTimeCase.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "project/RChamferWarningDlg.h"
#include "runtime/Guard.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"
#include "app/TestFlags.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kvdesignlinks
{
constexpr UINT nIdsSuffixChanged = 62160;
constexpr UINT nIdUpdate3D = 32968;
constexpr LPCTSTR pszLinkSection = "Link";

using CGroups = CGCArray<CRTrussAr>;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

bool bLinkMatching(CKapDoc* pDoc) { return pDoc->nGetCommonInt(100) > 0; }

int nGroupsHeld(const CGroups& slots)
{
    int nHeld = 0;
    for (INT_PTR i = 0; i < slots.GetSize(); ++i)
        nHeld += slots[i] != nullptr ? 1 : 0;
    return nHeld;
}

// How many letters from nFrom on other marks of the project already use as
// their suffix (mark "T1a" beside mark "T1"): the groups skip them, so no
// design name clashes with another mark's.
int nCountUsedLetters(const CStringArray& aSuffixes, int nFrom)
{
    int nCount = 0;
    for (;;) {
        const char chLetter = char('a' + nFrom + nCount);
        bool bUsed = false;
        for (INT_PTR i = 0; i < aSuffixes.GetSize() && !bUsed; ++i)
            bUsed = aSuffixes[i].GetLength() == 1 && aSuffixes[i].CompareNoCase(CString(chLetter)) == 0;
        if (!bUsed)
            return nCount;
        if (++nCount > 25)
            return 0;
    }
}

CString strLetterOf(int nLetter) { return CString(char('a' + nLetter)); }

UINT nMostFrequentLinkId(const CRTrussAr& group)
{
    std::map<UINT, int> counts;
    for (INT_PTR i = 0; i < group.GetSize(); ++i)
        if (const UINT nId = group.pGetTruss(i)->nGetLinkId(); nId != 0)
            ++counts[nId];
    UINT nBest = 0;
    int nBestCount = 0;
    // The map runs in ascending id order, so a tie keeps the smaller id.
    for (const auto& [nId, nCount] : counts)
        if (nCount > nBestCount) {
            nBest = nId;
            nBestCount = nCount;
        }
    return nBest;
}

UINT nNextLinkId(std::vector<UINT>& anIds)
{
    const UINT nNext = anIds.empty() ? 1 : *std::max_element(anIds.begin(), anIds.end()) + 1;
    anIds.push_back(nNext);
    return nNext;
}

std::vector<UINT> vCollectLinkIds(const CObArray& aTrusses)
{
    std::vector<UINT> anIds;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (const CRTruss* pTruss = pTrussAt(aTrusses, i);
            pTruss != nullptr && std::find(anIds.begin(), anIds.end(), pTruss->nGetLinkId()) == anIds.end())
            anIds.push_back(pTruss->nGetLinkId());
    return anIds;
}

std::vector<size_t> vGetGroupsWithLinkId(const CGroups& slots, UINT nId)
{
    std::vector<size_t> aSlots;
    for (INT_PTR i = 0; i < slots.GetSize(); ++i)
        if (slots[i] != nullptr && slots[i]->pGetTruss(0)->nGetLinkId() == nId)
            aSlots.push_back(size_t(i));
    return aSlots;
}

// Whether renaming takes some truss away from trusses it shared a design
// file with.
bool bNameSplitFrom(const CStringArray& aOld, const CStringArray& aNew, INT_PTR i)
{
    for (INT_PTR k = 0; k < aOld.GetSize(); ++k)
        if (aOld[k].CompareNoCase(aOld[i]) == 0 && aNew[k] != aNew[i])
            return true;
    return false;
}

bool bAnyGroupSplit(const CStringArray& aOld, const CStringArray& aNew)
{
    for (INT_PTR i = 0; i < aOld.GetSize(); ++i)
        if (aOld[i].CompareNoCase(aNew[i]) != 0 && bNameSplitFrom(aOld, aNew, i))
            return true;
    return false;
}

void vAddOnce(CStringArray& a, const CString& str) { nAddUniqueString(a, str); }

// A design file renamed with its group keeps what the design program and
// the load transfer wrote into it.
void vCopyRenamedDesignData(CKapDoc* pDoc, const CStringArray& aOldNames, const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aOldNames.GetSize() && i < aTrusses.GetSize(); ++i) {
        const CRTruss* pTruss = pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        const CString strOld = pDoc->strGetZqiPath(aOldNames[i]);
        const CString strNew = pDoc->strGetZqiPath(pTruss->m_strDesignName);
        if (strOld == strNew)
            continue;
        const bool bNewExists = PathFileExists(strNew) != FALSE;
        if (!bNewExists) {
            if (PathFileExists(strOld) == FALSE)
                continue;
            for (LPCTSTR pszSection : {"Load_Trans", "Text", "Geo_Zol", "Load"})
                vCopyIniSection(pszSection, strOld, strNew);
        }
        vRemoveSupportList(pDoc->pGetLoadTransferMap(), pTruss->m_strDesignName);
    }
}

void vInvalidateMarks(CKapDoc* pDoc, const CObArray& aTrusses, const CStringArray& aMarks)
{
    for (INT_PTR m = 0; m < aMarks.GetSize(); ++m) {
        CObArray aOfMark;
        vGetTrussesByMark(aTrusses, aMarks[m], aOfMark);
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
            if (CRTruss* pTruss = pTrussAt(aOfMark, i))
                pTruss->vInvalidateDesign(pDoc);
    }
}

bool bBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The profile cache reads a longer line in pieces and writes them back as
// lines of their own.
constexpr size_t nLongestLine = 4000;

// A key or value that both roads of the profile writes (the profile cache's
// and the file's own) put into its line as given: no quotes added, no
// blanks trimmed, nothing a read would take for another kind of line.
bool bWrittenAsGiven(const CString& str, bool bKey)
{
    const std::string_view text(str.GetString(), size_t(str.GetLength()));
    if (text.empty())
        return !bKey;
    if (text.size() > nLongestLine / 2 || bBlank(text.front()) || bBlank(text.back()) || text.find_first_of("\r\n", 0) != std::string_view::npos)
        return false;
    return bKey ? text.find('=') == std::string_view::npos && text.find_first_of(";#[") != 0
                : text.find_first_of(";\"") == std::string_view::npos;
}

std::string strFolded(std::string_view text)
{
    std::string strOut(text);
    for (char& ch : strOut)
        ch = char(KvCp1252ToUpper((unsigned char)ch));
    return strOut;
}

// Whether the bytes are those that deleting the section and then writing
// each entry in turn leaves them, on either road: the section's only
// header (no other line before it that may name it), its entries' lines
// and nothing after them, every line before it ended as the writes end
// theirs. Then those writes change no byte of the file; a file of any
// other form is not judged here and gets them.
bool bSectionAsWritten(const std::string& strBytes, const std::map<CString, CString>& entries)
{
    if (entries.empty())
        return false;
    std::string strTail = std::string("[") + pszLinkSection + "]\r\n";
    std::unordered_set<std::string> setKeys;
    for (const auto& [strKey, strValue] : entries) {
        if (!bWrittenAsGiven(strKey, true) || !bWrittenAsGiven(strValue, false) ||
            !setKeys.insert(strFolded(strKey.GetString())).second)
            return false;
        strTail.append(strKey.GetString()).append("=").append(strValue.GetString()).append("\r\n");
    }
    if (strBytes.size() < strTail.size() || strBytes.compare(strBytes.size() - strTail.size(), strTail.size(), strTail) != 0)
        return false;
    const std::string_view before(strBytes.data(), strBytes.size() - strTail.size());
    // The profile cache refuses files of more lines than its tables hold.
    constexpr size_t nMostLines = 8000;
    size_t nLines = 0;
    const std::string strName = strFolded(pszLinkSection);
    for (size_t nAt = 0; nAt < before.size();) {
        const size_t nEnd = before.find('\n', nAt);
        if (nEnd == std::string_view::npos || nEnd == nAt || before[nEnd - 1] != '\r' || ++nLines > nMostLines ||
            nEnd - nAt > nLongestLine)
            return false;
        const std::string_view line = before.substr(nAt, nEnd - 1 - nAt);
        if (line.find('\0') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            return false;
        const size_t nFirst = line.find_first_not_of(" \t");
        if (nFirst != std::string_view::npos && line[nFirst] == '[' && strFolded(line).find(strName) != std::string::npos)
            return false;
        nAt = nEnd + 1;
    }
    return true;
}

// The file's bytes as a read of it now finds them, with this thread's
// gathered profile writes in; false when it cannot be read whole, or while
// another handle may write it (the writes would wait for that handle, and
// then meet what it left).
bool bReadFileBytes(const CString& strFile, std::string& strBytes)
{
    WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr);
    HANDLE h = CreateFile(strFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool bRead = GetFileSizeEx(h, &size) && size.QuadPart >= 0 && size.QuadPart < (1 << 24);
    if (bRead) {
        strBytes.resize(size_t(size.QuadPart));
        DWORD dwRead = 0;
        bRead = strBytes.empty() ||
                (ReadFile(h, strBytes.data(), DWORD(strBytes.size()), &dwRead, nullptr) && dwRead == strBytes.size());
    }
    CloseHandle(h);
    return bRead;
}

// What a rebuild without link matching last left section "Link" as: its
// trusses (each named by its mark then) with their marks, and the file's
// bytes, which held the section as its writes leave it. The open rebuilds
// twice over the same house with no edit between; a rebuild that finds
// the same marks, every name its mark and the same bytes would only read
// the file and find it as written. The marks are shared copies: a text
// shared is never changed in place.
struct SLinkSectionLeft
{
    std::vector<const CRTruss*> aTrusses;
    std::vector<CString> aMarks;
    CString strFile;
    std::string strBytes;
};
thread_local std::optional<SLinkSectionLeft> t_linkSectionLeft;

// Without link matching and the lift time cases' variants the section is
// made of the marks alone, each truss named by its own.
bool bSectionOfMarks(CKapDoc* pDoc) { return pDoc->nGetCommonInt(100) <= 0 && !bUseHoistDesign2021(); }

void vKeepSectionLeft(const CObArray& aTrusses, const CString& strFile, std::string&& strBytes)
{
    SLinkSectionLeft& left = t_linkSectionLeft.emplace();
    left.aTrusses.reserve(size_t(aTrusses.GetSize()));
    left.aMarks.reserve(size_t(aTrusses.GetSize()));
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        const CRTruss* pTruss = dynamic_cast<const CRTruss*>(aTrusses.GetAt(i));
        left.aTrusses.push_back(pTruss);
        left.aMarks.push_back(pTruss != nullptr ? pTruss->m_strMark : CString());
    }
    left.strFile = strFile;
    left.strBytes = std::move(strBytes);
}

bool bSectionAsLeft(CKapDoc* pDoc, const CObArray& aTrusses)
{
    if (!t_linkSectionLeft || !bSectionOfMarks(pDoc) || CMemoryMapHandler::IsHandlerRunning())
        return false;
    const SLinkSectionLeft& left = *t_linkSectionLeft;
    if (size_t(aTrusses.GetSize()) != left.aTrusses.size())
        return false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        const CRTruss* pTruss = dynamic_cast<const CRTruss*>(aTrusses.GetAt(i));
        if (pTruss != left.aTrusses[size_t(i)])
            return false;
        if (pTruss != nullptr &&
            (pTruss->m_strMark != left.aMarks[size_t(i)] || pTruss->m_strDesignName != pTruss->m_strMark))
            return false;
    }
    const CString strFile = strGetDesignProjectFile(pDoc);
    std::string strBytes;
    return strFile == left.strFile && !bIsProfileOpen(strFile) && bReadFileBytes(strFile, strBytes) &&
           strBytes == left.strBytes;
}

// The document rebuilds its combined truss array on every request; a
// caller that goes on asking while it walks the array keeps its own copy.
void vGetAllTrusses(CKapDoc* pDoc, CObArray& aAll)
{
    aAll.RemoveAll();
    aAll.Append(*pDoc->pGetAllTrussAr());
}

void vSelectMark(CKapDoc* pDoc, const CString& strMark)
{
    CObArray aAll, aOfMark;
    vGetAllTrusses(pDoc, aAll);
    vGetTrussesByMark(aAll, strMark, aOfMark);
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
        pDoc->pGetSelection()->Add(aOfMark[i]);
}

CString strJoinSorted(CStringArray& aNames)
{
    vSortStrings(aNames);
    return strJoinStrings(aNames, ",");
}

// "<path>_<n>" before the extension: the name of a load-combination variant.
CString strVariantPath(const CString& strPath, int nVariant)
{
    const int nDot = strPath.ReverseFind('.');
    const int nSlash = strPath.ReverseFind('\\');
    CString strSuffix;
    strSuffix.Format("_%d", nVariant);
    if (nDot <= nSlash)
        return strPath + strSuffix;
    return strPath.Left(nDot) + strSuffix + strPath.Mid(nDot);
}
} // namespace kvdesignlinks

CRDesignLinks::CRDesignLinks() : m_mapGroupOfTruss(10), m_mapGroupCount(10) {}

CString CRDesignLinks::strGetDesignName(const CRTruss& truss) const
{
    int nGroup = 0;
    if (!m_mapGroupOfTruss.Lookup(const_cast<CRTruss*>(&truss), nGroup))
        return strGetUngroupedDesignName(truss);
    CString strName = truss.m_strMark;
    if (nGetGroupCount(truss.m_strMark) > 1)
        strName += char('a' + nGroup);
    return strWithVariant(strName);
}

CString CRDesignLinks::strGetUngroupedDesignName(const CRTruss& truss) const
{
    return strWithVariant(truss.m_strDesignName.IsEmpty() ? truss.m_strMark : truss.m_strDesignName);
}

CString CRDesignLinks::strWithVariant(const CString& strName) const
{
    if (m_nCurVariant < 0)
        return strName;
    CString strVariant;
    strVariant.Format("%s_%d", (LPCTSTR)strName, m_nCurVariant);
    return strVariant;
}

void CRDesignLinks::vSetGroup(CRTruss* pTruss, int nGroup, int nGroups)
{
    if (pTruss == nullptr)
        return;
    m_mapGroupOfTruss.SetAt(pTruss, nGroup);
    m_mapGroupCount.SetAt(pTruss->m_strMark, nGroups);
}

int CRDesignLinks::nGetGroupCount(const CString& strMark) const
{
    int nCount = 0;
    return m_mapGroupCount.Lookup(strMark, nCount) ? nCount : 0;
}

int CRDesignLinks::nGetGroupOf(const CRTruss* pTruss) const
{
    int nGroup = -1;
    return m_mapGroupOfTruss.Lookup(const_cast<CRTruss*>(pTruss), nGroup) ? nGroup : -1;
}

void CRDesignLinks::vRemoveAll()
{
    m_mapGroupOfTruss.RemoveAll();
    m_mapGroupCount.RemoveAll();
}

void CRDesignLinks::vSerialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(m_mapGroupCount.GetCount());
        POSITION pos = m_mapGroupCount.GetStartPosition();
        while (pos != NULL) {
            CString strMark;
            int nCount = 0;
            m_mapGroupCount.GetNextAssoc(pos, strMark, nCount);
            ar << strMark << int32_t(nCount);
        }
        return;
    }
    m_mapGroupCount.RemoveAll();
    int32_t nEntries = 0;
    ar >> nEntries;
    for (int32_t i = 0; i < nEntries; ++i) {
        CString strMark;
        int32_t nCount = 0;
        ar >> strMark >> nCount;
        m_mapGroupCount.SetAt(strMark, nCount);
    }
}

void CRDesignLinks::vGetGroupCounts(CKapDoc* pDoc, const CObArray& aTrusses, CArray<int, int>& anCounts) const
{
    // Counting renames nothing: the marks are looked up through an index.
    CRDesignWriteBurst names;
    CObArray aAllTrusses;
    kvdesignlinks::vGetAllTrusses(pDoc, aAllTrusses);
    CObArray* pAll = &aAllTrusses;
    // A mark's count is the same for each of its trusses: a house counts
    // each mark once, not once per truss.
    std::unordered_map<std::string, int> mapCounted;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        const CRTruss* pTruss = kvdesignlinks::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        int nCount = 0;
        if (m_mapGroupCount.GetCount() == 0 || !m_mapGroupCount.Lookup(pTruss->m_strMark, nCount)) {
            const CString& strMark = pTruss->m_strMark;
            const auto [it, bNew] = mapCounted.try_emplace(std::string(strMark, size_t(strMark.GetLength())), 0);
            if (bNew) {
                CObArray aOfMark;
                vGetTrussesByMark(*pAll, pTruss->m_strMark, aOfMark);
                CStringArray aNames;
                vGetZqpNames(aOfMark, &aNames);
                it->second = int(aNames.GetSize());
            }
            nCount = it->second;
        }
        anCounts.Add(nCount);
    }
}

void CRDesignLinks::vRebuild(CKapDoc* pDoc)
{
    using namespace kvdesignlinks;
    if (bCheckFailed(pDoc != nullptr))
        return;
    CObArray aAllTrusses;
    kvdesignlinks::vGetAllTrusses(pDoc, aAllTrusses);
    CObArray* pAll = &aAllTrusses;
    m_aChangedMarks.RemoveAll();
    const bool bMatching = bLinkMatching(pDoc);
    // Nothing the rebuild would change: no groups to drop, every name its
    // mark, the section as written.
    if (!bMatching && m_mapGroupOfTruss.GetCount() == 0 && m_mapGroupCount.GetCount() == 0 &&
        bSectionAsLeft(pDoc, *pAll))
        return;
    CArray<int, int> anOld;
    CStringArray aOldNames;
    if (bMatching) {
        vGetGroupCounts(pDoc, *pAll, anOld);
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            if (const CRTruss* pTruss = pTrussAt(*pAll, i))
                aOldNames.Add(pTruss->m_strDesignName);
    }
    vRemoveAll();
    if (!bMatching)
        vResetDesignNames(*pAll);
    else {
        CStringArray aMarks;
        vGetTrussMarks(*pAll, aMarks);
        for (INT_PTR m = 0; m < aMarks.GetSize(); ++m) {
            CObArray aOfMark;
            vGetTrussesByMark(*pAll, aMarks[m], aOfMark);
            vRebuildMarkGroups(pDoc, aMarks, aOfMark);
        }
        CArray<int, int> anNew;
        vGetGroupCounts(pDoc, *pAll, anNew);
        vCopyRenamedDesignData(pDoc, aOldNames, *pAll);
        CStringArray aChanged;
        vGetChangedMarks(pDoc, *pAll, anOld, anNew, aChanged);
        vInvalidateMarks(pDoc, *pAll, aChanged);
        CStringArray aRewritten;
        bRewriteSplitMarks(pDoc, aRewritten);
    }
    vWriteLinkSection(pDoc, *pAll);
    vAskUpdateChangedMarks(pDoc);
}

void CRDesignLinks::vRebuildMark(CKapDoc* pDoc, const CString& strMark)
{
    if (bCheckFailed(pDoc != nullptr) || !kvdesignlinks::bLinkMatching(pDoc))
        return;
    CObArray aAllTrusses;
    kvdesignlinks::vGetAllTrusses(pDoc, aAllTrusses);
    CObArray* pAll = &aAllTrusses;
    CStringArray aMarks;
    vGetTrussMarks(*pAll, aMarks);
    CObArray aOfMark;
    vGetTrussesByMark(*pAll, strMark, aOfMark);
    vRebuildMarkGroups(pDoc, aMarks, aOfMark);
}

void CRDesignLinks::vResetDesignNames(const CObArray& aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvdesignlinks::pTrussAt(aTrusses, i))
            pTruss->vSetDesignName(pTruss->m_strMark);
}

void CRDesignLinks::vGetSuffixesOfMark(const CStringArray& aAllMarks, const CString& strMark,
                                       CStringArray& aSuffixes) const
{
    for (INT_PTR i = 0; i < aAllMarks.GetSize(); ++i)
        if (aAllMarks[i].GetLength() > strMark.GetLength() && aAllMarks[i].Left(strMark.GetLength()) == strMark)
            aSuffixes.Add(aAllMarks[i].Mid(strMark.GetLength()));
}

void CRDesignLinks::vSkipUsedLetters(const CStringArray& aAllMarks, const CString& strMark, CGroupSlots& slots,
                                     int& nNextSlot) const
{
    CStringArray aSuffixes;
    vGetSuffixesOfMark(aAllMarks, strMark, aSuffixes);
    const int nSkip = kvdesignlinks::nCountUsedLetters(aSuffixes, nNextSlot);
    nNextSlot += nSkip;
    if (slots.GetSize() < nNextSlot)
        slots.SetSize(nNextSlot);
}

int CRDesignLinks::nFindMatchingGroup(CKapDoc* pDoc, const std::map<int, CRTruss*>& representatives,
                                      const CRTruss& truss) const
{
    for (const auto& [nSlot, pFirst] : representatives)
        if (pFirst->bSameDesignAs(pDoc, truss))
            return nSlot;
    return -1;
}

void CRDesignLinks::vBuildGroups(CKapDoc* pDoc, const CStringArray& aAllMarks, const CObArray& aTrusses,
                                 CGroupSlots& slots) const
{
    std::map<int, CRTruss*> representatives;
    int nNextSlot = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        CRTruss* pTruss = kvdesignlinks::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        int nSlot = nFindMatchingGroup(pDoc, representatives, *pTruss);
        if (nSlot < 0) {
            vSkipUsedLetters(aAllMarks, pTruss->m_strMark, slots, nNextSlot);
            nSlot = nNextSlot++;
            if (slots.GetSize() <= nSlot)
                slots.SetSize(nSlot + 1);
            slots[nSlot] = new CRTrussAr;
            representatives[nSlot] = pTruss;
        }
        slots[nSlot]->Add(pTruss);
    }
}

int CRDesignLinks::nOrderGroups(CGroupSlots& slots) const
{
    for (INT_PTR i = 0; i < slots.GetSize(); ++i) {
        if (slots[i] == nullptr)
            continue;
        const CRTruss* pFirst = slots[i]->pGetTruss(0);
        for (INT_PTR j = i + 1; j < slots.GetSize(); ++j) {
            if (slots[j] == nullptr)
                continue;
            const CRTruss* pOther = slots[j]->pGetTruss(0);
            // A designed group keeps the letter its design file already carries.
            if (pOther->m_nDesignState > 1 && pOther->nGetDesignLetter() == int(i)) {
                std::swap(slots[i], slots[j]);
                break;
            }
            if (slots[i]->GetSize() < slots[j]->GetSize() ||
                (slots[i]->GetSize() == slots[j]->GetSize() && pFirst->nCompare(*pOther) > 0))
                std::swap(slots[i], slots[j]);
        }
    }
    return kvdesignlinks::nGroupsHeld(slots);
}

void CRDesignLinks::vSetGroupLinkId(CRTrussAr& group, UINT nId)
{
    for (INT_PTR i = 0; i < group.GetSize(); ++i)
        if (CRTruss* pTruss = group.pGetTruss(i); pTruss->bSetLinkId(nId))
            kvdesignlinks::vAddOnce(m_aChangedMarks, pTruss->m_strMark);
}

void CRDesignLinks::vAssignGroupLinkId(CRTrussAr& group, std::vector<UINT>& anIds)
{
    UINT nId = kvdesignlinks::nMostFrequentLinkId(group);
    if (nId == 0)
        nId = kvdesignlinks::nNextLinkId(anIds);
    vSetGroupLinkId(group, nId);
}

void CRDesignLinks::vSplitSharedLinkId(CGroupSlots& slots, UINT nId, std::vector<UINT>& anIds)
{
    const std::vector<size_t> aShared = kvdesignlinks::vGetGroupsWithLinkId(slots, nId);
    if (aShared.size() < 2)
        return;
    size_t nKeeper = aShared.front();
    for (size_t nSlot : aShared)
        if (slots[INT_PTR(nSlot)]->GetSize() > slots[INT_PTR(nKeeper)]->GetSize())
            nKeeper = nSlot;
    for (size_t nSlot : aShared)
        if (nSlot != nKeeper)
            vSetGroupLinkId(*slots[INT_PTR(nSlot)], kvdesignlinks::nNextLinkId(anIds));
}

void CRDesignLinks::vAssignLinkIds(CGroupSlots& slots, std::vector<UINT>& anIds)
{
    for (INT_PTR i = 0; i < slots.GetSize(); ++i)
        if (slots[i] != nullptr)
            vAssignGroupLinkId(*slots[i], anIds);
    std::vector<UINT> anFirstIds;
    for (INT_PTR i = 0; i < slots.GetSize(); ++i)
        if (slots[i] != nullptr)
            anFirstIds.push_back(slots[i]->pGetTruss(0)->nGetLinkId());
    for (UINT nId : anFirstIds)
        vSplitSharedLinkId(slots, nId, anIds);
}

void CRDesignLinks::vAssignDesignNames(const CObArray& aTrusses)
{
    CStringArray aOld, aNew;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        CRTruss* pTruss = kvdesignlinks::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        aOld.Add(pTruss->m_strDesignName);
        pTruss->vSetDesignName(strGetDesignName(*pTruss));
        aNew.Add(pTruss->m_strDesignName);
    }
    if (aTrusses.GetSize() > 0 && kvdesignlinks::bAnyGroupSplit(aOld, aNew))
        if (const CRTruss* pFirst = kvdesignlinks::pTrussAt(aTrusses, 0))
            kvdesignlinks::vAddOnce(m_aSplitMarks, pFirst->m_strMark);
}

void CRDesignLinks::vRebuildMarkGroups(CKapDoc* pDoc, const CStringArray& aAllMarks, CObArray& aTrusses)
{
    const CRTruss* pFirst = aTrusses.GetSize() > 0 ? kvdesignlinks::pTrussAt(aTrusses, 0) : nullptr;
    // Bracing and gable ladders are never designed in groups.
    if (pFirst == nullptr || pFirst->m_Type.m_nFamily == 4 || pFirst->m_Type.m_nFamily == 6) {
        vResetDesignNames(aTrusses);
        return;
    }
    std::vector<UINT> anIds = kvdesignlinks::vCollectLinkIds(aTrusses);
    CGroupSlots slots;
    vBuildGroups(pDoc, aAllMarks, aTrusses, slots);
    if (nOrderGroups(slots) == 1)
        vRemoveNullTrusses(slots);
    vAssignLinkIds(slots, anIds);
    CStringArray aMarks;
    for (INT_PTR i = 0; i < slots.GetSize(); ++i)
        for (INT_PTR k = 0; slots[i] != nullptr && k < slots[i]->GetSize(); ++k) {
            CRTruss* pTruss = slots[i]->pGetTruss(k);
            m_mapGroupOfTruss.SetAt(pTruss, int(i));
            nAddUniqueString(aMarks, pTruss->m_strMark);
        }
    const int nGroups = kvdesignlinks::nGroupsHeld(slots);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        m_mapGroupCount.SetAt(aMarks[i], nGroups);
    vAssignDesignNames(aTrusses);
}

void CRDesignLinks::vGetChangedMarks(CKapDoc* pDoc, const CObArray& aTrusses, const CArray<int, int>& anOld,
                                     const CArray<int, int>& anNew, CStringArray& aMarks) const
{
    (void)pDoc;
    CWnd* pMain = AfxGetMainWnd();
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(pMain);
    for (INT_PTR i = 0; i < anOld.GetSize() && i < anNew.GetSize() && i < aTrusses.GetSize(); ++i) {
        const CRTruss* pTruss = kvdesignlinks::pTrussAt(aTrusses, i);
        if (pTruss == nullptr || anOld[i] == anNew[i] || iFindString(aMarks, pTruss->m_strMark) >= 0)
            continue;
        aMarks.Add(pTruss->m_strMark);
        // Merged groups leave trusses undesigned that a running design job
        // must then design without asking again.
        if (anNew[i] < anOld[i])
            if (auto* pFrame = dynamic_cast<CMainFrame*>(pMain))
                pFrame->vSetAutoDesignState(1);
        if (pFlags != nullptr && pFlags->nGet(42) != 0 && pTruss->m_nDesignState > 1) {
            CString strText;
            strText.Format("#suffixes changed for %s. Was %d, is now %d.", (LPCTSTR)pTruss->m_strMark, anOld[i],
                           anNew[i]);
            AfxMessageBox(strText, MB_OK);
        }
    }
}

bool CRDesignLinks::bRewriteSplitMarks(CKapDoc* pDoc, CStringArray& aMarks)
{
    if (bCheckFailed(pDoc != nullptr))
        return false;
    aMarks.Append(m_aSplitMarks);
    if (aMarks.GetSize() == 0)
        return false;
    m_aSplitMarks.RemoveAll();
    m_bBusy = 1;
    const bool bWarning = bChamferWarningOn();
    vSetChamferWarning(false);
    CStringArray aCopy;
    aCopy.Copy(aMarks);
    CObArray aAllTrusses;
    kvdesignlinks::vGetAllTrusses(pDoc, aAllTrusses);
    CObArray* pAll = &aAllTrusses;
    const INT_PTR nMarks = aMarks.GetSize();
    for (INT_PTR b = 0; b < nMarks; ++b) {
        CObArray aOfMark;
        vGetTrussesByMark(*pAll, aCopy[b], aOfMark);
        CStringArray aNames;
        vGetZqpNames(aOfMark, &aNames);
        // Dead loads that follow the old shared file are taken over before
        // the file is written again under each new name.
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i) {
            CRTruss* pTruss = pFindTrussByName(aNames[i], *pAll, 0, true);
            if (pTruss != nullptr && pTruss->m_DeadLoad.m_bOwnValues == 0)
                pTruss->m_DeadLoad.vExchangeDesignFile(false, pTruss->GetDesignFileName(pDoc));
        }
        for (INT_PTR i = 0; i < aNames.GetSize(); ++i) {
            CRTruss* pTruss = pFindTrussByName(aNames[i], *pAll, 0, true);
            if (pTruss == nullptr)
                continue;
            vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
            if (i == 0)
                aMarks[b] = pTruss->m_strDesignName;
            else
                aMarks.Add(pTruss->m_strDesignName);
        }
    }
    for (INT_PTR m = 0; m < aCopy.GetSize(); ++m) {
        const CString strPath = pDoc->strGetZqiPath(aCopy[m]);
        for (int n = 0; DeleteFile(kvdesignlinks::strVariantPath(strPath, n)); ++n) {
        }
    }
    vSetChamferWarning(bWarning);
    m_bBusy = 0;
    return true;
}

void CRDesignLinks::vGetDesignNames(CKapDoc* pDoc, CRTruss* pTruss, CStringArray& aNames)
{
    if (bCheckFailed(pDoc != nullptr && pTruss != nullptr))
        return;
    CObArray aAll, aOfMark;
    kvdesignlinks::vGetAllTrusses(pDoc, aAll);
    vGetTrussesByMark(aAll, pTruss->m_strMark, aOfMark);
    const INT_PTR nBefore = aNames.GetSize();
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i) {
        const CRTruss* pOther = kvdesignlinks::pTrussAt(aOfMark, i);
        if (pOther == nullptr)
            continue;
        if (pOther->m_LinkMin.bIsSet() && pOther->m_LinkMax.bIsSet()) {
            for (int nLetter = pOther->m_LinkMin.GetValue(); nLetter <= pOther->m_LinkMax.GetValue(); ++nLetter)
                nAddUniqueString(aNames, pOther->m_strMark + kvdesignlinks::strLetterOf(nLetter));
        }
        else
            nAddUniqueString(aNames, pOther->m_strDesignName);
    }
    if (aNames.GetSize() == nBefore)
        aNames.Add(pTruss->m_strMark);
}

void CRDesignLinks::vWriteDesignFiles(CRTruss* pTruss, CKapDoc* pDoc, int nMode, UINT nFlags, int nExtra)
{
    if (pTruss == nullptr || bCheckFailed(pDoc != nullptr))
        return;
    // Each file's sections find the code file in the system folder many times.
    CSystemFolderBurst systemFolder;
    // Writing renames no truss; reading the files back may.
    std::optional<CRDesignWriteBurst> names;
    if (nMode != 0)
        names.emplace();
    CObArray aLinked;
    vGetLinkedTrusses(pDoc, pTruss, aLinked, nFlags);
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i) {
        CRTruss* pWrite = kvdesignlinks::pTrussAt(aLinked, i);
        if (pWrite == nullptr)
            continue;
        // Another group's file is written from the truss its hip method
        // designs the group from.
        if (pWrite != pTruss)
            if (CRTruss* pMaster = pGetMasterTruss(pDoc, pWrite, pDoc->pGetTrussAr(), false, 0))
                pWrite = pMaster;
        CObArray aCases;
        vGetVariantTimeCases(pDoc, pWrite->m_strDesignName, aCases);
        m_pCurTimeCase = nullptr;
        m_nCurVariant = -1;
        {
            // The link key goes into the file the write has just made: held
            // open for both, the file is read and written once, not twice.
            CGOpenProfiles held;
            const CString strWritten = nMode != 0 ? pWrite->GetDesignFileName(pDoc) : CString();
            if (!strWritten.IsEmpty())
                held.vAdd(strWritten, 2);
            pWrite->vWriteDesignFile(pDoc, nMode, nFlags, nExtra);
            const CString strBase = pWrite->GetDesignFileName(pDoc);
            if (!strBase.IsEmpty())
                bWriteProfileString(kvdesignlinks::pszLinkSection, "Base2019Active",
                                    aCases.GetSize() > 0 ? "1" : "0", strBase);
        }
        if (aCases.GetSize() > 0) {
            // Variant 0 is the design without the moving load.
            aCases.InsertAt(0, static_cast<CObject*>(nullptr));
            for (INT_PTR j = 0; j < aCases.GetSize(); ++j) {
                m_pCurTimeCase = static_cast<CRTimeCase*>(aCases[j]);
                m_nCurVariant = int(j);
                pWrite->vWriteDesignFile(pDoc, nMode, nFlags, nExtra);
            }
        }
        // Variants a former write left behind go; the first missing file ends the run.
        for (++m_nCurVariant; DeleteFile(pWrite->GetDesignFileName(pDoc)); ++m_nCurVariant) {
        }
        m_pCurTimeCase = nullptr;
        m_nCurVariant = -1;
    }
}

void CRDesignLinks::vWriteLinkSection(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvdesignlinks;
    // A project without trusses leaves the section as it is. Only whether
    // there is one counts: counting the groups of every mark for that alone
    // cost each open two passes over the house.
    bool bAnyTruss = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize() && !bAnyTruss; ++i)
        bAnyTruss = pTrussAt(aTrusses, i) != nullptr;
    if (!bAnyTruss)
        return;
    // The design program's common file of the job folder: beside the project
    // file of a project folder, in the unpacked folder for a viewer package
    // (never beside the package, which may lie in a folder the user only reads).
    const CString strFile = strGetDesignProjectFile(pDoc);

    std::map<CString, CString> entries;
    // The trusses of each mark in the array's order, the marks in the order
    // they first come and spelt as first spelt, as vGetTrussMarks and
    // vGetTrussesByMark give them, from one pass over the trusses; each
    // mark's list is made at its size, not grown truss by truss.
    std::vector<CString> aMarks;
    std::vector<INT_PTR> anOfMark;
    std::vector<std::pair<CRTruss*, size_t>> aMarkOfTruss;
    aMarkOfTruss.reserve(size_t(aTrusses.GetSize()));
    std::unordered_map<std::string, size_t> mapMarkAt;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(aTrusses, i)) {
            const auto [it, bNew] = mapMarkAt.try_emplace(kvmarks::strMarkKey(pTruss->m_strMark), aMarks.size());
            if (bNew) {
                aMarks.push_back(pTruss->m_strMark);
                anOfMark.push_back(0);
            }
            ++anOfMark[it->second];
            aMarkOfTruss.emplace_back(pTruss, it->second);
        }
    const std::unique_ptr<CObArray[]> aByMark(new CObArray[aMarks.size()]);
    for (size_t m = 0; m < aMarks.size(); ++m)
        aByMark[m].SetSize(0, anOfMark[m]);
    for (const auto& [pTruss, m] : aMarkOfTruss)
        aByMark[m].Add(pTruss);
    CRDesignWriteBurst names;
    for (size_t m = 0; m < aMarks.size(); ++m) {
        const CObArray& aOfMark = aByMark[m];
        CObArray aOnePerName;
        vGetFirstPerZqpName(aOfMark, aOnePerName);
        CStringArray aNames;
        bool bVariants = false;
        vGetZqpNames(aOnePerName, &aNames, true, &bVariants);
        entries.emplace(aMarks[m], strJoinSorted(aNames));
        if (bVariants) {
            CStringArray aBase;
            vGetZqpNames(aOnePerName, &aBase);
            entries.emplace(aMarks[m] + "_TC", strJoinSorted(aBase));
        }
    }

    if (CMemoryMapHandler::IsHandlerRunning()) {
        t_linkSectionLeft.reset();
        CFileMemoryMap mapped(strFile, TRUE);
        std::map<CString, CString> old;
        mapped.GetSectionEntries(pszLinkSection, old);
        // The design program watches the shared section: leave it untouched
        // when nothing changed.
        if (old == entries)
            return;
        mapped.WritePrivateProfileStringA(pszLinkSection, nullptr, nullptr);
        for (const auto& [strKey, strValue] : entries)
            mapped.WritePrivateProfileStringA(pszLinkSection, strKey, strValue);
        return;
    }
    // The open writes the section twice over, and most rebuilds write what
    // the file already says: a file as the writes would leave it keeps its
    // bytes without them, their hold of it and the hundreds of changes they
    // note, each of which makes what was kept of the job's files go. Where
    // the profile cache holds the file, the disk may not have its bytes yet.
    const bool bKeep = bSectionOfMarks(pDoc);
    if (std::string strBytes; !bIsProfileOpen(strFile) && bReadFileBytes(strFile, strBytes) &&
                              bSectionAsWritten(strBytes, entries)) {
        if (bKeep)
            vKeepSectionLeft(aTrusses, strFile, std::move(strBytes));
        return;
    }
    t_linkSectionLeft.reset();
    {
        CGOpenProfiles open(strFile, 2);
        bWriteProfileString(pszLinkSection, nullptr, nullptr, strFile);
        for (const auto& [strKey, strValue] : entries)
            bWriteProfileString(pszLinkSection, strKey, strValue, strFile);
    }
    // The bytes the writes left, for the next rebuild to find them again.
    if (std::string strBytes; bKeep && !bIsProfileOpen(strFile) && bReadFileBytes(strFile, strBytes) &&
                              bSectionAsWritten(strBytes, entries))
        vKeepSectionLeft(aTrusses, strFile, std::move(strBytes));
}

void CRDesignLinks::vAskUpdateChangedMarks(CKapDoc* pDoc)
{
    if (m_aChangedMarks.GetSize() == 0)
        return;
    CString strText;
    strText.Format(kvdesignlinks::nIdsSuffixChanged, (LPCTSTR)strJoinStrings(m_aChangedMarks, ", "));
    if (AfxMessageBox(strText, MB_YESNO) != IDYES)
        return;
    pDoc->pGetSelection()->vClear();
    for (INT_PTR i = 0; i < m_aChangedMarks.GetSize(); ++i)
        kvdesignlinks::vSelectMark(pDoc, m_aChangedMarks[i]);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, kvdesignlinks::nIdUpdate3D, 0);
}

bool CRDesignLinks::bTakePendingDesigns(CKapDoc* pDoc, CStringArray& aNames)
{
    return bRewriteSplitMarks(pDoc, aNames);
}
