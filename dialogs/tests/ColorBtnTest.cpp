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

} // namespace
