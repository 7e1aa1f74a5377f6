// Truss ends cut against what they run into, on a project without a sloped
// roof: the truss with a return span that the end meets, the layers that
// take part, the reach of a cut against a chosen truss, and the piece cut
// away.
#include "loads/RTrussAuxData.h"
#include "loads/RTrussEndCuts.h"
#include "loads/tests/LoadsTestSupport.h"
#include "project/RCommon.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "views/DegMath.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace
{
class TrussEndCutsTest : public OwnedTrussTest
{
protected:
    void SetUp() override
    {
        OwnedTrussTest::SetUp();
        // Overhangs are cut only under the UK and SA design codes.
        m_doc->eDesignCode = 15;
        m_pTruss = pAdd(CGPoint(0, 0), CGPoint(6000, 0));
        m_pTruss->m_bOverhangActive = 1;
        m_pTruss->vSetAllowCutOff(1);
        m_pReturn = pAdd(CGPoint(5000, -2000), CGPoint(5000, 2000));
        m_pReturn->vSetHasReturn(1);
    }
    CRTruss* m_pTruss = nullptr;
    CRTruss* m_pReturn = nullptr;
};
} // namespace

TEST_F(TrussEndCutsTest, WithoutASlopedRoofTheEndIsCutAtTheFarFaceOfTheReturnSpanTruss)
{
    CGPoint pt;
    ASSERT_TRUE(m_pTruss->bFindEndCutPoint(m_doc.get(), 1, pt, nullptr));
    EXPECT_NEAR(pt.x, 4977.5, 1e-6) << "the face farther from end 1";
    EXPECT_NEAR(pt.y, 0.0, 1e-6);
    ASSERT_TRUE(m_pTruss->bFindEndCutPoint(m_doc.get(), 0, pt, nullptr));
    EXPECT_NEAR(pt.x, 5022.5, 1e-6) << "the face farther from end 0";

    m_pReturn->vSetHasReturn(0);
    EXPECT_FALSE(m_pTruss->bFindEndCutPoint(m_doc.get(), 1, pt, nullptr)) << "no truss with a return span";
}

TEST_F(TrussEndCutsTest, OtherLayersTakePartOnlyWithTheProjectSetting)
{
    m_pReturn->vSetLayer(3);
    m_doc->pGetCommon()->vSetInt(164, 0);
    CGPoint pt;
    EXPECT_FALSE(m_pTruss->bFindEndCutPoint(m_doc.get(), 1, pt, nullptr));
    m_doc->pGetCommon()->vSetInt(164, 1);
    EXPECT_TRUE(m_pTruss->bFindEndCutPoint(m_doc.get(), 1, pt, nullptr));

    // The walls the end cut searches follow the document's storey rule: any
    // non-zero setting, as a stored project may hold, lets every layer in.
    CRWall own, other;
    other.vSetLayer(3);
    m_doc->pGetWallAr()->Add(&own);
    m_doc->pGetWallAr()->Add(&other);
    for (const auto& [nSetting, nKept] : {std::pair{1, 2}, std::pair{2, 2}, std::pair{0, 1}})
    {
        m_doc->pGetCommon()->vSetInt(164, nSetting);
        CObArray aWalls;
        aWalls.Append(*m_doc->pGetWallAr());
        vKeepWallsOnLayer(m_doc.get(), m_pTruss, aWalls);
        EXPECT_EQ(aWalls.GetSize(), nKept) << "setting " << nSetting;
        EXPECT_TRUE(aWalls.GetSize() > 0 && aWalls[0] == &own) << "setting " << nSetting;
    }
    m_doc->pGetWallAr()->RemoveAll();
}

TEST_F(TrussEndCutsTest, ACutAgainstATrussNeedsTheirLinesToCrossWithin300OfTheCutPoint)
{
    const struct
    {
        const char* pszName;
        double x;
        bool bCut;
    } aCases[] = {
        {"301 beyond the cut point", 4977.5 - 301.0, false},
        {"277.5 from it", 4700.0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_pTruss->vSetEndCutFlag(1, 0);
        CRTruss* pAgainst = pAdd(CGPoint(c.x, -1000), CGPoint(c.x, 1000));
        EXPECT_EQ(m_pTruss->bCutEndAgainst(m_doc.get(), 1, pAgainst), c.bCut);
        EXPECT_EQ(m_pTruss->bHasEndCut(1), c.bCut);
        if (c.bCut)
        {
            EXPECT_NEAR(m_pTruss->pGetAuxData()->m_CutPnt[1].x, 4977.5, 1e-6);
            EXPECT_EQ(m_pTruss->pGetAuxData()->m_pCutPartner[1], pAgainst) << "the end meets the truss it is cut against";
        }
    }
}

TEST_F(TrussEndCutsTest, WithoutTheOverhangTransferEveryCutIsDropped)
{
    m_pTruss->vSetEndCutFlag(1, 1);
    m_pTruss->pGetAuxData()->vUpdateEndCuts(m_doc.get(), m_pTruss);
    EXPECT_TRUE(m_pTruss->bHasEndCut(1));
    EXPECT_NEAR(m_pTruss->pGetAuxData()->m_CutPnt[1].x, 4977.5, 1e-6);

    // The piece cut away: the end's side points and the cut line across.
    CGPoint aCorners[4];
    int nCount = 0;
    m_pTruss->pGetAuxData()->vGetEndCutCorners(m_pTruss, 1, aCorners, nCount);
    ASSERT_EQ(nCount, 4);
    EXPECT_NEAR(aCorners[0].x, 6000.0, 1e-6);
    EXPECT_NEAR(aCorners[1].x, 6000.0, 1e-6);
    EXPECT_NEAR(aCorners[2].x, 4977.5, 1e-6);
    EXPECT_NEAR(aCorners[3].x, 4977.5, 1e-6);
    EXPECT_NEAR(std::fabs(aCorners[0].y - aCorners[1].y), 45.0, 1e-6);

    m_pTruss->m_bOverhangActive = 0;
    m_pTruss->pGetAuxData()->vUpdateEndCuts(m_doc.get(), m_pTruss);
    EXPECT_FALSE(m_pTruss->bHasEndCut(1));
    EXPECT_EQ(m_pTruss->pGetAuxData()->m_bCutOff[1], 0);
}

// A cut end's outline point is its placement point, though the outline
// stops at the cut; an uncut end's is where its outline reaches.
TEST_F(TrussEndCutsTest, ACutEndsOutlinePointIsItsPlacementPointNotTheCut)
{
    m_pTruss->vSetEndCutFlag(1, 1);
    m_pTruss->pGetAuxData()->vUpdateEndCuts(m_doc.get(), m_pTruss);
    ASSERT_TRUE(m_pTruss->bHasEndCut(1));
    CGPoint ptOutline, ptExtreme;
    m_pTruss->GetExtremePnt(ptExtreme, 1);
    EXPECT_NEAR(ptExtreme.x, 4977.5, 1e-6) << "the outline stops at the cut";
    m_pTruss->GetOutlinePnt(ptOutline, 1, -1);
    EXPECT_NEAR(ptOutline.x, 6000.0, 1e-6) << "the cut end";
    m_pTruss->GetOutlinePnt(ptOutline, 0, -1);
    EXPECT_NEAR(ptOutline.x, 0.0, 1e-6) << "the uncut end";
}

TEST_F(TrussEndCutsTest, ASurfaceRunningAlongTheTrussIsNoRoofForItsEnd)
{
    // A 30 degree surface whose base runs along x: an end lying in it looks
    // for the wall under its eaves, and without a wall or a met truss it is
    // not cut at all. A truss within 0.005 degrees of the base direction
    // (here reversed) does not count as lying in it and is cut at the
    // return-span truss.
    CRRoofPlane* pPlane = pAddClosedPlane(*m_doc, {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}}, 1);
    pAddTestSurface(*m_doc, pPlane, {{0, 0, 0}, {10000, 0, 0}, {10000, 3000, 1732}, {0, 3000, 1732}}, 30.0);
    const struct
    {
        const char* pszName;
        double dOffAngle;
        bool bFound;
    } aCases[] = {
        {"180.003 degrees from the base", 0.003, true},
        {"180.01 degrees from the base", 0.01, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const double dRise = 6000.0 * std::tan(c.dOffAngle * M_PI / 180.0);
        m_pTruss->m_Pnt[0] = CGPoint(6000, 1000);
        m_pTruss->m_Pnt[1] = CGPoint(0, 1000 + dRise);
        m_pTruss->m_bPlanOutlineValid = 0;
        CGPoint pt;
        EXPECT_EQ(m_pTruss->bFindEndCutPoint(m_doc.get(), 0, pt, nullptr), c.bFound);
    }
}
