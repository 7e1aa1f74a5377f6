// Facts about the machine, the operating system and the current user for
// the system-information report that support asks for. It only collects.
#pragma once

#include "platform/afx/AfxString.h"

#include <cstdint>

class CSysInfo
{
public:
    CSysInfo();
    virtual ~CSysInfo() = default;

    void vCollect();
    // The working set of the program's own process in KiB.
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
    int m_nMemoryLoad = 0;  // per cent
    uint64_t m_nAvailVirtual = 0;
    uint64_t m_nTotalVirtual = 0;
    uint64_t m_nAvailPageFile = 0;
    uint64_t m_nTotalPageFile = 0;
    uint64_t m_nAvailPhys = 0;
    uint64_t m_nTotalPhys = 0;
    // The web browser's and the data-access components' versions: major,
    // minor, build, revision; 0 where this machine has none to report.
    int m_anBrowserVersion[4] = {};
    int m_anDataAccessVersion[4] = {};
    bool m_bCollected = false;
};

// The four parts of the file's version and its size (low 32 bits). False
// for an empty path or a missing file; a file without version information
// gives its size, zero version parts and true.
bool bGetFileVersion(LPCTSTR lpszPath, long& nMajor, long& nMinor, long& nBuild, long& nRevision, DWORD& nSize);
