/*
 * Gives a tree grid its folder pictures, drop-down lists and check boxes. The work is done by free
 * functions in flextree that take the grid as a parameter, and CFlexTree forwards its window
 * events to them. Clicks and the Enter key first ask the grid for the cell's control type; a list
 * cell then goes through the passed function pointer to the tree's own pDropList, and from there
 * to pOpenDropList.
 */
#include "dialogs/FlexTree.h"

#include "dialogs/ListEditCtrl.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>

namespace flextree {

// Mask colour of the folder strip (a COLORREF: red 0, green and blue full).
const COLORREF crFolderMask = 0xFFFF00;
const int nFolderImageWidth = 16;
const int nDropListRows = 11;

// The copy is deep and belongs to the caller: column texts and list entries are duplicated, so
// changing or deleting one row's data leaves the other alone. A null source gives null.
CItemInfo* pCopyFullInfo(const CItemInfo* pInfo)
{
    if (!pInfo)
        return nullptr;
    auto* pCopy = new CItemInfo;
    pCopy->strText = pInfo->strText;
    pCopy->bRowCheck = pInfo->bRowCheck;
    pCopy->columnTexts.Copy(pInfo->columnTexts);
    POSITION pos = pInfo->controlTypes.GetStartPosition();
    while (pos) {
        int nKey = 0;
        CItemInfo::CONTROLTYPE type = CItemInfo::edit;
        pInfo->controlTypes.GetNextAssoc(pos, nKey, type);
        pCopy->controlTypes.SetAt(nKey, type);
    }
    pos = pInfo->listEntries.GetHeadPosition();
    while (pos)
        pCopy->listEntries.AddTail(pInfo->listEntries.GetNext(pos));
    return pCopy;
}

int nFolderImage(const CSuperGridCtrl::CTreeItem* pItem)
{
    if (!pItem || pItem->childList.IsEmpty())
        return nImageDot;
    return pItem->bCollapsed ? nImageClosedFolder : nImageOpenFolder;
}

BOOL bAttachFolderImages(CSuperGridCtrl& grid, CImageList& images)
{
    // For a window made by Create this runs twice, from PreSubclassWindow and again from OnCreate,
    // so an image list that already exists is reused.
    if (!images.GetSafeHandle() && !images.Create(nIdFolderBitmap, nFolderImageWidth, 1, crFolderMask))
        return FALSE;
    grid.SetImageList(images.GetSafeHandle(), LVSIL_SMALL);
    if (grid.GetImageList(LVSIL_SMALL) != images.GetSafeHandle())
        return FALSE;
    ImageList_GetIconSize(images.GetSafeHandle(), &grid.nImageWidth, &grid.nImageHeight);
    return TRUE;
}

CComboInListView* pOpenDropList(CSuperGridCtrl& grid, int nRow, int nColumn, CStringList* pEntries)
{
    if (nRow < 0 || nRow >= grid.GetItemCount() || nColumn < 0 || nColumn >= grid.nGetColumnCount())
        return nullptr;
    // Scrolling comes first because it moves the cell; a rectangle taken before it would put the
    // list in the wrong spot.
    grid.EnsureVisible(nRow, FALSE);
    grid.vMakeColumnVisible(nColumn);
    CRect rc, rcClient;
    if (!grid.GetSubItemRect(nRow, nColumn, LVIR_LABEL, rc))
        return nullptr;
    grid.GetClientRect(&rcClient);
    rc.right = std::min(rc.right, rcClient.right);
    // The height given to a drop-down combo box includes its open list. Height() still uses the
    // old bottom here, so a row from 100 to 117 gives a new bottom of 100 + 11 * 17 = 287.
    rc.bottom = rc.top + nDropListRows * rc.Height();
    auto* pCombo = new CComboInListView(nRow, nColumn, pEntries);
    if (!pCombo->CreateEx(WS_EX_CLIENTEDGE, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, rc,
                          &grid, nIdDropList)) {
        delete pCombo;
        return nullptr;
    }
    // The list is as wide as its widest entry in the tree's font.
    int nWidest = 0;
    if (pEntries) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HGDIOBJ)grid.hListFont());
        POSITION pos = pEntries->GetHeadPosition();
        while (pos)
            nWidest = std::max(nWidest, int(dc.GetTextExtent(pEntries->GetNext(pos)).cx));
        ::SelectObject(dc.m_hDC, hOld);
    }
    pCombo->SetHorizontalExtent(UINT(nWidest + 6));
    pCombo->ShowDropDown(TRUE);
    const int nSel = pCombo->FindStringExact(-1, grid.GetItemText(nRow, nColumn));
    if (nSel != CB_ERR)
        pCombo->SetCurSel(nSel);
    return pCombo;
}

bool bTakeEnter(CSuperGridCtrl& grid, MSG* pMsg, PDropListFn pfnDropList)
{
    // Enter pressed in a child window, such as an open drop-down list, carries another window
    // handle and is left alone.
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN || pMsg->hwnd != grid.m_hWnd)
        return false;
    const int nRow = grid.nGetSelectedRow();
    const int nColumn = grid.nGetCurrentColumnIndex();
    CItemInfo::CONTROLTYPE type;
    if (nRow < 0 || !grid.bGetCellType(nRow, nColumn, type))
        return false;
    if (type == CItemInfo::combobox) {
        pfnDropList(grid, nRow, nColumn, &grid.pGetTreeItem(nRow)->pInfo->listEntries);
        return true;
    }
    // A read-only cell swallows the key; for the remaining types false lets the base class handle
    // it.
    return type == CItemInfo::readonly;
}

int nClickCell(CSuperGridCtrl& grid, LVHITTESTINFO* pHit, bool bToggleCheck, PDropListFn pfnDropList)
{
    CItemInfo::CONTROLTYPE type;
    if (!pHit || !grid.bGetCellType(pHit->iItem, pHit->iSubItem, type))
        return -1;
    CSuperGridCtrl::CTreeItem* pItem = grid.pGetTreeItem(pHit->iItem);
    if (type == CItemInfo::combobox) {
        pfnDropList(grid, pHit->iItem, pHit->iSubItem, &pItem->pInfo->listEntries);
    } else if (type == CItemInfo::checkbox && bToggleCheck) {
        pItem->pInfo->bCellCheck = !pItem->pInfo->bCellCheck;
        grid.vRedrawRow(pHit->iItem);
    }
    return int(type);
}

} // namespace flextree

BEGIN_MESSAGE_MAP(CFlexTree, CSuperGridCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

int CFlexTree::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSuperGridCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returning -1 makes the window creation fail, so a tree that cannot get its pictures is not
    // created.
    return flextree::bAttachFolderImages(*this, imageList) ? 0 : -1;
}

void CFlexTree::PreSubclassWindow()
{
    CSuperGridCtrl::PreSubclassWindow();
    // A tree subclassed from a dialog template is past its WM_CREATE by now and does not reach
    // OnCreate, so the pictures are attached here as well. This function has no way to report a
    // failure.
    flextree::bAttachFolderImages(*this, imageList);
}

// Header clicks end here without reaching the base class.
void CFlexTree::OnColumnClick(NMHDR*, LRESULT* pResult) { *pResult = 0; }

int CFlexTree::nOnCellClick(UINT, CPoint, LVHITTESTINFO* pHit) { return flextree::nClickCell(*this, pHit, true, flextree::pDropListOf<CFlexTree>); }

BOOL CFlexTree::PreTranslateMessage(MSG* pMsg)
{
    if (flextree::bTakeEnter(*this, pMsg, flextree::pDropListOf<CFlexTree>))
        return TRUE;
    return CSuperGridCtrl::PreTranslateMessage(pMsg);
}
