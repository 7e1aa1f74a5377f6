// The data tip over a view: its text asked of the view while the pointer is
// inside, nothing outside or while switched off, shown at once and hidden
// after its delay.
#include "DialogsTestSupport.h"

#include "dialogs/AlpDataTip.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace kv_alpdatatiptest {

// A view that answers the tip's text request as the 2D view does.
class TipView : public CWnd
{
public:
    CAlpDataTip* m_pTip = nullptr;
    CString m_strText = "Truss T1\nSpan 8.000";
    int m_nRequests = 0;
    int m_nPartRequests = 0;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (m_pTip && pHdr->code == TTN_GETDISPINFO && pHdr->hwndFrom == m_pTip->GetSafeHwnd()) {
            ++m_nRequests;
            m_pTip->bSetTipText(reinterpret_cast<NMTTDISPINFO*>(lParam), m_strText);
            return TRUE;
        }
        // The view's own tips, about its child windows.
        if (pHdr->code == TTN_GETDISPINFO) {
            ++m_nPartRequests;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

class AlpDataTipTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        ASSERT_TRUE(m_view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 200),
                                    nullptr, 0));
        m_view.m_pTip = &m_tip;
    }
    void TearDown() override
    {
        if (m_tip.GetSafeHwnd())
            m_tip.DestroyWindow();
        m_view.DestroyWindow();
        DialogsTest::TearDown();
    }
    // The pointer comes to rest at a client point of the view.
    void vHover(int x, int y)
    {
        SetCursorPos(100 + x, 100 + y);
        MSG msg {};
        msg.hwnd = m_view.GetSafeHwnd();
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(x, y);
        m_tip.RelayEvent(&msg);
    }
    bool bWaitFor(const std::function<bool()>& fn, int nMs = 1000)
    {
        for (int i = 0; i < nMs / 10; ++i) {
            CKvTestDriver::PumpMessages();
            if (fn())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fn();
    }
    bool bShowing() const { return m_tip.SendMessage(TTM_GETCURRENTTOOL) != 0; }
    CString strShown() const
    {
        CString s;
        m_tip.GetWindowText(s);
        return s;
    }
    TipView m_view;
    CAlpDataTip m_tip;
};

TEST_F(AlpDataTipTest, CreationReportsWhatWasMissingAndSetsTheDelays)
{
    CAlpDataTip tipNoParent;
    EXPECT_EQ(tipNoParent.Create(nullptr, 0), 2);
    CWnd notCreated;
    EXPECT_EQ(tipNoParent.Create(&notCreated, 0), 2);

    ASSERT_EQ(m_tip.Create(&m_view, TTS_ALWAYSTIP), 0);
    EXPECT_TRUE(m_tip.bIsActive());
    EXPECT_EQ(m_tip.GetToolCount(), 1);
    EXPECT_EQ(m_tip.GetMaxTipWidth(), 32767);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_AUTOPOP), 30000);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_INITIAL), 50);
    EXPECT_EQ(m_tip.GetDelayTime(TTDT_RESHOW), 50);
}

TEST_F(AlpDataTipTest, ThePointerRestingOnTheViewShowsTheViewsText)
{
    ASSERT_EQ(m_tip.Create(&m_view, TTS_ALWAYSTIP), 0);
    vHover(50, 40);
    ASSERT_TRUE(bWaitFor([&] { return bShowing(); }));
    EXPECT_EQ(strShown(), "Truss T1\nSpan 8.000");
    EXPECT_EQ(m_view.m_nRequests, 1);
    ASSERT_NE(m_tip.m_pszTipText, nullptr);
    EXPECT_STREQ(m_tip.m_pszTipText, "Truss T1\nSpan 8.000");

    // A click takes the tip away.
    MSG msg {};
    msg.hwnd = m_view.GetSafeHwnd();
    msg.message = WM_LBUTTONDOWN;
    m_tip.RelayEvent(&msg);
    EXPECT_FALSE(bShowing());
}

TEST_F(AlpDataTipTest, NoTextOutsideTheViewOrWhileSwitchedOff)
{
    ASSERT_EQ(m_tip.Create(&m_view, TTS_ALWAYSTIP), 0);
    NMTTDISPINFO di {};
    SetCursorPos(400, 400);
    EXPECT_FALSE(m_tip.bSetTipText(&di, "outside"));
    EXPECT_EQ(di.lpszText, nullptr);

    SetCursorPos(150, 150);
    EXPECT_TRUE(m_tip.bSetTipText(&di, "inside"));
    EXPECT_STREQ(di.lpszText, "inside");
    EXPECT_EQ(di.hinst, nullptr);

    // Switched off: the copy goes and nothing is shown.
    m_tip.vActivate(false);
    EXPECT_FALSE(m_tip.bIsActive());
    EXPECT_EQ(m_tip.m_pszTipText, nullptr);
    NMTTDISPINFO di2 {};
    EXPECT_FALSE(m_tip.bSetTipText(&di2, "inside"));
    vHover(50, 40);
    EXPECT_FALSE(bWaitFor([&] { return bShowing(); }, 200));
    EXPECT_EQ(m_view.m_nRequests, 0);

    m_tip.vActivate(true);
    vHover(60, 40);
    EXPECT_TRUE(bWaitFor([&] { return bShowing(); }));
}

TEST_F(AlpDataTipTest, TheTipHidesItselfAfterItsDelay)
{
    ASSERT_EQ(m_tip.Create(&m_view, TTS_ALWAYSTIP), 0);
    // The same timer that keeps a real tip for 30 seconds, shortened.
    m_tip.SetDelayTime(TTDT_AUTOPOP, 60);
    vHover(50, 40);
    ASSERT_TRUE(bWaitFor([&] { return bShowing(); }));
    EXPECT_TRUE(bWaitFor([&] { return !bShowing(); }));
    EXPECT_EQ(strShown(), "");
}

TEST_F(AlpDataTipTest, SwitchingTheTipSwitchesTheViewsOwnTipsAlong)
{
    CButton part;
    ASSERT_TRUE(part.Create("Part", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &m_view, 301));
    auto vMoveOverPart = [&] {
        MSG msg {};
        msg.hwnd = part.m_hWnd;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(5, 5);
        CWnd::WalkPreTranslateTree(nullptr, &msg);
    };
    ASSERT_EQ(m_tip.Create(&m_view, TTS_ALWAYSTIP), 0);
    vMoveOverPart();
    EXPECT_TRUE(bWaitFor([&] { return m_view.m_nPartRequests > 0; }));
    m_tip.vActivate(false);
    const int nAsked = m_view.m_nPartRequests;
    vMoveOverPart();
    EXPECT_FALSE(bWaitFor([&] { return m_view.m_nPartRequests > nAsked; }, 300));
}

} // namespace kv_alpdatatiptest
