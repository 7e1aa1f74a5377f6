// The system facts for the support report, and the size and version of any
// file.
#include "DialogsTestSupport.h"

#include "dialogs/SysInfo.h"
#include "platform/win32/WinToken.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Compares what CSysInfo gathers with the same facts read straight from the host: the account
// record, /proc and the group list. An object starts out nearly empty, and vCollect fills it along
// a path chosen by m_bNT, which a test may change beforehand. The naming of a system, the search
// through token groups and the file version are free functions, checked with tables of prepared
// input.
class SysInfoTest : public DialogsTest
{
};

TEST_F(SysInfoTest, CollectingFillsTheMachineAndProgramFacts)
{
    CSysInfo info;
    EXPECT_FALSE(info.m_bCollected);
    EXPECT_GT(info.m_tCreated, 0);
    info.vCollect();
    EXPECT_TRUE(info.m_bCollected);
    EXPECT_EQ(info.m_strProgramFolder.Right(1), CString("\\"));
    EXPECT_GT(info.m_nProcessors, 0);
    EXPECT_GT(info.m_nTotalPhys, 0u);
    EXPECT_LE(info.m_nAvailPhys, info.m_nTotalPhys);
    EXPECT_LE(info.m_nMemoryLoad, 100);
    EXPECT_FALSE(info.m_strUserName.IsEmpty());
    // The display name is the account's full name: the first field of its
    // comment, empty for an account that keeps none.
    const passwd* pAccount = getpwuid(geteuid());
    ASSERT_NE(pAccount, nullptr);
    // The comment field may be null, and without a comma find gives npos, so substr keeps the
    // whole text. "Full Name,Room 2" becomes "Full Name".
    std::string strFullName = pAccount->pw_gecos != nullptr ? pAccount->pw_gecos : "";
    strFullName = strFullName.substr(0, strFullName.find(','));
    EXPECT_EQ(std::string((LPCTSTR)info.m_strUserDisplayName), strFullName);
    EXPECT_GT(info.nGetProcessMemoryKb(), 0);
}

// Without the process-status library's call the working set reads 0 kB:
// before collecting, the call is not at hand, as on a machine without it.
TEST_F(SysInfoTest, ProcessMemoryNeedsTheProcessStatusCall)
{
    CSysInfo info;
    EXPECT_EQ(info.nGetProcessMemoryKb(), 0);
    info.vCollect();
    ASSERT_NE(info.m_pfnGetProcessMemoryInfo, nullptr);
    std::ifstream status("/proc/self/status");
    std::string strLine;
    long nResidentKb = 0;
    // A line such as "VmRSS:     5124 kB" loses its first six characters; stol skips the blanks
    // and stops before the unit, which gives 5124. The comparison allows a quarter either way:
    // 8000 kB takes 6000 to 10000.
    while (std::getline(status, strLine))
        if (strLine.rfind("VmRSS:", 0) == 0)
            nResidentKb = std::stol(strLine.substr(6));
    // The resident set moves a little between the two readings.
    EXPECT_NEAR(double(info.nGetProcessMemoryKb()), double(nResidentKb), double(nResidentKb) / 4);
    info.m_pfnGetProcessMemoryInfo = nullptr;
    EXPECT_EQ(info.nGetProcessMemoryKb(), 0);
}

// The facts this host gives through the system's calls and keys: the name of
// a system after XP is empty (no service pack, a workstation), the processor
// comes from its key, the browser and data-access versions have no key here.
TEST_F(SysInfoTest, CollectingReadsTheVersionProcessorKeyAndToken)
{
    CSysInfo info;
    // The family is set from construction on, before anything is collected, which is what lets a
    // test change m_bNT itself and then collect.
    EXPECT_TRUE(info.m_bNT);
    info.vCollect();
    OSVERSIONINFOA version {};
    version.dwOSVersionInfoSize = sizeof(version);
    ASSERT_TRUE(GetVersionExA(&version));
    EXPECT_EQ(info.m_nMajorVersion, int(version.dwMajorVersion));
    EXPECT_EQ(info.m_nMinorVersion, int(version.dwMinorVersion));
    EXPECT_EQ(info.m_nBuild, int(version.dwBuildNumber));
    if (version.dwMajorVersion > 5)
        EXPECT_EQ(info.m_strWindowsName, CString(""));
    EXPECT_EQ(info.m_nServicePack, 0);

    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string strLine, strModel;
    // The first "model name" line is enough. Its text starts two characters after the colon, past
    // the blank. A host without such a line leaves strModel empty, and the comparison is skipped.
    while (strModel.empty() && std::getline(cpuinfo, strLine))
        if (strLine.rfind("model name", 0) == 0)
            strModel = strLine.substr(strLine.find(':') + 2);
    if (!strModel.empty())
        EXPECT_EQ(std::string((LPCTSTR)info.m_strProcessorName), strModel);
    EXPECT_EQ(info.m_strProcessorIdentifier.IsEmpty(), false);

    for (int n : info.m_anBrowserVersion)
        EXPECT_EQ(n, 0);
    for (int n : info.m_anDataAccessVersion)
        EXPECT_EQ(n, 0);

    bool bAdministering = geteuid() == 0;
    // Asked with a size of 0, getgroups gives the number of groups without writing any. A failure
    // gives -1, which is held to 0 for the vector.
    const int nGroups = getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(nGroups > 0 ? nGroups : 0));
    if (nGroups > 0 && getgroups(nGroups, groups.data()) < 0)
        groups.clear();
    // The list from getgroups need not contain the effective group, so it is added. A duplicate
    // does no harm, as one match is enough.
    groups.push_back(getegid());
    // A group without an entry gives null and is skipped. getgrgid may reuse its record on the
    // next call, so the name is compared at once.
    for (gid_t gid : groups)
        if (const group* pGroup = getgrgid(gid))
            for (const char* pszName : {"sudo", "wheel", "admin"})
                bAdministering = bAdministering || std::strcmp(pGroup->gr_name, pszName) == 0;
    EXPECT_EQ(info.m_bAdministrator, bAdministering ? 1 : 0);
}

// Outside the NT family the user always administers, there is no
// process-status library, and memory comes from the older call, whose counts
// are held to 32 bits.
TEST_F(SysInfoTest, CollectingOutsideTheNtFamilyTakesTheOlderCalls)
{
    CSysInfo nt;
    nt.vCollect();
    CSysInfo older;
    // Has to be set before collecting, since vCollect chooses its calls by it.
    older.m_bNT = false;
    older.vCollect();
    EXPECT_EQ(older.m_bAdministrator, 1);
    EXPECT_EQ(older.m_pfnGetProcessMemoryInfo, nullptr);
    EXPECT_EQ(older.m_pfnGlobalMemoryStatusEx, nullptr);
    EXPECT_EQ(older.nGetProcessMemoryKb(), 0);
    EXPECT_EQ(older.m_nServicePack, 0);
    // Each older total is the wide count cut off at 0xFFFFFFFF: 16 GB, 17179869184 bytes, becomes
    // 4294967295, while 2 GB stays as it is.
    const std::pair<uint64_t, uint64_t> counts[] = {
        {older.m_nTotalPhys, nt.m_nTotalPhys},
        {older.m_nTotalPageFile, nt.m_nTotalPageFile},
        {older.m_nTotalVirtual, nt.m_nTotalVirtual},
    };
    for (const auto& [nOlder, nWide] : counts) {
        EXPECT_GT(nOlder, 0u);
        EXPECT_EQ(nOlder, std::min<uint64_t>(nWide, 0xFFFFFFFFu));
    }
    EXPECT_LE(older.m_nAvailVirtual, 0xFFFFFFFFu);
}

TEST_F(SysInfoTest, WindowsNameFollowsTheVersionTable)
{
    struct Case
    {
        bool bNT;
        DWORD dwMajor, dwMinor;
        // Outside NT the text is joined as it stands, so " C" brings its own blank. In the NT
        // family a blank is put before a text that is not empty, which is why a system without a
        // name gives " Service Pack 1".
        const char* pszServicePack;
        // False passes no extended record, and XP then gets no edition: "Windows XP" alone.
        bool bExtended;
        BYTE wProductType;
        WORD wSuiteMask;
        const char* pszName;
        // A digit 0 does not count: "Service Pack 2, v.2180" gives 1 and "Service Pack 2 build
        // 3000" gives 2. A letter after the digit is ignored, so "6a" is 6, and a text without
        // digits gives 0.
        int nServicePack;
    };
    const BYTE ws = VER_NT_WORKSTATION, srv = VER_NT_SERVER, dc = VER_NT_DOMAIN_CONTROLLER;
    // Suite bits become words in the name: data centre, back office and enterprise together give
    // "Advanced DataCenter BackOffice". A version the table does not know, such as 4.3 outside NT,
    // has an empty name and keeps just the text.
    const Case cases[] = {
        {false, 4, 0, " C", false, 0, 0, "Windows 95 C", 0},
        {false, 4, 10, " A", false, 0, 0, "Windows 98 A", 0},
        {false, 4, 90, "", false, 0, 0, "Windows ME", 0},
        {false, 4, 3, "x", false, 0, 0, "x", 0},
        // NT 4.0 reads the extended record from its sixth service pack on.
        {true, 4, 0, "Service Pack 5", true, ws, 0, "Windows NT 4.0 Service Pack 5", 5},
        {true, 4, 0, "Service Pack 6", true, ws, 0, "Windows NT 4.0 Workstation Service Pack 6", 6},
        {true, 4, 0, "Service Pack 6a", true, srv, 0, "Windows NT 4.0 Server Service Pack 6a", 6},
        {true, 5, 0, "", true, ws, 0, "Windows 2000 Professional", 0},
        {true, 5, 0, "Service Pack 4", true, srv, VER_SUITE_ENTERPRISE | VER_SUITE_TERMINAL,
         "Windows 2000 Advanced Terminal Server Service Pack 4", 4},
        {true, 5, 0, "", true, dc, VER_SUITE_BACKOFFICE | VER_SUITE_DATACENTER | VER_SUITE_ENTERPRISE,
         "Windows 2000 Advanced DataCenter BackOffice Server Domain Controller", 0},
        {true, 5, 1, "Service Pack 3", true, ws, VER_SUITE_PERSONAL, "Windows XP Home Edition Service Pack 3", 3},
        {true, 5, 1, "", true, ws, 0, "Windows XP Professional Edition", 0},
        {true, 5, 1, "", false, ws, 0, "Windows XP", 0},
        // The smallest digit anywhere in the text is the service pack.
        {true, 5, 1, "Service Pack 2, v.2180", true, ws, 0, "Windows XP Professional Edition Service Pack 2, v.2180", 1},
        {true, 5, 1, "Service Pack 2 build 3000", true, ws, 0,
         "Windows XP Professional Edition Service Pack 2 build 3000", 2},
        {true, 5, 1, "Beta", true, ws, 0, "Windows XP Professional Edition", 0},
        // After XP the table gives no name; server suffixes of major 5 only.
        {true, 6, 0, "", true, ws, 0, "", 0},
        {true, 6, 1, "Service Pack 1", true, ws, 0, " Service Pack 1", 1},
        {true, 6, 1, "", true, dc, VER_SUITE_ENTERPRISE, " Domain Controller", 0},
        {true, 7, 3, "", true, ws, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        OSVERSIONINFOA version {};
        version.dwOSVersionInfoSize = sizeof(version);
        version.dwMajorVersion = c.dwMajor;
        version.dwMinorVersion = c.dwMinor;
        version.dwPlatformId = c.bNT ? VER_PLATFORM_WIN32_NT : VER_PLATFORM_WIN32_WINDOWS;
        std::strcpy(version.szCSDVersion, c.pszServicePack);
        OSVERSIONINFOEXA extended {};
        extended.dwOSVersionInfoSize = sizeof(extended);
        extended.dwMajorVersion = c.dwMajor;
        extended.dwMinorVersion = c.dwMinor;
        std::strcpy(extended.szCSDVersion, c.pszServicePack);
        extended.wProductType = c.wProductType;
        extended.wSuiteMask = c.wSuiteMask;
        int nServicePack = 0;
        EXPECT_EQ(std::string((LPCTSTR)strGetWindowsName(c.bNT, version, c.bExtended ? &extended : nullptr,
                                                          nServicePack)),
                  c.pszName);
        EXPECT_EQ(nServicePack, c.nServicePack);
    }
}

// Any group of the token that is the identifier counts, enabled or held only
// for deny (the filtered token of an administrator who has not raised his
// rights).
TEST_F(SysInfoTest, TokenGroupsCountWhateverTheirAttributes)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID pAdministrators = nullptr, pUsers = nullptr, pEveryone = nullptr;
    // Two sub-authorities, the built-in domain and the alias, make S-1-5-32-544 for the
    // administrators and S-1-5-32-545 for the users; everyone is S-1-1-0.
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                         0, &pAdministrators));
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0,
                                         0, &pUsers));
    ASSERT_TRUE(AllocateAndInitializeSid(&world, 1, 0, 0, 0, 0, 0, 0, 0, 0, &pEveryone));
    struct Case
    {
        const char* pszName;
        std::vector<std::pair<PSID, DWORD>> groups;
        bool bHolds;
    };
    const DWORD on = SE_GROUP_ENABLED | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_MANDATORY;
    const Case cases[] = {
        {"enabled", {{pEveryone, on}, {pAdministrators, on | SE_GROUP_OWNER}}, true},
        {"deny only", {{pEveryone, on}, {pUsers, on}, {pAdministrators, SE_GROUP_USE_FOR_DENY_ONLY}}, true},
        {"not a member", {{pEveryone, on}, {pUsers, on}}, false},
        {"no groups", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // TOKEN_GROUPS ends in an array declared with one entry, and the further entries run on
        // behind it. The buffer holds the record and one entry more than the row has, so the row
        // without groups works as well.
        std::vector<BYTE> buffer(sizeof(TOKEN_GROUPS) + (c.groups.size() + 1) * sizeof(SID_AND_ATTRIBUTES));
        auto* pGroups = reinterpret_cast<TOKEN_GROUPS*>(buffer.data());
        pGroups->GroupCount = DWORD(c.groups.size());
        SID_AND_ATTRIBUTES* pEntries = pGroups->Groups;
        for (size_t i = 0; i < c.groups.size(); ++i)
            pEntries[i] = {c.groups[i].first, c.groups[i].second};
        EXPECT_EQ(bTokenGroupsHold(*pGroups, pAdministrators), c.bHolds);
    }
    // The rows hold bare pointers to the identifiers, so these are freed after the last row.
    FreeSid(pAdministrators);
    FreeSid(pUsers);
    FreeSid(pEveryone);
}

TEST_F(SysInfoTest, FileVersionGivesTheSizeAndFailsForMissingFiles)
{
    // The host file below drives/c is what the program sees as C:\tools\plain.dat.
    WriteHostFile(m_root / "drives" / "c" / "tools" / "plain.dat", std::string(1234, 'x'));
    struct Case
    {
        const char* pszPath;
        bool bResult;
        DWORD nSize;
    };
    const Case cases[] = {
        {"", false, 0},
        {"C:\\tools\\missing.exe", false, 0},
        {"C:\\tools\\plain.dat", true, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPath);
        // Starting from 9 shows that the function clears its results on failure too. plain.dat
        // carries no version, yet the call succeeds with 1234 bytes and a version of zeros.
        long nMajor = 9, nMinor = 9, nBuild = 9, nRevision = 9;
        DWORD nSize = 9;
        EXPECT_EQ(bGetFileVersion(c.pszPath, nMajor, nMinor, nBuild, nRevision, nSize), c.bResult);
        EXPECT_EQ(nSize, c.nSize);
        EXPECT_EQ(nMajor + nMinor + nBuild + nRevision, 0);
    }
}

} // namespace
