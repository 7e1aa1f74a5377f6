// The colour button: the colour dialog through the test driver, and what
// the button draws with, without and with a disabled colour.
#include "ControlTestSupport.h"

#include "dialogs/ColorBtn.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

#include <vector>

#include <functional>

namespace {

const char* kColorBtnScript = R"(
dialog 7671 "Colour"
  button 1601 "" ownerdraw
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";

class ColorPage : public CDialog
{
public:
    ColorPage() : CDialog(7671) {}
    CColorBtn m_btn;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_btn.SubclassDlgItem(1601, this);
        m_btn.m_clrColor = RGB(1, 2, 3);
        m_btn.vSetHasColor(false);
        return TRUE;
    }
};

class ColorBtnTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("colorbtntest", kColorBtnScript);
    }
};

TEST_F(ColorBtnTest, AClickChoosesAColourUnlessTheDialogIsCancelled)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CKvDialogScript&)> fnChoose;
        COLORREF clr;
        bool bHasColor;
    } cases[] = {
        {"chosen",
         [](CKvDialogScript& s) {
             EXPECT_EQ(s.GetText(706), "1"); // the dialog starts from the current colour
             s.SetText(706, "10");
             s.SetText(707, "20");
             s.SetText(708, "30");
             s.Ok();
         },
         RGB(10, 20, 30), true},
        {"cancelled", [](CKvDialogScript& s) { s.SetText(706, "99"); s.Cancel(); }, RGB(1, 2, 3), false},
    };
    for (const Case& c : cases) {
        ColorPage page;
        CKvTestDriver::AnswerDialog(7671, [](CKvDialogScript& s) {
            s.Click(1601);
            s.Ok();
        });
        CKvTestDriver::AnswerDialog(KV_IDD_COLORDIALOG, c.fnChoose);
        EXPECT_EQ(page.DoModal(), IDOK) << c.pszName;
        EXPECT_EQ(page.m_btn.m_clrColor, c.clr) << c.pszName;
        EXPECT_EQ(page.m_btn.m_bHasColor, c.bHasColor) << c.pszName;
    }
}

TEST_F(ColorBtnTest, TheFaceShowsTheColourAStrokeOrAGreyPattern)
{
    CDC dc;
    CBitmap bmp;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 40, 20));
    CBitmap* pOld = dc.SelectObject(&bmp);
    CColorBtn btn;
    btn.m_clrColor = RGB(200, 10, 10);
    DRAWITEMSTRUCT dis {};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = dc.m_hDC;
    dis.rcItem = CRect(0, 0, 40, 20);

    btn.DrawItem(&dis);
    EXPECT_EQ(dc.GetPixel(20, 10), RGB(200, 10, 10));
    EXPECT_EQ(dc.GetPixel(3, 10), RGB(0, 0, 0)); // the outline 3 pixels inside

    btn.vSetHasColor(false);
    btn.DrawItem(&dis);
    EXPECT_NE(dc.GetPixel(20, 6), RGB(200, 10, 10));
    // The stroke runs from the outline's bottom-left to its top-right.
    EXPECT_EQ(dc.GetPixel(3, 16), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(4, 15), RGB(0, 0, 0));

    btn.vSetHasColor(true);
    dis.itemState = ODS_DISABLED;
    btn.DrawItem(&dis);
    COLORREF a = dc.GetPixel(20, 10), b = dc.GetPixel(21, 10);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == RGB(128, 128, 128) && b == RGB(192, 192, 192)) || (a == RGB(192, 192, 192) && b == RGB(128, 128, 128)));
    EXPECT_EQ(dc.GetPixel(3, 10), RGB(128, 128, 128));
    dc.SelectObject(pOld);
    dc.DeleteDC();
}

// The focus rectangle is drawn by inversion: it is drawn only when the focus
// came or went since the last draw, or on a full draw with focus, so a
// second drawing takes it away again instead of leaving it twice.
TEST_F(ColorBtnTest, TheFocusRectangleFollowsTheFocusChanges)
{
    for (int nSize : {40, 8})
    {
        CDC dc;
        CBitmap bmp;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, nSize, nSize / 2 + 12));
        CBitmap* pOld = dc.SelectObject(&bmp);
        const CRect rc(0, 0, nSize, nSize == 40 ? 20 : 8);
        const int nInset = nSize == 40 ? 3 : 2;
        auto pixels = [&] {
            std::vector<COLORREF> a;
            for (int y = 0; y < rc.bottom; ++y)
                for (int x = 0; x < rc.right; ++x)
                    a.push_back(dc.GetPixel(x, y));
            return a;
        };
        // Every changed pixel lies on the focus rectangle's edge, and some do.
        auto onlyTheFocusEdgeChanged = [&](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
            int nChanged = 0;
            for (int y = 0; y < rc.bottom; ++y)
                for (int x = 0; x < rc.right; ++x)
                    if (a[y * rc.right + x] != b[y * rc.right + x])
                    {
                        ++nChanged;
                        const bool bInside = x >= nInset && x < rc.right - nInset && y >= nInset && y < rc.bottom - nInset;
                        const bool bEdge = x == nInset || x == rc.right - nInset - 1 || y == nInset ||
                                           y == rc.bottom - nInset - 1;
                        if (!bInside || !bEdge)
                            return false;
                    }
            return nChanged > 0;
        };
        CColorBtn btn;
        btn.m_clrColor = RGB(200, 10, 10);
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_BUTTON;
        dis.hDC = dc.m_hDC;
        dis.rcItem = rc;

        // The remembered state is the whole program's: start from no focus.
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_DISABLED;
        btn.DrawItem(&dis);
        dis.itemState = 0;
        btn.DrawItem(&dis);
        const auto plain = pixels();
        dis.itemState = ODS_FOCUS;
        btn.DrawItem(&dis);
        const auto focused = pixels();
        EXPECT_TRUE(onlyTheFocusEdgeChanged(plain, focused)) << nSize;

        // The focus stays: a focus notice draws nothing.
        dis.itemAction = ODA_FOCUS;
        btn.DrawItem(&dis);
        EXPECT_EQ(pixels(), focused) << nSize;
        // The focus goes: the rectangle is inverted away.
        dis.itemState = 0;
        btn.DrawItem(&dis);
        EXPECT_EQ(pixels(), plain) << nSize;
        // A disabled button draws no focus, but remembers that it had it.
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_DISABLED | ODS_FOCUS;
        btn.DrawItem(&dis);
        const auto disabled = pixels();
        dis.itemState = ODS_DISABLED;
        btn.DrawItem(&dis);
        EXPECT_EQ(pixels(), disabled) << nSize;
        dis.itemState = ODS_DISABLED | ODS_FOCUS;
        btn.DrawItem(&dis);
        dis.itemAction = ODA_FOCUS;
        dis.itemState = ODS_FOCUS;
        btn.DrawItem(&dis);
        EXPECT_EQ(pixels(), disabled) << "the focus it had while disabled is no change " << nSize;
        dc.SelectObject(pOld);
        dc.DeleteDC();
    }
}

} // namespace
