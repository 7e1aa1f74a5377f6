#include "dialogs/PdfViewer.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#define IDD_PDF_PREVIEW 3156
#define IDC_PDF_FRAME 3155
#define IDC_PDF_PAGE 3156
#define IDC_PDF_PAGE_COUNT 3157
#define IDC_PDF_ROTATE 3158
#define IDC_PDF_BROWSER 101

IMPLEMENT_DYNCREATE(CWebBrowser2, CWnd)

BOOL CWebBrowser2::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID, CCreateContext*)
{
    return CWnd::CreateEx(0, WC_STATIC, lpszWindowName ? lpszWindowName : "",
                          dwStyle | WS_CHILD | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, rect,
                          pParentWnd, nID);
}

void CWebBrowser2::Navigate(LPCTSTR lpszURL, void*, void*, void*, void*)
{
    m_strLocation = lpszURL ? lpszURL : "";
    if (GetSafeHwnd())
        SetWindowText(m_strLocation);
    m_nOpenResult = m_strLocation.IsEmpty()
                        ? 0
                        : (INT_PTR)ShellExecute(GetParent() ? GetParent()->GetSafeHwnd() : nullptr, "open",
                                                m_strLocation, nullptr, nullptr, SW_SHOWNORMAL);
}

CPdfViewer::CPdfViewer(CWnd* pParent) : CDialog(IDD_PDF_PREVIEW, pParent) {}

void CPdfViewer::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PDF_PAGE, m_nPageToImport);
    DDX_Check(pDX, IDC_PDF_ROTATE, m_bRotate);
}

BOOL CPdfViewer::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_browser.GetSafeHwnd()) {
        CWnd* pFrame = GetDlgItem(IDC_PDF_FRAME);
        CRect rc;
        pFrame->GetClientRect(rc);
        m_browser.Create(nullptr, nullptr, WS_VISIBLE, rc, pFrame, IDC_PDF_BROWSER);
        m_browser.ShowWindow(SW_SHOW);
    }
    CString strCount;
    strCount.Format("%d", m_nPageCount);
    SetDlgItemText(IDC_PDF_PAGE_COUNT, strCount);
    m_browser.Navigate(m_strPath, nullptr, nullptr, nullptr, nullptr);
    UpdateData(FALSE);
    return TRUE;
}
