// Settings by section and key id: defaults written back on first read,
// folder keys from the setup INI and never stored, expansion in section 0.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapApp.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource.h"
#include "project/SettingsResolver.h"

namespace {

// Reads and writes settings through numeric section and key ids and checks both the value returned
// and the text left in the INI files on the test drive. The application's INI holds the user's
// values and the setup INI those of the installation; the tests write either file directly to set
// a starting state. Several tests begin with no application INI at all, so that its existence
// afterwards shows whether a call stored anything.
class SettingsResolverTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
    std::filesystem::path AppIni() const { return DrivePath("c/settings/KapViewer.ini"); }
    std::filesystem::path SetupIni() const { return DrivePath("c/settings/KapViewerSetup.ini"); }
};

TEST_F(SettingsResolverTest, AbsentValuesGiveTheirDefaultAndAreStoredOnce)
{
    // There is no file yet: the default 3 is returned and also written, which the next line finds
    // in the file.
    EXPECT_EQ(nGetSetting(5, 52), 3);
    EXPECT_NE(ReadHostFile(AppIni()).find("[Security]\r\nAutoSaveTime=3"), std::string::npos);
    WriteHostFile(AppIni(), "[Security]\r\nAutoSaveTime=7\r\nUndoSteps=-32768\r\n");
    // A stored value wins over the default.
    EXPECT_EQ(nGetSetting(5, 52), 7);
    // The stored marker of an absent number is overwritten by the default.
    EXPECT_EQ(nGetSetting(5, 53), 10);
    EXPECT_NE(ReadHostFile(AppIni()).find("UndoSteps=10"), std::string::npos);
    // Integer keys of a text section stay integers; text keys of an
    // integer section stay texts.
    EXPECT_EQ(nGetSetting(2, 21), 1);
    EXPECT_EQ(strGetSetting(5, SETTING_KEY_BACKUP), CString());
    EXPECT_EQ(strGetSetting(0, 8), CString("True"));
}

TEST_F(SettingsResolverTest, AnEmptyDefaultIsStoredOnceAndNotRewrittenAtEachRead)
{
    EXPECT_EQ(strGetSetting(1, 13), CString());
    const std::string strStored = ReadHostFile(AppIni());
    EXPECT_NE(strStored.find("[Printer]\r\nSignature=\r\n"), std::string::npos);
    // Comparing the file's text would miss a rewrite with the same content, so the number of own
    // file changes is compared too.
    const ULONGLONG nChanges = KvOwnFileChanges();
    EXPECT_EQ(strGetSetting(1, 13), CString());
    EXPECT_EQ(KvOwnFileChanges(), nChanges);
    EXPECT_EQ(ReadHostFile(AppIni()), strStored);
    // A stored empty text is still absent: a key with a default takes it.
    WriteHostFile(AppIni(), "[Directories]\r\nUseNewJobWizard=\r\n");
    EXPECT_EQ(strGetSetting(0, 8), CString("True"));
    EXPECT_NE(ReadHostFile(AppIni()).find("UseNewJobWizard=True\r\n"), std::string::npos);
}

TEST_F(SettingsResolverTest, FolderKeysLookInBothFilesAndAreNeverWrittenByDefault)
{
    // Folder values come back with a closing backslash, including those the files store without
    // one.
    EXPECT_EQ(strGetSetting(0, SETTING_KEY_ROOT), CString("c:\\kapviewer\\"));
    EXPECT_EQ(strGetSetting(0, SETTING_KEY_EXE), CString("c:\\kap\\exe\\"));
    EXPECT_FALSE(std::filesystem::exists(AppIni()));
    // The root and program folders cannot be stored even on request: both writes leave no file
    // behind.
    vSetSettingString(0, SETTING_KEY_ROOT, "c:\\elsewhere");
    vSetSettingString(0, SETTING_KEY_EXE, "c:\\elsewhere");
    EXPECT_FALSE(std::filesystem::exists(AppIni()));

    WriteHostFile(SetupIni(), "[Directories]\r\nSystem=c:\\setup\\sys\r\nProject=c:\\setupjobs\r\n");
    WriteHostFile(AppIni(), "[Directories]\r\nSystem=c:\\app\\sys\r\n");
    // Both files name a system folder, and the setup's wins.
    EXPECT_EQ(strGetSetting(0, SETTING_KEY_SYSTEM), CString("c:\\setup\\sys\\"));
    EXPECT_EQ(strGetSetting(0, SETTING_KEY_PROJECT), CString("c:\\setupjobs\\"));
    // The project folder can be set by the user, and the value set then wins over the setup's
    // c:\setupjobs.
    vSetSettingString(0, SETTING_KEY_PROJECT, "c:\\appjobs");
    EXPECT_EQ(strGetSetting(0, SETTING_KEY_PROJECT), CString("c:\\appjobs\\"));
}

TEST_F(SettingsResolverTest, OnlySectionZeroIsExpanded)
{
    // The variable belongs to the whole process, so it is removed again at the end, or later tests
    // would see it.
    setenv("KV_RESOLVER_TEST", "c:\\expanded", 1);
    WriteHostFile(AppIni(), "[Directories]\r\nTemporary=%KV_RESOLVER_TEST%\\tmp\r\n"
                            "[Printer]\r\nHome=%KV_RESOLVER_TEST%\r\n");
    // Section 0 replaces the variable and adds the backslash; the same variable in section 1 comes
    // back as plain text.
    EXPECT_EQ(strGetSetting(0, 3), CString("c:\\expanded\\tmp\\"));
    EXPECT_EQ(strGetSetting(1, 12), CString("%KV_RESOLVER_TEST%"));
    unsetenv("KV_RESOLVER_TEST");
}

TEST_F(SettingsResolverTest, TheOldDxfLogoReadsAsTheBrandLogoUntilALogoIsWritten)
{
    WriteHostFile(AppIni(), "[Printer]\r\nLogo=TORVANE.DXF\r\n");
    EXPECT_EQ(strGetSetting(1, 10), CString("brelroof.jpg"));
    // Writing a logo also stores LogoVersion=101. After that the same old file name is taken as
    // the user's choice and no longer replaced.
    vSetSettingString(1, 10, "TORVANE.DXF");
    EXPECT_EQ(strGetSetting(1, 10), CString("TORVANE.DXF"));
    EXPECT_NE(ReadHostFile(AppIni()).find("LogoVersion=101"), std::string::npos);
}

TEST_F(SettingsResolverTest, UnknownIdsAndTrussProgramFolders)
{
    CString str = "kept";
    int n = 42;
    // Key 52 is known in section 5 but not in section 4, and section 5 has no key 500. Both calls
    // leave the preset text and number as they were.
    vAccessSetting(4, 52, 1, str, n);
    vAccessSetting(5, 500, 1, str, n);
    EXPECT_EQ(str, CString("kept"));
    EXPECT_EQ(n, 42);
    vSetSetting(4, 52, 1);
    EXPECT_FALSE(std::filesystem::exists(AppIni()));

    // With no INI entry, section 1000 gives fixed folders, here without a closing backslash.
    EXPECT_EQ(strGetSetting(1000, 1), CString("C:\\ZOL\\SYS"));
    EXPECT_EQ(strGetSetting(1000, 9), CString("C:\\ZOL"));
    // The application's INI only points to a second INI, and the folder is read from the ZOL2 key
    // there.
    WriteHostFile(AppIni(), "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n");
    WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zol\\sys\r\n");
    EXPECT_EQ(strGetSetting(1000, 1), CString("c:\\zol\\sys\\"));
    // Section 1000 is read-only through this interface: the second INI must stay the same, byte
    // for byte.
    vSetSettingString(1000, 1, "c:\\x");
    EXPECT_EQ(ReadHostFile(DrivePath("c/zol/STELMARK.INI")), "[ENV]\r\nZOL2=c:\\zol\\sys\r\n");
}

TEST_F(SettingsResolverTest, ColoursAndKeyRemoval)
{
    // A missing part repeats the last one given: "10,20" gives 10, 20, 20. An empty text gives the
    // caller's default. Numbers outside a byte wrap: 300 becomes 300 - 256 = 44, and -1 becomes
    // 255.
    struct
    {
        const char* pszText;
        COLORREF cr;
    } cases[] = {
        {"255,128,0", RGB(255, 128, 0)},
        {"10,20", RGB(10, 20, 20)},
        {"255", RGB(255, 255, 255)},
        {"", RGB(1, 2, 3)},
        {"300,-1,7", RGB(44, 255, 7)},
    };
    for (const auto& c : cases)
    {
        WriteHostFile(AppIni(), std::string("[ObjectColors]\r\nWall=") + c.pszText + "\r\n");
        EXPECT_EQ(crGetProfileColor("ObjectColors", "Wall", RGB(1, 2, 3)), c.cr) << c.pszText;
    }
    vWriteProfileColor("ObjectColors", "Roof", RGB(9, 8, 7));
    EXPECT_NE(ReadHostFile(AppIni()).find("Roof=9,8,7"), std::string::npos);
    vSetSettingColor(62665, 62664, RGB(4, 5, 6));  // [Printer] Logo
    // The default passed is 0, black, so the colour returned must come from the file.
    EXPECT_EQ(crGetSettingColor(62665, 62664, 0), RGB(4, 5, 6));
    EXPECT_NE(ReadHostFile(AppIni()).find("[Printer]\r\nLogo=4,5,6"), std::string::npos);

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // Removes the key by its ids; the lines below do the same by name. Each removal is checked in
    // the file itself.
    vDeleteSettingKey(strIni, 62665, 62664);
    EXPECT_EQ(ReadHostFile(AppIni()).find("Logo"), std::string::npos);
    EXPECT_TRUE(bDeleteProfileKey(strIni, "ObjectColors", "Roof"));
    EXPECT_EQ(ReadHostFile(AppIni()).find("Roof"), std::string::npos);
    // The section still holds the Wall entry from the last case above, so this shows that a
    // section goes together with its remaining keys.
    EXPECT_TRUE(bDeleteProfileSection(strIni, "ObjectColors"));
    EXPECT_TRUE(bFlushProfile(strIni));
    EXPECT_EQ(ReadHostFile(AppIni()).find("ObjectColors"), std::string::npos);
}

} // namespace
