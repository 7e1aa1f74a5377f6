// Hip setbacks of hip-end trusses and the distinct setbacks of the members
// that share one design.
#include "DesignFileTestSupport.h"

#include "designlink/TrussMeasures.h"
#include "loads/RTrussAuxData.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/TestSurfaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

class HipSetbacksTest : public DesignFileTest
{
protected:
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // A member of the design "H1" whose setbacks are known already; side 1
    // is the first value of every rule.
    CRTruss& Member(short nVariant, double dSide1, double dSide0 = -1.0, const char* pszName = "H1")
    {
        CRTruss& t = m_aMembers.emplace_back();
        t.m_Type = CRTrussType(0, nVariant);
        t.m_strDesignName = pszName;
        CRTrussAuxData* pAux = t.pGetAuxData();
        pAux->m_dHipSetback[0] = dSide1;
        pAux->m_bHipSetbackValid[0] = dSide1 >= 0.0;
        pAux->m_dHipSetback[1] = dSide0;
        pAux->m_bHipSetbackValid[1] = dSide0 >= 0.0;
        m_aList.Add(&t);
        return t;
    }
    // The same, 6000 long along x from the origin, its start extended by 50.
    CRTruss& StraightMember(short nVariant, double dSide1, double dSide0)
    {
        CRTruss& t = Member(nVariant, dSide1, dSide0);
        t.m_Pnt[0] = CGPoint(0, 0);
        t.m_Pnt[1] = CGPoint(6000, 0);
        t.m_dWidth = 45.0;
        t.m_nPlies = 1;
        t.m_dStartExtension = 50.0;
        t.m_bPlanOutlineValid = 0;
        return t;
    }
    std::vector<double> Collect(CRTruss& t)
    {
        m_aA.RemoveAll();
        m_aB.RemoveAll();
        t.vCollectHipSetbacks(m_aList, m_aA, m_aB);
        return std::vector<double>(m_aA.GetData(), m_aA.GetData() + m_aA.GetSize());
    }
    std::deque<CRTruss> m_aMembers;
    CObArray m_aList;
    CArray<double, double> m_aA, m_aB;
};

TEST_F(HipSetbacksTest, MembersWithoutAHipSetbackCollectNothing)
{
    for (short nVariant : {0, 4, 6})
    {
        SCOPED_TRACE(nVariant);
        m_aList.RemoveAll();
        CRTruss& t = Member(nVariant, 1200, 1200);
        EXPECT_TRUE(Collect(t).empty());
        EXPECT_EQ(m_aB.GetSize(), 0);
    }
    CRTruss& joist = Member(3, 1200);
    joist.m_Type = CRTrussType(5, 3);
    EXPECT_TRUE(Collect(joist).empty());
}

TEST_F(HipSetbacksTest, AHipMonoWithoutItsOwnSetbackLeavesTheListsAlone)
{
    CRTruss& own = Member(3, -1.0);
    Member(3, 1200);
    m_doc.vSetCommonInt(55, 0);
    EXPECT_TRUE(Collect(own).empty());
}

TEST_F(HipSetbacksTest, OfTwoEqualSetbacksTheFirstMetStaysAndTheLargestComesFirst)
{
    CRTruss& own = Member(3, 1200);
    Member(3, 2400.05);
    Member(3, 2400);
    Member(3, 3600, -1.0, "h1");
    EXPECT_EQ(Collect(own), (std::vector<double>{2400.05, 1200}));
    EXPECT_EQ(m_aB.GetSize(), 0);
}

TEST_F(HipSetbacksTest, HipsKeepAPairWhoseOtherSideDiffers)
{
    CRTruss& own = Member(1, 1200, 800);
    CRTruss& other = Member(1, 1200.05, 900);
    EXPECT_EQ(Collect(own), (std::vector<double>{1200, 1200.05}));
    ASSERT_EQ(m_aB.GetSize(), 2);
    EXPECT_DOUBLE_EQ(m_aB[0], 800);
    EXPECT_DOUBLE_EQ(m_aB[1], 900);
    other.pGetAuxData()->m_dHipSetback[1] = 800.05;
    EXPECT_EQ(Collect(own), (std::vector<double>{1200}));
    EXPECT_EQ(m_aB.GetSize(), 1);
}

TEST_F(HipSetbacksTest, AHipMonoThatNoHipLineClosesStandsBackByItsLength)
{
    m_truss.m_Type = CRTrussType(0, 3);
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(3000, 0, 0);
    m_truss.m_dWidth = 45;
    double d = 0.0;
    m_doc.vSetCommonInt(55, 0);
    EXPECT_FALSE(m_truss.bGetHipSetback(1, d));
    m_doc.vSetCommonInt(55, 1);
    ASSERT_TRUE(m_truss.bGetHipSetback(1, d));
    EXPECT_NEAR(d, m_truss.dGetLength(), 1e-9);
    // Kept until the member's owner clears it.
    m_truss.m_Pnt[1] = CGPoint(4000, 0, 0);
    ASSERT_TRUE(m_truss.bGetHipSetback(1, d));
    EXPECT_NEAR(d, 3000, 1e-6);
}

TEST_F(HipSetbacksTest, AHipMonoStandsBackToTheDiagonalHipThatCrossesIt)
{
    m_truss.m_Type = CRTrussType(0, 3);
    m_truss.m_Pnt[0] = CGPoint(0, 0, 0);
    m_truss.m_Pnt[1] = CGPoint(3000, 0, 0);
    m_truss.m_dWidth = 45;
    m_truss.m_nRefLine = 1;
    m_truss.m_nEndCode[1] = 5;
    CRTruss hip;
    hip.m_Type = CRTrussType(0, 2);
    hip.m_Pnt[0] = CGPoint(1000, -1000, 0);
    hip.m_Pnt[1] = CGPoint(3000, 1000, 0);
    hip.m_dWidth = 45;
    m_doc.pGetTrussAr()->Add(&m_truss);
    m_doc.pGetTrussAr()->Add(&hip);
    m_doc.vSetCommonInt(55, 1);
    double d = 0.0;
    ASSERT_TRUE(m_truss.bGetHipSetback(1, d));
    // The hip crosses the member's axis at 2000; the setback is where the
    // nearer of its faces meets the member's faces.
    EXPECT_GT(d, 1900);
    EXPECT_LT(d, 2000);
    // Hips and hip corners need the project's staged hip ends.
    CRTruss stage;
    stage.m_Type = CRTrussType(0, 1);
    stage.m_Pnt[0] = CGPoint(0, 500, 0);
    stage.m_Pnt[1] = CGPoint(4000, 500, 0);
    m_doc.vSetCommonInt(25, 1);
    EXPECT_FALSE(stage.bGetHipSetback(0, d));
}

} // namespace

TEST_F(HipSetbacksTest, ASupportReferencedToTheHipLineSitsAtTheHipSetback)
{
    struct Case
    {
        const char* pszName;
        short nVariant;
        int nHipMethod, nMonoSetbacks;
        double dSide1, dSide0;
        int nKind;
        double dLength, dExpected;
    };
    // 6000 long, no roof over it: both setbacks part at its middle; start extension 50.
    const Case aCases[] = {
        {"a support measured otherwise keeps its length", 1, 2, 0, 800, 1200, 3, 1000, 1000},
        {"a main truss has no hip setback", 0, 2, 0, 800, 1200, 4, 1000, 1000},
        {"hip method 1 keeps the length", 1, 1, 0, 800, 1200, 4, 1000, 1000},
        {"short of the middle: the side-1 setback", 1, 3, 0, 800, 1200, 5, 1000, 850},
        {"past the middle: the side-0 setback", 5, 2, 0, 800, 1200, 4, 4000, 1250},
        {"a hip mono stops at its setback", 3, 0, 1, 0, 900, 4, 1500, 900},
        {"a hip mono short of its setback", 8, 0, 1, 0, 900, 5, 500, 500},
        {"hip monos without setbacks in the project", 3, 0, 0, 0, 900, 4, 1500, 1500},
    };
    for (const Case& c : aCases)
    {
        CRTruss& t = StraightMember(c.nVariant, c.dSide1, c.dSide0);
        m_doc.vSetCommonInt(25, c.nHipMethod);
        m_doc.vSetCommonInt(55, c.nMonoSetbacks);
        EXPECT_NEAR(t.dGetHipSetbackLength(&m_doc, c.nKind, c.dLength), c.dExpected, 1e-6) << c.pszName;
        EXPECT_NEAR(t.dGetSupportStation(&m_doc, c.nKind, c.dLength), c.dExpected, 1e-6) << c.pszName;
    }
    CRTruss& lone = Member(1, 800);
    m_doc.vSetCommonInt(25, 2);
    double d = 0.0;
    if (!lone.bGetHipSetback(0, d))
        EXPECT_NEAR(lone.dGetHipSetbackLength(&m_doc, 4, 3000), 800, 1e-6) << "one setback alone is taken";
    EXPECT_NEAR(lone.dGetHipSetbackLength(nullptr, 4, 3000), 3000, 1e-6) << "no project, no rule";
}

// Two storeys: the only roof over a staged hip of the floor below (layer 0)
// is the floor above's (layer 1), its ridge 500 along the hip. The hip's
// setbacks part at that ridge only while roof planes of all layers count
// (setting 161 at 1); apart, they part at its middle as without a roof.
TEST_F(HipSetbacksTest, BothSetbacksPartAtTheRidgeOfTheHipsStorey)
{
    const double z = 2400.0 + 1500.0 * std::tan(30.0 * M_PI / 180.0);
    CRRoofPlane plane;
    pAddTestSurface(m_doc, &plane, {{-1000, 3000, 2400}, {-1000, -3000, 2400}, {500, -3000, z}, {500, 3000, z}}, 30.0);
    pAddTestSurface(m_doc, &plane, {{6000, -3000, 2400}, {6000, 3000, 2400}, {500, 3000, z}, {500, -3000, z}}, 9.0);
    plane.vSetLayer(1);
    m_doc.pGetRoofPlaneAr()->Add(&plane);
    CRTruss& t = StraightMember(1, 800, 1200);
    m_doc.vSetCommonInt(25, 3);
    const struct
    {
        const char* pszName;
        int nPlanesTogether;
        double dExpected;
    } aCases[] = {
        {"planes apart: short of the middle, the side-1 setback", 0, 850},
        {"planes together: past the ridge, the side-0 setback", 1, 1250},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(161, c.nPlanesTogether);
        EXPECT_NEAR(t.dGetHipSetbackLength(&m_doc, 5, 1000), c.dExpected, 1e-6);
    }
    m_doc.pGetRoofPlaneAr()->RemoveAll();
}

// A hip corner's list takes the setback of the side its chamfer decides;
// a corner chamfered at neither end takes side 1, as a Hip mono does, and
// a member without that side's setback adds nothing.
TEST_F(HipSetbacksTest, AHipCornerCollectsTheSetbackOfItsChamferSide)
{
    CRTruss& own = Member(5, 1800, 600);
    Member(5, 1200, 300);
    Member(5, -1.0, 900);
    EXPECT_EQ(own.nGetHipCornerChamferEnd(&m_doc), 0);
    EXPECT_EQ(Collect(own), (std::vector<double>{1800, 1200}));
    EXPECT_EQ(m_aB.GetSize(), 0) << "only a Hip keeps a second list";
}

// The stage a member stands at among the stations of its design: 2400 is
// stage 0 and 1200 stage 1 below; a value no station is near is stage 0.
TEST_F(HipSetbacksTest, AMembersStageIsTheFirstStationNearItsOwnValue)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        double dSide1, dSide0;
        double x;
        int nStage;
    };
    const Case aCases[] = {
        {"hip at the smaller setback", 0, 1, 1200, 2400, 0, 1},
        {"hip at the larger setback", 0, 1, 2400, 1200, 0, 0},
        {"hip mono 1200 from its far end", 0, 3, 1200, -1, 4800, 1},
        {"plated frame 2400 from its far end", 0, 8, 1200, -1, 3600, 0},
        {"hip mono far from every station", 0, 3, 1200, -1, 0, 0},
        {"hip corner without supports takes end 1", 0, 5, 1200, 2400, 0, 1},
        {"common truss", 0, 0, 1200, 1200, 0, 0},
        {"jack of another family", 5, 1, 1200, 1200, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_aList.RemoveAll();
        Member(c.nVariant, 2400, 2400);
        Member(c.nVariant, 1200, 1200);
        CRTruss& own = StraightMember(c.nVariant, c.dSide1, c.dSide0);
        own.m_Type = CRTrussType(c.nFamily, c.nVariant);
        EXPECT_EQ(nGetHipStationIndex(&own, m_aList, CGPoint(c.x, 0)), c.nStage);
    }
    EXPECT_EQ(nGetHipStationIndex(nullptr, m_aList, CGPoint(0, 0)), 0);
}
