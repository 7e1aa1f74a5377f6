// The cut ends of truss outlines: a jack stopping at the face of its girder,
// mitred corners, manual cuts that follow a reversal, and the geometry
// update that snaps linked ends or lets them go.
#include <gtest/gtest.h>

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "loads/tests/LoadsTestSupport.h"
#include "loads/RTrussAuxData.h"
#include "project/RCommon.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/DebugTrace.h"
#include "runtime/tests/FrameworkThreadScope.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <memory>
#include <vector>

namespace
{
// Fixture for the cut tests: Add builds members through the base fixture and Outline measures
// them. The tests count on one corner order: 0 and 1 lie at end 0, 2 and 3 at end 1, with 0 and 3
// on the right looking from end 0 to end 1. For a 45 wide member along +x, corner 3 is the lower
// one at end 1 and corner 2 the upper.
class TrussCutTest : public OwnedTrussTest
{
protected:
    CRTruss* Add(const CGPoint& a, const CGPoint& b, short nFamily = 0, short nVariant = 0)
    {
        return pAdd(a, b, nFamily, nVariant);
    }
    // The end 1 of the first rim joist joined end to end with the end 0 of
    // the second, both records holding the joint.
    static void vJoinRimJoists(CRTruss* pFirst, CRTruss* pSecond, int nJoint)
    {
        // Object, code and joint are set on both members, so the two ends agree whichever one is
        // measured. The joint number goes into the rim-joist records alone; the end code stays 10
        // for every joint.
        pFirst->vSetEndObject(1, pSecond);
        pFirst->nSetEndCode(1, 10);
        pSecond->vSetEndObject(0, pFirst);
        pSecond->nSetEndCode(0, 10);
        pFirst->pGetRimJoistData()->vSetLinkType(1, nJoint, false);
        pSecond->pGetRimJoistData()->vSetLinkType(0, nJoint, false);
    }
    static std::vector<CGPoint> Outline(CRTruss* pTruss)
    {
        // Clearing the flag forces a new calculation. A test that measures, changes the truss and
        // measures again could otherwise be handed the cached corners. The buffer holds six
        // points, and n says how many of them were filled.
        pTruss->m_bPlanOutlineValid = 0;
        CGPoint aPts[6];
        int n = 0;
        pTruss->vGetPlanOutline(aPts, &n);
        return std::vector<CGPoint>(aPts, aPts + n);
    }
};

// Compares x and y only; z is not looked at. The tolerance absorbs the rounding left by angled
// cuts and line crossings.
void vExpectAt(const CGPoint& p, double x, double y, const char* pszWhat)
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
    EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
}

// Compares without regard to order, because a reversal renumbers the corners: the old corner 2
// becomes the new corner 0. The equal count plus a match for each point of the first set is enough
// where an outline's corners are distinct.
bool bSamePointSet(const std::vector<CGPoint>& a, const std::vector<CGPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (const CGPoint& p : a)
    {
        bool bFound = false;
        for (const CGPoint& q : b)
            bFound = bFound || (std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6);
        if (!bFound)
            return false;
    }
    return true;
}
}

TEST_F(TrussCutTest, JackStopsAtTheGirderFaceTowardsItsBody)
{
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pJack = Add(CGPoint(3000, -2000), CGPoint(3000, 0));
    // Only the link makes the girder cut the jack. The girder is 45 wide about y = 0, so its faces
    // lie at y = -22.5 and y = 22.5; the jack's body is at y = -2000, so the face at -22.5 stops
    // it.
    pJack->vSetEndLink(1, pGirder, 3);
    const std::vector<CGPoint> outline = Outline(pJack);
    ASSERT_EQ(outline.size(), 4u);
    // The jack comes from below: it stops at the girder's lower face.
    vExpectAt(outline[2], 2977.5, -22.5, "far face corner");
    vExpectAt(outline[3], 3022.5, -22.5, "side-0 face corner");
    vExpectAt(outline[0], 3022.5, -2000, "start untouched");
    // The length is that of the cut member, not the distance between its end points: 2000 - 22.5 =
    // 1977.5.
    EXPECT_NEAR(pJack->dGetLength(), 1977.5, 1e-6);

    // A jack whose sides no longer run along its axis is not fitted.
    CGPointArray aSkewed;
    // The side from (2977.5, -2000) to (2900, 10) drifts 77.5 sideways while the other side stays
    // at x = 3022.5. vCutFit is called directly here because a measured outline would not have
    // this shape.
    aSkewed.Add(CGPoint(3022.5, -2000));
    aSkewed.Add(CGPoint(2977.5, -2000));
    aSkewed.Add(CGPoint(2900, 10));
    aSkewed.Add(CGPoint(3022.5, 10));
    pGirder->vCutFit(pJack, aSkewed);
    vExpectAt(aSkewed[2], 2900, 10, "skewed side stays");
}

TEST_F(TrussCutTest, CornerJointsAreMitred)
{
    CRTruss* pA = Add(CGPoint(0, 0), CGPoint(3000, 0));
    CRTruss* pB = Add(CGPoint(3000, 0), CGPoint(3000, 3000));
    pA->vSetEndObject(1, pB);
    pA->nSetEndCode(1, 10);
    pB->vSetEndObject(0, pA);
    pB->nSetEndCode(0, 10);
    // The mitre joins the points where the faces of the two members cross: the inner faces y =
    // 22.5 and x = 2977.5, and the outer faces y = -22.5 and x = 3022.5. The outer corner
    // therefore reaches 22.5 beyond the end point at x = 3000.
    const std::vector<CGPoint> outline = Outline(pA);
    ASSERT_EQ(outline.size(), 4u);
    vExpectAt(outline[2], 2977.5, 22.5, "inner corner");
    vExpectAt(outline[3], 3022.5, -22.5, "outer corner");
}

TEST_F(TrussCutTest, RimJoistsAreMitredAsTheirRecordsJointSays)
{
    // Rim joists keep the joint of their ends in their rim-joist records.
    struct Case
    {
        const char* pszWhat;
        int nJoint;
        CGPoint ptInner, ptOuter;
    };
    // The rows differ in the joint number only. Joint 4 gives the same corners as the ordinary
    // mitre, while joint 1 leaves the end square at x = 3000, so for these members the end code 10
    // does not decide the cut by itself.
    const Case aCases[] = {
        {"the corner joint is mitred", 4, CGPoint(2977.5, 22.5), CGPoint(3022.5, -22.5)},
        {"the plain joint is not cut", 1, CGPoint(3000, 22.5), CGPoint(3000, -22.5)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CRTruss* pA = Add(CGPoint(0, 0), CGPoint(3000, 0), 11, 1);
        CRTruss* pB = Add(CGPoint(3000, 0), CGPoint(3000, 3000), 11, 1);
        vJoinRimJoists(pA, pB, c.nJoint);
        const std::vector<CGPoint> outline = Outline(pA);
        ASSERT_EQ(outline.size(), 4u);
        vExpectAt(outline[2], c.ptInner.x, c.ptInner.y, "inner corner");
        vExpectAt(outline[3], c.ptOuter.x, c.ptOuter.y, "outer corner");
    }
}

TEST_F(TrussCutTest, AMemberBearingAtACornerOfRimJoistsIsCutByTheOtherRimJoistOnlyAtACornerJoint)
{
    // A diagonal member inside the corner bears along the first rim joist
    // and ends where the second meets it: at a corner joint the second rim
    // joist's faces cut it as well.
    for (const int nJoint : {4, 1})
    {
        SCOPED_TRACE(nJoint);
        CRTruss* pRim = Add(CGPoint(0, 0), CGPoint(3000, 0), 11, 1);
        CRTruss* pCorner = Add(CGPoint(3000, 0), CGPoint(3000, 3000), 11, 1);
        vJoinRimJoists(pRim, pCorner, nJoint);
        // The member is linked to the first rim joist alone, so the second one can be found only
        // through that joist's own end. Cut by the face y = 22.5 alone, the member's far side
        // reaches x = 3000 + 31.8 - 22.5, about 3009.3. The second joist's inner face at x =
        // 2977.5 is what would hold it back.
        CRTruss* pMember = Add(CGPoint(1000, 2000), CGPoint(3000, 0));
        pMember->vSetEndLink(1, pRim, 3);
        double dMaxX = -1e9;
        for (const CGPoint& p : Outline(pMember))
            dMaxX = std::max(dMaxX, p.x);
        if (nJoint == 4)
            EXPECT_LE(dMaxX, 2977.5 + 1e-6) << "stopped at the second rim joist's face";
        else
            EXPECT_GT(dMaxX, 2977.5 + 1.0) << "only the first rim joist cuts it";
    }
}

TEST_F(TrussCutTest, ManualCutBelongsToTheNearerEndAndFollowsAReversal)
{
    CRTruss* pTruss = Add(CGPoint(0, 0), CGPoint(4000, 0), 5, 1);
    pTruss->vAddManualCut(CGPoint(3800, 0), 45.0);
    ASSERT_TRUE(pTruss->bHasManualCut(1));
    EXPECT_FALSE(pTruss->bHasManualCut(0));
    // The point at 3800 is 200 from end 1 and 3800 from end 0, so end 1 owns the cut. The stored
    // distance is signed along the direction from end 0 to end 1: 3800 - 4000 = -200.
    const CRCutData& cut = pTruss->pGetAuxData()->m_aManualCuts[0];
    EXPECT_EQ(cut.m_nEnd, 1);
    EXPECT_NEAR(cut.m_dDist, -200.0, 1e-9) << "measured from end 1 in the truss direction";
    {
        // Exactly halfway the cut is end 1's, and parallel to the truss it is no cut.
        CRTruss* pMiddle = Add(CGPoint(0, 1000), CGPoint(4000, 1000), 5, 1);
        // The point is 2000 from either end, which makes this the tie. The angle is given against
        // the truss's line, so 90 is a square cut, and the later 180 runs along the truss and must
        // leave the count at 1.
        pMiddle->vAddManualCut(CGPoint(2000, 1000), 90.0);
        ASSERT_EQ(pMiddle->pGetAuxData()->m_aManualCuts.GetSize(), 1);
        EXPECT_EQ(pMiddle->pGetAuxData()->m_aManualCuts[0].m_nEnd, 1);
        pMiddle->vAddManualCut(CGPoint(1000, 1000), 180.0);
        EXPECT_EQ(pMiddle->pGetAuxData()->m_aManualCuts.GetSize(), 1);
    }
    const std::vector<CGPoint> before = Outline(pTruss);
    ASSERT_EQ(before.size(), 4u);
    // The 45 degree cut crosses the axis at 3800 and runs 22.5 farther on one side, half the width
    // of 45. The length counts up to that farthest corner.
    EXPECT_NEAR(pTruss->dGetLength(), 3800.0 + 22.5, 1e-6);

    // Reversing swaps the ends and the direction at once. The same cut point now lies 200 ahead of
    // end 0, so both the end number and the sign of the distance must change; changing just one
    // would move the cut.
    pTruss->vReverse();
    EXPECT_TRUE(pTruss->bHasManualCut(0));
    EXPECT_NEAR(pTruss->pGetAuxData()->m_aManualCuts[0].m_dDist, 200.0, 1e-9);
    EXPECT_TRUE(bSamePointSet(before, Outline(pTruss))) << "the cut stays at the same place";
    // A second reversal has to restore the starting state, reference line and end order included.
    pTruss->vReverse();
    EXPECT_EQ(pTruss->m_nRefLine, 1);
    EXPECT_EQ(pTruss->pGetPnt(0)->x, 0.0);

    CGPointArray aFive;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(0, 45), CGPoint(4000, 45), CGPoint(4100, 20), CGPoint(4000, 0)})
        aFive.Add(p);
    // At y = 45 this cutting line passes x = 3000 + 100 * 145 / 200 = 3072.5, so corner 2 would
    // move there if the outline were cut. The step works on plain four-corner outlines, and the
    // extra point at (4100, 20) makes it decline.
    pTruss->vCutLine(1, CGPoint(3000, -100), CGPoint(3100, 100), aFive);
    vExpectAt(aFive[2], 4000, 45, "a five-point outline is left alone");
}

TEST_F(TrussCutTest, UpdateSnapsLinkedEndsOrLetsThemGo)
{
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pJack = Add(CGPoint(5999.6, -2000), CGPoint(5999.6, 30));
    pJack->vSetEndLink(1, pGirder, 3);
    // The girder now ends at 5999.2 and the jack's line crosses 0.4 past it. Snapping moves the
    // jack's end from y = 30 down to the girder line but leaves its x at 5999.6, on the extension
    // of the girder.
    pGirder->m_Pnt[1].x = 5999.6 - 0.4;
    pJack->vUpdateGeometry(m_doc.get());
    EXPECT_EQ(pJack->pGetEndObject(1), pGirder) << "0.4 beyond the end still snaps";
    vExpectAt(*pJack->pGetPnt(1), 5999.6, 0, "snapped onto the girder line");

    // With the girder ending at 5999.0 the gap is 0.6, over the limit. Letting go must clear both
    // sides: the jack's end object and code, and the jack's entry in the girder's list, which
    // would otherwise still name a truss that no longer rests there.
    pGirder->m_Pnt[1].x = 5999.6 - 0.6;
    pJack->vUpdateGeometry(m_doc.get());
    EXPECT_EQ(pJack->pGetEndObject(1), nullptr) << "0.6 beyond lets the end go";
    EXPECT_EQ(pJack->nGetEndCode(1), 0);
    EXPECT_EQ(iFindInArray(pGirder->m_aLinkedTrusses, pJack), -1);
}

TEST_F(TrussCutTest, AnEndAlongAParallelRoofLineIsReleased)
{
    CRTruss* pRafter = Add(CGPoint(0, 0), CGPoint(3000, 0), 5, 0);
    CRRoofSurfaceLine line;
    // The line covers the rafter's end at x = 3000 and lies on the same axis, so the two have no
    // single crossing point to which the end could be snapped.
    line.vSetPnts(CGPoint(2000, 0), CGPoint(5000, 0));
    pRafter->vSetEndLinkToLine(1, &line, 104);
    // Proves that the link was entered on the line's side first. Without this check the final
    // count of 0 could just as well mean that the link was never made.
    ASSERT_EQ(line.aGetConnectedTrusses().GetSize(), 1);
    pRafter->vUpdateGeometry(m_doc.get());
    EXPECT_EQ(pRafter->pGetEndObject(1), nullptr);
    EXPECT_EQ(line.aGetConnectedTrusses().GetSize(), 0);
}

TEST_F(TrussCutTest, OnlyARealChangeOfLengthResetsTheDesign)
{
    struct Case
    {
        const char* pszName;
        short nFamily;
        double dLonger;
        short nStateAfter;
    } cases[] = {
        {"truss lengthened by 0.2", 0, 0.2, 1},
        {"truss moved without change", 0, 0.0, 2},
        {"loose timber lengthened by 50", 5, 50.0, 2},
    };
    for (const Case& c : cases)
    {
        CRTruss* pTruss = Add(CGPoint(0, 0), CGPoint(4000, 0), c.nFamily, 1);
        // The first update lets the truss take note of its length of 4000. The second one can then
        // be judged against that length and not against whatever a new truss starts with.
        pTruss->vUpdateGeometry(m_doc.get());
        pTruss->m_nDesignState = 2;
        // Both ends move by the same 100 in y, so a change of length can come only from dLonger,
        // as in 4000 to 4000.2. The state is 2 beforehand, and 1 afterwards means the design was
        // reset; loose timber keeps its 2 even when 50 longer.
        pTruss->m_Pnt[0].y += 100.0;
        pTruss->m_Pnt[1].y += 100.0;
        pTruss->m_Pnt[1].x += c.dLonger;
        pTruss->vUpdateGeometry(m_doc.get());
        EXPECT_EQ(pTruss->m_nDesignState, c.nStateAfter) << c.pszName;
    }
}

TEST_F(TrussCutTest, TheCopyBeyondAGapIsTurnedUnlessItsSubtypeFixesItsEnds)
{
    struct Case
    {
        const char* pszName;
        short nFamily, nVariant;
        bool bTurned;
    } cases[] = {
        {"main truss", 0, 0, true},          {"rafter", 5, 0, true},
        {"trimmer", 5, 15, false},           {"loose timber 20", 5, 20, false},
        {"loose timber 21", 5, 21, true},    {"metal-web joist", 8, 0, false},
        {"family 10", 10, 0, false},         {"family 11", 11, 0, false},
        {"family 12", 12, 0, false},         {"wall panel", 9, 1, true},
    };
    for (const Case& c : cases)
    {
        CRTruss* pTruss = Add(CGPoint(0, 0), CGPoint(6000, 0), c.nFamily, c.nVariant);
        // The original keeps 0 to 2000 and the copy takes 3000 to 6000. A turned copy has its end
        // 1 at the gap and its end 0 at 6000; a copy that is not turned starts at the gap with end
        // 0. Within family 5 the variant decides, as 15 and 20 against 0 and 21 show.
        CRTruss* pCopy = pTruss->pCutOutGap(m_doc.get(), CGPoint(2000, 0), CGPoint(3000, 0));
        ASSERT_NE(pCopy, nullptr) << c.pszName;
        // The copy was made by pCutOutGap and not by Add, so the fixture has to be told about it
        // separately.
        vAdopt(pCopy);
        vExpectAt(*pTruss->pGetPnt(1), 2000, 0, c.pszName);
        vExpectAt(*pCopy->pGetPnt(c.bTurned ? 1 : 0), 3000, 0, c.pszName);
        vExpectAt(*pCopy->pGetPnt(c.bTurned ? 0 : 1), 6000, 0, c.pszName);
    }
}

TEST_F(TrussCutTest, AReversedTrusssReferencesHoldOnToTheSamePlaceFromTheOtherEnd)
{
    CRTruss* pTruss = Add(CGPoint(0, 0), CGPoint(4000, 0));
    pTruss->m_nPlies = 3;
    // The reference is not handed to vReverse below, yet its fields change, so the truss itself
    // must reach the references that point at it. With three plies, ply 0 becomes 3 - 1 - 0 = 2
    // when counted from the other side.
    CRIDTruss id(0, 0, -1, pTruss);
    CGPoint before;
    id.GetPnt(before);
    pTruss->vReverse();
    EXPECT_EQ(id.m_nEnd, 1);
    EXPECT_EQ(id.m_nPly, 2) << "the first ply counted from the other side";
    CGPoint after;
    id.GetPnt(after);
    vExpectAt(after, before.x, before.y, "the same point of the truss");
}

TEST_F(TrussCutTest, TheUpdateTurnsBackToTheFirstSideATrussWithAllItsMembersInItsPlane)
{
    struct Case
    {
        const char* pszName;
        std::vector<const char*> aChords;
        BYTE bSideAfter;
    } cases[] = {
        {"members in the plane", {"45,4,0,0,0,100,4000,100,4000,0,0,4"}, 1},
        {"a member off the plane", {"45,4,0,0,0,100,4000,100,4000,0,0,4", "45,4,0,0,0,100,4000,100,4000,0,45,4"}, 0},
        {"no members read", {}, 0},
    };
    for (const Case& c : cases)
    {
        CRTruss* pTruss = Add(CGPoint(0, 0), CGPoint(4000, 0));
        for (const char* pszLine : c.aChords)
        {
            auto* pChord = new CRChord;
            pChord->m_strDesignLine = pszLine;
            // The parser reads the text stored in m_strDesignLine, so that must be assigned first.
            // The two chord texts differ only in the last number but one, 0 against 45, and this
            // alone puts a member off the plane.
            ASSERT_TRUE(pChord->bParseLine(0)) << pszLine;
            pTruss->m_aChords.Add(pChord);
        }
        // Starting from 0 makes the turn visible. A truss without chords must stay at 0, so having
        // no members does not count as having all of them in the plane.
        pTruss->m_bChordSideFlag = 0;
        pTruss->vUpdateGeometry(m_doc.get());
        EXPECT_EQ(pTruss->m_bChordSideFlag, c.bSideAfter) << c.pszName;
    }
}

// A cut reaching the truss its end rests on stops at the other trusses
// linked to that one: the part before the crossing for end 1, the part after
// it for end 0. Beams, the cut itself and the truss's own end do not limit it.
TEST_F(TrussCutTest, ACutStopsAtTheOtherTrussesLinkedToItsEndTruss)
{
    CWinApp app("TrussCutTest");
    CWnd frame;
    app.m_pMainWnd = &frame;
    CRTraceSettings settings;
    settings.m_nUnit = CRTraceSettings::UNIT_FILE;
    settings.m_nLevel = 1;
    vAttachTraceFrame(&frame, &settings);
    // Buffering keeps the trace lines in memory, where the loop below can count how many times a
    // cut was clipped and read which part was kept.
    vSetTraceBuffering(true);

    CRTruss* pTruss = Add(CGPoint(0, 0), CGPoint(5000, 0));
    CRTruss* pGirder = Add(CGPoint(5000, -2000), CGPoint(5000, 2000));
    CRTruss* pCut = Add(CGPoint(4000, -1000), CGPoint(4000, 1000));
    CRTruss* pBeam = Add(CGPoint(1000, -1000), CGPoint(1000, 1000), 2);
    CRTruss* pOther = Add(CGPoint(3000, -1000), CGPoint(3000, 1000));
    // The list is filled directly and includes the truss itself, as a real list of linked trusses
    // would. Each exclusion matters: without it the beam at x = 1000 would shorten the end 1 case
    // to 1000, and the cut at x = 4000 would move the end 0 case to 4000.
    for (CRTruss* p : {pTruss, pCut, pBeam, pOther})
        pGirder->m_aLinkedTrusses.Add(p);
    struct Case
    {
        const char* pszName;
        short iEnd;
        int nEndState;
        short nEndCode;
        CGPoint p0, p1;
    };
    const Case aCases[] = {
        {"end 1 keeps the part before the crossing", 1, 1, 0, CGPoint(0, 0), CGPoint(3000, 0)},
        {"end 0 keeps the part after it", 0, 1, 0, CGPoint(3000, 0), CGPoint(5000, 0)},
        {"an end not linked is not limited", 1, 0, 0, CGPoint(0, 0), CGPoint(5000, 0)},
        {"an end resting on something else is not limited", 1, 1, 100, CGPoint(0, 0), CGPoint(5000, 0)},
    };
    for (const Case& c : aCases)
    {
        // The end fields are written directly rather than through the setters, so the girder's
        // list stays as prepared. They are put back at the end of each round, since the next case
        // may use the other end.
        pTruss->m_nEndState[c.iEnd] = c.nEndState;
        pTruss->m_pEndObject[c.iEnd] = pGirder;
        pTruss->m_nEndCode[c.iEnd] = c.nEndCode;
        // Emptied for each case, so the counts below belong to this call alone.
        rGetTraceBuffer().RemoveAll();
        CGPoint p0(0, 0), p1(5000, 0);
        pTruss->vLimitCutByLinked(c.iEnd, pCut, p0, p1);
        vExpectAt(p0, c.p0.x, c.p0.y, c.pszName);
        vExpectAt(p1, c.p1.x, c.p1.y, c.pszName);
        if (c.nEndState == 1 && c.nEndCode == 0)
        {
            // One limiting truss (the other crossing is the beam's).
            ASSERT_EQ(rGetTraceBuffer().GetSize(), 1) << c.pszName;
            CString strExpected;
            strExpected.Format("vClipLine %d\n", 2 - c.iEnd);
            EXPECT_EQ(rGetTraceBuffer()[0], strExpected) << c.pszName;
        }
        else
            EXPECT_EQ(rGetTraceBuffer().GetSize(), 0) << c.pszName;
        pTruss->m_nEndState[c.iEnd] = 0;
        pTruss->m_pEndObject[c.iEnd] = nullptr;
    }
    // Undone while app and frame still exist: both are local, and the trace must not keep pointing
    // at them after the test returns.
    vSetTraceBuffering(false);
    vAttachTraceFrame(nullptr, nullptr);
    rGetTraceBuffer().RemoveAll();
    app.m_pMainWnd = nullptr;
    pGirder->m_aLinkedTrusses.RemoveAll();
}

TEST_F(TrussCutTest, AWallPanelsEndDetailSetsItsEndValuesAndPassesMirroredToThePanelItMeets)
{
    // The values an end detail fills in come from these project settings: 94 gives the real value
    // for detail 2 and 292 the whole number for detail 3. The other details in the table set both
    // to zero.
    m_doc->pGetCommon()->vSetReal(94, 37.5);
    m_doc->pGetCommon()->vSetInt(292, 6);
    struct Case
    {
        const char* pszName;
        int nDetail;
        double dValue;
        short nNumber;
        int nOtherDetail;
        double dOtherValue;
        short nOtherNumber;
    } cases[] = {
        {"detail 2", 2, 37.5, 0, 3, 0.0, 6},
        {"detail 3", 3, 0.0, 6, 2, 37.5, 0},
        {"detail 4", 4, 0.0, 0, 4, 0.0, 0},
        {"detail 5", 5, 0.0, 0, 1, 0.0, 0},
    };
    for (const Case& c : cases)
        for (const bool bOtherTurned : {false, true})
        {
            SCOPED_TRACE(std::string(c.pszName) + (bOtherTurned ? ", the other panel turned" : ""));
            CRTruss* pPanel = Add(CGPoint(0, 0), CGPoint(3000, 0), 9, 1);
            CRTruss* pOther = bOtherTurned ? Add(CGPoint(6000, 0), CGPoint(3000, 0), 9, 1)
                                           : Add(CGPoint(3000, 0), CGPoint(6000, 0), 9, 1);
            // The panels meet at x = 3000. A turned panel touches that point with its end 1, so
            // the mirrored detail must go to the end that meets and not to a fixed end number.
            const short e = bOtherTurned ? 1 : 0;
            pPanel->m_nEndCode[1] = 10;
            pPanel->m_pEndObject[1] = pOther;
            // Values that no row expects, so a field that was not written shows up. Details 2 and
            // 3 mirror each other, 4 mirrors itself and 5 gives the other panel 1.
            pOther->m_nEndDetail[e] = 7;
            pOther->m_dEndValue[e] = 99.0;
            pOther->m_nEndValue2[e] = 99;
            const int nFarDetail = pOther->m_nEndDetail[1 - e];
            pPanel->vSetEndDetail(1, c.nDetail, true);
            EXPECT_EQ(pPanel->m_nEndDetail[1], c.nDetail);
            EXPECT_DOUBLE_EQ(pPanel->m_dEndValue[1], c.dValue);
            EXPECT_EQ(pPanel->m_nEndValue2[1], c.nNumber);
            EXPECT_EQ(pOther->m_nEndDetail[e], c.nOtherDetail);
            EXPECT_DOUBLE_EQ(pOther->m_dEndValue[e], c.dOtherValue);
            EXPECT_EQ(pOther->m_nEndValue2[e], c.nOtherNumber);
            EXPECT_EQ(pOther->m_nEndDetail[1 - e], nFarDetail) << "the far end of the other panel keeps its detail";
        }

    // The same detail again leaves values the user set; a member that is no
    // wall panel has no end details.
    CRTruss* pPanel = Add(CGPoint(0, 0), CGPoint(3000, 0), 9, 1);
    pPanel->vSetEndDetail(0, 2, false);
    // Detail 2 has just set this to 37.5. The second identical call must see no change of detail
    // and leave the 12.0 in place.
    pPanel->m_dEndValue[0] = 12.0;
    pPanel->vSetEndDetail(0, 2, false);
    EXPECT_DOUBLE_EQ(pPanel->m_dEndValue[0], 12.0);
    CRTruss* pTruss = Add(CGPoint(0, 0), CGPoint(3000, 0));
    pTruss->m_nEndDetail[0] = 3;
    pTruss->m_dEndValue[0] = 12.0;
    pTruss->vSetEndDetail(0, 2, false);
    EXPECT_EQ(pTruss->m_nEndDetail[0], 3);
    EXPECT_DOUBLE_EQ(pTruss->m_dEndValue[0], 12.0);
}

// Where a truss passes through an outline, as an opening cuts it: a truss
// that starts or ends inside loses the part inside up to its own end.
TEST(TrussPolygonCrossing, EntryAndExitOfTheOutline)
{
    CGPointArray square;
    for (const CGPoint& p : {CGPoint(1000, 1000), CGPoint(2000, 1000), CGPoint(2000, 2000), CGPoint(1000, 2000)})
        square.Add(p);
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        bool bCrosses;
        CGPoint entry, exit;
    };
    const Case aCases[] = {
        {"straight through", {1500, 0}, {1500, 3000}, true, {1500, 1000}, {1500, 2000}},
        {"the other way", {1500, 3000}, {1500, 0}, true, {1500, 2000}, {1500, 1000}},
        {"ends inside", {1500, 0}, {1500, 1400}, true, {1500, 1000}, {1500, 1400}},
        {"starts inside", {1500, 1400}, {1500, 3000}, true, {1500, 1400}, {1500, 2000}},
        {"ends on the edge", {1500, 0}, {1500, 1000}, false, {}, {}},
        {"passes beside", {2500, 0}, {2500, 3000}, false, {}, {}},
    };
    for (const Case& c : aCases)
    {
        CRTruss truss;
        truss.m_Pnt[0] = c.a;
        truss.m_Pnt[1] = c.b;
        CGPoint entry, exit;
        // Entry and exit follow the truss's own direction, so reversing it swaps them. A truss
        // that only touches the edge at (1500, 1000) has no length inside and does not cross. The
        // points are compared only when a crossing is reported.
        ASSERT_EQ(truss.bGetPolygonCrossing(square, entry, exit), c.bCrosses) << c.pszName;
        if (!c.bCrosses)
            continue;
        EXPECT_TRUE(entry.bNear2D(c.entry)) << c.pszName << ": " << entry.x << ", " << entry.y;
        EXPECT_TRUE(exit.bNear2D(c.exit)) << c.pszName << ": " << exit.x << ", " << exit.y;
    }
}

namespace
{
using Polygon = std::vector<CGPoint>;

CGPointArray Array(const Polygon& a)
{
    CGPointArray aOut;
    for (const CGPoint& p : a)
        aOut.Add(p);
    return aOut;
}

void vExpectPolygon(const CGPointArray& aGot, const Polygon& aWant)
{
    ASSERT_EQ(aGot.GetSize(), INT_PTR(aWant.size()));
    // The size check above returns from this helper on a mismatch, which keeps the indexing in
    // range. The temporary string behind c_str lives until the call is finished.
    for (size_t i = 0; i < aWant.size(); ++i)
        vExpectAt(aGot[INT_PTR(i)], aWant[i].x, aWant[i].y, ("point " + std::to_string(i)).c_str());
}

// A 6000 long member along x, its end-0 edge slanting back from (100, 0)
// to (0, 45) and its end-1 edge from (6000, 45) to (5900, 0).
const Polygon aSlanted = {{100, 0}, {0, 45}, {6000, 45}, {5900, 0}};
} // namespace

// Each squaring step moves the corner farther from the other end onto the
// square line through its partner, keeping the side it lies on.
TEST_F(TrussCutTest, TheSquaringStepsMoveTheOuterCornerOntoTheSquareThroughTheInner)
{
    CRTruss* p = Add(CGPoint(0, 0), CGPoint(6000, 0));
    // The inner corner of each slanted edge stays and the outer one takes its x: (0, 45) becomes
    // (100, 45) and (6000, 45) becomes (5900, 45). The mid point, where one is added, is that of
    // the old slanted edge, (5950, 22.5). The end corner step also drops the point at (6020, 20).
    const struct
    {
        const char* pszName;
        std::function<void(CGPointArray&)> vStep;
        Polygon aIn, aOut;
    } aCases[] = {
        {"start", [p](CGPointArray& a) { p->vSquareStart(a); }, aSlanted, {{100, 0}, {100, 45}, {6000, 45}, {5900, 0}}},
        {"end", [p](CGPointArray& a) { p->vSquareEnd(a, 1); }, aSlanted, {{100, 0}, {0, 45}, {5900, 45}, {5900, 0}}},
        {"end with its mid point", [p](CGPointArray& a) { p->vSquareEndWithMid(a, 1); }, aSlanted,
         {{100, 0}, {0, 45}, {5900, 45}, {5950, 22.5}, {5900, 0}}},
        {"end corner", [p](CGPointArray& a) { p->vSquareEndCorner(a, 1); },
         {{0, 0}, {0, 45}, {6000, 45}, {6020, 20}, {5900, 0}}, {{0, 0}, {0, 45}, {5900, 45}, {5900, 0}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGPointArray a = Array(c.aIn);
        c.vStep(a);
        vExpectPolygon(a, c.aOut);
    }
    // A start with a corner point between: squared across its two outer
    // points, the corner point dropped, only while setting 154 asks it.
    const Polygon aCornered = {{100, 0}, {50, 20}, {0, 45}, {6000, 45}, {6000, 0}};
    for (int n154 : {0, 1})
    {
        SCOPED_TRACE(n154);
        m_doc->pGetCommon()->vSetInt(154, n154);
        CGPointArray a = Array(aCornered);
        // Index of the start's last point, (0, 45). Dropping the point between moves it down to 1,
        // and the step must report that back, as the end's points now begin one place earlier.
        int A = 2;
        p->vSquareStartForHip(m_doc.get(), a, A);
        vExpectPolygon(a, n154 == 1 ? Polygon{{100, 0}, {100, 45}, {6000, 45}, {6000, 0}} : aCornered);
        EXPECT_EQ(A, n154 == 1 ? 1 : 2);
    }
}

// Which ends are squared follows the member's kind and its chamfer setting:
// 97 for main trusses, 145 (and 153 for the start of rafters) for loose
// timber; an end squares only where it bears on another member.
TEST_F(TrussCutTest, TheEndsSquaredFollowTheMembersKindAndItsChamferSetting)
{
    CRTruss* pCarrier = Add(CGPoint(-1000, -3000), CGPoint(-1000, 3000), 0, 0);
    const Polygon aBoth = {{100, 0}, {100, 45}, {5900, 45}, {5900, 0}};
    const Polygon aStart = {{100, 0}, {100, 45}, {6000, 45}, {5900, 0}};
    const Polygon aEnd = {{100, 0}, {0, 45}, {5900, 45}, {5900, 0}};
    const struct
    {
        const char* pszName;
        short nFamily, nVariant;
        int nSetting, nValue, n153;
        bool bEnd1Bears;
        Polygon aOut;
    } aCases[] = {
        {"main truss, 97 off", 0, 0, 97, 0, 0, true, aSlanted},
        {"main truss, 97 square", 0, 0, 97, 2, 0, true, aBoth},
        {"main truss, 97 square with mid points", 0, 0, 97, 3, 0, true,
         {{100, 0}, {50, 22.5}, {100, 45}, {5900, 45}, {5950, 22.5}, {5900, 0}}},
        {"main truss, end 1 bearing on nothing", 0, 0, 97, 2, 0, false, aStart},
        {"rafter, 145 square, 153 off", 5, 0, 145, 1, 0, true, aEnd},
        {"rafter, 145 square, 153 square", 5, 0, 145, 1, 1, true, aBoth},
        {"other loose timber, 145 square", 5, 1, 145, 1, 0, true, aBoth},
        {"other loose timber, 145 with mid points", 5, 1, 145, 3, 0, true, aSlanted},
        {"a beam", 2, 0, 97, 2, 0, true, aSlanted},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The document is shared by all rows, so both settings are cleared before the row's own is
        // set; clearing afterwards would wipe it. Otherwise a value from an earlier row could
        // square a later one.
        m_doc->pGetCommon()->vSetInt(97, 0);
        m_doc->pGetCommon()->vSetInt(145, 0);
        m_doc->pGetCommon()->vSetInt(c.nSetting, c.nValue);
        m_doc->pGetCommon()->vSetInt(153, c.n153);
        CRTruss* p = Add(CGPoint(0, 0), CGPoint(6000, 0), c.nFamily, c.nVariant);
        // Both ends name the same carrier, although it stands at x = -1000 and touches neither.
        // Whether an end is squared thus rests on its link, not on where the carrier lies.
        p->vSetEndObject(0, pCarrier);
        p->nSetEndCode(0, 3);
        if (c.bEnd1Bears)
        {
            p->vSetEndObject(1, pCarrier);
            p->nSetEndCode(1, 3);
        }
        CGPointArray a = Array(aSlanted);
        p->vSquareOutlineEnds(m_doc.get(), a);
        vExpectPolygon(a, c.aOut);
    }
}

// The 3D window's render thread measures a jack whose girder moved and was
// not measured since: the girder's cut is fitted without updating the
// girder there, which keeps it as the framework's thread left it.
TEST_F(TrussCutTest, AnotherThreadFitsACutWithoutUpdatingThePartner)
{
    CFrameworkThreadScope frameworkThread("TrussCutTest");
    CRTruss* pGirder = Add(CGPoint(0, 0), CGPoint(6000, 0));
    CRTruss* pJack = Add(CGPoint(3000, -2000), CGPoint(3000, 0));
    pJack->vSetEndLink(1, pGirder, 3);
    (void)Outline(pGirder);
    // The girder was measured at its old place just before, so its cached outline is now 500 out.
    // Clearing both flags makes the jack need a new cut from a girder whose own outline is stale.
    pGirder->m_Pnt[0].x += 500;
    pGirder->m_Pnt[1].x += 500;
    pGirder->m_bPlanOutlineValid = 0;
    pJack->m_bPlanOutlineValid = 0;
    std::thread other([&] {
        CGPoint aPts[6];
        int n = 0;
        pJack->vGetPlanOutline(aPts, &n);
    });
    // The thread writes to locals captured by reference and to the jack, so it must have finished
    // before anything is read here.
    other.join();
    // The flag must still be 0. Had the other thread marked the girder as valid, the next call
    // here would trust that cache instead of rebuilding it.
    EXPECT_EQ(pGirder->m_bPlanOutlineValid, 0);
    CGPoint aKept[6];
    int nKept = 0;
    pGirder->vGetPlanOutline(aKept, &nKept);
    // A new member between the same moved points gives the outline the girder should reach once it
    // is measured on this thread.
    const std::vector<CGPoint> fresh = Outline(Add(pGirder->m_Pnt[0], pGirder->m_Pnt[1]));
    ASSERT_EQ(size_t(nKept), fresh.size());
    for (int i = 0; i < nKept; ++i)
        EXPECT_TRUE(aKept[i].bEqual(fresh[size_t(i)])) << i;
}
