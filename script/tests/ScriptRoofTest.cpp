// Roofs and framed members of the design script: manual roofs take their
// pitch from the third point and are turned and rotated onto their eave,
// the roof type reaches every surface, combined roofs get a surface on each
// sloped edge and their height at the given point, and layout blocks place
// members that get free marks.
#include "script/tests/ScriptTestSupport.h"

#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

#include <cmath>

class ScriptRoofTest : public ScriptTestBase
{
protected:
    CRRoofSurface* pSurface(int nPlane, int nSurface)
    {
        CRRoofPlane* pPlane = pNth<CRRoofPlane>(nPlane);
        return pPlane != nullptr ? pPlane->pGetSurface(nSurface) : nullptr;
    }
};

TEST_F(ScriptRoofTest, AManualRoofTakesItsPitchFromTheThirdPointInEitherTurn)
{
    const char* const apszRoofs[] = {
        "StartManRoof 0,0,0\nNextManPnt 10000,0,0\nNextManPnt 10000,5000,2500\nNextManPnt 0,5000,2500\nEndManRoof\n",
        // Clockwise, and the ridge given first: reversed and rotated onto the eave.
        "StartManRoof 0,5000,2500\nNextManPnt 10000,5000,2500\nNextManPnt 10000,0,0\nNextManPnt 0,0,0\nEndManRoof\n",
    };
    for (const char* pszRoof : apszRoofs)
    {
        SCOPED_TRACE(pszRoof);
        vDeleteTarget();
        vRun(pszRoof);
        ASSERT_EQ(nCount<CRRoofPlane>(), 1);
        CRRoofSurface* p = pSurface(0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->m_dPlaneAngle, std::atan2(2500.0, 5000.0) * 180.0 / 3.14159265358979, 0.01);
        EXPECT_NEAR(p->dGetBaseHeight(0), 0.0, 1e-9);
        EXPECT_NEAR(p->dGetBaseHeight(1), 0.0, 1e-9);
    }
}

TEST_F(ScriptRoofTest, TheRoofTypeReachesEverySurfaceAndTypeTwoIsVirtual)
{
    struct SCase
    {
        int nType;
        short nKind;
        bool bVirtual;
    } aCases[] = {{1, 1, false}, {2, 0, true}, {3, 0, false}, {-1, 0, false}};
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.nType);
        vDeleteTarget();
        vRun("SetRoofType " + std::to_string(c.nType)
             + "\nStartCombinedRoof 0,0\nNextCombinedPnt 8000,0,30\nNextCombinedPnt 8000,6000,90\n"
               "NextCombinedPnt 0,6000,30\nNextCombinedPnt 0,0,90\nEndCombinedRoofZ 4000,0,0\n");
        ASSERT_EQ(nCount<CRRoofPlane>(), 1);
        CRRoofPlane* pPlane = pNth<CRRoofPlane>(0);
        ASSERT_EQ(pPlane->nGetSurfaceCount(), 2) << "the two eaves slope, the gables do not";
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(pPlane->pGetSurface(i)->nGetSurfaceKind(), c.nKind);
            EXPECT_EQ(pPlane->pGetSurface(i)->bIsVirtual(), c.bVirtual);
        }
    }
}

TEST_F(ScriptRoofTest, ACombinedRoofNeedsAClosedOutlineAndABuilder)
{
    // Open outline, end without a start, start without items.
    vRun("StartCombinedRoof 0,0\nNextCombinedPnt 8000,0,30\nNextCombinedPnt 8000,6000,30\nEndCombinedRoofZ 1,1,0\n"
         "EndCombinedRoofZ 1,1,0\nStartCombinedRoof 5\nNextCombinedPnt 1,1,30\nEndCombinedRoofCant 1,1,0\n");
    EXPECT_EQ(nCount<CRRoofPlane>(), 0);
}

TEST_F(ScriptRoofTest, AManualRoofInACatchBlockIsSkippedOnceARoofComplexWasAccepted)
{
    const std::string strCatch = "StartCatchManRoof\nStartManRoof 0,0,0\nNextManPnt 10000,0,0\n"
                                 "NextManPnt 10000,5000,2500\nNextManPnt 0,5000,2500\nEndManRoof\nEndCatchManRoof\n";
    vRun(strCatch);
    EXPECT_EQ(nCount<CRRoofPlane>(), 1) << "nothing was caught: the catch block's roof is made";

    vDeleteTarget();
    vRun("StartRoofComplex\nAddRoofToComplex 0,0,0,8000,0,0,30\nAddRoofToComplex 8000,0,0,8000,6000,0,90\n"
         "AddRoofToComplex 8000,6000,0,0,6000,0,30\nAddRoofToComplex 0,6000,0,0,0,0,90\nEndRoofComplex\n"
         + strCatch);
    ASSERT_EQ(nCount<CRRoofPlane>(), 1) << "the complex alone";
    EXPECT_EQ(pNth<CRRoofPlane>(0)->nGetSurfaceCount(), 2);
}

TEST_F(ScriptRoofTest, LayoutBlocksPlaceMembersWithFreeMarks)
{
    vRun("TrussLayoutStart\nPosleft := 1000 , 200\nPosRight:=1000,6200\nMainType:=0\nSubType:=0\nPly:=2\n"
         "TrussLayoutEnd\nTrussLayoutStart\nMainType:=0\nSubType:=0\nTrussLayoutEnd\n"
         "TrussLayoutStart\nPosLeft:=0,0\nTrussLayoutEnd\nTrussLayoutStart\nMainType:=0\nSubType:=0\n");
    ASSERT_EQ(nCount<CRTruss>(), 2) << "one block lacks its type, the last its end word";
    CRTruss* pFirst = pNth<CRTruss>(0);
    EXPECT_DOUBLE_EQ(pFirst->m_Pnt[0].x, 1000.0);
    EXPECT_DOUBLE_EQ(pFirst->m_Pnt[0].y, 200.0);
    EXPECT_DOUBLE_EQ(pFirst->m_Pnt[1].y, 6200.0);
    EXPECT_EQ(pFirst->m_nPlies, 2);
    CRTruss* pSecond = pNth<CRTruss>(1);
    EXPECT_EQ(pSecond->m_nPlies, 1);
    EXPECT_EQ(pSecond->m_nRefLine, 1);
    EXPECT_FALSE(pFirst->m_strMark.IsEmpty());
    EXPECT_NE(pFirst->m_strMark, pSecond->m_strMark);
}
