// One printed page of the plan view: the drawing sheet's form with the plan
// drawn into the form's drawing areas at the print scale.
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/win32/WinProfile.h"
#include "printing/RForm.h"
#include "printing/RPrint.h"
#include "printing/RPrintSettings.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"
#include "views/RPreviewView.h"

namespace kvprintsheet {

// The print kind of the drawing sheet.
constexpr int SHEET_KIND = 0;

} // namespace kvprintsheet

void CKapView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (GetDocument() == nullptr || pDC == nullptr || pInfo == nullptr)
        return;
    if (bPrintCassettes || bCassettePreview) {
        vPrintCassettePage(pDC, pInfo);
        return;
    }
    vPrintSheetPage(pDC, pInfo);
}

void CKapView::vPrintSheetPage(CDC* pDC, CPrintInfo* pInfo)
{
    CKapDoc* pDoc = GetDocument();
    CRDocAsDetail* pDetail = pDoc->pGetDocAsDetail();
    if (pDetail == nullptr)
        return;
    CRPrint& print = pDoc->pGetProjectData()->m_print;
    // The sheet is measured and then drawn, each time from the design files:
    // the page shows the state it measured, and reads each file once.
    KvProfileReadBurst designFiles;
    pCurTransform = &printTransform;
    CRForm form(pDC, &printTransform.dScaleX, &print, false);
    form.nEnlarge = print.nGetValue(kvprintsheet::SHEET_KIND);
    // The sheet's page fields count the pages of this print.
    form.vSetPageNumbers(int(pInfo->m_nCurPage), int(pInfo->GetMaxPage()));
    CArray<CRect, CRect&> arAreas;
    CWaitCursor wait;
    const int nOldMapMode = pDC->SetMapMode(MM_LOMETRIC);

    // Measuring the sheet detail refreshes rcDetailExtents; the plan is
    // centred on it.
    auto vTakeFrame = [&]() {
        pDetail->rcGetFrame();
        printTransform.ptOrigin = CGPoint((rcDetailExtents.left + rcDetailExtents.right) / 2.0,
                                          (rcDetailExtents.top + rcDetailExtents.bottom) / 2.0);
    };
    vTakeFrame();

    form.vPrint(pDoc->strGetPrintFramePath(kvprintsheet::SHEET_KIND), CRect(pInfo->m_rectDraw), pInfo->m_bPreview != 0,
                arAreas, false);
    if (arAreas.GetSize() == 0) {
        CRect rcDraw(pInfo->m_rectDraw);
        arAreas.Add(rcDraw);
    }

    const double dOldScaleY = printTransform.dScaleY;
    const double dScale = pDoc->dGetPrintScale(1.0, rcShrinkToPrint(rcDetailExtents), arAreas[0]);
    if (dScale > 0.0)
        printTransform.vSetScale(dScale, 1.0);
    if (printTransform.dScaleY != dOldScaleY)
        vTakeFrame();

    const bool bWholeDrawing = pInfo->m_bPreview && !pDoc->pGetPrintSettings(0)->bIsOn();
    // The preview takes the main window's place, not the plan's frame.
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        pFrame = GetParentFrame();
    auto* pPreview = bWholeDrawing && pFrame != nullptr ? dynamic_cast<CRPreviewView*>(pFrame->GetActiveView()) : nullptr;
    for (INT_PTR i = 0; i < arAreas.GetSize(); ++i) {
        CRect rcArea = arAreas[i];
        // The offset is a move on the page, y downwards; the metric mapping
        // counts y upwards.
        rcArea.OffsetRect(pDoc->m_nPrintOffsetX, bYUpwards(pDC) ? -pDoc->m_nPrintOffsetY : pDoc->m_nPrintOffsetY);
        printTransform.vCentreOn(rcArea);
        CRDrawSetup setup(pDetail->pGetShowMode(), pDetail->pGetLayers(), pDetail->nGetCurrentLayer());
        CRDrawContext context(pDC, this, CRDrawContext::OUTPUT_PRINTER, false, &setup);
        pDoc->vDrawDetails(pDC, &context, CRDrawContext::OUTPUT_PRINTER);
        pDoc->vDrawViewPorts(pDC, &context, CRDrawContext::OUTPUT_PRINTER, 0);
        vDrawForOutput(pDC, &context, CRDrawContext::OUTPUT_PRINTER);
        if (pPreview != nullptr)
            pPreview->vDrawWholeDrawing(pDC, pInfo);
    }
    // The title block's texts go on top of the plan, never under it.
    form.vOutputTextJobs();

    pCurTransform = &transform;
    pDC->SetMapMode(nOldMapMode);
    // A preview only shows the sheet: the plan keeps the drawing scale it
    // is drawn at, and only a print makes the scale it chose the project's.
    if (print.bAutoScale && !pInfo->m_bPreview) {
        print.dScale = print.dGetScale();
        pDoc->vSetViewScales();
    }
}
