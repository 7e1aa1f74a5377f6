// Picture rectangles: made from two corners and a picture file, stored with
// their pixels by format version, and drawn with the picture's proportions.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"
#include "drawing/tests/ImageRectTestSupport.h"

#include "app/KapDoc.h"
#include "drawing/RImageRect.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxDC.h"
#include "app/KapDC.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/brelutils/ui/DevilImage.h"
#include "views/tests/PlanViewTestSupport.h"

namespace
{
// A memory device of 100 x 100 pixels filled with one colour.
struct CCanvas
{
    explicit CCanvas(COLORREF crFill)
    {
        screen.CreateCompatibleDC(nullptr);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, 100, 100);
        pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 100, 100, crFill);
    }
    // Put back before the bitmap goes: a bitmap still selected into a
    // device cannot be deleted.
    ~CCanvas() { dc.SelectObject(pOld); }
    CDC screen;
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
};

int nWidthOf(const CImageObject& image)
{
    image.vBind();
    return DevIL::ilGetInteger(DevIL::kImageWidth);
}
} // namespace

TEST(ImageRect, APictureRectangleTakesItsPictureAndTheThickerBorder)
{
    const std::string strPath = strWriteTestBitmap("kv_imagerect_400x200.bmp", 400, 200);
    const CRImageRect picture(CGPoint(0, 0), CGPoint(2000, -1000), strPath.c_str());
    EXPECT_TRUE(picture.m_Image.bIsLoaded());
    EXPECT_FLOAT_EQ(picture.m_Image.fGetAspectRatio(), 2.0f);
    EXPECT_EQ(picture.m_nThickness, 3);
    EXPECT_TRUE(picture.GetCorner(2).bNear2D(CGPoint(2000, -1000)));
    const CRImageRect unreadable(CGPoint(0, 0), CGPoint(10, -10), "Z:\\no\\such\\picture.png");
    EXPECT_FALSE(unreadable.m_Image.bIsLoaded()) << "an unreadable file still gives the rectangle";
    CRImageRect copy(picture);
    EXPECT_TRUE(copy.m_Image.bIsLoaded());
    EXPECT_EQ(nWidthOf(copy.m_Image), 400);
    EXPECT_NE(copy.m_Image.m_nImage, picture.m_Image.m_nImage) << "the copy holds a picture of its own";
}

TEST(ImageRect, StoredFormsFollowTheirFormats)
{
    const std::string strPath = strWriteTestBitmap("kv_imagerect_40x20.bmp", 40, 20);
    struct Case
    {
        const char* pszName;
        short nFormat;
        bool bStored;
        bool bStretchKept;
        int nMask;
    } const aCases[] = {
        {"363 stores nothing", 363, false, false, 3},
        {"364 stores corner, picture and layer", 364, true, false, 3},
        {"551 has no stretch flag", 551, true, false, 3},
        {"552 has the stretch flag", 552, true, true, 1},
    };
    for (const Case& c : aCases)
    {
        CKapDoc doc;
        CRImageRect src(CGPoint(10, 20), CGPoint(110, -30), strPath.c_str());
        src.m_nLayer = 7;
        src.m_nViewMask = 1;
        src.m_Image.m_bStretch = 1;
        src.m_dAngle = 15.0;
        CRImageRect back;
        const std::vector<BYTE> aBytes = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) { src.Serialize(ar); });
        EXPECT_EQ(aBytes.empty(), !c.bStored) << c.pszName;
        std::vector<BYTE> aCopy = aBytes;
        EXPECT_TRUE(bLoadFromDoc(doc, c.nFormat, aCopy, [&](CArchive& ar) { back.Serialize(ar); })) << c.pszName;
        if (!c.bStored)
            continue;
        EXPECT_TRUE(back.m_vDiagonal.bNear2D(CGPoint(100, -50))) << c.pszName;
        EXPECT_EQ(back.m_nLayer, 7) << c.pszName;
        EXPECT_EQ(back.m_nViewMask, c.nFormat >= 468 ? 1 : 3) << c.pszName;
        EXPECT_EQ(back.m_Image.m_bStretch, c.bStretchKept ? 1 : 0) << c.pszName;
        EXPECT_EQ(back.m_dAngle, 0.0) << c.pszName << ": the angle is not stored";
        EXPECT_EQ(back.m_nThickness, 3) << c.pszName;
        ASSERT_TRUE(back.m_Image.bIsLoaded()) << c.pszName;
        EXPECT_EQ(nWidthOf(back.m_Image), 40) << c.pszName;
        EXPECT_FLOAT_EQ(back.m_Image.fGetAspectRatio(), 2.0f) << c.pszName;
    }
}

TEST(ImageRect, ADamagedPictureRecordIsAnArchiveError)
{
    CKapDoc doc;
    const std::string strPath = strWriteTestBitmap("kv_imagerect_4x2.bmp", 4, 2);
    CRImageRect src(CGPoint(0, 0), CGPoint(4, -2), strPath.c_str());
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 552, [&](CArchive& ar) { src.Serialize(ar); });
    aBytes.resize(aBytes.size() - 10);
    CRImageRect back;
    bool bThrown = false;
    try
    {
        bLoadFromDoc(doc, 552, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(ImageRect, APictureKeepsItsProportionsInASquareAndFillsItWhenStretched)
{
    const std::string strPath = strWriteTestBitmap("kv_imagerect_200x100.bmp", 200, 100);
    for (const bool bStretch : {false, true})
    {
        SCOPED_TRACE(bStretch ? "stretched" : "kept");
        CImageObject image(strPath.c_str());
        ASSERT_TRUE(image.bIsLoaded());
        image.m_bStretch = bStretch ? 1 : 0;
        CCanvas canvas(RGB(0, 255, 0));
        CDC& dc = canvas.dc;
        image.vSetRect(0, 0, 100, 100);
        image.vDraw(&dc, 2);
        // Kept: full width, half the height, centred vertically.
        EXPECT_EQ(dc.GetPixel(10, 10), bStretch ? RGB(255, 0, 0) : RGB(0, 255, 0));
        EXPECT_EQ(dc.GetPixel(10, 50), RGB(255, 0, 0));
        EXPECT_EQ(dc.GetPixel(90, 50), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetPixel(90, 90), bStretch ? RGB(0, 0, 255) : RGB(0, 255, 0));
    }
}

TEST(ImageRect, APictureStandsUprightOnPrintedFormsAndOnMetricDevices)
{
    // 40 x 40, the top quarter green: drawn upright, the green band lies at
    // the top of the rectangle, red on the left and blue on the right below.
    const std::string strPath = strWriteTestBitmap("kv_imagerect_upright.bmp", 40, 40, 10);
    struct Case
    {
        const char* pszName;
        int nMode;
        int nMapMode;
    } aCases[] = {
        {"plan on the screen", 0, MM_TEXT},
        {"plan on paper", 0, MM_LOMETRIC},
        {"printed form", 2, MM_TEXT},
        {"printed form on paper", 2, MM_LOMETRIC},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CImageObject image(strPath.c_str());
        ASSERT_TRUE(image.bIsLoaded());
        CCanvas canvas(RGB(0, 0, 0));
        CDC& dc = canvas.dc;
        dc.SetMapMode(c.nMapMode);
        // The rectangle in the device's own units, as the owners set it.
        POINT aCorners[2] = {{10, 10}, {90, 90}};
        dc.DPtoLP(aCorners, 2);
        image.vSetRect(aCorners[0].x, aCorners[0].y, aCorners[1].x, aCorners[1].y);
        image.vDraw(&dc, c.nMode);
        dc.SetMapMode(MM_TEXT);
        EXPECT_EQ(dc.GetPixel(20, 15), RGB(0, 255, 0)) << "top left";
        EXPECT_EQ(dc.GetPixel(80, 15), RGB(0, 255, 0)) << "top right";
        EXPECT_EQ(dc.GetPixel(20, 80), RGB(255, 0, 0)) << "bottom left";
        EXPECT_EQ(dc.GetPixel(80, 80), RGB(0, 0, 255)) << "bottom right";
        EXPECT_EQ(dc.GetPixel(50, 5), RGB(0, 0, 0)) << "above the rectangle";
        EXPECT_EQ(dc.GetPixel(50, 95), RGB(0, 0, 0)) << "below the rectangle";
    }
}

namespace
{
struct CPictureOnPlanApp
{
    CWinApp app{"PictureOnPlanTest"};
};

// A picture rectangle on the plan of a new project, painted as the screen
// shows it.
class PictureOnPlan : private CPictureOnPlanApp, public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        if (HasFatalFailure())
            return;
        vWithoutScrollBars();
        // Display flag 44: drawing objects.
        m_pView->showMode.vSetFlag(44, 1);
        const std::string strPath = strWriteTestBitmap("kv_imagerect_border_400x200.bmp", 400, 200);
        m_pPicture = new CRImageRect(CGPoint(0, 0), CGPoint(8000, -4000), strPath.c_str());
        m_pDoc->pGetDrawingList(0)->AddTail(m_pPicture);
        m_pView->OnZoomFull();
    }
    void TearDown() override
    {
        m_pDoc->pGetSelection()->RemoveAll();
        delete m_pPicture;
        PlanViewTest::TearDown();
    }
    CPoint ptOnScreen(const CGPoint& p)
    {
        CPoint q = m_pView->ptToDevice(p);
        CKapDC dc(FALSE);
        dc.LPtoDP(&q);
        return q;
    }
    // Black pixels on each side of the picture (within a pixel of it), and
    // how often the run along the side turns between black and not.
    struct Side
    {
        const char* pszName;
        int nInk = 0;
        int nTurns = 0;
    };
    std::vector<Side> aPainted()
    {
        m_pView->vResetPointBufferAndCaches();
        m_pView->Invalidate(TRUE);
        m_pView->UpdateWindow();
        CKvTestDriver::PumpMessages();
        SIZE size {};
        const std::vector<COLORREF> picture = CKvTestDriver::ScreenPicture(m_pView->GetSafeHwnd(), size);
        auto bBlack = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < size.cx && y < size.cy && picture[size_t(y) * size_t(size.cx) + size_t(x)] == RGB(0, 0, 0);
        };
        const CPoint a = ptOnScreen(CGPoint(0, 0)), b = ptOnScreen(CGPoint(8000, -4000));
        const int l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), u = std::max(a.y, b.y);
        std::vector<Side> aSides = {{"top"}, {"bottom"}, {"left"}, {"right"}};
        for (Side& side : aSides)
        {
            const bool bRow = side.pszName[0] == 't' || side.pszName[0] == 'b';
            const int nAt = side.pszName[0] == 't' ? t : side.pszName[0] == 'b' ? u : side.pszName[0] == 'l' ? l : r;
            // Away from the corners, where two sides meet.
            const int nFrom = (bRow ? l : t) + 3, nTo = (bRow ? r : u) - 3;
            bool bLast = false;
            for (int i = nFrom; i <= nTo; ++i)
            {
                bool bInk = false;
                for (int d = -1; d <= 1; ++d)
                    bInk = bInk || (bRow ? bBlack(i, nAt + d) : bBlack(nAt + d, i));
                side.nInk += bInk ? 1 : 0;
                side.nTurns += i > nFrom && bInk != bLast ? 1 : 0;
                bLast = bInk;
            }
        }
        return aSides;
    }
    CRImageRect* m_pPicture = nullptr;
};
} // namespace

TEST_F(PictureOnPlan, ThePictureShowsItsBorderDashedOnlyWhileSelected)
{
    // The picture's thickness class draws no border in the plan.
    for (const Side& side : aPainted())
        EXPECT_EQ(side.nInk, 0) << side.pszName << " side of the picture shown alone";
    m_pDoc->pGetSelection()->Add(m_pPicture);
    for (const Side& side : aPainted())
    {
        EXPECT_GT(side.nInk, 4) << side.pszName << " side of the selected picture";
        EXPECT_GE(side.nTurns, 4) << side.pszName << " side is dashed";
    }
}

// A picture reaching past the view's left edge is cut there, its source cut
// in proportion, and then not fitted: its blue right half fills the whole
// height it was given. Printed forms (modes 2 and 10) are never cut.
TEST_F(PictureOnPlan, APicturePartlyOutsideTheViewIsCutAndNotFitted)
{
    ASSERT_EQ(pGetActiveKapView(), m_pView);
    const std::string strPath = strWriteTestBitmap("kv_imagerect_cut_200x100.bmp", 200, 100);
    struct Case
    {
        const char* pszName;
        int nMode;
        COLORREF crTop, crMiddle;
    } aCases[] = {
        {"plan, cut at the view's edge", 0, RGB(0, 0, 255), RGB(0, 0, 255)},
        {"printed form, fitted", 2, RGB(0, 255, 0), RGB(0, 0, 255)},
        {"form, fitted", 10, RGB(0, 255, 0), RGB(0, 0, 255)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CImageObject image(strPath.c_str());
        ASSERT_TRUE(image.bIsLoaded());
        CCanvas canvas(RGB(0, 255, 0));
        // Square, 200 across, its left half left of the view: fitted it
        // would be 100 high from y 50.
        image.vSetRect(-100, 0, 100, 200);
        image.vDraw(&canvas.dc, c.nMode);
        EXPECT_EQ(canvas.dc.GetPixel(50, 20), c.crTop) << "above where the fitted picture begins";
        EXPECT_EQ(canvas.dc.GetPixel(50, 80), c.crMiddle);
        EXPECT_EQ(canvas.dc.GetPixel(10, 80), c.crMiddle) << "the red half was cut off (or lies left of the device)";
    }
}
