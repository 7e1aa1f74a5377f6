// Editors placed over one cell of a list: an edit control and a drop-down
// list. Each lives only while it has the focus; losing it reports the
// result to the list's owner as an end-of-label-edit notification and the
// editor destroys itself. Enter ends editing, Escape cancels it (the owner
// then gets a null text and keeps the old value). Both are made with new as
// children of the list and delete themselves.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"

// What the grid that owns an edit cell lets be typed into it.
class CListCharFilter
{
public:
    virtual ~CListCharFilter() = default;
    virtual bool bAcceptChar(UINT nChar) = 0;
};

class CListEditCtrl : public CEdit
{
public:
    CListEditCtrl(int nItem, int nSubItem, const CString& strInitText);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nItem;
    int m_nSubItem;
    CString m_strInitText;
    bool m_bCancelled = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};

class CComboInListView : public CComboBox
{
public:
    CComboInListView(int nItem, int nSubItem, const CStringList* pEntries);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nItem;
    int m_nSubItem;
    CStringList m_lstEntries;
    bool m_bCancelled = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCloseUp();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};
