#include "dialogs/SysInfo.h"

#include "platform/win32/WinEnv.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinSysInfo.h"

#include <ctime>

CSysInfo::CSysInfo() : m_tCreated(int64_t(std::time(nullptr))) {}

void CSysInfo::vCollect()
{
    KvOsRelease release;
    if (KvGetOsRelease(release))
    {
        m_strWindowsName = release.strName.c_str();
        m_nMajorVersion = release.nMajor;
        m_nMinorVersion = release.nMinor;
        m_nBuild = release.nBuild;
    }

    KvProcessorInfo processor;
    if (KvGetProcessorInfo(processor))
    {
        if (!processor.strIdentifier.empty())
            m_strProcessorIdentifier = processor.strIdentifier.c_str();
        if (!processor.strVendor.empty())
            m_strProcessorVendor = processor.strVendor.c_str();
        if (!processor.strName.empty())
            m_strProcessorName = processor.strName.c_str();
        if (processor.nMHz > 0)
            m_nProcessorSpeed = processor.nMHz;
    }
    m_nProcessors = processor.nCount;

    MEMORYSTATUSEX status {};
    status.dwLength = sizeof(status);
    if (GlobalMemoryStatusEx(&status))
    {
        m_nMemoryLoad = int(status.dwMemoryLoad);
        m_nTotalPhys = status.ullTotalPhys;
        m_nAvailPhys = status.ullAvailPhys;
        m_nTotalPageFile = status.ullTotalPageFile;
        m_nAvailPageFile = status.ullAvailPageFile;
        m_nTotalVirtual = status.ullTotalVirtual;
        m_nAvailVirtual = status.ullAvailVirtual;
    }

    m_bAdministrator = KvIsUserAdministrator() ? 1 : 0;

    char szUser[101] = {};
    DWORD nUser = sizeof(szUser);
    if (GetUserName(szUser, &nUser))
        m_strUserName = szUser;
    // The account's full name, when it has one.
    std::string strDisplay;
    if (KvGetUserDisplayName(strDisplay))
        m_strUserDisplayName = CString(strDisplay.substr(0, 150).c_str());

    char szModule[201] = {};
    if (GetModuleFileName(nullptr, szModule, sizeof(szModule)))
    {
        CString strModule = szModule;
        int nSlash = strModule.ReverseFind('\\');
        if (nSlash >= 0)
            m_strProgramFolder = strModule.Left(nSlash + 1);
    }
    m_bCollected = true;
}

long CSysInfo::nGetProcessMemoryKb() const { return long(KvGetProcessWorkingSet() / 1024); }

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
    // Programs and libraries of this host carry no version resource.
    return true;
}
