// The print colour's stored record: the switch as four bytes, then red,
// green and blue; a record cut short is a read error.
#include "printing/RPrintColor.h"

#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Stores a copy because the parameter is const. The archive is closed before the length is taken,
// since it buffers its output, and the file goes back to its start because storing left the
// position at the end.
std::vector<BYTE> aStored(const CRPrintColor& color)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CRPrintColor(color).Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    return aBytes;
}

// The file works directly on the vector's memory, which therefore has to live until the read is
// over; taking it by value ensures that.
CRPrintColor colorRead(std::vector<BYTE> aBytes)
{
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    CRPrintColor color;
    // Starts from values that differ from the expected ones, so a field that Serialize failed to
    // read would show up as 9 or as a switch left on.
    color.vSetUse(true);
    color.vSet(RGB(9, 9, 9));
    color.Serialize(ar);
    return color;
}
} // namespace

TEST(PrintColor, TheSwitchAndTheThreeColourBytesAreStoredAndReadInTheirOrder)
{
    struct Case
    {
        bool bUse;
        COLORREF cr;
        std::vector<BYTE> aBytes;
    } const aCases[] = {
        {true, RGB(1, 2, 3), {1, 0, 0, 0, 1, 2, 3}},
        {false, RGB(255, 0, 128), {0, 0, 0, 0, 255, 0, 128}},
        {false, RGB(0, 0, 0), {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.cr));
        CRPrintColor color;
        color.vSetUse(c.bUse);
        color.vSet(c.cr);
        EXPECT_EQ(aStored(color), c.aBytes);
        const CRPrintColor back = colorRead(c.aBytes);
        EXPECT_EQ(back.bUse, c.bUse);
        EXPECT_EQ(back.crGet(), c.cr);
    }
    // Any switch value but zero is on, as it always was read.
    EXPECT_TRUE(colorRead({0, 1, 0, 0, 4, 5, 6}).bUse);
    // The switch is 256 here with a zero low byte, so reading just one byte would find it off. The
    // colour still begins at the fifth byte.
    EXPECT_EQ(colorRead({0, 1, 0, 0, 4, 5, 6}).crGet(), RGB(4, 5, 6));
}

TEST(PrintColor, ARecordCutShortIsAReadError)
{
    // A full record has seven bytes. These lengths end before the switch, within it, and just
    // before blue.
    for (size_t nLength : {0u, 3u, 6u})
    {
        SCOPED_TRACE(nLength);
        std::vector<BYTE> aBytes(nLength, 1);
        bool bThrown = false;
        try
        {
            colorRead(aBytes);
        }
        catch (CArchiveException* e)
        {
            // Only the end-of-file cause counts; another archive error leaves the flag false. The
            // exception is caught by pointer, so it must be released with Delete.
            bThrown = e->m_cause == CArchiveException::endOfFile;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
    }
}
