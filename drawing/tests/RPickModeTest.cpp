// The document's pick box: its defaults, the unlimited mode, and its stored
// form (setting and per cent as 16 bits, the mode as one byte).
#include <gtest/gtest.h>

#include "drawing/RPickMode.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"

#include <vector>

namespace {

std::vector<BYTE> aStoredPick(CRPickMode& pick)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pick.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

void vLoadPick(CRPickMode& pick, std::vector<BYTE> aBytes)
{
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    pick.Serialize(ar);
    ar.Close();
}

TEST(PickMode, ANewBoxIsFivePerCentOfTheShownHeight)
{
    CRPickMode pick;
    pick.vUpdateRange(2000.0);
    int rx = 0, ry = 0;
    ASSERT_TRUE(pick.bGetRange(rx, ry));
    EXPECT_EQ(rx, 100);
    EXPECT_EQ(ry, 100);
    pick.vSet(0, 5, 1);
    EXPECT_FALSE(pick.bGetRange(rx, ry));
}

TEST(PickMode, StoredAndReadBack)
{
    const struct
    {
        short nSetting;
        short nPercent;
        int nMode;
        int nModeRead;
    } aCases[] = {
        {0, 5, 0, 0},
        {3, 12, 1, 1},
        {-1, 100, 2, 2},
        // Only one byte of the mode is stored.
        {7, 9, 300, 44},
    };
    for (const auto& c : aCases)
    {
        CRPickMode pick;
        pick.vSet(c.nSetting, c.nPercent, c.nMode);
        pick.vSetRange(77, 77);
        const std::vector<BYTE> aBytes = aStoredPick(pick);
        ASSERT_EQ(aBytes.size(), 5u);
        EXPECT_EQ(aBytes[2], BYTE(c.nPercent & 0xFF));
        EXPECT_EQ(aBytes[4], BYTE(c.nMode & 0xFF));
        CRPickMode reread;
        vLoadPick(reread, aBytes);
        short nSetting = 0, nPercent = 0;
        int nMode = 0;
        reread.vGet(nSetting, nPercent, nMode);
        EXPECT_EQ(nSetting, c.nSetting);
        EXPECT_EQ(nPercent, c.nPercent);
        EXPECT_EQ(nMode, c.nModeRead);
        // The ranges are worked out again, not stored.
        int rx = -1, ry = -1;
        if (reread.bGetRange(rx, ry))
        {
            EXPECT_EQ(rx, 0);
        }
    }
}

} // namespace
