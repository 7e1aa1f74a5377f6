#include "dialogs/GDlgHelp.h"

#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "app/TestFlags.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"

#include <cstdlib>

namespace kvgdlg {
const char* const pszPlacementSection = "SizeAndPosition";
// Developer test flag that reveals the hidden controls of every dialog.
const short nFlagShowAllControls = 53;
} // namespace kvgdlg

BEGIN_MESSAGE_MAP(CGDlgHelp, CDialog)
    ON_WM_HELPINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_GDLG_SHOWALL, OnShowAllControls)
END_MESSAGE_MAP()

CGDlgHelp::CGDlgHelp(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

BOOL CGDlgHelp::OnInitDialog()
{
    CDialog::OnInitDialog();
    ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    if (!m_strPlacementKey.IsEmpty())
        vRestorePlacement();
    PostMessage(WM_GDLG_SHOWALL);
    return TRUE;
}

void vRestoreWindowPlacement(CWnd* pWnd, const CString& strKey)
{
    CString strValue = strGetProfileString(kvgdlg::pszPlacementSection, strKey, "", CKapApp::strGetIniPath(TRUE));
    CStringArray arItems;
    vSplitByChar(strValue, ',', arItems, TRUE);
    if (arItems.GetSize() != 4)
        return;
    const int x = (short)atoi(arItems[0]);
    const int y = (short)atoi(arItems[1]);
    const int cx = (short)atoi(arItems[2]);
    const int cy = (short)atoi(arItems[3]);
    // Only the primary screen is trusted: a monitor the placement was saved on
    // may be gone, and a dialog out of sight cannot be closed.
    CRect rcScreen(0, 0, nGetSystemMetricsDpi(SM_CXSCREEN), nGetSystemMetricsDpi(SM_CYSCREEN));
    if (rcScreen.PtInRect(CPoint(x, y)) && rcScreen.PtInRect(CPoint(x + cx, y + cy)))
        pWnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
    else
        pWnd->CenterWindow();
}

void vSaveWindowPlacement(CWnd* pWnd, const CString& strKey)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    CString strValue;
    strValue.Format("%i,%i,%i,%i", rc.left, rc.top, rc.Width(), rc.Height());
    bWriteProfileString(kvgdlg::pszPlacementSection, strKey, strValue, CKapApp::strGetIniPath(TRUE));
}

void CGDlgHelp::vRestorePlacement() { vRestoreWindowPlacement(this, m_strPlacementKey); }

void CGDlgHelp::vSavePlacement() { vSaveWindowPlacement(this, m_strPlacementKey); }

void CGDlgHelp::vAddResizeItem(int nID, int nMode) { m_resizer.vAddItem(GetDlgItem(nID), nMode); }

BOOL CGDlgHelp::OnHelpInfo(HELPINFO*)
{
    // The program has no help file; the request must not reach the owner.
    return TRUE;
}

void CGDlgHelp::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    InvalidateRect(&m_rcSizeGrip, TRUE);
    m_resizer.vResize(this);
}

void CGDlgHelp::OnDestroy()
{
    if (!m_strPlacementKey.IsEmpty())
        vSavePlacement();
    CDialog::OnDestroy();
}

CRect rcDrawSizeGrip(CWnd* pWnd, CDC& dc)
{
    CRect rcClient;
    pWnd->GetClientRect(&rcClient);
    const int cx = nGetSystemMetricsDpi(SM_CXHSCROLL);
    const int cy = nGetSystemMetricsDpi(SM_CYVSCROLL);
    CRect rcGrip(rcClient.right - cx, rcClient.bottom - cy, rcClient.right, rcClient.bottom);
    DrawFrameControl(dc.m_hDC, &rcGrip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    return rcGrip;
}

void vRevealControlsOnTestFlag(CWnd* pWnd)
{
    CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    if (pFlags && pFlags->nGet(kvgdlg::nFlagShowAllControls) != 0)
        vShowChildWindows(pWnd, SW_SHOW);
}

void CGDlgHelp::OnPaint()
{
    // The paint DC is the dialog's own painting (it validates the window);
    // a window DC taken after it would push the whole window to the screen at
    // once on this platform, on every paint.
    CPaintDC dc(this);
    if (GetStyle() & WS_THICKFRAME)
        m_rcSizeGrip = rcDrawSizeGrip(this, dc);
}

LRESULT CGDlgHelp::OnShowAllControls(WPARAM, LPARAM)
{
    vRevealControlsOnTestFlag(this);
    return 0;
}

CRDialog::CRDialog(UINT nIDTemplate, CWnd* pParentWnd) : CGDlgHelp(nIDTemplate, pParentWnd) {}

BOOL CRDialog::OnInitDialog()
{
    CGDlgHelp::OnInitDialog();
    if (m_strPlacementKey.IsEmpty())
        CenterWindow();
    return TRUE;
}

CRect CRDialog::GetItemRect(int nID) const
{
    CWnd* pItem = GetSafeHwnd() ? GetDlgItem(nID) : nullptr;
    if (!pItem)
        return CRect(0, 0, 10, 10);
    return GetChildRect(pItem);
}

CRect CRDialog::GetChildRect(const CWnd* pWnd) const
{
    if (!GetSafeHwnd() || !pWnd || !pWnd->GetSafeHwnd() || !IsChild(pWnd))
        return CRect(0, 0, 10, 10);
    CRect rc;
    pWnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

void CRDialog::vOnAnswer(UINT nID)
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(int(nID));
}
