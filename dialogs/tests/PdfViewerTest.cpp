// The PDF preview: page count shown as given, the page to import and the
// rotation read back at OK, and the file handed to the desktop's viewer.
#include "ControlTestSupport.h"

#include "dialogs/PdfViewer.h"
#include "platform/afx/ui/AfxTestDriver.h"

namespace {

// Runs the PDF preview as a modal dialog on a scripted template. Path and page count go in before
// DoModal, the driver's answer checks and changes the controls while the dialog is open, and the
// members are read after it has closed. The answer has to be registered first, because DoModal
// does not return until the dialog ends.
const char* kPdfScript = R"(
dialog 3156 "PDF Preview"
  picture 3155 frame width 200 height 200
  edit 3156 number
  text 3157 ""
  check 3158 "Rotate By 90 Degrees"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";

class PdfViewerTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("pdfviewer", kPdfScript);
    }
};

TEST_F(PdfViewerTest, PageAndRotationAreReadBackAtOk)
{
    CPdfViewer dlg;
    dlg.vSetPath("C:\\no such folder\\plan.pdf");
    dlg.vSetPageCount(5);
    CKvTestDriver::AnswerDialog(3156, [&dlg](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(3157), CString("5"));
        EXPECT_EQ(s.GetText(3156), CString("1"));
        EXPECT_EQ(s.GetCheck(3158), 0u);
        ASSERT_NE(dlg.m_browser.GetSafeHwnd(), nullptr);
        EXPECT_EQ(dlg.m_browser.GetDlgCtrlID(), 101);
        EXPECT_EQ(dlg.m_browser.m_strLocation, CString("C:\\no such folder\\plan.pdf"));
        // A file that is not there cannot be opened, and nothing pretends it was.
        EXPECT_LE(dlg.m_browser.m_nOpenResult, 32);
        // The 9 lies past the 5 pages given above and is still read back as 9: the page count is
        // for display and does not limit the entry.
        s.SetText(3156, "9");
        s.Click(3158);
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nPageToImport, 9);
    EXPECT_EQ(dlg.m_bRotate, 1);
}

TEST_F(PdfViewerTest, NoPagesStillOpensAndCancelKeepsTheMembers)
{
    CPdfViewer dlg;
    dlg.vSetPageCount(0);
    CKvTestDriver::AnswerDialog(3156, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(3157), CString("0"));
        EXPECT_EQ(s.GetText(3156), CString("1"));
        // The typed 3 must be dropped by Cancel, so the member keeps its starting value of 1.
        s.SetText(3156, "3");
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nPageToImport, 1);
    // No path was set, so no open was tried and the result is still 0.
    EXPECT_EQ(dlg.m_browser.m_nOpenResult, 0);
}

TEST_F(PdfViewerTest, ANumberThatIsNoNumberKeepsTheDialogOpen)
{
    CPdfViewer dlg;
    // This answer stands ready for the message box raised by the refused entry, inside the first
    // Ok below.
    CKvTestDriver::AnswerMessageBox("", IDOK);
    CKvTestDriver::AnswerDialog(3156, [](CKvDialogScript& s) {
        s.SetText(3156, "abc");
        s.Ok();
        // The refused OK leaves the dialog running, so the same script can correct the number and
        // confirm again.
        EXPECT_FALSE(s.IsEnded());
        s.SetText(3156, "2");
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nPageToImport, 2);
}

} // namespace
