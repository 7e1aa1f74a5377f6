// A scroll message's handler gets a scroll-bar pointer for the window that
// sent it, whatever that window is: a scroll bar gives itself; a slider, a
// spin button or a window without an object give a scroll bar standing in
// for the same window, asked only for its handle and id; the window stays
// when the handler is done.
#include "TestApp.h"

#include "platform/afx/ui/AfxCtrl.h"

#include <gtest/gtest.h>

namespace kv_scrollsendertest {

class CScrollHost : public CWnd
{
public:
    HWND m_hSender = nullptr;
    int m_nSenderId = 0;
    CScrollBar* m_pSender = nullptr;
    int m_nCalls = 0;
    afx_msg void OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
    {
        ++m_nCalls;
        m_pSender = pScrollBar;
        m_hSender = pScrollBar != nullptr ? pScrollBar->m_hWnd : nullptr;
        m_nSenderId = pScrollBar != nullptr ? pScrollBar->GetDlgCtrlID() : 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScrollHost, CWnd)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

TEST(ScrollSender, EverySenderReachesTheHandlerAsAScrollBarOfItsOwnWindow)
{
    CScrollHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 200, 16), &host, 101));
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | TBS_HORZ, CRect(0, 20, 200, 50), &host, 102));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | UDS_HORZ, CRect(0, 60, 40, 80), &host, 103));
    const HWND hBare = ::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 90, 40, 20, host.m_hWnd, (HMENU)104, nullptr,
                                        nullptr);
    ASSERT_NE(hBare, nullptr);

    const struct
    {
        const char* pszName;
        HWND hSender;
        int nId;
    } aCases[] = {
        {"scroll bar", bar.m_hWnd, 101},
        {"slider", slider.m_hWnd, 102},
        {"spin button", spin.m_hWnd, 103},
        {"window without an object", hBare, 104},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        host.m_nCalls = 0;
        host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), (LPARAM)c.hSender);
        EXPECT_EQ(host.m_nCalls, 1);
        EXPECT_EQ(host.m_hSender, c.hSender);
        EXPECT_EQ(host.m_nSenderId, c.nId);
        EXPECT_TRUE(::IsWindow(c.hSender));
    }
    host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), (LPARAM)bar.m_hWnd);
    EXPECT_EQ(host.m_pSender, &bar);
    host.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    EXPECT_EQ(host.m_pSender, nullptr);
    host.DestroyWindow();
}

} // namespace kv_scrollsendertest
