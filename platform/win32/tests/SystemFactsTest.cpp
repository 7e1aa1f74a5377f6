// The system's calls for facts about the machine, its version, the process
// and the user's token, answered from this host.
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinSysInfo.h"
#include "platform/win32/WinToken.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Compares the answers of the Win32 calls with what the host reports through POSIX calls, or with
// a record built here byte by byte. Refusals matter as much as answers: a call gets a short
// buffer, a closed handle or an unknown name, and GetLastError is read straight after it, before
// another call can replace the code. Most size arguments go in as room and come back as a count,
// so steps that reuse one depend on the call before.
TEST(SystemFacts, VersionIsTheKernelsReleaseAsAnNtWorkstation)
{
    struct utsname uts {};
    ASSERT_EQ(uname(&uts), 0);
    unsigned nMajor = 0, nMinor = 0, nBuild = 0;
    // A field the pattern does not reach keeps its 0. A release of "6.8.0-45-generic" gives 6, 8
    // and 0.
    std::sscanf(uts.release, "%u.%u.%u", &nMajor, &nMinor, &nBuild);

    OSVERSIONINFOEXA extended {};
    extended.dwOSVersionInfoSize = sizeof(extended);
    // Filled with ones so that the 0 expected below can only come from the call.
    extended.wSuiteMask = 0xFFFF;
    ASSERT_TRUE(GetVersionExA(&extended));
    EXPECT_EQ(extended.dwMajorVersion, nMajor);
    EXPECT_EQ(extended.dwMinorVersion, nMinor);
    EXPECT_EQ(extended.dwBuildNumber, nBuild);
    EXPECT_EQ(extended.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_STREQ(extended.szCSDVersion, "");
    EXPECT_EQ(extended.wProductType, VER_NT_WORKSTATION);
    EXPECT_EQ(extended.wSuiteMask, 0);

    const DWORD dwPacked = GetVersion();
    // A clear top bit marks the NT family in the packed form.
    EXPECT_EQ(dwPacked & 0x80000000u, 0u);
    // Each packed part has only 8 bits, hence the casts: 6.8 packs into the low word as 0x0806,
    // and a minor number of 300 would compare as 44.
    EXPECT_EQ(LOBYTE(LOWORD(dwPacked)), BYTE(nMajor));
    EXPECT_EQ(HIBYTE(LOWORD(dwPacked)), BYTE(nMinor));

    OSVERSIONINFOA wrongSize {};
    wrongSize.dwOSVersionInfoSize = sizeof(wrongSize) - 4;
    EXPECT_FALSE(GetVersionExA(&wrongSize));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));

    SYSTEM_INFO system {};
    GetSystemInfo(&system);
    EXPECT_EQ(system.dwNumberOfProcessors, DWORD(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(system.dwPageSize, DWORD(sysconf(_SC_PAGESIZE)));
}

// The process's counters by a handle opened by its id; a record too small
// and a process that does not run are refused.
TEST(SystemFacts, ProcessMemoryByAnOpenedHandle)
{
    HANDLE hProcess = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId());
    ASSERT_NE(hProcess, nullptr);
    EXPECT_EQ(GetProcessId(hProcess), GetCurrentProcessId());
    PROCESS_MEMORY_COUNTERS counters {};
    EXPECT_FALSE(GetProcessMemoryInfo(hProcess, &counters, sizeof(counters) - 1));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_TRUE(GetProcessMemoryInfo(hProcess, &counters, sizeof(counters)));
    // The test never sets cb itself, so the size found here was written by the call.
    EXPECT_EQ(counters.cb, DWORD(sizeof(counters)));
    EXPECT_GT(counters.WorkingSetSize, 0u);
    EXPECT_GE(counters.PeakWorkingSetSize, counters.WorkingSetSize);
    // Committed and resident memory are different measures, so half the working set is only a
    // rough floor.
    EXPECT_GT(counters.PagefileUsage, counters.WorkingSetSize / 2);
    EXPECT_TRUE(CloseHandle(hProcess));
    EXPECT_FALSE(GetProcessMemoryInfo(hProcess, &counters, sizeof(counters)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    // The current process's pseudo handle needs neither opening nor closing.
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)));
    // This id lies far above those Linux hands out, so no running process can have it.
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 0x7FFFFFF0u), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(SystemFacts, TokenGroupsGrowTheirBufferAndHoldTheAccountsGroups)
{
    HANDLE hToken = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &hToken));
    DWORD nNeeded = 0;
    // In a 64-bit build the count, its padding and one entry already take 24 bytes, so 16 cannot
    // hold even one group.
    std::vector<BYTE> small(16);
    EXPECT_FALSE(GetTokenInformation(hToken, TokenGroups, small.data(), DWORD(small.size()), &nNeeded));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_GT(nNeeded, small.size());
    // The refused call reported the size, so the second call gets exactly that much room.
    std::vector<BYTE> buffer(nNeeded);
    ASSERT_TRUE(GetTokenInformation(hToken, TokenGroups, buffer.data(), nNeeded, &nNeeded));
    EXPECT_FALSE(GetTokenInformation(hToken, TokenUser, buffer.data(), nNeeded, &nNeeded));
    // Both pointers look into buffer, which must stay alive and unresized until the last lookup.
    const auto* pGroups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
    const SID_AND_ATTRIBUTES* pEntries = pGroups->Groups;

    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    // With the sub-authorities 2 and the group id, group 1000 becomes S-1-22-2-1000.
    SID_IDENTIFIER_AUTHORITY unixGroups = {{0, 0, 0, 0, 0, 22}};
    PSID pAdministrators = nullptr, pEveryone = nullptr, pOwnGroup = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                         0, &pAdministrators));
    ASSERT_TRUE(AllocateAndInitializeSid(&world, 1, 0, 0, 0, 0, 0, 0, 0, 0, &pEveryone));
    ASSERT_TRUE(AllocateAndInitializeSid(&unixGroups, 2, 2, DWORD(getegid()), 0, 0, 0, 0, 0, 0, &pOwnGroup));
    // A SID has 8 bytes of header and 4 for each sub-authority: 8 + 2 * 4 = 16.
    EXPECT_EQ(GetLengthSid(pAdministrators), 16u);
    EXPECT_FALSE(EqualSid(pAdministrators, pEveryone));
    // Compares SIDs by content, since those made here lie at other addresses than the token's.
    auto attributesOf = [&](PSID pSid) -> long {
        for (DWORD i = 0; i < pGroups->GroupCount; ++i)
            if (EqualSid(pEntries[i].Sid, pSid))
                return long(pEntries[i].Attributes);
        return -1;
    };
    EXPECT_NE(attributesOf(pEveryone) & SE_GROUP_ENABLED, 0);
    EXPECT_NE(attributesOf(pOwnGroup), -1);
    if (geteuid() == 0)
        EXPECT_NE(attributesOf(pAdministrators) & SE_GROUP_ENABLED, 0);
    FreeSid(pAdministrators);
    FreeSid(pEveryone);
    FreeSid(pOwnGroup);
    EXPECT_TRUE(CloseHandle(hToken));
    // Buffer and size still suffice, so only the closed handle can cause this refusal.
    EXPECT_FALSE(GetTokenInformation(hToken, TokenGroups, buffer.data(), nNeeded, &nNeeded));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(SystemFacts, OlderMemoryStatusHoldsItsCountsTo32Bits)
{
    MEMORYSTATUSEX wide {};
    wide.dwLength = sizeof(wide);
    ASSERT_TRUE(GlobalMemoryStatusEx(&wide));
    MEMORYSTATUS older {};
    GlobalMemoryStatus(&older);
    EXPECT_EQ(older.dwLength, DWORD(sizeof(older)));
    // A larger count stops at the limit and does not wrap: 6 GiB reads as 0xFFFFFFFF, not as
    // 0x80000000.
    EXPECT_EQ(older.dwTotalPhys, std::min<SIZE_T>(wide.ullTotalPhys, 0xFFFFFFFFu));
    // The address space of this process is beyond 4 GiB.
    EXPECT_EQ(older.dwTotalVirtual, SIZE_T(0xFFFFFFFFu));
}

// A version-information record: its lengths, type, key, padding and the
// fixed part with the file version 3.1.4.1592.
std::vector<BYTE> versionRecord(DWORD dwSignature)
{
    // The value starts at 40: three words take 6 bytes, the key's 16 wide characters 32, and 38 is
    // padded to a multiple of 4.
    std::vector<BYTE> record(40 + sizeof(VS_FIXEDFILEINFO), 0);
    const WORD wLength = WORD(record.size()), wValue = WORD(sizeof(VS_FIXEDFILEINFO));
    std::memcpy(&record[0], &wLength, 2);
    std::memcpy(&record[2], &wValue, 2);
    const char szKey[] = "VS_VERSION_INFO";
    // Writes the low byte of each UTF-16 character and leaves the high one 0; sizeof counts the
    // closing zero too.
    for (size_t i = 0; i < sizeof(szKey); ++i)
        record[6 + 2 * i] = BYTE(szKey[i]);
    VS_FIXEDFILEINFO fixed {};
    fixed.dwSignature = dwSignature;
    // MAKELONG takes the low word first, so 3.1 is stored as 0x00030001 and 4.1592 as 0x00040638.
    fixed.dwFileVersionMS = MAKELONG(1, 3);
    fixed.dwFileVersionLS = MAKELONG(1592, 4);
    std::memcpy(&record[40], &fixed, sizeof(fixed));
    return record;
}

TEST(SystemFacts, FileVersionInformation)
{
    std::vector<BYTE> record = versionRecord(VS_FFI_SIGNATURE);
    LPVOID pValue = nullptr;
    UINT nValue = 0;
    ASSERT_TRUE(VerQueryValueA(record.data(), "\\", &pValue, &nValue));
    EXPECT_EQ(nValue, UINT(sizeof(VS_FIXEDFILEINFO)));
    // The value points into record, which must outlive it.
    const auto* pFixed = static_cast<const VS_FIXEDFILEINFO*>(pValue);
    EXPECT_EQ(HIWORD(pFixed->dwFileVersionMS), 3);
    EXPECT_EQ(LOWORD(pFixed->dwFileVersionLS), 1592);
    EXPECT_FALSE(VerQueryValueA(record.data(), "\\StringFileInfo", &pValue, &nValue));
    // Only the signature differs from the accepted record, so the refusal rests on it alone.
    std::vector<BYTE> unsigned_ = versionRecord(0x12345678u);
    EXPECT_FALSE(VerQueryValueA(unsigned_.data(), "\\", &pValue, &nValue));

    // The host's files carry none.
    char szProgram[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileName(nullptr, szProgram, sizeof(szProgram)), 0u);
    // Starts at 7 so that the 0 expected below shows the call wrote it.
    DWORD dwHandle = 7;
    EXPECT_EQ(GetFileVersionInfoSizeA(szProgram, &dwHandle), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(dwHandle, 0u);
    EXPECT_FALSE(GetFileVersionInfoA(szProgram, 0, 64, record.data()));
    // A missing file gets another error than a file without version information.
    EXPECT_EQ(GetFileVersionInfoSizeA("Z:\\no\\such\\file.exe", &dwHandle), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(SystemFacts, DisplayNameNeedsRoomForItsZero)
{
    char szName[256] = {};
    ULONG nSize = sizeof(szName);
    if (!GetUserNameExA(NameDisplay, szName, &nSize)) {
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NONE_MAPPED));  // an account without a full name
        return;
    }
    // On success the size comes back as the length without the zero.
    const ULONG nLength = nSize;
    EXPECT_EQ(nLength, ULONG(std::strlen(szName)));
    // Room for the characters alone is refused, and the size becomes what is needed: a name of 7
    // characters offered 7 asks for 8.
    nSize = nLength;
    EXPECT_FALSE(GetUserNameExA(NameDisplay, szName, &nSize));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MORE_DATA));
    EXPECT_EQ(nSize, nLength + 1);
    nSize = sizeof(szName);
    EXPECT_FALSE(GetUserNameExA(NameSamCompatible, szName, &nSize));
}

} // namespace
