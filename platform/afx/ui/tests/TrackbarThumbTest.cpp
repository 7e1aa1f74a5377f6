// A trackbar with TBS_NOTHUMB shows no thumb: its picture is the same
// wherever the position is, and the thumb is back as soon as the style goes.
#include "TestApp.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace kv_trackbarthumbtest {

QImage picture(CSliderCtrl& slider, int nPos)
{
    slider.SetPos(nPos);
    QWidget* w = kvui::widgetOf(slider.GetSafeHwnd());
    return w ? w->grab().toImage() : QImage();
}

TEST(TrackbarThumb, NoThumbStyleHidesTheThumbUntilItIsCleared)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 80), nullptr, 0));
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 10, 210, 50), &parent, 100));
    slider.SetRange(0, 100);
    EXPECT_NE(picture(slider, 0), picture(slider, 100));

    SetWindowLong(slider.GetSafeHwnd(), GWL_STYLE, GetWindowLong(slider.GetSafeHwnd(), GWL_STYLE) | TBS_NOTHUMB);
    const QImage noThumb = picture(slider, 0);
    EXPECT_EQ(noThumb, picture(slider, 100));
    EXPECT_EQ(slider.GetPos(), 100); // the value stays, only unseen

    SetWindowLong(slider.GetSafeHwnd(), GWL_STYLE, GetWindowLong(slider.GetSafeHwnd(), GWL_STYLE) & ~TBS_NOTHUMB);
    EXPECT_NE(picture(slider, 0), noThumb);
    parent.DestroyWindow();
}

} // namespace kv_trackbarthumbtest
