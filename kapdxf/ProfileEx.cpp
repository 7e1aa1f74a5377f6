#include "kapdxf/ProfileEx.h"

#include "kapdxf/ProfileExports.h"
#include "kapdxf/ProfileHandler.h"
#include "kapdxf/ProfileLocks.h"
#include "platform/afx/AfxException.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinTime.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>

namespace kvprofileex {

constexpr bool bIsUpperLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 214) || (c >= 216 && c <= 222);
}

inline bool bIsBlank(char c)
{
    // Nearly every character a file's lines are looked at for is above the
    // blank: one comparison turns it away.
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t');
}

// The bounds of a text without its surrounding blanks and tabs.
inline void vTrimBounds(const char* psz, int nLength, int* piStart, int* piEnd)
{
    int i = 0, j = nLength;
    while (i < j && bIsBlank(psz[i]))
        ++i;
    while (j > i && bIsBlank(psz[j - 1]))
        --j;
    *piStart = i;
    *piEnd = j;
}

// Moves a table's records into an allocation of nNew records.
template <class T>
bool bGrowTable(T*& pTable, int nCount, int nNew)
{
    T* p = new (std::nothrow) T[size_t(nNew)];
    if (!p)
        return false;
    if (nCount)
        memcpy(p, pTable, sizeof(T) * size_t(nCount));
    delete[] pTable;
    pTable = p;
    return true;
}

// Upper-case letters become lower case, every other character stays: two
// texts fold alike exactly when bTextEqualNoCase finds them equal.
struct SFoldTable
{
    unsigned char aTo[256];
    constexpr SFoldTable() : aTo()
    {
        for (int c = 0; c < 256; ++c)
            aTo[c] = (unsigned char)(bIsUpperLetter((unsigned char)c) ? c + 32 : c);
    }
};
constexpr SFoldTable foldTable;

constexpr uint64_t nMix = 0x9E3779B97F4A7C15u;

// Eight characters folded as the table folds each: letters A to Z at once
// when none is above 127, else one by one.
inline uint64_t nFoldWord(uint64_t w)
{
    constexpr uint64_t nOnes = 0x0101010101010101u;
    constexpr uint64_t nHigh = 0x8080808080808080u;
    if ((w & nHigh) == 0) {
        const uint64_t nFromA = w + (0x80 - 'A') * nOnes;     // high bit: at least 'A'
        const uint64_t nPastZ = w + (0x80 - 'Z' - 1) * nOnes; // high bit: above 'Z'
        return w | ((nFromA & ~nPastZ & nHigh) >> 2);
    }
    uint64_t nOut = 0;
    for (int n = 0; n < 8; ++n)
        nOut |= uint64_t(foldTable.aTo[(w >> (8 * n)) & 0xFF]) << (8 * n);
    return nOut;
}

// Up to eight characters as one word, the first in the lowest byte, the
// rest zero: two loads that overlap where they meet, and no call of a copy
// of a length known only now.
inline uint64_t nLoadShort(const unsigned char* p, int n)
{
    if (n >= 4) {
        uint32_t nLow, nHigh;
        std::memcpy(&nLow, p, 4);
        std::memcpy(&nHigh, p + n - 4, 4);
        return nLow | (uint64_t(nHigh) << (8 * (n - 4)));
    }
    return uint64_t(p[0]) | (uint64_t(p[n >> 1]) << (8 * (n >> 1))) | (uint64_t(p[n - 1]) << (8 * (n - 1)));
}

inline void vStoreShort(unsigned char* p, int n, uint64_t w)
{
    if (n >= 4) {
        const uint32_t nLow = uint32_t(w), nHigh = uint32_t(w >> (8 * (n - 4)));
        std::memcpy(p, &nLow, 4);
        std::memcpy(p + n - 4, &nHigh, 4);
        return;
    }
    p[0] = (unsigned char)w;
    p[n >> 1] = (unsigned char)(w >> (8 * (n >> 1)));
    p[n - 1] = (unsigned char)(w >> (8 * (n - 1)));
}

// Whether a quote or a semicolon is among nLength characters, eight at a
// time: a value written is looked through for them before its line is made,
// and a search of a text of unknown length for either of two characters
// cost more than the rest of the line's making.
[[gnu::always_inline]] inline bool bHasQuoteOrSemicolon(const char* psz, int nLength)
{
    constexpr uint64_t nOnes = 0x0101010101010101u;
    constexpr uint64_t nHigh = 0x8080808080808080u;
    const auto bHas = [](uint64_t w) {
        const uint64_t nSemicolons = w ^ (';' * nOnes), nQuotes = w ^ ('"' * nOnes);
        return ((((nSemicolons - nOnes) & ~nSemicolons) | ((nQuotes - nOnes) & ~nQuotes)) & nHigh) != 0;
    };
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    if (nLength < 8)
        return nLength > 0 && bHas(nLoadShort(p, nLength));
    uint64_t w;
    for (int i = 0; i + 8 <= nLength; i += 8) {
        std::memcpy(&w, p + i, 8);
        if (bHas(w))
            return true;
    }
    std::memcpy(&w, p + nLength - 8, 8);
    return bHas(w);
}

// Copies nLength characters: a design file's keys and values are a few
// characters each, and a call of the library's copy for each of them, two
// per line made, cost more than the copy itself.
[[gnu::always_inline]] inline void vCopyText(char* pTo, const char* pFrom, int nLength)
{
    if (nLength > 16) {
        memcpy(pTo, pFrom, size_t(nLength));
        return;
    }
    if (nLength >= 8) {
        uint64_t nFirst, nLast;
        std::memcpy(&nFirst, pFrom, 8);
        std::memcpy(&nLast, pFrom + nLength - 8, 8);
        std::memcpy(pTo, &nFirst, 8);
        std::memcpy(pTo + nLength - 8, &nLast, 8);
        return;
    }
    if (nLength > 0)
        vStoreShort(reinterpret_cast<unsigned char*>(pTo), nLength,
                    nLoadShort(reinterpret_cast<const unsigned char*>(pFrom), nLength));
}

// Folds nLength characters of psz into pFolded and gives the hash of the
// folded text, eight characters at a time: a lookup folds its section's and
// its key's name, and a hash taken character by character waited on a
// multiplication for each. The characters past the last whole eight are
// the last eight of the name, folded again where they overlap, or the name
// itself when it is shorter: a character at a time, they cost most of a
// short key's fold.
[[gnu::always_inline]] inline uint32_t nFoldAndHash(const char* psz, int nLength, char* pFolded)
{
    const unsigned char* pIn = reinterpret_cast<const unsigned char*>(psz);
    unsigned char* pOut = reinterpret_cast<unsigned char*>(pFolded);
    uint64_t h = uint64_t(nLength) * nMix;
    int i = 0;
    for (; i + 8 <= nLength; i += 8) {
        uint64_t w;
        std::memcpy(&w, pIn + i, 8);
        w = nFoldWord(w);
        std::memcpy(pOut + i, &w, 8);
        h = (h ^ w) * nMix;
        h ^= h >> 29;
    }
    if (i < nLength) {
        uint64_t w;
        if (nLength >= 8) {
            std::memcpy(&w, pIn + nLength - 8, 8);
            w = nFoldWord(w);
            std::memcpy(pOut + nLength - 8, &w, 8);
        } else {
            w = nFoldWord(nLoadShort(pIn, nLength));
            vStoreShort(pOut, nLength, w);
        }
        h = (h ^ w) * nMix;
    }
    // A product carries a character's bits only upwards, and a name's last
    // characters sit in its last word's high bytes: one more turn brings
    // them down to the bits that choose a slot, or numbered names
    // ("Setting1".."Setting499") would crowd into a handful of slots.
    h ^= h >> 33;
    h *= nMix;
    h ^= h >> 32;
    return uint32_t(h);
}

// The folded text of a name and its hash: two names that bTextEqualNoCase
// finds equal fold to the same bytes. Names of up to nShort characters need
// no allocation.
class CFoldedName
{
public:
    CFoldedName(const char* psz, int nLength) { vFold(psz, nLength); }
    // No name yet: a write folds its key only when it has one, and an
    // optional name zeroed its room for the name at every write.
    CFoldedName() = default;
    // Inside its callers: a design file's write folds every key, and the
    // call cost a third of the fold.
    [[gnu::always_inline]] void vFold(const char* psz, int nLength)
    {
        m_nLength = nLength;
        if (nLength > nShort)
            m_pLong.reset(new char[size_t(nLength)]);
        m_p = nLength <= nShort ? m_szShort : m_pLong.get();
        m_nHash = nFoldAndHash(psz, nLength, m_p);
    }
    CFoldedName(const CFoldedName&) = delete;
    CFoldedName& operator=(const CFoldedName&) = delete;
    const char* pText() const { return m_p; }
    int nLength() const { return m_nLength; }
    uint32_t nHash() const { return m_nHash; }

private:
    enum { nShort = 128 };
    char m_szShort[nShort];
    std::unique_ptr<char[]> m_pLong;
    char* m_p = nullptr;
    int m_nLength = 0;
    uint32_t m_nHash = 0;
};

const int nOpenRetries = 100;
const int nRetriesBeforeWaiting = 10;
const DWORD dwRetryDelay = 250;
const double dRetrySeconds = nOpenRetries * dwRetryDelay / 1000.0;

} // namespace kvprofileex

using namespace kvprofileex;

bool bTextEqualNoCase(const char* a, const char* b, int nCount)
{
    // Most texts compared are spelt alike, a file path given again above all.
    if (nCount > 0 && std::memcmp(a, b, size_t(nCount)) == 0)
        return true;
    // No letter plus 32 is an upper-case letter again, so two characters
    // are equal in this sense exactly when they fold alike.
    for (int i = 0; i < nCount; ++i)
        if (foldTable.aTo[static_cast<unsigned char>(a[i])] != foldTable.aTo[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

void vFoldText(const char* p, int nCount, std::string& strOut)
{
    // The names' fold serves the paths too: one rule, folded one way.
    strOut.resize(size_t(nCount));
    if (nCount > 0)
        nFoldAndHash(p, nCount, strOut.data());
}

CProfileEx::CProfileEx(LPCTSTR lpszPath, int nMode, CProfileHandler* pHandler, BOOL bThrowOnLock, CProfileEx* pKept)
    : m_strPath(lpszPath ? lpszPath : ""), m_nMode(nMode), m_pHandler(pHandler)
{
    if (m_pHandler && m_pHandler->m_cCalling == CProfileHandler::cTruss) {
        vLockProfileFile(m_strPath, bThrowOnLock);
        m_bLocked = true;
    }
    bool bOk = false;
    try {
        bOk = bOpenFile(bThrowOnLock);
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        vFreeAll();
        if (m_bLocked)
            vUnlockProfileFile(m_strPath);
        throw;
    }
    if (!bOk)
        return;
    m_bOpened = true;
    if (!bLoad(pKept)) {
        vFreeAll();
        m_bOpened = false;
        return;
    }
    if (m_nMode == 4 && m_hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

CProfileEx::~CProfileEx()
{
    if (m_bModified)
        vWriteBack();
    ULONGLONG nLength = ~0ull;
    // The empty file made on opening goes again, but only while its name is
    // still ours: a design program that saved its file over it by renaming
    // left a real file there, which must stay.
    bool bNamedStill = false;
    if (m_bCreated && !m_bModified && m_hFile != INVALID_HANDLE_VALUE) {
        LARGE_INTEGER size;
        if (GetFileSizeEx(m_hFile, &size))
            nLength = ULONGLONG(size.QuadPart);
        bNamedStill = KvHandleNamesPath(m_hFile, m_strOpenPath);
    }
    vFreeAll();
    if (m_bCreated && !m_bModified && nLength == 0 && bNamedStill)
        DeleteFile(m_strOpenPath);
    if (m_bLocked)
        vUnlockProfileFile(m_strPath);
}

void CProfileEx::vFreeAll()
{
    vDropIndex();
    delete[] m_pLines;
    delete[] m_pSections;
    delete[] m_pEntries;
    m_pLines = nullptr;
    m_pSections = nullptr;
    m_pEntries = nullptr;
    for (int t = 0; t < 3; ++t)
        m_nCount[t] = m_nCapacity[t] = m_nRoom[t] = 0;
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    for (int i = 0; i < nBlocks; ++i) {
        delete[] m_pBlocks[i];
        m_pBlocks[i] = nullptr;
        m_nBlockUsed[i] = 0;
    }
    if (m_hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

void CProfileEx::vShowMessage(LPCTSTR lpszText) const
{
    if (m_pHandler)
        m_pHandler->nMessageBox(lpszText);
}

namespace kvprofileex {
// The files whose load failed and was told, by their upper-case path.
std::mutex g_toldLock;
std::set<std::string> g_told;

std::string strToldKey(const CString& strPath)
{
    CString strKey = strPath;
    strKey.MakeUpper();
    return std::string(strKey);
}

// A file that loaded soundly is told again when it breaks again. Nearly
// always none was told: the path's upper-case copy is made only to take a
// told one out.
void vForgetTold(const CString& strPath)
{
    std::lock_guard<std::mutex> lock(g_toldLock);
    if (!g_told.empty())
        g_told.erase(strToldKey(strPath));
}
} // namespace kvprofileex

void CProfileEx::vShowLoadFailure(LPCTSTR lpszText) const
{
    // Every read of a damaged file opens it again and fails the same way,
    // and the program's own writes to it keep it damaged: a box per read
    // buries the user under dozens of one message. A file is told once,
    // and again only after it has loaded soundly in between.
    {
        std::lock_guard<std::mutex> lock(kvprofileex::g_toldLock);
        if (!kvprofileex::g_told.insert(kvprofileex::strToldKey(m_strPath)).second)
            return;
    }
    vShowMessage(lpszText);
}

void CProfileEx::vShowLineMessage(LPCTSTR lpszWhat, int iLine)
{
    // A later hold of the same bytes parses them again and tells again.
    m_bTouched = true;
    CString strText = m_strPath;
    strText += lpszWhat;
    if (iLine >= 0 && iLine < m_nCount[eTableLines])
        strText += m_pLines[iLine].pText;
    vShowMessage(strText);
}

bool CProfileEx::bHasFileName(LPCTSTR lpszPath, int nLength) const
{
    const int nName = m_bOpened ? m_strPath.GetLength() : 0;
    return nName == nLength && (nLength == 0 || bTextEqualNoCase(m_strPath, lpszPath, nLength));
}

bool CProfileEx::bListAsFile(LPCTSTR lpszSection, LPTSTR lpszBuffer, DWORD nSize, DWORD& nResult)
{
    if (!m_bOpened || m_bModified || m_bMissing || m_bCreated || m_hFile == INVALID_HANDLE_VALUE)
        return false;
    // Held without sharing for reading or writing, the file has the bytes
    // it was read with; another program could still have put a file of
    // its own in its place, which the disk's size and time tell.
    WIN32_FILE_ATTRIBUTE_DATA disk;
    FILETIME held;
    if (!GetFileAttributesEx(m_strOpenPath, GetFileExInfoStandard, &disk) ||
        !GetFileTime(m_hFile, nullptr, nullptr, &held))
        return false;
    const ULONGLONG nDisk = (ULONGLONG(disk.nFileSizeHigh) << 32) | disk.nFileSizeLow;
    if (nDisk != m_strLoaded.size() || CompareFileTime(&disk.ftLastWriteTime, &held) != 0)
        return false;
    nResult = KvProfileListing(m_strLoaded, m_pListing, lpszSection, lpszBuffer, nSize);
    return true;
}

bool CProfileEx::bParseKeepable() const
{
    return m_bOpened && !m_bModified && !m_bTouched && !m_bMissing && !m_bCreated && m_nChanges == 0 &&
           m_pBuffer != nullptr;
}

size_t CProfileEx::nKeptFootprint() const
{
    size_t nBytes = sizeof(*this) + 2 * m_strLoaded.size() + m_sectionIndex.nFootprint() + m_entryIndex.nFootprint();
    nBytes += size_t(m_nRoom[eTableLines]) * sizeof(SLine) + size_t(m_nRoom[eTableSections]) * sizeof(SSection) +
              size_t(m_nRoom[eTableEntries]) * sizeof(SEntry);
    for (int i = 0; i < nBlocks; ++i)
        nBytes += m_pBlocks[i] ? size_t(nBlockSize) : 0;
    return nBytes;
}

void CProfileEx::vLetGoKeepingParse()
{
    if (m_hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
    if (m_bLocked) {
        vUnlockProfileFile(m_strPath);
        m_bLocked = false;
    }
    m_bOpened = false;
}

void CProfileEx::vTakeParse(CProfileEx& kept)
{
    // Called before this profile's own tables are made: only the bytes just
    // read are its own (if the read had a buffer of its own), and the held
    // file stays held.
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
    std::swap(m_pBuffer, kept.m_pBuffer);
    for (int i = 0; i < nBlocks; ++i) {
        std::swap(m_pBlocks[i], kept.m_pBlocks[i]);
        std::swap(m_nBlockUsed[i], kept.m_nBlockUsed[i]);
    }
    std::swap(m_head, kept.m_head);
    std::swap(m_pLines, kept.m_pLines);
    std::swap(m_pSections, kept.m_pSections);
    std::swap(m_pEntries, kept.m_pEntries);
    for (int t = 0; t < 3; ++t) {
        std::swap(m_nCount[t], kept.m_nCount[t]);
        std::swap(m_nCapacity[t], kept.m_nCapacity[t]);
        std::swap(m_nRoom[t], kept.m_nRoom[t]);
    }
    std::swap(m_bIndexed, kept.m_bIndexed);
    std::swap(m_sectionIndex, kept.m_sectionIndex);
    std::swap(m_entryIndex, kept.m_entryIndex);
    // Answers kept with the stamps of the kept profile's indexes belong to it.
    m_sectionIndex.vRestamp();
    m_entryIndex.vRestamp();
    kept.m_sectionIndex.vRestamp();
    kept.m_entryIndex.vRestamp();
    m_pListing = std::move(kept.m_pListing);
}

void CProfileEx::vGetFileName(CString& strOut) const
{
    if (m_bOpened)
        strOut = m_strPath;
    else
        strOut.Empty();
}

// ---------------------------------------------------------------------------
// Opening and loading

bool CProfileEx::bOpenFile(BOOL bThrowOnLock)
{
    if (m_nMode < 1 || m_nMode > 4) {
        vShowMessage(CString("Unknown mode while trying to open file\n") + m_strPath);
        return false;
    }
    CString strPath = m_strPath;
    if (strPath.Find('\\') < 0) {
        char szFolder[256];
        GetSettingsFolder(szFolder, sizeof(szFolder));
        strPath.Format("%s\\%s", szFolder, (LPCTSTR)m_strPath);
    }
    // The long form is asked only of a file the open found there: a
    // design-file write makes most of its files anew, and a look for the
    // long form of a missing one asked the disk about it once more than the
    // open did.
    m_strOpenPath = strPath;
    bool bLongForm = false;
    const auto vTakeLongForm = [&] {
        if (!bLongForm)
            m_strOpenPath = strLongProfilePath(strPath);
        bLongForm = true;
    };
    // The open has just found the file: its handle knows the long form, as
    // the look above would find it, without a second walk of the path.
    const auto vTakeLongFormOf = [&](HANDLE hFile) {
        char szLong[MAX_PATH];
        const DWORD n = bLongForm ? 0 : KvGetLongPathOfHandle(hFile, szLong, sizeof(szLong));
        if (n == 0 || n >= sizeof(szLong))
            return vTakeLongForm();
        m_strOpenPath = szLong;
        bLongForm = true;
    };

    // Write modes let the file be renamed over, which is how the write-back
    // replaces it while the file is still held.
    static const DWORD dwAccess[5] = { 0, GENERIC_READ, GENERIC_READ | GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE,
                                       GENERIC_READ };
    static const DWORD dwShare[5] = { 0, FILE_SHARE_READ, FILE_SHARE_DELETE, FILE_SHARE_DELETE, FILE_SHARE_READ };
    // Mode 2 makes a missing file, without emptying one another program
    // has made meanwhile: one attempt finds or makes it.
    const DWORD dwDisposition = m_nMode == 3 ? CREATE_ALWAYS : m_nMode == 2 ? OPEN_ALWAYS : OPEN_EXISTING;
    for (int nRetry = 0;; ++nRetry) {
        HANDLE hFile = CreateFile(m_strOpenPath, dwAccess[m_nMode], dwShare[m_nMode], nullptr, dwDisposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD dwError = GetLastError();
        if (hFile != INVALID_HANDLE_VALUE) {
            // A snapshot lets its file go once read and never names it
            // again: the long form would go unused, at every hold of every
            // design file a plan's drawing makes.
            if ((dwDisposition == OPEN_EXISTING && m_nMode != 4) || dwError == ERROR_ALREADY_EXISTS)
                vTakeLongFormOf(hFile);
            m_hFile = hFile;
            if (nRetry > 0 && m_pHandler)
                m_pHandler->bSetWaitStatus(CProfileHandler::eIdle);
            if (dwDisposition != OPEN_EXISTING)
                m_bCreated = m_nMode == 3 || dwError != ERROR_ALREADY_EXISTS;
            return true;
        }
        // A file that is not there is its own long form.
        const int nCause = CFileException::OsErrorToException(LONG(dwError));
        if (nCause != CFileException::fileNotFound && nCause != CFileException::badPath)
            vTakeLongForm();
        CFileException ex(nCause, LONG(dwError), m_strOpenPath);
        switch (ex.m_cause) {
        case CFileException::fileNotFound:
        case CFileException::badPath:
            if (m_nMode == 1 || m_nMode == 4) {
                if (ex.m_cause == CFileException::badPath)
                    return false;
                m_bMissing = true;
                return true;
            }
            // A file in a folder that is not there is no file to make.
            if (m_nMode == 2 && ex.m_cause == CFileException::badPath)
                return false;
            if (m_nMode == 2)
                vShowMessage(CString("File could not be opened for writing:\n") + m_strPath);
            else if (ex.m_cause == CFileException::fileNotFound)
                vShowMessage(CString("File not found error while trying to create it!\n") + m_strPath);
            return false;
        case CFileException::accessDenied:
        case CFileException::sharingViolation: {
            if (bThrowOnLock)
                AfxThrowFileException(ex.m_cause, ex.m_lOsError, m_strOpenPath);
            if (m_pHandler && nRetry >= nRetriesBeforeWaiting) {
                if (nRetry == nRetriesBeforeWaiting) {
                    m_pHandler->bSetWaitStatus(CProfileHandler::eWaiting);
                } else {
                    const int nOther = m_pHandler->nGetOtherWaitStatus();
                    if (nOther >= CProfileHandler::eWaiting && nOther <= CProfileHandler::eAllClosed)
                        m_pHandler->m_bDoubleLock = 1;
                }
            }
            if (m_pHandler && m_pHandler->m_bDoubleLock)
                return false;
            if (nRetry >= nOpenRetries) {
                if (m_pHandler)
                    m_pHandler->bSetWaitStatus(CProfileHandler::eIdle);
                char szText[200];
                snprintf(szText, sizeof(szText),
                         ex.m_cause == CFileException::accessDenied
                             ? "Access denied occurred, was not resolved within the\nwaiting time of %g seconds.\n"
                             : "Sharing violation occurred, was not resolved within the\nwaiting time of %g seconds.\n",
                         dRetrySeconds);
                vShowMessage(CString(szText) + m_strOpenPath);
                return false;
            }
            Sleep(dwRetryDelay);
            break;
        }
        default: {
            char szText[100];
            snprintf(szText, sizeof(szText),
                     "Other file error (CFileException::m_cause=%d) while trying to open:\n", ex.m_cause);
            vShowMessage(CString(szText) + m_strOpenPath);
            return false;
        }
        }
    }
}

bool CProfileEx::bLoad(CProfileEx* pKept)
{
    if (m_bMissing || m_hFile == INVALID_HANDLE_VALUE)
        return true;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size) || size.QuadPart < 0 || size.QuadPart >= 0x7FFFFFFF) {
        vShowLoadFailure(CString("Invalid data read from file ") + m_strPath);
        return false;
    }
    size_t nLength = size_t(size.QuadPart);
    // The same bytes give the same parse: the kept one serves. Any other
    // byte, whoever wrote it, is parsed anew. The bytes are read where the
    // thread keeps them for the comparison, so that a file held again as
    // it was (each of a plan's passes holds every design file of the house)
    // costs no buffer and no copy of its own.
    const bool bKeptFits = pKept != nullptr && pKept->m_pBuffer != nullptr && !pKept->m_bTouched &&
                           pKept->m_strLoaded.size() == nLength;
    char* pRead = nullptr;
    if (bKeptFits) {
        thread_local std::unique_ptr<char[]> t_pRead;
        thread_local size_t t_nReadRoom = 0;
        if (t_nReadRoom < nLength) {
            t_pRead.reset(new (std::nothrow) char[nLength]);
            t_nReadRoom = t_pRead ? nLength : 0;
        }
        pRead = t_pRead.get();
    }
    if (!pRead) {
        m_pBuffer = new (std::nothrow) char[nLength + 1];
        if (!m_pBuffer) {
            vShowMessage(CString("Profile error. Possible data loss in the file\n") + m_strPath);
            return false;
        }
        pRead = m_pBuffer;
    }
    DWORD dwRead = 0;
    if (nLength && (!ReadFile(m_hFile, pRead, DWORD(nLength), &dwRead, nullptr) || dwRead != nLength)) {
        vShowLoadFailure(CString("Invalid data read from file ") + m_strPath);
        return false;
    }
    if (bKeptFits && (nLength == 0 || memcmp(pRead, pKept->m_strLoaded.data(), nLength) == 0)) {
        m_strLoaded.swap(pKept->m_strLoaded);
        vTakeParse(*pKept);
        kvprofileex::vForgetTold(m_strPath);
        return true;
    }
    if (pRead != m_pBuffer) {
        m_pBuffer = new (std::nothrow) char[nLength + 1];
        if (!m_pBuffer) {
            vShowMessage(CString("Profile error. Possible data loss in the file\n") + m_strPath);
            return false;
        }
        memcpy(m_pBuffer, pRead, nLength);
    }
    m_strLoaded.assign(m_pBuffer, nLength);
    // A zero byte inside the text would cut its line short.
    if (nLength && memchr(m_pBuffer, '\0', nLength)) {
        vShowLoadFailure(CString("Invalid data read from file ") + m_strPath);
        return false;
    }
    m_pBuffer[nLength] = '\0';

    // One pass over the text makes the tables, into rooms the thread keeps
    // from file to file: their size is known only at the end, and the
    // profile's own tables then take exactly the room a count of the lines
    // first would have given them. A count, a parse and the index's look at
    // every entry again each went over every line of every file read.
    struct SParseRoom
    {
        std::unique_ptr<SLine[]> pLines;
        std::unique_ptr<SSection[]> pSections;
        std::unique_ptr<SEntry[]> pEntries;
        int nRoom = 0;
        bool bGrow()
        {
            const int nNew = nRoom ? 2 * nRoom : 1024;
            std::unique_ptr<SLine[]> pNewLines(new (std::nothrow) SLine[size_t(nNew)]);
            std::unique_ptr<SSection[]> pNewSections(new (std::nothrow) SSection[size_t(nNew)]);
            std::unique_ptr<SEntry[]> pNewEntries(new (std::nothrow) SEntry[size_t(nNew)]);
            if (!pNewLines || !pNewSections || !pNewEntries)
                return false;
            if (nRoom) {
                memcpy(pNewLines.get(), pLines.get(), sizeof(SLine) * size_t(nRoom));
                memcpy(pNewSections.get(), pSections.get(), sizeof(SSection) * size_t(nRoom));
                memcpy(pNewEntries.get(), pEntries.get(), sizeof(SEntry) * size_t(nRoom));
            }
            pLines = std::move(pNewLines);
            pSections = std::move(pNewSections);
            pEntries = std::move(pNewEntries);
            nRoom = nNew;
            return true;
        }
    };
    thread_local SParseRoom t_room __attribute__((tls_model("initial-exec")));
    SParseRoom& room = t_room;
    SLine* pLines = room.pLines.get();
    SSection* pSections = room.pSections.get();
    SEntry* pEntries = room.pEntries.get();
    int nRoom = room.nRoom;
    // A line that cannot be taken as it stands is told once the file is
    // known to fit the tables, as a file that does not is told alone.
    std::vector<std::pair<int, const char*>> aTold;
    int nLines = 0, nPieces = 0, nSections = 0, nEntries = 0;
    size_t nKeyBytes = 0, nNameBytes = 0;
    bool bFits = true, bRoom = true;

    char* p = m_pBuffer;
    char* const pEnd = m_pBuffer + nLength;
    while (p < pEnd) {
        char* pLf = static_cast<char*>(memchr(p, '\n', size_t(pEnd - p)));
        // Text mode: a carriage return that ends a line is not part of it,
        // and each line ends where its text does, in the bytes as read.
        char* pLineEnd = pLf ? pLf : pEnd;
        if (pLf && pLf > p && pLf[-1] == '\r')
            --pLineEnd;
        // The tables count a line in pieces of at most nLinePiece
        // characters, line feed included, as a line reader with a
        // 4096-byte buffer would take them.
        const size_t nChars = size_t(pLineEnd - p) + (pLf ? 1 : 0);
        const size_t nLinePieces = nChars <= nLinePiece ? 1 : (nChars + nLinePiece - 1) / nLinePiece;
        if (nLinePieces > size_t(nMaxIndex) || nPieces + int(nLinePieces) > nMaxIndex - 1) {
            bFits = false;
            break;
        }
        nPieces += int(nLinePieces);
        if (nLines == nRoom) {
            if (!room.bGrow()) {
                bRoom = false;
                break;
            }
            pLines = room.pLines.get();
            pSections = room.pSections.get();
            pEntries = room.pEntries.get();
            nRoom = room.nRoom;
        }
        *pLineEnd = '\0';
        const int iLine = nLines++;
        const int n = int(pLineEnd - p);
        // Only a line longer than the tables' offsets reach holds a name or a
        // value they cannot: the checks of each stay off every other line.
        const bool bLong = n > nMaxIndex;
        SLine& rLine = pLines[iLine];
        rLine.iPrev = short(iLine - 1);
        rLine.iNext = short(iLine + 1);
        rLine.nLength = n;
        rLine.pText = p;
        char* const pszLine = p;
        p = pLf ? pLf + 1 : pEnd;

        int i = 0;
        while (i < n && bIsBlank(pszLine[i]))
            ++i;
        if (i == n || pszLine[i] == ';')
            continue;
        if (pszLine[i] == '[') {
            const int iName = i + 1;
            int j = iName;
            while (j < n && pszLine[j] != ']' && !bIsBlank(pszLine[j]))
                ++j;
            if (j == n || pszLine[j] != ']' || j == iName)
                continue;
            if (bLong && (iName > nMaxIndex || j - iName > nMaxIndex)) {
                aTold.emplace_back(iLine, ":\nProfileEx: Too long section name\n");
                continue;
            }
            pSections[nSections++] = {short(iLine), short(iName), short(j - iName), -1};
            nNameBytes += size_t(j - iName);
            continue;
        }
        if (nSections == 0)
            continue;
        const char* pEq = static_cast<const char*>(memchr(pszLine + i, '=', size_t(n - i)));
        if (!pEq)
            continue;
        const int iEq = int(pEq - pszLine);
        // The line's first character is no blank from i on.
        int iKeyEnd = iEq;
        while (iKeyEnd > i && bIsBlank(pszLine[iKeyEnd - 1]))
            --iKeyEnd;
        if (iKeyEnd == i)
            continue;
        if (bLong && (i > nMaxIndex || iKeyEnd - i > nMaxIndex)) {
            aTold.emplace_back(iLine, ":\nProfileEx: Too long entry name\n");
            continue;
        }
        int iValue = iEq + 1, iValueEnd = n;
        while (iValue < iValueEnd && bIsBlank(pszLine[iValue]))
            ++iValue;
        while (iValueEnd > iValue && bIsBlank(pszLine[iValueEnd - 1]))
            --iValueEnd;
        if (iValueEnd - iValue >= 2 && pszLine[iValue] == '"' && pszLine[iValueEnd - 1] == '"') {
            ++iValue;
            --iValueEnd;
        }
        const bool bValueTooLong = bLong && (iValue > nMaxIndex || iValueEnd - iValue > nMaxIndex);
        if (bValueTooLong)
            aTold.emplace_back(iLine, ":\nProfileEx: Too long key value\n");
        const int iEntry = nEntries++;
        SSection& rSection = pSections[nSections - 1];
        if (rSection.iFirstEntry < 0)
            rSection.iFirstEntry = short(iEntry);
        if (bValueTooLong || iValueEnd == iValue)
            iValue = iValueEnd = 0;
        // Field by field: the record made whole first and copied cost twice
        // the stores.
        SEntry& rEntry = pEntries[iEntry];
        rEntry.iLine = short(iLine);
        rEntry.iKeyOffset = short(i);
        rEntry.nKeyLength = short(iKeyEnd - i);
        rEntry.iValueOffset = short(iValue);
        rEntry.nValueLength = short(iValueEnd - iValue);
        nKeyBytes += size_t(iKeyEnd - i);
    }
    const bool bKeepsRoom = room.nRoom <= 4096;
    if (!bFits) {
        if (!bKeepsRoom)
            room = SParseRoom();
        // More lines than the tables can index: refused, so that nothing of
        // the file can be lost by a write-back.
        vShowMessage(CString("ProfileEx: Too many lines in file\n") + m_strPath);
        return false;
    }
    const int nTable = nPieces + 1;
    if (bRoom) {
        m_pLines = new (std::nothrow) SLine[size_t(nTable)];
        m_pSections = new (std::nothrow) SSection[size_t(nTable)];
        m_pEntries = new (std::nothrow) SEntry[size_t(nTable)];
    }
    if (!m_pLines || !m_pSections || !m_pEntries) {
        if (!bKeepsRoom)
            room = SParseRoom();
        vShowMessage(CString("Profile error. Possible data loss in the file\n") + m_strPath);
        return false;
    }
    if (nLines) {
        memcpy(m_pLines, pLines, sizeof(SLine) * size_t(nLines));
        m_pLines[nLines - 1].iNext = -1;
        m_head = {short(nLines - 1), 0, 0, nullptr};
    }
    if (nSections)
        memcpy(m_pSections, pSections, sizeof(SSection) * size_t(nSections));
    if (nEntries)
        memcpy(m_pEntries, pEntries, sizeof(SEntry) * size_t(nEntries));
    // A file of many lines leaves no rooms of its size behind in the thread.
    if (!bKeepsRoom)
        room = SParseRoom();
    m_nCount[eTableLines] = nLines;
    m_nCount[eTableSections] = nSections;
    m_nCount[eTableEntries] = nEntries;
    for (int t = 0; t < 3; ++t)
        m_nCapacity[t] = m_nRoom[t] = nTable;
    for (const auto& [iLine, pszWhat] : aTold)
        vShowLineMessage(pszWhat, iLine);
    vFillIndex(nKeyBytes, nNameBytes);
    kvprofileex::vForgetTold(m_strPath);
    return true;
}

// ---------------------------------------------------------------------------
// The line list

void CProfileEx::vLinkAfter(int iLine, int iAfter)
{
    SLine& rAfter = rLine(iAfter);
    const int iNext = rAfter.iNext;
    m_pLines[iLine].iPrev = short(iAfter);
    m_pLines[iLine].iNext = short(iNext);
    rAfter.iNext = short(iLine);
    rLine(iNext).iPrev = short(iLine);
}

void CProfileEx::vLinkBefore(int iLine, int iBefore)
{
    vLinkAfter(iLine, rLine(iBefore).iPrev);
}

void CProfileEx::vUnlink(int iLine)
{
    SLine& r = m_pLines[iLine];
    rLine(r.iPrev).iNext = r.iNext;
    rLine(r.iNext).iPrev = r.iPrev;
    r.iPrev = r.iNext = short(iLine);
}

// ---------------------------------------------------------------------------
// Tables

bool CProfileEx::bGrow(int nTable)
{
    const int nNew = m_nCapacity[nTable] + 100;
    if (nNew > nMaxIndex)
        return false;
    // The capacity steps by a hundred, which sets where a held file's
    // tables end; the room under it is taken in larger steps: a design
    // file made anew, its couple of hundred lines each a write, moved its
    // tables at every hundred.
    if (nNew > m_nRoom[nTable]) {
        const int nRoom = std::min(std::max({nNew, 2 * m_nRoom[nTable], 256}), int(nMaxIndex));
        const int nCount = m_nCount[nTable];
        const bool bOk = nTable == eTableSections ? bGrowTable(m_pSections, nCount, nRoom)
            : nTable == eTableEntries            ? bGrowTable(m_pEntries, nCount, nRoom)
                                                 : bGrowTable(m_pLines, nCount, nRoom);
        if (!bOk) {
            vShowMessage(CString("Profile error. Possible data loss in the file\n") + m_strPath);
            return false;
        }
        m_nRoom[nTable] = nRoom;
    }
    m_nCapacity[nTable] = nNew;
    return true;
}

bool CProfileEx::bRoomFor(int nTable)
{
    // A count stays below its capacity, and every index fits 16 bits.
    if (m_nCount[nTable] + 1 < m_nCapacity[nTable])
        return true;
    return bGrow(nTable);
}

// ---------------------------------------------------------------------------
// Finding

namespace kvprofileex {

std::atomic<uint64_t> s_nIndexStamps {0};

// The section a thread asked for last, spelt as it asked, and the index
// that answered: programs read one section's keys in a row, and the
// section's name need not be folded and looked up again each time. Per
// thread, so that lookups from several threads never share it.
// Constant-initialized, and in the library's own static thread storage (it
// is loaded with the program, never later), so that reaching it costs no
// call.
struct SSectionAsked
{
    uint64_t nStamp;
    int nLength;
    int iSection;
    char szName[64];
};
constinit thread_local SSectionAsked t_sectionAsked __attribute__((tls_model("initial-exec"))) = {0, -1, -1, {}};

} // namespace kvprofileex

namespace kvprofileex {
// Where a name's probe starts: the same key stands in many sections, and a
// start from its name alone put all of them in one run of slots, which every
// lookup of that key in any section then walked.
inline size_t nProbeStart(uint32_t nHash, int32_t iOwner, size_t nMask)
{
    return (nHash ^ (uint32_t(iOwner) * 0x9E3779B1u)) & nMask;
}
} // namespace kvprofileex

void CProfileEx::CFoldedIndex::vRestamp()
{
    m_nStamp = ++s_nIndexStamps;
}

void CProfileEx::CFoldedIndex::vClear()
{
    vRestamp();
    m_pSlots.reset();
    m_nSlots = 0;
    m_nNames = 0;
    m_nUsed = 0;
}

void CProfileEx::CFoldedIndex::vGrowNames(size_t nBytes, size_t nAtLeast)
{
    // At least twice the room, as a growing string takes it.
    const size_t nRoom = std::max({m_nNames + nBytes, 2 * m_nNamesRoom, nAtLeast});
    std::unique_ptr<char[]> pNames = std::make_unique_for_overwrite<char[]>(nRoom);
    if (m_nNames)
        memcpy(pNames.get(), m_pNames.get(), m_nNames);
    m_pNames = std::move(pNames);
    m_nNamesRoom = nRoom;
}

void CProfileEx::CFoldedIndex::vReserve(size_t nCount, size_t nNameBytes)
{
    if (m_nNamesRoom - m_nNames < nNameBytes)
        vGrowNames(nNameBytes);
    size_t nSlots = 16;
    while (nSlots < nCount * 2)
        nSlots *= 2;
    if (nSlots <= m_nSlots)
        return;
    vRestamp();
    // A free slot is one whose target is -1, whatever else it holds: a file
    // read reserves its index once, and making every slot whole cost more
    // than marking it.
    std::unique_ptr<SIndexSlot[]> pOld = std::make_unique_for_overwrite<SIndexSlot[]>(nSlots);
    for (size_t k = 0; k < nSlots; ++k)
        pOld[k].iTarget = -1;
    pOld.swap(m_pSlots);
    const size_t nOld = m_nSlots;
    m_nSlots = nSlots;
    const size_t nMask = nSlots - 1;
    for (size_t k = 0; k < nOld; ++k) {
        const SIndexSlot& r = pOld[k];
        if (r.iTarget < 0)
            continue;
        size_t i = nProbeStart(r.nHash, r.iOwner, nMask);
        while (m_pSlots[i].iTarget >= 0)
            i = (i + 1) & nMask;
        m_pSlots[i] = r;
    }
}

// Inside its callers, as the fold is: every key a write or a read asks for
// is looked up here.
[[gnu::always_inline]] inline int CProfileEx::CFoldedIndex::iFind(const CFoldedName& name, int iOwner,
                                                                  SProbe* pProbe) const
{
    if (m_nSlots == 0)
        return -1;
    const size_t nMask = m_nSlots - 1;
    for (size_t i = nProbeStart(name.nHash(), iOwner, nMask);; i = (i + 1) & nMask) {
        const SIndexSlot& r = m_pSlots[i];
        if (r.iTarget < 0) {
            if (pProbe)
                *pProbe = {i, m_nStamp};
            return -1;
        }
        if (r.nHash == name.nHash() && r.iOwner == iOwner && r.nLength == name.nLength()
            && memcmp(m_pNames.get() + r.nOffset, name.pText(), size_t(name.nLength())) == 0)
            return r.iTarget;
    }
}

CProfileEx::SIndexSlot& CProfileEx::CFoldedIndex::rSlotFor(uint32_t nHash, const char* pFolded, int nLength, int iOwner)
{
    // A design file is made key by key, a couple of hundred of them: an
    // index that outgrows its first slots takes room for that many at once
    // rather than being moved at every doubling on the way.
    if ((m_nUsed + 1) * 2 > m_nSlots)
        vReserve(std::max(m_nUsed + 1, m_nFirstGrowth));
    const size_t nMask = m_nSlots - 1;
    for (size_t i = nProbeStart(nHash, iOwner, nMask);; i = (i + 1) & nMask) {
        SIndexSlot& r = m_pSlots[i];
        if (r.iTarget < 0 || (r.nHash == nHash && r.iOwner == iOwner && r.nLength == nLength
                              && memcmp(m_pNames.get() + r.nOffset, pFolded, size_t(nLength)) == 0))
            return r;
    }
}

// Inside its callers: a design file made anew sets every key it writes.
[[gnu::always_inline]] inline void CProfileEx::CFoldedIndex::vSet(const CFoldedName& name, int iOwner, int iTarget,
                                                                  const SProbe* pProbe)
{
    // A key written anew was looked for just before: unchanged since, with
    // room for one more, the index has that name's slot where the look
    // stopped.
    const bool bProbed = pProbe && pProbe->nStamp == m_nStamp && pProbe->iSlot < m_nSlots
        && (m_nUsed + 1) * 2 <= m_nSlots && m_pSlots[pProbe->iSlot].iTarget < 0;
    vRestamp();
    SIndexSlot& r = bProbed ? m_pSlots[pProbe->iSlot] : rSlotFor(name.nHash(), name.pText(), name.nLength(), iOwner);
    if (r.iTarget < 0) {
        const size_t nLength = size_t(name.nLength());
        const uint32_t nOffset = uint32_t(m_nNames);
        memcpy(pNameRoom(nLength), name.pText(), nLength);
        m_nNames += nLength;
        r = {name.nHash(), iOwner, iTarget, nOffset, name.nLength()};
        ++m_nUsed;
        return;
    }
    r.iTarget = iTarget;
}

template <class TName>
void CProfileEx::CFoldedIndex::vSetUnfoldedEach(int nCount, int iOwner, TName name)
{
    // The names of a file read are set one after the other: the index's
    // slots, names and counts stay at hand from one to the next, where a
    // set of each name looked them up again as the index's own.
    if (nCount <= 0)
        return;
    if ((m_nUsed + size_t(nCount)) * 2 > m_nSlots)
        vReserve(std::max(m_nUsed + size_t(nCount), m_nFirstGrowth));
    SIndexSlot* const pSlots = m_pSlots.get();
    const size_t nMask = m_nSlots - 1;
    size_t nUsed = m_nUsed, nNames = m_nNames;
    // The room and its text in locals: each name folded is a store through
    // a character pointer, after which the members would be read again.
    size_t nNamesRoom = m_nNamesRoom;
    char* pNames = m_pNames.get();
    for (int i = 0; i < nCount; ++i) {
        const auto [psz, nLength] = name(i);
        if (nNamesRoom - nNames < size_t(nLength)) {
            m_nNames = nNames;
            vGrowNames(size_t(nLength), 2048);
            nNamesRoom = m_nNamesRoom;
            pNames = m_pNames.get();
        }
        char* const pFolded = pNames + nNames;
        const uint32_t nHash = nFoldAndHash(psz, nLength, pFolded);
        for (size_t k = nProbeStart(nHash, iOwner, nMask);; k = (k + 1) & nMask) {
            SIndexSlot& r = pSlots[k];
            if (r.iTarget < 0) {
                r = {nHash, iOwner, i, uint32_t(nNames), nLength};
                nNames += size_t(nLength);
                ++nUsed;
                break;
            }
            if (r.nHash == nHash && r.iOwner == iOwner && r.nLength == nLength
                && memcmp(pNames + r.nOffset, pFolded, size_t(nLength)) == 0) {
                r.iTarget = i;
                break;
            }
        }
    }
    m_nUsed = nUsed;
    m_nNames = nNames;
}

void CProfileEx::vDropIndex()
{
    m_bIndexed = false;
    m_sectionIndex.vClear();
    m_entryIndex.vClear();
}

void CProfileEx::vIndexEntry(int iSection, int iEntry)
{
    const SEntry& r = m_pEntries[iEntry];
    m_entryIndex.vSet(CFoldedName(m_pLines[r.iLine].pText + r.iKeyOffset, r.nKeyLength), iSection,
                      iEntry - m_pSections[iSection].iFirstEntry);
}

void CProfileEx::vRebuildIndex()
{
    size_t nKeyBytes = 0, nNameBytes = 0;
    for (int e = 0; e < m_nCount[eTableEntries]; ++e)
        nKeyBytes += size_t(m_pEntries[e].nKeyLength);
    for (int i = 0; i < m_nCount[eTableSections]; ++i)
        nNameBytes += size_t(m_pSections[i].nNameLength);
    vFillIndex(nKeyBytes, nNameBytes);
}

void CProfileEx::vFillIndex(size_t nKeyBytes, size_t nNameBytes)
{
    vDropIndex();
    try {
        // Each name is folded straight into its index's run of names, which
        // takes room for all of them at once: a hold of a design file
        // indexes its hundreds of keys, and a folded copy of each on the
        // way, with an index stamp of its own, cost as much as the rest of
        // the hold's parse.
        m_sectionIndex.vReserve(size_t(m_nCount[eTableSections]), nNameBytes);
        m_entryIndex.vReserve(size_t(m_nCount[eTableEntries]), nKeyBytes);
        const SLine* const pLines = m_pLines;
        int iEnd = m_nCount[eTableEntries];
        for (int i = m_nCount[eTableSections] - 1; i >= 0; --i) {
            const int iFirst = m_pSections[i].iFirstEntry;
            if (iFirst < 0)
                continue;
            // Within a section the later of two equal keys is the one found.
            const SEntry* const pEntries = m_pEntries + iFirst;
            // The tables by value: a name's fold stores characters, after
            // which pointers reached through a reference are read again.
            m_entryIndex.vSetUnfoldedEach(iEnd - iFirst, i, [pEntries, pLines](int e) {
                const SEntry& r = pEntries[e];
                return std::pair<const char*, int>(pLines[r.iLine].pText + r.iKeyOffset, r.nKeyLength);
            });
            iEnd = iFirst;
        }
        m_sectionIndex.vSetUnfoldedEach(m_nCount[eTableSections], -1, [pSections = m_pSections, pLines](int i) {
            const SSection& r = pSections[i];
            return std::pair<const char*, int>(pLines[r.iLine].pText + r.iNameOffset, r.nNameLength);
        });
        m_bIndexed = true;
    } catch (const std::bad_alloc&) {
        vDropIndex();
    }
}

// Inside bSetEntry, its one caller, as that is inside the write of a key.
[[gnu::always_inline]] inline void CProfileEx::vIndexNewEntry(int iSection, int iEntry, const CFoldedName* pFolded,
                                                              const SProbe* pProbe)
{
    if (!m_bIndexed)
        return;
    // A new entry ends its section, so no other entry of the section moved.
    try {
        if (pFolded)
            m_entryIndex.vSet(*pFolded, iSection, iEntry - m_pSections[iSection].iFirstEntry, pProbe);
        else
            vIndexEntry(iSection, iEntry);
    } catch (const std::bad_alloc&) {
        vDropIndex();
    }
}

int CProfileEx::iFindSection(LPCTSTR lpszName) const
{
    if (!lpszName)
        return -1;
    const int nLength = int(strlen(lpszName));
    if (m_bIndexed) {
        SSectionAsked& asked = t_sectionAsked;
        if (asked.nStamp == m_sectionIndex.nStamp() && asked.nLength == nLength
            && memcmp(asked.szName, lpszName, size_t(nLength)) == 0)
            return asked.iSection;
        const int iSection = m_sectionIndex.iFind(CFoldedName(lpszName, nLength), -1);
        if (nLength <= int(sizeof(asked.szName))) {
            asked.nStamp = m_sectionIndex.nStamp();
            asked.nLength = nLength;
            asked.iSection = iSection;
            memcpy(asked.szName, lpszName, size_t(nLength));
        }
        return iSection;
    }
    for (int i = m_nCount[eTableSections] - 1; i >= 0; --i) {
        const SSection& r = m_pSections[i];
        if (r.nNameLength == nLength && bTextEqualNoCase(m_pLines[r.iLine].pText + r.iNameOffset, lpszName, nLength))
            return i;
    }
    return -1;
}

int CProfileEx::iEntryEnd(int iSection) const
{
    for (int i = iSection + 1; i < m_nCount[eTableSections]; ++i)
        if (m_pSections[i].iFirstEntry >= 0)
            return m_pSections[i].iFirstEntry;
    return m_nCount[eTableEntries];
}

int CProfileEx::iFindEntry(int iSection, LPCTSTR lpszKey) const
{
    if (iSection < 0 || !lpszKey)
        return -1;
    int iKey, iKeyEnd;
    vTrimBounds(lpszKey, int(strlen(lpszKey)), &iKey, &iKeyEnd);
    const int nLength = iKeyEnd - iKey;
    if (nLength == 0)
        return -1;
    const int iFirst = m_pSections[iSection].iFirstEntry;
    if (iFirst < 0)
        return -1;
    const char* pszKey = lpszKey + iKey;
    if (m_bIndexed) {
        const int iInSection = m_entryIndex.iFind(CFoldedName(pszKey, nLength), iSection);
        return iInSection < 0 ? -1 : iFirst + iInSection;
    }
    for (int i = iEntryEnd(iSection) - 1; i >= iFirst; --i) {
        const SEntry& r = m_pEntries[i];
        if (r.nKeyLength == nLength && bTextEqualNoCase(m_pLines[r.iLine].pText + r.iKeyOffset, pszKey, nLength))
            return i;
    }
    return -1;
}

bool CProfileEx::bGetIndexStamps(uint64_t& nSections, uint64_t& nEntries) const
{
    if (!m_bOpened || !m_bIndexed)
        return false;
    nSections = m_sectionIndex.nStamp();
    nEntries = m_entryIndex.nStamp();
    return true;
}

bool CProfileEx::bGetString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPTSTR lpszBuffer, int nSize, int* pnCopied) const
{
    if (!m_bOpened)
        return false;
    const int iEntry = iFindEntry(iFindSection(lpszSection), lpszKey);
    if (iEntry < 0)
        return false;
    int n = 0;
    if (lpszBuffer && nSize > 0) {
        const SEntry& r = m_pEntries[iEntry];
        n = r.nValueLength < nSize - 1 ? r.nValueLength : nSize - 1;
        memcpy(lpszBuffer, m_pLines[r.iLine].pText + r.iValueOffset, size_t(n));
        lpszBuffer[n] = '\0';
    }
    if (pnCopied)
        *pnCopied = n;
    return true;
}

// ---------------------------------------------------------------------------
// New line text

// Inside the making of each new line: a short loop that nearly always
// ends at its first block.
[[gnu::always_inline]] inline char* CProfileEx::pStoreText(int nBytes)
{
    if (nBytes > nBlockSize)
        return nullptr;
    for (int i = 0; i < nBlocks; ++i) {
        if (!m_pBlocks[i]) {
            m_pBlocks[i] = new (std::nothrow) char[nBlockSize];
            if (!m_pBlocks[i])
                return nullptr;
            m_nBlockUsed[i] = 0;
        }
        if (nBlockSize - m_nBlockUsed[i] >= nBytes) {
            char* p = m_pBlocks[i] + m_nBlockUsed[i];
            m_nBlockUsed[i] += nBytes;
            return p;
        }
    }
    return nullptr;
}

// Made inside bSetEntry, its one caller: the line's text and its parts
// come back through no memory.
[[gnu::always_inline]] inline bool CProfileEx::bMakeEntryLine(const char* pKey, int nKey, LPCTSTR lpszValue,
                                                              size_t nValueLen, char** ppText, int* pnLength,
                                                              bool* pbQuoted)
{
    if (nKey == 0)
        return false;
    if (nValueLen > size_t(nBlockSize))
        return false;
    const int nValue = int(nValueLen);
    const bool bQuoted = nValue > 0
        && (bIsBlank(lpszValue[0]) || bIsBlank(lpszValue[nValue - 1]) || bHasQuoteOrSemicolon(lpszValue, nValue));
    const int nBytes = nKey + nValue + 2 + (bQuoted ? 2 : 0);
    char* p = pStoreText(nBytes);
    if (!p)
        return false;
    // The trimmed key, "=", the value (between quotes when it needs them)
    // and the line's end.
    char* q = p;
    vCopyText(q, pKey, nKey);
    q += nKey;
    *q++ = '=';
    if (bQuoted)
        *q++ = '"';
    vCopyText(q, lpszValue, nValue);
    q += nValue;
    if (bQuoted)
        *q++ = '"';
    *q = '\0';
    *pbQuoted = bQuoted;
    *ppText = p;
    *pnLength = nBytes - 1;
    return true;
}

bool CProfileEx::bMakeSectionLine(LPCTSTR lpszName, char** ppText, int* pnLength)
{
    const size_t nName = strlen(lpszName);
    if (nName > size_t(nBlockSize))
        return false;
    if (nName == 0)
        nKapDXFMessageBox("KAPDXF.DLL: Zero length section name written.", 0x00000040u /* information */);
    const int nBytes = int(nName) + 3;
    char* p = pStoreText(nBytes);
    if (!p)
        return false;
    p[0] = '[';
    memcpy(p + 1, lpszName, nName);
    p[nName + 1] = ']';
    p[nName + 2] = '\0';
    *ppText = p;
    *pnLength = nBytes - 1;
    return true;
}

// ---------------------------------------------------------------------------
// Changes

bool CProfileEx::bAddSection(LPCTSTR lpszName)
{
    // The name is folded once, and the one look for it leaves the slot its
    // index takes: a design file adds its dozens of sections one by one,
    // and each was folded and looked up again to be indexed.
    const int nName = int(strlen(lpszName));
    CFoldedName folded;
    SProbe probe;
    if (m_bIndexed) {
        folded.vFold(lpszName, nName);
        if (m_sectionIndex.iFind(folded, -1, &probe) >= 0)
            return false;
    } else if (iFindSection(lpszName) >= 0)
        return false;
    if (nName > nMaxIndex - 1)
        return false;
    if (!bRoomFor(eTableSections) || !bRoomFor(eTableLines))
        return false;
    char* pText = nullptr;
    int nText = 0;
    if (!bMakeSectionLine(lpszName, &pText, &nText))
        return false;
    const int iLine = m_nCount[eTableLines]++;
    m_pLines[iLine].pText = pText;
    m_pLines[iLine].nLength = nText;
    vLinkAfter(iLine, m_head.iPrev);
    SSection& r = m_pSections[m_nCount[eTableSections]++];
    r.iLine = short(iLine);
    r.iNameOffset = 1;
    r.nNameLength = short(nName);
    r.iFirstEntry = -1;
    if (m_bIndexed) {
        const int iSection = m_nCount[eTableSections] - 1;
        try {
            m_sectionIndex.vSet(folded, -1, iSection, &probe);
            // The next run of keys names the section as this write did: it
            // finds it without a fold.
            SSectionAsked& asked = t_sectionAsked;
            if (nName <= int(sizeof(asked.szName))) {
                asked.nStamp = m_sectionIndex.nStamp();
                asked.nLength = nName;
                asked.iSection = iSection;
                memcpy(asked.szName, lpszName, size_t(nName));
            }
        } catch (const std::bad_alloc&) {
            vDropIndex();
        }
    }
    return true;
}

// Inside bWriteInSection, its one caller: the key's write is one function
// for the optimiser, without the moves of its nine arguments.
[[gnu::always_inline]] inline bool CProfileEx::bSetEntry(int iSection, int iEntry, const char* pKey, int nKey,
                                                         LPCTSTR lpszValue, size_t nValueLength,
                                                         const CFoldedName* pFolded, const SProbe* pProbe)
{
    if (iSection < 0 || iSection >= m_nCount[eTableSections])
        return false;
    if (iEntry < 0 && (!bRoomFor(eTableEntries) || !bRoomFor(eTableLines)))
        return false;
    bool bQuoted = false;
    char* pText = nullptr;
    int nText = 0;
    if (!bMakeEntryLine(pKey, nKey, lpszValue, nValueLength, &pText, &nText, &bQuoted))
        return false;
    const int nValue = int(nValueLength);
    const bool bNew = iEntry < 0;
    if (bNew) {
        const int iLine = m_nCount[eTableLines]++;
        m_pLines[iLine].pText = pText;
        m_pLines[iLine].nLength = nText;
        // The new line goes before the next section's header, so after any
        // comments or blank lines that end this section.
        if (iSection + 1 < m_nCount[eTableSections])
            vLinkBefore(iLine, m_pSections[iSection + 1].iLine);
        else
            vLinkAfter(iLine, m_head.iPrev);
        iEntry = iEntryEnd(iSection);
        // A file made anew gets its keys at its end: nothing moves.
        if (iEntry < m_nCount[eTableEntries])
            memmove(&m_pEntries[iEntry + 1], &m_pEntries[iEntry],
                    sizeof(SEntry) * size_t(m_nCount[eTableEntries] - iEntry));
        ++m_nCount[eTableEntries];
        for (int i = iSection + 1; i < m_nCount[eTableSections]; ++i)
            if (m_pSections[i].iFirstEntry >= 0)
                ++m_pSections[i].iFirstEntry;
        if (m_pSections[iSection].iFirstEntry < 0)
            m_pSections[iSection].iFirstEntry = short(iEntry);
        m_pEntries[iEntry].iLine = short(iLine);
    } else {
        SLine& rLineOf = m_pLines[m_pEntries[iEntry].iLine];
        rLineOf.pText = pText;
        rLineOf.nLength = nText;
    }
    SEntry& r = m_pEntries[iEntry];
    r.iKeyOffset = 0;
    r.nKeyLength = short(nKey);
    r.iValueOffset = short(nValue ? nKey + 1 + (bQuoted ? 1 : 0) : 0);
    r.nValueLength = short(nValue);
    // A rewritten entry keeps its key up to case, and so its place in the index.
    if (bNew)
        vIndexNewEntry(iSection, iEntry, pFolded, pProbe);
    m_bModified = true;
    ++m_nChanges;
    return true;
}

bool CProfileEx::bDeleteEntry(int iSection, int iEntry)
{
    if (iSection < 0 || iSection >= m_nCount[eTableSections] || iEntry < 0 || iEntry >= m_nCount[eTableEntries])
        return false;
    SSection& rSection = m_pSections[iSection];
    const bool bOnlyEntry = rSection.iFirstEntry == iEntry && iEntryEnd(iSection) == iEntry + 1;
    vUnlink(m_pEntries[iEntry].iLine);
    memmove(&m_pEntries[iEntry], &m_pEntries[iEntry + 1],
            sizeof(SEntry) * size_t(m_nCount[eTableEntries] - iEntry - 1));
    --m_nCount[eTableEntries];
    if (bOnlyEntry)
        rSection.iFirstEntry = -1;
    for (int i = iSection + 1; i < m_nCount[eTableSections]; ++i)
        if (m_pSections[i].iFirstEntry > iEntry)
            --m_pSections[i].iFirstEntry;
    // An earlier entry of the same key may come to light.
    vRebuildIndex();
    m_bModified = true;
    ++m_nChanges;
    return true;
}

bool CProfileEx::bDeleteSection(int iSection)
{
    if (iSection < 0 || iSection >= m_nCount[eTableSections])
        return false;
    SSection& rSection = m_pSections[iSection];
    const int iFirst = rSection.iFirstEntry;
    const int iEnd = iFirst >= 0 ? iEntryEnd(iSection) : iFirst;
    const int nRemoved = iFirst >= 0 ? iEnd - iFirst : 0;
    const int iLastLine = nRemoved ? m_pEntries[iEnd - 1].iLine : rSection.iLine;
    // The run from the header to the last entry goes, with the comments and
    // blank lines inside it; those after the last entry stay.
    for (int iLine = rSection.iLine;;) {
        const int iNext = m_pLines[iLine].iNext;
        vUnlink(iLine);
        if (iLine == iLastLine || iNext < 0)
            break;
        iLine = iNext;
    }
    if (nRemoved) {
        memmove(&m_pEntries[iFirst], &m_pEntries[iEnd],
                sizeof(SEntry) * size_t(m_nCount[eTableEntries] - iEnd));
        m_nCount[eTableEntries] -= nRemoved;
    }
    memmove(&m_pSections[iSection], &m_pSections[iSection + 1],
            sizeof(SSection) * size_t(m_nCount[eTableSections] - iSection - 1));
    --m_nCount[eTableSections];
    if (nRemoved)
        for (int i = iSection; i < m_nCount[eTableSections]; ++i)
            if (m_pSections[i].iFirstEntry >= 0)
                m_pSections[i].iFirstEntry = short(m_pSections[i].iFirstEntry - nRemoved);
    vRebuildIndex();
    m_bModified = true;
    ++m_nChanges;
    return true;
}

bool CProfileEx::bWriteString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    if (!m_bOpened || !lpszSection)
        return false;
    int iSection = iFindSection(lpszSection);
    return bWriteInSection(iSection, lpszSection, lpszKey, lpszKey ? strlen(lpszKey) : 0, lpszValue,
                           lpszValue ? strlen(lpszValue) : 0);
}

bool CProfileEx::bWriteKeys(LPCTSTR lpszSection, const KvProfileKeyWrite* pKeys, int nKeys, bool* pbWritten)
{
    if (!m_bOpened || !lpszSection)
        return false;
    // No write of a key moves the section among the others, nor makes
    // another of its name: it is found once for all of them.
    int iSection = iFindSection(lpszSection);
    bool bAll = true;
    for (int i = 0; i < nKeys; ++i) {
        const KvProfileKeyWrite& write = pKeys[i];
        const bool bWritten =
            bWriteInSection(iSection, lpszSection, write.pszKey, write.nKey, write.pszValue, write.nValue);
        if (pbWritten)
            pbWritten[i] = bWritten;
        bAll = bAll && bWritten;
    }
    return bAll;
}

// Inside each of its two callers: a run's keys are written in a loop
// that calls nothing on its common road but the fold and the index.
[[gnu::always_inline]] inline bool CProfileEx::bWriteInSection(int& iSection, LPCTSTR lpszSection, LPCTSTR lpszKey,
                                                               size_t nKey, LPCTSTR lpszValue, size_t nValueLength)
{
    // The key is folded once: a design file's keys are new nearly all, and
    // the new entry's index took the same fold and hash as the look for it.
    // The entry's key is these trimmed bytes as they are.
    CFoldedName folded;
    bool bFolded = false;
    SProbe probe;
    int iEntry = -1;
    // The key is trimmed once, for its look and for its new line.
    int iKey = 0, iKeyEnd = 0;
    if (lpszKey)
        vTrimBounds(lpszKey, int(nKey), &iKey, &iKeyEnd);
    if (lpszKey && m_bIndexed) {
        if (iKeyEnd > iKey) {
            folded.vFold(lpszKey + iKey, iKeyEnd - iKey);
            bFolded = true;
            const int iFirst = iSection < 0 ? -1 : m_pSections[iSection].iFirstEntry;
            // A section without keys, or one about to be added at the end,
            // has not this one either: the look is for the slot its new
            // entry takes, which the index would otherwise seek again.
            const int iOwner = iSection < 0 ? m_nCount[eTableSections] : iSection;
            const int iInSection = m_entryIndex.iFind(folded, iOwner, &probe);
            iEntry = iFirst < 0 || iInSection < 0 ? -1 : iFirst + iInSection;
        }
    } else if (lpszKey)
        iEntry = iFindEntry(iSection, lpszKey);
    if (!lpszKey) {
        const bool bDeleted = bDeleteSection(iSection);
        // An earlier section of the name may come to light.
        iSection = iFindSection(lpszSection);
        return bDeleted;
    }
    if (!lpszValue)
        return iEntry >= 0 && bDeleteEntry(iSection, iEntry);
    // The old value's text stays where it is until the entry is set anew,
    // after the message that shows it: no copy of it is made for each change.
    const char* pszOld = "";
    if (iEntry >= 0) {
        const SEntry& r = m_pEntries[iEntry];
        pszOld = m_pLines[r.iLine].pText + r.iValueOffset;
        if (size_t(r.nValueLength) == nValueLength && memcmp(pszOld, lpszValue, size_t(r.nValueLength)) == 0)
            return true;
    }
    m_bTouched = true;
    bool bAddedSection = false;
    if (iSection < 0) {
        if (!bAddSection(lpszSection))
            return false;
        iSection = m_nCount[eTableSections] - 1;
        bAddedSection = true;
    }
    if (m_pHandler && m_pHandler->m_nOption[0]) {
        const int nPath = m_strPath.GetLength();
        if (nPath < 11 || !bTextEqualNoCase((LPCTSTR)m_strPath + nPath - 11, "general.zqi", 11)) {
            char szText[400];
            if (iEntry < 0)
                snprintf(szText, sizeof(szText), "Entry [%s - %s] did not exist in file\n%s.", lpszSection,
                         lpszKey, (LPCTSTR)m_strPath);
            else
                snprintf(szText, sizeof(szText),
                         "Entry [%s - %s] changed in file\n%s.\n\nPreviously:\t%s\nNew entry:\t%s", lpszSection,
                         lpszKey, (LPCTSTR)m_strPath, pszOld, lpszValue);
            vShowMessage(szText);
        }
    }
    if (bSetEntry(iSection, iEntry, lpszKey + iKey, iKeyEnd - iKey, lpszValue, nValueLength,
                  bFolded ? &folded : nullptr, &probe))
        return true;
    if (bAddedSection) {
        // A failed write leaves the profile as it was.
        vUnlink(m_pSections[iSection].iLine);
        --m_nCount[eTableSections];
        vRebuildIndex();
        iSection = -1;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Write-back

void CProfileEx::vWriteBack()
{
    if (m_hFile == INVALID_HANDLE_VALUE || m_nCount[eTableLines] == 0)
        return;
    // Room for every line at once: the file's own bytes and those of the
    // lines made since (a new design file is all new lines), instead of
    // the text being moved each time it outgrows itself.
    size_t nRoom = m_strLoaded.size() + 2 * size_t(m_nCount[eTableLines]);
    for (int i = 0; i < nBlocks; ++i)
        nRoom += size_t(m_nBlockUsed[i]);
    // The lines go straight into that room, each with its line end: an
    // append per line and per end cost twice what their bytes do, and a
    // text made that long first would be filled twice.
    std::unique_ptr<char[]> pRoom = std::make_unique_for_overwrite<char[]>(nRoom);
    size_t nAt = 0;
    int nWritten = 0;
    for (int iLine = m_head.iNext; iLine >= 0 && nWritten < m_nCount[eTableLines];
         iLine = m_pLines[iLine].iNext, ++nWritten) {
        const char* pszLine = m_pLines[iLine].pText;
        const size_t nLine = size_t(m_pLines[iLine].nLength);
        if (nRoom - nAt < nLine + 2) {
            nRoom = 2 * (nAt + nLine + 2);
            std::unique_ptr<char[]> pMore = std::make_unique_for_overwrite<char[]>(nRoom);
            memcpy(pMore.get(), pRoom.get(), nAt);
            pRoom = std::move(pMore);
        }
        char* p = pRoom.get() + nAt;
        vCopyText(p, pszLine, int(nLine));
        p[nLine] = '\r';
        p[nLine + 1] = '\n';
        nAt += nLine + 2;
    }
    std::string strText(pRoom.get(), nAt);
    // Every design file of a house is written truss by truss, most of them
    // with what they already hold: a replace, with its two waits for the
    // disk, is for content that changed.
    if (!m_bMissing && strText == m_strLoaded)
        return;
    // A file this open made has no earlier content to lose: its first bytes
    // go straight into it, without a second new file beside it and the
    // rename over the empty one (a house's first write makes hundreds).
    if (m_bCreated && m_strLoaded.empty() && KvFillNewFile(m_hFile, strText.data(), strText.size())) {
        m_strLoaded = std::move(strText);
        m_bMissing = false;
        return;
    }
    // The file stays held while its new content takes its place.
    if (!bReplaceFileContent(m_strOpenPath, strText.data(), strText.size()))
        vShowMessage(CString("Profile error. Possible data loss in the file\n") + m_strPath);
    else {
        m_strLoaded = std::move(strText);
        m_bMissing = false;
    }
}
