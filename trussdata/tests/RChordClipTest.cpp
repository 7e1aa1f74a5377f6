// Trimming member polygons: by a support line, at a station, between two
// stations, and by taking out the edge holes.
#include <gtest/gtest.h>

#include "trussdata/RChord.h"

#include <initializer_list>

namespace
{
// Trims small polygons with known corners and compares the vertices left over, in their order,
// with the expected ones. Each test fills a polygon through vSet or vAdd, applies one operation
// and mostly hands the result to vExpectPoints. A chamfer record sits at the index of the vertex
// where its edge starts, so the tests also follow records as vertices are dropped, inserted or
// renumbered. The line clip works on x and y, the station cuts, the split and the hole subtraction
// on x and z.
void vSet(CRChordPolygon& poly, std::initializer_list<CGPoint> aPnts)
{
    poly.vRemoveAll();
    for (const CGPoint& p : aPnts)
        poly.vAdd(p);
}

// The comparison begins at vertex 0, so an outline with the right shape but another starting
// vertex fails. A wrong size ends only this helper; the calling test goes on.
void vExpectPoints(const CRChordPolygon& poly, std::initializer_list<CGPoint> aPnts, const char* pszName)
{
    ASSERT_EQ(poly.GetSize(), INT_PTR(aPnts.size())) << pszName;
    INT_PTR i = 0;
    for (const CGPoint& p : aPnts)
    {
        EXPECT_NEAR(poly.GetPnt(i).x, p.x, 1e-6) << pszName << " vertex " << i;
        EXPECT_NEAR(poly.GetPnt(i).y, p.y, 1e-6) << pszName << " vertex " << i;
        EXPECT_NEAR(poly.GetPnt(i).z, p.z, 1e-6) << pszName << " vertex " << i;
        ++i;
    }
    // There must be one chamfer slot for each vertex, empty or not, or the indices of the two
    // lists drift apart.
    EXPECT_EQ(poly.m_aChamfers.GetSize(), poly.GetSize()) << pszName;
}

// A 1000 by 200 rectangle in the plan form the clip works in.
void vPlanRectangle(CRChordPolygon& poly)
{
    vSet(poly, {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 200), CGPoint(0, 200)});
}

// The same in the truss's x-z plane.
void vRectangle(CRChordPolygon& poly, double x0 = 0, double x1 = 1000)
{
    vSet(poly, {CGPoint(x0, 0, 0), CGPoint(x1, 0, 0), CGPoint(x1, 0, 200), CGPoint(x0, 0, 200)});
}
}

TEST(ChordPolygonClip, ClipsByALine)
{
    CRChordPolygon poly;
    vPlanRectangle(poly);
    // The line runs far past the rectangle on both ends. With angle 0 the side x >= 400 stays, and
    // the outline starts at the upper crossing; with 180 the other side stays and keeps its first
    // vertex.
    poly.vClip(CGPoint(400, -10000), CGPoint(400, 10200), 0.0);
    vExpectPoints(poly, {CGPoint(400, 200), CGPoint(400, 0), CGPoint(1000, 0), CGPoint(1000, 200)}, "keep right");

    vPlanRectangle(poly);
    poly.vClip(CGPoint(400, -10000), CGPoint(400, 10200), 180.0);
    vExpectPoints(poly, {CGPoint(0, 0), CGPoint(400, 0), CGPoint(400, 200), CGPoint(0, 200)}, "keep left");

    // The first line never reaches the rectangle. The second starts at the corner (1000, 200) and
    // runs away from it, so the two share a single point and there is nothing to cut off.
    struct Case
    {
        const char* pszName;
        CGPoint p0, p1;
    } aUnchanged[] = {
        {"misses", CGPoint(1500, -100), CGPoint(1500, 300)},
        {"touches a corner", CGPoint(1000, 200), CGPoint(1100, 300)},
    };
    for (const Case& c : aUnchanged)
    {
        vPlanRectangle(poly);
        poly.vClip(c.p0, c.p1, 0.0);
        vExpectPoints(poly, {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 200), CGPoint(0, 200)}, c.pszName);
    }
    // Four crossings of a concave outline leave it as it was.
    vSet(poly, {CGPoint(0, 0), CGPoint(300, 0), CGPoint(300, 100), CGPoint(600, 100), CGPoint(600, 0),
                CGPoint(900, 0), CGPoint(900, 200), CGPoint(0, 200)});
    poly.vClip(CGPoint(-100, 50), CGPoint(1000, 50), 90.0);
    // The line at y 50 meets the uprights at x 0, 300, 600 and 900, and cutting there would leave
    // more than one piece.
    EXPECT_EQ(poly.GetSize(), 8);
}

TEST(ChordPolygonClip, KeepsTheRecordsOfSurvivingEdges)
{
    CRChordPolygon poly;
    CRAvfInfo info;
    info.m_dFront = 12;
    poly.vAdd(CGPoint(0, 0));
    // This record belongs to the right edge, from here to the next vertex; the one at vertex 3
    // belongs to the left edge, which the clip removes. The right edge moves from index 1 to 2.
    poly.vAdd(CGPoint(1000, 0), &info);
    poly.vAdd(CGPoint(1000, 200));
    poly.vAdd(CGPoint(0, 200), &info);
    poly.vClip(CGPoint(400, -10000), CGPoint(400, 10200), 0.0);
    // The kept piece starts at the crossing of the top edge: that cut edge
    // carries no record, the kept right edge does.
    ASSERT_EQ(poly.GetSize(), 4);
    EXPECT_EQ(poly.pGetChamfer(0), nullptr);
    ASSERT_NE(poly.pGetChamfer(2), nullptr);
    EXPECT_DOUBLE_EQ(poly.pGetChamfer(2)->m_dFront, 12.0);
}

TEST(ChordPolygonClip, CutsAtAStation)
{
    // With bKeepBelow false the part from dX upwards stays. A station outside the polygon
    // therefore either empties it, as at 2000, or leaves it whole, as at -5.
    struct Case
    {
        const char* pszName;
        double dX;
        bool bKeepBelow;
        double xMin, xMax;
        INT_PTR nPoints;
    } aCases[] = {
        {"keep above 300", 300, false, 300, 1000, 4},
        {"keep below 300", 300, true, 0, 300, 4},
        {"station beyond every vertex", 2000, false, 0, 0, 0},
        {"station below every vertex", -5, false, 0, 1000, 4},
        {"station on the end", 1000, true, 0, 1000, 4},
    };
    for (const Case& c : aCases)
    {
        CRChordPolygon poly;
        vRectangle(poly);
        poly.vCutAtStation(c.dX, c.bKeepBelow);
        ASSERT_EQ(poly.GetSize(), c.nPoints) << c.pszName;
        // An empty polygon has no extent, and lo and hi would keep their starting values.
        if (c.nPoints == 0)
            continue;
        double lo = 1e9, hi = -1e9;
        for (INT_PTR i = 0; i < poly.GetSize(); ++i)
        {
            lo = std::min(lo, poly.GetPnt(i).x);
            hi = std::max(hi, poly.GetPnt(i).x);
        }
        EXPECT_DOUBLE_EQ(lo, c.xMin) << c.pszName;
        EXPECT_DOUBLE_EQ(hi, c.xMax) << c.pszName;
    }
    CRChordPolygon empty;
    empty.vCutAtStation(10, false);
    EXPECT_EQ(empty.GetSize(), 0);
    // A sloping edge is cut at its interpolated height, with the dropped
    // vertex's record moved along.
    CRChordPolygon slope;
    CRAvfInfo info;
    slope.vAdd(CGPoint(0, 0, 0), &info);
    slope.vAdd(CGPoint(1000, 0, 0));
    slope.vAdd(CGPoint(0, 0, 500));
    // The sloping edge falls from 500 at x 0 to 0 at x 1000, so at 200 it stands at 500 * 0.8 =
    // 400.
    slope.vCutAtStation(200, false);
    vExpectPoints(slope, {CGPoint(200, 0, 0), CGPoint(1000, 0, 0), CGPoint(200, 0, 400)}, "slope");
    EXPECT_NE(slope.pGetChamfer(0), nullptr);

    // A vertex exactly on the station stays, once, with no crossing beside it.
    for (bool bKeepBelow : {false, true})
    {
        CRChordPolygon peak;
        vSet(peak, {CGPoint(0, 0, 0), CGPoint(1000, 0, 0), CGPoint(500, 0, 500)});
        // The station passes through the peak and cuts the lower edge at (500, 0, 0). Each half is
        // a triangle; a crossing added next to the peak would make four points.
        peak.vCutAtStation(500, bKeepBelow);
        if (bKeepBelow)
            vExpectPoints(peak, {CGPoint(0, 0, 0), CGPoint(500, 0, 0), CGPoint(500, 0, 500)}, "peak, below");
        else
            vExpectPoints(peak, {CGPoint(500, 0, 0), CGPoint(1000, 0, 0), CGPoint(500, 0, 500)}, "peak, above");
    }
}

TEST(ChordPolygonClip, SplitsAtTwoStations)
{
    CRChordPolygon poly;
    vRectangle(poly);
    // The polygon itself keeps the part below 300, the returned one holds the part above 600, and
    // what lies between is dropped. The caller deletes the returned polygon.
    CRChordPolygon* pHigh = poly.pSplitAtStations(300, 600);
    ASSERT_NE(pHigh, nullptr);
    vExpectPoints(poly, {CGPoint(0, 0, 0), CGPoint(300, 0, 0), CGPoint(300, 0, 200), CGPoint(0, 0, 200)}, "low");
    vExpectPoints(*pHigh, {CGPoint(600, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 200), CGPoint(600, 0, 200)},
                  "high");
    delete pHigh;

    vRectangle(poly);
    // With nothing below -10 the polygon takes over the high part and null is returned. Null also
    // comes back when the high part is empty, so it doesn't tell which part was kept.
    EXPECT_EQ(poly.pSplitAtStations(-10, 600), nullptr);
    vExpectPoints(poly, {CGPoint(600, 0, 0), CGPoint(1000, 0, 0), CGPoint(1000, 0, 200), CGPoint(600, 0, 200)},
                  "low part empty");

    vRectangle(poly);
    EXPECT_EQ(poly.pSplitAtStations(600, 2000), nullptr);
    EXPECT_EQ(poly.GetSize(), 4);
}

TEST(ChordPolygonClip, SubtractsEdgeHoles)
{
    CRChordPolygon poly;
    CRAvfInfo info;
    info.m_dBack = 3;
    poly.vAdd(CGPoint(0, 0, 0));
    poly.vAdd(CGPoint(1000, 0, 0), &info);
    poly.vAdd(CGPoint(1000, 0, 200));
    poly.vAdd(CGPoint(0, 0, 200), &info);
    CGCArray<CGPointArray> aHoles;
    // An empty list of holes changes nothing.
    poly.vSubtract(aHoles);
    EXPECT_EQ(poly.GetSize(), 4);

    // A hole that misses leaves the polygon and its records.
    auto* pMiss = new CGPointArray;
    for (const CGPoint& p : {CGPoint(2000, 0, 0), CGPoint(2000, 0, 50), CGPoint(2050, 0, 50), CGPoint(2050, 0, 0)})
        pMiss->Add(p);
    aHoles.Add(pMiss);
    poly.vSubtract(aHoles);
    ASSERT_EQ(poly.GetSize(), 4);
    EXPECT_NE(poly.pGetChamfer(1), nullptr);
    EXPECT_NE(poly.pGetChamfer(3), nullptr);

    // A notch taken out of the lower edge: the cut edge loses its record,
    // the untouched right edge keeps it.
    aHoles.vDeleteAll();
    // The notch starts below the edge and reaches up to z 50. It adds the corners (400, 0), (400,
    // 50), (600, 50) and (600, 0) to the outline: 4 + 4 = 8 vertices.
    auto* pNotch = new CGPointArray;
    for (const CGPoint& p : {CGPoint(400, 0, -50), CGPoint(400, 0, 50), CGPoint(600, 0, 50), CGPoint(600, 0, -50)})
        pNotch->Add(p);
    aHoles.Add(pNotch);
    poly.vSubtract(aHoles);
    EXPECT_EQ(poly.GetSize(), 8);
    int nRecords = 0;
    for (INT_PTR i = 0; i < poly.GetSize(); ++i)
        if (const CRAvfInfo* p = poly.pGetChamfer(i))
        {
            ++nRecords;
            EXPECT_DOUBLE_EQ(p->m_dBack, 3.0);
            // Edges are recognised by their end points, since the subtraction may renumber the
            // vertices. The modulo closes the outline from the last vertex to the first.
            const CGPoint a = poly.GetPnt(i), b = poly.GetPnt((i + 1) % poly.GetSize());
            EXPECT_TRUE((a.bEqual(CGPoint(1000, 0, 0)) && b.bEqual(CGPoint(1000, 0, 200))) ||
                        (a.bEqual(CGPoint(0, 0, 200)) && b.bEqual(CGPoint(0, 0, 0))));
        }
    // Together with the test above, this shows that both upright edges kept their record and that
    // no new edge received one.
    EXPECT_EQ(nRecords, 2);
}
