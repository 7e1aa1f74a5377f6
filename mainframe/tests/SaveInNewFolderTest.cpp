// Moving the open project into a new folder from the main frame: what the
// new-project dialog is given, the move of a project outside the local
// cache, and the check for an archive's project that is open already.
#include "app/tests/PackageFilesSupport.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "project/RNewProjectDlg.h"
#include "project/SettingsResolver.h"

#include <filesystem>

class SaveInNewFolderTest : public PackageDriverTest
{
protected:
    void SetUp() override
    {
        PackageDriverTest::SetUp();
        WriteHostFile(DrivePath("c/jobs/p1/p1.kqv"), "");
        m_doc.SetPathName("C:\\jobs\\p1\\p1.kqv", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        PackageDriverTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(SaveInNewFolderTest, TheDialogOffersTheDesignFileCopyOnlyWhenThereAreDesignFiles)
{
    struct Case
    {
        const char* pszName;
        bool bDesignFile;
        int nCopySetting;
        int nCopyDisabled, nCopy;
    };
    const Case cases[] = {
        {"no design files, copy setting on", false, 1, 1, 0},
        {"design files, copy setting on", true, 1, 0, 1},
        {"design files, copy setting off", true, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(DrivePath("c/jobs/p1/T1.zqi"));
        if (c.bDesignFile)
            WriteHostFile(DrivePath("c/jobs/p1/T1.zqi"), "[Dim]\r\nState=1\r\n");
        vSetSetting(3, 35, c.nCopySetting);
        vSetSettingString(0, 2, "C:\\jobs");
        CMainFrame frame;
        CRNewDlg dlg;
        CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
        EXPECT_FALSE(frame.bShowSaveInNewFolder(dlg, 0));
        EXPECT_EQ(dlg.m_bSaveAs, 1);
        EXPECT_EQ(dlg.m_bCopyDisabled, c.nCopyDisabled);
        EXPECT_EQ(dlg.m_bCopyDesignFiles, c.nCopy);
        EXPECT_EQ(dlg.m_bChangeCode, 0);
        EXPECT_EQ(dlg.m_bArchiveProject, 0);
    }
}

TEST_F(SaveInNewFolderTest, AProjectOutsideTheCacheIsCopiedIntoTheChosenFolder)
{
    WriteHostFile(DrivePath("c/jobs/p1/p1.pdf"), "plan");
    std::filesystem::create_directories(DrivePath("d/new"));
    CMainFrame frame;
    CRNewDlg dlg;
    dlg.m_strProjectName = "p2";
    dlg.m_strProjectFolder = "D:\\new";
    EXPECT_TRUE(frame.bSaveInNewFolder(dlg));
    EXPECT_TRUE(std::filesystem::exists(DrivePath("d/new/p2.kqv")));
    EXPECT_EQ(ReadHostFile(DrivePath("d/new/p2.pdf")), "plan");
    EXPECT_EQ(frame.m_bDocumentReopened, 0);
}

TEST_F(SaveInNewFolderTest, AnArchiveWhoseProjectIsNotOpenIsNotReportedOpen)
{
    WriteHostFile(AppIni(), "[OpenArchive]\r\nUnpackFolder=C:\\unpack\\%f\r\n");
    EXPECT_FALSE(CMainFrame::bIsArchiveProjectOpen("C:\\archives\\house.kqz"));
}
