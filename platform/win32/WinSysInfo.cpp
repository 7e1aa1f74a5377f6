/*
 * Answers Win32 questions about memory, drives, processors, the system version and file version
 * records with facts taken from a Linux host. Memory and processor facts start as text under
 * /proc, which one small parser turns into a key-to-value map and a helper converts from kibibytes
 * to bytes; the rest comes from stat, statfs, uname and sysconf. The older memory call is built on
 * the newer one and holds its results to 32 bits. No host fact is cached here, so a repeated
 * question reads the host again and may get another answer.
 */
#include "platform/win32/WinSysInfo.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProcess.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

namespace {

// The "key: value" lines of a /proc file (the first record of each key).
std::map<std::string, std::string> readProcFields(const char* pszPath, char chSep, bool bFirstBlockOnly)
{
    std::map<std::string, std::string> fields;
    // A file that cannot be opened fails the first getline, so callers see an empty map rather
    // than an error.
    std::ifstream in(pszPath);
    std::string strLine;
    while (std::getline(in, strLine))
    {
        if (strLine.empty())
        {
            // Blank lines separate the processors in /proc/cpuinfo. Leading blank lines do not end
            // the block, because nothing has been collected yet.
            if (bFirstBlockOnly && !fields.empty())
                break;
            continue;
        }
        // The split is at the first separator, so a value may itself contain one. "model name : A:
        // B" gives the key "model name" and the value "A: B".
        size_t nSep = strLine.find(chSep);
        if (nSep == std::string::npos)
            continue;
        auto trim = [](std::string s) {
            size_t a = s.find_first_not_of(" \t");
            size_t b = s.find_last_not_of(" \t");
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        std::string strKey = trim(strLine.substr(0, nSep));
        // Later lines with the same key are ignored; a plain assignment would keep the last record
        // instead.
        if (!fields.count(strKey))
            fields[strKey] = trim(strLine.substr(nSep + 1));
    }
    return fields;
}

// Converts a /proc count to bytes. The parse stops at the unit, so "16384 kB" gives 16384 * 1024 =
// 16777216. A missing key reads as 0, which callers cannot tell from a real zero without checking
// the map.
ULONGLONG kibField(const std::map<std::string, std::string>& fields, const char* pszKey)
{
    auto it = fields.find(pszKey);
    return it == fields.end() ? 0 : std::strtoull(it->second.c_str(), nullptr, 10) * 1024ull;
}

// The user address space of a 64-bit process on this host (47 bits).
const ULONGLONG kUserAddressSpace = 1ull << 47;

// Maps a drive index to its host folder: 2 (C:) gives "/c" under the drives root, and 25 (Z:) is
// the host root itself. The index must be 0 to 25.
std::string driveHostFolder(int nDrive)
{
    if (nDrive == 25)
        return "/";
    return KvDrivesRootFolder() + "/" + char('a' + nDrive);
}

bool isNetworkFileSystem(const std::string& strFolder)
{
    // A folder whose file system cannot be queried counts as local, so GetDriveType then reports
    // it as fixed.
    struct statfs st {};
    if (::statfs(strFolder.c_str(), &st) != 0)
        return false;
    switch ((unsigned long)st.f_type)
    {
    case 0x6969UL:       // NFS
    case 0xFF534D42UL:   // CIFS
    case 0xFE534D42UL:   // SMB2
    case 0x517BUL:       // SMB
    case 0x65735546UL:   // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer)
{
    // The caller must set dwLength before the call; it is checked before any other field is
    // touched.
    if (!lpBuffer || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX))
        return FALSE;
    const auto fields = readProcFields("/proc/meminfo", ':', false);
    const ULONGLONG nTotal = kibField(fields, "MemTotal");
    // Zero stands for both an unreadable file and a missing total, and stopping here also keeps
    // the percentage below from dividing by zero.
    if (nTotal == 0)
        return FALSE;
    // MemAvailable counts memory the kernel can reclaim, so it is preferred; MemFree is the
    // narrower fallback for a kernel that does not report it.
    ULONGLONG nAvail = fields.count("MemAvailable") ? kibField(fields, "MemAvailable") : kibField(fields, "MemFree");
    // The cap keeps the unsigned subtraction for the load from wrapping.
    if (nAvail > nTotal)
        nAvail = nTotal;
    lpBuffer->ullTotalPhys = nTotal;
    lpBuffer->ullAvailPhys = nAvail;
    // The multiplication comes before the division to keep the fraction: 16 GiB in total with 4
    // GiB available gives 12 * 100 / 16 = 75.
    lpBuffer->dwMemoryLoad = DWORD((nTotal - nAvail) * 100 / nTotal);
    lpBuffer->ullTotalPageFile = nTotal + kibField(fields, "SwapTotal");
    lpBuffer->ullAvailPageFile = nAvail + kibField(fields, "SwapFree");
    const auto status = readProcFields("/proc/self/status", ':', false);
    const ULONGLONG nUsed = kibField(status, "VmSize");
    lpBuffer->ullTotalVirtual = kUserAddressSpace;
    // Without a VmSize line nUsed is 0 and the whole address space is reported as available.
    lpBuffer->ullAvailVirtual = nUsed < kUserAddressSpace ? kUserAddressSpace - nUsed : 0;
    lpBuffer->ullAvailExtendedVirtual = 0;
    return TRUE;
}

DWORD GetLogicalDrives()
{
    // Z: is set without a check because it maps to "/", and the loop therefore stops at index 24.
    // With only the folder for C: present the mask is 0x2000000 | 0x4 = 0x2000004.
    DWORD nMask = 1u << 25;
    for (int nDrive = 0; nDrive < 25; ++nDrive)
    {
        struct stat st {};
        if (::stat(driveHostFolder(nDrive).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            nMask |= 1u << nDrive;
    }
    return nMask;
}

UINT GetDriveType(LPCSTR lpRootPathName)
{
    // Only the exact three-character form is accepted: "C:" and "C:\dir" both fail. A null pointer
    // is refused too, and does not mean the current drive.
    if (!lpRootPathName || std::strlen(lpRootPathName) != 3 || lpRootPathName[1] != ':'
        || (lpRootPathName[2] != '\\' && lpRootPathName[2] != '/'))
        return DRIVE_NO_ROOT_DIR;
    // Setting bit 0x20 folds capitals to lower case, 'C' (0x43) to 'c' (0x63). Characters next to
    // the letters still fall outside the range: '[' becomes '{' and '@' becomes '`'.
    const char chLower = char(lpRootPathName[0] | 0x20);
    if (chLower < 'a' || chLower > 'z')
        return DRIVE_NO_ROOT_DIR;
    const std::string strFolder = driveHostFolder(chLower - 'a');
    struct stat st {};
    if (::stat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return DRIVE_NO_ROOT_DIR;
    return isNetworkFileSystem(strFolder) ? DRIVE_REMOTE : DRIVE_FIXED;
}

bool KvGetProcessorInfo(KvProcessorInfo& info)
{
    long nCount = ::sysconf(_SC_NPROCESSORS_ONLN);
    // The count is stored before /proc/cpuinfo is read, so it is filled in even when the function
    // returns false.
    info.nCount = nCount > 0 ? int(nCount) : 0;
    auto fields = readProcFields("/proc/cpuinfo", ':', true);
    if (fields.empty())
        return false;
    // The map is not const because operator[] is used for lookup: a missing key yields an empty
    // string, so an absent name or vendor comes out empty.
    info.strName = KvHostTextToAnsi(fields.count("model name") ? fields["model name"] : fields["Processor"]);
    info.strVendor = KvHostTextToAnsi(fields["vendor_id"]);
    struct utsname uts {};
    std::string strArch = ::uname(&uts) == 0 ? uts.machine : "";
    // x86 kernels list family, model and stepping, giving text such as "x86_64 Family 6 Model 158
    // Stepping 10". Where there is no family line, the machine name stands alone.
    if (fields.count("cpu family"))
        info.strIdentifier = strArch + " Family " + fields["cpu family"] + " Model " + fields["model"] + " Stepping "
            + fields["stepping"];
    else
        info.strIdentifier = strArch;
    // The fraction is cut off, not rounded: "2399.998" gives 2399.
    info.nMHz = fields.count("cpu MHz") ? int(std::atof(fields["cpu MHz"].c_str())) : 0;
    return true;
}

namespace {

// The kernel's release numbers: "6.8.0-45-generic" gives 6, 8, 0.
void vKernelRelease(DWORD& dwMajor, DWORD& dwMinor, DWORD& dwBuild)
{
    // The outputs are cleared first, so a failed uname leaves 0, 0, 0 and not the caller's
    // uninitialized values.
    dwMajor = dwMinor = dwBuild = 0;
    struct utsname uts {};
    if (::uname(&uts) != 0)
        return;
    unsigned nMajor = 0, nMinor = 0, nBuild = 0;
    // Parsing stops at the first mismatch and the remaining numbers stay 0: "6.8-rc1" gives 6, 8,
    // 0. The locals are plain unsigned to match %u.
    std::sscanf(uts.release, "%u.%u.%u", &nMajor, &nMinor, &nBuild);
    dwMajor = nMajor;
    dwMinor = nMinor;
    dwBuild = nBuild;
}

// Saturates instead of truncating: 5 GiB becomes 0xFFFFFFFF, where a bare cast would wrap to 1
// GiB.
DWORD dwHeld32(ULONGLONG n) { return n > 0xFFFFFFFFull ? 0xFFFFFFFFu : DWORD(n); }

} // namespace

DWORD GetVersion()
{
    DWORD dwMajor, dwMinor, dwBuild;
    vKernelRelease(dwMajor, dwMinor, dwBuild);
    // Release 6.8.12 packs to 0x000C0806. The masks keep a large number from spilling into its
    // neighbour, and 0x7FFF keeps bit 31 clear.
    return (dwMajor & 0xFF) | ((dwMinor & 0xFF) << 8) | ((dwBuild & 0x7FFF) << 16);
}

BOOL GetVersionExA(OSVERSIONINFOA* lpVersionInformation)
{
    if (!lpVersionInformation
        || (lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)
            && lpVersionInformation->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The size is saved because the memset erases it, and it also limits the clearing to the
    // record the caller really has.
    const DWORD dwSize = lpVersionInformation->dwOSVersionInfoSize;
    std::memset(lpVersionInformation, 0, dwSize);
    lpVersionInformation->dwOSVersionInfoSize = dwSize;
    vKernelRelease(lpVersionInformation->dwMajorVersion, lpVersionInformation->dwMinorVersion,
                   lpVersionInformation->dwBuildNumber);
    lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
    // wProductType lies beyond the basic record, so the downcast is allowed only when the caller
    // declared the extended size.
    if (dwSize == sizeof(OSVERSIONINFOEXA))
        static_cast<OSVERSIONINFOEXA*>(lpVersionInformation)->wProductType = VER_NT_WORKSTATION;
    return TRUE;
}

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo)
{
    if (!lpSystemInfo)
        return;
    std::memset(lpSystemInfo, 0, sizeof(*lpSystemInfo));
#if defined(__x86_64__)
    lpSystemInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__aarch64__)
    lpSystemInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
    lpSystemInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__arm__)
    lpSystemInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM;
#else
    lpSystemInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
    const long nPage = ::sysconf(_SC_PAGESIZE);
    lpSystemInfo->dwPageSize = nPage > 0 ? DWORD(nPage) : 4096;
    lpSystemInfo->dwAllocationGranularity = 65536;
    lpSystemInfo->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(ULONG_PTR(0x10000));
    // The lowest and highest 64 KiB are left out of the range. On a 64-bit build the last address
    // is 0x800000000000 - 0x10001 = 0x7FFFFFFEFFFF.
    lpSystemInfo->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(ULONG_PTR(kUserAddressSpace - 0x10001));
    const long nCount = ::sysconf(_SC_NPROCESSORS_ONLN);
    lpSystemInfo->dwNumberOfProcessors = nCount > 0 ? DWORD(nCount) : 1;
    // The mask has one bit per processor up to the width of DWORD_PTR; the count itself is not
    // capped.
    const DWORD nMaskBits = lpSystemInfo->dwNumberOfProcessors >= 8 * sizeof(DWORD_PTR)
                                ? DWORD(8 * sizeof(DWORD_PTR))
                                : lpSystemInfo->dwNumberOfProcessors;
    // Shifting by the full width is undefined in C++, so a full mask is written directly. Eight
    // processors give (1 << 8) - 1 = 0xFF.
    lpSystemInfo->dwActiveProcessorMask =
        nMaskBits == 8 * sizeof(DWORD_PTR) ? ~DWORD_PTR(0) : ((DWORD_PTR(1) << nMaskBits) - 1);
}

void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer)
{
    if (!lpBuffer)
        return;
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof(status);
    const BOOL bRead = GlobalMemoryStatusEx(&status);
    // The caller's dwLength is not read here: the record is cleared and its length written, and
    // after a failed query the other fields stay 0.
    std::memset(lpBuffer, 0, sizeof(*lpBuffer));
    lpBuffer->dwLength = sizeof(*lpBuffer);
    if (!bRead)
        return;
    lpBuffer->dwMemoryLoad = status.dwMemoryLoad;
    lpBuffer->dwTotalPhys = dwHeld32(status.ullTotalPhys);
    lpBuffer->dwAvailPhys = dwHeld32(status.ullAvailPhys);
    lpBuffer->dwTotalPageFile = dwHeld32(status.ullTotalPageFile);
    lpBuffer->dwAvailPageFile = dwHeld32(status.ullAvailPageFile);
    // The 47-bit address space exceeds 32 bits, so the total always reads 0xFFFFFFFF.
    lpBuffer->dwTotalVirtual = dwHeld32(status.ullTotalVirtual);
    lpBuffer->dwAvailVirtual = dwHeld32(status.ullAvailVirtual);
}

BOOL GetProcessMemoryInfo(HANDLE hProcess, PPROCESS_MEMORY_COUNTERS ppsmemCounters, DWORD cb)
{
    // The buffer is checked before the handle, so a call wrong in both reports the buffer error.
    if (!ppsmemCounters || cb < sizeof(PROCESS_MEMORY_COUNTERS)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const DWORD dwProcessId = GetProcessId(hProcess);
    if (dwProcessId == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::string strFolder = "/proc/" + std::to_string(dwProcessId);
    const auto status = readProcFields((strFolder + "/status").c_str(), ':', false);
    // An unreadable status file gives an empty map and ends here too. A process without user
    // memory, such as a zombie, has no VmRSS line.
    if (!status.count("VmRSS")) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Clears only the basic record, even if cb is larger. The quota fields have no source here and
    // stay 0.
    std::memset(ppsmemCounters, 0, sizeof(PROCESS_MEMORY_COUNTERS));
    ppsmemCounters->cb = sizeof(PROCESS_MEMORY_COUNTERS);
    ppsmemCounters->WorkingSetSize = SIZE_T(kibField(status, "VmRSS"));
    ppsmemCounters->PeakWorkingSetSize = SIZE_T(kibField(status, "VmHWM"));
    ppsmemCounters->PagefileUsage = SIZE_T(kibField(status, "VmSize"));
    ppsmemCounters->PeakPagefileUsage = SIZE_T(kibField(status, "VmPeak"));
    // Fields 10 and 12 of the stat line, after the command in parentheses:
    // the minor and the major faults.
    std::ifstream stat(strFolder + "/stat");
    std::string strStat((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command may itself contain spaces and parentheses, so the search is for the last ')': in
    // "7 (a) b) S 1" the fields resume at "S".
    const size_t nClose = strStat.rfind(')');
    if (nClose != std::string::npos) {
        std::istringstream fields(strStat.substr(nClose + 1));
        std::string strField;
        unsigned long long nMinor = 0, nMajor = 0;
        // Counting starts at 3 because the process id and the command, fields 1 and 2, are already
        // cut off.
        for (int i = 3; fields >> strField; ++i) {
            if (i == 10)
                nMinor = std::strtoull(strField.c_str(), nullptr, 10);
            else if (i == 12) {
                nMajor = std::strtoull(strField.c_str(), nullptr, 10);
                break;
            }
        }
        // If the stat file cannot be read, the fault count stays 0 and the call still succeeds
        // with the memory figures.
        ppsmemCounters->PageFaultCount = dwHeld32(nMinor + nMajor);
    }
    return TRUE;
}

namespace {

// Whether the file exists, with the error of its absence set otherwise.
bool bVersionSourceExists(LPCSTR lptstrFilename)
{
    struct stat st {};
    // The tests run left to right, so a null or empty name never reaches the path conversion; it
    // is reported as a missing file.
    if (!lptstrFilename || !*lptstrFilename || ::stat(KvToHostPath(lptstrFilename).c_str(), &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

} // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle)
{
    if (lpdwHandle)
        *lpdwHandle = 0;
    // A missing file keeps the error the helper has set; only an existing one gets the resource
    // error.
    if (bVersionSourceExists(lptstrFilename))
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
}

BOOL GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD, DWORD, LPVOID)
{
    if (bVersionSourceExists(lptstrFilename))
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
}

BOOL VerQueryValueA(const void* pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen)
{
    // The other queries, such as translations and string tables, end here without setting an
    // error.
    if (!pBlock || !lpSubBlock || !lplpBuffer || !puLen || std::strcmp(lpSubBlock, "\\") != 0)
        return FALSE;
    // The record: its length, the length of its value, its type, the key
    // "VS_VERSION_INFO" in UTF-16 with its terminating zero, padding to four
    // bytes, then the fixed part.
    const BYTE* p = static_cast<const BYTE*>(pBlock);
    WORD wLength, wValueLength;
    // The fields are copied out bytewise, so the block needs no alignment. No block size is
    // passed: the caller must supply as many bytes as the record's own length states.
    std::memcpy(&wLength, p, 2);
    std::memcpy(&wValueLength, p + 2, 2);
    static const char szKey[] = "VS_VERSION_INFO";
    // sizeof counts the terminating zero, so the key ends at 6 + 2 * 16 = 38, and rounding up to
    // four puts the value at offset 40.
    const size_t nKeyEnd = 6 + 2 * sizeof(szKey);
    const size_t nValue = (nKeyEnd + 3) & ~size_t(3);
    // The fixed part takes 52 bytes, so a record shorter than 92 bytes is refused.
    if (wLength < nValue + sizeof(VS_FIXEDFILEINFO) || wValueLength < sizeof(VS_FIXEDFILEINFO))
        return FALSE;
    // Each key character is compared as a low byte followed by a zero byte, including the
    // terminator, so a longer key with the same beginning does not match.
    for (size_t i = 0; i < sizeof(szKey); ++i)
        if (p[6 + 2 * i] != BYTE(szKey[i]) || p[7 + 2 * i] != 0)
            return FALSE;
    DWORD dwSignature;
    std::memcpy(&dwSignature, p + nValue, 4);
    if (dwSignature != VS_FFI_SIGNATURE)
        return FALSE;
    *lplpBuffer = const_cast<BYTE*>(p + nValue);
    *puLen = UINT(sizeof(VS_FIXEDFILEINFO));
    // The result points into the caller's block and is valid only as long as that block is.
    return TRUE;
}
