#include "kapdxf/ProfileHandler.h"

#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileEx.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxStackArray.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinRegistry.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

namespace kvprofilehandler {
// Every cached settings read asks for the handler: the one found for the
// current manager is kept, so the manager's singletons are not searched
// each time. Guarded by g_lock.
std::mutex g_lock;
// Numbers every state of every handler's open profiles, so that a path a
// thread found once is found again without its fold and hash while none of
// them opened or closed.
std::atomic<uint64_t> g_nSlotStamps {0};

// The paths a thread asked for last and the slots that answered: readers ask
// one file many times in a row, and a truss's design-file exchange goes
// back and forth between its design file, the code file and the common
// file. Constant-initialized in the library's static thread storage, so
// that reaching it costs no call.
struct SPathAsked
{
    const CProfileHandler* pHandler;
    uint64_t nStamp;
    int iProfile;
    int nLength;
    char szPath[264];
};
constexpr int nPathsAsked = 4;
struct SPathsAsked
{
    SPathAsked aPaths[nPathsAsked];
    int iNext;
};
constinit thread_local SPathsAsked t_pathsAsked __attribute__((tls_model("initial-exec"))) = {};
CMTSingletonManager* g_pFoundFor = nullptr;
CProfileHandler* g_pFound = nullptr;

std::atomic<KapDXFMessageBoxFn> s_pfnMessageBox { nullptr };

// What the keep of parses holds at most, by the memory its parses take: the
// design files of a large house (hundreds of marks of a few kilobytes, each
// read again through an open), not every file read. A count of files a
// large house exceeds had each of them parsed again at every read.
constexpr size_t nKeptBytes = size_t(64) << 20;
constexpr size_t nLargestKeptFile = size_t(1) << 20;

const char* const pszWaitStatusKey = "Software\\Qel\\WaitStatus\\";
const UINT nTypeOk = 0x00000000u;
const UINT nTypeWarning = 0x00000030u;
const int nIdOk = 1;
const int nResolveTries = 100;
const DWORD dwResolveDelay = 250;

const char* pszOwnWaitValue(BYTE cCalling)
{
    return cCalling == CProfileHandler::cTruss ? "ZOL" : "KAP";
}

} // namespace kvprofilehandler

using namespace kvprofilehandler;

void vSetKapDXFMessageBox(KapDXFMessageBoxFn pfnMessageBox)
{
    s_pfnMessageBox = pfnMessageBox;
}

int nKapDXFMessageBox(LPCTSTR lpszText, UINT nType)
{
    if (KapDXFMessageBoxFn pfn = s_pfnMessageBox.load())
        return pfn(lpszText, nType);
    fprintf(stderr, "KapDXF: %s\n", KvToUtf8(lpszText).c_str());
    return nIdOk;
}

// ---------------------------------------------------------------------------
// The handler

CProfileHandler::CProfileHandler() : m_nSlotStamp(++kvprofilehandler::g_nSlotStamps) {}

CProfileHandler::~CProfileHandler()
{
    {
        // A manager that goes takes its handler along: a later manager at
        // the same address must not find this one.
        std::lock_guard<std::mutex> lock(kvprofilehandler::g_lock);
        if (kvprofilehandler::g_pFound == this)
            kvprofilehandler::g_pFound = nullptr;
    }
    vRemoveAllProfiles();
}

void CProfileHandler::vAddProfile(CProfileEx* pProfile, std::string strKey)
{
    m_slots[strKey] = m_nProfiles;
    m_aKeys[m_nProfiles] = std::move(strKey);
    m_pProfiles[m_nProfiles++] = pProfile;
    m_nSlotStamp = ++g_nSlotStamps;
}

std::unique_ptr<CProfileEx> CProfileHandler::pTakeKeptParseOf(const std::string& strKey)
{
    if (m_kept.empty())
        return nullptr;
    const auto itAt = m_keptAt.find(strKey);
    if (itAt == m_keptAt.end())
        return nullptr;
    const auto it = itAt->second;
    m_nKeptBytes -= it->second->nKeptFootprint();
    std::unique_ptr<CProfileEx> pKept = std::move(it->second);
    m_keptAt.erase(itAt);
    m_kept.erase(it);
    return pKept;
}

void CProfileHandler::vForgetKeptAt(decltype(m_kept)::iterator it)
{
    m_nKeptBytes -= it->second->nKeptFootprint();
    m_keptAt.erase(it->first);
    m_kept.erase(it);
}

void CProfileHandler::vRemoveProfileAt(int i)
{
    std::string strKey = std::move(m_aKeys[i]);
    m_slots.erase(strKey);
    CProfileEx* pProfile = m_pProfiles[i];
    const int iLast = --m_nProfiles;
    m_pProfiles[i] = m_pProfiles[iLast];
    m_pProfiles[iLast] = nullptr;
    if (i != iLast) {
        m_aKeys[i] = std::move(m_aKeys[iLast]);
        m_slots[m_aKeys[i]] = i;
    }
    m_aKeys[iLast].clear();
    m_nSlotStamp = ++g_nSlotStamps;
    if (!pProfile->bParseKeepable() || pProfile->nLoadedBytes() > nLargestKeptFile) {
        delete pProfile;
        return;
    }
    pProfile->vLetGoKeepingParse();
    // One parse per file: the newest.
    if (const auto itAt = m_keptAt.find(strKey); itAt != m_keptAt.end())
        vForgetKeptAt(itAt->second);
    m_nKeptBytes += pProfile->nKeptFootprint();
    m_kept.emplace_back(strKey, std::unique_ptr<CProfileEx>(pProfile));
    m_keptAt.emplace(std::move(strKey), std::prev(m_kept.end()));
    while (m_nKeptBytes > nKeptBytes && !m_kept.empty())
        vForgetKeptAt(m_kept.begin());
}

void CProfileHandler::vRemoveAllProfiles()
{
    for (int i = 0; i < m_nProfiles; ++i) {
        delete m_pProfiles[i];
        m_pProfiles[i] = nullptr;
        m_aKeys[i].clear();
    }
    m_nProfiles = 0;
    m_slots.clear();
    m_nSlotStamp = ++g_nSlotStamps;
    m_keptAt.clear();
    m_kept.clear();
    m_nKeptBytes = 0;
}

int CProfileHandler::nMessageBox(LPCTSTR lpszText)
{
    if (m_nOption[2])
        return -1;
    return nKapDXFMessageBox(lpszText, nTypeOk);
}

void CProfileHandler::vShowNotInitialised()
{
    nKapDXFMessageBox("The ProfileHandler is not properly initialized.", nTypeWarning);
}

int CProfileHandler::iFindProfile(LPCTSTR lpszPath) const
{
    if (!lpszPath)
        return -1;
    const int nLength = int(strlen(lpszPath));
    SPathsAsked& paths = t_pathsAsked;
    // The paths of one house's files lie in one folder and differ near
    // their end, in a truss's number before the extension: their last eight
    // characters are compared first, in one word, and the folder only for
    // the path that is asked.
    uint64_t nTail = 0;
    if (nLength >= 8)
        memcpy(&nTail, lpszPath + nLength - 8, 8);
    for (const SPathAsked& asked : paths.aPaths) {
        if (asked.pHandler != this || asked.nStamp != m_nSlotStamp || asked.nLength != nLength)
            continue;
        if (nLength >= 8) {
            uint64_t nAskedTail;
            memcpy(&nAskedTail, asked.szPath + nLength - 8, 8);
            if (nAskedTail != nTail)
                continue;
        }
        if (memcmp(asked.szPath, lpszPath, size_t(nLength)) == 0)
            return asked.iProfile;
    }
    thread_local std::string strKey;
    vFoldText(lpszPath, nLength, strKey);
    const auto it = m_slots.find(strKey);
    const int iProfile =
        it != m_slots.end() && it->second < m_nProfiles && m_pProfiles[it->second]->bHasFileName(lpszPath, nLength)
            ? it->second
            : -1;
    if (SPathAsked& asked = paths.aPaths[paths.iNext]; nLength <= int(sizeof(asked.szPath))) {
        paths.iNext = (paths.iNext + 1) % nPathsAsked;
        asked.pHandler = this;
        asked.nStamp = m_nSlotStamp;
        asked.iProfile = iProfile;
        asked.nLength = nLength;
        memcpy(asked.szPath, lpszPath, size_t(nLength));
    }
    return iProfile;
}

bool CProfileHandler::bSetWaitStatus(int nStatus)
{
    if (!bIsInitialised()) {
        vShowNotInitialised();
        return false;
    }
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, pszWaitStatusKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr)
        != ERROR_SUCCESS)
        return false;
    const DWORD dwValue = DWORD(nStatus);
    const LONG lResult = RegSetValueEx(hKey, pszOwnWaitValue(m_cCalling), 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

int CProfileHandler::nGetOtherWaitStatus() const
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, pszWaitStatusKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return eIdle;
    DWORD dwValue = 0, dwType = 0, dwSize = sizeof(dwValue);
    const char* pszOther = m_cCalling == cTruss ? "KAP" : "ZOL";
    const LONG lResult = RegQueryValueEx(hKey, pszOther, nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &dwSize);
    RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS || dwType != REG_DWORD || dwSize != sizeof(dwValue))
        return eIdle;
    return int(dwValue);
}

void CProfileHandler::vResolveDoubleLock()
{
    bSetWaitStatus(eResolving);
    bool bRanOut = true;
    for (int i = 0; i < nResolveTries; ++i) {
        if (nGetOtherWaitStatus() != eWaiting) {
            bRanOut = false;
            break;
        }
        Sleep(dwResolveDelay);
    }
    vRemoveAllProfiles();
    m_bDoubleLock = 0;
    bSetWaitStatus(eAllClosed);
    bool bAnswered = false;
    for (int i = 0; i < nResolveTries; ++i) {
        const int nOther = nGetOtherWaitStatus();
        if (nOther == eIdle || nOther == eAllClosed) {
            bAnswered = true;
            break;
        }
        Sleep(dwResolveDelay);
    }
    bSetWaitStatus(eIdle);
    if (bRanOut || !bAnswered) {
        char szText[255];
        snprintf(szText, sizeof(szText),
                 "An access denied or sharing violation double lock error occurred.\nAll files were closed, but "
                 "application did not receive any response\nfrom the other instance within the waiting time of "
                 "%g seconds.",
                 nResolveTries * dwResolveDelay / 1000.0);
        nMessageBox(szText);
    }
}

CProfileHandler* pGetProfileHandler()
{
    using namespace kvprofilehandler;
    CMTSingletonManager* pManager = CMTSingletonManager::GetLastManager();
    if (pManager == nullptr) {
        static CProfileHandler s_handler;
        return &s_handler;
    }
    std::lock_guard<std::mutex> lock(g_lock);
    if (pManager == g_pFoundFor && g_pFound != nullptr)
        return g_pFound;
    CProfileHandler* pFound = nullptr;
    for (CMTSingleton* p : pManager->GetSingletons())
        if ((pFound = dynamic_cast<CProfileHandler*>(p)) != nullptr)
            break;
    if (pFound == nullptr) {
        pFound = new CProfileHandler;
        pManager->RegisterSingleton(pFound);
    }
    g_pFoundFor = pManager;
    g_pFound = pFound;
    return pFound;
}

// ---------------------------------------------------------------------------
// Cache exports

void vProfileInitCalling(int nCalling)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    pHandler->m_cCalling = BYTE(nCalling);
    pHandler->bSetWaitStatus(CProfileHandler::eIdle);
}

BOOL bOpenProfile(LPCTSTR lpszPath, int nMode, BOOL bThrowOnLock)
{
    if (CMemoryMapHandler::IsHandlerRunning())
        return FALSE;
    CProfileHandler* pHandler = pGetProfileHandler();
    if (!pHandler->bIsInitialised()) {
        CProfileHandler::vShowNotInitialised();
        return FALSE;
    }
    if (!lpszPath || pHandler->m_nProfiles >= CProfileHandler::nMaxProfiles || pHandler->iFindProfile(lpszPath) >= 0)
        return FALSE;
    pHandler->m_bDoubleLock = 0;
    std::string strKey;
    vFoldText(lpszPath, int(strlen(lpszPath)), strKey);
    // A file made anew has no earlier bytes to match.
    const std::unique_ptr<CProfileEx> pKept = nMode != 3 ? pHandler->pTakeKeptParseOf(strKey) : nullptr;
    auto* pProfile = new CProfileEx(lpszPath, nMode, pHandler, bThrowOnLock, pKept.get());
    if (pHandler->m_bDoubleLock) {
        delete pProfile;
        pHandler->vResolveDoubleLock();
        return FALSE;
    }
    if (!pProfile->bIsOpened()) {
        delete pProfile;
        return FALSE;
    }
    pHandler->vAddProfile(pProfile, std::move(strKey));
    return TRUE;
}

BOOL bCloseProfile(LPCTSTR lpszPath)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0)
        return FALSE;
    pHandler->vRemoveProfileAt(i);
    return TRUE;
}

void vCloseAllProfiles()
{
    pGetProfileHandler()->vRemoveAllProfiles();
}

BOOL bIsProfileOpen(LPCTSTR lpszPath)
{
    return pGetProfileHandler()->iFindProfile(lpszPath) >= 0;
}

BOOL bIsProfileMadeByCache(LPCTSTR lpszPath)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    return i >= 0 && pHandler->m_pProfiles[i]->bMadeEmptyOnOpen();
}

BOOL bIsProfileHeldMissing(LPCTSTR lpszPath)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    return i >= 0 && pHandler->m_pProfiles[i]->bHeldMissing();
}

int iGetProfileOpenMode(LPCTSTR lpszPath)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    return i < 0 ? -1 : pHandler->m_pProfiles[i]->iGetOpenMode();
}

int iGetNoOpenProfiles()
{
    CProfileHandler* pHandler = pGetProfileHandler();
    if (pHandler->m_nOption[1]) {
        CString strName;
        for (int i = 0; i < pHandler->m_nProfiles; ++i) {
            pHandler->m_pProfiles[i]->vGetFileName(strName);
            pHandler->nMessageBox(strName);
        }
    }
    return pHandler->m_nProfiles;
}

BOOL bSetProfileFlag(int nIndex, int nValue)
{
    if (nIndex < 0 || nIndex >= CProfileHandler::nOptions)
        return FALSE;
    pGetProfileHandler()->m_nOption[nIndex] = nValue;
    return TRUE;
}

namespace kvprofilehandler {
// What atoi gives for a text of at most fifteen characters, without the C
// library's general conversion, at every held number read: white space
// (the C library's six characters in every locale), a sign, decimal digits
// up to the first other character; fifteen digits cannot overflow its long,
// which is then cut to an int.
UINT nReadAsAtoi(const char* psz)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-')
        bNegative = *p++ == '-';
    uint64_t n = 0;
    while (*p >= '0' && *p <= '9')
        n = n * 10 + uint64_t(*p++ - '0');
    return UINT(uint32_t(bNegative ? 0 - n : n));
}

// One key of a held profile, or the default without its trailing blanks.
DWORD ReadHeldKey(const CProfileEx& profile, LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault,
                  LPTSTR lpszBuffer, DWORD nSize)
{
    if (!lpszBuffer || nSize == 0)
        return 0;
    int nCopied = 0;
    if (profile.bGetString(lpszSection, lpszKey, lpszBuffer, int(nSize > 0x7FFFFFFF ? 0x7FFFFFFF : nSize), &nCopied))
        return DWORD(nCopied);
    const char* pszDefault = lpszDefault ? lpszDefault : "";
    size_t n = strlen(pszDefault);
    if (n > nSize - 1)
        n = nSize - 1;
    while (n > 0 && (pszDefault[n - 1] == ' ' || pszDefault[n - 1] == '\t'))
        --n;
    memcpy(lpszBuffer, pszDefault, n);
    lpszBuffer[n] = '\0';
    return DWORD(strlen(lpszBuffer));
}

// A number as the held profile's text of it gives it: a value too long for
// the number's buffer is cut short first. A key the profile lacks gives the
// default itself, which is what its decimal text read back gives: every int
// fits the buffer and has no blank to trim, and making that text for each
// of the hundred numbers a design file's read asks cost as much as finding
// the key.
UINT ReadHeldInt(const CProfileEx& profile, LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault)
{
    char szValue[16];
    if (!profile.bGetString(lpszSection, lpszKey, szValue, int(sizeof(szValue))))
        return UINT(nDefault);
    return nReadAsAtoi(szValue);
}

// A write into the held profile i of the handler; pbAsItWas as for
// KvWriteHeldProfileString.
BOOL WriteHeld(CProfileHandler& handler, int i, LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue,
               LPCTSTR lpszPath, bool* pbAsItWas = nullptr)
{
    CProfileEx* pProfile = handler.m_pProfiles[i];
    if (pProfile->iGetOpenMode() == 2) {
        // A read-back of a design file writes what the file already says,
        // key by key for every truss of a house: counted as a change, each
        // would make every burst of looks forget what it took of the file.
        const unsigned nBefore = pProfile->nGetChanges();
        const bool bWritten = pProfile->bWriteString(lpszSection, lpszKey, lpszValue);
        // A write that took effect counts a change; one that failed may
        // have shown a message or set the index anew.
        const bool bAsItWas = bWritten && pProfile->nGetChanges() == nBefore;
        if (pbAsItWas != nullptr)
            *pbAsItWas = bAsItWas;
        if (pProfile->nGetChanges() != nBefore)
            KvNoteOwnChange(lpszPath);
        return bWritten;
    }
    handler.nMessageBox(CString("Trying to write to a file not opened for writing.\nSection = ") + lpszSection
                        + "\nEntry   = " + (lpszKey ? lpszKey : "") + "\nFile    = " + lpszPath);
    return FALSE;
}
} // namespace kvprofilehandler

DWORD GetPrivateProfileString_Cache(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault,
                                    LPTSTR lpszBuffer, DWORD nSize, LPCTSTR lpszPath)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0) {
        pHandler->nMessageBox(CString("ProfileHandler error: The file\n") + (lpszPath ? lpszPath : "")
                              + "\nis not open. Using GetPrivateProfileString instead.");
        return GetPrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszPath);
    }
    CProfileEx* pProfile = pHandler->m_pProfiles[i];
    if (lpszSection && lpszKey)
        return kvprofilehandler::ReadHeldKey(*pProfile, lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize);
    // Listings are what the file itself gives, after a write-back when the
    // profile holds changes.
    if (pProfile->iGetOpenMode() != 2)
        return GetPrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszPath);
    // A profile with no change of its own lists the bytes it read, which
    // the file it holds still has: closing it, reading the file and opening
    // it again parsed the file twice more for the same answer, at each of
    // the dozens of listings a read of one design file makes.
    if (!CMemoryMapHandler::IsHandlerRunning()) {
        DWORD nListed = 0;
        if (pProfile->bListAsFile(lpszSection, lpszBuffer, nSize, nListed)) {
            CMemoryMapHandler::CloseAllOpenMaps();
            return nListed;
        }
    }
    const CString strPath = lpszPath;
    bCloseProfile(strPath);
    const DWORD nResult =
        GetPrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, strPath);
    bOpenProfile(strPath, 2, FALSE);
    return nResult;
}

UINT GetPrivateProfileInt_Cache(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath)
{
    if (CMemoryMapHandler::IsHandlerRunning()) {
        CFileMemoryMap map(lpszPath, FALSE);
        return UINT(map.GetPrivateProfileIntA(lpszSection, lpszKey, nDefault));
    }
    // Asked for every number of every design file: the default's text is
    // made without the formatter.
    if (lpszSection && lpszKey) {
        CProfileHandler* pHandler = pGetProfileHandler();
        if (const int i = pHandler->iFindProfile(lpszPath); i >= 0)
            return kvprofilehandler::ReadHeldInt(*pHandler->m_pProfiles[i], lpszSection, lpszKey, nDefault);
    }
    char szDefault[16], szValue[16];
    *std::to_chars(szDefault, szDefault + sizeof(szDefault) - 1, nDefault).ptr = '\0';
    GetPrivateProfileString_Cache(lpszSection, lpszKey, szDefault, szValue, sizeof(szValue), lpszPath);
    return kvprofilehandler::nReadAsAtoi(szValue);
}

BOOL KvReadHeldProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer,
                             DWORD nSize, LPCTSTR lpszPath, DWORD& nLength)
{
    if (!lpszSection || !lpszKey)
        return FALSE;
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0)
        return FALSE;
    nLength = kvprofilehandler::ReadHeldKey(*pHandler->m_pProfiles[i], lpszSection, lpszKey, lpszDefault, lpszBuffer,
                                            nSize);
    return TRUE;
}

BOOL KvReadHeldProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath, UINT& nValue)
{
    if (!lpszSection || !lpszKey)
        return FALSE;
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0 || CMemoryMapHandler::IsHandlerRunning())
        return FALSE;
    nValue = kvprofilehandler::ReadHeldInt(*pHandler->m_pProfiles[i], lpszSection, lpszKey, nDefault);
    return TRUE;
}

KvHeldProfileToken KvGetHeldProfileToken(LPCTSTR lpszPath)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0)
        return {};
    const CProfileEx* pProfile = pHandler->m_pProfiles[i];
    uint64_t nSections = 0, nEntries = 0;
    if (!pProfile->bGetIndexStamps(nSections, nEntries))
        return {};
    return {pProfile, nSections, nEntries, pProfile->nGetChanges()};
}

BOOL WritePrivateProfileString_Cache(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszPath)
{
    if (CMemoryMapHandler::IsHandlerRunning()) {
        const KvOwnChangeNote noted(lpszPath);
        CFileMemoryMap map(lpszPath, TRUE);
        const BOOL bResult = map.WritePrivateProfileStringA(lpszSection, lpszKey, lpszValue);
        if (CMemoryMapHandler::IsHandlerRunning())
            return bResult;
    }
    if (!lpszSection || !lpszPath)
        return FALSE;
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0) {
        pHandler->nMessageBox(CString("ProfileHandler error: The file\n") + lpszPath
                              + "\nis not open. Using WritePrivateProfileString instead.");
        return WritePrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszValue, lpszPath);
    }
    return kvprofilehandler::WriteHeld(*pHandler, i, lpszSection, lpszKey, lpszValue, lpszPath);
}

BOOL KvWriteHeldProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszPath,
                              BOOL& bWritten, bool* pbAsItWas)
{
    if (pbAsItWas != nullptr)
        *pbAsItWas = false;
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0)
        return FALSE;
    // The maps' road, and a write with no section, are the cache's full
    // write; a design file's hundreds of keys each took two looks for the
    // file and two for its handler on the way there.
    bWritten = CMemoryMapHandler::IsHandlerRunning() || !lpszSection
                   ? WritePrivateProfileString_Cache(lpszSection, lpszKey, lpszValue, lpszPath)
                   : kvprofilehandler::WriteHeld(*pHandler, i, lpszSection, lpszKey, lpszValue, lpszPath, pbAsItWas);
    return TRUE;
}

namespace kvprofilehandler {
// The held run's writes; pbWritten, where given, takes what each gave, and
// bAll whether every one was written.
BOOL WriteHeldKeys(LPCTSTR lpszSection, const KvProfileKeyWrite* pKeys, int nKeys, LPCTSTR lpszPath,
                   BOOL* pbWritten, BOOL& bAll)
{
    CProfileHandler* pHandler = pGetProfileHandler();
    const int i = pHandler->iFindProfile(lpszPath);
    if (i < 0)
        return FALSE;
    bAll = TRUE;
    CProfileEx* pProfile = pHandler->m_pProfiles[i];
    if (CMemoryMapHandler::IsHandlerRunning() || !lpszSection || pProfile->iGetOpenMode() != 2) {
        for (int k = 0; k < nKeys; ++k) {
            BOOL bWritten = FALSE;
            KvWriteHeldProfileString(lpszSection, pKeys[k].pszKey, pKeys[k].pszValue, lpszPath, bWritten);
            if (pbWritten)
                pbWritten[k] = bWritten;
            bAll = bAll && bWritten;
        }
        return TRUE;
    }
    // One note of the change for all of them: a design file's section
    // writes dozens of keys.
    const unsigned nBefore = pProfile->nGetChanges();
    if (pbWritten) {
        CKvStackArray<bool, 64> answers(nKeys);
        bool* abWritten = answers.pData();
        bAll = pProfile->bWriteKeys(lpszSection, pKeys, nKeys, abWritten);
        for (int k = 0; k < nKeys; ++k)
            pbWritten[k] = abWritten[k];
    } else
        bAll = pProfile->bWriteKeys(lpszSection, pKeys, nKeys);
    if (pProfile->nGetChanges() != nBefore)
        KvNoteOwnChange(lpszPath);
    return TRUE;
}
} // namespace kvprofilehandler

BOOL KvWriteHeldProfileKeys(LPCTSTR lpszSection, const std::pair<LPCTSTR, LPCTSTR>* pKeys, int nKeys,
                            LPCTSTR lpszPath, BOOL* pbWritten)
{
    CKvStackArray<KvProfileKeyWrite, 64> writes(nKeys);
    KvProfileKeyWrite* aWrites = writes.pData();
    for (int k = 0; k < nKeys; ++k) {
        const auto& [pszKey, pszValue] = pKeys[k];
        aWrites[k] = {pszKey, pszValue, pszKey ? strlen(pszKey) : 0, pszValue ? strlen(pszValue) : 0};
    }
    BOOL bAll = TRUE;
    return kvprofilehandler::WriteHeldKeys(lpszSection, aWrites, nKeys, lpszPath, pbWritten, bAll);
}

BOOL KvWriteHeldProfileKeys(LPCTSTR lpszSection, const KvProfileKeyWrite* pKeys, int nKeys, LPCTSTR lpszPath,
                            BOOL& bAll)
{
    return kvprofilehandler::WriteHeldKeys(lpszSection, pKeys, nKeys, lpszPath, nullptr, bAll);
}
