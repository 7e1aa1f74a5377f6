// The program's own message boxes: the answer is the button pressed, the
// icon follows its kind, queued texts relabel buttons, and the check box of
// the flag box comes back with the answer.
#include "runtime/tests/DriverTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "views/RInputDlg.h"
#include "views/RMsgBox.h"

namespace kv_msgboxtest
{
// Adds nothing to RuntimeDriverTest; it gives the message box tests a suite name of their own.
class MsgBoxTest : public RuntimeDriverTest
{
};

TEST_F(MsgBoxTest, TheAnswerIsTheButtonPressed)
{
    // Each pair is the button to click and the answer DoModal must give; a button's answer is its
    // own id, for the program's IDC_ALL as for the standard ones.
    const struct
    {
        int nButton;
        int nResult;
    } cases[] = {{IDYES, IDYES}, {IDNO, IDNO}, {CRMsgBox::IDC_ALL, CRMsgBox::IDC_ALL}, {IDCANCEL, IDCANCEL}};
    for (const auto& c : cases)
    {
        CRMsgBox box("Overwrite the design files?", "Design files");
        // The script has to be handed over before DoModal, which returns only when the dialog has
        // ended. It runs inside that call, so capturing the loop's c by reference is sound.
        CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [&c](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), "Design files");
            EXPECT_EQ(s.GetText(CRMsgBox::IDC_MESSAGE), "Overwrite the design files?");
            EXPECT_TRUE(s.IsVisible(CRMsgBox::IDC_ICON)) << "a question shows its icon";
            s.Click(c.nButton);
        });
        EXPECT_EQ(box.DoModal(), c.nResult) << c.nButton;
    }
    CRMsgBox closed("Q", "T");
    // Ends the dialog without a button click, so the closing code itself has to come back as the
    // answer.
    CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [](CKvDialogScript& s) { s.End(IDCANCEL); });
    EXPECT_EQ(closed.DoModal(), IDCANCEL);
}

TEST_F(MsgBoxTest, IconKindsDisabledControlsAndRelabelledButtons)
{
    CRMsgBox box("Q", "T", 0);
    // The disabled id and the relabelling are set while no window exists yet; the box has to keep
    // them and apply them when it opens.
    box.nDisabledId = CRMsgBox::IDC_ALL;
    box.vSetControlText(IDCANCEL, "Skip");
    // A text queued for an id that matches none of the box's controls must not stop the box from
    // opening or the Cancel button from being relabelled.
    box.vSetControlText(4711, "nowhere");
    CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(CRMsgBox::IDC_ICON)) << "kind 0 has no icon";
        EXPECT_FALSE(s.IsEnabled(CRMsgBox::IDC_ALL));
        EXPECT_EQ(s.GetText(IDCANCEL), "Skip");
        s.Click(IDNO);
    });
    EXPECT_EQ(box.DoModal(), IDNO);

    // Choosing an icon also clears nDisabledId, so the second run of the same object finds IDC_ALL
    // enabled again.
    box.vSetIcon(48);
    EXPECT_EQ(box.nDisabledId, 0u);
    CKvTestDriver::AnswerDialog(CRMsgBox::IDD, [](CKvDialogScript& s) {
        EXPECT_TRUE(s.IsVisible(CRMsgBox::IDC_ICON));
        EXPECT_TRUE(s.IsEnabled(CRMsgBox::IDC_ALL));
        s.Click(IDYES);
    });
    EXPECT_EQ(box.DoModal(), IDYES);
}

TEST_F(MsgBoxTest, TheFlagBoxGivesItsCheckBack)
{
    CRFlagMsgBox box("Replace the truss?", "Import", "Apply to all trusses");
    CKvTestDriver::AnswerDialog(CRFlagMsgBox::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(CRFlagMsgBox::IDC_FLAG), "Apply to all trusses");
        EXPECT_EQ(s.GetCheck(CRFlagMsgBox::IDC_FLAG), UINT(BST_UNCHECKED));
        // The check box is clicked first because the click on Yes ends the dialog, and the state
        // at that moment is what bFlag receives.
        s.Click(CRFlagMsgBox::IDC_FLAG);
        s.Click(IDYES);
    });
    EXPECT_EQ(box.DoModal(), IDYES);
    EXPECT_TRUE(box.bFlag);
}
TEST_F(MsgBoxTest, TheFlagBoxOpensWithItsFlagsState)
{
    CRFlagMsgBox box("Replace the truss?", "Import", "Apply to all trusses");
    // bFlag works both ways: it sets the check box on opening and takes its state on closing.
    // Starting from 1, one click clears it.
    box.bFlag = 1;
    CKvTestDriver::AnswerDialog(CRFlagMsgBox::IDD, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(CRFlagMsgBox::IDC_FLAG), UINT(BST_CHECKED));
        s.Click(CRFlagMsgBox::IDC_FLAG);
        s.Click(IDNO);
    });
    EXPECT_EQ(box.DoModal(), IDNO);
    EXPECT_FALSE(box.bFlag) << "No stores the check box too";
}

TEST_F(MsgBoxTest, TheInputDialogGivesTheTypedLineOnlyOnOk)
{
    // The same line is typed in both cases; with Cancel csValue has to stay "initial".
    const struct
    {
        bool bOk;
        const char* pszValue;
    } cases[] = {{true, "typed"}, {false, "initial"}};
    for (const auto& c : cases)
    {
        CRInputDlg dlg("Trussmark", "New name:", "initial");
        CKvTestDriver::AnswerDialog(CRInputDlg::IDD, [&c](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), "Trussmark");
            EXPECT_EQ(s.GetText(CRInputDlg::IDC_LABEL), "New name:");
            EXPECT_EQ(s.GetText(CRInputDlg::IDC_VALUE), "initial");
            s.SetText(CRInputDlg::IDC_VALUE, "typed");
            c.bOk ? s.Ok() : s.Cancel();
        });
        EXPECT_EQ(dlg.DoModal(), c.bOk ? IDOK : IDCANCEL);
        EXPECT_EQ(dlg.csValue, CString(c.pszValue));
    }
}
} // namespace kv_msgboxtest
