// Editing what is selected in an opened house, as a user does it: a wall
// picked by a window, then Move, Copy and Paste, Delete, Rotate, and its
// properties from its context menu and from the Object menu.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "truss/Truss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace editscenario
{
// A window dragged from left to right around a wall standing along y at x.
void vSelectWallAlongY(CKvScenario& s, INT_PTR nWall, double x)
{
    // The window reaches 150 to either side of x and 300 past both ends of a wall running from y 0
    // to 6000. For x = 4500 it spans 4350 to 4650, so the copy standing at 5500 stays out of it.
    s.Drag(s.ActiveView(), ptPlanToView(s, x - 150, -300), ptPlanToView(s, x + 150, 6300));
    // The menu commands that follow act on the selection, so the helper returns once this wall is
    // the selected one and no other is.
    s.WaitUntil([&] { return bWallSelectedAlone(nWall); }, "the wall alone is selected");
}
} // namespace editscenario

using namespace editscenario;

// One session on one wall: the steps build on each other, so the coordinates in a step hold only
// after the ones before it. The inner wall goes from x = 4000 to 4500, its copy comes and goes at
// 5500, and the wall is then turned about its middle.
TEST(Edit, MoveCopyDeleteRotateAndPropertiesOfAWall)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("Edit", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        // The paste is recognised by this count plus one and the deletion by its return to this
        // count, so it is taken before anything is edited.
        const INT_PTR nWalls = nActiveWalls(s);
        INT_PTR nInner = -1;
        s.OnUi([&] { nInner = nWallFromTo(4000, 0, 4000, 6000); });
        ASSERT_GE(nInner, 0) << "the sample's inner wall";

        s.Step("Object > Select object");
        s.ChooseMenu("Object>Select object");
        s.Step("Drag a window around the inner wall");
        vSelectWallAlongY(s, nInner, 4000);

        s.Step("Object > Move, from its middle 500 to the right");
        s.ChooseMenu("Object>Move");
        // The first entry is the absolute reference point, the second is relative to it because of
        // the @. The wall's start therefore goes from (4000, 0) to (4500, 0).
        vTypeIntoCommandToolbar(s, "4000,3000");
        vTypeIntoCommandToolbar(s, "@500,0");
        s.WaitUntil([&] { return wallAt(nInner).ptStart.bNear2D(CGPoint(4500, 0)); }, "the wall moved");
        s.Screenshot("moved");

        s.Step("Select the moved wall");
        vSelectWallAlongY(s, nInner, 4500);
        s.Step("Edit > Copy, with its middle as the reference point");
        s.ChooseMenu("Edit>Copy");
        // The paste below puts this reference point at 5500,3000, which shifts the copy by 1000
        // along x and by nothing along y.
        vTypeIntoCommandToolbar(s, "4500,3000");
        s.Step("Edit > Paste, not mirrored, 1000 further right, not turned");
        s.ChooseMenu("Edit>Paste");
        // Enter takes the offered answer to the mirror question, not mirrored; the insertion point
        // and the angle follow in that order.
        s.PressKey(VK_RETURN);
        vTypeIntoCommandToolbar(s, "5500,3000");
        vTypeIntoCommandToolbar(s, "0");
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls + 1; }, "the pasted wall");
        INT_PTR nCopy = -1;
        // The copy is found by where its ends should lie and not by an assumed index, so this
        // lookup also checks the paste position.
        s.OnUi([&] { nCopy = nWallFromTo(5500, 0, 5500, 6000); });
        ASSERT_GE(nCopy, 0) << "the copy stands 1000 to the right";
        s.Screenshot("pasted");

        s.Step("Select the copy and Edit > Delete");
        vSelectWallAlongY(s, nCopy, 5500);
        s.ChooseMenu("Edit>Delete");
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls; }, "the copy is gone");

        s.Step("Select the moved wall and Object > Rotate by 45 degrees about its middle");
        // nInner is used again after the deletion, so the scenario relies on the moved wall
        // keeping its index when the copy goes.
        vSelectWallAlongY(s, nInner, 4500);
        s.ChooseMenu("Object>Rotate");
        vTypeIntoCommandToolbar(s, "4500,3000");
        vTypeIntoCommandToolbar(s, "45");
        // Before the turn both ends have the same x. A wall 6000 long at 45 degrees spans at least
        // about 4243 in x, so 1000 tells the turned wall from the upright one.
        s.WaitUntil([&] { return std::fabs(wallAt(nInner).ptEnd.x - wallAt(nInner).ptStart.x) > 1000; },
                    "the wall turned");
        // The wall turned about the point; its ends stay on the walls they
        // are joined to.
        const WallFacts turned = wallAt(s, nInner);
        const double dx = turned.ptEnd.x - turned.ptStart.x, dy = turned.ptEnd.y - turned.ptStart.y;
        // The absolute values accept a turn in either sense.
        EXPECT_NEAR(std::fabs(dx), std::fabs(dy), 1.0) << "at 45 degrees";
        // The cross product is the distance of (4500, 3000) from the wall's line times the wall's
        // length, so a tolerance of one length allows a distance of 1. With a start at (1500, 0)
        // and dx = dy = 6000 it is 3000 * 6000 - 3000 * 6000 = 0.
        EXPECT_NEAR((4500 - turned.ptStart.x) * dy - (3000 - turned.ptStart.y) * dx, 0.0, std::hypot(dx, dy))
            << "through the turning point";
        s.Screenshot("rotated");

        // Between two trusses and off the ridge, which lie on the wall's
        // middle and would be picked before it.
        const double xPick = 4500 + (dx > 0 ? 600 : -600), yPick = 3000 + (dy > 0 ? 600 : -600);
        s.Step("Right-click the wall and choose Properties; Cancel");
        // The click depends on what the plan shows at that point, so the wait is for the drawing
        // and not just for the wall's data.
        s.WaitUntil([&] { return bPlanShowsWallAt(nInner, xPick, yPick); }, "the plan shows the turned wall");
        s.Click(s.ActiveView(), ptPlanToView(s, xPick, yPick), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDCANCEL);
        // The same dialog id is waited for again below; with this sheet gone, that wait can't find
        // the old one.
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);

        s.Step("Right-click the wall, close its menu, Object > Properties; OK");
        s.WaitUntil([&] { return bPlanShowsWallAt(nInner, xPick, yPick); }, "the plan shows the wall");
        s.Click(s.ActiveView(), ptPlanToView(s, xPick, yPick), KV_BUTTON_RIGHT);
        s.WaitUntil([&] { return bWallSelectedAlone(nInner); }, "the right click picked the wall");
        // Escape closes the context menu and leaves the wall picked, which gives Object >
        // Properties its wall.
        s.PressKey(VK_ESCAPE);
        s.ChooseMenu("Object>Properties");
        hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);

        vExitDiscardingChanges(s);
    });
}

TEST(Edit, ATrussCopiedFromOneProjectIsPastedIntoANewOneAndShownThere)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditPasteIntoNew", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        CGLine lineSource;
        CString strMark;
        // The extent line and the mark are kept as values, because the comparison comes after
        // another project has become the active one.
        s.OnUi([&] {
            CRTruss* pTruss = pTrussStandingAtX(3000);
            ASSERT_NE(pTruss, nullptr);
            pTruss->GetExtentLine(lineSource);
            strMark = pTruss->m_strMark;
        });

        // The middle of the 45 mm truss standing right of its line at 3000,
        // off the ridge, whose roof line would be picked first.
        const double xTruss = 3000 + 22.5, yTruss = 2000;
        s.Step("Click the truss at 3000; Edit > Copy with the reference point 0,0");
        s.Click(s.ActiveView(), ptPlanToView(s, xTruss, yTruss));
        s.ChooseMenu("Edit>Copy");
        vTypeIntoCommandToolbar(s, "0,0");

        s.Step("File > New... without the roof wizard, the standard template");
        vNewProjectFromTemplate(s, "pastedhouse", "standard.kqt");
        // The house also satisfies the null test, but it has trusses. The empty truss array is
        // what tells the new project from it.
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() == 0; },
                    "the new project is open");

        s.Step("Edit > Paste, keeping the trussmark, not mirrored, at 0,0, not turned");
        vPasteTrussKeepingMarkAtOrigin(s);
        s.OnUi([&] {
            // The new project had no trusses, so the pasted one is at index 0. Copying and pasting
            // both at 0,0 gives no offset, hence the equal extent lines.
            auto* pTruss = static_cast<CRTruss*>(pGetActiveDoc()->pGetTrussAr()->GetAt(0));
            CGLine line;
            pTruss->GetExtentLine(line);
            EXPECT_TRUE(line.m_ptStart.bNear2D(lineSource.m_ptStart) && line.m_ptEnd.bNear2D(lineSource.m_ptEnd))
                << "the truss lies where it lay in the house";
            EXPECT_EQ(pTruss->m_strMark, strMark);
        });
        s.Step("The new project's plan draws it: a click on it picks it");
        s.PressKey(VK_ESCAPE);
        s.Click(s.ActiveView(), ptPlanToView(s, xTruss, yTruss));
        s.WaitUntil(
            [] {
                // The selection must hold the very object of the truss array; the size is tested
                // first so that GetAt(0) has an element to return.
                CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
                return pSel->GetSize() == 1 && pSel->GetAt(0) == pGetActiveDoc()->pGetTrussAr()->GetAt(0);
            },
            "the pasted truss is picked in the new plan");
        s.Screenshot("pasted");
        vExitDiscardingChanges(s);
    });
}
