// Dimensions a user gets without picking: Draw > Automatic dimensioning
// puts chain lines along the outer walls of the house, one undo step.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "commands/RCmdMLine.h"
#include "mainframe/MainFrame.h"
#include "core/GRect.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "drawing/RMLine.h"
#include "drawing/RMLineDlg.h"
#include "drawing/RMPoint.h"
#include "truss/Truss.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
// Gives -1 without a document, so that "no project" cannot be taken for "no lines". It reads the
// document directly and therefore belongs in OnUi or in a wait's test.
INT_PTR nDimensionLines()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetMLineAr()->GetSize() : -1;
}
// Draw > Draw dimension line and a window dragged around two truss ends,
// which become the new line's measure points; the window is given back.
CGRect rcPickTrussEnds(CKvScenario& s, const CGPoint& a, const CGPoint& b)
{
    s.ChooseMenu("Draw>Draw dimension line");
    // Without this wait the drag could reach the view while the previous tool is still active.
    s.WaitUntil([] { return nActiveCommand() == 32784; }, "the dimension command runs");
    CGRect window;
    window.vSet(a, b);
    // Two ends on one vertical or horizontal line span a rectangle without width or height. The
    // margin opens it and keeps the ends off its border: ends at (0, 0) and (0, 600) give -150 to
    // 150 across and -150 to 750 along.
    window.vInflate(150, 150);
    s.Drag(s.ActiveView(), ptPlanToView(s, window.left, window.top), ptPlanToView(s, window.right, window.bottom));
    s.WaitUntil(
        [] {
            // The cast yields null while another command is active, and the command may not have a
            // line yet, so both are tested before the points are counted.
            auto* pCommand = dynamic_cast<CRCmdMLine*>(pGetActiveCommand());
            return pCommand != nullptr && pCommand->m_pLine != nullptr && pCommand->m_pLine->m_MPointAr.GetSize() >= 2;
        },
        "the truss ends are measure points");
    return window;
}
} // namespace

TEST(Dimension, AutomaticDimensioningPutsChainLinesAlongTheOuterWallsAndUndoTakesThemAway)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const CString strSample = strProgramPath(sample);
    vRunScenario("Dimension", {"-nologo"}, [strSample](CKvScenario& s) {
        vPassStartDialogs(s);
        vOpenPackage(s, strSample);
        INT_PTR nBefore = 0;
        // The count taken here serves twice: as the number Undo must return to, and as the index
        // of the first line added afterwards. With 2 lines before, the first new one is at index
        // 2.
        s.OnUi([&] { nBefore = nDimensionLines(); });
        s.Step("Draw > Automatic dimensioning");
        s.ChooseMenu("Draw>Automatic dimensioning");
        // The number of chain lines is left open; the test needs more than before, and later at
        // least two.
        s.WaitUntil([&] { return nDimensionLines() > nBefore; }, "chain lines along the outer walls");
        s.Screenshot("dimensioned");
        s.Step("Draw > Move dimension lines.: the first chain line dragged 500 away from the house; Undo");
        CGPoint ptCentre, ptAway;
        s.OnUi([&] {
            auto* pLine = static_cast<CRMLine*>(pGetActiveDoc()->pGetMLineAr()->GetAt(nBefore));
            pLine->GetCentrePnt(ptCentre);
            // Away from the middle of the 10000 by 6000 house.
            const double dx = ptCentre.x - 5000.0, dy = ptCentre.y - 3000.0;
            // Picks the side of the house the line lies on by comparing dx with dy in proportion
            // to the house's width and depth. A centre at (5000, -800) gives 0 against 38,000,000,
            // so the line goes down to (5000, -1300). A centre at (-800, 3000) gives 34,800,000
            // against 0, so it goes left to (-1300, 3000).
            ptAway = std::fabs(dx) * 6000.0 > std::fabs(dy) * 10000.0 ? CGPoint(ptCentre.x + (dx > 0 ? 500 : -500), ptCentre.y)
                                                                       : CGPoint(ptCentre.x, ptCentre.y + (dy > 0 ? 500 : -500));
        });
        // Fetches the line by index on every call and keeps no pointer, since Undo may put another
        // object in its place. The distance is measured from the first position, so the same
        // function shows both the move and its undoing.
        auto dCentreMoved = [&] {
            CGPoint pt;
            static_cast<CRMLine*>(pGetActiveDoc()->pGetMLineAr()->GetAt(nBefore))->GetCentrePnt(pt);
            return pt.dDist(ptCentre);
        };
        s.ChooseMenu("Draw>Move dimension lines.");
        s.WaitUntil([] { return nActiveCommand() == 32995; }, "the dimension line tool runs");
        s.Drag(s.ActiveView(), ptPlanToView(s, ptCentre.x, ptCentre.y), ptPlanToView(s, ptAway.x, ptAway.y));
        // Half of the 500 dragged is enough to prove a move and leaves room for rounding to
        // pixels. The check after Undo is much tighter, 0.5, because the old position has to come
        // back and not merely a nearby one.
        s.WaitUntil([&] { return dCentreMoved() > 250.0; }, "the line moved");
        s.Screenshot("line-moved");
        // The tool is still active after the drop; it is ended before the menu's Undo is used.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32995; }, "the tool ended");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return dCentreMoved() < 0.5; }, "the line is back");
        s.Step("Two chain lines taken by crossing windows, Object > Move, dragged 500 away together: they stay there, also redrawn");
        // A point on each drawn line: between its first two measure points.
        CGPoint aOnLine[2];
        s.OnUi([&] {
            for (int i = 0; i < 2; ++i)
            {
                auto* pLine = static_cast<CRMLine*>(pGetActiveDoc()->pGetMLineAr()->GetAt(nBefore + i));
                CGPoint pt0, pt1, ptPos;
                static_cast<CRMPoint*>(pLine->m_MPointAr.GetAt(0))->vGetPnt(pt0);
                static_cast<CRMPoint*>(pLine->m_MPointAr.GetAt(1))->vGetPnt(pt1);
                pLine->GetCentrePnt(ptPos);
                const CGPoint ptMid((pt0.x + pt1.x) / 2, (pt0.y + pt1.y) / 2);
                // The measure points need not lie on the drawn line, so one coordinate comes from
                // each source: across the line from its centre, along it from the midpoint of the
                // two points. For an upright line with points (0, 0) and (0, 600) and centre
                // (-800, 3000) that is (-800, 300).
                aOnLine[i] = std::fabs(pLine->dGetAngle() - 90.0) < 1.0 ? CGPoint(ptPos.x, ptMid.y) : CGPoint(ptMid.x, ptPos.y);
            }
        });
        // A window dragged from right to left takes what it crosses.
        for (const CGPoint& pt : aOnLine)
            s.Drag(s.ActiveView(), ptPlanToView(s, pt.x + 150, pt.y + 150), ptPlanToView(s, pt.x - 150, pt.y - 150));
        // Exactly two: the second window must add its line to the selection without dropping the
        // first.
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 2; }, "both lines are selected");
        s.ChooseMenu("Object>Move");
        s.WaitUntil([] { return nActiveCommand() == 32774; }, "the lines are dragged whole");
        // Grips the first line at its point and moves by the same offset as the single line
        // before, for example (0, -500). Only the difference between ptAway and ptCentre counts
        // here, not their positions.
        s.Drag(s.ActiveView(), ptPlanToView(s, aOnLine[0].x, aOnLine[0].y),
               ptPlanToView(s, aOnLine[0].x + ptAway.x - ptCentre.x, aOnLine[0].y + ptAway.y - ptCentre.y));
        s.WaitUntil([] { return nActiveCommand() == 33046; }, "the symbol move follows the drag");
        // UpdateWindow paints at once instead of some time later, so a line that fell back to its
        // old place while being drawn would be caught by the check that follows.
        s.OnUi([] {
            if (CKapView* pView = pGetActiveKapView())
            {
                pView->Invalidate(FALSE);
                pView->UpdateWindow();
            }
        });
        // Follows the first of the two lines only; dCentreMoved looks at index nBefore.
        s.WaitUntil([&] { return dCentreMoved() > 250.0; }, "the first line stays where it was dropped");
        s.Screenshot("two-lines-moved");
        s.PressKey(VK_ESCAPE);
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return dCentreMoved() < 0.5; }, "Undo puts them back");
        s.Step("Edit > Undo takes them away again");
        // The two moves have been undone by now, so the next step back is the automatic
        // dimensioning itself. One Undo must remove all its lines, as they were made in one step.
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return nDimensionLines() == nBefore; }, "the lines are gone");
        vExitDiscardingChanges(s);
    });
}

// Draw > Draw dimension line: a window around the left ends of the first
// two trusses takes those ends, Enter and OK confirm the line, a click
// places it; its object menu's edit then takes in the third truss's end.
TEST(Dimension, AWindowOverTrussEndsMakesADimensionLinePlacedByAClick)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DimensionWindow", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        INT_PTR nBefore = 0;
        CGPoint aEnds[3];
        bool bTrusses = false;
        s.OnUi([&] {
            nBefore = nDimensionLines();
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            // The result is carried out in a flag because an assertion inside this inner lambda
            // would leave just the lambda. The flag also keeps the loop from reading trusses that
            // are not there.
            bTrusses = pTrusses->GetSize() >= 3;
            for (INT_PTR i = 0; bTrusses && i < 3; ++i)
                aEnds[i] = pTrusses->pGetTruss(i)->m_Pnt[0];
        });
        ASSERT_TRUE(bTrusses);
        s.Step("Draw > Draw dimension line; a window around the first two truss ends");
        // Covers the first two ends only; the third is kept for the edit further down, which has
        // to raise the count from 2 to 3.
        const CGRect window = rcPickTrussEnds(s, aEnds[0], aEnds[1]);
        s.Screenshot("picked");
        s.Step("Enter, the dimension line dialog: OK, a click places the line");
        s.PressKey(VK_RETURN);
        HWND hDlg = s.WaitForDialog(CRMLineDlg::IDD);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(CRMLineDlg::IDD);
        // Midway between the ends and 900 beyond the window's bottom edge, clear of the picked
        // points. A window from -150 to 750 across with its bottom at -150 gives (300, -1050).
        const CGPoint ptPlace((window.left + window.right) / 2, window.bottom - 900);
        // Closing the dialog is not enough: the command must have reached the step in which a
        // click sets the line's position.
        s.WaitUntil([] { return dynamic_cast<CRCmdMLine*>(pGetActiveCommand()) != nullptr &&
                                dynamic_cast<CRCmdMLine*>(pGetActiveCommand())->nStep == 8; },
                    "the line follows the pointer");
        // The pointer is brought to the place first, so that the line has followed it there before
        // the click fixes it.
        vPlanFollowsPointer(s, s.ActiveView(), ptPlanToView(s, ptPlace.x, ptPlace.y));
        s.Click(s.ActiveView(), ptPlanToView(s, ptPlace.x, ptPlace.y));
        s.WaitUntil([&] { return nDimensionLines() == nBefore + 1; }, "the line is stored");
        s.OnUi([&] {
            auto* pLine = static_cast<CRMLine*>(pGetActiveDoc()->pGetMLineAr()->GetAt(nBefore));
            EXPECT_EQ(pLine->m_MPointAr.GetSize(), 2);
            // The tolerance takes up the rounding between plan units and screen pixels.
            EXPECT_NEAR(pLine->m_PntAlignAbs.y, ptPlace.y, 100.0) << "where it was clicked";
        });
        // After storing a line the command is still active. It has to end before the right-click,
        // which is meant for the finished line.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32784; }, "Escape with no point picked ends the command");
        s.Screenshot("placed");

        s.Step("Right-click the line, Edit existing dimension line.; a window around the third truss end, Enter");
        // The line was placed through this very point, so the right-click lands on it and brings
        // up its own menu.
        s.Click(s.ActiveView(), ptPlanToView(s, ptPlace.x, ptPlace.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Edit existing dimension line.");
        s.WaitUntil([] { return nActiveCommand() == 32885; }, "the edit command runs");
        CGRect third;
        // Both corners are the same point, so the margin alone makes the window: a square of 300
        // around the third end.
        third.vSet(aEnds[2], aEnds[2]);
        third.vInflate(150, 150);
        s.Drag(s.ActiveView(), ptPlanToView(s, third.left, third.top), ptPlanToView(s, third.right, third.bottom));
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return nActiveCommand() != 32885; }, "Enter applies the edit and ends the command");
        // Looks the line up by index each time and gives -1 if it is not in the list, so the waits
        // keep trying instead of reading past the end.
        auto nMeasurePoints = [nBefore] {
            CRObAr* pLines = pGetActiveDoc()->pGetMLineAr();
            return pLines->GetSize() > nBefore ? static_cast<CRMLine*>(pLines->GetAt(nBefore))->m_MPointAr.GetSize()
                                               : INT_PTR(-1);
        };
        s.WaitUntil([&] { return nMeasurePoints() == 3; }, "the line measures the third truss end too");
        s.Screenshot("edited");
        s.ChooseMenu("Edit>Undo");
        // Undo must take back the edit alone: the line itself stays, measuring its first two ends.
        s.WaitUntil([&] { return nMeasurePoints() == 2; }, "Undo gives the line its two points back");
        vExitDiscardingChanges(s);
    });
}

// Ctrl+A while a dimension line is being picked ends that command as the
// object selection does: Undo, held back while points were picked, is
// offered again and takes back the edit before.
TEST(Dimension, SelectAllWhileADimensionLineIsPickedGivesUndoBack)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("DimensionSelectAll", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");
        INT_PTR nBefore = 0;
        CGPoint aEnds[2];
        s.OnUi([&] {
            nBefore = nDimensionLines();
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            for (INT_PTR i = 0; i < 2 && i < pTrusses->GetSize(); ++i)
                aEnds[i] = pTrusses->pGetTruss(i)->m_Pnt[0];
        });
        s.Step("Draw > Automatic dimensioning: an edit Undo can take back");
        // Gives Undo something to take back. Without an earlier edit, the later check that Undo is
        // offered could not tell a released Undo from an empty one.
        s.ChooseMenu("Draw>Automatic dimensioning");
        s.WaitUntil([&] { return nDimensionLines() > nBefore; }, "chain lines along the outer walls");
        s.Step("Draw > Draw dimension line; a window around two truss ends holds Undo back");
        rcPickTrussEnds(s, aEnds[0], aEnds[1]);
        // Establishes the held-back state before Ctrl+A, so that Undo being offered afterwards is
        // a real change.
        s.WaitUntil([] { return pGetActiveDoc()->m_bStepStored == 0; }, "Undo is held back while points are picked");
        s.Step("Ctrl+A");
        s.PressKey('A', KV_MOD_CTRL);
        // Both conditions are needed: the selection command must have replaced the dimension
        // command, and it must really have taken objects.
        s.WaitUntil([] { return nActiveCommand() == 32771 && pGetActiveDoc()->pGetSelection()->GetSize() > 0; },
                    "the object selection holds everything shown");
        s.Screenshot("all-selected");
        // Read before Escape is pressed, so that it is Ctrl+A that gave Undo back and not the
        // Escape below.
        EXPECT_TRUE(s.MenuItemEnabled("Edit>Undo")) << "Undo is offered again";
        s.Screenshot("undo-offered");
        s.Step("Edit > Undo takes the automatic dimensions away");
        s.PressKey(VK_ESCAPE);
        s.ChooseMenu("Edit>Undo");
        // A single Undo has to reach the old count, which also shows that the abandoned line left
        // neither an entry in the list nor an undo step of its own.
        s.WaitUntil([&] { return nDimensionLines() == nBefore; }, "the chain lines are gone");
        vExitDiscardingChanges(s);
    });
}
