#include "dialogs/ListEditCtrl.h"

#include "platform/win32/ui/WinCtrl.h"

namespace listedit {

// The list-view end-of-edit notification to the list's owner.
void vNotifyEndEdit(CWnd* pEditor, int nItem, int nSubItem, UINT nMask, const CString* pText, int nLength,
                    LPARAM lParam)
{
    CWnd* pList = pEditor->GetParent();
    if (!pList)
        return;
    CWnd* pOwner = pList->GetParent();
    NMLVDISPINFO di {};
    di.hdr.hwndFrom = pList->GetSafeHwnd();
    di.hdr.idFrom = UINT_PTR(pEditor->GetDlgCtrlID());
    di.hdr.code = LVN_ENDLABELEDIT;
    di.item.mask = nMask;
    di.item.iItem = nItem;
    di.item.iSubItem = nSubItem;
    di.item.pszText = pText ? const_cast<LPSTR>((LPCTSTR)*pText) : nullptr;
    di.item.cchTextMax = nLength;
    di.item.lParam = lParam;
    if (pOwner)
        pOwner->SendMessage(WM_NOTIFY, WPARAM(pList->GetDlgCtrlID()), LPARAM(&di));
}

// The editor takes the font the list shows its cells in.
void vTakeListFont(CWnd* pEditor)
{
    if (CWnd* pList = pEditor->GetParent())
        pEditor->SendMessage(WM_SETFONT, WPARAM(pList->SendMessage(WM_GETFONT)), FALSE);
}

// Escape cancels and Enter ends the edit: both hand the focus back to the
// list, whose taking it ends the editor. False for any other character.
bool bEndingChar(CWnd* pEditor, UINT nChar, bool& bCancelled)
{
    if (nChar != VK_ESCAPE && nChar != VK_RETURN)
        return false;
    if (nChar == VK_ESCAPE)
        bCancelled = true;
    if (CWnd* pList = pEditor->GetParent())
        pList->SetFocus();
    return true;
}

// Keys the dialog would otherwise take for itself go to the editor now.
BOOL bDispatchNow(MSG* pMsg)
{
    TranslateMessage(pMsg);
    DispatchMessage(pMsg);
    return TRUE;
}

} // namespace listedit

BEGIN_MESSAGE_MAP(CListEditCtrl, CEdit)
    ON_WM_CREATE()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CListEditCtrl::CListEditCtrl(int nItem, int nSubItem, const CString& strInitText)
    : m_nItem(nItem), m_nSubItem(nSubItem), m_strInitText(strInitText)
{
}

int CListEditCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    listedit::vTakeListFont(this);
    SetWindowText(m_strInitText);
    SetFocus();
    SetSel(0, 0);
    SendMessage(EM_SCROLLCARET);
    return 0;
}

UINT CListEditCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }

BOOL CListEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_DELETE || GetKeyState(VK_CONTROL)))
        return listedit::bDispatchNow(pMsg);
    return CEdit::PreTranslateMessage(pMsg);
}

void CListEditCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_UP || nChar == VK_DOWN) {
        // The list moves its selection, which ends this edit.
        if (CWnd* pList = GetParent()) {
            pList->SetFocus();
            pList->PostMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        }
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CListEditCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (listedit::bEndingChar(this, nChar, m_bCancelled))
        return;
    auto* pFilter = dynamic_cast<CListCharFilter*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (pFilter && pFilter->bAcceptChar(nChar))
        CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CListEditCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    CString strText;
    GetWindowText(strText);
    listedit::vNotifyEndEdit(this, m_nItem, m_nSubItem, LVIF_TEXT, m_bCancelled ? nullptr : &strText,
                             strText.GetLength(), 0);
    DestroyWindow();
}

void CListEditCtrl::OnNcDestroy()
{
    CEdit::OnNcDestroy();
    delete this;
}

BEGIN_MESSAGE_MAP(CComboInListView, CComboBox)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
    ON_WM_KILLFOCUS()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CComboInListView::CComboInListView(int nItem, int nSubItem, const CStringList* pEntries)
    : m_nItem(nItem), m_nSubItem(nSubItem)
{
    if (!pEntries)
        return;
    POSITION pos = pEntries->GetHeadPosition();
    while (pos)
        m_lstEntries.AddTail(pEntries->GetNext(pos));
}

int CComboInListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    listedit::vTakeListFont(this);
    POSITION pos = m_lstEntries.GetHeadPosition();
    while (pos)
        AddString(m_lstEntries.GetNext(pos));
    SetFocus();
    return 0;
}

BOOL CComboInListView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return listedit::bDispatchNow(pMsg);
    return CComboBox::PreTranslateMessage(pMsg);
}

void CComboInListView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!listedit::bEndingChar(this, nChar, m_bCancelled))
        CComboBox::OnChar(nChar, nRepCnt, nFlags);
}

void CComboInListView::OnCloseUp()
{
    if (CWnd* pList = GetParent())
        pList->SetFocus();
}

void CComboInListView::OnKillFocus(CWnd* pNewWnd)
{
    const int nSel = GetCurSel();
    CComboBox::OnKillFocus(pNewWnd);
    CString strText;
    GetWindowText(strText);
    if (nSel != CB_ERR && strText.IsEmpty())
        GetLBText(nSel, strText);
    const LPARAM lData = nSel != CB_ERR ? LPARAM(GetItemData(nSel)) : 0;
    // A list closed without a choice leaves the cell alone.
    if (nSel != CB_ERR)
        listedit::vNotifyEndEdit(this, m_nItem, m_nSubItem, LVIF_TEXT | LVIF_PARAM, m_bCancelled ? nullptr : &strText,
                                 strText.GetLength(), lData);
    PostMessage(WM_CLOSE);
}

void CComboInListView::OnNcDestroy()
{
    CComboBox::OnNcDestroy();
    delete this;
}
