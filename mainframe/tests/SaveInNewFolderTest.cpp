// Moving the open project into a new folder from the main frame: what the
// new-project dialog is given, the move of a project outside the local
// cache, and the check for an archive's project that is open already.
#include "app/tests/PackageFilesSupport.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "project/RChangeCodeDlg.h"
#include "project/RCodeSettings.h"
#include "project/RCommon.h"
#include "project/RNewProjectDlg.h"
#include "truss/Truss.h"
#include "trussdata/RLiveLoad.h"
#include "truss/TrussAr.h"
#include "project/SettingsResolver.h"

#include <filesystem>

// Copies a project into a new folder, and converts it to another design code, through the frame's
// own functions, then checks the files and the document. DrivePath gives the host file behind a
// drive path, so c/jobs/p1/p1.kqv is the open document C:\jobs\p1\p1.kqv. The second fixture adds
// installed code files and one truss to the first. A change of code passes through two dialogs,
// the folder's and then the code's, so both answers are queued before OnChangeCode runs.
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
    // The copy setting counts only where there is something to copy: without design files the
    // option is disabled and off, even with the setting at 1. With them it is enabled and follows
    // the setting.
    const Case cases[] = {
        {"no design files, copy setting on", false, 1, 1, 0},
        {"design files, copy setting on", true, 1, 0, 1},
        {"design files, copy setting off", true, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Clears the file of an earlier pass. A missing file is no error here, so the first pass
        // needs no special case.
        std::filesystem::remove(DrivePath("c/jobs/p1/T1.zqi"));
        if (c.bDesignFile)
            WriteHostFile(DrivePath("c/jobs/p1/T1.zqi"), "[Dim]\r\nState=1\r\n");
        vSetSetting(3, 35, c.nCopySetting);
        vSetSettingString(0, 2, "C:\\jobs");
        CMainFrame frame;
        CRNewDlg dlg;
        // Cancelling is enough, since the test is about the values given to the dialog; they can
        // still be read from dlg after it has closed.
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
    // A companion file named after the project follows the new name, so p1.pdf must arrive as
    // p2.pdf with its content unchanged.
    WriteHostFile(DrivePath("c/jobs/p1/p1.pdf"), "plan");
    std::filesystem::create_directories(DrivePath("d/new"));
    CMainFrame frame;
    CRNewDlg dlg;
    // No dialog opens in this test. bSaveInNewFolder works from the dialog object's members, so
    // they are filled in directly.
    dlg.m_strProjectName = "p2";
    dlg.m_strProjectFolder = "D:\\new";
    EXPECT_TRUE(frame.bSaveInNewFolder(dlg));
    EXPECT_TRUE(std::filesystem::exists(DrivePath("d/new/p2.kqv")));
    EXPECT_EQ(ReadHostFile(DrivePath("d/new/p2.pdf")), "plan");
    EXPECT_EQ(frame.m_bDocumentReopened, 0);
}

TEST_F(SaveInNewFolderTest, AnArchiveWhoseProjectIsNotOpenIsNotReportedOpen)
{
    // Nothing has been unpacked, and the open document lies in C:\jobs\p1, outside the unpack
    // folder.
    WriteHostFile(AppIni(), "[OpenArchive]\r\nUnpackFolder=C:\\unpack\\%f\r\n");
    EXPECT_FALSE(CMainFrame::bIsArchiveProjectOpen("C:\\archives\\house.kqz"));
}

// "Change code...": the project copied into a new folder and converted to
// the code and loads of the change-code dialog.
class ChangeCodeTest : public SaveInNewFolderTest
{
protected:
    void SetUp() override
    {
        SaveInNewFolderTest::SetUp();
        // CodeNr is the number a document holds in eDesignCode, and Name is the entry to select in
        // the change-code dialog.
        WriteHostFile(DrivePath("c/kap/sys/code_UK.int"), "[ZOL]\nCodeNr=3\n[Code]\nName=British\n");
        WriteHostFile(DrivePath("c/kap/sys/code_ECGB.int"),
                      "[ZOL]\nCodeNr=102\n[Code]\nName=Eurocode GB\n[KK]\nShow=1\nDefault=2\n"
                      "TextNr=2\nText_1=1,Class 1\nText_2=2,Class 2\n[BuildingType]\nTextNr=2\nDefault=1\n"
                      "Text_1=Homes\nText_2=Offices\n");
        vSetSettingString(0, 2, "C:\\jobs");
        m_doc.eDesignCode = 3;
        m_doc.pGetCommon()->vSetText(26, "Leeds");
        m_pTruss = new CRTruss;
        m_doc.pGetTrussAr()->Add(m_pTruss);
        // The project and the truss each have a live load of their own. Both start from the
        // defaults, and the conversion has to reach both.
        for (CRLiveLoad* pLive : {m_doc.pGetLiveLoad(), &m_pTruss->m_LiveLoad})
            pLive->vSetDefaults();
    }
    // The new-project dialog answered with the name and subdirectory.
    static void AnswerFolder(const char* pszSubdirectory)
    {
        // The script runs only when the dialog opens, after this function has returned, so the
        // pointer is captured by value. The text it points to must live until then, as a string
        // literal does.
        CKvTestDriver::AnswerDialog(CRNewDlg::IDD, [pszSubdirectory](CKvDialogScript& s) {
            s.SetText(1053, "p2");
            s.SetText(1055, pszSubdirectory);
            s.Ok();
        });
    }
    CRTruss* m_pTruss = nullptr;
};

// The change of code is offered to a project of code 3 while another code
// is installed that one of the two Eurocode families takes.
TEST_F(ChangeCodeTest, TheChangeOfCodeIsOfferedOnlyWithAEurocodeToChangeTo)
{
    CMainFrame frame;
    // A new CTestCmdUI for each question keeps no state from the last one. FALSE means that a
    // command without a handler is not disabled for that reason, so a refusal comes from the
    // handler.
    auto bEnabled = [&] {
        CTestCmdUI ui;
        ui.m_nID = 888;
        ui.DoUpdate(&frame, FALSE);
        return bool(ui.m_bEnabled);
    };
    EXPECT_TRUE(bEnabled()) << "British and a Eurocode";
    m_doc.eDesignCode = 102;
    EXPECT_FALSE(bEnabled()) << "a project of another code";
    // Back to code 3, or the refusals below would be due to the project's code and not to the
    // installed ones.
    m_doc.eDesignCode = 3;
    std::filesystem::remove(DrivePath("c/kap/sys/code_ECGB.int"));
    EXPECT_FALSE(bEnabled()) << "one code only";
    // Two installed codes are not enough when both have number 3. The same frame answers
    // differently after each change of files, so the codes are looked up anew and not remembered
    // from the first update.
    WriteHostFile(DrivePath("c/kap/sys/code_UK2.int"), "[ZOL]\nCodeNr=3\n[Code]\nName=British 2\n");
    EXPECT_FALSE(bEnabled()) << "two codes, no Eurocode";
    WriteHostFile(DrivePath("c/kap/sys/code_ECMP.int"), "[ZOL]\nCodeNr=109\n[Code]\nName=Eurocode MP\n");
    EXPECT_TRUE(bEnabled()) << "the other family";
}

TEST_F(ChangeCodeTest, CancellingTheConversionLeavesTheProjectAndRemovesOnlyAFolderItMade)
{
    WriteHostFile(DrivePath("c/jobs/kept/notes.txt"), "mine");
    struct Case
    {
        const char* pszSubdirectory;
        const char* pszHostFolder;
        bool bFolderAfter;
    };
    // Only "kept" exists beforehand, with a file in it. The command must remember whether it made
    // the folder itself, since on Cancel it removes the one and leaves the other.
    const Case cases[] = {{"made", "c/jobs/made", false}, {"kept", "c/jobs/kept", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszSubdirectory);
        AnswerFolder(c.pszSubdirectory);
        CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
        CMainFrame frame;
        frame.OnChangeCode();
        EXPECT_EQ(std::filesystem::is_directory(DrivePath(c.pszHostFolder)), c.bFolderAfter);
        EXPECT_EQ(m_doc.eDesignCode, 3);
        EXPECT_EQ(m_doc.GetPathName(), CString("C:\\jobs\\p1\\p1.kqv"));
        EXPECT_EQ(m_pTruss->m_nDesignState, 0);
    }
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/kept/notes.txt")), "mine");
}

TEST_F(ChangeCodeTest, TheConvertedProjectAndItsTrussesTakeTheDialogsCodeAndValues)
{
    AnswerFolder("conv");
    CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [](CKvDialogScript& s) {
        // A failed ASSERT leaves only this script, not the test; the checks after OnChangeCode
        // still run.
        ASSERT_TRUE(s.Select(1159, "Eurocode GB"));
        s.Click(2040);
        s.SetText(1001, "1200");
        s.SetText(2203, "York");
        s.Ok();
    });
    CMainFrame frame;
    frame.OnChangeCode();
    EXPECT_TRUE(std::filesystem::exists(DrivePath("c/jobs/conv/p2.kqv")));
    EXPECT_EQ(m_doc.eDesignCode, 102);
    const CRCommon* pCommon = m_doc.pGetCommon();
    // Pairs of a setting's index and the value expected after the conversion.
    const std::pair<int, int> ints[] = {{79, 0}, {15, 2}, {295, 0}, {205, 1}, {178, 1}, {78, 1}, {212, 4}};
    for (auto [nIndex, nValue] : ints)
        EXPECT_EQ(pCommon->nGetInt(nIndex), nValue) << "setting " << nIndex;
    EXPECT_EQ(pCommon->strGetText(26), CString("York"));
    EXPECT_EQ(m_doc.pGetLiveLoad()->dGetLoad(4), 1200.0);
    EXPECT_EQ(m_pTruss->m_LiveLoad.dGetLoad(4), 1200.0);
    // The truss keeps its own code settings, so the class of 2 and the text "York" are checked
    // here again, beside the project's settings 15 and 26.
    CRCodeSettings* pCode = m_pTruss->pGetCodeSettings();
    EXPECT_EQ(pCode->nGetClimateClass(), 2);
    EXPECT_EQ(pCode->nGetInsideWind(), 0);
    EXPECT_EQ(pCode->strGetClassification(), CString("York"));
    EXPECT_EQ(m_pTruss->m_nBuildingType, 1);
    EXPECT_TRUE(m_pTruss->bIsChangedFlagSet());
    EXPECT_EQ(m_pTruss->m_nDesignState, 4);
}

TEST_F(ChangeCodeTest, TheConvertedProjectKeepsNoClientFilesOfTheOldCode)
{
    // The chosen folder already holds the design program's client files of
    // an earlier run under the old code, and a file of the user's.
    const char* const apszClientFiles[] = {"EQF_.dat", "FAB_.dat", "MTLW.dat", "MTLW.JDT", "PC__.dat", "PH__.dat",
                                           "PLMX.dat", "PROF.dat", "PW__.dat", "QUOT.dat", "VIRK.dat"};
    for (const char* pszFile : apszClientFiles)
        WriteHostFile(DrivePath(std::string("c/jobs/conv/") + pszFile), "old code");
    WriteHostFile(DrivePath("c/jobs/conv/notes.txt"), "mine");
    AnswerFolder("conv");
    CKvTestDriver::AnswerDialog(CRChangeCodeDlg::IDD, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1159, "Eurocode GB"));
        s.SetText(1001, "1200");
        s.SetText(2203, "York");
        s.Ok();
    });
    CMainFrame frame;
    frame.OnChangeCode();
    // Stops here if the conversion did not happen, as the file checks below would then say nothing
    // about it.
    ASSERT_EQ(m_doc.eDesignCode, 102);
    for (const char* pszFile : apszClientFiles)
        EXPECT_FALSE(std::filesystem::exists(DrivePath(std::string("c/jobs/conv/") + pszFile))) << pszFile;
    // The clearing goes by file name and does not empty the folder, so the user's file survives.
    EXPECT_EQ(ReadHostFile(DrivePath("c/jobs/conv/notes.txt")), "mine");
}
