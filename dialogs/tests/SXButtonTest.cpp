// The image push button: the picture centred or beside its caption, moved
// while pressed, scaled for the DPI, grey and without focus rectangle when
// disabled, and a plain face when its picture is missing.
#include "DialogsTestSupport.h"
#include "ImageTestSupport.h"

#include "dialogs/SXButton.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxTestDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv_sxbuttontest {

// Draws a CSXButton into a memory bitmap and reads the pixels back, so no button is judged by what
// is on the screen. The fixture swaps in a resource module that holds one picture, creates a host
// window for the buttons and selects a bitmap into m_dc. A test sets the DPI where it matters,
// then makes the button, loads the picture and draws it through a hand-filled DRAWITEMSTRUCT. The
// bitmap keeps its pixels between draws within a test, so a second draw lands on top of the first.
constexpr COLORREF kBlue = RGB(0, 0, 230);

class SXButtonTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // A 16 x 16 picture: opaque blue, its right half transparent.
        static HINSTANCE s_h = kvimagetest::ImageModule(
            "sxbuttontest", "",
            {{{"PNG", 2523}, kvimagetest::PngBytes(16, 16, [](int, int) { return kBlue; },
                                                   [](int x, int) { return BYTE(x < 8 ? 255 : 0); })}});
        // The handle is kept so that TearDown can put it back for later tests. The module itself
        // is static: it is built at the first SetUp and reused by the later ones.
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_h);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bmp.CreateCompatibleBitmap(&m_dc, 120, 40));
        m_pOld = m_dc.SelectObject(&m_bmp);
    }
    void TearDown() override
    {
        // m_bmp must leave the DC before either is destroyed, as GDI does not delete a bitmap that
        // is still selected.
        m_dc.SelectObject(m_pOld);
        m_dc.DeleteDC();
        m_parent.DestroyWindow();
        CKvTestDriver::SetDpi(0);
        AfxSetResourceHandle(m_hOldResources);
        DialogsTest::TearDown();
    }
    void vMake(CSXButton& btn, const char* pszCaption, int cx, int cy)
    {
        ASSERT_TRUE(btn.Create(pszCaption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, cx, cy), &m_parent, 1234));
    }
    void vDraw(CSXButton& btn, UINT nState, UINT nAction = ODA_DRAWENTIRE)
    {
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_BUTTON;
        dis.itemAction = nAction;
        dis.itemState = nState;
        dis.hDC = m_dc.m_hDC;
        // The client rectangle starts at (0, 0), so a pixel of the bitmap has the same coordinates
        // as in the button.
        btn.GetClientRect(&dis.rcItem);
        btn.DrawItem(&dis);
    }
    // The bounding box of the picture's blue pixels.
    CRect rcBlue(const CRect& rcArea) const
    {
        // The box starts inside out, so that the first blue pixel sets all four sides. With no
        // blue pixel it stays that way, and left == INT_MAX means "none found".
        CRect rc(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = rcArea.top; y < rcArea.bottom; ++y)
            for (int x = rcArea.left; x < rcArea.right; ++x)
                if (m_dc.GetPixel(x, y) == kBlue) {
                    rc.left = std::min<int>(rc.left, x);
                    rc.top = std::min<int>(rc.top, y);
                    // Right and bottom are exclusive, as in any CRect: blue in columns 4 to 11
                    // gives left 4 and right 12.
                    rc.right = std::max<int>(rc.right, x + 1);
                    rc.bottom = std::max<int>(rc.bottom, y + 1);
                }
        return rc;
    }
    std::vector<COLORREF> row(int y, int cx) const
    {
        std::vector<COLORREF> v;
        for (int x = 0; x < cx; ++x)
            v.push_back(m_dc.GetPixel(x, y));
        return v;
    }
    HINSTANCE m_hOldResources = nullptr;
    CWnd m_parent;
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld = nullptr;
};

TEST_F(SXButtonTest, APictureWithoutCaptionIsCentredAndMovesWhilePressed)
{
    CKvTestDriver::SetDpi(96);
    CSXButton btn;
    vMake(btn, "", 24, 22);
    ASSERT_TRUE(btn.bSetBitmap(2523));
    EXPECT_EQ(btn.m_nWidth, 16);
    EXPECT_EQ(btn.m_nHeight, 16);
    vDraw(btn, 0);
    // Centred: (24 - 16) / 2 = 4 and (22 - 16) / 2 = 3. Only the left 8 of the 16 columns are
    // opaque, so blue spans 4 to 12 across and 3 to 19 down.
    EXPECT_EQ(rcBlue(CRect(0, 0, 24, 22)), CRect(4, 3, 12, 19));
    // The transparent half shows the button face.
    EXPECT_EQ(m_dc.GetPixel(15, 10), GetSysColor(COLOR_BTNFACE));
    vDraw(btn, ODS_SELECTED);
    // The pressed picture sits one pixel further right and down.
    EXPECT_EQ(rcBlue(CRect(0, 0, 24, 22)), CRect(5, 4, 13, 20));
}

TEST_F(SXButtonTest, AtOneAndAHalfTimesTheDpiThePictureIsDrawnLarger)
{
    // 144 / 96 = 1.5, so the 16 pixel picture is drawn 24 pixels wide and high.
    CKvTestDriver::SetDpi(144);
    CSXButton btn;
    vMake(btn, "", 40, 30);
    ASSERT_TRUE(btn.bSetBitmap(2523));
    vDraw(btn, 0);
    // 24 x 24 centred: from (8, 3); its opaque half 12 wide.
    const CRect rc = rcBlue(CRect(0, 0, 40, 30));
    EXPECT_EQ(rc.left, 8);
    EXPECT_EQ(rc.top, 3);
    EXPECT_EQ(rc.bottom, 27);
    // rcBlue counts exact blue only, and scaling may blend the column where opaque meets
    // transparent, hence the tolerance of one pixel.
    EXPECT_NEAR(rc.right, 20, 1);
}

TEST_F(SXButtonTest, WithACaptionThePictureSitsAtTheMarginAndTheTextBesideIt)
{
    CKvTestDriver::SetDpi(96);
    CSXButton btn;
    vMake(btn, "&Edit", 100, 24);
    ASSERT_TRUE(btn.bSetBitmap(2523));
    m_dc.SetTextColor(RGB(0, 0, 0));
    vDraw(btn, 0);
    EXPECT_EQ(rcBlue(CRect(0, 0, 100, 24)).left, 4);
    // Text right of the picture and the gap only.
    int nLeftmostText = 1000;
    // The outermost three pixels on each side are skipped, so that dark frame lines are not taken
    // for text.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 100; ++x)
            if (m_dc.GetPixel(x, y) == RGB(0, 0, 0) && x > 2 && x < 97 && y > 2 && y < 21)
                nLeftmostText = std::min(nLeftmostText, x);
    EXPECT_GE(nLeftmostText, 4 + 16 + 8);
}

TEST_F(SXButtonTest, DisabledShowsTheGreyPictureAndNoFocusRectangle)
{
    CKvTestDriver::SetDpi(96);
    CSXButton btn;
    vMake(btn, "", 24, 22);
    ASSERT_TRUE(btn.bSetBitmap(2523));
    vDraw(btn, ODS_DISABLED | ODS_FOCUS);
    EXPECT_EQ(rcBlue(CRect(0, 0, 24, 22)).left, INT_MAX); // no blue left
    // (6, 10) lies in the opaque half of the picture, which starts at x = 4, so this reads the
    // picture and not the face. Equal red, green and blue make it a grey.
    const COLORREF c = m_dc.GetPixel(6, 10);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
    // No focus dots on the inset frame line.
    EXPECT_EQ(m_dc.GetPixel(3, 3), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SXButtonTest, TheFocusRectangleIsInsetByAQuarterOfSmallButtons)
{
    // The insets agree with a quarter of the height, limited to 3: 10 / 4 = 2, while 20 / 4 = 5
    // and 30 / 4 = 7 both become 3.
    struct Case { int cy; int nInset; } cases[] = {{10, 2}, {20, 3}, {30, 3}};
    for (const Case& c : cases) {
        CSXButton btn;
        vMake(btn, "", 60, c.cy);
        vDraw(btn, 0);
        // Both rows are taken after a full draw without focus. The focus draw then goes over the
        // same pixels, so a difference can only come from it.
        const auto above = row(c.nInset - 1, 60), on = row(c.nInset, 60);
        // Gaining the focus draws its dotted frame on the inset line only.
        vDraw(btn, ODS_FOCUS, ODA_FOCUS);
        EXPECT_EQ(row(c.nInset - 1, 60), above) << c.cy;
        EXPECT_NE(row(c.nInset, 60), on) << c.cy;
        btn.DestroyWindow();
    }
}

TEST_F(SXButtonTest, AMissingPictureLeavesAPlainFace)
{
    CSXButton btn;
    vMake(btn, "", 24, 22);
    EXPECT_FALSE(btn.bSetBitmap(9999));
    EXPECT_EQ(btn.m_hBitmap, nullptr);
    EXPECT_EQ(btn.m_nWidth, 0);
    // A colour the button does not use goes in first, so that the face colour found afterwards
    // must have been painted by DrawItem.
    m_dc.FillSolidRect(0, 0, 120, 40, RGB(1, 2, 3));
    vDraw(btn, 0);
    EXPECT_EQ(m_dc.GetPixel(12, 11), GetSysColor(COLOR_BTNFACE));
}

} // namespace kv_sxbuttontest
