#include "RuntimeTestSupport.h"

#include "runtime/PathManager.h"
#include "platform/win32/WinFile.h"

// Each case runs in the test's own drive C:, with C:\kap\exe and
// C:\work\sub made; the current directory is C:\work.
class PathManagerTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        std::filesystem::create_directories(DrivePath("c/kap/exe"));
        std::filesystem::create_directories(DrivePath("c/work/sub"));
        char sz[4096] = {};
        GetCurrentDirectory(sizeof sz, sz);
        m_strSaved = sz;
        ASSERT_TRUE(SetCurrentDirectory("C:\\work"));
    }
    void TearDown() override
    {
        SetCurrentDirectory(m_strSaved);
        RuntimeDrivesTest::TearDown();
    }
    CString m_strSaved;
};

TEST_F(PathManagerTest, PathsAreMadeAbsoluteAgainstTheCurrentDirectoryAndItStaysWhereItWas)
{
    const struct
    {
        const char* pszPath;
        const char* pszExpected;
    } aCases[] = {
        {"C:\\kap\\exe", "C:\\kap\\exe"},
        {"c:/kap/exe/KAP.INI", "C:\\kap\\exe\\KAP.INI"},
        {"sub\\a.txt", "C:\\work\\sub\\a.txt"},
        {"a.txt", "C:\\work\\a.txt"},
        {"C:\\kap\\exe\\.", "C:\\kap\\exe\\"},
        {"C:\\kap\\exe\\..", "C:\\kap\\"},
        // The program's own INI names stay bare, in lower case.
        {"KAP.INI", "kap.ini"},
        {"StelMark.ini", "stelmark.ini"},
        // A folder that cannot be entered resolves to the current directory.
        {"C:\\nowhere\\b.txt", "C:\\work\\b.txt"},
    };
    for (const auto& c : aCases)
        EXPECT_STREQ(PathManager::strMakeAbsolute(c.pszPath), c.pszExpected) << c.pszPath;
    char sz[4096] = {};
    GetCurrentDirectory(sizeof sz, sz);
    EXPECT_STREQ(sz, "C:\\work");
}

TEST_F(PathManagerTest, TheProgramFolderComesFromTheIniWithItsVariablesExpanded)
{
    const CString strIni = "C:\\settings\\kapsetup.ini";
    // No INI at all: the default folder.
    EXPECT_STREQ(strReadDirectorySetting(strIni), "c:\\kap\\exe");
    EXPECT_STREQ(PathManager(strIni).m_strExeFolder, "C:\\kap\\exe");

    CKvScopedEnv root("KVTEST_ROOT", "C:\\work");
    WritePrivateProfileString("Directories", "Exe", "%KVTEST_ROOT%\\sub", strIni);
    EXPECT_STREQ(strReadDirectorySetting(strIni), "C:\\work\\sub");
    EXPECT_STREQ(PathManager(strIni).m_strExeFolder, "C:\\work\\sub");
}
