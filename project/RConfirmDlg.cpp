/*
 * Runs two modal dialogs whose answers outlive them in the application INI. For the truss
 * question, the constructor builds the INI key names from the kind and looks through the trusses,
 * DoModal may answer without a window, OnInitDialog sets the boxes from the INI and OnCommand
 * writes them back when a button closes the dialog. The notice works the same way with one key:
 * DoModal reads it to decide whether to show anything, and OnOK writes it. Its texts have to be
 * set before DoModal.
 */
#include "project/RConfirmDlg.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/AppFlags.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"

namespace kvconfirm {
// The kind, 0 to 2, is added to each base, so the valley key of kind 1 is string 61986. The key
// names are themselves string resources.
const UINT nDefaultKeyBase = 61980, nValleyKeyBase = 61985, nInfillKeyBase = 61990;
const UINT nAppTitle = 57344, nConfirmText = 63018;
const UINT nRepaint = WM_APP + 5;
// The application flag that switches the confirmation of each kind on.
int nFlagOfKind(int nKind) { return nKind == 0 ? 8 : nKind == 1 ? 2 : 1; }
CString strString(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}
} // namespace kvconfirm

CRConfirmDlg::CRConfirmDlg(const std::vector<CRTruss*>& aTrusses, int nKind, CWnd* pParent)
    : CRDialog(IDD, pParent), m_nKind(nKind)
{
    m_strDefaultKey = kvconfirm::strString(kvconfirm::nDefaultKeyBase + nKind);
    m_strValleyKey = kvconfirm::strString(kvconfirm::nValleyKeyBase + nKind);
    m_strInfillKey = kvconfirm::strString(kvconfirm::nInfillKeyBase + nKind);
    // One matching truss is enough to enable a box; null entries are passed over.
    for (const CRTruss* pTruss : aTrusses) {
        if (pTruss == nullptr)
            continue;
        if (pTruss->m_Type.m_nFamily == 5)
            m_bInfillPresent = true;
        if (pTruss->m_Type.m_nFamily == 0 && pTruss->m_Type.m_nVariant == 4)
            m_bValleyPresent = true;
    }
    m_nDefaultAnswer = iGetProfileInt("Confirm", m_strDefaultKey, 0, CKapApp::strGetIniPath(TRUE));
}

INT_PTR CRConfirmDlg::DoModal()
{
    // The caller can't tell this from a "No" pressed by the user, and nothing is written to the
    // INI.
    if (!CRAppFlags::pInstance()->bGet(kvconfirm::nFlagOfKind(m_nKind)))
        return IDNO;
    return CRDialog::DoModal();
}

BOOL CRConfirmDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    SetWindowText(kvconfirm::strString(kvconfirm::nAppTitle));
    SetDlgItemText(IDC_TEXT, kvconfirm::strString(kvconfirm::nConfirmText));
    // A key not yet written counts as ticked. The tick is set even if the box is then disabled, so
    // vTakeChecks reads the stored choice back and "Yes" saves it unchanged.
    CheckDlgButton(IDC_INFILL, iGetProfileInt("Confirm", m_strInfillKey, 1, strIni) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_VALLEY, iGetProfileInt("Confirm", m_strValleyKey, 1, strIni) ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* pInfill = GetDlgItem(IDC_INFILL))
        pInfill->EnableWindow(m_bInfillPresent);
    if (CWnd* pValley = GetDlgItem(IDC_VALLEY))
        pValley->EnableWindow(m_bValleyPresent);
    // The user who last declined the check is offered "No" again.
    const int nFocus = m_nDefaultAnswer == 1 ? IDNO : IDYES;
    SetDefID(nFocus);
    if (CWnd* pButton = GetDlgItem(nFocus))
        GotoDlgCtrl(pButton);
    // FALSE tells Windows that the focus is already placed; TRUE would move it to the first
    // control.
    return FALSE;
}

void CRConfirmDlg::vTakeChecks()
{
    m_bInfill = IsDlgButtonChecked(IDC_INFILL) == BST_CHECKED ? 1 : 0;
    m_bValley = IsDlgButtonChecked(IDC_VALLEY) == BST_CHECKED ? 1 : 0;
}

// Handles "Yes" and "No" itself and leaves the rest, cancelling included, to the base class.
BOOL CRConfirmDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (nID == IDYES || nID == IDNO)) {
        const CString strIni = CKapApp::strGetIniPath(TRUE);
        vTakeChecks();
        // "No" stores only itself as the next default; the ticks are not saved.
        if (nID == IDNO) {
            bWriteProfileInt("Confirm", m_strDefaultKey, 1, strIni);
            EndDialog(IDNO);
            return TRUE;
        }
        // The job gets its own copy when there is an open document with a folder. The valley comes
        // first: "1,0" means valley ticked and infill not.
        if (CKapDoc* pDoc = pGetActiveDoc()) {
            CString strFolder = pDoc->strGetJobFolder();
            if (!strFolder.IsEmpty()) {
                if (strFolder.Right(1) != "\\")
                    strFolder += "\\";
                CString strValue;
                strValue.Format("%i,%i", m_bValley, m_bInfill);
                bWriteProfileString("General", "Confirm", strValue, strFolder + "general.zqi");
            }
        }
        bWriteProfileInt("Confirm", m_strDefaultKey, 0, strIni);
        bWriteProfileInt("Confirm", m_strInfillKey, m_bInfill, strIni);
        bWriteProfileInt("Confirm", m_strValleyKey, m_bValley, strIni);
        // "Yes" ends with IDOK, so a caller testing for IDYES would miss it.
        EndDialog(IDOK);
        return TRUE;
    }
    return CRDialog::OnCommand(wParam, lParam);
}

LRESULT CRConfirmDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kvconfirm::nRepaint) {
        // UpdateWindow paints at once, without waiting for the message queue to run empty.
        Invalidate();
        UpdateWindow();
        return 0;
    }
    return CRDialog::WindowProc(message, wParam, lParam);
}

// ---- Information with a box not to show it again --------------------------

CRInfoDialog::CRInfoDialog(UINT nSectionId, UINT nKeyId, CWnd* pParent)
    : CRInfoDialog(kvconfirm::strString(nSectionId), kvconfirm::strString(nKeyId), pParent)
{
}

CRInfoDialog::CRInfoDialog(const CString& strSection, const CString& strKey, CWnd* pParent)
    : CRDialog(IDD, pParent), m_strSection(strSection), m_strKey(strKey)
{
}

void CRInfoDialog::vSetMessage(UINT nMessageId) { m_strMessage = kvconfirm::strString(nMessageId); }

void CRInfoDialog::vSetMessage(const CString& strMessage) { m_strMessage = strMessage; }

void CRInfoDialog::vSetCaptions(UINT nCheckTextId, UINT nTitleId)
{
    m_strCheckText = kvconfirm::strString(nCheckTextId);
    m_strTitle = kvconfirm::strString(nTitleId);
}

INT_PTR CRInfoDialog::DoModal()
{
    // Just the value 1 keeps the notice away; 0 as a result differs from both IDOK and IDCANCEL.
    if (iGetProfileInt(m_strSection, m_strKey, 0, CKapApp::strGetIniPath(TRUE)) == 1)
        return 0;
    return CRDialog::DoModal();
}

BOOL CRInfoDialog::OnInitDialog()
{
    CRDialog::OnInitDialog();
    // Without a title from vSetCaptions the application's title is used.
    SetWindowText(!m_strTitle.IsEmpty() ? m_strTitle : kvconfirm::strString(kvconfirm::nAppTitle));
    SetDlgItemText(IDC_MESSAGE, m_strMessage);
    SetDlgItemText(IDC_DONT_SHOW, m_strCheckText);
    return TRUE;
}

void CRInfoDialog::OnOK()
{
    // An unticked box is stored as 0, so the notice comes again. Closing it by cancel doesn't pass
    // here and leaves the INI alone.
    const int bChecked = IsDlgButtonChecked(IDC_DONT_SHOW) == BST_CHECKED ? 1 : 0;
    bWriteProfileInt(m_strSection, m_strKey, bChecked, CKapApp::strGetIniPath(TRUE));
    CRDialog::OnOK();
}
