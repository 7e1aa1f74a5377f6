#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/win32/WinPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// A memory DC over a white bitmap.
struct Canvas
{
    CDC dc;
    CBitmap bmp;
    HGDIOBJ hOld = nullptr;
    int w, h;
    Canvas(int cx, int cy) : w(cx), h(cy)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateCompatibleBitmap(&dc, cx, cy);
        hOld = dc.SelectObject(bmp.m_hObject);
        CRect r(0, 0, cx, cy);
        dc.FillSolidRect(&r, RGB(255, 255, 255));
    }
    ~Canvas()
    {
        dc.SelectObject(hOld);
        dc.DeleteDC();
    }
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    }
    CRect Inked() const
    {
        CRect r(w, h, -1, -1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
};

// A picture using the records the program writes: objects, figures, text,
// fills and a block of pixels.
void DrawScene(CDC& dc)
{
    CPen pen(PS_SOLID, 3, RGB(200, 20, 20));
    CPen dash(PS_DASH, 1, RGB(0, 0, 160));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 120, 0));
    CBrush solid(RGB(240, 200, 40));
    CFont font;
    font.CreatePointFont(100, "DejaVu Sans", &dc);
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&solid);
    CFont* pOldFont = dc.SelectObject(&font);
    dc.Rectangle(10, 10, 90, 60);
    dc.SelectObject(&hatch);
    dc.SetBkMode(TRANSPARENT);
    dc.Ellipse(100, 10, 190, 70);
    dc.SelectObject(&dash);
    POINT tri[] = {{20, 80}, {90, 140}, {10, 140}};
    dc.Polygon(tri, 3);
    dc.Arc(100, 80, 190, 140, 190, 110, 145, 80);
    dc.SelectObject(&pen);
    dc.Pie(120, 90, 170, 140, 170, 115, 120, 115);
    dc.MoveTo(5, 145);
    dc.LineTo(195, 75);
    dc.SetTextColor(RGB(30, 30, 30));
    dc.TextOut(30, 62, CString("Truss 1"));
    CRect box(150, 2, 195, 8);
    dc.FillSolidRect(&box, RGB(90, 0, 90));
    BYTE bits[] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0};
    BITMAPINFO bmi {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc.StretchDIBits(2, 2, 6, 6, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldFont);
}

TEST(MetaFileTest, RecordedAndPlayedGivesTheSamePixels)
{
    Canvas direct(200, 150), played(200, 150);
    DrawScene(direct.dc);
    HDC hMeta = CreateEnhMetaFile(played.dc, nullptr, nullptr, "KapViewer\0Plan\0");
    ASSERT_TRUE(hMeta);
    DrawScene(*CDC::FromHandle(hMeta));
    HENHMETAFILE hmf = CloseEnhMetaFile(hMeta);
    ASSERT_TRUE(hmf);
    ENHMETAHEADER h {};
    ASSERT_EQ(GetEnhMetaFileHeader(hmf, sizeof h, &h), sizeof h);
    EXPECT_EQ(h.dSignature, ENHMETA_SIGNATURE);
    EXPECT_EQ(h.iType, 1u);
    EXPECT_EQ(h.nBytes, GetEnhMetaFileBits(hmf, 0, nullptr));
    EXPECT_EQ(h.szlDevice.cx, 200);
    EXPECT_EQ(h.nDescription, 16u);
    // The bounds are the pixels the picture touches.
    EXPECT_LE(h.rclBounds.left, 2);
    EXPECT_LE(h.rclBounds.top, 2);
    EXPECT_GE(h.rclBounds.right, 194);
    EXPECT_GE(h.rclBounds.bottom, 144);
    CRect target(h.rclBounds.left, h.rclBounds.top, h.rclBounds.right + 1, h.rclBounds.bottom + 1);
    ASSERT_TRUE(played.dc.PlayMetaFile(hmf, &target));
    EXPECT_EQ(played.Pixels(), direct.Pixels());

    // The stored bytes make the same picture again.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(hmf, 0, nullptr));
    ASSERT_EQ(GetEnhMetaFileBits(hmf, UINT(bytes.size()), bytes.data()), bytes.size());
    HENHMETAFILE hCopy = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    ASSERT_TRUE(hCopy);
    Canvas again(200, 150);
    again.dc.PlayMetaFile(hCopy, &target);
    EXPECT_EQ(again.Pixels(), direct.Pixels());
    DeleteEnhMetaFile(hCopy);
    DeleteEnhMetaFile(hmf);
}

TEST(MetaFileTest, MetricPictureScalesIntoTheTargetRectangle)
{
    Canvas ref(200, 200);
    HDC hMeta = CreateEnhMetaFile(ref.dc, nullptr, nullptr, nullptr);
    CDC* pDC = CDC::FromHandle(hMeta);
    pDC->SetMapMode(MM_LOMETRIC);
    CBrush black(RGB(0, 0, 0));
    pDC->SelectObject(&black);
    pDC->Rectangle(0, 0, 254, -254); // one inch: 96 reference pixels
    HENHMETAFILE hmf = CloseEnhMetaFile(hMeta);
    ENHMETAHEADER h {};
    GetEnhMetaFileHeader(hmf, sizeof h, &h);
    EXPECT_EQ(CRect(h.rclBounds.left, h.rclBounds.top, h.rclBounds.right + 1, h.rclBounds.bottom + 1),
              CRect(0, 0, 96, 96));
    EXPECT_NEAR(h.rclFrame.right - h.rclFrame.left + 1, 2540, 30);
    struct Case
    {
        CRect target;
    };
    for (Case c : {Case {CRect(10, 20, 58, 68)}, Case {CRect(0, 0, 192, 96)}}) {
        Canvas out(200, 200);
        out.dc.PlayMetaFile(hmf, &c.target);
        EXPECT_EQ(out.Inked(), c.target);
    }
    DeleteEnhMetaFile(hmf);
}

TEST(MetaFileTest, FileMetafileIsReadBackAndBadBytesAreRefused)
{
    char tmpl[] = "/tmp/kvemfXXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    std::filesystem::path dir = tmpl;
    std::string path = KvToProgramPath((dir / "plan.emf").c_str());
    HDC hMeta = CreateEnhMetaFile(nullptr, path.c_str(), nullptr, nullptr);
    CDC::FromHandle(hMeta)->Ellipse(0, 0, 40, 30);
    HENHMETAFILE hmf = CloseEnhMetaFile(hMeta);
    ASSERT_TRUE(hmf);
    HENHMETAFILE hRead = GetEnhMetaFile(path.c_str());
    ASSERT_TRUE(hRead);
    std::vector<BYTE> a(GetEnhMetaFileBits(hmf, 0, nullptr)), b(GetEnhMetaFileBits(hRead, 0, nullptr));
    GetEnhMetaFileBits(hmf, UINT(a.size()), a.data());
    GetEnhMetaFileBits(hRead, UINT(b.size()), b.data());
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::filesystem::file_size(dir / "plan.emf"), a.size());
    std::vector<BYTE> cut(a.begin(), a.end() - 20);
    EXPECT_EQ(SetEnhMetaFileBits(UINT(cut.size()), cut.data()), nullptr);
    std::vector<BYTE> junk(200, 7);
    EXPECT_EQ(SetEnhMetaFileBits(UINT(junk.size()), junk.data()), nullptr);
    DeleteEnhMetaFile(hmf);
    DeleteEnhMetaFile(hRead);
    std::filesystem::remove_all(dir);
}

} // namespace
