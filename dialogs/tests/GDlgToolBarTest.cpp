// Dialogs with a toolbar: the bar takes the top, the controls move below it
// and the dialog grows; placement comes back with the full size; the bar's
// strings give tool tips.
#include "ControlTestSupport.h"

#include "dialogs/GDlgToolBar.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxToolTip.h"
#include "platform/win32/ui/WinUser.h"

namespace {

// The strings cover two forms: 9411 has a prompt and a tip parted by a newline, 9412 has a prompt
// only. The edit field is the control whose shift is measured.
const char* kToolBarScript = R"(
dialog 9401 "Text"
  edit 9405 chars 30
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

toolbar 9402 16 15
  button 9411
  separator
  button 9412
end

strings
  9411 "Open a project\nOpen"
  9412 "Prompt only"
end
)";

// Takes the toolbar id at run time, so one template serves for a dialog with a bar (9402), without
// one (0) and with an id that has no resource (9499). The id is set in the constructor because the
// bar is already there when the DoModal callback runs.
class TextToolDlg : public CGDlgToolBar
{
public:
    explicit TextToolDlg(UINT nToolBar) : CGDlgToolBar(9401) { m_nToolBarId = nToolBar; }
};

class GDlgToolBarTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("gdlgtoolbar", kToolBarScript);
    }
    // The result is in client coordinates of the dialog, so rectangles from two separate dialogs
    // can be compared wherever each one stands on the screen.
    static CRect ChildRect(CWnd* pDlg, int nID)
    {
        CRect rc;
        pDlg->GetDlgItem(nID)->GetWindowRect(rc);
        pDlg->ScreenToClient(rc);
        return rc;
    }
};

TEST_F(GDlgToolBarTest, ControlsMoveBelowTheBarAndTheDialogGrows)
{
    // The run without a bar supplies the baseline. The rectangles are taken inside the callback
    // because the windows no longer exist once DoModal has returned.
    CRect rcEditPlain, rcClientPlain;
    CKvTestDriver::AnswerDialog(9401, [&](CKvDialogScript& s) {
        rcEditPlain = ChildRect(s.GetDialog(), 9405);
        s.GetDialog()->GetClientRect(rcClientPlain);
        s.Cancel();
    });
    TextToolDlg plain(0);
    plain.DoModal();

    CKvTestDriver::AnswerDialog(9401, [&](CKvDialogScript& s) {
        TextToolDlg* pDlg = static_cast<TextToolDlg*>(s.GetDialog());
        // A failed ASSERT leaves this callback only, not the whole test; the checks below need a
        // real bar.
        ASSERT_NE(pDlg->m_wndToolBar.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(pDlg->m_wndToolBar.GetBarStyle() & CBRS_TOOLTIPS);
        EXPECT_TRUE(pDlg->m_wndToolBar.GetBarStyle() & CBRS_FLYBY);
        CRect rcBar;
        pDlg->m_wndToolBar.GetWindowRect(rcBar);
        pDlg->ScreenToClient(rcBar);
        EXPECT_EQ(rcBar.top, 0);
        EXPECT_GT(rcBar.Height(), 0);
        const CRect rcEdit = ChildRect(pDlg, 9405);
        // The shift is exactly the height of the bar: with a bar 28 high, a field at top 10 would
        // move to 38. The left edge stays.
        EXPECT_EQ(rcEdit.top, rcEditPlain.top + rcBar.Height());
        EXPECT_EQ(rcEdit.left, rcEditPlain.left);
        CRect rcClient;
        pDlg->GetClientRect(rcClient);
        // The client area grows by the same amount, so the controls pushed down keep their room at
        // the bottom.
        EXPECT_EQ(rcClient.Height(), rcClientPlain.Height() + rcBar.Height());
        s.Ok();
    });
    TextToolDlg dlg(9402);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(GDlgToolBarTest, AMissingToolBarStillOpensTheDialog)
{
    CKvTestDriver::AnswerDialog(9401, [](CKvDialogScript& s) {
        // An id without a resource leaves the bar without a window, but the dialog and its
        // controls open as usual.
        EXPECT_EQ(static_cast<TextToolDlg*>(s.GetDialog())->m_wndToolBar.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(s.Exists(9405));
        s.Ok();
    });
    TextToolDlg dlg(9499);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(GDlgToolBarTest, StoredPlacementComesBackAtItsPositionWithTheBar)
{
    // The four values are left, top, width and height, not a right and bottom edge. The stored
    // height already includes the bar: if the dialog grew by the bar again on opening, it would
    // miss 300 by more than the tolerance.
    WriteAppIni("[SizeAndPosition]\nTextTool=120,90,500,300\n");
    CKvTestDriver::AnswerDialog(9401, [](CKvDialogScript& s) {
        CRect rc;
        s.GetDialog()->GetWindowRect(rc);
        EXPECT_EQ(rc.left, 120);
        EXPECT_EQ(rc.top, 90);
        EXPECT_NEAR(rc.Width(), 500, 4);
        EXPECT_NEAR(rc.Height(), 300, 4);
        s.Ok();
    });
    TextToolDlg dlg(9402);
    // The key has to be set before DoModal, as the placement is already in force when the callback
    // runs.
    dlg.m_strPlacementKey = "TextTool";
    dlg.DoModal();
    EXPECT_EQ(dlg.m_strPlacementKey, CString("TextTool"));
}

TEST_F(GDlgToolBarTest, ToolTipIsTheTextAfterTheNewline)
{
    struct Case
    {
        UINT nID;
        const char* pszTip;
    };
    // A tip after the newline, a string without a newline, and an id that has no string at all.
    // The last two must both give an empty tip.
    const Case cases[] = {{9411, "Open"}, {9412, ""}, {9413, ""}};
    CKvTestDriver::AnswerDialog(9401, [&](CKvDialogScript& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nID);
            NMTTDISPINFO info {};
            info.hdr.hwndFrom = s.GetDialog()->GetSafeHwnd();
            info.hdr.idFrom = c.nID;
            info.hdr.code = TTN_NEEDTEXT;
            // The old text shows that the handler writes the buffer even when there is no tip; if
            // it left the buffer alone, "stale" would remain.
            strcpy(info.szText, "stale");
            s.GetDialog()->SendMessage(WM_NOTIFY, c.nID, reinterpret_cast<LPARAM>(&info));
            EXPECT_STREQ(info.szText, c.pszTip);
        }
        CString strPrompt, strTip;
        // The same split called directly: the text before the newline goes to the second argument,
        // the text after it to the third.
        vSplitToolString("Open a project\nOpen", strPrompt, strTip);
        EXPECT_EQ(strPrompt, CString("Open a project"));
        EXPECT_EQ(strTip, CString("Open"));
        s.Ok();
    });
    TextToolDlg dlg(9402);
    dlg.DoModal();
}

} // namespace
