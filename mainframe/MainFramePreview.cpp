// The frame's bars while a print preview shows.
#include "mainframe/MainFrame.h"

void CMainFrame::vShowPreviewBars()
{
    if (m_wndToolBars[TOOLBAR_MAIN].GetSafeHwnd() != nullptr)
        ShowControlBar(&m_wndToolBars[TOOLBAR_MAIN], FALSE, FALSE);
    if (m_pPreviewToolBar != nullptr && m_pPreviewToolBar->GetSafeHwnd() != nullptr)
        ShowControlBar(m_pPreviewToolBar, TRUE, FALSE);
    RecalcLayout();
}

void CMainFrame::vHidePreviewBars()
{
    if (m_pPreviewToolBar != nullptr && m_pPreviewToolBar->GetSafeHwnd() != nullptr)
        ShowControlBar(m_pPreviewToolBar, FALSE, FALSE);
    // The new interface keeps the classic toolbars hidden.
    if (!m_bNewUI && m_wndToolBars[TOOLBAR_MAIN].GetSafeHwnd() != nullptr)
        ShowControlBar(&m_wndToolBars[TOOLBAR_MAIN], TRUE, FALSE);
    RecalcLayout();
}
