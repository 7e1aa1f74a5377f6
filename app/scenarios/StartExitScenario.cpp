// A first start with empty settings, and the three ways out of the program.
#include "app/scenarios/ScenarioSupport.h"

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
