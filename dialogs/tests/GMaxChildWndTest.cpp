// The remembered show state of the document frames and the splitter bar
// between the controls of a form.
#include "ControlTestSupport.h"

#include "dialogs/GMaxChildWnd.h"
#include "dialogs/YSplitterWnd.h"
#include "platform/afx/ui/AfxFrame.h"

#include <vector>

namespace {

// LoadFrame takes one id for both title and menu, so 9501 and 9502 appear as string and as menu.
// Dialog 9520 stacks two lists with a thin text between them, which becomes the splitter bar.
const char* kFramesScript = R"(
strings
  9501 "Frames\n\nFrames"
  9502 "Plan"
end
menu 9501
  popup "&File"
    item 9511 "&Open"
  end
end
menu 9502
  popup "&File"
    item 9511 "&Open"
  end
end
dialog 9520 "Split" width 300 height 400
  list 9521 height 150
  text 9522 "" height 6 notify
  list 9523 height 150
end
)";

// Names the ini entry that holds the show state. The constructor sets it, so it is known before
// the window is made.
class PlanFrame : public CGMaxChildWnd
{
public:
    PlanFrame()
    {
        m_strIniSection = "Settings";
        m_strIniKey = "PlanFrameShow";
    }
};

class GMaxChildWndTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("maxchild", kFramesScript);
        // Not deleted anywhere in the fixture: an MFC frame window deletes itself when its window
        // is destroyed, so TearDown calls only DestroyWindow. The same holds for the child frames
        // made in Open.
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMain->LoadFrame(9501));
        m_pMain->MoveWindow(0, 0, 800, 600);
        m_pMain->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_pMain && m_pMain->m_hWnd)
            m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        ControlScriptTest::TearDown();
    }
    // The default of -1 asks for no particular show state, which leaves the choice to the frame; a
    // given value stands for the framework's own request.
    PlanFrame* Open(int nCmdShow = -1)
    {
        auto* pChild = new PlanFrame;
        EXPECT_TRUE(pChild->LoadFrame(9502, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, m_pMain, nullptr));
        pChild->ActivateFrame(nCmdShow);
        return pChild;
    }
    bool Maximized()
    {
        // Preset to FALSE, so the answer is false when there is no active child to report on.
        BOOL b = FALSE;
        m_pMain->MDIGetActive(&b);
        return b != FALSE;
    }
    CMDIFrameWnd* m_pMain = nullptr;
};

TEST_F(GMaxChildWndTest, TheFirstFrameOpensMaximisedOrAsTheLastClosedOneWasLeft)
{
    // Nothing is stored yet, so the first frame opens maximised. It is restored afterwards because
    // MDI hands the maximised state on to the next child that is activated, which would blur the
    // check on the second frame.
    PlanFrame* pFirst = Open();
    EXPECT_TRUE(Maximized());
    pFirst->MDIRestore();
    // A second frame takes what the framework asks for, not the stored state.
    WriteAppIni("[Settings]\r\nPlanFrameShow=1\r\n");
    PlanFrame* pSecond = Open(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(Maximized());
    // The second frame is maximised at this moment, so had it stored its state, the entry would
    // now read 3 instead of 1.
    pSecond->MDIDestroy();
    // Closing a frame while another remains stores nothing.
    EXPECT_NE(AppIniText().find("PlanFrameShow=1"), std::string::npos) << AppIniText();
    pFirst->MDIActivate();
    pFirst->MDIMaximize();
    // Now the last frame goes, and it is maximised, so 3 (SW_SHOWMAXIMIZED) replaces the 1.
    pFirst->MDIDestroy();
    EXPECT_NE(AppIniText().find("PlanFrameShow=3"), std::string::npos) << "[" << AppIniText() << "]";

    // 1 is SW_SHOWNORMAL. The next frame is again the only one and opens with -1, so the stored
    // value decides and it is not maximised.
    WriteAppIni("[Settings]\r\nPlanFrameShow=1\r\n");
    PlanFrame* pNext = Open();
    EXPECT_FALSE(Maximized());
    EXPECT_EQ(m_pMain->MDIGetActive(), pNext);
    pNext->MDIDestroy();
}

// The form with a list above the bar and one below.
class SplitForm : public CDialog
{
public:
    // One pair for each message received: the distance moved, negative for up, and the control id
    // of the bar.
    std::vector<std::pair<int, int>> m_moves;
    afx_msg LRESULT OnMoved(WPARAM wParam, LPARAM lParam)
    {
        m_moves.push_back({int(wParam), int(lParam)});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SplitForm, CDialog)
    ON_MESSAGE(WM_YSPLITTER_MOVED, OnMoved)
END_MESSAGE_MAP()

class SplitterTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("maxchild", kFramesScript);
        // The order matters: the form's controls must exist before the bar can attach to one of
        // them, and the neighbours are then added to the attached bar. The minimum is 100 for the
        // list above and 0 for the one below.
        ASSERT_TRUE(m_form.Create(9520));
        ASSERT_TRUE(m_bar.bAttach(&m_form, 9522));
        m_bar.bAddAbove(9521);
        m_bar.bAddBelow(9523);
        m_bar.vSetMinHeights(100, 0);
    }
    void TearDown() override
    {
        // Destroying the form destroys the bar's window too, so it is done while m_bar still
        // exists.
        m_form.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    CRect Rect(int nID)
    {
        CRect rc;
        m_form.GetDlgItem(nID)->GetWindowRect(&rc);
        m_form.ScreenToClient(&rc);
        return rc;
    }
    // A press at the bar's middle, the moves (in bar coordinates, as the
    // captured bar hears them) and then the end message.
    void Drag(const std::vector<int>& aDy, UINT nEnd, WPARAM wEnd = 0)
    {
        const CRect rc = Rect(9522);
        // Each offset counts from the point of the press, not from the previous move, so {10, 30}
        // is a drag of 30, not 40.
        const int y = rc.Height() / 2;
        for (int nDy : aDy)
            m_bar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, y + nDy));
        // With no moves the end message falls on the press point, and back() is not called on an
        // empty vector.
        m_bar.PostMessage(nEnd, wEnd, MAKELPARAM(5, y + (aDy.empty() ? 0 : aDy.back())));
        // Sent last on purpose. The press handler runs the drag to its end before SendMessage
        // returns, taking the moves and the end message from the queue; sent first, it would find
        // nothing to end the drag.
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
    }
    SplitForm m_form;
    CySplitterWnd m_bar;
};

TEST_F(SplitterTest, ADragMovesTheBarAndItsNeighboursAndTellsTheParent)
{
    const CRect rcAbove = Rect(9521), rcBar = Rect(9522), rcBelow = Rect(9523);
    Drag({10, 30}, WM_LBUTTONUP);
    ASSERT_EQ(m_form.m_moves.size(), 1u);
    EXPECT_EQ(m_form.m_moves[0], std::make_pair(30, 9522));
    EXPECT_EQ(Rect(9522).top, rcBar.top + 30);
    EXPECT_EQ(Rect(9521).top, rcAbove.top);
    // One pixel is left free on each side of the bar. If the bar moves from top 160 to 190, the
    // list above ends at 189. The outer edges of both lists stay put, so the drag only shares out
    // the space between them.
    EXPECT_EQ(Rect(9521).bottom, rcBar.top + 30 - 1);
    EXPECT_EQ(Rect(9523).top, rcBar.bottom + 30 + 1);
    EXPECT_EQ(Rect(9523).bottom, rcBelow.bottom);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(SplitterTest, TheBarStopsAtTheMinimumHeightAboveAndTheEndOfTheControlBelow)
{
    const CRect rcAbove = Rect(9521), rcBelow = Rect(9523);
    // Far more than there is room for, so the distance is cut to the limit. The second drag starts
    // where this one stopped, and with a minimum of 0 the bar may cover the lower list completely.
    Drag({-400}, WM_LBUTTONUP);
    EXPECT_EQ(Rect(9522).top, rcAbove.top + 100);
    Drag({+900}, WM_LBUTTONUP);
    EXPECT_EQ(Rect(9522).bottom, rcBelow.bottom);
}

TEST_F(SplitterTest, NoMoveSendsNothingAndEscapeKeepsTheDistanceSoFar)
{
    const CRect rcBar = Rect(9522);
    Drag({}, WM_LBUTTONUP);
    EXPECT_TRUE(m_form.m_moves.empty());
    EXPECT_EQ(Rect(9522), rcBar);
    // Escape ends the drag but does not undo it: the parent still hears of -20 and the bar stays
    // there.
    Drag({-20}, WM_KEYDOWN, VK_ESCAPE);
    ASSERT_EQ(m_form.m_moves.size(), 1u);
    EXPECT_EQ(m_form.m_moves[0].first, -20);
    EXPECT_EQ(Rect(9522).top, rcBar.top - 20);
}

TEST_F(SplitterTest, NeighboursWithNoRoomIgnoreThePress)
{
    // No position can give the upper list 1000, so the press starts no drag and takes nothing from
    // the queue. The move and the release are still waiting, and pumping them must not move the
    // bar either.
    m_bar.vSetMinHeights(1000, 0);
    Drag({10}, WM_LBUTTONUP);
    AfxPumpPendingMessages();
    EXPECT_TRUE(m_form.m_moves.empty());
}

} // namespace
