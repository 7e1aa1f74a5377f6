// The printed quotation on a page without a printer: the roof lines and
// the totals at the places the quotation form gives, the row counts of its
// tables and the pages they make.
#include "printing/tests/PageTestSupport.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "printing/RCalcSheet.h"
#include "printing/RForm.h"
#include "printing/tests/ListTestSupport.h"
#include "trussprops/RQuoRecords.h"
#include "views/RInsertTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {


class QuotePrintTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        vFreeInstr();
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        for (INT_PTR i = 0; i < m_doc.pGetQuoRoofAr()->GetSize(); ++i)
            delete m_doc.pGetQuoRoofAr()->GetAt(i);
        m_doc.pGetQuoRoofAr()->RemoveAll();
        vFreeInstr();
        ListTest::TearDown();
    }
    void vAddRoofLine(const char* pszDescription)
    {
        auto* pLine = new CRQuoRoof;
        pLine->vSetKind(22);
        pLine->m_strDescription = pszDescription;
        pLine->m_strAdjustment = "5";
        pLine->m_dUnitPrice = 2;
        m_doc.pGetQuoRoofAr()->Add(pLine);
    }
    void WriteQuoteForm(const std::string& strLines)
    {
        WriteHostFile(DrivePath("c/kap/sys/quote.sqe"), strLines);
    }
};

} // namespace

TEST_F(QuotePrintTest, RowCountsFollowTheFormsTableSizes)
{
    CRCalcSheet sheet("Quote");
    // The defaults: 46 truss rows per block, 22 roof rows per page.
    EXPECT_EQ(sheet.m_pageTruss.nGetRowsPerPage(), 46);
    EXPECT_EQ(sheet.m_pageRoof.nGetRowsPerPage(), 22);
    // Registers below the highest one set read as set: the form gives all.
    WriteQuoteForm("INSTR 0, -300\nINSTR 1, -920\nINSTR 22, -900\nINSTR 23, -1300\nINSTR 24, 40\n");
    CRForm form(nullptr, nullptr, nullptr, false);
    CArray<CRect, CRect&> arRects;
    form.vPrint("c:\\kap\\sys\\quote.sqe", CRect(0, 0, 2100, -2970), false, arRects, false);
    EXPECT_EQ(sheet.m_pageTruss.nGetRowsPerPage(), 15);
    EXPECT_EQ(sheet.m_pageRoof.nGetRowsPerPage(), (1300 - (900 + 20)) / 40 + 1);
}

TEST_F(QuotePrintTest, TheFirstPageCarriesTheRoofLinesAndTheTotals)
{
    // The roof table from -500 down to -2250 with 3 mm lines; the totals
    // line at -2500 with the grand total's right edge at 190 mm.
    WriteQuoteForm("INSTR 0, -220\nINSTR 1, -500\nINSTR 2, -2500\nINSTR 3, 100\nINSTR 4, 700\nINSTR 5, 900\n"
                   "INSTR 6, 1100\nINSTR 7, 1200\nINSTR 8, 1300\nINSTR 9, 1600\nINSTR 14, 1900\nINSTR 22, -1600\n"
                   "INSTR 23, -2250\nINSTR 24, 30\nINSTR 26, 1400\n");
    vAddRoofLine("Tiles");
    CRCalcSheet sheet("Quote");
    CKvTestDriver::AnswerDialog(281, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
        for (int nPage : {1, 2}) {
            SCOPED_TRACE(nPage);
            CMetricTestPage page;
            CPrintInfo info;
            info.m_rectDraw.SetRect(0, 0, 2100, -2970);
            sheet.OnBeginPrinting(&page.dc, &info);
            EXPECT_EQ(info.GetMaxPage(), 1u);
            info.m_nCurPage = UINT(nPage);
            sheet.OnPrint(&page.dc, &info);
            // The line's description at 10 mm, its total at 160 mm.
            EXPECT_EQ(page.bInkIn(100, -560, 300, -500), nPage == 1);
            EXPECT_EQ(page.bInkIn(1450, -560, 1600, -500), nPage == 1);
            // The grand total, right aligned on its place, on page 1 only.
            EXPECT_EQ(page.bInkIn(1500, -2500, 1900, -2470), nPage == 1);
            EXPECT_FALSE(page.bInkIn(100, -900, 1900, -600));
        }
        // The next sheet opens on its truss page again.
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
        s.Cancel();
    });
    sheet.DoModal();
}

// Two roof lines to a page: a line set back to "(none)" between two others
// keeps its row, so the last line falls on page 2 and the pages reach it.
TEST_F(QuotePrintTest, ARowSetToNoneAmongTheLinesLeavesNoLineOffThePrint)
{
    WriteQuoteForm("INSTR 0, -220\nINSTR 1, -500\nINSTR 2, -2500\nINSTR 3, 100\nINSTR 4, 700\nINSTR 5, 900\n"
                   "INSTR 6, 1100\nINSTR 7, 1200\nINSTR 8, 1300\nINSTR 9, 1600\nINSTR 14, 1900\nINSTR 22, -1600\n"
                   "INSTR 23, -530\nINSTR 24, 30\nINSTR 26, 1400\n");
    for (const char* pszLine : {"Tiles", "Battens", "Felt"})
        vAddRoofLine(pszLine);
    CRCalcSheet sheet("Quote");
    CKvTestDriver::AnswerDialog(281, [&](CKvDialogScript& s) {
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
        SpreadUserPickCombo(sheet.m_pageRoof.m_grid.m_hWnd, 1, 2, 0);
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, 2100, -2970);
        {
            CMetricTestPage page;
            sheet.OnBeginPrinting(&page.dc, &info);
        }
        EXPECT_EQ(info.GetMaxPage(), 2u);
        for (int nPage : {1, 2}) {
            SCOPED_TRACE(nPage);
            CMetricTestPage page;
            sheet.OnBeginPrinting(&page.dc, &info);
            info.m_nCurPage = UINT(nPage);
            sheet.OnPrint(&page.dc, &info);
            // Page 1 holds Tiles and the empty row, page 2 Felt on its first line.
            EXPECT_TRUE(page.bInkIn(100, -560, 300, -500));
        }
        ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
        s.Cancel();
    });
    sheet.DoModal();
}
