// The slider without a value: the thumb hides while there is no value and
// comes back with the first click or moving key.
#include "ControlTestSupport.h"

#include "dialogs/SliderCtrlEx.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

namespace {

// Runs a CSliderCtrlEx in a modeless dialog made from this script and follows two states: the
// slider's no-value flag and the thumb's visibility. vSetNoValue(true) changes both, a click or a
// moving key changes both back, and vShowThumb changes the thumb alone.
const char* kSliderScript = R"(
dialog 7661 "Transparency"
  slider 1501
  buttons
    button 1 "OK" default
  end
end
)";

class SliderPage : public CDialog
{
public:
    SliderPage() : CDialog(7661) {}
    CSliderCtrlEx m_slider;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The base call comes first, and the slider window exists by now. From here on its
        // messages reach m_slider.
        m_slider.SubclassDlgItem(1501, this);
        m_slider.SetRange(0, 100);
        return TRUE;
    }
};

class SliderCtrlExTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("slidertest", kSliderScript);
        // The script must be in use before Create, which looks up template 7661.
        ASSERT_TRUE(m_page.Create(7661));
    }
    void TearDown() override
    {
        m_page.DestroyWindow();
        ControlScriptTest::TearDown();
    }
    // Reads the window's style and not the control's flag, so the tests can tell a hidden thumb
    // from a missing value.
    bool thumbShown() { return !(GetWindowLong(m_page.m_slider.m_hWnd, GWL_STYLE) & TBS_NOTHUMB); }
    SliderPage m_page;
};

TEST_F(SliderCtrlExTest, NoValueHidesTheThumbUntilAClick)
{
    CSliderCtrlEx& s = m_page.m_slider;
    EXPECT_TRUE(thumbShown());
    s.vSetNoValue(true);
    EXPECT_FALSE(thumbShown());
    EXPECT_TRUE(s.bHasNoValue());
    s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(thumbShown());
    EXPECT_FALSE(s.bHasNoValue());
    // A shown thumb can be hidden without touching the value flag.
    s.vShowThumb(false);
    EXPECT_FALSE(thumbShown());
    EXPECT_FALSE(s.bHasNoValue());
}

TEST_F(SliderCtrlExTest, OnlyTheMovingKeysGiveTheSliderAValue)
{
    CSliderCtrlEx& s = m_page.m_slider;
    struct Case
    {
        UINT vk;
        bool bGivesValue;
    } cases[] = {{VK_PRIOR, true}, {VK_NEXT, true}, {VK_END, true}, {VK_HOME, true}, {VK_LEFT, true},
                 {VK_UP, true},    {VK_RIGHT, true}, {VK_DOWN, true}, {VK_TAB, false}, {'A', false},
                 {VK_INSERT, false}};
    for (const Case& c : cases) {
        // Set anew for each key, as a moving key in the previous case has cleared it.
        s.vSetNoValue(true);
        MSG msg {};
        msg.hwnd = s.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = c.vk;
        // Called directly, because no message loop runs here to pass the key through
        // PreTranslateMessage.
        s.PreTranslateMessage(&msg);
        EXPECT_EQ(!s.bHasNoValue(), c.bGivesValue) << c.vk;
        EXPECT_EQ(thumbShown(), c.bGivesValue) << c.vk;
    }
}

} // namespace
