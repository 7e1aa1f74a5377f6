// The cassette print of the plan view: one cassette a page, the page's
// drawing area cut into four panels that show the cassette's plan, its
// decking, its description and its 3D picture.
#include "views/KapView.h"

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "drawing/RRichTables.h"
#include "drawing/RRichText.h"
#include "drawing/RShowMode.h"
#include "floor/RCassette.h"
#include "floor/RCassettePrinterJob.h"
#include "floor/RDeckingBoundary.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "printing/RForm.h"
#include "printing/RPrint.h"
#include "views/R3DViewPort.h"
#include "views/RDetail.h"
#include "views/RDrawContext.h"
#include "views/RModelViewPort.h"

#include <algorithm>
#include <cmath>

namespace kvprintcassettes {

// The print kind and the print value kind of cassette drawings.
constexpr int CASSETTE_KIND = 3;
// The quarters of the drawing area, by panel.
enum { PANEL_PLAN = 0, PANEL_DECKING = 1, PANEL_TEXT = 2, PANEL_3D = 3, PANEL_COUNT = 4 };
// Display flags of the plan panels: trusses, cassettes and measure lines;
// the decking panel adds the decking sheets and their names.
constexpr int aPlanFlags[] = {6, 57, 4};
constexpr int aDeckingFlags[] = {66, 72};
// The share of a panel the cassette takes.
constexpr double dPanelFill = 0.6;
constexpr double dMinHalfSize = 0.001;
// What a cassette draws beyond its outline.
constexpr double dExtentMargin = 150.0;

CRViewPortWithDetail* pNewPanel(int nPanel, const CGRect& rcQuarter, const CRShowMode& viewShowMode)
{
    CRViewPort* pViewPort = nullptr;
    if (nPanel == PANEL_PLAN || nPanel == PANEL_DECKING) {
        CRShowMode show;
        show.vClear();
        for (int nFlag : aPlanFlags)
            show.vSetFlag(nFlag, 1);
        if (nPanel == PANEL_DECKING)
            for (int nFlag : aDeckingFlags)
                show.vSetFlag(nFlag, 1);
        auto* pModel = new CRModelViewPort(rcQuarter, rcQuarter, &show, 1);
        // A print panel turns its model to fit.
        pModel->m_bFitToPanel = 1;
        pViewPort = pModel;
    } else if (nPanel == PANEL_TEXT) {
        pViewPort = new CRViewPort(rcQuarter, &viewShowMode);
    } else {
        pViewPort = new CR3DViewPort(rcQuarter, &viewShowMode);
    }
    return new CRViewPortWithDetail(nPanel, pViewPort);
}

// The cassette's extent fills 60 % of the panel; a cassette taller than
// wide lies turned by -90 degrees.
void vFitModelToCassette(CRModelViewPort* pModel, const CGRect& rcExtent)
{
    pModel->m_rcWorld = rcExtent;
    const double w = std::fabs(rcExtent.right - rcExtent.left);
    const double h = std::fabs(rcExtent.top - rcExtent.bottom);
    const CGRect& rcFrame = pModel->rcGetFrame();
    const double fw = std::fabs(rcFrame.right - rcFrame.left);
    const double fh = std::fabs(rcFrame.top - rcFrame.bottom);
    const bool bTurned = h > w;
    pModel->m_dRotation = bTurned ? -90.0 : 0.0;
    const double dAlong = bTurned ? h : w;
    const double dAcross = bTurned ? w : h;
    if (dAlong <= 0.0 || dAcross <= 0.0)
        return;
    pModel->vSetScale(dPanelFill * std::min(fw / dAlong, fh / dAcross));
}

// The decking area laid on the cassette and its sheets.
void vGetDeckingObjects(CRCassette* pCassette, CObArray& aObjects)
{
    CRDeckingBoundary* pDecking = pCassette->pGetDeckingBoundary();
    if (pDecking == nullptr)
        return;
    aObjects.Add(pDecking);
    for (INT_PTR i = 0; i < pDecking->m_arComponents.GetSize(); ++i)
        aObjects.Add(pDecking->m_arComponents.GetAt(i));
}

} // namespace kvprintcassettes

void CKapView::vGetCassettePrintList(CObArray& aCassettes)
{
    aCassettes.RemoveAll();
    CKapDoc* pDoc = GetDocument();
    const CObArray* pAll = pDoc != nullptr ? pDoc->pGetCassetteAr() : nullptr;
    if (pAll == nullptr)
        return;
    // Only compared, never followed: a cassette left out may be gone since.
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (std::find(aCassettesLeftOut.begin(), aCassettesLeftOut.end(), pAll->GetAt(i)) == aCassettesLeftOut.end())
            aCassettes.Add(pAll->GetAt(i));
}

void CKapView::vLeaveOutOfCassettePrint(const CObject* pCassette)
{
    if (pCassette != nullptr &&
        std::find(aCassettesLeftOut.begin(), aCassettesLeftOut.end(), pCassette) == aCassettesLeftOut.end())
        aCassettesLeftOut.push_back(pCassette);
}

void CKapView::vPrintCassettePage(CDC* pDC, CPrintInfo* pInfo)
{
    CKapDoc* pDoc = GetDocument();
    CRDocAsDetail* pDetail = pDoc->pGetDocAsDetail();
    CObArray aCassettes;
    vGetCassettePrintList(aCassettes);
    const INT_PTR nIndex = INT_PTR(pInfo->m_nCurPage) - 1;
    // A page past the cassettes prints nothing.
    if (pDetail == nullptr || nIndex < 0 || nIndex >= aCassettes.GetSize())
        return;
    auto* pCassette = dynamic_cast<CRCassette*>(aCassettes.GetAt(nIndex));
    if (pCassette == nullptr)
        return;

    CWaitCursor wait;
    // The cassette measures itself as the plan view draws it, before the
    // print mapping takes over.
    // Measured on the screen it may be cut at the window's edge: the
    // outline with its margin is always part of it.
    CGRect rcExtent, rcOutline;
    pCassette->GetDrawingExtents(rcExtent);
    pCassette->GetBoundRect(rcOutline);
    rcOutline.vNormalize();
    rcOutline.vInflate(kvprintcassettes::dExtentMargin, kvprintcassettes::dExtentMargin);
    rcExtent.vNormalize();
    rcExtent.vUnion(rcOutline);
    const int nOldMapMode = pDC->SetMapMode(MM_LOMETRIC);
    pCurTransform = &printTransform;
    CRPrint& print = pDoc->pGetProjectData()->m_print;
    CRForm form(pDC, &printTransform.dScaleX, &print, false);
    form.nEnlarge = print.nGetValue(kvprintcassettes::CASSETTE_KIND);
    form.vSetPageNumbers(int(pInfo->m_nCurPage), int(pInfo->GetMaxPage()));

    pDetail->rcGetFrame();
    printTransform.ptOrigin = CGPoint((rcDetailExtents.left + rcDetailExtents.right) / 2.0,
                                      (rcDetailExtents.top + rcDetailExtents.bottom) / 2.0);
    CArray<CRect, CRect&> arAreas;
    // The frame names the cassette of its page; its texts are filled only
    // when they are written, after the panels.
    strPrintViewPortName = pCassette->strGetName();
    form.vPrint(pDoc->strGetPrintFramePath(kvprintcassettes::CASSETTE_KIND), CRect(pInfo->m_rectDraw), pInfo->m_bPreview != 0,
                arAreas, false);
    if (arAreas.GetSize() == 0) {
        CRect rcDraw(pInfo->m_rectDraw);
        arAreas.Add(rcDraw);
    }
    const double dScale = pDoc->dGetPrintScale(1.0, rcShrinkToPrint(rcDetailExtents), arAreas[0]);
    if (dScale > 0.0)
        printTransform.vSetScale(dScale, 1.0);

    if (AfxGetMainWnd() != nullptr) {
        printTransform.vCentreOn(arAreas[0]);
        CRDrawSetup setup(pDetail->pGetShowMode(), pDetail->pGetLayers(), pDetail->nGetCurrentLayer());
        CRDrawContext context(pDC, this, CRDrawContext::OUTPUT_PRINTER, false, &setup);
        CGRect rcArea = printTransform.rcToWorld(arAreas[0]);
        rcArea.vNormalize();
        const double dMidX = (rcArea.left + rcArea.right) / 2.0;
        const double dMidY = (rcArea.top + rcArea.bottom) / 2.0;
        const CGRect aQuarters[kvprintcassettes::PANEL_COUNT] = {
            CGRect(rcArea.left, rcArea.top, dMidX, dMidY), CGRect(dMidX, rcArea.top, rcArea.right, dMidY),
            CGRect(rcArea.left, dMidY, dMidX, rcArea.bottom), CGRect(dMidX, dMidY, rcArea.right, rcArea.bottom)};
        for (int nPanel = 0; nPanel < kvprintcassettes::PANEL_COUNT; ++nPanel) {
            const CGRect& rcQuarter = aQuarters[nPanel];
            const double dHalfWidth = std::fabs(rcQuarter.right - rcQuarter.left) / 2.0;
            const double dHalfHeight = std::fabs(rcQuarter.top - rcQuarter.bottom) / 2.0;
            if (dHalfWidth < kvprintcassettes::dMinHalfSize || dHalfHeight < kvprintcassettes::dMinHalfSize)
                continue;
            CRViewPortWithDetail*& pPanel = apCassettePanels[nPanel];
            if (pPanel == nullptr)
                pPanel = kvprintcassettes::pNewPanel(nPanel, rcQuarter, showMode);
            CRViewPort* pViewPort = pPanel->pGetViewPort();
            if (pViewPort == nullptr)
                continue;
            // Another paper or printer moves the quarters.
            pViewPort->vSetFrame(rcQuarter);
            if (nPanel == kvprintcassettes::PANEL_TEXT) {
                RichText text;
                text.m_ptAnchor = CGPoint(rcQuarter.left + 0.1 * (rcQuarter.right - rcQuarter.left),
                                          rcQuarter.top - 0.1 * (rcQuarter.top - rcQuarter.bottom), 0.0);
                text.vMakeCassetteTable(pCassette);
                text.vDraw(pDC, &context, CRDrawContext::OUTPUT_PRINTER, 0);
            } else if (auto* p3D = dynamic_cast<CR3DViewPort*>(pViewPort)) {
                p3D->vResetView();
                p3D->m_pPanelCassette = pCassette;
                p3D->vDrawForPanel(pDC, &context, CRDrawContext::OUTPUT_PRINTER, 0);
                p3D->m_pPanelCassette = nullptr;
            } else if (auto* pModel = dynamic_cast<CRModelViewPort*>(pViewPort)) {
                // The panel shows the cassette's own objects, not whatever
                // else lies in its rectangle; it keeps none of them after
                // the page.
                pModel->m_aContents.RemoveAll();
                if (nPanel == kvprintcassettes::PANEL_PLAN)
                    vGetCassettePrintObjects(pCassette, pModel->m_aContents);
                else
                    kvprintcassettes::vGetDeckingObjects(pCassette, pModel->m_aContents);
                kvprintcassettes::vFitModelToCassette(pModel, rcExtent);
                pModel->vDraw(pDC, &context, CRDrawContext::OUTPUT_PRINTER, 0);
                pModel->m_aContents.RemoveAll();
            }
        }
    }
    // The title block's texts go on top of the panels.
    form.vOutputTextJobs();
    strPrintViewPortName.Empty();

    pCurTransform = &transform;
    pDC->SetMapMode(nOldMapMode);
    // A preview only shows the sheet: the plan keeps the drawing scale it
    // is drawn at, and only a print makes the scale it chose the project's.
    if (print.bAutoScale && !pInfo->m_bPreview) {
        print.dScale = print.dGetScale();
        pDoc->vSetViewScales();
    }
}

void CKapView::vPrintCassettePreview()
{
    CObArray aCassettes;
    vGetCassettePrintList(aCassettes);
    if (aCassettes.GetSize() > 0)
        vPrintCassettes(&aCassettes, false, 0, 0, true, false, 1);
}
