#include "core/RSaveUploadConfirm.h"

#include "platform/afx/ui/AfxWin.h"

CRSaveUploadConfirm::CRSaveUploadConfirm(CWnd* pParent) : CDialog(IDD, pParent) {}

void CRSaveUploadConfirm::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DONT_SHOW, m_bDontShowAgain);
}

void CRSaveUploadConfirm::OnCancel()
{
    // The box counts for No as much as for Yes.
    UpdateData(TRUE);
    CDialog::OnCancel();
}
