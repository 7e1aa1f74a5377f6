// The program's sheets: start page remembered across runs, every page asked
// before OK, wizard steps reporting the button that ended them, placement
// and the minimum size of resizable sheets.
#include "DialogsTestSupport.h"

#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"

namespace {

// Runs the three kinds of sheet with pages that count how often they are asked to validate and
// that agree or refuse as told. A driver answer, registered before DoModal, presses the buttons;
// afterwards the tests compare the start page, the counts, the pressed button or the INI text.
// CountingSheet wraps a sheet class to count its OK and Cancel calls, so a test can see which way
// a sheet was left.
class AskedPage : public CRPropPage
{
public:
    explicit AskedPage(UINT nID, bool bAgree = true) : CRPropPage(nID), m_bAgree(bAgree) {}
    bool m_bAgree;
    int m_nAsked = 0;
    bool bValidate() override
    {
        ++m_nAsked;
        return m_bAgree;
    }
};

template <class Sheet> class CountingSheet : public Sheet
{
public:
    explicit CountingSheet(LPCTSTR psz) : Sheet(psz) {}
    int m_nOk = 0, m_nCancel = 0;
    // The OK override replaces the base's step and just counts, while the Cancel override counts
    // and then runs the base's step as well.
    void vOnSheetOK() override { ++m_nOk; }
    void vOnSheetCancel() override
    {
        ++m_nCancel;
        Sheet::vOnSheetCancel();
    }
};

class PropSheetTest : public DialogsTest
{
protected:
    // The expected INI line is built while the sheet is open, since its size is known just then,
    // and compared after DoModal has returned.
    std::string m_strExpected;
};

TEST_F(PropSheetTest, TheStartPageIsRememberedOnOkAndOnCancelOnlyByTheStandardSheet)
{
    struct Case
    {
        const char* pszName;
        bool bStandard;
        int nResult;
        short nExpected;
    };
    // The two Cancel rows carry the difference: the base sheet leaves the start page at 0, the
    // standard sheet stores the page that was showing, 2.
    const Case cases[] = {
        {"base, OK", false, IDOK, 2},
        {"base, Cancel", false, IDCANCEL, 0},
        {"standard, OK", true, IDOK, 2},
        {"standard, Cancel", true, IDCANCEL, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        short nStart = 0;
        AskedPage a(9131), b(9132), last(9133);
        CountingSheet<CGPropBase> base("Base");
        CountingSheet<CRPropertySheet> standard("Standard");
        // Both sheets are constructed in each case, but pages are added to and the dialog is run
        // on the one chosen here, through their common base.
        CGPropBase& sheet = c.bStandard ? (CGPropBase&)standard : (CGPropBase&)base;
        // The sheet gets the variable's address and writes the page number back through it, so
        // nStart has to outlive DoModal.
        sheet.m_pnStartPage = &nStart;
        // The second argument is the page's key, which is independent of its position: 10, 20 and
        // 30 belong to indexes 0, 1 and 2.
        sheet.vAddPage(&a, 10);
        sheet.vAddPage(&b, 20);
        sheet.vAddPage(&last, 30);
        CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
            // The sheet opens on page 0, so moving to page 2 gives the closing something new to
            // remember.
            sheet.SetActivePage(2);
            if (c.nResult == IDOK)
                s.Ok();
            else
                s.Cancel();
        });
        EXPECT_EQ(sheet.DoModal(), c.nResult);
        EXPECT_EQ(nStart, c.nExpected);
    }

    // The next run opens on the remembered page; an unknown key changes nothing.
    short nStart = 2;
    AskedPage a(9131), b(9132), last(9133);
    CRPropertySheet sheet("Again");
    sheet.m_pnStartPage = &nStart;
    sheet.vAddPage(&a, 10);
    sheet.vAddPage(&b, 20);
    sheet.vAddPage(&last, 30);
    sheet.vSetStartPageByKey(99);
    EXPECT_EQ(nStart, 2);
    // Key 20 belongs to the second page, so the stored number becomes its index, 1.
    sheet.vSetStartPageByKey(20);
    EXPECT_EQ(nStart, 1);
    int nShown = -1;
    // The driver finds the sheet by the first page's id, 9131, even though this run opens on the
    // second page.
    CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
        nShown = sheet.GetActiveIndex();
        s.Cancel();
    });
    sheet.DoModal();
    EXPECT_EQ(nShown, 1);
}

TEST_F(PropSheetTest, ARefusingPageKeepsTheSheetOpenAndPagesNeverShownAreAsked)
{
    AskedPage a(9131), refusing(9132, false), last(9133);
    CountingSheet<CRPropertySheet> sheet("Validate");
    sheet.AddPage(&a);
    sheet.AddPage(&refusing);
    sheet.AddPage(&last);
    bool bOpenAfterOk = false;
    CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
        // Asking goes in page order and stops at the first refusal. The OK step of the sheet must
        // not have run by then, hence m_nOk at 0.
        s.Ok();
        bOpenAfterOk = !s.IsEnded();
        EXPECT_EQ(a.m_nAsked, 1);
        EXPECT_EQ(refusing.m_nAsked, 1);  // never shown, still asked
        EXPECT_EQ(last.m_nAsked, 0);      // after the refusal nobody is asked
        EXPECT_EQ(sheet.m_nOk, 0);
        // Once the page agrees, the second OK gets past it and reaches the last page for the first
        // time.
        refusing.m_bAgree = true;
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(bOpenAfterOk);
    EXPECT_EQ(last.m_nAsked, 1);
    EXPECT_EQ(sheet.m_nOk, 1);
}

TEST_F(PropSheetTest, WizardStepsReportThePressedButton)
{
    struct Case
    {
        const char* pszName;
        short nStep, nSteps;
        int nClick;
        int nPressed;
        bool bFinishVisible;
        const char* pszOkText;
    };
    // The OK button is reported as 1099 and not as IDOK, Cancel as 2. On the last step OK is
    // captioned as the finish button, and the separate button 1100 is hidden, yet the press still
    // reads 1099.
    const Case cases[] = {
        {"next", 1, 2, IDOK, 1099, true, "&Next >"},
        {"back", 1, 2, 1101, 1101, true, "&Next >"},
        {"cancel", 1, 2, IDCANCEL, 2, true, "&Next >"},
        {"finish", 1, 2, 1100, 1100, true, "&Next >"},
        {"last step", 2, 2, IDOK, 1099, false, "&Finish"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        AskedPage a(9131);
        CountingSheet<CRPropPrefSheet> sheet("Step");
        sheet.AddPage(&a);
        // Wizard mode and the step are set before DoModal, so that the buttons are captioned and
        // placed when the window opens.
        sheet.m_bWizard = true;
        sheet.vSetWizardStep(c.nStep, c.nSteps);
        CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(IDOK), CString(c.pszOkText));
            EXPECT_EQ(s.GetText(1101), CString("< &Back"));
            EXPECT_EQ(s.IsVisible(1100), c.bFinishVisible);
            CRect rcCancel, rcBack, rcOk, rcFinish;
            sheet.GetDlgItem(IDCANCEL)->GetWindowRect(&rcCancel);
            sheet.GetDlgItem(1101)->GetWindowRect(&rcBack);
            sheet.GetDlgItem(IDOK)->GetWindowRect(&rcOk);
            sheet.GetDlgItem(1100)->GetWindowRect(&rcFinish);
            // The right edges must rise in the order Cancel, Back, Next, Finish. This holds in the
            // last step too, because a hidden button keeps its rectangle.
            EXPECT_LT(rcCancel.right, rcBack.right);
            EXPECT_LT(rcBack.right, rcOk.right);
            EXPECT_LT(rcOk.right, rcFinish.right);
            s.Click(c.nClick);
            // Messages posted by the click are handled before the answer returns.
            s.Pump();
        });
        sheet.DoModal();
        // The pressed button is read from the sheet because the result of DoModal could not tell
        // Next from Finish.
        EXPECT_EQ(sheet.m_nPressed, c.nPressed);
        // Back leaves through Cancel, so the pages' OK work does not run.
        EXPECT_EQ(sheet.m_nOk, c.nPressed == 1099 || c.nPressed == 1100 ? 1 : 0);
    }
}

TEST_F(PropSheetTest, AGrownWizardStepKeepsItsFourButtonsInARowAtTheCorner)
{
    // Registered where the step puts them, the buttons follow the corner
    // together; registered before, Next would jump back over Finish.
    AskedPage a(9131);
    CRPropPrefSheet sheet("Step");
    sheet.AddPage(&a);
    sheet.m_bResizable = true;
    sheet.m_bWizard = true;
    sheet.vSetWizardStep(1, 2);
    CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
        // The ids stand in the order of the row from left to right. The same index is used for the
        // rectangles before and after the growth.
        const int aIds[] = {IDCANCEL, 1101, IDOK, 1100};
        CRect aBefore[4], aAfter[4];
        for (int i = 0; i < 4; ++i)
            sheet.GetDlgItem(aIds[i])->GetWindowRect(&aBefore[i]);
        CRect rcWin;
        sheet.GetWindowRect(&rcWin);
        sheet.SetWindowPos(nullptr, 0, 0, rcWin.Width() + 90, rcWin.Height() + 40, SWP_NOZORDER | SWP_NOMOVE);
        for (int i = 0; i < 4; ++i)
        {
            sheet.GetDlgItem(aIds[i])->GetWindowRect(&aAfter[i]);
            // Each button moves by the full growth of 90 and 40 and keeps its size, so the gaps
            // between them stay as they were.
            EXPECT_EQ(aAfter[i].left - aBefore[i].left, 90) << aIds[i];
            EXPECT_EQ(aAfter[i].top - aBefore[i].top, 40) << aIds[i];
            EXPECT_EQ(aAfter[i].Size(), aBefore[i].Size()) << aIds[i];
        }
        s.Cancel();
    });
    sheet.DoModal();
}

TEST_F(PropSheetTest, AResizableSheetKeepsItsMinimumGrowsItsPagesAndRemembersItsPlacement)
{
    AskedPage a(9131), b(9132);
    CRPropertySheet sheet("Sized");
    sheet.m_bResizable = true;
    // The placement is stored in the INI file under this name, which the last check looks for.
    sheet.m_strPlacementKey = "CalcDialog";
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
        EXPECT_TRUE(sheet.GetStyle() & WS_THICKFRAME);
        EXPECT_FALSE(sheet.GetStyle() & WS_SYSMENU);
        EXPECT_TRUE(sheet.GetExStyle() & WS_EX_CONTEXTHELP);
        CRect rcWin, rcPage, rcOk, rcClient;
        sheet.GetWindowRect(&rcWin);
        MINMAXINFO info {};
        sheet.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&info);
        // The minimum is the initial client rectangle plus the window's frame. With a client width
        // of 400 and a frame of 8 on each side, the smallest window would be 416 wide.
        CRect rcMin(sheet.m_rcInitClient);
        AdjustWindowRectExForDpi(&rcMin, sheet.GetStyle(), FALSE, sheet.GetExStyle(), 96);
        EXPECT_EQ(info.ptMinTrackSize.x, rcMin.Width());
        EXPECT_EQ(info.ptMinTrackSize.y, rcMin.Height());
        CRect rcClient0;
        sheet.GetClientRect(&rcClient0);
        EXPECT_EQ(rcClient0, CRect(sheet.m_rcInitClient));

        a.GetWindowRect(&rcPage);
        sheet.GetDlgItem(IDOK)->GetWindowRect(&rcOk);
        // The sheet is moved and enlarged in one call, so that the saved placement differs from
        // the opening one in position and in size.
        sheet.SetWindowPos(nullptr, 40, 50, rcWin.Width() + 80, rcWin.Height() + 60, SWP_NOZORDER);
        CRect rcPage2, rcOk2;
        a.GetWindowRect(&rcPage2);
        sheet.GetDlgItem(IDOK)->GetWindowRect(&rcOk2);
        EXPECT_EQ(rcPage2.Width(), rcPage.Width() + 80);
        EXPECT_EQ(rcPage2.Height(), rcPage.Height() + 60);
        EXPECT_EQ(rcOk2.Size(), rcOk.Size());
        // These are screen coordinates, so the button's edge moves by the growth of 80 plus the
        // shift of the window. If the sheet had opened at x = 100, that is 80 + (40 - 100) = 20.
        EXPECT_EQ(rcOk2.right - rcOk.right, 80 + (40 - rcWin.left));
        s.Cancel();
        CString strExpected;
        // The line holds left, top, width and height, not the right and bottom edges. The sheet
        // was left by Cancel, so the placement is kept without an OK.
        strExpected.Format("CalcDialog=40,50,%i,%i", rcWin.Width() + 80, rcWin.Height() + 60);
        m_strExpected = (LPCTSTR)strExpected;
    });
    sheet.DoModal();
    EXPECT_NE(AppIniText().find(m_strExpected), std::string::npos) << AppIniText();
}

} // namespace
