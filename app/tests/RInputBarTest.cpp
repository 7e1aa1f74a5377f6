// The input bar: the prompt and its layout, the choice list and number
// field made and taken away, the nesting show requests of the calculator
// button, and the keys of its edit field as the main window receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RInputBar.h"
#include "commands/RCommand.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

namespace kv_inputbartest
{
// The tests drive the input bar inside a real frame window and check its field positions, texts
// and the commands its keys produce. This frame stands in for the main window: its handlers note
// each command ID that arrives, and the fixture's aPosted pumps the message queue before handing
// the list over. The last test uses a CMainFrame instead, because there a running command has to
// receive Tab and name the tips. Layout is checked through the left edge of the edit field, which
// moves as fields before it appear, grow or go.
class CBarFrame : public CFrameWnd
{
public:
    std::vector<UINT> aPosted;
    afx_msg void OnStep() { aPosted.push_back(32813); }
    afx_msg void OnExecute() { aPosted.push_back(32802); }
    afx_msg void OnEscape() { aPosted.push_back(32799); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_COMMAND(32813, OnStep)
    ON_COMMAND(32802, OnExecute)
    ON_COMMAND(32799, OnEscape)
END_MESSAGE_MAP()

class InputBar : public ::testing::Test
{
protected:
    CWinApp m_app{"InputBarTest"};
    CBarFrame* m_pFrame = nullptr;
    CRToolEntry* m_pBar = nullptr;

    void SetUp() override
    {
        m_pFrame = new CBarFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1400, 200)));
        m_app.m_pMainWnd = m_pFrame;
        m_pBar = new CRToolEntry;
        // With this flag the bar frees itself when its window is destroyed, so TearDown only has
        // to destroy the frame.
        m_pBar->m_bAutoDelete = TRUE;
        ASSERT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRToolEntry::ID_BAR));
        // The fields are child windows of the bar, so the bar's own window must exist first.
        ASSERT_TRUE(m_pBar->bCreateFields());
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        // The frame deletes itself once its window is destroyed, so the application must let go of
        // the pointer first. The checks below cover a SetUp that stopped early.
        m_app.m_pMainWnd = nullptr;
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        AfxPumpPendingMessages();
    }
    // The keys post their commands, so nothing is noted until the queue is pumped. Clearing the
    // list makes each call report only what came since the last one.
    std::vector<UINT> aPosted()
    {
        AfxPumpPendingMessages();
        std::vector<UINT> a = m_pFrame->aPosted;
        m_pFrame->aPosted.clear();
        return a;
    }
    int nEditLeft() const { return m_pBar->rcGetFieldRect(CRToolEntry::IDC_EDIT_INP).left; }
};

TEST_F(InputBar, ThePromptIsCutAtItsFirstTabAndPushesTheEditFieldAlong)
{
    EXPECT_EQ(pGetToolEntry(), m_pBar);
    // Only the part before the tab is kept, and the bar puts a blank in front: the prompt reads "
    // Draw line".
    m_pBar->vSetText("Draw line\tCtrl+L");
    EXPECT_STREQ(m_pBar->strGetPromptText(), " Draw line");
    const int nShortLeft = nEditLeft();
    m_pBar->vSetText("Specify the first point of the line to draw");
    EXPECT_GT(nEditLeft(), nShortLeft);
    EXPECT_GE(nEditLeft(), m_pBar->rcGetFieldRect(0).right);
    // After two prompts the restored text is the bare leading blank, not the first prompt.
    m_pBar->vRestoreText();
    EXPECT_STREQ(m_pBar->strGetPromptText(), " ");

    m_pBar->vSetSecondText("mm");
    EXPECT_STREQ(m_pBar->strGetSecondText(), "mm");
    EXPECT_GE(nEditLeft(), m_pBar->rcGetFieldRect(1).right);
}

TEST_F(InputBar, ChoiceAndNumberFieldsComeAndGo)
{
    // Before the choice list is made, its calls answer -1 and setting a selection does nothing.
    // The layout call reports FALSE because there is no list to take away.
    EXPECT_EQ(m_pBar->nAddComboString("x"), -1);
    EXPECT_EQ(m_pBar->nGetComboSel(), -1);
    EXPECT_EQ(m_pBar->nGetComboCount(), -1);
    EXPECT_EQ(m_pBar->dwGetComboItemData(0), DWORD_PTR(-1));
    m_pBar->vSetComboSel(0);
    EXPECT_FALSE(m_pBar->bRecalcLayout());

    m_pBar->vSetText("Mirror");
    const int nBefore = nEditLeft();
    // The list takes 90 pixels between prompt and edit field, so it begins at the prompt's right
    // edge and the edit field moves by exactly 90.
    ASSERT_TRUE(m_pBar->vLayoutField(2, 90, 150));
    EXPECT_EQ(m_pBar->nAddComboString("No"), 0);
    EXPECT_EQ(m_pBar->nAddComboString("Yes"), 1);
    m_pBar->vSetComboItemData(1, 77);
    m_pBar->vSetComboSel(1);
    EXPECT_EQ(m_pBar->nGetComboSel(), 1);
    EXPECT_EQ(m_pBar->dwGetComboItemData(1), DWORD_PTR(77));
    EXPECT_EQ(m_pBar->rcGetFieldRect(CRToolEntry::IDC_COMBO_INP).left, m_pBar->rcGetFieldRect(0).right);
    EXPECT_EQ(nEditLeft(), nBefore + 90);

    // The number field costs its width and one pixel more: 40 + 1 = 41, on top of the list's 90.
    ASSERT_TRUE(m_pBar->vCreateNumberField(2, 40));
    m_pBar->vSetNumberText("12");
    EXPECT_STREQ(m_pBar->strGetNumberText(), "12");
    EXPECT_EQ(nEditLeft(), nBefore + 90 + 41);

    // This takes away the list but leaves the number field, so the edit field falls back from
    // nBefore + 131 to nBefore + 41.
    EXPECT_TRUE(m_pBar->bRecalcLayout());
    EXPECT_EQ(m_pBar->nGetComboSel(), -1);
    EXPECT_EQ(nEditLeft(), nBefore + 41);
    m_pBar->vRemoveNumberField();
    EXPECT_STREQ(m_pBar->strGetNumberText(), "");
    EXPECT_EQ(nEditLeft(), nBefore);
}

TEST_F(InputBar, CalculatorShowRequestsNest)
{
    const UINT nCalc = 32981;
    ASSERT_TRUE(m_pBar->bIsButtonHidden(nCalc));
    const int nHiddenLeft = m_pBar->rcGetFieldRect(0).left;
    // FALSE asks for the button and TRUE gives it up. The requests are counted: two shows make 2,
    // the first hide leaves 1 and the button stays, the second reaches 0 and hides it.
    m_pBar->vOnToolCommand(nCalc, FALSE);
    m_pBar->vOnToolCommand(nCalc, FALSE);
    EXPECT_FALSE(m_pBar->bIsButtonHidden(nCalc));
    EXPECT_GT(m_pBar->rcGetFieldRect(0).left, nHiddenLeft) << "the fields make room for the button";
    m_pBar->vOnToolCommand(nCalc, TRUE);
    EXPECT_FALSE(m_pBar->bIsButtonHidden(nCalc));
    m_pBar->vOnToolCommand(nCalc, TRUE);
    EXPECT_TRUE(m_pBar->bIsButtonHidden(nCalc));
    EXPECT_EQ(m_pBar->rcGetFieldRect(0).left, nHiddenLeft);
    // A hide with nothing open leaves the count at 0: one show shows again.
    m_pBar->vOnToolCommand(nCalc, TRUE);
    m_pBar->vOnToolCommand(nCalc, FALSE);
    EXPECT_FALSE(m_pBar->bIsButtonHidden(nCalc));
}

TEST_F(InputBar, TheInputControlsExecuteOnEnterAndCancelOnEscape)
{
    m_pBar->vSetEditText("12,5");
    ASSERT_TRUE(m_pBar->vCreateNumberField(2, 40));
    // Both edit fields get the same keys. Enter must arrive as 32802 and Escape as 32799, in that
    // order and once each.
    for (UINT nId : {UINT(CRToolEntry::IDC_EDIT_INP), UINT(CRToolEntry::IDC_NUMBER_INP)})
    {
        CWnd* pField = m_pBar->GetDlgItem(nId);
        ASSERT_NE(pField, nullptr) << nId;
        pField->SendMessage(WM_CHAR, VK_RETURN, 1);
        pField->SendMessage(WM_CHAR, VK_ESCAPE, 1);
        EXPECT_EQ(aPosted(), (std::vector<UINT>{32802, 32799})) << nId;
        // The field has to claim Tab and all other keys, or dialog key handling could take Tab,
        // Enter and Escape before the field sees them.
        const UINT nCode = UINT(pField->SendMessage(WM_GETDLGCODE));
        EXPECT_EQ(nCode & (DLGC_WANTTAB | DLGC_WANTALLKEYS), UINT(DLGC_WANTTAB | DLGC_WANTALLKEYS)) << nId;
    }
    EXPECT_STREQ(m_pBar->strGetText(), "12,5");
    ASSERT_TRUE(m_pBar->vLayoutField(2, 90, 150));
    CWnd* pCombo = m_pBar->GetDlgItem(CRToolEntry::IDC_COMBO_INP);
    ASSERT_NE(pCombo, nullptr);
    // The choice list is tested with key presses, where the edit fields above got characters.
    pCombo->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    pCombo->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(aPosted(), (std::vector<UINT>{32802, 32799}));
}

// Ctrl with A, C, V, X and Z edits the entry's text itself. Each key comes
// as a keyboard sends it: the key press, then its control character.
TEST_F(InputBar, CtrlKeysSelectCopyCutPasteAndUndoInTheEntry)
{
    CWnd* pEntry = m_pBar->GetDlgItem(CRToolEntry::IDC_EDIT_INP);
    ASSERT_NE(pEntry, nullptr);
    auto* pEdit = static_cast<CEdit*>(pEntry);
    m_pBar->vSetEditText("12,5");
    // The control character alone does not say that Ctrl is held, so the key state is set as well.
    CKvTestDriver::SetKeyDown(VK_CONTROL, true);
    struct Step
    {
        char cKey;
        UINT nChar;
        const char* pszText;
        int nSelStart, nSelEnd;
    };
    // The character is the letter's place in the alphabet: A is 1, C is 3, V is 22, X is 24 and Z
    // is 26. The steps build on each other: X empties the field, V brings "12,5" back with the
    // caret at 4, and after a second cut Z restores the text. A selection of -1 means it is not
    // checked.
    const Step steps[] = {
        {'A', 1, "12,5", 0, 4},
        {'C', 3, "12,5", 0, 4},
        {'X', 24, "", 0, 0},
        {'V', 22, "12,5", 4, 4},
        {'A', 1, "12,5", 0, 4},
        {'X', 24, "", 0, 0},
        {'Z', 26, "12,5", -1, -1},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(std::string("Ctrl+") + s.cKey);
        pEntry->SendMessage(WM_KEYDOWN, WPARAM(s.cKey), 1);
        pEntry->SendMessage(WM_CHAR, s.nChar, 1);
        EXPECT_STREQ(m_pBar->strGetText(), s.pszText);
        if (s.nSelStart < 0)
            continue;
        int nStart = -1, nEnd = -1;
        pEdit->GetSel(nStart, nEnd);
        EXPECT_EQ(nStart, s.nSelStart);
        EXPECT_EQ(nEnd, s.nSelEnd);
    }
    // The key state belongs to the test driver, not to this fixture, so Ctrl is released here lest
    // it stay down for later tests.
    CKvTestDriver::ClearKeys();
    EXPECT_TRUE(aPosted().empty()) << "nothing executed";
}

TEST_F(InputBar, TheStaticsAreWhiteAndTheSecondTextIsBlue)
{
    m_pBar->vSetSecondText("mm");
    m_pBar->vSetText("Prompt");
    CWnd* pSecond = nullptr;
    CWnd* pPrompt = nullptr;
    for (CWnd* p = m_pBar->GetWindow(GW_CHILD); p != nullptr; p = p->GetNextWindow())
    {
        // The statics are found by their text, the prompt with its leading blank. A window that
        // matches neither is merely assigned to itself.
        CString str;
        p->GetWindowText(str);
        (str == "mm" ? pSecond : str == " Prompt" ? pPrompt : p) = p;
    }
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pPrompt, nullptr);
    for (CWnd* p : {pPrompt, pSecond})
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // This unusual colour serves as a marker: finding it again proves the bar left the
        // prompt's text colour alone, while the second text must turn blue.
        dc.SetTextColor(RGB(1, 2, 3));
        // The bar's colour answer for its static controls, as the controls ask it.
        EXPECT_NE(m_pBar->SendMessage(WM_CTLCOLORSTATIC, WPARAM(dc.GetSafeHdc()), LPARAM(p->m_hWnd)), 0);
        EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
        EXPECT_EQ(dc.GetTextColor(), p == pSecond ? RGB(0, 0, 255) : RGB(1, 2, 3));
    }
}

TEST_F(InputBar, TheDialogComboDropsAsWideAsItsWidestEntry)
{
    CRAutoSizeCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 40, 200), m_pFrame, 77));
    combo.AddString("x");
    const int nShort = combo.nGetDroppedWidthNeeded();
    combo.AddString("A much longer entry than the field is wide");
    const int nLong = combo.nGetDroppedWidthNeeded();
    EXPECT_GT(nLong, nShort);
    // The handler is called directly, as no real drop-down is opened. It must widen the list to
    // the needed width although the field is only 40 wide.
    combo.OnDropDown();
    EXPECT_EQ(combo.GetDroppedWidth(), nLong);
}

// A running command that notes Tab and names a string for each control.
class CTabCommand : public CRCommand
{
public:
    int nTabs = 0;
    void vOnTab() override { ++nTabs; }
    // The edit field and control 10 get a string each; 0 means the command has none for that
    // control.
    UINT nMapMessageId(UINT nID) override { return nID == CRToolEntry::IDC_EDIT_INP ? 9701 : nID == 10 ? 9702 : 0; }
};

// The tip is the part after the line break. The first string's tip has 99 characters, so it must
// come back cut to 80; the second has no line break and gives no tip.
const char* kTipScript = R"kvr(
strings
  9701 "Entry\nType a point or a value; a tip longer than eighty characters is cut off so that its end is not seen"
  9702 "No second part"
end
)kvr";

TEST(InputBarWithCommand, TabGoesToTheRunningCommandAndTheCommandNamesTheTips)
{
    CWinApp app("InputBarCommandTest");
    char err[256] = {};
    HMODULE hModule = KvLoadResourceScript("inputbartips", kTipScript, err, sizeof(err));
    ASSERT_NE(hModule, nullptr) << err;
    // The tips are looked up in the current resource module, so the test's own module is put in
    // place and the old handle kept for the end.
    const HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(hModule);
    auto* pMain = new CMainFrame;
    ASSERT_TRUE(pMain->Create(nullptr, "KapViewer"));
    app.m_pMainWnd = pMain;
    auto* pBar = new CRToolEntry;
    pBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pBar->Create(pMain, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRToolEntry::ID_BAR));
    ASSERT_TRUE(pBar->bCreateFields());
    EXPECT_STREQ(CRToolEntry::strGetControlTip(CRToolEntry::IDC_EDIT_INP), "") << "no command, no tip";

    auto* pCommand = new CTabCommand;
    // In place of the plain command the window made, which goes first.
    delete pMain->m_pCommand;
    pMain->m_pCommand = pCommand;
    // Tab typed in the entry must reach the command held by the application's main window.
    pBar->GetDlgItem(CRToolEntry::IDC_EDIT_INP)->SendMessage(WM_CHAR, VK_TAB, 1);
    EXPECT_EQ(pCommand->nTabs, 1);
    const CString strTip = CRToolEntry::strGetControlTip(CRToolEntry::IDC_EDIT_INP);
    EXPECT_EQ(strTip.GetLength(), 80);
    EXPECT_EQ(strTip.Find("Type a point"), 0);
    EXPECT_STREQ(CRToolEntry::strGetControlTip(10), "") << "a string without a second part";
    EXPECT_STREQ(CRToolEntry::strGetControlTip(11), "") << "no string";

    // The order matters: the window goes first, then the old resource handle returns, and only
    // then is the module unloaded, so nothing still points into it.
    app.m_pMainWnd = nullptr;
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
    AfxSetResourceHandle(hOld);
    FreeLibrary(hModule);
}

} // namespace kv_inputbartest
