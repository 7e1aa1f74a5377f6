// Questions about a truss's designed chords: crossings of lines with the
// top chords, the free span between them, chord parts and dormer openings.
#include <gtest/gtest.h>

#include "truss/Truss.h"
#include "trussdata/RChord.h"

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
        vAdd("45,4,0,0,3000,1500,3000,1400,0,-100,0,1");
        vAdd("45,4,3000,1500,6000,0,6000,-100,3000,1400,0,2");
        vAdd("45,4,0,-100,6000,-100,6000,-250,0,-250,0,4");
    }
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
    ASSERT_TRUE(m_truss.bGetRafterSpanAt(nullptr, 700, span));
    // The inner edges run from (0, -100) to (3000, 1400): x = 2 (z + 100).
    EXPECT_NEAR(span.m_ptStart.x, 1600, 1e-6);
    EXPECT_NEAR(span.m_ptEnd.x, 4400, 1e-6);
    EXPECT_NEAR(span.m_ptStart.y, 700, 1e-6);
    // Above the ridge the chords give no four crossings.
    EXPECT_FALSE(m_truss.bGetRafterSpanAt(nullptr, 1600, span));
}

TEST_F(ChordDesignQueries, RafterCrossingLineTakesKindOneFirst)
{
    CGLine result;
    // A vertical line through the left top chord: two crossings.
    ASSERT_TRUE(m_truss.bGetRafterCrossingLine(nullptr, CGLine(CGPoint(1000, -1000), CGPoint(1000, 3000)), result));
    EXPECT_NEAR(result.m_ptStart.y, 400, 1e-6);
    EXPECT_NEAR(result.m_ptEnd.y, 500, 1e-6);
    // A line on the right only crosses kind 2.
    ASSERT_TRUE(m_truss.bGetRafterCrossingLine(nullptr, CGLine(CGPoint(5000, -1000), CGPoint(5000, 3000)), result));
    EXPECT_NEAR(result.m_ptStart.y, 400, 1e-6);
    double dAngle = 0.0;
    ASSERT_TRUE(m_truss.bGetChordAngle(nullptr, 2, CGLine(CGPoint(5000, -1000), CGPoint(5000, 3000)), dAngle));
    EXPECT_FALSE(m_truss.bGetChordAngle(nullptr, 3, CGLine(CGPoint(5000, -1000), CGPoint(5000, 3000)), dAngle));
    EXPECT_DOUBLE_EQ(dAngle, 0.0);
}

TEST_F(ChordDesignQueries, ChordPartsBetweenStations)
{
    CGCArray<CGPointArray> aTop, aBottom;
    EXPECT_TRUE(m_truss.vGetChordParts(nullptr, 1000, 2000, 0, aTop));
    EXPECT_TRUE(m_truss.vGetChordParts(nullptr, 1000, 2000, 1, aBottom));
    ASSERT_EQ(aTop.GetSize(), 1);
    ASSERT_EQ(aBottom.GetSize(), 1);
    for (INT_PTR i = 0; i < aTop[0]->GetSize(); ++i)
    {
        EXPECT_GE(aTop[0]->GetAt(i).x, 1000 - 1e-6);
        EXPECT_LE(aTop[0]->GetAt(i).x, 2000 + 1e-6);
    }
}

TEST_F(ChordDesignQueries, DormerOpeningNeedsAllItsChords)
{
    vAdd("45,4,1000,0,1100,0,1100,1000,1000,1000,0,8");
    vAdd("45,4,5000,0,5100,0,5100,1000,5000,1000,0,9");
    CGLine a, b;
    EXPECT_FALSE(m_truss.bGetDormerOpeningLines(nullptr, a, b));
    EXPECT_TRUE(a.m_ptStart.bEqual(CGPoint()) && a.m_ptEnd.bEqual(CGPoint()));
    EXPECT_TRUE(b.m_ptStart.bEqual(CGPoint()) && b.m_ptEnd.bEqual(CGPoint()));
    vAdd("45,4,1100,1000,5000,1000,5000,1100,1100,1100,0,7");
    EXPECT_TRUE(m_truss.bGetDormerOpeningLines(nullptr, a, b));
}

} // namespace kv_chorddesignqueriestest
