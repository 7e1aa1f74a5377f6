// Walls in an opened house, as a user draws them: Wall > Draw wall by mouse
// clicks and by lengths typed into the command toolbar, and Wall > Wall
// macro placed by a click and turned by a click.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "dialogs/RPrefSheet.h"
#include "core/RSelAr.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallMacroDlg.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

namespace wallscenario
{
// These numbers have to agree with the program's dialog resources, because the scenarios wait for
// a dialog by its number and look up the spin control with GetDlgItem.
enum : UINT
{
    DLG_WALL_MACRO = 245,
    WALL_MACRO_SPIN = 1071,
};

// The number of the macro the wall macro dialog shows, -1 for none.
int nShownMacro(HWND hDlg)
{
    // The cast gives null both when no window object belongs to the handle and when the object is
    // of another class. Either way the answer is -1, which matches no macro number from 0 to 3, so
    // a wait for a certain macro goes on until the dialog is really there.
    auto* pDlg = dynamic_cast<CRWallMacroDlg*>(CWnd::FromHandle(hDlg));
    return pDlg != nullptr ? pDlg->m_nMacroNr : -1;
}

// Goes first in the tests that start on the sample house. It waits for the view and the document
// together, because the later steps use pGetActiveDoc() without asking whether it is null.
void vOpenHouse(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.Step("The gable house opens");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
}

// There is no range check and the cast is unchecked: the index must be below the wall array's
// size, so callers first wait for or read the count. Its callers run inside OnUi.
CRWall* pWallAt(INT_PTR nIndex) { return static_cast<CRWall*>(pGetActiveDoc()->pGetWallAr()->GetAt(nIndex)); }
} // namespace wallscenario

using namespace wallscenario;

// A click snaps to the nearest end point of whatever passes through the
// pick box, and the trusses lie closer together than the box is wide: the
// clicks go to the corners of walls, where that nearest point is a wall's.
TEST(Wall, DrawWallByMouseAndByTypedLength)
{
    // Without the sample house there is nothing to open, so the test is reported as skipped and
    // not as failed. The skip returns from the test before the program is started.
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    // The steps run inside a lambda, so an ASSERT written directly in it ends the remaining steps
    // of the scenario. An ASSERT in a nested OnUi lambda leaves that inner lambda, and the steps
    // after it still run.
    vRunScenario("WallDraw", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenHouse(s);
        // The count before drawing doubles as the index of the first new wall, because new walls
        // are appended: the first lies at nBefore, the second at nBefore + 1.
        const INT_PTR nBefore = nActiveWalls(s);
        ASSERT_GT(nBefore, 0);

        s.Step("Wall > Draw wall");
        s.ChooseMenu("Wall>Draw wall");
        s.Step("Click the first point at the back right corner of the house");
        // The returned point is kept as the base for checking the typed length. A click works in
        // pixels and may snap, so the round numbers 10000, 6000 would be too coarse for a check to
        // 0.01.
        const CGPoint ptClicked = ptClickedPlanPoint(s, 10000, 6000);
        s.Step("Type a wall of 3000 by 3000 into the command toolbar and press Enter");
        // The leading @ makes the values relative to the last point: from about (10000, 6000) the
        // wall runs to about (7000, 3000). The rectangle's corners further down are typed without
        // it and are plan coordinates.
        vTypeIntoCommandToolbar(s, "@-3000,-3000");
        s.Step("Click the end of the inner wall, which the chain ends at");
        // The second wall runs from the typed point back to the house, from about (7000, 3000) to
        // (4000, 6000). Ending on an existing wall closes the chain, which brings up one sheet for
        // both walls.
        s.Click(s.ActiveView(), ptPlanToView(s, 4000, 6000));
        s.Step("Confirm the wall properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        // The indices nBefore and nBefore + 1 are read next, so the array must have grown first.
        // Reading as soon as the sheet has gone could ask for walls that are not there yet.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nBefore + 2; }, "the two new walls");
        s.Screenshot("walls-drawn");
        CGPoint ptStart, ptEnd, ptLast;
        // The points are copied out in one visit to the document, so the three values belong to
        // the same state and the expectations below can work on plain locals.
        s.OnUi([&] {
            ptStart = pWallAt(nBefore)->PntStart;
            ptEnd = pWallAt(nBefore)->PntEnd;
            ptLast = pWallAt(nBefore + 1)->PntEnd;
        });
        // The clicks snap to the walls' corners (the first to the wall
        // plate's, the new wall then joins the walls' corner); the typed
        // wall is exact.
        EXPECT_NEAR(ptStart.x, 10000.0, 200.0);
        EXPECT_NEAR(ptStart.y, 6000.0, 200.0);
        // Measured from the clicked point and not from ptStart, since the start may have moved to
        // the walls' corner after the click. The end stays put: a click at (10000, 6000) expects
        // the end at (7000, 3000).
        EXPECT_NEAR(ptEnd.x - ptClicked.x, -3000.0, 0.01) << "the typed length";
        EXPECT_NEAR(ptEnd.y - ptClicked.y, -3000.0, 0.01) << "the typed length";
        EXPECT_NEAR(ptLast.x, 4000.0, 200.0);
        EXPECT_NEAR(ptLast.y, 6000.0, 200.0);

        s.Step("Escape starts a new chain; no other sheet is open");
        s.PressKey(VK_ESCAPE);

        s.Step("Wall > Draw rectangle wall: corners 13000,1000 and 16000,4000 typed; the sheet confirmed: four walls round the rectangle");
        s.ChooseMenu("Wall>Draw rectangle wall");
        // The corners are typed blind into the toolbar, so the new command has to be the active
        // one first. Otherwise the text could reach the command that was running before.
        s.WaitUntil([] { return nActiveCommand() == 33301; }, "the rectangle wall command asks for its first corner");
        vTypeIntoCommandToolbar(s, "13000,1000");
        vTypeIntoCommandToolbar(s, "16000,4000");
        HWND hRectSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hRectSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        // Two walls from the chain and four from the rectangle make six. The rectangle's own walls
        // therefore start at index nBefore + 2.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nBefore + 6; }, "the four walls of the rectangle");
        s.Screenshot("rectangle-walls");
        s.OnUi([&] {
            // The corners stand in the order in which the walls run round the rectangle. Wall i
            // goes from corner i to corner (i + 1) % 4, so wall 3 runs from (13000, 4000) back to
            // (13000, 1000).
            const CGPoint aCorners[] = {CGPoint(13000, 1000), CGPoint(16000, 1000), CGPoint(16000, 4000), CGPoint(13000, 4000)};
            for (int i = 0; i < 4; ++i) {
                // Both points were typed and no click was snapped, so the distance to the corner
                // may be held to 0.01 here, where the clicked points above are given 200.
                EXPECT_NEAR(pWallAt(nBefore + 2 + i)->PntStart.dDist(aCorners[i]), 0.0, 0.01) << "wall " << i;
                EXPECT_NEAR(pWallAt(nBefore + 2 + i)->PntEnd.dDist(aCorners[(i + 1) % 4]), 0.0, 0.01) << "wall " << i;
            }
        });
        // Several tests open this same sample house, so the walls added here must not be saved
        // into it: the others count on the walls it comes with.
        vExitDiscardingChanges(s);
    });
}

// Each of the four macros, stepped to with the right half of the dialog's
// spin control, builds its shape from its dimensions; each build is one
// undo step.
TEST(Wall, WallMacroBuildsEachOfItsFourShapesAsOneUndoStep)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WallMacro", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nBefore = nActiveWalls(s);
        // The position of a row is the number of its macro, as the loop compares i with the number
        // the dialog shows. Rows can't be reordered without breaking that. The two points are the
        // clicks for the start and the direction.
        const struct
        {
            const char* pszShape;
            INT_PTR nWalls;
            CGPoint ptStart, ptDirection;
        } aShapes[] = {
            {"rectangle", 4, CGPoint(1000, 1000), CGPoint(3000, 1000)},
            {"L-shaped plan", 6, CGPoint(1000, 1000), CGPoint(3000, 1000)},
            {"rectangle with a bay", 8, CGPoint(1000, 1000), CGPoint(3000, 1000)},
            // The open U hangs from the front wall, its legs outside the house.
            {"open U", 3, CGPoint(2000, 0), CGPoint(4000, 0)},
        };
        for (size_t i = 0; i < std::size(aShapes); ++i)
        {
            const auto& shape = aShapes[i];
            SCOPED_TRACE(shape.pszShape);
            s.Step((CString("Wall > Wall macro... for the ") + shape.pszShape).GetString());
            s.ChooseMenu("Wall>Wall macro...");
            HWND hDlg = s.WaitForDialog(DLG_WALL_MACRO);
            // The first pass expects macro 0 without a click. After that one click per pass is
            // enough, because the dialog reopens on the macro used last: for i = 2 it comes up
            // with 1 and is stepped to 2. The passes thus depend on running in order.
            if (i > 0)
            {
                s.Step("The right half of the spin control shows the next macro");
                POINT ptRight{};
                HWND hSpin = nullptr;
                // The control is looked up and measured in OnUi, and the handle and point are
                // carried out in locals for the click that follows.
                s.OnUi([&] {
                    hSpin = ::GetDlgItem(hDlg, WALL_MACRO_SPIN);
                    RECT rc{};
                    ::GetClientRect(hSpin, &rc);
                    // Three pixels in from the right edge at half the height, which lies in the
                    // right half whatever the control's size. A control 40 wide and 20 high is
                    // clicked at (37, 10).
                    ptRight = {rc.right - 3, (rc.top + rc.bottom) / 2};
                });
                // Checked before the click and outside the OnUi lambda, so that a missing control
                // ends the scenario here and no click is sent to a null window.
                ASSERT_NE(hSpin, nullptr);
                s.Click(hSpin, ptRight);
            }
            // OK takes whatever macro is on show, so the step to the next one must have arrived
            // first. Pressing OK too soon would build the previous shape.
            s.WaitUntil([&] { return nShownMacro(hDlg) == int(i); }, "the dialog shows the macro");
            s.Step("Take the macro with its dimensions");
            s.ClickControl(hDlg, IDOK);
            s.WaitForDialogGone(DLG_WALL_MACRO);
            s.Step("Click where the macro starts");
            s.Click(s.ActiveView(), ptPlanToView(s, shape.ptStart.x, shape.ptStart.y));
            s.Step("Click its direction");
            s.Click(s.ActiveView(), ptPlanToView(s, shape.ptDirection.x, shape.ptDirection.y));
            // The wait accepts more walls than expected, and the exact count is checked
            // afterwards. A macro that builds one wall too many then fails with both numbers in
            // the message, where a wait for equality would just run out.
            s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() >= nBefore + shape.nWalls; },
                        "the macro's walls");
            s.Screenshot(shape.pszShape);
            s.OnUi([&] {
                // The loop after this compares neighbours, which makes nWalls - 1 joints: three
                // for the rectangle. The joint from the last wall back to the first is left out,
                // since the open U doesn't have one and shares this check.
                EXPECT_EQ(pGetActiveDoc()->pGetWallAr()->GetSize(), nBefore + shape.nWalls);
                // The walls of a macro are linked one to the next.
                for (INT_PTR n = nBefore; n + 1 < nBefore + shape.nWalls; ++n)
                    EXPECT_TRUE(pWallAt(n)->PntEnd.bNear2D(pWallAt(n + 1)->PntStart)) << n;
            });
            s.Step("Escape ends the macro; Edit > Undo takes its walls away in one step");
            s.PressKey(VK_ESCAPE);
            s.ChooseMenu("Edit>Undo");
            // One Undo has to bring the count all the way back. Were each wall its own step, the
            // rectangle would leave three walls behind and the wait would not be met. The next
            // pass also relies on starting from nBefore.
            s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nBefore; }, "the house as it was");
        }
        vExitDiscardingChanges(s);
    });
}

// A wall panel drawn by two typed points opens its sheet at once; the Wall
// panel page gives the panel its studs and noggins.
TEST(Wall, AWallPanelDrawnByTypedPointsTakesItsStudsAndNogginsFromItsPage)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WallPanel", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenHouse(s);
        enum : int { DLG_TRUSS_SHEET = 256, IDC_STUD_SPACING = 1570, IDC_NOGGINS = 1935, IDC_LINK_LEFT = 1945,
                     IDC_GAP_LEFT = 1765 };
        s.Step("Wall > Draw wall panel, its two ends typed into the command toolbar");
        s.ChooseMenu("Wall>Draw wall panel");
        // The first end is a plan point and the second is relative to it, so the panel runs from
        // (2000, 3000) to (5000, 3000) and is 3000 long.
        vTypeIntoCommandToolbar(s, "2000,3000");
        vTypeIntoCommandToolbar(s, "@3000,0");
        HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
        s.Step("The Wall panel page: stud spacing 450, noggins on, a short link at the left end");
        s.ClickTab(hSheet, "Wall panel");
        // The field is a child of the page and the page a child of the sheet, so the search has to
        // go down through the levels. It may find nothing until the page exists, hence the null
        // test before the visibility test.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSheet)->GetDescendantWindow(IDC_STUD_SPACING);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the Wall panel page shows");
        // Home, then Shift+End marks a number field's text (Ctrl+A marks nothing there).
        s.ClickControl(hSheet, IDC_STUD_SPACING);
        s.PressKey(VK_HOME);
        s.PressKey(VK_END, KV_MOD_SHIFT);
        s.TypeText("450");
        // Read back before moving on, because typing into a field whose text isn't marked would
        // add to it: 600 could become 600450 instead of 450.
        EXPECT_EQ(s.GetControlText(hSheet, IDC_STUD_SPACING), "450");
        s.ClickControl(hSheet, IDC_NOGGINS);
        // The choice of link also fills the gap field beside it, which is what the comparison a
        // few lines on looks at. The combo has to be set before that field is read.
        s.SelectComboItem(hSheet, IDC_LINK_LEFT, "Short");
        CString strGap;
        // The expected gap is read from the project and not written down here, so the check holds
        // for whatever default the sample has. %g drops trailing zeros, as the field does: 10.0
        // becomes 10.
        s.OnUi([&] { strGap.Format("%g", pGetActiveDoc()->pGetCommon()->dGetReal(94)); });
        EXPECT_EQ(s.GetControlText(hSheet, IDC_GAP_LEFT), strGap) << "a short link brings the project's gap";
        s.Screenshot("wall-panel-page");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_SHEET);
        s.OnUi([] {
            // The panel is found by its family, as the array also holds the other trusses of the
            // house. The loop doesn't stop at a match, so the last one counts, and the pointer
            // stays null if there is none.
            const CRTruss* pPanel = nullptr;
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
                if (pTrusses->pGetTruss(i)->m_Type.m_nFamily == 9)
                    pPanel = pTrusses->pGetTruss(i);
            ASSERT_NE(pPanel, nullptr) << "the wall panel is drawn";
            EXPECT_DOUBLE_EQ(pPanel->dGetStudSpacing(), 450.0);
            EXPECT_TRUE(pPanel->bGetNogginsActive());
            // Detail 0 is the left end, and 2 is how the choice \"Short\" made on the page is
            // stored.
            EXPECT_EQ(pPanel->nGetEndDetail(0), 2);
        });
        s.PressKey(VK_ESCAPE);

        s.Step("Object > Select all, Wall > Create wall panels from selected walls: a panel along every layer of each "
               "wall, after the drawn one; Edit > Undo takes them away again");
        // Counted after the panel was drawn, so nBefore includes it and the later Undo must leave
        // it standing. The -1 tells a panel that wasn't found from one at index 0.
        INT_PTR nBefore = 0, nDrawnPanel = -1;
        // Holds one line per expected panel. The lines are gathered before the command runs, and
        // their number fixes how many panels it has to make.
        std::vector<std::pair<CGPoint, CGPoint>> aLines;
        s.OnUi([&] {
            nBefore = pGetActiveDoc()->pGetTrussAr()->GetSize();
            for (INT_PTR i = 0; i < nBefore; ++i)
                if (pGetActiveDoc()->pGetTrussAr()->pGetTruss(i)->m_Type.m_nFamily == 9)
                    nDrawnPanel = i;
            CRObAr* pWalls = pGetActiveDoc()->pGetWallAr();
            // Layers 0 and 1 of each wall are asked for, and a false answer means that the wall
            // has no panel line there. Three walls, one of them with two layers, would give four
            // lines. nRef is required by the call but not used here.
            for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
                for (int nLayer = 0; nLayer < 2; ++nLayer)
                {
                    CGPoint a, b;
                    int nRef = 0;
                    if (static_cast<CRWall*>(pWalls->GetAt(i))->bGetPanelLine(nLayer, a, b, nRef))
                        aLines.emplace_back(a, b);
                }
        });
        // With a single line the test could not show that each layer gets its own panel, so at
        // least two are required.
        ASSERT_GT(aLines.size(), 1u) << "the house's walls have layers to stand panels on";
        ASSERT_GE(nDrawnPanel, 0);
        // Select all also picks objects that are not walls, such as the panel drawn above. The
        // expected number still comes from the walls' layers alone, so the command has to pass
        // over the rest.
        s.ChooseMenu("Object>Select all");
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() > 0; }, "everything is picked");
        s.ChooseMenu("Wall>Create wall panels from selected walls");
        s.WaitUntil([&] { return pGetActiveDoc()->pGetTrussAr()->GetSize() == nBefore + INT_PTR(aLines.size()); },
                    "one panel for each layer of each wall");
        s.OnUi([&] {
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            EXPECT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 0) << "the walls are let go";
            std::vector<const CRTruss*> aNew;
            for (INT_PTR i = 0; i < INT_PTR(aLines.size()); ++i)
            {
                // The new panels are looked up straight after the drawn one and not at the end of
                // the array. The family check that follows would fail if they had been put in
                // elsewhere.
                aNew.push_back(pTrusses->pGetTruss(nDrawnPanel + 1 + i));
                EXPECT_EQ(aNew.back()->m_Type.m_nFamily, 9) << "the new panels follow the drawn one";
            }
            // A panel's ends may reach on to the panels it meets, so each
            // stands along its layer's line rather than exactly between its ends.
            const auto bAlong = [](const CRTruss* p, const std::pair<CGPoint, CGPoint>& line) {
                // The distance of a point from the line is the cross product divided by the line's
                // length. For a line from (0, 0) to (4000, 0), a point at (1000, 0.3) gives 1200 /
                // 4000 = 0.3 and passes, while one at (1000, 60) gives 60 and fails. The line must
                // have a length, as it is the divisor.
                const double dx = line.second.x - line.first.x, dy = line.second.y - line.first.y;
                const double dLength = std::hypot(dx, dy);
                // Both ends are tested, since a panel that starts on the line but turns away from
                // it would pass on its first end.
                for (const CGPoint& pt : {p->m_Pnt[0], p->m_Pnt[1]})
                    if (std::fabs((pt.x - line.first.x) * dy - (pt.y - line.first.y) * dx) / dLength > 0.5)
                        return false;
                return true;
            };
            // The count must be exactly 1 for each line, so a layer left out and a layer given two
            // panels both fail. This works as long as no two layers lie on one and the same
            // straight line, because the test ignores how far along it a panel stands.
            for (const auto& line : aLines)
                EXPECT_EQ(std::count_if(aNew.begin(), aNew.end(), [&](const CRTruss* p) { return bAlong(p, line); }), 1)
                    << "one panel stands along the layer from " << line.first.x << "," << line.first.y;
        });
        s.Screenshot("wall-panels-from-walls");
        s.ChooseMenu("Edit>Undo");
        // A single Undo has to remove all the created panels together. The panel drawn earlier by
        // hand is part of nBefore and stays.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetTrussAr()->GetSize() == nBefore; }, "the panels are gone");
        vExitDiscardingChanges(s);
    });
}

namespace wallscenario
{
// Whether a wall of the project lies along the front line y = 0 over x.
bool bFrontWallOver(double x)
{
    // The whole array is searched, because the front line may be covered by several walls once a
    // piece has been taken out of it. An empty array gives false.
    CRObAr* pWalls = pGetActiveDoc()->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        const CRWall* w = static_cast<CRWall*>(pWalls->GetAt(i));
        // Taking the smaller and larger x makes the wall's direction irrelevant: one drawn from
        // (10000, 0) to (0, 0) covers 5000 too. The ends themselves don't count, so a wall from 0
        // to 1000 covers 500 but not 1000.
        if (std::fabs(w->PntStart.y) < 0.5 && std::fabs(w->PntEnd.y) < 0.5
            && std::min(w->PntStart.x, w->PntEnd.x) < x && std::max(w->PntStart.x, w->PntEnd.x) > x)
            return true;
    }
    return false;
}
} // namespace wallscenario

// The open U hung from the middle of the front wall with "Remove wall"
// ticked takes out the front wall between its legs: the house opens into
// the U, and the front wall's ends stay.
TEST(Wall, AnOpenUWithRemoveWallOpensTheWallItHangsFrom)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WallMacroRemoveWall", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nBefore = nActiveWalls(s);
        // Stays 0 if no wall runs from (0, 0) to (10000, 0), so the assertion below fails for a
        // missing front wall as well as for one with another reference.
        short nFrontRef = 0;
        s.OnUi([&] {
            for (INT_PTR i = 0; i < nBefore; ++i)
                if (wallAt(i).ptStart.bNear2D(CGPoint(0, 0)) && wallAt(i).ptEnd.bNear2D(CGPoint(10000, 0)))
                    nFrontRef = pWallAt(i)->nRef;
        });
        ASSERT_EQ(nFrontRef, 4) << "the front wall has its outside face on its line";

        s.Step("Wall > Wall macro..., stepped to the open U: Remove wall offered; ticked, the outside face as reference");
        s.ChooseMenu("Wall>Wall macro...");
        HWND hDlg = s.WaitForDialog(DLG_WALL_MACRO);
        POINT ptRight{};
        HWND hSpin = nullptr;
        s.OnUi([&] {
            hSpin = ::GetDlgItem(hDlg, WALL_MACRO_SPIN);
            RECT rc{};
            ::GetClientRect(hSpin, &rc);
            ptRight = {rc.right - 3, (rc.top + rc.bottom) / 2};
        });
        // The loop calls this from the scenario's own steps, so the dialog is read through OnUi.
        // The WaitUntil conditions call nShownMacro directly.
        auto nShown = [&] {
            int n = -1;
            s.OnUi([&] { n = nShownMacro(hDlg); });
            return n;
        };
        // The loop makes no assumption about which macro the dialog opens on. With four macros,
        // three clicks reach the open U from the furthest start; the limit of four keeps a dialog
        // that never gets there from looping for ever, and the assertion after it reports that
        // case.
        for (int n = 0; n < 4 && nShown() != 3; ++n)
        {
            // The number is noted before the click and the wait is for a change from it. Without
            // the wait, the loop could read the old number again and click once too often, past
            // the open U.
            const int nWas = nShown();
            s.Click(hSpin, ptRight);
            s.WaitUntil([&] { return nShownMacro(hDlg) != nWas; }, "the next macro");
        }
        ASSERT_EQ(nShown(), 3) << "the open U";
        // The answer is brought out in a variable and asserted here, because an ASSERT within OnUi
        // would leave the inner lambda and let the scenario click a control that isn't on offer.
        bool bOffered = false;
        s.OnUi([&] { bOffered = ::IsWindowVisible(::GetDlgItem(hDlg, CRWallMacroDlg::IDC_REMOVE_WALL)) != FALSE; });
        ASSERT_TRUE(bOffered) << "the open U offers Remove wall";
        bool bTicked = false;
        // A click toggles the box, so its state is read first. Clicking a box that is already
        // ticked would turn the option off and the wall would stay whole.
        s.OnUi([&] { bTicked = ::IsDlgButtonChecked(hDlg, CRWallMacroDlg::IDC_REMOVE_WALL) == BST_CHECKED; });
        if (!bTicked)
            s.ClickControl(hDlg, CRWallMacroDlg::IDC_REMOVE_WALL);
        // The same reference as the front wall's, whose outside face was found above to lie on y =
        // 0, so both clicks on that line place the U's faces on the wall's.
        s.ClickControl(hDlg, CRWallMacroDlg::IDC_REF_OUTSIDE);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_WALL_MACRO);
        s.OnUi([] { EXPECT_NE(pGetActiveDoc()->nGetCommonInt(63), 0) << "the project keeps the choice"; });

        s.Step("Click the U's start on the front wall at x 1000, then its direction along the wall");
        // The second click gives the direction and not the length: the U's width comes from the
        // macro's dimensions, so where it ends has to be read from the walls afterwards.
        s.Click(s.ActiveView(), ptPlanToView(s, 1000, 0));
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 0));
        // The U adds three walls, and cutting the front wall in two adds one more: nBefore + 3 +
        // 1.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() >= nBefore + 4; },
                    "the U's three walls and the front wall's far part");
        s.PressKey(VK_ESCAPE);
        s.Screenshot("u-removes-wall");
        s.OnUi([&] {
            EXPECT_EQ(pGetActiveDoc()->pGetWallAr()->GetSize(), nBefore + 4);
            // The U's walls come first after the old ones, at nBefore to nBefore + 2. The third
            // leads back to the front wall, so its end is where the opening closes.
            const double xEnd = wallAt(nBefore + 2).ptEnd.x;
            // These limits make sure that the points probed below fall well inside the three
            // stretches. With xEnd at 5000 they are 500 before the U, 3000 between its legs and
            // 7500 after it.
            EXPECT_GT(xEnd, 1500.0) << "the U ends on the front wall";
            EXPECT_LT(xEnd, 9500.0) << "the U ends on the front wall";
            EXPECT_TRUE(bFrontWallOver(500.0)) << "the front wall keeps its part before the U";
            EXPECT_FALSE(bFrontWallOver((1000.0 + xEnd) / 2)) << "no wall between the U's legs";
            EXPECT_TRUE(bFrontWallOver((xEnd + 10000.0) / 2)) << "the front wall keeps its part after the U";
        });

        s.Step("Edit > Undo gives the front wall back whole");
        s.ChooseMenu("Edit>Undo");
        // The right number of walls doesn't show by itself that the front line is covered again,
        // so the middle of the 10000 long wall is asked for as well.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nBefore && bFrontWallOver(5000.0); },
                    "the house as it was");
        vExitDiscardingChanges(s);
    });
}

namespace wallscenario
{
// Shared by the tests that define a wall type. The last entry is not a control but a command
// number, and is compared with nActiveCommand().
enum : UINT
{
    DLG_DEFINE_WALL_TYPE = 231,
    IDC_TYPE_NAME = 1000,
    IDC_TYPE_KIND = 1111,
    IDC_TYPE_WIDTH = 1001,
    IDC_TYPE_INSIDE = 1003,
    IDC_TYPE_THICKNESS = 1002,
    IDC_TYPE_CAVITY = 1323,
    ID_WALL_MACRO = 32790,
};
} // namespace wallscenario

// A project that has no wall type yet asks for its first when walls are to
// be made: the wall-type definition dialog; Cancel makes nothing.
TEST(Wall, AProjectWithoutWallTypesDefinesItsFirstWhenAWallIsToBeDrawn)
{
    // Started without a house to open, since the test needs a project that it creates itself. That
    // is why it passes the start dialogs directly and doesn't call vOpenHouse.
    vRunScenario("WallFirstType", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        // A template of the office without wall types: the new project has none.
        const std::filesystem::path folder = pathScenarioOutputFolder("WallFirstType");
        std::filesystem::create_directories(folder);
        const CString strTemplate = strProgramPath(folder / "bare.kqt");
        s.OnUi([&] {
            // A document of its own, separate from any that is open in the program. It lives until
            // the end of this lambda, and being empty of wall types is the whole point of the
            // template, so that is asserted before writing. The 1 makes the call write the file,
            // which is looked for right after.
            CKapDoc doc;
            ASSERT_EQ(doc.pGetWallTypeAr()->GetSize(), 0);
            doc.vLoadSaveTemplate(strTemplate, 1);
        });
        ASSERT_TRUE(std::filesystem::exists(folder / "bare.kqt"));
        s.Step("File > New... named barehouse from that template, the roof wizard off");
        vNewProjectFromTemplate(s, "barehouse", strTemplate);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the new project is open");
        // The condition the rest depends on: with a type in the list, the menu command would go
        // straight to the macro dialog and the wait for the definition dialog would fail.
        s.OnUi([] { ASSERT_EQ(pGetActiveDoc()->pGetWallTypeAr()->GetSize(), 0); });

        s.Step("Wall > Wall macro...: Define wall type opens; Cancel ends the command and the project still has none");
        s.ChooseMenu("Wall>Wall macro...");
        HWND hDefine = s.WaitForDialog(DLG_DEFINE_WALL_TYPE);
        s.Screenshot("define-wall-type");
        s.ClickControl(hDefine, IDCANCEL);
        s.WaitForDialogGone(DLG_DEFINE_WALL_TYPE);
        // The dialog can be gone before the command behind it has ended, so the command is waited
        // for and not read once.
        s.WaitUntil([] { return nActiveCommand() != ID_WALL_MACRO; }, "no wall macro runs");
        EXPECT_FALSE(s.MessageBoxShown());
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->pGetWallTypeAr()->GetSize(), 0); });

        s.Step("Wall > Wall macro... again: a firewall cannot be a cavity wall; an outer wall 150 wide with a 120 "
               "layer, OK: the project's first wall type, current, and the wall macro dialog opens; Cancel");
        s.ChooseMenu("Wall>Wall macro...");
        hDefine = s.WaitForDialog(DLG_DEFINE_WALL_TYPE);
        s.TypeInto(hDefine, IDC_TYPE_NAME, "Outer 150");
        s.SelectComboItem(hDefine, IDC_TYPE_KIND, "Firewall");
        // The check box follows the kind once the program has handled the new choice, so its state
        // is polled. The enabled state is also tested after the change back, which shows that it
        // was the firewall that blocked it.
        s.WaitUntil([&] { return !::IsWindowEnabled(::GetDlgItem(hDefine, IDC_TYPE_CAVITY)); },
                    "Cavity wall is disabled for a firewall");
        s.SelectComboItem(hDefine, IDC_TYPE_KIND, "Outer wall");
        s.WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(hDefine, IDC_TYPE_CAVITY)) != FALSE; },
                    "Cavity wall can be chosen again");
        s.TypeInto(hDefine, IDC_TYPE_WIDTH, "150");
        s.TypeInto(hDefine, IDC_TYPE_INSIDE, "0");
        s.TypeInto(hDefine, IDC_TYPE_THICKNESS, "120");
        s.ClickControl(hDefine, IDOK);
        s.WaitForDialogGone(DLG_DEFINE_WALL_TYPE);
        // The menu isn't used again here. Confirming the type lets the waiting command carry on to
        // its own dialog, where Cancel above ended it.
        HWND hMacro = s.WaitForDialog(DLG_WALL_MACRO);
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            ASSERT_EQ(pDoc->pGetWallTypeAr()->GetSize(), 1);
            CRWallType* pType = pDoc->pGetWallTypeAr()->GetAt(0);
            EXPECT_EQ(pType->m_strName, "Outer 150");
            EXPECT_EQ(pType->m_nKind, CRWallType::KIND_OUTER);
            EXPECT_NEAR(pType->m_dWidth, 150.0, 1e-9);
            // The two offsets are those of layer 0's opposite faces, so their difference is its
            // thickness, wherever the offsets are measured from. It must come to the 120 typed and
            // not to the wall's full 150.
            EXPECT_NEAR(pType->dGetLayerSideOffset(0, 3) - pType->dGetLayerSideOffset(0, 2), 120.0, 1e-9) << "the layer typed";
            // Compares pointers: the current type must be the very object in the project's list
            // and not a copy with the same values.
            EXPECT_EQ(pDoc->pGetCurrentWallType(), pType);
        });
        s.ClickControl(hMacro, IDCANCEL);
        s.WaitForDialogGone(DLG_WALL_MACRO);
        vExitDiscardingChanges(s);
    });
}

namespace wallscenario
{
// One row of a template's type list, filled in this order by the tests. Such a type has a single
// layer: {\"Outer 300\", 300.0, 20.0, 100.0} is 300 wide with a layer of 100 set in by a gap of
// 20.
struct SOfficeWallType
{
    const char* pszName;
    double dWidth;
    double dInnerGap;
    double dLayer;
};

// An office template, made with the program's own template writer, whose
// projects start with these wall types (and whatever fnMore sets).
CString strOfficeTemplate(CKvScenario& s, const char* pszScenario, const char* pszFile,
                          std::initializer_list<SOfficeWallType> types, const std::function<void(CKapDoc&)>& fnMore = {})
{
    // The file goes into the scenario's own output folder, so tests that run one after another
    // don't overwrite each other's templates. The folder must exist before the template is
    // written, and making it again does no harm.
    const std::filesystem::path folder = pathScenarioOutputFolder(pszScenario);
    std::filesystem::create_directories(folder);
    const CString strTemplate = strProgramPath(folder / pszFile);
    s.OnUi([&] {
        CKapDoc doc;
        for (const SOfficeWallType& t : types)
        {
            // The type isn't deleted here: after Add, the document's array holds the pointer, so
            // it has to be a heap object and not a local.
            auto* pType = new CRWallType;
            pType->m_strName = t.pszName;
            // The order matters: first the gap, then the layer's thickness. Swapped, the example
            // of 20 and 100 would describe a thin layer set in by 100.
            CArray<double, double> aLayers;
            aLayers.Add(t.dInnerGap);
            aLayers.Add(t.dLayer);
            // The kind is outer for every row, whatever the name says. The type called \"Inner
            // 100\" in one of the tests is therefore an outer wall as well.
            pType->vSetGeometry(t.dWidth, aLayers, CRWallType::KIND_OUTER);
            doc.pGetWallTypeAr()->Add(pType);
        }
        // The default is an empty function, which would throw if called. It runs before the
        // template is written, so that what it sets ends up in the file.
        if (fnMore)
            fnMore(doc);
        doc.vLoadSaveTemplate(strTemplate, 1);
    });
    return strTemplate;
}

// Wall > Wall macro... confirmed as it opens, the rectangle placed by two
// clicks; Escape ends the command.
void vPlaceMacroRectangle(CKvScenario& s)
{
    // Needs a project that has a wall type, or else the definition dialog comes up first, and in
    // which the macro dialog opens on the rectangle, since no macro is chosen here.
    s.ChooseMenu("Wall>Wall macro...");
    HWND hMacro = s.WaitForDialog(DLG_WALL_MACRO);
    s.ClickControl(hMacro, IDOK);
    s.WaitForDialogGone(DLG_WALL_MACRO);
    s.Click(s.ActiveView(), ptPlanToView(s, 1000, 1000));
    s.Click(s.ActiveView(), ptPlanToView(s, 3000, 1000));
    // The count is absolute, so this can be used once in a project that has no walls yet. Escape
    // comes after it, so that the command isn't ended before the walls are built.
    s.WaitUntil([] { return pGetActiveDoc()->pGetWallAr()->GetSize() == 4; }, "the rectangle's four walls");
    s.PressKey(VK_ESCAPE);
}
} // namespace wallscenario

// Strap placement is a project setting no control sets: an office template
// made from a UK project of before format 344 carries it on. Then the wall
// sheet offers its Straps page, and a count set there by hand stays with
// every wall edited.
TEST(Wall, WithStrapPlacementOnTheWallSheetSetsTheStrapsByHand)
{
    // Control numbers are unique within a dialog but not across them: 1000 is the strap count here
    // and the type's name in the definition dialog. The calls therefore pass the dialog's handle
    // along with the number.
    enum : UINT
    {
        TAB_STRAPS = 3,
        IDC_CEILING_BY_HAND = 1036,
        IDC_CEILING_COUNT = 1000,
        COMMON_STRAP_PLACEMENT = 239,
    };
    vRunScenario("WallStraps", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        const CString strTemplate = strOfficeTemplate(s, "WallStraps", "straps.kqt", {{"Outer 300", 300.0, 20.0, 100.0}},
                                                      [](CKapDoc& doc) { doc.pGetCommon()->vSetInt(COMMON_STRAP_PLACEMENT, 1); });
        s.Step("File > New... named straphouse from the office template");
        vNewProjectFromTemplate(s, "straphouse", strTemplate);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the new project is open");
        // Makes sure that the setting came through the template into the new project. If it were
        // lost there, the later click on the Straps tab would fail with a less telling message.
        s.OnUi([] { ASSERT_NE(pGetActiveDoc()->nGetCommonInt(COMMON_STRAP_PLACEMENT), 0); });

        s.Step("Wall > Wall macro...: the rectangle placed by two clicks; Escape");
        vPlaceMacroRectangle(s);

        s.Step("Object > Select all, Object > Properties: the Straps page; ceiling straps by hand, 3; OK");
        // Selecting all four walls puts them on one sheet, so a single entry has to reach each of
        // them.
        s.ChooseMenu("Object>Select all");
        s.ChooseMenu("Object>Properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        vClickSheetTab(s, hSheet, TAB_STRAPS);
        // The count takes typing only once its check is ticked.
        s.ClickControl(hSheet, IDC_CEILING_BY_HAND);
        s.TypeInto(hSheet, IDC_CEILING_COUNT, "3");
        s.Screenshot("straps-page");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            for (INT_PTR i = 0; i < pDoc->pGetWallAr()->GetSize(); ++i)
            {
                CRWall* pWall = pWallAt(i);
                // Flag 1 belongs to the ceiling straps and flag 2 to the rafter straps. Just the
                // first was ticked, so the second must still be off, which shows that the sheet
                // doesn't switch the two together.
                EXPECT_TRUE(pWall->bIsGableStrapSet(1)) << i;
                EXPECT_EQ(pWall->nGetCeilingStraps(pDoc), 3) << i;
                EXPECT_FALSE(pWall->bIsGableStrapSet(2)) << "the rafter straps stay computed";
            }
        });
        vExitDiscardingChanges(s);
    });
}

// A wall's type changed from its properties: the "..." button of the sheet's
// "Wall type" page opens the wall types with that type chosen; "Define wall
// type" refuses a name another type has, in any letter case, and takes a
// new one; the walls keep their type under its new name and width.
TEST(Wall, TheWallSheetEditsItsWallsTypeUnderANameNotInUse)
{
    enum : UINT
    {
        DLG_WALL_TYPES_PAGE = 243,
        IDC_TYPES_LIST = 1073,
        IDC_TYPES_EDIT = 1008,
        IDC_WALL_SHEET_TYPE = 1022,
        IDC_WALL_SHEET_TYPES_BUTTON = 1571,
    };
    vRunScenario("WallTypesPage", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        // The layers are as thick as the walls and have no gap, so a type's width can't be changed
        // alone without its layer ceasing to fill it. That is why the edit further down sets the
        // thickness along with the width.
        const CString strTemplate =
            strOfficeTemplate(s, "WallTypesPage", "types.kqt", {{"Outer 300", 300.0, 0.0, 300.0}, {"Inner 100", 100.0, 0.0, 100.0}});
        s.Step("File > New... named typehouse from the office template with two wall types");
        vNewProjectFromTemplate(s, "typehouse", strTemplate);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the new project is open");

        s.Step("Wall > Wall macro...: the rectangle of the first type placed by two clicks; Escape");
        vPlaceMacroRectangle(s);
        // The pointer is kept through the whole scenario to prove identity: the type must be
        // changed in place, as the walls refer to this object and would not follow a replacement.
        CRWallType* pOuter = nullptr;
        s.OnUi([&] {
            pOuter = pGetActiveDoc()->pGetWallTypeAr()->GetAt(0);
            ASSERT_EQ(pWallAt(0)->pGetType(), pOuter);
        });

        s.Step("Object > Select all, Object > Properties, the \"...\" button: the wall types with Outer 300 chosen");
        s.ChooseMenu("Object>Select all");
        s.ChooseMenu("Object>Properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDC_WALL_SHEET_TYPES_BUTTON);
        // The settings sheet, known by its first page; the list is the page's.
        HWND hTypes = s.WaitForDialog(DLG_WALL_TYPES_PAGE);
        // Looks the list up afresh at each call, so it follows whichever page is active. It
        // touches window objects and is called within OnUi. If no page or list is found it gives
        // null, and the checks on the list's count and text then fail.
        auto hList = [&] {
            auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(hTypes));
            CPropertyPage* pPage = pSheet != nullptr ? pSheet->GetActivePage() : nullptr;
            return pPage != nullptr ? ::GetDlgItem(pPage->GetSafeHwnd(), IDC_TYPES_LIST) : HWND(nullptr);
        };
        s.OnUi([&] {
            // Two entries, with the first chosen: the type of the walls on the sheet and not
            // merely the last one used.
            EXPECT_EQ(::SendMessage(hList(), LB_GETCOUNT, 0, 0), 2);
            EXPECT_EQ(::SendMessage(hList(), LB_GETCURSEL, 0, 0), 0);
        });
        s.Screenshot("wall-types-page");

        s.Step("Edit...: Define wall type shows Outer 300; \"inner 100\" is refused, \"Outer 365\" 365 wide taken");
        s.ClickControl(hTypes, IDC_TYPES_EDIT);
        HWND hDefine = s.WaitForDialog(DLG_DEFINE_WALL_TYPE);
        EXPECT_EQ(s.GetControlText(hDefine, IDC_TYPE_NAME), CString("Outer 300"));
        s.TypeInto(hDefine, IDC_TYPE_NAME, "inner 100");
        s.ClickControl(hDefine, IDOK);
        // The refusal leaves the definition dialog open, and the next names are typed into the
        // same hDefine. The text is compared in full, so that another message box doesn't pass for
        // this one.
        EXPECT_EQ(s.WaitForMessageBox(), CString("This wall type already exists."));
        s.AnswerMessageBox(IDOK);
        // Waits up to 50 times 100 ms, about five seconds, for the box to go. Typing while it is
        // still up would not reach the dialog below it; if it stays, the check after the loop
        // reports it.
        for (int i = 0; i < 50 && s.MessageBoxShown(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(s.MessageBoxShown()) << "the message is gone";
        s.TypeInto(hDefine, IDC_TYPE_NAME, "Outer 365");
        s.TypeInto(hDefine, IDC_TYPE_WIDTH, "365");
        s.TypeInto(hDefine, IDC_TYPE_THICKNESS, "365");
        s.Screenshot("define-wall-type-edit");
        s.ClickControl(hDefine, IDOK);
        s.WaitForDialogGone(DLG_DEFINE_WALL_TYPE);
        s.OnUi([&] {
            // Cleared first, so that a call which copies nothing leaves an empty string and the
            // comparison fails. The buffer has to hold the name and its closing zero, ten
            // characters here.
            char sz[64] = {};
            ::SendMessage(hList(), LB_GETTEXT, 0, (LPARAM)sz);
            EXPECT_STREQ(sz, "Outer 365");
            EXPECT_EQ(pOuter->m_strName, CString("Outer 300")) << "nothing reaches the project before OK";
        });

        s.Step("OK: the wall sheet lists the renamed type for its walls; OK");
        s.ClickControl(hTypes, IDOK);
        s.WaitForDialogGone(DLG_WALL_TYPES_PAGE);
        // The wall sheet stayed open underneath the whole time. It must pick up the new name on
        // its own, without being closed and opened again.
        EXPECT_EQ(s.GetControlText(hSheet, IDC_WALL_SHEET_TYPE), CString("Outer 365"));
        s.Screenshot("wall-sheet-after-types");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            ASSERT_EQ(pDoc->pGetWallTypeAr()->GetSize(), 2);
            // The same object at the same place shows that the edit neither replaced nor re-sorted
            // the types, so the walls' pointers stay valid.
            EXPECT_EQ(pDoc->pGetWallTypeAr()->GetAt(0), pOuter);
            EXPECT_EQ(pOuter->m_strName, CString("Outer 365"));
            EXPECT_NEAR(pOuter->m_dWidth, 365.0, 1e-9);
            for (INT_PTR i = 0; i < 4; ++i)
                EXPECT_EQ(pWallAt(i)->pGetType(), pOuter) << "wall " << i;
        });
        vExitDiscardingChanges(s);
    });
}

// Wall > Wall type... holds the wall types beside the defaults of new walls:
// a type defined on "Wall types" is offered on "Wall type" at once, and once
// chosen there and confirmed it is the type the wall macro starts with.
TEST(Wall, ATypeDefinedUnderWallTypeIsTheOneTheWallMacroStartsWith)
{
    enum : UINT
    {
        DLG_WALL_DEFAULTS_PAGE = 238,
        DLG_WALL_TYPES_PAGE = 243,
        IDC_DEFAULT_TYPE = 1022,
        IDC_TYPES_NEW = 1007,
        IDC_WALL_MACRO_TYPE = 1064,
        TAB_WALL_DEFAULTS = 2,
        TAB_WALL_TYPES = 3,
    };
    vRunScenario("WallTypeDefaults", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        const CString strTemplate = strOfficeTemplate(s, "WallTypeDefaults", "onetype.kqt", {{"Outer 300", 300.0, 0.0, 300.0}});
        s.Step("File > New... named onetypehouse from the office template with one wall type");
        vNewProjectFromTemplate(s, "onetypehouse", strTemplate);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the new project is open");

        s.Step("Wall > Wall type..., the Wall types tab, New...: Inner 100, 100 wide; OK");
        s.ChooseMenu("Wall>Wall type...");
        HWND hDefaults = s.WaitForDialog(DLG_WALL_DEFAULTS_PAGE);
        HWND hSheet = nullptr;
        // The tabs and the OK button belong to the whole sheet, so the top-level window is taken
        // for them. The page's handle is kept as well, because the combo is used through it later.
        s.OnUi([&] { hSheet = ::GetAncestor(hDefaults, GA_ROOT); });
        vClickSheetTab(s, hSheet, TAB_WALL_TYPES);
        // New... sits on this page, so the page has to be there before the button can be clicked.
        s.WaitForDialog(DLG_WALL_TYPES_PAGE);
        s.ClickControl(hSheet, IDC_TYPES_NEW);
        HWND hDefine = s.WaitForDialog(DLG_DEFINE_WALL_TYPE);
        s.TypeInto(hDefine, IDC_TYPE_NAME, "Inner 100");
        s.SelectComboItem(hDefine, IDC_TYPE_KIND, "Inner wall");
        s.TypeInto(hDefine, IDC_TYPE_WIDTH, "100");
        s.TypeInto(hDefine, IDC_TYPE_INSIDE, "0");
        s.TypeInto(hDefine, IDC_TYPE_THICKNESS, "100");
        s.ClickControl(hDefine, IDOK);
        s.WaitForDialogGone(DLG_DEFINE_WALL_TYPE);
        s.Screenshot("wall-types-with-new");

        s.Step("The Wall type tab offers Inner 100; chosen, OK: it is the project's current wall type");
        vClickSheetTab(s, hSheet, TAB_WALL_DEFAULTS);
        // OK hasn't been pressed since the type was defined, so the combo must have been refilled
        // from the sheet's own unsaved list. A type that was offered after OK alone would not be
        // found here.
        s.SelectComboItem(hDefaults, IDC_DEFAULT_TYPE, "Inner 100");
        s.Screenshot("wall-type-defaults-new-type");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_WALL_DEFAULTS_PAGE);
        // The new type is appended, so it lies at index 1 behind the template's. Its kind shows
        // that the choice of \"Inner wall\" was taken over, as the template's types are outer
        // ones.
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            ASSERT_EQ(pDoc->pGetWallTypeAr()->GetSize(), 2);
            CRWallType* pInner = pDoc->pGetWallTypeAr()->GetAt(1);
            EXPECT_EQ(pInner->m_strName, CString("Inner 100"));
            EXPECT_EQ(pInner->m_nKind, CRWallType::KIND_INNER);
            EXPECT_EQ(pDoc->pGetCurrentWallType(), pInner);
        });

        s.Step("Wall > Wall macro...: Inner 100 is offered; Cancel");
        s.ChooseMenu("Wall>Wall macro...");
        HWND hMacro = s.WaitForDialog(DLG_WALL_MACRO);
        // The combo lists the types in the project's order, so 1 is Inner 100. A dialog that
        // ignored the current type and started with the first would give 0.
        s.OnUi([&] { EXPECT_EQ(::SendDlgItemMessage(hMacro, IDC_WALL_MACRO_TYPE, CB_GETCURSEL, 0, 0), 1); });
        s.ClickControl(hMacro, IDCANCEL);
        s.WaitForDialogGone(DLG_WALL_MACRO);
        vExitDiscardingChanges(s);
    });
}

// "Automatic dimensioning settings..." on a wall's properties opens the
// settings on the defaults of new walls; what is confirmed there is the
// project's, while the walls on the sheet keep their own heights.
TEST(Wall, TheWallSheetsDimensioningLinkOpensTheDefaultsOfNewWalls)
{
    // The upper edge has the same control number on the wall sheet and on the settings page, so
    // the handle passed decides which is read. The last entry isn't a control but the index of the
    // project's own value.
    enum : UINT
    {
        IDC_AUTO_DIMENSIONS_LINK = 1272,
        IDC_WALL_TYPES_BUTTON = 1571,
        IDC_UPPER_EDGE = 1114,
        COMMON_UPPER_EDGE = 2,
    };
    vRunScenario("WallDimensionsLink", {"-nologo"}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        const CString strTemplate = strOfficeTemplate(s, "WallDimensionsLink", "linktype.kqt", {{"Outer 300", 300.0, 0.0, 300.0}});
        s.Step("File > New... named linkhouse from the office template");
        vNewProjectFromTemplate(s, "linkhouse", strTemplate);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the new project is open");

        s.Step("Wall > Wall macro...: the rectangle placed by two clicks; Escape");
        vPlaceMacroRectangle(s);
        // Both values are taken before anything is changed: the walls' own height, to show later
        // that it stayed, and the project's default, to show that the settings open on it. The
        // text is formatted without decimals to match the field.
        double dWallUpper = 0.0;
        CString strDefaultUpper;
        s.OnUi([&] {
            dWallUpper = pWallAt(0)->dGetRawZ(1, CRWall::LEVEL_UPPER);
            strDefaultUpper.Format("%.0f", pGetActiveDoc()->pGetCommon()->dGetReal(COMMON_UPPER_EDGE));
            // Placing the rectangle has already marked the project as changed. The mark is cleared
            // so that finding it set later can be put down to the OK in the settings.
            pGetActiveDoc()->SetModifiedFlag(FALSE);
        });

        s.Step("Object > Select all, Object > Properties, the link \"Automatic dimensioning settings...\"");
        s.ChooseMenu("Object>Select all");
        s.ChooseMenu("Object>Properties");
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDC_AUTO_DIMENSIONS_LINK);
        HWND hSettings = nullptr;
        // The sheet is recognised by the class of the active window and not by a dialog number.
        // The condition stores the handle as it goes, so when the wait is over hSettings holds the
        // window that met it.
        s.WaitUntil(
            [&] {
                CWnd* pActive = CWnd::GetActiveWindow();
                hSettings = dynamic_cast<CRPrefSheet*>(pActive) != nullptr ? pActive->GetSafeHwnd() : HWND(nullptr);
                return hSettings != nullptr && ::IsWindowVisible(hSettings);
            },
            "the settings sheet");
        s.OnUi([&] {
            char szCaption[128] = {};
            ::GetWindowText(hSettings, szCaption, int(sizeof szCaption));
            EXPECT_STREQ(szCaption, "Settings roof");
            auto* pSettings = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(hSettings));
            ASSERT_NE(pSettings, nullptr);
            // Opened through the link, the sheet shows a single page. The link that led here and
            // the wall types button have to be hidden on it, though the same controls are used on
            // the wall sheet.
            EXPECT_EQ(pSettings->GetPageCount(), 1);
            HWND hPage = pSettings->GetActivePage()->GetSafeHwnd();
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hPage, IDC_AUTO_DIMENSIONS_LINK)));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hPage, IDC_WALL_TYPES_BUTTON)));
        });
        EXPECT_EQ(s.GetControlText(hSettings, IDC_UPPER_EDGE), strDefaultUpper);
        s.Screenshot("dimensioning-settings");

        s.Step("The upper edge of new walls 2700, OK: the project takes it, the wall sheet is still open");
        s.TypeInto(hSettings, IDC_UPPER_EDGE, "2700");
        s.ClickControl(hSettings, IDOK);
        // Closing may destroy the window or just hide it, and either counts as closed. IsWindow
        // comes first because the handle may no longer belong to any window.
        s.WaitUntil([&] { return !::IsWindow(hSettings) || !::IsWindowVisible(hSettings); }, "the settings close");
        s.OnUi([&] {
            EXPECT_DOUBLE_EQ(pGetActiveDoc()->pGetCommon()->dGetReal(COMMON_UPPER_EDGE), 2700.0);
            EXPECT_TRUE(pGetActiveDoc()->IsModified());
        });
        CString strWallUpper;
        strWallUpper.Format("%.0f", dWallUpper);
        // Same control number as before but read from the wall sheet, which must not have taken
        // over the 2700 just confirmed for new walls.
        EXPECT_EQ(s.GetControlText(hSheet, IDC_UPPER_EDGE), strWallUpper) << "the walls' own upper edge";
        s.Screenshot("wall-sheet-after-settings");

        s.Step("Cancel: the walls keep their heights");
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        s.OnUi([&] {
            // The height is compared for each wall, as the sheet held all of them and a change
            // could have reached just some. The value read from wall 0 serves for all, since one
            // macro built them.
            for (INT_PTR i = 0; i < pGetActiveDoc()->pGetWallAr()->GetSize(); ++i)
                EXPECT_DOUBLE_EQ(pWallAt(i)->dGetRawZ(1, CRWall::LEVEL_UPPER), dWallUpper) << "wall " << i;
        });
        vExitDiscardingChanges(s);
    });
}
