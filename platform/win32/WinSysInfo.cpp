#include "platform/win32/WinSysInfo.h"

#include "platform/win32/WinPath.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// The "key: value" lines of a /proc file (the first record of each key).
std::map<std::string, std::string> readProcFields(const char* pszPath, char chSep, bool bFirstBlockOnly)
{
    std::map<std::string, std::string> fields;
    std::ifstream in(pszPath);
    std::string strLine;
    while (std::getline(in, strLine))
    {
        if (strLine.empty())
        {
            if (bFirstBlockOnly && !fields.empty())
                break;
            continue;
        }
        size_t nSep = strLine.find(chSep);
        if (nSep == std::string::npos)
            continue;
        auto trim = [](std::string s) {
            size_t a = s.find_first_not_of(" \t");
            size_t b = s.find_last_not_of(" \t");
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        std::string strKey = trim(strLine.substr(0, nSep));
        if (!fields.count(strKey))
            fields[strKey] = trim(strLine.substr(nSep + 1));
    }
    return fields;
}

ULONGLONG kibField(const std::map<std::string, std::string>& fields, const char* pszKey)
{
    auto it = fields.find(pszKey);
    return it == fields.end() ? 0 : std::strtoull(it->second.c_str(), nullptr, 10) * 1024ull;
}

// The user address space of a 64-bit process on this host (47 bits).
const ULONGLONG kUserAddressSpace = 1ull << 47;

std::string driveHostFolder(int nDrive)
{
    if (nDrive == 25)
        return "/";
    return KvDrivesRootFolder() + "/" + char('a' + nDrive);
}

bool isNetworkFileSystem(const std::string& strFolder)
{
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
    if (!lpBuffer || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX))
        return FALSE;
    const auto fields = readProcFields("/proc/meminfo", ':', false);
    const ULONGLONG nTotal = kibField(fields, "MemTotal");
    if (nTotal == 0)
        return FALSE;
    ULONGLONG nAvail = fields.count("MemAvailable") ? kibField(fields, "MemAvailable") : kibField(fields, "MemFree");
    if (nAvail > nTotal)
        nAvail = nTotal;
    lpBuffer->ullTotalPhys = nTotal;
    lpBuffer->ullAvailPhys = nAvail;
    lpBuffer->dwMemoryLoad = DWORD((nTotal - nAvail) * 100 / nTotal);
    lpBuffer->ullTotalPageFile = nTotal + kibField(fields, "SwapTotal");
    lpBuffer->ullAvailPageFile = nAvail + kibField(fields, "SwapFree");
    const auto status = readProcFields("/proc/self/status", ':', false);
    const ULONGLONG nUsed = kibField(status, "VmSize");
    lpBuffer->ullTotalVirtual = kUserAddressSpace;
    lpBuffer->ullAvailVirtual = nUsed < kUserAddressSpace ? kUserAddressSpace - nUsed : 0;
    lpBuffer->ullAvailExtendedVirtual = 0;
    return TRUE;
}

DWORD GetLogicalDrives()
{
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
    if (!lpRootPathName || std::strlen(lpRootPathName) != 3 || lpRootPathName[1] != ':'
        || (lpRootPathName[2] != '\\' && lpRootPathName[2] != '/'))
        return DRIVE_NO_ROOT_DIR;
    const char chLower = char(lpRootPathName[0] | 0x20);
    if (chLower < 'a' || chLower > 'z')
        return DRIVE_NO_ROOT_DIR;
    const std::string strFolder = driveHostFolder(chLower - 'a');
    struct stat st {};
    if (::stat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return DRIVE_NO_ROOT_DIR;
    return isNetworkFileSystem(strFolder) ? DRIVE_REMOTE : DRIVE_FIXED;
}

bool KvGetOsRelease(KvOsRelease& release)
{
    auto fields = readProcFields("/etc/os-release", '=', false);
    std::string strName = fields.count("PRETTY_NAME") ? fields["PRETTY_NAME"] : fields["NAME"];
    if (strName.size() >= 2 && (strName.front() == '"' || strName.front() == '\'') && strName.back() == strName.front())
        strName = strName.substr(1, strName.size() - 2);
    struct utsname uts {};
    if (::uname(&uts) == 0)
    {
        if (strName.empty())
            strName = uts.sysname;
        std::sscanf(uts.release, "%d.%d.%d", &release.nMajor, &release.nMinor, &release.nBuild);
    }
    release.strName = KvHostTextToAnsi(strName);
    return !release.strName.empty();
}

bool KvGetProcessorInfo(KvProcessorInfo& info)
{
    long nCount = ::sysconf(_SC_NPROCESSORS_ONLN);
    info.nCount = nCount > 0 ? int(nCount) : 0;
    auto fields = readProcFields("/proc/cpuinfo", ':', true);
    if (fields.empty())
        return false;
    info.strName = KvHostTextToAnsi(fields.count("model name") ? fields["model name"] : fields["Processor"]);
    info.strVendor = KvHostTextToAnsi(fields["vendor_id"]);
    struct utsname uts {};
    std::string strArch = ::uname(&uts) == 0 ? uts.machine : "";
    if (fields.count("cpu family"))
        info.strIdentifier = strArch + " Family " + fields["cpu family"] + " Model " + fields["model"] + " Stepping "
            + fields["stepping"];
    else
        info.strIdentifier = strArch;
    info.nMHz = fields.count("cpu MHz") ? int(std::atof(fields["cpu MHz"].c_str())) : 0;
    return true;
}

ULONGLONG KvGetProcessWorkingSet()
{
    return kibField(readProcFields("/proc/self/status", ':', false), "VmRSS");
}

bool KvIsUserAdministrator()
{
    if (::geteuid() == 0)
        return true;
    int nGroups = ::getgroups(0, nullptr);
    if (nGroups <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(nGroups));
    nGroups = ::getgroups(nGroups, groups.data());
    for (int i = 0; i < nGroups; ++i)
    {
        if (struct group* pGroup = ::getgrgid(groups[size_t(i)]))
        {
            for (const char* pszName : {"sudo", "wheel", "admin"})
                if (std::strcmp(pGroup->gr_name, pszName) == 0)
                    return true;
        }
    }
    return false;
}

bool KvGetUserDisplayName(std::string& strName)
{
    struct passwd entry {};
    struct passwd* pFound = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &pFound) != 0 || pFound == nullptr
        || pFound->pw_gecos == nullptr)
        return false;
    std::string strComment = pFound->pw_gecos;
    strComment = strComment.substr(0, strComment.find(','));
    if (strComment.empty())
        return false;
    strName = strComment;
    return true;
}
