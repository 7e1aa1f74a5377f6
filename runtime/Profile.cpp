#include "runtime/Profile.h"
#include "platform/afx/AfxStackArray.h"
#include "platform/afx/AfxTableText.h"
#include "runtime/FixedText.h"
#include "runtime/ProfileKeys.h"
#include "runtime/StopWatch.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "app/TestFlags.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinLocale.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSync.h"
#include "runtime/KnownMissingFile.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvProfile
{
// Flag 43 of the main window's test flags, or 0 where the cache is off: no
// framework thread on this thread, or no main window yet.
int nCacheFlag()
{
    CWinThread* pThread = AfxGetThread();
    if (!pThread || pThread->m_nThreadID != GetCurrentThreadId())
        return 0;
    CWnd* pMain = pThread->GetMainWnd();
    // Asked at every settings read: the thread's last answer holds while its
    // main window and every flag stay.
    struct SAsked
    {
        const CWnd* pMain;
        unsigned nChanges;
        int nFlag;
    };
    constinit thread_local SAsked t_asked __attribute__((tls_model("initial-exec"))) = {nullptr, 0, 0};
    const unsigned nChanges = CRTestFlags::nChanges();
    if (pMain != nullptr && pMain == t_asked.pMain && nChanges == t_asked.nChanges)
        return t_asked.nFlag;
    CRTestFlags* pFlags = CRTestFlags::pOfWindow(pMain);
    const int nFlag = pFlags ? pFlags->nGet(43) : 0;
    t_asked = {pMain, nChanges, nFlag};
    return nFlag;
}

bool bServedFromCache(LPCTSTR lpszFile)
{
    return nCacheFlag() != 0 && bIsProfileOpen(lpszFile);
}

std::vector<CGOpenProfiles*>& rLiveScopes()
{
    static std::vector<CGOpenProfiles*> v;
    return v;
}

// The files of the live missing-file bursts of this thread, each with how
// many bursts name it and what its first read found.
struct SMissingFile
{
    CString strFile;
    int nBursts = 0;
    enum class EState { eUnknown, eMissing, eThere } eState = EState::eUnknown;
};
thread_local std::vector<SMissingFile> t_aMissing;

SMissingFile* pMissingEntry(LPCTSTR lpszFile)
{
    if (t_aMissing.empty() || lpszFile == nullptr)
        return nullptr;
    // Asked at every read of a file not held: a name differing only in
    // case has as many bytes, and the burst's file is mostly another.
    const int nLength = int(strlen(lpszFile));
    for (SMissingFile& entry : t_aMissing)
        if (entry.strFile.GetLength() == nLength && entry.strFile.CompareNoCase(lpszFile) == 0)
            return &entry;
    return nullptr;
}

// What a read of the file finds on disk: no file, or something to read.
bool bLooksMissing(LPCTSTR lpszFile, bool bNow = false)
{
    const DWORD dwAttributes = bNow ? KvFileAttributesNow(lpszFile) : GetFileAttributes(lpszFile);
    const DWORD dwError = GetLastError();
    return dwAttributes == INVALID_FILE_ATTRIBUTES && (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND);
}

// While the memory-map handler runs, a file's settings may live in a mapping
// and not on disk: only the disk's answer is kept.
bool bKnownMissing(LPCTSTR lpszFile)
{
    SMissingFile* pEntry = pMissingEntry(lpszFile);
    if (pEntry == nullptr || CMemoryMapHandler::IsHandlerRunning())
        return false;
    if (pEntry->eState == SMissingFile::EState::eUnknown)
        pEntry->eState = bLooksMissing(lpszFile) ? SMissingFile::EState::eMissing : SMissingFile::EState::eThere;
    return pEntry->eState == SMissingFile::EState::eMissing;
}

void vForgetMissing(LPCTSTR lpszFile)
{
    // Asked at every write: only a file whose state was taken has one to
    // forget, and the names of the others need no compare.
    if (lpszFile == nullptr || t_aMissing.empty())
        return;
    // A name differing only in case has as many bytes.
    const int nLength = int(strlen(lpszFile));
    for (SMissingFile& entry : t_aMissing)
        if (entry.eState != SMissingFile::EState::eUnknown && entry.strFile.GetLength() == nLength &&
            entry.strFile.CompareNoCase(lpszFile) == 0)
        {
            entry.eState = SMissingFile::EState::eUnknown;
            return;
        }
}

bool bIsLockCause(int nCause)
{
    return nCause == CFileException::accessDenied || nCause == CFileException::sharingViolation;
}
}

bool bIsProfileCacheOn() { return kvProfile::nCacheFlag() != 0; }

std::shared_ptr<const void> pGetProfileVersion(LPCTSTR lpszFile)
{
    if (lpszFile == nullptr || kvProfile::bServedFromCache(lpszFile) || CMemoryMapHandler::IsHandlerRunning() ||
        kvProfile::pMissingEntry(lpszFile) != nullptr)
        return nullptr;
    return KvProfileVersion(lpszFile);
}

namespace kvProfile
{
int iReadProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, LPCTSTR lpszFile)
{
    // A held file's key in one look for the file: a truss's design-file
    // exchange asks about a hundred of them.
    if (kvProfile::nCacheFlag() != 0) {
        UINT nValue = 0;
        if (KvReadHeldProfileInt(lpszSection, lpszKey, nDefault, lpszFile, nValue))
            return int(nValue);
        if (bIsProfileOpen(lpszFile))
            return int(GetPrivateProfileInt_Cache(lpszSection, lpszKey, nDefault, lpszFile));
    }
    if (kvProfile::bKnownMissing(lpszFile))
        return nDefault;
    return int(GetPrivateProfileIntThreadSafe(lpszSection, lpszKey, nDefault, lpszFile));
}

int nReadProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer, int nSize,
                       LPCTSTR lpszFile)
{
    if (kvProfile::nCacheFlag() != 0) {
        DWORD nLength = 0;
        if (KvReadHeldProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, DWORD(nSize), lpszFile, nLength))
            return int(nLength);
        if (bIsProfileOpen(lpszFile))
            return int(GetPrivateProfileString_Cache(lpszSection, lpszKey, lpszDefault, lpszBuffer, DWORD(nSize),
                                                     lpszFile));
    }
    // What a read of a missing file gives: no file is named, none is looked for.
    if (kvProfile::bKnownMissing(lpszFile))
        return int(GetPrivateProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, DWORD(nSize), nullptr));
    return int(GetPrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszDefault, lpszBuffer, DWORD(nSize),
                                                 lpszFile));
}

// The recall of this thread: the reads it keeps or answers, their texts in
// one run of bytes, which a recall of another file reuses.
// The program's own thread storage, laid out when it is loaded (no library
// takes this code in): the mode and the recall are reached without the
// call a library's storage may need, which the build otherwise assumes, and
// so without saving every value the reads hold around it.
enum ERecallMode { eRecallOff = 0, eRecallKeep = 1, eRecallAnswer = 2 };
constinit thread_local int t_nRecallMode __attribute__((tls_model("initial-exec"))) = eRecallOff;
struct SKeptRead
{
    // Of the text's buffer, which a kept read of a string has: 0, a number's
    // read; -1, a write, of the text nValue. The size so tells the kind.
    int nSize;
    int nDefault;   // of a number
    int nResult;    // the number, or the text's length
    uint32_t nSection, nKey, nDefaultText, nValue;  // where the texts lie
    int nSectionLength, nKeyLength, nDefaultLength; // -1: no default
    int iFile;      // -1: the recalled file; else one of its other files
    // The section, key and default where they are texts the program was
    // built with or texts of the string table, else null: the next recall's
    // read names them there, and their letters stay there, not copied among
    // the texts kept.
    LPCTSTR pSection, pKey, pDefault;
};
// A file other than the recalled one that its reads asked, as the cache
// held it after the first of them: its keys (the token), or the file
// missing, which every read answers with its default while the cache holds
// it so (the code file of a code the program has no file for); else its
// reads are read anew. The cache indexes a file at its first look-up, and
// only an indexed file has a token.
struct SOtherFile
{
    CString strFile;
    KvHeldProfileToken token;
    bool bMissing = false;
    bool bFirstRead = true;
    bool bKept() const { return token.pProfile != nullptr || bMissing; }
};
struct SRecall
{
    int nScopes = 0;
    CString strFile;
    KvHeldProfileToken token;
    // The reads kept are those of one whole recall, over keys unchanged
    // since.
    bool bWhole = false;
    // A read-back asks the project's common design file and the code file
    // a few keys between its own; those the cache holds are kept in their
    // place among its reads.
    std::vector<SOtherFile> aOthers;
    // The other file the recall was told its reads name, in their text: its
    // entry among the others holds that text, which a read then names by
    // the same place.
    CString strNamedOther;
    std::vector<SKeptRead> aReads;
    // An answer's next kept read and the end of them: the reads are not
    // changed while it answers.
    const SKeptRead* pNext = nullptr;
    const SKeptRead* pEnd = nullptr;
    std::string strTexts;
    // The string table's changes told when the reads were kept: its texts
    // among them stay where they lie, letter for letter, while no other is
    // told. Places found to be its texts since, kept for the next keeps at
    // the slot of their address: a mark's first truss names each of a few
    // dozen table texts again and again.
    unsigned nTableChanges = 0;
    std::array<LPCTSTR, 64> aTablePlaces {};
};
thread_local SRecall t_recall;
// The recall's reads find it without the first-use check each access of
// t_recall makes: every recall scope sets it before it sets a mode, and
// those reads run only in a mode.
constinit thread_local SRecall* t_pRecall __attribute__((tls_model("initial-exec"))) = nullptr;

// The next kept read of an answer, or null past the last.
[[gnu::always_inline]] inline const SKeptRead* pNextKept(const SRecall& r)
{
    return r.pNext < r.pEnd ? r.pNext : nullptr;
}

uint32_t nKeepText(SRecall& r, LPCTSTR psz, int nLength)
{
    const uint32_t nAt = uint32_t(r.strTexts.size());
    r.strTexts.append(psz, size_t(nLength));
    return nAt;
}

// The recall's compares run several times for every settings read of a
// recalled file, and the build inlines no call on its own: a call costs
// about as much as a compare of a key.
[[gnu::always_inline]] inline bool bSameText(const SRecall& r, LPCTSTR psz, uint32_t nAt, int nLength)
{
    return strncmp(psz, r.strTexts.data() + nAt, size_t(nLength)) == 0 && psz[nLength] == '\0';
}

} // namespace kvProfile
// Where the linker lays the program's code and its constant data, before any
// of its writable data.
extern "C" const char __executable_start[];
extern "C" const char __data_start[];
namespace kvProfile
{
// A text among the program's constants (a literal of its code): nothing
// writes it while the program runs, so a read naming the same place names
// the same text. Texts of other places (a buffer, a library's) are compared.
[[gnu::always_inline]] inline LPCTSTR pBuiltText(LPCTSTR psz)
{
    const auto n = reinterpret_cast<uintptr_t>(psz);
    return n >= reinterpret_cast<uintptr_t>(__executable_start) && n < reinterpret_cast<uintptr_t>(__data_start)
               ? psz
               : nullptr;
}

// pStays: where a built text or a text of the string table lies, while the
// table is as it was when the reads were kept.
[[gnu::always_inline]] inline bool bSameKeptText(const SRecall& r, LPCTSTR psz, LPCTSTR pStays, uint32_t nAt,
                                                 int nLength)
{
    if (pStays != nullptr)
        return psz == pStays || strcmp(psz, pStays) == 0;
    return bSameText(r, psz, nAt, nLength);
}

// Whether the text is one the string table keeps for this thread, as it
// stood when the reads were kept.
[[gnu::always_inline]] inline bool bTableText(SRecall& r, LPCTSTR psz)
{
    LPCTSTR& pPlace = r.aTablePlaces[(reinterpret_cast<uintptr_t>(psz) >> 4) % r.aTablePlaces.size()];
    if (pPlace == psz)
        return true;
    if (!KvIsTableText(psz, r.nTableChanges))
        return false;
    pPlace = psz;
    return true;
}

// Where a text of a kept read lies: among the program's constants or the
// string table's texts, or copied among the texts kept (at nAt, nLength
// long).
[[gnu::always_inline]] inline LPCTSTR pKeepText(SRecall& r, LPCTSTR psz, uint32_t& nAt, int& nLength)
{
    LPCTSTR pStays = pBuiltText(psz);
    if (pStays == nullptr && bTableText(r, psz))
        pStays = psz;
    if (pStays == nullptr) {
        nLength = int(strlen(psz));
        nAt = nKeepText(r, psz, nLength);
    }
    return pStays;
}

// A truss's exchange hands every read the path the recall was made with, and
// a copied path shares its text: the same text is the same name without a
// look at its letters.
[[gnu::always_inline]] inline bool bSamePath(LPCTSTR lpszFile, const CString& strFile)
{
    return lpszFile == (LPCTSTR)strFile || strcmp(lpszFile, strFile) == 0;
}

[[gnu::always_inline]] inline bool bRecalledFile(const SRecall& r, LPCTSTR lpszFile)
{
    return lpszFile != nullptr && bSamePath(lpszFile, r.strFile);
}

// Whether the cache holds the other files of the reads kept as it held
// them then.
bool bOthersHeldAsKept(const SRecall& r)
{
    for (const SOtherFile& o : r.aOthers)
        if (o.bMissing ? !bIsProfileHeldMissing(o.strFile)
                       : o.token.pProfile != nullptr && !(KvGetHeldProfileToken(o.strFile) == o.token))
            return false;
    return true;
}

bool bHeldAsKept(const SRecall& r) { return KvGetHeldProfileToken(r.strFile) == r.token && bOthersHeldAsKept(r); }

// The other file's place among those the recall has seen, or -1.
int iOtherFile(const SRecall& r, LPCTSTR lpszFile)
{
    for (size_t i = 0; i < r.aOthers.size(); ++i)
        if (bSamePath(lpszFile, r.aOthers[i].strFile))
            return int(i);
    return -1;
}

// Where a read of another file goes among the reads kept: -1 where it is
// read anew, outside them (not held after its first read).
int iKeptOtherFile(SRecall& r, LPCTSTR lpszFile)
{
    if (lpszFile == nullptr)
        return -1;
    int i = iOtherFile(r, lpszFile);
    if (i < 0 && t_nRecallMode == eRecallKeep) {
        SOtherFile o;
        if (bSamePath(lpszFile, r.strNamedOther))
            o.strFile = r.strNamedOther;
        else
            o.strFile = lpszFile;
        r.aOthers.push_back(std::move(o));
        i = int(r.aOthers.size()) - 1;
    }
    if (i < 0)
        return -1;
    const SOtherFile& o = r.aOthers[size_t(i)];
    return o.bKept() || (o.bFirstRead && t_nRecallMode == eRecallKeep) ? i : -1;
}

// Where a read goes among the reads kept: -2 where it is read anew, outside
// them; -1, the recalled file, whose name a truss's reads hand over in the
// very text the recall holds; else one of its other files. An answer's next
// kept read names the other file it was read from, and the read asks that
// one nearly always: found there, it is placed without comparing the name
// with the recalled file's and every other's. The others never hold the
// recalled file's name nor one name twice, and a file kept once stays kept:
// the look-ups would place the read the same.
[[gnu::always_inline]] inline int iRecalledFile(SRecall& r, LPCTSTR lpszFile)
{
    if (lpszFile == (LPCTSTR)r.strFile)
        return -1;
    if (t_nRecallMode == eRecallAnswer && lpszFile != nullptr)
        if (const SKeptRead* pNext = pNextKept(r);
            pNext != nullptr && pNext->iFile >= 0 && bSamePath(lpszFile, r.aOthers[size_t(pNext->iFile)].strFile))
            return pNext->iFile;
    if (bRecalledFile(r, lpszFile))
        return -1;
    const int iOther = iKeptOtherFile(r, lpszFile);
    return iOther < 0 ? -2 : iOther;
}

// After a kept read of the other file: whether it is kept, the file held.
bool bKeepsOtherFile(SRecall& r, int iFile)
{
    if (iFile < 0)
        return true;
    SOtherFile& o = r.aOthers[size_t(iFile)];
    if (o.bFirstRead) {
        o.bFirstRead = false;
        if (!CMemoryMapHandler::IsHandlerRunning()) {
            o.token = KvGetHeldProfileToken(o.strFile);
            o.bMissing = o.token.pProfile == nullptr && bIsProfileHeldMissing(o.strFile);
        }
    }
    return o.bKept();
}

// After anything that may change what the cache holds of the files: a
// change stops the recall and leaves nothing to answer from.
void vCheckRecall()
{
    if (t_nRecallMode == eRecallOff)
        return;
    SRecall& r = *t_pRecall;
    if (!bHeldAsKept(r)) {
        t_nRecallMode = eRecallOff;
        r.bWhole = false;
    }
}

// The next kept read, when it asks what this read asks; else the recall
// reads the file itself from here on, as it does once the string table
// changed, whose texts the reads kept name where they lie.
[[gnu::always_inline]] inline const SKeptRead* pAnswer(SRecall& r, LPCTSTR lpszSection,
                                                      LPCTSTR lpszKey, LPCTSTR lpszDefault, int nDefault, int nSize,
                                                      int iFile)
{
    if (const SKeptRead* pNext = pNextKept(r); pNext != nullptr && KvTableChanges() == r.nTableChanges) {
        const SKeptRead& k = *pNext;
        if (k.iFile == iFile && k.nSize == nSize && k.nDefault == nDefault &&
            bSameKeptText(r, lpszSection, k.pSection, k.nSection, k.nSectionLength) &&
            bSameKeptText(r, lpszKey, k.pKey, k.nKey, k.nKeyLength) &&
            (k.nDefaultLength < 0 ? lpszDefault == nullptr
                                  : lpszDefault != nullptr &&
                                        bSameKeptText(r, lpszDefault, k.pDefault, k.nDefaultText, k.nDefaultLength))) {
            ++r.pNext;
            return &k;
        }
    }
    t_nRecallMode = eRecallOff;
    return nullptr;
}

SKeptRead& rKeep(SRecall& r, LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, int nDefault,
                 int nSize, int iFile)
{
    SKeptRead k {};
    k.iFile = iFile;
    k.nSize = nSize;
    k.nDefault = nDefault;
    k.pSection = pKeepText(r, lpszSection, k.nSection, k.nSectionLength);
    k.pKey = pKeepText(r, lpszKey, k.nKey, k.nKeyLength);
    k.nDefaultLength = -1;
    if (lpszDefault != nullptr) {
        k.nDefaultLength = 0;
        k.pDefault = pKeepText(r, lpszDefault, k.nDefaultText, k.nDefaultLength);
    }
    r.aReads.push_back(k);
    return r.aReads.back();
}

// A write of the recalled file that found the value there as it is (a
// read-back writes what the file says, for every truss of a mark): kept in
// its place among the reads, as the write of the next recall at that place
// of the same value changes nothing either, the file held as it was.
void vKeepWrite(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile)
{
    if (t_nRecallMode != eRecallKeep)
        return;
    SRecall& r = *t_pRecall;
    if (lpszSection == nullptr || lpszKey == nullptr || lpszValue == nullptr || !bRecalledFile(r, lpszFile))
        return;
    const int nLength = int(strlen(lpszValue));
    SKeptRead& k = rKeep(r, lpszSection, lpszKey, nullptr, 0, -1, -1);
    k.nResult = nLength;
    k.nValue = nKeepText(r, lpszValue, nLength);
}

// Whether the write is the kept write at the answer's place, and so
// changes nothing; else the recall reads the files itself from here on.
bool bAnswersWrite(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile)
{
    SRecall& r = *t_pRecall;
    if (lpszSection != nullptr && lpszKey != nullptr && lpszValue != nullptr && bRecalledFile(r, lpszFile))
        if (const SKeptRead* pNext = pNextKept(r);
            pNext != nullptr && pNext->nSize < 0 && KvTableChanges() == r.nTableChanges &&
            bSameKeptText(r, lpszSection, pNext->pSection, pNext->nSection, pNext->nSectionLength) &&
            bSameKeptText(r, lpszKey, pNext->pKey, pNext->nKey, pNext->nKeyLength) &&
            bSameText(r, lpszValue, pNext->nValue, pNext->nResult)) {
            ++r.pNext;
            return true;
        }
    t_nRecallMode = eRecallOff;
    return false;
}

// In an answer, the next kept read where this read names its file, section,
// key and default in the very texts that read named, where those stay (the
// program's constants, the string table's texts, the recall's own paths):
// nearly every read of a truss's exchange, answered here without a call
// and without a look at a letter. Else null, and nothing changed: the
// recall's whole road then answers or reads it, as it would have.
// bLetters: a file named in another text is compared letter by letter (a
// few exchanges of a truss name its files in copies of their names), and so
// is a default the kept read copied (a number's read as a string has its
// default made on the stack).
template <bool bLetters>
[[gnu::always_inline]] inline const SKeptRead* pQuickAnswer(LPCTSTR lpszSection, LPCTSTR lpszKey,
                                                           LPCTSTR lpszDefault, int nDefault, int nSize,
                                                           LPCTSTR lpszFile)
{
    if (t_nRecallMode != eRecallAnswer)
        return nullptr;
    SRecall& r = *t_pRecall;
    const SKeptRead* pNext = r.pNext;
    if (pNext >= r.pEnd)
        return nullptr;
    // The next read lies among the kept ones, never at null: told so, the
    // build drops each caller's check for an answer found.
    if (pNext == nullptr)
        __builtin_unreachable();
    const SKeptRead& k = *pNext;
    const auto bSameDefaultText = [&] {
        if (lpszDefault == nullptr || k.nDefaultLength < 0)
            return lpszDefault == nullptr && k.nDefaultLength < 0;
        return lpszDefault == k.pDefault ||
               (bLetters && k.pDefault == nullptr && bSameText(r, lpszDefault, k.nDefaultText, k.nDefaultLength));
    };
    // Of the same size, the kept read is of the same kind: a number's has a
    // number for its default, a string's a text.
    if (k.nSize != nSize || (nSize == 0 && k.nDefault != nDefault) || lpszSection == nullptr ||
        lpszSection != k.pSection || lpszKey == nullptr || lpszKey != k.pKey || (nSize != 0 && !bSameDefaultText()) ||
        KvTableChanges() != r.nTableChanges)
        return nullptr;
    const CString& strKeptFile = k.iFile < 0 ? r.strFile : r.aOthers[size_t(k.iFile)].strFile;
    if (lpszFile != (LPCTSTR)strKeptFile && !(bLetters && lpszFile != nullptr && bSamePath(lpszFile, strKeptFile)))
        return nullptr;
    ++r.pNext;
    return pNext;
}

int iRecallProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, LPCTSTR lpszFile)
{
    SRecall& r = *t_pRecall;
    if (lpszSection == nullptr || lpszKey == nullptr)
        return iReadProfileInt(lpszSection, lpszKey, nDefault, lpszFile);
    if (const SKeptRead* pKept = pQuickAnswer<true>(lpszSection, lpszKey, nullptr, nDefault, 0, lpszFile))
        return pKept->nResult;
    const int iFile = iRecalledFile(r, lpszFile);
    if (iFile < -1)
        return iReadProfileInt(lpszSection, lpszKey, nDefault, lpszFile);
    if (t_nRecallMode == eRecallAnswer) {
        if (const SKeptRead* pKept = pAnswer(r, lpszSection, lpszKey, nullptr, nDefault, 0, iFile))
            return pKept->nResult;
        return iReadProfileInt(lpszSection, lpszKey, nDefault, lpszFile);
    }
    const int nValue = iReadProfileInt(lpszSection, lpszKey, nDefault, lpszFile);
    if (bKeepsOtherFile(r, iFile))
        rKeep(r, lpszSection, lpszKey, nullptr, nDefault, 0, iFile).nResult = nValue;
    return nValue;
}

// In an answer, the kept read that answers a key's read of nSize
// characters, else null: the read is then read as nRecallProfileString
// reads it, by the mode this leaves (off where the kept read asked
// otherwise).
const SKeptRead* pAnswerString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, int nSize,
                               LPCTSTR lpszFile)
{
    SRecall& r = *t_pRecall;
    if (lpszSection == nullptr || lpszKey == nullptr || nSize <= 0)
        return nullptr;
    if (const SKeptRead* pKept = pQuickAnswer<true>(lpszSection, lpszKey, lpszDefault, 0, nSize, lpszFile))
        return pKept;
    const int iFile = iRecalledFile(r, lpszFile);
    return iFile < -1 ? nullptr : pAnswer(r, lpszSection, lpszKey, lpszDefault, 0, nSize, iFile);
}

// The kept read's text put into the caller's buffer, as the read would.
[[gnu::always_inline]] inline int nPutKeptText(const SKeptRead& k, LPTSTR lpszBuffer)
{
    memcpy(lpszBuffer, t_pRecall->strTexts.data() + k.nValue, size_t(k.nResult));
    lpszBuffer[k.nResult] = '\0';
    return k.nResult;
}

int nRecallProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer, int nSize,
                         LPCTSTR lpszFile)
{
    SRecall& r = *t_pRecall;
    if (lpszBuffer != nullptr && nSize > 0)
        if (const SKeptRead* pKept = pQuickAnswer<true>(lpszSection, lpszKey, lpszDefault, 0, nSize, lpszFile))
            return nPutKeptText(*pKept, lpszBuffer);
    int iFile = -2;
    if (lpszSection == nullptr || lpszKey == nullptr || lpszBuffer == nullptr || nSize <= 0 ||
        (iFile = iRecalledFile(r, lpszFile)) < -1) {
        const int nLength = nReadProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszFile);
        // A listing of a held file may let it go and hold it again; a key's
        // read leaves every held file as it was, and a read-back reads the
        // common files' keys between its own.
        if (lpszSection == nullptr || lpszKey == nullptr)
            vCheckRecall();
        return nLength;
    }
    if (t_nRecallMode == eRecallAnswer) {
        if (const SKeptRead* pKept = pAnswer(r, lpszSection, lpszKey, lpszDefault, 0, nSize, iFile))
            return nPutKeptText(*pKept, lpszBuffer);
        return nReadProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszFile);
    }
    const int nLength = nReadProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszFile);
    // What the caller finds is the text up to its end.
    const int nText = int(strnlen(lpszBuffer, size_t(nSize)));
    if (nText != nLength || nText >= nSize) {
        t_nRecallMode = eRecallOff;
        r.bWhole = false;
        return nLength;
    }
    if (!bKeepsOtherFile(r, iFile))
        return nLength;
    SKeptRead& k = rKeep(r, lpszSection, lpszKey, lpszDefault, 0, nSize, iFile);
    k.nResult = nLength;
    k.nValue = nKeepText(r, lpszBuffer, nLength);
    return nLength;
}
} // namespace kvProfile

int iGetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, LPCTSTR lpszFile)
{
    if (kvProfile::t_nRecallMode == kvProfile::eRecallOff)
        return kvProfile::iReadProfileInt(lpszSection, lpszKey, nDefault, lpszFile);
    if (const kvProfile::SKeptRead* pKept =
            kvProfile::pQuickAnswer<false>(lpszSection, lpszKey, nullptr, nDefault, 0, lpszFile))
        return pKept->nResult;
    return kvProfile::iRecallProfileInt(lpszSection, lpszKey, nDefault, lpszFile);
}

int nGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer, int nSize,
                      LPCTSTR lpszFile)
{
    if (kvProfile::t_nRecallMode == kvProfile::eRecallOff)
        return kvProfile::nReadProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszFile);
    // A kept write's size is below any read's.
    if (lpszBuffer != nullptr && nSize > 0)
        if (const kvProfile::SKeptRead* pKept =
                kvProfile::pQuickAnswer<false>(lpszSection, lpszKey, lpszDefault, 0, nSize, lpszFile))
            return kvProfile::nPutKeptText(*pKept, lpszBuffer);
    return kvProfile::nRecallProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszFile);
}

CProfileReadRecall::CProfileReadRecall(const CString& strFile) : CProfileReadRecall(strFile, CString()) {}

CProfileReadRecall::CProfileReadRecall(const CString& strFile, const CString& strOtherFile)
{
    using namespace kvProfile;
    SRecall& r = t_recall;
    t_pRecall = &r;
    if (r.nScopes++ > 0)
        return;
    // The same name in the text this truss's reads will hand over: the
    // entry of that name takes it, the reads kept stay as they were.
    r.strNamedOther = strOtherFile;
    if (!strOtherFile.IsEmpty())
        for (SOtherFile& o : r.aOthers)
            if (bSamePath(strOtherFile, o.strFile)) {
                o.strFile = strOtherFile;
                break;
            }
    // Only the cache's own answers are kept: a file served otherwise may
    // change under the reads.
    KvHeldProfileToken token;
    if (!strFile.IsEmpty() && nCacheFlag() != 0 && !CMemoryMapHandler::IsHandlerRunning())
        token = KvGetHeldProfileToken(strFile);
    if (token.pProfile == nullptr)
        return;
    const unsigned nTableChanges = KvTableChanges();
    if (r.bWhole && token == r.token && r.strFile == strFile && nTableChanges == r.nTableChanges &&
        bOthersHeldAsKept(r)) {
        // The same name, in the text this truss's reads will hand over.
        r.strFile = strFile;
        r.pNext = r.aReads.data();
        r.pEnd = r.pNext + r.aReads.size();
        t_nRecallMode = eRecallAnswer;
        return;
    }
    r.strFile = strFile;
    r.token = token;
    r.bWhole = false;
    r.aOthers.clear();
    r.aReads.clear();
    r.strTexts.clear();
    if (nTableChanges != r.nTableChanges) {
        r.aTablePlaces.fill(nullptr);
        r.nTableChanges = nTableChanges;
    }
    t_nRecallMode = eRecallKeep;
}

CProfileReadRecall::~CProfileReadRecall()
{
    using namespace kvProfile;
    SRecall& r = t_recall;
    if (--r.nScopes > 0)
        return;
    const int nMode = t_nRecallMode;
    t_nRecallMode = eRecallOff;
    // The other files are looked at by the next recall before it answers.
    if (nMode == eRecallKeep)
        r.bWhole = KvGetHeldProfileToken(r.strFile) == r.token;
    else if (r.bWhole && !(KvGetHeldProfileToken(r.strFile) == r.token))
        r.bWhole = false;
}

// The buffer a value is read into as a string.
constexpr int kProfileStringSize = 4096;

LPCTSTR pszRecalledProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, int nSize,
                                 LPCTSTR lpszFile, int& nLength)
{
    if (kvProfile::t_nRecallMode != kvProfile::eRecallAnswer)
        return nullptr;
    const kvProfile::SKeptRead* pKept =
        nSize > 0 ? kvProfile::pQuickAnswer<false>(lpszSection, lpszKey, lpszDefault, 0, nSize, lpszFile) : nullptr;
    if (pKept == nullptr)
        pKept = kvProfile::pAnswerString(lpszSection, lpszKey, lpszDefault, nSize, lpszFile);
    if (pKept == nullptr)
        return nullptr;
    nLength = pKept->nResult;
    return kvProfile::t_pRecall->strTexts.data() + pKept->nValue;
}

int nGetProfileCString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, CString& strOut,
                       LPCTSTR lpszFile)
{
    char szBuffer[kProfileStringSize];
    szBuffer[0] = '\0';
    int n = nGetProfileString(lpszSection, lpszKey, lpszDefault, szBuffer, int(sizeof szBuffer), lpszFile);
    szBuffer[sizeof szBuffer - 1] = '\0';
    strOut = szBuffer;
    return n;
}

CString strGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile)
{
    // A recalled value is made into the string from where the recall keeps
    // it, of the length it kept: a read-back asks some seventy keys of
    // every truss this way, and the copy into the buffer and the count of
    // its letters again cost a third of the recall's own work. A kept text
    // is shorter than the buffer and has no zero inside, as the buffer's
    // text would be.
    int nLength = 0;
    if (LPCTSTR psz = pszRecalledProfileString(lpszSection, lpszKey, lpszDefault, kProfileStringSize, lpszFile,
                                               nLength))
        return CString(psz, nLength);
    CString str;
    nGetProfileCString(lpszSection, lpszKey, lpszDefault, str, lpszFile);
    return str;
}

double dReadAtof(LPCTSTR psz)
{
    // Up to fifteen digits are a whole number below 2^53, and with a point
    // at most 22 places from their end one exact number over one exact
    // power of ten: their quotient is the correctly rounded value, which is
    // what the C library's conversion gives too (in every rounding mode,
    // the sign taken before the division). Anything more (blanks before, an
    // exponent, a hexadecimal number, a word, more digits) goes to atof.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = psz;
    const bool bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const char* const pWhole = p;
    // Leading zeros add nothing to the number; a number of too many digits
    // is left to atof once they are counted.
    while (*p == '0')
        ++p;
    const char* pSignificant = p;
    uint64_t nWhole = 0;
    for (; unsigned(*p - '0') < 10u; ++p)
        nWhole = nWhole * 10 + uint64_t(*p - '0');
    size_t nDigits = size_t(p - pSignificant), nPlaces = 0;
    bool bAny = p != pWhole;
    const bool bPoint = *p == '.';
    if (bPoint) {
        const char* const pPlaces = ++p;
        if (nWhole == 0)
            while (*p == '0')
                ++p;
        pSignificant = p;
        for (; unsigned(*p - '0') < 10u; ++p)
            nWhole = nWhole * 10 + uint64_t(*p - '0');
        nDigits += size_t(p - pSignificant);
        nPlaces = size_t(p - pPlaces);
        bAny = bAny || p != pPlaces;
    }
    if (nDigits > 15 || nPlaces > 22)
        return atof(psz);
    if (!bAny || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return atof(psz);
    // Under another locale's decimal sign the point, or the sign the text
    // stops at, reads otherwise.
    if (bPoint || *p != '\0') {
        const char* pszPoint = KvNumberDecimalPoint();
        if (pszPoint == nullptr || pszPoint[0] != '.' || pszPoint[1] != '\0')
            return atof(psz);
    }
    const double dWhole = bNegative ? -double(nWhole) : double(nWhole);
    return nPlaces == 0 ? dWhole : dWhole / kPowers[nPlaces];
}

double dGetProfileDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dDefault, LPCTSTR lpszFile)
{
    // A missing key reads as the default's six-decimal text. A whole number
    // reads back as itself from its digits alone, and a design file's
    // exchange asks for dozens of keys with such defaults: only a fraction
    // goes through the formatter.
    // Both texts on the stack: no string is made for either.
    char szDefault[400];
    if (dDefault == std::trunc(dDefault) && std::fabs(dDefault) < 1e15) {
        char* p = szDefault;
        if (std::signbit(dDefault))
            *p++ = '-';
        *std::to_chars(p, szDefault + 24, (long long)std::fabs(dDefault)).ptr = '\0';
    } else {
        *pPutSixPlaces(szDefault, szDefault + sizeof szDefault - 1, dDefault) = '\0';
    }
    char szBuffer[4096];
    szBuffer[0] = '\0';
    nGetProfileString(lpszSection, lpszKey, szDefault, szBuffer, int(sizeof szBuffer), lpszFile);
    szBuffer[sizeof szBuffer - 1] = '\0';
    return dReadAtof(szBuffer);
}

BOOL bWriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile)
{
    if (lpszSection && !*lpszSection)
        return 0;
    kvProfile::vForgetMissing(lpszFile);
    int nFlag = kvProfile::nCacheFlag();
    if (nFlag == 3)
        bOpenProfile(lpszFile, 2, 0);
    // The write kept at the recall's place found the value there as it is,
    // and the file is held as it was then: it would find it so again.
    if (kvProfile::t_nRecallMode == kvProfile::eRecallAnswer && nFlag != 0 && nFlag != 3 &&
        kvProfile::bAnswersWrite(lpszSection, lpszKey, lpszValue, lpszFile))
        return TRUE;
    BOOL bWritten = FALSE;
    bool bAsItWas = false;
    if (nFlag == 0 || !KvWriteHeldProfileString(lpszSection, lpszKey, lpszValue, lpszFile, bWritten, &bAsItWas))
        bWritten = WritePrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszValue, lpszFile);
    // A held file left as it was leaves every held file so.
    if (bAsItWas && nFlag != 3)
        kvProfile::vKeepWrite(lpszSection, lpszKey, lpszValue, lpszFile);
    else
        kvProfile::vCheckRecall();
    return bWritten;
}

namespace kvProfile
{
// The run's writes with their texts' lengths: what bWriteProfileKeys does
// for a run of texts measured already.
[[gnu::always_inline]] inline BOOL bWriteKeyRun(LPCTSTR lpszSection, const KvProfileKeyWrite* pKeys, int nKeys,
                                                LPCTSTR lpszFile)
{
    if ((lpszSection && !*lpszSection) || nKeys <= 0)
        return nKeys <= 0;
    // What each single write would look up and note for the file is the
    // same for every key of the section: taken once.
    vForgetMissing(lpszFile);
    const int nFlag = nCacheFlag();
    if (nFlag == 3)
        bOpenProfile(lpszFile, 2, 0);
    BOOL bAll = TRUE;
    if (nFlag == 0 || !KvWriteHeldProfileKeys(lpszSection, pKeys, nKeys, lpszFile, bAll))
        for (int i = 0; i < nKeys; ++i)
            bAll = WritePrivateProfileStringThreadSafe(lpszSection, pKeys[i].pszKey, pKeys[i].pszValue, lpszFile) &&
                   bAll;
    vCheckRecall();
    return bAll;
}
} // namespace kvProfile

BOOL bWriteProfileKeys(LPCTSTR lpszSection, const std::pair<LPCTSTR, LPCTSTR>* pKeys, int nKeys, LPCTSTR lpszFile)
{
    CKvStackArray<KvProfileKeyWrite, 64> writes(nKeys);
    KvProfileKeyWrite* aWrites = writes.pData();
    for (int i = 0; i < nKeys; ++i) {
        const auto& [pszKey, pszValue] = pKeys[i];
        aWrites[i] = {pszKey, pszValue, pszKey ? strlen(pszKey) : 0, pszValue ? strlen(pszValue) : 0};
    }
    return kvProfile::bWriteKeyRun(lpszSection, aWrites, nKeys, lpszFile);
}

// Inside both gatherers' adds: a design file's keys are gathered one by one.
[[gnu::always_inline]] inline void CProfileKeyWrites::vGather(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    if (m_nPlaces == m_nPlaceRoom) {
        const size_t nRoom = 2 * m_nPlaceRoom;
        std::unique_ptr<KvProfileKeyWrite[]> pMore = std::make_unique_for_overwrite<KvProfileKeyWrite[]>(nRoom);
        std::copy_n(m_pPlace, m_nPlaces, pMore.get());
        m_pPlaces = std::move(pMore);
        m_pPlace = m_pPlaces.get();
        m_nPlaceRoom = nRoom;
    }
    KvProfileKeyWrite& place = m_pPlace[m_nPlaces++];
    place.nKey = lpszKey ? strlen(lpszKey) : 0;
    place.nValue = lpszValue ? strlen(lpszValue) : 0;
    // Both texts with their terminators, which the write past the cache
    // reads, in room made once for the two.
    const size_t nBytes = (lpszKey ? place.nKey + 1 : 0) + (lpszValue ? place.nValue + 1 : 0);
    if (m_nTextRoom - m_nTexts < nBytes) {
        // The texts move only while gathered, and the places of those
        // gathered before move with them.
        const size_t nRoom = std::max(2 * m_nTextRoom, m_nTexts + nBytes);
        std::unique_ptr<char[]> pMore = std::make_unique_for_overwrite<char[]>(nRoom);
        memcpy(pMore.get(), m_pText, m_nTexts);
        for (size_t i = 0; i + 1 < m_nPlaces; ++i) {
            KvProfileKeyWrite& before = m_pPlace[i];
            if (before.pszKey)
                before.pszKey = pMore.get() + (before.pszKey - m_pText);
            if (before.pszValue)
                before.pszValue = pMore.get() + (before.pszValue - m_pText);
        }
        m_pTexts = std::move(pMore);
        m_pText = m_pTexts.get();
        m_nTextRoom = nRoom;
    }
    place.pszKey = place.pszValue = nullptr;
    if (lpszKey) {
        place.pszKey = m_pText + m_nTexts;
        memcpy(m_pText + m_nTexts, lpszKey, place.nKey + 1);
        m_nTexts += place.nKey + 1;
    }
    if (lpszValue) {
        place.pszValue = m_pText + m_nTexts;
        memcpy(m_pText + m_nTexts, lpszValue, place.nValue + 1);
        m_nTexts += place.nValue + 1;
    }
}

void CProfileKeyWrites::vAdd(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    vGather(lpszKey, lpszValue);
}

BOOL CProfileKeyWrites::bWrite(LPCTSTR lpszSection, LPCTSTR lpszFile)
{
    const BOOL b = kvProfile::bWriteKeyRun(lpszSection, m_pPlace, int(m_nPlaces), lpszFile);
    m_nTexts = 0;
    m_nPlaces = 0;
    return b;
}

namespace kvProfile
{
// A design file writes a hundred numbers: their decimal text is made in
// place, the same digits as "%i" and "%li" give.
template <class TInteger> struct SWholeText
{
    explicit SWholeText(TInteger nValue) { *std::to_chars(szDigits, szDigits + sizeof szDigits - 1, nValue).ptr = '\0'; }
    char szDigits[24];
};
template <class TInteger>
BOOL bWriteProfileWhole(LPCTSTR lpszSection, LPCTSTR lpszKey, TInteger nValue, LPCTSTR lpszFile)
{
    return bWriteProfileString(lpszSection, lpszKey, SWholeText<TInteger>(nValue).szDigits, lpszFile);
}
} // namespace kvProfile

CProfileSectionWrites::CProfileSectionWrites(LPCTSTR lpszFile)
{
    const size_t nFile = lpszFile ? strlen(lpszFile) : 0;
    if (nFile < nFileInside) {
        if (nFile > 0)
            memcpy(m_szFile, lpszFile, nFile);
        m_szFile[nFile] = '\0';
    } else {
        m_strLongFile.assign(lpszFile, nFile);
        m_pszFile = m_strLongFile.c_str();
    }
}

CProfileSectionWrites::~CProfileSectionWrites() { bWrite(); }

void CProfileSectionWrites::vAdd(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    if (!lpszSection) {
        // No section is the whole file's write: no run of a section.
        bWrite();
        bWriteProfileString(lpszSection, lpszKey, lpszValue, m_pszFile);
        return;
    }
    // The name of a run's key is measured only against the run's own: it
    // nearly always is the same.
    if (m_bRun && strncmp(m_strSection.c_str(), lpszSection, m_strSection.size() + 1) != 0)
        bWrite();
    // The run's section is taken once, at its first key.
    if (!m_bRun) {
        m_bRun = true;
        m_strSection = lpszSection;
    }
    m_writes.vGather(lpszKey, lpszValue);
}

void CProfileSectionWrites::vAddInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue)
{
    vAdd(lpszSection, lpszKey, kvProfile::SWholeText<int>(nValue).szDigits);
}

BOOL CProfileSectionWrites::bWrite()
{
    if (!m_bRun)
        return TRUE;
    m_bRun = false;
    return m_writes.bWrite(m_strSection.c_str(), m_pszFile);
}

BOOL bWriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszFile)
{
    return kvProfile::bWriteProfileWhole(lpszSection, lpszKey, nValue, lpszFile);
}

BOOL bWriteProfileLong(LPCTSTR lpszSection, LPCTSTR lpszKey, long lValue, LPCTSTR lpszFile)
{
    return kvProfile::bWriteProfileWhole(lpszSection, lpszKey, lValue, lpszFile);
}

char* pPutFixedPlaces(char* p, char* pEnd, double dValue, int nPlaces)
{
    static constexpr uint64_t anTens[] = {1,         10,         100,         1000,         10000,
                                          100000,    1000000,    10000000,    100000000,    1000000000};
    if (nPlaces < 0 || nPlaces > 9 || !std::isfinite(dValue))
        return nullptr;
    // The magnitude is nMantissa * 2^nExponent exactly; times 10^nPlaces it
    // fits 128 bits, and the shift back to a whole count of the last
    // place's units rounds on the bits shifted out.
    const uint64_t nBits = std::bit_cast<uint64_t>(dValue);
    const bool bNegative = (nBits >> 63) != 0;
    const int nField = int((nBits >> 52) & 0x7FF);
    uint64_t nMantissa = nBits & ((uint64_t(1) << 52) - 1);
    int nExponent = -1074;
    if (nField != 0) {
        nMantissa |= uint64_t(1) << 52;
        nExponent = nField - 1075;
    }
    if (nExponent >= 0)
        return nullptr;
    const unsigned __int128 nScaled = (unsigned __int128)nMantissa * anTens[nPlaces];
    const int nShift = -nExponent;
    unsigned __int128 nUnits = 0;
    // Below 2^83, the scaled value shifted by 128 or more is under a half.
    if (nShift < 128) {
        nUnits = nScaled >> nShift;
        const unsigned __int128 nRest = nScaled - (nUnits << nShift);
        const unsigned __int128 nHalf = (unsigned __int128)1 << (nShift - 1);
        if (nRest > nHalf || (nRest == nHalf && (nUnits & 1) != 0))
            ++nUnits;
    }
    // The units fit 64 bits but for the largest magnitudes at many places.
    uint64_t nWhole = 0, nFraction = 0;
    if ((nUnits >> 64) == 0) {
        nWhole = uint64_t(nUnits) / anTens[nPlaces];
        nFraction = uint64_t(nUnits) % anTens[nPlaces];
    } else {
        nWhole = uint64_t(nUnits / anTens[nPlaces]);
        nFraction = uint64_t(nUnits % anTens[nPlaces]);
    }
    // A sign, twenty digits at most, the point and the places.
    if (pEnd - p < 22 + nPlaces)
        return nullptr;
    if (bNegative)
        *p++ = '-';
    p = std::to_chars(p, pEnd, nWhole).ptr;
    if (nPlaces > 0) {
        *p++ = '.';
        for (int i = nPlaces - 1; i >= 0; --i) {
            p[i] = char('0' + nFraction % 10);
            nFraction /= 10;
        }
        p += nPlaces;
    }
    return p;
}

char* pPutSixPlaces(char* p, char* pEnd, double dValue)
{
    if (char* pFixed = pPutFixedPlaces(p, pEnd, dValue, 6))
        return pFixed;
    // The exact six-decimal expansion of a number, rounded as the C
    // library's "%f" rounds it; what is no number as the library writes it.
    if (std::isfinite(dValue))
        if (const auto result = std::to_chars(p, pEnd, dValue, std::chars_format::fixed, 6); result.ec == std::errc())
            return result.ptr;
    const int n = std::snprintf(p, size_t(pEnd - p), "%f", dValue);
    return n < 0 ? p : std::min(p + n, pEnd - 1);
}

namespace kvProfile
{
struct SSixPlacesText
{
    explicit SSixPlacesText(double dValue) { *pPutSixPlaces(szDigits, szDigits + sizeof szDigits - 1, dValue) = '\0'; }
    char szDigits[400];
};
} // namespace kvProfile

BOOL bWriteProfileDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dValue, LPCTSTR lpszFile)
{
    return bWriteProfileString(lpszSection, lpszKey, kvProfile::SSixPlacesText(dValue).szDigits, lpszFile);
}

void CProfileSectionWrites::vAddDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dValue)
{
    vAdd(lpszSection, lpszKey, kvProfile::SSixPlacesText(dValue).szDigits);
}

int nGetProfileSection(LPCTSTR lpszSection, LPTSTR lpszBuffer, int nSize, LPCTSTR lpszFile)
{
    // The cache knows no whole sections: the file goes back to disk for the
    // read and returns to the cache read-write.
    if (kvProfile::bServedFromCache(lpszFile))
    {
        bCloseProfile(lpszFile);
        int n = int(GetPrivateProfileSection(lpszSection, lpszBuffer, DWORD(nSize), lpszFile));
        bOpenProfile(lpszFile, 2, 0);
        kvProfile::vCheckRecall();
        return n;
    }
    return int(GetPrivateProfileSection(lpszSection, lpszBuffer, DWORD(nSize), lpszFile));
}

BOOL bWriteProfileSection(LPCTSTR lpszSection, LPCTSTR lpszText, LPCTSTR lpszFile)
{
    if (lpszSection && !*lpszSection)
        return 0;
    kvProfile::vForgetMissing(lpszFile);
    if (kvProfile::bServedFromCache(lpszFile))
    {
        if (!lpszText)
            return bWriteProfileString(lpszSection, nullptr, nullptr, lpszFile);
        bCloseProfile(lpszFile);
        BOOL b = WritePrivateProfileSection(lpszSection, lpszText, lpszFile);
        bOpenProfile(lpszFile, 2, 0);
        kvProfile::vCheckRecall();
        return b;
    }
    return WritePrivateProfileSection(lpszSection, lpszText, lpszFile);
}

std::vector<long long> aGetProfileKeyNumbers(const CString& strSection, const CString& strName, const CString& strFile,
                                             long long nCount)
{
    std::vector<long long> aNumbers;
    if (nCount <= 0)
        return aNumbers;
    // Only keys the section has can give entries, so the numbers come from
    // its key list: a damaged count of billions costs nothing. A section's
    // list mostly fits in a few kilobytes; a longer one is asked again with
    // room for it (each picture of a member lists several sections).
    std::vector<char> aKeys(1 << 12);
    for (;;)
    {
        const int n = nGetProfileString(strSection, nullptr, "", aKeys.data(), int(aKeys.size()), strFile);
        if (n < int(aKeys.size()) - 2 || aKeys.size() >= (1u << 26))
            break;
        aKeys.assign(aKeys.size() * 4, '\0');
    }
    const CString strPrefix = strName + "_";
    for (const char* p = aKeys.data(); *p != '\0'; p += strlen(p) + 1)
    {
        const CString strFound(p);
        if (strFound.GetLength() <= strPrefix.GetLength() || strFound.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) != 0)
            continue;
        const CString strDigits = strFound.Mid(strPrefix.GetLength());
        if (strDigits.SpanIncluding("0123456789") != strDigits || strDigits.GetLength() > 12)
            continue;
        const long long i = atoll(strDigits);
        // The key "Name_07" is not the key "Name_7" the loop asks for.
        CString strCanonical;
        strCanonical.Format("%lld", i);
        if (i >= 1 && i <= nCount && strCanonical == strDigits)
            aNumbers.push_back(i);
    }
    std::sort(aNumbers.begin(), aNumbers.end());
    aNumbers.erase(std::unique(aNumbers.begin(), aNumbers.end()), aNumbers.end());
    return aNumbers;
}

void vGetProfileStringArray(const CString& strSection, const CString& strName, const CString& strFile,
                            CStringArray& arOut)
{
    char szBuffer[1024];
    CString strKey = strName + "_no";
    nGetProfileString(strSection, strKey, "", szBuffer, int(sizeof szBuffer), strFile);
    const long long nCount = atoll(szBuffer);
    for (long long i : aGetProfileKeyNumbers(strSection, strName, strFile, nCount))
    {
        strKey.Format("%s_%lld", (LPCTSTR)strName, i);
        szBuffer[0] = '\0';
        if (nGetProfileString(strSection, strKey, "", szBuffer, int(sizeof szBuffer), strFile) > 0)
            arOut.Add(CString(szBuffer));
    }
}

void vWriteProfileStringArray(const CString& strSection, const CString& strName, const CStringArray& arList,
                              const CString& strFile)
{
    CString strValue;
    strValue.Format("%d", int(arList.GetSize()));
    bWriteProfileString(strSection, strName + "_No", strValue, strFile);
    CString strKey;
    for (INT_PTR i = 0; i < arList.GetSize(); ++i)
    {
        strKey.Format("%s_%d", (LPCTSTR)strName, int(i + 1));
        bWriteProfileString(strSection, strKey, arList[i], strFile);
    }
}

bool bProfileKeyExists(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszFile)
{
    return strGetProfileString(lpszSection, lpszKey, "tmp1", lpszFile)
        == strGetProfileString(lpszSection, lpszKey, "tmp2", lpszFile);
}

namespace kvProfile
{
// What was seen of files, by folded path, with the stamp of their folder's
// names then; kept across scopes. The stamps of the folders asked in the
// live scope, with this process's change count when each was taken.
struct SSeenFile
{
    KvFolderStamp stamp;
    bool bMissing = false;
};
struct SScopeStamp
{
    ULONGLONG ullOwnChanges = 0;
    bool bWatched = false;
    KvFolderStamp stamp;
};
struct SAsSeen
{
    int nScopes = 0;
    std::unordered_map<std::string, SSeenFile> files;
    std::unordered_map<std::string, SScopeStamp> folders;
};
thread_local SAsSeen t_asSeen;

std::string strFolded(const CString& str)
{
    CString strUpper(str);
    strUpper.MakeUpper();
    return std::string((LPCTSTR)strUpper, size_t(strUpper.GetLength()));
}

bool bFolderStamp(const CString& strFolder, KvFolderStamp& stamp)
{
    const auto [it, bNew] = t_asSeen.folders.try_emplace(strFolded(strFolder));
    SScopeStamp& kept = it->second;
    const ULONGLONG ullNow = KvOwnFileChanges();
    if (bNew || kept.ullOwnChanges != ullNow)
    {
        kept.ullOwnChanges = ullNow;
        kept.bWatched = KvGetFolderStamp(strFolder, kept.stamp);
    }
    stamp = kept.stamp;
    return kept.bWatched;
}
} // namespace kvProfile

CProfilesAsSeen::CProfilesAsSeen() { ++kvProfile::t_asSeen.nScopes; }

CProfilesAsSeen::~CProfilesAsSeen()
{
    if (--kvProfile::t_asSeen.nScopes == 0)
        kvProfile::t_asSeen.folders.clear();
}

namespace kvProfile
{
// The stamp of the file's folder in the live scope; false when nothing may
// be held of the file.
bool bStampOfFile(LPCTSTR lpszFile, KvFolderStamp& stamp)
{
    if (t_asSeen.nScopes == 0 || lpszFile == nullptr || *lpszFile == '\0' || bServedFromCache(lpszFile) ||
        CMemoryMapHandler::IsHandlerRunning())
        return false;
    const CString strFile(lpszFile);
    const int nSlash = std::max(strFile.ReverseFind('\\'), strFile.ReverseFind('/'));
    return nSlash > 0 && bFolderStamp(strFile.Left(nSlash), stamp);
}
} // namespace kvProfile

bool bProfileMissingAsSeen(LPCTSTR lpszFile)
{
    using namespace kvProfile;
    // Only a file noted missing needs its folder's stamp.
    if (t_asSeen.nScopes == 0 || lpszFile == nullptr || t_asSeen.files.empty())
        return false;
    const auto it = t_asSeen.files.find(strFolded(lpszFile));
    if (it == t_asSeen.files.end() || !it->second.bMissing)
        return false;
    KvFolderStamp stamp;
    if (!bStampOfFile(lpszFile, stamp))
        return false;
    if (it->second.stamp == stamp)
        return true;
    // What was seen no longer holds: the caller reads, and notes again only
    // when that read finds nothing.
    t_asSeen.files.erase(it);
    return false;
}

void vNoteProfileAsSeen(LPCTSTR lpszFile)
{
    using namespace kvProfile;
    if (t_asSeen.nScopes == 0 || lpszFile == nullptr)
        return;
    std::string strKey = strFolded(lpszFile);
    // Only a missing file is held: one seen there is read every time, which
    // tells whether it went.
    if (const auto it = t_asSeen.files.find(strKey); it != t_asSeen.files.end() && !it->second.bMissing)
        return;
    // The stamp comes first: a name made after it changes the next one.
    KvFolderStamp stamp;
    if (!bStampOfFile(lpszFile, stamp))
        return;
    // A bound on what is kept: the files of a house, not of every house.
    if (t_asSeen.files.size() > 200000)
        t_asSeen.files.clear();
    SSeenFile& seen = t_asSeen.files[std::move(strKey)];
    seen.stamp = stamp;
    // Looked at on disk, not as a read burst took it: the burst's look may
    // be older than the stamp, and a file another program made in between
    // would be held missing until its folder changed again.
    seen.bMissing = bLooksMissing(lpszFile, true);
}

CMissingProfileBurst::CMissingProfileBurst(const CString& strFile) : m_strFile(strFile)
{
    if (m_strFile.IsEmpty())
        return;
    if (kvProfile::SMissingFile* pEntry = kvProfile::pMissingEntry(m_strFile))
        ++pEntry->nBursts;
    else
        kvProfile::t_aMissing.push_back({m_strFile, 1});
}

CMissingProfileBurst::~CMissingProfileBurst()
{
    auto& aMissing = kvProfile::t_aMissing;
    for (auto it = aMissing.begin(); !m_strFile.IsEmpty() && it != aMissing.end(); ++it)
        if (it->strFile.CompareNoCase(m_strFile) == 0)
        {
            if (--it->nBursts == 0)
                aMissing.erase(it);
            return;
        }
}

BOOL bIsProfileOpenInCache(LPCTSTR lpszFile) { return bIsProfileCacheOn() ? bIsProfileOpen(lpszFile) : FALSE; }

bool bProfileMadeByCache(const CString& strFile) { return bIsProfileMadeByCache(LPCTSTR(strFile)) != FALSE; }

BOOL bOpenProfileInCache(LPCTSTR lpszFile, int nMode, BOOL bThrowOnLock)
{
    if (!bIsProfileCacheOn())
        return 0;
    // A file held already is opened by no mode, and no note is made of it:
    // a truss's read-back holds the design file the open holds, and the
    // looks at its way below were the dearer part of that.
    if (bIsProfileOpen(lpszFile))
        return FALSE;
    // A file whose folder is not there is held by no mode: the design-code
    // file of a missing system folder is opened again at every design-file
    // read, and what the last failed open learnt of its way answers while
    // the way stays as it was.
    // (A file named without a folder lives in the settings folder.)
    const bool bInFolder = lpszFile != nullptr && strchr(lpszFile, '\\') != nullptr;
    bool bFolderMissing = false;
    if (bInFolder && bFileKnownMissing(lpszFile, bFolderMissing) && bFolderMissing)
        return FALSE;
    const BOOL bOpened = bOpenProfile(lpszFile, nMode, bThrowOnLock);
    // Only a read-only hold of the whole file (the code file's) notes a
    // failed open: the plan's holds of a large house's design files fail once
    // the cache is full, and a note walks every folder on the file's way.
    if (!bOpened && nMode == 1 && bInFolder && !bIsProfileOpen(lpszFile) && !CMemoryMapHandler::IsHandlerRunning())
        vNoteFileRead(lpszFile);
    return bOpened;
}

BOOL bRecheckMissingInCache(LPCTSTR lpszFile)
{
    if (!bIsProfileCacheOn() || !bIsProfileHeldMissing(lpszFile) || bFileKnownMissing(lpszFile))
        return FALSE;
    // Read again in the mode it is held in; its first opener keeps it.
    const int nHeldMode = iGetProfileOpenMode(lpszFile);
    bCloseProfile(lpszFile);
    const BOOL bRead = bOpenProfile(lpszFile, nHeldMode, FALSE) && !bIsProfileHeldMissing(lpszFile);
    kvProfile::vCheckRecall();
    return bRead;
}

BOOL bCloseProfileInCache(LPCTSTR lpszFile)
{
    const BOOL bClosed = bIsProfileCacheOn() ? bCloseProfile(lpszFile) : 0;
    kvProfile::vCheckRecall();
    return bClosed;
}

void vCloseAllProfilesInCache()
{
    if (bIsProfileCacheOn())
        vCloseAllProfiles();
    kvProfile::vCheckRecall();
}

int iGetNoOpenProfilesInCache() { return bIsProfileCacheOn() ? iGetNoOpenProfiles() : 0; }

BOOL bSetProfileCacheFlag(int nIndex, int nValue) { return bSetProfileFlag(nIndex, nValue); }

CGOpenProfiles::CGOpenProfiles() { kvProfile::rLiveScopes().push_back(this); }

CGOpenProfiles::CGOpenProfiles(LPCTSTR lpszFile, int nMode) : CGOpenProfiles() { vAdd(lpszFile, nMode); }

CGOpenProfiles::~CGOpenProfiles()
{
    vCloseAll();
    auto& v = kvProfile::rLiveScopes();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (*it == this)
        {
            v.erase(it);
            break;
        }
}

void CGOpenProfiles::vAdd(LPCTSTR lpszFile, int nMode)
{
    bool bLocked = false;
    try
    {
        if (bOpenProfileInCache(lpszFile, nMode, 1) == 1)
            m_records.emplace_back(CString(lpszFile), nMode);
    }
    catch (CFileException* e)
    {
        bLocked = kvProfile::bIsLockCause(e->m_cause);
        e->Delete();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    if (bLocked)
        vResolveConflict(lpszFile, nMode);
}

void CGOpenProfiles::vCloseAll()
{
    for (const auto& r : m_records)
        bCloseProfileInCache(r.first);
    m_records.clear();
}

// Another scope of this process holds a file we need (or we hold one that it
// waits for): everybody lets go, the wanted file is opened first, waiting for
// its lock inside KapDXF, and the others are reopened. A file that blocks a
// reopening is the one to open first in the next pass.
void CGOpenProfiles::vResolveConflict(LPCTSTR lpszFile, int nMode)
{
    struct SSnapshot { CGOpenProfiles* pScope; std::vector<std::pair<CString, int>> records; };
    std::vector<SSnapshot> snapshot;
    for (CGOpenProfiles* p : kvProfile::rLiveScopes())
    {
        snapshot.push_back({ p, p->m_records });
        if (p == this)
            snapshot.back().records.emplace_back(CString(lpszFile), nMode);
    }
    CString strFirst = lpszFile;
    const int64_t nStart = CGStopWatch::now().time;
    for (;;)
    {
        for (CGOpenProfiles* p : kvProfile::rLiveScopes())
            p->vCloseAll();
        if (bOpenProfileInCache(strFirst, nMode, 0) == 1)
            m_records.emplace_back(strFirst, nMode);
        bool bFailed = false;
        CString strNextFirst = strFirst;
        for (auto& s : snapshot)
        {
            for (const auto& r : s.records)
            {
                if (r.first == strFirst)
                    continue;
                bool bLocked = false;
                try
                {
                    if (bOpenProfileInCache(r.first, r.second, 1) == 1)
                        s.pScope->m_records.push_back(r);
                }
                catch (CFileException* e)
                {
                    bLocked = kvProfile::bIsLockCause(e->m_cause);
                    e->Delete();
                }
                catch (CException* e)
                {
                    e->Delete();
                }
                if (bLocked)
                {
                    strNextFirst = r.first;
                    bFailed = true;
                    break;
                }
            }
        }
        if (!bFailed || CGStopWatch::now().time - nStart > 25)
            break;
        strFirst = strNextFirst;
    }
}

