/*
 * Serves the registry calls from one INI file, where a key is a section named by its full path and
 * a value is one typed text entry. The calls on a key first turn its handle and sub-key into a
 * section name with bSectionOf, then use the profile functions on that section, trying again while
 * another process holds the file. An open key holds just its path. Processor keys go another way:
 * nProcessorKey recognises them, their values come from KvGetProcessorInfo and changes to them are
 * refused. The redirection of the current user's root is state shared by the whole process.
 */
#include "platform/win32/WinRegistry.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinSysInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kv_winreg {

// Up to 200 further tries, 10 ms apart: a call gives up after about two seconds of waiting.
const int nBusyRetries = 200;
const DWORD dwBusyDelay = 10;

// The object behind a handle from lOpenKey. It records the path as resolved at opening, so a later
// redirection of the user's root does not move keys already open, and a key whose last value is
// deleted can still be written through its handle.
class RegKeyObject : public KvKernelObject
{
public:
    explicit RegKeyObject(std::string strSection) : m_strSection(std::move(strSection)) {}
    const std::string& strSection() const { return m_strSection; }

private:
    std::string m_strSection;
};

// The roots are fixed numbers, not handles, so they have to be told apart before a handle lookup.
// Null means that hKey must be an open key.
const char* pszRootName(HKEY hKey)
{
    switch (reinterpret_cast<ULONG_PTR>(hKey)) {
    case 0x80000000u: return "HKEY_CLASSES_ROOT";
    case 0x80000001u: return "HKEY_CURRENT_USER";
    case 0x80000002u: return "HKEY_LOCAL_MACHINE";
    default: return nullptr;
    }
}

// The key that stands for the current user's root while a program
// redirects it; empty when it is not redirected.
std::string& strUserRootOverride()
{
    static std::string s_strOverride;
    return s_strOverride;
}

// The section of a key: its root's path, or the open key's, and the
// sub-key with single backslashes and none at either end.
bool bSectionOf(HKEY hKey, LPCSTR lpSubKey, std::string& strSection)
{
    if (hKey == HKEY_CURRENT_USER && !strUserRootOverride().empty()) {
        strSection = strUserRootOverride();
    } else if (const char* pszRoot = pszRootName(hKey)) {
        strSection = pszRoot;
    } else {
        auto* pKey = KvHandleAs<RegKeyObject>(reinterpret_cast<HANDLE>(hKey));
        if (!pKey)
            return false;
        strSection = pKey->strSection();
    }
    std::string strPart;
    // The closing zero is handled like a backslash so that the last part is added too, and empty
    // parts are dropped: "\Software\\Qel\" under the user's root gives
    // "HKEY_CURRENT_USER\Software\Qel". A null sub-key adds nothing.
    for (const char* p = lpSubKey ? lpSubKey : ""; ; ++p) {
        if (*p == '\\' || *p == '\0') {
            if (!strPart.empty())
                strSection += "\\" + strPart;
            strPart.clear();
            if (*p == '\0')
                break;
        } else {
            strPart += *p;
        }
    }
    return true;
}

// Works the path out at each call, so a change of the variable counts from the next call on; a
// variable set to nothing is taken as unset. An error in making the folder is not reported here.
std::string strRegistryFile()
{
    std::string strHost;
    if (const char* psz = getenv("KAPVIEWER_REGISTRY"); psz && *psz)
        strHost = psz;
    else
        strHost = KvHostConfigFolder() + "/registry.ini";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(strHost).parent_path(), ec);
    return KvToProgramPath(strHost.c_str());
}

const char* pszEntryName(LPCSTR lpValueName)
{
    return (lpValueName && *lpValueName) ? lpValueName : "@";
}

// Another process's write holds the file for a moment: wait it out.
template <class Call>
auto xRetryBusy(Call call)
{
    auto result = call();
    // The loop goes by the last error, not by the result, so each call passed in must clear that
    // error first; a sharing violation left from earlier would otherwise repeat a call that went
    // through. When the tries run out, the last result is returned.
    for (int i = 0; i < nBusyRetries && GetLastError() == ERROR_SHARING_VIOLATION; ++i) {
        Sleep(dwBusyDelay);
        result = call();
    }
    return result;
}

// The stored text of a value, empty when there is none (stored texts
// always carry their type).
std::string strReadEntry(const std::string& strSection, const char* pszName)
{
    const std::string strFile = strRegistryFile();
    std::vector<char> buffer(4096);
    for (;;) {
        const DWORD n = xRetryBusy([&] {
            SetLastError(ERROR_SUCCESS);
            return GetPrivateProfileString(strSection.c_str(), pszName, "", buffer.data(), DWORD(buffer.size()),
                                           strFile.c_str());
        });
        // A result of size - 1 is the sign of a cut value: 4095 from 4096 bytes doubles the buffer
        // and reads again. A value of exactly 4095 characters takes the same extra round.
        if (n + 1 < buffer.size())
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

bool bKeyHasValues(const std::string& strSection)
{
    // Sixteen bytes are enough, as only zero or not zero matters: a longer section is cut and
    // returns 14.
    char szProbe[16];
    const std::string strFile = strRegistryFile();
    return xRetryBusy([&] {
        SetLastError(ERROR_SUCCESS);
        return GetPrivateProfileSection(strSection.c_str(), szProbe, sizeof(szProbe), strFile.c_str());
    }) > 0;
}

// A key exists while it or a key below it holds a value.
bool bKeyExists(const std::string& strSection)
{
    if (bKeyHasValues(strSection))
        return true;
    const std::string strFile = strRegistryFile();
    std::vector<char> buffer(65536);
    for (;;) {
        const DWORD n = xRetryBusy([&] {
            SetLastError(ERROR_SUCCESS);
            return GetPrivateProfileSectionNames(buffer.data(), DWORD(buffer.size()), strFile.c_str());
        });
        // A cut list returns size - 2, so 65534 from 65536 bytes asks for a bigger buffer.
        if (n + 2 < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    // The added backslash keeps neighbours apart: for "...\Qel" the section "...\Qel\WaitStatus"
    // counts, "...\Qel2" does not.
    const std::string strPrefix = strSection + "\\";
    for (const char* p = buffer.data(); *p; p += strlen(p) + 1)
        if (strlen(p) > strPrefix.size() && strncasecmp(p, strPrefix.c_str(), strPrefix.size()) == 0)
            return true;
    return false;
}

// The keys the host answers itself, read-only: one per processor, from
// /proc/cpuinfo (every processor with the first one's facts).
const char kszProcessorKeys[] = "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor";

// The processor a section names, -1 for any other section.
int nProcessorKey(const std::string& strSection)
{
    const size_t nPrefix = strlen(kszProcessorKeys);
    if (strSection.size() <= nPrefix + 1 || strncasecmp(strSection.c_str(), kszProcessorKeys, nPrefix) != 0
        || strSection[nPrefix] != '\\')
        return -1;
    const std::string strIndex = strSection.substr(nPrefix + 1);
    // Four digits at most keep atoi in range. A deeper path such as "...\CentralProcessor\0\x"
    // fails the digit test and is treated as an ordinary key of the file.
    if (strIndex.size() > 4 || strIndex.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    KvProcessorInfo info;
    const int nIndex = atoi(strIndex.c_str());
    return KvGetProcessorInfo(info) && nIndex < info.nCount ? nIndex : -1;
}

// A processor's key or one of the keys above it.
bool bHostKeyExists(const std::string& strSection)
{
    if (nProcessorKey(strSection) >= 0)
        return true;
    // Accepts a leading part of the processor path only where a whole name ends:
    // "HKEY_LOCAL_MACHINE\HARDWARE" is followed by a backslash and passes,
    // "HKEY_LOCAL_MACHINE\HARD" is followed by "W" and fails. The length test comes first and
    // keeps the index n inside the array.
    const size_t n = strSection.size();
    return n <= strlen(kszProcessorKeys) && strncasecmp(strSection.c_str(), kszProcessorKeys, n) == 0
        && (kszProcessorKeys[n] == '\0' || kszProcessorKeys[n] == '\\');
}

// The stored text of a processor key's value, empty when the host gives none.
std::string strHostEntry(const char* pszName)
{
    // Answers in the same typed form as the file's entries, so that RegQueryValueEx decodes both
    // alike: 2400 MHz becomes "dword:00000960". A fact the host lacks gives an empty text, which
    // reads as a missing value and not as an empty string.
    KvProcessorInfo info;
    if (!KvGetProcessorInfo(info))
        return {};
    const std::pair<const char*, const std::string*> texts[] = {
        {"Identifier", &info.strIdentifier},
        {"VendorIdentifier", &info.strVendor},
        {"ProcessorNameString", &info.strName},
    };
    for (const auto& [pszValue, pText] : texts)
        if (strcasecmp(pszName, pszValue) == 0)
            return pText->empty() ? std::string() : "sz:" + *pText;
    if (strcasecmp(pszName, "~MHz") == 0 && info.nMHz > 0) {
        char sz[32];
        snprintf(sz, sizeof(sz), "dword:%08x", unsigned(info.nMHz));
        return sz;
    }
    return {};
}

LONG lOpenKey(const std::string& strSection, PHKEY phkResult)
{
    HANDLE h = KvNewHandle(new RegKeyObject(strSection));
    if (!h)
        return ERROR_NOT_ENOUGH_MEMORY;
    *phkResult = reinterpret_cast<HKEY>(h);
    return ERROR_SUCCESS;
}

} // namespace kv_winreg

using namespace kv_winreg;

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES,
                    PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    std::string strSection;
    if (!bSectionOf(hKey, lpSubKey, strSection))
        return ERROR_INVALID_HANDLE;
    // Nothing is written here; the key gets into the file with its first value. One that was
    // created but never given a value is reported as new again next time.
    if (lpdwDisposition)
        *lpdwDisposition = bKeyHasValues(strSection) ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return lOpenKey(strSection, phkResult);
}

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, DWORD, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    std::string strSection;
    if (!bSectionOf(hKey, lpSubKey, strSection))
        return ERROR_INVALID_HANDLE;
    // Without a sub-key the call makes another handle to the path of hKey and skips the test, so a
    // root or an open key that has no values yet can still be opened.
    if (lpSubKey && *lpSubKey && !bKeyExists(strSection) && !bHostKeyExists(strSection))
        return ERROR_FILE_NOT_FOUND;
    return lOpenKey(strSection, phkResult);
}

LONG RegOverridePredefKey(HKEY hKey, HKEY hNewHKey)
{
    if (hKey != HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    if (!hNewHKey) {
        strUserRootOverride().clear();
        return ERROR_SUCCESS;
    }
    std::string strSection;
    // The key's own path, not a path under an earlier redirection's root.
    const std::string strSaved = strUserRootOverride();
    strUserRootOverride().clear();
    const bool bOk = bSectionOf(hNewHKey, nullptr, strSection);
    // The path is copied, so the redirection outlasts the handle it came from. With an invalid
    // handle the earlier redirection comes back.
    strUserRootOverride() = bOk ? strSection : strSaved;
    return bOk ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegCloseKey(HKEY hKey)
{
    // A root has no object to free, so closing it succeeds and does nothing. Any other value must
    // prove to be an open key before CloseHandle gets it.
    if (pszRootName(hKey))
        return ERROR_SUCCESS;
    if (!KvHandleAs<RegKeyObject>(reinterpret_cast<HANDLE>(hKey)))
        return ERROR_INVALID_HANDLE;
    CloseHandle(reinterpret_cast<HANDLE>(hKey));
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    std::string strSection;
    if (!bSectionOf(hKey, nullptr, strSection))
        return ERROR_INVALID_HANDLE;
    if (nProcessorKey(strSection) >= 0)
        return ERROR_ACCESS_DENIED;
    std::string strEntry;
    if (dwType == REG_DWORD) {
        if (!lpData || cbData != sizeof(DWORD))
            return ERROR_INVALID_PARAMETER;
        DWORD dw;
        // Copied bytewise because lpData need not be aligned for a DWORD.
        memcpy(&dw, lpData, sizeof(dw));
        char sz[32];
        snprintf(sz, sizeof(sz), "dword:%08x", unsigned(dw));
        strEntry = sz;
    } else if (dwType == REG_SZ || dwType == REG_EXPAND_SZ) {
        std::string strText = lpData ? std::string(reinterpret_cast<const char*>(lpData), cbData) : std::string();
        // cbData usually counts the closing zero; the stored text ends at the first zero, whatever
        // follows it. Line breaks are refused next because an entry has to fit on one line of the
        // file.
        if (size_t nZero = strText.find('\0'); nZero != std::string::npos)
            strText.resize(nZero);
        if (strText.find_first_of("\r\n") != std::string::npos)
            return ERROR_INVALID_PARAMETER;
        // Quoted, so that blanks at either end survive the profile's trimming.
        strEntry = std::string("\"") + (dwType == REG_SZ ? "sz:" : "expand_sz:") + strText + "\"";
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string strFile = strRegistryFile();
    const BOOL bOk = xRetryBusy([&] {
        SetLastError(ERROR_SUCCESS);
        return WritePrivateProfileString(strSection.c_str(), pszEntryName(lpValueName), strEntry.c_str(),
                                         strFile.c_str());
    });
    // A write that fails without setting an error must still return a failure code, hence the
    // substitute.
    return bOk ? ERROR_SUCCESS : LONG(GetLastError() ? GetLastError() : ERROR_ACCESS_DENIED);
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    std::string strSection;
    if (!bSectionOf(hKey, nullptr, strSection))
        return ERROR_INVALID_HANDLE;
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    const std::string strEntry = nProcessorKey(strSection) >= 0
                                     ? strHostEntry(pszEntryName(lpValueName))
                                     : strReadEntry(strSection, pszEntryName(lpValueName));
    DWORD dwType;
    std::string strBytes;
    // The prefix decides the type. Each test is tied to position 0, so "sz:" does not match inside
    // "expand_sz:". A bare "sz:" is an existing empty string of one zero byte, while an empty
    // entry or an unknown prefix counts as no value.
    if (strEntry.rfind("dword:", 0) == 0) {
        dwType = REG_DWORD;
        const DWORD dw = DWORD(strtoul(strEntry.c_str() + 6, nullptr, 16));
        strBytes.assign(reinterpret_cast<const char*>(&dw), sizeof(dw));
    } else if (strEntry.rfind("sz:", 0) == 0) {
        dwType = REG_SZ;
        strBytes = strEntry.substr(3);
        strBytes.push_back('\0');
    } else if (strEntry.rfind("expand_sz:", 0) == 0) {
        dwType = REG_EXPAND_SZ;
        strBytes = strEntry.substr(10);
        strBytes.push_back('\0');
    } else {
        return ERROR_FILE_NOT_FOUND;
    }
    if (lpType)
        *lpType = dwType;
    if (!lpcbData)
        return ERROR_SUCCESS;
    // The caller's size is saved before the needed one replaces it. Stored "sz:text" needs 5
    // bytes: with a null lpData the call succeeds and reports 5, with a 4-byte buffer it returns
    // ERROR_MORE_DATA, reports 5 as well and copies nothing.
    const DWORD cbHave = *lpcbData;
    *lpcbData = DWORD(strBytes.size());
    if (!lpData)
        return ERROR_SUCCESS;
    if (cbHave < strBytes.size())
        return ERROR_MORE_DATA;
    memcpy(lpData, strBytes.data(), strBytes.size());
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName)
{
    std::string strSection;
    if (!bSectionOf(hKey, nullptr, strSection))
        return ERROR_INVALID_HANDLE;
    if (nProcessorKey(strSection) >= 0)
        return ERROR_ACCESS_DENIED;
    if (strReadEntry(strSection, pszEntryName(lpValueName)).empty())
        return ERROR_FILE_NOT_FOUND;
    const std::string strFile = strRegistryFile();
    const BOOL bOk = xRetryBusy([&] {
        SetLastError(ERROR_SUCCESS);
        return WritePrivateProfileString(strSection.c_str(), pszEntryName(lpValueName), nullptr, strFile.c_str());
    });
    return bOk ? ERROR_SUCCESS : LONG(GetLastError());
}

