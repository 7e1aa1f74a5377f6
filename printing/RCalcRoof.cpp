// The Roof page of the quotation: free roof lines whose quantities come
// from the model, with adjustments, prices, times and profit.
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/spread/SS32D25.h"
#include "printing/NumberText.h"
#include "printing/RCalcSheet.h"
#include "trussprops/RQuoRecords.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace kvcalcroof {

constexpr int nRoofGrid = 1033;
constexpr int nRoofPicture = 1047;
// Limit for growing the grid by hand: OnGridChange adds a new empty row only below this number.
// Lines loaded from the project are not cut to it.
constexpr int nMostLines = 25;
constexpr UINT IDS_ROOF_HEADERS = 63049;
constexpr int RCOL_KIND = 1, RCOL_DESC = 2, RCOL_UNIT = 3, RCOL_CALC = 4, RCOL_ADJUST = 5, RCOL_QTY = 6,
              RCOL_PRICE = 7, RCOL_TIME = 8, RCOL_TIME_PRICE = 9, RCOL_PROFIT = 10, RCOL_TOTAL = 11;

// One entry for each RCOL_ column, in the order of their numbers. The count 11 is repeated where
// the columns are fitted and where the grid's size is set.
const GSpreadColumn aRoofColumns[11] = {
    {0.185f, 16384, 0}, {0.13f, 1024, 30}, {0.05f, 1024, 9},   {0.09f, 2, 0},     {0.095f, 1024, 20}, {0.07f, 2, 0},
    {0.07f, 4096, 20},  {0.07f, 4096, 20}, {0.07f, 4096, 20},  {0.075f, 4096, 15}, {0.08f, 2, 15},
};

CString strRoofMoney(double d)
{
    CString s;
    s.Format("%.2f", d);
    return s;
}

// The digits after the text's last "."; -1 without one.
int nDecimalsOf(const CString& s)
{
    // "12.50" gives 2, "12." gives 0 and "12" gives -1, so a trailing point is told apart from no
    // point.
    const int nDot = s.ReverseFind('.');
    return nDot < 0 ? -1 : s.GetLength() - nDot - 1;
}

} // namespace kvcalcroof

using namespace kvcalcroof;

BEGIN_MESSAGE_MAP(CRCalcRoof, CRCalcPage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRCalcRoof::~CRCalcRoof()
{
    // The lines are the page's own copies or new ones made in OnGridChange; the document's rows
    // are separate objects and are not touched here.
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        delete m_aLines[i];
}

void CRCalcRoof::vLayoutColumns()
{
    if (m_grid.m_hWnd != nullptr) {
        CString strHeaders;
        strHeaders.LoadString(IDS_ROOF_HEADERS);
        // The header texts go in only while m_bLaidOut is not set; later calls, as on a resize,
        // fit the widths alone. The flag is read before the base class does its part of the
        // layout.
        m_grid.vFitColumns(aRoofColumns, 11, m_bLaidOut ? nullptr : LPCTSTR(strHeaders), m_bLaidOut ? TRUE : FALSE);
    }
    CRCalcPage::vLayoutColumns();
}

int CRCalcRoof::nGetRowKind(int nRow) { return m_grid.nGetComboSelKey(RCOL_KIND, nRow); }

BOOL CRCalcRoof::OnInitDialog()
{
    CWaitCursor wait;
    vAddResizable(nRoofGrid, 15);
    vAddResizable(1236, 11);
    CRCalcPage::OnInitDialog();
    m_grid.SubclassDlgItem(nRoofGrid, this);
    m_picture.SubclassDlgItem(nRoofPicture, this);
    const HWND h = m_grid.m_hWnd;
    SpreadSetMaxCols(h, 11);
    static const GSpreadSwitch aSwitches[] = {{10, TRUE}, {11, TRUE}, {1, TRUE},  {22, TRUE},
                                              {19, TRUE}, {4, FALSE}, {3, TRUE}, {15, TRUE}};
    m_grid.vSetSwitches(aSwitches, int(std::size(aSwitches)));
    m_grid.vScaleColWidth(0, 2.0);
    vLayoutColumns();

    CStringArray aNames;
    vGetQuoKindNames(aNames);
    CArray<int, int> aOrder;
    vGetQuoKindOrder(aOrder);
    for (INT_PTR i = 0; i < aOrder.GetSize(); ++i) {
        CString strEntry;
        // The format puts 47 spaces between the name and the bar, and the kind's number after it.
        // Names are indexed by kind while the list follows aOrder, so the position in the list is
        // not the kind.
        strEntry.Format("%s%47s|%i", LPCTSTR(aNames[aOrder[i]]), "", aOrder[i]);
        SpreadComboBoxSendMessage(h, RCOL_KIND, SP_ALL, CB_ADDSTRING, 0, LPARAM(LPCTSTR(strEntry)));
    }
    for (int nCol : {RCOL_KIND, RCOL_CALC, RCOL_QTY, RCOL_TOTAL})
        SpreadSetColor(h, nCol, SP_ALL, RGB(255, 255, 255), RGB(0, 0, 255));

    CKapDoc* pDoc = pGetActiveDoc();
    // Adjustments are shown scaled by this value and scaled back in vCollectLines; both have to
    // use the same one, or the stored text would change with every OK.
    const int nMultiplier = pDoc != nullptr ? pDoc->nGetCommonInt(155) : 1;
    const CRObAr* pStored = pDoc != nullptr ? pDoc->pGetQuoRoofAr() : nullptr;
    const int nLines = pStored != nullptr ? int(pStored->GetSize()) : 0;
    // One row more than there are lines: the last is the empty row in which a new line is started.
    SpreadSetMaxRows(h, nLines + 1);
    SpreadSetLock(h, SP_ALL, SP_ALL, TRUE);
    for (int i = 1; i <= nLines; ++i) {
        // A copy, so that edits on the page do not reach the project's rows before OnOK writes
        // them.
        auto* pLine = new CRQuoRoof(*static_cast<const CRQuoRoof*>(pStored->GetAt(i - 1)));
        m_aLines.Add(pLine);
        // The whole grid was locked above; each line is opened again except for the three columns
        // that are calculated.
        SpreadSetLock(h, SP_ALL, i, FALSE);
        for (int nCol : {RCOL_CALC, RCOL_QTY, RCOL_TOTAL})
            SpreadSetLock(h, nCol, i, TRUE);
        m_grid.vSelectComboValue(RCOL_KIND, i, pLine->nGetKind());
        SpreadSetData(h, RCOL_DESC, i, pLine->m_strDescription);
        SpreadSetData(h, RCOL_UNIT, i, pLine->GetUnitText());
        SpreadSetData(h, RCOL_CALC, i, pLine->GetQuantityText(pLine->nGetKind()));
        CString strAdjust = pLine->m_strAdjustment;
        vScaleAdjustment(nMultiplier, strAdjust);
        SpreadSetData(h, RCOL_ADJUST, i, strAdjust);
        SpreadSetData(h, RCOL_PRICE, i, strRoofMoney(pLine->m_dUnitPrice));
        SpreadSetData(h, RCOL_TIME, i, strRoofMoney(pLine->m_dFactorA));
        SpreadSetData(h, RCOL_TIME_PRICE, i, strRoofMoney(pLine->m_dFactorB));
        SpreadSetData(h, RCOL_PROFIT, i, strRoofMoney(pLine->m_dValueD));
    }
    SpreadSetLock(h, SP_ALL, nLines + 1, FALSE);
    for (int nCol : {RCOL_CALC, RCOL_QTY, RCOL_TOTAL})
        SpreadSetLock(h, nCol, nLines + 1, TRUE);
    SpreadSetProtect(h, TRUE);
    vRecalculate();
    vShowKindPicture(1);
    // Set last, because OnSize lays out the columns only when this is set and needs the finished
    // grid.
    m_bInitialised = 1;
    return FALSE;
}

void CRCalcRoof::vShowKindPicture(int nRow)
{
    if (m_picture.m_hWnd == nullptr)
        return;
    // A row outside the grid counts as kind 0, and when a kind has no bitmap the picture is
    // hidden.
    const int nBitmap = nGetQuoKindBitmapID(nRow >= 1 && nRow <= SpreadGetMaxRows(m_grid.m_hWnd) ? nGetRowKind(nRow) : 0);
    if (nBitmap != 0) {
        m_picture.vSetBitmap(nBitmap, nBitmap, false);
        m_picture.ShowWindow(SW_SHOW);
    }
    else
        m_picture.ShowWindow(SW_HIDE);
}

// An edit of an adjustment, price, time or profit only recalculates. A change of kind also
// refreshes the unit and the calculated quantity, and in the empty last row it creates a line and
// opens the next row. Row n belongs to m_aLines[n - 1], so lines may be added only at the end.
bool CRCalcRoof::OnGridChange(int nCol, int nRow)
{
    const HWND h = m_grid.m_hWnd;
    if (nCol == RCOL_ADJUST || (nCol >= RCOL_PRICE && nCol <= RCOL_PROFIT)) {
        vRecalculate();
        return false;
    }
    if (nCol != RCOL_KIND)
        return false;
    CRQuoRoof* pLine = nullptr;
    const bool bNew = nRow > m_aLines.GetSize();
    if (bNew) {
        pLine = new CRQuoRoof;
        // A new line starts with the profit the row above shows at this moment, edits not yet
        // stored included.
        if (nRow > 1 && nRow - 1 <= m_aLines.GetSize())
            pLine->m_dValueD = m_grid.dGetCellReal(RCOL_PROFIT, nRow - 1);
        m_aLines.Add(pLine);
        if (nRow < nMostLines) {
            SpreadSetMaxRows(h, nRow + 1);
            SpreadSetLock(h, SP_ALL, nRow + 1, FALSE);
            for (int c : {RCOL_CALC, RCOL_QTY, RCOL_TOTAL})
                SpreadSetLock(h, c, nRow + 1, TRUE);
        }
    }
    else
        pLine = static_cast<CRQuoRoof*>(m_aLines[nRow - 1]);
    const int nKind = nGetRowKind(nRow);
    pLine->vSetKind(nKind);
    SpreadSetData(h, RCOL_UNIT, nRow, pLine->GetUnitText());
    SpreadSetData(h, RCOL_CALC, nRow, pLine->GetQuantityText(nKind));
    // Only a new line has all its cells filled. When the kind of an existing line changes, the
    // description, adjustment and prices typed by the user stay.
    if (bNew) {
        SpreadSetData(h, RCOL_DESC, nRow, pLine->m_strDescription);
        SpreadSetData(h, RCOL_ADJUST, nRow, pLine->m_strAdjustment);
        SpreadSetData(h, RCOL_PRICE, nRow, strRoofMoney(pLine->m_dUnitPrice));
        SpreadSetData(h, RCOL_TIME, nRow, strRoofMoney(pLine->m_dFactorA));
        SpreadSetData(h, RCOL_TIME_PRICE, nRow, strRoofMoney(pLine->m_dFactorB));
        SpreadSetData(h, RCOL_PROFIT, nRow, strRoofMoney(pLine->m_dValueD));
    }
    else if (nKind == 0)
        // A row of no kind is no line: the totals leave it, so its total
        // quantity goes with the rest instead of showing the old line's.
        for (int c : {RCOL_DESC, RCOL_ADJUST, RCOL_QTY, RCOL_PRICE, RCOL_TIME, RCOL_TIME_PRICE, RCOL_PROFIT, RCOL_TOTAL})
            SpreadSetData(h, c, nRow, "");
    vRecalculate();
    vShowKindPicture(nRow);
    return true;
}

void CRCalcRoof::vRecalculate()
{
    const HWND h = m_grid.m_hWnd;
    if (h == nullptr)
        return;
    double dRoof = 0.0;
    const int nRows = SpreadGetMaxRows(h);
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        if (nGetRowKind(nRow) <= 0)
            continue;
        const CString strCalc = m_grid.strGetCellText(RCOL_CALC, nRow);
        CString strAdjust = m_grid.strGetCellText(RCOL_ADJUST, nRow);
        const double k = std::atof(strCalc);
        int nDecimals = nDecimalsOf(strCalc);
        // The calculated quantity sets the decimals, and the adjustment does only when that has no
        // point: "12" with "0.5" gives 12.5, with one decimal. If neither has a point, or the
        // adjustment has more than three decimals, three are used.
        if (nDecimals < 0) {
            nDecimals = nDecimalsOf(strAdjust);
            if (nDecimals < 0 || nDecimals > 3)
                nDecimals = 3;
        }
        double q;
        // Without an asterisk the adjustment is added, so "-2" takes two off and an empty cell
        // changes nothing. An asterisk anywhere in the text makes it a factor: 12.50 with "*1.1"
        // gives 13.75.
        if (strAdjust.Find('*') < 0)
            q = k + std::atof(strAdjust);
        else {
            strAdjust.Remove('*');
            q = k * std::atof(strAdjust);
        }
        CString strQuantity;
        vFormatDouble(q, strQuantity, nDecimals, nDecimals);
        SpreadSetData(h, RCOL_QTY, nRow, strQuantity);
        // The time counts per unit of quantity. For q = 12, price 2, time 0.5, time price 20 and
        // 10 % profit: 1.1 * (2 * 12 + 20 * 0.5 * 12) = 158.40. The unrounded q is used, not the
        // text in the quantity cell, and the roof total adds up the unrounded line totals.
        const double dTotal = (1.0 + m_grid.dGetCellReal(RCOL_PROFIT, nRow) / 100.0)
                              * (m_grid.dGetCellReal(RCOL_PRICE, nRow) * q
                                 + m_grid.dGetCellReal(RCOL_TIME_PRICE, nRow) * (m_grid.dGetCellReal(RCOL_TIME, nRow) * q));
        SpreadSetData(h, RCOL_TOTAL, nRow, strRoofMoney(dTotal));
        dRoof += dTotal;
    }
    if (CRCalcSheet* pSheet = pGetCalcSheet()) {
        pSheet->m_dRoofTotal = dRoof;
        pSheet->vUpdateSummary(m_gridSummary);
    }
}

// Replaces the content of the list given: its old lines are deleted and the list owns the new
// ones. Rows without a kind are left out, so gaps in the grid close up when stored.
void CRCalcRoof::vCollectLines(CRObAr& aLines)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const int nMultiplier = pDoc != nullptr ? pDoc->nGetCommonInt(155) : 1;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        delete aLines[i];
    aLines.RemoveAll();
    const HWND h = m_grid.m_hWnd;
    // By now the list has been emptied, so a caller that wants to keep its lines has to check for
    // the grid first, as OnOK does.
    if (h == nullptr)
        return;
    const int nRows = SpreadGetMaxRows(h);
    for (int nRow = 1; nRow <= nRows; ++nRow) {
        const int nKind = nGetRowKind(nRow);
        if (nKind <= 0)
            continue;
        auto* pLine = new CRQuoRoof;
        // The kind is set first so that the texts and values of the cells, which may differ from
        // the kind's own, have the last word.
        pLine->vSetKind(nKind);
        pLine->m_strDescription = m_grid.strGetCellText(RCOL_DESC, nRow);
        pLine->vSetUserUnit(m_grid.strGetCellText(RCOL_UNIT, nRow));
        CString strAdjust = m_grid.strGetCellText(RCOL_ADJUST, nRow);
        vUnscaleAdjustment(nMultiplier, strAdjust);
        pLine->m_strAdjustment = strAdjust;
        pLine->m_dUnitPrice = m_grid.dGetCellReal(RCOL_PRICE, nRow);
        pLine->m_dFactorA = m_grid.dGetCellReal(RCOL_TIME, nRow);
        pLine->m_dFactorB = m_grid.dGetCellReal(RCOL_TIME_PRICE, nRow);
        pLine->m_dValueD = m_grid.dGetCellReal(RCOL_PROFIT, nRow);
        aLines.Add(pLine);
    }
}

// Gives the number of the last row with a kind, not how many rows have one: for the kinds 3, 0, 5,
// 0 the result is 3.
int CRCalcRoof::nCountLines()
{
    if (m_grid.m_hWnd == nullptr)
        return 0;
    // The print walks the grid's rows page by page, so a row emptied back to
    // "(none)" between two lines still takes its place on the pages.
    for (int nRow = SpreadGetMaxRows(m_grid.m_hWnd); nRow >= 1; --nRow)
        if (nGetRowKind(nRow) > 0)
            return nRow;
    return 0;
}

HGLOBAL CRCalcRoof::hGetGridBlock()
{
    const HWND h = m_grid.m_hWnd;
    if (h == nullptr || SpreadGetMaxRows(h) < 1)
        return nullptr;
    const int nCols = SpreadGetMaxCols(h), nRows = SpreadGetMaxRows(h);
    // The first call, without a buffer, only asks for the length; the second fills a block that
    // has one more byte for the terminating zero.
    const int nLength = SpreadGetBlockText(h, 1, 1, nCols, nRows, nullptr, 0);
    if (nLength <= 0)
        return nullptr;
    // The clipboard takes only moveable memory. The handle is unlocked before it is returned and
    // belongs to the caller from then on.
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(nLength) + 1);
    SpreadGetBlockText(h, 1, 1, nCols, nRows, static_cast<char*>(GlobalLock(hBlock)), nLength + 1);
    GlobalUnlock(hBlock);
    return hBlock;
}

LRESULT CRCalcRoof::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam means other things in other messages, so a match alone is not enough:
    // the message is tested as well, and whatever is not handled goes on to the base class.
    if (int(LOWORD(wParam)) == nRoofGrid && lParam != 0) {
        if (message == SPM_DATACHANGE || message == SPM_COMBOSELCHANGE) {
            const auto* pCell = reinterpret_cast<const SPREAD_CELL*>(lParam);
            // Row numbers below 1 are not lines; passed on, they would index m_aLines before its
            // start.
            if (pCell->Row >= 1)
                OnGridChange(pCell->Col, pCell->Row);
            return 0;
        }
        if (message == SPM_LEAVECELL) {
            const auto* pLeave = reinterpret_cast<const SPREAD_LEAVECELL*>(lParam);
            OnGridLeaveCell(pLeave->ColOld, pLeave->RowOld, pLeave->ColNew, pLeave->RowNew);
            return 0;
        }
    }
    return CRCalcPage::WindowProc(message, wParam, lParam);
}

void CRCalcRoof::OnGridLeaveCell(int, int nOldRow, int, int nNewRow)
{
    // The picture depends on the row's kind alone, so a move within the row leaves it as it is.
    if (nNewRow != nOldRow)
        vShowKindPicture(nNewRow);
}

void CRCalcRoof::OnSize(UINT nType, int cx, int cy)
{
    CRPropPage::OnSize(nType, cx, cy);
    // Size messages can arrive while the dialog is still being created, before the grid is
    // attached and filled.
    if (m_bInitialised)
        vLayoutColumns();
}

void CRCalcRoof::OnOK()
{
    // The grid is tested here because vCollectLines empties the project's list before it looks for
    // the grid; a page that was never shown would otherwise wipe the stored lines.
    if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr && m_grid.m_hWnd != nullptr)
        vCollectLines(*pDoc->pGetQuoRoofAr());
    CRCalcPage::OnOK();
}
