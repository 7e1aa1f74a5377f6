// The production print dialog run headless: the stored order merged with
// the trusses of the selection, blanks and collected rows as stored texts,
// and the flags word its OK hands back.
#include "app/KapApp.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "printing/RPrintProdDlg.h"
#include "printing/tests/ListTestSupport.h"
#include "project/SettingsResolver.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::vector<std::string> vecOfEntries(const CStringArray& a)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.emplace_back(LPCTSTR(a[i]));
    return v;
}

// Joins each row's text and its row data, as in "A10/1", so that one comparison also shows whether
// a row is a plain mark or of another kind.
std::vector<std::string> vecProdRows(const CRDragListCtrl& list)
{
    std::vector<std::string> v;
    for (int i = 0; i < list.GetItemCount(); ++i)
        v.emplace_back(std::string(LPCTSTR(list.GetItemText(i, 0))) + "/" + std::to_string(list.GetItemData(i)));
    return v;
}

void vFillEntries(CStringArray& a, std::initializer_list<const char*> items)
{
    a.RemoveAll();
    for (const char* p : items)
        a.Add(p);
}

// The dialog gets its stored lists through the constructor and hands results back in aOrderList
// and nFlags. Tests check the lists while the script runs and these members after DoModal.
class PrintProdDlgTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        for (const char* pszMark : {"B", "A10", "A2"})
            pAddMember(pszMark, 0, 0)->m_nDesignState = 1;
        // The setting holds the number per page. Three is none of the counts chosen in the flags
        // test, so a matching value there must have been stored by the dialog.
        vSetSetting(6, 78, 3);
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        ListTest::TearDown();
    }
    INT_PTR nRun(CRPrintProdDlg& dlg, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(302, fn);
        return dlg.DoModal();
    }
};

} // namespace

TEST_F(PrintProdDlgTest, StoredEntriesLoseTheirDeletedMarksAndBlanks)
{
    CStringArray aOrder, aExcluded;
    // The group loses Gone and becomes a plain A10 row, the deleted mark's own row goes, and so
    // does the blank, which the pick-list merge would have kept.
    vFillEntries(aOrder, {"A10?Gone", "", "Gone", "B"});
    vFillEntries(aExcluded, {"A2"});
    CRPrintProdDlg dlg(false, aOrder, aExcluded);
    ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetCaption(), CString("Batched production drawing"));
                  EXPECT_EQ(vecProdRows(dlg.m_listOrder), (std::vector<std::string> {"A10/1", "B/1"}));
                  EXPECT_EQ(vecProdRows(dlg.m_listExcluded), (std::vector<std::string> {"A2/1"}));
                  EXPECT_TRUE(s.IsEnabled(1365));
                  // The click brings the excluded marks back. A2 lands ahead of A10 and not at the
                  // end, and with nothing left to bring back the button is disabled again.
                  s.Click(1365);
                  EXPECT_EQ(vecProdRows(dlg.m_listOrder), (std::vector<std::string> {"A2/1", "A10/1", "B/1"}));
                  EXPECT_EQ(dlg.m_listExcluded.GetItemCount(), 0);
                  EXPECT_FALSE(s.IsEnabled(1365));
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(vecOfEntries(dlg.aOrderList), (std::vector<std::string> {"A2", "A10", "B"}));
}

TEST_F(PrintProdDlgTest, BlanksAndCollectedRowsAreStoredAsTheirTexts)
{
    CStringArray aNone;
    CRPrintProdDlg dlg(false, aNone, aNone);
    ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                  // With nothing stored the order is A2, A10, B, so row 1 is A10 and the blank
                  // goes in ahead of it. It is shown as "(blank)" but stored as an empty string.
                  dlg.m_listOrder.nSelectItem(1);
                  const int nMarkWidth = dlg.m_listOrder.GetColumnWidth(0);
                  s.Click(1251);
                  // "(blank)" is wider than the marks: the column shows it in full.
                  EXPECT_GT(dlg.m_listOrder.GetColumnWidth(0), nMarkWidth);
                  // Two marks collected into one row.
                  const int n = dlg.m_listOrder.nAppendItem("A2, B");
                  // Marks the row as a group, which is stored with "?" between its marks. A2 and B
                  // also keep their own rows: OK stores the rows as they stand and does not remove
                  // the repeats.
                  dlg.m_listOrder.SetItemData(n, CRDragListCtrl::kRowMerged);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(vecOfEntries(dlg.aOrderList), (std::vector<std::string> {"A2", "", "A10", "B", "A2?B"}));
}

TEST_F(PrintProdDlgTest, TheFlagsWordCarriesPageCountPaperAndOptions)
{
    struct Case
    {
        const char* pszName;
        int nPerPage;
        const char* pszPaper;
        bool bDxf, bJig, bSelectPrinter;
        long nFlags;
        int16_t nSeparators;
    };
    // The page count sets one low bit, 1 shifted left by the count less one: 1, 2 and 8 for one,
    // two and four per page. A4 adds no bits, while the other papers do. The separators follow the
    // count, with -1 for one per page.
    const Case aCases[] = {
        {"one per page on A4", 1, "A4", false, false, false, 1 | 256, -1},
        {"two per page on A3 (2)", 2, "A3 (2)", false, false, false, 2 | 0x2000 | 0x10000 | 256, 2},
        {"four per page with DXF, JIG and printer choice", 4, "A2", true, true, true,
         8 | 0x4000 | 128 | 2048 | 64 | 256, 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Clicks toggle, and the options below are clicked without looking at their state, so they
        // have to start switched off in each case.
        vSetSetting(6, 80, 0);
        vSetSetting(6, 67, 0);
        bWriteProfileString("ZolPrint", "ProdJigFiles", "0", CKapApp::strGetIniPath(TRUE));
        CStringArray aNone;
        CRPrintProdDlg dlg(false, aNone, aNone);
        ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                      // The list counts from zero, so four per page is entry 3. The separators
                      // must follow at once, before OK.
                      EXPECT_TRUE(s.Select(1781, c.nPerPage - 1));
                      EXPECT_EQ(dlg.m_listOrder.nSeparatorEvery, c.nSeparators);
                      EXPECT_TRUE(s.Select(1784, c.pszPaper));
                      // This box is ticked in every case, whatever state it was left in, and 256
                      // is in every expected word.
                      if (s.GetCheck(2010) != BST_CHECKED)
                          s.Click(2010);
                      if (c.bDxf)
                          s.Click(1987);
                      if (c.bJig)
                          s.Click(2116);
                      if (c.bSelectPrinter)
                          s.Click(1455);
                      s.Ok();
                  }),
                  IDOK);
        EXPECT_EQ(dlg.nFlags, c.nFlags);
        EXPECT_EQ(nGetSetting(6, 78), c.nPerPage);
    }
}

// Ticking post processing with no command to run sends the user to the
// page where the command is set.
TEST_F(PrintProdDlgTest, PostProcessingWithoutACommandOpensThePreferencesOnItsPage)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileString("PostProc", "PrintProdCmd", "", strIni);
    // Post processing starts switched off, so that the single click on its box ticks it and meets
    // the empty command.
    bWriteProfileString("PostProc", "PrintProdActive", "0", strIni);
    CStringArray aNone;
    CRPrintProdDlg dlg(false, aNone, aNone);
    // Stays at -1 if the preferences never open or are not a property sheet, so the final check
    // fails in both cases.
    int nActive = -1;
    ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                  // Queued before the click, because the preferences open while the click is being
                  // handled. Page indexes count from zero, so the expected 3 is the fourth page.
                  CKvTestDriver::AnswerDialog(264, [&](CKvDialogScript& sheet) {
                      if (auto* pSheet = dynamic_cast<CPropertySheet*>(sheet.GetDialog()))
                          nActive = pSheet->GetActiveIndex();
                      sheet.Cancel();
                  });
                  s.Click(2191);
                  s.Cancel();
              }),
              IDCANCEL);
    EXPECT_EQ(nActive, 3) << "the post-processing page";
}

// What the lists start with: marks of no pieces never, unplated ones only
// while "Exclude unplated" is off, valley trusses only while "Exclude valley
// sets" is off; in valley mode with "All" only the valley sets, each as its
// header row, stored back as "*", the set's name and its marks.
TEST_F(PrintProdDlgTest, TheListsHoldTheMarksTheExclusionsAndTheModeLeave)
{
    // The three marks from SetUp lack this entry and count as unplated, which is why "plated only"
    // leaves just P1 and V1.
    const std::string strPlated = "[Geo_ZOL]\r\nPlate_No=4\r\n";
    pAddMember("P1", 0, 0, strPlated);
    // The 4 makes V1 a valley truss. Z0 below has a piece count of zero and appears in no list,
    // even with both exclusions off.
    pAddMember("V1", 0, 4, strPlated);
    pAddMember("Z0", 0, 0, strPlated, 0);
    struct Case
    {
        const char* pszName;
        bool bValleys;
        int nUnplated, nExcludeValleys;
        std::vector<std::string> aRows;
    };
    const Case aCases[] = {
        {"everything", false, 0, 0, {"A2/1", "A10/1", "B/1", "P1/1", "V1/1"}},
        {"plated only", false, 1, 0, {"P1/1", "V1/1"}},
        {"no valley trusses", false, 0, 1, {"A2/1", "A10/1", "B/1", "P1/1"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        m_doc.pGetCommon()->vSetInt(219, c.nUnplated);
        m_doc.pGetCommon()->vSetInt(220, c.nExcludeValleys);
        CStringArray aNone;
        CRPrintProdDlg dlg(c.bValleys, aNone, aNone);
        ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                      EXPECT_EQ(vecProdRows(dlg.m_listOrder), c.aRows);
                      s.Cancel();
                  }),
                  IDCANCEL);
    }
    m_doc.pGetCommon()->vSetInt(219, 0);
    CStringArray aNone;
    // The last case left setting 220 at 1, yet the valley set is listed: in valley mode that
    // exclusion does not empty the list.
    CRPrintProdDlg dlg(true, aNone, aNone);
    CString strHeader;
    ASSERT_EQ(nRun(dlg, [&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetCaption(), CString("Batched production drawing - valley sets"));
                  EXPECT_FALSE(s.IsVisible(1800));
                  EXPECT_FALSE(s.IsVisible(1630));
                  ASSERT_EQ(dlg.m_listOrder.GetItemCount(), 1);
                  // The header is kept for the check after the dialog has closed. The set's name
                  // comes from the row itself, so the test does not fix its wording; only the
                  // ending " - V1", five characters, is known beforehand.
                  strHeader = dlg.m_listOrder.GetItemText(0, 0);
                  EXPECT_EQ(strHeader.Right(5), CString(" - V1"));
                  EXPECT_EQ(dlg.m_listOrder.GetItemData(0), DWORD_PTR(CRDragListCtrl::kRowGroupHeader));
                  s.Ok();
              }),
              IDOK);
    // Cutting off those five characters leaves the name, and the stored entry is "*", the name, a
    // semicolon and the mark.
    EXPECT_EQ(vecOfEntries(dlg.aOrderList),
              (std::vector<std::string> {"*" + std::string(LPCTSTR(strHeader.Left(strHeader.GetLength() - 5))) + ";V1"}));
    // Valley mode also has its own bit in the flags word; the other bits are masked out because
    // this test does not set their options.
    EXPECT_EQ(dlg.nFlags & 16, 16);
}
