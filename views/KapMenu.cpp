/*
 * Builds the context menu for the current selection out of menu resources, leaving out commands
 * that do not apply. bBuild calls vFillItems, which picks the resource, fills the menu in one of
 * three ways (one kind, several kinds, nothing selected) and ends with vCleanMenu. Alongside the
 * menu runs a list of ids, kept by the main frame, that holds a command id or 0 for a position.
 * Code that adds or removes a top-level item must change this list in step, or positions and ids
 * drift apart.
 */
#include "views/KapMenu.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "core/RSelAr.h"
#include "designlink/RZolAutoNew.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "runtime/ClassNames.h"
#include "runtime/Profile.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "views/KapView.h"

#include <set>

namespace kapmenu
{
const UINT nTrussType = 4;
// Serves twice: as the id of the item to be replaced and as the resource id of the menu loaded in
// its place.
const UINT nPitchSubmenu = 33297;
const UINT nCheckedTrussCommand = 33256;
const UINT nSelectAll = 32817;
const int nPointMenu = 287;
const int nDeveloperMenu = 422;
const int nTestFlagDeveloperItems = 12;

CMainFrame* pFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

CString strText(const CMenu& menu, int nPos)
{
    CString str;
    menu.GetMenuString(UINT(nPos), str, MF_BYPOSITION);
    return str;
}

bool bIsSeparator(const CMenu& menu, int nPos)
{
    // The id alone is not relied on: an item that opens a submenu is not a separator whatever id
    // is reported for it.
    return menu.GetMenuItemID(nPos) == 0 && menu.GetSubMenu(nPos) == nullptr;
}

void vAppendSeparator(BCMenu& target, CUIntArray& aCmds)
{
    target.AppendODMenu(nullptr, MF_SEPARATOR);
    aCmds.Add(0);
}

// The frame keeps the ids while the menu is open; without a frame the
// builder still needs somewhere to keep them.
CUIntArray& rCommands()
{
    // Being static, this list outlives a menu; vFillItems empties it at the start of each build.
    static CUIntArray s_aNoFrame;
    CMainFrame* p = pFrame();
    return p != nullptr ? p->m_aMenuCommands : s_aNoFrame;
}

// The set drops repeated marks, so a size of 1 means that the trusses all carry the same mark, and
// 0 that there is no truss.
void vGetTrussMarks(const CObArray& aTrusses, std::set<CString>& marks)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
            marks.insert(pTruss->m_strMark);
}

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }
} // namespace kapmenu

CKapMenu::CKapMenu() : CGContextMenu(0)
{
    CKapView* pView = pGetActiveKapView();
    // Without an active view, or while its island has the focus, the source is 288. This is
    // settled on construction, and bBuild adds the developer items to that source only.
    nSourceMenu = pView != nullptr && !pView->bIslandHasFocus() ? 338 : 288;
}

CRListMenu::CRListMenu() { nSourceMenu = 3108; }

bool CKapMenu::bBuild()
{
    vFillItems(*this);
    // Tested before the developer items are added, so these cannot make a menu on their own.
    if (GetMenuItemCount() == 0)
        return false;
    CMainFrame* pFrame = kapmenu::pFrame();
    if (nSourceMenu == 288 && pFrame != nullptr && pFrame->m_TestFlags.nGet(kapmenu::nTestFlagDeveloperItems) != 0)
        vAppendMenuItems(*this, kapmenu::nDeveloperMenu);
    return true;
}

bool CKapMenu::bHasTruss()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    return pSel != nullptr && nCountType(*pSel, kapmenu::nTrussType) > 0;
}

bool CKapMenu::bIsSubmenuCommand(UINT nCommandId) { return nCommandId == kapmenu::nPitchSubmenu; }

// True means that the item has been dealt with as a popup and the caller adds only its 0 to the id
// list. On false, for another command or a menu that does not load, vFillSameType adds the item as
// a plain entry.
bool CKapMenu::bExpandSubmenu(BCMenu& target, const CMenu& source, int nItem)
{
    const UINT nID = source.GetMenuItemID(nItem);
    if (!bIsSubmenuCommand(nID))
        return false;
    CMenu loaded;
    if (!loaded.LoadMenu(nID))
        return false;
    BCMenu* pPopup = target.AppendODPopupMenu(kapmenu::strText(source, nItem));
    // The items of a loaded menu resource lie in its first popup, not at its top level. Their
    // texts and ids are copied, so the resource can be destroyed afterwards.
    if (CMenu* pItems = loaded.GetSubMenu(0); pPopup != nullptr && pItems != nullptr)
        for (int i = 0; i < int(pItems->GetMenuItemCount()); ++i)
        {
            if (kapmenu::bIsSeparator(*pItems, i))
                pPopup->AppendODMenu(nullptr, MF_SEPARATOR);
            else
                pPopup->AppendODMenu(kapmenu::strText(*pItems, i), MF_OWNERDRAW, pItems->GetMenuItemID(i));
        }
    loaded.DestroyMenu();
    return true;
}

void CKapMenu::vAddTypeMenu(const CWordArray& aTypes, BCMenu& popup)
{
    // Entries follow their command ids, which is not the order of the kinds.
    CUIntArray aCommands;
    for (INT_PTR i = 0; i < aTypes.GetSize(); ++i)
        aCommands.Add(nTypeSelectCommand(nMenuType(aTypes.GetAt(i))));
    // Sorting also brings equal commands together, which the test against the previous entry
    // depends on. Commands 5, 3, 5 become 3, 5, 5, and the second 5 is skipped.
    vSortUIntArray(aCommands);
    popup.AppendODMenu("&All", MF_OWNERDRAW, kapmenu::nSelectAll);
    for (INT_PTR i = 0; i < aCommands.GetSize(); ++i)
    {
        const UINT nCommand = aCommands[i];
        if (i > 0 && aCommands[i - 1] == nCommand)
            continue;
        const CString strText = strGetTypeSelectText(nCommand);
        // A kind whose command has no text gets no entry of its own and is reached only through
        // the first one.
        if (!strText.IsEmpty())
            popup.AppendODMenu(strText, MF_OWNERDRAW, nCommand);
    }
}

// Fills the popup from the truss menu, judging each command by facts gathered over all the
// selected trusses. The popup may end up empty; vCleanMenu then takes it out of the menu.
void CKapMenu::vAddTrussMenu(BCMenu& popup)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    CMenu loaded;
    if (pSel == nullptr || !loaded.LoadMenu(UINT(nTrussMenu)))
        return;
    CObArray aTrusses;
    vGetObjectsOfType(*pSel, kapmenu::nTrussType, aTrusses);
    // Counts the trusses that have a design file.
    const int nFlagged = nCountFlaggedTrusses(aTrusses);
    std::set<CString> marks;
    kapmenu::vGetTrussMarks(aTrusses, marks);
    const bool bOneMark = marks.size() == 1;
    CRTruss* pFirst = aTrusses.GetSize() > 0 ? kapmenu::pTrussAt(aTrusses, 0) : nullptr;
    const bool bFirstHasDesign = pFirst != nullptr && pFirst->bHasDesignFile();
    bool bSomeDesigned = false, bSomeBasic = false, bSomeToCreate = false;
    CRTruss* pFirstDesigned = nullptr;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kapmenu::pTrussAt(aTrusses, i))
        {
            bSomeBasic = bSomeBasic || dynamic_cast<CRBasicTruss*>(pTruss) != nullptr;
            // Once a truss that would be taken is found, bAutoNewTakes is not asked again for the
            // rest.
            bSomeToCreate = bSomeToCreate || (!pTruss->bHasDesignFile() && bAutoNewTakes(pDoc, pTruss));
            // The two tests cover different ranges. State 1 sets bSomeDesigned but is no candidate
            // for pFirstDesigned; state 4 is the reverse; 2 and 3 count for both.
            if (pTruss->m_nDesignState >= 1 && pTruss->m_nDesignState <= 3)
                bSomeDesigned = true;
            if (pFirstDesigned == nullptr && pTruss->m_nDesignState > 1)
                pFirstDesigned = pTruss;
        }
    const short nCode = pDoc->eDesignCode;

    CMenu* pItems = loaded.GetSubMenu(0);
    for (int i = 0; pItems != nullptr && i < int(pItems->GetMenuItemCount()); ++i)
    {
        if (kapmenu::bIsSeparator(*pItems, i))
        {
            popup.AppendODMenu(nullptr, MF_SEPARATOR);
            continue;
        }
        const UINT nID = pItems->GetMenuItemID(i);
        bool bShow = true;
        // A command without a case here is always shown, so a new item in the resource appears
        // unless a condition is added for it.
        switch (nID)
        {
        case 3154:
        case 32892:
        case 33061: bShow = !pDoc->bDesignWasDeleted() && bSomeDesigned; break;
        // Here and for 32865 the first truss speaks for the whole mark. The two commands exclude
        // each other, as one needs its design file to be absent and the other to be present.
        case 32861: bShow = bOneMark && pFirst != nullptr && !bFirstHasDesign; break;
        case 32862: bShow = nFlagged > 0 && bOneMark; break;
        case 32863:
        case 32864:
        case 33192: bShow = nFlagged > 0; break;
        case 32865: bShow = pGetActiveKapView() != nullptr && bOneMark && bFirstHasDesign; break;
        case 32886: bShow = nFlagged > 0 && !bSomeBasic; break;
        // Offered when the run would create something.
        case 32989:
        case 33065: bShow = bSomeToCreate; break;
        // The number comes from the design file of the first truss whose state is above 1. A
        // missing entry reads as 0 and hides the command.
        case 32992:
            bShow = nFlagged == 1 && pFirstDesigned != nullptr &&
                    iGetProfileInt("Geo_ZOL", "Plate_No", 0, pFirstDesigned->GetDesignFilePath(pDoc)) > 0;
            break;
        case 33272: bShow = nFlagged > 0 && bCodeHasDeflectionLimits(nCode); break;
        case 33273: bShow = nFlagged == 1; break;
        default: break;
        }
        if (bShow)
            popup.AppendODMenu(kapmenu::strText(*pItems, i), MF_OWNERDRAW, nID);
    }
    loaded.DestroyMenu();
    // Hidden commands can leave separators at either end. They are trimmed here because vCleanMenu
    // looks only at the top level of the menu. A popup of nothing but separators is emptied.
    while (popup.GetMenuItemCount() > 0 && kapmenu::bIsSeparator(popup, 0))
        popup.DeleteMenu(0, MF_BYPOSITION);
    while (popup.GetMenuItemCount() > 0 && kapmenu::bIsSeparator(popup, int(popup.GetMenuItemCount()) - 1))
        popup.DeleteMenu(popup.GetMenuItemCount() - 1, MF_BYPOSITION);
}

namespace kapmenu
{
void vFillSameType(CKapMenu& menu, BCMenu& target, const CMenu& source, bool bPointMode, CRSelAr& sel,
                   CUIntArray& aCmds)
{
    // Object 0 stands for the whole selection, so the caller must pass one that is not empty and
    // holds a single kind.
    const WORD nType = nGetObjectTypeID(sel.pGetObject(0));
    // The commands of the menu act on the objects of this kind, also those
    // of the menu bar's own items such as Properties.
    if (CMainFrame* p = pFrame())
    {
        p->nSelType = nType;
        p->m_nTypeFilter = nType;
    }
    CObArray aTrusses;
    // For other kinds the list stays empty, and the availability test below gets no trusses.
    if (nType == nTrussType)
        vGetObjectsOfType(sel, nTrussType, aTrusses);
    for (int i = 0; i < int(source.GetMenuItemCount()); ++i)
    {
        if (bIsSeparator(source, i))
        {
            vAppendSeparator(target, aCmds);
            continue;
        }
        const UINT nID = source.GetMenuItemID(i);
        if (!bIsCommandAvailable(nID, nType, aTrusses))
            continue;
        // In point mode the item is not expanded and goes in as an ordinary command.
        if (!bPointMode && menu.bExpandSubmenu(target, source, i))
        {
            // The popup has no command of its own; the 0 keeps the following ids at their
            // positions.
            aCmds.Add(0);
            continue;
        }
        // One truss alone shows whether its chamfers are kept mirrored.
        const bool bChecked = nID == nCheckedTrussCommand && aTrusses.GetSize() == 1 && sel.GetSize() == 1 &&
                              static_cast<CRTruss*>(aTrusses.GetAt(0))->m_nStoredChamfer == 1;
        target.AppendODMenu(strText(source, i), MF_OWNERDRAW | (bChecked ? MF_CHECKED : 0), nID);
        aCmds.Add(nID);
    }
}
} // namespace kapmenu

// A selection of several kinds: each command that one of the kinds allows
// becomes a submenu that chooses the kind it acts on.
static void vFillMixedItems(CKapMenu& menu, BCMenu& target, const CMenu& source, bool bPointMode, CRSelAr& sel,
                            CUIntArray& aCmds)
{
    // Gathers each kind once, in the order of first appearance: a selection of kinds 4, 7, 4 gives
    // 4, 7.
    CWordArray aTypes;
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
    {
        const WORD nType = nGetObjectTypeID(sel.pGetObject(i));
        bool bKnown = false;
        for (INT_PTR j = 0; j < aTypes.GetSize() && !bKnown; ++j)
            bKnown = aTypes.GetAt(j) == nType;
        if (!bKnown)
            aTypes.Add(nType);
    }
    CObArray aTrusses;
    for (INT_PTR j = 0; j < aTypes.GetSize(); ++j)
        if (aTypes.GetAt(j) == kapmenu::nTrussType)
            vGetObjectsOfType(sel, kapmenu::nTrussType, aTrusses);
    for (int i = 0; i < int(source.GetMenuItemCount()); ++i)
    {
        // Outside point mode the first item of the source only lends its text to the truss popup.
        // It is never offered as a command, and without a truss in the selection it is dropped.
        if (i == 0 && !bPointMode)
        {
            if (menu.bHasTruss())
                if (BCMenu* pPopup = target.AppendODPopupMenu(kapmenu::strText(source, i)))
                {
                    menu.vAddTrussMenu(*pPopup);
                    aCmds.Add(0);
                }
            continue;
        }
        if (kapmenu::bIsSeparator(source, i))
        {
            kapmenu::vAppendSeparator(target, aCmds);
            continue;
        }
        const UINT nID = source.GetMenuItemID(i);
        // The check mark of this command describes a single truss, so it has no place in a menu
        // for several kinds.
        if (nID == kapmenu::nCheckedTrussCommand && aTypes.GetSize() > 1)
            continue;
        bool bOffered = false;
        // One kind that allows the command is enough, and the search stops there. The popup is
        // then built from all the selected kinds, not only from those that allow it.
        for (INT_PTR j = 0; j < aTypes.GetSize() && !bOffered; ++j)
            bOffered = bIsCommandAvailable(nID, aTypes.GetAt(j), aTrusses);
        if (!bOffered)
            continue;
        if (BCMenu* pPopup = target.AppendODPopupMenu(kapmenu::strText(source, i)))
        {
            menu.vAddTypeMenu(aTypes, *pPopup);
            // The command's id is kept here because the popup's own entries carry only the ids of
            // the kinds. A 0 would lose which command the popup belongs to.
            aCmds.Add(nID);
        }
    }
}

void CKapMenu::vFillItems(BCMenu& target)
{
    CUIntArray& aCmds = kapmenu::rCommands();
    aCmds.RemoveAll();
    // Items already in the menu get a 0 each, so that an index in the list equals a position in
    // the menu from the start.
    for (UINT i = 0; i < target.GetMenuItemCount(); ++i)
        aCmds.Add(0);
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    CMainFrame* pFrame = kapmenu::pFrame();
    int nSource = nSourceMenu;
    bool bPointMode = false;
    // Point mode needs select mode 2 and a point selection with at least one entry. Otherwise the
    // menu chosen on construction is used.
    if (pFrame != nullptr && pFrame->m_nSelectMode == 2 && pSel != nullptr &&
        pSel->IsKindOf(RUNTIME_CLASS(CRSelPntAr)) && pSel->GetSize() >= 1)
    {
        nSource = kapmenu::nPointMenu;
        bPointMode = true;
    }
    CMenu loaded;
    // If the resource does not load, the menu stays as it was, and bBuild reports false when it
    // has no items.
    if (!loaded.LoadMenu(UINT(nSource)))
        return;
    CMenu* pSource = loaded.GetSubMenu(0);
    if (pSource == nullptr)
    {
        loaded.DestroyMenu();
        return;
    }
    if (pSel != nullptr && pSel->GetSize() > 0)
    {
        if (pSel->bSameType())
            kapmenu::vFillSameType(*this, target, *pSource, bPointMode, *pSel, aCmds);
        else
            vFillMixedItems(*this, target, *pSource, bPointMode, *pSel, aCmds);
    }
    else
    {
        // With nothing selected, the first two items of the source and the three ids below are
        // left out; the rest goes in without an availability test.
        for (int i = 2; i < int(pSource->GetMenuItemCount()); ++i)
        {
            if (kapmenu::bIsSeparator(*pSource, i))
            {
                kapmenu::vAppendSeparator(target, aCmds);
                continue;
            }
            const UINT nID = pSource->GetMenuItemID(i);
            if (nID == 32845 || nID == 32846 || nID == 32847)
                continue;
            target.AppendODMenu(kapmenu::strText(*pSource, i), MF_OWNERDRAW, nID);
            aCmds.Add(nID);
        }
    }
    loaded.DestroyMenu();
    // Runs last for all three ways of filling, since each can leave separators with nothing
    // between them.
    vCleanMenu(target, aCmds);
}

void vCleanMenu(BCMenu& menu, CUIntArray& aCmds)
{
    // Takes an item out of the menu and out of the id list together. The size test covers a list
    // that is shorter than the menu.
    auto remove = [&](int nPos) {
        menu.DeleteMenu(UINT(nPos), MF_BYPOSITION);
        if (nPos < aCmds.GetSize())
            aCmds.RemoveAt(nPos);
    };
    // Empty popups go first, because removing one can bring two separators together or leave one
    // at an end. Counting down keeps the positions still to be visited unchanged.
    for (int i = int(menu.GetMenuItemCount()) - 1; i >= 0; --i)
        if (CMenu* pSub = menu.GetSubMenu(i); pSub != nullptr && pSub->GetMenuItemCount() == 0)
            remove(i);
    while (menu.GetMenuItemCount() > 0 && kapmenu::bIsSeparator(menu, 0))
        remove(0);
    while (menu.GetMenuItemCount() > 0 && kapmenu::bIsSeparator(menu, int(menu.GetMenuItemCount()) - 1))
        remove(int(menu.GetMenuItemCount()) - 1);
    // Of a run of separators the first one stays: with separators at 1, 2 and 3, those at 3 and 2
    // are removed.
    for (int i = int(menu.GetMenuItemCount()) - 1; i > 0; --i)
        if (kapmenu::bIsSeparator(menu, i) && kapmenu::bIsSeparator(menu, i - 1))
            remove(i);
}

void vAppendMenuItems(BCMenu& menu, int nMenuId)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr || pSel->GetSize() == 0)
        return;
    // A popup at any position after the first means that nothing is appended, which holds for a
    // mixed selection whose commands became popups. A popup at position 0 does not count.
    for (int i = 1; i < int(menu.GetMenuItemCount()); ++i)
        if (menu.GetSubMenu(i) != nullptr)
            return;
    CMenu loaded;
    if (!loaded.LoadMenu(UINT(nMenuId)))
        return;
    CUIntArray& aCmds = kapmenu::rCommands();
    if (CMenu* pItems = loaded.GetSubMenu(0))
    {
        // The ids are added to the list that vFillItems left, without clearing it, so the new
        // items continue its numbering.
        kapmenu::vAppendSeparator(menu, aCmds);
        for (int i = 0; i < int(pItems->GetMenuItemCount()); ++i)
        {
            if (kapmenu::bIsSeparator(*pItems, i))
            {
                kapmenu::vAppendSeparator(menu, aCmds);
                continue;
            }
            const UINT nID = pItems->GetMenuItemID(i);
            menu.AppendODMenu(kapmenu::strText(*pItems, i), MF_OWNERDRAW, nID);
            aCmds.Add(nID);
        }
    }
    loaded.DestroyMenu();
}

// Shows the first popup of the menu and returns the chosen command id, or 0 when nothing was
// chosen or there is no popup. TPM_RETURNCMD and TPM_NONOTIFY keep the choice from being sent to
// the window, so the caller has to carry it out.
int nTrackMenuResult(CMenu& menu, int x, int y, UINT nFlags)
{
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return 0;
    // Registered only while the popup is open. TrackPopupMenu returns after it has closed, and the
    // pointer is then cleared so that it cannot outlast the menu.
    vSetTrackedMenu(&menu);
    const int nResult = pPopup->TrackPopupMenu(nFlags | TPM_RETURNCMD | TPM_NONOTIFY, x, y, AfxGetMainWnd());
    vSetTrackedMenu(nullptr);
    return nResult;
}

int nCountFlaggedTrusses(const CObArray& aTrusses)
{
    int n = 0;
    // Entries that are null or not trusses come back as null from pTrussAt and are not counted.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = kapmenu::pTrussAt(aTrusses, i); pTruss != nullptr && pTruss->bHasDesignFile())
            ++n;
    return n;
}
