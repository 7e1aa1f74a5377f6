// Dialogs from templates driven by control id, data exchange both ways,
// refused values, nested modal runs and message boxes through the driver.
#include "TestApp.h"

#include "platform/afx/ui/AfxDHtmlDialog.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PersonDlg : public CDialog
{
public:
    PersonDlg() : CDialog(7001) {}
    CString m_strName = "Anna";
    int m_nAge = 41;
    double m_dHeight = 1.75;
    int m_nActive = 1;
    int m_nMaybe = 2;
    int m_nKind = 1;
    int m_nColour = 2;
    int m_nClicks = 0;
    int m_nSelChanges = 0;
    BOOL OnInitDialog() override
    {
        for (const char* c : {"Red", "Green", "Blue"})
            SendDlgItemMessage(1011, CB_ADDSTRING, 0, (LPARAM)c);
        for (const char* c : {"x", "y"})
            SendDlgItemMessage(1012, LB_ADDSTRING, 0, (LPARAM)c);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1002, m_strName);
        DDV_MaxChars(pDX, m_strName, 10);
        DDX_Text(pDX, 1004, m_nAge);
        DDV_MinMaxInt(pDX, m_nAge, 0, 130);
        DDX_Text(pDX, 1014, m_dHeight);
        DDX_Check(pDX, 1005, m_nActive);
        DDX_Check(pDX, 1006, m_nMaybe);
        DDX_Radio(pDX, 1007, m_nKind);
        DDX_CBIndex(pDX, 1011, m_nColour);
    }
    afx_msg void OnActive()
    {
        ++m_nClicks;
        GetDlgItem(1004)->EnableWindow(IsDlgButtonChecked(1005) == BST_CHECKED);
    }
    afx_msg void OnColour() { ++m_nSelChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PersonDlg, CDialog)
    ON_BN_CLICKED(1005, OnActive)
    ON_CBN_SELCHANGE(1011, OnColour)
END_MESSAGE_MAP()

class DialogTest : public DriverTest
{
};

TEST_F(DialogTest, TemplateControlsShowTheMembersAndOkStoresTheUsersChanges)
{
    PersonDlg dlg;
    CKvTestDriver::AnswerDialog(7001, [](CKvDialogScript& s) {
        // Loading: every control shows its member.
        EXPECT_EQ(s.GetCaption(), "Person");
        EXPECT_EQ(s.GetText(1002), "Anna");
        EXPECT_EQ(s.GetText(1004), "41");
        EXPECT_EQ(s.GetText(1014), "1.75");
        EXPECT_EQ(s.GetCheck(1005), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetCheck(1006), UINT(BST_INDETERMINATE));
        EXPECT_EQ(s.GetCheck(1008), UINT(BST_CHECKED));
        EXPECT_EQ(s.GetCheck(1007), UINT(BST_UNCHECKED));
        EXPECT_EQ(s.GetSelection(1011), 2);
        EXPECT_EQ(s.GetCount(1012), 2);
        // The user's changes.
        s.SetText(1002, "Bert");
        s.SetText(1004, "52");
        s.SetText(1014, "1.8");
        s.Click(1009);
        s.Click(1006);
        EXPECT_TRUE(s.Select(1011, "Green"));
        s.Click(1005);
        EXPECT_FALSE(s.IsEnabled(1004));
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, "Bert");
    EXPECT_EQ(dlg.m_nAge, 52);
    EXPECT_DOUBLE_EQ(dlg.m_dHeight, 1.8);
    EXPECT_EQ(dlg.m_nKind, 2);
    // A three-state box clicked in the indeterminate state becomes unchecked.
    EXPECT_EQ(dlg.m_nMaybe, 0);
    EXPECT_EQ(dlg.m_nActive, 0);
    EXPECT_EQ(dlg.m_nColour, 1);
    EXPECT_EQ(dlg.m_nClicks, 1);
    EXPECT_EQ(dlg.m_nSelChanges, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, CancelKeepsTheMembers)
{
    PersonDlg dlg;
    CKvTestDriver::AnswerDialog(7001, [](CKvDialogScript& s) {
        s.SetText(1002, "Changed");
        s.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strName, "Anna");
}

TEST_F(DialogTest, EnterPressesTheDefaultButton)
{
    PersonDlg dlg;
    CKvTestDriver::AnswerDialog(7001, [](CKvDialogScript& s) {
        s.SetText(1002, "Carl");
        s.PressKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, "Carl");
}

// A refused value shows the framework's message and keeps the dialog open
// with the focus on the control; a corrected value then goes through.
struct RefusedValue
{
    const char* name;
    int nId;
    const char* pszBad;
    const char* pszMessage;
};

class RefusedValueTest : public DialogTest, public ::testing::WithParamInterface<RefusedValue>
{
};

TEST_P(RefusedValueTest, KeepsTheDialogOpenUntilCorrected)
{
    const RefusedValue& c = GetParam();
    PersonDlg dlg;
    CKvTestDriver::AnswerMessageBox(c.pszMessage, IDOK);
    CKvTestDriver::AnswerDialog(7001, [&c](CKvDialogScript& s) {
        s.SetText(c.nId, c.pszBad);
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        EXPECT_EQ(GetFocus(), GetDlgItem(s.m_hDlg, c.nId));
        s.SetText(1002, "Dora");
        s.SetText(1004, "30");
        s.SetText(1014, "2");
        s.Ok();
        EXPECT_TRUE(s.IsEnded());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, c.pszMessage);
    EXPECT_EQ(dlg.m_nAge, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValueTest,
    ::testing::Values(RefusedValue{"NotAnInteger", 1004, "4x", "Please enter an integer."},
                      RefusedValue{"IntegerOutOfRange", 1004, "131", "Please enter an integer between 0 and 130."},
                      RefusedValue{"NotANumber", 1014, "1,8", "Please enter a number."},
                      RefusedValue{"TextTooLong", 1002, "Maximilianus", "Please enter no more than 10 characters."}),
    [](const ::testing::TestParamInfo<RefusedValue>& i) { return std::string(i.param.name); });

class OuterDlg : public CDialog
{
public:
    OuterDlg() : CDialog(7003) {}
    INT_PTR m_nInner = 0;
    afx_msg void OnOpen()
    {
        CDialog inner(7002, this);
        m_nInner = inner.DoModal();
        // The owner is disabled only while its modal child runs.
        EXPECT_TRUE(IsWindowEnabled());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OuterDlg, CDialog)
    ON_BN_CLICKED(1201, OnOpen)
END_MESSAGE_MAP()

TEST_F(DialogTest, NestedModalRunsAreAnsweredInTurn)
{
    OuterDlg dlg;
    CKvTestDriver::AnswerDialog(7002, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1101), "Nested");
        EXPECT_FALSE(IsWindowEnabled(GetParent(s.m_hDlg)));
        s.End(42);
    });
    CKvTestDriver::AnswerDialog(7003, [](CKvDialogScript& s) {
        s.Click(1201);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nInner, 42);
    EXPECT_EQ(CKvTestDriver::DialogsShown(), (std::vector<UINT>{7003, 7002}));
}

TEST_F(DialogTest, AnUnansweredModalRunEndsAtOnceAndIsReported)
{
    CDialog dlg(7002);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(CKvTestDriver::Unexpected().size(), 1u);
    CKvTestDriver::Reset();
}

TEST_F(DialogTest, MessageBoxesAreAnsweredByTextOrStringId)
{
    CKvTestDriver::AnswerMessageBox("Save", IDNO);
    CKvTestDriver::AnswerMessageBox(5001, IDRETRY);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox(5001, MB_RETRYCANCEL | MB_ICONSTOP), IDRETRY);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[1].strText, "Enter a name.");
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[1].nType & MB_ICONMASK, UINT(MB_ICONSTOP));
    // A question without an icon gets the question mark.
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].nType & MB_ICONMASK, UINT(MB_ICONQUESTION));
}

// A program run on the off-screen platform (a build machine's test run) has
// nobody to answer its boxes: each says what it says on the error output and
// takes its default button instead of waiting for ever.
TEST_F(DialogTest, WithoutAScreenABoxIsWrittenOutAndTakesItsDefaultAnswer)
{
    struct Case
    {
        const char* pszText;
        UINT nType;
        int nAnswer;
        const char* pszButton;
    };
    const Case cases[] = {
        {"Unable to find KapViewer_Brel.dll.", MB_OK | MB_ICONWARNING, IDOK, "[OK]"},
        {"Keep the wall?", MB_YESNO, IDYES, "[Yes]"},
        {"Delete the truss?", MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO, "[No]"},
        {"Retry the print?", MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL, "[Cancel]"},
    };
    CKvTestDriver::Uninstall();
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int nAnswer = ::MessageBox(nullptr, c.pszText, "KapViewer", c.nType);
        const std::string strOut = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nAnswer, c.nAnswer) << c.pszText;
        EXPECT_EQ(strOut, std::string("KapViewer: ") + c.pszText + " " + c.pszButton + "\n");
    }
    CKvTestDriver::Install();
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed)
{
    PersonDlg dlg;
    ASSERT_TRUE(dlg.Create(7001));
    EXPECT_EQ(dlg.GetDlgItem(1002)->GetDlgCtrlID(), 1002);
    dlg.SetDlgItemInt(1004, 17);
    EXPECT_EQ(dlg.GetDlgItemInt(1004), 17u);
    dlg.CheckRadioButton(1007, 1009, 1007);
    EXPECT_EQ(dlg.GetCheckedRadioButton(1007, 1009), 1007);
    // Labels sit left of their controls, in one column.
    CRect rcLabel, rcEdit, rcLabel2;
    dlg.GetDlgItem(1001)->GetWindowRect(&rcLabel);
    dlg.GetDlgItem(1002)->GetWindowRect(&rcEdit);
    dlg.GetDlgItem(1003)->GetWindowRect(&rcLabel2);
    EXPECT_LE(rcLabel.right, rcEdit.left);
    EXPECT_EQ(rcLabel.left, rcLabel2.left);
    EXPECT_GT(rcLabel2.top, rcLabel.top);
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// The page is the dialog's background: a dialog made larger or smaller by
// the user or the window manager shows its page over the whole client area,
// not a bare strip beside the page's first size.
TEST_F(DialogTest, AnHtmlDialogsPageCoversTheClientAreaAtEverySize)
{
    CDHtmlDialog dlg(7004, 7005);
    ASSERT_TRUE(dlg.Create(7004));
    dlg.ShowWindow(SW_SHOW);
    QWidget* pDialog = kvui::widgetOf(dlg.m_hWnd);
    ASSERT_NE(pDialog, nullptr);
    auto* pPage = pDialog->findChild<QTextBrowser*>();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->geometry(), pDialog->rect()) << "when it opens";
    const struct
    {
        const char* pszName;
        int cx, cy;
    } cases[] = {{"made larger", 700, 520}, {"made smaller", 260, 180}, {"back to larger", 640, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        dlg.SetWindowPos(nullptr, 0, 0, c.cx, c.cy, SWP_NOMOVE | SWP_NOZORDER);
        QCoreApplication::processEvents();
        CRect rcClient;
        dlg.GetClientRect(&rcClient);
        EXPECT_EQ(pPage->geometry(), QRect(0, 0, rcClient.Width(), rcClient.Height()));
    }
    dlg.DestroyWindow();
}

// Two sets of controls of which the program shows one: they share one
// place, so neither leaves a gap when the other is shown.
TEST_F(DialogTest, AnOverlaysItemsShareOnePlaceAsLargeAsTheLargest)
{
    CDialog dlg(7402);
    ASSERT_TRUE(dlg.Create(7402));
    auto rectOf = [&](int nId) {
        CRect rc;
        dlg.GetDlgItem(nId)->GetWindowRect(&rc);
        dlg.ScreenToClient(&rc);
        return rc;
    };
    EXPECT_EQ(rectOf(1505).top, rectOf(1502).top) << "the second set starts where the first does";
    EXPECT_EQ(rectOf(1505).left, rectOf(1502).left);
    EXPECT_GT(rectOf(1502).top, rectOf(1501).bottom);
    EXPECT_GT(rectOf(1506).top, rectOf(1504).bottom) << "what follows comes after the larger set";
    EXPECT_LT(rectOf(1506).top - rectOf(1504).bottom, rectOf(1503).top - rectOf(1502).top)
        << "and directly after it";
    dlg.DestroyWindow();
}

// A label too long for the width the layout gives it wraps; its lines below
// the first were cut off ("Number of end" without "verticals:").
TEST_F(DialogTest, AWrappingLabelBesideItsControlShowsAllItsLines)
{
    CDialog host(7002);
    ASSERT_TRUE(host.Create(7002));
    CDialog dlg(7403);
    ASSERT_TRUE(dlg.Create(7403, &host));
    for (int nId : {1279, 3186, 33397, 3254}) {
        QWidget* w = kvui::widgetOf(dlg.GetDlgItem(nId)->m_hWnd);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->hasHeightForWidth()) << "label " << nId;
        EXPECT_GE(w->height(), w->heightForWidth(w->width())) << "label " << nId << " at " << w->width();
    }
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(DialogTest, TemplatesScaleWithTheDpi)
{
    CDialog a(7002), b(7002);
    ASSERT_TRUE(a.Create(7002));
    CKvTestDriver::SetDpi(192);
    ASSERT_TRUE(b.Create(7002));
    CRect ra, rb;
    a.GetDlgItem(1)->GetWindowRect(&ra);
    b.GetDlgItem(1)->GetWindowRect(&rb);
    // Buttons are at least 75 pixels wide at 96 DPI, twice that at 192.
    EXPECT_LT(ra.Width(), 150);
    EXPECT_GE(rb.Width(), 150);
    a.DestroyWindow();
    b.DestroyWindow();
}

// The layout's minimum sizes must not survive it: the program places and
// sizes template controls itself, smaller than any default look.
TEST_F(DialogTest, TemplateControlsTakeExactlyTheGeometryTheProgramSets)
{
    PersonDlg dlg;
    ASSERT_TRUE(dlg.Create(7001));
    CDialog inner(7002);
    ASSERT_TRUE(inner.Create(7002));
    struct Case
    {
        CWnd* pCtrl;
        CRect rc;
        bool bMove;
    } cases[] = {
        {inner.GetDlgItem(IDOK), CRect(4, 5, 44, 17), true},      // below the 75x23 button look
        {inner.GetDlgItem(IDCANCEL), CRect(3, 2, 23, 10), false}, // through SetWindowPos
        {dlg.GetDlgItem(1002), CRect(7, 9, 37, 19), true},        // below the edit's minimum width
        {dlg.GetDlgItem(1002), CRect(0, 0, 900, 60), false},      // and larger again
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pCtrl, nullptr);
        if (c.bMove)
            c.pCtrl->MoveWindow(&c.rc);
        else
            c.pCtrl->SetWindowPos(nullptr, c.rc.left, c.rc.top, c.rc.Width(), c.rc.Height(), SWP_NOZORDER);
        CRect rcWin, rcClient;
        c.pCtrl->GetWindowRect(&rcWin);
        c.pCtrl->GetParent()->ScreenToClient(&rcWin);
        c.pCtrl->GetClientRect(&rcClient);
        EXPECT_EQ(rcWin, c.rc);
        EXPECT_EQ(rcClient.Size(), c.rc.Size());
    }
    inner.DestroyWindow();
    dlg.DestroyWindow();
}

} // namespace
