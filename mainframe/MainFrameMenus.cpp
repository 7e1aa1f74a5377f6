// The frame's menus: the owner-drawn menus of the plan window, the frame
// and the 3D window, the object popup filled for the selection, the
// toolbars shown and hidden from the View menu, the object-type popup that
// narrows a selection command to one kind, and the note that a popup menu
// is being tracked.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/TypeSelect.h"
#include "views/KapMenu.h"

#include <cmath>
#include <set>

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

constexpr UINT nDocMenuCt = 3071;
constexpr UINT nDefaultMenuCt = 3072;
constexpr UINT n3DMenuCt = 339;
constexpr UINT nDefaultToolbarCt = 128;
constexpr UINT nDefaultToolbarBitmapCt = 303;
constexpr UINT nSelectObjectCt = 32771;
constexpr int nSelectionPopupItemsCt = 10;

void vAddDockToolImages(BCMenu& menu)
{
    for (INT_PTR i = 0; i < CMainFrame::m_aDockTools.GetSize(); ++i)
        if (const CRToolInfo* pInfo = CMainFrame::m_aDockTools[i])
            menu.LoadToolbar(pInfo->nToolbarId, pInfo->nBitmapId);
}

// A menu built from its resource, handed over to the caller; the kit keeps
// the item images for drawing.
HMENU hBuilt(BCMenu& menu, UINT nResource, void (*fnImages)(BCMenu&))
{
    if (!menu.LoadMenu(nResource))
        return nullptr;
    fnImages(menu);
    menu.ConvertMenu();
    return menu.Detach();
}

CRSelAr* pActiveSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
}

// Each distinct type of the selection in order of first appearance, with
// the selected trusses handed to the test for type 4.
template <class Fn> bool bForEachType(CRSelAr& aSel, int nExcluded, Fn fn)
{
    CWordArray aSeen;
    for (INT_PTR i = 0; i < aSel.GetSize(); ++i)
    {
        const WORD nType = nMenuTypeAt(aSel, i);
        if (int(nType) == nExcluded)
            continue;
        bool bSeen = false;
        for (INT_PTR k = 0; k < aSeen.GetSize() && !bSeen; ++k)
            bSeen = aSeen[k] == nType;
        if (bSeen)
            continue;
        aSeen.Add(nType);
        CObArray aTrusses;
        if (nType == 4)
            vGetObjectsOfType(aSel, 4, aTrusses);
        if (!fn(nType, aTrusses))
            return false;
    }
    return true;
}
} // namespace framemenus

bool bCommandAvailableForAllTypes(CRSelAr& aSel, UINT nCommand, int nExcluded)
{
    return framemenus::bForEachType(aSel, nExcluded, [&](WORD nType, CObArray& aTrusses) {
        return bIsCommandAvailable(nCommand, nType, aTrusses);
    });
}

bool bCommandAvailableForAnyType(CRSelAr& aSel, UINT nCommand, int nExcluded)
{
    bool bAny = false;
    framemenus::bForEachType(aSel, nExcluded, [&](WORD nType, CObArray& aTrusses) {
        bAny = bIsCommandAvailable(nCommand, nType, aTrusses);
        return !bAny;
    });
    return bAny;
}

HMENU CMainFrame::hBuildDocMenu() { return framemenus::hBuilt(m_menuDoc2D, framemenus::nDocMenuCt, framemenus::vAddDockToolImages); }

HMENU CMainFrame::hBuildDefaultMenu()
{
    return framemenus::hBuilt(m_menuDefault, framemenus::nDefaultMenuCt, [](BCMenu& menu) {
        menu.LoadToolbar(framemenus::nDefaultToolbarCt, framemenus::nDefaultToolbarBitmapCt);
    });
}

HMENU CMainFrame::hBuild3DMenu() { return framemenus::hBuilt(m_menu3D, framemenus::n3DMenuCt, framemenus::vAddDockToolImages); }

void CMainFrame::vFillSelectionPopup(CMenu* pPopup)
{
    if (pPopup == nullptr || MDIGetActive() == nullptr)
        return;
    BCMenu* pOwn = nullptr;
    for (BCMenu* pMenu : {&m_menuDoc2D, &m_menuDefault, &m_menu3D})
        if ((pOwn = pMenu->pFindPopup(pPopup->m_hMenu)) != nullptr)
            break;
    while (int(pPopup->GetMenuItemCount()) > framemenus::nSelectionPopupItemsCt)
    {
        const UINT nLast = pPopup->GetMenuItemCount() - 1;
        if (pOwn != nullptr)
            pOwn->DeleteMenu(nLast, MF_BYPOSITION);
        else
            pPopup->DeleteMenu(nLast, MF_BYPOSITION);
    }
    CRSelAr* pSel = framemenus::pActiveSelection();
    if (pSel == nullptr || pSel->GetSize() == 0 || pOwn == nullptr)
        return;
    CKapMenu menu;
    menu.vFillItems(*pOwn);
    // The object items repeat some of the popup's own (Properties, the
    // drawing order): each shows once, where the popup has it. A mixed
    // selection gives a submenu per command; its id is in the command list.
    std::set<UINT> setOwn;
    for (int i = 0; i < framemenus::nSelectionPopupItemsCt; ++i)
        if (const UINT nID = pOwn->GetMenuItemID(i); nID != 0 && nID != UINT(-1))
            setOwn.insert(nID);
    for (int i = int(pOwn->GetMenuItemCount()) - 1; i >= framemenus::nSelectionPopupItemsCt; --i)
    {
        UINT nID = pOwn->GetMenuItemID(i);
        if (nID == UINT(-1))
            nID = i < m_aMenuCommands.GetSize() ? m_aMenuCommands[i] : 0;
        if (setOwn.count(nID) == 0)
            continue;
        pOwn->DeleteMenu(UINT(i), MF_BYPOSITION);
        if (i < m_aMenuCommands.GetSize())
            m_aMenuCommands.RemoveAt(i);
    }
    vCleanMenu(*pOwn, m_aMenuCommands);
}

void CMainFrame::vUpdateTypeItem(CCmdUI* pCmdUI, int nType)
{
    CRSelAr* pSel = framemenus::pActiveSelection();
    CObArray aTrusses;
    if (pSel != nullptr && nType == 4)
        vGetObjectsOfType(*pSel, 4, aTrusses);
    bool bHolds = false;
    for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize() && !bHolds; ++i)
        bHolds = int(nMenuTypeAt(*pSel, i)) == nType;
    pCmdUI->Enable(bHolds && bIsCommandAvailable(m_nTypeCommand, WORD(nType), aTrusses));
}

void CMainFrame::OnUpdateChooseObjectType(CCmdUI* pCmdUI)
{
    using namespace framemenus;
    const UINT nID = pCmdUI->m_nID;
    if (nID != ID_ALL_TYPES)
    {
        const WORD nType = nGetSelectCommandType(nID);
        if (nType == 0)
            return;
        CObArray aNone;
        CRSelAr* pSel = pActiveSelection();
        if (nID == 33201 && m_nTypeCommand == 33259)
            pCmdUI->Enable(FALSE);
        else if (nID == 33199)
            pCmdUI->Enable(bIsCommandAvailable(m_nTypeCommand, 3, aNone));
        else if (nID == 33202)
        {
            bool bHolds = false;
            for (INT_PTR i = 0; pSel != nullptr && i < pSel->GetSize() && !bHolds; ++i)
                bHolds = nMenuTypeAt(*pSel, i) == 6;
            pCmdUI->Enable(bHolds && bIsCommandAvailable(m_nTypeCommand, 6, aNone));
        }
        else
            vUpdateTypeItem(pCmdUI, nType);
        return;
    }
    if (pCmdUI->m_pMenu == nullptr)
        return;
    if (pCmdUI->m_pSubMenu != nullptr)
    {
        pCmdUI->Enable(TRUE);
        return;
    }
    CRSelAr* pSel = pActiveSelection();
    switch (m_nTypeCommand)
    {
    case 32775:
        pCmdUI->Enable(pSel != nullptr && bCommandAvailableForAnyType(*pSel, m_nTypeCommand, -1));
        return;
    case 32816: case 32878: case 32881: case 32885: case 32893: case 32939: case 32990: case 33006: case 33015:
    case 33016:
        pCmdUI->Enable(FALSE);
        return;
    case 32898: case 33001:
    {
        bool bSame = true;
        for (INT_PTR i = 1; pSel != nullptr && i < pSel->GetSize() && bSame; ++i)
            bSame = std::fabs(pSel->pGetAt(i)->dGetTextAngle() - pSel->pGetAt(0)->dGetTextAngle()) <= 0.1;
        pCmdUI->Enable(bSame);
        return;
    }
    case 2367: case 2368: case 2369: case 2370: case 2490: case 2491: case 3150: case 3157: case 3162: case 32776:
    case 32899: case 32986: case 33134: case 33183: case 33291: case 33294: case 33295: case 33296: case 33297:
        pCmdUI->Enable(TRUE);
        return;
    default:
        pCmdUI->Enable(pSel == nullptr || bCommandAvailableForAllTypes(*pSel, m_nTypeCommand, 10));
    }
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
    {
        CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
        return;
    }
    // The report commands under it ask the approval table: refreshed before
    // their update handlers run.
    if (nIndex == 1)
        if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && !pDoc->GetPathName().IsEmpty())
            GetApprovedReports().vFill();
    if (pPopupMenu->GetMenuItemCount() > 0 && pPopupMenu->GetMenuItemID(0) == framemenus::nSelectObjectCt)
        vFillSelectionPopup(pPopupMenu);
    else if (short(nIndex) >= 0 && INT_PTR(short(nIndex)) < m_aMenuCommands.GetSize())
        m_nTypeCommand = m_aMenuCommands[short(nIndex)];
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // Items the popup gained since its menu was built show their images too.
    for (BCMenu* pMenu : {&m_menuDoc2D, &m_menuDefault, &m_menu3D})
        if (pMenu->pFindPopup(pPopupMenu->m_hMenu) != nullptr)
        {
            pMenu->UpdateMenu(pPopupMenu);
            break;
        }
}

void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType == ODT_MENU)
    {
        for (BCMenu* pMenu : {&m_menuDoc2D, &m_menuDefault, &m_menu3D})
            if (pMenu->bIsOwnerDrawn() && pMenu->bHasItem(lpMeasureItemStruct->itemID))
            {
                pMenu->MeasureItem(lpMeasureItemStruct);
                return;
            }
        if (auto* pTracked = dynamic_cast<BCMenu*>(m_pTrackedMenu))
        {
            pTracked->MeasureItem(lpMeasureItemStruct);
            return;
        }
    }
    CMDIFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

LRESULT CMainFrame::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    BCMenu* pOwn = nullptr;
    if (pMenu != nullptr)
        for (BCMenu* p : {&m_menuDoc2D, &m_menuDefault, &m_menu3D})
            if ((pOwn = p->pFindPopup(pMenu->m_hMenu)) != nullptr)
                break;
    if (pOwn == nullptr && m_pTrackedMenu != nullptr && pMenu != nullptr && m_pTrackedMenu->m_hMenu == pMenu->m_hMenu)
        pOwn = dynamic_cast<BCMenu*>(m_pTrackedMenu);
    if (pOwn == nullptr)
        return CMDIFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
    return pOwn->FindKeyboardShortcut(nChar, nFlags, pMenu);
}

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
