// The metal-web values the 3D drawing hands to the renderer.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/MemberTextureCode.h"
#include "trussdata/RChord.h"

TEST(ChordWeb, TextureKinds)
{
    struct Case
    {
        // For type 7 the web type selects the kind, and not in step: 3 gives 7, 4 gives 11, 5
        // gives 8. Web types outside 0 to 7, here 9 and -1, fall back to 4.
        int nTypeCode, nWebType, nKind;
    } aCases[] = {{7, 0, 4}, {7, 1, 5}, {7, 2, 6}, {7, 3, 7}, {7, 4, 11}, {7, 5, 8}, {7, 6, 9}, {7, 7, 12},
                  {7, 9, 4}, {7, -1, 4}, {8, 0, 2}, {9, 0, 3},  {10, 3, 3}, {12, 0, 10}, {0, 0, 1}, {4, 2, 1}};
    for (const Case& c : aCases)
        EXPECT_EQ(nGetMemberTextureCode(c.nTypeCode, c.nWebType), c.nKind) << c.nTypeCode << "/" << c.nWebType;
}

class ChordWebTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // The forced document is a member of the fixture, so the pointer must be cleared before
        // the fixture is destroyed.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};

TEST_F(ChordWebTest, CentreOfTheDrawnPolygons)
{
    CRChord web;
    web.m_strDesignLine = "45,4,0,0,100,0,100,50,0,50,-10,7,7";
    ASSERT_TRUE(web.bParseLine(0));
    auto* pPiece = new CRChordPolygon;
    pPiece->vAdd(CGPoint(300, 10, 0));
    pPiece->vAdd(CGPoint(400, 10, 80));
    web.m_aSplitPieces.Add(pPiece);
    CGPoint c;
    // Site cut off: the design outline alone.
    web.GetWebCentre(c);
    // The centre is that of the bounding box, not the mean of the vertices.
    EXPECT_TRUE(c.bEqual(CGPoint(50, 10, 25)));
    m_doc.pGetCommon()->vSetInt(192, 1);
    web.GetWebCentre(c);
    // With setting 192 on, the split piece counts too: x runs 0 to 400 and z 0 to 80, which gives
    // 200 and 40.
    EXPECT_TRUE(c.bEqual(CGPoint(200, 10, 40)));
    CRChord timber;
    timber.m_strDesignLine = "45,4,0,0,100,0,100,50,0,50,0,4";
    ASSERT_TRUE(timber.bParseLine(0));
    timber.GetWebCentre(c);
    // A member that is not of type 7 resets the point, so the centre from the previous call does
    // not linger.
    EXPECT_TRUE(c.bEqual(CGPoint()));
}

TEST_F(ChordWebTest, WebRecordsCarryPlaneCornersAndFrame)
{
    CRChord web;
    web.m_strDesignLine = "45,4,0,0,100,0,100,50,0,50,0,7,7";
    ASSERT_TRUE(web.bParseLine(0));
    CRMetalWebRecord record;
    web.vBuildWebRecord(false, 2, record);
    // The record points back to the chord, so the chord must outlive it.
    EXPECT_EQ(record.m_pChord, &web);
    EXPECT_EQ(record.m_nWebType, 2);
    ASSERT_EQ(record.m_aLowCorners.GetSize(), 1);
    EXPECT_TRUE(record.m_aLowCorners[0].bEqual(CGPoint(0, 50, 0)));
    EXPECT_TRUE(record.m_aHighCorners[0].bEqual(CGPoint(100, 0, 0)));
    // The frame takes the model into the piece's plane: its last vertex is the origin.
    CGPoint p(0, 0, 50);
    record.m_Frame.vTransform(p);
    EXPECT_TRUE(p.bEqual(CGPoint()));

    // A 17-point piece of web type 5 is a short piece: its texture spans double.
    CString strLine = "45,17";
    // The 17 points are distinct. Repeating the first one at the end would not add a vertex,
    // because the parser drops a closing point.
    for (int k = 0; k < 17; ++k)
    {
        const double a = (360.0 / 17) * k * M_PI / 180.0;
        CString s;
        s.Format(",%f,%f", 100 + 100 * std::cos(a), 100 + 100 * std::sin(a));
        strLine += s;
    }
    CRChord shortWeb;
    shortWeb.m_strDesignLine = strLine + ",0,7,7";
    ASSERT_TRUE(shortWeb.bParseLine(0));
    CRMetalWebRecord r5, r1;
    shortWeb.vBuildWebRecord(false, 5, r5);
    shortWeb.vBuildWebRecord(false, 1, r1);
    ASSERT_EQ(r5.m_aHighCorners.GetSize(), 1);
    // Both records come from the same outline, so the factor of two is due to the web type alone.
    EXPECT_NEAR(r5.m_aHighCorners[0].x, 2 * r1.m_aHighCorners[0].x, 1e-9);
}
