// Commands on the selected sheet viewports.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/RViewPort.h"

void CMainFrame::OnUpdateLockViewPorts(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // The document is tested first, so the selection is read only when there is one; otherwise the
    // item is grey.
    pCmdUI->Enable(pDoc != nullptr && bViewPortLockAvailable(pCmdUI->m_nID, pDoc->pGetSelection()));
}
