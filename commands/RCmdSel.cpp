#include "commands/RCmdSel.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxFrame.h"
#include "views/KapView.h"

IMPLEMENT_DYNAMIC(CRCmdSel, CRCommand)

namespace cmdsel
{
CRSelAr* pSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
}
} // namespace cmdsel

CRCmdSel::CRCmdSel(UINT nID)
{
    nCmdID = nID;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetSelection(new CRSelAr);
    bSnapAids = 0;
    nStep = 0;
    vDo();
}

void CRCmdSel::vOnEscape()
{
    vStopRubberBand();
    if (CRSelAr* pSel = cmdsel::pSelection())
        pSel->vDeselectAll();
    if (CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView())
        pActive->Invalidate();
}

void CRCmdSel::vTerminate()
{
    vStopRubberBand();
    CRSelAr* pSel = cmdsel::pSelection();
    if (bKeepSelection || pSel == nullptr || pSel->GetSize() == 0)
        return;
    pSel->vDeselectAll();
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
    if (CView* pChildView = pChild != nullptr ? pChild->GetActiveView() : nullptr)
        pChildView->Invalidate();
}

bool CRCmdSel::bInUse(UINT nID)
{
    CRSelAr* pSel = cmdsel::pSelection();
    return (nID == 32799 || nID == 32802) && pSel != nullptr && pSel->GetSize() > 0;
}

bool CRCmdSel::bOfferObjectMenu(CRObject* pObject)
{
    CRSelAr* pSel = cmdsel::pSelection();
    if (pSel == nullptr)
        return true;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (pSel->GetAt(i) == pObject)
            return false;
    return true;
}

UINT CRCmdSel::nMapMessageId(UINT nID) { return nID == 32981 ? 64353 : nID; }
