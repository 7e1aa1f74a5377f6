/*
 * Checks the JPEG writer by handing it small bitmaps held in memory and reading back what reaches
 * the test's drive. Paths are given in drive form to the writer and turned into host paths by the
 * fixture's DrivePath for the reading side, so both must name the same file. One test walks
 * through bit counts and palettes and takes the picture size out of the written bytes. The other
 * makes calls fail in turn and compares the returned flag, the error text and the state of the
 * disk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/ui/AfxDCGdi.h"
#include "runtime/BitmapJpeg.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
class BitmapJpegTest : public RuntimeDrivesTest
{
protected:
    // Width and height from the frame header of a baseline JPEG file.
    static std::pair<int, int> JpegSize(const std::string& strFile)
    {
        // The scan starts after the two-byte start marker and looks for the pair FF C0, which
        // opens a baseline frame header. Height is at offsets 5 and 6 and width at 7 and 8, high
        // byte first, so 00 03 reads as 3. The bound i + 9 keeps the last byte read inside the
        // string; without a header the result is 0 by 0.
        for (size_t i = 2; i + 9 < strFile.size(); ++i)
            if ((unsigned char)strFile[i] == 0xFF && (unsigned char)strFile[i + 1] == 0xC0)
            {
                auto byte = [&](size_t n) { return int((unsigned char)strFile[i + n]); };
                return {byte(7) * 256 + byte(8), byte(5) * 256 + byte(6)};
            }
        return {0, 0};
    }
};

TEST_F(BitmapJpegTest, WritesEveryBitCountItAccepts)
{
    std::filesystem::create_directories(DrivePath("c/pic"));
    // Sixty-four bytes are more than the widest case needs: 3 pixels of 4 bytes in 2 rows take 24.
    // With 8 bits, each pixel is 0x7F and so picks the palette entry set below.
    std::vector<BYTE> bits(64, 0x7F);
    RGBQUAD palette[256] = {};
    palette[0x7F].rgbRed = 200;
    struct { int nBits; bool bPalette; bool bOk; const char* pszError; } cases[] = {
        { 24, false, true, "" },
        { 32, false, true, "" },
        { 16, false, true, "" },
        { 8, true, true, "" },
        { 4, true, true, "" },
        { 1, true, true, "" },
        { 8, false, false, "Invalid bitmap palette" },
        { 12, false, false, "Invalid bitmap bit count" },
    };
    for (const auto& c : cases)
    {
        BITMAP bm {};
        bm.bmWidth = 3;
        bm.bmHeight = 2;
        bm.bmBitsPixel = WORD(c.nBits);
        bm.bmBits = bits.data();
        // The old text shows that a successful write also clears the error, since those cases
        // expect an empty string.
        CString strError = "old";
        CString strPath;
        strPath.Format("C:\\pic\\b%d.jpg", c.nBits);
        EXPECT_EQ(bWriteBitmapJpeg(bm, c.bPalette ? palette : nullptr, c.bPalette ? 256 : 0, 90, strPath, &strError),
                  c.bOk) << c.nBits;
        EXPECT_EQ(strError, CString(c.pszError)) << c.nBits;
        if (c.bOk)
        {
            std::string strFile = ReadHostFile(DrivePath("c/pic/b" + std::to_string(c.nBits) + ".jpg"));
            ASSERT_GT(strFile.size(), 4u);
            EXPECT_EQ((unsigned char)strFile[0], 0xFF);
            EXPECT_EQ((unsigned char)strFile[1], 0xD8);
            EXPECT_EQ(JpegSize(strFile), std::make_pair(3, 2));
        }
    }
}

TEST_F(BitmapJpegTest, FailedWritesAreFailures)
{
    std::vector<BYTE> bits(24, 0);
    BITMAP bm {};
    bm.bmWidth = 3;
    bm.bmHeight = 2;
    bm.bmBitsPixel = 24;
    bm.bmBits = bits.data();
    CString strError;
    // A quality of 101 is refused before the target is created, which the check on the disk
    // confirms.
    EXPECT_FALSE(bWriteBitmapJpeg(bm, nullptr, 0, 101, "C:\\pic\\q.jpg", &strError));
    EXPECT_EQ(strError, CString("Invalid input data"));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/pic/q.jpg")));
    EXPECT_FALSE(bWriteBitmapJpeg(bm, nullptr, 0, 90, "C:\\no\\such\\folder\\q.jpg", &strError));
    EXPECT_EQ(strError, CString("Cannot open C:\\no\\such\\folder\\q.jpg"));
    // The error pointer may be null; the failure is then told by the return value alone.
    EXPECT_FALSE(bWriteBitmapJpeg(bm, nullptr, 0, 90, "C:\\pic\\q.jpg", nullptr));

    // A bitmap that cannot be read: the path is judged first, and no file
    // is left behind or spoilt.
    bm.bmBitsPixel = 12;
    EXPECT_FALSE(bWriteBitmapJpeg(bm, nullptr, 0, 90, "C:\\no\\such\\folder\\q.jpg", &strError));
    EXPECT_EQ(strError, CString("Cannot open C:\\no\\such\\folder\\q.jpg"));
    WriteHostFile(DrivePath("c/pic/old.jpg"), "old");
    for (const char* psz : {"q", "old"})
    {
        const CString strPath = CString("C:\\pic\\") + psz + ".jpg";
        EXPECT_FALSE(bWriteBitmapJpeg(bm, nullptr, 0, 90, strPath, &strError)) << psz;
        EXPECT_EQ(strError, CString("Invalid bitmap bit count")) << psz;
    }
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/pic/q.jpg")));
    EXPECT_EQ(ReadHostFile(DrivePath("c/pic/old.jpg")), "old");
}
}
