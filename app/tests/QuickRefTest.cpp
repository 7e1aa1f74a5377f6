// The quick reference: its page, the start-up box stored by every way of
// closing it, and start-up honouring the box.
#include "runtime/tests/DriverTestSupport.h"

#include "app/QuickRef.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Profile.h"

namespace {

// The tests open the quick reference dialog under a scripted user and check what closing it leaves
// in the profile. An answer is queued for dialog 1001 before the dialog opens; the script then
// runs inside the modal call, inspects the controls and closes the dialog. The link between the
// two halves is the ShowQuickRef value: closing writes it, and the next start-up reads it to
// decide whether the dialog appears.
class QuickRefTest : public RuntimeDriverTest
{
protected:
    // The default of -1 tells a value that was never written from a stored 0 or 1.
    static int Stored() { return iGetProfileInt("General", "ShowQuickRef", -1, "KapViewer.ini"); }
};

TEST_F(QuickRefTest, EveryWayOfClosingStoresTheStartUpBox)
{
    struct
    {
        const char* pszName;
        bool bUntick;
        int nHow; // 0 Close button, 1 close box, 2 the page's close element
        int nStored;
    } cases[] = {
        {"close button keeps it on", false, 0, 1},
        {"close button after clearing the box", true, 0, 0},
        {"window close box after clearing", true, 1, 0},
        {"page close element keeps it on", false, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each case starts from a stored 1, so the box opens ticked and a 0 left by the case
        // before cannot decide the result.
        bWriteProfileInt("General", "ShowQuickRef", 1, "KapViewer.ini");
        CKvTestDriver::AnswerDialog(1001, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetCaption(), CString("KapViewer Quick Reference"));
            EXPECT_EQ(s.GetCheck(2184), UINT(BST_CHECKED));
            EXPECT_TRUE(s.Exists(1242));
            auto* pDlg = static_cast<CKqvQuickRefDlg*>(s.GetDialog());
            EXPECT_NE(pDlg->GetPageSource().Find("name=\"ButtonCancel\""), -1);
            if (c.bUntick)
                s.Click(2184);
            if (c.nHow == 0)
                s.Click(IDCANCEL);
            else if (c.nHow == 1) {
                pDlg->SendMessage(WM_CLOSE);
                s.Pump();
            }
            else
                EXPECT_TRUE(pDlg->ClickHtmlElement("ButtonCancel"));
            EXPECT_TRUE(s.IsEnded());
        });
        CKqvQuickRefDlg dlg;
        // All three ways of closing end with IDCANCEL, so the stored value is the only trace of
        // the box.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(Stored(), c.nStored);
    }
}

TEST_F(QuickRefTest, StartUpShowsItOnlyWhileTheBoxIsOn)
{
    // This test has stored nothing yet, so the box counts as on by default.
    EXPECT_TRUE(bShowQuickRefAtStart());
    CKvTestDriver::AnswerDialog(1001, [](CKvDialogScript& s) {
        s.Click(2184);
        s.Click(IDCANCEL);
    });
    vShowQuickRefAtStart(nullptr);
    EXPECT_EQ(Stored(), 0);
    // No answer is queued for this call; the count of one dialog below proves that the stored 0
    // kept it shut.
    vShowQuickRefAtStart(nullptr);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), size_t(1));

    // On demand it still opens.
    CKvTestDriver::AnswerDialog(1001, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(2184), UINT(BST_UNCHECKED));
        s.Click(IDCANCEL);
    });
    CKqvQuickRefDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(Stored(), 0);
}

} // namespace
