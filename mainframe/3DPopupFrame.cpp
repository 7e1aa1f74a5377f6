/*
 * Builds the separate 3D window and connects it to the main window. Creation puts a 3D view into a
 * splitter, lays it out and adds the toolbar; commands then go to the toolbar first and to the
 * normal frame routing after it. Switching the separate window off closes this frame and asks the
 * main window to show the 3D view again. The remaining overrides answer the shared frame and
 * toolbar code from this window's own view and document.
 */
#include "mainframe/3DPopupFrame.h"

#include "app/DpiScale.h"
#include "drawing/RShowMode.h"
#include "runtime/Guard.h"
#include "view3d/R3DView.h"

IMPLEMENT_DYNCREATE(C3DPopupFrame, CFrameWnd)

namespace kv3dpopupframe {
enum
{
    ID_SHOW_3D_VIEW = 32952,
    ID_SEPARATE_WINDOW = 32974,
    ID_SYNC_LAYERS = 32987,
};
} // namespace kv3dpopupframe

using namespace kv3dpopupframe;

BEGIN_MESSAGE_MAP(C3DPopupFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_SEPARATE_WINDOW, OnSeparateWindow)
    ON_UPDATE_COMMAND_UI(ID_SEPARATE_WINDOW, OnUpdateSeparateWindow)
END_MESSAGE_MAP()

C3DPopupFrame::C3DPopupFrame() = default;

C3DPopupFrame::~C3DPopupFrame() = default;

int C3DPopupFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class calls OnCreateClient from here, so the view is there before the toolbar is
    // made.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The window's menu stays loaded for its accelerators and commands; only
    // the bar goes.
    SetMenuBarState(AFX_MBS_HIDDEN);
    return nCreateToolbar(this);
}

BOOL C3DPopupFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    const BOOL bCreated = bCreateSplitter(pContext, RUNTIME_CLASS(CR3DView));
    if (!bCreated)
        return bCreated;
    m_nLayoutDpi = nGetDpi();
    CR3DView* pView = pGet3DView();
    // A splitter without a 3D view still counts as created, and the window opens.
    if (pView == nullptr)
        return TRUE;
    SetActiveView(pView, TRUE);
    RecalcLayout();
    InitialUpdateFrame(pContext != nullptr ? pContext->m_pCurrentDoc : nullptr, TRUE);
    ::SendMessage(pView->GetSafeHwnd(), WM_COMMAND, ID_SYNC_LAYERS, 0);
    pView->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return TRUE;
}

BOOL C3DPopupFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (bOnToolbarCmdMsg(this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void C3DPopupFrame::OnSize(UINT nType, int cx, int cy)
{
    // The DPI check comes before the base class lays the panes out for the new size.
    vCheckDpiChange(this, GetDpiForWindow());
    CFrameWnd::OnSize(nType, cx, cy);
}

void C3DPopupFrame::OnSeparateWindow()
{
    // The window is gone once it has closed: the main window is taken first.
    CWnd* pMain = AfxGetMainWnd();
    const HWND hMain = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    CFrameWnd::OnClose();
    // Posted, not sent, so that the main window acts on it after this handler has returned.
    if (hMain != nullptr)
        ::PostMessage(hMain, WM_COMMAND, ID_SHOW_3D_VIEW, 0);
}

// Always checked, since this window is itself the separate one.
void C3DPopupFrame::OnUpdateSeparateWindow(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

CR3DView* C3DPopupFrame::pGet3DView() { return dynamic_cast<CR3DView*>(CKapChildFrame::pGetView()); }

CDocument* C3DPopupFrame::pGetDocument() { return GetActiveDocument(); }

CView* C3DPopupFrame::pGetActiveView() { return GetActiveView(); }

LRESULT C3DPopupFrame::nSendToFrame(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(GetSafeHwnd(), nMessage, wParam, lParam);
}

void C3DPopupFrame::vInvalidateRect(const RECT* pRect, BOOL bErase)
{
    // The 3D view is a window of its own inside the frame.
    if (m_hWnd != nullptr)
        RedrawWindow(pRect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (bErase ? RDW_ERASE : 0u));
}

void C3DPopupFrame::vActivate(int) { CFrameWnd::ActivateFrame(); }

void C3DPopupFrame::vInvalidate()
{
    if (m_hWnd != nullptr)
        Invalidate();
}

// The view keeps ownership of the show mode, so the pointer must not outlive it. Null without a 3D
// view.
CRShowMode* C3DPopupFrame::pGetShowMode()
{
    CR3DView* pView = pGet3DView();
    if (bCheckFailed(pView != nullptr))
        return nullptr;
    return pView->m_pShowMode.get();
}
