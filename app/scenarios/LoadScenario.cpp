// Loads in the plan of the gable house, as a user draws them: a load area
// by typed corners, trusses excluded from it through its object menu and all
// included again, and a section line through the roof with the trusses it cuts.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "commands/RCmdSel.h"
#include "construction/RCmdLoadArea.h"
#include "construction/RCmdRoofSection.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "trussedit/RCmdMarks.h"
#include "drawing/RRoofSection.h"
#include "loads/RHoistLoadData.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RHoistLoadLineAr.h"
#include "loads/RLoadArea.h"
#include "loads/RSupportRecord.h"
#include "loads/RTimeCaseAr.h"
#include "loads/RTrussAuxData.h"
#include "platform/win32/WinProfile.h"
#include "project/RCommon.h"
#include "mainframe/MainFrame.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace loadscenario
{
// Most values are resource ids of dialogs and controls, but TAB_TRUSS_LOAD is a position: counted
// from zero, the sixth of the tabs listed beside it, Standard load, is 5. Reordering the sheet's
// tabs therefore breaks it even when no id changes.
enum : UINT
{
    DLG_LOAD_AREA_PAGE = 3096,
    DLG_SECTION_LINE = 924,
    DLG_TRUSS_SHEET = 256,
    // General, Section, Text box, Code, Pricing, Standard load.
    TAB_TRUSS_LOAD = 5,
    CHECK_ROVING_LOAD = 1972,
    DLG_DRAWING_DEFAULTS = 922,
    EDIT_ROVING_DEAD = 1852,
};

// The roving load lines the model update made for the truss.
INT_PTR nRovingLinesOf(const CRTruss* pTruss)
{
    // The document keeps the roving lines of the whole project in one list, so a truss's share is
    // found by comparing owner addresses. Entries of another class fail the cast and are not
    // counted. The truss passed in must still be the live object of this document, since a stale
    // pointer would match nothing and give 0.
    CRHoistLoadLineAr* pLines = pGetActiveDoc()->pGetRovingLoadLineAr();
    INT_PTR n = 0;
    for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRRovingLoadLine*>(pLines->pGetAt(i)); pLine != nullptr && pLine->pGetOwner() == pTruss)
            ++n;
    return n;
}

// Null comes back both when the main window is no CMainFrame and when no command runs, so a caller
// can cast the result straight away: dynamic_cast of null is null. AfxGetMainWnd answers for the
// calling thread, so this is useful only where that thread has the frame as its main window.
CRCommand* pActiveCommand()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_pCommand : nullptr;
}

// The step must match exactly. A command that has already moved past nStep does not satisfy the
// wait, so call this before the input that advances it. T may be a base class of the running
// command, as dynamic_cast accepts derived objects.
template <class T>
void vWaitForCommand(CKvScenario& s, short nStep, LPCTSTR lpszWhat)
{
    s.WaitUntil(
        [nStep] {
            auto* pCommand = dynamic_cast<T*>(pActiveCommand());
            return pCommand != nullptr && pCommand->nStep == nStep;
        },
        lpszWhat);
}

// Null stands for an index past the end as well as for an object of another class, which lets a
// wait poll for an area that does not exist yet. The index must not be negative. Callers ask again
// at each use instead of keeping the pointer, so undo and redo may put another object in the slot.
CRLoadArea* pArea(INT_PTR i)
{
    CRObAr* pAreas = pGetActiveDoc()->pGetLoadAreaAr();
    return i < pAreas->GetSize() ? dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)) : nullptr;
}

// Gives the count alone. Where it matters which object is selected, the caller also looks at entry
// 0, after the count has shown that there is one.
INT_PTR nSelected() { return pGetActiveDoc()->pGetSelection()->GetSize(); }

// A quick click on the point: the selection step sees the press before the
// release even when both arrive at once.
void vPick(CKvScenario& s, double x, double y)
{
    // x and y are plan coordinates, not pixels. They are converted at each click, so the view as
    // it stands then is the one that counts.
    s.Click(s.ActiveView(), ptPlanToView(s, x, y));
}

// Types the corners one by one, each taken before the next.
void vTypeCorners(CKvScenario& s, std::initializer_list<LPCTSTR> aCorners)
{
    // The count is compared with the command's own vertex list, so the command must have just
    // started, with no vertices in it.
    int nTyped = 0;
    for (LPCTSTR lpszCorner : aCorners)
    {
        vTypeIntoCommandToolbar(s, lpszCorner);
        ++nTyped;
        // The last corner gets no wait, because taking it can finish the outline and move the
        // command on. With five corners the loop waits for 1, 2, 3 and 4 vertices and returns
        // right after typing the fifth; the caller then waits for whatever that corner brings up,
        // here the property sheet.
        if (nTyped == int(aCorners.size()))
            break;
        // The next text goes into the same input, so it must not be typed before the command has
        // taken this corner into aVertices.
        s.WaitUntil(
            [nTyped] {
                auto* pCommand = dynamic_cast<CRCmdLoadArea*>(pActiveCommand());
                return pCommand != nullptr && pCommand->aVertices.GetSize() == nTyped;
            },
            "the corner is taken");
    }
}
} // namespace loadscenario

// The stages build on each other within one run: the area drawn first supplies the truss that is
// excluded, cut by the section line and given the roving load. Moving or dropping a stage changes
// what later clicks and counts find.
TEST(Loads, DrawALoadAreaExcludeATrussAndDrawASectionLine)
{
    namespace l = loadscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    // GTEST_SKIP returns from the test body, so the program is not started at all when the sample
    // is absent.
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    // A failing ASSERT_ leaves this lambda only, and then the remaining steps, the closing
    // vExitDiscardingChanges among them, do not run. ASSERT_ is used where later steps would work
    // on a missing object or a meaningless value, EXPECT_ where they can still go on.
    vRunScenario("Loads", {CString(package.string().c_str())}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        // Starts at -1, a size no array can have, so the check for 0 cannot pass unless the lambda
        // really filled it in. The value is read straight after OnUi, which relies on the lambda
        // having run by the time OnUi returns.
        INT_PTR nAreasBefore = -1;
        s.OnUi([&] { nAreasBefore = pGetActiveDoc()->pGetLoadAreaAr()->GetSize(); });
        // Later steps take entry 0 of the list for the area drawn here, which holds only if the
        // list starts empty.
        ASSERT_EQ(nAreasBefore, 0);

        s.Step("Draw > Draw load area, four corners typed and the first again");
        s.ChooseMenu("Draw>Draw load area");
        l::vWaitForCommand<CRCmdLoadArea>(s, 1, "the first corner is asked for");
        // A rectangle of 2200 by 3000, closed by repeating the first corner. Later clicks depend
        // on these numbers: its left edge runs along x = 5100 from y = 1500 to 4500, and
        // everything above 4500 lies outside it.
        l::vTypeCorners(s, {"5100,1500", "7300,1500", "7300,4500", "5100,4500", "5100,1500"});
        s.Step("The load area's properties: OK");
        HWND hSheet = s.WaitForDialog(l::DLG_LOAD_AREA_PAGE);
        EXPECT_EQ(s.GetControlText(hSheet, 1126), "A1");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(l::DLG_LOAD_AREA_PAGE);
        // The closed sheet does not prove that the area is in the document yet, so its arrival is
        // waited for separately before anything reads it.
        s.WaitUntil([] { return l::pArea(0) != nullptr; }, "the new load area");
        // The corners were typed, so the input bar had the focus when the
        // sheet opened; the plan takes it back with the main window.
        s.Step("The pointer moves over the plan: the position follows without a click");
        RECT rcPlan {};
        s.OnUi([&] { ::GetClientRect(pGetActiveKapView()->m_hWnd, &rcPlan); });
        // A client rectangle starts at 0,0, so right and bottom are the width and height. Two
        // different positions are tried, a third and then half of the way across, so that the
        // second needs a real change of the shown position.
        vPlanFollowsPointer(s, s.ActiveView(), POINT {rcPlan.right / 3, rcPlan.bottom / 3});
        vPlanFollowsPointer(s, s.ActiveView(), POINT {rcPlan.right / 2, rcPlan.bottom / 2});
        CString strMark;
        INT_PTR nCovered = 0;
        double xTruss = 0.0;
        s.OnUi([&] {
            CRLoadArea* pArea = l::pArea(0);
            strMark = pArea->m_strMark;
            CRTrussAr aCovered;
            // The list of covered trusses is worked out afresh into a local array. The start
            // point's x of the first one is kept as the place to click that truss later at another
            // y, which works because the trusses run along the y axis of the plan.
            pArea->vGetCoveredTrusses(aCovered);
            nCovered = aCovered.GetSize();
            // The check that stops on an empty list comes after this lambda, so the index has to
            // be guarded here too.
            if (nCovered > 0)
                xTruss = aCovered.pGetTruss(0)->m_Pnt[0].x;
        });
        EXPECT_EQ(strMark, "A1");
        ASSERT_GT(nCovered, 0) << "the area lies over trusses";
        // The plan wrote the mark beside the first edge: its pick segment
        // is registered with the area.
        s.WaitUntil(
            [] {
                // A missing view makes the loop end at once and the condition false, so the wait
                // goes on instead of failing. The record has to belong to this area and also have
                // the draw type of its mark; a record of the area with another type does not
                // count.
                CKapView* pView = pGetActiveKapView();
                for (int i = 0; pView != nullptr && i < pView->pointBuffer.nGetCount(); ++i)
                    if (const CRPointRecord* p = pView->pointBuffer.pGetRecord(i);
                        p->m_pObject == l::pArea(0) && p->m_nDrawType == 7)
                        return true;
                return false;
            },
            "the plan shows the area's mark");
        s.Screenshot("load-area-drawn");
        s.PressKey(VK_ESCAPE);
        // The next right click is meant for the plan's object menu, so the drawing command has to
        // be out of the way first.
        s.WaitUntil([] { return dynamic_cast<CRCmdLoadArea*>(l::pActiveCommand()) == nullptr; }, "the command ends");

        s.Step("Right-click the area's edge and choose Exclude trusses");
        // A point on the left edge, x = 5100, 900 above its lower end at y = 1500. If the corners
        // typed above change, this point and its twin further down must change with them.
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, 2400), KV_BUTTON_RIGHT);
        // The count is tested first, so GetAt(0) is not called on an empty selection.
        s.WaitUntil([] { return l::nSelected() == 1 && pGetActiveDoc()->pGetSelection()->GetAt(0) == l::pArea(0); },
                    "the right click picked the load area");
        s.ChoosePopupItem("Exclude trusses");
        l::vWaitForCommand<CRCmdLoadAreaExclude>(s, 1, "trusses are asked for");
        // Beside the area, where nothing but the truss lies under the click.
        s.Step("Pick a truss the area loads and press Enter");
        // y = 5200 is 700 above the area's top edge at 4500, on the same truss whose x was noted
        // earlier.
        l::vPick(s, xTruss, 5200);
        s.WaitUntil([] { return l::nSelected() == 1; }, "the truss is picked");
        s.Screenshot("truss-picked");
        s.PressKey(VK_RETURN);
        // The flag shows that the exclusion has reached the area; the wait after it shows that the
        // command has let go. Both are needed before the next right click.
        s.WaitUntil([] { return l::pArea(0)->bHasExcludedTrusses(); }, "the truss is excluded");
        s.WaitUntil([] { return dynamic_cast<CRCmdLoadAreaExclude*>(l::pActiveCommand()) == nullptr; },
                    "the exclude command ends");

        s.Step("Right-click the area's edge, Include all trusses");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, 2400), KV_BUTTON_RIGHT);
        s.WaitUntil([] { return l::nSelected() == 1 && pGetActiveDoc()->pGetSelection()->GetAt(0) == l::pArea(0); },
                    "the right click picked the load area");
        s.ChoosePopupItem("Include all trusses");
        s.WaitUntil([] { return !l::pArea(0)->bHasExcludedTrusses(); }, "the area loads every truss again");

        s.Step("Edit > Undo leaves the truss out again at once, Edit > Redo takes it back in");
        s.ChooseMenu("Edit>Undo");
        // The area is tested for null here, since undo changes the document's contents and the
        // condition may be evaluated while slot 0 is empty.
        s.WaitUntil([] { return l::pArea(0) != nullptr && l::pArea(0)->bHasExcludedTrusses(); },
                    "the undone area leaves the truss out");
        s.OnUi([&] {
            CRTrussAr aCovered;
            l::pArea(0)->vGetCoveredTrusses(aCovered);
            // nCovered was taken before any truss was excluded, yet the same count is expected
            // with one left out. Covering is thus a matter of the area's outline alone:
            // vGetCoveredTrusses is expected to return excluded trusses too, and
            // bHasExcludedTrusses tells whether any are left out.
            EXPECT_EQ(aCovered.GetSize(), nCovered) << "the undone area covers its trusses";
        });
        s.Screenshot("undo-leaves-the-truss-out");
        s.ChooseMenu("Edit>Redo");
        s.WaitUntil([] { return l::pArea(0) != nullptr && !l::pArea(0)->bHasExcludedTrusses(); },
                    "the redone area loads every truss");

        s.Step("Draw > Draw section line, its two ends typed");
        s.ChooseMenu("Draw>Draw section line");
        l::vWaitForCommand<CRCmdRoofSection>(s, 1, "the start is asked for");
        // The line runs level at y = 2000 from x = 600 to 9600, across the trusses. Each end is
        // typed only when the command has reached the step that asks for it, 1 for the start and 2
        // for the end.
        vTypeIntoCommandToolbar(s, "600,2000");
        l::vWaitForCommand<CRCmdRoofSection>(s, 2, "the end is asked for");
        vTypeIntoCommandToolbar(s, "9600,2000");
        l::vWaitForCommand<CRCmdRoofSection>(s, 3, "the trusses are asked for");
        s.Step("Pick the truss, Enter, and confirm the section line");
        // The truss is picked at y = 5200, 3200 away from the new line at y = 2000, so that the
        // line does not compete for the click.
        l::vPick(s, xTruss, 5200);
        s.WaitUntil([] { return l::nSelected() == 1; }, "the truss is picked");
        s.PressKey(VK_RETURN);
        HWND hLine = s.WaitForDialog(l::DLG_SECTION_LINE);
        s.ClickControl(hLine, IDOK);
        s.WaitForDialogGone(l::DLG_SECTION_LINE);
        // Waiting for exactly one entry also relies on the house having no section line of its
        // own; entry 0 is then the new one.
        s.WaitUntil([] { return pGetActiveDoc()->pGetRoofSectionAr()->GetSize() == 1; }, "the section line");
        CString strLabel;
        s.OnUi([&] {
            // static_cast checks nothing at run time. It rests on the section array holding
            // CRRoofSection objects and on the wait above having seen an entry.
            strLabel = static_cast<CRRoofSection*>(pGetActiveDoc()->pGetRoofSectionAr()->GetAt(0))->m_strMark;
        });
        EXPECT_EQ(strLabel, "A");
        // After a confirmed line the command returns to step 1 by itself, ready for another, which
        // is why Escape is needed below to end it.
        l::vWaitForCommand<CRCmdRoofSection>(s, 1, "the next section line is asked for");
        s.Screenshot("section-line-drawn");

        s.Step("Escape ends the command");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return dynamic_cast<CRCmdRoofSection*>(l::pActiveCommand()) == nullptr; }, "the end");

        // Between two trusses and away from the roof's edges: on the ridge the
        // roof surface, drawn first, would win the pick.
        s.Step("Right-click the section line: it is picked, Properties shows it");
        // On the line, as y = 2000 and x = 1500 lies between its ends at 600 and 9600, and 300
        // short of the truss at x = 1800.
        s.Click(s.ActiveView(), ptPlanToView(s, 1500, 2000), KV_BUTTON_RIGHT);
        s.WaitUntil([] { return l::nSelected() == 1 && dynamic_cast<CRRoofSection*>(pGetActiveDoc()->pGetSelection()->GetAt(0)) != nullptr; },
                    "the right click picked the section line");
        s.ChoosePopupItem("Properties");
        hLine = s.WaitForDialog(l::DLG_SECTION_LINE);
        // Cancel, since the sheet was opened only to show that Properties reaches the section
        // line.
        s.ClickControl(hLine, IDCANCEL);
        s.WaitForDialogGone(l::DLG_SECTION_LINE);

        s.Step("Right-click the truss beside the area, Properties, its load page: Roving load on");
        // Fetched anew after undo and redo instead of being kept from the start. It is the first
        // covered truss, the same choice that gave xTruss, so the right click at xTruss opens the
        // sheet of the truss whose lines are counted. The pointer is compared with line owners
        // until the end of the roving steps, so nothing in between may replace the truss.
        const CRTruss* pRoving = nullptr;
        s.OnUi([&] {
            CRTrussAr aCovered;
            l::pArea(0)->vGetCoveredTrusses(aCovered);
            pRoving = aCovered.pGetTruss(0);
        });
        // The starting count of 0 gives the later wait for 1 its meaning: the line found then was
        // made by ticking the box.
        s.OnUi([&] { EXPECT_EQ(l::nRovingLinesOf(pRoving), 0) << "no roving load yet"; });
        s.Click(s.ActiveView(), ptPlanToView(s, xTruss, 5200), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hTruss = s.WaitForDialog(l::DLG_TRUSS_SHEET);
        vClickSheetTab(s, hTruss, l::TAB_TRUSS_LOAD);
        // The controls sit on the page, not on the sheet itself, so the search has to go down
        // through the descendants. A property sheet normally creates a page when it is first
        // shown, hence a null result counts as not ready yet.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hTruss)->GetDescendantWindow(l::CHECK_ROVING_LOAD);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the load page shows");
        // A click toggles the box, so this turns the load on only because it was off before.
        s.ClickControl(hTruss, l::CHECK_ROVING_LOAD);
        s.Screenshot("roving-load-ticked");
        s.ClickControl(hTruss, IDOK);
        s.WaitForDialogGone(l::DLG_TRUSS_SHEET);
        // OK closes the sheet before the model update need have made the line, so the count is
        // polled instead of read once.
        s.WaitUntil([&] { return l::nRovingLinesOf(pRoving) == 1; }, "the truss carries its roving load line");

        s.Step("Settings > Settings drawing objects..., Roving load: another dead load, OK: the roving line carries it");
        double dDeadBefore = 0.0;
        // Kept so that the wait below can tell new data from old.
        s.OnUi([&] { dDeadBefore = pGetActiveDoc()->pGetRovingLoadData()->m_Load.m_dDead; });
        s.ChooseMenu("Settings>Settings drawing objects...");
        HWND hPrefs = s.WaitForDialog(l::DLG_DRAWING_DEFAULTS);
        s.ClickTab(hPrefs, "&Roving load");
        s.TypeInto(hPrefs, l::EDIT_ROVING_DEAD, "3.25");
        s.Screenshot("roving-load-page");
        s.ClickControl(hPrefs, IDOK);
        s.WaitForDialogGone(l::DLG_DRAWING_DEFAULTS);
        s.WaitUntil([&] {
            // Two tests are needed. Before OK takes effect the document and the line agree on the
            // old load, so equality alone would pass too early; the comparison with dDeadBefore
            // rules that out. Once the document has changed but the line has not been made again,
            // the equality fails. It is exact, which fits a value handed on without arithmetic.
            const double dDead = pGetActiveDoc()->pGetRovingLoadData()->m_Load.m_dDead;
            CRHoistLoadLineAr* pLines = pGetActiveDoc()->pGetRovingLoadLineAr();
            for (INT_PTR i = 0; i < pLines->GetSize(); ++i)
                if (auto* pLine = dynamic_cast<CRRovingLoadLine*>(pLines->pGetAt(i));
                    pLine != nullptr && pLine->pGetOwner() == pRoving && pLine->GetRovingData().GetSize() > 0)
                    return dDead != dDeadBefore && pLine->GetRovingData()[0]->m_dMovingDead == dDead;
            return false;
        }, "the roving line was made again with the new dead load");

        s.Step("Right-click on nothing: the time cases of the roving load are stepped through from that menu");
        int nCases = 0;
        s.OnUi([&] { nCases = int(pGetActiveDoc()->pGetTimeCaseAr()->GetSize()); });
        // More than one is needed because the steps below go to case 1 and then to case 2.
        ASSERT_GT(nCases, 1) << "the roving load gives the hoist places to stand";
        // Opens the menu away from the house, picks an item and waits until the document shows the
        // expected case. The item's text also serves as the description of the wait, so a timeout
        // names the menu item that failed. Each call starts from the case the previous one left,
        // so the order of the calls matters.
        const auto vFromEmptyArea = [&s](LPCTSTR lpszItem, int nShown) {
            s.Click(s.ActiveView(), ptPlanToView(s, 11500, -2200), KV_BUTTON_RIGHT);
            s.ChoosePopupItem(lpszItem);
            s.WaitUntil([nShown] { return pGetActiveDoc()->nGetTimeCase() == nShown; }, lpszItem);
        };
        vFromEmptyArea("Next time case", 1);
        vFromEmptyArea("Next time case", 2);
        vFromEmptyArea("Previous time case", 1);
        vFromEmptyArea("Last time case", nCases);
        // The tenth is an integer division. With 25 cases it is 2, so the step goes back from 25
        // to 23 and the next one forward to 25 again. With fewer than ten cases it is 0 and the
        // expected case is still the last.
        vFromEmptyArea("Back a tenth of the time cases", nCases - nCases / 10);
        vFromEmptyArea("Forward a tenth of the time cases", nCases);
        s.Screenshot("last-time-case");
        // Case 0 means that none is shown; the real cases count from 1 to nCases.
        vFromEmptyArea("No time case", 0);

        vExitDiscardingChanges(s);
    });
}

// No design program runs here. The support records it would deliver are put into the document by
// hand, and the command is then used as a user would, from the menu to the warning.
TEST(Loads, EditLoadTransferSendsASupportsLoadToNoTruss)
{
    namespace l = loadscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("LoadTransfer", {CString(package.string().c_str())}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.Step("The design program's results give truss T8 a support near each end");
        // Both are declared outside the UI lambdas because the search, the click and the final
        // check share them; pSource stays null if no truss qualifies.
        CRTruss* pSource = nullptr;
        CGPoint ptSupport;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTrussAr* pTrusses = pDoc->pGetTrussAr();
            // The project transfers loads between trusses.
            pDoc->pGetCommon()->vSetInt(72, 1);
            for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
                if (CRTruss* pTruss = pTrusses->pGetTruss(i); pTruss != nullptr && pTruss->m_strMark == "T8")
                {
                    const double dLength = pTruss->m_Pnt[0].dDist(pTruss->m_Pnt[1]);
                    CString strFar;
                    // The second field is the distance along the truss, rounded to a whole number.
                    // A truss 8000 long gets supports at 100 and 7900, each 100 in from its end; a
                    // truss must be longer than 200 for them to keep that order.
                    strFar.Format("1,%.0f,0,90,2", dLength - 100.0);
                    auto* pList = new CPtrArray;
                    for (const CString& strLine : {CString("1,100,0,90,2"), strFar})
                    {
                        auto* pRecord = new CRSupportRecord;
                        // A record that parses belongs to the list from then on. One that does not
                        // is deleted here, as nothing else refers to it.
                        if (pRecord->bParse(strLine, -1))
                            pList->Add(pRecord);
                        else
                            delete pRecord;
                    }
                    // The truss was found by its mark, but the map is keyed by its design name.
                    // CPtrArray does not delete what its pointers refer to, and the list is not
                    // freed here: the document's map is left holding it.
                    pDoc->pGetLoadTransferMap()->SetAt(pTruss->m_strDesignName, pList);
                }
        });

        s.Step("Truss > Edit load transfer, click the truss's first support");
        s.ChooseMenu("Truss>Edit load transfer");
        s.WaitUntil([] { return nActiveCommand() == 33110; }, "the command runs");
        // The command places the trusses' design lines, which the supports
        // stand on, before it asks for one.
        s.OnUi([&] {
            // Takes the first truss that may pass its load on and has at least one design support.
            // The loop condition stops the search once pSource is set, so the truss and the
            // support point belong together.
            CKapDoc* pDoc = pGetActiveDoc();
            CRTrussAr* pTrusses = pDoc->pGetTrussAr();
            for (INT_PTR i = 0; i < pTrusses->GetSize() && pSource == nullptr; ++i)
            {
                CRTruss* pTruss = pTrusses->pGetTruss(i);
                if (pTruss == nullptr || !pTruss->bGetActLTSource())
                    continue;
                CArray<CRTruss::CRSupportPos, const CRTruss::CRSupportPos&> aSupports;
                pTruss->vGetDesignSupports(pDoc, 0, aSupports);
                if (aSupports.GetSize() == 0)
                    continue;
                pSource = pTruss;
                ptSupport = aSupports[0].m_Pnt;
            }
        });
        // Without a truss ptSupport would not hold a support's position, so the scenario stops
        // before clicking there.
        ASSERT_NE(pSource, nullptr) << "a truss of the house passes its loads on at a support";
        s.Click(s.ActiveView(), ptPlanToView(s, ptSupport.x, ptSupport.y));
        s.WaitUntil(
            [] {
                auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
                // Only the step is tested, not the command's class; the wait above has already
                // identified the command by its number.
                return pFrame != nullptr && pFrame->m_pCommand != nullptr && pFrame->m_pCommand->nStep == 2;
            },
            "the receiver is asked for");
        s.Screenshot("support-picked");

        s.Step("Enter: the warning that the load goes to no truss, OK");
        s.PressKey(VK_RETURN);
        const CString strWarning = s.WaitForMessageBox("will not be transferred");
        // The wait looks for a part of the text, this line compares the whole message.
        EXPECT_EQ(strWarning, CString("This load will not be transferred to any truss."));
        s.AnswerMessageBox(IDOK);
        s.WaitUntil(
            [&] {
                // A transfer to no truss is an entry whose object is null, which is not the same
                // as having no entry. The size is therefore checked along with the null object; an
                // empty list would mean that no manual choice was kept.
                const CRTransferDataAr& aManual = pSource->pGetAuxData()->m_aManual;
                return aManual.GetSize() == 1 && aManual[0].m_pObject == nullptr;
            },
            "the support keeps a manual transfer to no truss");

        s.Step("Escape ends the command");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33110; }, "the command ends");
        vExitDiscardingChanges(s);
    });
}

// Copy load combinations takes the source from the selection and the
// targets from clicks on their trusses in the plan: a click on the truss a
// mark names selects that truss and no other.
TEST(Loads, CopyLoadCombinationsTakesTheClickedTrussAsItsTarget)
{
    namespace l = loadscenario;
    vRunScenario("CopyLoads", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("A click on T1 selects it; Truss > Copy load combinations");
        l::vPick(s, 600, 1500);
        // The command takes its source from the selection, so T1 has to be there, alone, before
        // the menu is opened.
        s.WaitUntil(
            [] {
                CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
                auto* pTruss = pSel->GetSize() == 1 ? dynamic_cast<CRTruss*>(pSel->GetAt(0)) : nullptr;
                return pTruss != nullptr && pTruss->m_strMark == "T1";
            },
            "T1 alone is selected");
        s.ChooseMenu("Truss>Copy load combinations");
        s.WaitUntil([] { return dynamic_cast<CRCmdCopyThing*>(l::pActiveCommand()) != nullptr; },
                    "the copy command asks for its targets");

        s.Step("A click on T3: T3 is the target");
        l::vPick(s, 1800, 1500);
        // The selection is searched instead of being expected to hold one object, because the
        // source may still be in it beside the target.
        s.WaitUntil(
            [] {
                CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
                for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
                    if (auto* pTruss = dynamic_cast<CRTruss*>(pSel->GetAt(i)); pTruss != nullptr && pTruss->m_strMark == "T3")
                        return true;
                return false;
            },
            "T3 is selected");
        // Checked after T3 has arrived. Before that, the absence of T2 would only show that the
        // click had not been handled yet.
        s.OnUi([] {
            CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
            for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
                if (auto* pTruss = dynamic_cast<CRTruss*>(pSel->GetAt(i)))
                    EXPECT_NE(pTruss->m_strMark, "T2") << "the neighbour is not taken";
        });
        s.Screenshot("copy-load-combinations-target");
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}

// The calculator is opened on top of the settings sheet, so two dialogs are alive at once: values
// are typed and read in hCalc, and the outcome is read in hSettings after the calculator has
// closed.
TEST(Loads, TheWindCalculatorOfTheCodePageWritesItsPressureIntoTheWindBox)
{
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WindCalc", {CString(package.string().c_str())}, [](CKvScenario& s) {
        constexpr UINT nTrussSettings = 266, nWindCalc = 704;
        constexpr int nCodeTab = 1, nWindBox = 1163, nFx = 1331, nBasicSpeed = 1754, nResult = 1347;
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("Settings > Settings truss..., its Code page, the wind's Fx button");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(nTrussSettings);
        vClickSheetTab(s, hSettings, nCodeTab);
        s.WaitUntil(
            [&] {
                CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(nFx);
                return p != nullptr && p->IsWindowVisible();
            },
            "the code page shows");
        // Kept as text, to show at the end that the box really changed.
        const CString strWindBefore = s.GetControlText(hSettings, nWindBox);
        s.ClickControl(hSettings, nFx);
        HWND hCalc = s.WaitForDialog(nWindCalc);

        s.Step("A basic wind speed of 30 m/s gives a larger pressure than 24; OK takes it to the wind box");
        // The result shown on opening is the baseline, so no pressure is written into the test.
        // atof gives 0 for text that does not start with a number.
        const double dAt24 = std::atof(s.GetControlText(hCalc, nResult));
        s.TypeInto(hCalc, nBasicSpeed, "30");
        // The pressure follows when the speed box is left.
        s.PressKey(VK_TAB);
        s.WaitUntil(
            [&] {
                CString str;
                if (CWnd* p = CWnd::FromHandle(hCalc)->GetDescendantWindow(nResult))
                    p->GetWindowText(str);
                // If the box is not found, str stays empty, atof gives 0 and the wait goes on. The
                // margin of 0.01 keeps a mere rounding difference from passing for a larger
                // pressure.
                return std::atof(str) > dAt24 + 0.01;
            },
            "the pressure for 30 m/s");
        // Read before OK, since the control is gone once the calculator closes.
        const double dPressure = std::atof(s.GetControlText(hCalc, nResult));
        s.Screenshot("wind-calculator");
        s.ClickControl(hCalc, IDOK);
        s.WaitForDialogGone(nWindCalc);
        const CString strWindAfter = s.GetControlText(hSettings, nWindBox);
        // Closeness to the pressure alone would also hold if the box had contained that value from
        // the start, so a change is asked for as well.
        EXPECT_NE(strWindAfter, strWindBefore);
        EXPECT_NEAR(std::atof(strWindAfter), dPressure, 0.01) << "the wind box shows " << (LPCTSTR)strWindAfter;
        s.ClickControl(hSettings, IDCANCEL);
        s.WaitForDialogGone(nTrussSettings);
        vExitDiscardingChanges(s);
    });
}

namespace loadscenario
{
// PAGE_DESIGN_CODE is the dialog id of a page within the DLG_TRUSS_SETTINGS sheet, not a tab
// position; nSheetTabOf turns it into one.
enum : int
{
    DLG_TRUSS_SETTINGS = 266,
    PAGE_DESIGN_CODE = 269,
    IDC_DESIGN_CODE = 1159,
    IDC_WIND_BOX = 1163,
    IDC_WIND_FX = 1331,
    IDC_CALC_RESULT = 1347,
};

// The gable house with a design code file of its own: Settings > Settings
// truss..., the Code page, that code, and the wind's Fx button; the
// calculator the code opens, and the settings sheet under it.
HWND hOpenWindCalculator(CKvScenario& s, LPCTSTR lpszId, int nCode, LPCTSTR lpszName, UINT nCalculator,
                         HWND& hSettings)
{
    // Leaves two dialogs open. The calculator is the return value and the settings sheet comes
    // back through hSettings; both handles are needed by vTakeResultAndLeave, which closes them in
    // the reverse order.
    vPassStartDialogs(s);
    s.Step("The gable house opens; the design program's system folder holds the code");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
    // Has to come before the settings sheet opens, as the code is chosen there from the combo box
    // by this same name.
    s.OnUi([&] { vInstallDesignCodeFile(lpszId, nCode, lpszName); });

    s.Step("Settings > Settings truss..., Code: the code, then the wind's Fx button");
    s.ChooseMenu("Settings>Settings truss...");
    hSettings = s.WaitForDialog(DLG_TRUSS_SETTINGS);
    const int nTab = nSheetTabOf(s, hSettings, PAGE_DESIGN_CODE);
    // A negative index would mean that the sheet has no such page. EXPECT_ is used because
    // googletest's ASSERT_ macros return without a value and do not compile in a function that
    // returns an HWND.
    EXPECT_GE(nTab, 0);
    vClickSheetTab(s, hSettings, nTab);
    auto bShown = [&](int nId) {
        CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(nId);
        return p != nullptr && p->IsWindowVisible();
    };
    s.WaitUntil([&] { return bShown(IDC_DESIGN_CODE); }, "the code page shows");
    s.SelectComboItem(hSettings, IDC_DESIGN_CODE, lpszName);
    // The button is waited for after the code is chosen, as it depends on that code whether a
    // calculator is offered.
    s.WaitUntil([&] { return bShown(IDC_WIND_FX); }, "the code has a calculator");
    s.ClickControl(hSettings, IDC_WIND_FX);
    return s.WaitForDialog(nCalculator);
}

// Reads the window directly and needs no scenario object, which suits polling inside a wait. A
// missing control or text that is no number gives 0, so a wait for a positive pressure simply goes
// on.
double dResultShown(HWND hCalc)
{
    CString str;
    if (CWnd* p = CWnd::FromHandle(hCalc)->GetDescendantWindow(IDC_CALC_RESULT))
        p->GetWindowText(str);
    return std::atof(str);
}

// OK of the calculator takes its pressure to the wind box; the settings
// are left unchanged.
void vTakeResultAndLeave(CKvScenario& s, HWND hCalc, UINT nCalculator, HWND hSettings)
{
    // The result must be read first, since OK destroys the calculator's window. This function also
    // ends the program, so it has to be the last call of a scenario.
    const double dResult = std::atof(s.GetControlText(hCalc, IDC_CALC_RESULT));
    s.ClickControl(hCalc, IDOK);
    s.WaitForDialogGone(nCalculator);
    EXPECT_NEAR(std::atof(s.GetControlText(hSettings, IDC_WIND_BOX)), dResult, 0.01)
        << "the wind box shows " << (LPCTSTR)s.GetControlText(hSettings, IDC_WIND_BOX);
    s.ClickControl(hSettings, IDCANCEL);
    s.WaitForDialogGone(DLG_TRUSS_SETTINGS);
    vExitDiscardingChanges(s);
}
} // namespace loadscenario

// Under a code that calculates wind by zone the calculator shows the zone's
// pressure for the terrain and height chosen, and OK takes it to the wind
// box: it used to show 0 whatever was chosen.
TEST(Loads, UnderAZoneCodeTheWindCalculatorGivesThePressureOfTheChosenZone)
{
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WindCalcZone", {CString(package.string().c_str())}, [](CKvScenario& s) {
        namespace l = loadscenario;
        constexpr UINT nWindCalc = 704;
        constexpr int nTerrain = 1753, nHeight = 1755, nQref = 1756, nZone = 2031, nZoneLabel = 1273;
        HWND hSettings = nullptr;
        HWND hCalc = l::hOpenWindCalculator(s, "dn", 4, "Zone test code", nWindCalc, hSettings);
        // The dialog id is the same as for the calculator in the wind speed test, so the label is
        // what shows that the zone form is in use.
        EXPECT_EQ(s.GetControlText(hCalc, nZoneLabel), "Winzone:");

        s.Step("Zone 3, coast, 20 m: the calculator shows that zone's pressure; OK takes it to the wind box");
        s.SelectComboItem(hCalc, nZone, "3. WZ 3");
        // The escape is the single byte for u-umlaut in the Windows Western code page. A hex
        // escape takes in every hex digit that follows; it ends here because the next letter, s,
        // is none.
        s.SelectComboItem(hCalc, nTerrain, "2. K\xFCste + Ostseeinseln (I+II)");
        s.TypeInto(hCalc, nHeight, "20");
        // 2.3 qref (z/10)^0.27 with the zone's 470 N/m², in kN/m².
        const double dExpected = 2.3 * 0.47 * std::pow(2.0, 0.27);
        s.WaitUntil([&] { return std::fabs(l::dResultShown(hCalc) - dExpected) < 1e-4; },
                    "the coast's pressure at 20 m in zone 3");
        // This box is in N/m2, so 470 here is the 0.47 used above. It is read after the wait, when
        // the zone is known to have been applied.
        EXPECT_EQ(s.GetControlText(hCalc, nQref), "470");
        s.Screenshot("wind-calculator-zone");
        l::vTakeResultAndLeave(s, hCalc, nWindCalc, hSettings);
    });
}

// Under the British code the standard method opens: the altitude typed in
// sets the altitude factor when the box is left, the pressure follows, and
// OK takes it to the wind box.
TEST(Loads, UnderTheBritishCodeTheStandardMethodLinksTheAltitudeAndGivesThePressure)
{
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WindCalcStandard", {CString(package.string().c_str())}, [](CKvScenario& s) {
        namespace l = loadscenario;
        constexpr UINT nStandard = 378;
        constexpr int nAltitude = 1342, nAltitudeFactor = 1343, nResultLabel = 1272;
        HWND hSettings = nullptr;
        HWND hCalc = l::hOpenWindCalculator(s, "gb", 3, "British test code", nStandard, hSettings);
        EXPECT_EQ(s.GetControlText(hCalc, nResultLabel), "Calculated dynamic pressure (kN/m\xB2):");

        s.Step("A site altitude of 250 m: the altitude factor becomes 1.25 and the pressure grows");
        // Taken before the altitude is typed; the second wait below measures the growth against
        // it.
        const double dBefore = l::dResultShown(hCalc);
        s.TypeInto(hCalc, nAltitude, "250");
        // The factor is set when the altitude box loses the focus, which Tab brings about.
        s.PressKey(VK_TAB);
        s.WaitUntil(
            [&] {
                CString str;
                if (CWnd* p = CWnd::FromHandle(hCalc)->GetDescendantWindow(nAltitudeFactor))
                    p->GetWindowText(str);
                // The expected 1.25 is 1 + 250/1000. The factor and the pressure stand in
                // different boxes, so each has its own wait.
                return std::fabs(std::atof(str) - 1.25) < 1e-6;
            },
            "the altitude factor of 250 m");
        s.WaitUntil([&] { return l::dResultShown(hCalc) > dBefore; }, "a larger pressure");
        s.Screenshot("wind-calculator-standard");
        l::vTakeResultAndLeave(s, hCalc, nStandard, hSettings);
    });
}

// A truss whose support the design program says passes its load on rests on
// a beam drawn under it; the automatic load transfer gives the beam that
// load, and Lock load transfer makes it the truss's own manual choice.
TEST(Loads, LockLoadTransferMakesTheAutomaticCarrierOfATrussItsManualOne)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("LockLoadTransfer", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        // The standard load tab is number 4 on this settings sheet, whereas the truss sheet used
        // in the first test has its own at 5.
        constexpr UINT nTrussSettings = 266, nTrussSheet = 256;
        constexpr int nStandardLoadTab = 4, nActiveLoadTransfer = 1398;
        // The beam is typed from x = 2700 to 3300 at y = 2000, so this point is its middle and
        // also lies on the truss at x = 3000. The three places must stay in step.
        const CGPoint ptSupport(3000, 2000);
        // Finds the beam as the truss with both ends within 0.5 of y = 2000, which the house's
        // trusses, running along y, do not meet. It searches anew at each call because closing and
        // reopening the document makes earlier pointers useless, and it copes with there being no
        // document meanwhile.
        auto pBeam = [&] {
            CKapDoc* pDoc = pGetActiveDoc();
            for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetTrussAr()->GetSize(); ++i)
                if (CRTruss* p = pDoc->pGetTrussAr()->pGetTruss(i);
                    std::fabs(p->m_Pnt[0].y - ptSupport.y) < 0.5 && std::fabs(p->m_Pnt[1].y - ptSupport.y) < 0.5)
                    return p;
            // The cast gives this return the same type as the one in the loop; a bare nullptr
            // would make the lambda's deduced return types disagree.
            return static_cast<CRTruss*>(nullptr);
        };
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(3000) != nullptr; }, "the house is open");

        s.Step("Settings > Settings truss..., Standard load: Active load transfer on; a beam drawn under the truss at 3000");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(nTrussSettings);
        vClickSheetTab(s, hSettings, nStandardLoadTab);
        s.WaitUntil(
            [&] {
                CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(nActiveLoadTransfer);
                return p != nullptr && p->IsWindowVisible();
            },
            "the load page shows");
        s.ClickControl(hSettings, nActiveLoadTransfer);
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(nTrussSettings);
        s.ChooseMenu("Truss>Draw truss");
        s.WaitUntil([] { return nActiveCommand() == 32793; }, "the truss command runs");
        vTypeIntoCommandToolbar(s, "2700,2000");
        vTypeIntoCommandToolbar(s, "3300,2000");
        HWND hSheet = s.WaitForDialog(nTrussSheet);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(nTrussSheet);
        s.WaitUntil([&] { return pBeam() != nullptr; }, "the beam is on the plan");
        s.PressKey(VK_ESCAPE);
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 32793; }, "the truss command has ended");

        s.Step("The design program's results: the truss rests on a support 2000 along it; kept, closed and opened again");
        vWriteOneSupportResult(s, 3000, ptSupport);
        const std::filesystem::path exported = pathScenarioOutputFolder("LockLoadTransfer") / "lock-house.kqv";
        // The results are written before the house is closed and opened again, so the steps after
        // this work on newly loaded objects. Both trusses are therefore looked up again.
        vExportCloseAndReopen(s, exported);
        s.WaitUntil([&] { return pTrussStandingAtX(3000) != nullptr && pBeam() != nullptr; }, "the truss and the beam");

        s.Step("Truss > Edit load transfer places the supports and works out who carries them; Escape");
        // The command is started and left without a click. It is run for what it does on starting:
        // it works out the automatic transfer that the next wait looks for.
        s.ChooseMenu("Truss>Edit load transfer");
        s.WaitUntil([] { return nActiveCommand() == 33110; }, "the command runs");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33110; }, "the command has ended");
        s.WaitUntil(
            [&] {
                // In the beam's incoming list m_pObject is the truss that hands its load over. In
                // the truss's own entry, checked after locking, the same field names the receiver,
                // so the two checks look at the transfer from opposite ends.
                const CRTransferDataAr& aIncoming = pBeam()->pGetAuxData()->m_aIncoming;
                for (INT_PTR i = 0; i < aIncoming.GetSize(); ++i)
                    if (aIncoming[i].m_pObject == pTrussStandingAtX(3000))
                        return true;
                return false;
            },
            "the beam carries the truss's support by the automatic transfer");

        s.Step("Click the truss at 3000; Truss > Lock load transfer; Yes");
        // y = 4500 is on the truss but 2500 away from the beam at y = 2000, so the click cannot
        // take the beam instead.
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 4500));
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is selected");
        s.ChooseMenu("Truss>Lock load transfer");
        s.WaitForMessageBox();
        s.AnswerMessageBox(IDYES);
        s.WaitUntil(
            [&] {
                CRTruss* pTruss = pTrussStandingAtX(3000);
                CRTransferData entry;
                // entry is looked at only if the call reports that it found one.
                return pTruss->bGetTransferEntry(pTruss, 0, entry) && entry.m_pObject == pBeam();
            },
            "the truss's own manual entry names the beam");
        // Checked once the manual entry exists: the lock has to move the transfer, not double it,
        // or the beam would list the same truss as an automatic source as well.
        s.OnUi([&] {
            const CRTransferDataAr& aIncoming = pBeam()->pGetAuxData()->m_aIncoming;
            for (INT_PTR i = 0; i < aIncoming.GetSize(); ++i)
                EXPECT_NE(aIncoming[i].m_pObject, pTrussStandingAtX(3000)) << "the automatic entry has gone";
        });
        s.Screenshot("locked");
        vExitDiscardingChanges(s);
    });
}
