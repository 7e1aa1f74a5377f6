// The program-settings carrier of the roof preference sheet: the frame's
// settings and the save-in version go out and come back through it.
#include "ControlTestSupport.h"

#include "app/KapDoc.h"
#include "dialogs/RPrefProg.h"
#include "dialogs/VersionTable.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"

namespace {

// The %s of 65111 takes the version's name, so version id 15 gives the text "version 2014 R2
// format" that the second test matches.
const char* kPrefProgScript = R"kvr(
strings
  62142 "Generations"
  62670 "Security"
  62672 "CreateBackup"
  62689 "UseAutoSave"
  62889 "AutoSaveTime"
  62890 "UndoSteps"
  62891 "UseUndo"
  62897 "DontConfirmOnDontSaveCache"
  62898 "DontConfirmSaveUpload"
  65111 "The program will save all open projects in the version %s format."
end
)kvr";

class PrefProgTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("prefprog", kPrefProgScript);
        // The main window pointer belongs to the application and outlives a test, so it is saved
        // here before a test points it at its own frame or at null.
        m_pOldMain = AfxGetApp()->m_pMainWnd;
    }
    void TearDown() override
    {
        // By now a test's local frame is gone, so the old pointer goes back before the base class
        // tears down.
        AfxGetApp()->m_pMainWnd = m_pOldMain;
        ControlScriptTest::TearDown();
    }
    CWnd* m_pOldMain = nullptr;
};

TEST_F(PrefProgTest, TheFrameSettingsGoOutAndComeBackWithTheirIniKeys)
{
    CMainFrame frame;
    // The page reaches the frame through the main window, so this has to come before vLoad.
    AfxGetApp()->m_pMainWnd = &frame;
    CRLocalCacheSettings given;
    given.nUseUndo = 0;
    given.nUndoSteps = 25;
    given.nCreateBackup = 0;
    given.nUseAutoSave = 1;
    given.nAutoSaveTime = 7;
    given.nGenerations = 4;
    given.bDontConfirmOnDontSaveCache = true;
    given.bUseLocalCache = true;
    given.strLocalCacheFolder = "d:\\cache";
    given.bDontConfirmSaveUpload = false;
    frame.vSetProgramSettings(given);

    CRPrefProg page;
    // The page's own default is 5 and the frame was given 4, so the 4 after vLoad can only have
    // come from the frame.
    EXPECT_EQ(page.m_nGenerations, 5);
    ASSERT_GT(page.m_arVersionIds.GetSize(), 1);
    EXPECT_EQ(page.m_arVersionIds[0], 0);
    page.vLoad();
    EXPECT_EQ(page.m_nUndoActive, 0);
    EXPECT_EQ(page.m_nUndoSteps, 25);
    EXPECT_EQ(page.m_nInterval, 7);
    EXPECT_EQ(page.m_nGenerations, 4);
    EXPECT_EQ(page.m_nDontConfirmOnDontSaveCache, 1);
    EXPECT_EQ(page.m_nUseLocalCache, 1);
    EXPECT_EQ(page.m_strLocalCacheFolder, CString("d:\\cache"));
    EXPECT_EQ(page.m_nDontConfirmSaveUpload, 0);

    // Only a member equal to 1 turns a flag on.
    page.m_nUseLocalCache = 2;
    // The opposite direction: the frame was given false here, and 1 has to come back as true.
    page.m_nDontConfirmSaveUpload = 1;
    page.m_nUndoSteps = 12;
    page.vStore();
    CRLocalCacheSettings back;
    frame.vGetProgramSettings(back);
    EXPECT_FALSE(back.bUseLocalCache);
    EXPECT_TRUE(back.bDontConfirmSaveUpload);
    EXPECT_EQ(back.nUndoSteps, 12);
    // Members that were loaded but not touched are written as well, and UseLocalCache=0 is the
    // stored form of the 2 above.
    const std::string ini = AppIniText();
    for (const char* psz : {"UseUndo=0", "UndoSteps=12", "UseAutoSave=1", "AutoSaveTime=7", "CreateBackup=0",
                            "Generations=4", "DontConfirmOnDontSaveCache=1", "DontConfirmSaveUpload=1",
                            "UseLocalCache=0", "LocalCacheFolder=d:\\cache", "SaveInVersion=0"})
        EXPECT_NE(ini.find(psz), std::string::npos) << psz << "\n" << ini;
    // The current format is not announced.
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(PrefProgTest, AnOlderSaveInVersionIsKeptAndShownOnEveryStore)
{
    AfxGetApp()->m_pMainWnd = nullptr;
    CKapDoc doc;
    vSetSaveInVersion(15);
    CRPrefProg page;
    page.m_nUndoSteps = 99;
    page.vLoad();
    // 15 is a version id and not a position, so the index has to go through m_arVersionIds.
    EXPECT_EQ(page.m_arVersionIds[page.m_nSaveInIndex], 15);
    // Without a main window nothing else is taken.
    EXPECT_EQ(page.m_nUndoSteps, 99);

    CKvTestDriver::AnswerMessageBox("version 2014 R2 format", IDOK);
    page.vStore();
    // One answer is queued for each store: the second store announces the version again although
    // it did not change.
    CKvTestDriver::AnswerMessageBox("version 2014 R2 format", IDOK);
    page.vStore();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(doc.nGetSaveInVersion(), 15);
    EXPECT_EQ(AppIniText().find("UndoSteps=99"), std::string::npos);
}

TEST_F(PrefProgTest, AnUnknownSaveInVersionComesBackAsTheCurrentFormat)
{
    AfxGetApp()->m_pMainWnd = nullptr;
    CKapDoc doc;
    vSetSaveInVersion(77);
    CRPrefProg page;
    page.vLoad();
    // 77 is not in the version list, so the page falls back to index 0, and vStore then writes id
    // 0 over the 77 without a message.
    EXPECT_EQ(page.m_nSaveInIndex, 0);
    page.vStore();
    EXPECT_EQ(nGetSaveInVersion(), 0);
    EXPECT_EQ(doc.nGetSaveInVersion(), 0);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

} // namespace
