// A first start with empty settings: where its window goes, and the three
// ways out of the program.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "dialogs/SplashWnd.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/ui/WinUser.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

TEST(StartExit, FileExitEndsTheProgram)
{
    vRunScenario("StartExitMenu", {}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("File > Exit");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

TEST(StartExit, TheCloseButtonEndsTheProgram)
{
    vRunScenario("StartExitCloseButton", {}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("Click the main window's close button");
        s.CloseWindow(s.MainWindow());
        s.WaitForExit();
    });
}

TEST(StartExit, AltF4EndsTheProgram)
{
    vRunScenario("StartExitAltF4", {}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("Press Alt+F4");
        s.PressKey(VK_F4, KV_MOD_ALT);
        s.WaitForExit();
    });
}

// A second start in another folder names a package relative to that
// folder: the running copy, whose own folder is another, opens that very
// package.
TEST(StartExit, ASecondStartFromAnotherFolderHandsOverThePackageItNamesRelatively)
{
    namespace fs = std::filesystem;
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path folder = pathScenarioOutputFolder("hand-over-relative");
    fs::create_directories(folder / "samples");
    fs::copy_file(sample, folder / "samples" / "barn.kqv", fs::copy_options::overwrite_existing);
    vRunScenario("HandOverRelative", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("In another folder, a second start with samples/barn.kqv hands it to this one");
        const fs::path program = fs::canonical("/proc/self/exe").parent_path() / "KapViewer";
        int nStatus = -1;
        const std::string strSecond =
            strRunCommand("cd '" + folder.string() + "' && '" + program.string() + "' samples/barn.kqv", nStatus);
        EXPECT_EQ(nStatus, 0) << strSecond;
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the handed-over package is open");
        CString strPath;
        s.OnUi([&] { strPath = pGetActiveDoc()->GetPathName(); });
        EXPECT_EQ(strPath.CompareNoCase(strProgramPath(folder / "samples" / "barn.kqv")), 0) << (LPCTSTR)strPath;
        EXPECT_FALSE(s.MessageBoxShown());
        vExitDiscardingChanges(s);
    });
}

// The first start has no placement to restore: the main window is shown
// maximised, over the whole screen, also where no window manager runs.
TEST(StartExit, AFirstStartFillsTheScreen)
{
    vRunScenario("StartExitPlacement", {}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The main window covers the screen");
        RECT rc{};
        WINDOWPLACEMENT wp{};
        int cx = 0, cy = 0;
        HWND hMain = s.MainWindow();
        s.OnUi([&] {
            ::GetWindowRect(hMain, &rc);
            wp.length = sizeof(wp);
            ::GetWindowPlacement(hMain, &wp);
            cx = ::GetSystemMetrics(SM_CXSCREEN);
            cy = ::GetSystemMetrics(SM_CYSCREEN);
        });
        EXPECT_EQ(wp.showCmd, UINT(SW_SHOWMAXIMIZED));
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.right - rc.left, cx);
        EXPECT_EQ(rc.bottom - rc.top, cy);
        s.Step("File > Exit");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

// The quick reference comes up while the splash is still shown behind it: a
// click on its Close button half a second later is the user's answer to it,
// not a wish to see the splash go, and must close it the first time.
TEST(StartExit, TheQuickReferenceClosesOnTheFirstClickWhileTheSplashIsStillUp)
{
    vRunScenario("StartExitQuickRefEarly", {}, [](CKvScenario& s) {
        s.Step("Accept the end-user agreement");
        HWND hAgreement = s.WaitForDialog(SCENARIO_DLG_AGREEMENT);
        s.ClickControl(hAgreement, IDYES);
        s.WaitForDialogGone(SCENARIO_DLG_AGREEMENT);

        s.Step("Half a second after the quick reference appears, with the splash still up, click Close once: "
               "the quick reference closes and the splash goes");
        HWND hQuickRef = s.WaitForDialog(SCENARIO_DLG_QUICK_REFERENCE);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        bool bSplash = false;
        s.OnUi([&] { bSplash = CSplashWnd::pGetCurrent() != nullptr; });
        ASSERT_TRUE(bSplash) << "the splash went before the click: the case is not shown";
        s.ClickControl(hQuickRef, IDCANCEL);
        s.WaitForDialogGone(SCENARIO_DLG_QUICK_REFERENCE, 1500);
        s.OnUi([] { EXPECT_EQ(CSplashWnd::pGetCurrent(), nullptr); });

        s.Step("The next click, on File > Exit, ends the program");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

// Under a window manager a new box gets the keyboard only once the manager
// has framed it: Escape pressed the moment the quick reference shows still
// comes to the main window below, and must close the quick reference.
TEST(StartExit, EscapePressedAsTheQuickReferenceAppearsUnderAWindowManagerClosesIt)
{
    vRunScenarioOnDesktop("StartExitQuickRefEscape", {}, true, false, [](CKvScenario& s) {
        s.Step("Accept the end-user agreement");
        HWND hAgreement = s.WaitForDialog(SCENARIO_DLG_AGREEMENT);
        s.ClickControl(hAgreement, IDYES);
        s.WaitForDialogGone(SCENARIO_DLG_AGREEMENT);

        s.Step("Press Escape as soon as the quick reference is shown: it closes");
        s.WaitForDialog(SCENARIO_DLG_QUICK_REFERENCE);
        s.DesktopKeys("Escape");
        s.WaitForDialogGone(SCENARIO_DLG_QUICK_REFERENCE, 3000);

        s.Step("File > Exit ends the program");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

// The new interface has no menu bar and no classic toolbar: started with no
// project, its band's minimal toolbar is the user's only way to a project,
// and it must still be there after the last project closed.
namespace startexitnewui
{
struct BandFacts
{
    bool bMenuBar = true;
    bool bBandShown = false;
    bool bMinimal = false, bFull = false;
    int cyToolbarIsland = 0;
};

BandFacts band()
{
    BandFacts facts;
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return facts;
    facts.bMenuBar = ::GetMenu(pFrame->GetSafeHwnd()) != nullptr;
    facts.bBandShown = pFrame->m_wndToolBars[CMainFrame::TOOLBAR_XAML_HOST].IsWindowVisible() != FALSE;
    if (pFrame->m_nIsland2 < 0)
        return facts;
    CRXamlIslandHost* pHost = pFrame->pGetIslandHost();
    IKvXamlElement* pShown = pHost->pGetIslandContent(pFrame->m_nIsland2);
    facts.bMinimal = pShown != nullptr && pShown == pFrame->m_XamlToolbarMin;
    facts.bFull = pShown != nullptr && pShown == pFrame->m_XamlToolbar;
    CRect rc;
    if (HWND hIsland = pHost->hGetIslandWindow(pFrame->m_nIsland2); hIsland != nullptr && ::IsWindowVisible(hIsland))
    {
        ::GetWindowRect(hIsland, &rc);
        facts.cyToolbarIsland = rc.Height();
    }
    return facts;
}

void vExpectMinimalBand(CKvScenario& s)
{
    BandFacts facts;
    s.OnUi([&] { facts = band(); });
    EXPECT_FALSE(facts.bMenuBar) << "the new interface has no menu bar";
    EXPECT_TRUE(facts.bBandShown) << "the XAML band is shown";
    EXPECT_TRUE(facts.bMinimal) << "with no project the band shows the minimal toolbar";
    EXPECT_GT(facts.cyToolbarIsland, 0) << "the toolbar island is on the screen";
}

void vNewAndCancel(CKvScenario& s)
{
    s.Step("Click New on the minimal toolbar: File > New's dialog opens; Cancel");
    s.ClickButton(s.MainWindow(), "New");
    HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
    s.ClickControl(hNew, IDCANCEL);
    s.WaitForDialogGone(SCENARIO_DLG_NEW);
}
} // namespace startexitnewui

TEST(StartExit, InTheNewInterfaceTheMinimalToolbarReachesANewProjectWithNoProjectOpen)
{
    using namespace startexitnewui;
    vRunScenarioInNewInterface("StartExitNewInterface", {}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("No menu bar; the band shows the minimal toolbar");
        vExpectMinimalBand(s);
        s.Screenshot("new-interface-no-project");
        vNewAndCancel(s);

        s.Step("Open the gable house with the minimal toolbar's Open");
        const std::filesystem::path gable = pathSamplePackage("gable.kqv");
        ASSERT_TRUE(std::filesystem::exists(gable)) << "the build made no sample package";
        s.ClickButton(s.MainWindow(), "Open");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(gable));
        s.ClickControl(hOpen, IDOK);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the house is open");
        BandFacts facts;
        s.WaitUntil([&] { facts = band(); return facts.bFull; }, "the band shows the full toolbar");
        EXPECT_TRUE(facts.bBandShown);
        EXPECT_FALSE(facts.bMenuBar) << "no menu bar with a project open either";
        s.Screenshot("new-interface-project");

        s.Step("Close the house by its tab: the minimal toolbar comes back");
        CString strTab;
        s.OnUi([&] {
            auto* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
            if (CWnd* pChild = pMain != nullptr ? pMain->MDIGetActive() : nullptr)
                pChild->GetWindowText(strTab);
        });
        s.ClickTab(s.MainWindow(), strTab, true);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the house is closed");
        vExpectMinimalBand(s);
        s.Screenshot("new-interface-after-close");
        vNewAndCancel(s);

        s.Step("Alt+F4");
        s.PressKey(VK_F4, KV_MOD_ALT);
        s.WaitForExit();
    });
}
