#include "mainframe/AdjustTrussDlg.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/DesignCodeTests.h"

namespace adjusttruss {
// -1 while nobody has answered in advance.
int g_nAnswer = -1;
} // namespace adjusttruss

void vSetAdjustTrussAnswer(int nChoice) { adjusttruss::g_nAnswer = nChoice; }

void vClearAdjustTrussAnswer() { adjusttruss::g_nAnswer = -1; }

CRAdjustTrussDlg::CRAdjustTrussDlg(CWnd* pParent) : CRDialog(IDD, pParent) {}

INT_PTR CRAdjustTrussDlg::DoModal()
{
    if (adjusttruss::g_nAnswer >= 0) {
        m_nChoice = adjusttruss::g_nAnswer;
        return IDOK;
    }
    return CDialog::DoModal();
}

void CRAdjustTrussDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_UNIQUE, m_nChoice);
}

BOOL CRAdjustTrussDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    if (bIsUKOrSACode(pGetActiveDoc()))
        return TRUE;
    // Cutting the overhang off on site is only known to the British and
    // South African codes.
    GetDlgItem(IDC_CUT_OFF)->ShowWindow(SW_HIDE);
    if (m_nChoice == nCutOffOnSite) {
        m_nChoice = nUniqueMark;
        UpdateData(FALSE);
    }
    return TRUE;
}
