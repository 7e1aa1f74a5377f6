#include "dialogs/GuideDlg.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "runtime/DlgItems.h"

BEGIN_MESSAGE_MAP(CGGuideDlg, CRDialog)
    ON_BN_CLICKED(IDC_GUIDE_CANCEL, vOnWizardCancel)
    ON_BN_CLICKED(IDC_GUIDE_FINISH, vOnWizardFinish)
    ON_BN_CLICKED(IDC_GUIDE_BACK, vOnWizardBack)
    ON_BN_CLICKED(IDC_GUIDE_NEXT, vOnWizardNext)
END_MESSAGE_MAP()

CGGuideDlg::CGGuideDlg(UINT nIDTemplate, CWnd* pParentWnd) : CRDialog(nIDTemplate, pParentWnd) {}

namespace kvguide {

void vShowPlain(CWnd* pDlg)
{
    for (int nID : {IDC_GUIDE_NEXT, IDC_GUIDE_FINISH, IDC_GUIDE_BACK, IDC_GUIDE_CANCEL})
        vShowDlgItem(pDlg, nID, SW_HIDE);
}

void vShowWizard(CWnd* pDlg)
{
    vShowDlgItem(pDlg, IDOK, SW_HIDE);
    vShowDlgItem(pDlg, IDCANCEL, SW_HIDE);
    for (int nID : {IDC_GUIDE_NEXT, IDC_GUIDE_FINISH, IDC_GUIDE_BACK, IDC_GUIDE_CANCEL})
        vShowDlgItem(pDlg, nID, SW_SHOW);
}

} // namespace kvguide

BOOL CGGuideDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    m_nResult = 0;
    switch (m_nKind) {
    case 0:
    case 4:
        kvguide::vShowPlain(this);
        break;
    case 1:
    case 5:
        kvguide::vShowWizard(this);
        break;
    case 3:
        if (m_nSteps != 0) {
            kvguide::vShowWizard(this);
            // On the first step there is nothing to go back to: Back leaves
            // the wizard, so it says so.
            if (m_nStep == 1) {
                CString strCancel;
                if (CWnd* pCancel = GetDlgItem(IDC_GUIDE_CANCEL))
                    pCancel->GetWindowText(strCancel);
                if (CWnd* pBack = GetDlgItem(IDC_GUIDE_BACK))
                    pBack->SetWindowText(strCancel);
                vShowDlgItem(this, IDC_GUIDE_CANCEL, SW_HIDE);
            }
        } else {
            kvguide::vShowPlain(this);
        }
        break;
    case 6:
        vShowDlgItem(this, IDCANCEL, SW_SHOW);
        vShowDlgItem(this, IDC_GUIDE_FINISH, SW_SHOW);
        vShowDlgItem(this, IDC_GUIDE_BACK, m_nSteps != 0 && m_nStep == 1 ? SW_HIDE : SW_SHOW);
        vShowDlgItem(this, IDC_GUIDE_NEXT, m_nSteps != 0 && m_nStep == m_nSteps ? SW_HIDE : SW_SHOW);
        break;
    default:
        break;
    }
    return TRUE;
}

void CGGuideDlg::OnOK()
{
    if (m_nResult == 0)
        m_nResult = IDOK;
    CDialog::OnOK();
}

void CGGuideDlg::OnCancel()
{
    if (m_nResult == 0)
        m_nResult = IDCANCEL;
    CDialog::OnCancel();
}

void CGGuideDlg::vOnWizardCancel()
{
    m_nResult = IDCANCEL;
    OnCancel();
}

// A step whose data was refused stays open; it must not keep the result of
// the button that failed, or a later Cancel would report Next or Finish.
void CGGuideDlg::vCloseThroughOK(int nResult)
{
    const int nBefore = m_nModalResult;
    m_nResult = nResult;
    OnOK();
    if (m_nModalResult == nBefore && m_nResult == nResult)
        m_nResult = 0;
}

void CGGuideDlg::vOnWizardFinish() { vCloseThroughOK(IDC_GUIDE_FINISH); }

void CGGuideDlg::vOnWizardBack()
{
    m_nResult = IDC_GUIDE_BACK;
    OnCancel();
}

void CGGuideDlg::vOnWizardNext() { vCloseThroughOK(IDC_GUIDE_NEXT); }
