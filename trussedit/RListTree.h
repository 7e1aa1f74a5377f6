// The tree control of the truss list, its tree helpers, and a list box with
// a Shift-click anchor for lists that select several lines.
#pragma once

#include "dialogs/TreeCtrlEx.h"
#include "platform/afx/ui/AfxCtrl.h"

// The notification the list's tree sends its parent on a double-click,
// followed by the hit test of the click.
struct CRListTreeDblClk
{
    NMHDR hdr;
    TVHITTESTINFO hit;
};

class CRListTree : public CTreeCtrlEx
{
    DECLARE_DYNAMIC(CRListTree)
public:
    enum : int
    {
        NM_TREE_DBLCLK = -501,
    };

protected:
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CRTrussListTree : public CRListTree
{
    DECLARE_DYNAMIC(CRTrussListTree)
protected:
    // While the status bar shows object information, a leaf under the
    // pointer tells it about its first object, as the plan does.
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// Deletes every child of the item that has no children (recursive: inside
// every child that has children first); whether the item keeps children.
BOOL nDeleteLeafChildren(CTreeCtrl& tree, HTREEITEM hItem, BOOL bRecursive);
void vExpandAll(CTreeCtrl& tree, HTREEITEM hItem, UINT nCode);

class CListBoxEx : public CListBox
{
public:
    // The anchor when it is selected; else the last selected line, -1 for none.
    int nGetFocusIndex() const;
    // Only this line (or the one before it when it cannot be) is selected.
    void vSelectOnly(int nIndex);

    int m_nAnchor = -1;

    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
