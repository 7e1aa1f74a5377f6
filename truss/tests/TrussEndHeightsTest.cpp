// The heights a member shows at its ends, by height mode, over the wall it
// stands on.
#include <gtest/gtest.h>

#include "../../walls/tests/RWallTestSupport.h"
#include "trussdata/RDimensions.h"
#include "truss/Truss.h"

#include <memory>

namespace
{
// Adds one rafter to the document that the wall tests use. Member() builds it with known timber
// depths, and the tests then set the height mode and read the end heights. The base class supplies
// the walls a member may cross.
class EndHeightsTest : public WallDocTest
{
protected:
    void TearDown() override
    {
        // The list holds a plain pointer to the rafter that m_pTruss owns, so it is emptied before
        // the base class takes the document down.
        m_doc.pGetTrussAr()->RemoveAll();
        WallDocTest::TearDown();
    }
    // A rafter 0 to 4000 along x, no roof over it: the slope counts as 0.
    CRTruss& Member()
    {
        m_pTruss = std::make_unique<CRTruss>(&m_doc, nGetFlatTypeIndex(5, 0));
        CRTruss& t = *m_pTruss;
        t.m_Pnt[0] = CGPoint(0, 0);
        t.m_Pnt[1] = CGPoint(4000, 0);
        t.m_nDesignState = 0;
        t.m_Dimensions.vRemoveAll();
        // Two entries of group 1, with depths 195 and 220, and one of group 2 with 170. The order
        // matters: at end 0 the undesigned rafter answers with 195, the first of the group, and
        // the designed one with 220, the deepest.
        t.m_Dimensions.vAddEntry(0, 1, 195, "C24", 0, 0, "");
        t.m_Dimensions.vAddEntry(1, 1, 220, "C24", 0, 0, "");
        t.m_Dimensions.vAddEntry(2, 2, 170, "C24", 0, 0, "");
        m_doc.pGetTrussAr()->Add(&t);
        return t;
    }
    std::unique_ptr<CRTruss> m_pTruss;
};
}

TEST_F(EndHeightsTest, EachHeightModeGivesItsHeightAtTheEnd)
{
    struct Case
    {
        const char* pszName;
        int nMode;
        short nDesignState;
        double dValue;
        bool bResult;
        double dExpected;
    };
    // With the slope at 0 the cosine is 1, so dividing and multiplying by it give the same. The
    // cases therefore show which value a mode starts from, the depth of 195 or the stored 75, and
    // not the effect of a slope.
    const Case aCases[] = {
        {"mode 0: the timber depth over the cosine", 0, 0, 0, true, 195},
        {"mode 2: the depth times the cosine", 2, 0, 0, true, 195},
        {"mode 3: nothing", 3, 0, 0, true, 0},
        {"mode 4: the stored value", 4, 0, 75, true, 75},
        {"mode 5: the value times the cosine", 5, 0, 75, true, 75},
        {"a designed member takes the deepest of the end's group", 1, 2, 0, true, 220},
        {"an unknown mode", 6, 0, 75, false, 0},
    };
    for (const Case& c : aCases)
    {
        CRTruss& t = Member();
        t.m_nFitType[0] = c.nMode;
        t.m_dFitValue[0] = c.dValue;
        t.m_nDesignState = c.nDesignState;
        // Starts at a value no case expects, so that a 0 in the result was really written. Mode 3
        // and the unknown mode both give 0 and differ only in the return value.
        double d = -1.0;
        EXPECT_EQ(t.bGetEndHeight(0, d), c.bResult) << c.pszName;
        EXPECT_NEAR(d, c.dExpected, 1e-9) << c.pszName;
    }
}

TEST_F(EndHeightsTest, BothEndHeightsStandOverTheWallTheMemberCrosses)
{
    CRTruss& t = Member();
    // Mode 4 takes the stored values as they are, which adds a plain 50 at end 0 and 80 at end 1
    // to the results.
    t.m_nFitType[0] = t.m_nFitType[1] = 4;
    t.m_dFitValue[0] = 50.0;
    t.m_dFitValue[1] = 80.0;
    t.m_dEndHeight[0] = 2500.0;
    t.m_dEndHeight[1] = 3000.0;
    double d0 = 0.0, d1 = 0.0;
    t.m_bSupportLevelRelative = 0;
    t.m_dSupportLevel = 0.0;
    ASSERT_TRUE(t.bGetEndHeights(d0, d1));
    EXPECT_NEAR(d0, 2550.0, 1e-9) << "no wall met: the base is 0";
    t.m_dSupportLevel = 300.0;
    ASSERT_TRUE(t.bGetEndHeights(d0, d1));
    EXPECT_NEAR(d0, 2500.0 + 50.0, 1e-9) << "no wall met: the base is 0 whatever the Z-level";
    t.m_dSupportLevel = 0.0;
    // The wall crosses the rafter at x = 2000, and its top replaces the base of 0 for both ends:
    // 2500 - 2400 + 50 = 150 and 3000 - 2400 + 80 = 680.
    pAddWall(2000, -1000, 2000, 1000);
    ASSERT_TRUE(t.bGetEndHeights(d0, d1));
    EXPECT_NEAR(d0, 100.0 + 50.0, 1e-9) << "over the wall's top at 2400";
    EXPECT_NEAR(d1, 600.0 + 80.0, 1e-9);
    // The wall still stands there but no longer counts: 2500 - 1000 + 50 = 1550.
    t.m_bSupportLevelRelative = 1;
    t.m_dSupportLevel = 1000.0;
    ASSERT_TRUE(t.bGetEndHeights(d0, d1));
    EXPECT_NEAR(d0, 1500.0 + 50.0, 1e-9) << "the Z-level alone is the base";
    // Mode 9 is unknown, and one end without a height is enough to fail the call, although end 0
    // could still be worked out.
    t.m_nFitType[1] = 9;
    EXPECT_FALSE(t.bGetEndHeights(d0, d1)) << "the end-1 answer";
}

TEST_F(EndHeightsTest, ALoadSnapsOnlyToATransferPointWithAResult)
{
    CRTruss& t = Member();
    CGPoint P(1000, 200);
    EXPECT_EQ(t.dSnapToLoadTransfer(&m_doc, P), -1.0) << "no load-transfer records";
    // A null document is accepted and gives the same -1 as a document without records.
    EXPECT_EQ(t.dSnapToLoadTransfer(nullptr, P), -1.0);
}

// Under a code of the United Kingdom a truss's end rests on the truss it is
// linked to only when that one is a girder: the girder the general page sets.
TEST_F(EndHeightsTest, UnderAUnitedKingdomCodeOnlyAGirderCarriesALinkedEnd)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        BYTE bGirder;
        bool bCarried;
    };
    const Case aCases[] = {
        {"UK, a girder", 3, 1, true},
        {"UK, a plain truss", 3, 0, false},
        {"another code, a plain truss", 2, 0, true},
        {"another code, a girder", 2, 1, true},
    };
    CRTruss carried(&m_doc, nGetFlatTypeIndex(0, 0));
    carried.m_Pnt[0] = CGPoint(0, 0);
    carried.m_Pnt[1] = CGPoint(4000, 0);
    // The carrier runs across at x = 4000, so end 1 of the carried truss meets it in the middle.
    CRTruss carrier(&m_doc, nGetFlatTypeIndex(0, 0));
    carrier.m_Pnt[0] = CGPoint(4000, -3000);
    carrier.m_Pnt[1] = CGPoint(4000, 3000);
    // The link is written directly and the carrier is not told of it, which is why it is simply
    // set back to null at the end, before the carrier is destroyed.
    carried.m_pEndObject[1] = &carrier;
    carried.m_nEndCode[1] = 1;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.eDesignCode = c.nCode;
        // The girder flag of the cases goes in through this setter. It decides under code 3 and
        // makes no difference under code 2.
        carrier.vSetHasReturn(c.bGirder);
        EXPECT_EQ(carried.bIsEndCarriedBy(1, &carrier, &m_doc), c.bCarried);
        EXPECT_FALSE(carried.bIsEndCarriedBy(0, &carrier, &m_doc)) << "end 0 is linked to nothing";
    }
    carried.m_pEndObject[1] = nullptr;
}
