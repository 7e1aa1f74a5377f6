// The roof settings page of a new project started with the roof wizard, as
// a user works it from the keyboard: its controls are there, Tab walks them,
// Space unlocks the wall type and ticks, the arrows pick, and the page's
// values follow.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "truss/Truss.h"

#include "dialogs/XamlDialog.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"

#include <gtest/gtest.h>

namespace xamlscenario
{
enum : int
{
    DLG_NEW = 242,
    NEW_PROJECT_NAME = 1053,
    NEW_USE_ROOF_WIZARD = 1142,
    FILE_DIALOG = 32513,
    FILE_DIALOG_NAME = 1152,
    DLG_XAML = 1882,
};

CMainFrame* pFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// The island of the main window's band that has the keyboard, -1 for none,
// -2 without a band. Asks on the program's thread.
int nFocusedBandIsland()
{
    CMainFrame* p = pFrame();
    return p != nullptr && p->m_nIsland1 >= 0 ? p->pGetIslandHost()->nGetFocusedIsland() : -2;
}

// The keyboard handed back to the band, as an island leaving it does, then
// the Down arrow into the tab strip.
void vDownIntoTheTabStrip(CKvScenario& s)
{
    HWND hBand = nullptr;
    s.OnUi([&] {
        if (CMainFrame* p = pFrame()) {
            hBand = p->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST].GetSafeHwnd();
            ::SetFocus(hBand);
        }
    });
    s.WaitUntil([hBand] { return hBand != nullptr && ::GetFocus() == hBand; }, "the band has the keyboard");
    s.PressKey(VK_DOWN);
    s.WaitUntil([] { return nFocusedBandIsland() >= 0 && nFocusedBandIsland() == pFrame()->m_nIsland1; },
                "a control of the tab strip has the keyboard");
}
} // namespace xamlscenario

TEST(Xaml, TheRoofSettingsPageOfANewProjectTakesKeyboardInput)
{
    using namespace xamlscenario;
    vRunScenario("XamlRoofSettings", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);

        s.Step("File > New... with the roof wizard on");
        s.ChooseMenu("File>New...");
        HWND hNew = s.WaitForDialog(DLG_NEW);
        s.TypeInto(hNew, NEW_PROJECT_NAME, "xamlpage");
        bool bWizard = false;
        s.OnUi([&] { bWizard = ::IsDlgButtonChecked(hNew, NEW_USE_ROOF_WIZARD) == BST_CHECKED; });
        if (!bWizard)
            s.ClickControl(hNew, NEW_USE_ROOF_WIZARD);
        s.ClickControl(hNew, IDOK);

        s.Step("Take the standard template");
        HWND hOpen = s.WaitForDialog(FILE_DIALOG);
        s.TypeInto(hOpen, FILE_DIALOG_NAME, "standard.kqt");
        s.ClickControl(hOpen, IDOK);

        s.Step("The roof settings page shows its wall type controls");
        HWND hPage = s.WaitForDialog(DLG_XAML);
        s.WaitUntil(
            [hPage] {
                IKvXamlElement* p = pPageElement(hPage, L"WallTypeCombo");
                return p && p->GetSelectedIndex() >= 0 && pPageElement(hPage, L"UnlockToggle") != nullptr;
            },
            "the walls page is shown with a wall type chosen");
        s.Screenshot("roof-settings-walls");

        s.Step("Tab to the lock and press Space: the wall type can be edited");
        vTabTo(s, hPage, L"UnlockToggle");
        s.PressKey(VK_SPACE);
        s.WaitUntil(
            [hPage] {
                return pPageElement(hPage, L"UnlockToggle")->GetIsChecked() == std::optional<bool>(true) &&
                       pPageElement(hPage, L"CavityCheck")->GetIsEnabled();
            },
            "the wall type is unlocked");

        s.Step("Tab to the kind and pick the next one with the arrow key");
        vTabTo(s, hPage, L"KindCombo");
        int nKind = -1;
        s.OnUi([&] { nKind = pPageElement(hPage, L"KindCombo")->GetSelectedIndex(); });
        s.PressKey(VK_DOWN);
        s.WaitUntil([&] { return pPageElement(hPage, L"KindCombo")->GetSelectedIndex() == nKind + 1; },
                    "the next kind is chosen");

        s.Step("Tab to the cavity check box and tick it: the cavity dimensions show");
        s.WaitUntil([hPage] { return pPageElement(hPage, L"CavityCheck")->GetIsEnabled(); }, "the kind allows a cavity");
        vTabTo(s, hPage, L"CavityCheck");
        s.PressKey(VK_SPACE);
        s.WaitUntil(
            [hPage] {
                return pPageElement(hPage, L"CavityCheck")->GetIsChecked() == std::optional<bool>(true) &&
                       pPageElement(hPage, L"Distance3Text")->GetVisibility() == KvVisibility::Visible;
            },
            "the cavity wall's dimensions are shown");
        s.Screenshot("roof-settings-cavity");

        s.Step("Escape leaves the wizard");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(DLG_XAML);
        HWND hMain = s.MainWindow();
        s.WaitUntil([hMain] { return ::IsWindowEnabled(hMain) != FALSE; }, "the main window takes input again");

        vExitDiscardingChanges(s);
    });
}

// The main window's band of XAML content takes the keyboard in as a dialog
// does its islands, from its own windows only: the plan keeps its Tab.
TEST(Xaml, AnArrowInTheDocumentBandEntersTheTabStripWhileTabInThePlanStaysInThePlan)
{
    const std::filesystem::path gable = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(gable))
        GTEST_SKIP() << "the build made no sample packages";
    const CString strGable = strProgramPath(gable);
    vRunScenario("XamlBandKeys", {"-nologo"}, [strGable](CKvScenario& s) {
        using namespace xamlscenario;
        vPassStartDialogs(s);
        vOpenPackage(s, strGable);
        const HWND hView = s.ActiveView();
        auto bFocusInPlan = [hView] {
            const HWND hFocus = ::GetFocus();
            return hView != nullptr && (hFocus == hView || ::IsChild(hView, hFocus));
        };

        s.Step("Click into the plan beside the house, then Tab: the plan keeps the keyboard");
        s.Click(hView, POINT {10, 10});
        s.WaitUntil(bFocusInPlan, "the plan has the keyboard");
        s.PressKey(VK_TAB);
        bool bStayed = false;
        s.OnUi([&] { bStayed = bFocusInPlan() && nFocusedBandIsland() < 0; });
        if (!bStayed)
            s.Fail("Tab in the plan took the keyboard out of it");

        s.Step("The keyboard handed back to the band, as an island leaves it: the Down arrow enters the tab strip");
        vDownIntoTheTabStrip(s);
        s.Screenshot("tab-strip-focused");

        s.Step("File > Exit");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

// A key typed in the band's tab strip is the strip's: the main window's keys
// stay out of it, so Del there deletes nothing the plan has picked, while
// the same key in the plan deletes as before. The menus' shortcuts are not
// the strip's: Ctrl+Z typed there still undoes.
TEST(Xaml, DelInTheTabStripLeavesThePlansPickedTrussWhileDelInThePlanDeletesItAndCtrlZThereUndoes)
{
    const std::filesystem::path gable = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(gable))
        GTEST_SKIP() << "the build made no sample packages";
    const CString strGable = strProgramPath(gable);
    vRunScenario("XamlBandOwnKeys", {"-nologo"}, [strGable](CKvScenario& s) {
        using namespace xamlscenario;
        vPassStartDialogs(s);
        vOpenPackage(s, strGable);
        auto bPicked = [] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pTruss = pTrussStandingAtX(3000);
            CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
            for (INT_PTR i = 0; pTruss != nullptr && pSelection != nullptr && i < pSelection->GetSize(); ++i)
                if (pSelection->GetAt(i) == pTruss)
                    return true;
            return false;
        };
        const HWND hView = s.ActiveView();

        s.Step("Pick a truss in the plan");
        s.Click(hView, ptPlanToView(s, 3000, 4000));
        s.WaitUntil(bPicked, "the truss is picked");

        s.Step("The keyboard in the tab strip, Del: the picked truss stays");
        vDownIntoTheTabStrip(s);
        s.PressKey(VK_DELETE);
        bool bKept = false;
        s.OnUi([&] { bKept = pTrussStandingAtX(3000) != nullptr && bPicked(); });
        if (!bKept)
            s.Fail("Del in the tab strip deleted the truss the plan had picked");
        s.Screenshot("del-in-tab-strip");

        s.Step("Back in the plan, Del deletes the picked truss");
        s.Click(hView, POINT {10, 10});
        s.WaitUntil([hView] { return ::GetFocus() == hView || ::IsChild(hView, ::GetFocus()); }, "the plan has the keyboard");
        s.WaitUntil(bPicked, "the truss is still picked");
        s.PressKey(VK_DELETE);
        s.WaitUntil([] { return pTrussStandingAtX(3000) == nullptr; }, "the truss is deleted");

        s.Step("The keyboard in the tab strip again, Ctrl+Z: the deletion is undone");
        vDownIntoTheTabStrip(s);
        s.PressKey('Z', KV_MOD_CTRL);
        s.WaitUntil([] { return pTrussStandingAtX(3000) != nullptr; }, "Ctrl+Z in the tab strip brought the truss back");
        s.Screenshot("ctrl-z-in-tab-strip");

        vExitDiscardingChanges(s);
    });
}
