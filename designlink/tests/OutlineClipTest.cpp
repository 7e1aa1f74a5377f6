// Cutting truss outlines by a cut segment: which part stays, where the kept
// outline starts, and the cuts that leave the outline alone.
#include <gtest/gtest.h>

#include "designlink/OutlineClip.h"

#include <cmath>
#include <vector>

namespace
{
using Pts = std::vector<CGPoint>;

CGPointArray aOutline(const Pts& aPnts)
{
    CGPointArray a;
    for (const CGPoint& p : aPnts)
        a.Add(p);
    return a;
}

// The corners run from the origin, so edge i goes from corner i to corner i + 1 and edge 3 closes
// the outline back to corner 0. Keep this above aCases: the two are initialised in the order they
// stand, and aCases copies it.
const Pts aRect = {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 200), CGPoint(0, 200)};

double dDeg(double dy, double dx) { return std::atan2(dy, dx) * 180.0 / 3.14159265358979323846; }

struct ClipCase
{
    const char* pszName;
    Pts aIn;
    CGPoint p1, p2;
    // Direction from the cut towards the part that stays, in degrees: 0 is +x and 90 is +y. With
    // the cut at x = 400, 180 keeps x below 400 and 0 keeps x above it.
    double dKeep;
    // Compared corner by corner, so the starting corner and the order count as well as the shape.
    Pts aOut;
};

// The last cases with a cut at x = 100 pin the size limit, and the crossings count towards it. Six
// input corners lose two and gain two crossings, 4 + 2 = 6, and the part is taken. Seven lose two
// and gain two, 5 + 2 = 7, and the outline comes back as it was.
const ClipCase aCases[] = {
    {"left part of a rectangle cut across two facing edges", aRect, CGPoint(400, -100), CGPoint(400, 300), 180.0,
     {CGPoint(0, 0), CGPoint(400, 0), CGPoint(400, 200), CGPoint(0, 200)}},
    {"right part starts at the cut, one turn from the lost first corner", aRect, CGPoint(400, -100),
     CGPoint(400, 300), 0.0, {CGPoint(400, 200), CGPoint(400, 0), CGPoint(1000, 0), CGPoint(1000, 200)}},
    {"keep angle a full turn away chooses the same part", aRect, CGPoint(400, -100), CGPoint(400, 300), -360.0,
     {CGPoint(400, 200), CGPoint(400, 0), CGPoint(1000, 0), CGPoint(1000, 200)}},
    {"keep angle 90 and -270 agree", aRect, CGPoint(-100, 50), CGPoint(1100, 50), -270.0,
     {CGPoint(0, 50), CGPoint(1000, 50), CGPoint(1000, 200), CGPoint(0, 200)}},
    {"cut through a corner counts the corner once", aRect, CGPoint(1250, -100), CGPoint(250, 300), dDeg(1000, 400),
     {CGPoint(500, 200), CGPoint(1000, 0), CGPoint(1000, 200)}},
    {"the other side of the corner cut", aRect, CGPoint(1250, -100), CGPoint(250, 300), dDeg(-1000, -400),
     {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(500, 200), CGPoint(0, 200)}},
    {"cut through vertex 0 drops the repeat on the last edge", aRect, CGPoint(-500, -50), CGPoint(1500, 150),
     dDeg(-10, 1), {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 100)}},
    {"cut ending inside the outline leaves it", aRect, CGPoint(500, 100), CGPoint(500, 300), 0.0, aRect},
    {"cut missing the outline leaves it", aRect, CGPoint(2000, -100), CGPoint(2000, 300), 0.0, aRect},
    {"cut across both legs of a U meets it four times and leaves it",
     {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 600), CGPoint(700, 600), CGPoint(700, 200), CGPoint(300, 200),
      CGPoint(300, 600), CGPoint(0, 600)},
     CGPoint(-100, 400), CGPoint(1100, 400), 90.0,
     {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 600), CGPoint(700, 600), CGPoint(700, 200), CGPoint(300, 200),
      CGPoint(300, 600), CGPoint(0, 600)}},
    {"cut along an edge with the outline on the kept side leaves it", aRect, CGPoint(-100, 0), CGPoint(1100, 0),
     90.0, aRect},
    {"cut along an edge with the outline on the removed side empties it", aRect, CGPoint(-100, 0),
     CGPoint(1100, 0), -90.0, {}},
    {"six kept corners are taken",
     {CGPoint(0, 0), CGPoint(500, 0), CGPoint(1000, 0), CGPoint(1000, 200), CGPoint(500, 200), CGPoint(0, 200)},
     CGPoint(100, -100), CGPoint(100, 300), 0.0,
     {CGPoint(100, 200), CGPoint(100, 0), CGPoint(500, 0), CGPoint(1000, 0), CGPoint(1000, 200), CGPoint(500, 200)}},
    {"seven kept corners restore the outline",
     {CGPoint(0, 0), CGPoint(250, 0), CGPoint(500, 0), CGPoint(1000, 0), CGPoint(1000, 200), CGPoint(500, 200),
      CGPoint(0, 200)},
     CGPoint(100, -100), CGPoint(100, 300), 0.0,
     {CGPoint(0, 0), CGPoint(250, 0), CGPoint(500, 0), CGPoint(1000, 0), CGPoint(1000, 200), CGPoint(500, 200),
      CGPoint(0, 200)}},
    {"an empty outline stays empty", {}, CGPoint(100, -100), CGPoint(100, 300), 0.0, {}},
};

TEST(OutlineClipTest, KeepsThePartOnTheKeepSide)
{
    for (const ClipCase& c : aCases)
    {
        // vClip changes the array in place, so each case starts from a fresh copy.
        CGPointArray a = aOutline(c.aIn);
        vClip(a, c.p1, c.p2, c.dKeep);
        // A wrong count ends the whole test here, which keeps the index below inside aOut; the
        // cases after it are then not run.
        ASSERT_EQ(a.GetSize(), INT_PTR(c.aOut.size())) << c.pszName;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
        {
            EXPECT_NEAR(a[i].x, c.aOut[size_t(i)].x, 1e-6) << c.pszName << " corner " << i;
            EXPECT_NEAR(a[i].y, c.aOut[size_t(i)].y, 1e-6) << c.pszName << " corner " << i;
        }
    }
}

TEST(OutlineClipTest, CornersKeepTheirHeight)
{
    // Four different heights show which input corner ended up where. The cut at x = 400 keeps
    // corners 0 and 3, which stay at places 0 and 3 with the two crossings between them; the
    // heights of the crossings are not checked.
    CGPointArray a = aOutline({CGPoint(0, 0, 7), CGPoint(1000, 0, 8), CGPoint(1000, 200, 9), CGPoint(0, 200, 10)});
    vClip(a, CGPoint(400, -100), CGPoint(400, 300), 180.0);
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_DOUBLE_EQ(a[0].z, 7.0);
    EXPECT_DOUBLE_EQ(a[3].z, 10.0);
}

TEST(OutlineClipTest, PiecesCarryTheRecordsOfTheirVertices)
{
    CGClipPiece a, b;
    // The split takes no keep angle: it hands back both sides, here the left one in a and the
    // right one in b.
    ASSERT_TRUE(bSplitByCut(aOutline(aRect), CGPoint(400, -100), CGPoint(400, 300), a, b));
    // The entry crossing takes the record of nothing in piece A and of its
    // edge in piece B; the exit crossing the other way round.
    std::vector<INT_PTR> aRecA, aRecB;
    for (const CGClipVertex& v : a)
        aRecA.push_back(v.nRecord);
    for (const CGClipVertex& v : b)
        aRecB.push_back(v.nRecord);
    // A record belongs to the edge that leaves the vertex. Piece A runs (0, 0), (400, 0), (400,
    // 200), (0, 200): the second vertex starts the new edge along the cut, hence -1, and the third
    // starts what is left of edge 2. In piece B the edge along the cut leaves the last vertex.
    EXPECT_EQ(aRecA, (std::vector<INT_PTR>{0, -1, 2, 3}));
    EXPECT_EQ(aRecB, (std::vector<INT_PTR>{0, 1, 2, -1}));
}
} // namespace
