// The pick-list sheet run headless over a small project: the order shown
// and stored, blocks with their blank cells, groups, the settings and
// remark pages and what Close and Cancel keep.
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "printing/RPlmSheet.h"
#include "app/KapApp.h"
#include "core/RSelAr.h"
#include "drawing/RTextArchiveDlg.h"
#include "platform/win32/WinProfile.h"
#include "printing/tests/ListTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const CString kLayout(kPlmLayoutChar);

// Turns the stored array into plain strings, so one comparison checks entries, order and count
// together and gtest prints both sides when they differ.
std::vector<std::string> vecOf(const CStringArray& a)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.emplace_back(LPCTSTR(a[i]));
    return v;
}

// Reads the first column as the user sees it. Blocks and groups therefore come out in display
// form, "(text)" or "B, A2", while the record holds "*" and "B?A2"; a test that uses both
// overloads checks the translation between the two.
std::vector<std::string> vecOf(const CRDragListCtrl& list)
{
    std::vector<std::string> v;
    for (int i = 0; i < list.GetItemCount(); ++i)
        v.emplace_back(LPCTSTR(list.GetItemText(i, 0)));
    return v;
}

// A braced list passed to vFill picks this overload, because the vector one would need a
// user-defined conversion. The array is emptied first, so a refill leaves nothing of the earlier
// content behind.
void vFill(CStringArray& a, std::initializer_list<const char*> items)
{
    a.RemoveAll();
    for (const char* p : items)
        a.Add(p);
}

// Serves the table of cases further down, whose entries are held in vectors: an initializer_list
// kept in a struct would not own its elements.
void vFill(CStringArray& a, const std::vector<const char*>& items)
{
    a.RemoveAll();
    for (const char* p : items)
        a.Add(p);
}

// Tests that open the sheet prepare Record(), drive the sheet through nRun and look at Record()
// again afterwards. Expectations inside the script see the live controls; those after nRun see
// what was kept once the sheet had closed.
class PlmSheetTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // The marks go in neither alphabetically nor numerically, so a list reading A2, A10, B
        // must have been sorted, and by number: plain text order would put A10 ahead of A2.
        for (const char* pszMark : {"B", "A10", "A2"})
            pAddMember(pszMark, 0, 0)->m_nDesignState = 1;
    }
    void TearDown() override
    {
        // The driver's list is read before Reset, so that anything it noted as unexpected fails
        // the test that caused it.
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Reset();
        ListTest::TearDown();
    }
    CRPlmData& Record() { return *m_doc.pGetPlmData(); }
    // The script has to be registered before the sheet runs, as the call does not return until the
    // sheet is closed. The sheet is passed by reference so that the script can reach its pages
    // while it is open and the test can read bPrint and bAll later.
    INT_PTR nRun(CRPlmSheet& sheet, std::function<void(CKvDialogScript&)> fn)
    {
        CKvTestDriver::AnswerDialog(394, fn);
        return nRunPlmSheet(&m_doc, sheet);
    }
};

TEST_F(PlmSheetTest, MergingTheStoredOrderKeepsPlacesDropsGoneMarksAndAppendsNewOnes)
{
    CStringArray aPositions, aExcluded, aMarks;
    // "A2?Gone" is a group that shrinks to A2, and the lone "Gone" disappears with its row. The
    // two block tokens turn into their display names, and both the empty entry and the single
    // space come out as an empty one.
    vFill(aPositions, {"A2?Gone", "Gone", "*", "\xA4", "", " ", "C"});
    vFill(aExcluded, {"D", "Old"});
    // A10 and N1 are in neither stored list, so they are appended in the order given here. D is
    // not, because the excluded list already holds it; "Old" is no longer a mark and drops out.
    vFill(aMarks, {"A10", "A2", "C", "D", "N1"});
    CRPlmOrdering::vMergeStoredOrder(aPositions, aExcluded, aMarks);
    EXPECT_EQ(vecOf(aPositions),
              (std::vector<std::string> {"A2", "(text)", "(layout)", "", "", "C", "A10", "N1"}));
    EXPECT_EQ(vecOf(aExcluded), (std::vector<std::string> {"D"}));

    // A group keeps its marks in their stored order.
    CStringArray aGroup, aNone, aMarks2;
    vFill(aGroup, {"B?A2"});
    vFill(aMarks2, {"A2", "B"});
    CRPlmOrdering::vMergeStoredOrder(aGroup, aNone, aMarks2);
    EXPECT_EQ(vecOf(aGroup), (std::vector<std::string> {"B, A2"}));
}

TEST_F(PlmSheetTest, ANewListShowsTheBlocksFirstThenTheMarksInNumericOrder)
{
    // A block that takes two rows needs two cells: its own entry and one blank after it. This is
    // the single " " that follows "(layout)" below.
    Record().m_nPlaneRow = 2;
    CRPlmSheet sheet(&Record(), "PLM");
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetCaption(), CString("PLM"));
                  EXPECT_EQ(s.GetText(IDOK), CString("&Print"));
                  EXPECT_EQ(s.GetText(1422), CString("&Close"));
                  // Printing is possible from the ordering page at once, while 1365 stays disabled
                  // as long as no mark is excluded.
                  EXPECT_TRUE(s.IsEnabled(IDOK));
                  EXPECT_FALSE(s.IsEnabled(1365));
                  EXPECT_EQ(s.GetCheck(1026), UINT(BST_CHECKED));
                  EXPECT_EQ(vecOf(sheet.m_pageOrdering.m_listPositions),
                            (std::vector<std::string> {"(text)", "(layout)", " ", "A2", "A10", "B"}));
                  // The column is wide enough for the blocks' names too.
                  CRDragListCtrl& list = sheet.m_pageOrdering.m_listPositions;
                  CClientDC dc(&list);
                  EXPECT_GE(list.GetColumnWidth(0), dc.GetTextExtent(CString("(layout)")).cx);
                  s.Ok();
              }),
              IDOK);
    EXPECT_TRUE(sheet.bPrint);
    EXPECT_TRUE(sheet.bAll);
    // OK writes the tokens back in place of the display names, and the block's blank cell is kept
    // as a single space. The generated order is thus stored even though the user moved nothing.
    EXPECT_EQ(vecOf(Record().m_aList1), (std::vector<std::string> {"*", "\xA4", " ", "A2", "A10", "B"}));
    EXPECT_EQ(Record().m_aList2.GetSize(), 0);
}

TEST_F(PlmSheetTest, ReopeningKeepsTheStoredOrderGroupsAndExcludedMarks)
{
    pAddMember("C", 0, 0)->m_nDesignState = 1;
    // With the layout block off, "(layout)" must not be added to the list, although the stored
    // order lacks it.
    Record().m_bPlaneActive = 0;
    // The group stays first and the text block second, while "Gone" leaves. C is new to both lists
    // and goes to the end; A10 stays excluded and is not appended as a new mark.
    vFill(Record().m_aList1, {"B?A2", "*", "Gone"});
    vFill(Record().m_aList2, {"A10"});
    CRPlmSheet sheet(&Record(), "PLM");
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  CRDragListCtrl& positions = sheet.m_pageOrdering.m_listPositions;
                  EXPECT_EQ(vecOf(positions), (std::vector<std::string> {"B, A2", "(text)", "C"}));
                  EXPECT_EQ(vecOf(sheet.m_pageOrdering.m_listExcluded), (std::vector<std::string> {"A10"}));
                  // The row data, not just the comma in the text, marks the row as a group.
                  EXPECT_EQ(positions.GetItemData(0), DWORD_PTR(CRDragListCtrl::kRowMerged));
                  EXPECT_TRUE(s.IsEnabled(1365));
                  // A blank cell before C.
                  positions.nSelectItem(2);
                  s.Click(1251);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(vecOf(Record().m_aList1), (std::vector<std::string> {"B?A2", "*", "", "C"}));
    EXPECT_EQ(vecOf(Record().m_aList2), (std::vector<std::string> {"A10"}));
}

TEST_F(PlmSheetTest, SwitchingTheTextBlockOffRemovesItAndItsBlankCells)
{
    Record().m_bPlaneActive = 0;
    // Two rows by two columns make four cells: "(text)" itself and three blanks, which have to go
    // together with it.
    Record().m_nTextRow = 2;
    Record().m_nTextColumn = 2;
    CRPlmSheet sheet(&Record(), "PLM");
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  CRDragListCtrl& positions = sheet.m_pageOrdering.m_listPositions;
                  EXPECT_EQ(vecOf(positions), (std::vector<std::string> {"(text)", " ", " ", " ", "A2", "A10", "B"}));
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
                  // OK is disabled on the settings page. It comes back on the ordering page, whose
                  // list has by then taken up the changed settings.
                  EXPECT_FALSE(s.IsEnabled(IDOK));
                  s.Click(1373);
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
                  EXPECT_TRUE(s.IsEnabled(IDOK));
                  EXPECT_EQ(vecOf(positions), (std::vector<std::string> {"A2", "A10", "B"}));
                  // Close also ends the sheet with IDOK and stores the changes; only bPrint tells
                  // it from Print. Callers therefore can't take IDOK alone as an order to print.
                  s.Click(1422);
                  s.Pump();
              }),
              IDOK);
    EXPECT_FALSE(sheet.bPrint);
    EXPECT_EQ(Record().m_bTextActive, 0);
    EXPECT_EQ(vecOf(Record().m_aList1), (std::vector<std::string> {"A2", "A10", "B"}));
}

TEST_F(PlmSheetTest, BlockRowsAboveThePageRowsAreRefused)
{
    CRPlmSheet sheet(&Record(), "PLM");
    // The upper limit in the message is the page's row count just entered, 2, and not the 3 still
    // in the record.
    CKvTestDriver::AnswerMessageBox("between 1 and 2", IDOK);
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
                  s.SetText(1366, "2");
                  s.SetText(1368, "3");
                  // Three block rows do not fit two page rows, so the settings page refuses to be
                  // left and SelectTab reports failure.
                  EXPECT_FALSE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
                  s.Cancel();
              }),
              IDCANCEL);
    // Exactly one box shows that Cancel does not check the bad entry a second time. The record
    // keeps its three rows, and its order stays empty because a cancelled sheet stores nothing,
    // not even the order it generated.
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(Record().m_nRows, 3);
    EXPECT_EQ(Record().m_aList1.GetSize(), 0);
}

TEST_F(PlmSheetTest, TheRemarkAloneChangesOnlyTheRemark)
{
    // Control 1180 exists on both text pages, so the page in front decides which text is edited. A
    // text block filled beforehand shows whether the remark spills over into it.
    Record().m_strText = "Block";
    CRPlmSheet sheet(&Record(), "PLM");
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
                  s.SetText(1180, "Deliver Monday");
                  // The script returns to the ordering page before OK, since OK is disabled on the
                  // text pages.
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(Record().m_strText2, CString("Deliver Monday"));
    EXPECT_EQ(Record().m_strText, CString("Block"));
    EXPECT_EQ(Record().m_nRows, 3);
}

TEST_F(PlmSheetTest, AReportInsertedTwiceIsAppendedTwiceInItsOwnTags)
{
    CRPlmSheet sheet(&Record(), "PLM");
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
                  s.SetText(1180, "Notes:");
                  CString strList;
                  // The report is fetched straight from the page to get the expected text, so the
                  // test does not depend on the wording of the list.
                  ASSERT_TRUE(sheet.m_pageSettings.bGetReport(3028, strList));
                  // The command is sent twice because an insertion must add to the end and keep
                  // what is there: "Notes:", then the list, then the list again, each copy with
                  // its own opening tag.
                  sheet.m_pageSettings.SendMessage(WM_COMMAND, 3028, 0);
                  sheet.m_pageSettings.SendMessage(WM_COMMAND, 3028, 0);
                  EXPECT_EQ(s.GetText(1180), "Notes:" + strList + strList);
                  EXPECT_EQ(strList.Left(11), CString("<FIXEDFONT>"));
                  // The insert menu offers every report the page inserts.
                  CMenu menu;
                  ASSERT_TRUE(menu.LoadMenu(563));
                  CMenu* pPopup = menu.GetSubMenu(0);
                  ASSERT_NE(pPopup, nullptr);
                  // The page's update handlers decide which items are enabled, so they have to run
                  // before the states are read.
                  KvUpdateMenuItems(pPopup, &sheet.m_pageSettings, TRUE);
                  for (UINT nId : {32941u, 33098u, 33099u, 33100u, 33186u, 33153u})
                      EXPECT_EQ(pPopup->GetMenuState(nId, MF_BYCOMMAND) & MF_GRAYED, 0u) << nId;
                  // The metalwork list and its legend come in fixed-font tags too.
                  for (UINT nId : {33100u, 33186u})
                  {
                      CString strReport;
                      ASSERT_TRUE(sheet.m_pageSettings.bGetReport(nId, strReport)) << nId;
                      EXPECT_EQ(strReport.Left(11), CString("<FIXEDFONT>")) << nId;
                  }
                  s.Cancel();
              }),
              IDCANCEL);
    // Inserted text lives in the page alone until the sheet is accepted; after Cancel the record's
    // text is still empty.
    EXPECT_TRUE(Record().m_strText.IsEmpty());
}

TEST_F(PlmSheetTest, TheTextPagesTakeTheOrderingPagesScopeAndTheArchivesTexts)
{
    std::filesystem::create_directories(DrivePath("c/sys"));
    // Points the system directory at the folder just created on the test drive, before the archive
    // dialog is used.
    WritePrivateProfileString("Directories", "System", "C:\\sys\\", CKapApp::strGetIniPath(TRUE));
    CRTruss* pSelected = m_doc.pGetTrussAr()->pGetTruss(1);
    m_doc.pGetSelection()->Add(pSelected);
    CRPlmSheet sheet(&Record(), "PLM");
    EXPECT_EQ(nRun(sheet, [&](CKvDialogScript& s) {
                  EXPECT_TRUE(s.IsEnabled(IDOK));
                  // The scope chosen on the ordering page is what the lists cover.
                  s.Click(1028);
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 2));
                  EXPECT_FALSE(s.IsEnabled(IDOK)) << "no printing from the remark page";
                  CObArray aTrusses;
                  CStringArray aMarks;
                  sheet.m_pageText.vGetScope(aTrusses, aMarks);
                  ASSERT_EQ(aMarks.GetSize(), 1);
                  EXPECT_EQ(aMarks[0], pSelected->m_strMark);
                  ASSERT_EQ(aTrusses.GetSize(), 1);
                  EXPECT_EQ(aTrusses[0], pSelected);

                  // The remark goes to the archive as it stands...
                  s.SetText(1180, "Deliver Monday");
                  // The answer is queued before the click, since the archive dialog opens and
                  // closes within it. The second dialog finds the text only if it uses the same
                  // ID, "Delivery".
                  CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [](CKvDialogScript& a) {
                      a.SetText(CRTextArchiveDlg::IDC_ID, "Delivery");
                      a.Ok();
                  });
                  s.Click(1076);
                  EXPECT_EQ(s.GetText(1180), CString("Deliver Monday"));
                  // ...and comes back at the end of the text block's text.
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 1));
                  EXPECT_FALSE(s.IsEnabled(IDOK));
                  s.SetText(1180, "Block: ");
                  CKvTestDriver::AnswerDialog(CRTextArchiveDlg::IDD, [](CKvDialogScript& a) {
                      a.SetText(CRTextArchiveDlg::IDC_ID, "Delivery");
                      a.Ok();
                  });
                  s.Click(1074);
                  EXPECT_EQ(s.GetText(1180), CString("Block: Deliver Monday"));
                  ASSERT_TRUE(s.SelectTab(AFX_IDC_TAB_CONTROL, 0));
                  s.Ok();
              }),
              IDOK);
    // Both texts are kept separately: loading from the archive changed the text block's text and
    // left the remark alone.
    EXPECT_EQ(Record().m_strText, CString("Block: Deliver Monday"));
    EXPECT_EQ(Record().m_strText2, CString("Deliver Monday"));
    m_doc.pGetSelection()->vDeselectAll();
}

// Blocks return to the index they had in the stored order, lowest first. In the first case "*" was
// at 1 and "\xA4" at 3: C, B becomes C, *, B and then C, *, B, \xA4. In the last case "*" was at
// 3, past the one remaining mark, and goes to the end. Marks come from the new order alone, so A
// is not brought back in the first case.
TEST_F(PlmSheetTest, TheProductionOrderGetsTheBlocksBackAtTheirPlaces)
{
    struct Case
    {
        const char* pszName;
        std::vector<const char*> aStored, aOrder;
        std::vector<std::string> aResult;
    } cases[] = {
        {"text block first", {"A", "*", "B", "\xA4", "C"}, {"C", "B"}, {"C", "*", "B", "\xA4"}},
        {"layout block first", {"\xA4", "A", "*", "B"}, {"B", "A"}, {"\xA4", "B", "*", "A"}},
        {"a place past the new order's end", {"A", "B", "C", "*"}, {"C"}, {"C", "*"}},
    };
    for (const Case& c : cases)
    {
        vFill(Record().m_aList1, c.aStored);
        CStringArray aOrder, aExcluded;
        vFill(aOrder, c.aOrder);
        vFill(aExcluded, {"X"});
        vStorePlmOrderFromProduction(&m_doc, aOrder, aExcluded);
        EXPECT_EQ(vecOf(Record().m_aList1), c.aResult) << c.pszName;
        EXPECT_EQ(vecOf(Record().m_aList2), (std::vector<std::string> {"X"})) << c.pszName;
    }
}

} // namespace
