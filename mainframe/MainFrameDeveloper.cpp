// The developers' commands of the main frame: the test flags with the trace
// output, stop-watch timings of redraws and model updates, the self-tests
// and the debug output of objects and roof quantities.
#include "mainframe/MainFrame.h"

#include "app/DeveloperDlgs.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofTotals.h"
#include "trussedit/RoofModelQueries.h"
#include "trussprops/RPricing.h"
#include "views/RDrawContext.h"
#include "views/RInputDlg.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/StopWatch.h"
#include "views/KapView.h"
#include "view3d/R3DView.h"

#include <csignal>
#include <cstdlib>

namespace kvmainframedeveloper
{
constexpr int nMaxRedraws = 0x7fff;
// The 3D view rebuilds its cached model on it.
constexpr UINT nRefresh3DView = 32987;
constexpr short nQuoteDebugFlag = 59;
constexpr int nOtherObjectsDisplayFlag = 44;
} // namespace kvmainframedeveloper

void CMainFrame::OnTestFlags()
{
    CRTestFlagDlg dlg(m_TestFlags, this);
    dlg.m_nTraceTarget = m_traceSettings.m_nUnit;
    dlg.m_nTraceLevel = m_traceSettings.m_nLevel;
    if (dlg.DoModal() != IDOK)
        return;
    m_traceSettings.m_nUnit = dlg.m_nTraceTarget;
    m_traceSettings.m_nLevel = dlg.m_nTraceLevel;
}

void CMainFrame::vShowTiming(const CGStopWatch& watch)
{
    CString strReport;
    watch.vGetReport(strReport, FALSE);
    m_wndStatusBar.SetPaneText(0, strReport);
}

void CMainFrame::OnTimeRedraw()
{
    CRRedrawDlg dlg(this);
    dlg.m_nRedraws = 1;
    if (dlg.DoModal() != IDOK)
        return;
    const int nRedraws = dlg.m_nRedraws > kvmainframedeveloper::nMaxRedraws ? kvmainframedeveloper::nMaxRedraws
                                                                             : dlg.m_nRedraws;
    CWaitCursor wait;
    CGStopWatch watch;
    watch.vStart();
    CMDIChildWnd* pChild = MDIGetActive();
    CView* pActive = pChild != nullptr ? pChild->GetActiveView() : nullptr;
    if (auto* pView = DYNAMIC_DOWNCAST(CKapView, pActive)) {
        pView->Invalidate();
        CClientDC dc(pView);
        pView->OnPrepareDC(&dc);
        for (int i = 0; i < nRedraws; ++i)
            pView->OnDraw(&dc);
    } else if (auto* p3DView = dynamic_cast<CR3DView*>(pActive)) {
        // The 3D view first rebuilds what it caches, so that every frame
        // timed is drawn from the model, not replayed.
        p3DView->SendMessage(WM_COMMAND, kvmainframedeveloper::nRefresh3DView, 0);
        p3DView->Invalidate();
        CClientDC dc(p3DView);
        for (int i = 0; i < nRedraws; ++i)
            p3DView->OnDraw(&dc);
    }
    watch.vStop();
    vShowTiming(watch);
}

void CMainFrame::OnTimeModelUpdate()
{
    CRUpdateDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    CWaitCursor wait;
    CGStopWatch watch;
    watch.vStart();
    if (pDoc != nullptr)
        for (int i = 0; i < dlg.m_nUpdates; ++i)
            pDoc->vUpdateModel(dlg.nStages());
    watch.vStop();
    vShowTiming(watch);
    watch.vShowReport();
}

void CMainFrame::OnTimeToggle()
{
    constexpr UINT nRoofSurfaceToggle = 32806;
    constexpr int nToggles = 10;
    CGStopWatch watch;
    watch.vStart();
    if (CMDIChildWnd* pChild = MDIGetActive())
        for (int i = 0; i < nToggles; ++i)
            pChild->SendMessage(WM_COMMAND, nRoofSurfaceToggle, 0);
    watch.vStop();
    vShowTiming(watch);
}

void CMainFrame::OnTestAsserts()
{
    vTestPricingTables();
    AfxMessageBox("Tested ASSERTs", MB_OK);
}

void CMainFrame::OnCrashTest()
{
    CString strQuestion;
    strQuestion.Format("Are you sure you want to cause a crash in %s?", "Halvaro");
    if (AfxMessageBox(strQuestion, MB_YESNO) != IDYES)
        return;
    // A real processor fault, so that the crash log is written as for any
    // other crash.
    std::raise(SIGSEGV);
}

void CMainFrame::OnTestPrint()
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    CRSelAr* pTaken = nullptr;
    pSplitOffType(*pSelection, 0, pTaken);
    if (pTaken == nullptr)
        return;
    if (pView != nullptr) {
        CKapDC dc(FALSE);
        CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
        for (INT_PTR i = 0; i < pTaken->GetSize(); ++i)
            if (CRObject* pObject = pTaken->pGetAt(i)) {
                pObject->vDebugPrint(-1);
                pObject->vDraw(&dc, &context, 0, 0);
            }
    } else {
        for (INT_PTR i = 0; i < pTaken->GetSize(); ++i)
            if (CRObject* pObject = pTaken->pGetAt(i))
                pObject->vDebugPrint(-1);
    }
    delete pTaken;
}

void CMainFrame::OnDebugQuote()
{
    using namespace kvmainframedeveloper;
    CRInputDlg dlg("Debug quote", "1 = nock, 2 = takfot, 3 = 1 och 2, 4 = red. area", "0", this);
    if (dlg.DoModal() != IDOK)
        return;
    const int nWhat = atoi(dlg.csValue);
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (nWhat == 0 || pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(ID_DEBUG_QUOTE);
    pView->showMode.vSetFlag(nOtherObjectsDisplayFlag, 1);
    m_TestFlags.vSet(nQuoteDebugFlag, nWhat);
    if (nWhat == 1 || nWhat == 3) {
        CRRidgeTotals ridge;
        vGetRidgeTotals(pDoc, ridge);
        double dHip = 0.0, dValley = 0.0;
        vGetHipValleyTotals(pDoc, dHip, dValley);
    }
    if (nWhat == 2 || nWhat == 3) {
        CREdgeTotals edges;
        vGetEdgeTotals(pDoc, edges);
    }
    if (nWhat == 4) {
        CObArray aSurfaces;
        vGetRoofSurfacesOfType(pDoc, 0, aSurfaces);
        for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
            if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]))
                pSurface->dGetReducedArea(aSurfaces);
    }
    m_TestFlags.vSet(nQuoteDebugFlag, 0);
    pDoc->UpdateAllViews(nullptr);
}
