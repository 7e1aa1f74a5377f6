// The plan view's printing: the print and preview commands, the page count
// and mapping of a print, and a world rectangle on one page.
#include "views/KapView.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "printing/PdfHandler.h"
#include "platform/win32/WinProfile.h"
#include "printing/PdfOutput.h"
#include "printing/RPrintSettings.h"
#include "views/RDrawContext.h"
#include "views/RPreviewView.h"
#include "views/RPrintJob.h"

namespace kvviewprint {

constexpr int UNCHANGED = -9999;
// The framework's message for a preview that cannot start.
constexpr UINT IDP_COMMAND_FAILURE = 61705;

void vEnableMainWindow(BOOL bEnable)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->m_hWnd != nullptr)
        pMain->EnableWindow(bEnable);
}

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

} // namespace kvviewprint

using namespace kvviewprint;

void CKapView::OnFilePrint()
{
    const bool bPdf = bHasPdfPrinter() && GetPrivateProfileInt("PDF", "PRNToPDF", 0, CKapApp::strGetIniPath(TRUE)) != 0;
    vPrintDrawing(bPdf, true, 1, UNCHANGED, UNCHANGED);
}

void CKapView::vPrintDrawing(bool bPdf, bool bPrint, int nOutputKind, int nPaperSize, int nOrientation)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CRPrintSettings* pSettings = pDoc->pGetPrintSettings(0);
    if (nPaperSize != UNCHANGED)
        pSettings->nPaperSize = short(nPaperSize);
    if (nOrientation != UNCHANGED)
        pSettings->nOrientation = short(nOrientation);
    if (bPrint)
        pSettings->nOutputKind = nOutputKind;
    pSettings->bApplyPaper();

    // The spooler takes the job's name from the title; the document gets
    // its own name back once the job is handed on (or cancelled), or its
    // window would go on reading the job's name.
    CKapDoc* pActive = pGetActiveDoc();
    const CString strOwnTitle = pActive != nullptr ? pActive->GetTitle() : CString();
    if (pActive != nullptr)
        pActive->vComposeTitle(strGetPrintJobName(1), true);

    if (bPrint) {
        pSettings->nOutputKind = nOutputKind;
        CView::OnFilePrint();
        pSettings->nOutputKind = -1;
    }
    pDoc->UpdateAllViews(nullptr);
    pSettings->vReadPaper();

    if (bPdf) {
        if (pSettings->bPdfOutput(true, nOutputKind)) {
            CView::OnFilePrint();
            pSettings->bPdfOutput(false, nOutputKind);
        }
        pSettings->bApplyPaper();
    }
    if (pActive != nullptr && pActive == pGetActiveDoc())
        pActive->vComposeTitle(strOwnTitle, true);
    bPrintCassettes = 0;
}

void CKapView::vPrintFromWizard(bool /*bContinue*/, bool bPdf, bool bPaper, int nCopies, int nPaperSize,
                                int nOrientation)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CRPrintSettings* pSettings = pDoc->pGetPrintSettings(0);
    if (bPaper) {
        pSettings->vSetCopies(nCopies);
        vPrintDrawing(false, true, 1, nPaperSize, nOrientation);
    }
    if (bPdf) {
        // One PDF file, however many paper copies went out.
        pSettings->vSetCopies(1);
        vPrintDrawing(true, false, 1, nPaperSize, nOrientation);
    }
    // Later prints keep whatever copies the print dialog gives.
    pSettings->vSetCopies(-1);
}

void CKapView::OnFilePrintPreview()
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    pDoc->pGetPrintSettings(0)->bApplyPaper();
    bPrintCassettes = 0;
    bCassettePreview = 0;
    auto* pState = new CPrintPreviewState;
    if (bDoPrintPreview(IDR_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CRPreviewView), pState)) {
        if (CMainFrame* pMain = pMainFrame())
            pMain->vShowPreviewBars();
    } else {
        AfxMessageBox(IDP_COMMAND_FAILURE);
        delete pState;
    }
}

BOOL CKapView::bDoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                               CPrintPreviewState* pState)
{
    // Every preview starts with all cassettes on its pages.
    aCassettesLeftOut.clear();
    if (!DoPrintPreview(nIDResource, pPrintView, pPreviewViewClass, pState))
        return FALSE;
    CWnd* pMain = AfxGetMainWnd();
    auto* pFrame = dynamic_cast<CFrameWnd*>(pMain);
    if (pFrame == nullptr)
        pFrame = GetParentFrame();
    auto* pPreview = pFrame != nullptr ? dynamic_cast<CPreviewView*>(pFrame->GetActiveView()) : nullptr;
    if (pPreview != nullptr && pPreview->m_pToolBar != nullptr && pPreview->m_pToolBar->GetSafeHwnd() != nullptr) {
        pPreview->m_pToolBar->ShowWindow(SW_HIDE);
        // The pages take the room of the hidden bar.
        CRect rc;
        pPreview->GetClientRect(&rc);
        pPreview->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
        pPreview->Invalidate();
    }
    return TRUE;
}

BOOL CKapView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pInfo == nullptr)
        return FALSE;
    UINT nPages = 1;
    if (bPrintCassettes || bCassettePreview) {
        CObArray aCassettes;
        vGetCassettePrintList(aCassettes);
        nPages = UINT(aCassettes.GetSize());
    }
    pInfo->SetMaxPage(nPages);
    BOOL bResult;
    if (pDoc->pGetPrintSettings(0)->bIsOn()) {
        // The PDF printer is already chosen: no print dialog.
        const BOOL bPreview = pInfo->m_bPreview;
        pInfo->m_bPreview = TRUE;
        bResult = DoPreparePrinting(pInfo);
        pInfo->m_bPreview = bPreview;
    } else {
        bResult = DoPreparePrinting(pInfo);
    }
    pInfo->m_nNumPreviewPages = 1;
    return bResult;
}

void CKapView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC != nullptr && pDC->IsPrinting())
        pDC->SetMapMode(MM_LOMETRIC);
    CScrollView::OnPrepareDC(pDC, pInfo);
    // A window without scroll bars fits its own client area to the screen;
    // that fitting is no mapping for paper, whose page is measured in 0.1 mm.
    if (pDC != nullptr && pDC->IsPrinting() && pDC->GetMapMode() != MM_LOMETRIC)
        pDC->SetMapMode(MM_LOMETRIC);
}

void CKapView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CKapView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CKapView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    if (CKapDoc* pDoc = GetDocument())
        pDoc->pGetPrintSettings(0)->vReadPaper();
    if (CMainFrame* pMain = pMainFrame())
        pMain->vHidePreviewBars();
    CScrollView::OnEndPrintPreview(pDC, pInfo, point, pView);
    bCassettePreview = 0;
}

void CKapView::vPrintRegion(const CGRect& rcWorld, double dScale, bool bLandscape)
{
    CKapDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CWaitCursor wait;
    CGPrintPage page;
    page.vLoadTitle(IDS_PRINT_PARTIAL_IMAGE);
    page.vSetOrientation(bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    if (!page.bStart())
        return;
    vEnableMainWindow(FALSE);
    page.dc.SetMapMode(MM_LOMETRIC);
    CRViewTransform mapping;
    mapping.vSetScale(dScale, 1.0);
    mapping.ptOrigin = CGPoint((rcWorld.left + rcWorld.right) / 2.0, (rcWorld.top + rcWorld.bottom) / 2.0);
    mapping.vCentreOn(page.rcGetPage());
    pCurTransform = &mapping;
    {
        CRDrawContext context(&page.dc, this, CRDrawContext::OUTPUT_PRINTER);
        CRect rcClip(mapping.rcToDevice(rcWorld));
        rcClip.NormalizeRect();
        page.dc.IntersectClipRect(&rcClip);
        pDoc->vDrawViewPorts(&page.dc, &context, 10, 0);
        vDrawForOutput(&page.dc, &context, 10);
    }
    pCurTransform = &transform;
    vEnableMainWindow(TRUE);
}

CGRect CKapView::rcShrinkToPrint(const CGRect& rc)
{
    const double dx = (rc.right - rc.left) * 0.075;
    const double dy = (rc.top - rc.bottom) * 0.075;
    return CGRect(rc.left + dx, rc.top - dy, rc.right - dx, rc.bottom + dy);
}
