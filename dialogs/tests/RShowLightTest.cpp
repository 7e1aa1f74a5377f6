// The light page: its preset follows the light it opens with, every change
// is applied and saved at once, and Cancel puts back the light it found,
// in memory and in the INI.
#include "DialogsTestSupport.h"

#include "dialogs/RShowLight.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RLightSettings.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Drives the light page and the separate light dialog, and checks the global light settings and
// the INI while they are open and after they close. The settings object is shared by the whole
// process, so SetUp saves it and gives it known values, and TearDown puts it back. Each page is
// constructed after the light is set, because it reads its starting state from there. Run scripts
// the page in a modal sheet, and vDrag imitates the scroll message that makes the page apply a
// slider.
class ShowLightTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        m_saved = *pGetLightSettings();
        vSetLight(330.0f, 45.0f);
        pGetLightSettings()->m_fBackground = 0.32f;
    }
    void TearDown() override
    {
        *pGetLightSettings() = m_saved;
        DialogsTest::TearDown();
    }
    static void vSetLight(float fAngle, float fHeight)
    {
        // Changes memory only; a test that needs a matching INI writes it separately.
        pGetLightSettings()->m_fCompassAngle = fAngle;
        pGetLightSettings()->m_fLightHeight = fHeight;
    }
    int Run(CRShowLight& page, std::function<void(CKvDialogScript&)> fn)
    {
        CPropertySheet sheet("Drawing preferences");
        sheet.AddPage(&page);
        CKvTestDriver::AnswerDialog(589, std::move(fn));
        return (int)sheet.DoModal();
    }
    // A drag of a slider that ends at the position.
    static void vDrag(CRShowLight& page, int nID, int nPos)
    {
        CWnd* pSlider = page.GetDlgItem(nID);
        ASSERT_NE(pSlider, nullptr);
        static_cast<CSliderCtrl*>(pSlider)->SetPos(nPos);
        // Moving the slider by code sends no scroll message, so it is sent here. The message
        // carries position 0, and its handle names the slider, from which the page has to read the
        // real position.
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), (LPARAM)pSlider->GetSafeHwnd());
    }
    CRLightSettings m_saved;
};

TEST_F(ShowLightTest, ThePresetFollowsTheLightAtOpening)
{
    // Only an exact pair of angle and height is a preset: 210 and 45 give 0, 330 and 45 give 1.
    // One value off, as in 210 and 30, gives 2, the user's own light.
    struct Case
    {
        float fAngle, fHeight;
        int nPreset;
    } cases[] = {{210.0f, 45.0f, 0}, {330.0f, 45.0f, 1}, {210.0f, 30.0f, 2}, {100.0f, 45.0f, 2}};
    for (const Case& c : cases)
    {
        vSetLight(c.fAngle, c.fHeight);
        CRShowLight page;
        EXPECT_EQ(page.m_nPreset, c.nPreset) << c.fAngle << "/" << c.fHeight;
        // The page holds the height negated, so 45 degrees is -45 on its slider.
        EXPECT_EQ(page.m_nHeight, (int)-c.fHeight);
    }
}

TEST_F(ShowLightTest, DraggingAppliesAtOnceAndOnlyTheLightSlidersSwitchToUser)
{
    vSetLight(210.0f, 45.0f);
    CRShowLight page;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  EXPECT_EQ(page.IsDlgButtonChecked(1026), (UINT)BST_CHECKED);
                  // The slider counts in hundredths: 60 is stored as 0.6. The background is not
                  // part of a preset, so the choice stays.
                  vDrag(page, 1687, 60);
                  EXPECT_EQ(page.IsDlgButtonChecked(1026), (UINT)BST_CHECKED);
                  EXPECT_FLOAT_EQ(pGetLightSettings()->m_fBackground, 0.6f);
                  // Read while the page is still open, which shows that saving does not wait for
                  // OK.
                  EXPECT_NE(AppIniText().find("Background=0.60"), std::string::npos);
                  vDrag(page, 1688, 300);
                  EXPECT_EQ(page.IsDlgButtonChecked(1028), (UINT)BST_CHECKED);
                  EXPECT_EQ(page.IsDlgButtonChecked(1026), (UINT)BST_UNCHECKED);
                  EXPECT_FLOAT_EQ(pGetLightSettings()->m_fCompassAngle, 300.0f);
                  // The sign is turned back on the way out: -20 gives a height of 20.
                  vDrag(page, 1091, -20);
                  EXPECT_FLOAT_EQ(pGetLightSettings()->m_fLightHeight, 20.0f);
                  s.Ok();
              }),
              IDOK);
    EXPECT_EQ(page.m_nPreset, 2);
    const std::string strIni = AppIniText();
    EXPECT_NE(strIni.find("CompassAngle=300.00"), std::string::npos);
    EXPECT_NE(strIni.find("LightHeight=20.00"), std::string::npos);
}

TEST_F(ShowLightTest, PresetsAndPicturesPlaceTheLight)
{
    // Matches neither preset, so the values seen after the first click can only come from it.
    vSetLight(100.0f, 10.0f);
    CRShowLight page;
    EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                  s.Click(1027);
                  EXPECT_FLOAT_EQ(pGetLightSettings()->m_fCompassAngle, 330.0f);
                  EXPECT_FLOAT_EQ(pGetLightSettings()->m_fLightHeight, 45.0f);
                  // The picture acts like its radio button: it places the light and moves the
                  // choice to 1026.
                  s.Click(1048);
                  EXPECT_EQ(page.IsDlgButtonChecked(1026), (UINT)BST_CHECKED);
                  EXPECT_EQ(page.IsDlgButtonChecked(1027), (UINT)BST_UNCHECKED);
                  EXPECT_FLOAT_EQ(pGetLightSettings()->m_fCompassAngle, 210.0f);
                  s.Click(1028);  // the user's own light changes nothing
                  EXPECT_FLOAT_EQ(pGetLightSettings()->m_fCompassAngle, 210.0f);
                  s.Ok();
              }),
              IDOK);
    EXPECT_NE(AppIniText().find("CompassAngle=210.00"), std::string::npos);
}

TEST_F(ShowLightTest, CancelRestoresTheLightInMemoryAndInTheIni)
{
    WriteAppIni("[3D]\r\nCompassAngle=330.00\r\n");
    // Memory and file start with the same angle, so the later checks can tell a restored value
    // from a leftover one.
    vSetLight(330.0f, 45.0f);
    {
        CRShowLight page;
        EXPECT_EQ(Run(page, [&](CKvDialogScript& s) {
                      vDrag(page, 1688, 120);
                      vDrag(page, 1687, 90);
                      // The dragged value has already reached the file, so Cancel has to write
                      // again and not merely skip saving.
                      EXPECT_NE(AppIniText().find("CompassAngle=120.00"), std::string::npos);
                      s.Cancel();
                  }),
                  IDCANCEL);
    }
    EXPECT_FLOAT_EQ(pGetLightSettings()->m_fCompassAngle, 330.0f);
    EXPECT_FLOAT_EQ(pGetLightSettings()->m_fBackground, 0.32f);
    const std::string strIni = AppIniText();
    EXPECT_NE(strIni.find("CompassAngle=330.00"), std::string::npos);
    // The file had no such key at the start. Cancel writes the restored values and does not bring
    // back the old text.
    EXPECT_NE(strIni.find("Background=0.32"), std::string::npos);

    // A page cancelled without a change leaves the file untouched.
    WriteAppIni("[3D]\r\nCompassAngle=330.00\r\n");
    CRShowLight page;
    EXPECT_EQ(Run(page, [](CKvDialogScript& s) { s.Cancel(); }), IDCANCEL);
    // The whole text is compared, so even a rewrite with equal values would show, for instance by
    // an added Background key.
    EXPECT_EQ(AppIniText(), "[3D]\r\nCompassAngle=330.00\r\n");
}

TEST_F(ShowLightTest, TheLightDialogEditsACopyTakenOverOnOkWithoutSaving)
{
    for (int nResult : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nResult);
        // A new object for each pass, with its own defaults of 330, 0.7 and 0.32; the global light
        // is not involved.
        CRLightSettings settings;
        CKvTestDriver::AnswerDialog(588, [&](CKvDialogScript& s) {
            EXPECT_FALSE(s.IsEnabled(1673));
            EXPECT_DOUBLE_EQ(atof(s.GetText(1668)), 330.0);
            // More than two full turns. OK keeps it as typed and does not reduce it to 5.
            s.SetText(1668, "725");
            s.SetText(1675, "0.5");
            s.SetText(1686, "0.1");
            nResult == IDOK ? s.Ok() : s.Cancel();
        });
        settings.vEdit();
        EXPECT_FLOAT_EQ(settings.m_fCompassAngle, nResult == IDOK ? 725.0f : 330.0f);
        EXPECT_FLOAT_EQ(settings.m_afWall[1], nResult == IDOK ? 0.5f : 0.7f);
        EXPECT_FLOAT_EQ(settings.m_fBackground, nResult == IDOK ? 0.1f : 0.32f);
        // Holds for OK as well: vEdit changes the object and leaves saving to its caller.
        EXPECT_EQ(AppIniText(), "");
    }
}

} // namespace
