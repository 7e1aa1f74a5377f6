// Splitter windows: panes by row and column, sizes from the column and row
// infos (hidden below the minimum), dragging the bar, the active pane, and
// dynamic splitting.
#include "FrameFixture.h"

#include "platform/afx/ui/AfxSplitter.h"

#include <gtest/gtest.h>

namespace kvframetest {

// A frame whose client is a one-row, two-column static splitter.
class CSplitFrame : public CFrameWnd
{
    // The frame is made from its RUNTIME_CLASS, which needs the dynamic creation support declared
    // here and implemented below the class.
    DECLARE_DYNCREATE(CSplitFrame)
public:
    CSplitterWnd m_wndSplitter;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The grid must exist before a view can be put into it, and && stops at the first step
        // that fails, so the frame's creation fails with it. The 150 becomes the first column's
        // width; the second's 100 gives way to whatever space is left.
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTestView), CSize(150, 100), pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CTestView), CSize(100, 100), pContext);
    }
};
IMPLEMENT_DYNCREATE(CSplitFrame, CFrameWnd)

// A frame with a dynamic splitter of up to two columns.
class CDynamicFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CDynamicFrame)
public:
    CSplitterWnd m_wndSplitter;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // One row and two columns are upper limits here, not the starting layout: the splitter
        // opens with one pane and gets its view from pContext. The size is the smallest a pane may
        // have.
        return m_wndSplitter.Create(this, 1, 2, CSize(20, 20), pContext);
    }
};
IMPLEMENT_DYNCREATE(CDynamicFrame, CFrameWnd)

class SplitterTest : public FrameTest
{
protected:
    CSplitFrame* m_pFrame = nullptr;
    CSplitterWnd* m_pSplit = nullptr;
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame = static_cast<CSplitFrame*>(MakeFrame(RUNTIME_CLASS(CSplitFrame), new CTestDoc));
        ASSERT_NE(m_pFrame, nullptr);
        m_pSplit = &m_pFrame->m_wndSplitter;
        m_pFrame->SetMenu(nullptr);
        // The tests reckon with 607 as the splitter's full width, so a change here has to be
        // carried into their numbers.
        m_pFrame->MoveWindow(0, 0, 607, 400);
    }
    void TearDown() override
    {
        // A failed ASSERT in SetUp still leads to TearDown, so the frame may be null or already
        // without a window.
        if (m_pFrame && m_pFrame->m_hWnd)
            m_pFrame->DestroyWindow();
        FrameTest::TearDown();
    }
    // Gives the width the splitter has on record, while paneWidth measures the pane's real window.
    // Comparing the two shows that a recorded width was also laid out.
    int width(int col)
    {
        int cx, cxMin;
        m_pSplit->GetColumnInfo(col, cx, cxMin);
        return cx;
    }
    int paneWidth(int col)
    {
        CRect rc;
        m_pSplit->GetPane(0, col)->GetWindowRect(&rc);
        return rc.Width();
    }
};


TEST_F(SplitterTest, PanesTakeTheirColumnsWidths)
{
    CRect rcSplit;
    m_pSplit->GetClientRect(&rcSplit);
    ASSERT_EQ(rcSplit.Width(), 607);
    EXPECT_EQ(m_pSplit->GetPane(0, 0)->GetDlgCtrlID(), m_pSplit->IdFromRowCol(0, 0));
    // Pane ids go up by 1 for each column and by 16 for each row: (0, 1) is first + 1 and (1, 0)
    // is first + 16.
    EXPECT_EQ(m_pSplit->IdFromRowCol(0, 1), int(AFX_IDW_PANE_FIRST) + 1);
    EXPECT_EQ(m_pSplit->IdFromRowCol(1, 0), int(AFX_IDW_PANE_FIRST) + 16);
    EXPECT_EQ(m_pSplit->GetPane(1, 0), nullptr);
    EXPECT_EQ(width(0), 150);
    EXPECT_EQ(paneWidth(0), 150);
    // The last column takes what the first and the bar leave.
    EXPECT_EQ(width(1), 607 - 150 - m_pSplit->m_cxSplitter);
    EXPECT_EQ(paneWidth(1), width(1));
    int nRow = 0, nCol = 0;
    EXPECT_TRUE(m_pSplit->IsChildPane(m_pSplit->GetPane(0, 1), &nRow, &nCol));
    EXPECT_EQ(nCol, 1);
}

TEST_F(SplitterTest, ColumnBelowItsMinimumIsHiddenAndComesBack)
{
    // A width of 0 lies below the minimum of 10, which hides the column. The new values take
    // effect on screen with RecalcLayout.
    m_pSplit->SetColumnInfo(0, 0, 10);
    m_pSplit->RecalcLayout();
    EXPECT_EQ(width(0), 0);
    // IsWindowVisible also depends on the parents being shown, whereas the style bit belongs to
    // the pane alone. The check fails only if both say visible.
    EXPECT_FALSE(m_pSplit->GetPane(0, 0)->IsWindowVisible() && m_pSplit->GetPane(0, 0)->GetStyle() & WS_VISIBLE);
    // The bar goes together with the hidden column, so the other one gets all 607 and not 607 less
    // the bar.
    EXPECT_EQ(width(1), 607);
    int cx, cxMin;
    m_pSplit->GetColumnInfo(0, cx, cxMin);
    EXPECT_EQ(cxMin, 10);
    m_pSplit->SetColumnInfo(0, 120, 10);
    m_pSplit->RecalcLayout();
    EXPECT_EQ(width(0), 120);
    EXPECT_TRUE(m_pSplit->GetPane(0, 0)->GetStyle() & WS_VISIBLE);
    // A width above what fits is cut to leave the bar.
    m_pSplit->SetColumnInfo(0, 5000, 10);
    m_pSplit->RecalcLayout();
    EXPECT_EQ(width(0), 607 - m_pSplit->m_cxSplitter);
    EXPECT_EQ(width(1), 0);
}

TEST_F(SplitterTest, DraggingTheBarMovesTheColumnEdge)
{
    // The bar starts where the first column ends, at 150; half its width more puts the mouse in
    // its middle.
    int x = 150 + m_pSplit->m_cxSplitter / 2;
    int nRow, nCol;
    m_pSplit->HitTestBar(CPoint(x, 50), nRow, nCol);
    EXPECT_EQ(nCol, 0);
    m_pSplit->HitTestBar(CPoint(20, 50), nRow, nCol);
    EXPECT_EQ(nCol, -1);
    m_pSplit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 50));
    m_pSplit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 25, 60));
    EXPECT_EQ(width(0), 175);  // the panes follow the drag
    m_pSplit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 40, 60));
    // The shift is measured from where the button went down, not from the last move: 150 + 40 =
    // 190. Adding up the moves would give 150 + 25 + 40 = 215.
    EXPECT_EQ(width(0), 190);
    EXPECT_EQ(paneWidth(0), 190);
    // After the release, moving the mouse changes nothing.
    m_pSplit->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x + 100, 60));
    EXPECT_EQ(width(0), 190);
    // Dragged past the left edge, the column is hidden.
    x = 190 + m_pSplit->m_cxSplitter / 2;
    m_pSplit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 50));
    m_pSplit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x - 300, 50));
    EXPECT_EQ(width(0), 0);
}

TEST_F(SplitterTest, ActivePaneIsTheFramesActiveView)
{
    m_pSplit->SetActivePane(0, 1);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pSplit->GetPane(0, 1));
    int nRow = -1, nCol = -1;
    EXPECT_EQ(m_pSplit->GetActivePane(&nRow, &nCol), m_pSplit->GetPane(0, 1));
    EXPECT_EQ(nCol, 1);
    // Commands go to the active pane's view.
    m_pFrame->SendMessage(WM_COMMAND, kOpen, 0);
    EXPECT_EQ(Trail(), std::vector<std::string>{"view:7601"});
    auto* pView = static_cast<CTestView*>(m_pSplit->GetPane(0, 0));
    // Creating the frame may already have activated this view, so the test counts from here and
    // expects exactly one more.
    int nBefore = pView->m_nActivations;
    m_pSplit->SetActivePane(0, 0);
    EXPECT_EQ(pView->m_nActivations, nBefore + 1);
}

TEST_F(FrameTest, DynamicSplitterSplitsIntoAViewOfTheSameDocument)
{
    // Runs on FrameTest because SplitterTest's SetUp would build the static splitter's frame. For
    // the same reason this test destroys its frame itself.
    auto* pDoc = new CTestDoc;
    auto* pFrame = static_cast<CDynamicFrame*>(MakeFrame(RUNTIME_CLASS(CDynamicFrame), pDoc));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetMenu(nullptr);
    pFrame->MoveWindow(0, 0, 400, 300);
    CSplitterWnd& split = pFrame->m_wndSplitter;
    EXPECT_EQ(split.GetColumnCount(), 1);
    EXPECT_EQ(split.GetMaxColumnCount(), 2);
    EXPECT_FALSE(split.SplitRow(100));  // only columns were allowed
    ASSERT_TRUE(split.SplitColumn(180));
    EXPECT_EQ(split.GetColumnCount(), 2);
    // The cast also checks the class: the new pane must hold the same kind of view as the first.
    auto* pNew = dynamic_cast<CTestView*>(split.GetPane(0, 1));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetDocument(), pDoc);
    int cx, cxMin;
    split.GetColumnInfo(0, cx, cxMin);
    EXPECT_EQ(cx, 180);
    EXPECT_FALSE(split.SplitColumn(50));  // no third column
    split.DeleteColumn(1);
    EXPECT_EQ(split.GetColumnCount(), 1);
    EXPECT_EQ(split.GetPane(0, 1), nullptr);
    CTestView* pFirst = dynamic_cast<CTestView*>(split.GetPane(0, 0));
    ASSERT_NE(pFirst, nullptr);
    CRect rc;
    pFirst->GetWindowRect(&rc);
    // With one pane left there is no bar, and the view fills the whole 400 again.
    EXPECT_EQ(rc.Width(), 400);
    pFrame->DestroyWindow();
}

} // namespace kvframetest
