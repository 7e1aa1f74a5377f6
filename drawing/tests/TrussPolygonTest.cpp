// The outline polygons of a designed truss from its design file, and the
// polygon edge that runs along a segment.
#include "drawing/RTrussPolygon.h"

#include "core/GPoint.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <string>

namespace
{
class TrussPolygonTest : public RuntimeDrivesTest
{
protected:
    // The polygons read replace those of the last read.
    void Read(const std::string& strSection)
    {
        vDeleteTrussPolygons(m_a);
        WriteHostFile(DrivePath("d/t.zqi"), "[Geo_ZOL]\n" + strSection);
        vReadTrussPolygons("D:\\t.zqi", m_a);
    }
    void TearDown() override
    {
        vDeleteTrussPolygons(m_a);
        RuntimeDrivesTest::TearDown();
    }
    CRTrussPolygonAr m_a;
};
} // namespace

TEST_F(TrussPolygonTest, OutlineEntriesNeedAllTheirFieldsAndCamberReplacesThePoints)
{
    struct Case
    {
        const char* pszName;
        std::string strSection;
        INT_PTR nPolygons;
    } aCases[] = {
        {"no count", "Poly_1=1,3,0,0,1000,0,1000,500,9,2\nCamb_no=1\nCamb_1=1,1,5,5\n", 0},
        {"a triangle of kind 2", "Poly_no=1\nPoly_1=1,3,0,0,1000,0,1000,500,9,2\n", 1},
        {"the same without its last two fields", "Poly_no=1\nPoly_1=1,3,0,0,1000,0,1000,500\n", 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Read(c.strSection);
        ASSERT_EQ(m_a.GetSize(), c.nPolygons);
    }
    ASSERT_EQ(m_a.GetSize(), 0);
    Read("Poly_no=2\nPoly_1=1,3,0,0,1000,0,1000,500,9,2\nPoly_2=2,2,0,0,1,1,9,7\n"
         "Camb_no=2\nCamb_1=1,2,10,20,30,40\nCamb_2=5,1,1,1\n");
    ASSERT_EQ(m_a.GetSize(), 2);
    EXPECT_EQ(m_a[0]->m_nKind, 2);
    EXPECT_TRUE(m_a[0]->bIsKind1To4());
    EXPECT_FALSE(m_a[1]->bIsKind1To4());
    ASSERT_EQ(m_a[0]->GetSize(), 2) << "the camber entry replaced the triangle";
    EXPECT_EQ((*m_a[0])[1].x, 30.0);
    EXPECT_EQ((*m_a[0])[1].y, 40.0);
}

TEST_F(TrussPolygonTest, TheNearestEdgeAlongTheSegmentWinsWithoutWrapAroundNorth)
{
    Read("Poly_no=3\nPoly_1=1,4,0,0,1000,0,1000,100,0,100,0,4\nPoly_2=2,4,0,120,"
         "1000,120,1000,130,0,130,0,4\n"
         "Poly_3=3,4,0,300,1000,300,1000,400,0,400,0,1\n");
    const CGLine edge = GetNearestParallelEdge(CGPoint(100, 150), CGPoint(900, 150), m_a);
    EXPECT_EQ(edge.m_ptStart.y, 120.0) << "the edge 30 below beats the one 150 below";
    EXPECT_EQ(edge.m_ptEnd.x, 1000.0);
    // The edges run at 0 and 180; a segment at 358 degrees matches neither.
    const CGLine none = GetNearestParallelEdge(CGPoint(0, 150), CGPoint(1000, 150 - 34.92), m_a);
    EXPECT_EQ(none.m_ptStart.x, 0.0);
    EXPECT_EQ(none.m_ptStart.y, 150.0) << "the segment itself";
}

// An edge whose start lies on the segment's left (the far side of the
// truss's outline) belongs to another part and does not count, however near;
// one starting on the segment (within 0.05) counts.
TEST_F(TrussPolygonTest, AnEdgeStartingLeftOfTheSegmentCountsOnlyWhenItStartsOnTheSegment)
{
    const std::string strBelowAndNearerAbove = "Poly_1=1,4,0,0,1000,0,1000,100,0,100,0,4\n"
                                               "Poly_2=2,4,0,120,1000,120,1000,130,0,130,0,4\n"
                                               "Poly_3=3,4,0,160,1000,160,1000,170,0,170,0,4\n";
    Read("Poly_no=3\n" + strBelowAndNearerAbove);
    EXPECT_EQ(GetNearestParallelEdge(CGPoint(100, 150), CGPoint(900, 150), m_a).m_ptStart.y, 120.0)
        << "the edge 10 above starts left of the segment";
    Read("Poly_no=4\n" + strBelowAndNearerAbove + "Poly_4=4,3,200,150.03,800,160,500,200,0,4\n");
    const CGLine edge = GetNearestParallelEdge(CGPoint(100, 150), CGPoint(900, 150), m_a);
    EXPECT_EQ(edge.m_ptStart.x, 200.0) << "the edge starting within 0.05 of the segment, 5 from it at its middle";
    EXPECT_EQ(edge.m_ptEnd.y, 160.0);
}
