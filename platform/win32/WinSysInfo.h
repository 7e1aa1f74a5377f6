// Facts about the machine in the Win32 vocabulary, read from the host:
// memory from /proc/meminfo, the program's drives from the drive mapping,
// the operating system from /etc/os-release and the kernel, the processor
// from /proc/cpuinfo.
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

// The operating system: its display name and the kernel's release numbers.
struct KvOsRelease
{
    std::string strName;
    int nMajor = 0;
    int nMinor = 0;
    int nBuild = 0;
};
bool KvGetOsRelease(KvOsRelease& release);

// The first processor's name, its family, model and stepping as one
// identifier text, its vendor and speed, and the number of processors.
struct KvProcessorInfo
{
    std::string strName;
    std::string strIdentifier;
    std::string strVendor;
    int nMHz = 0;
    int nCount = 0;
};
bool KvGetProcessorInfo(KvProcessorInfo& info);

// The resident memory of this process in bytes; 0 when unreadable.
ULONGLONG KvGetProcessWorkingSet();

// Whether the user administers this machine: the super-user, or a member
// of the group "sudo", "wheel" or "admin".
bool KvIsUserAdministrator();

// The user's full name as the account keeps it (the first field of its
// comment); false when the account gives none.
bool KvGetUserDisplayName(std::string& strName);
