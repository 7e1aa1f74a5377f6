// The guard of a drawing routine's own pen or brush: the object selected
// before is back in the device when the guard goes, through the drawing
// device for pens, and nothing changes when nothing was selected before.
#include "mainframe/RGdiSelectGuard.h"

#include "platform/afx/ui/AfxDC.h"
#include "views/RDC.h"

#include <gtest/gtest.h>

TEST(GdiSelectGuard, TheObjectSelectedBeforeComesBackWhenTheGuardGoes)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CBrush green(RGB(0, 255, 0));
    CBrush grey(RGB(128, 128, 128));
    dc.SelectObject(&red);
    dc.SelectObject(&grey);
    {
        CRGdiSelectGuard pen(&dc, dc.SelectObject(&blue));
        CRGdiSelectGuard brush(&dc, dc.SelectObject(&green));
        EXPECT_EQ(dc.GetCurrentPen()->m_hObject, blue.m_hObject);
        EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, green.m_hObject);
    }
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, red.m_hObject);
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, grey.m_hObject);

    // Through the program's drawing device, and with nothing to put back.
    CRDC device(&dc);
    {
        CRGdiSelectGuard pen(&device, device.pSelectPen(&blue));
        CRGdiSelectGuard brush(&device, dc.SelectObject(&green));
        CRGdiSelectGuard none(&dc, nullptr);
        EXPECT_EQ(dc.GetCurrentPen()->m_hObject, blue.m_hObject);
    }
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, red.m_hObject);
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, grey.m_hObject);
}
