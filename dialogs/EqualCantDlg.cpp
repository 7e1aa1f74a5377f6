#include "dialogs/EqualCantDlg.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"

#include <cstdlib>

#define IDD_REQUALCANT 502
#define IDC_REQUALCANT_CANTILEVER 1400
#define IDC_REQUALCANT_DEPTH 1497
#define IDS_EQUALCANT_CAPTION 33047

CREqualCantDlg::CREqualCantDlg(CWnd* pParent) : CRDialog(IDD_REQUALCANT, pParent) {}

BOOL CREqualCantDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    // No menu names the overhang command, so its string-table text is the
    // caption.
    CString strCaption;
    if (strCaption.LoadString(IDS_EQUALCANT_CAPTION)) {
        strCaption.TrimRight('.');
        SetWindowText(strCaption);
    }
    m_editCantilever.bSubclassEdit(IDC_REQUALCANT_CANTILEVER, this, nValueKind);
    m_editDepth.bSubclassEdit(IDC_REQUALCANT_DEPTH, this, nValueKind);
    m_editCantilever.vSetText(m_strCantilever, nShownDecimals);
    CString strDepth;
    strDepth.Format("%f", m_dTopChordDepth);
    m_editDepth.vSetText(strDepth, nShownDecimals);
    return TRUE;
}

void CREqualCantDlg::OnOK()
{
    // Full precision behind a rounded display, a decimal comma as a point.
    m_editCantilever.vNormalize(1);
    m_editDepth.vNormalize(1);
    m_editCantilever.GetWindowText(m_strCantilever);
    m_strCantilever.Trim();
    CString strDepth;
    m_editDepth.GetWindowText(strDepth);
    m_dTopChordDepth = atof(strDepth);
    CDialog::OnOK();
}
