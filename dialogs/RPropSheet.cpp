/*
 * Builds property sheets in layers over the framework's sheet. Constructors set the header flags
 * and the callback, DoModal picks the start page, and OnInitDialog records the first layout, lets
 * a subclass rearrange the buttons and then anchors them. OK and Cancel pass through OnCommand,
 * which notes the active page, validates on OK and calls the hooks before the framework acts. A
 * wizard step turns its additional buttons into posted OK or Cancel commands and leaves the button
 * pressed in m_nPressed.
 */
#include "dialogs/RPropSheet.h"

#include "app/DpiScale.h"
#include "dialogs/GDlgHelp.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinUser.h"

namespace kvrsheet {
enum
{
    nTab = 12320, nApply = 12321, nBack = 12323, nNext = 12324, nFinish = 12325,
    nLowerLine = 12326, nUpperLine = 12327, nHelp = 9,
};
} // namespace kvrsheet

// ---------------------------------------------------------------- resizable

CResizablePropertySheet::CResizablePropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CResizablePropertySheet::CResizablePropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

BOOL CResizablePropertySheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    // The client area, page rectangle and DPI taken here are the base of all later page placement,
    // so they are read before anything is moved or restored.
    GetClientRect(&m_rcInitClient);
    m_rcInitPage = RECT {};
    if (CPropertyPage* pPage = GetActivePage(); pPage && pPage->GetSafeHwnd())
    {
        CRect rc;
        pPage->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_rcInitPage = rc;
    }
    m_nInitDpi = BrelUtils::GetDPI(GetSafeHwnd());
    vArrangeButtons();
    for (int nID : {(int)kvrsheet::nApply, (int)kvrsheet::nBack, (int)kvrsheet::nNext, (int)kvrsheet::nFinish, IDOK,
                    (int)kvrsheet::nHelp, IDCANCEL})
        m_resizer.vAddItem(GetDlgItem(nID), 10);
    // The wizard step buttons of CRPropPrefSheet, where they exist.
    for (int nID : {1100, 1101})
        m_resizer.vAddItem(GetDlgItem(nID), 10);
    m_resizer.vAddItem(GetDlgItem(kvrsheet::nTab), 15);
    m_resizer.vAddItem(GetDlgItem(kvrsheet::nLowerLine), 11);
    m_resizer.vAddItem(GetDlgItem(kvrsheet::nUpperLine), 11);
    if (m_bResizable)
    {
        // The thick frame gives a border to drag. Without WS_SYSMENU the caption also has no close
        // button.
        ModifyStyle(DS_MODALFRAME, WS_THICKFRAME);
        ModifyStyle(WS_SYSMENU, 0);
    }
    // Comes last, so that a size change caused by it finds the initial rectangles and the anchors
    // in place.
    if (!m_strPlacementKey.IsEmpty())
        vRestorePlacement();
    return TRUE;
}

void CResizablePropertySheet::vRestorePlacement() { vRestoreWindowPlacement(this, m_strPlacementKey); }

void CResizablePropertySheet::vSavePlacement() { vSaveWindowPlacement(this, m_strPlacementKey); }

// Keeps the page's initial distances to the four client edges, scaled by the DPI ratio. With a
// first client width of 400, a page from 8 to 390, and a move from 96 to 144 DPI, s is 1.5; in a
// client now 700 wide the page runs from 12 to 700 - 15 = 685.
CRect CResizablePropertySheet::vGetPageRect() const
{
    // A DPI of 0 would divide by zero, so 96 stands in for it.
    const UINT nInitDpi = m_nInitDpi ? m_nInitDpi : 96;
    const float s = (float)BrelUtils::GetDPI(GetSafeHwnd()) / (float)nInitDpi;
    CRect rcClient;
    GetClientRect(&rcClient);
    return CRect((int)(m_rcInitPage.left * s), (int)(m_rcInitPage.top * s),
                 rcClient.right - (int)((m_rcInitClient.right - m_rcInitPage.right) * s),
                 rcClient.bottom - (int)((m_rcInitClient.bottom - m_rcInitPage.bottom) * s));
}

void CResizablePropertySheet::vPlacePages()
{
    const CRect rcPage = vGetPageRect();
    // Pages not shown yet have no window and are passed over.
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* pPage = GetPage(i); pPage->GetSafeHwnd())
            pPage->MoveWindow(&rcPage, TRUE);
}

LRESULT CResizablePropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SIZE:
    {
        LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
        // The grip was painted at the old corner, so that area has to be redrawn or its image
        // would remain.
        InvalidateRect(&m_rcSizeGrip, TRUE);
        // WM_SIZE also arrives during creation, before there is a tab control and pages to place.
        if (SendMessage(PSM_GETTABCONTROL))
            vPlacePages();
        m_resizer.vResize(this);
        return lResult;
    }
    case WM_GETMINMAXINFO:
    {
        // Never smaller than at initialisation.
        CRect rc(m_rcInitClient);
        // The recorded rectangle is a client area, while the minimum track size counts the whole
        // window, so frame and caption are added.
        AdjustWindowRectExForDpi(&rc, GetStyle(), FALSE, GetExStyle(), nGetDpi());
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        pInfo->ptMinTrackSize.x = rc.Width();
        pInfo->ptMinTrackSize.y = rc.Height();
        return CPropertySheet::WindowProc(message, wParam, lParam);
    }
    case WM_PAINT:
        if (!m_bResizable)
            break;
        {
            // CPaintDC validates the window, so the message ends here and is not passed to the
            // base class. The rectangle returned is the one WM_SIZE invalidates later.
            CPaintDC dc(this);
            m_rcSizeGrip = rcDrawSizeGrip(this, dc);
        }
        return 0;
    case WM_DESTROY:
        // The window still exists at this point, so its placement can still be read.
        if (!m_strPlacementKey.IsEmpty())
            vSavePlacement();
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 && (LOWORD(wParam) == kvrsheet::nBack || LOWORD(wParam) == kvrsheet::nNext
                                    || LOWORD(wParam) == kvrsheet::nFinish))
        {
            // The framework changes the page first; only then is the active page the new one.
            // Finish may already have destroyed the sheet, hence the test of the window handle
            // below.
            LRESULT lResult = CPropertySheet::WindowProc(message, wParam, lParam);
            // A newly shown wizard page comes at its template position.
            if (GetSafeHwnd())
                if (CPropertyPage* pPage = GetActivePage(); pPage && pPage->GetSafeHwnd())
                    pPage->MoveWindow(vGetPageRect(), TRUE);
            return lResult;
        }
        break;
    }
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- base

CString CGPropBase::s_strCancelCaption;
CString CGPropBase::s_strApplyCaption;

namespace kvrsheet {
// The callback gets a window handle and no sheet object, which is why the two captions are static.
// It waits for PSCB_INITIALIZED because the buttons do not exist before.
int CALLBACK nSheetCallback(HWND hWnd, UINT nMessage, LPARAM)
{
    if (nMessage != PSCB_INITIALIZED)
        return 0;
    if (!CGPropBase::s_strCancelCaption.IsEmpty())
        ::SetWindowText(::GetDlgItem(hWnd, IDCANCEL), CGPropBase::s_strCancelCaption);
    if (!CGPropBase::s_strApplyCaption.IsEmpty())
        ::SetWindowText(::GetDlgItem(hWnd, nApply), CGPropBase::s_strApplyCaption);
    return 0;
}
} // namespace kvrsheet

CGPropBase::CGPropBase(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CResizablePropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    vInstallCallback();
}

CGPropBase::CGPropBase(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CResizablePropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    vInstallCallback();
}

void CGPropBase::vInstallCallback()
{
    m_psh.dwFlags |= PSH_USECALLBACK;
    m_psh.pfnCallback = kvrsheet::nSheetCallback;
}

// The key is tied to the page's index, which exists only after AddPage: a third page with key 10
// is stored as 10 -> 2. A key used twice leads to the later page.
void CGPropBase::vAddPage(CPropertyPage* pPage, int nKey)
{
    AddPage(pPage);
    m_mapKeyToPage[nKey] = GetPageIndex(pPage);
}

INT_PTR CGPropBase::DoModal()
{
    // Read when the sheet is run, so a remembered page wins over the iSelectPage given to the
    // constructor.
    if (m_pnStartPage)
        m_psh.nStartPage = (UINT)*m_pnStartPage;
    return CPropertySheet::DoModal();
}

BOOL CGPropBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDOK:
        // Stored before validation, so the page is remembered even when a refusal keeps the sheet
        // open.
        if (m_pnStartPage)
            *m_pnStartPage = (short)GetActiveIndex();
        // Every page is asked, also those never shown; the first refusal
        // keeps the sheet open (the page says why).
        for (int i = 0; i < GetPageCount(); ++i)
        {
            // Pages not derived from CRPropPage have no bValidate and count as accepted.
            auto* pPage = dynamic_cast<CRPropPage*>(GetPage(i));
            // TRUE ends the command here, so the framework does not see the OK and does not close
            // the sheet.
            if (pPage && !pPage->bValidate())
                return TRUE;
        }
        // Runs before the framework handles IDOK, and so before the OnOK of the pages.
        vOnSheetOK();
        break;
    case IDCANCEL:
        if (m_pnStartPage && m_bRememberOnCancel)
            *m_pnStartPage = (short)GetActiveIndex();
        vOnSheetCancel();
        break;
    }
    return CResizablePropertySheet::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- standard

CRPropertySheet::CRPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CGPropBase(nIDCaption, pParentWnd, iSelectPage)
{
    vInitStyle();
}

CRPropertySheet::CRPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CGPropBase(pszCaption, pParentWnd, iSelectPage)
{
    vInitStyle();
}

void CRPropertySheet::vInitStyle()
{
    m_psh.dwFlags &= ~PSH_HASHELP;
    // Leaves the sheet without an Apply button.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // The captions are shared by all sheets of the program, and each construction loads them
    // again.
    s_strCancelCaption.LoadString(62208);
    s_strApplyCaption.LoadString(62941);
    m_bRememberOnCancel = true;
}

void CRPropertySheet::vSetStartPage(short nPage)
{
    // With a remembered page the value has to go through the pointer, since DoModal overwrites
    // nStartPage from it. The pointer must therefore be set before this call.
    if (m_pnStartPage)
        *m_pnStartPage = nPage;
    else
        m_psh.nStartPage = (UINT)nPage;
}

// Call after the pages are added. An unknown key leaves the start page as it was.
void CRPropertySheet::vSetStartPageByKey(int nKey)
{
    auto it = m_mapKeyToPage.find(nKey);
    if (it != m_mapKeyToPage.end())
        vSetStartPage((short)it->second);
}

LRESULT CRPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Help requests are swallowed here and go no further.
    if (message == WM_HELP)
        return TRUE;
    if (message == WM_CREATE)
    {
        // A result of -1 aborts the creation of the window, so it is passed on before the style is
        // touched.
        if (CGPropBase::WindowProc(message, wParam, lParam) == -1)
            return -1;
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
        return 0;
    }
    return CGPropBase::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- wizard step

CRPropPrefSheet::CRPropPrefSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CRPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

// Takes effect only if called before the sheet is opened, because vArrangeButtons reads the
// numbers during OnInitDialog. It does not switch wizard mode on; m_bWizard does.
void CRPropPrefSheet::vSetWizardStep(short nStep, short nSteps)
{
    m_nStep = nStep;
    m_nSteps = nSteps;
}

void CRPropPrefSheet::vArrangeButtons()
{
    if (!m_bWizard)
        return;
    CWnd* pOk = GetDlgItem(IDOK);
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (!pOk || !pCancel)
        return;
    CRect rcOk, rcCancel;
    pOk->GetWindowRect(&rcOk);
    ScreenToClient(&rcOk);
    pCancel->GetWindowRect(&rcCancel);
    ScreenToClient(&rcCancel);
    // The distance from OK to Cancel becomes the spacing of the row. With right edges of 200 and
    // 290, d is 90: Finish takes the place of Cancel at 290, Next goes to 200, Back to 110 and
    // Cancel to 20. This expects Cancel to the right of OK.
    const int d = rcCancel.right - rcOk.right;
    const LRESULT hFont = SendMessage(WM_GETFONT);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

    CString strFinish, strNext, strBack;
    strFinish.LoadString(63117);
    strNext.LoadString(63115);
    strBack.LoadString(63116);
    m_btnFinish.Create(strFinish, dwStyle, rcCancel, this, nPressedFinish);
    // A button created by hand starts with the system font, so it is given the font of the sheet.
    m_btnFinish.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    CRect rc = rcCancel;
    rc.OffsetRect(-d, 0);
    pOk->MoveWindow(&rc);
    // Next is the OK button with another text, so it takes the normal way of OK with validation of
    // the pages.
    pOk->SetWindowText(strNext);
    rc.OffsetRect(-d, 0);
    m_btnBack.Create(strBack, dwStyle, rc, this, nPressedBack);
    m_btnBack.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    rc.OffsetRect(-d, 0);
    pCancel->MoveWindow(&rc);
    // Tab order: Cancel, Back, Next, Finish.
    m_btnBack.SetWindowPos(pCancel, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pOk->SetWindowPos(&m_btnBack, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_btnFinish.SetWindowPos(pOk, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // On the last step, such as 3 of 3, the OK button reads Finish and the separate Finish button
    // is hidden; m_nPressed then stays at nPressedNext. A step count of 0 never counts as the last
    // step.
    if (m_nSteps != 0 && m_nStep == m_nSteps)
    {
        pOk->SetWindowText(strFinish);
        m_btnFinish.ShowWindow(SW_HIDE);
    }
}

BOOL CRPropPrefSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && m_bWizard)
    {
        if (LOWORD(wParam) == nPressedFinish)
        {
            m_nPressed = nPressedFinish;
            // Finish runs as an ordinary OK, so the pages are validated. Posting lets the click
            // handling end before the sheet closes.
            PostMessage(WM_COMMAND, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == nPressedBack)
        {
            m_nPressed = nPressedBack;
            // Back closes the sheet as a Cancel; m_nPressed is set first so that the caller can
            // tell the two apart.
            PostMessage(WM_COMMAND, IDCANCEL);
            return TRUE;
        }
    }
    return CRPropertySheet::OnCommand(wParam, lParam);
}

void CRPropPrefSheet::vOnSheetCancel()
{
    // Back arrives here as a Cancel too, so only the untouched initial value is changed to
    // nPressedCancel.
    if (m_nPressed == nPressedNext)
        m_nPressed = nPressedCancel;
}
