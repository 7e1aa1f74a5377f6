// The truss selection query as a tree: thirty criteria grouped by object
// kind, each a row with a check box and, for criteria that take a number, a
// condition such as ">3" or "5". The criteria live in section "Query" of the
// program INI file, so a query is offered again as the user left it.
//
// The tree window must be created with TVS_CHECKBOXES (the dialog template
// says "checkboxes"); the platform tree takes its check boxes from the style
// it was created with.
#pragma once

#include "dialogs/TreeCtrlEx.h"

#include <map>

class CQueryTree : public CTreeCtrlEx
{
    DECLARE_DYNAMIC(CQueryTree)

public:
    enum { nCriteria = 30 };
    // Comparisons of a numeric criterion.
    enum { nOpEqual = 0, nOpGreater = 1, nOpLess = 2 };
    // Condition control types of a row.
    enum { nTypeReadOnly = 2, nTypeNumeric = 3 };

    CQueryTree();

    BOOL bActive[nCriteria];
    short nOperator[nCriteria];
    double dValue[nCriteria];
    BOOL bChecked[nCriteria];
    CString strValue[nCriteria];

    void vBuildQueryTree();
    HTREEITEM vAddCriterion(HTREEITEM hParent, UINT nStringId, int nCriterion, BOOL bNumeric);
    void vReadCriteria();
    void vLoadSaveCriteria(BOOL bSave);

    // The criterion of a row, or -1 for a group row.
    int nGetTag(HTREEITEM hItem) const;
    int nGetConditionType(HTREEITEM hItem) const;
    CString strGetCondition(HTREEITEM hItem) const;
    // Only numeric rows take a condition; read-only rows refuse it.
    BOOL bSetCondition(HTREEITEM hItem, const CString& strText);
    HTREEITEM hFindCriterion(int nCriterion) const;

    // Leading blanks go; "<" or ">" first chooses the comparison; every
    // "<", ">" and "=" is then dropped and the rest read as a number.
    // Returns FALSE for an empty condition, which is never applied.
    static BOOL bParseCondition(const CString& strText, short& nOp, double& dNumber);
    // A menu or button text as a row label: no "&", no "..." and no
    // accelerator part.
    static CString strRowLabel(const CString& strText);

private:
    struct SQueryRow
    {
        int nTag = -1;
        int nType = nTypeReadOnly;
        CString strCondition;
    };
    void vReadItems(HTREEITEM hItem);
    void vClearRows();

    std::map<HTREEITEM, SQueryRow> m_rows;
};
