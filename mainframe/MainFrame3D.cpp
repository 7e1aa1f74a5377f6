// The main frame's side of the 3D window: opening it for the active
// document or bringing it to the front.

#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "commands/RCommand.h"
#include "platform/afx/ui/AfxCursor.h"
#include "view3d/R3DView.h"

namespace {
enum
{
    ID_END_COMMAND = 32814,
    IDP_COMMAND_FAILURE = 61705,
};
} // namespace

void CMainFrame::OnWindow3D()
{
    // A command that handles the view's zoom itself ends before the plan
    // view loses the front.
    if (m_pCommand != nullptr && m_pCommand->bOwnsViewZoom != 0)
        ::SendMessage(GetSafeHwnd(), WM_COMMAND, ID_END_COMMAND, 0);
    pOpen3DWindow(true);
}

CR3DView* CMainFrame::pOpen3DWindow(bool bActivate)
{
    CWaitCursor wait;
    CMDIChildWnd* pChild = MDIGetActive();
    CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    CKapApp* pApp = pGetKapApp();
    CR3DView* pView = pDoc != nullptr && pApp != nullptr ? pApp->pGetOrCreate3DView(pDoc, pChild, bActivate) : nullptr;
    if (pView == nullptr) {
        AfxMessageBox(IDP_COMMAND_FAILURE);
        return nullptr;
    }
    if (auto* pFrame = dynamic_cast<CMDIChildWnd*>(pView->GetParentFrame()); pFrame != nullptr && bActivate)
        pFrame->MDIActivate();
    else if (CFrameWnd* pOwn = pView->GetParentFrame(); pOwn != nullptr && bActivate)
        // The separate 3D window shows the view: that window comes to the front.
        pOwn->BringWindowToTop();
    return pView;
}
