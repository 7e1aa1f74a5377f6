// How far the truss design program has come with a member, read from its
// design files, with the open truss lists kept showing it; and the single
// design-file values and small tests the design-file sections share.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxColl.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignState.h"
#include "trussedit/RDesignLinks.h"
#include "platform/win32/WinChangeJournal.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kvdesignstate
{
constexpr UINT nSectionDim = 62687;
constexpr UINT nKeyState = 62688;

bool bIsFile(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// What the reads of the live burst found, by the files as spelt: whether a
// main file is a design file, the state a list of files gives, and which
// files hold no members. A file this process changes is read again; the
// rest stay as found (the open rewrites a few of a house's design files
// between two reads of every truss's state).
struct SStateReads
{
    // A bound on what is kept: the files of a house, not of every house.
    static constexpr size_t nMostKept = 200000;
    int nBursts = 0;
    kv_winjournal::CTakenFiles<bool> onDisk;
    // The last of those answers: a mark's trusses ask for their file one
    // after another, and a look in the map costs as much as a look at a
    // file the folder's names already hold. Kept while this process
    // changes no file at all.
    CString strLastOnDisk;
    bool bLastOnDisk = false;
    ULONGLONG ullLastOnDisk = ~0ULL;
    kv_winjournal::CTakenFiles<short> stateOfFile;
    // A list of several files goes with any change.
    ULONGLONG ullListsSeen = 0;
    std::unordered_map<std::string, short> mapStateOfList;
    // Every model update asks each truss of a house whose designs are not
    // back for its members.
    kv_winjournal::CTakenFiles<bool> noPolygons;
    // The read of a house and its open take each truss's origin mode from
    // the file its mark's trusses share.
    kv_winjournal::CTakenFiles<int> originOfFile;
    // What a truss's own read found, by its main file and its own design
    // name, while no time case makes variants of any name: the read of a
    // house reads truss after truss, a mark's one after another. Goes with
    // any change, as the lists do.
    // By the two names themselves, shared: a key made of them joined cost
    // a block from the heap for every truss of a house; asked by the
    // names' bytes too, so that a look that finds nothing builds no key.
    using SNamesView = std::pair<std::string_view, std::string_view>;
    static std::string_view svOf(const CString& str) { return {str.GetString(), size_t(str.GetLength())}; }
    struct SNamesHash
    {
        using is_transparent = void;
        size_t operator()(const SNamesView& names) const
        {
            const std::hash<std::string_view> hash;
            const size_t h = hash(names.first);
            return h ^ (hash(names.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
        }
        size_t operator()(const std::pair<CString, CString>& names) const
        {
            return (*this)(SNamesView(svOf(names.first), svOf(names.second)));
        }
    };
    struct SNamesEqual
    {
        using is_transparent = void;
        static SNamesView viewOf(const SNamesView& names) { return names; }
        static SNamesView viewOf(const std::pair<CString, CString>& names)
        {
            return {svOf(names.first), svOf(names.second)};
        }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const
        {
            return viewOf(a) == viewOf(b);
        }
    };
    std::unordered_map<std::pair<CString, CString>, std::pair<bool, short>, SNamesHash, SNamesEqual> mapFoundOfNames;
    // The trusses a pass found holding no member without reading a file,
    // by main design name and mark, while the pass lives: both files' names
    // are made of those in the document's folders, which the pass moves not.
    // Goes with any change this process makes to a file.
    int nMemberlessPasses = 0;
    const CKapDoc* pMemberlessDoc = nullptr;
    ULONGLONG ullMemberlessSeen = 0;
    using CNamesSet = std::unordered_set<std::pair<CString, CString>, SNamesHash, SNamesEqual>;
    CNamesSet memberlessNames;
    // The last of them asked and found: a mark's trusses ask one after
    // another, and a look in the set hashes both names.
    std::pair<CString, CString> lastMemberless;
    bool bLastMemberless = false;
    void vForgetMemberless()
    {
        memberlessNames.clear();
        lastMemberless = {};
        bLastMemberless = false;
    }

    // Null outside a burst.
    static SStateReads* pLive()
    {
        SStateReads& reads = rOfThread();
        if (reads.nBursts == 0)
            return nullptr;
        if (const ULONGLONG ull = KvOwnFileChanges(); ull != reads.ullListsSeen) {
            reads.mapStateOfList.clear();
            reads.mapFoundOfNames.clear();
            reads.ullListsSeen = ull;
        }
        return &reads;
    }
    void vClear()
    {
        onDisk.vClear();
        ullLastOnDisk = ~0ULL;
        stateOfFile.vClear();
        mapStateOfList.clear();
        mapFoundOfNames.clear();
        ullListsSeen = KvOwnFileChanges();
        noPolygons.vClear();
        originOfFile.vClear();
        vForgetMemberless();
        pMemberlessDoc = nullptr;
    }
    // The pass's names of this document as they stand, null outside a pass.
    CNamesSet* pMemberlessOf(const CKapDoc* pDoc)
    {
        if (nMemberlessPasses == 0 || pDoc == nullptr)
            return nullptr;
        if (const ULONGLONG ull = KvOwnFileChanges(); pDoc != pMemberlessDoc || ull != ullMemberlessSeen) {
            vForgetMemberless();
            pMemberlessDoc = pDoc;
            ullMemberlessSeen = ull;
        }
        return &memberlessNames;
    }
    static SStateReads& rOfThread()
    {
        thread_local SStateReads t_reads;
        return t_reads;
    }
};

std::string strFilesKey(const CStringArray& aFiles)
{
    std::string strKey;
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i) {
        strKey.append(aFiles[i].GetString(), size_t(aFiles[i].GetLength()));
        strKey.push_back('\0');
    }
    return strKey;
}

short nStateOfFiles(const CStringArray& aFiles)
{
    const CString strDim = strDesignText(nSectionDim);
    const CString strState = strDesignText(nKeyState);
    if (aFiles.GetSize() == 1)
        return short(iGetProfileInt(strDim, strState, 0, aFiles[0]) + 1);
    // With linked designs the first file is the group's own and says nothing
    // of the variants: one variant needing a design makes the truss need it,
    // else one that failed its checks makes it failed.
    short nDesignState = 2;
    for (INT_PTR i = 1; i < aFiles.GetSize(); ++i) {
        const int nState = iGetProfileInt(strDim, strState, 0, aFiles[i]) + 1;
        if (nState == 3 || nState == 1)
            nDesignState = short(nState);
        if (nState == 1)
            break;
    }
    return nDesignState;
}
} // namespace kvdesignstate

CRDesignStateBurst::CRDesignStateBurst()
{
    kvdesignstate::SStateReads& reads = kvdesignstate::SStateReads::rOfThread();
    if (reads.nBursts++ == 0)
        reads.vClear();
}

CRDesignStateBurst::~CRDesignStateBurst()
{
    kvdesignstate::SStateReads& reads = kvdesignstate::SStateReads::rOfThread();
    if (--reads.nBursts == 0)
        reads.vClear();
}

CRMemberlessPass::CRMemberlessPass()
{
    kvdesignstate::SStateReads& reads = kvdesignstate::SStateReads::rOfThread();
    if (reads.nMemberlessPasses++ == 0) {
        reads.vForgetMemberless();
        reads.pMemberlessDoc = nullptr;
    }
}

CRMemberlessPass::~CRMemberlessPass()
{
    kvdesignstate::SStateReads& reads = kvdesignstate::SStateReads::rOfThread();
    if (--reads.nMemberlessPasses == 0) {
        reads.vForgetMemberless();
        reads.pMemberlessDoc = nullptr;
    }
}

bool bKnownWithoutMembers(const CRTruss& truss, CKapDoc* pDoc)
{
    using kvdesignstate::SStateReads;
    SStateReads* pReads = SStateReads::pLive();
    auto* pNames = pReads != nullptr ? pReads->pMemberlessOf(pDoc) : nullptr;
    if (pNames == nullptr || pNames->empty())
        return false;
    const CString strMainName = pDoc->pGetDesignLinks()->strGetDesignName(truss);
    const SStateReads::SNamesView names(SStateReads::svOf(strMainName), SStateReads::svOf(truss.m_strMark));
    if (pReads->bLastMemberless && SStateReads::SNamesEqual()(pReads->lastMemberless, names))
        return true;
    if (!pNames->contains(names))
        return false;
    pReads->lastMemberless = {strMainName, truss.m_strMark};
    pReads->bLastMemberless = true;
    return true;
}

void vNoteWithoutMembers(const CRTruss& truss, CKapDoc* pDoc, const CString& strMainName, ULONGLONG ullBefore)
{
    using kvdesignstate::SStateReads;
    SStateReads* pReads = SStateReads::pLive();
    auto* pNames = pReads != nullptr ? pReads->pMemberlessOf(pDoc) : nullptr;
    if (pNames == nullptr || ullBefore != pReads->ullMemberlessSeen || pNames->size() >= SStateReads::nMostKept)
        return;
    pNames->emplace(strMainName, truss.m_strMark);
}

bool CRTruss::bIsDesignFileOnDisk(const CString& strFile)
{
    // The open holds the design files it will read in a write mode, which
    // makes a missing one empty on disk while held: that is no design.
    return !strFile.IsEmpty() && CRFileStatus::bExists(strFile) && !bProfileMadeByCache(strFile);
}

bool CRTruss::bDesignFileExists(CKapDoc* pDoc) const { return bIsDesignFileOnDisk(GetDesignFileName(pDoc)); }

void vGetDesignFilesOnDisk(const CRTruss& truss, CKapDoc* pDoc, CStringArray& aFiles)
{
    truss.GetDesignFileName(pDoc, &aFiles);
    // Writing into a missing file would create a design file for a truss
    // that was never designed: it would look as if it waited for a design
    // and its records would follow a file that holds none of their values.
    INT_PTR nKept = 0;
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
        if (kvdesignstate::bIsFile(aFiles[i]))
        {
            if (nKept != i)
                aFiles[nKept] = aFiles[i];
            ++nKept;
        }
    aFiles.SetSize(nKept);
}

void vWriteDesignKeyInto(const CStringArray& aFiles, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue)
{
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
        bWriteProfileString(pszSection, pszKey, pszValue, aFiles[i]);
}

void CRTruss::vWriteDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue, CKapDoc* pDoc) const
{
    CStringArray aFiles;
    vGetDesignFilesOnDisk(*this, pDoc, aFiles);
    vWriteDesignKeyInto(aFiles, pszSection, pszKey, pszValue);
}

EPolygonsRead eDesignFilePolygons(const CString& strFile, LPCTSTR pszSection)
{
    using kvdesignstate::SStateReads;
    SStateReads* pReads = SStateReads::pLive();
    if (pReads == nullptr)
        return bProfileMissingAsSeen(strFile) ? EPolygonsRead::eMissing : EPolygonsRead::eRead;
    // The note first: the look at the folder's names that tells a missing
    // file costs the mark's other trusses more than the note does.
    const std::string_view strKey(strFile.GetString(), size_t(strFile.GetLength()));
    if (pReads->noPolygons.pFind(strKey) != nullptr)
        return EPolygonsRead::eNoneAgain;
    const ULONGLONG ullBefore = KvOwnFileChanges();
    // A missing file holds no members either: the mark's other trusses are
    // told so without a look at the folder each.
    if (bProfileMissingAsSeen(strFile)) {
        pReads->noPolygons.vTake(std::string(strKey), true, ullBefore, SStateReads::nMostKept);
        return EPolygonsRead::eMissing;
    }
    if (iGetProfileInt(pszSection, "Poly_no", 0, strFile) > 0)
        return EPolygonsRead::eRead;
    pReads->noPolygons.vTake(std::string(strKey), true, ullBefore, SStateReads::nMostKept);
    return EPolygonsRead::eNone;
}

int nDesignOriginOf(const CString& strFile, LPCTSTR pszSection)
{
    using kvdesignstate::SStateReads;
    SStateReads* pReads = SStateReads::pLive();
    if (pReads == nullptr)
        return iGetProfileInt(pszSection, "Origin", 0, strFile);
    // Looked up where the name lies, as in the other reads of the burst: a
    // string of its own, from the heap for a path, is made only to keep it.
    const std::string_view strKey(strFile.GetString(), size_t(strFile.GetLength()));
    if (const int* pOrigin = pReads->originOfFile.pFind(strKey))
        return *pOrigin;
    const ULONGLONG ullBefore = KvOwnFileChanges();
    const int nOrigin = iGetProfileInt(pszSection, "Origin", 0, strFile);
    pReads->originOfFile.vTake(std::string(strKey), nOrigin, ullBefore, SStateReads::nMostKept);
    return nOrigin;
}

namespace kvdesignstate
{
// What a truss's read of its design files found.
struct SFound
{
    bool bFile = false;
    short nState = 0;
};

// Whether the main design file is there, inside a burst as first found
// until this program changes a file of its name.
bool bOnDisk(SStateReads* pReads, const CString& strFile)
{
    if (pReads == nullptr)
        return CRTruss::bIsDesignFileOnDisk(strFile);
    const ULONGLONG ullBefore = KvOwnFileChanges();
    if (ullBefore == pReads->ullLastOnDisk && strFile == pReads->strLastOnDisk)
        return pReads->bLastOnDisk;
    const auto vKeepLast = [&](bool bFile) {
        pReads->strLastOnDisk = strFile;
        pReads->bLastOnDisk = bFile;
        pReads->ullLastOnDisk = ullBefore;
    };
    const std::string_view strMain(strFile.GetString(), size_t(strFile.GetLength()));
    if (const bool* pOnDisk = pReads->onDisk.pFind(strMain)) {
        vKeepLast(*pOnDisk);
        return *pOnDisk;
    }
    const bool bFile = CRTruss::bIsDesignFileOnDisk(strFile);
    pReads->onDisk.vTake(std::string(strMain), bFile, ullBefore, SStateReads::nMostKept);
    if (KvOwnFileChanges() == ullBefore)
        vKeepLast(bFile);
    return bFile;
}

SFound foundIn(const CRTruss& truss, CKapDoc* pDoc, const CString& strMainName, const CString& strFile,
               SStateReads* pReads)
{
    SFound found;
    found.bFile = bOnDisk(pReads, strFile);
    if (!found.bFile)
        return found;
    CStringArray aFiles;
    vGetDesignFilesOf(truss, *pDoc, strMainName, strFile, aFiles);
    if (pReads == nullptr) {
        found.nState = nStateOfFiles(aFiles);
        return found;
    }
    if (aFiles.GetSize() == 1) {
        const std::string_view strOnly(aFiles[0].GetString(), size_t(aFiles[0].GetLength()));
        if (const short* pState = pReads->stateOfFile.pFind(strOnly)) {
            found.nState = *pState;
            return found;
        }
        const ULONGLONG ullBefore = KvOwnFileChanges();
        found.nState = nStateOfFiles(aFiles);
        pReads->stateOfFile.vTake(std::string(strOnly), found.nState, ullBefore, SStateReads::nMostKept);
        return found;
    }
    std::string strKey = strFilesKey(aFiles);
    if (const auto it = pReads->mapStateOfList.find(strKey); it != pReads->mapStateOfList.end()) {
        found.nState = it->second;
        return found;
    }
    const ULONGLONG ullBefore = KvOwnFileChanges();
    found.nState = nStateOfFiles(aFiles);
    if (KvOwnFileChanges() == ullBefore && ullBefore == pReads->ullListsSeen)
        pReads->mapStateOfList.emplace(std::move(strKey), found.nState);
    return found;
}

void vTakeFound(CRTruss& truss, const SFound& found)
{
    // The records keep their own values exactly while no design file speaks for them.
    const int bOwn = found.bFile ? 0 : 1;
    truss.m_DeadLoad.m_bOwnValues = bOwn;
    truss.m_LiveLoad.m_bOwnValues = bOwn;
    truss.m_Dimensions.m_bOwnValues = bOwn;
    truss.m_Bracing.m_bOwnValues = bOwn;
    truss.m_nDesignState = found.bFile ? found.nState : short(0);
}
} // namespace kvdesignstate

bool bDesignFileOnDiskAsSeen(const CString& strFile)
{
    return kvdesignstate::bOnDisk(kvdesignstate::SStateReads::pLive(), strFile);
}

void CRTruss::vReadDesignState(CKapDoc* pDoc)
{
    using namespace kvdesignstate;
    // The main name first: most members have no design file yet, and their
    // other files' names are wanted only for the reads.
    CString strMainName;
    const CString strFile = strMainDesignFileOf(*this, pDoc, strMainName);
    pDoc = pDoc != nullptr ? pDoc : pGetActiveDoc();
    SStateReads* pReads = SStateReads::pLive();
    // Without a time case a truss's files are its main file and the file of
    // its own design name in the same folder (vGetDesignNames asks the
    // active document), so the two names fix what the read finds; a time
    // case makes variants that follow the house's trusses as well.
    CKapDoc* pActive = pGetActiveDoc();
    if (pReads == nullptr || pDoc == nullptr || (pActive != nullptr && pActive->pGetTimeCaseAr()->GetSize() != 0)) {
        vTakeFound(*this, foundIn(*this, pDoc, strMainName, strFile, pReads));
        return;
    }
    std::pair<CString, CString> names(strFile, m_strDesignName);
    if (const auto it = pReads->mapFoundOfNames.find(names); it != pReads->mapFoundOfNames.end()) {
        vTakeFound(*this, SFound {it->second.first, it->second.second});
        return;
    }
    const ULONGLONG ullBefore = KvOwnFileChanges();
    const SFound found = foundIn(*this, pDoc, strMainName, strFile, pReads);
    vTakeFound(*this, found);
    if (KvOwnFileChanges() == ullBefore && ullBefore == pReads->ullListsSeen &&
        pReads->mapFoundOfNames.size() < SStateReads::nMostKept)
        pReads->mapFoundOfNames.emplace(std::move(names), std::make_pair(found.bFile, found.nState));
}

void vReadDesignStatesOf(const CObArray& aTrusses, CKapDoc* pDoc)
{
    using namespace kvdesignstate;
    pDoc = pDoc != nullptr ? pDoc : pGetActiveDoc();
    SStateReads* pReads = SStateReads::pLive();
    if (pDoc == nullptr || pReads == nullptr) {
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
                pTruss->vReadDesignState(pDoc);
        return;
    }
    // A truss's files are named by its main design name and its own design
    // name (the variants' names are made of it), in the folder and with the
    // time cases of the document, none of which a read of states changes:
    // the trusses after the first that have both names, as a mark's have,
    // take what its read found, while this process changes no file.
    std::unordered_map<std::string, SFound> mapFound;
    ULONGLONG ullFound = KvOwnFileChanges();
    const CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr)
            continue;
        if (const ULONGLONG ull = KvOwnFileChanges(); ull != ullFound) {
            mapFound.clear();
            ullFound = ull;
        }
        const CString strMainName = pLinks->strGetDesignName(*pTruss);
        std::string strNames(strMainName.GetString(), size_t(strMainName.GetLength()));
        strNames.push_back('\0');
        strNames.append(pTruss->m_strDesignName.GetString(), size_t(pTruss->m_strDesignName.GetLength()));
        if (const auto it = mapFound.find(strNames); it != mapFound.end()) {
            vTakeFound(*pTruss, it->second);
            continue;
        }
        CString strName;
        const CString strFile = strMainDesignFileOf(*pTruss, pDoc, strName);
        const SFound found = foundIn(*pTruss, pDoc, strName, strFile, pReads);
        vTakeFound(*pTruss, found);
        if (KvOwnFileChanges() == ullFound && mapFound.size() < SStateReads::nMostKept)
            mapFound.emplace(std::move(strNames), found);
    }
}

void vReadDesignStatesAtOnce(const CObArray& aTrusses, CKapDoc* pDoc)
{
    const KvProfileReadBurst reads;
    const CRDesignStateBurst states;
    vReadDesignStatesOf(aTrusses, pDoc);
}

void vRefreshDesignStateInLists(CKapDoc* pDoc, const CStringArray& aMarks)
{
    if (pDoc == nullptr)
        return;
    // Each mark once, the first spelling kept; a design code change lists
    // every mark of the project.
    CStringArray aNames;
    std::unordered_set<std::string> setSeen;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
        if (setSeen.insert(kvmarks::strMarkKey(aMarks[i])).second)
            aNames.Add(aMarks[i]);
    // The first truss of each mark gives the mark's state: one pass over
    // the house for all marks, and one over each list for all of them.
    std::unordered_map<std::string, CRTruss*> mapFirst;
    const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aAll.GetAt(i)))
            mapFirst.emplace(kvmarks::strMarkKey(pTruss->m_strMark), pTruss);
    CStringArray aFound;
    std::vector<int> aStates;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        if (const auto it = mapFirst.find(kvmarks::strMarkKey(aNames[i])); it != mapFirst.end())
        {
            aFound.Add(aNames[i]);
            aStates.push_back(it->second->m_nDesignState);
        }
    if (aFound.GetSize() > 0)
        pDoc->vSetListStates(aFound, aStates);
}

void CRTruss::vSetDesignMirror(int nMirror)
{
    const int nOld = m_nStoredChamfer;
    vSetStoredChamfer(nMirror);
    if (nOld != -1 && nMirror != -1 && nOld != nMirror && !bTransferChamfer())
        vResetDesignState();
}

void CRTruss::vToggleDesignMirror() { vSetDesignMirror(m_nStoredChamfer == 1 ? 0 : 1); }

void CRTruss::vWriteSupportSection(LPCTSTR pszFile) const
{
    CProfileSectionWrites writes(pszFile);
    writes.vAddDouble("Support", "SupportHeightLeft", m_dSupportHeight[0]);
    writes.vAddDouble("Support", "SupportHeightRight", m_dSupportHeight[1]);
    writes.vAddInt("Support", "SupportTypeLeft", m_nSupportType[0]);
    writes.vAddInt("Support", "SupportTypeRight", m_nSupportType[1]);
}

int CRTruss::nGetHeightOrSpan()
{
    if (m_Type.m_nFamily == 1) {
        if (pGetActiveDoc() == nullptr)
            return -1;
        const CString strHeight = strGetProfileString("GEO_ZOL", "Height", "", GetDesignFileName());
        return strHeight.IsEmpty() ? -1 : std::atoi(strHeight);
    }
    return int(dGetOuterSpan());
}

double CRTruss::dGetOuterSpan() const
{
    const double dx = m_OuterSupportPnt[1].x - m_OuterSupportPnt[0].x;
    const double dy = m_OuterSupportPnt[1].y - m_OuterSupportPnt[0].y;
    return std::sqrt(dx * dx + dy * dy);
}

bool CRTruss::bNoDeadLoadEntry() const { return !m_DeadLoad.bHasItem(0); }

double CRTruss::dGetDesignDim(CKapDoc* pDoc) const
{
    if (!bHasDesignFile())
        return double(m_Dimensions.nGetDim(0));
    int nDepth = m_Dimensions.nGetMaxValue(1);
    if (nDepth == 0)
        nDepth = m_Dimensions.nGetMaxValue(2);
    if (nDepth == 0 && pDoc != nullptr)
        nDepth = pDoc->pGetDimensions()->nGetDim(0);
    return double(nDepth);
}
