// The world-to-device mapping of the 2D views: conversions both ways, the
// rotation, the centring on a client rectangle and the drawing scale.
#include <gtest/gtest.h>

#include "views/RViewTransform.h"
#include "views/ViewPortMapping.h"

#include <algorithm>
#include <cmath>

namespace
{
// One mapping at the default scale of 0.1, with a world point and the device point expected for
// it.
struct Case
{
    const char* pszName;
    double dAngle;
    POINT ptOffset;
    CGPoint ptOrigin;
    CGPoint ptWorld;
    POINT ptDevice;
};

// The point is taken relative to the origin, turned counterclockwise and scaled, then the x offset
// is added and the y offset subtracted. For the origin away from zero, x is (1100 - 1000) * 0.1 +
// 20 = 30 and y is (-400 + 500) * 0.1 - 30 = -20.
const Case g_aCases[] = {
    {"default mapping", 0.0, {0, 0}, CGPoint(0, 0), CGPoint(100, 50), {10, 5}},
    {"offset of the scroll area", 0.0, {7500, 7500}, CGPoint(0, 0), CGPoint(0, 0), {7500, -7500}},
    {"quarter turn", 90.0, {0, 0}, CGPoint(0, 0), CGPoint(10, 0), {0, 1}},
    {"origin away from zero", 0.0, {20, 30}, CGPoint(1000, -500), CGPoint(1100, -400), {30, -20}},
    {"half turn about the origin", 180.0, {0, 0}, CGPoint(100, 100), CGPoint(200, 100), {-10, 0}},
};
} // namespace

TEST(ViewTransform, ConvertsWorldToDeviceAndBack)
{
    for (const Case& c : g_aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRViewTransform t;
        t.dAngle = c.dAngle;
        t.ptOffset = c.ptOffset;
        t.ptOrigin = c.ptOrigin;
        const POINT pt = t.ptToDevice(c.ptWorld);
        EXPECT_EQ(pt.x, c.ptDevice.x);
        EXPECT_EQ(pt.y, c.ptDevice.y);
        // The way back is exact only because each case lands on whole device units. A truncated
        // point would come back up to one unit away, which is 10 in the world at this scale.
        const CGPoint p = t.ptToWorld(pt);
        EXPECT_NEAR(p.x, c.ptWorld.x, 1e-9);
        EXPECT_NEAR(p.y, c.ptWorld.y, 1e-9);
        EXPECT_EQ(p.z, 0.0);
    }
}

TEST(ViewTransform, DefaultsAreThoseOfAFreshView)
{
    const CRViewTransform t;
    EXPECT_EQ(t.dScaleX, 0.1);
    EXPECT_EQ(t.dScaleY, 0.1);
    EXPECT_EQ(t.dFactor, 1.0);
    EXPECT_EQ(t.bScrollBars, 1);
    EXPECT_EQ(t.dAngle, 0.0);
    EXPECT_EQ(t.ptOffset.x, 0);
    EXPECT_EQ(t.ptOffset.y, 0);
}

TEST(ViewTransform, TruncatesTowardZeroOnlyWhenAskedForIntegers)
{
    CRViewTransform t;
    // The exact device point is (-1.9, 2.9). Cutting toward zero gives -1 and 2, where rounding
    // down would give -2 for x.
    const CGPoint p(-19, 29);
    const POINT pt = t.ptToDevice(p);
    EXPECT_EQ(pt.x, -1);
    EXPECT_EQ(pt.y, 2);
    const CGPoint d = t.ptToDeviceD(p);
    EXPECT_NEAR(d.x, -1.9, 1e-12);
    EXPECT_NEAR(d.y, 2.9, 1e-12);
    // The length scales to 1.99 and is cut to 1. In the other direction, 3 device units are 3 /
    // 0.1 = 30 in the world.
    EXPECT_EQ(t.iLenToDevice(19.9), 1);
    EXPECT_DOUBLE_EQ(t.dLenToWorld(3), 30.0);
}

TEST(ViewTransform, UnrotatedConversionsIgnoreTheAngle)
{
    CRViewTransform t;
    // With this angle ptToDevice would put the point at (0, 1), as the quarter turn case shows.
    // Without the rotation it stays on the x axis.
    t.dAngle = 90.0;
    const POINT pt = t.ptToDeviceNoRotation(CGPoint(10, 0));
    EXPECT_EQ(pt.x, 1);
    EXPECT_EQ(pt.y, 0);
    const CGPoint p = t.ptToWorldNoRotation(1, 0);
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(ViewTransform, RectanglesKeepTheirCornerOrder)
{
    CRViewTransform t;
    t.ptOffset = {500, 400};
    // The top is 2000 * 0.1 - 400 = -200 and the bottom -2000 * 0.1 - 400 = -600. Device y grows
    // upwards as in the world, so top stays the larger value and the corners are not swapped.
    const RECT rc = t.rcToDevice(CGRect(-1000, 2000, 1000, -2000));
    EXPECT_EQ(rc.left, 400);
    EXPECT_EQ(rc.top, -200);
    EXPECT_EQ(rc.right, 600);
    EXPECT_EQ(rc.bottom, -600);
    const CGRect back = t.rcToWorld(rc);
    EXPECT_NEAR(back.left, -1000, 1e-9);
    EXPECT_NEAR(back.right, 1000, 1e-9);
    EXPECT_NEAR(back.top, 2000, 1e-9);
    EXPECT_NEAR(back.bottom, -2000, 1e-9);
}

TEST(ViewTransform, CentresOnAMetricClientRectangle)
{
    CRViewTransform t;
    // The middle of the rectangle is (500, -400). The y offset gets the opposite sign because the
    // mapping subtracts it.
    t.vCentreOn(RECT {0, 0, 1000, -800});
    EXPECT_EQ(t.ptOffset.x, 500);
    EXPECT_EQ(t.ptOffset.y, 400);
    // The world origin then lands in the middle of the rectangle.
    const POINT pt = t.ptToDevice(CGPoint(0, 0));
    EXPECT_EQ(pt.x, 500);
    EXPECT_EQ(pt.y, -400);
    // Odd sizes halve toward zero.
    t.vCentreOn(RECT {1, 0, 10, -7});
    // The width of 9 halves to 4, and 4 from the left edge at 1 is 5. The height of 7 halves to 3,
    // and 3 up from the bottom at -7 is -4, which makes the offset 4.
    EXPECT_EQ(t.ptOffset.x, 5);
    EXPECT_EQ(t.ptOffset.y, 4);
}

TEST(ViewTransform, DrawingScaleSetsBothScales)
{
    CRViewTransform t;
    // The expected y scale equals 10 / 50 = 0.2. The second argument stretches x alone, to 0.2 * 2
    // = 0.4.
    t.vSetScale(50, 2);
    EXPECT_DOUBLE_EQ(t.dScaleY, 0.2);
    EXPECT_DOUBLE_EQ(t.dScaleX, 0.4);
    t.vSetScale(100, 1);
    EXPECT_DOUBLE_EQ(t.dScaleY, 0.1);
    EXPECT_DOUBLE_EQ(t.dScaleX, 0.1);
}

TEST(ViewTransform, TransferCarriesAPointIntoAnotherMapping)
{
    // A viewport showing the model at half the sheet's scale, its origin
    // moved: a model point lands where the sheet shows the same device spot.
    CRViewTransform inner;
    inner.dScaleX = 0.05;
    inner.ptOrigin = CGPoint(1000, 1000);
    inner.ptOffset = {300, 200};
    CRViewTransform sheet;
    // On the device the point is at x = 10 * 0.05 + 300 = 300.5 and y = -200. The sheet has no
    // offset and a scale of 0.1, so it shows that spot at (3005, -2000).
    const CGPoint p = inner.ptTransfer(CGPoint(1010, 1000), sheet);
    const CGPoint d = inner.ptToDeviceD(CGPoint(1010, 1000));
    EXPECT_NEAR(p.x, d.x / sheet.dScaleX, 1e-9);
    EXPECT_NEAR(p.y, d.y / sheet.dScaleX, 1e-9);
    EXPECT_NEAR(p.x, 3005.0, 1e-9);
    EXPECT_NEAR(p.y, -2000.0, 1e-9);
}

TEST(ViewTransform, AMappedPointShowsAtTheSameDeviceSpotThroughTheTarget)
{
    CRViewTransform sheet;
    sheet.dScaleX = 0.1;
    sheet.ptOffset = {40, -30};
    CRViewTransform model;
    model.dScaleX = 0.02;
    model.ptOrigin = CGPoint(5000, -2000);
    model.ptOffset = {300, 200};
    CRViewTransform turned = model;
    turned.dAngle = 90.0;
    const struct
    {
        const char* pszName;
        const CRViewTransform& source;
        const CRViewTransform& target;
    } aCases[] = {
        {"sheet into a model viewport", sheet, model},
        {"model viewport onto the sheet", model, sheet},
        {"into a turned viewport", sheet, turned},
        {"out of a turned viewport", turned, sheet},
    };
    for (const auto& c : aCases)
    {
        const CGPoint p(1234.5, -678.25, 900.0);
        // Filled with ones so that the check of z proves it was written. The 900 of the source
        // point is not carried over.
        CGPoint q(1, 1, 1);
        vMapPnt(c.source, q, p, c.target);
        // For the first case the sheet puts the point at (163.45, -37.825) on the device. The
        // model viewport reaches that spot from x = (163.45 - 300) / 0.02 + 5000 = -1827.5 and y =
        // (-37.825 + 200) / 0.02 - 2000 = 6108.75.
        const CGPoint d = c.source.ptToDeviceD(p);
        const CGPoint e = c.target.ptToDeviceD(q);
        EXPECT_NEAR(e.x, d.x, 1e-9) << c.pszName;
        EXPECT_NEAR(e.y, d.y, 1e-9) << c.pszName;
        EXPECT_EQ(q.z, 0.0) << c.pszName;
    }
}

TEST(ViewTransform, OutputUsesTheFactorNotTheScale)
{
    CRViewTransform t;
    t.dFactor = 2.0;
    t.ptOrigin = CGPoint(10, 10);
    t.ptOffset = {1, 1};
    // The factor of 2 takes the place of the scale: (15.25 - 10) * 2 + 1 = 11.5 and (20 - 10) * 2
    // - 1 = 19. The default scale of 0.1 has no part in the result.
    const CGPoint p = t.ptToOutput(CGPoint(15.25, 20));
    EXPECT_DOUBLE_EQ(p.x, 11.5);
    EXPECT_DOUBLE_EQ(p.y, 19.0);
    EXPECT_DOUBLE_EQ(t.dToOutput(3.5), 7.0);
}

// A mark drawn in the device box of turned points is recorded by two world
// corners: at the recording's mapping and at any other scale and offset of
// the same turn, their device points are the corners of the box the points
// span there.
TEST(ViewTransform, TheDeviceBoxOfPointsComesBackFromItsTwoWorldCorners)
{
    const CGPoint aPnts[4] = {CGPoint(3950, 5800), CGPoint(4050, 5800), CGPoint(3950, 5862.5), CGPoint(4050, 5862.5)};
    const struct
    {
        const char* pszName;
        double dAngle;
    } aTurns[] = {{"unturned view", 0.0}, {"view turned by 30 degrees", 30.0}, {"view turned by 125 degrees", 125.0}};
    for (const auto& turn : aTurns)
    {
        SCOPED_TRACE(turn.pszName);
        CRViewTransform t;
        t.dAngle = turn.dAngle;
        t.ptOrigin = CGPoint(5000, 3000);
        t.ptOffset = POINT {750, -430};
        CGPoint wa, wb;
        // The corners are recorded once, at the default scale of 0.1, and reused at each scale
        // below. Moving this call into the loop would no longer show that they survive a change of
        // scale.
        t.vDeviceBox(aPnts, 4, wa, wb);
        for (const double dScale : {0.23, 0.1, 1.7})
        {
            SCOPED_TRACE(dScale);
            t.dScaleX = dScale;
            LONG nLeft = 0, nRight = 0, nTop = 0, nBottom = 0;
            for (int k = 0; k < 4; ++k)
            {
                const POINT pt = t.ptToDevice(aPnts[k]);
                // The first point replaces the zeros, which would otherwise stretch the box to the
                // device origin.
                nLeft = k == 0 ? pt.x : std::min(nLeft, pt.x);
                nRight = k == 0 ? pt.x : std::max(nRight, pt.x);
                nTop = k == 0 ? pt.y : std::min(nTop, pt.y);
                nBottom = k == 0 ? pt.y : std::max(nBottom, pt.y);
            }
            const POINT a = t.ptToDevice(wa), b = t.ptToDevice(wb);
            // The minimum and maximum are taken because neither corner is assumed to be the left
            // or the upper one.
            EXPECT_EQ(std::min(a.x, b.x), nLeft);
            EXPECT_EQ(std::max(a.x, b.x), nRight);
            EXPECT_EQ(std::min(a.y, b.y), nTop);
            EXPECT_EQ(std::max(a.y, b.y), nBottom);
            // The ellipse in that box, walked in world points for the
            // scene's lists: on the device it touches the four sides' middles
            // and keeps to the box's ellipse between them.
            const CGPoint da = t.ptToDeviceD(wa), db = t.ptToDeviceD(wb);
            const double cx = 0.5 * (da.x + db.x), cy = 0.5 * (da.y + db.y);
            const double rx = 0.5 * std::fabs(db.x - da.x), ry = 0.5 * std::fabs(db.y - da.y);
            for (const double dDeg : {0.0, 37.0, 90.0, 180.0, 270.0, 301.0})
            {
                SCOPED_TRACE(dDeg);
                const CGPoint d = t.ptToDeviceD(t.ptOnDeviceEllipse(wa, wb, dDeg));
                // This is the ellipse equation about the box's centre, which gives 1 on the curve.
                // It divides by the half sizes, so the box must not be flat.
                EXPECT_NEAR((d.x - cx) * (d.x - cx) / (rx * rx) + (d.y - cy) * (d.y - cy) / (ry * ry), 1.0, 1e-9);
                if (dDeg == 0.0 || dDeg == 180.0)
                    EXPECT_NEAR(d.y, cy, 1e-9);
                if (dDeg == 90.0 || dDeg == 270.0)
                    EXPECT_NEAR(d.x, cx, 1e-9);
            }
        }
    }
}
