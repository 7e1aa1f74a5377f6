#include "dialogs/GMaxChildWnd.h"

#include "app/KapApp.h"
#include "runtime/Profile.h"

IMPLEMENT_DYNCREATE(CGMaxChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CGMaxChildWnd, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CGMaxChildWnd::CGMaxChildWnd() = default;
CGMaxChildWnd::~CGMaxChildWnd() = default;

void CGMaxChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame && !pFrame->MDIGetActive())
        nCmdShow = iGetProfileInt(m_strIniSection, m_strIniKey, SW_SHOWMAXIMIZED, CKapApp::strGetIniPath(TRUE));
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

void CGMaxChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // The last child frame closes: the next run's first frame takes its state.
    if (bActivate || pActivateWnd)
        return;
    WINDOWPLACEMENT wp {};
    wp.length = sizeof(wp);
    if (!GetWindowPlacement(&wp))
        return;
    // The frame keeps the maximised state of its children itself.
    const int nShow = IsMaximized() ? SW_SHOWMAXIMIZED : int(wp.showCmd);
    bWriteProfileInt(m_strIniSection, m_strIniKey, nShow, CKapApp::strGetIniPath(TRUE));
}
