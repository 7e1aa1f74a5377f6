/*
 * Each vStep posts its current value, advances it and, once past the end, reports the cycle's time
 * and wraps to 0.
 */
#include "view3d/RAnimator.h"

#include "mainframe/MainFrame.h"

namespace {

void vPostStep(UINT nCommand, int nValue)
{
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->PostMessage(WM_COMMAND, MAKEWPARAM(nCommand, (WORD)(short)nValue), 0);
}

} // namespace

// The cast to short restores the sign that vPostStep packed: 0xFFFF comes back as -1.
short nAnimationStepOf(WPARAM wParam) { return (short)HIWORD(wParam); }

void CRAnimator::vReportCycle()
{
    m_watch.vStop();
    CString strReport;
    m_watch.vGetReport(strReport, FALSE);
    auto* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (pMain != nullptr && pMain->m_wndStatusBar.GetSafeHwnd() != nullptr)
        pMain->m_wndStatusBar.SetPaneText(1, strReport);
}

void CRAnimator::vStep()
{
    if (m_nCurrentStep == 0)
        m_watch.vStart();
    vPostStep(ID_BOOKMARK_STEP, m_nCurrentStep);
    ++m_nCurrentStep;
    // The last step is posted too: from 0, an m_nLastStep of 3 posts 0, 1, 2, 3.
    if (m_nCurrentStep <= m_nLastStep)
        return;
    vReportCycle();
    m_nCurrentStep = 0;
}

void CRDayAnimator::vStep()
{
    if (m_nLightAngle == 0)
        m_watch.vStart();
    vPostStep(ID_DAY_STEP, m_nLightAngle);
    m_nLightAngle += 5;
    // Both 0 and 360 are posted, so a cycle takes 73 steps.
    if (m_nLightAngle <= 360)
        return;
    vReportCycle();
    m_nLightAngle = 0;
}
