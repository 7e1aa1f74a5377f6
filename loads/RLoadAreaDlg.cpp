/*
 * Lets the user edit one or several load areas in a property sheet with a load page and a style
 * page. The pages hold pointers to the areas and write to them in OnOK; until then edits to the
 * load page live in its controls. The load page's grid has a row of check boxes that switch
 * corners on and off, then one row per load case, with a column per corner and a last column for
 * the total. Clicks, edits and cell moves arrive through WindowProc, which keeps check boxes,
 * locks, totals and the marked corner in the preview in step. Loads are converted to the active
 * unit for display and back again when they are read from the grid.
 */
#include "loads/RLoadAreaDlg.h"

#include "core/GeomFunc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "loads/RLoadArea.h"
#include "loads/RUnit.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/NumberText.h"
#include "runtime/DlgHelpers.h"

namespace
{
constexpr UINT nLoadPageTemplateLa = 3096;
constexpr UINT nLoadPageCaptionLa = 61918;
constexpr UINT nStylePageCaptionLa = 61917;
constexpr UINT nSheetCaptionLa = 61931;
constexpr int nMarkIdLa = 1126;
constexpr int nResolutionIdLa = 1180;
constexpr int nAreaTextIdLa = 2294;
constexpr int nLevelIdLa = 1456;
constexpr int nHeightIdLa = 1091;
constexpr int nPreviewIdLa = 1047;
constexpr int nHideColumnsIdLa = 1036;
constexpr int nHideRowsIdLa = 1039;
constexpr int nGridIdLa = 1033;
constexpr UINT nAreaTextLa = 2295;
constexpr UINT nTotalHeaderLa = 2296;
constexpr UINT nCaseHeaderLa = 61963;
constexpr UINT nCornerRowTextLa = 61914;
constexpr UINT nLevelListLa = 65148;
constexpr WORD nResolutionCharsLa = 97;
constexpr WORD nHeightCharsLa = 225;
// Values and heights closer than this agree.
constexpr double dAgreeLa = 0.1;
constexpr double dSquareMetreLa = 1000.0 * 1000.0;
constexpr int nVisibleRowsLa = 13;
constexpr int nHeaderRowsLa = 3;
constexpr int nVisibleColumnsLa = 7;

// Compares each area with the first, so a single area agrees with itself and an empty list never
// touches an element.
template <class Value>
bool bAllAgreeLa(const CArray<CRLoadArea*, CRLoadArea*>& aAreas, Value CRLoadArea::*pMember)
{
    for (INT_PTR i = 1; i < aAreas.GetSize(); ++i)
        if (!(aAreas[i]->*pMember == aAreas[0]->*pMember))
            return false;
    return true;
}

// The tolerance is measured from the first area, not between the others: 99.95 and 100.05 both
// agree with a first value of 100.
bool bAllNearLa(const CArray<CRLoadArea*, CRLoadArea*>& aAreas, double CRLoadArea::*pMember)
{
    for (INT_PTR i = 1; i < aAreas.GetSize(); ++i)
        if (std::fabs(aAreas[i]->*pMember - aAreas[0]->*pMember) > dAgreeLa)
            return false;
    return true;
}

// Null without an active document; the conversions below then fall back to a fixed factor of 1000.
CRUnit* pActiveUnitLa()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetUnit() : nullptr;
}

// Without a unit, 2500 is shown as 2.5; dToStoredLa is the inverse and must keep the same fallback
// factor.
double dToShownLa(CRUnit* pUnit, double dStored)
{
    return pUnit != nullptr ? pUnit->dConvert(CRUnit::QUANTITY_DEAD_LOAD, dStored, true) : dStored / 1000.0;
}

double dToStoredLa(CRUnit* pUnit, double dShown)
{
    return pUnit != nullptr ? pUnit->dConvert(CRUnit::QUANTITY_DEAD_LOAD, dShown, false) : dShown * 1000.0;
}

// pszTitle points into the buffer of m_strCaption, so the caption must stay unchanged for as long
// as the page uses it. The pointer is dropped before a new text is loaded, and without a loaded
// text the flag stays off and the title comes from the dialog template.
void vSetTitleLa(CPropertyPage& page, UINT nCaption)
{
    page.m_strCaption.Empty();
    page.m_psp.dwFlags &= ~PSP_USETITLE;
    page.m_psp.pszTitle = nullptr;
    if (nCaption != 0 && page.m_strCaption.LoadString(nCaption))
    {
        page.m_psp.dwFlags |= PSP_USETITLE;
        page.m_psp.pszTitle = page.m_strCaption;
    }
}

// Text alignment of a corner number by the direction it is written in.
UINT nCornerAlignLa(double dDegrees)
{
    // Anchors the text at the side that faces the corner, so it grows away from the outline: at 45
    // degrees it extends up and to the right, at 225 down and to the left.
    if (dDegrees < 90.0)
        return TA_BASELINE | TA_LEFT;
    if (dDegrees < 180.0)
        return TA_BASELINE | TA_RIGHT;
    if (dDegrees < 270.0)
        return TA_TOP | TA_RIGHT;
    return TA_TOP | TA_LEFT;
}

double dDirectionLa(double dx, double dy)
{
    // atan2 gives -180 to 180; the result is brought into [0, 360), the range that nCornerAlignLa
    // and the angle comparison in DrawItem count on.
    double d = std::atan2(dy, dx) * 180.0 / M_PI;
    while (d < 0.0)
        d += 360.0;
    while (d >= 360.0)
        d -= 360.0;
    return d;
}
}

// The grid is filled with this text and OnOK reads the loads back from the grid, so the precision
// chosen here also bounds what is stored.
CString strFormatLoad(double dStored, CRUnit* pUnit)
{
    const double dShown = dToShownLa(pUnit, dStored);
    const bool bKilo = pUnit == nullptr || pUnit->bIsBaseUnit(false);
    CString strText;
    vFormatDouble(dShown, strText, bKilo ? 3 : 1, 0);
    return strText;
}

// ------------------------------------------------------------ polygon button

CRPolygonButton::~CRPolygonButton()
{
    // The button owns the outlines that vAddPolygon allocates.
    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
        delete m_aPolygons[i];
}

// Copies the corner points, so the preview shows the outline as it was at this moment and does not
// depend on the area afterwards.
void CRPolygonButton::vAddPolygon(const CRLoadArea* pArea)
{
    auto* pOutline = new CGPointArray;
    pOutline->Append(pArea->m_aPnts);
    m_aPolygons.Add(pOutline);
}

void CRPolygonButton::vSetMarkedCorner(int nIndex)
{
    // Any negative index means no mark. The upper limit is checked while drawing, separately for
    // each polygon, since they may differ in corner count.
    m_nMarkedCorner = nIndex < 0 ? -1 : nIndex;
}

// Fits all outlines together into the button at one common scale, then draws each with its corner
// numbers and, if set, a circle round the marked corner. The background is filled first, so that
// an earlier mark disappears and a button without points is still cleared.
void CRPolygonButton::DrawItem(LPDRAWITEMSTRUCT lpDis)
{
    CDC* pDC = CDC::FromHandle(lpDis->hDC);
    if (pDC == nullptr)
        return;
    const RECT rc = lpDis->rcItem;
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));

    bool bAny = false;
    double dMinX = 0, dMinY = 0, dMaxX = 0, dMaxY = 0;
    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
        for (INT_PTR k = 0; k < m_aPolygons[i]->GetSize(); ++k)
        {
            const CGPoint& p = m_aPolygons[i]->GetAt(k);
            if (!bAny)
            {
                dMinX = dMaxX = p.x;
                dMinY = dMaxY = p.y;
                bAny = true;
            }
            dMinX = std::min(dMinX, p.x);
            dMaxX = std::max(dMaxX, p.x);
            dMinY = std::min(dMinY, p.y);
            dMaxY = std::max(dMaxY, p.y);
        }
    if (!bAny)
        return;
    // A margin of a fifth on every side leaves room for the numbers.
    const double dMarginX = (dMaxX - dMinX) * 0.2, dMarginY = (dMaxY - dMinY) * 0.2;
    dMinX -= dMarginX;
    dMaxX += dMarginX;
    dMinY -= dMarginY;
    dMaxY += dMarginY;
    // The lower limit avoids a division by zero when all points share one x or one y.
    const double dWidth = std::max(dMaxX - dMinX, 1e-9), dHeight = std::max(dMaxY - dMinY, 1e-9);
    const double dClientW = rc.right - rc.left, dClientH = rc.bottom - rc.top;
    // The smaller factor is used for both axes, so shapes are not distorted. An outline of 10000
    // by 5000 grows to 14000 by 7000 with its margins; in a button of 140 by 100 the factors are
    // 0.01 and about 0.0143, and 0.01 is used.
    const double dScale = std::min(dClientW / dWidth, dClientH / dHeight);
    const double dCentreX = (dMinX + dMaxX) / 2.0, dCentreY = (dMinY + dMaxY) / 2.0;
    auto toDevice = [&](const CGPoint& p) {
        POINT pt;
        pt.x = nDeviceCoordinate(std::round(rc.left + dClientW / 2.0 + (p.x - dCentreX) * dScale));
        pt.y = nDeviceCoordinate(std::round(rc.top + dClientH / 2.0 - (p.y - dCentreY) * dScale));
        return pt;
    };

    // The device context belongs to the caller, so background mode and text alignment are saved
    // here and put back at the end.
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->GetTextAlign();
    for (INT_PTR i = 0; i < m_aPolygons.GetSize(); ++i)
    {
        const CGPointArray& a = *m_aPolygons[i];
        const INT_PTR n = a.GetSize();
        if (n == 0)
            continue;
        const POINT ptFirst = toDevice(a[0]);
        pDC->MoveTo(ptFirst);
        // Runs up to n inclusive: the last step wraps to corner 0 and closes the outline.
        for (INT_PTR k = 1; k <= n; ++k)
            pDC->LineTo(toDevice(a[k % n]));
        for (INT_PTR k = 0; k < n; ++k)
        {
            const POINT pt = toDevice(a[k]);
            const POINT ptPrev = toDevice(a[(k + n - 1) % n]);
            const POINT ptNext = toDevice(a[(k + 1) % n]);
            // Device y grows downwards: directions are taken with y up.
            const double dToPrev = dDirectionLa(ptPrev.x - pt.x, pt.y - ptPrev.y);
            const double dToNext = dDirectionLa(ptNext.x - pt.x, pt.y - ptNext.y);
            double dLow = std::min(dToPrev, dToNext), dHigh = std::max(dToPrev, dToNext);
            // Halfway round the larger of the two angles between the edges.
            double dHalf = (dLow + dHigh) / 2.0;
            // The mean of the two directions lies in the sector between them, which is the smaller
            // one if they are less than 180 apart. At the lower left corner of a rectangle the
            // edges run at 0 and 90, so 45 is turned to 225, outside the shape. At a corner with
            // edges at 0 and 270 the mean of 135 is already right.
            if (dHigh - dLow < 180.0)
                dHalf += 180.0;
            if (dHalf >= 360.0)
                dHalf -= 360.0;
            const double dRad = dHalf * M_PI / 180.0;
            // Sets the number four pixels off the corner; y is subtracted because device y grows
            // downwards.
            const int x = pt.x + (int)std::lround(4.0 * std::cos(dRad));
            const int y = pt.y - (int)std::lround(4.0 * std::sin(dRad));
            pDC->SetTextAlign(nCornerAlignLa(dHalf));
            CString strNumber;
            // Numbered from 1, to match the corner columns in the header of the load page's grid.
            strNumber.Format("%d", (int)k + 1);
            pDC->TextOut(x, y, strNumber);
        }
        if (m_nMarkedCorner >= 0 && m_nMarkedCorner < n)
        {
            const POINT pt = toDevice(a[m_nMarkedCorner]);
            CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
            CPen* pOldPen = pDC->SelectObject(&pen);
            // An empty brush keeps the circle from covering the corner and its edges.
            CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Ellipse(pt.x - 4, pt.y - 4, pt.x + 4, pt.y + 4);
            // The pen must be out of the device context before it is destroyed at the end of this
            // block, since GDI cannot delete an object that is still selected.
            pDC->SelectObject(pOldPen);
            if (pOldBrush != nullptr)
                pDC->SelectObject((HGDIOBJ)pOldBrush->m_hObject);
        }
    }
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldBk);
}

// ------------------------------------------------------------------ load page

CRLoadAreaLoadPage::CRLoadAreaLoadPage(CRLoadArea* pDefault)
    : CRPropPage(nLoadPageTemplateLa, nLoadPageCaptionLa), m_bDefault(true)
{
    // The page keeps the pointer and writes through it in OnOK, so the area must outlive the page.
    m_aAreas.Add(pDefault);
}

CRLoadAreaLoadPage::CRLoadAreaLoadPage(const CArray<CRLoadArea*, CRLoadArea*>& aAreas)
    : CRPropPage(nLoadPageTemplateLa), m_bDefault(false)
{
    // Copies the pointers, not the areas. The list must hold at least one area, because the page
    // reads element 0 without asking.
    m_aAreas.Copy(aAreas);
}

double CRLoadAreaLoadPage::dAreaSquareMetres() const
{
    return m_aAreas[0]->dGetArea() / dSquareMetreLa;
}

// Column 1 holds the case names, columns 2 to n + 1 the corners and n + 2 the total: with four
// corners the total is in column 6.
int CRLoadAreaLoadPage::nTotalColumn() const
{
    return m_aAreas[0]->nGetCornerCount() + 2;
}

// A value is shown only if all areas agree on it. A field left blank here tells OnOK to leave each
// area's own value alone, so opening and confirming the sheet does not level out differences.
BOOL CRLoadAreaLoadPage::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    const CRLoadArea* pFirst = m_aAreas[0];
    if (bAllAgreeLa(m_aAreas, &CRLoadArea::m_strMark))
        SetDlgItemText(nMarkIdLa, pFirst->m_strMark);
    m_editResolution.bSubclassEdit(nResolutionIdLa, this, nResolutionCharsLa);
    if (bAllNearLa(m_aAreas, &CRLoadArea::m_dResolution))
        m_editResolution.vSetValue(pFirst->m_dResolution, 1);
    CString strPattern, strArea;
    strPattern.LoadString(nAreaTextLa);
    strArea.Format(strPattern, pFirst->dGetArea() / dSquareMetreLa);
    SetDlgItemText(nAreaTextIdLa, strArea);
    m_editHeight.bSubclassEdit(nHeightIdLa, this, nHeightCharsLa);
    if (bAllNearLa(m_aAreas, &CRLoadArea::m_dLevelHeight))
        m_editHeight.vSetValue(pFirst->m_dLevelHeight, 1);
    m_cbLevel.SubclassDlgItem(nLevelIdLa, this);
    vFillCombo(nLevelListLa, &m_cbLevel, TRUE, FALSE, FALSE);
    if (bAllAgreeLa(m_aAreas, &CRLoadArea::m_nLevel))
        m_cbLevel.SetCurSel(pFirst->m_nLevel);

    const std::pair<int, bool CRLoadArea::*> hides[] = {{nHideColumnsIdLa, &CRLoadArea::m_bHideColumns},
                                                        {nHideRowsIdLa, &CRLoadArea::m_bHideRows}};
    for (const auto& [nId, pFlag] : hides)
    {
        auto* pBox = (CButton*)GetDlgItem(nId);
        if (bAllAgreeLa(m_aAreas, pFlag))
        {
            // Once the areas agree, the box needs only two states and is made a plain automatic
            // check box. Otherwise it shows the third state, which OnOK reads as no change.
            pBox->SetButtonStyle(BS_AUTOCHECKBOX);
            pBox->SetCheck(pFirst->*pFlag ? BST_CHECKED : BST_UNCHECKED);
        }
        else
            pBox->SetCheck(BST_INDETERMINATE);
    }

    m_btnPolygon.SubclassDlgItem(nPreviewIdLa, this);
    if (m_bDefault)
        m_btnPolygon.ShowWindow(SW_HIDE);
    else
        for (INT_PTR i = 0; i < m_aAreas.GetSize(); ++i)
            m_btnPolygon.vAddPolygon(m_aAreas[i]);

    // The grid comes first, because both hide steps read its check boxes and values.
    vFillGrid();
    vApplyHideColumns();
    vApplyHideRows();
    return TRUE;
}

// Builds the grid from the first area: column layout, check boxes and locks, then the values, and
// the totals last because they depend on which boxes are checked.
void CRLoadAreaLoadPage::vFillGrid()
{
    if (!bHasGrid())
    {
        GetDlgItem(nGridIdLa)->ShowWindow(SW_HIDE);
        return;
    }
    m_grid.SubclassDlgItem(nGridIdLa, this);
    const CRLoadArea* pArea = m_aAreas[0];
    CRUnit* pUnit = pActiveUnitLa();
    const int nCorners = pArea->nGetCornerCount();
    const int nCases = (int)pArea->m_aLoadCases.GetSize();
    const int nCols = nCorners + 2;
    const HWND h = m_grid.m_hWnd;
    SpreadSetMaxCols(h, nCols);
    SpreadSetMaxRows(h, nCases + 1);

    // The name column takes what seven columns leave; at most thirteen rows
    // and seven columns are seen at once, the rest scrolls. The rows share
    // the height with a header of three rows, room for the total's header
    // wrapped in its column.
    RECT rcClient {};
    SpreadGetClientRect(h, &rcClient);
    const int nSeen = std::min(nCols, nVisibleColumnsLa);
    // The name column is two shares wide and the others one, so the visible columns fill the width
    // exactly. With four corners there are six columns and seven shares: 2/7 for the names and 1/7
    // for each of the other five.
    const float fNumber = 1.0f / (float)(nSeen + 1);
    std::vector<GSpreadColumn> defs((size_t)nCols);
    defs[0] = {2.0f * fNumber, GSPREAD_EDIT_LEFT, 64};
    for (int c = 1; c < nCols; ++c)
        defs[(size_t)c] = {fNumber, GSPREAD_NUMBER_RIGHT, 8};
    CString strCaseHeader, strUnitHeader, strTotal;
    strCaseHeader.LoadString(nCaseHeaderLa);
    strUnitHeader.Format(strCaseHeader, pUnit != nullptr ? (LPCTSTR)pUnit->strGetUnitName(0) : "");
    strTotal.LoadString(nTotalHeaderLa);
    // One string carries all headers, separated by vertical bars, in column order.
    CString strHeaders = strUnitHeader;
    for (int k = 1; k <= nCorners; ++k)
    {
        CString strNumber;
        strNumber.Format("|%d", k);
        strHeaders += strNumber;
    }
    strHeaders += "|" + strTotal;
    m_grid.vDefineColumns(defs.data(), nCols, strHeaders, TRUE);
    if (const int nClientHeight = rcClient.bottom - rcClient.top; nClientHeight > 0)
    {
        // The factor 0.75 turns pixels into points at 96 pixels per inch. A height of 320 pixels
        // is 240 points; over 13 rows plus 3 for the header that makes 15 points a row and 45 for
        // the header.
        const double dRowPoints = double(nClientHeight) * 0.75 / double(nVisibleRowsLa + nHeaderRowsLa);
        SpreadSetRowHeight(h, SP_ALL, dRowPoints);
        SpreadSetRowHeight(h, 0, dRowPoints * nHeaderRowsLa);
    }

    CString strCornerRow;
    strCornerRow.LoadString(nCornerRowTextLa);
    m_grid.vSetCellStatic(1, 1, strCornerRow, 0);
    for (int c = 2; c <= nCols; ++c)
    {
        m_grid.vSetCellCheckBox(c, 1, false);
        // The total column fails the first condition, so it starts unchecked and locked. Corners
        // without an entry in m_abActiveCorners count as inactive.
        const bool bActive = c <= nCorners + 1 && c - 2 < pArea->m_abActiveCorners.GetSize()
            && pArea->m_abActiveCorners[c - 2];
        m_grid.vSetCellCheck(c, 1, bActive ? 1 : 0);
        vSetColumnLock(c, !bActive);
    }
    // Locked cells refuse input only while the sheet is protected.
    SpreadSetProtect(h, TRUE);

    const double dArea = dAreaSquareMetres();
    for (int r = 0; r < nCases; ++r)
    {
        const CRLoadInfo* pCase = pArea->m_aLoadCases[r];
        // Load case r sits in row r + 2, below the check boxes; OnOK uses the same offset to read
        // it back.
        SpreadSetData(h, 1, r + 2, pCase->m_strName);
        for (int k = 0; k < nCorners; ++k)
        {
            const double dValue = k < pCase->m_adValues.GetSize() ? pCase->m_adValues[k] : 0.0;
            SpreadSetData(h, k + 2, r + 2, strFormatLoad(dValue, pUnit));
        }
    }
    int nOnly = -1;
    // A total is given only for a single active corner, since CRLoadArea::dGetLoadAt then returns
    // that corner's value everywhere and load times area is the whole force: 2.5 over 12 square
    // metres gives 30. With several corners the load varies over the area and the column shows 0.
    if (nCheckedCorners(nOnly) == 1)
        for (int r = 0; r < nCases; ++r)
        {
            const CRLoadInfo* pCase = pArea->m_aLoadCases[r];
            const int k = nOnly - 2;
            const double dValue = k < pCase->m_adValues.GetSize() ? pCase->m_adValues[k] : 0.0;
            SpreadSetData(h, nCols, r + 2, strFormatLoad(dValue * dArea, pUnit));
        }
    else
        for (int r = 0; r < nCases; ++r)
            SpreadSetData(h, nCols, r + 2, "0");
}

void CRLoadAreaLoadPage::vSetColumnLock(int nCol, bool bLock)
{
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    // The row-1 box stays clickable so the column can be switched back on.
    for (int r = 2; r <= nRows; ++r)
        SpreadSetLock(h, nCol, r, bLock ? TRUE : FALSE);
}

// The total column is left out of the count. nOnlyColumn receives the last checked column, so it
// identifies the active corner only when the result is 1.
int CRLoadAreaLoadPage::nCheckedCorners(int& nOnlyColumn)
{
    int nCount = 0;
    nOnlyColumn = -1;
    for (int c = 2; c < nTotalColumn(); ++c)
        if (m_grid.nGetCellCheck(c, 1) == 1)
        {
            ++nCount;
            nOnlyColumn = c;
        }
    return nCount;
}

// Brings the total column in line with the check boxes. With exactly one active corner all totals
// are computed again from the grid, not from the area, so edits that are not yet stored are
// included.
void CRLoadAreaLoadPage::vRefreshTotals()
{
    const HWND h = m_grid.m_hWnd;
    const int nTotal = nTotalColumn();
    const int nRows = SpreadGetMaxRows(h);
    CRUnit* pUnit = pActiveUnitLa();
    int nOnly = -1;
    if (nCheckedCorners(nOnly) == 1)
    {
        const double dArea = dAreaSquareMetres();
        for (int r = 2; r <= nRows; ++r)
        {
            const double dStored = dToStoredLa(pUnit, m_grid.dGetCellReal(nOnly, r));
            SpreadSetData(h, nTotal, r, strFormatLoad(dStored * dArea, pUnit));
        }
        return;
    }
    // Without a single active corner a total cannot be turned back into corner values, so the
    // column is switched off and locked again, even if the user has just checked it.
    m_grid.vSetCellCheck(nTotal, 1, 0);
    vSetColumnLock(nTotal, true);
    for (int r = 2; r <= nRows; ++r)
        SpreadSetData(h, nTotal, r, "0");
}

// The order matters: the box is switched first, then vRefreshTotals may take back a check on the
// total column, and only after that are columns hidden by their final state.
void CRLoadAreaLoadPage::vOnGridClick(int nCol, int nRow)
{
    if (!bHasGrid() || nRow != 1 || nCol < 2 || nCol > nTotalColumn())
        return;
    const bool bSet = m_grid.nGetCellCheck(nCol, 1) != 1;
    m_grid.vSetCellCheck(nCol, 1, bSet ? 1 : 0);
    vSetColumnLock(nCol, !bSet);
    vRefreshTotals();
    vApplyHideColumns();
}

// Keeps corner value and total consistent while exactly one corner is active. Either may be edited
// and the other follows: a total of 30 over 12 square metres sets the corner to 2.5, and a corner
// value of 2.5 sets the total to 30.
void CRLoadAreaLoadPage::vOnGridChange(int nCol, int nRow)
{
    if (!bHasGrid() || nCol < 2 || nRow < 2)
        return;
    int nOnly = -1;
    if (nCheckedCorners(nOnly) != 1)
        return;
    CRUnit* pUnit = pActiveUnitLa();
    const double dArea = dAreaSquareMetres();
    const HWND h = m_grid.m_hWnd;
    const int nTotal = nTotalColumn();
    if (nCol == nTotal)
    {
        // Without an area the total cannot be spread, so the corner keeps its value.
        if (dArea <= 0.0)
            return;
        const double dStored = dToStoredLa(pUnit, m_grid.dGetCellReal(nTotal, nRow));
        SpreadSetData(h, nOnly, nRow, strFormatLoad(dStored / dArea, pUnit));
    }
    else
    {
        const double dStored = dToStoredLa(pUnit, m_grid.dGetCellReal(nCol, nRow));
        SpreadSetData(h, nTotal, nRow, strFormatLoad(dStored * dArea, pUnit));
    }
}

void CRLoadAreaLoadPage::vOnGridMove(int nCol, int nRow)
{
    if (m_bDefault)
        return;
    // Column 2 is corner 0. The name column and the header row clear the mark; the total column
    // gives an index equal to the corner count, which DrawItem skips.
    m_btnPolygon.vSetMarkedCorner(nCol >= 2 && nRow > 0 ? nCol - 2 : -1);
    m_btnPolygon.Invalidate();
    // Repaints at once instead of waiting for the next paint message, so the mark follows the cell
    // cursor.
    m_btnPolygon.UpdateWindow();
}

void CRLoadAreaLoadPage::vApplyHideColumns()
{
    if (!bHasGrid())
        return;
    const bool bHide = IsDlgButtonChecked(nHideColumnsIdLa) == BST_CHECKED;
    // Counts the total column too, so it is hidden along with the inactive corners unless its box
    // is checked.
    for (int c = 2; c <= nTotalColumn(); ++c)
        m_grid.vShowColumn(c, !bHide || m_grid.nGetCellCheck(c, 1) == 1 ? 1 : 0);
}

// Hides the cases whose corner values and total are all close to zero in the shown unit. Starting
// at row 2 keeps the check boxes visible. It runs when the page opens and when the box is clicked,
// not after an edit, so a row does not vanish while values are typed into it.
void CRLoadAreaLoadPage::vApplyHideRows()
{
    if (!bHasGrid())
        return;
    const bool bHide = IsDlgButtonChecked(nHideRowsIdLa) == BST_CHECKED;
    const HWND h = m_grid.m_hWnd;
    const int nRows = SpreadGetMaxRows(h);
    for (int r = 2; r <= nRows; ++r)
    {
        bool bEmpty = true;
        for (int c = 2; c <= nTotalColumn() && bEmpty; ++c)
            bEmpty = std::fabs(m_grid.dGetCellReal(c, r)) <= dAgreeLa;
        SpreadShowRow(h, r, bHide && bEmpty ? FALSE : TRUE);
    }
}

void CRLoadAreaLoadPage::vOnLevelChange()
{
    const int nLevel = m_cbLevel.GetCurSel();
    if (nLevel < 0)
        return;
    // Proposes the height of the chosen level, but only if it is the same for all areas. Otherwise
    // the field keeps its content, as one number could not fit them all.
    CKapDoc* pDoc = pGetActiveDoc();
    const double dFirst = m_aAreas[0]->dGetLevelHeight(pDoc, nLevel);
    for (INT_PTR i = 1; i < m_aAreas.GetSize(); ++i)
        if (std::fabs(m_aAreas[i]->dGetLevelHeight(pDoc, nLevel) - dFirst) > dAgreeLa)
            return;
    m_editHeight.vSetValue(dFirst, 1);
}

BOOL CRLoadAreaLoadPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    if (nId == nHideColumnsIdLa && nCode == BN_CLICKED)
        vApplyHideColumns();
    else if (nId == nHideRowsIdLa && nCode == BN_CLICKED)
        vApplyHideRows();
    else if (nId == nLevelIdLa && nCode == CBN_SELCHANGE)
        vOnLevelChange();
    // Passed on in every case, so the base class sees the commands handled above as well.
    return CRPropPage::OnCommand(wParam, lParam);
}

LRESULT CRLoadAreaLoadPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The grid's messages carry its control id in the low word of wParam and a cell structure in
    // lParam; both are checked before lParam is cast.
    if ((int)LOWORD(wParam) == nGridIdLa && lParam != 0)
    {
        if (message == SPM_CLICK)
        {
            const auto* pCell = (const SPREAD_CELL*)lParam;
            // Only check boxes from column 2 on are handled here, and none on the page for the
            // default area; other clicks are left to the grid.
            if (m_bDefault || pCell->Row != 1 || pCell->Col < 2)
                return 0;
            vOnGridClick(pCell->Col, pCell->Row);
            // The page has toggled the box itself.
            return 1;
        }
        if (message == SPM_DATACHANGE)
        {
            const auto* pCell = (const SPREAD_CELL*)lParam;
            vOnGridChange(pCell->Col, pCell->Row);
            return 0;
        }
        if (message == SPM_LEAVECELL)
        {
            const auto* pMove = (const SPREAD_LEAVECELL*)lParam;
            // The mark follows the cell being entered, not the one being left.
            vOnGridMove(pMove->ColNew, pMove->RowNew);
            return 0;
        }
    }
    return CRPropPage::WindowProc(message, wParam, lParam);
}

// Common fields go to all areas, but only where the user left a definite value: an empty mark, no
// selected level, an unreadable number or a box in its third state changes nothing. The grid is
// then stored in the first area alone.
void CRLoadAreaLoadPage::OnOK()
{
    CString strMark;
    GetDlgItemText(nMarkIdLa, strMark);
    const int nLevel = m_cbLevel.GetCurSel();
    double dResolution = 0.0, dHeight = 0.0;
    const bool bResolution = m_editResolution.bGetValue(dResolution) != FALSE;
    const bool bHeight = m_editHeight.bGetValue(dHeight) != FALSE;
    const UINT nHideColumns = IsDlgButtonChecked(nHideColumnsIdLa);
    const UINT nHideRows = IsDlgButtonChecked(nHideRowsIdLa);
    for (INT_PTR i = 0; i < m_aAreas.GetSize(); ++i)
    {
        CRLoadArea* pArea = m_aAreas[i];
        if (!strMark.IsEmpty())
            pArea->m_strMark = strMark;
        if (nLevel >= 0)
            pArea->m_nLevel = nLevel;
        if (bResolution)
            pArea->m_dResolution = dResolution;
        if (bHeight)
            pArea->m_dLevelHeight = dHeight;
        if (nHideColumns != BST_INDETERMINATE)
            pArea->m_bHideColumns = nHideColumns == BST_CHECKED;
        if (nHideRows != BST_INDETERMINATE)
            pArea->m_bHideRows = nHideRows == BST_CHECKED;
    }
    if (!bHasGrid())
        return;
    CRLoadArea* pArea = m_aAreas[0];
    CRUnit* pUnit = pActiveUnitLa();
    const int nCorners = pArea->nGetCornerCount();
    pArea->m_abActiveCorners.SetSize(nCorners);
    for (int k = 0; k < nCorners; ++k)
    {
        const int nState = m_grid.nGetCellCheck(k + 2, 1);
        // Any other state leaves the corner's present flag untouched.
        if (nState == 0 || nState == 1)
            pArea->m_abActiveCorners[k] = nState == 1;
    }
    for (INT_PTR r = 0; r < pArea->m_aLoadCases.GetSize(); ++r)
    {
        CRLoadInfo* pCase = pArea->m_aLoadCases[r];
        // Gives each corner a value in every case, as dCornerValue reads them by corner index.
        // Values of inactive corners are stored too, so they are back when the corner is switched
        // on again. Totals are not stored, since they follow from value and area.
        pCase->m_adValues.SetSize(nCorners);
        for (int k = 0; k < nCorners; ++k)
            pCase->m_adValues[k] = dToStoredLa(pUnit, m_grid.dGetCellReal(k + 2, (int)r + 2));
    }
}

// ----------------------------------------------------------------- style page

CRLoadAreaStylePage::CRLoadAreaStylePage(CRLoadArea* pDefault) : CRDrawPrefPolygon(pDefault)
{
    vSetTitleLa(*this, nStylePageCaptionLa);
}

CRLoadAreaStylePage::CRLoadAreaStylePage(const CArray<CRLoadArea*, CRLoadArea*>& aAreas)
    : CRDrawPrefPolygon(aAreas[0])
{
    // The base class receives the first area through its constructor, so only the others are
    // added; its OnOK then writes to all of them.
    for (INT_PTR i = 1; i < aAreas.GetSize(); ++i)
        m_aPolygons.Add(aAreas[i]);
    vSetTitleLa(*this, 0);
}

void CRLoadAreaStylePage::OnOK()
{
    // What the areas take is exactly what the polygon page writes into its
    // polygons: each value that is set, the filling colour always.
    CRDrawPrefPolygon::OnOK();
}

// ---------------------------------------------------------------------- sheet

CRLoadAreaDlg::CRLoadAreaDlg(CWnd* pParentWnd) : CRPropertySheet(nSheetCaptionLa, pParentWnd) {}

// m_aAreas must be filled before the call, because both pages rely on its first element. Values
// are written by the pages themselves, so the caller only needs the result to know how the sheet
// was closed.
int CRLoadAreaDlg::nDoModalEx()
{
    CRLoadAreaLoadPage pageLoad(m_aAreas);
    CRLoadAreaStylePage pageStyle(m_aAreas);
    AddPage(&pageLoad);
    AddPage(&pageStyle);
    const int nResult = (int)DoModal();
    // The pages are local objects, so the sheet must let go of them before they are destroyed.
    // Removing them also allows the sheet to be run again without stale pages.
    while (GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
    return nResult;
}
