// The Window menu's commands: each ends with every view showing its whole
// drawing, since the windows changed their size.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/WindowHelpers.h"
#include "views/KapView.h"

#include <vector>

namespace kvmainframewindows
{
// The plan view of a frame, none for a frame of another kind.
CKapView* pPlanViewOf(CFrameWnd* pFrame)
{
    // GetActiveView may return null; the cast then gives null as well.
    return pFrame != nullptr ? dynamic_cast<CKapView*>(pFrame->GetActiveView()) : nullptr;
}
} // namespace kvmainframewindows

void CMainFrame::OnNewWindow()
{
    CMDIFrameWnd::OnWindowNew();
    // The base class has just opened and activated the new window, so MDIGetActive finds it. A
    // window without a plan view is not zoomed.
    if (CKapView* pView = kvmainframewindows::pPlanViewOf(MDIGetActive()))
        pView->SendMessage(WM_COMMAND, CKapView::ID_ZOOM_FULL, 0);
}

BOOL CMainFrame::OnArrangeWindows(UINT nID)
{
    CMDIFrameWnd::OnMDIWindowCmd(nID);
    vBroadcastToViews(false, WM_COMMAND, CKapView::ID_ZOOM_FULL, 0);
    // TRUE tells the command routing that the command is dealt with.
    return TRUE;
}

void CMainFrame::OnUpdateArrangePlan3D(CCmdUI* pCmdUI)
{
    CMDIChildWnd* pActive = MDIGetActive();
    pCmdUI->Enable(pActive != nullptr && pActive->GetActiveDocument() != nullptr);
}

void CMainFrame::OnArrangePlan3D()
{
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDoc = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    if (pDoc == nullptr)
        return;
    // The document's window of the other kind; made when it has none.
    auto other = [&]() -> CMDIChildWnd* {
        // A second window of the same kind does not count: the frame class must differ while the
        // document is the same.
        for (CMDIChildWnd* pChild : GetChildFrames())
            if (pChild != pActive && pChild->GetActiveDocument() == pDoc
                && pChild->GetRuntimeClass() != pActive->GetRuntimeClass())
                return pChild;
        return nullptr;
    };
    CMDIChildWnd* pOther = other();
    if (pOther == nullptr) {
        if (CKapApp* pApp = pGetKapApp())
            pApp->vOpenOtherWindow(pActive);
        // Opening gives no window back, so the search is repeated; it may still find none.
        pOther = other();
        if (pOther == nullptr)
            return;
    }
    // The command can start from either window, so the plan is told by its view and the other
    // frame takes the 3D part.
    CMDIChildWnd* pPlan = kvmainframewindows::pPlanViewOf(pActive) != nullptr ? pActive : pOther;
    CMDIChildWnd* p3D = pPlan == pActive ? pOther : pActive;
    MDIActivate(pPlan);
    // Activated last, so the 3D window ends up on top with the focus.
    MDIActivate(p3D);
    if (auto* pKapFrame = dynamic_cast<CKapChildFrame*>(pPlan))
        pKapFrame->vShowList(true);
    // A maximized window would not keep the size set below, so both are restored first.
    MDIRestore(pPlan);
    MDIRestore(p3D);
    CRect rcClient;
    ::GetClientRect(m_hWndMDIClient, &rcClient);
    const int cxHalf = rcClient.Width() / 2;
    pPlan->MoveWindow(0, 0, cxHalf, rcClient.Height());
    // The right window takes what is left, so an odd width leaves no gap: 1001 pixels split into
    // 500 and 501.
    p3D->MoveWindow(cxHalf, 0, rcClient.Width() - cxHalf, rcClient.Height());
    if (CKapView* pView = kvmainframewindows::pPlanViewOf(pPlan))
        if (auto* pKapDoc = dynamic_cast<CKapDoc*>(pDoc))
            pKapDoc->vUpdateView(pView);
    vBroadcastToViews(false, WM_COMMAND, CKapView::ID_ZOOM_FULL, 0);
}
