/*
 * Checks drawing calls on a memory DC by reading back pixels and comparing them with an earlier
 * reading, a fixed expectation or a second way of drawing the same thing; other tests look at
 * coordinate mapping, text measures, regions and the ownership of handles. The fixture gives each
 * of its tests a new DC with a 120 by 90 bitmap and a known pattern, and its helpers clear the
 * bitmap, copy its pixels or bound its ink. The state the calls share is the DC itself: pen,
 * brush, font, raster operation, mapping, clip and current position last from one call to the
 * next. Pixels are read in logical coordinates, so a reading in device pixels needs a one-to-one
 * mapping and no clip. Pens, brushes, fonts and bitmaps living on the stack have to be out of the
 * DC before they are destroyed.
 */
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A memory DC over a bitmap with a pattern painted on it, so that a raster
// operation that loses information shows in the pixels.
class DCTest : public ::testing::Test
{
protected:
    // The figures below are laid out for this size: lines to (119, 89) end on the last pixel, and
    // Pixels() numbers its entries by kW. A smaller bitmap would cut figures off and weaken the
    // comparisons.
    static constexpr int kW = 120, kH = 90;
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    // Paints a pattern in which neighbouring pixels differ in all three channels. Each channel
    // wraps at 256: pixel (40, 10) gets red 280 & 255 = 24, green 110 and blue 250.
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once, and the test body is then not run, so tests can
        // rely on a DC with its bitmap selected.
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, kW, kH));
        // The bitmap that the DC came with is kept, because TearDown has to put it back.
        pOld = dc.SelectObject(&bmp);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                dc.SetPixel(x, y, RGB((x * 7) & 255, (y * 11) & 255, ((x + y) * 5) & 255));
    }
    // Takes bmp out of the DC first and then deletes the DC. Members are destroyed in reverse
    // order, bmp before dc, so without this the bitmap would go while still selected.
    void TearDown() override
    {
        dc.SelectObject(pOld);
        dc.DeleteDC();
    }
    // Copies the bitmap row by row, so pixel (x, y) is entry y * kW + x; (3, 2) is entry 243. The
    // reading goes through dc and therefore follows its current mapping.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    }
    // The rectangle is in logical units and subject to the clip, so it covers the whole bitmap
    // just when the mapping is one to one and no clip is set.
    void Clear(COLORREF c)
    {
        CRect r(0, 0, kW, kH);
        dc.FillSolidRect(&r, c);
    }
    // Bounds of the pixels that differ from colour c.
    CRect Inked(COLORREF c) const
    {
        // Starts inside out, so that the first differing pixel sets all four sides. If none
        // differs, the result stays (120, 90, -1, -1), which IsRectEmpty reports as empty.
        CRect r(kW, kH, -1, -1);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (dc.GetPixel(x, y) != c) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    // Right and bottom lie one past the last inked pixel, as in GDI rectangles: a
                    // single pixel at (10, 10) gives (10, 10, 11, 11).
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
};

// Draws each figure twice in the same operation and expects the pattern back, for two pen widths,
// with and without a filling brush, in three operations. Rubber-band drawing depends on this
// property.
TEST_F(DCTest, ReversibleRasterOperationsEraseThemselvesPixelForPixel)
{
    // The edges of this shape cross one another. A crossing pixel has to come out the same in both
    // drawings, or the second would not undo the first.
    POINT poly[] = {{10, 10}, {100, 20}, {30, 80}, {90, 70}, {15, 40}};
    struct Figure
    {
        const char* name;
        std::function<void(CDC&)> draw;
    };
    std::vector<Figure> figures = {
        {"line", [](CDC& d) { d.MoveTo(5, 5); d.LineTo(110, 80); }},
        {"polyline", [&](CDC& d) { d.Polyline(poly, 5); }},
        {"rectangle", [](CDC& d) { d.Rectangle(10, 10, 100, 70); }},
        {"ellipse", [](CDC& d) { d.Ellipse(20, 15, 90, 75); }},
        {"self-crossing polygon", [&](CDC& d) { d.Polygon(poly, 5); }},
        {"arc", [](CDC& d) { d.Arc(10, 10, 100, 80, 100, 45, 55, 10); }},
        {"pie", [](CDC& d) { d.Pie(10, 10, 100, 80, 100, 45, 10, 45); }},
    };
    // Each of these undoes itself. With XOR a red of 24 under a pen of 200 becomes 24 ^ 200 = 208,
    // and 208 ^ 200 is 24 again; NOT inverts twice, and NOTXOR combines the two.
    int rops[] = {R2_XORPEN, R2_NOT, R2_NOTXORPEN};
    CPen pen(PS_SOLID, 1, RGB(200, 60, 20));
    CPen wide(PS_SOLID, 5, RGB(20, 160, 220));
    CBrush brush(RGB(90, 200, 40));
    for (CPen* pPen : {&pen, &wide})
        for (bool bFilled : {false, true})
            for (int nRop : rops)
                for (const Figure& f : figures) {
                    // Read again for each figure, so that one figure failing to erase itself does
                    // not make the following ones fail too.
                    std::vector<COLORREF> before = Pixels();
                    CPen* pOldPen = dc.SelectObject(pPen);
                    // The null brush leaves the inside untouched, so the unfilled pass tests the
                    // outline alone. The two calls return different pointer types, which is why
                    // the old brush is held as the base class and later put back by its handle.
                    CGdiObject* pOldBrush = bFilled ? dc.SelectObject(&brush) : dc.SelectStockObject(NULL_BRUSH);
                    int nOldRop = dc.SetROP2(nRop);
                    f.draw(dc);
                    // Without this check a figure that draws nothing would pass the comparison
                    // after the second drawing.
                    EXPECT_NE(Pixels(), before) << f.name << " drew nothing";
                    f.draw(dc);
                    EXPECT_EQ(Pixels(), before) << f.name << " rop " << nRop << " filled " << bFilled;
                    dc.SetROP2(nOldRop);
                    dc.SelectObject(pOldPen);
                    dc.SelectObject((HGDIOBJ)pOldBrush->m_hObject);
                }
}

// Runs one list of steps twice, once with a pixel read after each step and once without, and
// expects equal bitmaps. Work that the DC puts off or joins together must therefore not show in
// the result.
TEST_F(DCTest, APassOfManyCallsLeavesThePixelsOfEachCallDrawnOnItsOwn)
{
    // One run draws every step straight after the other; the other looks at
    // the pixels after each step, so every step paints afresh.
    CPen pen(PS_SOLID, 1, RGB(200, 60, 20));
    CPen wide(PS_SOLID, 4, RGB(20, 160, 220));
    CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
    CPen twoWide(PS_SOLID, 2, RGB(200, 60, 20));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 90, 0));
    CBrush solid(RGB(250, 240, 10));
    CFont turned;
    LOGFONT lf {};
    lf.lfHeight = 14;
    // Escapement counts tenths of a degree, so 300 turns the text by 30 degrees.
    lf.lfEscapement = 300;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    ASSERT_TRUE(turned.CreateFontIndirect(&lf));
    CDC src;
    ASSERT_TRUE(src.CreateCompatibleDC(&dc));
    CBitmap sbmp;
    sbmp.CreateCompatibleBitmap(&src, 16, 12);
    // The source bitmap is selected before it is painted, since SetPixel draws on the bitmap in
    // the DC. Its colours stay within a byte: at most 15 * 15 = 225 and 11 * 20 = 220.
    CBitmap* pOldSrc = src.SelectObject(&sbmp);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            src.SetPixel(x, y, RGB(x * 15, y * 20, 140));
    // The steps form a sequence and are not independent: each takes over the pen, brush,
    // operation, clip and current position left by those before. The second, for instance, draws
    // from (110, 60), where the first one stopped. Moving or removing a step changes what later
    // ones test. They hold the pens, brushes, font and source DC by reference, so these must
    // outlive both runs.
    const std::vector<std::function<void(CDC&)>> steps = {
        [&](CDC& d) { d.SelectObject(&pen); d.MoveTo(3, 4); d.LineTo(110, 60); },
        [&](CDC& d) { d.LineTo(20, 85); },
        [&](CDC& d) { d.SelectObject(&wide); d.SelectObject(&solid); d.Ellipse(30, 20, 90, 70); },
        [&](CDC& d) { d.SetROP2(R2_XORPEN); d.MoveTo(0, 45); d.LineTo(119, 45); },
        [&](CDC& d) { d.SetROP2(R2_NOT); d.Rectangle(40, 10, 100, 50); },
        [&](CDC& d) { d.SetROP2(R2_COPYPEN); d.SelectObject(&dashed); d.SelectObject(&hatch); d.Rectangle(5, 50, 60, 88); },
        [&](CDC& d) { d.SetTextColor(RGB(128, 0, 128)); d.SetBkMode(TRANSPARENT); d.TextOut(12, 30, CString("Ridge 12")); },
        [&](CDC& d) { d.BitBlt(70, 60, 16, 12, &src, 0, 0, SRCINVERT); },
        [&](CDC& d) { d.SetPixel(7, 7, RGB(1, 2, 3)); d.SelectObject(&pen); d.Arc(60, 5, 115, 60, 115, 30, 60, 30); },
        [&](CDC& d) { d.IntersectClipRect(20, 20, 80, 80); d.MoveTo(0, 0); d.LineTo(119, 89); },
        [&](CDC& d) { d.SelectClipRgn(nullptr); d.SetBkMode(OPAQUE); d.TextOut(50, 70, CString("Ridge 12")); },
        // Lines one after the other, their pen and clip changing between them.
        [&](CDC& d) { d.SelectObject(&pen); d.MoveTo(2, 80); d.LineTo(60, 10); },
        [&](CDC& d) { d.SelectObject(&wide); d.LineTo(100, 85); },
        [&](CDC& d) { d.IntersectClipRect(30, 30, 70, 70); d.LineTo(5, 5); },
        [&](CDC& d) { d.SelectClipRgn(nullptr); d.SelectObject(&pen); d.LineTo(115, 40); },
        [&](CDC& d) { d.SelectObject(&solid); d.Rectangle(8, 60, 30, 80); d.LineTo(40, 88); },
        // Figures, texts and lines of a plan one after the other: none keeps
        // what the one before set (background, brush, font, turn, clip).
        [&](CDC& d) { d.SelectObject(&dashed); d.SetBkMode(OPAQUE); d.SetBkColor(RGB(10, 200, 10)); d.Arc(10, 10, 70, 70, 70, 40, 10, 40); },
        [&](CDC& d) { d.SetBkMode(TRANSPARENT); d.SetTextColor(RGB(0, 0, 200)); d.TextOut(20, 40, CString("Hip 3")); },
        [&](CDC& d) { d.SelectObject(&pen); d.MoveTo(0, 20); d.LineTo(119, 60); },
        [&](CDC& d) { d.SelectObject(&turned); d.TextOut(60, 60, CString("Valley")); },
        [&](CDC& d) { d.LineTo(10, 85); },
        [&](CDC& d) { d.SelectObject(&solid); d.Ellipse(70, 10, 110, 40); },
        [&](CDC& d) { d.SelectObject(&wide); d.Arc(20, 50, 80, 88, 20, 70, 80, 70); },
        [&](CDC& d) { d.SetBkMode(OPAQUE); d.TextOut(5, 5, CString("Eaves")); },
        [&](CDC& d) { d.IntersectClipRect(0, 0, 60, 45); d.TextOut(5, 30, CString("Ridge")); d.Arc(0, 0, 119, 89, 119, 45, 0, 45); },
        [&](CDC& d) { d.SelectClipRgn(nullptr); d.SelectObject(&dashed); d.MoveTo(0, 89); d.LineTo(119, 0); },
        // Lines and arcs in one pen with texts between them, in an opaque
        // background: each figure has its own pen again after a text's.
        [&](CDC& d) { d.SelectObject(&pen); d.SetBkMode(OPAQUE); d.Arc(5, 5, 60, 60, 60, 30, 5, 30); },
        [&](CDC& d) { d.TextOut(30, 12, CString("Apex")); d.Arc(40, 20, 110, 80, 40, 50, 110, 50); },
        [&](CDC& d) { d.TextOut(8, 60, CString("Hip")); d.MoveTo(0, 60); d.LineTo(119, 75); },
        [&](CDC& d) { d.SelectObject(&wide); d.Arc(30, 30, 90, 88, 90, 60, 60, 30); d.SetBkMode(TRANSPARENT); },
        // A thin pen twice as large on the device, then a pen two units wide
        // at one to one: the same width on the device, yet the first stays a
        // thin line and the second is wide.
        [&](CDC& d) { d.SetMapMode(MM_ANISOTROPIC); d.SetWindowExt(1, 1); d.SetViewportExt(2, 2); d.SelectObject(&pen); d.MoveTo(3, 10); d.LineTo(55, 12); d.Arc(10, 10, 50, 40, 50, 25, 10, 25); },
        [&](CDC& d) { d.SetMapMode(MM_TEXT); d.SelectObject(&twoWide); d.MoveTo(4, 50); d.LineTo(115, 58); d.Arc(10, 30, 100, 85, 10, 55, 100, 55); },
    };
    // Paints the pattern, plays all steps and returns the final pixels. The pixel read between
    // steps has its answer thrown away; asking is what matters, since an answer needs the drawing
    // so far to be in the bitmap.
    auto run = [&](bool bLookBetween) {
        // Both runs need the same start, and the previous run has left its drawing here. The
        // repainting comes before SaveDC, while the attributes are still those the test began
        // with.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                dc.SetPixel(x, y, RGB((x * 7) & 255, (y * 11) & 255, ((x + y) * 5) & 255));
        // Saving and restoring gives the second run the same pen, brush, mapping and clip as the
        // first. It also takes the local pens, brushes and font out of the DC before they are
        // destroyed.
        const int nSaved = dc.SaveDC();
        for (const auto& step : steps) {
            step(dc);
            if (bLookBetween)
                dc.GetPixel(0, 0);
        }
        dc.RestoreDC(nSaved);
        return Pixels();
    };
    const std::vector<COLORREF> looked = run(true);
    const std::vector<COLORREF> straight = run(false);
    EXPECT_EQ(straight, looked);
    // sbmp is declared after src and so destroyed before it; it has to be out of the DC by then.
    src.SelectObject(pOldSrc);
}

// Draws the same five segments once with LineTo and once as separate two-point polylines, in a
// thin, a wide and a flat-capped pen, and expects identical pixels.
TEST_F(DCTest, LinesDrawTheSamePixelsAsTwoPointPolylines)
{
    CPen thin(PS_SOLID, 1, RGB(200, 60, 20));
    CPen wide(PS_SOLID, 5, RGB(20, 160, 220));
    // Flat caps end a wide line at its end point instead of rounding it off beyond. A LineTo that
    // treated the caps differently from Polyline, or joined its segments into one path, could show
    // at the corners here.
    CPen flat(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, RGB(0, 90, 0));
    const POINT aPts[] = {{3, 4}, {110, 60}, {20, 85}, {20, 10}, {90, 10}, {60, 70}};
    for (CPen* pPen : {&thin, &wide, &flat}) {
        auto draw = [&](bool bPolylines) {
            Clear(RGB(255, 255, 255));
            // This local hides the fixture's pOld, which must keep holding the original bitmap for
            // TearDown.
            CPen* pOld = dc.SelectObject(pPen);
            // Sets the start for the LineTo pass. Polyline neither uses nor moves the current
            // position, so it is handed both ends of each segment.
            dc.MoveTo(aPts[0]);
            for (size_t i = 1; i < std::size(aPts); ++i) {
                if (bPolylines)
                    dc.Polyline(&aPts[i - 1], 2);
                else
                    dc.LineTo(aPts[i]);
            }
            dc.SelectObject(pOld);
            return Pixels();
        };
        const std::vector<COLORREF> polylines = draw(true);
        EXPECT_EQ(draw(false), polylines);
    }
}

// The line from x = 10 to x = 20 inks 10 to 19 and leaves 20 white, yet the current position
// becomes (20, 10). A following LineTo would start with that pixel, so joined lines do not paint
// the shared point twice.
TEST_F(DCTest, CopyPenLinesLeaveOutTheirLastPixel)
{
    Clear(RGB(255, 255, 255));
    dc.MoveTo(10, 10);
    dc.LineTo(20, 10);
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(19, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(20, 10), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(20, 10));
}

// Right and bottom are exclusive: Rectangle(10, 10, 30, 20) inks columns 10 to 29 and rows 10 to
// 19.
TEST_F(DCTest, RectangleCoversItsLeftTopButNotItsRightBottomEdge)
{
    Clear(RGB(255, 255, 255));
    dc.Rectangle(10, 10, 30, 20);
    // The white inside does not count as ink, but the black frame touches all four sides and so
    // gives the full bounds.
    EXPECT_EQ(Inked(RGB(255, 255, 255)), CRect(10, 10, 30, 20));
    // The default brush is white: the inside stays white, the frame is black.
    EXPECT_EQ(dc.GetPixel(29, 19), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(15, 15), RGB(255, 255, 255));
}

// Draws one arc with the same start and end in both directions and tells them apart by the parts
// of the bitmap that are inked.
TEST_F(DCTest, ArcRunsCounterclockwiseUnlessToldOtherwise)
{
    const COLORREF white = RGB(255, 255, 255);
    struct Case
    {
        int nDir;
        bool bUpperHalf;
        bool bLowerHalf;
    };
    // From the east point to the north point: a quarter above the centre
    // counterclockwise, three quarters through the lower half clockwise.
    for (Case c : {Case {AD_COUNTERCLOCKWISE, true, false}, Case {AD_CLOCKWISE, true, true}}) {
        Clear(white);
        dc.SetArcDirection(c.nDir);
        // The box gives a centre of (60, 45) with radii 40 and 35. The last two points give
        // directions from the centre and need not lie on the ellipse: (60, 0) is above its top at
        // y = 10 and still means north.
        dc.Arc(20, 10, 100, 80, 100, 45, 60, 0);
        // Looks at two areas clear of the end points: rows from 50 down, below the centre row 45,
        // and the upper left, with x under 55 and y under 40.
        bool bLower = false, bLeft = false;
        for (int y = 50; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                bLower |= dc.GetPixel(x, y) != white;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 55; ++x)
                bLeft |= dc.GetPixel(x, y) != white;
        EXPECT_EQ(bLower, c.bLowerHalf) << c.nDir;
        // The short quarter from east to north stays in the upper right, while the clockwise way
        // passes south and west first. The left area is thus inked exactly when the lower one is,
        // and the same flag serves for both.
        EXPECT_EQ(bLeft, c.bLowerHalf) << c.nDir;
    }
    dc.SetArcDirection(AD_COUNTERCLOCKWISE);
}

// Draws one string in four alignments and checks that its ink stays in the box computed from the
// measured extent and the font's ascent and descent.
TEST_F(DCTest, TextAlignmentPlacesTheExtentAroundTheReferencePoint)
{
    const COLORREF white = RGB(255, 255, 255);
    CFont font;
    LOGFONT lf {};
    // A negative height asks for the size of the characters without internal leading, a positive
    // one for the whole cell. That is why the cell height below may exceed 16 but not fall short
    // of it.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* pOldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    // Four letters must measure more than three times one letter, which shows that the extent
    // follows the whole string.
    CSize ext = dc.GetTextExtent("WWWW");
    CSize extOne = dc.GetTextExtent("W");
    EXPECT_GT(ext.cx, 3 * extOne.cx);
    TEXTMETRIC tm {};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(ext.cy, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 16);
    struct Case
    {
        UINT nAlign;
        int x, y;
        CRect expected; // the box the ink must lie in
    };
    // Each box is worked out from the reference point: for right alignment 110 is the right edge,
    // and for the baseline the top lies one ascent above 50. The centred box has a pixel to spare
    // on either side because halving rounds down: a width of 61 gives 60 - 30 - 1 = 29 to 60 + 30
    // + 1 = 91.
    Case cases[] = {
        {TA_LEFT | TA_TOP, 10, 10, CRect(10, 10, 10 + ext.cx, 10 + ext.cy)},
        {TA_RIGHT | TA_TOP, 110, 10, CRect(110 - ext.cx, 10, 110, 10 + ext.cy)},
        {TA_CENTER | TA_BOTTOM, 60, 80, CRect(60 - ext.cx / 2 - 1, 80 - ext.cy, 60 + ext.cx / 2 + 1, 80)},
        {TA_LEFT | TA_BASELINE, 10, 50, CRect(10, 50 - tm.tmAscent, 10 + ext.cx, 50 + tm.tmDescent)},
    };
    for (const Case& c : cases) {
        Clear(white);
        dc.SetTextAlign(c.nAlign);
        dc.TextOut(c.x, c.y, CString("WWWW"));
        CRect ink = Inked(white);
        // UnionRect leaves an empty rectangle out of account, so text that drew nothing would pass
        // the comparison below without this check.
        EXPECT_FALSE(ink.IsRectEmpty()) << c.nAlign;
        CRect both;
        // The union equals the expected box exactly when the ink does not reach beyond it on any
        // side.
        both.UnionRect(&ink, &c.expected);
        EXPECT_EQ(both, c.expected) << "align " << c.nAlign << " ink " << ink.left << "," << ink.top << ","
                                    << ink.right << "," << ink.bottom;
        // The ink fills most of the width: the text is not drawn elsewhere.
        EXPECT_GT(ink.Width(), ext.cx * 3 / 4) << c.nAlign;
    }
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SelectObject(pOldFont);
}

// A plan's texts are drawn with the y axis turned up: the escapement then
// turns the other way round on the screen, so that a text along a wall
// drawn upwards reads upwards.
TEST_F(DCTest, EscapementTurnsTextWithTheLogicalAxes)
{
    const COLORREF white = RGB(255, 255, 255);
    struct Case
    {
        const char* pszName;
        int nMapMode;
        int nEscapement;
        bool bReadsUp;
    };
    const Case cases[] = {
        {"screen axes, +90 degrees", MM_TEXT, 900, true},
        {"screen axes, -90 degrees", MM_TEXT, -900, false},
        {"y axis up, +90 degrees", MM_LOMETRIC, 900, false},
        {"y axis up, -90 degrees", MM_LOMETRIC, -900, true},
    };
    // In device pixels, the middle of the bitmap, so that the text has room whichever way it runs.
    const POINT ptRef {60, 45};
    for (const Case& c : cases) {
        Clear(white);
        dc.SetMapMode(c.nMapMode);
        // The same pixel has different logical coordinates in each mapping mode. Converting it
        // after SetMapMode keeps the reference point in one place for all cases.
        POINT pt = ptRef;
        dc.DPtoLP(&pt);
        // Finds how many logical units 14 pixels are, so that the letters are about equally large
        // in both modes. Taking the difference of two points removes any origin, and abs removes
        // the sign that an upward y axis brings. At 96 pixels an inch, 14 pixels are about 37
        // tenths of a millimetre.
        POINT aHeight[2] = {{0, 0}, {0, 14}};
        dc.DPtoLP(aHeight, 2);
        CFont font;
        LOGFONT lf {};
        lf.lfHeight = -std::abs(aHeight[1].y - aHeight[0].y);
        lf.lfEscapement = lf.lfOrientation = c.nEscapement;
        // Asks for the turn to follow the orientation of the axes. The two y-up cases expect the
        // opposite direction to the screen cases for the same angle.
        lf.lfClipPrecision = CLIP_LH_ANGLES;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        CFont* pOldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(pt.x, pt.y, CString("WWW"));
        dc.SelectObject(pOldFont);
        // Inked here and Clear in the next round work in pixels, so the one-to-one mapping has to
        // be back first.
        dc.SetMapMode(MM_TEXT);
        const CRect ink = Inked(white);
        ASSERT_FALSE(ink.IsRectEmpty()) << c.pszName;
        if (c.bReadsUp) {
            // Running up from the reference point, the letters' feet to the right.
            EXPECT_LE(ink.bottom, ptRef.y + 1) << c.pszName;
            EXPECT_GE(ink.left, ptRef.x - 1) << c.pszName;
        } else {
            // Text running down has its first letter at the reference point and the letters' feet
            // to the left. One pixel of slack is allowed for smoothing and rounding at the edge.
            EXPECT_GE(ink.top, ptRef.y - 1) << c.pszName;
            EXPECT_LE(ink.right, ptRef.x + 1) << c.pszName;
        }
        // Three wide letters in a row are wider than high unless they have been turned by a
        // quarter.
        EXPECT_GT(ink.Height(), ink.Width()) << c.pszName;
    }
}

// Checks first the measuring of two lines, then the placing of one line in a corner of a box.
TEST_F(DCTest, DrawTextCalculatesAndAlignsLines)
{
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT measures without drawing and enlarges the rectangle to fit. The empty rectangle
    // passed in has to come back two line heights tall, with the line break counted because
    // DT_SINGLELINE is not given.
    int h = dc.DrawText(CString("one\ntwo"), &calc, DT_CALCRECT);
    TEXTMETRIC tm {};
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(h, 2 * tm.tmHeight);
    EXPECT_EQ(calc.Height(), 2 * tm.tmHeight);
    EXPECT_GT(calc.Width(), 0);
    Clear(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, kW, kH);
    // DT_BOTTOM takes effect just together with DT_SINGLELINE. The two letters must then lie
    // wholly in the lower right quarter, right of 60 and below 45.
    dc.DrawText(CString("Ab"), &box, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    CRect ink = Inked(RGB(255, 255, 255));
    EXPECT_GT(ink.left, kW / 2);
    EXPECT_GT(ink.top, kH / 2);
}

// Checks a fixed metric mapping both ways, then a freely scaled one with a flipped y axis and a
// moved origin.
TEST_F(DCTest, MetricMappingTurnsTheYAxisUp)
{
    dc.SetMapMode(MM_LOMETRIC);
    // A unit of this mode is a tenth of a millimetre, so 254 units are one inch and must map to
    // the DC's pixels per inch. The logical y of -254 lies below the origin and has to come out as
    // a positive device distance.
    POINT pts[] = {{0, 0}, {254, -254}};
    dc.LPtoDP(pts, 2);
    EXPECT_EQ(pts[1].x - pts[0].x, dc.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(pts[1].y - pts[0].y, dc.GetDeviceCaps(LOGPIXELSY));
    dc.DPtoLP(pts, 2);
    EXPECT_EQ(pts[1].x, 254);
    EXPECT_EQ(pts[1].y, -254);
    // The mode comes first, since the fixed modes ignore attempts to set extents.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(50, -50);
    dc.SetViewportOrg(10, 80);
    // Worked through: x = 40 * 50 / 100 + 10 = 30, and y = 40 * -50 / 100 + 80 = 60.
    POINT p {40, 40};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 60);
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
}

// A logical point that maps halfway between two pixels lands on the one
// farther from zero; any other lands on the nearer one, on either side of
// the origin and of the mapping's offset.
TEST_F(DCTest, APointHalfwayBetweenPixelsLandsOnTheOneFartherFromZero)
{
    // The expected pixel is nLogical / nUnitsPerPixel + nViewOrg, rounded once at the end. With
    // the origin at 10, a logical -1 at two units a pixel is 9.5 and gives 10; rounding -0.5 to -1
    // before adding the origin would give 9. Likewise 1 with the origin at -10 is -9.5 and gives
    // -10.
    const struct
    {
        const char* pszWhat;
        int nUnitsPerPixel;
        int nViewOrg;
        int nLogical;
        LONG nDevice;
    } aCases[] = {
        {"a half above zero", 2, 0, 1, 1},
        {"one and a half", 2, 0, 3, 2},
        {"a half below zero", 2, 0, -1, -1},
        {"one and a half below zero", 2, 0, -3, -2},
        {"a whole pixel", 2, 0, 4, 2},
        {"a half before an origin moved right", 2, 10, -1, 10},
        {"a half past an origin moved left", 2, -10, 1, -10},
        {"a quarter past a pixel", 4, 0, 5, 1},
        {"three quarters past a pixel", 4, 0, 7, 2},
        {"three quarters below zero", 4, 0, -3, -1},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        // The mapping of one case is undone before the next, whose extents and origin would
        // otherwise start from it.
        const int nSaved = dc.SaveDC();
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(c.nUnitsPerPixel, c.nUnitsPerPixel);
        dc.SetViewportExt(1, 1);
        dc.SetViewportOrg(c.nViewOrg, 0);
        POINT pt {c.nLogical, 0};
        dc.LPtoDP(&pt);
        EXPECT_EQ(pt.x, c.nDevice);
        dc.RestoreDC(nSaved);
    }
}

// Swaps a pen, a brush and a font in by raw handle and checks that the object returned carries the
// handle that was selected before.
TEST_F(DCTest, SelectingByHandleGivesTheFrameworkObjectItReplaced)
{
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    CFont font;
    // The size is in tenths of a point, so 90 asks for a 9 point font.
    ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
    struct Case
    {
        CGdiObject* pObject;
        // Reads the handle from the DC anew at each call, so the same function serves before the
        // change, after it and after the way back.
        std::function<HGDIOBJ()> current;
    };
    const Case aCases[] = {
        {&pen, [&] { return HGDIOBJ(dc.GetCurrentPen()->m_hObject); }},
        {&brush, [&] { return HGDIOBJ(dc.GetCurrentBrush()->m_hObject); }},
        {&font, [&] { return HGDIOBJ(dc.GetCurrentFont()->m_hObject); }},
    };
    for (const Case& c : aCases) {
        const HGDIOBJ hBefore = c.current();
        CGdiObject* pOld = CDC::SelectGdiObject(dc.GetSafeHdc(), c.pObject->m_hObject);
        ASSERT_NE(pOld, nullptr);
        EXPECT_EQ(pOld->m_hObject, hBefore);
        EXPECT_EQ(c.current(), c.pObject->m_hObject);
        // Puts the previous object back, which tests the way back and also frees the local pen,
        // brush or font for destruction.
        CDC::SelectGdiObject(dc.GetSafeHdc(), pOld->m_hObject);
        EXPECT_EQ(c.current(), hBefore);
    }
    // Without a DC there is nothing to replace, and the answer is null.
    EXPECT_EQ(CDC::SelectGdiObject(nullptr, pen.m_hObject), nullptr);
}

// A pen object let go of its handle (as a pen handed on is) is no longer what
// the handle selects back: the DC hands over a wrapper of the handle, and
// the object that took the handle next is found as its owner.
TEST_F(DCTest, AHandleLetGoOfIsNoLongerItsFormerObjects)
{
    CPen first(PS_SOLID, 1, RGB(1, 2, 3));
    const HGDIOBJ h = first.m_hObject;
    CPen* pOld = dc.SelectObject(&first);
    // While the object still owns its handle, the DC returns that very object and not merely one
    // with an equal handle.
    EXPECT_EQ(dc.SelectObject(pOld), &first);
    // The pen itself lives on after this; only its tie to the object is cut. From here until
    // Attach below no CPen of this test owns the handle.
    first.Detach();
    CPen* pWrapper = CPen::FromHandle(HPEN(h));
    ASSERT_NE(pWrapper, nullptr);
    EXPECT_NE(pWrapper, &first);
    EXPECT_EQ(pWrapper->m_hObject, h);
    CPen next;
    // Takes over ownership, so the pen is deleted along with next when the test ends.
    next.Attach(h);
    EXPECT_EQ(CPen::FromHandle(HPEN(h)), &next);
}

// Changes pen, operation and clip after a save and expects all three back after the restore.
TEST_F(DCTest, SaveAndRestoreBringBackObjectsAndAttributes)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    // Set to something other than the default before saving, so that a restore which merely resets
    // the DC would be noticed.
    dc.SetROP2(R2_XORPEN);
    int n = dc.SaveDC();
    dc.SelectStockObject(BLACK_PEN);
    dc.SetROP2(R2_COPYPEN);
    dc.IntersectClipRect(0, 0, 10, 10);
    ASSERT_TRUE(dc.RestoreDC(n));
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, red.m_hObject);
    CRect clip;
    // Nothing was clipped at the time of the save, so the clip box must be the whole bitmap again
    // and not the 10 by 10 corner.
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(0, 0, kW, kH));
    // Restoring removes the saved level, so the same number is refused a second time.
    EXPECT_FALSE(dc.RestoreDC(n));
    // red is destroyed at the end of this body, before TearDown deletes the DC, and must not be
    // selected then.
    dc.SelectStockObject(BLACK_PEN);
    dc.SetROP2(R2_COPYPEN);
}

TEST_F(DCTest, ClipRectangleKeepsDrawingInside)
{
    Clear(RGB(255, 255, 255));
    dc.IntersectClipRect(20, 20, 40, 40);
    CBrush black(RGB(0, 0, 0));
    CRect all(0, 0, kW, kH);
    dc.FillRect(&all, &black);
    // The clip has to go before the reading: GDI's GetPixel answers CLR_INVALID outside the clip,
    // and Inked would count that as ink.
    dc.SelectClipRgn(nullptr);
    EXPECT_EQ(Inked(RGB(255, 255, 255)), CRect(20, 20, 40, 40));
}

// Checks XOR and plain copies between two memory DCs, then a copy enlarged to twice the size.
TEST_F(DCTest, BlockTransfersApplyTheirRasterOperation)
{
    CDC src;
    ASSERT_TRUE(src.CreateCompatibleDC(&dc));
    CBitmap sbmp;
    sbmp.CreateCompatibleBitmap(&src, 20, 10);
    CBitmap* pOldSrc = src.SelectObject(&sbmp);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            src.SetPixel(x, y, RGB(x * 12, y * 25, 77));
    std::vector<COLORREF> before = Pixels();
    // Kept from before the transfer, since the pixel is overwritten by it.
    COLORREF d = dc.GetPixel(33, 14);
    // The target starts at (30, 10), so its pixel (33, 14) meets source pixel (3, 4). There
    // RGB(231, 154, 235) ^ RGB(36, 100, 77) is RGB(195, 254, 166). The mask leaves the three
    // colour bytes of the COLORREF.
    dc.BitBlt(30, 10, 20, 10, &src, 0, 0, SRCINVERT);
    EXPECT_EQ(dc.GetPixel(33, 14), (d ^ src.GetPixel(3, 4)) & 0xFFFFFF);
    // The same XOR again has to bring back the whole bitmap, including the pixels around the
    // block.
    dc.BitBlt(30, 10, 20, 10, &src, 0, 0, SRCINVERT);
    EXPECT_EQ(Pixels(), before);
    dc.BitBlt(30, 10, 20, 10, &src, 0, 0, SRCCOPY);
    EXPECT_EQ(dc.GetPixel(35, 12), src.GetPixel(5, 2));
    // Source pixels become two by two blocks, so (10, 6) falls in the block of source pixel (5,
    // 3).
    dc.StretchBlt(0, 0, 40, 20, &src, 0, 0, 20, 10, SRCCOPY);
    EXPECT_EQ(dc.GetPixel(10, 6), src.GetPixel(5, 3));
    src.SelectObject(pOldSrc);
}

TEST_F(DCTest, StretchDIBitsReadsBottomUpRows)
{
    // A 2x2 24-bit DIB, bottom row first, rows padded to four bytes.
    BYTE bits[] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    BITMAPINFO bmi {};
    // A positive height marks the rows as stored from the bottom up. Two pixels of three bytes
    // make 6 bytes, padded to 8 for each row.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // The result counts the source rows used, 2, and not the 4 rows painted. Each source pixel
    // covers two by two pixels of the target, so the four corners show the four source pixels.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dc.GetPixel(0, 3), RGB(255, 0, 0));   // bottom left
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 255, 0));   // bottom right
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 255));   // top left
    EXPECT_EQ(dc.GetPixel(3, 0), RGB(255, 255, 255));
}

TEST(DCRegionTest, CombinedRegionsAnswerPointQueries)
{
    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into a region that must already exist, hence the empty one. Each call
    // replaces what c held before, so it can be used again for every mode.
    c.CreateRectRgn(0, 0, 0, 0);
    struct Case
    {
        int nMode;
        POINT inside;
        POINT outside;
    };
    // The squares overlap from 5 to 10: (7, 7) lies in both, (2, 2) just in a, (12, 12) just in b.
    // For the union, (2, 12) is in neither square but within their bounds of 0 to 15, so a region
    // that kept just its bounding box would fail.
    for (Case k : {Case {RGN_AND, {7, 7}, {2, 2}}, Case {RGN_OR, {12, 12}, {2, 12}}, Case {RGN_XOR, {2, 2}, {7, 7}},
                   Case {RGN_DIFF, {2, 2}, {12, 12}}}) {
        EXPECT_NE(c.CombineRgn(&a, &b, k.nMode), ERROR);
        EXPECT_TRUE(c.PtInRegion(k.inside)) << k.nMode;
        EXPECT_FALSE(c.PtInRegion(k.outside)) << k.nMode;
    }
    CRect box;
    c.CombineRgn(&a, &b, RGN_OR);
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 15, 15));
}

} // namespace

TEST_F(DCTest, DiagonalHatchesRiseOrFallAsTheirNamesSay)
{
    // Along a hatch line the next black pixel to the right is one row up
    // for the rising hatch and one row down for the falling one.
    struct Case { const char* pszName; int nHatch; int dy; } aCases[] = {
        {"rising", HS_BDIAGONAL, -1},
        {"falling", HS_FDIAGONAL, 1},
    };
    for (const Case& c : aCases)
    {
        Clear(RGB(255, 255, 255));
        CBrush brush;
        brush.CreateHatchBrush(c.nHatch, RGB(0, 0, 0));
        CRect rc(0, 0, kW, kH);
        dc.FillRect(&rc, &brush);
        // Counts black neighbours in the expected diagonal direction and in the opposite one. The
        // first count must not be zero, or a brush that paints nothing would pass; the second must
        // be zero, or the hatch would be crossed or run the wrong way.
        int nAlong = 0, nAgainst = 0;
        // The margin keeps the neighbours at x + 1 and y plus or minus 1 inside the bitmap.
        for (int y = 10; y < kH - 10; ++y)
            for (int x = 10; x < kW - 10; ++x)
                if (dc.GetPixel(x, y) == RGB(0, 0, 0))
                {
                    nAlong += dc.GetPixel(x + 1, y + c.dy) == RGB(0, 0, 0) ? 1 : 0;
                    nAgainst += dc.GetPixel(x + 1, y - c.dy) == RGB(0, 0, 0) ? 1 : 0;
                }
        EXPECT_GT(nAlong, 0) << c.pszName;
        EXPECT_EQ(nAgainst, 0) << c.pszName;
    }
}

// A memory DC that a CDC made for itself goes with it, as the framework's
// does; one it was handed, or let go of, stays for whoever holds it.
TEST_F(DCTest, AMemoryDCGoesWithTheCDCThatMadeIt)
{
    enum Held { Made, MadeThenLetGo, MadeThenDeleted, Attached };
    const struct
    {
        const char* pszWhat;
        Held held;
        // True where the handle has to outlive the CDC. The DeleteDC at the end of the loop then
        // succeeds and also frees the DC that was left over.
        bool bLeftForItsHolder;
    } aCases[] = {
        {"made by the CDC", Made, false},
        {"made and then let go", MadeThenLetGo, true},
        {"made and deleted before the CDC goes", MadeThenDeleted, false},
        {"handed to the CDC", Attached, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Declared outside the inner block, because the handle is tried after the CDC's destructor
        // has run.
        HDC h = nullptr;
        {
            // This local hides the fixture's dc, which takes no part in the test.
            CDC dc;
            if (c.held == Attached)
                ASSERT_TRUE(dc.Attach(::CreateCompatibleDC(nullptr)));
            else
                ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
            // Noted before Detach or DeleteDC, after which the object no longer holds the handle.
            h = dc.m_hDC;
            if (c.held == MadeThenLetGo)
                dc.Detach();
            if (c.held == MadeThenDeleted)
                EXPECT_TRUE(dc.DeleteDC());
        }
        // Deleting answers whether the handle was still a DC.
        EXPECT_EQ(::DeleteDC(h) != FALSE, c.bLeftForItsHolder);
    }
}

// A drawing looks up the same handles again and again; a handle found a
// moment ago must still be refused once it is deleted, and the handles
// still alive must still be found, however often each was asked for.
TEST(DCHandleTest, AHandleFoundBeforeItsDeletionIsRefusedAfterIt)
{
    LOGFONT lf {};
    lf.lfHeight = 12;
    // Handles travel as void*, so that GDI objects and DCs can share one table. Each kind brings
    // its own way to make, look up and delete.
    const struct
    {
        const char* pszWhat;
        std::function<void*()> make;
        // GetObject without a buffer returns the size needed, and GetBkMode returns the mode,
        // which is not zero for a valid DC. Both return zero for a handle they do not know.
        std::function<bool(void*)> bFound;
        std::function<bool(void*)> bDelete;
    } aKinds[] = {
        {"a pen", [] { return (void*)::CreatePen(PS_SOLID, 2, RGB(1, 2, 3)); },
         [](void* h) { return ::GetObject((HGDIOBJ)h, 0, nullptr) != 0; },
         [](void* h) { return ::DeleteObject((HGDIOBJ)h) != FALSE; }},
        {"a brush", [] { return (void*)::CreateSolidBrush(RGB(4, 5, 6)); },
         [](void* h) { return ::GetObject((HGDIOBJ)h, 0, nullptr) != 0; },
         [](void* h) { return ::DeleteObject((HGDIOBJ)h) != FALSE; }},
        {"a font", [&] { return (void*)::CreateFontIndirect(&lf); },
         [](void* h) { return ::GetObject((HGDIOBJ)h, 0, nullptr) != 0; },
         [](void* h) { return ::DeleteObject((HGDIOBJ)h) != FALSE; }},
        {"a memory DC", [] { return (void*)::CreateCompatibleDC(nullptr); },
         [](void* h) { return ::GetBkMode((HDC)h) != 0; },
         [](void* h) { return ::DeleteDC((HDC)h) != FALSE; }},
    };
    for (const auto& k : aKinds)
    {
        SCOPED_TRACE(k.pszWhat);
        // More live handles than a lookup keeps at hand, each asked for twice.
        std::vector<void*> aLive;
        for (int i = 0; i < 6; ++i)
            aLive.push_back(k.make());
        for (int nRound = 0; nRound < 2; ++nRound)
            for (void* h : aLive)
                ASSERT_TRUE(k.bFound(h));
        // The last handle made was also the last one asked for above, so it is the one a memory of
        // recent lookups would most likely still hold.
        void* hGone = aLive.back();
        aLive.pop_back();
        // No object is made from here to the lookups below, so the test itself cannot cause the
        // old handle value to be given to a new object.
        ASSERT_TRUE(k.bDelete(hGone));
        EXPECT_FALSE(k.bFound(hGone));
        // A second deletion must be refused as well, not just the lookup.
        EXPECT_FALSE(k.bDelete(hGone));
        for (void* h : aLive)
            EXPECT_TRUE(k.bFound(h));
        for (void* h : aLive)
            EXPECT_TRUE(k.bDelete(h));
    }
}

// Lines and arcs on a DC's own image take a short way that keeps the pen
// of the figure before; a DC over someone else's painter takes the general
// way for every call. Both must leave the same pixels, whatever pens, scales
// and texts come between the figures.
TEST_F(DCTest, FiguresOnTheDCsOwnImageDrawThePixelsOfTheGeneralWay)
{
    CPen pen(PS_SOLID, 1, RGB(200, 60, 20));
    CPen twoWide(PS_SOLID, 2, RGB(200, 60, 20));
    CPen wide(PS_SOLID, 5, RGB(20, 160, 220));
    CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
    LOGFONT lfTurned {};
    lfTurned.lfHeight = -14;
    lfTurned.lfEscapement = lfTurned.lfOrientation = 300;
    std::strcpy(lfTurned.lfFaceName, "DejaVu Sans");
    CFont turned;
    turned.CreateFontIndirect(&lfTurned);
    // Every drawing is played twice, on the fixture's DC and on one over a painter, starting with
    // the one-wide pen selected. A case may change attributes freely, since the first DC is
    // restored and the second is made anew.
    const struct
    {
        const char* pszWhat;
        std::function<void(CDC&)> draw;
    } aCases[] = {
        {"an arc each way round",
         [](CDC& d) { d.Arc(10, 10, 100, 80, 100, 45, 55, 10); d.SetArcDirection(AD_CLOCKWISE); d.Arc(5, 5, 115, 85, 5, 45, 115, 45); }},
        {"a whole ellipse as an arc and a flat one", [](CDC& d) { d.Arc(20, 20, 90, 60, 90, 40, 90, 40); d.Arc(3, 40, 117, 46, 117, 43, 3, 43); }},
        {"lines and arcs with texts between them in an opaque background",
         [&](CDC& d) {
             d.SetBkMode(OPAQUE);
             d.SetBkColor(RGB(10, 200, 10));
             d.MoveTo(0, 10);
             d.LineTo(119, 30);
             d.TextOut(30, 12, CString("Apex"));
             d.Arc(40, 20, 110, 80, 40, 50, 110, 50);
             d.TextOut(8, 60, CString("Hip"));
             // Neither text nor arcs move the current position here, so this line starts at (119,
             // 30), where the earlier LineTo ended.
             d.LineTo(10, 85);
             d.Arc(5, 5, 60, 60, 60, 30, 5, 30);
         }},
        {"a wide pen, a dashed one and back",
         [&](CDC& d) {
             d.SelectObject(&wide);
             d.Arc(30, 30, 90, 88, 90, 60, 60, 30);
             d.SelectObject(&dashed);
             d.Arc(10, 10, 70, 70, 70, 40, 10, 40);
             d.SelectObject(&pen);
             d.Arc(15, 15, 105, 75, 105, 45, 15, 45);
             d.MoveTo(0, 0);
             d.LineTo(119, 89);
         }},
        {"a thin pen twice as large on the device, then two units wide at one to one",
         [&](CDC& d) {
             d.SetMapMode(MM_ANISOTROPIC);
             d.SetWindowExt(1, 1);
             // One unit is now two pixels, so the line below runs from (6, 20) to (110, 24) on the
             // device.
             d.SetViewportExt(2, 2);
             d.MoveTo(3, 10);
             d.LineTo(55, 12);
             d.Arc(10, 10, 50, 40, 50, 25, 10, 25);
             d.SetMapMode(MM_TEXT);
             d.SelectObject(&twoWide);
             d.MoveTo(4, 50);
             d.LineTo(115, 58);
             d.Arc(10, 30, 100, 85, 10, 55, 100, 55);
         }},
        {"a turned text, then a narrower clip and a line",
         [&](CDC& d) {
             d.IntersectClipRect(5, 5, 115, 85);
             d.SelectObject(&turned);
             d.TextOut(50, 60, CString("Ridge"));
             // Intersecting can just narrow the clip: after the first rectangle, this one leaves
             // (20, 20, 80, 70) for the line and the text.
             d.IntersectClipRect(20, 20, 80, 70);
             d.MoveTo(0, 45);
             d.LineTo(119, 45);
             d.TextOut(30, 40, CString("Eave"));
         }},
        {"a turned text, then a text on an opaque rectangle",
         [&](CDC& d) {
             d.SelectObject(&turned);
             d.TextOut(50, 60, CString("Ridge"));
             const CRect rc(10, 10, 70, 30);
             // ETO_OPAQUE fills the rectangle with the background colour before the text, whatever
             // font was used just before.
             d.ExtTextOut(12, 12, ETO_OPAQUE, &rc, CString("Hip"), nullptr);
         }},
        {"a clip between arcs",
         [](CDC& d) { d.Arc(0, 0, 119, 89, 119, 45, 0, 45); d.IntersectClipRect(20, 20, 80, 70); d.Arc(0, 0, 119, 89, 0, 45, 119, 45); }},
    };
    // The fixture's pattern again, shared by both images so that they start out equal.
    auto pattern = [](int x, int y) { return RGB((x * 7) & 255, (y * 11) & 255, ((x + y) * 5) & 255); };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                dc.SetPixel(x, y, pattern(x, y));
        const int nSaved = dc.SaveDC();
        dc.SelectObject(&pen);
        c.draw(dc);
        dc.RestoreDC(nSaved);
        // Read after RestoreDC, when clip and mapping are back to normal.
        const std::vector<COLORREF> own = Pixels();

        QImage image(kW, kH, QImage::Format_RGB32);
        // The channels are passed one by one because the two formats order them differently:
        // RGB(1, 2, 3) is 0x030201, while qRgb(1, 2, 3) is 0xff010203.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                image.setPixel(x, y, qRgb(GetRValue(pattern(x, y)), GetGValue(pattern(x, y)), GetBValue(pattern(x, y))));
        {
            // The inner block ends the painter before the image is read below.
            QPainter painter(&image);
            const HDC h = kvui::makePainterDC(&painter);
            ASSERT_NE(h, nullptr);
            CDC other;
            other.Attach(h);
            other.SelectObject(&pen);
            c.draw(other);
            // The stock pen takes the place of the local one, and the CDC lets go of the handle
            // before it is released, so that its destructor has no DC left to deal with.
            other.SelectStockObject(BLACK_PEN);
            other.Detach();
            kvui::releasePainterDC(h);
        }
        // Counts the pixels that differ, so a failure reports how far the two ways are apart.
        int nDiffering = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const QRgb q = image.pixel(x, y);
                nDiffering += own[size_t(y * kW + x)] != RGB(qRed(q), qGreen(q), qBlue(q)) ? 1 : 0;
            }
        EXPECT_EQ(nDiffering, 0);
    }
}

// A plan redrawn at another zoom draws its lines in the same pen objects: each
// line is as wide as its pen at the zoom it is drawn at, whatever zoom the pen
// was drawn at before. A one-wide pen stays a pixel wide at any zoom, and a
// wider pen as wide on the device is still as wide as it makes it.
TEST_F(DCTest, APenDrawnAtAnotherZoomIsAsWideAsThatZoomMakesIt)
{
    const COLORREF white = RGB(255, 255, 255);
    CPen pen(PS_SOLID, 4, RGB(0, 0, 160));
    CPen thin(PS_SOLID, 1, RGB(0, 0, 160));
    CPen two(PS_SOLID, 2, RGB(0, 0, 160));
    const struct
    {
        const char* pszZoom;
        int nScale;
        CPen* pPen;
        // The pen width times the scale, as in 4 * 3 = 12, except for the one-wide pen, which
        // stays at 1 even at scale 2. The last case also gives 2, so it shows a real two-wide pen
        // next to that exception.
        int nHeight;
    } aZooms[] = {{"one to one", 1, &pen, 4},
                  {"three times larger", 3, &pen, 12},
                  {"one to one again", 1, &pen, 4},
                  {"twice as large", 2, &pen, 8},
                  {"a one-wide pen twice as large", 2, &thin, 1},
                  {"a two-wide pen one to one", 1, &two, 2}};
    for (const auto& z : aZooms) {
        SCOPED_TRACE(z.pszZoom);
        Clear(white);
        const int nSaved = dc.SaveDC();
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(z.nScale, z.nScale);
        dc.SelectObject(z.pPen);
        // The line is horizontal, so the height of its ink is the width of the pen. At the largest
        // scale it runs from (15, 36) to (105, 36), which leaves room in the bitmap for 12 rows
        // and the line's ends.
        dc.MoveTo(5, 12);
        dc.LineTo(35, 12);
        // Brings back the one-to-one mapping for Inked and takes the pen out of the DC.
        dc.RestoreDC(nSaved);
        EXPECT_EQ(Inked(white).Height(), z.nHeight);
    }
}

// A text drawn again (as a plan draws the same marks and lengths many times)
// inks the same pixels as its first drawing did, in every font, turn and
// alignment.
// A text's font as the plan asks for one: turned by its escapement, the
// clip following the turn.
static LOGFONT lfTextFont(const char* pszFace, int nHeight, int nWeight, int nEscapement, bool bItalic, int nWidth = 0)
{
    LOGFONT lf {};
    lf.lfHeight = nHeight;
    // Zero leaves the width to the font's own proportions; another value narrows or widens the
    // letters.
    lf.lfWidth = nWidth;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    // Both angles are set alike, so the letters turn together with the line they stand on.
    lf.lfEscapement = lf.lfOrientation = nEscapement;
    lf.lfClipPrecision = CLIP_LH_ANGLES;
    // The field holds LF_FACESIZE, 32, characters with the closing zero, so a face name may have
    // at most 31.
    std::strcpy(lf.lfFaceName, pszFace);
    return lf;
}

TEST_F(DCTest, ATextDrawnAgainInksThePixelsOfItsFirstDrawing)
{
    const COLORREF white = RGB(255, 255, 255);
    struct Case
    {
        const char* pszName;
        const char* pszFace;
        // Heights are in units of the mapping mode: -13 is 13 pixels in MM_TEXT, while -40 in
        // MM_LOMETRIC is 4 millimetres.
        int nHeight, nWeight, nEscapement, nMapMode;
        UINT nAlign;
        bool bItalic;
        const char* pszText;
    };
    const Case cases[] = {
        {"plain mark", "DejaVu Sans", -13, FW_NORMAL, 0, MM_TEXT, TA_LEFT | TA_TOP, false, "T12 x8"},
        {"bold, centred on the baseline", "DejaVu Sans", -17, FW_BOLD, 0, MM_TEXT, TA_CENTER | TA_BASELINE, false,
         "4 200 mm"},
        {"italic serif, right and bottom", "DejaVu Serif", -11, FW_NORMAL, 0, MM_TEXT, TA_RIGHT | TA_BOTTOM, true,
         "Hip \xB0 3\x80"},
        {"turned a quarter", "DejaVu Sans", -12, FW_NORMAL, 900, MM_TEXT, TA_LEFT | TA_TOP, false, "Ridge 12"},
        {"turned 30 degrees, centred", "DejaVu Sans Mono", -14, FW_NORMAL, 300, MM_TEXT, TA_CENTER | TA_TOP, false,
         "G7/3 fi ffl"},
        {"metric, y axis up, turned back", "DejaVu Sans", -40, FW_NORMAL, -450, MM_LOMETRIC, TA_LEFT | TA_BASELINE,
         false, "Valley AV"},
        {"unknown face", "No Such Face", -15, FW_NORMAL, 0, MM_TEXT, TA_CENTER | TA_BASELINE, false, "W.i.W"},
        {"a tab inside", "DejaVu Sans", -13, FW_NORMAL, 0, MM_TEXT, TA_LEFT | TA_TOP, false, "Span\t4 200"},
        {"a line break inside", "DejaVu Sans", -13, FW_NORMAL, 0, MM_TEXT, TA_LEFT | TA_TOP, false, "T1\r\nT2"},
    };
    for (const Case& c : cases) {
        dc.SetMapMode(c.nMapMode);
        // The middle of the bitmap, converted to the units of the case's mode before it is used as
        // the reference point.
        POINT pt {kW / 2, kH / 2};
        dc.DPtoLP(&pt);
        CFont font;
        const LOGFONT lf = lfTextFont(c.pszFace, c.nHeight, c.nWeight, c.nEscapement, c.bItalic);
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        CFont* pOldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(20, 40, 160));
        dc.SetTextAlign(c.nAlign);
        // The first entry is the reference; the second and third are compared with it, which
        // covers both the first repetition and a later one.
        std::vector<COLORREF> aDrawings[3];
        for (std::vector<COLORREF>& pixels : aDrawings) {
            Clear(white);
            dc.TextOut(pt.x, pt.y, CString(c.pszText));
            pixels = Pixels();
        }
        dc.SelectObject(pOldFont);
        // Inked takes its coordinates as pixels, so the mode goes back before the check that
        // something was drawn at all.
        dc.SetMapMode(MM_TEXT);
        EXPECT_FALSE(Inked(white).IsRectEmpty()) << c.pszName;
        EXPECT_TRUE(aDrawings[1] == aDrawings[0]) << c.pszName;
        EXPECT_TRUE(aDrawings[2] == aDrawings[0]) << c.pszName;
    }
}

// A text measured in one font and then in another gives the second what a
// DC that never measured anything gives it: the widths a font remembers are
// shared only with the same font turned, never with one of another height,
// weight, slant, face or width.
TEST_F(DCTest, ATextMeasuredInOneFontMeasuresInTheNextAsAFreshDCMeasuresIt)
{
    struct Font
    {
        const char* pszFace;
        // The width comes before the slant in this list, whereas lfTextFont takes the slant first.
        // Braced values must follow the order here.
        int nHeight, nWeight, nEscapement, nWidth;
        bool bItalic;
    };
    struct Case
    {
        const char* pszName;
        Font first, second;
        int nMapMode;
    };
    const Font upright {"DejaVu Sans", -13, FW_NORMAL, 0, 0, false};
    // Some pairs differ just in their turn, others in height, weight, slant, face or width. The
    // taller font and the other face are turned as well, so a lookup that sets the turn aside must
    // still notice the other difference.
    const Case cases[] = {
        {"upright, then turned along a member", upright, {"DejaVu Sans", -13, FW_NORMAL, 300, 0, false}, MM_TEXT},
        {"turned, then upright", {"DejaVu Sans", -13, FW_NORMAL, -1350, 0, false}, upright, MM_TEXT},
        {"one pixel taller", upright, {"DejaVu Sans", -14, FW_NORMAL, 300, 0, false}, MM_TEXT},
        {"bold", upright, {"DejaVu Sans", -13, FW_BOLD, 0, 0, false}, MM_TEXT},
        {"italic", upright, {"DejaVu Sans", -13, FW_NORMAL, 0, 0, true}, MM_TEXT},
        {"another face", upright, {"DejaVu Serif", -13, FW_NORMAL, 900, 0, false}, MM_TEXT},
        {"narrowed", upright, {"DejaVu Sans", -13, FW_NORMAL, 0, 4, false}, MM_TEXT},
        {"metric, upright then turned", {"DejaVu Sans", -40, FW_NORMAL, 0, 0, false},
         {"DejaVu Sans", -40, FW_NORMAL, -450, 0, false}, MM_LOMETRIC},
        {"metric, a shade smaller", {"DejaVu Sans", -40, FW_NORMAL, 0, 0, false},
         {"DejaVu Sans", -37, FW_NORMAL, 0, 0, false}, MM_LOMETRIC},
    };
    const char* aTexts[] = {"T12 x8", "Ridge 12 WWW", "G7/3 fi ffl", "Hip \xB0 3\x80"};
    // Measures a text in a font of its own and leaves the DC as it was: the font is out before it
    // is destroyed, and the mapping returns to pixels. If no font can be made, the size is (-1,
    // -1), which the checks below reject.
    const auto measure = [](CDC& d, const Font& f, int nMapMode, const char* pszText) {
        d.SetMapMode(nMapMode);
        const LOGFONT lf = lfTextFont(f.pszFace, f.nHeight, f.nWeight, f.nEscapement, f.bItalic, f.nWidth);
        CFont font;
        if (!font.CreateFontIndirect(&lf))
            return CSize(-1, -1);
        CFont* pOldFont = d.SelectObject(&font);
        const CSize size = d.GetTextExtent(CString(pszText));
        d.SelectObject(pOldFont);
        d.SetMapMode(MM_TEXT);
        return size;
    };
    for (const Case& c : cases)
        for (const char* pszText : aTexts) {
            // The fonts a DC remembers are its thread's: a thread of its own
            // measures with none remembered.
            CSize szFresh;
            // Joined at once, so the references it captures stay valid, its result is complete
            // when read, and no two measurements run at the same time.
            std::thread([&] {
                CDC fresh;
                if (fresh.CreateCompatibleDC(nullptr))
                    szFresh = measure(fresh, c.second, c.nMapMode, pszText);
            }).join();
            // Checked here and not inside the thread, since an ASSERT there would leave just the
            // thread's function and not the test.
            ASSERT_GT(szFresh.cx, 0) << c.pszName;
            // The result is not needed; the call is there so that the first font has been measured
            // on this thread before the second.
            measure(dc, c.first, c.nMapMode, pszText);
            const CSize szAfter = measure(dc, c.second, c.nMapMode, pszText);
            EXPECT_EQ(szAfter, szFresh) << c.pszName << ": " << pszText;
        }
}
