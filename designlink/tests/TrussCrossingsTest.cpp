// What a drawn member does to the members it meets: noggins cut between
// joists and ends over the limit fixed.
#include <gtest/gtest.h>

#include "designlink/TrussCrossings.h"
#include "designlink/TrussGeometryQueries.h"
#include "core/GPointArray.h"
#include "loads/tests/LoadsTestSupport.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "truss/TrussAr.h"

#include <memory>
#include <vector>

namespace
{
class TrussCrossingsTest : public OwnedTrussTest
{
};
} // namespace

TEST_F(TrussCrossingsTest, NogginLinesAreCutBetweenJoistsAndRimBoardsOnly)
{
    pAdd(CGPoint(1000, -500), CGPoint(1000, 500), 8, 0);
    pAdd(CGPoint(2000, -500), CGPoint(2000, 500), 5, 18);
    pAdd(CGPoint(3000, -500), CGPoint(3000, 500), 0, 0); // cuts only a rim board
    CGPointArray aNoggin;
    aNoggin.Add(CGPoint(0, 0));
    aNoggin.Add(CGPoint(4000, 0));
    vSplitAcrossTrusses(m_doc.get(), 5, 16, aNoggin);
    const double adExpected[] = {0, 977.5, 1022.5, 1977.5, 2022.5, 4000};
    ASSERT_EQ(aNoggin.GetSize(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(aNoggin[i].x, adExpected[i], 1e-6) << i;

    CGPointArray aRim;
    aRim.Add(CGPoint(0, 0));
    aRim.Add(CGPoint(4000, 0));
    vSplitAcrossTrusses(m_doc.get(), 5, 18, aRim);
    EXPECT_EQ(aRim.GetSize(), 8);

    CGPointArray aClear;
    aClear.Add(CGPoint(0, 5000));
    aClear.Add(CGPoint(4000, 5000));
    vSplitAcrossTrusses(m_doc.get(), 5, 16, aClear);
    EXPECT_EQ(aClear.GetSize(), 2);
}

// Two storeys: a noggin drawn on the current layer (0) over a joist of the
// floor below (layer 1) is cut by it only while storeys work together
// (setting 164 at 1).
TEST_F(TrussCrossingsTest, ANogginIsCutOnlyByTheJoistsOfItsStorey)
{
    pAdd(CGPoint(1000, -500), CGPoint(1000, 500), 8, 0)->vSetLayer(1);
    for (int nTogether : {0, 1})
    {
        SCOPED_TRACE(nTogether);
        m_doc->vSetCommonInt(164, nTogether);
        CGPointArray aNoggin;
        aNoggin.Add(CGPoint(0, 0));
        aNoggin.Add(CGPoint(4000, 0));
        vSplitAcrossTrusses(m_doc.get(), 5, 16, aNoggin);
        EXPECT_EQ(aNoggin.GetSize(), nTogether == 1 ? 4 : 2);
    }
}

TEST_F(TrussCrossingsTest, EndsOverTheLimitBecomeFixed)
{
    CRTruss* pTruss = pAdd(CGPoint(0, 0), CGPoint(1000, 0));
    pTruss->m_dEndValue[0] = 0.9;
    pTruss->m_dEndValue[1] = 0.91;
    pTruss->m_nEndType[0] = pTruss->m_nEndType[1] = 3;
    vFixExtendedEnds(pTruss);
    EXPECT_EQ(pTruss->m_nEndType[0], 3);
    EXPECT_EQ(pTruss->m_nEndType[1], 0);
    EXPECT_EQ(pTruss->m_nEndState[1], 2);
}

TEST_F(TrussCrossingsTest, JoistLevels)
{
    m_doc->pGetCommon()->vSetReal(60, 2450.0);
    EXPECT_DOUBLE_EQ(dGetJoistLevel(m_doc.get(), nullptr), 2450.0);
    CRTruss* pJoist = pAdd(CGPoint(0, 0), CGPoint(1000, 0), 8, 0);
    // A fixed level stands by itself: the member's own end level is not added
    // to it a second time.
    pJoist->m_dSupportLevel = 2700.0;
    pJoist->m_dEndHeight[0] = 2700.0;
    pJoist->m_bSupportLevelRelative = 1;
    EXPECT_DOUBLE_EQ(dGetJoistLevel(m_doc.get(), pJoist), 2700.0);
    // Kept over its supports, with none under it: the project's wall height
    // under the level.
    pJoist->m_dSupportLevel = 50.0;
    pJoist->m_bSupportLevelRelative = 0;
    EXPECT_DOUBLE_EQ(dGetJoistLevel(m_doc.get(), pJoist), m_doc->dGetCommonReal(2) + 50.0);

}

TEST_F(TrussCrossingsTest, PostsWhereATrussCrossesOrRunsAlongItsSupport)
{
    CRTruss* pSupport = pAdd(CGPoint(0, 0), CGPoint(5000, 0));
    CRTruss* pCrossing = pAdd(CGPoint(1000, -1000), CGPoint(1000, 1000));
    CObArray aSupports, aPosts;
    aSupports.Add(pSupport);
    pCrossing->vNotifyTrussChanged(aSupports, aPosts);
    ASSERT_EQ(aPosts.GetSize(), 1);
    auto* pPost = static_cast<CRTruss*>(aPosts[0]);
    vAdopt(pPost);
    EXPECT_EQ(pPost->m_Type, CRTrussType(5, 10));
    EXPECT_EQ(pPost->m_nPlies, 2);
    EXPECT_NEAR(std::fabs(pPost->m_Pnt[0].y - pPost->m_Pnt[1].y), 45.0, 1e-6);

    // A truss lying against the support's left face gets a post at the
    // middle of their common length, 200 long along the support.
    CRTruss* pBeside = pAdd(CGPoint(1000, 45), CGPoint(3000, 45));
    aPosts.RemoveAll();
    pBeside->vNotifyTrussChanged(aSupports, aPosts);
    ASSERT_EQ(aPosts.GetSize(), 1);
    pPost = static_cast<CRTruss*>(aPosts[0]);
    vAdopt(pPost);
    EXPECT_NEAR(pPost->m_Pnt[0].x, 1900.0, 1e-6);
    EXPECT_NEAR(pPost->m_Pnt[1].x, 2100.0, 1e-6);

    CRTruss* pFar = pAdd(CGPoint(1000, 400), CGPoint(3000, 400));
    aPosts.RemoveAll();
    pFar->vNotifyTrussChanged(aSupports, aPosts);
    EXPECT_EQ(aPosts.GetSize(), 0);
}

TEST_F(TrussCrossingsTest, ADrawnMemberLeavesAMarkOfAnotherDesign)
{
    CRTruss* pOld = pAdd(CGPoint(0, 0), CGPoint(5000, 0));
    pOld->vSetMark("T1");
    CRTruss* pSame = pAdd(CGPoint(0, 1000), CGPoint(5000.05, 1000));
    pSame->vSetMark("t1");
    CRTrussAr aNew;
    aNew.Add(pSame);
    EXPECT_FALSE(bRegroupTrussMarks(m_doc.get(), aNew));
    EXPECT_EQ(pSame->m_strMark, "t1");

    CRTruss* pLonger = pAdd(CGPoint(0, 2000), CGPoint(6000, 2000));
    pLonger->vSetMark("T1");
    aNew.RemoveAll();
    aNew.Add(pLonger);
    EXPECT_TRUE(bRegroupTrussMarks(m_doc.get(), aNew));
    EXPECT_NE(pLonger->m_strMark.CompareNoCase("T1"), 0);
    EXPECT_FALSE(pLonger->m_strMark.IsEmpty());
}
