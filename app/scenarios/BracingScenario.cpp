// Automatic bracing of a designed house, as a user runs it: Truss >
// Automatic bracing shows the bracing and batten settings only, the design
// bracing is switched to automatic in its row, and OK runs the bracing over
// the designed trusses and turns the plan's bracing display on.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBraceSettings.h"
#include "app/KapChildFrame.h"
#include "bracing/RBrace.h"
#include "construction/RCmdBracing.h"
#include "core/RObAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bracingscenario
{
// Resource ids are unique within one dialog and not across dialogs: 1153 is the Automatic tick of
// the bracing type dialog and the rotation tick of the brace's properties, and 1090 is the
// rotation box there and the plan angle in the calculator. An id here therefore has meaning
// together with the window it is looked up in.
enum : int
{
    // The preference sheet, known by its bracing page, its list and Edit.
    DLG_BRACING_PAGE = 470,
    BRACING_LIST = 1479,
    BRACING_EDIT = 1379,
    DLG_BRACE_TYPE = 469,
    BRACE_TYPE_AUTO = 1153,
    // Not a control id: it is the display flag handed to the child frame's bShowFlag.
    SHOW_BRACES = 38,
    DLG_BRACE_PROPERTIES = 468,
    ID_CALCULATOR = 32981,
    BRACE_AUTO_ROTATION = 1153,
    BRACE_ROTATION = 1090,
    BRACE_ROTATION_FX = 2056,
    DLG_ROTATION_CALCULATOR = 3075,
    CALC_PITCH = 1116,
    CALC_PLAN_ANGLE = 1090,
    CALC_RESULT = 1193,
};

// Null when there is no main frame and also when another command, or none, is running. The draw
// test waits for a non-null result at step 1 and then reads nStep directly, so its later waits
// rely on the command still running.
CRCmdBracing* pBracingCommand()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? dynamic_cast<CRCmdBracing*>(pFrame->m_pCommand) : nullptr;
}

// Without an open project the count is -1, which cannot be mistaken for an empty project's 0 or
// for the 1 the draw test waits for.
INT_PTR nBraces()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetBraceAr()->GetSize() : -1;
}

// A control anywhere below the window (the sheet's pages are windows of
// their own).
HWND hFindControl(HWND hParent, int nID)
{
    // Depth first: a child is compared before its own children are searched, and the search moves
    // to the next sibling when that branch yields nothing. The first match ends it, so with the
    // same id on two pages the page earlier in the window order wins.
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (::GetDlgCtrlID(h) == nID)
            return h;
        if (HWND hFound = hFindControl(h, nID))
            return hFound;
    }
    return nullptr;
}
} // namespace bracingscenario

TEST(Bracing, AutomaticBracingOfADesignedHouseWithTheDesignBracingSwitchedOn)
{
    namespace b = bracingscenario;
    const std::filesystem::path package = pathDesignedGableHouse("bracing-designed", "gable-braced.kqv");
    vRunScenario("Bracing", {CString(package.string().c_str())}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the house is open");

        s.Step("Truss > Automatic bracing: the settings show the bracing and the battens only");
        s.ChooseMenu("Truss>Automatic bracing");
        HWND hSheet = s.WaitForDialog(b::DLG_BRACING_PAGE);
        s.Screenshot("automatic-bracing-settings");
        HWND hList = nullptr;
        s.OnUi([&] { hList = b::hFindControl(hSheet, b::BRACING_LIST); });
        ASSERT_NE(hList, nullptr);

        s.Step("The Design row, Edit...: Automatic ticked, OK");
        // Stays at 0,0 when no row is called Design. The row's middle lies below the list's top
        // edge, so a y above 0 further down proves that the row was found.
        POINT ptRow {};
        s.OnUi([&] {
            auto* pList = static_cast<CListCtrl*>(CWnd::FromHandle(hList));
            for (int i = 0; i < pList->GetItemCount(); ++i)
                if (pList->GetItemText(i, 0) == "Design")
                {
                    RECT rc {};
                    pList->GetItemRect(i, &rc, LVIR_BOUNDS);
                    // The point is in the list's own client coordinates, as the click on the list
                    // needs: 20 pixels in from the row's left edge and halfway down it. A row from
                    // 40 to 58 is clicked at y = 49.
                    ptRow = {rc.left + 20, (rc.top + rc.bottom) / 2};
                }
        });
        ASSERT_GT(ptRow.y, 0) << "the Design row is listed";
        s.Click(hList, ptRow);
        s.ClickControl(hSheet, b::BRACING_EDIT);
        HWND hType = s.WaitForDialog(b::DLG_BRACE_TYPE);
        s.ClickControl(hType, b::BRACE_TYPE_AUTO);
        s.ClickControl(hType, IDOK);
        s.WaitForDialogGone(b::DLG_BRACE_TYPE);

        s.Step("OK: the design bracing is automatic now and the plan's bracing display is on");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(b::DLG_BRACING_PAGE);
        // The dialog's closing alone does not show that OK has done its work, so both results are
        // polled: the design bracing is stored as automatic and the frame's display flag is on.
        s.WaitUntil(
            [] {
                CKapDoc* pDoc = pGetActiveDoc();
                CKapChildFrame* pFrame = pGetActiveKapFrame();
                return pDoc != nullptr && pDoc->pGetBraceSettings()->bIsAuto(BRACE_DESIGN) && pFrame != nullptr &&
                       pFrame->bShowFlag(b::SHOW_BRACES);
            },
            "the setting is kept and the bracing is shown");
        s.Screenshot("automatic-bracing-done");
        vExitDiscardingChanges(s);
    });
}

// The sample's design files carry no joints, so the bracing command's joint
// snap finds nothing; the input bar's calculator button switches it off and
// the brace goes between plan points at typed heights.
TEST(Bracing, DrawBracingWithoutDesignJointsTakesPlanPointsAfterTheCalculatorButton)
{
    namespace b = bracingscenario;
    vRunScenario("DrawBracing", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveKapView() != nullptr; }, "the house is open");

        s.Step("Truss > Draw bracing: a click on a truss end finds no joint and waits");
        s.ChooseMenu("Truss>Draw bracing");
        // The command's steps do not run in numerical order. The waits below follow them as 1
        // (point 1), 4 (its height), 2 (point 2) and 5 (its height).
        s.WaitUntil([] { return b::pBracingCommand() != nullptr && b::pBracingCommand()->nStep == 1; },
                    "the command asks for point 1");
        s.Click(s.ActiveView(), ptPlanToView(s, 600, 0));
        // The step has not moved, so the click was not taken as point 1. The same click after the
        // calculator button moves on to step 4.
        s.OnUi([] { EXPECT_EQ(b::pBracingCommand()->nStep, 1); });

        s.Step("The calculator button, then the two truss ends with their heights typed");
        s.ClickToolbarButton(b::ID_CALCULATOR);
        s.Click(s.ActiveView(), ptPlanToView(s, 600, 0));
        s.WaitUntil([] { return b::pBracingCommand()->nStep == 4; }, "the height of point 1 is asked");
        vTypeIntoCommandToolbar(s, "2400");
        s.WaitUntil([] { return b::pBracingCommand()->nStep == 2; }, "point 2 is asked");
        s.Click(s.ActiveView(), ptPlanToView(s, 1800, 0));
        s.WaitUntil([] { return b::pBracingCommand()->nStep == 5; }, "the height of point 2 is asked");
        vTypeIntoCommandToolbar(s, "2400");

        s.Step("The new brace's properties: Automatic 3D rotation off, Fx: a 30 degree roof seen at 60 degrees in plan");
        HWND hProps = s.WaitForDialog(b::DLG_BRACE_PROPERTIES);
        s.Screenshot("draw-bracing-properties");
        // Starts as unchecked, so a missing tick box fails the assertion below just as an unticked
        // one does.
        UINT nAuto = 0;
        s.OnUi([&] {
            if (CWnd* p = CWnd::FromHandle(hProps)->GetDescendantWindow(b::BRACE_AUTO_ROTATION))
                nAuto = UINT(p->SendMessage(BM_GETCHECK));
        });
        ASSERT_EQ(nAuto, UINT(BST_CHECKED)) << "a new brace turns with its roof";
        // A click toggles the tick. This takes it off because the assertion above has made sure
        // that it was on.
        s.ClickControl(hProps, b::BRACE_AUTO_ROTATION);
        s.ClickControl(hProps, b::BRACE_ROTATION_FX);
        HWND hCalc = s.WaitForDialog(b::DLG_ROTATION_CALCULATOR);
        s.TypeInto(hCalc, b::CALC_PITCH, "30");
        s.TypeInto(hCalc, b::CALC_PLAN_ANGLE, "60");
        s.WaitUntil(
            [&] {
                // cos 60 x sin 30 = 0.25 and asin 0.25 = 14.4775 degrees, shown with one decimal
                // as 14.5. The degree sign is the single byte B0 of the program's ANSI text, not a
                // UTF-8 sequence.
                CString str;
                if (CWnd* p = CWnd::FromHandle(hCalc)->GetDescendantWindow(b::CALC_RESULT))
                    p->GetWindowText(str);
                return str == "Result: 14.5\xB0";
            },
            "the calculator shows asin(cos 60 x sin 30)");
        s.Screenshot("rotation-calculator");
        s.ClickControl(hCalc, IDOK);
        s.WaitForDialogGone(b::DLG_ROTATION_CALCULATOR);
        // The tolerance of 0.05 accepts the full 14.4775 as well as the rounded 14.5, which is
        // 0.0225 away.
        EXPECT_NEAR(std::atof(s.GetControlText(hProps, b::BRACE_ROTATION)), 14.4775, 0.05)
            << "the rotation box takes the result";

        s.Step("OK adds the brace with that rotation");
        s.ClickControl(hProps, IDOK);
        s.WaitForDialogGone(b::DLG_BRACE_PROPERTIES);
        s.WaitUntil([] { return b::nBraces() == 1; }, "the brace is in the project");
        s.OnUi([] {
            // The wait above saw exactly one brace, so index 0 is the one just drawn.
            auto* pBrace = static_cast<CRBrace*>(pGetActiveDoc()->pGetBraceAr()->GetAt(0));
            // The clicks on the truss ends snap to the middle of each 45 mm
            // truss, which stands right of its line.
            EXPECT_NEAR(pBrace->m_ptStart.dDist(CGPoint(600 + 22.5, 0)), 0.0, 1.0) << pBrace->m_ptStart.x;
            EXPECT_NEAR(pBrace->m_ptEnd.dDist(CGPoint(1800 + 22.5, 0)), 0.0, 1.0) << pBrace->m_ptEnd.x;
            EXPECT_NEAR(pBrace->m_ptStart.z, 2400, 1e-6);
            EXPECT_FALSE(pBrace->m_bAutoRotation);
            EXPECT_NEAR(pBrace->dGetRotation(), 14.4775, 0.05);
        });
        s.Screenshot("draw-bracing-done");
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}
