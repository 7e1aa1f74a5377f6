#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/BitmapHelpers.h"
#include "runtime/tests/RuntimeTestSupport.h"

namespace
{
// A 3 x 2 bitmap: white with a red top-left and a blue bottom-right pixel.
HBITMAP hDrawnBitmap()
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateCompatibleBitmap(dc, 3, 2);
    HGDIOBJ hOld = SelectObject(dc, hbm);
    dc.FillSolidRect(0, 0, 3, 2, RGB(255, 255, 255));
    dc.SetPixel(0, 0, RGB(255, 0, 0));
    dc.SetPixel(2, 1, RGB(0, 0, 255));
    SelectObject(dc, hOld);
    dc.DeleteDC();
    return hbm;
}

DWORD dwAt(const std::string& s, size_t n)
{
    DWORD v = 0;
    std::memcpy(&v, s.data() + n, 4);
    return v;
}

class PaintedWnd : public CWnd
{
public:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void PaintedWnd::OnPaint()
{
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 128, 0));
}

} // namespace

class BitmapHelpersTest : public RuntimeDrivesTest
{
};

TEST_F(BitmapHelpersTest, BlocksHoldHeaderTableAndRows)
{
    HBITMAP hbm = hDrawnBitmap();
    struct { WORD wBits; size_t nColours; DWORD nImage; } cases[] = {
        { 0, 0, 24 },   // the bitmap's own 32 bits
        { 24, 0, 24 },  // rows of 9 bytes padded to 12
        { 32, 0, 24 },
        { 8, 256, 8 },
        { 1, 2, 8 },
    };
    for (const auto& c : cases)
    {
        HGLOBAL hDIB = hBitmapToDIB(hbm, BI_RGB, nullptr, c.wBits);
        ASSERT_NE(hDIB, nullptr) << c.wBits;
        const auto* p = static_cast<const BYTE*>(GlobalLock(hDIB));
        const auto& h = *reinterpret_cast<const BITMAPINFOHEADER*>(p);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, 3);
        EXPECT_EQ(h.biHeight, 2);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, c.wBits ? c.wBits : 32);
        EXPECT_EQ(h.biSizeImage, c.nImage) << c.wBits;
        EXPECT_EQ(GlobalSize(hDIB), 40 + c.nColours * 4 + c.nImage) << c.wBits;
        if (c.wBits == 8)
        {
            // The top row comes last; its first pixel is red through the table.
            const RGBQUAD& q = reinterpret_cast<const RGBQUAD*>(p + 40)[p[40 + 1024 + 4]];
            EXPECT_EQ(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), RGB(255, 0, 0));
        }
        if (c.wBits == 24)
        {
            const BYTE* pRows = p + 40;
            EXPECT_EQ(pRows[12 + 2], 255); // red of the top row, stored second
            EXPECT_EQ(pRows[6], 255);      // blue of the bottom row's last pixel
        }
        GlobalUnlock(hDIB);
        GlobalFree(hDIB);
    }
    EXPECT_EQ(hBitmapToDIB(hbm, BI_BITFIELDS, nullptr, 32), nullptr);
    EXPECT_EQ(hBitmapToDIB(nullptr, BI_RGB, nullptr, 24), nullptr);
    DeleteObject(hbm);
}

TEST_F(BitmapHelpersTest, BmpFilesCarryTheirHeaderAndFailedWritesAreFailures)
{
    std::filesystem::create_directories(DrivePath("c/pic"));
    HBITMAP hbm = hDrawnBitmap();
    ASSERT_TRUE(bSaveBitmapBmp("C:\\pic\\a.bmp", hbm, nullptr));
    std::string s = ReadHostFile(DrivePath("c/pic/a.bmp"));
    ASSERT_EQ(s.size(), 14u + 40u + 24u);
    EXPECT_EQ(s.substr(0, 2), "BM");
    EXPECT_EQ(dwAt(s, 2), DWORD(s.size()));
    EXPECT_EQ(dwAt(s, 6), 0u);
    EXPECT_EQ(dwAt(s, 10), 54u);
    EXPECT_EQ(dwAt(s, 14), 40u);
    // The top-left pixel, in the last row, as blue-green-red-reserved.
    EXPECT_EQ((unsigned char)s[54 + 12 + 2], 255);
    EXPECT_EQ((unsigned char)s[54 + 12 + 0], 0);

    // A folder that is a file cannot hold the picture, whoever runs the test.
    { std::ofstream(DrivePath("c/pic/plain")) << "x"; }
    EXPECT_FALSE(bSaveBitmapBmp("C:\\pic\\plain\\b.bmp", hbm, nullptr));
    EXPECT_FALSE(bSaveBitmapBmp("C:\\pic\\c.bmp", nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/pic/c.bmp")));
    DeleteObject(hbm);
}

TEST_F(BitmapHelpersTest, JpegFilesAreWrittenFromTheBitmap)
{
    std::filesystem::create_directories(DrivePath("c/pic"));
    HBITMAP hbm = hDrawnBitmap();
    ASSERT_TRUE(bSaveBitmapJpeg("C:\\pic\\a.jpg", hbm));
    std::string s = ReadHostFile(DrivePath("c/pic/a.jpg"));
    ASSERT_GT(s.size(), 4u);
    EXPECT_EQ((unsigned char)s[0], 0xFF);
    EXPECT_EQ((unsigned char)s[1], 0xD8);
    DeleteObject(hbm);
}

TEST_F(BitmapHelpersTest, CapturedWindowsKeepTheirClientPicture)
{
    PaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Picture", WS_OVERLAPPEDWINDOW, 0, 0, 120, 90, nullptr,
                             nullptr));
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);

    CBitmap bitmap;
    vCaptureWindow(&wnd, &bitmap);
    BITMAP bm {};
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, rcWindow.Width());
    EXPECT_EQ(bm.bmHeight, rcWindow.Height());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 255, 255));
    dc.SelectObject(pOld);

    vCopyWindowToClipboard(&wnd);
    ASSERT_TRUE(OpenClipboard(wnd.GetSafeHwnd()));
    auto hClip = (HBITMAP)GetClipboardData(CF_BITMAP);
    ASSERT_NE(hClip, nullptr);
    HGDIOBJ hOldClip = SelectObject(dc, hClip);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
    SelectObject(dc, hOldClip);
    CloseClipboard();
    dc.DeleteDC();
    wnd.DestroyWindow();
}

TEST_F(BitmapHelpersTest, StretchedBitmapsScaleAndMirror)
{
    HBITMAP hbm = hDrawnBitmap();
    struct { const char* name; WORD wFlags; float fScale; int xRed; int xBlue; int nRight; } cases[] = {
        { "Plain", 0, 2.0f, 0, 5, 6 },
        { "Mirrored", 0x8000, 1.0f, 12, 10, 13 },
    };
    for (const auto& c : cases)
    {
        CDC target;
        target.CreateCompatibleDC(nullptr);
        HBITMAP hTarget = CreateCompatibleBitmap(target, 20, 10);
        HGDIOBJ hOld = SelectObject(target, hTarget);
        target.FillSolidRect(0, 0, 20, 10, RGB(0, 0, 0));
        vStretchBitmap(&target, hbm, c.wFlags ? 10 : 0, 0, c.wFlags, c.fScale);
        EXPECT_EQ(target.GetPixel(c.xRed, 0), RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(target.GetPixel(c.xBlue, int(2 * c.fScale) - 1), RGB(0, 0, 255)) << c.name;
        EXPECT_EQ(target.GetPixel(c.nRight, 0), RGB(0, 0, 0)) << c.name; // nothing beyond the picture
        SelectObject(target, hOld);
        DeleteObject(hTarget);
        target.DeleteDC();
    }
    DeleteObject(hbm);
}
