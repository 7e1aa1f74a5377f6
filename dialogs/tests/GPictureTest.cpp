// The picture button: light grey taken as transparent, the pressed picture,
// the mirrored and the stretched display, the disabled shadow, and the
// button sized to its picture for the window's DPI.
#include "ControlTestSupport.h"
#include "ImageTestSupport.h"

#include "dialogs/GPicture.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

namespace kv_gpicturetest {

// The grey is the colour expected to turn transparent; red and blue must come through unchanged.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);

// 8 x 6: a grey border round a red block whose left column is blue.
COLORREF framed(int x, int y)
{
    // The block covers x 1 to 6 and y 1 to 4. The blue column makes left and right differ, which
    // the mirror test relies on: (1, 2) is blue and (4, 3) is red.
    if (x == 0 || y == 0 || x == 7 || y == 5)
        return kGrey;
    return x == 1 ? kBlue : kRed;
}

const char* kPictureScript = R"(
dialog 7691 "Picture"
  button 1711 "" ownerdraw
  buttons
    button 1 "OK" default
  end
end
)";

class GPictureTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        // Static, so the module is built once and shared by the tests that follow. 301 is the
        // framed picture, 302 a plain green one of the same size for the pressed state, 303 a
        // larger one for the resizing test.
        static HINSTANCE s_h = kvimagetest::ImageModule(
            "gpicturetest", kPictureScript,
            {{{"BITMAP", 301}, kvimagetest::BmpBytes(8, 6, framed)},
             {{"BITMAP", 302}, kvimagetest::BmpBytes(8, 6, [](int, int) { return RGB(0, 150, 0); })},
             {{"BITMAP", 303}, kvimagetest::BmpBytes(20, 10, [](int x, int y) {
                  return (x == 0 || y == 0 || x == 19 || y == 9) ? kGrey : kRed;
              })}});
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_h);
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_dc, 30, 20));
        // The bitmap selected before is kept, so that TearDown can select it back and m_bmp is out
        // of the DC before either is deleted.
        m_pOld = m_dc.SelectObject(&m_bmp);
        // White occurs in none of the pictures, so a pixel that still reads white was not drawn
        // on.
        m_dc.FillSolidRect(0, 0, 30, 20, RGB(255, 255, 255));
        m_dis.CtlType = ODT_BUTTON;
        m_dis.itemAction = ODA_DRAWENTIRE;
        m_dis.hDC = m_dc.m_hDC;
        m_dis.rcItem = CRect(0, 0, 8, 6);
    }
    void TearDown() override
    {
        m_dc.SelectObject(m_pOld);
        m_dc.DeleteDC();
        // The DPI is set through a static call and would otherwise carry over into the next test.
        CKvTestDriver::SetDpi(0);
        ControlScriptTest::TearDown();
    }
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld = nullptr;
    DRAWITEMSTRUCT m_dis {};
};

TEST_F(GPictureTest, LightGreyTakesTheBackgroundOfTheTarget)
{
    CGPicture pic;
    pic.vSetBitmap(301, 0, false);
    // Transparent pixels take the background colour set on the target DC, not the white already
    // there. Green differs from both, so the corners (0, 0) and (7, 5) show which one was used.
    m_dc.SetBkColor(RGB(10, 200, 10));
    pic.DrawItem(&m_dis);
    EXPECT_EQ(m_dc.GetPixel(0, 0), RGB(10, 200, 10));
    EXPECT_EQ(m_dc.GetPixel(7, 5), RGB(10, 200, 10));
    EXPECT_EQ(m_dc.GetPixel(1, 2), kBlue);
    EXPECT_EQ(m_dc.GetPixel(4, 3), kRed);
    // Copied 1:1, nothing beyond the picture.
    EXPECT_EQ(m_dc.GetPixel(9, 3), RGB(255, 255, 255));
}

TEST_F(GPictureTest, ThePressedPictureShowsOnlyWhileSelectedOnAFullOrSelectionDraw)
{
    // The pressed picture needs the selected state together with a full or a selection draw. The
    // last case follows one that left green on the target, so its red shows that a focus draw
    // paints the normal picture over it.
    struct Case { const char* pszName; UINT nAction; UINT nState; COLORREF clr; } cases[] = {
        {"released", ODA_DRAWENTIRE, 0, kRed},
        {"pressed", ODA_DRAWENTIRE, ODS_SELECTED, RGB(0, 150, 0)},
        {"pressed on selection change", ODA_SELECT, ODS_SELECTED, RGB(0, 150, 0)},
        {"focus change while pressed", ODA_FOCUS, ODS_SELECTED | ODS_FOCUS, kRed},
    };
    CGPicture pic;
    pic.vSetBitmap(301, 302, false);
    for (const Case& c : cases) {
        m_dis.itemAction = c.nAction;
        m_dis.itemState = c.nState;
        pic.DrawItem(&m_dis);
        EXPECT_EQ(m_dc.GetPixel(4, 3), c.clr) << c.pszName;
    }
}

TEST_F(GPictureTest, NothingIsDrawnWithoutAPictureAndAZeroIdKeepsThePicture)
{
    CGPicture pic;
    pic.DrawItem(&m_dis);
    EXPECT_EQ(m_dc.GetPixel(4, 3), RGB(255, 255, 255));
    pic.vSetBitmap(301, 0, false);
    // A zero picture id makes the whole call void: 302 is not taken over as the pressed picture
    // either, so m_nPressedId stays 0.
    pic.vSetBitmap(0, 302, false);
    EXPECT_EQ(pic.m_nBitmapId, 301);
    EXPECT_EQ(pic.m_nPressedId, 0);
}

// Drawn at its own size or fitted to the button, as a bitmap combo's picture is.
TEST_F(GPictureTest, AMirroredPictureIsFlippedLeftToRight)
{
    for (const bool bResize : {false, true})
    {
        SCOPED_TRACE(bResize ? "fitted" : "own size");
        // Cleared for each pass, as the pixels left by the first would satisfy the checks of the
        // second.
        m_dc.FillSolidRect(0, 0, 30, 20, RGB(255, 255, 255));
        CGPicture pic;
        pic.vSetBitmap(301, 0, bResize);
        pic.m_bMirror = true;
        pic.DrawItem(&m_dis);
        // In a picture 8 wide, column x lands on 7 - x: the blue column 1 moves to 6, and the red
        // column 6 moves to 1.
        EXPECT_EQ(m_dc.GetPixel(6, 2), kBlue);
        EXPECT_EQ(m_dc.GetPixel(1, 2), kRed);
    }
}

TEST_F(GPictureTest, ADisabledPictureIsAFlatShadowOneDownAndRight)
{
    CGPicture pic;
    pic.vSetBitmap(301, 0, false);
    m_dis.itemState = ODS_DISABLED;
    pic.DrawItem(&m_dis);
    const COLORREF clrShadow = GetSysColor(COLOR_BTNSHADOW), clrFace = GetSysColor(COLOR_BTNFACE);
    // With equal colours the checks below could not tell the shadow from the face.
    ASSERT_NE(clrShadow, clrFace);
    // The picture's dark block, shifted; its transparent border stays face.
    EXPECT_EQ(m_dc.GetPixel(2, 2), clrShadow);
    // This is pixel (6, 4) of the picture, the last of the block, moved by one. (2, 2) comes from
    // the blue (1, 1), so both colours end up as the same shadow. (0, 3) lies left of the shifted
    // picture and shows the face colour.
    EXPECT_EQ(m_dc.GetPixel(7, 5), clrShadow);
    EXPECT_EQ(m_dc.GetPixel(1, 1), clrFace);
    EXPECT_EQ(m_dc.GetPixel(0, 3), clrFace);
}

TEST_F(GPictureTest, ResizingFitsTheButtonToThePictureForTheDpiAndStretchesIt)
{
    // The picture is 20 x 10 at 96 DPI. At 144 DPI the factor is 144 / 96 = 1.5, which gives 30 x
    // 15.
    struct Case { UINT nDpi; int cx, cy; } cases[] = {{96, 20, 10}, {144, 30, 15}};
    for (const Case& c : cases) {
        // Set before the dialog and the button are made, so that their windows are created under
        // this DPI.
        CKvTestDriver::SetDpi(c.nDpi);
        CDialog dlg(7691);
        CGPicture pic;
        CKvTestDriver::AnswerDialog(7691, [&](CKvDialogScript& s) {
            // A picture button of the dialog's own making: template controls
            // keep the size the dialog's layout gives them.
            ASSERT_TRUE(pic.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 85, 33), s.GetDialog(), 1719));
            // The button starts at 75 x 23, larger than the picture at either DPI. Only its size
            // may change; the top left corner has to stay.
            CRect rcBefore;
            pic.GetWindowRect(&rcBefore);
            pic.vSetBitmapResize(303, 0);
            CRect rc;
            pic.GetWindowRect(&rc);
            EXPECT_EQ(rc.Width(), c.cx) << c.nDpi;
            EXPECT_EQ(rc.Height(), c.cy) << c.nDpi;
            EXPECT_EQ(rc.TopLeft(), rcBefore.TopLeft()) << c.nDpi;
            EXPECT_TRUE(pic.m_bStretch);
            // The width kept is that of the bitmap itself, so it is 20 at 144 DPI too; only the
            // button and the drawn size are scaled.
            EXPECT_EQ(pic.m_nPictureWidth, 20);

            // Stretched over the whole client area.
            m_dis.rcItem = CRect(0, 0, c.cx, c.cy);
            pic.DrawItem(&m_dis);
            EXPECT_EQ(pic.m_szDraw, CSize(c.cx, c.cy));
            EXPECT_EQ(m_dc.GetPixel(c.cx / 2, c.cy / 2), kRed);
            // The last corner belongs to the grey border, so it takes the DC's background colour.
            // That shows the stretched picture reaches the edge and is still transparent there.
            EXPECT_EQ(m_dc.GetPixel(c.cx - 1, c.cy - 1), m_dc.GetBkColor());
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
}

} // namespace kv_gpicturetest
