// Pictures on device contexts: alpha blending by pixel and by constant,
// push-button faces, prefix text in its states, image lists of one cell per
// picture, and what is drawn reaching a DIB section's bits.
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

#include <QImage>

#include <gtest/gtest.h>

namespace kv_dcimagetest {

struct MemDC
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    MemDC(int w, int h, COLORREF clr)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, w, h);
        pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, clr);
    }
    ~MemDC()
    {
        dc.SelectObject(pOld);
        dc.DeleteDC();
    }
};

// A DC over a picture with alpha: left half opaque red, right half clear.
struct AlphaSource
{
    CDC dc;
    HBITMAP h = nullptr;
    HGDIOBJ hOld = nullptr;
    explicit AlphaSource(int w, int hgt)
    {
        QImage img(w, hgt, QImage::Format_ARGB32);
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, x < w / 2 ? qRgba(255, 0, 0, 255) : qRgba(0, 255, 0, 0));
        h = HBITMAP(kvui::makeImageHandle(img, kvui::ImageKind::Bitmap));
        dc.CreateCompatibleDC(nullptr);
        hOld = dc.SelectObject(HGDIOBJ(h));
    }
    ~AlphaSource()
    {
        dc.SelectObject(hOld);
        dc.DeleteDC();
        DeleteObject(h);
    }
};

TEST(DCImage, AlphaBlendHonoursPixelAndConstantAlpha)
{
    struct Case { const char* pszName; BYTE nConst; BYTE nFormat; COLORREF clrLeft, clrRight; } cases[] = {
        {"per pixel", 255, AC_SRC_ALPHA, RGB(255, 0, 0), RGB(0, 0, 255)},
        {"ignoring alpha", 255, 0, RGB(255, 0, 0), RGB(0, 255, 0)},
        {"half constant", 128, AC_SRC_ALPHA, RGB(128, 0, 127), RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        MemDC dst(20, 10, RGB(0, 0, 255));
        AlphaSource src(8, 4);
        const BLENDFUNCTION bf {AC_SRC_OVER, 0, c.nConst, c.nFormat};
        ASSERT_TRUE(AlphaBlend(dst.dc.m_hDC, 2, 2, 16, 8, src.dc.m_hDC, 0, 0, 8, 4, bf)) << c.pszName;
        const COLORREF l = dst.dc.GetPixel(4, 5), r = dst.dc.GetPixel(14, 5);
        EXPECT_NEAR(GetRValue(l), GetRValue(c.clrLeft), 2) << c.pszName;
        EXPECT_NEAR(GetBValue(l), GetBValue(c.clrLeft), 2) << c.pszName;
        EXPECT_EQ(r, c.clrRight) << c.pszName;
        EXPECT_EQ(dst.dc.GetPixel(1, 1), RGB(0, 0, 255)) << c.pszName;
    }
    MemDC dst(4, 4, 0);
    AlphaSource src(2, 2);
    EXPECT_FALSE(AlphaBlend(dst.dc.m_hDC, 0, 0, 4, 4, src.dc.m_hDC, 0, 0, 3, 3, {AC_SRC_OVER, 0, 255, 0}));
}

TEST(DCImage, PushFacesAreRaisedOrSunken)
{
    MemDC dst(30, 20, RGB(1, 2, 3));
    CRect rc(0, 0, 30, 20);
    ASSERT_TRUE(DrawFrameControl(dst.dc.m_hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(dst.dc.GetPixel(15, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(dst.dc.GetPixel(29, 19), GetSysColor(COLOR_3DDKSHADOW));
    ASSERT_TRUE(DrawFrameControl(dst.dc.m_hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(dst.dc.GetPixel(29, 19), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST(DCImage, CheckBoxesAndComboButtonsAreDrawnAsTheSystemDoes)
{
    MemDC dst(30, 20, RGB(1, 2, 3));
    // A sunken white square, ticked when checked.
    CRect rcCheck(0, 0, 13, 13);
    ASSERT_TRUE(DrawFrameControl(dst.dc.m_hDC, &rcCheck, DFC_BUTTON, DFCS_BUTTONCHECK));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(dst.dc.GetPixel(12, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(dst.dc.GetPixel(6, 9), GetSysColor(COLOR_WINDOW));
    ASSERT_TRUE(DrawFrameControl(dst.dc.m_hDC, &rcCheck, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    EXPECT_EQ(dst.dc.GetPixel(6, 9), GetSysColor(COLOR_WINDOWTEXT));
    // The drop-down button: a button face with the arrow in its middle.
    CRect rcButton(0, 0, 17, 20);
    ASSERT_TRUE(DrawFrameControl(dst.dc.m_hDC, &rcButton, DFC_SCROLL, DFCS_SCROLLCOMBOBOX));
    EXPECT_EQ(dst.dc.GetPixel(8, 8), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(dst.dc.GetPixel(3, 15), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(DrawFrameControl(dst.dc.m_hDC, &rcButton, DFC_SCROLL, 0));
    // The size grip: ridges of two shadow lines and a highlight towards the
    // bottom-right corner, on the button colour.
    CRect rcGrip(10, 2, 26, 18);
    ASSERT_TRUE(DrawFrameControl(dst.dc.m_hDC, &rcGrip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
    EXPECT_EQ(dst.dc.GetPixel(10, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dst.dc.GetPixel(25, 16), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(dst.dc.GetPixel(24, 16), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(dst.dc.GetPixel(25, 14), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(dst.dc.GetPixel(25, 17), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dst.dc.GetPixel(27, 10), RGB(1, 2, 3));
    // Edges are drawn only on the sides asked for.
    CRect rcEdge(0, 0, 30, 20);
    dst.dc.FillSolidRect(&rcEdge, RGB(1, 2, 3));
    ASSERT_TRUE(DrawEdge(dst.dc.m_hDC, &rcEdge, EDGE_SUNKEN, BF_TOP | BF_LEFT));
    EXPECT_EQ(dst.dc.GetPixel(5, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(dst.dc.GetPixel(5, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(dst.dc.GetPixel(5, 19), RGB(1, 2, 3));
}

TEST(DCImage, PrefixTextUnderlinesItsLetterAndDisabledTextIsEmbossed)
{
    auto draw = [](const char* psz, UINT nFlags, MemDC& m) {
        m.dc.SetTextColor(RGB(0, 0, 0));
        DrawState(m.dc.m_hDC, nullptr, nullptr, LPARAM(psz), 0, 2, 2, 0, 0, nFlags);
    };
    auto count = [](MemDC& m, COLORREF c) {
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 100; ++x)
                n += m.dc.GetPixel(x, y) == c;
        return n;
    };
    MemDC plain(100, 30, RGB(255, 255, 255)), prefix(100, 30, RGB(255, 255, 255)), text(100, 30, RGB(255, 255, 255));
    draw("Edit", DST_TEXT, plain);
    draw("&Edit", DST_PREFIXTEXT, prefix);
    draw("&Edit", DST_TEXT, text);
    // The marker takes no room; its letter gets a line.
    EXPECT_GT(count(prefix, RGB(0, 0, 0)), count(plain, RGB(0, 0, 0)));
    EXPECT_GT(count(text, RGB(0, 0, 0)), count(plain, RGB(0, 0, 0)));
    MemDC grey(100, 30, RGB(255, 255, 255));
    draw("Edit", DST_TEXT | DSS_DISABLED, grey);
    EXPECT_EQ(count(grey, RGB(0, 0, 0)), 0);
    EXPECT_GT(count(grey, GetSysColor(COLOR_BTNSHADOW)), 0);
}

TEST(DCImage, AnImageListHoldsOnePicturePerAddFittedIntoItsCell)
{
    CImageList list;
    ASSERT_TRUE(list.Create(64, 32, ILC_COLORDDB, 0, 1));
    QImage wide(128, 64, QImage::Format_ARGB32);
    wide.fill(qRgb(0, 0, 200));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x)
            wide.setPixel(x, y, qRgb(0, 0, 0));
    CBitmap bmp;
    bmp.Attach(kvui::makeImageHandle(wide, kvui::ImageKind::Bitmap));
    EXPECT_EQ(list.Add(&bmp, RGB(0, 0, 0)), 0);
    QImage tall(64, 102, QImage::Format_ARGB32);
    tall.fill(qRgb(200, 0, 0));
    CBitmap bmp2;
    bmp2.Attach(kvui::makeImageHandle(tall, kvui::ImageKind::Bitmap));
    EXPECT_EQ(list.Add(&bmp2, RGB(0, 0, 0)), 1);
    EXPECT_EQ(list.GetImageCount(), 2);

    HICON h0 = list.ExtractIcon(0), h1 = list.ExtractIcon(1);
    ASSERT_NE(h0, nullptr);
    const QImage* p0 = kvui::imageOfHandle(h0);
    const QImage* p1 = kvui::imageOfHandle(h1);
    EXPECT_EQ(p0->size(), QSize(64, 32));
    EXPECT_EQ(qAlpha(p0->pixel(0, 0)), 0); // the mask colour is transparent
    EXPECT_EQ(p0->pixel(32, 16), qRgb(0, 0, 200));
    // The tall one keeps its proportions, centred.
    EXPECT_EQ(qAlpha(p1->pixel(2, 16)), 0);
    EXPECT_EQ(p1->pixel(32, 16), qRgb(200, 0, 0));
    DestroyIcon(h0);
    DestroyIcon(h1);
    EXPECT_EQ(list.ExtractIcon(2), nullptr);
}

// Toolbars hand over their buttons as one strip: a bitmap wider than a cell
// and no taller is width / cx pictures, cut out unscaled, the index of the
// first returned.
TEST(DCImage, AStripBitmapAddsOnePicturePerCellWidth)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, 4));
    const QRgb colours[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)};
    auto strip = [&](int nWidth, int nHeight) {
        QImage img(nWidth, nHeight, QImage::Format_ARGB32);
        for (int x = 0; x < nWidth; ++x)
            for (int y = 0; y < nHeight; ++y)
                img.setPixel(x, y, (x % 16 == 0 && y == 0) ? qRgb(192, 192, 192) : colours[(x / 16) % 3]);
        return kvui::makeImageHandle(img, kvui::ImageKind::Bitmap);
    };
    HBITMAP hFirst = HBITMAP(strip(48, 14)); // a row short of the cell: still a strip
    EXPECT_EQ(ImageList_AddMasked(list, hFirst, RGB(192, 192, 192)), 0);
    // A ragged end (the 40 of width holds two whole cells) is left out.
    CBitmap more;
    more.Attach(strip(40, 15));
    EXPECT_EQ(list.Add(&more, RGB(192, 192, 192)), 3);
    ASSERT_EQ(list.GetImageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        HICON h = list.ExtractIcon(i);
        const QImage* p = kvui::imageOfHandle(h);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->size(), QSize(16, 15));
        EXPECT_EQ(qAlpha(p->pixel(0, 0)), 0) << i;              // each cell's own corner masked
        EXPECT_EQ(p->pixel(15, 13), colours[i < 3 ? i : i - 3]) << i; // unscaled: the cell's colour to its edge
        DestroyIcon(h);
    }
    // Replace takes the first picture of what it is given.
    QImage blue(32, 15, QImage::Format_ARGB32);
    blue.fill(qRgb(0, 0, 200));
    HBITMAP hBlue = HBITMAP(kvui::makeImageHandle(blue, kvui::ImageKind::Bitmap));
    EXPECT_TRUE(ImageList_Replace(list, 0, hBlue, nullptr));
    EXPECT_FALSE(ImageList_Replace(list, 5, hBlue, nullptr));
    EXPECT_EQ(list.GetImageCount(), 5);
    HICON h0 = list.ExtractIcon(0);
    EXPECT_EQ(kvui::imageOfHandle(h0)->pixel(8, 7), qRgb(0, 0, 200));
    DestroyIcon(h0);
    DeleteObject(hFirst);
    DeleteObject(hBlue);
}

TEST(DCImage, BlendingIntoADibSectionReachesItsBits)
{
    BITMAPINFO bi {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 8;
    bi.bmiHeader.biHeight = -4;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pv = nullptr;
    HBITMAP hbm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pv, nullptr, 0);
    ASSERT_NE(hbm, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = dc.SelectObject(HGDIOBJ(hbm));
    AlphaSource src(2, 2);
    ASSERT_TRUE(AlphaBlend(dc.m_hDC, 0, 0, 8, 4, src.dc.m_hDC, 0, 0, 2, 2, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    const BYTE* p = static_cast<const BYTE*>(pv);
    EXPECT_EQ(p[2], 255); // the top-left pixel's red, blue-green-red order
    EXPECT_EQ(p[0], 0);
    dc.SelectObject(hOld);
    dc.DeleteDC();
    DeleteObject(hbm);
}

TEST(DCImage, ACopiedBitmapIsAPictureOfItsOwn)
{
    MemDC mem(8, 6, RGB(10, 200, 30));
    mem.dc.SelectObject(mem.pOld); // a bitmap selected nowhere, as the toolbars copy it
    struct Case
    {
        int cx, cy;
        int nWidth, nHeight;
    };
    const Case aCases[] = {{0, 0, 8, 6}, {16, 12, 16, 12}, {0, 3, 8, 3}};
    for (const Case& c : aCases) {
        HANDLE hCopy = ::CopyImage(HANDLE(mem.bmp.m_hObject), IMAGE_BITMAP, c.cx, c.cy, 0);
        ASSERT_NE(hCopy, nullptr);
        int cx = 0, cy = 0;
        ASSERT_TRUE(KvGetImageSize(hCopy, &cx, &cy));
        EXPECT_EQ(cx, c.nWidth);
        EXPECT_EQ(cy, c.nHeight);
        QImage* pCopy = kvui::imageOfHandle(hCopy);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(QColor(pCopy->pixel(1, 1)), QColor(10, 200, 30));
        // Painting the copy leaves the original as it was.
        pCopy->fill(Qt::black);
        EXPECT_EQ(QColor(kvui::imageOfHandle(HANDLE(mem.bmp.m_hObject))->pixel(1, 1)), QColor(10, 200, 30));
        ::DeleteObject(hCopy);
    }
    EXPECT_EQ(::CopyImage(nullptr, IMAGE_BITMAP, 0, 0, 0), nullptr);
    mem.pOld = mem.dc.SelectObject(&mem.bmp);
}

} // namespace kv_dcimagetest
