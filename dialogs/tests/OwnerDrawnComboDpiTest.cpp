// Owner-drawn pickers at another DPI: the item heights follow the window's
// DPI once per change; the wall-model button's two pictures are in the
// program's resources.
#include "ControlTestSupport.h"

#include "dialogs/LineTypeCombo.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinResource.h"
#include "views/RHatchCombo.h"

#include <gtest/gtest.h>

namespace kv_ownerdrawncombodpitest {

const char* kPickerScript = R"(
dialog 7731 "Styles"
  droplist 1901 ownerdrawvariable hasstrings
  droplist 1902 ownerdrawfixed hasstrings
  buttons
    button 1 "OK" default
  end
end
)";

class PickerPage : public CDialog
{
public:
    PickerPage() : CDialog(7731) {}
    CRHatchCombo m_hatch;
    CRLineThick m_thickness;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_hatch.SubclassDlgItem(1901, this);
        m_hatch.vFill();
        m_thickness.SubclassDlgItem(1902, this);
        m_thickness.vFill();
        return TRUE;
    }
};

class OwnerDrawnComboDpi : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        CKvTestDriver::SetDpi(96);
        UseScript("pickerdpitest", kPickerScript);
        ASSERT_TRUE(m_page.Create(7731));
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        CKvTestDriver::SetDpi(0);
        ControlScriptTest::TearDown();
    }
    static void Resize(CWnd& wnd, int nGrow)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        wnd.SetWindowPos(nullptr, 0, 0, rc.Width() + nGrow, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    PickerPage m_page;
};

TEST_F(OwnerDrawnComboDpi, ItemHeightsScaleOncePerDpiChange)
{
    CROwnerDrawnComboBox* aCombos[] = {&m_page.m_hatch, &m_page.m_thickness};
    for (CROwnerDrawnComboBox* pCombo : aCombos)
    {
        SCOPED_TRACE(pCombo->GetDlgCtrlID());
        const int nBefore = pCombo->GetItemHeight(0);
        EXPECT_EQ(pCombo->nDpi, 96u);
        CKvTestDriver::SetDpi(144);
        Resize(*pCombo, 10);
        EXPECT_EQ(pCombo->nDpi, 144u);
        EXPECT_EQ(pCombo->GetItemHeight(0), int(nBefore * 1.5));
        // A further size change at the same DPI leaves the heights alone.
        Resize(*pCombo, 10);
        EXPECT_EQ(pCombo->GetItemHeight(0), int(nBefore * 1.5));
        CKvTestDriver::SetDpi(96);
        Resize(*pCombo, -20);
        EXPECT_EQ(pCombo->nDpi, 96u);
        EXPECT_NEAR(pCombo->GetItemHeight(0), nBefore, 1);
    }
    // A variable-height picker gives every item the first item's height.
    CKvTestDriver::SetDpi(192);
    Resize(m_page.m_hatch, 10);
    EXPECT_EQ(m_page.m_hatch.GetItemHeight(5), m_page.m_hatch.GetItemHeight(0));
}

// The rows a line-type item's number inks, drawn for the DPI without a
// sample line.
int nNumberRows(UINT nDpi)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&mem, 120, 60);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    const RECT rc = {0, 0, 120, 60};
    mem.FillSolidRect(&rc, RGB(255, 255, 255));
    vDrawLineTypeItem(&mem, rc, 7, nullptr, 0, RGB(0, 0, 0), nDpi);
    int nTop = -1, nBottom = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (mem.GetPixel(x, y) != RGB(255, 255, 255))
            {
                nTop = nTop < 0 ? y : nTop;
                nBottom = y;
                break;
            }
    mem.SelectObject(pOld);
    return nTop < 0 ? 0 : nBottom - nTop + 1;
}

TEST_F(OwnerDrawnComboDpi, ItemTextsGrowWithTheDpi)
{
    const int nAt96 = nNumberRows(96);
    ASSERT_GT(nAt96, 4) << "the number is written";
    const int nAt144 = nNumberRows(144);
    EXPECT_NEAR(nAt144, nAt96 * 1.5, 2.0);
    EXPECT_EQ(nNumberRows(0), nAt96) << "no DPI counts as 96";
}

TEST_F(OwnerDrawnComboDpi, WallModelButtonPicturesAreInTheResources)
{
    vUseResourceLibrary();
    for (UINT nId : {3238u, 3239u})
    {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(nId)) << nId;
        BITMAP info {};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 32) << nId;
        EXPECT_EQ(info.bmHeight, 32) << nId;
    }
}

} // namespace kv_ownerdrawncombodpitest
