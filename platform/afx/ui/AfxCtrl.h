// The control classes. They add no data to CWnd, so a control reached with
// GetDlgItem may be used through them ((CComboBox*)GetDlgItem(id)), as the
// program's code does.
#pragma once

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"

class CImageList;

class CStatic : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF)
    {
        return CWnd::CreateEx(0, WC_STATIC, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    HBITMAP SetBitmap(HBITMAP h) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)h); }
    HBITMAP GetBitmap() const { return (HBITMAP)SendMessage(STM_GETIMAGE, IMAGE_BITMAP); }
    HICON SetIcon(HICON h) { return (HICON)SendMessage(STM_SETICON, (WPARAM)h); }
    HICON GetIcon() const { return (HICON)SendMessage(STM_GETICON); }
};

class CButton : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(0, WC_BUTTON, lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
    UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    HBITMAP SetBitmap(HBITMAP h) { return (HBITMAP)SendMessage(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)h); }
    HICON SetIcon(HICON h) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)h); }
    void Click() { SendMessage(BM_CLICK); }
    // Owner-drawn buttons override this; the parent's WM_DRAWITEM reaches it.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_DRAWITEM) { DrawItem((LPDRAWITEMSTRUCT)lParam); return TRUE; }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
};

class CEdit : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(WS_EX_CLIENTEDGE, WC_EDIT, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    void SetLimitText(UINT n) { SendMessage(EM_LIMITTEXT, n); }
    void LimitText(int n = 0) { SendMessage(EM_LIMITTEXT, WPARAM(n)); }
    UINT GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
    void SetSel(int nStart, int nEnd, BOOL = FALSE) { SendMessage(EM_SETSEL, WPARAM(nStart), LPARAM(nEnd)); }
    void SetSel(DWORD dwSelection, BOOL = FALSE) { SendMessage(EM_SETSEL, LOWORD(dwSelection), HIWORD(dwSelection)); }
    void GetSel(int& nStart, int& nEnd) const
    {
        DWORD a = 0, b = 0;
        SendMessage(EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
        nStart = int(a);
        nEnd = int(b);
    }
    DWORD GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
    void ReplaceSel(LPCTSTR lpszNewText, BOOL = FALSE) { SendMessage(EM_REPLACESEL, 0, (LPARAM)lpszNewText); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, bReadOnly)); }
    BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL b = TRUE) { SendMessage(EM_SETMODIFY, b); }
    int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
    int LineIndex(int nLine = -1) const { return int(SendMessage(EM_LINEINDEX, WPARAM(nLine))); }
    int LineLength(int nLine = -1) const { return int(SendMessage(EM_LINELENGTH, WPARAM(nLine))); }
    int LineFromChar(int nIndex = -1) const { return int(SendMessage(EM_LINEFROMCHAR, WPARAM(nIndex))); }
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
    {
        *(WORD*)lpszBuffer = WORD(nMaxLength);
        return int(SendMessage(EM_GETLINE, WPARAM(nIndex), (LPARAM)lpszBuffer));
    }
    void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, WPARAM((BYTE)ch)); }
    BOOL CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
    BOOL Undo() { return BOOL(SendMessage(EM_UNDO)); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
};

// Character positions count a paragraph end as one character; the text
// of WM_GETTEXT ends its lines with "\r\n".
class CRichEditCtrl : public CEdit
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(0, RICHEDIT_CLASS, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
    long StreamIn(int nFormat, EDITSTREAM& es) { return long(SendMessage(EM_STREAMIN, WPARAM(nFormat), (LPARAM)&es)); }
    long StreamOut(int nFormat, EDITSTREAM& es) { return long(SendMessage(EM_STREAMOUT, WPARAM(nFormat), (LPARAM)&es)); }
    void GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr); }
    void GetSel(long& nStartChar, long& nEndChar) const
    {
        CHARRANGE cr{0, 0};
        GetSel(cr);
        nStartChar = cr.cpMin;
        nEndChar = cr.cpMax;
    }
    void SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr); }
    void SetSel(long nStartChar, long nEndChar)
    {
        // The control counts characters in 32 bits, as the message does.
        CHARRANGE cr{LONG(nStartChar), LONG(nEndChar)};
        SetSel(cr);
    }
    long GetSelText(LPSTR lpBuf) const { return long(SendMessage(EM_GETSELTEXT, 0, (LPARAM)lpBuf)); }
    CString GetSelText() const
    {
        CHARRANGE cr{0, 0};
        GetSel(cr);
        const int n = int(cr.cpMax - cr.cpMin);
        CString s;
        if (n <= 0)
            return s;
        const long nGot = GetSelText(s.GetBuffer(n + 1));
        s.ReleaseBuffer(int(nGot));
        return s;
    }
    long GetTextLength() const { return long(SendMessage(WM_GETTEXTLENGTH)); }
    long GetTextLengthEx(DWORD dwFlags, UINT uCodePage = 1252) const
    {
        GETTEXTLENGTHEX g{dwFlags, uCodePage};
        return long(SendMessage(EM_GETTEXTLENGTHEX, (WPARAM)&g));
    }
    long LineFromChar(long nIndex) const { return long(SendMessage(EM_EXLINEFROMCHAR, 0, nIndex)); }
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const
    {
        cf.cbSize = sizeof cf;
        return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf));
    }
    BOOL SetSelectionCharFormat(CHARFORMAT& cf)
    {
        cf.cbSize = sizeof cf;
        return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf));
    }
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const
    {
        cf.cbSize = sizeof cf;
        return DWORD(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf));
    }
    BOOL SetDefaultCharFormat(CHARFORMAT& cf)
    {
        cf.cbSize = sizeof cf;
        return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf));
    }
    DWORD GetParaFormat(PARAFORMAT& pf) const
    {
        pf.cbSize = sizeof pf;
        return DWORD(SendMessage(EM_GETPARAFORMAT, 0, (LPARAM)&pf));
    }
    BOOL SetParaFormat(PARAFORMAT& pf)
    {
        pf.cbSize = sizeof pf;
        return BOOL(SendMessage(EM_SETPARAFORMAT, 0, (LPARAM)&pf));
    }
    BOOL SetZoom(int nNumerator, int nDenominator) { return BOOL(SendMessage(EM_SETZOOM, WPARAM(nNumerator), LPARAM(nDenominator))); }
    BOOL GetZoom(int& nNumerator, int& nDenominator) const
    {
        return BOOL(SendMessage(EM_GETZOOM, (WPARAM)&nNumerator, (LPARAM)&nDenominator));
    }
    DWORD SetEventMask(DWORD dwEventMask) { return DWORD(SendMessage(EM_SETEVENTMASK, 0, LPARAM(dwEventMask))); }
    DWORD GetEventMask() const { return DWORD(SendMessage(EM_GETEVENTMASK)); }
    void HideSelection(BOOL bHide, BOOL bPerm) { SendMessage(EM_HIDESELECTION, bHide, bPerm); }
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) { return COLORREF(SendMessage(EM_SETBKGNDCOLOR, bSysColor, LPARAM(cr))); }
};

class CComboBox : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(0, WC_COMBOBOX, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return int(SendMessage(CB_SETCURSEL, WPARAM(nSelect))); }
    int AddString(LPCTSTR lpszString) { return int(SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString)); }
    int InsertString(int nIndex, LPCTSTR lpszString) { return int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), (LPARAM)lpszString)); }
    int DeleteString(UINT nIndex) { return int(SendMessage(CB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetLBText(int nIndex, LPTSTR lpszText) const { return int(SendMessage(CB_GETLBTEXT, WPARAM(nIndex), (LPARAM)lpszText)); }
    void GetLBText(int nIndex, CString& rString) const
    {
        int n = GetLBTextLen(nIndex);
        rString.Empty();
        if (n < 0)
            return;
        SendMessage(CB_GETLBTEXT, WPARAM(nIndex), (LPARAM)rString.GetBuffer(n + 1));
        rString.ReleaseBuffer();
    }
    int GetLBTextLen(int nIndex) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(nIndex))); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const { return int(SendMessage(CB_FINDSTRING, WPARAM(nStartAfter), (LPARAM)lpszString)); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(nIndexStart), (LPARAM)lpszFind)); }
    int SelectString(int nStartAfter, LPCTSTR lpszString) { return int(SendMessage(CB_SELECTSTRING, WPARAM(nStartAfter), (LPARAM)lpszString)); }
    DWORD_PTR GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return int(SendMessage(CB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData))); }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* p) { return SetItemData(nIndex, (DWORD_PTR)p); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    void SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, WPARAM(nExtent)); }
    UINT GetHorizontalExtent() const { return UINT(SendMessage(CB_GETHORIZONTALEXTENT)); }
    BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
    BOOL LimitText(int nMaxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(nMaxChars))); }
    DWORD GetEditSel() const { return DWORD(SendMessage(CB_GETEDITSEL)); }
    BOOL SetEditSel(int nStartChar, int nEndChar) { return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar))); }
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(nIndex), cyItemHeight)); }
    int GetItemHeight(int nIndex) const { return int(SendMessage(CB_GETITEMHEIGHT, WPARAM(nIndex))); }
    int SetDroppedWidth(UINT nWidth) { return int(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
    int GetDroppedWidth() const { return int(SendMessage(CB_GETDROPPEDWIDTH)); }
    // Owner-drawn combos override these; the parent's WM_DRAWITEM and
    // WM_MEASUREITEM reach them.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_DRAWITEM) { DrawItem((LPDRAWITEMSTRUCT)lParam); return TRUE; }
        if (message == WM_MEASUREITEM) { MeasureItem((LPMEASUREITEMSTRUCT)lParam); return TRUE; }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
};

class CListBox : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(WS_EX_CLIENTEDGE, WC_LISTBOX, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return int(SendMessage(LB_SETCURSEL, WPARAM(nSelect))); }
    int GetSel(int nIndex) const { return int(SendMessage(LB_GETSEL, WPARAM(nIndex))); }
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return int(SendMessage(LB_SETSEL, bSelect, nIndex)); }
    int GetSelCount() const { return int(SendMessage(LB_GETSELCOUNT)); }
    int GetSelItems(int nMaxItems, LPINT rgIndex) const { return int(SendMessage(LB_GETSELITEMS, WPARAM(nMaxItems), (LPARAM)rgIndex)); }
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) { return int(SendMessage(LB_SELITEMRANGE, bSelect, MAKELPARAM(nFirstItem, nLastItem))); }
    int AddString(LPCTSTR s) { return int(SendMessage(LB_ADDSTRING, 0, (LPARAM)s)); }
    int InsertString(int n, LPCTSTR s) { return int(SendMessage(LB_INSERTSTRING, WPARAM(n), (LPARAM)s)); }
    int DeleteString(UINT n) { return int(SendMessage(LB_DELETESTRING, n)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetText(int n, LPTSTR s) const { return int(SendMessage(LB_GETTEXT, WPARAM(n), (LPARAM)s)); }
    void GetText(int n, CString& r) const
    {
        int len = GetTextLen(n);
        r.Empty();
        if (len < 0)
            return;
        SendMessage(LB_GETTEXT, WPARAM(n), (LPARAM)r.GetBuffer(len + 1));
        r.ReleaseBuffer();
    }
    int GetTextLen(int n) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(n))); }
    int FindString(int nStartAfter, LPCTSTR s) const { return int(SendMessage(LB_FINDSTRING, WPARAM(nStartAfter), (LPARAM)s)); }
    int FindStringExact(int nStartAfter, LPCTSTR s) const { return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(nStartAfter), (LPARAM)s)); }
    int SelectString(int nStartAfter, LPCTSTR s) { return int(SendMessage(LB_SELECTSTRING, WPARAM(nStartAfter), (LPARAM)s)); }
    DWORD_PTR GetItemData(int n) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(n))); }
    int SetItemData(int n, DWORD_PTR d) { return int(SendMessage(LB_SETITEMDATA, WPARAM(n), LPARAM(d))); }
    void* GetItemDataPtr(int n) const { return (void*)GetItemData(n); }
    int SetItemDataPtr(int n, void* p) { return SetItemData(n, (DWORD_PTR)p); }
    int GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int n) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(n))); }
    int GetCaretIndex() const { return int(SendMessage(LB_GETCARETINDEX)); }
    int SetCaretIndex(int n, BOOL = TRUE) { return int(SendMessage(LB_SETCARETINDEX, WPARAM(n))); }
    int GetItemRect(int n, LPRECT r) const { return int(SendMessage(LB_GETITEMRECT, WPARAM(n), (LPARAM)r)); }
    int SetItemHeight(int n, UINT cy) { return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(n), cy)); }
    int GetItemHeight(int n) const { return int(SendMessage(LB_GETITEMHEIGHT, WPARAM(n))); }
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const
    {
        LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
        bOutside = HIWORD(r);
        return LOWORD(r);
    }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return BOOL(SendMessage(LB_SETTABSTOPS, WPARAM(nTabStops), (LPARAM)rgTabStops)); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_DRAWITEM) { DrawItem((LPDRAWITEMSTRUCT)lParam); return TRUE; }
        if (message == WM_MEASUREITEM) { MeasureItem((LPMEASUREITEMSTRUCT)lParam); return TRUE; }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
};

class CListCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEW, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
    int InsertColumn(int nCol, LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1)
    {
        LVCOLUMN c{};
        c.mask = LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0) | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
        c.fmt = nFormat;
        c.cx = nWidth;
        c.pszText = (LPSTR)lpszHeading;
        c.iSubItem = nSubItem;
        return int(SendMessage(LVM_INSERTCOLUMN, WPARAM(nCol), (LPARAM)&c));
    }
    BOOL DeleteColumn(int nCol) { return BOOL(SendMessage(LVM_DELETECOLUMN, WPARAM(nCol))); }
    int GetColumnWidth(int nCol) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(nCol))); }
    BOOL SetColumnWidth(int nCol, int cx) { return BOOL(SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(nCol), cx)); }
    int InsertItem(int nItem, LPCTSTR lpszItem)
    {
        LVITEM it{};
        it.mask = LVIF_TEXT;
        it.iItem = nItem;
        it.pszText = (LPSTR)lpszItem;
        return int(SendMessage(LVM_INSERTITEM, 0, (LPARAM)&it));
    }
    int InsertItem(const LVITEM* pItem) { return int(SendMessage(LVM_INSERTITEM, 0, (LPARAM)pItem)); }
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
    {
        LVITEM it{};
        it.iSubItem = nSubItem;
        it.pszText = (LPSTR)lpszText;
        return BOOL(SendMessage(LVM_SETITEMTEXT, WPARAM(nItem), (LPARAM)&it));
    }
    CString GetItemText(int nItem, int nSubItem) const
    {
        char buf[1024];
        LVITEM it{};
        it.iSubItem = nSubItem;
        it.pszText = buf;
        it.cchTextMax = sizeof(buf);
        buf[0] = 0;
        SendMessage(LVM_GETITEMTEXT, WPARAM(nItem), (LPARAM)&it);
        return CString(buf);
    }
    BOOL SetItemData(int nItem, DWORD_PTR dwData)
    {
        LVITEM it{};
        it.mask = LVIF_PARAM;
        it.iItem = nItem;
        it.lParam = LPARAM(dwData);
        return BOOL(SendMessage(LVM_SETITEM, 0, (LPARAM)&it));
    }
    DWORD_PTR GetItemData(int nItem) const
    {
        LVITEM it{};
        it.mask = LVIF_PARAM;
        it.iItem = nItem;
        SendMessage(LVM_GETITEM, 0, (LPARAM)&it);
        return DWORD_PTR(it.lParam);
    }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask)
    {
        LVITEM it{};
        it.state = nState;
        it.stateMask = nMask;
        return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), (LPARAM)&it));
    }
    UINT GetItemState(int nItem, UINT nMask) const { return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(nItem), nMask)); }
    BOOL GetCheck(int nItem) const { return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
    BOOL SetCheck(int nItem, BOOL bCheck = TRUE) { return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? 2 : 1), LVIS_STATEIMAGEMASK); }
    int GetNextItem(int nItem, int nFlags) const { return int(SendMessage(LVM_GETNEXTITEM, WPARAM(nItem), MAKELPARAM(nFlags, 0))); }
    UINT GetSelectedCount() const { return UINT(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // Positions are the selected item's index plus one; 0 ends the walk.
    void* GetFirstSelectedItemPosition() const { return (void*)(INT_PTR)(GetNextItem(-1, LVNI_SELECTED) + 1); }
    int GetNextSelectedItem(void*& pos) const
    {
        int n = int((INT_PTR)pos) - 1;
        pos = (void*)(INT_PTR)(GetNextItem(n, LVNI_SELECTED) + 1);
        return n;
    }
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const { return int(SendMessage(LVM_FINDITEM, WPARAM(nStart), (LPARAM)pFindInfo)); }
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return BOOL(SendMessage(LVM_SORTITEMS, WPARAM(dwData), (LPARAM)pfnCompare)); }
    BOOL EnsureVisible(int nItem, BOOL) { return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(nItem))); }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT) const { return BOOL(SendMessage(LVM_GETITEMRECT, WPARAM(nItem), (LPARAM)lpRect)); }
    int HitTest(LVHITTESTINFO* pInfo) const { return int(SendMessage(LVM_HITTEST, 0, (LPARAM)pInfo)); }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const
    {
        LVHITTESTINFO h{};
        h.pt = pt;
        int r = HitTest(&h);
        if (pFlags)
            *pFlags = h.flags;
        return r;
    }
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(dwNewStyle))); }
    DWORD GetExtendedStyle() const { return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    int GetTopIndex() const { return int(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return int(SendMessage(LVM_GETCOUNTPERPAGE)); }
    void EditLabel(int nItem) { SendMessage(LVM_EDITLABEL, WPARAM(nItem)); }
    // A new image list (the caller deletes it) with a picture of the row:
    // its label on the window colour; lpPoint gets the row's top left.
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
    BOOL RedrawItems(int nFirst, int nLast);
    // The list's image lists by kind (LVSIL_SMALL, LVSIL_STATE); the list
    // keeps the handle only, the caller keeps the image list.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType)
    {
        return (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, WPARAM(nImageListType), (LPARAM)hImageList);
    }
    HIMAGELIST GetImageList(int nImageListType) const { return (HIMAGELIST)SendMessage(LVM_GETIMAGELIST, WPARAM(nImageListType)); }
    // A cell in client coordinates; column 0 with LVIR_BOUNDS is the whole row.
    BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, RECT& rect) const
    {
        rect.top = nSubItem;
        rect.left = nArea;
        return BOOL(SendMessage(LVM_GETSUBITEMRECT, WPARAM(nItem), (LPARAM)&rect));
    }
    int SubItemHitTest(LVHITTESTINFO* pInfo) { return int(SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo)); }
    BOOL GetColumnOrderArray(LPINT piArray, int iCount) const
    {
        return BOOL(SendMessage(LVM_GETCOLUMNORDERARRAY, WPARAM(iCount), (LPARAM)piArray));
    }
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const { return BOOL(SendMessage(LVM_GETCOLUMN, WPARAM(nCol), (LPARAM)pColumn)); }
    BOOL Scroll(CSize size) { return BOOL(SendMessage(LVM_SCROLL, WPARAM(size.cx), LPARAM(size.cy))); }
    BOOL SetItem(const LVITEM* pItem) { return BOOL(SendMessage(LVM_SETITEM, 0, (LPARAM)pItem)); }
    BOOL GetItem(LVITEM* pItem) const { return BOOL(SendMessage(LVM_GETITEM, 0, (LPARAM)pItem)); }
    // An owner-drawn report list (LVS_OWNERDRAWFIXED) draws its rows here;
    // the parent's WM_DRAWITEM and WM_MEASUREITEM reach the list's object.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_DRAWITEM) { DrawItem((LPDRAWITEMSTRUCT)lParam); return TRUE; }
        if (message == WM_MEASUREITEM) { MeasureItem((LPMEASUREITEMSTRUCT)lParam); return TRUE; }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
};

class CTreeCtrl : public CWnd
{
public:
    // The tree's image lists by kind (TVSIL_STATE: the pictures of the
    // state image indices); the tree keeps the handle only, the caller keeps
    // the image list.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType)
    {
        return (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, WPARAM(nImageListType), (LPARAM)hImageList);
    }
    HIMAGELIST GetImageList(int nImageListType) const { return (HIMAGELIST)SendMessage(TVM_GETIMAGELIST, WPARAM(nImageListType)); }
    UINT GetIndent() const { return UINT(SendMessage(TVM_GETINDENT)); }
    void SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, WPARAM(nIndent)); }
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(WS_EX_CLIENTEDGE, WC_TREEVIEW, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) { return (HTREEITEM)SendMessage(TVM_INSERTITEM, 0, (LPARAM)lpInsertStruct); }
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST)
    {
        TVINSERTSTRUCT is{};
        is.hParent = hParent;
        is.hInsertAfter = hInsertAfter;
        is.item.mask = TVIF_TEXT;
        is.item.pszText = (LPSTR)lpszItem;
        return InsertItem(&is);
    }
    BOOL DeleteItem(HTREEITEM h) { return BOOL(SendMessage(TVM_DELETEITEM, 0, (LPARAM)h)); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT)); }
    BOOL Expand(HTREEITEM h, UINT nCode) { return BOOL(SendMessage(TVM_EXPAND, nCode, (LPARAM)h)); }
    HTREEITEM GetNextItem(HTREEITEM h, UINT nCode) const { return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, nCode, (LPARAM)h); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM h) const { return GetNextItem(h, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM h) const { return GetNextItem(h, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM h) const { return GetNextItem(h, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM h) const { return GetNextItem(h, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetNextVisibleItem(HTREEITEM h) const { return GetNextItem(h, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM h) const { return GetNextItem(h, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    BOOL ItemHasChildren(HTREEITEM h) const { return GetChildItem(h) != nullptr; }
    BOOL SelectItem(HTREEITEM h) { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)h)); }
    BOOL Select(HTREEITEM h, UINT nCode) { return BOOL(SendMessage(TVM_SELECTITEM, nCode, (LPARAM)h)); }
    BOOL SelectSetFirstVisible(HTREEITEM h) { return Select(h, TVGN_FIRSTVISIBLE); }
    BOOL GetItem(TVITEM* p) const { return BOOL(SendMessage(TVM_GETITEM, 0, (LPARAM)p)); }
    BOOL SetItem(TVITEM* p) { return BOOL(SendMessage(TVM_SETITEM, 0, (LPARAM)p)); }
    CString GetItemText(HTREEITEM h) const
    {
        char buf[1024] = {};
        TVITEM it{};
        it.mask = TVIF_TEXT;
        it.hItem = h;
        it.pszText = buf;
        it.cchTextMax = sizeof(buf);
        GetItem(&it);
        return CString(buf);
    }
    BOOL SetItemText(HTREEITEM h, LPCTSTR s)
    {
        TVITEM it{};
        it.mask = TVIF_TEXT;
        it.hItem = h;
        it.pszText = (LPSTR)s;
        return SetItem(&it);
    }
    DWORD_PTR GetItemData(HTREEITEM h) const
    {
        TVITEM it{};
        it.mask = TVIF_PARAM;
        it.hItem = h;
        GetItem(&it);
        return DWORD_PTR(it.lParam);
    }
    BOOL SetItemData(HTREEITEM h, DWORD_PTR d)
    {
        TVITEM it{};
        it.mask = TVIF_PARAM;
        it.hItem = h;
        it.lParam = LPARAM(d);
        return SetItem(&it);
    }
    UINT GetItemState(HTREEITEM h, UINT nMask) const { return UINT(SendMessage(TVM_GETITEMSTATE, (WPARAM)h, nMask)); }
    BOOL SetItemState(HTREEITEM h, UINT nState, UINT nMask)
    {
        TVITEM it{};
        it.mask = TVIF_STATE;
        it.hItem = h;
        it.state = nState;
        it.stateMask = nMask;
        return SetItem(&it);
    }
    BOOL GetCheck(HTREEITEM h) const { return (GetItemState(h, TVIS_STATEIMAGEMASK) >> 12) == 2; }
    BOOL SetCheck(HTREEITEM h, BOOL b = TRUE) { return SetItemState(h, INDEXTOSTATEIMAGEMASK(b ? 2 : 1), TVIS_STATEIMAGEMASK); }
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }
    BOOL EnsureVisible(HTREEITEM h) { return BOOL(SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)h)); }
    BOOL SortChildren(HTREEITEM h) { return BOOL(SendMessage(TVM_SORTCHILDREN, 0, (LPARAM)h)); }
    BOOL SortChildrenCB(TVSORTCB* pSort) { return BOOL(SendMessage(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort)); }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const
    {
        TVHITTESTINFO h{};
        h.pt = pt;
        HTREEITEM r = (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)&h);
        if (pFlags)
            *pFlags = h.flags;
        return r;
    }
    BOOL GetItemRect(HTREEITEM h, LPRECT r, BOOL bTextOnly) const
    {
        *(HTREEITEM*)r = h;
        return BOOL(SendMessage(TVM_GETITEMRECT, WPARAM(bTextOnly), (LPARAM)r));
    }
    void EditLabel(HTREEITEM h) { SendMessage(TVM_EDITLABEL, 0, (LPARAM)h); }
    BOOL EndEditLabelNow(BOOL bCancel) { return BOOL(SendMessage(TVM_ENDEDITLABELNOW, WPARAM(bCancel))); }
};

class CTabCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(0, WC_TABCONTROL, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    LONG InsertItem(int nItem, LPCTSTR lpszItem)
    {
        TCITEM t{};
        t.mask = TCIF_TEXT;
        t.pszText = (LPSTR)lpszItem;
        return LONG(SendMessage(TCM_INSERTITEM, WPARAM(nItem), (LPARAM)&t));
    }
    LONG InsertItem(int nItem, TCITEM* p) { return LONG(SendMessage(TCM_INSERTITEM, WPARAM(nItem), (LPARAM)p)); }
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    BOOL GetItem(int nItem, TCITEM* p) const { return BOOL(SendMessage(TCM_GETITEM, WPARAM(nItem), (LPARAM)p)); }
    BOOL SetItem(int nItem, TCITEM* p) { return BOOL(SendMessage(TCM_SETITEM, WPARAM(nItem), (LPARAM)p)); }
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
    BOOL GetItemRect(int nItem, LPRECT r) const { return BOOL(SendMessage(TCM_GETITEMRECT, WPARAM(nItem), (LPARAM)r)); }
    void AdjustRect(BOOL bLarger, LPRECT r) { SendMessage(TCM_ADJUSTRECT, bLarger, (LPARAM)r); }
};

class CSpinButtonCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(0, UPDOWN_CLASS, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    void SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), nUpper); }
    void GetRange32(int& nLower, int& nUpper) const { SendMessage(UDM_GETRANGE32, (WPARAM)&nLower, (LPARAM)&nUpper); }
    int SetPos(int nPos) { return int(short(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0))))); }
    int GetPos() const { return int(SendMessage(UDM_GETPOS)); }
    int SetPos32(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, nPos)); }
    int GetPos32(LPBOOL lpbError = nullptr) const { return int(SendMessage(UDM_GETPOS32, 0, (LPARAM)lpbError)); }
    CWnd* SetBuddy(CWnd* p) { return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)p->GetSafeHwnd())); }
    CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
    int SetBase(int nBase) { return int(SendMessage(UDM_SETBASE, WPARAM(nBase))); }
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return BOOL(SendMessage(UDM_SETACCEL, WPARAM(nAccel), (LPARAM)pAccel)); }
};

class CSliderCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(0, TRACKBAR_CLASS, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    int GetPos() const { return int(SendMessage(TBM_GETPOS)); }
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    int GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, WPARAM(nFreq)); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, bRedraw); }
    int SetPageSize(int nSize) { return int(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
    int GetPageSize() const { return int(SendMessage(TBM_GETPAGESIZE)); }
    int SetLineSize(int nSize) { return int(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
    int GetLineSize() const { return int(SendMessage(TBM_GETLINESIZE)); }
};

class CProgressCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(0, PROGRESS_CLASS, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
    }
    void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), nUpper); }
    void GetRange(int& nLower, int& nUpper) const
    {
        PBRANGE r{};
        SendMessage(PBM_GETRANGE, TRUE, (LPARAM)&r);
        nLower = r.iLow;
        nUpper = r.iHigh;
    }
    int GetPos() const { return int(SendMessage(PBM_GETPOS)); }
    int SetPos(int nPos) { return int(SendMessage(PBM_SETPOS, WPARAM(nPos))); }
    int OffsetPos(int nPos) { return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos))); }
    int SetStep(int nStep) { return int(SendMessage(PBM_SETSTEP, WPARAM(nStep))); }
    int StepIt() { return int(SendMessage(PBM_STEPIT)); }
};
