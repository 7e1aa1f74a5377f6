// Queries over the roof model: surfaces at a point, opposite and end
// surfaces, horizontal edges and lines, and value histograms.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlane.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "trussedit/RoofModelQueries.h"

#include <vector>

namespace
{

// Builds small roofs from outlines with heights and checks which surface, edge or line the query
// functions pick at a given place. SetUp forces the fixture's document and gives it one
// rectangular plane; pSurface adds surfaces to that plane unless the caller names another. Results
// are mostly compared by pointer with the surfaces just built, so the order in which a test adds
// them decides ties. The histogram test and the sloped-edge test work on plain arrays, and the
// last test uses plane outlines in place of surfaces.
struct RoofModelQueries : public ::testing::Test
{
    CKapDoc doc;
    CRRoofPlane* pPlane = nullptr;

    void SetUp() override
    {
        vSetForcedDoc(&doc);
        pPlane = pAddClosedPlane(doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    }
    // The forced document is a member of this fixture, so the pointer must be cleared before the
    // fixture is destroyed, or it would dangle into the next test.
    void TearDown() override { vSetForcedDoc(nullptr); }

    // A surface whose base runs from the first to the second outline point
    // at their heights, rising at the pitch to its left.
    CRRoofSurface* pSurface(const std::vector<CGPoint>& aOutline, double dPitch, short nKind = 0,
                            CRRoofPlane* pOwner = nullptr)
    {
        return pAddTestSurface(doc, pOwner != nullptr ? pOwner : pPlane, aOutline, dPitch, nKind);
    }
    // A hip roof over 10000 by 6000 at 45 degrees: ridge from (3000, 3000)
    // to (7000, 3000) at 3000.
    void vHipRoof()
    {
        // The outlines run counter-clockwise, so the left of each base is the inside of the roof.
        // At 45 degrees the height equals the distance from the base: 3000 in from either long
        // side gives the ridge at 3000. S is added before E, which the tie checks on their common
        // hip rely on.
        pS = pSurface({{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}}, 45.0);
        pN = pSurface({{10000, 6000, 0}, {0, 6000, 0}, {3000, 3000, 3000}, {7000, 3000, 3000}}, 45.0);
        pE = pSurface({{10000, 0, 0}, {10000, 6000, 0}, {7000, 3000, 3000}}, 45.0);
        pW = pSurface({{0, 6000, 0}, {0, 0, 0}, {3000, 3000, 3000}}, 45.0);
    }
    CRRoofSurface *pS = nullptr, *pN = nullptr, *pE = nullptr, *pW = nullptr;
};

TEST_F(RoofModelQueries, SurfacesAtAPlanPoint)
{
    vHipRoof();
    // On the hip between S and E both hold the point at one height.
    const CGPoint ptHip(8500, 1500, 0);
    // S is y high and E is 10000 - x high, so both give 1500 at (8500, 1500).
    EXPECT_EQ(pGetRoofSurfaceAt(&doc, ptHip), pS);
    EXPECT_EQ(pFindRoofSurfaceAt(&doc, ptHip, false), pS) << "ties keep the surface met first";
    EXPECT_EQ(pFindRoofSurfaceAt(&doc, ptHip, true), pS) << "ties keep the surface met first";
    CRRoofSurface* pCeiling = pSurface({{0, 0, 2500}, {10000, 0, 2500}, {10000, 6000, 2500}, {0, 6000, 2500}}, 0.0, 1);
    // With false the highest surface wins, with true the lowest. At the hip point the ceiling's
    // 2500 beats 1500. At y 500 the lowest is S with 500, and at y 2900 it is the ceiling, since S
    // has risen to 2900.
    EXPECT_EQ(pFindRoofSurfaceAt(&doc, ptHip, false), pCeiling);
    EXPECT_EQ(pFindRoofSurfaceAt(&doc, CGPoint(5000, 500), true), pS);
    EXPECT_EQ(pFindRoofSurfaceAt(&doc, CGPoint(5000, 2900), true), pCeiling);
    EXPECT_EQ(pFindRoofSurfaceAt(&doc, CGPoint(50000, 0), true), nullptr);

    // S is 1000 high at y 1000.
    EXPECT_EQ(pGetRoofSurfaceAbove(&doc, CGPoint(5000, 1000, 1009.9)), pS);
    // A point may stand a little above the surface and still count as below it: 9.9 over the 1000
    // of S passes, 10.0 does not. The ceiling at 2500 also lies over this point, yet this query
    // does not return it.
    EXPECT_EQ(pGetRoofSurfaceAbove(&doc, CGPoint(5000, 1000, 1010.0)), nullptr);
    EXPECT_EQ(pGetRoofSurfaceAboveAlong(&doc, CGPoint(5000, 1000, 0), 90.0), pS);
    EXPECT_EQ(pGetRoofSurfaceAboveAlong(&doc, CGPoint(9500, 2000, 0), 0.0), pE) << "E rises across 0 degrees";
    // At (9500, 2000) E is 500 high, S 2000 and the ceiling 2500, so the fallback gives E.
    EXPECT_EQ(pGetRoofSurfaceAboveAlong(&doc, CGPoint(9500, 2000, 0), 45.0), pE)
        << "no direction fits: the lowest surface above";
    // The start height decides. From 2600 the ceiling at 2500 is already below and S at 2900 is
    // left; from 2000 both are above and the ceiling is the lower.
    EXPECT_EQ(pGetLowestRoofSurfaceAbove(&doc, CGPoint(5000, 2900), 2600.0), pS);
    EXPECT_EQ(pGetLowestRoofSurfaceAbove(&doc, CGPoint(5000, 2900), 2000.0), pCeiling);
    EXPECT_EQ(pGetLowestRoofSurfaceAbove(nullptr, CGPoint(5000, 2900), 2000.0), nullptr);

    CObArray aCeilings;
    vGetRoofSurfacesOfType(&doc, 1, aCeilings);
    ASSERT_EQ(aCeilings.GetSize(), 1);
    EXPECT_EQ(aCeilings[0], pCeiling);

    // Starts as a real surface so that the check for null proves a failed search clears the
    // result.
    CRRoofSurface* pFound = pS;
    EXPECT_FALSE(bGetCeilingSurfaceAt(&doc, CGPoint(5000, 3000), pFound)) << "the ceiling shares its plane";
    EXPECT_EQ(pFound, nullptr);
    CRRoofPlane* pOwn = pAddClosedPlane(doc, {{20000, 0}, {30000, 0}, {30000, 6000}, {20000, 6000}}, 1);
    CRRoofSurface* pOwnCeiling =
        pSurface({{20000, 0, 2500}, {30000, 0, 2500}, {30000, 6000, 2500}, {20000, 6000, 2500}}, 0.0, 1, pOwn);
    EXPECT_FALSE(bGetCeilingSurfaceAt(&doc, CGPoint(25000, 3000), pFound)) << "not used for autofit";
    // Two conditions must hold together: the ceiling has a plane without sloped surfaces, and it
    // is marked for autofit. The plane alone was not enough in the call before.
    pOwnCeiling->m_bUseForAutofit = true;
    EXPECT_TRUE(bGetCeilingSurfaceAt(&doc, CGPoint(25000, 3000), pFound));
    EXPECT_EQ(pFound, pOwnCeiling);
}

TEST_F(RoofModelQueries, OppositeEndAndCornerSurfacesOfAHipRoof)
{
    vHipRoof();
    CGLine edge;
    EXPECT_TRUE(bGetSharedEdge(pS, pN, edge));
    // The edge comes back in the direction of the first surface's outline. S runs the ridge from
    // (7000, 3000) to (3000, 3000), N the other way.
    EXPECT_TRUE(edge.m_ptStart.bNear2D(CGPoint(7000, 3000)));
    EXPECT_FALSE(bGetSharedEdge(pE, pW, edge));
    EXPECT_FALSE(bGetSharedEdge(nullptr, pW, edge));
    EXPECT_TRUE(bHasSharedEdgeAlong(pS, pN, 0.0));
    EXPECT_FALSE(bHasSharedEdgeAlong(pS, pN, 90.0));
    // S and E do share an edge, but it is the hip, which runs diagonally in plan, so the direction
    // check rejects it.
    EXPECT_FALSE(bHasSharedEdgeAlong(pS, pE, 0.0));

    EXPECT_EQ(pGetOppositeSurface(&doc, pS), pN);
    EXPECT_EQ(pGetOppositeSurface(&doc, pN), pS);
    EXPECT_EQ(pGetOppositeSurface(&doc, pE), nullptr);
    // Both S and E have a base end at (10000, 0). Passing S as the last argument leaves it out of
    // the search, which gives E.
    EXPECT_EQ(pGetSurfaceWithBaseEndAt(&doc, CGPoint(10000, 0), pS), pE);
    EXPECT_EQ(pGetSurfaceWithBaseEndAt(&doc, CGPoint(5000, 0), nullptr), nullptr);

    EXPECT_TRUE(bBaseLinesMeet(pS, pE));
    EXPECT_FALSE(bBaseLinesMeet(pS, pN)) << "parallel";
    // The base of W meets that of S as well, at (0, 0); E is the one returned.
    EXPECT_EQ(pGetSurfaceMeetingBase(&doc, pS), pE);
    EXPECT_EQ(pGetSurfaceAtBaseMid(&doc, pS), nullptr);

    CRRoofSurface *pOpposite = nullptr, *pEnd = nullptr;
    vGetOppositeAndEndSurfaces(&doc, pS, pOpposite, pEnd);
    EXPECT_EQ(pOpposite, pN);
    EXPECT_EQ(pEnd, pE);
    // Both pointers still hold N and E from the call above, so this shows that a null surface
    // resets them.
    vGetOppositeAndEndSurfaces(&doc, nullptr, pOpposite, pEnd);
    EXPECT_EQ(pOpposite, nullptr);
    EXPECT_EQ(pEnd, nullptr);

    CRRoofSurface *pX = nullptr, *pY = nullptr;
    EXPECT_FALSE(bGetCornerSurfaces(&doc, pE, pW, CGPoint(10000, 0), CGPoint(0, 0), pX, pY))
        << "S is found at both corners but is not opposite itself";
    EXPECT_EQ(pX, nullptr);

    CGPoint ptEnd;
    EXPECT_TRUE(bGetHighestPntOver(pE, pS, ptEnd) == false) << "no corner of E lies strictly inside S";
    // The ridge has two ends; the third surface selects the one at its side, here x 7000 and not x
    // 3000.
    EXPECT_TRUE(bGetRidgeEndPnt(pS, pN, pE, ptEnd));
    EXPECT_TRUE(ptEnd.bNear2D(CGPoint(7000, 3000)));
}

TEST_F(RoofModelQueries, HorizontalEdgesAndLines)
{
    // A surface whose top edge ends differ by exactly 1.
    CRRoofSurface* p = pSurface({{0, 0, 0}, {10000, 0, 0}, {10000, 3000, 3000}, {0, 3000, 3001}}, 45.0);
    CGLine top;
    ASSERT_TRUE(bGetTopHorizontalEdge(p, top)) << "the base still counts";
    EXPECT_EQ(top.m_ptStart.z, 0.0) << "the top edge differs by 1 and is not horizontal";
    // The edge from 3000 to 3001 counts as horizontal here, though bGetTopHorizontalEdge refused
    // it. The two queries do not treat a difference of exactly 1 alike, so one cannot stand in for
    // the other.
    EXPECT_TRUE(bPointOnHorizontalEdge(CGPoint(5000, 3000), p));
    EXPECT_FALSE(bPointOnHorizontalEdge(CGPoint(10000, 1500), p));
    EXPECT_FALSE(bPointOnHorizontalEdge(CGPoint(5000, 3000), nullptr));
    ASSERT_NE(pGetTopHorizontalLine(p), nullptr);
    // The base is the one line that qualifies, so the search from the top and the search from the
    // bottom end at the same object.
    EXPECT_EQ(pGetTopHorizontalLine(p), pGetBottomHorizontalLine(p));
    EXPECT_DOUBLE_EQ(dGetTopEdgeZ(p), 0.0);

    CRRoofSurface* pLean = pSurface({{0, 10000, 0}, {10000, 10000, 500}, {10000, 13000, 3500}, {0, 13000, 3000}}, 45.0);
    EXPECT_DOUBLE_EQ(dGetTopEdgeZ(pLean), 3500.0) << "no level edge: the highest outline point";
    EXPECT_FALSE(bGetTopHorizontalEdge(pLean, top));

    CRRoofSurface* pHip = pSurface({{0, 0, 0}, {10000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}}, 45.0);
    ASSERT_TRUE(bGetTopHorizontalEdge(pHip, top));
    EXPECT_TRUE(top.m_ptStart.bNear2D(CGPoint(7000, 3000)));
    // Only the heights are compared: the points lie 5 apart in x and y. The limit itself is
    // excluded, so a difference of 0.5 passes and 1.0 fails.
    EXPECT_TRUE(bNearZ(CGPoint(0, 0, 10), CGPoint(5, 5, 10.5), 1.0));
    EXPECT_FALSE(bNearZ(CGPoint(0, 0, 10), CGPoint(5, 5, 11.0), 1.0));

    // The ends are given in reverse order and one is 0.5 too high. The limit of 1.0 accepts this
    // as the base; the limit of 0.1 further down does not.
    CRRoofSurfaceLine* pBase = pGetMatchingLine(pHip, 1.0, CGPoint(10000, 0, 0), CGPoint(0, 0, 0.5));
    ASSERT_NE(pBase, nullptr);
    EXPECT_NEAR(dGetInwardAngle(pBase), 90.0, 1e-9);
    EXPECT_EQ(pGetMatchingLine(pHip, 0.1, CGPoint(10000, 0, 0), CGPoint(0, 0, 0.5)), nullptr);
    // Here the ends need not agree. The stretch from x -2000 to 4000 covers part of the base and
    // lies 0.5 beside it, within the limit of 1; at 5 beside it nothing is found.
    EXPECT_EQ(pGetOverlappingLine(pHip, 1.0, CGPoint(-2000, 0.5, 0), CGPoint(4000, 0.5, 0)), pBase);
    EXPECT_EQ(pGetOverlappingLine(pHip, 1.0, CGPoint(-2000, 5, 0), CGPoint(4000, 5, 0)), nullptr);

    // A ray up the slope from below the base meets the base, then the ridge.
    CRRoofSurfaceLine* pFar = pGetFarthestLineOnRay(pHip, CGPoint(5000, -1000), 90.0);
    ASSERT_NE(pFar, nullptr);
    EXPECT_NEAR(pFar->m_Pnt1.y, 3000.0, 1e-9);
    EXPECT_EQ(pGetFarthestLineOnRay(pHip, CGPoint(5000, -1000), 270.0), nullptr) << "nothing ahead";
    EXPECT_EQ(pGetFarthestCrossLineOnRay(pHip, CGPoint(5000, -1000), 90.0), pFar);
    // At x 8000 the ray crosses the base at y 0 and the hip at y 2000. The hip is farther but
    // diagonal, so the base is returned.
    EXPECT_EQ(pGetFarthestCrossLineOnRay(pHip, CGPoint(8000, -1000), 90.0), pBase)
        << "the sloped hip line is crossed farther but does not run across";
}

TEST_F(RoofModelQueries, SlopedEdgesCrossedByALine)
{
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(10000, 0, 0), CGPoint(7000, 3000, 3000), CGPoint(3000, 3000, 3000)})
        aOutline.Add(p);
    CGLine edge;
    // The line y 1500 crosses the hips at x 8500 and x 1500. The second comes later in the outline
    // and replaces the first, and its edge starts at (3000, 3000).
    ASSERT_TRUE(bGetSlopedEdgeOnLine(aOutline, CGPoint(0, 1500), 0.0, edge));
    EXPECT_TRUE(edge.m_ptStart.bNear2D(CGPoint(3000, 3000))) << "the later of the two crossed hips";
    // A line up at x 5000 crosses just the base and the ridge, which are both level.
    EXPECT_FALSE(bGetSlopedEdgeOnLine(aOutline, CGPoint(5000, 1500), 90.0, edge));
}

TEST_F(RoofModelQueries, HistogramGroupsValuesAgainstEachGroupsFirst)
{
    struct Case
    {
        const char* pszName;
        std::vector<double> values;
        std::vector<double> groups;
        std::vector<int> counts;
        double dMost;
    } cases[] = {
        {"chain 2, 2.9, 3.8", {2.0, 2.9, 3.8}, {2.0, 3.8}, {2, 1}, 2.0},
        {"equal counts take the larger", {2.0, 5.0}, {2.0, 5.0}, {1, 1}, 5.0},
        {"0, 0.8, 1.6", {0.0, 0.8, 1.6}, {0.0, 1.6}, {2, 1}, 0.0},
        {"empty", {}, {}, {}, 0.0},
    };
    for (const Case& c : cases)
    {
        CArray<double, double> aValues;
        for (double d : c.values)
            aValues.Add(d);
        CArray<int, int> aCounts;
        // The call rewrites aValues in place to one value per group, with aCounts parallel to it.
        // In the first case 2.9 is 0.9 from 2.0 and joins it; 3.8 is 0.9 from 2.9 but 1.8 from the
        // group's first value, so it opens a new group.
        vGetHistogram(aValues, aCounts);
        ASSERT_EQ(aValues.GetSize(), (INT_PTR)c.groups.size()) << c.pszName;
        ASSERT_EQ(aCounts.GetSize(), (INT_PTR)c.counts.size()) << c.pszName;
        for (size_t i = 0; i < c.groups.size(); ++i)
        {
            EXPECT_EQ(aValues[i], c.groups[i]) << c.pszName;
            EXPECT_EQ(aCounts[i], c.counts[i]) << c.pszName;
        }
        // Needs the grouped values and their counts, so it has to follow vGetHistogram.
        EXPECT_EQ(dGetMostFrequent(aValues, aCounts), c.dMost) << c.pszName;
    }
}

TEST_F(RoofModelQueries, ALineFindsTheBaseOfTheHipEndItHits)
{
    vHipRoof();
    CGPoint ptBase;
    double dAngle = 0.0;
    ASSERT_TRUE(bGetHitSurfaceBase(&doc, CGPoint(20000, 3000), 180.0, ptBase, dAngle));
    EXPECT_TRUE(ptBase.bNear2D(CGPoint(10000, 3000)));
    EXPECT_NEAR(dAngle, 180.0, 1e-9);
    EXPECT_FALSE(bGetHitSurfaceBase(&doc, CGPoint(20000, 30000), 0.0, ptBase, dAngle));
}

TEST_F(RoofModelQueries, WithoutARoofSurfaceALineFindsTheEavesOfAnOldProjectsHipEndOutline)
{
    auto vAddOutline = [&](CGPoint e1, CGPoint e2, std::vector<CGPoint> aPnts) {
        auto* pOutline = new CRPlane;
        pOutline->m_Eaves1 = e1;
        pOutline->m_Eaves2 = e2;
        for (const CGPoint& pt : aPnts)
            pOutline->vAddPnt(pt);
        doc.pGetPlaneAr()->Add(pOutline);
    };
    // A hip end at the east, and beyond it, nearer the line's start, an
    // outline of four corners that is no hip end.
    vAddOutline({10000, 6000, 0}, {10000, 0, 0}, {{7000, 3000, 3000}});
    // The line from x 20000 meets this outline at x 15000 before it reaches the hip end at x
    // 10000. Taking simply the nearest hit would therefore give the wrong base.
    vAddOutline({15000, 0, 0}, {15000, 6000, 0}, {{12000, 6000, 3000}, {12000, 0, 3000}});
    CGPoint ptBase;
    double dAngle = 0.0;
    ASSERT_TRUE(bGetHitSurfaceBase(&doc, CGPoint(20000, 3000), 180.0, ptBase, dAngle));
    EXPECT_TRUE(ptBase.bNear2D(CGPoint(10000, 3000)));
    // The eaves run from (10000, 6000) to (10000, 0), which is 270 degrees; a quarter turn more
    // makes 360. The result is not folded back to 0, so code comparing such angles has to allow
    // for it.
    EXPECT_NEAR(dAngle, 360.0, 1e-9);
    EXPECT_FALSE(bGetHitSurfaceBase(&doc, CGPoint(20000, 3000), 0.0, ptBase, dAngle)) << "away from both";
}

} // namespace
