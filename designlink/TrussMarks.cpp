#include "designlink/TrussMarks.h"

#include "designlink/DesignProgramState.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "loads/RHoistLoadDesign.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"
#include "runtime/SettingsFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

namespace kvmarks
{
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }
}

std::string kvmarks::strMarkKey(const CString& strMark)
{
    // CompareNoCase folds byte by byte up to the first zero byte, so equal
    // keys are exactly the marks it calls equal.
    std::string strKey(strMark.GetString());
    for (char& c : strKey)
        c = char(KvCp1252ToLower((unsigned char)c));
    return strKey;
}

bool kvmarks::CRRepeatedText::bRepeats(const CString& strText)
{
    // Compared up to the first zero byte, as the keys and lists are made.
    const char* pszText = strText.GetString();
    const bool bSame = m_pszLast != nullptr && std::strcmp(m_pszLast, pszText) == 0;
    m_pszLast = pszText;
    return bSame;
}

void vGetFirstTrussPerMark(const CObArray& aTrusses, CObArray& aFirsts)
{
    // Houses hold thousands of trusses and this runs for every design file
    // written: a scan of the marks found so far per truss would make every
    // write of all files cubic in the house.
    std::unordered_set<std::string> seen;
    seen.reserve(size_t(aTrusses.GetSize()));
    kvmarks::CRRepeatedText repeated;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i);
        if (pTruss != nullptr && !repeated.bRepeats(pTruss->m_strMark) &&
            seen.insert(kvmarks::strMarkKey(pTruss->m_strMark)).second)
            aFirsts.Add(pTruss);
    }
}

void vGetTrussMarks(const CObArray& aTrusses, CStringArray& aMarks)
{
    // Marks already in the output count as found, as a scan of it would.
    std::unordered_set<std::string> seen;
    for (INT_PTR j = 0; j < aMarks.GetSize(); ++j)
        seen.insert(kvmarks::strMarkKey(aMarks[j]));
    kvmarks::CRRepeatedText repeated;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i);
        if (pTruss != nullptr && !repeated.bRepeats(pTruss->m_strMark) &&
            seen.insert(kvmarks::strMarkKey(pTruss->m_strMark)).second)
            aMarks.Add(pTruss->m_strMark);
    }
}

void vGetTrussMarksOfKind(CKapDoc* pDoc, int nKind, CStringArray& aMarks)
{
    constexpr int nKindSelectedDesigned = 2;
    constexpr int nTypeTruss = 4;
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr || nKind != nKindSelectedDesigned)
        return;
    CObArray aSelected, aDesigned;
    vGetObjectsOfType(*pDoc->pGetSelection(), nTypeTruss, aSelected);
    for (INT_PTR i = 0; i < aSelected.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aSelected[i]); pTruss != nullptr && pTruss->bHasDesignFile())
            aDesigned.Add(pTruss);
    vGetTrussMarks(aDesigned, aMarks);
}

void vGetZqpNames(const CObArray& aTrusses, CStringArray* pNames, bool bHoist, bool* pbSeveral)
{
    if (pbSeveral != nullptr)
        *pbSeveral = false;
    if (pNames == nullptr)
        return;
    const bool bVariants = bHoist && bUseHoistDesign2021();
    // Names already in the output count as found; each name is added once,
    // as exactly as nAddUniqueString compares (a scan of the names found so
    // far per truss would grow with the square of a house of own names).
    // A truss's own name is looked at where it lies, in the truss; the
    // output's names and the variants are kept in copies, as adding may
    // move the one and the other lives only while its truss is asked.
    std::deque<std::string> aKept;
    std::unordered_set<std::string_view> seen;
    for (INT_PTR j = 0; j < pNames->GetSize(); ++j)
        seen.insert(aKept.emplace_back(pNames->GetAt(j).GetString()));
    const auto vTake = [&](const CString& strName, bool bKeepCopy) {
        std::string_view name(strName.GetString());
        if (seen.count(name) != 0)
            return;
        seen.insert(bKeepCopy ? std::string_view(aKept.emplace_back(name)) : name);
        pNames->Add(strName);
    };
    kvmarks::CRRepeatedText repeated;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        if (bVariants)
        {
            CStringArray aOwn;
            pTruss->vGetDesignNames(aOwn);
            if (aOwn.GetSize() > 1)
            {
                // The first name is the base design, which the variants replace.
                if (pbSeveral != nullptr)
                    *pbSeveral = true;
                for (INT_PTR j = 1; j < aOwn.GetSize(); ++j)
                    vTake(aOwn[j], true);
                repeated.vForget();
                continue;
            }
        }
        if (!repeated.bRepeats(pTruss->m_strDesignName))
            vTake(pTruss->m_strDesignName, false);
    }
}

void vGetTrussGroups(const CObArray& aTrusses, CStringArray& aGroups)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (const CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i); pTruss != nullptr && !pTruss->m_strGroup.IsEmpty())
            nAddUniqueString(aGroups, pTruss->m_strGroup);
}

void vGetTrussesByGroup(const CObArray& aTrusses, const CString& strGroup, CObArray& aResult)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i); pTruss != nullptr && pTruss->m_strGroup == strGroup)
            aResult.Add(pTruss);
}

namespace kvmarks
{
// The trusses of one array by mark and by design name. Writing a design file
// asks for the trusses of a mark or name many times; a scan of every truss
// per ask made writing the files of a house grow with its square. Inside a
// CRDesignWriteBurst the index serves: checked whole (objects, their kinds and
// names) at the first ask of the burst, and after that by the array's element
// addresses alone, which the burst's promise makes enough.
struct SNameIndex
{
    const CObArray* pArray = nullptr;
    int nCheckedInBurst = 0;
    CRKeptObjects kept;
    std::vector<const std::type_info*> aTypes;
    std::vector<CRTruss*> aTrusses;
    // Copies that share the trusses' own texts: a text shared is never
    // changed in place, so a copy keeps the bytes the index was made from.
    std::vector<CString> aMarks, aNames;
    std::unordered_map<std::string, std::vector<CRTruss*>> byMark, byName;

    bool bSameObjects(const CObArray& a) { return pArray == &a && kept.bHeldBy(a); }

    bool bHolds(const CObArray& a)
    {
        if (!bSameObjects(a))
            return false;
        const std::vector<CObject*>& aObjects = kept.aObjects();
        for (size_t i = 0; i < aObjects.size(); ++i)
        {
            const CObject* p = aObjects[i];
            if (p != nullptr && &typeid(*p) != aTypes[i])
                return false;
            // Only the bytes up to the first zero byte take part in a compare.
            if (const CRTruss* pTruss = aTrusses[i];
                pTruss != nullptr && (std::strcmp(pTruss->m_strMark.GetString(), aMarks[i].GetString()) != 0 ||
                                      std::strcmp(pTruss->m_strDesignName.GetString(), aNames[i].GetString()) != 0))
                return false;
        }
        return true;
    }

    void vBuild(const CObArray& a, int nBurst)
    {
        *this = SNameIndex();
        pArray = &a;
        nCheckedInBurst = nBurst;
        const size_t n = size_t(a.GetSize());
        kept.vKeep(a);
        aTypes.resize(n);
        aTrusses.resize(n);
        aMarks.resize(n);
        aNames.resize(n);
        // A house's thousands of trusses fill the maps key by key: room for
        // all of them at once, rather than their nodes being hung anew at
        // every growth.
        byMark.reserve(n);
        byName.reserve(n);
        for (size_t i = 0; i < n; ++i)
        {
            CObject* p = kept.aObjects()[i];
            aTypes[i] = p != nullptr ? &typeid(*p) : nullptr;
            CRTruss* pTruss = pTrussAt(a, INT_PTR(i));
            aTrusses[i] = pTruss;
            if (pTruss == nullptr)
                continue;
            aMarks[i] = pTruss->m_strMark;
            aNames[i] = pTruss->m_strDesignName;
            // A truss's design name is mostly its mark, spelt alike: its
            // key is the mark's.
            std::string strMarkOf = strMarkKey(pTruss->m_strMark);
            std::string strNameOf = std::strcmp(pTruss->m_strDesignName.GetString(), pTruss->m_strMark.GetString()) == 0
                                        ? strMarkOf
                                        : strMarkKey(pTruss->m_strDesignName);
            byMark[std::move(strMarkOf)].push_back(pTruss);
            byName[std::move(strNameOf)].push_back(pTruss);
        }
    }
};

struct SNameIndexes
{
    int nBursts = 0;
    // Numbers the outermost bursts, so that an index knows whether it was
    // checked whole in the one running.
    int nBurst = 0;
    SNameIndex aIndexes[4];
    int nNext = 0;
    const CObArray* pLastMissed = nullptr;
    INT_PTR nLastMissedSize = -1;
};
thread_local SNameIndexes g_indexes;

// Small arrays are scanned: the index would cost what the scan does.
constexpr INT_PTR nIndexFrom = 48;

// The index of the array, or null where a scan serves: outside a burst, for
// a small array, and at the first ask of an array in a row, so that a single
// ask of a passing array never pays for the index.
const SNameIndex* pIndexOf(const CObArray& a)
{
    SNameIndexes& all = g_indexes;
    if (all.nBursts == 0 || a.GetSize() < nIndexFrom)
        return nullptr;
    for (SNameIndex& index : all.aIndexes)
        if (index.pArray == &a)
        {
            if (index.nCheckedInBurst == all.nBurst ? !index.bSameObjects(a) : !index.bHolds(a))
                index.vBuild(a, all.nBurst);
            index.nCheckedInBurst = all.nBurst;
            return &index;
        }
    if (all.pLastMissed != &a || all.nLastMissedSize != a.GetSize())
    {
        all.pLastMissed = &a;
        all.nLastMissedSize = a.GetSize();
        return nullptr;
    }
    SNameIndex& index = all.aIndexes[all.nNext];
    all.nNext = (all.nNext + 1) % 4;
    index.vBuild(a, all.nBurst);
    return &index;
}

void vAppendIndexed(const std::unordered_map<std::string, std::vector<CRTruss*>>& byKey, const CString& strKey,
                    CObArray& aResult)
{
    const auto it = byKey.find(strMarkKey(strKey));
    if (it != byKey.end())
        for (CRTruss* pTruss : it->second)
            aResult.Add(pTruss);
}
} // namespace kvmarks

namespace kvmarks
{
// The settings reads of the burst ask whether the design program's handler
// runs before each read: the named objects are looked at once per burst.
thread_local std::optional<KvNamedObjectsBurst> t_namedObjects;
// And they ask the settings files' paths before each read.
thread_local std::optional<CSettingsFilesBurst> t_settingsFiles;
} // namespace kvmarks

CRDesignWriteBurst::CRDesignWriteBurst()
{
    if (kvmarks::g_indexes.nBursts++ == 0)
    {
        ++kvmarks::g_indexes.nBurst;
        kvmarks::t_settingsFiles.emplace();
        kvmarks::t_namedObjects.emplace();
    }
}

CRDesignWriteBurst::~CRDesignWriteBurst()
{
    if (--kvmarks::g_indexes.nBursts == 0)
    {
        kvmarks::t_namedObjects.reset();
        kvmarks::t_settingsFiles.reset();
    }
}

int nGetDesignWriteBurst() { return kvmarks::g_indexes.nBursts != 0 ? kvmarks::g_indexes.nBurst : 0; }

bool bAsksArrayVersions()
{
    const CWinThread* pThread = AfxGetThread();
    return pThread != nullptr && pThread->m_nThreadID == GetCurrentThreadId();
}

bool bKeepsTrussMeasures()
{
    const CWinThread* pThread = AfxGetThread();
    return pThread == nullptr || pThread->m_nThreadID == 0 || pThread->m_nThreadID == GetCurrentThreadId();
}

int CRBurstArrayView::nAsk(const CObArray& a)
{
    const int nBurst = nGetDesignWriteBurst();
    if (nBurst == 0)
        return 0;
    if (nBurst == m_nBurst && m_pArray == &a && m_kept.bHeldBy(a))
        return ++m_nAsks;
    m_pArray = &a;
    m_nBurst = nBurst;
    m_kept.vKeep(a);
    return m_nAsks = 1;
}

bool CRKeptObjects::bHeldBy(const CObArray& a)
{
    const size_t n = m_aObjects.size();
    if (n != size_t(a.GetSize()))
        return false;
    // Only the thread that asks versions may ask: two askers at once could
    // each miss a change the other saw.
    const bool bAsk = bAsksArrayVersions();
    const unsigned long long nVersion = bAsk ? a.KvVersion() : 0;
    if (bAsk && m_pSeen == &a && nVersion == m_nSeenVersion)
        return true;
    if (n != 0 && std::memcmp(m_aObjects.data(), a.GetData(), n * sizeof(CObject*)) != 0)
        return false;
    m_pSeen = bAsk ? &a : nullptr;
    m_nSeenVersion = nVersion;
    return true;
}

void CRKeptObjects::vKeep(const CObArray& a)
{
    const bool bAsk = bAsksArrayVersions();
    // Asked before the copy: a touch after it moves the version on.
    m_nSeenVersion = bAsk ? a.KvVersion() : 0;
    m_pSeen = bAsk ? &a : nullptr;
    m_aObjects.assign(a.GetData(), a.GetData() + a.GetSize());
}

void CRObjectPlaces::vSort() { std::sort(m_aSorted.begin(), m_aSorted.end()); }

void CRObjectPlaces::vAppendPlaces(const CObject* pObject, std::vector<size_t>& aPlaces) const
{
    auto it = std::lower_bound(m_aSorted.begin(), m_aSorted.end(), std::pair<const CObject*, size_t>(pObject, 0));
    for (; it != m_aSorted.end() && it->first == pObject; ++it)
        aPlaces.push_back(it->second);
}

int nGetEntryNumber(const CRTruss* pTruss, const CObArray& aTrusses, const CGPoint& p)
{
    int nEntry = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pOther = kvmarks::pTrussAt(aTrusses, i);
        if (pOther == nullptr)
            continue;
        CGPoint aOutline[6];
        int nCount = 0;
        pOther->vGetPlanOutline(aOutline, &nCount);
        if (nCount == 0 || std::hypot(aOutline[0].x - p.x, aOutline[0].y - p.y) > 1.0)
            continue;
        if (pOther == pTruss)
            return nEntry;
        ++nEntry;
    }
    return -1;
}

void vGetTrussesByMark(const CObArray& aTrusses, const CString& strMark, CObArray& aResult)
{
    if (const kvmarks::SNameIndex* pIndex = kvmarks::pIndexOf(aTrusses))
        return kvmarks::vAppendIndexed(pIndex->byMark, strMark, aResult);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i); pTruss != nullptr && pTruss->m_strMark.CompareNoCase(strMark) == 0)
            aResult.Add(pTruss);
}

namespace kvmarks
{
thread_local const CRTrussesByZqpName* t_pNamesInUse = nullptr;
} // namespace kvmarks

void vGetTrussesByZqpName(const CObArray& aTrusses, const CString& strName, CObArray& aResult)
{
    if (const CRTrussesByZqpName* pInUse = kvmarks::t_pNamesInUse; pInUse != nullptr && pInUse->m_pArray == &aTrusses)
        return pInUse->vGet(strName, aResult);
    if (const kvmarks::SNameIndex* pIndex = kvmarks::pIndexOf(aTrusses))
        return kvmarks::vAppendIndexed(pIndex->byName, strName, aResult);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i); pTruss != nullptr && pTruss->m_strDesignName.CompareNoCase(strName) == 0)
            aResult.Add(pTruss);
}

CRTrussesByZqpName::CRTrussesByZqpName(const CObArray& aTrusses) : m_pArray(&aTrusses)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i))
            m_byName[kvmarks::strMarkKey(pTruss->m_strDesignName)].push_back(pTruss);
}

void CRTrussesByZqpName::vGet(const CString& strName, CObArray& aResult) const
{
    const auto it = m_byName.find(kvmarks::strMarkKey(strName));
    if (it != m_byName.end())
        for (CRTruss* pTruss : it->second)
            aResult.Add(pTruss);
}

CRTrussesByZqpName::CInUse::CInUse(const CRTrussesByZqpName& index) : m_pPrevious(kvmarks::t_pNamesInUse)
{
    kvmarks::t_pNamesInUse = &index;
}

CRTrussesByZqpName::CInUse::~CInUse() { kvmarks::t_pNamesInUse = m_pPrevious; }

CRTruss* pFindTrussByName(const CString& strName, const CObArray& aTrusses, short nProductionSet, bool bByZqpName)
{
    if (const kvmarks::SNameIndex* pIndex = kvmarks::pIndexOf(aTrusses))
    {
        const auto& byKey = bByZqpName ? pIndex->byName : pIndex->byMark;
        const auto it = byKey.find(kvmarks::strMarkKey(strName));
        if (it != byKey.end())
            for (CRTruss* pTruss : it->second)
                if (nProductionSet <= 0 || pTruss->m_nProductionSet == nProductionSet)
                    return pTruss;
        return nullptr;
    }
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        const CString& strKey = bByZqpName ? pTruss->m_strDesignName : pTruss->m_strMark;
        if (strKey.CompareNoCase(strName) == 0 && (nProductionSet <= 0 || pTruss->m_nProductionSet == nProductionSet))
            return pTruss;
    }
    return nullptr;
}

CRTruss* pFindTrussByZqpPath(const CString& strName, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return nullptr;
    // A variant name serves under its base name only through a time case.
    CObArray aAll;
    aAll.Append(*pDoc->pGetAllTrussAr());
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (CRTruss* pTruss = kvmarks::pTrussAt(aAll, i);
            pTruss != nullptr && strGetZqpBaseName(pTruss->m_strDesignName, pDoc).CompareNoCase(strName) == 0)
            return pTruss;
    return nullptr;
}

CRFirstTrussPerZqpBase::CRFirstTrussPerZqpBase(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    // The truss after one of the same design name is never the first of its base.
    kvmarks::CRRepeatedText repeated;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (CRTruss* pTruss = kvmarks::pTrussAt(aAll, i);
            pTruss != nullptr && !repeated.bRepeats(pTruss->m_strDesignName))
            m_first.try_emplace(kvmarks::strMarkKey(strGetZqpBaseName(pTruss->m_strDesignName, pDoc)), pTruss);
}

CRTruss* CRFirstTrussPerZqpBase::pFind(const CString& strName) const
{
    const auto it = m_first.find(kvmarks::strMarkKey(strName));
    return it != m_first.end() ? it->second : nullptr;
}

void vSplitByGroup(const CObArray& aTrusses, CObArray& aWithoutGroup, CObArray& aWithGroup)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i))
            (pTruss->m_strGroup.IsEmpty() ? aWithoutGroup : aWithGroup).Add(pTruss);
}

namespace kvmarks
{
CString strNameOf(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

CString strWithExtension(const CString& strPath, const char* pszExt)
{
    const int nDot = strPath.ReverseFind('.');
    return (nDot > strPath.ReverseFind('\\') ? strPath.Left(nDot) : strPath) + pszExt;
}
} // namespace kvmarks

bool bIsDesignFileUsed(CKapDoc* pDoc, const CString& strPath)
{
    if (pDoc == nullptr)
        return false;
    // The design files of a truss may sit in the old folder of a project
    // being moved, so only the names are compared; each name has its input
    // and its result file.
    const CString strName = kvmarks::strNameOf(strPath);
    const CRTrussAr& aTrusses = *pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = kvmarks::pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        for (const CString& strOwn : {pTruss->GetDesignFileName(pDoc), pDoc->strGetZqiPath(pTruss->m_strMark)})
            for (const char* pszExt : {".zqi", ".zqp"})
                if (kvmarks::strNameOf(kvmarks::strWithExtension(strOwn, pszExt)).CompareNoCase(strName) == 0)
                    return true;
    }
    return false;
}

CString strGetStoredMark(const CString& strText, const CObArray& aTrusses)
{
    CStringArray aMarks;
    vGetTrussMarks(aTrusses, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (aMarks[i].CompareNoCase(strText) == 0)
            return aMarks[i];
    return strText;
}

