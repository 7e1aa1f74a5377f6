#include "designlink/RSelectTrussQuery.h"

#include "platform/afx/ui/AfxWin.h"

BEGIN_MESSAGE_MAP(CSelectTrussQuery, CDialog)
    ON_COMMAND(IDYES, OnYes)
    ON_COMMAND(IDNO, OnNo)
    ON_COMMAND(CSelectTrussQuery::IDC_YES_TO_ALL, OnYesToAll)
END_MESSAGE_MAP()

CSelectTrussQuery::CSelectTrussQuery(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CSelectTrussQuery::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString strText;
    strText.Format("Remaining members to Autofit = %d", m_nRemaining);
    SetDlgItemText(IDC_REMAINING, strText);
    return TRUE;
}

void CSelectTrussQuery::OnYes()
{
    m_nAnswer = ANSWER_YES;
    EndDialog(IDYES);
}

void CSelectTrussQuery::OnNo()
{
    m_nAnswer = ANSWER_NO;
    EndDialog(IDNO);
}

void CSelectTrussQuery::OnYesToAll()
{
    m_nAnswer = ANSWER_ALL;
    EndDialog(IDYES);
}

void CSelectTrussQuery::OnCancel()
{
    CDialog::OnCancel();
    m_nAnswer = ANSWER_CANCEL;
}
