// Profiled members in 3D: the section laid against the member's top edge
// and projected along its axis onto both end cuts, drawn as a solid.
#include "core/GPointArray.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RMemberProfile.h"
#include "view3d/tests/GLRecorder.h"

#include <gtest/gtest.h>

namespace kv_memberprofilesolidtest {

// Checks how a profile section is fitted to a member by feeding small hand-made outlines to
// CRMemberProfile and its free helper functions. Outline builds the point arrays in the order
// given. The cut, 2D and tube tests first parse a description string, as the profile has no
// section to place or draw before that. Placement is checked on the returned points, the tube
// through the GL calls a recorder takes down.
CGPointArray Outline(std::initializer_list<CGPoint> a)
{
    CGPointArray r;
    for (const CGPoint& p : a)
        r.Add(p);
    return r;
}

TEST(MemberProfileSolid, EndOutlinesFollowTheCuts)
{
    CRMemberProfile box;
    ASSERT_TRUE(box.bParse("x,4,100,50,5"));
    struct Case
    {
        const char* name;
        CGPointArray aMember;
        // x of the start outline at the top (z 100) and the bottom (z 50).
        double dStartTop, dStartBottom, dEnd;
    } aCases[] = {
        {"square cuts", Outline({{0, 0, 0}, {0, 0, 100}, {1000, 0, 100}, {1000, 0, 0}}), 0, 0, 1000},
        {"inclined start", Outline({{0, 0, 0}, {100, 0, 100}, {1000, 0, 100}, {1000, 0, 0}}), 100, 50, 1000},
    };
    for (const Case& c : aCases) {
        CGPointArray aStart, aEnd;
        box.vPlaceOnCuts(box.m_aOuter, c.aMember, aStart, aEnd);
        // The size has to be asserted before the loop, which reads four points by index from both
        // arrays.
        ASSERT_EQ(aStart.GetSize(), 4) << c.name;
        ASSERT_EQ(aEnd.GetSize(), 4) << c.name;
        for (INT_PTR i = 0; i < 4; ++i) {
            const CGPoint& p = aStart.GetAt(i);
            EXPECT_TRUE(p.z == 100.0 || p.z == 50.0) << c.name << " z " << p.z;
            // The point's own height picks the expected x, so the test does not depend on which
            // corner comes first. The inclined cut runs from (0, 0) to (100, 100) in x and z, so x
            // equals z on it: 100 at the top, 50 at the bottom.
            EXPECT_NEAR(p.x, p.z == 100.0 ? c.dStartTop : c.dStartBottom, 1e-6) << c.name;
            // Cutting moves points along the axis only; index i still means the same corner as in
            // m_aOuter.
            EXPECT_EQ(p.y, box.m_aOuter.GetAt(i).y) << c.name;
            EXPECT_NEAR(aEnd.GetAt(i).x, c.dEnd, 1e-6) << c.name;
        }
    }
    // Without an edge along the axis there is nothing to cut.
    CGPointArray aStart, aEnd;
    // The edges of this triangle rise by 300, fall by 290 and fall by 10, so even the flattest is
    // not level.
    box.vPlaceOnCuts(box.m_aOuter, Outline({{0, 0, 0}, {500, 0, 300}, {1000, 0, 10}}), aStart, aEnd);
    EXPECT_EQ(aStart.GetSize(), 0);
}

TEST(MemberProfileSolid, ATubeIsAHollowSolidWithoutOutlinePass)
{
    CRMemberProfile tube;
    ASSERT_TRUE(tube.bParse("x,3,30,3"));
    CGPointArray aMember = Outline({{0, 0, 0}, {0, 0, 60}, {800, 0, 60}, {800, 0, 0}});
    CGLRecorder recorder;
    // The scope must be open before vDraw3D runs, as the checks below read only what reached the
    // recorder.
    CGLSinkScope scope(&recorder);
    const COLORREF crBefore = crGetOutlineColor();
    tube.vDraw3D(&aMember, 45.0, true, true);
    EXPECT_EQ(crGetOutlineColor(), crBefore);
    EXPECT_FALSE(recorder.aPrims.empty());
    // No outline pass: nothing is drawn in line mode.
    EXPECT_FALSE(recorder.bLogged("LineMode"));
    // Centred on the middle of the timber: y from -(60 + 45) / 2 on.
    EXPECT_TRUE(recorder.bLogged("Translate 0 -52.5 0"));
    double dMinY = 1e9, dMaxY = -1e9;
    for (const CGLPrimitive& prim : recorder.aPrims)
        for (const CGPoint& p : prim.aWorld) {
            dMinY = std::min(dMinY, p.y);
            dMaxY = std::max(dMaxY, p.y);
        }
    // From -52.5 a section 60 wide reaches 7.5, so its middle is -22.5, half of the 45 passed in.
    EXPECT_NEAR((dMinY + dMaxY) / 2.0, -22.5, 1.5);
}

TEST(MemberProfileSolid, HelpersTurnShiftAndMeasure)
{
    CGPointArray a = Outline({{0, 0, 0}, {0, 10, 0}, {0, 10, -10}});
    EXPECT_EQ(dExtentY(a, 1), 10.0);
    // x is 0 at every point, so this 10 is not a spread in x.
    EXPECT_EQ(dExtentY(a, 2), 10.0);
    vShiftPoints(a, 1, 5, -5);
    EXPECT_EQ(a.GetAt(0).y, 5.0);
    EXPECT_EQ(a.GetAt(0).z, -5.0);
    // Shifts add up: z went from 0 to -5 above and now goes to -3. The first offset moves y with
    // argument 1 and x with argument 2; the second moves z in both.
    vShiftPoints(a, 2, 1, 2);
    EXPECT_EQ(a.GetAt(0).x, 1.0);
    EXPECT_EQ(a.GetAt(0).z, -3.0);
    // A quarter turn puts (10, -10) highest; it lands on the origin.
    CGPointArray b = Outline({{0, 0, 0}, {0, 10, 0}, {0, 10, -10}});
    vRotateProfile(b, 90.0);
    double dTop = -1e9;
    for (INT_PTR i = 0; i < b.GetSize(); ++i)
        dTop = std::max(dTop, b.GetAt(i).z);
    // Only the height is checked here, not where the section lies sideways.
    EXPECT_NEAR(dTop, 0.0, 1e-9);
}

TEST(MemberProfileSolid, TheSectionHangsFromTheFirstOfTopVerticesLevelWithinATenth)
{
    const CGPointArray aSection = Outline({{0, 0, 0}, {0, 10, -10}});
    struct Case
    {
        const char* name;
        double dSecondZ;
        double dMovedZ;
    } aCases[] = {
        {"level within the tolerance", 0.05, 0.0},
        {"clearly higher", 0.5, 0.5},
    };
    for (const Case& c : aCases) {
        CGPointArray aOriented;
        vOrientProfile(aSection, Outline({{0, 0, 0}, {100, 0, c.dSecondZ}}), 0.0, aOriented);
        ASSERT_EQ(aOriented.GetSize(), 2) << c.name;
        // Hanging from the highest vertex regardless would give 0.05 in the first case, which the
        // tight tolerance would reject.
        EXPECT_NEAR(aOriented.GetAt(0).z, c.dMovedZ, 1e-9) << c.name;
        EXPECT_NEAR(aOriented.GetAt(1).z, c.dMovedZ - 10.0, 1e-9) << c.name;
    }
}

TEST(MemberProfileSolid, The2DSectionLiesAlongItsLineByTheCrossPosition)
{
    CRMemberProfile box;
    ASSERT_TRUE(box.bParse("x,4,100,50,5"));
    struct Case
    {
        const char* name;
        CGLine line;
    } aCases[] = {
        {"line across the thickness", CGLine(CGPoint(0, -50, 0), CGPoint(100, 50, 0))},
        // No spread across the thickness to go by: the middle of the line.
        {"line without spread", CGLine(CGPoint(0, 20, 0), CGPoint(200, 20, 0))},
    };
    for (const Case& c : aCases) {
        CGPointArray aOut;
        box.vGetSection2D(c.line, 0.0, 40.0, aOut);
        ASSERT_EQ(aOut.GetSize(), 4) << c.name;
        for (INT_PTR i = 0; i < aOut.GetSize(); ++i) {
            const CGPoint& p = aOut.GetAt(i);
            // On the first line x is y + 50, so a point at y = -50 belongs at x = 0 and one at y =
            // 50 at x = 100. The second line has the same y throughout, so y cannot give a
            // position and each point takes the middle of 0 to 200.
            const double dExpected = c.line.m_ptStart.y == c.line.m_ptEnd.y ? 100.0 : p.y + 50.0;
            EXPECT_NEAR(p.x, dExpected, 1e-9) << c.name << " point " << i;
        }
    }
}

} // namespace kv_memberprofilesolidtest
