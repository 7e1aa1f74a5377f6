// The host's looks at one file, counted for a test: every stat and lstat
// the program makes of a path whose last name is the one asked for. A test
// program that includes this counts through its own stat and lstat, which
// stand in front of the C library's for the whole program; they count only
// while a CHostLookCount lives.
#pragma once

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>

namespace kvhostlooks {

// Constant-initialised: the looks of start-up, before any constructor ran,
// pass through too.
inline char g_szName[256] = {};
inline std::atomic<bool> g_bCounting {false};
inline std::atomic<int> g_nLooks {0};

inline void vCount(const char* pszPath)
{
    if (!g_bCounting.load() || pszPath == nullptr)
        return;
    const size_t nPath = strlen(pszPath);
    const size_t nName = strlen(g_szName);
    if (nPath >= nName && strcmp(pszPath + nPath - nName, g_szName) == 0 &&
        (nPath == nName || pszPath[nPath - nName - 1] == '/'))
        ++g_nLooks;
}

template <class Look>
Look* pNext(const char* pszName)
{
    return reinterpret_cast<Look*>(dlsym(RTLD_NEXT, pszName));
}

class CHostLookCount
{
public:
    explicit CHostLookCount(const char* pszName)
    {
        strncpy(g_szName, pszName, sizeof g_szName - 1);
        g_nLooks = 0;
        g_bCounting = true;
    }
    ~CHostLookCount() { g_bCounting = false; }
    CHostLookCount(const CHostLookCount&) = delete;
    CHostLookCount& operator=(const CHostLookCount&) = delete;
    int nLooks() const { return g_nLooks.load(); }
    void vRestart() { g_nLooks = 0; }
};

} // namespace kvhostlooks

extern "C" __attribute__((weak)) int lstat(const char* __restrict pszPath, struct stat* __restrict pSt) noexcept
{
    static auto* pLstat = kvhostlooks::pNext<int(const char*, struct stat*)>("lstat");
    kvhostlooks::vCount(pszPath);
    return pLstat(pszPath, pSt);
}

extern "C" __attribute__((weak)) int stat(const char* __restrict pszPath, struct stat* __restrict pSt) noexcept
{
    static auto* pStat = kvhostlooks::pNext<int(const char*, struct stat*)>("stat");
    kvhostlooks::vCount(pszPath);
    return pStat(pszPath, pSt);
}
