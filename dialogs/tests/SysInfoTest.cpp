// The system facts for the support report, and the size and version of any
// file.
#include "DialogsTestSupport.h"

#include "dialogs/SysInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <string>

namespace {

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
    std::string strFullName = pAccount->pw_gecos != nullptr ? pAccount->pw_gecos : "";
    strFullName = strFullName.substr(0, strFullName.find(','));
    EXPECT_EQ(std::string((LPCTSTR)info.m_strUserDisplayName), strFullName);
    EXPECT_GT(info.nGetProcessMemoryKb(), 0);
}

TEST_F(SysInfoTest, FileVersionGivesTheSizeAndFailsForMissingFiles)
{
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
        long nMajor = 9, nMinor = 9, nBuild = 9, nRevision = 9;
        DWORD nSize = 9;
        EXPECT_EQ(bGetFileVersion(c.pszPath, nMajor, nMinor, nBuild, nRevision, nSize), c.bResult);
        EXPECT_EQ(nSize, c.nSize);
        EXPECT_EQ(nMajor + nMinor + nBuild + nRevision, 0);
    }
}

} // namespace
