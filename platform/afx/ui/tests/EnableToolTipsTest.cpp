// Tooltips a window enables for its parts: the pointer's moves reach the tip
// through the pre-translation chain, the hit test names the tool and the
// window answers the text request by the tool's control id.
#include "TestApp.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxToolTip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace kv_enabletooltipstest {

class TipHost : public CWnd
{
public:
    // With bRectTool the window's own top-left square is tool 7.
    bool m_bRectTool = false;
    int m_nAsked = 0;
    UINT m_nLastId = 0;
    UINT_PTR m_idFrom = 0;
    UINT m_uFlags = 0;
    HWND m_hTip = nullptr;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        if (!m_bRectTool)
            return CWnd::OnToolHitTest(point, pTI);
        CRect rc(0, 0, 50, 50);
        if (!rc.PtInRect(point))
            return -1;
        pTI->hwnd = m_hWnd;
        pTI->uId = 7;
        pTI->rect = rc;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        return 7;
    }
    afx_msg BOOL OnTipText(UINT nId, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pTTT = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
        ++m_nAsked;
        m_nLastId = nId;
        m_idFrom = pNMHDR->idFrom;
        m_uFlags = pTTT->uFlags;
        m_hTip = pNMHDR->hwndFrom;
        snprintf(pTTT->szText, sizeof(pTTT->szText), "Tip %u", nId);
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TipHost, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnTipText)
END_MESSAGE_MAP()

class EnableToolTipsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_first.Create("First", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &m_host, 201));
        ASSERT_TRUE(m_second.Create("Second", WS_CHILD | WS_VISIBLE, CRect(10, 60, 90, 90), &m_host, 202));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    // The pointer at pt of hWnd, as the message loop hands it over.
    void Move(HWND hWnd, int x, int y)
    {
        MSG msg {};
        msg.hwnd = hWnd;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(x, y);
        CWnd::WalkPreTranslateTree(nullptr, &msg);
    }
    // Waits for the tip's delay until the host has been asked nAsked times.
    bool AskedWithin(int nAsked)
    {
        for (int i = 0; i < 200 && m_host.m_nAsked < nAsked; ++i) {
            CKvTestDriver::PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_host.m_nAsked >= nAsked;
    }
    static CString TipText(HWND hTip)
    {
        char buf[100] = {};
        ::GetWindowText(hTip, buf, sizeof(buf));
        return buf;
    }

    TipHost m_host;
    CButton m_first, m_second;
};

TEST_F(EnableToolTipsTest, ChildWindowsAreToolsAnsweredByTheirControlId)
{
    // Nothing is asked before the window enables its tips.
    Move(m_first.m_hWnd, 5, 5);
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(m_host.m_nAsked, 0);
    ASSERT_TRUE(m_host.EnableToolTips(TRUE));
    Move(m_first.m_hWnd, 5, 5);
    ASSERT_TRUE(AskedWithin(1));
    EXPECT_EQ(m_host.m_nLastId, 201u);
    EXPECT_EQ(m_host.m_idFrom, UINT_PTR(m_first.m_hWnd));
    EXPECT_TRUE(m_host.m_uFlags & TTF_IDISHWND);
    const HWND hTip = m_host.m_hTip;
    EXPECT_EQ(TipText(hTip), "Tip 201");
    // Moving within the same tool keeps the tip; off every tool it goes.
    Move(m_first.m_hWnd, 20, 8);
    EXPECT_EQ(TipText(hTip), "Tip 201");
    Move(m_host.m_hWnd, 200, 150);
    EXPECT_EQ(TipText(hTip), "");
    Move(m_second.m_hWnd, 5, 5);
    ASSERT_TRUE(AskedWithin(2));
    EXPECT_EQ(m_host.m_nLastId, 202u);
    EXPECT_EQ(TipText(hTip), "Tip 202");
    // Switched off, the tip window goes and nothing more is asked.
    EXPECT_TRUE(m_host.EnableToolTips(FALSE));
    EXPECT_FALSE(::IsWindow(hTip));
    Move(m_first.m_hWnd, 5, 5);
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(m_host.m_nAsked, 2);
}

TEST_F(EnableToolTipsTest, AHitTestMayNameRectanglesOfTheWindowItself)
{
    m_host.m_bRectTool = true;
    ASSERT_TRUE(m_host.EnableToolTips());
    // Over the first child, inside the host's square: the square's tool.
    Move(m_first.m_hWnd, 5, 5);
    ASSERT_TRUE(AskedWithin(1));
    EXPECT_EQ(m_host.m_nLastId, 7u);
    EXPECT_EQ(m_host.m_idFrom, 7u);
    EXPECT_FALSE(m_host.m_uFlags & TTF_IDISHWND);
    EXPECT_EQ(TipText(m_host.m_hTip), "Tip 7");
}

// A tip raised to the top stays where it is and leaves the active window
// active, and it is the window under the pointer even over a window made
// after it.
TEST_F(EnableToolTipsTest, ARaisedTipKeepsItsPlaceAndTheActiveWindow)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&m_host));
    const HWND hTip = tip.m_hWnd;
    ::SetWindowPos(hTip, nullptr, 40, 30, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(::IsWindowVisible(hTip));
    CRect rcTip;
    ::GetWindowRect(hTip, &rcTip);
    ASSERT_FALSE(rcTip.IsRectEmpty());
    CWnd cover;
    CRect rcCover(rcTip);
    rcCover.InflateRect(20, 20);
    ASSERT_TRUE(cover.CreateEx(0, AfxRegisterWndClass(0), "cover", WS_POPUP | WS_VISIBLE, rcCover, nullptr, 0));
    const CPoint ptMiddle = rcTip.CenterPoint();
    ASSERT_EQ(::WindowFromPoint(ptMiddle), cover.m_hWnd);
    CKvTestDriver::PumpMessages();
    const HWND hActive = ::GetActiveWindow();
    const HWND hFocus = ::GetFocus();

    EXPECT_TRUE(::SetWindowPos(hTip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    CKvTestDriver::PumpMessages();
    CRect rcAfter;
    ::GetWindowRect(hTip, &rcAfter);
    EXPECT_EQ(rcAfter, rcTip);
    EXPECT_TRUE(::IsWindowVisible(hTip));
    EXPECT_EQ(::WindowFromPoint(ptMiddle), hTip);
    EXPECT_EQ(::GetActiveWindow(), hActive) << "the tip " << hTip << ", the cover " << cover.m_hWnd;
    EXPECT_EQ(::GetFocus(), hFocus);
    cover.DestroyWindow();
    tip.DestroyWindow();
}

} // namespace kv_enabletooltipstest
