// The design run's progress dialog.
#include "views/RProgress.h"

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "designlink/RZolAutoNew.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"

BEGIN_MESSAGE_MAP(CKapProgressBarDlg, CDialog)
    ON_BN_CLICKED(CKapProgressBarDlg::IDC_STOP, OnStop)
END_MESSAGE_MAP()

CKapProgressBarDlg::CKapProgressBarDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    if (AfxGetApp() != nullptr)
        m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_APPLICATION_ICON));
}

void CKapProgressBarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_STOP, m_btnStop);
}

BOOL CKapProgressBarDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the bar and the button to their windows;
    // the calls below need those windows.
    CDialog::OnInitDialog();
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    m_btnStop.LoadBitmaps(IDB_STOP);
    return TRUE;
}

void CKapProgressBarDlg::PostNcDestroy() { delete this; }

void CKapProgressBarDlg::OnStop()
{
    // SendMessage returns only after the parent has handled the stop command, so the dialog is
    // closed after that.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, ID_STOP_DESIGN);
    // Closing destroys the window and with it this object, so nothing below may use a member.
    CRProgress::pGetInstance()->vClose();
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vSetAutoDesign(nullptr);
}

CRProgress* CRProgress::pGetInstance()
{
    static CRProgress s_progress;
    return &s_progress;
}

bool CRProgress::bOpen(HWND hParent)
{
    vClose();
    // The progress bar's window class must be registered before Create builds the dialog's
    // controls.
    INITCOMMONCONTROLSEX icc {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    auto* pDlg = new CKapProgressBarDlg(CWnd::FromHandle(hParent));
    if (!pDlg->Create(CKapProgressBarDlg::IDD, CWnd::FromHandle(hParent))) {
        // Without a window the dialog does not delete itself.
        if (pDlg->GetSafeHwnd() == nullptr)
            delete pDlg;
        return false;
    }
    pDialog = pDlg;
    vPlace();
    pDialog->ShowWindow(SW_SHOW);
    return pDialog->GetSafeHwnd() != nullptr;
}

void CRProgress::vClose()
{
    // The holder's pointer is cleared first, because DestroyWindow ends in PostNcDestroy, which
    // deletes the dialog.
    CKapProgressBarDlg* pDlg = pDialog;
    pDialog = nullptr;
    if (pDlg != nullptr && pDlg->GetSafeHwnd() != nullptr)
        pDlg->DestroyWindow();
}

void CRProgress::vPlace()
{
    if (pDialog == nullptr || pDialog->GetSafeHwnd() == nullptr)
        return;
    CWnd* pParent = pDialog->GetParent();
    if (pParent == nullptr)
        return;
    // With a parent at left 0, 1000 wide, and a frame of 8, the dialog starts at 18 and is 964
    // wide, which leaves 18 on both sides. Its height stays, and its lower edge meets the
    // parent's.
    const int m = nGetSystemMetricsDpi(SM_CXFRAME);
    CRect rcParent, rcDialog;
    pParent->GetWindowRect(&rcParent);
    pDialog->GetWindowRect(&rcDialog);
    const int nHeight = rcDialog.Height();
    pDialog->MoveWindow(rcParent.left + m + 10, rcParent.bottom - nHeight, rcParent.Width() - 2 * m - 20, nHeight,
                        TRUE);
}

void CRProgress::vSetPos(int nCount)
{
    if (pDialog == nullptr || pDialog->m_progress.GetSafeHwnd() == nullptr)
        return;
    // Each truss gets nScale units: 12 trusses at scale 5 give a range of 0 to 60. Without an open
    // dialog the call does nothing.
    pDialog->m_progress.SetRange(0, short(nCount * nScale));
    pDialog->m_progress.SetStep(1);
}
