/*
 * Asks what to do with the differing trusses of one mark and hands the answer back in m_nChoice.
 * OK and the all button share bTakeChoice and differ only in the result that closes the dialog.
 */
#include "walls/ROuterSupportDlg.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"

BEGIN_MESSAGE_MAP(CRSupportDlg, CRDialog)
    ON_BN_CLICKED(IDC_ALL, OnAll)
END_MESSAGE_MAP()

CRSupportDlg::CRSupportDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) {}

BOOL CRSupportDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    if (!m_bLinkAllowed)
    {
        if (CWnd* pLink = GetDlgItem(IDC_LINK))
            pLink->EnableWindow(FALSE);
        // A preset link choice must move too, or the disabled button would start checked and be
        // taken on OK.
        if (m_nChoice == CHOICE_LINK)
            m_nChoice = CHOICE_UNIQUE;
    }
    CString strCaption;
    GetWindowText(strCaption);
    CString strTail;
    if (m_nSets == 1)
        strTail = " " + m_strMark;
    else
        strTail.Format(" %s, %d (%d)", (LPCTSTR)m_strMark, m_nSet, m_nSets);
    SetWindowText(strCaption + strTail);
    // Works because the three ids are consecutive: choice 2 checks 1026 + 2 = 1028.
    if (m_nChoice >= CHOICE_UNIQUE && m_nChoice <= CHOICE_ALLOW)
        CheckRadioButton(IDC_UNIQUE, IDC_ALLOW, IDC_UNIQUE + m_nChoice);
    return TRUE;
}

bool CRSupportDlg::bTakeChoice()
{
    const int nChecked = GetCheckedRadioButton(IDC_UNIQUE, IDC_ALLOW);
    if (nChecked != 0)
        m_nChoice = nChecked - IDC_UNIQUE;
    if (m_nChoice != CHOICE_ALLOW)
        return true;
    CString strWarning;
    strWarning.LoadString(IDS_ALLOW_WARNING);
    return AfxMessageBox(strWarning, MB_OKCANCEL) == IDOK;
}

void CRSupportDlg::OnOK()
{
    if (bTakeChoice())
        CRDialog::OnOK();
}

void CRSupportDlg::OnAll()
{
    // The caller tells this answer from a plain OK by the dialog result, 1223.
    if (bTakeChoice())
        EndDialog(IDC_ALL);
}
