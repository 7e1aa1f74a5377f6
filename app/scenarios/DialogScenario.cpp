// Dialogs and message boxes of the real program answered from the keyboard,
// as a user answers them: a box over a dialog over the main window, each
// level taking its keys and giving the focus back to the one below.
#include "app/scenarios/ScenarioSupport.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

namespace dialogscenario
{
enum : int
{
    DLG_NEW = 242,
    NEW_PROJECT_NAME = 1053,
};
} // namespace dialogscenario

TEST(Dialogs, ABoxOverTheNewDialogTakesReturnAndTheDialogEscape)
{
    vRunScenario("DialogsBoxOverDialog", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);

        s.Step("File > New...");
        s.ChooseMenu("File>New...");
        HWND hNew = s.WaitForDialog(dialogscenario::DLG_NEW);

        s.Step("Type a project name longer than a project may have and press Return");
        s.TypeInto(hNew, dialogscenario::NEW_PROJECT_NAME, CString('a', 81));
        s.PressKey(VK_RETURN);
        s.WaitForMessageBox("Project name may contain up to 80 characters");

        s.Step("Return closes the box; the New dialog stays, its name field has the focus");
        s.PressKey(VK_RETURN);
        s.WaitUntil(
            [hNew] {
                return ::IsWindow(hNew) && ::IsWindowEnabled(hNew) &&
                       ::GetFocus() == ::GetDlgItem(hNew, dialogscenario::NEW_PROJECT_NAME);
            },
            "the New dialog is back with the focus in the project name");
        if (s.MessageBoxShown())
            s.Fail("the box is still shown after Return");

        s.Step("Escape closes the New dialog and gives the main window back");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(dialogscenario::DLG_NEW);
        HWND hMain = s.MainWindow();
        s.WaitUntil([hMain] { return ::IsWindowEnabled(hMain) != FALSE; }, "the main window takes input again");

        vExitDiscardingChanges(s);
    });
}
