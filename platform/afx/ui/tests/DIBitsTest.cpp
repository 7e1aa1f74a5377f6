// Reading a drawn bitmap back as DIB rows: header query, row order, the
// colour table of paletted layouts, partial scan ranges and refusals.
#include "platform/afx/ui/AfxDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Room for a header and a 256-colour table.
struct DIBitsInfo
{
    // The colour table must follow the header directly, as in BITMAPINFO, because info() hands out
    // this struct under that type. Keep the order and put nothing in between.
    BITMAPINFOHEADER h {};
    RGBQUAD table[256] {};
    BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// A sign of -1 makes biHeight -3, which asks for a top-down layout; 1 asks for bottom-up.
// biSizeImage and the table stay zero until GetDIBits fills them.
DIBitsInfo dibitsHeader(int bpp, int nHeightSign = 1)
{
    DIBitsInfo d;
    d.h.biSize = sizeof(BITMAPINFOHEADER);
    d.h.biWidth = 5;
    d.h.biHeight = 3 * nHeightSign;
    d.h.biPlanes = 1;
    d.h.biBitCount = WORD(bpp);
    d.h.biCompression = BI_RGB;
    return d;
}

// A 5 x 3 bitmap: white, red top-left pixel, blue bottom-right pixel.
struct DrawnBitmap
{
    HBITMAP hbm = nullptr;
    DrawnBitmap()
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        hbm = CreateCompatibleBitmap(dc, 5, 3);
        HGDIOBJ hOld = SelectObject(dc, hbm);
        dc.FillSolidRect(0, 0, 5, 3, RGB(255, 255, 255));
        dc.SetPixel(0, 0, RGB(255, 0, 0));
        dc.SetPixel(4, 2, RGB(0, 0, 255));
        // The bitmap has to leave the DC before the DC is deleted and before GetDIBits reads it,
        // since GetDIBits requires a bitmap that is not selected.
        SelectObject(dc, hOld);
        dc.DeleteDC();
    }
    ~DrawnBitmap() { DeleteObject(hbm); }
};

// Decodes one pixel in picture coordinates, with y = 0 at the top. For paletted depths, d must be
// the same header the GetDIBits call filled, because the index is looked up in its table.
COLORREF colourAt(const DIBitsInfo& d, const std::vector<BYTE>& bits, int x, int y)
{
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, so (120 + 31) / 32
    // = 4 words, or 16 bytes.
    int nStride = ((d.h.biWidth * d.h.biBitCount + 31) / 32) * 4;
    // With height 3 bottom-up, y = 0 lies in memory row 2; a negative height means memory order is
    // picture order.
    int nRow = d.h.biHeight > 0 ? d.h.biHeight - 1 - y : y;
    const BYTE* row = bits.data() + nRow * nStride;
    int n = 0;
    switch (d.h.biBitCount) {
    case 24: return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    case 32: return RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    case 8: n = row[x]; break;
    // The even pixel of each pair sits in the high nibble: x = 4 reads the upper half of byte 2.
    case 4: n = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15; break;
    default: n = (row[x / 8] >> (7 - x % 8)) & 1; break;
    }
    const RGBQUAD& q = d.table[n];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

} // namespace

TEST(DIBitsTest, HeaderQueryDescribesTheBitmap)
{
    DrawnBitmap b;
    DIBitsInfo d;
    d.h.biSize = sizeof(BITMAPINFOHEADER);
    // A zero biBitCount with no buffer makes this a pure header query.
    EXPECT_EQ(GetDIBits(nullptr, b.hbm, 0, 0, nullptr, d.info(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(d.h.biWidth, 5);
    EXPECT_EQ(d.h.biHeight, 3);
    EXPECT_EQ(d.h.biPlanes, 1);
    EXPECT_EQ(d.h.biBitCount, 32);
    EXPECT_EQ(d.h.biCompression, DWORD(BI_RGB));
    EXPECT_EQ(d.h.biSizeImage, 60u);

    DIBitsInfo d8 = dibitsHeader(8);
    // With a depth set but no buffer, the call still fills in the image size and the colour table.
    ASSERT_EQ(GetDIBits(nullptr, b.hbm, 0, 3, nullptr, d8.info(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(d8.h.biSizeImage, 24u); // rows of 5 bytes padded to 8
    EXPECT_EQ(d8.table[0].rgbRed, 0);
    EXPECT_EQ(d8.table[255].rgbRed, 255);
    EXPECT_EQ(d8.table[255].rgbBlue, 255);
}

TEST(DIBitsTest, RoundTripKeepsColoursAndRowOrder)
{
    struct C
    {
        const char* name;
        int bpp;
        int nHeightSign;
        // Three padded rows: 3 * 16 at 24 bits, 3 * 20 at 32, 3 * 8 at 8 and 3 * 4 at 4.
        size_t nSize;
    };
    const C cases[] = {
        {"Rgb24BottomUp", 24, 1, 48}, {"Rgb24TopDown", 24, -1, 48}, {"Rgb32", 32, 1, 60},
        {"Palette8", 8, 1, 24},       {"Palette8TopDown", 8, -1, 24}, {"Palette4", 4, 1, 12},
    };
    DrawnBitmap b;
    for (const C& c : cases) {
        // A fresh header per case, since GetDIBits writes the size and table into it.
        DIBitsInfo d = dibitsHeader(c.bpp, c.nHeightSign);
        std::vector<BYTE> bits(c.nSize, 0xAB);
        ASSERT_EQ(GetDIBits(nullptr, b.hbm, 0, 3, bits.data(), d.info(), DIB_RGB_COLORS), 3) << c.name;
        EXPECT_EQ(d.h.biSizeImage, c.nSize) << c.name;
        EXPECT_EQ(colourAt(d, bits, 0, 0), RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(colourAt(d, bits, 4, 2), RGB(0, 0, 255)) << c.name;
        EXPECT_EQ(colourAt(d, bits, 2, 1), RGB(255, 255, 255)) << c.name;
    }
    // The first DIB row of a bottom-up layout is the picture's bottom row.
    DIBitsInfo d = dibitsHeader(24);
    std::vector<BYTE> bits(48);
    GetDIBits(nullptr, b.hbm, 0, 3, bits.data(), d.info(), DIB_RGB_COLORS);
    // Pixel 4 starts at byte 4 * 3 = 12 of the first row, blue first; the top row starts at 2 * 16
    // = 32.
    EXPECT_EQ(bits[12], 255); // blue of (4, 2)
    EXPECT_EQ(bits[32 + 2], 255); // red of (0, 0)
    EXPECT_EQ(bits[32 + 0], 0);
}

TEST(DIBitsTest, MonochromeTakesBlackAndWhite)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateCompatibleBitmap(dc, 5, 3);
    HGDIOBJ hOld = SelectObject(dc, hbm);
    dc.FillSolidRect(0, 0, 5, 3, RGB(0, 0, 0));
    dc.SetPixel(1, 0, RGB(255, 255, 255));
    SelectObject(dc, hOld);
    DIBitsInfo d = dibitsHeader(1);
    std::vector<BYTE> bits(12);
    ASSERT_EQ(GetDIBits(nullptr, hbm, 0, 3, bits.data(), d.info(), DIB_RGB_COLORS), 3);
    // The mask keeps the five pixel bits and drops the padding; x = 1 is 0x80 >> 1 = 0x40. Rows
    // are 4 bytes, so the top one starts at 8.
    EXPECT_EQ(bits[8] & 0xF8, 0x40); // top row, last in memory: only x = 1 set
    EXPECT_EQ(bits[0] & 0xF8, 0);
    EXPECT_EQ(d.table[1].rgbGreen, 255);
    DeleteObject(hbm);
    dc.DeleteDC();
}

TEST(DIBitsTest, PartialRangeCopiesOnlyTheLinesThatExist)
{
    DrawnBitmap b;
    DIBitsInfo d = dibitsHeader(24);
    std::vector<BYTE> bits(48, 0xAB);
    // From the second DIB row up: two lines, the picture's middle and top rows.
    EXPECT_EQ(GetDIBits(nullptr, b.hbm, 1, 5, bits.data(), d.info(), DIB_RGB_COLORS), 2);
    // Copied lines are packed from the start of the buffer, not placed at their scan line's
    // offset: DIB row 2 lands at 16 instead of 32.
    EXPECT_EQ(bits[16 + 2], 255); // red of (0, 0), now the second line copied
    EXPECT_EQ(bits[16 + 1], 0);
    EXPECT_EQ(bits[32], 0xAB); // beyond the copied lines nothing is written
    EXPECT_EQ(GetDIBits(nullptr, b.hbm, 3, 1, bits.data(), d.info(), DIB_RGB_COLORS), 0);
}

TEST(DIBitsTest, RefusesWhatItCannotDeliver)
{
    DrawnBitmap b;
    std::vector<BYTE> bits(256);
    // 7 is not a DIB colour depth.
    DIBitsInfo d = dibitsHeader(7);
    EXPECT_EQ(GetDIBits(nullptr, b.hbm, 0, 3, bits.data(), d.info(), DIB_RGB_COLORS), 0);
    d = dibitsHeader(8);
    EXPECT_EQ(GetDIBits(nullptr, b.hbm, 0, 3, bits.data(), d.info(), DIB_PAL_COLORS), 0);
    d = dibitsHeader(24);
    d.h.biCompression = BI_BITFIELDS;
    EXPECT_EQ(GetDIBits(nullptr, b.hbm, 0, 3, bits.data(), d.info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(nullptr, nullptr, 0, 3, bits.data(), d.info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(nullptr, b.hbm, 0, 3, bits.data(), nullptr, DIB_RGB_COLORS), 0);
}
