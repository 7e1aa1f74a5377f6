// Joints of a designed truss read from its design file, and the load
// dependency written back for the design program.
#include <gtest/gtest.h>

#include "designlink/DesignOrder.h"
#include "designlink/RZolJoint.h"
#include "loads/RTrussAuxData.h"
#include "trussdata/tests/DesignFileTestSupport.h"

#include <memory>
#include <vector>

TEST(ZolJoint, LinesOfSevenToElevenFields)
{
    CRZolJoint j;
    ASSERT_TRUE(j.bParse("4, 100, 0, 1, 250, 1200, 1"));
    EXPECT_EQ(j.m_nType, 4);
    EXPECT_EQ(j.m_nSide, 1);
    EXPECT_EQ(j.m_dMainDist, 250.0);
    EXPECT_EQ(j.m_dMainHeight, 1200.0);
    EXPECT_EQ(j.m_nLongitudinal, 0);
    EXPECT_EQ(j.m_dThirdDist, 100.0);
    EXPECT_EQ(j.m_dThirdHeight, 0.0);
    EXPECT_EQ(j.m_dSlope, 0.0);

    ASSERT_TRUE(j.bParse("7,10,20,2,30,40,0,1,50,60,12.5"));
    EXPECT_TRUE(j.bIsLongitudinal());
    EXPECT_EQ(j.m_dThirdDist, 50.0);
    EXPECT_EQ(j.m_dThirdHeight, 60.0);
    EXPECT_EQ(j.m_dSlope, 12.5);

    ASSERT_TRUE(j.bParse("8,10,20,2,30,40,0,1,50,60"));
    EXPECT_EQ(j.m_dThirdDist, 10.0) << "eight to ten fields keep the first point as the third";
    EXPECT_FALSE(j.bParse("4,100,0,1,250,1200"));
}

TEST(ZolJoint, TestsAndPoints)
{
    CRZolJoint j;
    ASSERT_TRUE(j.bParse("12,0,0,3,150,300,0"));
    EXPECT_TRUE(j.bIsSpecialType());
    EXPECT_FALSE(j.bIsChordJoint());
    EXPECT_TRUE(j.bIsTopSide());
    EXPECT_TRUE(j.bIsBottomSide());
    EXPECT_TRUE(j.bIsShown(false, true));
    EXPECT_FALSE(j.bIsShown(false, false));
    j.m_dMainDist = 99.5;
    EXPECT_TRUE(j.bIsWithin(100, 200));
    j.m_dMainDist = 200.9;
    EXPECT_TRUE(j.bIsWithin(100, 200));
    j.m_dMainDist = 98.9;
    EXPECT_FALSE(j.bIsWithin(100, 200));

    CRZolJoint top, bottom;
    ASSERT_TRUE(top.bParse("7,0,0,1,500,900,1"));
    ASSERT_TRUE(bottom.bParse("8,0,0,2,500.05,0,1"));
    EXPECT_TRUE(top.bIsTypePair7And8(bottom));
    CRZolJointAr aJoints;
    aJoints.Add(&top);
    aJoints.Add(&bottom);
    const CGPoint o(1000, 2000, 100);
    const CGPoint p = top.GetPointAt(o, 90);
    EXPECT_NEAR(p.x, 1000, 1e-9);
    EXPECT_NEAR(p.y, 2500, 1e-9);
    EXPECT_NEAR(p.z, 1000, 1e-9);
    EXPECT_NEAR(bottom.GetPointAtShifted(o, 0, aJoints).x, 1500.06, 1e-9);
    EXPECT_NEAR(top.GetPointAtShifted(o, 0, aJoints).x, 1500, 1e-9);

    CGPointArray aPnts, a14;
    vGetFlaggedJointPoints(aJoints, 1, o, 0, aPnts, a14);
    ASSERT_EQ(aPnts.GetSize(), 1);
    EXPECT_NEAR(aPnts[0].x, 1500.05, 1e-9);
    aPnts.RemoveAll();
    vGetFlaggedJointPoints(aJoints, 2, o, 0, aPnts, a14);
    ASSERT_EQ(aPnts.GetSize(), 1);
    EXPECT_NEAR(aPnts[0].z, 1000, 1e-9);
    EXPECT_EQ(a14.GetSize(), 0);
}

class ZolJointFileTest : public DesignFileTest
{
};

TEST_F(ZolJointFileTest, JointsAreReadInKeyOrderSkippingBadLines)
{
    WriteDesignFile("[Geo_Zol]\r\nJnt_No=4\r\nJnt_1=4,100,0,1,250,1200,1\r\nJnt_2=\r\nJnt_3=1,2,3\r\n"
                    "Jnt_4=5,0,0,2,700,0,0\r\n");
    CRZolJointAr aJoints;
    vReadZolJoints(File(), aJoints);
    ASSERT_EQ(aJoints.GetSize(), 2);
    EXPECT_EQ(aJoints[0]->m_dMainDist, 250.0);
    EXPECT_EQ(aJoints[1]->m_dMainDist, 700.0);
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
        delete aJoints[i];
    CRZolJointAr aNone;
    vReadZolJoints(File("T9"), aNone);
    EXPECT_EQ(aNone.GetSize(), 0);
}

TEST_F(ZolJointFileTest, LoadDependencyNamesTheTrussesToAnalyseFirst)
{
    // T1 carries G2, a truss outside the request whose loads are open.
    CRTruss g;
    g.m_strMark = g.m_strDesignName = "G2";
    g.pGetAuxData()->m_aCarriers.Add({&m_truss, 0});
    m_doc.pGetTrussAr()->Add(&m_truss);
    m_doc.pGetTrussAr()->Add(&g);
    WriteDesignFile("[Load_Trans]\r\nOK=0\r\n");
    vWriteLoadDependency(&m_doc, &m_truss);
    EXPECT_EQ(Key("Load_Trans", "Depend"), CString("G2"));

    // Once the design program confirmed G2's loads nothing is left to analyse.
    WriteDesignFile("[Load_Trans]\r\nOK=1\r\n", "G2");
    vWriteLoadDependency(&m_doc, &m_truss);
    EXPECT_EQ(Key("Load_Trans", "Depend"), CString(""));
    m_doc.pGetTrussAr()->RemoveAll();
}

// A truss without a dormer takes the size of an opening along it from its
// design's joints: the first joint of side 0 and the end joint of end 0,
// by the heights the design gives them.
TEST_F(ZolJointFileTest, AnOpeningAlongATrussWithoutADormerMeasuresFromItsJoints)
{
    PlaceStraightMember();
    struct Case
    {
        const char* pszName;
        const char* pszJoints;
        int nWhich;
        double dExpected;
    };
    // Side 0 at 3000, 2500 high, listed before the one at 1000: the first
    // listed counts. The bottom joints at both ends are 300 high.
    const char* pszJoints = "Jnt_No=4\r\nJnt_1=1,0,0,2,5900,300,0\r\nJnt_2=4,0,0,0,3000,2500,0\r\n"
                            "Jnt_3=4,0,0,0,1000,2000,0\r\nJnt_4=1,0,0,2,100,300,0\r\n";
    const Case aCases[] = {
        {"the height is the mean of the two joints' heights", pszJoints, 1, 1400.0},
        {"the width is the first joint's height above the end joint", pszJoints, 0, 2200.0},
        {"without a joint of side 0 there is nothing to measure",
         "Jnt_No=2\r\nJnt_1=1,0,0,2,100,300,0\r\nJnt_2=1,0,0,1,1000,2000,0\r\n", 1, 0.0},
        {"without joints neither", "Jnt_No=0\r\n", 1, 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        WriteDesignFile(std::string("[Geo_Zol]\r\n") + c.pszJoints);
        m_doc.vReadZqiData("T1");
        EXPECT_NEAR(m_truss.dGetOpeningDim(&m_doc, c.nWhich), c.dExpected, 1e-9);
    }
    m_doc.pGetTrussAr()->RemoveAll();
}

// The stretches between the joints of a side and the two end joints, at
// stations along the truss and the level given.
TEST_F(ZolJointFileTest, JointStretchesRunBetweenTheSidesJointsAndTheEndJoints)
{
    PlaceStraightMember();
    WriteDesignFile("[Geo_Zol]\r\nJnt_No=5\r\nJnt_1=1,0,0,2,5900,300,0\r\nJnt_2=4,0,0,1,4000,1500,0\r\n"
                    "Jnt_3=4,0,0,1,2000,1500,0\r\nJnt_4=4,0,0,0,3000,2500,0\r\nJnt_5=1,0,0,2,100,300,0\r\n");
    m_doc.vReadZqiData("T1");
    const CArray<CRZolJoint*, CRZolJoint*>* pJoints = m_doc.pFindZolJoint("T1");
    ASSERT_NE(pJoints, nullptr);
    struct Case
    {
        const char* pszName;
        int nSide;
        std::vector<double> aStations;
        double dLevel;
    };
    // Stations from the first: the end joints at 100 and 5900 close the run.
    const Case aCases[] = {
        {"side 1: in order along the truss whatever the list's order", 1, {0, 1900, 1900, 3900, 3900, 5800}, 50},
        {"side 2 takes side 0 too and stands at its first joint's level", 2,
         {0, 0, 0, 2900, 2900, 5800, 5800, 5800}, 2550},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGPointArray aOut;
        ASSERT_TRUE(m_truss.bGetJointStretches(&m_doc, *pJoints, c.nSide, aOut, 50.0));
        ASSERT_EQ(aOut.GetSize(), INT_PTR(c.aStations.size()));
        for (INT_PTR i = 0; i < aOut.GetSize(); ++i)
        {
            EXPECT_NEAR(aOut[i].x - aOut[0].x, c.aStations[size_t(i)], 1e-6) << i;
            EXPECT_NEAR(aOut[i].y, c.dLevel, 1e-6) << i;
        }
    }
    CRZolJointAr aNone;
    CGPointArray aOut;
    EXPECT_TRUE(m_truss.bGetJointStretches(&m_doc, aNone, 1, aOut, 0.0)) << "the end joints alone make one stretch";
    EXPECT_EQ(aOut.GetSize(), 2);
    m_doc.pGetTrussAr()->RemoveAll();
}
