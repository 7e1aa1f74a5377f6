// Edge angles of member ends and the chamfer rules built on them.
#include <gtest/gtest.h>

#include "core/GPointArray.h"
#include "project/RCommon.h"
#include "truss/EdgeAngles.h"
#include "truss/Truss.h"

namespace
{
// The points keep the order given, which matters because an outline is read from its first point
// to its last.
CGPointArray aPntsOf(std::initializer_list<CGPoint> pts)
{
    CGPointArray a;
    for (const CGPoint& p : pts)
        a.Add(p);
    return a;
}

// Sets the two angles only; the apex flag and distance stay at the zeros of a new record.
CREdgeAngles recordOf(double dFront, double dBack)
{
    CREdgeAngles r;
    r.m_dFront = dFront;
    r.m_dBack = dBack;
    return r;
}
}

TEST(EdgeAngles, FromEdgeAndOutline)
{
    CREdgeAngles r;
    // An edge's angle is measured against a square end at 90 degrees: 120 lies 30 past it and goes
    // to the back, 60 lies 30 short and goes to the front. The record is reused, so the second
    // call must also reset the back angle from 30 to 0.
    EXPECT_TRUE(r.bFromEdge(CGPoint(0, 0), CGPoint(-50, 86.6025403784), 0.0));  // 120 degrees
    EXPECT_NEAR(r.m_dFront, 0.0, 1e-6);
    EXPECT_NEAR(r.m_dBack, 30.0, 1e-6);
    EXPECT_TRUE(r.bFromEdge(CGPoint(0, 0), CGPoint(50, 86.6025403784), 0.0));  // 60 degrees
    EXPECT_NEAR(r.m_dFront, 30.0, 1e-6);
    EXPECT_NEAR(r.m_dBack, 0.0, 1e-6);

    // Square edges, also a half or three quarters turn off, leave the record.
    for (const CGPoint& q : {CGPoint(0, 100), CGPoint(0, -100), CGPoint(0.1, 100)})
    {
        // The values 7 and 8 can only survive if a false answer writes nothing. The point (0.1,
        // 100) is about 0.06 degrees off square, which still counts as square.
        CREdgeAngles kept = recordOf(7, 8);
        EXPECT_FALSE(kept.bFromEdge(CGPoint(0, 0), q, 0.0));
        EXPECT_FALSE(kept.bFromOutline(aPntsOf({CGPoint(0, 0), q}), 0.0));
        EXPECT_DOUBLE_EQ(kept.m_dFront, 7.0);
        EXPECT_DOUBLE_EQ(kept.m_dBack, 8.0);
    }

    // A pointed end with both edges square still reports its apex.
    CREdgeAngles apex = recordOf(7, 8);
    // All three points lie on one line, so there is no angle to report and 7 and 8 are overwritten
    // with 0. The answer is still true because of the middle point, whose 10 is measured with the
    // ends evenly at -50 and 50.
    EXPECT_TRUE(apex.bFromOutline(aPntsOf({CGPoint(0, -50), CGPoint(0, 10), CGPoint(0, 50)}), 0.0));
    EXPECT_DOUBLE_EQ(apex.m_dFront, 0.0);
    EXPECT_DOUBLE_EQ(apex.m_dBack, 0.0);
    EXPECT_EQ(apex.m_bHasApexDist, 1);
    EXPECT_NEAR(apex.dGetApexDist(), 10.0, 1e-9);

    // A cut at 45 degrees gives the front at one end and the back at the other.
    CREdgeAngles first, second;
    const CGPointArray aSlanted = aPntsOf({CGPoint(0, 0), CGPoint(100, 100)});
    // The outline reading files this edge under the back, although bFromEdge put the 60 degree
    // edge, which leans the same way, in the front. The two calls are not interchangeable.
    EXPECT_TRUE(first.bFromOutline(aSlanted, 0.0));
    EXPECT_TRUE(second.bFromOutlineMirrored(aSlanted, 0.0));
    EXPECT_NEAR(first.m_dBack, 45.0, 1e-9);
    EXPECT_NEAR(second.m_dFront, 45.0, 1e-9);
    // A single point makes no edge, so there is nothing to measure.
    EXPECT_FALSE(first.bFromOutline(aPntsOf({CGPoint(0, 0)}), 0.0));
}

TEST(EdgeAngles, RecordOperations)
{
    EXPECT_STREQ(CREdgeAngles().GetText(), "0.000000,0.000000,0,0.000000");

    CREdgeAngles a = recordOf(0.05, 12);
    a.m_bHasApexDist = 1;
    a.m_dApexDist = 4;
    // The larger angle is copied to the other side, 12 over 0.05, and the apex is dropped. In the
    // next record 0.05 and 0.08 are both too small to count as a chamfer, so neither is copied.
    a.vMakeSymmetric();
    EXPECT_DOUBLE_EQ(a.m_dFront, 12.0);
    EXPECT_EQ(a.m_bHasApexDist, 0);
    CREdgeAngles small = recordOf(0.05, 0.08);
    small.vMakeSymmetric();
    EXPECT_DOUBLE_EQ(small.m_dFront, 0.05);
    EXPECT_DOUBLE_EQ(small.m_dBack, 0.08);

    CREdgeAngles b = recordOf(10, 20), c = recordOf(10.09, 20);
    // A difference of 0.09 degrees passes as equal, while the 0.2 further down does not.
    EXPECT_FALSE(b.bDiffers(c));
    b.m_dApexDist = 5;  // distances count only while both flags are set
    EXPECT_FALSE(b.bDiffers(c));
    // With the flag set on one side only, the records differ by the flag itself; they agree again
    // once the other has both the flag and the same distance.
    b.m_bHasApexDist = 1;
    EXPECT_TRUE(b.bDiffers(c));
    c.m_bHasApexDist = 1;
    c.m_dApexDist = 5;
    EXPECT_FALSE(b.bDiffers(c));
    c.m_dBack = 20.2;
    EXPECT_TRUE(b.bDiffers(c));

    // Swapping the sides mirrors the end, so the apex distance changes sign along with the
    // exchange of the angles.
    b.vSwap();
    EXPECT_DOUBLE_EQ(b.m_dFront, 20.0);
    EXPECT_DOUBLE_EQ(b.m_dApexDist, -5.0);

    CREdgeAngles d;
    // The line counts as endless, since the point at x = 500 is far past its end at 10, and the
    // distance is signed: -30, not 30.
    d.vSetDistToLine(CGLine(CGPoint(0, 0), CGPoint(10, 0)), CGPoint(500, -30));
    EXPECT_DOUBLE_EQ(d.dGetApexDist(), -30.0);
}

TEST(EdgeAngles, CutModesAndReducers)
{
    struct Case
    {
        int nSetting, nValue;
        bool bChamfer;
    };
    // The value that means a chamfer depends on the setting: 3 does for 97, 39, 36 and 145 but not
    // for 32, and 0 does for 97 but not for 31 or 37. No single test on the value could replace
    // the choice by setting.
    const Case aCases[] = {{97, 0, true}, {97, 3, true}, {97, 1, false}, {31, 0, false}, {31, 2, true},
                           {39, 3, true}, {32, 3, false}, {154, 2, true}, {36, 3, true}, {36, 2, false},
                           {37, -1, true}, {37, 0, false}, {145, 3, true}, {30, 2, false}};
    for (const Case& c : aCases)
    {
        // Each row gets new settings, so a value from an earlier row cannot affect the answer.
        CRCommon common;
        common.vSetInt(c.nSetting, c.nValue);
        EXPECT_EQ(bIsChamferMode(common, c.nSetting), c.bChamfer) << c.nSetting << "=" << c.nValue;
    }
    CRCommon common;
    CRTruss hipboard;
    hipboard.m_Type = CRTrussType(5, 2);
    // Which setting counts depends on the type of the truss: 37 switches chamfers on for type (5,
    // 2) but leaves the default truss without them until 153 is set.
    common.vSetInt(37, -1);
    EXPECT_TRUE(bEdgeChamfersOn(common, hipboard));
    CRTruss main;
    EXPECT_FALSE(bEdgeChamfersOn(common, main));
    common.vSetInt(153, 2);
    EXPECT_TRUE(bEdgeChamfersOn(common, main));

    // The ranges to 180 and to 90 wrap by half turns, so opposite directions come out alike: -30
    // becomes 150 and 135 becomes -45. The range from -180 to 180 wraps by whole turns, 270 - 360
    // = -90. The result 0 for 540 shows that 180 itself is given as 0.
    EXPECT_DOUBLE_EQ(dAngle0To180(-30), 150.0);
    EXPECT_DOUBLE_EQ(dAngle0To180(540), 0.0);
    EXPECT_DOUBLE_EQ(dAngleMinus180To180(270), -90.0);
    EXPECT_DOUBLE_EQ(dAngleMinus90To90(135), -45.0);
    EXPECT_DOUBLE_EQ(dAngleMinus90To90(-100), 80.0);
}

TEST(TrussChamfer, BraceAndWallPanelRules)
{
    CRTruss brace;
    brace.m_Type = CRTrussType(4, 2);
    // A rotation of 0.05 degrees is too small to chamfer. Beyond that the sign picks the side, -20
    // giving the front and 15 the back, and the other side is set to 0 over what the record held.
    brace.m_dRotation = 0.05;
    CREdgeAngles r = recordOf(3, 3);
    EXPECT_FALSE(brace.bChamferBracing(r));
    brace.m_dRotation = -20;
    ASSERT_TRUE(brace.bChamferBracing(r));
    EXPECT_DOUBLE_EQ(r.m_dFront, 20.0);
    EXPECT_DOUBLE_EQ(r.m_dBack, 0.0);
    brace.m_dRotation = 15;
    ASSERT_TRUE(brace.bChamferBracing(r));
    EXPECT_DOUBLE_EQ(r.m_dFront, 0.0);
    EXPECT_DOUBLE_EQ(r.m_dBack, 15.0);
    // The rotation is still 15 here, so the refusal comes from the type alone.
    brace.m_Type = CRTrussType(4, 1);
    EXPECT_FALSE(brace.bChamferBracing(r));

    CRTruss panel;
    panel.m_Type = CRTrussType(9, 0);
    panel.m_Pnt[1] = CGPoint(2000, 0);
    panel.m_dWidth = 90;
    CGPointArray aEnd;
    // Two points mean one straight edge across the end, with no apex; being square, it yields no
    // chamfer.
    panel.vGetEndOutline(1, aEnd);
    EXPECT_EQ(aEnd.GetSize(), 2);
    EXPECT_FALSE(panel.bChamferWallPanel(0, r));  // square ends
    panel.m_bTransferChamfer = 0;
    EXPECT_FALSE(panel.bChamferWallPanel(1, r));
    EXPECT_FALSE(panel.bChamferReserved(nullptr, r));
}

TEST(TrussChamfer, ComparingChamferSets)
{
    // The returned flag speaks of this set alone, while the state carries over from set to set: 0
    // for alike or wholly mirrored, 1 for a mix of mirrored and as drawn, 2 for different. An
    // exact mirror therefore returns true yet leaves the state at 0, and in the last three rows a
    // state found earlier is not lowered.
    struct Case
    {
        const char* pszName;
        BYTE abFlagsB[4];
        CREdgeAngles b0, b1;
        int nStateIn;
        bool bResult;
        int nState;
    };
    const BYTE abFlagsA[4] = {1, 1, 0, 0};
    // Mirroring exchanges front and back, so (10, 0) is matched by (0, 10) and (0, 20) by (20, 0).
    const CREdgeAngles a0 = recordOf(10, 0), a1 = recordOf(0, 20);
    const Case aCases[] = {
        {"alike", {1, 1, 0, 0}, recordOf(10, 0), recordOf(0, 20), 0, false, 0},
        {"other flags", {1, 0, 0, 0}, recordOf(10, 0), recordOf(0, 20), 0, true, 2},
        {"exact mirror", {1, 1, 0, 0}, recordOf(0, 10), recordOf(20, 0), 0, true, 0},
        {"one mirrored, one as drawn", {1, 1, 0, 0}, recordOf(0, 10), recordOf(0, 20), 0, true, 1},
        {"different", {1, 1, 0, 0}, recordOf(10, 0), recordOf(0, 30), 0, true, 2},
        {"a difference found before stays", {1, 1, 0, 0}, recordOf(10, 0), recordOf(0, 20), 2, false, 2},
        {"a mix found before stays past an equal set", {1, 1, 0, 0}, recordOf(10, 0), recordOf(0, 20), 1, false, 1},
        {"a mix found before stays past a mirrored set", {1, 1, 0, 0}, recordOf(0, 10), recordOf(20, 0), 1, true, 1},
    };
    for (const Case& c : aCases)
    {
        const CREdgeAngles aA[4] = {a0, a1, CREdgeAngles(), CREdgeAngles()};
        CREdgeAngles aB[4] = {c.b0, c.b1, CREdgeAngles(), CREdgeAngles()};
        // The comparison reads and updates the state in place, so it works on a copy of the row's
        // starting value.
        int nState = c.nStateIn;
        EXPECT_EQ(bCompareChamferSets(abFlagsA, c.abFlagsB, aA, aB, nState), c.bResult) << c.pszName;
        EXPECT_EQ(nState, c.nState) << c.pszName;
    }
}
