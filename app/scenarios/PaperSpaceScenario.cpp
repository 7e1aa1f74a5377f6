// Settings > Paper space properties as a user works it from the keyboard:
// the page shows the project's own sheet settings, and what is changed on it
// is the project's at once.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "views/CassettePaperSpaceSettings.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace paperspacescenario
{
enum : int
{
    DLG_XAML = 1882,
    // The paper sizes the page lists, in PrintMediaSize numbers.
    SIZE_A4 = 12,
    SIZE_A5 = 15,
};

CCassettePaperSpaceSettings& settings() { return *pGetActiveDoc()->pGetCassettePaperSpaceSettings(); }

std::wstring strContent(IKvXamlElement* p)
{
    const std::wstring* psz = p != nullptr ? std::get_if<std::wstring>(&p->GetValue(L"Content")) : nullptr;
    return psz != nullptr ? *psz : std::wstring();
}
} // namespace paperspacescenario

TEST(PaperSpace, ThePropertiesPageSetsTheProjectsSheetDefaultsAsTheUserChangesThem)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("PaperSpace", {strProgramPath(sample)}, [](CKvScenario& s) {
        using namespace paperspacescenario;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.OnUi([] {
            ASSERT_EQ(settings().m_nPaperSize, SIZE_A4) << "the sample's sheets are not on A4 paper";
            ASSERT_TRUE(settings().m_bLandscape);
            ASSERT_TRUE(settings().m_PanelTypes.IsFlagSet(0));
            pGetActiveDoc()->SetModifiedFlag(FALSE);
        });

        s.Step("Settings > Paper space properties shows the project's default sheet on A4, landscape");
        s.ChooseMenu("Settings>Paper space properties");
        HWND hPage = s.WaitForDialog(DLG_XAML);
        s.WaitUntil(
            [hPage] {
                IKvXamlElement* pSize = pPageElement(hPage, L"PaperSizeBox");
                return pSize != nullptr && strContent(pSize->GetSelectedItem()) == L"A4";
            },
            "the paper size box shows A4");
        s.OnUi([hPage] {
            EXPECT_EQ(strContent(pPageElement(hPage, L"SettingsHeading")), L"Default settings");
            EXPECT_EQ(pPageElement(hPage, L"OrientationToggle")->GetIsChecked(), std::optional<bool>(true));
            EXPECT_EQ(pPageElement(hPage, L"CassettePaperSpaceButton")->GetVisibility(), KvVisibility::Collapsed);
        });
        s.Screenshot("paper-space-properties");

        s.Step("The next paper size picked with the arrow key: the project's sheets are on A5");
        vTabTo(s, hPage, L"PaperSizeBox");
        s.PressKey(VK_DOWN);
        s.WaitUntil([] { return settings().m_nPaperSize == SIZE_A5; }, "the default sheet is on A5");
        s.OnUi([] { EXPECT_TRUE(pGetActiveDoc()->IsModified()); });

        s.Step("Space on the orientation: portrait");
        vTabTo(s, hPage, L"OrientationToggle");
        s.PressKey(VK_SPACE);
        s.WaitUntil([] { return !settings().m_bLandscape; }, "the default sheet is portrait");

        s.Step("Space on the cassette view: the sheet shows no cassette panel");
        vTabTo(s, hPage, L"CassetteViewToggle");
        s.PressKey(VK_SPACE);
        s.WaitUntil([] { return !settings().m_PanelTypes.IsFlagSet(0); }, "the cassette panel is off");
        s.OnUi([] { EXPECT_TRUE(settings().m_PanelTypes.IsFlagSet(4)) << "the profile panel stays"; });

        s.Step("Escape closes the page; the settings stay");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(DLG_XAML);
        HWND hMain = s.MainWindow();
        s.WaitUntil([hMain] { return ::IsWindowEnabled(hMain) != FALSE; }, "the main window takes input again");
        s.OnUi([] {
            EXPECT_EQ(settings().m_nPaperSize, SIZE_A5);
            EXPECT_FALSE(settings().m_bLandscape);
        });

        vExitDiscardingChanges(s);
    });
}
