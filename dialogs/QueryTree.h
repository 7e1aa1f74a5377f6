// The truss selection query as a tree grid: thirty criteria grouped by
// object kind, each a row with a check box and, for criteria that take a
// number, a condition cell such as ">3" or "5" edited in place. The
// criteria live in section "Query" of the program INI file, so a query is
// offered again as the user left it.
//
// A template-made tree must say "singlesel showselalways ownerdrawfixed".
#pragma once

#include "dialogs/SuperGridCtrl.h"

#include "platform/afx/ui/AfxDCImage.h"

class CComboInListView;

class CQueryTree : public CSuperGridCtrl
{
    DECLARE_DYNAMIC(CQueryTree)

public:
    enum { nCriteria = 30 };
    // Comparisons of a numeric criterion.
    enum { nOpEqual = 0, nOpGreater = 1, nOpLess = 2 };
    // The condition's column.
    enum { nConditionColumn = 1 };

    CQueryTree();

    BOOL bActive[nCriteria];
    short nOperator[nCriteria];
    double dValue[nCriteria];
    CImageList imageList;
    BOOL bChecked[nCriteria];
    CString strValue[nCriteria];

    CItemInfo* pCopyItemInfo(CItemInfo* pInfo) override;
    int nGetItemImage(CTreeItem* pItem) override;
    COLORREF crGetCellColour() override { return RGB(0xC0, 0x00, 0x00); }
    int nOnCellClick(UINT nFlags, CPoint point, LVHITTESTINFO* pHit) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CComboInListView* pDropList(int nRow, int nColumn, CStringList* pEntries);
    void vBuildQueryTree();
    CTreeItem* vAddCriterion(CTreeItem* pParent, UINT nStringId, int nCriterion, BOOL bNumeric);
    void vReadCriteria();
    void vLoadSaveCriteria(BOOL bSave);

    // The criterion of a row's item, -1 for the root and the group rows.
    static int nCriterionOf(const CTreeItem* pItem);

    // Leading blanks go; "<" or ">" first chooses the comparison; every
    // "<", ">" and "=" is then dropped and the rest read as a number.
    // Returns FALSE for an empty condition, which is never applied.
    static BOOL bParseCondition(const CString& strText, short& nOp, double& dNumber);
    // A menu or button text as a row label: no "&", no "..." and no
    // accelerator part.
    static CString strRowLabel(const CString& strText);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
    void PreSubclassWindow() override;

private:
    // The row check of an item: the list's when the row is shown.
    BOOL bItemChecked(const CTreeItem* pItem) const;
};
