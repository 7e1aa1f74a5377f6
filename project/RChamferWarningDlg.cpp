#include "project/RChamferWarningDlg.h"

#include "dialogs/DontShowAgainMsg.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

namespace kvchamferwarning {
bool g_bWarningOn = true;
} // namespace kvchamferwarning

bool bChamferWarningOn() { return kvchamferwarning::g_bWarningOn; }

void vSetChamferWarning(bool bOn) { kvchamferwarning::g_bWarningOn = bOn; }

CRChamferWarningDlg::CRChamferWarningDlg(int nIconKind, CWnd* pParent) : CRDialog(IDD, pParent), m_nIconKind(nIconKind) {}

INT_PTR CRChamferWarningDlg::DoModal()
{
    if (!bChamferWarningOn())
        return IDOK;
    return CRDialog::DoModal();
}

BOOL CRChamferWarningDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    CString strTitle;
    strTitle.LoadString(m_nTitleId);
    SetWindowText(strTitle);
    CString strMessage = m_strMessage;
    if (strMessage.IsEmpty()) {
        CString strFormat;
        strFormat.LoadString(m_nMessageId);
        if (m_bFormat)
            strMessage.Format(strFormat, (LPCTSTR)m_strMark);
        else
            strMessage = strFormat;
    }
    SetDlgItemText(IDC_MESSAGE, strMessage);
    vFitDialogText(this, IDC_MESSAGE);
    LPCSTR pszIcon = m_nIconKind == 16 ? IDI_ERROR
                     : m_nIconKind == 32 ? IDI_QUESTION
                     : m_nIconKind == 48 ? IDI_WARNING
                     : m_nIconKind == 64 ? IDI_INFORMATION
                                         : nullptr;
    if (CWnd* pIcon = GetDlgItem(IDC_ICON)) {
        if (pszIcon != nullptr)
            pIcon->SendMessage(STM_SETICON, WPARAM(LoadIcon(nullptr, pszIcon)));
        pIcon->ShowWindow(pszIcon != nullptr ? SW_SHOW : SW_HIDE);
    }
    CheckDlgButton(IDC_DONT_SHOW, m_bDontShowAgain ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CRChamferWarningDlg::OnOK()
{
    m_bDontShowAgain = IsDlgButtonChecked(IDC_DONT_SHOW) == BST_CHECKED ? 1 : 0;
    CRDialog::OnOK();
}
