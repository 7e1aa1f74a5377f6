// A tree control in which several items can be selected at once: a click
// selects one item, Ctrl+click toggles one, Shift+click and Shift+Up/Down
// select the run of visible items between an anchor and the new item. The
// selection is the items' TVIS_SELECTED state, apart from the caret.
#pragma once

#include "platform/afx/ui/AfxCtrl.h"

class CTreeCtrlEx : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlEx)

public:
    int nGetSelCount() const;
    HTREEITEM hGetFirstSel() const;
    HTREEITEM hGetNextSel(HTREEITEM hItem) const;
    BOOL bSelectRange(HTREEITEM hItemA, HTREEITEM hItemB);
    BOOL bSelectAdd(HTREEITEM hItem, BOOL bKeepIfCaret);
    // Forgets the pressed item, the anchor and the keyboard caret of the
    // multi-selection: a refill deletes the items they name.
    void vResetClickState();

    HTREEITEM hGetAnchor() const { return hAnchor; }
    HTREEITEM hGetLastKeyItem() const { return hLastKeyItem; }

protected:
    // An item the tree deletes is no longer the pressed item, the anchor
    // or the keyboard caret: a Shift+click after it would start nowhere.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void vApplyClick(UINT nFlags);
    void vNotifySelChanged(HTREEITEM hOld, HTREEITEM hNew, UINT nAction);
    void vFillItem(TVITEM& item, HTREEITEM hItem) const;
    void vDeselectSubtree(HTREEITEM hParent);

    BOOL bPendingSelect = FALSE;
    CPoint ptPress;
    HTREEITEM hPressedItem = nullptr;
    HTREEITEM hAnchor = nullptr;
    HTREEITEM hLastKeyItem = nullptr;
};

namespace treectrlex {
// The visible item after h, as the tree's own next visible item; null after the last.
HTREEITEM hNextVisible(const CTreeCtrl& tree, HTREEITEM h);
} // namespace treectrlex

// Clears the selected state of every visible item; unless bKeepCaret the
// caret goes first, so the tree does not give it back to the old caret.
void vResetTreeSelection(CTreeCtrl& tree, BOOL bKeepCaret);
// The topmost selected item among those expanding can show; null for none.
HTREEITEM pTreeFirstSelected(const CTreeCtrl& tree);
