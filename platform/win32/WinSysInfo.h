// Facts about the machine in the Win32 vocabulary, read from the host:
// memory from /proc/meminfo and /proc/<pid>, the program's drives from the
// drive mapping, the operating system's version from the kernel's release,
// the processor from /proc/cpuinfo.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

typedef ULONGLONG DWORDLONG;

struct MEMORYSTATUSEX
{
    DWORD dwLength;
    DWORD dwMemoryLoad;  // per cent of physical memory in use
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;  // physical memory and swap
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;  // the process's user address space
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;
};
typedef MEMORYSTATUSEX* LPMEMORYSTATUSEX;
// FALSE when dwLength is not the record's size or /proc/meminfo is unreadable.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer);

#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

// Bit 0 for A: ... bit 25 for Z:: the drives whose folder exists (Z:, the
// host root, always). No drive folder is made by asking.
DWORD GetLogicalDrives();
// DRIVE_REMOTE for a drive on a network file system, DRIVE_FIXED for any
// other existing drive, DRIVE_NO_ROOT_DIR for a missing one or a path that
// is not a drive root ("C:\").
UINT GetDriveType(LPCSTR lpRootPathName);

// ---- the operating system's version ---------------------------------------
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 0x0000001
#define VER_NT_DOMAIN_CONTROLLER 0x0000002
#define VER_NT_SERVER 0x0000003
#define VER_SUITE_ENTERPRISE 0x00000002
#define VER_SUITE_BACKOFFICE 0x00000004
#define VER_SUITE_TERMINAL 0x00000010
#define VER_SUITE_DATACENTER 0x00000080
#define VER_SUITE_PERSONAL 0x00000200

struct OSVERSIONINFOA
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
// The extended record: the same fields, then these.
struct OSVERSIONINFOEXA : OSVERSIONINFOA
{
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
static_assert(sizeof(OSVERSIONINFOA) == 148 && sizeof(OSVERSIONINFOEXA) == 156, "the system's record sizes");
// This host is of the NT family: a workstation whose major, minor and build
// numbers are the kernel's release numbers ("6.8.12" gives 6, 8, 12), with
// no service pack and no suites. GetVersion packs major (low byte), minor
// and build (high word) with the high bit clear. GetVersionExA fills either
// record by its dwOSVersionInfoSize; any other size is ERROR_INVALID_PARAMETER.
DWORD GetVersion();
BOOL GetVersionExA(OSVERSIONINFOA* lpVersionInformation);

// ---- the processors ----------------------------------------------------------
#define PROCESSOR_ARCHITECTURE_INTEL 0
#define PROCESSOR_ARCHITECTURE_ARM 5
#define PROCESSOR_ARCHITECTURE_AMD64 9
#define PROCESSOR_ARCHITECTURE_ARM64 12
#define PROCESSOR_ARCHITECTURE_UNKNOWN 0xffff
struct SYSTEM_INFO
{
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};
typedef SYSTEM_INFO* LPSYSTEM_INFO;
// The processors online, the page size, the architecture of this build.
void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo);

// The first processor's facts from /proc/cpuinfo: its name, its
// architecture, family, model and stepping as one identifier text, its
// vendor and speed; false when the host gives none. The registry's
// "HARDWARE\DESCRIPTION\System\CentralProcessor\<n>" keys of the local
// machine are answered from these.
struct KvProcessorInfo
{
    std::string strName;
    std::string strIdentifier;
    std::string strVendor;
    int nMHz = 0;
    int nCount = 0;
};
bool KvGetProcessorInfo(KvProcessorInfo& info);

// ---- memory ----------------------------------------------------------------------
struct MEMORYSTATUS
{
    DWORD dwLength;
    DWORD dwMemoryLoad;
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;
// The counts of GlobalMemoryStatusEx, each held to 32 bits as the older
// call gives them: a count above 4 GiB - 1 reads 0xFFFFFFFF. All 0 when
// /proc/meminfo is unreadable.
void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer);

#define PROCESS_QUERY_INFORMATION 0x0400u
#define PROCESS_VM_READ 0x0010
struct PROCESS_MEMORY_COUNTERS
{
    DWORD cb;
    DWORD PageFaultCount;
    SIZE_T PeakWorkingSetSize;
    SIZE_T WorkingSetSize;
    SIZE_T QuotaPeakPagedPoolUsage;
    SIZE_T QuotaPagedPoolUsage;
    SIZE_T QuotaPeakNonPagedPoolUsage;
    SIZE_T QuotaNonPagedPoolUsage;
    SIZE_T PagefileUsage;
    SIZE_T PeakPagefileUsage;
};
typedef PROCESS_MEMORY_COUNTERS* PPROCESS_MEMORY_COUNTERS;
// The process-status library's call, served by "psapi.dll" through
// GetProcAddress: the counters of a process (this one's pseudo handle, or a
// handle from OpenProcess) from /proc: resident set as the working set, its
// peak, the virtual size as the page-file use, the page faults. False with
// ERROR_INSUFFICIENT_BUFFER when cb is below the record's size, with
// ERROR_INVALID_HANDLE for another handle, ERROR_ACCESS_DENIED when the
// process's facts cannot be read.
BOOL GetProcessMemoryInfo(HANDLE hProcess, PPROCESS_MEMORY_COUNTERS ppsmemCounters, DWORD cb);
typedef BOOL (*KvGetProcessMemoryInfoProc)(HANDLE, PPROCESS_MEMORY_COUNTERS, DWORD);
typedef BOOL (*KvGlobalMemoryStatusExProc)(LPMEMORYSTATUSEX);

// ---- version information of files ------------------------------------------------
#define VS_FFI_SIGNATURE 0xFEEF04BDu
struct VS_FIXEDFILEINFO
{
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
// Programs and libraries of this host carry no version resource: for a file
// that exists the size is 0 and GetFileVersionInfoA fails, both with
// ERROR_RESOURCE_TYPE_NOT_FOUND; a missing file gives ERROR_FILE_NOT_FOUND.
DWORD GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle);
BOOL GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData);
// In a version-information block (a VS_VERSIONINFO record), "\" finds its
// fixed part; false for another sub-block or a block without a valid one.
BOOL VerQueryValueA(const void* pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen);
