// Wall geometry: side points from the type's offsets, heights with the
// wall plate and the roof, outlines at free, mitred and attached ends, and
// the joins that make and refuse links.
#include "project/RCommon.h"
#include "walls/RDynamicWallPicture.h"
#include "walls/tests/RWallTestSupport.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

using WallGeometryTest = WallDocTest;

// Seen from start to end, nDir 2 puts the body on the left and nDir 1 on the right. nRef then
// chooses which face lies on the line, and dRefOffset shifts the body off it.
TEST_F(WallGeometryTest, SidePointsLieOnTheSideNDirChooses)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    ExpectNear2D(w->vGetSidePnt(0, CRWall::SIDE_OUTSIDE, -1), 0, 300, "nDir 2");
    ExpectNear2D(w->vGetSidePnt(0, CRWall::SIDE_BEARING_INNER, -1), 0, 20);
    // The layer begins 20 in and is 100 thick, so its centre is at 20 + 50 = 70.
    ExpectNear2D(w->vGetSidePnt(1, CRWall::SIDE_CENTRE, -1), 1000, 70);
    w->nDir = 1;
    ExpectNear2D(w->vGetSidePnt(0, CRWall::SIDE_OUTSIDE, -1), 0, -300, "nDir 1");
    w->nDir = 2;
    // With the outside face on the line the body falls to the other side, and the inside face is a
    // full width of 300 away at y -300. The offset of 10 then brings it to -290.
    w->nRef = CRWall::SIDE_OUTSIDE;
    ExpectNear2D(w->vGetSidePnt(0, CRWall::SIDE_INSIDE, -1), 0, -300, "outside face on the line");
    w->dRefOffset = 10.0;
    ExpectNear2D(w->vGetSidePnt(0, CRWall::SIDE_INSIDE, -1), 0, -290, "with offset");

    // A wall without a type has no width or layers to measure, so its points come out at the
    // origin and its height as 0.
    CRWall untyped;
    untyped.PntStart = CGPoint(5, 5);
    ExpectNear2D(untyped.vGetSidePnt(0, CRWall::SIDE_OUTSIDE, -1), 0, 0, "no type");
    EXPECT_EQ(untyped.dGetZ(0, CRWall::LEVEL_UPPER, false), 0.0);
}

TEST_F(WallGeometryTest, TheUpperEdgeLosesTheWallPlateUnlessAsked)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    m_pSingle->m_dWallPlateDepth = 50.0;
    // The plate lies on top of the wall, so the body ends at 2400 - 50 = 2350. Passing true asks
    // for the height with the plate, and a wall that is not supporting has none to take off.
    EXPECT_EQ(w->dGetZ(0, CRWall::LEVEL_UPPER, false), 2350.0);
    EXPECT_EQ(w->dGetZ(0, CRWall::LEVEL_UPPER, true), 2400.0);
    w->vSetZ(0, CRWall::LEVEL_LOWER, 100.0);
    EXPECT_EQ(w->dGetZ(0, CRWall::LEVEL_LOWER, false), 100.0);
    w->bSupporting = 0;
    EXPECT_EQ(w->dGetZ(0, CRWall::LEVEL_UPPER, false), 2400.0);

    // A firewall follows the roof heights found for it, plus its tolerance.
    w->bSupporting = 1;
    m_pSingle->m_nKind = CRWallType::KIND_FIREWALL;
    w->dPlaneHeight[0] = 3000.0;
    w->dPlaneHeight[1] = 3500.0;
    w->m_bUsePlaneHeight = 1;
    w->dTolerance = 20.0;
    EXPECT_EQ(w->dGetZ(0, CRWall::LEVEL_UPPER, true), 3020.0);
    // At end 1 this is the roof height 3500 plus the tolerance 20, less the plate of 50. Without
    // nHeightFromRoof the wall's own 2400 counts again, though the roof heights are still stored.
    EXPECT_EQ(w->dGetZ(1, CRWall::LEVEL_UPPER, false), 3470.0);
    w->nHeightFromRoof = 0;
    EXPECT_EQ(w->dGetZ(1, CRWall::LEVEL_UPPER, true), 2400.0);
}

// One wall asked again after each move of its ends answers, to the last
// bit, as it is measured afresh at the new points: the framework's thread
// keeps the angle and the turns into the wall's frame and along it between
// asks.
TEST_F(WallGeometryTest, TheAngleAndStationsFollowEveryMoveOfTheEnds)
{
    // This makes the test's thread count as the framework's, the one on which values are kept
    // between asks. Without it both sides of the comparison would be measured afresh.
    CFrameworkThreadScope frameworkThread;
    struct Step
    {
        const char* pszName;
        CGPoint a, b;
    };
    // The least positive double is the smallest step the end's y can take from 0.
    const double dNudged = std::nextafter(0.0, 1.0);
    const Step aSteps[] = {
        {"as placed", CGPoint(0, 0), CGPoint(4000, 0)},
        {"the same again", CGPoint(0, 0), CGPoint(4000, 0)},
        {"the end nudged by the least double", CGPoint(0, 0), CGPoint(4000, dNudged)},
        {"the start moved across", CGPoint(0, 700), CGPoint(4000, dNudged)},
        {"reversed", CGPoint(4000, 0), CGPoint(0, 700)},
        {"turned upright", CGPoint(4000, 0), CGPoint(4000, 3000)},
        {"at a slant", CGPoint(150, 90), CGPoint(3100, 4300)},
        {"shorter than it has a direction", CGPoint(150, 90), CGPoint(150.00001, 90)},
        {"back as placed", CGPoint(0, 0), CGPoint(4000, 0)},
    };
    const CGPoint ptAsked(1234.5, 678.25);
    CRWall* pAsked = pAddWall(0, 0, 4000, 0);
    for (const Step& step : aSteps)
    {
        SCOPED_TRACE(step.pszName);
        // The ends are written straight into the wall with no update, so the kept values have to
        // be matched against the points themselves.
        pAsked->PntStart = step.a;
        pAsked->PntEnd = step.b;
        const double dAngle = pAsked->dGetAngle(), dStation = pAsked->dGetStation(ptAsked);
        const SPlaneTurn along = pAsked->alongTurn();
        // Measured afresh: off the framework's thread nothing is kept.
        double dAngleMeasured = 0.0, dStationMeasured = 0.0;
        SPlaneTurn alongMeasured(0.0);
        // The call has to return after the work is done, as the results are compared on the next
        // lines.
        frameworkThread.vElsewhere([&] {
            dAngleMeasured = pAsked->dGetAngle();
            dStationMeasured = pAsked->dGetStation(ptAsked);
            alongMeasured = pAsked->alongTurn();
        });
        // Bits are compared because == takes 0.0 and -0.0 as equal, which would hide a difference
        // in sign.
        EXPECT_TRUE(bSameBits(dAngle, dAngleMeasured)) << dAngle << " vs " << dAngleMeasured;
        EXPECT_TRUE(bSameBits(dStation, dStationMeasured)) << dStation << " vs " << dStationMeasured;
        // The turn along the wall is the one its angle makes.
        const SPlaneTurn alongOfAngle(dAngleMeasured);
        for (const SPlaneTurn& turn : {along, alongMeasured})
        {
            EXPECT_TRUE(bSameBits(turn.c, alongOfAngle.c)) << turn.c << " vs " << alongOfAngle.c;
            EXPECT_TRUE(bSameBits(turn.s, alongOfAngle.s)) << turn.s << " vs " << alongOfAngle.s;
        }
    }
}

TEST_F(WallGeometryTest, LevelsStationsAndLengths)
{
    CRWall* w = pAddWall(100, 100, 100, 1100);
    EXPECT_TRUE(w->bIsAtLevel(1300.0));
    EXPECT_FALSE(w->bIsAtLevel(1200.0));
    // The station is measured along the wall's direction from the origin and not from the start.
    // This wall runs north from y 100, so the start is at station 100 and the point at y 600 is at
    // 600; its x plays no part.
    EXPECT_NEAR(w->dGetStation(CGPoint(0, 600)), 100.0 + 500.0, 1e-9);
    w->vSetZ(1, CRWall::LEVEL_UPPER, 2404.0);
    // The top rises 4 over a length of 1000, so its length is the root of 1000 squared plus 4
    // squared.
    EXPECT_NEAR(w->dGetTopLength(&m_doc, false), std::sqrt(1000.0 * 1000.0 + 16.0), 1e-9);
    EXPECT_NEAR(w->dGetRoofEdgeLength(), std::sqrt(1000.0 * 1000.0 + 16.0), 1e-6);
    double dLower = 0, dUpper = 0;
    w->vGetZRangeAt(CGPoint(100, 600), dLower, dUpper);
    EXPECT_NEAR(dUpper, 2402.0, 1e-9);
    // The point lies off the wall's line, but what counts is how far along it stands: 750 of 1000,
    // so 2400 + 0.75 * 4 = 2403.
    EXPECT_NEAR(w->dGetZAtPnt(CRWall::LEVEL_UPPER, CGPoint(300, 850)), 2403.0, 1e-9);
    EXPECT_TRUE(w->bHasArea(CRWall::OUTLINE_WALL));
    w->PntEnd = w->PntStart;
    EXPECT_FALSE(w->bHasArea(CRWall::OUTLINE_WALL));

    CGPointArray aPairs;
    for (const CGPoint& p : {CGPoint(0, 99, 0), CGPoint(3, 99, 4), CGPoint(10, 0, 0), CGPoint(10, 0, 1), CGPoint(50, 0, 0)})
        aPairs.Add(p);
    // Points are taken two at a time: the first pair is 3 across and 4 up, so 5 long, and the
    // second is 1. The fifth point has no partner and adds nothing.
    EXPECT_NEAR(dSumPairLengths(aPairs), 6.0, 1e-9);
}

TEST_F(WallGeometryTest, FreeEndsFollowEndAngleAndPlateExtension)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    CGPoint c[4];
    w->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[0], 0, 0);
    ExpectNear2D(c[1], 0, 300);
    ExpectNear2D(c[2], 1000, 300);
    ExpectNear2D(c[3], 1000, 0);
    EXPECT_EQ(c[2].z, 2400.0);

    // The wallplate extension lengthens the layer, not the whole wall.
    w->vSetPlateExt(1, 50.0);
    w->vGetOutline(CRWall::OUTLINE_LAYER, c, 0);
    ExpectNear2D(c[3], 1050, 20);
    ExpectNear2D(c[2], 1050, 120);
    w->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[3], 1000, 0);

    // A 45 degree end line measured from the wall.
    w->vSetPlateExt(1, 0.0);
    // No update has run so far, so the outline is worked out at each ask and the setters show at
    // once. At 45 degrees the end line moves 300 along over the width of 300, which takes the
    // outside corner from 1000 to 1300.
    w->vSetEndAngle(1, 45.0);
    w->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[2], 1300, 300);

    // The cache answers until the wall is updated.
    w->vUpdate();
    // Changing the end angle does not empty the cache, so code that sets it must call vUpdate
    // before it reads the outline.
    w->vSetEndAngle(1, 90.0);
    w->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[2], 1300, 300, "cached");
    w->vUpdate();
    w->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[2], 1000, 300, "updated");
}

// At a joined end each face runs on to the same face of the neighbour. Walls on one line have no
// such crossing and end at the plain side point instead.
TEST_F(WallGeometryTest, JoinedEndsMitreUnlessTheWallsRunOn)
{
    // Counter-clockwise with the body to the left: outside faces meet at the
    // outer corner of the mitre.
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    a->vJoin(1, b, 1);
    ASSERT_EQ(a->pGetLink(1), b);
    ASSERT_EQ(b->pGetLink(0), a);
    CGPoint c[4];
    a->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[3], 1000, 0);
    // a's outside face is y 300. b runs north with its body to the west, so its outside face is x
    // 700, and the two cross at (700, 300).
    ExpectNear2D(c[2], 700, 300);
    b->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[0], 1000, 0);
    ExpectNear2D(c[1], 700, 300);

    CRWall* d = pAddWall(1000, 1000, 1000, 2000);
    b->vJoin(1, d, 1);
    b->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    ExpectNear2D(c[2], 700, 1000, "collinear: plain side point");
    ExpectNear2D(c[3], 1000, 1000);
}

TEST_F(WallGeometryTest, TheLeavesOfAWiderCavityWallStopAtTheBearingLayerOfAOneLeafWall)
{
    // 400 wide, inner leaf 60 to 160, outer leaf 210 to 300 in from the inside face.
    CRWallType* pWide = pAddType("Wide", 400.0, {60.0, 100.0, 50.0, 90.0});
    pWide->m_bSupport = true;
    struct Case { const char* pszName; double dEndX; double dFirstX; double dSecondX; };
    // Square on, the outer leaf's faces lie at 1000 - 210 = 790 and 1000 - 300 = 700. When b
    // leans, the same offsets are taken square to its slope and the x values are read where those
    // faces cross y 120.
    const Case aCases[] = {
        {"square corner", 1000.0, 790.0, 700.0},
        {"leaning away", 1500.0, 825.213, 724.590},
    };
    for (const Case& c : aCases)
    {
        CRWall* a = pAddWall(0, 0, 1000, 0);
        CRWall* b = pAddWall(1000, 0, c.dEndX, 1000, pWide);
        a->vJoin(1, b, 1);
        CGPoint ca[4], cb[4];
        // The one-leaf wall's bearing layer still meets the inner leaf's faces.
        a->vGetOutline(CRWall::OUTLINE_LAYER, ca, 0);
        b->vGetOutline(CRWall::OUTLINE_LAYER, cb, 0);
        // Corner 3 of one outline is its end on the inner face and corner 0 of the other its start
        // there, so a shared mitre has to give the same point.
        ExpectNear2D(ca[3], cb[0].x, cb[0].y, c.pszName);
        ExpectNear2D(ca[2], cb[1].x, cb[1].y, c.pszName);
        // The outer leaf ends on its outer face, not inside that bearing layer.
        b->vGetOutline(CRWall::OUTLINE_LAYER, cb, 1);
        EXPECT_NEAR(cb[0].x, c.dFirstX, 1e-3) << c.pszName;
        EXPECT_NEAR(cb[0].y, 120.0, 1e-6) << c.pszName;
        EXPECT_NEAR(cb[1].x, c.dSecondX, 1e-3) << c.pszName;
        EXPECT_NEAR(cb[1].y, 120.0, 1e-6) << c.pszName;
        a->vClearLink(1);
        b->vClearLink(0);
    }
}

// Links pair an end with a start, so when two starts meet the partner is turned round. Its points
// change places, and its reference side goes from 1 to 4 because its left and right have swapped
// as well.
TEST_F(WallGeometryTest, JoiningStartToStartTurnsThePartnerRound)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(0, 0, 0, 1000);
    // b's start meets a's start: request 1 names the partner's end 0.
    b->vJoin(0, a, 1);
    EXPECT_EQ(b->pGetLink(0), a);
    ExpectNear2D(a->PntStart, 1000, 0, "a reversed");
    EXPECT_EQ(a->nRef, 4);
    EXPECT_EQ(a->pGetLink(1), b);
    EXPECT_EQ(a->nDir, b->nDir);
}

// The walls touch in plan throughout and the heights alone decide. A gap of 901 above a's top at
// 2400 refuses the join, while a gap of 0.8 is let through.
TEST_F(WallGeometryTest, JoinsNeedOverlappingHeights)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    for (short n = 0; n < 2; ++n)
    {
        b->vSetZ(n, CRWall::LEVEL_LOWER, 3301.0);
        b->vSetZ(n, CRWall::LEVEL_UPPER, 5000.0);
    }
    a->vJoin(1, b, 1);
    EXPECT_FALSE(a->bIsLinked(1));
    for (short n = 0; n < 2; ++n)
        b->vSetZ(n, CRWall::LEVEL_LOWER, 2400.8);
    a->vJoin(1, b, 1);
    EXPECT_TRUE(a->bIsLinked(1));

    const double r[2] = {0, 10}, s1[2] = {10.8, 20}, s2[2] = {11, 20};
    EXPECT_TRUE(bZRangesOverlap(r, s1));
    EXPECT_TRUE(bZRangesOverlap(s1, r));
    // A gap of 0.8 still counts as touching and a gap of 1 does not. The answer must be the same
    // whichever range is given first.
    EXPECT_FALSE(bZRangesOverlap(r, s2));
    EXPECT_FALSE(bZRangesOverlap(s2, r));
}

TEST_F(WallGeometryTest, AttachedEndsButtAgainstTheFaceAndLetGoWhenParallel)
{
    CRWall* a = pAddWall(0, 0, 2000, 0);
    CRWall* t = pAddWall(1000, 1500, 1000, 300);
    // Request 3 attaches the end to the partner's side. Its own end holds the link, and a lists t
    // among its attached walls.
    t->vJoin(1, a, 3);
    ASSERT_EQ(t->nGetLinkType(1), CRWall::LINK_SIDE);
    ASSERT_EQ(a->arAttached.GetSize(), 1);
    CGPoint c[4];
    t->vGetOutline(CRWall::OUTLINE_WALL, c, -1);
    // t runs down to a's outside face at y 300; its body lies to the east.
    ExpectNear2D(c[3], 1000, 300);
    // t runs south, so its left and with it the body lie to the east, x 1000 to 1300. Both corners
    // stop on the face at y 300.
    ExpectNear2D(c[2], 1300, 300);
    EXPECT_EQ(t->nGetAttachFace(1), CRWall::SIDE_OUTSIDE);
    ExpectNear2D(t->GetJunctionPnt(1), 1000, 300);

    // Once the walls are parallel the next update detaches the end.
    t->PntStart = CGPoint(0, 900);
    t->PntEnd = CGPoint(1000, 900);
    // Parallel lines have no crossing to put the end on. The update clears t's link and also takes
    // t out of a's list.
    t->vUpdate();
    EXPECT_FALSE(t->bIsLinked(1));
    EXPECT_EQ(a->arAttached.GetSize(), 0);
}

TEST_F(WallGeometryTest, AnUpdateDropsOneSidedLinksAndMovesEndsToTheCrossing)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(990, 10, 990, 1000);
    // Linking does not need the ends to coincide. Each wall's update then moves its own end to the
    // crossing of the lines y 0 and x 990, so both have to be updated.
    a->vLinkTo(1, b);
    a->vUpdate();
    ExpectNear2D(a->PntEnd, 990, 0);
    b->vUpdate();
    ExpectNear2D(b->PntStart, 990, 0);

    b->vClearLink(0);
    // a still points at b, but b no longer points back, and the update takes such a link away.
    a->vUpdate();
    EXPECT_FALSE(a->bIsLinked(1));
}

TEST_F(WallGeometryTest, NearestSideLineAndLayerPoints)
{
    CRWall* w = pAddWall(0, 0, 1000, 0, m_pCavity);
    // Layer 0 spans 20 to 120, layer 1 (the cavity leaf) 170 to 260.
    CGLine ln = w->GetNearestSideLine(CGPoint(500, 70));
    EXPECT_NEAR(ln.m_ptStart.y, 20.0, 1e-9) << "midway: the inner face wins";
    // Without this flag the second leaf is no candidate, so a point at y 250 gets the face at 120,
    // which is 130 away. With it the face at 260, just 10 away, wins.
    m_pCavity->m_bSupport = true;
    w->vUpdate();
    ln = w->GetNearestSideLine(CGPoint(500, 250));
    EXPECT_NEAR(ln.m_ptStart.y, 260.0, 1e-9);
    m_pCavity->m_bSupport = false;
    w->vUpdate();
    ln = w->GetNearestSideLine(CGPoint(500, 250));
    EXPECT_NEAR(ln.m_ptStart.y, 120.0, 1e-9);

    CRCommon common;
    // Setting 168 decides where the bearing start lies: with 1 on the outer face of layer 0 at y
    // 120, with 0 on the wall's own start.
    common.vSetInt(168, 1);
    ExpectNear2D(w->GetBearingStartPnt(common), 0, 120);
    common.vSetInt(168, 0);
    ExpectNear2D(w->GetBearingStartPnt(common), 0, 0);

    ExpectNear2D(w->GetEndFacePnt(1, CRWall::SIDE_CENTRE, 0), 1000, 70);
    ExpectNear2D(w->GetOutlineCorner(1, CRWall::SIDE_OUTSIDE, -1), 1000, 300);
    CGPoint p;
    // The same pairs of part and kind as in CRIDWall: an outline with a corner number, or an end
    // index with PNT_END. Corner 1 is the start on the outside face.
    w->vGetPnt(CRWall::OUTLINE_WALL, 1, -1, p);
    ExpectNear2D(p, 0, 300);
    w->vGetPnt(1, CRWall::PNT_END, -1, p);
    ExpectNear2D(p, 1000, 0);
    EXPECT_EQ(p.z, 2400.0);
}

TEST_F(WallGeometryTest, FirewallLayerCentres)
{
    CRWall* w = pAddWall(0, 0, 1000, 0);
    CGPointArray aPoints;
    CArray<double, double> aThickness;
    // A wall of another kind gives false. For a firewall the centre is measured at the start, 20 +
    // 50 = 70 in, with the layer's thickness beside it.
    EXPECT_FALSE(w->bGetLayerCentres(aPoints, aThickness));
    m_pSingle->m_nKind = CRWallType::KIND_FIREWALL;
    EXPECT_TRUE(w->bGetLayerCentres(aPoints, aThickness));
    ASSERT_EQ(aPoints.GetSize(), 1);
    ExpectNear2D(aPoints[0], 0, 70);
    EXPECT_EQ(aThickness[0], 100.0);
}

TEST_F(WallGeometryTest, NewWallsTakeTheProjectDefaults)
{
    // Whole numbers and reals are numbered apart in the settings: integer 2 becomes nDir, while
    // real 2 becomes the upper height.
    CRCommon& common = *m_doc.pGetCommon();
    common.vSetInt(1, 3);
    common.vSetInt(2, 1);
    common.vSetReal(2, 2600.0);
    common.vSetReal(3, 150.0);
    common.vSetReal(30, 5.0);
    common.vSetReal(31, 25.0);
    CRWall w;
    w.vSetDefaults();
    EXPECT_EQ(w.pWallType, m_pSingle);
    EXPECT_EQ(w.nRef, 3);
    EXPECT_EQ(w.nDir, 1);
    EXPECT_EQ(w.dGetRawZ(1, CRWall::LEVEL_UPPER), 2600.0);
    EXPECT_EQ(w.dGetRawZ(0, CRWall::LEVEL_LOWER), 150.0);
    EXPECT_EQ(w.dRefOffset, 5.0);
    EXPECT_EQ(w.dPlateDiff, 25.0);
    EXPECT_EQ(w.dGetEndAngle(0), 90.0);
    EXPECT_TRUE(w.bIsEndClosed(1));
}

} // namespace

namespace {

// A sloping wall top, 2400 at the start and 3400 at the end: the cut and the
// points over a plan point carry the height of the level where they lie.
TEST_F(WallGeometryTest, CutsAndPointsOverThePlanTakeTheLevelsHeightThere)
{
    // The top is at 2400 + x and, with the lower edge rising to 200, the bottom at 0.2 * x. At x
    // 250 that gives 2650 and 50.
    CRWall* w = pAddWall(0, 0, 1000, 0);
    w->vSetZ(1, CRWall::LEVEL_UPPER, 3400.0);
    w->vSetZ(1, CRWall::LEVEL_LOWER, 200.0);
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        bool bCut;
        double x, zUpper;
    } aCases[] = {
        {"across the middle", CGPoint(500, -100), CGPoint(500, 100), true, 500, 2900},
        {"slanting across", CGPoint(0, -250), CGPoint(500, 250), true, 250, 2650},
        {"short of the line", CGPoint(500, 10), CGPoint(500, 100), false, 0, 0},
        {"beyond the wall's end", CGPoint(1200, -100), CGPoint(1200, 100), false, 0, 0},
    };
    for (const Case& c : aCases)
    {
        CGPoint ptCut;
        // A cut needs the segment itself to reach the wall's line between its two ends. One that
        // stops 10 short, or passes at x 1200, gives none, and its point is then not looked at.
        ASSERT_EQ(w->bCutSegment(c.a, c.b, CRWall::LEVEL_UPPER, ptCut), c.bCut) << c.pszName;
        if (!c.bCut)
            continue;
        EXPECT_NEAR(ptCut.x, c.x, 1e-6) << c.pszName;
        EXPECT_NEAR(ptCut.y, 0.0, 1e-6) << c.pszName;
        EXPECT_NEAR(ptCut.z, c.zUpper, 1e-6) << c.pszName;
    }

    CGPoint ptUpper, ptLower;
    // The height of 9999 that comes in is ignored. The point is dropped onto the wall's line at
    // (250, 0), and the heights are read there.
    w->vGetPntsAt(CGPoint(250, 700, 9999), ptUpper, ptLower);
    EXPECT_NEAR(ptUpper.x, 250.0, 1e-6);
    EXPECT_NEAR(ptUpper.y, 0.0, 1e-6) << "on the wall's line";
    EXPECT_NEAR(ptUpper.z, 2650.0, 1e-6);
    EXPECT_NEAR(ptLower.z, 50.0, 1e-6);
}

} // namespace


namespace {

// The section picture at its logical size: plates grey over the layers,
// the wall light grey, a firewall red from its plate down, and the cavity
// left open between the two leaves.
TEST(DynamicWallPicture, TheSectionShowsPlatesLayersAndTheCavity)
{
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 1001, 1001));
    CBitmap* pOld = dc.SelectObject(&bmp);
    const COLORREF white = RGB(255, 255, 255), plate = RGB(158, 158, 158), wall = RGB(230, 230, 230),
                   fire = RGB(255, 0, 0);
    struct Probe { int x, y; COLORREF clr; };
    struct Case
    {
        const char* pszName;
        int nMode;
        BYTE bSupport;
        // The probes at x 400, 520 and 600 fall in the first leaf, the cavity and the second leaf;
        // y 330 is at the height of the plate. The support flag adds a plate over the second leaf,
        // so (600, 330) goes from white to grey.
        std::vector<Probe> aProbes;
    } aCases[] = {
        {"outer wall", CRDynamicWallPicture::MODE_OUTER, 0,
         {{300, 330, plate}, {260, 330, white}, {500, 700, wall}}},
        {"firewall", CRDynamicWallPicture::MODE_FIREWALL, 0, {{260, 330, fire}, {700, 900, fire}}},
        {"cavity wall without support", CRDynamicWallPicture::MODE_OUTER_CAVITY, 0,
         {{300, 330, plate}, {400, 700, wall}, {520, 700, white}, {600, 700, wall}, {600, 330, white}}},
        {"cavity wall with support", CRDynamicWallPicture::MODE_INNER_CAVITY, 1, {{600, 330, plate}, {520, 330, white}}},
    };
    for (const Case& c : aCases)
    {
        // The bitmap is shared by the cases, so it is painted white first and no plate or layer
        // from the last picture is left to be read.
        dc.FillSolidRect(0, 0, 1001, 1001, white);
        CRDynamicWallPicture picture;
        picture.m_nMode = c.nMode;
        picture.m_bSupport = c.bSupport;
        // Gap 20, layer 200, cavity 100, layer 180, plate 50.
        const int anLength[5] = {20, 200, 100, 180, 50};
        std::copy(std::begin(anLength), std::end(anLength), picture.m_anLength);
        picture.vDrawSection(&dc);
        for (const Probe& p : c.aProbes)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), p.clr) << c.pszName << " at " << p.x << "," << p.y;
    }
    // The old bitmap goes back in before bmp is destroyed, as a bitmap must not be deleted while
    // it is selected into a device context.
    dc.SelectObject(pOld);
}

TEST_F(WallGeometryTest, TheDumpOfKindsOneAndMinusOneBringsTheOutlineCacheUpToDate)
{
    struct Case
    {
        const char* pszName;
        int nKind;
        bool bRefreshed;
    };
    const Case aCases[] = {
        {"kind 1", 1, true},
        {"kind -1, the full dump", -1, true},
        {"another kind leaves the cache alone", 5, false},
    };
    for (const Case& c : aCases)
    {
        CRWall* w = pAddWall(0, 0, 1000, 0, m_pCavity);
        w->vUpdate();
        // A move that has not yet been followed by an update.
        w->PntEnd = CGPoint(2000, 0);
        // The cache still holds the outline for a length of 1000 and is now marked stale. The dump
        // has to notice this and rebuild it.
        w->bOutlineValid = 0;
        w->vDebugPrint(c.nKind);
        EXPECT_EQ(w->bOutlineValid != 0, c.bRefreshed) << c.pszName;
        if (!c.bRefreshed)
            continue;
        // Both layers' slots hold the new length, not only layer 0's.
        for (int nLayer = 0; nLayer < 2; ++nLayer)
        {
            CGPoint a[4];
            // With the cache marked valid, this ask is answered from the layer's slot. A slot that
            // was left out would still show 1000.
            w->vGetOutline(CRWall::OUTLINE_LAYER, a, nLayer);
            EXPECT_NEAR(std::max({a[0].x, a[1].x, a[2].x, a[3].x}), 2000.0, 1e-6) << c.pszName << ", layer " << nLayer;
        }
    }
}

TEST_F(WallGeometryTest, TheNearestSideAsASegmentAndTheGableCornerOnThePointsSide)
{
    // Single: one layer 20 to 120 in from the inside face; cavity: a second
    // leaf 170 to 260 that counts only for a supporting type.
    struct Case
    {
        const char* pszName;
        bool bCavity, bSupport, bMitred;
        CGPoint p;
        CGPoint a, b;
    };
    const Case aCases[] = {
        {"midway in a one-layer wall: the first side", false, false, false, CGPoint(500, 70), CGPoint(0, 20), CGPoint(1000, 20)},
        {"second leaf ignored without the support flag", true, false, false, CGPoint(500, 250), CGPoint(0, 120), CGPoint(1000, 120)},
        {"second leaf nearer with the support flag", true, true, false, CGPoint(500, 250), CGPoint(0, 260), CGPoint(1000, 260)},
        {"beyond the short side's end its corner counts", false, false, true, CGPoint(1080, 60), CGPoint(0, 120), CGPoint(1120, 120)},
    };
    // In the mitred case the outer side runs on to x 1120 and passes 60 from (1080, 60), while the
    // inner side stops at (1020, 20), about 72 away. As endless lines they are 60 and 40 away, so
    // GetNearestSideLine chooses the inner one.
    for (const Case& c : aCases)
    {
        m_pCavity->m_bSupport = c.bSupport;
        CRWall* w = pAddWall(0, 0, 1000, 0, c.bCavity ? m_pCavity : m_pSingle);
        CRWall* pTurn = nullptr;
        if (c.bMitred)
        {
            pTurn = pAddWall(1000, 0, 1000, -1000);
            w->vJoin(1, pTurn, 1);
        }
        // The support flag and the join both change the wall's sides, so the update comes before
        // they are asked for.
        w->vUpdate();
        CGPoint a, b;
        w->vGetNearestSideSegment(c.p, a, b);
        ExpectNear2D(a, c.a.x, c.a.y, c.pszName);
        ExpectNear2D(b, c.b.x, c.b.y, c.pszName);
        EXPECT_NEAR(b.z, 2400.0, 1e-9) << c.pszName << ": the upper edge at end 1";
        if (c.bMitred)
            EXPECT_NEAR(w->GetNearestSideLine(c.p).m_ptStart.y, 20.0, 1e-9) << "the infinite side line keeps the first side";
        TearDown();
    }

    CRWall untyped;
    // The points begin at (5, 5) so that the zeros below show they were written to.
    CGPoint a(5, 5), b(5, 5);
    untyped.vGetNearestSideSegment(CGPoint(10, 10), a, b);
    ExpectNear2D(a, 0, 0, "no layers: origin");
    ExpectNear2D(b, 0, 0, "no layers: origin");

    // The gable corner: the other wall's end nearer the point is (500, 50);
    // only corners on the point's side of y = 50 count.
    CRWall* w = pAddWall(0, 0, 1000, 0);
    // The end of this wall nearer the point decides the level: (500, 50) for the cases here, so y
    // 50 divides the corners. From (600, 60) the corner (1000, 20) is about 402 away and (1000,
    // 120) about 404, but the first lies below the level and is passed over.
    CRWall* pOther = pAddWall(500, -500, 500, 50);
    struct Gable
    {
        const char* pszName;
        CGPoint p, expected;
    };
    const Gable aGable[] = {
        {"above the line: the outer side's corner, though the inner one is nearer", CGPoint(600, 60), CGPoint(1000, 120)},
        {"below the line: the inner side's corner", CGPoint(600, -100), CGPoint(1000, 20)},
        {"far left above the line", CGPoint(-300, 400), CGPoint(0, 120)},
    };
    for (const Gable& g : aGable)
    {
        CGPoint r;
        w->vGetGableCorner(pOther, g.p, r);
        ExpectNear2D(r, g.expected.x, g.expected.y, g.pszName);
    }
    CGPoint r;
    w->vGetGableCorner(pOther, CGPoint(600, 500), r);
    ExpectNear2D(r, 1000, 120, "the end (500, 50) is the nearer one of the other wall");
    // With no other wall there is no level to divide the corners by, and the point comes back as
    // it was given.
    w->vGetGableCorner(nullptr, CGPoint(7, 8), r);
    ExpectNear2D(r, 7, 8, "no other wall: the point itself");
}

} // namespace
