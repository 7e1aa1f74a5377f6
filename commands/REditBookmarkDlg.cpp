/*
 * Lets the user edit the document's 3D bookmarks in a list, working on a separate array of
 * pointers to the same bookmark objects. A row number is the index into m_aWorking, so each
 * insertion, removal or move has to change the array and the list control alike and then renumber
 * the keys. Bookmarks made or taken away during the session are also noted in m_aMade and
 * m_aRemoved, which settle ownership at the end. OK deletes the removed ones and writes the new
 * order to the document; Cancel deletes the made ones and leaves the document's array as it was.
 */
#include "commands/REditBookmarkDlg.h"

#include "app/KapDoc.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "view3d/R3DView.h"

namespace kveditbookmark
{
// The dialog's buttons follow its right edge; the list grows with it.
constexpr int nResizeList = 15;
constexpr int nResizeButtons = 6;
// Rows beyond this count have no key; the same number is the modulus that turns the tenth row's
// key into 0.
constexpr int nKeyedRows = 10;
} // namespace kveditbookmark

// ---- the list ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRBookmarkDragListCtrl, CRDragListCtrl)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CRBookmarkDragListCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A release that ends no drag is an ordinary click and goes to the base class.
    if (!bDragging) {
        CRDragListCtrl::OnLButtonUp(nFlags, point);
        return;
    }
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    delete pDragImage;
    pDragImage = nullptr;
    bDragging = FALSE;
    ReleaseCapture();
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemState(i, 0, LVIS_DROPHILITED);
    // The dragged row is saved before the indices are reset, because the move or removal below
    // still needs it.
    const int nDragged = nDragIndex;
    nDragIndex = nDropIndex = -1;
    if (nDragged < 0 || nDragged >= GetItemCount() || m_pOwner == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The release point decides: outside the client area the bookmark is removed, on a row it goes
    // in front of or onto that place, and in the empty space below the rows it goes to the end.
    if (!rcClient.PtInRect(point)) {
        m_pOwner->vRemoveRow(nDragged);
        return;
    }
    const int nHit = HitTest(point);
    m_pOwner->vMoveRow(nDragged, nHit >= 0 ? nHit : GetItemCount());
    Invalidate();
}

// ---- the dialog ----------------------------------------------------------

BEGIN_MESSAGE_MAP(CREditBookmarkDlg, CRDialog)
    ON_BN_CLICKED(IDC_NEW, OnNew)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_RENAME, OnRename)
    ON_BN_CLICKED(IDC_GOTO, OnGoTo)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnItemChanged)
    ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, OnEndLabelEdit)
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnClickList)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnDblClickList)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CREditBookmarkDlg::CREditBookmarkDlg(CKapDoc* pDoc, CR3DView* pView, CWnd* pParent)
    : CRDialog(IDD, pParent), m_pDoc(pDoc), m_pView(pView)
{
    m_strPlacementKey = "3DBookmarkDialog";
}

CREditBookmarkDlg::~CREditBookmarkDlg() = default;

CString CREditBookmarkDlg::strKeyOf(int nRow)
{
    CString str;
    // Row 0 gives 1 % 10 = 1, row 8 gives 9, row 9 gives 10 % 10 = 0, and row 10 gets an empty
    // text.
    if (nRow >= 0 && nRow < kveditbookmark::nKeyedRows)
        str.Format("%d", (nRow + 1) % kveditbookmark::nKeyedRows);
    return str;
}

CRBookmark* CREditBookmarkDlg::pAt(int nRow) const
{
    // Out-of-range rows, including the -1 that stands for no selection, give null, which callers
    // use as their check.
    return nRow >= 0 && nRow < m_aWorking.GetSize() ? static_cast<CRBookmark*>(m_aWorking.GetAt(nRow)) : nullptr;
}

int CREditBookmarkDlg::nSelected() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CREditBookmarkDlg::vSelect(int nRow)
{
    if (nRow < 0 || nRow >= m_list.GetItemCount())
        return;
    m_list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(nRow, FALSE);
}

BOOL CREditBookmarkDlg::OnInitDialog()
{
    using namespace kveditbookmark;
    CRDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LIST, this);
    // The owner must be set before a drag can end, since the list drops the result of a drag
    // without one.
    m_list.m_pOwner = this;
    vAddResizeItem(IDC_LIST, nResizeList);
    for (int nID : {int(IDOK), int(IDCANCEL), int(IDC_NEW), int(IDC_DELETE), int(IDC_RENAME), int(IDC_GOTO)})
        vAddResizeItem(nID, nResizeButtons);
    // Append copies the pointers, not the bookmarks, so the document's own array keeps its order
    // and contents until OK.
    if (m_pDoc != nullptr && m_pDoc->pGetBookmarkAr() != nullptr)
        m_aWorking.Append(*m_pDoc->pGetBookmarkAr());
    if (m_images.Create(IDB_ROWS, 16, 0, RGB(255, 255, 255)))
        m_list.SetImageList(m_images.GetSafeHandle(), LVSIL_SMALL);
    CString strName, strKey;
    strName.LoadString(IDS_COLUMN_NAME);
    strKey.LoadString(IDS_COLUMN_KEY);
    m_list.InsertColumn(COL_NAME, strName, LVCFMT_LEFT, 60);
    m_list.InsertColumn(COL_KEY, strKey, LVCFMT_LEFT, 40);
    // Set only once both columns exist, because a size message can reach vSizeColumns before that.
    m_bColumns = true;
    vSizeColumns();
    for (int i = 0; i < int(m_aWorking.GetSize()); ++i)
        m_list.InsertItem(i, pAt(i)->m_strName);
    vRenumberKeys();
    // On an empty list this passes -1, which vSelect ignores.
    vSelect(m_list.GetItemCount() - 1);
    vUpdateButtons();
    return TRUE;
}

void CREditBookmarkDlg::vSizeColumns()
{
    if (!m_bColumns || m_list.GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    m_list.GetWindowRect(&rc);
    // Room is kept for a vertical scroll bar whether or not it is shown. With a window 222 wide
    // and a bar of 17, w is 200 and the columns get 120 and 80.
    const int w = rc.Width() - GetSystemMetrics(SM_CXVSCROLL) - 5;
    m_list.SetColumnWidth(COL_NAME, w * 60 / 100);
    m_list.SetColumnWidth(COL_KEY, w * 40 / 100);
}

void CREditBookmarkDlg::OnSize(UINT nType, int cx, int cy)
{
    CRDialog::OnSize(nType, cx, cy);
    vSizeColumns();
}

void CREditBookmarkDlg::vRenumberKeys()
{
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemText(i, COL_KEY, strKeyOf(i));
}

void CREditBookmarkDlg::vUpdateButtons()
{
    const BOOL bSelected = nSelected() >= 0;
    for (int nID : {int(IDC_DELETE), int(IDC_RENAME), int(IDC_GOTO)})
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->EnableWindow(bSelected);
}

void CREditBookmarkDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    vUpdateButtons();
}

void CREditBookmarkDlg::OnNew()
{
    if (m_pView == nullptr)
        return;
    // The new name is free among the bookmarks the editor holds now.
    CRBookmarkAr aNames;
    aNames.Append(m_aWorking);
    CRBookmark* pBookmark = m_pView->pNewBookmark(&aNames);
    // The temporary array only borrowed the pointers for the name check; it is emptied before it
    // goes out of scope, as the bookmarks stay in use in m_aWorking.
    aNames.RemoveAll();
    // Noted as made here, so that Cancel can delete it.
    m_aMade.Add(pBookmark);
    m_aWorking.Add(pBookmark);
    const int nRow = m_list.InsertItem(m_list.GetItemCount(), pBookmark->m_strName);
    vRenumberKeys();
    // The list needs the focus before EditLabel can open the name for editing.
    m_list.SetFocus();
    vSelect(nRow);
    vUpdateButtons();
    m_list.EditLabel(nRow);
}

void CREditBookmarkDlg::vRemoveRow(int nRow)
{
    CRBookmark* pBookmark = pAt(nRow);
    if (pBookmark == nullptr)
        return;
    // The object is kept alive until the dialog closes, since after Cancel the document still
    // refers to it.
    m_aRemoved.Add(pBookmark);
    m_aWorking.RemoveAt(nRow);
    m_list.DeleteItem(nRow);
    // The row that moved up into the gap is selected, or the new last row if the last one was
    // removed.
    vSelect(nRow < m_list.GetItemCount() ? nRow : m_list.GetItemCount() - 1);
    vRenumberKeys();
    vUpdateButtons();
}

void CREditBookmarkDlg::OnDelete() { vRemoveRow(nSelected()); }

void CREditBookmarkDlg::vMoveRow(int nFrom, int nTo)
{
    CRBookmark* pBookmark = pAt(nFrom);
    if (pBookmark == nullptr || nTo < 0 || nTo > m_aWorking.GetSize())
        return;
    m_aWorking.InsertAt(nTo, pBookmark);
    // The insertion shifts the old entry down by one if it lay at or after nTo. With A B C D,
    // moving 3 to 1 gives A D B C D and index 4 is removed; moving 0 to 2 gives A B A C D and
    // index 0 is removed, leaving B A C D.
    m_aWorking.RemoveAt(nTo <= nFrom ? nFrom + 1 : nFrom);
    // The rows themselves stay where they are; their names are rewritten from the reordered array.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (CRBookmark* p = pAt(i))
            m_list.SetItemText(i, COL_NAME, p->m_strName);
    vRenumberKeys();
    // After a downward move the removal pulls the entry up by one, so moving 0 to 2 selects row 1.
    vSelect(nTo <= nFrom ? nTo : nTo - 1);
}

void CREditBookmarkDlg::OnRename()
{
    const int nRow = nSelected();
    if (nRow >= 0) {
        m_list.SetFocus();
        m_list.EditLabel(nRow);
    }
}

void CREditBookmarkDlg::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pInfo = reinterpret_cast<const NMLVDISPINFO*>(pNMHDR);
    *pResult = FALSE;
    CRBookmark* pEdited = pAt(pInfo->item.iItem);
    // The text is null when the edit was cancelled. With the result left FALSE the list keeps the
    // old name, as it does for an empty one.
    if (pEdited == nullptr || pInfo->item.pszText == nullptr || pInfo->item.pszText[0] == '\0')
        return;
    const CString strName = pInfo->item.pszText;
    for (INT_PTR i = 0; i < m_aWorking.GetSize(); ++i)
        if (m_aWorking.GetAt(i) != pEdited && static_cast<CRBookmark*>(m_aWorking.GetAt(i))->m_strName == strName) {
            MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
    pEdited->m_strName = strName;
    *pResult = TRUE;
}

void CREditBookmarkDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pItem = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    // A click in the key column selects the row as well.
    if (pItem->iSubItem == COL_KEY && pItem->iItem >= 0)
        vSelect(pItem->iItem);
    vUpdateButtons();
}

void CREditBookmarkDlg::OnDblClickList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnGoTo();
}

void CREditBookmarkDlg::OnGoTo()
{
    const int nRow = nSelected();
    if (nRow < 0)
        return;
    // The view is copied and the row read before OnOK closes the dialog. The row is still the
    // right index afterwards, because OnOK has just given the document the same order.
    CR3DView* pView = m_pView;
    OnOK();
    if (pView != nullptr)
        pView->vGoToBookmarkIndex(nRow, true, false);
}

void CREditBookmarkDlg::OnOK()
{
    // Removed bookmarks are deleted whether they came from the document or were made in this
    // session; none of them is in m_aWorking any more.
    for (INT_PTR i = 0; i < m_aRemoved.GetSize(); ++i)
        delete m_aRemoved.GetAt(i);
    m_aRemoved.RemoveAll();
    // Emptied without deleting: the made bookmarks that remain pass to the document with
    // m_aWorking.
    m_aMade.RemoveAll();
    if (m_pDoc != nullptr && m_pDoc->pGetBookmarkAr() != nullptr) {
        CRBookmarkAr* pArray = m_pDoc->pGetBookmarkAr();
        pArray->RemoveAll();
        pArray->Append(m_aWorking);
        m_pDoc->vSetModified(true);
    }
    CRDialog::OnOK();
}

void CREditBookmarkDlg::OnCancel()
{
    // Includes bookmarks made and then removed again, which are in both arrays; m_aRemoved is
    // therefore only emptied, and its other entries still belong to the document.
    for (INT_PTR i = 0; i < m_aMade.GetSize(); ++i)
        delete m_aMade.GetAt(i);
    m_aMade.RemoveAll();
    m_aRemoved.RemoveAll();
    CRDialog::OnCancel();
}
