// The preview commands.
#include "views/RPreviewCommand.h"

#include "app/KapDoc.h"
#include "core/R3dDetail.h"
#include "dialogs/GTracer.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "views/KapView.h"
#include "views/RDetail.h"
#include "views/RPreviewView.h"

#include <cstdlib>

namespace kvpvcommand {
// String resource ids of the prompts shown while a command waits for its next click.
constexpr UINT IDS_MOVE_PROMPT = 64164;
constexpr UINT IDS_DETAIL_PROMPT = 64165;
constexpr UINT IDS_POSITION_PROMPT = 64167;

// The model area under a rectangle of the page. The print view maps the
// model into the metric mapping pages are printed in, which counts y upwards.
CGRect rcPageToWorld(const CKapView& view, const RECT& rcPage)
{
    // A drag may run in any direction, and y turns over between page and model, so the corners can
    // come out swapped until vNormalize orders them.
    CGRect rcWorld = view.printTransform.rcToWorld(rcPageToLogical(rcPage, true));
    rcWorld.vNormalize();
    return rcWorld;
}
} // namespace kvpvcommand

using namespace kvpvcommand;

CRPvCommand::~CRPvCommand() { delete pTracker; }

void CRPvCommand::vSetTracker(CGTracer* pNew)
{
    // Without this test, setting the current tracker again would delete it and keep a dangling
    // pointer.
    if (pNew == pTracker)
        return;
    delete pTracker;
    pTracker = pNew;
}

void CRPvCommand::vOnButtonDown(UINT, POINT, POINT) {}
void CRPvCommand::vOnButtonUp(UINT, POINT, POINT) {}

void CRPvCommand::vOnMouseMove(UINT, POINT ptClient, POINT)
{
    if (pTracker == nullptr || pPreviewView == nullptr || pPreviewView->GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(pPreviewView);
    // Inverting makes a second drawing of the same outline remove the first, which is how the
    // tracker can follow the cursor without a repaint of the page.
    dc.SetROP2(R2_NOT);
    CPoint pt(ptClient);
    dc.DPtoLP(&pt);
    pTracker->vMoveTo(&dc, pt);
}

void CRPvCommand::vOnKey(CDC* pDC)
{
    // CRPreviewView::OnDraw calls this after painting the page, so that the outline is there again
    // for the next mouse move to erase.
    if (pTracker != nullptr && pDC != nullptr)
        pTracker->vDraw(pDC);
}

void CRPvCommand::vShowPrompt(UINT nID)
{
    CString strPrompt;
    if (!strPrompt.LoadString(nID))
        return;
    if (auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pMain->SetMessageText(strPrompt);
}

// ---- moving a detail or the whole drawing ------------------------------------------------

CRPvCmdMove::CRPvCmdMove(CRPreviewView* pView) : CRPvCommand(CRPreviewView::ID_MOVE, pView)
{
    vShowPrompt(IDS_MOVE_PROMPT);
}

void CRPvCmdMove::vReset()
{
    vShowPrompt(IDS_MOVE_PROMPT);
    // With the tracker and the item gone, a button release does nothing until another press has
    // found an item.
    vSetTracker(nullptr);
    pItem = nullptr;
}

void CRPvCmdMove::vOnButtonDown(UINT, POINT ptClient, POINT ptPage)
{
    pItem = pPreviewView->pGetItemAt(ptPage);
    if (pItem == nullptr)
        return;
    ptStart = ptPage;
    // The outline starts from the item's rectangle in client coordinates and is drawn once here,
    // so that the first mouse move has something to erase. ptStart stays in page units, since the
    // item itself is moved on the page.
    vSetTracker(new CGMovingRectTracer(pItem->rcGetRect(), CPoint(ptClient)));
    CClientDC dc(pPreviewView);
    dc.SetROP2(R2_NOT);
    pTracker->vDraw(&dc);
}

void CRPvCmdMove::vOnButtonUp(UINT, POINT, POINT ptPage)
{
    if (pTracker == nullptr || pItem == nullptr)
        return;
    // Pressed at (500, 300) and released at (620, 280), the item moves by (120, -20), which is 12
    // mm to the right and 2 mm up.
    pItem->vMoveBy(SIZE {ptPage.x - ptStart.x, ptPage.y - ptStart.y});
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->SetModifiedFlag(TRUE);
    vReset();
    pPreviewView->Invalidate();
}

// ---- drawing a new detail -----------------------------------------------------------------

CRPvCmdDetail::CRPvCmdDetail(CRPreviewView* pView, UINT nId) : CRPvCommand(nId, pView)
{
    vShowPrompt(IDS_DETAIL_PROMPT);
}

CRPvCmdDetail::~CRPvCmdDetail() { delete pNewDetail; }

void CRPvCmdDetail::vReset()
{
    vShowPrompt(IDS_DETAIL_PROMPT);
    nState = 0;
    // A detail that was drawn but not yet placed still belongs to the command, so it is deleted
    // here as in the destructor.
    delete pNewDetail;
    pNewDetail = nullptr;
    vSetTracker(nullptr);
}

void CRPvCmdDetail::vOnButtonDown(UINT, POINT ptClient, POINT ptPage)
{
    // In state 2 the press of the placing click must not start a new rectangle; its release does
    // the placing.
    if (nState != 0)
        return;
    ptStart = ptPage;
    vSetTracker(new CGRectTracer(CPoint(ptClient)));
    nState = 1;
}

// The first release, in state 1, turns the dragged rectangle into a detail and asks for its scale;
// the second, in state 2, places it. Cancelling the scale dialog or lacking a document or print
// view leads back to state 0.
void CRPvCmdDetail::vOnButtonUp(UINT, POINT ptClient, POINT ptPage)
{
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pPrintView = dynamic_cast<CKapView*>(pPreviewView->m_pPrintView);
    if (nState == 1) {
        if (pDoc == nullptr || pPrintView == nullptr) {
            vReset();
            return;
        }
        RECT rcPage {ptStart.x, ptStart.y, ptPage.x, ptPage.y};
        const CGRect rcWorld = rcPageToWorld(*pPrintView, rcPage);
        {
            // Deleting a tracker does not erase its outline, so it is inverted once more while it
            // still exists.
            CClientDC dc(pPreviewView);
            dc.SetROP2(R2_NOT);
            if (pTracker != nullptr)
                pTracker->vDraw(&dc);
        }
        vSetTracker(nullptr);
        pNewDetail = new CRDetail(rcPage, rcWorld, &pPrintView->showMode, pDoc->pGetLayers());
        if (!pNewDetail->bEditScale(pPreviewView)) {
            vReset();
            return;
        }
        // The new frame follows the cursor until the next click places it.
        CRect rcClient = pPreviewView->rcPageToClient(pNewDetail->rcGetFrame());
        // The frame is shifted until its centre lies on the cursor, matching vCentreAt at the
        // placing click. A frame from (10, 10) to (110, 60) has its centre at (60, 35); with the
        // cursor at (200, 100) it moves by (140, 65).
        rcClient.NormalizeRect();
        rcClient.OffsetRect(ptClient.x - rcClient.CenterPoint().x, ptClient.y - rcClient.CenterPoint().y);
        vSetTracker(new CGMovingRectTracer(rcClient, CPoint(ptClient)));
        vShowPrompt(IDS_POSITION_PROMPT);
        nState = 2;
        return;
    }
    if (nState == 2 && pNewDetail != nullptr && pDoc != nullptr) {
        pNewDetail->vCentreAt(ptPage);
        pDoc->SetModifiedFlag(TRUE);
        pDoc->vAddDetail(pNewDetail);
        // The document holds the detail now. The pointer has to be cleared before vReset, which
        // would delete the detail otherwise.
        pNewDetail = nullptr;
        vReset();
        pPreviewView->Invalidate();
    }
}

// ---- drawing a new 3D detail --------------------------------------------------------------

CRPv3dDetail::CRPv3dDetail(CRPreviewView* pView) : CRPvCmdDetail(pView, ID_COMMAND) {}

void CRPv3dDetail::vOnButtonUp(UINT, POINT, POINT ptPage)
{
    if (nState != 1)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pPrintView = dynamic_cast<CKapView*>(pPreviewView->m_pPrintView);
    {
        // The outline is erased before the size is tested, so a drag that is too small leaves
        // nothing behind.
        CClientDC dc(pPreviewView);
        dc.SetROP2(R2_NOT);
        if (pTracker != nullptr)
            pTracker->vDraw(&dc);
    }
    vSetTracker(nullptr);
    // Both sides must reach nMinSize, whichever way the drag ran: 300 by 8 page units is dropped
    // because 8 is below 10.
    const RECT rcPage {ptStart.x, ptStart.y, ptPage.x, ptPage.y};
    if (pDoc == nullptr || pPrintView == nullptr || std::abs(rcPage.right - rcPage.left) < nMinSize ||
        std::abs(rcPage.bottom - rcPage.top) < nMinSize)
    {
        vReset();
        return;
    }
    const CGRect rcWorld = rcPageToWorld(*pPrintView, rcPage);
    auto* pDetail = new CR3dDetail(rcPage, rcWorld, &pPrintView->showMode, pDoc->pGetLayers());
    // On acceptance the document takes the detail, otherwise it is deleted here. pNewDetail stays
    // unused, so vReset has no detail to delete in either case.
    if (pDetail->bEditScale(pPreviewView))
    {
        pDoc->SetModifiedFlag(TRUE);
        pDoc->vAddDetail(pDetail);
    }
    else
        delete pDetail;
    vReset();
    pPreviewView->Invalidate();
}
