// The grid control over a Qt table. The grid's state lives in GridImpl (so
// every operation and notification works without a screen); the table only
// shows it, refreshed once per batch of changes, and its input comes back
// through the same user actions that tests call.
#include "platform/spread/SS32D25.h"
#include "platform/afx/ui/AfxDCGdi.h"

#include "platform/win32/ui/WinControls_p.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kvspread {

using kvui::WindowRec;

// The fallback colours that pick returns when neither the cell nor its row nor its column has a
// colour of its own.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr double kDefaultColWidth = 9.0;   // width units
// The row headers hold row numbers of a few digits; the program's grids
// give their data columns shares of the whole client width and widen the
// header column by a factor, so a header as wide as a data column pushed
// their last columns out of sight.
constexpr double kDefaultRowHeaderWidth = 3.5;
// Refresh turns points into pixels at 4 to 3 and rounds: 12 points give int(12 * 4 / 3 + 0.5), so
// 16 pixels.
constexpr double kDefaultRowHeight = 12.0; // points
// Data columns and rows. The vectors behind them get one entry more, because entry 0 is the
// header, so a new grid holds 11 column and 101 row entries.
constexpr int kDefaultCols = 10;
// The program hides a combo entry's key behind 47 or 64 blanks; a few
// blanks before a bar are text.
constexpr size_t kHiddenKeyBlanks = 16;
constexpr int kDefaultRows = 100;

// What a cell is and how it takes input. A default-made one is a plain edit cell, which is what
// typeOf answers where nothing was set. Copying a type copies the pointer to its entries, so the
// copies go on sharing one list.
struct CellType
{
    int nKind = SPK_EDIT;
    long lStyle = ES_AUTOHSCROLL;
    int nMaxLength = 0;
    int nCharSet = SP_CHRSET_ANY;
    int nCaseCode = SP_CASE_NOCASE;
    // The pictures for check values 0, 1 and 2. Where one is null, refresh uses picture 0, and
    // without that one the toolkit's own check mark. The grid holds these handles but does not
    // delete them.
    HBITMAP hPictures[3] = {};
    // The caption of a check box or button. It stays empty for a combo, whose text in the caller's
    // record is its list of entries.
    std::string strText;
    // Combo entries belong to the type, so a column's cells share them.
    std::shared_ptr<std::vector<std::string>> entries;
};

// One entry of the sparse cell map. A cell comes into being when something is first set on it; an
// address without one reads as empty text with the type, colours and lock of its row or column.
struct Cell
{
    std::string strText;
    // The index of the chosen combo entry, or -1. Other cells can change the shared list behind
    // it, so comboMessage believes it just while that entry still equals strText.
    int nSel = -1;
    std::optional<CellType> type;
    // SP_COLOR_KEEP in a colour field means "not set here", and pick then looks at the row, the
    // column and the default.
    COLORREF clrBack = SP_COLOR_KEEP;
    COLORREF clrFore = SP_COLOR_KEEP;
    int nLock = -1; // -1: as the row or column says
    HFONT hFont = nullptr;
    bool bChecker = false;
};

// The settings of a whole column or row. dSize counts width units in a column and points in a row.
// Hiding a line leaves dSize alone, so showing it again brings back the old size.
struct Line
{
    double dSize = 0;
    bool bHidden = false;
    // A value the program parks on the line; the grid stores it and hands it back without using
    // it.
    LONG lUser = 0;
    std::optional<CellType> type;
    COLORREF clrBack = SP_COLOR_KEEP;
    COLORREF clrFore = SP_COLOR_KEEP;
    int nLock = -1;
};

// Serves as the fill value when the vectors grow: a default-made Line has size 0 and would come
// out without width or height.
Line sizedLine(double dSize)
{
    Line l;
    l.dSize = dSize;
    return l;
}

class GridImpl;
// Declared ahead of GridImpl because the timer callback in scheduleRefresh finds its grid again
// through the window handle.
GridImpl* gridOf(HWND hWnd);

// The table widget: wheel and keys go to the grid's window procedure, which
// applies the grid's own rules to them.
// The corner over the row titles paints the title of column 0 (the
// button's text) as a header section paints its own.
class CornerTitle : public QObject
{
public:
    using QObject::QObject;

protected:
    // Answering true for the paint event keeps the button from painting itself over the title.
    // Other events return false and reach the button as usual. The text shown is the one refresh
    // puts on the button.
    bool eventFilter(QObject* pObject, QEvent* e) override
    {
        auto* pButton = qobject_cast<QAbstractButton*>(pObject);
        if (e->type() != QEvent::Paint || pButton == nullptr)
            return false;
        QStyleOptionHeader opt;
        opt.initFrom(pButton);
        opt.rect = pButton->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = pButton->text();
        opt.textAlignment = Qt::AlignCenter;
        QStylePainter painter(pButton);
        painter.drawControl(QStyle::CE_Header, opt);
        return true;
    }
};

class SpreadTable : public QTableWidget
{
public:
    // The table keeps the window handle and not a pointer to the grid. Its calls go through the
    // public functions, which look the grid up again and answer FALSE once it is gone.
    explicit SpreadTable(HWND hWnd) : m_hWnd(hWnd) {}
    // state() is protected in the Qt base class; this opens it to the grid, which asks while
    // answering WM_GETDLGCODE.
    bool bEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    // The base class is not called, so Qt does not scroll by itself. The turn becomes a
    // WM_MOUSEWHEEL message that hooks can see before the grid's window procedure gets it.
    void wheelEvent(QWheelEvent* e) override
    {
        SpreadUserWheel(m_hWnd, e->angleDelta().y());
        e->accept();
    }
    // Translates Qt keys into virtual key codes. Keys that leave the switch by break go to the
    // grid, where the parent hears of them first. Those handed to the base class do not, and there
    // a typed character starts an edit of the active cell.
    void keyPressEvent(QKeyEvent* e) override
    {
        UINT vk = 0;
        switch (e->key()) {
        case Qt::Key_Left: vk = VK_LEFT; break;
        case Qt::Key_Right: vk = VK_RIGHT; break;
        case Qt::Key_Up: vk = VK_UP; break;
        case Qt::Key_Down: vk = VK_DOWN; break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // A grid that does not take Tab for its cells leaves it to the
            // dialog, which moves on to the next or the previous control.
            if (!SpreadGetBool(m_hWnd, SPB_PROCESSTAB)) {
                e->ignore();
                return;
            }
            // The grid's own key handling knows a forward Tab step alone, so the backward one
            // stays with the table's navigation.
            if (e->key() == Qt::Key_Backtab) {
                QTableWidget::keyPressEvent(e);
                return;
            }
            vk = VK_TAB;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: vk = VK_RETURN; break;
        case Qt::Key_Space:
            // The space bar ticks a check box cell as a click on it does.
            if (bActiveIsCheckBox()) {
                int nCol = 0, nRow = 0;
                SpreadGetActiveCell(m_hWnd, &nCol, &nRow);
                SpreadUserClickCell(m_hWnd, nCol, nRow);
                e->accept();
                return;
            }
            QTableWidget::keyPressEvent(e);
            return;
        default:
            QTableWidget::keyPressEvent(e);
            return;
        }
        // The key counts as used whatever the grid answers, so an arrow at the border or a refused
        // move does not travel on to the parent widget.
        SpreadUserKey(m_hWnd, vk);
        e->accept();
    }
    // Defined after GridImpl, since its body needs the complete class.
    bool bActiveIsCheckBox() const;

private:
    HWND m_hWnd;
};

// Cell editors: with SPB_ARROWSEXITEDITMODE an arrow key ends the edit,
// keeping what was typed, and moves the active cell as outside the editor.
class SpreadDelegate : public QStyledItemDelegate
{
public:
    SpreadDelegate(HWND hWnd, QObject* pParent) : QStyledItemDelegate(pParent), m_hWnd(hWnd) {}

protected:
    // Watches the keys of an open cell editor. A key that ends the edit is answered with true, so
    // the editor itself does not see it; what is not handled here goes to the base class with its
    // usual editor keys.
    bool eventFilter(QObject* pObj, QEvent* e) override
    {
        auto* pEditor = qobject_cast<QWidget*>(pObj);
        // Enter ends the edit inside the grid, as it does outside an editor;
        // the line editor would hand it on to the dialog's default button.
        if (pEditor && e->type() == QEvent::KeyPress) {
            const int nKey = static_cast<QKeyEvent*>(e)->key();
            if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
                // The order matters. Committing writes the text into the table item, which leads
                // to userEnter, and that makes the edited cell the active one. The key comes last,
                // so its step starts from there; sent first, the commit would pull the active cell
                // back. NoHint keeps Qt from opening a neighbouring editor by itself.
                emit commitData(pEditor);
                emit closeEditor(pEditor, QAbstractItemDelegate::NoHint);
                SpreadUserKey(m_hWnd, VK_RETURN);
                return true;
            }
            // Tab, where the grid takes it, ends the edit and moves the
            // active cell on as it does outside an editor.
            if (nKey == Qt::Key_Tab && SpreadGetBool(m_hWnd, SPB_PROCESSTAB)) {
                emit commitData(pEditor);
                emit closeEditor(pEditor, QAbstractItemDelegate::NoHint);
                SpreadUserKey(m_hWnd, VK_TAB);
                return true;
            }
        }
        // Without this option the arrow keys stay in the editor and move its caret.
        if (pEditor && e->type() == QEvent::KeyPress && SpreadGetBool(m_hWnd, SPB_ARROWSEXITEDITMODE)) {
            UINT vk = 0;
            switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Left: vk = VK_LEFT; break;
            case Qt::Key_Right: vk = VK_RIGHT; break;
            case Qt::Key_Up: vk = VK_UP; break;
            case Qt::Key_Down: vk = VK_DOWN; break;
            default: break;
            }
            if (vk) {
                emit commitData(pEditor);
                emit closeEditor(pEditor, QAbstractItemDelegate::NoHint);
                SpreadUserKey(m_hWnd, vk);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(pObj, e);
    }

private:
    HWND m_hWnd;
};

class GridImpl : public kvui::ControlImpl
{
public:
    // The view becomes null when the window has no SpreadTable. The model then works as before,
    // and scheduleRefresh and refresh do nothing.
    explicit GridImpl(WindowRec* p) : m_hWnd(kvui::toHandle(p)), m_view(dynamic_cast<SpreadTable*>(p->widget.data()))
    {
        m_cols.resize(kDefaultCols + 1);
        m_rows.resize(kDefaultRows + 1);
        for (auto& c : m_cols)
            c.dSize = kDefaultColWidth;
        m_cols[0].dSize = kDefaultRowHeaderWidth;
        for (auto& r : m_rows)
            r.dSize = kDefaultRowHeight;
        // Drawing is on from the start. Options not yet in the map read as false, because
        // operator[] adds them with that value.
        m_options[SPB_REDRAW] = true;
        // Remembered before a grid font is set, so that refresh can return to it and spreadQtFont
        // has a base to start from.
        if (m_view)
            m_defaultFont = m_view->font();
        scheduleRefresh();
    }

    // Sets bHandled just for messages the grid answers itself. A zero answer with bHandled still
    // false means the grid had nothing to say.
    LRESULT proc(WindowRec*, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        switch (msg) {
        case WM_MOUSEWHEEL:
            // The grid does not scroll by the wheel itself: the program's
            // wheel hook turns each turn into line scrolls.
            bHandled = true;
            return 0;
        case WM_GETDLGCODE: {
            // A cell being edited keeps Enter, Escape and Tab: Enter ends the
            // edit in the grid rather than pressing the dialog's default
            // button under the user's typing.
            if (m_view && m_view->bEditing()) {
                bHandled = true;
                return DLGC_WANTALLKEYS;
            }
            // A grid that moves its active cell on Enter keeps that key also
            // with a cell merely selected: the user steps down a column of
            // prices with Enter, and the sheet must not close under it.
            const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
            // The message pointer can be null when the dialog asks in general and not about one
            // key, hence the test before its fields are read.
            if (m_options[SPB_MOVEACTIVEONENTER] && pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
                bHandled = true;
                return DLGC_WANTMESSAGE;
            }
            return 0;
        }
        // Line scrolls move the top row by one, and setTopRow holds it inside the grid. Other
        // scroll codes are taken without moving anything.
        case WM_VSCROLL:
            if (LOWORD(wParam) == SB_LINEDOWN)
                setTopRow(m_nTopRow + 1);
            else if (LOWORD(wParam) == SB_LINEUP)
                setTopRow(m_nTopRow - 1);
            bHandled = true;
            return 0;
        default:
            return 0;
        }
    }

    // ---- addressing -------------------------------------------------------
    int maxCols() const { return int(m_cols.size()) - 1; }
    // Entry 0 is the header, so 101 entries mean 100 rows; maxCols counts the same way.
    int maxRows() const { return int(m_rows.size()) - 1; }
    // The model's row of an address: the header row is row 0.
    static int modelRow(int nRow) { return nRow == SP_HEADER ? 0 : nRow; }
    // Header addresses count as valid here. Actions meant for data cells, such as userEnter and
    // userPick, also test for column and row 1 or higher.
    bool validCell(int c, int r) const
    {
        r = modelRow(r);
        return c >= 0 && c <= maxCols() && r >= 0 && r <= maxRows();
    }
    // With bMake a missing cell is created, and the address is not checked here, so callers
    // validate it first. The pointer stays good while other cells are added, since a map does not
    // move its entries; it ends when setMaxCols or setMaxRows erases the cell.
    Cell* cell(int c, int r, bool bMake)
    {
        r = modelRow(r);
        auto it = m_cells.find({c, r});
        if (it != m_cells.end())
            return &it->second;
        return bMake ? &m_cells[{c, r}] : nullptr;
    }
    // The reading form: it answers null for a missing cell and so does not fill the map by
    // looking.
    const Cell* cell(int c, int r) const
    {
        auto it = m_cells.find({c, modelRow(r)});
        return it == m_cells.end() ? nullptr : &it->second;
    }
    // Null when out of range. The pointer leads into a vector, so it must not be kept across
    // setMaxCols; the same holds for row and setMaxRows.
    Line* column(int c) { return c >= 0 && c <= maxCols() ? &m_cols[c] : nullptr; }
    Line* row(int r)
    {
        r = modelRow(r);
        return r >= 0 && r <= maxRows() ? &m_rows[r] : nullptr;
    }

    // Headers are static text. Elsewhere the cell's own type wins, then the column's, then the
    // row's, and at last a plain edit cell. Colours and locks ask the row before the column, so
    // the two orders must not be mixed up. The reference points into the model and ends when that
    // type is replaced.
    const CellType& typeOf(int c, int r) const
    {
        static const CellType s_static = [] {
            CellType t;
            t.nKind = SPK_STATIC;
            t.lStyle = 0;
            return t;
        }();
        static const CellType s_edit;
        r = modelRow(r);
        if (c == 0 || r == 0)
            return s_static;
        if (const Cell* p = cell(c, r); p && p->type)
            return *p->type;
        if (c <= maxCols() && m_cols[c].type)
            return *m_cols[c].type;
        if (r <= maxRows() && m_rows[r].type)
            return *m_rows[r].type;
        return s_edit;
    }
    // The type whose combo entries a combo message to an address changes.
    CellType* comboTypeFor(int c, int r)
    {
        // For a whole column just the column's own type counts; cells with a type of their own
        // keep separate entries.
        if (r == SP_ALL) {
            Line* l = column(c);
            return l && l->type && l->type->nKind == SPK_COMBO ? &*l->type : nullptr;
        }
        if (!validCell(c, r))
            return nullptr;
        // A cell's own type decides alone: an edit cell inside a combo column has no entries, and
        // the search does not go on to the column.
        if (Cell* p = cell(c, r, false); p && p->type)
            return p->type->nKind == SPK_COMBO ? &*p->type : nullptr;
        // The type found here belongs to the column, so adding an entry through one cell adds it
        // for the cells that share the column's type.
        if (Line* l = column(c); l && l->type)
            return l->type->nKind == SPK_COMBO ? &*l->type : nullptr;
        if (Line* l = row(r); l && l->type)
            return l->type->nKind == SPK_COMBO ? &*l->type : nullptr;
        return nullptr;
    }

    // The first level with a setting decides: cell, row, then column, where -1 means no setting.
    // With column 2 locked and cell (2, 5) set to 0, that cell is unlocked and the rest of the
    // column is locked.
    bool isLocked(int c, int r) const
    {
        r = modelRow(r);
        if (const Cell* p = cell(c, r); p && p->nLock >= 0)
            return p->nLock;
        if (r <= maxRows() && m_rows[r].nLock >= 0)
            return m_rows[r].nLock;
        if (c <= maxCols() && m_cols[c].nLock >= 0)
            return m_cols[c].nLock;
        return false;
    }
    // A lock has effect just while protection is on. Protection starts switched on, yet a new grid
    // is editable because nothing in it is locked.
    bool isProtected(int c, int r) const { return m_bProtect && isLocked(c, r); }

    // Applies an operation to an address: one cell, a column (row -1), a row
    // (column -1) or every cell (both -1); the wider level forgets what the
    // cells below it held, as a fresh setting of the whole range.
    template <class CellFn, class LineFn>
    bool apply(int c, int r, CellFn fnCell, LineFn fnLine)
    {
        // fnCell learns through its flag whether the call was for a range. Locking column 3 stores
        // 1 on the column and resets its cells to -1; unlocking cell (3, 5) afterwards stores 0 on
        // that cell, which isLocked finds first. A setting for the whole grid is kept on the
        // columns.
        if (c == SP_ALL && r == SP_ALL) {
            for (auto& l : m_cols)
                fnLine(l);
            for (auto& [k, v] : m_cells)
                fnCell(v, true);
        } else if (r == SP_ALL) {
            Line* l = column(c);
            if (!l)
                return false;
            fnLine(*l);
            for (auto& [k, v] : m_cells)
                if (k.first == c)
                    fnCell(v, true);
        } else if (c == SP_ALL) {
            Line* l = row(r);
            if (!l)
                return false;
            fnLine(*l);
            for (auto& [k, v] : m_cells)
                if (k.second == modelRow(r))
                    fnCell(v, true);
        } else {
            if (!validCell(c, r))
                return false;
            // A single address creates its cell when needed, so that the setting has a place to
            // live.
            fnCell(*cell(c, r, true), false);
        }
        scheduleRefresh();
        return true;
    }

    // ---- text -------------------------------------------------------------
    std::string text(int c, int r) const
    {
        const Cell* p = cell(c, r);
        return p ? p->strText : std::string();
    }
    bool setText(int c, int r, const std::string& s)
    {
        // New text drops the old choice, since the text may no longer be one of the entries.
        auto fn = [&](Cell& cl) {
            cl.strText = s;
            cl.nSel = -1;
        };
        if (c == SP_ALL || r == SP_ALL) {
            forEachAddress(c, r, [&](int cc, int rr) { fn(*cell(cc, rr, true)); });
        } else {
            if (!validCell(c, r))
                return false;
            fn(*cell(c, r, true));
            const CellType& t = typeOf(c, r);
            // Text that matches an entry apart from case takes the entry's spelling and index.
            // With the entries Red and Blue, "blue" is stored as "Blue" with index 1; "Green"
            // stays as it is with index -1.
            if (t.nKind == SPK_COMBO && t.entries) {
                Cell* p = cell(c, r, false);
                p->nSel = findEntry(*t.entries, s, -1);
                if (p->nSel >= 0)
                    p->strText = (*t.entries)[p->nSel];
            }
        }
        scheduleRefresh();
        return true;
    }
    template <class Fn>
    void forEachAddress(int c, int r, Fn fn)
    {
        // SP_ALL runs over the data lines without the header. An address outside the grid visits
        // nothing: column 12 of 10 gives a loop from 12 to 10.
        int c1 = c == SP_ALL ? 1 : c, c2 = c == SP_ALL ? maxCols() : c;
        int r1 = r == SP_ALL ? 1 : modelRow(r), r2 = r == SP_ALL ? maxRows() : modelRow(r);
        for (int cc = std::max(0, c1); cc <= std::min(c2, maxCols()); ++cc)
            for (int rr = std::max(0, r1); rr <= std::min(r2, maxRows()); ++rr)
                fn(cc, rr);
    }
    void clear(int c, int r)
    {
        // Empties texts and choices and leaves types, colours, locks and fonts alone. Addresses
        // without a cell are already empty, so none is created.
        forEachAddress(c, r, [&](int cc, int rr) {
            if (Cell* p = cell(cc, rr, false)) {
                p->strText.clear();
                p->nSel = -1;
            }
        });
        scheduleRefresh();
    }

    // Searches from the entry after nAfter, wraps round and ends with nAfter itself. With 3
    // entries and nAfter 1 the order is 2, 0, 1; with -1 it is 0, 1, 2. nAfter must not be below
    // -1, as the remainder would turn negative. An empty list gives CB_ERR.
    static int findEntry(const std::vector<std::string>& v, const std::string& s, int nAfter)
    {
        int n = int(v.size());
        for (int k = 1; k <= n; ++k) {
            int i = (nAfter + k) % n;
            if (kvui::compareNoCase1252(v[i], s) == 0)
                return i;
        }
        return CB_ERR;
    }

    // Answers combo box messages for a cell or a whole column, or CB_ERR where the address has no
    // combo type. The entries belong to the type found by comboTypeFor, while the chosen entry
    // belongs to the single cell.
    LRESULT comboMessage(int c, int r, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        CellType* t = comboTypeFor(c, r);
        if (!t)
            return CB_ERR;
        if (!t->entries)
            t->entries = std::make_shared<std::vector<std::string>>();
        auto& v = *t->entries;
        Cell* p = r == SP_ALL ? nullptr : cell(c, r, false);
        // The stored index counts just while it lies in the list and its entry still equals the
        // cell's text. If a cell holds B at index 1 of A, B, C and A is deleted, index 1 is now C,
        // and the answer is "none" instead of the wrong entry.
        int nSel = p && p->nSel >= 0 && p->nSel < int(v.size()) && v[p->nSel] == p->strText ? p->nSel : -1;
        switch (msg) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            std::string s = lParam ? (const char*)lParam : "";
            // An added entry goes to the end, and so does an inserted one whose index is negative
            // or past the end.
            int at = msg == CB_ADDSTRING || int(wParam) < 0 || int(wParam) > int(v.size()) ? int(v.size()) : int(wParam);
            v.insert(v.begin() + at, s);
            scheduleRefresh();
            return at;
        }
        case CB_DELETESTRING:
            if (int(wParam) < 0 || int(wParam) >= int(v.size()))
                return CB_ERR;
            v.erase(v.begin() + int(wParam));
            scheduleRefresh();
            return int(v.size());
        case CB_RESETCONTENT:
            // The list is emptied in place, so cells sharing it see it empty too. The texts
            // already in the cells remain.
            v.clear();
            scheduleRefresh();
            return CB_OKAY;
        case CB_GETCOUNT:
            return int(v.size());
        case CB_GETCURSEL:
            return nSel;
        case CB_SETCURSEL: {
            // A cell without an entry in the map is created to hold the choice. A column address
            // has no single cell, so choosing there fails.
            if (!p && r != SP_ALL)
                p = cell(c, r, true);
            if (!p)
                return CB_ERR;
            int i = int(wParam);
            // An index outside the list, such as -1, removes the choice and the text and still
            // answers CB_ERR, as a combo box does when its selection is cleared with -1.
            if (i < 0 || i >= int(v.size())) {
                p->nSel = -1;
                p->strText.clear();
                scheduleRefresh();
                return CB_ERR;
            }
            p->nSel = i;
            p->strText = v[i];
            scheduleRefresh();
            return i;
        }
        case CB_GETLBTEXT:
            if (int(wParam) < 0 || int(wParam) >= int(v.size()))
                return CB_ERR;
            // The buffer must hold the entry and its closing zero; CB_GETLBTEXTLEN gives the
            // length without that zero. With a null buffer the message just answers the length.
            if (lParam)
                std::strcpy((char*)lParam, v[int(wParam)].c_str());
            return int(v[int(wParam)].size());
        case CB_GETLBTEXTLEN:
            if (int(wParam) < 0 || int(wParam) >= int(v.size()))
                return CB_ERR;
            return int(v[int(wParam)].size());
        case CB_FINDSTRINGEXACT:
            return v.empty() ? CB_ERR : findEntry(v, lParam ? (const char*)lParam : "", int(wParam));
        default:
            return CB_ERR;
        }
    }

    // ---- geometry ---------------------------------------------------------
    void setMaxCols(int n)
    {
        // Cells beyond the new last column are erased, so widening the grid later does not bring
        // old contents back. Columns that stay keep their settings. Shrinking from 10 to 4 moves
        // an active column 7 to 4 without a leave-cell notification; with no columns left it stays
        // 1.
        n = std::max(0, n);
        m_cols.resize(n + 1, sizedLine(kDefaultColWidth));
        std::erase_if(m_cells, [n](const auto& e) { return e.first.first > n; });
        m_nActiveCol = std::min(m_nActiveCol, std::max(1, n));
        scheduleRefresh();
    }
    void setMaxRows(int n)
    {
        // As setMaxCols, with the top row also pulled back inside the grid.
        n = std::max(0, n);
        m_rows.resize(n + 1, sizedLine(kDefaultRowHeight));
        std::erase_if(m_cells, [n](const auto& e) { return e.first.second > n; });
        m_nActiveRow = std::min(m_nActiveRow, std::max(1, n));
        m_nTopRow = std::clamp(m_nTopRow, 1, std::max(1, n));
        scheduleRefresh();
    }
    // The width beside the vertical scroll bar, which the grid keeps
    // whether or not its rows need it: columns laid out as shares of it are
    // not covered when the rows outgrow the grid after the layout. A bar
    // that lies over the rows only while they scroll takes no width.
    int clientWidth() const
    {
        if (!m_view)
            return 0;
        int nWidth = m_view->contentsRect().width();
        const QScrollBar* pBar = m_view->verticalScrollBar();
        // autoSize switches the bar off, and from then on the full width counts.
        if (m_view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
            !pBar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, pBar))
            nWidth -= m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pBar);
        return std::max(0, nWidth);
    }
    void setTopRow(int n)
    {
        // Held between 1 and the last row, so scrolling past either end stops there; an empty grid
        // keeps 1.
        m_nTopRow = std::clamp(n, 1, std::max(1, maxRows()));
        scheduleRefresh();
    }

    // Looks at the range and the hidden flags alone, so a cell that is scrolled out of view still
    // counts as shown.
    bool isShown(int c, int r) const
    {
        r = modelRow(r);
        if (c < 0 || c > maxCols() || r < 0 || r > maxRows())
            return false;
        return !m_cols[c].bHidden && !m_rows[r].bHidden;
    }

    // ---- the active cell and user actions ---------------------------------
    // Moves the active cell after the parent heard the leave-cell
    // notification; false when the parent kept the old cell.
    bool moveActive(int c, int r)
    {
        // The target is clamped before it is compared. Left in column 1 asks for column 0, becomes
        // column 1 again and returns true without telling the parent.
        c = std::clamp(c, 1, std::max(1, maxCols()));
        r = std::clamp(r, 1, std::max(1, maxRows()));
        if (c == m_nActiveCol && r == m_nActiveRow)
            return true;
        // The parent gets the old and the new address and can set bCancel. The fields change after
        // its answer, so during the notification the old cell is still the active one.
        SPREAD_LEAVECELL lc{m_nActiveCol, m_nActiveRow, c, r, FALSE};
        send(SPM_LEAVECELL, (LPARAM)&lc);
        if (lc.bCancel)
            return false;
        m_nActiveCol = c;
        m_nActiveRow = r;
        if (r < m_nTopRow)
            m_nTopRow = r;
        scheduleRefresh();
        return true;
    }
    // Sends to the parent with the control's id in wParam. Without a parent window the answer is
    // 0, which callers take as "not handled".
    LRESULT send(UINT msg, LPARAM lParam)
    {
        WindowRec* p = kvui::rec(m_hWnd);
        if (!p || !kvui::rec(p->hParent))
            return 0;
        return SendMessage(p->hParent, msg, p->nId, lParam);
    }
    void notifyCell(UINT msg, int c, int r)
    {
        SPREAD_CELL cc{c, r};
        send(msg, (LPARAM)&cc);
    }

    // Moves first, then tells the parent, then acts on the cell. Header clicks send the
    // notification but do not move the active cell. False means a bad address or a move the parent
    // refused.
    bool userClick(int c, int r)
    {
        if (!validCell(c, r))
            return false;
        if (c >= 1 && r >= 1 && !moveActive(c, r))
            return false;
        SPREAD_CELL cc{c, r};
        // A parent that handles the click itself (non-zero answer) takes
        // over what the click does to the cell.
        if (send(SPM_CLICK, (LPARAM)&cc) || c < 1 || r < 1 || isProtected(c, r))
            return true;
        // Fetched after the notifications, because the parent may have given the cell another type
        // while it handled them.
        const CellType& t = typeOf(c, r);
        if (t.nKind == SPK_CHECK) {
            // A check cell keeps its state as text, and empty text reads as 0. Two states go from
            // 0 to 1 and from anything else to 0; three states run 0, 1, 2 and back to 0.
            int n = std::atoi(text(c, r).c_str());
            bool b3 = (t.lStyle & 0xF) == SP_CHECK_AUTO3STATE;
            n = b3 ? (n + 1) % 3 : (n == 0 ? 1 : 0);
            setText(c, r, std::to_string(n));
            // Sent after the new value is stored, so a parent that reads the cell in its handler
            // gets the new state.
            notifyCell(SPM_DATACHANGE, c, r);
        } else if (t.nKind == SPK_BUTTON) {
            notifyCell(SPM_BUTTONCLICKED, c, r);
        }
        return true;
    }

    // The typed text as an edit cell of the type takes it, or nothing.
    static std::optional<std::string> acceptEdit(const CellType& t, std::string s)
    {
        // A number may have a sign in first place, one point and otherwise digits: "-12.5" passes,
        // "1,5" and "1-2" are refused as a whole. Empty text passes, so a number can be deleted.
        if (t.nCharSet == SP_CHRSET_NUMBER) {
            bool bPoint = false;
            for (size_t i = 0; i < s.size(); ++i) {
                char ch = s[i];
                if ((ch == '-' || ch == '+') && i == 0)
                    continue;
                if (ch == '.' && !bPoint) {
                    bPoint = true;
                    continue;
                }
                if (!std::isdigit((unsigned char)ch))
                    return std::nullopt;
            }
        }
        // Case changes for ASCII letters alone; bytes from 0x80 up stay as typed.
        if (t.nCaseCode == SP_CASE_LOWER || t.nCaseCode == SP_CASE_UPPER)
            for (char& ch : s)
                if ((unsigned char)ch < 0x80)
                    ch = char(t.nCaseCode == SP_CASE_UPPER ? std::toupper((unsigned char)ch) : std::tolower((unsigned char)ch));
        // Text that is too long is cut, not refused: with a limit of 4, "abcdef" becomes "abcd". A
        // limit of 0 means none.
        if (t.nMaxLength > 0 && int(s.size()) > t.nMaxLength)
            s.resize(t.nMaxLength);
        return s;
    }

    // Checks address, protection and text before it moves the active cell, so refused input
    // changes nothing and sends nothing. The caller must then put the old text back on the screen,
    // as the itemChanged handler does with a refresh.
    bool userEnter(int c, int r, const std::string& s)
    {
        if (c < 1 || r < 1 || !validCell(c, r) || isProtected(c, r))
            return false;
        const CellType& t = typeOf(c, r);
        std::string strNew;
        if (t.nKind == SPK_EDIT) {
            auto a = acceptEdit(t, s);
            if (!a)
                return false;
            strNew = *a;
        } else if (t.nKind == SPK_COMBO) {
            // A match gives the entry in its own spelling. Other text is accepted just when the
            // combo is editable.
            const int nEntry = t.entries ? findEntry(*t.entries, s, -1) : -1;
            if (nEntry < 0 && !(t.lStyle & SP_COMBO_EDITABLE))
                return false;
            strNew = nEntry >= 0 ? (*t.entries)[nEntry] : s;
        } else {
            return false;
        }
        // If the parent keeps the old cell active, the typed text is dropped.
        if (!moveActive(c, r))
            return false;
        // Unchanged text counts as success but sends no change notification, so leaving an editor
        // without typing does not look like a change.
        if (strNew == text(c, r))
            return true;
        setText(c, r, strNew);
        notifyCell(SPM_DATACHANGE, c, r);
        return true;
    }

    // The path for a pick from the drop-down list. The index and the address are checked before
    // the move, as in userEnter.
    bool userPick(int c, int r, int i)
    {
        if (c < 1 || r < 1 || !validCell(c, r) || isProtected(c, r))
            return false;
        const CellType& t = typeOf(c, r);
        if (t.nKind != SPK_COMBO || !t.entries || i < 0 || i >= int(t.entries->size()))
            return false;
        if (!moveActive(c, r))
            return false;
        // Going through CB_SETCURSEL stores index and text together. The parent then hears of the
        // selection before the data change, both times with the new value in place.
        comboMessage(c, r, CB_SETCURSEL, i, 0);
        notifyCell(SPM_COMBOSELCHANGE, c, r);
        notifyCell(SPM_DATACHANGE, c, r);
        return true;
    }

    // The parent sees the key first, and a non-zero answer ends the handling here. The active cell
    // is read after that, since the parent may have changed it.
    bool userKey(UINT vk)
    {
        if (send(SPM_KEYDOWN, MAKELPARAM(vk, 0)))
            return true;
        int c = m_nActiveCol, r = m_nActiveRow;
        switch (vk) {
        case VK_LEFT: return moveActive(c - 1, r);
        case VK_RIGHT: return moveActive(c + 1, r);
        case VK_UP: return moveActive(c, r - 1);
        case VK_DOWN: return moveActive(c, r + 1);
        case VK_TAB:
            if (!m_options[SPB_PROCESSTAB])
                return false;
            // Tab in the last column goes to column 1 of the next row. In the last row moveActive
            // clamps the row, so with 4 columns and 3 rows it leads from (4, 3) to (1, 3).
            return c < maxCols() ? moveActive(c + 1, r) : moveActive(1, r + 1);
        case VK_RETURN:
            return m_options[SPB_MOVEACTIVEONENTER] ? moveActive(c, r + 1) : false;
        default:
            return false;
        }
    }

    // Cells are parted by tabs, and each row ends with a carriage return and line feed, the last
    // one too. SP_ALL covers the data lines without the headers; hidden lines are included.
    std::string blockText(int c1, int r1, int c2, int r2) const
    {
        if (c1 == SP_ALL)
            c1 = 1, c2 = maxCols();
        if (r1 == SP_ALL)
            r1 = 1, r2 = maxRows();
        std::string s;
        for (int r = r1; r <= r2; ++r) {
            for (int c = c1; c <= c2; ++c) {
                if (c > c1)
                    s += '\t';
                s += text(c, r);
            }
            s += "\r\n";
        }
        return s;
    }

    // The highest column and the highest row with text, found separately: text in (5, 1) and (2,
    // 8) gives 5 columns and 8 rows. Headers and cells with empty text do not count.
    void dataCount(int& nCols, int& nRows) const
    {
        nCols = nRows = 0;
        for (auto& [k, v] : m_cells)
            if (k.first >= 1 && k.second >= 1 && !v.strText.empty()) {
                nCols = std::max(nCols, k.first);
                nRows = std::max(nRows, k.second);
            }
    }

    // The lock colour goes before a colour set on the cell, but just while protection makes the
    // lock count and a lock colour is set.
    COLORREF backOf(int c, int r) const
    {
        if (isProtected(c, r) && m_clrLockBack != SP_COLOR_KEEP)
            return m_clrLockBack;
        return pick(c, r, &Cell::clrBack, &Line::clrBack, kWhite);
    }
    COLORREF foreOf(int c, int r) const
    {
        if (isProtected(c, r) && m_clrLockFore != SP_COLOR_KEEP)
            return m_clrLockFore;
        return pick(c, r, &Cell::clrFore, &Line::clrFore, kBlack);
    }
    // One search for both colours; the member pointers say which field to read. A cell's colour
    // wins over its row's, and the row's over its column's.
    COLORREF pick(int c, int r, COLORREF Cell::*pc, COLORREF Line::*pl, COLORREF def) const
    {
        r = modelRow(r);
        if (const Cell* p = cell(c, r); p && p->*pc != SP_COLOR_KEEP)
            return p->*pc;
        if (r <= maxRows() && m_rows[r].*pl != SP_COLOR_KEEP)
            return m_rows[r].*pl;
        if (c <= maxCols() && m_cols[c].*pl != SP_COLOR_KEEP)
            return m_cols[c].*pl;
        return def;
    }

    // ---- showing ----------------------------------------------------------
    void scheduleRefresh()
    {
        // One waiting refresh covers any number of changes, so a program can fill a thousand cells
        // and the table is rebuilt once, when control is back in the event loop.
        if (m_bRefreshPending || !m_view)
            return;
        m_bRefreshPending = true;
        // The callback carries the handle and looks the grid up again, since the grid may be gone
        // by then. With the view as its context, the timer is dropped when the widget dies.
        QTimer::singleShot(0, m_view, [h = m_hWnd] {
            if (GridImpl* g = gridOf(h))
                g->refresh();
        });
    }
    void refresh();
    void autoSize();
    QTableWidget& v() { return *m_view; }

    HWND m_hWnd;
    // Becomes null by itself when Qt deletes the widget, which is why the view is tested before
    // use.
    QPointer<SpreadTable> m_view;
    std::vector<Line> m_cols;
    std::vector<Line> m_rows;
    // Keyed by column, then row, with headers under 0.
    std::map<std::pair<int, int>, Cell> m_cells;
    std::map<int, bool> m_options;
    bool m_bProtect = true;
    COLORREF m_clrLockBack = SP_COLOR_KEEP;
    COLORREF m_clrLockFore = SP_COLOR_KEEP;
    HFONT m_hFont = nullptr;
    // The font last given to the table. Comparing it with m_hFont spares the table a font change
    // at each refresh.
    HFONT m_hShownFont = nullptr;
    // The cell whose permanent editor is open, or invalid when none is. A persistent index becomes
    // invalid when its row or column is removed from the table.
    QPersistentModelIndex m_editing;
    QFont m_defaultFont;
    int m_nActiveCol = 1;
    int m_nActiveRow = 1;
    int m_nTopRow = 1;
    bool m_bRefreshPending = false;
    // True while refresh fills the table. The itemChanged signals it causes must not be taken for
    // user input.
    bool m_bInRefresh = false;
};

// A COLORREF holds red in its lowest byte, then green, then blue: 0x0000FF is pure red.
static QColor qtColor(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The toolkit's font for a font handle of the drawing layer.
static QFont spreadQtFont(HFONT hFont, const QFont& base)
{
    // A null handle, or one that GetObject cannot read, leaves the base font unchanged.
    LOGFONT lf {};
    if (!hFont || !GetObject(hFont, sizeof(lf), &lf))
        return base;
    QFont f(base);
    // "MS Shell Dlg" is an alias of the Windows font mapper and not a real face, so the base
    // family stays for it.
    if (lf.lfFaceName[0] && std::strcmp(lf.lfFaceName, "MS Shell Dlg") != 0)
        f.setFamily(kvui::toQt(lf.lfFaceName));
    // Negative heights are character heights, positive ones cell heights;
    // both are pixels here.
    if (lf.lfHeight)
        f.setPixelSize(std::abs(int(lf.lfHeight)));
    // Weight 0 means no wish, and the base weight stays. Other values are held to 100 to 900,
    // where 400 is normal and 700 bold.
    if (lf.lfWeight)
        f.setWeight(QFont::Weight(std::clamp(int(lf.lfWeight), 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

// Rebuilds what the table shows from the model: sizes and headers first, then an item per data
// cell, then the active cell, the scroll position and the permanent editor. Index c or r of the
// model is c - 1 or r - 1 in the table.
void GridImpl::refresh()
{
    // Cleared before the test, so a later change can schedule again. While drawing is off the
    // request is dropped, and SpreadSetBool asks for a new one when drawing comes back on.
    m_bRefreshPending = false;
    if (!m_view || !m_options[SPB_REDRAW])
        return;
    m_bInRefresh = true;
    QTableWidget& v = *m_view;
    // The grid's font shows in every cell and header that has none of its own.
    if (m_hFont != m_hShownFont) {
        m_hShownFont = m_hFont;
        v.setFont(m_hFont ? spreadQtFont(m_hFont, m_defaultFont) : m_defaultFont);
    }
    v.setColumnCount(maxCols());
    v.setRowCount(maxRows());
    for (int c = 1; c <= maxCols(); ++c) {
        v.setColumnHidden(c - 1, m_cols[c].bHidden);
        v.setColumnWidth(c - 1, int(m_cols[c].dSize * SP_PIXELS_PER_WIDTH_UNIT + 0.5));
        std::string h = text(c, 0);
        // The table owns the items it is given and deletes the ones they replace, here and at
        // setItem below.
        v.setHorizontalHeaderItem(c - 1, new QTableWidgetItem(kvui::toQt(h)));
    }
    v.verticalHeader()->setFixedWidth(int(m_cols[0].dSize * SP_PIXELS_PER_WIDTH_UNIT + 0.5));
    // Qt's table view keeps its corner button as a direct child, and this finds it. The filter is
    // the button's child, so it is installed once and goes away with the button.
    if (auto* pCorner = v.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pCorner->findChild<CornerTitle*>() == nullptr)
            pCorner->installEventFilter(new CornerTitle(pCorner));
        pCorner->setText(kvui::toQt(text(0, 0)));
        pCorner->update();
    }
    // The header row is as tall as the program makes it, and at least as
    // tall as its texts (wrapped in their columns) need in the header font.
    int nHeaderHeight = int(m_rows[0].dSize * 4 / 3 + 0.5);
    {
        QHeaderView* h = v.horizontalHeader();
        const QFontMetrics fm(h->font());
        const int nMargin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 1; c <= maxCols(); ++c) {
            if (m_cols[c].bHidden)
                continue;
            const std::string strHead = text(c, 0);
            if (strHead.empty())
                continue;
            // The width left for the title decides how often it wraps, so column widths must be
            // set before this. A title that wraps to a height of 30 with a margin of 8 needs 38
            // pixels, and the header takes that over its 16.
            const int nWidth = std::max(1, v.columnWidth(c - 1) - nMargin);
            const QRect rc = fm.boundingRect(QRect(0, 0, nWidth, 10000), Qt::AlignCenter | Qt::TextWordWrap,
                                             kvui::toQt(strHead));
            nHeaderHeight = std::max(nHeaderHeight, rc.height() + nMargin);
        }
    }
    v.horizontalHeader()->setFixedHeight(nHeaderHeight);
    for (int r = 1; r <= maxRows(); ++r) {
        v.setRowHidden(r - 1, m_rows[r].bHidden);
        v.setRowHeight(r - 1, int(m_rows[r].dSize * 4 / 3 + 0.5));
        std::string h = text(0, r);
        // A row without a title of its own shows its number.
        v.setVerticalHeaderItem(r - 1, new QTableWidgetItem(h.empty() ? QString::number(r) : kvui::toQt(h)));
        for (int c = 1; c <= maxCols(); ++c) {
            const CellType& t = typeOf(c, r);
            auto* it = new QTableWidgetItem;
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // This flag lets the user type into a cell, and the permanent editor below asks for it
            // too. A combo that is not editable is changed through its list alone.
            if ((t.nKind == SPK_EDIT || (t.nKind == SPK_COMBO && (t.lStyle & SP_COMBO_EDITABLE))) && !isProtected(c, r))
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            const Cell* pPatterned = cell(c, r);
            if (pPatterned && pPatterned->bChecker)
                it->setBackground(QBrush(qtColor(backOf(c, r)), Qt::Dense4Pattern));
            else
                it->setBackground(qtColor(backOf(c, r)));
            it->setForeground(qtColor(foreOf(c, r)));
            if (const Cell* pCell = cell(c, r); pCell && pCell->hFont)
                it->setFont(spreadQtFont(pCell->hFont, v.font()));
            if (t.nKind == SPK_CHECK) {
                // The text is held to 0 to 2 because it indexes the three pictures.
                int n = std::clamp(std::atoi(text(c, r).c_str()), 0, 2);
                QImage* img = kvui::imageOfHandle(t.hPictures[n] ? t.hPictures[n] : t.hPictures[0]);
                if (img)
                    it->setData(Qt::DecorationRole, QPixmap::fromImage(*img));
                else
                    it->setCheckState(n == 0 ? Qt::Unchecked : n == 1 ? Qt::Checked : Qt::PartiallyChecked);
                it->setText(kvui::toQt(t.strText));
            } else if (t.nKind == SPK_BUTTON) {
                // A text set on the cell goes before the caption of the button type.
                it->setText(kvui::toQt(text(c, r).empty() ? t.strText : text(c, r)));
                it->setTextAlignment(Qt::AlignCenter);
            } else {
                it->setText(kvui::toQt(text(c, r)));
                if (t.nKind == SPK_EDIT && (t.lStyle & ES_RIGHT))
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            v.setItem(r - 1, c - 1, it);
        }
    }
    if (maxRows() > 0 && maxCols() > 0) {
        // Making a cell current may scroll the table to it, so the top row of the model is set
        // afterwards and has the last word.
        v.setCurrentCell(m_nActiveRow - 1, m_nActiveCol - 1);
        v.verticalScrollBar()->setValue(m_nTopRow - 1);
    }
    m_bInRefresh = false;
    // SPB_EDITMODEPERMANENT: the active cell is always being edited.
    const QModelIndex active = v.model()->index(m_nActiveRow - 1, m_nActiveCol - 1);
    // An open editor is closed when the active cell has moved or the option was switched off. This
    // must come before the opening below, which needs m_editing to be empty.
    if (m_editing.isValid() && (m_editing != active || !m_options[SPB_EDITMODEPERMANENT])) {
        // The base class is named because QTableWidget has functions of the same name that take an
        // item instead of an index.
        v.QAbstractItemView::closePersistentEditor(m_editing);
        m_editing = QPersistentModelIndex();
    }
    if (m_options[SPB_EDITMODEPERMANENT] && active.isValid() && !m_editing.isValid()) {
        QTableWidgetItem* it = v.item(active.row(), active.column());
        if (it && (it->flags() & Qt::ItemIsEditable)) {
            v.QAbstractItemView::openPersistentEditor(active);
            m_editing = active;
        }
    }
    // Comes last, since it measures the widths and heights set above.
    if (m_options[SPB_AUTOSIZE])
        autoSize();
}

// SPB_AUTOSIZE: the grid's window takes the size of its headers, shown
// columns and rows and frame, so no scroll bar is needed.
void GridImpl::autoSize()
{
    // A grid as large as its cells has no rows to scroll to.
    v().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured as the table lays them out: it keeps rows a minimum height.
    int cx = v().verticalHeader()->width() + 2 * v().frameWidth();
    int cy = v().horizontalHeader()->height() + 2 * v().frameWidth();
    for (int c = 0; c < v().columnCount(); ++c)
        if (!v().isColumnHidden(c))
            cx += v().columnWidth(c);
    for (int r = 0; r < v().rowCount(); ++r)
        if (!v().isRowHidden(r))
            cy += v().rowHeight(r);
    // The window is resized just when the size differs, so repeated refreshes do not send size
    // changes that change nothing.
    RECT rc {};
    GetWindowRect(m_hWnd, &rc);
    if (rc.right - rc.left != cx || rc.bottom - rc.top != cy)
        SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Null for an unknown handle and for a window that is not a grid. The public functions below start
// with this and turn null into FALSE, 0 or no action.
GridImpl* gridOf(HWND hWnd)
{
    WindowRec* p = kvui::rec(hWnd);
    return p ? dynamic_cast<GridImpl*>(p->impl.get()) : nullptr;
}

// The active cell can lie outside the grid: with no rows left it stays at row 1. So the address is
// validated before its type is read.
bool SpreadTable::bActiveIsCheckBox() const
{
    GridImpl* g = gridOf(m_hWnd);
    int nCol = 0, nRow = 0;
    if (!g || !SpreadGetActiveCell(m_hWnd, &nCol, &nRow) || !g->validCell(nCol, nRow) || nCol < 1 || nRow < 1)
        return false;
    return g->typeOf(nCol, nRow).nKind == SPK_CHECK;
}

// What the list of a combo cell shows of an entry: a key that a run of
// blanks pushes past the cell's width stays out of sight, as in the cell.
std::string strVisibleEntry(const std::string& strEntry)
{
    // The last bar counts. "Apple", 47 blanks and "|12" has its bar at 52 and its text end at 5;
    // 47 reaches the limit of 16, so "Apple" is shown. "A  | B" has 2 blanks before the bar and is
    // shown whole.
    const size_t nBar = strEntry.rfind('|');
    if (nBar == std::string::npos)
        return strEntry;
    size_t nEnd = nBar;
    while (nEnd > 0 && strEntry[nEnd - 1] == ' ')
        --nEnd;
    return nBar - nEnd < kHiddenKeyBlanks ? strEntry : strEntry.substr(0, nEnd);
}

// Builds the table and ties its signals to the user actions. The signals count rows and columns
// from 0 and name the row first, so each handler adds 1 and swaps the order.
static QWidget* makeSpreadTable(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = kvui::toHandle(p);
    auto* v = new SpreadTable(h);
    v->setItemDelegate(new SpreadDelegate(h, v));
    // Typing into the active cell starts its edit with the typed text, as in
    // any spreadsheet; F2 and a double click edit what the cell holds.
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The grid control shows its vertical scroll bar also while every row
    // fits, and its client rectangle lies beside it.
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell cuts its text at its border, as the grid control does: combo
    // entries hide their keys behind a run of blanks past the cell's width.
    v->setTextElideMode(Qt::ElideNone);
    v->setWordWrap(false);
    // Long column titles wrap inside their column instead of being cut.
    v->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    QObject::connect(v, &QTableWidget::cellClicked, v, [h, v](int r, int c) {
        SpreadUserClickCell(h, c + 1, r + 1);
        // Looked up after the click, since the parent's handler may have ended the grid or locked
        // the cell.
        GridImpl* g = gridOf(h);
        if (!g || g->isProtected(c + 1, r + 1))
            return;
        const CellType& t = g->typeOf(c + 1, r + 1);
        if (t.nKind != SPK_COMBO || !t.entries || t.entries->empty())
            return;
        // A combo cell opens its list over the cell; the pick goes through
        // the same user action as everywhere else.
        auto* box = new QComboBox;
        // Each entry gets one item in the same order, even when its key is hidden, so the index
        // picked in the list is the index of the entry.
        for (const std::string& e : *t.entries)
            box->addItem(kvui::toQt(strVisibleEntry(e)));
        box->setCurrentIndex(int(g->comboMessage(c + 1, r + 1, CB_GETCURSEL, 0, 0)));
        v->setCellWidget(r, c, box);
        // The activated signal comes from a user's choice and not from setCurrentIndex above, so
        // opening the list does not count as a pick. The box leaves the cell before the pick is
        // carried out.
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), v, [h, v, r, c](int i) {
            v->removeCellWidget(r, c);
            SpreadUserPickCombo(h, c + 1, r + 1, i);
        });
        box->showPopup();
    });
    QObject::connect(v, &QTableWidget::cellDoubleClicked, v,
                     [h](int r, int c) { SpreadUserDoubleClickCell(h, c + 1, r + 1); });
    QObject::connect(v->horizontalHeader(), &QHeaderView::sectionClicked, v,
                     [h](int c) { SpreadUserClickCell(h, c + 1, SP_HEADER); });
    QObject::connect(v, &QTableWidget::itemChanged, v, [h](QTableWidgetItem* it) {
        // Signals from refresh filling the table are skipped. What remains is text committed by an
        // editor, which goes through the same checks as SpreadUserEnterText.
        GridImpl* g = gridOf(h);
        if (!g || g->m_bInRefresh)
            return;
        if (!g->userEnter(it->column() + 1, it->row() + 1, kvui::fromQt(it->text())))
            g->scheduleRefresh(); // refused input goes back to the cell's text
    });
    return v;
}

} // namespace kvspread

using kvspread::GridImpl;
using kvspread::gridOf;

namespace {

// Registers on first use, so a grid works wherever the program creates one.
struct SpreadClassRegistrar
{
    // Runs while the program's static objects are built. Later calls of SpreadRegisterClass find
    // the work done and return TRUE.
    SpreadClassRegistrar() { SpreadRegisterClass(); }
} g_spreadClassRegistrar;

// Clears the whole record before setting kind and style, so nothing from an earlier use of it
// stays behind. A null record gives null, which the functions that fill in a type pass on.
SPREAD_CELLTYPE* spreadTypeStart(SPREAD_CELLTYPE* pType, int nKind, long lStyle)
{
    if (!pType)
        return nullptr;
    *pType = SPREAD_CELLTYPE {};
    pType->nKind = nKind;
    pType->lStyle = lStyle;
    pType->nCaseCode = SP_CASE_NOCASE;
    return pType;
}

// Keeps at most 63 characters and sets the closing zero itself, because strncpy leaves it out when
// the text fills the space. A null text becomes an empty one.
void spreadCopyText(char (&dst)[64], LPCSTR lpsz)
{
    std::strncpy(dst, lpsz ? lpsz : "", sizeof(dst) - 1);
    dst[sizeof(dst) - 1] = 0;
}

// Turns the caller's record into the grid's own type. A combo gets a new list at each call, so two
// calls with the same record give two independent lists.
kvspread::CellType spreadTypeOf(const SPREAD_CELLTYPE& r)
{
    kvspread::CellType t;
    t.nKind = r.nKind;
    t.lStyle = r.lStyle;
    t.nMaxLength = r.nMaxLength;
    t.nCharSet = r.nCharSet;
    t.nCaseCode = r.nCaseCode;
    for (int i = 0; i < 3; ++i)
        t.hPictures[i] = r.hPictures[i];
    t.strText = r.szText;
    if (r.nKind == SPK_COMBO) {
        t.entries = std::make_shared<std::vector<std::string>>();
        // The record carries the initial entries in its text, tab-separated.
        std::string s = r.strItems;
        size_t at = 0;
        // "A", tab, "B" gives two entries; a tab at the end adds an empty one, as at then equals
        // the size and the loop runs once more. An empty text gives no entries.
        while (!s.empty() && at <= s.size()) {
            size_t e = s.find('\t', at);
            t.entries->push_back(s.substr(at, e == std::string::npos ? std::string::npos : e - at));
            if (e == std::string::npos)
                break;
            at = e + 1;
        }
        // For a combo this text is the start of the entry list and not a caption.
        t.strText.clear();
    }
    return t;
}

} // namespace

BOOL SpreadRegisterClass()
{
    static bool s_bDone = false;
    if (s_bDone)
        return TRUE;
    s_bDone = true;
    kvui::WindowClass wc;
    wc.strName = SPREAD_CLASS;
    wc.pfnProc = kvui::controlProc;
    wc.makeWidget = kvspread::makeSpreadTable;
    // The GridImpl constructor takes its view from the record's widget, so the widget has to be
    // made before this for the grid to show anything.
    wc.makeImpl = [](kvui::WindowRec* p) -> kvui::ControlImpl* { return new GridImpl(p); };
    kvui::registerBuiltInClass(std::move(wc));
    return TRUE;
}

// The limit, character set and case rule apply to what a user enters, through acceptEdit. Text the
// program sets with SpreadSetData is stored without them.
SPREAD_CELLTYPE* SpreadSetTypeEdit(SPREAD_CELLTYPE* pType, long lStyle, int nMaxLength, int nCharSet, int nCaseCode)
{
    if (!spreadTypeStart(pType, SPK_EDIT, lStyle))
        return nullptr;
    pType->nMaxLength = nMaxLength;
    pType->nCharSet = nCharSet;
    pType->nCaseCode = nCaseCode;
    return pType;
}

SPREAD_CELLTYPE* SpreadSetTypeStaticText(SPREAD_CELLTYPE* pType, long lTextStyle)
{
    return spreadTypeStart(pType, SPK_STATIC, lTextStyle);
}

SPREAD_CELLTYPE* SpreadSetTypeButton(SPREAD_CELLTYPE* pType, long lStyle, LPCSTR lpszText, LPCSTR, int, LPCSTR, int, int,
                                     int, int)
{
    if (!spreadTypeStart(pType, SPK_BUTTON, lStyle))
        return nullptr;
    spreadCopyText(pType->szText, lpszText);
    return pType;
}

SPREAD_CELLTYPE* SpreadSetTypeComboBox(SPREAD_CELLTYPE* pType, long lStyle, LPCSTR lpszItems)
{
    if (!spreadTypeStart(pType, SPK_COMBO, lStyle))
        return nullptr;
    spreadCopyText(pType->szText, lpszItems);
    // The full list is kept here, since szText holds no more than 63 characters; spreadTypeOf
    // splits this one into entries.
    pType->strItems = lpszItems ? lpszItems : "";
    return pType;
}

SPREAD_CELLTYPE* SpreadSetTypeCheckBox(SPREAD_CELLTYPE* pType, long lStyle, LPCSTR lpszText, const void* p1, int k1,
                                       const void* p2, int k2, const void* p3, int k3, const void*, int, const void*, int,
                                       const void*, int)
{
    if (!spreadTypeStart(pType, SPK_CHECK, lStyle))
        return nullptr;
    spreadCopyText(pType->szText, lpszText);
    const void* pics[3] = {p1, p2, p3};
    int kinds[3] = {k1, k2, k3};
    // For a bitmap the argument points to a handle variable. The handle is read now, so the
    // variable need not outlive the call, while the bitmap itself is still needed for drawing.
    for (int i = 0; i < 3; ++i)
        if (pics[i] && kinds[i] == SP_PICTURE_BITMAP)
            pType->hPictures[i] = *static_cast<const HBITMAP*>(pics[i]);
    return pType;
}

BOOL SpreadSetCellType(HWND hWnd, int nCol, int nRow, const SPREAD_CELLTYPE* pType)
{
    GridImpl* g = gridOf(hWnd);
    if (!g || !pType)
        return FALSE;
    kvspread::CellType t = spreadTypeOf(*pType);
    // For a range the type is kept on the line, and the cells drop their own. A type set on the
    // whole grid is copied to each column with the same list behind it, so an entry added to one
    // column appears in the others.
    return g->apply(
        nCol, nRow, [&](kvspread::Cell& c, bool bWide) { if (bWide) c.type.reset(); else c.type = t; },
        [&](kvspread::Line& l) { l.type = t; });
}

BOOL SpreadSetData(HWND hWnd, int nCol, int nRow, LPCSTR lpszText)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->setText(nCol, nRow, lpszText ? lpszText : "");
}

// The buffer must hold the text and its closing zero; SpreadGetDataLen gives the length without
// the zero. An unknown grid gives empty text and 0.
int SpreadGetData(HWND hWnd, int nCol, int nRow, LPSTR lpszBuffer)
{
    GridImpl* g = gridOf(hWnd);
    std::string s = g ? g->text(nCol, nRow) : std::string();
    if (lpszBuffer)
        std::memcpy(lpszBuffer, s.c_str(), s.size() + 1);
    return int(s.size());
}

int SpreadGetDataLen(HWND hWnd, int nCol, int nRow)
{
    GridImpl* g = gridOf(hWnd);
    return g ? int(g->text(nCol, nRow).size()) : 0;
}

void SpreadClearData(HWND hWnd, int nCol, int nRow)
{
    if (GridImpl* g = gridOf(hWnd))
        g->clear(nCol, nRow);
}

LRESULT SpreadComboBoxSendMessage(HWND hWnd, int nCol, int nRow, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    GridImpl* g = gridOf(hWnd);
    return g ? g->comboMessage(nCol, nRow, nMsg, wParam, lParam) : CB_ERR;
}

// Negative widths become 0. SP_ALL starts at column 1, so the row header keeps its width, which
// column 0 sets by itself.
BOOL SpreadSetColWidth(HWND hWnd, int nCol, double dWidth)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    if (nCol == SP_ALL) {
        for (int c = 1; c <= g->maxCols(); ++c)
            g->m_cols[c].dSize = std::max(0.0, dWidth);
    } else if (kvspread::Line* l = g->column(nCol)) {
        l->dSize = std::max(0.0, dWidth);
    } else {
        return FALSE;
    }
    g->scheduleRefresh();
    return TRUE;
}

// A hidden column answers 0, although its width is kept for when it is shown again.
BOOL SpreadGetColWidth(HWND hWnd, int nCol, double* pdWidth)
{
    GridImpl* g = gridOf(hWnd);
    kvspread::Line* l = g ? g->column(nCol) : nullptr;
    if (!l || !pdWidth)
        return FALSE;
    *pdWidth = l->bHidden ? 0.0 : l->dSize;
    return TRUE;
}

BOOL SpreadSetRowHeight(HWND hWnd, int nRow, double dHeight)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    if (nRow == SP_ALL) {
        for (int r = 1; r <= g->maxRows(); ++r)
            g->m_rows[r].dSize = std::max(0.0, dHeight);
    } else if (kvspread::Line* l = g->row(nRow)) {
        l->dSize = std::max(0.0, dHeight);
    } else {
        return FALSE;
    }
    g->scheduleRefresh();
    return TRUE;
}

BOOL SpreadGetRowHeight(HWND hWnd, int nRow, double* pdHeight)
{
    GridImpl* g = gridOf(hWnd);
    if (!g || !pdHeight)
        return FALSE;
    // Every row answers for row -1 with the height of the first row.
    kvspread::Line* l = g->row(nRow == SP_ALL ? 1 : nRow);
    if (!l)
        return FALSE;
    *pdHeight = l->bHidden ? 0.0 : l->dSize;
    return TRUE;
}

// The rectangle starts at 0, 0, and its width leaves out the scroll bar as clientWidth says.
// Without a widget it is empty.
BOOL SpreadGetClientRect(HWND hWnd, RECT* pRect)
{
    GridImpl* g = gridOf(hWnd);
    if (!g || !pRect)
        return FALSE;
    pRect->left = pRect->top = 0;
    pRect->right = g->clientWidth();
    pRect->bottom = g->m_view ? g->m_view->contentsRect().height() : 0;
    return TRUE;
}

// The width a column needs for its widest text, each cell in its own font:
// a combo cell for the widest of its entries and its drop button, as the
// user may pick any of them.
BOOL SpreadGetMaxTextColWidth(HWND hWnd, int nCol, double* pdWidth)
{
    GridImpl* g = gridOf(hWnd);
    if (!g || !pdWidth || nCol < 1 || nCol > g->maxCols())
        return FALSE;
    const QFont gridFont = kvspread::spreadQtFont(g->m_hFont, g->m_defaultFont);
    QStyle* pStyle = g->m_view ? g->m_view->style() : QApplication::style();
    // The room the style leaves on both sides of an item's text; without it the widest text would
    // touch the border and be cut.
    const int nMargin = 2 * (pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int nButton = pStyle->pixelMetric(QStyle::PM_ScrollBarExtent);
    int nWidest = 0;
    // Starts at row 1, so the column's title does not count, and hidden rows do. A text of 50
    // pixels with a button of 16 and a margin of 6 needs 72 pixels. The result is just reported;
    // the column keeps its width.
    for (int r = 1; r <= g->maxRows(); ++r) {
        const kvspread::Cell* pCell = g->cell(nCol, r);
        const QFontMetrics fm(pCell && pCell->hFont ? kvspread::spreadQtFont(pCell->hFont, gridFont) : gridFont);
        const kvspread::CellType& t = g->typeOf(nCol, r);
        int nCell = fm.horizontalAdvance(kvui::toQt(g->text(nCol, r)));
        if (t.nKind == SPK_COMBO && t.entries) {
            for (const std::string& e : *t.entries)
                nCell = std::max(nCell, fm.horizontalAdvance(kvui::toQt(kvspread::strVisibleEntry(e))));
            nCell += nButton;
        }
        nWidest = std::max(nWidest, nCell + nMargin);
    }
    *pdWidth = double(nWidest) / SP_PIXELS_PER_WIDTH_UNIT;
    return TRUE;
}

// Rounds as refresh does, so the answer is the width in pixels that refresh gives a column of this
// size.
BOOL SpreadColWidthToLogUnits(HWND hWnd, double dWidth, int* pnPixels)
{
    if (!gridOf(hWnd) || !pnPixels)
        return FALSE;
    *pnPixels = int(dWidth * SP_PIXELS_PER_WIDTH_UNIT + 0.5);
    return TRUE;
}

BOOL SpreadLogUnitsToColWidth(HWND hWnd, short nPixels, double* pdWidth)
{
    if (!gridOf(hWnd) || !pdWidth)
        return FALSE;
    *pdWidth = double(nPixels) / SP_PIXELS_PER_WIDTH_UNIT;
    return TRUE;
}

BOOL SpreadShowCol(HWND hWnd, int nCol, BOOL bShow)
{
    GridImpl* g = gridOf(hWnd);
    kvspread::Line* l = g ? g->column(nCol) : nullptr;
    if (!l)
        return FALSE;
    l->bHidden = !bShow;
    g->scheduleRefresh();
    return TRUE;
}

BOOL SpreadShowRow(HWND hWnd, int nRow, BOOL bShow)
{
    GridImpl* g = gridOf(hWnd);
    kvspread::Line* l = g ? g->row(nRow) : nullptr;
    if (!l)
        return FALSE;
    l->bHidden = !bShow;
    g->scheduleRefresh();
    return TRUE;
}

BOOL SpreadIsCellShown(HWND hWnd, int nCol, int nRow, int)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->isShown(nCol, nRow);
}

void SpreadSetMaxCols(HWND hWnd, int nCols)
{
    if (GridImpl* g = gridOf(hWnd))
        g->setMaxCols(nCols);
}

int SpreadGetMaxCols(HWND hWnd)
{
    GridImpl* g = gridOf(hWnd);
    return g ? g->maxCols() : 0;
}

void SpreadSetMaxRows(HWND hWnd, int nRows)
{
    if (GridImpl* g = gridOf(hWnd))
        g->setMaxRows(nRows);
}

int SpreadGetMaxRows(HWND hWnd)
{
    GridImpl* g = gridOf(hWnd);
    return g ? g->maxRows() : 0;
}

BOOL SpreadGetDataCnt(HWND hWnd, int* pnCols, int* pnRows)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    int c = 0, r = 0;
    g->dataCount(c, r);
    if (pnCols)
        *pnCols = c;
    if (pnRows)
        *pnRows = r;
    return TRUE;
}

BOOL SpreadSetColUserData(HWND hWnd, int nCol, LONG lValue)
{
    GridImpl* g = gridOf(hWnd);
    kvspread::Line* l = g ? g->column(nCol) : nullptr;
    return l ? (l->lUser = lValue, TRUE) : FALSE;
}

BOOL SpreadGetColUserData(HWND hWnd, int nCol, LONG* plValue)
{
    GridImpl* g = gridOf(hWnd);
    kvspread::Line* l = g ? g->column(nCol) : nullptr;
    if (!l || !plValue)
        return FALSE;
    *plValue = l->lUser;
    return TRUE;
}

BOOL SpreadSetRowUserData(HWND hWnd, int nRow, LONG lValue)
{
    GridImpl* g = gridOf(hWnd);
    kvspread::Line* l = g ? g->row(nRow) : nullptr;
    return l ? (l->lUser = lValue, TRUE) : FALSE;
}

BOOL SpreadGetRowUserData(HWND hWnd, int nRow, LONG* plValue)
{
    GridImpl* g = gridOf(hWnd);
    kvspread::Line* l = g ? g->row(nRow) : nullptr;
    if (!l || !plValue)
        return FALSE;
    *plValue = l->lUser;
    return TRUE;
}

BOOL SpreadSetColor(HWND hWnd, int nCol, int nRow, COLORREF clrBack, COLORREF clrFore)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    // A colour passed as SP_COLOR_KEEP leaves the stored one alone, so a caller can change the
    // background without knowing the text colour.
    auto set = [&](COLORREF& b, COLORREF& f) {
        if (clrBack != SP_COLOR_KEEP)
            b = clrBack;
        if (clrFore != SP_COLOR_KEEP)
            f = clrFore;
    };
    return g->apply(
        nCol, nRow, [&](kvspread::Cell& c, bool bWide) {
            // A range call takes both colours off the cells in it, even when it sets one of them
            // on the line.
            if (bWide)
                c.clrBack = c.clrFore = SP_COLOR_KEEP;
            else
                set(c.clrBack, c.clrFore);
        },
        [&](kvspread::Line& l) { set(l.clrBack, l.clrFore); });
}

BOOL SpreadSetCellChecker(HWND hWnd, int nCol, int nRow, BOOL bChecker)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    return g->apply(
        nCol, nRow, [&](kvspread::Cell& c, bool) { c.bChecker = bChecker != FALSE; }, [](kvspread::Line&) {});
}

BOOL SpreadGetCellChecker(HWND hWnd, int nCol, int nRow)
{
    GridImpl* g = gridOf(hWnd);
    const kvspread::Cell* pCell = g ? g->cell(nCol, nRow) : nullptr;
    return pCell && pCell->bChecker ? TRUE : FALSE;
}

BOOL SpreadGetColor(HWND hWnd, int nCol, int nRow, COLORREF* pclrBack, COLORREF* pclrFore)
{
    GridImpl* g = gridOf(hWnd);
    if (!g || !g->validCell(nCol, nRow))
        return FALSE;
    if (pclrBack)
        *pclrBack = g->backOf(nCol, nRow);
    if (pclrFore)
        *pclrFore = g->foreOf(nCol, nRow);
    return TRUE;
}

// SP_COLOR_KEEP for either colour switches that lock colour off, and locked cells then show their
// normal colour.
void SpreadSetLockColor(HWND hWnd, COLORREF clrBack, COLORREF clrFore)
{
    if (GridImpl* g = gridOf(hWnd)) {
        g->m_clrLockBack = clrBack;
        g->m_clrLockFore = clrFore;
        g->scheduleRefresh();
    }
}

BOOL SpreadSetFont(HWND hWnd, int nCol, int nRow, HFONT hFont, BOOL bRedraw)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    // A font for the whole grid takes the place of the cells' own fonts. The handles are stored as
    // they are and read again later with GetObject, so a font must live as long as the grid uses
    // it.
    if (nCol == SP_ALL && nRow == SP_ALL) {
        g->m_hFont = hFont;
        for (auto& [k, v] : g->m_cells)
            v.hFont = nullptr;
        SendMessage(hWnd, WM_SETFONT, (WPARAM)hFont, bRedraw);
    } else if (g->validCell(nCol, nRow)) {
        g->cell(nCol, nRow, true)->hFont = hFont;
    } else {
        return FALSE;
    }
    if (bRedraw)
        g->scheduleRefresh();
    return TRUE;
}

HFONT SpreadGetFont(HWND hWnd, int nCol, int nRow)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return nullptr;
    // Falls back to the grid's font, also for an address outside the grid.
    const kvspread::Cell* c = g->validCell(nCol, nRow) ? g->cell(nCol, nRow) : nullptr;
    return c && c->hFont ? c->hFont : g->m_hFont;
}

BOOL SpreadSetLock(HWND hWnd, int nCol, int nRow, BOOL bLock)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    // For a range the value goes to the line, and the cells return to -1, which makes them follow
    // it.
    int n = bLock ? 1 : 0;
    return g->apply(
        nCol, nRow, [&](kvspread::Cell& c, bool bWide) { c.nLock = bWide ? -1 : n; },
        [&](kvspread::Line& l) { l.nLock = n; });
}

BOOL SpreadGetLock(HWND hWnd, int nCol, int nRow)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->validCell(nCol, nRow) && g->isLocked(nCol, nRow);
}

BOOL SpreadSetProtect(HWND hWnd, BOOL bProtect)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    g->m_bProtect = bProtect;
    g->scheduleRefresh();
    return TRUE;
}

BOOL SpreadGetProtect(HWND hWnd)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->m_bProtect;
}

// The program's way to move: no leave-cell notification, no clamping, and the parent cannot
// refuse. Moves by the user go through moveActive instead.
BOOL SpreadSetActiveCell(HWND hWnd, int nCol, int nRow)
{
    GridImpl* g = gridOf(hWnd);
    if (!g || nCol < 1 || nRow < 1 || nCol > g->maxCols() || nRow > g->maxRows())
        return FALSE;
    g->m_nActiveCol = nCol;
    g->m_nActiveRow = nRow;
    g->scheduleRefresh();
    return TRUE;
}

BOOL SpreadGetActiveCell(HWND hWnd, int* pnCol, int* pnRow)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    if (pnCol)
        *pnCol = g->m_nActiveCol;
    if (pnRow)
        *pnRow = g->m_nActiveRow;
    return TRUE;
}

int SpreadGetTopRow(HWND hWnd)
{
    GridImpl* g = gridOf(hWnd);
    return g ? g->m_nTopRow : 0;
}

void SpreadSetTopRow(HWND hWnd, int nRow)
{
    if (GridImpl* g = gridOf(hWnd))
        g->setTopRow(nRow);
}

BOOL SpreadSetBool(HWND hWnd, int nOption, BOOL bValue)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return FALSE;
    BOOL bOld = g->m_options[nOption];
    g->m_options[nOption] = bValue != 0;
    // Switching drawing on shows what changed while it was off. The permanent edit option needs a
    // refresh both ways, because switching it off must close the open editor.
    if (nOption == SPB_EDITMODEPERMANENT || ((nOption == SPB_REDRAW || nOption == SPB_AUTOSIZE) && bValue))
        g->scheduleRefresh();
    return bOld;
}

BOOL SpreadGetBool(HWND hWnd, int nOption)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->m_options[nOption];
}

int SpreadGetBlockText(HWND hWnd, int nCol, int nRow, int nCol2, int nRow2, LPSTR lpszBuffer, int nBufferSize)
{
    GridImpl* g = gridOf(hWnd);
    if (!g)
        return 0;
    std::string s = g->blockText(nCol, nRow, nCol2, nRow2);
    // With a null buffer the answer is the full length without the closing zero, so a caller can
    // ask first and then pass a buffer one byte larger.
    if (!lpszBuffer)
        return int(s.size());
    if (nBufferSize <= 0)
        return 0;
    // One byte is kept for the closing zero: a text of 10 bytes and a buffer of 8 copies 7 and
    // answers 7.
    size_t n = std::min(s.size(), size_t(nBufferSize - 1));
    std::memcpy(lpszBuffer, s.data(), n);
    lpszBuffer[n] = 0;
    return int(n);
}

BOOL SpreadClipboardCopy(HWND hWnd, int nCol, int nRow, int nCol2, int nRow2)
{
    GridImpl* g = gridOf(hWnd);
    QClipboard* cb = QGuiApplication::clipboard();
    if (!g || !cb)
        return FALSE;
    cb->setText(kvui::toQt(g->blockText(nCol, nRow, nCol2, nRow2)));
    return TRUE;
}

BOOL SpreadUserClickCell(HWND hWnd, int nCol, int nRow)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->userClick(nCol, nRow);
}

// Just tells the parent; the active cell does not move here.
BOOL SpreadUserDoubleClickCell(HWND hWnd, int nCol, int nRow)
{
    GridImpl* g = gridOf(hWnd);
    if (!g || !g->validCell(nCol, nRow))
        return FALSE;
    g->notifyCell(SPM_DBLCLK, nCol, nRow);
    return TRUE;
}

BOOL SpreadUserEnterText(HWND hWnd, int nCol, int nRow, LPCSTR lpszText)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->userEnter(nCol, nRow, lpszText ? lpszText : "");
}

BOOL SpreadUserPickCombo(HWND hWnd, int nCol, int nRow, int nIndex)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->userPick(nCol, nRow, nIndex);
}

BOOL SpreadUserKey(HWND hWnd, UINT nVirtKey)
{
    GridImpl* g = gridOf(hWnd);
    return g && g->userKey(nVirtKey);
}

void SpreadUserWheel(HWND hWnd, int nDelta)
{
    // A wheel turn is input the thread takes: its hooks see it first.
    MSG msg{};
    msg.hwnd = hWnd;
    msg.message = WM_MOUSEWHEEL;
    // The turn sits in the high word as a signed 16-bit number: -120 becomes 0xFF88 and wParam
    // 0xFF880000. The low word, which names keys held down, stays 0.
    msg.wParam = WPARAM(WORD(SHORT(nDelta))) << 16;
    msg.time = GetMessageTime();
    kvui::runInput(msg);
}
