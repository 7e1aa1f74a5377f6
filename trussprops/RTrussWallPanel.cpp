/*
 * Moves wall panel values between the trusses of a property sheet and the page's controls.
 * OnInitDialog subclasses the controls, fills the combos, shows the members' values and then runs
 * the enable rules, in that order, because the later steps work on what the earlier ones set up.
 * vShowMembers puts in a value where bIdentical reports agreement; a blank edit, an unselected
 * combo or an indeterminate box is what OnOK later takes as "leave the trusses as they are". Most
 * choices travel as combo item data, so vFillCombos, vShowMembers, vOnLinkTypeChange and OnOK must
 * keep to the same codes.
 */
#include "trussprops/RTrussWallPanel.h"

#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussprops/RTrussSheet.h"

#include <cstdlib>

namespace kvwallpanel
{
constexpr UINT nStudLayoutsCt = 62132;
constexpr UINT nStudAutomaticCt = 62131;
constexpr UINT nLinkTypesCt = 62162;
constexpr UINT nOverlappingCornerCt = 62024;
// First of four consecutive string ids, 62189 to 62192, which vFillCombos loads by adding 0 to 3.
// The strings must stay consecutive and in this order, since the offset is also the value stored
// in the truss.
constexpr UINT nBackCt = 62189;
constexpr UINT nCornerNoneCt = 62047;
constexpr int nCornerBitmapCt = 3052;
constexpr int nReductionPerpBitmapCt = 3098;
constexpr int nReductionSlopeBitmapCt = 3099;
// The gap a Short link gets, the corner type a Long link gets.
constexpr int nShortGapSettingCt = 94;
constexpr int nLongCornerSettingCt = 292;
// The corner type whose dimension is asked for.
constexpr int nDimensionedCornerCt = 3;
// Link types are one-based: vFillCombos gives entry i the data i + 1, so 2 is the second string of
// the link list and 3 the third. Reordering that list would change what these two constants match.
constexpr int nShortLinkCt = 2;
constexpr int nLongLinkCt = 3;

// The values the page compares over the chosen panels.
enum : int {
    SAME_LOWER_LEVEL = 48, SAME_GLOBAL = 55,
    SAME_HEIGHT = 112, SAME_WALL_PLATES = 114, SAME_ROTATED = 115, SAME_STUD_SPACING = 116,
    SAME_ROTATED_SIDE = 117, SAME_LINTEL = 118, SAME_NOGGINS = 119, SAME_NOGGIN_FIRST = 120,
    SAME_NOGGIN_SPACING = 121, SAME_GAP_LEFT = 122, SAME_GAP_RIGHT = 123, SAME_LINK_LEFT = 124,
    SAME_LINK_RIGHT = 125, SAME_STUDS = 127, SAME_CORNER_LEFT = 144, SAME_CORNER_RIGHT = 145,
    SAME_CORNER_DIM_LEFT = 146, SAME_CORNER_DIM_RIGHT = 147, SAME_REDUCTIONS = 152,
    SAME_BOTTOM_PLATES = 153, SAME_TREATED = 154, SAME_OVERLAPPING = 155, SAME_REDUCTION_PERP = 156,
    SAME_REDUCTION_SLOPE = 157,
};

// Callers pass the result of pGetTruss straight in, so a null entry must be answered here; it
// counts as not gable.
bool bIsGablePanel(const CRTruss* p) { return p != nullptr && p->m_Type.m_nFamily == 9 && p->m_Type.m_nVariant == 1; }

// A number as the page shows it: "%f" cut to at most two decimals.
CString strNumber(double d)
{
    // "%f" writes six decimals. Keeping two of them cuts and does not round: 812.5 goes
    // "812.500000", "812.50", "812.5", and 2.999 becomes "2.99".
    CString str;
    str.Format("%f", d);
    const int nPoint = str.Find('.');
    // Zeros are trimmed only behind a point, otherwise a whole number such as 400 would shrink to
    // 4. The zeros go before the point: "400.00" becomes "400." and then "400".
    if (nPoint >= 0)
    {
        str = str.Left(nPoint + 3);
        str.TrimRight('0');
        str.TrimRight('.');
    }
    return str;
}

// The edit's text with a decimal comma read as a point.
CString strEdit(CWnd* pPage, int nId)
{
    // The cleaned text goes back into the control, so a later plain read sees it too; OnOK relies
    // on this and drops the returned string. Typing " 2,5" leaves "2.5", which atof can read past
    // the separator.
    CString str;
    pPage->GetDlgItemText(nId, str);
    str.Replace(',', '.');
    str.Trim();
    pPage->SetDlgItemText(nId, str);
    return str;
}

CComboBox* pPanelCombo(CWnd* pPage, int nId) { return static_cast<CComboBox*>(pPage->GetDlgItem(nId)); }
CButton* pPanelButton(CWnd* pPage, int nId) { return static_cast<CButton*>(pPage->GetDlgItem(nId)); }

void vAddItem(CComboBox* pCombo, const CString& strText, int nData)
{
    // AddString returns the position the entry really got, which in a sorted combo need not be the
    // last one. The data must be attached to that position.
    const int n = pCombo->AddString(strText);
    pCombo->SetItemData(n, DWORD_PTR(nData));
}

void vHide(CWnd* pPage, int nId)
{
    // A hidden control is disabled as well, so that it cannot take the focus by keyboard. It still
    // exists and OnOK still reads it, so an edit hidden while empty leaves its value alone.
    if (CWnd* p = pPage->GetDlgItem(nId))
    {
        p->ShowWindow(SW_HIDE);
        p->EnableWindow(FALSE);
    }
}

// The state a check box takes from the members: indeterminate when they
// disagree (or their common value is the undecided 2 where that exists).
void vShowCheck(CButton* pBox, bool bSame, int nValue, bool bUndecidedIsTwo)
{
    // Indeterminate is more than display: OnOK skips a box in that state, so members that disagree
    // keep their own values unless the user clicks it.
    if (pBox == nullptr)
        return;
    if (!bSame || (bUndecidedIsTwo && nValue == 2))
        vSetCheckState(pBox, BST_INDETERMINATE);
    else
        vSetCheckState(pBox, nValue ? BST_CHECKED : BST_UNCHECKED);
}

void vAppendAll(CRTrussAr& aTo, const CRTrussAr& aFrom)
{
    // Order is kept and no test for duplicates is made here.
    for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        aTo.Add(aFrom.GetAt(i));
}
} // namespace kvwallpanel

using namespace kvwallpanel;

BEGIN_MESSAGE_MAP(CRTrussWallPanel, CRPropPage)
    ON_BN_CLICKED(CRTrussWallPanel::IDC_ROTATED, OnRotated)
    ON_BN_CLICKED(CRTrussWallPanel::IDC_NOGGINS, OnNoggins)
    ON_CBN_SELCHANGE(CRTrussWallPanel::IDC_LINK_LEFT, OnLinkLeft)
    ON_CBN_SELCHANGE(CRTrussWallPanel::IDC_LINK_RIGHT, OnLinkRight)
END_MESSAGE_MAP()

CRTrussWallPanel::CRTrussWallPanel() : CRPropPage(IDD) {}

// The cast gives null when the page sits in a sheet of another kind or in none. OnInitDialog then
// shows no members and OnOK writes nothing.
CRTrussSheet* CRTrussWallPanel::pGetTrussSheet() const { return dynamic_cast<CRTrussSheet*>(m_pSheet); }

// No fields are exchanged here. vShowMembers sets the controls and OnOK reads them directly,
// because "members differ" has no place in a plain data transfer.
void CRTrussWallPanel::DoDataExchange(CDataExchange* pDX) { CRPropPage::DoDataExchange(pDX); }

// Runs after the combos are filled and before the members are shown. Any mode other than 0 leaves
// these four controls as the dialog has them.
void CRTrussWallPanel::vHideByMode()
{
    if (m_nMode != 0)
        return;
    for (int nId : {int(IDC_ZLEVEL_LABEL), int(IDC_ZLEVEL), int(IDC_GAP_GROUP), int(IDC_GAP)})
        vHide(this, nId);
}

// Must run once per dialog, since it adds entries without clearing the combos it fills through
// vAddItem. The item data set here is the stored value, so a changed number here needs the same
// change in vShowMembers and OnOK.
void CRTrussWallPanel::vFillCombos(bool bAllGable)
{
    CComboBox* pStuds = pPanelCombo(this, IDC_STUDS);
    vFillComboFromStrings(nStudLayoutsCt, pStuds, TRUE, FALSE, FALSE, "");
    CString strAutomatic;
    strAutomatic.LoadString(nStudAutomaticCt);
    // The automatic entry is put in front, which moves the loaded layouts up by one. The data is
    // therefore numbered afterwards: 0 is automatic and the first loaded layout is 1.
    pStuds->InsertString(0, strAutomatic);
    for (int i = 0; i < pStuds->GetCount(); ++i)
        pStuds->SetItemData(i, DWORD_PTR(i));
    for (int nId : {int(IDC_LINK_LEFT), int(IDC_LINK_RIGHT)})
    {
        CComboBox* pCombo = pPanelCombo(this, nId);
        vFillComboFromStrings(nLinkTypesCt, pCombo, TRUE, FALSE, FALSE, "");
        for (int i = 0; i < pCombo->GetCount(); ++i)
            pCombo->SetItemData(i, DWORD_PTR(i + 1));
    }
    CComboBox* pPlates = pPanelCombo(this, IDC_WALL_PLATES);
    vAddItem(pPlates, "1", 1);
    vAddItem(pPlates, "2", 2);
    // Code 3 is no plate count: it means two plates with an overlapping corner, and OnOK splits it
    // up again. The entry is left out when the panels are all gable panels.
    if (!bAllGable)
    {
        CString str;
        str.LoadString(nOverlappingCornerCt);
        vAddItem(pPlates, str, 3);
    }
    CComboBox* pBottom = pPanelCombo(this, IDC_BOTTOM_PLATES);
    vAddItem(pBottom, "1", 1);
    vAddItem(pBottom, "2", 2);
    // The lintel combo takes all four strings, the rotated side combo the first two, so the side
    // is 0 or 1 and the lintel place 0 to 3.
    for (int i = 0; i < 4; ++i)
    {
        CString str;
        str.LoadString(nBackCt + UINT(i));
        if (i < 2)
            vAddItem(pPanelCombo(this, IDC_ROTATED_SIDE), str, i);
        vAddItem(pPanelCombo(this, IDC_LINTEL), str, i);
    }
    CString strNone;
    strNone.LoadString(nCornerNoneCt);
    // Here the position itself is the corner type, 0 for none and 1 to 5 for the others, because
    // OnOK and vOnLinkTypeChange use the selection index and not the item data. The entries must
    // stay in this order without gaps.
    for (CGBmpCombo* pCombo : {&m_comboCornerLeft, &m_comboCornerRight, &m_comboLong})
    {
        vAddItem(pCombo, strNone, 0);
        for (int i = 1; i <= 5; ++i)
        {
            CString str;
            str.Format("%d", i);
            vAddItem(pCombo, str, i);
        }
    }
}

BOOL CRTrussWallPanel::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_editHeight.bSubclassEdit(IDC_HEIGHT, this, 33);
    m_editStudSpacing.bSubclassEdit(IDC_STUD_SPACING, this, 33);
    m_editReductionPerp.bSubclassEdit(IDC_REDUCTION_PERP, this, 33);
    m_editReductionSlope.bSubclassEdit(IDC_REDUCTION_SLOPE, this, 33);
    m_editNogginFirst.bSubclassEdit(IDC_NOGGIN_FIRST, this, 33);
    m_editNogginSpacing.bSubclassEdit(IDC_NOGGIN_SPACING, this, 33);
    m_editZLevel.bSubclassEdit(IDC_ZLEVEL, this, 161);
    m_editGapLeft.bSubclassEdit(IDC_GAP_LEFT, this, 161);
    m_editGapRight.bSubclassEdit(IDC_GAP_RIGHT, this, 161);
    m_editLowerLevel.bSubclassEdit(IDC_LOWER_LEVEL, this, 161);
    m_editLongDim.bSubclassEdit(IDC_LONG_DIM, this, 161);
    m_editCornerRightDim.bSubclassEdit(IDC_CORNER_RIGHT_DIM, this, 161);
    m_editCornerLeftDim.bSubclassEdit(IDC_CORNER_LEFT_DIM, this, 161);
    // The three picture combos must be subclassed before vFillCombos runs, because it adds their
    // entries through these members, which have no window until then.
    m_comboLong.SubclassDlgItem(IDC_LONG_CORNER, this);
    m_comboCornerLeft.SubclassDlgItem(IDC_CORNER_LEFT, this);
    m_comboCornerRight.SubclassDlgItem(IDC_CORNER_RIGHT, this);
    m_pictureLong.SubclassDlgItem(IDC_PICTURE_LONG, this);
    m_pictureLeft.SubclassDlgItem(IDC_PICTURE_LEFT, this);
    m_pictureRight.SubclassDlgItem(IDC_PICTURE_RIGHT, this);
    m_picturePerp.SubclassDlgItem(IDC_PICTURE_PERP, this);
    m_pictureSlope.SubclassDlgItem(IDC_PICTURE_SLOPE, this);
    m_picturePerp.vSetBitmap(nReductionPerpBitmapCt, 0, false);
    m_pictureSlope.vSetBitmap(nReductionSlopeBitmapCt, 0, false);
    // The opening levels are a project default no sheet edits here.
    m_gridLevels.SubclassDlgItem(IDC_LEVELS, this);
    // The rules are set before any selection is made, so that vApplyRules at the end has them at
    // hand. Each ties a corner combo to the dimension edit beside it.
    m_comboCornerLeft.vSetRule(GetDlgItem(IDC_CORNER_LEFT_DIM), nDimensionedCornerCt, 1);
    m_comboCornerRight.vSetRule(GetDlgItem(IDC_CORNER_RIGHT_DIM), nDimensionedCornerCt, 1);
    m_comboLong.vSetRule(GetDlgItem(IDC_LONG_DIM), nDimensionedCornerCt, 1);

    CRTrussSheet* pSheet = pGetTrussSheet();
    // This list is used only to find out what kinds of panel are present. The values shown come
    // from the sheet's own list.
    CRTrussAr aPanels;
    if (pSheet != nullptr)
        for (INT_PTR i = 0; i < pSheet->m_aTrusses.GetSize(); ++i)
            if (CRTruss* p = pSheet->m_aTrusses.pGetTruss(i); p != nullptr && p->m_Type.m_nFamily == 9)
                aPanels.Add(p);
    // An empty list must not count as all gable, hence the size test. With one gable and one
    // ordinary panel, bAllGable ends false and bAnyGable true; vShowMembers then hides both the
    // height and the support level controls.
    bool bAllGable = aPanels.GetSize() > 0, bAnyGable = false;
    for (INT_PTR i = 0; i < aPanels.GetSize(); ++i)
    {
        bAllGable = bAllGable && bIsGablePanel(aPanels.pGetTruss(i));
        bAnyGable = bAnyGable || bIsGablePanel(aPanels.pGetTruss(i));
    }
    vFillCombos(bAllGable);
    vHideByMode();
    // The first truss of the sheet stands for the whole selection: its value is what appears
    // wherever the members agree.
    CRTruss* pFirst = pSheet != nullptr && pSheet->m_aTrusses.GetSize() > 0 ? pSheet->m_aTrusses.pGetTruss(0) : nullptr;
    if (pFirst != nullptr)
        vShowMembers(*pFirst, pSheet->m_aTrusses, bAllGable, bAnyGable);
    // These controls are hidden in every mode, and only after the filling, so the code above can
    // treat the long corner combo like the other two.
    for (int nId : {int(IDC_LEVELS_GROUP), int(IDC_LEVELS), int(IDC_LONG_CORNER), int(IDC_LONG_DIM),
                    int(IDC_LONG_GROUP), int(IDC_LONG_DIM_LABEL), int(IDC_PICTURE_LONG)})
        vHide(this, nId);
    // Comes last because the rules read the check boxes and selections that vShowMembers has just
    // set.
    vApplyRules();
    return TRUE;
}

// Where the members disagree, showNumber and selectData do nothing, so the edit stays blank and
// the combo stays unselected. The controls must therefore be untouched when this runs; calling it
// again would leave old values standing.
void CRTrussWallPanel::vShowMembers(CRTruss& first, CRTrussAr& aSelected, bool bAllGable, bool bAnyGable)
{
    auto same = [&](int nProperty) { return first.bIdentical(nProperty, &aSelected); };
    auto showNumber = [&](int nId, int nProperty, double dValue) {
        if (same(nProperty))
            SetDlgItemText(nId, strNumber(dValue));
    };
    auto selectData = [&](int nId, int nProperty, int nValue) {
        if (same(nProperty))
            iSelectComboByData(pPanelCombo(this, nId), nValue);
    };
    // Gable panels have a support level in place of a height. The height edit is hidden without
    // being filled, and its empty text reads as 0 in OnOK, which writes only heights above 0.
    if (bAllGable)
    {
        GetDlgItem(IDC_REDUCTIONS)->EnableWindow(FALSE);
        vHide(this, IDC_HEIGHT_LABEL);
        vHide(this, IDC_HEIGHT);
        vShowCheck(pPanelButton(this, IDC_GLOBAL), same(SAME_GLOBAL), first.m_bSupportLevelRelative, false);
        showNumber(IDC_LOWER_LEVEL, SAME_LOWER_LEVEL, first.m_dSupportLevel);
    }
    else
    {
        for (int nId : {int(IDC_GLOBAL), int(IDC_LOWER_LEVEL), int(IDC_LOWER_GROUP)})
            vHide(this, nId);
        // In a mixed selection a single height would not suit the gable panels, so the field goes
        // as soon as one of them is present.
        if (bAnyGable)
        {
            vHide(this, IDC_HEIGHT_LABEL);
            vHide(this, IDC_HEIGHT);
        }
        else
            showNumber(IDC_HEIGHT, SAME_HEIGHT, first.m_dPanelHeight);
    }
    selectData(IDC_STUDS, SAME_STUDS, first.nGetStudLayout());
    showNumber(IDC_STUD_SPACING, SAME_STUD_SPACING, first.dGetStudSpacing());
    // One entry stands for two properties, so both have to agree before anything is selected. Two
    // plates with an overlapping corner select 3, two without it 2, and one plate selects 1
    // whatever the corner flag says.
    if (same(SAME_WALL_PLATES) && same(SAME_OVERLAPPING))
        iSelectComboByData(pPanelCombo(this, IDC_WALL_PLATES),
                           first.nGetWallPlates() == 2 && first.bGetOverlappingCorner() ? 3 : first.nGetWallPlates());
    selectData(IDC_BOTTOM_PLATES, SAME_BOTTOM_PLATES, first.nGetBottomPlates());
    vShowCheck(pPanelButton(this, IDC_TREATED), same(SAME_TREATED), first.bGetBottomPlateTreated(), false);
    // This value has a third state: 2 shows as indeterminate even when the members agree on it,
    // and OnOK then leaves it at 2 unless the box is clicked.
    vShowCheck(pPanelButton(this, IDC_REDUCTIONS), same(SAME_REDUCTIONS), first.nGetCreateReductions(), true);
    showNumber(IDC_REDUCTION_PERP, SAME_REDUCTION_PERP, first.dGetReductionPerpendicular());
    showNumber(IDC_REDUCTION_SLOPE, SAME_REDUCTION_SLOPE, first.dGetReductionSloping());
    vShowCheck(pPanelButton(this, IDC_ROTATED), same(SAME_ROTATED), first.bGetRotatedTopChord(), false);
    selectData(IDC_ROTATED_SIDE, SAME_ROTATED_SIDE, first.nGetRotatedTopChordSide());
    selectData(IDC_LINTEL, SAME_LINTEL, first.nGetLintelPlace());
    vShowCheck(pPanelButton(this, IDC_NOGGINS), same(SAME_NOGGINS), first.bGetNogginsActive(), false);
    showNumber(IDC_NOGGIN_FIRST, SAME_NOGGIN_FIRST, first.dGetNogginFirst());
    showNumber(IDC_NOGGIN_SPACING, SAME_NOGGIN_SPACING, first.dGetNogginSpacing());
    // End index 0 is the left end and 1 the right end, here and in the corner calls below.
    showNumber(IDC_GAP_LEFT, SAME_GAP_LEFT, first.dGetEndValue(0));
    showNumber(IDC_GAP_RIGHT, SAME_GAP_RIGHT, first.dGetEndValue(1));
    selectData(IDC_LINK_LEFT, SAME_LINK_LEFT, first.nGetEndDetail(0));
    selectData(IDC_LINK_RIGHT, SAME_LINK_RIGHT, first.nGetEndDetail(1));
    // The picture is attached in both cases, so it can follow a later choice; -1 is passed when
    // the members' corner types differ.
    if (same(SAME_CORNER_LEFT))
        m_comboCornerLeft.vAttach(&m_pictureLeft, nCornerBitmapCt, first.nGetCornerType(0));
    else
        m_comboCornerLeft.vAttach(&m_pictureLeft, nCornerBitmapCt, -1);
    if (same(SAME_CORNER_RIGHT))
        m_comboCornerRight.vAttach(&m_pictureRight, nCornerBitmapCt, first.nGetCornerType(1));
    else
        m_comboCornerRight.vAttach(&m_pictureRight, nCornerBitmapCt, -1);
    showNumber(IDC_CORNER_LEFT_DIM, SAME_CORNER_DIM_LEFT, first.dGetCornerDimension(0));
    showNumber(IDC_CORNER_RIGHT_DIM, SAME_CORNER_DIM_RIGHT, first.dGetCornerDimension(1));
}

// Brings the enabled states into line with values set by code, by calling the same handlers that a
// click calls.
void CRTrussWallPanel::vApplyRules()
{
    OnRotated();
    OnNoggins();
    for (CGBmpCombo* pCombo : {&m_comboLong, &m_comboCornerLeft, &m_comboCornerRight})
        pCombo->vApplyRule(pCombo->GetCurSel());
}

// An indeterminate box disables the side as well, since only a plain check counts as rotated.
// Disabling stops editing but not storing: OnOK still reads the side combo.
void CRTrussWallPanel::OnRotated()
{
    GetDlgItem(IDC_ROTATED_SIDE)->EnableWindow(IsDlgButtonChecked(IDC_ROTATED) == BST_CHECKED);
}

void CRTrussWallPanel::OnNoggins()
{
    // Both noggin distances follow this one box; indeterminate counts as off here too.
    const BOOL bOn = IsDlgButtonChecked(IDC_NOGGINS) == BST_CHECKED;
    GetDlgItem(IDC_NOGGIN_FIRST)->EnableWindow(bOn);
    GetDlgItem(IDC_NOGGIN_SPACING)->EnableWindow(bOn);
}

void CRTrussWallPanel::OnLinkLeft() { vOnLinkTypeChange(0); }
void CRTrussWallPanel::OnLinkRight() { vOnLinkTypeChange(1); }

// Runs on a choice by the user, not while the page is being filled, so stored gaps and corners
// survive opening the page. Without an active document or its settings nothing is changed.
void CRTrussWallPanel::vOnLinkTypeChange(int nEnd)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    if (pCommon == nullptr)
        return;
    // Only the gap of the end that changed is replaced. A Short link with a project gap of 10
    // shows "10"; another type shows "0", which is not blank, so OnOK stores a gap of 0.
    const int nType = iGetComboSelData(pPanelCombo(this, nEnd == 0 ? IDC_LINK_LEFT : IDC_LINK_RIGHT));
    SetDlgItemText(nEnd == 0 ? IDC_GAP_LEFT : IDC_GAP_RIGHT,
                   strNumber(nType == nShortLinkCt ? pCommon->dGetReal(nShortGapSettingCt) : 0.0));
    // Both corners are set anew, whichever end changed. With Long on the left and Short on the
    // right, the left combo gets the project's long corner and the right one entry 0.
    const int nLeft = iGetComboSelData(pPanelCombo(this, IDC_LINK_LEFT));
    const int nRight = iGetComboSelData(pPanelCombo(this, IDC_LINK_RIGHT));
    const int nLongCorner = pCommon->nGetInt(nLongCornerSettingCt);
    m_comboCornerLeft.nSetCurSel(nLeft == nLongLinkCt ? nLongCorner : 0);
    m_comboCornerRight.nSetCurSel(nRight == nLongLinkCt ? nLongCorner : 0);
    // The selections were made by code, so the rules are applied by hand to bring the dimension
    // edits into line with the new corners.
    m_comboCornerLeft.vApplyRule(m_comboCornerLeft.GetCurSel());
    m_comboCornerRight.vApplyRule(m_comboCornerRight.GetCurSel());
}

void CRTrussWallPanel::OnOK()
{
    // The base class goes first. Without a window there are no controls to read, and without
    // chosen trusses nothing to write to, so the page stops there.
    CRPropPage::OnOK();
    CRTrussSheet* pSheet = pGetTrussSheet();
    if (m_hWnd == nullptr || pSheet == nullptr || pSheet->m_aTrusses.GetSize() == 0)
        return;
    // aPanels holds the chosen trusses and those of the same mark, aGables the gable panels among
    // them. aSelected below is the chosen trusses alone, for values that belong to a panel's
    // position.
    CRTrussAr aPanels, aGables;
    vAppendAll(aPanels, pSheet->m_aTrusses);
    vAppendAll(aPanels, pSheet->m_aSameMark);
    for (INT_PTR i = 0; i < aPanels.GetSize(); ++i)
        if (bIsGablePanel(aPanels.pGetTruss(i)))
            aGables.Add(aPanels.GetAt(i));
    CRTrussAr& aSelected = pSheet->m_aTrusses;
    // Null entries are passed over here, so the setters below can take a reference.
    auto each = [](CRTrussAr& a, auto fn) {
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (CRTruss* p = a.pGetTruss(i))
                fn(*p);
    };
    auto check = [&](int nId) { return IsDlgButtonChecked(nId); };

    // Every edit is normalised before the first one is read, because text() below hands the raw
    // control text to atof, which would stop at a decimal comma and read "2,5" as 2.
    for (int nId : {int(IDC_HEIGHT), int(IDC_STUD_SPACING), int(IDC_REDUCTION_PERP), int(IDC_REDUCTION_SLOPE),
                    int(IDC_NOGGIN_FIRST), int(IDC_NOGGIN_SPACING), int(IDC_GAP_LEFT), int(IDC_GAP_RIGHT),
                    int(IDC_LOWER_LEVEL), int(IDC_CORNER_LEFT_DIM), int(IDC_CORNER_RIGHT_DIM)})
        (void)strEdit(this, nId);
    auto text = [&](int nId) {
        CString str;
        GetDlgItemText(nId, str);
        return str;
    };

    // Blank text gives 0 from atof, so one test covers both "members differ" and a height of zero:
    // neither is written.
    if (const double d = std::atof(text(IDC_HEIGHT)); d > 0.0)
        each(aPanels, [&](CRTruss& t) { t.m_dPanelHeight = d; });
    if (aGables.GetSize() > 0)
    {
        if (const UINT n = check(IDC_GLOBAL); n != BST_INDETERMINATE)
            each(aGables, [&](CRTruss& t) { t.m_bSupportLevelRelative = n == BST_CHECKED ? 1 : 0; });
        if (const CString str = text(IDC_LOWER_LEVEL); !str.IsEmpty())
            each(aGables, [&](CRTruss& t) { t.m_dSupportLevel = std::atof(str); });
    }
    // 0 is a real choice here, the automatic layout, so the test lets it through.
    if (const int n = iGetComboSelData(pPanelCombo(this, IDC_STUDS)); n >= 0)
        each(aPanels, [&](CRTruss& t) { t.vSetStudLayout(n); });
    if (const double d = std::atof(text(IDC_STUD_SPACING)); d > 0.0)
        each(aPanels, [&](CRTruss& t) { t.vSetStudSpacing(d); });
    // Reverses the coding of the combo: 3 becomes two plates with the overlapping flag set, while
    // 1 and 2 clear that flag.
    if (const int n = iGetComboSelData(pPanelCombo(this, IDC_WALL_PLATES)); n >= 1 && n <= 3)
        each(aPanels, [&](CRTruss& t) { t.vSetWallPlates(n == 3 ? 2 : n, n == 3); });
    if (const UINT n = check(IDC_REDUCTIONS); n != BST_INDETERMINATE)
        each(aPanels, [&](CRTruss& t) { t.vSetCreateReductions(n == BST_CHECKED ? 1 : 0); });
    // For the reductions a typed 0 is a valid value, so the test is for empty text and not for a
    // number above 0 as with the height.
    if (const CString str = text(IDC_REDUCTION_PERP); !str.IsEmpty())
        each(aPanels, [&](CRTruss& t) { t.vSetReductionPerpendicular(std::atof(str)); });
    if (const CString str = text(IDC_REDUCTION_SLOPE); !str.IsEmpty())
        each(aPanels, [&](CRTruss& t) { t.vSetReductionSloping(std::atof(str)); });
    if (const UINT n = check(IDC_ROTATED); n != BST_INDETERMINATE)
        each(aPanels, [&](CRTruss& t) { t.vSetRotatedTopChord(n == BST_CHECKED); });
    // The explicit 0 and 1 keep out every other result, such as that of a combo without a
    // selection.
    if (const int n = iGetComboSelData(pPanelCombo(this, IDC_ROTATED_SIDE)); n == 0 || n == 1)
        each(aPanels, [&](CRTruss& t) { t.vSetRotatedTopChordSide(n); });
    if (const int n = iGetComboSelData(pPanelCombo(this, IDC_LINTEL)); n >= 0)
        each(aPanels, [&](CRTruss& t) { t.vSetLintelPlace(n); });
    if (const UINT n = check(IDC_NOGGINS); n != BST_INDETERMINATE)
        each(aPanels, [&](CRTruss& t) { t.vSetNogginsActive(n == BST_CHECKED); });
    if (const double d = std::atof(text(IDC_NOGGIN_FIRST)); d > 0.0)
        each(aPanels, [&](CRTruss& t) { t.vSetNogginFirst(d); });
    if (const double d = std::atof(text(IDC_NOGGIN_SPACING)); d > 0.0)
        each(aPanels, [&](CRTruss& t) { t.vSetNogginSpacing(d); });
    // The gap is written after the link type, so the gap on the page is the last word for that
    // end. Link data starts at 1, which is why the test is n > 0.
    for (short nEnd = 0; nEnd < 2; ++nEnd)
    {
        if (const int n = iGetComboSelData(pPanelCombo(this, nEnd == 0 ? IDC_LINK_LEFT : IDC_LINK_RIGHT)); n > 0)
            each(aSelected, [&](CRTruss& t) { t.vSetEndDetail(nEnd, n, true); });
        if (const CString str = text(nEnd == 0 ? IDC_GAP_LEFT : IDC_GAP_RIGHT); !str.IsEmpty())
            each(aSelected, [&](CRTruss& t) { t.m_dEndValue[nEnd] = std::atof(str); });
    }
    // Only the two codes that vFillCombos put in are accepted; anything else leaves the plates as
    // they are.
    if (const int n = iGetComboSelData(pPanelCombo(this, IDC_BOTTOM_PLATES)); n == 1 || n == 2)
        each(aPanels, [&](CRTruss& t) { t.vSetBottomPlates(n); });
    if (const UINT n = check(IDC_TREATED); n != BST_INDETERMINATE)
        each(aPanels, [&](CRTruss& t) { t.vSetBottomPlateTreated(n == BST_CHECKED); });
    // The selection index is stored as the corner type and is at most 5, so it fits a short. A
    // negative index means no choice and keeps each truss's own corner.
    for (short nEnd = 0; nEnd < 2; ++nEnd)
    {
        CGBmpCombo& combo = nEnd == 0 ? m_comboCornerLeft : m_comboCornerRight;
        if (const int n = combo.GetCurSel(); n >= 0)
            each(aSelected, [&](CRTruss& t) { t.m_nEndValue2[nEnd] = (short)n; });
        if (const CString str = text(nEnd == 0 ? IDC_CORNER_LEFT_DIM : IDC_CORNER_RIGHT_DIM); !str.IsEmpty())
            each(aSelected, [&](CRTruss& t) { t.m_dSetting110[nEnd] = std::atof(str); });
    }
}
