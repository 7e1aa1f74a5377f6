// The cache manager: jobs found at any depth of the local project cache with
// their lock marks and sources, a backup chosen to stand in for the project
// file (and put back when the project does not open), the close-down mode
// that keeps the dialog open, and the stored placement and check boxes.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/spread/SS32D25.h"
#include "project/RCacheManager.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

// Takes any package it is given; reading it is the document's own business.
class CKvCacheTestDoc : public CKapDoc
{
    // The document template in SetUp creates documents of this class through RUNTIME_CLASS, which
    // needs this declaration and its IMPLEMENT_DYNCREATE partner below.
    DECLARE_DYNCREATE(CKvCacheTestDoc)
public:
    // The tests write plain words such as "package" where a real project would be, so success
    // without reading is what lets the open document count reach 1.
    BOOL OnOpenDocument(LPCTSTR) override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CKvCacheTestDoc, CKapDoc)

namespace {

namespace fs = std::filesystem;

// Every test starts with a main frame and with the local cache switched on at C:\cache, which the
// helpers reach on the host as c/cache. Jobs must be written before the CRCacheManager is built,
// as the tests below do.
class CacheManagerTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pApp = pGetKapApp();
        ASSERT_NE(m_pApp, nullptr);
        ASSERT_TRUE(m_pApp->bCreateMainFrame());
        // Googletest builds a new fixture object for each test, so the flag is static: the
        // template is added once per process and not again for each test.
        static bool bTemplate = false;
        if (!bTemplate)
            m_pApp->AddDocTemplate(new CMultiDocTemplate(IDR_KAPVIEW_2D, RUNTIME_CLASS(CKvCacheTestDoc),
                                                         RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKapView)));
        bTemplate = true;
        // The settings are read, changed and written back whole, so the fields not named here keep
        // their values.
        CRLocalCacheSettings settings;
        pFrame()->vGetProgramSettings(settings);
        settings.bUseLocalCache = true;
        settings.strLocalCacheFolder = "C:\\cache";
        pFrame()->vSetProgramSettings(settings);
    }
    void TearDown() override
    {
        // Documents go first, while the main frame still exists, and the queued messages are
        // handled after each step, before the next one takes something away.
        m_pApp->CloseAllDocuments(TRUE);
        AfxPumpPendingMessages();
        m_pApp->m_pMainWnd->DestroyWindow();
        // pFrame() casts this pointer, so it must not outlive the window; the next SetUp makes a
        // new frame.
        m_pApp->m_pMainWnd = nullptr;
        AfxPumpPendingMessages();
        RuntimeDriverTest::TearDown();
    }
    // Usable from bCreateMainFrame in SetUp until TearDown clears the pointer.
    CMainFrame* pFrame() const { return static_cast<CMainFrame*>(m_pApp->m_pMainWnd); }
    // A job folder below the cache with the files named, each holding its name.
    void vJob(const std::string& strFolder, std::initializer_list<const char*> aFiles, const char* pszSource = nullptr)
    {
        // Because each file holds its own original name, reading a file after renames tells which
        // one it was: "house.bak" read from house.kqp means the backup has taken the project
        // file's place.
        for (const char* psz : aFiles)
            WriteHostFile(DrivePath("c/cache/" + strFolder + "/" + psz), psz);
        // Without a source no general.zqi is written, and the job then shows "-" as its source.
        if (pszSource)
            WriteHostFile(DrivePath("c/cache/" + strFolder + "/general.zqi"),
                          std::string("[General]\r\nCacheSourceFile=") + pszSource + "\r\n");
    }
    static CString strCell(HWND h, int nCol, int nRow)
    {
        // The buffer starts zeroed, so a cell that yields nothing reads as an empty string.
        char sz[512] = {};
        SpreadGetData(h, nCol, nRow, sz);
        return sz;
    }
    static int nRowOf(HWND h, const char* pszFolder)
    {
        // Rows count from 1, which leaves 0 free to mean that no row shows this folder in column
        // 1.
        for (int r = 1; r <= SpreadGetMaxRows(h); ++r)
            if (strCell(h, 1, r) == pszFolder)
                return r;
        return 0;
    }
    // Only for use inside a dialog script, while the dialog and its grid exist.
    static HWND hGrid(CKvDialogScript& s) { return s.GetDialog()->GetDlgItem(CRCacheManager::IDC_GRID)->m_hWnd; }

    CKapApp* m_pApp = nullptr;
};

TEST_F(CacheManagerTest, JobsAreFoundAtAnyDepthWithTheirMarksAndSources)
{
    // Job A has all that a job can show: a project file, a source named in general.zqi, a lock
    // mark and a source file that exists.
    vJob("A", {"house.kqp"}, "C:\\jobs\\house\\house.kqv");
    // The lock mark is named after the project file. Its first line is blank, the second is the
    // time and the third the user, as the checks on m_strLockTime and m_strLockUser expect.
    WriteHostFile(DrivePath("c/cache/A/house.__#"), " \r\n2026-12-01 08:00:00\r\nanna\r\n");
    WriteHostFile(DrivePath("c/jobs/house/house.kqv"), "package");
    // Two folders down and with only a backup, this still has to count as a job.
    vJob("B/C", {"shed.bak"});
    // A folder without files adds no job, so the count below stays at 2.
    fs::create_directories(DrivePath("c/cache/Empty"));

    CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
    // The jobs can be asked for before DoModal; this object is never shown.
    const std::vector<CacheElement>& aJobs = dlg.aGetJobs();
    ASSERT_EQ(aJobs.size(), 2u);
    // Jobs are looked up by the folder of their first file, so the test does not depend on the
    // order of the scan. The folder is relative to the cache and uses backslashes: "B\\C".
    const auto itA = std::find_if(aJobs.begin(), aJobs.end(), [](const CacheElement& e) {
        return e.m_aFiles[0].strFolder == "A";
    });
    const auto itC = std::find_if(aJobs.begin(), aJobs.end(), [](const CacheElement& e) {
        return e.m_aFiles[0].strFolder == "B\\C";
    });
    ASSERT_NE(itA, aJobs.end());
    ASSERT_NE(itC, aJobs.end());
    EXPECT_EQ(itA->m_aFiles[0].strPath.CompareNoCase("C:\\cache\\A\\house.kqp"), 0);
    EXPECT_FALSE(itA->m_aFiles[0].strSize.IsEmpty());
    EXPECT_EQ(itA->m_strLockUser, CString("anna"));
    EXPECT_EQ(itA->m_strLockTime, CString("2026-12-01 08:00:00"));
    EXPECT_EQ(itA->m_strSourceFile, CString("C:\\jobs\\house\\house.kqv"));
    EXPECT_FALSE(itA->m_strSourceSize.IsEmpty());
    EXPECT_FALSE(itA->m_strSourceTime.IsEmpty());
    // B/C has no general.zqi, so the source is a dash while its size stays empty.
    EXPECT_EQ(itC->m_strSourceFile, CString("-"));
    EXPECT_TRUE(itC->m_strLockUser.IsEmpty());
    EXPECT_TRUE(itC->m_strSourceSize.IsEmpty());

    // The command shows the same jobs.
    CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(SpreadGetMaxRows(hGrid(s)), 2);
        s.Cancel();
    });
    EXPECT_TRUE(m_pApp->OnCmdMsg(CKapApp::ID_CACHE_MANAGER, CN_COMMAND, nullptr, nullptr));
    // Only the command's dialog counts here, since dlg above was built but not shown.
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);

    // Without the local cache there is nothing to list.
    CRLocalCacheSettings settings;
    pFrame()->vGetProgramSettings(settings);
    settings.bUseLocalCache = false;
    pFrame()->vSetProgramSettings(settings);
    // The job folders are still on the drive, so the empty list comes from the changed setting
    // alone.
    EXPECT_TRUE(CRCacheManager(CRCacheManager::MODE_STARTUP).aGetJobs().empty());
}

TEST_F(CacheManagerTest, AChosenBackupBecomesTheProjectFileAndTheDialogCloses)
{
    // The project file moved aside is kept as the newest numbered backup
    // where the program keeps backups at all.
    for (const bool bBackups : {true, false})
    {
        SCOPED_TRACE(bBackups ? "with backups" : "without backups");
        CRLocalCacheSettings settings;
        pFrame()->vGetProgramSettings(settings);
        settings.nCreateBackup = bBackups ? 1 : 0;
        pFrame()->vSetProgramSettings(settings);
        // The first pass leaves renamed files behind; without a clean cache they would change the
        // numbering and the job list of the second.
        fs::remove_all(DrivePath("c/cache"));
        // house.tmpbak is there from the start so that the name for the file moved aside is
        // already taken.
        vJob("A", {"house.kqp", "house.$$$", "house.bak", "house.tmpbak"}, "C:\\jobs\\house\\house.kqv");
        WriteHostFile(DrivePath("c/jobs/house/house.kqv"), "package");
        CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
        CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
            const HWND h = hGrid(s);
            ASSERT_EQ(SpreadGetMaxRows(h), 1);
            // One of the four files is not offered as a kit name.
            EXPECT_EQ(SpreadComboBoxSendMessage(h, 2, 1, CB_GETCOUNT, 0, 0), 3);
            EXPECT_EQ(strCell(h, 10, SP_HEADER), CString("Action"));
            EXPECT_EQ(strCell(h, 2, SP_HEADER), CString("Kit Name"));
            // Entries count from 0, so 2 is the third, which the file contents below show to be
            // house.bak. A failed ASSERT in a script leaves only the script; the checks after
            // DoModal still run.
            ASSERT_TRUE(SpreadUserPickCombo(h, 2, 1, 2));
            EXPECT_EQ(strCell(h, 1, 1), CString("A"));
            EXPECT_FALSE(strCell(h, 3, 1).IsEmpty());
            // Column 10 is the action column: the click swaps the files and opens the project.
            ASSERT_TRUE(SpreadUserClickCell(h, 10, 1));
            // In start-up mode an opened project ends the dialog by itself, so this script has no
            // Cancel.
            EXPECT_TRUE(s.IsEnded());
        });
        // The result is IDCANCEL even though a project was opened; the document count below tells
        // that it was.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The chosen backup now bears the project file's name.
        EXPECT_EQ(ReadHostFile(DrivePath("c/cache/A/house.kqp")), "house.bak");
        // The old project file was moved aside. As house.tmpbak was taken it got the number 1, and
        // the older file keeps its content.
        EXPECT_EQ(ReadHostFile(DrivePath("c/cache/A/house.tmpbak1")), "house.kqp");
        EXPECT_EQ(ReadHostFile(DrivePath("c/cache/A/house.tmpbak")), "house.tmpbak");
        // With backups on, the old project file is also found as house.bak, the name its
        // replacement left free. With backups off that name stays unused.
        if (bBackups)
            EXPECT_EQ(ReadHostFile(DrivePath("c/cache/A/house.bak")), "house.kqp");
        else
            EXPECT_FALSE(fs::exists(DrivePath("c/cache/A/house.bak")));
        EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 1);
        // The document is closed here so that the second pass also counts from 0.
        m_pApp->CloseAllDocuments(TRUE);
        AfxPumpPendingMessages();
    }
}

TEST_F(CacheManagerTest, AProjectThatDoesNotOpenGetsItsFilesBack)
{
    // The source gone.kqv is named but not written to the drive, so opening the project has to
    // fail after the files were swapped.
    vJob("A", {"house.kqp", "house.bak"}, "C:\\jobs\\gone\\gone.kqv");
    CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
    // Both answers are queued before DoModal, because the message box comes up while the click
    // inside the dialog is still being handled.
    CKvTestDriver::AnswerMessageBox("gone.kqv was not found.", IDOK);
    CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        // Entry 0 is the project file, so 1 is house.bak.
        ASSERT_TRUE(SpreadUserPickCombo(h, 2, 1, 1));
        ASSERT_TRUE(SpreadUserClickCell(h, 10, 1));
        // After a failed opening the dialog is still there and visible, so the script must cancel
        // it or DoModal would not return.
        EXPECT_FALSE(s.IsEnded());
        EXPECT_TRUE(s.GetDialog()->IsWindowVisible());
        s.Cancel();
    });
    dlg.DoModal();
    // Each file holds its own name again, which shows that both renames were undone, and no
    // house.tmpbak is left over.
    EXPECT_EQ(ReadHostFile(DrivePath("c/cache/A/house.kqp")), "house.kqp");
    EXPECT_EQ(ReadHostFile(DrivePath("c/cache/A/house.bak")), "house.bak");
    EXPECT_FALSE(fs::exists(DrivePath("c/cache/A/house.tmpbak")));
}

// A backup deleted since the scan cannot take the project file's place: the
// project file moved aside for it comes back, so the job stays in the cache.
TEST_F(CacheManagerTest, ABackupGoneSinceTheScanLeavesTheProjectFileInPlace)
{
    vJob("A", {"house.kqp", "house.bak"}, "C:\\jobs\\house\\house.kqv");
    CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
    CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        ASSERT_TRUE(SpreadUserPickCombo(h, 2, 1, 1));
        // The backup is removed only after it was picked, so the grid still offers a name that is
        // no longer on the drive when the action is clicked.
        fs::remove(DrivePath("c/cache/A/house.bak"));
        ASSERT_TRUE(SpreadUserClickCell(h, 10, 1));
        EXPECT_FALSE(s.IsEnded());
        EXPECT_TRUE(s.GetDialog()->IsWindowVisible());
        s.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(ReadHostFile(DrivePath("c/cache/A/house.kqp")), "house.kqp");
    EXPECT_FALSE(fs::exists(DrivePath("c/cache/A/house.tmpbak")));
    // The project file is not opened in the backup's stead.
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
}

TEST_F(CacheManagerTest, AtCloseDownTheDialogStaysWithTheJobsLeft)
{
    for (const char* psz : {"one", "two", "three"})
    {
        const std::string strName = psz;
        // The c_str() pointers come from temporaries that live until the end of this statement,
        // long enough for vJob to write the files.
        vJob(strName, {(strName + ".kqp").c_str()}, ("C:\\jobs\\" + strName + "\\" + strName + ".kqv").c_str());
        WriteHostFile(DrivePath("c/jobs/" + strName + "/" + strName + ".kqv"), "package");
    }
    CRCacheManager dlg(CRCacheManager::MODE_CLOSEDOWN);
    CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        ASSERT_EQ(SpreadGetMaxRows(h), 3);
        // The row is looked up by its folder because the order of the three jobs is not assumed.
        const int nRow = nRowOf(h, "two");
        ASSERT_GT(nRow, 0);
        // In close-down mode the same click opens the project but only takes its row away; compare
        // the start-up test, where it ends the dialog.
        ASSERT_TRUE(SpreadUserClickCell(h, 10, nRow));
        EXPECT_FALSE(s.IsEnded());
        EXPECT_EQ(SpreadGetMaxRows(h), 2);
        EXPECT_EQ(nRowOf(h, "two"), 0);
        EXPECT_GT(nRowOf(h, "one"), 0);
        EXPECT_GT(nRowOf(h, "three"), 0);
        s.Cancel();
    });
    dlg.DoModal();
    // The opened job has left the manager's own list as well as the grid: 3 less 1 is 2.
    EXPECT_EQ(dlg.aGetJobs().size(), 2u);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 1);
}

TEST_F(CacheManagerTest, PlacementAndChecksAreStoredAtCloseAndFourNumbersOnlyPlaceTheWindow)
{
    vJob("A", {"house.kqp"});
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // The first two numbers are the window's left and top edges. With only four numbers, no column
    // widths are given and the grid starts with its default ones.
    bWriteProfileString("SizeAndPosition", "CacheManager", "30,40,700,420", strIni);
    // No start-up key is written by this test, so the checked start-up box below comes from the
    // default.
    bWriteProfileString("Security", "CheckCacheOnClosedown", "0", strIni);
    int nDefaultWidth = 0;
    {
        // The inner block lets this manager go before the stored values are read and a second one
        // is built.
        CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
        CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
            CRect rc;
            s.GetDialog()->GetWindowRect(&rc);
            EXPECT_EQ(rc.left, 30);
            EXPECT_EQ(rc.top, 40);
            EXPECT_EQ(s.GetCheck(CRCacheManager::IDC_CHECK_STARTUP), 1u);
            EXPECT_EQ(s.GetCheck(CRCacheManager::IDC_CHECK_CLOSEDOWN), 0u);
            // Clearing the box must reach the profile at close: the read below has 1 as its
            // default, so a 0 can only have been stored.
            s.Click(CRCacheManager::IDC_CHECK_STARTUP);
            double dWidth = 0;
            SpreadGetColWidth(hGrid(s), 7, &dWidth);
            // The grid's column units are converted so that the width can be compared with the
            // numbers in the profile.
            SpreadColWidthToLogUnits(hGrid(s), dWidth, &nDefaultWidth);
            s.Cancel();
        });
        dlg.DoModal();
    }
    EXPECT_EQ(iGetProfileInt("Security", "CheckCacheOnStartup", 1, strIni), 0);
    const CString strPlacement = strGetProfileString("SizeAndPosition", "CacheManager", "", strIni);
    CString strExpectedStart;
    strExpectedStart.Format("30,40,");
    EXPECT_EQ(strPlacement.Left(6), strExpectedStart) << (LPCTSTR)strPlacement;
    int nCommas = 0;
    // 13 commas separate 14 numbers: four for the window and one for each of the ten columns.
    for (int i = 0; i < strPlacement.GetLength(); ++i)
        nCommas += strPlacement[i] == ',';
    EXPECT_EQ(nCommas, 13) << (LPCTSTR)strPlacement;

    // Fourteen numbers bring the column widths back.
    bWriteProfileString("SizeAndPosition", "CacheManager", "30,40,700,420,50,60,70,80,90,100,123,60,70,80", strIni);
    CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
    CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
        double dWidth = 0;
        int nPixels = 0;
        SpreadGetColWidth(hGrid(s), 7, &dWidth);
        SpreadColWidthToLogUnits(hGrid(s), dWidth, &nPixels);
        // Column 7 has the eleventh number, four for the window and then the seventh width: 123.
        // One unit is allowed for rounding in the conversion.
        EXPECT_NEAR(nPixels, 123, 1);
        // This guards the check above: it would prove nothing if the default width were 123 too.
        EXPECT_NE(nPixels, nDefaultWidth);
        s.Cancel();
    });
    dlg.DoModal();
}

TEST_F(CacheManagerTest, ResizingGrowsTheGridMovesTheButtonsAndScalesTheColumns)
{
    vJob("A", {"house.kqp"});
    CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
    CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
        CWnd* pDlg = s.GetDialog();
        // Rectangles are in screen coordinates. The window's top left corner stays put when it is
        // resized, so any difference is the control's own move.
        auto rcOf = [&](int nId) {
            CRect rc;
            pDlg->GetDlgItem(nId)->GetWindowRect(&rc);
            return rc;
        };
        const CRect rcGrid = rcOf(CRCacheManager::IDC_GRID);
        const CRect rcClose = rcOf(IDCANCEL);
        const CRect rcCheck = rcOf(CRCacheManager::IDC_CHECK_STARTUP);
        double dWidth = 0;
        SpreadGetColWidth(hGrid(s), 7, &dWidth);
        CRect rcWindow;
        pDlg->GetWindowRect(&rcWindow);
        pDlg->MoveWindow(rcWindow.left, rcWindow.top, rcWindow.Width() + 200, rcWindow.Height() + 100);
        // The size messages have to be handled before the controls are measured again.
        s.Pump();
        // The grid keeps its corner and takes up all the growth, 200 across and 100 down.
        EXPECT_EQ(rcOf(CRCacheManager::IDC_GRID).TopLeft(), rcGrid.TopLeft());
        EXPECT_EQ(rcOf(CRCacheManager::IDC_GRID).Width(), rcGrid.Width() + 200);
        EXPECT_EQ(rcOf(CRCacheManager::IDC_GRID).Height(), rcGrid.Height() + 100);
        // The close button follows the bottom right corner, while the check box keeps its distance
        // from the left and only moves down.
        EXPECT_EQ(rcOf(IDCANCEL).TopLeft(), rcClose.TopLeft() + CPoint(200, 100));
        EXPECT_EQ(rcOf(CRCacheManager::IDC_CHECK_STARTUP).TopLeft(), rcCheck.TopLeft() + CPoint(0, 100));
        double dWider = 0;
        SpreadGetColWidth(hGrid(s), 7, &dWider);
        EXPECT_GT(dWider, dWidth);
        s.Cancel();
    });
    dlg.DoModal();
}

} // namespace

namespace {

// Another file chosen in a job's kit column shows its own folder, size and
// time in columns 1, 3 and 4.
TEST_F(CacheManagerTest, AnotherKitNameChosenShowsThatFilesFolderSizeAndTime)
{
    vJob("A", {"house.kqp"});
    // 5000 bytes against the nine of house.kqp, and 40 days between their times, make sure that
    // the size and time texts of the two files differ.
    WriteHostFile(DrivePath("c/cache/A/house.bak"), std::string(5000, 'b'));
    fs::last_write_time(DrivePath("c/cache/A/house.bak"), fs::last_write_time(DrivePath("c/cache/A/house.kqp")) -
                                                             std::chrono::hours(24 * 40));
    CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
    ASSERT_EQ(dlg.aGetJobs().size(), 1u);
    // A reference into the manager's own list, good only while dlg lives. Its index is also the
    // entry number in the kit column.
    const std::vector<FileInfo>& aFiles = dlg.aGetJobs()[0].m_aFiles;
    ASSERT_EQ(aFiles.size(), 2u);
    ASSERT_NE(aFiles[0].strSize, aFiles[1].strSize);
    ASSERT_NE(aFiles[0].strTime, aFiles[1].strTime);
    CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
        const HWND h = hGrid(s);
        // The backup first and then back to the project file, so that the cells are seen to change
        // both ways.
        for (int nChosen : {1, 0}) {
            SCOPED_TRACE(nChosen);
            ASSERT_TRUE(SpreadUserPickCombo(h, 2, 1, nChosen));
            const FileInfo& file = aFiles[size_t(nChosen)];
            EXPECT_EQ(strCell(h, 1, 1), file.strFolder);
            EXPECT_EQ(strCell(h, 3, 1), file.strSize);
            EXPECT_EQ(strCell(h, 4, 1), file.strTime);
        }
        s.Cancel();
    });
    dlg.DoModal();
}

// With no column widths stored, the kit column fits its longest name and
// the width it gives up, an eighth of it less 0.1, goes to each of the
// columns of sizes, dates, lock and source, less 0.1 again.
TEST_F(CacheManagerTest, WithoutStoredWidthsTheKitColumnFitsItsNamesAndSharesOutWhatItGaveUp)
{
    // Entry 0 belongs to column 1. The shares add up to 1.06, so they are factors of a common
    // width and not parts of a whole.
    const float afShares[] = {0.08f, 0.08f, 0.08f, 0.12f, 0.12f, 0.12f, 0.16f, 0.08f, 0.12f, 0.10f};
    struct Case
    {
        const char* pszName;
        const char* pszKit;
    } aCases[] = {
        {"a short kit name", "a.kqp"},
        {"a long kit name", "the-long-kit-name-of-the-house-on-the-hill.kqp"},
    };
    std::vector<double> aKitWidths;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Otherwise the kit of the first case would still be in folder A beside the second.
        fs::remove_all(DrivePath("c/cache"));
        // The last closing stored its widths, which would be taken instead.
        bWriteProfileString("SizeAndPosition", "CacheManager", "", CKapApp::strGetIniPath(TRUE));
        vJob("A", {c.pszKit});
        CRCacheManager dlg(CRCacheManager::MODE_STARTUP);
        CKvTestDriver::AnswerDialog(CRCacheManager::IDD, [&](CKvDialogScript& s) {
            const HWND h = hGrid(s);
            // Eleven places, so that the grid's column numbers 1 to 10 can serve as indexes.
            double adWidth[11] = {};
            for (int col = 1; col <= 10; ++col)
                SpreadGetColWidth(h, col, &adWidth[col]);
            // Columns 1 and 10 keep their shares of the grid.
            const double dShared = adWidth[1] / afShares[0];
            EXPECT_NEAR(adWidth[10], afShares[9] * dShared, 1e-4);
            // With a common width of 100 the kit column's share is 8. Fitted to 4, it gives (8 -
            // 4) * 0.125 - 0.1 = 0.4, and column 3 becomes 8 + 0.4 - 0.1 = 8.3. Fitted to 12, the
            // result is -0.6 and the others shrink.
            const double g = (afShares[1] * dShared - adWidth[2]) * 0.125 - 0.1;
            for (int col = 3; col <= 9; ++col)
                EXPECT_NEAR(adWidth[col], afShares[col - 1] * dShared + g - 0.1, 1e-4) << "column " << col;
            aKitWidths.push_back(adWidth[2]);
            s.Cancel();
        });
        dlg.DoModal();
    }
    // Two entries prove that both scripts ran to their end.
    ASSERT_EQ(aKitWidths.size(), 2u);
    EXPECT_GT(aKitWidths[1], aKitWidths[0]) << "the kit column is as wide as its longest name";
}

} // namespace
