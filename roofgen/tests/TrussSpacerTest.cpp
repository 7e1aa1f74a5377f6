// Truss places around openings: a line clipped at the feet of a point list
// keeps the piece that holds the kept point, running from the end it kept.
#include "roofgen/RTrussSpacer.h"

#include "core/GPointArray.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace trussspacertest
{
struct ClipCase
{
    const char* pszName;
    std::initializer_list<CGPoint> aFeet;
    CGPoint ptKept;
    CGPoint ptStart, ptEnd;
};

TEST(TrussSpacer, AClippedLineKeepsThePieceOfItsKeptPointFromTheEndItKept)
{
    const ClipCase aCases[] = {
        {"kept before the foot: from the start", {CGPoint(400, 50)}, CGPoint(200, 0), CGPoint(0, 0), CGPoint(400, 0)},
        {"kept past the foot: from the end", {CGPoint(400, 50)}, CGPoint(700, 0), CGPoint(1000, 0), CGPoint(400, 0)},
        {"between two feet", {CGPoint(300, 10), CGPoint(600, -10)}, CGPoint(450, 0), CGPoint(300, 0), CGPoint(600, 0)},
        {"a point beyond the line cuts nothing", {CGPoint(1200, 0)}, CGPoint(700, 0), CGPoint(0, 0), CGPoint(1000, 0)},
    };
    const CRTrussSpacer spacer(false);
    for (const ClipCase& c : aCases)
    {
        CGPointArray aPolygon;
        for (const CGPoint& p : c.aFeet)
            aPolygon.Add(p);
        CGLine line(CGPoint(0, 0), CGPoint(1000, 0));
        spacer.vClipLineAtPolygon(line, c.ptKept, aPolygon);
        EXPECT_TRUE(line.m_ptStart.bNear2D(c.ptStart)) << c.pszName << ": starts at " << line.m_ptStart.x;
        EXPECT_TRUE(line.m_ptEnd.bNear2D(c.ptEnd)) << c.pszName << ": ends at " << line.m_ptEnd.x;
    }
}

// A line is collected when its projection covers more than 10 of the line:
// the trimmers beside a band are found so, whatever their offset across.
TEST(TrussSpacer, LinesCoveringMoreThan10OfTheLineAreCollected)
{
    const struct
    {
        const char* pszName;
        CGLine other;
        bool bCollected;
    } aCases[] = {
        {"overlapping 10", CGLine(CGPoint(990, 0), CGPoint(2000, 0)), false},
        {"overlapping 10.5", CGLine(CGPoint(989.5, 0), CGPoint(2000, 0)), true},
        {"overlapping 500, drawn the other way", CGLine(CGPoint(1500, 0), CGPoint(500, 0)), true},
        {"100 beside it, covering 400", CGLine(CGPoint(600, 100), CGPoint(1000, 100)), true},
        {"beyond its end", CGLine(CGPoint(1200, 0), CGPoint(2000, 0)), false},
    };
    const CRTrussSpacer spacer(false);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGLineAr aLines, aResult;
        aLines.Add(c.other);
        spacer.vCollectOverlaps(CGLine(CGPoint(0, 0), CGPoint(1000, 0)), aLines, aResult);
        EXPECT_EQ(aResult.GetSize(), c.bCollected ? 1 : 0);
    }
}

// The axis from S to E holds its two ends and the feet of the lines that
// start beside it, ordered from S; lines starting beyond its ends are left
// out. The lines between two points run across each place at right angles.
TEST(TrussSpacer, TheAxisHoldsItsEndsAndTheLinesBesideItInOrderAndLinesRunAcrossThePlaces)
{
    const CRTrussSpacer spacer(false);
    CGLineAr aLines;
    for (double x : {1500.0, 600.0, 2500.0, -100.0})
        aLines.Add(CGLine(CGPoint(x, 300), CGPoint(x, 900)));
    CGPointArray aAxis;
    spacer.vCrossingsOnAxis(CGPoint(0, 0), CGPoint(2000, 0), aLines, 0.0, aAxis);
    ASSERT_EQ(aAxis.GetSize(), 4);
    const double aExpected[] = {0.0, 600.0, 1500.0, 2000.0};
    for (INT_PTR i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(aAxis[i].x, aExpected[i], 1e-6) << i;
        EXPECT_NEAR(aAxis[i].y, 0.0, 1e-6) << i;
    }

    CGPointArray aPlaces;
    aPlaces.Add(CGPoint(700, 5000));
    CGLineAr aAcross;
    spacer.vLinesBetween(CGPoint(0, 0), CGPoint(0, 3000), aPlaces, 0.0, aAcross);
    ASSERT_EQ(aAcross.GetSize(), 1);
    EXPECT_TRUE(aAcross[0].m_ptStart.bNear2D(CGPoint(700, 0)));
    EXPECT_TRUE(aAcross[0].m_ptEnd.bNear2D(CGPoint(700, 3000)));
}
} // namespace trussspacertest
