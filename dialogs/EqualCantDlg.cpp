#include "dialogs/EqualCantDlg.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"

#include <cstdlib>

#define IDD_REQUALCANT 502
#define IDC_REQUALCANT_CANTILEVER 1400
#define IDC_REQUALCANT_DEPTH 1497
#define IDS_EQUALCANT_CAPTION 33047

namespace kvEqualCant {

// Users type a decimal comma as often as a point; the program reads points.
CString strNormalised(CWnd* pDlg, int nID)
{
    CString str;
    pDlg->GetDlgItemText(nID, str);
    str.Replace(',', '.');
    str.Trim();
    pDlg->SetDlgItemText(nID, str);
    return str;
}

} // namespace kvEqualCant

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
    SetDlgItemText(IDC_REQUALCANT_CANTILEVER, m_strCantilever);
    CString strDepth;
    strDepth.Format("%f", m_dTopChordDepth);
    SetDlgItemText(IDC_REQUALCANT_DEPTH, strDepth);
    return TRUE;
}

void CREqualCantDlg::OnOK()
{
    m_strCantilever = kvEqualCant::strNormalised(this, IDC_REQUALCANT_CANTILEVER);
    m_dTopChordDepth = atof(kvEqualCant::strNormalised(this, IDC_REQUALCANT_DEPTH));
    CDialog::OnOK();
}
