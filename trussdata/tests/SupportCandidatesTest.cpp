// Which member may carry another, over which stretch and at what level, and
// the type pairs of the support data and the related-truss list.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/RSupportCandidates.h"

namespace kv_supportcandidatestest
{

// A member of the type along x from (x0, y) to (x1, y) at the level.
void vPlace(CRTruss& truss, int nFamily, int nVariant, double x0, double x1, double y, double dLevel,
            double dWidth = 45.0)
{
    // Both ends get the same level and the same y. A test that needs another direction or a
    // sloping member overwrites the points or end heights after this call.
    truss.m_Type = CRTrussType((short)nFamily, (short)nVariant);
    truss.m_Pnt[0] = CGPoint(x0, y, 0);
    truss.m_Pnt[1] = CGPoint(x1, y, 0);
    truss.m_dWidth = dWidth;
    truss.m_nPlies = 1;
    truss.m_dEndHeight[0] = truss.m_dEndHeight[1] = dLevel;
}

// A new truss already lists its default timber sizes.
void vSetDepth(CRTruss& truss, int nDepth)
{
    // An entry that is already there is changed in place, so the depth asked for is the one under
    // number 2 either way.
    if (truss.m_Dimensions.bHasItem(2))
        truss.m_Dimensions.vSetDim(2, nDepth);
    else
        truss.m_Dimensions.vAddEntry(2, 4, nDepth, "C24", 0, 0, "");
}

TEST(SupportCandidates, WhoMayCarry)
{
    // Asking for any member lets a truss in, but still refuses the intermediate floor joist and
    // the ridge board. The trimmer shows that the carried member counts too: the same candidate is
    // taken under family 8 and refused under family 0.
    struct Case
    {
        const char* pszName;
        int nCarriedFamily, nCarriedVariant, nFamily, nVariant;
        bool bAny, bResult;
    } aCases[] = {
        {"intermediate floor joist, any member", 0, 0, 2, 2, true, false},
        {"intermediate floor joist", 0, 0, 2, 2, false, false},
        {"ridge board, any member", 0, 0, 5, 4, true, false},
        {"truss, any member", 0, 0, 0, 0, true, true},
        {"column", 0, 0, 1, 0, false, true},
        {"steel beam", 0, 0, 2, 1, false, true},
        {"timber beam", 0, 0, 5, 3, false, true},
        {"truss", 0, 0, 0, 0, false, false},
        {"trimmer under a metal-web joist", 8, 0, 5, 15, false, true},
        {"trimmer under a truss", 0, 0, 5, 15, false, false},
    };
    for (const Case& c : aCases)
    {
        CRTruss carried, candidate;
        vPlace(carried, c.nCarriedFamily, c.nCarriedVariant, 0, 1000, 0, 0);
        vPlace(candidate, c.nFamily, c.nVariant, 0, 1000, 0, 0);
        EXPECT_EQ(bCanCarry(&carried, c.bAny, &candidate), c.bResult) << c.pszName;
    }
    // Missing members are answered with false, even when any member would do.
    EXPECT_FALSE(bCanCarry(nullptr, true, nullptr));
}

TEST(SupportCandidates, IntervalsOverlap)
{
    // Sharing some length is not enough: 5 to 15 and 0 to 8 have 3 in common and do not count,
    // while 5 to 15 and 0 to 12 have 7 in common and do.
    struct Case
    {
        double a, b, c, d;
        bool bResult;
    } aCases[] = {
        {0, 10, 4, 20, true}, {0, 10, 12, 20, false}, {5, 15, 0, 8, false},
        {5, 15, 0, 12, true}, {0, 10, -5, -1, false}, {0, 10, 0, 10, true},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(bIntervalsOverlap(c.a, c.b, c.c, c.d), c.bResult) << c.a << " " << c.b << " " << c.c << " " << c.d;
}

TEST(SupportCandidates, LevelsRuleOutCarriers)
{
    // A column's top may lie 90 below the underside but not 120, and 5 above the beam's top at
    // 3000 but not 20. The deep steel beam passes with its top at 2900, between the carried beam's
    // underside and top. A truss passes even at level 0.
    struct Case
    {
        const char* pszName;
        int nFamily, nVariant;
        double dCarrierLevel;
        int nCarrierDepth;
        bool bResult;
    } aCases[] = {
        // The carried beam's underside is at 3000 - 200 = 2800.
        {"column 120 below the underside", 1, 0, 2680, 0, false},
        {"column 90 below the underside", 1, 0, 2710, 0, true},
        {"column reaching into the beam", 1, 0, 3005, 0, true},
        {"column above the beam", 1, 0, 3020, 0, false},
        {"beam just under the underside", 2, 0, 2750, 150, true},
        {"beam far below", 2, 0, 2500, 150, false},
        {"steel beam far below but deep enough", 2, 1, 2900, 300, true},
        {"steel beam far below", 2, 1, 2500, 150, false},
        {"truss never ruled out", 0, 0, 0, 0, true},
    };
    for (const Case& c : aCases)
    {
        CRTruss carried, carrier;
        // The level is the top edge, which is why the depth of 200 set next puts the underside at
        // 2800.
        vPlace(carried, 2, 0, 0, 1000, 0, 3000);
        vSetDepth(carried, 200);
        vPlace(carrier, c.nFamily, c.nVariant, 0, 1000, 0, c.dCarrierLevel);
        vSetDepth(carrier, c.nCarrierDepth);
        EXPECT_EQ(carrier.bCanCarryAtLevel(&carried), c.bResult) << c.pszName;
    }
}

TEST(SupportCandidates, SegmentsMeet)
{
    // Ends may miss each other slightly: in the end-to-end case the lines cross at (100.3, 0), 0.3
    // past the first segment and 0.2 before the second. In the last case they cross at (50, 0),
    // inside the first segment but 10 short of the second, and that is too far.
    struct Case
    {
        const char* pszName;
        CGPoint a, b, p, q;
        bool bResult;
    } aCases[] = {
        {"crossing", {0, 0}, {100, 0}, {50, -50}, {50, 50}, true},
        {"end to end", {0, 0}, {100, 0}, {100.3, 0.2}, {100.3, 80}, true},
        {"short of the other", {0, 0}, {100, 0}, {150, -50}, {150, 50}, false},
        {"parallel", {0, 0}, {100, 0}, {0, 10}, {100, 10}, false},
        {"meeting inside the other", {0, 0}, {100, 0}, {50, 10}, {50, 80}, false},
    };
    for (const Case& c : aCases)
    {
        CGPoint x;
        EXPECT_EQ(bSegmentsMeet(c.a, c.b, c.p, c.q, x), c.bResult) << c.pszName;
    }
    // Points of two long edges: a tie gives the second.
    const CGPoint aFirst[2] = {{0, 0}, {100, 0}}, aSecond[2] = {{200, 0}, {300, 0}};
    CGPoint aPicked[2];
    // x = 150 is 50 from both edges, the tie. x = 140 is 40 from the first and 60 from the second,
    // so the first wins.
    vPickSideLine(CGPoint(150, 0), aFirst, aSecond, aPicked);
    EXPECT_TRUE(aPicked[0].bEqual(aSecond[0]));
    vPickSideLine(CGPoint(140, 0), aFirst, aSecond, aPicked);
    EXPECT_TRUE(aPicked[0].bEqual(aFirst[0]));
}

class SupportStretchTest : public RuntimeDrivesTest
{
protected:
    // The base class sets up first, then the document of this fixture is made the forced one for
    // the calls under test.
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The forced document is a member of the fixture, which is destroyed after TearDown, so
        // the pointer has to be cleared here or it would outlive the document.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(SupportStretchTest, CarryingStretchOfABeam)
{
    // A carrying beam along y at x = 1000, 100 thick, its faces at x 1000 and 900.
    CRTruss carrier, carried;
    // This call serves for the type, level and thickness; its points coincide, and the next two
    // lines turn the beam along y.
    vPlace(carrier, 2, 0, 1000, 1000, 0, 2400, 100);
    carrier.m_Pnt[0] = CGPoint(1000, -2000, 0);
    carrier.m_Pnt[1] = CGPoint(1000, 2000, 0);
    // Different end levels let the test tell which end's level G and H take.
    carrier.m_dEndHeight[1] = 2500;
    vPlace(carried, 2, 0, 0, 997, 0, 2450);
    CGPoint g, h;
    const double dThickness = carrier.dGetPlanThickness();
    CGPoint ptFace0, ptFace1;
    carrier.GetOutlineEndPnt(ptFace0, 0, 0);
    carrier.GetOutlineEndPnt(ptFace1, 0, 2);
    // The faces are read from the outline, and the lower x is the near one because B lies at x =
    // 0.
    const double dNear = std::min(ptFace0.x, ptFace1.x);
    // A-B runs from well outside to 3 past the near face.
    const CGPoint a(dNear + 3.0, 0, 0), b(0, 0, 0);
    // A ends only 3 inside the beam, short of the far face. G then stays at A and H lies one full
    // thickness back towards B, so the stretch keeps its length.
    ASSERT_TRUE(carrier.bGetCarryingStretch(&m_doc, &carried, a, b, g, h, false));
    EXPECT_TRUE(g.bNear2D(a));
    EXPECT_NEAR(g.dDist(h), dThickness, 1e-6);
    EXPECT_LT(h.x, g.x);

    // Crossing both faces: G and H on the two faces at the carrier's end levels.
    ASSERT_TRUE(carrier.bGetCarryingStretch(&m_doc, &carried, CGPoint(0, 0), CGPoint(2000, 0), g, h, false));
    // Only the distance between the faces is checked, not which of them is G. The levels are those
    // of the carrier's ends, 2400 and 2500, although the line crosses at mid-length, where halfway
    // would be 2450.
    EXPECT_NEAR(std::fabs(g.x - h.x), dThickness, 1e-6);
    EXPECT_DOUBLE_EQ(g.z, 2400);
    EXPECT_DOUBLE_EQ(h.z, 2500);

    // Missing it altogether.
    EXPECT_FALSE(carrier.bGetCarryingStretch(&m_doc, &carried, CGPoint(0, 0), CGPoint(500, 0), g, h, false));
}

TEST_F(SupportStretchTest, ColumnsCarryAcrossTheirRectangle)
{
    CRTruss column;
    // The column covers x from 1000 to 1100 and is 100 wide. A line at y = 20 crosses it and one
    // at y = 500 passes by. No carried member is needed here, and both points get the column's one
    // level.
    vPlace(column, 1, 0, 1000, 1100, 0, 2300, 100);
    CGPoint g, h;
    ASSERT_TRUE(column.bGetCarryingStretch(&m_doc, nullptr, CGPoint(0, 20), CGPoint(2000, 20), g, h, false));
    EXPECT_DOUBLE_EQ(g.z, 2300);
    EXPECT_DOUBLE_EQ(h.z, 2300);
    EXPECT_NEAR(g.dDist(h), 100.0, 0.5);
    EXPECT_FALSE(column.bGetCarryingStretch(&m_doc, nullptr, CGPoint(0, 500), CGPoint(2000, 500), g, h, false));
}

TEST_F(SupportStretchTest, MeetingAndLinkedTrusses)
{
    CRTruss a, b;
    vPlace(a, 0, 0, 0, 1000, 0, 0);
    vPlace(b, 0, 0, 1000, 1000, 0, 0);
    b.m_Pnt[1] = CGPoint(1000, 1000, 0);
    // 7 is no valid end, so it shows whether the call wrote to it. With the flag true, touching at
    // (1000, 0) is enough and the end stays unwritten; with it false only a link counts, and the
    // linked end 1 is returned.
    int nEnd = 7;
    EXPECT_TRUE(a.bMeetsTruss(&m_doc, &b, true, nEnd));
    EXPECT_EQ(nEnd, 7);
    EXPECT_FALSE(a.bMeetsTruss(&m_doc, &b, false, nEnd));
    EXPECT_FALSE(a.bIsLinkedTo(&b));
    a.m_pEndObject[1] = &b;
    a.m_nEndState[1] = 1;
    EXPECT_TRUE(a.bMeetsTruss(&m_doc, &b, false, nEnd));
    EXPECT_EQ(nEnd, 1);
    EXPECT_TRUE(a.bIsLinkedTo(&b));
    // b is destroyed before a, so the link is taken off while both still exist.
    a.m_pEndObject[1] = nullptr;
    a.m_nEndState[1] = 0;
}

TEST(SupportCandidates, TypePairs)
{
    // The order matters: the first member is the carried one, the second the carrier.
    struct Case
    {
        const char* pszName;
        int nFamily, nVariant, nOtherFamily, nOtherVariant;
        bool bPair;
    } aCases[] = {
        {"truss on a truss", 0, 0, 0, 1, true},
        {"flat on a truss", 0, 7, 0, 3, true},
        {"column carries no truss pair", 0, 0, 1, 0, false},
        {"binder", 0, 0, 5, 7, true},
        {"column never in a pair", 1, 0, 0, 0, false},
    };
    for (const Case& c : aCases)
    {
        CRTruss t, s;
        vPlace(t, c.nFamily, c.nVariant, 0, 1000, 0, 0);
        vPlace(s, c.nOtherFamily, c.nOtherVariant, 0, 1000, 0, 0);
        EXPECT_EQ(bIsCarrierPair(&t, &s), c.bPair) << c.pszName;
    }
    // A diagonal hip linked at end 0 to its girder.
    CRTruss hip, girder;
    // Besides the types, this pair has the hip's end object and end code 1 at end 0, and a girder
    // marked as having a return.
    vPlace(hip, 0, 2, 0, 1000, 0, 0);
    vPlace(girder, 0, 0, 0, 1000, 0, 0);
    girder.vSetHasReturn(1);
    hip.m_pEndObject[0] = &girder;
    hip.m_nEndCode[0] = 1;
    EXPECT_TRUE(bIsCarrierPair(&hip, &girder));

    CRTruss joist, binder;
    vPlace(joist, 5, 8, 0, 1000, 0, 2000);
    vSetDepth(joist, 200);
    // The binder counts from more than 500 above the joist: 2501 - 2000 passes, 2500 - 2000 does
    // not. Lowering end 0 alone is enough to change the answer. With the two swapped the answer is
    // false as well.
    vPlace(binder, 5, 7, 0, 1000, 0, 2501);
    EXPECT_TRUE(bIsBinderAboveFloorJoist(&joist, &binder));
    binder.m_dEndHeight[0] = 2500;
    EXPECT_FALSE(bIsBinderAboveFloorJoist(&joist, &binder));
    EXPECT_FALSE(bIsBinderAboveFloorJoist(&binder, &joist));
}

} // namespace kv_supportcandidatestest
