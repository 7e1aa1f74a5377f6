// The main frame's cassette commands; the floor's cassette code does the work.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "floor/CassetteDimensions.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxWin.h"
#include "printing/RPrintSettings.h"
#include "views/KapView.h"
#include "views/RPreviewView.h"

// The array is there only because the call needs one: nothing reads it afterwards, and a CObArray
// does not delete the objects it points to.
void CMainFrame::OnDimensionCassettes()
{
    CObArray aLines;
    vDimensionCassettes(nullptr, aLines, true);
}

namespace kvframecassettes {

// The framework's message for a preview that cannot start.
constexpr UINT IDP_PREVIEW_FAILED = 61705;
// The print settings record of cassette drawings.
constexpr int CASSETTE_RECORD = 3;

// The preview may be the active view of the main frame itself or of its active child frame, so
// both are tried.
CRCassettePreviewView* pShownCassettePreview(CMainFrame* pMain)
{
    if (auto* pPreview = dynamic_cast<CRCassettePreviewView*>(pMain->GetActiveView()))
        return pPreview;
    CFrameWnd* pFrame = pMain->GetActiveFrame();
    return pFrame != nullptr ? dynamic_cast<CRCassettePreviewView*>(pFrame->GetActiveView()) : nullptr;
}

} // namespace kvframecassettes

// One command with two meanings: with a cassette preview in front it prints that preview,
// otherwise it opens one.
void CMainFrame::OnPrintCassettes()
{
    if (CRCassettePreviewView* pPreview = kvframecassettes::pShownCassettePreview(this)) {
        if (auto* pView = dynamic_cast<CKapView*>(pPreview->m_pPrintView))
            pView->vPrintCassettePreview();
        return;
    }
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return;
    pDoc->pGetPrintSettings(kvframecassettes::CASSETTE_RECORD)->bApplyPaper();
    pView->bPrintCassettes = 0;
    // Set before the preview starts and taken back only if starting fails.
    pView->bCassettePreview = 1;
    // Made on the heap because the preview needs it after this handler has returned. It is deleted
    // here only when the preview did not start.
    auto* pState = new CPrintPreviewState;
    if (pView->bDoPrintPreview(CKapView::IDR_PREVIEW_TOOLBAR, pView, RUNTIME_CLASS(CRCassettePreviewView), pState)) {
        vShowPreviewBars();
        return;
    }
    pView->bCassettePreview = 0;
    AfxMessageBox(kvframecassettes::IDP_PREVIEW_FAILED);
    delete pState;
}

void CMainFrame::OnUpdatePrintCassettes(CCmdUI* pCmdUI)
{
    // A preview of no cassettes would have no pages.
    CKapDoc* pDoc = pGetActiveDoc();
    // While the preview is shown the command stays enabled, as it then prints.
    pCmdUI->Enable(kvframecassettes::pShownCassettePreview(this) != nullptr ||
                   (pGetActiveKapView() != nullptr && pDoc != nullptr && pDoc->pGetCassetteAr()->GetSize() > 0));
}
