#include "project/RZqpImpSettingsDlg.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"

namespace kvzqpimport {
const int nKeepMarkSetting = 273, nKeepSettingsSetting = 274, nDontShowSetting = 275;
}

void vLoadZqpImpSettings(SZqpImpSettings& settings)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    settings.bKeepMark = pDoc->nGetCommonInt(kvzqpimport::nKeepMarkSetting);
    settings.bKeepSettings = pDoc->nGetCommonInt(kvzqpimport::nKeepSettingsSetting);
    settings.bDontShowAgain = pDoc->nGetCommonInt(kvzqpimport::nDontShowSetting);
}

CRZqpImpSettingsDlg::CRZqpImpSettingsDlg(SZqpImpSettings& settings, const CString& strFileName, CWnd* pParent)
    : CRDialog(IDD, pParent), m_settings(settings), m_strFileName(strFileName)
{
}

BOOL CRZqpImpSettingsDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    CString strFormat, strTitle;
    GetWindowText(strFormat);
    strTitle.Format(strFormat, (LPCTSTR)m_strFileName);
    SetWindowText(strTitle);
    CheckDlgButton(IDC_KEEP_MARK, m_settings.bKeepMark ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KEEP_SETTINGS, m_settings.bKeepSettings ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DONT_SHOW, m_settings.bDontShowAgain ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CRZqpImpSettingsDlg::OnOK()
{
    m_settings.bKeepMark = IsDlgButtonChecked(IDC_KEEP_MARK) == BST_CHECKED ? 1 : 0;
    m_settings.bKeepSettings = IsDlgButtonChecked(IDC_KEEP_SETTINGS) == BST_CHECKED ? 1 : 0;
    m_settings.bDontShowAgain = IsDlgButtonChecked(IDC_DONT_SHOW) == BST_CHECKED ? 1 : 0;
    if (CKapDoc* pDoc = pGetActiveDoc()) {
        CRCommon* pCommon = pDoc->pGetCommon();
        pCommon->vSetInt(kvzqpimport::nKeepMarkSetting, m_settings.bKeepMark);
        pCommon->vSetInt(kvzqpimport::nKeepSettingsSetting, m_settings.bKeepSettings);
        pCommon->vSetInt(kvzqpimport::nDontShowSetting, m_settings.bDontShowAgain);
    }
    CRDialog::OnOK();
}
