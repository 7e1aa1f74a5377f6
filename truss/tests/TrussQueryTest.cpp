// Where a truss is, as the rest of the program asks it: side lines, the
// points that stored references name, the roving-load line, and whether
// two trusses lie on or beside each other.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/win32/ui/WinCtrl.h"
#include "core/RID.h"
#include "loads/tests/LoadsTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "walls/ROpening.h"

namespace
{
CRTruss& Along(CRTruss& truss, const CGPoint& a, const CGPoint& b, double dWidth = 45.0)
{
    truss.m_Type = CRTrussType(0, 0);
    truss.m_Pnt[0] = a;
    truss.m_Pnt[1] = b;
    truss.m_dWidth = dWidth;
    truss.m_nPlies = 1;
    truss.m_nRefLine = 1;
    truss.m_dSideOffset = 0.0;
    truss.m_bPlanOutlineValid = 0;
    return truss;
}
}

TEST(TrussQuery, SideLineOfAnUnknownModeIsTwoOrigins)
{
    CRTruss truss;
    Along(truss, CGPoint(100, 100), CGPoint(4000, 100));
    for (short nMode : {short(3), short(-1)})
    {
        CGLine line;
        truss.GetSideLine(line, nMode);
        EXPECT_EQ(line.m_ptStart.x, 0.0);
        EXPECT_EQ(line.m_ptEnd.y, 0.0);
    }
    CGLine line;
    truss.GetSideLine(line, 2);
    EXPECT_NEAR(line.m_ptStart.y, 122.5, 1e-9);
}

TEST(TrussQuery, ReferencedPointsComeFromTheOutline)
{
    CRTruss truss;
    Along(truss, CGPoint(0, 0), CGPoint(4000, 0));
    CGPoint p;
    truss.GetIDPnt(p, 0, 1, 9);
    EXPECT_NEAR(p.x, 4000.0, 1e-9) << "an index past the end-1 points gives the last point";
    EXPECT_NEAR(p.y, -22.5, 1e-9);
    truss.GetIDPnt(p, 0, 0, 5);
    EXPECT_NEAR(p.y, 22.5, 1e-9) << "end 0 stops at the axis edge";
    truss.GetIDPnt(p, 4, 0, -1);
    EXPECT_NEAR(p.y, 0.0, 1e-9) << "a ply beyond the member is ply 0, on its centre";
}

// A dimension line of a script measures to the middle of a truss side or
// where two sides cross: the segment must end where references can name.
TEST(TrussQuery, TheSegmentUnderAPointIsAnOutlineEdgeOrTheCentreLine)
{
    CRTruss truss;
    Along(truss, CGPoint(0, 0), CGPoint(4000, 0));
    struct Case
    {
        const char* pszName;
        CGPoint p;
        bool bFound;
        double dY;
    };
    const Case aCases[] = {
        {"on a long edge of the outline", CGPoint(1000, 22.5), true, 22.5},
        {"on the other long edge", CGPoint(3000, -22.5), true, -22.5},
        {"on the centre line between the ends", CGPoint(1000, 0.03), true, 0.0},
        {"beside the truss", CGPoint(1000, 40), false, 0.0},
        {"beyond its end on its line", CGPoint(4100, 0), false, 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CGLine segment;
        ASSERT_EQ(truss.bGetSegmentAt(c.p, segment), c.bFound);
        if (!c.bFound)
            continue;
        EXPECT_NEAR(segment.m_ptStart.y, c.dY, 1e-9);
        EXPECT_NEAR(segment.m_ptEnd.y, c.dY, 1e-9);
        EXPECT_NEAR(std::fabs(segment.m_ptEnd.x - segment.m_ptStart.x), 4000.0, 1e-9);
        for (const CGPoint& q : {segment.m_ptStart, segment.m_ptEnd})
        {
            CRID* pRef = truss.pGetID(q);
            EXPECT_NE(pRef, nullptr) << "an end a reference names";
            delete pRef;
        }
    }
}

class TrussOverlapTest : public LoadsPageTest
{
};

TEST_F(TrussOverlapTest, TrussesLyingOnOrBesideEachOther)
{
    CRTruss a, b, c, d;
    Along(a, CGPoint(0, 0), CGPoint(4000, 0));
    Along(b, CGPoint(4000, 10), CGPoint(0, 10));
    Along(c, CGPoint(0, 40), CGPoint(4000, 40));
    Along(d, CGPoint(2000, -2000), CGPoint(2000, 2000));
    EXPECT_TRUE(a.bIsDoubleOf(&b)) << "reversed and 10 aside";
    EXPECT_FALSE(a.bIsDoubleOf(&c));
    EXPECT_TRUE(a.bIsAlongside(&c));
    CRTruss g;
    Along(g, CGPoint(500, 30), CGPoint(3500, 30));
    EXPECT_TRUE(a.bOutlineOverlaps(&g)) << "parallel outlines sharing points";
    EXPECT_FALSE(g.bIsDoubleOf(&a));
    EXPECT_FALSE(a.bOutlineOverlaps(&d)) << "crossing members are not parallel";
    EXPECT_FALSE(a.bOutlineOverlaps(nullptr));
    b.m_dEndHeight[0] = 11.0;
    EXPECT_FALSE(a.bIsDoubleOf(&b)) << "heights apart by more than 10";

    CRTruss e, f;
    Along(e, CGPoint(3000, 0), CGPoint(7000, 0));
    Along(f, CGPoint(4000, 0), CGPoint(8000, 0));
    EXPECT_TRUE(a.bExtentOverlaps(&e));
    EXPECT_FALSE(a.bExtentOverlaps(&f)) << "end to end only";
    EXPECT_FALSE(a.bExtentOverlaps(&c)) << "side by side";
}

TEST_F(TrussOverlapTest, RovingLoadLineIsTheCrossedPartOfTheExtent)
{
    CRTruss truss;
    Along(truss, CGPoint(0, 0), CGPoint(6000, 0));
    CGLine extent;
    truss.GetExtentLine(extent);
    CGPointArray aPolygon;
    for (const CGPoint& p : {CGPoint(1000, -500), CGPoint(4000, -500), CGPoint(4000, 500), CGPoint(1000, 500)})
        aPolygon.Add(p);
    CGLine line;
    truss.GetRovingLoadLine(line, m_doc.get(), &aPolygon, &extent);
    EXPECT_NEAR(line.m_ptStart.x, 1000.0, 1e-9);
    EXPECT_NEAR(line.m_ptEnd.x, 4000.0, 1e-9);

    CGPointArray aAway;
    for (const CGPoint& p : {CGPoint(1000, 500), CGPoint(4000, 500), CGPoint(4000, 900)})
        aAway.Add(p);
    truss.GetRovingLoadLine(line, m_doc.get(), &aAway, &extent);
    EXPECT_NEAR(line.m_ptStart.x, 0.0, 1e-9) << "not crossed: the whole extent";
    EXPECT_NEAR(line.m_ptEnd.x, 6000.0, 1e-9);
}

namespace
{
// A designed truss of three members: two rafters and a ceiling tie.
const char* const kDesignLines[] = {"45,4,0,0,3000,1500,3000,1400,0,-100,0,1",
                                    "45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2",
                                    "45,4,0,-100,6000,-100,6000,-250,0,-250,0,4"};

void vDesign(CRTruss& truss, int nFirstLine)
{
    for (int i = nFirstLine; i < 3; ++i)
    {
        auto* pChord = new CRChord;
        pChord->m_strDesignLine = kDesignLines[i];
        ASSERT_TRUE(pChord->bParseLine(0));
        truss.m_aChords.Add(pChord);
    }
}
} // namespace

TEST_F(TrussOverlapTest, LyingOnEachOtherByAreaNeedsPlanAndMembersToCoverEachOther)
{
    const struct
    {
        const char* pszName;
        CGPoint a, b;
        int nSubtype;
        bool bDesigned;
        int nFirstMember;
        bool bOverlaps;
    } aCases[] = {
        {"the same truss twice", {0, 0}, {6000, 0}, 0, true, 0, true},
        {"reversed, 5 aside", {6000, 5}, {0, 5}, 0, true, 0, true},
        {"another subtype", {0, 0}, {6000, 0}, 1, true, 0, false},
        {"beside it, farther than both thicknesses", {0, 100}, {6000, 100}, 0, true, 0, false},
        {"only half of its plan", {3000, 0}, {9000, 0}, 0, true, 0, false},
        {"without design geometry", {0, 0}, {6000, 0}, 0, false, 0, false},
        {"its members cover only the tie", {0, 0}, {6000, 0}, 0, true, 2, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRTruss own, other;
        Along(own, CGPoint(0, 0), CGPoint(6000, 0));
        vDesign(own, 0);
        Along(other, c.a, c.b);
        other.m_Type = CRTrussType(0, c.nSubtype);
        if (c.bDesigned)
            vDesign(other, c.nFirstMember);
        EXPECT_EQ(own.bOverlapsByArea(&other, 0.8), c.bOverlaps);
        // The test measures this truss's share: the tie alone does lie on
        // the whole truss, so that case is one way only.
        if (c.nFirstMember == 0)
            EXPECT_EQ(other.bOverlapsByArea(&own, 0.8), c.bOverlaps) << "both ways";
    }
    CRTruss lone;
    Along(lone, CGPoint(0, 0), CGPoint(6000, 0));
    EXPECT_FALSE(lone.bOverlapsByArea(nullptr, 0.8));
}

// Two storeys: a ceiling member takes its load width from an opening it
// crosses of its own storey; one of the floor above over it in plan gives none
// while storeys are kept apart (setting 164 at 0).
TEST(TrussQuery, TheOpeningLoadWidthComesFromAnOpeningOfTheTrussesStorey)
{
    CKapDoc doc;
    CRTruss truss;
    Along(truss, CGPoint(0, 0), CGPoint(6000, 0));
    truss.vSetLayer(0);
    truss.vSetOpeningLevel(1);
    CROpening opening;
    for (const CGPoint& p : {CGPoint(2000, -500), CGPoint(3000, -500), CGPoint(3000, 500), CGPoint(2000, 500)})
        opening.m_Outline.Add(p);
    opening.m_nLevel = CROpening::LEVEL_CEILING;
    doc.pGetOpeningAr()->Add(&opening);
    const struct
    {
        const char* pszName;
        int nOpeningLayer;
        int nStoreysTogether;
        bool bWidth;
    } aCases[] = {
        {"the floor above's opening, storeys apart", 1, 0, false},
        {"the floor above's opening, storeys together", 1, 1, true},
        {"the truss's own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        opening.vSetLayer(c.nOpeningLayer);
        doc.vSetCommonInt(164, c.nStoreysTogether);
        double dWidth = 0.0;
        EXPECT_EQ(truss.bGetOpeningLoadWidth(&doc, dWidth), c.bWidth);
        if (c.bWidth)
            EXPECT_NEAR(dWidth, 500.0, 1e-6);
    }
    doc.pGetOpeningAr()->RemoveAll();
}
