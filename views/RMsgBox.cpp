/*
 * Shows a question whose title, message, icon and button texts are collected as plain members
 * first and put into the controls by OnInitDialog, since no control exists before then. The
 * derived dialog adds a check box whose state is exchanged with bFlag.
 */
#include "views/RMsgBox.h"

#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

namespace kvmsgbox
{
// The same values as the MB_ICON flags of the system message box.
constexpr int nIconError = 16;
constexpr int nIconQuestion = 32;
constexpr int nIconWarning = 48;
constexpr int nIconInformation = 64;
} // namespace kvmsgbox

// IDYES and IDNO are neighbours, 6 and 7, so the first range holds just these two. A range of one
// entry lets IDC_ALL reach the same handler, which is given the id.
BEGIN_MESSAGE_MAP(CRMsgBox, CRDialog)
    ON_COMMAND_RANGE(IDYES, IDNO, vOnAnswer)
    ON_COMMAND_RANGE(CRMsgBox::IDC_ALL, CRMsgBox::IDC_ALL, vOnAnswer)
END_MESSAGE_MAP()

CRMsgBox::CRMsgBox(const CString& strMessage, const CString& strTitle, int nIconKind, UINT nIDTemplate,
                   CWnd* pParent)
    : CRDialog(nIDTemplate, pParent), csTitle(strTitle), csMessage(strMessage), nIcon(nIconKind)
{
}

void CRMsgBox::vSetIcon(int nIconKind)
{
    // Takes effect when the dialog is next opened; an open window keeps its icon.
    nIcon = nIconKind;
    nDisabledId = 0;
}

void CRMsgBox::vSetControlText(UINT nID, const CString& strText)
{
    // Both arrays grow together, so entry i of one belongs to entry i of the other. For an id
    // added twice the later text wins, because OnInitDialog applies them in order.
    aTextIds.Add(nID);
    aTexts.Add(strText);
}

BOOL CRMsgBox::OnInitDialog()
{
    using namespace kvmsgbox;
    CRDialog::OnInitDialog();
    SetWindowText(csTitle);
    SetDlgItemText(IDC_MESSAGE, csMessage);
    if (auto* pIcon = (CStatic*)GetDlgItem(IDC_ICON))
    {
        LPCSTR pszIcon = nIcon == nIconError         ? IDI_ERROR
                         : nIcon == nIconQuestion    ? IDI_QUESTION
                         : nIcon == nIconWarning     ? IDI_WARNING
                         : nIcon == nIconInformation ? IDI_INFORMATION
                                                     : nullptr;
        // System icons are shared, so the loaded icon needs no release.
        if (pszIcon != nullptr)
            pIcon->SetIcon(::LoadIcon(nullptr, pszIcon));
        else
            pIcon->ShowWindow(SW_HIDE);
    }
    if (nDisabledId != 0)
        if (CWnd* pControl = GetDlgItem(nDisabledId))
            pControl->EnableWindow(FALSE);
    // An id without a text would make the loop read past the end of aTexts. An id that the
    // template lacks is skipped.
    if (aTextIds.GetSize() > aTexts.GetSize())
        AfxThrowInvalidArgException();
    for (INT_PTR i = 0; i < aTextIds.GetSize(); ++i)
        if (CWnd* pControl = GetDlgItem(aTextIds[i]))
            pControl->SetWindowText(aTexts[i]);
    return TRUE;
}

// IDD is this class's own 564 here, which hides the base's 329.
CRFlagMsgBox::CRFlagMsgBox(const CString& strMessage, const CString& strTitle, const CString& strFlagText,
                           int nIconKind, CWnd* pParent)
    : CRMsgBox(strMessage, strTitle, nIconKind, IDD, pParent), csFlagText(strFlagText)
{
}

BOOL CRFlagMsgBox::OnInitDialog()
{
    CRMsgBox::OnInitDialog();
    // Set after the base has applied aTexts, so csFlagText overrides a text stored there for
    // IDC_FLAG.
    SetDlgItemText(IDC_FLAG, csFlagText);
    return TRUE;
}

void CRFlagMsgBox::DoDataExchange(CDataExchange* pDX)
{
    CRMsgBox::DoDataExchange(pDX);
    // bFlag set before opening gives the check box its first state.
    DDX_Check(pDX, IDC_FLAG, bFlag);
}
