// The developers' commands of the main frame: the test flags with the trace
// output, and stop-watch timings of redraws and model updates.
#include "mainframe/MainFrame.h"

#include "app/DeveloperDlgs.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/StopWatch.h"
#include "views/KapView.h"

namespace kvmainframedeveloper
{
constexpr int nMaxRedraws = 0x7fff;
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
    CKapView* pView = pChild != nullptr ? DYNAMIC_DOWNCAST(CKapView, pChild->GetActiveView()) : nullptr;
    if (pView != nullptr) {
        pView->Invalidate();
        CClientDC dc(pView);
        pView->OnPrepareDC(&dc);
        for (int i = 0; i < nRedraws; ++i)
            pView->OnDraw(&dc);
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
