// The grid control inside a dialog made from a template, driven as a user
// would, with the notifications its dialog hears.
#include "platform/spread/SS32D25.h"

#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Makes a dialog from a template script, with the grid as its custom control, and acts on the grid
// as a user would through the SpreadUser calls. The grid tells its dialog about each step, and the
// dialog's handlers write the notifications into a log as short strings such as "leave 1,1>2,1".
// The tests compare that log, order included, and the cells' text with what they expect. Flags in
// the dialog decide whether it takes a click or key or refuses a move. The resources must be
// loaded before any dialog is created.
CWinApp theSpreadTestApp("SpreadTest");

namespace {

// The control's class name has to match the class the grid registers, and 1033 is the id by which
// the tests find it and which click notifications carry.
const char* kSpreadScript = R"(
dialog 7601 "Grid"
  custom 1033 "va32Spread25"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";

// Loads the script once and keeps the handle for all tests. After a failure the handle stays null,
// so the next call tries again and reports the error text again.
HINSTANCE SpreadResources()
{
    static HINSTANCE h = nullptr;
    if (!h) {
        char err[256] = {};
        h = KvLoadResourceScript("spreadtest", kSpreadScript, err, sizeof(err));
        EXPECT_NE(h, nullptr) << err;
        // Dialogs look their template up through this handle, so it is set before the first one is
        // created.
        AfxSetResourceHandle(h);
    }
    return h;
}

// Listens to the grid: every handler logs first and then answers, so a refused move or a key the
// dialog keeps for itself is in the log too.
class GridDlg : public CDialog
{
public:
    GridDlg() : CDialog(7601) {}
    std::vector<std::string> m_log;
    // The three flags start as false, which lets the grid carry on with clicks, keys and moves. A
    // test switches them on and off between steps.
    bool m_bHandleClicks = false;
    bool m_bHandleKeys = false;
    bool m_bRefuseLeave = false;

    // Reads the cell a notification points to as column, then row: column 2 in row 1 gives "2,1".
    static std::string cellOf(LPARAM l)
    {
        auto* c = (const SPREAD_CELL*)l;
        return std::to_string(c->Col) + "," + std::to_string(c->Row);
    }
    // The word parameter is the control's id. A nonzero answer tells the grid that the dialog has
    // dealt with the click, and a check cell then keeps its state.
    LRESULT OnClick(WPARAM w, LPARAM l)
    {
        m_log.push_back("click " + std::to_string(w) + " " + cellOf(l));
        return m_bHandleClicks;
    }
    LRESULT OnChange(WPARAM, LPARAM l)
    {
        m_log.push_back("change " + cellOf(l));
        return 0;
    }
    // The answer goes back through the structure, not the return value: bCancel set to true keeps
    // the active cell where it is.
    LRESULT OnLeave(WPARAM, LPARAM l)
    {
        auto* c = (SPREAD_LEAVECELL*)l;
        m_log.push_back("leave " + std::to_string(c->ColOld) + "," + std::to_string(c->RowOld) + ">" +
                        std::to_string(c->ColNew) + "," + std::to_string(c->RowNew));
        c->bCancel = m_bRefuseLeave;
        return 0;
    }
    // The key code is in the low word. A nonzero answer keeps the key from the grid, so the active
    // cell does not move.
    LRESULT OnKey(WPARAM, LPARAM l)
    {
        m_log.push_back("key " + std::to_string(LOWORD(l)));
        return m_bHandleKeys;
    }
    LRESULT OnButton(WPARAM, LPARAM l)
    {
        m_log.push_back("button " + cellOf(l));
        return 0;
    }
    LRESULT OnComboSel(WPARAM, LPARAM l)
    {
        m_log.push_back("combo " + cellOf(l));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Ties each notification to its handler; one without an entry here would be missing from the log.
BEGIN_MESSAGE_MAP(GridDlg, CDialog)
    ON_MESSAGE(SPM_CLICK, OnClick)
    ON_MESSAGE(SPM_DATACHANGE, OnChange)
    ON_MESSAGE(SPM_LEAVECELL, OnLeave)
    ON_MESSAGE(SPM_KEYDOWN, OnKey)
    ON_MESSAGE(SPM_BUTTONCLICKED, OnButton)
    ON_MESSAGE(SPM_COMBOSELCHANGE, OnComboSel)
END_MESSAGE_MAP()

class SpreadTest : public ::testing::Test
{
protected:
    // A modeless dialog serves here, as the test goes on while it is open. The grid comes up with
    // it and then gets 5 columns and 20 rows, the bounds that the out-of-range checks rely on.
    void SetUp() override
    {
        SpreadResources();
        ASSERT_TRUE(m_dlg.Create(7601));
        m_hGrid = m_dlg.GetDlgItem(1033)->GetSafeHwnd();
        ASSERT_NE(m_hGrid, nullptr);
        SpreadSetMaxCols(m_hGrid, 5);
        SpreadSetMaxRows(m_hGrid, 20);
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    // Reads a cell and checks on the way that the returned count is the length of the text,
    // without the terminator. The buffer holds 256 bytes, so the texts in these tests have to be
    // shorter.
    std::string text(int c, int r)
    {
        char buf[256];
        int n = SpreadGetData(m_hGrid, c, r, buf);
        EXPECT_EQ(n, int(std::string(buf).size()));
        return buf;
    }
    // GoogleTest makes a new fixture for each test, so every test starts with an empty log and all
    // flags off.
    GridDlg m_dlg;
    HWND m_hGrid = nullptr;
};

TEST_F(SpreadTest, TemplateMakesTheGridByItsClassAndCellsKeepTheirText)
{
    char cls[64] = {};
    GetClassName(m_hGrid, cls, sizeof(cls));
    EXPECT_STREQ(cls, SPREAD_CLASS);
    EXPECT_EQ(SpreadGetMaxCols(m_hGrid), 5);
    EXPECT_EQ(SpreadGetMaxRows(m_hGrid), 20);

    EXPECT_TRUE(SpreadSetData(m_hGrid, 2, 3, "Span"));
    EXPECT_TRUE(SpreadSetData(m_hGrid, 1, SP_HEADER, "Mark"));
    EXPECT_EQ(text(2, 3), "Span");
    EXPECT_EQ(text(1, SP_HEADER), "Mark");
    EXPECT_EQ(text(4, 4), "");
    // Without a buffer the call still answers, with 0 for an empty cell.
    EXPECT_EQ(SpreadGetData(m_hGrid, 4, 4, nullptr), 0);
    // The grid has five columns, so column 6 is refused instead of being added.
    EXPECT_FALSE(SpreadSetData(m_hGrid, 6, 1, "beyond the last column"));

    // Fewer columns drop the cells beyond them.
    SpreadSetData(m_hGrid, 5, 1, "x");
    // Shrinking to four columns and growing back to five must not bring the old "x" back.
    SpreadSetMaxCols(m_hGrid, 4);
    SpreadSetMaxCols(m_hGrid, 5);
    EXPECT_EQ(text(5, 1), "");

    SpreadClearData(m_hGrid, SP_ALL, SP_ALL);
    EXPECT_EQ(text(2, 3), "");
    EXPECT_EQ(text(1, SP_HEADER), "Mark"); // the header row is no data
    EXPECT_TRUE(m_dlg.m_log.empty());      // the program's own writes are not the user's
}

TEST_F(SpreadTest, TheCornerOverTheRowTitlesShowsTheTitleOfColumnZero)
{
    // Column 0 holds the row titles, so its header cell is the corner of the grid.
    SpreadSetData(m_hGrid, 0, SP_HEADER, "Dim.");
    QCoreApplication::processEvents();
    QWidget* pWidget = kvui::widgetOf(m_hGrid);
    ASSERT_NE(pWidget, nullptr);
    auto* pTable = qobject_cast<QTableWidget*>(pWidget);
    // The window's widget may be the table itself or hold it further down; both are accepted.
    if (pTable == nullptr)
        pTable = pWidget->findChild<QTableWidget*>();
    ASSERT_NE(pTable, nullptr);
    // The corner button is a direct child of the table. Looking no deeper keeps out buttons that
    // sit inside cells.
    auto* pCorner = pTable->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pCorner, nullptr);
    EXPECT_EQ(pCorner->text().toStdString(), "Dim.");
}

TEST_F(SpreadTest, TypedTextFollowsTheEditTypeAndTheLock)
{
    SPREAD_CELLTYPE t;
    // Column 1 takes numbers of up to 6 characters, column 2 up to 4 of any kind in capitals, and
    // column 3 is fixed text.
    SpreadSetCellType(m_hGrid, 1, SP_ALL, SpreadSetTypeEdit(&t, ES_AUTOHSCROLL | ES_RIGHT, 6, SP_CHRSET_NUMBER, SP_CASE_NOCASE));
    SpreadSetCellType(m_hGrid, 2, SP_ALL, SpreadSetTypeEdit(&t, ES_AUTOHSCROLL, 4, SP_CHRSET_ANY, SP_CASE_UPPER));
    SpreadSetCellType(m_hGrid, 3, SP_ALL, SpreadSetTypeStaticText(&t, 0));
    // The cases run in order on the same cells, so a refused text must show what the one before it
    // left: after "1a" the cell still reads "-2.5". Text that is too long is cut, not refused:
    // "1234567" becomes "123456" and "abcdef" becomes "ABCD".
    struct Case
    {
        int nCol;
        const char* pszTyped;
        bool bTaken;
        const char* pszShown;
    } cases[] = {
        {1, "-2.5", true, "-2.5"},     {1, "1a", false, "-2.5"},     {1, "1.2.3", false, "-2.5"},
        {1, "1234567", true, "123456"}, {2, "abcdef", true, "ABCD"}, {3, "fixed", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bool(SpreadUserEnterText(m_hGrid, c.nCol, 1, c.pszTyped)), c.bTaken) << c.pszTyped;
        EXPECT_EQ(text(c.nCol, 1), c.pszShown) << c.pszTyped;
    }
    // Each accepted change is heard once; the first typing also moved in
    // from cell 1,1 (no move), the column-2 typing moved the active cell.
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"change 1,1", "change 1,1", "leave 1,1>2,1", "change 2,1"}));

    m_dlg.m_log.clear();
    SpreadSetLock(m_hGrid, 1, SP_ALL, TRUE);
    SpreadSetLock(m_hGrid, 1, 2, FALSE); // one cell of the locked column stays open
    // The lock was set for the whole column and then lifted for row 2, so row 1 refuses and row 2
    // accepts.
    EXPECT_FALSE(SpreadUserEnterText(m_hGrid, 1, 1, "7"));
    EXPECT_TRUE(SpreadUserEnterText(m_hGrid, 1, 2, "8"));
    SpreadSetProtect(m_hGrid, FALSE); // locks count only while the switch is on
    EXPECT_TRUE(SpreadUserEnterText(m_hGrid, 1, 1, "7"));
    EXPECT_EQ(text(1, 1), "7");
}

TEST_F(SpreadTest, CheckCellsCycleTheirStatesUnlessTheDialogTakesTheClick)
{
    HBITMAP hOff = (HBITMAP)1, hOn = (HBITMAP)2, hGrey = (HBITMAP)3;
    SPREAD_CELLTYPE t;
    // The pictures come in the order off, on, grey; this two-state type passes none for grey.
    SpreadSetTypeCheckBox(&t, SP_CHECK_CENTER, "", &hOff, SP_PICTURE_BITMAP, &hOn, SP_PICTURE_BITMAP, nullptr, 0,
                          nullptr, 0, nullptr, 0, nullptr, 0);
    SpreadSetCellType(m_hGrid, 2, SP_ALL, &t);
    SpreadSetTypeCheckBox(&t, SP_CHECK_CENTER | SP_CHECK_AUTO3STATE, "", &hOff, SP_PICTURE_BITMAP, &hOn,
                          SP_PICTURE_BITMAP, &hGrey, SP_PICTURE_BITMAP, nullptr, 0, nullptr, 0, nullptr, 0);
    EXPECT_EQ(t.hPictures[2], hGrey);
    SpreadSetCellType(m_hGrid, 3, 1, &t);

    std::vector<std::string> two, three;
    // An empty cell counts as unticked. Three clicks take the two-state cell through 1, 0, 1 and
    // the three-state one through 1, 2, 0.
    for (int i = 0; i < 3; ++i) {
        SpreadUserClickCell(m_hGrid, 2, 1);
        two.push_back(text(2, 1));
        SpreadUserClickCell(m_hGrid, 3, 1);
        three.push_back(text(3, 1));
    }
    EXPECT_EQ(two, (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_EQ(three, (std::vector<std::string>{"1", "2", "0"}));
    // The dialog hears the click before the change.
    EXPECT_EQ(m_dlg.m_log[0], "leave 1,1>2,1");
    EXPECT_EQ(m_dlg.m_log[1], "click 1033 2,1");
    EXPECT_EQ(m_dlg.m_log[2], "change 2,1");

    m_dlg.m_log.clear();
    // With the click taken by the dialog the cell keeps the 1 from its third click, and no change
    // is logged.
    m_dlg.m_bHandleClicks = true;
    SpreadUserClickCell(m_hGrid, 2, 1);
    EXPECT_EQ(text(2, 1), "1");
    // The move starts at 3,1, the last cell clicked in the loop above.
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"leave 3,1>2,1", "click 1033 2,1"}));
}

TEST_F(SpreadTest, ComboCellsShareTheColumnEntriesAndKeepTheirOwnSelection)
{
    SPREAD_CELLTYPE t;
    SpreadSetCellType(m_hGrid, 1, SP_ALL, SpreadSetTypeComboBox(&t, 0, nullptr));
    // Entries added with SP_ALL belong to the column, so any row can be asked for them, as row 4
    // is next.
    for (const char* s : {"Inactive|1", "Min|2", "Locked|3"})
        SpreadComboBoxSendMessage(m_hGrid, 1, SP_ALL, CB_ADDSTRING, 0, (LPARAM)s);
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 4, CB_GETCOUNT, 0, 0), 3);
    // Nothing is chosen until a cell is told to; choosing in row 4 below leaves row 5 without a
    // selection.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 4, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 4, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 4, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 5, CB_GETCURSEL, 0, 0), CB_ERR);
    // The cell's data is the whole entry with its key, not just the text before the bar.
    EXPECT_EQ(text(1, 4), "Min|2");
    char buf[64];
    // The answer is the entry's length without the terminator: "Locked|3" has 8 characters. Index
    // 3 is past the last of three entries and gives CB_ERR.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 4, CB_GETLBTEXT, 2, (LPARAM)buf), 8);
    EXPECT_STREQ(buf, "Locked|3");
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 4, CB_GETLBTEXT, 3, (LPARAM)buf), CB_ERR);
    // Text written by the program selects the entry it names.
    SpreadSetData(m_hGrid, 1, 5, "locked|3");
    // The match ignores case: "locked|3" finds "Locked|3", entry 2.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 1, 5, CB_GETCURSEL, 0, 0), 2);
    // A plain cell answers no combo message.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_hGrid, 2, 1, CB_GETCOUNT, 0, 0), CB_ERR);

    EXPECT_TRUE(SpreadUserPickCombo(m_hGrid, 1, 1, 0));
    // An index past the end is refused and logs nothing, so the log holds just the first pick.
    // There is no move in it either, as 1,1 was already active.
    EXPECT_FALSE(SpreadUserPickCombo(m_hGrid, 1, 1, 3));
    // The selection is reported before the change of data. The selections the program made above
    // are not in the log.
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"combo 1,1", "change 1,1"}));
}

TEST_F(SpreadTest, HiddenColumnsReadWidthZeroAndKeepTheirUserValue)
{
    // Starts from a value that is no width, so a call that does not write it shows.
    double d = -1;
    SpreadSetColWidth(m_hGrid, 2, 12.5);
    ASSERT_TRUE(SpreadGetColWidth(m_hGrid, 2, &d));
    EXPECT_DOUBLE_EQ(d, 12.5);
    LONG l = -1;
    ASSERT_TRUE(SpreadGetColUserData(m_hGrid, 2, &l));
    EXPECT_EQ(l, 0);
    SpreadSetColUserData(m_hGrid, 2, 125);
    // Hiding makes the width read 0 but does not overwrite it: showing the column again brings
    // back 12.5, and the user value stays 125 throughout.
    SpreadShowCol(m_hGrid, 2, FALSE);
    SpreadGetColWidth(m_hGrid, 2, &d);
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(SpreadIsCellShown(m_hGrid, 2, 1, 0));
    EXPECT_TRUE(SpreadIsCellShown(m_hGrid, 3, 1, 0));
    SpreadShowCol(m_hGrid, 2, TRUE);
    SpreadGetColWidth(m_hGrid, 2, &d);
    EXPECT_DOUBLE_EQ(d, 12.5);
    SpreadGetColUserData(m_hGrid, 2, &l);
    EXPECT_EQ(l, 125);
    SpreadShowRow(m_hGrid, 4, FALSE);
    EXPECT_FALSE(SpreadIsCellShown(m_hGrid, 3, 4, 0));
    // Column 6 is past the last of five, so there is no width to give.
    EXPECT_FALSE(SpreadGetColWidth(m_hGrid, 6, &d));

    SpreadLogUnitsToColWidth(m_hGrid, 80, &d);
    // 80 units make a width of 10, so one unit of column width is 8 of them.
    EXPECT_DOUBLE_EQ(d, 10.0);
    SpreadSetRowHeight(m_hGrid, SP_HEADER, 15);
    SpreadGetRowHeight(m_hGrid, SP_HEADER, &d);
    EXPECT_DOUBLE_EQ(d, 15);
    // Sets all rows at once; row 7 was not set on its own and shows that it took part.
    SpreadSetRowHeight(m_hGrid, SP_ALL, 20);
    SpreadGetRowHeight(m_hGrid, 7, &d);
    EXPECT_DOUBLE_EQ(d, 20);
    RECT rc{};
    ASSERT_TRUE(SpreadGetClientRect(m_hGrid, &rc));
    EXPECT_GT(rc.right - rc.left, 0);
}

// Columns laid out to fill the client rectangle beside the row titles stay
// in sight when the rows outgrow the grid after the layout: the vertical
// scroll bar is there from the start, and the client rectangle beside it.
TEST_F(SpreadTest, ColumnsFillingTheClientRectangleStayInSightWhenTheRowsOutgrowTheGrid)
{
    // The dialog is shown and its events are run so that the table has its real size before
    // anything is measured.
    m_dlg.ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    QWidget* pWidget = kvui::widgetOf(m_hGrid);
    ASSERT_NE(pWidget, nullptr);
    auto* pTable = qobject_cast<QTableWidget*>(pWidget);
    ASSERT_NE(pTable, nullptr);
    // The layout is worked out with two rows, which fit the grid; the 200 rows come after it, when
    // the widths are already fixed.
    SpreadSetMaxRows(m_hGrid, 2);
    RECT rc{};
    ASSERT_TRUE(SpreadGetClientRect(m_hGrid, &rc));
    double dClient = 0, dRowTitles = 0;
    SpreadLogUnitsToColWidth(m_hGrid, short(rc.right - rc.left), &dClient);
    // The row titles are column 0 and take part of the client width, so the five columns share
    // what is left.
    SpreadGetColWidth(m_hGrid, 0, &dRowTitles);
    // A pixel short of the width each, against rounding.
    for (int c = 1; c <= 5; ++c)
        SpreadSetColWidth(m_hGrid, c, (dClient - dRowTitles) / 5 - 0.15);
    for (int nRows : {2, 200}) {
        SCOPED_TRACE(nRows);
        SpreadSetMaxRows(m_hGrid, nRows);
        QCoreApplication::processEvents();
        // Table column 4 is the grid's column 5; its left edge plus its width is where the columns
        // end.
        const int nRight = pTable->columnViewportPosition(4) + pTable->columnWidth(4);
        EXPECT_LE(nRight, pTable->viewport()->width()) << "the last column is whole";
        // Each column is 0.15 of a unit short, about 1.2 pixels at 8 to the unit. Five of them
        // leave some 6 pixels open, and 8 allows for rounding as well.
        EXPECT_GE(nRight, pTable->viewport()->width() - 8) << "and the columns fill the width";
    }
}

// The client rectangle, which column shares are laid out in, is the width
// the rows get: beside the vertical bar that the grid always keeps, or the
// whole width on a desktop whose scroll bars lie over the rows while they
// scroll and are gone otherwise.
class OverlayScrollBars : public QProxyStyle
{
public:
    // Changes the one hint that makes scroll bars transient and leaves the rest to the base style.
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        return hint == SH_ScrollBar_Transient ? 1 : QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

TEST_F(SpreadTest, TheClientRectangleIsTheWidthTheRowsGetBesideOrUnderEitherKindOfScrollBar)
{
    m_dlg.ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    auto* pTable = qobject_cast<QTableWidget*>(kvui::widgetOf(m_hGrid));
    ASSERT_NE(pTable, nullptr);
    // The plain bars come first, because the overlay style stays on the table once it is set.
    for (bool bOverlay : {false, true}) {
        SCOPED_TRACE(bOverlay ? "overlay bars" : "bars beside the rows");
        if (bOverlay) {
            auto* pStyle = new OverlayScrollBars;
            // setStyle does not take ownership, so the table is made the parent and deletes the
            // style with itself.
            pStyle->setParent(pTable);
            // A style set on a widget does not reach its children, so both bars get it on their
            // own.
            for (QScrollBar* pBar : {pTable->verticalScrollBar(), pTable->horizontalScrollBar()})
                pBar->setStyle(pStyle);
            pTable->setStyle(pStyle);
        }
        for (int nRows : {2, 200}) {
            SCOPED_TRACE(nRows);
            SpreadSetMaxRows(m_hGrid, nRows);
            QCoreApplication::processEvents();
            RECT rc{};
            ASSERT_TRUE(SpreadGetClientRect(m_hGrid, &rc));
            // From the frame on: the row numbers' column is the grid's column 0.
            EXPECT_EQ(rc.right - rc.left, pTable->viewport()->geometry().right() + 1 - pTable->frameWidth());
        }
    }
}

TEST_F(SpreadTest, KeysAndClicksMoveTheActiveCellWithTheDialogsConsent)
{
    // Each step starts where the last one ended. The second Left is pressed in column 1 and must
    // stay there.
    struct Case
    {
        UINT vk;
        int nCol, nRow;
    } steps[] = {{VK_RIGHT, 2, 1}, {VK_DOWN, 2, 2}, {VK_LEFT, 1, 2}, {VK_LEFT, 1, 2}, {VK_UP, 1, 1}};
    for (const Case& s : steps) {
        SpreadUserKey(m_hGrid, s.vk);
        int c = 0, r = 0;
        SpreadGetActiveCell(m_hGrid, &c, &r);
        EXPECT_EQ(c, s.nCol);
        EXPECT_EQ(r, s.nRow);
    }
    // The dialog hears the key before the move that it causes.
    EXPECT_EQ(m_dlg.m_log[0], "key " + std::to_string(VK_RIGHT));
    EXPECT_EQ(m_dlg.m_log[1], "leave 1,1>2,1");

    // Tab moves only with its option; a dialog may keep keys and cells.
    EXPECT_FALSE(SpreadUserKey(m_hGrid, VK_TAB));
    SpreadSetBool(m_hGrid, SPB_PROCESSTAB, TRUE);
    EXPECT_TRUE(SpreadUserKey(m_hGrid, VK_TAB));
    m_dlg.m_bHandleKeys = true;
    // The dialog takes this key, so the cell stays at 2,1, from where the refused move below is
    // expected to start.
    SpreadUserKey(m_hGrid, VK_RIGHT);
    m_dlg.m_bHandleKeys = false;
    m_dlg.m_bRefuseLeave = true;
    SpreadUserClickCell(m_hGrid, 4, 4);
    int c = 0, r = 0;
    SpreadGetActiveCell(m_hGrid, &c, &r);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 1);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // entry begins. The refused move is also the last entry, so no click was reported after it.
    EXPECT_NE(m_dlg.m_log.back().rfind("leave 2,1>4,4", 0), std::string::npos);
}

// The grid scrolls by line scrolls only; a wheel turn reaches it as input
// that the thread's get-message hooks see first (the program's wheel hook
// makes line scrolls of it).
LRESULT CALLBACK noteWheel(int nCode, WPARAM wParam, LPARAM lParam);
// Kept outside the function because the hook passes it on to CallNextHookEx.
HHOOK g_hNoteHook = nullptr;
// The window and the signed distance of each wheel turn, in the order in which the hook saw them.
std::vector<std::pair<HWND, int>> g_aWheels;
// Notes wheel messages and passes every call on to the next hook. The distance is the high word of
// wParam and has to be read as signed, or -120 would come out as 65416.
LRESULT CALLBACK noteWheel(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_MOUSEWHEEL)
        g_aWheels.push_back({pMsg->hwnd, SHORT(HIWORD(pMsg->wParam))});
    return CallNextHookEx(g_hNoteHook, nCode, wParam, lParam);
}

TEST_F(SpreadTest, AWheelTurnReachesTheHooksAndOnlyLineScrollsMoveTheRows)
{
    // The list is global and would otherwise carry over what an earlier run of the test left in
    // it.
    g_aWheels.clear();
    // The hook is set for this thread alone and its procedure is in the program itself, so no
    // module handle is needed.
    g_hNoteHook = SetWindowsHookEx(WH_GETMESSAGE, noteWheel, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_hNoteHook, nullptr);
    SpreadUserWheel(m_hGrid, -120);
    EXPECT_EQ(SpreadGetTopRow(m_hGrid), 1) << "the wheel alone does not scroll";
    ASSERT_EQ(g_aWheels.size(), 1u);
    EXPECT_EQ(g_aWheels[0].first, m_hGrid);
    EXPECT_EQ(g_aWheels[0].second, -120);
    EXPECT_TRUE(UnhookWindowsHookEx(g_hNoteHook));
    // After unhooking, a second turn must not add to the list.
    SpreadUserWheel(m_hGrid, -120);
    EXPECT_EQ(g_aWheels.size(), 1u) << "an unhooked hook sees nothing";

    // The top row after each line scroll, from row 1. The last step up is made at the first row
    // and stays there.
    struct Case
    {
        WPARAM nCode;
        int nTop;
    } steps[] = {{SB_LINEDOWN, 2}, {SB_LINEDOWN, 3}, {SB_LINEUP, 2}, {SB_LINEUP, 1}, {SB_LINEUP, 1}};
    for (const Case& t : steps) {
        PostMessage(m_hGrid, WM_VSCROLL, t.nCode, 0);
        // The scroll is posted, not sent, so nothing moves until the messages are pumped.
        CKvTestDriver::PumpMessages();
        EXPECT_EQ(SpreadGetTopRow(m_hGrid), t.nTop) << t.nCode;
    }
}

TEST_F(SpreadTest, BlocksColoursAndTheFilledExtent)
{
    SpreadSetData(m_hGrid, 1, 1, "A");
    SpreadSetData(m_hGrid, 3, 1, "C");
    SpreadSetData(m_hGrid, 2, 4, "x");
    int nCols = -1, nRows = -1;
    // Gives the last column and row that hold data, not the number of filled cells: three cells,
    // but 3 and 4.
    SpreadGetDataCnt(m_hGrid, &nCols, &nRows);
    EXPECT_EQ(nCols, 3);
    EXPECT_EQ(nRows, 4);
    char buf[64];
    // Without a buffer the call gives the length needed, leaving out the terminator. Tabs part the
    // columns and each row ends in a line break: row 1 takes 6 characters and the empty row 2
    // takes 4.
    EXPECT_EQ(SpreadGetBlockText(m_hGrid, 1, 1, 3, 2, nullptr, 0), 10);
    SpreadGetBlockText(m_hGrid, 1, 1, 3, 2, buf, sizeof(buf));
    EXPECT_STREQ(buf, "A\t\tC\r\n\t\t\r\n");
    // A size of 4 leaves room for three characters and the terminator.
    SpreadGetBlockText(m_hGrid, 1, 1, 3, 2, buf, 4); // a short buffer gets what fits
    EXPECT_STREQ(buf, "A\t\t");

    COLORREF b = 0, f = 0;
    SpreadSetColor(m_hGrid, 2, SP_ALL, 0xFFFFFF, 0xFF0000);
    // The cell gets its own background, while SP_COLOR_KEEP leaves the text colour it has from its
    // column.
    SpreadSetColor(m_hGrid, 2, 3, 0x00FF00, SP_COLOR_KEEP);
    SpreadGetColor(m_hGrid, 2, 3, &b, &f);
    EXPECT_EQ(b, 0x00FF00u);
    EXPECT_EQ(f, 0xFF0000u);
    SpreadGetColor(m_hGrid, 2, 5, &b, &f);
    EXPECT_EQ(b, 0xFFFFFFu);
    EXPECT_EQ(f, 0xFF0000u);
    // Locked cells show the lock colours while the lock switch is on.
    SpreadSetLockColor(m_hGrid, 0xC0C0C0, 0xFFFFFF);
    // Locks the whole of row 5, so cell 4,5 counts as locked without having been named.
    SpreadSetLock(m_hGrid, SP_ALL, 5, TRUE);
    SpreadGetColor(m_hGrid, 2, 5, &b, &f);
    EXPECT_EQ(b, 0xC0C0C0u);
    EXPECT_TRUE(SpreadGetLock(m_hGrid, 4, 5));
    // Switching protection off brings back the column's own background; the cell's lock is not
    // touched.
    SpreadSetProtect(m_hGrid, FALSE);
    SpreadGetColor(m_hGrid, 2, 5, &b, &f);
    EXPECT_EQ(b, 0xFFFFFFu);
}

TEST_F(SpreadTest, ButtonCellsReportTheirPress)
{
    SPREAD_CELLTYPE t;
    SpreadSetCellType(m_hGrid, 5, SP_ALL, SpreadSetTypeButton(&t, 0, "", "", 0, "", 0, 0, 1, 0));
    // A button cell holds data like any other, and pressing it must leave that text alone.
    SpreadSetData(m_hGrid, 5, 2, "Open source");
    SpreadUserClickCell(m_hGrid, 5, 2);
    EXPECT_EQ(m_dlg.m_log.back(), "button 5,2");
    EXPECT_EQ(text(5, 2), "Open source");
}

// Sets up its grid itself, since DoModal does not return to the caller until the dialog is closed.
class ModalGridDlg : public GridDlg
{
public:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        HWND h = GetDlgItem(1033)->GetSafeHwnd();
        SpreadSetMaxCols(h, 2);
        SpreadSetMaxRows(h, 3);
        return TRUE;
    }
    // Reads the cell before the base class ends the dialog, while the grid is still there to ask.
    void OnOK() override
    {
        char buf[64];
        SpreadGetData(GetDlgItem(1033)->GetSafeHwnd(), 2, 3, buf);
        m_strOnOk = buf;
        CDialog::OnOK();
    }
    std::string m_strOnOk;
};

TEST(SpreadModalTest, TheTestDriverTypesIntoTheGridOfAModalDialog)
{
    SpreadResources();
    // The driver and the answer have to be in place before DoModal, which blocks; the answer then
    // runs while the dialog is open.
    CKvTestDriver::Install();
    CKvTestDriver::AnswerDialog(7601, [](CKvDialogScript& s) {
        HWND h = GetDlgItem(s.m_hDlg, 1033);
        EXPECT_TRUE(SpreadUserEnterText(h, 2, 3, "4.5"));
        // Closes the dialog as OK does, which leads through OnOK and lets DoModal return IDOK.
        s.Ok();
    });
    ModalGridDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strOnOk, "4.5");
    // Typing into cell 2,3 first moves there from 1,1 and then changes the data; no click is
    // involved.
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"leave 1,1>2,3", "change 2,3"}));
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Uninstall();
}

} // namespace
