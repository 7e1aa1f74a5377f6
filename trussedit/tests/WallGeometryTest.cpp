// Walls facing and crossing segments, chains of linked walls, points spread
// along segments, offset lines and truss levels.
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "drawing/RAtticRoomArea.h"
#include "floor/RNogginBuilder.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "trussdata/TrussType.h"
#include "trussedit/WallGeometry.h"
#include "trussedit/WallPlateData.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "walls/RWallAr.h"
#include "walls/tests/RWallTestSupport.h"

#include <cmath>

namespace
{

// Distances are rounded to three decimals so that whole lists can be compared with ==, and they
// keep the array's order. They must be distances in plan: the first test has points at z 7 and
// measures from z 0, where a distance in space would turn the expected 3 into 7.616.
std::vector<double> Stations(const CGPointArray& a, const CGPoint& from)
{
    std::vector<double> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back(std::round(from.dDist(a[i]) * 1000.0) / 1000.0);
    return v;
}

TEST(WallGeometry, PointsAlongASegment)
{
    // With length 10 the points 3 and 6 leave 4, more than 3 + 0.6, so the rest is halved at 8.
    // With length 9 they leave exactly 3 and nothing is added. Length 4 gets its middle, 2, while
    // 3.5 lies under the limit of 3.6.
    struct Case
    {
        const char* pszName;
        double dLength, dSpacing;
        std::vector<double> expected;
    } cases[] = {
        {"remainder split in the middle", 10, 3, {3, 6, 8}},
        {"remainder not above spacing plus 0.6", 9, 3, {3, 6}},
        {"almost two spacings counts as two", 5.5, 3, {3}},
        {"short: only a middle point", 4, 3, {2}},
        {"too short even for that", 3.5, 3, {}},
    };
    for (const Case& c : cases)
    {
        CGPointArray a;
        // The start is at z 7 and the end at z 0, so the check on z below shows that the points
        // take the start's height and are not interpolated.
        vDistributePoints(CGPoint(0, 0, 7), CGPoint(c.dLength, 0), c.dSpacing, a);
        EXPECT_EQ(Stations(a, CGPoint(0, 0)), c.expected) << c.pszName;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            EXPECT_DOUBLE_EQ(a[i].z, 7.0) << c.pszName;
    }
    CGPointArray a;
    // Each half of 10 is divided like a segment of its own, beginning at the middle: 10, then 7, 4
    // and the halved rest 2 toward the start, then 13, 16 and 18 toward the end. The order is
    // checked too.
    vDistributeFromMiddle(CGPoint(0, 0), CGPoint(20, 0), 3, &a);
    EXPECT_EQ(Stations(a, CGPoint(0, 0)), (std::vector<double>{10, 7, 4, 2, 13, 16, 18}));
    vDistributeFromMiddle(CGPoint(0, 0), CGPoint(20, 0), 3, nullptr);
    // A zero spacing must not hang.
    CGPointArray b;
    vDistributePoints(CGPoint(0, 0), CGPoint(10, 0), 0, b);
    EXPECT_LE(b.GetSize(), 2);
}

TEST(WallGeometry, OffsetLinesTowardTheReferencePoint)
{
    // The reference point lies 200 beside the line, so the parallel through it runs at y 200 over
    // the same length.
    CGLineRef ref(CGPoint(0, 0, 5), CGPoint(1000, 0, 5), CGPoint(300, 200), nullptr);
    CGLine line;
    ref.GetOffsetToRef(line);
    ExpectNear2D(line.m_ptStart, 0, 200);
    ExpectNear2D(line.m_ptEnd, 1000, 200);
    // Moves the line itself, in plan: y goes from 0 to 50 and z stays 5. The reference point stays
    // at y 200, which is why moving it by 30 afterwards gives 170.
    ref.vOffsetToward(50);
    ExpectNear2D(ref.m_line.m_ptStart, 0, 50);
    EXPECT_DOUBLE_EQ(ref.m_line.m_ptEnd.z, 5);
    ref.vMoveRefToward(30);
    ExpectNear2D(ref.m_ptRef, 300, 170);
    // A reference point on the right works the same way down.
    CGLineRef right(CGPoint(0, 0), CGPoint(1000, 0), CGPoint(300, -200), nullptr);
    right.GetOffsetToRef(line);
    // On this side y and the length are checked but not which end comes first, so the line may run
    // either way.
    EXPECT_NEAR(line.m_ptStart.y, -200, 1e-9);
    EXPECT_NEAR(line.m_ptEnd.y, -200, 1e-9);
    EXPECT_NEAR(std::fabs(line.m_ptEnd.x - line.m_ptStart.x), 1000, 1e-9);
    // A line without length (an area record of too few outline points) has
    // no side to move toward: nothing moves.
    CGLineRef none(CGPoint(0, 0), CGPoint(0, 0), CGPoint(0, 0), nullptr);
    none.vOffsetToward(100);
    none.vMoveRefToward(100);
    ExpectNear2D(none.m_line.m_ptStart, 0, 0);
    ExpectNear2D(none.m_line.m_ptEnd, 0, 0);
    ExpectNear2D(none.m_ptRef, 0, 0);
}

class WallGeometryDoc : public WallDocTest
{
protected:
    void RemoveWalls()
    {
        // The walls are deleted before the list is emptied, so no dead pointer stays in the
        // document. Pointers a test kept from pAddWall are invalid from then on.
        CRObAr& aWalls = *m_doc.pGetWallAr();
        for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
            delete aWalls.GetAt(i);
        aWalls.RemoveAll();
    }
};

TEST_F(WallGeometryDoc, ChainsOfLinkedWalls)
{
    CRWall* w[4] = {pAddWall(0, 0, 5000, 0), pAddWall(5000, 0, 5000, 4000), pAddWall(5000, 4000, 0, 4000),
                    pAddWall(0, 4000, 0, 0)};
    for (int i = 0; i < 4; ++i)
    {
        // Links go both ways: end 1 of a wall to the next one, end 0 of that one back. The modulo
        // closes the ring by linking wall 3 to wall 0.
        w[i]->vSetLink(1, CRWall::LINK_END, w[(i + 1) % 4]);
        w[(i + 1) % 4]->vSetLink(0, CRWall::LINK_END, w[i]);
    }
    CGCArray<CRWallAr> aChains;
    vGroupWallChainsInto(*m_doc.pGetWallAr(), aChains);
    ASSERT_EQ(aChains.GetSize(), 1);
    ASSERT_EQ(aChains[0]->GetSize(), 4);
    // From wall 0 the chain leaves over end 0 to wall 3 and goes on backwards round the ring. It
    // stops before wall 0 comes up again, so no wall is listed twice.
    const CRWall* expected[] = {w[0], w[3], w[2], w[1]};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(aChains[0]->GetAt(i), expected[i]) << i;

    CRWallAr aTwo;
    CRWall* a = pAddWall(0, 9000, 1000, 9000);
    CRWall* b = pAddWall(2000, 9000, 3000, 9000);
    aTwo.Add(a);
    aTwo.Add(b);
    CArray<CRWallAr*, CRWallAr*> aOwn;
    // Without links the two walls make a chain each, in the order of the input. The chain lists
    // belong to the caller, who deletes them below.
    vGroupWallChains(aTwo, aOwn);
    ASSERT_EQ(aOwn.GetSize(), 2);
    EXPECT_EQ(aOwn[1]->GetAt(0), b);
    for (INT_PTR i = 0; i < aOwn.GetSize(); ++i)
        delete aOwn[i];
    aTwo.RemoveAll();
}

TEST_F(WallGeometryDoc, NearestOuterWallOnEitherSide)
{
    CRWall* pNear = pAddWall(0, 500, 5000, 500);
    CRWall* pFar = pAddWall(0, 800, 5000, 800);
    CRWall* pBelow = pAddWall(0, -300, 5000, -300);
    CArray<CRWall*, CRWall*> aFound;
    CArray<double, double> aDist;
    // The angle 0 is the direction the wanted walls run in, and the next argument is the side: 1
    // looks toward growing y here, 0 toward falling y. The calls append to the same arrays, so the
    // indexes below follow the order of the calls.
    vAddNearestOuterWall(*m_doc.pGetWallAr(), CGPoint(1000, 0), 0.0, 1, aFound, aDist);
    vAddNearestOuterWall(*m_doc.pGetWallAr(), CGPoint(1000, 0), 0.0, 0, aFound, aDist);
    // A sample point on the wall's line counts for either side.
    vAddNearestOuterWall(*m_doc.pGetWallAr(), CGPoint(1000, 800), 0.0, 0, aFound, aDist);
    ASSERT_EQ(aFound.GetSize(), 3);
    EXPECT_EQ(aFound[0], pNear);
    EXPECT_DOUBLE_EQ(aDist[0], 500);
    EXPECT_EQ(aFound[1], pBelow);
    // Seen from y 800 with side 0, the wall at 500 would be 300 away; the wall through the point
    // itself is at distance 0 and wins.
    EXPECT_EQ(aFound[2], pFar);
    // Nothing at right angles, nothing appended.
    vAddNearestOuterWall(*m_doc.pGetWallAr(), CGPoint(1000, 0), 90.0, 1, aFound, aDist);
    EXPECT_EQ(aFound.GetSize(), 3);
}

TEST_F(WallGeometryDoc, OuterWallFacingASegmentFollowsTheSamplesThatAgree)
{
    // Walls at 500 over the first quarter, 800 over the rest: the samples
    // at 0.25, 0.5 and 0.75 of 0..4000 see 500, 800, 800.
    CRWall* p500 = pAddWall(0, 500, 1500, 500);
    CRWall* p800 = pAddWall(1500, 800, 4000, 800);
    EXPECT_EQ(pGetOuterWallFacing(CGPoint(0, 0), CGPoint(4000, 0), 1), p800);
    EXPECT_EQ(pGetOuterWallFacing(CGPoint(0, 0), CGPoint(4000, 0), 0), nullptr);
    // 500, 500, 800: the first.
    CRWall* p500b = pAddWall(1500, 500, 2500, 500);
    // The new wall covers the sample at 2000 and lies nearer than the one at 800. The two samples
    // at 500 agree by distance although they hit different walls, and the wall of the first sample
    // is returned.
    EXPECT_EQ(pGetOuterWallFacing(CGPoint(0, 0), CGPoint(4000, 0), 1), p500);
    (void)p500b;
}

TEST_F(WallGeometryDoc, CrossingsNearestToEachEnd)
{
    // The segment runs along y 0. These two walls cross it and are the first met from its two
    // ends, while the wall at y 300 runs parallel and is not touched.
    CRWall* pA = pAddWall(1000, -1000, 1000, 1000);
    CRWall* pB = pAddWall(4000, -1000, 4000, 1000);
    pAddWall(0, 300, 5000, 300);
    // An open wall is no wall the segment stops at.
    pAddWall(500, -1000, 500, 1000)->bOpen = true;
    CGPoint PA, PB;
    CRWall *pWA = nullptr, *pWB = nullptr;
    vGetWallCrossings(*m_doc.pGetWallAr(), CGPoint(0, 0), CGPoint(5000, 0), PA, PB, &pWA, &pWB);
    EXPECT_EQ(pWA, pA);
    EXPECT_EQ(pWB, pB);
    EXPECT_NEAR(PA.y, 0, 1e-9);
    EXPECT_GE(PA.x, 700);
    EXPECT_LE(PA.x, 1000.0 + 1e-9);
    // At y -2000 the segment passes clear of the walls, which end at -1000. The points come back
    // as the segment's own ends, and pWA, still set from the first call, is cleared.
    vGetWallCrossings(*m_doc.pGetWallAr(), CGPoint(0, -2000), CGPoint(500, -2000), PA, PB, &pWA, &pWB);
    ExpectNear2D(PA, 0, -2000);
    ExpectNear2D(PB, 500, -2000);
    EXPECT_EQ(pWA, nullptr);
}

TEST_F(WallGeometryDoc, TrussLevelsAndSideLines)
{
    CRTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(6000, 0);
    vSetTrussLevels(&truss, 2700);
    vSetTrussLevels(nullptr, 2700);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_DOUBLE_EQ(truss.m_dEndHeight[i], 2700);
        EXPECT_EQ(truss.m_bEndFollowsLine[i], 0);
    }
    truss.m_nPlies = 2;
    truss.m_dWidth = 45;
    CGLine left, right;
    // The point chooses the side: the line facing y 1000 has to lie above the one facing y -1000.
    // The distance between them is not checked.
    GetTrussSideLineFacing(left, &truss, CGPoint(3000, 1000));
    GetTrussSideLineFacing(right, &truss, CGPoint(3000, -1000));
    EXPECT_GT(left.m_ptStart.y, right.m_ptStart.y);
}

TEST_F(WallGeometryDoc, TheCeilingLevelStandsOnTheWallsUnlessItIsGlobal)
{
    // A truss 0..6000 along x; a wall across it at 2000, 2400 high, when there is one.
    struct Case
    {
        const char* pszName;
        BYTE bGlobal;
        bool bWall;
        double dExpected;
    } cases[] = {
        {"global: the level alone", 1, true, 300.0},
        {"not global: over the lowest wall top met", 0, true, 2700.0},
        {"not global, no wall met: over 0", 0, false, 300.0},
        {"global, no wall", 1, false, 300.0},
    };
    for (const Case& c : cases)
    {
        RemoveWalls();
        if (c.bWall)
            pAddWall(2000, -1000, 2000, 1000);
        CRTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
        truss.m_Pnt[0] = CGPoint(0, 0);
        truss.m_Pnt[1] = CGPoint(6000, 0);
        truss.m_dSupportLevel = 300.0;
        // Whatever the name suggests, 1 in this field means that the level stands by itself. With
        // 0 the wall top met is added: 2400 + 300 = 2700, or 0 + 300 without a wall.
        truss.m_bSupportLevelRelative = c.bGlobal;
        EXPECT_DOUBLE_EQ(dGetCeilingLevel(&m_doc, &truss), c.dExpected) << c.pszName;
    }
    EXPECT_DOUBLE_EQ(dGetCeilingLevel(&m_doc, nullptr), 0.0);
}

// One setup runs through five users of the wall search, which have to settle on the same wall:
// ceiling level, end heights, noggin height, attic room and post's foot. With setting 164 at 0 a
// member meets walls of its own layer; at 1 the upper member gets the ground wall's 2400.
TEST_F(WallGeometryDoc, AMemberStandsOnTheWallsOfItsOwnStoreyUnlessStoreysCarryOneAnother)
{
    // A ground wall (layer 0, 0..2400) and an upper wall (layer 1, 2400..5200)
    // both cross the member's line in plan; the ground one comes first, so a
    // lowest hit or a first wall found there would give 2400. A flat roof at
    // 8000 over them all, and an attic room across the member.
    CRRoofPlane* pRoof = pAddClosedPlane(m_doc, {{-1000, -2000}, {7000, -2000}, {7000, 2000}, {-1000, 2000}}, 1);
    pAddTestSurface(m_doc, pRoof, {{-1000, -2000, 8000}, {7000, -2000, 8000}, {7000, 2000, 8000}, {-1000, 2000, 8000}},
                    0.0);
    CGPointArray aRoom;
    for (const CGPoint& p : {CGPoint(1000, -500), CGPoint(5000, -500), CGPoint(5000, 500), CGPoint(1000, 500),
                             CGPoint(1000, -500)})
        aRoom.Add(p);
    CRAtticRoomArea room(aRoom, CRPolygon());
    CObArray aRooms;
    aRooms.Add(&room);
    struct Case
    {
        const char* pszName;
        int nAllStoreys;
        int nLayer;
        bool bUpperWall;
        bool bHit;
        double dHit;
    } cases[] = {
        {"upper member, storeys apart: the upper wall", 0, 1, true, true, 5200.0},
        {"upper member, storeys together: the ground wall", 1, 1, true, true, 2400.0},
        {"ground member, storeys apart: the ground wall", 0, 0, true, true, 2400.0},
        {"upper member over ground walls only, storeys apart: nothing", 0, 1, false, false, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        RemoveWalls();
        m_doc.pGetCommon()->vSetInt(164, c.nAllStoreys);
        pAddWall(2000, -1000, 2000, 1000);
        if (c.bUpperWall)
        {
            CRWall* pUpper = pAddWall(4000, -1000, 4000, 1000);
            pUpper->vSetLayer(1);
            for (short n = 0; n < 2; ++n)
            {
                pUpper->vSetZ(n, CRWall::LEVEL_LOWER, 2400.0);
                pUpper->vSetZ(n, CRWall::LEVEL_UPPER, 5200.0);
            }
        }
        CRTruss truss(&m_doc, nGetFlatTypeIndex(0, 0));
        truss.vSetLayer(c.nLayer);
        truss.m_Pnt[0] = CGPoint(0, 0);
        truss.m_Pnt[1] = CGPoint(6000, 0);
        truss.m_dSupportLevel = 300.0;
        truss.m_bSupportLevelRelative = 0;

        EXPECT_DOUBLE_EQ(dGetCeilingLevel(&m_doc, &truss), 300.0 + c.dHit) << "the ceiling level";

        double h0 = 0.0, h1 = 0.0, dEnd0 = 0.0, dEnd1 = 0.0;
        truss.bGetEndHeight(0, h0);
        truss.bGetEndHeight(1, h1);
        truss.bGetEndHeights(dEnd0, dEnd1);
        // Without a hit the end heights are measured from 0, not from the 300 the ceiling level
        // still gives. With a hit at 5200 the base is 5500, and its gap to the stored end height
        // is added to h0 or h1.
        const double dBase = c.bHit ? c.dHit + 300.0 : 0.0;
        EXPECT_DOUBLE_EQ(dEnd0, std::fabs(dBase - truss.m_dEndHeight[0]) + h0) << "the end heights";
        EXPECT_DOUBLE_EQ(dEnd1, std::fabs(dBase - truss.m_dEndHeight[1]) + h1) << "the end heights";

        const CRNogginBuilder noggins(&m_doc);
        // The noggin stands on the wall top itself, without the 300. With no wall met it falls
        // back to the truss's own end height.
        EXPECT_DOUBLE_EQ(noggins.dGetNogginHeight(&truss, CRNogginBuilder::LEVEL_BOTTOM, &truss),
                         c.bHit ? c.dHit : truss.m_dEndHeight[0])
            << "a noggin low against it";

        ASSERT_TRUE(bSetTrussAtticRoom(&m_doc, &truss, aRooms));
        // Measured from the wall top up to the roof at 8000: 2800 over the upper wall, 5600 over
        // the ground wall, the full 8000 with no wall.
        EXPECT_NEAR(truss.m_dAtticRoomVertical, 8000.0 - c.dHit, 1e-6) << "the attic room's floor";

        truss.m_bEndFollowsLine[0] = 1;
        double dFoot = 0.0;
        EXPECT_EQ(truss.bGetBearingLevel(&m_doc, dFoot), c.bHit) << "a post's foot";
        if (c.bHit)
            EXPECT_DOUBLE_EQ(dFoot, c.dHit) << "a post's foot";
    }
}

TEST_F(WallGeometryDoc, AJoistHungFromAnotherMemberStandsAtTheLevelThatMemberCarriesItAt)
{
    // The joist J runs 0..4000 along y 3000 and meets no wall; its end 0 is
    // linked to the carrier K, 0..6000 along x 0, which crosses a wall (top
    // 2400) at y 1000, away from J.
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        BYTE bGlobal;
        double dLevel;
        bool bWall;
        double dExpected;
    } cases[] = {
        {"a flat ceiling at its own fixed level, over a wall", 0, 0, 1, 2700.0, true, 2700.0},
        {"a truss standing on its wall", 0, 0, 0, 0.0, true, 2400.0},
        {"a truss standing on its wall, raised by its level", 0, 0, 0, 150.0, true, 2550.0},
        {"a trimmer the joist hangs from flush: on its bearing timber", 5, 15, 0, 0.0, false, 2738.0},
        {"a trimmer with a fixed level: that level", 5, 15, 1, 2600.0, false, 2600.0},
    };
    for (const Case& c : cases)
    {
        RemoveWalls();
        if (c.bWall)
            pAddWall(-1000, 1000, 1000, 1000);
        CRTruss carrier(&m_doc, nGetFlatTypeIndex(c.nFamily, c.nVariant));
        carrier.m_Pnt[0] = CGPoint(0, 0);
        carrier.m_Pnt[1] = CGPoint(0, 6000);
        carrier.m_dEndHeight[0] = carrier.m_dEndHeight[1] = 2700.0;
        carrier.m_dSupportLevel = c.dLevel;
        carrier.m_bSupportLevelRelative = c.bGlobal;
        carrier.m_nDesignState = 0;
        // The list is emptied first so that 38 is its one entry. It lifts the flush trimmer to
        // 2700 + 38 = 2738; the other cases carry it too and show that it does not count there.
        carrier.m_Dimensions.vRemoveAll();
        carrier.m_Dimensions.vAddEntry(14, 15, 38, "", -1, 0, "");
        CRTruss joist(&m_doc, nGetFlatTypeIndex(8, 0));
        joist.m_Pnt[0] = CGPoint(0, 3000);
        joist.m_Pnt[1] = CGPoint(4000, 3000);
        joist.m_dEndHeight[0] = joist.m_dEndHeight[1] = 2700.0;
        joist.m_pEndObject[0] = &carrier;
        joist.m_nEndType[0] = 0;
        m_doc.pGetTrussAr()->Add(&carrier);
        m_doc.pGetTrussAr()->Add(&joist);
        // The joist meets no wall and its own end heights are 2700, so an answer such as 2400 or
        // 2550 has to come through its link to the carrier.
        EXPECT_DOUBLE_EQ(dGetCeilingLevel(&m_doc, &joist), c.dExpected) << c.pszName;
        // Both trusses are locals of this loop, so the document has to drop its pointers before
        // they go out of scope.
        m_doc.pGetTrussAr()->RemoveAll();
    }
}

TEST_F(WallGeometryDoc, WallPlateHeightAndEavesDistanceOfARoofPlane)
{
    // A 10000 by 6000 hipped house whose eaves lie 700 outside the walls'
    // reference lines; each wall's body lies outside its reference line, so
    // its faces are 20 and 120 out (one leaf) or also 170 and 260 (cavity).
    enum Side { S, N, E };
    struct Wall
    {
        Side side;
        double dTop0, dTop1;
        bool bCavity;
    };
    // Eaves at 700 less the outermost face at 120 give 580; with the cavity wall's face at 260
    // they give 440. The height met most often wins, 2400 twice against 2700 once, and on a tie
    // the larger one does.
    struct Case
    {
        const char* pszName;
        std::vector<Wall> walls;
        std::vector<Side> surfaces;
        bool bFound;
        double dHeight, dDistance;
    } cases[] = {
        {"both eaves over single-leaf walls", {{S, 2400, 2400, false}, {N, 2400, 2400, false}}, {S, N}, true, 2400, 580},
        {"the first face met is the cavity wall's outer leaf", {{S, 2400, 2400, true}}, {S}, true, 2400, 440},
        {"heights 2400, 2400 and 2700 give 2400",
         {{S, 2400, 2400, false}, {N, 2400, 2400, false}, {E, 2700, 2700, false}}, {S, N, E}, true, 2400, 580},
        {"2400 and 2700 once each give the larger", {{S, 2400, 2400, false}, {N, 2700, 2700, false}}, {S, N}, true,
         2700, 580},
        {"a sloping top counts at the wall's start", {{S, 2400, 3000, false}}, {S}, true, 2400, 580},
        {"a surface no wall stands under adds nothing", {{S, 2400, 2400, false}}, {S, E}, true, 2400, 580},
        {"no wall under any surface", {{E, 2400, 2400, false}}, {S}, false, -1, -1},
        {"no walls at all", {}, {S, N}, false, -1, -1},
    };
    // Each wall runs with the house on its right, which puts its body on the outside: the south
    // wall goes from x 10000 to 0. Turned round, its faces would lie on the inner side and the
    // expected distances would no longer hold.
    const CGPoint aEnds[3][2] = {{{10000, 0}, {0, 0}}, {{0, 6000}, {10000, 6000}}, {{10000, 6000}, {10000, 0}}};
    const std::vector<CGPoint> aOutlines[3] = {
        {{-700, -700, 0}, {10700, -700, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}},
        {{10700, 6700, 0}, {-700, 6700, 0}, {3000, 3000, 3000}, {7000, 3000, 3000}},
        {{10700, -700, 0}, {10700, 6700, 0}, {7000, 3000, 3000}},
    };
    for (const Case& c : cases)
    {
        // Called by hand to clear the fixture between cases. The test framework calls it again at
        // the end, so it has to stand repeated runs.
        TearDown();
        for (const Wall& w : c.walls)
        {
            CRWall* pWall = pAddWall(aEnds[w.side][0].x, aEnds[w.side][0].y, aEnds[w.side][1].x, aEnds[w.side][1].y,
                                     w.bCavity ? m_pCavity : m_pSingle);
            pWall->vSetZ(0, CRWall::LEVEL_UPPER, w.dTop0);
            pWall->vSetZ(1, CRWall::LEVEL_UPPER, w.dTop1);
        }
        CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{-700, -700}, {10700, -700}, {10700, 6700}, {-700, 6700}}, 1);
        for (Side side : c.surfaces)
            pAddTestSurface(m_doc, pPlane, aOutlines[side], 45.0);
        // Cases without a wall expect these -1 values back: on failure both outputs stay
        // untouched.
        double dHeight = -1, dDistance = -1;
        EXPECT_EQ(bGetWallPlateData(pPlane, dHeight, dDistance), c.bFound) << c.pszName;
        EXPECT_NEAR(dHeight, c.dHeight, 1e-6) << c.pszName;
        EXPECT_NEAR(dDistance, c.dDistance, 1e-6) << c.pszName;
    }

    // Two storeys: under the south eaves the floor below's wall (layer 1,
    // 2400 high) stands nearer than the wall of the roof's storey (layer 0,
    // 5200 high, 500 further in); while storeys are kept apart (setting 164
    // at 0) the roof's own wall gives the height.
    TearDown();
    CRWall* pBelow = pAddWall(10000, 0, 0, 0, m_pSingle);
    pBelow->vSetZ(0, CRWall::LEVEL_UPPER, 2400.0);
    pBelow->vSetLayer(1);
    CRWall* pOwn = pAddWall(10000, 500, 0, 500, m_pSingle);
    pOwn->vSetZ(0, CRWall::LEVEL_UPPER, 5200.0);
    pOwn->vSetLayer(0);
    CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{-700, -700}, {10700, -700}, {10700, 6700}, {-700, 6700}}, 1);
    pPlane->vSetLayer(0);
    pAddTestSurface(m_doc, pPlane, aOutlines[S], 45.0);
    const struct
    {
        const char* pszName;
        int nStoreysTogether;
        double dHeight;
    } aStoreys[] = {
        {"storeys apart", 0, 5200.0},
        {"storeys together", 1, 2400.0},
    };
    for (const auto& c : aStoreys)
    {
        SCOPED_TRACE(c.pszName);
        // Walls and plane are the same in both turns; the setting alone moves the answer from 5200
        // to 2400.
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        double dHeight = -1, dDistance = -1;
        ASSERT_TRUE(bGetWallPlateData(pPlane, dHeight, dDistance));
        EXPECT_NEAR(dHeight, c.dHeight, 1e-6);
    }
}

} // namespace
