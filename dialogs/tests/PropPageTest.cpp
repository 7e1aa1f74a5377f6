// Flag-bound check boxes of the program's property pages: filled when a page
// opens, written on OK only for pages that were opened, never on Cancel.
#include "DialogsTestSupport.h"

#include "app/TestFlags.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"

namespace {

// Puts pages with flag-bound check boxes into a property sheet, lets the driver click and close
// it, and then searches the INI text for what was written. The flags object and the INI file are
// shared by the cases, so both are set to a known state before each run. FlagsPage is the page
// that gets opened, while OtherPage is added but not shown, which makes its flag the proof that
// unopened pages write nothing.
class FlagsPage : public CRPropPage
{
public:
    FlagsPage() : CRPropPage(9131)
    {
        vAddFlagCheck(9141, 3);   // "Printer" "Color"
        vAddFlagCheck(9142, 14);  // "Export" "CassettesIncludeDim"
    }
    UINT m_nDimState = BST_CHECKED;  // indeterminate: the page leaves the flag alone
    bool m_bCheckedState = false;
    BOOL OnInitDialog() override
    {
        // The base call fills the boxes from the flags. It has to run first: the state read below
        // depends on it, and it could overwrite an indeterminate state set earlier.
        BOOL b = CRPropPage::OnInitDialog();
        m_bCheckedState = IsDlgButtonChecked(9141) == BST_CHECKED;
        if (m_nDimState == BST_INDETERMINATE)
            CheckDlgButton(9142, BST_INDETERMINATE);
        return b;
    }
};

class OtherPage : public CRPropPage
{
public:
    OtherPage() : CRPropPage(9132) { vAddFlagCheck(9143, 15); }
    int m_nAsked = 0;
    bool bValidate() override
    {
        ++m_nAsked;
        return CRPropPage::bValidate();
    }
};

class PropPageTest : public DialogsTest
{
protected:
    std::string Ini() const { return AppIniText(); }
    // This is a plain substring search, so "CassettesIncludeDim" also matches a longer key that
    // begins the same way. The cases add "=0" where the exact key matters.
    bool Has(const char* psz) const { return Ini().find(psz) != std::string::npos; }
};

TEST_F(PropPageTest, OpenedPagesWriteTheirFlagsOnOkAndNoneOnCancel)
{
    CRAppFlags* pFlags = CRAppFlags::pInstance();
    WriteAppIni("[Printer]\r\nColor=1\r\n[Export]\r\nCassettesIncludeDim=0\r\n");
    pFlags->vLoad();
    WriteAppIni("");  // from now on only what the pages write is in the file

    struct Case
    {
        const char* pszName;
        int nResult;
        UINT nDimState;
        bool bToggleColour;
        // Unused places hold nullptr, which the loops after the dialog skip.
        const char* apszWritten[2];
        const char* apszNotWritten[2];
    };
    const Case cases[] = {
        {"unchanged OK writes both", IDOK, BST_CHECKED, false, {"Color=1", "CassettesIncludeDim=0"},
         {"CassettesIncludeDimCenterLine", nullptr}},
        {"indeterminate leaves its flag", IDOK, BST_INDETERMINATE, true, {"Color=0", nullptr},
         {"CassettesIncludeDim", nullptr}},
        {"cancel writes nothing", IDCANCEL, BST_CHECKED, true, {nullptr, nullptr}, {"Color", "Cassettes"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        WriteAppIni("");
        // Each case starts with the colour flag on and the dimension flag off. Toggling therefore
        // ends in Color=0, and an untouched OK writes Color=1 and CassettesIncludeDim=0.
        pFlags->vSet(3, true);
        pFlags->vSet(14, false);
        // The file is emptied once more after the flags are set, so nothing that vSet may have
        // stored is taken for the page's writing.
        WriteAppIni("");
        FlagsPage page;
        page.m_nDimState = c.nDimState;
        OtherPage other;
        CPropertySheet sheet("Flags");
        sheet.AddPage(&page);
        sheet.AddPage(&other);
        CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
            // The driver reads check boxes of the sheet itself only; ask the page.
            EXPECT_EQ(page.IsDlgButtonChecked(9141), (UINT)BST_CHECKED);
            // An indeterminate box must still be so when the user answers. On OK it then leaves
            // its flag out of the file altogether, instead of writing 0 or 1.
            EXPECT_EQ(page.IsDlgButtonChecked(9142), (UINT)(c.nDimState == BST_INDETERMINATE ? BST_INDETERMINATE : BST_UNCHECKED));
            if (c.bToggleColour)
                s.Click(9141);
            if (c.nResult == IDOK)
                s.Ok();
            else
                s.Cancel();
        });
        EXPECT_EQ(sheet.DoModal(), c.nResult);
        EXPECT_TRUE(page.m_bCheckedState);
        for (const char* psz : c.apszWritten)
            if (psz)
                EXPECT_TRUE(Has(psz)) << psz << " in " << Ini();
        for (const char* psz : c.apszNotWritten)
            if (psz)
                EXPECT_FALSE(Has(psz)) << psz << " in " << Ini();
    }
}

TEST_F(PropPageTest, PagesHaveNoHelpSwallowHelpAndRevealControlsOnTheTestFlag)
{
    FlagsPage page;
    EXPECT_EQ(page.m_psp.dwFlags & PSP_HASHELP, 0u);
    EXPECT_TRUE(page.bValidate());  // also without a window

    CDialog mainWnd(9102);
    ASSERT_TRUE(mainWnd.Create(9102));
    CRTestFlags flags;
    flags.vSetOwner(&mainWnd);
    flags.vSet(53, 1);
    // The application's main window is swapped for the owner of the test flags while the sheet
    // runs. The old pointer is kept so that later tests find it again.
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &mainWnd;
    CPropertySheet sheet("Flags");
    sheet.AddPage(&page);
    bool bRevealed = false;
    LRESULT lHelp = 0;
    CKvTestDriver::AnswerDialog(9131, [&](CKvDialogScript& s) {
        // Pending messages are handled before the visibility is read, so a reveal that was posted
        // during opening counts too.
        s.Pump();
        bRevealed = s.IsVisible(9144);
        HELPINFO info {};
        info.cbSize = sizeof(info);
        // TRUE as the result means that the page handled the help request itself.
        lHelp = page.SendMessage(WM_HELP, 0, (LPARAM)&info);
        s.Cancel();
    });
    sheet.DoModal();
    EXPECT_TRUE(bRevealed);
    EXPECT_EQ(lHelp, TRUE);
    // The pointer and the flags' owner are both reset before mainWnd is destroyed, so neither is
    // left pointing at a dead window.
    AfxGetApp()->m_pMainWnd = pOldMain;
    flags.vSetOwner(nullptr);
    mainWnd.DestroyWindow();
}

} // namespace
