/*
 * Checks enhanced metafiles by drawing one picture twice, straight onto a white bitmap and through
 * a recording DC, and comparing the two pixel by pixel, or by looking at the recorded bytes. A
 * recording runs in a fixed order: CreateEnhMetaFile, drawing through the CDC wrapped around its
 * handle, then CloseEnhMetaFile, which yields the handle that is measured, copied, played and at
 * last deleted. The canvas type supplies the bitmaps and reads them back. The later tests add clip
 * regions, which must land and scale with the picture and stay inside the clip of the target.
 */
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/win32/WinPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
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
        // The bitmap has to leave the DC before it is destroyed, since GDI does not delete a
        // bitmap that is still selected. Members are destroyed in reverse order, so bmp goes
        // before dc; deselecting here makes that order harmless.
        dc.SelectObject(hOld);
        dc.DeleteDC();
    }
    // Reads the bitmap row by row from the top, so pixel (x, y) is element y * w + x: on a 200
    // wide canvas (5, 2) is element 405. Two canvases of the same size can therefore be compared
    // as vectors.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v.push_back(dc.GetPixel(x, y));
        return v;
    }
    // Gives the smallest rectangle round the pixels that are not white, with right and bottom
    // exclusive: a single dot at (3, 4) gives (3, 4, 4, 5).
    CRect Inked() const
    {
        // Starts inside out so that the first inked pixel sets all four sides. A blank canvas
        // keeps these values, with left greater than right, which callers can test for.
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
    // The earlier objects are kept and put back at the end, because the pens, brushes and font are
    // locals that must not still be selected when they are destroyed on return.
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
    // At 32 bits a row of two pixels takes 8 bytes, so the 16 bytes are two rows. Stretching 2 by
    // 2 onto 6 by 6 makes each source pixel a 3 by 3 block and exercises scaling as well as
    // copying.
    dc.StretchDIBits(2, 2, 6, 6, 0, 0, 2, 2, bits, &bmi, DIB_RGB_COLORS, SRCCOPY);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldFont);
}

TEST(MetaFileTest, RecordedAndPlayedGivesTheSamePixels)
{
    Canvas direct(200, 150), played(200, 150);
    DrawScene(direct.dc);
    // The canvas serves only as the reference device here. Recording must leave its bitmap white,
    // since the same canvas later receives the played picture and is compared with the direct one.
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
    // The description counts its terminators: 9 letters and a null, 4 letters and a null, and the
    // closing null make 16 characters.
    EXPECT_EQ(h.nDescription, 16u);
    // The bounds are the pixels the picture touches.
    EXPECT_LE(h.rclBounds.left, 2);
    EXPECT_LE(h.rclBounds.top, 2);
    // The filled box ends at 195 exclusive, so its last column is 194, and the sloping line starts
    // at y = 145 with a pen 3 wide, which reaches 144 and beyond.
    EXPECT_GE(h.rclBounds.right, 194);
    EXPECT_GE(h.rclBounds.bottom, 144);
    // The header's bounds include their last pixel while a CRect excludes its right and bottom.
    // Without the added 1 the picture would be squeezed by a pixel and the comparison below would
    // fail.
    CRect target(h.rclBounds.left, h.rclBounds.top, h.rclBounds.right + 1, h.rclBounds.bottom + 1);
    ASSERT_TRUE(played.dc.PlayMetaFile(hmf, &target));
    EXPECT_EQ(played.Pixels(), direct.Pixels());

    // The stored bytes make the same picture again.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(hmf, 0, nullptr));
    // Called with size 0 and no buffer the function only reports the length; the second call
    // copies. The handle made from these bytes is a metafile of its own, so both handles are
    // deleted.
    ASSERT_EQ(GetEnhMetaFileBits(hmf, UINT(bytes.size()), bytes.data()), bytes.size());
    HENHMETAFILE hCopy = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    ASSERT_TRUE(hCopy);
    Canvas again(200, 150);
    again.dc.PlayMetaFile(hCopy, &target);
    EXPECT_EQ(again.Pixels(), direct.Pixels());
    DeleteEnhMetaFile(hCopy);
    DeleteEnhMetaFile(hmf);
}

TEST(MetaFileTest, TheBoundsHoldEveryTextHoweverItIsAlignedAndTurned)
{
    // Each text drawn straight onto a canvas and recorded over the same
    // canvas: the header's bounds (reference pixels) must hold every pixel
    // the text inks, wherever its alignment and turn put it from its point.
    const struct
    {
        const char* pszName;
        int nMapMode;
        UINT nAlign;
        // Tenths of a degree, counterclockwise: 900 is a quarter turn and 2700 three quarters.
        int nEscapement;
        POINT pt;
    } aCases[] = {
        {"left top", MM_TEXT, TA_LEFT | TA_TOP, 0, {150, 150}},
        {"right aligned", MM_TEXT, TA_RIGHT | TA_TOP, 0, {150, 150}},
        {"centred on its bottom", MM_TEXT, TA_CENTER | TA_BOTTOM, 0, {150, 150}},
        {"on its baseline, turned a quarter", MM_TEXT, TA_LEFT | TA_BASELINE, 900, {150, 150}},
        {"turned the other way", MM_TEXT, TA_RIGHT | TA_BOTTOM, 2700, {150, 150}},
        {"metric, y up, left top", MM_LOMETRIC, TA_LEFT | TA_TOP, 0, {397, -397}},
        {"metric, right on its baseline", MM_LOMETRIC, TA_RIGHT | TA_BASELINE, 0, {397, -397}},
        {"metric, turned a quarter", MM_LOMETRIC, TA_CENTER | TA_BOTTOM, 900, {397, -397}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        auto draw = [&](CDC& dc) {
            dc.SetMapMode(c.nMapMode);
            LOGFONT lf {};
            // Heights are in logical units. In MM_LOMETRIC 60 units are 6 mm, about 23 pixels at
            // 96 to the inch, close to the 24 pixels of the MM_TEXT cases. Likewise 397 units,
            // 39.7 mm, come to about pixel 150, with y negative because that mode counts upwards.
            lf.lfHeight = c.nMapMode == MM_TEXT ? 24 : 60;
            lf.lfEscapement = c.nEscapement;
            lf.lfOrientation = c.nEscapement;
            std::strcpy(lf.lfFaceName, "DejaVu Sans");
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* pOld = dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(c.nAlign);
            dc.TextOut(c.pt.x, c.pt.y, CString("Wg T16 30"));
            dc.SelectObject(pOld);
            // The canvas is read back pixel by pixel.
            dc.SetMapMode(MM_TEXT);
        };
        Canvas direct(300, 300);
        draw(direct.dc);
        const CRect inked = direct.Inked();
        // Without this check a blank canvas would pass unnoticed: its rectangle (300, 300, -1, -1)
        // satisfies the four comparisons below for almost any bounds.
        ASSERT_LT(inked.left, inked.right) << "the text inks nothing";
        Canvas ref(300, 300);
        HDC hMeta = CreateEnhMetaFile(ref.dc, nullptr, nullptr, nullptr);
        draw(*CDC::FromHandle(hMeta));
        HENHMETAFILE hmf = CloseEnhMetaFile(hMeta);
        ENHMETAHEADER h {};
        GetEnhMetaFileHeader(hmf, sizeof h, &h);
        EXPECT_LE(h.rclBounds.left, inked.left);
        EXPECT_LE(h.rclBounds.top, inked.top);
        // The inked rectangle is exclusive on this side and the bounds are inclusive, hence the 1
        // taken off.
        EXPECT_GE(h.rclBounds.right, inked.right - 1);
        EXPECT_GE(h.rclBounds.bottom, inked.bottom - 1);
        DeleteEnhMetaFile(hmf);
    }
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
    // The frame is in hundredths of a millimetre, so an inch is 2540. One pixel at 96 to the inch
    // is about 26.5 of these units, and the tolerance of 30 allows for one pixel of rounding.
    EXPECT_NEAR(h.rclFrame.right - h.rclFrame.left + 1, 2540, 30);
    struct Case
    {
        CRect target;
    };
    // The first target halves the 96 pixel square to 48 by 48 away from the origin; the second
    // doubles the width and keeps the height, so the two axes must scale independently.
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
    // The metafile calls take the converted path, while std::filesystem goes on using the host
    // path to the same file.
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
    // The file on disk is the bare metafile: nothing is added before or after the bytes the handle
    // gives.
    EXPECT_EQ(std::filesystem::file_size(dir / "plan.emf"), a.size());
    // The header still states the full length, so a copy that lacks its last 20 bytes contradicts
    // itself and must give no handle.
    std::vector<BYTE> cut(a.begin(), a.end() - 20);
    EXPECT_EQ(SetEnhMetaFileBits(UINT(cut.size()), cut.data()), nullptr);
    // 200 bytes are enough to hold a header, so the refusal has to come from the contents and not
    // from the length alone.
    std::vector<BYTE> junk(200, 7);
    EXPECT_EQ(SetEnhMetaFileBits(UINT(junk.size()), junk.data()), nullptr);
    DeleteEnhMetaFile(hmf);
    DeleteEnhMetaFile(hRead);
    std::filesystem::remove_all(dir);
}

// Pens made, used and deleted one after the other, as drawing code does with
// a pen per figure: each delete is recorded and its index given to the next
// pen, so the same drawing gives the same bytes wherever the pens live.
TEST(MetaFileTest, AnIndexFreedByADeletedPenGoesToTheNextWhereverItLives)
{
    // Records three lines, each with a pen of its own, and returns the bytes. The spacer pens are
    // never drawn with; they stay alive through the loop so that the drawing pens are created
    // among other live objects, which must not show in the recording.
    auto record = [](bool bSpacers) {
        HDC h = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
        CDC* pDC = CDC::FromHandle(h);
        std::vector<std::unique_ptr<CPen>> aSpacers;
        for (int i = 0; i < 3; ++i) {
            if (bSpacers)
                aSpacers.push_back(std::make_unique<CPen>(PS_SOLID, 3, RGB(0, 255, 0)));
            // The pen lives for one pass. Its destructor runs while the metafile is still open,
            // which is what puts the delete into the recording, and it has to be deselected before
            // that.
            CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
            CPen* pOld = pDC->SelectObject(&pen);
            pDC->MoveTo(0, 10 * i);
            pDC->LineTo(50, 10 * i);
            pDC->SelectObject(pOld);
        }
        HENHMETAFILE hmf = CloseEnhMetaFile(h);
        std::vector<BYTE> a(GetEnhMetaFileBits(hmf, 0, nullptr));
        GetEnhMetaFileBits(hmf, UINT(a.size()), a.data());
        DeleteEnhMetaFile(hmf);
        return a;
    };
    const std::vector<BYTE> aPlain = record(false);
    EXPECT_EQ(aPlain, record(true));
    // The records after the header: (type, first value) of each.
    std::vector<std::pair<uint32_t, uint32_t>> aRecords;
    uint32_t nHeader = 0;
    // A record begins with its type and its size, 4 bytes each. The first record is the header, so
    // its size is the offset of the record after it.
    std::memcpy(&nHeader, aPlain.data() + 4, 4);
    for (size_t at = nHeader; at + 12 <= aPlain.size();) {
        uint32_t nType = 0, nSize = 0, nFirst = 0;
        std::memcpy(&nType, aPlain.data() + at, 4);
        std::memcpy(&nSize, aPlain.data() + at + 4, 4);
        std::memcpy(&nFirst, aPlain.data() + at + 8, 4);
        if (nType == 38 || nType == 37 || nType == 40)
            aRecords.emplace_back(nType, nFirst);
        // A record is never shorter than its type and size. A size of 0 would keep the loop on the
        // same spot for ever, so the test stops here instead.
        ASSERT_GE(nSize, 8u);
        at += nSize;
    }
    // Each pass gives four records: the pen is created at index 1, selected, replaced by the stock
    // pen selected before it, and deleted. The high bit in 0x80000007 marks a stock object, not a
    // table index. Index 1 comes back in every pass because the delete freed it.
    const std::vector<std::pair<uint32_t, uint32_t>> aExpected = {
        {38, 1}, {37, 1}, {37, 0x80000007u}, {40, 1},
        {38, 1}, {37, 1}, {37, 0x80000007u}, {40, 1},
        {38, 1}, {37, 1}, {37, 0x80000007u}, {40, 1}};
    EXPECT_EQ(aRecords, aExpected);
    uint16_t nHandles = 0;
    // The handle count is a 16-bit field at offset 56 of the header. Index 0 is reserved for the
    // metafile itself, so three pens that share one index still give 2.
    std::memcpy(&nHandles, aPlain.data() + 56, 2);
    EXPECT_EQ(nHandles, 2) << "the table holds index 0 and the one pen index";
}

// ---- clip regions: recorded as GDI stores them, played where the picture
// lands, inside the clip the target had when it played.

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// A 100 by 100 picture: two corner dots fix its bounds, so that playing it
// into (0, 0, 100, 100) maps it pixel for pixel.
HENHMETAFILE Record(CDC& ref, const std::function<void(CDC&)>& draw)
{
    HDC h = CreateEnhMetaFile(ref, nullptr, nullptr, nullptr);
    CDC* pDC = CDC::FromHandle(h);
    pDC->SetPixel(0, 0, RGB(0, 0, 0));
    pDC->SetPixel(99, 99, RGB(0, 0, 0));
    draw(*pDC);
    // The caller owns the returned handle and must delete it.
    return CloseEnhMetaFile(h);
}

void Select(CDC& dc, int l, int t, int r, int b, int nMode)
{
    CRgn rgn;
    rgn.CreateRectRgn(l, t, r, b);
    // The DC takes a copy of the region, so the local one may be destroyed on return.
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
             // A null region removes the clip. The blue square starts at 40, outside the earlier
             // region that ended at 30, so it would not show if the reset were lost.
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
             Select(dc, 20, 20, 30, 30, RGN_DIFF);
             dc.FillSolidRect(0, 0, 100, 100, kRed);
         },
         {{12, 12, kRed}, {25, 25, kWhite}, {60, 60, kWhite}}},
        {"SelectObjectAndRestore",
         [](CDC& dc) {
             // The save comes before the region is selected, so the restore drops the clip again.
             // Red stays within the first 10 by 10 pixels, and the blue square at 80 shows that
             // the clip is gone.
             int n = dc.SaveDC();
             CRgn rgn;
             rgn.CreateRectRgn(0, 0, 10, 10);
             dc.SelectObject(&rgn);
             dc.FillSolidRect(0, 0, 100, 100, kRed);
             dc.RestoreDC(n);
             dc.FillSolidRect(80, 80, 10, 10, kBlue);
         },
         {{5, 5, kRed}, {50, 50, kWhite}, {85, 85, kBlue}}},
    };
    for (const C& c : cases) {
        Canvas direct(100, 100), played(100, 100);
        // The recording helper adds these two corner dots, so the direct canvas needs them too for
        // the pixels to agree.
        direct.dc.SetPixel(0, 0, RGB(0, 0, 0));
        direct.dc.SetPixel(99, 99, RGB(0, 0, 0));
        c.draw(direct.dc);
        // The direct drawing is checked against known colours first. Otherwise a mistake shared by
        // both ways of drawing would still compare as equal.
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
    Canvas ref(100, 100);
    HENHMETAFILE hmf = Record(ref.dc, [](CDC& dc) {
        Select(dc, 10, 10, 30, 30, RGN_COPY);
        dc.FillSolidRect(0, 0, 100, 100, kRed);
        dc.SelectClipRgn(nullptr);
        dc.FillSolidRect(50, 0, 50, 100, kBlue);
    });
    ASSERT_TRUE(hmf);
    {
        // The reset inside the picture does not open up what the target clipped.
        Canvas target(100, 100);
        // The blue half of the picture reaches from 50 to 100, so with the clip ending at 70 the
        // pixel at 60 is painted and the one at 80 stays white.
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
        // At double size the region 10 to 30 becomes 20 to 60. The pixel at 40 is red only if the
        // region was scaled, and the one at 15 would be red if it had been left unscaled.
        Canvas target(200, 200);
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
    Canvas ref(100, 100);
    HENHMETAFILE hmf = Record(ref.dc, [](CDC& dc) { Select(dc, 10, 20, 30, 40, RGN_AND); });
    ASSERT_TRUE(hmf);
    std::vector<BYTE> b(GetEnhMetaFileBits(hmf, 0, nullptr));
    GetEnhMetaFileBits(hmf, UINT(b.size()), b.data());
    DeleteEnhMetaFile(hmf);
    // Copies the value out, since a byte buffer promises no alignment for a 32-bit read.
    auto u32 = [&](size_t o) {
        uint32_t v;
        std::memcpy(&v, &b[o], 4);
        return v;
    };
    size_t off = 0;
    // Steps from record to record by the size each one states, checking first that its type and
    // size lie inside the buffer.
    while (off + 8 <= b.size() && u32(off) != 75)
        off += u32(off + 4);
    ASSERT_LT(off + 8, b.size()) << "no clip-region record";
    // 8 bytes of type and size, 8 for the data length and the mode, 32 of region header and 16 for
    // one rectangle: 64 in all.
    EXPECT_EQ(u32(off + 4), 8u + 8 + 32 + 16);
    EXPECT_EQ(u32(off + 8), 48u) << "region data: header and one rectangle";
    EXPECT_EQ(u32(off + 12), uint32_t(RGN_AND));
    // The region header gives its own size, the kind of data, the number of rectangles and the
    // bytes they take: one rectangle of four 32-bit values is 16.
    const uint32_t header[4] = {32, 1, 1, 16};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(u32(off + 16 + i * 4), header[i]) << i;
    const uint32_t rect[4] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) {
        // The region data starts at 16. Its header holds four values and then the bounds, at 32;
        // the rectangles follow at 48. With a single rectangle both are the same.
        EXPECT_EQ(u32(off + 32 + i * 4), rect[i]) << "bounds " << i;
        EXPECT_EQ(u32(off + 48 + i * 4), rect[i]) << "rectangle " << i;
    }
}

} // namespace
