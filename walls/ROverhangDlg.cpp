/*
 * Edits an overhang and an adjustment as text, then works out the resulting overhang for one
 * surface at a time. Rounding affects only what the fields show; OnOK takes over the full texts,
 * which dGetNewOverhang parses.
 */
#include "walls/ROverhangDlg.h"

#include <cstdlib>

#include "runtime/MenuHelpers.h"

namespace kvoverhangdlg
{
constexpr WORD nSignedNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS
                               | CParsedEdit::ALLOW_PLUS;
constexpr int nDecimals = 3;
// Mode 0 rounds the shown number; mode 1 puts the full text back.
constexpr int nFormatShown = 0;
constexpr int nNormalizeFull = 1;
} // namespace kvoverhangdlg

CROverhangDlg::CROverhangDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) {}

BOOL CROverhangDlg::OnInitDialog()
{
    using namespace kvoverhangdlg;
    CRDialog::OnInitDialog();
    // Without the command in the menu the template's own caption stays.
    const CString strTitle = strGetCommandText(ID_OVERHANG_COMMAND, 0, IDR_OVERHANG_MENU);
    if (!strTitle.IsEmpty())
        SetWindowText(strTitle);
    m_editOverhang.bSubclassEdit(IDC_OVERHANG, this, nSignedNumber);
    m_editAdjust.bSubclassEdit(IDC_ADJUST, this, nSignedNumber);
    m_editOverhang.vSetText(m_strOverhang, nDecimals);
    m_editOverhang.vFormat(nFormatShown, nDecimals);
    m_editAdjust.vFormat(nFormatShown, nDecimals);
    return TRUE;
}

void CROverhangDlg::OnOK()
{
    using namespace kvoverhangdlg;
    // Must come before the texts are read, or the value rounded to three decimals would be taken
    // over.
    m_editOverhang.vNormalize(nNormalizeFull);
    m_editAdjust.vNormalize(nNormalizeFull);
    m_strOverhang = m_editOverhang.strGetText();
    m_strAdjust = m_editAdjust.strGetText();
    CRDialog::OnOK();
}

// With an own overhang of 500, an empty overhang field and an adjustment of -20 the result is 480;
// with 600 typed it is 580 for any surface.
double CROverhangDlg::dGetNewOverhang(double dOwnOverhang) const
{
    CString strOverhang = m_strOverhang, strAdjust = m_strAdjust;
    strOverhang.Trim();
    strAdjust.Trim();
    const double dBase = strOverhang.IsEmpty() ? dOwnOverhang : std::atof(strOverhang);
    return dBase + (strAdjust.IsEmpty() ? 0.0 : std::atof(strAdjust));
}
