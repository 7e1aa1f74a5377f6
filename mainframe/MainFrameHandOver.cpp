// The main window at start-up: its class, by which a second start of the
// program finds it and hands its request over.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/SingleInstance.h"
#include "dialogs/GDlgHelp.h"
#include "platform/win32/WinShow.h"
#include "runtime/Profile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    WNDCLASS wc;
    if (!cs.lpszClass && GetClassInfo(AfxGetInstanceHandle(), g_pszMainWindowClass, &wc))
        cs.lpszClass = g_pszMainWindowClass;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

LRESULT CMainFrame::OnZolCmd(WPARAM wParam, LPARAM lParam)
{
    // The trace text is formed for a debugger only; it goes nowhere.
    const CString strTrace = strGetZolCommandName("OnZolCmd: %s", UINT(wParam));
    (void)strTrace;
    CString strText;
    // A request that arrives while a modal window is up was sent just
    // before it opened: it is read, so the sender may go, and dropped like
    // one answered as busy, so no second box stacks over the first.
    if (bReceiveHandOver(wParam, lParam, strText) && IsWindowEnabled())
        AfxGetApp()->OpenDocumentFile(strText);
    return 0;
}
