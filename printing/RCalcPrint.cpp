// The printed quotation: every page is the quotation form with the truss
// table, the roof table and, on the first page, the totals laid over it
// where the form's instruction values put them.
#include "printing/RCalcSheet.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxPrint.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "printing/QuoteInstr.h"
#include "printing/QuoteValues.h"
#include "printing/RForm.h"
#include "printing/RPrint.h"
#include "printing/RPrintSettings.h"
#include "project/SettingsResolver.h"
#include "runtime/DrawHelpers.h"
#include "views/RViewTransform.h"
#include "views/RInsertTools.h"

#include <algorithm>
#include <cstdlib>

namespace kvcalcprint {

constexpr int QUOTE_SETTINGS_KIND = 4;
constexpr int FACE_ARIAL = 2;
// Row user data of 0 marks a truss row, printed in the normal font; any other value is printed
// bold and has its own check box.
constexpr long TRUSS_ROW_TAG = 0;

// Whether the form set the value: a column without one is not printed.
bool bInstrSet(int n, int& nValue) { return pGetInstr()->bGetInstr(n, nValue); }


// One form unit is one millimetre on the page: ten units of 0.1 mm. The
// quotation keeps its own mapping, so the plan's view is not moved by a
// print.
CRViewTransform transformQuote()
{
    CRViewTransform t;
    t.ptOrigin = CGPoint(0.0, 0.0, 0.0);
    t.dScaleX = t.dScaleY = 10.0;
    t.ptOffset = POINT {0, 0};
    return t;
}

// Value 24 is the line step in 0.1 mm. Divided by 10 it becomes form units of one millimetre,
// which transformQuote scales by 10 again: 50 stands for 5 mm, so the text height follows the row
// spacing.
void vCreateQuoteFont(CDC* pDC, bool bBold, CFont& font)
{
    vCreateDrawFontByIndex(pDC, transformQuote(), nGetInstrValue(24) / 10.0, 0.0, 0, bBold ? 1 : 0, FACE_ARIAL, font);
}

CString strMoney(double d)
{
    CString s;
    s.Format("%.2f", d);
    return s;
}

// Rounds up: 41 rows at 20 a page give int(2.05 + 0.99999999) = 3, while 40 rows give
// int(2.99999999) = 2. No rows give 0 pages, and so does a page without room, which also avoids
// the division by zero.
int nPages(int nRows, int nPerPage)
{
    if (nPerPage <= 0)
        return 0;
    return int(double(nRows) / double(nPerPage) + 0.99999999);
}

} // namespace kvcalcprint

CString strGetQuoteFormFile()
{
    return strCombinePath(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM), "quote.sqe");
}

// Rows in one of the two blocks that stand side by side. With a top of -800, a bottom of -2000 and
// a step of 50 this is 1200 / 50 = 24, so a page takes 48. It has to agree with vPrintRows, which
// leaves a block as soon as y reaches the bottom.
int CRCalcTruss::nGetRowsPerPage()
{
    const int nLine = nGetInstrValue(24);
    return nLine > 0 ? std::abs(nGetInstrValue(22) - nGetInstrValue(0)) / nLine : 0;
}

// nFirst counts the rows before the page and nLast is the last row on it, so the caller runs from
// nFirst + 1. With 24 rows a block, page 2 gives 48 and at most 96. Past the end of the table
// nLast is not above nFirst and nothing is printed, which lets the roof table run on for more
// pages.
void CRCalcTruss::vGetPageRows(int nPage, int& nFirst, int& nLast)
{
    const int nBlock = 2 * nGetRowsPerPage();
    const int nRows = m_grid.m_hWnd != nullptr ? SpreadGetMaxRows(m_grid.m_hWnd) : 0;
    nFirst = std::max(0, nBlock * (nPage - 1));
    nLast = std::min(nFirst + nBlock, nRows);
}

// At least one page, so that a quotation without truss rows still gets its form and its totals.
int CRCalcTruss::nGetPageCount()
{
    return std::max(kvcalcprint::nPages(nCountPrintRows(true), 2 * nGetRowsPerPage()), 1);
}

void CRCalcTruss::vPrintRows(CDC* pDC, int nPage)
{
    const HWND h = m_grid.m_hWnd;
    if (h == nullptr)
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bRestricted = pDoc != nullptr && pDoc->bIsRestricted();
    CFont fontNormal, fontBold;
    kvcalcprint::vCreateQuoteFont(pDC, false, fontNormal);
    kvcalcprint::vCreateQuoteFont(pDC, true, fontBold);
    CFont* pOldFont = pDC->SelectObject(&fontNormal);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int nTop = nGetInstrValue(0), nBottom = nGetInstrValue(22), nLine = nGetInstrValue(24);
    int y = nTop, nOffset = 0;
    int nFirst = 0, nLast = 0;
    vGetPageRows(nPage, nFirst, nLast);
    // The columns in print order, each with its instruction and alignment.
    struct Column
    {
        int nCol, nInstr;
        bool bShown;
    };
    // In a restricted project columns 3, 4 and 5 are left out whatever the check boxes say. The
    // boxes 2068, 2067 and 2095 each switch a pair of columns.
    const Column aColumns[] = {
        {1, 15, true},
        {2, 16, true},
        {3, 17, !bRestricted},
        {4, 18, !bRestricted},
        {5, 71, !bRestricted && IsDlgButtonChecked(1508) == BST_CHECKED},
        {6, 72, IsDlgButtonChecked(2068) == BST_CHECKED},
        {7, 73, IsDlgButtonChecked(2068) == BST_CHECKED},
        {8, 74, IsDlgButtonChecked(2067) == BST_CHECKED},
        {9, 75, IsDlgButtonChecked(2067) == BST_CHECKED},
        {10, 76, IsDlgButtonChecked(2095) == BST_CHECKED},
        {11, 77, IsDlgButtonChecked(2095) == BST_CHECKED},
        {12, 19, true},
        {13, 20, true},
    };
    for (int nRow = nFirst + 1; nRow <= nLast; ++nRow) {
        LONG lTag = 0;
        SpreadGetRowUserData(h, nRow, &lTag);
        const bool bTrussRow = lTag == kvcalcprint::TRUSS_ROW_TAG;
        // A row that is switched off is passed over before y moves, so it leaves no gap on the
        // paper.
        if (IsDlgButtonChecked(bTrussRow ? 1506 : 1507) != BST_CHECKED)
            continue;
        pDC->SelectObject(bTrussRow ? &fontNormal : &fontBold);
        bool bWhole = true;
        for (const Column& c : aColumns) {
            if (!c.bShown)
                continue;
            int x = 0;
            if (!kvcalcprint::bInstrSet(c.nInstr, x)) {
                bWhole = false;
                break;
            }
            pDC->SetTextAlign(TA_TOP | (c.nCol == 1 ? TA_LEFT : TA_RIGHT));
            pDC->TextOut(x + nOffset, y, m_grid.strGetCellText(c.nCol, nRow));
        }
        if (!bWhole)
            continue;
        // In this mapping y grows upwards, so going down the page means subtracting.
        y -= nLine;
        if (y > nBottom)
            continue;
        // The second block of rows stands beside the first.
        int nSecond = 0;
        // The same test ends the page after the second block. With a value of 1000 the first
        // block's offset 0 is smaller and printing moves over to 1000; the next time 1000 <= 1000
        // breaks the loop.
        if (!kvcalcprint::bInstrSet(21, nSecond) || nSecond <= nOffset)
            break;
        y = nTop;
        nOffset = nSecond;
    }
    // The fonts are locals, so the old one has to be selected again before they are destroyed at
    // the end of the method.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// One more than the plain quotient, because vPrintRows still prints a row that lies exactly on the
// bottom: from -800 to -2000 in steps of 50 there are 1200 / 50 + 1 = 25 rows.
int CRCalcRoof::nGetRowsPerPage()
{
    const int nLine = nGetInstrValue(24);
    return nLine > 0 ? std::abs(nGetInstrValue(23) - nGetInstrValue(1)) / nLine + 1 : 0;
}

void CRCalcRoof::vGetPageRows(int nPage, int& nFirst, int& nLast)
{
    const int nBlock = nGetRowsPerPage();
    const int nRows = m_grid.m_hWnd != nullptr ? SpreadGetMaxRows(m_grid.m_hWnd) : 0;
    nFirst = std::max(0, nBlock * (nPage - 1));
    nLast = std::min(nFirst + nBlock, nRows);
}

// May be 0 when there are no roof lines. OnBeginPrinting takes the larger of the two tables'
// counts, and the truss table's is at least 1.
int CRCalcRoof::nGetPageCount() { return kvcalcprint::nPages(nCountLines(), nGetRowsPerPage()); }

void CRCalcRoof::vPrintRows(CDC* pDC, int nPage)
{
    const HWND h = m_grid.m_hWnd;
    if (h == nullptr)
        return;
    CFont font;
    kvcalcprint::vCreateQuoteFont(pDC, false, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int nBottom = nGetInstrValue(23), nLine = nGetInstrValue(24);
    int y = nGetInstrValue(1);
    int nFirst = 0, nLast = 0;
    vGetPageRows(nPage, nFirst, nLast);
    for (int nRow = nFirst + 1; nRow <= nLast && y >= nBottom; ++nRow) {
        // A row without a kind counts in the page's range of rows but takes no line on the paper,
        // since y stays where it is.
        if (nGetRowKind(nRow) == 0)
            continue;
        CString strDescription = m_grid.strGetCellText(2, nRow);
        // Without a description the kind's name is printed. The combo entry is the name, a run of
        // spaces, a bar and the kind's number, so the text is cut at the bar and the spaces are
        // trimmed.
        if (strDescription.IsEmpty()) {
            strDescription = m_grid.strGetCellText(1, nRow);
            const int nBar = strDescription.Find('|');
            if (nBar >= 0)
                strDescription = strDescription.Left(nBar);
            strDescription.TrimRight(" ");
        }
        struct Cell
        {
            int nInstr;
            CString strText;
            bool bLeft;
        };
        // The pairs tie a form instruction to a grid column. The quantity alone is formatted anew,
        // to two decimals, so a cell of 12.5 is printed as 12.50; the others appear as the grid
        // shows them.
        const Cell aCells[] = {
            {3, strDescription, true},
            {4, m_grid.strGetCellText(3, nRow), false},
            {5, kvcalcprint::strMoney(m_grid.dGetCellReal(6, nRow)), false},
            {6, m_grid.strGetCellText(7, nRow), false},
            {7, m_grid.strGetCellText(8, nRow), false},
            {8, m_grid.strGetCellText(9, nRow), false},
            {26, m_grid.strGetCellText(10, nRow), false},
            {9, m_grid.strGetCellText(11, nRow), false},
        };
        bool bWhole = true;
        for (const Cell& c : aCells) {
            int x = 0;
            if (!kvcalcprint::bInstrSet(c.nInstr, x)) {
                bWhole = false;
                break;
            }
            pDC->SetTextAlign(TA_TOP | (c.bLeft ? TA_LEFT : TA_RIGHT));
            pDC->TextOut(x, y, c.strText);
        }
        if (bWhole)
            y -= nLine;
    }
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CRCalcSheet::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // One unit is 0.1 mm and y grows upwards. The row printing, the fallback place of the totals
    // and the scale of 10 all depend on this mode.
    if (pDC != nullptr)
        pDC->SetMapMode(MM_LOMETRIC);
    CGPrinterJob::OnPrepareDC(pDC, pInfo);
}

BOOL CRCalcSheet::OnPreparePrinting(CPrintInfo* pInfo, BOOL bSkip)
{
    if (bSkip)
        return TRUE;
    return bPreparePrintInfo(pInfo);
}

void CRCalcSheet::vPrint()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRPrintSettings printerPaper;
    // Has to be read before the quotation's paper is applied, or the last step would give the
    // printer the quotation's paper in place of its own.
    printerPaper.vReadPaper();
    CRPrintSettings* pSettings = pDoc != nullptr ? pDoc->pGetPrintSettings(kvcalcprint::QUOTE_SETTINGS_KIND) : nullptr;
    if (pSettings != nullptr)
        pSettings->bApplyPaper();
    CGPrinterJob::vPrint();
    // The quotation keeps the paper chosen in the print dialog; the printer
    // gets its own back.
    if (pSettings != nullptr)
        pSettings->vReadPaper();
    printerPaper.bApplyPaper();
}

void CRCalcSheet::OnBeginPrinting(CDC*, CPrintInfo* pInfo)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pInfo == nullptr)
        return;
    double dScale = kvcalcprint::transformQuote().dScaleX;
    {
        // A pass over the form without a device context. It comes before the page counts because
        // they are worked out from the instruction values 0, 1, 22, 23 and 24.
        CRForm form(nullptr, &dScale, &pDoc->pGetProjectData()->m_print, false);
        CArray<CRect, CRect&> arRects;
        form.vPrint(strGetQuoteFormFile(), CRect(pInfo->m_rectDraw), false, arRects, false);
    }
    const int nPages = std::max(m_pageTruss.nGetPageCount(), m_pageRoof.nGetPageCount());
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    // Compared before SetMaxPage changes the maximum. If the range ended at the old maximum, all
    // pages were meant and the end moves to the new count; a shorter range chosen by the user is
    // kept.
    const bool bAllPages = pd.nToPage == pd.nMaxPage;
    pInfo->SetMaxPage(UINT(nPages));
    if (bAllPages)
        pd.nToPage = WORD(nPages);
}

void CRCalcSheet::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDC == nullptr || pInfo == nullptr || pDoc == nullptr)
        return;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const struct
    {
        const char* pszKey;
        int nValue;
    } aShow[] = {{"ShowTreatment", m_bShowTreatment}, {"ShowCut", m_bShowCutting}, {"ShowPress", m_bShowPressing},
                 {"ShowWPanArea", m_bShowArea}};
    // The form receives none of these choices as arguments; they are put into the ini file before
    // it is drawn, again for each page.
    for (const auto& show : aShow) {
        CString s;
        s.Format("%i", show.nValue);
        WritePrivateProfileString("Quote", show.pszKey, s, strIni);
    }
    double dScale = kvcalcprint::transformQuote().dScaleX;
    CRect rcArea(pInfo->m_rectDraw);
    {
        CRForm form(pDC, &dScale, &pDoc->pGetProjectData()->m_print, false);
        form.vSetPageNumbers(int(pInfo->m_nCurPage), int(pInfo->GetMaxPage()));
        CArray<CRect, CRect&> arRects;
        form.vPrint(strGetQuoteFormFile(), CRect(pInfo->m_rectDraw), false, arRects, true);
        // The first rectangle the form reports replaces the whole page as the area; only its lower
        // edge is used, as the fallback place of the totals.
        if (arRects.GetSize() > 0)
            rcArea = arRects[0];
    }
    const CPoint ptOrigin = pDC->GetViewportOrg();
    // A printer's origin is the corner of its printable area. Shifting by the physical offset, in
    // device units, makes the tables measure from the paper's edge. It follows the form, which is
    // drawn with the origin unshifted.
    pDC->SetViewportOrg(ptOrigin.x - pDC->GetDeviceCaps(PHYSICALOFFSETX),
                        ptOrigin.y - pDC->GetDeviceCaps(PHYSICALOFFSETY));
    const int nPage = int(pInfo->m_nCurPage);
    m_pageTruss.vPrintRows(pDC, nPage);
    m_pageRoof.vPrintRows(pDC, nPage);
    if (nPage == 1)
        vPrintSummary(pDC, rcArea.bottom);
}

void CRCalcSheet::vPrintSummary(CDC* pDC, int nBottom)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CFont font;
    kvcalcprint::vCreateQuoteFont(pDC, false, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_BASELINE | TA_RIGHT);
    // Without a place from the form the totals stand 22 mm above the print
    // area's lower edge; y grows upwards, so that is above, not below it.
    int nLineY = 0;
    if (!kvcalcprint::bInstrSet(2, nLineY))
        nLineY = nBottom + 220;
    // Nonzero turns the totals from a row into a column: nLineY then serves as x and the running
    // place as y.
    int bColumn = 0;
    kvcalcprint::bInstrSet(25, bColumn);
    // A total the form does not place follows the one printed before it.
    int nPlace = 310;
    int nLastStep = 0;
    // With nothing placed by the form the timber stands at 310 and the plates at 310 + 170 = 480.
    // If the form puts the plates at 500, the next unplaced total goes to 670. The first total
    // printed takes no step, so in a restricted project whichever comes first starts at 310. The
    // order of the calls below therefore decides where unplaced totals land.
    auto print = [&](int nInstr, int nStep, const CString& strText) {
        int nAt = 0;
        if (kvcalcprint::bInstrSet(nInstr, nAt))
            nPlace = nAt;
        else if (nLastStep > 0)
            nPlace += nStep;
        nLastStep = nStep;
        if (bColumn != 0)
            pDC->TextOut(nLineY, nPlace, strText);
        else
            pDC->TextOut(nPlace, nLineY, strText);
    };
    CString strPlate;
    // The plate total follows the design code's price format and may have three decimals; the
    // other totals have two.
    strPlate.Format(strGetPlatePriceFormat(), m_dPlate);
    if (!pDoc->bIsRestricted()) {
        print(10, 310, kvcalcprint::strMoney(m_dTimber));
        print(11, 170, strPlate);
        if (m_bShowTreatment != 0)
            print(70, 170, kvcalcprint::strMoney(m_dTreatment));
    }
    if (m_bShowCutting != 0) {
        print(78, 170, kvcalcprint::strMoney(m_dCutSetup));
        print(79, 170, kvcalcprint::strMoney(m_dCutting));
    }
    if (m_bShowPressing != 0) {
        print(80, 170, kvcalcprint::strMoney(m_dPressSetup));
        print(81, 170, kvcalcprint::strMoney(m_dPressing));
    }
    if (m_bShowArea != 0) {
        print(82, 170, kvcalcprint::strMoney(m_dArea));
        print(83, 170, kvcalcprint::strMoney(m_dOpeningArea));
    }
    print(12, 170, kvcalcprint::strMoney(m_dTrussTotal));
    print(60, 130, kvcalcprint::strMoney(m_dMetalworkTotal));
    print(13, 130, kvcalcprint::strMoney(m_dRoofTotal));
    CString strGrand;
    strGrand.Format("%s %.2f", (LPCTSTR)pDoc->strGetCurrency(), m_dTrussTotal + m_dMetalworkTotal + m_dRoofTotal);
    print(14, 150, strGrand);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}
