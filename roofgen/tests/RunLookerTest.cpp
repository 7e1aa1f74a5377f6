// Run lookers: a run of roof between two gable walls, or a gable wall and a
// main truss, and the spacing the two supports must keep.
#include <gtest/gtest.h>

#include "core/GCArray.h"
#include "project/RCommon.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/RLooker.h"
#include "roofgen/RTrussArea.h"
#include "roofgen/tests/TestSurfaces.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "walls/tests/RWallTestSupport.h"

#include <memory>
#include <vector>

namespace
{

class RunLookers : public WallDocTest
{
protected:
    void SetUp() override
    {
        WallDocTest::SetUp();
        m_doc.pGetCommon()->vSetReal(9, 600.0);
        m_pPlane = pAddClosedPlane(m_doc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        WallDocTest::TearDown();
    }
    // The south side of a duo-pitch roof from x0 to x1, ridge at y 3000.
    CRRoofSurface* pSouthSide(double x0, double x1)
    {
        return pAddTestSurface(m_doc, m_pPlane, {{x0, 0, 0}, {x1, 0, 0}, {x1, 3000, 1500}, {x0, 3000, 1500}}, 26.57);
    }
    void vTruss(double x, short nFamily = 0, short nVariant = 0)
    {
        m_aTrusses.push_back(std::make_unique<CRTruss>(&m_doc, nGetFlatTypeIndex(nFamily, nVariant)));
        m_aTrusses.back()->vSetPnt(0, CGPoint(x, 0));
        m_aTrusses.back()->vSetPnt(1, CGPoint(x, 6000));
        m_doc.pGetTrussAr()->Add(m_aTrusses.back().get());
    }
    static const CGPointArray* pOnlyOutline(CRLooker& looker, CGCArray<CRTrussArea>& aAreas)
    {
        looker.vFindAreas(aAreas);
        return aAreas.GetSize() == 1 ? &aAreas[0]->aGetOutline() : nullptr;
    }
    CRRoofPlane* m_pPlane = nullptr;
    std::vector<std::unique_ptr<CRTruss>> m_aTrusses;
};

TEST_F(RunLookers, ARunBetweenTwoGableWalls)
{
    pAddWall(0, -500, 0, 6500);
    pAddWall(10000, -500, 10000, 6500);
    pSouthSide(0, 10000);
    CRGableToGableLooker looker(&m_doc);
    CGCArray<CRTrussArea> aAreas;
    const CGPointArray* pOutline = pOnlyOutline(looker, aAreas);
    ASSERT_NE(pOutline, nullptr);
    EXPECT_EQ(aAreas[0]->nGetKind(), 104);
    ASSERT_EQ(pOutline->GetSize(), 4);
    // First the wall met from the ridge's start, then the other without
    // crossing over.
    ExpectNear2D((*pOutline)[0], 10000, -500);
    ExpectNear2D((*pOutline)[1], 10000, 6500);
    ExpectNear2D((*pOutline)[2], 0, 6500);
    ExpectNear2D((*pOutline)[3], 0, -500);

    // A main truss between the gables leaves no run from gable to gable.
    vTruss(5000);
    CRGableToGableLooker framed(&m_doc);
    CGCArray<CRTrussArea> aNone;
    framed.vFindAreas(aNone);
    EXPECT_EQ(aNone.GetSize(), 0);
}

TEST_F(RunLookers, GableWallsCloserThanSpacingAndAGapFormNoRun)
{
    // 709 apart with a spacing of 600: less than spacing + 110.
    pAddWall(0, -500, 0, 6500);
    pAddWall(709, -500, 709, 6500);
    pSouthSide(0, 709);
    CRGableToGableLooker looker(&m_doc);
    CGCArray<CRTrussArea> aAreas;
    looker.vFindAreas(aAreas);
    EXPECT_EQ(aAreas.GetSize(), 0);
    m_doc.pGetCommon()->vSetReal(9, 598.0);
    CRGableToGableLooker wider(&m_doc);
    wider.vFindAreas(aAreas);
    EXPECT_EQ(aAreas.GetSize(), 1);
}

TEST_F(RunLookers, ARunBetweenAGableWallAndAMainTruss)
{
    pAddWall(0, -500, 0, 6500);
    vTruss(6000);
    pSouthSide(0, 10000);
    CRGableToTrussLooker looker(&m_doc);
    CGCArray<CRTrussArea> aAreas;
    const CGPointArray* pOutline = pOnlyOutline(looker, aAreas);
    ASSERT_NE(pOutline, nullptr);
    EXPECT_EQ(aAreas[0]->nGetKind(), 111);
    // The wall is trimmed to the truss beside it.
    ExpectNear2D((*pOutline)[0], 0, 0);
    ExpectNear2D((*pOutline)[1], 0, 6000);
    ExpectNear2D((*pOutline)[2], 6000, 6000);
    ExpectNear2D((*pOutline)[3], 6000, 0);

    // Only a valley truss: it needs a beam across the probe beside it.
    m_doc.pGetTrussAr()->RemoveAll();
    vTruss(6000, 0, 4);
    CRGableToTrussLooker noBeam(&m_doc);
    CGCArray<CRTrussArea> aNone;
    noBeam.vFindAreas(aNone);
    EXPECT_EQ(aNone.GetSize(), 0);
    vTruss(8000, 2, 0);
    CRGableToTrussLooker withBeam(&m_doc);
    withBeam.vFindAreas(aNone);
    EXPECT_EQ(aNone.GetSize(), 1);
}

struct BeamSearch : public CRGableToTrussLooker
{
    using CRGableToTrussLooker::bFindBeamSupports;
    using CRGableToTrussLooker::bFindSupports;
    using CRGableToTrussLooker::CRGableToTrussLooker;
};

// The main-truss search takes no valley truss; the second search takes it
// beside a beam and hands the beam back as its third result.
TEST_F(RunLookers, TheSecondSearchHandsBackTheBeamBesideTheValleyTruss)
{
    pAddWall(0, -500, 0, 6500);
    CRRoofSurface* pSide = pSouthSide(0, 10000);
    vTruss(6000, 0, 4);
    vTruss(8000, 2, 0);
    BeamSearch looker(&m_doc);
    const CGLine probe(CGPoint(0, 3000, 1500), CGPoint(10000, 3000, 1500));
    CGLine first, second;
    EXPECT_FALSE(looker.bFindSupports(pSide, probe, first, second));
    const CRTruss* pBeam = nullptr;
    ASSERT_TRUE(looker.bFindBeamSupports(probe, first, second, pBeam));
    EXPECT_EQ(pBeam, m_aTrusses[1].get());
    EXPECT_NEAR(second.m_ptStart.x, 6000, 1e-6);
}

} // namespace
