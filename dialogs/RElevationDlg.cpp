/*
 * Exchanges one whole number between a text control and m_nAngle, which the caller sets beforehand
 * and reads once the dialog closes.
 */
#include "dialogs/RElevationDlg.h"

#include "platform/afx/ui/AfxDialog.h"

namespace elevationdlg {
const UINT nIdTemplate = 347;
const int nIdAngle = 1309;
} // namespace elevationdlg

CRElevationDlg::CRElevationDlg(CWnd* pParent) : CDialog(elevationdlg::nIdTemplate, pParent) {}

void CRElevationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, elevationdlg::nIdAngle, m_nAngle);
}
