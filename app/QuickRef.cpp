#include "app/QuickRef.h"

#include "app/DpiScale.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxGeom.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Profile.h"

namespace kvquickref {
// The bare name on purpose: start-up reads the same bare name, whatever
// application INI the command line chose.
const char* const pszIni = "KapViewer.ini";
} // namespace kvquickref

bool bShowQuickRefAtStart() { return iGetProfileInt("General", "ShowQuickRef", 1, kvquickref::pszIni) != 0; }

void vShowQuickRefAtStart(CWnd* pParent)
{
    if (!bShowQuickRefAtStart())
        return;
    CKqvQuickRefDlg dlg(pParent);
    dlg.DoModal();
}

CKqvQuickRefDlg::CKqvQuickRefDlg(CWnd* pParent) : CDHtmlDialog(IDD, IDH, pParent) {}

BOOL CKqvQuickRefDlg::OnInitDialog()
{
    m_dwHostFlags |= DOCHOSTUIFLAG_NO3DBORDER;
    CDHtmlDialog::OnInitDialog();
    CheckDlgButton(IDC_SHOW_AT_START, bShowQuickRefAtStart() ? BST_CHECKED : BST_UNCHECKED);
    vLayout();
    return TRUE;
}

void CKqvQuickRefDlg::vLayout()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nWidth = rcClient.Width() - nGetSystemMetricsDpi(SM_CXVSCROLL);
    const int nTop = rcClient.Height() - nScaleByDpi(30);
    auto itemRect = [this](int nID, CRect& rc) {
        CWnd* pItem = GetDlgItem(nID);
        if (pItem == nullptr)
            return static_cast<CWnd*>(nullptr);
        pItem->GetWindowRect(&rc);
        ScreenToClient(&rc);
        return pItem;
    };
    CRect rc;
    if (CWnd* pPrint = itemRect(IDC_PRINT, rc))
        pPrint->MoveWindow(nWidth - 2 * rc.Width() - nScaleByDpi(10), nTop, rc.Width(), rc.Height());
    if (CWnd* pClose = itemRect(IDCANCEL, rc))
        pClose->MoveWindow(nWidth - rc.Width() - nScaleByDpi(5), nTop, rc.Width(), rc.Height());
    if (CWnd* pCheck = itemRect(IDC_SHOW_AT_START, rc))
        pCheck->MoveWindow(rc.left, nTop, rc.Width(), rc.Height());
    if (CWnd* pFrame = GetDlgItem(IDC_FRAME))
        pFrame->MoveWindow(0, rcClient.Height() - nScaleByDpi(40), nWidth, nScaleByDpi(100));
    RedrawWindow();
}

void CKqvQuickRefDlg::OnCancel()
{
    const int bShow = IsDlgButtonChecked(IDC_SHOW_AT_START) == BST_CHECKED ? 1 : 0;
    bWriteProfileInt("General", "ShowQuickRef", bShow, kvquickref::pszIni);
    CDHtmlDialog::OnCancel();
}

BOOL CKqvQuickRefDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PRINT && HIWORD(wParam) == BN_CLICKED) {
        PrintPage(TRUE);
        return TRUE;
    }
    return CDHtmlDialog::OnCommand(wParam, lParam);
}

BOOL CKqvQuickRefDlg::OnHtmlClick(LPCTSTR lpszElement)
{
    if (CString(lpszElement) == "ButtonCancel") {
        OnCancel();
        return TRUE;
    }
    return CDHtmlDialog::OnHtmlClick(lpszElement);
}
