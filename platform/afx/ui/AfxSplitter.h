// The splitter window: a frame's pane divided into rows and columns of
// panes (views or other windows) with split bars between them that the user
// drags. A static splitter has a fixed grid made at creation; a dynamic one
// starts with one pane and splits into a second row or column of views of
// the same class on request.
//
// Sizes: each row and column has an ideal and a minimum size. A row or
// column whose ideal size is below its minimum is hidden (size 0); the last
// visible one takes whatever space is left.
#pragma once

#include "platform/afx/ui/AfxFrame.h"

#include <vector>

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // A dynamic splitter of up to nMaxRows by nMaxCols panes, made with the
    // first view of the create context.
    BOOL Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_PANE_FIRST);
    using CWnd::Create;
    // Makes pane (row, col) of class pViewClass with the context.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
    // Dynamic splitters: a second row (column) starting at cyBefore (cxBefore).
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    virtual void DeleteRow(int rowDelete);
    virtual void DeleteColumn(int colDelete);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return m_nMaxCols; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // The pane the frame's active view is, or null.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // Places the panes from the rows' and columns' sizes.
    virtual void RecalcLayout();

    // Split-bar sizes and the border around the panes, in pixels.
    int m_cxSplitter = 7, m_cySplitter = 7;
    int m_cxBorder = 0, m_cyBorder = 0;

    // The split bar under a client point: the row (nRow >= 0) or column
    // (nCol >= 0) it follows, both -1 when the point is on no bar.
    void HitTestBar(CPoint pt, int& nRow, int& nCol) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    struct Info
    {
        int nIdealSize = 0;
        int nMinSize = 0;
        int nCurSize = 0;
    };

protected:
    CFrameWnd* GetParentFrameOfPanes() const;
    void LayoutAxis(std::vector<Info>& infos, int nCount, int nTotal, int nBar);
    int m_nRows = 0, m_nCols = 0;
    int m_nMaxRows = 0, m_nMaxCols = 0;
    BOOL m_bStatic = TRUE;
    std::vector<Info> m_rows, m_cols;
    CRuntimeClass* m_pDynamicViewClass = nullptr;
    // The bar being dragged: row or column index, and where the press was.
    int m_nTrackRow = -1, m_nTrackCol = -1;
    CPoint m_ptTrackStart;
    int m_nTrackStartSize = 0;
    DECLARE_MESSAGE_MAP()
};
