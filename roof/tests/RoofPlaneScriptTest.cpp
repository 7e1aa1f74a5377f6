// Roof planes written to the design script: manual roofs by their corners,
// combined roofs by their limit lines and pitches, and the roof type lines
// carried over from plane to plane.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"
#include "script/RScriptOut.h"

#include <vector>

namespace kvroofplanescripttest
{

// Each test builds roof planes in its own document, has them write themselves to one script output
// and compares the text. Manual planes come from pManual, which gives the plane a surface with a
// ready outline, while the combined roof and the open chain are built in their tests. The output
// gathers text across calls, so a test that writes twice sees both planes in order unless it
// clears the output between them.
struct PlaneScript : public ::testing::Test
{
    CKapDoc doc;
    CRScriptOut out;

    // The document stays forced while the test body runs. TearDown withdraws it before the
    // fixture's members are destroyed, so no pointer to a dead document is left behind.
    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    // A manual plane whose one surface has the outline, each corner given
    // twice as the lines' ends.
    CRRoofPlane* pManual(const std::vector<CGPoint>& aCorners, short nKind)
    {
        CRRoofPlane* pPlane = pAddClosedPlane(doc, aCorners, 0);
        auto* p = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(p);
        // The first two corners become the base line, so the list needs at least two.
        p->m_Base1Pnt = aCorners[0];
        p->m_Base2Pnt = aCorners[1];
        p->m_nBase1 = p->m_nBase2 = 1;
        p->m_nSurfaceKind = nKind;
        for (const CGPoint& pt : aCorners)
            p->pGetPolygon().Add(pt);
        // The lines are derived from the polygon, so this has to follow the loop that adds the
        // corners.
        p->vSyncLinesToPolygon();
        return pPlane;
    }
};

TEST_F(PlaneScript, AManualTriangleWritesEachCornerOnce)
{
    CRRoofPlane* pPlane = pManual({{0, 0, 2400}, {4000, 0, 2400}, {2000, 3000, 4000}}, 0);
    pPlane->vWriteDesignScript(out);
    EXPECT_EQ(out.strGetText(), CString("StartManRoof 0.00,0.00,2400.00\n"
                                        "NextManPnt 4000.00,0.00,2400.00\n"
                                        "NextManPnt 2000.00,3000.00,4000.00\n"
                                        "EndManRoof\n"));
}

TEST_F(PlaneScript, CeilingsWriteTheirRoofTypeOnceAcrossPlanes)
{
    pManual({{0, 0}, {4000, 0}, {2000, 3000}}, 1)->vWriteDesignScript(out);
    pManual({{5000, 0}, {9000, 0}, {7000, 3000}}, 1)->vWriteDesignScript(out);
    const CString str = out.strGetText();
    EXPECT_EQ(str.Find("SetRoofType 1\n"), 0);
    // The search starts at 1 to step over the line found at position 0, so -1 means the second
    // ceiling added none.
    EXPECT_EQ(str.Find("SetRoofType", 1), -1);
}

// A virtual surface is written as roof type 2 whatever its kind; the type
// line comes again only when the next plane's type differs.
TEST_F(PlaneScript, AVirtualSurfaceWritesRoofType2)
{
    CRRoofPlane* pVirtual = pManual({{0, 0}, {4000, 0}, {2000, 3000}}, 1);
    pVirtual->pGetSurface(0)->vSetVirtual(true);
    pVirtual->vWriteDesignScript(out);
    pManual({{5000, 0}, {9000, 0}, {7000, 3000}}, 1)->vWriteDesignScript(out);
    const CString str = out.strGetText();
    EXPECT_EQ(str.Find("SetRoofType 2\n"), 0) << (LPCTSTR)str;
    const int nCeiling = str.Find("SetRoofType 1\n");
    // A position past the first EndManRoof puts the line with the second plane. A missing line
    // gives -1 and fails here too.
    EXPECT_GT(nCeiling, str.Find("EndManRoof")) << "the ceiling after the virtual plane takes its own type";
    EXPECT_EQ(str.Find("SetRoofType", nCeiling + 1), -1);
}

TEST_F(PlaneScript, ACombinedRoofWritesPitchesAndGables)
{
    CRRoofPlane* pPlane = pAddClosedPlane(doc, {{0, 0, 2400}, {10000, 0, 2400}, {10000, 6000, 2400}, {0, 6000, 2400}}, 1);
    pPlane->vWriteDesignScript(out);
    // Each line gives its end point and pitch, so four lines make four NextCombinedPnt entries and
    // the last returns to 0,0. The closing entry takes 0,6000 and 2400 from the start of the
    // fourth line.
    EXPECT_EQ(out.strGetText(), CString("StartCombinedRoof 0.00,0.00\n"
                                        "NextCombinedPnt 10000.00,0.00,90.00\n"
                                        "NextCombinedPnt 10000.00,6000.00,90.00\n"
                                        "NextCombinedPnt 0.00,6000.00,90.00\n"
                                        "NextCombinedPnt 0.00,0.00,90.00\n"
                                        "EndCombinedRoofZ 0.00,6000.00,2400.00\n"))
        << "without surfaces every line is a gable, the height from the last line's start";

    out.vClear();
    CRRoofSurface* pFront = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(0), 30.0);
    CRRoofSurface* pBack = pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(2), 35.0);
    ASSERT_NE(pFront, nullptr);
    ASSERT_NE(pBack, nullptr);
    // The two flags differ so that the fourth value is seen to follow its own surface; gable lines
    // carry no such value.
    pFront->m_bClipConn = 1;
    pBack->m_bClipConn = 0;
    pPlane->vWriteDesignScript(out);
    const CString str = out.strGetText();
    EXPECT_NE(str.Find("NextCombinedPnt 10000.00,0.00,30.00,1\nNextCombinedPnt 10000.00,6000.00,90.00\n"
                       "NextCombinedPnt 0.00,6000.00,35.00,0\nNextCombinedPnt 0.00,0.00,90.00\n"),
              -1)
        << (LPCTSTR)str;
    EXPECT_EQ(str.Find("SetRoofType"), -1) << "roofs of kind 0 from the start need no type line";
}

TEST_F(PlaneScript, AChainOfTwoLinesWritesNothing)
{
    auto* pPlane = new CRRoofPlane;
    for (const auto& [a, b] : std::vector<std::pair<CGPoint, CGPoint>>{{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}})
    {
        auto* pLine = new CRPlaneLimitLine;
        pLine->vSetPnt1(a);
        pLine->vSetPnt2(b);
        pPlane->m_LimitArea.vAppendLine(pLine);
    }
    pPlane->vAdd(&doc);
    // Without this check, empty text could also come from a plane that never received its lines.
    ASSERT_EQ(pPlane->nGetLimitLineCount(), 2);
    pPlane->vWriteDesignScript(out);
    EXPECT_TRUE(out.strGetText().IsEmpty());
}

} // namespace kvroofplanescripttest
