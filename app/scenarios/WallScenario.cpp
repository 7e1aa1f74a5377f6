// Walls in an opened house, as a user draws them: Wall > Draw wall by mouse
// clicks and by lengths typed into the command toolbar, and Wall > Wall
// macro placed by a click and turned by a click.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wallscenario
{
enum : UINT
{
    DLG_WALL_MACRO = 245,
};

void vOpenHouse(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.Step("The gable house opens");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
}

CRWall* pWallAt(INT_PTR nIndex) { return static_cast<CRWall*>(pGetActiveDoc()->pGetWallAr()->GetAt(nIndex)); }
} // namespace wallscenario

using namespace wallscenario;

// A click snaps to the nearest end point of whatever passes through the
// pick box, and the trusses lie closer together than the box is wide: the
// clicks go to the corners of walls, where that nearest point is a wall's.
TEST(Wall, DrawWallByMouseAndByTypedLength)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WallDraw", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nBefore = nActiveWalls(s);
        ASSERT_GT(nBefore, 0);

        s.Step("Wall > Draw wall");
        s.ChooseMenu("Wall>Draw wall");
        s.Step("Click the first point at the back right corner of the house");
        s.Click(s.ActiveView(), ptPlanToView(s, 10000, 6000));
        s.Step("Type a wall of 3000 by 3000 into the command toolbar and press Enter");
        vTypeIntoCommandToolbar(s, "@-3000,-3000");
        s.Step("Click the end of the inner wall, which the chain ends at");
        s.Click(s.ActiveView(), ptPlanToView(s, 4000, 6000));
        s.Step("Confirm the wall properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nBefore + 2; }, "the two new walls");
        s.Screenshot("walls-drawn");
        CGPoint ptStart, ptEnd, ptLast;
        s.OnUi([&] {
            ptStart = pWallAt(nBefore)->PntStart;
            ptEnd = pWallAt(nBefore)->PntEnd;
            ptLast = pWallAt(nBefore + 1)->PntEnd;
        });
        // The clicks snap to the walls' corners; the typed wall is exact.
        EXPECT_NEAR(ptStart.x, 10000.0, 200.0);
        EXPECT_NEAR(ptStart.y, 6000.0, 200.0);
        EXPECT_NEAR(ptEnd.x - ptStart.x, -3000.0, 0.01) << "the typed length";
        EXPECT_NEAR(ptEnd.y - ptStart.y, -3000.0, 0.01) << "the typed length";
        EXPECT_NEAR(ptLast.x, 4000.0, 200.0);
        EXPECT_NEAR(ptLast.y, 6000.0, 200.0);

        s.Step("Escape starts a new chain; no other sheet is open");
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}

TEST(Wall, WallMacroPlacesARectangle)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WallMacro", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nBefore = nActiveWalls(s);

        s.Step("Wall > Wall macro...");
        s.ChooseMenu("Wall>Wall macro...");
        HWND hDlg = s.WaitForDialog(DLG_WALL_MACRO);
        s.Step("Take the rectangle with its dimensions");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_WALL_MACRO);
        s.Step("Click where the rectangle starts");
        s.Click(s.ActiveView(), ptPlanToView(s, 1000, 1000));
        s.Step("Click its direction");
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 1000));
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() >= nBefore + 4; }, "the macro's walls");
        s.Screenshot("macro-built");
        EXPECT_EQ(nActiveWalls(s), nBefore + 4);
        vExitDiscardingChanges(s);
    });
}
