// Where the plan view's mouse and keyboard messages go: buttons, keys and
// characters to the current input step, mouse movement to the running
// command, the rest to the view's own zoom and scrolling.
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/RecentActions.h"
#include "views/RContextMenus.h"
#include "views/RInput.h"


namespace kvviewinput
{
// The context menu of an empty spot of the plan.
constexpr int WHITESPACE_MENU = 285;

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
} // namespace kvviewinput

int CKapView::vSetInput(CKapView* pView, CRInput* pNewInput, bool bDeleteOld)
{
    CMainFrame* pFrame = kvviewinput::pMainFrame();
    if (pView == nullptr || pFrame == nullptr)
        return 0;
    CRCommand* pCommand = pGetActiveCommand();
    if (pView->pInput != nullptr && pView->pInput->bIsPointInput() && pCommand != nullptr)
        pCommand->vHideMarker();
    if (bDeleteOld && pView->pInput != pNewInput)
        delete pView->pInput;
    pView->pInput = pNewInput;
    if (pNewInput != nullptr && pNewInput->bIsPointInput() && pCommand != nullptr)
        pCommand->vInitMarker();
    if (CRToolEntry* pEntry = pGetToolEntry())
    {
        pEntry->vSetEditText("");
        const bool bTyping = pNewInput != nullptr && pNewInput->bAcceptsChar('0');
        CWnd* pEdit = pEntry->GetDlgItem(CRToolEntry::IDC_EDIT_INP);
        const bool bEntryHadKeys = pEdit != nullptr && CWnd::GetFocus() == pEdit;
        pEntry->vEnableEdit(bTyping ? TRUE : FALSE);
        // A step that takes no typing in the entry still takes Enter and
        // the keys the plan hands it; left in a disabled entry they would
        // reach no window at all.
        if (!bTyping && bEntryHadKeys && pView->GetSafeHwnd() != nullptr)
            pView->SetFocus();
    }
    return 1;
}

void CKapView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CMainFrame* pFrame = kvviewinput::pMainFrame();
    if (pFrame == nullptr)
        return;
    if (bActivate)
    {
        vShowStatusFields();
        pFrame->vTakePlanToFront(this, pDeactiveView != nullptr);
    }
    else
    {
        // What the pointer last rested on belongs to this view's project:
        // the view (or project) that comes to the front must not show it.
        vHideObjectTip();
        if (pFrame->m_wndStatusBar.GetSafeHwnd() != nullptr)
            pFrame->m_wndStatusBar.SetPaneText(1, "", TRUE);
        if (CRCommand* pCommand = pGetActiveCommand())
            pCommand->vOnViewDeactivate();
    }
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CKapView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    vAddRecentChar(nChar);
    if (pInput != nullptr)
        pInput->vOnChar(nChar, nRepCnt, nFlags);
}

void CKapView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (pInput != nullptr && pInput->bOnKeyDown(nChar, nRepCnt, nFlags))
        return;
    vOnNavigationKey(nChar, nRepCnt, nFlags);
}

void CKapView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    Default();
    if (nChar != VK_ESCAPE)
        return;
    // Escape that closed a popup menu also lets go of what was selected.
    CMainFrame* pFrame = kvviewinput::pMainFrame();
    if (pFrame == nullptr || !pFrame->bIsMenuBusy())
        return;
    pFrame->vClearMenuBusy();
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr || pDoc->pGetSelection()->GetSize() == 0)
        return;
    pDoc->pGetSelection()->vDeselectAll();
    // The plan and the truss list show at once that nothing is selected.
    pDoc->vNotifyFrames(pDoc->pGetSelection());
    vResetCaches();
    Invalidate(TRUE);
}

void CKapView::OnLButtonDown(UINT nFlags, CPoint pt)
{
    ptLastPointer = pt;
    bPointerSeen = true;
    if (pInput != nullptr)
        pInput->bOnLButtonDown(nFlags, pt);
}

void CKapView::OnLButtonUp(UINT nFlags, CPoint pt)
{
    ptLastPointer = pt;
    bPointerSeen = true;
    if (pInput != nullptr)
        pInput->bOnLButtonUp(nFlags, pt);
}

void CKapView::OnLButtonDblClk(UINT nFlags, CPoint pt)
{
    if (pInput != nullptr)
        pInput->bOnLButtonDblClk(nFlags, pt);
}

void CKapView::OnRButtonDown(UINT nFlags, CPoint pt)
{
    ptLastPointer = pt;
    bPointerSeen = true;
    if (pInput != nullptr)
        pInput->bOnButtonDown(nFlags, pt);
}

void CKapView::OnRButtonUp(UINT nFlags, CPoint pt)
{
    ptLastPointer = pt;
    bPointerSeen = true;
    if (pInput != nullptr)
        pInput->bOnButtonUp(nFlags, pt);
}

void CKapView::OnMButtonDown(UINT nFlags, CPoint pt)
{
    if (pInput != nullptr)
        pInput->bOnButtonDown(nFlags, pt);
}

void CKapView::OnMButtonUp(UINT nFlags, CPoint pt)
{
    if (pInput != nullptr)
        pInput->bOnButtonUp(nFlags, pt);
}

void CKapView::OnMButtonDblClk(UINT nFlags, CPoint pt)
{
    (void)nFlags;
    (void)pt;
    OnZoomFull();
}

void CKapView::OnMouseMove(UINT nFlags, CPoint pt)
{
    ptLastPointer = pt;
    bPointerSeen = true;
    if (kvviewinput::pMainFrame() == nullptr)
        return;
    if (CRCommand* pCommand = pGetActiveCommand())
        pCommand->vOnMouseMove(nFlags, pt);
}

bool CKapView::bGetLastPointer(CGPoint& ptWorld)
{
    if (!bPointerSeen || GetSafeHwnd() == nullptr)
        return false;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPoint pt = ptLastPointer;
    dc.DPtoLP(&pt);
    ptWorld = ptToWorld(pt);
    return true;
}

void CKapView::OnContextMenu(CWnd* pWnd, CPoint pt)
{
    (void)pWnd;
    // A right click opens its menu when the button comes up (the input
    // step's button handling); here only the keyboard's request is left,
    // which carries no point.
    if (pt.x != -1 || pt.y != -1)
        return;
    vShowWhitespaceMenu(kvviewinput::WHITESPACE_MENU);
}
