// The colour list: each row's colour shows as a framed swatch in the second
// column over the list's own rows, and follows a changed colour.
#include "DialogsTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "view3d/RRGBListCtrl.h"

#include <gtest/gtest.h>

namespace {

class RGBListCtrlTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        // One row at a time, as on the colour page.
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 240, 160), &m_host, 100));
        m_list.InsertColumn(0, "Object", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, "Colour", LVCFMT_CENTER, 60);
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        DialogsTest::TearDown();
    }
    COLORREF crSwatchCentre(int nRow) const
    {
        CRect rc;
        if (!m_list.bGetSwatchRect(nRow, rc))
            return CLR_INVALID;
        return CKvTestDriver::ScreenPixel(m_list.m_hWnd, rc.CenterPoint());
    }
    CWnd m_host;
    CRRGBListCtrl m_list;
};

TEST_F(RGBListCtrlTest, EachRowShowsItsColourInTheSecondColumn)
{
    struct Case
    {
        const char* pszName;
        COLORREF cr;
    } cases[] = {
        {"Outer wall", RGB(255, 0, 0)},
        {"Roof surface", RGB(0, 0, 255)},
        {"Dark truss", RGB(10, 20, 30)},
        {"Background", RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        const int nRow = m_list.InsertItem(m_list.GetItemCount(), c.pszName);
        m_list.SetItemData(nRow, c.cr);
    }
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(crSwatchCentre(i), cases[i].cr) << cases[i].pszName;
        // The swatch stays in its column: the name's cell keeps the list's look.
        CRect rc;
        ASSERT_TRUE(m_list.bGetSwatchRect(i, rc));
        const COLORREF crBase = CKvTestDriver::ScreenPixel(m_list.m_hWnd, CPoint(rc.left - 4, 150));
        EXPECT_EQ(CKvTestDriver::ScreenPixel(m_list.m_hWnd, CPoint(rc.left - 4, rc.CenterPoint().y)), crBase)
            << cases[i].pszName;
    }
    m_list.SetItemData(1, RGB(0, 200, 0));
    m_list.RedrawItems(1, 1);
    EXPECT_EQ(crSwatchCentre(1), RGB(0, 200, 0));
    EXPECT_EQ(crSwatchCentre(0), RGB(255, 0, 0));
}


// A click on a row's swatch, off the row's name, still picks that row: it
// becomes the selected and the focused one.
TEST_F(RGBListCtrlTest, AClickOnASwatchSelectsAndFocusesItsRow)
{
    for (const char* pszName : {"Outer wall", "Roof surface", "Dark truss"})
        m_list.SetItemData(m_list.InsertItem(m_list.GetItemCount(), pszName), RGB(10, 20, 30));
    for (int nRow : {2, 0})
    {
        SCOPED_TRACE(nRow);
        CRect rc;
        ASSERT_TRUE(m_list.bGetSwatchRect(nRow, rc));
        const CPoint pt = rc.CenterPoint();
        m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        for (int i = 0; i < m_list.GetItemCount(); ++i)
        {
            EXPECT_EQ(m_list.GetItemState(i, LVIS_SELECTED) != 0, i == nRow) << i;
            EXPECT_EQ(m_list.GetItemState(i, LVIS_FOCUSED) != 0, i == nRow) << i;
        }
    }
}

} // namespace
