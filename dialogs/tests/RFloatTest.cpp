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
            "rfloattest", "", {{{"BITMAP", 4711}, kvimagetest::BmpBytes(100, 80, [](int, int) { return RGB(200, 30, 30); })}});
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

TEST_F(RFloatTest, NoWindowWithoutPictureOrParent)
{
    CRFloat flt;
    EXPECT_FALSE(flt.bCreate(&m_view, 4799));
    EXPECT_FALSE(flt.bCreate(nullptr, 4711));
    EXPECT_EQ(flt.GetSafeHwnd(), nullptr);
    EXPECT_EQ(flt.m_nBitmapId, 4711);
}

} // namespace kv_rfloattest
