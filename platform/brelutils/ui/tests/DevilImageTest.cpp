// Images read through DevIL: files of the formats the program meets, made
// here in a temporary folder, loaded by program path, measured, scaled and
// turned into bitmaps the right way up.
#include "platform/brelutils/ui/DevilImage.h"

#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/afx/ui/AfxDCGdi.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kv_devilimagetest {

// A picture red on its top half and blue below, with a green top-left
// quarter, so orientation and channel order both show (in blocks large
// enough for JPEG to keep their colours).
QImage testPicture(int w, int h, bool bAlpha)
{
    QImage img(w, h, bAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x < w / 4 && y < h / 2) ? qRgb(0, 255, 0)
                               : y < h / 2             ? qRgba(255, 0, 0, bAlpha ? 128 : 255)
                                                       : qRgb(0, 0, 255));
    return img;
}

bool near(QRgb c, int r, int g, int b, int tol)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

class DevilImage : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Save(const QImage& img, const char* pszName, const char* pszFormat)
    {
        const QString host = m_dir.filePath(QString::fromLatin1(pszName));
        EXPECT_TRUE(img.save(host, pszFormat, 95)) << pszName;
        return KvToProgramPath(host.toLocal8Bit().constData());
    }
    QTemporaryDir m_dir;
};

TEST_F(DevilImage, LoadsPngBmpAndJpegByProgramPath)
{
    struct SCase { const char* pszName; const char* pszFormat; bool bAlpha; int nBytes; int nTol; };
    const SCase cases[] = {
        {"pic.png", "PNG", false, 3, 0},
        {"alpha.png", "PNG", true, 4, 0},
        {"pic.bmp", "BMP", false, 3, 0},
        {"pic.jpg", "JPEG", false, 3, 40},
    };
    for (const SCase& c : cases) {
        const std::string strPath = Save(testPicture(32, 16, c.bAlpha), c.pszName, c.pszFormat);
        ASSERT_EQ(strPath.substr(0, 3), "Z:\\") << c.pszName;
        DevIL::ILuint n = DevIL::iluGenImage();
        DevIL::ilBindImage(n);
        DevIL::ilEnable(DevIL::kOriginSet);
        DevIL::ilOriginFunc(DevIL::kOriginLowerLeft);
        ASSERT_TRUE(DevIL::ilLoadImage(strPath.c_str())) << c.pszName;
        EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageWidth), 32) << c.pszName;
        EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageHeight), 16) << c.pszName;
        EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageBytesPerPixel), c.nBytes) << c.pszName;
        EXPECT_NE(DevIL::ilGetData(), nullptr);

        // The bitmap shows the picture as it looks, whatever origin the
        // library keeps the rows in.
        HBITMAP hBmp = DevIL::ilutConvertToHBitmap(nullptr);
        ASSERT_NE(hBmp, nullptr) << c.pszName;
        const QImage* pImg = kvui::imageOfHandle(hBmp);
        ASSERT_NE(pImg, nullptr);
        EXPECT_EQ(pImg->size(), QSize(32, 16));
        EXPECT_TRUE(near(pImg->pixel(3, 3), 0, 255, 0, c.nTol)) << c.pszName;
        EXPECT_TRUE(near(pImg->pixel(20, 3), 255, 0, 0, c.nTol)) << c.pszName;
        EXPECT_TRUE(near(pImg->pixel(20, 12), 0, 0, 255, c.nTol)) << c.pszName;
        if (c.bAlpha)
            EXPECT_EQ(qAlpha(pImg->pixel(20, 3)), 128);
        DeleteObject(hBmp);
        DevIL::ilDeleteImage(n);
    }
}

TEST_F(DevilImage, MissingOrForeignFilesDoNotLoad)
{
    const std::string strText = KvToProgramPath(m_dir.filePath("note.png").toLocal8Bit().constData());
    FILE* f = fopen(m_dir.filePath("note.png").toLocal8Bit().constData(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("not a picture", f);
    fclose(f);
    DevIL::ILuint n = DevIL::iluGenImage();
    DevIL::ilBindImage(n);
    EXPECT_FALSE(DevIL::ilLoadImage(strText.c_str()));
    EXPECT_FALSE(DevIL::ilLoadImage("Z:\\no\\such\\folder\\pic.png"));
    EXPECT_FALSE(DevIL::ilLoadImage(""));
    DevIL::ilDeleteImage(n);
}

TEST_F(DevilImage, ScalesCopiesAndTakesBitmaps)
{
    const std::string strPath = Save(testPicture(20, 10, false), "s.png", "PNG");
    DevIL::ILuint a = DevIL::iluGenImage(), b = DevIL::iluGenImage();
    DevIL::ilBindImage(a);
    ASSERT_TRUE(DevIL::ilLoadImage(strPath.c_str()));
    ASSERT_TRUE(DevIL::iluScale(40, 20, 1));
    EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageWidth), 40);
    EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageHeight), 20);

    DevIL::ilBindImage(b);
    ASSERT_TRUE(DevIL::ilCopyImage(a));
    EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageWidth), 40);

    // A bitmap taken in and given back keeps its pixels.
    HANDLE hIn = kvui::makeImageHandle(testPicture(6, 4, true), kvui::ImageKind::Bitmap);
    ASSERT_TRUE(DevIL::ilutSetHBitmap(static_cast<HBITMAP>(hIn)));
    EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageBytesPerPixel), 4);
    HBITMAP hOut = DevIL::ilutConvertToHBitmap(nullptr);
    ASSERT_NE(hOut, nullptr);
    const QImage& out = *kvui::imageOfHandle(hOut);
    const QImage& in = *kvui::imageOfHandle(hIn);
    ASSERT_EQ(out.size(), in.size());
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x)
            EXPECT_EQ(out.pixel(x, y), in.pixel(x, y)) << x << "," << y;
    DeleteObject(hIn);
    DeleteObject(hOut);

    // Raw pixels make an image of the stored dimensions.
    const BYTE rgb[2 * 1 * 3] = {255, 0, 0, 0, 0, 255};
    ASSERT_TRUE(DevIL::ilTexImage(2, 1, 1, 3, DevIL::kRGB, DevIL::kUnsignedByte, rgb));
    EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageFormat), int(DevIL::kRGB));
    EXPECT_EQ(DevIL::ilGetData()[5], 255);
    DevIL::ilDeleteImage(a);
    DevIL::ilDeleteImage(b);
}

} // namespace kv_devilimagetest

namespace kv_devilimagetest {

// The program starts the library at start-up and shuts it at the end: what
// it held is gone, and the library serves again when asked afterwards.
TEST(DevilLibrary, ShuttingDownFreesTheImagesAndALaterCallStartsItAgain)
{
    DevIL::ilInit();
    DevIL::ILuint nImage = DevIL::iluGenImage();
    DevIL::ilBindImage(nImage);
    ASSERT_TRUE(DevIL::ilTexImage(4, 2, 1, 3, DevIL::kRGB, DevIL::kUnsignedByte, nullptr));
    EXPECT_TRUE(DevIL::ilIsImage(nImage));
    DevIL::ilShutDown();
    DevIL::ilShutDown();  // twice is harmless
    EXPECT_FALSE(DevIL::ilIsImage(nImage));

    DevIL::ILuint nAgain = DevIL::iluGenImage();
    DevIL::ilBindImage(nAgain);
    ASSERT_TRUE(DevIL::ilTexImage(3, 5, 1, 4, DevIL::kRGBA, DevIL::kUnsignedByte, nullptr));
    EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageWidth), 3);
    EXPECT_EQ(DevIL::ilGetInteger(DevIL::kImageHeight), 5);
    DevIL::ilDeleteImage(nAgain);
}

} // namespace kv_devilimagetest
