// PNG resources scaled to the DPI of the device they are drawn on.
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDC_p.h"
#include "platform/brelutils/ui/BrelUtilsPngDpi.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinResource_p.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace kv_brelutilspngdpitest {

// A 3 x 2 picture, all opaque red.
const unsigned char kRedPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00, 0x00, 0x00,
    0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x86, 0x19, 0x90, 0x39, 0x00,
    0x9b, 0x7e, 0x0b, 0xf5, 0x72, 0xb0, 0xb9, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
    0x60, 0x82};

// Gives each test a module that holds the red picture as BITMAP resource 300, made before the test
// and freed after it.
class BrelUtilsPngDpi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string err;
        m_hModule = kvui::makeModule(
            "pngdpitest", "", {{{"BITMAP", 300}, std::string(reinterpret_cast<const char*>(kRedPng), sizeof(kRedPng))}},
            err);
        ASSERT_NE(m_hModule, nullptr) << err;
    }
    void TearDown() override { FreeLibrary(m_hModule); }

    // A device of the given DPI, drawing into a small image.
    CSize LoadedSizeAt(int nDpi)
    {
        // Declared before the painter so that the painter is destroyed first: a QPainter must not
        // outlive the image it paints on.
        QImage target(10, 10, QImage::Format_ARGB32);
        QPainter painter(&target);
        HDC hDC = kvdc::makeDeviceDC(&painter, nDpi, nDpi, QSize(10, 10), QSize(10, 10), QPoint(0, 0), DT_RASDISPLAY);
        CDC dc;
        dc.Attach(hDC);
        CBitmap bitmap;
        // Stays at -1, -1 when the load fails, so a failure cannot pass for a picture size.
        CSize size(-1, -1);
        if (BrelUtils::LoadPNGFromResourceResizeToDPI(m_hModule, 300, bitmap, &dc))
        {
            BITMAP bm {};
            bitmap.GetBitmap(&bm);
            size = CSize(bm.bmWidth, bm.bmHeight);
        }
        // The CDC gives the handle up before DeleteDC, so its destructor does not release the same
        // handle again.
        dc.Detach();
        DeleteDC(hDC);
        return size;
    }

    HMODULE m_hModule = nullptr;
};

TEST_F(BrelUtilsPngDpi, PictureFollowsTheDevicesDpi)
{
    EXPECT_EQ(LoadedSizeAt(96), CSize(3, 2));
    EXPECT_EQ(LoadedSizeAt(192), CSize(6, 4));
    // The scale is the DPI over 96, here 1.5: the height 2 becomes 3, and the width 3 becomes 4.5,
    // which is expected to round up to 5.
    EXPECT_EQ(LoadedSizeAt(144), CSize(5, 3));
    CBitmap bitmap;
    // The module has no resource 301, so the load must report failure, here with no device given
    // either.
    EXPECT_FALSE(BrelUtils::LoadPNGFromResourceResizeToDPI(m_hModule, 301, bitmap, nullptr));
}

} // namespace kv_brelutilspngdpitest
