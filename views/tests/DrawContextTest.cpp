/*
 * Checks what a drawing context hands on: calls to the device, entries in the view's display
 * cache, snaps in its point buffer and records in a DXF file. Many tests put a recording device
 * under a context, draw in world coordinates at scale 1 and compare the calls that arrive; others
 * draw into a memory bitmap or metafile, or play the cache back through a second context. A
 * context takes over the CRDC it is given, while a plain CDC stays with the test. State that
 * decides the result, such as the transform, the recording switches and the show mode, lives in
 * the view shared by the contexts of a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <typeinfo>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/GPointArray.h"
#include "kapdxf/DxfExports.h"
#include "platform/win32/WinPath.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "project/AppFlags.h"
#include "project/RLayers.h"
#include "runtime/DrawHelpers.h"
#include "views/2DDisplayCache.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace
{
// A device that keeps what reaches it: lines as device segments, ellipses,
// polygons and texts.
class CRecordingDC : public CRDC
{
public:
    struct Line
    {
        POINT a, b;
    };
    // Without a CDC the recording still works, because each override notes the call before passing
    // it on. Tests that need pixels, pens or text sizes give it a memory DC.
    explicit CRecordingDC(CDC* pDC = nullptr) : CRDC(pDC) {}
    CPoint MoveTo(int x, int y) override
    {
        // A device line has only an end point, so the position is kept here to give LineTo its
        // start.
        m_ptAt = {x, y};
        return CRDC::MoveTo(x, y);
    }
    int LineTo(int x, int y) override
    {
        // The segment runs from the last position, and its end becomes the start of the next one.
        // A polyline of n points thus arrives as n - 1 entries.
        aLines.push_back({m_ptAt, {x, y}});
        m_ptAt = {x, y};
        return CRDC::LineTo(x, y);
    }
    int Ellipse(int l, int t, int r, int b) override
    {
        aEllipses.push_back({l, t, r, b});
        return CRDC::Ellipse(l, t, r, b);
    }
    int Rectangle(int l, int t, int r, int b) override
    {
        aRectangles.push_back({l, t, r, b});
        return CRDC::Rectangle(l, t, r, b);
    }
    int Polygon(const POINT* p, int n) override
    {
        // The points are copied, as the caller's array need not outlive the call.
        aPolygons.emplace_back(p, p + n);
        return CRDC::Polygon(p, n);
    }
    int TextOut(int x, int y, const CString& str) override
    {
        aTexts.push_back({{x, y}, str});
        return CRDC::TextOut(x, y, str);
    }
    int ArcInRect(const RECT* pRect, int xStart, int yStart, int xEnd, int yEnd) override
    {
        aArcs.push_back({*pRect, {xStart, yStart}, {xEnd, yEnd}});
        return CRDC::ArcInRect(pRect, xStart, yStart, xEnd, yEnd);
    }
    struct Arc
    {
        RECT rc;
        POINT ptStart, ptEnd;
    };
    std::vector<Arc> aArcs;
    std::vector<Line> aLines;
    std::vector<RECT> aEllipses, aRectangles;
    std::vector<std::vector<POINT>> aPolygons;
    std::vector<std::pair<POINT, CString>> aTexts;

private:
    // Starts at the origin, where a device context has its current position before the first
    // MoveTo.
    POINT m_ptAt {0, 0};
};

// Gives each test a fresh view and an unused recording device. There is no destructor that frees
// the device, so each test has to settle its ownership.
struct ContextFixture : public ::testing::Test
{
    // One device unit per world unit keeps the expected coordinates plain.
    ContextFixture()
    {
        view.transform.dScaleX = 1.0;
        view.transform.dScaleY = 1.0;
    }
    CKapView view;
    // Handing this pointer to a context hands over ownership, and the context frees it. A test
    // that does not use it deletes it itself; doing both would free it twice.
    CRecordingDC* pDevice = new CRecordingDC;
};
} // namespace

// A dash of 100 and a gap of 50 repeat every 150 units. On a line of 1000 the dashes start at 0,
// 150, 300, 450, 600, 750 and 900, which makes seven, and the last one ends exactly at 1000.
TEST_F(ContextFixture, DashedLineEndsWithAFullDashAtItsEnd)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    dc.iSetLineType(1, 100.0, 50.0, 0.0, true);
    dc.vLine(CGPoint(0, 0), CGPoint(1000, 0));
    ASSERT_EQ(pDevice->aLines.size(), 7u);
    EXPECT_EQ(pDevice->aLines.front().a.x, 0);
    EXPECT_EQ(pDevice->aLines.front().b.x, 100);
    EXPECT_EQ(pDevice->aLines.back().b.x, 1000);
    // Snapping must find the ends of the line, not those of its dashes, so seven device segments
    // leave one entry.
    EXPECT_EQ(view.pointBuffer.nGetCount(), 1) << "the whole line registers once";
}

// Dashing 2000000 units with a period of 150 would take some 13000 segments, all within 200 device
// units at this scale. The context gives the device one solid line instead.
TEST_F(ContextFixture, LongLinesAreDrawnSolid)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    view.transform.dScaleX = 0.0001;
    dc.iSetLineType(1, 100.0, 50.0, 0.0, true);
    dc.vLine(CGPoint(0, 0), CGPoint(2000000, 0));
    EXPECT_EQ(pDevice->aLines.size(), 1u);
}

// bClipLine answers whether something of the line is left and moves the two points to the visible
// part. A line that only touches a corner counts as visible and shrinks to that point: from
// (-50,50) to (50,150) it meets the rectangle at (0,100) alone. From (-10,90) to (10,130) it is
// already at y = 110 when x reaches 0, so it misses.
TEST_F(ContextFixture, LinesAreClippedToTheClipRectangle)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    dc.vSetClipRect(CGRect(0, 100, 100, 0));
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        bool bVisible;
        CGPoint ca, cb;
    } aCases[] = {
        {"wholly left", CGPoint(-50, 10), CGPoint(-10, 90), false, {}, {}},
        {"inside", CGPoint(10, 10), CGPoint(90, 20), true, CGPoint(10, 10), CGPoint(90, 20)},
        {"vertical through", CGPoint(50, -1e9), CGPoint(50, 1e9), true, CGPoint(50, 0), CGPoint(50, 100)},
        {"across the right side", CGPoint(50, 50), CGPoint(150, 50), true, CGPoint(50, 50), CGPoint(100, 50)},
        {"corner cut", CGPoint(-50, 50), CGPoint(50, 150), true, CGPoint(0, 100), CGPoint(0, 100)},
        {"missing the corner", CGPoint(-10, 90), CGPoint(10, 130), false, {}, {}},
    };
    for (const Case& c : aCases)
    {
        // The points are changed in place, so each case works on copies and keeps its input.
        CGPoint a = c.a, b = c.b;
        EXPECT_EQ(dc.bClipLine(a, b), c.bVisible) << c.pszName;
        // The end points are compared only for a visible line; the cases with no visible part give
        // no expected points.
        if (c.bVisible)
        {
            EXPECT_NEAR(a.x, c.ca.x, 1e-6) << c.pszName;
            EXPECT_NEAR(a.y, c.ca.y, 1e-6) << c.pszName;
            EXPECT_NEAR(b.x, c.cb.x, 1e-6) << c.pszName;
            EXPECT_NEAR(b.y, c.cb.y, 1e-6) << c.pszName;
        }
    }
}

// Cutting the triangle at y = 100 removes the tip at (50,150) and puts (35,100) and (65,100) in
// its place, so three corners become four: (20,50), (35,100), (65,100) and (80,50).
TEST_F(ContextFixture, PolygonsLoseWhatLiesBeyondTheClipRectangle)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    dc.vSetClipRect(CGRect(0, 100, 100, 0));
    CGPointArray aTriangle;
    aTriangle.Add(CGPoint(20, 50));
    aTriangle.Add(CGPoint(50, 150));
    aTriangle.Add(CGPoint(80, 50));
    ASSERT_TRUE(dc.bClipPolygon(aTriangle));
    for (INT_PTR i = 0; i < aTriangle.GetSize(); ++i)
        EXPECT_LE(aTriangle[i].y, 100.0 + 1e-9);
    EXPECT_EQ(aTriangle.GetSize(), 4);

    // A polygon wholly beyond one side leaves nothing to fill, and the false result tells the
    // caller so.
    CGPointArray aAbove;
    aAbove.Add(CGPoint(20, 150));
    aAbove.Add(CGPoint(50, 250));
    aAbove.Add(CGPoint(80, 150));
    EXPECT_FALSE(dc.bClipPolygon(aAbove));
}

// Application flag 3 allows colour on a printer. Without it a red pen must leave black pixels;
// with it the red stays. A screen context answers bPrintTestFlag with true.
TEST_F(ContextFixture, PrintingWithoutColourDrawsLinesBlack)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&mem, 40, 40));
    CBitmap* pOldBitmap = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    // The flags object is shared by the whole process, so the old value is kept and put back, or
    // later tests would print under this test's setting.
    const bool bColour = CRAppFlags::pInstance()->bGet(3);
    for (bool bColourOn : {false, true})
    {
        CRAppFlags::pInstance()->vSet(3, bColourOn);
        // The context is made after the flag is set, so each round draws wholly under its own
        // setting.
        CRDrawContext dc(&mem, &view, CRDrawContext::OUTPUT_PRINTER);
        EXPECT_EQ(dc.bPrintTestFlag(), bColourOn);
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        dc.pSelectPen(&red);
        dc.vLine(CGPoint(0, 10), CGPoint(39, 10));
        EXPECT_EQ(mem.GetPixel(20, 10), bColourOn ? RGB(255, 0, 0) : RGB(0, 0, 0));
    }
    CRAppFlags::pInstance()->vSet(3, bColour);
    CRDrawContext screen(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
    EXPECT_TRUE(screen.bPrintTestFlag());
    // The bitmap is taken out of the DC before both go out of scope; GDI does not delete a bitmap
    // that is still selected.
    mem.SelectObject(pOldBitmap);
    // The contexts here draw into the memory DC, so the fixture's device was never handed over.
    delete pDevice;
}

// For the snap-only output kind 104 a requested type 5 becomes 33, and an object given with kind
// 104 is not taken, while the same object with kind 0 is. With the lock on, both setters still
// return the current value but change nothing, so code that saves and restores a tag goes on
// working inside a locked section.
TEST_F(ContextFixture, TaggingFollowsSnapOnlyKindsAndTheLock)
{
    CRDrawContext dc(pDevice, &view, 104);
    // The pointer serves merely as a recognisable value to compare; the test calls nothing through
    // it.
    CRObject* pSome = reinterpret_cast<CRObject*>(&view);
    EXPECT_EQ(dc.nSetType(5), 0);
    EXPECT_EQ(dc.nGetType(), 33);
    dc.pSetObject(pSome, 104);
    EXPECT_EQ(dc.pGetObject(), nullptr);
    dc.pSetObject(pSome, 0);
    EXPECT_EQ(dc.pGetObject(), pSome);
    dc.bLockTagging(true);
    // 33 is the value in force, not one that the call replaced: the lock is on and the 7 is
    // ignored.
    EXPECT_EQ(dc.nSetType(7), 33);
    EXPECT_EQ(dc.pSetObject(nullptr, 0), pSome);
    EXPECT_EQ(dc.nGetType(), 33);
    EXPECT_EQ(dc.pGetObject(), pSome);
}

// With the current layer 0, a layer hidden in the table is not drawn. Show mode flag 26 switches
// to all layers: the context then reports -1 as its current layer and shows the hidden layer 1.
TEST_F(ContextFixture, LayerTestFollowsTheLayerTableAndShowAllLayers)
{
    CRLayers layers;
    layers.vSetLayer(1, "Hidden", false, false);
    layers.vSetLayer(2, "Background", false, true);
    layers.vSetCurrentOnly(false);
    {
        CRDrawSetup setup(&view.showMode, &layers, 0);
        CRDrawContext dc(nullptr, &view, CRDrawContext::OUTPUT_SCREEN, false, &setup);
        EXPECT_TRUE(dc.bLayerVisible(0));
        EXPECT_FALSE(dc.bLayerVisible(1));
    }
    // Flag 26 is set before the second setup and context are made, and the first pair is already
    // gone, so both see the new mode.
    view.showMode.vSetFlag(26, 1);
    CRDrawSetup setup(&view.showMode, &layers, 0);
    CRDrawContext dc(nullptr, &view, CRDrawContext::OUTPUT_SCREEN, false, &setup);
    EXPECT_EQ(dc.iGetCurrentLayer(), -1);
    EXPECT_TRUE(dc.bLayerVisible(1));
    // A background layer is not simply shown by flag 26. The context must agree with the table's
    // own answer for no current layer, which is what -1 stands for.
    EXPECT_EQ(dc.bLayerVisible(2), layers.bIsLayerShown(2, -1));
    delete pDevice;
}

// A pass asks every object for its layer and may outlive a change of the
// table (a command keeps its context): each answer is the table's as it is
// at the ask, as a context made then gives it.
TEST_F(ContextFixture, AContextAnswersEachLayerAsTheTableIsAtTheAsk)
{
    CRLayers layers, other;
    other.vSetLayer(2, "Walls", false, false);
    // The changes run in this order on one table and build on each other: "a layer put back" needs
    // the removal before it, and "every visible layer" undoes the case above it. Moving or
    // dropping a case changes what the later ones test.
    const struct
    {
        const char* pszChange;
        std::function<void()> vChange;
    } aCases[] = {
        {"a layer hidden", [&] { layers.vSetLayer(2, "Walls", false, false); }},
        {"a layer shown", [&] { layers.vSetLayer(2, "Walls", true, false); }},
        {"a layer made background", [&] { layers.vSetLayer(2, "Walls", false, true); }},
        {"every background shown", [&] { layers.m_bShowAllBackground = 1; }},
        {"every background by its own flag", [&] { layers.m_bShowAllBackground = 0; }},
        {"a layer removed", [&] { layers.bRemoveLayer(2); }},
        {"a layer put back", [&] { layers.vSetLayer(2, "Walls", true, false); }},
        {"every layer removed", [&] { layers.vRemoveAll(); }},
        {"the current layer only", [&] { layers.m_bCurrentOnly = 1; }},
        {"every visible layer", [&] { layers.m_bCurrentOnly = 0; }},
        {"another table taken over", [&] { layers = other; }},
    };
    for (const bool bAllLayers : {false, true})
    {
        SCOPED_TRACE(bAllLayers ? "all layers shown" : "the current layer 0");
        view.showMode.vSetFlag(26, bAllLayers ? 1 : 0);
        // The table is reset by assignment, not by making another one, so its address stays the
        // same and each round starts without the changes of the round before.
        layers = CRLayers();
        layers.vSetLayer(2, "Walls", true, false);
        layers.m_bCurrentOnly = 0;
        CRDrawSetup setup(&view.showMode, &layers, 0);
        CRDrawContext context(nullptr, &view, CRDrawContext::OUTPUT_SCREEN, false, &setup);
        // This first ask comes before any change, so an answer the context might keep already
        // exists when the table changes under it.
        EXPECT_TRUE(context.bLayerVisible(2));
        for (const auto& c : aCases)
        {
            c.vChange();
            // A context made after the change has no earlier answer to fall back on and therefore
            // serves as the reference for the one that was kept.
            CRDrawContext fresh(nullptr, &view, CRDrawContext::OUTPUT_SCREEN, false, &setup);
            EXPECT_EQ(context.bLayerVisible(2), fresh.bLayerVisible(2)) << c.pszChange;
            EXPECT_EQ(context.bLayerVisible(0), fresh.bLayerVisible(0)) << c.pszChange;
            // The second ask may be answered from what the first one left behind, also after layer
            // 0 was asked in between; it must give the same result.
            EXPECT_EQ(context.bLayerVisible(2), fresh.bLayerVisible(2)) << c.pszChange << ", asked again";
        }
    }
    delete pDevice;
}

// A solid circle is passed on as one ellipse in its bounding square, -100 to 100, and registers
// one snap. vArcSegments instead walks the arc in short lines; the same start and end point means
// a full turn, so 360 / 3.6 = 100 lines. At a radius of 0.0004 it draws nothing.
TEST_F(ContextFixture, CirclesGoToTheDeviceSteppedArcsWalkInSmallSteps)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    auto* pDev = new CRecordingDC(&mem);
    CRDrawContext dc(pDev, &view, CRDrawContext::OUTPUT_SCREEN);
    // The rectangle is far larger than the circle, so clipping cannot break the ellipse up into
    // arcs.
    dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
    CPen solid(PS_SOLID, 5, RGB(0, 0, 0));
    dc.pSelectPen(&solid);
    dc.vCircle(CGPoint(0, 0), 100.0, false);
    ASSERT_EQ(pDev->aEllipses.size(), 1u);
    EXPECT_EQ(pDev->aEllipses[0].left, -100);
    EXPECT_EQ(pDev->aEllipses[0].right, 100);
    EXPECT_TRUE(pDev->aLines.empty());
    EXPECT_EQ(view.pointBuffer.nGetCount(), 1);

    dc.vArcSegments(CGPoint(100, 0), CGPoint(100, 0), CGPoint(0, 0), 100.0, false);
    EXPECT_EQ(pDev->aLines.size(), 100u) << "a full circle in steps of 3.6 degrees";

    // The hundred lines of the full circle are cleared, so the check below sees just the tiny one.
    pDev->aLines.clear();
    dc.vArcSegments(CGPoint(0.0004, 0), CGPoint(0.0004, 0), CGPoint(0, 0), 0.0004, false);
    EXPECT_TRUE(pDev->aLines.empty());
    delete pDevice;
}

// Filling and outlining are separate steps here. The quarter circle is filled as one polygon whose
// last point is the centre, and then the dashes are drawn along the arc.
TEST_F(ContextFixture, DashedFilledArcIsAPieWithoutOutlineThenDashes)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    dc.iSetLineType(1, 20.0, 20.0, 0.0, true);
    dc.vArcSegments(CGPoint(100, 0), CGPoint(0, 100), CGPoint(0, 0), 100.0, true);
    ASSERT_EQ(pDevice->aPolygons.size(), 1u);
    const POINT& last = pDevice->aPolygons[0].back();
    EXPECT_EQ(last.x, 0);
    EXPECT_EQ(last.y, 0) << "the pie closes at the centre";
    EXPECT_FALSE(pDevice->aLines.empty());
    // Each dash must start near the radius of 100. A dash along one of the two straight sides
    // would start nearer the centre and fall below 95.
    for (const auto& line : pDevice->aLines)
        EXPECT_GT(std::hypot(line.a.x, line.a.y), 95.0) << "no radii among the dashes";
}

// The fill is moved against the edges: the corner (0,0) goes to (2,-2), an offset of 2, while the
// opposite corner (100,50) goes to (103,47), an offset of 3. The four edges are drawn as lines
// afterwards, and each registers a snap.
TEST_F(ContextFixture, FilledRectangleFillsWithoutOutlineThenRegistersItsEdges)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    dc.vRectangle(CGPoint(0, 0), CGPoint(100, 50), true);
    ASSERT_EQ(pDevice->aPolygons.size(), 1u);
    const std::vector<POINT>& fill = pDevice->aPolygons[0];
    ASSERT_EQ(fill.size(), 4u);
    EXPECT_EQ(fill[0].x, 2);
    EXPECT_EQ(fill[0].y, -2);
    EXPECT_EQ(fill[2].x, 103);
    EXPECT_EQ(fill[2].y, 47);
    EXPECT_EQ(pDevice->aLines.size(), 4u);
    EXPECT_EQ(view.pointBuffer.nGetCount(), 4);

    // Snap-only mode turns a requested type 5 into 33, and switching it off lets the next request
    // through unchanged. The type is asked for again after the switch, because the switch concerns
    // types set from then on.
    dc.vSetSnapOnly(true);
    dc.nSetType(5);
    EXPECT_EQ(dc.nGetType(), 33);
    dc.vSetSnapOnly(false);
    dc.nSetType(5);
    EXPECT_EQ(dc.nGetType(), 5);
    EXPECT_TRUE(bIsSnapOnlyKind(104));
    EXPECT_EQ(nTypeForOutput(5, 104), 29);
}

// What the cache plays back has to fill the same device points as the pass that recorded it.
// Fractional origins and small scales are used because rounding at a different step would then
// move a corner by a unit.
TEST_F(ContextFixture, AFilledRectangleReplaysItsFillWhereItsPassFilledIt)
{
    // Scales, offsets and turns whose device points fall between units.
    const struct
    {
        double dScale, dAngle;
        CGPoint a, b;
    } aCases[] = {{1.0, 0.0, CGPoint(0, 0), CGPoint(100, 50)},
                  {0.1, 0.0, CGPoint(-1234.5, 876.5), CGPoint(-34.2, 2026.7)},
                  {0.37, 30.0, CGPoint(15.5, -7.25), CGPoint(815.5, 407.75)},
                  {0.05, 270.0, CGPoint(-5000, -3000), CGPoint(-1000, 1000)}};
    view.bCache2D = 1;
    // Recording takes place while the 2D cache is on and the current cache is marked dirty; the
    // flag is set for each case below.
    view.bScreenOutput = 1;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.dScale);
        view.transform.dScaleX = c.dScale;
        view.transform.dAngle = c.dAngle;
        view.transform.ptOrigin = CGPoint(3.3, -4.4);
        view.transform.ptOffset = POINT {17, -23};
        // The cache still holds the entries of the previous case, which would be replayed as a
        // second polygon.
        view.caches[view.nCurCache]->vClear();
        view.abCacheDirty[view.nCurCache] = 1;
        // Each context owns its device and keeps it for the comparison.
        auto* pDrawn = new CRecordingDC;
        CRDrawContext pass(pDrawn, &view, CRDrawContext::OUTPUT_SCREEN);
        pass.vRectangle(c.a, c.b, true);
        // Recording is switched off before the replay, or playing the entries could add new ones
        // to the cache being walked.
        view.abCacheDirty[view.nCurCache] = 0;
        auto* pPlayed = new CRecordingDC;
        CRDrawContext replay(pPlayed, &view, CRDrawContext::OUTPUT_SCREEN);
        const C2DDisplayCache& cache = *view.caches[view.nCurCache];
        // The entries are played in the order in which they were recorded, so pens and brushes
        // come before the shapes that use them.
        for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
            cache.pGetAt(i)->vPlayGDI(&replay);
        // Both counts are checked before the polygons are indexed below.
        ASSERT_EQ(pPlayed->aPolygons.size(), 1u) << "the replay fills the rectangle";
        ASSERT_EQ(pDrawn->aPolygons.size(), 1u);
        for (size_t k = 0; k < 4; ++k)
        {
            EXPECT_EQ(pPlayed->aPolygons[0][k].x, pDrawn->aPolygons[0][k].x) << k;
            EXPECT_EQ(pPlayed->aPolygons[0][k].y, pDrawn->aPolygons[0][k].y) << k;
        }
        // The offset of 2 is applied in device units, after the transform, and so does not shrink
        // with the scale. The tolerance of one unit covers the rounding of the corner.
        const POINT p = view.transform.ptToDevice(c.a);
        EXPECT_NEAR(pDrawn->aPolygons[0][0].x, p.x + 2, 1) << "two units in from the first corner";
        EXPECT_NEAR(pDrawn->aPolygons[0][0].y, p.y - 2, 1);
    }
    delete pDevice;
}

// The number of points follows the angle: a full turn at one point per two degrees gives 180
// points and so 179 lines. The span of 0.01 radians is little more than half a degree and would
// get hardly a point, so the lower limit of 48 points applies and gives 47 lines.
TEST_F(ContextFixture, EllipsesTakeOnePointPerTwoDegreesWithinTheirLimits)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    view.transform.dScaleX = 10.0;
    dc.vEllipse(CGPoint(0, 0), CGPoint(100, 0), 1.0, 0.0, 2.0 * 3.14159265358979323846);
    EXPECT_EQ(pDevice->aLines.size(), 179u) << "180 points on the circle";
    // A radius of 100 at scale 10 is 1000 device units. Rounding both coordinates to whole units
    // shifts a point by less than one, which 1.5 allows for.
    for (const auto& line : pDevice->aLines)
        EXPECT_NEAR(std::hypot(line.b.x, line.b.y), 1000.0, 1.5);
    pDevice->aLines.clear();
    dc.vEllipse(CGPoint(0, 0), CGPoint(100, 0), 0.5, 0.0, 0.01);
    EXPECT_EQ(pDevice->aLines.size(), 47u) << "at least 48 points";

    // The ring arrives as two polygons, one of 128 points and a second of four.
    dc.vRing(CGPoint(0, 0), 100.0, 85.0);
    ASSERT_EQ(pDevice->aPolygons.size(), 2u);
    EXPECT_EQ(pDevice->aPolygons[0].size(), 128u);
    EXPECT_EQ(pDevice->aPolygons[1].size(), 4u);
}

// At scale 0.3 the result equals the flag, at 0.2 and 0.05 it is the opposite. Code that asks once
// with true and once with false for its two ways of drawing therefore gets just one of them at a
// given scale.
TEST_F(ContextFixture, DetailLevelFollowsTheScaleBothWays)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    const struct
    {
        double dScale;
        bool bFlag, bResult;
    } aCases[] = {{0.3, true, true}, {0.3, false, false}, {0.2, true, false}, {0.2, false, true}, {0.05, false, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.dScale);
        view.transform.dScaleX = c.dScale;
        EXPECT_EQ(dc.bDetailLevel(c.bFlag), c.bResult);
    }
}

// A section drawn with its own transform and clip rectangle must leave nothing behind for what is
// drawn after it. The transform and the clip rectangle are saved by separate calls and need
// separate restoring.
TEST_F(ContextFixture, ACachedViewportSectionGetsTheTransformAndClipBack)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    view.transform.ptOrigin = CGPoint(5, 6);
    // The clip rectangle is copied before the change, so the comparison at the end does not look
    // at the restored value twice.
    const CGRect rcClip = dc.rcGetClip();
    dc.vSaveTransform();
    dc.vSaveClipRect();
    view.transform.ptOrigin = CGPoint(500, 600);
    view.transform.dScaleX = 7.0;
    dc.vSetClipRect(CGRect(0, 1, 1, 0));
    dc.vRestoreTransform();
    dc.vRestoreClipRect();
    EXPECT_EQ(view.transform.ptOrigin.x, 5.0);
    EXPECT_EQ(view.transform.dScaleX, 1.0);
    EXPECT_EQ(dc.rcGetClip().left, rcClip.left);
    EXPECT_EQ(dc.rcGetClip().top, rcClip.top);
}

// The switch is stored in the view and not in the context, so other contexts on the same view see
// it too.
TEST_F(ContextFixture, FillModeIsTheViewsSolidSwitch)
{
    CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
    dc.vSetFill(true, RGB(10, 20, 30));
    EXPECT_EQ(view.bFillMode, 1);
    dc.vSetFill(false, RGB(10, 20, 30));
    EXPECT_EQ(view.bFillMode, 0);
    EXPECT_EQ(dc.m_iTextLineMode, 0);
    EXPECT_EQ(dc.m_dTextHeight, -1.0);
}

// The text's extent is traced even when the view's screen output is off, which is what measuring
// and printing need, but only with screen output on does the text reach the device.
TEST_F(ContextFixture, ATextIsTracedAndRecordedWhateverTheScreenButWrittenOnlyToIt)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    const CString strText("Ridge");
    // The width depends on the installed font, so it is asked of the device and not written as a
    // number. At scale 1 it serves as the width in world units too.
    const double W = mem.GetOutputTextExtent(strText).cx;
    ASSERT_GT(W, 0.0);
    const struct
    {
        const char* pszName;
        BYTE bScreenOutput;
        size_t nWritten;
    } aCases[] = {{"on the screen", 1, 1}, {"while the view measures or prints", 0, 0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        view.bScreenOutput = c.bScreenOutput;
        // The box: the baseline from the point along the width, and the
        // height below it for a top-aligned text.
        CRDrawContext box(&mem, &view, CRDrawContext::OUTPUT_SCREEN, true);
        // The wide rectangle keeps clipping from affecting the box or dropping the text.
        box.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        box.vText(CGPoint(100, 50), 10.0, 0.0, strText, -1);
        const CGRect rc = box.rcGetExtent();
        ASSERT_FALSE(rc.bIsNull());
        EXPECT_NEAR(rc.left, 100.0, 1.0);
        EXPECT_NEAR(rc.right, 100.0 + W, 1.0);
        // A text of height 10 at y = 50 covers 40 to 50. The larger and the smaller of top and
        // bottom are taken, so the check does not depend on which way up the rectangle is given.
        EXPECT_NEAR(std::max(rc.top, rc.bottom), 50.0, 1.0);
        EXPECT_NEAR(std::min(rc.top, rc.bottom), 40.0, 1.0);

        auto* pDev = new CRecordingDC(&mem);
        CRDrawContext dc(pDev, &view, CRDrawContext::OUTPUT_SCREEN);
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        dc.vText(CGPoint(100, 50), 10.0, 0.0, strText, -1);
        EXPECT_EQ(pDev->aTexts.size(), c.nWritten);
    }
    view.bScreenOutput = 1;
    delete pDevice;
}

// The reference (0,5) seen from the centre (0,0) points straight up. Counter-clockwise from there
// (0,1) lies at 0 degrees, (-1,0) at 90, (0,-1) at 180 and (1,0) at 270. A point in the direction
// of the reference counts as 0 and not as a full turn, so it comes first.
TEST(SortByAngle, CountsCounterClockwiseFromTheReference)
{
    CGPointArray a;
    a.Add(CGPoint(0, -1));
    a.Add(CGPoint(1, 0));
    a.Add(CGPoint(-1, 0));
    a.Add(CGPoint(0, 1));
    // From straight up: left, down, right, and up itself first.
    vSortByAngle(a, CGPoint(0, 0), CGPoint(0, 5));
    EXPECT_EQ(a[0].y, 1.0);
    EXPECT_EQ(a[1].x, -1.0);
    EXPECT_EQ(a[2].y, -1.0);
    EXPECT_EQ(a[3].x, 1.0);
}

TEST_F(ContextFixture, APenReturnedBySelectingCanBeSelectedBackAfterOthers)
{
    // Objects keep what the first selection gave back and select it again at
    // the end, whatever they selected in between.
    delete pDevice;
    // The memory DC is declared before the context, so it is still there when the context is
    // destroyed.
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CRDrawContext dc(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
    CPen red(PS_SOLID, 3, RGB(255, 0, 0)), green(PS_SOLID, 1, RGB(0, 255, 0)), blue(PS_DOT, 1, RGB(0, 0, 255));
    // What comes back is the pen that was in force before, here the black one the context started
    // with. It must outlive the two selections that follow.
    CPen* pFirst = dc.pSelectPen(&red);
    ASSERT_NE(pFirst, nullptr);
    dc.pSelectPen(&green);
    dc.pSelectPen(&blue);
    LOGPEN lp {};
    // GetObject returns 0 for a deleted pen, so this call tests the life of the handle as well as
    // reading the colour.
    ASSERT_NE(pFirst->GetObject(sizeof(LOGPEN), &lp), 0) << "the pen given back is still alive";
    EXPECT_EQ(lp.lopnColor, RGB(0, 0, 0));
    EXPECT_NE(dc.pSelectPen(pFirst), nullptr);
    pDevice = nullptr;
}

namespace
{
// The polylines of a DXF file's entities, each as its vertices' x and y.
std::vector<std::vector<std::pair<double, double>>> aDxfPolylines(const std::string& strHostPath)
{
    // The file is read in binary, so a CR stays at the end of each line and is trimmed below
    // together with the blanks.
    std::ifstream in(strHostPath, std::ios::binary);
    std::vector<std::string> aLines;
    for (std::string str; std::getline(in, str);)
    {
        while (!str.empty() && (str.back() == '\r' || str.back() == ' '))
            str.pop_back();
        const size_t nStart = str.find_first_not_of(' ');
        aLines.push_back(nStart == std::string::npos ? std::string() : str.substr(nStart));
    }
    std::vector<std::vector<std::pair<double, double>>> aPolylines;
    // Groups 10 and 20 also occur in other records, among them the POLYLINE itself, so coordinates
    // are taken only while a VERTEX record is being read.
    bool bInVertex = false;
    for (size_t i = 0; i + 1 < aLines.size(); i += 2)
    {
        const std::string& strCode = aLines[i];
        const std::string& strValue = aLines[i + 1];
        if (strCode == "0")
        {
            // Each group 0 starts a new record and so ends the vertex before it. A VERTEX ahead of
            // the first POLYLINE has no list to go into and is ignored, which keeps the back()
            // calls below from reaching into an empty vector.
            bInVertex = strValue == "VERTEX" && !aPolylines.empty();
            if (strValue == "POLYLINE")
                aPolylines.emplace_back();
            // The vertex is added at once with zeros, and groups 10 and 20 fill it in whichever
            // order they come.
            if (bInVertex)
                aPolylines.back().emplace_back(0.0, 0.0);
        }
        else if (bInVertex && strCode == "10")
            aPolylines.back().back().first = std::stod(strValue);
        else if (bInVertex && strCode == "20")
            aPolylines.back().back().second = std::stod(strValue);
    }
    return aPolylines;
}
} // namespace

// Clipping the shape at x = 100 adds an edge from (100,50) to (100,80) that the drawing does not
// have. The writer must leave it out, which splits the outline into (50,50)-(100,50) and
// (100,80)-(50,80)-(50,50). An uncut outline stays one polyline and repeats its first vertex to
// close.
TEST_F(ContextFixture, DxfPolygonsLeaveOutTheEdgesThatClippingLaidAlongTheBorder)
{
    // Each case draws through a device of its own, which its context owns.
    delete pDevice;
    pDevice = nullptr;
    using Polylines = std::vector<std::vector<std::pair<double, double>>>;
    // The two switches default to true, so just the cases that turn one off have to name them.
    struct Case
    {
        const char* pszName;
        std::vector<CGPoint> aPnts;
        Polylines aExpected;
        bool bClipping = true;
        bool bCollect = true;
    } aCases[] = {
        {"inside: one polyline, closed by its first vertex",
         {CGPoint(10, 10), CGPoint(60, 10), CGPoint(60, 40)},
         {{{10, 10}, {60, 10}, {60, 40}, {10, 10}}}},
        {"across the right side: the cut edge is left out",
         {CGPoint(50, 50), CGPoint(150, 50), CGPoint(150, 80), CGPoint(50, 80)},
         {{{50, 50}, {100, 50}}, {{100, 80}, {50, 80}, {50, 50}}}},
        {"wholly outside: nothing", {CGPoint(150, 150), CGPoint(180, 150), CGPoint(180, 180)}, {}},
        {"across the right side without clipping: one closed outline",
         {CGPoint(50, 50), CGPoint(150, 50), CGPoint(150, 80), CGPoint(50, 80)},
         {{{50, 50}, {150, 50}, {150, 80}, {50, 80}, {50, 50}}}, false},
        {"without snap collection: nothing", {CGPoint(10, 10), CGPoint(60, 10), CGPoint(60, 40)}, {}, true, false},
    };
    // The process id in the name keeps test processes running side by side from writing into each
    // other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kv-dxf-polygons-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const Case& c : aCases)
    {
        const std::string strHost = (folder / "polygon.dxf").string();
        // The writer must be open before the context draws, and a failed opening ends the test, as
        // there would be nothing to read.
        ASSERT_EQ(1, bDXFOpen(KvToProgramPath(strHost.c_str()).c_str(), 0)) << c.pszName;
        {
            // The braces end the context before vDXFClose completes the file, which is read only
            // after that.
            CRDrawContext dc(new CRecordingDC, &view, CRDrawContext::OUTPUT_DXF);
            dc.vSetClipRect(CGRect(0, 100, 100, 0));
            dc.vSetClipping(c.bClipping);
            dc.bSetCollectSnap(c.bCollect);
            dc.vPolyline(c.aPnts.data(), int(c.aPnts.size()));
        }
        vDXFClose();
        const Polylines aFound = aDxfPolylines(strHost);
        // The number of polylines, and below it the number of vertices, is settled first, as the
        // loops index both lists alike.
        ASSERT_EQ(aFound.size(), c.aExpected.size()) << c.pszName;
        for (size_t i = 0; i < aFound.size(); ++i)
        {
            ASSERT_EQ(aFound[i].size(), c.aExpected[i].size()) << c.pszName << ", polyline " << i;
            for (size_t k = 0; k < aFound[i].size(); ++k)
            {
                EXPECT_NEAR(aFound[i][k].first, c.aExpected[i][k].first, 1e-6) << c.pszName << ", polyline " << i << " vertex " << k;
                EXPECT_NEAR(aFound[i][k].second, c.aExpected[i][k].second, 1e-6) << c.pszName << ", polyline " << i << " vertex " << k;
            }
        }
    }
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// The arc is given by centre, radius and two angles in degrees and reaches the device as one call
// with its bounding square and two points. It needs screen output and has to touch the clip
// rectangle, except while a recording runs that is not suspended: then it is drawn although it
// lies outside.
TEST_F(ContextFixture, AScreenArcGoesToTheDeviceInItsSquareAndNowhereElse)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    auto* pDev = new CRecordingDC(&mem);
    CRDrawContext dc(pDev, &view, CRDrawContext::OUTPUT_SCREEN);
    dc.vSetClipRect(CGRect(-1000, 1000, 1000, -1000));
    dc.bSetCollectSnap(true);
    struct Case
    {
        const char* pszName;
        BYTE bScreenOutput;
        CGPoint ptCentre;
        bool bDrawn;
        BYTE bRecording = 0;
        BYTE bSuspended = 0;
    };
    const Case cases[] = {
        {"on the screen", 1, CGPoint(0, 0), true},
        {"not while the view prints or measures", 0, CGPoint(0, 0), false},
        {"outside the clip rectangle", 1, CGPoint(5000, 5000), false},
        // A recording keeps whole what it records; the arc is not recorded.
        {"outside while the plan records", 1, CGPoint(5000, 5000), true, 1, 0},
        {"outside while the plan records with recording suspended", 1, CGPoint(5000, 5000), false, 1, 1},
    };
    for (const Case& c : cases)
    {
        // One device serves all the cases, so the arcs of the previous one are cleared first.
        pDev->aArcs.clear();
        view.bScreenOutput = c.bScreenOutput;
        // Caching on and the current cache dirty together make the view record; bRecordSuspended
        // then overrides them for the last case.
        view.bCache2D = c.bRecording;
        view.abCacheDirty[view.nCurCache] = c.bRecording;
        view.bRecordSuspended = c.bSuspended;
        dc.vArcGdi(c.ptCentre, 100.0, 0.0, 90.0);
        ASSERT_EQ(pDev->aArcs.size(), c.bDrawn ? 1u : 0u) << c.pszName;
        // The square is compared just for the arc round the origin; the recorded one lies round
        // (5000,5000), and for it the fact that it was drawn is enough.
        if (!c.bDrawn || c.bRecording)
            continue;
        const auto& arc = pDev->aArcs[0];
        // The square's corners 100 * sqrt 2 out at 135 and 315 degrees, the
        // factor in single precision.
        const double d = double(float(std::sqrt(2.0))) * 100.0 * std::sqrt(0.5);
        const POINT a = view.transform.ptToDevice(CGPoint(-d, d));
        const POINT b = view.transform.ptToDevice(CGPoint(d, -d));
        EXPECT_EQ(arc.rc.left, a.x) << c.pszName;
        EXPECT_EQ(arc.rc.top, a.y) << c.pszName;
        EXPECT_EQ(arc.rc.right, b.x) << c.pszName;
        EXPECT_EQ(arc.rc.bottom, b.y) << c.pszName;
        EXPECT_NEAR(arc.rc.right - arc.rc.left, 200, 2) << c.pszName;
        // The arc runs from 0 to 90 degrees, so it starts at (100,0) and ends at (0,100).
        const POINT s = view.transform.ptToDevice(CGPoint(100, 0));
        const POINT e = view.transform.ptToDevice(CGPoint(0, 100));
        EXPECT_EQ(arc.ptStart.x, s.x) << c.pszName;
        EXPECT_EQ(arc.ptStart.y, s.y) << c.pszName;
        EXPECT_EQ(arc.ptEnd.x, e.x) << c.pszName;
        EXPECT_EQ(arc.ptEnd.y, e.y) << c.pszName;
    }
    // Snap collection is on throughout, so the empty buffer shows that vArcGdi itself adds
    // nothing.
    EXPECT_EQ(view.pointBuffer.nGetCount(), 0) << "the screen arc registers no snap";
    delete pDevice;
}

// Two rectangles match if their left edges lie close together and their vertical spans meet or
// nearly meet. Right edges do not count: 50 and 90 still match. Left edges 3 apart pass and 6
// apart fail; a gap of 2 between the rows passes and one of 10 fails.
TEST(RectsMatch, SameLeftEdgeAndARowInCommon)
{
    struct Case
    {
        const char* pszName;
        RECT a, b;
        bool bMatch;
    };
    const Case cases[] = {
        {"same rectangle", {0, 0, 50, 20}, {0, 0, 50, 20}, true},
        {"left edges within the tolerance, tops close", {0, 0, 50, 20}, {3, 2, 90, 60}, true},
        {"left edges too far apart", {0, 0, 50, 20}, {6, 0, 50, 20}, false},
        {"a bottom near the other's top", {0, 0, 50, 20}, {0, 22, 50, 40}, true},
        {"rows apart", {0, 0, 50, 20}, {0, 30, 50, 40}, false},
        {"one span holds the other", {0, 0, 50, 100}, {0, 30, 50, 40}, true},
        {"held span the other way round", {0, 30, 50, 40}, {0, 0, 50, 100}, true},
        {"spans given bottom first", {0, 100, 50, 0}, {0, 40, 50, 30}, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(bRectsMatch(c.a, c.b, 5, 3), c.bMatch) << c.pszName;
        // The order of the two rectangles must not matter, so each case is asked both ways, also
        // where one span holds the other.
        EXPECT_EQ(bRectsMatch(c.b, c.a, 5, 3), c.bMatch) << c.pszName << " (swapped)";
    }
}

// Whole turns are taken off towards zero, so the sign stays: 725 - 2 * 360 = 5, but -400 + 360 =
// -40 and not 320. These subtractions are exact in double precision, which is why the results are
// compared for equality and not within a tolerance.
TEST(DegreeFunctions, WholeTurnsBeyondOneTurnComeOffBeforeTheSineAndCosine)
{
    const struct
    {
        double dAngle, dSame;
    } cases[] = {{725.0, 5.0}, {-725.0, -5.0}, {1090.0, 10.0}, {-400.0, -40.0}, {360.5, 0.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(dSinDeg(c.dAngle), dSinDeg(c.dSame)) << c.dAngle;
        EXPECT_EQ(dCosDeg(c.dAngle), dCosDeg(c.dSame)) << c.dAngle;
    }
    // Up to one whole turn the angle reaches the library as it is.
    EXPECT_EQ(dSinDeg(360.0), std::sin(360.0 * kvdeg::kRadPerDeg));
    // The sine of a whole turn in radians is a tiny value and not exactly 0, as pi is rounded.
    // Reducing 360 or -360 to 0 would give exactly 0 and fail here, so the reduction must start
    // beyond one turn.
    EXPECT_EQ(dSinDeg(-360.0), std::sin(-360.0 * kvdeg::kRadPerDeg));
}

// Two contexts share one device and one recording. When the inner one ends, the outer pass must
// find its blue brush and its pen on the device again, and the recording must contain that return
// as well.
TEST_F(ContextFixture, ANestedContextGivesTheEnclosingPassItsPenAndBrushBackAlsoInTheRecordedPlan)
{
    delete pDevice;
    pDevice = nullptr;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    view.bCache2D = 1;
    view.bScreenOutput = 1;
    // Marked dirty so that the selections of both contexts are recorded; the cache is then emptied
    // so that it holds theirs alone.
    view.abCacheDirty[view.nCurCache] = 1;
    C2DDisplayCache& cache = *view.caches[view.nCurCache];
    cache.vClear();
    LOGBRUSH lbBefore {}, lbInner {};
    LOGPEN lpBefore {};
    {
        CRDrawContext outer(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        CBrush blue(RGB(0, 0, 255));
        outer.pSelectBrush(&blue);
        outer.pSelectSolidPen(2, RGB(0, 0, 255));
        // The state is read from the device and not from the context, since the device is what the
        // inner context changes.
        ASSERT_NE(mem.GetCurrentBrush()->GetObject(sizeof(LOGBRUSH), &lbBefore), 0);
        ASSERT_NE(mem.GetCurrentPen()->GetObject(sizeof(LOGPEN), &lpBefore), 0);
        {
            // A viewport's detail drawn through a second context.
            CRDrawContext inner(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
            CBrush red(RGB(255, 0, 0));
            inner.pSelectBrush(&red);
            inner.pSelectSolidPen(5, RGB(255, 0, 0));
            // Proves that the inner context really changed the device; without it the later
            // comparison would pass even if the inner selection did nothing.
            ASSERT_NE(mem.GetCurrentBrush()->GetObject(sizeof(LOGBRUSH), &lbInner), 0);
        }
        LOGBRUSH lbAfter {};
        LOGPEN lpAfter {};
        ASSERT_NE(mem.GetCurrentBrush()->GetObject(sizeof(LOGBRUSH), &lbAfter), 0);
        ASSERT_NE(mem.GetCurrentPen()->GetObject(sizeof(LOGPEN), &lpAfter), 0);
        EXPECT_EQ(lbInner.lbColor, RGB(255, 0, 0));
        EXPECT_EQ(lbAfter.lbColor, lbBefore.lbColor);
        EXPECT_EQ(lpAfter.lopnColor, lpBefore.lopnColor);
        EXPECT_EQ(lpAfter.lopnWidth.x, lpBefore.lopnWidth.x);
        // What the outer pass fills next is replayed with its own brush.
        const C2DCachedBrush* pLast = nullptr;
        for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
            if (auto* p = dynamic_cast<const C2DCachedBrush*>(cache.pGetAt(i)))
                pLast = p;
        // The last brush in the recording is the one in force for whatever is recorded next. If
        // the return to blue were missing there, a replay would fill the outer pass's later shapes
        // in red, although the first drawing looked right.
        ASSERT_NE(pLast, nullptr);
        EXPECT_EQ(pLast->m_brush.lbColor, RGB(0, 0, 255));
    }
    cache.vClear();
    view.bCache2D = 0;
    view.abCacheDirty[view.nCurCache] = 0;
}

namespace
{
// A small white bitmap selected into a memory DC, and its pixels.
struct SWhiteBitmapDC
{
    // If the DC or the bitmap cannot be made, pOldBitmap stays null. bMade reports that, and the
    // destructor then has nothing to put back.
    SWhiteBitmapDC()
    {
        if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, 40, 30))
            return;
        pOldBitmap = dc.SelectObject(&bitmap);
        // A new bitmap has no dependable content, so it is painted white before pixels are
        // compared.
        dc.PatBlt(0, 0, 40, 30, WHITENESS);
    }
    ~SWhiteBitmapDC()
    {
        // The old bitmap goes back before the members are destroyed. The bitmap member goes first,
        // being declared last, and must no longer be selected then.
        if (pOldBitmap != nullptr)
            dc.SelectObject(pOldBitmap);
    }
    bool bMade() const { return pOldBitmap != nullptr; }
    std::vector<COLORREF> aPixels() const
    {
        // The pixels come row by row from the top, 40 * 30 = 1200 values, so two drawings can be
        // compared as whole vectors.
        std::vector<COLORREF> a;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                a.push_back(dc.GetPixel(x, y));
        return a;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOldBitmap = nullptr;
};

// What a pass leaves of one filled rectangle drawn after a colour's brush
// and pen were selected: the device's brush and pen, the plan's recording of
// them and the pixels.
struct SColourPass
{
    // The recording is kept as text, one string for each cache entry, so that a failed comparison
    // shows readable entries.
    LOGBRUSH lbDevice {};
    LOGPEN lpDevice {};
    std::vector<std::string> aRecorded;
    std::vector<COLORREF> aPixels;
};

// Draws one rectangle into a bitmap of its own, with the colours selected either by
// vSelectSolidPair or as a brush and a pen made for it. The view must have its 2D cache on, or
// there is nothing recorded to compare. An empty pixel list means that the bitmap could not be
// made.
SColourPass passWithColours(CKapView& view, COLORREF crFill, COLORREF crLine, bool bSolidRoad)
{
    SColourPass out;
    SWhiteBitmapDC bitmap;
    if (!bitmap.bMade())
        return out;
    CDC& mem = bitmap.dc;
    C2DDisplayCache& cache = *view.caches[view.nCurCache];
    cache.vClear();
    // The dirty mark switches recording on for this pass; it is taken off again before the entries
    // are read.
    view.abCacheDirty[view.nCurCache] = 1;
    {
        CRDrawContext pass(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        if (bSolidRoad)
        {
            pass.vSelectSolidPair(crFill, crLine);
        }
        else
        {
            CBrush brush(crFill);
            CPen pen(PS_SOLID, 1, crLine);
            pass.pSelectBrush(&brush);
            pass.pSelectPen(&pen);
        }
        // Brush and pen are read before the rectangle is drawn, since filling may select others
        // for a time.
        mem.GetCurrentBrush()->GetObject(sizeof(LOGBRUSH), &out.lbDevice);
        mem.GetCurrentPen()->GetObject(sizeof(LOGPEN), &out.lpDevice);
        pass.vRectangle(CGPoint(5, 5), CGPoint(30, 20), true);
    }
    view.abCacheDirty[view.nCurCache] = 0;
    for (INT_PTR i = 0; i < cache.nGetSize(); ++i)
    {
        char sz[96] = "";
        // Brushes and pens are written out with their values. Of other entries just the type is
        // noted, so their contents are covered by the pixels and not by this list.
        if (auto* pBrush = dynamic_cast<const C2DCachedBrush*>(cache.pGetAt(i)))
            snprintf(sz, sizeof(sz), "brush %u %08x %lu", pBrush->m_brush.lbStyle, unsigned(pBrush->m_brush.lbColor),
                     static_cast<unsigned long>(pBrush->m_brush.lbHatch));
        else if (auto* pPen = dynamic_cast<const C2DCachedPen*>(cache.pGetAt(i)))
            snprintf(sz, sizeof(sz), "pen %u %ld %08x %d", pPen->m_pen.lopnStyle, long(pPen->m_pen.lopnWidth.x),
                     unsigned(pPen->m_pen.lopnColor), int(pPen->m_bWorldWidth));
        else
            snprintf(sz, sizeof(sz), "%s", typeid(*cache.pGetAt(i)).name());
        out.aRecorded.emplace_back(sz);
    }
    cache.vClear();
    // The pixels are read once the context is gone, so whatever it still draws or puts back at its
    // end is included.
    out.aPixels = bitmap.aPixels();
    return out;
}
} // namespace

// The brush and pen made for the colours serve as the reference. vSelectSolidPair must leave the
// same device state, the same recorded entries and the same pixels, so the two ways can stand in
// for each other, also in a replay.
TEST_F(ContextFixture, ASolidBrushAndPenOfAColourDrawAndRecordAsABrushAndPenMadeWithThem)
{
    delete pDevice;
    pDevice = nullptr;
    view.bCache2D = 1;
    view.bScreenOutput = 1;
    const struct
    {
        const char* pszName;
        COLORREF crFill, crLine;
    } aCases[] = {{"black on white", RGB(255, 255, 255), RGB(0, 0, 0)},
                  {"the same colour", RGB(40, 160, 90), RGB(40, 160, 90)},
                  {"a fill as dark as its line", RGB(0, 0, 0), RGB(1, 2, 3)},
                  {"the selection's colours", RGB(255, 0, 0), RGB(0, 0, 255)},
                  {"greys", RGB(128, 128, 128), RGB(192, 192, 192)},
                  {"white lines", RGB(0, 0, 0), RGB(255, 255, 255)}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const SColourPass made = passWithColours(view, c.crFill, c.crLine, false);
        const SColourPass solid = passWithColours(view, c.crFill, c.crLine, true);
        ASSERT_FALSE(made.aPixels.empty());
        EXPECT_EQ(solid.lbDevice.lbStyle, made.lbDevice.lbStyle);
        EXPECT_EQ(solid.lbDevice.lbColor, made.lbDevice.lbColor);
        EXPECT_EQ(solid.lbDevice.lbHatch, made.lbDevice.lbHatch);
        EXPECT_EQ(solid.lpDevice.lopnStyle, made.lpDevice.lopnStyle);
        EXPECT_EQ(solid.lpDevice.lopnWidth.x, made.lpDevice.lopnWidth.x);
        EXPECT_EQ(solid.lpDevice.lopnColor, made.lpDevice.lopnColor);
        EXPECT_EQ(solid.aRecorded, made.aRecorded);
        EXPECT_EQ(solid.aPixels, made.aPixels);
        // Guards against two equal but empty pictures. The fill colour is looked for, but a white
        // fill cannot be told from the white bitmap, so the line colour is counted then.
        EXPECT_NE(std::count(made.aPixels.begin(), made.aPixels.end(), c.crFill == RGB(255, 255, 255)
                                                                            ? c.crLine : c.crFill), 0)
            << "the rectangle was drawn";
    }
    view.bCache2D = 0;
}

// The pens asked for last answer again only for the kinds they were asked
// for: the thinnest black pen, asked before two others were, is made and
// selected like any other.
TEST_F(ContextFixture, AThinBlackPenAskedFirstIsSelected)
{
    delete pDevice;
    pDevice = nullptr;
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CRDrawContext dc(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
    EXPECT_NE(dc.pSelectSolidPen(0, RGB(0, 0, 0)), nullptr);
    // The start values differ from those of the pen selected, so a width of 0 can come only from
    // bGetPen having filled it in.
    int nStyle = -1, nWidth = -1;
    COLORREF cr = RGB(1, 1, 1);
    ASSERT_TRUE(dc.bGetPen(nStyle, nWidth, cr));
    EXPECT_EQ(nWidth, 0);
}

namespace
{
// A filled polygon through the context, or through the calls its fill made
// with pens of its own for each polygon, into a bitmap and into a metafile:
// the bitmap's pixels with the pen the device has afterwards, and the
// metafile's bytes.
struct SFilled
{
    std::vector<COLORREF> aPixels;
    // Read after the context has ended, so it shows which pen the pass leaves on the device.
    LOGPEN lpAfter {};
    std::vector<BYTE> aMetafile;
};

// Draws the same polygon twice in one pass, either through vPolyline or by the device calls
// spelled out here, and does the whole again into a metafile. The bitmap compares the result on
// the screen; the metafile also records selections that change no pixel.
SFilled fillPolygon(CKapView& view, const CPen* pContextPen, int nOutput, bool bThroughContext)
{
    // The last point pulls the outline inwards, so the shape is concave, and it lies wholly within
    // the 40 by 30 bitmap.
    const CGPoint aWorld[] = {{4, 3}, {33, 6}, {28, 25}, {9, 21}, {14, 12}};
    const auto fill = [&](CDC& dc) {
        // The context lives just as long as this call, so the device's pen and the metafile are
        // looked at after it has put things back.
        CRDrawContext pass(&dc, &view, nOutput);
        if (pContextPen != nullptr)
            pass.pSelectPen(const_cast<CPen*>(pContextPen));
        // Twice: the second polygon of a pass finds the pens of the first.
        for (int nPolygon = 0; nPolygon < 2; ++nPolygon)
        {
            if (bThroughContext)
            {
                pass.vPolyline(aWorld, 5);
                continue;
            }
            int nStyle = PS_SOLID, nWidth = 1;
            COLORREF cr = 0;
            // The context's pen supplies the style and width for the black pen below, so a wide or
            // dashed pen stays wide or dashed when a printer draws it in black.
            const bool bHavePen = pass.bGetPen(nStyle, nWidth, cr);
            std::vector<POINT> aDevice;
            for (const CGPoint& pt : aWorld)
                aDevice.push_back(view.transform.ptToDevice(pt));
            CPen white(PS_SOLID, 1, RGB(255, 255, 255));
            // Selecting the white pen returns the one the device held, which is the context's own.
            // It is used for the outline if colours are allowed and is put back at the end.
            CPen* pPredecessor = dc.SelectObject(&white);
            CPen black(bHavePen ? nStyle : PS_SOLID, bHavePen ? nWidth : 1, RGB(0, 0, 0));
            CPen none(PS_NULL, 1, RGB(255, 255, 255));
            // The screen outlines with the context's pen, a printer without
            // colours in black.
            dc.SelectObject(pass.bPrintTestFlag() && pPredecessor != nullptr ? pPredecessor : &black);
            dc.Polygon(aDevice.data(), int(aDevice.size()));
            // This has to come before the end of the round, where the pens made here are deleted
            // while the device would still hold one of them.
            dc.SelectObject(pPredecessor);
        }
    };
    SFilled out;
    {
        SWhiteBitmapDC bitmap;
        if (!bitmap.bMade())
            return out;
        fill(bitmap.dc);
        bitmap.dc.GetCurrentPen()->GetObject(sizeof(LOGPEN), &out.lpAfter);
        out.aPixels = bitmap.aPixels();
    }
    CMetaFileDC meta;
    if (!meta.CreateEnhanced(nullptr, nullptr, nullptr, nullptr))
        return out;
    // The drawing is repeated through a new context, so the metafile holds a whole pass with its
    // selections at the start and at the end.
    fill(meta);
    HENHMETAFILE hPicture = meta.CloseEnhanced();
    // The first call, without a buffer, returns the size needed; the second one fills the buffer.
    out.aMetafile.resize(GetEnhMetaFileBits(hPicture, 0, nullptr));
    GetEnhMetaFileBits(hPicture, UINT(out.aMetafile.size()), out.aMetafile.data());
    // The bytes have been copied, so the handle can go; closing the metafile handed it to the
    // caller.
    DeleteEnhMetaFile(hPicture);
    return out;
}
} // namespace

// The reference is drawn once with pens made for the fill, and vPolyline must match it in pixels,
// in the pen left behind and in the metafile's bytes. The equal bytes mean that a shortcut in
// choosing pens may not change the order or the number of recorded selections.
TEST_F(ContextFixture, AFilledPolygonDrawsAndRecordsAsWithPensMadeForItsFill)
{
    delete pDevice;
    pDevice = nullptr;
    const CPen red(PS_SOLID, 1, RGB(255, 0, 0)), wide(PS_SOLID, 3, RGB(0, 0, 255)), dotted(PS_DOT, 1, RGB(0, 128, 0)),
        wideDashed(PS_DASH, 2, RGB(9, 9, 9));
    // A null pen leaves the context with the one it starts with. The printer cases go by the
    // colour flag as it stands, which both ways of drawing read alike.
    const struct
    {
        const char* pszName;
        const CPen* pPen;
        int nOutput;
    } aCases[] = {{"the context's first pen", nullptr, CRDrawContext::OUTPUT_SCREEN},
                  {"a thin pen", &red, CRDrawContext::OUTPUT_SCREEN},
                  {"a wide pen", &wide, CRDrawContext::OUTPUT_SCREEN},
                  {"a dotted pen", &dotted, CRDrawContext::OUTPUT_SCREEN},
                  {"a printer's thin pen", &red, CRDrawContext::OUTPUT_PRINTER},
                  {"a printer's wide dashed pen", &wideDashed, CRDrawContext::OUTPUT_PRINTER}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each pass with pens of its own.
        const SFilled made = fillPolygon(view, c.pPen, c.nOutput, false);
        // The second round draws after an earlier pass has ended, so pens kept from that pass
        // would show here if they had the wrong style or were already deleted.
        for (int nRound = 0; nRound < 2; ++nRound)
        {
            const SFilled drawn = fillPolygon(view, c.pPen, c.nOutput, true);
            ASSERT_FALSE(made.aPixels.empty());
            EXPECT_EQ(drawn.aPixels, made.aPixels);
            EXPECT_EQ(drawn.lpAfter.lopnStyle, made.lpAfter.lopnStyle);
            EXPECT_EQ(drawn.lpAfter.lopnWidth.x, made.lpAfter.lopnWidth.x);
            EXPECT_EQ(drawn.lpAfter.lopnColor, made.lpAfter.lopnColor);
            EXPECT_FALSE(made.aMetafile.empty());
            EXPECT_EQ(drawn.aMetafile, made.aMetafile) << "the metafile keeps a pen made and deleted for the fill";
        }
        // If the white pixels made up the whole bitmap, the two ways would agree without having
        // drawn anything.
        EXPECT_NE(std::count(made.aPixels.begin(), made.aPixels.end(), RGB(255, 255, 255)), int(made.aPixels.size()))
            << "the polygon was drawn";
    }
}

// A size remembered for a text holds only for the font and the scale it was measured in. The cases
// therefore repeat "T12" in a large font, in the small one again and in another map mode; a size
// kept by text alone would be wrong from the second case on.
TEST_F(ContextFixture, APassMeasuresATextAsTheDeviceDoesInEachFontAndScaleItIsAskedIn)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
    CFont fonts[2];
    for (int i = 0; i < 2; ++i)
    {
        LOGFONT lf {};
        // A negative height asks for the character height without the internal leading. 12 and 40
        // are far enough apart to give clearly different sizes.
        lf.lfHeight = i == 0 ? -12 : -40;
        std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", "Arial");
        ASSERT_TRUE(fonts[i].CreateFontIndirect(&lf));
    }
    CFont* pOld = mem.SelectObject(&fonts[0]);
    const struct
    {
        const char* pszName;
        int nFont;
        int nMapMode;
        const char* pszText;
    } aCases[] = {{"small font", 0, MM_TEXT, "T12"},
                  {"the same text in a large font", 1, MM_TEXT, "T12"},
                  {"the small font again", 0, MM_TEXT, "T12"},
                  {"another text", 0, MM_TEXT, "GIRDER T12"},
                  {"the device at another scale", 0, MM_LOMETRIC, "T12"},
                  {"the large font at that scale", 1, MM_LOMETRIC, "GIRDER T12"}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        mem.SetMapMode(c.nMapMode);
        mem.SelectObject(&fonts[c.nFont]);
        const CString strText(c.pszText);
        // The expected size is asked of the device directly in the same state, so the test does
        // not depend on which font is installed.
        const CSize expected = mem.GetTextExtent(strText);
        const CSize measured = context.szTextExtent(&mem, strText);
        EXPECT_EQ(measured.cx, expected.cx);
        EXPECT_EQ(measured.cy, expected.cy);
    }
    // Takes the test's font out of the DC before the fonts are deleted at the end.
    mem.SelectObject(pOld);
    delete pDevice;
}

// Every truss mark of a plan asks the pass for the same fonts by index: each
// description is the one vDescribeDrawFontByIndex gives at the ask, after a
// zoom, a turn or a scroll of the view too, and the font made of it says so.
TEST_F(ContextFixture, AFontAskedByIndexIsDescribedAsTheTransformAndTheTextAreAtTheAsk)
{
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
    CRViewTransform& t = view.transform;
    // A copy of the whole transform, with which the last case undoes all the changes before it and
    // asks for the first description again.
    const CRViewTransform first = t;
    // The cases build on one another, since each change stays in the view's transform until "as at
    // first". The early ones vary the arguments under a fixed transform, the later ones mostly the
    // transform, so a description kept by one of the two alone would be found out of date.
    const struct
    {
        const char* pszName;
        std::function<void()> vChange;
        double dHeight, dAngle;
        int nWeight, nFont;
    } aCases[] = {
        {"a mark's measuring font", [] {}, 30.0, 0.0, 0, 2},
        {"asked again", [] {}, 30.0, 0.0, 0, 2},
        {"turned along its truss", [] {}, 30.0, 25.0, 0, 2},
        {"a higher mark", [] {}, 45.0, 25.0, 0, 2},
        {"bold", [] {}, 45.0, 25.0, 1, 2},
        {"another face", [] {}, 45.0, 25.0, 0, 1},
        {"zoomed in", [&] { t.dScaleX = 2.0; }, 30.0, 0.0, 0, 2},
        {"the drawing scale changed", [&] { t.dScaleY = 0.5; }, 30.0, 0.0, 0, 2},
        {"the view turned", [&] { t.dAngle = 15.0; }, 30.0, 25.0, 0, 2},
        {"the view turned further", [&] { t.dAngle = 40.0; }, 30.0, 25.0, 0, 2},
        {"scrolled", [&] { t.ptOrigin = CGPoint(1000.25, -20.5, 0.0); }, 30.25, 25.0, 0, 2},
        {"moved on the device", [&] { t.ptOffset = POINT {7, 3}; }, 30.25, 25.0, 0, 2},
        {"scrolled to a whole point", [&] { t.ptOrigin = CGPoint(1000.0, -20.5, 0.0); }, 30.25, 25.0, 0, 2},
        {"as at first", [&] { t = first; }, 30.0, 0.0, 0, 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        c.vChange();
        LOGFONT expected;
        // The reference is worked out afresh from the current transform for each case, just before
        // the context is asked.
        vDescribeDrawFontByIndex(t, c.dHeight, c.dAngle, 0, c.nWeight, c.nFont, expected);
        const LOGFONT& lf = context.lfDrawFontByIndex(c.dHeight, c.dAngle, 0, c.nWeight, c.nFont);
        // The comparison covers each byte of the structure, those behind the end of the face name
        // too, so the two descriptions have to be filled in the same way throughout.
        EXPECT_EQ(std::memcmp(&lf, &expected, sizeof(LOGFONT)), 0) << lf.lfHeight << " " << expected.lfHeight;
        CFont fallback;
        LOGFONT made {};
        // The font handed out is checked by reading its description back, so a kept font that
        // belongs to an earlier transform would show even if the description alone were right.
        context.pKeptDrawFontByIndex(c.dHeight, c.dAngle, 0, c.nWeight, c.nFont, fallback)->GetLogFont(&made);
        EXPECT_EQ(std::memcmp(&made, &expected, sizeof(LOGFONT)), 0);
    }
    delete pDevice;
}

// A mark is measured in its font without the font being selected, where the
// device records no selection: it measures as with the font selected, and
// the device keeps the font it holds.
TEST_F(ContextFixture, ATextMeasuredInAFontMeasuresAsWithTheFontSelectedAndLeavesTheDevicesFont)
{
    // The expected size comes from selecting the font and asking the device. Afterwards the
    // device's own font is put back, and szTextExtentIn has to reach the same size from the
    // description alone.
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
    LOGFONT lfs[2] {};
    for (int i = 0; i < 2; ++i)
    {
        lfs[i].lfHeight = i == 0 ? -12 : -40;
        std::snprintf(lfs[i].lfFaceName, sizeof(lfs[i].lfFaceName), "%s", "Arial");
    }
    CFont own;
    ASSERT_TRUE(own.CreateFontIndirect(&lfs[0]));
    CFont* pOld = mem.SelectObject(&own);
    const struct
    {
        const char* pszName;
        int nFont;
        int nMapMode;
        const char* pszText;
        // Measured with the font selected first.
        bool bSelectedFirst;
    } aCases[] = {{"a text not measured yet", 1, MM_TEXT, "T12", false},
                  {"the same text again", 1, MM_TEXT, "T12", false},
                  {"a text measured with its font selected", 1, MM_TEXT, "GIRDER T12", true},
                  {"the font the device holds", 0, MM_TEXT, "T12", false},
                  {"the device at another scale", 1, MM_LOMETRIC, "T12", false}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        mem.SetMapMode(c.nMapMode);
        const CString strText(c.pszText);
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lfs[c.nFont]));
        mem.SelectObject(&font);
        const CSize expected = mem.GetTextExtent(strText);
        // Measures once by the way that uses the selected font, so that a size remembered from
        // there is also tried by the call for an unselected font.
        if (c.bSelectedFirst)
            context.szTextExtent(&mem, strText);
        // The device gets its own font back before the measuring under test, and also before the
        // local font is deleted at the end of the round.
        mem.SelectObject(&own);
        const CSize measured = context.szTextExtentIn(&mem, lfs[c.nFont], strText);
        EXPECT_EQ(measured.cx, expected.cx);
        EXPECT_EQ(measured.cy, expected.cy);
        // Handles are compared and not descriptions: in the case with the device's own size the
        // two fonts look alike, and a different font left selected would otherwise go unnoticed.
        EXPECT_EQ(mem.GetCurrentFont()->GetSafeHandle(), own.GetSafeHandle());
    }
    // Measuring without selecting is offered for the device the context draws to. It is refused
    // for another DC, and for a metafile, where leaving out a selection would change what is
    // recorded.
    EXPECT_TRUE(context.bMeasuresUnselected(&mem));
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
    EXPECT_FALSE(context.bMeasuresUnselected(&other)) << "a device of another pass";
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    CRDrawContext metaContext(&meta, &view, CRDrawContext::OUTPUT_SCREEN);
    EXPECT_FALSE(metaContext.bMeasuresUnselected(&meta)) << "a metafile records every font selected";
    // Closing ends the recording and returns a handle that the caller has to delete, although
    // nothing here looks at the picture.
    DeleteEnhMetaFile(meta.CloseEnhanced());
    mem.SelectObject(pOld);
    delete pDevice;
}
