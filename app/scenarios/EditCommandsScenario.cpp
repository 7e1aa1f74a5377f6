// The commands that adjust what is already placed, driven in the gable
// house as a user drives them: a truss stretched to a line from its object
// menu, the inner wall raised, the south roof turned to a new pitch, the
// trusses of one ply found by the selection query, and the plan zoomed by
// the mouse wheel; each change checked in the model and taken back by Undo.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "designlink/RSelQuery.h"
#include "drawing/RGroupObject.h"
#include "drawing/RLine.h"
#include "dialogs/QueryTree.h"
#include "dialogs/tests/QueryTreeTestSupport.h"
#include "mainframe/MainFrame.h"
#include "project/RLayers.h"
#include "project/RLayoutGrid.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"
#include "construction/RCmdOpening.h"
#include "floor/RInfillSection.h"
#include "walls/ROpening.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace editcommandsscenario
{
// These ask on the program's thread (inside OnUi or WaitUntil).

// The far end of that truss, -1 without it.
double dTrussEndY(double x)
{
    // The truss is looked up again on every call, so a wait that runs across an edit or an Undo
    // reads the truss as it stands then. Taking the larger y makes the answer independent of which
    // end is stored first: ends at 0 and 6000 give 6000 either way round.
    CRTruss* pTruss = pTrussStandingAtX(x);
    return pTruss != nullptr ? std::max(pTruss->m_Pnt[0].y, pTruss->m_Pnt[1].y) : -1.0;
}

// The upper height of the wall from one plan point to another.
double dWallTop(double x1, double y1, double x2, double y2)
{
    // A wall is known here by both its ends in their stored order, so the same wall given from end
    // to start is not found. The tests also use the result as a test of existence: above 0 means a
    // wall runs exactly between these points, and -1 means that none does or that no document is
    // open.
    CKapDoc* pDoc = pGetActiveDoc();
    for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetWallAr()->GetSize(); ++i)
    {
        // The cast is unchecked, so this relies on the wall array holding nothing but CRWall
        // objects.
        auto* pWall = static_cast<CRWall*>(pDoc->pGetWallAr()->GetAt(i));
        if (pWall->PntStart.bNear2D(CGPoint(x1, y1)) && pWall->PntEnd.bNear2D(CGPoint(x2, y2)))
            return pWall->dGetZ(0, CRWall::LEVEL_UPPER, true);
    }
    return -1.0;
}

// The pitch in degrees of the roof surface found at that y. Without a surface it is -1, which is
// near none of the angles the tests wait for, so such a wait goes on instead of passing by
// mistake.
double dPitchAlong(double y)
{
    CRRoofSurface* pSurface = pRoofSurfaceAlong(y);
    return pSurface != nullptr ? pSurface->m_dPlaneAngle : -1.0;
}

// -1 stands for no document or no selection object, and 0 for a selection that is there and empty.
// Waits for "nothing is selected" compare with 0, so a missing document does not satisfy them.
INT_PTR nSelected()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->pGetSelection() != nullptr ? pDoc->pGetSelection()->GetSize() : -1;
}

// Groups in the drawing whose members are lines.
int nGroupsOfLines()
{
    // Both drawing lists, 0 and 1, are searched. The background list is a separate one and is not
    // counted.
    int n = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        // GetNext returns the object at pos and moves pos on to the next one, so it may be called
        // only once per turn of the loop.
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* pGroup = dynamic_cast<CRGroupObject*>(pList->GetNext(pos)))
            {
                // Only the first member decides: a group with a line at its head counts even if
                // other kinds follow, and one with a line further down does not. The count is
                // tested before GetHead, which needs a list that is not empty.
                auto* pMembers = pGroup->pGetMembers();
                n += pMembers != nullptr && pMembers->GetCount() > 0
                        && dynamic_cast<CRLine*>(pMembers->GetHead()) != nullptr ? 1 : 0;
            }
    }
    return n;
}

// Whether a group stands first (bFirst) or last of all drawing objects.
bool bGroupAtOrderEnd(bool bFirst)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    // List 0 is taken to lie under list 1. The first object of all is therefore the head of list
    // 0, or the head of list 1 when list 0 is empty; the last one is the tail of list 1, or the
    // tail of list 0 when list 1 is empty.
    CRDrawingObList* pBottom = pDoc->pGetDrawingList(0);
    CRDrawingObList* pTop = pDoc->pGetDrawingList(1);
    CObject* pEnd = nullptr;
    if (bFirst)
        pEnd = !pBottom->IsEmpty() ? pBottom->GetHead() : !pTop->IsEmpty() ? pTop->GetHead() : nullptr;
    else
        pEnd = !pTop->IsEmpty() ? pTop->GetTail() : !pBottom->IsEmpty() ? pBottom->GetTail() : nullptr;
    // With both lists empty pEnd is still null, and dynamic_cast of a null pointer gives null, so
    // the answer is false.
    return dynamic_cast<CRGroupObject*>(pEnd) != nullptr;
}

// The groups of the drawing and how many lines they hold between them.
struct GroupedLines
{
    // Both counts are also 0 when no document is open, so a wait for "no group is left" has to ask
    // for the freed lines as well.
    int nGroups = 0, nLines = 0;
};

// Counts the groups that stand in the drawing lists themselves and the lines that are their direct
// members. A group inside another group is neither counted nor opened.
GroupedLines groupedLines()
{
    GroupedLines facts;
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* pGroup = dynamic_cast<CRGroupObject*>(pList->GetNext(pos)))
            {
                ++facts.nGroups;
                for (POSITION m = pGroup->pGetMembers()->GetHeadPosition(); m != nullptr;)
                    facts.nLines += dynamic_cast<CRLine*>(pGroup->pGetMembers()->GetNext(m)) != nullptr ? 1 : 0;
            }
    }
    return facts;
}

// Whether a drawn line runs from one point to the other.
bool bHasLine(const CGPoint& a, const CGPoint& b)
{
    // Finds only lines that stand in the two drawing lists themselves and run in the given
    // direction. A line that has gone into a group or to the background is not found, and the
    // grouping and background steps rely on this to see that it has left the drawing.
    CKapDoc* pDoc = pGetActiveDoc();
    for (int nList = 0; pDoc != nullptr && nList < 2; ++nList)
    {
        CRDrawingObList* pList = pDoc->pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            if (auto* pLine = dynamic_cast<CRLine*>(pList->GetNext(pos)))
                if (pLine->m_ptStart.bNear2D(a) && pLine->m_ptEnd.bNear2D(b))
                    return true;
    }
    return false;
}

// Whether a background line runs from one point to the other.
bool bHasBackgroundLine(const CGPoint& a, const CGPoint& b)
{
    // There is no check for a missing document here or in nBackgroundLayers: both may be asked
    // only while a project is open.
    CRDrawingObList* pList = pGetActiveDoc()->pGetBackgroundList();
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
        if (auto* pLine = dynamic_cast<CRLine*>(pList->GetNext(pos)))
            if (pLine->m_ptStart.bNear2D(a) && pLine->m_ptEnd.bNear2D(b))
                return true;
    return false;
}

// The background layers of the open project's layer table.
INT_PTR nBackgroundLayers()
{
    CUIntArray aIds;
    pGetActiveDoc()->pGetLayers()->vGetBackgroundIds(aIds);
    return aIds.GetSize();
}

// Waits for a truss as well as for the document, so that no step begins before the house has the
// trusses that the clicks aim at.
void vOpenGable(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");
}

// Edit > Undo, then the check of the state before.
void vUndo(CKvScenario& s, const std::function<bool()>& fnBefore, LPCTSTR lpszWhat)
{
    // Undo is chosen exactly once, so the wait also proves that the command before it was recorded
    // as a single step: a change that needed two Undos would never reach the state asked for.
    s.ChooseMenu("Edit>Undo");
    s.WaitUntil(fnBefore, lpszWhat);
}
// File > Exit without keeping the changes.
void vLeave(CKvScenario& s) { vExitDiscardingChanges(s); }
} // namespace editcommandsscenario

using namespace editcommandsscenario;

// The steps share one open house and run in order. Most are undone before the next begins, but the
// collar level and the split of the south wall are kept, and the wall move needs the half that
// starts at 7200. A step put in between must leave the trusses at 600 and 3000 and the inner wall
// at x 4000 where they are.
TEST(EditCommands, ATrussIsStretchedTheInnerWallRaisedAndTheRoofTurnedEachUndone)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    // GTEST_SKIP returns from the test body, so without the sample the program is not started at
    // all.
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditCommands", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);

        s.Step("Right-click the truss at 600 and choose Stretch to a line");
        // Plan points are turned into view pixels at the moment of each click. A pixel point kept
        // from before a zoom would hit another place in the plan.
        s.Click(s.ActiveView(), ptPlanToView(s, 600, 1500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Stretch to a line");
        // The typed values go to the running command, so the command must be active before the
        // first of them is sent.
        s.WaitUntil([] { return nActiveCommand() == 32878; }, "the stretch command runs");
        s.Step("The line through 0,5000 at 0 degrees; the side below it stays");
        // The point and the angle together give the line y = 5000, which crosses the truss at
        // 600,5000. The click at 900,1500 lies on the lower side, so that part stays and the upper
        // end comes down from 6000 to 5000.
        vTypeIntoCommandToolbar(s, "0,5000");
        vTypeIntoCommandToolbar(s, "0");
        s.Click(s.ActiveView(), ptPlanToView(s, 900, 1500));
        s.WaitUntil([] { return std::fabs(dTrussEndY(600) - 5000.0) < 0.5; }, "the truss ends at the line");
        EXPECT_NE(nActiveCommand(), 32878U) << "the command ends after one adjustment";
        s.Screenshot("stretched");
        vUndo(s, [] { return std::fabs(dTrussEndY(600) - 6000.0) < 0.5; }, "the truss is whole again");

        s.Step("Right-click the truss at 3000, Change Truss view by switching left and right: its ends trade places");
        // The y of the first stored end is kept from before the switch and must afterwards be
        // found at the second end. dTrussEndY could not show this change, since it takes the
        // larger of the two whichever way round they are.
        double dStartY = -1.0;
        s.OnUi([&] { dStartY = pTrussStandingAtX(3000)->m_Pnt[0].y; });
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 1500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Change Truss view by switching left and right.");
        s.WaitUntil([&] { return std::fabs(pTrussStandingAtX(3000)->m_Pnt[1].y - dStartY) < 0.5; },
                    "the truss starts where it ended");
        vUndo(s, [&] { return std::fabs(pTrussStandingAtX(3000)->m_Pnt[0].y - dStartY) < 0.5; },
              "the truss runs as before");

        s.Step("Right-click the truss at 3000, Display level...: Collar ticked as well; OK");
        int nMask = 0;
        s.OnUi([&] { nMask = pTrussStandingAtX(3000)->nGetViewMask(); });
        // The click further down switches the tick over, so with the collar bit already set it
        // would take the level away. If this check fails, ASSERT_EQ leaves the lambda and none of
        // the later steps run.
        ASSERT_EQ(nMask & 4, 0) << "the truss starts without the collar level";
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 1500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Display level...");
        HWND hLevels = s.WaitForDialog(2200);
        s.ClickControl(hLevels, 2203);
        s.ClickControl(hLevels, IDOK);
        s.WaitForDialogGone(2200);
        // Only the collar bit may be added: a mask of 1 has to become 5, and losing a level the
        // truss had before fails the wait. This change is not undone, and the steps below run with
        // it.
        s.WaitUntil([&] { return pTrussStandingAtX(3000)->nGetViewMask() == (nMask | 4); },
                    "the truss shows on the collar level too");

        s.Step("Right-click the inner wall, Change level, 100 up");
        // The selection is emptied, and seen to be empty, before the right click, so that nothing
        // picked earlier is left for the menu's command to work on.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");
        s.Click(s.ActiveView(), ptPlanToView(s, 4000, 1500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Change level");
        s.WaitUntil([] { return nActiveCommand() == 33134; }, "the level command runs");
        vTypeIntoCommandToolbar(s, "100");
        // The typed 100 is added to the height the wall has, 2400 + 100 = 2500. The wall can still
        // be found by its two plan points, because raising it leaves them alone.
        s.WaitUntil([] { return std::fabs(dWallTop(4000, 0, 4000, 6000) - 2500.0) < 0.5; }, "the wall is 100 higher");
        vUndo(s, [] { return std::fabs(dWallTop(4000, 0, 4000, 6000) - 2400.0) < 0.5; }, "the wall is back at 2400");

        s.Step("Right-click the south eaves, Change pitch about a point of the roof, 45 degrees");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");
        // y -500 lies outside the south wall, which runs along y 0, so the click falls on the
        // overhang of the roof. The same y is used to find the surface again when its pitch is
        // read, before and after the Undo.
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Change pitch");
        s.WaitUntil([] { return nActiveCommand() == 33006; }, "the pitch command runs");
        // The point the roof turns about comes first, then the new pitch, in the order the command
        // asks for them.
        vTypeIntoCommandToolbar(s, "5100,1500");
        vTypeIntoCommandToolbar(s, "45");
        s.WaitUntil([] { return std::fabs(dPitchAlong(-500) - 45.0) < 0.01; }, "the south roof is at 45 degrees");
        s.Screenshot("pitched");
        vUndo(s, [] { return std::fabs(dPitchAlong(-500) - 30.0) < 0.01; }, "the south roof is at 30 degrees again");

        s.Step("Object > Split object, 7200,150 typed on the south wall's inner face; Escape");
        s.PressKey(VK_ESCAPE);
        s.ChooseMenu("Object>Split object");
        s.WaitUntil([] { return nActiveCommand() == 33113; }, "the split command runs");
        // Typed on the plan, which hands the keys to the command's input: a
        // click there would snap to the truss end on the outer face.
        s.TypeText("7200,150");
        s.PressKey(VK_RETURN);
        // The ceiling the designed trusses give the house ends on the wall's
        // inner face too: the program asks which of the two is meant.
        s.ChoosePopupItem("Walls");
        // The typed point is on the inner face at y 150, while the wall's own line is at y 0, so
        // the new half runs from 7200,0 to 10000,0. Until the split is made no wall has these two
        // ends and dWallTop gives -1.
        s.WaitUntil([] { return dWallTop(7200, 0, 10000, 0) > 0.0; }, "the south wall is in two");
        // The split command goes on running after a split, so it is ended here before the next
        // step opens an object menu.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33113; }, "the split command ended");

        s.Step("Right-click the east half, Move walls at right angles, 300 into the house");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");
        // The side of the wall the menu opens on is the side it moves to.
        s.Click(s.ActiveView(), ptPlanToView(s, 8700, 210), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Move walls at right angles");
        s.WaitUntil([] { return nActiveCommand() == 33001; }, "the wall move runs");
        vTypeIntoCommandToolbar(s, "300");
        // Both ends must have moved by 300 in y and kept their x: 7200,0 and 10000,0 become
        // 7200,300 and 10000,300. A half that was turned or made longer would not be found.
        s.WaitUntil([] { return dWallTop(7200, 300, 10000, 300) > 0.0; }, "the east half stands 300 further in");
        s.Screenshot("walls-moved");
        // Asks for the wall on its old line and for none on the new one, so a wall left behind at
        // 300 would show.
        vUndo(s, [] { return dWallTop(7200, 0, 10000, 0) > 0.0 && dWallTop(7200, 300, 10000, 300) < 0.0; },
              "the east half is back on the line");

        s.Step("Ctrl+A selects everything; Ctrl+C copies all of it: the copy asks for its reference point; Escape");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");
        s.PressKey('A', KV_MOD_CTRL);
        s.WaitUntil([] { return nSelected() > 0; }, "everything is selected");
        s.PressKey('C', KV_MOD_CTRL);
        // With the copy command active it waits for its reference point. None is given, so Escape
        // ends the command before anything is copied.
        s.WaitUntil([] { return nActiveCommand() == 32776; }, "the copy command runs");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32776; }, "the copy ended");

        s.Step("Ctrl+A again; Edit > Cut all starts the cut; Escape leaves every object in place");
        s.PressKey(VK_ESCAPE);
        s.PressKey('A', KV_MOD_CTRL);
        s.WaitUntil([] { return nSelected() > 0; }, "everything is selected");
        s.ChooseMenu("Edit>Cut all");
        s.WaitUntil([] { return nActiveCommand() == 32899; }, "the cut command runs");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32899; }, "the cut ended");
        // In the cut, objects leave the plan only after the reference point is given, so ending
        // the command before that must leave the trusses standing.
        s.WaitUntil([] { return pTrussStandingAtX(600) != nullptr; }, "the trusses are still there");

        s.Step("Right-click a truss and leave its menu: Delete would take trusses only; Ctrl+A, Edit > Delete all "
               "picked objects takes the walls too; Edit > Undo brings all of them back");
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 1500), KV_BUTTON_RIGHT);
        s.PressKey(VK_ESCAPE);
        // This is the state the step is about: the first Escape closes the menu, but the frame's
        // type filter stays set. The deletion below has to take the walls in spite of that filter.
        s.WaitUntil([] { auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); return pFrame != nullptr && pFrame->m_nTypeFilter != 0; }, "the menu left the filter on trusses");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nSelected() == 0; }, "nothing is selected");
        // The menu state is read while the selection is known to be empty, so this must stay ahead
        // of Ctrl+A.
        EXPECT_EQ(s.MenuItemState("Edit>Delete all picked objects"), CKvScenario::ITEM_GREYED)
            << "nothing picked, nothing to delete";
        s.PressKey('A', KV_MOD_CTRL);
        s.WaitUntil([] { return nSelected() > 0; }, "everything is selected");
        s.ChooseMenu("Edit>Delete all picked objects");
        // An empty wall array is the telling half of this wait, since a deletion held back by the
        // truss filter would take the trusses and leave the walls.
        s.WaitUntil([] { return pTrussStandingAtX(3000) == nullptr && pGetActiveDoc()->pGetWallAr()->GetSize() == 0; },
                    "the trusses and the walls are deleted");
        vUndo(s, [] { return pTrussStandingAtX(3000) != nullptr && dWallTop(4000, 0, 4000, 6000) > 0.0; },
              "the trusses and the walls are back");

        vLeave(s);
    });
}

// The trusses of the gable house all have one ply, so the query must select as many objects as
// there are trusses. Any wall or roof picked along with them would make the count too high.
TEST(EditCommands, TheSelectionQueryFindsTheTrussesOfOnePly)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditCommandsQuery", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);
        INT_PTR nTrusses = 0;
        s.OnUi([&] { nTrusses = pGetActiveDoc()->pGetTrussAr()->GetSize(); });

        s.Step("Object > Select object; the input bar's query button opens the query");
        s.ChooseMenu("Object>Select object");
        s.WaitUntil([] { return nActiveCommand() == 32771; }, "selecting is the running command");
        s.ClickToolbarButton(32981);
        HWND hQuery = s.WaitForDialog(CRSelQuery::IDD);
        s.Step("Tick Ply, type 1 as its condition, choose Or and OK");
        // The rows are measured on the program's thread and clicked after OnUi has returned. Both
        // points are in the list's own client coordinates, which is why the clicks go to the
        // list's window and not to the dialog.
        POINT ptCheck{}, ptCondition{};
        HWND hList = nullptr;
        s.OnUi([&] {
            // MFC keeps its map from window handles to objects for each thread. FromHandle gives
            // the real dialog object only on the thread that made it; elsewhere it would return a
            // temporary CWnd, for which this cast would be wrong.
            auto* pQuery = static_cast<CRSelQuery*>(CWnd::FromHandle(hQuery));
            CQueryTree& tree = *pQuery->m_pConditions;
            hList = tree.GetSafeHwnd();
            CSuperGridCtrl::CTreeItem* pPly = pFindCriterionRow(tree, 5);
            CRect rc;
            tree.GetItemRect(pPly->nRow, &rc, LVIR_BOUNDS);
            // The box is found from the row's depth in the tree: with images 16 wide, a row one
            // level deep has its click point 16 + 6 = 22 to the right of the row's left edge,
            // halfway down the row.
            ptCheck = CPoint(rc.left + pPly->nDepth * tree.nImageWidth + 6, rc.top + rc.Height() / 2);
            CRect rcCell;
            tree.GetSubItemRect(pPly->nRow, CQueryTree::nConditionColumn, LVIR_BOUNDS, rcCell);
            ptCondition = rcCell.CenterPoint();
        });
        s.Click(hList, ptCheck);
        // The click puts the focus on the condition cell of this row, so that F2 and the typed 1
        // go there. Return finishes the entry before the Or and OK buttons are pressed.
        s.Click(hList, ptCondition);
        s.PressKey(VK_F2);
        s.TypeText("1");
        s.PressKey(VK_RETURN);
        s.ClickControl(hQuery, CRSelQuery::IDC_OR);
        s.ClickControl(hQuery, IDOK);
        s.WaitForDialogGone(CRSelQuery::IDD);
        s.WaitUntil([&] { return nSelected() == nTrusses; }, "every one-ply truss is selected");
        s.Screenshot("queried");
        vLeave(s);
    });
}

// Takes the corner's pixel position and the scale before the first notch and compares both
// afterwards. The same pixel point is used for the wheel in both directions.
TEST(EditCommands, TheWheelZoomsThePlanAboutThePointer)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditCommandsWheel", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);
        const POINT ptCorner = ptPlanToView(s, 10000, 6000);
        double dScale = 0.0;
        s.OnUi([&] { dScale = pGetActiveKapView()->transform.dScaleX; });

        s.Step("A notch of the wheel away from the user over the house's corner zooms in");
        s.Wheel(s.ActiveView(), ptCorner, 120);
        // Asks for growth of more than one per cent, so a difference from rounding does not count
        // as a zoom.
        s.WaitUntil([&] { return pGetActiveKapView()->transform.dScaleX > dScale * 1.01; }, "the plan is larger");
        const POINT ptAfter = ptPlanToView(s, 10000, 6000);
        // The house's corner was under the pointer, so it must still be at the same pixel, give or
        // take 2 for rounding. A zoom about the middle of the window would carry it away from
        // there.
        EXPECT_NEAR(ptAfter.x, ptCorner.x, 2) << "the corner stays under the pointer";
        EXPECT_NEAR(ptAfter.y, ptCorner.y, 2);
        s.Screenshot("zoomed-in");

        s.Step("A notch towards the user zooms out again");
        s.Wheel(s.ActiveView(), ptCorner, -120);
        // A notch out must be the exact inverse of a notch in, to within a thousandth. Factors of
        // 1.25 and 0.8 pass; 1.2 followed by 0.8 would leave the plan at 0.96 of its size and
        // fail.
        s.WaitUntil([&] { return std::fabs(pGetActiveKapView()->transform.dScaleX - dScale) < dScale * 0.001; },
                    "the plan is at its first size");
        vLeave(s);
    });
}

// One long run in which the steps build on each other: the line at y -1000 drawn for the area
// selection is used again for the groups and then as the line that must stay when its neighbour
// goes to the background. The selection windows are laid out around the lines present at that
// moment, so moving a line means checking each later window.
TEST(EditCommands, ATrussCutAndPastedBackALineEndMovedByItsAreaAndTheGridDefined)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    enum : UINT
    {
        ID_PASTE = 32900,
        ID_ASK_REMOVE_MARK_FILES = 329,
    };
    vRunScenario("EditCommandsCutArea", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);
        INT_PTR nTrusses = 0;
        s.OnUi([&] { nTrusses = pGetActiveDoc()->pGetTrussAr()->GetSize(); });

        s.Step("Click the truss at 3000, right-click it, Mirrored chamfers: it keeps its chamfers mirrored; again: "
               "as drawn");
        // The same menu entry is used twice, first to set the stored value to 1 and then to bring
        // it back to 0, so the truss is as drawn again when it is cut.
        for (const int nStored : {1, 0})
        {
            s.Click(s.ActiveView(), ptPlanToView(s, 3000, 4000));
            s.WaitUntil([] { return nSelected() == 1; }, "the truss is picked");
            s.Click(s.ActiveView(), ptPlanToView(s, 3000, 4000), KV_BUTTON_RIGHT);
            s.ChoosePopupItem("Mirrored chamfers");
            // Also waits for the selection to be empty. Otherwise the wait for one picked truss in
            // the second round could be met by the selection left from the first.
            s.WaitUntil([nStored] { return pTrussStandingAtX(3000)->m_nStoredChamfer == nStored && nSelected() == 0; },
                        "the truss's chamfer setting is switched and the truss let go");
        }

        s.Step("Click the truss at 3000, Edit > Cut with the reference point 0,0: the truss goes");
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 4000));
        s.WaitUntil([] { return nSelected() == 1; }, "the truss is picked");
        s.ChooseMenu("Edit>Cut");
        s.WaitUntil([] { return nActiveCommand() == 32899; }, "the cut command runs");
        // The cut and the paste use the same reference point 0,0 and the paste is not turned, so
        // the truss comes back with no offset, at 3000. Pasted at 600,0 it would stand at 3600.
        vTypeIntoCommandToolbar(s, "0,0");
        s.WaitUntil([] { return pTrussStandingAtX(3000) == nullptr; }, "the truss is cut out");
        s.Step("Edit > Paste, not mirrored, at 0,0, not turned: it is back where it was; No keeps its mark's files");
        s.ChooseMenu("Edit>Paste");
        // This question need not come up, so it is answered only if it is on the screen. The
        // Return that follows takes the answer for not mirrored.
        if (s.MessageBoxShown())
            s.AnswerMessageBox(IDYES);
        s.PressKey(VK_RETURN);
        vTypeIntoCommandToolbar(s, "0,0");
        vTypeIntoCommandToolbar(s, "0");
        // The truss's mark still has its design file, which the program
        // offers to remove: the question is waited for and answered, since a
        // key sent before it is up would miss it and leave the plan locked.
        HWND hAsk = s.WaitForDialog(ID_ASK_REMOVE_MARK_FILES);
        s.ClickControl(hAsk, IDNO);
        s.WaitForDialogGone(ID_ASK_REMOVE_MARK_FILES);
        s.WaitUntil(
            [&] {
                // The truss must be back with the old total, so a second copy would show. The main
                // window must be enabled too, since it stays disabled while a modal dialog is up
                // and would not take the next click.
                return pTrussStandingAtX(3000) != nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() == nTrusses &&
                       nActiveCommand() != ID_PASTE && ::IsWindowEnabled(AfxGetMainWnd()->m_hWnd);
            },
            "the truss is pasted back and the plan takes input again");

        s.Step("The truss at 1800 moved 200 east; a window over the first five trusses; Object > Space trusses evenly");
        s.Click(s.ActiveView(), ptPlanToView(s, 1800, 4000));
        s.WaitUntil([] { return nSelected() == 1; }, "the truss is picked");
        s.ChooseMenu("Object>Move");
        vTypeIntoCommandToolbar(s, "1800,4000");
        // The @ makes the input an offset from the point typed before it: 1800,4000 with @200,0
        // gives 2000,4000.
        vTypeIntoCommandToolbar(s, "@200,0");
        s.WaitUntil([] { return pTrussStandingAtX(2000) != nullptr; }, "the truss stands at 2000");
        s.PressKey(VK_ESCAPE);
        // The window from x 300 to 3300 takes in the trusses at 600, 1200, 2000, 2400 and 3000 and
        // stops short of 3600. With the outer two kept, four equal gaps over 3000 - 600 = 2400 are
        // 600 each, which puts the moved truss back at 1800.
        s.Drag(s.ActiveView(), ptPlanToView(s, 300, 6800), ptPlanToView(s, 3300, -800));
        s.WaitUntil([] { return nSelected() == 5; }, "the five trusses from 600 to 3000 are selected");
        s.ChooseMenu("Object>Space trusses evenly");
        s.WaitUntil([] { return pTrussStandingAtX(1800) != nullptr && pTrussStandingAtX(2000) == nullptr; },
                    "the moved truss is back at 1800, 600 from each neighbour");
        s.PressKey(VK_ESCAPE);

        s.Step("A line below the house; Object > Select area, a click on its east end; Object > Move it 500 south");
        s.ChooseMenu("Draw>Draw line");
        s.WaitUntil([] { return nActiveCommand() == 32869; }, "the line command runs");
        vTypeIntoCommandToolbar(s, "1000,-1000");
        vTypeIntoCommandToolbar(s, "3000,-1000");
        s.ClickControl(s.WaitForDialog(227), IDOK);
        s.WaitUntil([] { return bHasLine(CGPoint(1000, -1000), CGPoint(3000, -1000)); }, "the line is drawn");
        s.PressKey(VK_ESCAPE);
        s.ChooseMenu("Object>Select area");
        s.WaitUntil([] { return nActiveCommand() == 32840; }, "the area selection runs");
        // The area selection is clicked on one end of the line only, so the move that follows acts
        // on that end: 3000,-1000 goes to 3000,-1500 and 1000,-1000 stays.
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, -1000));
        s.WaitUntil([] { return nSelected() == 1; }, "the line's end is selected");
        s.ChooseMenu("Object>Move");
        vTypeIntoCommandToolbar(s, "3000,-1000");
        vTypeIntoCommandToolbar(s, "@0,-500");
        s.WaitUntil([] { return bHasLine(CGPoint(1000, -1000), CGPoint(3000, -1500)); },
                    "only the east end moved: the line now runs down to 3000,-1500");
        s.Screenshot("line-end-moved");
        // The groups and the background steps below look for this line at its first place, so the
        // move has to be taken back here.
        vUndo(s, [] { return bHasLine(CGPoint(1000, -1000), CGPoint(3000, -1000)); }, "the line is straight again");
        s.PressKey(VK_ESCAPE);

        s.Step("A second line below it; a window over both, Object > Group; the window again, Object > Ungroup");
        s.ChooseMenu("Draw>Draw line");
        s.WaitUntil([] { return nActiveCommand() == 32869; }, "the line command runs");
        vTypeIntoCommandToolbar(s, "1000,-2000");
        vTypeIntoCommandToolbar(s, "3000,-2000");
        s.ClickControl(s.WaitForDialog(227), IDOK);
        s.WaitUntil([] { return bHasLine(CGPoint(1000, -2000), CGPoint(3000, -2000)); }, "the second line is drawn");
        s.PressKey(VK_ESCAPE);
        // The window reaches past both lines in x and from -500 to -2500 in y, so the lines at
        // -1000 and -2000 lie wholly inside it.
        s.Drag(s.ActiveView(), ptPlanToView(s, 500, -500), ptPlanToView(s, 3500, -2500));
        s.WaitUntil([] { return nSelected() == 2; }, "both lines are selected");
        s.ChooseMenu("Object>Group");
        // A line inside a group is no longer in the drawing lists, so bHasLine turning false shows
        // that the line was taken into the group and not left beside it.
        s.WaitUntil([] { return nGroupsOfLines() == 1 && !bHasLine(CGPoint(1000, -2000), CGPoint(3000, -2000)); },
                    "one group holds the two lines");
        s.Step("A line apart from the group; the group lowered to the bottom of the drawing order, then raised to "
               "its top; the line deleted again");
        s.ChooseMenu("Draw>Draw line");
        s.WaitUntil([] { return nActiveCommand() == 32869; }, "the line command runs");
        // The group needs another object to be lowered under and raised over: if it were alone in
        // the drawing it would be first and last at once. The line starts at x 4000, outside the
        // window that picks the group, which ends at 3500.
        vTypeIntoCommandToolbar(s, "4000,-1000");
        vTypeIntoCommandToolbar(s, "6000,-1000");
        s.ClickControl(s.WaitForDialog(227), IDOK);
        s.WaitUntil([] { return bHasLine(CGPoint(4000, -1000), CGPoint(6000, -1000)); }, "the line apart is drawn");
        s.PressKey(VK_ESCAPE);
        for (const bool bToBottom : {true, false})
        {
            s.Drag(s.ActiveView(), ptPlanToView(s, 500, -500), ptPlanToView(s, 3500, -2500));
            s.WaitUntil([] { return nSelected() == 1; }, "the window picks the group");
            s.ChooseMenu(bToBottom ? "Object>Lower to bottom" : "Object>Raise to top");
            // The selection must be empty again before the next round, whose own wait is for
            // exactly one picked object.
            s.WaitUntil([bToBottom] { return nSelected() == 0 && bGroupAtOrderEnd(bToBottom); },
                        bToBottom ? "the group is drawn first, under everything" : "the group is drawn last, over everything");
        }
        s.Drag(s.ActiveView(), ptPlanToView(s, 3800, -800), ptPlanToView(s, 6200, -1200));
        s.WaitUntil([] { return nSelected() == 1; }, "the window picks the line apart");
        s.ChooseMenu("Object>Delete");
        s.WaitUntil([] { return !bHasLine(CGPoint(4000, -1000), CGPoint(6000, -1000)); }, "the line apart is deleted");
        s.Drag(s.ActiveView(), ptPlanToView(s, 500, -500), ptPlanToView(s, 3500, -2500));
        s.WaitUntil([] { return nSelected() == 1; }, "the window picks the group");
        s.ChooseMenu("Object>Ungroup");
        s.WaitUntil([] { return nGroupsOfLines() == 0 && bHasLine(CGPoint(1000, -2000), CGPoint(3000, -2000)); },
                    "the lines are drawing objects of their own again");

        s.Step("The two lines grouped again, two more lines grouped, a fifth line; a window over all of them, Draw > "
               "Group all selected drawing objects, merging groups; then Draw > Ungroup all selected groups");
        // Draws a line from x 1000 to 3000 at the given y and leaves the command. The y is typed
        // without decimals, so it should be a whole number: -2300 is sent as "1000,-2300", and the
        // wait then looks for that same y.
        const auto vLineAt = [&s](double y) {
            s.ChooseMenu("Draw>Draw line");
            s.WaitUntil([] { return nActiveCommand() == 32869; }, "the line command runs");
            CString strStart, strEnd;
            strStart.Format("1000,%.0f", y);
            strEnd.Format("3000,%.0f", y);
            vTypeIntoCommandToolbar(s, strStart);
            vTypeIntoCommandToolbar(s, strEnd);
            s.ClickControl(s.WaitForDialog(227), IDOK);
            s.WaitUntil([y] { return bHasLine(CGPoint(1000, y), CGPoint(3000, y)); }, "the line is drawn");
            s.PressKey(VK_ESCAPE);
        };
        // Groups what the window takes in, which must be exactly two objects. It returns only when
        // the selection is empty, so the next window starts fresh.
        const auto vGroupWindow = [&s](double yTop, double yBottom) {
            s.Drag(s.ActiveView(), ptPlanToView(s, 500, yTop), ptPlanToView(s, 3500, yBottom));
            s.WaitUntil([] { return nSelected() == 2; }, "two lines are picked");
            s.ChooseMenu("Object>Group");
            s.WaitUntil([] { return nSelected() == 0; }, "the group is made");
        };
        vGroupWindow(-500, -2250);
        vLineAt(-2300);
        vLineAt(-2600);
        // This group is made before the line at -2450 is drawn. That line lies between the two at
        // -2300 and -2600, so the window would otherwise pick three objects.
        vGroupWindow(-2200, -2700);
        vLineAt(-2450);
        s.OnUi([] { EXPECT_EQ(groupedLines().nGroups, 2); });
        s.Drag(s.ActiveView(), ptPlanToView(s, 500, -500), ptPlanToView(s, 3500, -2700));
        // Each group counts as one object in the selection: two groups and one line make 3.
        s.WaitUntil([] { return nSelected() == 3; }, "the two groups and the fifth line are picked");
        s.ChooseMenu("Draw>Group all selected drawing objects, merging groups");
        s.WaitUntil(
            [] {
                // Five lines directly in one group, 2 + 2 + 1, show that the old groups were
                // dissolved into the new one. Had they been put inside it as groups, the count
                // would be one group and only one line.
                const GroupedLines facts = groupedLines();
                return facts.nGroups == 1 && facts.nLines == 5 && !bHasLine(CGPoint(1000, -2450), CGPoint(3000, -2450));
            },
            "one group holds the lines of both groups and the fifth line");
        s.Drag(s.ActiveView(), ptPlanToView(s, 500, -500), ptPlanToView(s, 3500, -2700));
        s.WaitUntil([] { return nSelected() == 1; }, "the window picks the group");
        s.ChooseMenu("Draw>Ungroup all selected groups");
        s.WaitUntil(
            [] {
                // Looks at one line that had been in a group before the merge, at -1000, and at
                // the one that had been loose, at -2450, so both kinds are seen to be set free.
                return groupedLines().nGroups == 0 && bHasLine(CGPoint(1000, -1000), CGPoint(3000, -1000)) &&
                       bHasLine(CGPoint(1000, -2450), CGPoint(3000, -2450));
            },
            "no group is left and the five lines are drawing objects of their own");
        // From -2200 to -2700 the window takes the lines at -2300, -2450 and -2600. Those at -1000
        // and -2000 stay for the background steps.
        s.Drag(s.ActiveView(), ptPlanToView(s, 500, -2200), ptPlanToView(s, 3500, -2700));
        s.WaitUntil([] { return nSelected() == 3; }, "the three lines below the first two are picked");
        // Ungroup all left the frame's type filter on groups: the object
        // menu's Delete acts on the picked lines.
        s.ChooseMenu("Object>Delete");
        s.WaitUntil([] { return !bHasLine(CGPoint(1000, -2450), CGPoint(3000, -2450)); }, "they are deleted");

        s.Step("A window over the second line (a click picks trusses only), Object > Move to background layers");
        s.Drag(s.ActiveView(), ptPlanToView(s, 500, -1500), ptPlanToView(s, 3500, -2500));
        s.WaitUntil([] { return nSelected() == 1; }, "the line is picked");
        s.ChooseMenu("Object>Move to background layers");
        s.WaitUntil([] { return !bHasLine(CGPoint(1000, -2000), CGPoint(3000, -2000)); },
                    "the line went to the background");
        s.OnUi([] { EXPECT_TRUE(bHasLine(CGPoint(1000, -1000), CGPoint(3000, -1000))) << "the other line stays"; });

        s.Step("A right click on nothing, Select background objects: the move starts on the background line");
        // The point is east of the house, which ends at x 10000, and of the lines, which end at
        // 3000, so the right click meets no object and the plan's own menu opens.
        s.Click(s.ActiveView(), ptPlanToView(s, 11500, -2200), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Select background objects");
        s.WaitUntil([] { return nActiveCommand() == 32774; }, "the move command runs");
        vTypeIntoCommandToolbar(s, "3000,-2000");
        vTypeIntoCommandToolbar(s, "@0,-300");
        s.WaitUntil([] { return bHasBackgroundLine(CGPoint(1000, -2300), CGPoint(3000, -2300)); },
                    "the background line moved 300 south");
        s.PressKey(VK_ESCAPE);
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32774; }, "Escape ends the move");

        s.Step("Convert background objects: the line is a drawing object on the normal layer of its name again");
        s.Click(s.ActiveView(), ptPlanToView(s, 11500, -2200), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Convert background objects");
        // The line comes back at y -2300, where it was moved while in the background, and not at
        // the -2000 where it was drawn.
        s.WaitUntil([] { return bHasLine(CGPoint(1000, -2300), CGPoint(3000, -2300)) && nBackgroundLayers() == 0; },
                    "the line is back among the drawing objects and its background layer is gone");
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            EXPECT_TRUE(pDoc->pGetBackgroundList()->IsEmpty());
        });

        s.Step("The line to the background again; Delete background objects takes it and its layer away");
        // The line is now at -2300, which this window down to -2500 still covers, while the line
        // at -1000 stays outside.
        s.Drag(s.ActiveView(), ptPlanToView(s, 500, -1500), ptPlanToView(s, 3500, -2500));
        s.WaitUntil([] { return nSelected() == 1; }, "the line is picked");
        s.ChooseMenu("Object>Move to background layers");
        s.WaitUntil([] { return nBackgroundLayers() == 1; }, "the line is on a background layer");
        s.Click(s.ActiveView(), ptPlanToView(s, 11500, -2200), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Delete background objects");
        s.WaitUntil(
            [] {
                CKapDoc* pDoc = pGetActiveDoc();
                // The last condition tells deleting from converting: both empty the background
                // list and remove the layer, but converting puts the line back among the drawing
                // objects.
                return pDoc->pGetBackgroundList()->IsEmpty() && nBackgroundLayers() == 0 &&
                       !bHasLine(CGPoint(1000, -2300), CGPoint(3000, -2300));
            },
            "the line and its background layer are gone");
        s.OnUi([] { EXPECT_TRUE(bHasLine(CGPoint(1000, -1000), CGPoint(3000, -1000))) << "the other line stays"; });

        s.Step("Draw > Define grid: origin 1000,1000, spacing 500, every 4th line major, turned 30 degrees");
        s.ChooseMenu("Draw>Define grid");
        s.WaitUntil([] { return nActiveCommand() == 33111; }, "the grid command runs");
        // The command asks in this order for the origin, the spacing, the interval of major lines
        // and the rotation.
        vTypeIntoCommandToolbar(s, "1000,1000");
        vTypeIntoCommandToolbar(s, "500");
        vTypeIntoCommandToolbar(s, "4");
        vTypeIntoCommandToolbar(s, "30");
        s.WaitUntil(
            [] {
                CRLayoutGrid* pGrid = pGetActiveDoc()->pGetLayoutGrid();
                int nX = 0, nY = 0;
                pGrid->vGetIntervals(nX, nY);
                // The spacing is measured as the distance between two neighbouring nodes, which
                // does not depend on the rotation. At 30 degrees node 1,0 lies near 1433,1250, and
                // the hypotenuse of 433 and 250 is 500.
                const CGPoint p = pGrid->ptNode(1, 0);
                return pGrid->ptNode(0, 0).bNear2D(CGPoint(1000, 1000)) && std::fabs(pGrid->dGetRotation() - 30.0) < 1e-6 &&
                       nX == 4 && std::fabs(std::hypot(p.x - 1000, p.y - 1000) - 500.0) < 0.01;
            },
            "the grid has its origin, spacing, interval and rotation");
        vLeave(s);
    });
}

// Draws two lines in one run of the line command and changes the coordinate mode between their
// points, so the mode has to take effect at once for the next typed point.
TEST(EditCommands, TypedPointsFollowTheAbsoluteRelativeAndPolarCoordinateModes)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditCommandsCoordinates", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);
        // The mode is read from the document: 0 is absolute, 1 relative and 2 polar.
        const auto coordMode = [] { return pGetActiveDoc()->nCoordMode; };

        s.Step("Draw > Draw line from 1000,-2000; Edit > Relative coordinates; 2000,0 goes 2000 east of it");
        s.ChooseMenu("Draw>Draw line");
        s.WaitUntil([] { return nActiveCommand() == 32869; }, "the line command runs");
        vTypeIntoCommandToolbar(s, "1000,-2000");
        // The mode is changed after the start point is set. The typed 2000,0 is then added to
        // 1000,-2000 and gives 3000,-2000; read as absolute, the line would end at 2000,0.
        s.ChooseMenu("Edit>Relative coordinates");
        s.WaitUntil([&] { return coordMode() == 1; }, "the coordinates are relative");
        vTypeIntoCommandToolbar(s, "2000,0");
        s.ClickControl(s.WaitForDialog(227), IDOK);
        s.WaitUntil([] { return bHasLine(CGPoint(1000, -2000), CGPoint(3000, -2000)); }, "the line ends at 3000,-2000");

        s.Step("Ctrl+1, a line from 5000,-2000; Ctrl+3: 1000,90 goes 1000 north of it");
        // The line command is still running, so the next point begins a new line. The mode must be
        // absolute before it is typed, or 5000,-2000 would be taken as an offset.
        s.PressKey('1', KV_MOD_CTRL);
        s.WaitUntil([&] { return coordMode() == 0; }, "the coordinates are absolute");
        vTypeIntoCommandToolbar(s, "5000,-2000");
        s.PressKey('3', KV_MOD_CTRL);
        s.WaitUntil([&] { return coordMode() == 2; }, "the coordinates are polar");
        // In polar mode the first number is the length and the second the angle: 1000 at 90
        // degrees from 5000,-2000 adds nothing to x and 1000 to y, giving 5000,-1000.
        vTypeIntoCommandToolbar(s, "1000,90");
        s.ClickControl(s.WaitForDialog(227), IDOK);
        s.WaitUntil([] { return bHasLine(CGPoint(5000, -2000), CGPoint(5000, -1000)); }, "the line ends at 5000,-1000");
        s.PressKey('1', KV_MOD_CTRL);
        s.WaitUntil([&] { return coordMode() == 0; }, "the coordinates are absolute again");
        s.PressKey(VK_ESCAPE);
        vLeave(s);
    });
}

// A top hat for every truss taller than the project lets a truss be made:
// the limit and the height it saves are set on the settings' Top hat page,
// Truss pairs by size gives the tall truss its top hat on the ridge, Remove
// truss pairs takes it away, and Undo brings it back.
TEST(EditCommands, ATrussAboveTheMaxHeightGetsATopHatThatRemoveTrussPairsTakesAway)
{
    enum : int
    {
        DLG_TRUSS_SETTINGS = 266,
        TAB_TOP_HAT = 14,
        EDIT_MAX_HEIGHT = 1000,
        EDIT_HEIGHT_REDUCTION = 1003,
    };
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditCommandsTopHats", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);
        INT_PTR nTrusses = 0;
        s.OnUi([&] { nTrusses = pGetActiveDoc()->pGetTrussAr()->GetSize(); });
        // Finds the top hat through the truss at 3000, as the second of its pair. It is null when
        // the truss has no pair and also when the truss itself is missing, so the step that
        // removes the pair checks the number of trusses too.
        auto pTopHat = [] {
            CRTruss* pTruss = pTrussStandingAtX(3000);
            return pTruss != nullptr && pTruss->pGetPair() != nullptr ? pTruss->pGetPair()->pGetSecond() : nullptr;
        };

        s.Step("Settings > Settings truss..., Top hat: Max height 1000, the height it saves 500; OK");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(DLG_TRUSS_SETTINGS);
        // The tab strip is wider than the sheet: its arrow scrolls the page's
        // tab into view first.
        for (int i = 0; i < 20; ++i)
        {
            // Each turn measures the strip anew and then clicks its arrow once, until the tab lies
            // fully in view or 20 turns are used up.
            HWND hTab = nullptr;
            POINT ptArrow{};
            bool bInView = false;
            s.OnUi([&] {
                auto* pTab = static_cast<CTabCtrl*>(CWnd::FromHandle(hSettings)->GetDlgItem(AFX_IDC_TAB_CONTROL));
                // The strip ends with the sheet: what lies beyond is hidden.
                CRect rcBar, rcSheet, rcItem;
                pTab->GetClientRect(&rcBar);
                CWnd::FromHandle(hSettings)->GetClientRect(&rcSheet);
                // The sheet's rectangle goes through screen coordinates into those of the tab
                // strip, so that its right edge can be compared with the strip's own.
                CWnd::FromHandle(hSettings)->ClientToScreen(&rcSheet);
                pTab->ScreenToClient(&rcSheet);
                const int nRight = std::min(rcBar.right, rcSheet.right);
                pTab->GetItemRect(TAB_TOP_HAT, &rcItem);
                hTab = pTab->m_hWnd;
                // The arrow is clicked 14 in from the visible right edge, and the tab counts as in
                // view only if it ends more than 40 before that edge, clear of the arrows. With a
                // strip 900 wide in a sheet that shows 600 of it, the click is at 586 and the tab
                // must end before 560. A negative left edge means it was scrolled too far.
                ptArrow = CPoint(nRight - 14, rcItem.CenterPoint().y);
                bInView = rcItem.left >= 0 && rcItem.right < nRight - 40;
            });
            if (bInView)
                break;
            s.Click(hTab, ptArrow);
        }
        vClickSheetTab(s, hSettings, TAB_TOP_HAT);
        // The edit box belongs to the page and not to the sheet, so it is searched for among all
        // descendants. It may not exist until the page is first shown, hence the check for null.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(EDIT_MAX_HEIGHT);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the top hat page shows");
        s.TypeInto(hSettings, EDIT_MAX_HEIGHT, "1000");
        s.TypeInto(hSettings, EDIT_HEIGHT_REDUCTION, "500");
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_SETTINGS);

        s.Step("Right-click the truss at 3000, Truss pairs by size: a top hat stands on its ridge");
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Truss pairs by size");
        s.WaitUntil([&] { return pTopHat() != nullptr; }, "the truss has a top hat");
        s.OnUi([&] {
            CRTruss* pTop = pTopHat();
            // One truss more in the project: the top hat is a truss of its own in the array, and
            // the truss below it stays.
            EXPECT_EQ(pGetActiveDoc()->pGetTrussAr()->GetSize(), nTrusses + 1);
            EXPECT_NE(pTop->m_strMark, pTrussStandingAtX(3000)->m_strMark) << "a mark of its own";
            // The ridge runs at y 3000, halfway between the walls at 0 and 6000, so the top hat's
            // ends must lie on either side of it. The 3000 in the check on x is the position of
            // the truss below.
            EXPECT_LT(pTop->m_Pnt[0].y, 3000.0) << "across the ridge";
            EXPECT_GT(pTop->m_Pnt[1].y, 3000.0) << "across the ridge";
            EXPECT_NEAR(pTop->m_Pnt[0].x, 3000.0, 100.0) << "beside the truss";
        });
        s.Screenshot("top-hat");

        s.Step("Right-click the truss at 3000, Remove truss pairs: the top hat goes; Undo brings it back");
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Remove truss pairs");
        s.WaitUntil([&] { return pTopHat() == nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() == nTrusses; },
                    "the top hat is gone");
        vUndo(s, [&] { return pTopHat() != nullptr; }, "the top hat is back");
        vLeave(s);
    });
}

// A wall drawn short of its neighbours reaches them with Extends wall to
// other wall from its object menu, and Undo takes it back.
TEST(EditCommands, AWallDrawnShortOfItsNeighboursIsExtendedToThemAndUndone)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditCommandsExtendWall", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);
        INT_PTR nWalls = 0;
        s.OnUi([&] { nWalls = pGetActiveDoc()->pGetWallAr()->GetSize(); });
        // A new wall is added at the end of the array, so its index is the number of walls there
        // were before: after 5 walls it is number 5. The lookup gives null until the wall exists.
        auto pNewWall = [&]() -> CRWall* {
            CRWallAr* pWalls = pGetActiveDoc()->pGetWallAr();
            return pWalls->GetSize() > nWalls ? static_cast<CRWall*>(pWalls->GetAt(nWalls)) : nullptr;
        };

        s.Step("Wall > Draw wall from 1000,3000 to 3000,3000, typed; Enter ends it; its sheet: OK");
        s.ChooseMenu("Wall>Draw wall");
        vTypeIntoCommandToolbar(s, "1000,3000");
        vTypeIntoCommandToolbar(s, "3000,3000");
        s.PressKey(VK_RETURN);
        HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
        s.WaitUntil([&] { return pNewWall() != nullptr; }, "the wall is on the plan");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32791; }, "the wall command ended");

        s.Step("Right-click the new wall, Extends wall to other wall.: it reaches the outer wall and the inner wall");
        // Its body lies north of the line it was drawn on.
        s.Click(s.ActiveView(), ptPlanToView(s, 2000, 3075), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Extends wall to other wall.");
        // The start must have gone west from 1000 and the end east from 3000, towards the inner
        // wall at 4000. The limits of 500 and 3500 lie short of the neighbours, so it does not
        // matter at which face the ends stop.
        s.WaitUntil([&] { return pNewWall()->PntStart.x < 500.0 && pNewWall()->PntEnd.x > 3500.0; },
                    "both ends meet the walls beside it");
        s.Screenshot("extended");
        // One Undo has to bring back both ends and leave the wall itself, since drawing it was a
        // step of its own.
        vUndo(s, [&] { return std::fabs(pNewWall()->PntStart.x - 1000.0) < 0.5 && std::fabs(pNewWall()->PntEnd.x - 3000.0) < 0.5; },
              "the wall is as drawn");
        vLeave(s);
    });
}

namespace editcommandsscenario
{
// Counts the infill sections gathered from all trusses of the project. It needs an open document
// and, like the other queries, belongs on the program's thread.
INT_PTR nInfillSections()
{
    CPBaseAr<CRInfillSection*> aSections;
    vGetInfillSectionsOfTrusses(*pGetActiveDoc()->pGetTrussAr(), aSections);
    return aSections.GetSize();
}
} // namespace editcommandsscenario

// An opening between two trusses makes an infill section on them; Remove
// infill sections of the truss, from the truss's object menu, takes it away
// and Undo brings it back; Delete infill sections deletes it.
TEST(EditCommands, AnOpeningsInfillSectionIsRemovedFromItsTrussAndUndone)
{
    enum : UINT
    {
        DLG_OPENING = 491,
        DLG_INFILL_PAGE = 457,
    };
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("EditCommandsInfill", {strProgramPath(sample)}, [](CKvScenario& s) {
        vOpenGable(s);
        INT_PTR nOpenings = 0, nSections = 0;
        s.OnUi([&] {
            // The sample's own openings and sections are counted first, so the waits below look
            // for an increase and do not depend on what the house came with.
            nOpenings = pGetActiveDoc()->pGetOpeningAr()->GetSize();
            nSections = nInfillSections();
        });

        s.Step("Wall > Draw opening: corner 3100,1000, 2000 wide, to the back wall, along x; the dialog: OK (infill)");
        s.ChooseMenu("Wall>Draw opening");
        // Each click waits until the command asks for that very point; one sent too early would
        // answer the question before it. The width is 5100 - 3100 = 2000, and the last point has
        // the same y as the corner, which makes the direction run along x.
        vWaitForCommandStep<CRCmdOpening>(s, 1, "the corner is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, 3100, 1000));
        vWaitForCommandStep<CRCmdOpening>(s, 3, "the width is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, 1000));
        vWaitForCommandStep<CRCmdOpening>(s, 5, "the depth is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, 3100, 2000));
        vWaitForCommandStep<CRCmdOpening>(s, 7, "the direction is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, 7000, 1000));
        HWND hDlg = s.WaitForDialog(DLG_OPENING);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_OPENING);
        HWND hSheet = s.WaitForDialog(DLG_INFILL_PAGE);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_INFILL_PAGE);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetOpeningAr()->GetSize() == nOpenings + 1; }, "the new opening");
        s.WaitUntil([&] { return nInfillSections() > nSections; }, "an infill section beside it");
        s.PressKey(VK_ESCAPE);
        // dynamic_cast of a null pointer is null as well, so this holds both when another command
        // has taken over and when none is running.
        s.WaitUntil([] { return dynamic_cast<CRCmdOpening*>(pGetActiveCommand()) == nullptr; }, "the opening command ended");
        s.Screenshot("infill");
        CGPoint ptProfile;
        s.OnUi([&] {
            CPBaseAr<CRInfillSection*> aSections;
            vGetInfillSectionsOfTrusses(*pGetActiveDoc()->pGetTrussAr(), aSections);
            // The wait for a new section guarantees that the array is not empty here, so the last
            // index is valid.
            CRTruss* pProfile = aSections[aSections.GetSize() - 1]->m_pProfileTruss;
            // A point on the truss one fifth of the way from its first end to its second: for ends
            // at y 0 and 6000 that is y 1200. The place is kept and not the pointer, so both right
            // clicks can find the truss again even after sections have been removed and restored.
            ptProfile = CGPoint((pProfile->m_Pnt[0].x + pProfile->m_Pnt[1].x) / 2, 0.8 * pProfile->m_Pnt[0].y + 0.2 * pProfile->m_Pnt[1].y);
        });

        s.Step("Right-click the section's truss, Remove infill sections of the truss; Undo");
        INT_PTR nWith = 0;
        s.OnUi([&] { nWith = nInfillSections(); });
        s.Click(s.ActiveView(), ptPlanToView(s, ptProfile.x, ptProfile.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Remove infill sections of the truss");
        s.WaitUntil([&] { return nInfillSections() < nWith; }, "the truss has no infill section");
        // The Undo must give back the full number of sections, not just some of them.
        vUndo(s, [&] { return nInfillSections() == nWith; }, "the section is back");

        s.Step("Right-click the truss, Delete infill sections: OK when its design files are asked about");
        s.Click(s.ActiveView(), ptPlanToView(s, ptProfile.x, ptProfile.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Delete infill sections");
        // The question comes only when a truss of the section has design files.
        for (int i = 0; i < 100; ++i)
        {
            INT_PTR nNow = 0;
            // The count is read first, so a deletion that went through without a question ends the
            // loop at once. Waiting for the dialog alone would fail in that case.
            s.OnUi([&] { nNow = nInfillSections(); });
            if (nNow < nWith)
                break;
            if (s.MessageBoxShown())
            {
                s.AnswerMessageBox(IDOK);
                // One question is answered at most, and the wait after the loop then decides
                // whether the section is gone.
                break;
            }
            // The pause is taken outside OnUi, so the program's own thread stays free to delete
            // the section or put up its question. A hundred turns of 100 ms make about ten
            // seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        s.WaitUntil([&] { return nInfillSections() < nWith; }, "the section is deleted");
        vLeave(s);
    });
}
