// DXF drawings as pictures: which entities are read, the extents they give
// and how the drawing is fitted into a device rectangle.
#include "drawing/RDxfObj.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds DXF text from code and value pairs and writes it where the program's drive c is expected,
// so tests read it by an ordinary drive path.
class DxfObjTest : public RuntimeDrivesTest
{
protected:
    // Writes through the host path and returns the same file's drive path. Each call replaces the
    // file, so a drawing has to be read before the next is written.
    CString WriteDxf(const std::string& strPairs)
    {
        WriteHostFile(DrivePath("c/dxf/test.dxf"), strPairs);
        return "c:\\dxf\\test.dxf";
    }
    // Codes 10, 20 and 30 hold the start and 11, 21 and 31 the end. The closing code-0 pair is
    // left to whatever follows, which the tests with cut-off files depend on.
    static std::string Line(double x1, double y1, double x2, double y2)
    {
        return "0\r\nLINE\r\n8\r\n0\r\n10\r\n" + std::to_string(x1) + "\r\n20\r\n" + std::to_string(y1) + "\r\n30\r\n0\r\n11\r\n"
            + std::to_string(x2) + "\r\n21\r\n" + std::to_string(y2) + "\r\n31\r\n0\r\n";
    }
    static std::string Vertex(double x, double y)
    {
        return "0\r\nVERTEX\r\n10\r\n" + std::to_string(x) + "\r\n20\r\n" + std::to_string(y) + "\r\n";
    }
};

} // namespace

// The header claims 0 to 100 by 0 to 50, but the only line spans 10 to 90 by 10 to 40, and that
// box must win. Top is the larger y, so it is 40 and bottom is 10.
TEST_F(DxfObjTest, HeaderExtentsGiveWayToTheEntitiesBox)
{
    CRDxfObj dxf;
    ASSERT_TRUE(dxf.bRead(WriteDxf("0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$EXTMIN\r\n10\r\n0\r\n20\r\n0\r\n9\r\n$EXTMAX\r\n10\r\n100\r\n"
                                   "20\r\n50\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n"
                                   + Line(10, 10, 90, 40) + "0\r\nENDSEC\r\n0\r\nEOF\r\n")));
    ASSERT_EQ(dxf.aEntities.GetSize(), 1);
    EXPECT_DOUBLE_EQ(dxf.rcExtents.left, 10);
    EXPECT_DOUBLE_EQ(dxf.rcExtents.right, 90);
    EXPECT_DOUBLE_EQ(dxf.rcExtents.top, 40);
    EXPECT_DOUBLE_EQ(dxf.rcExtents.bottom, 10);
}

// The insert at x 500 and the circle at x 900 would push the right edge past 100 if they counted,
// and the block's line would make a third entity.
TEST_F(DxfObjTest, OnlyLinesAndPolylinesOutsideBlocksAreKept)
{
    const std::string strBlocks = "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n0\r\nENDSEC\r\n"
                                  "0\r\nSECTION\r\n2\r\nBLOCKS\r\n0\r\nBLOCK\r\n" + Line(0, 0, 1, 1)
        + "0\r\nENDBLK\r\n0\r\nENDSEC\r\n";
    const std::string strPolyline = "0\r\nPOLYLINE\r\n70\r\n1\r\n" + Vertex(0, 0) + Vertex(100, 0) + Vertex(100, 50)
        + "0\r\nSEQEND\r\n";
    CRDxfObj dxf;
    dxf.bRead(WriteDxf(strBlocks + "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nINSERT\r\n2\r\nB\r\n10\r\n500\r\n" + strPolyline
                       + "0\r\nCIRCLE\r\n10\r\n900\r\n" + Line(0, 0, 10, 10) + "0\r\nENDSEC\r\n0\r\nEOF\r\n"));
    ASSERT_EQ(dxf.aEntities.GetSize(), 2);
    auto* pPolyline = dynamic_cast<CRPolyLine*>(static_cast<CREntities*>(dxf.aEntities[0]));
    ASSERT_NE(pPolyline, nullptr);
    // Flag 70 closes the polyline, yet the count stays at the three vertices written.
    EXPECT_EQ(pPolyline->m_aVertices.GetSize(), 3);
    EXPECT_DOUBLE_EQ(dxf.rcExtents.right, 100);
    EXPECT_DOUBLE_EQ(dxf.rcExtents.top, 50);

    // A file cut off inside its entities keeps what was complete.
    CRDxfObj cut;
    // The POLYLINE pair completes the line before it, while the polyline never reaches its SEQEND
    // and is dropped.
    cut.bRead(WriteDxf("0\r\nSECTION\r\n2\r\nENTITIES\r\n" + Line(0, 0, 5, 5) + "0\r\nPOLYLINE\r\n" + Vertex(1, 1)));
    EXPECT_EQ(cut.aEntities.GetSize(), 1);
    CRDxfObj missing;
    EXPECT_FALSE(missing.bRead("c:\\dxf\\none.dxf"));
    EXPECT_EQ(missing.aEntities.GetSize(), 0);
}

// The smaller of the two ratios decides. For 1000 by 500 in 200 by 200 these are 0.2 and 0.4,
// giving 0.2; with a height of 50 they are 0.2 and 0.1, giving 0.1 and the centre (100, -25).
TEST_F(DxfObjTest, TheDrawingKeepsItsProportionsInTheRectangle)
{
    CRDxfObj dxf;
    dxf.bRead(WriteDxf("0\r\nSECTION\r\n2\r\nENTITIES\r\n" + Line(0, 0, 1000, 500) + "0\r\nENDSEC\r\n"));
    dxf.vFit(0, 0, 200, -200);
    EXPECT_DOUBLE_EQ(dxf.dScale, 0.2);
    dxf.vFit(0, 0, 200, -50);
    EXPECT_DOUBLE_EQ(dxf.dScale, 0.1);
    EXPECT_EQ(dxf.nDevCentreX, 100);
    EXPECT_EQ(dxf.nDevCentreY, -25);
}

// A line cut off before the code-0 pair that ends it is not kept; the one
// before it is, and reading ends.
TEST_F(DxfObjTest, ALineCutOffBeforeItsEndIsLeftOut)
{
    CRDxfObj dxf;
    // Reading still reports success, so an incomplete last entity is no failure.
    EXPECT_TRUE(dxf.bRead(WriteDxf("0\r\nSECTION\r\n2\r\nENTITIES\r\n" + Line(0, 0, 5, 5) + "0\r\nLINE\r\n10\r\n1\r\n")));
    ASSERT_EQ(dxf.aEntities.GetSize(), 1);
    EXPECT_DOUBLE_EQ(dxf.rcExtents.right, 5);
}

// A drawing without width or height, or a rectangle without room, cannot be
// fitted and draws nothing; a drawing that fits draws its line.
TEST_F(DxfObjTest, ADrawingThatCannotBeFittedDrawsNothing)
{
    const struct
    {
        const char* pszName;
        double x1, y1, x2, y2;
        // These are the far corner passed to vFit, not a size: with the near corner (0, 200), the
        // corner (200, 400) leaves 200 by 200 and (0, 200) leaves nothing.
        int nRight, nBottom;
        bool bDrawn;
    } aCases[] = {
        {"fits", 0, 0, 1000, 500, 200, 400, true},
        {"a single point", 10, 10, 10, 10, 200, 400, false},
        {"no height", 0, 0, 1000, 0, 200, 400, false},
        {"no room", 0, 0, 1000, 500, 0, 200, false},
    };
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&mem, 400, 400));
    // A new memory DC holds only a one-pixel bitmap, so a real one is selected for the drawing to
    // land on.
    CBitmap* pOld = mem.SelectObject(&bitmap);
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRDxfObj dxf;
        ASSERT_TRUE(dxf.bRead(WriteDxf("0\r\nSECTION\r\n2\r\nENTITIES\r\n" + Line(c.x1, c.y1, c.x2, c.y2) + "0\r\nENDSEC\r\n")));
        // Device y runs up from the bottom: the rectangle 0..200 by 200..400.
        dxf.vFit(0, 200, c.nRight, c.nBottom);
        // White is painted again for each case, so ink from an earlier drawing cannot be counted.
        mem.FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
        dxf.vDraw(&mem, nullptr, 0);
        // Any pixel that is not white counts, wherever it lies, so the unfitted cases must leave
        // the whole bitmap untouched.
        size_t nInked = 0;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 400; ++y)
                nInked += mem.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        EXPECT_EQ(nInked > 0, c.bDrawn);
    }
    // The old bitmap goes back in before the DC is deleted, which leaves the test's bitmap
    // selected nowhere when it is destroyed.
    mem.SelectObject(pOld);
    mem.DeleteDC();
}
