// The grid over the toolkit's table: fonts of the grid and of single cells
// shown in the table, and combo cells whose initial entries run long.
#include "platform/spread/SS32D25.h"

#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>

namespace kv_spreadgridtest {

// Drives a spread window that stands alone, with no dialog around it, and checks the results on
// the Qt table that shows it. Each test changes the grid through the Spread calls, then fetches
// the table, which first runs the waiting messages. The two sides count differently: Spread calls
// name a cell by column and row from 1, the table by row and column from 0, so cell 2,3 is item(2,
// 1). Keys go as Qt events straight to the cell's editor or to the table, and the outcome is read
// back through the Spread calls.
class SpreadGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The toolkit and the window class have to be there before CreateWindowEx can make a
        // window of SPREAD_CLASS.
        kvui::ensureToolkit();
        SpreadRegisterClass();
        m_h = CreateWindowEx(0, SPREAD_CLASS, "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_h without
        // checking it again.
        ASSERT_NE(m_h, nullptr);
        SpreadSetMaxCols(m_h, 3);
        SpreadSetMaxRows(m_h, 4);
    }
    void TearDown() override { DestroyWindow(m_h); }
    // Runs the waiting messages before it looks up the widget, so the tests call it again after a
    // change even when they already hold the pointer. Gives nullptr when the window's widget is
    // not a QTableWidget.
    QTableWidget* table() const
    {
        kvui::processPendingMessages();
        return qobject_cast<QTableWidget*>(kvui::widgetOf(m_h));
    }
    // A negative height asks for the height of the characters themselves, so -15 is expected as a
    // pixel size of 15 in the table. The caller owns the handle and deletes it.
    static HFONT font(const char* pszFace, int nHeight, int nWeight, bool bItalic)
    {
        // The zeroed structure also ends the face name: strncpy copies at most LF_FACESIZE - 1
        // characters and adds no terminator to a name that long.
        LOGFONT lf {};
        lf.lfHeight = nHeight;
        lf.lfWeight = nWeight;
        lf.lfItalic = bItalic;
        std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
        return CreateFontIndirect(&lf);
    }
    HWND m_h = nullptr;
};

TEST_F(SpreadGrid, FontsOfTheGridAndOfCellsAreShown)
{
    HFONT hGrid = font("DejaVu Sans", -15, FW_BOLD, false);
    HFONT hCell = font("DejaVu Serif", -11, FW_NORMAL, true);
    // The grid's font goes first, since setting it takes away the fonts that single cells have.
    ASSERT_TRUE(SpreadSetFont(m_h, SP_ALL, SP_ALL, hGrid, TRUE));
    ASSERT_TRUE(SpreadSetFont(m_h, 2, 3, hCell, TRUE));
    QTableWidget* v = table();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->font().pixelSize(), 15);
    EXPECT_EQ(v->font().weight(), QFont::Bold);
    // Item (2, 1) is the grid's column 2, row 3, the cell that was given hCell.
    const QFont fCell = v->item(2, 1)->font();
    EXPECT_EQ(fCell.pixelSize(), 11);
    EXPECT_TRUE(fCell.italic());
    EXPECT_EQ(fCell.family(), "DejaVu Serif");
    // Other cells have none of their own: the table's font shows.
    EXPECT_FALSE(v->item(0, 0)->data(Qt::FontRole).isValid());
    // A cell with a font of its own returns that very handle; one without answers with the grid's
    // font.
    EXPECT_EQ(SpreadGetFont(m_h, 2, 3), hCell);
    EXPECT_EQ(SpreadGetFont(m_h, 1, 1), hGrid);

    // A new grid font replaces the cells' own.
    HFONT hGrid2 = font("DejaVu Sans", -20, FW_NORMAL, false);
    SpreadSetFont(m_h, SP_ALL, SP_ALL, hGrid2, TRUE);
    v = table();
    EXPECT_EQ(v->font().pixelSize(), 20);
    EXPECT_FALSE(v->item(2, 1)->data(Qt::FontRole).isValid());
    for (HFONT h : {hGrid, hCell, hGrid2})
        DeleteObject(h);
}

TEST_F(SpreadGrid, ComboCellsTakeInitialEntriesOfAnyLength)
{
    std::string strItems;
    // Each entry has 21 or 22 characters, so the twelve with their eleven tabs come to 265.
    for (int i = 0; i < 12; ++i)
        strItems += (i ? "\t" : "") + std::string("Timber grade number ") + std::to_string(i);
    // Guards the test itself: should the entries be shortened, the list would no longer count as a
    // long one.
    ASSERT_GT(strItems.size(), 200u);
    SPREAD_CELLTYPE t;
    ASSERT_NE(SpreadSetTypeComboBox(&t, 0, strItems.c_str()), nullptr);
    ASSERT_TRUE(SpreadSetCellType(m_h, 1, 2, &t));
    // Eleven tabs part twelve entries; a list cut off on its way into the cell would count fewer.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_h, 1, 2, CB_GETCOUNT, 0, 0), 12);
    char buf[64] = {};
    // Entry indexes start at 0, so 11 is the last entry, the first to suffer if the list were cut.
    SpreadComboBoxSendMessage(m_h, 1, 2, CB_GETLBTEXT, 11, (LPARAM)buf);
    EXPECT_STREQ(buf, "Timber grade number 11");
}

TEST_F(SpreadGrid, OnlyEditableComboCellsTakeTextThatIsNoEntry)
{
    // The same structure is filled twice. Cell 1,1 gets the plain list and cell 2,1 the editable
    // one, with equal entries, so the style alone makes the difference.
    SPREAD_CELLTYPE t;
    SpreadSetTypeComboBox(&t, 0, "50\t100");
    ASSERT_TRUE(SpreadSetCellType(m_h, 1, 1, &t));
    SpreadSetTypeComboBox(&t, SP_COMBO_EDITABLE, "50\t100");
    ASSERT_TRUE(SpreadSetCellType(m_h, 2, 1, &t));
    char buf[64] = {};
    // 75 is neither 50 nor 100, so the plain list refuses it.
    EXPECT_FALSE(SpreadUserEnterText(m_h, 1, 1, "75"));
    ASSERT_TRUE(SpreadUserEnterText(m_h, 2, 1, "75"));
    SpreadGetData(m_h, 2, 1, buf);
    EXPECT_STREQ(buf, "75");
    // Free text leaves the cell without a selection, while typing the text of an entry, as below,
    // selects it: "100" is entry 1.
    EXPECT_EQ(SpreadComboBoxSendMessage(m_h, 2, 1, CB_GETCURSEL, 0, 0), -1);
    ASSERT_TRUE(SpreadUserEnterText(m_h, 2, 1, "100"));
    EXPECT_EQ(SpreadComboBoxSendMessage(m_h, 2, 1, CB_GETCURSEL, 0, 0), 1);
    QTableWidget* v = table();
    ASSERT_NE(v, nullptr);
    // The same rule has to show in the table, or Qt would open an editor on a cell that takes no
    // free text. Items (0, 0) and (0, 1) are cells 1,1 and 2,1.
    EXPECT_FALSE(v->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(v->item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(SpreadGrid, AComboEntryShowsOnlyItsTextAndKeepsItsKeyOutOfSight)
{
    // The key behind a field of blanks lies past the cell's border: the cell
    // shows what a cell holding the bare text shows, with no ellipsis.
    const std::string strItems = "A4" + std::string(64, ' ') + "|9\tA4";
    SPREAD_CELLTYPE t;
    SpreadSetTypeComboBox(&t, 0, strItems.c_str());
    ASSERT_TRUE(SpreadSetCellType(m_h, 1, 1, &t));
    ASSERT_TRUE(SpreadSetCellType(m_h, 1, 2, &t));
    SpreadComboBoxSendMessage(m_h, 1, 1, CB_SETCURSEL, 0, 0);
    SpreadComboBoxSendMessage(m_h, 1, 2, CB_SETCURSEL, 1, 0);
    SpreadSetColWidth(m_h, 1, 8);
    // The active cell is moved away from both, since their pictures must match pixel for pixel and
    // a mark on one of them would set them apart.
    SpreadSetActiveCell(m_h, 3, 4);
    QTableWidget* v = table();
    ASSERT_NE(v, nullptr);
    v->resize(300, 200);
    const QImage shot = v->viewport()->grab().toImage();
    // The item rectangles are in the viewport's coordinates, so they cut the cells straight out of
    // the viewport's picture.
    const QRect rcKeyed = v->visualItemRect(v->item(0, 0)), rcBare = v->visualItemRect(v->item(1, 0));
    // Pictures of unequal size could not be equal, so a difference in row height is reported here
    // on its own.
    ASSERT_EQ(rcKeyed.size(), rcBare.size());
    EXPECT_EQ(shot.copy(rcKeyed), shot.copy(rcBare));

    // The list opened over the cell shows the texts alone.
    emit v->cellClicked(0, 0);
    // The click signal makes the grid put a combo box over the cell, which the table hands out as
    // that cell's widget.
    auto* pList = qobject_cast<QComboBox*>(v->cellWidget(0, 0));
    ASSERT_NE(pList, nullptr);
    // Both entries stay in the list although they read the same without the key.
    ASSERT_EQ(pList->count(), 2);
    EXPECT_EQ(pList->itemText(0), "A4");
    EXPECT_EQ(pList->itemText(1), "A4");
    pList->hidePopup();
}

TEST_F(SpreadGrid, AutoSizeFitsTheWindowToItsColumnsAndRows)
{
    SpreadSetColWidth(m_h, 1, 10);
    SpreadSetColWidth(m_h, 2, 20);
    SpreadSetColWidth(m_h, 3, 5);
    SpreadSetBool(m_h, SPB_AUTOSIZE, TRUE);
    QTableWidget* v = table();
    // Works the size out anew at each call from the headers, the frame on both sides and all
    // columns and rows. It holds v by reference, so it follows the pointer fetched again below.
    // Nothing is added for scroll bars.
    auto expected = [&] {
        int cx = v->verticalHeader()->width() + 2 * v->frameWidth();
        for (int c = 0; c < v->columnCount(); ++c)
            cx += v->columnWidth(c);
        int cy = v->horizontalHeader()->height() + 2 * v->frameWidth();
        for (int r = 0; r < v->rowCount(); ++r)
            cy += v->rowHeight(r);
        return QSize(cx, cy);
    };
    RECT rc {};
    GetWindowRect(m_h, &rc);
    EXPECT_EQ(QSize(rc.right - rc.left, rc.bottom - rc.top), expected());
    // Two more rows must make the window grow by themselves, without the switch being set again.
    SpreadSetMaxRows(m_h, 6);
    v = table();
    GetWindowRect(m_h, &rc);
    EXPECT_EQ(QSize(rc.right - rc.left, rc.bottom - rc.top), expected());
}

TEST_F(SpreadGrid, ArrowKeysEndAnEditOnlyWhenTheGridSaysSo)
{
    // Both settings run on the same grid, so each pass sets the switch and goes back to cell 1,1
    // first.
    for (BOOL bExit : {TRUE, FALSE}) {
        SpreadSetBool(m_h, SPB_ARROWSEXITEDITMODE, bExit);
        SpreadSetActiveCell(m_h, 1, 1);
        QTableWidget* v = table();
        v->editItem(v->item(0, 0));
        // The editor is a line edit somewhere below the table, found by its type as the table does
        // not hand it out.
        auto* pEditor = v->findChild<QLineEdit*>();
        ASSERT_NE(pEditor, nullptr);
        pEditor->setText("7.5");
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(pEditor, &key);
        kvui::processPendingMessages();
        // Cells count from 1, so a zero left here shows that the call filled in nothing.
        int nCol = 0, nRow = 0;
        SpreadGetActiveCell(m_h, &nCol, &nRow);
        // With the switch on, Right ends the edit and moves from column 1 to 2. With it off, the
        // key belongs to the text cursor and the active cell stays.
        EXPECT_EQ(nCol, bExit ? 2 : 1) << bExit;
        // Ending the edit must also store the typed text; while the edit goes on, the cell's value
        // is not looked at.
        if (bExit) {
            char buf[32] = {};
            SpreadGetData(m_h, 1, 1, buf);
            EXPECT_STREQ(buf, "7.5");
        }
    }
}

// A dialog's default button must not see an Enter that ends a cell edit.
TEST_F(SpreadGrid, EnterEndsAnEditInsideTheGrid)
{
    // With this switch Enter has a move to make, from row 1 to row 2, which the end of the test
    // looks for.
    SpreadSetBool(m_h, SPB_MOVEACTIVEONENTER, TRUE);
    SpreadSetActiveCell(m_h, 2, 1);
    QTableWidget* v = table();
    v->editItem(v->item(0, 1));
    auto* pEditor = v->findChild<QLineEdit*>();
    ASSERT_NE(pEditor, nullptr);
    pEditor->setText("30");
    // A dialog asks the grid before it takes Enter for its default button.
    EXPECT_NE(SendMessage(m_h, WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS, 0)
        << "the dialog would press its default button under the typing";
    // What reaches the table around the editor goes on to the dialog.
    struct CEnterSeen : QObject
    {
        bool bSeen = false;
        // Returns false to let each event go on, so watching does not change what the table does
        // with the key.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
                bSeen = true;
            return false;
        }
    } seen;
    // The filter sits on the table, not on the editor: Qt passes a key that the editor leaves
    // unaccepted up to its parents, and that is what must not happen here.
    v->installEventFilter(&seen);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEditor, &key);
    kvui::processPendingMessages();
    v->removeEventFilter(&seen);
    EXPECT_FALSE(seen.bSeen) << "the key went on to the window around the grid";
    char buf[32] = {};
    SpreadGetData(m_h, 2, 1, buf);
    EXPECT_STREQ(buf, "30");
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_h, &nCol, &nRow);
    EXPECT_EQ(nRow, 2) << "Enter moves on as it does outside an editor";
    // Outside an edit this grid still keeps Enter, as it moves on with it.
    MSG msg {m_h, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_NE(SendMessage(m_h, WM_GETDLGCODE, VK_RETURN, (LPARAM)&msg) & DLGC_WANTMESSAGE, 0);
}

TEST_F(SpreadGrid, TabEndsAnEditAndMovesOnWhereTheGridTakesIt)
{
    // Tab moves the active cell only with this switch on.
    SpreadSetBool(m_h, SPB_PROCESSTAB, TRUE);
    SpreadSetActiveCell(m_h, 1, 2);
    QTableWidget* v = table();
    v->editItem(v->item(1, 0));
    auto* pEditor = v->findChild<QLineEdit*>();
    ASSERT_NE(pEditor, nullptr);
    pEditor->setText("45");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(pEditor, &key);
    kvui::processPendingMessages();
    char buf[32] = {};
    SpreadGetData(m_h, 1, 2, buf);
    EXPECT_STREQ(buf, "45");
    int nCol = 0, nRow = 0;
    SpreadGetActiveCell(m_h, &nCol, &nRow);
    // From cell 1,2 Tab goes one column to the right and stays in the row.
    EXPECT_EQ(nCol, 2);
    EXPECT_EQ(nRow, 2);
}

// A value is typed over the active cell without opening its editor first;
// a locked cell keeps its value.
TEST_F(SpreadGrid, TypingIntoTheActiveCellReplacesItsValue)
{
    // What the cell holds after 600 is typed over 500, by its lock.
    struct Case
    {
        BOOL bLocked;
        const char* pszAfter;
    };
    for (const Case& c : {Case {FALSE, "600"}, Case {TRUE, "500"}}) {
        SCOPED_TRACE(c.bLocked);
        SpreadSetData(m_h, 2, 1, "500");
        SpreadSetLock(m_h, 2, 1, c.bLocked);
        SpreadSetActiveCell(m_h, 2, 1);
        QTableWidget* v = table();
        // The keys go where the focus would be: the cell's editor once the
        // first key opened it, the table before.
        auto send = [v](int nKey, const QString& strText) {
            QWidget* pEditor = v->indexWidget(v->currentIndex());
            QKeyEvent key(QEvent::KeyPress, nKey, Qt::NoModifier, strText);
            QApplication::sendEvent(pEditor != nullptr ? pEditor : static_cast<QWidget*>(v), &key);
            kvui::processPendingMessages();
        };
        // The digit's key code is counted from Key_0, so '6' gives Key_6. The first digit has to
        // open the editor and also land in it: losing it would leave "00", and keeping the old
        // value "500600".
        for (const char* p = "600"; *p; ++p)
            send(Qt::Key_0 + (*p - '0'), QString(QChar(*p)));
        // Enter stores the typed text if an editor is open; a locked cell has none and keeps 500.
        send(Qt::Key_Return, QString());
        char buf[32] = {};
        SpreadGetData(m_h, 2, 1, buf);
        EXPECT_STREQ(buf, c.pszAfter);
    }
}

// The space bar ticks and clears a check box cell as a click does; a
// locked one stays as it is.
TEST_F(SpreadGrid, TheSpaceBarTicksTheActiveCheckBoxCell)
{
    SPREAD_CELLTYPE type {};
    SpreadSetTypeCheckBox(&type, 0, "", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
    SpreadSetCellType(m_h, 3, 2, &type);
    struct Case
    {
        BOOL bLocked;
        const char* pszAfterOne;
        const char* pszAfterTwo;
    };
    // An open cell goes from 0 to 1 and back to 0 with two presses; a locked one reads 0 after
    // each.
    for (const Case& c : {Case {FALSE, "1", "0"}, Case {TRUE, "0", "0"}}) {
        SCOPED_TRACE(c.bLocked);
        SpreadSetData(m_h, 3, 2, "0");
        SpreadSetLock(m_h, 3, 2, c.bLocked);
        // A lock counts only while protection is on, so the two are switched together.
        SpreadSetProtect(m_h, c.bLocked);
        SpreadSetActiveCell(m_h, 3, 2);
        QTableWidget* v = table();
        for (const char* pszAfter : {c.pszAfterOne, c.pszAfterTwo}) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            QApplication::sendEvent(v, &key);
            kvui::processPendingMessages();
            char buf[8] = {};
            SpreadGetData(m_h, 3, 2, buf);
            EXPECT_STREQ(buf, pszAfter);
        }
    }
}

TEST_F(SpreadGrid, PermanentEditModeKeepsTheActiveCellEditing)
{
    QTableWidget* v = table();
    // Takes the column and row as the grid counts them, from 1, and turns them into the model's
    // row and column from 0. The qualified name picks the overload that takes a model index, as
    // QTableWidget's own takes an item.
    auto editing = [&](int c, int r) { return v->QAbstractItemView::isPersistentEditorOpen(v->model()->index(r - 1, c - 1)); };
    SpreadSetActiveCell(m_h, 2, 3);
    v = table();
    EXPECT_FALSE(editing(2, 3));
    SpreadSetBool(m_h, SPB_EDITMODEPERMANENT, TRUE);
    v = table();
    // Turning the switch on opens the editor at once on the cell that is already active.
    EXPECT_TRUE(editing(2, 3));
    // The editor follows the active cell.
    SpreadSetActiveCell(m_h, 1, 1);
    v = table();
    EXPECT_TRUE(editing(1, 1));
    EXPECT_FALSE(editing(2, 3));
    SpreadSetBool(m_h, SPB_EDITMODEPERMANENT, FALSE);
    v = table();
    EXPECT_FALSE(editing(1, 1));
}

// The width a column needs is its widest text's, in each cell's own font; a
// combo cell needs its longest entry, chosen or not, and its drop button.
TEST_F(SpreadGrid, AColumnsWidestTextIsMeasuredInItsCellsFontsAndEntries)
{
    // Starts from -1, so a call that fills in nothing cannot pass for a width.
    auto widest = [this](int nCol) {
        double d = -1;
        EXPECT_TRUE(SpreadGetMaxTextColWidth(m_h, nCol, &d));
        return d;
    };
    SpreadSetData(m_h, 1, 1, "ab");
    const double dShort = widest(1);
    SpreadSetData(m_h, 1, 2, "a much longer text of a cell");
    const double dLong = widest(1);
    EXPECT_GT(dShort, 0);
    EXPECT_GT(dLong, dShort) << "the longest text decides";
    HFONT hBig = font("DejaVu Sans", -40, 400, false);
    // The shorter lines keep the grid's font, so only this cell's larger one can widen the result.
    SpreadSetFont(m_h, 1, 2, hBig, TRUE);
    EXPECT_GT(widest(1), dLong) << "a cell's own font";

    SPREAD_CELLTYPE t;
    SpreadSetCellType(m_h, 2, 1, SpreadSetTypeComboBox(&t, 0, "ab\tan entry much longer than the chosen one"));
    // The short entry is the chosen one, so measuring just the shown text would give about the
    // width of "ab".
    SpreadComboBoxSendMessage(m_h, 2, 1, CB_SETCURSEL, 0, 0);
    SpreadSetData(m_h, 3, 1, "ab");
    EXPECT_GT(widest(2), dLong) << "the longest entry of a combo cell";
    double d = 0;
    EXPECT_FALSE(SpreadGetMaxTextColWidth(m_h, 9, &d)) << "no such column";
    // The cell gives up the font before the handle is deleted, as the grid lives on until
    // TearDown.
    SpreadSetFont(m_h, 1, 2, nullptr, FALSE);
    DeleteObject(hBig);
}

} // namespace kv_spreadgridtest
