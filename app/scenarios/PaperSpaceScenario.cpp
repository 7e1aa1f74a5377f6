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
// Unscoped, so the values go straight into integer parameters and comparisons, such as
// WaitForDialog(DLG_XAML) and the checks on m_nPaperSize, without a cast.
enum : int
{
    DLG_XAML = 1882,
    // The paper sizes the page lists, in PrintMediaSize numbers.
    SIZE_A4 = 12,
    SIZE_A5 = 15,
};

// Looks the settings up anew on each call, so a polling condition reads the active document's
// present state. It dereferences without a check: call it only once a document is active, which
// the wait for a plan window establishes.
CCassettePaperSpaceSettings& settings() { return *pGetActiveDoc()->pGetCassettePaperSpaceSettings(); }

// Gives an empty string both for a null element and for content that isn't a wide string. A
// condition that polls while nothing is selected yet therefore compares unequal and tries again.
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
        // The document is part of the condition because settings() dereferences it in the very
        // next step.
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.OnUi([] {
            // The later steps toggle from this starting state: the same keys on a portrait sheet,
            // or with panel flag 0 already clear, would lead to the opposite result.
            ASSERT_EQ(settings().m_nPaperSize, SIZE_A4) << "the sample's sheets are not on A4 paper";
            ASSERT_TRUE(settings().m_bLandscape);
            ASSERT_TRUE(settings().m_PanelTypes.IsFlagSet(0));
            // Cleared so that the IsModified check after the paper size step shows a change made
            // through the page, not one left from loading.
            pGetActiveDoc()->SetModifiedFlag(FALSE);
        });

        s.Step("Settings > Paper space properties shows the project's default sheet on A4, landscape");
        s.ChooseMenu("Settings>Paper space properties");
        HWND hPage = s.WaitForDialog(DLG_XAML);
        s.WaitUntil(
            [hPage] {
                // The box may not be found yet on early polls, hence the null test before its
                // selection is read.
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
        // One press of Down goes from 12 to 15: the next entry in the box, not the next number.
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
        // Clearing flag 0 must leave the other bits of the set alone; flag 4 stands for them here.
        s.OnUi([] { EXPECT_TRUE(settings().m_PanelTypes.IsFlagSet(4)) << "the profile panel stays"; });

        s.Step("The profile view's options: the first box is its vertical overall dimension");
        // Without this, the wait after the Space below could succeed on a value that was already
        // true.
        s.OnUi([] { ASSERT_FALSE(settings().m_ProfileView.m_bVerticalOverall); });
        vTabTo(s, hPage, L"ProfileViewOptionsToggle");
        s.PressKey(VK_SPACE);
        s.WaitUntil([hPage] { return pPageElement(hPage, L"ProfileViewOptions")->GetVisibility() == KvVisibility::Visible; },
                    "the profile options are shown");
        vTabTo(s, hPage, L"ProfileViewCheck1");
        s.PressKey(VK_SPACE);
        s.WaitUntil([] { return settings().m_ProfileView.m_bVerticalOverall; }, "profiles get their vertical overall dimension");
        s.Screenshot("paper-space-profile-options");
        vTabTo(s, hPage, L"ProfileViewOptionsToggle");
        s.PressKey(VK_SPACE);
        s.WaitUntil([hPage] { return pPageElement(hPage, L"ProfileViewOptions")->GetVisibility() == KvVisibility::Collapsed; },
                    "the profile options are put away");

        s.Step("The add button's first entry: the default sheet has an extra cassette view");
        // The handler holds this by reference, so it is declared at scenario level, where it
        // outlives the page that is closed further down.
        bool bMenuOpen = false;
        s.OnUi([&] {
            // Attached before the key press, as an opening that came earlier would go unnoticed
            // and the wait would never end well.
            pPageElement(hPage, L"AddPanelButton")->GetFlyout()->AddHandler(
                L"Opening", [&bMenuOpen](IKvXamlElement*, KvXamlEventArgs&) { bMenuOpen = true; });
        });
        vTabTo(s, hPage, L"AddPanelButton");
        s.PressKey(VK_SPACE);
        // Down and Return are meant for the menu; sent before it opens, they could land on the
        // button.
        s.WaitUntil([&] { return bMenuOpen; }, "the add menu is open");
        s.PressKey(VK_DOWN);
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return settings().m_aPanels.size() == 1; }, "the default sheet has one extra panel");
        s.OnUi([] { EXPECT_EQ(settings().m_aPanels[0].m_nType, 0) << "a cassette view"; });
        s.Screenshot("paper-space-extra-panel");

        s.Step("Space on the new panel's toggle takes the panel away again");
        IKvXamlElement* pNew = nullptr;
        // pNew is read right after this call, which relies on OnUi returning only when the lambda
        // has run.
        s.OnUi([&] {
            // The first row was full with the five standard items and the
            // add button: the new item is its sixth, the button went on to
            // a row of its own.
            IKvXamlElement* pRow = pPageElement(hPage, L"FirstPanelRow");
            ASSERT_EQ(pRow->GetChildren().size(), 6u);
            pNew = pRow->GetChildren()[5]->GetChildren()[0];
        });
        // An ASSERT that fails inside the lambda leaves only the lambda. pNew is then still null,
        // and this check ends the scenario before the pointer is used.
        ASSERT_NE(pNew, nullptr);
        // The toggle is known by pointer, not by name, so the tabbing is done here instead of with
        // vTabTo. Focus is tested before each Tab, so none is sent if the toggle already has it,
        // and the limit of 40 keeps a missed toggle from looping forever.
        for (int i = 0; i < 40; ++i)
        {
            bool bThere = false;
            s.OnUi([&] { bThere = pNew->HasFocus(); });
            if (bThere)
                break;
            s.PressKey(VK_TAB);
        }
        s.PressKey(VK_SPACE);
        s.WaitUntil([] { return settings().m_aPanels.empty(); }, "the extra panel is gone");
        // The settings and the page are waited for separately. With the extra item gone, the five
        // standard items hold indexes 0 to 4 and the button is back in the first row at 5.
        s.WaitUntil(
            [hPage] {
                IKvXamlElement* pButton = pPageElement(hPage, L"AddPanelButton");
                return pButton->GetParentElement() == pPageElement(hPage, L"FirstPanelRow") &&
                       pButton->GetParentElement()->IndexOfChild(pButton) == 5;
            },
            "its item is off the page");

        s.Step("Escape closes the page; the settings stay");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(DLG_XAML);
        HWND hMain = s.MainWindow();
        // A modal dialog disables its owner, so the main window has to be enabled again before the
        // exit can be worked through it.
        s.WaitUntil([hMain] { return ::IsWindowEnabled(hMain) != FALSE; }, "the main window takes input again");
        s.OnUi([] {
            // Read again after closing, to show that Escape doesn't roll back what the page has
            // already written.
            EXPECT_EQ(settings().m_nPaperSize, SIZE_A5);
            EXPECT_FALSE(settings().m_bLandscape);
        });

        vExitDiscardingChanges(s);
    });
}
