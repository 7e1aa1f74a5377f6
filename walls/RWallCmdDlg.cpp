/*
 * Lets the user set how a wall segment is drawn and keeps the choice in the project settings.
 * Values go from the settings to the members in vReadSettings, between members and controls in
 * DoDataExchange, and back to the settings in OnOK. The two change handlers read the controls
 * directly, since the members are not updated while the user is still editing.
 */
#include "walls/RWallCmdDlg.h"

#include "app/KapDoc.h"
#include "platform/win32/ui/WinCtrl.h"
#include "project/RCommon.h"
#include "runtime/MenuHelpers.h"

namespace wallcmddlg
{
constexpr UINT nDrawWallId = 32791;
// Project settings of the dialog's values.
constexpr int nActionSetting = 75;
// Settings 75 to 77, 296 and 297 are integers, 40 to 42 are reals; vReadSettings and OnOK have to
// use the same number and type for a value.
constexpr int nLengthModeSetting = 76;
constexpr int nSegmentsSetting = 77;
constexpr int nPartSegmentsSetting = 296;
constexpr int nCircleSegmentsSetting = 297;
constexpr int nAngleSetting = 40;
constexpr int nRadiusSetting = 41;
constexpr int nMaxLengthSetting = 42;
constexpr WORD nAngleKind = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS
                            | CParsedEdit::ALLOW_SLOPE;
} // namespace wallcmddlg

BEGIN_MESSAGE_MAP(CRWallCmdDlg, CRDialog)
    ON_BN_CLICKED(IDC_EXTEND, vOnAction)
    ON_BN_CLICKED(IDC_CURVED, vOnAction)
    ON_BN_CLICKED(IDC_PARTIAL, vOnAction)
    ON_BN_CLICKED(IDC_MAX_LENGTH_MODE, vOnAction)
    ON_BN_CLICKED(IDC_SEGMENTS_MODE, vOnAction)
    ON_EN_CHANGE(IDC_PART_SEGMENTS, vOnSegmentsChange)
    ON_EN_CHANGE(IDC_CIRCLE_SEGMENTS, vOnSegmentsChange)
END_MESSAGE_MAP()

CRWallCmdDlg::CRWallCmdDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) { vReadSettings(); }

// A missing project or missing settings leave the members untouched: at construction they keep the
// defaults of the class.
void CRWallCmdDlg::vReadSettings()
{
    using namespace wallcmddlg;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    const CRCommon& common = *pDoc->pGetCommon();
    m_nAction = common.nGetInt(nActionSetting);
    m_nLengthMode = common.nGetInt(nLengthModeSetting);
    m_nSegments = common.nGetInt(nSegmentsSetting);
    m_nPartSegments = common.nGetInt(nPartSegmentsSetting);
    m_nCircleSegments = common.nGetInt(nCircleSegmentsSetting);
    m_dAngle = common.dGetReal(nAngleSetting);
    m_dRadius = common.dGetReal(nRadiusSetting);
    m_dMaxLength = common.dGetReal(nMaxLengthSetting);
}

// 3 of 8 passes; 8 of 8 fails because it would be the whole circle, and 1 of 2 fails because two
// sides close no polygon.
bool CRWallCmdDlg::bValidPartialCircle(int nPartSegments, int nCircleSegments)
{
    return nPartSegments > 0 && nCircleSegments >= 3 && nPartSegments < nCircleSegments;
}

BOOL CRWallCmdDlg::OnInitDialog()
{
    // Each segment's input holds a dialog of its own: what the last OK of
    // any of them chose is what every one shows when it opens.
    vReadSettings();
    CRDialog::OnInitDialog();
    const CString strTitle = strGetCommandText(wallcmddlg::nDrawWallId, 0, 0);
    if (!strTitle.IsEmpty())
        SetWindowText(strTitle);
    m_editAngle.bSubclassEdit(IDC_ANGLE, this, wallcmddlg::nAngleKind);
    // The user has not clicked or typed anything yet, so both handlers are called by hand to set
    // the enabled states for the values just filled in.
    vOnAction();
    vOnSegmentsChange();
    // The user goes on where the action last chosen needs a value.
    const int nAction = nCheckedAction();
    const int nFocus = nAction == ACTION_CURVED ? IDC_RADIUS : nAction == ACTION_PARTIAL ? IDC_PART_SEGMENTS : IDC_ANGLE;
    if (CWnd* pField = GetDlgItem(nFocus))
    {
        pField->SetFocus();
        if (nFocus == IDC_ANGLE)
            m_editAngle.SetSel(0, -1);
        // FALSE tells the dialog manager that the focus was set here; TRUE would let it move the
        // focus to its default control.
        return FALSE;
    }
    return TRUE;
}

void CRWallCmdDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    // The action buttons are not one run in the template, so they are read
    // one by one.
    if (pDX->m_bSaveAndValidate)
        m_nAction = nCheckedAction();
    else
        CheckRadioButton(IDC_EXTEND, IDC_PARTIAL,
                         m_nAction == ACTION_CURVED    ? IDC_CURVED
                         : m_nAction == ACTION_PARTIAL ? IDC_PARTIAL
                                                       : IDC_EXTEND);
    // The index counts from the first radio button of the group, so 0 is LENGTH_MAX and 1 is
    // LENGTH_SEGMENTS.
    DDX_Radio(pDX, IDC_MAX_LENGTH_MODE, m_nLengthMode);
    DDX_Check(pDX, IDC_LONG_ARC, m_bLongArc);
    DDX_Text(pDX, IDC_ANGLE, m_dAngle);
    DDX_Text(pDX, IDC_RADIUS, m_dRadius);
    DDX_Text(pDX, IDC_MAX_LENGTH, m_dMaxLength);
    DDX_Text(pDX, IDC_SEGMENTS, m_nSegments);
    DDX_Text(pDX, IDC_PART_SEGMENTS, m_nPartSegments);
    DDX_Text(pDX, IDC_CIRCLE_SEGMENTS, m_nCircleSegments);
}

// Falls back to ACTION_EXTEND when neither of the other buttons is checked.
int CRWallCmdDlg::nCheckedAction() const
{
    if (IsDlgButtonChecked(IDC_CURVED))
        return ACTION_CURVED;
    if (IsDlgButtonChecked(IDC_PARTIAL))
        return ACTION_PARTIAL;
    return ACTION_EXTEND;
}

// Works out all the states anew from the buttons, so the order of clicks does not matter. With the
// curved action and the segments mode, IDC_SEGMENTS is on and IDC_MAX_LENGTH off; with another
// action both are off.
void CRWallCmdDlg::vOnAction()
{
    const int nAction = nCheckedAction();
    const bool bCurved = nAction == ACTION_CURVED;
    const bool bPartial = nAction == ACTION_PARTIAL;
    const bool bSegmentsMode = IsDlgButtonChecked(IDC_SEGMENTS_MODE) != 0;
    vEnable(IDC_ANGLE, nAction == ACTION_EXTEND);
    vEnable(IDC_RADIUS, bCurved);
    vEnable(IDC_MAX_LENGTH_MODE, bCurved);
    vEnable(IDC_SEGMENTS_MODE, bCurved);
    vEnable(IDC_LONG_ARC, bCurved);
    vEnable(IDC_MAX_LENGTH, bCurved && !bSegmentsMode);
    vEnable(IDC_SEGMENTS, bCurved && bSegmentsMode);
    vEnable(IDC_PART_SEGMENTS, bPartial);
    vEnable(IDC_CIRCLE_SEGMENTS, bPartial);
}

void CRWallCmdDlg::vOnSegmentsChange()
{
    BOOL bPartOk = FALSE, bCircleOk = FALSE;
    const int nPart = (int)GetDlgItemInt(IDC_PART_SEGMENTS, &bPartOk, TRUE);
    const int nCircle = (int)GetDlgItemInt(IDC_CIRCLE_SEGMENTS, &bCircleOk, TRUE);
    vEnable(IDOK, bPartOk && bCircleOk && bValidPartialCircle(nPart, nCircle));
}

void CRWallCmdDlg::vEnable(int nID, bool bOn)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bOn ? TRUE : FALSE);
}

void CRWallCmdDlg::OnOK()
{
    using namespace wallcmddlg;
    // A failed exchange keeps the dialog open and the settings as they were.
    if (!UpdateData(TRUE))
        return;
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && pDoc->pGetCommon() != nullptr)
    {
        CRCommon& common = *pDoc->pGetCommon();
        common.vSetInt(nActionSetting, m_nAction);
        common.vSetInt(nLengthModeSetting, m_nLengthMode);
        common.vSetInt(nSegmentsSetting, m_nSegments);
        common.vSetInt(nPartSegmentsSetting, m_nPartSegments);
        common.vSetInt(nCircleSegmentsSetting, m_nCircleSegments);
        common.vSetReal(nAngleSetting, m_dAngle);
        common.vSetReal(nRadiusSetting, m_dRadius);
        common.vSetReal(nMaxLengthSetting, m_dMaxLength);
    }
    // The exchange has already been done above, so the dialog is closed directly instead of
    // through the base OnOK.
    EndDialog(IDOK);
}
