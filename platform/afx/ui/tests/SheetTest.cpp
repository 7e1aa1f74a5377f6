// Property sheets: a page that refuses to be left, OK applying the pages
// that were shown, and a wizard's Back, Next and Finish.
#include "TestApp.h"

#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"

#include <gtest/gtest.h>

namespace {

// Page with a veto: leaving it needs a title that is not empty. The two counters record how often
// the sheet activated it and how often OK reached it, which the tests read after DoModal has
// returned.
class TitlePage : public CPropertyPage
{
public:
    TitlePage() : CPropertyPage(7301) {}
    CString m_strTitle = "Roof";
    int m_nApplied = 0;
    int m_nActivated = 0;
    // The exchange runs both ways: it fills the edit from the member when the page opens and
    // copies the edit back when the page is saved, so m_strTitle lags behind what was typed until
    // then.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1302, m_strTitle); }
    BOOL OnSetActive() override
    {
        ++m_nActivated;
        return CPropertyPage::OnSetActive();
    }
    // An empty title keeps the page.
    BOOL OnKillActive() override
    {
        // The base call comes first because it copies the edit into m_strTitle. Checked before it,
        // the title would still read "Roof" after the user had cleared the edit, and the page
        // would let itself be left.
        if (!CPropertyPage::OnKillActive())
            return FALSE;
        if (m_strTitle.IsEmpty()) {
            AfxMessageBox("Enter a title.");
            return FALSE;
        }
        return TRUE;
    }
    // Counts only, without the base handler, so m_nApplied is exactly the number of times the
    // sheet applied this page.
    void OnOK() override { ++m_nApplied; }
};

class DetailPage : public CPropertyPage
{
public:
    DetailPage() : CPropertyPage(7302) {}
    int m_nDetailed = 0;
    int m_nApplied = 0;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, 1303, m_nDetailed); }
    void OnOK() override { ++m_nApplied; }
};

class SheetTest : public DriverTest
{
};

TEST_F(SheetTest, APageThatRefusesToBeLeftKeepsTheSheetOnIt)
{
    TitlePage title;
    DetailPage detail;
    CPropertySheet sheet("Settings");
    sheet.AddPage(&title);
    sheet.AddPage(&detail);
    // Two answers are queued because the page refuses twice below: once for the tab change and
    // once for OK. The count of 2 at the end of the test checks that the later, valid title raises
    // no third box.
    CKvTestDriver::AnswerMessageBox("Enter a title.", IDOK);
    CKvTestDriver::AnswerMessageBox("Enter a title.", IDOK);
    CKvTestDriver::AnswerDialog(7301, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Settings");
        EXPECT_EQ(s.GetText(1302), "Roof");
        s.SetText(1302, "");
        EXPECT_FALSE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // OK also asks the active page whether it may be left, so the empty title keeps the dialog
        // running and the script can go on to correct it.
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1302, "Hall");
        EXPECT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // The box starts unchecked from m_nDetailed 0. The click alone changes just the control;
        // OK carries the 1 into the member.
        s.Click(1303);
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(title.m_strTitle, "Hall");
    EXPECT_EQ(detail.m_nDetailed, 1);
    EXPECT_EQ(title.m_nApplied, 1);
    EXPECT_EQ(detail.m_nApplied, 1);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
}

// A page without a title of its own shows its template's caption on its tab,
// also when it joins a sheet that is already open.
TEST_F(SheetTest, APageAddedToAnOpenSheetShowsItsTemplatesCaption)
{
    TitlePage title;
    DetailPage detail;
    CPropertySheet sheet("Settings");
    sheet.AddPage(&title);
    CKvTestDriver::AnswerDialog(7301, [&](CKvDialogScript& s) {
        // Added from inside the script, while DoModal is running, so the tab control already
        // exists and must gain an item at index 1.
        sheet.AddPage(&detail);
        char sz[64] = {};
        TCITEM ti{};
        ti.mask = TCIF_TEXT;
        ti.pszText = sz;
        // The limit counts characters including the terminating null; with char text that equals
        // the size of the buffer in bytes.
        ti.cchTextMax = sizeof(sz);
        ::SendDlgItemMessage(s.m_hDlg, AFX_IDC_TAB_CONTROL, TCM_GETITEM, 1, (LPARAM)&ti);
        EXPECT_STREQ(sz, "Details");
        s.Cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(SheetTest, OkAppliesOnlyThePagesThatWereShown)
{
    TitlePage title;
    DetailPage detail;
    // The last argument is the index of the page to open on. The sheet starts on the detail page
    // and never shows the title page, yet the script is still registered under 7301, the first
    // page's template.
    CPropertySheet sheet("Settings", nullptr, 1);
    sheet.AddPage(&title);
    sheet.AddPage(&detail);
    CKvTestDriver::AnswerDialog(7301, [&](CKvDialogScript& s) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(title.m_nActivated, 0);
    EXPECT_EQ(title.m_nApplied, 0);
    EXPECT_EQ(detail.m_nApplied, 1);
}

TEST_F(SheetTest, CancelAppliesNothing)
{
    TitlePage title;
    CPropertySheet sheet("Settings");
    sheet.AddPage(&title);
    CKvTestDriver::AnswerDialog(7301, [](CKvDialogScript& s) {
        s.SetText(1302, "Changed");
        s.Cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The edit held "Changed", but Cancel copies nothing back, so the member keeps its starting
    // value.
    EXPECT_EQ(title.m_strTitle, "Roof");
    EXPECT_EQ(title.m_nApplied, 0);
}

TEST_F(SheetTest, WizardMovesByBackAndNextAndEndsWithFinish)
{
    TitlePage title;
    DetailPage detail;
    CPropertySheet sheet("Guide");
    sheet.AddPage(&title);
    sheet.AddPage(&detail);
    // The mode has to be set before DoModal, since it decides which buttons the sheet is built
    // with.
    sheet.SetWizardMode();
    CKvTestDriver::AnswerDialog(7301, [&](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsVisible(IDOK));
        EXPECT_FALSE(s.IsVisible(AFX_IDC_TAB_CONTROL));
        s.Click(ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        s.Click(ID_WIZBACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        s.Click(ID_WIZNEXT);
        // The sheet does not work out by itself that this is the last page: the program names the
        // buttons it wants, and Finish then takes the place of Next.
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        EXPECT_TRUE(s.IsVisible(ID_WIZFINISH));
        EXPECT_FALSE(s.IsVisible(ID_WIZNEXT));
        s.Click(ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // One activation on opening and one on coming back from the second page; the two moves by Next
    // activate the other page.
    EXPECT_EQ(title.m_nActivated, 2);
}

} // namespace

namespace {
// Answers the sibling query with its number once it has been created.
class AnsweringPage : public CPropertyPage
{
public:
    AnsweringPage(UINT nTemplate, LRESULT nAnswer) : CPropertyPage(nTemplate), m_nAnswer(nAnswer) {}
    LRESULT m_nAnswer;
    int m_nAsked = 0;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != PSM_QUERYSIBLINGS)
            return CPropertyPage::OnWndMsg(message, wParam, lParam, pResult);
        // The count rises even when the answer is 0, so a test can tell a page that was asked and
        // passed from one that was never asked. The query is then reported as handled, and the
        // answer travels back through pResult.
        ++m_nAsked;
        *pResult = m_nAnswer;
        return TRUE;
    }
};
}

TEST_F(SheetTest, SiblingQueriesReachTheCreatedPagesUntilOneAnswers)
{
    // An answer of 0 lets the query go on to the next page, anything else ends it. The first page
    // therefore passes and the second stops the round with 5.
    AnsweringPage first(7301, 0), second(7302, 5);
    CPropertySheet sheet("Query");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    CKvTestDriver::AnswerDialog(7301, [&](CKvDialogScript& s) {
        // The second page has no window yet: nobody answers.
        EXPECT_EQ(first.QuerySiblings(1, 2), 0);
        EXPECT_EQ(first.m_nAsked, 1);
        EXPECT_EQ(second.m_nAsked, 0);
        // Selecting the tab creates the second page's window, and from then on the query can reach
        // it.
        s.SelectTab(AFX_IDC_TAB_CONTROL, 1);
        EXPECT_EQ(first.QuerySiblings(1, 2), 5);
        EXPECT_EQ(second.m_nAsked, 1);
        s.Cancel();
    });
    sheet.DoModal();
    // Outside a sheet the query has nobody to ask.
    AnsweringPage alone(7301, 9);
    // The page would answer 9 if it were asked, so the 0 shows that the query does not fall back
    // to the page itself.
    EXPECT_EQ(alone.QuerySiblings(1, 2), 0);
}
