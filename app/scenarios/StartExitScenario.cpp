// A first start with empty settings: where its window goes, and the three
// ways out of the program.
#include "app/scenarios/ScenarioSupport.h"

#include "platform/win32/ui/WinUser.h"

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
