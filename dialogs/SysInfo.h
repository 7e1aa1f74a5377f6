// Facts about the machine, the operating system and the current user for
// the system-information report that support asks for. It only collects.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinSysInfo.h"

#include <cstdint>

struct TOKEN_GROUPS;

class CSysInfo
{
public:
    CSysInfo();
    virtual ~CSysInfo();

    void vCollect();
    // The working set of the program's own process in KiB; 0 while the
    // process-status library's call is not at hand (before collecting, or on
    // a machine without it) or the process cannot be opened.
    long nGetProcessMemoryKb() const;

    int64_t m_tCreated = 0;
    CString m_strProgramFolder;  // with its trailing backslash
    CString m_strUserName;
    CString m_strUserDisplayName;
    int m_bAdministrator = 0;
    CString m_strProcessorName;
    CString m_strProcessorIdentifier;
    CString m_strProcessorVendor;
    CString m_strWindowsName;
    bool m_bNT = true;
    int m_nProcessorSpeed = 0;  // MHz
    int m_nProcessors = 0;
    int m_nServicePack = 0;
    int m_nBuild = 0;
    int m_nMinorVersion = 0;
    int m_nMajorVersion = 0;
    HMODULE m_hProcessStatus = nullptr;
    KvGetProcessMemoryInfoProc m_pfnGetProcessMemoryInfo = nullptr;
    HMODULE m_hKernel = nullptr;
    KvGlobalMemoryStatusExProc m_pfnGlobalMemoryStatusEx = nullptr;
    int m_nMemoryLoad = 0;  // per cent
    uint64_t m_nAvailVirtual = 0;
    uint64_t m_nTotalVirtual = 0;
    uint64_t m_nAvailPageFile = 0;
    uint64_t m_nTotalPageFile = 0;
    uint64_t m_nAvailPhys = 0;
    uint64_t m_nTotalPhys = 0;
    mutable PROCESS_MEMORY_COUNTERS m_processMemory {};
    // The web browser's and the data-access components' versions: major,
    // minor, build, revision; 0 where this machine has none to report.
    int m_anBrowserVersion[4] = {};
    int m_anDataAccessVersion[4] = {};
    bool m_bCollected = false;

private:
    CSysInfo(const CSysInfo&) = delete;
    CSysInfo& operator=(const CSysInfo&) = delete;
};

// The system's name as the report gives it ("Windows XP Professional
// Edition Service Pack 2"), from its version record and, when it was read,
// the extended one. nServicePack: in the number so far, out the one the
// service-pack text gives (kept when the text has no digit 1-9).
CString strGetWindowsName(bool bNT, const OSVERSIONINFOA& version, const OSVERSIONINFOEXA* pExtended,
                          int& nServicePack);

// Whether a token's groups hold the identifier, whatever their attributes.
bool bTokenGroupsHold(const TOKEN_GROUPS& groups, void* pSid);

// The four parts of the file's version and its size (low 32 bits). False
// for an empty path or a missing file; a file without version information
// gives its size, zero version parts and true.
bool bGetFileVersion(LPCTSTR lpszPath, long& nMajor, long& nMinor, long& nBuild, long& nRevision, DWORD& nSize);
