// The 3D view on paper: one page, or one page per chosen bookmark, inside
// the drawing-sheet form, on the printer and on the PDF printer.
#include "view3d/R3DView.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "printing/PdfHandler.h"
#include "printing/PdfOutput.h"
#include "printing/RForm.h"
#include "printing/RPrint.h"
#include "printing/RPrintSettings.h"
#include "app/RProjectData.h"
#include "runtime/Profile.h"
#include "commands/RBookmark.h"
#include "platform/afx/ui/AfxPrint.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace kv3dprint
{
// The print settings of the 3D view, its PDF kind and its job name. The
// record's number is not the PDF's kind: PDF kind 2 is the pick list's, and
// a 3D print under it overwrote the pick list's PDF.
constexpr int nPrintKind = 2;
constexpr int nPdfKind = 3;
constexpr int nJobNameKind = 3;
constexpr int nUnchanged = -9999;
constexpr int nFullRenderSize = 1000;
constexpr int nMemoryWithoutQuestion = 64;
constexpr UINT IDS_MEMORY_WARNING = 64615;
} // namespace kv3dprint

// The application's 3D test mode: one rule for the view and its print.
int nGetOpenGLPrintMode() { return nGet3DViewTestMode(); }

void CR3DView::vGetRenderSize(int cx, int cy, int& nOutCx, int& nOutCy)
{
    using namespace kv3dprint;
    const bool bWide = cx >= cy;
    const int nLong = bWide ? cx : cy;
    const int nShort = bWide ? cy : cx;
    const int nQuality = CKapApp::nGetOpenGLQuality();
    const int nFull = std::min(nLong, nFullRenderSize);
    const int nLongOut = nFull + nQuality * (nLong - nFull) / 100;
    const int nShortOut = nLong > 0 ? int((long long)nShort * nLongOut / nLong) : nShort;
    nOutCx = bWide ? nLongOut : nShortOut;
    nOutCy = bWide ? nShortOut : nLongOut;
}

BOOL CR3DView::bConfirmMemory(int nMegabytes)
{
    using namespace kv3dprint;
    CKapApp* pApp = pGetKapApp();
    if (nMegabytes <= nMemoryWithoutQuestion || (pApp != nullptr && pApp->m_b3DMemoryAsked))
        return TRUE;
    if (pApp != nullptr)
        pApp->m_b3DMemoryAsked = true;
    CString strFormat, strText;
    strFormat.LoadString(IDS_MEMORY_WARNING);
    strText.Format(strFormat, nMegabytes);
    return AfxMessageBox(strText, MB_OKCANCEL) == IDOK;
}

BOOL CR3DView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(1);
    pInfo->m_nNumPreviewPages = 1;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    if (pDoc != nullptr && pDoc->pGetPrintSettings(kv3dprint::nPrintKind)->bIsOn()) {
        // The PDF printer is already chosen: no print dialog.
        const BOOL bPreview = pInfo->m_bPreview;
        pInfo->m_bPreview = TRUE;
        const BOOL bResult = DoPreparePrinting(pInfo);
        pInfo->m_bPreview = bPreview;
        return bResult;
    }
    return DoPreparePrinting(pInfo);
}

void CR3DView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    using namespace kv3dprint;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    if (pDoc == nullptr || pDC == nullptr || pInfo == nullptr)
        return;
    const CDWordArray& aPages = pDoc->pGetPrintSettings(nPrintKind)->aPages;
    const INT_PTR nPages = aPages.GetSize();
    const CRect rcDrawSaved = pInfo->m_rectDraw;
    // However the print ends, the view goes back to where the user had it,
    // the drawing rectangle is put back and the print's own bookmark goes:
    // a page that threw left the view on a bookmark's camera. A failure of
    // the way back is the print's own failure, unless a page failed first.
    struct SHome
    {
        CR3DView& view;
        CPrintInfo& info;
        const CRect rcDraw;
        std::unique_ptr<CRBookmark> pBookmark;
        const int nUncaught = std::uncaught_exceptions();
        ~SHome() noexcept(false)
        {
            info.m_rectDraw = rcDraw;
            if (pBookmark == nullptr)
                return;
            if (std::uncaught_exceptions() == nUncaught) {
                view.vGoToBookmark(pBookmark.get(), false, false);
                return;
            }
            try {
                view.vGoToBookmark(pBookmark.get(), false, false);
            } catch (...) {
                // Unwinding already: the view stays where the print left it.
            }
        }
    } home{*this, *pInfo, rcDrawSaved,
           std::unique_ptr<CRBookmark>(nPages > 0 ? pNewBookmark(pDoc->pGetBookmarkAr()) : nullptr)};
    const INT_PTR nSheets = std::max<INT_PTR>(nPages, 1);
    for (INT_PTR i = 0; i < nSheets; ++i) {
        if (i > 0)
            pDC->StartPage();
        if (nPages > 0)
            vGoToBookmarkIndex(int(aPages[i]) - 1, false, false);
        pInfo->m_rectDraw = rcDrawSaved;
        CRForm form(pDC, nullptr, &pDoc->pGetProjectData()->m_print, false);
        // The sheet's page fields count the sheets of this print.
        form.vSetPageNumbers(int(i + 1), int(nSheets));
        if (m_nPrintMode == 1) {
            vPrintPage(pDC, pInfo, TRUE);
        } else {
            form.b3D = true;
            CRect rcDraw = rcDrawSaved;
            pDC->LPtoDP(&rcDraw);
            const int nOldMapMode = pDC->SetMapMode(MM_LOMETRIC);
            pDC->DPtoLP(&rcDraw);
            const CString strForm = pDoc->strGetPrintFramePath(nPrintKind);
            CArray<CRect, CRect&> arPictures;
            form.vPrint(strForm, rcDraw, pInfo->m_bPreview != 0, arPictures, true);
            if (arPictures.GetSize() == 0)
                arPictures.Add(rcDraw);
            for (INT_PTR k = 0; k < arPictures.GetSize(); ++k) {
                pInfo->m_rectDraw = arPictures[k];
                vPrintPage(pDC, pInfo, k == 0);
            }
            // The sheet and its texts lie over the picture.
            CArray<CRect, CRect&> arAgain;
            form.vPrint(strForm, rcDraw, pInfo->m_bPreview != 0, arAgain, true);
            pDC->SetMapMode(nOldMapMode);
        }
        if (i + 1 < nSheets)
            pDC->EndPage();
    }
}

void CR3DView::vPrintWithSettings(bool bPdf, bool bPrintNow, int nCopies, const CDWordArray* pPages, int nOrientation,
                                  int nPaperSize)
{
    using namespace kv3dprint;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, GetDocument());
    if (pDoc == nullptr)
        return;
    CRPrintSettings saved;
    saved.vReadPaper();
    CRPrintSettings* pSettings = pDoc->pGetPrintSettings(nPrintKind);
    if (nOrientation != nUnchanged)
        pSettings->nOrientation = short(nOrientation);
    if (nPaperSize != nUnchanged)
        pSettings->nPaperSize = short(nPaperSize);
    if (bPrintNow)
        pSettings->vSetCopies(nCopies);
    pSettings->bApplyPaper();
    m_nPrintMode = nGetOpenGLPrintMode();
    if (pPages != nullptr)
        pSettings->vSetPageList(*pPages);
    // Named for the spooler only: the document's window takes its own name
    // back when the job is handed on or cancelled.
    const CString strOwnTitle = pDoc->GetTitle();
    pDoc->vComposeTitle(strGetPrintJobName(nJobNameKind), true);
    if (bPrintNow) {
        CView::OnFilePrint();
        pSettings->vSetCopies(-1);
    }
    pSettings->vReadPaper();
    if (bPdf && pSettings->bPdfOutput(true, nPdfKind)) {
        CView::OnFilePrint();
        pSettings->bPdfOutput(false, nPdfKind);
    }
    if (pPages != nullptr)
        pSettings->vClearPageList();
    saved.bApplyPaper();
    pDoc->vComposeTitle(strOwnTitle, true);
}

void CR3DView::OnFilePrint3D()
{
    const bool bPdf = bHasPdfPrinter() && iGetProfileInt("PDF", "3DToPDF", 0, CKapApp::strGetIniPath(TRUE)) != 0;
    vPrintWithSettings(bPdf, true, 1, nullptr, kv3dprint::nUnchanged, kv3dprint::nUnchanged);
}
