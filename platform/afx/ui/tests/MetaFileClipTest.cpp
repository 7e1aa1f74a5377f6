// Clip regions in enhanced metafiles: recorded as GDI stores them and played
// where the picture lands, inside the clip the target had when it played.
#include "platform/afx/ui/AfxMetaFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A memory DC over a white bitmap.
struct ClipCanvas
{
    CDC dc;
    CBitmap bmp;
    // The DC's original bitmap. The destructor body selects it back and deletes the DC before the
    // members go, since bmp is destroyed ahead of dc and GDI does not delete a bitmap still
    // selected into a DC.
    HGDIOBJ hOld = nullptr;
    int w, h;
    ClipCanvas(int cx, int cy) : w(cx), h(cy)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, cx, cy);
        hOld = dc.SelectObject(bmp.m_hObject);
        dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    }
    ~ClipCanvas()
    {
        dc.SelectObject(hOld);
        dc.DeleteDC();
    }
    // Reads row by row, so pixel (x, y) sits at index y * w + x: on a canvas 100 wide, a
    // difference at index 2020 is pixel (20, 20).
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    }
};

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// A 100 by 100 picture: two corner dots fix its bounds, so that playing it
// into (0, 0, 100, 100) maps it pixel for pixel.
HENHMETAFILE Record(CDC& ref, const std::function<void(CDC&)>& draw)
{
    // Without a given rectangle the bounds come from what is drawn. The caller owns the returned
    // handle and deletes it with DeleteEnhMetaFile.
    HDC h = CreateEnhMetaFile(ref, nullptr, nullptr, nullptr);
    CDC* pDC = CDC::FromHandle(h);
    // The dots come before draw, because a clip region that draw leaves selected would cut them
    // off and shrink the bounds.
    pDC->SetPixel(0, 0, RGB(0, 0, 0));
    pDC->SetPixel(99, 99, RGB(0, 0, 0));
    draw(*pDC);
    return CloseEnhMetaFile(h);
}

// Right and bottom are exclusive: 10 to 30 covers pixels 10 to 29. GDI clips with a copy of the
// region, so the local one may go at return.
void Select(CDC& dc, int l, int t, int r, int b, int nMode)
{
    CRgn rgn;
    rgn.CreateRectRgn(l, t, r, b);
    dc.SelectClipRgn(&rgn, nMode);
}

struct Probe
{
    int x, y;
    COLORREF clr;
};

TEST(MetaFileClipTest, RegionsPlayLikeTheyDraw)
{
    struct C
    {
        const char* name;
        std::function<void(CDC&)> draw;
        std::vector<Probe> probes;
    };
    const C cases[] = {
        {"Copy",
         [](CDC& dc) {
             Select(dc, 10, 10, 30, 30, RGN_COPY);
             dc.FillSolidRect(0, 0, 100, 100, kRed);
         },
         {{20, 20, kRed}, {40, 40, kWhite}, {5, 5, kWhite}}},
        {"ResetAfterRegion",
         [](CDC& dc) {
             Select(dc, 10, 10, 30, 30, RGN_COPY);
             // A null region removes the clip; with the old one still in force, the blue square
             // from 40 to 59 would not show at all.
             dc.SelectClipRgn(nullptr);
             dc.FillSolidRect(40, 40, 20, 20, kBlue);
         },
         {{50, 50, kBlue}}},
        {"Or",
         [](CDC& dc) {
             Select(dc, 10, 10, 30, 30, RGN_COPY);
             Select(dc, 60, 60, 80, 80, RGN_OR);
             dc.FillSolidRect(0, 0, 100, 100, kRed);
         },
         {{20, 20, kRed}, {70, 70, kRed}, {45, 45, kWhite}}},
        {"Diff",
         [](CDC& dc) {
             Select(dc, 10, 10, 50, 50, RGN_COPY);
             // Cuts a hole out of the first square: (12, 12) is still painted, while (25, 25) lies
             // in the hole and stays white.
             Select(dc, 20, 20, 30, 30, RGN_DIFF);
             dc.FillSolidRect(0, 0, 100, 100, kRed);
         },
         {{12, 12, kRed}, {25, 25, kWhite}, {60, 60, kWhite}}},
        {"SelectObjectAndRestore",
         [](CDC& dc) {
             int n = dc.SaveDC();
             CRgn rgn;
             rgn.CreateRectRgn(0, 0, 10, 10);
             // Selecting a region as an object replaces the clip, as RGN_COPY does. RestoreDC must
             // bring back the unclipped state, or the blue square at 80 would be lost.
             dc.SelectObject(&rgn);
             dc.FillSolidRect(0, 0, 100, 100, kRed);
             dc.RestoreDC(n);
             dc.FillSolidRect(80, 80, 10, 10, kBlue);
         },
         {{5, 5, kRed}, {50, 50, kWhite}, {85, 85, kBlue}}},
    };
    for (const C& c : cases) {
        ClipCanvas direct(100, 100), played(100, 100);
        // The same dots that Record adds, so that the two canvases can be equal pixel for pixel.
        direct.dc.SetPixel(0, 0, RGB(0, 0, 0));
        direct.dc.SetPixel(99, 99, RGB(0, 0, 0));
        c.draw(direct.dc);
        // The probes first pin down the direct drawing; otherwise two equally wrong pictures would
        // pass the comparison below.
        for (const Probe& p : c.probes)
            ASSERT_EQ(direct.dc.GetPixel(p.x, p.y), p.clr) << c.name << " drawn directly";
        HENHMETAFILE hmf = Record(played.dc, c.draw);
        ASSERT_TRUE(hmf) << c.name;
        CRect rc(0, 0, 100, 100);
        ASSERT_TRUE(played.dc.PlayMetaFile(hmf, &rc));
        EXPECT_EQ(played.Pixels(), direct.Pixels()) << c.name;
        DeleteEnhMetaFile(hmf);
    }
}

TEST(MetaFileClipTest, TargetClipBoundsThePictureAndRegionsScaleWithIt)
{
    ClipCanvas ref(100, 100);
    HENHMETAFILE hmf = Record(ref.dc, [](CDC& dc) {
        Select(dc, 10, 10, 30, 30, RGN_COPY);
        dc.FillSolidRect(0, 0, 100, 100, kRed);
        dc.SelectClipRgn(nullptr);
        dc.FillSolidRect(50, 0, 50, 100, kBlue);
    });
    ASSERT_TRUE(hmf);
    {
        // The reset inside the picture does not open up what the target clipped.
        ClipCanvas target(100, 100);
        // Leaves columns 0 to 69 open. The blue half starts at 50, so (60, 50) is painted and (80,
        // 50) is not.
        target.dc.IntersectClipRect(0, 0, 70, 100);
        CRect rc(0, 0, 100, 100);
        target.dc.PlayMetaFile(hmf, &rc);
        EXPECT_EQ(target.dc.GetPixel(20, 20), kRed);
        EXPECT_EQ(target.dc.GetPixel(60, 50), kBlue);
        EXPECT_EQ(target.dc.GetPixel(80, 50), kWhite);
        // The target's clip is its own again afterwards.
        RECT rcBox;
        target.dc.GetClipBox(&rcBox);
        EXPECT_EQ(rcBox.right, 70);
    }
    {
        ClipCanvas target(200, 200);
        // At twice the size the region from 10 to 30 lands at about 20 to 60. An unscaled region
        // would leave (40, 40) white and paint (15, 15) red.
        CRect rc(0, 0, 200, 200);
        target.dc.PlayMetaFile(hmf, &rc);
        EXPECT_EQ(target.dc.GetPixel(40, 40), kRed);
        EXPECT_EQ(target.dc.GetPixel(22, 22), kRed);
        EXPECT_EQ(target.dc.GetPixel(70, 70), kWhite);
        EXPECT_EQ(target.dc.GetPixel(15, 15), kWhite);
    }
    DeleteEnhMetaFile(hmf);
}

TEST(MetaFileClipTest, RegionRecordHasTheGdiLayout)
{
    ClipCanvas ref(100, 100);
    HENHMETAFILE hmf = Record(ref.dc, [](CDC& dc) { Select(dc, 10, 20, 30, 40, RGN_AND); });
    ASSERT_TRUE(hmf);
    // The first call, without a buffer, only gives the size; the second fills the bytes.
    std::vector<BYTE> b(GetEnhMetaFileBits(hmf, 0, nullptr));
    GetEnhMetaFileBits(hmf, UINT(b.size()), b.data());
    DeleteEnhMetaFile(hmf);
    auto u32 = [&](size_t o) {
        uint32_t v;
        std::memcpy(&v, &b[o], 4);
        return v;
    };
    size_t off = 0;
    // Each record starts with its type and its length in bytes, so adding the length leads to the
    // next one. Without a match the walk runs off the end and the assertion below fails.
    while (off + 8 <= b.size() && u32(off) != 75)
        off += u32(off + 4);
    ASSERT_LT(off + 8, b.size()) << "no clip-region record";
    // 64 bytes: type and length, data size and mode, a 32-byte region header and one 16-byte
    // rectangle.
    EXPECT_EQ(u32(off + 4), 8u + 8 + 32 + 16);
    EXPECT_EQ(u32(off + 8), 48u) << "region data: header and one rectangle";
    EXPECT_EQ(u32(off + 12), uint32_t(RGN_AND));
    const uint32_t header[4] = {32, 1, 1, 16};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(u32(off + 16 + i * 4), header[i]) << i;
    const uint32_t rect[4] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) {
        // The bounds fill the last 16 bytes of the region header, and the rectangle follows it;
        // with a single rectangle both hold the same numbers.
        EXPECT_EQ(u32(off + 32 + i * 4), rect[i]) << "bounds " << i;
        EXPECT_EQ(u32(off + 48 + i * 4), rect[i]) << "rectangle " << i;
    }
}

} // namespace
