/*
 * Fills the dialog's caption, label and edit field from the given texts and takes the edited text
 * back on OK.
 */
#include "views/RInputDlg.h"

#include "platform/afx/ui/AfxWin.h"

CRInputDlg::CRInputDlg(const CString& strTitle, const CString& strLabel, const CString& strValue, CWnd* pParent)
    : CRDialog(IDD, pParent), csTitle(strTitle), csLabel(strLabel), csValue(strValue)
{
}

BOOL CRInputDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetWindowText(csTitle);
    SetDlgItemText(IDC_LABEL, csLabel);
    SetDlgItemText(IDC_VALUE, csValue);
    return TRUE;
}

void CRInputDlg::OnOK()
{
    // Read before the base call ends the dialog.
    GetDlgItemText(IDC_VALUE, csValue);
    CRDialog::OnOK();
}
