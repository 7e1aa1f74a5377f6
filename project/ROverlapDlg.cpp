#include "project/ROverlapDlg.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

CROverlapDlg::CROverlapDlg(int nFurther, const CString& strMessage, CWnd* pParent)
    : CDialog(IDD, pParent), m_nFurther(nFurther), m_strMessage(strMessage)
{
}

BOOL CROverlapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MESSAGE, m_strMessage);
    if (CWnd* pBox = GetDlgItem(IDC_FOR_ALL)) {
        if (m_nFurther > 0) {
            CString strFormat, strText;
            strFormat.LoadString(65197);
            strText.Format(strFormat, m_nFurther);
            pBox->SetWindowText(strText);
            CheckDlgButton(IDC_FOR_ALL, m_bForAll ? BST_CHECKED : BST_UNCHECKED);
        }
        pBox->ShowWindow(m_nFurther > 0 ? SW_SHOW : SW_HIDE);
    }
    return TRUE;
}

BOOL CROverlapDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (nID == IDC_MOVE || nID == IDC_DELETE)) {
        m_bForAll = IsDlgButtonChecked(IDC_FOR_ALL) == BST_CHECKED ? 1 : 0;
        EndDialog(nID);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
