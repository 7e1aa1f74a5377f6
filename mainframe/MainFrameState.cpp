// Small state of the main frame that views, input steps and commands read
// and change.
#include "mainframe/MainFrame.h"

#include "platform/afx/ui/AfxBars.h"

void CMainFrame::vSetIdle(int nIdle)
{
    m_bIdle = nIdle;
    // Information about the object under the pointer would be stale during
    // a long operation.
    if (nIdle == 0 && m_wndStatusBar.GetSafeHwnd() != nullptr)
        m_wndStatusBar.SetPaneText(1, "", TRUE);
}

short nGetModeCommandValue(UINT nCommand) { return static_cast<short>(nCommand + 32313); }
