/*
 * Prints cassettes one to a page on the cassette drawing sheet. vPrintCassettes puts the sheet's
 * paper in place, builds a job over the chosen cassettes, runs it for the printer, the PDF output
 * or both, and then restores the paper. For each page OnPrint draws the sheet's form and passes
 * the first area the form reports to vDrawCassette. That method borrows the active view's
 * transform to scale the cassette into the area, so the drawing needs an active view as well as an
 * active document.
 */
#include "floor/RCassettePrinterJob.h"

#include "app/GroupmarksOff.h"
#include "app/KapDoc.h"
#include "app/KapDocQueries.h"
#include "app/RAutoScale.h"
#include "app/RProjectData.h"
#include "core/ExtremeValue.h"
#include "floor/RCassette.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/afx/ui/AfxPrint.h"
#include "printing/PrintingType.h"
#include "printing/RForm.h"
#include "printing/RPrint.h"
#include "printing/RPrintSettings.h"
#include "runtime/AppUtils.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInsertTools.h"

#include <cmath>
#include <cstdlib>

namespace kvcassettejob {

// The cassette sheet's print kind and print settings record.
constexpr int CASSETTE_KIND = 3;
// The PDF output of cassette drawings: the cassettes' own output, whose
// name the print-job title takes too (the truss output before it has no
// name, and its files would come out nameless).
constexpr int PDF_OUTPUT_KIND = PRINTING_TYPE_CASSETTES;

} // namespace kvcassettejob

// Copies the pointers, not the cassettes: the caller's array may change afterwards, but the
// cassettes must outlive the job.
CRCassettePrinterJob::CRCassettePrinterJob(const CObArray& aToPrint) { aCassettes.Copy(aToPrint); }

void CRCassettePrinterJob::vPrintJob(bool bPdf)
{
    vPrintAs(PRINTING_TYPE_CASSETTES, bPdf, kvcassettejob::CASSETTE_KIND, kvcassettejob::PDF_OUTPUT_KIND);
}

BOOL CRCassettePrinterJob::OnPreparePrinting(CPrintInfo* pInfo, BOOL bPreview)
{
    // A preview is accepted without bPreparePages, so only a real print passes the page count on
    // there.
    return bPreview ? TRUE : bPreparePages(pInfo, nGetPageCount(), kvcassettejob::CASSETTE_KIND);
}

void CRCassettePrinterJob::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const int nPage = int(pInfo->m_nCurPage);
    // Pages count from 1 and the list from 0, so page 3 prints entry 2; a page outside the list
    // prints nothing.
    if (pDC == nullptr || pDoc == nullptr || nPage < 1 || nPage > nGetPageCount())
        return;
    auto* pCassette = dynamic_cast<CRCassette*>(aCassettes.GetAt(nPage - 1));
    CWaitCursor wait;
    // Only the values this page's drawing sheet sets are to be found.
    vFreeInstr();
    CRPrint& print = pDoc->pGetProjectData()->m_print;
    CKapView* pView = pGetActiveKapView();
    double dSheetScale = pView != nullptr ? pView->pCurTransform->dScaleX : 1.0;
    CRForm form(pDC, &dSheetScale, &print, false);
    form.nEnlarge = print.nGetValue(kvcassettejob::CASSETTE_KIND);
    form.vSetPageNumbers(nPage, nGetPageCount());

    // The mode must be set before DPtoLP, which converts by it. Its unit is 0.1 mm with y pointing
    // up, so top lies above bottom and a rectangle 297 mm high has a Height() near -2970.
    pDC->SetMapMode(MM_LOMETRIC);
    CRect rcPage(pInfo->m_rectDraw);
    pDC->DPtoLP(&rcPage);
    CArray<CRect, CRect&> arAreas;
    form.vPrint(pDoc->strGetPrintFramePath(kvcassettejob::CASSETTE_KIND), rcPage, false, arAreas, false);
    // A form that reports no area leaves the whole page to the drawing.
    const CRect rcArea = arAreas.GetSize() > 0 ? arAreas[0] : rcPage;
    if (pCassette != nullptr)
        vDrawCassette(pDC, pCassette, rcArea);
    form.vOutputTextJobs();
}

void CRCassettePrinterJob::vDrawCassette(CDC* pDC, CRCassette* pCassette, const CRect& rcArea)
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return;
    CObArray aObjects;
    vGetCassettePrintObjects(pCassette, aObjects);
    CGMinValue<double, CGPoint> xMin, yMin;
    CGMaxValue<double, CGPoint> xMax, yMax;
    // Without an extent there is nothing to scale; leaving here is still free of cleanup, because
    // the view's transform has not been touched yet.
    if (!bGetObjectsExtent(aObjects, xMin, xMax, yMin, yMax))
        return;
    // Plan y points up, so top takes the largest y. Extents of 0 to 6000 and 0 to 2400 give a
    // centre of (3000, 1200), which becomes the transform's origin below.
    const CGRect rcPlan(xMin.GetValue(), yMax.GetValue(), xMax.GetValue(), yMin.GetValue());

    // The cassette is drawn through the view's own mapping, which gets its
    // old value back afterwards.
    const CRViewTransform saved = pView->transform;
    CRViewTransform* pOldCurrent = pView->pCurTransform;
    CRViewTransform& t = pView->transform;
    t.bScrollBars = 0;
    t.ptOrigin = CGPoint((rcPlan.left + rcPlan.right) / 2.0, (rcPlan.top + rcPlan.bottom) / 2.0);
    t.dAngle = 0.0;
    // The sizes go in as absolute values, since the area's height is negative in the page's map
    // mode.
    const MyScaleChecker checker(std::fabs(rcPlan.right - rcPlan.left), std::fabs(rcPlan.top - rcPlan.bottom),
                                 std::abs(rcArea.Width()), std::abs(rcArea.Height()), 1.0);
    CRAutoScale scales;
    scales.vLoadSave(false);
    t.vSetScale(scales.nFindScale(checker), 1.0);
    t.vCentreOn(rcArea);
    pView->pCurTransform = &t;
    {
        // The inner block ends the context and the group mark scope before the view gets its old
        // transform back.
        CRDrawContext context(pDC, pView, CRDrawContext::OUTPUT_PRINTER);
        CRect rcClip(rcArea);
        // Swaps top and bottom where needed, so that the clip rectangle is well formed although y
        // points up.
        rcClip.NormalizeRect();
        pDC->IntersectClipRect(&rcClip);
        const CGroupmarksOffScope marksOff(pDoc);
        pView->vDrawObjectsForOutput(aObjects, pDC, &context, CRDrawContext::OUTPUT_PRINTER);
    }
    pView->pCurTransform = pOldCurrent;
    pView->transform = saved;
}

void vPrintCassettes(const CObArray* pCassettes, bool bOverride, int nOrientation, int nPaperSize, bool bFirstPrint,
                     bool bSecondPrint, int nStartPage)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRPrintSettings kept;
    // Read before the sheet's own paper is applied, since the last line of this function restores
    // from it.
    kept.vReadPaper();
    CRPrintSettings* pSettings = pDoc->pGetPrintSettings(kvcassettejob::CASSETTE_KIND);
    if (bOverride) {
        // Written into the document's settings record itself, and before bApplyPaper, which works
        // from that record.
        pSettings->nOrientation = short(nOrientation);
        pSettings->nPaperSize = short(nPaperSize);
    } else {
        bFirstPrint = true;
        bSecondPrint = false;
    }
    pSettings->vSetPageCount(nStartPage);
    pSettings->bApplyPaper();
    CRCassettePrinterJob job(pCassettes != nullptr ? *pCassettes : *pDoc->pGetCassetteAr());
    if (bFirstPrint) {
        job.vPrintJob(false);
        pSettings->vSetPageCount(-1);
    }
    pSettings->vReadPaper();
    if (bSecondPrint)
        job.vPrintJob(true);
    kept.bApplyPaper();
}
