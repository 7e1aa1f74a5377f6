/*
 * Checks the grid's arithmetic and its stored form without a window. Snapping goes through
 * rotation and the two distances, which the grid object keeps from call to call, so later checks
 * build on values set earlier. Storing takes the format from the archive's document; the line
 * switch adds one byte in format 295.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "project/RLayoutGrid.h"

TEST(LayoutGrid, SnapsToTheNearestNode)
{
    CRLayoutGrid grid;
    const CGPoint ptOff = grid.ptSnap(CGPoint(899, 301, 7));
    EXPECT_EQ(ptOff.z, 7.0) << "an inactive grid gives the point back";
    EXPECT_EQ(ptOff.x, 899.0);
    grid.vSetActive(true);

    struct Case { double dRotation, dDistX, dDistY; CGPoint p; double x, y; };
    // 900 / 600 is exactly 1.5 and goes to node 1; 901 is just past it and goes to node 2, 1200.
    // At 90 degrees the distance of 100 runs along y, so 140 snaps to 100.
    const Case aCases[] = {
        {0, 600, 600, CGPoint(899, 301, 7), 600, 600},
        {0, 600, 600, CGPoint(900, 0), 600, 0},   // half-way goes toward zero
        {0, 600, 600, CGPoint(-900, 0), -600, 0},
        {0, 600, 600, CGPoint(-901, 0), -1200, 0},
        {90, 100, 600, CGPoint(0, 140), 0, 100},
    };
    for (const Case& c : aCases)
    {
        grid.vSetRotation(c.dRotation);
        grid.vSetDistance(c.dDistX, c.dDistY);
        const CGPoint q = grid.ptSnap(c.p);
        EXPECT_NEAR(q.x, c.x, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(q.y, c.y, 1e-9) << c.p.x << "," << c.p.y;
        // An active grid drops the height; the first point came in with z = 7.
        EXPECT_EQ(q.z, 0.0);
    }

    grid.vSetOrigin(10, 20);
    grid.vSetRotation(0);
    const CGPoint node = grid.ptNode(2, -1);
    // The distances 100 and 600 are left over from the last case.
    EXPECT_DOUBLE_EQ(node.x, 10 + 2 * 100.0);
    EXPECT_DOUBLE_EQ(node.y, 20 - 600.0);

    grid.vSetIntervals(0, -3);
    int x = 0, y = 0;
    grid.vGetIntervals(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(LayoutGrid, StoredFormByFormat)
{
    for (short nFormat : {294, 295})
    {
        CKapDoc doc;
        doc.m_nFormatVersion = nFormat;
        CRLayoutGrid grid;
        grid.vSetActive(true);
        grid.m_bLines = 1;
        grid.vSetOrigin(1.5, -2);
        grid.vSetIntervals(5, 3);
        grid.vSetRotation(30);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Must be set before Serialize, which depends on the document's format.
            ar.m_pDocument = &doc;
            grid.Serialize(ar);
            // Closing flushes the archive's buffer; before that the file length would be too
            // short.
            ar.Close();
        }
        EXPECT_EQ(file.GetLength(), nFormat >= 295 ? 50u : 49u) << nFormat;
        std::vector<BYTE> aBytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(aBytes.data(), (UINT)aBytes.size());
        CMemFile in(aBytes.data(), (UINT)aBytes.size());
        CArchive ar(&in, CArchive::load);
        ar.m_pDocument = &doc;
        CRLayoutGrid back;
        back.Serialize(ar);
        EXPECT_TRUE(back.bIsActive());
        EXPECT_EQ(back.m_dOriginX, 1.5);
        EXPECT_EQ(back.m_dOriginY, -2.0);
        EXPECT_EQ(back.m_nIntervalX, 5);
        EXPECT_EQ(back.m_nIntervalY, 3);
        EXPECT_EQ(back.dGetRotation(), 30.0);
        EXPECT_EQ(back.m_bLines, nFormat >= 295 ? 1 : 0) << "older files keep the switch as it was";
    }
}
