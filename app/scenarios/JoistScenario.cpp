// Floor joists as a designer lays them: the gable house switched to floor
// mode, Floor > Floor macro offers the joist macro on its page, and a wall,
// a reference point and the start of placement lay the joists with their
// marks.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "bracing/RBrace.h"
#include "construction/RCmdBracing.h"
#include "construction/RCmdOpening.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "floor/RCassette.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "walls/ROpening.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace joistscenario
{
// Besides JOIST_FAMILY, which is compared with a member's m_Type.m_nFamily, these are the dialog
// and control numbers handed to the scenario driver. They have to match the program's resources,
// because the driver is given the numbers and no names.
enum : int
{
    DLG_TRUSS_MACRO = 257,
    IDC_MACROS = 1325,
    IDC_SUPPORT_LEFT = 1861,
    IDC_PAGE_FINISH = 1100,
    JOIST_FAMILY = 8,
    DLG_FLOOR_OPENING = 967,
    IDC_PLACEMENT_MULTIPLE = 1029,
    IDC_STAIR_LOADING = 1036,
    IDC_STAIR_TYPE = 1111,
    // Shares its number with IDC_PLACEMENT_MULTIPLE. The two belong to different pages of the
    // opening sheet, so the order matters: the placement choice is clicked before the switch to
    // the Stair page, this one after it.
    IDC_STAIR_BOTTOM = 1029,
    IDC_STAIR_DEAD1 = 1001,
};

// The waits below test this text with Find(...) == 0, which means "starts with". Leading blanks
// are trimmed so that they can't shift the match, and without a tool entry the string is empty,
// Find gives -1 and the wait goes on.
CString strPrompt()
{
    CRToolEntry* pEntry = pGetToolEntry();
    CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
    str.TrimLeft();
    return str;
}

// The members of the active project of the type.
int nMembersOfType(short nFamily, short nVariant)
{
    // Family and variant must both match. Without an active document the array pointer stays null,
    // the loop doesn't run and the result is 0, so the function can be polled before a project is
    // open.
    int n = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        if (pTrusses->pGetTruss(i)->m_Type == CRTrussType(nFamily, nVariant))
            ++n;
    return n;
}

// The joists of the active project and whether each has a mark.
int nJoists(bool& bAllMarked)
{
    // Starts true and is only ever cleared, so with no joists at all it stays true. A caller that
    // checks the marks has to check the returned number as well.
    bAllMarked = true;
    int n = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        const CRTruss* pTruss = pTrusses->pGetTruss(i);
        // Only the family decides here, so joists of any variant count, unlike in nMembersOfType.
        if (pTruss->m_Type.m_nFamily != JOIST_FAMILY)
            continue;
        ++n;
        bAllMarked = bAllMarked && !pTruss->m_strMark.IsEmpty();
    }
    return n;
}

// Settings > Floor, Floor > Floor macro, the house's left wall clicked, the
// reference point typed 4000 into the house and the start of placement taken.
void vLayJoistsFromTheLeftWall(CKvScenario& s, const char* pszLeftSupport = nullptr)
{
    s.Step("Settings > Floor, then Floor > Floor macro");
    s.ChooseMenu("Settings>Floor");
    // The macro is chosen only once floor mode is on. The test dereferences the document without a
    // null check, so callers must have waited for the house to open before they come here.
    s.WaitUntil([] { return pGetActiveDoc()->bIsFloorMode(); }, "the project is in floor mode");
    s.ChooseMenu("Floor>Floor macro");
    HWND hPage = s.WaitForDialog(DLG_TRUSS_MACRO);
    EXPECT_EQ(s.GetControlText(hPage, IDC_MACROS), "Lumaris") << "the page offers the joist macro";
    // The window facts are gathered into locals on the program's thread and judged afterwards. The
    // checks are EXPECTs, so a page that is too tall is reported and the scenario still goes on to
    // lay the joists.
    bool bSupportShown = false;
    RECT rcPage {};
    int nScreenHeight = 0;
    s.OnUi([&] {
        bSupportShown = ::IsWindowVisible(::GetDlgItem(hPage, IDC_SUPPORT_LEFT)) != FALSE;
        ::GetWindowRect(hPage, &rcPage);
        nScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    });
    EXPECT_TRUE(bSupportShown) << "the floor page shows its support choice";
    EXPECT_LE(rcPage.bottom - rcPage.top, nScreenHeight) << "the page fits the screen";
    s.Screenshot("floor-macro-page");
    // With the default nullptr the page keeps the support it came up with. A given text has to be
    // chosen before Finish, since that click closes the page.
    if (pszLeftSupport != nullptr)
    {
        s.Step("Choose the support at the joists' first ends");
        s.SelectComboItem(hPage, IDC_SUPPORT_LEFT, pszLeftSupport);
    }
    s.Step("Finish skips the decking page");
    s.ClickControl(hPage, IDC_PAGE_FINISH);
    s.WaitForDialogGone(DLG_TRUSS_MACRO);

    s.Step("Click the house's left wall, then type the reference point and the start of placement");
    s.WaitUntil([] { return strPrompt().Find("Specify wall") == 0; }, "the macro asks for a wall");
    // The wall along the house's left side: both its ends at the least x.
    INT_PTR nLeft = -1;
    // Holds a wall only once nLeft is 0 or more. The search below tests nLeft < 0 first, so the
    // first candidate is taken without a look at these empty facts.
    WallFacts left;
    for (INT_PTR i = 0; i < nActiveWalls(s); ++i)
    {
        const WallFacts wall = wallAt(s, i);
        // A wall counts as running along y when its ends differ by less than 1 in x. Of those the
        // one with the least x wins: with candidates at x 0, 8000 and 4000, the wall at 0 is kept.
        // The comparison is strict, so of two walls at the same x the earlier one stays.
        if (std::fabs(wall.ptStart.x - wall.ptEnd.x) < 1 && (nLeft < 0 || wall.ptStart.x < left.ptStart.x))
        {
            nLeft = i;
            left = wall;
        }
    }
    // A fatal assertion leaves only this function, not the scenario that called it. Callers that
    // go on to use the joists therefore ask HasFatalFailure() after the call.
    ASSERT_GE(nLeft, 0) << "the house has a wall along its left side";
    // The middle of the wall is clicked, as far as possible from the corners where other walls
    // meet it.
    s.Click(s.ActiveView(), ptPlanToView(s, left.ptStart.x, (left.ptStart.y + left.ptEnd.y) / 2));
    s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "the wall is taken");
    CString strRef;
    // Written as whole units in the "x,y" form the command toolbar is given. A left wall at x 0
    // running from y 0 to y 6000 gives "4000,3000", a point 4000 to the right of the wall's
    // middle.
    strRef.Format("%.0f,%.0f", left.ptStart.x + 4000, (left.ptStart.y + left.ptEnd.y) / 2);
    vTypeIntoCommandToolbar(s, strRef);
    s.WaitUntil([] { return strPrompt().Find("Specify Joist SOP") == 0; }, "the start of placement is asked for");
    // Return on the empty input accepts the offered start of placement, so no point is typed for
    // it.
    s.PressKey(VK_RETURN);
    // Only the number matters here; the flag is there because nJoists demands one. Waiting for the
    // first joist keeps callers from reading the project before the macro has placed anything.
    s.WaitUntil([] { bool bMarked = false; return nJoists(bMarked) > 0; }, "the joists are laid");
}
void vOpenTheHouseAndLayJoists(CKvScenario& s)
{
    // The start dialogs have to be dealt with first. The wait then asks for walls as well as a
    // document, because the laying step searches the walls straight away; the && keeps the wall
    // array from being read while there is no document.
    vPassStartDialogs(s);
    s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetWallAr()->GetSize() > 0; },
                "the gable house is open");
    vLayJoistsFromTheLeftWall(s);
}
} // namespace joistscenario

// The plain case: the macro with the page's own support, checked by the number of joists and their
// marks.
TEST(Joists, TheFloorMacroLaysJoistsFromAWallOfTheGableHouse)
{
    using namespace joistscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    // The houses are made by the build, so a missing package skips the test instead of failing it.
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("FloorJoists", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vOpenTheHouseAndLayJoists(s);
        // The project is read through OnUi, on the program's own thread, while the rest of this
        // body drives the program from outside.
        s.OnUi([] {
            bool bMarked = false;
            // 4000 / 600 holds six whole spacings, so 5 is a lower bound and not the exact number.
            // It also gives the mark check below something to judge, as bMarked would be true with
            // no joists.
            EXPECT_GE(nJoists(bMarked), 5) << "joists at 600 over 4000";
            EXPECT_TRUE(bMarked) << "every joist carries its mark";
        });
        s.Screenshot("floor-joists");

        vExitDiscardingChanges(s);
    });
}

// The support chosen on the floor page reaches the joist macro: a floor-edge
// support puts a rim board on the wall under the joists' ends.
TEST(Joists, TheSupportChosenOnTheFloorPageLaysARimBoardOnTheWall)
{
    using namespace joistscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("FloorJoistSupport", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetWallAr()->GetSize() > 0; },
                    "the gable house is open");
        // The zero beforehand is what makes the later check mean something: any rim board found
        // after the laying must have come with it. This is also why the test opens the house
        // itself and doesn't use vOpenTheHouseAndLayJoists, which would lay the joists before this
        // could be asked.
        s.OnUi([] { EXPECT_EQ(nMembersOfType(5, 18), 0) << "no rim board before"; });
        vLayJoistsFromTheLeftWall(s, "TF1 Floor Edge");
        s.OnUi([] { EXPECT_GE(nMembersOfType(5, 18), 1) << "a rim board on the support wall"; });
        s.Screenshot("floor-joists-rim-board");
        vExitDiscardingChanges(s);
    });
}

// Draws an opening whose place is worked out from the joists actually laid, fills in its sheet,
// then checks the framing and the stored stair values, and finally that a single Undo restores the
// number of joists.
TEST(Joists, AFloorOpeningCutsTheJoistsItCrossesAndHangsThemOnTrimmers)
{
    using namespace joistscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("FloorOpening", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vOpenTheHouseAndLayJoists(s);
        // A failed assertion in the helper returns only from the helper. Without this check the
        // scenario would go on to index joists that were not laid.
        if (::testing::Test::HasFatalFailure())
            return;

        // The joists run along y, laid one beside the other along x. The
        // opening lies across the third and fourth joist from the left, 150
        // clear of the joists beside it, and along y from 1500 into the house.
        std::vector<double> aX;
        double yStart = 0.0;
        // Fills the locals on the program's thread. Only coordinates are copied out, no member
        // pointers, so the numbers stay usable after the opening has changed the members.
        s.OnUi([&] {
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
                if (CRTruss* p = pTrusses->pGetTruss(i); p->m_Type.m_nFamily == JOIST_FAMILY)
                {
                    aX.push_back(p->m_Pnt[0].x);
                    yStart = std::min(p->m_Pnt[0].y, p->m_Pnt[1].y);
                }
        });
        // The array's order need not be the order across the house. The indexes below mean "second
        // from the left" and "fifth from the left" only after sorting.
        std::sort(aX.begin(), aX.end());
        ASSERT_GE(aX.size(), 6u);
        // With joists at 0, 600, 1200, 1800, 2400 and 3000, x0 is 600 + 150 = 750 and x1 is 2400 -
        // 150 = 2250. The joists at 1200 and 1800 then lie inside and those at 600 and 2400 stay
        // clear. Along y the opening covers 1500 to 3000 from the joists' lower end, which is the
        // depth of 1500 typed below.
        const double x0 = aX[1] + 150.0, x1 = aX[4] - 150.0, y0 = yStart + 1500.0, y1 = y0 + 1500.0;
        const size_t nJoistsBefore = aX.size();

        s.Step("Floor > Draw floor opening: corner, width, depth and direction typed");
        s.ChooseMenu("Floor>Draw floor opening");
        CString strCorner, strWidth;
        strCorner.Format("%.0f,%.0f", x0, y0);
        strWidth.Format("%.0f", x1 - x0);
        // Pairs each step number of the command with its input: 1 the corner, 3 the width, 5 the
        // depth, 7 the direction. Waiting for the step before typing keeps a value from landing in
        // the previous question.
        for (auto [nStep, strInput] : {std::pair<short, CString>{1, strCorner}, {3, strWidth}, {5, "1500"}, {7, "0"}})
        {
            vWaitForCommandStep<CRCmdOpening>(s, nStep, "the opening command asks for its next input");
            vTypeIntoCommandToolbar(s, strInput);
        }
        s.Step("The floor opening's sheet: multiple placement; its Stair page: loading on, an L-shaped stair from the bottom side; OK");
        // The sheet answers to its first page's template.
        HWND hSheet = s.WaitForDialog(DLG_FLOOR_OPENING);
        s.Screenshot("floor-opening-sheet");
        // Done while the sheet still shows its first page, before the tab is changed.
        s.ClickControl(hSheet, IDC_PLACEMENT_MULTIPLE);
        vClickSheetTab(s, hSheet, 1);
        // The wait asks for visibility as well as existence: the control must be on show before
        // the clicks below can reach it.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSheet)->GetDescendantWindow(IDC_STAIR_TYPE);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the Stair page shows");
        // The three-state box goes round unchecked, checked, undecided.
        for (int nClick = 0; nClick < 3; ++nClick)
        {
            LRESULT nState = BST_UNCHECKED;
            s.OnUi([&] { nState = CWnd::FromHandle(hSheet)->GetDescendantWindow(IDC_STAIR_LOADING)->SendMessage(BM_GETCHECK); });
            if (nState == BST_CHECKED)
                break;
            s.ClickControl(hSheet, IDC_STAIR_LOADING);
        }
        // The type is selected only when the page doesn't show it already.
        if (s.GetControlText(hSheet, IDC_STAIR_TYPE) != "L-shaped")
            s.SelectComboItem(hSheet, IDC_STAIR_TYPE, "L-shaped");
        s.ClickControl(hSheet, IDC_STAIR_BOTTOM);
        // Stringer 1's dead load is a number: the letters typed among its
        // digits are refused.
        s.ClickControl(hSheet, IDC_STAIR_DEAD1);
        // Selects the old content so that the typing replaces it; otherwise the digits would be
        // added to whatever the field held.
        s.PressKey('A', KV_MOD_CTRL);
        s.TypeText(_T("1x5k0"));
        // Of "1x5k0" the x and the k are dropped and 1, 5 and 0 remain. The same 150 is looked for
        // in the opening's dead load after OK, which ties the field to the stored value.
        EXPECT_EQ(s.GetControlText(hSheet, IDC_STAIR_DEAD1), CString("150"));
        s.Screenshot("floor-opening-stair-page");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_FLOOR_OPENING);
        // The test for exactly one opening relies on the sample house having none before. The
        // checks below take the opening at index 0 for the same reason.
        s.WaitUntil([] { return pGetActiveDoc()->pGetOpeningAr()->GetSize() == 1; }, "the opening is drawn");
        s.Screenshot("floor-opening-framed");

        s.OnUi([&] {
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            int nTrimmers = 0;
            // Gets one entry for each piece of a joist lying within the opening's width, not one
            // for each joist. Two joists cut in two therefore give 4 entries.
            std::vector<double> aCut;
            size_t nJoistsAfter = 0;
            for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            {
                CRTruss* p = pTrusses->pGetTruss(i);
                // Family 5 with variant 15 is what this test counts as a trimmer. The x distance
                // between its two ends must equal the opening's width to within 1, which shows
                // that it runs across the joists.
                if (p->m_Type.m_nFamily == 5 && p->m_Type.m_nVariant == 15)
                {
                    ++nTrimmers;
                    // Across the joists at the opening's ends along y.
                    EXPECT_NEAR(std::fabs(p->m_Pnt[0].x - p->m_Pnt[1].x), x1 - x0, 1.0);
                }
                if (p->m_Type.m_nFamily != JOIST_FAMILY)
                    continue;
                ++nJoistsAfter;
                // The 0.5 at either side leaves out the joists that stand exactly on the opening's
                // sides. With an opening from 750 to 2250 the joists at 750 and 2250 are passed
                // over and the pieces at 1200 and 1800 are checked.
                if (p->m_Pnt[0].x > x0 + 0.5 && p->m_Pnt[0].x < x1 - 0.5)
                {
                    // The ends are put in order first, because a joist may be stored in either
                    // direction. A piece passes if it ends at or before y0 or begins at or after
                    // y1; one uncut joist from 0 to 6000 fails both against an opening from 1500
                    // to 3000.
                    const double ya = std::min(p->m_Pnt[0].y, p->m_Pnt[1].y), yb = std::max(p->m_Pnt[0].y, p->m_Pnt[1].y);
                    EXPECT_TRUE(yb <= y0 + 0.5 || ya >= y1 - 0.5) << "a joist runs through the opening";
                    aCut.push_back(p->m_Pnt[0].x);
                }
            }
            EXPECT_EQ(nTrimmers, 2) << "a trimmer along each end of the opening";
            EXPECT_EQ(aCut.size(), 4u) << "two joists cut in two";
            // Two cut joists gain a piece each and two trimming joists stand on the sides.
            EXPECT_EQ(nJoistsAfter, nJoistsBefore + 4);
            auto* pOpening = static_cast<CRFloorOpening*>(pGetActiveDoc()->pGetOpeningAr()->GetAt(0));
            EXPECT_TRUE(pOpening->m_bLoading);
            EXPECT_EQ(pOpening->m_nStairType, 2) << "the stair page's type";
            EXPECT_EQ(pOpening->m_nStairTop, 4) << "the top of the stairs on the bottom side";
            EXPECT_DOUBLE_EQ(pOpening->m_adDeadLoad[0], 150.0) << "stringer 1's dead load as typed";
        });
        s.Step("Escape ends the opening command; Edit > Undo takes the opening and its framing back");
        // The command is still current after its opening is drawn. The test ends it and waits for
        // that before it asks for Undo, so that Undo acts on the finished opening.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return dynamic_cast<CRCmdOpening*>(pGetActiveCommand()) == nullptr; },
                    "Escape ends the opening command");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return pGetActiveDoc()->pGetOpeningAr()->GetSize() == 0; }, "Undo removes the opening");
        s.OnUi([&] {
            bool bMarked = false;
            // The number alone tells both things: the extra pieces and the two trimming joists
            // have to be gone for it to match. With 6 joists before, the opening made it 10 and
            // Undo must bring it back to 6.
            EXPECT_EQ(size_t(nJoists(bMarked)), nJoistsBefore) << "the cut joists are whole again";
        });
        vExitDiscardingChanges(s);
    });
}

// Clicks a corner on a joist, far from the points a snap could prefer, and compares what the
// command stored with what was clicked. The command is then dropped, so that Undo finds the laying
// of the joists as the last change.
TEST(Joists, ACornerClickedOnAJoistStaysWhereClickedAndUndoTakesTheJoistsBack)
{
    using namespace joistscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("JoistSnapUndo", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vOpenTheHouseAndLayJoists(s);
        if (::testing::Test::HasFatalFailure())
            return;

        // A point on the second joist a fifth of the way along it: its ends
        // and its middle lie far outside the pick box.
        CGPoint ptOnJoist;
        // The point is worked out on the program's thread and copied out. The ASSERT inside leaves
        // just this lambda, hence the HasFatalFailure() check after it, without which the scenario
        // would click at an unset point.
        s.OnUi([&] {
            std::vector<const CRTruss*> aJoists;
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
                if (const CRTruss* p = pTrusses->pGetTruss(i); p->m_Type.m_nFamily == JOIST_FAMILY)
                    aJoists.push_back(p);
            ASSERT_GE(aJoists.size(), 3u);
            std::sort(aJoists.begin(), aJoists.end(),
                      [](const CRTruss* a, const CRTruss* b) { return a->m_Pnt[0].x < b->m_Pnt[0].x; });
            // The second joist from the left, so that the click falls on a joist with neighbours
            // on both sides. The size check above makes sure there is a third.
            const CRTruss* pJoist = aJoists[1];
            // On a joist from y 0 to y 6000 this is y 1200, which is 1200 from the nearer end and
            // 1800 from the middle. A jump to either would far exceed the 100 allowed below.
            ptOnJoist = CGPoint(pJoist->m_Pnt[0].x + (pJoist->m_Pnt[1].x - pJoist->m_Pnt[0].x) / 5.0,
                                pJoist->m_Pnt[0].y + (pJoist->m_Pnt[1].y - pJoist->m_Pnt[0].y) / 5.0);
        });
        if (::testing::Test::HasFatalFailure())
            return;

        s.Step("Floor > Draw floor opening, the first corner clicked on a joist away from its ends and middle");
        s.ChooseMenu("Floor>Draw floor opening");
        // Gives null when there is no frame or another command is current. It reads the program's
        // state, so it is called only inside OnUi and WaitUntil.
        auto pOpeningCommand = [] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            return pFrame != nullptr ? dynamic_cast<CRCmdOpening*>(pFrame->m_pCommand) : nullptr;
        };
        vWaitForCommandStep<CRCmdOpening>(s, 1, "the opening command asks for its first corner");
        s.Click(s.ActiveView(), ptPlanToView(s, ptOnJoist.x, ptOnJoist.y));
        // Step 3 is where the width is asked for. Reaching it shows that the corner has been
        // stored, so m_ptFirst can be read.
        vWaitForCommandStep<CRCmdOpening>(s, 3, "the first corner is taken");
        s.OnUi([&] {
            const CGPoint pt = pOpeningCommand()->m_ptFirst;
            // A pixel or two of the view; the joist's end or middle lie metres away.
            EXPECT_LT(std::hypot(pt.x - ptOnJoist.x, pt.y - ptOnJoist.y), 100.0)
                << "the corner jumped to (" << pt.x << ", " << pt.y << ") from (" << ptOnJoist.x << ", "
                << ptOnJoist.y << ")";
        });
        s.PressKey(VK_ESCAPE);
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([&] { return pOpeningCommand() == nullptr; }, "Escape ends the opening command");

        s.Step("The toolbar's Undo takes the laid joists back");
        s.ClickToolbarButton(CKapDoc::ID_EDIT_UNDO_STEP);
        // nJoists also gives 0 when no document is active; here the house stays open, so 0 means
        // that the joists are gone.
        s.WaitUntil([] { bool bMarked = false; return nJoists(bMarked) == 0; }, "Undo removes the joists");
        vExitDiscardingChanges(s);
    });
}

namespace joistscenario
{
// These ask on the program's thread.

// The joists of the active project in the order they were laid along the wall.
std::vector<CRTruss*> aJoists()
{
    // The list is built anew from the document on each call, so an index means a place from left
    // to right at that moment. The pointers belong to the project; ask again after a change
    // instead of keeping them.
    std::vector<CRTruss*> a;
    CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* pTruss = pTrusses->pGetTruss(i); pTruss->m_Type.m_nFamily == JOIST_FAMILY)
            a.push_back(pTruss);
    // Laid from the left wall, they stand one beside the other along x.
    std::sort(a.begin(), a.end(),
              [](CRTruss* p, CRTruss* q) { return p->m_Pnt[0].x + p->m_Pnt[1].x < q->m_Pnt[0].x + q->m_Pnt[1].x; });
    return a;
}

// A point on the joist a third of the way along, off the ridge line that
// crosses the house's middle.
CGPoint ptOnJoist(size_t n)
{
    // at() throws for an index past the last joist, so the scenario checks how many were laid
    // before it uses fixed indexes. On a joist from y 0 to y 6000 the point is at (2 * 0 + 6000) /
    // 3 = 2000, clear of the middle at 3000.
    const CRTruss* pJoist = aJoists().at(n);
    return CGPoint((2 * pJoist->m_Pnt[0].x + pJoist->m_Pnt[1].x) / 3, (2 * pJoist->m_Pnt[0].y + pJoist->m_Pnt[1].y) / 3);
}

INT_PTR nCassettes() { return pGetActiveDoc()->pGetCassetteAr()->GetSize(); }

// Takes the end of the array as the newest cassette. It is null while the project has none, which
// bInLastCassette allows for.
CRCassette* pLastCassette()
{
    CRObAr* pCassettes = pGetActiveDoc()->pGetCassetteAr();
    return pCassettes->GetSize() > 0 ? static_cast<CRCassette*>(pCassettes->GetAt(pCassettes->GetSize() - 1)) : nullptr;
}

bool bInLastCassette(size_t nJoist)
{
    CRCassette* pCassette = pLastCassette();
    return pCassette != nullptr && pCassette->bHasMember(aJoists().at(nJoist));
}

// Compares object identity, not mark or place: joists can share a mark, so only the pointer tells
// one from another.
bool bSelectedAlone(size_t nJoist)
{
    CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
    return pSelection->GetSize() == 1 && pSelection->GetAt(0) == aJoists().at(nJoist);
}

bool bSelected(CObject* pObject)
{
    CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (pSelection->GetAt(i) == pObject)
            return true;
    return false;
}

// A click on the joist, alone in the selection then.
void vPickJoist(CKvScenario& s, size_t nJoist)
{
    // The point is read on the program's thread and the click is made from outside it. Escape
    // comes first because the wait wants exactly one selected object, and anything left from an
    // earlier step would keep it from being met.
    CGPoint pt;
    s.OnUi([&] { pt = ptOnJoist(nJoist); });
    s.PressKey(VK_ESCAPE);
    s.Click(s.ActiveView(), ptPlanToView(s, pt.x, pt.y));
    s.WaitUntil([nJoist] { return bSelectedAlone(nJoist); }, "the joist is picked alone");
}
} // namespace joistscenario

// Cassettes made from joists through their object menu: one made from a
// picked joist (its page edits the new cassette), a second joist added to
// it, a third assigned to it by the choose-cassette dialog, and noggins put
// between two joists where their menu was opened.
TEST(Joists, ACassetteIsMadeOfAJoistOthersJoinItAndNogginsGoBetweenTwoJoists)
{
    using namespace joistscenario;
    enum : UINT
    {
        DLG_CASSETTE_PAGE = 3017,
        IDC_CASSETTE_MARK = 1180,
        DLG_SELECT_CASSETTE = 3236,
        IDC_CASSETTES = 2322,
        DLG_NOGGINS = 977,
        DLG_BRACE_PROPERTIES = 468,
        ID_CALCULATOR = 32981,
    };
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("FloorJoistCassette", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vOpenTheHouseAndLayJoists(s);
        size_t nLaid = 0;
        s.OnUi([&] { nLaid = aJoists().size(); });
        // Joists 1 to 4 are used by index below, which needs at least 5. Joist 5 is used only when
        // it exists.
        ASSERT_GE(nLaid, 5u) << "joists at 600 over the house";
        // The lambda is called on the spot, so the number can be const although it has to be
        // fetched on the program's thread.
        const INT_PTR nCassettesBefore = [&] { INT_PTR n = 0; s.OnUi([&] { n = nCassettes(); }); return n; }();

        s.Step("Click a joist, right-click it, Cassette from selection...: the new cassette's page; OK keeps it");
        vPickJoist(s, 1);
        CGPoint pt;
        s.OnUi([&] { pt = ptOnJoist(1); });
        s.Click(s.ActiveView(), ptPlanToView(s, pt.x, pt.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Cassette from selection...");
        HWND hPage = s.WaitForDialog(DLG_CASSETTE_PAGE);
        CString strMark;
        // The mark is kept for later as well: the choose-cassette dialog is told which cassette to
        // take by this text.
        s.OnUi([&] { strMark = pLastCassette() != nullptr ? pLastCassette()->m_csMark : CString(); });
        EXPECT_EQ(s.GetControlText(hPage, IDC_CASSETTE_MARK), strMark) << "the page edits the new cassette";
        s.Screenshot("cassette-from-selection");
        s.ClickControl(hPage, IDOK);
        s.WaitForDialogGone(DLG_CASSETTE_PAGE);
        // The number must have grown by exactly one and the newest cassette must hold the picked
        // joist. Either alone could be true of a cassette that was there before.
        s.WaitUntil([&] { return nCassettes() == nCassettesBefore + 1 && bInLastCassette(1); },
                    "the cassette holds the joist");

        s.Step("A window over the cassette, a click on the next joist; right-click it, Add to cassette > Trusses");
        CGPoint ptFirst;
        // Both points are taken before the window is drawn. The window reaches 150 to either side
        // of the first joist, so with joists 600 apart the neighbours stay outside it.
        s.OnUi([&] {
            ptFirst = ptOnJoist(1);
            pt = ptOnJoist(2);
        });
        s.PressKey(VK_ESCAPE);
        // The window holds the cassette and its joist, none of the roof
        // trusses 450 to either side.
        s.Drag(s.ActiveView(), ptPlanToView(s, ptFirst.x - 150, 6300), ptPlanToView(s, ptFirst.x + 150, -300));
        s.WaitUntil([] { return bSelected(pLastCassette()); }, "the window takes the cassette");
        // No Escape before this click: the joist has to join the cassette in the selection, since
        // the menu item adds one to the other. That is why bSelected is asked and not
        // bSelectedAlone.
        s.Click(s.ActiveView(), ptPlanToView(s, pt.x, pt.y));
        s.WaitUntil([] { return bSelected(aJoists()[2]); }, "the click adds the joist");
        s.Click(s.ActiveView(), ptPlanToView(s, pt.x, pt.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Add to cassette>Trusses");
        s.WaitUntil([] { return bInLastCassette(2) && bInLastCassette(1); }, "the cassette holds both joists");

        s.Step("Click a third joist, right-click it, Assign to a cassette...: the cassette chosen, OK");
        // Picked alone, so that the dialog assigns this joist and nothing from the previous step.
        vPickJoist(s, 3);
        s.OnUi([&] { pt = ptOnJoist(3); });
        s.Click(s.ActiveView(), ptPlanToView(s, pt.x, pt.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Assign to a cassette...");
        HWND hChoose = s.WaitForDialog(DLG_SELECT_CASSETTE);
        s.SelectComboItem(hChoose, IDC_CASSETTES, strMark);
        s.ClickControl(hChoose, IDOK);
        s.WaitForDialogGone(DLG_SELECT_CASSETTE);
        s.WaitUntil([] { return bInLastCassette(3); }, "the chosen cassette holds the third joist");

        s.Step("Right-click a joist on its side towards the next, Noggins between two trusses...: OK");
        INT_PTR nTrussesBefore = 0;
        CGPoint ptNext;
        s.OnUi([&] {
            // Serves twice: the wait below needs the array to grow past it, and the check reads
            // the members from this index on as the new noggins.
            nTrussesBefore = pGetActiveDoc()->pGetTrussAr()->GetSize();
            pt = ptOnJoist(4);
            // With only 5 joists laid, index 5 would throw, so a point 600 further along x stands
            // in for the next joist.
            ptNext = nLaid > 5 ? ptOnJoist(5) : CGPoint(pt.x + 600, pt.y);
        });
        vPickJoist(s, 4);
        // A few pixels off the joist's line, still on it, on the side of the next joist.
        POINT ptClick = ptPlanToView(s, pt.x, pt.y);
        const POINT ptTowards = ptPlanToView(s, ptNext.x, ptNext.y);
        // The direction is taken from view positions, so it holds however the plan is turned on
        // screen. If the click is at 300 and the next joist at 340, it moves to 302; if the two
        // are level on this axis it stays.
        ptClick.x += ptTowards.x > ptClick.x ? 2 : ptTowards.x < ptClick.x ? -2 : 0;
        ptClick.y += ptTowards.y > ptClick.y ? 2 : ptTowards.y < ptClick.y ? -2 : 0;
        s.Click(s.ActiveView(), ptClick, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Noggins between two trusses...");
        HWND hNoggins = s.WaitForDialog(DLG_NOGGINS);
        s.ClickControl(hNoggins, IDOK);
        s.WaitForDialogGone(DLG_NOGGINS);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetTrussAr()->GetSize() > nTrussesBefore; }, "noggins are made");
        s.OnUi([&] {
            CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
            // The lower and higher x are sorted out first, so the check works whichever of the two
            // joists is on the left. A noggin's middle must lie strictly between them; one
            // standing on a joist's line fails.
            const double xLow = std::min(pt.x, ptNext.x), xHigh = std::max(pt.x, ptNext.x);
            for (INT_PTR i = nTrussesBefore; i < pTrusses->GetSize(); ++i)
            {
                const CRTruss* pNoggin = pTrusses->pGetTruss(i);
                const double x = (pNoggin->m_Pnt[0].x + pNoggin->m_Pnt[1].x) / 2;
                EXPECT_TRUE(x > xLow && x < xHigh) << "a noggin at x " << x << " stands outside the joists " << xLow
                                                   << " and " << xHigh << " the menu was opened between";
            }
        });
        s.Screenshot("noggins-between-joists");

        s.Step("Truss > Draw bracing: a strongback from one joist's end across the next to a third's, at typed heights; OK");
        // The joists share one mark, so the first joist of the mark writes the
        // mark's one design file; its writing time tells that it was written.
        auto tDesignFileWritten = [] {
            // The error code overload doesn't throw when the file isn't there yet. A missing file
            // gives the earliest possible time, so a first writing counts as newer just as a
            // rewriting does.
            std::error_code ec;
            const auto t = std::filesystem::last_write_time(
                KvToHostPath(aJoists().at(3)->GetDesignFileName()), ec);
            return ec ? std::filesystem::file_time_type::min() : t;
        };
        INT_PTR nBracesBefore = 0;
        s.OnUi([&] { nBracesBefore = pGetActiveDoc()->pGetBraceAr()->GetSize(); });
        s.PressKey(VK_ESCAPE);
        s.ChooseMenu("Truss>Draw bracing");
        // The step numbers don't follow the order of the questions: 1 is the first point, 4 its
        // height, 2 the second point and 5 its height.
        vWaitForCommandStep<CRCmdBracing>(s, 1, "the bracing command asks for its first point");
        // Its joint snap finds nothing on undesigned joists: plan points instead.
        s.ClickToolbarButton(ID_CALCULATOR);
        CGPoint ptFrom, ptTo;
        // From one joist's end to another's, across the joist between.
        s.OnUi([&] {
            // The same end, index 1, of joists 2 and 4 is used, so the line between them runs
            // across joist 3, whose design file is watched later.
            ptFrom = *aJoists().at(2)->pGetPnt(1);
            ptTo = *aJoists().at(4)->pGetPnt(1);
        });
        s.Click(s.ActiveView(), ptPlanToView(s, ptFrom.x, ptFrom.y));
        vWaitForCommandStep<CRCmdBracing>(s, 4, "the height of the first point is asked for");
        vTypeIntoCommandToolbar(s, "200");
        vWaitForCommandStep<CRCmdBracing>(s, 2, "the second point is asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, ptTo.x, ptTo.y));
        vWaitForCommandStep<CRCmdBracing>(s, 5, "the height of the second point is asked for");
        vTypeIntoCommandToolbar(s, "200");
        HWND hBrace = s.WaitForDialog(DLG_BRACE_PROPERTIES);
        s.ClickControl(hBrace, IDOK);
        s.WaitForDialogGone(DLG_BRACE_PROPERTIES);
        // It runs over joists of the cassette, which asks whether it joins: None.
        HWND hJoin = s.WaitForDialog(DLG_SELECT_CASSETTE);
        // Cancel declines the cassette but must not lose the strongback; the wait below still
        // expects the one new brace.
        s.ClickControl(hJoin, IDCANCEL);
        s.WaitForDialogGone(DLG_SELECT_CASSETTE);
        s.WaitUntil(
            [&] {
                // The size is compared first, so the last element is read only when the new brace
                // is there.
                CRObAr* pBraces = pGetActiveDoc()->pGetBraceAr();
                return pBraces->GetSize() == nBracesBefore + 1 &&
                       static_cast<CRBrace*>(pBraces->GetAt(pBraces->GetSize() - 1))->bIsStrongback();
            },
            "a strongback in the floor");
        s.OnUi([&] {
            CRObAr* pBraces = pGetActiveDoc()->pGetBraceAr();
            auto* pBrace = static_cast<CRBrace*>(pBraces->GetAt(pBraces->GetSize() - 1));
            // Within 50 of the joint asked for. The clicks go through view pixels, so the plan
            // points can't be expected to match exactly.
            EXPECT_NEAR(pBrace->m_ptStart.dDist(ptFrom), 0.0, 50.0) << pBrace->m_ptStart.x << "," << pBrace->m_ptStart.y;
            EXPECT_NEAR(pBrace->m_ptEnd.dDist(ptTo), 0.0, 50.0) << pBrace->m_ptEnd.x << "," << pBrace->m_ptEnd.y;
        });
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return dynamic_cast<CRCmdBracing*>(static_cast<CMainFrame*>(AfxGetMainWnd())->m_pCommand) == nullptr; },
                    "Escape ends the bracing command");

        s.Step("A window over the strongback, right-click it, Write design files of trusses crossed by strongbacks");
        auto tWritten = std::filesystem::file_time_type::min();
        // Taken before the menu item is chosen, as the mark to beat. It goes through OnUi because
        // the lambda looks up the joists in the project.
        s.OnUi([&] { tWritten = tDesignFileWritten(); });
        s.PressKey(VK_ESCAPE);
        // A window 150 larger than the strongback on its sides. The joists run far out of it, and
        // the wait below insists that the strongback is the only thing taken.
        s.Drag(s.ActiveView(), ptPlanToView(s, ptFrom.x - 150, ptFrom.y + 150), ptPlanToView(s, ptTo.x + 150, ptTo.y - 150));
        s.WaitUntil(
            [] {
                CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
                CRObAr* pBraces = pGetActiveDoc()->pGetBraceAr();
                return pSelection->GetSize() == 1 && pSelection->GetAt(0) == pBraces->GetAt(pBraces->GetSize() - 1);
            },
            "the window takes the strongback alone");
        // Halfway between joists 2 and 4 lies joist 3, so the click is moved 100 along x to hit
        // the strongback and not the joist. With the ends at 1200 and 2400 it lands at 1900, not
        // 1800.
        s.Click(s.ActiveView(), ptPlanToView(s, (ptFrom.x + ptTo.x) / 2 + 100, ptFrom.y), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Write design files of trusses crossed by strongbacks");
        s.WaitUntil([&] { return tDesignFileWritten() > tWritten; }, "the crossed joists' design file is written");
        vExitDiscardingChanges(s);
    });
}

namespace joistscenario
{
// Whether the control of the truss settings' joist page is on show: it and
// every window up to the sheet shown (asked on the program's thread).
bool bJoistPageShows(HWND hSheet, int nID)
{
    // A control that isn't found gives null, the loop doesn't run and the answer is false.
    // Otherwise the walk goes up through the parents, and true is returned only when the sheet is
    // reached with nothing hidden on the way.
    CWnd* pControl = CWnd::FromHandle(hSheet)->GetDescendantWindow(nID);
    for (HWND h = pControl != nullptr ? pControl->GetSafeHwnd() : nullptr; h != nullptr; h = ::GetParent(h))
    {
        if (!::IsWindowVisible(h))
            return false;
        if (h == hSheet)
            return true;
    }
    return false;
}
} // namespace joistscenario

// Settings > Settings truss..., the joist page: the two deflection limits
// share one place, and the page shows one of them with its label from the
// start; the vibration box changes which.
TEST(Joists, TheJoistSettingsPageShowsOneDeflectionLimitAtATime)
{
    using namespace joistscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("JoistSettingsDeflection", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        constexpr UINT nTrussSettings = 266, nJoistPage = 966;
        constexpr int nVibration = 2123, nMillimetreLabel = 1280, nRatioLabel = 1288, nMillimetres = 1973,
                      nRatio = 2124;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetWallAr()->GetSize() > 0; },
                    "the gable house is open");
        s.Step("Settings > Settings truss..., the Lumaris page");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(nTrussSettings);
        // A page that isn't found shows as a negative tab, and the assertion stops the scenario
        // before that would be clicked.
        const int nTab = nSheetTabOf(s, hSettings, nJoistPage);
        ASSERT_GE(nTab, 0) << "the truss settings have a joist page";
        vClickSheetTab(s, hSettings, nTab);
        s.WaitUntil([&] { return bJoistPageShows(hSettings, nVibration); }, "the joist page shows");
        bool bRatio = false;
        s.OnUi([&] {
            // IsDlgButtonChecked looks only among a window's direct children. The box is a child
            // of the page and not of the sheet, so the page is reached through the box's parent.
            bRatio = ::IsDlgButtonChecked(::GetParent(CWnd::FromHandle(hSettings)->GetDescendantWindow(nVibration)->GetSafeHwnd()),
                                          nVibration) == BST_CHECKED;
        });
        // Two rounds see both states whichever one the page opens with, and the second click
        // returns the box to where it was.
        for (int nRound = 0; nRound < 2; ++nRound)
        {
            // Names the state in any failure below, as the same checks run in both rounds.
            SCOPED_TRACE(bRatio ? "as a ratio" : "in millimetres");
            s.Screenshot(bRatio ? "joist-deflection-ratio" : "joist-deflection-millimetres");
            s.OnUi([&] {
                // For two booleans "not equal" means exactly one is true, so this fails both when
                // the two labels overlap and when neither is on show.
                EXPECT_NE(bJoistPageShows(hSettings, nMillimetreLabel), bJoistPageShows(hSettings, nRatioLabel))
                    << "one label in the shared place";
                EXPECT_NE(bJoistPageShows(hSettings, nMillimetres), bJoistPageShows(hSettings, nRatio))
                    << "one field in the shared place";
                // The two checks above would also pass with the wrong limit on show; this one ties
                // the visible field to the state of the box.
                EXPECT_EQ(bJoistPageShows(hSettings, nRatio), bRatio);
            });
            s.Step("Click the vibration box");
            s.ClickControl(hSettings, nVibration);
            bRatio = !bRatio;
            // Waits until the page has followed the click. Otherwise the next round's checks could
            // still see the previous limit.
            s.WaitUntil([&] { return bJoistPageShows(hSettings, nRatio) == bRatio; }, "the other limit shows");
        }
        s.ClickControl(hSettings, IDCANCEL);
        s.WaitForDialogGone(nTrussSettings);
        vExitDiscardingChanges(s);
    });
}
