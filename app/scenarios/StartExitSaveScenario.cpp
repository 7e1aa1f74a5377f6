// Every way out of the program with changed projects open asks about each
// of them: File > Exit, the main window's close box, Alt+F4, File > Close
// all and the desktop's log-out; with a window manager drawing the title
// bar and taking Alt+F4, and without one; for opened packages and for new
// projects made with or without the roof wizard. Yes keeps the changes in the
// project's package, No leaves the package as it was, Cancel keeps the
// program running with everything open. The packages are checked on disk
// afterwards, and opened again by a new start of the program.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "roof/RPlaneAr.h"
#include "views/KapView.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace startexitsave
{
namespace fs = std::filesystem;

std::string strBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A copy of the gable sample in a folder of this test that outlives the
// program's runs; empty when the build made no sample.
fs::path pathGableCopy(const char* pszFolder, const char* pszName)
{
    const fs::path sample = pathSamplePackage("gable.kqv");
    if (!fs::exists(sample))
        return {};
    const fs::path copy = pathScenarioOutputFolder(pszFolder) / pszName;
    fs::copy_file(sample, copy, fs::copy_options::overwrite_existing);
    return copy;
}

// The number of walls of each package, opened one after the other in a new
// start of the program.
void vCheckWallsAfterRestart(const char* pszName, const std::vector<std::pair<fs::path, INT_PTR>>& aExpected)
{
    vRunScenario(pszName, {"-nologo"}, [aExpected](CKvScenario& s) {
        vPassStartDialogs(s);
        for (const auto& [package, nWalls] : aExpected) {
            vOpenPackage(s, strProgramPath(package));
            s.Step(("The project " + package.filename().string() + " has what was kept of it").c_str());
            EXPECT_EQ(nActiveWalls(s), nWalls) << package.string();
        }
        vExitDiscardingChanges(s);
    });
}

// The number of walls the gable sample has.
constexpr INT_PTR kGableWalls = 5;

} // namespace startexitsave

TEST(StartExit, FileExitAndAltF4AskForEveryChangedProject)
{
    using namespace startexitsave;
    const fs::path a = pathGableCopy("exit-asks", "house-a.kqv"), b = pathGableCopy("exit-asks", "house-b.kqv");
    if (a.empty())
        GTEST_SKIP() << "the build made no sample package";
    const std::string strOriginal = strBytes(a);
    vRunScenario("StartExitAsksEach", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(a));
        ASSERT_EQ(nActiveWalls(s), kGableWalls);
        vAddTwoWallsToTheGableHouse(s);
        vOpenPackage(s, strProgramPath(b));
        vAddTwoWallsToTheGableHouse(s);

        s.Step("File > Exit asks about the first changed project; Cancel keeps the program and both projects");
        s.ChooseMenu("File>Exit");
        EXPECT_NE(s.WaitForMessageBox("Save changes to").Find("house-a"), -1);
        s.Screenshot("exit-asks");
        s.AnswerMessageBox(IDCANCEL);
        s.WaitUntil([] { return AfxGetApp()->m_pMainWnd != nullptr && AfxGetApp()->GetOpenDocumentCount() == 2; },
                    "the program runs on with both projects");
        EXPECT_FALSE(s.HasEnded());
        EXPECT_TRUE(strBytes(a) == strOriginal);
        EXPECT_TRUE(strBytes(b) == strOriginal);

        s.Step("Alt+F4 asks about each changed project: Yes keeps the first, No drops the second");
        s.PressKey(VK_F4, KV_MOD_ALT);
        EXPECT_NE(s.WaitForMessageBox("Save changes to").Find("house-a"), -1);
        s.AnswerMessageBox(IDYES);
        EXPECT_NE(s.WaitForMessageBox("Save changes to").Find("house-b"), -1);
        s.AnswerMessageBox(IDNO);
        s.WaitForExit();
    });
    EXPECT_TRUE(strBytes(a) != strOriginal) << "Yes keeps the changes in the package";
    EXPECT_TRUE(bWholePackage(a));
    EXPECT_TRUE(strBytes(b) == strOriginal) << "No leaves the package as it was";
    vCheckWallsAfterRestart("StartExitAsksEachAgain", {{a, kGableWalls + 2}, {b, kGableWalls}});
}

TEST(StartExit, TheCloseButtonAsksAndNoLeavesThePackageAsItWas)
{
    using namespace startexitsave;
    const fs::path c = pathGableCopy("exit-close-box", "house-c.kqv");
    if (c.empty())
        GTEST_SKIP() << "the build made no sample package";
    const std::string strOriginal = strBytes(c);
    vRunScenario("StartExitCloseBoxAsks", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(c));
        vAddTwoWallsToTheGableHouse(s);
        s.Step("The close request of the main window (the toolkit's close event) asks; No drops the changes");
        s.CloseWindow(s.MainWindow());
        vAnswerSaveQuestion(s, IDNO);
        s.WaitForExit();
    });
    EXPECT_TRUE(strBytes(c) == strOriginal);
}

TEST(StartExit, FileCloseAllAsksForEveryChangedProject)
{
    using namespace startexitsave;
    const fs::path d = pathGableCopy("exit-close-all", "house-d.kqv"), e = pathGableCopy("exit-close-all", "house-e.kqv");
    if (d.empty())
        GTEST_SKIP() << "the build made no sample package";
    const std::string strOriginal = strBytes(d);
    vRunScenario("StartExitCloseAll", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(d));
        vAddTwoWallsToTheGableHouse(s);
        vOpenPackage(s, strProgramPath(e));
        vAddTwoWallsToTheGableHouse(s);
        s.Step("File > Close all: Yes keeps the first project's changes, No drops the second's");
        s.ChooseMenu("File>Close all");
        EXPECT_NE(s.WaitForMessageBox("Save changes to").Find("house-d"), -1);
        s.AnswerMessageBox(IDYES);
        EXPECT_NE(s.WaitForMessageBox("Save changes to").Find("house-e"), -1);
        s.AnswerMessageBox(IDNO);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "every project is closed");
        EXPECT_FALSE(s.HasEnded()) << "the program runs on";
        s.Step("File > Exit with nothing open: no question");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
    EXPECT_TRUE(strBytes(d) != strOriginal);
    EXPECT_TRUE(bWholePackage(d));
    EXPECT_TRUE(strBytes(e) == strOriginal);
    vCheckWallsAfterRestart("StartExitCloseAllAgain", {{d, kGableWalls + 2}, {e, kGableWalls}});
}

// With a window manager the title bar and Alt+F4 are the desktop's: the
// window manager sends the close request. The menu's ways ask there too.
TEST(StartExit, WithAWindowManagerTheTitleBarAndAltF4Ask)
{
    using namespace startexitsave;
    const fs::path f = pathGableCopy("exit-wm", "house-f.kqv");
    if (f.empty())
        GTEST_SKIP() << "the build made no sample package";
    const std::string strOriginal = strBytes(f);
    vRunScenarioOnDesktop("StartExitWindowManager", {"-nologo"}, true, false, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(f));
        vAddTwoWallsToTheGableHouse(s);
        s.Step("A click on the close box of the window manager's title bar asks; Cancel keeps the program");
        s.ClickTitleBarClose(s.MainWindow());
        s.WaitForMessageBox("Save changes to");
        s.Screenshot("title-bar-close-asks");
        s.AnswerMessageBox(IDCANCEL);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the project stays open");
        EXPECT_FALSE(s.HasEnded());
        s.Step("File > Close all and File > Exit ask as well; Cancel keeps the project open each time");
        s.ChooseMenu("File>Close all");
        s.WaitForMessageBox("Save changes to");
        s.AnswerMessageBox(IDCANCEL);
        s.ChooseMenu("File>Exit");
        s.WaitForMessageBox("Save changes to");
        s.AnswerMessageBox(IDCANCEL);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the project stays open");
        EXPECT_FALSE(s.HasEnded());
        EXPECT_TRUE(strBytes(f) == strOriginal);
        s.Step("Alt+F4, which the window manager takes, asks; Yes keeps the changes");
        s.DesktopKeys("alt+F4");
        s.WaitForMessageBox("Save changes to");
        s.AnswerMessageBox(IDYES);
        s.WaitForExit();
    });
    EXPECT_TRUE(strBytes(f) != strOriginal);
    EXPECT_TRUE(bWholePackage(f));
}

// A new project, never saved, with a house from the roof wizard: Alt+F4
// with a window manager asks about it like any other, and Yes keeps the
// house in the project's package, which a new start opens.
TEST(StartExit, ANewRoofWizardHouseIsKeptByYesToAltF4)
{
    using namespace startexitsave;
    const fs::path kept = pathScenarioOutputFolder("exit-wizard") / "quithouse.kqv";
    fs::remove(kept);
    vRunScenarioOnDesktop("StartExitWizardHouse", {"-nologo"}, true, false, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vNewHouseWithTheRoofWizard(s, "quithouse", nullptr);
        CString strPath;
        s.OnUi([&] { strPath = pGetActiveDoc()->GetPathName(); });
        const fs::path package = KvToHostPath(strPath);
        s.Screenshot("wizard-house");
        s.Step("Alt+F4 asks about the new house; Yes keeps it");
        s.DesktopKeys("alt+F4");
        EXPECT_NE(s.WaitForMessageBox("Save changes to").Find("quithouse"), -1);
        s.AnswerMessageBox(IDYES);
        s.WaitForExit();
        // The project's folder is this run's own; a copy goes where the next start finds it.
        EXPECT_TRUE(bWholePackage(package));
        fs::copy_file(package, kept, fs::copy_options::overwrite_existing);
    });
    ASSERT_TRUE(fs::exists(kept));
    vRunScenario("StartExitWizardHouseAgain", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(kept));
        s.Step("The house is there: its walls and its roof");
        EXPECT_EQ(nActiveWalls(s), 4);
        s.OnUi([] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), 0); });
        vExitDiscardingChanges(s);
    });
}

// The desktop's log-out: the session manager asks the program, which asks
// about each changed project; Cancel cancels the log-out, Yes lets the
// session end with the changes kept. Alike with a window manager on the
// desktop and without one.
TEST(StartExit, LoggingOutAsksAndCancelKeepsTheSession)
{
    using namespace startexitsave;
    for (const bool bWindowManager : {true, false})
    {
        SCOPED_TRACE(bWindowManager ? "with a window manager" : "without a window manager");
        const fs::path g = pathGableCopy(bWindowManager ? "exit-logout" : "exit-logout-bare", "house-g.kqv");
        if (g.empty())
            GTEST_SKIP() << "the build made no sample package";
        const std::string strOriginal = strBytes(g);
        vRunScenarioOnDesktop(bWindowManager ? "StartExitLogOut" : "StartExitLogOutBare", {"-nologo"},
                              bWindowManager, true, [&](CKvScenario& s) {
            vPassStartDialogs(s);
            vOpenPackage(s, strProgramPath(g));
            vAddTwoWallsToTheGableHouse(s);
            s.Step("Log out: the changed project is asked about; Cancel cancels the log-out");
            s.LogOut();
            s.WaitForMessageBox("Save changes to");
            s.Screenshot("log-out-asks");
            s.AnswerMessageBox(IDCANCEL);
            EXPECT_FALSE(s.SessionEnds()) << "the program cancelled the log-out";
            EXPECT_FALSE(s.HasEnded());
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the project stays open");
            EXPECT_TRUE(strBytes(g) == strOriginal);
            s.Step("Log out again: Yes keeps the changes and the session ends");
            s.LogOut();
            s.WaitForMessageBox("Save changes to");
            s.AnswerMessageBox(IDYES);
            EXPECT_TRUE(s.SessionEnds());
            s.WaitForExit();
        });
        EXPECT_TRUE(strBytes(g) != strOriginal);
        EXPECT_TRUE(bWholePackage(g));
        vCheckWallsAfterRestart(bWindowManager ? "StartExitLogOutAgain" : "StartExitLogOutBareAgain",
                                {{g, kGableWalls + 2}});
    }
}

// A new project from the standard template, without the roof wizard and
// never saved, given two walls by importing a design script: File > Exit
// asks about them like any other work, and Yes keeps them in the project's
// package, which a new start opens.
TEST(StartExit, ANewProjectWithoutTheWizardIsKeptByYesToFileExit)
{
    using namespace startexitsave;
    const fs::path folder = pathScenarioOutputFolder("exit-new-project");
    const fs::path kept = folder / "plainhouse.kqv";
    fs::remove(kept);
    std::ofstream(folder / "walls.kqi", std::ios::binary)
        << "SetWallType \"Outer wall 150\"\r\nStartWall 0.00,0.00\r\nEndWall 6000.00,0.00\r\n"
           "StartWall 6000.00,0.00\r\nEndWall 6000.00,4000.00\r\n";
    vRunScenarioOnDesktop("StartExitNewProject", {"-nologo"}, true, false, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("File > New... without the roof wizard, the standard template");
        vNewProjectFromTemplate(s, "plainhouse", "standard.kqt");
        s.WaitUntil(
            [] {
                return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr &&
                       pGetActiveDoc()->GetPathName().Find("plainhouse") >= 0;
            },
            "the new project is open in its plan window");
        s.Step("File > Import > General..., the design script of two walls, placed at 0,0");
        s.ChooseMenu("File>Import>General...");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.SelectComboItem(hOpen, SCENARIO_FILE_DIALOG_TYPES, "Roof import (*.kqi)");
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "walls.kqi"));
        s.ClickControl(hOpen, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        vWaitForPrompt(s, "Specify reference point");
        vTypeIntoCommandToolbar(s, "0,0");
        s.WaitUntil([] { return pGetActiveDoc()->pGetWallAr()->GetSize() == 2; }, "two walls");
        s.PressKey(VK_ESCAPE);
        CString strPath;
        s.OnUi([&] { strPath = pGetActiveDoc()->GetPathName(); });
        const fs::path package = KvToHostPath(strPath);
        s.Step("File > Exit asks about the new project; Yes keeps it");
        s.ChooseMenu("File>Exit");
        EXPECT_NE(s.WaitForMessageBox("Save changes to").Find("plainhouse"), -1);
        s.AnswerMessageBox(IDYES);
        s.WaitForExit();
        // The project's folder is this run's own; a copy goes where the next start finds it.
        EXPECT_TRUE(bWholePackage(package));
        fs::copy_file(package, kept, fs::copy_options::overwrite_existing);
    });
    ASSERT_TRUE(fs::exists(kept));
    vCheckWallsAfterRestart("StartExitNewProjectAgain", {{kept, 2}});
}

// File > Close all with Ctrl and Shift held saves every project without
// asking whether to: each package takes its changes. With the quotation
// kept up to date on every save the quote question comes for each designed
// project; No and Yes each let the save go on, and Yes has the trusses'
// design files written whole with their quote information. With Shift
// alone nothing is kept and nothing is asked.
TEST(StartExit, CloseAllWithCtrlAndShiftHeldKeepsEveryProjectAndAsksAboutItsQuote)
{
    using namespace startexitsave;
    if (!fs::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build made no sample package";
    const fs::path kept = pathDesignedGableHouse("exit-close-all-held", "kept.kqv");
    const fs::path updated = pathDesignedGableHouse("exit-close-all-held", "updated.kqv");
    const fs::path dropped = pathDesignedGableHouse("exit-close-all-held", "dropped.kqv");
    const std::string strDropped = strBytes(dropped);
    vRunScenario("StartExitCloseAllHeld", {"-nologo"}, [&](CKvScenario& s) {
        std::vector<std::string> aAsked;
        vPassStartDialogs(s);
        s.OnUi([] { WritePrivateProfileString("Quote", "AutoExport", "1", CKapApp::strGetIniPath(TRUE)); });
        for (const fs::path& package : {kept, updated}) {
            vOpenPackage(s, strProgramPath(package));
            vAddTwoWallsToTheGableHouse(s);
        }
        s.Step("File > Close all with Ctrl and Shift held: only the quote question, No for one, Yes for the other");
        s.ChooseMenu("File>Close all", KV_MOD_CTRL | KV_MOD_SHIFT);
        for (int i = 0; i < 2; ++i) {
            s.WaitForMessageBox("Update quote information for trusses?");
            CString strSaved;
            s.OnUi([&] { strSaved = pGetActiveDoc()->GetPathName(); });
            const bool bUpdate = strSaved.Find("updated") >= 0;
            aAsked.push_back(bUpdate ? "updated" : "kept");
            s.AnswerMessageBox(bUpdate ? IDYES : IDNO);
        }
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "every project is closed");
        EXPECT_FALSE(s.MessageBoxShown()) << "no question whether to save";
        std::sort(aAsked.begin(), aAsked.end());
        EXPECT_EQ(aAsked, (std::vector<std::string> {"kept", "updated"})) << "asked once for each project";

        s.Step("File > Close all with Shift alone: the changes go without a question");
        vOpenPackage(s, strProgramPath(dropped));
        vAddTwoWallsToTheGableHouse(s);
        s.ChooseMenu("File>Close all", KV_MOD_SHIFT);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        EXPECT_FALSE(s.MessageBoxShown());
        vExitDiscardingChanges(s);
    });
    // Yes has the quote information of the trusses written whole into their
    // design files (the package takes them); No leaves them as they were.
    for (const auto& [package, bWhole] : {std::pair {kept, false}, std::pair {updated, true}}) {
        int nStatus = -1;
        const std::string strDesign = strRunCommand(
            "/usr/bin/python3 -c \"import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('T1.zqi')"
            ".decode('latin-1'))\" '" + package.string() + "'",
            nStatus);
        ASSERT_EQ(nStatus, 0) << strDesign;
        EXPECT_EQ(strDesign.find("\r\nID=") != std::string::npos, bWhole) << package << "\n" << strDesign;
    }
    EXPECT_TRUE(bWholePackage(kept));
    EXPECT_TRUE(bWholePackage(updated));
    EXPECT_TRUE(strBytes(dropped) == strDropped);
    vCheckWallsAfterRestart("StartExitCloseAllHeldAgain",
                            {{kept, kGableWalls + 2}, {updated, kGableWalls + 2}, {dropped, kGableWalls}});
}
