// Brace ends tied to the joints of a designed truss: linking, following the
// joint after a model update, relinking after a small move, and the level a
// Longitudinal brace takes from its joint.
#include "bracing/RBrace.h"
#include "trussdata/tests/DesignFileTestSupport.h"

namespace
{
class BraceTrussLinksTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        PlaceStraightMember();
        // A bottom joint at 1500 and a top joint at 1500 above it, a bottom
        // joint at 4500.
        WriteDesignFile("[Geo_Zol]\nJnt_No=3\nJnt_1=1,0,0,2,1500,0,1\nJnt_2=1,0,0,1,1500,900,1\n"
                        "Jnt_3=1,0,0,2,4500,0,1\n");
        m_doc.vReadZqiData("T1");
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        DesignFileTest::TearDown();
    }
    CGPoint Joint(int n)
    {
        CGPoint p;
        EXPECT_TRUE(m_truss.bGetJointPos(&m_doc, n, false, p));
        return p;
    }
};

TEST_F(BraceTrussLinksTest, AnEndLinksToTheJointAtItsPointAndFollowsIt)
{
    ASSERT_EQ(m_truss.nFindNearestJoint(&m_doc, Joint(1)), 1) << "the top joint, not the one below it";
    EXPECT_EQ(m_truss.nFindNearestJoint(&m_doc, Joint(0) + CGPoint(0, 12, 0)), -1);
    CGPoint p;
    EXPECT_FALSE(m_truss.bGetJointPos(&m_doc, 3, false, p));

    CRBrace brace(BRACE_LONGITUDINAL, Joint(0), CGPoint(1500, 3000, 0));
    brace.vLinkEnd(&m_doc, 0, &m_truss);
    EXPECT_TRUE(brace.bIsLinked(0));
    EXPECT_EQ(brace.nGetJoint(0), 0);
    brace.vLinkEnd(&m_doc, 1, &m_truss);
    EXPECT_FALSE(brace.bIsLinked(1)) << "no joint at the far end";
    EXPECT_EQ(brace.pGetTruss(1), nullptr);

    m_truss.m_Pnt[0].y = m_truss.m_Pnt[1].y = 200.0;
    brace.vUpdateFromTrusses(&m_doc);
    CGPoint a, b;
    brace.vGetEndPnts(a, b);
    EXPECT_NEAR(a.y, Joint(0).y, 1e-6);
    EXPECT_NEAR(a.x, Joint(0).x, 1e-6);

    // The truss leaves the model: the end is free and keeps its point.
    m_doc.pGetTrussAr()->RemoveAll();
    brace.vUpdateFromTrusses(&m_doc);
    EXPECT_FALSE(brace.bIsLinked(0));
    EXPECT_EQ(brace.pGetTruss(0), nullptr);
    CGPoint c;
    brace.vGetEndPnts(c, b);
    EXPECT_NEAR(c.y, a.y, 1e-6);
}

// A joint stands along the truss from its design origin on the centre line;
// a steel brace's end takes the joint's offset point, a joint beyond the
// truss's own span has no place on it.
TEST_F(BraceTrussLinksTest, ASteelBraceEndTakesTheJointsOffsetPointAndJointsBeyondTheSpanHaveNone)
{
    WriteDesignFile("[Geo_Zol]\nJnt_No=2\nJnt_1=1,1400,150,2,1500,0,1\nJnt_2=1,0,0,2,7500,0,1\n");
    m_doc.vReadZqiData("T1");
    CGPoint o;
    m_truss.GetDesignOriginOnCentre(o);
    struct Case
    {
        const char* pszName;
        int nJoint;
        bool b3D;
        bool bAnswers;
        double x, z;
    };
    const Case aCases[] = {
        {"the joint's own point", 0, false, true, 1500, 0},
        {"its offset point for a steel brace", 0, true, true, 1400, 150},
        {"beyond the span", 1, false, false, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGPoint p;
        ASSERT_EQ(m_truss.bGetJointPos(&m_doc, c.nJoint, c.b3D, p), c.bAnswers);
        if (!c.bAnswers)
            continue;
        EXPECT_NEAR(p.x, o.x + c.x, 1e-6);
        EXPECT_NEAR(p.y, o.y, 1e-6);
        EXPECT_NEAR(p.z, o.z + c.z, 1e-6);
    }
    EXPECT_EQ(m_truss.nFindNearestJoint(&m_doc, CGPoint(o.x + 7500, o.y, 0)), -1) << "nothing to link to beyond the span";

    CRBrace brace(BRACE_STEEL_BOTTOM, CGPoint(o.x + 1500, o.y, 0), CGPoint(1500, 3000, 0));
    brace.vLinkEnd(&m_doc, 0, &m_truss);
    ASSERT_TRUE(brace.bIsLinked(0));
    brace.vUpdateFromTrusses(&m_doc);
    CGPoint a, b;
    brace.vGetEndPnts(a, b);
    EXPECT_NEAR(a.x, o.x + 1400, 1e-6);
    EXPECT_NEAR(a.z, o.z + 150, 1e-6);
}

TEST_F(BraceTrussLinksTest, AMoveOfLessThanTenMillimetresKeepsTheLink)
{
    for (double dMove : {5.0, 20.0})
    {
        CRBrace brace(BRACE_LONGITUDINAL, Joint(0), Joint(2));
        brace.vLinkEnd(&m_doc, 0, &m_truss);
        brace.vLinkEnd(&m_doc, 1, &m_truss);
        brace.vBeginChange();
        EXPECT_FALSE(brace.bIsLinked(0));
        EXPECT_EQ(brace.pGetTruss(0), &m_truss) << "tied while it moves";
        brace.vMove(0.0, dMove);
        brace.vEndChange();
        const bool bNear = dMove < 10.0;
        EXPECT_EQ(brace.bIsLinked(0), bNear) << dMove;
        EXPECT_EQ(brace.bIsLinked(1), bNear) << dMove;
        brace.vUpdateFromTrusses(&m_doc);
        CGPoint a, b;
        brace.vGetEndPnts(a, b);
        EXPECT_NEAR(a.y, bNear ? Joint(0).y : Joint(0).y + dMove, 1e-6) << dMove;
    }
}

TEST_F(BraceTrussLinksTest, ALongitudinalBraceTakesItsLevelFromTheFirstKnownJoint)
{
    CRBrace brace(BRACE_LONGITUDINAL, Joint(1), Joint(2));
    brace.vLinkEnd(&m_doc, 0, &m_truss);
    brace.vLinkEnd(&m_doc, 1, &m_truss);
    brace.vTakeLevelFromJoint(&m_doc);
    EXPECT_EQ(brace.nGetLevel(), 1);
    brace.m_anJoint[0] = 7;
    brace.vTakeLevelFromJoint(&m_doc);
    EXPECT_EQ(brace.nGetLevel(), 2) << "the start names no joint the truss lists";
    brace.m_anJoint[1] = 9;
    brace.vSetLevel(3);
    brace.vTakeLevelFromJoint(&m_doc);
    EXPECT_EQ(brace.nGetLevel(), 3);
}

TEST_F(BraceTrussLinksTest, AStiffenerZigzagsBetweenItsLineAndTheNeighbouringTruss)
{
    // The stiffener runs 600 to the right of T1, along it.
    CRBrace brace(BRACE_TC_STIFFENER, CGPoint(0, -600, 0), CGPoint(1000, -600, 0));
    brace.vUpdateFromTrusses(&m_doc);
    // Points at 1000, 600 and 0 along the 400 step of a truss without its
    // own value: on the stiffener, on the truss, on the stiffener.
    ASSERT_EQ(brace.m_aStiffenerPnts.GetSize(), 3);
    CGLine extent;
    m_truss.GetExtentLine(extent);
    EXPECT_NEAR(brace.m_aStiffenerPnts[0].x, 1000.0, 1e-6);
    EXPECT_NEAR(brace.m_aStiffenerPnts[0].y, -600.0, 1e-6);
    EXPECT_NEAR(brace.m_aStiffenerPnts[1].x, 600.0, 1e-6);
    EXPECT_NEAR(brace.m_aStiffenerPnts[1].y, extent.m_ptStart.y, 1e-6);
    EXPECT_NEAR(brace.m_aStiffenerPnts[2].x, 0.0, 1e-6);
    EXPECT_NEAR(brace.m_aStiffenerPnts[2].y, -600.0, 1e-6);
}

// Two storeys: the stiffener lies along a truss ("on", 600 to the right of
// T1), and a truss of the floor below (layer 1) runs between them in plan.
// The neighbour it zigzags to is of the storey of the truss it lies on,
// whatever layer the stiffener itself was made on (the frame active then).
TEST_F(BraceTrussLinksTest, AStiffenerZigzagsToATrussOfTheStoreyOfTheTrussItLiesOn)
{
    CRTruss on, between;
    for (auto [pTruss, y] : {std::pair{&on, -600.0}, std::pair{&between, -300.0}})
    {
        pTruss->m_Pnt[0] = CGPoint(-500, y, 0);
        pTruss->m_Pnt[1] = CGPoint(6000, y, 0);
        pTruss->m_dWidth = 45.0;
        pTruss->m_nRefLine = 1;
        m_doc.pGetTrussAr()->Add(pTruss);
    }
    between.vSetLayer(1);
    CGLine own, theirs;
    m_truss.GetExtentLine(own);
    between.GetExtentLine(theirs);
    const double dStiffenerY = [&] {
        CGLine line;
        on.GetExtentLine(line);
        return line.m_ptStart.y;
    }();
    const struct
    {
        const char* pszName;
        int nOnLayer, nBraceLayer, nStoreysTogether;
        double dGuideY;
    } aCases[] = {
        {"storeys apart", 0, 0, 0, own.m_ptStart.y},
        {"upstairs, made with the floor below active", 0, 1, 0, own.m_ptStart.y},
        {"lying on a truss of the floor below", 1, 0, 0, theirs.m_ptStart.y},
        {"storeys together", 0, 0, 1, theirs.m_ptStart.y},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        on.vSetLayer(c.nOnLayer);
        m_doc.vSetCommonInt(164, c.nStoreysTogether);
        CRBrace brace(BRACE_TC_STIFFENER, CGPoint(0, dStiffenerY, 0), CGPoint(1000, dStiffenerY, 0));
        brace.vSetLayer(c.nBraceLayer);
        brace.vUpdateFromTrusses(&m_doc);
        ASSERT_EQ(brace.m_aStiffenerPnts.GetSize(), 3);
        EXPECT_NEAR(brace.m_aStiffenerPnts[1].y, c.dGuideY, 1e-6);
    }
    m_doc.vSetCommonInt(164, 0);
    m_doc.pGetTrussAr()->RemoveAll();
}
} // namespace
