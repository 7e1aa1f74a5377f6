/*
 * Connects the colour check box and button to the collected colour records when the dialog opens,
 * and writes the controls back to them on OK; the records must therefore be collected before and
 * outlive the dialog.
 */
#include "printing/RPrintColorDlg.h"

#include "platform/win32/ui/WinCtrl.h"

namespace
{
constexpr int nColorButtonId = 1481;
constexpr int nColorCheckId = 1796;
}

CRPrintColorDlg::CRPrintColorDlg(UINT nIDTemplate, CWnd* pParentWnd) : CRDialog(nIDTemplate, pParentWnd) {}

BOOL CRPrintColorDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    m_btnColor.SubclassDlgItem(nColorButtonId, this);
    CButton* pCheck = static_cast<CButton*>(GetDlgItem(nColorCheckId));
    vInitPrintColorControls(pCheck, &m_btnColor, m_aPrintColors);
    m_chkColor.SubclassDlgItem(nColorCheckId, this);
    m_chkColor.vAddRule(&m_btnColor, 1, 0);
    return TRUE;
}

void CRPrintColorDlg::OnOK()
{
    // Without a check box the state counts as indeterminate, so the switches stay as they are.
    nApplyPrintColorControls(m_chkColor.GetSafeHwnd() != nullptr ? m_chkColor.GetCheck() : BST_INDETERMINATE,
                             &m_btnColor, m_aPrintColors);
    CRDialog::OnOK();
}
