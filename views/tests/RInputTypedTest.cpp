// Typed coordinates: every notation against a last point off the origin,
// the characters a pair and a point take, and the arrow-key nudge texts.
#include <gtest/gtest.h>

#include "views/RInputTyped.h"

namespace {

// The three coordinates are non-zero and all different, so a result shows which of them was added
// or kept.
const CGPoint kLast(1000.0, 2000.0, 50.0);
// What a step held before the entry was read; an unreadable or an empty
// entry must leave it alone.
const CGPoint kBefore(-7.0, -8.0, -9.0);

// One entry read under one coordinate mode. The expected point is given for refused entries too,
// where it equals kBefore.
struct TypedCase
{
    const char* pszName;
    const char* pszEntry;
    int nMode;
    bool bOk;
    double x, y, z;
};

// Compares with a small tolerance, because polar entries go through sine and cosine and don't come
// out exact.
void vExpectNear(const TypedCase& c, const CGPoint& pt)
{
    EXPECT_NEAR(pt.x, c.x, 1e-6) << c.pszName;
    EXPECT_NEAR(pt.y, c.y, 1e-6) << c.pszName;
    EXPECT_NEAR(pt.z, c.z, 1e-6) << c.pszName;
}

// Traced by hand, "@1000<90" adds 1000 along y to the last point and keeps its height: (1000,
// 3000, 50). Without the prefix the same text is measured from the origin and gives (0, 1000, 0)
// in all three modes.
TEST(TypedPoint, NotationsAgainstTheLastPoint)
{
    const TypedCase aCases[] = {
        {"empty keeps the step's point", "", 0, true, -7, -8, -9},
        {"relative prefix", "@100,0", 0, true, 1100, 2000, 50},
        {"relative mode", "100,0", 1, true, 1100, 2000, 50},
        {"relative polar prefix", "@1000<90", 0, true, 1000, 3000, 50},
        {"polar prefix with only a distance", "@500<", 0, true, 1500, 2000, 50},
        {"polar from the origin, absolute mode", "1000<90", 0, true, 0, 1000, 0},
        {"polar from the origin, relative mode", "1000<90", 1, true, 0, 1000, 0},
        {"polar from the origin, polar mode", "1000<90", 2, true, 0, 1000, 0},
        {"absolute polar brackets", "A(1000,0)", 1, true, 1000, 0, 0},
        {"relative brackets", "R(1,1)", 0, true, 1001, 2001, 50},
        {"relative polar brackets", "P(10,180)", 0, true, 990, 2000, 50},
        {"lower-case prefix", "r(1,1)", 0, true, 1001, 2001, 50},
        {"absolute", "300,400", 0, true, 300, 400, 0},
        {"absolute keeps the last y", "5000,", 0, true, 5000, 2000, 0},
        {"absolute keeps the last x", ",3000", 0, true, 1000, 3000, 0},
        {"minus alone", "-", 0, true, 0, 2000, 0},
        {"polar mode adds the last point", "1000,90", 2, true, 1000, 3000, 50},
        {"letters read as zero", "xy,5", 0, true, 0, 5, 0},
        {"unknown mode leaves the point", "1,2", 7, true, -7, -8, -9},
        {"prefix without brackets", "A1000,0", 0, false, -7, -8, -9},
        {"prefix without a comma", "A(1000)", 0, false, -7, -8, -9},
        {"prefix without the closing bracket", "R(1,1", 0, false, -7, -8, -9},
        {"at sign alone", "@100", 0, false, -7, -8, -9},
    };
    for (const TypedCase& c : aCases)
    {
        // Starts from kBefore for every row, so an entry that must leave the point alone can be
        // told from one that writes zeros.
        CGPoint pt = kBefore;
        EXPECT_EQ(kvtyped::bEvaluatePoint(c.pszEntry, c.nMode, kLast, pt), c.bOk) << c.pszName;
        vExpectNear(c, pt);
    }
}

// A pair differs from a point in two ways: the mode doesn't add the last point, so "100,0" in
// relative mode stays (100, 0, 0), and an empty entry gives the last point instead of keeping the
// old one. The polar mode still sets how the numbers are read: "10,90" is (0, 10).
TEST(TypedPair, AValueNotAPlace)
{
    const TypedCase aCases[] = {
        {"empty gives the last point", "", 1, true, 1000, 2000, 50},
        {"relative mode adds nothing", "100,0", 1, true, 100, 0, 0},
        {"polar mode adds nothing", "10,90", 2, true, 0, 10, 0},
        {"absolute keeps the last y", "5000,", 0, true, 5000, 2000, 0},
        {"a prefix still adds the last point", "@1,2", 2, true, 1001, 2002, 50},
        {"unreadable prefix", "P(1,2", 0, false, -7, -8, -9},
    };
    for (const TypedCase& c : aCases)
    {
        CGPoint pt = kBefore;
        EXPECT_EQ(kvtyped::bEvaluatePair(c.pszEntry, c.nMode, kLast, pt), c.bOk) << c.pszName;
        vExpectNear(c, pt);
    }
}

TEST(TypedChars, PairAndPointTakeTheirOwnCharacters)
{
    // The entry so far, the next character, and whether a pair and a point would take it. The
    // answer depends on what is there already: a second comma is refused, and a decimal point is
    // allowed once in each number, so "1.5," takes another.
    const struct
    {
        const char* pszEntry;
        char ch;
        bool bPair;
        bool bPoint;
    } aCases[] = {
        {"", '7', true, true},
        {"12,3", '-', true, true},
        {"12", ',', true, true},
        {"12,3", ',', false, false},
        {"1.5", '.', false, false},
        {"1.5,", '.', true, true},
        {"1.5,2.", '.', false, false},
        {"", '@', false, true},
        {"", '<', false, true},
        {"R", '(', false, true},
        {"", 'p', false, true},
        {"", 'x', false, false},
        {"", ' ', false, false},
        {"12", 8, true, true},
        {"12", 13, true, true},
        {"12", 27, true, true},
        {"12", 9, true, true},
    };
    for (const auto& c : aCases)
    {
        // The character is printed as a number, because rows with 8, 9, 13 and 27 would put
        // control characters into the message.
        EXPECT_EQ(kvtyped::bAcceptsPairChar(c.pszEntry, c.ch), c.bPair) << c.pszEntry << " + " << int(c.ch);
        EXPECT_EQ(kvtyped::bAcceptsPointChar(c.pszEntry, c.ch), c.bPoint) << c.pszEntry << " + " << int(c.ch);
    }
}

TEST(TypedArrows, NudgeTextsReadUnderTheCoordinateMode)
{
    CString str;
    ASSERT_TRUE(kvtyped::bArrowText(39, 1000.0, str));
    EXPECT_STREQ(str, "1000.000000,0.000000");
    // Code 35 is a diagonal, down and to the left. The distance 2 is split over both axes, 2 /
    // sqrt(2) = 1.414214 each, so the move as a whole keeps its length.
    ASSERT_TRUE(kvtyped::bArrowText(35, 2.0, str));
    EXPECT_STREQ(str, "-1.414214,-1.414214");
    // 41 and 32 lie just outside the accepted codes, above and below, and must be refused.
    EXPECT_FALSE(kvtyped::bArrowText(41, 1000.0, str));
    EXPECT_FALSE(kvtyped::bArrowText(32, 1000.0, str));

    // Right in polar mode is distance 1000 at angle 0; Up is distance 0.
    CGPoint pt;
    ASSERT_TRUE(kvtyped::bArrowText(39, 1000.0, str));
    ASSERT_TRUE(kvtyped::bEvaluatePoint(str, kvtyped::MODE_POLAR, kLast, pt));
    EXPECT_NEAR(pt.x, 2000.0, 1e-6);
    EXPECT_NEAR(pt.y, 2000.0, 1e-6);
    // The text is "0,1000" in effect. Polar mode reads it as distance 0 at angle 1000 and stays on
    // the last point, while absolute mode reads it as the place (0, 1000).
    ASSERT_TRUE(kvtyped::bArrowText(38, 1000.0, str));
    ASSERT_TRUE(kvtyped::bEvaluatePoint(str, kvtyped::MODE_POLAR, kLast, pt));
    EXPECT_NEAR(pt.x, 1000.0, 1e-6);
    EXPECT_NEAR(pt.y, 2000.0, 1e-6);
    ASSERT_TRUE(kvtyped::bEvaluatePoint(str, kvtyped::MODE_ABSOLUTE, kLast, pt));
    EXPECT_NEAR(pt.x, 0.0, 1e-6);
    EXPECT_NEAR(pt.y, 1000.0, 1e-6);
}

} // namespace
