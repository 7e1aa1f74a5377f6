// Objects a converter leaves for the program, placed by the user: the
// import hangs them at the cursor and one click puts them down; with the
// calculator button the full placement asks whether to mirror, for a
// reference point and for an angle.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdImportPaste.h"
#include "core/RSelAr.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RChamferWarningDlg.h"
#include "project/SettingsResolver.h"
#include "platform/win32/WinPath.h"
#include "runtime/Folders.h"
#include "script/ImportedObject.h"
#include "script/RTrussMacroParser.h"
#include "views/2DDisplayCache.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace importpastescenario
{
enum : UINT
{
    // Clicked while the quick placement waits at nStep 3. It sends the same command back to nStep
    // 1 with m_bQuick off, where the full placement starts.
    ID_CALCULATOR = 32981,
    ID_CANCEL_COMMAND = 32799,
};

// Finds the running import by casting the main frame's current command, so null stands for no main
// frame, no command or a command of another kind. Null therefore means "ended" only if a placement
// was seen before. The pointer is borrowed from the frame and goes stale when the command ends, so
// fetch it again at each use instead of keeping it.
CRCmdImportPaste* pPlacement()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? dynamic_cast<CRCmdImportPaste*>(pFrame->m_pCommand) : nullptr;
}

// The lines of the project, in drawing order, the background's last.
std::vector<CRLine*> aLines()
{
    // The pointers still belong to the project's lists, so use them before the project changes.
    // Callers take back() for the line just put down. Because the background list is walked last,
    // a foreground line is back() only while the background holds no line of its own.
    std::vector<CRLine*> a;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return a;
    // GetNext hands out the current entry and moves pos on, so the loop has no step of its own.
    // The cast passes over other kinds of objects, and a line inside a group is not found, since
    // just the list's own entries are looked at.
    for (CRDrawingObList* pList : {pDoc->pGetDrawingList(0), pDoc->pGetDrawingList(1), pDoc->pGetBackgroundList()})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* pLine = dynamic_cast<CRLine*>(pList->GetNext(pos)))
                a.push_back(pLine);
    return a;
}

// A design script of the text left where the converter leaves its files,
// and the converter's request to import it.
void vConverterLeavesScript(CKvScenario& s, const char* pszName, const std::string& strText, int nImportAs)
{
    // Plays the converter's side of the handover: write the script, name it under MacroFile in the
    // converter's settings, post the macro message, wait until the objects hang at the cursor,
    // then take the name out again. No placement may be running on entry, or the wait for one
    // would pass at once. nImportAs must repeat the IMPORT_AS value in strText, which is not
    // parsed here.
    const std::filesystem::path script = pathScenarioOutputFolder("ImportPaste") / pszName;
    {
        // The inner block closes the stream, so the whole text is on disk before the program is
        // told to read it.
        std::ofstream out(script);
        out << strText;
    }
    const CString strScript = strProgramPath(script);
    s.OnUi([&] {
        // The name must be in the settings before the message goes out. The message is posted, not
        // sent, so this call returns before the import runs and the scenario is free to answer the
        // dialog a background import opens first.
        WritePrivateProfileString("General", "MacroFile", strScript, strGetConvIniPath());
        AfxGetMainWnd()->PostMessage(CMainFrame::nKapMacroMessage, 1, 0);
    });
    if (nImportAs == 0)
    {
        // Objects for the background are announced first.
        HWND hInfo = s.WaitForDialog(CRChamferWarningDlg::IDD);
        s.ClickControl(hInfo, IDOK);
        s.WaitForDialogGone(CRChamferWarningDlg::IDD);
    }
    // The key may be removed only after this wait. Removed earlier, it could be gone before the
    // posted message is handled, and there would be no script to import.
    s.WaitUntil([] { return pPlacement() != nullptr; }, "the import hangs the objects at the cursor");
    // The request is read; the program folder's settings stay as they were.
    s.OnUi([] { WritePrivateProfileString("General", "MacroFile", nullptr, strGetConvIniPath()); });
}

// A script with one line (2000 long unless told) from the origin.
void vConverterLeavesALine(CKvScenario& s, const char* pszName, int nImportAs = 1, int nLength = 2000)
{
    vConverterLeavesScript(
        s, pszName, "IMPORT_AS " + std::to_string(nImportAs) + "\nLINE 0,0," + std::to_string(nLength) + ",0\n", nImportAs);
}

// The groups of the project's live imported drawings.
std::vector<CRGroupObject*> aImportedGroups()
{
    std::vector<CRGroupObject*> a;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return a;
    // The cast is tested before the lookup, so the lookup gets a real group. A group that belongs
    // to no imported drawing is left out, which means each group returned here has a drawing that
    // can be asked for its state.
    for (CRDrawingObList* pList : {pDoc->pGetDrawingList(0), pDoc->pGetDrawingList(1), pDoc->pGetBackgroundList()})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* pGroup = dynamic_cast<CRGroupObject*>(pList->GetNext(pos)); pGroup != nullptr && pFindImportedObject(pDoc, pGroup) != nullptr)
                a.push_back(pGroup);
    return a;
}

// The on or off state is kept by the imported drawing under the group's name, not read from the
// group itself. The answer is also false when no drawing holds the group, so pass a group from
// aImportedGroups, where that case cannot arise.
bool bImportedGroupOn(CRGroupObject* pGroup)
{
    CImportedObject* pDrawing = pFindImportedObject(pGetActiveDoc(), pGroup);
    return pDrawing != nullptr && pDrawing->bIsGroupOn(pGroup->m_strName);
}
} // namespace importpastescenario

// Takes one line through each way a placement can end. The quick placement stands at nStep 3 from
// the start and needs one click. The full one goes through 1 (mirror), 2 (reference point) and 3
// (angle). Step 3 thus means a different question in each, and m_bQuick tells them apart.
TEST(ImportPaste, ImportedObjectsArePutDownByAClickOrTurnedInTheFullPlacement)
{
    using namespace importpastescenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("ImportPaste", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        size_t nLinesBefore = 0;
        // Later checks count from here, +1 after the quick line and +2 after the turned one, so
        // lines the sample house may already hold do not matter.
        s.OnUi([&] { nLinesBefore = aLines().size(); });

        s.Step("The converter leaves a line and a truss macro block; one click below the house puts the line down, "
               "and the block goes with the placement until then");
        vConverterLeavesScript(s, "quick.kqi", "IMPORT_AS 1\nLINE 0,0,2000,0\nTrussMacroStart\nPOS:=500,700\nTrussMacroEnd\n", 1);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the quick placement waits for the click");
        s.OnUi([] {
            // Looked at before the click, because the list belongs to the command and is gone once
            // the placement ends. The script's POS:=500,700 must arrive as x 500 and y 700.
            ASSERT_EQ(pPlacement()->m_aMacros.GetSize(), 1) << "the import dropped its truss macro block";
            EXPECT_EQ(pPlacement()->m_aMacros[0]->m_ptPos.x, 500.0);
            EXPECT_EQ(pPlacement()->m_aMacros[0]->m_ptPos.y, 700.0);
        });
        // Negative y is below the house. The result is in whole view pixels and is used again for
        // the last move and the click, so the plan must not zoom or scroll in between.
        const POINT ptQuick = ptPlanToView(s, 3000, -2000);
        // The line's picture is recorded once; then the recording moves with
        // the pointer instead of the line being drawn again at every move.
        const C2DCachedLine* pRecorded = nullptr;
        // Called after each pointer move. The first call remembers the address of the recorded
        // line, and later calls expect the same address, which shows that nothing was recorded
        // anew. The coordinates are then compared with the pasted line, which shows that the
        // recording really moved along. pRecorded is only compared and never read through, so a
        // stale address does no harm.
        const auto vRecordedLineFollows = [&](const char* pszWhere) {
            s.OnUi([&] {
                CKapView* pView = pGetActiveKapView();
                ASSERT_EQ(pView->abCacheDirty[1], 0) << pszWhere << ": the preview was not recorded";
                const C2DCachedLine* pLine = nullptr;
                // Stops at the first line in the recording, since pLine is part of the loop's
                // condition. That is enough here because the script holds a single line.
                for (INT_PTR i = 0; pLine == nullptr && i < pView->caches[1]->nGetSize(); ++i)
                    pLine = dynamic_cast<const C2DCachedLine*>(pView->caches[1]->pGetAt(i));
                ASSERT_NE(pLine, nullptr) << pszWhere << ": no line in the recording";
                if (pRecorded == nullptr)
                    pRecorded = pLine;
                EXPECT_EQ(pLine, pRecorded) << pszWhere << ": recorded again instead of moved";
                const auto* pPasted = dynamic_cast<const CRLine*>(pPlacement()->m_aPasted.pGetObject(0));
                ASSERT_NE(pPasted, nullptr);
                EXPECT_NEAR(pLine->m_aPnts[0].x, pPasted->m_ptStart.x, 0.001) << pszWhere;
                EXPECT_NEAR(pLine->m_aPnts[0].y, pPasted->m_ptStart.y, 0.001) << pszWhere;
                EXPECT_NEAR(pLine->m_aPnts[1].x, pPasted->m_ptEnd.x, 0.001) << pszWhere;
                EXPECT_NEAR(pLine->m_aPnts[1].y, pPasted->m_ptEnd.y, 0.001) << pszWhere;
            });
        };
        vPlanFollowsPointer(s, s.ActiveView(), ptPlanToView(s, 3500, -1500));
        vRecordedLineFollows("first move");
        vPlanFollowsPointer(s, s.ActiveView(), ptPlanToView(s, 2500, -1800));
        vRecordedLineFollows("second move");
        vPlanFollowsPointer(s, s.ActiveView(), ptQuick);
        vRecordedLineFollows("third move");
        s.Click(s.ActiveView(), ptQuick);
        s.WaitUntil([&] { return aLines().size() == nLinesBefore + 1 && pPlacement() == nullptr; },
                    "the line is in the project and the placement has ended");
        s.OnUi([] {
            const CRLine* pLine = aLines().back();
            // The start may be off by 30 because a click lands on a whole pixel. The differences
            // below are held to 0.01, as both ends are moved by the same amount and the rounding
            // drops out: a start at 3004 gives an end at 5004, still 2000 apart.
            EXPECT_NEAR(pLine->m_ptStart.x, 3000.0, 30.0);
            EXPECT_NEAR(pLine->m_ptStart.y, -2000.0, 30.0);
            EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, 2000.0, 0.01) << "moved, not turned";
            EXPECT_NEAR(pLine->m_ptEnd.y - pLine->m_ptStart.y, 0.0, 0.01);
        });
        s.Screenshot("quick-placement");

        s.Step("The next line: the calculator button asks for the full placement; Execute keeps it unmirrored");
        // The length matters later. Turned by 270 degrees from y -2000, the line ends near y
        // -14000, far enough down for the Zoom full check to have something to reach.
        vConverterLeavesALine(s, "full.kqi", 1, 12000);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the quick placement waits");
        s.ClickToolbarButton(ID_CALCULATOR);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 1 && !pPlacement()->m_bQuick; },
                    "the mirror question");
        // Execute with no mirroring chosen answers the question as it stands and moves on to the
        // reference point.
        s.ClickToolbarButton(SCENARIO_ID_EXECUTE_COMMAND);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 2; }, "the reference point is asked for");
        s.Step("Click the reference point below the house, then type 270 for the angle");
        const POINT ptReference = ptPlanToView(s, 8000, -2000);
        s.Click(s.ActiveView(), ptReference);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the angle is asked for");
        s.Step("The line turns about the reference point towards the pointer: above it, then left of it");
        // Both points lie 3000 from the reference point (8000,-2000), one straight above it and
        // one straight to its left, hence 90 and 180 degrees.
        for (const auto& [ptPlan, dAngle] : {std::pair{CGPoint(8000, 1000), 90.0}, std::pair{CGPoint(5000, -2000), 180.0}})
        {
            s.MoveMouse(s.ActiveView(), ptPlanToView(s, ptPlan.x, ptPlan.y));
            const auto turnedTowards = [dAngle = dAngle] {
                const auto* pLine = pPlacement() != nullptr && pPlacement()->m_aPasted.GetSize() > 0
                                        ? dynamic_cast<const CRLine*>(pPlacement()->m_aPasted.pGetObject(0))
                                        : nullptr;
                if (pLine == nullptr)
                    return false;
                // The expected end is 12000 along the angle: (0,12000) for 90 degrees and
                // (-12000,0) for 180. The pointer is 3000 away and the line four times as long, so
                // a pixel's rounding at the pointer grows fourfold at the line's end. That is why
                // 150 is allowed there and 30 at the start.
                const double dRad = dAngle * 3.14159265358979323846 / 180.0;
                return std::fabs(pLine->m_ptEnd.x - pLine->m_ptStart.x - 12000.0 * std::cos(dRad)) < 150.0 &&
                       std::fabs(pLine->m_ptEnd.y - pLine->m_ptStart.y - 12000.0 * std::sin(dRad)) < 150.0 &&
                       std::fabs(pLine->m_ptStart.x - 8000.0) < 30.0 && std::fabs(pLine->m_ptStart.y + 2000.0) < 30.0;
            };
            s.WaitUntil(turnedTowards, "the line points at the pointer from the reference point");
        }
        s.Screenshot("full-placement-turning");
        // The typed angle replaces the 180 degrees the pointer last gave, and it ends the
        // placement without another click.
        vTypeIntoCommandToolbar(s, "270");
        s.WaitUntil([&] { return aLines().size() == nLinesBefore + 2 && pPlacement() == nullptr; },
                    "the turned line is in the project");
        s.OnUi([] {
            const CRLine* pLine = aLines().back();
            EXPECT_NEAR(pLine->m_ptStart.x, 8000.0, 30.0) << "the line starts where the click was";
            EXPECT_NEAR(pLine->m_ptStart.y, -2000.0, 30.0);
            // At 270 degrees the cosine is 0 and the sine -1, so the end lies 12000 straight below
            // the start. A typed angle has no pixel rounding, so 0.01 is enough here.
            EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, 0.0, 0.01) << "turned by 270 degrees";
            EXPECT_NEAR(pLine->m_ptEnd.y - pLine->m_ptStart.y, -12000.0, 0.01);
        });
        s.Screenshot("full-placement");
        s.Step("View > Zoom full reaches down to the turned line's end");
        s.ChooseMenu("View>Zoom full");
        s.WaitUntil(
            [] {
                // The smaller of top and bottom is taken, so the check does not depend on which
                // way up the visible rectangle is given.
                const CGRect rc = pGetActiveKapView()->rcGetVisibleWorld();
                return std::min(rc.top, rc.bottom) < aLines().back()->m_ptEnd.y;
            },
            "the whole line is in the zoomed plan");

        s.Step("A third line: the command bar's Cancel leaves it out of the project");
        vConverterLeavesALine(s, "dropped.kqi");
        s.ClickToolbarButton(ID_CANCEL_COMMAND);
        s.WaitUntil([] { return pPlacement() == nullptr; }, "the placement has ended");
        // Still the quick line and the turned one; the cancelled line must not have been added.
        s.OnUi([&] { EXPECT_EQ(aLines().size(), nLinesBefore + 2); });
        vExitDiscardingChanges(s);
    });
}

TEST(ImportPaste, ZoomFullTakesInImportedLinesFarBesideTheHouse)
{
    using namespace importpastescenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("ImportPasteZoomFull", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        // Whether the plan shows the world points, and no more than the
        // house and the lines with their margin.
        auto bShowsJust = [](double dLeft, double dRight) {
            // Needs an active plan view, which is not checked. Both ends must lie strictly inside
            // the view, and the view must be less than one and a half times as wide as the range.
            // For 0 to 40000, a view from -2000 to 45000 passes (47000 under 60000), while one
            // 70000 wide is too far out.
            const CGRect rc = pGetActiveKapView()->rcGetVisibleWorld();
            const double dMin = std::min(rc.left, rc.right), dMax = std::max(rc.left, rc.right);
            return dMin < dLeft && dMax > dRight && dMax - dMin < (dRight - dLeft) * 1.5;
        };

        s.Step("The converter asks for its line to be pasted at once: it goes beside the house, 30 m further east");
        // vConverterLeavesScript is no use here, since it waits for objects hanging at the cursor.
        // With AutoPaste set they go straight into the project, so the request is written out and
        // the line itself is waited for.
        const std::filesystem::path script = pathScenarioOutputFolder("ImportPaste") / "auto.kqi";
        {
            std::ofstream out(script);
            out << "IMPORT_AS 1\nLINE 30000,3000,32000,3000\n";
        }
        const CString strScript = strProgramPath(script);
        // Beside the house: 1000 beyond the right side of the plan's measured extent.
        double dBeside = 0.0;
        s.OnUi([&] {
            CGPoint ptBeside;
            // Must be asked before the import runs, because the new line widens the extent this
            // point is measured from.
            pGetActiveKapView()->ptBesideDrawing(ptBeside);
            dBeside = ptBeside.x;
            EXPECT_GT(dBeside, 1000.0) << "the house lies right of the origin";
            WritePrivateProfileString("General", "MacroFile", strScript, strGetConvIniPath());
            WritePrivateProfileString("General", "AutoPaste", "1", strGetConvIniPath());
            AfxGetMainWnd()->PostMessage(CMainFrame::nKapMacroMessage, 1, 0);
        });
        // The program shifts the script's x by the same offset: with dBeside at 11000 the end at
        // 32000 lands at 43000. The wait below compares exactly, so the offset has to be the
        // plan's own figure and not an estimate.
        const double dEnd = 32000.0 + dBeside;
        s.WaitUntil([&] { return !aLines().empty() && aLines().back()->m_ptEnd.x == dEnd; }, "the line is in the project");
        s.OnUi([] {
            WritePrivateProfileString("General", "MacroFile", nullptr, strGetConvIniPath());
            EXPECT_EQ(aLines().back()->m_ptEnd.y, 3000.0) << "beside, not above or below";
        });
        // No zoom command has been given yet; the paste itself must bring the plan to this view.
        s.WaitUntil([&] { return bShowsJust(0.0, dEnd); }, "the plan zooms to the house and the line");

        s.Step("View > Zoom out, then View > Zoom full shows the house and the line again");
        s.ChooseMenu("View>Zoom out");
        // Without this wait, the one after Zoom full could pass on the old view before either
        // command had taken effect.
        s.WaitUntil([&] { return !bShowsJust(0.0, dEnd); }, "the plan is zoomed out");
        s.ChooseMenu("View>Zoom full");
        s.WaitUntil([&] { return bShowsJust(0.0, dEnd); }, "the zoomed plan reaches from the house to the line's far end");
        s.Screenshot("zoom-full");

        s.Step("A line for the background, put down by a click near the plan's right edge after two zooms out");
        s.ChooseMenu("View>Zoom out");
        s.ChooseMenu("View>Zoom out");
        RECT rcPlan{};
        s.OnUi([&] { ::GetClientRect(pGetActiveKapView()->m_hWnd, &rcPlan); });
        vConverterLeavesALine(s, "far.kqi", 0);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the quick placement waits for the click");
        // 40 pixels in from the right edge, at half height: in a plan of 1000 by 600 pixels that
        // is (960,300). After the two zooms out this spot should lie beyond the first line's end,
        // which is checked once the line is down.
        const POINT ptFar{rcPlan.right - 40, (rcPlan.top + rcPlan.bottom) / 2};
        vPlanFollowsPointer(s, s.ActiveView(), ptFar);
        s.Click(s.ActiveView(), ptFar);
        double dFarEnd = 0.0;
        s.WaitUntil(
            [&] {
                // The placement must be over before back() is read, or it would still be the
                // earlier line. Being in the background list, the new line comes last in aLines.
                // dFarEnd is set in passing and holds a value only once the wait has succeeded.
                if (pPlacement() != nullptr || aLines().empty())
                    return false;
                dFarEnd = aLines().back()->m_ptEnd.x;
                return true;
            },
            "the line is in the background");
        // Gives the Home check its meaning: if the far line ended short of the first, a view that
        // left the background out could pass as well.
        s.OnUi([&] { EXPECT_GT(dFarEnd, dEnd) << "the line lies beyond the first"; });

        s.Step("Home shows the house and both lines");
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return bShowsJust(0.0, dFarEnd); }, "Home zooms to the house and the far line");
        vExitDiscardingChanges(s);
    });
}

// A drawing the converter keeps live: with the program's live DXF update on
// (its settings file) and the live import asked for by Import DXF of a
// designed truss, the converter's group stays part of an imported drawing,
// whose object menu switches the group off and on again.
TEST(ImportPaste, AGroupOfALiveImportedDrawingIsSwitchedOffAndOnFromItsObjectMenu)
{
    using namespace importpastescenario;
    const std::filesystem::path package = pathDesignedGableHouse("import-groups", "gable-groups.kqv");
    // The live update has no control of its own; it is set in the settings file the program is started with.
    const std::filesystem::path ini = pathScenarioOutputFolder("import-groups") / "KapViewer.ini";
    {
        // Written and closed before the program starts, as its path is handed over on the command
        // line.
        std::ofstream out(ini);
        out << "[Settings]\r\nLiveDXFUpdate=1\r\n";
    }
    vRunScenario("ImportPasteGroups", {"-nologo", "-kapini=" + strProgramPath(ini), strProgramPath(package)},
                 [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("Object > Select all, right-click a truss, Truss > Import DXF: the converter is to keep its drawing live");
        s.ChooseMenu("Object>Select all");
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() > 16; }, "everything is picked");
        s.Click(s.ActiveView(), ptPlanToView(s, 3600, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Truss>Import DXF");
        // The scenario stands in for the converter, so the sign that the menu item worked is this
        // key, which the program leaves in the converter's settings. A missing key reads as 0 and
        // the wait goes on.
        s.WaitUntil([] { return GetPrivateProfileInt("Import", "LiveDXFImport", 0, strGetConvIniPath()) == 1; },
                    "the live import is asked for");
        s.PressKey(VK_ESCAPE);

        s.Step("The converter leaves a group with a line; one click below the house puts it down");
        vConverterLeavesScript(s, "group.kqi", "IMPORT_AS 1\nBEGIN_GROUP 0\nLINE 0,0,2000,0\n", 1);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the quick placement waits for the click");
        const POINT ptDown = ptPlanToView(s, 3000, -2000);
        vPlanFollowsPointer(s, s.ActiveView(), ptDown);
        s.Click(s.ActiveView(), ptDown);
        // Waits for the group and not for a line, because aLines does not look inside groups.
        s.WaitUntil([] { return pPlacement() == nullptr && aImportedGroups().size() == 1; },
                    "the group is in the project as part of a live imported drawing");
        s.OnUi([] { EXPECT_TRUE(bImportedGroupOn(aImportedGroups()[0])) << "a new group is on"; });

        s.Step("A window over the group, right-click it, Switch groups off; again, Switch groups on");
        s.PressKey(VK_ESCAPE);
        // A new group is on, so off comes first and each pass changes the state. In the other
        // order the first wait would pass without the menu item having done anything. The second
        // pass also shows that a group switched off can still be picked.
        for (const auto& [lpszItem, bOn] : {std::pair<LPCTSTR, bool>{"Switch groups off", false}, {"Switch groups on", true}})
        {
            // The window from (2500,-1500) to (5500,-2500) encloses the line, which runs from
            // about 3000 to 5000 at y -2000. The right-click below goes to the line's middle.
            s.Drag(s.ActiveView(), ptPlanToView(s, 2500, -1500), ptPlanToView(s, 5500, -2500));
            s.WaitUntil(
                [] {
                    CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
                    return pSelection->GetSize() == 1 && pSelection->GetAt(0) == aImportedGroups()[0];
                },
                "the window picks the group");
            s.Click(s.ActiveView(), ptPlanToView(s, 4000, -2000), KV_BUTTON_RIGHT);
            s.ChoosePopupItem(lpszItem);
            s.WaitUntil([bOn = bOn] { return bImportedGroupOn(aImportedGroups()[0]) == bOn; }, lpszItem);
        }
        vExitDiscardingChanges(s);
    });
}

namespace importpastescenario
{
// The clipboard type under which another program of the family offers a
// design script.
constexpr const char* kScriptTextType = "audio/wav";

// "; Timestamp yyyy-mm-dd hh:mm:ss" of the local time so many seconds from
// now.
std::string strStampLine(int nSecondsFromNow)
{
    // The seconds are added before the time is split into fields, so a shift carries over into the
    // day and month: 00:30:00 with -3600 becomes 23:30:00 of the day before. The line has no line
    // end; the caller adds it.
    const std::time_t t = std::time(nullptr) + nSecondsFromNow;
    std::tm local {};
    localtime_r(&t, &local);
    char sz[64];
    std::strftime(sz, sizeof sz, "; Timestamp %Y-%m-%d %H:%M:%S", &local);
    return sz;
}

// Another program puts the text on the system clipboard and keeps offering
// it until a program takes the clipboard over.
void vAnotherProgramOffers(const std::string& strText)
{
    // The stream is a temporary that closes at the end of its statement, so the text is complete
    // before xclip reads it.
    const std::filesystem::path text = pathScenarioOutputFolder("PasteScriptText") / "offered.txt";
    std::ofstream(text, std::ios::binary) << strText;
    int nStatus = -1;
    // xclip stays in the background to serve the clipboard. Its output is sent away so that it
    // does not keep the command's output open after the shell has finished.
    const std::string strOut = strRunCommand(std::string("xclip -selection clipboard -t ") + kScriptTextType + " -i '" +
                                                 text.string() + "' >/dev/null 2>&1",
                                             nStatus);
    // A failed ASSERT leaves just this function, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(nStatus, 0) << strOut;
}

// Whether the window shows something other than its background within two
// pixels above or below the point; on the program's thread.
bool bDrawnNear(HWND hWnd, POINT pt)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CClientDC dc(pWnd);
    // The pixel near the corner stands for the background, so nothing may be drawn there. The
    // search covers one column and five rows, which suits a level line; an upright line one pixel
    // to the side would be missed.
    const COLORREF crBackground = dc.GetPixel(1, 1);
    for (int dy = -2; dy <= 2; ++dy)
        if (dc.GetPixel(pt.x, pt.y + dy) != crBackground)
            return true;
    return false;
}

// The temporary script files of pastes left in the program folder.
std::vector<std::string> aPasteFilesLeft()
{
    std::vector<std::string> a;
    const std::filesystem::path folder = KvToHostPath(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE));
    std::error_code ec;
    // The error code keeps a folder that cannot be read from throwing; the list is then empty.
    // Names count only if they begin with "Kqi", since rfind from position 0 can match nowhere
    // else.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind("Kqi", 0) == 0)
            a.push_back(entry.path().filename().string());
    return a;
}
} // namespace importpastescenario

// Edit > Paste of a design script that another program put on the system
// clipboard: a text with its time stamp hangs its objects at the cursor and
// a click puts them down; a text without one, or with a time that is none,
// pastes nothing; against objects copied in this program the newer wins.
TEST(ImportPaste, AScriptTextThatAnotherProgramPutOnTheClipboardIsPastedAndTheNewerSourceWins)
{
    using namespace importpastescenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    int nStatus = -1;
    // The shell's own lookup returns a status other than 0 when xclip is not on the path, and the
    // test is then skipped instead of failing.
    strRunCommand("command -v xclip", nStatus);
    if (nStatus != 0)
        GTEST_SKIP() << "no xclip (tools/deps.sh) to put a text on the clipboard as another program";
    const std::string strScript = "; CopyRef 0,0\r\nIMPORT_AS 1\r\nLINE 0,0,2000,0\r\n";
    enum ESource { NOTHING, SCRIPT, OBJECTS };
    struct Row
    {
        const char* pszWhat;
        bool bCopyFirst;  // objects copied in this program before the text is offered
        std::string strText;
        ESource ePasted;
    };
    // The rows run in this order in one session of the program. The two that expect nothing must
    // come before the first that copies a wall, because the copied wall would otherwise be there
    // to paste. The stamps are fixed when this table is built, not when a row's turn comes.
    const Row aRows[] = {
        {"a script text stamped now: its line hangs at the cursor", false, strStampLine(0) + "\r\n" + strScript,
         SCRIPT},
        {"a text without a time stamp: nothing", false, strScript, NOTHING},
        {"a time stamp whose month is none: nothing", false, "; Timestamp 2026-13-01 10:00:00\r\n" + strScript,
         NOTHING},
        {"a wall copied here after the text was stamped: the wall", true, strStampLine(-3600) + "\r\n" + strScript,
         OBJECTS},
        {"a text stamped after the wall was copied here: the text", true, strStampLine(60) + "\r\n" + strScript,
         SCRIPT},
    };
    vRunScenario("PasteScriptText", {"-nologo", strProgramPath(package)}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.Step("Nothing copied and nothing offered: Edit > Paste is off");
        // Has to come before the rows, as the first of them already puts a text on the clipboard.
        EXPECT_FALSE(s.MenuItemEnabled("Edit>Paste"));
        INT_PTR nInner = -1;
        s.OnUi([&] { nInner = nWallFromTo(4000, 0, 4000, 6000); });
        ASSERT_GE(nInner, 0) << "the sample's inner wall";
        for (const Row& row : aRows)
        {
            SCOPED_TRACE(row.pszWhat);
            if (row.bCopyFirst)
            {
                s.Step("Object > Select object, the inner wall, Edit > Copy from its middle");
                s.ChooseMenu("Object>Select object");
                // The window leaves 150 on either side of the wall at x 4000 and 300 beyond its
                // ends at y 0 and 6000, enough to enclose it and not its neighbours.
                s.Drag(s.ActiveView(), ptPlanToView(s, 3850, -300), ptPlanToView(s, 4150, 6300));
                s.WaitUntil([&] { return bWallSelectedAlone(nInner); }, "the wall alone is selected");
                s.ChooseMenu("Edit>Copy");
                // Copy asks for a reference point; (4000,3000) is halfway along the wall.
                vTypeIntoCommandToolbar(s, "4000,3000");
            }
            // The text is offered after the copy in both rows that copy a wall, yet in the first
            // of them the wall must win. So it is the time in the stamp that decides, not which
            // came to the clipboard last.
            ASSERT_NO_FATAL_FAILURE(vAnotherProgramOffers(row.strText));
            s.Step((std::string("Edit > Paste of ") + row.pszWhat).c_str());
            // Another program's offer arrives in its own time, so the menu is asked up to 100
            // times, 50 ms apart, about five seconds in all. Paste is expected to be on in the
            // rows that paste nothing too: the stamp is judged when pasting, not when the menu is
            // shown.
            for (int i = 0; i < 100 && !s.MenuItemEnabled("Edit>Paste"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_TRUE(s.MenuItemEnabled("Edit>Paste")) << "Paste is offered";
            size_t nLines = 0;
            // Counted anew for each row, since earlier rows have left their lines in the project.
            s.OnUi([&] { nLines = aLines().size(); });
            s.ChooseMenu("Edit>Paste");
            if (row.ePasted == SCRIPT)
            {
                s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; },
                            "the pasted line waits for the click");
                s.Click(s.ActiveView(), ptPlanToView(s, 3000, -2000));
                s.WaitUntil([&] { return aLines().size() == nLines + 1; }, "the line is put down");
                // Drawn where it was put down, not taken off again with the
                // picture of the placement.
                const POINT ptMiddle = ptPlanToView(s, 4000, -2000);
                const HWND hPlan = s.ActiveView();
                // Gives a late removal of the placement's picture time to happen; looked at
                // straight away, the line might be seen just before it vanished.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                s.WaitUntil([&] { return bDrawnNear(hPlan, ptMiddle); }, "the plan shows the line put down");
                s.Screenshot("put-down");
                s.OnUi([&] {
                    const CRLine* pLine = aLines().back();
                    EXPECT_NEAR(pLine->m_ptStart.dDist(pLine->m_ptEnd), 2000.0, 0.01) << "the script's line";
                });
            }
            else if (row.ePasted == OBJECTS)
            {
                s.WaitUntil([] { return pGetActiveCommand() != nullptr && pGetActiveCommand()->nCmdID == 32900; },
                            "the copied wall is pasted");
                EXPECT_EQ(pPlacement(), nullptr) << "not the script";
                s.PressKey(VK_ESCAPE);
            }
            else
            {
                // That nothing happens cannot be waited for, so the program gets a fixed 300 ms in
                // which a wrong paste would show itself, either as a placement or as an added
                // line.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                EXPECT_EQ(pPlacement(), nullptr);
                s.OnUi([&] { EXPECT_EQ(aLines().size(), nLines); });
            }
            // Ends whatever command the row may have left running, so that the next row starts
            // without one.
            s.PressKey(VK_ESCAPE);
            EXPECT_EQ(aPasteFilesLeft(), std::vector<std::string>()) << "the pasted script's file is gone";
            s.Step("The program takes input: the File menu offers Close");
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
        }
        vExitDiscardingChanges(s);
    });
}
