// Layered windows: the colour key makes its pixels see-through and leaves
// the rest opaque, the constant alpha is the window's opacity, and windows
// without WS_EX_LAYERED refuse both.
#include "TestApp.h"

#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace kv_layeredwindowtest {

const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kRed = RGB(200, 20, 20);

class Painted : public CWnd
{
public:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 100, 60, kGrey);
        dc.FillSolidRect(30, 20, 40, 20, kRed);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(LayeredWindowTest, TheKeyColourIsSeeThroughAndTheRestOpaque)
{
    Painted layered;
    ASSERT_TRUE(layered.CreateEx(WS_EX_LAYERED, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60,
                                 nullptr, nullptr));
    ASSERT_TRUE(SetLayeredWindowAttributes(layered.m_hWnd, kGrey, 200, LWA_COLORKEY | LWA_ALPHA));
    COLORREF crKey = 0;
    BYTE nAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(layered.m_hWnd, &crKey, &nAlpha, &dwFlags));
    EXPECT_EQ(crKey, kGrey);
    EXPECT_EQ(nAlpha, 200);
    EXPECT_EQ(dwFlags, DWORD(LWA_COLORKEY | LWA_ALPHA));

    QWidget* w = kvui::widgetOf(layered.m_hWnd);
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->windowOpacity(), 200 / 255.0, 0.01);
    // Rendered over a see-through image, as a compositor puts it over the desktop.
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(img.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(img.pixel(50, 30)), 255);
    EXPECT_EQ(RGB(qRed(img.pixel(50, 30)), qGreen(img.pixel(50, 30)), qBlue(img.pixel(50, 30))), kRed);
    layered.DestroyWindow();

    Painted plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 100, 60, nullptr, nullptr));
    EXPECT_FALSE(SetLayeredWindowAttributes(plain.m_hWnd, kGrey, 255, LWA_COLORKEY));
    EXPECT_FALSE(GetLayeredWindowAttributes(plain.m_hWnd, &crKey, &nAlpha, &dwFlags));
    plain.DestroyWindow();
}

} // namespace kv_layeredwindowtest
