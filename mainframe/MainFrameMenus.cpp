// The frame's menus: the toolbars shown and hidden from the View menu, the
// object-type popup that narrows a selection command to one kind, and the
// note that a popup menu is being tracked.
#include "mainframe/MainFrame.h"

#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/TypeSelect.h"

namespace framemenus
{
enum : UINT
{
    ID_ALL_TYPES = 32817,
    // In the popup, but no type of the table.
    ID_3D_DRAWING_OBJECTS = 33271,
};
// The bar's own visibility, whether or not the frame shows yet.
bool bIsBarShown(CToolBar* pBar) { return pBar->GetSafeHwnd() != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0; }
} // namespace framemenus

void CMainFrame::OnChooseObjectType(UINT nID)
{
    using namespace framemenus;
    if (nID == ID_ALL_TYPES)
    {
        m_nTypeFilter = 0;
    }
    else
    {
        const WORD nType = nID == ID_3D_DRAWING_OBJECTS ? 0 : nGetSelectCommandType(nID);
        if (nType == 0)
            return;
        m_nTypeFilter = nType;
    }
    PostMessage(WM_COMMAND, m_nTypeCommand, 0);
}

void CMainFrame::OnToggleToolbar(UINT nID)
{
    for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i)
    {
        CRToolInfo* pInfo = m_aDockTools[i];
        if (pInfo == nullptr || pInfo->nShowCommand != nID || pInfo->pToolBar == nullptr)
            continue;
        ShowControlBar(pInfo->pToolBar, framemenus::bIsBarShown(pInfo->pToolBar) ? FALSE : TRUE, FALSE);
    }
}

void CMainFrame::OnUpdateToggleToolbar(CCmdUI* pCmdUI)
{
    for (INT_PTR i = 0; i < m_aDockTools.GetSize(); ++i)
    {
        CRToolInfo* pInfo = m_aDockTools[i];
        if (pInfo == nullptr || pInfo->nShowCommand != pCmdUI->m_nID || pInfo->pToolBar == nullptr)
            continue;
        pCmdUI->SetCheck(framemenus::bIsBarShown(pInfo->pToolBar) ? 1 : 0);
        return;
    }
}

void CMainFrame::OnEnterMenuLoop(BOOL bIsTrackPopupMenu)
{
    if (bIsTrackPopupMenu)
        m_bMenuBusy = 1;
    CMDIFrameWnd::OnEnterMenuLoop(bIsTrackPopupMenu);
}
