// The developers' dialogs: their numbers with their limits, the update
// flags' "all" default, reading and setting test flags, and the model report.
#include "runtime/tests/DriverTestSupport.h"

#include "app/DeveloperDlgs.h"
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

namespace {

// Plays each developer dialog from a script: the script is queued under the dialog's ID, DoModal
// runs it, and the script fills controls, clicks buttons and ends the dialog. The dialog's
// members, the shared test flags or a captured file are then checked. Scripts and message box
// answers must be queued before the step that needs them.
class DeveloperDlgsTest : public RuntimeDriverTest
{
};

TEST_F(DeveloperDlgsTest, UpdateCountsAreKeptWithinTheirRangeAndZeroFlagsMeanEveryStage)
{
    CRUpdateDlg dlg;
    EXPECT_EQ(dlg.m_nUpdates, 1);
    // With the flags at 0 the stages come out as 2047, the lowest eleven bits all set; a flag
    // value other than 0, like the 4 below, is passed on as it is.
    EXPECT_EQ(dlg.nStages(), 2047);
    CKvTestDriver::AnswerDialog(CRUpdateDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRUpdateDlg::IDC_COUNT), CString("1"));
        EXPECT_EQ(s.GetText(CRUpdateDlg::IDC_FLAGS), CString("0"));
        s.SetText(CRUpdateDlg::IDC_COUNT, "40000");
        // Queued before Ok, because the refusal of 40000 shows its message box, naming the limit,
        // during that call.
        CKvTestDriver::AnswerMessageBox("32767", IDOK);
        s.Ok();
        EXPECT_FALSE(s.IsEnded()) << "a count above 32767 is refused";
        s.SetText(CRUpdateDlg::IDC_COUNT, "12");
        s.SetText(CRUpdateDlg::IDC_FLAGS, "4");
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nUpdates, 12);
    EXPECT_EQ(dlg.nStages(), 4);

    CRRedrawDlg redraw;
    CKvTestDriver::AnswerDialog(CRRedrawDlg::IDD, [&](CKvDialogScript& s) {
        s.SetText(CRRedrawDlg::IDC_COUNT, "7");
        s.Cancel();
    });
    EXPECT_EQ(redraw.DoModal(), IDCANCEL);
    EXPECT_EQ(redraw.m_nRedraws, 0) << "Cancel keeps the number";
}

TEST_F(DeveloperDlgsTest, LeavingTheFlagNumberShowsItsValueAndSetStoresIt)
{
    CRTestFlags flags;
    flags.vSet(12, 5);
    CRTestFlagDlg dlg(flags);
    CKvTestDriver::AnswerDialog(CRTestFlagDlg::IDD, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(CRTestFlagDlg::IDC_TRACE_TARGET), 5);
        EXPECT_EQ(s.GetItemText(CRTestFlagDlg::IDC_TRACE_LEVEL, 0), CString("H\xF6gniv\xE5"));
        EXPECT_EQ(s.GetItemText(CRTestFlagDlg::IDC_REPORT_TARGET, 3), CString("Fil"));
        EXPECT_EQ(s.GetSelection(CRTestFlagDlg::IDC_REPORT_TARGET), -1);
        CWnd* pDlg = s.GetDialog();
        // Setting a text does not move the focus, so the notification that makes the dialog look
        // up the flag is sent by hand.
        const auto leaveNumber = [&] {
            pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(CRTestFlagDlg::IDC_FLAG_NUMBER, EN_KILLFOCUS),
                              LPARAM(pDlg->GetDlgItem(CRTestFlagDlg::IDC_FLAG_NUMBER)->GetSafeHwnd()));
        };
        s.SetText(CRTestFlagDlg::IDC_FLAG_NUMBER, "12");
        leaveNumber();
        EXPECT_EQ(s.GetText(CRTestFlagDlg::IDC_FLAG_VALUE), CString("5"));
        // Flag 43 has not been set in this test, and the dialog shows it as 1.
        s.SetText(CRTestFlagDlg::IDC_FLAG_NUMBER, "43");
        leaveNumber();
        EXPECT_EQ(s.GetText(CRTestFlagDlg::IDC_FLAG_VALUE), CString("1"));
        s.SetText(CRTestFlagDlg::IDC_FLAG_VALUE, "-3");
        // The dialog works on the caller's flags, so Set changes them at once and the Cancel that
        // follows does not take it back.
        s.Click(CRTestFlagDlg::IDC_SET_FLAG);
        EXPECT_EQ(flags.nGet(43), -3);
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(flags.nGet(43), -3) << "a flag set stays set";
}

TEST_F(DeveloperDlgsTest, TheReportDumpsTheActiveProjectOnlyToAChosenTarget)
{
    std::filesystem::create_directories(m_root / "drives" / "d" / "jobs" / "dump");
    const std::filesystem::path capture = m_root / "drives" / "d" / "jobs" / "dump" / "dump.uts";
    CKapDoc doc;
    doc.SetPathName("D:\\jobs\\dump\\dump.kqp", FALSE);
    vSetForcedDoc(&doc);
    CRTestFlags flags;
    CRTestFlagDlg dlg(flags);
    CKvTestDriver::AnswerDialog(CRTestFlagDlg::IDD, [&](CKvDialogScript& s) {
        s.SetText(CRTestFlagDlg::IDC_REPORT_PARAMETER, "30");
        s.Click(CRTestFlagDlg::IDC_REPORT);
        EXPECT_FALSE(std::filesystem::exists(capture)) << "no report target is chosen";
        // The first click on Report wrote nothing; the same click writes the file once "Fil" is
        // selected.
        ASSERT_TRUE(s.Select(CRTestFlagDlg::IDC_REPORT_TARGET, "Fil"));
        s.Click(CRTestFlagDlg::IDC_REPORT);
        EXPECT_TRUE(std::filesystem::exists(capture)) << "the file target captures the roof planes' report";
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // doc is a local object, so the forced pointer to it is cleared before it goes out of scope.
    vSetForcedDoc(nullptr);
}

} // namespace
