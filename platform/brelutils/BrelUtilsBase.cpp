#include "platform/brelutils/BrelUtilsBase.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <sys/stat.h>

namespace kvbrelutils {

std::mutex& rManagerLock()
{
    static std::mutex* s_pLock = new std::mutex;
    return *s_pLock;
}

// The managers alive, oldest first.
std::vector<CMTSingletonManager*>& rManagers()
{
    static auto* s_pManagers = new std::vector<CMTSingletonManager*>;
    return *s_pManagers;
}

// The newest of them, kept apart for the lookups that ask for it on every
// cached settings read; changed only under the managers' lock.
std::atomic<CMTSingletonManager*> g_pLastManager{nullptr};

void vNoteLastManager()
{
    auto& managers = rManagers();
    g_pLastManager.store(managers.empty() ? nullptr : managers.back(), std::memory_order_release);
}

// The settings folder's program form, kept for the host folder and the
// drives' folder it was made from. Never destroyed: settings are read by static
// destructors at exit.
struct SKeptSettingsFolder
{
    bool bKept = false;
    std::string strHost;
    std::string strRoot;
    bool bRootThere = false;
    dev_t nRootDevice = 0;
    ino_t nRootInode = 0;
    CString strFolder;
};

std::string strSettingsHostFolder()
{
    if (const char* psz = getenv("KAPVIEWER_SETTINGS"); psz && *psz)
        return psz;
    return KvHostConfigFolder();
}

} // namespace kvbrelutils

using namespace kvbrelutils;

struct CMTSingletonManager::Impl
{
    mutable std::mutex lock;
    std::vector<CMTSingleton*> singletons;
};

CMTSingletonManager::CMTSingletonManager() : m_pImpl(new Impl)
{
    std::lock_guard<std::mutex> lock(rManagerLock());
    rManagers().push_back(this);
    vNoteLastManager();
}

CMTSingletonManager::~CMTSingletonManager()
{
    {
        std::lock_guard<std::mutex> lock(rManagerLock());
        auto& managers = rManagers();
        for (auto it = managers.begin(); it != managers.end(); ++it) {
            if (*it == this) {
                managers.erase(it);
                break;
            }
        }
        vNoteLastManager();
    }
    std::vector<CMTSingleton*> singletons;
    {
        std::lock_guard<std::mutex> lock(m_pImpl->lock);
        singletons.swap(m_pImpl->singletons);
    }
    for (auto it = singletons.rbegin(); it != singletons.rend(); ++it)
        delete *it;
    delete m_pImpl;
}

CMTSingletonManager* CMTSingletonManager::GetLastManager()
{
    return g_pLastManager.load(std::memory_order_acquire);
}

void CMTSingletonManager::RegisterSingleton(CMTSingleton* pSingleton)
{
    if (!pSingleton)
        return;
    std::lock_guard<std::mutex> lock(m_pImpl->lock);
    m_pImpl->singletons.push_back(pSingleton);
}

std::vector<CMTSingleton*> CMTSingletonManager::GetSingletons() const
{
    std::lock_guard<std::mutex> lock(m_pImpl->lock);
    return m_pImpl->singletons;
}

CString GetSettingsFolder()
{
    const std::string strHost = strSettingsHostFolder();
    // Every settings read asks for the folder: one look finds it there, and
    // only a missing one (never made, or removed since) is made again.
    struct stat st {};
    if (stat(strHost.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::error_code ec;
        std::filesystem::create_directories(strHost, ec);
    }
    // The program form follows from the host folder's text, the drives'
    // folder's text and the folder that one names on disk (a link may point
    // it elsewhere): kept for those three.
    const std::string strRoot = KvDrivesRootFolder();
    struct stat stRoot {};
    const bool bRootThere = stat(strRoot.c_str(), &stRoot) == 0;
    static std::mutex& s_lock = *new std::mutex;
    static SKeptSettingsFolder& s_kept = *new SKeptSettingsFolder;
    {
        std::lock_guard<std::mutex> lock(s_lock);
        if (s_kept.bKept && s_kept.strHost == strHost && s_kept.strRoot == strRoot &&
            s_kept.bRootThere == bRootThere && (!bRootThere || (s_kept.nRootDevice == stRoot.st_dev &&
                                                                 s_kept.nRootInode == stRoot.st_ino)))
            return s_kept.strFolder;
    }
    CString strFolder = KvToProgramPath(strHost.c_str()).c_str();
    while (strFolder.GetLength() > 3 && strFolder[strFolder.GetLength() - 1] == '\\')
        strFolder.Truncate(strFolder.GetLength() - 1);
    std::lock_guard<std::mutex> lock(s_lock);
    s_kept = SKeptSettingsFolder {true, strHost, strRoot, bRootThere, stRoot.st_dev, stRoot.st_ino, strFolder};
    return strFolder;
}

bool GetSettingsInWindowsFolder(const CString& strSettingsFolder)
{
    return strSettingsFolder.CompareNoCase(KvWindowsProgramFolder().c_str()) == 0;
}

bool GetSettingsInWindowsFolder() { return GetSettingsInWindowsFolder(GetSettingsFolder()); }

int GetSettingsFolder(LPTSTR lpszBuffer, int nBufferSize)
{
    if (!lpszBuffer || nBufferSize <= 0)
        return 0;
    const CString strFolder = GetSettingsFolder();
    if (strFolder.GetLength() >= nBufferSize) {
        lpszBuffer[0] = '\0';
        return 0;
    }
    memcpy(lpszBuffer, (LPCTSTR)strFolder, size_t(strFolder.GetLength()) + 1);
    return strFolder.GetLength();
}

CString ReplaceEnvironmentVariables(const CString& strText)
{
    const DWORD nNeeded = ExpandEnvironmentStrings(strText, nullptr, 0);
    if (nNeeded == 0)
        return strText;
    CString strResult;
    char* pszBuffer = strResult.GetBuffer(int(nNeeded));
    const DWORD n = ExpandEnvironmentStrings(strText, pszBuffer, nNeeded);
    strResult.ReleaseBuffer(n > 0 && n <= nNeeded ? int(n) - 1 : 0);
    return (n > 0 && n <= nNeeded) ? strResult : strText;
}

BOOL ReplaceEnvironmentVariables(LPTSTR lpszText, int nBufferSize)
{
    if (!lpszText || nBufferSize <= 0)
        return FALSE;
    const CString strResult = ReplaceEnvironmentVariables(CString(lpszText));
    if (strResult.GetLength() >= nBufferSize)
        return FALSE;
    memcpy(lpszText, (LPCTSTR)strResult, size_t(strResult.GetLength()) + 1);
    return TRUE;
}

bool CRFileStatus::bExists(LPCTSTR lpszPath)
{
    return lpszPath && *lpszPath && GetFileAttributes(lpszPath) != INVALID_FILE_ATTRIBUTES;
}
