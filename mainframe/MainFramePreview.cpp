// The frame's bars while a print preview shows, and as document windows come
// and go: the main toolbar stands alone only while no document is active.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/RInputBar.h"
#include "mainframe/StatusBar.h"
#include "mainframe/RXamlIslandHost.h"
#include "runtime/StaticTexts.h"

namespace kvframepreview
{
void vShowBar(CMainFrame& frame, CControlBar* pBar, bool bShow)
{
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        frame.ShowControlBar(pBar, bShow ? TRUE : FALSE, FALSE);
}

bool bInBatch()
{
    const CKapApp* pApp = pGetKapApp();
    return pApp != nullptr && pApp->bInAutomationMode();
}

// The object under the pointer, the last point, the pointer's place and the
// last command's prompt and typing belonged to the project that went; with
// no project the bars say what they say at start.
void vClearDocumentTexts(CMainFrame& frame)
{
    if (frame.m_wndStatusBar.GetSafeHwnd() != nullptr)
    {
        for (int nPane = 1; nPane < 4; ++nPane)
            frame.m_wndStatusBar.SetPaneText(nPane, "", TRUE);
        frame.SetMessageText(UINT(AFX_IDS_IDLEMESSAGE));
    }
    if (frame.m_wndToolEntry.GetSafeHwnd() != nullptr)
    {
        frame.m_wndToolEntry.vSetText("");
        frame.m_wndToolEntry.vSetSecondText("");
        frame.m_wndToolEntry.vSetEditText("");
    }
}
} // namespace kvframepreview

void CMainFrame::vShowPreviewBars()
{
    using namespace kvframepreview;
    // No command takes input while the pages show; the framework gives the
    // command toolbar back with the other bars when the preview ends.
    vShowBar(*this, &m_wndToolEntry, false);
    for (INT_PTR i = 0; i < m_aPreviewTools.GetSize(); ++i)
        if (m_aPreviewTools[i] != nullptr)
            vShowBar(*this, m_aPreviewTools[i]->pToolBar, true);
    vShowBar(*this, &m_wndToolBars[TOOLBAR_XAML_HOST], false);
    RecalcLayout();
}

void CMainFrame::vHidePreviewBars()
{
    using namespace kvframepreview;
    for (INT_PTR i = 0; i < m_aPreviewTools.GetSize(); ++i)
        if (m_aPreviewTools[i] != nullptr)
            vShowBar(*this, m_aPreviewTools[i]->pToolBar, false);
    vShowBar(*this, &m_wndToolBars[TOOLBAR_XAML_HOST], true);
    RecalcLayout();
    vFitIslandsToHostBar();
}

void CMainFrame::vShowDockTools()
{
    for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i)
        if (m_aDockTools[i] != nullptr)
            kvframepreview::vShowBar(*this, m_aDockTools[i]->pToolBar, true);
}

void CMainFrame::vOnDocumentActivation(bool bActivate)
{
    using namespace kvframepreview;
    if (m_bNewUI)
    {
        if (CRXamlIslandHost* pHost = pGetIslandHost(); pHost != nullptr && m_nIsland2 >= 0)
        {
            pHost->vSetContent(m_nIsland2, bActivate ? m_XamlToolbar : m_XamlToolbarMin, true);
            if (m_nIsland1 >= 0)
                pHost->vSetIslandY(m_nIsland1, pHost->nGetIslandTop(m_nIsland2) + pHost->nGetIslandHeight(m_nIsland2));
            vSizeXamlHostBar();
            pHost->vResize();
        }
    }
    if (bActivate)
    {
        vShowDockTools();
        if (!m_bNewUI)
            vLoadDockState(g_pszBarStatus);
        vShowBar(*this, &m_wndToolBars[TOOLBAR_MAIN], false);
        vShowBar(*this, &m_wndToolBars[TOOLBAR_XAML_HOST], true);
        if (bInBatch())
            for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i)
                if (m_aDockTools[i] != nullptr && (m_aDockTools[i]->nFlags & 1) == 0)
                    vShowBar(*this, m_aDockTools[i]->pToolBar, false);
    }
    else
    {
        if (!bInBatch() && !m_bNewUI)
            SaveBarState(g_pszBarStatus);
        vShowBar(*this, &m_wndToolBars[TOOLBAR_MAIN], true);
        // The new interface keeps its band: the minimal toolbar is then the
        // only way to a new or opened project.
        vShowBar(*this, &m_wndToolBars[TOOLBAR_XAML_HOST], m_bNewUI != 0);
        kvframepreview::vClearDocumentTexts(*this);
        for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i)
        {
            CToolBar* pBar = m_aDockTools[i] != nullptr ? m_aDockTools[i]->pToolBar : nullptr;
            if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsFloating())
                DockControlBar(pBar);
            vShowBar(*this, pBar, false);
        }
    }
    // The command toolbar is left as it is: it carries the running command's
    // prompt and what the user types, with or without a document.
    RecalcLayout();
    vFitIslandsToHostBar();
}

void CMainFrame::vFitIslandsToHostBar()
{
    // The layout gives a shown host toolbar the frame's whole width; its
    // islands follow only when told, or the tab strip keeps the width the
    // toolbar had while it was hidden.
    if (m_nIsland1 < 0 || !m_wndToolBars[TOOLBAR_XAML_HOST].IsVisible())
        return;
    pGetIslandHost()->vResize();
}
