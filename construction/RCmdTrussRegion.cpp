/*
 * Fills a drawn polygon with parallel trusses. The base class collects the corners in aVertices;
 * vCreateObject then shows the dialog over a preview, has CRRegionFiller turn the polygon into
 * truss lines and passes these to vCreateRegionTrusses. Type and spacing travel through the shared
 * region settings rather than as arguments, so they must be settled before that call. Undo is
 * recorded only after the dialog is accepted.
 */
#include "construction/RCmdTrussRegion.h"
#include "commands/RCmdSteps.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "construction/RTrussFromPolyDlg.h"
#include "core/GeomFunc.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "platform/afx/AfxColl.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RFindMatching.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/MenuHelpers.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

IMPLEMENT_DYNAMIC(CRCmdTrussFromPoly, CRCmdPolygon)

BOOL CRCmdTrussFromPoly::s_bShowProps = 1;

namespace kvcmdtrussregion
{
constexpr int nTrussesFlag = 6;
// The model stage that finds what the new trusses carry and bear on.
constexpr int nTrussStage = 8;
// A spacing smaller than this in size counts as not set, and the constructor then takes the
// project's value.
constexpr double dNoSpacing = 0.1;
constexpr int nDefaultSpacingSetting = 9;
constexpr int nArrowLength = 30;

CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}
} // namespace kvcmdtrussregion

CRCmdTrussFromPoly::CRCmdTrussFromPoly(UINT nId) : CRCmdPolygon(nId)
{
    using namespace kvcmdtrussregion;
    // This is a reference to the shared settings, so a spacing filled in here is also the one
    // vCreateRegionTrusses gives to each truss.
    CRRegionSettings& settings = rGetRegionSettings();
    if (std::fabs(settings.dSpacing) < dNoSpacing)
        if (CKapDoc* pDoc = pGetActiveDoc())
            settings.dSpacing = pDoc->dGetCommonReal(nDefaultSpacingSetting);
    CRCmdTrussFromPoly::vShowObjectLayer();
    pShowProps = &s_bShowProps;
    m_bPreview = false;
}

void CRCmdTrussFromPoly::vShowObjectLayer()
{
    using namespace kvcmdtrussregion;
    vSwitchOnShowFlag(nTrussesFlag, &CKapDoc::vDrawTrusses);
}

void CRCmdTrussFromPoly::vCreateObject()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    if (pDoc == nullptr)
        return;
    if (bGetShowProps())
    {
        // Makes vDraw add the outline and arrow. The flag must be down again before the closing
        // redraw on either path, or they would be drawn once more.
        m_bPreview = true;
        CRTrussFromPolyDlg dlg(strGetCommandText(nCmdID, 0, 0), aVertices, AfxGetMainWnd());
        if (pActive != nullptr)
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            // Drawn directly, so that the outline is already on screen when the modal dialog
            // opens.
            vDraw(&dc, &context);
        }
        if (dlg.DoModal() != IDOK)
        {
            // Cancelling also puts back the last point that was saved earlier, so the abandoned
            // polygon leaves no trace in it.
            if (pActive != nullptr)
                pActive->lastPoint.vSet(ptSavedLast);
            m_bPreview = false;
            pDoc->UpdateAllViews(nullptr);
            return;
        }
        m_bPreview = false;
    }
    pDoc->vStoreUndoStep(nCmdID);
    CRLineArray aLines;
    CRRegionFiller(aVertices).vGetTrussLines(pDoc, aLines);
    vCreateRegionTrusses(pDoc, aLines);
    // Runs once after the whole batch, when all the new trusses are in the document.
    pDoc->vUpdateModel(kvcmdtrussregion::nTrussStage);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
}

void CRCmdTrussFromPoly::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    CRCmdPolygon::vDraw(pDC, pContext);
    if (!m_bPreview || pDC == nullptr || aVertices.GetSize() <= 2)
        return;
    // A context without a transform falls back on the active view's; with neither, no position can
    // be computed and only the base drawing appears.
    const CRViewTransform* pTransform = pContext != nullptr ? pContext->pGetTransform() : nullptr;
    if (pTransform == nullptr)
        if (CKapView* pActive = pGetActiveKapView())
            pTransform = pActive->pCurTransform;
    if (pTransform == nullptr)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(pTransform->ptToDevice(aVertices[0]));
    for (INT_PTR i = 1; i < aVertices.GetSize(); ++i)
        pDC->LineTo(pTransform->ptToDevice(aVertices[i]));
    pDC->LineTo(pTransform->ptToDevice(aVertices[0]));
    // The arrow on the first edge tells which way the distribution runs.
    const CGPoint Q = aVertices[0].GetMid(aVertices[1]);
    const double a = dGetAngle(aVertices[0], aVertices[1]);
    // Converting a fixed device length to world units keeps the arrow the same size on screen at
    // any zoom.
    const double L = pTransform->dLenToWorld(kvcmdtrussregion::nArrowLength);
    // The base stands across the edge at its middle and the tip points along it. With L = 30, the
    // middle at (0,0) and an edge at angle 0, the corners are (0,30), (36,0) and (0,-30).
    const POINT aArrow[3] = {pTransform->ptToDevice(ptPolarPnt(Q, L, a + 90.0)),
                             pTransform->ptToDevice(ptPolarPnt(Q, 1.2 * L, a)),
                             pTransform->ptToDevice(ptPolarPnt(Q, L, a - 90.0))};
    pDC->MoveTo(aArrow[0]);
    pDC->LineTo(aArrow[1]);
    pDC->LineTo(aArrow[2]);
    pDC->LineTo(aArrow[0]);
    // The old pen must be back before the local one is destroyed at the end of the method.
    pDC->SelectObject(pOldPen);
}

// Makes one truss for each line. Callers record the undo step and update model and views
// themselves, as vCreateObject does.
void vCreateRegionTrusses(CKapDoc* pDoc, const CRLineArray& aLines, CObArray* paNew)
{
    if (pDoc == nullptr)
        return;
    const CRRegionSettings& settings = rGetRegionSettings();
    const int nLayer = nGetActiveFrameLayer();
    CObArray aNew;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        auto* pTruss = new CRTruss(pDoc, settings.nTrussType);
        pTruss->vSetLayer(nLayer);
        if (CRFormats* pFormats = pDoc->pGetFormats())
            pTruss->vSetMark(pFormats->GetNextMark(settings.nTrussType));
        pTruss->vSetPnt(0, aLines[i].m_ptStart);
        pTruss->vSetPnt(1, aLines[i].m_ptEnd);
        pTruss->vSetLoadCC(settings.dSpacing);
        // Both end points are set above before either end is linked.
        pTruss->nLinkEnd(0);
        pTruss->nLinkEnd(1);
        vAskRemoveMarkFilesOfTruss(pTruss);
        pTruss->vRewriteDesignFile(pDoc, 1, 0);
        pTruss->vAdd(pDoc);
        aNew.Add(pTruss);
        pDoc->vSetModified(false);
        if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
            pOrder->vRemoveUnused(pDoc);
    }
    // Matching waits until the loop is over, so that the new trusses can be compared with each
    // other as well as with the older ones.
    if (aNew.GetSize() > 0)
        vFindMatchingTrusses(pDoc, aNew, *pDoc->pGetTrussAr());
    if (paNew != nullptr)
        paNew->Append(aNew);
}
