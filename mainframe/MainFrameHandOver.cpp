// The main window at start-up: its class, by which a second start of the
// program finds it and hands its request over.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/SingleInstance.h"
#include "dialogs/GDlgHelp.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinShow.h"
#include "runtime/Profile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Maximized until the remembered placement is restored.
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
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
    if (!bReceiveHandOver(wParam, lParam, strText) || !IsWindowEnabled())
        return 0;
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    if (pApp == nullptr)
        return 0;
    // An archive opened from the desktop takes the road it takes on the
    // command line: the package opener knows nothing of archives.
    CString strFile = strText;
    strFile.Remove('"');
    strFile.Trim();
    if (strFile.Right(4).CompareNoCase(".kqz") == 0)
    {
        char szFull[MAX_PATH] = {};
        if (GetFullPathName(strFile, MAX_PATH, szFull, nullptr) > 0)
            strFile = szFull;
        pApp->bOpenOutsideArchive(strFile);
    }
    else
        pApp->OpenDocumentFile(strText);
    return 0;
}
