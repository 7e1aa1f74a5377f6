// Questions about a truss's designed chords: crossings of lines with the
// top chords, the free span between them, chord parts, dormer openings and
// how far the design stands out of the outline; and the roof pitch over it.
#include <gtest/gtest.h>

#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "app/KapDoc.h"
#include "loads/RTrussAuxData.h"

#include <cmath>
#include <utility>
#include <vector>
#include "core/GPointArray.h"

namespace kv_chorddesignqueriestest
{

// A symmetric truss 6000 long and 1500 high: two top chords 100 deep and a
// bottom chord, in design coordinates (x along, z up).
class ChordDesignQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_truss.m_Pnt[0] = CGPoint(0, 0);
        m_truss.m_Pnt[1] = CGPoint(6000, 0);
        // The upper edge is z = x / 2 and the lower edge lies 100 below it, so at x = 1000 the
        // chord reaches from 400 to 500. The right chord mirrors this about x = 3000. Later tests
        // rely on these numbers and on the order of the three chords, which gives them the indices
        // 0, 1 and 2.
        vAdd("45,4,0,0,3000,1500,3000,1400,0,-100,0,1");
        vAdd("45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2");
        vAdd("45,4,0,-100,6000,-100,6000,-250,0,-250,0,4");
    }
    // The failure is reported with EXPECT because a fatal assertion cannot be used in a function
    // that returns a value. The chord is added at the end of the truss's array, and its pointer is
    // returned for a test that has to take it out again.
    CRChord* vAdd(const char* pszLine)
    {
        auto* pChord = new CRChord;
        pChord->m_strDesignLine = pszLine;
        EXPECT_TRUE(pChord->bParseLine(0));
        m_truss.m_aChords.Add(pChord);
        return pChord;
    }
    CRTruss m_truss;
};

TEST_F(ChordDesignQueries, RafterSpanBetweenTheTopChords)
{
    CGLine span;
    // The level line at 700 meets the two chords at x = 1400, 1600, 4400 and 4600. The free span
    // is the part between the two inner crossings.
    ASSERT_TRUE(m_truss.bGetRafterSpanAt(nullptr, 700, span));
    // The inner edges run from (0, -100) to (3000, 1400): x = 2 (z + 100).
    EXPECT_NEAR(span.m_ptStart.x, 1600, 1e-6);
    EXPECT_NEAR(span.m_ptEnd.x, 4400, 1e-6);
    // The lines of these queries are flat, with the station in x and the height in y.
    EXPECT_NEAR(span.m_ptStart.y, 700, 1e-6);
    // Above the ridge the chords give no four crossings.
    EXPECT_FALSE(m_truss.bGetRafterSpanAt(nullptr, 1600, span));
}

TEST_F(ChordDesignQueries, RafterCrossingLineTakesKindOneFirst)
{
    CGLine result;
    // A vertical line through the left top chord: two crossings.
    ASSERT_TRUE(m_truss.bGetRafterCrossingLine(nullptr, CGLine(CGPoint(1000, -1000), CGPoint(1000, 3000)), result));
    // At x = 1000 the lower edge is at 1000 / 2 - 100 = 400 and the upper one at 500. The result
    // starts at the lower crossing.
    EXPECT_NEAR(result.m_ptStart.y, 400, 1e-6);
    EXPECT_NEAR(result.m_ptEnd.y, 500, 1e-6);
    // A line on the right only crosses kind 2.
    ASSERT_TRUE(m_truss.bGetRafterCrossingLine(nullptr, CGLine(CGPoint(5000, -1000), CGPoint(5000, 3000)), result));
    // x = 5000 is 1000 from the right end, so the mirrored chord gives the same heights as the
    // left one did.
    EXPECT_NEAR(result.m_ptStart.y, 400, 1e-6);
    double dAngle = 0.0;
    ASSERT_TRUE(m_truss.bGetChordAngle(nullptr, 2, CGLine(CGPoint(5000, -1000), CGPoint(5000, 3000)), dAngle));
    // The truss has no chord of kind 3. The variable has already been through the successful query
    // for kind 2, and the failed one has to leave it at 0 and not at an earlier angle.
    EXPECT_FALSE(m_truss.bGetChordAngle(nullptr, 3, CGLine(CGPoint(5000, -1000), CGPoint(5000, 3000)), dAngle));
    EXPECT_DOUBLE_EQ(dAngle, 0.0);
}

TEST_F(ChordDesignQueries, ChordPartsBetweenStations)
{
    CGCArray<CGPointArray> aTop, aBottom;
    // The fourth argument picks the top chords with 0 and the bottom chord with 1. The stretch
    // from 1000 to 2000 lies wholly under the left top chord, so the right one adds no second
    // part.
    EXPECT_TRUE(m_truss.vGetChordParts(nullptr, 1000, 2000, 0, aTop));
    EXPECT_TRUE(m_truss.vGetChordParts(nullptr, 1000, 2000, 1, aBottom));
    ASSERT_EQ(aTop.GetSize(), 1);
    ASSERT_EQ(aBottom.GetSize(), 1);
    // The chord runs from 0 to 3000, so points outside the stretch would mean that the part was
    // selected but not cut to its ends.
    for (INT_PTR i = 0; i < aTop[0]->GetSize(); ++i)
    {
        EXPECT_GE(aTop[0]->GetAt(i).x, 1000 - 1e-6);
        EXPECT_LE(aTop[0]->GetAt(i).x, 2000 + 1e-6);
    }
}

TEST_F(ChordDesignQueries, DormerOpeningNeedsAllItsChords)
{
    // The two uprights of the opening, of kinds 8 and 9. They are not enough without the piece of
    // kind 7 between them, and a failed query has to leave both lines at zero.
    vAdd("45,4,1000,0,1100,0,1100,1000,1000,1000,0,8");
    vAdd("45,4,5000,0,5100,0,5100,1000,5000,1000,0,9");
    CGLine a, b;
    EXPECT_FALSE(m_truss.bGetDormerOpeningLines(nullptr, a, b));
    EXPECT_TRUE(a.m_ptStart.bEqual(CGPoint()) && a.m_ptEnd.bEqual(CGPoint()));
    EXPECT_TRUE(b.m_ptStart.bEqual(CGPoint()) && b.m_ptEnd.bEqual(CGPoint()));
    // Kind 7 reaches from the inner side of one upright at 1100 to that of the other at 5000 and
    // completes the opening.
    vAdd("45,4,1100,1000,5000,1000,5000,1100,1100,1100,0,7");
    EXPECT_TRUE(m_truss.bGetDormerOpeningLines(nullptr, a, b));
}


TEST_F(ChordDesignQueries, ASegmentHitsTheFirstChordItCrossesTwice)
{
    struct Case
    {
        const char* pszName;
        CGPoint ptStart, ptEnd;
        // The height of the truss's start, added to the design's own heights. With 2000 the chord
        // that lies from 400 to 500 at x = 1000 is hit from 2400 to 2500.
        double dLevel;
        bool bHit;
        // dChord is the index of the chord in m_aChords, given back as a double. z1 and z2 follow
        // the direction of the segment and are not sorted by height.
        double dChord, x, z1, z2;
    };
    // The first segment also passes the bottom chord, at -250 and -100, yet chord 0 is reported:
    // the order in the array decides, not the order along the segment. The one that ends at 450
    // stops between the edges at 400 and 500, so it crosses the chord once and misses.
    const Case aCases[] = {
        {"through the left top chord", {1000, 0, -1000}, {1000, 0, 3000}, 0, true, 0, 1000, 400, 500},
        {"from above, the hits come in order", {1000, 0, 3000}, {1000, 0, -1000}, 0, true, 0, 1000, 500, 400},
        {"on the right the second chord comes first", {5000, 0, -1000}, {5000, 0, 3000}, 0, true, 1, 5000, 400, 500},
        {"heights count from the raised start", {1000, 0, 1500}, {1000, 0, 4000}, 2000, true, 0, 1000, 2400, 2500},
        {"ending inside a chord is no hit", {1000, 0, 3000}, {1000, 0, 450}, 0, false, 0, 0, 0, 0},
        {"over the ridge", {3000, 0, 1600}, {3000, 0, 3000}, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Written for each case, so the raised start of one row does not carry over to the next.
        m_truss.m_dEndHeight[0] = c.dLevel;
        CGPoint a, b;
        double dChord = -1;
        ASSERT_EQ(m_truss.bIntersectChords(c.ptStart, c.ptEnd, a, b, dChord), c.bHit);
        if (!c.bHit)
            continue;
        EXPECT_DOUBLE_EQ(dChord, c.dChord);
        EXPECT_NEAR(a.x, c.x, 1e-6);
        EXPECT_NEAR(a.y, 0, 1e-6);
        EXPECT_NEAR(a.z, c.z1, 1e-6);
        EXPECT_NEAR(b.z, c.z2, 1e-6);
    }
    m_truss.m_dEndHeight[0] = 0;
}

TEST_F(ChordDesignQueries, HitsLieAlongATrussThatRunsNorth)
{
    // Turns the truss to run along y and leaves its design as it was. The point at y = 1000 is now
    // station 1000, and the heights are those of the case along x.
    m_truss.m_Pnt[1] = CGPoint(0, 6000);
    CGPoint a, b;
    double dChord = -1;
    ASSERT_TRUE(m_truss.bIntersectChords(CGPoint(0, 1000, -1000), CGPoint(0, 1000, 3000), a, b, dChord));
    EXPECT_NEAR(a.x, 0, 1e-6);
    EXPECT_NEAR(a.y, 1000, 1e-6);
    EXPECT_NEAR(b.z, 500, 1e-6);
}

// A truss 6000 along x whose design runs from 0 to 6000 past its origin;
// one more chord stands out at the start or falls short of it.
TEST_F(ChordDesignQueries, TheDesignStandsOutOfTheOutlineWhereItsChordsReachFurther)
{
    struct Case
    {
        const char* pszName;
        const char* pszExtra;
        bool bStart, bEnd;
        int nStartPoints;
        // Both extra chords stand out by 300, one from 0 to -300 and the other from 6000 to 6300.
        // That lies between the two limits asked for, 250 and 400.
        bool bLongerThan250, bLongerThan400;
    };
    const Case aCases[] = {
        {"the design fills the outline", nullptr, false, false, 0, false, false},
        {"an overhang of 300 at the start", "45,4,-300,0,100,0,100,-100,-300,-100,0,4", true, false, 4, true, false},
        {"a chord past the end", "45,4,5900,0,6300,0,6300,-100,5900,-100,0,4", false, true, 0, true, false},
    };
    m_truss.m_dWidth = 45;
    m_truss.m_nPlies = 1;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRChord* pExtra = c.pszExtra != nullptr ? vAdd(c.pszExtra) : nullptr;
        CGPointArray aStart, aEnd;
        // Both start as true, so a false result has to be written by the method and cannot be left
        // over.
        bool bStart = true, bEnd = true;
        m_truss.vGetExtensionPolygons(nullptr, aStart, bStart, aEnd, bEnd);
        EXPECT_EQ(bStart, c.bStart);
        EXPECT_EQ(bEnd, c.bEnd);
        EXPECT_EQ(aStart.GetSize(), c.nStartPoints);
        EXPECT_EQ(m_truss.bHasExtensionLongerThan(nullptr, 250), c.bLongerThan250);
        EXPECT_EQ(m_truss.bHasExtensionLongerThan(nullptr, 400), c.bLongerThan400);
        if (pExtra != nullptr)
        {
            // vAdd appended the chord, so it is the last element. It is taken out of the array
            // before it is deleted, so the truss does not hold a dangling pointer when the next
            // case runs.
            m_truss.m_aChords.RemoveAt(m_truss.m_aChords.GetSize() - 1);
            delete pExtra;
        }
    }
}

TEST_F(ChordDesignQueries, AWallPanelsEndValuesWidenItsDesign)
{
    m_truss.m_dWidth = 45;
    m_truss.m_nPlies = 1;
    m_truss.m_Type.m_nFamily = 9;
    // A value at end 1 alone: the design's end moves from 6000 to 6500 and the start stays where
    // it is.
    m_truss.m_dEndValue[1] = 500;
    CGPointArray aStart, aEnd;
    bool bStart = false, bEnd = false;
    m_truss.vGetExtensionPolygons(nullptr, aStart, bStart, aEnd, bEnd);
    EXPECT_FALSE(bStart);
    EXPECT_TRUE(bEnd);
    CGPoint o;
    m_truss.GetDesignOrigin(o, 2, -1);
    // Element 0 is read next, so an empty polygon has to stop the test here.
    ASSERT_GT(aEnd.GetSize(), 0);
    EXPECT_NEAR(aEnd[0].x, o.x + 6500, 1e-6) << "the end polygon starts where the widened design ends";
    m_truss.m_Type.m_nFamily = 0;
    m_truss.m_dEndValue[1] = 0;
}

TEST_F(ChordDesignQueries, TheOutlineReachesFromThePlacementLine)
{
    m_truss.m_dWidth = 45;
    m_truss.m_nPlies = 1;
    struct Case
    {
        const char* pszName;
        short nRefLine;
        // The distances on the two sides of the placement line. They add up to the width of the
        // single ply, 45, wherever the line lies.
        double dAfter, dBefore;
    };
    const Case aCases[] = {
        {"placed on its centre line", 1, 22.5, 22.5},
        {"placed on a face", 0, 45, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_truss.m_nRefLine = c.nRefLine;
        // The flag is cleared because the reference line has just changed. An outline still marked
        // as valid could answer for the line of the case before.
        m_truss.m_bPlanOutlineValid = 0;
        EXPECT_NEAR(m_truss.dGetOutlineReach(true), c.dAfter, 1e-6);
        EXPECT_NEAR(m_truss.dGetOutlineReach(false), c.dBefore, 1e-6);
    }
}


// The roof over a truss 6000 long as its roof stretches give it, each
// stretch a pair of (station, 0, height) points.
TEST(RoofPitchOverATruss, TheSteepestStretchOverTheStationGivesThePitch)
{
    // Gives the two ends of a stretch from its start height and its pitch in degrees. From 0 to
    // 3000 at 30 degrees the rise is about 1732, which is why the second half of a gable in the
    // table starts there.
    const auto ptRise = [](double x0, double x1, double dPitch, double z0) {
        return std::make_pair(CGPoint(x0, 0, z0), CGPoint(x1, 0, z0 + (x1 - x0) * std::tan(dPitch * M_PI / 180.0)));
    };
    struct Case
    {
        const char* pszName;
        std::vector<std::pair<CGPoint, CGPoint>> aStretches;
        double dStation;
        // Reads the pitch as seen from the truss's end, which turns a fall of -40 into a rise of
        // 40. With a single stretch it changes nothing.
        bool bReverse;
        double dPitch;
    };
    // Steeper means the larger size whatever the sign, so -25 wins over 10. A station of 9000 is
    // read at 6000, and one in the gap between two stretches gives 0.
    const Case aCases[] = {
        {"one rising stretch", {ptRise(0, 6000, 30, 0)}, 1000, false, 30},
        {"one stretch is never reversed", {ptRise(0, 6000, 30, 0)}, 6000, true, 30},
        {"the falling half read from its end", {ptRise(0, 3000, 30, 0), ptRise(3000, 6000, -40, 1732)}, 5000, true, 40},
        {"the falling half read from the start", {ptRise(0, 3000, 30, 0), ptRise(3000, 6000, -40, 1732)}, 5000, false, -40},
        {"of two stretches over the station the steeper", {ptRise(0, 6000, 10, 0), ptRise(0, 6000, -25, 3000)}, 2000, false, -25},
        {"a station beyond the end is read at the end", {ptRise(0, 3000, 30, 0), ptRise(3000, 6000, -40, 1732)}, 9000, false, -40},
        {"no stretch over the station", {ptRise(0, 2000, 30, 0), ptRise(4000, 6000, -30, 0)}, 3000, false, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc doc;
        CRTruss truss;
        truss.m_Pnt[0] = CGPoint(0, 0);
        truss.m_Pnt[1] = CGPoint(6000, 0);
        CGPointArray aPnts;
        // Each stretch adds its own two points, so the list is read in pairs. The gap from 2000 to
        // 4000 in the last case therefore stays a gap and is not joined up.
        for (const auto& st : c.aStretches)
        {
            aPnts.Add(st.first);
            aPnts.Add(st.second);
        }
        truss.pGetAuxData()->m_aSupportPolygons[0].vSet(aPnts);
        EXPECT_NEAR(truss.dGetRoofPitchAt(&doc, c.dStation, c.bReverse), c.dPitch, 1e-6);
    }
}

TEST(RoofPitchOverATruss, EachEndReadsThePitchUpFromItself)
{
    CKapDoc doc;
    CRTruss truss;
    truss.m_Pnt[0] = CGPoint(0, 0);
    truss.m_Pnt[1] = CGPoint(6000, 0);
    CGPointArray aPnts;
    // The ridge point appears twice because it closes the first stretch and opens the second.
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(3000, 0, 1732.05), CGPoint(3000, 0, 1732.05),
                             CGPoint(6000, 0, 1732.05 - 3000 * std::tan(40 * M_PI / 180.0))})
        aPnts.Add(p);
    truss.pGetAuxData()->m_aSupportPolygons[0].vSet(aPnts);
    // The height 1732.05 is a rounded value of 3000 * tan 30, so this pitch needs a wider
    // tolerance than the 40 degrees, whose end height is computed in full.
    EXPECT_NEAR(truss.dGetEndRoofPitch(&doc, 0), 30, 1e-3);
    EXPECT_NEAR(truss.dGetEndRoofPitch(&doc, 1), 40, 1e-6);
    EXPECT_NEAR(truss.dGetPitchAtEnd(&doc, 1), 40, 1e-6);
    EXPECT_DOUBLE_EQ(truss.dGetEndRoofPitch(nullptr, 0), 0) << "no document, no roof";
}


TEST(RoofPitchOverATruss, APostOrABraceReadsTheRoofOverItNotItsOwnBody)
{
    // A brace stands as a support on its own body, level along its length,
    // and a post on its upright: neither is the roof above the member.
    for (const CRTrussType type : {CRTrussType(0, 0), CRTrussType(4, 0), CRTrussType(4, 2), CRTrussType(5, 10)})
    {
        CKapDoc doc;
        CRTruss member;
        member.m_Type = type;
        member.m_Pnt[0] = CGPoint(0, 0);
        member.m_Pnt[1] = CGPoint(3000, 0);
        CGPointArray aPnts;
        aPnts.Add(CGPoint(0, 0, 0));
        aPnts.Add(CGPoint(3000, 0, 3000 * std::tan(30 * M_PI / 180.0)));
        // The stretch rises at 30 degrees along the whole member. A type that read its own level
        // body instead would give 0, so all four types have to agree on 30.
        member.pGetAuxData()->m_aSupportPolygons[0].vSet(aPnts);
        EXPECT_NEAR(member.dGetRoofPitchAt(&doc, 1000, false), 30, 1e-6) << type.m_nFamily << ":" << type.m_nVariant;
        EXPECT_NEAR(member.dGetEndRoofPitch(&doc, 0), 30, 1e-6) << type.m_nFamily << ":" << type.m_nVariant;
    }
}

TEST_F(ChordDesignQueries, TheLowestChordUnderAPointSkipsKindTen)
{
    // This chord of kind 10 lies below all the others at station 1000. If it counted, the first
    // two cases would give -600 and not -250.
    vAdd("45,4,500,-600,1500,-600,1500,-500,500,-500,0,10");
    struct Case
    {
        const char* pszName;
        CGPoint p;
        double dHeight;
    };
    const Case aCases[] = {
        {"under the left top chord the bottom chord is lowest", {1000, 0}, -250},
        {"a point beside the truss is taken on its line", {1000, 800}, -250},
        {"beyond the end the end counts", {7000, 0}, -250},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Starts at a value that no case expects, so a call that leaves it alone is noticed.
        double d = 1;
        ASSERT_TRUE(m_truss.bGetLowestChordHeight(c.p, d, 0.2));
        EXPECT_NEAR(d, c.dHeight, 1e-6);
    }
    // A truss without chords has no lowest one. The query fails and sets the height to 0 in place
    // of the 1 it was given.
    CRTruss bare;
    bare.m_Pnt[1] = CGPoint(6000, 0);
    double d = 1;
    EXPECT_FALSE(bare.bGetLowestChordHeight(CGPoint(1000, 0), d, 0.2));
    EXPECT_DOUBLE_EQ(d, 0);
}

TEST_F(ChordDesignQueries, AChordsHeightRangeIsReadWhereItsOutlineIs)
{
    CRChord* pChord = static_cast<CRChord*>(m_truss.m_aChords[0]);
    double adRange[2] = {0, 0};
    // The first chord added is the left top chord. The range holds its lower edge first and then
    // its upper one.
    ASSERT_TRUE(pChord->bGetHeightRangeAt(1000, 0, adRange, 0.2));
    EXPECT_NEAR(adRange[0], 400, 1e-6);
    EXPECT_NEAR(adRange[1], 500, 1e-6);
    // The chord ends at 3000 and the tolerance is 0.2, so 3000.1 is still read at the end while
    // 3001 lies outside.
    EXPECT_TRUE(pChord->bGetHeightRangeAt(3000.1, 0, adRange, 0.2)) << "within the tolerance of its end";
    EXPECT_FALSE(pChord->bGetHeightRangeAt(3001, 0, adRange, 0.2));
}

} // namespace kv_chorddesignqueriestest
