// The main road of a user: open a house, edit it, keep it, quit. Its steps
// grow with the program; each is one user step so that a failure names it.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The gable house the build makes from its design script, as the program
// names host files (drive Z: is the host's root).
std::filesystem::path pathGableSample()
{
    return std::filesystem::current_path() / "samples" / "gable.kqv";
}

CString strProgramPath(const std::filesystem::path& path)
{
    CString str = ("Z:" + path.string()).c_str();
    str.Replace('/', '\\');
    return str;
}

enum : int
{
    FILE_DIALOG = 32513,
    FILE_DIALOG_NAME = 1152,
};

// File > Open..., the package's name typed into the open dialog, Open.
void vOpenPackage(CKvScenario& s, const CString& strPath)
{
    s.Step("File > Open...");
    s.ChooseMenu("File>Open...");
    s.Step("Type the package's name into the open dialog and open it");
    HWND hOpen = s.WaitForDialog(FILE_DIALOG);
    s.TypeInto(hOpen, FILE_DIALOG_NAME, strPath);
    s.ClickControl(hOpen, IDOK);
    s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the project is open");
}
} // namespace

TEST(MainRoad, OpenTheGableSampleAndExit)
{
    const std::filesystem::path sample = pathGableSample();
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strSample = strProgramPath(sample);
    vRunScenario("MainRoad", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);

        vOpenPackage(s, strSample);
        s.Screenshot("opened");

        // Drawing walls, selecting, moving, undo and redo, another wall
        // type, the package export, closing, opening the package again and
        // comparing the model follow here as those commands reach the menus.

        s.Step("File > Exit with the project open");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

TEST(MainRoad, TheCloseButtonWithAProjectOpenEndsTheProgram)
{
    const std::filesystem::path sample = pathGableSample();
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strSample = strProgramPath(sample);
    vRunScenario("MainRoadCloseButton", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strSample);
        s.Step("Click the main window's close button");
        s.CloseWindow(s.MainWindow());
        s.WaitForExit();
    });
}
