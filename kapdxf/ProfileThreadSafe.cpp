#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "kapdxf/ProfileLocks.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSync.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvprofilelocks {

const int nAttempts = 251;
const size_t nKeptThreadLists = 16;
const DWORD dwAttemptDelay = 100;
const DWORD dwWriterWait = 10000;

// A recursive lock that any thread may let go of: a cached profile may be
// closed on another thread than the one that opened it.
struct SFileLock : std::enable_shared_from_this<SFileLock>
{
    std::mutex m;
    std::condition_variable cv;
    std::thread::id owner;
    int nCount = 0;
    // The threads waiting for it: a lock let go that nobody waits for wakes
    // nobody, as nearly every read's lock.
    int nWaiting = 0;

    void vLock()
    {
        std::unique_lock<std::mutex> lock(m);
        const auto self = std::this_thread::get_id();
        if (nCount != 0 && owner != self) {
            ++nWaiting;
            cv.wait(lock, [&] { return nCount == 0 || owner == self; });
            --nWaiting;
        }
        owner = self;
        ++nCount;
    }
    void vUnlock()
    {
        std::lock_guard<std::mutex> lock(m);
        if (nCount > 0 && --nCount == 0) {
            owner = std::thread::id();
            if (nWaiting > 0)
                cv.notify_all();
        }
    }
};

// A map of paths found by the bytes asked, without a string made of them.
// The paths of a house's files share their long folder and differ in their
// last bytes: those and the length are hashed, not the folder again at
// every read.
struct SBytesHash
{
    using is_transparent = void;
    size_t operator()(std::string_view str) const
    {
        const size_t nTail = std::min<size_t>(str.size(), 32);
        return std::hash<std::string_view>()(str.substr(str.size() - nTail)) + str.size() * 0x9E3779B97F4A7C15ull;
    }
};
struct SBytesEqual
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

struct SHeld
{
    CString strKey;
    // Empty for a read's lock: it is let go before the read returns, so this
    // thread never gives it up to take it again, and copying the path of
    // every read cost as much as finding its lock.
    CString strPath;
};

// Never destroyed: profiles closed by static destructors at exit still
// release their locks here.
struct SLockState
{
    std::mutex lockMapMutex;
    // Every settings read and write asks it: hashed, as a project's many
    // design files under one long folder would make each ordered lookup
    // compare that folder's bytes again and again, and found by the key's
    // bytes as they stand, as a copy of them for each look cost as much.
    std::unordered_map<std::string, std::shared_ptr<SFileLock>, SBytesHash, SBytesEqual> lockMap;
    // Moves at each clear of the map: a lock found is the file's until then.
    std::atomic<uint64_t> nLockClears {0};
    std::mutex threadMapMutex;
    std::map<std::thread::id, std::vector<SHeld>> threadMap;
};

SLockState& rLockState()
{
    static SLockState* s_pState = new SLockState;
    return *s_pState;
}

// The lock this thread found last, by its key: a read locks and unlocks
// one file, and the next read mostly the same one. Plain bytes, as the
// closes at exit still unlock.
struct SLockSeen
{
    uint64_t nClears;
    SFileLock* pLock;  // null: none
    int nKey;
    char szKey[MAX_PATH];
};
constinit thread_local SLockSeen t_lockSeen __attribute__((tls_model("initial-exec"))) = {};

// The lock of a file key, made on first use when bCreate is set, and the
// clears of the map it was found under (pnClears, where given).
std::shared_ptr<SFileLock> pFileLock(const CString& strKey, bool bCreate, uint64_t* pnClears = nullptr)
{
    SLockState& rState = rLockState();
    std::lock_guard<std::mutex> lock(rState.lockMapMutex);
    if (pnClears)
        *pnClears = rState.nLockClears.load();
    SLockSeen& seen = t_lockSeen;
    // The map holds the lock while its clears have not moved.
    if (seen.pLock && seen.nClears == rState.nLockClears.load() && seen.nKey == strKey.GetLength() &&
        memcmp(seen.szKey, strKey.GetString(), size_t(seen.nKey)) == 0)
        return seen.pLock->shared_from_this();
    const std::string_view strFound(strKey.GetString(), size_t(strKey.GetLength()));
    auto it = rState.lockMap.find(strFound);
    std::shared_ptr<SFileLock> pLock;
    if (it != rState.lockMap.end())
        pLock = it->second;
    else if (!bCreate)
        return nullptr;
    else
        pLock = rState.lockMap.emplace(std::string(strFound), std::make_shared<SFileLock>()).first->second;
    if (strKey.GetLength() < MAX_PATH) {
        seen.nClears = rState.nLockClears.load();
        seen.pLock = pLock.get();
        seen.nKey = strKey.GetLength();
        memcpy(seen.szKey, strKey.GetString(), size_t(seen.nKey));
    }
    return pLock;
}

constinit thread_local bool s_bReorder __attribute__((tls_model("initial-exec"))) = false;

// This thread's list in the map of held files, found once: the map's nodes
// stay where they are, and only their own thread takes a list out of it.
// Every read locks and lets go of its file, and found its list twice.
constinit thread_local std::vector<SHeld>* t_pMine __attribute__((tls_model("initial-exec"))) = nullptr;

// The writer mutex of a path, taken for the time of one write.
class CWriterMutex
{
public:
    explicit CWriterMutex(LPCTSTR lpszPath)
    {
        m_hMutex = CreateMutex(nullptr, FALSE, CFileMemoryMap::GetMapName(lpszPath, true));
        if (m_hMutex) {
            const DWORD dw = WaitForSingleObject(m_hMutex, dwWriterWait);
            m_bOwned = dw == WAIT_OBJECT_0 || dw == WAIT_ABANDONED;
        }
    }
    ~CWriterMutex()
    {
        if (m_bOwned)
            ReleaseMutex(m_hMutex);
        if (m_hMutex)
            CloseHandle(m_hMutex);
    }
private:
    HANDLE m_hMutex = nullptr;
    bool m_bOwned = false;
};

} // namespace kvprofilelocks

using namespace kvprofilelocks;

namespace kvprofilelocks {

// The names found for files, by the path as asked (doubled backslashes
// collapsed, upper case): every settings read and write names its file's
// lock and mutexes, and asking the file system each time costs more than
// the read. Only a name the system answered is kept: an existing file keeps
// its short form, and a missing 8.3 name takes its folder's. A missing long
// name is asked again where it gets a short form of its own once made;
// where names get none, the name as it stands is its short form already.
struct SNormalNames
{
    std::mutex lock;
    std::unordered_map<std::string, CString> names;
    // Moves at each clear: a name kept is kept as it is until then.
    std::atomic<uint64_t> nClears {0};
    // What the names hold, by the path exactly as asked: the reads of a
    // house's design files ask for their files in turn, too many for the
    // names this thread saw last, and making the key of each (a copy in
    // upper case) cost several times the look itself. Found from the names
    // and gone with them, so it answers what they would.
    struct SAskedName
    {
        CString strName;
        // The file's lock, once a read of the path asked for it, and the
        // clears of the locks' map it was found under: the map holds that
        // very lock for the name until they move. A read of each file in
        // turn found it there again, by the name's bytes.
        std::shared_ptr<SFileLock> pLock;
        uint64_t nLockClears = 0;
    };
    std::unordered_map<std::string, SAskedName, SBytesHash, SBytesEqual> asked;
    void vNoteAsked(std::string_view strPath, const CString& strName)
    {
        if (asked.size() >= 4096)
            asked.clear();
        asked.emplace(std::string(strPath), SAskedName {strName, nullptr, 0});
    }
};

// The last names this thread found kept, by the path exactly as asked: an
// open reads many numbers of one file in a row, and each asked the path
// copied, collapsed, upper-cased and hashed again. Plain bytes, so that the
// closes of static destructors at exit still find them whole.
struct SNameSeen
{
    uint64_t nClears;
    int nAsked;   // 0: none
    int nName;
    char szAsked[MAX_PATH];
    char szName[MAX_PATH];
};
constexpr int nNamesSeen = 4;
constinit thread_local SNameSeen t_aNamesSeen[nNamesSeen] __attribute__((tls_model("initial-exec"))) = {};
constinit thread_local int t_iNextNameSeen __attribute__((tls_model("initial-exec"))) = 0;

SNormalNames& rNormalNames()
{
    static SNormalNames* s_pNames = new SNormalNames;
    return *s_pNames;
}

// The key of a path asked, as the names kept are found: doubled
// backslashes made single (each pair from the left, as a replace of them
// makes it), in upper case. Made in one pass: a house's design files come
// in turn, past the names this thread saw last, and each read copied,
// replaced and upper-cased the path anew.
std::string strAskedKey(const char* pszPath)
{
    static const struct SUpper
    {
        SUpper()
        {
            for (int i = 0; i < 256; ++i)
                aTo[i] = char(KvCp1252ToUpper((unsigned char)i));
        }
        char aTo[256];
    } s_upper;
    std::string strKey(strlen(pszPath), '\0');
    char* q = strKey.data();
    for (const char* p = pszPath; *p; ++p) {
        *q++ = s_upper.aTo[(unsigned char)*p];
        if (p[0] == '\\' && p[1] == '\\')
            ++p;
    }
    strKey.resize(size_t(q - strKey.data()));
    return strKey;
}

} // namespace kvprofilelocks

namespace kvprofilelocks {
// The key of a path; with pFound given, also the file's lock where the path
// was found as asked before (else null), and the clears of the locks' map
// it was found under (pnFoundClears).
CString strNormalisedPath(LPCTSTR lpszPath, std::shared_ptr<SFileLock>* pFound, uint64_t* pnFoundClears)
{
    if (!lpszPath)
        return CString();
    SNormalNames& rNames = rNormalNames();
    const size_t nAskedLength = strlen(lpszPath);
    // The paths of a house's files share their folder and differ near their
    // end: their last eight bytes are compared first, in one word, and the
    // whole path only where those are the same.
    uint64_t nTail = 0;
    if (nAskedLength >= sizeof(nTail))
        memcpy(&nTail, lpszPath + nAskedLength - sizeof(nTail), sizeof(nTail));
    for (const SNameSeen& seen : t_aNamesSeen) {
        if (size_t(seen.nAsked) != nAskedLength)
            continue;
        if (nAskedLength >= sizeof(nTail)) {
            uint64_t nSeenTail;
            memcpy(&nSeenTail, seen.szAsked + nAskedLength - sizeof(nTail), sizeof(nTail));
            if (nSeenTail != nTail)
                continue;
        }
        if (memcmp(seen.szAsked, lpszPath, nAskedLength) == 0 && seen.nClears == rNames.nClears.load())
            return CString(seen.szName, seen.nName);
    }
    // Under the lock: the name and the clears it was kept under.
    const auto vNoteSeen = [&](const CString& strName) {
        const int nName = strName.GetLength();
        if (nAskedLength > 0 && nAskedLength < MAX_PATH && nName < MAX_PATH)
        {
            SNameSeen& seen = t_aNamesSeen[t_iNextNameSeen];
            t_iNextNameSeen = (t_iNextNameSeen + 1) % nNamesSeen;
            seen.nClears = rNames.nClears.load();
            seen.nAsked = int(nAskedLength);
            memcpy(seen.szAsked, lpszPath, nAskedLength);
            seen.nName = nName;
            memcpy(seen.szName, strName.GetString(), size_t(nName));
        }
    };
    const std::string_view asked(lpszPath, nAskedLength);
    {
        std::lock_guard<std::mutex> lock(rNames.lock);
        if (const auto it = rNames.asked.find(asked); it != rNames.asked.end())
        {
            SNormalNames::SAskedName& name = it->second;
            vNoteSeen(name.strName);
            if (pFound) {
                if (!name.pLock || name.nLockClears != rLockState().nLockClears.load())
                    name.pLock = pFileLock(name.strName, true, &name.nLockClears);
                *pFound = name.pLock;
                *pnFoundClears = name.nLockClears;
            }
            return name.strName;
        }
    }
    const std::string strAsked = strAskedKey(lpszPath);
    {
        std::lock_guard<std::mutex> lock(rNames.lock);
        const auto it = rNames.names.find(strAsked);
        if (it != rNames.names.end())
        {
            vNoteSeen(it->second);
            rNames.vNoteAsked(asked, it->second);
            return it->second;
        }
    }
    CString strPath = lpszPath;
    strPath.Replace("\\\\", "\\");
    // A file written in its long and in its short form is one file: the
    // short form names it. A file not made yet has no short form; when its
    // name fits 8.3, the short folder with that name is what the file's
    // short form will be once it exists.
    bool bAnswered = false;
    char szShort[MAX_PATH];
    DWORD n = GetShortPathName(strPath, szShort, sizeof(szShort));
    if (n > 0 && n < sizeof(szShort))
    {
        strPath = szShort;
        bAnswered = true;
    }
    else if (const DWORD dwError = n == 0 ? GetLastError() : ERROR_SUCCESS;
             (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND) && !KvMakesShortNames(strPath))
    {
        // Made later, the file's short form is the name as it stands.
        bAnswered = true;
    }
    else if (dwError == ERROR_FILE_NOT_FOUND)
    {
        const int nSlash = strPath.ReverseFind('\\');
        const CString strName = strPath.Mid(nSlash + 1);
        const int nDot = strName.ReverseFind('.');
        const int nStem = nDot < 0 ? strName.GetLength() : nDot;
        const int nExt = nDot < 0 ? 0 : strName.GetLength() - nDot - 1;
        if (nSlash > 0 && nStem <= 8 && nExt <= 3)
        {
            n = GetShortPathName(strPath.Left(nSlash), szShort, sizeof(szShort));
            if (n > 0 && n < sizeof(szShort))
            {
                strPath = CString(szShort) + "\\" + strName;
                bAnswered = true;
            }
        }
    }
    strPath.MakeUpper();
    if (bAnswered)
    {
        std::lock_guard<std::mutex> lock(rNames.lock);
        if (rNames.names.size() >= 4096)
        {
            rNames.names.clear();
            rNames.asked.clear();
            ++rNames.nClears;
        }
        const auto it = rNames.names.emplace(strAsked, strPath).first;
        rNames.vNoteAsked(asked, it->second);
    }
    return strPath;
}
} // namespace kvprofilelocks

CString strNormaliseProfilePath(LPCTSTR lpszPath)
{
    return strNormalisedPath(lpszPath, nullptr, nullptr);
}

CString strGetProfileFileKey(LPCTSTR lpszPath)
{
    return strNormaliseProfilePath(lpszPath);
}

CString strLongProfilePath(LPCTSTR lpszPath)
{
    if (!lpszPath)
        return CString();
    char szLong[MAX_PATH];
    const DWORD n = GetLongPathName(lpszPath, szLong, sizeof(szLong));
    if (n == 0 || n >= sizeof(szLong))
        return CString(lpszPath);
    return CString(szLong);
}

bool bReplaceFileContent(LPCTSTR lpszPath, const char* pData, size_t nSize)
{
    return lpszPath != nullptr && nSize <= 0x7FFFFFFFu && KvWriteWholeFile(lpszPath, pData, nSize) != FALSE;
}

namespace kvprofilelocks {
// lpszPath: where the lock outlasts the call, the path the file was locked
// by, to close and open it again by; null for a read's own lock.
// pFound: the file's lock where the caller found it already (pnClears then
// says under which clears of the map).
std::shared_ptr<SFileLock> pLockKey(const CString& strKey, LPCTSTR lpszPath, BOOL bThrowOnLock,
                                    uint64_t* pnClears = nullptr, std::shared_ptr<SFileLock> pFound = nullptr);
void vLockKey(const CString& strKey, LPCTSTR lpszPath, BOOL bThrowOnLock);
void vUnlockKey(const CString& strKey);
void vUnlockHeld(const CString& strKey, const std::shared_ptr<SFileLock>& pLock);

// One lock of a file for one read or write: its key is found once, as
// finding it looks the file and its folder up on disk. The lock taken is
// let go of again as it was found, while the map's clears have not moved:
// the map holds that very lock for the key until then, and finding it
// again (behind the map's mutex) cost as much as the read of a number.
class CHeldFile
{
public:
    // pFound: the lock the key's names found, under nFoundClears of the map;
    // taken while those have not moved.
    CHeldFile(LPCTSTR lpszPath, const CString& strKey, const std::shared_ptr<SFileLock>& pFound,
              uint64_t nFoundClears)
        : m_lpszPath(lpszPath), m_strKey(strKey)
    {
        if (!m_lpszPath)
            return;
        if (pFound && nFoundClears == rLockState().nLockClears.load()) {
            m_nClears = nFoundClears;
            m_pLock = pLockKey(m_strKey, nullptr, FALSE, nullptr, pFound);
        } else {
            m_pLock = pLockKey(m_strKey, nullptr, FALSE, &m_nClears);
        }
    }
    ~CHeldFile()
    {
        if (!m_lpszPath)
            return;
        if (m_nClears == rLockState().nLockClears.load())
            vUnlockHeld(m_strKey, m_pLock);
        else
            vUnlockKey(m_strKey);
    }
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

private:
    LPCTSTR m_lpszPath;
    const CString& m_strKey;
    std::shared_ptr<SFileLock> m_pLock;
    uint64_t m_nClears = 0;
};
} // namespace kvprofilelocks

void vLockProfileFile(LPCTSTR lpszPath, BOOL bThrowOnLock)
{
    if (lpszPath)
        vLockKey(strGetProfileFileKey(lpszPath), lpszPath, bThrowOnLock);
}

void vUnlockProfileFile(LPCTSTR lpszPath)
{
    if (lpszPath)
        vUnlockKey(strGetProfileFileKey(lpszPath));
}

void kvprofilelocks::vLockKey(const CString& strKey, LPCTSTR lpszPath, BOOL bThrowOnLock)
{
    pLockKey(strKey, lpszPath, bThrowOnLock);
}

std::shared_ptr<SFileLock> kvprofilelocks::pLockKey(const CString& strKey, LPCTSTR lpszPath, BOOL bThrowOnLock,
                                                    uint64_t* pnClears, std::shared_ptr<SFileLock> pFound)
{
    SLockState& rState = rLockState();
    std::shared_ptr<SFileLock> pLock = pFound ? std::move(pFound) : pFileLock(strKey, true, pnClears);
    std::vector<std::pair<CString, int>> reopen;
    {
        std::lock_guard<std::mutex> lock(rState.threadMapMutex);
        const auto self = std::this_thread::get_id();
        if (!t_pMine)
            t_pMine = &rState.threadMap[self];
        std::vector<SHeld>& mine = *t_pMine;
        bool bRepaired = false;
        for (auto& [id, list] : rState.threadMap) {
            if (id == self || bRepaired)
                continue;
            bool bPassed = false;
            for (const SHeld& held : list) {
                if (!bPassed) {
                    bPassed = held.strKey == strKey;
                    continue;
                }
                if (held.strKey == strKey)
                    continue;
                auto it = std::find_if(mine.begin(), mine.end(),
                                       [&](const SHeld& h) { return h.strKey == held.strKey; });
                if (it == mine.end())
                    continue;
                // That thread holds our file and waits for one of ours: give
                // ours up from there on and take them again afterwards.
                std::vector<SHeld> kept;
                for (auto j = it; j != mine.end(); ++j) {
                    const int nMode = j->strPath.IsEmpty() ? -1 : iGetProfileOpenMode(j->strPath);
                    if (nMode < 0) {
                        kept.push_back(*j);
                        continue;
                    }
                    s_bReorder = true;
                    bCloseProfile(j->strPath);
                    s_bReorder = false;
                    reopen.emplace_back(j->strPath, nMode);
                }
                mine.erase(it, mine.end());
                mine.insert(mine.end(), kept.begin(), kept.end());
                bRepaired = true;
                break;
            }
        }
        mine.push_back({ strKey, lpszPath ? CString(lpszPath) : CString() });
    }
    pLock->vLock();
    for (auto& [strPath, nMode] : reopen)
        bOpenProfile(strPath, nMode, bThrowOnLock);
    return pLock;
}

void kvprofilelocks::vUnlockKey(const CString& strKey)
{
    vUnlockHeld(strKey, pFileLock(strKey, false));
}

void kvprofilelocks::vUnlockHeld(const CString& strKey, const std::shared_ptr<SFileLock>& pLock)
{
    SLockState& rState = rLockState();
    if (!pLock)
        return;
    pLock->vUnlock();
    if (s_bReorder)
        return;
    std::lock_guard<std::mutex> lock(rState.threadMapMutex);
    if (!t_pMine) {
        auto itThread = rState.threadMap.find(std::this_thread::get_id());
        if (itThread == rState.threadMap.end())
            return;
        t_pMine = &itThread->second;
    }
    // One entry per lock taken, so a file locked twice by this thread stays
    // listed while the outer lock is held.
    std::vector<SHeld>& mine = *t_pMine;
    // The entry's key is mostly a copy of this very text: one compare of
    // where their bytes lie finds it.
    for (auto it = mine.rbegin(); it != mine.rend(); ++it) {
        if (it->strKey.GetString() == strKey.GetString() || it->strKey == strKey) {
            mine.erase(std::next(it).base());
            break;
        }
    }
    // A thread's list stays while few threads have one: every read of
    // this thread would make and drop it again.
    if (mine.empty() && rState.threadMap.size() > nKeptThreadLists) {
        rState.threadMap.erase(std::this_thread::get_id());
        t_pMine = nullptr;
    }
}

void ClearProfileMultiThreadingInfo()
{
    SLockState& rState = rLockState();
    std::lock_guard<std::mutex> lock(rState.lockMapMutex);
    rState.lockMap.clear();
    ++rState.nLockClears;
}

// ---------------------------------------------------------------------------
// The exports

UINT GetPrivateProfileIntThreadSafe(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath)
{
    if (CMemoryMapHandler::IsHandlerRunning()) {
        CFileMemoryMap map(lpszPath, FALSE);
        return UINT(map.GetPrivateProfileIntA(lpszSection, lpszKey, nDefault));
    }
    CMemoryMapHandler::CloseAllOpenMaps();
    UINT nResult = UINT(nDefault);
    std::shared_ptr<SFileLock> pFound;
    uint64_t nFoundClears = 0;
    const CString strKey = lpszPath ? strNormalisedPath(lpszPath, &pFound, &nFoundClears) : CString();
    for (int i = 0; i < nAttempts; ++i) {
        DWORD dwError = ERROR_SUCCESS;
        {
            CHeldFile held(lpszPath, strKey, pFound, nFoundClears);
            SetLastError(ERROR_SUCCESS);
            nResult = GetPrivateProfileInt(lpszSection, lpszKey, nDefault, lpszPath);
            dwError = GetLastError();
        }
        if (nResult != UINT(nDefault) || dwError != ERROR_SHARING_VIOLATION)
            break;
        if (i + 1 < nAttempts)
            Sleep(dwAttemptDelay);
    }
    return nResult;
}

DWORD GetPrivateProfileStringThreadSafe(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault,
                                        LPTSTR lpszBuffer, DWORD nSize, LPCTSTR lpszPath)
{
    if (CMemoryMapHandler::IsHandlerRunning()) {
        CFileMemoryMap map(lpszPath, FALSE);
        return map.GetPrivateProfileStringA(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize);
    }
    CMemoryMapHandler::CloseAllOpenMaps();
    const char* pszDefault = lpszDefault ? lpszDefault : "";
    DWORD nResult = 0;
    std::shared_ptr<SFileLock> pFound;
    uint64_t nFoundClears = 0;
    const CString strKey = lpszPath ? strNormalisedPath(lpszPath, &pFound, &nFoundClears) : CString();
    for (int i = 0; i < nAttempts; ++i) {
        DWORD dwError = ERROR_SUCCESS;
        {
            CHeldFile held(lpszPath, strKey, pFound, nFoundClears);
            SetLastError(ERROR_SUCCESS);
            nResult = GetPrivateProfileString(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize, lpszPath);
            dwError = GetLastError();
        }
        const bool bDefault = !lpszBuffer || nSize == 0 || strcmp(lpszBuffer, pszDefault) == 0;
        if (!bDefault || dwError != ERROR_SHARING_VIOLATION)
            break;
        if (i + 1 < nAttempts)
            Sleep(dwAttemptDelay);
    }
    return nResult;
}

BOOL WritePrivateProfileStringThreadSafe(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue,
                                         LPCTSTR lpszPath)
{
    const KvOwnChangeNote noted(lpszPath);
    if (CMemoryMapHandler::IsHandlerRunning()) {
        // A wait that runs out counts as not holding the mutex: the write
        // still goes to the mapping, whose edits the access mutex orders, or
        // to the file once the handler has ended meanwhile.
        CWriterMutex writer(lpszPath);
        if (CMemoryMapHandler::IsHandlerRunning()) {
            CFileMemoryMap map(lpszPath, TRUE);
            return map.WritePrivateProfileStringA(lpszSection, lpszKey, lpszValue);
        }
    }
    CMemoryMapHandler::CloseAllOpenMaps();
    BOOL bResult = FALSE;
    std::shared_ptr<SFileLock> pFound;
    uint64_t nFoundClears = 0;
    const CString strKey = lpszPath ? strNormalisedPath(lpszPath, &pFound, &nFoundClears) : CString();
    for (int i = 0; i < nAttempts; ++i) {
        DWORD dwError = ERROR_SUCCESS;
        {
            CHeldFile held(lpszPath, strKey, pFound, nFoundClears);
            SetLastError(ERROR_SUCCESS);
            bResult = WritePrivateProfileString(lpszSection, lpszKey, lpszValue, lpszPath);
            dwError = GetLastError();
        }
        if (bResult || dwError != ERROR_SHARING_VIOLATION)
            break;
        if (i + 1 < nAttempts)
            Sleep(dwAttemptDelay);
        SetLastError(dwError);
    }
    return bResult;
}

UINT GetPrivateProfileInt_Ex(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath)
{
    const CString strPath = strLongProfilePath(lpszPath);
    return GetPrivateProfileIntThreadSafe(lpszSection, lpszKey, nDefault, lpszPath ? (LPCTSTR)strPath : nullptr);
}

DWORD GetPrivateProfileString_Ex(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer,
                                 DWORD nSize, LPCTSTR lpszPath)
{
    const CString strPath = strLongProfilePath(lpszPath);
    return GetPrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszDefault, lpszBuffer, nSize,
                                             lpszPath ? (LPCTSTR)strPath : nullptr);
}

BOOL WritePrivateProfileString_Ex(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszPath)
{
    const CString strPath = strLongProfilePath(lpszPath);
    return WritePrivateProfileStringThreadSafe(lpszSection, lpszKey, lpszValue, lpszPath ? (LPCTSTR)strPath : nullptr);
}
