/*
 * Runs dimension blocks of a design script and checks the dimension lines they produce. The first
 * test feeds a block straight to CRDimensionParser; those that follow run whole scripts through
 * the fixture and look at the objects left in m_aTarget, and the last asks the object-kind rule
 * directly. A block's points are tied to objects made by the same script, so walls and lines have
 * to be there for a dimension to come out. Points that find no object are dropped, and a linear
 * dimension left with fewer than two is not made.
 */
#include "script/tests/ScriptTestSupport.h"

#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "drawing/RPolygon.h"
#include "drawing/RRectangle.h"
#include "project/RCommon.h"
#include "script/RDimensionParser.h"
#include "walls/RWall.h"

#include "platform/afx/AfxFile.h"

#include <gtest/gtest.h>

class ScriptDimensionTest : public ScriptTestBase
{
protected:
    CRMLine* pLine() { return pNth<CRMLine>(0); }
};

TEST_F(ScriptDimensionTest, BlockReading)
{
    // The block mixes good and bad lines. The semicolon line is ignored, while "scale := 50"
    // counts despite its case and blanks. The three lines around 100,200 end in a single point.
    // DimensionAngleEnd does not close a block of this kind, so POS4 is still read.
    WriteHostFile(DrivePath("d/jobs/s/b.txt"), "; Scale:=7\nscale := 50\nTextHeight:=12.5\nDirection:=3.9\n"
                                                "Location:=100\nPOS1:=100,200\nPOSa:=100,200,1\nPos2:=100.005,200.005,3\n"
                                                "POS3:=5, 6, 2, 1\nDimensionAngleEnd\nPOS4:=7,8,1\nDimensionLineEnd\n"
                                                "POS5:=9,9,1\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open("D:\\jobs\\s\\b.txt", CFile::modeRead | CFile::typeText));
    CRDimensionParser parser(m_pDoc, CRDimensionParser::KIND_LINE);
    // The project's values are checked before reading, because the block's TextHeight replaces the
    // first of them with 12.5.
    EXPECT_DOUBLE_EQ(parser.m_dTextHeight, m_pDoc->dGetCommonReal(5));
    EXPECT_DOUBLE_EQ(parser.m_dStrutLength, m_pDoc->dGetCommonReal(6));
    parser.vReadBlock(file);
    EXPECT_DOUBLE_EQ(parser.m_dScale, 50.0);
    EXPECT_DOUBLE_EQ(parser.m_dTextHeight, 12.5);
    // A direction of 3.9 is cut to 3, not rounded to 4.
    EXPECT_EQ(parser.m_nDirection, 3);
    // Location needs two numbers; with one it stays at the origin.
    EXPECT_DOUBLE_EQ(parser.m_ptLocation.x, 0.0);
    ASSERT_EQ(parser.m_aPoints.size(), 3u);
    EXPECT_EQ(parser.m_aPoints[0].nKind, 1);
    EXPECT_EQ(parser.m_aPoints[0].nSecondKind, 0);
    EXPECT_EQ(parser.m_aPoints[1].nKind, 2);
    EXPECT_EQ(parser.m_aPoints[1].nSecondKind, 1);
    EXPECT_DOUBLE_EQ(parser.m_aPoints[2].x, 7.0);
    CString strRest;
    EXPECT_TRUE(file.ReadString(strRest));
    // Reading ends right behind DimensionLineEnd, so the script's next line is still there for
    // whoever goes on with the file.
    EXPECT_EQ(strRest, CString("POS5:=9,9,1"));
    EXPECT_TRUE(CRDimensionParser(m_pDoc, 7).bIsEnd("anything"));
}

TEST_F(ScriptDimensionTest, WallEndsGiveALineOfTwoEndPoints)
{
    // The two blocks measure the same wall. The first has valid settings; the second has a scale
    // below 1, a direction out of range and no Location, so it shows what a line falls back to.
    vRun("StartWall 0,0\nEndWall 4000,0\nDimensionLineStart\nPOS1:=0,0,1\nPOS2:=4000,0,1\nLocation:=2000,-500\n"
         "Scale:=50\nDirection:=0\nDimensionLineEnd\nDimensionLineStart\nPOS1:=0,0,1\nPOS2:=4000,0,1\n"
         "Scale:=0.5\nDirection:=7\nProgressive:=1\nDimensionLineEnd\n");
    ASSERT_EQ(nCount<CRMLine>(), 2);
    CRMLine* pFirst = pNth<CRMLine>(0);
    ASSERT_EQ(pFirst->m_MPointAr.GetSize(), 2);
    EXPECT_NE(dynamic_cast<CRMPointEnd*>(pFirst->m_MPointAr[0]), nullptr);
    EXPECT_EQ(pFirst->m_nType, 1);
    EXPECT_EQ(pFirst->m_nDirection, 0);
    EXPECT_NE(pFirst->m_pAlignPoint1, nullptr);
    EXPECT_NE(pFirst->m_pAlignPoint2, nullptr);
    EXPECT_EQ(pFirst->m_Scaling, CRScaleRatio(50));
    EXPECT_DOUBLE_EQ(pFirst->m_dTextHeight, m_pDoc->dGetCommonReal(5));
    CRMLine* pSecond = pNth<CRMLine>(1);
    // The scale 0.5 ends as 1, Progressive turns type 1 into type 3, and direction 7 leaves the
    // value a new CRMLine has.
    EXPECT_EQ(pSecond->m_Scaling, CRScaleRatio(1));
    EXPECT_EQ(pSecond->m_nType, 3);
    EXPECT_EQ(pSecond->m_nDirection, CRMLine().m_nDirection);
    EXPECT_EQ(pSecond->m_pAlignPoint1, nullptr);
    // The lines come after everything else.
    EXPECT_NE(dynamic_cast<CRMLine*>(m_aTarget[m_aTarget.GetSize() - 1]), nullptr);
}

TEST_F(ScriptDimensionTest, PointsFindTheirObjectsOrTheLineIsLeftOut)
{
    // A wall of an earlier script is not in this script's objects.
    vRun("StartWall 0,0\nEndWall 4000,0\n");
    CObArray aEarlier;
    aEarlier.Append(m_aTarget);
    // RemoveAll drops the pointers without deleting the objects. aEarlier holds them from here on,
    // and the loop below deletes them.
    m_aTarget.RemoveAll();
    vRun("DimensionLineStart\nPOS1:=0,0,1\nPOS2:=4000,0,1\nDimensionLineEnd\n"
         "DimensionAngleStart\nPOS1:=0,0,1\nPOS2:=1,0,1\nPOS3:=2,0,1\nPOS4:=3,0,1\nDimensionAngleEnd\n");
    EXPECT_EQ(m_aTarget.GetSize(), 0);
    for (INT_PTR i = 0; i < aEarlier.GetSize(); ++i)
        delete aEarlier[i];

    // 500,0 lies halfway along both lines, so the level block gets a middle point.
    vRun("LINE 0,0,1000,0\nLINE 500,-500,500,500\nDimensionZLevelStart\nPOS:=500,0,5\nDimensionZLevelEnd\n"
         "DimensionLineStart\nPOS1:=0,0,2,2\nPOS2:=1000,0,5\nDimensionLineEnd\n");
    ASSERT_EQ(nCount<CRMLine>(), 1);
    EXPECT_EQ(pNth<CRMLine>(0)->m_nType, 6);
    ASSERT_EQ(pNth<CRMLine>(0)->m_MPointAr.GetSize(), 1);
    EXPECT_NE(dynamic_cast<CRMPointMiddle*>(pNth<CRMLine>(0)->m_MPointAr[0]), nullptr);
    // The linear block's first point finds no roof surface and no wall, so
    // one point is too few.
}

TEST_F(ScriptDimensionTest, RoofKindsFallBackToWallsAndSidesMeetInIntersections)
{
    // There is no roof surface, so POS1 with its roof kinds takes the wall end at 0,0. POS2 lies
    // inside both walls, not at an end of either: the second runs from -1000 to 3000 across the
    // first, and the point becomes their intersection.
    vRun("StartWall 0,0\nEndWall 5000,0\nStartWall 2000,-1000\nEndWall 2000,3000\n"
         "DimensionLineStart\nPOS1:=0,0,2,2\nPOS2:=2000,0,1,1\nDimensionLineEnd\n");
    ASSERT_EQ(nCount<CRMLine>(), 1);
    CRMLine* pLine = pNth<CRMLine>(0);
    ASSERT_EQ(pLine->m_MPointAr.GetSize(), 2);
    EXPECT_NE(dynamic_cast<CRMPointEnd*>(pLine->m_MPointAr[0]), nullptr);
    EXPECT_NE(dynamic_cast<CRMPointInter*>(pLine->m_MPointAr[1]), nullptr);
}

TEST_F(ScriptDimensionTest, EachObjectKindTakesItsOwnObjects)
{
    CRWall wall;
    CRLine line(CGPoint(0, 0), CGPoint(1000, 0));
    CRRectangle rectangle(CGPoint(0, 0), CGPoint(1000, 500));
    CRPolygon polygon;
    CObArray plain;
    // A row passes when the kind accepts or refuses its object as bTaken says. One wall serves
    // three rows, since it fits kinds 0 and 1 but not 2.
    struct Row { const char* pszName; CObject* pObject; int nKind; bool bTaken; } rows[] = {
        {"any measurable object for 0", &wall, 0, true},
        {"a wall for 1", &wall, 1, true},
        {"a wall is no roof surface", &wall, 2, false},
        {"a line for 5", &line, 5, true},
        {"a rectangle for 5", &rectangle, 5, true},
        {"a polygon for 5", &polygon, 5, true},
        {"nothing for 4", &line, 4, false},
        {"an object that cannot be measured", &plain, 0, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(bIsDimensionObjectKind(r.pObject, r.nKind), r.bTaken) << r.pszName;
}
