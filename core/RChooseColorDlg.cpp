/*
 * Hands the given colour pointers to the base dialog and captions it with the menu command's text,
 * stripped of its & mnemonic marker.
 */
#include "core/RChooseColorDlg.h"

#include "runtime/MenuHelpers.h"

CRChooseColorDlg::CRChooseColorDlg(const CRPrintColorPtrAr& aColors, CWnd* pParent) : CRPrintColorDlg(IDD, pParent)
{
    m_aPrintColors.Copy(aColors);
}

BOOL CRChooseColorDlg::OnInitDialog()
{
    CRPrintColorDlg::OnInitDialog();
    CString strCaption = strGetCommandText(ID_COMMAND, 0, IDR_OBJECT_MENU);
    strCaption.Remove('&');
    SetWindowText(strCaption);
    return TRUE;
}
