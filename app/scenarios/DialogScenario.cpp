// Dialogs and message boxes of the real program answered from the keyboard,
// as a user answers them: a box over a dialog over the main window, each
// level taking its keys and giving the focus back to the one below.
#include "app/scenarios/ScenarioSupport.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <vector>

namespace dialogscenario
{
enum : int
{
    DLG_NEW = 242,
    NEW_PROJECT_NAME = 1053,
    NEW_SUBDIRECTORY = 1055,
    NEW_PROJECT_FOLDER_SHOWN = 1054,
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

        using dialogscenario::NEW_PROJECT_FOLDER_SHOWN;
        using dialogscenario::NEW_PROJECT_NAME;
        using dialogscenario::NEW_SUBDIRECTORY;
        // Read on the program's thread, where the waits run their tests.
        const auto strText = [hNew](int nID) {
            HWND h = ::GetDlgItem(hNew, nID);
            const int n = h != nullptr ? ::GetWindowTextLength(h) : 0;
            std::vector<char> buf(size_t(n) + 1, 0);
            if (h != nullptr)
                ::GetWindowText(h, buf.data(), n + 1);
            return CString(buf.data());
        };
        const auto bShowsFolder = [strText](LPCTSTR lpszSubdirectory) {
            const CString strFolder = strText(NEW_PROJECT_FOLDER_SHOWN);
            const CString strEnd = CString("\\") + lpszSubdirectory;
            return strFolder.GetLength() > strEnd.GetLength() && strFolder.Right(strEnd.GetLength()) == strEnd;
        };
        const auto bOkOffered = [hNew] { return ::IsWindowEnabled(::GetDlgItem(hNew, IDOK)) != FALSE; };

        s.Step("A name of its own: the subdirectory follows it in lower case, the folder below ends in it");
        s.TypeInto(hNew, NEW_PROJECT_NAME, "Hall 7");
        s.WaitUntil([&] { return strText(NEW_SUBDIRECTORY) == "hall 7" && bShowsFolder("hall 7"); },
                    "subdirectory and folder follow the name");
        s.WaitUntil(bOkOffered, "OK is offered");

        s.Step("The subdirectory emptied: OK greys");
        s.ClickControl(hNew, NEW_SUBDIRECTORY);
        s.PressKey('A', KV_MOD_CTRL);
        s.PressKey(VK_DELETE);
        s.WaitUntil([&] { return !bOkOffered(); }, "OK is greyed without a subdirectory");

        s.Step("A subdirectory typed by hand: OK again, and a new name no longer moves it");
        s.TypeInto(hNew, NEW_SUBDIRECTORY, "sheds\\hall");
        s.WaitUntil([&] { return bOkOffered() && bShowsFolder("sheds\\hall"); }, "OK offered, the folder shown");
        s.TypeInto(hNew, NEW_PROJECT_NAME, "Barn");
        EXPECT_EQ(s.GetControlText(hNew, NEW_SUBDIRECTORY), CString("sheds\\hall"));

        s.Step("Escape closes the New dialog and gives the main window back");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(dialogscenario::DLG_NEW);
        HWND hMain = s.MainWindow();
        s.WaitUntil([hMain] { return ::IsWindowEnabled(hMain) != FALSE; }, "the main window takes input again");

        vExitDiscardingChanges(s);
    });
}
