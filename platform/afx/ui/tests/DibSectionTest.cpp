// DIB sections: what a memory DC draws shows in the bits in the DIB's own
// layout, and what the program writes into the bits shows in the DC.
#include "platform/afx/ui/AfxDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A header with room for masks or a 256-colour table.
struct DibInfo
{
    BITMAPINFOHEADER h {};
    DWORD extra[256] {};
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

DibInfo header(int w, int h, int bpp, DWORD dwCompression = BI_RGB)
{
    DibInfo d;
    d.h.biSize = sizeof(BITMAPINFOHEADER);
    d.h.biWidth = w;
    d.h.biHeight = h;
    d.h.biPlanes = 1;
    d.h.biBitCount = WORD(bpp);
    d.h.biCompression = dwCompression;
    return d;
}

// A memory DC holding a new DIB section, taken apart at the end.
struct DibFixture
{
    HBITMAP hbm = nullptr;
    BYTE* pBits = nullptr;
    CDC dc;
    HGDIOBJ hOld = nullptr;
    explicit DibFixture(const DibInfo& d)
    {
        void* pv = nullptr;
        hbm = CreateDIBSection(nullptr, d.info(), DIB_RGB_COLORS, &pv, nullptr, 0);
        pBits = static_cast<BYTE*>(pv);
        dc.CreateCompatibleDC(nullptr);
        if (hbm)
            hOld = SelectObject(dc, hbm);
    }
    ~DibFixture()
    {
        SelectObject(dc, hOld);
        dc.DeleteDC();
        DeleteObject(hbm);
    }
};

TEST(DibSectionTest, DrawingLandsInTheBitsInTheDibsLayout)
{
    struct C
    {
        const char* name;
        int bpp;
        int nHeight; // negative: top-down
        DWORD dwCompression;
        DWORD masks[3];
        COLORREF clr;
        std::vector<BYTE> pixel; // the first pixel of the top row
    };
    const C cases[] = {
        {"Rgb32BottomUp", 32, 4, BI_RGB, {}, RGB(255, 128, 1), {1, 128, 255}},
        {"Rgb24TopDown", 24, -4, BI_RGB, {}, RGB(10, 20, 30), {30, 20, 10}},
        {"Rgb555", 16, 4, BI_RGB, {}, RGB(0, 0, 255), {0x1F, 0x00}},
        {"Rgb555White", 16, -4, BI_RGB, {}, RGB(255, 255, 255), {0xFF, 0x7F}},
        {"Bitfields565Green", 16, 4, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, RGB(0, 255, 0), {0xE0, 0x07}},
    };
    for (const C& c : cases) {
        DibInfo d = header(5, c.nHeight, c.bpp, c.dwCompression);
        std::memcpy(d.extra, c.masks, sizeof(c.masks));
        DibFixture f(d);
        ASSERT_TRUE(f.hbm) << c.name;
        ASSERT_TRUE(f.pBits) << c.name;
        f.dc.FillSolidRect(0, 0, 1, 1, c.clr);
        int nStride = ((5 * c.bpp + 31) / 32) * 4;
        const BYTE* pTop = f.pBits + (c.nHeight > 0 ? (c.nHeight - 1) * nStride : 0);
        for (size_t i = 0; i < c.pixel.size(); ++i)
            EXPECT_EQ(pTop[i], c.pixel[i]) << c.name << " byte " << i;
        // The rest is untouched: the second pixel stays black.
        EXPECT_EQ(pTop[c.bpp / 8], 0) << c.name;
        EXPECT_EQ(f.dc.GetPixel(0, 0), c.clr) << c.name;
    }
}

TEST(DibSectionTest, WritesIntoTheBitsShowInTheDcAndInCopies)
{
    DibFixture f(header(4, 3, 32));
    ASSERT_TRUE(f.hbm);
    const int nStride = 16;
    // Pixel (2, 0) of the picture is in the last row of a bottom-up DIB.
    BYTE* px = f.pBits + 2 * nStride + 2 * 4;
    px[0] = 0x40, px[1] = 0x80, px[2] = 0xC0;
    EXPECT_EQ(f.dc.GetPixel(2, 0), RGB(0xC0, 0x80, 0x40));

    CDC dcCopy;
    dcCopy.CreateCompatibleDC(nullptr);
    CBitmap bmCopy;
    bmCopy.CreateBitmap(4, 3, 1, 32, nullptr);
    CBitmap* pOld = dcCopy.SelectObject(&bmCopy);
    dcCopy.BitBlt(0, 0, 4, 3, &f.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dcCopy.GetPixel(2, 0), RGB(0xC0, 0x80, 0x40));
    dcCopy.SelectObject(pOld);

    // Drawing after the program's write keeps both.
    f.dc.SetPixel(0, 2, RGB(1, 2, 3));
    EXPECT_EQ(f.pBits[0], 3);
    EXPECT_EQ(px[2], 0xC0);
}

TEST(DibSectionTest, PalettedSectionsMapIndexesAndColours)
{
    DibInfo d = header(8, 2, 8);
    d.h.biClrUsed = 3;
    auto* pal = reinterpret_cast<RGBQUAD*>(d.extra);
    pal[0] = RGBQUAD {0, 0, 0, 0};
    pal[1] = RGBQUAD {255, 0, 0, 0};   // blue
    pal[2] = RGBQUAD {0, 200, 200, 0}; // olive-ish yellow
    DibFixture f(d);
    ASSERT_TRUE(f.hbm);
    f.pBits[8 + 3] = 1; // top row, fourth pixel
    EXPECT_EQ(f.dc.GetPixel(3, 0), RGB(0, 0, 255));
    f.dc.FillSolidRect(0, 1, 2, 1, RGB(190, 210, 0)); // nearest: entry 2
    EXPECT_EQ(f.pBits[0], 2);
    EXPECT_EQ(f.pBits[1], 2);
    EXPECT_EQ(f.pBits[2], 0);
}

TEST(DibSectionTest, ObjectDescribesTheBitsAndFailuresGiveNoBitmap)
{
    DibFixture f(header(3, -2, 16));
    ASSERT_TRUE(f.hbm);
    DIBSECTION ds {};
    EXPECT_EQ(GetObject(f.hbm, sizeof(ds), &ds), int(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBits, f.pBits);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 8);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 16);
    EXPECT_EQ(ds.dsBmih.biHeight, -2);
    EXPECT_EQ(ds.dsBmih.biSizeImage, 16u);
    BITMAP bm {};
    EXPECT_EQ(GetObject(f.hbm, sizeof(bm), &bm), int(sizeof(bm)));
    EXPECT_EQ(bm.bmBits, f.pBits);
    EXPECT_FALSE(DeleteObject(f.hbm)) << "still selected";

    void* pv = reinterpret_cast<void*>(1);
    DibInfo rle = header(4, 4, 8, 1);
    EXPECT_EQ(CreateDIBSection(nullptr, rle.info(), DIB_RGB_COLORS, &pv, nullptr, 0), nullptr);
    EXPECT_EQ(pv, nullptr);
    DibInfo odd = header(4, 4, 12);
    EXPECT_EQ(CreateDIBSection(nullptr, odd.info(), DIB_RGB_COLORS, &pv, nullptr, 0), nullptr);
    DibInfo ok = header(4, 4, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, ok.info(), DIB_RGB_COLORS, &pv, reinterpret_cast<HANDLE>(8), 0), nullptr);
}

TEST(DibSectionTest, SixteenBitRowsStretchOntoAnotherDc)
{
    // The print path renders into a 16-bit section and stretches its bits.
    DibInfo d = header(2, 2, 16);
    DibFixture f(d);
    ASSERT_TRUE(f.hbm);
    f.dc.FillSolidRect(0, 0, 2, 1, RGB(255, 0, 0));
    f.dc.FillSolidRect(0, 1, 2, 1, RGB(0, 0, 255));
    CDC dcOut;
    dcOut.CreateCompatibleDC(nullptr);
    CBitmap bm;
    bm.CreateBitmap(4, 4, 1, 32, nullptr);
    CBitmap* pOld = dcOut.SelectObject(&bm);
    EXPECT_EQ(dcOut.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, f.pBits, d.info(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dcOut.GetPixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dcOut.GetPixel(1, 3), RGB(0, 0, 255));
    dcOut.SelectObject(pOld);
}

} // namespace
