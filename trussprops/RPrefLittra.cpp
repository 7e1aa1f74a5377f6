/*
 * Edits mark formats, start values, colours and sizes per type family in one grid that is reused
 * for each family. OnInitDialog copies the catalogue into m_aRows, and vShowFamily swaps families
 * by committing the grid to the old family's rows before it writes the new ones. The width and
 * height fields are shared in the same way, and s_nShownFamily tells whose values are on screen.
 * The catalogue and the project settings stay untouched until OnOK, which resets the catalogue and
 * writes the rows back. The loose-timber width travels to and from the infill page through the
 * sheet.
 */
#include "trussprops/RPrefLittra.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "designlink/TypeSubTypes.h"
#include "dialogs/Hyperlink.h"
#include "dialogs/RPropSheet.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "project/RDisplayLevelDlg.h"
#include "runtime/DlgHelpers.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "trussedit/RDesignLinks.h"
#include "trussprops/RSteelBeamPlatePropPage.h"
#include "view3d/RColorTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kvprefmarks
{
constexpr UINT nMarksTemplateCt = 258;
constexpr UINT nQueryNewCodeCt = 32769;
constexpr WORD nLengthKindCt = 161, nDistanceKindCt = 33;
constexpr int nFamilyIdCt = 1022, nWidthIdCt = 1123, nHeightLabelIdCt = 1180, nHeightIdCt = 1203;
constexpr int nVerticalPlaceIdCt = 1169, nVerticalPlaceIntCt = 10, nSidePlaceIdCt = 1167, nSidePlaceIntCt = 0;
constexpr int nDisplayLevelIdCt = 1096, nDisplayLevelIntCt = 333;
constexpr int nGroupActiveIdCt = 1397, nGroupActiveIntCt = 70;
constexpr int nDirectionIdCt = 2077, nDirectionIntCt = 309;
constexpr UINT nDirectionListCt = 64354;
constexpr int nMinNumberIdCt = 1395, nMinNumberIntCt = 71, nMaxDistanceIdCt = 1396, nMaxDistanceRealCt = 39;
constexpr int nGroupDisplayLevelIdCt = 1097, nGroupDisplayLevelIntCt = 334;
constexpr int nGridIdCt = 1033, nApplyAllIdCt = 2051, nSteelPlateIdCt = 2052;
constexpr int nPrefixLabelIdCt = 1193, nPrefixIdCt = 1393, nPrefixTextCt = 9;
constexpr int nLinkMatchingIdCt = 1427, nLinkMatchingIntCt = 100;
constexpr UINT nFamilyNamesCt = 65183, nHeaderCt = 64239;
// The list position is the stored setting, here and for the side places, so reordering either
// array would change the meaning of saved projects.
constexpr UINT anVerticalPlacesCt[3] = {63103, 63104, 63105};
constexpr UINT anSidePlacesCt[3] = {62627, 63107, 62629};
constexpr int nTimberFamilyCt = 5, nTimberWidthRealCt = 28;
constexpr int nPlankHeightRealCt = 21, nBraceHeightRealCt = 27, nFloorHeightRealCt = 98;
constexpr int nUpdateMarksStageCt = 8, nUpdateGroupsStageCt = 64;
constexpr int nFirstRowsCt = 19;

// Grid columns count from 1. The order must match the column table in vSetupGrid and the header
// string.
enum : int { colName = 1, colFormat, colStart, colVisible, colActive, colColourOut, colColour, colSize, colShowLength };

CString strText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CRFormats* pCatalogue()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
}

// Null when the parent is another kind of sheet; callers then skip what they would have told it.
CRTrussPref* pSheetOf(CWnd* pPage) { return dynamic_cast<CRTrussPref*>(pPage->GetParent()); }

// The trimmed text, or an empty string when the control is missing. Callers use the empty result
// to tell "nothing entered" from an entered 0, which dGetValue alone would not show.
CString strEditText(CWnd* pPage, int nID)
{
    CString str;
    if (CWnd* p = pPage->GetDlgItem(nID))
        p->GetWindowText(str);
    return str.Trim();
}

// The colour a type without colour on output is drawn in.
COLORREF crPlain() { return crGetShadedColor(8, false, -1); }
} // namespace kvprefmarks

// The family whose rows are in the grid, or -1 for none. It is static and outlives the dialog, so
// OnInitDialog has to reset it before the first family is shown.
int CRPrefLittra::s_nShownFamily = -1;

BEGIN_MESSAGE_MAP(CRPrefLittra, CRPrefNoApply)
    ON_CBN_SELCHANGE(kvprefmarks::nFamilyIdCt, OnFamilyChange)
    ON_BN_CLICKED(kvprefmarks::nGroupActiveIdCt, OnGroupingActive)
    ON_EN_KILLFOCUS(kvprefmarks::nMinNumberIdCt, OnMinNumberLeft)
    ON_BN_CLICKED(kvprefmarks::nDisplayLevelIdCt, OnDisplayLevel)
    ON_BN_CLICKED(kvprefmarks::nGroupDisplayLevelIdCt, OnGroupDisplayLevel)
    ON_BN_CLICKED(kvprefmarks::nApplyAllIdCt, OnApplyAll)
    ON_BN_CLICKED(kvprefmarks::nSteelPlateIdCt, OnSteelPlate)
    ON_MESSAGE(SPM_CLICK, OnGridClick)
    ON_MESSAGE(SPM_DBLCLK, OnGridDoubleClick)
    ON_MESSAGE(SPM_DATACHANGE, OnGridChange)
    ON_MESSAGE(SPM_LEAVECELL, OnGridLeaveCell)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

CRPrefLittra::CRPrefLittra() : CRPrefNoApply(kvprefmarks::nMarksTemplateCt) {}

// The vectors run in parallel: index i in each of them is the same type. They must be cleared and
// filled together, or a type would get the values of its neighbour.
void CRPrefLittra::SRows::vClear()
{
    aNames.clear();
    aFormats.clear();
    aStarts.clear();
    aVisible.clear();
    aActive.clear();
    aColourOut.clear();
    aShowLength.clear();
    aColours.clear();
    aSizes.clear();
}

// Two boxes are exchanged with the settings here; the page's other controls are filled in
// OnInitDialog and read in OnOK.
void CRPrefLittra::DoDataExchange(CDataExchange* pDX)
{
    CRPrefNoApply::DoDataExchange(pDX);
    DDX_CommonCheck(pDX, 1394, 69);
    DDX_CommonCheck(pDX, 1552, 152);
}

// Makes a start value fit the way the format counts: '%' counts in numbers, '&' in letters. Single
// values are converted by their place in the alphabet, so "c" becomes "3" under '%' and "3"
// becomes "c" under '&'. What cannot be converted falls back to "1" or "a". An empty start, or a
// format with neither sign, is returned unchanged.
CString CRPrefLittra::strNormaliseStart(const CString& strFormat, const CString& strStart)
{
    const int nNumber = strFormat.Find('%'), nLetter = strFormat.Find('&');
    // When both signs occur, the first one in the format decides: "%&" counts in numbers and "&%"
    // in letters.
    const int nKind = nNumber >= 0 && (nLetter < 0 || nNumber < nLetter) ? 1 : nLetter >= 0 ? 2 : 0;
    if (nKind == 0 || strStart.IsEmpty())
        return strStart;
    bool bDigits = true, bLetters = true;
    for (int i = 0; i < strStart.GetLength(); ++i)
    {
        // The cast matters for accented letters: isdigit and isalpha are undefined for negative
        // values other than EOF.
        const unsigned char ch = (unsigned char)strStart[i];
        bDigits = bDigits && std::isdigit(ch);
        bLetters = bLetters && std::isalpha(ch);
    }
    CString str;
    if (nKind == 1)
    {
        if (bDigits)
            return strStart;
        // 'C' is lowered to 'c', code 99, and 99 - 96 gives 3. Longer text such as "ab", or a mix
        // such as "a1", has no single number and becomes "1".
        if (strStart.GetLength() == 1 && bLetters)
            str.Format("%d", std::tolower((unsigned char)strStart[0]) - 96);
        else
            str = "1";
        return str;
    }
    if (bLetters)
        return strStart;
    // "3" gives 99, which is 'c'. "27" gives 123, one past 'z', and "0" gives 96, one before 'a';
    // both become "a", as does mixed text, which enters with code 0.
    const int nCode = bDigits ? std::atoi(strStart) + 96 : 0;
    if (nCode >= 'a' && nCode <= 'z')
        str.Format("%c", nCode);
    else
        str = "a";
    return str;
}

// ---- opening -------------------------------------------------------------------

void CRPrefLittra::vSetupGrid()
{
    using namespace kvprefmarks;
    m_grid.SubclassDlgItem(nGridIdCt, this);
    const HWND h = m_grid.m_hWnd;
    // Column widths are fractions of the grid width. The entries stand in the order of the column
    // enum.
    const GSpreadColumn aColumns[9] = {{0.18f, GSPREAD_EDIT_LEFT, 40}, {0.11f, GSPREAD_EDIT_LEFT, 20},
                                       {0.08f, GSPREAD_EDIT_LEFT, 10}, {0.10f, 0, 0},
                                       {0.10f, 0, 0},                  {0.13f, 0, 0},
                                       {0.09f, 0, 0},                  {0.09f, GSPREAD_NUMBER_RIGHT, 8},
                                       {0.09f, 0, 0}};
    SpreadSetMaxCols(h, 9);
    m_grid.vDefineColumns(aColumns, 9, strText(nHeaderCt), TRUE);
    // These columns hold check boxes; vCommitGrid reads a cell as set only when its check value is
    // 1.
    for (int nCol : {colVisible, colActive, colColourOut, colShowLength})
        m_grid.vSetColCheckBox(nCol, false);
    SpreadSetMaxRows(h, nFirstRowsCt);
    SpreadSetColor(h, SP_ALL, SP_ALL, RGB(192, 192, 192), SP_COLOR_KEEP);
    // Without protection the locks that vShowFamily and vUpdateColourLock set would have no
    // effect.
    SpreadSetProtect(h, TRUE);
}

BOOL CRPrefLittra::OnInitDialog()
{
    using namespace kvprefmarks;
    CRPrefNoApply::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    CRFormats* pCat = pCatalogue();
    if (pDoc == nullptr || pCat == nullptr)
        return TRUE;
    CRCommon* pC = pDoc->pGetCommon();
    m_editWidth.bSubclassEdit(nWidthIdCt, this, nLengthKindCt);
    m_editHeight.bSubclassEdit(nHeightIdCt, this, nLengthKindCt);
    m_editDistance.bSubclassEdit(nMaxDistanceIdCt, this, nDistanceKindCt);
    bConvertDlgItemToHyperlink(m_hWnd, nSteelPlateIdCt);

    auto* pFamilies = static_cast<CComboBox*>(GetDlgItem(nFamilyIdCt));
    const bool bRestricted = pDoc->bIsRestricted();
    for (int f = 0; f < nFamilies; ++f)
    {
        // Wall panels have their marks on their own page.
        if (f == 9 || (bRestricted && !bFamilyHasSubTypes(f)))
            continue;
        // The family number is kept as item data because skipped families shift the list
        // positions: in a list kept in the order of adding, leaving out 9 puts family 10 at
        // position 9. nSelectedFamily reads it back.
        pFamilies->SetItemData(pFamilies->AddString(strText(nFamilyNamesCt + f)), (DWORD_PTR)f);
    }
    auto* pVertical = static_cast<CComboBox*>(GetDlgItem(nVerticalPlaceIdCt));
    auto* pSide = static_cast<CComboBox*>(GetDlgItem(nSidePlaceIdCt));
    for (int i = 0; i < 3; ++i)
    {
        pVertical->AddString(strText(anVerticalPlacesCt[i]));
        pSide->AddString(strText(anSidePlacesCt[i]));
    }
    vFillComboFromStrings(nDirectionListCt, static_cast<CComboBox*>(GetDlgItem(nDirectionIdCt)), TRUE, FALSE,
                          FALSE, "");

    // Every family is loaded at once, not just the shown one, because OnOK writes all of them back
    // after resetting the catalogue. A family missing here would lose its types' settings.
    for (int f = 0; f < nFamilies; ++f)
    {
        SRows& rows = m_aRows[f];
        rows.vClear();
        for (int v = 0; v < pCat->nGetVariantCount(f); ++v)
        {
            rows.aNames.push_back(pCat->GetTypeName(f, v));
            rows.aFormats.push_back(pCat->GetMarkFormat(f, v));
            rows.aStarts.push_back(pCat->GetStartText(f, v));
            rows.aVisible.push_back(pCat->bGetShowFlag(f, v));
            rows.aActive.push_back(pCat->bIsActive(f, v));
            rows.aColourOut.push_back(pCat->bGetTypeFlag(f, v));
            rows.aColours.push_back(pCat->crGetColor(f, v));
            rows.aSizes.push_back(pCat->dGetTypeValue(f, v));
            rows.aShowLength.push_back(pCat->bGetShowLength(f, v));
        }
        // A negative index means the family has no width setting of its own; its width then starts
        // at 0.
        const int nSetting = CRFormats::nGetWidthSettingIndex(f);
        m_adWidths[f] = nSetting >= 0 ? pC->dGetReal(nSetting) : 0.0;
    }
    m_bTimberWidthsDiffer = false;
    if (const int nTimber = pCat->nGetTimberEntryCount(); nTimber > 0)
    {
        // Loose timber can have a width per type. Widths within 0.1 of the first count as one:
        // 45.00 and 45.05 agree, 45 and 48 do not. When they agree, the catalogue's width replaces
        // the one just read from the settings.
        const double dFirst = pCat->dGetDouble(0);
        for (int i = 1; i < nTimber; ++i)
            if (std::fabs(pCat->dGetDouble(i) - dFirst) >= 0.1)
                m_bTimberWidthsDiffer = true;
        if (!m_bTimberWidthsDiffer)
            m_adWidths[nTimberFamilyCt] = dFirst;
    }
    m_dPlankHeight = pC->dGetReal(nPlankHeightRealCt);
    m_dBraceHeight = pC->dGetReal(nBraceHeightRealCt);
    m_dFloorHeight = pC->dGetReal(nFloorHeightRealCt);
    vSetupGrid();

    // A number left from an earlier dialog would do harm here: vShowFamily would commit the still
    // empty grid over that family's rows, or return at once if it is the family about to be shown.
    s_nShownFamily = -1;
    pFamilies->SetCurSel(0);
    // Called directly, because selecting an entry from code sends no change notification.
    vShowFamily(nSelectedFamily());

    pSide->SetCurSel(pC->nGetInt(nSidePlaceIntCt));
    pVertical->SetCurSel(pC->nGetInt(nVerticalPlaceIntCt));
    CheckDlgButton(nGroupActiveIdCt, pC->nGetInt(nGroupActiveIntCt) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CString str;
    str.Format("%d", (int)pC->nGetInt(nMinNumberIntCt));
    SetDlgItemText(nMinNumberIdCt, str);
    str.Format("%f", pC->dGetReal(nMaxDistanceRealCt));
    m_editDistance.vSetText(str, 2);
    static_cast<CComboBox*>(GetDlgItem(nDirectionIdCt))->SetCurSel(pC->nGetInt(nDirectionIntCt));
    SetDlgItemText(nPrefixIdCt, pC->strGetText(nPrefixTextCt));
    bool bSingle = false;
    double dWidth = 0;
    // The infill page may have been left before this page was first opened. Its width is newer
    // than the catalogue's and replaces it, which is why this comes after the family has been
    // shown.
    if (CRTrussPref* pSheet = pSheetOf(this); pSheet != nullptr && pSheet->bGetInfillWidth(bSingle, dWidth))
        vTakeInfillWidth(bSingle, dWidth);
    // Needs the check box state set above, as it enables the two grouping fields from it.
    OnGroupingActive();
    CheckDlgButton(nLinkMatchingIdCt, pC->nGetInt(nLinkMatchingIntCt) != 0 ? BST_CHECKED : BST_UNCHECKED);
    vUpdateApplyAll();
    m_nDisplayLevel = pC->nGetInt(nDisplayLevelIntCt);
    m_nGroupDisplayLevel = pC->nGetInt(nGroupDisplayLevelIntCt);
    // Cleared after the filling, so that only later changes count as colour edits.
    m_bColourCellsEdited = false;
    return TRUE;
}

// Returns -1 without a selection, which vShowFamily ignores.
int CRPrefLittra::nSelectedFamily() const
{
    auto* pFamilies = static_cast<CComboBox*>(GetDlgItem(kvprefmarks::nFamilyIdCt));
    if (pFamilies == nullptr || pFamilies->GetCurSel() < 0)
        return -1;
    return (int)pFamilies->GetItemData(pFamilies->GetCurSel());
}

// Families 3, 4 and 10 have a height. The pointer leads to the page's own member, so callers both
// read and write through it; null means the height field does not apply, and this includes the -1
// of "no family shown".
double* CRPrefLittra::pHeightOf(int nFamily)
{
    switch (nFamily)
    {
    case 3: return &m_dPlankHeight;
    case 4: return &m_dBraceHeight;
    case 10: return &m_dFloorHeight;
    default: return nullptr;
    }
}

// ---- the grid ------------------------------------------------------------------

void CRPrefLittra::vWriteRow(int nRow, const SRows& rows, int i)
{
    using namespace kvprefmarks;
    // Index i becomes grid row nRow; callers pass i + 1. The cells must have been unlocked and
    // cleared for the new family beforehand.
    const HWND h = m_grid.m_hWnd;
    SpreadSetData(h, colName, nRow, rows.aNames[i]);
    SpreadSetData(h, colFormat, nRow, rows.aFormats[i]);
    SpreadSetData(h, colStart, nRow, rows.aStarts[i]);
    m_grid.vSetCellCheck(colVisible, nRow, rows.aVisible[i] ? 1 : 0);
    m_grid.vSetCellCheck(colActive, nRow, rows.aActive[i] ? 1 : 0);
    m_grid.vSetCellCheck(colColourOut, nRow, rows.aColourOut[i] ? 1 : 0);
    // The colour is kept as the row's user data and not as cell text. vUpdateColourLock paints the
    // cell from it, so it must be called after this.
    SpreadSetRowUserData(h, nRow, (LONG)rows.aColours[i]);
    m_grid.vSetCellReal(colSize, nRow, rows.aSizes[i], 1);
    m_grid.vSetCellCheck(colShowLength, nRow, rows.aShowLength[i] ? 1 : 0);
}

// The colour of a type is chosen only while it is shown on output.
void CRPrefLittra::vUpdateColourLock(int nRow)
{
    using namespace kvprefmarks;
    const HWND h = m_grid.m_hWnd;
    // Without colour on output the cell is drawn plain, patterned and locked, but the user data
    // keeps the chosen colour. Checking the box again brings that colour back.
    const bool bOut = m_grid.nGetCellCheck(colColourOut, nRow) == 1;
    LONG lColour = 0;
    SpreadGetRowUserData(h, nRow, &lColour);
    SpreadSetColor(h, colColour, nRow, bOut ? (COLORREF)lColour : crPlain(), SP_COLOR_KEEP);
    SpreadSetCellChecker(h, colColour, nRow, bOut ? FALSE : TRUE);
    SpreadSetLock(h, colColour, nRow, bOut ? FALSE : TRUE);
}

void CRPrefLittra::vCommitGrid(int nFamily)
{
    using namespace kvprefmarks;
    // A family of -1 means the grid holds nobody's rows yet, so there is nothing to keep.
    if (nFamily < 0 || nFamily >= nFamilies || m_grid.m_hWnd == nullptr)
        return;
    const HWND h = m_grid.m_hWnd;
    SRows& rows = m_aRows[nFamily];
    // The stored rows are rebuilt from the grid rather than patched, so rows added by the user
    // come along.
    rows.vClear();
    for (int r = 1; r <= SpreadGetMaxRows(h); ++r)
    {
        const CString strName = m_grid.strGetCellText(colName, r);
        // A row without a name is not a type and is dropped. Named rows below it move up: if row
        // 21 is blank, row 22 is stored at index 20.
        if (strName.IsEmpty())
            continue;
        const CString strFormat = m_grid.strGetCellText(colFormat, r);
        rows.aNames.push_back(strName);
        rows.aFormats.push_back(strFormat);
        // Normalised again here because the start can be typed after the format, and OnGridChange
        // corrects it only when the format changes.
        rows.aStarts.push_back(strNormaliseStart(strFormat, m_grid.strGetCellText(colStart, r)));
        rows.aVisible.push_back(m_grid.nGetCellCheck(colVisible, r) == 1);
        rows.aActive.push_back(m_grid.nGetCellCheck(colActive, r) == 1);
        rows.aColourOut.push_back(m_grid.nGetCellCheck(colColourOut, r) == 1);
        LONG lColour = 0;
        SpreadGetRowUserData(h, r, &lColour);
        rows.aColours.push_back((COLORREF)lColour);
        // Keeps the size between 0.1 and 1000: an empty or zero cell becomes 0.1, and 5000 becomes
        // 1000.
        rows.aSizes.push_back(std::clamp(m_grid.dGetCellReal(colSize, r), 0.1, 1000.0));
        rows.aShowLength.push_back(m_grid.nGetCellCheck(colShowLength, r) == 1);
    }
}

void CRPrefLittra::vShowFamily(int nFamily)
{
    using namespace kvprefmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    CRFormats* pCat = pCatalogue();
    // Showing the family that is already in the grid would overwrite unsaved cells with the older
    // rows in m_aRows, so that case returns early.
    if (nFamily == s_nShownFamily || nFamily < 0 || pDoc == nullptr || pCat == nullptr || m_grid.m_hWnd == nullptr)
        return;
    const int nOld = s_nShownFamily;
    // Has to come before the grid is resized and cleared below, or the edits to the old family
    // would be lost.
    vCommitGrid(nOld);

    const HWND h = m_grid.m_hWnd;
    const SRows& rows = m_aRows[nFamily];
    // At least one row, so that a family without types still has a line to type in.
    SpreadSetMaxRows(h, std::max(rows.nCount(), 1));
    // Locks and patterns belong to the cells and would otherwise carry over from the previous
    // family.
    SpreadSetLock(h, SP_ALL, SP_ALL, FALSE);
    SpreadSetCellChecker(h, SP_ALL, SP_ALL, FALSE);
    for (int r = 1; r <= SpreadGetMaxRows(h); ++r)
    {
        // The previous family may have hidden this row.
        SpreadShowRow(h, r, TRUE);
        for (int c = colName; c <= colShowLength; ++c)
            SpreadSetData(h, c, r, "");
    }
    const bool bRestricted = pDoc->bIsRestricted();
    for (int i = 0; i < rows.nCount(); ++i)
    {
        const int nRow = i + 1;
        vWriteRow(nRow, rows, i);
        // Built-in types keep their names; types the user added after them can be renamed.
        if (i < nGetFamilyVariantCount(nFamily))
            SpreadSetLock(h, colName, nRow, TRUE);
        // Unavailable types are hidden rather than left out. vCommitGrid still reads a hidden row,
        // so its settings survive and the index of each type stays the same.
        if ((i < pCat->nGetVariantCount(nFamily) && pCat->bIsUnavailable(nFamily, i)) ||
            (bRestricted && !bIsTypeWithSubType(nFamily, i)) || (nFamily == 4 && (nRow == 2 || nRow == 3)))
            SpreadShowRow(h, nRow, FALSE);
    }
    if (nFamily == 1 || nFamily == 12)
        SpreadSetLock(h, colShowLength, SP_ALL, TRUE);

    // The width field still shows the old family's value at this point, so it is saved before the
    // new one is written. An empty field leaves the stored width alone.
    if (nOld >= 0)
        if (const CString strWidth = kvprefmarks::strEditText(this, nWidthIdCt); !strWidth.IsEmpty())
        {
            // A width typed for loose timber stands for all its types, so they no longer differ.
            m_adWidths[nOld] = m_editWidth.dGetValue();
            if (nOld == nTimberFamilyCt)
                m_bTimberWidthsDiffer = false;
        }
    CString str;
    // Family 12 shows no width, and differing loose-timber widths have no common number to show.
    // The empty field later tells vShowFamily, OnKillActive and OnOK that nothing was entered.
    if (nFamily == 12 || (nFamily == nTimberFamilyCt && m_bTimberWidthsDiffer))
        m_editWidth.SetWindowText("");
    else
    {
        str.Format("%.2f", m_adWidths[nFamily]);
        m_editWidth.vSetText(str, 2);
    }
    // The same handover as for the width: the old family's height is saved first, then the new one
    // is shown or the field is hidden.
    if (double* pOldHeight = pHeightOf(nOld))
        if (const CString strHeight = kvprefmarks::strEditText(this, nHeightIdCt); !strHeight.IsEmpty())
            *pOldHeight = m_editHeight.dGetValue();
    double* pHeight = pHeightOf(nFamily);
    if (pHeight != nullptr)
    {
        str.Format("%.2f", *pHeight);
        m_editHeight.vSetText(str, 2);
    }
    for (int nID : {nHeightLabelIdCt, nHeightIdCt})
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(pHeight != nullptr ? SW_SHOW : SW_HIDE);
    if (CWnd* p = GetDlgItem(nSteelPlateIdCt))
        p->ShowWindow(nFamily == 2 ? SW_SHOW : SW_HIDE);
    // Changed only now, after the old family's cells and fields have been saved.
    s_nShownFamily = nFamily;
    // Comes last because it needs the row's check box and user data, and because the lock reset
    // above would undo it.
    for (int r = 1; r <= rows.nCount(); ++r)
        vUpdateColourLock(r);
}

void CRPrefLittra::vUpdateApplyAll()
{
    using namespace kvprefmarks;
    // With no grid window nRow stays 0, so bRow is false before the grid is asked for anything.
    // The button works only from a named row, with the active cell in one of the two colour
    // columns.
    int nCol = 0, nRow = 0;
    if (m_grid.m_hWnd != nullptr)
        SpreadGetActiveCell(m_grid.m_hWnd, &nCol, &nRow);
    const bool bRow = nRow >= 1 && nRow <= SpreadGetMaxRows(m_grid.m_hWnd) &&
                      !m_grid.strGetCellText(colName, nRow).IsEmpty();
    if (CWnd* p = GetDlgItem(nApplyAllIdCt))
        p->EnableWindow(bRow && (nCol == colColourOut || nCol == colColour) ? TRUE : FALSE);
}

LRESULT CRPrefLittra::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    using namespace kvprefmarks;
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    // The low word of wParam is the control id; messages from another control are ignored.
    if (int(LOWORD(wParam)) != nGridIdCt || pCell == nullptr)
        return 0;
    if (pCell->Col == colColourOut && pCell->Row >= 1)
    {
        vUpdateColourLock(pCell->Row);
        m_bColourCellsEdited = true;
    }
    vUpdateApplyAll();
    return 0;
}

LRESULT CRPrefLittra::OnGridDoubleClick(WPARAM wParam, LPARAM lParam)
{
    using namespace kvprefmarks;
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    if (int(LOWORD(wParam)) != nGridIdCt || pCell == nullptr || pCell->Col != colColour || pCell->Row < 1)
        return 0;
    // The dialog opens with the kept colour, even while the cell is drawn plain.
    LONG lColour = 0;
    SpreadGetRowUserData(m_grid.m_hWnd, pCell->Row, &lColour);
    CColorDialog dlg((COLORREF)lColour, CC_RGBINIT, this);
    if (dlg.DoModal() != IDOK)
        return 0;
    SpreadSetRowUserData(m_grid.m_hWnd, pCell->Row, (LONG)dlg.GetColor());
    // Choosing a colour also turns on its output, since vUpdateColourLock would otherwise go on
    // drawing the cell plain.
    if (m_grid.nGetCellCheck(colColourOut, pCell->Row) != 1)
        m_grid.vSetCellCheck(colColourOut, pCell->Row, 1);
    vUpdateColourLock(pCell->Row);
    m_bColourCellsEdited = true;
    return 0;
}

// A new mark format may count in letters where the start is a number, or
// the other way round.
LRESULT CRPrefLittra::OnGridChange(WPARAM wParam, LPARAM lParam)
{
    using namespace kvprefmarks;
    const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
    if (int(LOWORD(wParam)) != nGridIdCt || pCell == nullptr)
        return 0;
    // Changing "A%" to "A&" with a start of 3 turns the start into "c". The cell is written only
    // when the text really changes.
    if (pCell->Col == colFormat && pCell->Row >= 1)
    {
        const CString strStart = m_grid.strGetCellText(colStart, pCell->Row);
        const CString strFitting = strNormaliseStart(m_grid.strGetCellText(colFormat, pCell->Row), strStart);
        if (strFitting != strStart)
            SpreadSetData(m_grid.m_hWnd, colStart, pCell->Row, strFitting);
    }
    if (pCell->Col == colColourOut || pCell->Col == colColour)
        m_bColourCellsEdited = true;
    vUpdateApplyAll();
    return 0;
}

// Moving into the last row makes room for one more type.
LRESULT CRPrefLittra::OnGridLeaveCell(WPARAM wParam, LPARAM lParam)
{
    const auto* pMove = reinterpret_cast<const SPREAD_LEAVECELL*>(lParam);
    if (int(LOWORD(wParam)) != kvprefmarks::nGridIdCt || pMove == nullptr)
        return 0;
    const int nRows = SpreadGetMaxRows(m_grid.m_hWnd);
    // With 19 rows, entering row 19 adds row 20. A spare row that stays without a name is dropped
    // by vCommitGrid.
    if (pMove->RowNew == nRows && nRows > 0)
    {
        SpreadSetMaxRows(m_grid.m_hWnd, nRows + 1);
        // The row gets the plain colour first, as user data of 0 would mean black once its box is
        // checked.
        SpreadSetRowUserData(m_grid.m_hWnd, nRows + 1, (LONG)kvprefmarks::crPlain());
        vUpdateColourLock(nRows + 1);
    }
    vUpdateApplyAll();
    return 0;
}

// New steel beams take their wall plate from the project's default plate.
void CRPrefLittra::OnSteelPlate()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetDefaultSteelBeamPlate() == nullptr)
        return;
    // The property page works on an array of plates, so the single default plate is wrapped in
    // one.
    CPBaseAr<CRSteelBeamPlate*> aPlates;
    aPlates.Add(pDoc->pGetDefaultSteelBeamPlate());
    CRSteelBeamPlatePropPage page(aPlates);
    CString strCaption;
    GetDlgItemText(kvprefmarks::nSteelPlateIdCt, strCaption);
    // The button's text serves as the caption, without its trailing dots and the '&' that marks
    // the shortcut key.
    strCaption.TrimRight(".");
    strCaption.Remove('&');
    CRPropPrefSheet sheet(strCaption, this);
    sheet.AddPage(&page);
    sheet.DoModal();
}

void CRPrefLittra::OnApplyAll()
{
    using namespace kvprefmarks;
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_grid.m_hWnd, &nCol, &nRow);
    // The active cell can lie outside the rows, and there is then no colour to copy.
    if (nRow < 1 || nRow > SpreadGetMaxRows(m_grid.m_hWnd))
        return;
    const int nOut = m_grid.nGetCellCheck(colColourOut, nRow);
    LONG lColour = 0;
    SpreadGetRowUserData(m_grid.m_hWnd, nRow, &lColour);
    for (int r = 1; r <= SpreadGetMaxRows(m_grid.m_hWnd); ++r)
    {
        // Nameless spare rows are skipped. Hidden rows are not, so types that are out of sight
        // take the colour as well. Other families are unaffected, since only the grid is changed.
        if (r == nRow || m_grid.strGetCellText(colName, r).IsEmpty())
            continue;
        m_grid.vSetCellCheck(colColourOut, r, nOut);
        SpreadSetRowUserData(m_grid.m_hWnd, r, lColour);
        vUpdateColourLock(r);
    }
    m_bColourCellsEdited = true;
}

// ---- other controls ------------------------------------------------------------

void CRPrefLittra::OnFamilyChange() { vShowFamily(nSelectedFamily()); }

void CRPrefLittra::OnGroupingActive()
{
    // The minimum number and the distance apply to grouping, so they can be edited only while it
    // is on.
    const BOOL bOn = IsDlgButtonChecked(kvprefmarks::nGroupActiveIdCt) == BST_CHECKED;
    for (int nID : {kvprefmarks::nMinNumberIdCt, kvprefmarks::nMaxDistanceIdCt})
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bOn);
}

void CRPrefLittra::OnMinNumberLeft()
{
    const CString str = kvprefmarks::strEditText(this, kvprefmarks::nMinNumberIdCt);
    // A group needs at least two. An empty or non-numeric field reads as 0 and is set to 2 as
    // well; OnOK applies the same lower limit in case the field never lost the focus.
    if (std::atoi(str) < 2)
        SetDlgItemText(kvprefmarks::nMinNumberIdCt, "2");
}

void CRPrefLittra::OnDisplayLevel()
{
    CRDisplayLevelDlg dlg(this, false);
    // The dialog works on the page's copy, which reaches the settings in OnOK. A result of -1 is
    // not taken over.
    dlg.m_nLevels = m_nDisplayLevel;
    if (dlg.DoModal() == IDOK && dlg.m_nLevels != -1)
        m_nDisplayLevel = dlg.m_nLevels;
}

void CRPrefLittra::OnGroupDisplayLevel()
{
    CRDisplayLevelDlg dlg(this, false);
    dlg.m_nLevels = m_nGroupDisplayLevel;
    if (dlg.DoModal() == IDOK && dlg.m_nLevels != -1)
        m_nGroupDisplayLevel = dlg.m_nLevels;
}

LRESULT CRPrefLittra::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // Another page can send this code through the sheet to reveal the prefix field. Returning 0
    // lets the query go on to the remaining pages.
    if (wParam == kvprefmarks::nQueryNewCodeCt)
        for (int nID : {kvprefmarks::nPrefixLabelIdCt, kvprefmarks::nPrefixIdCt})
            if (CWnd* p = GetDlgItem(nID))
                p->ShowWindow(SW_SHOW);
    return 0;
}

// ---- the loose-timber width between this page and the infill page ------------

void CRPrefLittra::vTakeInfillWidth(bool bSingle, double dWidth)
{
    using namespace kvprefmarks;
    // The edit belongs to whichever family is shown, so it is touched only for loose timber. The
    // window is tested too, because the static family number may stem from an earlier dialog while
    // this page has not been created yet.
    const bool bShown = s_nShownFamily == nTimberFamilyCt && m_editWidth.m_hWnd != nullptr;
    if (bSingle)
    {
        m_adWidths[nTimberFamilyCt] = dWidth;
        m_bTimberWidthsDiffer = false;
        if (bShown)
        {
            CString str;
            str.Format("%.2f", dWidth);
            m_editWidth.vSetText(str, 2);
        }
    }
    else
    {
        // The last common width stays in m_adWidths, but the flag keeps it from being shown or
        // stored.
        m_bTimberWidthsDiffer = true;
        if (bShown)
            m_editWidth.SetWindowText("");
    }
}

BOOL CRPrefLittra::OnKillActive()
{
    using namespace kvprefmarks;
    if (CRTrussPref* pSheet = pSheetOf(this); pSheet != nullptr && m_hWnd != nullptr)
    {
        // While loose timber is shown, the field is newer than m_adWidths, which is updated only
        // on a change of family or on OK. An empty field is reported as "no single width".
        if (s_nShownFamily == nTimberFamilyCt)
        {
            const bool bPresent = !strEditText(this, nWidthIdCt).IsEmpty();
            pSheet->vSetLooseTimberWidth(bPresent, bPresent ? m_editWidth.dGetValue() : 0.0);
        }
        else if (m_bTimberWidthsDiffer)
            pSheet->vSetLooseTimberWidth(false, 0.0);
        else
            pSheet->vSetLooseTimberWidth(true, m_adWidths[nTimberFamilyCt]);
        // Called after the width has been set, so that the sheet passes on the new value.
        pSheet->vSyncLooseTimberWidth(this);
    }
    return CRPrefNoApply::OnKillActive();
}

// ---- OK --------------------------------------------------------------------------

void CRPrefLittra::OnOK()
{
    using namespace kvprefmarks;
    CKapDoc* pDoc = pGetActiveDoc();
    CRFormats* pCat = pCatalogue();
    // If no family was ever shown, m_aRows was not completed from the catalogue, and writing it
    // back would wipe the types. Only the base class acts then.
    if (s_nShownFamily < 0 || pDoc == nullptr || pCat == nullptr || m_hWnd == nullptr)
    {
        CRPrefNoApply::OnOK();
        return;
    }
    CRCommon* pC = pDoc->pGetCommon();
    CRTrussPref* pSheet = pSheetOf(this);
    for (CParsedEdit* p : {&m_editWidth, &m_editHeight, &m_editDistance})
        p->vNormalize(1);
    // The shown family's edits exist only in the grid until now; the other families were committed
    // when they were left.
    vCommitGrid(s_nShownFamily);

    // The loose-timber sizes belong to the infill page: they survive the reset.
    std::vector<double> adTimberWidths;
    std::vector<short> anTimberValues;
    for (int i = 0; i < pCat->nGetTimberEntryCount(); ++i)
    {
        adTimberWidths.push_back(pCat->dGetDouble(i));
        anTimberValues.push_back(pCat->nGetAlternative(i));
    }
    // Must come after the loose-timber values are saved above and before the rows are written
    // below: the other way round, the reset would undo the user's settings.
    pCat->vSetDefaults(pDoc->eDesignCode);
    bool bBuiltInChanged = false;
    for (int f = 0; f < nFamilies; ++f)
    {
        const SRows& rows = m_aRows[f];
        for (int i = 0; i < rows.nCount(); ++i)
        {
            if (i < pCat->nGetVariantCount(f) &&
                (pCat->bGetShowFlag(f, i) != rows.aVisible[i] || pCat->bGetShowLength(f, i) != rows.aShowLength[i]))
                bBuiltInChanged = true;
            pCat->vSetTypeName(f, i, rows.aNames[i]);
            pCat->vSetMarkFormat(f, i, rows.aFormats[i]);
            pCat->vSetStartText(f, i, rows.aStarts[i]);
            pCat->vSetShowFlag(f, i, rows.aVisible[i]);
            pCat->vSetActive(f, i, rows.aActive[i]);
            pCat->vSetTypeFlag(f, i, rows.aColourOut[i]);
            pCat->vSetColor(f, i, rows.aColours[i]);
            pCat->vSetTextSize(f, i, rows.aSizes[i]);
            pCat->vSetShowLength(f, i, rows.aShowLength[i]);
            // A loose-timber type also needs an entry in the thickness table, which the restored
            // values below are written to.
            if (f == nTimberFamilyCt)
                pCat->vAddTimberEntry(i);
        }
    }
    // Types may have been added or dropped. With 7 saved widths and 9 entries now, the first 7 are
    // restored and the last 2 keep what they were given when added.
    const int nKeep = std::min((int)adTimberWidths.size(), pCat->nGetTimberEntryCount());
    for (int i = 0; i < nKeep; ++i)
    {
        pCat->vSetThickness(i, adTimberWidths[i]);
        pCat->vSetAlternative(i, anTimberValues[i]);
    }
    pCat->vWriteActiveFlags(CKapApp::strGetIniPath(TRUE));

    pC->vSetInt(nSidePlaceIntCt, static_cast<CComboBox*>(GetDlgItem(nSidePlaceIdCt))->GetCurSel());
    pC->vSetInt(nVerticalPlaceIntCt, static_cast<CComboBox*>(GetDlgItem(nVerticalPlaceIdCt))->GetCurSel());
    if (CRCommand* pCommand = pGetActiveCommand(); pCommand != nullptr && pCommand->bRefreshAfterUndo())
        pCommand->vRefreshAfterUndo();

    // The width field is read here for the shown family alone; the others were saved by
    // vShowFamily. An empty field keeps the earlier value.
    if (!strEditText(this, nWidthIdCt).IsEmpty())
    {
        m_adWidths[s_nShownFamily] = m_editWidth.dGetValue();
        if (s_nShownFamily == nTimberFamilyCt)
            m_bTimberWidthsDiffer = false;
    }
    // Loose timber is left out because its width may differ by type; the branches below deal with
    // it.
    for (int f = 0; f < nFamilies; ++f)
        if (const int nSetting = CRFormats::nGetWidthSettingIndex(f); f != nTimberFamilyCt && nSetting >= 0)
            pC->vSetReal(nSetting, m_adWidths[f]);
    // With differing widths the project setting is left alone, and the thicknesses restored above
    // stand.
    if (m_bTimberWidthsDiffer)
    {
        if (pSheet != nullptr)
            pSheet->vSetLooseTimberWidth(false, 0.0);
    }
    else
    {
        // A common width goes to the setting and to each thickness entry, replacing the ones
        // restored above.
        pC->vSetReal(nTimberWidthRealCt, m_adWidths[nTimberFamilyCt]);
        for (int i = 0; i < pCat->nGetTimberEntryCount(); ++i)
            pCat->vSetThickness(i, m_adWidths[nTimberFamilyCt]);
        if (pSheet != nullptr)
            pSheet->vSetLooseTimberWidth(true, m_adWidths[nTimberFamilyCt]);
    }
    if (double* pHeight = pHeightOf(s_nShownFamily); pHeight != nullptr && !strEditText(this, nHeightIdCt).IsEmpty())
        *pHeight = m_editHeight.dGetValue();
    pC->vSetReal(nPlankHeightRealCt, m_dPlankHeight);
    pC->vSetReal(nBraceHeightRealCt, m_dBraceHeight);
    pC->vSetReal(nFloorHeightRealCt, m_dFloorHeight);

    const int nActive = IsDlgButtonChecked(nGroupActiveIdCt) == BST_CHECKED ? 1 : 0;
    // An empty field gives 2 and "-4" gives 4.
    const int nMin = std::max(2, std::abs(std::atoi(strEditText(this, nMinNumberIdCt))));
    const double dDistance = m_editDistance.dGetValue();
    // Compared before the new values are stored, or nothing would ever seem changed. The distance
    // counts as changed only beyond 1.0: going from 600 to 600.5 is stored but does not regroup.
    const bool bGroupingChanged = nActive != pC->nGetInt(nGroupActiveIntCt) || nMin != pC->nGetInt(nMinNumberIntCt) ||
                                  std::fabs(dDistance - pC->dGetReal(nMaxDistanceRealCt)) > 1.0;
    pC->vSetInt(nGroupActiveIntCt, nActive);
    pC->vSetInt(nMinNumberIntCt, nMin);
    pC->vSetReal(nMaxDistanceRealCt, dDistance);
    // Without a selection the index is negative and the old direction stays.
    if (const int nDirection = static_cast<CComboBox*>(GetDlgItem(nDirectionIdCt))->GetCurSel(); nDirection >= 0)
        pC->vSetInt(nDirectionIntCt, nDirection);
    const CString strPrefix = strEditText(this, nPrefixIdCt);
    const bool bPrefixChanged = strPrefix != pC->strGetText(nPrefixTextCt);
    pC->vSetText(nPrefixTextCt, strPrefix);

    const int nLinkMatching = IsDlgButtonChecked(nLinkMatchingIdCt) == BST_CHECKED ? 1 : 0;
    if (nLinkMatching != pC->nGetInt(nLinkMatchingIntCt))
    {
        pC->vSetInt(nLinkMatchingIntCt, nLinkMatching);
        // The links depend on this setting, so they are rebuilt after it is stored.
        pDoc->pGetDesignLinks()->vRebuild(pDoc);
        if (pSheet != nullptr)
            pSheet->m_bUpdateViews = 1;
        // Without link matching, the trusses of one mark must agree by
        // themselves.
        bool bTrussChanged = false;
        // Turning link matching on needs no changes to the trusses; turning it off evens out those
        // that share a mark.
        if (nLinkMatching == 0)
        {
            CStringArray aMarks;
            vGetTrussMarks(*pDoc->pGetTrussAr(), aMarks);
            for (INT_PTR m = 0; m < aMarks.GetSize(); ++m)
            {
                CObArray aSame;
                vGetTrussesByMark(*pDoc->pGetTrussAr(), aMarks[m], aSame);
                bool bReturnsDiffer = false, bPliesDiffer = false;
                int nFewest = 0;
                for (INT_PTR i = 0; i < aSame.GetSize(); ++i)
                {
                    // Comparing each truss with the first is enough to find any difference within
                    // the mark. The fewest plies are collected in the same pass.
                    const auto* p = static_cast<const CRTruss*>(aSame[i]);
                    const auto* pFirst = static_cast<const CRTruss*>(aSame[0]);
                    bReturnsDiffer = bReturnsDiffer || p->bHasReturn() != pFirst->bHasReturn();
                    bPliesDiffer = bPliesDiffer || p->m_nPlies != pFirst->m_nPlies;
                    nFewest = i == 0 ? p->m_nPlies : std::min(nFewest, (int)p->m_nPlies);
                }
                for (INT_PTR i = 0; i < aSame.GetSize(); ++i)
                {
                    auto* p = static_cast<CRTruss*>(aSame[i]);
                    // If some trusses of a mark have a return and others do not, those that have
                    // one lose it.
                    if (bReturnsDiffer && p->bHasReturn())
                    {
                        p->vSetHasReturn(false);
                        // Its design files would give the girder back at
                        // their next read.
                        p->vWriteGirderKey(pDoc);
                        bTrussChanged = true;
                    }
                    // Plies of 2, 3 and 2 differ, so the truss with 3 is set to 2. Those already
                    // at the fewest are left alone.
                    if (bPliesDiffer && p->m_nPlies != nFewest)
                    {
                        p->vSetPlies(nFewest, false);
                        bTrussChanged = true;
                    }
                }
            }
        }
        // One update after all marks are done, and only if a truss was really changed.
        if (bTrussChanged)
            pDoc->vUpdateModel(nUpdateMarksStageCt);
    }
    // These changes affect how marks are drawn, not the model, so asking the sheet to refresh the
    // views is enough.
    if ((bPrefixChanged || bBuiltInChanged || m_bColourCellsEdited) && pSheet != nullptr)
        pSheet->m_bUpdateViews = 1;
    if (bGroupingChanged)
    {
        // Runs after the new grouping values are stored, because the update has to work with them.
        pDoc->vUpdateModel(nUpdateGroupsStageCt);
        if (pSheet != nullptr)
            pSheet->m_bUpdateViews = 1;
    }
    pC->vSetInt(nDisplayLevelIntCt, m_nDisplayLevel);
    pC->vSetInt(nGroupDisplayLevelIntCt, m_nGroupDisplayLevel);
    CRPrefNoApply::OnOK();
}
