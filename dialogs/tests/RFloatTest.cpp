// The floating picture window: flush with its parent's top-right corner,
// as wide as the picture and the frame, the picture over its client area.
#include "DialogsTestSupport.h"
#include "ImageTestSupport.h"

#include "app/DpiScale.h"
#include "dialogs/RFloat.h"
#include "platform/afx/ui/AfxDC.h"

#include <gtest/gtest.h>

namespace kv_rfloattest {

class RFloatTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        static HINSTANCE s_h = kvimagetest::ImageModule(
            "rfloattest", "",
            {{{"BITMAP", 4711}, kvimagetest::BmpBytes(100, 80, [](int, int) { return RGB(200, 30, 30); })},
             // Red on the left half, blue on the right, green along the bottom.
             {{"BITMAP", 4712}, kvimagetest::BmpBytes(100, 80, [](int x, int y) {
                  return y >= 70 ? RGB(30, 200, 30) : x < 50 ? RGB(200, 30, 30) : RGB(30, 30, 200);
              })}});
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_h);
        ASSERT_TRUE(m_view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                                    nullptr, 0));
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        AfxSetResourceHandle(m_hOldResources);
        DialogsTest::TearDown();
    }
    HINSTANCE m_hOldResources = nullptr;
    CWnd m_view;
};

TEST_F(RFloatTest, SitsInTheTopRightCornerSizedByThePicture)
{
    CRFloat flt;
    ASSERT_TRUE(flt.bCreate(&m_view, 4711));
    EXPECT_EQ(flt.GetDlgCtrlID(), 1);
    EXPECT_TRUE(flt.GetStyle() & WS_CAPTION);
    CRect rc;
    flt.GetWindowRect(&rc);
    m_view.ScreenToClient(&rc);
    CRect rcView;
    m_view.GetClientRect(&rcView);
    const int fx = nGetSystemMetricsDpi(SM_CXDLGFRAME), fy = nGetSystemMetricsDpi(SM_CYDLGFRAME);
    EXPECT_EQ(rc.right, rcView.right);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.Width(), 100 + 2 * fx);
    EXPECT_EQ(rc.bottom, 2 * fy + nGetSystemMetricsDpi(SM_CYCAPTION) + 80);

    flt.Invalidate();
    flt.UpdateWindow();
    CRect rcClient;
    flt.GetClientRect(&rcClient);
    CClientDC dc(&flt);
    EXPECT_EQ(dc.GetPixel(rcClient.Width() / 2, rcClient.Height() / 2), RGB(200, 30, 30));
    EXPECT_EQ(dc.GetPixel(rcClient.Width() - 1, rcClient.Height() - 1), RGB(200, 30, 30));
    flt.DestroyWindow();
}

// A window made larger than its picture shows the whole picture stretched
// over it, not the picture at its own size in a corner.
TEST_F(RFloatTest, ThePictureIsStretchedOverTheWholeClientArea)
{
    CRFloat flt;
    ASSERT_TRUE(flt.bCreate(&m_view, 4712));
    CRect rcWindow, rcClient;
    flt.GetWindowRect(&rcWindow);
    flt.GetClientRect(&rcClient);
    // Twice the picture's size in both directions.
    flt.SetWindowPos(nullptr, 0, 0, rcWindow.Width() + rcClient.Width(), rcWindow.Height() + rcClient.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    flt.GetClientRect(&rcClient);
    const int w = rcClient.Width(), h = rcClient.Height();
    ASSERT_GE(w, 190);
    ASSERT_GE(h, 150);
    flt.Invalidate();
    flt.UpdateWindow();
    CClientDC dc(&flt);
    const struct
    {
        int x, y;
        COLORREF cr;
    } aPixels[] = {
        {w / 4, h / 3, RGB(200, 30, 30)},     {w * 3 / 4, h / 3, RGB(30, 30, 200)},
        {w - 2, h * 4 / 5, RGB(30, 30, 200)}, {w / 2 + 20, h * 19 / 20, RGB(30, 200, 30)},
        {w - 1, h - 1, RGB(30, 200, 30)},
    };
    for (const auto& p : aPixels)
        EXPECT_EQ(dc.GetPixel(p.x, p.y), p.cr) << p.x << "," << p.y << " of " << w << "x" << h;
    flt.DestroyWindow();
}

TEST_F(RFloatTest, NoWindowWithoutPictureOrParent)
{
    CRFloat flt;
    EXPECT_FALSE(flt.bCreate(&m_view, 4799));
    EXPECT_FALSE(flt.bCreate(nullptr, 4711));
    EXPECT_EQ(flt.GetSafeHwnd(), nullptr);
    EXPECT_EQ(flt.m_nBitmapId, 4711);
}

} // namespace kv_rfloattest
