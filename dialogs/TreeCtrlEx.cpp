#include "dialogs/TreeCtrlEx.h"

#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CCmdTarget)

BEGIN_MESSAGE_MAP(CTreeCtrlEx, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, OnItemExpanding)
END_MESSAGE_MAP()

namespace treectrlex {

HTREEITEM hFirstVisible(const CTreeCtrl& tree) { return tree.GetRootItem(); }

// Found through the items' own links and expanded states: the view's next
// row would first lay out every row of the tree, and a refill of a large
// list walks all of them right after inserting them.
HTREEITEM hNextVisible(const CTreeCtrl& tree, HTREEITEM h)
{
    if (h == nullptr)
        return nullptr;
    if ((tree.GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0)
        if (HTREEITEM hChild = tree.GetChildItem(h))
            return hChild;
    for (; h != nullptr; h = tree.GetParentItem(h))
        if (HTREEITEM hNext = tree.GetNextSiblingItem(h))
            return hNext;
    return nullptr;
}

bool bIsSelected(const CTreeCtrl& tree, HTREEITEM h) { return (tree.GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED) != 0; }

} // namespace treectrlex

void vResetTreeSelection(CTreeCtrl& tree, BOOL bKeepCaret)
{
    if (!bKeepCaret)
        tree.SelectItem(nullptr);
    for (HTREEITEM h = treectrlex::hFirstVisible(tree); h; h = treectrlex::hNextVisible(tree, h))
        if (treectrlex::bIsSelected(tree, h))
            tree.SetItemState(h, 0, TVIS_SELECTED);
}

int CTreeCtrlEx::nGetSelCount() const
{
    int n = 0;
    for (HTREEITEM h = treectrlex::hFirstVisible(*this); h; h = treectrlex::hNextVisible(*this, h))
        if (treectrlex::bIsSelected(*this, h))
            ++n;
    return n;
}

HTREEITEM pTreeFirstSelected(const CTreeCtrl& tree)
{
    for (HTREEITEM h = treectrlex::hFirstVisible(tree); h; h = treectrlex::hNextVisible(tree, h))
        if (treectrlex::bIsSelected(tree, h))
            return h;
    return nullptr;
}

HTREEITEM CTreeCtrlEx::hGetFirstSel() const { return pTreeFirstSelected(*this); }

HTREEITEM CTreeCtrlEx::hGetNextSel(HTREEITEM hItem) const
{
    for (HTREEITEM h = treectrlex::hNextVisible(*this, hItem); h; h = treectrlex::hNextVisible(*this, h))
        if (treectrlex::bIsSelected(*this, h))
            return h;
    return nullptr;
}

BOOL CTreeCtrlEx::bSelectRange(HTREEITEM hItemA, HTREEITEM hItemB)
{
    HTREEITEM hFirst = nullptr;
    for (HTREEITEM h = treectrlex::hFirstVisible(*this); h && !hFirst; h = treectrlex::hNextVisible(*this, h))
        if (h == hItemA || h == hItemB)
            hFirst = h;
    if (!hFirst)
        return FALSE;
    HTREEITEM hLast = hFirst == hItemA ? hItemB : hItemA;
    SelectItem(hItemB);
    bool bInside = false;
    for (HTREEITEM h = treectrlex::hFirstVisible(*this); h; h = treectrlex::hNextVisible(*this, h)) {
        if (h == hFirst)
            bInside = true;
        SetItemState(h, bInside ? TVIS_SELECTED : 0, TVIS_SELECTED);
        if (h == hLast)
            bInside = false;
    }
    return TRUE;
}

BOOL CTreeCtrlEx::bSelectAdd(HTREEITEM hItem, BOOL bKeepIfCaret)
{
    HTREEITEM hCaret = GetSelectedItem();
    if (hItem == hCaret) {
        if (bKeepIfCaret)
            return FALSE;
        SelectItem(nullptr);
        return TRUE;
    }
    // Moving the caret takes the selected state from the old caret: give it back.
    bool bOldSelected = hCaret && treectrlex::bIsSelected(*this, hCaret);
    SelectItem(hItem);
    hAnchor = hItem;
    if (bOldSelected)
        SetItemState(hCaret, TVIS_SELECTED, TVIS_SELECTED);
    return TRUE;
}

void CTreeCtrlEx::vResetClickState()
{
    hPressedItem = nullptr;
    hAnchor = nullptr;
    hLastKeyItem = nullptr;
}

BOOL CTreeCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TVN_DELETEITEM)
        for (HTREEITEM* pKept : {&hPressedItem, &hAnchor, &hLastKeyItem})
            if (*pKept == reinterpret_cast<NMTREEVIEW*>(lParam)->itemOld.hItem)
                *pKept = nullptr;
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

void CTreeCtrlEx::vFillItem(TVITEM& item, HTREEITEM hItem) const
{
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = hItem;
    if (hItem) {
        item.state = GetItemState(hItem, 0xFFFF);
        item.stateMask = 0xFFFF;
        item.lParam = LPARAM(GetItemData(hItem));
    }
}

void CTreeCtrlEx::vNotifySelChanged(HTREEITEM hOld, HTREEITEM hNew, UINT nAction)
{
    NMTREEVIEW nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = TVN_SELCHANGED;
    nm.action = nAction;
    if (nAction == 0) {
        vFillItem(nm.itemOld, hOld);
        vFillItem(nm.itemNew, hNew);
    }
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_NOTIFY, WPARAM(nm.hdr.idFrom), LPARAM(&nm));
}

void CTreeCtrlEx::vApplyClick(UINT nFlags)
{
    HTREEITEM hItem = hPressedItem;
    if (!hItem)
        return;
    HTREEITEM hOldCaret = GetSelectedItem();
    if (nFlags & MK_SHIFT) {
        bSelectRange(hAnchor ? hAnchor : (hOldCaret ? hOldCaret : hItem), hItem);
    } else if (nFlags & MK_CONTROL) {
        bool bSelected = treectrlex::bIsSelected(*this, hItem);
        SetItemState(hItem, bSelected ? 0 : TVIS_SELECTED, TVIS_SELECTED);
        if (!hAnchor)
            hAnchor = hItem;
    } else {
        vResetTreeSelection(*this, FALSE);
        SelectItem(hItem);
        SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        hAnchor = hItem;
    }
    vNotifySelChanged(hOldCaret, hItem, 0);
}

void CTreeCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    UINT nHit = 0;
    HTREEITEM hItem = HitTest(point, &nHit);
    if (!hItem || !(nHit & TVHT_ONITEM)) {
        CTreeCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    SetFocus();
    hPressedItem = hItem;
    hLastKeyItem = hItem;
    // The drag test measures from this press, whichever item it hit.
    ptPress = point;
    if (treectrlex::bIsSelected(*this, hItem))
        bPendingSelect = TRUE;
    else
        vApplyClick(nFlags);
}

void CTreeCtrlEx::OnMouseMove(UINT nFlags, CPoint point)
{
    if (hPressedItem && (nFlags & MK_LBUTTON)) {
        UINT nDpi = GetDpiForWindow();
        int cx = GetSystemMetricsForDpi(SM_CXDRAG, nDpi);
        int cy = GetSystemMetricsForDpi(SM_CYDRAG, nDpi);
        if (std::abs(point.x - ptPress.x) > cx || std::abs(point.y - ptPress.y) > cy) {
            bPendingSelect = FALSE;
            NMTREEVIEW nm{};
            nm.hdr.hwndFrom = m_hWnd;
            nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
            nm.hdr.code = TVN_BEGINDRAG;
            vFillItem(nm.itemNew, hPressedItem);
            nm.ptDrag = point;
            hPressedItem = nullptr;
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_NOTIFY, WPARAM(nm.hdr.idFrom), LPARAM(&nm));
            return;
        }
    }
    CTreeCtrl::OnMouseMove(nFlags, point);
}

void CTreeCtrlEx::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (bPendingSelect) {
        bPendingSelect = FALSE;
        vApplyClick(nFlags);
    }
    hPressedItem = nullptr;
    CTreeCtrl::OnLButtonUp(nFlags, point);
}

void CTreeCtrlEx::OnRButtonDown(UINT nFlags, CPoint point)
{
    UINT nHit = 0;
    HTREEITEM hItem = HitTest(point, &nHit);
    // A context menu acts on a multiple selection as it stands.
    if (hItem && (nHit & TVHT_ONITEM) && nGetSelCount() < 2) {
        SelectItem(hItem);
        // A caret left without the selection's colour takes it again, as
        // any item made the caret does.
        SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
    }
    CTreeCtrl::OnRButtonDown(nFlags, point);
}

void CTreeCtrlEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != VK_UP && nChar != VK_DOWN) {
        CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (GetKeyState(VK_SHIFT) < 0) {
        HTREEITEM hFrom = hLastKeyItem ? hLastKeyItem : GetSelectedItem();
        HTREEITEM hTo = hFrom ? (nChar == VK_UP ? GetPrevVisibleItem(hFrom) : GetNextVisibleItem(hFrom)) : nullptr;
        if (hTo) {
            if (!hAnchor)
                hAnchor = GetSelectedItem();
            bSelectRange(hAnchor ? hAnchor : hTo, hTo);
            hLastKeyItem = hTo;
        }
        vNotifySelChanged(nullptr, nullptr, nChar);
        return;
    }
    vResetTreeSelection(*this, TRUE);
    hAnchor = nullptr;
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    hLastKeyItem = GetSelectedItem();
}

void CTreeCtrlEx::OnSetFocus(CWnd* pOldWnd)
{
    CTreeCtrl::OnSetFocus(pOldWnd);
    Invalidate();
}

void CTreeCtrlEx::OnKillFocus(CWnd* pNewWnd)
{
    CTreeCtrl::OnKillFocus(pNewWnd);
    Invalidate();
}

void CTreeCtrlEx::vDeselectSubtree(HTREEITEM hParent)
{
    for (HTREEITEM h = GetChildItem(hParent); h; h = GetNextSiblingItem(h)) {
        if (treectrlex::bIsSelected(*this, h))
            SetItemState(h, 0, TVIS_SELECTED);
        vDeselectSubtree(h);
    }
}

void CTreeCtrlEx::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pNM = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    if ((pNM->action & 3) == TVE_COLLAPSE)
        vDeselectSubtree(pNM->itemNew.hItem);
    *pResult = 0;
}
