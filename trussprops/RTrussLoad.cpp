/*
 * Shows and stores the loads of trusses on a property page, working on the project defaults when
 * m_bDefaults is set and otherwise on the members listed by the CRTrussSheet. OnInitDialog gathers
 * the dead-load and live-load records, picks a reference member and shows what the members agree
 * on; a value that differs becomes an empty field or a third check state. OnOK relies on the same
 * convention, so empty load cells and indeterminate checks leave the data alone. Visibility and
 * locks follow the active design code's file, and OnQuerySiblings refits the page when that code
 * changes. Loads pass between stored and displayed units in strLoadText and bReadLoad.
 */
#include "trussprops/RTrussLoad.h"

#include "app/KapDoc.h"
#include "dialogs/RDrawPref.h"
#include "floor/RMultiSelect.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "runtime/DisplayTexts.h"
#include "runtime/DlgHelpers.h"
#include "runtime/Guard.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RFormats.h"
#include "trussdata/RLiveLoad.h"
#include "trussprops/RTrussSheet.h"
#include "views/KapMenu.h"
#include "designlink/MarkFiles.h"
#include "designlink/TrussPredicates.h"

#include <cmath>
#include <cstdlib>

namespace kvtrussload
{
constexpr UINT nLoadPageTemplateCt = 268;
// These must match the controls in the dialog template above. Several places use the result of
// GetDlgItem directly, so an id that is not in the template would fail there and not just hide a
// control.
enum : int {
    nIncludeWeightIdCt = 1567,
    nDeadTransferIdCt = 1157,
    nDeadGridIdCt = 1155,
    nLiveGridIdCt = 1035,
    nSpacingTransferIdCt = 1154,
    nLoadSpacingIdCt = 1152,
    nActiveTransferIdCt = 1398,
    nReceiveIdCt = 2058,
    nEmitIdCt = 2057,
    nLineLoadIdCt = 1963,
    nRovingIdCt = 1972,
    nDrawSettingsIdCt = 2003,
    nSmallBuildingsIdCt = 1472,
    nGableWindIdCt = 1969,
    nUpliftGroupIdCt = 1559,
    nUpliftCheckIdCt = 1556,
    nUpliftGridIdCt = 1557,
    nPlasterGroupIdCt = 1620,
    nPlasterIdCt = 1617,
    nPlasterLabelIdCt = 1619,
    nPlasterLoadIdCt = 1618,
    nTankGroupIdCt = 1926,
    nTankLabelIdCt = 1922,
    nTankIdCt = 1923,
    nJoistGroupIdCt = 1709,
    nJoistLabelIdCt = 1710,
    nJoistIdCt = 1711,
    nBuildingLabelIdCt = 1752,
    nBuildingIdCt = 1751,
    nPsiLabelIdCt = 1758,
};
constexpr UINT nQueryNewCodeCt = 32769;
constexpr WORD nNumberKindCt = 161;
constexpr int nDesignCodeUKCt = 3;
constexpr int nDesignCodeD6Ct = 14;
constexpr int nDesignCodeSACt = 15;
// The dead-load item with this number gets no number in the grid. vFillDeadGrid leaves its first
// cell blank and vWriteDeadRows turns a blank back into 999, so both ends must use the same
// constant.
constexpr int nLouvredHipIdCt = 999;
constexpr COLORREF crDescriptionTextCt = RGB(0, 0, 255);
constexpr COLORREF crWhiteCt = RGB(255, 255, 255);

// These index separate stores of CRCommon: whole numbers, reals, flags and texts, each with its
// own getter and setter. The prefix does not settle which one: nSetSpacingCt is read with dGetReal
// and written with vSetReal, while the other nSet values go through nGetInt and vSetInt.
enum : int {
    nSetSpacingCt = 9,
    nSetSpacingTransferCt = 14,
    nSetActiveTransferCt = 72,
    nSetEditSelectedOnlyCt = 100,
    nSetSmallBuildingsCt = 125,
    nSetUpliftCheckCt = 158,
    nSetIncludeWeightCt = 162,
    nSetPlasterCt = 171,
    nSetFloorJoistsCt = 196,
    nSetBuildingTypeCt = 205,
    nRealUpliftRoofCt = 64,
    nRealUpliftCeilingCt = 65,
    nRealPlasterLoadCt = 68,
    nRealTankLoadCt = 89,
    nFlagRovingCt = 5,
    nFlagD6OptionCt = 7,
    nTextSmallBuildingsCt = 26,
};

// The building-type live loads: per row the case-4 switch, load and
// factor, Psi2, and the case-3 switch and load; rows 8 to 15 (D6 2006
// option) have no factor and no Psi2.
struct BuildingLoads
{
    // A switch of 0 makes vApplyBuildingLoads leave that case's row alone. With a switch of 1 a
    // load of 0 is a real value and is written to the grid as zero.
    int nSwitch4;
    // Loads are in the stored unit, because vApplyBuildingLoads passes them through strLoadText,
    // which converts them for display. The factor and Psi2 have no unit and are only formatted.
    double dLoad4, dFactor4, dPsi2;
    int nSwitch3;
    double dLoad3;
};
// The row is picked by the position of the selection in the building-type combo, plus 8 when the
// D6 option is set. The rows must therefore stay in the order of the Text_1, Text_2 and following
// entries that fill the combo.
constexpr BuildingLoads aBuildingLoadsCt[16] = {
    {1, 1000, 0.5, 0.3, 1, 1000}, {1, 1500, 0.5, 0.3, 1, 1500}, {1, 3000, 1.0, 0.6, 1, 0},
    {1, 4000, 1.0, 0.6, 1, 0},    {1, 5000, 1.0, 0.6, 1, 0},    {1, 3000, 1.0, 0.6, 1, 0},
    {1, 5000, 1.0, 0.6, 1, 0},    {1, 6000, 1.0, 0.6, 1, 0},    {1, 750, 0, 0, 1, 750},
    {1, 1250, 0, 0, 1, 1250},     {1, 2500, 0, 0, 1, 0},        {1, 4000, 0, 0, 1, 0},
    {1, 5000, 0, 0, 1, 0},        {1, 4000, 0, 0, 1, 0},        {1, 5000, 0, 0, 1, 0},
    {1, 7500, 0, 0, 1, 0},
};

CString strLoad(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The format must take exactly one double. Callers with a whole number cast it and use "%.0f", so
// item 12 gives "12"; a "%d" here would read the argument as the wrong type.
CString strFormatted(const char* pszFormat, double d)
{
    CString str;
    str.Format(pszFormat, d);
    return str;
}

// The file is looked up at every call, so the answer follows the design code that is active at
// that moment and nothing has to be refreshed after a change of code.
CString strCodeKey(const char* pszSection, const char* pszKey, const char* pszDefault, int nSize)
{
    return strReadDesignKey(pszSection, pszKey, pszDefault, nSize, strGetActiveCodeFile());
}

// A key that is absent gives nDefault. Callers pass 0 for the optional features, so a code file
// without the key simply leaves the feature off.
int nCodeKey(const char* pszSection, const char* pszKey, int nDefault)
{
    return iGetProfileInt(pszSection, pszKey, nDefault, strGetActiveCodeFile());
}

bool bBritish(const CKapDoc* pDoc) { return bIsUKCode(pDoc->eDesignCode); }

// The third state stands for members that differ, and nCheckState also returns it for a control
// that does not exist. Testing this before storing keeps both situations from overwriting data.
bool bIsDefinite(int nState) { return nState == BST_CHECKED || nState == BST_UNCHECKED; }

// Adds the cases of one record to a list shared by several records, each number once. Case 0 is
// skipped, and odd cases are skipped unless bAll is set: cases 0, 3, 4, 4 add just 4 without bAll,
// and 3 and 4 with it.
void vCollectCases(const CRLiveLoad& rec, bool bAll, CArray<int, int>& aCases)
{
    for (int i = 0; i < rec.nGetCount(); ++i)
    {
        const int nCase = rec.nGetCaseAt(i);
        if (nCase == 0 || (!bAll && nCase % 2 != 0))
            continue;
        bool bKnown = false;
        for (INT_PTR j = 0; j < aCases.GetSize() && !bKnown; ++j)
            bKnown = aCases[j] == nCase;
        if (!bKnown)
            aCases.Add(nCase);
    }
}

// Insertion sort, in place and ascending: 4, 2, 3 becomes 2, 4, 3 and then 2, 3, 4. The lists hold
// one entry per grid row, so they are short, and sizes 0 and 1 fall straight through.
void vSortInts(CArray<int, int>& a)
{
    for (INT_PTR i = 1; i < a.GetSize(); ++i)
        for (INT_PTR j = i; j > 0 && a[j - 1] > a[j]; --j)
        {
            const int n = a[j];
            a[j] = a[j - 1];
            a[j - 1] = n;
        }
}

// Family 4 is the one left out. A null pointer counts as left out too, so callers may pass list
// entries without testing them first.
bool bNonBracing(const CRTruss* p) { return p != nullptr && p->m_Type.m_nFamily != 4; }

// Appends to aTo without clearing it. The result can be empty, so callers test its size before
// they take the first truss from it.
void vNonBracing(const CRTrussAr& aFrom, CRTrussAr& aTo)
{
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        if (bNonBracing(aFrom.pGetTruss(i)))
            aTo.Add(aFrom.pGetTruss(i));
}
} // namespace kvtrussload

BEGIN_MESSAGE_MAP(CRTrussLoad, CRPropPage)
    ON_BN_CLICKED(kvtrussload::nDeadTransferIdCt, OnDeadTransfer)
    ON_BN_CLICKED(kvtrussload::nUpliftCheckIdCt, OnUpliftCheck)
    ON_BN_CLICKED(kvtrussload::nSpacingTransferIdCt, OnSpacingTransfer)
    ON_BN_CLICKED(kvtrussload::nPlasterIdCt, OnPlasterBoard)
    ON_BN_CLICKED(kvtrussload::nActiveTransferIdCt, OnActiveTransfer)
    ON_BN_CLICKED(kvtrussload::nReceiveIdCt, OnReceiveTransfer)
    ON_BN_CLICKED(kvtrussload::nEmitIdCt, OnEmitTransfer)
    ON_BN_CLICKED(kvtrussload::nDrawSettingsIdCt, OnDrawingSettings)
    ON_CBN_SELCHANGE(kvtrussload::nBuildingIdCt, OnBuildingType)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CRTrussLoad::CRTrussLoad(bool bDefaults) : CRPropPage(kvtrussload::nLoadPageTemplateCt), m_bDefaults(bDefaults) {}

// Gives null when the page sits in a sheet of another class or in none, so each user tests the
// result before reaching for the sheet's lists.
CRTrussSheet* CRTrussLoad::pGetSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

// Hands out the sheet's own list, not a copy: a change made through the pointer changes the sheet.
CRTrussAr* CRTrussLoad::pEdited() const
{
    using namespace kvtrussload;
    CRTrussSheet* pSheet = pGetSheet();
    return pSheet != nullptr ? &pSheet->m_aTrusses : nullptr;
}

// Edited members first, then the other members of the same mark. OnOK uses this list for values
// that members of one mark must share, and the edited list alone for those that may differ within
// it.
void CRTrussLoad::vGetAllList(CRTrussAr& aAll) const
{
    using namespace kvtrussload;
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr)
        return;
    aAll.Append(pSheet->m_aTrusses);
    aAll.Append(pSheet->m_aSameMark);
}

void CRTrussLoad::vKeepDesigned(CRTrussAr& aTrusses) { vKeepDesignedMembers(aTrusses, pGetActiveDoc()); }

// Starts from the sheet's m_aDistinctMarks, not from the edited list. OnInitDialog takes the
// records of both load grids and the reference member from here.
void CRTrussLoad::vGetLoadSources(CRTrussAr& aSources) const
{
    using namespace kvtrussload;
    CRTrussSheet* pSheet = pGetSheet();
    if (pSheet == nullptr)
        return;
    aSources.Append(pSheet->m_aDistinctMarks);
    vKeepDesigned(aSources);
}

// The counterpart of bReadLoad: the last argument of dConvert is true on the way to the display
// and false on the way back. Without a document or unit object the stored number is shown with two
// decimals.
CString CRTrussLoad::strLoadText(double dValue) const
{
    using namespace kvtrussload;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetUnit() == nullptr)
        return strFormatted("%.2f", dValue);
    short nFewest = 0, nMost = 2;
    pDoc->pGetUnit()->vGetDecimals(CRUnit::QUANTITY_DEAD_LOAD, nFewest, nMost);
    CString str;
    // The order of the limits is swapped between the two calls: vGetDecimals delivers fewest then
    // most, while vFormatDouble takes most then fewest.
    vFormatDouble(pDoc->pGetUnit()->dConvert(CRUnit::QUANTITY_DEAD_LOAD, dValue, true), str, nMost, nFewest);
    return str;
}

// Empty cells and fields leave the data alone.
bool CRTrussLoad::bReadLoad(const CString& strText, double& dValue) const
{
    using namespace kvtrussload;
    CString str = strText;
    str.Trim();
    if (str.IsEmpty())
        return false;
    str.Replace(',', '.');
    const double d = std::atof(str);
    CKapDoc* pDoc = pGetActiveDoc();
    dValue = pDoc != nullptr && pDoc->pGetUnit() != nullptr
                 ? pDoc->pGetUnit()->dConvert(CRUnit::QUANTITY_DEAD_LOAD, d, false)
                 : d;
    return true;
}

// A missing control reports the indeterminate state, the same as members that differ, so OnOK
// skips its setting without a test of its own.
int CRTrussLoad::nCheckState(int nID) const
{
    using namespace kvtrussload;
    const CWnd* pItem = GetDlgItem(nID);
    return pItem != nullptr ? (int)IsDlgButtonChecked(nID) : BST_INDETERMINATE;
}

// Unlike vShow, which passes over a missing control silently, this treats one as a failed check.
// Use it for controls that the template must contain.
void CRTrussLoad::vSetCheck(int nID, int nState)
{
    using namespace kvtrussload;
    auto* pButton = static_cast<CButton*>(GetDlgItem(nID));
    if (bCheckFailed(pButton != nullptr))
        return;
    vSetCheckState(pButton, nState);
}

void CRTrussLoad::vShow(int nID, bool bShow)
{
    using namespace kvtrussload;
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Fills the page in a fixed order: grids and edits are subclassed, records and reference member
// chosen, values shown, and the layout for the design code applied last. The handlers for clicks
// are called by hand after their check boxes are set, because setting a check from code sends no
// click notification.
BOOL CRTrussLoad::OnInitDialog()
{
    using namespace kvtrussload;
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (bCheckFailed(pDoc != nullptr))
        return TRUE;
    CRCommon& c = *pDoc->pGetCommon();
    CRTrussAr* pE = pEdited();
    // Later code takes the first edited member and the list size without asking again, so a member
    // page with no edited members has to stop here.
    if (!m_bDefaults && bCheckFailed(pE != nullptr && pE->GetSize() > 0))
        return TRUE;
    CRUnit* pUnit = pDoc->pGetUnit();
    const CString strUnit = pUnit != nullptr ? pUnit->strGetUnitName(CRUnit::QUANTITY_DEAD_LOAD) : CString();
    // One set of values means no differing state can come up: either the defaults or one edited
    // member. The test of m_bDefaults comes first because pE may be null in that mode.
    const bool bSingle = m_bDefaults || pE->GetSize() == 1;

    // Grids.
    m_bFactorColumn = nCodeKey("Dead", "Factor", 0) == 1;
    m_gridDead.SubclassDlgItem(nDeadGridIdCt, this);
    m_gridLive.SubclassDlgItem(nLiveGridIdCt, this);
    m_gridUplift.SubclassDlgItem(nUpliftGridIdCt, this);
    {
        // Widths are shares of the grid. Without a factor column the first three make 0.11 + 0.64
        // + 0.25 = 1.00, and the fourth column is hidden once the grid is filled.
        const float fDesc = m_bFactorColumn ? (m_bDefaults ? 0.56f : 0.45f) : 0.64f;
        const GSpreadColumn aDead[4] = {{0.11f, 2, 0},
                                        {fDesc, 1, 0},
                                        {m_bFactorColumn ? 0.2f : 0.25f, GSPREAD_NUMBER_RIGHT, 8},
                                        {0.3f, GSPREAD_NUMBER_RIGHT, 8}};
        CString strHeader;
        strHeader.Format(kvtrussload::strLoad(62745), strUnit.GetString());
        SpreadSetMaxCols(m_gridDead.m_hWnd, 4);
        m_gridDead.vDefineColumns(aDead, 4, strHeader, TRUE);
        m_gridDead.vScaleColWidth(0, 1.1);
        for (int nCol : {1, 2})
            SpreadSetColor(m_gridDead.m_hWnd, nCol, SP_ALL, crWhiteCt, crDescriptionTextCt);
    }
    {
        // The columns are description, load, factor, active check and case number. The fifth is
        // hidden but essential: it is how a row is tied to its load case when the grid is
        // refilled, searched or stored.
        const GSpreadColumn aLive[5] = {{0.48f, 1, 0},
                                        {0.25f, GSPREAD_NUMBER_RIGHT, 8},
                                        {0.25f, GSPREAD_NUMBER_RIGHT, 8},
                                        {0.1f, 1, 0},
                                        {0.0f, 1, 0}};
        CString strHeader;
        strHeader.Format(kvtrussload::strLoad(62746), strUnit.GetString());
        SpreadSetMaxCols(m_gridLive.m_hWnd, 5);
        m_gridLive.vDefineColumns(aLive, 5, strHeader, TRUE);
        m_gridLive.vShowColumn(5, 0);
        m_gridLive.vSetColCheckBox(4, !bSingle);
        m_gridLive.vScaleColWidth(0, 1.1);
        SpreadSetColor(m_gridLive.m_hWnd, 1, SP_ALL, crWhiteCt, crDescriptionTextCt);
        SpreadSetLockColor(m_gridLive.m_hWnd, RGB(0xC0, 0xC0, 0xC0), SP_COLOR_KEEP);
    }
    {
        const GSpreadColumn aUplift[2] = {{0.75f, 1, 0}, {0.25f, GSPREAD_NUMBER_RIGHT, 8}};
        CString strHeader;
        strHeader.Format(kvtrussload::strLoad(64649), strUnit.GetString());
        SpreadSetMaxCols(m_gridUplift.m_hWnd, 2);
        SpreadSetMaxRows(m_gridUplift.m_hWnd, 2);
        m_gridUplift.vDefineColumns(aUplift, 2, strHeader, TRUE);
        m_gridUplift.vScaleColWidth(0, 1.1);
        SpreadSetColor(m_gridUplift.m_hWnd, 1, SP_ALL, crWhiteCt, crDescriptionTextCt);
        SpreadSetData(m_gridUplift.m_hWnd, 1, 1, kvtrussload::strLoad(62736));
        SpreadSetData(m_gridUplift.m_hWnd, 1, 2, kvtrussload::strLoad(62737));
    }

    m_editSpacing.bSubclassEdit(nLoadSpacingIdCt, this, nNumberKindCt);
    m_editPlaster.bSubclassEdit(nPlasterLoadIdCt, this, nNumberKindCt);
    m_editTank.bSubclassEdit(nTankIdCt, this, nNumberKindCt);
    m_editJoists.bSubclassEdit(nJoistIdCt, this, nNumberKindCt);
    // The setting holds the text "NotSet", in either case of letters, when the small-buildings
    // option may be used. Any other text makes it unavailable, and OnOK then stores the option as
    // off.
    m_bSmallBuildingsAvailable = c.strGetText(nTextSmallBuildingsCt).CompareNoCase("NotSet") == 0;

    if (bSingle)
        for (int nID : {nDeadTransferIdCt, nSpacingTransferIdCt, nPlasterIdCt, nUpliftCheckIdCt, nSmallBuildingsIdCt})
            vToggleButtonStyle(static_cast<CButton*>(GetDlgItem(nID)));

    // The records shown, and the reference member whose values stand for
    // the common ones.
    m_aDeadRecords.RemoveAll();
    // Both record lists hold pointers to records inside the trusses or the document, not copies.
    // The page owns none of them and must not outlive them.
    m_aLiveRecords.RemoveAll();
    CRTrussAr aSources;
    CRTruss* R = nullptr;
    if (m_bDefaults)
    {
        m_aDeadRecords.Add(pDoc->pGetDeadLoad());
        m_aLiveRecords.Add(pDoc->pGetLiveLoad());
    }
    else
    {
        vGetLoadSources(aSources);
        for (INT_PTR i = 0; i < aSources.GetSize(); ++i)
        {
            m_aDeadRecords.Add(&aSources.pGetTruss(i)->m_DeadLoad);
            m_aLiveRecords.Add(&aSources.pGetTruss(i)->m_LiveLoad);
        }
        // The last source becomes the reference member. Where a property is found identical, its
        // value stands for all of them, so the choice does not matter there.
        if (aSources.GetSize() > 0)
            R = aSources.pGetTruss(aSources.GetSize() - 1);
        if (bCheckFailed(R != nullptr))
            return TRUE;
    }
    // R stays null for the defaults, so this may be called only in the branches for members. The
    // property numbers are those of bIdentical and not the setting indexes: the uplift check is
    // property 63 here but setting 158 in CRCommon.
    auto same = [&](int nProperty, CRTrussAr& aList) { return R->bIdentical(nProperty, &aList); };

    // Dead-load transfer flag.
    if (m_aDeadRecords.GetSize() > 0 && bCommonDeadActive(m_aDeadRecords))
        vSetCheck(nDeadTransferIdCt,
                  static_cast<CRDeadLoad*>(m_aDeadRecords[0])->m_bActive ? BST_CHECKED : BST_UNCHECKED);
    else
        vSetCheck(nDeadTransferIdCt, BST_INDETERMINATE);

    // Include truss weight.
    if (m_bDefaults)
        vSetCheck(nIncludeWeightIdCt, c.nGetInt(nSetIncludeWeightCt) ? BST_CHECKED : BST_UNCHECKED);
    else
    {
        // Bracing members have no say in this option, so only the others are compared. If none is
        // left the box is cleared and disabled.
        CRTrussAr aNonBracing;
        vNonBracing(*pE, aNonBracing);
        if (aNonBracing.GetSize() == 0)
        {
            CheckDlgButton(nIncludeWeightIdCt, BST_UNCHECKED);
            GetDlgItem(nIncludeWeightIdCt)->EnableWindow(FALSE);
        }
        else if (same(66, aNonBracing) && R->m_nConstrDeadMode != -1)
            vSetCheck(nIncludeWeightIdCt, R->m_nConstrDeadMode ? BST_CHECKED : BST_UNCHECKED);
        else
            vSetCheck(nIncludeWeightIdCt, BST_INDETERMINATE);
    }

    // Spacing transfer.
    if (m_bDefaults)
        vSetCheck(nSpacingTransferIdCt, c.nGetInt(nSetSpacingTransferCt) ? BST_CHECKED : BST_UNCHECKED);
    else if (same(23, *pE))
        vSetCheck(nSpacingTransferIdCt, R->m_bLoadCCActive ? BST_CHECKED : BST_UNCHECKED);
    else
        vSetCheck(nSpacingTransferIdCt, BST_INDETERMINATE);

    // Plasterboard: loose timber of variant 0 takes the project's option
    // under the codes that do not decide it by member type.
    {
        CString strLabel;
        strLabel.Format(kvtrussload::strLoad(64720), strUnit.GetString());
        SetDlgItemText(nPlasterLabelIdCt, strLabel);
        if (m_bDefaults)
        {
            vSetCheck(nPlasterIdCt, c.nGetInt(nSetPlasterCt) ? BST_CHECKED : BST_UNCHECKED);
            SetDlgItemText(nPlasterLoadIdCt, strLoadText(c.dGetReal(nRealPlasterLoadCt)));
        }
        else
        {
            const int nCode = pDoc->eDesignCode;
            // This writes to the edited members while the page opens and does not wait for OnOK.
            // It must run before the check box and the load field below are filled from the
            // reference member.
            if (!bIsCodeFO(nCode) && !bIsCodeMP(nCode) && R->m_Type.m_nFamily == 5 && R->m_Type.m_nVariant == 0 &&
                c.nGetInt(nSetPlasterCt) != 0)
                for (INT_PTR i = 0; i < pE->GetSize(); ++i)
                {
                    pE->pGetTruss(i)->m_bPlasterBoard = 1;
                    pE->pGetTruss(i)->m_dPlasterBoardLoad = c.dGetReal(nRealPlasterLoadCt);
                }
            vSetCheck(nPlasterIdCt, R->m_bPlasterBoard ? BST_CHECKED : BST_UNCHECKED);
            if (same(77, *pE))
                SetDlgItemText(nPlasterLoadIdCt, strLoadText(R->m_dPlasterBoardLoad));
        }
    }

    vFillDeadGrid();
    vApplyDeadColour();

    // Uplift.
    if (m_bDefaults)
    {
        vSetCheck(nUpliftCheckIdCt, c.nGetInt(nSetUpliftCheckCt) ? BST_CHECKED : BST_UNCHECKED);
        SpreadSetData(m_gridUplift.m_hWnd, 2, 1, strLoadText(c.dGetReal(nRealUpliftRoofCt)));
        SpreadSetData(m_gridUplift.m_hWnd, 2, 2, strLoadText(c.dGetReal(nRealUpliftCeilingCt)));
    }
    else
    {
        if (same(63, *pE))
            vSetCheck(nUpliftCheckIdCt, R->m_bDeadUplift ? BST_CHECKED : BST_UNCHECKED);
        else
            vSetCheck(nUpliftCheckIdCt, BST_INDETERMINATE);
        // The roof value is in row 1 and the ceiling value in row 2, matching index 0 and 1 of
        // m_dDeadUplift. A value that is not shared leaves its cell empty, and OnOK then leaves it
        // alone in the members.
        for (int i = 0; i < 2; ++i)
            if (same(64 + i, *pE))
                SpreadSetData(m_gridUplift.m_hWnd, 2, i + 1, strLoadText(R->m_dDeadUplift[i]));
    }
    OnUpliftCheck();

    vFillLiveGrid();
    m_gridDead.vShowColumn(4, m_bFactorColumn ? 1 : 0);
    vSetLiveLocks();

    // Load spacing.
    if (m_bDefaults)
        SetDlgItemText(nLoadSpacingIdCt, strFormatted("%.2f", c.dGetReal(nSetSpacingCt)));
    else if (same(24, *pE))
        SetDlgItemText(nLoadSpacingIdCt, strFormatted("%.2f", R->dGetLoadCC()));
    m_editSpacing.vFormat(0, 1);
    OnSpacingTransfer();
    m_editPlaster.vFormat(0, 1);
    OnPlasterBoard();

    // Tank load, British codes only.
    if (bBritish(pDoc))
    {
        CString strTank;
        if (m_bDefaults)
            strTank = strLoadText(c.dGetReal(nRealTankLoadCt));
        else
        {
            // The value is taken from the members that have this load option. If there are none,
            // the whole selection is asked so that something can be shown, but the field is
            // disabled.
            CRTrussAr aTank;
            for (INT_PTR i = 0; i < pE->GetSize(); ++i)
            {
                if (pE->pGetTruss(i)->bLoadPageOption())
                    aTank.Add(pE->pGetTruss(i));
            }
            CRTrussAr& aAsk = aTank.GetSize() > 0 ? aTank : *pE;
            if (aAsk.pGetTruss(0)->bIdentical(113, &aAsk))
                strTank = strLoadText(aAsk.pGetTruss(0)->m_dTankLoad);
            if (aTank.GetSize() == 0)
                GetDlgItem(nTankIdCt)->EnableWindow(FALSE);
        }
        // A text of exactly "-1" is shown as an empty field. bReadLoad refuses empty text, so OnOK
        // then keeps the stored value.
        if (strTank == "-1")
            strTank.Empty();
        SetDlgItemText(nTankIdCt, strTank);
        m_editTank.vFormat(0, 1);
        CString strLabel;
        strLabel.Format(kvtrussload::strLoad(65531), strGetForceUnit(FALSE).GetString());
        SetDlgItemText(nTankLabelIdCt, strLabel);
    }

    // Load transfer.
    const bool bTransferOn = c.nGetInt(nSetActiveTransferCt) != 0;
    // The defaults show the one project-wide switch. Members show receive and emit instead, and
    // both are enabled only while the project-wide switch is on.
    if (m_bDefaults)
    {
        vShow(nReceiveIdCt, false);
        vShow(nEmitIdCt, false);
        CheckDlgButton(nActiveTransferIdCt, bTransferOn ? BST_CHECKED : BST_UNCHECKED);
    }
    else
    {
        vShow(nActiveTransferIdCt, false);
        if (same(37, *pE))
            CheckDlgButton(nReceiveIdCt, R->bGetActLTReceiver() ? BST_CHECKED : BST_UNCHECKED);
        else
            vSetCheck(nReceiveIdCt, BST_INDETERMINATE);
        GetDlgItem(nReceiveIdCt)->EnableWindow(bTransferOn);
        // Only members whose type can pass loads count for the emit box. Without any, the box
        // shows the third state and is disabled.
        CObArray aPassers;
        for (INT_PTR i = 0; i < pE->GetSize(); ++i)
            if (pE->pGetTruss(i)->m_Type.bCanPassLoads())
                aPassers.Add(pE->pGetTruss(i));
        if (aPassers.GetSize() > 0 && bSameBool(&CRTruss::bGetActLTSource, aPassers))
            CheckDlgButton(nEmitIdCt,
                           static_cast<CRTruss*>(aPassers[0])->bGetActLTSource() ? BST_CHECKED : BST_UNCHECKED);
        else
            vSetCheck(nEmitIdCt, BST_INDETERMINATE);
        GetDlgItem(nEmitIdCt)->EnableWindow(bTransferOn && aPassers.GetSize() > 0);
    }

    // Receive line load.
    if (m_bDefaults)
        vShow(nLineLoadIdCt, false);
    else if (same(126, *pE))
        CheckDlgButton(nLineLoadIdCt, R->m_bUseHoistLoads ? BST_CHECKED : BST_UNCHECKED);
    else
        vSetCheck(nLineLoadIdCt, BST_INDETERMINATE);

    // Small buildings.
    if (m_bDefaults)
        vSetCheck(nSmallBuildingsIdCt, c.nGetInt(nSetSmallBuildingsCt) ? BST_CHECKED : BST_UNCHECKED);
    else if (same(52, *pE))
        vSetCheck(nSmallBuildingsIdCt, R->m_bSmallBuilding ? BST_CHECKED : BST_UNCHECKED);
    else
        vSetCheck(nSmallBuildingsIdCt, BST_INDETERMINATE);

    // Intermediate floor joists of attic trusses.
    bool bJoists = !m_bDefaults && bAllHaveDormer(pDoc, *pE);
    bool bAnyBasic = false;
    for (INT_PTR i = 0; bJoists && i < pE->GetSize(); ++i)
    {
        CRTruss* p = pE->pGetTruss(i);
        bJoists = p->m_Type.bIsMainOrHip();
        bAnyBasic = bAnyBasic || p->bIsBasicTruss();
    }
    for (int nID : {nJoistGroupIdCt, nJoistLabelIdCt, nJoistIdCt})
        vShow(nID, bJoists);
    if (bJoists)
    {
        CRTruss* F = pE->pGetTruss(0);
        // A negative joist value is treated as not set and leaves the field empty. OnOK skips an
        // empty field, so the negative value stays.
        if (F->bIdentical(86, pE) && F->m_dIntJoist >= 0.0)
            SetDlgItemText(nJoistIdCt, strFormatted("%.2f", F->m_dIntJoist));
        m_editJoists.vFormat(0, 2);
        GetDlgItem(nJoistIdCt)->EnableWindow(c.nGetInt(nSetFloorJoistsCt) != 0 && !bAnyBasic);
    }

    // Wind load close to the gable.
    if (!m_bDefaults && nCodeKey("WindLoad", "GableWind", 0) != 0)
    {
        CRTrussAr aNonBracing;
        vNonBracing(*pE, aNonBracing);
        if (aNonBracing.GetSize() > 0 && aNonBracing.pGetTruss(0)->bIdentical(133, &aNonBracing))
            CheckDlgButton(nGableWindIdCt, aNonBracing.pGetTruss(0)->m_nGableWind ? BST_CHECKED : BST_UNCHECKED);
        else
            vSetCheck(nGableWindIdCt, BST_INDETERMINATE);
    }

    // Building type.
    if (nGetCodeBuildingTypeShow() != 0)
    {
        int nSel = -1;
        if (m_bDefaults)
        {
            // A stored -1 means that no type has been chosen, and the design code's own default is
            // then shown. Members that differ, or a selection of bracing only, keep nSel at -1 and
            // show no selection.
            nSel = c.nGetInt(nSetBuildingTypeCt);
            if (nSel == -1)
                nSel = nGetCodeBuildingTypeDefault();
        }
        else
        {
            CRTrussAr aNonBracing;
            vNonBracing(*pE, aNonBracing);
            if (aNonBracing.GetSize() > 0 && aNonBracing.pGetTruss(0)->bIdentical(93, &aNonBracing))
                nSel = aNonBracing.pGetTruss(0)->m_nBuildingType;
        }
        vFillBuildingTypes(nSel);
        // Remembered for OnQuerySiblings: when the project returns to this code, the same
        // selection is put back instead of the code's default.
        m_nBuildingCode = pDoc->eDesignCode;
        m_nBuildingSelection = nSel;
        // Label only: the grid already shows the stored loads, and writing the table's loads here
        // would replace them just by opening the page.
        if (nCodeKey("BuildingType", "UpdateLiveLoad", 0) != 0)
            vApplyBuildingLoads(true);
        SetDlgItemText(nBuildingLabelIdCt, strCodeKey("BuildingType", "Desc", "", 128));
    }

    // Roving load.
    if (m_bDefaults)
        vSetCheck(nRovingIdCt, c.bGetFlag(nFlagRovingCt) ? BST_CHECKED : BST_UNCHECKED);
    else if (bSameBool(&CRTruss::bHasRovingLoad, *pE))
        vSetCheck(nRovingIdCt, pE->pGetTruss(0)->bHasRovingLoad() ? BST_CHECKED : BST_UNCHECKED);
    else
        vSetCheck(nRovingIdCt, BST_INDETERMINATE);

    // Comes last because it hides whatever the design code has no use for, whether or not it was
    // filled above.
    vApplyCodeLayout();
    return TRUE;
}

// Makes one row for each item number found in any of the records, in ascending order. Load and
// factor are shown only when the records share them; otherwise the cell stays blank, which
// vWriteDeadRows reads as no change.
void CRTrussLoad::vFillDeadGrid()
{
    using namespace kvtrussload;
    const HWND h = m_gridDead.m_hWnd;
    CArray<int, int> aIds;
    bool bCatalogue = false, bOrdinary = false;
    for (INT_PTR i = 0; i < m_aDeadRecords.GetSize(); ++i)
    {
        const auto* pRec = static_cast<const CRDeadLoad*>(m_aDeadRecords[i]);
        (pRec->m_bOwnValues ? bCatalogue : bOrdinary) = true;
        for (int j = 0; j < pRec->nGetCount(); ++j)
        {
            const int nId = pRec->nGetItemNo(j);
            bool bKnown = false;
            for (INT_PTR k = 0; k < aIds.GetSize() && !bKnown; ++k)
                bKnown = aIds[k] == nId;
            if (!bKnown)
                aIds.Add(nId);
        }
    }
    // Set only when every record carries its own values. With both forms present the number list
    // is emptied, so the grid has no rows and nothing is written back from it.
    m_bCatalogueForm = bCatalogue && !bOrdinary;
    // Records of both forms mean different things by the same number.
    if (bCatalogue && bOrdinary)
        aIds.RemoveAll();
    vSortInts(aIds);
    SpreadSetMaxRows(h, int(aIds.GetSize()));
    for (INT_PTR r = 0; r < aIds.GetSize(); ++r)
    {
        const int nId = aIds[r], nRow = int(r) + 1;
        if (nId != nLouvredHipIdCt)
            SpreadSetData(h, 1, nRow, strFormatted("%.0f", double(nId)));
        CString strName;
        // Not every record need contain the item, so the first that has it with a non-empty name
        // supplies the text.
        for (INT_PTR i = 0; i < m_aDeadRecords.GetSize() && strName.IsEmpty(); ++i)
        {
            const auto* pRec = static_cast<const CRDeadLoad*>(m_aDeadRecords[i]);
            if (pRec->bHasItem(nId))
                strName = pRec->strGetItemName(nId);
        }
        SpreadSetData(h, 2, nRow, strName);
        double d = 0.0;
        if (bCommonDeadLoad(nId, m_aDeadRecords, d))
            SpreadSetData(h, 3, nRow, strLoadText(d));
        if (bCommonDeadFactor(nId, m_aDeadRecords, d))
            SpreadSetData(h, 4, nRow, strFormatted("%g", d));
    }
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_bCatalogueForm)
    {
        m_gridDead.vShowColumn(1, 0);
        // Row 4 exists only with at least four items. It is shown for the British codes and
        // nDesignCodeSACt and hidden for the rest.
        if (aIds.GetSize() >= 4 && pDoc != nullptr)
            SpreadShowRow(h, 4, bBritish(pDoc) || pDoc->eDesignCode == nDesignCodeSACt);
    }
}

// Runs in full once and then as a refresh. The first run writes texts, loads, factors and checks;
// later runs, such as those from OnSetActive, leave what the user typed and only renew the row
// marks and the visibility of the factor column.
void CRTrussLoad::vFillLiveGrid()
{
    using namespace kvtrussload;
    const HWND h = m_gridLive.m_hWnd;
    if (h == nullptr || m_aLiveRecords.GetSize() == 0)
        return;
    // An empty description in the first row is the sign that the grid has not been filled yet.
    // Without this test each return to the page would discard unsaved entries.
    const bool bFirst = m_gridLive.strGetCellText(1, 1).IsEmpty();
    const bool bGrayed = nCodeKey("Live", "Grayed", 0) != 0;
    const CString strDefault = bGrayed ? strCodeKey("Live", "Default", "", 19) : CString();
    const bool bDiff = nCodeKey("Live", "Diff", 0) != 0;

    CArray<int, int> aCases;
    bool bCatalogue = false, bOrdinary = false;
    for (INT_PTR i = 0; i < m_aLiveRecords.GetSize(); ++i)
        (static_cast<const CRLiveLoad*>(m_aLiveRecords[i])->m_bOwnValues ? bCatalogue : bOrdinary) = true;
    // Records of both forms together give no cases and so an empty grid, the same rule as for the
    // dead loads.
    if (!(bCatalogue && bOrdinary))
        for (INT_PTR i = 0; i < m_aLiveRecords.GetSize(); ++i)
            vCollectCases(*static_cast<const CRLiveLoad*>(m_aLiveRecords[i]), bDiff, aCases);
    vSortInts(aCases);
    SpreadSetMaxRows(h, int(aCases.GetSize()));

    for (INT_PTR r = 0; r < aCases.GetSize(); ++r)
    {
        const int nRow = int(r) + 1;
        int nCase = aCases[r];
        if (bFirst)
        {
            SpreadSetData(h, 5, nRow, strFormatted("%.0f", double(nCase)));
            SpreadSetData(h, 1, nRow, static_cast<const CRLiveLoad*>(m_aLiveRecords[0])->strGetCaseName(nCase));
            double d = 0.0;
            if (bCommonLiveLoad(nCase, m_aLiveRecords, d))
                SpreadSetData(h, 2, nRow, strLoadText(d));
            if (bCommonLiveFactor(nCase, m_aLiveRecords, d))
                SpreadSetData(h, 3, nRow, strFormatted("%.2f", d));
            bool bActive = false;
            m_gridLive.vSetCellCheck(4, nRow, bCommonLiveActive(nCase, m_aLiveRecords, bActive) ? (bActive ? 1 : 0) : 2);
        }
        else
            nCase = std::atoi(m_gridLive.strGetCellText(5, nRow));
        LONG lFixed = 0;
        SpreadGetRowUserData(h, nRow, &lFixed);
        // Odd cases may have a factor fixed by the design code. The row then shows the code's text
        // and carries a mark of 1 in its user data, which vSetLiveLocks reads. With "Grayed" set,
        // case 3 gets mark 1 and case 4 gets 0.
        if (nCase % 2 == 1)
        {
            if (bFirst)
            {
                lFixed = bGrayed ? 1 : 0;
                if (bGrayed)
                    SpreadSetData(h, 3, nRow, strDefault);
            }
        }
        else
            lFixed = 0;
        SpreadSetRowUserData(h, nRow, lFixed);
    }
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bD6Option =
        pDoc != nullptr && pDoc->eDesignCode == nDesignCodeD6Ct && pDoc->pGetCommon()->bGetFlag(nFlagD6OptionCt);
    m_gridLive.vShowColumn(3, nCodeKey("Live", "ShowFact", 0) != 0 && !bD6Option ? 1 : 0);
}

// Must run after the grid is filled and after every change of a check, since the locks are worked
// out from the check in column 4 and the row mark.
void CRTrussLoad::vSetLiveLocks()
{
    using namespace kvtrussload;
    const HWND h = m_gridLive.m_hWnd;
    if (h == nullptr)
        return;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(h); ++nRow)
    {
        const int nFlag = m_gridLive.nGetCellCheck(4, nRow);
        LONG lFixed = 0;
        SpreadGetRowUserData(h, nRow, &lFixed);
        // The load is locked only when the case is off. The factor needs the case on or undecided
        // and also a row mark of 0: case 3 switched on with mark 1 has an editable load and a
        // locked factor.
        SpreadSetLock(h, 2, nRow, nFlag == 0);
        SpreadSetLock(h, 3, nRow, !(nFlag != 0 && lFixed == 0));
    }
}

// With the transfer checked, the loads are black and the grid can be edited. Unchecked or
// undecided, they turn blue and the grid is protected.
void CRTrussLoad::vApplyDeadColour()
{
    using namespace kvtrussload;
    if (m_gridDead.m_hWnd == nullptr)
        return;
    const bool bChecked = IsDlgButtonChecked(nDeadTransferIdCt) == BST_CHECKED;
    SpreadSetColor(m_gridDead.m_hWnd, 3, SP_ALL, SP_COLOR_KEEP, bChecked ? RGB(0, 0, 0) : RGB(0, 0, 255));
    SpreadSetProtect(m_gridDead.m_hWnd, !bChecked);
}

void CRTrussLoad::OnDeadTransfer() { vApplyDeadColour(); }

void CRTrussLoad::OnUpliftCheck()
{
    using namespace kvtrussload;
    if (m_gridUplift.m_hWnd != nullptr)
        SpreadSetProtect(m_gridUplift.m_hWnd, IsDlgButtonChecked(nUpliftCheckIdCt) != BST_CHECKED);
}

// An undecided check disables the field just as an unchecked one does. Disabling does not clear
// the text.
void CRTrussLoad::OnSpacingTransfer()
{
    using namespace kvtrussload;
    if (CWnd* pEdit = GetDlgItem(nLoadSpacingIdCt))
        pEdit->EnableWindow(IsDlgButtonChecked(nSpacingTransferIdCt) == BST_CHECKED);
}

void CRTrussLoad::OnPlasterBoard()
{
    using namespace kvtrussload;
    if (CWnd* pEdit = GetDlgItem(nPlasterLoadIdCt))
        pEdit->EnableWindow(IsDlgButtonChecked(nPlasterIdCt) == BST_CHECKED);
}

// The box has already changed when the click arrives, so the message only informs and does not
// undo anything. Switching on gives no message.
void CRTrussLoad::OnActiveTransfer()
{
    using namespace kvtrussload;
    if (IsDlgButtonChecked(nActiveTransferIdCt) == BST_UNCHECKED)
        AfxMessageBox(kvtrussload::strLoad(64522), MB_OK | MB_ICONEXCLAMATION);
}

void CRTrussLoad::OnReceiveTransfer()
{
    using namespace kvtrussload;
    if (IsDlgButtonChecked(nReceiveIdCt) == BST_UNCHECKED)
        AfxMessageBox(kvtrussload::strLoad(64523), MB_OK | MB_ICONEXCLAMATION);
}

void CRTrussLoad::OnEmitTransfer()
{
    using namespace kvtrussload;
    const UINT nState = IsDlgButtonChecked(nEmitIdCt);
    if (nState == BST_UNCHECKED)
        AfxMessageBox(kvtrussload::strLoad(62027), MB_OK | MB_ICONEXCLAMATION);
    // With a type chosen in the sheet, the new state also becomes the document's default at once
    // and not at OnOK. OnSetActive reads that default back for family 2, variant 1.
    CRTrussSheet* pSheet = pGetSheet();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSheet != nullptr && pDoc != nullptr && pSheet->m_nTypeIndex >= 0)
        pDoc->vSetDefaultEmitLT(nState == BST_CHECKED);
}

void CRTrussLoad::OnDrawingSettings()
{
    using namespace kvtrussload;
    CRDrawPref sheet(strGetCommandText(920, 0, 0));
    if (sheet.nDoModalEx(1) == 1)
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->UpdateAllViews(nullptr);
}

void CRTrussLoad::OnBuildingType()
{
    using namespace kvtrussload;
    if (nCodeKey("BuildingType", "UpdateLiveLoad", 0) != 0)
        vApplyBuildingLoads(false);
}

// Compares the hidden case number. Grid rows start at 1, so 0 can mean that the case is not
// listed, which happens for odd cases when the code file does not ask for them.
int CRTrussLoad::nFindLiveRow(int nCase)
{
    using namespace kvtrussload;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(m_gridLive.m_hWnd); ++nRow)
        if (std::atoi(m_gridLive.strGetCellText(5, nRow)) == nCase)
            return nRow;
    return 0;
}

// Puts the standard loads of the selected building type into the rows of cases 4 and 3. It changes
// the grid only; the data follows at OnOK. With bLabelOnly it stops after the Psi2 label.
void CRTrussLoad::vApplyBuildingLoads(bool bLabelOnly)
{
    using namespace kvtrussload;
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nBuildingIdCt));
    if (pDoc == nullptr || pCombo == nullptr || m_gridLive.m_hWnd == nullptr)
        return;
    const int s = pDoc->pGetCommon()->bGetFlag(nFlagD6OptionCt) ? 1 : 0;
    vShow(nPsiLabelIdCt, s == 0);
    // The table has eight rows for each variant. No selection gives -1 and ends here, which also
    // keeps the table index in range.
    const int b = pCombo->GetCurSel();
    if (b < 0 || b > 7)
        return;
    // Selection 2 with the option set gives row 2 + 8 = 10: case 4 gets 2500, case 3 gets 0, and
    // the factor is left alone. Without the option it gives row 2: case 4 gets 3000 with factor
    // 1.0, case 3 gets 0, and the label shows Psi2 0.60.
    const BuildingLoads& L = aBuildingLoadsCt[b + 8 * s];
    const int nRow4 = nFindLiveRow(4), nRow3 = nFindLiveRow(3);
    if (nRow4 > 0 && L.nSwitch4 != 0 && s == 0)
        SetDlgItemText(nPsiLabelIdCt, strFormatted("Psi2: %.2f", L.dPsi2));
    if (bLabelOnly)
        return;
    if (nRow4 > 0 && L.nSwitch4 != 0)
    {
        SpreadSetData(m_gridLive.m_hWnd, 2, nRow4, strLoadText(L.dLoad4));
        if (s == 0)
            SpreadSetData(m_gridLive.m_hWnd, 3, nRow4, strFormatted("%.2f", L.dFactor4));
    }
    if (nRow3 > 0 && L.nSwitch3 != 0)
        SpreadSetData(m_gridLive.m_hWnd, 2, nRow3, strLoadText(L.dLoad3));
}

// Rebuilds the list from the keys Text_1 to Text_n of the design code's file, where n is TextNr.
// Without TextNr the list is empty.
void CRTrussLoad::vFillBuildingTypes(int nSelection)
{
    using namespace kvtrussload;
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nBuildingIdCt));
    if (bCheckFailed(pCombo != nullptr))
        return;
    const int nPrevious = pCombo->GetCurSel();
    pCombo->ResetContent();
    const int nCount = nCodeKey("BuildingType", "TextNr", 0);
    for (int i = 1; i <= nCount; ++i)
    {
        CString strKey;
        strKey.Format("Text_%d", i);
        const CString strEntry = strCodeKey("BuildingType", strKey, "", 256);
        const int nComma = strEntry.Find(',');
        int nItem;
        // An entry may start with its own number: "3,Storage" shows "Storage" with item data 3.
        // Without a comma the whole text is shown and the data is its position, counted from 1.
        // Only the first comma separates, so the name may contain others.
        if (nComma >= 0)
        {
            nItem = pCombo->AddString(strEntry.Mid(nComma + 1));
            pCombo->SetItemData(nItem, DWORD_PTR(std::atoi(strEntry.Left(nComma))));
        }
        else
        {
            nItem = pCombo->AddString(strEntry);
            pCombo->SetItemData(nItem, DWORD_PTR(i));
        }
    }
    if (nPrevious >= 0 && nPrevious < pCombo->GetCount())
        pCombo->SetCurSel(nPrevious);
    // A selection outside the new list becomes no selection, since the next design code may offer
    // fewer types.
    pCombo->SetCurSel(nSelection >= 0 && nSelection < pCombo->GetCount() ? nSelection : -1);
}

// Does nothing while the code is the one last laid out, so it can be called freely. m_nLayoutCode
// is set at the very end, and OnQuerySiblings compares with it to see whether the page is behind
// the project.
void CRTrussLoad::vApplyCodeLayout()
{
    using namespace kvtrussload;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->eDesignCode == m_nLayoutCode)
        return;
    const int nCode = pDoc->eDesignCode;
    auto* pSmall = static_cast<CButton*>(GetDlgItem(nSmallBuildingsIdCt));
    if (pSmall != nullptr)
    {
        pSmall->ShowWindow(nCode == nDesignCodeUKCt && m_bSmallBuildingsAvailable ? SW_SHOW : SW_HIDE);
        // Under the UK code an unavailable option stays visible but cleared and disabled. Under
        // other codes the box is hidden.
        if (nCode == nDesignCodeUKCt && !m_bSmallBuildingsAvailable)
        {
            pSmall->ShowWindow(SW_SHOW);
            pSmall->SetCheck(BST_UNCHECKED);
            pSmall->EnableWindow(FALSE);
        }
    }
    for (int nID : {nPlasterIdCt, nPlasterLoadIdCt, nPlasterLabelIdCt, nPlasterGroupIdCt, nTankLabelIdCt, nTankIdCt,
                    nTankGroupIdCt})
        vShow(nID, bBritish(pDoc));
    const bool bUplift = bCodeHasDeadUplift();
    for (int nID : {nUpliftCheckIdCt, nUpliftGridIdCt, nUpliftGroupIdCt})
        vShow(nID, bUplift);
    vShow(nGableWindIdCt, !m_bDefaults && nCodeKey("WindLoad", "GableWind", 0) != 0);
    const bool bBuilding = nGetCodeBuildingTypeShow() != 0;
    vShow(nBuildingIdCt, bBuilding);
    vShow(nBuildingLabelIdCt, bBuilding);
    vShow(nPsiLabelIdCt, bBuilding && nCodeKey("BuildingType", "UpdateLiveLoad", 0) != 0);
    m_nLayoutCode = nCode;
}

// Can be called before the page has a window: the state is then only remembered. The result may
// differ from the argument, because the option is available under the UK code only.
bool CRTrussLoad::bSetSmallBuildingsAvailable(bool bAvailable)
{
    using namespace kvtrussload;
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bUK = pDoc != nullptr && pDoc->eDesignCode == nDesignCodeUKCt;
    m_bSmallBuildingsAvailable = bAvailable && bUK;
    auto* pSmall = m_hWnd != nullptr ? static_cast<CButton*>(GetDlgItem(nSmallBuildingsIdCt)) : nullptr;
    if (pSmall != nullptr)
    {
        if (m_bSmallBuildingsAvailable)
            pSmall->ShowWindow(SW_SHOW);
        else if (bUK)
        {
            pSmall->SetCheck(BST_UNCHECKED);
            pSmall->EnableWindow(FALSE);
        }
        else
            pSmall->ShowWindow(SW_HIDE);
    }
    return m_bSmallBuildingsAvailable;
}

LRESULT CRTrussLoad::OnQuerySiblings(WPARAM wParam, LPARAM)
{
    using namespace kvtrussload;
    if (wParam != nQueryNewCodeCt || m_hWnd == nullptr)
        return 0;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    // The old selection's loads go in before the page follows the new code.
    OnBuildingType();
    if (pDoc->eDesignCode != m_nLayoutCode)
    {
        // Back at the code the page was opened with, the selection of that time is restored; any
        // other code starts from its own default. The list must be refilled because its texts come
        // from the code's file.
        if (nGetCodeBuildingTypeShow() != 0)
            vFillBuildingTypes(pDoc->eDesignCode == m_nBuildingCode ? m_nBuildingSelection
                                                                      : nGetCodeBuildingTypeDefault());
        vApplyCodeLayout();
    }
    // A sheet passes this message from page to page until one answers with something other than 0.
    // Returning 0 lets the remaining pages hear of the new code too.
    return 0;
}

// Takes over the clicks in the active column of the live grid so that the locks follow at once.
// Everything else goes on to the base class.
LRESULT CRTrussLoad::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    using namespace kvtrussload;
    if ((int)LOWORD(wParam) == nLiveGridIdCt && lParam != 0 && m_gridLive.m_hWnd != nullptr)
    {
        // The pointer is only formed here. It is read after the message number has matched, since
        // other messages can have the same low word with something else in lParam.
        const auto* pCell = (const SPREAD_CELL*)lParam;
        if (message == SPM_CLICK && pCell->Col == 4)
        {
            const HWND h = m_gridLive.m_hWnd;
            // A click on the heading clears all cases if any is checked, and otherwise checks them
            // all. Undecided cells do not count as checked: states 2, 2, 0 all become 1, while 1,
            // 2, 0 all become 0.
            if (pCell->Row == SP_HEADER)
            {
                bool bAnyChecked = false;
                for (int nRow = 1; nRow <= SpreadGetMaxRows(h) && !bAnyChecked; ++nRow)
                    bAnyChecked = m_gridLive.nGetCellCheck(4, nRow) == 1;
                for (int nRow = 1; nRow <= SpreadGetMaxRows(h); ++nRow)
                    m_gridLive.vSetCellCheck(4, nRow, bAnyChecked ? 0 : 1);
            }
            else if (pCell->Row >= 1)
                m_gridLive.vSetCellCheck(4, pCell->Row, m_gridLive.nGetCellCheck(4, pCell->Row) < 1 ? 1 : 0);
            vSetLiveLocks();
            return 1;
        }
        if (message == SPM_DATACHANGE && pCell->Col == 4)
            vSetLiveLocks();
    }
    return CRPropPage::WindowProc(message, wParam, lParam);
}

BOOL CRTrussLoad::OnSetActive()
{
    using namespace kvtrussload;
    const BOOL bResult = CRPropPage::OnSetActive();
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussSheet* pSheet = pGetSheet();
    if (pDoc == nullptr)
        return bResult;
    const int nCode = pDoc->eDesignCode;
    // Another page of the sheet can change the truss type or plies. Under these codes the
    // plasterboard and emit defaults depend on the type, so they are worked out anew when this
    // page is shown.
    if (!m_bDefaults && pSheet != nullptr && (bIsCodeFO(nCode) || bIsCodeMP(nCode)) &&
        pSheet->m_bTypeGirderPliesChanged)
    {
        if (pSheet->m_aTrusses.GetSize() > 0 && pSheet->m_nTypeIndex >= 0 && pDoc->pGetFormats() != nullptr)
        {
            CRTruss* F = pSheet->m_aTrusses.pGetTruss(0);
            int nFamily = 0, nVariant = 0;
            pDoc->pGetFormats()->vGetTypePos(pSheet->m_nTypeIndex, nFamily, nVariant);
            F->m_Type = CRTrussType((short)nFamily, (short)nVariant);
            F->vSetPlasterBoardDefault(nFamily, nVariant, 1);
            vSetCheck(nPlasterIdCt, F->m_bPlasterBoard ? BST_CHECKED : BST_UNCHECKED);
            OnPlasterBoard();
            GetDlgItem(nEmitIdCt)->EnableWindow(TRUE);
            if (nFamily == 2 && nVariant == 1)
                vSetCheck(nEmitIdCt, pDoc->bGetDefaultEmitLT() ? BST_CHECKED : BST_UNCHECKED);
        }
        // Cleared so that the next return to the page does not reset what the user has chosen in
        // the meantime.
        pSheet->m_bTypeGirderPliesChanged = 0;
    }
    if (m_bDefaults)
    {
        vFillLiveGrid();
        m_gridDead.vShowColumn(4, m_bFactorColumn ? 1 : 0);
        vSetLiveLocks();
        vEnableAllocateButton(m_pSheet, pDoc);
    }
    return bResult;
}

// Writes each row either to the document's record or to the given trusses. Load and factor are
// handled apart, so a row with just one of them filled changes only that one.
void CRTrussLoad::vWriteDeadRows(bool bToDefaults, CRTrussAr* pTrusses)
{
    using namespace kvtrussload;
    const HWND h = m_gridDead.m_hWnd;
    CKapDoc* pDoc = pGetActiveDoc();
    if (h == nullptr || pDoc == nullptr)
        return;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(h); ++nRow)
    {
        const CString strId = m_gridDead.strGetCellText(1, nRow);
        const CString strLoadCell = m_gridDead.strGetCellText(3, nRow);
        const CString strFactor = m_gridDead.strGetCellText(4, nRow);
        // A row counts as empty only if its description is blank too. The row of item 999 has no
        // number but does have a name, and must not be skipped.
        if (strId.IsEmpty() && strLoadCell.IsEmpty() && strFactor.IsEmpty() &&
            m_gridDead.strGetCellText(2, nRow).IsEmpty())
            continue;
        const int nId = strId.IsEmpty() ? nLouvredHipIdCt : std::atoi(strId);
        double dLoad = 0.0;
        const bool bLoad = bReadLoad(strLoadCell, dLoad);
        CString strF = strFactor;
        strF.Replace(',', '.');
        // Trim changes strF itself, so the conversion after it sees the trimmed text. A decimal
        // comma is accepted here as well, "1,35" being 1.35, but factors have no unit to convert.
        const bool bFactor = !strF.Trim().IsEmpty();
        const double dFactor = std::atof(strF);
        if (bToDefaults)
        {
            CRDeadLoad* pRec = pDoc->pGetDeadLoad();
            if (bLoad)
                pRec->vSetLoad(nId, dLoad);
            if (bFactor)
                pRec->vSetFactor(nId, dFactor);
            continue;
        }
        for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        {
            CRTruss* p = pTrusses->pGetTruss(i);
            if (bLoad)
                p->vSetDeadLoad(nId, dLoad);
            if (bFactor)
                p->vSetDeadLoadFactor(nId, dFactor);
        }
    }
}

// Works like vWriteDeadRows, with the case taken from the hidden column and the active check
// stored as well.
void CRTrussLoad::vWriteLiveRows(bool bToDefaults, CRTrussAr* pTrusses)
{
    using namespace kvtrussload;
    const HWND h = m_gridLive.m_hWnd;
    CKapDoc* pDoc = pGetActiveDoc();
    if (h == nullptr || pDoc == nullptr)
        return;
    for (int nRow = 1; nRow <= SpreadGetMaxRows(h); ++nRow)
    {
        const int nCase = std::atoi(m_gridLive.strGetCellText(5, nRow));
        if (nCase == 0)
            continue;
        double dLoad = 0.0;
        const bool bLoad = bReadLoad(m_gridLive.strGetCellText(2, nRow), dLoad);
        // A fixed row may show the code's own text instead of a number.
        CString strF = m_gridLive.strGetCellText(3, nRow);
        strF.Replace(',', '.');
        strF.Trim();
        char* pszEnd = nullptr;
        const double dFactor = std::strtod(strF, &pszEnd);
        // The whole text must be a number: "0.70" qualifies, while a text with letters after the
        // digits leaves characters at pszEnd and is ignored. A plain atof could not tell a text
        // from a zero.
        const bool bFactor = !strF.IsEmpty() && pszEnd != nullptr && *pszEnd == 0;
        const int nFlag = m_gridLive.nGetCellCheck(4, nRow);
        auto apply = [&](CRLiveLoad& rec, CRTruss* pTruss) {
            if (bLoad)
            {
                // For a truss the load goes through the truss and not straight to its record; the
                // defaults have no truss, so there the record is set directly.
                if (pTruss != nullptr)
                    pTruss->vSetLiveLoadCase(nCase, dLoad);
                else
                    rec.vSetLoad(nCase, dLoad);
            }
            if (bFactor && rec.bHasCase(nCase))
            {
                // The grid shows two decimals, so a stored 0.333 comes back as 0.33. The tolerance
                // of 0.01 keeps that rounding from resetting the design; a change from 0.50 to
                // 0.70 does reset it.
                if (pTruss != nullptr && std::fabs(rec.dGetFactor(nCase) - dFactor) > 0.01)
                    pTruss->vResetDesignState();
                rec.vSetFactor(nCase, dFactor);
            }
            if (nFlag != 2)
                rec.vSetActive(nCase, nFlag == 1);
        };
        if (bToDefaults)
            apply(*pDoc->pGetLiveLoad(), nullptr);
        else
            for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
                apply(pTrusses->pGetTruss(i)->m_LiveLoad, pTrusses->pGetTruss(i));
    }
}

// Stores the page in numbered steps, each to the defaults or to a list of members. Steps that
// affect the design only raise bDesignChanged, and the invalidation follows once at the end, when
// all values are in place.
void CRTrussLoad::OnOK()
{
    using namespace kvtrussload;
    CRPropPage::OnOK();
    CKapDoc* pDoc = pGetActiveDoc();
    if (!bMarkUnchanged() || m_hWnd == nullptr || bCheckFailed(pDoc != nullptr))
        return;
    CRCommon& c = *pDoc->pGetCommon();
    CRTrussSheet* pSheet = pGetSheet();
    if (!m_bDefaults && bCheckFailed(pSheet != nullptr))
        return;
    // aEdited holds the selected members, aAll adds those of the same mark, and aSources is the
    // list that receives the two load grids. Each step picks the list that fits its value, so
    // check which one is meant before changing a step.
    CRTrussAr aEdited, aAll, aSources;
    if (!m_bDefaults)
    {
        aEdited.Append(pSheet->m_aTrusses);
        vGetAllList(aAll);
        // The loads go to the members with design files when the selection
        // mixes them with members without.
        CRTrussAr aE(pSheet->m_aTrusses), aS(pSheet->m_aSameMark);
        // The two lists are filtered separately and joined afterwards, so the mix of one does not
        // affect the outcome for the other.
        vKeepDesigned(aE);
        vKeepDesigned(aS);
        aSources.Append(aE);
        aSources.Append(aS);
    }
    const bool bBritishCode = bBritish(pDoc);
    bool bDesignChanged = false;
    auto forAll = [&](CRTrussAr& a, auto fn) {
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            fn(*a.pGetTruss(i));
    };

    // 1. Dead-load transfer.
    if (const int n = nCheckState(nDeadTransferIdCt); bIsDefinite(n))
    {
        if (m_bDefaults)
            pDoc->pGetDeadLoad()->m_bActive = n == BST_CHECKED;
        else
            forAll(aAll, [&](CRTruss& t) { t.m_DeadLoad.m_bActive = n == BST_CHECKED; });
    }
    // 2. Include truss weight.
    if (const int n = nCheckState(nIncludeWeightIdCt); bIsDefinite(n))
    {
        if (m_bDefaults)
            c.vSetInt(nSetIncludeWeightCt, n == BST_CHECKED);
        else
            forAll(aAll, [&](CRTruss& t) {
                if (bNonBracing(&t))
                    t.vSetConstrDeadMode(n == BST_CHECKED ? 1 : 0);
            });
    }
    // 3, 4. The grids.
    vWriteDeadRows(m_bDefaults, &aSources);
    vWriteLiveRows(m_bDefaults, &aSources);
    // 5. Uplift.
    if (bCodeHasDeadUplift())
    {
        if (const int n = nCheckState(nUpliftCheckIdCt); bIsDefinite(n))
        {
            if (m_bDefaults)
                c.vSetInt(nSetUpliftCheckCt, n == BST_CHECKED);
            else
                forAll(aAll, [&](CRTruss& t) { t.m_bDeadUplift = n == BST_CHECKED; });
        }
        for (int i = 0; i < 2; ++i)
        {
            double d = 0.0;
            if (!bReadLoad(m_gridUplift.strGetCellText(2, i + 1), d))
                continue;
            // Relies on the roof and ceiling settings being neighbours: 64 + 0 is the roof, 64 + 1
            // the ceiling.
            if (m_bDefaults)
                c.vSetReal(nRealUpliftRoofCt + i, d);
            else
                forAll(aAll, [&](CRTruss& t) { t.vSetDeadUplift(i, d); });
        }
    }
    // 6. Spacing transfer.
    if (const int n = nCheckState(nSpacingTransferIdCt); bIsDefinite(n))
    {
        if (m_bDefaults)
            c.vSetInt(nSetSpacingTransferCt, n == BST_CHECKED);
        else
            forAll(aAll, [&](CRTruss& t) { t.m_bLoadCCActive = n == BST_CHECKED; });
    }
    // 7. Plasterboard option.
    if (bBritishCode)
        if (const int n = nCheckState(nPlasterIdCt); bIsDefinite(n))
        {
            if (m_bDefaults)
                c.vSetInt(nSetPlasterCt, n == BST_CHECKED);
            else
                forAll(aAll, [&](CRTruss& t) {
                    const int b = n == BST_CHECKED ? 1 : 0;
                    if (t.m_bPlasterBoard != b)
                        bDesignChanged = true;
                    t.m_bPlasterBoard = b;
                });
        }
    // 8. Load spacing, never converted.
    if (CString str = m_editSpacing.strGetText(); !str.Trim().IsEmpty())
    {
        const double d = std::atof(str);
        if (m_bDefaults)
            c.vSetReal(nSetSpacingCt, d);
        else
            forAll(c.nGetInt(nSetEditSelectedOnlyCt) != 0 ? aEdited : aAll, [&](CRTruss& t) {
                // A difference of up to 0.9 is stored but does not invalidate the design: 600 to
                // 600.5 passes, 600 to 625 invalidates.
                if (std::fabs(t.m_dLoadCC - d) > 0.9)
                    bDesignChanged = true;
                t.m_dLoadCC = d;
            });
    }
    // 9. Tank and extra dead load.
    if (bBritishCode)
    {
        double d = 0.0;
        if (bReadLoad(m_editTank.strGetText(), d))
        {
            if (m_bDefaults)
                c.vSetReal(nRealTankLoadCt, d);
            else
                forAll(aAll, [&](CRTruss& t) { t.m_dTankLoad = d; });
        }
        if (bReadLoad(m_editPlaster.strGetText(), d))
        {
            if (m_bDefaults)
                c.vSetReal(nRealPlasterLoadCt, d);
            else
                forAll(aAll, [&](CRTruss& t) {
                    if (std::fabs(t.m_dPlasterBoardLoad - d) > 0.9)
                        bDesignChanged = true;
                    t.m_dPlasterBoardLoad = d;
                });
        }
    }
    // 10. Load transfer.
    bool bSplitAfter = false;
    if (m_bDefaults)
    {
        if (const int n = nCheckState(nActiveTransferIdCt); bIsDefinite(n))
        {
            const int nOn = n == BST_CHECKED ? 1 : 0;
            // Both sides are brought to 0 or 1 so that only a real switch counts. It affects every
            // truss of the project, so all of their design states are reset, and not those of a
            // selection.
            if (nOn != (c.nGetInt(nSetActiveTransferCt) != 0 ? 1 : 0))
            {
                CRTrussAr aProject;
                aProject.Append(*pDoc->pGetAllTrussAr());
                forAll(aProject, [](CRTruss& t) { t.vResetDesignState(); });
                m_bLoadTransferChanged = true;
                bSplitAfter = nOn == 0;
            }
            c.vSetInt(nSetActiveTransferCt, nOn);
        }
    }
    else
    {
        if (const int n = nCheckState(nReceiveIdCt); bIsDefinite(n))
        {
            CRTrussAr aReceivers;
            aReceivers.Append(aEdited);
            // Receiving is a matter for the whole mark unless only selected members are to be
            // edited. Emitting, below, is stored in the selected members alone.
            if (c.nGetInt(nSetEditSelectedOnlyCt) == 0)
                aReceivers.Append(pSheet->m_aSameMark);
            forAll(aReceivers, [&](CRTruss& t) { t.vSetActLTReceiver(n == BST_CHECKED); });
        }
        if (const int n = nCheckState(nEmitIdCt); bIsDefinite(n))
            forAll(aEdited, [&](CRTruss& t) { t.vSetActLTSource(n == BST_CHECKED); });
    }
    // 11. Receive line load.
    if (!m_bDefaults)
        if (const int n = nCheckState(nLineLoadIdCt); bIsDefinite(n))
            forAll(aEdited, [&](CRTruss& t) { t.m_bUseHoistLoads = n == BST_CHECKED; });
    // 12. Small buildings: without the option there are none.
    {
        const int n = m_bSmallBuildingsAvailable ? nCheckState(nSmallBuildingsIdCt) : BST_UNCHECKED;
        if (bIsDefinite(n))
        {
            if (m_bDefaults)
                c.vSetInt(nSetSmallBuildingsCt, n == BST_CHECKED);
            else
                forAll(aAll, [&](CRTruss& t) { t.m_bSmallBuilding = n == BST_CHECKED; });
        }
    }
    // 13. Roving load.
    if (const int n = nCheckState(nRovingIdCt); bIsDefinite(n))
    {
        if (m_bDefaults)
            c.vSetFlag(nFlagRovingCt, n == BST_CHECKED);
        else
            forAll(aEdited, [&](CRTruss& t) {
                const BYTE b = n == BST_CHECKED ? 1 : 0;
                if (t.m_bRovingLoad != b)
                    bDesignChanged = true;
                t.vSetRovingLoad(b);
            });
    }
    // 14. Floor joists and gable wind.
    if (!m_bDefaults)
    {
        CWnd* pJoists = GetDlgItem(nJoistIdCt);
        // Visibility decides whether the field applies. OnInitDialog hides it for selections
        // without suitable attic trusses, and those must not be given a joist value.
        if (CString str = m_editJoists.strGetText(); pJoists != nullptr && pJoists->IsWindowVisible() && !str.Trim().IsEmpty())
        {
            const double d = std::atof(str);
            forAll(aEdited, [&](CRTruss& t) {
                if (std::fabs(t.m_dIntJoist - d) >= 0.05)
                    bDesignChanged = true;
                t.m_dIntJoist = d;
            });
        }
        if (nCodeKey("WindLoad", "GableWind", 0) != 0)
            if (const int n = nCheckState(nGableWindIdCt); bIsDefinite(n))
                forAll(aEdited, [&](CRTruss& t) { t.m_nGableWind = n == BST_CHECKED; });
    }
    // 15. Building type.
    if (nGetCodeBuildingTypeShow() != 0)
        if (auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nBuildingIdCt)))
        {
            const int nSel = pCombo->GetCurSel();
            // The defaults also store -1, which OnInitDialog later reads as the code's default.
            // For members -1 means that they differ, so nothing is written.
            if (m_bDefaults)
                c.vSetInt(nSetBuildingTypeCt, nSel);
            else if (nSel >= 0)
                forAll(aAll, [&](CRTruss& t) {
                    if (t.m_nBuildingType != nSel)
                    {
                        t.vResetDesignState();
                        t.m_nBuildingType = (short)nSel;
                    }
                });
        }
    // 16.
    if (bDesignChanged)
        forAll(aAll, [&](CRTruss& t) { t.vInvalidateDesign(pDoc); });
    // Runs after all values are stored, and only when the load transfer has just been switched
    // off. The views are refreshed after the marks have changed.
    if (bSplitAfter)
    {
        vGiveTrussesOwnMarks(pDoc, *pDoc->pGetTrussAr());
        pDoc->vRefreshTrusses(0);
    }
}

// Applies the values on the page to the project's trusses that have no design file, after asking
// the user. It covers the two load grids, the spacing, the tank load and the roving load; the
// other options stay as they are.
void CRTrussLoad::vAllocateToUndesigned()
{
    using namespace kvtrussload;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_hWnd == nullptr || AfxMessageBox(kvtrussload::strLoad(62945), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CRTrussAr aTargets;
    CRTrussAr aProject;
    aProject.Append(*pDoc->pGetAllTrussAr());
    for (INT_PTR i = 0; i < aProject.GetSize(); ++i)
        if (!aProject.pGetTruss(i)->bDesignFileExists(pDoc))
            aTargets.Add(aProject.pGetTruss(i));
    // False sends the rows to the listed trusses although the page may be showing the defaults,
    // which this leaves untouched.
    vWriteDeadRows(false, &aTargets);
    vWriteLiveRows(false, &aTargets);
    CString strSpacing = m_editSpacing.strGetText();
    double dTank = 0.0;
    const bool bTank = bBritish(pDoc) && bReadLoad(m_editTank.strGetText(), dTank);
    const int nRoving = nCheckState(nRovingIdCt);
    for (INT_PTR i = 0; i < aTargets.GetSize(); ++i)
    {
        CRTruss& t = *aTargets.pGetTruss(i);
        if (!strSpacing.Trim().IsEmpty())
            t.m_dLoadCC = std::atof(strSpacing);
        if (bTank)
            t.m_dTankLoad = dTank;
        if (bIsDefinite(nRoving))
        {
            const BYTE b = nRoving == BST_CHECKED ? 1 : 0;
            // Only a real change of the roving load invalidates the design, so repeating the
            // command with the same state does not.
            if (t.m_bRovingLoad != b)
            {
                t.vSetRovingLoad(b);
                t.vInvalidateDesign(pDoc);
            }
        }
    }
}
