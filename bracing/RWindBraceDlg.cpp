#include "bracing/RWindBraceGenerator.h"

#include "app/KapDoc.h"
#include "dialogs/RPrefBracing.h"
#include "dialogs/RPrefSheet.h"

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "runtime/DlgHelpers.h"
#include "runtime/MenuHelpers.h"

#include <cstdlib>

#define IDD_WIND_BRACE 890
#define IDC_WIND_NUMBER 1759
#define IDC_WIND_FOLLOW_CHORD 1760
#define IDC_WIND_RIDGE_DISTANCE 1761
#define IDC_WIND_OVERHANG 1694
#define IDC_WIND_BEAM_OFFSET 1093
#define IDC_WIND_STEEL 1813
#define IDC_WIND_FX 2083
// The count of chord choices, then one text per choice.
#define IDS_WIND_CHORD_COUNT 65102
// The menu the caption comes from: that of the commands on a selection.
#define IDR_OBJECT_MENU 288
// The roof settings command, whose menu text captions the bracing settings.
#define ID_SETTINGS_ROOF 32856

namespace kvwindbracedlg
{
constexpr int nBottomChord = 1;

// What the number field reads as while the user types: a number or not one.
bool bNumberIsOne(CWnd* pDlg)
{
    CString strText;
    if (CWnd* pEdit = pDlg->GetDlgItem(IDC_WIND_NUMBER))
        pEdit->GetWindowText(strText);
    strText.Trim();
    char* pEnd = nullptr;
    const long n = std::strtol(strText, &pEnd, 10);
    return !strText.IsEmpty() && pEnd != nullptr && *pEnd == '\0' && n == 1;
}

void vEnable(CWnd* pDlg, int nId, bool bEnable)
{
    if (CWnd* pItem = pDlg->GetDlgItem(nId))
        pItem->EnableWindow(bEnable ? TRUE : FALSE);
}
} // namespace kvwindbracedlg

BEGIN_MESSAGE_MAP(CRWindBraceDlg, CRDialog)
    ON_CBN_SELCHANGE(IDC_WIND_FOLLOW_CHORD, OnFollowChordChange)
    ON_EN_CHANGE(IDC_WIND_NUMBER, OnNumberChange)
    ON_BN_CLICKED(IDC_WIND_FX, OnBracingSettings)
END_MESSAGE_MAP()

CRWindBraceDlg::CRWindBraceDlg(CWnd* pParent) : CRDialog(IDD_WIND_BRACE, pParent) {}

BOOL CRWindBraceDlg::OnInitDialog()
{
    SetWindowText(strMenuLumarisJoists(UINT(m_nCommandId), 0, IDR_OBJECT_MENU));
    vFillComboFromStrings(IDS_WIND_CHORD_COUNT, static_cast<CComboBox*>(GetDlgItem(IDC_WIND_FOLLOW_CHORD)), TRUE,
                          FALSE, FALSE, "");
    if (CWnd* pFx = GetDlgItem(IDC_WIND_FX))
        pFx->ShowWindow(SW_HIDE);
    CRDialog::OnInitDialog();
    vApplyEnabling();
    return TRUE;
}

void CRWindBraceDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WIND_NUMBER, m_nNumber);
    DDX_CBIndex(pDX, IDC_WIND_FOLLOW_CHORD, m_nFollowChord);
    DDX_Text(pDX, IDC_WIND_RIDGE_DISTANCE, m_dRidgeDistance);
    DDX_Text(pDX, IDC_WIND_OVERHANG, m_dOverhang);
    DDX_Text(pDX, IDC_WIND_BEAM_OFFSET, m_dBeamOffset);
    DDX_Check(pDX, IDC_WIND_STEEL, m_bSteel);
}

void CRWindBraceDlg::OnFollowChordChange() { vApplyEnabling(); }

void CRWindBraceDlg::OnNumberChange() { vApplyEnabling(); }

void CRWindBraceDlg::OnBracingSettings()
{
    // The pages store what they edit themselves; this dialog goes on
    // whichever way the sheet ends.
    if (CKapDoc* pDoc = pGetActiveDoc())
        nRunBracingPrefSheet(pDoc, ID_SETTINGS_ROOF, CRPrefSheet::MODE_SETTINGS, false);
}

void CRWindBraceDlg::vApplyEnabling()
{
    using namespace kvwindbracedlg;
    // The controls are read here without the exchange: a half-typed number
    // must not raise its error while the user is still typing.
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_WIND_FOLLOW_CHORD));
    const bool bBottom = pCombo != nullptr && pCombo->GetCurSel() == nBottomChord;
    vEnable(this, IDC_WIND_RIDGE_DISTANCE, !bBottom);
    vEnable(this, IDC_WIND_BEAM_OFFSET, !bBottom);
    vEnable(this, IDC_WIND_STEEL, bNumberIsOne(this) && !bBottom);
    vEnable(this, IDC_WIND_OVERHANG, true);
}
