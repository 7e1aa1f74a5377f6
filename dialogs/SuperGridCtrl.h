// A report list that shows a tree in its first column and editable cells in
// the others. The tree lives in CSuperGridCtrl::CTreeItem objects; only the
// expanded part is mirrored into list rows, each row's data the item it
// shows. Rows are drawn by the grid itself (owner draw): indent, tree
// lines, plus/minus box, folder image, label and cells by control type.
//
// A template-made grid must say "singlesel showselalways ownerdrawfixed";
// a grid made with Create gets those styles itself.
#pragma once

#include "dialogs/ListEditCtrl.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxObject.h"

class CImageList;

// The data of one row.
class CItemInfo
{
public:
    enum CONTROLTYPE { edit = 0, combobox = 1, readonly = 2, numeric = 3, letters = 4, checkbox = 5 };

    int nTag = -1;
    // Keyed by column index minus one; a column without an entry has no type.
    CMap<int, int, CONTROLTYPE, CONTROLTYPE> controlTypes;
    CString strText;
    // The texts of columns 1, 2, ... at indexes 0, 1, ...
    CStringArray columnTexts;
    // The entries of the drop-down lists of the row's list cells.
    CStringList listEntries;
    BOOL bRowCheck = FALSE;
    bool bCellCheck = false;

    void vSetControlType(int nColumn, CONTROLTYPE type) { controlTypes.SetAt(nColumn - 1, type); }
    // False when the column has no type.
    bool bGetControlType(int nColumn, CONTROLTYPE& type) const;
    void vSetColumnText(int nColumn, const CString& strText);
    CString strGetColumnText(int nColumn) const;
};

class CSuperGridCtrl : public CListCtrl, public CListCharFilter
{
public:
    // Control ids of the in-place editors: on the label, and on a cell.
    enum { nIdLabelEditor = 4659, nIdCellEditor = 4660 };
    enum { nTimerAutoScroll = 1 };

    class CTreeItem : public CObject
    {
    public:
        CTreeItem() : childList(10) {}
        ~CTreeItem() override;
        CObList childList;
        CTreeItem* pParentNode = nullptr;
        CItemInfo* pInfo = nullptr;
        BOOL bCollapsed = FALSE;
        int nRow = -1;
        int nDepth = 1;
    };

    CSuperGridCtrl();
    ~CSuperGridCtrl() override;

    int nImageWidth = 0;
    int nImageHeight = 0;
    CTreeItem* pRootNode = nullptr;
    int nCurColumn = 0;
    int nDragRow = -1;
    int nDropRow = -1;
    BOOL bDragging = FALSE;
    bool bDragEnabled = false;

    // Overridable behaviour of the derived trees.
    virtual CItemInfo* pCopyItemInfo(CItemInfo* pInfo);
    virtual int nGetItemImage(CTreeItem* pItem);
    virtual COLORREF crGetCellColour();
    virtual void vOnItemEdited(CTreeItem* pItem, LVITEM* plvItem);
    virtual int nOnCellClick(UINT nFlags, CPoint point, LVHITTESTINFO* pHit);
    virtual CImageList* pCreateDragImage(int nRow);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    bool bAcceptChar(UINT nChar) override;

    // Building and reading the tree.
    BOOL bInsertRoot(CItemInfo* pInfo);
    CTreeItem* pInsertNode(CTreeItem* pParent, CItemInfo* pInfo, BOOL bUpdate = FALSE, BOOL bInsertBefore = FALSE,
                           CTreeItem* pBefore = nullptr);
    void vRemoveNode(CTreeItem* pItem, BOOL bDeleteInfo);
    void vDeleteChildren(CTreeItem* pItem);
    CTreeItem* pGetRoot() const { return pRootNode; }
    CItemInfo* pGetInfo(CTreeItem* pItem) const { return pItem ? pItem->pInfo : nullptr; }
    void vSetInfo(CTreeItem* pItem, CItemInfo* pInfo);
    CTreeItem* pGetParentNode(CTreeItem* pItem) const { return pItem ? pItem->pParentNode : nullptr; }
    BOOL bHasChildren(CTreeItem* pItem) const { return pItem && !pItem->childList.IsEmpty(); }
    BOOL bIsCollapsed(CTreeItem* pItem) const { return pItem && pItem->bCollapsed; }
    int nGetDepth(CTreeItem* pItem) const { return pItem ? pItem->nDepth : 0; }
    POSITION posGetFirstChild(CTreeItem* pItem) const;
    CTreeItem* pGetNextChild(CTreeItem* pItem, POSITION& pos) const;
    int nGetColumnCount() const;
    CTreeItem* pGetNextNode(CTreeItem* pStart, CTreeItem* pItem, BOOL bInit = TRUE, BOOL bVisibleOnly = TRUE);
    int nGetRowOf(CTreeItem* pItem);
    // The item a row shows, null for no row.
    CTreeItem* pGetTreeItem(int nRow) const;
    int nGetSelectedRow() const { return GetNextItem(-1, LVNI_SELECTED); }

    // Expanding and collapsing.
    int nExpandNode(CTreeItem* pItem, int nRow);
    void vCollapseNode(CTreeItem* pItem);
    void vExpandSubtree(CTreeItem* pItem, int& nLastRow);
    void vExpandPathTo(CTreeItem* pItem, CTreeItem* pTarget);
    int nShowAndSelect(CTreeItem* pItem);

    // Editing.
    CListEditCtrl* pEditCell(int nRow, int nColumn, int nFirstChar = -1);
    // The editor on a row's label (the tree column), with the label text.
    CListEditCtrl* pEditLabel(int nRow);

    // The control type of a row's cell; false when the cell has none.
    bool bGetCellType(int nRow, int nColumn, CItemInfo::CONTROLTYPE& type) const;
    // The current column as a column index (nCurColumn is a header place).
    int nGetCurrentColumnIndex() const;
    // Rows whose check box is off draw and edit like switched-off rows.
    BOOL bRowIsOff(int nRow) const;
    void vSetRowCheck(int nRow, BOOL bCheck);

    // The rules of a drop: false when the drag from nFrom onto nTo moves nothing.
    bool bCanDrop(int nFrom, int nTo);
    // Moves the dragged row's item to just before the drop row's item.
    void vMoveRow(int nFrom, int nTo);

    // Scrolls a column's left edge into the client area.
    void vMakeColumnVisible(int nColumn);
    void vRedrawRow(int nRow);
    // Rectangles of the tree column's parts, in client coordinates.
    CRect rcPlusMinus(int nRow) const;
    // The font the rows are drawn and measured in: the list's, else the
    // system's dialog font.
    HFONT hListFont() const;
    // "..." cut: the text shortened from its end until it and the offset
    // fit the width (at most 259 characters are kept).
    static CString strFitText(CDC* pDC, const CString& strText, int nWidth, int nOffset);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void PreSubclassWindow() override;

    void vRenumberRows();
    int nInsertRowFor(CTreeItem* pItem, int nRow);
    // Toggles the plus/minus state of a parent row, with redraw off.
    void vToggleExpand(int nRow);
    // The check box and plus/minus box tests of a click; true when the
    // click hit the plus/minus box.
    bool bHitBoxes(CPoint point, bool& bOnCheck);
    void vCancelDrag();
    void vEndDrag();
    void vSetRedraw(bool bRedraw);
    // The left edge of a row's label.
    int nLabelLeft(int nRow, CTreeItem* pItem) const;

    CImageList* m_pDragImage = nullptr;
    CTreeItem* m_pDragItem = nullptr;

private:
    void vDrawTreeColumn(CDC* pDC, int nRow, CTreeItem* pItem, const CRect& rcRow, bool bSelected, UINT nState);
    void vDrawCells(CDC* pDC, int nRow, CTreeItem* pItem, const CRect& rcRow, bool bSelected);
    void vCollapseRows(CTreeItem* pItem);
    int nCountShown(CTreeItem* pItem) const;
};
