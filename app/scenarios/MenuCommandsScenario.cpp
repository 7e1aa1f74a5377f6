// The main window's menu commands a user reaches every day, each chosen from
// its menu with the mouse: the drawing tools start and stop, the settings,
// file and list commands open their dialogs and close on Escape, and the
// view and edit switches change what they switch.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "mainframe/StatusBar.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RLayoutGrid.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "view3d/R3DView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <vector>
#include <filesystem>

namespace menucommandsscenario
{
// These numbers are the resource ids by which the scenario finds the windows: the PACK_ ids are
// controls of dialog 583, the CONFLICT_ ids controls of dialog 585. They have to stay equal to the
// ids in the program's dialog resources, or the waits for these dialogs run out.
enum : int
{
    DLG_PACK = 583,
    PACK_FROM = 1643,
    PACK_TO = 1644,
    PACK_LIST = 1645,
    PACK_SELECT_ALL = 1659,
    DLG_ARCHIVE_CONFLICT = 585,
    CONFLICT_RENAME = 1655,
    CONFLICT_NEW_NAME = 1656,
};

// Asked on the program's thread.
int nListRows(HWND hDlg, int nId)
{
    // A missing list gives -1 and an empty one 0, so a wait for a number of rows cannot take a
    // control that is not there for a list without rows.
    HWND hList = ::GetDlgItem(hDlg, nId);
    return hList != nullptr ? int(::SendMessage(hList, LVM_GETITEMCOUNT, 0, 0)) : -1;
}

// Asked on the program's thread.
CMainFrame* pFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

CRStatusBar* pStatusBar()
{
    // Gives nullptr both when there is no main window of this class and when its status bar is of
    // another class. The callers below use the result unchecked, so they ask only once the house
    // is open.
    CMainFrame* pMain = pFrame();
    return pMain != nullptr ? dynamic_cast<CRStatusBar*>(pMain->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
}

bool bStandardBarShown()
{
    // The bar is found by its show command, 32930, not by its place in the array. Null entries and
    // entries that have no toolbar yet are passed over. The result is false for a hidden bar and
    // also when no entry matches, so a false answer alone does not prove that the bar exists.
    for (INT_PTR i = 0; i < CMainFrame::m_aDockTools.GetSize(); ++i)
        if (CRToolInfo* p = CMainFrame::m_aDockTools[i]; p && p->nShowCommand == 32930 && p->pToolBar)
            return p->pToolBar->IsWindowVisible() != FALSE;
    return false;
}

// The top-level window over the main window that has the focus now: the
// dialog or sheet a command opened.
HWND hWindowOverMain()
{
    // GetActiveWindow answers for the thread that calls it, so this has to be asked on the
    // program's thread. It returns nullptr when nothing is active, when the main window itself is
    // active, or when the active window is hidden. The waits for "the dialog has gone" rely on
    // that second case.
    HWND hMain = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    HWND hActive = ::GetActiveWindow();
    return hActive != nullptr && hActive != hMain && ::IsWindowVisible(hActive) ? hActive : nullptr;
}

CString strCaption(HWND h)
{
    // The buffer starts zeroed, so a window without a caption, or one that has gone, gives an
    // empty string. A caption longer than 255 characters is cut to that length.
    char sz[256] = {};
    ::GetWindowText(h, sz, sizeof sz);
    return sz;
}

// Declared here because vOpenAndEscape calls it, while its body stands further down, next to the
// helpers for focus and visibility that it needs.
void vTabRound(CKvScenario& s, HWND hDlg, LPCTSTR lpszWhat);

// Chooses the item, waits for the window it opens, checks its caption,
// walks Tab round it and closes it with Escape.
void vOpenAndEscape(CKvScenario& s, LPCTSTR lpszPath, LPCTSTR lpszCaption)
{
    s.Step(CString(lpszPath) + " opens \"" + lpszCaption + "\"; Tab goes round it; Escape closes it");
    s.ChooseMenu(lpszPath);
    HWND hOpened = nullptr;
    // The condition stores the handle as it tests it, so when the wait ends hOpened is the very
    // window that ended it. The steps below read its caption, walk round it and watch it close
    // through this handle.
    s.WaitUntil([&] { return (hOpened = hWindowOverMain()) != nullptr; }, "a window opens over the main window");
    CString strShown;
    s.OnUi([&] { strShown = strCaption(hOpened); });
    EXPECT_STREQ(strShown, lpszCaption) << lpszPath;
    vTabRound(s, hOpened, lpszCaption);
    s.PressKey(VK_ESCAPE);
    // A dialog may be destroyed on closing or just hidden, and either counts as closed. IsWindow
    // is asked first, because a destroyed handle must not be mistaken for a window that is still
    // up.
    s.WaitUntil([&] { return !::IsWindow(hOpened) || !::IsWindowVisible(hOpened); }, "the window closes");
    // A closed dialog is not enough: the next menu choice needs the main window active again.
    // Without this wait the following step could start while the focus is still on its way back.
    s.WaitUntil([] { return hWindowOverMain() == nullptr; }, "the main window has the focus again");
}

void vOpenHouse(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.Step("The gable house opens with its plan");
    // Both the view and the document are awaited, because the later steps use pGetActiveKapView()
    // and pGetActiveDoc() without testing them for null.
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
}
} // namespace menucommandsscenario

TEST(MenuCommands, TheDrawingToolsStartFromTheirMenusAndEscapeEndsThem)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    // GTEST_SKIP returns from the test body, so without the sample package the program is never
    // started and the test counts as skipped, not failed.
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    struct Tool
    {
        LPCTSTR lpszPath;
        UINT nCommand;
    };
    // Each menu path is paired with the command number that nActiveCommand() has to report while
    // the tool runs. A tool that gets a new command number needs its row changed here too,
    // otherwise the wait for "the tool runs" fails.
    const Tool tools[] = {
        {"Object>Select area", 32840},
        {"Draw>Draw line series", 32866},
        {"Draw>Draw circle", 32991},
        {"Draw>Draw arc", 33080},
        {"Draw>Draw rectangle", 33077},
        {"Draw>Draw module line", 33114},
        {"Draw>Draw 3D drawing object", 33121},
        {"Draw>Draw 3D drawing objects series", 33120},
        {"Draw>Construction lines>Parallel construction lines", 32782},
        {"Draw>Construction lines>Perpendicular constructions lines", 32783},
        {"Draw>Construction lines>Construction line roof intersection", 32882},
        {"Draw>Construction lines>Construction circle at point", 32936},
        {"Draw>Construction lines>Construction circle through two points", 32937},
        {"Draw>Construction lines>Construction circle through three points", 32938},
        {"Draw>Define grid", 33111},
        {"Draw>Create 3D Viewport", 33286},
        {"Roof>Insert attic room area", 32975},
        {"Truss>Draw infill", 33028},
        {"Truss>Group trussmarks", 32850},
        {"Truss>Unique trussmark", 32851},
        {"Truss>Order trussmark", 33048},
        {"Floor>Draw floor component", 33226},
        {"Floor>Draw decking opening", 33332},
    };
    vRunScenario("MenuTools", {strProgramPath(sample)}, [&](CKvScenario& s) {
        using namespace menucommandsscenario;
        vOpenHouse(s);
        for (const Tool& tool : tools) {
            s.Step(CString(tool.lpszPath) + " starts its tool; Escape ends it");
            s.ChooseMenu(tool.lpszPath);
            // The number is copied to a local so that the conditions below can capture it by value
            // and do not refer to the loop's table row.
            const UINT nCommand = tool.nCommand;
            s.WaitUntil([nCommand] { return nActiveCommand() == nCommand; }, "the tool runs");
            // A tool may need more than one Escape, for instance one for a step it has begun and
            // one for itself, so up to three are pressed. The active command is asked before each
            // press, so no further Escape is sent once the tool has ended. A tool gone after the
            // first press leaves the loop at i = 1.
            for (int i = 0; i < 3 && nCommand != 0; ++i) {
                bool bRunning = true;
                s.OnUi([&] { bRunning = nActiveCommand() == nCommand; });
                if (!bRunning)
                    break;
                s.PressKey(VK_ESCAPE);
            }
            // The loop may end right after its third Escape, before the program has handled it.
            // This wait gives the key time to work and fails the scenario if the tool still runs.
            s.WaitUntil([nCommand] { return nActiveCommand() != nCommand; }, "the tool has ended");
        }
        vExitDiscardingChanges(s);
    });
}

TEST(MenuCommands, SettingsFileAndListCommandsOpenTheirDialogs)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    struct Opened
    {
        LPCTSTR lpszPath;
        LPCTSTR lpszCaption;
    };
    // Several paths share a caption because they lead to the same sheet title: "Settings roof" is
    // expected from Settings roof, Properties bracing and Wall type. The caption is compared
    // exactly, including case, so it must be written here just as the window shows it.
    const Opened opened[] = {
        {"Settings>Settings roof...", "Settings roof"},
        {"Settings>Settings drawing objects...", "Settings drawing objects"},
        {"Settings>Wall panel options.", "Settings truss"},
        {"Truss>Properties bracing.", "Settings roof"},
        {"View>Properties grid", "Drawing preferences"},
        {"Wall>Wall type...", "Settings roof"},
        {"File>Print setup...", "Print Setup"},
        {"File>Open template...", "Open template"},
        {"File>Pack project...", "Packing"},
        {"File>Unpack project...", "Unpacking"},
        {"File>Cache manager...", "Cache Manager"},
        {"Lists>Batched production drawing...", "Batched production drawing"},
        {"Lists>Loose timber...", "Loose timber"},
        {"Help>About Brel Halvaro...", "About Brel Halvaro"},
        {"File>External program>Settings program...", "Settings program"},
        {"Settings>Settings program...", "Settings program"},
        {"File>Import>DXF trusses...", "Open"},
        {"File>Import>General...", "Open"},
        {"File>Import>Import trusses...", "Import trusses"},
        {"File>Unpack project...", "Unpacking"},
    };
    vRunScenario("MenuDialogs", {strProgramPath(sample)}, [&](CKvScenario& s) {
        using namespace menucommandsscenario;
        vOpenHouse(s);

        s.Step("File > Import > Find new trusses reads the trusses' design states again: the project is changed");
        // Taken before the command as a baseline. Without it a project already marked as changed
        // on opening would satisfy the wait below, and the command would seem to have worked.
        s.OnUi([] { EXPECT_FALSE(pGetActiveDoc()->IsModified()) << "changed before the command"; });
        s.ChooseMenu("File>Import>Find new trusses");
        s.WaitUntil([] { return pGetActiveDoc()->IsModified() != FALSE; }, "the project is changed");

        s.Step("File > Export changed trusses exports the trusses whose quantities changed; then none is left");
        // ASSERT_TRUE returns from the enclosing function, here the scenario's lambda, so when the
        // item is greyed none of the steps below are run. Choosing a greyed item would have
        // nothing to show.
        ASSERT_TRUE(s.MenuItemEnabled("File>Export changed trusses")) << "the sample's quantities were never exported";
        s.ChooseMenu("File>Export changed trusses");
        // The item's own state is the proof of the export: it is offered while trusses with
        // changed quantities remain and greyed once they are exported.
        EXPECT_FALSE(s.MenuItemEnabled("File>Export changed trusses"));

        for (const Opened& o : opened)
            vOpenAndEscape(s, o.lpszPath, o.lpszCaption);

        s.Step("File > Pack project..., a folder of two projects as From: barn ticked, OK packs it alone");
        const std::filesystem::path packFolder = pathScenarioOutputFolder("pack-projects");
        // Clears what an earlier run left. An old barn.zip would bring up the conflict dialog in
        // the first round, and an old shed.zip would break the check that barn was packed alone.
        // On a folder that does not exist remove_all does nothing.
        std::filesystem::remove_all(packFolder);
        // Real projects: picking a row reads its file for the preview, and a
        // file that is not a project says so in a box of its own.
        for (const char* pszProject : {"barn", "shed"}) {
            // Each project gets a folder of its own name, giving projects/barn/barn.kqp and
            // projects/shed/shed.kqp. Both are copies of the same sample, so the list shows two
            // rows that differ by name.
            std::filesystem::create_directories(packFolder / "projects" / pszProject);
            std::filesystem::copy_file(pathSamplePackage("gable.kqp"),
                                       packFolder / "projects" / pszProject / (std::string(pszProject) + ".kqp"));
        }
        std::filesystem::create_directories(packFolder / "archive");
        // Opens a fresh pack dialog and fills in both folders for each of the three rounds below.
        // It returns the new handle, because the one from the round before belongs to a closed
        // dialog.
        const auto vOpenPack = [&] {
            s.ChooseMenu("File>Pack project...");
            HWND hPack = s.WaitForDialog(menucommandsscenario::DLG_PACK);
            s.TypeInto(hPack, menucommandsscenario::PACK_FROM, strProgramPath(packFolder / "projects"));
            // Leaving the From folder lists its projects.
            s.TypeInto(hPack, menucommandsscenario::PACK_TO, strProgramPath(packFolder / "archive"));
            // The rows appear some time after the From folder is left, so the dialog is not handed
            // back until both are there. A click computed from a row's rectangle before that would
            // hit nothing.
            s.WaitUntil([hPack] { return nListRows(hPack, menucommandsscenario::PACK_LIST) == 2; },
                        "both projects are listed");
            return hPack;
        };
        HWND hPack = vOpenPack();
        // hPack is captured by reference on purpose: it is assigned again for the second and third
        // round, and this condition then asks the dialog that is open now. A copy would go on
        // asking the first, closed one.
        const auto bOkOffered = [&hPack] { return ::IsWindowEnabled(::GetDlgItem(hPack, IDOK)) != FALSE; };
        EXPECT_FALSE(bOkOffered()) << "OK before any project is ticked";
        // The first row's check box sits at the row's left end.
        HWND hList = nullptr;
        POINT ptBox{};
        s.OnUi([&] {
            hList = ::GetDlgItem(hPack, menucommandsscenario::PACK_LIST);
            // LVM_GETITEMRECT reads the wanted part from rc.left before it fills the rectangle.
            // The zeroed structure asks for LVIR_BOUNDS, the whole row, so rc.left comes back as
            // the row's left end.
            RECT rc{};
            ::SendMessage(hList, LVM_GETITEMRECT, 0, (LPARAM)&rc);
            // Ten pixels in from the left and halfway down the row. A row from 20 to 38 that
            // starts at 0 gives the point 10,29, in the list's own client coordinates, which is
            // why the click below is aimed at the list and not at the dialog.
            ptBox = {rc.left + 10, (rc.top + rc.bottom) / 2};
        });
        s.Click(hList, ptBox);
        s.WaitUntil(bOkOffered, "OK is offered once a project is ticked");
        s.ClickControl(hPack, IDOK);
        s.WaitForDialogGone(menucommandsscenario::DLG_PACK);
        s.WaitForMessageBox("1 project packed.");
        s.AnswerMessageBox(IDOK);
        // The archives on disk show which row was ticked: row 0 is barn, row 1 is shed. Checking
        // that shed.zip is missing matters as much as finding barn.zip, since packing every listed
        // project would produce both.
        EXPECT_TRUE(std::filesystem::exists(packFolder / "archive" / "barn.zip"));
        EXPECT_FALSE(std::filesystem::exists(packFolder / "archive" / "shed.zip"));
        s.WaitUntil([] { return hWindowOverMain() == nullptr; }, "the progress window has gone");

        s.Step("Pack project: a click on shed's date picks the row, Space ticks it, Space again clears it");
        hPack = vOpenPack();
        // A list view keeps the check box as a state image number in bits 12 to 15: 1 is an empty
        // box, 2 a ticked one. A ticked row gives 0x2000, and shifted right by 12 that is 2. Row 1
        // is shed, and hPack is captured by reference so that the open dialog is asked.
        const auto bShedTicked = [&] {
            return (::SendMessage(::GetDlgItem(hPack, menucommandsscenario::PACK_LIST), LVM_GETITEMSTATE, 1,
                                  LVIS_STATEIMAGEMASK) >> 12) == 2;
        };
        POINT ptDate{};
        s.OnUi([&] {
            hList = ::GetDlgItem(hPack, menucommandsscenario::PACK_LIST);
            RECT rc{};
            // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: top carries the
            // column, here 1 for the date, and left the part wanted. The row, also 1, goes in the
            // message's wParam. Both fields must be set before the call, as it overwrites them.
            rc.top = 1;
            rc.left = LVIR_LABEL;
            ::SendMessage(hList, LVM_GETSUBITEMRECT, 1, (LPARAM)&rc);
            ptDate = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        });
        s.Click(hList, ptDate);
        // The click has to give the row the focus without ticking it. If it ticked the row, the
        // Space that follows would clear the tick and the wait below would fail for a reason hard
        // to see.
        s.OnUi([&] { EXPECT_FALSE(bShedTicked()) << "a click beside the box ticked the row"; });
        s.PressKey(VK_SPACE);
        s.WaitUntil(bShedTicked, "Space ticks the focused row");
        s.WaitUntil(bOkOffered, "OK is offered once Space ticked a project");
        s.PressKey(VK_SPACE);
        // shed was the one ticked row, so clearing it must also take OK away again. Both are asked
        // in one condition, because the button may follow the tick a moment later.
        s.WaitUntil([&] { return !bShedTicked() && !bOkOffered(); }, "Space again clears the tick and OK");
        // Leaves without packing, so the archive folder still holds barn.zip alone. The next round
        // depends on that: it expects one conflict, for barn, and none for shed.
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(menucommandsscenario::DLG_PACK);

        s.Step("Pack again with Select all: barn is there already, No, rename to barn2; both are packed");
        hPack = vOpenPack();
        s.ClickControl(hPack, menucommandsscenario::PACK_SELECT_ALL);
        s.WaitUntil(bOkOffered, "OK is offered with every project ticked");
        s.ClickControl(hPack, IDOK);
        HWND hConflict = s.WaitForDialog(menucommandsscenario::DLG_ARCHIVE_CONFLICT);
        // Renaming is chosen before the name is typed, since the name belongs to that choice. The
        // new archive is then barn2.zip, beside the barn.zip of the first round.
        s.ClickControl(hConflict, menucommandsscenario::CONFLICT_RENAME);
        s.TypeInto(hConflict, menucommandsscenario::CONFLICT_NEW_NAME, "barn2");
        s.ClickControl(hConflict, IDOK);
        // The text is matched as the program writes it, with "project" in the singular for two
        // projects as well.
        s.WaitForMessageBox("2 project packed.");
        s.AnswerMessageBox(IDOK);
        EXPECT_TRUE(std::filesystem::exists(packFolder / "archive" / "barn2.zip"));
        EXPECT_TRUE(std::filesystem::exists(packFolder / "archive" / "shed.zip"));
        s.WaitUntil([] { return hWindowOverMain() == nullptr; }, "the progress window has gone");

        s.Step("File > Print preview shows the sheet in place of the plan; Escape brings the plan back");
        // The preview is recognised by the class of the main frame's active view, not by a window
        // of its own, because it takes the plan's place inside the main window. hWindowOverMain
        // would find nothing here.
        const auto bPreview = [] {
            auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
            return pMain != nullptr && DYNAMIC_DOWNCAST(CPreviewView, pMain->GetActiveView()) != nullptr;
        };
        s.ChooseMenu("File>Print preview");
        s.WaitUntil(bPreview, "the preview in place of the plan");
        s.PressKey(VK_ESCAPE);
        // Both halves are needed: between the preview's end and the plan's return there may be a
        // moment when neither view is active, and the steps that follow need the plan.
        s.WaitUntil([&] { return !bPreview() && pGetActiveKapView() != nullptr; }, "the plan back");

        s.Step("Help > PLOM Online without a web address in the settings says where to enter it; OK");
        s.ChooseMenu("Help>PLOM Online");
        s.WaitForMessageBox("No web address is set.");
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([] { return hWindowOverMain() == nullptr; }, "the box is gone");
        for (LPCTSTR lpszPath : {_T("Help>Online Support"), _T("Help>Online Forum")}) {
            s.Step(CString(lpszPath) + " goes to the same web address: without one it says where to enter it");
            s.ChooseMenu(lpszPath);
            s.WaitForMessageBox("No web address is set.");
            s.AnswerMessageBox(IDOK);
            s.WaitUntil([] { return hWindowOverMain() == nullptr; }, "the box is gone");
        }

        s.Step("The items this house offers nothing for stay greyed; Quorrel... is not on the menu without its tool");
        // A viewer package is never saved over, no template comes from it,
        // the 3D layout is never published from here, the sample has one
        // design code, no signed-in user (so nobody may sign the project or
        // mark its trusses), no layers and no object menus used.
        for (LPCTSTR lpszPath : {"File>Save", "File>Save as...", "File>Save as template...", "File>Publish 3D Layout",
                                 "Settings>Change code...", "Settings>Digital signatures...", "View>Layer...",
                                 "View>Reset object menus",
                                 "Settings>Supervised>Yes", "Settings>Supervised>No", "Settings>Designed>Yes",
                                 "Truss>Supervised>Yes", "Truss>Supervised>No", "Truss>Designed>Yes"})
            EXPECT_EQ(s.MenuItemState(lpszPath), CKvScenario::ITEM_GREYED) << lpszPath;
        // An absent item is a different state from a greyed one, so this check would fail if the
        // item were merely greyed like those above.
        EXPECT_EQ(s.MenuItemState("File>Import>Quorrel..."), CKvScenario::ITEM_ABSENT);

        // The project was changed by the earlier commands, so closing it raises the question about
        // saving. It is closed here without saving so that the recent files list can be tried with
        // no project open.
        vCloseDiscardingChanges(s);
        s.Step("The house closed is first on the File menu's recent files: choosing it opens it again");
        CString strPath;
        s.OnUi([&] {
            // This ASSERT leaves just the small lambda it stands in. strPath then stays empty, and
            // the check of its ending below fails as well, so a missing list is reported and not
            // passed over.
            ASSERT_NE(AfxGetApp()->m_pRecentFileList, nullptr);
            strPath = (*AfxGetApp()->m_pRecentFileList)[0];
        });
        // The ending is ten characters long: the backslash and the nine of gable.kqv. Including
        // the backslash keeps a file such as oldgable.kqv from matching, and the comparison
        // ignores case as Windows paths do.
        EXPECT_EQ(strPath.Right(10).CompareNoCase("\\gable.kqv"), 0) << (LPCTSTR)strPath;
        s.ChooseMenu("File>1 *");
        // The document may not exist yet while the file is being opened, so it is tested for null
        // first. Comparing the whole path shows that the chosen entry was opened and not some
        // other project.
        s.WaitUntil(
            [&] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->GetPathName().CompareNoCase(strPath) == 0; },
            "the house is open again");
        // This works because the house was just read from disk and nothing has touched it since. A
        // step added in between that changes the project would bring up the save question and stop
        // the wait below.
        s.Step("File > Close all closes the unchanged house without a question");
        s.ChooseMenu("File>Close all");
        s.WaitUntil([] { return pGetActiveDoc() == nullptr; }, "no project is open");
        vExitDiscardingChanges(s);
    });
}

TEST(MenuCommands, TheViewAndEditSwitchesChangeWhatTheySwitch)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("MenuSwitches", {strProgramPath(sample)}, [&](CKvScenario& s) {
        using namespace menucommandsscenario;
        vOpenHouse(s);

        s.Step("While Draw > Draw line series asks for points, Edit > Relative, Polar and Absolute coordinates "
               "set how typed points are read");
        // The line command stays active through all three mode changes, since the modes govern the
        // points it asks for. Escape ends it after the loop.
        s.ChooseMenu("Draw>Draw line series");
        s.WaitUntil([] { return nActiveCommand() == 32866; }, "the line command asks for its first point");
        struct Mode
        {
            LPCTSTR lpszPath;
            int nMode;
        };
        // Absolute, mode 0, comes last, so the project is left reading typed points as plain
        // coordinates. The order also makes each choice a real change from the one before: 1, then
        // 2, then 0.
        for (const Mode& m : {Mode {"Edit>Relative coordinates", 1}, Mode {"Edit>Polar coordinates", 2},
                              Mode {"Edit>Absolute coordinates", 0}}) {
            s.ChooseMenu(m.lpszPath);
            const int nMode = m.nMode;
            s.WaitUntil([nMode] { return pGetActiveDoc()->nCoordMode == nMode; }, m.lpszPath);
        }
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32866; }, "the line command has ended");

        s.Step("View > Object information hides the status bar's object information; again shows it");
        BOOL bInfo = TRUE;
        // The starting state is read and not assumed, and each of the two rounds flips the
        // expected value before choosing the item. Two rounds therefore test both directions and
        // leave the setting as it was found. The switches for quantities, grid and truss list
        // below follow the same pattern.
        s.OnUi([&] { bInfo = pStatusBar()->bInfoVisible(); });
        for (int i = 0; i < 2; ++i) {
            bInfo = !bInfo;
            s.ChooseMenu("View>Object information");
            s.WaitUntil([&] { return pStatusBar()->bInfoVisible() == bInfo; }, "the information pane follows");
        }

        s.Step("View > Quantity in Trusslist switches the quantities of the truss list; again switches back");
        int nQty = 0;
        s.OnUi([&] { nQty = pFrame()->m_nQtyInTrussList; });
        for (int i = 0; i < 2; ++i) {
            // The setting is a number, so any value other than 0 counts as on and is expected to
            // become 0. Starting from 0 the two rounds expect 1 and then 0.
            nQty = nQty != 0 ? 0 : 1;
            s.ChooseMenu("View>Quantity in Trusslist");
            s.WaitUntil([&] { return pFrame()->m_nQtyInTrussList == nQty; }, "the truss list setting follows");
        }

        s.Step("View > Show grid shows the project's layout grid; again hides it");
        bool bGrid = false;
        s.OnUi([&] { bGrid = pGetActiveDoc()->pGetLayoutGrid()->bIsActive(); });
        for (int i = 0; i < 2; ++i) {
            bGrid = !bGrid;
            s.ChooseMenu("View>Show grid");
            s.WaitUntil([&] { return pGetActiveDoc()->pGetLayoutGrid()->bIsActive() == bGrid; }, "the grid follows");
        }

        s.Step("Edit > Select all trusses picks every truss of the plan and nothing else");
        s.ChooseMenu("Edit>Select all trusses");
        s.WaitUntil(
            [] {
                // Two tests make up the claim: everything picked is a truss, and as many are
                // picked as the project has. The count alone would also be met by a mix of walls
                // and trusses, and the type test alone by a part of the trusses.
                CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
                for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
                    if (dynamic_cast<CRTruss*>(pSelection->GetAt(i)) == nullptr)
                        return false;
                return pSelection->GetSize() == pGetActiveDoc()->pGetTrussAr()->GetSize();
            },
            "the trusses are picked");
        s.PressKey(VK_ESCAPE);

        s.Step("Settings > Toggle layout auto update. switches the layout update off; again switches it back on");
        // Unlike the switches above, this one assumes that the update is on at the start. The
        // first choice must give 0 and the second 1; a program that starts with it off would fail
        // in the first round.
        for (const BYTE nAuto : {BYTE(0), BYTE(1)}) {
            s.ChooseMenu("Settings>Toggle layout auto update.");
            s.WaitUntil([&] { return pFrame()->m_bLayoutAutoUpdate == nAuto; }, "the layout update follows");
        }

        s.Step("A wheel notch zooms in; View > Zoom previous goes back to the picture before it");
        HWND hPlan = s.ActiveView();
        double dScaleBefore = 0.0;
        s.OnUi([&] { dScaleBefore = pGetActiveKapView()->transform.dScaleX; });
        // 120 is one notch of a wheel in Windows' units. The point is given in plan coordinates
        // and converted, so the wheel turns over the house whatever the current zoom is.
        s.Wheel(hPlan, ptPlanToView(s, 5000, 3000), 120);
        // The scale is a double, so it is compared with a tolerance of 1e-9 and not for equality.
        // This wait sees that the scale moved; the one after Zoom previous uses the same limit the
        // other way round, so the two cannot both hold at once.
        s.WaitUntil([&] { return std::fabs(pGetActiveKapView()->transform.dScaleX - dScaleBefore) > 1e-9; },
                    "the wheel zoomed");
        s.ChooseMenu("View>Zoom previous");
        s.WaitUntil([&] { return std::fabs(pGetActiveKapView()->transform.dScaleX - dScaleBefore) < 1e-9; },
                    "the scale before the wheel");

        s.Step("View > Refresh draws the plan again with the house on it");
        s.ChooseMenu("View>Refresh");
        // More than 100 pixels that differ from the background count as a drawn house. The limit
        // leaves room for changes in line widths or colours while an empty plan still fails.
        s.WaitUntil([hPlan] { return nPixelsOffBackground(hPlan) > 100; }, "the house is drawn");

        s.Step("The toolbar items without a toolbar of their own change nothing; Standard hides and shows its bar");
        // After each of these items the standard bar must still be shown. That catches an item
        // wired to the wrong bar, and it also gives the loop for Standard below its known starting
        // point, a visible bar.
        for (LPCTSTR lpszPath :
             {"View>Toolbar>Wall", "View>Toolbar>Roof", "View>Toolbar>Truss", "View>Toolbar>Floor",
              "View>Toolbar>Decking", "View>Toolbar>Cassette", "View>Toolbar>Wall panel", "View>Toolbar>Dimension",
              "View>Toolbar>Drawing tools", "View>Toolbar>Active drawing tools", "View>Toolbar>Infill",
              "View>Toolbar>Bracing", "View>Toolbar>Grid", "View>Toolbar>Drawing support", "View>Toolbar>Program",
              "View>Toolbar>Import/Export"}) {
            s.ChooseMenu(lpszPath);
            s.OnUi([&] { EXPECT_TRUE(bStandardBarShown()) << lpszPath; });
        }
        // The bar is visible here, so the first choice must hide it and the second show it again.
        // Reversing the two values would make the first wait fail.
        for (bool bShown : {false, true}) {
            s.ChooseMenu("View>Toolbar>Standard");
            s.WaitUntil([bShown] { return bStandardBarShown() == bShown; },
                        bShown ? "the standard toolbar shows" : "the standard toolbar is hidden");
        }

        s.Step("With the standard toolbar hidden, View > Toolbar > Reset docks and shows it again");
        // Hidden first on purpose: with the bar already on screen, Reset could do nothing and the
        // wait after it would still be met.
        s.ChooseMenu("View>Toolbar>Standard");
        s.WaitUntil([] { return !bStandardBarShown(); }, "the standard toolbar is hidden");
        s.ChooseMenu("View>Toolbar>Reset");
        s.WaitUntil([] { return bStandardBarShown(); }, "the standard toolbar shows again");

        s.Step("View > Truss list hides the truss list beside the plan; again shows it");
        // Asks the active child window, because the truss list belongs to it and not to the main
        // frame. Without an active child of this class the answer is false, the same as for a
        // hidden list.
        auto bListShown = [] {
            auto* pChild = dynamic_cast<CKapChildFrame*>(pFrame()->MDIGetActive());
            return pChild != nullptr && pChild->bIsListShown();
        };
        bool bList = true;
        s.OnUi([&] { bList = bListShown(); });
        for (int i = 0; i < 2; ++i) {
            bList = !bList;
            s.ChooseMenu("View>Truss list");
            s.WaitUntil([&] { return bListShown() == bList; }, "the truss list follows");
        }

        vOpenAndEscape(s, "View>Background layers...", "Layer");

        s.Step("Roof > Ceiling makes new roof surfaces ceilings; Roof > Roof makes them roofs again");
        for (const auto& [lpszPath, nCeiling] : {std::pair{_T("Roof>Ceiling"), 1}, std::pair{_T("Roof>Roof"), 0}}) {
            s.ChooseMenu(lpszPath);
            // Copied to an ordinary variable because nCeiling is a structured binding, which a
            // lambda could not capture before C++20.
            const int nWanted = nCeiling;
            s.WaitUntil([nWanted] { return pGetActiveDoc()->pGetCommon()->nGetInt(208) == nWanted; }, lpszPath);
        }
        s.Step("Roof > Ceiling mode switches new roof surfaces to ceilings; again back to roofs");
        // The loop above ended with Roof > Roof, so value 208 is 0 here and the first toggle must
        // give 1. Ceiling mode is one item that switches both ways, whereas the two items above
        // each set a fixed value.
        for (const int nWanted : {1, 0}) {
            s.ChooseMenu("Roof>Ceiling mode");
            s.WaitUntil([nWanted] { return pGetActiveDoc()->pGetCommon()->nGetInt(208) == nWanted; }, "the roof or ceiling choice");
        }
        s.Step("Settings > Floor-/roof mode switches the project to floor mode; again back to the roof mode");
        short nMode = 0;
        s.OnUi([&] { nMode = pGetActiveDoc()->pGetCommon()->nGetInt(245); });
        // Floor mode goes to the truss mode, any other mode to floor mode.
        for (const short nWanted : {short(nMode == 1 ? 0 : 1), short(nMode == 1 ? 1 : 0)}) {
            s.ChooseMenu("Settings>Floor-/roof mode");
            s.WaitUntil([nWanted] { return pGetActiveDoc()->pGetCommon()->nGetInt(245) == nWanted; }, "the project mode");
        }
        vExitDiscardingChanges(s);
    });
}

namespace menucommandsscenario
{
enum : UINT
{
    DLG_TRUSS_SHEET = 256,
    DLG_PRINT_WIZARD = 3041,
    DLG_PRINT = 1538,
};

// Asked on the program's thread: whether the window and every window it
// lies in are shown.
bool bShownThrough(HWND h, HWND hTop)
{
    // Climbs from the control to the dialog and stops at the first hidden window, so a control on
    // a hidden page is refused. The dialog's own visibility is not tested. If the climb runs out
    // of parents before meeting hTop, h is nullptr and the answer is false, as the control does
    // not belong to that dialog.
    for (; h != nullptr && h != hTop; h = ::GetParent(h))
        if (!::IsWindowVisible(h))
            return false;
    return h == hTop;
}

// The control of the dialog that owns the focus window (a combo box's own
// edit stands for its combo box).
HWND hFocusedControl(HWND hDlg)
{
    HWND h = ::GetFocus();
    // A focus window that is not a direct child of the dialog is either a control on a page or the
    // edit inside a combo box. Only a parent of class ComboBox is returned in its place; a control
    // on a page is returned itself. So an edit in a combo box is reported under the combo box's
    // id, which is the one a maintainer will find in the dialog.
    if (h != nullptr && ::GetParent(h) != nullptr && ::GetParent(h) != hDlg) {
        char sz[64] = {};
        ::GetClassName(::GetParent(h), sz, sizeof sz);
        if (strcasecmp(sz, "ComboBox") == 0)
            return ::GetParent(h);
    }
    return h;
}

// Presses Tab round the dialog once and a step further: every stop is a
// shown, enabled control of the dialog, no control is met twice before the
// round is through, and the step after the round is the first stop again.
void vTabRound(CKvScenario& s, HWND hDlg, LPCTSTR lpszWhat)
{
    s.Step(CString("Tab goes round ") + lpszWhat + ", one shown control after the other");
    // The stops are kept in the order Tab reaches them. The first entry is where the first Tab
    // lands, not the control that had the focus when the dialog opened.
    std::vector<HWND> aStops;
    bool bEndedInGrid = false;
    // The limit ends the walk in a dialog whose Tab order never comes back to a control already
    // met, which would otherwise keep the loop going for ever.
    for (int i = 0; i < 80; ++i) {
        s.PressKey(VK_TAB);
        HWND hStop = nullptr;
        bool bUsable = false;
        CString strClass;
        // Focus, usability and class name are read in one visit to the program's thread, so they
        // describe the same moment. Asked one by one, the focus could move between the questions.
        s.OnUi([&] {
            hStop = hFocusedControl(hDlg);
            // The null test comes first because the other calls need a window. IsChild is false
            // for the dialog itself, so focus resting on the dialog and on none of its controls
            // counts as unusable.
            bUsable = hStop != nullptr && ::IsChild(hDlg, hStop) && bShownThrough(hStop, hDlg) && ::IsWindowEnabled(hStop);
            char sz[64] = {};
            if (hStop != nullptr)
                ::GetClassName(hStop, sz, sizeof sz);
            strClass = sz;
        });
        EXPECT_TRUE(bUsable) << lpszWhat << ": Tab " << i + 1 << " gave the focus to a "
                             << (hStop != nullptr ? (LPCTSTR)strClass : "nothing") << " id "
                             << (hStop != nullptr ? ::GetDlgCtrlID(hStop) : 0)
                             << " that is not a shown and enabled control of the dialog";
        // A grid its dialog lets keep Tab for its cells ends the round.
        bool bGridKeepsTab = false;
        // The class is compared first, so the grid's own property is asked of nothing but a grid.
        // Any other control would not understand the question.
        s.OnUi([&] { bGridKeepsTab = strClass == SPREAD_CLASS && SpreadGetBool(hStop, SPB_PROCESSTAB); });
        // The round ends once a further Tab stays in the grid. With stops A, B and a grid, Tab 3
        // records the grid and Tab 4 finds it as the last stop. This must be tested before the
        // repeat check below, which would report the same grid as met too early.
        if (bGridKeepsTab && !aStops.empty() && hStop == aStops.back()) {
            bEndedInGrid = true;
            break;
        }
        // The normal end. With stops A, B and C, Tab 4 lands on A again, so the round is closed
        // and A is not recorded twice. A dialog with one stop ends at Tab 2.
        if (!aStops.empty() && hStop == aStops.front())
            break;
        EXPECT_EQ(std::find(aStops.begin(), aStops.end(), hStop), aStops.end())
            << lpszWhat << ": Tab " << i + 1 << " came back to id " << ::GetDlgCtrlID(hStop) << " before the round was through";
        // EXPECT_EQ records a failure but goes on, so the loop has to be left here. Otherwise a
        // Tab order caught between two controls would report the same failure until the limit.
        if (std::find(aStops.begin(), aStops.end(), hStop) != aStops.end())
            break;
        aStops.push_back(hStop);
    }
    // Builds a list of class and control id for the message below, such as "Edit 1001; Button 1;
    // ". It is read on the program's thread because it asks the program's windows.
    CString strStops;
    s.OnUi([&] {
        for (HWND h : aStops) {
            char sz[64] = {};
            ::GetClassName(h, sz, sizeof sz);
            strStops += CString(sz) + " " + std::to_string(::GetDlgCtrlID(h)).c_str() + "; ";
        }
    });
    EXPECT_TRUE(!aStops.empty() || bEndedInGrid) << lpszWhat << ": the round was " << (LPCTSTR)strStops;
}
} // namespace menucommandsscenario

TEST(MenuCommands, TheKeysOfThePlanWindowOpenTheirDialogsAndStartTheirCommands)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    struct Key
    {
        UINT nKey;
        UINT nModifiers;
        LPCTSTR lpszName;
        LPCTSTR lpszCaption;
    };
    const Key keys[] = {
        {'O', KV_MOD_CTRL | KV_MOD_SHIFT, "Ctrl+Shift+O", "Open archive file"},
        {'I', KV_MOD_CTRL | KV_MOD_SHIFT, "Ctrl+Shift+I", "Open"},
        {'I', KV_MOD_CTRL | KV_MOD_SHIFT | KV_MOD_ALT, "Ctrl+Shift+Alt+I", "Import trusses"},
        {'P', KV_MOD_CTRL, "Ctrl+P", "Print"},
        {'P', KV_MOD_CTRL | KV_MOD_SHIFT, "Ctrl+Shift+P", "Print wizard"},
        {'Q', KV_MOD_CTRL, "Ctrl+Q", "Quote"},
        {'M', KV_MOD_CTRL | KV_MOD_SHIFT, "Ctrl+Shift+M", "Send mail"},
        {'W', KV_MOD_CTRL, "Ctrl+W", "Wall macro - wizard 1(3)"},
    };
    vRunScenario("MenuKeys", {strProgramPath(sample)}, [&](CKvScenario& s) {
        using namespace menucommandsscenario;
        vOpenHouse(s);
        for (const Key& k : keys) {
            s.Step(CString(k.lpszName) + " in the plan opens \"" + k.lpszCaption + "\"; Escape closes it");
            // The click gives the plan the keyboard, without which the shortcut could go
            // elsewhere. The Escape after it drops whatever the click picked or began, so each key
            // starts from the same state.
            s.Click(s.ActiveView(), ptPlanToView(s, 5000, 3000));
            s.PressKey(VK_ESCAPE);
            s.PressKey(k.nKey, k.nModifiers);
            HWND hOpened = nullptr;
            s.WaitUntil([&] { return (hOpened = hWindowOverMain()) != nullptr; }, "a window opens over the main window");
            CString strShown;
            s.OnUi([&] { strShown = strCaption(hOpened); });
            EXPECT_STREQ(strShown, k.lpszCaption) << k.lpszName;
            // A user presses Escape once the dialog has the keyboard.
            s.WaitUntil(
                [&] {
                    HWND hFocus = ::GetFocus();
                    return hFocus != nullptr && (hFocus == hOpened || ::IsChild(hOpened, hFocus));
                },
                "the dialog has the keyboard focus");
            s.PressKey(VK_ESCAPE);
            s.WaitUntil([] { return hWindowOverMain() == nullptr; }, "the main window has the focus again");
            // 32771 is Select object, the command the plan rests in, and 0 is no command at all.
            // Either means that the shortcut left nothing running that would swallow the next one.
            s.WaitUntil([] { return nActiveCommand() == 0 || nActiveCommand() == 32771; }, "no command is left running");
        }

        s.Step("Ctrl+R starts Select area, Ctrl+M goes back to Select object");
        s.PressKey('R', KV_MOD_CTRL);
        s.WaitUntil([] { return nActiveCommand() == 32840; }, "Select area runs");
        s.PressKey('M', KV_MOD_CTRL);
        s.WaitUntil([] { return nActiveCommand() == 32771; }, "Select object runs");

        // The simplified input program is not installed beside this one.
        s.Step("F12 starts the simplified truss input, which is not there: the program says what it could not run; OK");
        EXPECT_TRUE(s.MenuItemEnabled("Truss>Simplified Truss Input...")) << "the key's item in the Truss menu";
        s.PressKey(VK_F12);
        const CString strMissing = s.WaitForMessageBox("vaduv.exe /c ");
        // The box must hold more than the command line and its line break, which together are 14
        // characters. The reason itself comes from the system and may vary, so its length is
        // tested and not its wording.
        EXPECT_GT(strMissing.GetLength(), CString("vaduv.exe /c \n").GetLength()) << "the reason follows the command line";
        s.AnswerMessageBox(IDOK);

        s.Step("Settings > Settings truss with simplified input...: S&implified ... closes the sheet and starts the "
               "simplified truss input, which says what it could not run; OK");
        constexpr UINT nTrussSettingsSheet = 266;
        constexpr int nSimplifiedButton = 1631;
        s.ChooseMenu("Settings>Settings truss with simplified input...");
        HWND hTrussSheet = s.WaitForDialog(nTrussSettingsSheet);
        // The text is compared as stored in the control, with the ampersand that marks the access
        // key, and not as it looks on screen.
        EXPECT_STREQ(s.GetControlText(hTrussSheet, nSimplifiedButton), "S&implified ...");
        s.ClickControl(hTrussSheet, nSimplifiedButton);
        // The sheet has to be gone before the box is awaited, which shows that the button closes
        // the sheet first and starts the program afterwards.
        s.WaitForDialogGone(nTrussSettingsSheet);
        s.WaitForMessageBox("vaduv.exe /c ");
        s.AnswerMessageBox(IDOK);

        s.Step("F3 opens the 3D window of the house");
        s.PressKey(VK_F3);
        s.WaitUntil(
            [] {
                auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
                // For a main window without an active child, GetActiveFrame returns the main frame
                // itself. Its active view is then no CR3DView, so the condition stays false until
                // the 3D window is really in front.
                CFrameWnd* pChild = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
                return pChild != nullptr && dynamic_cast<CR3DView*>(pChild->GetActiveView()) != nullptr;
            },
            "the 3D view is the active one");
        vExitDiscardingChanges(s);
    });
}

TEST(MenuCommands, TabGoesRoundTheMainDialogsOneShownControlAfterTheOther)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("TabRounds", {strProgramPath(sample)}, [&](CKvScenario& s) {
        using namespace menucommandsscenario;
        vOpenHouse(s);

        s.Step("Right-click the truss at 1200 and choose Properties");
        // The position is in plan coordinates, and the truss is hit at x 1200 away from the walls.
        // The conversion to view pixels is made afresh for each click, so it follows the current
        // zoom.
        s.Click(s.ActiveView(), ptPlanToView(s, 1200, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
        vTabRound(s, hSheet, "the truss sheet's General page");
        // Each dialog is left with Escape and awaited until it has gone. The next right-click or
        // menu choice would not reach the main window while the dialog is still open.
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(DLG_TRUSS_SHEET);

        s.Step("Right-click the bottom wall and choose Properties");
        s.Click(s.ActiveView(), ptPlanToView(s, 5000, 40), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hWall = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        vTabRound(s, hWall, "the wall sheet");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);

        s.Step("File > Print wizard...");
        s.ChooseMenu("File>Print wizard...");
        HWND hWizard = s.WaitForDialog(DLG_PRINT_WIZARD);
        vTabRound(s, hWizard, "the print wizard");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(DLG_PRINT_WIZARD);

        s.Step("File > Print...");
        s.ChooseMenu("File>Print...");
        HWND hPrint = s.WaitForDialog(DLG_PRINT);
        vTabRound(s, hPrint, "the print dialog");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(DLG_PRINT);
        vExitDiscardingChanges(s);
    });
}

namespace menucommandsscenario
{
// On the program's thread: where the truss standing at x is in the
// project's truss list, -1 without one.
INT_PTR nTrussIndexAt(double x)
{
    // The truss is looked up once and then found in the list by its pointer, so two trusses with
    // the same mark cannot be confused. When no truss stands there or no project is open, the loop
    // does not run and the result is -1.
    CRTruss* pTruss = pTrussStandingAtX(x);
    CRTrussAr* pTrusses = pGetActiveDoc() != nullptr ? pGetActiveDoc()->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTruss != nullptr && pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        if (pTrusses->GetAt(i) == pTruss)
            return i;
    return -1;
}

// Without a project this gives -1, which keeps "no project" apart from a project that has no
// trusses.
INT_PTR nTrusses() { return pGetActiveDoc() != nullptr ? pGetActiveDoc()->pGetTrussAr()->GetSize() : -1; }

enum : UINT
{
    DLG_WIND_BRACING = 890,
    // The warning a project can silence.
    DLG_NOTICE = 458,
    IDC_NOTICE_TEXT = 1180,
};

// Whether a static shows every line of its text: its height holds the
// lines its text wraps into at its width, in the font it draws in (asked
// on the program's thread).
bool bShowsAllLines(HWND hDlg, int nID, CString& strText)
{
    CWnd* pText = CWnd::FromHandle(hDlg)->GetDlgItem(nID);
    if (pText == nullptr)
        return false;
    // Fills the caller's string before anything is measured, so the text can be compared even when
    // the answer is false. When the control is missing the string stays as it was.
    pText->GetWindowText(strText);
    CRect rcText;
    pText->GetClientRect(&rcText);
    // The text is measured in a memory device context, so nothing is painted on the dialog. The
    // font has to be selected into it first: in the context's default font the lines would wrap at
    // other places than on screen.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ hFont = HGDIOBJ(pText->SendMessage(WM_GETFONT));
    const HGDIOBJ hOld = hFont != nullptr ? dc.SelectObject(hFont) : nullptr;
    // Starts with the static's width and no height. With DT_CALCRECT and DT_WORDBREAK, DrawText
    // draws nothing, keeps that width and moves the bottom down to fit the wrapped lines. Three
    // lines of 13 pixels need 39, so a static 40 high passes and one 26 high does not.
    CRect rcNeeded(0, 0, rcText.Width(), 0);
    dc.DrawText(strText, &rcNeeded, DT_CALCRECT | DT_WORDBREAK);
    // The old font goes back before the context is destroyed. The control's font is only borrowed
    // and must not be deleted here.
    if (hOld != nullptr)
        dc.SelectObject(hOld);
    // A static that reports no font gives false, because the height was then measured in some
    // other font and proves nothing.
    return hFont != nullptr && rcText.Height() >= rcNeeded.Height();
}

void vPickTrussAt(CKvScenario& s, double x)
{
    s.Click(s.ActiveView(), ptPlanToView(s, x, 2000));
    // Waits for exactly this truss and nothing else in the selection. A click that hit a
    // neighbour, or that added to an earlier pick, would otherwise let the next menu command work
    // on the wrong objects.
    s.WaitUntil([x] {
        CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
        return pSelection->GetSize() == 1 && pSelection->GetAt(0) == pTrussStandingAtX(x);
    }, "the truss is selected alone");
}
} // namespace menucommandsscenario

TEST(MenuCommands, TheEditObjectAndTrussMenusWorkOnThePickedTruss)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("MenuSelection", {strProgramPath(sample)}, [&](CKvScenario& s) {
        using namespace menucommandsscenario;
        vOpenHouse(s);

        s.Step("With nothing picked, Edit > Copy all and the trussmark shifts of the Truss menu are greyed");
        for (LPCTSTR lpszPath : {"Edit>Copy all", "Truss>Increase trussmark", "Truss>Decrease trussmark"})
            EXPECT_EQ(s.MenuItemState(lpszPath), CKvScenario::ITEM_GREYED) << lpszPath;

        s.Step("Pick the truss at 3600; Edit > Copy all and its reference point 3600,0 put it on the clipboard");
        // Checked before copying, so that Paste being offered afterwards can be put down to Copy
        // all and not to something already on the clipboard.
        EXPECT_EQ(s.MenuItemState("Edit>Paste"), CKvScenario::ITEM_GREYED) << "the clipboard is empty at the start";
        vPickTrussAt(s, 3600);
        s.ChooseMenu("Edit>Copy all");
        vTypeIntoCommandToolbar(s, "3600,0");
        // 32776 is the copy command, which runs until it has its reference point. Paste is looked
        // at after it has ended, since before that the clipboard need not be filled.
        s.WaitUntil([] { return nActiveCommand() != 32776; }, "the copy is done");
        EXPECT_TRUE(s.MenuItemEnabled("Edit>Paste")) << "nothing to paste after Copy all";

        s.Step("Pick the truss at 3600; Truss > Increase trussmark, Yes: its mark changes; Decrease trussmark, Yes: "
               "it is back");
        CString strMark;
        // The mark is kept by value before the first shift. The message box says that the
        // operation cannot be undone, so the way back is the opposite command and not Edit > Undo.
        s.OnUi([&] { strMark = pTrussStandingAtX(3600)->m_strMark; });
        for (LPCTSTR lpszPath : {"Truss>Increase trussmark", "Truss>Decrease trussmark"}) {
            vPickTrussAt(s, 3600);
            s.ChooseMenu(lpszPath);
            s.WaitForMessageBox("This operation cannot be undone. Do you want to continue?");
            s.AnswerMessageBox(IDYES);
            const bool bBack = CString(lpszPath).Find("Decrease") >= 0;
            // One condition serves both directions. After Increase bBack is false, so the mark
            // must differ from the one kept; after Decrease it is true, so the mark must equal it.
            // The order of the two paths matters, as the second round restores what the first one
            // changed.
            s.WaitUntil([&] { return (pTrussStandingAtX(3600)->m_strMark == strMark) == bBack; },
                        bBack ? "the first mark is back" : "the truss has another mark");
        }

        s.Step("Pick the truss at 3600; Truss > Copy plate asks for the plate; Escape ends it");
        vPickTrussAt(s, 3600);
        s.ChooseMenu("Truss>Copy plate");
        s.WaitUntil([] { return nActiveCommand() == 32992; }, "the copy-plate command runs");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32992; }, "the command has ended");

        s.Step("Pick the truss at 3600; Object > Raise to top draws it last, over the others");
        vPickTrussAt(s, 3600);
        s.ChooseMenu("Object>Raise to top");
        // The order of the project's truss list is the order of drawing, so the last index means
        // on top. In a project of 12 trusses the picked one must move to index 11, and Lower to
        // bottom must then take it to 0.
        s.WaitUntil([] { return nTrussIndexAt(3600) == nTrusses() - 1; }, "the truss is drawn last");

        s.Step("Pick it again; Object > Lower to bottom draws it first, under the others");
        vPickTrussAt(s, 3600);
        s.ChooseMenu("Object>Lower to bottom");
        s.WaitUntil([] { return nTrussIndexAt(3600) == 0; }, "the truss is drawn first");

        s.Step("With the layer toolbar shown, pick the truss at 3600; Object > Layer offers the house's one layer, "
               "Standard; OK keeps the truss on it");
        // The package does not allow layer editing, so the dialog's New...
        // (the frame's layer command) has nothing to open here.
        constexpr UINT nChooseLayerDlg = 380;
        constexpr int nLayerCombo = 1338;
        vPickTrussAt(s, 3600);
        s.ChooseMenu("Object>Layer");
        HWND hChoose = s.WaitForDialog(nChooseLayerDlg);
        EXPECT_EQ(s.GetControlText(hChoose, nLayerCombo), CString("Standard"));
        s.ClickControl(hChoose, IDOK);
        s.WaitForDialogGone(nChooseLayerDlg);
        s.OnUi([] {
            CStringArray aNames;
            CUIntArray aIds;
            pGetActiveDoc()->pGetLayers()->vGetLayerNames(aNames);
            pGetActiveDoc()->pGetLayers()->vGetLayerIds(aIds);
            // An ASSERT and not an EXPECT, because the next line reads aIds[0], which exists only
            // if the list has an entry. It also confirms that the house has a single layer, so the
            // truss can be compared with that one id.
            ASSERT_EQ(aIds.GetSize(), 1);
            EXPECT_EQ(pTrussStandingAtX(3600)->nGetLayer(), int(aIds[0])) << "the truss is on the layer chosen";
        });

        vPickTrussAt(s, 3600);
        vOpenAndEscape(s, "Edit>Layer", "Select layer");
        vPickTrussAt(s, 3600);
        vOpenAndEscape(s, "Edit>Colour", "Colour");

        vPickTrussAt(s, 3600);
        vOpenAndEscape(s, "View>Zoom to...", "Zoom to");

        s.Step("A construction line at 2000,3000 and 45 degrees; Draw > Construction lines > Delete all construction lines takes it away");
        // Adds up the three lists that hold construction objects, since the command must empty all
        // of them. Counting the help lines alone would miss what is left in the other two.
        const auto nConstruction = [] {
            CKapDoc* pDoc = pGetActiveDoc();
            return pDoc->pGetHelpLineAr()->GetSize() + pDoc->pGetSpaceAr()->GetSize() + pDoc->pGetHelpCircleAr()->GetSize();
        };
        s.ChooseMenu("Draw>Construction lines>Construction line at point");
        s.WaitUntil([] { return nActiveCommand() == 32781; }, "the construction line command runs");
        vTypeIntoCommandToolbar(s, "2000,3000");
        vTypeIntoCommandToolbar(s, "45");
        // The command goes on asking for points after the first line, so Escape ends it before the
        // menu is used again.
        s.PressKey(VK_ESCAPE);
        INT_PTR nLines = 0;
        // The count is kept while it is tested. Undo must later bring back exactly this many,
        // however many objects the one line was stored as.
        s.WaitUntil([&] { return (nLines = nConstruction()) > 0; }, "the house has a construction line");
        s.ChooseMenu("Draw>Construction lines>Delete all construction lines");
        s.WaitUntil([&] { return nConstruction() == 0; }, "no construction line is left");
        s.Step("Edit > Undo brings them back");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return nConstruction() == nLines; }, "the lines are back");

        s.Step("Pick the truss at 3600; Edit > Cut and its reference point 3600,0 take it out of the plan");
        INT_PTR nBefore = 0;
        s.OnUi([&] { nBefore = nTrusses(); });
        vPickTrussAt(s, 3600);
        s.ChooseMenu("Edit>Cut");
        vTypeIntoCommandToolbar(s, "3600,0");
        // The count shows that one truss has gone and the lookup shows that it is the one at 3600.
        // Either alone would accept a wrong result: another truss removed, or this one merely
        // moved.
        s.WaitUntil([&] { return nTrusses() == nBefore - 1 && pTrussStandingAtX(3600) == nullptr; }, "the truss is cut");
        s.Step("Edit > Undo puts it back");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return nTrusses() == nBefore && pTrussStandingAtX(3600) != nullptr; }, "the truss is back");

        s.Step("Pick the trusses at 3600 and, with Ctrl, at 4200; Object > Wind bracing, OK, OK to the notice, "
               "which shows all its text: the bay gets its wind brace and beam members");
        INT_PTR nMembers = 0;
        s.OnUi([&] { nMembers = nTrusses(); });
        vPickTrussAt(s, 3600);
        // Ctrl adds the second truss to the pick; a plain click would not extend it. The bay to be
        // braced lies between the two, so the command needs both.
        s.Click(s.ActiveView(), ptPlanToView(s, 4200, 2000), KV_BUTTON_LEFT, KV_MOD_CTRL);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 2; }, "both trusses are picked");
        s.ChooseMenu("Object>Wind bracing");
        HWND hWind = s.WaitForDialog(DLG_WIND_BRACING);
        s.ClickControl(hWind, IDOK);
        s.WaitForDialogGone(DLG_WIND_BRACING);
        HWND hNotice = s.WaitForDialog(DLG_NOTICE);
        s.OnUi([&] {
            CString strText;
            // This call also fills strText, so it must come before the comparison of the text
            // below.
            EXPECT_TRUE(bShowsAllLines(hNotice, IDC_NOTICE_TEXT, strText)) << "the notice shows all its lines";
            EXPECT_EQ(strText, CString("The loads for designing the wind bracing elements must be be calculated and "
                                       "applied manually. Steel bracing must be designed manually."));
        });
        s.Screenshot("wind-bracing-notice");
        s.ClickControl(hNotice, IDOK);
        s.WaitForDialogGone(DLG_NOTICE);
        // How many members the bracing adds is not fixed here, just that there are more than
        // before. The Undo below is held to the exact old count.
        s.WaitUntil([&] { return nTrusses() > nMembers; }, "the house has more members");
        s.Step("Edit > Undo takes them away again");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return nTrusses() == nMembers; }, "the wind bracing is gone");

        s.Step("Pick the truss at 3600; the Object menu offers no Displace hip rafter. for a common truss; Object > "
               "Assign to a cassette... in a house without cassettes asks nothing and keeps it");
        vPickTrussAt(s, 3600);
        // Tests for "not offered", so the item may be either greyed or absent for a common truss.
        EXPECT_NE(s.MenuItemState("Object>Displace hip rafter."), CKvScenario::ITEM_OFFERED)
            << "a common truss is no hip rafter";
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is still picked");
        s.ChooseMenu("Object>Assign to a cassette...");
        // There is no event to wait for, since the command is expected to do nothing. The
        // program's thread is therefore asked once, after the menu choice, whether a dialog came
        // up and whether the truss is still the one object picked.
        s.OnUi([] {
            EXPECT_EQ(hWindowOverMain(), nullptr) << "a dialog without a cassette to choose";
            EXPECT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 1);
        });

        s.Step("Pick the truss at 3600; Object > Moves objects at right angles to distribution. starts that move; "
               "Escape ends it");
        // A click on a picked truss takes it out of the pick again: Escape
        // empties the pick first.
        s.PressKey(VK_ESCAPE);
        // An empty selection has to be confirmed before the truss is clicked again. Were it still
        // picked, the click would remove it and the wait in vPickTrussAt would never be met.
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is picked");
        vPickTrussAt(s, 3600);
        s.ChooseMenu("Object>Moves objects at right angles to distribution.");
        s.WaitUntil([] { return nActiveCommand() == 32898; }, "the move at right angles runs");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32898; }, "the move has ended");

        for (LPCTSTR lpszPath : {"Truss>Truss macro...", "Truss>Beam Macro..."}) {
            s.Step(CString(lpszPath) + " says no macro is there for it; OK");
            s.ChooseMenu(lpszPath);
            s.WaitForMessageBox("No truss macro is available for this command.");
            s.AnswerMessageBox(IDOK);
            s.WaitUntil([] { return hWindowOverMain() == nullptr; }, "the box is gone and the main window has the focus");
        }
        vExitDiscardingChanges(s);
    });
}
