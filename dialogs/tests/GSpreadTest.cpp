// The program's grid wrapper on a grid of a dialog: layouts from column
// tables, typed cells, combo keys, check cells and hidden columns.
#include "ControlTestSupport.h"

#include "dialogs/GSpread.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// String 64306 holds the number of entries that follow it, here three. 64320 isn't a number, so
// the text after it must not turn up in a list.
const char* kGSpreadScript = R"(
string 64306 "3"
string 64307 "Inactive"
string 64308 "Min"
string 64309 "Locked"
string 64320 "x"
string 64321 "Never"

dialog 7651 "Grid page"
  custom 1033 "va32Spread25"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";

class GridPage : public CDialog
{
public:
    GridPage() : CDialog(7651) {}
    CGSpread m_grid;
    std::vector<std::string> m_log;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The grid's window comes from the dialog template, so the wrapper can take it over only
        // after the base call has created it.
        m_grid.SubclassDlgItem(1033, this);
        // Five columns and four rows are the bounds for the cell numbers in the tests.
        SpreadSetMaxCols(m_grid.m_hWnd, 5);
        SpreadSetMaxRows(m_grid.m_hWnd, 4);
        return TRUE;
    }
    afx_msg LRESULT OnGridChange(WPARAM, LPARAM l)
    {
        auto* c = (const SPREAD_CELL*)l;
        // The check value is read during the notification, so a log entry such as "change 2,2=1"
        // also proves that the new value is already in the cell.
        m_log.push_back("change " + std::to_string(c->Col) + "," + std::to_string(c->Row) + "=" +
                        std::to_string(m_grid.nGetCellCheck(c->Col, c->Row)));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GridPage, CDialog)
    ON_MESSAGE(SPM_DATACHANGE, OnGridChange)
END_MESSAGE_MAP()

class GSpreadTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("gspreadtest", kGSpreadScript);
        // A page without DoModal is enough here: the tests work on the grid directly and need no
        // user.
        ASSERT_TRUE(m_page.Create(7651));
        m_h = m_page.m_grid.m_hWnd;
        ASSERT_NE(m_h, nullptr);
        RECT rc {};
        SpreadGetClientRect(m_h, &rc);
        // Converts the client width from pixels to the unit of column widths, so the expected
        // widths can be worked out as shares of it.
        m_dTotal = double(rc.right - rc.left) / SP_PIXELS_PER_WIDTH_UNIT;
        ASSERT_GT(m_dTotal, 0);
    }
    void TearDown() override
    {
        // The page goes before the base fixture, so its windows are gone when the support they
        // were created with is taken down.
        m_page.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    double width(int c)
    {
        // A failed query leaves -1, which can't be mistaken for the 0 of a hidden column.
        double d = -1;
        SpreadGetColWidth(m_h, c, &d);
        return d;
    }
    std::string text(int c, int r) { return std::string(m_page.m_grid.strGetCellText(c, r)); }
    GridPage m_page;
    HWND m_h = nullptr;
    double m_dTotal = 0;
};

TEST_F(GSpreadTest, HeaderTextsFillColumnsInOrderWithoutTrimming)
{
    CGSpread& g = m_page.m_grid;
    // Two bars make three texts, the last one empty. The space before Name is kept.
    g.vSetHeaders("Active| Name|");
    EXPECT_EQ(text(1, SP_HEADER), "Active");
    EXPECT_EQ(text(2, SP_HEADER), " Name");
    EXPECT_EQ(text(3, SP_HEADER), "");
    SpreadSetData(m_h, 3, SP_HEADER, "kept");
    // One text without a bar writes column 1 and leaves the others alone: " Name" and "kept"
    // remain.
    g.vSetHeaders("Only");
    EXPECT_EQ(text(1, SP_HEADER), "Only");
    EXPECT_EQ(text(2, SP_HEADER), " Name");
    EXPECT_EQ(text(3, SP_HEADER), "kept");
}

TEST_F(GSpreadTest, ColumnTablesGiveSharesOfTheClientWidthAndCellTypes)
{
    // Each entry holds the share of the width, the cell type and a length limit. The shares add up
    // to 1.95, so the table is wider than the window on purpose.
    const GSpreadColumn defs[] = {
        {0.3f, GSPREAD_NUMBER_RIGHT, 6}, {1.05f, GSPREAD_EDIT_LEFT, 4}, {0.3f, 1, 0},
        {0.2f, GSPREAD_COMBO, 0},        {0.1f, GSPREAD_BUTTON, 0},
    };
    // The row numbers keep their own column; the table shares what they
    // leave of the width.
    SpreadSetColWidth(m_h, 0, 3.0);
    m_page.m_grid.vDefineColumns(defs, 5, "Qty|Name|Unit|Kind|Go", TRUE);
    const double dShared = m_dTotal - 3.0;
    // The expected width is the share times what column 0 leaves over. With 3.0 taken by the row
    // numbers, column 1 gets 0.3 * (m_dTotal - 3.0).
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(width(i + 1), defs[i].fWidth * dShared, 1e-6) << i;
    EXPECT_GT(width(2), dShared); // no clamping: the grid scrolls sideways
    EXPECT_EQ(text(5, SP_HEADER), "Go");

    // The order matters, as both number cases use the same cell: "12x" is refused and the 12.5
    // typed before stays. Text beyond the limit is taken but cut, so "abcdef" with limit 4 leaves
    // "abcd". Static, combo and button cells refuse typing.
    struct Case
    {
        int nCol;
        const char* pszTyped;
        bool bTaken;
        const char* pszKept;
    } cases[] = {
        {1, "12.5", true, "12.5"}, {1, "12x", false, "12.5"}, {2, "abcdef", true, "abcd"},
        {3, "static", false, ""},  {4, "none", false, ""},    {5, "press", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bool(SpreadUserEnterText(m_h, c.nCol, 1, c.pszTyped)), c.bTaken) << c.nCol;
        EXPECT_EQ(text(c.nCol, 1), c.pszKept) << c.nCol;
    }
    // Zero rather than CB_ERR shows that the cell is a combo box whose list is still empty.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_h, 4, 2, CB_GETCOUNT, 0, 0), 0);

    // The cells take the dialog's font at normal weight.
    HFONT hDialog = (HFONT)m_page.SendMessage(WM_GETFONT);
    HFONT hCells = SpreadGetFont(m_h, 1, 1);
    // Either both fonts exist or neither does; the weight can be checked only in the first case.
    EXPECT_EQ(hCells != nullptr, hDialog != nullptr);
    if (hCells) {
        LOGFONT lf {};
        CFont::FromHandle(hCells)->GetLogFont(&lf);
        EXPECT_EQ(lf.lfWeight, 400);
    }
}

TEST_F(GSpreadTest, HiddenColumnsGiveTheirSharesToTheShownOnes)
{
    CGSpread& g = m_page.m_grid;
    const GSpreadColumn defs[] = {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.15f, 0, 0}, {0.25f, 0, 0}};
    g.vDefineColumns(defs, 5, "A|B|C|D|E", TRUE);
    // The columns are hidden before the fit, which has to find out by itself which ones are shown.
    g.vShowColumn(2, 0);
    g.vShowColumn(4, 0);
    SpreadSetColWidth(m_h, 0, 2.0);
    // Without a header text the old headers stay, as the last check of this test shows.
    g.vFitColumns(defs, 5, nullptr, TRUE);
    double dTotal = m_dTotal - 2.0;
    // Each hidden column gives its share plus 0.0016, split evenly among the three shown ones:
    // (0.2016 + 0.1516) / 3 = 0.1177. Column 1 thus gets about 0.2177 of the width.
    double dExtra = (0.2 + 0.0016 + 0.15 + 0.0016) / 3;
    for (int c : {1, 3, 5})
        EXPECT_NEAR(width(c), (defs[c - 1].fWidth + dExtra) * dTotal, 1e-5) << c;
    EXPECT_EQ(width(2), 0.0);
    EXPECT_EQ(width(4), 0.0);
    EXPECT_EQ(text(1, SP_HEADER), "A");
}

TEST_F(GSpreadTest, AColumnRemembersTheWidthOfItsFirstHide)
{
    CGSpread& g = m_page.m_grid;
    // Two decimals, so that the rounding to tenths shows: 12.34 comes back as 12.3.
    SpreadSetColWidth(m_h, 3, 12.34);
    g.vShowColumn(3, 0);
    EXPECT_EQ(width(3), 0.0);
    g.vShowColumn(3, 1);
    EXPECT_DOUBLE_EQ(width(3), 12.3); // remembered in tenths
    // A new width followed by a second hide doesn't replace the remembered one; showing the column
    // brings back 12.3, not 30.
    SpreadSetColWidth(m_h, 3, 30);
    g.vShowColumn(3, 0);
    g.vShowColumn(3, 1);
    EXPECT_DOUBLE_EQ(width(3), 12.3);
    g.vShowColumn(3, 7); // any other mode does nothing
    EXPECT_DOUBLE_EQ(width(3), 12.3);
}

TEST_F(GSpreadTest, ComboEntriesAreFoundByTheirHiddenKeys)
{
    CGSpread& g = m_page.m_grid;
    SPREAD_CELLTYPE t;
    // The cell must be a combo box before entries are added, because the list messages are meant
    // for that cell type.
    SpreadSetCellType(m_h, 2, 1, SpreadSetTypeComboBox(&t, 0, nullptr));
    // The spaces push the bar and the key far to the right of the visible text. The key is
    // whatever follows the bar.
    std::string strPad(47, ' ');
    for (std::string s : {"Inactive" + strPad + "|1", "Min" + strPad + "|2", std::string("No key"), std::string("Locked|3")})
        SpreadComboBoxSendMessage(m_h, 2, 1, CB_ADDSTRING, 0, (LPARAM)s.c_str());

    // The key 2 belongs to the second entry, so the call returns index 1. The two lines below show
    // that the entry was also selected.
    EXPECT_EQ(g.nSelectComboKey(2, 1, 2), 1);
    EXPECT_EQ(g.nGetComboSel(2, 1), 1);
    EXPECT_EQ(g.nGetComboSelKey(2, 1), 2);
    struct Case
    {
        // Keys are compared as exact text: " 2 " with spaces finds nothing, nor does the visible
        // text of the entry without a bar.
        const char* pszKey;
        int nFound;
    } cases[] = {{"2", 1}, {" 2 ", -1}, {"3", 3}, {"No key", -1}, {"", -1}};
    for (const Case& c : cases) {
        // Sets a known selection first, so the check below can show that a failed search leaves it
        // at 0.
        g.vSetComboSel(2, 1, 0);
        EXPECT_EQ(g.nSelectComboText(2, 1, c.pszKey), c.nFound) << c.pszKey;
        EXPECT_EQ(g.nGetComboSel(2, 1), c.nFound < 0 ? 0 : c.nFound) << c.pszKey;
    }
    CString strKey;
    // No key comes from an entry without a bar, from -1 or from an index past the end. The numeric
    // form reports 0 then, so a real key of 0 couldn't be told from a missing one.
    EXPECT_FALSE(g.bGetComboKey(2, 1, 2, strKey));
    EXPECT_FALSE(g.bGetComboKey(2, 1, -1, strKey));
    EXPECT_FALSE(g.bGetComboKey(2, 1, 9, strKey));
    EXPECT_EQ(g.nGetComboKey(2, 1, 9), 0);
    EXPECT_TRUE(g.bGetComboKey(2, 1, 3, strKey));
    EXPECT_STREQ(strKey, "3");
    // Takes the selection away; the key of no selection is 0.
    g.vSetComboSel(2, 1, -1);
    EXPECT_EQ(g.nGetComboSelKey(2, 1), 0);
}

TEST_F(GSpreadTest, ComboListsComeFromCountedStringBlocks)
{
    CGSpread& g = m_page.m_grid;
    struct Case
    {
        UINT nFirst;
        // A count of 3, a first string that isn't a number, and a string that isn't defined. The
        // last two must give an empty list, not an error.
        int nCount;
    } cases[] = {{64306, 3}, {64320, 0}, {64330, 0}};
    int nCol = 1;
    for (const Case& c : cases) {
        g.vFillColComboFromStrings(nCol, c.nFirst);
        // Asked in row 3 to show that the whole column was filled. A count of 0 rather than CB_ERR
        // means the cells are combo boxes even without entries.
        EXPECT_EQ(SpreadComboBoxSendMessage(m_h, nCol, 3, CB_GETCOUNT, 0, 0), c.nCount) << c.nFirst;
        ++nCol;
    }
    char buf[64];
    SpreadComboBoxSendMessage(m_h, 1, 2, CB_GETLBTEXT, 2, (LPARAM)buf);
    EXPECT_STREQ(buf, "Locked");
    g.vFillComboFromStrings(4, 2, 64306);
    EXPECT_EQ(SpreadComboBoxSendMessage(m_h, 4, 2, CB_GETCOUNT, 0, 0), 3);
    // The call above fills one cell; the row over it is still no combo box and answers with an
    // error.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_h, 4, 1, CB_GETCOUNT, 0, 0), CB_ERR);
}

TEST_F(GSpreadTest, TypedCellsReadAndWriteTheirNumbers)
{
    CGSpread& g = m_page.m_grid;
    // Check values are held between 0 and 2: 5 becomes 2, and -1 becomes 0.
    g.vSetCellCheck(1, 1, 5);
    EXPECT_EQ(text(1, 1), "2");
    g.vSetCellCheck(1, 1, -1);
    EXPECT_EQ(text(1, 1), "0");
    // The last argument is the number of decimals: 1.5 with three is stored as "1.500", 2.25 with
    // none as "2".
    g.vSetCellReal(2, 1, 1.5, 3);
    EXPECT_EQ(text(2, 1), "1.500");
    g.vSetCellReal(2, 2, 2.25, 0);
    EXPECT_EQ(text(2, 2), "2");
    g.vSetCellInt(3, 1, -42);
    EXPECT_EQ(g.nGetCellInt(3, 1), -42);

    struct Case
    {
        // Reading takes the number at the start of the text and ignores the rest; without one the
        // result is 0. The integer form drops the fraction, so "3.75 mm" gives 3 and "-0.5" gives
        // 0.
        const char* pszText;
        int nInt;
        double dReal;
    } cases[] = {{"12abc", 12, 12}, {"abc", 0, 0}, {"3.75 mm", 3, 3.75}, {"", 0, 0}, {"-0.5", 0, -0.5}};
    for (const Case& c : cases) {
        SpreadSetData(m_h, 4, 1, c.pszText);
        EXPECT_EQ(g.nGetCellInt(4, 1), c.nInt) << c.pszText;
        EXPECT_DOUBLE_EQ(g.dGetCellReal(4, 1), c.dReal) << c.pszText;
    }
    // A number read sees 39 characters at most.
    SpreadSetData(m_h, 4, 1, (std::string(38, '0') + "12").c_str());
    // The text has 40 characters: 38 zeros, then 1 and 2. Cut after 39 it ends in the 1, so the
    // result is 1 and not 12.
    EXPECT_EQ(g.nGetCellInt(4, 1), 1);

    g.vSetCellStatic(5, 1, "Total", 0);
    EXPECT_EQ(text(5, 1), "Total");
    EXPECT_FALSE(SpreadUserEnterText(m_h, 5, 1, "x"));
}

TEST_F(GSpreadTest, RowEdgesSkipHiddenColumns)
{
    CGSpread& g = m_page.m_grid;
    EXPECT_TRUE(g.bIsFirstInRow(1, 1));
    EXPECT_TRUE(g.bIsLastInRow(5, 1));
    EXPECT_FALSE(g.bIsFirstInRow(2, 1));
    // With column 1 hidden, column 2 becomes the first of the row. Hiding 5 and 4 below makes 3
    // the last in the same way.
    g.vShowColumn(1, 0);
    EXPECT_TRUE(g.bIsFirstInRow(2, 1));
    g.vShowColumn(5, 0);
    g.vShowColumn(4, 0);
    EXPECT_TRUE(g.bIsLastInRow(3, 1));
    EXPECT_FALSE(g.bIsLastInRow(2, 1));
}

TEST_F(GSpreadTest, DisabledColumnsTurnBlueAndLockTheGrid)
{
    CGSpread& g = m_page.m_grid;
    const int cols[] = {2, 4};
    // Column 2 is locked beforehand, so the test can see typing refused while the grid is
    // protected and accepted once it isn't.
    SpreadSetLock(m_h, 2, SP_ALL, TRUE);
    // The return value repeats the requested state: false here, true when the columns are enabled
    // again below.
    EXPECT_FALSE(g.bEnableColumns(false, cols, 2));
    COLORREF b = 0, f = 0;
    SpreadGetColor(m_h, 4, 3, &b, &f);
    EXPECT_EQ(b, 0xFFFFFFu);
    // A COLORREF keeps blue in its highest used byte, so 0xFF0000 is blue, not red. The background
    // stays white.
    EXPECT_EQ(f, 0xFF0000u);
    EXPECT_TRUE(SpreadGetProtect(m_h));
    EXPECT_FALSE(SpreadUserEnterText(m_h, 2, 1, "x"));
    EXPECT_TRUE(g.bEnableColumns(true, cols, 2));
    SpreadGetColor(m_h, 4, 3, &b, &f);
    EXPECT_EQ(f, 0u);
    EXPECT_FALSE(SpreadGetProtect(m_h));
    EXPECT_TRUE(SpreadUserEnterText(m_h, 2, 1, "x"));
}

TEST_F(GSpreadTest, ThreeStateCheckCellsCycleUnderTheTestDriver)
{
    // The fixture's own page has the same number but isn't run by DoModal; the answer gets the
    // page created below, whose log is checked afterwards.
    CKvTestDriver::AnswerDialog(7651, [](CKvDialogScript& s) {
        auto* page = (GridPage*)s.GetDialog();
        // True gives the column three states, false gives the single cell two.
        page->m_grid.vSetColCheckBox(2, true);
        page->m_grid.vSetCellCheckBox(3, 1, false);
        EXPECT_TRUE(page->m_grid.bitmapsLoaded);
        HWND h = page->m_grid.m_hWnd;
        // Three clicks go through the whole cycle 0, 1, 2 and back to 0; the other cell needs two
        // to return to 0.
        for (int i = 0; i < 3; ++i)
            SpreadUserClickCell(h, 2, 2);
        SpreadUserClickCell(h, 3, 1);
        SpreadUserClickCell(h, 3, 1);
        s.Ok();
    });
    GridPage page;
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(page.m_log, (std::vector<std::string>{"change 2,2=1", "change 2,2=2", "change 2,2=0", "change 3,1=1",
                                                    "change 3,1=0"}));
}

} // namespace
