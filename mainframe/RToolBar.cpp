#include "mainframe/RToolBar.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

IMPLEMENT_DYNAMIC(CRToolBar, CToolBar)

namespace kvrtoolbar
{
// The show request is still under way when the bar hears of it, so the bar
// hides itself once the request has finished.
constexpr UINT WM_HIDE_AGAIN = WM_APP + 0x3F0;
} // namespace kvrtoolbar

BEGIN_MESSAGE_MAP(CRToolBar, CToolBar)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(kvrtoolbar::WM_HIDE_AGAIN, OnHideAgain)
END_MESSAGE_MAP()

void CRToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CToolBar::OnShowWindow(bShow, nStatus);
    if (bShow && s_bNewUI && !m_bShowsInNewUI)
        PostMessage(kvrtoolbar::WM_HIDE_AGAIN, 0, 0);
}

LRESULT CRToolBar::OnHideAgain(WPARAM, LPARAM)
{
    if (s_bNewUI && !m_bShowsInNewUI && IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        if (CFrameWnd* pFrame = GetDockingFrame())
            pFrame->DelayRecalcLayout();
    }
    return 0;
}
