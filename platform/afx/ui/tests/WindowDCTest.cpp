/*
 * Draws on a live window through paint and client DCs and reads the pixels back to check what
 * arrived in its picture. The fixture creates and paints a fresh SquareWnd before a test's body
 * runs, so the tests start from a known blue square. Two tests deal with finding windows by
 * handle, from a second thread and after a destruction. The last draws pairs of figures outside
 * and inside a CFillCoverScope and demands equal pixels, while a counter shows whether a fill was
 * left out.
 */
#include "TestApp.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDC_p.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A window that paints a framed square through its paint DC and counts
// the paints.
class SquareWnd : public CWnd
{
public:
    // Starts at zero for every test, since the test library builds a new fixture object, and with
    // it a new window object, for each one.
    int m_nPaints = 0;
    CRect m_rcLastPaint;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SquareWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void SquareWnd::OnPaint()
{
    // Beginning the paint validates the window's update area and fills m_ps; without a paint DC
    // the area would stay invalid and the paint message would come again.
    CPaintDC dc(this);
    ++m_nPaints;
    m_rcLastPaint = dc.m_ps.rcPaint;
    CBrush blue(RGB(0, 0, 255));
    // The old brush goes back in before the end because blue, declared after dc, is destroyed
    // first and must not be selected then.
    CBrush* pOld = dc.SelectObject(&blue);
    // The right and bottom edges are exclusive: the frame runs from 10 to 49 across and from 10 to
    // 39 down.
    dc.Rectangle(10, 10, 50, 40);
    dc.SelectObject(pOld);
}

class WindowDCTest : public ::testing::Test
{
protected:
    SquareWnd wnd;
    void SetUp() override
    {
        TestResources();
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Square", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                                 nullptr));
        wnd.ShowWindow(SW_SHOW);
        // Sends the paint message at once. No message loop runs in these tests, so the square
        // would otherwise not be there when the body starts.
        wnd.UpdateWindow();
    }
    void TearDown() override { wnd.DestroyWindow(); }
};

TEST_F(WindowDCTest, PaintDCDrawsIntoTheWindowBackBuffer)
{
    // Without this check a window that was not painted would show up below merely as wrong
    // colours.
    ASSERT_GT(wnd.m_nPaints, 0);
    CClientDC dc(&wnd);
    // The three points are the frame's corner in the default black pen, the blue inside, and a
    // spot to the right of the frame, which ends at 49.
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(30, 25), RGB(0, 0, 255));
    EXPECT_NE(dc.GetPixel(60, 25), RGB(0, 0, 255));
    // An invalidated part is painted again with the paint DC clipped to it.
    CRect part(0, 0, 20, 20);
    wnd.InvalidateRect(&part, FALSE);
    // Read after InvalidateRect, which should do no more than mark the area: a paint made by that
    // call itself would already be counted here and the check for one more would fail.
    int nBefore = wnd.m_nPaints;
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_nPaints, nBefore + 1);
    EXPECT_EQ(wnd.m_rcLastPaint, part);
}

TEST_F(WindowDCTest, RubberBandOnAClientDCLeavesTheWindowAsItWas)
{
    CClientDC dc(&wnd);
    // Reads 80 by 60 pixels row by row, a margin around the rectangle drawn below, so stray pixels
    // just outside it are noticed too.
    auto pixels = [&dc]() {
        std::vector<COLORREF> v;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    };
    std::vector<COLORREF> before = pixels();
    // The result is the inverse of pen XOR screen. With a black pen a white pixel, 0xFFFFFF, turns
    // to 0, and the second drawing turns that 0 back to 0xFFFFFF.
    dc.SetROP2(R2_NOTXORPEN);
    // A filling brush would take part in the same raster operation; the rubber band is to touch
    // the outline alone.
    dc.SelectStockObject(NULL_BRUSH);
    CPen dot(PS_DOT, 1, RGB(0, 0, 0));
    dc.SelectObject(&dot);
    // The first round draws the band and the second takes it away. The check in the first round
    // matters: if nothing were drawn at all, the final comparison would pass without proving
    // anything.
    for (int i = 0; i < 2; ++i) {
        dc.Rectangle(5, 5, 70, 45);
        CRect focus(20, 8, 60, 30);
        dc.DrawFocusRect(&focus);
        if (i == 0)
            EXPECT_NE(pixels(), before);
    }
    EXPECT_EQ(pixels(), before);
    // The dotted pen is declared after dc and so destroyed before it; a stock pen takes its place
    // first.
    dc.SelectStockObject(BLACK_PEN);
}

// A 3D window's render thread asks for its view's size and client DC
// while the user interface thread makes and destroys windows: the lookups
// must see the view and only live windows, however the window register
// changes meanwhile.
TEST_F(WindowDCTest, AnotherThreadFindsTheWindowWhileWindowsComeAndGo)
{
    // The reader gets the plain handle, so it does not touch the CWnd object that belongs to this
    // thread.
    const HWND hWnd = wnd.GetSafeHwnd();
    std::atomic<HWND> hLatest {nullptr};
    std::atomic<bool> bStop {false};
    std::atomic<int> nLost {0};
    std::atomic<int> nLookups {0};
    // The lambda refers to locals of this body, so the thread must be joined before they go. It
    // counts failures instead of using test macros, and the counts are judged after the join.
    std::thread reader([&] {
        while (!bStop.load()) {
            CRect rc;
            if (!::IsWindow(hWnd) || !::GetClientRect(hWnd, &rc) || rc.IsRectEmpty())
                ++nLost;
            // A window going away meanwhile is gone or still there, never
            // anything else.
            ::IsWindow(hLatest.load());
            ++nLookups;
        }
    });
    // Forty rounds of 150 children put 6000 windows into the register and take them out again
    // under the reader. Don't use an ASSERT before the join: it would leave the body with the
    // thread still joinable, and the destructor of std::thread would then end the program.
    for (int nRound = 0; nRound < 40; ++nRound) {
        std::vector<std::unique_ptr<CWnd>> aChildren;
        for (int i = 0; i < 150; ++i) {
            aChildren.push_back(std::make_unique<CWnd>());
            aChildren.back()->Create(nullptr, "child", WS_CHILD, CRect(0, 0, 10, 10), &wnd, 100 + i);
            // Keeps naming the round's last child while the loop below destroys it, and after that
            // until the next round's first child replaces it, so the reader also asks about a
            // handle that has just gone.
            hLatest = aChildren.back()->GetSafeHwnd();
        }
        for (auto& pChild : aChildren)
            pChild->DestroyWindow();
    }
    bStop = true;
    reader.join();
    // If the reader had made no lookup, the zero in nLost would mean nothing.
    EXPECT_GT(nLookups.load(), 0);
    EXPECT_EQ(nLost.load(), 0);
}

// A drawing asks for its window again and again: a window found a moment
// ago must be refused once it is destroyed, the windows still there must
// still be found, and a window's DC and a control's, drawn in turns, each
// draw into their own picture.
TEST_F(WindowDCTest, AWindowFoundBeforeItsDestructionIsRefusedAfterIt)
{
    std::vector<std::unique_ptr<CWnd>> aChildren;
    for (int i = 0; i < 6; ++i) {
        aChildren.push_back(std::make_unique<CWnd>());
        ASSERT_TRUE(aChildren.back()->Create(nullptr, "child", WS_CHILD, CRect(0, 0, 10, 10), &wnd, 100 + i));
    }
    char sz[64];
    // The last lookup made here is of the sixth child, the one destroyed next, so a remembered
    // result for it would be as recent as it can be.
    for (int nRound = 0; nRound < 2; ++nRound)
        for (auto& pChild : aChildren)
            ASSERT_GT(::GetClassName(pChild->GetSafeHwnd(), sz, sizeof(sz)), 0);
    // Copied out because pop_back frees the CWnd along with its handle member.
    const HWND hGone = aChildren.back()->GetSafeHwnd();
    aChildren.back()->DestroyWindow();
    aChildren.pop_back();
    EXPECT_EQ(::GetClassName(hGone, sz, sizeof(sz)), 0);
    for (auto& pChild : aChildren)
        EXPECT_GT(::GetClassName(pChild->GetSafeHwnd(), sz, sizeof(sz)), 0);

    CWnd button;
    ASSERT_TRUE(button.Create("BUTTON", "OK", WS_CHILD | WS_VISIBLE, CRect(120, 80, 180, 120), &wnd, 200));
    // Both DCs stay open while the drawing alternates between them, so each switch has to find the
    // right picture again.
    CClientDC dcWindow(&wnd);
    CClientDC dcButton(&button);
    for (int i = 0; i < 3; ++i) {
        dcWindow.SetPixel(100 + i, 5, RGB(0, 200, 0));
        dcButton.SetPixel(i, 1, RGB(200, 0, 0));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dcWindow.GetPixel(100 + i, 5), RGB(0, 200, 0));
        // The same coordinates as the button's pixels but in the window's own picture. The button
        // sits at (120, 80), so a pixel drawn without regard to its window would land here.
        EXPECT_NE(dcWindow.GetPixel(i, 1), RGB(200, 0, 0)) << "the control's pixel went into the window's picture";
    }
    button.DestroyWindow();
    for (auto& pChild : aChildren)
        pChild->DestroyWindow();
}

// A plan paints each member's outline twice, in the colours of its two fill
// sweeps: under the paint's cover scope the first is left out only where the
// second paints each of its pixels again, and the window shows what drawing
// every figure shows.
TEST_F(WindowDCTest, AFillPaintedOverBySameFigureIsLeftOutWithTheSamePixels)
{
    const POINT aQuad[] = {{62, 22}, {110, 25}, {105, 55}, {66, 50}};
    // One corner differs from aQuad by a single pixel, 63 for 62 across; aLower has one corner a
    // pixel lower, 23 for 22. Outlines this close must still count as different figures.
    const POINT aOther[] = {{63, 22}, {110, 25}, {105, 55}, {66, 50}};
    const POINT aLower[] = {{62, 23}, {110, 25}, {105, 55}, {66, 50}};
    // A star whose middle only the winding rule fills.
    const POINT aStar[] = {{86, 16}, {104, 60}, {58, 32}, {114, 32}, {68, 60}};
    // The same figure on the device at twice the zoom as aDouble at none.
    const POINT aHalf[] = {{31, 11}, {55, 12}, {52, 27}, {33, 25}};
    // Each corner is twice the one in aHalf: (31, 11) gives (62, 22) and (52, 27) gives (104, 54).
    const POINT aDouble[] = {{62, 22}, {110, 24}, {104, 54}, {66, 50}};
    // Draws a four-cornered figure and puts the former pen and brush back, since the pen dies with
    // the call and the next figure must not inherit either.
    const auto vFill = [](CDC& dc, const POINT* pPts, int nStyle, int nWidth, COLORREF crPen, CBrush* pBrush) {
        CPen pen(nStyle, nWidth, crPen);
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(pBrush);
        dc.Polygon(pPts, 4);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
    };
    CBrush white(RGB(255, 255, 255)), yellow(RGB(255, 255, 128));
    const auto vFillZoomed = [&](CDC& dc, int nWidth) {
        // The saved state brings back the unzoomed mapping, so the figure drawn after this one is
        // measured in device pixels again.
        const int nSaved = dc.SaveDC();
        // The extents below have no effect in the default MM_TEXT mode. With them one logical unit
        // becomes two pixels, and a pen 3 wide becomes 6.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(2, 2);
        vFill(dc, aHalf, PS_SOLID, nWidth, RGB(128, 128, 0), &white);
        dc.RestoreDC(nSaved);
    };
    CBrush* pHollow = CBrush::FromHandle(HBRUSH(GetStockObject(NULL_BRUSH)));
    struct Case
    {
        const char* pszName;
        std::function<void(CDC&)> draw;
        // How many fills the scope is expected to leave out while draw runs once.
        unsigned nLeftOut;
    };
    const Case aCases[] = {
        {"the second sweep over the first",
         [&](CDC& dc) {
             // The one case where a fill may go: same corners, same solid pen width, a solid brush
             // on top and nothing in between.
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             vFill(dc, aQuad, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
         },
         1},
        {"a hollow second figure",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &yellow);
             // The second figure has no inside, so the first one's yellow must stay visible.
             vFill(dc, aQuad, PS_SOLID, 1, RGB(0, 0, 0), pHollow);
         },
         0},
        {"a wider first pen",
         [&](CDC& dc) {
             // A pen 5 wide reaches about two pixels beyond the outline on either side, and the
             // second pen, 1 wide, doesn't cover that.
             vFill(dc, aQuad, PS_SOLID, 5, RGB(128, 128, 0), &white);
             vFill(dc, aQuad, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"a first pen as wide with mitred corners",
         [&](CDC& dc) {
             LOGBRUSH lb {};
             lb.lbStyle = BS_SOLID;
             lb.lbColor = RGB(128, 128, 0);
             // Mitred joins run out to a point, while the second pen's joins are round, so the
             // tips would be missing although both pens are 5 wide.
             CPen mitred(PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 5, &lb);
             CPen* pOldPen = dc.SelectObject(&mitred);
             CBrush* pOldBrush = dc.SelectObject(&white);
             dc.Polygon(aQuad, 4);
             dc.SelectObject(pOldBrush);
             dc.SelectObject(pOldPen);
             vFill(dc, aQuad, PS_SOLID, 5, RGB(0, 0, 0), &yellow);
         },
         0},
        {"a first pen of the same width drawn at twice the zoom",
         [&](CDC& dc) {
             // The first pen is 6 pixels wide after the zoom and the second 3, so equal numbers in
             // the calls don't mean equal outlines.
             vFillZoomed(dc, 3);
             vFill(dc, aDouble, PS_SOLID, 3, RGB(0, 0, 0), &yellow);
         },
         0},
        {"a one-wide first pen drawn at twice the zoom",
         [&](CDC& dc) {
             // Here the scaled width, 1 times 2, equals the second pen's 2, and still both figures
             // are expected to be drawn.
             vFillZoomed(dc, 1);
             vFill(dc, aDouble, PS_SOLID, 2, RGB(0, 0, 0), &yellow);
         },
         0},
        {"a second figure without a pen",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             vFill(dc, aQuad, PS_NULL, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"a dashed second pen",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             vFill(dc, aQuad, PS_DASH, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"another figure",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             vFill(dc, aOther, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"a figure moved down",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             vFill(dc, aLower, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"the second rule filling less",
         [&](CDC& dc) {
             CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
             CPen* pOldPen = dc.SelectObject(&pen);
             CBrush* pOldBrush = dc.SelectObject(&yellow);
             // The first rule fills the star's middle and the second leaves it open, so that
             // yellow comes from the first figure alone.
             dc.SetPolyFillMode(WINDING);
             dc.Polygon(aStar, 5);
             dc.SetPolyFillMode(ALTERNATE);
             dc.Polygon(aStar, 5);
             dc.SelectObject(pOldBrush);
             dc.SelectObject(pOldPen);
         },
         0},
        {"an exclusive-or figure before a line",
         [&](CDC& dc) {
             dc.SetROP2(R2_XORPEN);
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &yellow);
             // Back to plain copying for the line, and also for the cases that follow, which share
             // this DC.
             dc.SetROP2(R2_COPYPEN);
             dc.MoveTo(60, 40);
             dc.LineTo(120, 30);
         },
         0},
        {"a line between",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             // Both ends lie outside the quad, so parts of the line show even after the second
             // figure.
             dc.MoveTo(60, 40);
             dc.LineTo(120, 30);
             vFill(dc, aQuad, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"a narrower clip between",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             const int nSaved = dc.SaveDC();
             // The quad reaches to 110 across but the clip stops at 90, so the right part of the
             // first figure is not painted again.
             dc.IntersectClipRect(60, 20, 90, 60);
             vFill(dc, aQuad, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
             dc.RestoreDC(nSaved);
         },
         0},
        {"a pixel read between",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             EXPECT_EQ(dc.GetPixel(85, 38), RGB(255, 255, 255)) << "the read sees the figure drawn before it";
             vFill(dc, aQuad, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"the window scrolled while it waits",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             // The same area as the one compared below. The first figure has to be in the picture
             // before the scroll moves it 6 right and 3 down, where the second does not cover it.
             const RECT rcArea {55, 15, 125, 62};
             ::ScrollWindowEx(wnd.m_hWnd, 6, 3, &rcArea, &rcArea, nullptr, nullptr, 0);
             vFill(dc, aOther, PS_SOLID, 1, RGB(0, 0, 0), &yellow);
         },
         0},
        {"the window grown while it waits",
         [&](CDC& dc) {
             vFill(dc, aQuad, PS_SOLID, 1, RGB(128, 128, 0), &white);
             CRect rc;
             wnd.GetWindowRect(&rc);
             // SWP_NOMOVE makes the two zeros meaningless, so the window grows in place. The case
             // is drawn twice, 10 pixels more each time.
             wnd.SetWindowPos(nullptr, 0, 0, rc.Width() + 10, rc.Height() + 10, SWP_NOMOVE | SWP_NOZORDER);
             dc.FillSolidRect(0, 0, 1, 1, RGB(255, 255, 255));
         },
         0},
    };
    CClientDC dc(&wnd);
    const auto pixels = [&dc]() {
        std::vector<COLORREF> v;
        for (int y = 15; y < 62; ++y)
            for (int x = 55; x < 125; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    };
    for (const Case& c : aCases) {
        // Whitens columns 55 to 124 and rows 15 to 61, exactly what pixels() reads, so neither run
        // sees the figures of the one before.
        dc.FillSolidRect(55, 15, 70, 47, RGB(255, 255, 255));
        const unsigned nUnscoped = kvdc::nFillsCovered();
        c.draw(dc);
        EXPECT_EQ(kvdc::nFillsCovered(), nUnscoped) << c.pszName << ": outside the scope every figure is drawn";
        // The picture with every figure drawn is the reference for the scoped run.
        const std::vector<COLORREF> aDrawn = pixels();
        dc.FillSolidRect(55, 15, 70, 47, RGB(255, 255, 255));
        const unsigned nBefore = kvdc::nFillsCovered();
        {
            // The scope closes with this block, before the counter and the pixels are read. The
            // counter runs on through all cases, so the difference from nBefore is compared.
            const CFillCoverScope cover;
            c.draw(dc);
        }
        EXPECT_EQ(kvdc::nFillsCovered() - nBefore, c.nLeftOut) << c.pszName;
        EXPECT_EQ(pixels(), aDrawn) << c.pszName;
    }
}

} // namespace
