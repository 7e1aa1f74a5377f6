#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "core/RBaseView.h"
#include "platform/afx/ui/AfxDC.h"
#include "views/RBBDC.h"
#include "views/RDC.h"
#include "views/RViewTransform.h"

namespace
{
// A view whose mapping is a plain transform: what the bounding-box device
// asks of a view.
class CTransformView : public CRBaseView
{
public:
    void vShowStatusFields() override {}
    void vCopySettingsFrom(CRBaseView*) override {}
    CGRect rcDeviceToWorld(const RECT& rc) override { return m_transform.rcToWorld(rc); }
    CRViewTransform m_transform;
};

// A memory DC over a white bitmap, so drawing shows in the pixels.
class MemoryDC : public ::testing::Test
{
protected:
    static constexpr int kW = 80, kH = 60;
    CDC dc;
    CBitmap bmp;
    CBitmap* pOldBitmap = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, kW, kH));
        pOldBitmap = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        dc.SelectObject(pOldBitmap);
        dc.DeleteDC();
    }
    int nInked() const
    {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                n += dc.GetPixel(x, y) != RGB(255, 255, 255);
        return n;
    }
};
} // namespace

TEST_F(MemoryDC, BoundingBoxDeviceMeasuresWithoutDrawing)
{
    CTransformView view;
    view.m_transform.dScaleX = 2.0;
    CRBBDC box(&dc, &view);
    EXPECT_TRUE(box.rcGetWorldExtent().bIsNull()) << "nothing drawn yet";

    EXPECT_EQ(box.MoveTo(10, 40).x, 10);
    EXPECT_EQ(box.LineTo(30, 20), 1);
    const RECT rcArc = {4, 50, 12, 44};
    EXPECT_EQ(box.Arc(rcArc.left, rcArc.top, rcArc.right, rcArc.bottom, 0, 0, 0, 0), 1);
    EXPECT_EQ(nInked(), 0);

    // The device extent (4, 50) to (30, 20) over the scale of 2 device
    // units per world unit.
    const CGRect rcWorld = box.rcGetWorldExtent();
    EXPECT_DOUBLE_EQ(rcWorld.left, 2.0);
    EXPECT_DOUBLE_EQ(rcWorld.right, 15.0);
    EXPECT_DOUBLE_EQ(rcWorld.top, 25.0);
    EXPECT_DOUBLE_EQ(rcWorld.bottom, 10.0);

    CRBBDC noView(&dc, nullptr);
    noView.LineTo(5, 5);
    EXPECT_TRUE(noView.rcGetWorldExtent().bIsNull());
}

TEST_F(MemoryDC, BoundingBoxDeviceTakesTextAndArcRectangles)
{
    // One world unit per device unit, so the world extent reads as the
    // device extent.
    CTransformView view;
    view.m_transform.dScaleX = 1.0;
    CRBBDC box(&dc, &view);
    const CString strText("0123456789");
    const CSize size = dc.GetTextExtent(strText);
    ASSERT_GT(size.cx, 0);
    box.TextOut(100, 50, strText);
    EXPECT_DOUBLE_EQ(box.rcGetWorldExtent().left, 100.0);
    EXPECT_DOUBLE_EQ(box.rcGetWorldExtent().right, 100.0 + size.cx);
    EXPECT_DOUBLE_EQ(box.rcGetWorldExtent().top, 50.0 + size.cy);
    EXPECT_DOUBLE_EQ(box.rcGetWorldExtent().bottom, 50.0);

    CRBBDC arcs(&dc, &view);
    EXPECT_EQ(arcs.ArcInRect(nullptr, 0, 0, 0, 0), 1);
    EXPECT_TRUE(arcs.rcGetWorldExtent().bIsNull()) << "no rectangle, no growth";
    const RECT rc = {-5, 7, 9, -3};
    arcs.ArcInRect(&rc, 0, 0, 0, 0);
    POINT aTriangle[] = {{20, 1}, {0, 0}, {3, 30}};
    arcs.Polygon(aTriangle, 3);
    EXPECT_DOUBLE_EQ(arcs.rcGetWorldExtent().left, -5.0);
    EXPECT_DOUBLE_EQ(arcs.rcGetWorldExtent().right, 20.0);
    EXPECT_DOUBLE_EQ(arcs.rcGetWorldExtent().top, 30.0);
    EXPECT_DOUBLE_EQ(arcs.rcGetWorldExtent().bottom, -3.0);
    EXPECT_EQ(nInked(), 0);
}

TEST_F(MemoryDC, InvisiblePenFillsWithoutOutline)
{
    CRDC device(&dc);
    CBrush red(RGB(255, 0, 0));
    CBrush* pOldBrush = dc.SelectObject(&red);
    CPen invisible(PS_SOLID, INVISIBLE_PEN_WIDTH, RGB(0, 0, 255));
    CPen* pOldPen = device.pSelectPen(&invisible);
    LOGPEN lp {};
    ASSERT_NE(dc.GetCurrentPen(), nullptr);
    dc.GetCurrentPen()->GetObject(sizeof(lp), &lp);
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_NULL);

    device.MoveTo(2, 2);
    device.LineTo(70, 2);
    EXPECT_EQ(nInked(), 0) << "lines vanish with the invisible pen";
    device.Rectangle(10, 10, 40, 40);
    EXPECT_EQ(dc.GetPixel(25, 25), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(10, 25), RGB(255, 0, 0)) << "no blue outline";

    // The plain selection keeps the width: the DXF path needs to see it.
    device.pSelectPenPlain(&invisible);
    dc.GetCurrentPen()->GetObject(sizeof(lp), &lp);
    EXPECT_EQ(lp.lopnWidth.x, INVISIBLE_PEN_WIDTH);

    device.pSelectPen(pOldPen);
    dc.SelectObject(pOldBrush);
    device.MoveTo(2, 55);
    device.LineTo(70, 55);
    EXPECT_EQ(dc.GetPixel(30, 55), RGB(0, 0, 0));
}

TEST(RDC, WithoutDeviceContextNothingHappens)
{
    CRDC device(nullptr);
    EXPECT_EQ(device.Arc(0, 0, 10, 10, 0, 0, 10, 10), 0);
    EXPECT_EQ(device.crGetTextColour(), 0u);
    EXPECT_EQ(device.pSelectStockObject(HOLLOW_BRUSH), nullptr);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    EXPECT_EQ(device.pSelectPenPlain(&pen), nullptr);
    device.vSetTextColour(RGB(1, 2, 3));
}

// An object of a damaged file or design script may stand at huge, infinite
// or undefined coordinates: it maps to the edge of the device's range, in
// its own direction, and never past what a device coordinate holds.
TEST(RViewTransform, CoordinatesBeyondTheDeviceLandAtItsEdge)
{
    CRViewTransform t;
    t.ptOrigin = CGPoint(100, 200);
    t.dScaleX = 0.5;
    t.ptOffset.x = 1143;
    t.ptOffset.y = 20;
    const double dInf = std::numeric_limits<double>::infinity();
    const struct
    {
        double x, y;
        int nSignX, nSignY; // of the device point; 0: near the offset
    } aCases[] = {
        {dInf, -dInf, 1, -1}, {-dInf, dInf, -1, 1}, {1e308, -1e308, 1, -1}, {-1e300, 1e300, -1, 1},
        {std::nan(""), std::nan(""), 0, 0},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const POINT pt = t.ptToDevice(CGPoint(c.x, c.y));
        for (const auto& [nValue, nSign] : {std::pair{pt.x, c.nSignX}, std::pair{pt.y, c.nSignY}}) {
            if (nSign == 0)
                EXPECT_LT(std::abs(nValue), 2000);
            else
                EXPECT_GT(nValue * double(nSign), 9.0e8);
        }
    }
}

TEST(RViewTransform, DeviceRectangleToWorld)
{
    CRViewTransform t;
    t.ptOrigin = CGPoint(100, 200);
    t.dScaleX = 0.5;
    t.ptOffset.x = 10;
    t.ptOffset.y = 20;
    // Round trip of a point, then a rectangle given top-down comes out with
    // its top above its bottom.
    const POINT pt = t.ptToDevice(CGPoint(140, 260));
    const CGPoint back = t.ptToWorld(pt.x, pt.y);
    EXPECT_NEAR(back.x, 140.0, 1e-9);
    EXPECT_NEAR(back.y, 260.0, 1e-9);
    const RECT rc = {10, -20, 30, 0};
    const CGRect w = t.rcToWorld(rc);
    EXPECT_DOUBLE_EQ(w.left, 100.0);
    EXPECT_DOUBLE_EQ(w.right, 140.0);
    EXPECT_DOUBLE_EQ(w.bottom, 200.0);
    EXPECT_DOUBLE_EQ(w.top, 240.0);

    t.dAngle = 90.0;
    const POINT ptRot = t.ptToDevice(CGPoint(140, 260));
    const CGPoint backRot = t.ptToWorld(ptRot.x, ptRot.y);
    EXPECT_NEAR(backRot.x, 140.0, 2.5);
    EXPECT_NEAR(backRot.y, 260.0, 2.5);
}
