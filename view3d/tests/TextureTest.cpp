// Texture images: bitmap, raw and PNG files, the refusals with their
// messages, the row stride and the red-blue swap.
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/brelutils/ui/DevilImage.h"
#include "view3d/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kv_texturetest {

namespace fs = std::filesystem;

// Gives each test a folder of its own and a reset test driver, whose recorded message boxes the
// tests read back; both are taken down again afterwards.
class Textures : public ::testing::Test
{
protected:
    fs::path m_dir;
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("kvtexture-" + std::to_string(std::random_device()()));
        fs::create_directories(m_dir);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        CKvTestDriver::Uninstall();
        fs::remove_all(m_dir);
    }
    // The program's name of a host file (drive Z: is the host root).
    CString strPath(const std::string& strName) const
    {
        // For example, /tmp/a/wood.BMP becomes Z:\tmp\a\wood.BMP.
        std::string s = "Z:" + (m_dir / strName).string();
        for (char& c : s)
            if (c == '/')
                c = '\\';
        return CString(s.c_str());
    }
    void vWrite(const std::string& strName, const std::vector<uint8_t>& aBytes) const
    {
        // Binary mode matters because the pixel bytes include 10, which text mode expands on some
        // platforms.
        std::ofstream(m_dir / strName, std::ios::binary).write((const char*)aBytes.data(), (std::streamsize)aBytes.size());
    }
    // A bitmap file of w by h with the depth and stated image size; pixel
    // bytes count up from 0.
    static std::vector<uint8_t> aBitmap(int w, int h, int nBits, uint32_t nSizeImage)
    {
        // 14 bytes of file header and 40 of info header. The file size at 2 and the pixel offset
        // at 10 stay 0, so the tests count on pixels being read straight after the headers.
        std::vector<uint8_t> a(54, 0);
        a[0] = 'B';
        a[1] = 'M';
        auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                a[at + i] = (uint8_t)(v >> (8 * i));
        };
        put32(14, 40);
        put32(18, (uint32_t)w);
        put32(22, (uint32_t)h);
        a[26] = 1;
        a[28] = (uint8_t)nBits;
        put32(34, nSizeImage);
        // The stated size, not w and h, decides how many pixel bytes follow, so a file with too
        // few of them has to be cut afterwards.
        for (uint32_t i = 0; i < nSizeImage; ++i)
            a.push_back((uint8_t)i);
        return a;
    }
    CString strLastMessage() const
    {
        // Boxes pile up within a test, so the newest one is the one to compare after a refused
        // read.
        const auto& a = CKvTestDriver::MessageBoxes();
        return a.empty() ? CString() : a.back().strText;
    }
};

TEST_F(Textures, ABitmapIsReadWithItsRowsAndUpperCaseEnding)
{
    vWrite("wood.BMP", aBitmap(3, 2, 24, 24));
    CTexture texture;
    ASSERT_TRUE(texture.ReadFile(strPath("wood.BMP")));
    EXPECT_EQ(texture.m_nSource, CTexture::nSourceBitmap);
    EXPECT_EQ(texture.m_nWidth, 3);
    EXPECT_EQ(texture.m_nHeight, 2);
    // 3 pixels of 3 bytes make 9, padded to 12 because bitmap rows fill whole groups of 4 bytes.
    // Byte 13 is then the second byte of the second row.
    EXPECT_EQ(texture.m_nRowStride, 12);
    EXPECT_EQ(texture.m_pPixels[13], 13);
    ASSERT_TRUE(texture.bSwapRedBlue());
    EXPECT_EQ(texture.m_pPixels[0], 2);
    EXPECT_EQ(texture.m_pPixels[2], 0);
    // The second row's first pixel 12, 13, 14 has become 14, 13, 12.
    EXPECT_EQ(texture.m_pPixels[12], 14);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(Textures, BrokenFilesAreRefusedWithTheirMessage)
{
    // 16 bytes are right for 4 by 4 at 8 bits, which leaves the depth as the only reason to
    // refuse.
    vWrite("eight.bmp", aBitmap(4, 4, 8, 16));
    vWrite("nosize.bmp", aBitmap(4, 4, 24, 0));
    vWrite("short.bmp", std::vector<uint8_t>{'B', 'M', 0});
    std::vector<uint8_t> aNotBmp = aBitmap(1, 1, 24, 4);
    aNotBmp[0] = 'X';
    vWrite("notbmp.bmp", aNotBmp);
    // 4 rows of 12 bytes make 48; with ten cut off, the headers are whole and only the pixels run
    // out.
    std::vector<uint8_t> aCut = aBitmap(4, 4, 24, 48);
    aCut.resize(aCut.size() - 10);
    vWrite("cut.bmp", aCut);
    vWrite("photo.jpg", {1, 2, 3});
    struct Case
    {
        const char* pszFile;
        CString strMessage;
    } aCases[] = {
        {"eight.bmp", "Texture file must have 24 bits depth"},
        {"nosize.bmp", "Unable to open " + strPath("nosize.bmp") + ". It has width and height, but no size."},
        {"short.bmp", "Error during reading file header"},
        {"notbmp.bmp", "Invalid BMP file"},
        {"cut.bmp", "Error during reading image"},
        {"photo.jpg", "CTexture::ReadFile : invalid file redirection : " + strPath("photo.jpg") + "\n"},
    };
    for (const Case& c : aCases) {
        CTexture texture;
        EXPECT_FALSE(texture.ReadFile(strPath(c.pszFile))) << c.pszFile;
        EXPECT_EQ(strLastMessage(), c.strMessage) << c.pszFile;
        // A refused read leaves no pixels behind, and the swap then reports failure.
        EXPECT_EQ(texture.m_pPixels, nullptr) << c.pszFile;
        EXPECT_FALSE(texture.bSwapRedBlue()) << c.pszFile;
    }
    CTexture texture;
    EXPECT_FALSE(texture.ReadFile(strPath("missing.bmp")));
    // The fixed text and the start of the path are 20 characters each; whatever follows them is
    // not compared.
    EXPECT_EQ(strLastMessage().Left(40), CString("Unable to open file ") + strPath("missing.bmp").Left(20));
}

TEST_F(Textures, ARawFileIsReadPackedIntoStridedRows)
{
    // 18 bytes are 2 rows of 9 without padding, while the expected image size is 2 rows of 12.
    vWrite("plain.raw", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    CTexture texture;
    ASSERT_TRUE(texture.ReadFile(strPath("plain.raw"), 3, 2, 24));
    EXPECT_EQ(texture.m_nSource, CTexture::nSourceRaw);
    EXPECT_EQ(texture.m_nRowStride, 12);
    EXPECT_EQ(texture.m_header.biSizeImage, 24u);
    EXPECT_EQ(texture.m_pPixels[9], 10);
    CTexture tooBig;
    // Asks for 4 * 4 * 3 = 48 bytes from a file that has 18.
    EXPECT_FALSE(tooBig.ReadFile(strPath("plain.raw"), 4, 4, 24));
    EXPECT_EQ(strLastMessage(), "Error during reading image");
}

TEST_F(Textures, APngIsReadThroughTheImageLibrary)
{
    const BYTE aPixels[] = {10, 20, 30, 40, 50, 60};
    const DevIL::ILuint nImage = DevIL::iluGenImage();
    // Filling and saving act on the bound image, so binding comes first.
    DevIL::ilBindImage(nImage);
    ASSERT_TRUE(DevIL::ilTexImage(2, 1, 1, 3, DevIL::kRGB, DevIL::kUnsignedByte, aPixels));
    DevIL::ilEnable(DevIL::kFileOverwrite);
    ASSERT_TRUE(DevIL::ilSaveImage(strPath("two.png")));
    DevIL::ilDeleteImage(nImage);
    CTexture texture;
    ASSERT_TRUE(texture.ReadFile(strPath("two.png")));
    EXPECT_EQ(texture.m_nSource, CTexture::nSourcePng);
    EXPECT_EQ(texture.m_nWidth, 2);
    EXPECT_EQ(texture.m_nBitsPerPixel, 24);
    // 2 pixels of 3 bytes make 6, padded to 8.
    EXPECT_EQ(texture.m_nRowStride, 8);
    // The second pixel still begins with its red value, so the PNG's colours arrive in red, green,
    // blue order.
    EXPECT_EQ(texture.m_pPixels[3], 40);
}

} // namespace kv_texturetest
