// Dialogs and data exchange.
#include "platform/afx/ui/AfxDialog.h"

#include "platform/afx/AfxException.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinDialog_p.h"

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kvui {
// The framework object that the next created window belongs to.
void setPendingFrameworkWindow(CWnd* pWnd);
} // namespace kvui

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}
// The integer case is tested first because such a pointer holds just a number, 130 for
// MAKEINTRESOURCE(130), and must not be dereferenced. The string "#130" also gives template 130;
// other names leave m_nIDTemplate at 0.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDTemplate = UINT((ULONG_PTR)lpszTemplateName);
    else if (lpszTemplateName && lpszTemplateName[0] == '#')
        m_nIDTemplate = UINT(atoi(lpszTemplateName + 1));
}

// The pending pointer ties the window being created to this object, so it has to be set before
// createDialog. It is cleared straight afterwards, or a failed creation would leave the next
// unrelated window attached to this dialog.
BOOL CDialog::CreateFromTemplate(UINT nIDTemplate, HWND hParent)
{
    kvui::setPendingFrameworkWindow(this);
    HWND h = kvui::createDialog(AfxGetResourceHandle(), nIDTemplate, hParent, nullptr, 0);
    kvui::setPendingFrameworkWindow(nullptr);
    return h != nullptr && m_hWnd == h;
}

// The owner of a modal dialog: the given parent's top-level window, else
// the main window (its active popup, so dialogs stack).
HWND CDialog::PreModal()
{
    HWND hParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!hParent) {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain && pMain->m_hWnd)
            hParent = ::GetLastActivePopup(pMain->m_hWnd);
    }
    // A given parent may be a child window, such as a view, but only a top-level window can own a
    // dialog.
    if (hParent)
        hParent = ::GetAncestor(hParent, GA_ROOT);
    return hParent;
}

// Creates, runs and destroys the window in one call, so the controls cannot be read after it
// returns; results have to come from member variables filled by the exchange in OnOK.
INT_PTR CDialog::DoModal()
{
    HWND hParent = PreModal();
    m_nModalResult = -1;
    kvui::setPendingFrameworkWindow(this);
    HWND h = kvui::createDialog(AfxGetResourceHandle(), m_nIDTemplate, hParent, nullptr, 0, true);
    kvui::setPendingFrameworkWindow(nullptr);
    if (h == nullptr || m_hWnd != h)
        return -1;
    INT_PTR r = kvui::runModal(m_hWnd);
    m_nModalResult = int(r);
    if (m_hWnd)
        DestroyWindow();
    return r;
}

// A null parent keeps the one given to the constructor, and the main window stands in when that
// has no window. The call returns once the window is created, so this object must outlive it.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    HWND hParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!hParent && AfxGetMainWnd())
        hParent = AfxGetMainWnd()->GetSafeHwnd();
    return CreateFromTemplate(nIDTemplate, hParent);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    UINT id = IS_INTRESOURCE(lpszTemplateName) ? UINT((ULONG_PTR)lpszTemplateName) : UINT(atoi(lpszTemplateName + 1));
    return Create(id, pParentWnd);
}

// WM_INITDIALOG skips the message map and goes straight to the virtual OnInitDialog. The value
// returned there becomes the message's result: TRUE asks for the default focus, FALSE says the
// dialog has set the focus itself.
BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

// This first exchange fills the controls and attaches the DDX_Control objects, so an override has
// to call it before using those objects.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

// When a value is refused, UpdateData returns false and the dialog stays open for the user to
// correct it.
void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::NextDlgCtrl() const { ::SetFocus(GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)); }
void CDialog::PrevDlgCtrl() const { ::SetFocus(GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)); }
void CDialog::GotoDlgCtrl(CWnd* p)
{
    if (p)
        ::SetFocus(p->m_hWnd);
}
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
DWORD CDialog::GetDefID() const { return DWORD(SendMessage(DM_GETDEFID)); }
void CDialog::MapDialogRect(LPRECT r) const { ::MapDialogRect(m_hWnd, r); }

// The base class sees the message first; remaining keys go to IsDialogMessage, which handles Tab,
// arrows, Enter and Esc. TRUE means the message is already processed and must not be dispatched
// again.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

// ---- data exchange -------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Remembers the control for Fail and DDV_MaxChars, so a DDV call must directly follow the DDX call
// that exchanged its value.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!h) {
        // A missing control is a fault of the program, not of the user.
        AfxThrowNotSupportedException();
    }
    m_idLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears this flag.
    m_bEditLastControl = TRUE;
    return h;
}

// The focus moves only on saving, as loading has no input to correct. An edit gets its whole text
// selected so that typing replaces it. The exception then leaves the exchange: members saved
// earlier keep their new values and later ones stay untouched.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl) {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

CString controlText(HWND h)
{
    int n = ::GetWindowTextLength(h);
    std::vector<char> buf(size_t(n) + 1, 0);
    ::GetWindowText(h, buf.data(), n + 1);
    return CString(buf.data());
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// Parses a whole signed or unsigned integer with surrounding blanks.
bool parseInteger(const CString& s, bool bSigned, long long& v)
{
    const char* p = s;
    while (blank(*p))
        ++p;
    // The minus sign is refused here because strtoll accepts it, and "-0" would otherwise pass the
    // range check as 0.
    if (!*p || (!bSigned && *p == '-'))
        return false;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // must be reset first.
    errno = 0;
    char* end = nullptr;
    v = strtoll(p, &end, 10);
    if (errno || end == p)
        return false;
    // "42 " passes, while "42a" and "4 2" leave a character that is not blank and are refused.
    while (blank(*end))
        ++end;
    return *end == 0;
}

// Follows the same rule as parseInteger: one number, with blanks allowed around it. Exponents are
// accepted, so "1.5e3" gives 1500.
bool parseReal(const CString& s, double& d)
{
    const char* p = s;
    while (blank(*p))
        ++p;
    if (!*p)
        return false;
    char* end = nullptr;
    d = strtod(p, &end);
    if (end == p)
        return false;
    while (blank(*end))
        ++end;
    return *end == 0;
}

[[noreturn]] void failWith(CDataExchange* pDX, UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// The text is parsed as 64 bits and compared with the target type's limits before the cast, so
// "300" for a BYTE is refused instead of wrapping to 44. failWith does not return, so refused
// input leaves the member unchanged.
template <class T>
void exchangeInteger(CDataExchange* pDX, int nIDC, T& value, bool bSigned, long long lo, long long hi, UINT nIDPrompt)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!parseInteger(controlText(h), bSigned, v) || v < lo || v > hi)
            failWith(pDX, nIDPrompt);
        value = T(v);
    } else {
        char buf[32];
        if (bSigned)
            snprintf(buf, sizeof(buf), "%lld", (long long)value);
        else
            snprintf(buf, sizeof(buf), "%llu", (unsigned long long)value);
        ::SetWindowText(h, buf);
    }
}

void rangeFail(CDataExchange* pDX, UINT nID, const char* lo, const char* hi)
{
    CString msg;
    AfxFormatString2(msg, nID, lo, hi);
    AfxMessageBox(msg, MB_ICONEXCLAMATION, nID);
    pDX->Fail();
}

// Both bounds are allowed values. T is a 64-bit type in each use, so that fmt matches the bounds
// passed to snprintf.
template <class T>
void checkRange(CDataExchange* pDX, T value, T lo, T hi, const char* fmt)
{
    if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi))
        return;
    char a[64], b[64];
    snprintf(a, sizeof(a), fmt, lo);
    snprintf(b, sizeof(b), fmt, hi);
    rangeFail(pDX, AFX_IDP_PARSE_INT_RANGE, a, b);
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = controlText(h);
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& v) { exchangeInteger(pDX, nIDC, v, true, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& v) { exchangeInteger(pDX, nIDC, v, false, 0, UINT32_MAX, AFX_IDP_PARSE_UINT); }
// The limits are those of a 32-bit integer even where the host's long is wider.
void DDX_Text(CDataExchange* pDX, int nIDC, long& v) { exchangeInteger(pDX, nIDC, v, true, INT32_MIN, INT32_MAX, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& v) { exchangeInteger(pDX, nIDC, v, true, INT16_MIN, INT16_MAX, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& v) { exchangeInteger(pDX, nIDC, v, false, 0, 255, AFX_IDP_PARSE_BYTE); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        if (!parseReal(controlText(h), d))
            failWith(pDX, AFX_IDP_PARSE_REAL);
        value = d;
    } else {
        char buf[64];
        snprintf(buf, sizeof(buf), "%.*g", DBL_DIG, value);
        ::SetWindowText(h, buf);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        if (!parseReal(controlText(h), d))
            failWith(pDX, AFX_IDP_PARSE_REAL);
        value = float(d);
    } else {
        char buf[64];
        // Six digits show the float 0.1 as "0.1"; the 15 digits used for a double would show
        // 0.100000001490116.
        snprintf(buf, sizeof(buf), "%.*g", FLT_DIG, double(value));
        ::SetWindowText(h, buf);
    }
}

// The value is an int because a three-state box can also be indeterminate, which is 2.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, WPARAM(value), 0);
}

// The first radio button of a group: value is the index of the checked
// button of the group, -1 when none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hFirst = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int i = 0;
    // Walks the sibling windows up to the next one with WS_GROUP. The first button normally
    // carries that style itself, so it is exempt from the test.
    for (HWND h = hFirst; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != hFirst && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls are passed over without being counted: in a group of radio, label, radio,
        // the second radio has index 1.
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = i;
        } else {
            ::SendMessage(h, BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++i;
    }
}

// Without a selection CB_GETCURSEL gives CB_ERR, which is -1, and loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, CB_SETCURSEL, WPARAM(index), 0);
}

// Loading "Re" may select the item "Red", and the next save then returns "Red". The style test
// compares the low two bits as one number, because CBS_DROPDOWNLIST is 3 and shares its bits with
// the other combo kinds.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = controlText(h);
        return;
    }
    // An item that begins with the text is selected; an editable combo
    // takes the text itself when none does.
    if (::SendMessage(h, CB_SELECTSTRING, WPARAM(-1), (LPARAM)(LPCTSTR)value) == CB_ERR &&
        (::GetWindowLong(h, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
        ::SetWindowText(h, value);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = controlText(h);
        return;
    }
    // Matches whole items only. Text that is not found clears a drop-down list, where DDX_CBString
    // leaves the earlier selection.
    LRESULT i = ::SendMessage(h, CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)(LPCTSTR)value);
    if (i != CB_ERR)
        ::SendMessage(h, CB_SETCURSEL, WPARAM(i), 0);
    else if ((::GetWindowLong(h, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
        ::SetWindowText(h, value);
    else
        ::SendMessage(h, CB_SETCURSEL, WPARAM(-1), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(h, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, LB_SETCURSEL, WPARAM(index), 0);
}

namespace {
// Saving without a selection gives an empty string. On loading, bExact chooses between whole-item
// and prefix search, and text not found clears the selection.
void lbString(CDataExchange* pDX, int nIDC, CString& value, bool bExact)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        LRESULT i = ::SendMessage(h, LB_GETCURSEL, 0, 0);
        value.Empty();
        if (i != LB_ERR) {
            LRESULT n = ::SendMessage(h, LB_GETTEXTLEN, WPARAM(i), 0);
            std::vector<char> buf(size_t(n) + 1, 0);
            ::SendMessage(h, LB_GETTEXT, WPARAM(i), (LPARAM)buf.data());
            value = buf.data();
        }
        return;
    }
    LRESULT i = ::SendMessage(h, bExact ? LB_FINDSTRINGEXACT : LB_FINDSTRING, WPARAM(-1), (LPARAM)(LPCTSTR)value);
    ::SendMessage(h, LB_SETCURSEL, i == LB_ERR ? WPARAM(-1) : WPARAM(i), 0);
}
} // namespace

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { lbString(pDX, nIDC, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { lbString(pDX, nIDC, value, true); }

// TRUE makes the slider repaint at its new position.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(h, TBM_GETPOS, 0, 0));
    else
        ::SendMessage(h, TBM_SETPOS, TRUE, LPARAM(value));
}

// Runs in both directions but returns early once attached, since the control must not be
// subclassed twice. In that case the last prepared control stays the previous one.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h))
        AfxThrowNotSupportedException();
}

// When DDX_Text has run first, the value is already stored by the time it is checked, so a refused
// one remains in the member.
void DDV_MinMaxInt(CDataExchange* pDX, int v, int lo, int hi) { checkRange<long long>(pDX, v, lo, hi, "%lld"); }
void DDV_MinMaxLong(CDataExchange* pDX, long v, long lo, long hi) { checkRange<long long>(pDX, v, lo, hi, "%lld"); }
void DDV_MinMaxShort(CDataExchange* pDX, short v, short lo, short hi) { checkRange<long long>(pDX, v, lo, hi, "%lld"); }
void DDV_MinMaxByte(CDataExchange* pDX, BYTE v, BYTE lo, BYTE hi) { checkRange<long long>(pDX, v, lo, hi, "%lld"); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT v, UINT lo, UINT hi) { checkRange<unsigned long long>(pDX, v, lo, hi, "%llu"); }
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD v, DWORD lo, DWORD hi) { checkRange<unsigned long long>(pDX, v, lo, hi, "%llu"); }

// A NaN fails both comparisons and is therefore refused on saving.
void DDV_MinMaxDouble(CDataExchange* pDX, const double& v, double lo, double hi)
{
    if (!pDX->m_bSaveAndValidate || (v >= lo && v <= hi))
        return;
    char a[64], b[64];
    snprintf(a, sizeof(a), "%.*g", DBL_DIG, lo);
    snprintf(b, sizeof(b), "%.*g", DBL_DIG, hi);
    rangeFail(pDX, AFX_IDP_PARSE_REAL_RANGE, a, b);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& v, float lo, float hi)
{
    if (!pDX->m_bSaveAndValidate || (v >= lo && v <= hi))
        return;
    char a[64], b[64];
    snprintf(a, sizeof(a), "%.*g", FLT_DIG, double(lo));
    snprintf(b, sizeof(b), "%.*g", FLT_DIG, double(hi));
    rangeFail(pDX, AFX_IDP_PARSE_REAL_RANGE, a, b);
}

// With a limit of 10, ten characters pass and eleven are refused. On loading, the limit goes to
// the last prepared control if that was prepared as an edit, so this belongs right after its
// DDX_Text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars) {
            char n[32];
            snprintf(n, sizeof(n), "%d", nChars);
            CString msg;
            AfxFormatString1(msg, AFX_IDP_PARSE_STRING_SIZE, n);
            AfxMessageBox(msg, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
            pDX->Fail();
        }
    } else if (pDX->m_idLastControl && pDX->m_bEditLastControl) {
        ::SendMessage(pDX->m_idLastControl, EM_LIMITTEXT, WPARAM(nChars), 0);
    }
}
