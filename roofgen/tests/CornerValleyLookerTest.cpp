// Area lookers for corners, polygonal hip ends, valleys and runs between
// hip trusses: each configuration found once, with its outline, and refused
// where trusses already frame it.
#include "floor/RInfillSection.h"
#include "roofgen/tests/LookerFixture.h"

namespace
{

struct ShapeLookers : public LookerDocTest
{
    // An L of two wings 4000 wide at 45 degrees: the main wing along x, the
    // second wing rising along y from x 6000 to 10000. Outer eaves corner
    // at (10000, 0), inner corner at (6000, 4000).
    void vLRoof()
    {
        pSouth = pSurface({{0, 0, 0}, {10000, 0, 0}, {8000, 2000, 2000}, {2000, 2000, 2000}});
        pEast = pSurface({{10000, 0, 0}, {10000, 10000, 0}, {8000, 8000, 2000}, {8000, 2000, 2000}});
        pSurface({{10000, 10000, 0}, {6000, 10000, 0}, {8000, 8000, 2000}});
        pWingWest = pSurface({{6000, 10000, 0}, {6000, 4000, 0}, {8000, 2000, 2000}, {8000, 8000, 2000}});
        pNorth = pSurface({{6000, 4000, 0}, {0, 4000, 0}, {2000, 2000, 2000}, {8000, 2000, 2000}});
        pSurface({{0, 4000, 0}, {0, 0, 0}, {2000, 2000, 2000}});
    }
    CRRoofSurface *pSouth = nullptr, *pEast = nullptr, *pWingWest = nullptr, *pNorth = nullptr;
};

TEST_F(ShapeLookers, TheRightAngledCornerOfAnLRoof)
{
    vLRoof();
    CRHipcornerLooker corner(&doc);
    std::vector<CGPointArray> aOutlines;
    EXPECT_EQ(Found(corner, &aOutlines), std::vector<CRRoofSurface*>{pSouth})
        << "the corner's four surfaces are claimed by the first";
    ExpectOutline(aOutlines[0], {{6000, 0}, {10000, 0}, {10000, 4000}, {6000, 4000}});
    CRDoglegLooker dogleg(&doc);
    EXPECT_TRUE(Found(dogleg).empty());

    // A truss across the diagonal has framed the corner.
    pTruss({7000, 1000}, {9000, 3000}, 0, 1);
    CRHipcornerLooker framed(&doc);
    EXPECT_TRUE(Found(framed).empty());
}

TEST_F(ShapeLookers, CornerAngles)
{
    struct Case
    {
        double a1, a2;
        bool bRight;
    };
    const Case aCases[] = {
        {0, 90, true}, {0, 90.05, true}, {0, 90.2, false}, {90, 0, true}, {350, 80.08, true},
        {0, 60, false}, {0, 0, false},   {270, 0, true},
    };
    CRHipcornerLooker hip(&doc);
    CRDoglegLooker dogleg(&doc);
    for (const Case& c : aCases)
    {
        EXPECT_EQ(hip.bCornerAngle(c.a1, c.a2), c.bRight) << c.a1 << " to " << c.a2;
        EXPECT_EQ(dogleg.bCornerAngle(c.a1, c.a2), !c.bRight) << c.a1 << " to " << c.a2;
    }
}

TEST_F(ShapeLookers, ACornerValleyFramedFromOneSide)
{
    vLRoof();
    CRCornerValleyLooker unframed(&doc);
    EXPECT_TRUE(Found(unframed).empty()) << "no main truss beside the valley";
    // Main trusses cross the side line along the main wing only.
    pTruss({8000, 2500}, {8000, 3500});
    CRCornerValleyLooker valley(&doc);
    std::vector<CGPointArray> aOutlines;
    EXPECT_EQ(Found(valley, &aOutlines), std::vector<CRRoofSurface*>{pSouth});
    ExpectOutline(aOutlines[0], {{10000, 4000}, {6000, 4000}, {8000, 2000}});
    // Framed from both sides it is no corner valley.
    pTruss({6500, 3000}, {7500, 3000});
    CRCornerValleyLooker both(&doc);
    EXPECT_TRUE(Found(both).empty());
}

TEST_F(ShapeLookers, APolygonalHipEndOfThreeTriangles)
{
    pSurface({{0, 0, 0}, {8000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}});
    CRRoofSurface* pT1 = pSurface({{8000, 0, 0}, {10000, 2000, 0}, {7000, 3000, 3000}});
    pSurface({{10000, 2000, 0}, {10000, 4000, 0}, {7000, 3000, 3000}});
    pSurface({{10000, 4000, 0}, {8000, 6000, 0}, {7000, 3000, 3000}});
    pSurface({{8000, 6000, 0}, {0, 6000, 0}, {3000, 3000, 3000}, {7000, 3000, 3000}});
    CRPolyHipLooker looker(&doc);
    std::vector<CGPointArray> aOutlines;
    EXPECT_EQ(Found(looker, &aOutlines), std::vector<CRRoofSurface*>{pT1}) << "the chain is claimed";
    // The two roof sides rise to the apex: the end reaches to its feet.
    ExpectOutline(aOutlines[0],
                  {{7000, 0}, {8000, 0}, {10000, 2000}, {10000, 4000}, {8000, 6000}, {7000, 6000}});

    // A hip truss across both sloping lines of the first triangle frames it;
    // the walk from the second still finds the end.
    pTruss({9000, 500}, {8000, 2700}, 0, 1);
    CRPolyHipLooker framed(&doc);
    EXPECT_EQ(Found(framed).size(), 1u);
}

TEST_F(ShapeLookers, APolygonalHipEndBrokenByAnotherApex)
{
    pSurface({{0, 0, 0}, {8000, 0, 0}, {7000, 3000, 3000}, {3000, 3000, 3000}});
    pSurface({{8000, 0, 0}, {10000, 2000, 0}, {7000, 3000, 3000}});
    pSurface({{10000, 2000, 0}, {10000, 4000, 0}, {7500, 3000, 3000}});
    pSurface({{10000, 4000, 0}, {8000, 6000, 0}, {7000, 3000, 3000}});
    pSurface({{8000, 6000, 0}, {0, 6000, 0}, {3000, 3000, 3000}, {7000, 3000, 3000}});
    CRPolyHipLooker looker(&doc);
    // Every triangle meets one with another apex on its way to the roof
    // sides, so none makes a hip end.
    EXPECT_TRUE(Found(looker).empty());
}

TEST_F(ShapeLookers, APyramidIsHalvedAlongTheFirstBase)
{
    CRRoofSurface* pS = pSurface({{0, 0, 0}, {10000, 0, 0}, {5000, 3000, 3000}});
    pSurface({{10000, 0, 0}, {10000, 6000, 0}, {5000, 3000, 3000}});
    CRRoofSurface* pN = pSurface({{10000, 6000, 0}, {0, 6000, 0}, {5000, 3000, 3000}});
    pSurface({{0, 6000, 0}, {0, 0, 0}, {5000, 3000, 3000}});
    CRPolyHipLooker looker(&doc);
    std::vector<CGPointArray> aOutlines;
    EXPECT_EQ(Found(looker, &aOutlines), (std::vector<CRRoofSurface*>{pS, pN}));
    ExpectOutline(aOutlines[0], {{0, 3000}, {0, 0}, {10000, 0}, {10000, 3000}});
    ExpectOutline(aOutlines[1], {{10000, 3000}, {10000, 6000}, {0, 6000}, {0, 3000}});
}

// A main roof along x with its ridge at y 3000 and, from the north, a wing
// 4000 wide whose valleys run from (4000, 6000) and (8000, 6000) up to the
// valley point (6000, 4000).
struct ValleyLookers : public ShapeLookers
{
    void vTRoof()
    {
        pSurface({{0, 0, 0}, {10000, 0, 0}, {10000, 3000, 3000}, {0, 3000, 3000}});
        pMain = pSurface({{10000, 6000, 0}, {0, 6000, 0}, {0, 3000, 3000}, {10000, 3000, 3000}});
        pMain->pGetPolygon().RemoveAll();
        for (const CGPoint& p : {CGPoint(10000, 6000, 0), CGPoint(8000, 6000, 0), CGPoint(6000, 4000, 2000),
                                 CGPoint(4000, 6000, 0), CGPoint(0, 6000, 0), CGPoint(0, 3000, 3000),
                                 CGPoint(10000, 3000, 3000)})
            pMain->pGetPolygon().Add(p);
        pMain->vSyncLinesToPolygon();
        pWest = pSurface({{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}});
        pSurface({{8000, 6000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 4000, 2000}});
    }
    CRRoofSurface *pMain = nullptr, *pWest = nullptr;
};

TEST_F(ValleyLookers, TheValleysOfAWingRunningIntoTheRoof)
{
    vTRoof();
    CRValleyLooker valley(&doc, false);
    std::vector<CGPointArray> aOutlines;
    EXPECT_EQ(Found(valley, &aOutlines), std::vector<CRRoofSurface*>{pWest}) << "the wing's far side is claimed";
    EXPECT_EQ(valley.nGetType(), 3);
    // The base points turned so that the outline runs anticlockwise.
    ExpectOutline(aOutlines[0], {{8000, 6000}, {4000, 6000}, {6000, 4000}});
    // The roof does not run on under the wing: not the laid-over variant.
    CRValleyLooker variant(&doc, true);
    EXPECT_EQ(variant.nGetType(), 114);
    EXPECT_TRUE(Found(variant).empty());
    // Valley trusses already frame it.
    pTruss({5000, 5000}, {7000, 5000}, 0, 4);
    CRValleyLooker framed(&doc, false);
    EXPECT_TRUE(Found(framed).empty());
}

// The south side of a duo-pitch roof between two hip trusses.
struct HipToHip : public ShapeLookers
{
    CRRoofSurface* pSouthSide() { return pSurface({{0, 0, 0}, {10000, 0, 0}, {10000, 3000, 1500}, {0, 3000, 1500}}, 26.57); }
    CRTruss* pAcross(double x, short nFamily = 0, short nVariant = 0)
    {
        return pTruss({x, 0}, {x, 6000}, nFamily, nVariant);
    }
};

TEST_F(HipToHip, ARunBetweenTheWidestPairOfMainTrusses)
{
    pSouthSide();
    pAcross(1000);
    CRTruss* pA = pAcross(8000);
    CRTruss* pB = pAcross(2000);
    CRHipToHipLooker looker(&doc);
    std::vector<CGPointArray> aOutlines;
    ASSERT_EQ(Found(looker, &aOutlines).size(), 1u);
    // The pair in the order the trusses stand in the list, untrimmed.
    ExpectOutline(aOutlines[0], {{8000, 0}, {8000, 6000}, {2000, 6000}, {2000, 0}});

    // Both trusses carrying code 160: no run.
    pA->vSetMacroNumber(60);
    pB->vSetMacroNumber(60);
    CRHipToHipLooker coded(&doc);
    EXPECT_TRUE(Found(coded).empty());
    pA->vSetMacroNumber(0);
    // Bounding one infill section: no run.
    auto* pSection = new CRInfillSection(pA, pB, false);
    CRHipToHipLooker infill(&doc);
    EXPECT_TRUE(Found(infill).empty());
    delete pSection;
    CRHipToHipLooker freed(&doc);
    EXPECT_EQ(Found(freed).size(), 1u);
}

TEST_F(HipToHip, AMainTrussAndTheValleyTrussBesideABeam)
{
    pSouthSide();
    pAcross(1000);
    CRHipToHipLooker alone(&doc);
    EXPECT_TRUE(Found(alone).empty()) << "one truss is no pair";
    pAcross(8000, 2, 0);
    CRHipToHipLooker noValley(&doc);
    EXPECT_TRUE(Found(noValley).empty()) << "no valley truss beside the beam";
    pAcross(7900, 0, 4);
    CRHipToHipLooker looker(&doc);
    std::vector<CGPointArray> aOutlines;
    ASSERT_EQ(Found(looker, &aOutlines).size(), 1u);
    ExpectOutline(aOutlines[0], {{1000, 0}, {1000, 6000}, {7900, 6000}, {7900, 0}});
}

// The two searches along one probe: the main-truss search refuses the beam,
// the second search takes the valley truss beside it and hands the beam back
// as its third result.
struct BeamSearch : public CRHipToHipLooker
{
    using CRHipToHipLooker::bFindBeamSupports;
    using CRHipToHipLooker::bFindSupports;
    using CRHipToHipLooker::CRHipToHipLooker;
};

TEST_F(HipToHip, TheSecondSearchHandsBackTheBeamItFramedBeside)
{
    CRRoofSurface* pSide = pSouthSide();
    CRTruss* pMain = pAcross(1000);
    CRTruss* pBeam = pAcross(8000, 2, 0);
    CRTruss* pValley = pAcross(7900, 0, 4);
    BeamSearch looker(&doc);
    const CGLine probe(CGPoint(0, 3000, 1500), CGPoint(10000, 3000, 1500));
    CGLine first, second;
    EXPECT_FALSE(looker.bFindSupports(pSide, probe, first, second)) << "one main truss is no pair";
    const CRTruss* pFound = nullptr;
    ASSERT_TRUE(looker.bFindBeamSupports(probe, first, second, pFound));
    EXPECT_EQ(pFound, pBeam);
    CGLine mainLine, valleyLine;
    pMain->GetLine(mainLine);
    pValley->GetLine(valleyLine);
    EXPECT_NEAR(first.m_ptStart.dDist(mainLine.m_ptStart), 0, 1e-6);
    EXPECT_NEAR(second.m_ptStart.dDist(valleyLine.m_ptStart), 0, 1e-6);
}

} // namespace
