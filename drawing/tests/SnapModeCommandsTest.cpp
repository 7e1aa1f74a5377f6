// The frames' snap commands toggle their bits of the snap mode.
#include <gtest/gtest.h>

#include "drawing/RSnapMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinTypes.h"

namespace
{

TEST(SnapModeCommands, TheSnapCommandsToggleTheirBits)
{
    CRSnapMode snap;
    EXPECT_EQ(snap.nGetFlags(), SNAP_END | SNAP_INTERSECTION) << "a new project snaps to ends and intersections";
    snap.vSetFlags(1);
    snap.vToggle(3);
    EXPECT_EQ(snap.nGetFlags(), 3);
    snap.vToggle(3);
    EXPECT_EQ(snap.nGetFlags(), 0);
    const struct
    {
        UINT nId;
        int nBit;
    } aCases[] = {{32809, 4}, {32810, 1}, {32811, 2}, {32897, 8}};
    for (const auto& c : aCases)
    {
        snap.vSetFlags(0);
        EXPECT_FALSE(snap.bIsOn(c.nId));
        snap.vOnCommand(c.nId);
        EXPECT_EQ(snap.nGetFlags(), c.nBit) << c.nId;
        EXPECT_TRUE(snap.bIsOn(c.nId));
    }
    snap.vOnCommand(32812);
    EXPECT_EQ(snap.nGetFlags(), 8);
    EXPECT_FALSE(snap.bIsOn(32812));
}

// The guide-line bit is never carried across a save, and the flags take
// two bytes whatever the snap mode holds.
TEST(SnapModeCommands, StoredAsTwoBytesWithoutTheGuideLineBit)
{
    CRSnapMode stored;
    stored.vSetFlags(SNAP_END | SNAP_INTERSECTION | SNAP_PERPENDICULAR);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        stored.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(file.GetLength(), 2u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CRSnapMode back;
    back.vSetFlags(0);
    back.Serialize(ar);
    EXPECT_EQ(back.nGetFlags(), SNAP_END | SNAP_INTERSECTION);
}

} // namespace
