/*
 * Runs the property sheet on which one or more decking areas are edited together. The entry points
 * at the end gather the areas and hand them to nRunSheetOn, which gives plain pointers to them to
 * three pages. Each page fills its controls from the areas in OnInitDialog and writes back in
 * OnOK, so nothing reaches an area before the sheet's OnOK runs. That handler first has the
 * component page check the sheet size, then saves just the pages that were opened. After OK the
 * areas lay out their sheets again, and nRunDeckingBoundarySheet also brings the document and its
 * views up to date.
 */
#include "floor/DeckingBoundaryDlg.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingInventory.h"
#include "floor/RMultiSelect.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/Guard.h"
#include "runtime/SplitText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kvdeckingsheet
{
constexpr UINT IDS_CAPTION = 3232;
constexpr UINT IDS_WIDTH_TOO_LARGE = 62395;
constexpr UINT IDS_LENGTH_TOO_LARGE = 62396;
constexpr UINT IDS_UNITS = 63162;
constexpr int nTypeDeckingBoundary = 92;
// How far two areas may differ and still count as having one value. It is separate from
// dSizeTolerance, which is the slack allowed above a sheet type's largest size.
constexpr double dSameSize = 0.1;
constexpr double dMinSheetSize = 1.0;
constexpr double dSizeTolerance = 0.1;
// Quantities up to this count as zero: the ancillaries page passes them through unchanged instead
// of dividing by them.
constexpr double dSmallestQuantity = 0.000001;
constexpr int nDecimals = 2;
// The minus sign is needed for values such as pitch, which runs from -89 to 89.
constexpr WORD nNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr WORD nWholeNumber = CParsedEdit::ALLOW_DIGITS;

// Compares every area with the first. An empty list or a single area counts as the same, since the
// loop starts at the second entry and never touches a[0] without one.
bool bSameGuid(const std::vector<CRDeckingBoundary*>& a, GUID (*pfnGet)(const CRDeckingBoundary*))
{
    for (size_t i = 1; i < a.size(); ++i)
        if (!IsEqualGUID(pfnGet(a[i]), pfnGet(a[0])))
            return false;
    return true;
}

// The number an edit holds; false for an empty or unreadable text.
bool bNumberOf(CParsedEdit& edit, double& d)
{
    // Callers must go by the result and not by d: "12x" returns false but has already put 12 into
    // d, while an empty text leaves d as it was.
    CString str = edit.strGetText();
    str.Trim();
    if (str.IsEmpty())
        return false;
    char* pszEnd = nullptr;
    d = std::strtod(str, &pszEnd);
    // The whole text must have been read, so "12.5" passes, and a lone "-" fails because strtod
    // stops at its first character.
    return pszEnd != nullptr && *pszEnd == '\0';
}

// Shows a yes/no field of several areas. Where they disagree the box gets the third state, which
// the OnOK methods take as "leave each area's own value".
void vSetCheck(CWnd* pPage, int nId, bool bSame, bool bValue)
{
    auto* pCheck = static_cast<CButton*>(pPage->GetDlgItem(nId));
    if (pCheck == nullptr)
        return;
    // The box needs a three-state style before it can show BST_INDETERMINATE, so this comes before
    // SetCheck.
    pCheck->SetButtonStyle(BS_AUTO3STATE);
    pCheck->SetCheck(bSame ? (bValue ? BST_CHECKED : BST_UNCHECKED) : BST_INDETERMINATE);
}

// Gathers pointers to the polygons' own colours, not copies; polygons without a colour are passed
// over. The polygons must therefore outlive the array.
void vCollectColors(const CArray<CRPolygon*, CRPolygon*>& aPolygons, CRPrintColorPtrAr& aColors)
{
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
        if (CRPrintColor* p = aPolygons[i]->pGetColor2())
            aColors.Add(p);
}
} // namespace kvdeckingsheet

// ---- common -----------------------------------------------------------------

BOOL CRDeckingPropBase::OnInitDialog()
{
    // A property page gets its controls only when it is first shown. The sheet's OnOK reads this
    // flag to leave out pages that have none.
    m_bInitialised = true;
    return CRPropPage::OnInitDialog();
}

// The combo must be filled first. An id that isn't in the list leaves the selection as it is.
void CRDeckingPropBase::vSelectItemById(CComboBox& combo, const GUID& guid)
{
    const int n = nFindItemIndex(&combo, guid);
    if (n >= 0)
        combo.SetCurSel(n);
}

// Returns the selected index, or -1 with a null pItem when the combo has no window yet or nothing
// is selected. The item comes from the entry's data pointer, so this only suits combos filled with
// inventory items.
int nGetSelItem(CComboBox& combo, const CRInventoryItem*& pItem)
{
    pItem = nullptr;
    if (combo.GetSafeHwnd() == nullptr)
        return -1;
    const int n = combo.GetCurSel();
    if (n >= 0)
        pItem = static_cast<const CRInventoryItem*>(combo.GetItemDataPtr(n));
    return n;
}

bool bHasSelection(CComboBox& combo) { return combo.GetSafeHwnd() != nullptr && combo.GetCurSel() >= 0; }

// ---- decking component page -------------------------------------------------

IMPLEMENT_DYNAMIC(CRDeckingComponentProp, CPropertyPage)

BEGIN_MESSAGE_MAP(CRDeckingComponentProp, CRDeckingPropBase)
    ON_CBN_SELCHANGE(CRDeckingComponentProp::IDC_SHEET_TYPE, OnSheetTypeChosen)
    ON_CBN_KILLFOCUS(CRDeckingComponentProp::IDC_SHEET_TYPE, OnSheetTypeChosen)
    ON_BN_CLICKED(CRDeckingComponentProp::IDC_STAGGER, OnStaggerClicked)
    ON_EN_CHANGE(CRDeckingComponentProp::IDC_WIDTH, OnWidthChanged)
    ON_EN_KILLFOCUS(CRDeckingComponentProp::IDC_WIDTH, OnWidthLeft)
    ON_EN_KILLFOCUS(CRDeckingComponentProp::IDC_LENGTH, OnLengthLeft)
    ON_CBN_SELCHANGE(CRPolygonStyleControls::IDC_FILL_TYPE, OnFillTypeChanged)
END_MESSAGE_MAP()

BOOL CRDeckingComponentProp::OnInitDialog()
{
    using namespace kvdeckingsheet;
    CRDeckingPropBase::OnInitDialog();
    m_cbSheetType.SubclassDlgItem(IDC_SHEET_TYPE, this);
    nFillInventoryCombo(&m_cbSheetType, eInvSheet);
    // apEdits and anIds run in parallel: an edit added to one needs its id at the same place in
    // the other, and the loop's count of 7 raised.
    CParsedEdit* apEdits[] = {&m_editWidth, &m_editLength, &m_editDepth, &m_editStaggerSize,
                              &m_editRotation, &m_editPitch, &m_editLevel};
    const int anIds[] = {IDC_WIDTH, IDC_LENGTH, IDC_DEPTH, IDC_STAGGER_SIZE, IDC_ROTATION, IDC_PITCH, IDC_LEVEL};
    for (int i = 0; i < 7; ++i)
        apEdits[i]->bSubclassEdit(anIds[i], this, nNumber);
    // OnOK clamps the pitch to the same limits, so the two places must be changed together.
    m_editPitch.vSetMin(-89.0, FALSE);
    m_editPitch.vSetMax(89.0, FALSE);

    // The sheets' style comes from the laid sheets, else from the first
    // area's template sheet.
    for (INT_PTR i = 0; i < INT_PTR(m_aBoundaries.size()); ++i)
        for (INT_PTR k = 0; k < m_aBoundaries[size_t(i)]->m_arComponents.GetSize(); ++k)
            if (auto* p = dynamic_cast<CRPolygon*>(m_aBoundaries[size_t(i)]->m_arComponents.GetAt(k)))
                m_aComponents.Add(p);
    CArray<CRPolygon*, CRPolygon*> aStyle;
    if (m_aComponents.GetSize() > 0)
        aStyle.Append(m_aComponents);
    else if (INT_PTR(m_aBoundaries.size()) > 0)
        aStyle.Add(&m_aBoundaries[0]->m_SheetStyle);
    m_style.m_nSpacingId = IDC_SPACING;
    m_style.vInit(this, aStyle);
    // Everything below reads the first area, so a page without areas stops here.
    if (INT_PTR(m_aBoundaries.size()) == 0)
        return TRUE;

    // bSameGuid takes a plain function pointer, so this lambda can't capture anything.
    auto fnGuid = [](const CRDeckingBoundary* p) { return p->m_guidSheetType; };
    const CRDeckingBoundary* pFirst = m_aBoundaries[0];
    const bool bSameType = bSameGuid(m_aBoundaries, fnGuid);
    if (bSameType && !bIsNullGUID(pFirst->m_guidSheetType))
        vSelectItemById(m_cbSheetType, pFirst->m_guidSheetType);
    else if (INT_PTR(m_aBoundaries.size()) > 1)
    {
        // Several areas without one common type have no single size limit, so width and length
        // stay locked until OnSheetTypeChosen unlocks them.
        m_editWidth.EnableWindow(FALSE);
        m_editLength.EnableWindow(FALSE);
    }
    // A single area without a type is offered the first entry of the list. Several areas keep an
    // empty combo, because a preselected entry would be written to all of them on OK.
    if (!bHasSelection(m_cbSheetType) && m_cbSheetType.GetCount() > 0 && bSameType &&
        bIsNullGUID(pFirst->m_guidSheetType) && INT_PTR(m_aBoundaries.size()) <= 1)
        m_cbSheetType.SetCurSel(0);
    // The depth is never typed: it comes from the area or from the chosen sheet type.
    m_editDepth.EnableWindow(FALSE);

    m_btnBorderRule.SubclassDlgItem(IDC_BORDER_COLOUR_CHECK, this);
    m_btnBorderColour.SubclassDlgItem(IDC_BORDER_COLOUR, this);
    vCollectColors(m_aComponents, m_aPrintColors);
    vInitPrintColorControls(&m_btnBorderRule, &m_btnBorderColour, m_aPrintColors);
    m_btnBorderRule.vAddRule(&m_btnBorderColour, 1, 2);

    // From here on, a value the areas don't share leaves its edit blank. OnOK skips edits that
    // hold no number, so each area then keeps its own value.
    if (bSameField(&CRDeckingBoundary::m_dSheetWidth, m_aBoundaries, dSameSize))
        m_editWidth.vSetValue(pFirst->m_dSheetWidth, nDecimals);
    if (bSameField(&CRDeckingBoundary::m_dSheetLength, m_aBoundaries, dSameSize))
        m_editLength.vSetValue(pFirst->m_dSheetLength, nDecimals);
    if (bSameField(&CRDeckingBoundary::m_dSheetDepth, m_aBoundaries, dSameSize))
        m_editDepth.vSetValue(pFirst->m_dSheetDepth, nDecimals);
    vSetCheck(this, IDC_STAGGER, bSameField(&CRDeckingBoundary::m_bHalfSheetStagger, m_aBoundaries),
              pFirst->m_bHalfSheetStagger != 0);
    if (bSameField(&CRDeckingBoundary::m_dStaggerSize, m_aBoundaries, dSameSize))
        m_editStaggerSize.vSetValue(pFirst->m_dStaggerSize, nDecimals);
    if (bSameField(&CRDeckingBoundary::m_dRotation, m_aBoundaries, dSameSize))
        m_editRotation.vSetValue(pFirst->m_dRotation, nDecimals);
    if (bSameField(&CRDeckingBoundary::m_dPitch, m_aBoundaries, dSameSize))
        m_editPitch.vSetValue(pFirst->m_dPitch, nDecimals);
    // The level is the z of the setting-out point, a member of a member that bSameField can't
    // reach, so it is compared by hand. Levels 3000 and 3000.05 agree and show 3000.00; 3000 and
    // 3000.2 leave the edit blank.
    bool bSameLevel = true;
    for (INT_PTR i = 1; i < INT_PTR(m_aBoundaries.size()); ++i)
        bSameLevel = bSameLevel && std::fabs(m_aBoundaries[size_t(i)]->m_ptSettingOut.z - pFirst->m_ptSettingOut.z) <= dSameSize;
    if (bSameLevel)
        m_editLevel.vSetValue(pFirst->m_ptSettingOut.z, nDecimals);

    // Setting a check or a selection from code sends no click or selection message, so the
    // handlers are called here to bring the dependent controls into line.
    m_style.vOnFillTypeChange(this);
    OnStaggerClicked();
    OnSheetTypeChosen();
    return TRUE;
}

// Null both when nothing is chosen and when the chosen entry isn't a valid inventory item; callers
// treat the two alike.
const CRInventoryItem* CRDeckingComponentProp::pGetChosenItem()
{
    const CRInventoryItem* pItem = nullptr;
    nGetSelItem(m_cbSheetType, pItem);
    return bIsValidInventoryItem(pItem) ? pItem : nullptr;
}

// Runs when a type is picked and again when the combo loses the focus. It puts the item's own
// sizes into the edits, which are the limits OnWidthLeft and OnLengthLeft check against.
void CRDeckingComponentProp::OnSheetTypeChosen()
{
    using namespace kvdeckingsheet;
    const CRInventoryItem* pItem = pGetChosenItem();
    if (pItem == nullptr)
        return;
    m_editWidth.vSetValue(pItem->dWidth, nDecimals);
    m_editLength.vSetValue(pItem->dLength, nDecimals);
    m_editDepth.vSetValue(pItem->dDepth, nDecimals);
    m_editWidth.EnableWindow(TRUE);
    m_editLength.EnableWindow(TRUE);
}

// While the stagger box is ticked, the stagger follows the width: 600 gives 300.00. A width that
// can't be read, as in the middle of typing, leaves the last stagger standing.
void CRDeckingComponentProp::vShowHalfWidth()
{
    using namespace kvdeckingsheet;
    double d = 0.0;
    if (IsDlgButtonChecked(IDC_STAGGER) == BST_CHECKED && bNumberOf(m_editWidth, d))
        m_editStaggerSize.vSetValue(d / 2.0, nDecimals);
}

void CRDeckingComponentProp::OnStaggerClicked()
{
    const bool bTicked = IsDlgButtonChecked(IDC_STAGGER) == BST_CHECKED;
    // Only a full tick locks the edit. In the third state the areas differ, and a stagger size can
    // still be typed for all of them.
    m_editStaggerSize.EnableWindow(!bTicked);
    vShowHalfWidth();
}

void CRDeckingComponentProp::OnWidthChanged() { vShowHalfWidth(); }

// The answer has no effect on leaving the field: a refused limit leaves the typed width in place,
// and bValidate asks again on OK.
void CRDeckingComponentProp::OnWidthLeft()
{
    using namespace kvdeckingsheet;
    // An item with a width below 1, such as 0, still gives a limit of 1, so the offered
    // replacement is never zero or negative.
    if (const CRInventoryItem* pItem = pGetChosenItem())
        bCheckMaxValue(m_editWidth, std::max(pItem->dWidth, dMinSheetSize), IDS_WIDTH_TOO_LARGE);
}

void CRDeckingComponentProp::OnLengthLeft()
{
    using namespace kvdeckingsheet;
    if (const CRInventoryItem* pItem = pGetChosenItem())
        bCheckMaxValue(m_editLength, std::max(pItem->dLength, dMinSheetSize), IDS_LENGTH_TOO_LARGE);
}

void CRDeckingComponentProp::OnFillTypeChanged() { m_style.vOnFillTypeChange(this); }

// True when the edit holds a number within the limit, or when the user accepts the limit in its
// place. With a limit of 600, a width of 600.05 passes and 601 brings up the question; Yes writes
// 600.00, and No returns false and changes nothing.
bool CRDeckingComponentProp::bCheckMaxValue(CParsedEdit& edit, double dMax, UINT nIdMessage)
{
    using namespace kvdeckingsheet;
    double d = 0.0;
    // An empty or unreadable text fails this test too and leads to the same question.
    if (bNumberOf(edit, d) && d <= dMax + dSizeTolerance)
        return true;
    CString strFormat, strText;
    strFormat.LoadString(nIdMessage);
    // The message text is used as a format with one double as its argument, so its placeholder has
    // to be a floating-point one.
    strText.Format(strFormat, dMax);
    if (AfxMessageBox(strText, MB_YESNO) != IDYES)
        return false;
    edit.vSetValue(dMax, nDecimals);
    return true;
}

bool CRDeckingComponentProp::bCheckSheetSize()
{
    using namespace kvdeckingsheet;
    const CRInventoryItem* pItem = nullptr;
    if (nGetSelItem(m_cbSheetType, pItem) < 0 || pItem == nullptr)
        return false;
    // Both results are taken before they are combined, so the length is checked even when the
    // width was refused.
    const bool bWidth = bCheckMaxValue(m_editWidth, std::max(pItem->dWidth, dMinSheetSize), IDS_WIDTH_TOO_LARGE);
    const bool bLength =
        bCheckMaxValue(m_editLength, std::max(pItem->dLength, dMinSheetSize), IDS_LENGTH_TOO_LARGE);
    return bWidth && bLength;
}

// Called by the sheet's OnOK before any page saves; false keeps the sheet open with the areas
// untouched.
bool CRDeckingComponentProp::bValidate()
{
    // The size question only where a sheet type is chosen; a page never
    // opened has nothing to ask.
    if (!m_bInitialised || GetSafeHwnd() == nullptr || m_cbSheetType.GetCurSel() < 0)
        return true;
    return bCheckSheetSize();
}

void CRDeckingComponentProp::OnOK()
{
    using namespace kvdeckingsheet;
    // The controls are read once, before the loop, so all areas get the same values. Each flag
    // tells whether its edit held a number, and a field without one is left alone.
    const CRInventoryItem* pItem = pGetChosenItem();
    double dWidth = 0, dLength = 0, dDepth = 0, dStagger = 0, dRotation = 0, dPitch = 0, dLevel = 0;
    const bool bWidth = bNumberOf(m_editWidth, dWidth), bLength = bNumberOf(m_editLength, dLength);
    const bool bDepth = bNumberOf(m_editDepth, dDepth), bStagger = bNumberOf(m_editStaggerSize, dStagger);
    const bool bRotation = bNumberOf(m_editRotation, dRotation), bPitch = bNumberOf(m_editPitch, dPitch);
    const bool bLevel = bNumberOf(m_editLevel, dLevel);
    const UINT nStagger = IsDlgButtonChecked(IDC_STAGGER);
    for (INT_PTR i = 0; i < INT_PTR(m_aBoundaries.size()); ++i)
    {
        CRDeckingBoundary* p = m_aBoundaries[size_t(i)];
        if (pItem != nullptr)
            p->m_guidSheetType = pItem->guidItem;
        if (bWidth)
            p->m_dSheetWidth = dWidth;
        if (bLength)
            p->m_dSheetLength = dLength;
        if (bDepth)
            p->m_dSheetDepth = dDepth;
        if (bStagger)
            p->m_dStaggerSize = dStagger;
        if (bRotation)
            p->m_dRotation = dRotation;
        // Pitch and level go through the area's setters, unlike the plain fields around them.
        if (bPitch)
            p->vSetPitch(std::clamp(dPitch, -89.0, 89.0));
        if (bLevel)
            p->vSetLevel(dLevel);
        if (nStagger != BST_INDETERMINATE)
            p->m_bHalfSheetStagger = nStagger == BST_CHECKED ? 1 : 0;
        // A negative value means no choice was made in that control, so the sheets keep their own
        // line type or thickness.
        const std::pair<int, void (CRPolygon::*)(short)> aLineStyles[] = {
            {m_style.nGetChosenBorderType(), &CRPolygon::vSetBorderLineType},
            {m_style.nGetChosenBorderThickness(), &CRPolygon::vSetBorderThickness},
            {m_style.nGetChosenFillLineType(), &CRPolygon::vSetFillLineType},
            {m_style.nGetChosenFillThickness(), &CRPolygon::vSetFillThickness}};
        for (const auto& [nValue, pfnSet] : aLineStyles)
            if (nValue >= 0)
                p->vApplyToComponents(pfnSet, (short)nValue);
        // The template sheet is styled along with the laid ones, because OnInitDialog reads the
        // style from it when no sheets are laid.
        CArray<CRPolygon*, CRPolygon*> aStyled;
        aStyled.Add(&p->m_SheetStyle);
        for (INT_PTR k = 0; k < p->m_arComponents.GetSize(); ++k)
            if (auto* pSheet = dynamic_cast<CRPolygon*>(p->m_arComponents.GetAt(k)))
                aStyled.Add(pSheet);
        m_style.vApply(this, aStyled, false, false);
    }
    nApplyPrintColorControls(IsDlgButtonChecked(IDC_BORDER_COLOUR_CHECK), &m_btnBorderColour, m_aPrintColors);
    CRPropPage::OnOK();
}

// ---- decking area page ------------------------------------------------------

IMPLEMENT_DYNAMIC(CRDeckingBoundaryGeneralProp, CPropertyPage)

BEGIN_MESSAGE_MAP(CRDeckingBoundaryGeneralProp, CRDeckingPropBase)
    ON_CBN_SELCHANGE(CRPolygonStyleControls::IDC_FILL_TYPE, OnFillTypeChanged)
END_MESSAGE_MAP()

BOOL CRDeckingBoundaryGeneralProp::OnInitDialog()
{
    using namespace kvdeckingsheet;
    CRDeckingPropBase::OnInitDialog();
    // The areas are polygons themselves, so on this page the style and colour controls act on
    // their outlines, not on their sheets.
    for (INT_PTR i = 0; i < INT_PTR(m_aBoundaries.size()); ++i)
        m_aPolygons.Add(m_aBoundaries[size_t(i)]);
    m_btnBorderRule.SubclassDlgItem(IDC_BORDER_COLOUR_CHECK, this);
    m_btnBorderColour.SubclassDlgItem(IDC_BORDER_COLOUR, this);
    vCollectColors(m_aPolygons, m_aPrintColors);
    vInitPrintColorControls(&m_btnBorderRule, &m_btnBorderColour, m_aPrintColors);
    m_btnBorderRule.vAddRule(&m_btnBorderColour, 1, 2);
    m_editX.bSubclassEdit(IDC_X, this, nNumber);
    m_editY.bSubclassEdit(IDC_Y, this, nNumber);
    m_style.m_nSpacingId = IDC_SPACING;
    m_style.vInit(this, m_aPolygons);
    if (INT_PTR(m_aBoundaries.size()) == 0)
        return TRUE;
    const CRDeckingBoundary* pFirst = m_aBoundaries[0];
    m_editX.vSetValue(pFirst->m_ptSettingOut.x, nDecimals);
    m_editY.vSetValue(pFirst->m_ptSettingOut.y, nDecimals);
    vSetCheck(this, IDC_SHOW_SETTING_OUT, bSameField(&CRDeckingBoundary::m_bShowSettingOut, m_aBoundaries),
              pFirst->m_bShowSettingOut != 0);
    m_style.vOnFillTypeChange(this);
    return TRUE;
}

void CRDeckingBoundaryGeneralProp::OnFillTypeChanged() { m_style.vOnFillTypeChange(this); }

void CRDeckingBoundaryGeneralProp::OnOK()
{
    using namespace kvdeckingsheet;
    // Works on the list of areas gathered in OnInitDialog, so this must not run on a page that was
    // never opened.
    m_style.vApply(this, m_aPolygons, false);
    double x = 0.0, y = 0.0;
    const bool bX = bNumberOf(m_editX, x), bY = bNumberOf(m_editY, y);
    const UINT nShow = IsDlgButtonChecked(IDC_SHOW_SETTING_OUT);
    for (INT_PTR i = 0; i < INT_PTR(m_aBoundaries.size()); ++i)
    {
        CRDeckingBoundary* p = m_aBoundaries[size_t(i)];
        if (bX)
            p->m_ptSettingOut.x = x;
        if (bY)
            p->m_ptSettingOut.y = y;
        if (nShow != BST_INDETERMINATE)
            p->m_bShowSettingOut = nShow == BST_CHECKED ? 1 : 0;
    }
    nApplyPrintColorControls(IsDlgButtonChecked(IDC_BORDER_COLOUR_CHECK), &m_btnBorderColour, m_aPrintColors);
    CRPropPage::OnOK();
}

// ---- ancillaries page -------------------------------------------------------

namespace kvdeckingsheet
{
// These arrays run in parallel, in the order screws, glue, tape. The same index goes to GetItemId,
// dGetQuantity and their setters, so the order can't be changed here alone.
const int anItemCombos[3] = {1111, 1878, 1879};
const int anQuantityEdits[3] = {1000, 1001, 1002};
const int anUnitLabels[3] = {1193, 1194, 1195};
const int anCategories[3] = {eInvScrew, eInvGlue, eInvTape};
// Controls in the dialog that this page doesn't use; OnInitDialog hides them.
const int anStrapControls[] = {2168, 1246, 1880, 1782, 1003, 1783};
} // namespace kvdeckingsheet

IMPLEMENT_DYNAMIC(CRDeckingAncillariesProp, CPropertyPage)

BOOL CRDeckingAncillariesProp::OnInitDialog()
{
    using namespace kvdeckingsheet;
    CRDeckingPropBase::OnInitDialog();
    CString strUnits;
    strUnits.LoadString(IDS_UNITS);
    CStringArray aUnits;
    vSplitByChar(strUnits, '|', aUnits, TRUE);
    for (int i = 0; i < 3; ++i)
    {
        // The label's text from the dialog is joined with a unit from the resource string, which
        // lists the units in the order of the arrays, split by '|'. If the string holds too few,
        // the unit stays empty.
        CString strOwn;
        GetDlgItemText(anUnitLabels[i], strOwn);
        const CString strUnit = i < aUnits.GetSize() ? aUnits[i] : CString();
        // Screws count per sheet; glue and tape give sheets per unit.
        SetDlgItemText(anUnitLabels[i], i == 0 ? strUnit + " / " + strOwn : strOwn + "s / " + strUnit);
        m_acbItems[i].SubclassDlgItem(anItemCombos[i], this);
        nFillInventoryCombo(&m_acbItems[i], anCategories[i]);
        m_aeditQuantities[i].bSubclassEdit(anQuantityEdits[i], this, nWholeNumber);
    }
    for (int nId : anStrapControls)
        if (CWnd* p = GetDlgItem(nId))
            p->ShowWindow(SW_HIDE);
    if (INT_PTR(m_aBoundaries.size()) == 0)
        return TRUE;
    const CRDeckingAncillaries& first = m_aBoundaries[0]->m_Ancillaries;
    for (int i = 0; i < 3; ++i)
    {
        bool bSameItem = true, bSameQuantity = true;
        for (INT_PTR k = 1; k < INT_PTR(m_aBoundaries.size()); ++k)
        {
            const CRDeckingAncillaries& other = m_aBoundaries[size_t(k)]->m_Ancillaries;
            bSameItem = bSameItem && IsEqualGUID(other.GetItemId(i), first.GetItemId(i));
            // Quantities are compared exactly, since the sizes' tolerance of 0.1 would swallow
            // small ones: glue at 0.05 and at 0.1 units per sheet would look the same.
            bSameQuantity = bSameQuantity && other.dGetQuantity(i) == first.dGetQuantity(i);
        }
        if (bSameItem)
        {
            vSelectItemById(m_acbItems[i], first.GetItemId(i));
            // Areas that all lack an item are offered the first entry, and OK then stores it. An
            // id that is set but not in the list leaves the combo empty, so the stored id survives
            // OK.
            if (bIsNullGUID(first.GetItemId(i)) && !bHasSelection(m_acbItems[i]) && m_acbItems[i].GetCount() > 0)
                m_acbItems[i].SetCurSel(0);
        }
        if (bSameQuantity)
        {
            const double q = first.dGetQuantity(i);
            // Screws, and quantities that are practically zero, are shown as stored; the second
            // case also avoids dividing by zero.
            if (i == 0 || q <= dSmallestQuantity)
                m_aeditQuantities[i].vSetValue(q, 0);
            else
                m_aeditQuantities[i].vSetInt(int(std::ceil(1.0 / q - 1e-9)));
        }
    }
    return TRUE;
}

void CRDeckingAncillariesProp::OnOK()
{
    using namespace kvdeckingsheet;
    for (int i = 0; i < 3; ++i)
    {
        const CRInventoryItem* pItem = nullptr;
        nGetSelItem(m_acbItems[i], pItem);
        double v = 0.0;
        const bool bQuantity = bNumberOf(m_aeditQuantities[i], v);
        // The reverse of the conversion in OnInitDialog: 20 sheets per unit is stored as 0.05, and
        // 0 stays 0. The two must be kept in step.
        const double dStored = i == 0 || v <= dSmallestQuantity ? v : 1.0 / v;
        for (INT_PTR k = 0; k < INT_PTR(m_aBoundaries.size()); ++k)
        {
            CRDeckingAncillaries& set = m_aBoundaries[size_t(k)]->m_Ancillaries;
            // Item and quantity are saved independently, so a blank quantity doesn't stop a newly
            // chosen item from being stored.
            if (bIsValidInventoryItem(pItem))
                set.vSetItemId(i, pItem->guidItem);
            if (bQuantity)
                set.vSetQuantity(i, dStored);
        }
    }
    CRPropPage::OnOK();
}

// ---- the sheet --------------------------------------------------------------

CRDeckingBoundaryDlg::CRDeckingBoundaryDlg(LPCTSTR pszCaption, CWnd* pParent) : CRPropPrefSheet(pszCaption, pParent)
{
}

// Hands the same pointer to the three pages, which work on the area itself. The area must stay
// alive until the sheet is closed.
void CRDeckingBoundaryDlg::vAddBoundary(CRDeckingBoundary* pBoundary)
{
    if (bCheckFailed(pBoundary != nullptr))
        return;
    m_areaPage.m_aBoundaries.push_back(pBoundary);
    m_componentPage.m_aBoundaries.push_back(pBoundary);
    m_ancillariesPage.m_aBoundaries.push_back(pBoundary);
}

INT_PTR CRDeckingBoundaryDlg::DoModal()
{
    // Pages are added only once, so running the same sheet again doesn't add them twice. The
    // component page comes first and is the one a property sheet opens with by default.
    if (GetPageCount() == 0)
    {
        AddPage(&m_componentPage);
        AddPage(&m_areaPage);
        AddPage(&m_ancillariesPage);
    }
    return CGPropBase::DoModal();
}

BOOL CRDeckingBoundaryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // OK is taken over here so that the size check can keep the sheet open; returning TRUE stops
    // the base class from handling it as well.
    if (LOWORD(wParam) == IDOK)
    {
        OnOK();
        return TRUE;
    }
    return CRPropPrefSheet::OnCommand(wParam, lParam);
}

void CRDeckingBoundaryDlg::OnOK()
{
    // The check comes before any page saves. Asking later could leave the areas half changed when
    // the user refuses the limit.
    if (!m_componentPage.bValidate())
        return;
    // An unopened page has no controls to read and nothing to change.
    if (m_areaPage.m_bInitialised)
        m_areaPage.OnOK();
    if (m_componentPage.m_bInitialised)
        m_componentPage.OnOK();
    if (m_ancillariesPage.m_bInitialised)
        m_ancillariesPage.OnOK();
    EndDialog(IDOK);
}

namespace kvdeckingsheet
{
// The sheet on the areas; after OK each is laid out again.
INT_PTR nRunSheetOn(const std::vector<CRDeckingBoundary*>& aEdited)
{
    CString strCaption;
    strCaption.LoadString(IDS_CAPTION);
    CRDeckingBoundaryDlg sheet(strCaption, AfxGetMainWnd());
    for (CRDeckingBoundary* pBoundary : aEdited)
        sheet.vAddBoundary(pBoundary);
    const INT_PTR nResult = sheet.DoModal();
    // The layout waits until the sheet has closed, because the component page holds pointers to
    // the laid sheets and their colours while it is open.
    if (nResult == IDOK)
        for (CRDeckingBoundary* pBoundary : aEdited)
            pBoundary->vLayoutComponents();
    return nResult;
}
} // namespace kvdeckingsheet

// Edits the decking areas in the selection; pBoundary is used only when the selection is null or
// holds none. Returns the sheet's result, and any result but IDOK leaves the document alone.
INT_PTR nRunDeckingBoundarySheet(CRSelAr* pSelection, CRDeckingBoundary* pBoundary)
{
    using namespace kvdeckingsheet;
    std::vector<CRDeckingBoundary*> aEdited;
    // The type test comes before the static_cast, which checks nothing itself.
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (CRObject* p = pSelection->pGetObject(i); p != nullptr && p->nIsType(nTypeDeckingBoundary))
            aEdited.push_back(static_cast<CRDeckingBoundary*>(p));
    if (aEdited.empty() && pBoundary != nullptr)
        aEdited.push_back(pBoundary);
    const INT_PTR nResult = nRunSheetOn(aEdited);
    if (nResult != IDOK)
        return nResult;
    // Without an active document the areas are still changed and laid out, and IDOK is returned,
    // but names, model and views aren't updated.
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nResult;
    for (CRDeckingBoundary* pEdited : aEdited)
        pEdited->vUpdateComponentNames(pDoc);
    // The new sheets learn which of their edges rest on nothing.
    pDoc->vUpdateModel(2047);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
    return nResult;
}

// An array, even an empty one, takes precedence over pBoundary, and entries of other classes are
// skipped. Unlike nRunDeckingBoundarySheet, this doesn't update the document, mark it modified or
// redraw the views; that is left to the caller.
bool bEditDeckingBoundaries(CRDeckingBoundary* pBoundary, const CObArray* paBoundaries)
{
    std::vector<CRDeckingBoundary*> aEdited;
    if (paBoundaries != nullptr)
    {
        for (INT_PTR i = 0; i < paBoundaries->GetSize(); ++i)
            if (auto* p = dynamic_cast<CRDeckingBoundary*>(paBoundaries->GetAt(i)))
                aEdited.push_back(p);
    }
    else if (pBoundary != nullptr)
        aEdited.push_back(pBoundary);
    return kvdeckingsheet::nRunSheetOn(aEdited) == IDOK;
}

int CRDeckingBoundary::bEditProperties(CRSelAr* pSelection)
{
    // The area passes itself as the fallback, so it is edited alone when the selection holds no
    // decking area.
    return nRunDeckingBoundarySheet(pSelection, this) == IDOK ? 1 : 0;
}
