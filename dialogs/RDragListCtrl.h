// A single-column list whose rows the user puts in order by dragging:
// rows move, merge (two entries become one row "A, B"), move as a group
// (a header row and its members) or, dragged out of the list, go away.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"

#include <cstdint>
#include <vector>

class CImageList;

// Sorts in natural order: every run of digits counts as zero-padded to
// three places, so "A2" comes before "A10".
void vSortStringsNumeric(CStringArray& arr);

// The text of two merged entries: "first, second".
CString strMergeTexts(const CString& strFirst, const CString& strSecond);

class CRDragListCtrl : public CListCtrl
{
public:
    // Row data: the kinds of row.
    enum
    {
        kRowPlain = 0,
        kRowSingle = 1,
        kRowMerged = 2,
        kRowGroupHeader = 3,
        kRowGroupMember = 100,
    };
    // To the parent: a WM_NOTIFY code after a drop that changed rows, and a
    // message (wParam the id, lParam the row) before a row dragged out goes.
    static constexpr UINT kNotifyChanged = UINT(-200);
    static constexpr UINT kMsgRemoveRow = WM_USER + 1000;

    CRDragListCtrl() = default;
    ~CRDragListCtrl() override;

    void vFillList(const CStringArray& entries);
    void vAddGroup(const CString& strName, const CStringArray& members);
    void vInsertItem(int nRow, const CString& strText);
    int nAppendItem(const CString& strText);
    int nInsertAt(int nRow, const CString& strText);
    void vSplitItem(int nRow);
    int nGetFirstSelected() const;
    int nSelectItem(int nRow);
    void vGetItemText(int nRow, CString& strText) const;
    // The rows above which separator lines are drawn, from the first visible row on.
    std::vector<int> vecSeparatorRows() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CImageList* pDragImage = nullptr;
    BOOL bDragging = FALSE;
    int nDragIndex = -1;
    int nDropIndex = -1;
    int16_t nSeparatorEvery = -1;
    BOOL bMergeMode = FALSE;
    CString (*pfnMergeText)(const CString&, const CString&) = strMergeTexts;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void vEndDrag();
    int nRowAt(int y) const;
    int nRowData(int nRow) const { return int(GetItemData(nRow)); }
    int nBlockEnd(int nHeader) const;
    bool bDropMove(int nDrop);
    bool bDropMerge(int nDrop);
    bool bRemoveDragged();
    void vNotifyChanged();
};
