// The wall-model tool button of wizard-step pages: hidden while the tool is
// missing, and a click ends the wizard with Finish before the import runs.
#include "ControlTestSupport.h"

#include "dialogs/GQuorrelButton.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "dialogs/tests/QuorrelStandInSupport.h"

namespace {

// Dialog 9171 is the page with the tool button. 9173 serves as the program's main window, which
// receives the import command.
const char* kQuorrelScript = R"kvr(
dialog 9171 "Truss" child
  button 9172 "Import"
end

dialog 9173 "Main"
  text 9174 "Main"
end

strings
  62208 "Cancel"
  62941 "Apply"
  63115 "&Next >"
  63116 "< &Back"
  63117 "&Finish"
end
)kvr";

class QuorrelPage : public CRPropPage
{
public:
    QuorrelPage() : CRPropPage(9171) {}
    BOOL OnInitDialog() override
    {
        const BOOL b = CRPropPage::OnInitDialog();
        // The button's window exists only after the dialog has been created, so attaching comes
        // after the base call. The result is kept because attaching succeeds even where the button
        // ends up hidden.
        m_bAttached = m_button.bAttach(9172, this);
        return b;
    }
    CGQuorrelButton m_button;
    BOOL m_bAttached = FALSE;
};

class CommandWnd : public CDialog
{
public:
    CommandWnd() : CDialog(9173) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word holds the command number, the high word the notification code. It is
        // recorded before the base class handles the command, so unknown commands are logged as
        // well.
        m_arCommands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_arCommands;
};

class QuorrelButtonTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("quorrel", kQuorrelScript);
    }
};

TEST_F(QuorrelButtonTest, TheMissingToolHidesTheButtonOnEverySheet)
{
    // States the condition the test rests on: no tool is registered here. If one were, the
    // visibility results below would mean nothing.
    EXPECT_FALSE(bIsQuorrelAvailable());
    for (bool bWizard : {false, true}) {
        SCOPED_TRACE(bWizard);
        QuorrelPage page;
        CRPropPrefSheet sheet("Settings");
        sheet.AddPage(&page);
        sheet.m_bWizard = bWizard;
        // Starts as true, so the test also fails if the answer never runs.
        bool bVisible = true;
        CKvTestDriver::AnswerDialog(9171, [&](CKvDialogScript& s) {
            bVisible = s.IsVisible(9172);
            s.Cancel();
        });
        sheet.DoModal();
        // A hidden button is still attached and knows its sheet; only its visibility depends on
        // the tool.
        EXPECT_TRUE(page.m_bAttached);
        EXPECT_EQ(page.m_button.m_pSheet, &sheet);
        EXPECT_FALSE(bVisible);
    }
    CGQuorrelButton loose;
    // Without a parent there is no window to attach to and no sheet to find, so the call fails and
    // the pointer stays null.
    EXPECT_FALSE(loose.bAttach(9172, nullptr));
    EXPECT_EQ(loose.m_pSheet, nullptr);
}

TEST_F(QuorrelButtonTest, AClickFinishesTheWizardThenAsksTheMainWindowForTheImport)
{
    CommandWnd mainWnd;
    // A real window is needed, since the command arrives as a window message.
    ASSERT_TRUE(mainWnd.Create(9173));
    // The application's pointer is restored before mainWnd is destroyed, so it never refers to a
    // dead stack object after the test.
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &mainWnd;
    QuorrelPage page;
    CRPropPrefSheet sheet("Settings");
    sheet.AddPage(&page);
    sheet.m_bWizard = true;
    sheet.vSetWizardStep(1, 2);
    CKvTestDriver::AnswerDialog(9171, [&](CKvDialogScript& s) {
        // Built like the message of a real click: control number low, BN_CLICKED high, button
        // handle in lParam. SendMessage returns after the handler has run.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(9172, BN_CLICKED), (LPARAM)page.m_button.m_hWnd);
        // The handler has finished but the main window has heard nothing yet, so the wizard can
        // close before the import starts. A direct call would fail here.
        EXPECT_TRUE(mainWnd.m_arCommands.empty());
        s.Pump();
    });
    const INT_PTR nResult = sheet.DoModal();
    // Delivers what is still waiting once the sheet has closed. After that the command must have
    // arrived exactly once.
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(sheet.m_nPressed, CRPropPrefSheet::nPressedFinish);
    EXPECT_EQ(mainWnd.m_arCommands, std::vector<UINT>{32905});
    AfxGetApp()->m_pMainWnd = pOldMain;
    mainWnd.DestroyWindow();
}

// The tool's stand-in server registered for its class: a ready tool shows
// the button on a wizard's page only, a tool that says it is not ready
// leaves it hidden there too.
class QuorrelButtonToolTest : public QuorrelButtonTest
{
protected:
    using SetUpProc = void (*)(VARIANT_BOOL, VARIANT_BOOL, LONG, const char*, HRESULT);
    void SetUp() override
    {
        QuorrelButtonTest::SetUp();
        m_strLibrary = strQuorrelStandInLibrary();
        // A fatal failure in SetUp keeps the test body from running, so no test calls a null
        // m_pfnSetUp.
        ASSERT_FALSE(m_strLibrary.IsEmpty()) << "the stand-in server was not built";
        vRegisterQuorrelStandIn(m_strLibrary, true);
        // Loading the same library twice in a process gives the same module, so settings made
        // through m_pfnSetUp apply to the server code created from it later.
        HMODULE hTool = LoadLibrary(m_strLibrary);
        ASSERT_NE(hTool, nullptr);
        // GetProcAddress knows no signature. SetUpProc must match the exported function exactly,
        // because the cast hides a mismatch from the compiler.
        m_pfnSetUp = reinterpret_cast<SetUpProc>(GetProcAddress(hTool, "QuorrelStandInSetUp"));
        ASSERT_NE(m_pfnSetUp, nullptr);
    }
    void TearDown() override
    {
        // Takes back the registration made in SetUp, so that later tests find the tool missing
        // again.
        vRegisterQuorrelStandIn(m_strLibrary, false);
        QuorrelButtonTest::TearDown();
    }
    CString m_strLibrary;
    SetUpProc m_pfnSetUp = nullptr;
};

TEST_F(QuorrelButtonToolTest, AReadyToolShowsTheButtonOnAWizardsPageOnly)
{
    struct Case
    {
        const char* pszName;
        bool bWizard;
        VARIANT_BOOL bReady;
        bool bShown;
    } aCases[] = {
        {"a wizard with a ready tool", true, VARIANT_TRUE, true},
        {"a settings sheet with a ready tool", false, VARIANT_TRUE, false},
        {"a wizard with a tool that is not ready", true, VARIANT_FALSE, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The readiness is set before the sheet opens, since the page decides about the button
        // while it is being set up. Only the first argument differs between the cases.
        m_pfnSetUp(c.bReady, VARIANT_TRUE, -1, "", S_OK);
        QuorrelPage page;
        CRPropPrefSheet sheet("Settings");
        sheet.AddPage(&page);
        sheet.m_bWizard = c.bWizard;
        // Starts as the opposite of the expected value, so a case whose answer never runs fails.
        bool bVisible = !c.bShown;
        CKvTestDriver::AnswerDialog(9171, [&](CKvDialogScript& s) {
            bVisible = s.IsVisible(9172);
            s.Cancel();
        });
        sheet.DoModal();
        EXPECT_TRUE(page.m_bAttached);
        EXPECT_EQ(bVisible, c.bShown);
    }
}

} // namespace
