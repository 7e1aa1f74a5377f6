/*
 * Fills a wall property page from the sheet's walls and writes the fields back to them.
 * OnInitDialog hands most fields a getter and a criterion number, then sets which of them may be
 * edited. The handlers keep dependent fields in step: a level wall copies its start heights to the
 * far end, a height taken from the roof locks the upper heights, and a firewall type forces two
 * boxes. vApply reads the boxes once, then walks the walls and changes a property only where its
 * field gave a value, raising flags for some changes on the way.
 */
#include "app/KapDoc.h"
#include "walls/RWall.h"
#include "walls/RWallSheet.h"
#include "walls/RWallSheetFields.h"
#include "printing/RPrintColor.h"
#include "view3d/RColorTable.h"
#include "walls/RWallType.h"

namespace wallprop2
{
enum
{
    IDC_TYPE = 1111,
    IDC_OPENING = 1191,
    IDC_SUPPORTING = 1487,
    IDC_HORIZONTAL = 1253,
    IDC_SPLIT = 1418,
    IDC_ROOF = 1419,
    IDC_TOLERANCE = 1420,
    IDC_FROM_X = 1107,
    IDC_FROM_Y = 1108,
    IDC_TO_X = 1005,
    IDC_TO_Y = 1008,
    IDC_FROM_LOWER = 1109,
    IDC_FROM_UPPER = 1110,
    IDC_TO_LOWER = 1012,
    IDC_TO_UPPER = 1014,
    IDC_CATEGORY = 2192,
    IDC_COLOUR_CHECK = 1796,
    IDC_COLOUR = 1481,
};
// First of three consecutive string IDs. OnInitDialog loads 61000, 61001 and 61002 in that order,
// so a text's place in the list is also the category number passed to vSetCategory.
constexpr UINT nCategoryTexts = 61000;

// These getters share two signatures, int or double from a const wall, so that they can be passed
// as function pointers to vSetTriState and vShowDouble. The comparison with 0 reduces any non-zero
// flag to 1.
int nOpen(const CRWall& w) { return w.bOpen != 0; }
int nSupporting(const CRWall& w) { return w.bSupporting != 0; }
int nSplit(const CRWall& w) { return w.bCutTruss != 0; }
int nRoof(const CRWall& w) { return w.bHeightFromRoof() ? 1 : 0; }
double dTolerance(const CRWall& w) { return w.dTolerance; }
double dFromX(const CRWall& w) { return w.PntStart.x; }
double dFromY(const CRWall& w) { return w.PntStart.y; }
double dToX(const CRWall& w) { return w.PntEnd.x; }
double dToY(const CRWall& w) { return w.PntEnd.y; }
// The first argument of dGetRawZ is the wall end: 0 feeds the "from" fields and 1 the "to" fields.
double dLower0(const CRWall& w) { return w.dGetRawZ(0, CRWall::LEVEL_LOWER); }
double dUpper0(const CRWall& w) { return w.dGetRawZ(0, CRWall::LEVEL_UPPER); }
double dLower1(const CRWall& w) { return w.dGetRawZ(1, CRWall::LEVEL_LOWER); }
double dUpper1(const CRWall& w) { return w.dGetRawZ(1, CRWall::LEVEL_UPPER); }

CString strCategoryText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Collects pointers to the walls' own colour members, not copies, so a colour written through the
// array lands in the wall itself. The array must not be used after the walls are gone. Old entries
// are dropped first, so a reused array cannot mix two selections.
void vCollectColours(const CRWallAr& aWalls, CRPrintColorPtrAr& aColours)
{
    aColours.RemoveAll();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        aColours.Add(&static_cast<CRWall*>(aWalls.GetAt(i))->PrintColor);
}

// Compares addresses, not contents. vApply uses it to tell a linked wall that is being edited
// itself from one outside the edit.
bool bInList(const CRWallAr& aWalls, const CRWall* pWall)
{
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (aWalls.GetAt(i) == pWall)
            return true;
    return false;
}
} // namespace wallprop2

// CheckDlgButton and CB_SETCURSEL send no click or selection message, so code that changes a
// control that way has to call the matching handler itself.
BEGIN_MESSAGE_MAP(CRWallProp2, CRPropPage)
    ON_BN_CLICKED(wallprop2::IDC_HORIZONTAL, vOnHorizontal)
    ON_BN_CLICKED(wallprop2::IDC_ROOF, vOnRoofHeight)
    ON_EN_KILLFOCUS(wallprop2::IDC_FROM_LOWER, vOnHeightKillFocus)
    ON_EN_KILLFOCUS(wallprop2::IDC_FROM_UPPER, vOnHeightKillFocus)
    ON_CBN_SELCHANGE(wallprop2::IDC_TYPE, vOnTypeChange)
    ON_BN_CLICKED(wallprop2::IDC_COLOUR_CHECK, vEnableColour)
END_MESSAGE_MAP()

CRWallProp2::CRWallProp2() : CRPropPage(IDD) {}

// The steps depend on each other: the numbers are shown before the level box is worked out from
// their texts, and the boxes are set before the handlers derive the enabled states from them.
BOOL CRWallProp2::OnInitDialog()
{
    using namespace wallprop2;
    CRPropPage::OnInitDialog();
    m_bCreated = true;
    // Every number field of the sheet is a parsed edit; these are lengths.
    const int anLengths[9] = {IDC_TOLERANCE, IDC_FROM_X, IDC_FROM_Y, IDC_TO_X,     IDC_TO_Y,
                              IDC_FROM_LOWER, IDC_FROM_UPPER, IDC_TO_LOWER, IDC_TO_UPPER};
    wallsheetfields::vSubclassNumbers(*this, m_aLengths, anLengths, 9, wallsheetfields::nLengthKind);
    const CRWallAr& aWalls = m_pSheet->m_aWalls;
    CRWall* pFirst = wallsheetfields::pWallAt(aWalls, 0);
    // -1 selects nothing, which is what walls of different types show. A pending type of 0 or more
    // wins over the walls' present type.
    int nSelect = -1;
    if (CRWall::bIdentical(1, aWalls))
        nSelect = wallsheetfields::nTypeIndex(m_pSheet->m_pDoc, pFirst->pGetType());
    if (m_nPendingType >= 0)
        nSelect = m_nPendingType;
    wallsheetfields::vFillTypes(*this, IDC_TYPE, m_pSheet->m_pDoc, nSelect);
    wallsheetfields::vSetTriState(*this, IDC_OPENING, aWalls, 4, nOpen);
    wallsheetfields::vSetTriState(*this, IDC_SUPPORTING, aWalls, 28, nSupporting);
    wallsheetfields::vSetTriState(*this, IDC_SPLIT, aWalls, 25, nSplit);
    wallsheetfields::vSetTriState(*this, IDC_ROOF, aWalls, 26, nRoof);
    wallsheetfields::vShowDouble(*this, IDC_TOLERANCE, aWalls, 27, dTolerance);
    wallsheetfields::vShowDouble(*this, IDC_FROM_X, aWalls, 15, dFromX);
    wallsheetfields::vShowDouble(*this, IDC_FROM_Y, aWalls, 16, dFromY);
    wallsheetfields::vShowDouble(*this, IDC_TO_X, aWalls, 19, dToX);
    wallsheetfields::vShowDouble(*this, IDC_TO_Y, aWalls, 20, dToY);
    wallsheetfields::vShowDouble(*this, IDC_FROM_LOWER, aWalls, 18, dLower0);
    wallsheetfields::vShowDouble(*this, IDC_FROM_UPPER, aWalls, 17, dUpper0);
    wallsheetfields::vShowDouble(*this, IDC_TO_LOWER, aWalls, 22, dLower1);
    wallsheetfields::vShowDouble(*this, IDC_TO_UPPER, aWalls, 21, dUpper1);
    for (UINT n = 0; n < 3; ++n)
        SendDlgItemMessage(IDC_CATEGORY, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)strCategoryText(nCategoryTexts + n));
    SendDlgItemMessage(IDC_CATEGORY, CB_SETCURSEL, (WPARAM)pFirst->nGetCategory(), 0);
    CString strFromLower, strToLower, strFromUpper, strToUpper;
    GetDlgItemText(IDC_FROM_LOWER, strFromLower);
    GetDlgItemText(IDC_TO_LOWER, strToLower);
    GetDlgItemText(IDC_FROM_UPPER, strFromUpper);
    GetDlgItemText(IDC_TO_UPPER, strToUpper);
    // The level box is not stored in the wall but derived from the shown texts. Lower heights "0"
    // and "0" with upper heights "2400" and "2400" tick it; one differing pair, or a blank pair,
    // leaves it unticked.
    const bool bLevel = !strFromLower.IsEmpty() && strFromLower == strToLower && !strFromUpper.IsEmpty() &&
                        strFromUpper == strToUpper;
    CheckDlgButton(IDC_HORIZONTAL, bLevel ? BST_CHECKED : BST_UNCHECKED);
    // With a pending type the box is left enabled at this point, because the firewall rule below
    // decides it from the new type.
    wallsheetfields::vEnable(*this, IDC_SPLIT, !(nSelect >= 0 && pFirst->bIsFirewall() && m_nPendingType < 0));
    // Run only for a pending type: for a type that is no firewall the rule unticks the split box,
    // which would hide the walls' stored setting if it ran at every opening.
    if (m_nPendingType >= 0)
        vApplyFirewallRule();
    vOnRoofHeight();
    vOnHorizontal();
    // The colour button must be attached to its window before the shared colour code and the lines
    // below work with it.
    m_btnColour.SubclassDlgItem(IDC_COLOUR, this);
    CRPrintColorPtrAr aColours;
    vCollectColours(aWalls, aColours);
    vInitPrintColorControls(static_cast<CButton*>(GetDlgItem(IDC_COLOUR_CHECK)), &m_btnColour, aColours);
    // An unticked colour starts from the walls' display colour.
    if (IsDlgButtonChecked(IDC_COLOUR_CHECK) == BST_UNCHECKED)
    {
        m_btnColour.m_clrColor = crGetShadedColor(1, false, -1);
        m_btnColour.vSetHasColor(true);
    }
    // Called directly because nothing has been clicked yet.
    vEnableColour();
    return TRUE;
}

// Only a full tick enables the colour button; the mixed state of a three-state box disables it
// just as an empty box does.
void CRWallProp2::vEnableColour()
{
    wallsheetfields::vEnable(*this, wallprop2::IDC_COLOUR, IsDlgButtonChecked(wallprop2::IDC_COLOUR_CHECK) == BST_CHECKED);
}

// When the box is ticked, the far heights take over the start heights at once, and then both far
// fields are locked. Unticking keeps the copied texts, but the upper one stays locked while the
// roof box is ticked.
void CRWallProp2::vOnHorizontal()
{
    using namespace wallprop2;
    const bool bLevel = IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED;
    if (bLevel)
        vOnHeightKillFocus();
    wallsheetfields::vEnable(*this, IDC_TO_LOWER, !bLevel);
    wallsheetfields::vEnable(*this, IDC_TO_UPPER, !bLevel && IsDlgButtonChecked(IDC_ROOF) != BST_CHECKED);
}

// Does nothing unless the wall is level, so it can serve both start height fields and
// vOnHorizontal. It copies the text unparsed, so the far end shows exactly what was typed.
void CRWallProp2::vOnHeightKillFocus()
{
    using namespace wallprop2;
    if (IsDlgButtonChecked(IDC_HORIZONTAL) != BST_CHECKED)
        return;
    CString str;
    GetDlgItemText(IDC_FROM_LOWER, str);
    SetDlgItemText(IDC_TO_LOWER, str);
    GetDlgItemText(IDC_FROM_UPPER, str);
    SetDlgItemText(IDC_TO_UPPER, str);
}

// The far upper height has two locks, roof and level, and is free only when neither is set.
// vOnHorizontal tests the same pair, so the two handlers may run in either order.
void CRWallProp2::vOnRoofHeight()
{
    using namespace wallprop2;
    const UINT nRoofState = IsDlgButtonChecked(IDC_ROOF);
    const bool bRoof = nRoofState == BST_CHECKED;
    const bool bLevel = IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED;
    wallsheetfields::vEnable(*this, IDC_FROM_UPPER, !bRoof);
    wallsheetfields::vEnable(*this, IDC_TO_UPPER, !bRoof && !bLevel);
    // The mixed state counts as "not unticked": unticked gives upper height on and tolerance off,
    // mixed gives both on, ticked gives upper height off and tolerance on.
    wallsheetfields::vEnable(*this, IDC_TOLERANCE, nRoofState != BST_UNCHECKED);
}

// Selecting by message raises no CBN_SELCHANGE, so vOnTypeChange does not run and page 1 is not
// told. That prevents an endless exchange between pages, but the firewall rule has to be applied
// by hand.
void CRWallProp2::vShowType(int nIndex)
{
    SendDlgItemMessage(wallprop2::IDC_TYPE, CB_SETCURSEL, (WPARAM)nIndex, 0);
    vApplyFirewallRule();
}

void CRWallProp2::vOnTypeChange()
{
    // CB_GETCURSEL gives -1 when nothing is selected, and that value is passed on to page 1 as it
    // is.
    const int nSel = (int)SendDlgItemMessage(wallprop2::IDC_TYPE, CB_GETCURSEL, 0, 0);
    m_pSheet->m_page1.vSelectType(nSel);
    vApplyFirewallRule();
}

// Works from the type selected in the list, not from the walls' stored type, so it shows the
// effect before vApply runs. With no type found the boxes keep their state.
void CRWallProp2::vApplyFirewallRule()
{
    using namespace wallprop2;
    const int nSel = (int)SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL, 0, 0);
    const CRWallType* pType = wallsheetfields::pTypeAt(m_pSheet->m_pDoc, nSel);
    if (pType == nullptr)
        return;
    if (pType->m_nKind == CRWallType::KIND_FIREWALL)
    {
        CheckDlgButton(IDC_SPLIT, BST_CHECKED);
        wallsheetfields::vEnable(*this, IDC_SPLIT, false);
        CheckDlgButton(IDC_ROOF, BST_CHECKED);
        // Ticking the roof box from code raises no click, so the height and tolerance fields are
        // updated by this call.
        vOnRoofHeight();
    }
    else
    {
        CheckDlgButton(IDC_SPLIT, BST_UNCHECKED);
        wallsheetfields::vEnable(*this, IDC_SPLIT, true);
    }
}

// The tri-state values are -1 or another negative number when the walls should keep their own
// setting, hence the tests for 0 or more in the loop.
void CRWallProp2::vApply()
{
    using namespace wallprop2;
    const CRWallAr& aWalls = m_pSheet->m_aWalls;
    CRWallType* pType = wallsheetfields::pTypeAt(m_pSheet->m_pDoc, (int)SendDlgItemMessage(IDC_TYPE, CB_GETCURSEL, 0, 0));
    const int nOpenValue = wallsheetfields::nReadTriState(*this, IDC_OPENING);
    const int nSupportingValue = wallsheetfields::nReadTriState(*this, IDC_SUPPORTING);
    const int nSplitValue = wallsheetfields::nReadTriState(*this, IDC_SPLIT);
    const int nRoofValue = wallsheetfields::nReadTriState(*this, IDC_ROOF);
    const int nCategory = (int)SendDlgItemMessage(IDC_CATEGORY, CB_GETCURSEL, 0, 0);
    double dTol = 0.0;
    const bool bTol = wallsheetfields::bReadDouble(*this, IDC_TOLERANCE, dTol);
    const int aCoordIds[2][2] = {{IDC_FROM_X, IDC_FROM_Y}, {IDC_TO_X, IDC_TO_Y}};
    const int aHeightIds[2][2] = {{IDC_FROM_LOWER, IDC_FROM_UPPER}, {IDC_TO_LOWER, IDC_TO_UPPER}};
    // Describes this apply only, so it is cleared before the walls are visited and then raised by
    // the first wall whose split flag goes from 0 to set.
    m_bSplitNewlySet = false;
    CRPrintColorPtrAr aColours;
    vCollectColours(aWalls, aColours);
    // The colours need no step in the loop, since the array points into the walls.
    nApplyPrintColorControls(IsDlgButtonChecked(IDC_COLOUR_CHECK), &m_btnColour, aColours);
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
    {
        CRWall* pWall = wallsheetfields::pWallAt(aWalls, i);
        if (pType != nullptr)
            pWall->vSetType(pType);
        if (nOpenValue >= 0)
            pWall->bOpen = nOpenValue;
        if (nSupportingValue >= 0)
        {
            // The old value has to be compared before vSetSupporting overwrites it. The sheet's
            // flag is only raised, not cleared, so a change found in one wall survives the walls
            // after it.
            if ((pWall->bSupporting != 0) != (nSupportingValue != 0))
                m_pSheet->m_bUpdateModel = true;
            pWall->vSetSupporting(nSupportingValue != 0);
        }
        if (nSplitValue >= 0)
        {
            if (nSplitValue != 0 && pWall->bCutTruss == 0)
                m_bSplitNewlySet = true;
            pWall->bCutTruss = (BYTE)nSplitValue;
        }
        if (nRoofValue >= 0)
            pWall->nHeightFromRoof = nRoofValue;
        if (bTol)
            pWall->dTolerance = dTol;
        for (short n = 0; n < 2; ++n)
        {
            // Starts from the wall's own point so that an unread coordinate is kept: a wall end at
            // (10, 20) with 50 read for x and nothing for y moves to (50, 20).
            CGPoint p = pWall->Pnt(n);
            double d = 0.0;
            if (wallsheetfields::bReadDouble(*this, aCoordIds[n][0], d))
                p.x = d;
            if (wallsheetfields::bReadDouble(*this, aCoordIds[n][1], d))
                p.y = d;
            pWall->vSetPnt(n, p);
            // A wall joined end to end outside the edit keeps meeting this end.
            CRWall* pLink = pWall->pGetLink(n);
            // Linked walls that are in the list are left out, because this loop sets their ends
            // from the fields anyway.
            if (pWall->nGetLinkType(n) == CRWall::LINK_END && pLink != nullptr && !bInList(aWalls, pLink))
            {
                pLink->vSetPnt(wallsheetfields::nPartnerEnd(*pWall, n), p);
                pLink->bOutlineValid = 0;
            }
            // The columns of aHeightIds are lower then upper, and nLevel is both the column and
            // the level passed to vSetZ, so the two orders must agree.
            for (short nLevel = 0; nLevel < 2; ++nLevel)
                if (wallsheetfields::bReadDouble(*this, aHeightIds[n][nLevel], d))
                    pWall->vSetZ(n, nLevel, d);
        }
        if (nCategory >= 0)
            pWall->vSetCategory(nCategory);
        // Cleared after the last change, so that the outline is not taken as current with the old
        // shape.
        pWall->bOutlineValid = 0;
    }
}
