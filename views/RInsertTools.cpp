/*
 * Gives editors and print forms their insertion helpers. The instruction registers live in one
 * static pointer and are created when first asked for. The insert button remembers which window
 * lost the focus to it, and a click uses that handle to append text and hand the focus back. The
 * two menus edit a popup by command id, submenus included: the variable menu removes what does not
 * apply to the project and renames the rest, while the table menu removes items on request and,
 * once the popup is built, greys those with nothing to list.
 */
#include "views/RInsertTools.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "loads/RMetalWorkSchedule.h"
#include "mainframe/SelectionHelpers.h"
#include "printing/LooseTimberLists.h"
#include "printing/MaterialLists.h"
#include "printing/TrussMarkSummary.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"

namespace kvinserttools
{
std::unique_ptr<CRInstr>& rInstr()
{
    static std::unique_ptr<CRInstr> pInstr;
    return pInstr;
}
} // namespace kvinserttools

void CRInstr::vSetInstr(int nIndex, int nValue)
{
    if (nIndex < 0)
        return;
    if (size_t(nIndex) >= m_aValues.size())
        m_aValues.resize(size_t(nIndex) + 1, 0);
    m_aValues[size_t(nIndex)] = nValue;
}

bool CRInstr::bGetInstr(int nIndex, int& nValue) const
{
    // nValue keeps the caller's value when there is no such register.
    if (nIndex < 0 || size_t(nIndex) >= m_aValues.size())
        return false;
    nValue = m_aValues[size_t(nIndex)];
    return true;
}

CRInstr* pGetInstr()
{
    std::unique_ptr<CRInstr>& p = kvinserttools::rInstr();
    if (!p)
        p = std::make_unique<CRInstr>();
    return p.get();
}

void vFreeInstr() { kvinserttools::rInstr().reset(); }

BEGIN_MESSAGE_MAP(CRInsButton, CSXButton)
    ON_WM_SETFOCUS()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CRInsButton::vAddTargets(const std::vector<HWND>& aNew) { aTargets.insert(aTargets.end(), aNew.begin(), aNew.end()); }

void CRInsButton::OnSetFocus(CWnd* pOldWnd)
{
    // This must be noted here, because by the time of the click the button itself has the focus.
    hPrevFocus = pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr;
    CSXButton::OnSetFocus(pOldWnd);
}

void CRInsButton::OnClicked() { vInsert(); }

void CRInsButton::vInsert()
{
    if (hPrevFocus == nullptr)
        return;
    CWnd* pPrev = KvWndFromHandle(hPrevFocus);
    if (pPrev == nullptr)
        return;
    // Only edit controls may be added as targets, since the window is cast to CEdit unchecked. Any
    // other window just gets the focus back.
    if (std::find(aTargets.begin(), aTargets.end(), hPrevFocus) != aTargets.end())
    {
        CEdit* pEdit = static_cast<CEdit*>(pPrev);
        CString str;
        pEdit->GetWindowText(str);
        str += csInsert;
        pEdit->SetWindowText(str);
        const int nLen = str.GetLength();
        // Setting the text does not leave the caret at its end; the empty selection puts it behind
        // the inserted text, and EM_SCROLLCARET brings it into view.
        pEdit->SetSel(nLen, nLen);
        pEdit->SendMessage(EM_SCROLLCARET);
    }
    pPrev->SetFocus();
}

namespace kvinserttools
{
// Every item of the popup and its submenus with that command id goes.
void vRemoveItem(CMenu& menu, UINT nId)
{
    // Backwards, so that deleting item i does not shift the items still to be visited.
    for (int i = int(menu.GetMenuItemCount()) - 1; i >= 0; --i)
    {
        if (CMenu* pSub = menu.GetSubMenu(i))
            vRemoveItem(*pSub, nId);
        else if (menu.GetMenuItemID(i) == nId)
            menu.DeleteMenu(UINT(i), MF_BYPOSITION);
    }
}

void vGreyItem(CMenu& menu, UINT nId)
{
    for (int i = 0; i < int(menu.GetMenuItemCount()); ++i)
    {
        if (CMenu* pSub = menu.GetSubMenu(i))
            vGreyItem(*pSub, nId);
        else if (menu.GetMenuItemID(i) == nId)
            menu.EnableMenuItem(UINT(i), MF_BYPOSITION | MF_GRAYED);
    }
}

// The variables' names come from the string table: "<Date>" names 706.
void vNameVariables(CMenu& menu)
{
    for (int i = 0; i < int(menu.GetMenuItemCount()); ++i)
    {
        if (CMenu* pSub = menu.GetSubMenu(i))
        {
            vNameVariables(*pSub);
            continue;
        }
        const UINT nId = menu.GetMenuItemID(i);
        // A separator has id 0, and -1 marks an entry without a command id.
        if (nId == 0 || nId == UINT(-1))
            continue;
        CString strText;
        // For id 706 the string 706 + 64254 = 64960 is loaded; without one the item keeps its
        // present text.
        if (!strText.LoadString(nId + CRInsertVariableMenu::VARIABLE_TEXT_OFFSET))
            continue;
        strText.TrimLeft('<');
        strText.TrimRight('>');
        // ModifyMenu replaces the state together with the text, so the greyed and checked bits are
        // carried over.
        const UINT nState = menu.GetMenuState(UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        menu.ModifyMenu(UINT(i), MF_BYPOSITION | MF_STRING | nState, nId, strText);
    }
}

// The codes for which the variable menu keeps item 753; 102 is not among them, although 101 and
// 103 to 108 are.
bool bIsWindSpeedCode(int nCode)
{
    return nCode == 2 || nCode == 7 || nCode == 14 || nCode == 101 || (nCode >= 103 && nCode <= 108);
}
} // namespace kvinserttools

void CRInsertVariableMenu::vPrepare(CMenu& popup)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr)
    {
        const int nCode = pDoc->eDesignCode;
        const CString strCodeFile = strGetActiveCodeFile();
        if (iGetProfileInt("Live", "Diff", 0, strCodeFile) == 0)
        {
            kvinserttools::vRemoveItem(popup, 726);
            kvinserttools::vRemoveItem(popup, 727);
        }
        if (nGetCodeBuildingTypeShow() == 0)
            kvinserttools::vRemoveItem(popup, 748);
        if (pDoc->pGetDeadLoad()->m_bActive != 0 && !bIsUKCode(nCode))
            kvinserttools::vRemoveItem(popup, 723);
        if (!kvinserttools::bIsWindSpeedCode(nCode))
            kvinserttools::vRemoveItem(popup, 753);
    }
    // Comes last, so only the remaining items are named, and also runs without a document, when
    // nothing is removed.
    kvinserttools::vNameVariables(popup);
}

void CRInsertTableMenu::vPrepare(CMenu& popup)
{
    if (bNoTrussTables)
        for (UINT nId : {614u, 615u, 616u, 632u, 33264u})
            kvinserttools::vRemoveItem(popup, nId);
}

bool CRInsertTableMenu::bBuild()
{
    if (!CGContextMenu::bBuild())
        return false;
    // Greyed on the built popup: copying the resource keeps only texts.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return true;
    using kvinserttools::vGreyItem;
    // An id that is no longer in the menu matches no item, so greying it has no effect.
    auto grey = [this](std::initializer_list<UINT> ids, bool bEmpty) {
        if (bEmpty)
            for (UINT nId : ids)
                vGreyItem(*this, nId);
    };
    CObArray aAll;
    aAll.Append(*pDoc->pGetAllTrussAr());
    // The truss tables speak of the selected trusses, of all without a
    // selection.
    CObArray aScope;
    if (pScope != nullptr)
        aScope.Append(*pScope);
    else
        vGetSelectedTrusses(pDoc, aScope);
    // An editor's own scope that is empty stays empty; only a missing selection widens to all
    // trusses.
    if (pScope == nullptr && aScope.GetSize() == 0)
        aScope.Append(aAll);
    // The joints a page inserts are its own trusses'; those an editor
    // inserts are every truss's, whatever is selected.
    const CObArray& aListed = pScope != nullptr ? aScope : aAll;
    CStringArray aMarks;
    vGetTrussMarks(aListed, aMarks);
    grey({32941}, pDoc->pGetPieceAr()->GetSize() == 0);
    grey({33098}, !bHasSiteNailedPlates(aMarks));
    grey({33099}, pDoc->pGetQuoRoofAr() == nullptr || pDoc->pGetQuoRoofAr()->GetSize() == 0);
    // Metalwork and scabs are looked up over all trusses, even when the editor has a scope of its
    // own.
    CRMetalWorkCountMap mapCounts;
    vCountAllMetalWork(pDoc, aAll, mapCounts, nullptr);
    bool bMetalwork = false;
    // Entries in the map are not enough, as a count must be above 0; the first such count ends the
    // loop.
    for (POSITION pos = mapCounts.GetStartPosition(); pos != nullptr && !bMetalwork;)
    {
        CString strKey;
        int nCount = 0;
        mapCounts.GetNextAssoc(pos, strKey, nCount);
        bMetalwork = nCount > 0;
    }
    grey({33100, 33186}, !bMetalwork);
    CStringArray aScabMarks;
    vGetScabTrussNames(pDoc, aAll, aScabMarks);
    grey({33153}, aScabMarks.GetSize() == 0);
    grey({614, 615, 632}, !bHasLooseTimber(aScope));
    grey({616, 980}, !bHasTrussMarkSummary(pDoc, aScope));
    grey({3028, 3029}, !bHasBeamList(aScope, false));
    grey({3030, 3031}, !bHasBeamList(aScope, true));
    if (pDoc->pGetCassetteAr()->GetSize() == 0)
        kvinserttools::vGreyItem(*this, 33264);
    if (pDoc->pGetDeckingComponentAr()->GetSize() == 0)
        for (UINT nId : {2310u, 2311u, 2316u, 2331u})
            kvinserttools::vGreyItem(*this, nId);
    return true;
}

void CRInsertTableMenu::vKeepItemState(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    // Only a menu item has a state to read; when m_pMenu is null, as for a toolbar button, the
    // command is enabled.
    const bool bGreyed =
        pCmdUI->m_pMenu != nullptr && (pCmdUI->m_pMenu->GetMenuState(pCmdUI->m_nIndex, MF_BYPOSITION) & MF_GRAYED) != 0;
    pCmdUI->Enable(!bGreyed);
}
