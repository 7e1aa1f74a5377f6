// The section records a crossing truss's members give for the design file
// of the truss whose plane they cross.
#include <gtest/gtest.h>

#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "view3d/RMemberSolid.h"

#include <cstdio>
#include <string>

namespace kv_chordsectiontest
{

// Checks the text records a member of a crossing truss gives where a line cuts it, and the helpers
// that build section outlines. The fixture holds one truss and one member: a test adjusts the
// truss, parses a member line, then asks for the records. These are made anew from the current
// state at each request, so a test can change one field between two requests and compare. The last
// test needs no fixture and calls the helpers directly on hand-made points.
CGPointArray Points(std::initializer_list<CGPoint> a)
{
    CGPointArray r;
    for (const CGPoint& p : a)
        r.Add(p);
    return r;
}

// A crossing truss along x, with one member 45 thick and 195 deep from
// x 0 to 3000.
class ChordSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_truss.m_Pnt[0] = CGPoint(1000, 1000);
        m_truss.m_Pnt[1] = CGPoint(4000, 1000);
        m_truss.m_dWidth = 45;
        m_truss.m_nPlies = 1;
        m_truss.m_nUniqueId = 17;
        m_truss.m_strDesignName = "T1";
    }
    // Parses into the one shared member, so each call replaces the subject of the next aRecords.
    // The line gives the thickness, the point count and that many x,y pairs; its last number is
    // the kind.
    CRChord& Chord(const char* pszLine)
    {
        m_chord.m_strDesignLine = pszLine;
        // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(m_chord.bParseLine(0));
        return m_chord;
    }
    std::vector<std::string> aRecords()
    {
        CGPoint ptOrigin;
        m_truss.GetDesignOrigin(ptOrigin, 1, -1);
        // The cutting line runs along y, square to the truss, 1500 from its design origin: halfway
        // along a member from 0 to 3000, but beyond one that ends at 1000.
        const CGLine line(CGPoint(ptOrigin.x + 1500, ptOrigin.y - 500, ptOrigin.z),
                          CGPoint(ptOrigin.x + 1500, ptOrigin.y + 500, ptOrigin.z));
        CStringArray aTexts;
        m_chord.vWriteSectionRecords(ptOrigin, m_truss.dGetAngle(), &m_truss, line, aTexts);
        std::vector<std::string> a;
        for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
            a.push_back((LPCTSTR)aTexts[i]);
        return a;
    }
    CRTruss m_truss;
    CRChord m_chord;
};

TEST_F(ChordSectionTest, RectangleRecord)
{
    Chord("45,4,0,0,3000,0,3000,195,0,195,0,3");
    const std::vector<std::string> a = aRecords();
    ASSERT_EQ(a.size(), 1u);
    // Type code, centre, width and height, then the tail.
    const std::string& s = a[0];
    // rfind with position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(s.rfind("0,", 0), 0u) << s;
    EXPECT_NE(s.find(",45.00,195.00,17,0,3,T1"), std::string::npos) << s;
    // Half the depth of 195, the height of the centre.
    EXPECT_NE(s.find(",97.50,"), std::string::npos) << s;
}

TEST_F(ChordSectionTest, PliesAndKinds)
{
    struct Case
    {
        const char* pszName;
        const char* pszLine;
        int nPlies;
        // The expected end of the record, or null where no record may come. With kind 3, one ply
        // gives 3 and two plies give 203.
        const char* pszTail;
    } aCases[] = {
        {"single ply", "45,4,0,0,3000,0,3000,195,0,195,0,3", 1, ",17,0,3,T1"},
        {"two plies", "45,4,0,0,3000,0,3000,195,0,195,0,3", 2, ",17,0,203,T1"},
        {"bottom chord", "45,4,0,0,3000,0,3000,195,0,195,0,15", 1, nullptr},
        {"dummy kind", "45,4,0,0,3000,0,3000,195,0,195,0,9", 1, nullptr},
        {"brace kind of a truss", "45,4,0,0,3000,0,3000,195,0,195,0,5", 1, nullptr},
        {"member past the line", "45,4,0,0,1000,0,1000,195,0,195,0,3", 1, nullptr},
    };
    for (const Case& c : aCases)
    {
        m_truss.m_nPlies = (short)c.nPlies;
        Chord(c.pszLine);
        const std::vector<std::string> a = aRecords();
        if (c.pszTail == nullptr)
        {
            EXPECT_TRUE(a.empty()) << c.pszName;
            continue;
        }
        ASSERT_EQ(a.size(), 1u) << c.pszName;
        const std::string strTail = c.pszTail;
        EXPECT_EQ(a[0].substr(a[0].size() - strTail.size()), strTail) << c.pszName << ": " << a[0];
    }
}

TEST_F(ChordSectionTest, BeamsOnlyTurnedSquare)
{
    m_truss.m_Type = CRTrussType(2, 0);
    Chord("45,4,0,0,3000,0,3000,195,0,195,0,3");
    // Only the rotation differs between the two requests; the member stays parsed.
    m_truss.m_dRotation = 45;
    EXPECT_TRUE(aRecords().empty());
    m_truss.m_dRotation = 90;
    const std::vector<std::string> a = aRecords();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].rfind("10,4,", 0), 0u) << a[0];
}

TEST_F(ChordSectionTest, PlanksOfOriginCode4UseTheTopOfTheMember)
{
    m_truss.m_Type = CRTrussType(3, 0);
    m_truss.m_dRotation = 30;
    m_truss.m_Dimensions.vAddEntry(40, 1, 100, "C24", 0, 0, "");
    Chord("45,4,0,0,3000,0,3000,195,0,195,0,3");
    auto dFirstZ = [&]() {
        const std::vector<std::string> a = aRecords();
        EXPECT_EQ(a.size(), 1u);
        if (a.empty())
            return 0.0;
        EXPECT_EQ(a[0].rfind("10,4,", 0), 0u) << a[0];
        double x = 0.0, z = 0.0;
        EXPECT_EQ(std::sscanf(a[0].c_str(), "10,4,%lf,%lf", &x, &z), 2) << a[0];
        return z;
    };
    m_truss.m_nOriginMode = 0;
    const double dBottom = dFirstZ();
    m_truss.m_nOriginMode = 4;
    // The values have two decimals, so rounding can shift the difference by up to 0.01. The 195 is
    // the member's depth.
    EXPECT_NEAR(dFirstZ() - dBottom, 195.0, 0.011);
}

TEST(ChordSection, Helpers)
{
    CRChord chord;
    struct Case
    {
        int nTypeCode, nSection;
    } aCases[] = {{0, 0}, {4, 4}, {9, 9}, {10, 1}, {11, 8}, {14, 8}};
    for (const Case& c : aCases)
    {
        chord.m_nTypeCode = c.nTypeCode;
        EXPECT_EQ(chord.nGetSectionType(), c.nSection) << c.nTypeCode;
    }
    // Two plies side by side share an edge and merge into one outline.
    CGPointArray a = Points({{0, 0, 0}, {45, 0, 0}, {45, 0, 195}, {0, 0, 195}});
    const CGPointArray b = Points({{45, 0, 0}, {90, 0, 0}, {90, 0, 195}, {45, 0, 195}});
    vMergeSectionPolygon(a, b);
    // The shared edge at x 45 drops out and its two end points are kept once: 4 + 4 - 2 = 6. Those
    // two then lie on straight sides, so removing collinear points leaves 4.
    ASSERT_EQ(a.GetSize(), 6);
    vRemoveCollinearPnts(a);
    ASSERT_EQ(a.GetSize(), 4);
    double dMax = 0.0;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        dMax = std::max(dMax, a[i].x);
    EXPECT_DOUBLE_EQ(dMax, 90.0);
    // Without a shared edge the first stays as it was.
    CGPointArray c = Points({{0, 0, 0}, {45, 0, 0}, {45, 0, 195}, {0, 0, 195}});
    vMergeSectionPolygon(c, Points({{100, 0, 0}, {150, 0, 0}, {150, 0, 195}}));
    EXPECT_EQ(c.GetSize(), 4);

    // The segments are out of order on purpose: end to start they join as first, third, second,
    // fourth.
    std::vector<CRSectionSegment> aSegments = {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 10}, {0, 0, 10}},
                                               {{10, 0, 0}, {10, 0, 10}}, {{0, 0, 10}, {0, 0, 0}}};
    CGPointArray aChain;
    vChainSegments(aSegments, aChain);
    // A closed chain does not repeat its first point.
    EXPECT_EQ(aChain.GetSize(), 4);
}

} // namespace kv_chordsectiontest
