// The main road of a user: open a house, edit it, keep it, quit. Each step
// is one user step so that a failure names it.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "mainframe/StatusBar.h"
#include "platform/afx/ui/AfxFrame.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/afx/ui/AfxPreview.h"
#include "app/RProjectData.h"
#include "app/tests/ProjectBytes.h"
#include "project/ProjectArchive.h"
#include "project/RLayers.h"
#include "project/ROpenArchiveDlg.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mainroad
{
// These numbers are passed to WaitForDialog and ClickControl as the identifiers of the program's
// own dialogs and controls. They have to equal the program's resource numbers: after a renumbering
// there, a wait for the old number is a wait for a dialog that does not come.
enum : UINT
{
    DLG_VIEWER_SETTINGS = 3074,
    VIEWER_DISPLAY_OPTIONS = 2071,
    // A property sheet is known by its first page: the display page.
    DLG_PACKAGE_DISPLAY_SHEET = 241,
    // The new-project dialog's box for archiving the project when it closes.
    NEW_ARCHIVE_ON_CLOSE = 2137,
    // File > Pack project: its folders, its list of projects, Select all.
    DLG_PACK = 583,
    PACK_FROM = 1643,
    PACK_TO = 1644,
    PACK_LIST = 1645,
    PACK_SELECT_ALL = 1659,
};

// What a user keeps of a house: its walls with their points, types and
// layers, the wall types and the layers.
struct ModelFacts
{
    // Held by value, points and names alike, so the facts can still be compared after the document
    // they were read from has been closed.
    std::vector<WallFacts> aWalls;
    std::vector<CString> aTypes;
    // A full copy of the document's layers, compared later as a whole with operator==.
    CRLayers layers;
};

// Reads the document inside OnUi, on the program's thread, and fills a local through a reference,
// so the scenario gets a finished copy it can use without touching the document again. With no
// active document the result is empty facts, not a failure.
ModelFacts factsOf(CKvScenario& s)
{
    ModelFacts facts;
    s.OnUi([&] {
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr)
            return;
        CRWallAr* pWalls = pDoc->pGetWallAr();
        for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
        {
            // The cast is unchecked: whatever stands in the wall array is taken to be a CRWall.
            auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
            // The braces fill WallFacts in the order of its members: start, end, type name, layer.
            // A wall without a type gets an empty name, so two such walls compare as having the
            // same type.
            facts.aWalls.push_back({pWall->PntStart, pWall->PntEnd,
                                    pWall->pWallType != nullptr ? pWall->pWallType->m_strName : CString(),
                                    pWall->nGetLayer()});
        }
        CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr();
        // The names keep the order of the type array, so comparing two of these lists also checks
        // that the order of the types came through.
        for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
            facts.aTypes.push_back(static_cast<CRWallType*>(pTypes->GetAt(i))->m_strName);
        facts.layers = *pDoc->pGetLayers();
    });
    return facts;
}

// Uses the tolerance of bNear2D itself, so checks made through this helper and direct bNear2D
// checks agree on what counts as the same place.
bool bNear(const CGPoint& a, double x, double y) { return a.bNear2D(CGPoint(x, y)); }
} // namespace mainroad

using namespace mainroad;

// One wall is followed through the whole run: drawn, moved, undone, redone, given another type,
// exported and read back. It is found by its index nBefore, the wall count before drawing, which
// holds as long as new walls are appended and undo and redo leave the order of the array alone.
TEST(MainRoad, OpenEditKeepAndQuit)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    // GTEST_SKIP returns from the test body, so the program is not even started without the
    // sample. The check has to stand here, outside the scenario's lambda, where a return would
    // leave the lambda alone.
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    // File checks in this test use the host path, while what is typed into the program's dialogs
    // goes through strProgramPath. Mixing the two up would hand one side a path meant for the
    // other.
    const CString strSample = strProgramPath(sample);
    vRunScenario("MainRoad", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strSample);
        s.Screenshot("opened");
        const INT_PTR nBefore = nActiveWalls(s);
        // A failed ASSERT inside the lambda returns from the lambda, which ends the steps but not
        // the code after vRunScenario. That is enough here, since everything that builds on
        // nBefore is inside.
        ASSERT_GT(nBefore, 0);

        // Two walls from the front right corner to the back wall: the first
        // point clicked at a corner (a click snaps to the nearest end point in
        // its pick box, and trusses stand everywhere else), the rest typed.
        s.Step("Wall > Draw wall");
        s.ChooseMenu("Wall>Draw wall");
        s.Step("Click the first point at the front right corner, then type the two walls' lengths, the second "
               "ending on the back wall");
        const CGPoint ptClicked = ptDrawTwoWallsToTheBackWall(s);
        s.Step("Confirm the wall properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        // Waits for the model and not just for the sheet to go. The count must be exactly two
        // higher, so a run that made one wall or three does not pass.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nBefore + 2; }, "two new walls");
        // Outside a WaitUntil predicate the overload taking the scenario is used; inside one,
        // wallAt(nBefore) is called directly, because the predicate already runs where the
        // document may be read.
        const WallFacts first = wallAt(s, nBefore);
        // The first wall runs 3000 to the left and 3000 up in the plan, at 45 degrees. Its middle
        // is therefore 1500 left of and 1500 above its start, and the base point and the later
        // right-click are worked out from that.
        ASSERT_TRUE(bNear(first.ptEnd, ptClicked.x - 3000, ptClicked.y + 3000));
        const double x0 = first.ptStart.x, y0 = first.ptStart.y;
        s.Screenshot("walls-drawn");

        s.Step("Object > Select object ends the wall command");
        s.ChooseMenu("Object>Select object");
        s.Step("Drag a window around the first new wall");
        // The wall covers x0 - 3000 to x0 and y0 to y0 + 3000; the box adds 300 on each side. It
        // is dragged from lower left to upper right, which makes it a window that takes what lies
        // wholly inside, so walls that merely reach into the box stay unselected.
        s.Drag(s.ActiveView(), ptPlanToView(s, x0 - 3300, y0 - 300), ptPlanToView(s, x0 + 300, y0 + 3300));
        s.WaitUntil([&] { return bWallSelectedAlone(nBefore); }, "the new wall alone is selected");
        s.Screenshot("selected");

        s.Step("Object > Move");
        s.ChooseMenu("Object>Move");
        s.Step("Type the base point");
        CString strBase;
        // An absolute point, the middle of the wall, rounded to whole units. The rounding does no
        // harm, because the distance moved comes from the relative entry that follows and not from
        // where the base point lies.
        strBase.Format("%.0f,%.0f", x0 - 1500, y0 + 1500);
        vTypeIntoCommandToolbar(s, strBase);
        s.Step("Type where it goes: 1000 to the left");
        // The leading @ makes the entry relative to the base point just typed, so the wall shifts
        // by -1000 in x and 0 in y wherever that base point was.
        vTypeIntoCommandToolbar(s, "@-1000,0");
        s.WaitUntil([&] { return bNear(wallAt(nBefore).ptStart, x0 - 1000, y0); }, "the wall moved");
        s.Screenshot("moved");

        s.Step("Edit > Undo");
        s.ChooseMenu("Edit>Undo");
        // Checks the same index as before the undo, so this also fails if undo brought the walls
        // back in another order.
        s.WaitUntil([&] { return bNear(wallAt(nBefore).ptStart, x0, y0); }, "the wall is back");
        s.Step("Edit > Redo");
        s.ChooseMenu("Edit>Redo");
        s.WaitUntil([&] { return bNear(wallAt(nBefore).ptStart, x0 - 1000, y0); }, "the wall moved again");

        s.Step("Right-click the moved wall and choose Properties");
        const CString strOldType = wallAt(s, nBefore).strType;
        CString strNewType;
        // Takes the first type name that differs from the present one; the IsEmpty test stops
        // later names from replacing it. With types A, B, C and a wall of type A the choice is B;
        // with a wall of type B it is A. Nameless types are passed over, since they leave
        // strNewType empty.
        for (const CString& str : factsOf(s).aTypes)
            if (str != strOldType && strNewType.IsEmpty())
                strNewType = str;
        ASSERT_FALSE(strNewType.IsEmpty()) << "the house has a second wall type";
        // A user clicks what the window shows: the redrawn plan.
        s.WaitUntil([&] { return bPlanShowsWallAt(nBefore, x0 - 2500, y0 + 1500); }, "the plan shows the moved wall");
        // The middle of the wall after the move: x0 - 1500 before it, x0 - 2500 after going 1000
        // to the left, with y unchanged at y0 + 1500.
        s.Click(s.ActiveView(), ptPlanToView(s, x0 - 2500, y0 + 1500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        s.Step("Choose the other wall type and confirm");
        hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.SelectComboItem(hSheet, SCENARIO_WALL_SHEET_TYPE, strNewType);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        s.WaitUntil([&] { return wallAt(nBefore).strType == strNewType; }, "the wall has the other type");
        // Taken after the last edit and before the export, so it is the state the exported package
        // has to reproduce.
        const ModelFacts edited = factsOf(s);

        s.Step("File > Export... as a viewer package");
        const std::filesystem::path exported = pathScenarioOutputFolder("edit-keep") / "edited-house.kqv";
        s.ChooseMenu("File>Export...");
        HWND hSave = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hSave, SCENARIO_FILE_DIALOG_NAME, strProgramPath(exported));
        s.ClickControl(hSave, IDOK);
        s.Step("Confirm the viewer settings");
        HWND hViewer = s.WaitForDialog(DLG_VIEWER_SETTINGS);
        // The display sheet opens on top of the viewer settings, which stay open beneath it. The
        // sheet must be confirmed and gone before OK is clicked in hViewer.
        s.ClickControl(hViewer, VIEWER_DISPLAY_OPTIONS);
        HWND hDisplay = s.WaitForDialog(DLG_PACKAGE_DISPLAY_SHEET);
        s.ClickControl(hDisplay, IDOK);
        s.WaitForDialogGone(DLG_PACKAGE_DISPLAY_SHEET);
        s.ClickControl(hViewer, IDOK);
        s.WaitForDialogGone(DLG_VIEWER_SETTINGS);
        s.WaitUntil([&] { return std::filesystem::exists(exported); }, "the package is written");

        s.Step("File > Close: the changed project asks, No leaves the sample package as it was");
        s.ChooseMenu("File>Close");
        // Other scenarios open or copy the same gable.kqv. Answering Yes would write the edits
        // into it and change the house they start from.
        vAnswerSaveQuestion(s, IDNO);
        // The edited document has to be gone before the export is opened; otherwise factsOf could
        // read the document still in memory and the comparison would prove nothing about the file.
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");

        vOpenPackage(s, strProgramPath(exported));
        s.Step("The opened package holds the edited house");
        const ModelFacts reopened = factsOf(s);
        // Fatal on purpose: the loop below runs over the edited walls and uses the same index into
        // the reopened ones, so different counts would read past the end.
        ASSERT_EQ(reopened.aWalls.size(), edited.aWalls.size());
        for (size_t i = 0; i < edited.aWalls.size(); ++i)
        {
            // Adds the wall's index to the message of any check that fails in this pass.
            SCOPED_TRACE(i);
            EXPECT_TRUE(reopened.aWalls[i].ptStart.bNear2D(edited.aWalls[i].ptStart));
            EXPECT_TRUE(reopened.aWalls[i].ptEnd.bNear2D(edited.aWalls[i].ptEnd));
            EXPECT_EQ(reopened.aWalls[i].strType, edited.aWalls[i].strType);
            EXPECT_EQ(reopened.aWalls[i].nLayer, edited.aWalls[i].nLayer);
        }
        // Comparing the vectors checks number, order and spelling of the type names in one go.
        EXPECT_EQ(reopened.aTypes, edited.aTypes);
        EXPECT_TRUE(reopened.layers == edited.layers);
        s.Screenshot("reopened");

        vExitDiscardingChanges(s);
    });
}

// No save question is answered here. If the program asked one about the untouched project, it
// would stand waiting and WaitForExit would not be met, so the wait itself is the check.
TEST(MainRoad, OpenTheGableSampleAndExit)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strSample = strProgramPath(sample);
    vRunScenario("MainRoadOpenExit", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strSample);
        s.Step("File > Exit with the unchanged project open: no question");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

// The same end as File > Exit, but reached by closing the main window, a separate way into the
// program's shutdown. The project is unchanged, so again no question is expected or answered.
TEST(MainRoad, TheCloseButtonWithAProjectOpenEndsTheProgram)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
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

namespace mainroad
{
// The caption of the active document window, which its tab shows; on the
// program's thread.
CString strActiveWindowTitle()
{
    // Stays empty when the main window is no MDI frame or has no active child. Callers that need a
    // real caption check for that.
    CString str;
    auto* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (CWnd* pChild = pMain != nullptr ? pMain->MDIGetActive() : nullptr)
        pChild->GetWindowText(str);
    return str;
}
} // namespace mainroad

// Both projects are recognised by their captions. Each caption is read right after its project was
// opened, while that project's window is the active one, and is later used to find the tab to
// click.
TEST(MainRoad, TheDocumentTabsActivateAndCloseTheirProjects)
{
    const std::filesystem::path gable = pathSamplePackage("gable.kqv"), lhip = pathSamplePackage("lhip.kqv");
    if (!std::filesystem::exists(gable) || !std::filesystem::exists(lhip))
        GTEST_SKIP() << "the build made no sample packages";
    const CString strGable = strProgramPath(gable), strHip = strProgramPath(lhip);
    vRunScenario("MainRoadTabs", {"-nologo"}, [strGable, strHip](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strGable);
        CString strGableTab, strHipTab;
        s.OnUi([&] { strGableTab = strActiveWindowTitle(); });
        vOpenPackage(s, strHip);
        s.OnUi([&] { strHipTab = strActiveWindowTitle(); });
        ASSERT_FALSE(strGableTab.IsEmpty());
        // Two equal captions would leave ClickTab with no way to tell the tabs apart, and the
        // later check of which house is in front would hold for either.
        ASSERT_NE(strGableTab, strHipTab);
        s.Step("The tab strip spans the main window's width");
        int cxStrip = 0, cxMain = 0;
        // If the frame is of another class or has no island for the strip, both widths stay 0, and
        // the cxMain == 0 test below turns that into a failure.
        s.OnUi([&] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            if (pFrame == nullptr || pFrame->m_nIsland1 < 0)
                return;
            CRect rc;
            ::GetWindowRect(pFrame->pGetIslandHost()->hGetIslandWindow(pFrame->m_nIsland1), &rc);
            // The island's rectangle is in screen coordinates and the client rectangle is not, so
            // nothing but their widths may be compared.
            cxStrip = rc.Width();
            pFrame->GetClientRect(&rc);
            cxMain = rc.Width();
        });
        // Allows the strip to be up to 10 pixels narrower than the client area: with a client
        // width of 1000, a strip of 990 passes and one of 989 fails.
        if (cxMain == 0 || cxStrip < cxMain - 10)
            s.Fail("the tab strip is " + CString(std::to_string(cxStrip).c_str()) + " pixels wide in a window of " +
                   CString(std::to_string(cxMain).c_str()));
        s.Step("Click the gable house's tab: its window comes to the front");
        // The hip house was opened last and is in front, so this click has to bring about a real
        // change.
        s.ClickTab(s.MainWindow(), strGableTab);
        s.WaitUntil([&] { return strActiveWindowTitle() == strGableTab; }, "the gable house is in front");
        s.Screenshot("gable-in-front");
        s.Step("Click the close button on the hip house's tab: the unchanged project closes without a question");
        // The last argument aims at the tab's close button and not at its caption. The hip house
        // is behind the gable house now, so this closes a project that is not the active one.
        s.ClickTab(s.MainWindow(), strHipTab, true);
        // The count goes from 2 to 1. A save question would have held the closing up, and the
        // check after this one confirms that none is showing.
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the hip house is closed");
        EXPECT_EQ(s.MessageBoxShown(), false);
        s.Step("File > Exit");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

// Goes through the Cancel and Yes answers to the save question on one changed project. Since Yes
// writes into the package that was opened, the scenario works on a copy of the sample.
TEST(MainRoad, ClosingAChangedProjectAsksAndYesKeepsTheChangesInItsPackage)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path kept = pathScenarioOutputFolder("keep-on-close") / "kept-house.kqv";
    // Overwriting lets each run start from the untouched sample, even when an earlier run left a
    // copy with two extra walls in it.
    std::filesystem::copy_file(sample, kept, std::filesystem::copy_options::overwrite_existing);
    const CString strKept = strProgramPath(kept);
    vRunScenario("MainRoadKeepOnClose", {"-nologo"}, [strKept](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strKept);
        const INT_PTR nBefore = nActiveWalls(s);
        ASSERT_GT(nBefore, 0);

        vDrawTwoWallsToTheGableHouse(s);

        s.Step("File > Close: Cancel keeps the project open");
        s.ChooseMenu("File>Close");
        // Cancel must leave the project both open and changed: the second File > Close below
        // relies on being asked the same question again.
        vAnswerSaveQuestion(s, IDCANCEL);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the project stays open");
        s.Step("File > Close: Yes writes the changes into the package");
        s.ChooseMenu("File>Close");
        vAnswerSaveQuestion(s, IDYES);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        s.Step("With no project open the status bar and the command toolbar keep nothing of it");
        s.OnUi([] {
            auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            // This ASSERT leaves just the lambda given to OnUi. The checks after it in the lambda
            // are skipped, and the scenario then goes on with its next step.
            ASSERT_NE(pMain, nullptr);
            // Panes 1 to 3 have to be empty. Pane 0 is treated apart, because it shows the idle
            // message and not nothing.
            for (int nPane = 1; nPane < 4; ++nPane)
                EXPECT_STREQ(pMain->m_wndStatusBar.GetPaneText(nPane), "") << "pane " << nPane;
            CString strIdle;
            // The expected text is loaded from the program's own resources, so the check does not
            // depend on the wording of the idle message.
            strIdle.LoadString(AFX_IDS_IDLEMESSAGE);
            EXPECT_STREQ(pMain->m_wndStatusBar.GetPaneText(0), strIdle);
            // The prompt is trimmed first, so a prompt of nothing but blanks counts as empty.
            EXPECT_STREQ(pMain->m_wndToolEntry.strGetPromptText().Trim(), "");
            EXPECT_STREQ(pMain->m_wndToolEntry.strGetText(), "");
        });
        s.Screenshot("closed");

        // The document was closed before, so the walls counted next come from the package on disk.
        vOpenPackage(s, strKept);
        s.Step("The package holds the new walls");
        EXPECT_EQ(nActiveWalls(s), nBefore + 2);
        s.Step("File > Exit with nothing changed since: no question");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

namespace mainroad
{
// Whether the selection is one truss, whose plan line runs at x; on the
// program's thread.
bool bTrussSelectedAlone(double x)
{
    // False as well when there is no document. The exact size test makes sure the truss has no
    // company, and the dynamic_cast turns away a single selected object of another kind. Both ends
    // must lie less than 0.5 from x: for 1800, an end at 1800.4 passes and one at 1800.5 does not.
    // This fits trusses that run along y.
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr || pSel->GetSize() != 1)
        return false;
    auto* pTruss = dynamic_cast<CRTruss*>(pSel->GetAt(0));
    return pTruss != nullptr && std::fabs(pTruss->m_Pnt[0].x - x) < 0.5 && std::fabs(pTruss->m_Pnt[1].x - x) < 0.5;
}
} // namespace mainroad

// No command is chosen before the click, so this shows that a freshly opened plan already takes
// selections.
TEST(MainRoad, AClickRightAfterOpeningSelectsTheTrussUnderIt)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strSample = strProgramPath(sample);
    vRunScenario("MainRoadFirstClick", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strSample);
        s.Step("The opened plan is selecting: Select object is checked");
        // The null test comes first because there may be no active command yet while the project
        // is still settling. Clicking before the selection command is active would test the timing
        // and not the selection.
        s.WaitUntil([] { return pGetActiveCommand() != nullptr && pGetActiveCommand()->nCmdID == 32771; },
                    "the selection command is active");
        s.Step("Click the truss at 1800 in the middle of its span");
        s.Click(s.ActiveView(), ptPlanToView(s, 1800, 2000));
        s.WaitUntil([] { return bTrussSelectedAlone(1800); }, "the truss alone is selected");
        s.Screenshot("truss-selected");
        s.Step("Escape lets it go");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        vExitDiscardingChanges(s);
    });
}

// The new project needs no sample package, so a missing one does not skip the test; it merely
// leaves out the part near the end that opens a second project.
TEST(MainRoad, FileNewWithoutTheRoofWizardMakesAnEmptyProjectFromTheTemplate)
{
    vRunScenario("MainRoadNewProject", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);

        s.Step("File > New... named plainhouse, the roof wizard off");
        s.ChooseMenu("File>New...");
        HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
        s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, "plainhouse");
        bool bWizard = false;
        // The click below toggles the box, so its present state is read first. Clicking without
        // looking would turn the wizard on whenever it was already off.
        s.OnUi([&] { bWizard = ::IsDlgButtonChecked(hNew, SCENARIO_NEW_USE_ROOF_WIZARD) == BST_CHECKED; });
        if (bWizard)
            s.ClickControl(hNew, SCENARIO_NEW_USE_ROOF_WIZARD);
        s.ClickControl(hNew, IDOK);

        s.Step("Take the standard template");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        // A bare file name without a folder, so it relies on the dialog standing in the folder
        // that holds the templates.
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, "standard.kqt");
        s.ClickControl(hOpen, IDOK);
        // No project was open before, so any active document is the new one. A scenario that
        // already has a project open needs a stronger test than this.
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the new project is open");
        s.Screenshot("new-project");

        s.Step("The new project is empty, named after its name and kept as a file of that name");
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            EXPECT_EQ(pDoc->pGetWallAr()->GetSize(), 0);
            EXPECT_EQ(pDoc->pGetTrussAr()->GetSize(), 0);
            // An empty project alone could also mean that the template was not read. Wall types in
            // a project without walls show that its content arrived.
            EXPECT_GT(pDoc->pGetWallTypeAr()->GetSize(), 0) << "the template's wall types";
            const CString strPath = pDoc->GetPathName();
            EXPECT_GE(strPath.Find("plainhouse.kqv"), 0) << strPath;
            // The project must already exist as a file at this point, before anything was drawn or
            // saved.
            EXPECT_NE(::GetFileAttributes(strPath), INVALID_FILE_ATTRIBUTES) << strPath;
            EXPECT_GE(strActiveWindowTitle().Find("plainhouse"), 0) << strActiveWindowTitle();
        });
        EXPECT_FALSE(s.MessageBoxShown());

        s.Step("Wall > Draw wall in the new project at once: two points typed, Enter ends the run");
        s.ChooseMenu("Wall>Draw wall");
        vTypeIntoCommandToolbar(s, "0,0");
        vTypeIntoCommandToolbar(s, "@6000,0");
        // The wall command goes on asking for points, so Enter is what ends the run after one wall
        // from 0,0 to 6000,0 and brings up the property sheet.
        s.PressKey(VK_RETURN);
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        s.WaitUntil([] { return pGetActiveDoc()->pGetWallAr()->GetSize() == 1; }, "the new project's first wall");
        s.Screenshot("new-project-first-wall");
        // Ends the wall command before another project is opened, so that the clicks below are not
        // taken as points of a wall.
        s.ChooseMenu("Object>Select object");

        const std::filesystem::path sample = pathSamplePackage("gable.kqv");
        if (std::filesystem::exists(sample))
        {
            vOpenPackage(s, strProgramPath(sample));
            s.Step("The package opened beside it takes the clicks in its own plan: a truss clicked is selected");
            // ActiveView is asked again here, after the second project was opened, so the click
            // goes to that project's view and not to the plan the wall was drawn in.
            s.Click(s.ActiveView(), ptPlanToView(s, 1800, 2000));
            s.WaitUntil([] { return bTrussSelectedAlone(1800); }, "the truss alone is selected");
            s.Screenshot("second-project-truss-selected");
        }
        vExitDiscardingChanges(s);
    });
}

namespace mainroad
{
// Whether the project has a truss standing at x and none at the other place.
bool bTrussAtOnlyOf(double x, double xNot) { return pTrussStandingAtX(x) != nullptr && pTrussStandingAtX(xNot) == nullptr; }
} // namespace mainroad

// The truss is moved, then undone and redone through the menu, the toolbar and the keys, each time
// checked by where trusses stand. It is left at 2700, and the reopened package must show it there.
TEST(MainRoad, ATrussClickedMovedUndoneAndRedoneStaysWhereItWasLeftAfterExportCloseAndReopen)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("walk");
    const std::filesystem::path package = folder / "walked-house.kqv";
    // Closing with Yes writes the moved truss into this package, so a fresh copy is used and the
    // sample keeps its truss at 2400.
    std::filesystem::copy_file(sample, package, std::filesystem::copy_options::overwrite_existing);
    const CString strPackage = strProgramPath(package);
    vRunScenario("MainRoadWalk", {"-nologo"}, [strPackage, folder](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strPackage);

        // On the 45 mm truss, which stands right of its line.
        s.Step("Click the truss at 2400 in the middle of its span");
        // The truss takes up 2400 to 2445 in x, so adding half of 45 puts the click in the middle
        // of its thickness. The check that follows still uses 2400, because that is where its line
        // runs.
        s.Click(s.ActiveView(), ptPlanToView(s, 2400 + 22.5, 3000));
        s.WaitUntil([] { return bTrussSelectedAlone(2400); }, "the truss alone is selected");
        s.Screenshot("walk-selected");

        s.Step("Object > Move, the base point typed, then 300 to the right");
        s.ChooseMenu("Object>Move");
        vTypeIntoCommandToolbar(s, "2400,3000");
        vTypeIntoCommandToolbar(s, "@300,0");
        // Both places are tested. A truss at 2700 alone would also be there after a copy, and an
        // empty place at 2400 alone would also follow from a deletion. 2400 plus the relative 300
        // gives 2700.
        s.WaitUntil([] { return bTrussAtOnlyOf(2700, 2400); }, "the truss stands at 2700");
        s.Screenshot("walk-moved");

        // The model update after the move makes the automatic ceilings
        // afresh: undo stores the project first and met trusses still
        // standing on the old ceilings' freed lines.
        s.Step("Edit > Undo puts it back");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return bTrussAtOnlyOf(2400, 2700); }, "the truss is back at 2400");
        s.Step("The Standard toolbar's Redo button moves it again");
        s.ClickToolbarButton(32835);
        s.WaitUntil([] { return bTrussAtOnlyOf(2700, 2400); }, "the truss is at 2700 again");
        s.Step("Ctrl+Z and Ctrl+Y, the keys the Edit menu names, do the same");
        s.PressKey('Z', KV_MOD_CTRL);
        s.WaitUntil([] { return bTrussAtOnlyOf(2400, 2700); }, "the truss is back at 2400");
        s.PressKey('Y', KV_MOD_CTRL);
        s.WaitUntil([] { return bTrussAtOnlyOf(2700, 2400); }, "the truss is at 2700 again");

        s.Step("File > Export... as DXF 2000");
        const std::filesystem::path dxf = folder / "walked-house.dxf";
        // Clears away the file of an earlier run, which would otherwise satisfy the wait below
        // before anything was exported. Removing a file that is not there is no error.
        std::filesystem::remove(dxf);
        s.ChooseMenu("File>Export...");
        HWND hExport = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.SelectComboItem(hExport, SCENARIO_FILE_DIALOG_TYPES, "DXF 2000 files (*.dxf)");
        s.TypeInto(hExport, SCENARIO_FILE_DIALOG_NAME, strProgramPath(dxf));
        s.ClickControl(hExport, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        // The dialog closes before the file is known to be finished, and the file exists from the
        // moment writing begins. A DXF file ends with EOF, so finding that at the end shows that
        // the whole of it was written.
        s.WaitUntil([&] { return bFileEndsWith(dxf, "EOF"); }, "the DXF written", 30000);

        // Save writes no project file here (the command table keeps it
        // disabled): the package takes the changes when the project closes.
        s.Step("File > Close: Yes keeps the changes in the package");
        s.ChooseMenu("File>Close");
        vAnswerSaveQuestion(s, IDYES);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");

        // Reads the truss back from the package, since the document that held it in memory is
        // closed.
        vOpenPackage(s, strPackage);
        s.Step("The reopened package has the truss where it was left");
        s.WaitUntil([] { return bTrussAtOnlyOf(2700, 2400); }, "the truss stands at 2700");
        s.Screenshot("walk-reopened");
        vExitDiscardingChanges(s);
    });
}

// Opens the archive through the ordinary open dialog and follows it to the unpacked project file,
// to a second opening that must not make a second document, and to the rewriting of the archive on
// closing.
TEST(MainRoad, AnArchiveChosenInTheOpenDialogIsUnpackedAndItsProjectShownReadOnly)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    // A project archive is a zip of the project folder with the project file
    // at its top, as the sample package is.
    const std::filesystem::path folder = pathScenarioOutputFolder("archive-road");
    const std::filesystem::path archive = folder / "north house.kqz";
    // Without an overwrite option copy_file throws when the target exists, so the output folder
    // must not still hold an archive of this name.
    std::filesystem::copy_file(sample, archive);
    const CString strArchive = strProgramPath(archive);
    const CString strJobs = strProgramPath(folder / "jobs");
    vRunScenario("MainRoadArchive", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        // The folder has to be set before the archive is opened, because the path expected below
        // is built from it. It is written on the program's thread into the very settings file
        // whose path the program gives.
        s.OnUi([&] { WritePrivateProfileString("OpenArchive", "UnpackFolder", strJobs, CKapApp::strGetIniPath(TRUE)); });
        vOpenPackage(s, strArchive);
        s.Step("The archive's project is read where it was unpacked, below a folder named after the archive");
        CString strPath;
        // Starts at 1, the opposite of the value expected, so the check below cannot pass unless
        // the document was really read.
        BYTE bViewer = 1;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            strPath = pDoc->GetPathName();
            bViewer = pDoc->bViewerFile;
        });
        // The path is made of three parts: the unpack folder, a folder named after the archive
        // without its extension, and the project file from inside. For north house.kqz that gives
        // jobs\north house\gable.kqp. Case is ignored, as it is in Windows file names.
        EXPECT_EQ(strPath.CompareNoCase(strJobs + "\\north house\\gable.kqp"), 0) << (LPCTSTR)strPath;
        EXPECT_EQ(bViewer, 0) << "a bare project file is shown, never edited";
        EXPECT_GT(nActiveWalls(s), 0);
        s.Screenshot("archive-open");

        s.Step("File > Open the same archive again: the project already open is shown, no second one");
        s.ChooseMenu("File>Open...");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strArchive);
        s.ClickControl(hOpen, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.OnUi([&] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 1); });

        s.Step("File > Close rewrites the archive from the project folder");
        // Must be read before the close, which is what rewrites the file. Nothing was edited, so
        // no question is answered, and the archive is still expected to carry a different time
        // afterwards.
        const auto tBefore = std::filesystem::last_write_time(archive);
        s.ChooseMenu("File>Close");
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        EXPECT_NE(std::filesystem::last_write_time(archive), tBefore);
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

// The archive is found by name here and not by path: the typed letters are completed from the
// archive folder, and Open then looks the name up there.
TEST(MainRoad, AnArchiveNamedInTheOpenArchiveDialogIsFoundInTheArchiveFolderAndOpened)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("archive-named");
    std::filesystem::create_directories(folder / "archives");
    std::filesystem::copy_file(sample, folder / "archives" / "north house.kqz");
    const CString strArchives = strProgramPath(folder / "archives");
    const CString strJobs = strProgramPath(folder / "jobs");
    vRunScenario("MainRoadArchiveNamed", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.OnUi([&] {
            const CString strIni = CKapApp::strGetIniPath(TRUE);
            WritePrivateProfileString("OpenArchive", "UnpackFolder", strJobs, strIni);
            // This is the folder in which the typed name is searched. Both settings must be in
            // place before the dialog is opened below.
            WritePrivateProfileString("OpenArchive", "ArchiveFolder", strArchives, strIni);
        });
        s.Step("File > Open archive file: the first letters of the project list the archives that begin so");
        s.ChooseMenu("File>Open archive file...");
        HWND hDlg = s.WaitForDialog(CROpenArchiveDlg::IDD);
        s.TypeInto(hDlg, CROpenArchiveDlg::IDC_PROJECT, "north");
        // Asks the combo box itself whether its list is dropped down. The dialog's handle is
        // captured by value, so the lambda keeps meaning this first dialog even after hDlg is
        // given the second one.
        auto bListShown = [hDlg] {
            return SendDlgItemMessage(hDlg, CROpenArchiveDlg::IDC_PROJECT, CB_GETDROPPEDSTATE, 0, 0) != 0;
        };
        s.WaitUntil(bListShown, "the search list of the archive folder");
        s.Screenshot("archive-search");
        s.Step("Return takes the listed name; Open finds its archive and the project is shown");
        s.PressKey(VK_RETURN);
        // Return is taken by the open list, not by the dialog. The text is read once the list has
        // closed, because by then north has been completed to north house.
        s.WaitUntil([&] { return !bListShown(); }, "the list closed");
        EXPECT_EQ(s.GetControlText(hDlg, CROpenArchiveDlg::IDC_PROJECT), CString("north house"));
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(CROpenArchiveDlg::IDD);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the archive's project open");
        CString strPath;
        s.OnUi([&] { strPath = pGetActiveDoc()->GetPathName(); });
        EXPECT_EQ(strPath.CompareNoCase(strJobs + "\\north house\\gable.kqp"), 0) << (LPCTSTR)strPath;
        EXPECT_GT(nActiveWalls(s), 0);

        s.Step("A name no archive has: the dialog says so and stays");
        s.ChooseMenu("File>Open archive file...");
        hDlg = s.WaitForDialog(CROpenArchiveDlg::IDD);
        s.TypeInto(hDlg, CROpenArchiveDlg::IDC_PROJECT, "south house");
        s.ClickControl(hDlg, IDOK);
        // The wait returns the message's text, so the wording can be checked while the box is
        // still standing; it is answered after that.
        const CString strText = s.WaitForMessageBox();
        EXPECT_NE(strText.Find("Could not find any archived project"), -1) << (LPCTSTR)strText;
        s.AnswerMessageBox(IDOK);
        // A message box disables the dialog that owns it. Cancel is clicked once the dialog is
        // enabled again, since a disabled dialog takes no input.
        s.WaitUntil([hDlg] { return IsWindowEnabled(hDlg) != FALSE; }, "the dialog taking input again");
        s.ClickControl(hDlg, IDCANCEL);
        s.WaitForDialogGone(CROpenArchiveDlg::IDD);
        // Still the one project opened in the first half: the failed search neither opened another
        // nor closed this one.
        s.OnUi([&] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 1); });
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

namespace mainroad
{
// What an archive must bring back of a project: every wall, the wall types
// and layers, every truss by mark and place, the texts and drawing objects,
// and the design files that go with the project; and the project file as
// the project writes it, every value of it.
struct ArchivedFacts
{
    ModelFacts model;
    // One line of text for each truss, in the order of the truss array, so comparing the lists
    // also compares their order.
    std::vector<std::string> aTrusses;
    INT_PTR nTexts = 0;
    INT_PTR nDrawing = 0;
    std::vector<std::string> aDesignFiles;
    // The project as the bytes it writes. vExpectSameProject leaves them out, and a scenario
    // compares them itself where it expects every byte to agree.
    std::vector<BYTE> aProject;
};

// Gathers the facts in two visits to the program's thread, first through factsOf and then here, so
// nothing may edit the project in between. Without an active document the counts stay 0 and the
// lists stay empty.
ArchivedFacts archivedFactsOf(CKvScenario& s)
{
    ArchivedFacts facts;
    facts.model = factsOf(s);
    s.OnUi([&] {
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr)
            return;
        for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
        {
            CRTruss* pTruss = pDoc->pGetTrussAr()->pGetTruss(i);
            CGLine line;
            pTruss->GetExtentLine(line);
            CString str;
            // Mark and both ends go into one string with one decimal, for example "T1 2400.0,0.0
            // 2400.0,8000.0". A shift too small to change the first decimal therefore does not
            // count as a difference.
            str.Format("%s %.1f,%.1f %.1f,%.1f", (LPCTSTR)pTruss->m_strMark, line.m_ptStart.x, line.m_ptStart.y,
                       line.m_ptEnd.x, line.m_ptEnd.y);
            facts.aTrusses.push_back((LPCTSTR)str);
        }
        facts.nTexts = pDoc->pGetTextAr()->GetSize();
        // The array holds pointers and does not own what they point to, so letting it go at the
        // end of the lambda leaves the drawing objects alone. Just their number is kept.
        CObArray aDrawing;
        pDoc->vGetDrawingObjects(aDrawing);
        facts.nDrawing = aDrawing.GetSize();
        std::error_code ec;
        // With an error code given, a folder that cannot be opened yields an empty range and so an
        // empty list, not an exception on the program's thread.
        for (const auto& entry : std::filesystem::directory_iterator(KvToHostPath(pDoc->strGetJobFolder()), ec))
        {
            std::string strName = entry.path().filename().string();
            // Lower case makes both the extension test and the later comparison independent of
            // case: A1.ZQP is kept as a1.zqp.
            std::transform(strName.begin(), strName.end(), strName.begin(), ::tolower);
            // The length test comes first because size() - 4 is unsigned and would wrap round for
            // a shorter name. It also leaves out a file called nothing but .zqp.
            if (strName.size() > 4 && strName.compare(strName.size() - 4, 4, ".zqp") == 0)
                facts.aDesignFiles.push_back(strName);
        }
        // A directory is listed in no promised order, so without sorting two equal folders could
        // compare as different.
        std::sort(facts.aDesignFiles.begin(), facts.aDesignFiles.end());
        // Lives to the end of the lambda, so it covers the writing of the project in the next
        // statement. Its place before aWrite matters.
        CForcedDocScope forced(pDoc);
        facts.aProject = aWrite(*pDoc);
    });
    return facts;
}

// Reports each difference on its own and stops early just when the number of walls differs,
// because the loop uses one index for both lists. Even then it returns to its caller, and the
// scenario goes on.
void vExpectSameProject(const ArchivedFacts& was, const ArchivedFacts& is)
{
    ASSERT_EQ(is.model.aWalls.size(), was.model.aWalls.size());
    for (size_t i = 0; i < was.model.aWalls.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(is.model.aWalls[i].ptStart.bNear2D(was.model.aWalls[i].ptStart));
        EXPECT_TRUE(is.model.aWalls[i].ptEnd.bNear2D(was.model.aWalls[i].ptEnd));
        EXPECT_EQ(is.model.aWalls[i].strType, was.model.aWalls[i].strType);
        EXPECT_EQ(is.model.aWalls[i].nLayer, was.model.aWalls[i].nLayer);
    }
    EXPECT_EQ(is.model.aTypes, was.model.aTypes);
    EXPECT_TRUE(is.model.layers == was.model.layers);
    EXPECT_EQ(is.aTrusses, was.aTrusses);
    EXPECT_EQ(is.nTexts, was.nTexts);
    EXPECT_EQ(is.nDrawing, was.nDrawing);
    EXPECT_EQ(is.aDesignFiles, was.aDesignFiles);
}

// The archived project opened, as a package that can be edited again.
void vExpectArchivedPackageOpen(CKvScenario& s, const CString& strPackage)
{
    CString strPath;
    // Starts at 0 while 1 is expected, so a value that was not read from the document cannot pass.
    BYTE bViewer = 0;
    s.OnUi([&] {
        strPath = pGetActiveDoc()->GetPathName();
        bViewer = pGetActiveDoc()->bViewerFile;
    });
    EXPECT_EQ(strPath.CompareNoCase(strPackage), 0) << (LPCTSTR)strPath;
    EXPECT_EQ(bViewer, 1) << "the archived project can be edited again";
}
} // namespace mainroad

// A new project marked for archiving is archived when it closes; the archive
// holds the project's package, and File > Open archive file, File > Open
// and the command line each bring back that very project.
TEST(MainRoad, AProjectArchivedWhenItClosesOpensAgainAsItWasEveryWay)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("archive-every-way");
    std::filesystem::create_directories(folder / "archives");
    const CString strArchives = strProgramPath(folder / "archives");
    const CString strJobs = strProgramPath(folder / "jobs");
    const std::filesystem::path archive = folder / "archives" / "north house.kqz";
    const CString strArchive = strProgramPath(archive);
    const CString strUnpacked = strJobs + "\\north house\\north house.kqv";
    // Carries the project's bytes from the first run of the program to the second, which compares
    // what it opens with them.
    const std::filesystem::path kept = folder / "project-as-archived.bin";
    // The folders are captured by value, and the settings are written once the program is running.
    // The first scenario calls this; the command-line scenario does not and so unpacks to the
    // default folder.
    auto vArchiveSettings = [=](CKvScenario& s) {
        s.OnUi([&] {
            const CString strIni = CKapApp::strGetIniPath(TRUE);
            WritePrivateProfileString("OpenArchive", "UnpackFolder", strJobs, strIni);
            WritePrivateProfileString("OpenArchive", "ArchiveFolder", strArchives, strIni);
        });
    };

    vRunScenario("MainRoadArchiveEveryWay", {strProgramPath(sample)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        vArchiveSettings(s);

        s.Step("Click the truss at 3000; Edit > Copy with the reference point 0,0");
        // Again half of 45 added to the line at 3000, so that the click meets the body of the
        // truss.
        s.Click(s.ActiveView(), ptPlanToView(s, 3000 + 22.5, 2000));
        s.ChooseMenu("Edit>Copy");
        // The reference point is the origin, and the paste goes to the origin as well, so the
        // truss should come to stand in the new project where it stood in the old one.
        vTypeIntoCommandToolbar(s, "0,0");

        s.Step("File > New...: the project is to be archived when it closes; no roof wizard; the standard template");
        s.ChooseMenu("File>New...");
        HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
        s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, "north house");
        bool bWizard = false, bArchive = false;
        // Both boxes are read before either is touched, since a click toggles. One has to end up
        // off and the other on, whatever the dialog started with.
        s.OnUi([&] {
            bWizard = ::IsDlgButtonChecked(hNew, SCENARIO_NEW_USE_ROOF_WIZARD) == BST_CHECKED;
            bArchive = ::IsDlgButtonChecked(hNew, NEW_ARCHIVE_ON_CLOSE) == BST_CHECKED;
        });
        if (bWizard)
            s.ClickControl(hNew, SCENARIO_NEW_USE_ROOF_WIZARD);
        if (!bArchive)
            s.ClickControl(hNew, NEW_ARCHIVE_ON_CLOSE);
        s.ClickControl(hNew, IDOK);
        HWND hTemplate = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hTemplate, SCENARIO_FILE_DIALOG_NAME, "standard.kqt");
        s.ClickControl(hTemplate, IDOK);
        // The sample is open already, so an active document alone says nothing. Having no trusses
        // is what tells the new project from the sample in this wait.
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() == 0; },
                    "the new project is open");

        s.Step("Edit > Paste the truss, keeping its mark, at 0,0, not turned");
        vPasteTrussKeepingMarkAtOrigin(s);
        s.PressKey(VK_ESCAPE);
        const ArchivedFacts made = archivedFactsOf(s);
        // The paste has to bring exactly one truss. With none, the comparisons after reopening
        // would have no truss to check.
        ASSERT_EQ(made.aTrusses.size(), 1u);
        s.Screenshot("archive-new-project");

        s.Step("File > Close: Yes keeps the project, which then goes into its archive");
        s.ChooseMenu("File>Close");
        vAnswerSaveQuestion(s, IDYES);
        // Waiting for this particular text keeps the message about the archive apart from the save
        // question answered just before.
        const CString strArchived = s.WaitForMessageBox("The project has been archived in");
        EXPECT_GE(strArchived.Find(strArchive), 0) << (LPCTSTR)strArchived;
        s.Screenshot("archive-written");
        s.AnswerMessageBox(IDOK);
        // The sample stays open throughout this scenario, so 1 means that the new project is
        // closed, and 2 further down means that the archived one is open beside the sample.
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the new project is closed");
        ASSERT_TRUE(std::filesystem::exists(archive));
        // Read by a tool nobody here wrote: the archive holds the package.
        int nStatus = -1;
        // The path is quoted because of the blank in north house. nStatus starts at -1, so a
        // command that did not run cannot pass as a success with status 0.
        const std::string strList = strRunCommand("unzip -l '" + archive.string() + "'", nStatus);
        EXPECT_EQ(nStatus, 0) << strList;
        EXPECT_NE(strList.find("north house.kqv"), std::string::npos) << strList;

        s.Step("File > Open archive file: the project's name, Open");
        s.ChooseMenu("File>Open archive file...");
        HWND hDlg = s.WaitForDialog(CROpenArchiveDlg::IDD);
        s.TypeInto(hDlg, CROpenArchiveDlg::IDC_PROJECT, "north house");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(CROpenArchiveDlg::IDD);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 2; }, "the archived project is open");
        vExpectArchivedPackageOpen(s, strUnpacked);
        const ArchivedFacts reopened = archivedFactsOf(s);
        vExpectSameProject(made, reopened);
        s.Screenshot("archive-reopened");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, well before the second run reads it. Binary mode keeps line-end bytes in the
        // project from being altered.
        std::ofstream(kept, std::ios::binary)
            .write(reinterpret_cast<const char*>(reopened.aProject.data()), std::streamsize(reopened.aProject.size()));

        // The pasted truss's design file stayed in the sample's folder (the
        // new project had none yet): on opening it took this project's loads,
        // which is a change to keep.
        s.Step("File > Close: Yes keeps the loads the pasted truss took on opening; the archive is written back without a further word");
        // Taken before the close, so that the comparison below can show that the archive was
        // written again.
        const auto tBefore = std::filesystem::last_write_time(archive);
        s.ChooseMenu("File>Close");
        vAnswerSaveQuestion(s, IDYES);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the archived project is closed");
        EXPECT_NE(std::filesystem::last_write_time(archive), tBefore);

        s.Step("File > Open... the archive itself: the same project again");
        s.ChooseMenu("File>Open...");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strArchive);
        s.ClickControl(hOpen, IDOK);
        s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 2; }, "the archived project is open");
        vExpectArchivedPackageOpen(s, strUnpacked);
        const ArchivedFacts again = archivedFactsOf(s);
        vExpectSameProject(made, again);
        // Compared with the bytes of the first reopening and not with those of made, because the
        // pasted truss took on the project's loads at that opening and they were kept since.
        EXPECT_TRUE(again.aProject == reopened.aProject) << "every value of the project came back";
        // Starts as true, the failing value, so the check passes only if the document itself says
        // it is unmodified.
        bool bChanged = true;
        s.OnUi([&] { bChanged = pGetActiveDoc()->IsModified() != FALSE; });
        EXPECT_FALSE(bChanged) << "a truss that holds the project's loads already changes nothing on opening";
        vExitDiscardingChanges(s);
    });

    // A new run of the program with the archive as its argument. It shows that the archive opens
    // without anything the first run held in memory.
    vRunScenario("MainRoadArchiveCommandLine", {strArchive}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The archive named on the command line opens its project");
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the archived project is open");
        // Opened before any setting of this run is made: unpacked below the
        // default folder.
        CString strDefaultUnpacked;
        s.OnUi([&] {
            // Trailing backslashes are taken off before the rest is joined on, so the expected
            // path has one separator there whichever way the folder is stored.
            strDefaultUnpacked = strWithoutTrailingBackslashes(strGetUnpackFolder()) + "\\north house\\north house.kqv";
        });
        vExpectArchivedPackageOpen(s, strDefaultUnpacked);
        std::ifstream in(kept, std::ios::binary);
        // The extra parentheses round the first argument are needed: without them the line would
        // declare a function and not a vector.
        const std::vector<BYTE> aKept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that is missing or cannot be read gives an empty vector, which is caught here
        // with a clearer failure than a mismatch of bytes.
        ASSERT_FALSE(aKept.empty());
        EXPECT_TRUE(archivedFactsOf(s).aProject == aKept) << "every value of the project came back";
        s.Screenshot("archive-command-line");
        vExitDiscardingChanges(s);
    });
}

// A project in its own folder packed by File > Pack project, and an archive
// dropped on the main window: each opens again as the project it holds.
TEST(MainRoad, APackedProjectAndADroppedArchiveOpenAgainAsTheProjectTheyHold)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("archive-pack-drop");
    // The copies made below do not overwrite and would throw on files left by an earlier run, so
    // the whole tree is cleared and built afresh.
    std::filesystem::remove_all(folder);
    for (const char* pszFolder : {"projects/barn", "packed", "dropped", "jobs"})
        std::filesystem::create_directories(folder / pszFolder);
    std::filesystem::copy_file(sample, folder / "projects" / "barn" / "barn.kqv");
    const CString strJobs = strProgramPath(folder / "jobs");
    const std::filesystem::path packed = folder / "packed" / "barn.zip";

    vRunScenario("MainRoadArchivePackDrop", {strProgramPath(folder / "projects" / "barn" / "barn.kqv")},
                 [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the barn is open");
        s.OnUi([&] {
            WritePrivateProfileString("OpenArchive", "UnpackFolder", strJobs, CKapApp::strGetIniPath(TRUE));
        });
        const ArchivedFacts made = archivedFactsOf(s);
        // Guards the comparisons to come: two projects without walls would agree on their walls
        // whatever packing did.
        ASSERT_FALSE(made.model.aWalls.empty());

        s.Step("File > Close the barn, then File > Pack project: its folder, Select all, OK");
        s.ChooseMenu("File>Close");
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the barn is closed");
        s.ChooseMenu("File>Pack project...");
        HWND hPack = s.WaitForDialog(DLG_PACK);
        s.TypeInto(hPack, PACK_FROM, strProgramPath(folder / "projects"));
        // Leaving the From folder lists its projects.
        s.TypeInto(hPack, PACK_TO, strProgramPath(folder / "packed"));
        // Exactly one row is expected, as the projects folder holds the barn alone. Select all has
        // to wait for the list, or it would have nothing to select.
        s.WaitUntil([hPack] { return ::SendMessage(::GetDlgItem(hPack, PACK_LIST), LVM_GETITEMCOUNT, 0, 0) == 1; },
                    "the barn is listed");
        s.ClickControl(hPack, PACK_SELECT_ALL);
        s.ClickControl(hPack, IDOK);
        s.WaitForDialogGone(DLG_PACK);
        s.WaitForMessageBox("1 project packed.");
        s.AnswerMessageBox(IDOK);
        int nStatus = -1;
        const std::string strList = strRunCommand("unzip -l '" + packed.string() + "'", nStatus);
        EXPECT_EQ(nStatus, 0) << strList;
        EXPECT_NE(strList.find("barn.kqv"), std::string::npos) << strList;

        s.Step("File > Open archive file: the packed archive's full path, Open");
        s.ChooseMenu("File>Open archive file...");
        HWND hDlg = s.WaitForDialog(CROpenArchiveDlg::IDD);
        // A full path is typed here in place of a name, so the archive is found although this
        // scenario sets no archive folder.
        s.TypeInto(hDlg, CROpenArchiveDlg::IDC_PROJECT, strProgramPath(packed));
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(CROpenArchiveDlg::IDD);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the packed project is open");
        vExpectArchivedPackageOpen(s, strJobs + "\\barn\\barn.kqv");
        vExpectSameProject(made, archivedFactsOf(s));
        s.Screenshot("packed-reopened");

        s.Step("File > Close; the packed archive dropped on the main window opens the project again");
        s.ChooseMenu("File>Close");
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the packed project is closed");
        const std::filesystem::path dropped = folder / "dropped" / "north barn.kqz";
        // The copy gets another name on purpose. The folder it is unpacked to follows the archive,
        // and the project file keeps its own name: north barn.kqz gives jobs\north barn\barn.kqv,
        // apart from the jobs\barn of the step before.
        std::filesystem::copy_file(packed, dropped);
        s.DropFiles(s.MainWindow(), POINT{400, 300}, {dropped.string()});
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1; }, "the dropped archive's project is open");
        vExpectArchivedPackageOpen(s, strJobs + "\\north barn\\barn.kqv");
        vExpectSameProject(made, archivedFactsOf(s));
        s.Screenshot("dropped-reopened");
        vExitDiscardingChanges(s);
    });
}

// Notes the plan's scale and the project's drawing scale, goes into the preview and out again, and
// expects both numbers back with the project still unmodified.
TEST(MainRoad, APrintPreviewLooksAtTheSheetAndLeavesThePlanAsItWas)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strSample = strProgramPath(sample);
    vRunScenario("MainRoadPreview", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strSample);
        // Marks and texts are sized on paper: the plan's drawing scale sets
        // how large they show.
        double dScaleBefore = 0, dDrawingScaleBefore = 0;
        s.OnUi([&] {
            dScaleBefore = pGetActiveKapView()->transform.dScaleY;
            dDrawingScaleBefore = pGetActiveDoc()->pGetProjectData()->m_print.dScale;
        });
        s.Screenshot("before-preview");
        s.Step("F4 shows the print preview, which picks a scale of its own for the sheet");
        // The preview counts as shown when the main frame's active view is a CPreviewView. With no
        // active view the downcast gives null, so this is simply false.
        auto bPreview = [] {
            auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
            return pMain != nullptr && DYNAMIC_DOWNCAST(CPreviewView, pMain->GetActiveView()) != nullptr;
        };
        s.PressKey(VK_F4);
        s.WaitUntil(bPreview, "the preview in place of the plan");
        s.Step("Escape closes it: the plan is drawn as before");
        s.PressKey(VK_ESCAPE);
        // Both halves are needed: during the change back the preview can be gone before a plan
        // view is active, and the checks below dereference that view.
        s.WaitUntil([&] { return !bPreview() && pGetActiveKapView() != nullptr; }, "the plan back");
        s.OnUi([&] {
            // EXPECT_DOUBLE_EQ allows a difference of a few last binary digits, so the scale has
            // to be put back and not merely be close.
            EXPECT_DOUBLE_EQ(pGetActiveKapView()->transform.dScaleY, dScaleBefore);
            EXPECT_DOUBLE_EQ(pGetActiveDoc()->pGetProjectData()->m_print.dScale, dDrawingScaleBefore);
            EXPECT_FALSE(pGetActiveDoc()->IsModified());
        });
        s.Screenshot("after-preview");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

namespace mainroad
{
// A point on the wall at the index as far from every truss as the wall
// allows, so that a click or a small window there meets the wall only.
CGPoint ptOnWallAwayFromTrusses(INT_PTR nIndex)
{
    // Reads the document directly, so it has to run on the program's thread. The index must be
    // that of an existing wall.
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pWall = static_cast<CRWall*>(pDoc->pGetWallAr()->GetAt(nIndex));
    CGPoint ptBest = pWall->PntStart;
    // Below any possible distance, so the first point tried is taken and the start of the wall is
    // not what comes back.
    double dBest = -1.0;
    // Tries 17 points from 0.10 to 0.90 of the wall's length in steps of 0.05. The ends are left
    // out, since other walls may join there.
    for (int i = 2; i <= 18; ++i)
    {
        const double t = i / 20.0;
        const CGPoint pt(pWall->PntStart.x + t * (pWall->PntEnd.x - pWall->PntStart.x),
                         pWall->PntStart.y + t * (pWall->PntEnd.y - pWall->PntStart.y));
        // With no trusses at all each point keeps this distance, and the first one tried, at a
        // tenth of the wall, is returned.
        double dNearest = 1e9;
        // The distance is measured in x alone, from the first end of each truss, which suits
        // trusses running along y. Between trusses at 1800 and 2400, a point at x 2100 is 300 from
        // both and beats one at 1900, which is 100 from the nearer.
        for (INT_PTR n = 0; n < pDoc->pGetTrussAr()->GetSize(); ++n)
            if (auto* pTruss = dynamic_cast<CRTruss*>(pDoc->pGetTrussAr()->GetAt(n)))
                dNearest = std::min(dNearest, std::fabs(pTruss->m_Pnt[0].x - pt.x));
        // The strict comparison keeps the earlier of two equally good points, so the same house
        // gives the same point in each run.
        if (dNearest > dBest)
        {
            dBest = dNearest;
            ptBest = pt;
        }
    }
    return ptBest;
}

// Counts whatever is selected, of any kind. It needs an active document and is called from within
// OnUi and WaitUntil.
INT_PTR nSelected() { return pGetActiveDoc()->pGetSelection()->GetSize(); }

} // namespace mainroad

// One wall is met in four ways at the same point: a left click, a window, a crossing window and a
// right-click. The steps that must select nothing come first, so a selection left over from an
// earlier step cannot hide a failure.
TEST(MainRoad, AWindowLeavesAWallItCutsAndACrossingSelectsItWhileAClickPicksTrussesOnly)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("MainRoadSelect", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr; }, "the house is open");
        // The number of walls before drawing, which is also the index of the first wall about to
        // be added.
        const INT_PTR nWall = nActiveWalls(s);
        vDrawTwoWallsToTheGableHouse(s);
        s.Step("Object > Select object");
        s.ChooseMenu("Object>Select object");
        CGPoint pt;
        s.OnUi([&] { pt = ptOnWallAwayFromTrusses(nWall); });
        s.WaitUntil([&] { return bPlanShowsWallAt(nWall, pt.x, pt.y); }, "the plan shows the new wall");

        s.Step("A click on the wall leaves it alone: a click picks trusses only");
        s.Click(s.ActiveView(), ptPlanToView(s, pt.x, pt.y));
        // Checked once and not waited for: the selection was empty before the click as well, so a
        // wait for 0 would have nothing to wait for.
        s.OnUi([] { EXPECT_EQ(nSelected(), 0); });

        // A small box about a point of the wall: the wall crosses it and is
        // not inside it.
        const POINT ptLeftTop = ptPlanToView(s, pt.x - 150, pt.y + 150);
        // The box is 300 on each side about the point, small against a wall that runs 3000 in both
        // x and y, so the wall passes through it and sticks out at both ends. In the plan y grows
        // upwards, hence + 150 for the top.
        const POINT ptRightBottom = ptPlanToView(s, pt.x + 150, pt.y - 150);
        s.Step("A window dragged to the right over part of the wall selects nothing");
        s.Drag(s.ActiveView(), ptLeftTop, ptRightBottom);
        s.Screenshot("window");
        s.OnUi([] { EXPECT_EQ(nSelected(), 0); });
        s.Step("The same box dragged to the left is a crossing window: it selects the wall");
        // The same two corners in reverse order. The direction of the drag is the single
        // difference from the step before, so it alone decides whether a wall cut by the box is
        // taken.
        s.Drag(s.ActiveView(), ptRightBottom, ptLeftTop);
        // The count of the whole selection is checked too, so that nothing of another kind came
        // along with the wall.
        s.WaitUntil([&] { return bWallSelectedAlone(nWall) && nSelected() == 1; }, "the wall alone is selected");
        s.Screenshot("crossing");
        s.Step("Escape lets it go");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");

        s.Step("Right-click the wall and choose Properties; Cancel");
        // The wall was let go before this, so the right-click has to find it by itself, although a
        // left click at the same point leaves it alone.
        s.Click(s.ActiveView(), ptPlanToView(s, pt.x, pt.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.Screenshot("properties");
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        vExitDiscardingChanges(s);
    });
}

// Edits a project opened from the sample, keeps it under a new name and folder, and compares what
// that package holds with the facts taken before it was saved.
TEST(MainRoad, SaveAsInANewFolderKeepsTheEditedHouseInAPackageOfTheNewNameThere)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("MainRoadSaveInNewFolder", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr; }, "the house is open");
        vDrawTwoWallsToTheGableHouse(s);
        const ModelFacts edited = factsOf(s);

        s.Step("Save and Save as stay off for a project opened from a package; Save as in new folder is offered");
        // The key is pressed with Save disabled, so nothing should come of it; the check after it
        // makes sure that not even a message appears.
        s.PressKey('S', KV_MOD_CTRL);
        EXPECT_FALSE(s.MessageBoxShown());
        s.Step("File > Save as in new folder..., named kepthouse in the new subfolder keptjob");
        // Returns the path of the package it saved, which is what gets opened again further down.
        const CString strPath = strSaveInNewFolder(s, "kepthouse", "keptjob");
        s.Screenshot("saved-in-new-folder");

        s.Step("File > Close: No to the question; the package in the new folder holds the edited house");
        s.ChooseMenu("File>Close");
        // The edits are already in the new package, so No loses nothing of them there, and it
        // keeps the close itself from writing anything that the comparison could mistake for the
        // work of Save as.
        vAnswerSaveQuestion(s, IDNO);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        vOpenPackage(s, strPath);
        const ModelFacts reopened = factsOf(s);
        // Fatal for the same reason as in the export scenario: the loop uses the edited walls'
        // index for the reopened ones.
        ASSERT_EQ(reopened.aWalls.size(), edited.aWalls.size());
        for (size_t i = 0; i < edited.aWalls.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_TRUE(reopened.aWalls[i].ptStart.bNear2D(edited.aWalls[i].ptStart));
            EXPECT_TRUE(reopened.aWalls[i].ptEnd.bNear2D(edited.aWalls[i].ptEnd));
            EXPECT_EQ(reopened.aWalls[i].strType, edited.aWalls[i].strType);
        }
        EXPECT_EQ(reopened.aTypes, edited.aTypes);
        EXPECT_TRUE(reopened.layers == edited.layers);
        vExitDiscardingChanges(s);
    });
}
