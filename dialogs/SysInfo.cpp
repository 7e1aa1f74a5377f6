#include "dialogs/SysInfo.h"

#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/WinToken.h"
#include "platform/win32/ui/WinResource.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The smallest digit 1-9 anywhere in the service-pack text, else nPrevious.
int nServicePackIn(const char* pszText, int nPrevious)
{
    for (char ch = '1'; ch <= '9'; ++ch)
        if (std::strchr(pszText, ch))
            return ch - '0';
    return nPrevious;
}

// The extended record names editions and suites; systems before NT 4.0's
// sixth service pack do not have it.
bool bUsesExtendedVersion(DWORD dwMajor, int nServicePack) { return dwMajor >= 5 || nServicePack >= 6; }

// A text value of at most 100 bytes; false when missing or empty.
bool bReadText(HKEY hKey, const char* pszValue, CString& strText)
{
    char szText[100] = {};
    DWORD nSize = sizeof(szText);
    if (RegQueryValueEx(hKey, pszValue, nullptr, nullptr, reinterpret_cast<LPBYTE>(szText), &nSize) != ERROR_SUCCESS
        || nSize == 0)
        return false;
    szText[sizeof(szText) - 1] = 0;
    strText = szText;
    return true;
}

// A "%d.%d.%d.%d" version from the local machine's key: the first of the
// values that exists.
void vReadVersion(const char* pszKey, std::initializer_list<const char*> values, int (&anVersion)[4])
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, pszKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return;
    for (const char* pszValue : values) {
        CString strVersion;
        if (bReadText(hKey, pszValue, strVersion)) {
            std::sscanf(strVersion, "%d.%d.%d.%d", &anVersion[0], &anVersion[1], &anVersion[2], &anVersion[3]);
            break;
        }
    }
    RegCloseKey(hKey);
}

} // namespace

CString strGetWindowsName(bool bNT, const OSVERSIONINFOA& version, const OSVERSIONINFOEXA* pExtended,
                          int& nServicePack)
{
    const DWORD dwMajor = version.dwMajorVersion;
    const DWORD dwMinor = version.dwMinorVersion;
    CString strName;
    if (!bNT) {
        if (dwMinor == 0)
            strName = "Windows 95";
        else if (dwMinor == 10)
            strName = "Windows 98";
        else if (dwMinor == 90)
            strName = "Windows ME";
        strName += version.szCSDVersion;
        return strName;
    }
    nServicePack = nServicePackIn(version.szCSDVersion, nServicePack);
    // The table ends with XP: 6.0 and 6.1 are later systems, not 2000 and XP.
    if (dwMajor == 4)
        strName = "Windows NT 4.0";
    else if (dwMajor == 5 && dwMinor == 0)
        strName = "Windows 2000";
    else if (dwMajor == 5 && dwMinor == 1)
        strName = "Windows XP";
    if (pExtended && bUsesExtendedVersion(dwMajor, nServicePack)) {
        const WORD wSuite = pExtended->wSuiteMask;
        if (pExtended->wProductType == VER_NT_WORKSTATION) {
            if (dwMajor == 4)
                strName += " Workstation";
            else if (dwMajor == 5 && dwMinor == 0)
                strName += " Professional";
            else if (dwMajor == 5 && dwMinor == 1)
                strName += (wSuite & VER_SUITE_PERSONAL) ? " Home Edition" : " Professional Edition";
        } else if (pExtended->wProductType == VER_NT_SERVER || pExtended->wProductType == VER_NT_DOMAIN_CONTROLLER) {
            if (dwMajor == 5) {
                const std::pair<WORD, const char*> suites[] = {
                    {VER_SUITE_ENTERPRISE, " Advanced"},
                    {VER_SUITE_DATACENTER, " DataCenter"},
                    {VER_SUITE_TERMINAL, " Terminal"},
                    {VER_SUITE_BACKOFFICE, " BackOffice"},
                };
                for (const auto& [wBit, pszSuite] : suites)
                    if (wSuite & wBit)
                        strName += pszSuite;
                strName += " Server";
            } else if (dwMajor == 4 && dwMinor == 0) {
                strName += " Server";
            }
            if (pExtended->wProductType == VER_NT_DOMAIN_CONTROLLER)
                strName += " Domain Controller";
        }
    }
    if (nServicePack != 0) {
        strName += " ";
        strName += version.szCSDVersion;
    }
    return strName;
}

bool bTokenGroupsHold(const TOKEN_GROUPS& groups, void* pSid)
{
    const SID_AND_ATTRIBUTES* pEntries = groups.Groups;
    for (DWORD i = 0; i < groups.GroupCount; ++i)
        if (EqualSid(pEntries[i].Sid, pSid))
            return true;
    return false;
}

CSysInfo::CSysInfo() : m_tCreated(int64_t(std::time(nullptr))), m_bNT((GetVersion() & 0x80000000u) == 0) {}

CSysInfo::~CSysInfo()
{
    if (m_hProcessStatus)
        FreeLibrary(m_hProcessStatus);
    if (m_hKernel)
        FreeLibrary(m_hKernel);
}

void CSysInfo::vCollect()
{
    // 1. The process-status library, for the program's working set.
    if (m_bNT && !m_hProcessStatus) {
        m_hProcessStatus = LoadLibrary("psapi.dll");
        if (m_hProcessStatus)
            m_pfnGetProcessMemoryInfo =
                reinterpret_cast<KvGetProcessMemoryInfoProc>(GetProcAddress(m_hProcessStatus, "GetProcessMemoryInfo"));
    }

    // 2. The system's version and name.
    OSVERSIONINFOA version {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (GetVersionExA(&version)) {
        m_nMajorVersion = int(version.dwMajorVersion);
        m_nMinorVersion = int(version.dwMinorVersion);
        m_nBuild = int(version.dwBuildNumber);
        OSVERSIONINFOEXA extended {};
        extended.dwOSVersionInfoSize = sizeof(extended);
        const bool bExtended = m_bNT
            && bUsesExtendedVersion(version.dwMajorVersion, nServicePackIn(version.szCSDVersion, m_nServicePack))
            && GetVersionExA(&extended);
        m_strWindowsName = strGetWindowsName(m_bNT, version, bExtended ? &extended : nullptr, m_nServicePack);
    }

    // 3.
    SYSTEM_INFO system {};
    GetSystemInfo(&system);
    m_nProcessors = int(system.dwNumberOfProcessors);

    // 4. The first processor as the machine describes it.
    HKEY hProcessor = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_QUERY_VALUE,
                     &hProcessor)
        == ERROR_SUCCESS) {
        bReadText(hProcessor, "Identifier", m_strProcessorIdentifier);
        bReadText(hProcessor, "VendorIdentifier", m_strProcessorVendor);
        bReadText(hProcessor, "ProcessorNameString", m_strProcessorName);
        DWORD dwMHz = 0;
        DWORD nSize = sizeof(dwMHz);
        if (RegQueryValueEx(hProcessor, "~MHz", nullptr, nullptr, reinterpret_cast<LPBYTE>(&dwMHz), &nSize)
                == ERROR_SUCCESS
            && nSize > 0)
            m_nProcessorSpeed = int(dwMHz);
        RegCloseKey(hProcessor);
    }

    // 5. Memory: the 64-bit counts where the system has them.
    bool bMemory = false;
    if (m_bNT && m_nMajorVersion > 4) {
        if (!m_hKernel) {
            m_hKernel = LoadLibrary("kernel32.dll");
            if (m_hKernel)
                m_pfnGlobalMemoryStatusEx =
                    reinterpret_cast<KvGlobalMemoryStatusExProc>(GetProcAddress(m_hKernel, "GlobalMemoryStatusEx"));
        }
        MEMORYSTATUSEX status {};
        status.dwLength = sizeof(status);
        if (m_pfnGlobalMemoryStatusEx && m_pfnGlobalMemoryStatusEx(&status)) {
            m_nMemoryLoad = int(status.dwMemoryLoad);
            m_nTotalPhys = status.ullTotalPhys;
            m_nAvailPhys = status.ullAvailPhys;
            m_nTotalPageFile = status.ullTotalPageFile;
            m_nAvailPageFile = status.ullAvailPageFile;
            m_nTotalVirtual = status.ullTotalVirtual;
            m_nAvailVirtual = status.ullAvailVirtual;
            bMemory = true;
        }
    }
    if (!bMemory) {
        MEMORYSTATUS status {};
        status.dwLength = sizeof(status);
        GlobalMemoryStatus(&status);
        m_nMemoryLoad = int(status.dwMemoryLoad);
        m_nTotalPhys = uint32_t(status.dwTotalPhys);
        m_nAvailPhys = uint32_t(status.dwAvailPhys);
        m_nTotalPageFile = uint32_t(status.dwTotalPageFile);
        m_nAvailPageFile = uint32_t(status.dwAvailPageFile);
        m_nTotalVirtual = uint32_t(status.dwTotalVirtual);
        m_nAvailVirtual = uint32_t(status.dwAvailVirtual);
    }

    // 6.-7. The web browser's and the data-access components' versions.
    vReadVersion("SOFTWARE\\Microsoft\\Internet Explorer", {"Version"}, m_anBrowserVersion);
    vReadVersion("SOFTWARE\\Microsoft\\DataAccess", {"FullInstallVer", "Version"}, m_anDataAccessVersion);

    // 8. Membership of the built-in Administrators group, however the token
    // holds it (a filtered token holds it for deny only and still counts).
    if (!m_bNT) {
        m_bAdministrator = 1;
    } else {
        SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
        PSID pAdministrators = nullptr;
        HANDLE hToken = nullptr;
        if (AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0,
                                     0, 0, &pAdministrators)) {
            if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &hToken)) {
                std::vector<BYTE> buffer(1024);
                DWORD nNeeded = 0;
                BOOL bRead = FALSE;
                while (!(bRead = GetTokenInformation(hToken, TokenGroups, buffer.data(), DWORD(buffer.size()),
                                                     &nNeeded))
                       && GetLastError() == ERROR_INSUFFICIENT_BUFFER)
                    buffer.resize(nNeeded > buffer.size() ? nNeeded : buffer.size() * 2);
                if (bRead && bTokenGroupsHold(*reinterpret_cast<const TOKEN_GROUPS*>(buffer.data()), pAdministrators))
                    m_bAdministrator = 1;
                CloseHandle(hToken);
            }
            FreeSid(pAdministrators);
        }
    }

    // 9.
    char szUser[101] = {};
    DWORD nUser = sizeof(szUser);
    if (GetUserName(szUser, &nUser))
        m_strUserName = szUser;
    char szDisplay[151] = {};
    ULONG nDisplay = sizeof(szDisplay);
    if (GetUserNameExA(NameDisplay, szDisplay, &nDisplay))
        m_strUserDisplayName = szDisplay;

    // 10. The program's folder with its trailing backslash.
    char szModule[201] = {};
    if (GetModuleFileName(nullptr, szModule, sizeof(szModule))) {
        CString strModule = szModule;
        int nSlash = strModule.ReverseFind('\\');
        if (nSlash >= 0)
            m_strProgramFolder = strModule.Left(nSlash + 1);
    }
    m_bCollected = true;
}

long CSysInfo::nGetProcessMemoryKb() const
{
    if (!m_pfnGetProcessMemoryInfo)
        return 0;
    HANDLE hProcess = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
    if (!hProcess)
        return 0;
    long nKb = 0;
    m_processMemory.cb = sizeof(m_processMemory);
    if (m_pfnGetProcessMemoryInfo(hProcess, &m_processMemory, sizeof(m_processMemory)))
        nKb = long(m_processMemory.WorkingSetSize / 1024);
    CloseHandle(hProcess);
    return nKb;
}

bool bGetFileVersion(LPCTSTR lpszPath, long& nMajor, long& nMinor, long& nBuild, long& nRevision, DWORD& nSize)
{
    nMajor = nMinor = nBuild = nRevision = 0;
    nSize = 0;
    if (!lpszPath || !*lpszPath)
        return false;
    WIN32_FIND_DATA data {};
    HANDLE hFind = FindFirstFile(lpszPath, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    FindClose(hFind);
    nSize = data.nFileSizeLow;
    DWORD dwHandle = 0;
    const DWORD nInfo = GetFileVersionInfoSizeA(lpszPath, &dwHandle);
    if (nInfo == 0)
        return true;
    std::vector<BYTE> info(nInfo);
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nFixed = 0;
    if (GetFileVersionInfoA(lpszPath, dwHandle, nInfo, info.data())
        && VerQueryValueA(info.data(), "\\", reinterpret_cast<LPVOID*>(&pFixed), &nFixed) && pFixed
        && nFixed >= sizeof(VS_FIXEDFILEINFO)) {
        nMajor = HIWORD(pFixed->dwFileVersionMS);
        nMinor = LOWORD(pFixed->dwFileVersionMS);
        nBuild = HIWORD(pFixed->dwFileVersionLS);
        nRevision = LOWORD(pFixed->dwFileVersionLS);
    }
    return true;
}
