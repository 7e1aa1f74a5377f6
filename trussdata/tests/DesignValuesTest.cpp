// The plan queries of a member and the small values the design-file
// sections take from it and its neighbours.
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "truss/Truss.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RDimensions.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>

namespace
{
void vPlace(CRTruss& truss, const CGPoint& a, const CGPoint& b, double dWidth = 45.0)
{
    truss.m_Pnt[0] = a;
    truss.m_Pnt[1] = b;
    truss.m_dWidth = dWidth;
    truss.m_nPlies = 1;
    truss.m_nRefLine = 1;
    // A member can be placed more than once, as the dormer test does with its second jack;
    // clearing the flag marks an outline worked out for the earlier position as no longer valid.
    truss.m_bPlanOutlineValid = 0;
}
} // namespace

TEST(TrussPlanQueries, OutlineEndsAndExtendedAxis)
{
    CRTruss truss;
    vPlace(truss, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CGPoint p0, p1;
    truss.GetOutlinePnt(p0, 0, -1);
    truss.GetOutlinePnt(p1, 1, -1);
    EXPECT_NEAR(p0.x, 0.0, 1e-6);
    EXPECT_NEAR(p1.x, 1000.0, 1e-6);

    CGLine axis;
    truss.GetExtendedAxisLine(axis, 1);
    EXPECT_NEAR(axis.GetPnt(0).x, 0.0, 1e-6) << "no start extension, the line is unchanged";
    EXPECT_NEAR(axis.GetPnt(1).x, 1000.0, 1e-6);
    truss.m_dStartExtension = 200.0;
    truss.GetExtendedAxisLine(axis, 1);
    EXPECT_NEAR(axis.GetPnt(0).x, -200.0, 1e-6) << "reaches back beyond end 0";
}

TEST(TrussPlanQueries, RelativeAngleOfAnotherMember)
{
    struct Case
    {
        const char* pszName;
        double dMine, dOther, dMagnitude;
    };
    // The order of the two members matters. 350 against 10 differs by 340, which folds to 360 -
    // 340 = 20, while the swapped pair gives 180 - 20 = 160.
    const Case aCases[] = {
        {"parallel", 0.0, 0.0, 0.0},
        {"perpendicular", 0.0, 90.0, 90.0},
        {"350 about 10", 350.0, 10.0, 20.0},
        {"10 about 350", 10.0, 350.0, 160.0},
    };
    for (const Case& c : aCases)
    {
        CRTruss mine, other;
        const double r = c.dMine * M_PI / 180.0, s = c.dOther * M_PI / 180.0;
        vPlace(mine, CGPoint(0, 0, 0), CGPoint(1000 * std::cos(r), 1000 * std::sin(r), 0));
        vPlace(other, CGPoint(200, 500, 0), CGPoint(200 + 1000 * std::cos(s), 500 + 1000 * std::sin(s), 0));
        // The sign depends on where the other member lies, so the table compares magnitudes only;
        // the sign is checked separately below.
        EXPECT_NEAR(std::fabs(mine.dGetRelativeAngle(&other)), c.dMagnitude, 1e-6) << c.pszName;
    }
    // The side of the other member's midpoint gives the sign.
    CRTruss mine, left, right;
    vPlace(mine, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    // The midpoint of this one is (500, 600), on the +y side of a member running along +x, and
    // gives a negative angle. The next one is mirrored to (500, -600) and gives a positive one.
    vPlace(left, CGPoint(500, 100, 0), CGPoint(500, 1100, 0));
    vPlace(right, CGPoint(500, -100, 0), CGPoint(500, -1100, 0));
    EXPECT_LT(mine.dGetRelativeAngle(&left), 0.0);
    EXPECT_GT(mine.dGetRelativeAngle(&right), 0.0);
}

TEST(TrussPlanQueries, SectionLineNormalAndFirewall)
{
    CRTruss truss;
    vPlace(truss, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    truss.m_dEndHeight[0] = 2400.0;
    // The section line's top is expected at 2400 + 200 = 2600, the height of end 0 plus dimension
    // 0, and its x is the middle of the 1000 long axis.
    truss.m_Dimensions.vSetDim(0, 200);
    CGLine section;
    truss.GetRotatedSectionLine(section);
    EXPECT_NEAR(section.GetPnt(0).x, 500.0, 1e-6);
    EXPECT_NEAR(section.GetPnt(1).x, 500.0, 1e-6) << "an unrotated member's section line stands upright";
    EXPECT_NEAR(section.GetPnt(1).y, 0.0, 1e-6);
    EXPECT_NEAR(section.GetPnt(1).z, 2600.0, 1e-6);

    const CGPoint n = GetVerticalNormal(CGPoint(0, 0, 0), CGPoint(100, 0, 0));
    EXPECT_NEAR(n.z, -1.0, 1e-9);

    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(200.0);
    type.vSetGeometry(200.0, aLayers, CRWallType::KIND_FIREWALL);
    CRWall across, along;
    across.pWallType = along.pWallType = &type;
    across.PntStart = CGPoint(500, -1000, 0);
    across.PntEnd = CGPoint(500, 1000, 0);
    along.PntStart = CGPoint(0, 0, 0);
    along.PntEnd = CGPoint(2000, 0, 0);
    EXPECT_TRUE(across.bFirewallCrosses(CGPoint(0, 0, 0), CGPoint(1000, 0, 0)));
    EXPECT_FALSE(along.bFirewallCrosses(CGPoint(0, 0, 0), CGPoint(1000, 0, 0))) << "parallel walls never count";
    CObArray aWalls;
    // The list stores plain pointers, so the walls stay owned by the test. With only the parallel
    // wall in it there is no hit; once the crossing wall follows, the search has to pass over the
    // first entry to reach it.
    aWalls.Add(&along);
    EXPECT_FALSE(truss.bFirewallBetweenExtremes(aWalls, 0));
    aWalls.Add(&across);
    EXPECT_EQ(truss.pGetFirewallBetweenExtremes(aWalls, 0), &across);
    // The type is a local object that both walls share, so they let go of it before their
    // destructors run.
    across.pWallType = along.pWallType = nullptr;
}

TEST(TrussPlanQueries, TheWallUnderAnEndIsTheFirstFireWallBetweenTheExtremesOfAnyStorey)
{
    // Storeys of fire walls, ordinary walls, walls of no type and other
    // objects, crossing the member, touching its ends, parallel to it or
    // beside it; the answer must be the first wall of the list that the
    // fire-wall test passes between the two extreme points, as a scan of
    // the whole list finds it.
    CRWallType fire, outer, inner;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(200.0);
    fire.vSetGeometry(200.0, aLayers, CRWallType::KIND_FIREWALL);
    outer.vSetGeometry(200.0, aLayers, CRWallType::KIND_OUTER);
    inner.vSetGeometry(200.0, aLayers, CRWallType::KIND_INNER);
    CRWallType* const apTypes[] = {&fire, &outer, &inner, nullptr};
    // A fixed seed gives the same sequence on each run, so a failing round number can be
    // reproduced.
    unsigned nSeed = 20270103u;
    auto nNext = [&](unsigned n) {
        nSeed = nSeed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped before the remainder is taken.
        return (nSeed >> 8) % n;
    };
    // Coarse steps, so that walls meet the member's ends and run parallel to it.
    auto ptAt = [&] { return CGPoint(500.0 * nNext(9), 500.0 * nNext(9), 0.0); };
    int nFound = 0, nAfterOthers = 0;
    for (int nRound = 0; nRound < 400; ++nRound)
    {
        CRTruss truss;
        CGPoint a = ptAt(), b = ptAt();
        // Two draws from the coarse grid can coincide, and a member of no length has no direction;
        // moving b by 1000 gives it one.
        if (a.bNear2D(b))
            b.x += 1000.0;
        vPlace(truss, a, b);
        CRWall aWalls[6];
        CRTruss other;
        CObArray aList;
        // Draws 0 to 6, so an empty storey occurs and the six-element array is never overrun.
        const int nWalls = int(nNext(7));
        for (int w = 0; w < nWalls; ++w)
        {
            aWalls[w].pWallType = apTypes[nNext(4)];
            aWalls[w].PntStart = ptAt();
            // About one wall in three copies the member's direction and length, which makes
            // exactly parallel walls common instead of a rare accident.
            aWalls[w].PntEnd = nNext(3) == 0 ? aWalls[w].PntStart + (b - a) : ptAt();
            if (aWalls[w].PntStart.bNear2D(aWalls[w].PntEnd))
                aWalls[w].PntEnd.y += 500.0;
            // A member in the wall list checks that objects of another class are skipped. The same
            // object may be listed several times in a round.
            if (nNext(5) == 0)
                aList.Add(&other);
            aList.Add(&aWalls[w]);
        }
        for (int nEnd = 0; nEnd < 2; ++nEnd)
        {
            CGPoint p, q;
            truss.GetExtremePnt(p, nEnd);
            truss.GetExtremePnt(q, 1 - nEnd);
            CRWall* pScan = nullptr;
            // The plain reference scan: the cast drops objects that are not walls, and the loop
            // ends at the first hit. Walls with a null type are passed on too, so bFirewallCrosses
            // itself has to turn them down.
            for (INT_PTR i = 0; i < aList.GetSize() && pScan == nullptr; ++i)
                if (auto* pWall = dynamic_cast<CRWall*>(aList[i]); pWall != nullptr && pWall->bFirewallCrosses(p, q))
                    pScan = pWall;
            EXPECT_EQ(truss.pGetFirewallBetweenExtremes(aList, nEnd), pScan) << "round " << nRound << ", end " << nEnd;
            EXPECT_EQ(truss.bFirewallBetweenExtremes(aList, nEnd), pScan != nullptr) << "round " << nRound;
            if (pScan != nullptr)
            {
                ++nFound;
                // Counts hits where the list's first entry was not the answer, which shows that
                // the search went past something. A hit implies a list that is not empty, so
                // reading entry 0 is valid.
                nAfterOthers += aList[0] != pScan;
            }
        }
        for (CRWall& wall : aWalls)
            wall.pWallType = nullptr;
    }
    // The rounds must have met the cases that matter, not only empty storeys.
    EXPECT_GT(nFound, 20);
    EXPECT_GT(nAfterOthers, 10);
}

TEST(DesignValues, DormerLinkCodeAndSameTypeAtEnd1)
{
    CRTruss jack, carrier, other;
    vPlace(carrier, CGPoint(0, 0, 0), CGPoint(0, 5000, 0));
    // Both jacks run from x = -2000 to the carrier at x = 0, so they meet it with end 1 and from
    // the same side.
    vPlace(jack, CGPoint(-2000, 1000, 0), CGPoint(0, 1000, 0));
    vPlace(other, CGPoint(-2000, 2000, 0), CGPoint(0, 2000, 0));
    EXPECT_EQ(nGetDormerLinkCode(false, &jack), 0);
    EXPECT_EQ(nGetDormerLinkCode(true, &jack), 1) << "no linked ends";

    jack.m_Type = other.m_Type = CRTrussType(0, 2);
    jack.m_nEndState[1] = other.m_nEndState[1] = 1;
    jack.m_pEndObject[1] = other.m_pEndObject[1] = &carrier;
    jack.m_nEndCode[1] = other.m_nEndCode[1] = 3;
    carrier.m_aLinkedTrusses.Add(&jack);
    carrier.m_aLinkedTrusses.Add(&other);
    // The count includes the asking member itself: jack and other share type, carrier and end
    // code, which makes 2.
    EXPECT_EQ(jack.nCountSameTypeAtEnd1(), 2);
    // One on the far side of the carrier no longer counts.
    vPlace(other, CGPoint(2000, 2000, 0), CGPoint(0, 2000, 0));
    EXPECT_EQ(jack.nCountSameTypeAtEnd1(), 1);
    // Nothing else about the link changes, yet even the member itself drops out of the count.
    jack.m_nEndCode[1] = 101;
    EXPECT_EQ(jack.nCountSameTypeAtEnd1(), 0) << "an end on a roof line";

    carrier.m_Type = CRTrussType(0, 0);
    carrier.vSetDormer(1);
    // The end code goes back to 3 first, so the result of 2 comes from a properly linked end on a
    // carrier marked as a dormer.
    jack.m_nEndCode[1] = 3;
    EXPECT_EQ(nGetDormerLinkCode(true, &jack), 2);
    // Locals are destroyed in reverse order, so other goes before carrier; emptying the list
    // leaves carrier no pointer to a destroyed member.
    carrier.m_aLinkedTrusses.RemoveAll();
}

TEST(DesignValues, TextsOfEndCutsAndTimberRanges)
{
    CRTruss truss;
    truss.m_nEndCut[0] = 2;
    truss.m_nEndCut[1] = 4;
    EXPECT_EQ(truss.GetRafterAnglesText(), CString("2,4")) << "not a plank";
    // A plank whose end cuts follow the roof gives its angles, here under no roof.
    truss.m_Type = CRTrussType(3, 0);
    // The plank type alone is not enough: with this flag set the text holds roof angles, and with
    // it cleared the stored end cuts 2 and 4 come back.
    truss.m_bStored319 = 1;
    EXPECT_EQ(truss.GetRafterAnglesText(), CString("0,0"));
    truss.m_bStored319 = 0;
    EXPECT_EQ(truss.GetRafterAnglesText(), CString("2,4"));
    truss.m_Type = CRTrussType(0, 0);
    truss.m_dSetting74[0] = 1.5;
    truss.m_dSetting74[1] = 2.0;
    EXPECT_EQ(truss.GetStoredPairText(), CString("1.500000,2.000000"));

    CRDimensions dims;
    dims.vRemoveAll();
    dims.vAddEntry(1, 1, 120, "", 0, 0, "");
    dims.vAddEntry(2, 2, 95, "", 0, 0, "");
    dims.vAddEntry(3, 3, 70, "", 0, 0, "");
    // The stations are passed as 300, 100. Putting them in order also swaps the first two sizes,
    // 120 and 95, while the third, 70, keeps its place.
    EXPECT_EQ(GetDimensionRangeText(dims, 300.0, 100.0), CString("100.00,300.00,95,120,70"))
        << "stations ascending, the first two sizes follow them";
    dims.vAddEntry(0, 0, 145, "", 0, 0, "");
    // With an entry 0 present the text gives 145 twice and then 120, and the 95 and 70 no longer
    // appear. The first two sizes are equal here, so only the call above can show the swap.
    EXPECT_EQ(GetDimensionRangeText(dims, 100.0, 300.0), CString("100.00,300.00,145,145,120"));

    CStringArray aTexts;
    vAddPointText(1.0, 2.0, aTexts);
    // Adding the same point again must leave the list at one text.
    vAddPointText(1.0, 2.0, aTexts);
    ASSERT_EQ(aTexts.GetSize(), 1);
    EXPECT_EQ(aTexts[0], CString("1.000000,2.000000"));
}

TEST(DesignValues, SupportPairsSortedWithTheirLists)
{
    CGPointArray aPnts;
    // Three pairs of neighbouring points, starting at 2000, 0 and 1000. The lists beside them hold
    // one entry per pair, not per point.
    for (double x : {2000.0, 2100.0, 0.0, 100.0, 1000.0, 1100.0})
        aPnts.Add(CGPoint(x, 0, 0));
    CArray<double, double> aValues;
    CUIntArray aFlags;
    CObArray aObjects;
    CRTruss a, b, c;
    for (int i = 0; i < 3; ++i)
    {
        aValues.Add(double(i));
        aFlags.Add(UINT(i));
    }
    aObjects.Add(&a);
    aObjects.Add(&b);
    aObjects.Add(&c);
    // Sorting by position puts the pairs in the order 1, 2, 0, and each list must follow: the
    // values become 1, 2, 0 and the object of pair 0 ends up last.
    vSortSupportPairs(aPnts, &aValues, &aFlags, &aObjects);
    EXPECT_DOUBLE_EQ(aPnts[0].x, 0.0);
    EXPECT_DOUBLE_EQ(aPnts[2].x, 1000.0);
    EXPECT_DOUBLE_EQ(aPnts[4].x, 2000.0);
    EXPECT_DOUBLE_EQ(aValues[0], 1.0);
    EXPECT_EQ(aFlags[1], 2u);
    EXPECT_EQ(aObjects[2], &a);

    // A seventh point leaves one without a partner. At -500 it would come first if any sorting
    // took place. The call also shows that the three lists may be null.
    aPnts.Add(CGPoint(-500, 0, 0));
    vSortSupportPairs(aPnts, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(aPnts[6].x, -500.0) << "an odd number of points stays as it is";

    CRTruss line, ladder, multiple;
    ladder.m_Type = CRTrussType(6, 0);
    multiple.vSetMultiple(1);
    CObArray aAll, aFound;
    aAll.Add(&line);
    aAll.Add(&ladder);
    aAll.Add(&multiple);
    vGetMultipleAndLadderTrusses(aAll, aFound);
    ASSERT_EQ(aFound.GetSize(), 2);
    EXPECT_EQ(aFound[0], &ladder);
}

TEST(TrussPlanQueries, SideCrossingTakesTheLongSideNearerTheReference)
{
    CRTruss truss;
    vPlace(truss, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CGPoint k[4];
    truss.vGetPlanRect(k);
    // The cases tell the two long sides apart by y alone, so corners 0 and 1 must lie on different
    // sides.
    ASSERT_GT(std::fabs(k[1].y - k[0].y), 1.0);
    const CGPoint a(500, -300, 0), b(500, 300, 0);
    struct Case
    {
        const char* pszName;
        CGPoint ptRef;
        double dSideY;
    };
    // The reference points are built from the corners, so it does not matter which side corner 0
    // is on. With d the distance between the sides, the first reference is 2d from corner 1's side
    // and 3d from corner 0's; the second is the reverse.
    const Case aCases[] = {
        {"beside corner 1", CGPoint(500, k[1].y + 2.0 * (k[1].y - k[0].y), 0), k[1].y},
        {"beside corner 0", CGPoint(500, k[0].y - 2.0 * (k[1].y - k[0].y), 0), k[0].y},
        {"half way: a tie keeps corner 0's side", CGPoint(500, 0.5 * (k[0].y + k[1].y), 0), k[0].y},
    };
    for (const Case& c : aCases)
    {
        CGPoint x;
        const CGPoint& ret = truss.GetSideCrossing(x, a, b, c.ptRef);
        EXPECT_EQ(&ret, &x) << c.pszName;
        EXPECT_NEAR(x.x, 500.0, 1e-6) << c.pszName;
        EXPECT_NEAR(x.y, c.dSideY, 1e-6) << c.pszName;
    }

    // A line along the member meets neither side: the intersection's fallback
    // (half way between A and the corner) is passed on, not the caller's value.
    const CGPoint p(0, -300, 0), q(1000, -300, 0);
    // An unlikely starting value shows whether the call overwrites the point.
    CGPoint x(12345, 12345, 0);
    truss.GetSideCrossing(x, p, q, p);
    const CGPoint m0((p.x + k[0].x) * 0.5, (p.y + k[0].y) * 0.5, 0);
    const CGPoint m1((p.x + k[1].x) * 0.5, (p.y + k[1].y) * 0.5, 0);
    // The strict comparison keeps corner 0's candidate on a tie, the same rule as in the table
    // above.
    const CGPoint& want = m1.dDist(p) < m0.dDist(p) ? m1 : m0;
    EXPECT_NEAR(x.x, want.x, 1e-6);
    EXPECT_NEAR(x.y, want.y, 1e-6);
}

TEST(TrussPlanQueries, ALineCrossingOrTouchingTheExtentLine)
{
    CRTruss truss;
    vPlace(truss, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CGLine extent;
    truss.GetExtentLine(extent);
    // The cases are placed relative to the extent line's own y, so the test does not assume that
    // it runs along the member's axis.
    const double y = extent.GetPnt(0).y;
    ASSERT_NEAR(extent.GetPnt(1).y, y, 1e-6);
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        bool bResult;
        CGPoint ptWant;
    };
    // An end 0.03 or 0.04 away counts as touching and one 0.2 away does not. For a touch the
    // expected point is the line's own end, not its projection onto the extent line.
    const Case aCases[] = {
        {"crosses", CGPoint(500, y - 100, 0), CGPoint(500, y + 100, 0), true, CGPoint(500, y, 0)},
        {"starts on it", CGPoint(500, y + 0.03, 0), CGPoint(500, y + 300, 0), true, CGPoint(500, y + 0.03, 0)},
        {"ends on it", CGPoint(300, y + 300, 0), CGPoint(300, y + 0.04, 0), true, CGPoint(300, y + 0.04, 0)},
        {"stops short", CGPoint(500, y + 0.2, 0), CGPoint(500, y + 300, 0), false, CGPoint()},
        {"beyond the finish", CGPoint(1100, y - 100, 0), CGPoint(1100, y + 100, 0), false, CGPoint()},
    };
    for (const Case& c : aCases)
    {
        CGPoint x;
        EXPECT_EQ(truss.bCrossesExtentLine(CGLine(c.a, c.b), x), c.bResult) << c.pszName;
        // Without a crossing there is no point to compare; the table holds only a default one
        // there.
        if (!c.bResult)
            continue;
        EXPECT_NEAR(x.x, c.ptWant.x, 1e-6) << c.pszName;
        EXPECT_NEAR(x.y, c.ptWant.y, 1e-6) << c.pszName;
    }
}

TEST(TrussPlanQueries, NearerPointTiesGiveTheSecondAndCollinearSegmentsOverlap)
{
    const CGPoint r(0, 0, 0);
    const CGPoint nearer = GetNearerPnt(CGPoint(0, 5, 0), CGPoint(10, 0, 0), r);
    EXPECT_DOUBLE_EQ(nearer.y, 5.0) << "the first when strictly nearer";
    const CGPoint tie = GetNearerPnt(CGPoint(0, 10, 0), CGPoint(10, 0, 0), r);
    EXPECT_DOUBLE_EQ(tie.x, 10.0) << "a tie gives the second";
    // In plan the distances are 30 and 20, so the second wins. With heights included they would be
    // about 31.6 and 900.2, and the first would win.
    const CGPoint far = GetNearerPnt(CGPoint(0, 30, 10), CGPoint(0, 20, 900), r);
    EXPECT_DOUBLE_EQ(far.y, 20.0) << "plan distance: the height counts for nothing";

    // The segments lie on one line, so their x ranges decide: 0 to 100 shares 50 to 100 with the
    // first, wholly contains the second, and ends 50 before the third begins.
    EXPECT_TRUE(bSegmentsOverlap(CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(50, 0, 0), CGPoint(200, 0, 0)));
    EXPECT_TRUE(bSegmentsOverlap(CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(20, 0, 0), CGPoint(40, 0, 0)));
    EXPECT_FALSE(bSegmentsOverlap(CGPoint(0, 0, 0), CGPoint(100, 0, 0), CGPoint(150, 0, 0), CGPoint(200, 0, 0)));
}
