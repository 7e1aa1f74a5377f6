// "Delete design results" from the main frame: which folders go for all
// projects and for the open one, the questions on the way, and that links
// and folders without a project beside them are left alone.
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinLocale.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"
#include "runtime/Locale.h"
#include "runtime/Profile.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <utility>

namespace {

// The fixture lays out a small tree on the test drive: house and barn are projects with results,
// foreign has results but no project file, and the tmp of linked is a link to a folder elsewhere.
// A test scripts its dialog and message box answers first, because vOnDeleteDesignResults asks for
// them while it runs. Afterwards it checks the disk, the DesignWasDeleted marks and, where a
// project is open, its trusses in memory.
class DeleteDesignResultsTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // Every file holds just "x", since these tests look at names and places. The files also
        // create their folders: linked.kqp has to be there before the link beside it can be made.
        for (const char* psz : {"jobs/house/house.kqp", "jobs/house/tmp/t1.DAT", "jobs/house/tmp/t1.zqp",
                                "jobs/foreign/tmp/t1.DAT", "jobs/linked/linked.kqp", "outside/tmp/t9.DAT",
                                "outside/keep.txt", "jobs/barn/barn.kqp", "jobs/barn/tmp/b.DAT"})
            WriteHostFile(Drive(psz), "x");
        // The target holds t9.DAT, so a deletion that followed the link would show as a missing
        // file outside the jobs folder.
        std::filesystem::create_directory_symlink(Drive("outside/tmp"), Drive("jobs/linked/tmp"));
        // This link lies inside a real result folder, so it has to go with barn's results while
        // its target stays.
        std::filesystem::create_symlink(Drive("outside/keep.txt"), Drive("jobs/barn/tmp/keep-link"));
    }
    void TearDown() override
    {
        // The forced document is a local of the test body and already destroyed here. Clearing the
        // pointer in this place also covers a test that left early on a failed ASSERT.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // The program's D:\jobs and Drive("jobs") name the same folder, once as a drive path and once
    // as a host path.
    std::filesystem::path Drive(const std::string& strRel) const { return DrivePath("d/" + strRel); }
    // An empty result means that general.zqi or its key is missing, which tells a project that was
    // never marked from one marked "0" or "1".
    static CString DesignDeleted(const char* pszProject)
    {
        return strGetProfileString("Version", "DesignWasDeleted", "",
                                   CString("D:\\jobs\\") + pszProject + "\\general.zqi");
    }
};

TEST_F(DeleteDesignResultsTest, AllProjectsRemoveOnlyResultFoldersBesideTheirProject)
{
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        // No document is forced in this test, so the choice for the open project cannot be picked.
        EXPECT_FALSE(s.IsEnabled(1026));
        s.SetText(1000, "D:\\jobs\\");
        s.Click(1036);
        s.Ok();
    });
    // With 1036 clicked, this one message box stands in for the question per folder; no dialog 279
    // is scripted here.
    CKvTestDriver::AnswerMessageBox(63029, IDYES);
    // A common file without the key already counts as marked; these two
    // projects have designs made since their last deletion.
    for (const char* pszProject : {"house", "barn"})
        bWriteProfileString("Version", "DesignWasDeleted", "0", CString("D:\\jobs\\") + pszProject + "\\general.zqi");
    CMainFrame frame;
    frame.vOnDeleteDesignResults();

    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/house/tmp")));
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/barn/tmp")));
    EXPECT_EQ(DesignDeleted("house"), CString("1"));
    EXPECT_EQ(DesignDeleted("barn"), CString("1"));
    // A link inside goes as a link; what it pointed at stays.
    EXPECT_TRUE(std::filesystem::exists(Drive("outside/keep.txt")));
    // No project beside it, or a link to a folder elsewhere: left alone.
    EXPECT_TRUE(std::filesystem::exists(Drive("jobs/foreign/tmp/t1.DAT")));
    // is_symlink looks at the link itself, while exists would follow it and report on the folder
    // outside.
    EXPECT_TRUE(std::filesystem::is_symlink(Drive("jobs/linked/tmp")));
    EXPECT_TRUE(std::filesystem::exists(Drive("outside/tmp/t9.DAT")));
    // The empty default comes back, so no mark was written for a folder that was passed over.
    EXPECT_EQ(DesignDeleted("foreign"), CString(""));
}

TEST_F(DeleteDesignResultsTest, AResultFolderThatStaysBecauseSomethingInItWouldNotGoIsStillMarkedDeleted)
{
    // A folder inside is not one of the result files: it keeps the folder.
    WriteHostFile(Drive("jobs/barn/tmp/kept/note.txt"), "x");
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        s.SetText(1000, "D:\\jobs\\");
        s.Click(1036);
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox(63029, IDYES);
    // Starting from "0" proves that the "1" read at the end was written by this run.
    bWriteProfileString("Version", "DesignWasDeleted", "0", "D:\\jobs\\barn\\general.zqi");
    CMainFrame frame;
    frame.vOnDeleteDesignResults();
    // The plain result file goes even though its folder has to stay for the subfolder.
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/barn/tmp/b.DAT")));
    EXPECT_TRUE(std::filesystem::exists(Drive("jobs/barn/tmp/kept/note.txt")));
    EXPECT_EQ(DesignDeleted("barn"), CString("1"));
}

TEST_F(DeleteDesignResultsTest, TheOpenProjectAfterItsConfirmation)
{
    CKapDoc doc;
    // FALSE keeps the path out of the recent file list.
    doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    vSetForcedDoc(&doc);
    CString strShownProject;
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        // With a project open its choice is preselected, so a plain OK deletes the results of
        // house alone and barn keeps its own.
        EXPECT_EQ(s.GetCheck(1026), UINT(BST_CHECKED));
        s.Ok();
    });
    CKvTestDriver::AnswerDialog(279, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1227), CString("d:\\jobs\\house\\tmp"));
        strShownProject = s.GetText(1229);
        // 1223 is the "All" answer, which has no use when just one folder is asked about.
        EXPECT_FALSE(s.IsEnabled(1223));
        s.Ok();
    });
    CMainFrame frame;
    frame.vOnDeleteDesignResults();
    // The date's form is the user's short date pattern (the test below).
    EXPECT_EQ(strShownProject.Left(22), CString("house (Last modified: "));
    EXPECT_EQ(strShownProject.Right(1), CString(")"));
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/house/tmp")));
    EXPECT_TRUE(std::filesystem::exists(Drive("jobs/barn/tmp/b.DAT")));
    EXPECT_EQ(doc.nGetCommonInt(191), 1);
}

TEST_F(DeleteDesignResultsTest, TheProjectFilesDateIsShownInTheUsersShortDatePattern)
{
    // Noon of 14 December 2026 in local time, whatever the zone.
    std::tm tmDay {};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
    tmDay.tm_year = 2026 - 1900;
    tmDay.tm_mon = 11;
    tmDay.tm_mday = 14;
    tmDay.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time applies on that day.
    tmDay.tm_isdst = -1;
    const auto tDay = std::chrono::system_clock::from_time_t(std::mktime(&tmDay));
    // last_write_time takes a file_clock time, hence the conversion from the system clock.
    std::filesystem::last_write_time(Drive("jobs/house/house.kqp"), std::chrono::file_clock::from_sys(tDay));
    CKapDoc doc;
    doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    vSetForcedDoc(&doc);
    // The day and month both have two digits, so "d.M.yyyy" gives the same text as "dd.MM.yyyy".
    // An empty pattern falls back to year-month-day, 2026-12-14.
    const struct
    {
        const char* pszShortDate;
        const char* pszShown;
    } cases[] = {
        {"dd.MM.yyyy", "house (Last modified: 14.12.2026)"},
        {"yyyy-MM-dd", "house (Last modified: 2026-12-14)"},
        {"MM/dd/yy", "house (Last modified: 12/14/26)"},
        {"d.M.yyyy", "house (Last modified: 14.12.2026)"},
        {"", "house (Last modified: 2026-12-14)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszShortDate);
        // Each pass needs a result folder, or there would be nothing to ask about and no text to
        // read.
        WriteHostFile(Drive("jobs/house/tmp/t1.DAT"), "x");
        CGLocale locale(LOCALE_USER_DEFAULT);
        locale.vSet(LOCALE_SSHORTDATE, c.pszShortDate);
        CString strShownProject;
        CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) { s.Ok(); });
        CKvTestDriver::AnswerDialog(279, [&](CKvDialogScript& s) {
            strShownProject = s.GetText(1229);
            // The text is taken before the cancel, which leaves the folder in place for the next
            // pass.
            s.Cancel();
        });
        CMainFrame frame;
        frame.vOnDeleteDesignResults();
        EXPECT_EQ(strShownProject, CString(c.pszShown));
    }
}

TEST_F(DeleteDesignResultsTest, TheOpenProjectsTrussesAskForADesignAgain)
{
    // The state in memory is one above the State in the file: 1 is read as 2, 2 as 3, and the 0
    // written by the deletion goes with 1. A truss without a file has 0.
    WriteHostFile(Drive("jobs/house/T1.zqi"), "[Dim]\r\nState=1\r\n[Metalwork]\r\nMtlw_saved_no=1\r\nMtlw_saved_1=a\r\n");
    WriteHostFile(Drive("jobs/house/T2.zqi"), "[Dim]\r\nState=2\r\nAlt=1\r\n");
    CKapDoc doc;
    doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    vSetForcedDoc(&doc);
    CRTruss designed, failed, undesigned;
    for (auto [pTruss, pszMark] : {std::pair{&designed, "T1"}, {&failed, "T2"}, {&undesigned, "L1"}}) {
        // The names are set before the state is read, so that T1 and T2 find their files and L1
        // finds none.
        pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
        pTruss->vReadDesignState(&doc);
        doc.pGetTrussAr()->Add(pTruss);
    }
    // Both trusses must start with a design state other than 1, or the checks for 1 at the end
    // would prove nothing.
    ASSERT_EQ(designed.m_nDesignState, 2);
    ASSERT_EQ(failed.m_nDesignState, 3);
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        s.Click(1036);
        s.Ok();
    });
    CMainFrame frame;
    frame.vOnDeleteDesignResults();

    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/house/tmp")));
    // The default is empty, so "0" can only come from a State key that is really in the file.
    const auto state = [](const char* pszFile) {
        return strGetProfileString("Dim", "State", "", CString("D:\\jobs\\house\\") + pszFile);
    };
    EXPECT_EQ(state("T1.zqi"), CString("0"));
    EXPECT_EQ(state("T2.zqi"), CString("0"));
    // The metalwork saved with the deleted results is no longer offered.
    EXPECT_EQ(strGetProfileString("Metalwork", "Mtlw_saved_no", "-", "D:\\jobs\\house\\T1.zqi"), CString("-"));
    EXPECT_EQ(designed.m_nDesignState, 1);
    EXPECT_EQ(failed.m_nDesignState, 1);
    // A truss that never had a design file gets none.
    EXPECT_EQ(undesigned.m_nDesignState, 0);
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/house/L1.zqi")));
    vSetForcedDoc(nullptr);
    // The trusses are the test's own; the document deletes what it holds.
    doc.pGetTrussAr()->RemoveAll();
}

// Cancel in the progress window, here while a large result folder goes,
// stops before the next file; the folders before it are gone, so the open
// project's trusses still ask for a design again.
TEST_F(DeleteDesignResultsTest, CancelInTheProgressWindowStopsAtOnceAndTheOpenProjectIsStillReset)
{
    WriteHostFile(Drive("jobs/house/T1.zqi"), "[Dim]\r\nState=1\r\n");
    // The test relies on the folders being taken in the order barn, house, zoo, zz: the first two
    // are finished, zoo is interrupted and zz is never reached.
    WriteHostFile(Drive("jobs/zoo/zoo.kqp"), "x");
    // So many files keep the deletion inside zoo long enough for the 10 ms timer to fire there.
    for (int i = 0; i < 3000; ++i)
        WriteHostFile(Drive("jobs/zoo/tmp/z" + std::to_string(i) + ".DAT"), "x");
    WriteHostFile(Drive("jobs/zz/zz.kqp"), "x");
    WriteHostFile(Drive("jobs/zz/tmp/z.DAT"), "x");
    CKapDoc doc;
    doc.SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
    vSetForcedDoc(&doc);
    CRTruss truss;
    truss.m_strMark = truss.m_strDesignName = "T1";
    truss.vReadDesignState(&doc);
    doc.pGetTrussAr()->Add(&truss);
    ASSERT_EQ(truss.m_nDesignState, 2);

    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        // The open project is preselected, so 1027 has to switch to the choice that takes a folder
        // path.
        s.Click(1027);
        s.SetText(1000, "D:\\jobs");
        s.Click(1036);
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox(63029, IDYES);
    // The user clicks Cancel once the open project's results are gone.
    static std::filesystem::path s_houseResults;
    // The timer callback is a plain function pointer and cannot capture, so it shares its state
    // through statics. They are set anew below because they outlive a single run of the test.
    static bool s_bCancelled;
    s_houseResults = Drive("jobs/house/tmp");
    s_bCancelled = false;
    // A timer without a window is delivered through the message queue, so the callback runs only
    // while messages are being dispatched during the command. The id passed in is ignored;
    // KillTimer needs the returned one.
    const UINT_PTR nTimer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND hProgress = FindWindow(nullptr, "Halvaro");
        // Waits until the progress window is up and the results of house are gone, and clicks just
        // once.
        if (s_bCancelled || hProgress == nullptr || std::filesystem::exists(s_houseResults))
            return;
        s_bCancelled = true;
        CKvDialogScript(hProgress).Click(IDCANCEL);
    });
    CMainFrame frame;
    frame.vOnDeleteDesignResults();
    KillTimer(nullptr, nTimer);

    // Without a cancel the run would have gone to its end, and the checks below would mean
    // nothing.
    ASSERT_TRUE(s_bCancelled);
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/barn/tmp")));
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/house/tmp")));
    EXPECT_TRUE(std::filesystem::exists(Drive("jobs/zoo/tmp"))) << "stopped inside the folder";
    EXPECT_TRUE(std::filesystem::exists(Drive("jobs/zz/tmp/z.DAT"))) << "no folder after it";
    // A folder that was only partly emptied does not get its project marked.
    EXPECT_EQ(DesignDeleted("zoo"), CString(""));
    EXPECT_EQ(FindWindow(nullptr, "Halvaro"), nullptr) << "the progress window is closed";
    EXPECT_EQ(strGetProfileString("Dim", "State", "", "D:\\jobs\\house\\T1.zqi"), CString("0"));
    EXPECT_EQ(truss.m_nDesignState, 1);
    vSetForcedDoc(nullptr);
    // The truss lives on the stack, so it has to leave the array before the document is destroyed
    // and deletes what it holds.
    doc.pGetTrussAr()->RemoveAll();
}

// "All" in the first question answers every later folder: no more
// questions, and every folder goes.
TEST_F(DeleteDesignResultsTest, AllInTheFirstQuestionDeletesTheRestWithoutAsking)
{
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        // 1036 is not clicked here, so the command asks through dialog 279 instead of one message
        // box for all.
        s.SetText(1000, "D:\\jobs");
        s.Ok();
    });
    int nAsked = 0;
    CKvTestDriver::AnswerDialog(279, [&](CKvDialogScript& s) {
        ++nAsked;
        // The click on "All" also closes the question, so no OK follows.
        s.Click(1223);
    });
    // A second question would be an unexpected dialog.
    for (const char* pszProject : {"house", "barn"})
        bWriteProfileString("Version", "DesignWasDeleted", "0", CString("D:\\jobs\\") + pszProject + "\\general.zqi");
    CMainFrame frame;
    frame.vOnDeleteDesignResults();
    EXPECT_EQ(nAsked, 1);
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/barn/tmp")));
    EXPECT_FALSE(std::filesystem::exists(Drive("jobs/house/tmp")));
    EXPECT_EQ(DesignDeleted("barn"), CString("1"));
    EXPECT_EQ(DesignDeleted("house"), CString("1"));
}

TEST_F(DeleteDesignResultsTest, NoAnswerNoFolderAndCancelLeaveEverything)
{
    CMainFrame frame;
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) { s.Cancel(); });
    frame.vOnDeleteDesignResults();

    // D:\outside has a tmp folder but no project file beside it, so the command reports that with
    // message 63028 and asks nothing more.
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        s.SetText(1000, "D:\\outside");
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox(63028, IDOK);
    frame.vOnDeleteDesignResults();

    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        s.SetText(1000, "D:\\jobs");
        s.Ok();
    });
    // The two questions are for barn and house, the only real result folders beside a project. The
    // first is answered with no and the second with Cancel, so both folders stay.
    CKvTestDriver::AnswerDialog(279, [](CKvDialogScript& s) { s.Click(1225); });
    CKvTestDriver::AnswerDialog(279, [](CKvDialogScript& s) { s.Cancel(); });
    frame.vOnDeleteDesignResults();
    EXPECT_TRUE(std::filesystem::exists(Drive("jobs/barn/tmp/b.DAT")));
    EXPECT_TRUE(std::filesystem::exists(Drive("jobs/house/tmp/t1.DAT")));
    // The one message box is that of the second run; asking folder by folder brings up no 63029.
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
}

} // namespace
