/*
 * Handles the mouse in the truss list's tree, walks tree items for the helpers, and keeps a
 * Shift-click anchor for a multi-selection list box. A double-click reaches the parent as a
 * WM_NOTIFY with its hit test; pointer moves feed the main frame's object information. Where a
 * handler calls Default() matters, because the control changes its own state there. The list box's
 * key and mouse handlers share one anchor, which nGetFocusIndex reads back.
 */
#include "trussedit/RListTree.h"

#include "mainframe/MainFrame.h"
#include "runtime/ClassNames.h"
#include "trussedit/RListTreeData.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRListTree, CTreeCtrlEx)
IMPLEMENT_DYNAMIC(CRTrussListTree, CRListTree)

BEGIN_MESSAGE_MAP(CRListTree, CTreeCtrlEx)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRTrussListTree, CRListTree)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CListBoxEx, CListBox)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CRListTree::OnLButtonDblClk(UINT, CPoint point)
{
    Default();
    CRListTreeDblClk nm{};
    nm.hit.pt = point;
    SendMessage(TVM_HITTEST, 0, (LPARAM)&nm.hit);
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = (UINT)NM_TREE_DBLCLK;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_NOTIFY, (WPARAM)nm.hdr.idFrom, (LPARAM)&nm);
}

void CRTrussListTree::OnMouseMove(UINT nFlags, CPoint point)
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame != nullptr && pFrame->m_wndStatusBar.GetSafeHwnd() != nullptr && pFrame->m_wndStatusBar.bInfoVisible())
    {
        HTREEITEM hItem = HitTest(point);
        // Only a leaf's item data is read as CRListTreeData; over a parent item or empty space
        // pData stays null and nothing is shown.
        auto* pData = hItem != nullptr && !ItemHasChildren(hItem) ? reinterpret_cast<CRListTreeData*>(GetItemData(hItem))
                                                                   : nullptr;
        if (pData != nullptr && !pData->bIsEmpty())
            pFrame->vShowObjectInfo(pData->pGetFirst(), nGetObjectTypeID(pData->pGetFirst()));
    }
    // The multi-selection tree still follows the pointer for its own sake.
    CTreeCtrlEx::OnMouseMove(nFlags, point);
}

BOOL nDeleteLeafChildren(CTreeCtrl& tree, HTREEITEM hItem, BOOL bRecursive)
{
    if (hItem == nullptr)
        return FALSE;
    for (HTREEITEM h = tree.GetChildItem(hItem); h != nullptr;)
    {
        // Fetched before h may be deleted, since a deleted item can no longer name its sibling.
        HTREEITEM hNext = tree.GetNextSiblingItem(h);
        if (tree.ItemHasChildren(h))
        {
            // A child emptied here stays: with B below the item and leaf C below B, C goes, B
            // remains and the result is TRUE.
            if (bRecursive)
                nDeleteLeafChildren(tree, h, TRUE);
        }
        else
            tree.DeleteItem(h);
        h = hNext;
    }
    return tree.ItemHasChildren(hItem);
}

void vExpandAll(CTreeCtrl& tree, HTREEITEM hItem, UINT nCode)
{
    if (hItem == nullptr || !tree.ItemHasChildren(hItem))
        return;
    tree.Expand(hItem, nCode);
    for (HTREEITEM h = tree.GetChildItem(hItem); h != nullptr; h = tree.GetNextSiblingItem(h))
        vExpandAll(tree, h, nCode);
}

int CListBoxEx::nGetFocusIndex() const
{
    if (m_nAnchor >= 0 && GetSel(m_nAnchor) > 0)
        return m_nAnchor;
    int nLast = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (GetSel(i) > 0)
            nLast = i;
    return nLast;
}

void CListBoxEx::vSelectOnly(int nIndex)
{
    SetSel(-1, FALSE);
    if (SetSel(nIndex, TRUE) == LB_ERR && nIndex > 0)
    {
        --nIndex;
        SetSel(nIndex, TRUE);
    }
    m_nAnchor = nIndex;
}

void CListBoxEx::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar != VK_SPACE)
        m_nAnchor = GetCaretIndex();
    Default();
}

void CListBoxEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    BOOL bOutside = TRUE;
    const int nHit = (int)ItemFromPoint(point, bOutside);
    const bool bModified = (nFlags & (MK_CONTROL | MK_SHIFT)) != 0;
    if (!bOutside && !bModified)
        SetSel(-1, FALSE);
    Default();
    if (bOutside)
        return;
    if (nFlags & MK_SHIFT)
    {
        // Replaces the selection Default() made. With anchor 2, a Shift-click on 5 selects 2 to 5;
        // the anchor then moves to 5, so the next one on 7 selects 5 to 7.
        SetSel(-1, FALSE);
        if (m_nAnchor < 0)
            SetSel(nHit, TRUE);
        else
            SelItemRange(TRUE, std::min(m_nAnchor, nHit), std::max(m_nAnchor, nHit));
    }
    m_nAnchor = nHit;
}
