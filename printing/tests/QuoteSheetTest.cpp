// The quotation sheet run headless on a project with designed and
// hand-priced marks and roof lines: what its pages show, what OK keeps, and
// what Copy hands to the clipboard.
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/QuoteValues.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RExportOptions.h"
#include "mainframe/tests/DesignProgramWindow.h"
#include "printing/RCalcSheet.h"
#include "printing/RQuoteExport.h"
#include "app/KapApp.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "printing/tests/ListTestSupport.h"
#include "project/SettingsResolver.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RSepPiece.h"
#include "trussprops/RQuoRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test fills m_doc and the files beside it, builds a CRCalcSheet and hands nRun a script that
// acts as the user while the modal sheet is open. Most checks on cells and buttons sit inside the
// script, since the grids have their windows only while the sheet is shown; checks on stored
// records and profile entries follow once DoModal has returned.
class QuoteSheetTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        // What the driver noted as unexpected becomes a failure of the test that caused it. The
        // notes are read before Reset, so that they are still there to report.
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        vDeleteRecords();
        ListTest::TearDown();
    }
    void vDeleteRecords()
    {
        // Both arrays hold plain pointers, so the records are deleted one by one and the array is
        // emptied straight after, leaving no pointer to a deleted record. A test that runs several
        // rounds on one document calls this between rounds as well.
        for (CRObAr* p : {m_doc.pGetQuoRoofAr(), m_doc.pGetQuoTrussAr()}) {
            for (INT_PTR i = 0; i < p->GetSize(); ++i)
                delete p->GetAt(i);
            p->RemoveAll();
        }
    }
    // The design program's prices for a mark.
    static std::string strPrices(const char* pszTimber, const char* pszPlate, const char* pszTotal)
    {
        // The text ends with a line break, so a caller can append a further section to it. Each
        // mark priced this way also carries a cutting set-up of 2, which the set-up totals below
        // rely on.
        return std::string("[Price]\r\nTimber=") + pszTimber + "\r\nPlate=" + pszPlate + "\r\nTotal=" + pszTotal
               + "\r\nCutSetup=2\r\n";
    }
    // A designed mark: its design file beside the project and its prices
    // in the result file.
    CRTruss* pAddPriced(const char* pszMark, short nFamily, short nVariant, const std::string& strResult,
                        int nQuantity = 1)
    {
        // The design file needs no content beyond a section: prices are read for a mark only when
        // this file exists. The result file alone, as pAddMember is given it, leaves the mark to
        // be priced by hand.
        WriteHostFile(Host(std::string(pszMark) + ".zqp"), "[General]\r\n");
        return pAddMember(pszMark, nFamily, nVariant, strResult, nQuantity);
    }
    INT_PTR nRun(CRCalcSheet& sheet, int nTab, std::function<void(CKvDialogScript&)> fn)
    {
        // The answer has to be registered before DoModal, which returns only when the dialog has
        // ended. The script and the tab are captured by value because they run later, from inside
        // the modal loop. With nTab 0 no tab is selected and the sheet stays on the page it opened
        // on, so a test that closes on another page affects the next one unless the start page is
        // put back.
        CKvTestDriver::AnswerDialog(281, [nTab, fn](CKvDialogScript& s) {
            if (nTab != 0)
                ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, nTab));
            fn(s);
        });
        return sheet.DoModal();
    }
    // The column comes before the row. On the truss grid column 1 is the mark, 2 the pieces, 3 the
    // timber, 5 the treatment, 6 the cutting set-up, 12 the price per piece and 13 the row's
    // total.
    static CString strCell(CGSpread& grid, int nCol, int nRow) { return grid.strGetCellText(nCol, nRow); }
};

TEST_F(QuoteSheetTest, PricesAreReadOnlyForANameWithItsDesignFile)
{
    // The ladder section names only two keys. Its missing ones must read as 0 and not fall back to
    // the first section, where Plate, for example, is 4.
    const std::string strResult = "[Price]\r\nTimber=10\r\nPlate=4\r\nTreat=1\r\nPressSetup=2\r\nPressTime=3"
                                  "\r\nCutSetup=5\r\nCutTime=6\r\nArea=7\r\nOpeningArea=8\r\nTotal= 12.5abc\r\n"
                                  "[Price_Ladder]\r\nTimber=9\r\nTotal=11\r\n";
    WriteDesignFile(strResult, "T1");
    WriteDesignFile(strResult, "T2");
    // Only T1 gets a design file, and its extension is in capitals where pAddPriced writes small
    // letters, so the lookup must not depend on case.
    WriteHostFile(Host("T1.ZQP"), "[General]\r\n");
    struct Case
    {
        const char* pszName;
        const char* pszMark;
        bool bLadder;
        double dTimber, dPlate, dTreatment, dPressSetup, dPressing, dCutSetup, dCutting, dArea, dOpeningArea, dTotal;
    };
    const Case aCases[] = {
        {"designed: every key, the total as far as it reads as a number", "T1", false, 10, 4, 1, 2, 3, 5, 6, 7, 8,
         12.5},
        {"the gable ladder's section", "T1", true, 9, 0, 0, 0, 0, 0, 0, 0, 0, 11},
        {"a result file without its design file", "T2", false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"neither file", "T3", false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRDesignPrices p;
        // Starting from -1 shows that the call itself writes the zeros for T2 and T3, rather than
        // leaving the fields as they were.
        p.dTimber = p.dPrice = -1;
        vReadTrussPrices(c.pszMark, p, c.bLadder);
        EXPECT_DOUBLE_EQ(p.dTimber, c.dTimber);
        EXPECT_DOUBLE_EQ(p.dPlate, c.dPlate);
        EXPECT_DOUBLE_EQ(p.dTreatment, c.dTreatment);
        EXPECT_DOUBLE_EQ(p.dPressSetup, c.dPressSetup);
        EXPECT_DOUBLE_EQ(p.dPressing, c.dPressing);
        EXPECT_DOUBLE_EQ(p.dCutSetup, c.dCutSetup);
        EXPECT_DOUBLE_EQ(p.dCutting, c.dCutting);
        EXPECT_DOUBLE_EQ(p.dArea, c.dArea);
        EXPECT_DOUBLE_EQ(p.dOpeningArea, c.dOpeningArea);
        EXPECT_DOUBLE_EQ(p.dPrice, c.dTotal);
    }
}

TEST_F(QuoteSheetTest, CaptionComesFromTheMenuEntry)
{
    // The main menu's "&Quote...\tCtrl+Q" without its ampersand, cut before
    // the dots (and the accelerator with them).
    EXPECT_EQ(strGetCommandText(32887, 0, 0), CString("Quote"));
}

TEST_F(QuoteSheetTest, AnEmptyProjectShowsZeroTotals)
{
    CRCalcSheet sheet("Quote");
    EXPECT_EQ(nRun(sheet, 0, [&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetCaption(), CString("Quote"));
                  CGSpread& summary = sheet.m_pageTruss.m_gridSummary;
                  // With no marks the summary row still exists and reads 0.00 instead of being
                  // blank.
                  EXPECT_EQ(strCell(summary, 1, 1), CString("0.00"));
                  EXPECT_EQ(strCell(summary, 13, 1), CString("0.00"));
                  s.Cancel();
              }),
              IDCANCEL);
}

TEST_F(QuoteSheetTest, DesignedMarksArePricedPerPieceAndHandPricedOnesAreKept)
{
    // This value is the number of roofs, which multiplies the pieces: with 3, the 4 pieces of T1
    // are shown as 12 and the 2 of T2 as 6.
    m_doc.pGetCommon()->vSetInt(155, 3);
    pAddPriced("T1", 0, 0, strPrices("10", "4", "25"), 4);
    pAddMember("T2", 0, 0, "", 2);
    pAddMember("T3", 0, 0, "", 0);
    // The ten numbers land in m_adValue from index 1 on: the 5 for timber is m_adValue[1] and the
    // final 7, the price per piece, is m_adValue[10]. The checks after OK use these indexes.
    m_doc.pGetQuoTrussAr()->Add(new CRQuoTruss("T2", 5, 1, 0, 0, 0, 0, 0, 0, 0, 7));
    // The sheet totals before any page exists.
    {
        CRCalcSheet sheet("Quote");
        // Before the pages exist the roofs are not counted in. T1 gives 4 x 10 and the stored
        // record of T2 adds its 5 once; in the same way the total is 4 x 25 + 7 and the set-up 4 x
        // 2.
        EXPECT_DOUBLE_EQ(sheet.m_dTimber, 40.0 + 5.0);
        EXPECT_DOUBLE_EQ(sheet.m_dTrussTotal, 100.0 + 7.0);
        EXPECT_DOUBLE_EQ(sheet.m_dCutSetup, 8.0);
    }
    CRCalcSheet sheet("Quote");
    EXPECT_EQ(nRun(sheet, 0, [&](CKvDialogScript& s) {
                  CGSpread& grid = sheet.m_pageTruss.m_grid;
                  const HWND h = grid.m_hWnd;
                  // Two mark rows and the type's subtotal; T3 has no pieces.
                  ASSERT_EQ(SpreadGetMaxRows(h), 3);
                  EXPECT_EQ(strCell(grid, 1, 1), CString("T1"));
                  EXPECT_EQ(strCell(grid, 2, 1), CString("12"));
                  EXPECT_EQ(strCell(grid, 3, 1), CString("10.00"));
                  EXPECT_EQ(strCell(grid, 13, 1), CString("300.00"));
                  // A price that comes from the design file is locked, while the hand-priced row
                  // below can be edited. The total in column 13 is locked there too, as it is
                  // worked out from the pieces and the price.
                  EXPECT_TRUE(SpreadGetLock(h, 3, 1));
                  EXPECT_EQ(strCell(grid, 1, 2), CString("T2"));
                  EXPECT_EQ(strCell(grid, 2, 2), CString("6"));
                  EXPECT_EQ(strCell(grid, 12, 2), CString("7.00"));
                  EXPECT_FALSE(SpreadGetLock(h, 3, 2));
                  EXPECT_TRUE(SpreadGetLock(h, 13, 2));
                  // The subtotal row sums per piece; the set-up goes once.
                  EXPECT_EQ(strCell(grid, 3, 3), CString("150.00"));
                  // Timber is 12 x 10 + 6 x 5 = 150 and the total 12 x 25 + 6 x 7 = 342, but the
                  // set-up of T1 stays 2 and is not multiplied by its 12 pieces.
                  EXPECT_EQ(strCell(grid, 6, 3), CString("2.000"));
                  EXPECT_EQ(strCell(grid, 13, 3), CString("342.00"));
                  CGSpread& summary = sheet.m_pageTruss.m_gridSummary;
                  EXPECT_EQ(strCell(summary, 8, 1), CString("342.00"));

                  // Typing a price runs through the row, its subtotal and the summary: 6 x 8 = 48,
                  // and 300 + 48 = 348.
                  SpreadUserEnterText(h, 12, 2, "8");
                  EXPECT_EQ(strCell(grid, 13, 2), CString("48.00"));
                  EXPECT_EQ(strCell(summary, 13, 1), CString("348.00"));
                  s.Ok();
              }),
              IDOK);
    // Only T2 leaves a record. T1 takes its prices from its files, so OK stores nothing for it,
    // and T3 has no row.
    ASSERT_EQ(m_doc.pGetQuoTrussAr()->GetSize(), 1);
    const auto* pRow = static_cast<CRQuoTruss*>(m_doc.pGetQuoTrussAr()->GetAt(0));
    EXPECT_EQ(pRow->m_strMark, CString("T2"));
    EXPECT_EQ(pRow->m_adValue[10], 8.0);
    EXPECT_EQ(pRow->m_adValue[1], 5.0);
}

TEST_F(QuoteSheetTest, RoofLinesAreEnteredAdjustedAndStoredPerRoof)
{
    m_doc.pGetCommon()->vSetInt(155, 2);
    auto* pLine = new CRQuoRoof;
    // Kind 22 is the user-defined line. Its quantity comes from the adjustment alone here, as
    // nothing is calculated for it.
    pLine->vSetKind(22);
    pLine->m_strDescription = "Tiles";
    pLine->m_strAdjustment = "5";
    pLine->m_dUnitPrice = 2;
    // This value is the profit in percent. The row's total includes it, 10 x 2 x 1.10 = 22.00,
    // while m_dRoofTotal, read before the page opens, is still the 20 without profit.
    pLine->m_dValueD = 10;
    m_doc.pGetQuoRoofAr()->Add(pLine);
    CRCalcSheet sheet("Quote");
    // The stored 5 per roof is 10 for the two roofs, before the page opens
    // as after.
    EXPECT_DOUBLE_EQ(sheet.m_dRoofTotal, 10.0 * 2.0);
    EXPECT_EQ(nRun(sheet, 1, [&](CKvDialogScript& s) {
                  CGSpread& grid = sheet.m_pageRoof.m_grid;
                  const HWND h = grid.m_hWnd;
                  ASSERT_NE(h, nullptr);
                  ASSERT_EQ(SpreadGetMaxRows(h), 2);
                  // Stored per roof, shown for the whole job.
                  EXPECT_EQ(strCell(grid, 5, 1), CString("10"));
                  EXPECT_EQ(strCell(grid, 6, 1), CString("10.000"));
                  EXPECT_EQ(strCell(grid, 11, 1), CString("22.00"));
                  EXPECT_EQ(strCell(sheet.m_pageRoof.m_gridSummary, 12, 1), CString("22.00"));

                  // A new line on the entry row takes the profit of the line above.
                  SpreadUserPickCombo(h, 1, 2, 20);
                  EXPECT_EQ(SpreadGetMaxRows(h), 3);
                  EXPECT_EQ(strCell(grid, 10, 2), CString("10.00"));
                  // An adjustment with a leading star is a factor and not an amount. It multiplies
                  // the calculated quantity, which is 0 here, so the result stays 0.000 whatever
                  // the factor.
                  SpreadUserEnterText(h, 5, 2, "*3");
                  SpreadUserEnterText(h, 7, 2, "1");
                  EXPECT_EQ(strCell(grid, 6, 2), CString("0.000"));
                  // An amount is typed for the whole job and stored per roof, so with two roofs
                  // 1.5 is kept as 0.75. A factor is the same for one roof as for all, which is
                  // why "*3" is stored unchanged.
                  SpreadUserEnterText(h, 5, 1, "1.5");
                  EXPECT_EQ(strCell(grid, 6, 1), CString("1.5"));
                  s.Ok();
              }),
              IDOK);
    ASSERT_EQ(m_doc.pGetQuoRoofAr()->GetSize(), 2);
    // The records are fetched from the array again after OK, so the checks do not depend on the
    // old object still being the stored one.
    const auto* pFirst = static_cast<CRQuoRoof*>(m_doc.pGetQuoRoofAr()->GetAt(0));
    EXPECT_EQ(pFirst->m_strAdjustment, CString("0.75"));
    EXPECT_EQ(pFirst->m_strUserUnit, CString(""));
    const auto* pSecond = static_cast<CRQuoRoof*>(m_doc.pGetQuoRoofAr()->GetAt(1));
    EXPECT_EQ(pSecond->m_strAdjustment, CString("*3"));
    EXPECT_EQ(pSecond->m_dValueD, 10.0);
}

TEST_F(QuoteSheetTest, ACalculatedQuantityWithAPointGivesTheTotalItsDecimals)
{
    auto* pLine = new CRQuoRoof;
    pLine->vSetKind(22);
    // The two factors add to the unit price: with 24.5 as quantity the line costs 3 x 24.5 plus 2
    // x (1 x 24.5), that is 73.5 + 49 = 122.5, and the 10 percent profit brings it to 134.75.
    pLine->m_dUnitPrice = 3;
    pLine->m_dFactorA = 1;
    pLine->m_dFactorB = 2;
    pLine->m_dValueD = 10;
    m_doc.pGetQuoRoofAr()->Add(pLine);
    CRCalcSheet sheet("Quote");
    EXPECT_EQ(nRun(sheet, 1, [&](CKvDialogScript& s) {
                  CGSpread& grid = sheet.m_pageRoof.m_grid;
                  const HWND h = grid.m_hWnd;
                  ASSERT_NE(h, nullptr);
                  // The calculated quantity is set by program, and it is the typed adjustment that
                  // follows which works out the total: 12.25 x 2 = 24.50 and later 12.25 + 0.5 =
                  // 12.75.
                  SpreadSetData(h, 4, 1, "12.25");
                  // Neither a factor nor an added number of other decimals
                  // changes the two places the calculated quantity has.
                  SpreadUserEnterText(h, 5, 1, "*2");
                  EXPECT_EQ(strCell(grid, 6, 1), CString("24.50"));
                  // 1.1 * (3 * 24.5 + 2 * (1 * 24.5))
                  EXPECT_EQ(strCell(grid, 11, 1), CString("134.75"));
                  SpreadUserEnterText(h, 5, 1, "0.5");
                  EXPECT_EQ(strCell(grid, 6, 1), CString("12.75"));
                  s.Cancel();
              }),
              IDCANCEL);
}

TEST_F(QuoteSheetTest, CancelKeepsTheStoredRecordsAndTheSheetReopensOnItsLastPage)
{
    auto* pLine = new CRQuoRoof;
    pLine->vSetKind(12);
    m_doc.pGetQuoRoofAr()->Add(pLine);
    {
        CRCalcSheet sheet("Quote");
        EXPECT_EQ(nRun(sheet, 1, [&](CKvDialogScript& s) {
                      // Entry 0 of the list is "(none)", which would drop the line on OK. After
                      // Cancel the record has to be there still, with its kind 12 unchanged.
                      SpreadUserPickCombo(sheet.m_pageRoof.m_grid.m_hWnd, 1, 1, 0);
                      s.Cancel();
                  }),
                  IDCANCEL);
    }
    EXPECT_EQ(m_doc.pGetQuoRoofAr()->GetSize(), 1);
    EXPECT_EQ(static_cast<CRQuoRoof*>(m_doc.pGetQuoRoofAr()->GetAt(0))->nGetKind(), 12);
    // The second sheet selects no tab, so page 1 can only come from where the cancelled sheet was
    // closed. That page is remembered beyond the life of a sheet and reached through
    // m_pnStartPage; the test sets it back to 0 at the end for those that expect the first page.
    CRCalcSheet sheet("Quote");
    CKvTestDriver::AnswerDialog(281, [&](CKvDialogScript& s) {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        s.Cancel();
    });
    sheet.DoModal();
    *sheet.m_pnStartPage = 0;
}

TEST_F(QuoteSheetTest, CopyUsesTheSystemDecimalSeparatorEverywhere)
{
    // The decimal separator is taken from this system profile, so the file must be written before
    // Copy is clicked.
    WriteHostFile(DrivePath("c/Windows/win.ini"), "[Intl]\r\nsDecimal=,\r\n");
    pAddPriced("T1", 0, 0, strPrices("1.5", "0", "2.25"), 1);
    auto* pLine = new CRQuoRoof;
    pLine->vSetKind(22);
    // The description holds a percent sign and a point on purpose. The percent sign must come
    // through as plain text, and the point is replaced even inside a description, giving "v1,2".
    pLine->m_strDescription = "50% off v1.2";
    m_doc.pGetQuoRoofAr()->Add(pLine);
    CRCalcSheet sheet("Quote");
    // Copy reports its result in a message box. The answer is registered beforehand, because the
    // box opens during the click and the script could not go on until it is closed.
    CKvTestDriver::AnswerMessageBox(63131, IDOK);
    nRun(sheet, 0, [&](CKvDialogScript& s) {
        s.Click(1241);
        ASSERT_TRUE(OpenClipboard(nullptr));
        HGLOBAL hText = GetClipboardData(CF_TEXT);
        // The text is copied into a CString at once, since the pointer from GlobalLock may be used
        // only until the handle is unlocked and the clipboard closed.
        const CString strText = static_cast<const char*>(GlobalLock(hText));
        GlobalUnlock(hText);
        CloseClipboard();
        EXPECT_GE(strText.Find("1,50\t"), 0) << strText;
        EXPECT_GE(strText.Find("50% off v1,2"), 0) << strText;
        // No point may be left anywhere in the copied text, neither in a price nor in a
        // description.
        EXPECT_LT(strText.Find('.'), 0) << strText;
        s.Cancel();
    });
    const auto& aShown = CKvTestDriver::MessageBoxes();
    ASSERT_FALSE(aShown.empty());
    EXPECT_EQ(aShown.back().strText.Find("Quote data copied"), 0);
}

TEST_F(QuoteSheetTest, GroupedTrussesShowOnlyInTheirGroupRow)
{
    CRTruss* pA = pAddPriced("T1", 0, 0, strPrices("10", "0", "20"), 1);
    CRTruss* pB = pAddPriced("T2", 0, 0, strPrices("5", "0", "8"), 1);
    // T1 and T2 share a group and get no rows of their own. The three rows are the group, T3 and
    // the subtotal, and the group's values are the sums of its trusses: timber 10 + 5 and price 20
    // + 8.
    pA->m_strGroup = pB->m_strGroup = "House A";
    pAddPriced("T3", 0, 0, strPrices("1", "0", "2"), 1);
    CRCalcSheet sheet("Quote");
    nRun(sheet, 0, [&](CKvDialogScript& s) {
        CGSpread& grid = sheet.m_pageTruss.m_grid;
        ASSERT_EQ(SpreadGetMaxRows(grid.m_hWnd), 3);
        EXPECT_EQ(strCell(grid, 1, 1), CString("House A"));
        EXPECT_EQ(strCell(grid, 3, 1), CString("15.00"));
        EXPECT_EQ(strCell(grid, 12, 1), CString("28.00"));
        // Its trusses are designed, so the group is read from their files.
        EXPECT_TRUE(SpreadGetLock(grid.m_hWnd, 3, 1));
        EXPECT_EQ(strCell(grid, 1, 2), CString("T3"));
        s.Cancel();
    });
}

// The price typed for a group of trusses without design files is kept on OK
// whatever the group is called, also when its name begins with the number
// the metalwork lines carry in their hidden kind column; a metalwork line
// still keeps no record.
TEST_F(QuoteSheetTest, AHandPricedGroupIsKeptWhateverItsName)
{
    // Metalwork rows carry a 1 in column 14, so the group names that start with or equal "1" check
    // that a row is told apart by that column and not by its name.
    for (const char* pszGroup : {"House A", "1A", "1"})
    {
        SCOPED_TRACE(pszGroup);
        // Each round starts from a document without records and trusses. A record left from the
        // round before would make the count of one below wrong.
        vDeleteRecords();
        m_doc.pGetTrussAr()->RemoveAll();
        CRTruss* pA = pAddMember("T1", 0, 0, "", 1);
        CRTruss* pB = pAddMember("T2", 0, 0, "", 1);
        pA->m_strGroup = pB->m_strGroup = pszGroup;
        CRCalcSheet sheet("Quote");
        EXPECT_EQ(nRun(sheet, 0, [&](CKvDialogScript& s) {
                      CGSpread& grid = sheet.m_pageTruss.m_grid;
                      ASSERT_EQ(strCell(grid, 1, 1), CString(pszGroup));
                      // The price cell has to be open for typing: neither truss has a design file,
                      // so the group's price is entered by hand.
                      ASSERT_FALSE(SpreadGetLock(grid.m_hWnd, 12, 1));
                      SpreadUserEnterText(grid.m_hWnd, 12, 1, "9");
                      // A metalwork line after the groups is no record of its own.
                      const int nMetalwork = SpreadGetMaxRows(grid.m_hWnd) + 1;
                      SpreadSetMaxRows(grid.m_hWnd, nMetalwork);
                      // The row is added directly, without a metalwork entry in the document. On
                      // OK it must be skipped, so the group's record is the only one stored.
                      sheet.m_pageTruss.vFillMetalworkRow(nMetalwork, "7", "Hanger", 3);
                      s.Ok();
                  }),
                  IDOK);
        ASSERT_EQ(m_doc.pGetQuoTrussAr()->GetSize(), 1);
        const auto* pRow = static_cast<CRQuoTruss*>(m_doc.pGetQuoTrussAr()->GetAt(0));
        EXPECT_EQ(pRow->m_strMark, CString(pszGroup));
        EXPECT_EQ(pRow->m_adValue[10], 9.0);
    }
}

TEST_F(QuoteSheetTest, ValleyTrussesFollowTheTypesBySetWithTheirOwnPieces)
{
    m_doc.pGetCommon()->vSetInt(155, 2);
    pAddPriced("T1", 0, 0, strPrices("10", "0", "20"), 1);
    // Family 0 with variant 4 makes V1 a valley truss, listed after the subtotal of the common
    // type and closed by a row for its own set.
    pAddPriced("V1", 0, 4, strPrices("3", "0", "6"), 3);
    CRCalcSheet sheet("Quote");
    nRun(sheet, 0, [&](CKvDialogScript& s) {
        CGSpread& grid = sheet.m_pageTruss.m_grid;
        const HWND h = grid.m_hWnd;
        // The common truss and its type, then the valley set's mark and the set.
        ASSERT_EQ(SpreadGetMaxRows(h), 4);
        EXPECT_EQ(strCell(grid, 1, 1), CString("T1"));
        EXPECT_EQ(strCell(grid, 2, 1), CString("2"));
        EXPECT_EQ(strCell(grid, 1, 3), CString("V1"));
        // A valley set's pieces as the truss counts give them (they already
        // count the roofs), not multiplied once more.
        EXPECT_EQ(strCell(grid, 2, 3), CString("6"));
        // The row header numbers the marks and not the grid rows: V1 stands in row 3 but is headed
        // 2, as the subtotal in row 2 is not counted.
        EXPECT_EQ(strCell(grid, 0, 3), CString("2"));
        EXPECT_EQ(strCell(grid, 1, 4).Left(7), CString("Valley "));
        EXPECT_TRUE(SpreadGetLock(h, 1, 4));
        // 3 pieces on two roofs are 6, at a price of 6 each. Counting the roofs a second time
        // would give 12 pieces and 72.00.
        EXPECT_EQ(strCell(grid, 13, 4), CString("36.00"));
        s.Cancel();
    });
}

TEST_F(QuoteSheetTest, ProfitByMarkupOrByMargin)
{
    // Markup adds the share to the cost, 100 x 1.25, while margin takes it as a share of the
    // selling price, 100 / (1 - 0.2). Both give 125. A margin of 1 would divide by zero, and the
    // cost is returned unchanged instead.
    EXPECT_DOUBLE_EQ(dProfitMarkup(100, 0.25), 125.0);
    EXPECT_DOUBLE_EQ(dProfitMargin(100, 0.2), 125.0);
    EXPECT_DOUBLE_EQ(dProfitMargin(100, 1.0), 100.0);
    // Without an entry in the project file markup is used, and ProfMet 2 selects margin. The
    // second call sees the value just written, so the method is read from the file anew and not
    // remembered from the first call.
    EXPECT_EQ(pGetProfitFunction(&m_doc), &dProfitMarkup);
    const CString strFile = strGetDesignProjectFile(&m_doc);
    ASSERT_FALSE(strFile.IsEmpty());
    WritePrivateProfileString("General", "ProfMet", "2", strFile);
    EXPECT_EQ(pGetProfitFunction(&m_doc), &dProfitMargin);
}

TEST_F(QuoteSheetTest, TheTwentyFifthLineIsTheLast)
{
    // 24 stored lines and the empty entry row fill the grid's 25 rows. Picking a kind in row 25
    // makes it the last line, and no further entry row follows; OK must still store that line
    // although nothing stands below it.
    for (int i = 0; i < 24; ++i) {
        auto* pLine = new CRQuoRoof;
        pLine->vSetKind(22);
        m_doc.pGetQuoRoofAr()->Add(pLine);
    }
    CRCalcSheet sheet("Quote");
    EXPECT_EQ(nRun(sheet, 1, [&](CKvDialogScript& s) {
                  const HWND h = sheet.m_pageRoof.m_grid.m_hWnd;
                  ASSERT_EQ(SpreadGetMaxRows(h), 25);
                  SpreadUserPickCombo(h, 1, 25, 3);
                  EXPECT_EQ(SpreadGetMaxRows(h), 25);
                  EXPECT_EQ(sheet.m_pageRoof.nCountLines(), 25);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(m_doc.pGetQuoRoofAr()->GetSize(), 25);
}

TEST_F(QuoteSheetTest, StartOnTheExportPageWritesTheQuotationExportAndOkKeepsTheSaveSettings)
{
    pAddMember("T1", 0, 0, "[Price]\r\nTotal=10\r\n");
    WriteHostFile(Host("T1.zqp"), "[General]\r\n");
    // The export is written into this directory, so it has to exist before Start is clicked.
    std::filesystem::create_directories(Host("tmp"));
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // With close after Start turned off, the sheet stays open after the click and the script can
    // go on to the other boxes and to OK.
    bWriteProfileString("Quote", "AutoClose", "0", strIni);
    CWinApp app("QuoteExportPageTest");
    CMainFrame frame;
    // The frame is a local object, so m_pMainWnd is cleared again once the sheet has closed and
    // before the frame is destroyed. The same holds in the other tests that set it.
    app.m_pMainWnd = &frame;
    CRCalcSheet sheet("Quote");
    EXPECT_EQ(nRun(sheet, 2, [&](CKvDialogScript& s) {
                  EXPECT_TRUE(s.IsEnabled(1239));
                  EXPECT_EQ(s.GetCheck(2287), UINT(BST_UNCHECKED));
                  EXPECT_FALSE(s.IsEnabled(2288)) << "no project of the local cache";
                  EXPECT_FALSE(s.IsVisible(1704)) << "running a program on save is for the UK codes";
                  s.Click(1239);
                  EXPECT_TRUE(std::filesystem::exists(Host("tmp/quote.zqi")));
                  EXPECT_EQ(GetPrivateProfileInt("General", "TrussCount", -1, CRQuoteExport::strGetPath(&m_doc)), 1);
                  s.Click(1575);
                  // The next sheet opens on the page this one closes on.
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
                  s.Ok();
              }),
              IDOK);
    app.m_pMainWnd = nullptr;
    // A default of -1 tells a key that was never written from one stored as 0. This matters for
    // AutoRun, whose box is hidden here but whose 0 has to be in the file.
    EXPECT_EQ(iGetProfileInt("Quote", "AutoExport", -1, strIni), 1);
    EXPECT_EQ(iGetProfileInt("Quote", "AutoClose", -1, strIni), 0);
    EXPECT_EQ(iGetProfileInt("Quote", "AutoRun", -1, strIni), 0) << "hidden, yet written";
}

// Start needs something to quote; a quotation needs no design results, so
// a selected truss is enough, designed or not.
TEST_F(QuoteSheetTest, TheExportPagesStartNeedsASelectedTrussADesignedOneOrLooseTimber)
{
    std::filesystem::create_directories(Host("tmp"));
    bWriteProfileString("Quote", "AutoClose", "0", CKapApp::strGetIniPath(TRUE));
    CWinApp app("QuoteExportStartTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    struct Case
    {
        const char* pszName;
        const char* pszMark;
        bool bSelectPlain, bDesigned, bLooseTimber, bStart;
    };
    // Each case turns on at most one reason for Start to be enabled, so a case fails if its own
    // reason is not recognised. Only the case with a selection clicks Start and reads the export.
    const Case aCases[] = {
        {"nothing selected, nothing designed, no loose timber", "A1", false, false, false, false},
        {"a truss never designed, selected", "B1", true, false, false, true},
        {"a designed truss, not selected", "C1", false, true, false, true},
        {"loose timber alone", "D1", false, false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // The selection is emptied before the trusses are taken out of the document, so that it
        // does not go on holding a truss that is no longer in the project.
        m_doc.pGetSelection()->vDeselectAll();
        m_doc.pGetTrussAr()->RemoveAll();
        CRTruss* pPlain = pAddMember(c.pszMark, 0, 0);
        if (c.bDesigned)
            pAddPriced((std::string(c.pszMark) + "D").c_str(), 0, 0, strPrices("1", "0", "2"));
        if (c.bSelectPlain) {
            m_doc.pGetSelection()->Add(pPlain);
            // Another truss, not selected, that the selected scope leaves out.
            pAddMember((std::string(c.pszMark) + "X").c_str(), 0, 0);
        }
        // The piece is created in every case but put into the document in only one. Emptying the
        // array at the end of the round and then deleting the piece therefore works for all of
        // them.
        auto* pPiece = new CRSepPiece;
        if (c.bLooseTimber)
            m_doc.pGetPieceAr()->Add(pPiece);
        const CString strExport = CRQuoteExport::strGetPath(&m_doc);
        // An export left by an earlier test must not satisfy the count read below, so the file is
        // removed first. The path is a Windows one and has to be translated for std::filesystem.
        std::filesystem::remove(KvToHostPath(strExport));
        CRCalcSheet sheet("Quote");
        EXPECT_EQ(nRun(sheet, 2, [&](CKvDialogScript& s) {
                      EXPECT_EQ(s.IsEnabled(1239), c.bStart);
                      if (c.bSelectPlain) {
                          // Any selection offers the selected scope and opens on
                          // it, designed or not: Start quotes only the selection.
                          EXPECT_TRUE(s.IsEnabled(1030));
                          EXPECT_EQ(s.GetCheck(1030), UINT(BST_CHECKED));
                          EXPECT_EQ(s.GetCheck(1028), UINT(BST_UNCHECKED));
                          s.Click(1239);
                          // The document holds two trusses in this case, the selected one and the
                          // one ending in X. A count of 1 with the selected mark shows that the
                          // other was left out.
                          EXPECT_EQ(GetPrivateProfileInt("General", "TrussCount", -1, strExport), 1);
                          char szMark[16] = {};
                          GetPrivateProfileString("General", "Truss1", "", szMark, sizeof szMark, strExport);
                          EXPECT_STREQ(szMark, c.pszMark);
                      }
                      // Closing on the first page keeps the remembered start page at 0 for the
                      // next round and for later tests.
                      ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
                      s.Cancel();
                  }),
                  IDCANCEL);
        m_doc.pGetPieceAr()->RemoveAll();
        delete pPiece;
    }
    m_doc.pGetSelection()->vDeselectAll();
    app.m_pMainWnd = nullptr;
}

// With trusses selected only they are quoted; Start with close after Start
// (the setting's default) stores the page's settings and ends the sheet,
// after the plating check of the SA code.
TEST_F(QuoteSheetTest, StartQuotesTheSelectedTrussesAndClosesTheSheetWithThePagesSettingsStored)
{
    std::filesystem::create_directories(Host("tmp"));
    pAddPriced("T1", 0, 0, strPrices("10", "0", "20"));
    CRTruss* pSecond = pAddPriced("T2", 0, 0, strPrices("5", "0", "8"));
    // Only T2 is selected, so the export must hold one truss, and that one must be T2, although T1
    // is designed and priced as well.
    m_doc.pGetSelection()->Add(pSecond);
    m_doc.eDesignCode = 15;
    vSetSettingString(7, 72, "C:\\quotes\\\"job\".xls");
    // The plating check shows a message box in the middle of Start. It is answered by the
    // beginning of its text, and the loop after the sheet has closed confirms that it was shown.
    CKvTestDriver::AnswerMessageBox("Plating information is missing for the following trusses:\n", IDOK);
    auto* pLine = new CRQuoRoof;
    pLine->vSetKind(22);
    pLine->m_strDescription = "Tiles";
    pLine->m_strAdjustment = "5";
    m_doc.pGetQuoRoofAr()->Add(pLine);
    // Filling the document may already have marked it as changed. The flag is cleared last, so
    // that the check at the end of the test can only pass through what the sheet did.
    m_doc.SetModifiedFlag(FALSE);
    CWinApp app("QuoteExportSelectedTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    CRCalcSheet sheet("Quote");
    EXPECT_EQ(nRun(sheet, 1, [&](CKvDialogScript& s) {
                  // An edit on the roof page that only the sheet's OK would keep.
                  SpreadUserEnterText(sheet.m_pageRoof.m_grid.m_hWnd, 5, 1, "1.5");
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
                  EXPECT_EQ(s.GetText(1238), CString("\"C:\\quotes\\\"job\".xls\""))
                      << "a path with a double quote is shown enclosed in double quotes";
                  EXPECT_EQ(s.GetCheck(1030), UINT(BST_CHECKED));
                  // No AutoClose entry was written for this test, so the ticked box is the
                  // setting's default, and it is the reason why the click on Start ends the sheet.
                  EXPECT_EQ(s.GetCheck(2287), UINT(BST_CHECKED));
                  s.SetText(1238, "C:\\quotes\\job.xls");
                  s.Click(1239);
                  // The script calls neither Ok nor Cancel. Start alone has to end the dialog.
                  EXPECT_TRUE(s.IsEnded());
              }),
              IDOK);
    app.m_pMainWnd = nullptr;
    m_doc.pGetSelection()->vDeselectAll();
    const CString strExport = CRQuoteExport::strGetPath(&m_doc);
    EXPECT_EQ(GetPrivateProfileInt("General", "TrussCount", -1, strExport), 1);
    char szMark[16] = {};
    GetPrivateProfileString("General", "Truss1", "", szMark, sizeof szMark, strExport);
    EXPECT_STREQ(szMark, "T2");
    bool bPlatingChecked = false;
    // Other boxes may have been shown too, so all of them are searched instead of only the last.
    for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
        bPlatingChecked = bPlatingChecked || box.strText.Find("Plating information is missing") == 0;
    EXPECT_TRUE(bPlatingChecked);
    EXPECT_EQ(strGetSetting(7, 72), CString("C:\\quotes\\job.xls"));
    EXPECT_EQ(iGetProfileInt("Quote", "AutoClose", -1, CKapApp::strGetIniPath(TRUE)), 1);
    // Only the export page's own settings are kept; the sheet still counts as
    // an edit of the project.
    EXPECT_EQ(pLine->m_strAdjustment, CString("5"));
    EXPECT_TRUE(m_doc.IsModified());
}

// For the UK codes the program to run on save is offered once export on save
// is ticked, and its path once both are; a running design program hears of a
// change of export on save only, not of the program to run.
TEST_F(QuoteSheetTest, RunOnSaveFollowsExportOnSaveAndOnlyAChangeOfExportOnSaveIsToldToTheDesignProgram)
{
    m_doc.eDesignCode = 3;
    // This window stands in for a running design program and records the commands sent to it. It
    // has to exist before the sheet closes, since the checks look at what OK sent.
    CDesignProgramWindow zol;
    ASSERT_NE(zol.m_hWnd, nullptr);
    CWinApp app("QuoteRunOnSaveTest");
    CMainFrame frame;
    app.m_pMainWnd = &frame;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    {
        CRCalcSheet sheet("Quote");
        EXPECT_EQ(nRun(sheet, 2, [&](CKvDialogScript& s) {
                      struct Step
                      {
                          int nClick;
                          bool bRun, bPath;
                      };
                      // The steps build on each other, with 0 standing for the state at opening.
                      // In the fourth, unticking 1575 disables the box 1704 and the path but does
                      // not untick 1704, so in the fifth ticking 1575 again brings both back at
                      // once.
                      const Step aSteps[] = {{0, false, false}, {1575, true, false}, {1704, true, true},
                                             {1575, false, false}, {1575, true, true}};
                      for (const Step& st : aSteps) {
                          SCOPED_TRACE(st.nClick);
                          if (st.nClick != 0)
                              s.Click(st.nClick);
                          EXPECT_TRUE(s.IsVisible(1704));
                          EXPECT_EQ(s.IsEnabled(1704), st.bRun);
                          EXPECT_EQ(s.IsEnabled(1706), st.bPath);
                          EXPECT_EQ(s.IsEnabled(1705), st.bPath);
                      }
                      s.SetText(1706, "C:\\bin\\after.exe");
                      // Back to export on save unticked, as the sheet opened.
                      s.Click(1575);
                      ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
                      s.Ok();
                  }),
                  IDOK);
    }
    EXPECT_TRUE(CDesignProgramWindow::Commands().empty()) << "only the program to run changed";
    EXPECT_EQ(iGetProfileInt("Quote", "AutoRun", -1, strIni), 1);
    EXPECT_EQ(strGetProfileString("Quote", "AutoRunPath", "", strIni), CString("C:\\bin\\after.exe"));
    // Export on save was ticked, unticked and ticked on the way, but it ends as it began. No key
    // is written then and no command is sent, as only the final state counts.
    EXPECT_EQ(iGetProfileInt("Quote", "AutoExport", -1, strIni), -1) << "export on save is as it was";
    {
        CRCalcSheet sheet("Quote");
        EXPECT_EQ(nRun(sheet, 2, [&](CKvDialogScript& s) {
                      // The program to run was stored while export on save was off, so its box
                      // comes back ticked and its path filled in, even with export on save still
                      // unticked.
                      EXPECT_EQ(s.GetCheck(1704), UINT(BST_CHECKED));
                      EXPECT_EQ(s.GetText(1706), CString("C:\\bin\\after.exe"));
                      s.Click(1575);
                      ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
                      s.Ok();
                  }),
                  IDOK);
    }
    // This time export on save really changes, and exactly one command goes out.
    EXPECT_EQ(CDesignProgramWindow::Commands(), std::vector<WPARAM> {31});
    EXPECT_EQ(iGetProfileInt("Quote", "AutoExport", -1, strIni), 1);
    app.m_pMainWnd = nullptr;
}

TEST_F(QuoteSheetTest, AMetalworkLineIsPricedFromTheDesignProjectFileWhenItNamesAPriceAndASurcharge)
{
    const CString strGeneral = strGetDesignProjectFile(&m_doc);
    // An entry is the price, the surcharge in percent and the description. All three are needed:
    // 12.5 plus 10 percent is 13.75, while the entry of key 8 lacks its third item and its row
    // stays at 0.00.
    WritePrivateProfileString("MetalWork", "7", "12.5,10,Hanger", strGeneral);
    WritePrivateProfileString("MetalWork", "8", "12.5,10", strGeneral);
    CRCalcSheet sheet("Quote");
    nRun(sheet, 0, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
        CRCalcTruss& page = sheet.m_pageTruss;
        const HWND h = page.m_grid.m_hWnd;
        // The rows are appended below whatever the page has already filled in. The row count has
        // to be raised before the rows are filled, as they do not exist until then.
        const int nFirst = SpreadGetMaxRows(h) + 1;
        SpreadSetMaxRows(h, nFirst + 1);
        page.vFillMetalworkRow(nFirst, "7", "Hanger", 3);
        page.vFillMetalworkRow(nFirst + 1, "8", "Strap", 2);
        EXPECT_EQ(strCell(page.m_grid, 1, nFirst), CString("Hanger"));
        EXPECT_EQ(strCell(page.m_grid, 2, nFirst), CString("3"));
        EXPECT_EQ(strCell(page.m_grid, 14, nFirst), CString("1")) << "kept apart from the trusses on OK";
        EXPECT_EQ(strCell(page.m_grid, 12, nFirst), CString("13.75"));
        EXPECT_EQ(strCell(page.m_grid, 12, nFirst + 1), CString("0.00")) << "two items name no description";
        s.Cancel();
    });
}


TEST_F(QuoteSheetTest, TheProductionExportFromTheSheetTakesTheRoofsOfItsOpenedRoofPage)
{
    CRTruss* pT1 = pAddMember("T1", 0, 0, "[Price]\r\nTotal=10\r\n");
    std::filesystem::create_directories(Host("tmp"));
    auto* pLine = new CRQuoRoof;
    pLine->vSetKind(22);
    pLine->m_strDescription = "Tiles";
    pLine->m_dUnitPrice = 2;
    m_doc.pGetQuoRoofAr()->Add(pLine);
    CMainFrame frame;
    CObArray aTrusses;
    aTrusses.Add(pT1);
    // This runs the frame's own export with the sheet passed along, or none, and returns the
    // number of roof lines written. The -1 stands for a missing entry, so it cannot be taken for
    // an export with no roofs.
    const auto nRoofsExported = [&](CRCalcSheet* pSheet) {
        CRExportTrussesArgs args;
        args.pDoc = &m_doc;
        args.pTrusses = &aTrusses;
        args.pCalcSheet = pSheet;
        frame.vExportTrusses(args);
        return GetPrivateProfileInt("Roof", "Count", -1, CRQuoteExport::strGetPath(&m_doc));
    };
    struct Case
    {
        const char* pszName;
        bool bShown;
        bool bSheet;
        int nRoofs;
    } aCases[] = {
        {"the roof page opened: its own line", true, true, 1},
        {"a sheet never shown: the project's lines", false, true, 0},
        {"no sheet: the project's lines", true, false, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRCalcSheet sheet("Quote");
        // The start value of -2 differs from every expected count and from the -1 of a missing
        // entry, so a script that never reached the export shows up as a failure.
        int nRoofs = -2;
        // The project's lines set aside: only the page still has one.
        const auto vExport = [&] {
            // Only the pointers are moved aside and put back, and the records stay alive
            // meanwhile. With the project's array empty, a count of 1 can come only from the page
            // and a count of 0 only from the project.
            CRObAr aKept;
            aKept.Append(*m_doc.pGetQuoRoofAr());
            m_doc.pGetQuoRoofAr()->RemoveAll();
            nRoofs = nRoofsExported(c.bSheet ? &sheet : nullptr);
            m_doc.pGetQuoRoofAr()->Append(aKept);
        };
        if (c.bShown)
            nRun(sheet, 1, [&](CKvDialogScript& s) {
                vExport();
                s.Cancel();
            });
        else
            vExport();
        EXPECT_EQ(nRoofs, c.nRoofs);
    }
}

} // namespace

// Each grid of the sheet takes the switches its layout lists, code by code,
// and none of them stops the grid drawing, sizes it over all its rows or
// keeps an editor open. The truss grid's switch 11 follows its row count:
// on from 15 rows.
TEST_F(QuoteSheetTest, EachGridTakesItsLayoutsSwitchesAndStillDraws)
{
    struct Switch
    {
        int nCode;
        bool bOn;
    };
    // The lists differ between the grids. Switch 11 is missing from the truss list on purpose,
    // because it depends on the number of rows and is checked apart for each round.
    const std::vector<Switch> aSummary {{10, false}, {11, false}, {22, true}, {19, true}, {4, false}, {3, true}};
    const std::vector<Switch> aTruss {{10, false}, {15, true}, {1, true}, {22, true}, {19, true}, {4, true}, {3, true}};
    const std::vector<Switch> aRoof {{10, true}, {11, true}, {1, true},  {22, true},
                                     {19, true}, {4, false}, {3, true}, {15, true}};
    auto vCheck = [](CGSpread& grid, const std::vector<Switch>& aSwitches, const char* pszGrid) {
        SCOPED_TRACE(pszGrid);
        for (const Switch& sw : aSwitches)
            EXPECT_EQ(SpreadGetBool(grid.m_hWnd, sw.nCode) != 0, sw.bOn) << "switch " << sw.nCode;
        EXPECT_TRUE(SpreadGetBool(grid.m_hWnd, SPB_REDRAW));
        EXPECT_FALSE(SpreadGetBool(grid.m_hWnd, SPB_AUTOSIZE));
        EXPECT_FALSE(SpreadGetBool(grid.m_hWnd, SPB_EDITMODEPERMANENT));
    };
    // 13 marks and their type's subtotal make 14 rows, one more mark 15.
    for (int i = 1; i <= 13; ++i)
        pAddMember(("T" + std::to_string(i)).c_str(), 0, 0, "", 1);
    // The rounds must run in this order, as the second adds its one mark to the 13 that are
    // already there.
    for (const bool bFifteen : {false, true}) {
        SCOPED_TRACE(bFifteen ? "15 rows" : "14 rows");
        if (bFifteen)
            pAddMember("T14", 0, 0, "", 1);
        CRCalcSheet sheet("Quote");
        nRun(sheet, 0, [&](CKvDialogScript& s) {
            // Property pages get their windows when they are first opened. The roof page is
            // therefore visited once, so that its two grids can be asked for their switches, and
            // the sheet then returns to the truss page.
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
            ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
            CGSpread& grid = sheet.m_pageTruss.m_grid;
            ASSERT_EQ(SpreadGetMaxRows(grid.m_hWnd), bFifteen ? 15 : 14);
            vCheck(grid, aTruss, "truss");
            EXPECT_EQ(SpreadGetBool(grid.m_hWnd, 11) != 0, bFifteen);
            vCheck(sheet.m_pageTruss.m_gridSummary, aSummary, "truss summary");
            vCheck(sheet.m_pageRoof.m_grid, aRoof, "roof");
            vCheck(sheet.m_pageRoof.m_gridSummary, aSummary, "roof summary");
            s.Cancel();
        });
        *sheet.m_pnStartPage = 0;
    }
}

// The boxes above the grid show the treatment, pressing and cutting columns
// and the truss and subtotal rows; the choice is kept for the next sheet.
TEST_F(QuoteSheetTest, TheShowBoxesChooseColumnsAndRowsAndAreKeptForTheNextSheet)
{
    pAddMember("T1", 0, 0, "", 1);
    auto shown = [](CGSpread& grid, int nCol, int nRow) { return SpreadIsCellShown(grid.m_hWnd, nCol, nRow, 0) != 0; };
    CRCalcSheet sheet("Quote");
    nRun(sheet, 0, [&](CKvDialogScript& s) {
        CGSpread& grid = sheet.m_pageTruss.m_grid;
        ASSERT_EQ(SpreadGetMaxRows(grid.m_hWnd), 2) << "the mark and its type's subtotal";
        // At first: treatment, no pressing, no cutting, every row.
        const struct
        {
            int nCol;
            bool bShown;
        } firstColumns[] = {{5, true}, {8, false}, {9, false}, {6, false}, {7, false}, {10, false}, {11, false}};
        for (const auto& c : firstColumns)
            EXPECT_EQ(shown(grid, c.nCol, 1), c.bShown) << "column " << c.nCol;
        // Treatment goes off and pressing comes on, so of the listed columns only 8 and 9 are left
        // to see.
        s.Click(1508);
        s.Click(2067);
        for (const auto& c : firstColumns)
            EXPECT_EQ(shown(grid, c.nCol, 1), c.nCol == 8 || c.nCol == 9) << "column " << c.nCol;
        s.Click(2068);
        EXPECT_TRUE(shown(grid, 6, 1));
        EXPECT_TRUE(shown(grid, 7, 1));
        s.Click(1506);
        EXPECT_FALSE(shown(grid, 1, 1)) << "the truss row";
        EXPECT_TRUE(shown(grid, 1, 2)) << "the subtotal";
        // The first click brings the truss rows back and the second hides the subtotals. Each box
        // works on its own kind of row and leaves the other as it is.
        s.Click(1506);
        s.Click(1507);
        EXPECT_TRUE(shown(grid, 1, 1));
        EXPECT_FALSE(shown(grid, 1, 2));
        s.Ok();
    });
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const struct
    {
        const char* pszKey;
        int nValue;
    } kept[] = {{"ShowTrusses", 1}, {"ShowGroups", 0}, {"ShowTreatment", 0}, {"ShowPress", 1}, {"ShowCut", 1}};
    for (const auto& k : kept)
        EXPECT_EQ(GetPrivateProfileInt("Quote", k.pszKey, -1, strIni), (UINT)k.nValue) << k.pszKey;
    *sheet.m_pnStartPage = 0;
    CRCalcSheet again("Quote");
    nRun(again, 0, [&](CKvDialogScript& s) {
        CGSpread& grid = again.m_pageTruss.m_grid;
        // A new sheet on the same document starts from the stored choice, both in the boxes and in
        // what the grid shows.
        EXPECT_EQ(s.GetCheck(1507), (UINT)BST_UNCHECKED);
        EXPECT_FALSE(shown(grid, 5, 1));
        EXPECT_TRUE(shown(grid, 8, 1));
        EXPECT_FALSE(shown(grid, 1, 2));
        s.Cancel();
    });
}

// A stored ridge line and a user-defined one. Setting the ridge back to
// "(none)" empties its texts and quantities and keeps it from OK; a user-defined line keeps
// the unit typed for it, a line of the model's own kinds stores none; the
// picture follows the row the cell moves to, hidden for a kind without one.
TEST_F(QuoteSheetTest, AKindSetToNoneClearsItsLineAndOnlyAUserDefinedLineKeepsItsUnit)
{
    // Kind 1 is the ridge and has a picture; kind 22 is the user-defined line and has none.
    for (int nKind : {1, 22}) {
        auto* pLine = new CRQuoRoof;
        pLine->vSetKind(nKind);
        pLine->m_strDescription = "Line";
        pLine->m_strAdjustment = "2";
        pLine->m_dUnitPrice = 3;
        pLine->m_dValueD = 10;
        m_doc.pGetQuoRoofAr()->Add(pLine);
    }
    CRCalcSheet sheet("Quote");
    EXPECT_EQ(nRun(sheet, 1, [&](CKvDialogScript& s) {
                  CRCalcRoof& page = sheet.m_pageRoof;
                  CGSpread& grid = page.m_grid;
                  const HWND h = grid.m_hWnd;
                  ASSERT_EQ(SpreadGetMaxRows(h), 3);
                  struct Picture
                  {
                      int nRow;
                      int nBitmap; // 0: hidden
                  };
                  // Row 1 ridge (220), row 2 user-defined (none), row 3 the
                  // entry row, then bracing (none) and roof surface (222).
                  SpreadUserClickCell(h, 2, 2);
                  for (const Picture& p : {Picture {1, 220}, Picture {2, 0}}) {
                      SpreadUserClickCell(h, 2, p.nRow);
                      SCOPED_TRACE(p.nRow);
                      EXPECT_EQ(page.m_picture.IsWindowVisible() != 0, p.nBitmap != 0);
                      if (p.nBitmap != 0)
                          EXPECT_EQ(page.m_picture.m_nBitmapId, p.nBitmap);
                  }
                  // The number picked is the position in the list and not the kind: position 11 is
                  // stored as kind 7, while position 3 happens to be kind 3. Each pick fills the
                  // entry row and adds a new one, so the second goes into row 4.
                  SpreadUserPickCombo(h, 1, 3, 11);
                  EXPECT_FALSE(page.m_picture.IsWindowVisible());
                  SpreadUserPickCombo(h, 1, 4, 3);
                  EXPECT_TRUE(page.m_picture.IsWindowVisible());
                  EXPECT_EQ(page.m_picture.m_nBitmapId, 222);

                  SpreadUserEnterText(h, 3, 2, "m3");
                  SpreadUserEnterText(h, 3, 4, "m3");
                  // The ridge has a total before it is cleared, 2 x 3 plus 10 percent, so the
                  // empty cells checked next are the effect of choosing "(none)".
                  EXPECT_EQ(strCell(grid, 11, 1), CString("6.60"));
                  SpreadUserPickCombo(h, 1, 1, 0);
                  // Column 3, the unit, is not among the columns checked.
                  for (int nCol : {2, 4, 5, 6, 7, 8, 9, 10, 11})
                      EXPECT_EQ(strCell(grid, nCol, 1), CString("")) << "column " << nCol;
                  s.Ok();
              }),
              IDOK);
    *sheet.m_pnStartPage = 0;
    // The cleared ridge and the empty entry row store nothing. The other three lines keep their
    // order, and of the two units typed only the one of the user-defined line is stored.
    ASSERT_EQ(m_doc.pGetQuoRoofAr()->GetSize(), 3);
    struct Stored
    {
        int nKind;
        const char* pszUnit;
    };
    const Stored aStored[] = {{22, "m3"}, {7, ""}, {3, ""}};
    for (int i = 0; i < 3; ++i) {
        const auto* pLine = static_cast<CRQuoRoof*>(m_doc.pGetQuoRoofAr()->GetAt(i));
        EXPECT_EQ(pLine->nGetKind(), aStored[i].nKind) << i;
        EXPECT_EQ(pLine->m_strUserUnit, CString(aStored[i].pszUnit)) << i;
    }
}

// A multiple truss's mark is listed under its own type and again as a ladder
// row under the ladder family, with the multiple count for its quantity and
// the ladder prices of its design file. Two rows of one mark price as one:
// a cost typed into either row reaches the other and the totals.
TEST_F(QuoteSheetTest, AMultipleTrussGetsALadderRowAndRowsOfOneMarkPriceAsOne)
{
    m_doc.pGetCommon()->vSetInt(155, 2);
    // The ladder section is appended to the ordinary prices in one result file, so the same mark
    // has timber at 10 in its own row and at 3 in its ladder row.
    CRTruss* pDesigned = pAddPriced("L1", 0, 0, strPrices("10", "4", "25") + "[Price_Ladder]\r\nTimber=3\r\nTotal=7\r\n", 1);
    CRTruss* pHand = pAddMember("a1", 0, 0, "", 1);
    for (CRTruss* p : {pDesigned, pHand}) {
        p->m_bMultiple = 1;
        // The count of 3 is taken once per roof for the ladder rows, giving 6 pieces on two roofs,
        // while the rows under the marks' own type keep 1 x 2.
        p->m_nMultipleCount = 3;
    }
    CRCalcSheet sheet("Quote");
    nRun(sheet, 0, [&](CKvDialogScript& s) {
        CGSpread& grid = sheet.m_pageTruss.m_grid;
        const HWND h = grid.m_hWnd;
        // Their own type's rows and subtotal, then the ladder rows and theirs.
        ASSERT_EQ(SpreadGetMaxRows(h), 6);
        struct Row
        {
            int nRow;
            const char* pszMark;
            const char* pszQuantity;
            const char* pszTimber;
            const char* pszPrice;
        };
        const Row aRows[] = {
            {1, "L1", "2", "10.00", "25.00"},
            {2, "a1", "2", "0.00", "0.00"},
            {4, "L1", "6", "3.00", "7.00"},
            {5, "a1", "6", "0.00", "0.00"},
        };
        for (const Row& r : aRows) {
            SCOPED_TRACE(r.nRow);
            EXPECT_EQ(strCell(grid, 1, r.nRow), CString(r.pszMark));
            EXPECT_EQ(strCell(grid, 2, r.nRow), CString(r.pszQuantity));
            EXPECT_EQ(strCell(grid, 3, r.nRow), CString(r.pszTimber));
            EXPECT_EQ(strCell(grid, 12, r.nRow), CString(r.pszPrice));
        }
        // Rows 3 and 6 are the subtotals, which are marked by a 1 in the row's user data.
        for (int nRow : {3, 6}) {
            LONG lTag = 0;
            SpreadGetRowUserData(h, nRow, &lTag);
            EXPECT_EQ(lTag, 1) << nRow;
        }

        // The 4 typed into the ladder row of a1 also reaches its row 2, and both subtotals follow:
        // 2 x 25 + 2 x 4 = 58 for the type and 6 x 7 + 6 x 4 = 66 for the ladders. The designed
        // mark L1 keeps its separate prices in the two places.
        SpreadUserEnterText(h, 12, 5, "4");
        EXPECT_EQ(strCell(grid, 12, 2), CString("4"));
        EXPECT_EQ(strCell(grid, 13, 2), CString("8.00"));
        EXPECT_EQ(strCell(grid, 13, 5), CString("24.00"));
        EXPECT_EQ(strCell(grid, 13, 6), CString("66.00"));
        EXPECT_EQ(strCell(grid, 13, 3), CString("58.00"));
        s.Cancel();
    });
}
