// Rule check boxes and combos switching their dependents as the user
// clicks and picks, radio groups by value, and the preview fit.
#include "ControlTestSupport.h"
#include "ImageTestSupport.h"

#include "dialogs/GPicture.h"
#include "dialogs/RuleCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* kRuleScript = R"(
dialog 7681 "Rules"
  check 1701 "&Own width" 3state
  edit 1702
  edit 1703
  droplist 1704
  edit 1705
  radio 1706 "&Left"
  radio 1707 "&Centre"
  radio 1708 "&Right"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end
)";

class RulePage : public CDialog
{
public:
    RulePage() : CDialog(7681) {}
    CGRuleBtn m_check;
    CGRuleCombo m_combo;
    std::function<void(RulePage&)> m_fnInit;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_check.SubclassDlgItem(1701, this);
        m_combo.SubclassDlgItem(1704, this);
        for (const char* s : {"None", "One", "Two", "Three", "Four"})
            m_combo.AddString(s);
        if (m_fnInit)
            m_fnInit(*this);
        return TRUE;
    }
};

class RuleCtrlTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("ruletest", kRuleScript);
    }
};

TEST_F(RuleCtrlTest, ACheckBoxSwitchesItsDependentsByItsRule)
{
    struct Case
    {
        const char* pszName;
        int nEnableWhenChecked;
        int nIndeterminate;
        // Enabled after each of three clicks: checked, indeterminate, unchecked.
        bool bAfter[3];
    } cases[] = {
        {"enable when checked", 1, 0, {true, false, false}},
        {"disable when checked", 0, 1, {false, true, true}},
        {"indeterminate leaves alone", 1, 2, {true, true, false}},
    };
    for (const Case& c : cases) {
        RulePage page;
        page.m_fnInit = [&](RulePage& p) {
            p.m_check.vAddRule(p.GetDlgItem(1702), c.nEnableWhenChecked, c.nIndeterminate);
            p.m_check.vAddRule(p.GetDlgItem(1703), c.nEnableWhenChecked, c.nIndeterminate);
        };
        CKvTestDriver::AnswerDialog(7681, [&](CKvDialogScript& s) {
            // Unchecked at first: the rule applied when it was added.
            EXPECT_EQ(bool(s.IsEnabled(1702)), !c.nEnableWhenChecked) << c.pszName;
            for (int i = 0; i < 3; ++i) {
                s.Click(1701);
                EXPECT_EQ(bool(s.IsEnabled(1702)), c.bAfter[i]) << c.pszName << " click " << i;
                EXPECT_EQ(bool(s.IsEnabled(1703)), c.bAfter[i]) << c.pszName << " click " << i;
            }
            s.Ok();
        });
        EXPECT_EQ(page.DoModal(), IDOK);
    }
}

TEST_F(RuleCtrlTest, AComboEnablesItsDependentForTheListedSelections)
{
    RulePage page;
    page.m_fnInit = [](RulePage& p) {
        p.m_combo.vSetRule(p.GetDlgItem(1705), 0, 1);
        p.m_combo.vAddIndex(3);
    };
    CKvTestDriver::AnswerDialog(7681, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(1705)); // no selection is not listed
        const bool expected[] = {true, false, false, true, false};
        for (int i = 0; i < 5; ++i) {
            s.Select(1704, i);
            EXPECT_EQ(bool(s.IsEnabled(1705)), expected[i]) << i;
        }
        s.Ok();
    });
    EXPECT_EQ(page.DoModal(), IDOK);
}

TEST_F(RuleCtrlTest, RadioGroupsReadAndSetValues)
{
    RulePage page;
    ASSERT_TRUE(page.Create(7681));
    CGRadioGroup group;
    group.vAdd(1706, 10);
    group.vAdd(1707, 20);
    group.vAdd(1708, 30);
    group.vAdd(1799, 40); // not in this dialog
    int n = -5;
    EXPECT_FALSE(group.bGetValue(&page, n));
    EXPECT_EQ(n, -5);
    group.vSetValue(&page, 20);
    EXPECT_TRUE(group.bGetValue(&page, n));
    EXPECT_EQ(n, 20);
    group.vSetValue(&page, 40); // no button of this dialog stands for it
    EXPECT_TRUE(page.IsDlgButtonChecked(1707));
    page.DestroyWindow();
}

TEST(ViewFitTest, APlanRectangleIsCentredAtTheSmallerScale)
{
    CGViewFit fit;
    EXPECT_FALSE(fit.bFitRect(CRect(0, 1000, 0, 0), CRect(0, 0, 100, 100)));
    EXPECT_FALSE(fit.bFitRect(CRect(0, 0, 2000, 0), CRect(0, 0, 100, 100)));
    EXPECT_DOUBLE_EQ(fit.m_dScale, 1.0);
    // Plan y points up: top 1000 above bottom 0.
    ASSERT_TRUE(fit.bFitRect(CRect(0, 1000, 2000, 0), CRect(0, 0, 100, 100)));
    EXPECT_DOUBLE_EQ(fit.m_dScale, 0.05);
    EXPECT_EQ(fit.GetDevicePoint(1000, 500), CPoint(50, 50));
    EXPECT_EQ(fit.GetDevicePoint(0, 1000), CPoint(0, 25));
    EXPECT_EQ(fit.GetDevicePoint(2000, 0), CPoint(100, 75));
    // A tall plan takes the height's scale.
    ASSERT_TRUE(fit.bFitRect(CRect(0, 400, 100, 0), CRect(0, 0, 100, 100)));
    EXPECT_DOUBLE_EQ(fit.m_dScale, 0.25);
    EXPECT_EQ(fit.GetDevicePoint(50, 200), CPoint(50, 50));
}

// Pictures 401 to 403, of widths 10, 20 and 30, for the entries of a
// bitmap combo; the combo also switches an edit on for its first entry.
const char* kBmpComboScript = R"(
dialog 7682 "Bitmaps"
  droplist 1721
  edit 1723
  buttons
    button 1 "OK" default
  end
end
)";

TEST_F(RuleCtrlTest, ABitmapComboShowsEachEntrysBitmapBesideIt)
{
    static HINSTANCE s_h = kvimagetest::ImageModule(
        "bmpcombotest", kBmpComboScript,
        {{{"BITMAP", 401}, kvimagetest::BmpBytes(10, 8, [](int, int) { return RGB(1, 1, 1); })},
         {{"BITMAP", 402}, kvimagetest::BmpBytes(20, 8, [](int, int) { return RGB(2, 2, 2); })},
         {{"BITMAP", 403}, kvimagetest::BmpBytes(30, 8, [](int, int) { return RGB(3, 3, 3); })}});
    AfxSetResourceHandle(s_h);
    CDialog dlg(7682);
    CGBmpCombo combo;
    CGPicture pic;
    auto width = [&pic] {
        CRect rc;
        pic.GetWindowRect(&rc);
        return rc.Width();
    };
    CKvTestDriver::AnswerDialog(7682, [&](CKvDialogScript& s) {
        combo.SubclassDlgItem(1721, s.GetDialog());
        // Made here: template controls keep the size the dialog's layout gives.
        ASSERT_TRUE(pic.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(200, 10, 240, 30), s.GetDialog(), 1729));
        const int nData[] = {7, 2, 0};
        for (int i = 0; i < 3; ++i)
            combo.SetItemData(combo.AddString(i == 0 ? "Flat" : i == 1 ? "Pitched" : "Hipped"), DWORD_PTR(nData[i]));
        combo.vSetRule(s.GetDialog()->GetDlgItem(1723), 0, 1);

        combo.vAttach(&pic, 401, 1);
        EXPECT_EQ(combo.GetCurSel(), 1);
        EXPECT_EQ(pic.m_nBitmapId, 402);
        EXPECT_EQ(width(), 20);

        // The user's choice shows its picture and still applies the rule.
        EXPECT_TRUE(s.Select(1721, 0));
        EXPECT_EQ(pic.m_nBitmapId, 401);
        EXPECT_EQ(width(), 10);
        EXPECT_TRUE(s.IsEnabled(1723));
        EXPECT_TRUE(s.Select(1721, 2));
        EXPECT_EQ(pic.m_nBitmapId, 403);
        EXPECT_FALSE(s.IsEnabled(1723));

        // By item data, with a new base; values past the entries do nothing.
        combo.vSelectByData(2, 400);
        EXPECT_EQ(combo.GetCurSel(), 1);
        EXPECT_EQ(pic.m_nBitmapId, 401);
        combo.vSelectByData(7, 401);
        EXPECT_EQ(combo.GetCurSel(), 1);
        EXPECT_EQ(combo.m_nBitmapBase, 400);

        EXPECT_EQ(combo.nSetCurSel(-1), -1);
        EXPECT_EQ(pic.m_nBitmapId, 401);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

} // namespace
