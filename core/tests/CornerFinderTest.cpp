#include <gtest/gtest.h>

#include "core/CornerFinder.h"

namespace
{
CGFacet MakeFacet(std::initializer_list<CGPoint> corners)
{
    CGFacet f;
    for (const CGPoint& p : corners)
        f.vAddCorner(p);
    return f;
}

std::vector<CGEdge> Classify(std::initializer_list<CGFacet> facets)
{
    CRCornerFinder finder;
    finder.vClear();
    for (const CGFacet& f : facets)
        finder.vAddFacet(f);
    std::vector<CGEdge> aEdges;
    finder.vClassify(aEdges);
    return aEdges;
}

// Code of the edge between two points, -1 when there is no such edge.
int CodeOf(const std::vector<CGEdge>& aEdges, const CGPoint& a, const CGPoint& b)
{
    const CGEdge probe(a, b);
    for (const CGEdge& e : aEdges)
        if (e.bSameAs(probe))
            return e.m_nCode;
    return -1;
}

TEST(CRCornerFinder, GableRoofHasNoCorners)
{
    const auto aEdges = Classify({
        MakeFacet({{0, 0, 0}, {10, 0, 0}, {10, 3, 3}, {0, 3, 3}}),
        MakeFacet({{0, 3, 3}, {10, 3, 3}, {10, 6, 0}, {0, 6, 0}}),
    });
    EXPECT_EQ(aEdges.size(), 7u);
    EXPECT_EQ(CodeOf(aEdges, {0, 3, 3}, {10, 3, 3}), CORNER_LEVEL);  // ridge
    EXPECT_EQ(CodeOf(aEdges, {0, 0, 0}, {10, 0, 0}), CORNER_LEVEL);  // eaves
    EXPECT_EQ(CodeOf(aEdges, {10, 0, 0}, {10, 3, 3}), CORNER_BORDER); // verge
    EXPECT_EQ(CodeOf(aEdges, {0, 6, 0}, {0, 3, 3}), CORNER_BORDER);
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_HIP), 0);
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_VALLEY), 0);
}

TEST(CRCornerFinder, HipRoofHasFourOutsideCorners)
{
    const auto aEdges = Classify({
        MakeFacet({{0, 0, 0}, {10, 0, 0}, {7, 3, 3}, {3, 3, 3}}),
        MakeFacet({{10, 6, 0}, {0, 6, 0}, {3, 3, 3}, {7, 3, 3}}),
        MakeFacet({{0, 6, 0}, {0, 0, 0}, {3, 3, 3}}),
        MakeFacet({{10, 0, 0}, {10, 6, 0}, {7, 3, 3}}),
    });
    EXPECT_EQ(aEdges.size(), 9u);
    EXPECT_EQ(CodeOf(aEdges, {0, 0, 0}, {3, 3, 3}), CORNER_HIP);
    EXPECT_EQ(CodeOf(aEdges, {0, 6, 0}, {3, 3, 3}), CORNER_HIP);
    EXPECT_EQ(CodeOf(aEdges, {10, 0, 0}, {7, 3, 3}), CORNER_HIP);
    EXPECT_EQ(CodeOf(aEdges, {10, 6, 0}, {7, 3, 3}), CORNER_HIP);
    EXPECT_EQ(CodeOf(aEdges, {3, 3, 3}, {7, 3, 3}), CORNER_LEVEL);
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_HIP), 4);
    EXPECT_NEAR(CRCornerFinder::dSumLengths(aEdges, CORNER_HIP), 4 * std::sqrt(27.0), 1e-9);
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_LEVEL), 5);
}

TEST(CRCornerFinder, LShapedRoofHasTwoValleys)
{
    const auto aEdges = Classify({
        // main roof, ridge along x at y = 5, with the wing cut into its south side
        MakeFacet({{0, 0, 0}, {7, 0, 0}, {10, 3, 3}, {13, 0, 0}, {20, 0, 0}, {20, 5, 5}, {0, 5, 5}}),
        MakeFacet({{20, 5, 5}, {20, 10, 0}, {0, 10, 0}, {0, 5, 5}}),
        // the wing, ridge along y at x = 10
        MakeFacet({{7, -10, 0}, {7, 0, 0}, {10, 3, 3}, {10, -10, 3}}),
        MakeFacet({{13, 0, 0}, {13, -10, 0}, {10, -10, 3}, {10, 3, 3}}),
    });
    EXPECT_EQ(CodeOf(aEdges, {7, 0, 0}, {10, 3, 3}), CORNER_VALLEY);
    EXPECT_EQ(CodeOf(aEdges, {13, 0, 0}, {10, 3, 3}), CORNER_VALLEY);
    EXPECT_EQ(CodeOf(aEdges, {10, -10, 3}, {10, 3, 3}), CORNER_LEVEL);
    EXPECT_EQ(CodeOf(aEdges, {7, -10, 0}, {10, -10, 3}), CORNER_BORDER);
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_VALLEY), 2);
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_HIP), 0);
    EXPECT_NEAR(CRCornerFinder::dSumLengths(aEdges, CORNER_VALLEY), 2 * std::sqrt(27.0), 1e-9);
}

TEST(CRCornerFinder, CornerOnAnotherSideSplitsIt)
{
    // Two coplanar facets; the second one's corner (5, 5, 5) halves the first one's side.
    const auto aEdges = Classify({
        MakeFacet({{0, 0, 0}, {5, 0, 0}, {5, 10, 10}, {0, 10, 10}}),
        MakeFacet({{5, 0, 0}, {10, 0, 0}, {10, 5, 5}, {5, 5, 5}}),
    });
    EXPECT_EQ(CodeOf(aEdges, {5, 0, 0}, {5, 10, 10}), -1);
    EXPECT_EQ(CodeOf(aEdges, {5, 0, 0}, {5, 5, 5}), CORNER_BORDER);   // shared by coplanar facets
    EXPECT_EQ(CodeOf(aEdges, {5, 5, 5}, {5, 10, 10}), CORNER_BORDER); // first facet only
    int nShared = 0;
    for (const CGEdge& e : aEdges)
        nShared += e.bSameAs(CGEdge({5, 0, 0}, {5, 5, 5})) ? 1 : 0;
    EXPECT_EQ(nShared, 1);
}

TEST(CRCornerFinder, PointAndLevelTolerances)
{
    // The second facet's corners lie within 0.1 of the first's: one vertex each.
    const auto aEdges = Classify({
        MakeFacet({{0, 0, 0}, {10, 0, 0.9}, {10, 10, 10}}),
        MakeFacet({{0.05, 0.05, 0.05}, {10.05, 0, 0.95}, {5, -5, -5}}),
    });
    EXPECT_EQ(CodeOf(aEdges, {0, 0, 0}, {10, 0, 0.9}), CORNER_LEVEL);  // heights 0.9 apart
    int nShared = 0;
    for (const CGEdge& e : aEdges)
        nShared += e.bSameAs(CGEdge({0, 0, 0}, {10, 0, 0.9})) ? 1 : 0;
    EXPECT_EQ(nShared, 1);
    EXPECT_TRUE(bNearPnt3D({0, 0, 0}, {0.099, -0.099, 0.099}));
    EXPECT_FALSE(bNearPnt3D({0, 0, 0}, {0, 0, 0.1}));
}

TEST(CRCornerFinder, CountsTakeTheCodesBitsLengthsTheCodesExactly)
{
    std::vector<CGEdge> aEdges(5, CGEdge({0, 0, 0}, {3, 4, 0}));
    aEdges[0].m_nCode = CORNER_HIP;
    aEdges[1].m_nCode = CORNER_VALLEY;
    aEdges[2].m_nCode = CORNER_UNCLASSIFIED; // both bits: an inside and an outside corner
    aEdges[3].m_nCode = CORNER_LEVEL;
    aEdges[4].m_nCode = CORNER_BORDER;
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_HIP), 2);
    EXPECT_EQ(CRCornerFinder::nCountEdges(aEdges, CORNER_VALLEY), 2);
    EXPECT_DOUBLE_EQ(CRCornerFinder::dSumLengths(aEdges, CORNER_HIP), 5);
    EXPECT_DOUBLE_EQ(CRCornerFinder::dSumLengths(aEdges, CORNER_VALLEY), 5);
}

TEST(CGEdge, PointOnEdge)
{
    const CGEdge e({0, 0, 0}, {10, 0, 10});
    struct Case { const char* name; CGPoint p; bool bOn; } cases[] = {
        {"end point", {10, 0, 10}, true},
        {"near the start", {0.05, 0.05, 0}, true},
        {"middle", {5, 0, 5}, true},
        {"beyond the end", {12, 0, 12}, false},
        {"before the start", {-2, 0, -2}, false},
        {"off the line", {5, 1, 5}, false},
        {"flat axis within 0.01", {5, 0.009, 5}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.bHasPnt(c.p), c.bOn);
    }
}

TEST(bTriangulate, EarClippingRunsCounterClockwise)
{
    // A clockwise L outline is walked backwards; triangles come out counter-clockwise.
    const std::vector<CGPoint> aL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    std::vector<CGPoint> aTri;
    ASSERT_TRUE(bTriangulate(aL, aTri));
    ASSERT_EQ(aTri.size(), 12u);
    double dArea = 0;
    for (size_t i = 0; i < aTri.size(); i += 3)
    {
        const double dCross = (aTri[i + 1].x - aTri[i].x) * (aTri[i + 2].y - aTri[i].y) -
                              (aTri[i + 1].y - aTri[i].y) * (aTri[i + 2].x - aTri[i].x);
        EXPECT_GT(dCross, 0);
        dArea += dCross / 2;
    }
    EXPECT_DOUBLE_EQ(dArea, 3);
    // Walked backwards, the list starts at (2, 0); the first ear is the one at
    // its first index: the last corner of the list, the first and the second.
    EXPECT_EQ(aTri[0].x, 0.0);
    EXPECT_EQ(aTri[0].y, 0.0);
    EXPECT_EQ(aTri[1].x, 2.0);
    EXPECT_EQ(aTri[1].y, 0.0);
    EXPECT_EQ(aTri[2].x, 2.0);
    EXPECT_EQ(aTri[2].y, 1.0);
    EXPECT_DOUBLE_EQ(dPolygonArea2D(aL), -3);

    std::vector<CGPoint> aNone;
    EXPECT_FALSE(bTriangulate({{0, 0}, {1, 1}}, aNone));
    EXPECT_TRUE(aNone.empty());

    // A bow tie is not simple: the guard stops it and keeps what it found.
    std::vector<CGPoint> aBowTie;
    EXPECT_FALSE(bTriangulate({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, aBowTie));
    EXPECT_LT(aBowTie.size(), 6u);
}
} // namespace
