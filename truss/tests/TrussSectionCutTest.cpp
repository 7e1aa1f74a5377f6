// The records of a member's cut where it crosses a section line: a box of
// each timber with its diagonals, or a polygon.
#include <gtest/gtest.h>

#include "printing/PathHelpers.h"
#include "truss/SectionRecords.h"

#include <vector>

namespace
{
// The first field picks the reader: kinds 0 to 9 are boxes, 10 and 11 polygons. Kind 12 reaches
// neither branch, so its list stays empty.
std::vector<CGLine> aLinesOf(const char* pszRecord)
{
    CStringArray aFields;
    vSplitByString(pszRecord, ",", aFields);
    std::vector<CGLine> aLines;
    const int nKind = atoi(aFields[0]);
    if (nKind >= 0 && nKind <= 9)
        vAddSectionRectLines(aFields, aLines);
    else if (nKind == 10 || nKind == 11)
        vAddSectionPolygonLines(aFields, aLines);
    return aLines;
}

// A line counts from whichever end it starts, so the checks do not depend on the order or
// direction in which the outline is drawn.
bool bHasLine(const std::vector<CGLine>& aLines, const CGPoint& a, const CGPoint& b)
{
    for (const CGLine& line : aLines)
        if ((line.m_ptStart.bNear2D(a) && line.m_ptEnd.bNear2D(b)) || (line.m_ptStart.bNear2D(b) && line.m_ptEnd.bNear2D(a)))
            return true;
    return false;
}
} // namespace

TEST(TrussSectionCut, RecordsGiveTheirOutlinesAndQuadrilateralsTheirDiagonals)
{
    struct Case
    {
        const char* pszName;
        const char* pszRecord;
        size_t nLines;
    };
    // Four sides and two diagonals make 6 lines, while a triangle has only its 3 sides. A record
    // that lacks fields, such as one announcing 4 points but holding 3, must give no lines rather
    // than part of an outline.
    const Case aCases[] = {
        {"a timber box", "3,100,200,45,145,T1", 6},
        {"a box short of its height", "3,100,200,45", 0},
        {"a quadrilateral", "10,4,0,0,50,0,50,100,0,100", 6},
        {"a triangle", "11,3,0,0,50,0,0,100", 3},
        {"a count the fields do not hold", "10,4,0,0,50,0,50,100", 0},
        {"a kind of its own", "12,100,200,45,145", 0},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(aLinesOf(c.pszRecord).size(), c.nLines) << c.pszName;
    // Centre 100,200 with width 40 and height 100, so x runs from 80 to 120 and y from 150 to 250.
    const std::vector<CGLine> aBox = aLinesOf("3,100,200,40,100");
    EXPECT_TRUE(bHasLine(aBox, CGPoint(80, 250), CGPoint(120, 250))) << "top";
    EXPECT_TRUE(bHasLine(aBox, CGPoint(80, 250), CGPoint(120, 150))) << "one diagonal";
    EXPECT_TRUE(bHasLine(aBox, CGPoint(80, 150), CGPoint(120, 250))) << "the other";
    const std::vector<CGLine> aQuad = aLinesOf("10,4,0,0,50,0,50,100,0,100");
    EXPECT_TRUE(bHasLine(aQuad, CGPoint(0, 100), CGPoint(0, 0))) << "the run closes";
    EXPECT_TRUE(bHasLine(aQuad, CGPoint(0, 0), CGPoint(50, 100)));
    EXPECT_TRUE(bHasLine(aQuad, CGPoint(50, 0), CGPoint(0, 100)));
}
