// Commands of the object context menu that the main frame runs itself.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "core/RZoomToDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

void CMainFrame::OnZoomTo()
{
    if (m_pZoomToWnd == nullptr) {
        auto* pDlg = new CRZoomToDialog(this);
        if (!pDlg->Create(CRZoomToDialog::IDD, this)) {
            delete pDlg;
            return;
        }
        // Beside the frame's first place for it, so it does not hide what it shows.
        CRect rc;
        pDlg->GetWindowRect(&rc);
        pDlg->SetWindowPos(nullptr, rc.left + 20, rc.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pZoomToWnd = pDlg;
    }
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr || pSelection->GetSize() == 0)
        return;
    m_pZoomToWnd->vSetObjects(*pSelection);
    m_pZoomToWnd->ShowWindow(SW_SHOW);
}
