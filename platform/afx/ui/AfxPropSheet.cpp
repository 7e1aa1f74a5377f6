// Property sheets and pages.
#include "platform/afx/ui/AfxPropSheet.h"

#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinDialog_p.h"
#include "platform/win32/ui/WinResourceScript.h"

#include <algorithm>

namespace kvui {
// Runs a set of dialog pages inside one frame window, either as tabs or as a wizard, for modal and
// modeless use. Creating the sheet leads to OnInitDialog, which measures the page templates, lays
// out tabs and buttons, and activates the start page. A page's window is made the first time
// SetActivePage reaches it, so a null m_hWnd marks a page the user has not visited, and apply,
// cancel and finish skip such pages. Button clicks arrive in OnCommand and tab clicks in OnNotify;
// both let the page hooks refuse before the sheet moves on or closes. Before the window exists the
// selection is kept in m_psh.nStartPage, afterwards in m_nActive.
void setPendingFrameworkWindow(CWnd* pWnd);
} // namespace kvui

namespace {
// The framework's sheet template: the tab control, the wizard line and the
// buttons; the sheet sizes and places them for its pages.
const UINT kSheetTemplate = 32512;
// Unscaled; OnInitDialog puts it through scaleByDpi before using it.
const int kMargin = 7;

// A page's tab text: its own title, else its template's caption.
CString strTabTitle(const CPropertyPage* p)
{
    // An empty title counts as none, so a page flagged PSP_USETITLE with blank text still gets its
    // template's caption.
    CString title = (p->m_psp.dwFlags & PSP_USETITLE) ? CString(p->m_psp.pszTitle) : CString();
    if (title.IsEmpty())
        if (kvres::DialogTemplate const* t = kvui::templateOf(AfxGetResourceHandle(), p->m_psp.nTemplateId))
            title = t->strCaption.c_str();
    return title;
}
} // namespace

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_HASHELP;
    m_psp.nTemplateId = nIDTemplate;
    // The title flag is set only when the string loads; otherwise strTabTitle falls back to the
    // template. pszTitle points into m_strCaption, so that string must stay unchanged while the
    // title is in use.
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
// Goes straight to CWnd's version, past CDialog's; the sheet's own PreTranslateMessage runs
// IsDialogMessage over the whole sheet.
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }
// Moves the controls' values into the members; failed validation returns FALSE, which
// LeaveActivePage passes on to keep the page shown.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
// OnOK is the hook where a page commits its data. An override that does not call this one must
// clear m_bModified itself, or SetModified on another page will keep Apply enabled.
BOOL CPropertyPage::OnApply()
{
    OnOK();
    m_bModified = FALSE;
    return TRUE;
}
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
void CPropertyPage::OnReset() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// The result steers OnCommand: 0 moves to the neighbouring page, -1 stays, and another value is
// the template id of the page to go to.
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// Apply follows all pages together: if pages 0 and 2 are modified and page 0 is cleared, page 2
// keeps the button enabled.
void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    if (m_pSheet && m_pSheet->m_hWnd) {
        bool bAny = false;
        for (int i = 0; i < m_pSheet->GetPageCount(); ++i)
            bAny = bAny || m_pSheet->GetPage(i)->m_bModified;
        ::EnableWindow(::GetDlgItem(m_pSheet->m_hWnd, ID_APPLY_NOW), bAny);
    }
}

// Goes through the sheet, which asks the created pages in order until one answers nonzero. The
// asking page is in that round too, so its own handler must expect the message.
LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    if (!m_pSheet || !m_pSheet->m_hWnd)
        return 0;
    return m_pSheet->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam);
}

// For changes that can no longer be undone: OK disappears and Cancel is relabelled, but the button
// keeps its id and still runs the IDCANCEL path.
void CPropertyPage::CancelToClose()
{
    if (!m_pSheet || !m_pSheet->m_hWnd)
        return;
    ::ShowWindow(::GetDlgItem(m_pSheet->m_hWnd, IDOK), SW_HIDE);
    ::SetDlgItemText(m_pSheet->m_hWnd, IDCANCEL, "Close");
}

// The start page is stored unchecked, since no pages have been added yet; OnInitDialog replaces an
// index out of range with 0.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : m_pParentWnd(pParentWnd)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_HASHELP;
    m_psh.nStartPage = iSelectPage;
    if (nIDCaption)
        m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_HASHELP;
    m_psh.nStartPage = iSelectPage;
}

// The pages are not deleted here; they remain their creator's and must outlive the sheet's window.
CPropertySheet::~CPropertySheet()
{
    if (m_hWnd)
        DestroyWindow();
}

// Only the tab is added to a live sheet; the page window waits for its first activation. The new
// tab's index is the page's index in m_pages, and the two must stay equal because OnNotify uses
// the tab index as a page index.
void CPropertySheet::AddPage(CPropertyPage* p)
{
    p->m_pSheet = this;
    m_pages.push_back(p);
    if (m_hWnd && !IsWizard()) {
        CString title = strTabTitle(p);
        TCITEM ti{};
        ti.mask = TCIF_TEXT;
        ti.pszText = title.GetBuffer();
        ::SendDlgItemMessage(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_INSERTITEM, m_pages.size() - 1, (LPARAM)&ti);
        title.ReleaseBuffer();
    }
}

// Keeps m_nActive on the same page as indices shift: with page 2 active, removing page 0 makes it
// 1. Removing the active page selects the one that slid into its place, or the new last page: of
// four pages, removing active page 3 selects min(3, 2) = 2.
void CPropertySheet::RemovePage(int n)
{
    if (n < 0 || n >= GetPageCount())
        return;
    CPropertyPage* p = m_pages[size_t(n)];
    if (p->m_hWnd)
        p->DestroyWindow();
    m_pages.erase(m_pages.begin() + n);
    if (m_hWnd && !IsWizard())
        ::SendDlgItemMessage(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_DELETEITEM, WPARAM(n), 0);
    if (m_nActive == n) {
        // Slot n may now hold a different page, so no page counts as active until SetActivePage
        // succeeds; if the new page refuses, -1 remains.
        m_nActive = -1;
        if (m_hWnd && GetPageCount())
            SetActivePage(std::min(n, GetPageCount() - 1));
    } else if (m_nActive > n) {
        --m_nActive;
    }
}

// Null for an index out of range, including the -1 of "no active page"; callers rely on this
// instead of checking m_nActive.
CPropertyPage* CPropertySheet::GetPage(int n) const { return n >= 0 && n < GetPageCount() ? m_pages[size_t(n)] : nullptr; }

int CPropertySheet::GetPageIndex(CPropertyPage* p) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), p);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_hWnd ? m_nActive : int(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nActive : int(m_psh.nStartPage); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText;
    if (m_hWnd)
        SetWindowText(lpszText);
}

// Call it before the window is created: OnInitDialog chooses between tab and wizard layout once.
void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

// Before the window exists the flags are only stored; OnInitDialog applies them at its end.
void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    m_dwWizButtons = dwFlags;
    if (m_hWnd)
        ShowWizardButtons();
}

// A non-empty text also brings up Finish in place of Next, unless PSH_WIZARDHASFINISH shows both.
void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    m_strFinishText = lpszText;
    if (m_hWnd)
        ShowWizardButtons();
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return (CTabCtrl*)CWnd::FromHandle(::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL));
}

void CPropertySheet::ShowWizardButtons()
{
    if (!IsWizard())
        return;
    bool bFinishOnly = !m_strFinishText.IsEmpty();
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), (m_dwWizButtons & PSWIZB_BACK) != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), (m_dwWizButtons & PSWIZB_NEXT) != 0);
    // PSWIZB_DISABLEDFINISH also shows Finish, but greyed. For example, PSWIZB_BACK with
    // PSWIZB_FINISH and no PSH_WIZARDHASFINISH enables Back, hides Next and shows an enabled
    // Finish.
    bool bFinish = (m_dwWizButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) || bFinishOnly ||
                   (m_psh.dwFlags & PSH_WIZARDHASFINISH);
    // Next and Finish share their place unless the wizard shows both.
    bool bBoth = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
    ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), (bBoth || !bFinish) ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), bFinish ? SW_SHOW : SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), (m_dwWizButtons & PSWIZB_DISABLEDFINISH) == 0);
    if (bFinishOnly)
        ::SetDlgItemText(m_hWnd, ID_WIZFINISH, m_strFinishText);
}

BOOL CPropertySheet::CreateSheetWindow(HWND hParent, bool bModal)
{
    // EndDialog reads this to choose how to close, so it must be set before any handler can run.
    m_bModal = bModal;
    // The sheet is named as the pending window only around createDialog. The handle check below
    // needs m_hWnd to have been set by then, so a window not attached to this object counts as a
    // failure.
    kvui::setPendingFrameworkWindow(this);
    HWND h = kvui::createDialog(AfxGetResourceHandle(), kSheetTemplate, hParent, nullptr, 0);
    kvui::setPendingFrameworkWindow(nullptr);
    if (!h || m_hWnd != h)
        return FALSE;
    // A test answers a sheet by the template of its first page.
    if (!m_pages.empty())
        kvui::setDialogTemplateId(h, m_pages[0]->m_psp.nTemplateId);
    return TRUE;
}

// Returns the id given to EndDialog, or -1 when the window could not be created.
INT_PTR CPropertySheet::DoModal()
{
    HWND hParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!hParent && AfxGetMainWnd() && AfxGetMainWnd()->m_hWnd)
        hParent = ::GetLastActivePopup(AfxGetMainWnd()->m_hWnd);
    // The owner must be a top-level window, so a child window passed as parent is replaced by its
    // root.
    if (hParent)
        hParent = ::GetAncestor(hParent, GA_ROOT);
    if (!CreateSheetWindow(hParent, true))
        return -1;
    INT_PTR r = kvui::runModal(m_hWnd);
    if (m_hWnd)
        DestroyWindow();
    // The page windows are children and die with the sheet. Clearing the handles makes CreatePage
    // build them again if the sheet is run a second time.
    for (CPropertyPage* p : m_pages)
        p->m_hWnd = nullptr;
    return r;
}

// The style arguments are ignored. The call returns with the sheet open, and EndDialog later
// destroys the window instead of ending a modal loop.
BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD, DWORD)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    m_psh.dwFlags |= PSH_MODELESS;
    return CreateSheetWindow(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, false);
}

BOOL CPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_INITDIALOG:
        *pResult = OnInitDialog();
        return TRUE;
    case PSM_GETTABCONTROL:
        *pResult = (LRESULT)::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
        return TRUE;
    case PSM_GETCURRENTPAGEHWND:
        *pResult = (LRESULT)(GetActivePage() ? GetActivePage()->m_hWnd : nullptr);
        return TRUE;
    case PSM_SETCURSEL:
        *pResult = SetActivePage(int(wParam));
        return TRUE;
    case PSM_SETWIZBUTTONS:
        SetWizardButtons(DWORD(lParam));
        *pResult = 0;
        return TRUE;
    case PSM_PRESSBUTTON:
        PressButton(int(wParam));
        *pResult = 0;
        return TRUE;
    case PSM_QUERYSIBLINGS:
        *pResult = 0;
        // Pages never shown have no window and are passed over; the first nonzero answer ends the
        // search and becomes the result.
        for (CPropertyPage* pPage : m_pages)
            if (pPage != nullptr && pPage->m_hWnd != nullptr)
            {
                *pResult = pPage->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam);
                if (*pResult != 0)
                    break;
            }
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

// The order matters: page sizes fix the page area, that fixes the button row, and both fix the
// window size. Only then can a page be activated, because CreatePage places it by m_rcPage.
BOOL CPropertySheet::OnInitDialog()
{
    SetWindowText(m_strCaption);
    HWND hTab = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
    UINT dpi = ::GetDpiForWindow(m_hWnd);
    int m = kvui::scaleByDpi(kMargin, dpi);
    // The page area fits the largest page.
    int w = 0, h = 0;
    // Sizes come from the templates, so no page window has to be created to measure it.
    for (CPropertyPage* p : m_pages) {
        SIZE s = kvui::templateClientSize(AfxGetResourceHandle(), p->m_psp.nTemplateId, dpi);
        w = std::max<int>(w, s.cx);
        h = std::max<int>(h, s.cy);
    }
    int y = m;
    if (IsWizard()) {
        ::ShowWindow(hTab, SW_HIDE);
        m_rcPage = {0, 0, w, h};
        y = h + m;
        HWND hLine = ::GetDlgItem(m_hWnd, 12326);
        ::MoveWindow(hLine, 0, y, w, 2, FALSE);
        ::ShowWindow(hLine, SW_SHOW);
        y += 2 + m;
        ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), SW_SHOW);
    } else {
        // The tabs go in before TCM_ADJUSTRECT is sent, as the control's tab row affects the
        // rectangle it computes.
        for (CPropertyPage* p : m_pages) {
            CString title = strTabTitle(p);
            TCITEM ti{};
            ti.mask = TCIF_TEXT;
            ti.pszText = title.GetBuffer();
            ::SendMessage(hTab, TCM_INSERTITEM, WPARAM(GetPageIndex(p)), (LPARAM)&ti);
            title.ReleaseBuffer();
        }
        // TCM_ADJUSTRECT with TRUE grows a page rectangle to the control around it. If 200 by 100
        // becomes {-4, -24, 204, 104} and m is 7, the offset moves it to {7, 7, 215, 135}.
        RECT rcTab{0, 0, w, h};
        ::SendMessage(hTab, TCM_ADJUSTRECT, TRUE, (LPARAM)&rcTab);
        OffsetRect(&rcTab, m - rcTab.left, m - rcTab.top);
        ::MoveWindow(hTab, rcTab.left, rcTab.top, rcTab.right - rcTab.left, rcTab.bottom - rcTab.top, FALSE);
        // The reverse step finds the page area within the control. In the same example {0, 0, 208,
        // 128} shrinks to {4, 24, 204, 124}, and the offset gives {11, 31, 211, 131} in sheet
        // coordinates, again 200 by 100.
        m_rcPage = {0, 0, rcTab.right - rcTab.left, rcTab.bottom - rcTab.top};
        ::SendMessage(hTab, TCM_ADJUSTRECT, FALSE, (LPARAM)&m_rcPage);
        OffsetRect(&m_rcPage, rcTab.left, rcTab.top);
        w = rcTab.right + m;
        y = rcTab.bottom + m;
        if (m_psh.dwFlags & PSH_NOAPPLYNOW)
            ::ShowWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), SW_HIDE);
        if (m_psh.dwFlags & PSH_HASHELP)
            ::ShowWindow(::GetDlgItem(m_hWnd, IDHELP), SW_SHOW);
    }
    // The visible buttons in one row at the bottom right.
    const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
    int x = IsWizard() ? w - m : w - m;
    int bh = 0;
    // Runs from the right edge leftwards, so hidden buttons leave no gap.
    for (auto it = std::rbegin(ids); it != std::rend(ids); ++it) {
        HWND hb = ::GetDlgItem(m_hWnd, *it);
        // The style bit is read because IsWindowVisible would also depend on the sheet being
        // visible. A wizard's Next and Finish are placed even while hidden, since
        // ShowWizardButtons switches them later without moving them.
        bool bShown = (::GetWindowLong(hb, GWL_STYLE) & WS_VISIBLE) ||
                      (IsWizard() && (*it == ID_WIZNEXT || *it == ID_WIZFINISH));
        if (!hb || !bShown)
            continue;
        RECT r;
        ::GetWindowRect(hb, &r);
        int bw = r.right - r.left;
        bh = r.bottom - r.top;
        // Skipping the step of x gives Next the same spot: with x at 300 and buttons 75 wide, both
        // start at 225.
        if (*it == ID_WIZFINISH && !(m_psh.dwFlags & PSH_WIZARDHASFINISH) && IsWizard()) {
            // Finish stands where Next is.
            ::MoveWindow(hb, x - bw, y, bw, bh, FALSE);
            continue;
        }
        x -= bw;
        ::MoveWindow(hb, x, y, bw, bh, FALSE);
        x -= kvui::scaleByDpi(6, dpi);
    }
    // The wanted client size becomes a window size by adding the frame, the difference between the
    // current window and client rectangles: 216 against 200 adds 16 to the width.
    int cw = std::max(w, 0), ch = y + bh + m;
    RECT rcWin;
    GetWindowRect(&rcWin);
    RECT rcCli;
    GetClientRect(&rcCli);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, cw + (rcWin.right - rcWin.left - rcCli.right),
                   ch + (rcWin.bottom - rcWin.top - rcCli.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    int nStart = int(m_psh.nStartPage);
    if (nStart < 0 || nStart >= GetPageCount())
        nStart = 0;
    if (GetPageCount())
        SetActivePage(nStart);
    // Comes after activation, so flags set by the page's OnSetActive are the ones shown.
    ShowWizardButtons();
    // The callback sees a sheet that is laid out and has had its start page activated.
    if ((m_psh.dwFlags & PSH_USECALLBACK) && m_psh.pfnCallback)
        m_psh.pfnCallback(m_hWnd, PSCB_INITIALIZED, 0);
    return TRUE;
}

// True when the page has a window, new or existing, so revisiting a page keeps the state of its
// controls.
bool CPropertySheet::CreatePage(int n)
{
    CPropertyPage* p = GetPage(n);
    if (!p)
        return false;
    if (p->m_hWnd)
        return true;
    kvui::setPendingFrameworkWindow(p);
    HWND h = kvui::createDialog(AfxGetResourceHandle(), p->m_psp.nTemplateId, m_hWnd, nullptr, 0);
    kvui::setPendingFrameworkWindow(nullptr);
    if (!h)
        return false;
    PlacePage(p);
    return true;
}

// HWND_TOP puts the page above the tab control, a sibling that covers the same area.
void CPropertySheet::PlacePage(CPropertyPage* p)
{
    ::SetWindowPos(p->m_hWnd, HWND_TOP, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                   m_rcPage.bottom - m_rcPage.top, SWP_NOACTIVATE);
}

// The new page is created and asked first; if it refuses, the old page is still shown and
// m_nActive is unchanged. The old page's OnKillActive is not called here: callers that need its
// consent use LeaveActivePage beforehand.
BOOL CPropertySheet::SetActivePage(int n)
{
    if (!m_hWnd) {
        m_psh.nStartPage = UINT(n);
        return TRUE;
    }
    if (n < 0 || n >= GetPageCount() || !CreatePage(n))
        return FALSE;
    CPropertyPage* p = m_pages[size_t(n)];
    if (!p->OnSetActive())
        return FALSE;
    if (CPropertyPage* pOld = GetPage(m_nActive); pOld && pOld != p && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    m_nActive = n;
    p->ShowWindow(SW_SHOW);
    // Needed when the change did not come from a tab click. TCM_SETCURSEL sends no TCN_SELCHANGE,
    // so this does not call back into OnNotify.
    if (!IsWizard())
        ::SendDlgItemMessage(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, WPARAM(n), 0);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* p) { return SetActivePage(GetPageIndex(p)); }

// No active page, or one without a window, cannot object.
bool CPropertySheet::LeaveActivePage()
{
    CPropertyPage* p = GetPage(m_nActive);
    return !p || !p->m_hWnd || p->OnKillActive();
}

// Stops at the first refusal and brings that page to the front. Earlier pages have then already
// applied: if page 1 of 0 to 2 refuses, page 0 is committed and page 2 is not asked. Apply stays
// as it was until every created page has accepted.
bool CPropertySheet::ApplyPages()
{
    if (!LeaveActivePage())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[size_t(i)];
        if (!p->m_hWnd)
            continue;
        if (!p->OnApply()) {
            SetActivePage(i);
            return false;
        }
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
    return true;
}

// The modeless branch destroys the window at once, so callers should do nothing more with the
// sheet's window; OnCommand returns straight after it.
void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    if (m_bModal)
        ::EndDialog(m_hWnd, nEndID);
    else
        DestroyWindow();
}

void CPropertySheet::PressButton(int nButton)
{
    // The order follows the PSBTN_ constants, which index it: PSBTN_BACK is 0 and PSBTN_HELP is 6.
    // Sending WM_COMMAND takes the same path as a real click.
    static const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (nButton >= 0 && nButton < int(std::size(ids)))
        SendMessage(WM_COMMAND, MAKEWPARAM(ids[nButton], BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, ids[nButton]));
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    CPropertyPage* pActive = GetPage(m_nActive);
    switch (nID) {
    case IDOK:
        if (ApplyPages())
            EndDialog(IDOK);
        return TRUE;
    case IDCANCEL:
        if (pActive && pActive->m_hWnd && !pActive->OnQueryCancel())
            return TRUE;
        // Reached only once the active page has agreed; each created page can then drop its edits.
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd) {
                p->OnCancel();
                p->OnReset();
            }
        EndDialog(IDCANCEL);
        return TRUE;
    case ID_APPLY_NOW:
        ApplyPages();
        return TRUE;
    case IDHELP:
        return TRUE;
    case ID_WIZBACK:
    case ID_WIZNEXT: {
        if (!pActive)
            return TRUE;
        LRESULT r = nID == ID_WIZNEXT ? pActive->OnWizardNext() : pActive->OnWizardBack();
        if (r == -1)
            return TRUE;
        // With page 1 active, Next and a result of 0 give page 2; a result of 130 gives the page
        // whose template id is 130. An id that matches no page leaves the neighbour as target, and
        // a target beyond either end does nothing.
        int nTarget = m_nActive + (nID == ID_WIZNEXT ? 1 : -1);
        if (r != 0)
            for (int i = 0; i < GetPageCount(); ++i)
                if (m_pages[size_t(i)]->m_psp.nTemplateId == UINT(r))
                    nTarget = i;
        if (nTarget >= 0 && nTarget < GetPageCount())
            SetActivePage(nTarget);
        return TRUE;
    }
    case ID_WIZFINISH:
        if (pActive && !pActive->OnWizardFinish())
            return TRUE;
        // Finish commits through OnOK directly, without OnApply or OnKillActive, so a wizard page
        // must check its data in OnWizardFinish.
        for (CPropertyPage* p : m_pages)
            if (p->m_hWnd)
                p->OnOK();
        EndDialog(ID_WIZFINISH);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = (NMHDR*)lParam;
    if (hdr && hdr->idFrom == AFX_IDC_TAB_CONTROL) {
        if (hdr->code == TCN_SELCHANGING) {
            // The shown page may refuse to be left.
            *pResult = LeaveActivePage() ? FALSE : TRUE;
            return TRUE;
        }
        // The control has already switched its tab when this arrives, so if the new page refuses,
        // the selection is put back to the page still shown.
        if (hdr->code == TCN_SELCHANGE) {
            int n = int(::SendMessage(hdr->hwndFrom, TCM_GETCURSEL, 0, 0));
            if (!SetActivePage(n))
                ::SendMessage(hdr->hwndFrom, TCM_SETCURSEL, WPARAM(m_nActive), 0);
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard messages go to IsDialogMessage, which gives Tab, Enter, Escape and mnemonics
    // their dialog meaning across the sheet and its pages.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}
