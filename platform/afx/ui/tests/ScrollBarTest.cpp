// Scroll bars of windows and of scroll views, scrolling the window's
// pixels, and the mouse activation that makes a clicked view active.
#include "TestApp.h"

#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv_scrollbartest {

// ---- a plain window that records what reaches it -------------------------------

// Width and height.
using Dim = std::pair<int, int>;

// One scroll request with its parameters unpacked. hBar is null when the request comes from a
// window's own bar, and nPos carries a position only for the thumb codes.
struct Recorded
{
    UINT msg;
    UINT nCode;
    int nPos;
    HWND hBar;
};

// A window procedure is a plain function without a fixture object, so what it records and how it
// answers live in globals, which SetUp resets for every test.
std::vector<Recorded> g_scrolls;
// A size of -1 by -1 means that no WM_SIZE has arrived since the reset.
Dim g_lastSize{-1, -1};
int g_nStepAnswer = 0; // what a line or page request moves by (0: ignored)

// Plays the program behind the bars: it notes every scroll request and then answers as a program
// would, by setting the position itself. The tests can thus tell what the bar sends from what the
// program makes of it.
LRESULT CALLBACK recordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
        g_lastSize = {LOWORD(lParam), HIWORD(lParam)};
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        g_scrolls.push_back({msg, LOWORD(wParam), HIWORD(wParam), (HWND)lParam});
        // A non-null lParam names a scroll bar control, which keeps its own position; otherwise
        // the message tells which of the window's bars is meant.
        int nBar = lParam ? SB_CTL : msg == WM_HSCROLL ? SB_HORZ : SB_VERT;
        HWND hTarget = lParam ? (HWND)lParam : hWnd;
        int nPos = GetScrollPos(hTarget, nBar);
        switch (LOWORD(wParam)) {
        case SB_LINEDOWN: case SB_PAGEDOWN: nPos += g_nStepAnswer; break;
        case SB_LINEUP: case SB_PAGEUP: nPos -= g_nStepAnswer; break;
        case SB_THUMBPOSITION: nPos = HIWORD(wParam); break;
        // Tracking ends up here, as do top, bottom and the end of scrolling: they are recorded but
        // move nothing. The drag test relies on this to see the thumb and the stored position
        // apart.
        default: return 0;
        }
        // With an answer of 0 a line or page request changes nothing, which stands for a program
        // that ignores it. A dropped thumb is followed in either case.
        if (g_nStepAnswer || LOWORD(wParam) == SB_THUMBPOSITION)
            SetScrollPos(hTarget, nBar, nPos, TRUE);
        return 0;
    }
    }
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

class ScrollBarTest : public ::testing::Test
{
protected:
    HWND m_hWnd = nullptr;
    int m_cxBar = 0, m_cyBar = 0;

    void SetUp() override
    {
        // A window class can be registered only once per process, while SetUp runs for each test.
        // The flag stays false if registering fails, so the next test tries again.
        static bool s_bRegistered = false;
        if (!s_bRegistered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = recordingProc;
            wc.lpszClassName = "KvScrollTestWindow";
            s_bRegistered = RegisterClass(&wc) != 0;
        }
        g_scrolls.clear();
        g_lastSize = {-1, -1};
        g_nStepAnswer = 0;
        // A popup without a border has no frame, so the client area starts out as the full 200 x
        // 150.
        m_hWnd = CreateWindowEx(0, "KvScrollTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        // The bar sizes are asked for at the window's own resolution, so the expected client sizes
        // also hold on a scaled display.
        m_cxBar = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(m_hWnd));
        m_cyBar = GetSystemMetricsForDpi(SM_CYHSCROLL, GetDpiForWindow(m_hWnd));
    }
    void TearDown() override
    {
        if (IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
    }
    Dim clientSize() const
    {
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        return {rc.right, rc.bottom};
    }
    // Sets range and page but leaves the position to the bar's own limits. The range includes both
    // ends, so an nMax of 499 means 500 units. fExtra adds further mask bits.
    void setBar(int nBar, int nMax, UINT nPage, UINT fExtra = 0)
    {
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | fExtra, 0, nMax, nPage, 0, 0};
        SetScrollInfo(m_hWnd, nBar, &si, TRUE);
    }
    // Gives null when the window has no such bar at the moment, which the tests use to check that
    // a bar is hidden.
    QScrollBar* bar(int nBar) const { return qobject_cast<QScrollBar*>(kvui::scrollBarWidget(m_hWnd, nBar)); }
    std::vector<UINT> codes() const
    {
        std::vector<UINT> v;
        for (const Recorded& r : g_scrolls)
            v.push_back(r.nCode);
        return v;
    }
};

TEST_F(ScrollBarTest, BarShowsWhileTheRangeExceedsThePageAndTakesItsRoomFromTheClient)
{
    EXPECT_EQ(clientSize(), (Dim{200, 150}));
    EXPECT_EQ(bar(SB_VERT), nullptr);

    // 500 units against a page of 150 need a bar.
    setBar(SB_VERT, 499, 150);
    EXPECT_TRUE(GetWindowLong(m_hWnd, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(clientSize(), (Dim{200 - m_cxBar, 150}));
    EXPECT_EQ(g_lastSize, (Dim{200 - m_cxBar, 150}));
    ASSERT_NE(bar(SB_VERT), nullptr);
    EXPECT_TRUE(bar(SB_VERT)->isEnabled());

    // Both bars: the corner belongs to neither, both sides shrink.
    setBar(SB_HORZ, 399, 200 - m_cxBar);
    EXPECT_EQ(clientSize(), (Dim{200 - m_cxBar, 150 - m_cyBar}));
    EXPECT_EQ(g_lastSize, clientSize());

    // A page that covers the range hides the bar and gives the room back.
    setBar(SB_VERT, 99, 150);
    EXPECT_FALSE(GetWindowLong(m_hWnd, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(bar(SB_VERT), nullptr);
    // Only the width comes back, as the horizontal bar still takes its height.
    EXPECT_EQ(g_lastSize, (Dim{200, 150 - m_cyBar}));

    // ... unless the program asks for a disabled bar instead.
    setBar(SB_VERT, 99, 150, SIF_DISABLENOSCROLL);
    ASSERT_NE(bar(SB_VERT), nullptr);
    EXPECT_FALSE(bar(SB_VERT)->isEnabled());
    EXPECT_EQ(clientSize(), (Dim{200 - m_cxBar, 150 - m_cyBar}));

    ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    EXPECT_EQ(clientSize(), (Dim{200, 150}));
    EXPECT_EQ(g_lastSize, (Dim{200, 150}));
}

TEST_F(ScrollBarTest, PositionAndPageStayInsideTheRange)
{
    setBar(SB_VERT, 499, 150);
    // SetScrollPos returns the position before the call. 1000 is cut to 499 - 150 + 1 = 350, where
    // the last page ends exactly at the end of the range.
    EXPECT_EQ(SetScrollPos(m_hWnd, SB_VERT, 1000, TRUE), 0);
    EXPECT_EQ(GetScrollPos(m_hWnd, SB_VERT), 350); // the last page's top
    EXPECT_EQ(SetScrollPos(m_hWnd, SB_VERT, -5, TRUE), 350);
    EXPECT_EQ(GetScrollPos(m_hWnd, SB_VERT), 0);

    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    SetScrollPos(m_hWnd, SB_VERT, 120, TRUE);
    ASSERT_TRUE(GetScrollInfo(m_hWnd, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 499);
    EXPECT_EQ(si.nPage, 150u);
    EXPECT_EQ(si.nPos, 120);
    // Without a drag under way, the track position equals the stored one.
    EXPECT_EQ(si.nTrackPos, 120);

    // A page larger than the range is cut to it; a smaller range moves the position in.
    setBar(SB_VERT, 99, 1000);
    si.fMask = SIF_PAGE | SIF_POS;
    ASSERT_TRUE(GetScrollInfo(m_hWnd, SB_VERT, &si));
    EXPECT_EQ(si.nPage, 100u);
    // With 100 units and a page of 100, the only position left is 0, so the 120 set above is
    // pulled back.
    EXPECT_EQ(si.nPos, 0);

    SetScrollRange(m_hWnd, SB_HORZ, 10, 60, TRUE);
    int nMin = 0, nMax = 0;
    ASSERT_TRUE(GetScrollRange(m_hWnd, SB_HORZ, &nMin, &nMax));
    EXPECT_EQ(nMin, 10);
    EXPECT_EQ(nMax, 60);
    // The position starts at 0, below the new minimum, and is moved up to it.
    EXPECT_EQ(GetScrollPos(m_hWnd, SB_HORZ), 10);

    // A control has no window bars of its own to set.
    HWND hButton = CreateWindowEx(0, WC_BUTTON, "b", WS_CHILD | WS_VSCROLL, 0, 0, 20, 20, m_hWnd, nullptr,
                                  nullptr, nullptr);
    // The button was created with WS_VSCROLL, but the style alone gives a control no window bar to
    // ask about.
    EXPECT_FALSE(GetScrollInfo(hButton, SB_VERT, &si));
}

TEST_F(ScrollBarTest, UserStepsSendTheirRequestsAndTheBarShowsTheProgramsAnswer)
{
    setBar(SB_VERT, 999, 100);
    // Starts in the middle, so that steps in both directions have room.
    SetScrollPos(m_hWnd, SB_VERT, 500, TRUE);
    QScrollBar* sb = bar(SB_VERT);
    ASSERT_NE(sb, nullptr);
    // The cases run in order on the same bar, so each nPosAfter builds on the one before: 500,
    // 510, 510, 610, 510.
    struct Case
    {
        const char* name;
        QAbstractSlider::SliderAction action;
        UINT nCode;
        int nAnswer;
        int nPosAfter;
    };
    const Case cases[] = {
        {"line down, moved by 10", QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN, 10, 510},
        {"line up, ignored", QAbstractSlider::SliderSingleStepSub, SB_LINEUP, 0, 510},
        {"page down, moved by 100", QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN, 100, 610},
        {"page up, moved by 100", QAbstractSlider::SliderPageStepSub, SB_PAGEUP, 100, 510},
        {"top, ignored", QAbstractSlider::SliderToMinimum, SB_TOP, 0, 510},
        {"bottom, ignored", QAbstractSlider::SliderToMaximum, SB_BOTTOM, 0, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_scrolls.clear();
        g_nStepAnswer = c.nAnswer;
        // This takes the path of a user's step. Setting the value directly would count as a change
        // by the program.
        sb->triggerAction(c.action);
        // Each request, answered or not, is closed by SB_ENDSCROLL.
        EXPECT_EQ(codes(), (std::vector<UINT>{c.nCode, SB_ENDSCROLL}));
        EXPECT_EQ(g_scrolls.front().msg, UINT(WM_VSCROLL));
        EXPECT_EQ(g_scrolls.front().hBar, nullptr);
        EXPECT_EQ(GetScrollPos(m_hWnd, SB_VERT), c.nPosAfter);
        // Qt would move the slider by its own step. The bar has to show the program's answer
        // instead, so after an ignored step it still stands at 510.
        EXPECT_EQ(sb->value(), c.nPosAfter);
    }

    // A disabled down arrow sends nothing.
    EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_DOWN);
    g_scrolls.clear();
    sb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(g_scrolls.empty());
    EXPECT_EQ(sb->value(), 510);
    // Disabling one arrow only silences that arrow, while disabling both turns off the whole bar.
    EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_BOTH);
    EXPECT_FALSE(sb->isEnabled());
    EnableScrollBar(m_hWnd, SB_VERT, ESB_ENABLE_BOTH);
    EXPECT_TRUE(sb->isEnabled());
}

TEST_F(ScrollBarTest, PressingTheBarBelowTheThumbPagesUntilTheButtonIsReleased)
{
    setBar(SB_VERT, 999, 100);
    QScrollBar* sb = bar(SB_VERT);
    ASSERT_NE(sb, nullptr);
    g_nStepAnswer = 100;
    // Just above the down arrow, well below the thumb at the top.
    QPointF pt(sb->width() / 2.0, sb->height() - sb->width() - 4.0);
    QMouseEvent press(QEvent::MouseButtonPress, pt, sb->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers straight to the bar without running the event loop, so the bar's repeat
    // timer cannot fire between press and release. Exactly one page request is therefore expected.
    QApplication::sendEvent(sb, &press);
    EXPECT_EQ(codes(), std::vector<UINT>{SB_PAGEDOWN}); // no end while the button is held
    QMouseEvent release(QEvent::MouseButtonRelease, pt, sb->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(sb, &release);
    EXPECT_EQ(codes(), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(m_hWnd, SB_VERT), 100);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition)
{
    setBar(SB_VERT, 999, 100);
    QScrollBar* sb = bar(SB_VERT);
    ASSERT_NE(sb, nullptr);
    // The slider has to be marked as held first; only then does a new slider position count as
    // dragging.
    sb->setSliderDown(true);
    sb->setSliderPosition(400);
    ASSERT_EQ(codes(), std::vector<UINT>{SB_THUMBTRACK});
    // The request carries the dragged position, not the stored one.
    EXPECT_EQ(g_scrolls[0].nPos, 400);
    SCROLLINFO si{sizeof(si), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(m_hWnd, SB_VERT, &si));
    EXPECT_EQ(si.nTrackPos, 400);
    EXPECT_EQ(si.nPos, 0); // the program has not moved yet

    sb->setSliderDown(false);
    // Letting go sends the last dragged position once more as the final one. The recording window
    // follows that request, so the stored position becomes 400 only now.
    EXPECT_EQ(codes(), (std::vector<UINT>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(g_scrolls[1].nPos, 400);
    EXPECT_EQ(GetScrollPos(m_hWnd, SB_VERT), 400);
    EXPECT_EQ(sb->value(), 400);
}

TEST_F(ScrollBarTest, ScrollBarControlTellsItsParent)
{
    CScrollBar ctl;
    CWnd* pParent = CWnd::FromHandle(m_hWnd);
    // The parent is the recording window, so the control's requests land in the same list as those
    // of the window's own bars.
    ASSERT_TRUE(ctl.Create(WS_VISIBLE | SBS_HORZ, CRect(0, 0, 150, 20), pParent, 42));
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
    ctl.SetScrollInfo(&si);
    // 99 - 10 + 1 = 90 is the last position at which a full page still fits.
    EXPECT_EQ(ctl.GetScrollLimit(), 90);
    ctl.SetScrollPos(30);
    EXPECT_EQ(ctl.GetScrollPos(), 30);
    EXPECT_EQ(clientSize(), (Dim{200, 150})); // the parent's own bars stay hidden

    auto* sb = qobject_cast<QScrollBar*>(kvui::scrollBarWidget(ctl.m_hWnd, SB_CTL));
    ASSERT_NE(sb, nullptr);
    g_nStepAnswer = 1;
    sb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A horizontal bar uses the same codes as a vertical one; only the message tells the
    // direction.
    ASSERT_EQ(codes(), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(g_scrolls[0].msg, UINT(WM_HSCROLL));
    EXPECT_EQ(g_scrolls[0].hBar, ctl.m_hWnd);
    // The recording window moved the control named in lParam by one, from 30 to 31, and left its
    // own bars alone.
    EXPECT_EQ(ctl.GetScrollPos(), 31);
    ctl.DestroyWindow();
}

// ---- scrolling the pixels ----------------------------------------------------------

// Row y of the back buffer in grey y, so moved rows can be told apart.
void paintRows(HWND hWnd)
{
    // A paint that is still pending would later draw over the test pattern, so it is carried out
    // first.
    UpdateWindow(hWnd); // nothing left to paint
    QImage* img = kvui::backBuffer(hWnd);
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x)
            img->setPixel(x, y, qRgb(y, x, 0));
}

// Tells which row a pixel was painted in, wherever it has moved since. One colour byte is enough,
// as the window is only 150 rows high and 200 columns wide.
int rowAt(HWND hWnd, int x, int y) { return qRed(kvui::backBuffer(hWnd)->pixel(x, y)); }
int columnAt(HWND hWnd, int x, int y) { return qGreen(kvui::backBuffer(hWnd)->pixel(x, y)); }

TEST_F(ScrollBarTest, ScrollWindowMovesThePixelsAndInvalidatesTheUncoveredStrip)
{
    paintRows(m_hWnd);
    RECT rcPending{0, 50, 200, 60};
    InvalidateRect(m_hWnd, &rcPending, FALSE);
    // ScrollWindowEx fills a region that already exists, so an empty one is made for it.
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    RECT rcUpdate{};
    // Up by 10: row 10 comes to the top, the bottom ten rows are uncovered.
    EXPECT_EQ(ScrollWindowEx(m_hWnd, 0, -10, nullptr, nullptr, hrgn, &rcUpdate, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(rowAt(m_hWnd, 5, 0), 10);
    // Row 149 moves to 139, and rows 140 to 149 have no source left to be filled from.
    EXPECT_EQ(rowAt(m_hWnd, 5, 139), 149);
    EXPECT_EQ(rcUpdate.top, 140);
    EXPECT_EQ(rcUpdate.bottom, 150);
    EXPECT_EQ(rcUpdate.right, 200);
    RECT rcRgn{};
    EXPECT_EQ(GetRgnBox(hrgn, &rcRgn), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&rcRgn, &rcUpdate));
    DeleteObject(hrgn);
    // The part that was waiting for paint moved up with its pixels.
    RECT rcInvalid{};
    ASSERT_TRUE(GetUpdateRect(m_hWnd, &rcInvalid, FALSE));
    // The waiting strip 50 to 60 moved to 40 to 50. The box around it and the uncovered strip 140
    // to 150 spans 40 to 150.
    EXPECT_EQ(rcInvalid.top, 40);
    EXPECT_EQ(rcInvalid.bottom, 150);
}

TEST_F(ScrollBarTest, ScrollingARectangleLeavesTheRestAndChildWindowsFollowTheWholeArea)
{
    HWND hChild = CreateWindowEx(0, "KvScrollTestWindow", "", WS_CHILD | WS_VISIBLE, 30, 40, 20, 20, m_hWnd,
                                 nullptr, nullptr, nullptr);
    paintRows(m_hWnd);
    // Right by 20 inside x 0..100 only: x 100 on is untouched, the child stays.
    RECT rcPart{0, 0, 100, 150};
    RECT rcUpdate{};
    // The same rectangle is both the source and the clip, so columns 80 to 99 are pushed out and
    // lost instead of being drawn over the area beside it.
    EXPECT_EQ(ScrollWindowEx(m_hWnd, 20, 0, &rcPart, &rcPart, nullptr, &rcUpdate, SW_INVALIDATE | SW_SCROLLCHILDREN),
              SIMPLEREGION);
    // Column 0 now stands at x 20 and column 79 at x 99.
    EXPECT_EQ(columnAt(m_hWnd, 20, 5), 0);
    EXPECT_EQ(columnAt(m_hWnd, 99, 5), 79);
    EXPECT_EQ(columnAt(m_hWnd, 100, 5), 100);
    EXPECT_EQ(columnAt(m_hWnd, 150, 5), 150);
    EXPECT_EQ(rcUpdate.left, 0);
    EXPECT_EQ(rcUpdate.right, 20);
    POINT pt{0, 0};
    // The child's own origin, mapped to its parent, gives its position there: 30 + 20 = 50.
    MapWindowPoints(hChild, m_hWnd, &pt, 1);
    EXPECT_EQ(pt.x, 50); // it lies in the scrolled rectangle
    EXPECT_EQ(pt.y, 40);

    // ScrollWindow over the whole area takes the children along too.
    EXPECT_TRUE(ScrollWindow(m_hWnd, 0, 5, nullptr, nullptr));
    pt = {0, 0};
    MapWindowPoints(hChild, m_hWnd, &pt, 1);
    EXPECT_EQ(pt.y, 45);
    EXPECT_EQ(rowAt(m_hWnd, 150, 5), 0);
}

// ---- scroll views --------------------------------------------------------------------

class CClickDoc : public CDocument
{
    DECLARE_DYNCREATE(CClickDoc)
};
IMPLEMENT_DYNCREATE(CClickDoc, CDocument)

class CAreaView : public CScrollView
{
    DECLARE_DYNCREATE(CAreaView)
public:
    // The tests look only at the bars, so there is nothing to draw.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CAreaView, CScrollView)

// A view that may answer the mouse activation itself and counts the presses
// that reach it.
class CClickView : public CView
{
    DECLARE_DYNCREATE(CClickView)
public:
    void OnDraw(CDC*) override {}
    // Zero is free for this use, since the MA_ answers start at 1.
    int m_nAnswer = 0; // 0: the view's own handling
    int m_nPresses = 0;
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
    {
        return m_nAnswer ? m_nAnswer : CView::OnMouseActivate(pDesktopWnd, nHitTest, message);
    }
    // Only counts, without the base handler, so the number is exactly the presses that were not
    // swallowed.
    afx_msg void OnLButtonDown(UINT, CPoint) { ++m_nPresses; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CClickView, CView)
BEGIN_MESSAGE_MAP(CClickView, CView)
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class ViewFrameTest : public ::testing::Test
{
protected:
    CFrameWnd* m_pFrame = nullptr;
    CDocument* m_pDoc = nullptr;

    // Builds a frame with nViews views on one document. The frame makes the first view from the
    // context during Create, and the loop adds the others under the following pane ids. Returns
    // the first view, or null if the frame could not be created.
    CView* Open(CRuntimeClass* pViewClass, int nViews)
    {
        m_pDoc = new CClickDoc;
        CCreateContext ctx;
        ctx.m_pNewViewClass = pViewClass;
        ctx.m_pCurrentDoc = m_pDoc;
        m_pFrame = new CFrameWnd;
        if (!m_pFrame->Create(nullptr, "views", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &ctx))
            return nullptr;
        for (int i = 1; i < nViews; ++i)
            m_pFrame->CreateView(&ctx, AFX_IDW_PANE_FIRST + i);
        m_pFrame->ShowWindow(SW_SHOW);
        return View(0);
    }
    // Null if there is no such pane or if its window is not a view.
    CView* View(int i) const { return dynamic_cast<CView*>(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST + i)); }
    void TearDown() override
    {
        // Destroying the frame takes its views along. The handle check covers a frame that never
        // got a window.
        if (m_pFrame && m_pFrame->m_hWnd)
            m_pFrame->DestroyWindow();
    }
};

TEST_F(ViewFrameTest, ScrollViewShowsBarsForAnAreaLargerThanItsWindow)
{
    auto* pView = dynamic_cast<CAreaView*>(Open(RUNTIME_CLASS(CAreaView), 1));
    ASSERT_NE(pView, nullptr);
    // Gives the view a fixed size of its own, whatever the frame's layout made of it, so the
    // numbers below hold.
    pView->MoveWindow(0, 0, 300, 200);
    int cxBar = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(pView->m_hWnd));

    // Taller only: the vertical bar's width leaves the width still enough.
    pView->SetScrollSizes(MM_TEXT, CSize(300 - cxBar, 1000));
    EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL);
    // With the vertical bar shown, the client is 300 - cxBar wide, exactly the width of the area,
    // so no second bar is needed.
    EXPECT_FALSE(pView->GetStyle() & WS_HSCROLL);
    CRect rc;
    pView->GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(300 - cxBar, 200));
    SCROLLINFO si{};
    ASSERT_TRUE(pView->GetScrollInfo(SB_VERT, &si));
    EXPECT_EQ(si.nMax, 999);
    EXPECT_EQ(si.nPage, 200u);
    // 999 - 200 + 1 = 800, the offset at which the last line of the area touches the bottom.
    EXPECT_EQ(pView->GetScrollLimit(SB_VERT), 800);

    // A wider area needs the other bar too, which takes the page's height.
    pView->SetScrollSizes(MM_TEXT, CSize(300, 1000));
    // The area is now wider than what the vertical bar leaves, though it is no wider than the view
    // itself.
    EXPECT_TRUE(pView->GetStyle() & WS_HSCROLL);
    ASSERT_TRUE(pView->GetScrollInfo(SB_VERT, &si));
    pView->GetClientRect(&rc);
    EXPECT_EQ(si.nPage, UINT(rc.Height()));

    // The bar's requests move the view and the bar with it.
    pView->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
    // A scroll view follows the thumb while it is still being dragged, unlike the recording window
    // above.
    EXPECT_EQ(pView->GetDeviceScrollPosition().y, 300);
    // The qualified call asks the window's bar itself, so the view's own idea of the position and
    // the bar's are checked separately.
    EXPECT_EQ(pView->CWnd::GetScrollPos(SB_VERT), 300);
    pView->ScrollToPosition(CPoint(0, 100000));
    // The request far past the end stops where the last page fills the window.
    EXPECT_EQ(pView->CWnd::GetScrollPos(SB_VERT), 1000 - rc.Height());

    // An area that fits hides both bars and goes back to the top.
    pView->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(0, 0));
    pView->GetClientRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(300, 200));
}

// ---- mouse activation ------------------------------------------------------------------

void press(HWND hWnd, QPoint pt)
{
    // The events go straight to this window's widget, so pt is in its own coordinates and no hit
    // test picks another window.
    QWidget* w = kvui::widgetOf(hWnd);
    ASSERT_NE(w, nullptr);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(pt), w->mapToGlobal(QPointF(pt)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    // The release ends the click, so no held button carries over into the next one.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(pt), w->mapToGlobal(QPointF(pt)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

TEST_F(ViewFrameTest, ClickMakesTheViewActiveUnlessItAnswersNotToActivate)
{
    ASSERT_NE(Open(RUNTIME_CLASS(CClickView), 2), nullptr);
    auto* pFirst = static_cast<CClickView*>(View(0));
    auto* pSecond = static_cast<CClickView*>(View(1));
    // Open has already vouched for the first view, so only the second needs a check.
    ASSERT_NE(pSecond, nullptr);
    pFirst->MoveWindow(0, 0, 200, 200);
    pSecond->MoveWindow(200, 0, 200, 200);
    // Starts with the other view active, so that the click has something to change.
    m_pFrame->SetActiveView(pFirst);

    press(pSecond->m_hWnd, QPoint(10, 10));
    EXPECT_EQ(m_pFrame->GetActiveView(), pSecond);
    EXPECT_EQ(pSecond->m_nPresses, 1);

    // A press on a window inside the view asks its parents: the view answers.
    HWND hInner = CreateWindowEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, pFirst->m_hWnd,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(hInner, nullptr);
    press(hInner, QPoint(3, 3));
    // The inner window is no view. Its press is answered by the parent view, which takes the
    // activation back from the second one.
    EXPECT_EQ(m_pFrame->GetActiveView(), pFirst);

    // Neither activated nor pressed: the click is swallowed.
    pSecond->m_nAnswer = MA_NOACTIVATEANDEAT;
    press(pSecond->m_hWnd, QPoint(10, 10));
    EXPECT_EQ(m_pFrame->GetActiveView(), pFirst);
    // The count stays at 1, so the press never reached the view's handler.
    EXPECT_EQ(pSecond->m_nPresses, 1);

    // Not activated, but the press goes through.
    pSecond->m_nAnswer = MA_NOACTIVATE;
    press(pSecond->m_hWnd, QPoint(10, 10));
    EXPECT_EQ(m_pFrame->GetActiveView(), pFirst);
    EXPECT_EQ(pSecond->m_nPresses, 2);
}

} // namespace kv_scrollbartest
