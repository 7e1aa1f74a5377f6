// Save and Save As: the project file's contents never change, the numbered
// backup and the follow-up program come from the settings, and Save As
// moves the project and chooses the format version to write.
#include "app/tests/PackageFilesSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/win32/WinProfile.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "runtime/ZipFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string SavedText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class KapDocSaveTest : public PackageDriverTest
{
protected:
    void SetUp() override
    {
        PackageDriverTest::SetUp();
        WriteHostFile(DrivePath("c/jobs/House/House.kqv"), "the project as it was");
        WriteHostFile(DrivePath("c/jobs/House/general.zqi"), "[General]\r\n");
        m_app.m_pMainWnd = &m_frame;
        m_doc.SetPathName("C:\\jobs\\House\\House.kqv", FALSE);
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        vSetForcedDoc(nullptr);
        PackageDriverTest::TearDown();
    }
    // The first line of the project file inside a package.
    std::string PackedProjectHeader(const char* pszPackage, const char* pszProject)
    {
        fs::remove_all(DrivePath("c/unpacked"));
        fs::create_directories(DrivePath("c/unpacked"));
        EXPECT_EQ(nUnzipArchive(pszPackage, "c:\\unpacked", 1), 0);
        const std::string strProject = SavedText(DrivePath(std::string("c/unpacked/") + pszProject));
        return strProject.substr(0, strProject.find('\x1A'));
    }
    void Backups(int nCreate, int nGenerations)
    {
        CRLocalCacheSettings settings;
        m_frame.vGetProgramSettings(settings);
        settings.nCreateBackup = nCreate;
        settings.nGenerations = nGenerations;
        m_frame.vSetProgramSettings(settings);
    }
    static void Quote(const char* pszKey, const char* pszValue)
    {
        bWriteProfileString("Quote", pszKey, pszValue, CKapApp::strGetIniPath(TRUE));
    }
    CWinApp m_app {"KapDocSaveTest"};
    CMainFrame m_frame;
    CKapDoc m_doc;
};

TEST_F(KapDocSaveTest, SaveKeepsTheProjectFileAndMakesTheNumberedBackupOnlyWhenSwitchedOn)
{
    Backups(0, 2);
    m_doc.OnFileSave();
    EXPECT_FALSE(fs::exists(DrivePath("c/jobs/House/House.bak")));

    Backups(1, 2);
    m_doc.OnFileSave();
    m_doc.OnFileSave();
    EXPECT_EQ(SavedText(DrivePath("c/jobs/House/House.kqv")), "the project as it was");
    EXPECT_EQ(SavedText(DrivePath("c/jobs/House/House.bak")), "the project as it was");
    EXPECT_EQ(SavedText(DrivePath("c/jobs/House/House.1.bak")), "the project as it was");
    // The design program's common file is stamped by every save.
    EXPECT_NE(SavedText(DrivePath("c/jobs/House/general.zqi")).find("LastSave="), std::string::npos);
}

TEST_F(KapDocSaveTest, EverySaveMovesTheBackupsOneGenerationBackUpToTheConfiguredCount)
{
    struct Case
    {
        const char* pszName;
        int nGenerations;
        int nSaves;
        // Each backup with the save that made it.
        const char* pszBackups;
    };
    const Case aCases[] = {
        {"the first save", 2, 1, "House.bak=1"},
        {"as many saves as copies are kept", 2, 3, "House.1.bak=2 House.2.bak=1 House.bak=3"},
        {"one save more drops the oldest", 2, 4, "House.1.bak=3 House.2.bak=2 House.bak=4"},
        {"without generations only the newest", 0, 3, "House.bak=3"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (const auto& e : fs::directory_iterator(DrivePath("c/jobs/House")))
            if (e.path().extension() == ".bak")
                fs::remove(e.path());
        Backups(1, c.nGenerations);
        for (int i = 1; i <= c.nSaves; ++i) {
            // What the project file holds when save i backs it up.
            WriteHostFile(DrivePath("c/jobs/House/House.kqv"), std::to_string(i));
            m_doc.OnFileSave();
        }
        std::string strBackups;
        std::vector<std::string> aNames;
        for (const auto& e : fs::directory_iterator(DrivePath("c/jobs/House")))
            if (e.path().filename() != "House.kqv" && e.path().filename() != "general.zqi")
                aNames.push_back(e.path().filename().string() + "=" + SavedText(e.path()));
        std::sort(aNames.begin(), aNames.end());
        for (const std::string& str : aNames)
            strBackups += (strBackups.empty() ? "" : " ") + str;
        EXPECT_EQ(strBackups, c.pszBackups);
        EXPECT_EQ(SavedText(DrivePath("c/jobs/House/House.kqv")), std::to_string(c.nSaves));
    }
}

TEST_F(KapDocSaveTest, ABackupThatCannotBeMadeIsReportedAndTheSaveGoesOn)
{
    Backups(1, 0);
    // A folder where the newest backup should go cannot be replaced by a file.
    fs::create_directories(DrivePath("c/jobs/House/House.bak"));
    CKvTestDriver::AnswerMessageBox("An error occurred when generating a backup file:\n", IDOK);
    Quote("AutoExport", "1");
    g_bSkipQuoteExport = true;
    m_doc.vSave();
    EXPECT_FALSE(g_bSkipQuoteExport) << "the save went on to the quotation step";
    EXPECT_EQ(SavedText(DrivePath("c/jobs/House/House.kqv")), "the project as it was");
}

TEST_F(KapDocSaveTest, TheFollowUpProgramStartsOnlyForTheUKFamilyWithTheJobFolder)
{
    const fs::path marker = DrivePath("c/out/marker.txt");
    fs::create_directories(marker.parent_path());
    WriteHostFile(DrivePath("c/tools/after save.sh"), "#!/bin/sh\n" + KvShPrintsWholeTo("echo \"$1\"", marker));
    fs::permissions(DrivePath("c/tools/after save.sh"), fs::perms::owner_all);
    Quote("AutoExport", "1");
    Quote("AutoRun", "1");
    Quote("AutoRunPath", "C:\\tools\\after save.sh");

    // The quotation export runs for every design code; switched off, it and
    // the program are skipped whatever the code.
    // A project without trusses exports no quantities, but the export makes
    // the folder its file goes to.
    const fs::path quote = DrivePath("c/jobs/House/tmp");
    fs::remove_all(quote);
    Quote("AutoExport", "0");
    m_doc.eDesignCode = 3;
    m_doc.vSave();
    EXPECT_FALSE(fs::exists(quote)) << "no export switched off";

    // Outside the UK family, with the program switched on too, the export
    // runs: a quotation file left from before gives way to this project's
    // (none, without trusses) and the settings name where it goes.
    Quote("AutoExport", "1");
    m_doc.eDesignCode = 9;
    WriteHostFile(quote / "quote.zqi", "[General]\r\nTrussCount=7\r\n");
    m_doc.vSave();
    EXPECT_TRUE(fs::exists(quote)) << "the export of a project outside the UK family";
    EXPECT_FALSE(fs::exists(quote / "quote.zqi")) << "the file of an earlier export is replaced";
    char szPath[MAX_PATH] = {};
    GetPrivateProfileString("Quote", "Path", "", szPath, sizeof(szPath), strGetSettingsFile("KAP.INI", TRUE));
    EXPECT_STREQ(szPath, "C:\\jobs\\House\\tmp\\quote.zqi");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(marker));

    m_doc.eDesignCode = 3;
    m_doc.vSave();
    for (int i = 0; i < 50 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(marker));
    EXPECT_NE(SavedText(marker).find("JOBS\\HOUSE"), std::string::npos) << SavedText(marker);
}

TEST_F(KapDocSaveTest, ANeverSavedProjectGoesToSaveAs)
{
    CKapDoc doc;
    doc.SetTitle("");
    doc.SetTitle("");
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) { s.Cancel(); });
    doc.OnFileSave();
    ASSERT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
}

// Save and Save As sent as commands reach the project's handlers: both show
// the Save As dialog with the earlier formats on offer (Save because the
// project has neither title nor path yet).
TEST_F(KapDocSaveTest, TheSaveCommandsRunTheProjectsOwnSaveAndSaveAs)
{
    for (UINT nCommand : {UINT(ID_FILE_SAVE), UINT(ID_FILE_SAVE_AS)})
    {
        SCOPED_TRACE(nCommand);
        CKapDoc doc;
        doc.SetTitle("");
        int nVersions = -1;
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&nVersions](CKvDialogScript& s) {
            nVersions = s.GetCount(1136);
            s.Cancel();
        });
        EXPECT_TRUE(doc.OnCmdMsg(nCommand, CN_COMMAND, nullptr, nullptr));
        EXPECT_EQ(nVersions, 23);
    }
}

TEST_F(KapDocSaveTest, SaveAsProposesThePlainTitleAndKeepsTheChosenVersionUntilTheFirstEntry)
{
    m_doc.eDesignCode = 3;
    m_doc.SetTitle("House");
    ASSERT_EQ(m_doc.GetTitle(), CString("House [UK]"));
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1152), CString("House"));
        EXPECT_EQ(s.GetItemText(1136, 1), CString("Roof ver. 25.212 (*.kqp)"));
        EXPECT_EQ(s.GetCount(1136), 23);
        ASSERT_TRUE(s.Select(1136, 1));
        s.SetText(1152, "Copy.kqv");
        s.Ok();
    });
    m_doc.OnFileSaveAs();
    EXPECT_EQ(m_doc.GetPathName(), CString("C:\\jobs\\House\\Copy.kqv"));
    // The chosen file is a package of the project in the chosen version.
    EXPECT_EQ(PackedProjectHeader("c:\\jobs\\House\\Copy.kqv", "Copy.kqp").substr(0, 18), "579 Halvaro versio");
    EXPECT_EQ(m_doc.pGetProjectData()->m_nSaveInVersion, 22);
    EXPECT_EQ(m_doc.pGetProjectData()->m_nSaveInVersion2, 22);

    // The next Save As starts at that entry; the first one goes back to the
    // current format, and an existing file gets the project too.
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetSelection(1136), 1);
        ASSERT_TRUE(s.Select(1136, 0));
        s.SetText(1152, "House.kqv");
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("already exists", IDYES);
    m_doc.OnFileSaveAs();
    EXPECT_EQ(m_doc.pGetProjectData()->m_nSaveInVersion, 0);
    EXPECT_EQ(PackedProjectHeader("c:\\jobs\\House\\House.kqv", "House.kqp").substr(0, 18), "589 Halvaro versio");
}

TEST_F(KapDocSaveTest, SaveAsThatCannotWriteThePackageSaysSoAndLeavesTheProjectWhereItWas)
{
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) {
        ASSERT_TRUE(s.Select(1136, 1));
        s.SetText(1152, "C:\\jobs\\missing\\Copy.kqv");
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("Error saving of kqv-file!", IDOK);
    m_doc.OnFileSaveAs();
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(m_doc.GetPathName(), CString("C:\\jobs\\House\\House.kqv"));
    EXPECT_EQ(m_doc.pGetProjectData()->m_nSaveInVersion, 0);
    EXPECT_EQ(SavedText(DrivePath("c/jobs/House/House.kqv")), "the project as it was");
}

TEST_F(KapDocSaveTest, ALocallyCachedProjectStaysInItsFolder)
{
    WriteHostFile(DrivePath("c/jobs/House/general.zqi"), "[General]\r\nCacheSourceFile=S:\\jobs\\House.kqv\r\n");
    fs::create_directories(DrivePath("c/elsewhere"));
    m_doc.m_bLocalCache = 1;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [](CKvDialogScript& s) {
        s.SetText(1152, "C:\\elsewhere\\House.kqv");
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("Cannot save this file to another folder - This project is locally cached", IDOK);
    m_doc.OnFileSaveAs();
    EXPECT_EQ(m_doc.GetPathName(), CString("C:\\jobs\\House\\House.kqv"));
    EXPECT_FALSE(fs::exists(DrivePath("c/elsewhere/House.kqv")));
}

} // namespace
