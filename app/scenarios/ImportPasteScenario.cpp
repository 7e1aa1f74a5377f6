// Objects a converter leaves for the program, placed by the user: the
// import hangs them at the cursor and one click puts them down; with the
// calculator button the full placement asks whether to mirror, for a
// reference point and for an angle.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdImportPaste.h"
#include "dialogs/DontShowAgainMsg.h"
#include "drawing/RLine.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/Folders.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace importpastescenario
{
enum : UINT
{
    ID_CALCULATOR = 32981,
    ID_CANCEL_COMMAND = 32799,
    ID_EXECUTE_COMMAND = 32802,
};

CRCmdImportPaste* pPlacement()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? dynamic_cast<CRCmdImportPaste*>(pFrame->m_pCommand) : nullptr;
}

// The lines of the project, in drawing order, the background's last.
std::vector<CRLine*> aLines()
{
    std::vector<CRLine*> a;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return a;
    for (CRDrawingObList* pList : {pDoc->pGetDrawingList(0), pDoc->pGetDrawingList(1), pDoc->pGetBackgroundList()})
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* pLine = dynamic_cast<CRLine*>(pList->GetNext(pos)))
                a.push_back(pLine);
    return a;
}

// A design script with one line (2000 long unless told) from the origin, left where the
// converter leaves its files, and the converter's request to import it.
void vConverterLeavesALine(CKvScenario& s, const char* pszName, int nImportAs = 1, int nLength = 2000)
{
    const std::filesystem::path script = pathScenarioOutputFolder("ImportPaste") / pszName;
    {
        std::ofstream out(script);
        out << "IMPORT_AS " << nImportAs << "\nLINE 0,0," << nLength << ",0\n";
    }
    const CString strScript = strProgramPath(script);
    s.OnUi([&] {
        WritePrivateProfileString("General", "MacroFile", strScript, strGetConvIniPath());
        AfxGetMainWnd()->PostMessage(CMainFrame::nKapMacroMessage, 1, 0);
    });
    if (nImportAs == 0)
    {
        // Objects for the background are announced first.
        HWND hInfo = s.WaitForDialog(IDD_DONTSHOWAGAIN);
        s.ClickControl(hInfo, IDOK);
        s.WaitForDialogGone(IDD_DONTSHOWAGAIN);
    }
    s.WaitUntil([] { return pPlacement() != nullptr; }, "the import hangs the line at the cursor");
    // The request is read; the program folder's settings stay as they were.
    s.OnUi([] { WritePrivateProfileString("General", "MacroFile", nullptr, strGetConvIniPath()); });
}
} // namespace importpastescenario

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
        s.OnUi([&] { nLinesBefore = aLines().size(); });

        s.Step("The converter leaves a line; one click below the house puts it down");
        vConverterLeavesALine(s, "quick.kqi");
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the quick placement waits for the click");
        const POINT ptQuick = ptPlanToView(s, 3000, -2000);
        vPlanFollowsPointer(s, s.ActiveView(), ptQuick);
        s.Click(s.ActiveView(), ptQuick);
        s.WaitUntil([&] { return aLines().size() == nLinesBefore + 1 && pPlacement() == nullptr; },
                    "the line is in the project and the placement has ended");
        s.OnUi([] {
            const CRLine* pLine = aLines().back();
            EXPECT_NEAR(pLine->m_ptStart.x, 3000.0, 30.0);
            EXPECT_NEAR(pLine->m_ptStart.y, -2000.0, 30.0);
            EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, 2000.0, 0.01) << "moved, not turned";
            EXPECT_NEAR(pLine->m_ptEnd.y - pLine->m_ptStart.y, 0.0, 0.01);
        });
        s.Screenshot("quick-placement");

        s.Step("The next line: the calculator button asks for the full placement; Execute keeps it unmirrored");
        vConverterLeavesALine(s, "full.kqi", 1, 12000);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the quick placement waits");
        s.ClickToolbarButton(ID_CALCULATOR);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 1 && !pPlacement()->m_bQuick; },
                    "the mirror question");
        s.ClickToolbarButton(ID_EXECUTE_COMMAND);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 2; }, "the reference point is asked for");
        s.Step("Click the reference point below the house, then type 270 for the angle");
        const POINT ptReference = ptPlanToView(s, 8000, -2000);
        s.Click(s.ActiveView(), ptReference);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the angle is asked for");
        vTypeIntoCommandToolbar(s, "270");
        s.WaitUntil([&] { return aLines().size() == nLinesBefore + 2 && pPlacement() == nullptr; },
                    "the turned line is in the project");
        s.OnUi([] {
            const CRLine* pLine = aLines().back();
            EXPECT_NEAR(pLine->m_ptStart.x, 8000.0, 30.0) << "the line starts where the click was";
            EXPECT_NEAR(pLine->m_ptStart.y, -2000.0, 30.0);
            EXPECT_NEAR(pLine->m_ptEnd.x - pLine->m_ptStart.x, 0.0, 0.01) << "turned by 270 degrees";
            EXPECT_NEAR(pLine->m_ptEnd.y - pLine->m_ptStart.y, -12000.0, 0.01);
        });
        s.Screenshot("full-placement");
        s.Step("View > Zoom full reaches down to the turned line's end");
        s.ChooseMenu("View>Zoom full");
        s.WaitUntil(
            [] {
                const CGRect rc = pGetActiveKapView()->rcGetVisibleWorld();
                return std::min(rc.top, rc.bottom) < aLines().back()->m_ptEnd.y;
            },
            "the whole line is in the zoomed plan");

        s.Step("A third line: the command bar's Cancel leaves it out of the project");
        vConverterLeavesALine(s, "dropped.kqi");
        s.ClickToolbarButton(ID_CANCEL_COMMAND);
        s.WaitUntil([] { return pPlacement() == nullptr; }, "the placement has ended");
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
            const CGRect rc = pGetActiveKapView()->rcGetVisibleWorld();
            const double dMin = std::min(rc.left, rc.right), dMax = std::max(rc.left, rc.right);
            return dMin < dLeft && dMax > dRight && dMax - dMin < (dRight - dLeft) * 1.5;
        };

        s.Step("The converter asks for its line 30 m east of the house to be pasted at once");
        const std::filesystem::path script = pathScenarioOutputFolder("ImportPaste") / "auto.kqi";
        {
            std::ofstream out(script);
            out << "IMPORT_AS 1\nLINE 30000,3000,32000,3000\n";
        }
        const CString strScript = strProgramPath(script);
        s.OnUi([&] {
            WritePrivateProfileString("General", "MacroFile", strScript, strGetConvIniPath());
            WritePrivateProfileString("General", "AutoPaste", "1", strGetConvIniPath());
            AfxGetMainWnd()->PostMessage(CMainFrame::nKapMacroMessage, 1, 0);
        });
        s.WaitUntil([] { return !aLines().empty() && aLines().back()->m_ptEnd.x == 32000.0; }, "the line is in the project");
        s.OnUi([] { WritePrivateProfileString("General", "MacroFile", nullptr, strGetConvIniPath()); });
        s.WaitUntil([&] { return bShowsJust(0.0, 32000.0); }, "the plan zooms to the house and the line");

        s.Step("View > Zoom out, then View > Zoom full shows the house and the line again");
        s.ChooseMenu("View>Zoom out");
        s.WaitUntil([&] { return !bShowsJust(0.0, 32000.0); }, "the plan is zoomed out");
        s.ChooseMenu("View>Zoom full");
        s.WaitUntil([&] { return bShowsJust(0.0, 32000.0); }, "the zoomed plan reaches from the house to the line's far end");
        s.Screenshot("zoom-full");

        s.Step("A line for the background, put down by a click near the plan's right edge after two zooms out");
        s.ChooseMenu("View>Zoom out");
        s.ChooseMenu("View>Zoom out");
        RECT rcPlan{};
        s.OnUi([&] { ::GetClientRect(pGetActiveKapView()->m_hWnd, &rcPlan); });
        vConverterLeavesALine(s, "far.kqi", 0);
        s.WaitUntil([] { return pPlacement() != nullptr && pPlacement()->nStep == 3; }, "the quick placement waits for the click");
        const POINT ptFar{rcPlan.right - 40, (rcPlan.top + rcPlan.bottom) / 2};
        vPlanFollowsPointer(s, s.ActiveView(), ptFar);
        s.Click(s.ActiveView(), ptFar);
        double dFarEnd = 0.0;
        s.WaitUntil(
            [&] {
                if (pPlacement() != nullptr || aLines().empty())
                    return false;
                dFarEnd = aLines().back()->m_ptEnd.x;
                return true;
            },
            "the line is in the background");
        s.OnUi([&] { EXPECT_GT(dFarEnd, 40000.0) << "the line lies beyond the first"; });

        s.Step("Home shows the house and both lines");
        s.PressKey(VK_HOME);
        s.WaitUntil([&] { return bShowsJust(0.0, dFarEnd); }, "Home zooms to the house and the far line");
        vExitDiscardingChanges(s);
    });
}
