/*
 * Runs the quotation dialog and the actions its pages share: the summary row, the copy to the
 * clipboard and the start of printing. The sheet holds the totals. vInitTotals fills them from the
 * document when the sheet is built, the Truss page later overwrites its share from its grid, and
 * vUpdateSummary writes them into whichever page's summary grid it is given. Pages get their
 * windows late, so copying and printing first call vActivatePage on the Truss and Roof pages, read
 * their grids, and then bring back the page the user was on.
 */
#include "printing/RCalcSheet.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinProfile.h"
#include "printing/NumberText.h"
#include "printing/QuoteValues.h"
#include "trussprops/RQuoRecords.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace kvcalcsheet {

constexpr int nSummaryGrid = 1236;
constexpr int nCopyButton = 1241;
constexpr int nPrintButton = 1242;
constexpr UINT IDS_SUMMARY_HEADERS = 63047;
constexpr UINT IDS_TITLE = 63088;
constexpr UINT IDS_COPIED = 63131;

// The page that was active when the last quotation sheet closed.
short s_nStartPage = 0;

// Entry 0 belongs to grid column 1, so the order must follow the values in vUpdateSummary. The
// widths add up to 0.972.
const GSpreadColumn aSummaryColumns[13] = {
    {0.07f, 2, 0}, {0.07f, 2, 0}, {0.07f, 2, 0}, {0.07f, 2, 0}, {0.07f, 2, 0}, {0.07f, 2, 0}, {0.07f, 2, 0},
    {0.07f, 2, 0}, {0.07f, 2, 0}, {0.07f, 2, 0}, {0.07f, 2, 0}, {0.08f, 2, 0}, {0.122f, 2, 0},
};

CString strLoadText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}

CString strMoney(double d)
{
    CString s;
    s.Format("%.2f", d);
    return s;
}

} // namespace kvcalcsheet

using namespace kvcalcsheet;

CString strUseSystemDecimal(const CString& strText)
{
    char sz[8] = {};
    // The default "." covers a profile without the entry, in which case the text comes back
    // unchanged.
    GetProfileString("Intl", "sDecimal", ".", sz, sizeof sz);
    CString s = strText;
    // The first character of the setting is the one used. With a comma set, "12.50" becomes
    // "12,50".
    if (sz[0] != '\0' && sz[0] != '.')
        s.Replace('.', sz[0]);
    return s;
}

namespace {

// A text holding "*" is a factor on the quantity and doesn't depend on the project multiplier, so
// it stays as typed. A plain number is an amount of pieces and is rescaled: "10" times 0.25 gives
// 2.5.
void vRescaleAdjustment(CString& strText, double dFactor)
{
    if (strText.Find('*') >= 0)
        return;
    vFormatDouble(std::atof(strText) * dFactor, strText, 3, 0);
}

} // namespace

void vScaleAdjustment(int nMultiplier, CString& strText) { vRescaleAdjustment(strText, nMultiplier); }

void vUnscaleAdjustment(int nMultiplier, CString& strText)
{
    // A multiplier of 0 leaves the text as it is, which avoids the division by zero.
    if (nMultiplier != 0)
        vRescaleAdjustment(strText, 1.0 / nMultiplier);
}

// ---- Page base -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRCalcPage, CRPropPage)
    ON_BN_CLICKED(1241, OnCopyQuote)
    ON_BN_CLICKED(1242, OnPrintQuote)
END_MESSAGE_MAP()

CRCalcSheet* CRCalcPage::pGetCalcSheet() const { return dynamic_cast<CRCalcSheet*>(GetParent()); }

// The grid and the two picture buttons come from the dialog template and are attached here by
// control id. Derived pages call this before they touch m_gridSummary or lay out columns.
BOOL CRCalcPage::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_gridSummary.SubclassDlgItem(nSummaryGrid, this);
    const HWND h = m_gridSummary.m_hWnd;
    SpreadSetMaxCols(h, 13);
    SpreadSetMaxRows(h, 1);
    m_gridSummary.vScaleColWidth(0, 1.2);
    for (int nCol = 1; nCol <= 13; ++nCol)
        SpreadSetColor(h, nCol, 1, RGB(255, 255, 255), RGB(0, 0, 255));
    static const GSpreadSwitch aSwitches[] = {{10, FALSE}, {11, FALSE}, {22, TRUE}, {19, TRUE}, {4, FALSE}, {3, TRUE}};
    m_gridSummary.vSetSwitches(aSwitches, int(std::size(aSwitches)));
    m_btnCopy.SubclassDlgItem(nCopyButton, this);
    m_btnCopy.vSetBitmap(216, 218, false);
    m_btnPrint.SubclassDlgItem(nPrintButton, this);
    m_btnPrint.vSetBitmap(217, 219, false);
    return TRUE;
}

BOOL CRCalcPage::OnSetActive()
{
    const BOOL bResult = CRPropPage::OnSetActive();
    // The totals may have changed while another page was in front, so the summary row is written
    // again at each activation. The checks cover a page outside a CRCalcSheet and a grid not yet
    // attached.
    if (CRCalcSheet* pSheet = pGetCalcSheet(); pSheet != nullptr && m_gridSummary.m_hWnd != nullptr) {
        pSheet->vUpdateSummary(m_gridSummary);
        vLayoutColumns();
    }
    return bResult;
}

void CRCalcPage::vLayoutColumns()
{
    if (m_gridSummary.m_hWnd == nullptr)
        return;
    const bool bFirst = !m_bLaidOut;
    // The header texts go in on the first layout alone; later calls pass null and refit the
    // widths. The loaded string is a temporary that lives until the call returns, so the pointer
    // to it must not be kept longer.
    m_gridSummary.vFitColumns(aSummaryColumns, 13, bFirst ? LPCTSTR(strLoadText(IDS_SUMMARY_HEADERS)) : nullptr,
                              bFirst ? FALSE : TRUE);
    m_bLaidOut = 1;
}

void CRCalcPage::vGetPageRows(int, int& nFirst, int& nLast) { nFirst = nLast = 0; }

int CRCalcPage::nGetRowsPerPage() { return 0; }

// Builds one text from the truss grid, the roof lines and the summary row, in that order, and puts
// it on the clipboard as plain text. Empty parts are left out together with their line break.
void CRCalcPage::OnCopyQuote()
{
    CRCalcSheet* pSheet = pGetCalcSheet();
    if (pSheet == nullptr)
        return;
    CPropertyPage* pActive = pSheet->GetActivePage();
    // A page without a window has an empty grid handle and would give no text. Creating it changes
    // the active page, which is why pActive was noted first and is set again once the texts are
    // read.
    pSheet->vActivatePage(&pSheet->m_pageTruss);
    const CString strGrid = pSheet->m_pageTruss.strGetGridText();
    pSheet->vActivatePage(&pSheet->m_pageRoof);
    HGLOBAL hBlock = pSheet->m_pageRoof.hGetGridBlock();
    const CString strSummary = pSheet->m_pageTruss.strGetSummaryText();
    pSheet->SetActivePage(pActive);

    CString strText;
    if (!strGrid.IsEmpty())
        strText += strGrid + "\r\n";
    // The block belongs to this method once it is returned, so it is copied into the string,
    // unlocked and freed.
    if (hBlock != nullptr) {
        strText += CString(static_cast<const char*>(GlobalLock(hBlock))) + "\r\n";
        GlobalUnlock(hBlock);
        GlobalFree(hBlock);
    }
    if (!strSummary.IsEmpty())
        strText += strSummary + "\r\n";
    strText = strUseSystemDecimal(strText);
    // This test stands before EmptyClipboard, so an empty quotation leaves the present clipboard
    // contents alone.
    if (strText.IsEmpty())
        return;
    CWnd* pMain = AfxGetMainWnd();
    if (!OpenClipboard(pMain != nullptr ? pMain->m_hWnd : nullptr))
        return;
    EmptyClipboard();
    // CF_TEXT data must end in a zero byte, hence the extra byte in both the size and the copy.
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(strText.GetLength()) + 1);
    std::memcpy(GlobalLock(hText), LPCTSTR(strText), SIZE_T(strText.GetLength()) + 1);
    GlobalUnlock(hText);
    // After a successful call the system owns the memory, so it must not be freed here.
    SetClipboardData(CF_TEXT, hText);
    CloseClipboard();
    AfxMessageBox(IDS_COPIED, MB_OK);
}

void CRCalcPage::OnPrintQuote()
{
    CRCalcSheet* pSheet = pGetCalcSheet();
    if (pSheet == nullptr)
        return;
    CPropertyPage* pActive = pSheet->GetActivePage();
    pSheet->vActivatePage(&pSheet->m_pageTruss);
    pSheet->vActivatePage(&pSheet->m_pageRoof);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strRows;
    // The number of truss rows in print is passed through the ini file for the duration of vPrint
    // and set back to "0" afterwards. The count reads the Truss page's check boxes and grid, so
    // that page must have its window by now.
    strRows.Format("%i", pSheet->m_pageTruss.nCountPrintRows(true));
    WritePrivateProfileString("Quote", "TrussRows", strRows, strIni);
    pSheet->vPrint();
    WritePrivateProfileString("Quote", "TrussRows", "0", strIni);
    pSheet->SetActivePage(pActive);
}

// ---- Sheet -----------------------------------------------------------------

CRCalcSheet::CRCalcSheet(LPCTSTR pszCaption, CWnd* pParentWnd) : CRPropertySheet(pszCaption, pParentWnd)
{
    vLoadTitle(IDS_TITLE);
    m_strPlacementKey = "CalcDialog";
    // The sheet works on the static through this pointer, so the start page outlives the sheet
    // object.
    m_pnStartPage = &s_nStartPage;
    m_bRememberOnCancel = true;
    vInitTotals();
}

// Gives the summary its figures before the Truss page has been opened. Metalwork isn't counted
// here and stays 0 until that page's vRecalculate runs, which assigns all totals except the roof's
// anew. Without a document every total stays 0.
void CRCalcSheet::vInitTotals()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRTrussAr& aAll = *pDoc->pGetAllTrussAr();
    CStringArray aMarks;
    vGetTrussMarks(aAll, aMarks);
    CArray<short, short> aQuantities;
    vGetMarkQuantities(aMarks, aAll, aQuantities);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i) {
        // A designed mark is priced from its design; for another mark the row stored with the
        // quotation is used, and a mark with neither adds nothing.
        if (nIsDesignedMark(aMarks[i]) >= 1) {
            CRDesignPrices p;
            vReadTrussPrices(aMarks[i], p, false);
            const double q = aQuantities[i];
            m_dTimber += p.dTimber * q;
            m_dPlate += p.dPlate * q;
            m_dTreatment += p.dTreatment * q;
            m_dPressSetup += p.dPressSetup * q;
            m_dPressing += p.dPressing * q;
            m_dCutSetup += p.dCutSetup * q;
            m_dCutting += p.dCutting * q;
            m_dArea += p.dArea * q;
            m_dOpeningArea += p.dOpeningArea * q;
            m_dTrussTotal += p.dPrice * q;
        }
        else if (const CRQuoTruss* pRow = pFindQuoTruss(aMarks[i])) {
            const double* v = pRow->m_adValue;
            m_dTimber += v[1];
            m_dPlate += v[2];
            m_dTreatment += v[3];
            m_dPressSetup += v[4];
            m_dPressing += v[5];
            m_dCutSetup += v[6];
            m_dCutting += v[7];
            m_dArea += v[8];
            m_dOpeningArea += v[9];
            m_dTrussTotal += v[10];
        }
    }
    const CRObAr& aLines = *pDoc->pGetQuoRoofAr();
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        if (const auto* pLine = dynamic_cast<const CRQuoRoof*>(aLines[i]))
            m_dRoofTotal += pLine->dGetTotal();
}

INT_PTR CRCalcSheet::DoModal()
{
    // The pages are members of the sheet, so they are added once; a second DoModal finds them
    // already there.
    if (GetPageCount() == 0) {
        AddPage(&m_pageTruss);
        AddPage(&m_pageRoof);
        AddPage(&m_pageExe);
    }
    const INT_PTR nResult = CGPropBase::DoModal();
    // The pages have written their data to the document by the time OK is returned. A cancelled
    // sheet records no undo step and doesn't mark the document as modified.
    if (nResult == IDOK) {
        if (CKapDoc* pDoc = pGetActiveDoc()) {
            pDoc->vStoreUndoStep(0, 0);
            pDoc->vSetModified(true);
        }
    }
    return nResult;
}

void CRCalcSheet::vUpdateSummary(CGSpread& grid)
{
    const HWND h = grid.m_hWnd;
    if (h == nullptr)
        return;
    // The show flags are set by the Truss page's check boxes and apply to the summary grids of
    // both pages.
    auto show = [&grid](int nCol, int bShow) { grid.vShowCol(nCol, bShow ? TRUE : FALSE); };
    show(3, m_bShowTreatment);
    show(6, m_bShowPressing);
    show(7, m_bShowPressing);
    show(4, m_bShowCutting);
    show(5, m_bShowCutting);
    show(10, m_bShowArea);
    show(11, m_bShowArea);
    CString strPlate;
    strPlate.Format(strGetPlatePriceFormat(), m_dPlate);
    // The order is that of the grid columns, with cutting before pressing. The last value adds
    // trusses, metalwork and roof: 1000, 200 and 300 give 1500.00. Timber, plates and the other
    // cost parts aren't added again, as they are a breakdown.
    const CString aValues[13] = {
        strMoney(m_dTimber),      strPlate,
        strMoney(m_dTreatment),   strMoney(m_dCutSetup),
        strMoney(m_dCutting),     strMoney(m_dPressSetup),
        strMoney(m_dPressing),    strMoney(m_dTrussTotal),
        strMoney(m_dMetalworkTotal), strMoney(m_dArea),
        strMoney(m_dOpeningArea), strMoney(m_dRoofTotal),
        strMoney(m_dTrussTotal + m_dMetalworkTotal + m_dRoofTotal),
    };
    for (int nCol = 1; nCol <= 13; ++nCol)
        SpreadSetData(h, nCol, 1, aValues[nCol - 1]);
}

void CRCalcSheet::vActivatePage(CPropertyPage* pPage)
{
    // SetActivePage creates the window as a side effect. Callers that need the former page in
    // front must restore it themselves.
    if (pPage != nullptr && pPage->m_hWnd == nullptr)
        SetActivePage(pPage);
}
