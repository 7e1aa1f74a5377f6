// Splitter windows.
#include "platform/afx/ui/AfxSplitter.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame_p.h"

#include <algorithm>

// Divides a window's client area into a grid of panes separated by draggable bars. Panes are
// ordinary child windows found by control id, so no pane pointer is stored here. The row and
// column tables are the shared state: creating, splitting and dragging write ideal sizes, and
// RecalcLayout turns those into current sizes and moves the panes. Painting and hit testing walk
// the same current sizes, so a changed ideal size has no visible effect until the layout has run.
// A static grid keeps its shape, while a dynamic one starts as a single pane and gains or loses
// rows and columns.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

// Makes only the empty grid; each cell stays bare until CreateView fills it. The limit of 16
// matches the pane ids, which hold the column in steps of one and the row in steps of 16.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || !pParentWnd->m_hWnd || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    // Counts and tables are filled before the window is created, since a size message during
    // creation may already run the layout, which indexes them.
    m_bStatic = TRUE;
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    m_rows.assign(size_t(nRows), Info{});
    m_cols.assign(size_t(nCols), Info{});
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    return CWnd::CreateEx(0, lpszClass, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, pParentWnd->m_hWnd,
                          (HMENU)(UINT_PTR)nID);
}

// Builds a dynamic splitter as a static grid of one cell, then lifts the static mark so that
// SplitRow and SplitColumn may work. The view class is kept because later splits create their
// panes from it.
BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                          DWORD dwStyle, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass || nMaxRows < 1 || nMaxCols < 1 || nMaxRows > 2 || nMaxCols > 2)
        return FALSE;
    if (!CreateStatic(pParentWnd, 1, 1, dwStyle, nID))
        return FALSE;
    m_bStatic = FALSE;
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    // The tables get their maximum size now, so a later split only raises the count and never has
    // to grow them.
    m_rows.assign(size_t(nMaxRows), Info{0, sizeMin.cy, 0});
    m_cols.assign(size_t(nMaxCols), Info{0, sizeMin.cx, 0});
    m_pDynamicViewClass = pContext->m_pNewViewClass;
    // An ideal size of 0 does no harm here: the only row and column are also the last ones, which
    // take all the space.
    return CreateView(0, 0, m_pDynamicViewClass, CSize(0, 0), pContext);
}

// Fills one empty cell; an occupied cell or one outside the current grid is refused. The size
// given applies to the whole row and column, so the pane created last in a row decides that row's
// ideal height.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || !pViewClass || GetPane(row, col))
        return FALSE;
    m_rows[size_t(row)].nIdealSize = sizeInit.cy;
    m_cols[size_t(col)].nIdealSize = sizeInit.cx;
    CObject* pObject = pViewClass->CreateObject();
    // The class is checked before the cast, because a runtime class can make objects that are not
    // windows.
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return FALSE;
    }
    auto* pWnd = static_cast<CWnd*>(pObject);
    CRect rc(0, 0, sizeInit.cx, sizeInit.cy);
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, UINT(IdFromRowCol(row, col)), pContext)) {
        if (!pWnd->m_hWnd)
            delete pWnd;
        return FALSE;
    }
    if (m_hWnd)
        RecalcLayout();
    return TRUE;
}

// Null for an empty cell, for a cell outside the current counts, and for a child window without a
// lasting CWnd object.
CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return nullptr;
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

// Reads the cell back from the control id: an offset of 17 from the first pane id is row 1, column
// 1. Only direct children count, and pRow and pCol, which may be null, are written on success
// alone.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (!pWnd || !pWnd->m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    int nID = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    int row = nID / 16, col = nID % 16;
    if (nID < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

namespace kvsplitter {

// Gives zeros for an index outside the rows or columns in use, so callers need no check of their
// own.
void getInfo(const std::vector<CSplitterWnd::Info>& infos, int nCount, int i, int& nCur, int& nMin)
{
    nCur = nMin = 0;
    if (i >= 0 && i < nCount) {
        nCur = infos[size_t(i)].nCurSize;
        nMin = infos[size_t(i)].nMinSize;
    }
}

// Checks against the table and not the count in use, so a dynamic splitter's second row can get
// its sizes before it is split off. Nothing moves until RecalcLayout is called.
void setInfo(std::vector<CSplitterWnd::Info>& infos, int i, int nIdeal, int nMin)
{
    if (i < 0 || i >= int(infos.size()))
        return;
    infos[size_t(i)].nIdealSize = nIdeal;
    infos[size_t(i)].nMinSize = nMin;
}

} // namespace kvsplitter

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const { kvsplitter::getInfo(m_rows, m_nRows, row, cyCur, cyMin); }
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) { kvsplitter::setInfo(m_rows, row, cyIdeal, cyMin); }
void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const { kvsplitter::getInfo(m_cols, m_nCols, col, cxCur, cxMin); }
void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) { kvsplitter::setInfo(m_cols, col, cxIdeal, cxMin); }

// With a total of 300, a bar of 5 and ideal sizes 100, 20 (minimum 30) and any last one, the
// result is 100, 0 and 195: the hidden middle one uses no bar. Ideal sizes are left alone, so a
// pane squeezed by a small window gets its size back when the window grows.
void CSplitterWnd::LayoutAxis(std::vector<Info>& infos, int nCount, int nTotal, int nBar)
{
    // Each but the last gets its ideal size while it fits and is not below
    // its minimum (then it is hidden); the last takes the rest.
    int nLeft = nTotal;
    for (int i = 0; i < nCount; ++i) {
        Info& info = infos[size_t(i)];
        if (i == nCount - 1) {
            info.nCurSize = std::max(0, nLeft);
            break;
        }
        int nSize = info.nIdealSize < info.nMinSize ? 0 : info.nIdealSize;
        // Room for the bar is set aside first: an ideal size of 400 in a total of 300 with a bar
        // of 5 becomes 295, leaving 0 for the last.
        nSize = std::min(nSize, std::max(0, nLeft - nBar));
        info.nCurSize = nSize;
        nLeft -= nSize + (nSize > 0 ? nBar : 0);
    }
}

// Computes both axes, then places every existing pane. Does nothing before the window exists.
void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(m_cxBorder, m_cyBorder);
    LayoutAxis(m_cols, m_nCols, rc.Width(), m_cxSplitter);
    LayoutAxis(m_rows, m_nRows, rc.Height(), m_cySplitter);
    int y = rc.top;
    for (int row = 0; row < m_nRows; ++row) {
        int cy = m_rows[size_t(row)].nCurSize;
        int x = rc.left;
        for (int col = 0; col < m_nCols; ++col) {
            int cx = m_cols[size_t(col)].nCurSize;
            if (CWnd* pPane = GetPane(row, col)) {
                bool bShow = cx > 0 && cy > 0;
                if (bShow)
                    pPane->MoveWindow(x, y, cx, cy);
                // A hidden row or column hides its panes; showing them again
                // needs no other call than a new size.
                if (bool(pPane->GetStyle() & WS_VISIBLE) != bShow)
                    pPane->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
            }
            // A hidden column adds no bar width, just as LayoutAxis counted it; the two must agree
            // or the panes would drift from their computed space.
            x += cx + (cx > 0 ? m_cxSplitter : 0);
        }
        y += cy + (cy > 0 ? m_cySplitter : 0);
    }
    // The bars are painted by this window itself, so they have to be redrawn wherever they now
    // lie.
    Invalidate();
}

// Gives the index of the column or row in front of the bar under the point, with -1 for the other
// axis and for both when no bar is hit. Columns are tested first, so a point where two bars cross
// counts as the column bar. With no border, a first column of 100 and a bar of 5, x from 100 to
// 104 gives column 0.
void CSplitterWnd::HitTestBar(CPoint pt, int& nRow, int& nCol) const
{
    nRow = nCol = -1;
    CRect rc;
    GetClientRect(&rc);
    int x = rc.left + m_cxBorder;
    for (int col = 0; col + 1 < m_nCols; ++col) {
        x += m_cols[size_t(col)].nCurSize;
        if (m_cols[size_t(col)].nCurSize > 0 || col == 0) {
            if (pt.x >= x && pt.x < x + m_cxSplitter) {
                nCol = col;
                return;
            }
            if (m_cols[size_t(col)].nCurSize > 0)
                x += m_cxSplitter;
        }
    }
    int y = rc.top + m_cyBorder;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        y += m_rows[size_t(row)].nCurSize;
        if (m_rows[size_t(row)].nCurSize > 0 || row == 0) {
            if (pt.y >= y && pt.y < y + m_cySplitter) {
                nRow = row;
                return;
            }
            if (m_rows[size_t(row)].nCurSize > 0)
                y += m_cySplitter;
        }
    }
}

// A minimised window is skipped, since laying out an empty client area would hide the panes.
void CSplitterWnd::OnSize(UINT nType, int, int)
{
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The bars are what the panes leave uncovered: the face colour with a
    // raised edge.
    COLORREF clrFace = GetSysColor(COLOR_BTNFACE), clrHilite = GetSysColor(COLOR_BTNHIGHLIGHT),
             clrShadow = GetSysColor(COLOR_BTNSHADOW);
    // WS_CLIPCHILDREN keeps this fill off the panes, so it reaches only bars, border and empty
    // cells.
    dc.FillSolidRect(&rc, clrFace);
    int x = rc.left + m_cxBorder;
    for (int col = 0; col + 1 < m_nCols; ++col) {
        x += m_cols[size_t(col)].nCurSize;
        dc.Draw3dRect(x, rc.top, m_cxSplitter, rc.Height(), clrHilite, clrShadow);
        if (m_cols[size_t(col)].nCurSize > 0)
            x += m_cxSplitter;
    }
    int y = rc.top + m_cyBorder;
    for (int row = 0; row + 1 < m_nRows; ++row) {
        y += m_rows[size_t(row)].nCurSize;
        dc.Draw3dRect(rc.left, y, rc.Width(), m_cySplitter, clrHilite, clrShadow);
        if (m_rows[size_t(row)].nCurSize > 0)
            y += m_cySplitter;
    }
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The message carries no position, so the pointer is asked for and converted to client
    // coordinates for HitTestBar.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    int nRow, nCol;
    HitTestBar(pt, nRow, nCol);
    // A drag in progress keeps its sizing cursor even when the pointer has left the bar. Returning
    // TRUE stops further handling from replacing it.
    if (m_nTrackCol >= 0 || nCol >= 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (m_nTrackRow >= 0 || nRow >= 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Starts a drag when a bar is hit. HitTestBar sets at most one index, so one axis is tracked at a
// time.
void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    int nRow, nCol;
    HitTestBar(point, nRow, nCol);
    if (nRow < 0 && nCol < 0)
        return;
    m_nTrackRow = nRow;
    m_nTrackCol = nCol;
    m_ptTrackStart = point;
    // The drag starts from the size on screen, as the ideal size may be larger than what fitted or
    // too small to be shown.
    m_nTrackStartSize = nCol >= 0 ? m_cols[size_t(nCol)].nCurSize : m_rows[size_t(nRow)].nCurSize;
    // Capture keeps the mouse messages coming while the pointer is over a pane or outside the
    // window.
    SetCapture();
}

// Each size is worked out from the start of the drag, not from the previous move, so errors cannot
// add up: a column of 100 pressed at x 102 and moved to 150 becomes 148. Dragging below the
// minimum hides the row or column through LayoutAxis.
void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_nTrackRow < 0 && m_nTrackCol < 0)
        return;
    // The panes follow the bar while it is dragged.
    if (m_nTrackCol >= 0) {
        Info& info = m_cols[size_t(m_nTrackCol)];
        info.nIdealSize = std::max(0, m_nTrackStartSize + point.x - m_ptTrackStart.x);
    } else {
        Info& info = m_rows[size_t(m_nTrackRow)];
        info.nIdealSize = std::max(0, m_nTrackStartSize + point.y - m_ptTrackStart.y);
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nTrackRow < 0 && m_nTrackCol < 0)
        return;
    // The release point is applied as a last move, in case no move message came for it.
    OnMouseMove(nFlags, point);
    // Tracking ends before the capture is released, because releasing it brings OnCaptureChanged,
    // which then finds nothing left to end.
    m_nTrackRow = m_nTrackCol = -1;
    ::ReleaseCapture();
}

// Losing the capture ends the drag too; the size reached so far stays.
void CSplitterWnd::OnCaptureChanged(CWnd*)
{
    m_nTrackRow = m_nTrackCol = -1;
}

CFrameWnd* CSplitterWnd::GetParentFrameOfPanes() const { return GetParentFrame(); }

// Goes by the frame's active view, not by the focus. Null when that view is not a direct child of
// this splitter, for example when it sits in a nested one.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CFrameWnd* pFrame = GetParentFrameOfPanes();
    CWnd* pView = pFrame ? kvframe::viewWnd(pFrame->GetActiveView()) : nullptr;
    if (!pView || !IsChildPane(pView, pRow, pCol))
        return nullptr;
    return pView;
}

// A given pWnd wins over row and column. A view is activated through the frame, so that the
// frame's record, which GetActivePane reads, stays right; another window just gets the focus.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
    if (!pPane)
        return;
    CFrameWnd* pFrame = GetParentFrameOfPanes();
    if (pFrame && kvframe::isView(pPane))
        pFrame->SetActiveView(kvframe::viewOf(pPane));
    else
        pPane->SetFocus();
}

// Adds a row below the last one, with one new pane per column; cyBefore becomes the ideal height
// of the row above and the new row takes the rest.
BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    if (m_bStatic || m_nRows >= m_nMaxRows || !m_pDynamicViewClass)
        return FALSE;
    // The count goes up first, since CreateView and GetPane refuse a row outside it.
    int nOld = m_nRows++;
    m_rows[size_t(nOld - 1)].nIdealSize = cyBefore;
    CCreateContext context;
    context.m_pNewViewClass = m_pDynamicViewClass;
    // New panes show the document of the top left pane.
    if (CWnd* pFirst = GetPane(0, 0))
        context.m_pCurrentDoc = kvframe::documentOf(pFirst);
    context.m_pCurrentFrame = GetParentFrameOfPanes();
    for (int col = 0; col < m_nCols; ++col) {
        // CreateView overwrites the column's ideal width, so the present one is handed back to it.
        int nKeep = m_cols[size_t(col)].nIdealSize;
        if (!CreateView(nOld, col, m_pDynamicViewClass, CSize(nKeep, 0), &context)) {
            // Undoes a half-made row: panes already created are destroyed and the count drops
            // again.
            DeleteRow(nOld);
            return FALSE;
        }
    }
    m_rows[size_t(nOld - 1)].nIdealSize = cyBefore;
    RecalcLayout();
    return TRUE;
}

// The same as SplitRow along the other axis: the new column goes to the right of the last one, and
// the row heights are passed through CreateView unchanged.
BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    if (m_bStatic || m_nCols >= m_nMaxCols || !m_pDynamicViewClass)
        return FALSE;
    int nOld = m_nCols++;
    CCreateContext context;
    context.m_pNewViewClass = m_pDynamicViewClass;
    if (CWnd* pFirst = GetPane(0, 0))
        context.m_pCurrentDoc = kvframe::documentOf(pFirst);
    context.m_pCurrentFrame = GetParentFrameOfPanes();
    for (int row = 0; row < m_nRows; ++row) {
        int nKeep = m_rows[size_t(row)].nIdealSize;
        if (!CreateView(row, nOld, m_pDynamicViewClass, CSize(0, nKeep), &context)) {
            DeleteColumn(nOld);
            return FALSE;
        }
    }
    m_cols[size_t(nOld - 1)].nIdealSize = cxBefore;
    RecalcLayout();
    return TRUE;
}

// Removes a row of a dynamic splitter, but never the last one left. Sizes need no shifting: with
// at most two rows, the one that remains is the last and fills the height whatever its ideal size.
void CSplitterWnd::DeleteRow(int rowDelete)
{
    if (m_bStatic || rowDelete < 0 || rowDelete >= m_nRows || m_nRows < 2)
        return;
    CFrameWnd* pFrame = GetParentFrameOfPanes();
    for (int col = 0; col < m_nCols; ++col)
        if (CWnd* pPane = GetPane(rowDelete, col)) {
            // The frame lets go of the active view before its window is destroyed, so it is not
            // left holding a dead one.
            if (pFrame && kvframe::viewWnd(pFrame->GetActiveView()) == pPane)
                pFrame->SetActiveView(nullptr, FALSE);
            pPane->DestroyWindow();
        }
    // The panes below move up one row.
    for (int row = rowDelete + 1; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col)
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row - 1, col));
    // Lowered only after the renumbering, because GetPane would no longer find the lowest row.
    --m_nRows;
    // When the active view went with the row, the top left pane takes over. Its id is valid by now
    // even if row 0 was the one deleted.
    if (pFrame && !pFrame->GetActiveView())
        SetActivePane(0, 0);
    RecalcLayout();
}

// Works as DeleteRow does, for a column.
void CSplitterWnd::DeleteColumn(int colDelete)
{
    if (m_bStatic || colDelete < 0 || colDelete >= m_nCols || m_nCols < 2)
        return;
    CFrameWnd* pFrame = GetParentFrameOfPanes();
    for (int row = 0; row < m_nRows; ++row)
        if (CWnd* pPane = GetPane(row, colDelete)) {
            if (pFrame && kvframe::viewWnd(pFrame->GetActiveView()) == pPane)
                pFrame->SetActiveView(nullptr, FALSE);
            pPane->DestroyWindow();
        }
    // Runs from left to right after the deleted panes are gone, so each id is free when the next
    // pane takes it: deleting column 0 gives its ids to column 1.
    for (int row = 0; row < m_nRows; ++row)
        for (int col = colDelete + 1; col < m_nCols; ++col)
            if (CWnd* pPane = GetPane(row, col))
                pPane->SetDlgCtrlID(IdFromRowCol(row, col - 1));
    --m_nCols;
    if (pFrame && !pFrame->GetActiveView())
        SetActivePane(0, 0);
    RecalcLayout();
}
