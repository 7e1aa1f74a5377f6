// A first start with empty settings: where its window goes, and the three
// ways out of the program.
#include "app/scenarios/ScenarioSupport.h"

#include "dialogs/SplashWnd.h"
#include "platform/win32/ui/WinUser.h"

#include <chrono>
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
