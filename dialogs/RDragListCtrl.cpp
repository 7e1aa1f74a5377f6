#include "dialogs/RDragListCtrl.h"

#include "designlink/TrussLists.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <algorithm>
#include <cctype>
#include <string>

BEGIN_MESSAGE_MAP(CRDragListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
END_MESSAGE_MAP()

namespace rdraglist {

// The parts of a text between separators; an empty text has one empty part.
std::vector<CString> vecSplit(const CString& s, LPCTSTR pszSep)
{
    std::vector<CString> parts;
    int nSep = int(std::char_traits<char>::length(pszSep));
    int nStart = 0;
    for (int n = s.Find(pszSep); n >= 0; n = s.Find(pszSep, nStart)) {
        parts.push_back(s.Mid(nStart, n - nStart));
        nStart = n + nSep;
    }
    parts.push_back(s.Mid(nStart));
    return parts;
}

constexpr int kMaxRowText = 255;

} // namespace rdraglist

void vSortStringsNumeric(CStringArray& arr)
{
    // An exchange sort: equal keys keep their order only as far as the
    // exchanges leave them.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < arr.GetSize(); ++j)
            if (strPadDigitRuns(arr[j]).Compare(strPadDigitRuns(arr[i])) < 0)
            {
                const CString t = arr[i];
                arr[i] = arr[j];
                arr[j] = t;
            }
}

CString strMergeTexts(const CString& strFirst, const CString& strSecond)
{
    CString s;
    s.Format("%s, %s", LPCTSTR(strFirst), LPCTSTR(strSecond));
    return s;
}

CRDragListCtrl::~CRDragListCtrl()
{
    if (bDragging)
        CImageList::EndDrag();
    delete pDragImage;
}

void CRDragListCtrl::vFillList(const CStringArray& entries)
{
    for (int i = 0; i < entries.GetSize(); ++i) {
        CString s = entries[i];
        if (s.Left(1) != "*") {
            int n = nAppendItem(s);
            SetItemData(n, s.Find(", ") >= 0 ? kRowMerged : kRowSingle);
            continue;
        }
        s.TrimLeft('*');
        std::vector<CString> parts = rdraglist::vecSplit(s, ";");
        CStringArray members;
        for (size_t k = 1; k < parts.size(); ++k)
            members.Add(parts[k]);
        vSortStringsNumeric(members);
        vAddGroup(parts[0], members);
    }
}

void CRDragListCtrl::vAddGroup(const CString& strName, const CStringArray& members)
{
    CString strFirst = members.GetSize() ? members[0] : CString();
    int n = nAppendItem(strName + " - " + strFirst);
    SetItemData(n, kRowGroupHeader);
    for (int i = 1; i < members.GetSize(); ++i) {
        n = nAppendItem(" - " + members[i]);
        SetItemData(n, DWORD_PTR(kRowGroupMember + i));
    }
}

void CRDragListCtrl::vInsertItem(int nRow, const CString& strText)
{
    nInsertAt(nRow, strText);
    SetColumnWidth(0, LVSCW_AUTOSIZE);
}

int CRDragListCtrl::nAppendItem(const CString& strText) { return nInsertAt(GetItemCount(), strText); }

int CRDragListCtrl::nInsertAt(int nRow, const CString& strText)
{
    int n = InsertItem(nRow, strText);
    if (n >= 0)
        SetItemData(n, kRowPlain);
    return n;
}

void CRDragListCtrl::vSplitItem(int nRow)
{
    CString s = GetItemText(nRow, 0);
    DeleteItem(nRow);
    int n = nRow;
    for (const CString& part : rdraglist::vecSplit(s, ", ")) {
        int k = nInsertAt(n++, part);
        SetItemData(k, kRowSingle);
    }
    SetColumnWidth(0, LVSCW_AUTOSIZE);
}

int CRDragListCtrl::nGetFirstSelected() const { return GetNextItem(-1, LVNI_SELECTED); }

int CRDragListCtrl::nSelectItem(int nRow)
{
    SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    RedrawItems(nRow, nRow);
    return nRow;
}

void CRDragListCtrl::vGetItemText(int nRow, CString& strText) const { strText = GetItemText(nRow, 0); }

int CRDragListCtrl::nRowAt(int y) const { return HitTest(CPoint(2, y)); }

void CRDragListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    CListCtrl::OnLButtonDown(nFlags, point);
    int nRow = nRowAt(point.y);
    if (nRow >= 0)
        SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CRDragListCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pNM = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    nDragIndex = pNM->iItem;
    nDropIndex = 0;
    POINT ptImage{};
    delete pDragImage;
    pDragImage = CreateDragImage(nDragIndex, &ptImage);
    if (!pDragImage)
        return;
    // The picture hangs 15 pixels right of and below the pointer.
    pDragImage->BeginDrag(0, CPoint(-15, -15));
    CPoint pt = pNM->ptAction;
    ClientToScreen(&pt);
    CImageList::DragEnter(nullptr, pt);
    bDragging = TRUE;
    SetCapture();
}

void CRDragListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!bDragging) {
        CListCtrl::OnMouseMove(nFlags, point);
        return;
    }
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CImageList::DragMove(ptScreen);
    CRect rcClient;
    GetClientRect(&rcClient);
    int nOld = nDropIndex;
    nDropIndex = rcClient.PtInRect(point) ? nRowAt(point.y) : -1;
    if (nOld != nDropIndex) {
        for (int i = 0; i < GetItemCount(); ++i)
            SetItemState(i, i == nDropIndex ? LVIS_DROPHILITED : 0, LVIS_DROPHILITED);
    }
}

void CRDragListCtrl::vEndDrag()
{
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    delete pDragImage;
    pDragImage = nullptr;
    bDragging = FALSE;
    ReleaseCapture();
    for (int i = 0; i < GetItemCount(); ++i)
        SetItemState(i, 0, LVIS_DROPHILITED);
}

BOOL CRDragListCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && bDragging) {
        vEndDrag();
        nDragIndex = nDropIndex = -1;
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

int CRDragListCtrl::nBlockEnd(int nHeader) const
{
    int nEnd = nHeader + 1;
    if (nRowData(nHeader) == kRowGroupHeader)
        while (nEnd < GetItemCount() && nRowData(nEnd) >= kRowGroupMember)
            ++nEnd;
    return nEnd;
}

bool CRDragListCtrl::bDropMove(int nDrop)
{
    while (nDragIndex > 0 && nRowData(nDragIndex) >= kRowGroupMember)
        --nDragIndex;
    while (nDrop > 0 && nDrop < GetItemCount() && nRowData(nDrop) >= kRowGroupMember)
        --nDrop;
    if (nDrop == nDragIndex)
        return false;
    int nEnd = nBlockEnd(nDragIndex);
    // A block dropped inside itself stays where it is.
    if (nDrop > nDragIndex && nDrop < nEnd)
        return false;
    struct Row
    {
        char text[rdraglist::kMaxRowText + 1];
        LVITEM item;
    };
    std::vector<Row> block(size_t(nEnd - nDragIndex));
    for (int i = nDragIndex; i < nEnd; ++i) {
        Row& r = block[size_t(i - nDragIndex)];
        r.item = LVITEM{};
        r.item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        r.item.iItem = i;
        r.item.pszText = r.text;
        r.item.cchTextMax = sizeof(r.text);
        r.item.stateMask = LVIS_FOCUSED | LVIS_SELECTED | LVIS_DROPHILITED;
        r.text[0] = 0;
        SendMessage(LVM_GETITEM, 0, LPARAM(&r.item));
    }
    for (size_t k = 0; k < block.size(); ++k) {
        block[k].item.iItem = nDrop + int(k);
        InsertItem(&block[k].item);
    }
    // The rows inserted above the old block moved it down.
    int nOld = nDrop < nDragIndex ? nDragIndex + int(block.size()) : nDragIndex;
    for (size_t k = 0; k < block.size(); ++k)
        DeleteItem(nOld);
    return true;
}

bool CRDragListCtrl::bDropMerge(int nDrop)
{
    auto bMergeable = [this](int nRow) {
        int d = nRowData(nRow);
        return d != kRowPlain && d != kRowGroupHeader && d < kRowGroupMember;
    };
    if (nDrop == nDragIndex || nDrop < 0 || !bMergeable(nDrop) || !bMergeable(nDragIndex))
        return false;
    CString s = pfnMergeText(GetItemText(nDrop, 0), GetItemText(nDragIndex, 0));
    SetItemText(nDrop, 0, s.Left(rdraglist::kMaxRowText));
    SetItemData(nDrop, kRowMerged);
    DeleteItem(nDragIndex);
    SetColumnWidth(0, LVSCW_AUTOSIZE);
    return true;
}

bool CRDragListCtrl::bRemoveDragged()
{
    while (nDragIndex > 0 && nRowData(nDragIndex) >= kRowGroupMember)
        --nDragIndex;
    int nCount = nBlockEnd(nDragIndex) - nDragIndex;
    CWnd* pParent = GetParent();
    for (int i = 0; i < nCount; ++i) {
        if (pParent)
            pParent->SendMessage(kMsgRemoveRow, WPARAM(GetDlgCtrlID()), LPARAM(nDragIndex));
        DeleteItem(nDragIndex);
    }
    return nCount > 0;
}

void CRDragListCtrl::vNotifyChanged()
{
    NMHDR hdr{};
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    hdr.code = kNotifyChanged;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_NOTIFY, WPARAM(hdr.idFrom), LPARAM(&hdr));
    Invalidate();
}

void CRDragListCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!bDragging) {
        CListCtrl::OnLButtonUp(nFlags, point);
        return;
    }
    vEndDrag();
    if (nDragIndex < 0 || nDragIndex >= GetItemCount())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    bool bChanged = false;
    if (rcClient.PtInRect(point)) {
        int nHit = nRowAt(point.y);
        if (bMergeMode)
            bChanged = bDropMerge(nHit >= 0 ? nHit : GetItemCount() - 1);
        else
            bChanged = bDropMove(nHit >= 0 ? nHit : GetItemCount());
    } else {
        bChanged = bRemoveDragged();
    }
    nDragIndex = nDropIndex = -1;
    if (bChanged)
        vNotifyChanged();
}

std::vector<int> CRDragListCtrl::vecSeparatorRows() const
{
    std::vector<int> rows;
    if (nSeparatorEvery <= 0 || (GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return rows;
    for (int i = GetTopIndex(); i < GetItemCount(); ++i)
        if (i % nSeparatorEvery == 0)
            rows.push_back(i);
    return rows;
}

void CRDragListCtrl::OnPaint()
{
    Default();
    std::vector<int> rows = vecSeparatorRows();
    if (rows.empty())
        return;
    CClientDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    for (int nRow : rows) {
        CRect rc;
        if (!GetItemRect(nRow, &rc, 0))
            continue;
        dc.MoveTo(rcClient.left, rc.top);
        dc.LineTo(rcClient.right, rc.top);
    }
}
