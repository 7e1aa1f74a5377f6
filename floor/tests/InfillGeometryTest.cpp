// The outline of an infill section, the clipping and cutting of member lines
// and the spacing rule that places the distributed members.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "floor/RInfillSection.h"
#include "roof/RRoofPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "trussdata/RDimensions.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "walls/ROpening.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Profile side along x from (0, 0) to (6000, 0), far side 3000 across.
void vRectangle(CRInfillSection& s, double dFarFrom = 0.0, double dFarTo = 6000.0)
{
    // The near and far sides share the direction of x, so corner 1 lies across from corner 3 and
    // corner 2 from corner 4. The defaults give a full 6000 by 3000 rectangle; other dFarFrom and
    // dFarTo values shorten the far side alone.
    s.m_pntProfileStart = CGPoint(0, 0, 0);
    s.m_pntProfileEnd = CGPoint(6000, 0, 0);
    s.m_pntFarStart = CGPoint(dFarFrom, 3000, 0);
    s.m_pntFarEnd = CGPoint(dFarTo, 3000, 0);
    // The 90 is the across angle in degrees, measured from the x axis. A failing ASSERT_TRUE only
    // leaves this helper, so the calling test runs on and its own checks then report the stale
    // corners as well.
    ASSERT_TRUE(s.bBuildOutline(90.0));
}

// Copies the stations into a std::vector so that EXPECT_EQ can compare whole lists and print both
// when they differ. No stations give an empty vector.
std::vector<double> aStations(double dRun, double dSpacing)
{
    CArray<double, double> a;
    vGetSpacingStations(dRun, dSpacing, a);
    return std::vector<double>(a.GetData(), a.GetData() + a.GetSize());
}

// Compares x and y only. A test that cares about the height has to check z itself.
void vExpectNear(const CGPoint& p, double x, double y, const char* pszWhat)
{
    EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
    EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
}
} // namespace

// Stations count from the start of the run, and neither end of the run is a station. Whole
// spacings are set first. If clearly more than one spacing is then left, one further station goes
// into the middle of the rest.
TEST(InfillSpacing, StationsFollowTheSpacingRule)
{
    struct Case
    {
        const char* pszName;
        double dRun, dSpacing;
        std::vector<double> aExpected;
    };
    // For a run of 3300 the whole spacings reach 2400 and leave 900, so the extra station is 2400
    // + 450 = 2850. A run of 3000 also stops at 2400, but leaves just 600 and gets none. The rule
    // has a tolerance of about 1: 1199.5 counts as two full spacings and gives 600, while 1198
    // counts as a short run and gives its middle, 599.
    const Case aCases[] = {
        {"whole spacings", 3000.0, 600.0, {600, 1200, 1800, 2400}},
        {"remainder gets a middle station", 3300.0, 600.0, {600, 1200, 1800, 2400, 2850}},
        {"short run only the middle", 1000.0, 600.0, {500}},
        {"within 1 of two spacings", 1199.5, 600.0, {600}},
        {"2 short of two spacings", 1198.0, 600.0, {599}},
        {"just over one spacing", 600.5, 600.0, {}},
        {"no spacing does not hang", 3000.0, 0.0, {1500}},
    };
    // EXPECT_EQ compares the doubles exactly, without a tolerance, so a new case needs stations
    // that come out of the arithmetic exactly.
    for (const Case& c : aCases)
        EXPECT_EQ(aStations(c.dRun, c.dSpacing), c.aExpected) << c.pszName;
}

// The across angle must not run along the profile side, since such lines would never reach the far
// side. Both 0.004 and 180 degrees count as parallel here, so the refusal works with a tolerance
// and for both directions.
TEST(InfillGeometry, OutlineIsRefusedAlongTheEavesAndClampedToAShortFarTruss)
{
    CRInfillSection s;
    s.m_pntProfileStart = CGPoint(0, 0, 0);
    s.m_pntProfileEnd = CGPoint(6000, 0, 0);
    s.m_pntFarStart = CGPoint(0, 3000, 0);
    s.m_pntFarEnd = CGPoint(6000, 3000, 0);
    EXPECT_FALSE(s.bBuildOutline(0.004)) << "far side along the eaves";
    EXPECT_FALSE(s.bBuildOutline(180.0));

    // The far side now runs from 1000 to 5000 only. Projected back at 90 degrees, its ends pull
    // corners 1 and 2 in from 0 and 6000, so the outline stays a rectangle 4000 long.
    vRectangle(s, 1000.0, 5000.0);
    vExpectNear(s.m_pntCorner1, 1000, 0, "corner 1 follows");
    vExpectNear(s.m_pntCorner2, 5000, 0, "corner 2 follows");
    vExpectNear(s.m_pntCorner3, 1000, 3000, "corner 3 on the far end");
    vExpectNear(s.m_pntCorner4, 5000, 3000, "corner 4 on the far end");

    // The flag is set before the outline is built again, and it survives vRectangle, which assigns
    // just the four side points. Corner 3 then lands at x 0, on the far side's line but 1000
    // before its real start.
    s.m_bUnclamped = true;
    vRectangle(s, 1000.0, 5000.0);
    vExpectNear(s.m_pntCorner1, 0, 0, "unclamped corner 1");
    vExpectNear(s.m_pntCorner3, 0, 3000, "unclamped corner 3");
}

// The clipped ends come back in the direction of the line passed in: p belongs to its first point
// and q to its second. An end that is already inside is returned as it was.
TEST(InfillGeometry, ClippingAndChordsKeepThePartInsideTheOutline)
{
    CRInfillSection s;
    // The full rectangle is used by every check below, so the limits are x 0 to 6000 and y 0 to
    // 3000.
    vRectangle(s);
    CGPoint p, q;
    // Across the whole outline through both sides.
    ASSERT_TRUE(s.bClipToOutline(CGPoint(-500, 1000), CGPoint(6500, 1000), p, q));
    vExpectNear(p, 0, 1000, "side 1-3");
    vExpectNear(q, 6000, 1000, "side 2-4");
    // From inside out through the far edge.
    ASSERT_TRUE(s.bClipToOutline(CGPoint(2000, 1000), CGPoint(2000, 4000), p, q));
    vExpectNear(p, 2000, 1000, "inside end kept");
    vExpectNear(q, 2000, 3000, "cut at the far edge");
    // Wholly outside.
    EXPECT_FALSE(s.bClipToOutline(CGPoint(7000, 1000), CGPoint(8000, 1000), p, q));

    // A chord parallel to the profile side, moved in from the sides.
    ASSERT_TRUE(s.bGetChordThrough(CGPoint(3000, 1500), 0.0, 10.0, 20.0, p, q));
    // The two insets belong to different sides: the first, 10, moves p in from x 0, and the
    // second, 20, moves q back from 6000 to 5980. Unequal values show up an exchange of the two.
    vExpectNear(p, 10, 1500, "inset from side 1-3");
    vExpectNear(q, 5980, 1500, "inset from side 2-4");
    // A chord across from the far edge to the profile edge matches no row.
    EXPECT_FALSE(s.bGetChordThrough(CGPoint(3000, 1500), 90.0, 0.0, 0.0, p, q));

    // All four corners lie well inside the outline, so only their number can make the second check
    // fail.
    CGPointArray aBox;
    for (const CGPoint& c : {CGPoint(1000, 1000), CGPoint(2000, 1000), CGPoint(2000, 2000), CGPoint(1000, 2000)})
        aBox.Add(c);
    EXPECT_TRUE(s.bBoxInOutline(aBox));
    // Three points remain, each still inside the outline, and the box is refused for its corner
    // count alone.
    aBox.RemoveAt(3);
    EXPECT_FALSE(s.bBoxInOutline(aBox)) << "a box needs four corners";
}

// The cutting functions change the two parallel arrays in place: aStart[i] and aEnd[i] together
// are one line, so both must grow and shrink in step. A piece beyond a cut runs backwards, from
// the old end of the line to the cut, so its start is always a free end and its end lies at the
// cut.
TEST(InfillGeometry, LinesAreCutAtGapsOpeningsAndTrusses)
{
    {
        CGPointArray aStart, aEnd;
        aStart.Add(CGPoint(0, 0));
        aEnd.Add(CGPoint(0, 3000));
        // The gap leaves a near piece 150 long and a far piece 2600 long. The near one is too
        // short and goes, and the far one takes over entry 0.
        vCutLineAtGap(aStart, aEnd, 0, CGPoint(0, 150), CGPoint(0, 400));
        ASSERT_EQ(aStart.GetSize(), 1) << "150 from the start keeps only the far piece";
        vExpectNear(aStart[0], 0, 3000, "far piece runs from the end");
        vExpectNear(aEnd[0], 0, 400, "to the gap");
    }
    {
        CGPointArray aStart, aEnd;
        aStart.Add(CGPoint(0, 0));
        aEnd.Add(CGPoint(0, 3000));
        // The gap points are passed with the farther one first. The result must not rest on their
        // order: the first piece still ends at 250, the gap point nearer to its start, and the
        // second at 2750.
        vCutLineAtGap(aStart, aEnd, 0, CGPoint(0, 2750), CGPoint(0, 250));
        ASSERT_EQ(aStart.GetSize(), 2) << "250 from both ends gives two lines";
        vExpectNear(aEnd[0], 0, 250, "first piece to the nearer gap point");
        vExpectNear(aEnd[1], 0, 2750, "second piece from the end");
    }
    {
        // An opening band from y = 1000 to 2000 across x; the pieces left
        // are 299 and 300 long.
        CGPointArray aStart, aEnd, aProfile, aFar;
        // The line starts at 701 and ends at 2300, so the band cuts it into 701 to 1000 and 2000
        // to 2300. This puts the two pieces on either side of the minimum length of 300, which is
        // itself long enough.
        aStart.Add(CGPoint(100, 701));
        aEnd.Add(CGPoint(100, 2300));
        // Entries of aProfile and aFar with the same index form one edge of the opening, and two
        // edges in a row bound the band.
        aProfile.Add(CGPoint(0, 1000));
        aProfile.Add(CGPoint(0, 2000));
        aFar.Add(CGPoint(6000, 1000));
        aFar.Add(CGPoint(6000, 2000));
        vCutLinesAtOpenings(aProfile, aFar, aStart, aEnd);
        ASSERT_EQ(aStart.GetSize(), 1) << "the 299 piece goes, the 300 piece stays";
        vExpectNear(aStart[0], 100, 2300, "kept piece starts at the far end");
    }
    {
        // The beam crosses x 0 between its ends at -100 and 500, and it lies at height 0, unlike
        // the line that it cuts.
        CRTruss beam;
        beam.m_Pnt[0] = CGPoint(-100, 1500, 0);
        beam.m_Pnt[1] = CGPoint(500, 1500, 0);
        CObArray aTrusses;
        aTrusses.Add(&beam);
        CGPointArray aStart, aEnd;
        aStart.Add(CGPoint(0, 0, 0));
        // The line climbs from 0 to 300, so halfway, at y 1500, its height is 150. A cut that took
        // the beam's height would give 0.
        aEnd.Add(CGPoint(0, 3000, 300));
        vCutLinesAtTrusses(aTrusses, aStart, aEnd);
        ASSERT_EQ(aStart.GetSize(), 2);
        EXPECT_NEAR(aEnd[0].z, 150.0, 1e-9) << "the cut takes its height along the line";
        vExpectNear(aEnd[1], 0, 1500, "second piece ends on the truss");

        // This array is input and output at once: trusses that no line crosses are taken out of
        // it. The beam stays and the truss at x 9000 goes.
        CRTrussAr aHips;
        CRTruss missed;
        missed.m_Pnt[0] = CGPoint(9000, 0, 0);
        missed.m_Pnt[1] = CGPoint(9000, 100, 0);
        aHips.Add(&beam);
        aHips.Add(&missed);
        CGPointArray aPieceStart, aPieceEnd;
        // The lines passed in are the two pieces left by the cut above, from y 0 and from y 3000
        // to the beam. Both touch it at 1500, yet one piece is expected.
        vTakeLinesCrossingTrusses(aStart, aEnd, aHips, aPieceStart, aPieceEnd);
        EXPECT_EQ(aHips.GetSize(), 1) << "a truss no line crosses is dropped";
        EXPECT_EQ(aPieceStart.GetSize(), 1);
    }
}

// Two helpers that work on segments stored as pairs of points: entries 0 and 1 are one segment, 2
// and 3 the next.
TEST(InfillGeometry, SlopeAndDroppedLines)
{
    CGPointArray aSegments;
    // The flat segment covers x 0 to 2000 and the sloped one 1000 to 2000, rising 1000 over 1000,
    // which is 45 degrees. At 1500 both apply, at 500 only the flat one and at 2500 neither. The
    // flat one comes first in the list, so taking the first match would give 0 at 1500.
    aSegments.Add(CGPoint(0, 0, 100));
    aSegments.Add(CGPoint(2000, 0, 100));
    aSegments.Add(CGPoint(1000, 0, 0));
    aSegments.Add(CGPoint(2000, 0, 1000));
    // The start value is no slope that the segments can give, so an angle that was never written
    // cannot pass for a result.
    double dAngle = -1.0;
    ASSERT_TRUE(bGetSlopeAt(aSegments, 1500.0, dAngle));
    EXPECT_NEAR(dAngle, 45.0, 1e-9) << "the sloped segment wins over the flat one";
    ASSERT_TRUE(bGetSlopeAt(aSegments, 500.0, dAngle));
    EXPECT_NEAR(dAngle, 0.0, 1e-9);
    EXPECT_FALSE(bGetSlopeAt(aSegments, 2500.0, dAngle));

    CGPointArray aOpening, aStart, aEnd;
    aOpening.Add(CGPoint(1000, 0));
    aOpening.Add(CGPoint(2000, 0));
    // The opening ends at x 2000, so the lines lie 299 and 300 away from it. A line is dropped
    // when it is nearer than the distance; one exactly at the distance stays.
    aStart.Add(CGPoint(2299, 0));
    aEnd.Add(CGPoint(2299, 3000));
    aStart.Add(CGPoint(2300, 0));
    aEnd.Add(CGPoint(2300, 3000));
    vDropLinesNearSegments(aOpening, aStart, aEnd, 300.0);
    ASSERT_EQ(aStart.GetSize(), 1);
    EXPECT_EQ(aStart[0].x, 2300.0);
}

// One section goes through all these steps, so settings made early, such as the eaves beam, still
// hold later. The line arrays are emptied between the steps so that the indexes checked count from
// the lines of the latest call.
TEST(InfillSpacing, SupportLineEavesBeamsAndParallelLines)
{
    CRInfillSection s;
    vRectangle(s);
    // The joint points are used as the supports of the profile side. They stand 300 in from each
    // of its ends.
    s.m_bStartJoint = s.m_bEndJoint = true;
    s.m_pntStartJoint = CGPoint(300, 0, 2400);
    s.m_pntEndJoint = CGPoint(5700, 0, 2400);
    CGPoint a, b;
    s.vGetSupportLine(a, b);
    vExpectNear(a, 250, 0, "50 outside the start support");
    vExpectNear(b, 5750, 0, "50 outside the end support");
    // With an eaves beam the line loses its overhang of 50 at the support and starts at 300 rather
    // than 250.
    s.vSetEavesBeam(true);
    s.vGetSupportLine(a, b);
    vExpectNear(a, 300, 0, "at the support with an eaves beam");

    CGPointArray aStart, aEnd;
    // One line is given for each support, at x 300 and x 5700, running across the whole section to
    // y 3000.
    s.vGetEavesBeamLines(90.0, aStart, aEnd);
    ASSERT_EQ(aStart.GetSize(), 2);
    vExpectNear(aEnd[1], 5700, 3000, "eaves beam across to the far side");

    // Across angle 90: lines parallel to the profile side at 600 from y = 0,
    // the last midway in the remainder of 3000.
    aStart.RemoveAll();
    aEnd.RemoveAll();
    // The run across is 3000, so the spacing rule gives 600, 1200, 1800 and 2400: four lines, with
    // none on the profile side or the far side.
    s.vSetSpacing(600.0);
    s.vGetParallelLines(90.0, aStart, aEnd);
    ASSERT_EQ(aStart.GetSize(), 4);
    EXPECT_NEAR(aStart[0].y, 600.0, 1e-6);
    EXPECT_NEAR(aStart[3].y, 2400.0, 1e-6);

    aStart.RemoveAll();
    aEnd.RemoveAll();
    // Centring changes both the places and the order: the middle of 3000 comes first, at 1500, and
    // the next line is one spacing nearer to the profile side, at 900. Index 0 is then no longer
    // the line nearest to that side.
    s.vSetCentre(true);
    s.vGetParallelLines(90.0, aStart, aEnd);
    ASSERT_GE(aStart.GetSize(), 1);
    EXPECT_NEAR(aStart[0].y, 1500.0, 1e-6) << "the centre line first";
    EXPECT_NEAR(aStart[1].y, 900.0, 1e-6) << "then whole spacings towards the profile side";

    // Across the section at 1000, skipping an opening stretch on the profile side.
    aStart.RemoveAll();
    aEnd.RemoveAll();
    // The two points are one stretch, from x 2000 to 4000. Of the stations at 1000 steps, 2000,
    // 3000 and 4000 fall inside it or on its ends and give no line, which leaves 1000 and 5000.
    s.m_arCeilingOpenings.Add(CGPoint(2000, 0));
    s.m_arCeilingOpenings.Add(CGPoint(4000, 0));
    s.vDistributeAcrossOpenings(CGPoint(0, 0), CGPoint(6000, 0), 90.0, 0.0, 1000.0, aStart, aEnd);
    std::vector<double> aX;
    for (INT_PTR i = 0; i < aStart.GetSize(); ++i)
        aX.push_back(aStart[i].x);
    EXPECT_EQ(aX, (std::vector<double>{1000, 5000}));

    // Each point moves along the across angle until it meets the far side. The number and order of
    // the points are kept, so the result still pairs up with the openings it came from.
    CGPointArray aFar;
    s.vProjectToFarSide(90.0, s.m_arCeilingOpenings, aFar);
    ASSERT_EQ(aFar.GetSize(), 2);
    vExpectNear(aFar[1], 4000, 3000, "projection onto the far side");
}

namespace
{
// A timber of the family and variant from a to b, 45 wide.
std::unique_ptr<CRTruss> pTimber(const CGPoint& a, const CGPoint& b, short nFamily = 5, short nVariant = 0)
{
    // The caller owns the timber. Section and truss lists hold just its plain address, so these
    // tests empty such lists themselves.
    auto p = std::make_unique<CRTruss>();
    p->vSetPnt(0, a);
    p->vSetPnt(1, b);
    // The width decides how far from the centre line a linked truss is still met: half of 45 is
    // 22.5, which the link cases below test with 20 and 30.
    p->m_dWidth = 45.0;
    p->m_Type = CRTrussType(nFamily, nVariant);
    return p;
}

// The profile truss along x at 0, the second truss along x at 3000, a
// member across the section at x 3000 and what the profile truss's ends
// and its list of linked trusses hold.
struct LinkedSection
{
    // The members declared further down have initializers, so all the trusses exist by the time
    // this body runs and their addresses can be handed out.
    LinkedSection()
    {
        s.m_pProfileTruss = pProfile.get();
        s.m_pSecondTruss = pSecond.get();
        // The section's sides run along the two trusses' centre lines.
        s.m_pntProfileStart = *pProfile->pGetPnt(0);
        s.m_pntProfileEnd = *pProfile->pGetPnt(1);
        s.m_pntFarStart = *pSecond->pGetPnt(0);
        s.m_pntFarEnd = *pSecond->pGetPnt(1);
        s.m_arMembers.Add(pAcross.get());
        // The profile truss's end 0 is linked to pEnd with end code 2. This link is how the
        // section can find pEnd, which is neither a member nor one of its bounding trusses.
        pProfile->vSetEndLink(0, pEnd.get(), 2);
        pProfile->m_aLinkedTrusses.Add(pLinked.get());
    }
    // This body runs before any member is destroyed, so both lists let go of the trusses while
    // these still exist. The unique_ptrs then free each truss once.
    ~LinkedSection()
    {
        pProfile->m_aLinkedTrusses.RemoveAll();
        s.m_arMembers.RemoveAll();
    }
    // Linked to before the trusses that link to them, so they go after them.
    std::unique_ptr<CRTruss> pEnd = pTimber(CGPoint(0, -1000, 0), CGPoint(0, 4000, 0), 0);
    std::unique_ptr<CRTruss> pLinked = pTimber(CGPoint(5000, -1000, 0), CGPoint(5000, 4000, 0), 0);
    std::unique_ptr<CRTruss> pAcross = pTimber(CGPoint(3000, 0, 0), CGPoint(3000, 3000, 0));
    std::unique_ptr<CRTruss> pProfile = pTimber(CGPoint(0, 0, 0), CGPoint(6000, 0, 0), 0);
    std::unique_ptr<CRTruss> pSecond = pTimber(CGPoint(0, 3000, 0), CGPoint(6000, 3000, 0), 0);
    // Last, so it goes first, while the trusses it names are still there.
    CRInfillSection s;
};
} // namespace

TEST(InfillLinks, AMemberEndLinksToTheFirstThingItMeetsInTheRulesOrder)
{
    struct Case
    {
        const char* pszName;
        CGPoint q;
        bool bAcrossIsBinder, bDormerOnBinders;
        int nTarget;  // 0 free, 1 profile, 2 second, 3 the member across, 4 the profile's end truss, 5 its linked truss
    };
    // The points test the tolerances as well as the order. An end 0.5 off the profile truss and
    // one 0.8 off the member across still link. For the linked truss at x 5000 half the width
    // counts, so 5020 is within 22.5 and 5030 is not.
    const Case cases[] = {
        {"on the profile truss", CGPoint(1000, 0.5, 0), false, false, 1},
        {"on the second truss", CGPoint(1000, 3000, 0), false, false, 2},
        {"on another member", CGPoint(3000.8, 1500, 0), false, false, 3},
        {"on a binder", CGPoint(3000, 1500, 0), true, false, 3},
        {"on a binder laid on top in a dormer", CGPoint(3000, 1500, 0), true, true, 0},
        {"on the truss at the profile truss's end", CGPoint(0, 1500, 0), false, false, 4},
        {"within half the thickness of a linked truss", CGPoint(5020, 1500, 0), false, false, 5},
        {"beyond it", CGPoint(5030, 1500, 0), false, false, 0},
        {"in the open", CGPoint(1000, 1500, 0), false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case builds its own trusses and section, so no link made in one case can be found
        // in the next.
        LinkedSection k;
        // Family 5 with variant 7 is what makes the member across a binder. The same point then
        // links or stays free depending on the dormer flag and the binder level set below.
        if (c.bAcrossIsBinder)
            k.pAcross->m_Type = CRTrussType(5, 7);
        k.s.m_bDormer = c.bDormerOnBinders;
        k.s.m_nBinderLevel = c.bDormerOnBinders ? 1 : 0;
        // End 0 lies in the open at (2000, 1500) and just end 1 moves from case to case.
        auto pMember = pTimber(CGPoint(2000, 1500, 0), c.q);
        k.s.m_arMembers.Add(pMember.get());
        k.s.vLinkMemberEnd(nullptr, pMember.get(), 1);
        // The order of this table must match the numbers of nTarget, with null standing for an end
        // left free.
        const CRObject* aTargets[] = {nullptr, k.pProfile.get(), k.pSecond.get(), k.pAcross.get(), k.pEnd.get(),
                                      k.pLinked.get()};
        EXPECT_EQ(pMember->pGetEndObject(1), aTargets[c.nTarget]);
        if (c.nTarget != 0)
            EXPECT_EQ(pMember->nGetEndCode(1), 2);
        EXPECT_EQ(pMember->pGetEndObject(0), nullptr) << "the other end is left alone";
    }
}

// Here the caller hands over the trusses that may be linked to, beside the profile truss and the
// truss at its end. A truss lying under the end but missing from that list is not found.
TEST(InfillLinks, WithOtherCandidatesAnEndAlreadyLinkedStaysAndTheProfilesEndTrussComesLast)
{
    struct Case
    {
        const char* pszName;
        CGPoint q;
        bool bLinkedBefore, bInList;
        int nTarget;  // 0 free, 1 profile, 2 the list's truss, 3 the profile's end truss, 4 as linked before
    };
    const Case cases[] = {
        {"on the profile truss", CGPoint(1000, 0, 0), false, false, 1},
        {"on a truss of the list", CGPoint(4000, 1500, 0), false, true, 2},
        {"on a truss not in the list", CGPoint(4000, 1500, 0), false, false, 0},
        {"on the truss at the profile truss's end", CGPoint(0, 1500, 0), false, false, 3},
        {"already linked", CGPoint(1000, 0, 0), true, false, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        LinkedSection k;
        // This truss stands at x 4000 in every case, also when it is not in the list. So the
        // second and third cases differ in the list alone.
        auto pOther = pTimber(CGPoint(4000, 0, 0), CGPoint(4000, 3000, 0));
        CRTrussAr aList;
        if (c.bInList)
            aList.Add(pOther.get());
        auto pMember = pTimber(CGPoint(2000, 1500, 0), c.q);
        // The earlier link goes to the member across, while the end point lies on the profile
        // truss. Working out the link afresh would therefore give a different target and show.
        if (c.bLinkedBefore)
            pMember->vSetEndLink(1, k.pAcross.get(), 2);
        const CObArray aNone;
        k.s.vLinkMemberEndTo(pMember.get(), 1, aList, aNone, aNone);
        const CRObject* aTargets[] = {nullptr, k.pProfile.get(), pOther.get(), k.pEnd.get(), k.pAcross.get()};
        EXPECT_EQ(pMember->pGetEndObject(1), aTargets[c.nTarget]);
        // The truss belongs to pOther, so the list lets go of it while it still exists.
        aList.RemoveAll();
    }
}

// The member's end 1 lies on the middle of the carrier in both runs, and only its variant changes.
// With variant 0 it links, and with variant 7 the same meeting point gives no link. End 0, at x
// 1000, meets nothing.
TEST(InfillLinks, MembersLinkTheirFreeEndsOnlyToMembersOfTheirOwnClass)
{
    for (short nVariant : {short(0), short(7)})
    {
        SCOPED_TRACE(nVariant == 0 ? "both roof-plane timbers" : "a binder meeting a roof-plane timber");
        CRInfillSection s;
        auto pCarrier = pTimber(CGPoint(3000, 0, 0), CGPoint(3000, 3000, 0));
        auto pMember = pTimber(CGPoint(1000, 1500, 0), CGPoint(3000, 1500, 0), 5, nVariant);
        s.m_arMembers.Add(pMember.get());
        s.m_arMembers.Add(pCarrier.get());
        s.vLinkMembers();
        EXPECT_EQ(pMember->pGetEndObject(1), nVariant == 0 ? pCarrier.get() : nullptr);
        EXPECT_EQ(pMember->pGetEndObject(0), nullptr);
        // The section was declared before the two timbers and so outlives them. Its list is
        // emptied while they still exist.
        s.m_arMembers.RemoveAll();
    }
}

// The station is the distance from the start of the line to the opening's nearest corner, measured
// along the line. Corners behind the start count as 0, so an opening from -500 to 800 and one
// wholly behind the start both give 0.
TEST(InfillGeometry, AnOpeningsStationAlongALineIsItsNearestCornerAndNeverBehindTheStart)
{
    struct Case
    {
        const char* pszName;
        double x0, x1;
        double dStation;
    } cases[] = {
        {"ahead of the start", 1000.0, 2000.0, 1000.0},
        {"reaching behind the start", -500.0, 800.0, 0.0},
        {"wholly behind it", -2000.0, -1000.0, 0.0},
    };
    const CGLine line(CGPoint(0, 0, 0), CGPoint(6000, 0, 0));
    for (const Case& c : cases)
    {
        CROpening opening;
        // The corners lie 300 to either side of the line and none is on it, so the station has to
        // come from their position along the line.
        for (const CGPoint& p : {CGPoint(c.x0, -300, 0), CGPoint(c.x1, -300, 0), CGPoint(c.x1, 300, 0), CGPoint(c.x0, 300, 0)})
            opening.m_Outline.Add(p);
        EXPECT_NEAR(dOpeningStation(line, 0.0, nullptr, &opening), c.dStation, 1e-9) << c.pszName;
    }
    // Without corners, or without an opening, the answer is the fixed value 1000000, far beyond
    // the end of this line. A caller that looks for the smallest station then takes any real
    // opening first.
    CROpening empty;
    EXPECT_EQ(dOpeningStation(line, 0.0, nullptr, &empty), 1000000.0) << "no corners";
    EXPECT_EQ(dOpeningStation(line, 0.0, nullptr, nullptr), 1000000.0);
}

// Binders come first, and the ceiling openings count only when there is no binder that counts.
// Both points of the range are given on the profile side, at that side's height.
TEST(InfillGeometry, TheBinderRangeRunsFromTheFirstToTheLastBinderElseOverTheCeilingOpenings)
{
    struct Case
    {
        const char* pszName;
        bool bBinders, bDormerJoistsBothWays, bOpening;
        bool bFound;
        double x1, x2;
    };
    const Case cases[] = {
        {"binders", true, false, true, true, 1000.0, 4000.0},
        {"binders of a dormer with its joists both ways count not", true, true, true, true, 2000.0, 3000.0},
        {"no binders: the ceiling opening", false, false, true, true, 2000.0, 3000.0},
        {"nothing", false, false, false, false, 0.0, 0.0},
    };
    CKapDoc doc;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRInfillSection s;
        // The profile side runs along x at a level of 250.
        s.m_pntProfileStart = CGPoint(0, 0, 250);
        s.m_pntProfileEnd = CGPoint(6000, 0, 250);
        // The dormer flag and both joist directions are set together. In this combination the
        // binders are passed over, and the range falls back to the opening, 2000 to 3000.
        s.m_bDormer = c.bDormerJoistsBothWays;
        s.vSetAtticJoistDir(c.bDormerJoistsBothWays ? 1 : 0);
        s.vSetCeilingJoistDir(c.bDormerJoistsBothWays ? 1 : 0);
        std::vector<std::unique_ptr<CRTruss>> aMembers;
        if (c.bBinders)
        {
            // The binder at 4000 is added before the one at 1000, so the range must come from
            // their positions and not from their order in the list. The plain timber at 5000 would
            // stretch the range if it were counted. All three stand at height 900, unlike the
            // profile side at 250.
            aMembers.push_back(pTimber(CGPoint(4000, 0, 900), CGPoint(4000, 3000, 900), 5, 7));
            aMembers.push_back(pTimber(CGPoint(1000, 0, 900), CGPoint(1000, 3000, 900), 5, 7));
            aMembers.push_back(pTimber(CGPoint(5000, 0, 900), CGPoint(5000, 3000, 900)));  // no binder
        }
        for (auto& p : aMembers)
            s.m_arMembers.Add(p.get());
        if (c.bOpening)
        {
            // These points also come in falling order, and they lie 500 inside the section at
            // height 0. The result must be in rising order, at y 0 and height 250.
            s.m_arCeilingOpenings.Add(CGPoint(3000, 500, 0));
            s.m_arCeilingOpenings.Add(CGPoint(2000, 500, 0));
        }
        CGPoint s1, s2;
        ASSERT_EQ(s.bGetBinderRange(&doc, 90.0, s1, s2), c.bFound);
        // Emptied before the loop can go on to the next case, as the timbers in aMembers are
        // destroyed before the section at the end of each pass.
        s.m_arMembers.RemoveAll();
        if (!c.bFound)
            continue;
        vExpectNear(s1, c.x1, 0, "first");
        vExpectNear(s2, c.x2, 0, "last");
        EXPECT_EQ(s1.z, 250.0);
        EXPECT_EQ(s2.z, 250.0);
    }
}

namespace
{
// A profile truss whose end supports, in its own frame, are given.
class CSupportedTruss : public CRTruss
{
public:
    // The section calls this through its CRTruss pointer, so the override puts fixed supports in
    // place of those the truss would work out. The document and the number passed in play no part.
    void vGetEndSupports(CKapDoc*, CGPointArray& aPnts, int) override
    {
        aPnts.RemoveAll();
        aPnts.Append(aSupports);
    }
    // Pairs of points, each pair one support: x is the distance along the truss from its start and
    // z the height.
    CGPointArray aSupports;
};
} // namespace

TEST(InfillGeometry, PointsRiseByTheDepthAndMoveUpASlopingSupportAlongTheTruss)
{
    CKapDoc doc;
    doc.pGetDimensions()->vSetDim(13, 200);
    // Going up a slope of 30 degrees by 200 takes 200 / tan 30 = 346.41 along the truss, so a
    // point at station 2000 ends at 2346.41.
    const double dRun = 200.0 / std::tan(30.0 * M_PI / 180.0);
    struct Case
    {
        const char* pszName;
        double dTrussAngle;
        double dStation;
        double dMoved;  // along the truss
    };
    // The last case turns the truss to run along y. The move must follow the truss's direction, so
    // the point goes from (100, 2100) to (100, 2446.41).
    const Case cases[] = {
        {"on the sloping support", 0.0, 2000.0, dRun},
        {"on the flat one", 0.0, 500.0, 0.0},
        {"beyond every support", 0.0, 5000.0, 0.0},
        {"on the sloping support of a truss along y", 90.0, 2000.0, dRun},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CSupportedTruss truss;
        const double r = c.dTrussAngle * M_PI / 180.0;
        // The truss starts at (100, 100) and not at the origin, so a station mixed up with a world
        // coordinate would be off by 100.
        truss.vSetPnt(0, CGPoint(100, 100, 0));
        truss.vSetPnt(1, CGPoint(100 + 6000 * std::cos(r), 100 + 6000 * std::sin(r), 0));
        // Flat from 0 to 1000, then rising at 30 degrees to 4000; the list
        // out of order, as the truss may give it.
        for (const CGPoint& p : {CGPoint(1000, 0, 0), CGPoint(4000, 0, 3000 * std::tan(30.0 * M_PI / 180.0)),
                                 CGPoint(0, 0, 0), CGPoint(1000, 0, 0)})
            truss.aSupports.Add(p);
        CRInfillSection s;
        s.m_pProfileTruss = &truss;
        CGPointArray aPnts;
        // The point starts at height 50 and ends at 250 in every case. The rise of 200 also
        // applies on the flat support and past the last one; only the move along the truss needs a
        // slope.
        aPnts.Add(CGPoint(100 + c.dStation * std::cos(r), 100 + c.dStation * std::sin(r), 50));
        s.vRaiseAlongSupports(&doc, aPnts);
        EXPECT_NEAR(aPnts[0].x, 100 + (c.dStation + c.dMoved) * std::cos(r), 1e-6);
        EXPECT_NEAR(aPnts[0].y, 100 + (c.dStation + c.dMoved) * std::sin(r), 1e-6);
        EXPECT_NEAR(aPnts[0].z, 250.0, 1e-9);
    }
}

// A member line crossing a diagonal hip or hipboard is kept from its end
// away from the hip's foot up to the crossing; other trusses and lines that
// miss the hip give no piece.
TEST(InfillGeometry, ThePiecesUpToTheHipsRunFromTheEndAwayFromTheHipsFoot)
{
    // The types decide which trusses count: (0, 2) and (5, 2) are used, while (0, 0) is passed
    // over although the first three lines cross it at y 1000.
    CRTruss hip, hipboard, common;
    hip.m_Type = CRTrussType(0, 2);
    hip.m_Pnt[0] = CGPoint(0, 0, 0);
    hip.m_Pnt[1] = CGPoint(3000, 3000, 0);
    hipboard.m_Type = CRTrussType(5, 2);
    hipboard.m_Pnt[0] = CGPoint(6000, 0, 0);
    hipboard.m_Pnt[1] = CGPoint(4000, 2000, 0);
    common.m_Type = CRTrussType(0, 0);
    common.m_Pnt[0] = CGPoint(0, 1000, 0);
    common.m_Pnt[1] = CGPoint(6000, 1000, 0);
    CObArray aTrusses;
    // The common truss goes in first, so stopping at the first truss crossed, whatever its type,
    // would cut the lines at y 1000.
    for (CRTruss* p : {&common, &hip, &hipboard})
        aTrusses.Add(p);
    CGPointArray aStart, aEnd, aOut1, aOut2;
    // The hip lies on y = x and the hipboard on x + y = 6000, which gives the crossings (500, 500)
    // and (5500, 500). The last line, at x 3500, lies between the hip's end at 3000 and the
    // hipboard's at 4000 and stops short of the common truss.
    const CGPoint aLines[][2] = {
        {CGPoint(2000, 0), CGPoint(2000, 4000)},  // the hip at 2000, 2000 from the start
        {CGPoint(500, 4000), CGPoint(500, -1000)}, // the hip at 500, 500 from the end
        {CGPoint(5500, 0), CGPoint(5500, 3000)},   // the hipboard at 5500, 500
        {CGPoint(3500, 0), CGPoint(3500, 900)},    // crosses nothing
    };
    for (const auto& l : aLines)
    {
        aStart.Add(l[0]);
        aEnd.Add(l[1]);
    }
    vGetPiecesToHips(aTrusses, aStart, aEnd, aOut1, aOut2);
    // Three pieces come out of four lines, so an index into the output is not an index into the
    // input once a line has been left out.
    ASSERT_EQ(aOut1.GetSize(), 3);
    ASSERT_EQ(aOut2.GetSize(), 3);
    vExpectNear(aOut1[0], 2000, 0, "from the start");
    vExpectNear(aOut2[0], 2000, 2000, "to the hip");
    vExpectNear(aOut1[1], 500, -1000, "from the end");
    vExpectNear(aOut2[1], 500, 500, "to the hip");
    vExpectNear(aOut1[2], 5500, 0, "from the start");
    vExpectNear(aOut2[2], 5500, 500, "to the hipboard");
}

// Each point goes onto the lowest roof surface over it that stands above
// the level; without one it keeps its height.
TEST(InfillGeometry, PointsAreLiftedOntoTheLowestRoofAboveTheLevel)
{
    CKapDoc doc;
    CRRoofPlane plane;
    const std::vector<CGPoint> aSquare = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
    // The higher surface is added first, so taking the first one found above the level would give
    // 3000 where 2000 is expected.
    for (double z : {3000.0, 2000.0})
    {
        std::vector<CGPoint> a = aSquare;
        for (CGPoint& p : a)
            p.z = z;
        pAddTestSurface(doc, &plane, a, 0.0);
    }
    doc.pGetRoofPlaneAr()->Add(&plane);
    const struct
    {
        // At level 1000 both surfaces stand above and the lower one, 2000, is taken. At 2500 only
        // 3000 is left, and at 3500 nothing is, so the point keeps its 111.
        double dLevel, dZ;
    } aCases[] = {{1000.0, 2000.0}, {2500.0, 3000.0}, {3500.0, 111.0}};
    for (const auto& c : aCases)
    {
        CGPointArray a;
        a.Add(CGPoint(1000, 1000, 111.0));
        a.Add(CGPoint(9000, 9000, 111.0));
        vLiftPointsToRoof(&doc, c.dLevel, a);
        EXPECT_NEAR(a[0].z, c.dZ, 1e-6) << "level " << c.dLevel;
        EXPECT_NEAR(a[1].z, 111.0, 1e-6) << "outside every surface";
    }
    // The plane is a local declared after the document and is destroyed before it, so the
    // document's list must let go of it first.
    doc.pGetRoofPlaneAr()->RemoveAll();
}

// The roof under a section is found from probe points 100 in from each end
// and 10 to either side: for a line both ends' left points come first, then
// both right points, each at its end's height; for a truss each end's two
// points in turn, left of its own direction first (end 1 looks back).
TEST(InfillGeometry, ProbePointsLieAHundredInFromTheEndsAndTenToEitherSide)
{
    // The two ends have the heights 5 and 7, so the z values show which end each probe point came
    // from.
    CGPointArray aLine;
    vGetLineProbePnts(CGPoint(0, 0, 5), CGPoint(1000, 0, 7), aLine);
    ASSERT_EQ(aLine.GetSize(), 4);
    vExpectNear(aLine[0], 100, 10, "start, left");
    vExpectNear(aLine[1], 900, 10, "end, left");
    vExpectNear(aLine[2], 100, -10, "start, right");
    vExpectNear(aLine[3], 900, -10, "end, right");
    EXPECT_NEAR(aLine[0].z, 5.0, 1e-9);
    EXPECT_NEAR(aLine[1].z, 7.0, 1e-9);

    // End 1 looks back along -x, so its left is the -y side: its first point is (900, -10), where
    // the line version has the left point (900, 10). Code that reads the points by index must know
    // which of the two functions filled the array.
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0, 0);
    truss.m_Pnt[1] = CGPoint(1000, 0, 0);
    CGPointArray aTruss;
    vGetTrussProbePnts(&truss, aTruss);
    ASSERT_EQ(aTruss.GetSize(), 4);
    vExpectNear(aTruss[0], 100, 10, "end 0, left");
    vExpectNear(aTruss[1], 100, -10, "end 0, right");
    vExpectNear(aTruss[2], 900, -10, "end 1, left looking back");
    vExpectNear(aTruss[3], 900, 10, "end 1, right looking back");
}
