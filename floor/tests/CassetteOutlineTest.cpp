// A cassette's members, joist direction, member outline and outline with
// oversail, and the small rules of its oversail and macro details.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "floor/RCassette.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <memory>
#include <vector>

namespace
{
class CassetteTest : public ::testing::Test
{
protected:
    CRTruss* pMember(int nFamily, const CGPoint& a, const CGPoint& b)
    {
        m_aTrusses.push_back(std::make_unique<CRTruss>(&m_doc, nGetFlatTypeIndex(nFamily, 0)));
        CRTruss* p = m_aTrusses.back().get();
        *p->pGetPnt(0) = a;
        *p->pGetPnt(1) = b;
        return p;
    }
    static void vRect(CRCassette& c, bool bClockwise)
    {
        c.m_aPnts.RemoveAll();
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(0, 600)})
            c.m_aPnts.Add(p);
        if (bClockwise)
            c.m_aPnts.vReverse();
        c.vResetOversail();
    }
    void TearDown() override { m_doc.pGetCassetteAr()->RemoveAll(); }
    CKapDoc m_doc;
    CForcedDocScope m_forced{&m_doc};
    std::vector<std::unique_ptr<CRTruss>> m_aTrusses;
};
} // namespace

TEST_F(CassetteTest, TheJoistDirectionIsTheCommonestJoistAngleFolded)
{
    CRCassette c;
    c.m_aPnts.Add(CGPoint(1000, 0));
    c.m_aPnts.Add(CGPoint(0, 0));
    EXPECT_DOUBLE_EQ(c.dGetJoistAngle(), 0.0) << "from point 1 to point 0";
    c.m_arMembers.Add(pMember(5, CGPoint(0, 0), CGPoint(0, 1000)));
    EXPECT_DOUBLE_EQ(c.dGetJoistAngle(), 0.0) << "no metal-web joist";
    EXPECT_DOUBLE_EQ(c.dGetAngle(), 0.0);
    EXPECT_FALSE(c.bHasJoists());
    // 10.2 and 10.9 are one group, listed as 10.2; it outnumbers 89.5.
    c.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 10.2)));
    c.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 190.9)));
    c.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 89.5)));
    EXPECT_NEAR(c.dGetJoistAngle(), 10.2, 1e-9);
    EXPECT_TRUE(c.bHasJoists());
    // 89.5 and -89.5 lie 179 degrees apart in -90..90: two groups, the
    // first listed wins the tie.
    CRCassette d;
    d.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 89.5)));
    d.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, -89.5)));
    EXPECT_NEAR(d.dGetJoistAngle(), 89.5, 1e-9);
}

TEST_F(CassetteTest, MembersGiveACounterClockwiseOutlineAndMoveBetweenCassettes)
{
    CRTruss* a = pMember(8, CGPoint(0, 600), CGPoint(4000, 600));
    CRTruss* b = pMember(8, CGPoint(0, 0), CGPoint(4000, 0));
    auto* pOther = new CRCassette;
    m_doc.pGetCassetteAr()->Add(pOther);
    CObArray aBoth;
    aBoth.Add(a);
    aBoth.Add(b);
    pOther->vAddObjects(aBoth);
    ASSERT_EQ(pOther->m_aPnts.GetSize(), 4);
    EXPECT_FALSE(pOther->m_aPnts.bIsClockwise());
    EXPECT_NEAR(pOther->m_aPnts.dGetArea(), 4000.0 * 600.0, 1e-6);

    CRCassette c;
    m_doc.pGetCassetteAr()->Add(&c);
    CObArray aOne;
    aOne.Add(b);
    c.vAddObjects(aOne);
    EXPECT_TRUE(c.bHasMember(b));
    EXPECT_FALSE(pOther->bHasMember(b));
    EXPECT_NEAR(pOther->m_aPnts.dGetArea(), 0.0, 1e-6) << "one member spans no area";
    // Adding a member it has changes nothing, even a fixed outline.
    c.m_bMacroDetails = true;
    c.m_aPnts.RemoveAll();
    c.vAddObjects(aOne);
    EXPECT_EQ(c.m_arMembers.GetSize(), 1);
    EXPECT_EQ(c.m_aPnts.GetSize(), 0);
    delete pOther;
}

TEST_F(CassetteTest, OversailPushesTheSidesOutByRoleWhicheverWayTheOutlineRuns)
{
    for (bool bClockwise : {false, true})
    {
        CRCassette c;
        c.m_arMembers.Add(pMember(8, CGPoint(0, 300), CGPoint(4000, 300)));
        vRect(c, bClockwise);
        CGPointArray aOut;
        c.m_arOversail[0] = 0.1;
        c.vGetOutline(aOut);
        EXPECT_NEAR(aOut.GetBoundRect().bottom, 0.0, 1e-9) << "0.1 or less is no oversail";
        // Role 0 is the panel's right-hand side looking along the joists:
        // the edge at y 0.
        c.m_arOversail[0] = 0.11;
        c.m_arOversail[1] = 50.0;
        c.vGetOutline(aOut);
        const CGRect rc = aOut.GetBoundRect();
        EXPECT_NEAR(rc.bottom, -0.11, 1e-9) << bClockwise;
        EXPECT_NEAR(rc.right, 4050.0, 1e-9) << bClockwise;
        EXPECT_NEAR(rc.top, 600.0, 1e-9) << bClockwise;
        EXPECT_NEAR(rc.left, 0.0, 1e-9) << bClockwise;
        CGRect rcBound;
        EXPECT_NEAR(c.GetBoundRect(rcBound).right, 4050.0, 1e-9);
    }
}

TEST_F(CassetteTest, OversailValuesAndMacroDetailsHaveTheirOwnRules)
{
    CRCassette c;
    vRect(c, false);
    CArray<double, double> aValues;
    ASSERT_TRUE(c.bGetOversail(aValues));
    EXPECT_EQ(aValues.GetSize(), 4);
    double dSame = 0.1, dNew = 0.5;
    CArray<double*, double*> aSet;
    aSet.Add(&dSame);
    aSet.Add(nullptr);
    EXPECT_FALSE(c.bSetOversail(aSet)) << "a change of exactly 0.1 is none";
    aSet.Add(&dNew);
    EXPECT_TRUE(c.bSetOversail(aSet));
    EXPECT_DOUBLE_EQ(c.m_arOversail[2], 0.5);
    EXPECT_DOUBLE_EQ(c.m_arOversail[0], 0.0);
    c.m_arOversail.RemoveAt(3);
    aValues.RemoveAll();
    EXPECT_FALSE(c.bGetOversail(aValues));
    EXPECT_EQ(aValues.GetSize(), 0);

    c.m_bMacroDetails = true;
    c.m_dDimA = 5.0;
    c.m_nSideDetail4 = 7;
    c.m_dSideInset3 = 45.0;
    c.vResetMacroDetails();
    EXPECT_FALSE(c.m_bMacroDetails);
    EXPECT_DOUBLE_EQ(c.m_dDimA, 0.0);
    EXPECT_EQ(c.m_nSideDetail4, 1);
    EXPECT_DOUBLE_EQ(c.m_dSideInset3, 0.0);
    EXPECT_FALSE(bIsEdgeDetail(4));
    EXPECT_TRUE(bIsEdgeDetail(5));
    EXPECT_TRUE(bIsEdgeDetail(8));
    EXPECT_FALSE(bIsEdgeDetail(9));
}
