#include "platform/win32/WinNamedObject.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinSync.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvnamed {

const uint32_t kMagic = 0x4B564E4F;  // "KVNO"

// Names longer than this many escaped characters are shortened with a hash.
const size_t kMaxEscaped = 180;

uint64_t hash64(const std::string& s, uint64_t seed)
{
    uint64_t h = 1469598103934665603ull ^ seed;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // splitmix64 finaliser, so that near names spread over all bits
    h += 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

// Handles of this process share one mapping per object; entries of another
// process (a forked child's copy) are never used.
struct CacheEntry
{
    std::weak_ptr<KvNamedFile> pFile;
    int iPid;
};
// Never destroyed: a thread that still works while the process ends (a
// message area's send task, say) may reach them after static destruction.
std::mutex& cacheLock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}
std::map<std::string, CacheEntry>& cache()
{
    static std::map<std::string, CacheEntry>* m = new std::map<std::string, CacheEntry>;
    return *m;
}

int flockRetry(int iFd, int iOp)
{
    int r;
    do
        r = flock(iFd, iOp);
    while (r != 0 && errno == EINTR);
    return r;
}

// How often this process has stepped in to open, make or remove a named
// object: a burst that took the watch's number needs to look again only
// after its own process changed what the watch would tell.
std::atomic<unsigned long long> g_ullOwnChanges{0};

// The folder-wide lock under which objects are opened, created and removed.
class FolderLock
{
public:
    explicit FolderLock(const std::string& strFolder)
    {
        g_ullOwnChanges.fetch_add(1, std::memory_order_acq_rel);
        std::string strPath = strFolder + "/lock";
        m_iFd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_iFd >= 0 && flockRetry(m_iFd, LOCK_EX) != 0) {
            close(m_iFd);
            m_iFd = -1;
        }
    }
    ~FolderLock()
    {
        if (m_iFd >= 0)
            close(m_iFd);  // closing drops the lock
    }
    bool bHeld() const { return m_iFd >= 0; }

private:
    int m_iFd = -1;
};

bool sameFile(int iFd, const std::string& strPath)
{
    struct stat a, b;
    return fstat(iFd, &a) == 0 && stat(strPath.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace kvnamed

DWORD KvErrorFromErrno(int iErrno)
{
    switch (iErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL; // past the size a file may grow to: no room, as far as the writer can tell
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case E2BIG: return ERROR_BAD_ENVIRONMENT;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    default: return ERROR_INVALID_FUNCTION;
    }
}

std::string KvNamedObjectFileName(const char* pszName)
{
    std::string strName = pszName ? pszName : "";
    for (const char* pszPrefix : {"Global\\", "Local\\"}) {
        size_t n = strlen(pszPrefix);
        if (strName.compare(0, n, pszPrefix) == 0) {
            strName.erase(0, n);
            break;
        }
    }
    static const char hex[] = "0123456789ABCDEF";
    std::string strOut = "k-";
    for (unsigned char c : strName) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-' || c == '.')
            strOut += char(c);
        else {
            strOut += '%';
            strOut += hex[c >> 4];
            strOut += hex[c & 15];
        }
    }
    if (strOut.size() > kvnamed::kMaxEscaped) {
        size_t nKeep = 100;
        // never cut an escape in two
        while (nKeep > 0 && (strOut[nKeep - 1] == '%' || (nKeep > 1 && strOut[nKeep - 2] == '%')))
            --nKeep;
        char szHash[40];
        snprintf(szHash, sizeof szHash, "~%016llx%016llx",
                 (unsigned long long)kvnamed::hash64(strName, 0),
                 (unsigned long long)kvnamed::hash64(strName, 0x5bd1e995));
        strOut = strOut.substr(0, nKeep) + szHash;
    }
    return strOut;
}

size_t KvNamedFile::DataOffset()
{
    static const size_t n = [] {
        long lPage = sysconf(_SC_PAGESIZE);
        size_t nPage = lPage > 0 ? size_t(lPage) : 4096;
        size_t nOffset = nPage;
        while (nOffset < sizeof(KvNamedHeader))
            nOffset += nPage;
        return nOffset;
    }();
    return n;
}

std::shared_ptr<KvNamedFile> KvNamedFile::Open(const char* pszName, KvNamedKind eKind, bool bCreate,
                                               ULONGLONG ullSize, PfnInit pfnInit,
                                               const void* pContext, bool* pbExisted)
{
    using namespace kvnamed;
    if (pbExisted)
        *pbExisted = false;
    if (!pszName || !*pszName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (strlen(pszName) > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return nullptr;
    }
    const std::string strFile = KvNamedObjectFileName(pszName);
    // Asking whether an object exists is what every settings read does
    // twice. One that has no file, and that this process does not hold, is
    // not there: the folder's name tells where to look, and checking or
    // making the folder would cost more than the answer.
    if (!bCreate) {
        const std::string strNamed = KvRuntimeFolderName() + "/" + strFile;
        struct stat stProbe;
        if (lstat(strNamed.c_str(), &stProbe) != 0 && errno == ENOENT) {
            std::lock_guard<std::mutex> guard(cacheLock());
            auto it = cache().find(strNamed);
            if (it == cache().end() || it->second.iPid != getpid() || it->second.pFile.expired()) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return nullptr;
            }
        }
    }
    std::string strFolder = KvRuntimeFolder();
    if (strFolder.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    std::string strPath = strFolder + "/" + strFile;

    std::lock_guard<std::mutex> guard(cacheLock());
    int iPid = getpid();
    auto it = cache().find(strPath);
    if (it != cache().end()) {
        std::shared_ptr<KvNamedFile> pFile = it->second.iPid == iPid ? it->second.pFile.lock() : nullptr;
        if (pFile) {
            if (pFile->m_pHeader->uKind != uint32_t(eKind)) {
                SetLastError(ERROR_INVALID_HANDLE);
                return nullptr;
            }
            if (pbExisted)
                *pbExisted = true;
            return pFile;
        }
        cache().erase(it);
    }

    FolderLock folderLock(strFolder);
    if (!folderLock.bHeld()) {
        SetLastError(KvErrorFromErrno(errno));
        return nullptr;
    }
    int iFd = open(strPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (bCreate ? O_CREAT : 0), 0600);
    if (iFd < 0) {
        SetLastError(KvErrorFromErrno(errno));
        return nullptr;
    }
    auto fail = [&](DWORD dwError) -> std::shared_ptr<KvNamedFile> {
        close(iFd);
        SetLastError(dwError);
        return nullptr;
    };
    struct stat st;
    if (fstat(iFd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
        return fail(ERROR_ACCESS_DENIED);

    const size_t nHeader = DataOffset();
    bool bExisted;
    if (flockRetry(iFd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it: it is new, or what a process that died left.
        if (!bCreate) {
            unlink(strPath.c_str());
            return fail(ERROR_FILE_NOT_FOUND);
        }
        if (ftruncate(iFd, 0) != 0 || ftruncate(iFd, off_t(nHeader + ullSize)) != 0)
            return fail(KvErrorFromErrno(errno));
        // Reserve the bytes now, so that a full disk fails here rather than
        // with a fault on first write into the view.
        int iAlloc = posix_fallocate(iFd, 0, off_t(nHeader + ullSize));
        if (iAlloc != 0 && iAlloc != EOPNOTSUPP && iAlloc != EINVAL) {
            // The file goes on to be refused; its size no longer matters.
            if (ftruncate(iFd, 0) != 0) {
            }
            return fail(iAlloc == ENOSPC ? ERROR_NOT_ENOUGH_MEMORY : KvErrorFromErrno(iAlloc));
        }
        bExisted = false;
    } else if (errno == EWOULDBLOCK) {
        bExisted = true;
    } else {
        return fail(KvErrorFromErrno(errno));
    }

    void* pMap = mmap(nullptr, nHeader, PROT_READ | PROT_WRITE, MAP_SHARED, iFd, 0);
    if (pMap == MAP_FAILED)
        return fail(KvErrorFromErrno(errno));
    auto* pHeader = static_cast<KvNamedHeader*>(pMap);
    if (bExisted) {
        if (pHeader->uMagic != kMagic || pHeader->uKind != uint32_t(eKind)) {
            munmap(pMap, nHeader);
            return fail(ERROR_INVALID_HANDLE);
        }
    } else {
        pHeader->uKind = uint32_t(eKind);
        pHeader->ullSize = ullSize;
        if (pfnInit)
            pfnInit(pHeader, pContext);
        __atomic_store_n(&pHeader->uMagic, kMagic, __ATOMIC_RELEASE);
    }
    // From exclusive to shared; under the folder lock nobody can step into the
    // short gap the conversion leaves.
    if (flockRetry(iFd, LOCK_SH) != 0) {
        munmap(pMap, nHeader);
        return fail(KvErrorFromErrno(errno));
    }

    std::shared_ptr<KvNamedFile> pFile(new KvNamedFile);
    pFile->m_strPath = strPath;
    pFile->m_iFd = iFd;
    pFile->m_iPid = iPid;
    pFile->m_pHeader = pHeader;
    if (cache().size() > 64)
        std::erase_if(cache(), [](const auto& entry) { return entry.second.pFile.expired(); });
    cache()[strPath] = CacheEntry{pFile, iPid};
    if (pbExisted)
        *pbExisted = bExisted;
    return pFile;
}

KvNamedFile::~KvNamedFile()
{
    using namespace kvnamed;
    if (m_pHeader)
        munmap(m_pHeader, DataOffset());
    if (m_iFd < 0)
        return;
    if (m_iPid == getpid()) {
        std::string strFolder = m_strPath.substr(0, m_strPath.rfind('/'));
        FolderLock folderLock(strFolder);
        // The exclusive lock is only had when no other handle anywhere holds
        // the object: then it ends with this one.
        if (folderLock.bHeld() && flockRetry(m_iFd, LOCK_EX | LOCK_NB) == 0 && sameFile(m_iFd, m_strPath))
            unlink(m_strPath.c_str());
        close(m_iFd);
    } else {
        close(m_iFd);  // a forked copy: the parent's lock stays with the parent
    }
}

namespace kvnamed {

// The watch on the runtime folder behind KvNamedObjectsGeneration. It is kept
// only where the folder's name cannot change under it without the
// environment changing too: a runtime folder of the session that qualifies,
// or none at all.
struct FolderWatch
{
    std::mutex lock;
    int iFd = -1;
    int iPid = 0;
    std::string strEnvironment;
    ULONGLONG ullGeneration = 0;

    void vDrop()
    {
        // A forked copy closes only its own descriptor; the parent's watch
        // lives on.
        if (iFd >= 0)
            close(iFd);
        iFd = -1;
    }
};

FolderWatch& folderWatch()
{
    static FolderWatch* p = new FolderWatch;  // never destroyed, as the cache above
    return *p;
}

std::string environmentKey()
{
    const char* pszRuntime = getenv("XDG_RUNTIME_DIR");
    const char* pszTemp = getenv("TMPDIR");
    return std::string(pszRuntime ? pszRuntime : "") + '\n' + (pszTemp ? pszTemp : "");
}

// Whether the environment is still the one of a key, told without making
// the key again: every settings read asks.
bool bEnvironmentIs(const std::string& strKey)
{
    const char* pszRuntime = getenv("XDG_RUNTIME_DIR");
    const char* pszTemp = getenv("TMPDIR");
    const std::string_view strRuntime = pszRuntime ? pszRuntime : "", strTemp = pszTemp ? pszTemp : "";
    return strKey.size() == strRuntime.size() + 1 + strTemp.size() && strKey.compare(0, strRuntime.size(), strRuntime) == 0 &&
           strKey[strRuntime.size()] == '\n' && strKey.compare(strRuntime.size() + 1, strTemp.size(), strTemp) == 0;
}

// The number a burst on this thread took from the watch, and this
// process's own changes as they stood then.
struct BurstGeneration
{
    int nDepth = 0;
    ULONGLONG ullGeneration = 0;
    unsigned long long ullOwnChanges = 0;
    int iPid = 0;
};
// Constant-initialized, and in the library's own static thread storage (it
// is loaded with the program, never later): every settings read and held
// write asks the generation, and reaching this burst then costs no call.
constinit thread_local BurstGeneration t_burst __attribute__((tls_model("initial-exec"))) = {};

ULONGLONG generationFromWatch();

}  // namespace kvnamed

KvNamedObjectsBurst::KvNamedObjectsBurst()
{
    if (kvnamed::t_burst.nDepth++ == 0)
        kvnamed::t_burst.ullGeneration = 0;
}

KvNamedObjectsBurst::~KvNamedObjectsBurst()
{
    if (--kvnamed::t_burst.nDepth == 0)
        kvnamed::t_burst.ullGeneration = 0;
}

ULONGLONG KvNamedObjectsGeneration()
{
    using namespace kvnamed;
    BurstGeneration& burst = t_burst;
    if (burst.nDepth == 0)
        return generationFromWatch();
    const unsigned long long ullOwn = g_ullOwnChanges.load(std::memory_order_acquire);
    if (burst.ullGeneration != 0 && burst.ullOwnChanges == ullOwn && burst.iPid == KvThisProcessId())
        return burst.ullGeneration;
    burst.ullGeneration = generationFromWatch();
    burst.ullOwnChanges = ullOwn;
    burst.iPid = KvThisProcessId();
    return burst.ullGeneration;
}

ULONGLONG kvnamed::generationFromWatch()
{
    FolderWatch& w = folderWatch();
    std::lock_guard<std::mutex> guard(w.lock);
    if (w.iFd >= 0 && (w.iPid != KvThisProcessId() || !bEnvironmentIs(w.strEnvironment)))
        w.vDrop();
    if (w.iFd < 0) {
        const std::string strFolder = KvRuntimeFolder();
        const char* pszRuntime = getenv("XDG_RUNTIME_DIR");
        const bool bSessionNamed = pszRuntime != nullptr && pszRuntime[0] == '/';
        if (strFolder.empty() || strFolder != KvRuntimeFolderName() ||
            (bSessionNamed && strFolder != std::string(pszRuntime) + "/kapviewer"))
            return 0;
        const int iFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (iFd < 0)
            return 0;
        if (inotify_add_watch(iFd, strFolder.c_str(),
                              IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                  IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW) < 0) {
            close(iFd);
            return 0;
        }
        w.iFd = iFd;
        w.iPid = KvThisProcessId();
        w.strEnvironment = environmentKey();
        // What came before the watch is not known.
        return ++w.ullGeneration;
    }
    alignas(inotify_event) char buffer[4096];
    bool bChanged = false, bLost = false;
    for (;;) {
        const ssize_t n = read(w.iFd, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                bLost = true;
            break;
        }
        bChanged = true;
        for (ssize_t i = 0; i < n;) {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + i);
            if (pEvent->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT))
                bLost = true;
            i += ssize_t(sizeof(inotify_event) + pEvent->len);
        }
    }
    if (bLost) {
        // The folder went, or events were dropped: start again at the next ask.
        w.vDrop();
        ++w.ullGeneration;
        return 0;
    }
    if (bChanged)
        ++w.ullGeneration;
    return w.ullGeneration;
}
