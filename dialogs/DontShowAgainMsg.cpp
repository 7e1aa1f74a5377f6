#include "dialogs/DontShowAgainMsg.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinResource.h"

namespace kvdontshow {

// Shared by every Yes/No warning of every project for the whole run.
int g_nLastAnswer = IDNO;

// Without a project there is nothing to remember the choice in; the box then
// edits a flag of the dialog's own and the warning always shows.
int* pFlagOf(CKapDoc* pDoc, int nFlag, int& nOwn)
{
    return pDoc ? pDoc->pGetMessageAnswer(nFlag) : &nOwn;
}

void vShowWarningIcon(CWnd* pDlg)
{
    if (auto* pIcon = static_cast<CStatic*>(pDlg->GetDlgItem(IDC_DONTSHOW_ICON)))
        pIcon->SetIcon(::LoadIcon(nullptr, IDI_WARNING));
}

// Both warnings: the box edits the project's flag, the text is only shown.
void vExchange(CDataExchange* pDX, int* pnFlag, CString& strText)
{
    DDX_Check(pDX, IDC_DONTSHOW_CHECK, *pnFlag);
    if (!pDX->m_bSaveAndValidate)
        DDX_Text(pDX, IDC_DONTSHOW_TEXT, strText);
}

} // namespace kvdontshow

CDontShowAgainMsg::CDontShowAgainMsg(CKapDoc* pDoc, int nFlag, const CString& strText, CWnd* pParentWnd)
    : CDialogEx(IDD_DONTSHOWAGAIN, pParentWnd),
      m_pnFlag(kvdontshow::pFlagOf(pDoc, nFlag, m_nOwnFlag)), m_strText(strText)
{
}

INT_PTR CDontShowAgainMsg::nDoModal()
{
    if (*m_pnFlag)
        return IDOK;
    return DoModal();
}

BOOL CDontShowAgainMsg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    kvdontshow::vShowWarningIcon(this);
    return TRUE;
}

void CDontShowAgainMsg::DoDataExchange(CDataExchange* pDX) { kvdontshow::vExchange(pDX, m_pnFlag, m_strText); }

BEGIN_MESSAGE_MAP(CDontShowAgainYesNoMsg, CRDialog)
    ON_COMMAND_RANGE(IDYES, IDNO, vOnYesNo)
END_MESSAGE_MAP()

CDontShowAgainYesNoMsg::CDontShowAgainYesNoMsg(CKapDoc* pDoc, int nFlag, const CString& strText,
                                               CWnd* pParentWnd)
    : CRDialog(IDD_DONTSHOWAGAIN_YESNO, pParentWnd),
      m_pnFlag(kvdontshow::pFlagOf(pDoc, nFlag, m_nOwnFlag)), m_strText(strText)
{
}

void CDontShowAgainYesNoMsg::vSetLastAnswer(int nAnswer) { kvdontshow::g_nLastAnswer = nAnswer; }

INT_PTR CDontShowAgainYesNoMsg::nDoModal()
{
    if (*m_pnFlag)
        return kvdontshow::g_nLastAnswer;
    const INT_PTR nResult = DoModal();
    kvdontshow::g_nLastAnswer = int(nResult);
    return nResult;
}

BOOL CDontShowAgainYesNoMsg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    kvdontshow::vShowWarningIcon(this);
    return TRUE;
}

void CDontShowAgainYesNoMsg::DoDataExchange(CDataExchange* pDX)
{
    kvdontshow::vExchange(pDX, m_pnFlag, m_strText);
}

void CDontShowAgainYesNoMsg::vOnYesNo(UINT nID)
{
    UpdateData(TRUE);
    EndDialog(int(nID));
}
