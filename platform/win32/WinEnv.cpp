/*
 * Answers queries for environment variables, the computer name and the user name from the host's
 * environ, host name and user database, converting between host text and ANSI text. A variable
 * lookup goes through FindVariable, which prefers the host's variable and falls back on a computed
 * Windows default. Reading, setting and expanding variables each hold one lock, since they share
 * environ and the set of removed defaults. Query results are built in strings first and reach the
 * caller's buffer only when they fit with their terminating zero.
 */
#include "platform/win32/WinEnv.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace kv_winenv {

// Not recursive: the helpers in this namespace never take it themselves, so a public function
// locks once and then calls them. A helper that locked too would block on its own caller.
std::mutex& EnvLock()
{
    static std::mutex m;
    return m;
}

// Windows names the program expects whose host default was removed on
// purpose; they stay removed.
std::set<std::string>& RemovedDefaults()
{
    // Keys are in the upper case form UpperAnsi gives, the same form WindowsDefault looks up.
    static std::set<std::string> s;
    return s;
}

std::string UpperAnsi(std::string str)
{
    for (char& ch : str)
        ch = (char)KvCp1252ToUpper((unsigned char)ch);
    return str;
}

// Accepts only an absolute path: with XDG_CONFIG_HOME set to "conf" the fallback is returned, as
// for an unset or empty variable.
std::string HostVariable(const char* pszName, const std::string& strFallback)
{
    const char* psz = getenv(pszName);
    return psz && *psz == '/' ? std::string(psz) : strFallback;
}

std::string UserName()
{
    // The account of the effective user comes first, so USER and LOGNAME count only when the user
    // database gives no name.
    if (struct passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return KvHostTextToAnsi(pw->pw_name);
    for (const char* pszVar : {"USER", "LOGNAME"})
        if (const char* psz = getenv(pszVar); psz && *psz)
            return KvHostTextToAnsi(psz);
    // A user without a name in the user database still has a number.
    return std::to_string(geteuid());
}

std::string ComputerName()
{
    // gethostname is told of one byte less than the zeroed array has, so even a cut name stays
    // terminated.
    char sz[256] = {};
    if (gethostname(sz, sizeof(sz) - 1) != 0 || !*sz)
        strcpy(sz, "localhost");
    std::string str = KvHostTextToAnsi(sz);
    // The domain goes before the length limit applies: "build-server-number7.lan" becomes
    // "build-server-number7", then "BUILD-SERVER-NU".
    str = str.substr(0, str.find('.'));
    return UpperAnsi(str.substr(0, MAX_COMPUTERNAME_LENGTH));
}

// The value a Windows program finds for a name the host does not set.
bool WindowsDefault(const std::string& strUpperName, std::string& strValue)
{
    if (RemovedDefaults().count(strUpperName))
        return false;
    std::string strHome = KvHostHomeFolder();
    // These comparisons are exact, so the caller must pass the name in upper case.
    if (strUpperName == "USERNAME")
        strValue = UserName();
    else if (strUpperName == "COMPUTERNAME")
        strValue = ComputerName();
    else if (strUpperName == "TEMP" || strUpperName == "TMP")
        strValue = KvToProgramPath(KvHostTempFolder().c_str());
    else if (strUpperName == "USERPROFILE")
        strValue = KvToProgramPath(strHome.c_str());
    else if (strUpperName == "APPDATA")
        strValue = KvToProgramPath(HostVariable("XDG_CONFIG_HOME", strHome + "/.config").c_str());
    else if (strUpperName == "LOCALAPPDATA")
        strValue = KvToProgramPath(HostVariable("XDG_DATA_HOME", strHome + "/.local/share").c_str());
    else
        return false;
    return true;
}

// The host's spelling of a variable name: the exact one when it is set,
// else the first set one that differs only in case; empty when none is set.
std::string HostName(std::string_view strAnsiName)
{
    std::string strHost = KvAnsiToHostText(strAnsiName);
    if (getenv(strHost.c_str()))
        return strHost;
    // With only "Path" set, asking for "PATH" returns "Path", the spelling that getenv, setenv and
    // unsetenv need.
    for (char** pp = environ; pp && *pp; ++pp) {
        std::string_view strEntry = *pp;
        size_t nEq = strEntry.find('=');
        if (nEq == std::string_view::npos || nEq == 0)
            continue;
        std::string_view strName = strEntry.substr(0, nEq);
        if (KvNamesEqualNoCase(KvHostTextToAnsi(strName), strAnsiName))
            return std::string(strName);
    }
    return std::string();
}

bool FindVariable(std::string_view strAnsiName, std::string& strValue)
{
    // An empty name is refused here, which is why "%%" passes through ExpandEnvironmentStrings
    // unchanged.
    if (strAnsiName.empty() || strAnsiName.find('=') != std::string_view::npos)
        return false;
    std::string strHost = HostName(strAnsiName);
    if (!strHost.empty()) {
        // A host variable set to an empty value still counts as found and hides the Windows
        // default.
        strValue = KvHostTextToAnsi(getenv(strHost.c_str()));
        return true;
    }
    return WindowsDefault(UpperAnsi(std::string(strAnsiName)), strValue);
}

} // namespace kv_winenv

DWORD GetEnvironmentVariable(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize)
{
    std::string strValue;
    bool bFound;
    {
        std::lock_guard<std::mutex> lock(kv_winenv::EnvLock());
        bFound = lpName && kv_winenv::FindVariable(lpName, strValue);
    }
    if (!bFound) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // The zero needs room too: "abc" with nSize 3 returns 4 and leaves the buffer untouched.
    if (!lpBuffer || nSize <= strValue.size())
        return (DWORD)strValue.size() + 1;
    memcpy(lpBuffer, strValue.c_str(), strValue.size() + 1);
    // An empty value also returns 0, so the cleared error is what tells it from a missing
    // variable.
    SetLastError(ERROR_SUCCESS);
    return (DWORD)strValue.size();
}

BOOL SetEnvironmentVariable(LPCSTR lpName, LPCSTR lpValue)
{
    if (!lpName || !*lpName || strchr(lpName, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(kv_winenv::EnvLock());
    std::string strHost = kv_winenv::HostName(lpName);
    std::string strUpper = kv_winenv::UpperAnsi(lpName);
    int nResult;
    if (!lpValue) {
        // Removing a variable the host does not have is a success.
        nResult = strHost.empty() ? 0 : unsetenv(strHost.c_str());
        // Without this entry, removing TEMP would only bring back its computed default at the next
        // lookup.
        kv_winenv::RemovedDefaults().insert(strUpper);
    } else {
        if (strHost.empty())
            strHost = KvAnsiToHostText(lpName);
        // Writes to the existing spelling if there is one: setting "PATH" changes the host's
        // "Path" instead of adding a second variable.
        nResult = setenv(strHost.c_str(), KvAnsiToHostText(lpValue).c_str(), 1);
        kv_winenv::RemovedDefaults().erase(strUpper);
    }
    if (nResult != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD ExpandEnvironmentStrings(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize)
{
    if (!lpSrc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string_view strSrc = lpSrc;
    std::string strOut;
    {
        // One lock spans the whole expansion, so SetEnvironmentVariable cannot change a value
        // between two names of the same string.
        std::lock_guard<std::mutex> lock(kv_winenv::EnvLock());
        size_t i = 0;
        while (i < strSrc.size()) {
            if (strSrc[i] != '%') {
                strOut += strSrc[i++];
                continue;
            }
            size_t nClose = strSrc.find('%', i + 1);
            if (nClose == std::string_view::npos) {
                strOut += strSrc.substr(i);
                break;
            }
            std::string strValue;
            // The value is appended and scanning resumes after the closing %, so percent signs
            // inside a value are not expanded again.
            if (kv_winenv::FindVariable(strSrc.substr(i + 1, nClose - i - 1), strValue)) {
                strOut += strValue;
                i = nClose + 1;
            } else {
                // An unknown name stays as written; its closing % may open
                // the next name.
                strOut += strSrc.substr(i, nClose - i);
                // For "%a%TEMP%" with "a" unknown, "%a" is copied and the scan restarts at the
                // second %, which then opens TEMP.
                i = nClose;
            }
        }
    }
    DWORD nNeeded = (DWORD)strOut.size() + 1;
    if (lpDst && nSize >= nNeeded)
        memcpy(lpDst, strOut.c_str(), nNeeded);
    SetLastError(ERROR_SUCCESS);
    return nNeeded;
}

BOOL GetComputerName(LPSTR lpBuffer, LPDWORD lpnSize)
{
    if (!lpnSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string str = kv_winenv::ComputerName();
    // For "PC1", a size of 3 fails and reports 4, while a size of 4 succeeds and reports 3.
    if (!lpBuffer || *lpnSize <= str.size()) {
        *lpnSize = (DWORD)str.size() + 1;
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    memcpy(lpBuffer, str.c_str(), str.size() + 1);
    *lpnSize = (DWORD)str.size();
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetUserName(LPSTR lpBuffer, LPDWORD lpnSize)
{
    if (!lpnSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string str = kv_winenv::UserName();
    // Unlike GetComputerName, the zero is counted on success too: "ann" reports 4 either way.
    DWORD nNeeded = (DWORD)str.size() + 1;
    if (!lpBuffer || *lpnSize < nNeeded) {
        *lpnSize = nNeeded;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(lpBuffer, str.c_str(), nNeeded);
    *lpnSize = nNeeded;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetUserNameExA(EXTENDED_NAME_FORMAT NameFormat, LPSTR lpNameBuffer, PULONG nSize)
{
    if (!nSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string strName;
    if (NameFormat == NameDisplay) {
        struct passwd entry {};
        struct passwd* pFound = nullptr;
        // Backs the strings that entry points to, so it must live until pw_gecos has been copied.
        std::vector<char> buffer(16384);
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &pFound) == 0 && pFound
            && pFound->pw_gecos) {
            strName = pFound->pw_gecos;
            // The comment field is a comma-separated list: "Jo,Room 5" gives "Jo".
            strName = KvHostTextToAnsi(strName.substr(0, strName.find(',')));
        }
    }
    // Covers other name forms, a failed lookup and an empty first field alike.
    if (strName.empty()) {
        SetLastError(ERROR_NONE_MAPPED);
        return FALSE;
    }
    if (!lpNameBuffer || *nSize < strName.size() + 1) {
        *nSize = ULONG(strName.size() + 1);
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    memcpy(lpNameBuffer, strName.c_str(), strName.size() + 1);
    *nSize = ULONG(strName.size());
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
