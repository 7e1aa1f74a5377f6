#include "dialogs/DontShowAgainMsg.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinResource.h"

namespace kvdontshow {

// Shared by every Yes/No warning of every project for the whole run.
int g_nLastAnswer = IDNO;

// Without a project there is nothing to remember the choice in; the box then
// edits a flag of the dialog's own and the warning always shows.
int* pFlagOf(CKapDoc* pDoc, int nFlag, int& nOwn)
{
    return pDoc ? pDoc->pGetDontShowFlag(nFlag) : &nOwn;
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

// A template leaves the message a line or a few. A longer message wraps,
// and its control grows downwards by what its lines need, the
// check box, the buttons and the window growing with it, the way a message
// box takes the size of its text. The text is measured in the font it is
// drawn in: a control given none gets the dialog's.
void vFitDialogText(CWnd* pDlg, UINT nTextId)
{
    CWnd* pText = pDlg->GetDlgItem(nTextId);
    if (pText == nullptr)
        return;
    HGDIOBJ hFont = HGDIOBJ(pText->SendMessage(WM_GETFONT));
    if (hFont == nullptr)
    {
        hFont = HGDIOBJ(pDlg->SendMessage(WM_GETFONT));
        if (hFont == nullptr)
            hFont = GetStockObject(DEFAULT_GUI_FONT);
        pText->SendMessage(WM_SETFONT, WPARAM(hFont), TRUE);
    }
    CString strText;
    pText->GetWindowText(strText);
    CRect rcText;
    pText->GetWindowRect(&rcText);
    pDlg->ScreenToClient(&rcText);
    CRect rcNeeded(0, 0, rcText.Width(), 0);
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    const HGDIOBJ hOld = dc.SelectObject(hFont);
    dc.DrawText(strText, &rcNeeded, DT_CALCRECT | DT_WORDBREAK);
    dc.SelectObject(hOld);
    const int nGrow = rcNeeded.Height() - rcText.Height();
    if (nGrow <= 0)
        return;
    for (CWnd* pChild = pDlg->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow())
    {
        CRect rc;
        pChild->GetWindowRect(&rc);
        pDlg->ScreenToClient(&rc);
        if (rc.top >= rcText.bottom)
            pChild->SetWindowPos(nullptr, rc.left, rc.top + nGrow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pText->SetWindowPos(nullptr, 0, 0, rcText.Width(), rcText.Height() + nGrow,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcDlg;
    pDlg->GetWindowRect(&rcDlg);
    pDlg->SetWindowPos(nullptr, 0, 0, rcDlg.Width(), rcDlg.Height() + nGrow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pDlg->CenterWindow();
}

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
    vFitDialogText(this, IDC_DONTSHOW_TEXT);
    return TRUE;
}

void CDontShowAgainMsg::DoDataExchange(CDataExchange* pDX) { kvdontshow::vExchange(pDX, m_pnFlag, m_strText); }

BEGIN_MESSAGE_MAP(CDontShowAgainYesNoMsg, CRDialog)
    ON_COMMAND_RANGE(IDYES, IDNO, vOnAnswer)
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
    vFitDialogText(this, IDC_DONTSHOW_TEXT);
    return TRUE;
}

void CDontShowAgainYesNoMsg::DoDataExchange(CDataExchange* pDX)
{
    kvdontshow::vExchange(pDX, m_pnFlag, m_strText);
}

