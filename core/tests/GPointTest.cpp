/*
 * Checks CGPoint as a point and as a vector, together with the free functions dZeroSmall,
 * dScrambleDouble and nScrambleBits. Each comparison and angle method has its own tolerance, and
 * the cases sit close to those limits on both sides. Some distances work in plan and ignore z
 * while others use all three coordinates, so the inputs carry a z that would show a mix-up.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "core/GPoint.h"

namespace
{
// Equality and inequality have separate expected values because they are not opposites: at a
// difference of exactly 0.01 both are false.
struct PointPairCase
{
    const char* name;
    CGPoint a;
    CGPoint b;
    bool bEqual;
    bool bNotEqual;
    bool bNear2D;
};

TEST(CGPoint, IdentityTestsUseTheirOwnTolerances)
{
    // Nearness is judged for x and y separately: (0.49, 0.49) is about 0.69 away in plan and still
    // near, while 0.5 along one axis is not.
    const PointPairCase cases[] = {
        {"same point", {1, 2, 3}, {1, 2, 3}, true, false, true},
        {"x exactly 0.01 apart is neither equal nor unequal", {0.01, 0, 0}, {0, 0, 0}, false, false, true},
        {"just inside 0.01", {0.0099, 0, 0}, {0, 0, 0}, true, false, true},
        {"z just over 0.01", {0, 0, 0.0101}, {0, 0, 0}, false, true, true},
        {"0.49 in plan and 100 in height is near in plan", {0.49, 0.49, 100}, {0, 0, 0}, false, true, true},
        {"0.5 apart in x is not near", {0.5, 0, 0}, {0, 0, 0}, false, true, false},
        {"0.5 apart in y is not near", {0, -0.5, 0}, {0, 0, 0}, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.bEqual(c.b), c.bEqual);
        EXPECT_EQ(c.b.bEqual(c.a), c.bEqual);
        EXPECT_EQ(c.a.bNotEqual(c.b), c.bNotEqual);
        EXPECT_EQ(c.b.bNotEqual(c.a), c.bNotEqual);
        EXPECT_EQ(c.a.bNear2D(c.b), c.bNear2D);
        EXPECT_EQ(c.b.bNear2D(c.a), c.bNear2D);
    }
}

TEST(CGPoint, VectorOperations)
{
    const CGPoint a(1, 2, 3), b(4, -5, 6);
    const CGPoint c = a.Cross(b);
    EXPECT_DOUBLE_EQ(c.x, 2 * 6 - 3 * -5);
    EXPECT_DOUBLE_EQ(c.y, 3 * 4 - 1 * 6);
    EXPECT_DOUBLE_EQ(c.z, 1 * -5 - 2 * 4);
    EXPECT_DOUBLE_EQ(a.dDot(b), 4 - 10 + 18);
    EXPECT_DOUBLE_EQ((a - b).x, -3);
    EXPECT_DOUBLE_EQ(a.Negate().z, -3);
    EXPECT_DOUBLE_EQ(a.GetMid(b).y, -1.5);
    EXPECT_DOUBLE_EQ(CGPoint(3, 4, 12).dLength(), 13);
    EXPECT_DOUBLE_EQ(CGPoint(3, 4, 12).dLength2D(), 5);
    // The height of 100 has no effect on this distance, whereas dDist3D takes sqrt(9 + 16 + 144) =
    // 13.
    EXPECT_DOUBLE_EQ(CGPoint(0, 0, 0).dDist(CGPoint(3, 4, 100)), 5);
    EXPECT_DOUBLE_EQ(CGPoint(0, 0, 0).dDist3D(CGPoint(3, 4, 12)), 13);
    EXPECT_DOUBLE_EQ(CGPoint(1, 2, 3).GetXZY().y, 3);

    // The zero vector stays zero when normalised, in both forms.
    CGPoint zero;
    zero.vNormalize();
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(CGPoint().GetUnit().dLength(), 0.0);
    CGPoint v(0, 3, 4);
    v.vNormalize();
    EXPECT_DOUBLE_EQ(v.z, 0.8);

    POINT pt = {7, -9};
    const CGPoint fromDevice(pt);
    EXPECT_EQ(fromDevice.x, 7.0);
    EXPECT_EQ(fromDevice.y, -9.0);
    EXPECT_EQ(fromDevice.z, 0.0);
}

TEST(CGPoint, AnglesAndSlopes)
{
    EXPECT_DOUBLE_EQ(CGPoint(0, -1).dGetAngle(), -90);   // not normalised
    EXPECT_DOUBLE_EQ(CGPoint(-1, 0).dGetAngle(), 180);
    EXPECT_EQ(CGPoint().dGetAngle(), 0.0);
    // With a negative zero for x, atan2 would give 180 degrees, so the zero vector needs its own
    // treatment.
    EXPECT_EQ(CGPoint(-0.0, 0.0).dGetAngle(), 0.0);
    // Only directions count, not lengths.
    EXPECT_NEAR(CGPoint(1, 0).dAngleTo(CGPoint(0, 5)), 90, 1e-12);
    EXPECT_NEAR(CGPoint(1, 0).dAngleTo(CGPoint(-3, 0)), 180, 1e-12);
    // Plan distance 0.0005 with 10 in height: below 0.001 the slope is 0.
    EXPECT_EQ(CGPoint(0, 0, 0).dGetSlope(CGPoint(0.0005, 0, 10)), 0.0);
    EXPECT_NEAR(CGPoint(0, 0, 0).dGetSlope(CGPoint(1, 0, 1)), 45, 1e-12);
    // The slope is signed: going from height 1 down to 0 over a plan distance of 1 gives -45.
    EXPECT_NEAR(CGPoint(0, 0, 1).dGetSlope(CGPoint(0, 1, 0)), -45, 1e-12);
}

TEST(dZeroSmall, CutsAtOneThousandth)
{
    EXPECT_EQ(dZeroSmall(-0.0004), 0.0);
    // The limit itself still becomes 0; larger values come back unchanged.
    EXPECT_EQ(dZeroSmall(0.001), 0.0);
    EXPECT_EQ(dZeroSmall(0.0011), 0.0011);
    EXPECT_EQ(dZeroSmall(-2.5), -2.5);
}

TEST(dScrambleDouble, StoringThenLoadingGivesTheSameBits)
{
    // Negative zero, the smallest denormal and infinity are included because the round trip has to
    // keep every bit. The comparison uses bit patterns, since -0.0 == 0.0 would hide a lost sign.
    const double values[] = {0.0, -0.0, 1.0, -1234.5678, 1e300, 5e-324, INFINITY};
    for (double d : values)
    {
        const double dStored = dScrambleDouble(d, TRUE);
        EXPECT_EQ(std::bit_cast<ULONGLONG>(dScrambleDouble(dStored, FALSE)), std::bit_cast<ULONGLONG>(d));
        EXPECT_NE(std::bit_cast<ULONGLONG>(dStored), std::bit_cast<ULONGLONG>(d));
    }
    // The words change places: what was the low word ends up in the high word.
    const ULONGLONG nLowOnly = 0x00000000FFFFFFFFull;
    const ULONGLONG nStored = nScrambleBits(nLowOnly, TRUE);
    const ULONGLONG nZeroStored = nScrambleBits(0, TRUE);
    // XOR with the stored form of 0 cancels a constant mask, which leaves just the places the
    // input bits moved to.
    EXPECT_EQ((nStored ^ nZeroStored), 0xFFFFFFFF00000000ull);
}
} // namespace
