/*
 * Runs the design code page in two modes: settings mode edits the project's values, otherwise the
 * page edits the code records of the trusses held by the parent truss sheet. Opening fills the
 * lists from the current code's file, then shows the stored values on top. Choosing another code
 * changes the project at once, because the fills find the code through the document; Cancel puts
 * the old one back. OK writes to the settings or the collected trusses, Apply to the project's
 * trusses. A record field left blank, unselected or indeterminate is skipped when writing.
 */
#include "trussprops/RPrefCode.h"

#include "app/KapDoc.h"
#include "loads/RUnit.h"
#include "loads/RWindInput.h"
#include "loads/WindCalcDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/DesignProjectFile.h"
#include "project/DesignCodeDefaults.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeList.h"
#include "project/DesignCodeTests.h"
#include "project/RCodeSettings.h"
#include "project/RCommon.h"
#include "project/RConfirmDlg.h"
#include "project/SettingsResolver.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussprops/RTrussPref.h"
#include "trussprops/RTrussSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace kvprefcode
{
constexpr UINT nCodeTemplateCt = 269;
constexpr UINT nQueryNewCodeCt = 32769;
constexpr int nApplyIdCt = 1248;

enum : int {
    idCode = 1159,
    idEire = 1409,
    idD6 = 2019,
    idNS = 2094,
    idTcLiveAuto = 1805,
    idZoneLabel = 1970,
    idZone = 1971,
    idZoneHidden = 3153,
    idTransfer = 1172,
    idClimate = 1161,
    idClimateLabel = 1190,
    idSafety = 1164,
    idSafetyLabel = 1165,
    idRegion = 1722,
    idRegionLabel = 1723,
    idExposure = 1724,
    idExposureLabel = 1725,
    idIncrease = 1168,
    idIncreaseLabel = 1166,
    idMoisture = 1712,
    idMoistureLabel = 1713,
    idSnow = 1162,
    idSnowLabel = 1317,
    idWind = 1163,
    idWindLabel = 1318,
    idWindCalc = 1331,
    idPressure = 2046,
    idPressureCalc = 2047,
    idTolerance = 2112,
    idToleranceLabel = 2111,
    idLoadDistributing = 1663,
    idLoadDistributingGroup = 1664,
    idSnowLineRight = 1984,
    idSnowLineLeft = 1983,
    idSnowLineGroup = 1985,
    idAltitudeLabel = 1661,
    idAltitude = 1662,
    idDimensionsGroup = 1996,
    idHeight = 1997,
    idWidth = 1998,
    idLength = 1999,
    idOutsideSupport = 2000,
    idDuo = 2038,
    idInternalWind = 2040,
    idWindOverhang = 2105,
    idManLoad = 2106,
    idManLoadLabel = 2107,
    idStaticModel = 3110,
    idStaticModelLabel = 3109,
    idDurationsGroup = 2145,
    idSnowDurationLabel = 2146,
    idSnowDuration = 2147,
    idWindDurationLabel = 2148,
    idWindDuration = 2149,
    idLocation = 2203,
    idPostcode = 1000,
    idWeb = 2204,
    idPicture = 1205,
};

// The Int, Flag and Real constants address project settings of separate types, so equal numbers do
// not collide: 15 is the climate among the int settings and the increase factor among the reals.
constexpr int nEireIntCt = 80, nD6FlagCt = 7, nNSFlagCt = 23;
constexpr int nZoneIntCt = 267, nSnowRealCt = 13, nWindRealCt = 14, nPressureRealCt = 125;
constexpr int nIncreaseRealCt = 15, nMoistureRealCt = 71, nToleranceRealCt = 139;
// The building dimension edits in the page's order: width, height, length.
struct SDimension
{
    int nCtrl;
    int nReal;
    int nRecordId;
};
// The row order must match m_aDimensionEdits, because opening, showing and writing walk both with
// the same index.
constexpr SDimension aDimensionsCt[3] = {{idWidth, 107, CRCodeSettings::ID_BUILDING_WIDTH},
                                         {idHeight, 106, CRCodeSettings::ID_BUILDING_HEIGHT},
                                         {idLength, 108, CRCodeSettings::ID_BUILDING_LENGTH}};
constexpr int nLocationTextCt = 26;
constexpr UINT nManLoadListCt = 61920, nStaticModelListCt = 61909;
constexpr UINT nAllocateQuestionCt = 62942;
constexpr UINT nInfoSectionCt = 64173, nInfoKeyCt = 64703, nInfoCheckCt = 64171, nInfoMessageCt = 64702;
constexpr UINT nPictureBitmapCt = 3032;

// A value of the page kept both as a project setting and as a field of the
// members' code records.
struct SField
{
    int nCtrl;
    char cKind;  // 'c' check box, 'd' list by item data, 'x' list by index, 'n' whole-number edit
    int nSetting;  // int setting of the project
    int nRecordId;
    bool bSwitch;  // a switch that Apply leaves on the members
};
// vSetControls, bCopyInto and vWriteSettings all loop over this table, so a new row is shown and
// saved in both modes without further code. Kind 'n' is the exception: the writers read
// m_editAltitude for it whatever the control is, so a second whole-number row would need its own
// handling there.
constexpr SField aFieldsCt[] = {
    {idTcLiveAuto, 'c', 223, CRCodeSettings::ID_TOP_CHORD_LIVE, false},
    {idTransfer, 'c', 17, CRCodeSettings::ID_ACTIVE, false},
    {idClimate, 'd', 15, CRCodeSettings::ID_CLIMATE, false},
    {idSafety, 'd', 16, CRCodeSettings::ID_SECURITY, false},
    {idRegion, 'd', 198, CRCodeSettings::ID_REGION, false},
    {idExposure, 'd', 199, CRCodeSettings::ID_EXPOSURE, false},
    {idLoadDistributing, 'c', 178, CRCodeSettings::ID_LAST_SYSTEM, true},
    {idSnowLineRight, 'c', 276, CRCodeSettings::ID_SNOW_LINE_2, true},
    {idSnowLineLeft, 'c', 229, CRCodeSettings::ID_SNOW_LINE_1, true},
    {idAltitude, 'n', 179, CRCodeSettings::ID_ALTITUDE, false},
    {idOutsideSupport, 'c', 283, CRCodeSettings::ID_OUTSIDE_SUPPORT, false},
    {idDuo, 'c', 293, CRCodeSettings::ID_LOAD_PART, false},
    {idInternalWind, 'c', 295, CRCodeSettings::ID_INSIDE_WIND, false},
    {idWindOverhang, 'c', 314, CRCodeSettings::ID_WIND_ON_OVERHANG, false},
    {idManLoad, 'x', 315, CRCodeSettings::ID_MAN_LOAD, false},
    {idStaticModel, 'x', 316, CRCodeSettings::ID_PLATE_MODEL, false},
    {idSnowDuration, 'd', 320, CRCodeSettings::ID_SNOW_DURATION, false},
    {idWindDuration, 'd', 321, CRCodeSettings::ID_WIND_DURATION, false},
};

bool bIsDurationField(int nCtrl) { return nCtrl == idSnowDuration || nCtrl == idWindDuration; }

// Codes whose altitude comes with the site: the page does not offer it.
bool bFixedAltitude(int nCode) { return bIsEurocodeGBOrIS(nCode); }

CString strText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Real values closer than 0.01 count as equal, so the rounding of a displayed number does not pass
// for a change: 0.755 against 0.75 is no difference, 0.77 is one.
bool bDiffers(double a, double b) { return std::fabs(a - b) > 0.01; }

// The terrain calculator, for the wind (mode 0) or the internal pressure (1).
void vRunWindCalc2(CWnd* pParent, CParsedEdit& edit, int nMode, int nDecimals)
{
    // The dialog starts from the value now in the field, and the field is rewritten after OK
    // alone, so cancelling the calculator leaves the typed value as it was.
    CWindCalcDlg2 dlg(pParent);
    dlg.m_nPressureMode = nMode;
    dlg.m_fResult = float(edit.dGetValue());
    if (dlg.DoModal() == IDOK)
        edit.vSetValue(dlg.m_fResult, nDecimals);
}
// The snow and wind labels with the unit name of the load quantity.
void vSetLoadLabels(CWnd& page, CKapDoc* pDoc, int nCode)
{
    // Without a unit object the name stays empty and the labels show empty brackets. Code 15 uses
    // the snow field for another load and so gets a different label text.
    CString strUnit;
    if (pDoc->pGetUnit() != nullptr)
        strUnit = pDoc->pGetUnit()->strGetUnitName(CRUnit::QUANTITY_DEAD_LOAD);
    CString strLabel;
    strLabel.Format(nCode == 15 ? "&T/C live (%s):" : "&Snow (%s):", (LPCTSTR)strUnit);
    if (CWnd* p = page.GetDlgItem(idSnowLabel))
        p->SetWindowText(strLabel);
    strLabel.Format("&Wind (%s):", (LPCTSTR)strUnit);
    if (CWnd* p = page.GetDlgItem(idWindLabel))
        p->SetWindowText(strLabel);
}

} // namespace kvprefcode

BEGIN_MESSAGE_MAP(CRPrefCode, CRPropPage)
    ON_CBN_SELCHANGE(kvprefcode::idCode, OnCodeChange)
    ON_COMMAND(kvprefcode::nApplyIdCt, OnApplyToAll)
    ON_BN_CLICKED(kvprefcode::idTransfer, OnSwitchChange)
    ON_BN_CLICKED(kvprefcode::idTcLiveAuto, OnSwitchChange)
    ON_BN_CLICKED(kvprefcode::idInternalWind, OnSwitchChange)
    ON_CBN_SELCHANGE(kvprefcode::idClimate, OnValueChange)
    ON_CBN_SELCHANGE(kvprefcode::idSafety, OnValueChange)
    ON_CBN_SELCHANGE(kvprefcode::idIncrease, OnValueChange)
    ON_CBN_SELCHANGE(kvprefcode::idRegion, OnValueChange)
    ON_CBN_SELCHANGE(kvprefcode::idExposure, OnValueChange)
    ON_EN_CHANGE(kvprefcode::idSnow, OnValueChange)
    ON_EN_CHANGE(kvprefcode::idWind, OnValueChange)
    ON_CBN_SELCHANGE(kvprefcode::idZone, OnZoneChange)
    ON_EN_CHANGE(kvprefcode::idAltitude, OnZoneChange)
    ON_EN_CHANGE(kvprefcode::idPostcode, OnPostcodeChange)
    ON_BN_CLICKED(kvprefcode::idEire, OnEire)
    ON_BN_CLICKED(kvprefcode::idWindCalc, OnWindCalc)
    ON_BN_CLICKED(kvprefcode::idPressureCalc, OnPressureCalc)
    ON_BN_CLICKED(kvprefcode::idOutsideSupport, OnOutsideSupport)
END_MESSAGE_MAP()

CRPrefCode::CRPrefCode() : CRPropPage(kvprefcode::nCodeTemplateCt) {}

// ---- small helpers -----------------------------------------------------------

int CRPrefCode::nCode() const
{
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->eDesignCode : 0;
}

// Joins the system directory, "code_", the id of the current code and ".int"; an id of "AB" gives
// a name ending in code_AB.int. Because it goes through nCode(), the result follows vSetDesignCode
// at once. Before vFillCodeList has run, or for a code without an id, the document's own code file
// is used.
CString CRPrefCode::strCodeFile() const
{
    const int n = nCode();
    if (n >= 0 && n < m_aCodeIds.GetSize() && !m_aCodeIds[n].IsEmpty())
        return strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM) + "code_" + m_aCodeIds[n] + ".int";
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetCodeFile() : CString();
}

// Loads shown in newtons need no decimals.
int CRPrefCode::nDecimals() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetUnit() == nullptr)
        return 3;
    return pDoc->pGetUnit()->nGetUnit(CRUnit::QUANTITY_DEAD_LOAD) == 1 ? 0 : 3;
}

void CRPrefCode::vShow(int nID, bool bShow)
{
    if (CWnd* p = GetDlgItem(nID))
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CRPrefCode::vEnable(int nID, bool bEnable)
{
    if (CWnd* p = GetDlgItem(nID))
        p->EnableWindow(bEnable ? TRUE : FALSE);
}

void CRPrefCode::vSetCheck(int nID, int nState)
{
    vSetCheckState(static_cast<CButton*>(GetDlgItem(nID)), nState);
}

// A box the dialog does not have reads as indeterminate. The field writers skip that state, so a
// missing box leaves the stored value alone instead of clearing it.
int CRPrefCode::nCheckState(int nID) const
{
    return GetDlgItem(nID) != nullptr ? (int)IsDlgButtonChecked(nID) : BST_INDETERMINATE;
}

CComboBox* CRPrefCode::pCombo(int nID) const { return static_cast<CComboBox*>(GetDlgItem(nID)); }

// -1 without a selection.
int CRPrefCode::nSelData(int nID) const
{
    // A selected entry whose data is -1 gives the same result as no selection. Callers that must
    // tell the two apart have to test GetCurSel as well.
    CComboBox* p = pCombo(nID);
    if (p == nullptr || p->GetCurSel() < 0)
        return -1;
    return (int)p->GetItemData(p->GetCurSel());
}

// The factors are listed as their numbers.
bool CRPrefCode::bSelectIncrease(double dValue)
{
    CComboBox* p = pCombo(kvprefcode::idIncrease);
    if (p == nullptr)
        return false;
    // The entries are compared as numbers, so a stored 1.1 finds "1.10" but not "1.15". Without a
    // match the selection is cleared, and the writers then leave the stored factor as it is rather
    // than replace it with a near one.
    for (int i = 0; i < p->GetCount(); ++i)
    {
        CString str;
        p->GetLBText(i, str);
        if (std::fabs(std::atof(str) - dValue) < 0.01)
        {
            p->SetCurSel(i);
            return true;
        }
    }
    p->SetCurSel(-1);
    return false;
}

// ---- the members edited in the truss sheet -----------------------------------

void CRPrefCode::vCollectRecords()
{
    // m_aTrusses and m_aRecords are filled in step, so the same index means the same truss in
    // both. With a parent that is not a truss sheet both stay empty, and OnInitDialog stops before
    // it sets m_bInitialised, which OnOK requires before it writes.
    m_aTrusses.clear();
    m_aRecords.clear();
    auto* pSheet = dynamic_cast<CRTrussSheet*>(GetParent());
    if (pSheet == nullptr)
        return;
    for (CRTrussAr* pList : {&pSheet->m_aTrusses, &pSheet->m_aSameMark})
        for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        {
            CRTruss* pTruss = pList->pGetTruss(i);
            // A truss can stand in both lists of the sheet. Taking it once keeps it from being
            // compared and written twice.
            if (pTruss == nullptr || std::find(m_aTrusses.begin(), m_aTrusses.end(), pTruss) != m_aTrusses.end())
                continue;
            m_aTrusses.push_back(pTruss);
            m_aRecords.push_back(pTruss->pGetCodeSettings());
        }
}

// Building dimensions agree only among the records that carry them.
bool CRPrefCode::bCommonValue(int nId, double& dValue, bool bDimensionRecords) const
{
    std::vector<const CRCodeSettings*> aRecords;
    for (const CRCodeSettings* p : m_aRecords)
        if (!bDimensionRecords || p->bGetDimensionsSet())
            aRecords.push_back(p);
    // No records means no common value. This happens for the dimensions when none of the members
    // has its dimensions marked as set, and the field is then shown empty.
    if (aRecords.empty() || !bCodeSettingsAllSame(nId, aRecords))
        return false;
    return aRecords.front()->bGetValue(nId, dValue);
}

// The pressure is the first entry of a truss's load values, not a field of its code record, so it
// needs its own comparison. A first truss without load values shows as 0. bCopyPressure writes the
// same entry back.
bool CRPrefCode::bCommonPressure(double& dValue) const
{
    if (m_aTrusses.empty())
        return false;
    CObArray aTrusses;
    for (CRTruss* p : m_aTrusses)
        aTrusses.Add(p);
    CRTruss* pFirst = m_aTrusses.front();
    if (!pFirst->bIdentical(151, &aTrusses))
        return false;
    dValue = pFirst->m_aLoadValues.GetSize() > 0 ? pFirst->m_aLoadValues[0] : 0.0;
    return true;
}

// Locations that differ in upper and lower case alone count as the same, which is also how
// bCopyInto decides whether a location has changed.
bool CRPrefCode::bCommonLocation(CString& strValue) const
{
    if (m_aRecords.empty())
        return false;
    strValue = m_aRecords.front()->strGetClassification();
    for (const CRCodeSettings* p : m_aRecords)
        if (p->strGetClassification().CompareNoCase(strValue) != 0)
            return false;
    return true;
}

// ---- opening the page --------------------------------------------------------

void CRPrefCode::vFillCodeList()
{
    using namespace kvprefcode;
    CComboBox* pList = pCombo(idCode);
    if (pList == nullptr)
        return;
    CStringArray aNames, aIds;
    CUIntArray aNumbers;
    nListDesignCodes(aNames, aNumbers, nullptr, &aIds);
    m_aCodeIds.RemoveAll();
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        // The position comes from AddString because a sorted list may insert the name anywhere;
        // using i instead could attach the number to another code.
        const int nPos = pList->AddString(aNames[i]);
        pList->SetItemData(nPos, aNumbers[i]);
        // The ids are indexed by code number, not by list position. Numbers without a code leave
        // empty strings in between, which strCodeFile tests for before it builds a name.
        m_aCodeIds.SetAtGrow((INT_PTR)aNumbers[i], aIds[i]);
    }
    iSelectComboByData(pList, nCode());
}

BOOL CRPrefCode::OnInitDialog()
{
    using namespace kvprefcode;
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return TRUE;
    // Truss mode needs at least one record. Returning here leaves the edits without their subclass
    // and m_bInitialised unset, so OK passes straight to the base class.
    if (!m_bSettingsMode)
    {
        vCollectRecords();
        if (m_aRecords.empty())
            return TRUE;
    }

    const WORD nNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
    CParsedEdit* const apLoadEdits[3] = {&m_editSnow, &m_editWind, &m_editPressure};
    const int anLoadIds[3] = {idSnow, idWind, idPressure};
    for (int i = 0; i < 3; ++i)
    {
        apLoadEdits[i]->bSubclassEdit(anLoadIds[i], this, nNumber);
        apLoadEdits[i]->vSetUnit(pDoc->pGetUnit(), CRUnit::QUANTITY_DEAD_LOAD);
    }
    m_editTolerance.bSubclassEdit(idTolerance, this, nNumber);
    m_editMoisture.bSubclassEdit(idMoisture, this, nNumber);
    m_editAltitude.bSubclassEdit(idAltitude, this, CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_MINUS);
    vEnable(idAltitude, !bFixedAltitude(nCode()));
    for (int i = 0; i < 3; ++i)
        m_aDimensionEdits[i].bSubclassEdit(aDimensionsCt[i].nCtrl, this, nNumber);
    // These controls are attached when the dialog has them. Later code tests m_hWnd of the member
    // to learn whether the control exists, so a new use of one of them needs the same test.
    if (GetDlgItem(idPicture) != nullptr)
        m_picture.SubclassDlgItem(idPicture, this);
    if (GetDlgItem(idLocation) != nullptr)
        m_cbLocation.SubclassDlgItem(idLocation, this);
    if (GetDlgItem(idPostcode) != nullptr)
        m_editPostcode.SubclassDlgItem(idPostcode, this);
    if (GetDlgItem(idWeb) != nullptr)
        m_btnWeb.SubclassDlgItem(idWeb, this);
    if (GetDlgItem(idEire) != nullptr)
        m_btnEire.SubclassDlgItem(idEire, this);

    // These copies must be taken before vOnCodeChanged, which stores the code and both flags in
    // the document. OnCancel restores from them, and vWriteSettings compares with m_nSavedCode,
    // since by then the document already holds the new code.
    m_nSavedCode = pDoc->eDesignCode;
    m_bSavedFlag7 = pDoc->bGetCommonFlag(nD6FlagCt) != 0;
    m_bSavedFlag23 = pDoc->bGetCommonFlag(nNSFlagCt) != 0;
    m_bSaved = true;
    // The code change below writes these two boxes into the flags: they must
    // show the flags first, or opening the page would clear them.
    vSetCheck(idD6, m_bSavedFlag7 ? BST_CHECKED : BST_UNCHECKED);
    vSetCheck(idNS, m_bSavedFlag23 ? BST_CHECKED : BST_UNCHECKED);
    vSetCheck(idEire, pDoc->nGetCommonInt(nEireIntCt) != 0 ? BST_CHECKED : BST_UNCHECKED);

    vFillCodeList();
    vFillComboFromStrings(nManLoadListCt, pCombo(idManLoad), TRUE, FALSE, TRUE, "");
    vFillComboFromStrings(nStaticModelListCt, pCombo(idStaticModel), TRUE, FALSE, TRUE, "");
    // Durations of the code's load classes, by their numbers.
    static const char* const apszDurations[] = {"", "", "", "Medium", "Short", "Instant"};
    // Each row holds a list control and the two duration numbers it offers: snow 3 and 4 (Medium,
    // Short), wind 4 and 5 (Short, Instant). The number becomes the item data, which is what the
    // settings and records store.
    const int anDurationLists[2][3] = {{idSnowDuration, 3, 4}, {idWindDuration, 4, 5}};
    for (const auto& a : anDurationLists)
        if (CComboBox* p = pCombo(a[0]))
        {
            p->ResetContent();
            for (int j = 1; j <= 2; ++j)
                p->SetItemData(p->AddString(apszDurations[a[j]]), (DWORD_PTR)a[j]);
        }
    // The code's lists must be filled before vSetControls can select in them. Here the selected
    // code equals the document's, so this call also puts the code's default snow and wind into the
    // fields, and vSetControls then replaces them with the stored values. Passing false keeps the
    // other pages from being told of a change.
    vOnCodeChanged(false);
    vSetControls();

    if (!m_bSettingsMode)
    {
        // The code and its switches belong to the project, so they can be seen but not changed
        // from the sheet of single trusses. The tolerance is kept in the project settings alone
        // and is hidden here.
        for (int nID : {idCode, idEire, idD6, idNS})
            vEnable(nID, false);
        vShow(idTolerance, false);
        vShow(idToleranceLabel, false);
    }
    if (m_cbLocation.m_hWnd != nullptr)
        vSetupLocation();
    // This has to follow vSetControls, because it finds the zone by comparing the zone loads with
    // the text that now stands in the snow field.
    vPickInitialZone();

    // vUpdateEnabling sets m_bChanged, and filling the fields can do so too. The mark is therefore
    // cleared after it, so that opening the page does not count as a change by the user.
    vUpdateEnabling();
    m_bInitialising = false;
    m_bChanged = false;
    m_bInitialised = true;
    return TRUE;
}

// In truss mode a value is shown when all members agree. Otherwise the box becomes indeterminate,
// the list loses its selection or the field is emptied, and since the writers skip those states,
// pressing OK keeps the members' differing values.
void CRPrefCode::vSetControls()
{
    using namespace kvprefcode;
    CKapDoc* pDoc = pGetActiveDoc();
    const int nDecimal = nDecimals();
    const bool bSettings = m_bSettingsMode;

    for (const SField& f : aFieldsCt)
    {
        double d = 0;
        bool bValue = true;
        if (bSettings)
            d = pDoc->nGetCommonInt(f.nSetting);
        else
            bValue = bCommonValue(f.nRecordId, d);
        const int n = int(std::lround(d));
        switch (f.cKind)
        {
        // In truss mode a negative stored number also shows as indeterminate, so a record holding
        // -1 is not turned into a definite 0 by OK. In settings mode -1 shows as unchecked.
        case 'c': vSetCheck(f.nCtrl, !bValue || (!bSettings && n < 0) ? BST_INDETERMINATE
                                     : n > 0                          ? BST_CHECKED
                                                                      : BST_UNCHECKED);
            break;
        case 'd':
            if (CComboBox* p = pCombo(f.nCtrl))
                bValue ? (void)iSelectComboByData(p, n) : (void)p->SetCurSel(-1);
            break;
        case 'x':
            // The stored number is itself the list position here. One beyond the end of the list
            // clears the selection.
            if (CComboBox* p = pCombo(f.nCtrl))
                p->SetCurSel(bValue && n < p->GetCount() ? n : -1);
            break;
        case 'n':
            if (f.nCtrl == idAltitude)
                bValue ? m_editAltitude.vSetInt(n) : m_editAltitude.SetWindowText("");
            break;
        }
    }
    // Some codes prescribe the fastener rule.
    if (bIsEurocodeGBOrIS(nCode()))
    {
        // This must come after the loop, which has just selected the stored entry. The list is
        // disabled but still read by the writers, so OK stores the prescribed position 1.
        if (CComboBox* p = pCombo(idStaticModel))
            p->SetCurSel(1);
        vEnable(idStaticModel, false);
    }

    // The snow zone, a 1-based choice of the zone list.
    {
        double d = 0;
        // The comma expression loads d and yields true: a project setting counts as present,
        // whereas the members' value is present when they agree. The lines below use the same
        // form.
        const bool bValue = bSettings ? (d = pDoc->nGetCommonInt(nZoneIntCt), true)
                                      : bCommonValue(CRCodeSettings::ID_SNOW_ZONE, d);
        // A stored zone 3 selects list position 2; a stored 0, meaning no zone, selects nothing.
        if (CComboBox* p = pCombo(idZone))
            p->SetCurSel(bValue && d >= 1 ? int(d) - 1 : -1);
    }

    double d = 0;
    if (bSettings ? (d = pDoc->dGetCommonReal(nIncreaseRealCt), true)
                  : bCommonValue(CRCodeSettings::ID_DN_INCREASE, d))
        bSelectIncrease(d);
    else if (CComboBox* p = pCombo(idIncrease))
        p->SetCurSel(-1);

    auto setEdit = [&](CParsedEdit& edit, bool bValue, double dValue, int nDecimals) {
        if (edit.m_hWnd == nullptr)
            return;
        if (bValue)
            edit.vSetValue(dValue, nDecimals);
        else
            edit.SetWindowText("");
    };
    bool bValue = bSettings ? (d = pDoc->dGetCommonReal(nMoistureRealCt), true)
                            : bCommonValue(CRCodeSettings::ID_MOISTURE, d);
    setEdit(m_editMoisture, bValue, d, 3);
    bValue = bSettings ? (d = pDoc->dGetCommonReal(nSnowRealCt), true) : bCommonValue(CRCodeSettings::ID_SNOW, d);
    setEdit(m_editSnow, bValue, d, nDecimal);
    bValue = bSettings ? (d = pDoc->dGetCommonReal(nWindRealCt), true) : bCommonValue(CRCodeSettings::ID_WIND, d);
    setEdit(m_editWind, bValue, d, nDecimal);
    bValue = bSettings ? (d = pDoc->dGetCommonReal(nPressureRealCt), true) : bCommonPressure(d);
    setEdit(m_editPressure, bValue, d, nDecimal);
    if (bSettings)
    {
        // A stored -1 means that no tolerance is set and is shown as an empty field, which
        // vWriteSettings turns back into -1.
        d = pDoc->dGetCommonReal(nToleranceRealCt);
        setEdit(m_editTolerance, d != -1.0, d, 3);
    }
    for (int i = 0; i < 3; ++i)
    {
        // The last argument leaves out members without their dimensions set, so these do not blank
        // the field for the members that carry dimensions.
        bValue = bSettings ? (d = pDoc->dGetCommonReal(aDimensionsCt[i].nReal), true)
                           : bCommonValue(aDimensionsCt[i].nRecordId, d, true);
        setEdit(m_aDimensionEdits[i], bValue, d, 0);
    }
}

// The code file decides whether a list applies: a nonzero show entry fills the list, selects the
// default by its item data and takes the label from "Desc". With no such entry the list is emptied
// and hidden.
void CRPrefCode::vFillSection(int nCombo, int nLabel, const char* pszSection, const char* pszShow,
                              const char* pszDefault)
{
    const CString strFile = strCodeFile();
    CComboBox* p = pCombo(nCombo);
    const bool bShow = iGetProfileInt(pszSection, pszShow, 0, strFile) != 0;
    if (p != nullptr)
    {
        if (bShow)
        {
            vFillComboFromIniTexts(strFile, pszSection, p);
            iSelectComboByData(p, iGetProfileInt(pszSection, pszDefault, 0, strFile));
            if (CWnd* pLabel = GetDlgItem(nLabel))
                pLabel->SetWindowText(strGetProfileString(pszSection, "Desc", "", strFile));
        }
        else
            // A hidden list holds no value the page could write.
            p->ResetContent();
    }
    vShow(nCombo, bShow);
    vShow(nLabel, bShow);
}

void CRPrefCode::vFillIncreaseFactors()
{
    using namespace kvprefcode;
    const CString strFile = strCodeFile();
    // The section name holds the byte F6 as an escape, so it matches the single-byte text of the
    // code file whatever the encoding of this source.
    const char* pszSection = "Erh\xf6ung";
    const bool bShow = iGetProfileInt(pszSection, "Show", 0, strFile) != 0;
    if (CComboBox* p = pCombo(idIncrease))
    {
        if (bShow)
        {
            vFillComboFromIniTexts(strFile, pszSection, p);
            // The default here is a 1-based position, unlike the item data used by vFillSection: 2
            // selects the second factor, and a missing entry gives -1, which selects none.
            p->SetCurSel(iGetProfileInt(pszSection, "Default", 0, strFile) - 1);
        }
        else
            p->ResetContent();
    }
    vShow(idIncreaseLabel, bShow);
    vShow(idIncrease, bShow);
}

void CRPrefCode::vOnCodeChanged(bool bUser)
{
    using namespace kvprefcode;
    CKapDoc* pDoc = pGetActiveDoc();
    CComboBox* pList = pCombo(idCode);
    if (pDoc == nullptr || pList == nullptr || pList->GetCurSel() < 0)
    {
        // With no code to choose the load labels still name their unit
        // instead of showing their template.
        if (pDoc != nullptr)
            vSetLoadLabels(*this, pDoc, pDoc->eDesignCode);
        return;
    }
    // The old code must be read before the new one is stored, as the comparisons below depend on
    // it. Once stored, strCodeFile names the new code's file, and the fills that follow read from
    // there.
    const int nOld = pDoc->eDesignCode;
    const int nNew = (int)pList->GetItemData(pList->GetCurSel());
    pDoc->vSetDesignCode(nNew);
    const CString strFile = strCodeFile();

    // Switching to code 13 starts with load distribution off. Opening the page on a project that
    // already uses code 13 does not pass here, so its stored switch survives.
    if (nNew == 13 && nNew != nOld)
        vSetCheck(idLoadDistributing, BST_UNCHECKED);
    vShow(idD6, nNew == 14);
    vShow(idNS, nNew == 2);
    // Both flags are written from their boxes at every call, shown or hidden. That is why the
    // boxes must hold the right state before this method runs.
    pDoc->vSetCommonFlag(nD6FlagCt, nCheckState(idD6) == BST_CHECKED);
    pDoc->vSetCommonFlag(nNSFlagCt, nCheckState(idNS) == BST_CHECKED);
    vShow(idEire, nNew == 3);

    vFillSection(idClimate, idClimateLabel, "KK", "Show", "Default");
    vFillSection(idSafety, idSafetyLabel, "SK", "Show", "Default");
    vFillSection(idRegion, idRegionLabel, "REGION", "SHOW", "DEFAULT");
    vFillSection(idExposure, idExposureLabel, "EXPOSURE", "SHOW", "DEFAULT");
    vFillIncreaseFactors();
    vShow(idMoistureLabel, nNew == 4);
    vShow(idMoisture, nNew == 4);

    if (nNew != nOld)
    {
        m_bPostcodeMode = bGetPostcodeMode();
        vShow(idWeb, true);
    }
    else
    {
        // Choosing the code again brings back its own defaults.
        m_editSnow.vSetValue(dGetProfileDouble("Code", "Snow", 0.0, strFile) * 1000.0, 3);
        m_editWind.vSetValue(dGetProfileDouble("Code", "Wind", 0.0, strFile) * 1000.0, 3);
    }

    const bool bFx = bIsCodeIn(nNew, {2, 3, 4, 7, 13, 14, 101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112});
    vShow(idWindCalc, bFx);
    const bool bSnowLine = bIsCodeIn(nNew, {2, 4, 13, 101, 104, 106, 107, 108});
    for (int nID : {idSnowLineGroup, idSnowLineRight, idSnowLineLeft})
        vShow(nID, bSnowLine);
    const bool bAltitude = bIsCodeIn(nNew, {2, 4, 13, 101, 102, 104, 106, 107, 108, 109, 111, 112});
    for (int nID : {idLoadDistributingGroup, idAltitudeLabel, idAltitude})
        vShow(nID, bAltitude);
    // Code 105 has no altitude fields but still offers the load distribution switch, hence the
    // separate test.
    vShow(idLoadDistributing, (bAltitude && bIsNotCode4(nNew)) || nNew == 105);
    vShow(idInternalWind, bIsCodeIn(nNew, {4, 7, 13, 14, 101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112}));
    vShow(idPressure, nNew == 14 || nNew == 105);
    vShow(idPressureCalc, nNew == 14 || nNew == 105);
    vShow(idTcLiveAuto, nNew == 15);
    vShow(idWindOverhang, iGetProfileInt("Code", "WindOnOverhangActive", 0, strFile) != 0);
    const bool bManLoad = iGetProfileInt("Code", "ManLoadActive", 0, strFile) != 0;
    vShow(idManLoad, bManLoad);
    vShow(idManLoadLabel, bManLoad);
    const bool bStatic = iGetProfileInt("Code", "PlateStaticModel", 0, strFile) != 0;
    vShow(idStaticModel, bStatic);
    vShow(idStaticModelLabel, bStatic);
    const bool bDurations = iGetProfileInt("Durations", "Active", 0, strFile) != 0;
    for (int nID : {idDurationsGroup, idSnowDurationLabel, idSnowDuration, idWindDurationLabel, idWindDuration})
        vShow(nID, bDurations);
    // The code's default durations are selected at each call. On opening, vSetControls afterwards
    // replaces them with the stored ones.
    if (bDurations)
    {
        iSelectComboByData(pCombo(idSnowDuration), iGetProfileInt("Durations", "Snow", -1, strFile));
        iSelectComboByData(pCombo(idWindDuration), iGetProfileInt("Durations", "Wind", -1, strFile));
    }
    const bool bDimensions = iGetProfileInt("BuildingDimensions", "Show", 0, strFile) != 0;
    const int nType = iGetProfileInt("BuildingDimensions", "Type", 0, strFile);
    for (int nID : {idDimensionsGroup, idHeight, idLength, idPicture})
        vShow(nID, bDimensions);
    // Dimension types 2 and 3 have no width and no outside support choice; the height, length and
    // picture remain. The picture is the base bitmap plus the type, so type 2 loads 3034.
    for (int nID : {idWidth, idOutsideSupport})
        vShow(nID, bDimensions && nType != 2 && nType != 3);
    if (bDimensions && m_picture.m_hWnd != nullptr)
        m_picture.vSetBitmap(int(nPictureBitmapCt) + nType, 0, false);

    vFillSnowZones();

    vSetLoadLabels(*this, pDoc, nNew);

    vUpdateEnabling();
    // A change by the user is passed to the other pages of the sheet. Through QuerySiblings it
    // reaches pages whose windows exist, and a page that answers nonzero ends the round.
    if (bUser)
        QuerySiblings(nQueryNewCodeCt, (LPARAM)nNew);
}

// Builds the zone list from the entries Text_1 to Text_n of the code file. Codes 101 to 112 other
// than 110, and codes without zones, get no list: m_bSnowZoneMode goes off and the snow field no
// longer depends on a zone.
void CRPrefCode::vFillSnowZones()
{
    using namespace kvprefcode;
    const int nNew = nCode();
    const CString strFile = strCodeFile();
    const int nZones = iGetProfileInt("SnowZone", "TextNr", 0, strFile);
    const int nChosen = iGetProfileInt("WindAndSnow", "SnowZone", 0, strGetDesignProjectFile(pGetActiveDoc()));
    CComboBox* pZones = pCombo(idZone);
    const bool bGroup101 = nNew >= 101 && nNew <= 112 && nNew != 110;
    if (bGroup101 || nZones < 1 || pZones == nullptr)
    {
        m_bSnowZoneMode = false;
        // The zones of the code left behind are no choice under this one.
        if (pZones != nullptr)
            pZones->ResetContent();
    }
    else
    {
        if (CWnd* pLabel = GetDlgItem(idZoneLabel))
            pLabel->SetWindowText(strGetProfileString("SnowZone", "Desc", "", strFile));
        pZones->ResetContent();
        for (int i = 1; i <= nZones; ++i)
        {
            CString strKey;
            strKey.Format("Text_%d", i);
            const CString strEntry = strGetProfileString("SnowZone", strKey, "", strFile);
            const int nComma = strEntry.Find(',');
            // An entry must consist of a name, one comma and a value. Entries with no comma or
            // more than one are left out.
            if (nComma < 0 || strEntry.Find(',', nComma + 1) >= 0)
                continue;
            CString strValue = strEntry.Mid(nComma + 1);
            strValue.Trim();
            // The load is kept as a whole number of thousandths: "Zone 2,1.5" is listed as "Zone
            // 2" with data 1500. The value -1 is kept unscaled and marks a zone without a load of
            // its own, for which the user types the snow load.
            const int nData = strValue == "-1" ? -1 : int(std::atof(strValue) * 1000.0);
            pZones->SetItemData(pZones->AddString(strEntry.Left(nComma)), (DWORD_PTR)(INT_PTR)nData);
        }
        // Both sources count from 1, and a zone named in the project file goes before the code's
        // default: a project zone 3 selects position 2. If the result is no valid position,
        // SetCurSel reports an error and the first zone is taken.
        const int nSel = nChosen != 0 ? nChosen - 1 : iGetProfileInt("SnowZone", "Default", 0, strFile) - 1;
        if (pZones->SetCurSel(nSel) < 0)
            pZones->SetCurSel(0);
        m_bSnowZoneMode = true;
        // m_bSnowZoneMode has to be set before this call, which would otherwise return without
        // carrying the zone's load into the snow field.
        vAfterZoneOrAltitude();
    }
    vShow(idZoneLabel, m_bSnowZoneMode);
    vShow(idZone, m_bSnowZoneMode);
}

// Works out the load of a 1-based zone from its list data, the current code and the altitude
// field. The result -1 means that the zone gives no load: it lies outside the list, its data is
// -1, or the code has no factors for it. Callers must test for this before using the number.
double CRPrefCode::dGetZoneSnowLoad(int nZone)
{
    using namespace kvprefcode;
    const int nNow = nCode();
    CComboBox* pZones = pCombo(nNow == 109 || nNow == 112 ? idZoneHidden : idZone);
    if (pZones == nullptr || nZone < 1 || nZone > pZones->GetCount())
        return -1.0;
    // Going through int restores the sign of the item data, so that a stored -1 is recognised in
    // 64-bit builds too.
    const double d = (double)(int)(INT_PTR)pZones->GetItemData(nZone - 1);
    if (d == -1.0)
        return -1.0;
    const double A = m_editAltitude.m_hWnd != nullptr ? m_editAltitude.nGetInt() : 0;
    const double s = d / 1000.0;
    if (nNow == 4 || nNow == 13)
    {
        static const double aFactors[5][3] = {
            {0.65, 0.19, 1.0}, {0.65, 0.19, 1.25}, {0.85, 0.25, 1.0}, {0.85, 0.25, 1.25}, {1.1, 0.31, 1.0}};
        if (nZone > 5)
            return -1.0;
        // Each row holds the least load, an addend and a factor. With data 1000 in zone 1,
        // altitude 240 gives a rise of 380/760 = 0.5, so 0.25 + 0.19 = 0.44, which is raised to
        // 0.65 and returned as 650. At altitude 620 the rise is 1 and the result 1190. Zone 2
        // multiplies by 1.25, so its least load is 812.5.
        const double* f = aFactors[nZone - 1];
        const double dRise = (A + 140.0) / 760.0;
        return std::max(f[0], dRise * dRise * s + f[1]) * f[2] * 1000.0;
    }
    if (bIsCodeFO(nNow))
    {
        if (A == 0)
            return d / 1000.0;
        // Zone 6 counts as 6.5, the others as their number. Zone 2 at altitude 100 gives 0.2 +
        // 0.05 + 0.15 = 0.4, returned as 400; at altitude 625 the last term adds 1.0 and the
        // result is 1400.
        const double z = nZone == 6 ? 6.5 : nZone;
        return (z * 0.1 + 0.05 + 0.15 + (A - 100.0) / 525.0) * 1000.0;
    }
    // Above altitude 100 the load grows by 1 for each 500 of height: data 1500 at altitude 350
    // gives 1.5 + 0.5 = 2.0, returned as 2000. At 100 or below the data is returned unchanged.
    if (nNow == 109 || nNow == 112)
        return A > 100 ? (d / 1000.0 + (A - 100.0) / 500.0) * 1000.0 : d;
    return d / 1000.0;
}

// The zone's load as the snow field would show it.
double CRPrefCode::dZoneLoadShown(int nZone) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    double d = const_cast<CRPrefCode*>(this)->dGetZoneSnowLoad(nZone);
    if (pDoc != nullptr && pDoc->pGetUnit() != nullptr)
        d = pDoc->pGetUnit()->dConvert(CRUnit::QUANTITY_DEAD_LOAD, d, true);
    // Rounding to the field's decimals makes the result comparable with the text in the field:
    // with three decimals 1.23456 becomes 1.235. With no decimals the scale is 1 and whole numbers
    // are compared.
    const double dScale = std::pow(10.0, nDecimals());
    return std::round(d * dScale) / dScale;
}

// Chooses the zone that explains the snow load now shown; the first match wins. An empty snow
// field means that there is no common load, so no zone is selected. A load that fits no zone
// selects the entry with data -1, and if there is none the selection stays as it was.
void CRPrefCode::vPickInitialZone()
{
    CComboBox* pZones = pCombo(kvprefcode::idZone);
    if (!m_bSnowZoneMode || pZones == nullptr)
        return;
    CString strSnow;
    m_editSnow.GetWindowText(strSnow);
    strSnow.Trim();
    if (strSnow.IsEmpty())
    {
        pZones->SetCurSel(-1);
        return;
    }
    const double dShown = std::atof(strSnow);
    for (int i = 0; i < pZones->GetCount(); ++i)
        if (dGetZoneSnowLoad(i + 1) != -1.0 && std::fabs(dZoneLoadShown(i + 1) - dShown) < 1e-9)
        {
            pZones->SetCurSel(i);
            // vAfterZoneOrAltitude does nothing while m_bInitialising is set, so the mark is
            // lifted for this one call and then put back.
            const bool bWas = m_bInitialising;
            m_bInitialising = false;
            vAfterZoneOrAltitude();
            m_bInitialising = bWas;
            return;
        }
    for (int i = 0; i < pZones->GetCount(); ++i)
        if ((int)(INT_PTR)pZones->GetItemData(i) == -1)
        {
            pZones->SetCurSel(i);
            return;
        }
}

// Carries the chosen zone and altitude into the snow field. Codes 109 and 112 are left out, and a
// zone without a load keeps the typed value. Writing the field can raise OnValueChange, which just
// marks the page as changed, so no loop arises.
void CRPrefCode::vAfterZoneOrAltitude()
{
    if (m_bInitialising)
        return;
    vUpdateEnabling();
    CComboBox* pZones = pCombo(kvprefcode::idZone);
    const int nNow = nCode();
    if (!m_bSnowZoneMode || pZones == nullptr || pZones->GetCurSel() < 0 || nNow == 109 || nNow == 112)
        return;
    const double dLoad = dGetZoneSnowLoad(pZones->GetCurSel() + 1);
    if (dLoad != -1.0)
        m_editSnow.vSetValue(dLoad, nDecimals());
}

// The transfer switch governs most inputs of the page, while the width depends on the outside
// support box alone. Every call also marks the page as changed, so code that calls it without a
// user action must clear m_bChanged afterwards, as OnInitDialog does.
void CRPrefCode::vUpdateEnabling()
{
    using namespace kvprefcode;
    const bool t = nCheckState(idTransfer) == BST_CHECKED;
    for (int nID : {idZone, idSafety, idClimate, idRegion, idExposure, idIncrease, idMoisture, idDuo, idInternalWind,
                    idWindOverhang, idManLoad, idWind})
        vEnable(nID, t);
    bool bSnow = t && !(nCheckState(idTcLiveAuto) == BST_CHECKED && nCode() == 15);
    // A zone with a load of its own determines the snow value, so the field is locked. With no
    // zone selected, or one whose data is -1, nSelData gives -1 and the field stays open for
    // typing.
    if (bSnow && m_bSnowZoneMode && nSelData(idZone) != -1)
        bSnow = false;
    vEnable(idSnow, bSnow);
    const bool bPressure = t && nCheckState(idInternalWind) == BST_CHECKED;
    vEnable(idPressure, bPressure);
    vEnable(idPressureCalc, bPressure);
    vEnable(idWidth, nCheckState(idOutsideSupport) != BST_CHECKED);
    m_bChanged = true;
}

// For code 3 the mode follows the state of the idEire box, so it must be asked again when that box
// changes. Codes 109 and 112 use the mode regardless of any box, the other codes do not use it.
bool CRPrefCode::bGetPostcodeMode()
{
    const int n = nCode();
    if (n == 3)
        return m_btnEire.m_hWnd != nullptr && m_btnEire.GetCheck() == BST_CHECKED;
    return n == 109 || n == 112;
}

void CRPrefCode::vSetupLocation()
{
    m_bPostcodeMode = bGetPostcodeMode();
    vRefreshLocations();
    CString strStored;
    if (m_bSettingsMode)
        strStored = pGetActiveDoc()->strGetCommonText(kvprefcode::nLocationTextCt);
    else
        bCommonLocation(strStored);
    // A stored text that is not listed falls back to the first entry. In an empty list position 0
    // selects nothing, GetCurSel stays negative, and the writers leave the stored location alone.
    const int nFound = m_cbLocation.FindStringExact(-1, strStored);
    m_cbLocation.SetCurSel(nFound >= 0 ? nFound : 0);
}

// The location lookup has no source of entries: the stored location stays as
// it is unless the user picks a listed one.
void CRPrefCode::vRefreshLocations()
{
    if (m_cbLocation.m_hWnd != nullptr)
        m_cbLocation.ResetContent();
}

// ---- user changes ------------------------------------------------------------

void CRPrefCode::OnCodeChange() { vOnCodeChanged(true); }

void CRPrefCode::OnSwitchChange() { vUpdateEnabling(); }

void CRPrefCode::OnValueChange() { m_bChanged = true; }

void CRPrefCode::OnZoneChange() { vAfterZoneOrAltitude(); }

void CRPrefCode::OnOutsideSupport() { vEnable(kvprefcode::idWidth, nCheckState(kvprefcode::idOutsideSupport) != BST_CHECKED); }

void CRPrefCode::OnPostcodeChange()
{
    // The guard keeps changes made to the controls below from entering this handler again while it
    // is still running.
    if (m_bPostcodeGuard || m_cbLocation.m_hWnd == nullptr)
        return;
    m_bPostcodeGuard = true;
    m_bPostcodeMode = bGetPostcodeMode();
    vRefreshLocations();
    m_cbLocation.SetCurSel(m_cbLocation.GetCount() >= 2 ? 1 : 0);
    vShow(kvprefcode::idWeb, true);
    m_bPostcodeGuard = false;
}

void CRPrefCode::OnEire()
{
    m_bPostcodeMode = bGetPostcodeMode();
    if (m_cbLocation.m_hWnd != nullptr)
    {
        vRefreshLocations();
        CString strStored;
        if (m_bSettingsMode)
            strStored = pGetActiveDoc()->strGetCommonText(kvprefcode::nLocationTextCt);
        else
            bCommonLocation(strStored);
        // Unlike vSetupLocation, a stored text that is not listed clears the selection here, so no
        // other location is taken in its place.
        m_cbLocation.SetCurSel(m_cbLocation.FindStringExact(-1, strStored));
    }
    vShow(kvprefcode::idWeb, true);
}

void CRPrefCode::OnWindCalc()
{
    using namespace kvprefcode;
    CKapDoc* pDoc = pGetActiveDoc();
    const int nNow = nCode();
    if (pDoc == nullptr)
        return;
    // These codes use a calculator that leaves its site data in the document's wind input. After
    // OK the altitude and height are taken over along with the wind, so that the page matches the
    // result. Other codes use the terrain calculator, which returns the wind alone.
    if (bIsUKCodeValue(nNow))
    {
        CWindCalcDlg dlg(nNow == 3 ? CWindCalcDlg::IDD_STANDARD : CWindCalcDlg::IDD_NATIONAL_ANNEX, this);
        dlg.m_fResult = float(m_editWind.dGetValue());
        if (dlg.DoModal() != IDOK)
            return;
        m_editWind.vSetValue(dlg.m_fResult, nDecimals());
        const CRWindInput* pInput = pDoc->pGetWindInput();
        m_editAltitude.vSetInt(int(std::lround(pInput->m_fAltitude)));
        if (CWnd* pHeight = GetDlgItem(idHeight))
        {
            CString str;
            // The height is scaled by 1000 for the field, so 7.5 in the wind input appears as
            // 7500.
            str.Format("%.0f", double(pInput->m_fHeight) * 1000.0);
            pHeight->SetWindowText(str);
        }
        return;
    }
    kvprefcode::vRunWindCalc2(this, m_editWind, 0, nDecimals());
}

void CRPrefCode::OnPressureCalc() { kvprefcode::vRunWindCalc2(this, m_editPressure, 1, nDecimals()); }

// ---- activation, OK, Cancel and Apply ---------------------------------------

BOOL CRPrefCode::OnSetActive()
{
    const BOOL bResult = CRPropPage::OnSetActive();
    // Apply distributes the project's settings, so its button is enabled from this page in
    // settings mode alone.
    if (m_bSettingsMode && GetParent() != nullptr)
        if (CWnd* pApply = GetParent()->GetDlgItem(kvprefcode::nApplyIdCt))
            pApply->EnableWindow(TRUE);
    return bResult;
}

BOOL CRPrefCode::OnKillActive()
{
    using namespace kvprefcode;
    CKapDoc* pDoc = pGetActiveDoc();
    // The message appears when the user leaves a changed settings page while the project has
    // trusses. OK stores the values in the settings and does not copy them into existing trusses;
    // OnApplyToAll does that. Clearing m_bChanged keeps the message from returning until something
    // changes again.
    if (m_bSettingsMode && pDoc != nullptr && pDoc->pGetAllTrussAr()->GetSize() > 0 && m_bChanged && m_bInitialised)
    {
        CRInfoDialog dlg(nInfoSectionCt, nInfoKeyCt, this);
        dlg.vSetMessage(nInfoMessageCt);
        dlg.vSetCaptions(nInfoCheckCt, 0);
        dlg.DoModal();
        m_bChanged = false;
    }
    return CRPropPage::OnKillActive();
}

void CRPrefCode::OnCancel()
{
    // The code list and the two code switches act on the project at once.
    if (m_bSaved)
        if (CKapDoc* pDoc = pGetActiveDoc())
        {
            // m_bSaved is set once the copies have been taken, so a page that was not opened does
            // not write them back. Values already given to the trusses by Apply are not undone
            // here.
            pDoc->vSetDesignCode(m_nSavedCode);
            pDoc->vSetCommonFlag(kvprefcode::nD6FlagCt, m_bSavedFlag7);
            pDoc->vSetCommonFlag(kvprefcode::nNSFlagCt, m_bSavedFlag23);
        }
    CRPropPage::OnCancel();
}

// Copies what the page holds into one member's record; bAll is the Apply
// form, which also sets the snow zone and durations and leaves the member's
// own switches alone.
bool CRPrefCode::bCopyInto(CRCodeSettings& record, bool bAll)
{
    using namespace kvprefcode;
    bool bChanged = false;
    // The value is stored in any case; the comparison just decides whether the member counts as
    // changed. Reals must differ by more than 0.01, other values after rounding to whole numbers.
    // The caller resets the design on a reported change, so an unchanged page keeps the existing
    // design.
    auto put = [&](int nId, double dValue, bool bReal) {
        double dOld = 0;
        record.bGetValue(nId, dOld);
        if (bReal ? bDiffers(dOld, dValue) : std::lround(dOld) != std::lround(dValue))
            bChanged = true;
        record.bSetValue(nId, dValue);
    };
    const bool bDurations = bCodeHasDurations(strCodeFile());
    for (const SField& f : aFieldsCt)
    {
        // Apply goes to all trusses of the project, so it must not overwrite the switches set on
        // single members, nor write durations under a code that has none.
        if (bAll && (f.bSwitch || (bIsDurationField(f.nCtrl) && !bDurations)))
            continue;
        switch (f.cKind)
        {
        case 'c':
            if (const int n = nCheckState(f.nCtrl); n != BST_INDETERMINATE)
                put(f.nRecordId, n == BST_CHECKED ? 1 : 0, false);
            break;
        case 'd':
            if (CComboBox* p = pCombo(f.nCtrl); p != nullptr && p->GetCurSel() >= 0)
                put(f.nRecordId, (double)(int)p->GetItemData(p->GetCurSel()), false);
            break;
        case 'x':
            if (CComboBox* p = pCombo(f.nCtrl); p != nullptr && p->GetCurSel() >= 0)
                put(f.nRecordId, p->GetCurSel(), false);
            break;
        case 'n':
        {
            // The text is tested before the number is read, because an empty altitude stands for
            // differing members and must not be stored as a number.
            CString str;
            m_editAltitude.GetWindowText(str);
            if (!str.Trim().IsEmpty())
                put(f.nRecordId, m_editAltitude.nGetInt(), false);
            break;
        }
        }
    }
    // Stored zones count from 1, so list position 2 is saved as 3, the reverse of the step in
    // vSetControls.
    if (CComboBox* p = pCombo(idZone); p != nullptr && p->GetCurSel() >= 0)
        put(CRCodeSettings::ID_SNOW_ZONE, p->GetCurSel() + 1, false);
    if (CComboBox* p = pCombo(idIncrease); p != nullptr && p->GetCurSel() >= 0)
    {
        CString str;
        p->GetLBText(p->GetCurSel(), str);
        put(CRCodeSettings::ID_DN_INCREASE, std::atof(str), true);
    }
    double d = 0;
    if (m_editMoisture.m_hWnd != nullptr && m_editMoisture.bGetValue(d))
        put(CRCodeSettings::ID_MOISTURE, d, true);
    if (m_editSnow.bGetValue(d))
        put(CRCodeSettings::ID_SNOW, d, true);
    if (m_editWind.bGetValue(d))
        put(CRCodeSettings::ID_WIND, d, true);
    for (int i = 0; i < 3; ++i)
        if (m_aDimensionEdits[i].m_hWnd != nullptr && m_aDimensionEdits[i].bGetValue(d))
        {
            // Writing any one dimension also marks the record as carrying dimensions. From then on
            // bCommonValue includes this member when it compares them.
            put(aDimensionsCt[i].nRecordId, d, true);
            record.vSetDimensionsSet(true);
        }
    // An entry with negative data is not a real location and is not stored.
    if (m_cbLocation.m_hWnd != nullptr && m_cbLocation.GetCurSel() >= 0 &&
        (int)(INT_PTR)m_cbLocation.GetItemData(m_cbLocation.GetCurSel()) >= 0)
    {
        CString str;
        m_cbLocation.GetLBText(m_cbLocation.GetCurSel(), str);
        str.Trim();
        if (str.CompareNoCase(record.strGetClassification()) != 0)
            bChanged = true;
        record.vSetClassification(str);
    }
    return bChanged;
}

// Writes the pressure field to the first load value, the entry bCommonPressure reads. An empty
// field returns false and leaves the truss untouched, which keeps differing pressures apart.
bool CRPrefCode::bCopyPressure(CRTruss* pTruss)
{
    double d = 0;
    if (m_editPressure.m_hWnd == nullptr || !m_editPressure.bGetValue(d))
        return false;
    // A truss may not have its load arrays yet. They are created first, and if there is still no
    // entry a zero is added, so that index 0 exists below.
    if (pTruss->m_aLoadValues.GetSize() == 0)
        pTruss->vEnsureLoadArrays();
    if (pTruss->m_aLoadValues.GetSize() == 0)
        pTruss->m_aLoadValues.Add(0.0);
    const bool bChanged = kvprefcode::bDiffers(pTruss->m_aLoadValues[0], d);
    pTruss->m_aLoadValues[0] = d;
    return bChanged;
}

void CRPrefCode::vWriteSettings()
{
    using namespace kvprefcode;
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc->pGetCommon();
    bool bCodeChanged = false;
    if (CComboBox* pList = pCombo(idCode); pList != nullptr && pList->GetCurSel() >= 0)
    {
        const int nChosen = (int)pList->GetItemData(pList->GetCurSel());
        // The comparison is with the code saved at opening, because the document has held the new
        // code since it was chosen and would show no difference.
        if (nChosen != m_nSavedCode)
        {
            pDoc->vSetDesignCode(nChosen);
            bCodeChanged = true;
        }
    }
    for (const SField& f : aFieldsCt)
    {
        if (bIsDurationField(f.nCtrl) && !bCodeHasDurations(strCodeFile()))
            continue;
        switch (f.cKind)
        {
        case 'c':
            if (const int n = nCheckState(f.nCtrl); n != BST_INDETERMINATE)
                pCommon->vSetInt(f.nSetting, n == BST_CHECKED ? 1 : 0);
            break;
        case 'd':
            // A list entry may itself have the data -1, so the selection is tested separately
            // instead of relying on the number.
            if (const int n = nSelData(f.nCtrl); pCombo(f.nCtrl) != nullptr && pCombo(f.nCtrl)->GetCurSel() >= 0)
                pCommon->vSetInt(f.nSetting, n);
            break;
        case 'x':
            if (CComboBox* p = pCombo(f.nCtrl); p != nullptr && p->GetCurSel() >= 0)
                pCommon->vSetInt(f.nSetting, p->GetCurSel());
            break;
        case 'n':
        {
            CString str;
            m_editAltitude.GetWindowText(str);
            if (!str.Trim().IsEmpty())
                pCommon->vSetInt(f.nSetting, m_editAltitude.nGetInt());
            break;
        }
        }
    }
    if (CComboBox* p = pCombo(idZone); p != nullptr && p->GetCurSel() >= 0)
        pCommon->vSetInt(nZoneIntCt, p->GetCurSel() + 1);
    // This switch changes the rules of the code, so a new state counts as a code change and resets
    // the trusses below.
    if (const int nEire = nCheckState(idEire) == BST_CHECKED ? 1 : 0; nEire != pCommon->nGetInt(nEireIntCt))
    {
        pCommon->vSetInt(nEireIntCt, nEire);
        bCodeChanged = true;
    }
    pCommon->vSetFlag(nD6FlagCt, nCheckState(idD6) == BST_CHECKED);
    pCommon->vSetFlag(nNSFlagCt, nCheckState(idNS) == BST_CHECKED);
    if (CComboBox* p = pCombo(idIncrease); p != nullptr && p->GetCurSel() >= 0)
    {
        CString str;
        p->GetLBText(p->GetCurSel(), str);
        pCommon->vSetReal(nIncreaseRealCt, std::atof(str));
    }
    double d = 0;
    if (m_editMoisture.bGetValue(d))
        pCommon->vSetReal(nMoistureRealCt, d);
    if (m_editSnow.bGetValue(d))
        pCommon->vSetReal(nSnowRealCt, d);
    if (m_editWind.bGetValue(d))
        pCommon->vSetReal(nWindRealCt, d);
    // The pressure is stored for codes 14 and 105, the two for which vOnCodeChanged shows the
    // field. Under other codes the project's value stays as it is.
    if ((nCode() == 14 || nCode() == 105) && m_editPressure.bGetValue(d))
        pCommon->vSetReal(nPressureRealCt, d);

    // Fastener tolerance: empty means "not set" (-1); a set value is held at
    // the code's smallest.
    double dTolerance = m_editTolerance.bGetValue(d) ? d : -1.0;
    if (dTolerance != -1.0)
    {
        // If the code's smallest value were 5, an entry of 3 would be stored as 5 and an entry of
        // 7 as typed. The -1 for "not set" must stay out of this step, or it would be raised as
        // well.
        dTolerance = std::max(dTolerance, dCodeDefault5Or10(nCode()));
    }
    if (bDiffers(dTolerance, pCommon->dGetReal(nToleranceRealCt)))
        pCommon->vSetReal(nToleranceRealCt, dTolerance);

    for (int i = 0; i < 3; ++i)
        if (m_aDimensionEdits[i].m_hWnd != nullptr && m_aDimensionEdits[i].bGetValue(d))
            pCommon->vSetReal(aDimensionsCt[i].nReal, d);
    if (m_cbLocation.m_hWnd != nullptr && m_cbLocation.GetCurSel() >= 0 &&
        (int)(INT_PTR)m_cbLocation.GetItemData(m_cbLocation.GetCurSel()) >= 0)
    {
        CString str;
        m_cbLocation.GetLBText(m_cbLocation.GetCurSel(), str);
        pCommon->vSetText(nLocationTextCt, str.Trim());
    }

    // A changed code or idEire switch makes the design of every truss outdated, so all are reset
    // and the views redrawn. Other settings are defaults and leave existing trusses alone.
    if (bCodeChanged)
    {
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
            pAll->pGetTruss(i)->vResetDesignState();
        pDoc->UpdateAllViews(nullptr);
    }
}

bool CRPrefCode::bWriteRecords()
{
    bool bChanged = false;
    for (CRTruss* pTruss : m_aTrusses)
    {
        // The copy stands to the left of || so that it runs for every truss. With bChanged first,
        // the copying would stop after the first change. The next line follows the same rule.
        bChanged = bCopyInto(*pTruss->pGetCodeSettings(), false) || bChanged;
        bChanged = bCopyPressure(pTruss) || bChanged;
    }
    return bChanged;
}

void CRPrefCode::OnOK()
{
    using namespace kvprefcode;
    // After a mark change reported by another page, the values here still belong to the old mark
    // and must not be written to the members. A page that did not finish opening has no valid
    // values either.
    if (!m_bInitialised || !bMarkUnchanged())
    {
        CRPropPage::OnOK();
        return;
    }
    // The fields are normalised before they are read, so this loop has to come before both
    // writers. The tolerance is included because vWriteSettings reads it; Apply does not use it
    // and leaves it out.
    for (CParsedEdit* pEdit : {&m_editSnow, &m_editWind, &m_editPressure, &m_editTolerance})
        if (pEdit->m_hWnd != nullptr)
            pEdit->vNormalize(1);
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_bSettingsMode)
        vWriteSettings();
    else if (bWriteRecords())
    {
        // bWriteRecords gives one answer for the whole group, so a change in any member resets the
        // design of all of them.
        for (CRTruss* pTruss : m_aTrusses)
            pTruss->vResetDesignState();
        if (pDoc != nullptr)
            pDoc->UpdateAllViews(nullptr);
    }
    CRPropPage::OnOK();
}

void CRPrefCode::OnApplyToAll()
{
    using namespace kvprefcode;
    // The question comes first because the values go straight into the trusses without waiting for
    // OK, and Cancel does not take them back.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || AfxMessageBox(strText(nAllocateQuestionCt), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (CParsedEdit* pEdit : {&m_editSnow, &m_editWind, &m_editPressure})
        if (pEdit->m_hWnd != nullptr)
            pEdit->vNormalize(1);
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
    {
        CRTruss* pTruss = pAll->pGetTruss(i);
        const bool bRecord = bCopyInto(*pTruss->pGetCodeSettings(), true);
        // bCopyPressure stands first so that it runs even when the record has already changed. The
        // reset is decided for each truss, so those whose values already matched keep their
        // design.
        if (bCopyPressure(pTruss) || bRecord)
            pTruss->vResetDesignState();
    }
}
