/*
 * Runs two wind calculators on the active project's stored wind inputs: CWindCalcDlg for the
 * standard method and the national annex, CWindCalcDlg2 for the peak velocity and zone codes.
 * Opening fills the controls from CRWindInput, or from default inputs without a document. Leaving
 * a field in the first dialog, or changing one in the second, reads the controls again,
 * recalculates and shows the pressure through vShowWindResult, which enables OK while the result
 * is valid. OK recalculates once more, asks about a negative pressure and writes the inputs back;
 * the pressure itself stays in m_fResult.
 */
#include "loads/WindCalcDlg.h"

#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "loads/RUnit.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinUser.h"
#include "project/DesignCodeTests.h"
#include "runtime/DlgHelpers.h"
#include "trussedit/ModelExtreme.h"

namespace kvwinddlg
{
constexpr UINT nBuildingTypeList = 64226;
constexpr UINT nInvalidText = 64620;
constexpr UINT nTerrainList = 64947;
constexpr UINT nCoastText = 61893;
constexpr UINT nZoneText = 61860;
// Building type factors in tenths, in the order of the combo's entries: 5 stands for 0.5 and 80
// for 8.0. Item data holds whole numbers, so the factor is divided by 10 when it is read back.
constexpr int anBuildingTypeData[5] = {5, 10, 20, 40, 80};
// The combo index is used as the table selection and, plus 1, as the stored terrain kind, so this
// order must stay and the combo must not sort its entries.
constexpr const char* apszTerrainKinds[3] = {"Country", "Town", "Coastal"};

struct CTip
{
    int nId;
    const char* pszText;
};
constexpr CTip aTips[] = {
    {1340, "Type of building Table 1 BS 6399 Pt.2"},
    {1341, "Obtained from Figure 6 BS 6399 Pt.2"},
    {1342, "In meters above mean sea level"},
    {1360, "Height of the building above its base"},
    {1348, "Terrain and building factor obtained from BS 6399 Pt.2 (2.2.3.3)"},
    {1349, "BS 6399 Pt.2 (2.2.2.4)"},
    {1339, "BS 6399 Pt.2 (2.2.2.5)"},
    {1343, "BS 6399 Pt.2 (2.2.2.2)"},
    {1344, "BS 6399 Pt.2 (2.2.2.3)"},
};
// The edits whose leaving recalculates.
constexpr int anInputs[] = {1341, 1342, 1360, 1345, 1346, 1348, 1349, 1339, 1343, 1344};

// Text that is no number reads as 0.
double dParse(const CString& str)
{
    // atof reads as far as the number goes and uses the decimal sign of the C locale in force: "12
    // m" gives 12.
    CString s = str;
    s.Trim();
    return std::atof(s);
}

CRUnit* pUnit()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetUnit() : nullptr;
}

double dModelHeight()
{
    return dGetModelExtreme(pGetActiveDoc()) / 1000.0;
}

void vFormatLabel(CWnd* pDlg, int nId)
{
    // The label's own text is the format pattern, and the unit name fills its placeholder. The
    // result overwrites the pattern, so this must run only once for each opening of the dialog.
    CString strPattern;
    pDlg->GetDlgItemText(nId, strPattern);
    CRUnit* p = pUnit();
    CString strLabel;
    strLabel.Format(strPattern, p != nullptr ? (LPCTSTR)p->strGetUnitName(CRUnit::QUANTITY_DEAD_LOAD) : "");
    pDlg->SetDlgItemText(nId, strLabel);
}

void vEnable(CWnd* pDlg, int nId, bool bEnable)
{
    if (CWnd* p = pDlg->GetDlgItem(nId))
        p->EnableWindow(bEnable ? TRUE : FALSE);
}

void vShow(CWnd* pDlg, int nId, bool bShow)
{
    if (CWnd* p = pDlg->GetDlgItem(nId))
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

CString strNumber(const char* pszFormat, double d)
{
    CString str;
    str.Format(pszFormat, d);
    return str;
}
} // namespace kvwinddlg

void vShowWindResult(CWnd* pDlg, int nResultId, bool bValid, float fResult)
{
    using namespace kvwinddlg;
    if (bValid)
    {
        CRUnit* p = pUnit();
        // fResult is in N/m². Without a unit object it is shown in kN/m²: 613 appears as 0.613000.
        const double dShown = p != nullptr ? p->dConvert(CRUnit::QUANTITY_DEAD_LOAD, fResult, true) : fResult / 1000.0;
        pDlg->SetDlgItemText(nResultId, strNumber("%f", dShown));
    }
    else
    {
        CString strInvalid;
        strInvalid.LoadString(nInvalidText);
        pDlg->SetDlgItemText(nResultId, strInvalid);
    }
    vEnable(pDlg, IDOK, bValid);
}

bool bAcceptNegativeWindResult(float fResult)
{
    // The standard method answers -1 as a valid result where it does not apply, and this question
    // keeps it from being accepted unnoticed. A NaN also fails the comparison and asks.
    return fResult >= 0.0f ||
        AfxMessageBox("Windload result is negative. Do you wish to contine?", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ------------------------------------------------------------ standard method

BEGIN_MESSAGE_MAP(CWindCalcDlg, CRDialog)
    ON_BN_CLICKED(IDC_BY_HAND, OnByHand)
    ON_BN_CLICKED(IDC_USE_TABLE, OnUseTable)
    ON_BN_CLICKED(IDC_UNLINK, OnUnlink)
END_MESSAGE_MAP()

CWindCalcDlg::CWindCalcDlg(UINT nIDTemplate, CWnd* pParentWnd)
    : CRDialog(nIDTemplate, pParentWnd), m_bNationalAnnex(nIDTemplate == IDD_NATIONAL_ANNEX)
{
}

void CWindCalcDlg::vShowFloat(int nId, double dValue, const char* pszFormat)
{
    SetDlgItemText(nId, kvwinddlg::strNumber(pszFormat, dValue));
}

float CWindCalcDlg::fReadFloat(int nId)
{
    CString str;
    GetDlgItemText(nId, str);
    return fNarrowToFloat(kvwinddlg::dParse(str));
}

BOOL CWindCalcDlg::OnInitDialog()
{
    using namespace kvwinddlg;
    CRDialog::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRWindInput* pInput = pDoc != nullptr ? pDoc->pGetWindInput() : nullptr;
    // This changes the project's input at once, not at OK, and comes before the controls are
    // filled so that the check box shows the linked state.
    if (m_bNationalAnnex && pInput != nullptr)
        pInput->m_bUnlinkAltitude = 0;
    static const CRWindInput s_defaults;
    const CRWindInput& w = pInput != nullptr ? *pInput : s_defaults;

    m_cbBuildingType.SubclassDlgItem(IDC_BUILDING_TYPE, this);
    vFillCombo(nBuildingTypeList, &m_cbBuildingType, TRUE, FALSE, FALSE);
    for (int i = 0; i < m_cbBuildingType.GetCount() && i < 5; ++i)
    {
        m_cbBuildingType.SetItemData(i, (DWORD_PTR)anBuildingTypeData[i]);
        // Rounding to whole tenths lets a stored 0.5 find its entry 5 without an exact float
        // comparison. A factor that is not in the table selects nothing here.
        if (anBuildingTypeData[i] == (int)std::lround(w.m_fBuildingTypeFactor * 10.0f))
            m_cbBuildingType.SetCurSel(i);
    }
    m_cbTerrain.SubclassDlgItem(IDC_TERRAIN, this);
    for (const char* psz : apszTerrainKinds)
        m_cbTerrain.AddString(psz);
    // The stored kind counts from 1, the combo from 0; a kind outside 1 to 3 opens as Country.
    m_cbTerrain.SetCurSel(w.m_nTerrainKind >= 1 && w.m_nTerrainKind <= 3 ? w.m_nTerrainKind - 1 : 0);

    vShowFloat(IDC_BASIC_SPEED, w.m_fBasicSpeed);
    vShowFloat(IDC_ALTITUDE, w.m_fAltitude);
    vShowFloat(IDC_HEIGHT, w.m_fHeight < 0.0f ? dModelHeight() : w.m_fHeight);
    vShowFloat(IDC_UPWIND, w.m_fUpwindDistance);
    vShowFloat(IDC_SEA, w.m_fSeaDistance);
    vShowFloat(IDC_LOCATION, w.m_fLocationFactor);
    vShowFloat(IDC_SEASONAL, w.m_fSeasonalFactor);
    vShowFloat(IDC_PROBABILITY, w.m_fProbabilityFactor);
    vShowFloat(IDC_ALTITUDE_FACTOR, w.m_fAltitudeFactor);
    vShowFloat(IDC_DIRECTION, w.m_fDirectionFactor);
    CheckDlgButton(IDC_BY_HAND, w.m_bLocationByHand ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_USE_TABLE, w.m_bUseTable ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UNLINK, w.m_bUnlinkAltitude ? BST_CHECKED : BST_UNCHECKED);

    // "D" in the Symbol face reads as the delta of "site altitude".
    if (CWnd* pDelta = GetDlgItem(IDC_DELTA))
    {
        // The font is a member because WM_SETFONT passes the handle without ownership: the control
        // goes on drawing with it after this function returns. The size of 80 is in tenths of a
        // point.
        if (m_fontSymbol.CreatePointFont(80, "Symbol"))
            pDelta->SendMessage(WM_SETFONT, (WPARAM)m_fontSymbol.m_hObject, TRUE);
        pDelta->SetWindowText("D");
    }
    vFormatLabel(this, IDC_RESULT_LABEL);
    if (!m_bNationalAnnex && m_tips.Create(this))
    {
        for (const CTip& tip : aTips)
            if (CWnd* p = GetDlgItem(tip.nId))
                m_tips.AddTool(p, tip.pszText);
        m_tips.Activate(TRUE);
    }
    // Both handlers are called as if the boxes had been clicked: they set which fields are
    // enabled, look up the location factor if it is not typed by hand, and show the first result.
    // They read the controls, so these must be filled by now.
    OnByHand();
    OnUseTable();
    return TRUE;
}

void CWindCalcDlg::vReadRecord()
{
    CRWindCalcRecord& r = m_record;
    r.fBasicSpeed = fReadFloat(IDC_BASIC_SPEED);
    r.fAltitude = fReadFloat(IDC_ALTITUDE);
    r.fAltitudeFactor = fReadFloat(IDC_ALTITUDE_FACTOR);
    r.fDirectionFactor = fReadFloat(IDC_DIRECTION);
    r.fSeasonalFactor = fReadFloat(IDC_SEASONAL);
    r.fProbabilityFactor = fReadFloat(IDC_PROBABILITY);
    const int nType = m_cbBuildingType.GetCurSel();
    r.fBuildingTypeFactor = nType >= 0 ? (float)m_cbBuildingType.GetItemData(nType) / 10.0f : 1.0f;
    r.fLocationFactor = fReadFloat(IDC_LOCATION);
    r.fHeight = fReadFloat(IDC_HEIGHT);
    r.fUpwindDistance = fReadFloat(IDC_UPWIND);
    r.fSeaDistance = fReadFloat(IDC_SEA);
    r.bLocationByHand = IsDlgButtonChecked(IDC_BY_HAND) == BST_CHECKED;
    r.bUseTable = IsDlgButtonChecked(IDC_USE_TABLE) == BST_CHECKED;
    r.bUnlinkAltitude = IsDlgButtonChecked(IDC_UNLINK) == BST_CHECKED;
    // Back to a count from 1. No selection, -1, is stored as 0, which opens as Country the next
    // time.
    r.nTerrainKind = (short)(m_cbTerrain.GetCurSel() + 1);
}

bool CWindCalcDlg::bRecalculate()
{
    vReadRecord();
    // While the factor is not typed by hand, its field is rewritten to three decimals, so the next
    // reading gets the rounded figure; this calculation still uses the value as read.
    if (!m_record.bLocationByHand)
        vShowFloat(IDC_LOCATION, m_record.fLocationFactor, "%.3f");
    float fResult = 0.0f;
    const bool bValid =
        m_bNationalAnnex ? bLookupNationalAnnexTable(m_record, fResult) : bCalcDynamicPressureBS(m_record, fResult);
    if (bValid)
        m_fResult = fResult;
    vShowWindResult(this, IDC_RESULT, bValid, fResult);
    return bValid;
}

void CWindCalcDlg::vLookupLocationFactor()
{
    // Works straight from the controls, not from m_record, so it can run before bRecalculate has
    // read them. The factor goes to its field alone and the next recalculation picks it up from
    // there, so each caller recalculates afterwards.
    float fFactor = 0.0f;
    const bool bValid = bLookupLocationFactor(fReadFloat(IDC_UPWIND), fReadFloat(IDC_SEA), fReadFloat(IDC_HEIGHT),
                                              IsDlgButtonChecked(IDC_USE_TABLE) == BST_CHECKED,
                                              m_cbTerrain.GetCurSel(), fFactor);
    if (bValid)
        vShowFloat(IDC_LOCATION, fFactor);
    else
    {
        CString strInvalid;
        strInvalid.LoadString(kvwinddlg::nInvalidText);
        SetDlgItemText(IDC_LOCATION, strInvalid);
        kvwinddlg::vEnable(this, IDOK, false);
    }
}

void CWindCalcDlg::OnInputLeft() { bRecalculate(); }

void CWindCalcDlg::OnAltitudeLeft()
{
    // While linked, the altitude and its factor set each other: 120 m gives 1.12, and
    // OnAltitudeFactorLeft turns 1.12 back into 120 m. This makes no loop, because the handlers
    // run on loss of focus, not on a change of text.
    if (IsDlgButtonChecked(IDC_UNLINK) != BST_CHECKED)
        vShowFloat(IDC_ALTITUDE_FACTOR, 1.0 + 0.001 * fReadFloat(IDC_ALTITUDE));
    bRecalculate();
}

void CWindCalcDlg::OnAltitudeFactorLeft()
{
    if (IsDlgButtonChecked(IDC_UNLINK) != BST_CHECKED)
        vShowFloat(IDC_ALTITUDE, (fReadFloat(IDC_ALTITUDE_FACTOR) - 1.0) * 1000.0);
    bRecalculate();
}

void CWindCalcDlg::OnByHand()
{
    const bool bByHand = IsDlgButtonChecked(IDC_BY_HAND) == BST_CHECKED;
    // One side can be typed at a time: the factor itself, or the distances it is looked up from.
    kvwinddlg::vEnable(this, IDC_LOCATION, bByHand);
    kvwinddlg::vEnable(this, IDC_UPWIND, !bByHand);
    kvwinddlg::vEnable(this, IDC_SEA, !bByHand);
    if (!bByHand)
        vLookupLocationFactor();
    bRecalculate();
}

void CWindCalcDlg::OnUseTable()
{
    kvwinddlg::vEnable(this, IDC_TERRAIN, IsDlgButtonChecked(IDC_USE_TABLE) == BST_CHECKED);
    bRecalculate();
}

void CWindCalcDlg::OnUnlink()
{
    if (IsDlgButtonChecked(IDC_UNLINK) != BST_CHECKED)
    {
        // Linking again lets the altitude win: a factor typed while the two were unlinked is
        // replaced by the one from the altitude.
        vShowFloat(IDC_ALTITUDE_FACTOR, 1.0 + 0.001 * fReadFloat(IDC_ALTITUDE));
        if (IsDlgButtonChecked(IDC_BY_HAND) != BST_CHECKED)
            vLookupLocationFactor();
    }
    bRecalculate();
}

BOOL CWindCalcDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if (nCode == EN_KILLFOCUS)
    {
        if (nId == IDC_ALTITUDE)
            OnAltitudeLeft();
        else if (nId == IDC_ALTITUDE_FACTOR)
            OnAltitudeFactorLeft();
        else
            for (int nInput : kvwinddlg::anInputs)
                if (nInput == nId)
                {
                    // The location factor follows the distances and the
                    // height while it is not typed by hand.
                    if ((nId == IDC_UPWIND || nId == IDC_SEA || nId == IDC_HEIGHT) &&
                        IsDlgButtonChecked(IDC_BY_HAND) != BST_CHECKED)
                        vLookupLocationFactor();
                    OnInputLeft();
                }
    }
    else if (nCode == CBN_SELCHANGE && (nId == IDC_BUILDING_TYPE || nId == IDC_TERRAIN))
    {
        // The building type does not enter the location factor, so only a terrain change looks it
        // up again.
        if (nId == IDC_TERRAIN && IsDlgButtonChecked(IDC_BY_HAND) != BST_CHECKED)
            vLookupLocationFactor();
        bRecalculate();
    }
    return CRDialog::OnCommand(wParam, lParam);
}

void CWindCalcDlg::OnOK()
{
    // Pressing Enter can lead here while the last edited field still has the focus, so the record
    // is read anew. On an invalid result or a No the dialog stays open and nothing is stored.
    if (!bRecalculate() || !bAcceptNegativeWindResult(m_fResult))
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr)
    {
        CRWindInput& w = *pDoc->pGetWindInput();
        const CRWindCalcRecord& r = m_record;
        w.m_fBasicSpeed = r.fBasicSpeed;
        w.m_fAltitude = r.fAltitude;
        w.m_fAltitudeFactor = r.fAltitudeFactor;
        w.m_fDirectionFactor = r.fDirectionFactor;
        w.m_fSeasonalFactor = r.fSeasonalFactor;
        w.m_fProbabilityFactor = r.fProbabilityFactor;
        w.m_fBuildingTypeFactor = r.fBuildingTypeFactor;
        w.m_fLocationFactor = r.fLocationFactor;
        w.m_fHeight = r.fHeight;
        w.m_fUpwindDistance = r.fUpwindDistance;
        w.m_fSeaDistance = r.fSeaDistance;
        w.m_bLocationByHand = r.bLocationByHand;
        w.m_bUseTable = r.bUseTable;
        w.m_bUnlinkAltitude = r.bUnlinkAltitude;
        w.m_nTerrainKind = r.nTerrainKind;
    }
    CRDialog::OnOK();
}

// ------------------------------------------------------------ terrain tables

BEGIN_MESSAGE_MAP(CWindCalcDlg2, CRDialog)
    ON_CBN_SELCHANGE(IDC_ZONE, OnZoneChange)
END_MESSAGE_MAP()

CWindCalcDlg2::CWindCalcDlg2(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) {}

int CWindCalcDlg2::nCode() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->eDesignCode : 0;
}

// For these codes the orography field shows the reference pressure and the speed is hidden, so
// filling, calculating and storing all branch on this test.
bool CWindCalcDlg2::bZoneCodes() const { return bIsCodeIn(nCode(), {13, 4}); }

double CWindCalcDlg2::dReadNumber(int nId)
{
    CString str;
    GetDlgItemText(nId, str);
    return kvwinddlg::dParse(str);
}

BOOL CWindCalcDlg2::OnInitDialog()
{
    using namespace kvwinddlg;
    CRDialog::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    static const CRWindInput s_defaults;
    const CRWindInput& w = pDoc != nullptr ? *pDoc->pGetWindInput() : s_defaults;
    const int nDesignCode = nCode();
    m_cbTerrain.SubclassDlgItem(IDC_TERRAIN, this);
    m_cbZone.SubclassDlgItem(IDC_ZONE, this);
    vFormatLabel(this, IDC_RESULT_LABEL);

    if (bZoneCodes())
    {
        // Mix and zone count from 0 in the combos, in the stored input and in bCalcZonePressure,
        // so no shift is needed. A stored value outside the list leaves no selection, which the
        // calculation refuses.
        for (const char* psz : {"1. Binnenland (II + III)", "2. K\xFCste + Ostseeinseln (I+II)", "3. Nordseeinseln (I)"})
            m_cbTerrain.AddString(psz);
        m_cbTerrain.SetCurSel(w.m_nTerrainMix);
        for (const char* psz : {"1. WZ 1", "2. WZ 2", "3. WZ 3", "4. WZ 4"})
            m_cbZone.AddString(psz);
        m_cbZone.SetCurSel(w.m_nWindZone);
        vShow(this, IDC_BASIC_SPEED, false);
        vShow(this, IDC_SPEED_LABEL, false);
        SetDlgItemText(IDC_TERRAIN_LABEL, "Mischkategorie:");
        SetDlgItemText(IDC_ZONE_LABEL, "Winzone:");
        SetDlgItemText(IDC_OROGRAPHY_LABEL, "Qref:");
        vEnable(this, IDC_OROGRAPHY, false);
        // The result follows the zone's reference pressure, so the opening
        // zone's shows from the start.
        const double dQref = dZoneReferencePressure(w.m_nWindZone);
        SetDlgItemText(IDC_OROGRAPHY, dQref > 0.0 ? strNumber("%.0f", dQref) : CString("1"));
    }
    else
    {
        if (nDesignCode == 106)
        {
            for (const char* psz : {"1", "2", "3"})
                m_cbZone.AddString(psz);
            m_cbZone.SetCurSel(w.m_nWindZone >= 0 && w.m_nWindZone <= 2 ? w.m_nWindZone : 0);
            CString strZone;
            strZone.LoadString(nZoneText);
            SetDlgItemText(IDC_ZONE_LABEL, strZone);
        }
        else
        {
            vShow(this, IDC_ZONE, false);
            vShow(this, IDC_ZONE_LABEL, false);
        }
        SetDlgItemText(IDC_BASIC_SPEED, strNumber("%f", w.m_dBasicSpeedVb));
        SetDlgItemText(IDC_OROGRAPHY, strNumber("%f", w.m_dOrography));
        vFillCombo(nTerrainList, &m_cbTerrain, TRUE, FALSE, FALSE);
        int nSel = w.m_nTerrainIndex;
        if (bIsEuroCode(nDesignCode))
        {
            // The Eurocodes get one more category at the top of the list, stored as index -1, so
            // selection and index differ by one: stored 1 is entry 2. bRecalculate and OnOK undo
            // the shift and must stay in step with this.
            CString strCoast;
            strCoast.LoadString(nCoastText);
            m_cbTerrain.InsertString(0, strCoast);
            nSel = w.m_nTerrainIndex + 1;
        }
        m_cbTerrain.SetCurSel(nSel < 0 ? 0 : nSel);
        if (nDesignCode != 14)
        {
            // For codes other than 14 the factor is fixed. bRecalculate and OnOK read the field's
            // text, so the 1 set here replaces the stored value in both.
            vEnable(this, IDC_OROGRAPHY, false);
            SetDlgItemText(IDC_OROGRAPHY, "1");
        }
    }
    const double dHeight = m_nPressureMode == 1 ? w.m_dHeightSecond : w.m_dHeightFirst;
    SetDlgItemText(IDC_HEIGHT, strNumber("%f", dHeight < 0.0 ? dModelHeight() : dHeight));
    // Filling the edits sends EN_CHANGE. OnCommand ignores it until this is set, so no calculation
    // runs on half-filled controls.
    m_bReady = true;
    bRecalculate();
    return TRUE;
}

bool CWindCalcDlg2::bRecalculate()
{
    const int nDesignCode = nCode();
    int nIndex = m_cbTerrain.GetCurSel();
    if (bIsEuroCode(nDesignCode))
        --nIndex;
    float fResult = 0.0f;
    const bool bValid = bZoneCodes()
        ? bCalcZonePressure(m_cbTerrain.GetCurSel(), m_cbZone.GetCurSel(), dReadNumber(IDC_HEIGHT), fResult)
        : bCalcPeakVelocityPressure(nDesignCode, dReadNumber(IDC_BASIC_SPEED), dReadNumber(IDC_HEIGHT),
                                    dReadNumber(IDC_OROGRAPHY), nIndex, fResult);
    if (bValid)
        m_fResult = fResult;
    vShowWindResult(this, IDC_RESULT, bValid, fResult);
    return bValid;
}

void CWindCalcDlg2::OnZoneChange()
{
    const int nZone = m_cbZone.GetCurSel();
    // The field is refreshed for display; the calculation takes the pressure from the zone itself.
    // Zone index 2 shows 470.
    if (bZoneCodes() && nZone >= 0 && nZone < 4)
        SetDlgItemText(IDC_OROGRAPHY, kvwinddlg::strNumber("%.0f", dZoneReferencePressure(nZone)));
    bRecalculate();
}

BOOL CWindCalcDlg2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nNotify = HIWORD(wParam);
    // The base class runs first, and its message map serves OnZoneChange, which recalculates by
    // itself; IDC_ZONE is therefore left out below.
    const BOOL bResult = CRDialog::OnCommand(wParam, lParam);
    if (m_bReady && nId != IDC_ZONE &&
        ((nNotify == EN_CHANGE && (nId == IDC_BASIC_SPEED || nId == IDC_HEIGHT || nId == IDC_OROGRAPHY)) ||
         (nNotify == CBN_SELCHANGE && nId == IDC_TERRAIN)))
        bRecalculate();
    return bResult;
}

void CWindCalcDlg2::OnOK()
{
    if (!bRecalculate() || !bAcceptNegativeWindResult(m_fResult))
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr)
    {
        CRWindInput& w = *pDoc->pGetWindInput();
        (m_nPressureMode == 1 ? w.m_dHeightSecond : w.m_dHeightFirst) = dReadNumber(IDC_HEIGHT);
        // The orography field holds the reference pressure for the zone codes, so it must not be
        // written to m_dOrography there.
        if (bZoneCodes())
        {
            w.m_nTerrainMix = (short)m_cbTerrain.GetCurSel();
            w.m_nWindZone = (short)m_cbZone.GetCurSel();
        }
        else
        {
            w.m_dBasicSpeedVb = dReadNumber(IDC_BASIC_SPEED);
            w.m_dOrography = dReadNumber(IDC_OROGRAPHY);
            int nIndex = m_cbTerrain.GetCurSel();
            // Undoes the shift of the extra first entry: entry 0 is stored as -1.
            if (bIsEuroCode(nCode()))
                --nIndex;
            w.m_nTerrainIndex = (short)nIndex;
        }
    }
    CRDialog::OnOK();
}
