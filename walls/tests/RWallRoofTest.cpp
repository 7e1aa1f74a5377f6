// Walls whose top follows the roof take the roof height over their corners.
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "walls/tests/RWallTestSupport.h"

namespace {

class WallRoofTest : public WallDocTest
{
protected:
    // A 10 m square roof plane with one surface rising from its south edge.
    CRRoofSurface* pAddRoof(double dPitch, double dHeight)
    {
        const CGPoint aCorners[] = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
        auto* pPlane = new CRRoofPlane;
        CRPlaneLimitLine* aLines[4];
        for (int i = 0; i < 4; ++i)
        {
            aLines[i] = new CRPlaneLimitLine;
            aLines[i]->vSetPnt1(aCorners[i]);
            aLines[i]->vSetPnt2(aCorners[(i + 1) % 4]);
            pPlane->m_LimitArea.vAppendLine(aLines[i]);
        }
        for (int i = 0; i < 4; ++i)
        {
            aLines[i]->vSetNext(aLines[(i + 1) % 4]);
            aLines[i]->vSetPrev(aLines[(i + 3) % 4]);
        }
        pPlane->m_LimitArea.vUpdateLocked();
        pPlane->vAdd(&m_doc);
        auto* pSurface = new CRRoofSurface(pPlane, &m_doc);
        pPlane->vTakeSurface(pSurface);
        CRPlaneLimitLine* pBase = pPlane->m_LimitArea.pGetLine(0);
        pSurface->vSetAngle(dPitch);
        pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = dHeight;
        pSurface->vSetBase1(pBase->m_Pnt1, pBase);
        pSurface->vSetBase2(pBase->m_Pnt2, pBase);
        return pSurface;
    }
};

TEST_F(WallRoofTest, AFirewallTopFollowsTheRoofOverItsLayers)
{
    pAddRoof(0.0, 3000.0);
    m_pSingle->m_nKind = CRWallType::KIND_FIREWALL;
    CRWall* w = pAddWall(1000, 5000, 4000, 5000);
    w->dTolerance = 20.0;
    w->vUpdatePlaneHeights();
    ASSERT_EQ(w->m_bUsePlaneHeight, 1);
    EXPECT_NEAR(w->dGetZ(0, CRWall::LEVEL_UPPER, true), 3020.0, 1e-6);
    EXPECT_NEAR(w->dGetRoofEdgeLength(), 3000.0, 1e-6);

    // A wall running out from under the roof keeps its own heights.
    CRWall* v = pAddWall(9000, 5000, 12000, 5000);
    v->nHeightFromRoof = 1;
    v->vUpdatePlaneHeights();
    EXPECT_EQ(v->m_bUsePlaneHeight, 0);
    EXPECT_EQ(v->dGetZ(1, CRWall::LEVEL_UPPER, true), 2400.0);

    CGPoint p(5000, 5000);
    EXPECT_TRUE(bIsUnderRoof(&m_doc, p));
    EXPECT_NEAR(p.z, 3000.0, 1e-6);
    CGPoint q(-5, 5000, 7);
    EXPECT_FALSE(bIsUnderRoof(&m_doc, q));
    EXPECT_EQ(q.z, 7.0);
}

// The model update gives a wall under the roof its roof heights and then its
// corners, so that the corners' z is the upper edge the wall now has, both
// when the walls are reset and when only the roof changed.
TEST_F(WallRoofTest, AfterTheModelUpdateTheCornersStandAtTheRoofHeights)
{
    CRRoofSurface* pSurface = pAddRoof(0.0, 3000.0);
    m_pSingle->m_nKind = CRWallType::KIND_FIREWALL;
    CRWall* w = pAddWall(1000, 5000, 4000, 5000);
    w->dTolerance = 20.0;
    struct Row
    {
        const char* pszWhat;
        double dRoof;
        int nBits;
        double dTop;
    };
    const Row rows[] = {
        {"walls reset", 3000.0, 0x01, 3020.0},
        {"only the roof surfaces", 3500.0, 0x04, 3520.0},
        {"a file read", 2800.0, 0x20, 2820.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszWhat);
        pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = row.dRoof;
        m_doc.vUpdateModel(row.nBits);
        ASSERT_EQ(w->m_bUsePlaneHeight, 1);
        for (short nPart : {CRWall::OUTLINE_WALL, CRWall::OUTLINE_LAYER})
        {
            CGPoint c[4];
            w->vGetOutline(nPart, c, 0);
            for (const CGPoint& p : c)
                EXPECT_NEAR(p.z, row.dTop, 1e-6) << "part " << nPart;
        }
    }
}

TEST_F(WallRoofTest, ASlopedRoofGivesTheLowerCornerHeightsAtTheEnds)
{
    pAddRoof(45.0, 2000.0);
    // Running up the slope; the layer's inner face lies 20 east of the line.
    CRWall* w = pAddWall(5000, 1000, 5000, 3000);
    w->nDir = 1;
    w->nHeightFromRoof = 1;
    w->vUpdatePlaneHeights();
    ASSERT_EQ(w->m_bUsePlaneHeight, 1);
    // The roof rises 1 per 1 from y 0: 3000 at y 1000 and 5000 at y 3000.
    EXPECT_NEAR(w->dPlaneHeight[0], 3000.0, 1e-6);
    EXPECT_NEAR(w->dPlaneHeight[1], 5000.0, 1e-6);
}

} // namespace

namespace {

TEST_F(WallRoofTest, ALevelWallPlateFollowsTheRoofProfile)
{
    pAddRoof(45.0, 2000.0);
    // Running up the roof slope from y 1000 to 3000: the roof rises 2000.
    CRWall* w = pAddWall(5000, 1000, 5000, 3000);
    w->vSetZ(1, CRWall::LEVEL_UPPER, 2402.0);
    EXPECT_NEAR(w->dGetTopLength(&m_doc, true), std::sqrt(2.0) * 2000.0, 1e-6);
    w->vSetZ(1, CRWall::LEVEL_UPPER, 2404.0);
    EXPECT_NEAR(w->dGetTopLength(&m_doc, true), std::sqrt(2000.0 * 2000.0 + 16.0), 1e-6) << "a sloped wall";

    CGPointArray aProfile;
    CRWall::vGetRoofProfile(&m_doc, w, aProfile);
    ASSERT_EQ(aProfile.GetSize(), 2);
    EXPECT_NEAR(aProfile[0].x, 5000.0, 1e-6);
    EXPECT_NEAR(aProfile[1].x, 7000.0, 1e-6);
    EXPECT_NEAR(aProfile[1].z, 5000.0, 1e-6);
}

TEST(WallProfileTest, PairsAreOrderedMergedAndChained)
{
    CGPointArray a;
    for (const CGPoint& p : {CGPoint(500, 0, 10), CGPoint(300, 0, 5), CGPoint(0, 0, 0), CGPoint(300, 0, 5),
                             CGPoint(0.5, 0, 0.5), CGPoint(299.5, 0, 5.5), CGPoint(800, 0, 0), CGPoint(900, 0, 0)})
        a.Add(p);
    vSortSegments(a);
    ASSERT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a[0].x, 0.0);
    EXPECT_EQ(a[1].x, 300.0);
    EXPECT_EQ(a[2].x, 0.5);
    vMergeSegments(a);
    ASSERT_EQ(a.GetSize(), 6);
    vKeepLongestChain(a);
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[3].x, 500.0);
}

} // namespace
