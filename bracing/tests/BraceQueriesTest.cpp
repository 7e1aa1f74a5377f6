// The trusses a brace crosses, the strongback crossings the layout fixed,
// the side the bridging stands on, the depth a brace takes from its truss
// and the cassette that holds it.
#include "bracing/RBrace.h"
#include "floor/RCassette.h"
#include "loads/RTrussAuxData.h"
#include "trussdata/RChord.h"
#include "trussdata/RDimensions.h"
#include "trussdata/tests/DesignFileTestSupport.h"

namespace
{
class BraceQueriesTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        m_other.m_Pnt[0] = CGPoint(0, 3000, 0);
        m_other.m_Pnt[1] = CGPoint(6000, 3000, 0);
        m_other.m_dWidth = 45.0;
        m_other.m_nRefLine = 1;
        m_doc.pGetTrussAr()->Add(&m_other);
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetBraceAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    // A designed bridging piece 40 square in plan around world (x, y).
    void AddBridging(CRTruss& truss, double x, double y, int nTypeCode = 0)
    {
        CGPoint o;
        truss.GetDesignOrigin(o, 1, -1);
        auto* pChord = new CRChord;
        pChord->m_nMemberKind = 10;
        pChord->m_nTypeCode = nTypeCode;
        for (double dx : {-20.0, 20.0})
            for (double dy : {-20.0, 20.0})
                pChord->m_SiteCutOutline.m_aPnts.Add(CGPoint(x + dx - o.x, y + dy - o.y, 0));
        truss.m_aChords.Add(pChord);
    }
    CRTruss m_other;
};

TEST_F(BraceQueriesTest, OnlyTrussesTheBraceLineCrossesAreFound)
{
    CRBrace brace(BRACE_STRONGBACK, CGPoint(1000, -500, 0), CGPoint(1000, 500, 0));
    CObArray aFound;
    EXPECT_TRUE(brace.bGetCrossedTrusses(*m_doc.pGetTrussAr(), aFound));
    ASSERT_EQ(aFound.GetSize(), 1);
    EXPECT_EQ(aFound[0], &m_truss);

    // An end lying on a truss counts as a crossing.
    CRBrace touching(BRACE_LONGITUDINAL, CGPoint(2000, 3000, 0), CGPoint(2000, 4000, 0));
    aFound.RemoveAll();
    EXPECT_TRUE(touching.bGetCrossedTrusses(*m_doc.pGetTrussAr(), aFound));
    ASSERT_EQ(aFound.GetSize(), 1);
    EXPECT_EQ(aFound[0], &m_other);

    CRBrace clear(BRACE_LONGITUDINAL, CGPoint(1000, 500, 0), CGPoint(1000, 2500, 0));
    aFound.RemoveAll();
    EXPECT_FALSE(clear.bGetCrossedTrusses(*m_doc.pGetTrussAr(), aFound));
}

TEST_F(BraceQueriesTest, FixedStrongbackTrussesAreThoseWithALayoutRecordAtTheCrossing)
{
    CRBrace brace(BRACE_STRONGBACK, CGPoint(1000, -500, 0), CGPoint(1000, 3500, 0));
    CObArray aFound;
    EXPECT_TRUE(brace.bGetFixedStrongbackTrusses(*m_doc.pGetTrussAr(), false, aFound));
    EXPECT_EQ(aFound.GetSize(), 2);

    CRStrongbackData layout, both;
    layout.m_nState = CRStrongbackData::STATE_LAYOUT_ONLY;
    layout.m_Pnt = CGPoint(1010, 5, 0);
    both.m_nState = CRStrongbackData::STATE_BOTH;
    both.m_Pnt = CGPoint(1000, 3000, 0);
    m_truss.pGetAuxData()->m_aStrongbacks.Add(layout);
    m_other.pGetAuxData()->m_aStrongbacks.Add(both);
    aFound.RemoveAll();
    EXPECT_TRUE(brace.bGetFixedStrongbackTrusses(*m_doc.pGetTrussAr(), true, aFound));
    ASSERT_EQ(aFound.GetSize(), 1);
    EXPECT_EQ(aFound[0], &m_truss);

    // A record more than 20 mm from the crossing does not count.
    m_truss.pGetAuxData()->m_aStrongbacks[0].m_Pnt = CGPoint(1030, 0, 0);
    aFound.RemoveAll();
    EXPECT_FALSE(brace.bGetFixedStrongbackTrusses(*m_doc.pGetTrussAr(), true, aFound));

    CRBrace longitudinal(BRACE_LONGITUDINAL, CGPoint(1000, -500, 0), CGPoint(1000, 3500, 0));
    aFound.RemoveAll();
    EXPECT_FALSE(longitudinal.bGetFixedStrongbackTrusses(*m_doc.pGetTrussAr(), false, aFound));
    EXPECT_EQ(aFound.GetSize(), 0);
}

TEST_F(BraceQueriesTest, TheStrongbackSideFollowsTheNearestBridgingOfTheCrossedTrusses)
{
    CRBrace brace(BRACE_STRONGBACK, CGPoint(1000, -500, 0), CGPoint(1000, 500, 0));
    brace.vSetSize(0.0, 0.0);
    EXPECT_EQ(brace.nGetStrongbackSide(), 2) << "no designed truss crossed";

    // The first placement point (0, 0) lies left of the line going +y, so
    // bridging at lower x stands on side A.
    AddBridging(m_truss, 3000, 0);
    EXPECT_EQ(brace.nGetStrongbackSide(), 2) << "too far from the line to count";
    AddBridging(m_truss, 960, 0, 1);
    EXPECT_EQ(brace.nGetStrongbackSide(), 2) << "a bridging piece of another kind does not count";
    AddBridging(m_truss, 960, 0);
    EXPECT_EQ(brace.nGetStrongbackSide(), 1);

    // The same side seen from the other end of the brace.
    CRBrace reversed(BRACE_STRONGBACK, CGPoint(1000, 500, 0), CGPoint(1000, -500, 0));
    reversed.vSetSize(0.0, 0.0);
    EXPECT_EQ(reversed.nGetStrongbackSide(), 1);

    // A second truss voting for the other side makes a tie, and a tie is 2.
    CRBrace both(BRACE_STRONGBACK, CGPoint(1000, -500, 0), CGPoint(1000, 3500, 0));
    both.vSetSize(0.0, 0.0);
    AddBridging(m_other, 1040, 3000);
    EXPECT_EQ(both.nGetStrongbackSide(), 2);

    vSetForcedDoc(nullptr);
    EXPECT_EQ(both.nGetStrongbackSide(), 1) << "without a document";
    vSetForcedDoc(&m_doc);
}

// Two storeys crossed by one strongback line in plan: T1 below (layer 0,
// at 0) with its bridging on side A, the joist above (layer 1, at 2700)
// with its bridging on side B. The members a strongback braces are those
// it crosses at their level; their storey votes, whichever layer the
// strongback was made on (the frame active then).
TEST_F(BraceQueriesTest, TheStrongbackSideIsVotedByTheStoreyOfTheMembersItBraces)
{
    m_other.m_Pnt[0] = CGPoint(0, 100, 0);
    m_other.m_Pnt[1] = CGPoint(6000, 100, 0);
    m_other.m_dEndHeight[0] = m_other.m_dEndHeight[1] = 2700.0;
    m_other.m_bPlanOutlineValid = 0;
    m_other.vSetLayer(1);
    AddBridging(m_truss, 960, 0);
    AddBridging(m_other, 1040, 100);
    const struct
    {
        const char* pszName;
        double z;
        int nBraceLayer, nStoreysTogether, nSide;
    } aCases[] = {
        {"upstairs, made upstairs", 2700, 1, 0, 2},
        {"upstairs, made with the floor below active", 2700, 0, 0, 2},
        {"downstairs, made with the floor above active", 0, 1, 0, 1},
        {"downstairs, made downstairs", 0, 0, 0, 1},
        {"downstairs, storeys together: a tie", 0, 0, 1, 2},
        {"at no member's level: every crossed one votes", 1300, 0, 0, 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRBrace brace(BRACE_STRONGBACK, CGPoint(1000, -500, c.z), CGPoint(1000, 500, c.z));
        brace.vSetSize(0.0, 0.0);
        brace.vSetLayer(c.nBraceLayer);
        EXPECT_EQ(brace.nGetStrongbackSide(), c.nSide);
    }
    m_doc.vSetCommonInt(164, 0);
}

TEST_F(BraceQueriesTest, TheTrussDepthComesFromTheDesignElseFromTheProject)
{
    m_doc.pGetDimensions()->vSetDim(2, 195);
    m_truss.m_Dimensions.vRemoveAll();
    m_truss.m_Dimensions.vAddEntry(7, 4, 240, "C24", -1, 0, "");
    m_truss.m_Dimensions.vAddEntry(8, 4, 220, "C24", -1, 0, "");
    EXPECT_EQ(dGetTrussDimOrProject(&m_truss, &m_doc), 195) << "not designed";
    m_truss.m_nDesignState = 2;
    EXPECT_EQ(dGetTrussDimOrProject(&m_truss, &m_doc), 240);
    m_truss.m_Dimensions.vRemoveAll();
    EXPECT_EQ(dGetTrussDimOrProject(&m_truss, &m_doc), 195) << "no entry of the kind";
    EXPECT_EQ(dGetTrussDimOrProject(nullptr, &m_doc), 195);
}

TEST_F(BraceQueriesTest, ARemovedBraceLeavesItsCassette)
{
    auto* pBrace = new CRBrace(BRACE_STRONGBACK, CGPoint(1000, -500, 0), CGPoint(1000, 500, 0));
    pBrace->vAdd(&m_doc);
    EXPECT_EQ(pFindCassetteOf(pBrace), nullptr);
    auto* pFirst = new CRCassette;
    auto* pSecond = new CRCassette;
    m_doc.pGetCassetteAr()->Add(pFirst);
    m_doc.pGetCassetteAr()->Add(pSecond);
    pSecond->m_arBraces.Add(pBrace);
    EXPECT_EQ(pFindCassetteOf(pBrace), pSecond);
    pBrace->vRemove(&m_doc);
    EXPECT_EQ(pSecond->m_arBraces.GetSize(), 0);
    EXPECT_EQ(pFindCassetteOf(pBrace), nullptr);
    EXPECT_EQ(m_doc.pGetBraceAr()->GetSize(), 0);
    delete pBrace;
}
} // namespace
