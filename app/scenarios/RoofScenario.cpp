// Roofs and trusses as a designer meets them: the trusses of the gable
// house picked in the truss list and on the plan, their properties edited
// one at a time and several at once, and a second house with its roof put
// beside it by the roof wizard; automatic roof surfaces, AutoFrame and an
// edited truss kept through an exported package; combined roof surfaces
// with a hip inserted at a gable, split into one plane per surface and
// joined again by Undo, and a truss region beside them; the truss
// design commands writing their design files with no design program to
// hand them to; a round roof of many eaves brought in from a design script.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCommand.h"
#include "core/RSelAr.h"
#include "drawing/RSnapMode.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "project/RCommon.h"
#include "project/RConfirmDlg.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "roofgen/RPlaneMacros.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RListForm.h"
#include "trussedit/WallGeometry.h"
#include "views/KapView.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace roofscenario
{
// Resource numbers of the program's dialogs and controls. The scenario helpers find a dialog or
// control by these numbers alone, so an entry has to follow its resource when that is renumbered,
// or the wait for that dialog cannot be met. The enumeration is unscoped so that its values pass
// as plain UINT or int arguments.
enum : UINT
{
    DLG_TRUSS_SHEET = 256,
    DLG_WALL_MACRO = 245,
    DLG_ROOF_SURFACE_MACRO = 223,
    DLG_TRUSS_REGION = 3093,
    IDC_MACRO_NEXT = 1099,
    IDC_MACRO_GRID = 1037,
    IDC_TRUSSMARK = 1126,
    IDC_WIDTH = 1123,
    IDC_GROUP = 1237,
};

// The skip check at the head of each test and the path on the program's command line both come
// from here, so the package a test opens is the one it has just looked for.
std::filesystem::path KvHostPackage()
{
    return pathSamplePackage("gable.kqv");
}

CString strGablePackage() { return CString(KvHostPackage().string().c_str()); }

// Null when no project is open or it has no frame window. A form that is there may still lack its
// tree window, which is why hTreeLeaf checks the tree's handle as well. It reads the program's own
// objects, so it belongs inside OnUi or a WaitUntil condition, both of which run on the program's
// side.
CRListForm* pListForm()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapChildFrame* pFrame = pDoc != nullptr ? CKapDoc::pGetFirstFrame(pDoc) : nullptr;
    return pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
}

// Depth first: the loop walks the siblings and the recursion goes into the children, a null item
// ending both. An item with children does not match even when its label does, so the list's top
// item "Trusses" cannot be found this way. Of several leaves with the same label the first from
// the top is returned.
HTREEITEM hFindLeaf(CTreeCtrl& tree, HTREEITEM hItem, const CString& strLabel)
{
    for (; hItem != nullptr; hItem = tree.GetNextSiblingItem(hItem))
    {
        if (tree.GetChildItem(hItem) == nullptr && tree.GetItemText(hItem) == strLabel)
            return hItem;
        if (HTREEITEM hFound = hFindLeaf(tree, tree.GetChildItem(hItem), strLabel))
            return hFound;
    }
    return nullptr;
}

// The truss list's window and the middle of a leaf's label in it.
HWND hTreeLeaf(CKvScenario& s, const CString& strLabel, POINT& pt)
{
    // Asked anew before each click rather than kept, because scrolling, renaming or Undo can move
    // the leaf in the window. The handle and the point are written only in the pass where
    // everything is ready, so a list that is still filling leaves both as they were.
    HWND hTree = nullptr;
    s.WaitUntil(
        [&] {
            CRListForm* pForm = pListForm();
            if (pForm == nullptr || pForm->m_tree.GetSafeHwnd() == nullptr)
                return false;
            HTREEITEM hLeaf = hFindLeaf(pForm->m_tree, pForm->m_tree.GetRootItem(), strLabel);
            RECT rc {};
            // The order matters: EnsureVisible first brings the leaf into the window, since
            // GetItemRect has no rectangle for an item that is not visible. TRUE asks for the
            // label's rectangle rather than that of the whole row, so the click falls on the text.
            if (hLeaf == nullptr || !pForm->m_tree.EnsureVisible(hLeaf) || !pForm->m_tree.GetItemRect(hLeaf, &rc, TRUE))
                return false;
            // Client coordinates of the tree: a label from x 30 to 70 and y 40 to 56 gives the
            // point 50,48.
            pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            hTree = pForm->m_tree.m_hWnd;
            return true;
        },
        "the truss list shows the leaf");
    return hTree;
}

// The label of the list's caret item.
CString strListCaret()
{
    // The caret item is not the same as the highlighted selection: after Escape the caret stands
    // on the top item while no item is highlighted. Without a form or a caret item the result is
    // empty.
    CRListForm* pForm = pListForm();
    HTREEITEM h = pForm != nullptr ? pForm->m_tree.GetSelectedItem() : nullptr;
    return h != nullptr ? pForm->m_tree.GetItemText(h) : CString();
}

// One text of the trusses of an array, in array order: the given text of
// each, a comma between two.
template <class Text>
CString strJoinedTrussTexts(const CObArray* pArray, Text CRTruss::*pText)
{
    // Objects that are not trusses are skipped, so an array that also holds roof surfaces yields
    // the trusses' texts alone, and a null array yields an empty string. The comma goes in only
    // when something is there already: T2 gives "T2", then T5 makes it "T2,T5". ->* binds tighter
    // than +, so the member is read before the texts are joined.
    CString str;
    for (INT_PTR i = 0; pArray != nullptr && i < pArray->GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(pArray->GetAt(i)))
            str += (str.IsEmpty() ? "" : ",") + pTruss->*pText;
    return str;
}

// The design names of the selected trusses, in selection order.
CString strSelectedDesignNames()
{
    // Picking order shows in the result: T2 and then T5 gives "T2,T5", not "T5,T2", and the tests
    // compare the whole string. Empty stands alike for no project, an empty selection and a
    // selection without trusses.
    CKapDoc* pDoc = pGetActiveDoc();
    return strJoinedTrussTexts(pDoc != nullptr ? pDoc->pGetSelection() : nullptr, &CRTruss::m_strDesignName);
}

// Looks by design name, not by mark, and returns the first match, or null when there is none or no
// project is open. The tests call it again after an edit or an Undo instead of holding on to the
// pointer.
CRTruss* pTrussNamed(const CString& strDesignName)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        if (pTrusses->pGetTruss(i)->m_strDesignName == strDesignName)
            return pTrusses->pGetTruss(i);
    return nullptr;
}

// The plan view of the active project's window. A click in the truss list
// makes the list's pane the active view, as on the desktop, until the plan
// is clicked again.
CKapView* pPlanView()
{
    // Takes the first CKapView among the document's views. The list's pane is a view of the same
    // document, and the dynamic_cast passes it over. GetNextView moves pos on itself, hence the
    // loop without a step of its own.
    CKapDoc* pDoc = pGetActiveDoc();
    for (POSITION pos = pDoc != nullptr ? pDoc->GetFirstViewPosition() : nullptr; pos != nullptr;)
        if (auto* pView = dynamic_cast<CKapView*>(pDoc->GetNextView(pos)))
            return pView;
    return nullptr;
}

// The window handle stays good for clicks while the truss list is the active view, so the tests
// take it once and reuse it. Null when there is no plan view.
HWND hPlan(CKvScenario& s)
{
    HWND h = nullptr;
    s.OnUi([&] { h = pPlanView() != nullptr ? pPlanView()->m_hWnd : nullptr; });
    return h;
}

// Where a plan point lies in the active view's window, asked on the
// program's side.
POINT ptInView(const CGPoint& p)
{
    // Two steps lead to the window: the view turns the plan point into its device point, and the
    // display context then maps that to pixels. Without an active plan view the result stays 0,0,
    // so the point has to be asked while the plan is active, or taken beforehand and kept.
    POINT pt {};
    if (CKapView* pView = pGetActiveKapView())
    {
        CPoint q = pView->ptToDevice(p);
        CKapDC dc(FALSE);
        dc.LPtoDP(&q);
        pt = q;
    }
    return pt;
}

// For test code outside OnUi. A condition that already runs on the program's side calls ptInView
// directly, as the wait after zooming out does.
POINT ptAt(CKvScenario& s, const CGPoint& p)
{
    POINT pt {};
    s.OnUi([&] { pt = ptInView(p); });
    return pt;
}

// Typed into the command toolbar's input field and entered.
void vTypeInput(CKvScenario& s, LPCTSTR lpszText)
{
    // Does not wait for a prompt itself. The text goes to whatever step the running command is at,
    // so where a command asks several things in a row the caller first waits for the prompt that
    // belongs to the entry.
    HWND hBar = nullptr;
    s.OnUi([&] { hBar = pGetToolEntry() != nullptr ? pGetToolEntry()->m_hWnd : nullptr; });
    s.TypeInto(hBar, CRToolEntry::IDC_EDIT_INP, lpszText);
    s.PressKey(VK_RETURN);
}

// Leading blanks are cut so that Find(...) == 0 tests how the prompt begins. A prompt beginning
// with "Select" is the tests' sign that no command is asking for anything. Without an input bar
// the text is empty, and Find then gives -1, which matches no prompt.
CString strPrompt()
{
    CRToolEntry* pEntry = pGetToolEntry();
    CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
    str.TrimLeft();
    return str;
}

// A point on a truss in the active view's window, a quarter along it,
// away from the ridge that its middle lies under.
POINT ptOnTruss(CKvScenario& s, const CString& strDesignName)
{
    CGPoint ptOn;
    s.OnUi([&] {
        // The inner GetMid is the truss's middle and the outer one the middle between that and the
        // first end. For ends at y 0 and y 6000 this is first 3000, then 1500. The truss has to be
        // on the plan already, since the pointer is used without a check.
        CRTruss* pTruss = pTrussNamed(strDesignName);
        ptOn = pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[0].GetMid(pTruss->m_Pnt[1]));
    });
    return ptAt(s, ptOn);
}

void vOpenHouse(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.Step("The gable house opens with its trusses in the list");
    // Three separate things have to be there before a test goes on: the plan view for clicks, the
    // trusses in the document, for which T2 stands, and the list form. They need not appear at the
    // same moment, so one wait covers them together.
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pTrussNamed("T2") != nullptr && pListForm() != nullptr; },
                "a plan window with the house's trusses");
}
} // namespace roofscenario

// The steps build on one another: T2's group G1, given through its sheet and restored by Redo, is
// the value that the later edit of T5 and T7 together must leave alone. A step inserted in between
// has to keep that group and the selections the waits expect.
TEST(Roof, GableTrussesPickedInTheListAndOnThePlanWithTheirProperties)
{
    // A missing package skips the test instead of failing it. GTEST_SKIP returns from the test
    // function, so the program is not started at all in that case.
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofTrusses", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        roofscenario::vOpenHouse(s);

        s.Step("The 30 degree gable over 6000: both roof surfaces meet over the middle at the height the pitch gives");
        s.OnUi([] {
            CRRoofSurface* pSouth = pRoofSurfaceAlong(-500);
            CRRoofSurface* pNorth = pRoofSurfaceAlong(6500);
            ASSERT_NE(pSouth, nullptr);
            ASSERT_NE(pNorth, nullptr);
            EXPECT_NEAR(pSouth->m_dPlaneAngle, 30.0, 1e-9);
            EXPECT_NEAR(pNorth->m_dPlaneAngle, 30.0, 1e-9);
            // The eaves lines lie at y -500 and 6500, so the middle at y 3000 is 3500 from either.
            // 3500 times tan 30 is about 2020.7, the rise from the eaves to the ridge. Both
            // surfaces are held to the height worked out from the south eaves, so unequal eaves or
            // a gap at the ridge would show here as well.
            const double dRidge = pSouth->dGetBaseHeight(0) + 3500.0 * std::tan(30.0 * M_PI / 180.0);
            for (CRRoofSurface* pSurface : {pSouth, pNorth})
            {
                double dZ = 0.0, dDist = 0.0;
                ASSERT_TRUE(pSurface->bGetHeightAt(CGPoint(5000, 3000), dZ, dDist));
                EXPECT_NEAR(dZ, dRidge, 0.5) << "eaves 3500 from the ridge line";
            }
        });

        // Where T2 lies on the plan, asked while the plan is the active view.
        const POINT ptT2 = roofscenario::ptOnTruss(s, "T2");

        s.Step("Click T2 in the truss list");
        POINT pt {};
        HWND hTree = roofscenario::hTreeLeaf(s, "T2", pt);
        s.Click(hTree, pt);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T2"; }, "T2 is selected on the plan");
        s.Screenshot("list-picked");

        s.Step("Ctrl+click T5 in the truss list: T2 and T5 are selected");
        POINT ptT5Leaf {};
        // Only the point is wanted, the window being the one already in hTree. The leaf's place is
        // asked afresh because bringing it into view may have scrolled the list, and T2's place is
        // asked again below for the same reason.
        roofscenario::hTreeLeaf(s, "T5", ptT5Leaf);
        s.Click(hTree, ptT5Leaf, KV_BUTTON_LEFT, KV_MOD_CTRL);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T2,T5"; }, "T2 and T5 are selected");
        s.Screenshot("list-ctrl-picked");

        s.Step("Click T2 in the truss list again: T2 alone is selected");
        roofscenario::hTreeLeaf(s, "T2", pt);
        s.Click(hTree, pt);
        // Going from "T2,T5" back to "T2" shows that a click without Ctrl replaces the selection,
        // rather than adding to it or leaving it alone.
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T2"; }, "T2 alone is selected");

        s.Step("Rest the pointer on T5 in the truss list, then on T2: the status bar tells of each, trussmark first, "
               "as it does for a truss on the plan");
        // Pane 1 of the status bar. Its text begins with the trussmark and a comma ends that part,
        // so SpanExcluding(",") cuts a text such as "T5, roof" down to "T5". Without a main frame
        // the text is empty and matches neither mark.
        const auto strInfoPane = [] {
            auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            return pMain != nullptr ? pMain->m_wndStatusBar.GetPaneText(1) : CString();
        };
        // The last click left the pointer on T2, so T5 comes first and both turns really move the
        // pointer to another leaf. T2 is the selected truss throughout, so the pane naming T5 can
        // only come from the hovering.
        for (const char* pszMark : {"T5", "T2"})
        {
            POINT ptLeaf {};
            roofscenario::hTreeLeaf(s, pszMark, ptLeaf);
            s.MoveMouse(hTree, ptLeaf);
            s.WaitUntil([&] { return strInfoPane().SpanExcluding(",") == pszMark; }, "the pane tells of the leaf's truss");
        }
        s.Screenshot("list-hover");

        s.Step("Right-click T2 on the plan and choose Properties: T2's truss sheet");
        // The local name hides the function of the same name, so the function is called through
        // its namespace.
        const HWND hPlan = roofscenario::hPlan(s);
        s.Click(hPlan, ptT2, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hSheet = s.WaitForDialog(roofscenario::DLG_TRUSS_SHEET);
        EXPECT_EQ(s.GetControlText(hSheet, roofscenario::IDC_TRUSSMARK), "T2");
        // The width comes from the mark's record in the package.
        EXPECT_NEAR(std::atof(s.GetControlText(hSheet, roofscenario::IDC_WIDTH)), 45.0, 0.01)
            << (LPCTSTR)s.GetControlText(hSheet, roofscenario::IDC_WIDTH);
        CString strGroupBefore;
        s.OnUi([&] { strGroupBefore = roofscenario::pTrussNamed("T2")->m_strGroup; });
        // Were T2 in G1 to begin with, the wait after OK would be met without an edit, and Undo
        // and Redo could not be told apart.
        ASSERT_NE(strGroupBefore, "G1");
        s.Step("Give it the group G1 and press OK");
        s.TypeInto(hSheet, roofscenario::IDC_GROUP, "G1");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(roofscenario::DLG_TRUSS_SHEET);
        s.WaitUntil([] { return roofscenario::pTrussNamed("T2")->m_strGroup == "G1"; }, "T2 is in group G1");
        s.Step("The edit is one step: Edit > Undo takes the group back, Edit > Redo gives it again");
        s.ChooseMenu("Edit>Undo");
        // The truss is looked up again in each pass and null is tested first, so the wait simply
        // goes on while no truss of that name is there. The old group is compared with the text
        // copied before the edit.
        s.WaitUntil([&] { return roofscenario::pTrussNamed("T2") != nullptr && roofscenario::pTrussNamed("T2")->m_strGroup == strGroupBefore; },
                    "T2 has its old group");
        s.ChooseMenu("Edit>Redo");
        s.WaitUntil([] { return roofscenario::pTrussNamed("T2") != nullptr && roofscenario::pTrussNamed("T2")->m_strGroup == "G1"; },
                    "T2 is in group G1 again");

        s.Step("Object > Select object, then click T5 on the plan: the list follows");
        s.ChooseMenu("Object>Select object");
        // The first release after a menu only closes the menu's selection:
        // it goes to an empty part of the plan.
        RECT rcView {};
        s.OnUi([&] { ::GetClientRect(hPlan, &rcView); });
        // A twentieth of the way in from the top left corner: a client area of 1000 by 600 gives
        // 50,30. Nothing of the house may lie there, or the click would pick it.
        s.Click(hPlan, POINT {rcView.right / 20, rcView.bottom / 20});
        // The next click must not go out while the menu is still being wound up, or the menu would
        // take it in place of T5.
        s.WaitUntil([] { return static_cast<CMainFrame*>(AfxGetMainWnd())->m_bMenuBusy == 0; }, "the menu is done");
        // A quick click: selecting acts on the press and on the release each,
        // and both arrive before the press is handled.
        s.Click(hPlan, roofscenario::ptOnTruss(s, "T5"));
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T5"; }, "T5 alone is selected");
        // The selection in the document and the caret in the list are two states, and a pick on
        // the plan has to carry over from the first to the second. Hence two waits.
        s.WaitUntil([] { return roofscenario::strListCaret() == "T5"; }, "the list shows T5 selected");

        s.Step("Click T7 on the plan too: both trusses are selected");
        // No Ctrl here: under Select object a second pick on the plan joins the first, while in
        // the list a click without Ctrl replaces the selection.
        s.Click(hPlan, roofscenario::ptOnTruss(s, "T7"));
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T5,T7"; }, "T5 and T7 are selected");

        s.Step("Right-click T7 on the plan, Properties edits both at once");
        // The right click falls on a truss that is already selected and so keeps both. The sheet
        // then works on the whole selection, and the group typed once goes to T5 and T7.
        s.Click(hPlan, roofscenario::ptOnTruss(s, "T7"), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        hSheet = s.WaitForDialog(roofscenario::DLG_TRUSS_SHEET);
        s.TypeInto(hSheet, roofscenario::IDC_GROUP, "G2");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(roofscenario::DLG_TRUSS_SHEET);
        s.WaitUntil([] { return roofscenario::pTrussNamed("T5")->m_strGroup == "G2" && roofscenario::pTrussNamed("T7")->m_strGroup == "G2"; },
                    "T5 and T7 are in group G2");
        // Checks the other side of the edit: T2 was selected earlier but not now, so its G1 has to
        // survive.
        s.OnUi([] { EXPECT_EQ(roofscenario::pTrussNamed("T2")->m_strGroup, "G1") << "T2 kept its own group"; });
        s.Screenshot("group-edited");

        s.Step("Click T2 on the plan, then Object > Properties on the menu bar: T2's truss sheet");
        s.Click(hPlan, roofscenario::ptOnTruss(s, "T2"));
        // T5 and T7 were the selection for the last edit, yet the pick of T2 has to leave T2 alone
        // selected, since Object > Properties opens the sheet for what is selected.
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T2"; }, "T2 alone is selected");
        s.ChooseMenu("Object>Properties");
        hSheet = s.WaitForDialog(roofscenario::DLG_TRUSS_SHEET);
        EXPECT_EQ(s.GetControlText(hSheet, roofscenario::IDC_TRUSSMARK), "T2");
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(roofscenario::DLG_TRUSS_SHEET);

        // The same package path serves the other tests, so the groups given here are dropped and
        // not saved into it.
        vExitDiscardingChanges(s);
    });
}

// Escape clears the selection from the list as from the plan, and a list
// with nothing chosen shows no item in the selection's colour; its top item
// still stands for every truss on a right click.
TEST(Roof, EscapeClearsTheSelectionAndTheListThenShowsNothingChosen)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofListClear", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        roofscenario::vOpenHouse(s);
        // -1 for a missing form keeps it apart from a list that is there and highlights nothing,
        // so a wait for 0 cannot be met by a list that has gone.
        const auto nHighlighted = [] {
            CRListForm* pForm = roofscenario::pListForm();
            return pForm != nullptr ? pForm->m_tree.nGetSelCount() : -1;
        };

        s.Step("Click T2 in the truss list, then press Escape there: nothing is chosen, on the plan or in the list");
        POINT pt {};
        const HWND hTree = roofscenario::hTreeLeaf(s, "T2", pt);
        s.Click(hTree, pt);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T2"; }, "T2 is selected");
        // The key goes to the window that has the focus, which after the click is the list. The
        // second half of the test presses the same key with the plan in front.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames().IsEmpty(); }, "the selection is empty");
        s.WaitUntil([&] { return nHighlighted() == 0; }, "no item of the list is highlighted");
        s.OnUi([] { EXPECT_EQ(roofscenario::strListCaret(), CString("Trusses")) << "the caret waits on the top item"; });
        s.Screenshot("list-escape");

        s.Step("Click T5 in the list, then Escape on the plan: the list lets go of T5 and highlights nothing");
        roofscenario::hTreeLeaf(s, "T5", pt);
        s.Click(hTree, pt);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T5"; }, "T5 is selected");
        const HWND hPlan = roofscenario::hPlan(s);
        RECT rcView {};
        s.OnUi([&] { ::GetClientRect(hPlan, &rcView); });
        // A click on an empty part of the plan makes it the active view and
        // chooses nothing.
        s.Click(hPlan, POINT {rcView.right / 20, rcView.bottom / 20});
        // Shows that the click on the empty part did not clear the selection by itself. Without
        // this check the empty selection below could come from the click and would tell nothing
        // about Escape.
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T5"; }, "T5 stays selected");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames().IsEmpty(); }, "the selection is empty");
        s.WaitUntil([&] { return nHighlighted() == 0; }, "no item of the list is highlighted");
        s.Screenshot("plan-escape");

        s.Step("Right-click the list's top item with nothing chosen: it stands for every truss");
        RECT rcRoot {};
        // hTreeLeaf cannot serve here, since it finds only items without children and the top item
        // has the trusses below it. Its label's rectangle is therefore asked directly.
        s.OnUi([&] {
            CRListForm* pForm = roofscenario::pListForm();
            pForm->m_tree.GetItemRect(pForm->m_tree.GetRootItem(), &rcRoot, TRUE);
        });
        s.Click(hTree, POINT {(rcRoot.left + rcRoot.right) / 2, (rcRoot.top + rcRoot.bottom) / 2}, KV_BUTTON_RIGHT);
        // The list's object menu of this package offers nothing for trusses
        // without drawings, so none opens; the trusses it would act on are
        // chosen all the same.
        s.WaitUntil(
            [] {
                // Each truss of the project is looked for in the selection by its pointer, so the
                // order does not matter and further objects in the selection do no harm. The last
                // return demands at least one truss, as an empty project would otherwise pass
                // without anything having been compared.
                CKapDoc* pDoc = pGetActiveDoc();
                CRSelAr& sel = *pDoc->pGetSelection();
                CObArray& aAll = *pDoc->pGetAllTrussAr();
                for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
                {
                    bool bChosen = false;
                    for (INT_PTR k = 0; k < sel.GetSize() && !bChosen; ++k)
                        bChosen = sel.GetAt(k) == aAll.GetAt(i);
                    if (!bChosen)
                        return false;
                }
                return aAll.GetSize() > 0;
            },
            "every truss is selected");

        vExitDiscardingChanges(s);
    });
}

// The marks of the project's trusses, in truss order.
CString strTrussMarks()
{
    // Reads the marks where strSelectedDesignNames reads design names, and takes the array of all
    // trusses. Since the array's order is part of the text, comparing two such strings also shows
    // that a rename did not shuffle the trusses.
    CKapDoc* pDoc = pGetActiveDoc();
    return roofscenario::strJoinedTrussTexts(pDoc != nullptr ? pDoc->pGetAllTrussAr() : nullptr, &CRTruss::m_strMark);
}

TEST(Roof, RenameInTheTrussListGivesTheTrussesOfAMarkTheNewMarkOnThePlanAndInTheSavedProject)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofListRename", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        roofscenario::vOpenHouse(s);
        CString strBefore;
        s.OnUi([&] { strBefore = strTrussMarks(); });
        // Two conditions make the expected text meaningful: T5 has to occur, and R7 must not, so
        // that a later R7 can only come from the rename. Replace works on the plain text, turning
        // "T4,T5,T6" into "T4,R7,T6", and relies on no other mark containing T5.
        ASSERT_NE(strBefore.Find("T5"), -1) << (LPCTSTR)strBefore;
        ASSERT_EQ(strBefore.Find("R7"), -1) << (LPCTSTR)strBefore;
        CString strExpected = strBefore;
        strExpected.Replace("T5", "R7");

        s.Step("Click T5 in the list and press F2: the label opens for editing with the mark");
        POINT pt {};
        const HWND hTree = roofscenario::hTreeLeaf(s, "T5", pt);
        s.Click(hTree, pt);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "T5"; }, "T5 is selected");
        s.PressKey(VK_F2);
        // Escape has to wait until the label is open. Pressed in the list without an edit running,
        // it would clear the selection instead of dropping the edit.
        s.WaitUntil([] { return roofscenario::pListForm()->bIsEditingLabel(); }, "the label is being edited");

        s.Step("Escape drops the edit: the list and the marks stay as they were");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return !roofscenario::pListForm()->bIsEditingLabel(); }, "the edit has ended");
        // Besides the unchanged marks, the document must not count as modified: a dropped edit
        // leaves nothing to save, and opening the package has not changed anything either.
        s.OnUi([&] {
            EXPECT_EQ(strTrussMarks(), strBefore);
            EXPECT_FALSE(pGetActiveDoc()->IsModified());
        });
        // The result is not used. The call waits until the leaf T5 can be seen in the list again
        // before the next F2.
        roofscenario::hTreeLeaf(s, "T5", pt);

        s.Step("F2 again, type R7 and press Enter: every T5 truss is R7 on the plan and in the list");
        s.PressKey(VK_F2);
        s.WaitUntil([] { return roofscenario::pListForm()->bIsEditingLabel(); }, "the label is being edited");
        // Selects the old mark in the edit box, so that what is typed replaces it, wherever the
        // caret stands.
        s.PressKey('A', KV_MOD_CTRL);
        s.TypeText("R7");
        s.PressKey(VK_RETURN);
        // T5 has its design file, which moves to the new mark's name.
        HWND hInfo = s.WaitForDialog(CRInfoDialog::IDD);
        // The message has to be answered before the test goes on, since an open dialog would keep
        // the keys and clicks that follow from the list.
        s.ClickControl(hInfo, IDOK);
        s.WaitForDialogGone(CRInfoDialog::IDD);
        s.WaitUntil([&] { return strTrussMarks() == strExpected; }, "the T5 trusses carry the mark R7");
        // Waits for the leaf under its new name before the tree is searched for the old one. T5
        // must then be gone altogether: a T5 leaf left beside R7 would mean that some truss had
        // kept the old mark.
        roofscenario::hTreeLeaf(s, "R7", pt);
        s.OnUi([] {
            CRListForm* pForm = roofscenario::pListForm();
            EXPECT_EQ(roofscenario::hFindLeaf(pForm->m_tree, pForm->m_tree.GetRootItem(), "T5"), nullptr);
            EXPECT_EQ(roofscenario::strListCaret(), CString("R7"));
            EXPECT_TRUE(pGetActiveDoc()->IsModified());
        });
        s.Screenshot("renamed-in-list");

        s.Step("Object > Rename with R7 clicked in the list: the label opens; R8 gives every R7 truss the mark R8");
        s.Click(roofscenario::hTreeLeaf(s, "R7", pt), pt);
        s.WaitUntil([] { return roofscenario::strSelectedDesignNames() == "R7"; }, "R7 is selected");
        // The menu command opens the same label edit as F2, and the rest of the rename runs as
        // before. It acts on the selected leaf, hence the click on R7 and the wait for its
        // selection first.
        s.ChooseMenu("Object>Rename");
        s.WaitUntil([] { return roofscenario::pListForm()->bIsEditingLabel(); }, "the label is being edited");
        s.PressKey('A', KV_MOD_CTRL);
        s.TypeText("R8");
        s.PressKey(VK_RETURN);
        hInfo = s.WaitForDialog(CRInfoDialog::IDD);
        s.ClickControl(hInfo, IDOK);
        s.WaitForDialogGone(CRInfoDialog::IDD);
        // strExpected already holds R7 in the places where T5 stood, so the second replacement
        // carries on from there and the comparison still covers all the marks in order.
        strExpected.Replace("R7", "R8");
        s.WaitUntil([&] { return strTrussMarks() == strExpected; }, "the R7 trusses carry the mark R8");
        s.OnUi([] { EXPECT_EQ(roofscenario::strListCaret(), CString("R8")); });

        s.Step("F4 with the list in front: the print preview of the plan; Escape brings the plan and the list back");
        // Makes sure that F4 is tried with the list as the active view. Were the plan active, the
        // step would pass without showing that the key also works from the list.
        s.OnUi([] { ASSERT_EQ(roofscenario::pListForm()->GetParentFrame()->GetActiveView(), roofscenario::pListForm()); });
        // The preview counts as open while the main frame's active view is a CPreviewView.
        // DYNAMIC_DOWNCAST gives null for a view of another class, and a missing main window
        // counts as no preview.
        const auto bPreview = [] {
            auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
            return pMain != nullptr && DYNAMIC_DOWNCAST(CPreviewView, pMain->GetActiveView()) != nullptr;
        };
        s.PressKey(VK_F4);
        s.WaitUntil(bPreview, "the preview in place of the plan");
        s.PressKey(VK_ESCAPE);
        // Both parts are needed: the preview may already have gone while the plan's window is
        // still hidden.
        s.WaitUntil([&] { return !bPreview() && roofscenario::pPlanView()->IsWindowVisible(); }, "the plan back");

        s.Step("Save in a new folder, close and open the package again: the trusses keep R8");
        const CString strPath = strSaveInNewFolder(s, "renamed", "renamedjob");
        s.ChooseMenu("File>Close");
        // No leaves the package as it was written a moment ago, so what is opened next is the
        // result of the save and not of the closing.
        vAnswerSaveQuestion(s, IDNO);
        // The project being closed carries the same marks as the one to be opened. Without waiting
        // until no document is open, the last check could be met by the old project.
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        vOpenPackage(s, strPath);
        s.WaitUntil([&] { return strTrussMarks() == strExpected; }, "the reopened project's trusses carry R8");
        vExitDiscardingChanges(s);
    });
}

TEST(Roof, RoofWizardAddsAHouseWithItsRoofBesideTheGableHouse)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofWizard", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        roofscenario::vOpenHouse(s);
        INT_PTR nWalls = 0, nPlanes = 0;
        s.OnUi([&] {
            // Counts taken beforehand, because the gable house has walls and planes of its own and
            // the wizard adds to them.
            nWalls = pGetActiveDoc()->pGetWallAr()->GetSize();
            nPlanes = pGetActiveDoc()->pGetRoofPlaneAr()->GetSize();
        });

        s.Step("Roof > Roof wizard...: a house that has walls starts at the wall macro");
        s.ChooseMenu("Roof>Roof wizard...");
        HWND hPage = s.WaitForDialog(roofscenario::DLG_WALL_MACRO);
        s.Step("Next takes the rectangle of walls");
        s.ClickControl(hPage, roofscenario::IDC_MACRO_NEXT);
        // The first page has to be gone before the second is looked for, so that the next click on
        // Next cannot reach the page that has just been answered.
        s.WaitForDialogGone(roofscenario::DLG_WALL_MACRO);
        s.Step("Next takes the roof surface macro");
        hPage = s.WaitForDialog(roofscenario::DLG_ROOF_SURFACE_MACRO);
        vRoofSurfaceMacroNext(s, hPage);
        s.WaitForDialogGone(roofscenario::DLG_ROOF_SURFACE_MACRO);

        s.Step("Click where the house goes, left of the gable house");
        s.WaitUntil([] { return roofscenario::strPrompt().Find("Specify point") == 0; }, "the wizard asks for the point");
        RECT rc {};
        // The point is worked out from the size of the window, so it holds at any screen size:
        // 1000 by 600 gives 50,300, at the left edge and halfway down, clear of the house.
        s.OnUi([&] { ::GetClientRect(pGetActiveKapView()->m_hWnd, &rc); });
        s.Click(s.ActiveView(), POINT {rc.right / 20, rc.bottom / 2});
        s.Step("Type the angle 0");
        s.WaitUntil([] { return roofscenario::strPrompt().Find("Specify angle") == 0; }, "the wizard asks for the angle");
        roofscenario::vTypeInput(s, "0");
        s.Step("Type the eaves height 2400");
        s.WaitUntil([] { return roofscenario::strPrompt().Find("Specify ref.point for height") == 0; },
                    "the wizard asks for the height");
        roofscenario::vTypeInput(s, "2400");
        // The planes are there before the command has wound up, so the prompt has to be back at
        // "Select" as well. Counting the walls before that could catch the wizard at work.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetRoofPlaneAr()->GetSize() > nPlanes && roofscenario::strPrompt().Find("Select") == 0; },
                    "the wizard is done and selecting is back");
        s.OnUi([&] { EXPECT_EQ(pGetActiveDoc()->pGetWallAr()->GetSize(), nWalls + 4) << "a rectangle of walls"; });
        s.Screenshot("wizard-house");

        vExitDiscardingChanges(s);
    });
}

namespace roofscenario
{
enum : UINT
{
    DLG_AUTO_PLANES = 490,
};

// What the reopened package must give back of each truss.
struct TrussFacts
{
    // Values copied out of a truss, not a pointer to it: they have to outlive the closing of the
    // project they came from, to be compared with the trusses read back from the package.
    CString strName;
    CGPoint pt0, pt1;
    CString strGroup;
};

// In the order of the document's truss array, which the comparison after reopening relies on when
// it pairs the entries by index. Empty when no project is open.
std::vector<TrussFacts> aTrussFacts(CKvScenario& s)
{
    std::vector<TrussFacts> a;
    s.OnUi([&] {
        CRTrussAr* pTrusses = pGetActiveDoc() != nullptr ? pGetActiveDoc()->pGetTrussAr() : nullptr;
        for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
        {
            CRTruss* p = pTrusses->pGetTruss(i);
            a.push_back({p->m_strDesignName, p->m_Pnt[0], p->m_Pnt[1], p->m_strGroup});
        }
    });
    return a;
}

// A roof plane may carry several surfaces, so this is not the number of planes: two planes with
// two surfaces and one give 3. Comparing both counts tells a surface that was added from one that
// only moved to another plane.
int nRoofSurfaces(CKvScenario& s)
{
    int n = 0;
    s.OnUi([&] {
        CRRoofPlaneAr* pPlanes = pGetActiveDoc() != nullptr ? pGetActiveDoc()->pGetRoofPlaneAr() : nullptr;
        for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
            n += pPlanes->pGetPlane(i)->nGetSurfaceCount();
    });
    return n;
}

// -1 stands for no open project and keeps it apart from a project without roof planes, which gives
// 0.
INT_PTR nRoofPlanes(CKvScenario& s)
{
    INT_PTR n = -1;
    s.OnUi([&] { n = pGetActiveDoc() != nullptr ? pGetActiveDoc()->pGetRoofPlaneAr()->GetSize() : -1; });
    return n;
}
} // namespace roofscenario

TEST(Roof, AutomaticRoofSurfacesAutoFrameAndAnEditedTrussKeptInTheExportedPackage)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofMainRoad", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nPlanesBefore = nRoofPlanes(s);
        const size_t nTrussesBefore = aTrussFacts(s).size();

        s.Step("Roof > Automatic roof surfaces, OK with the overhang and angle offered");
        s.ChooseMenu("Roof>Automatic roof surfaces");
        HWND hDlg = s.WaitForDialog(DLG_AUTO_PLANES);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_AUTO_PLANES);
        s.Step("Type the eaves height 2400");
        s.WaitUntil([] { return strPrompt().Find("Specify ref.point for height") == 0; }, "the height is asked for");
        vTypeInput(s, "2400");
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "the command is done and selecting is back");
        // Only growth is asked for: how many planes the command makes depends on the outer walls,
        // while the later comparison uses the exact count taken after it.
        EXPECT_GT(nRoofPlanes(s), nPlanesBefore) << "roof surfaces over the outer walls";
        s.Screenshot("automatic-roof-surfaces");

        s.Step("Truss > AutoFrame...: the program offers no truss macro for the roof areas and stays usable");
        s.ChooseMenu("Truss>AutoFrame...");
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "selecting is back");
        // The house keeps the trusses it came with, so the facts compared after the export
        // describe those and nothing AutoFrame might have added.
        EXPECT_EQ(aTrussFacts(s).size(), nTrussesBefore);

        s.Step("Click T3 in the truss list, Object > Properties, give it the group G3");
        POINT pt {};
        const HWND hTree = hTreeLeaf(s, "T3", pt);
        s.Click(hTree, pt);
        s.WaitUntil([] { return strSelectedDesignNames() == "T3"; }, "T3 is selected");
        s.ChooseMenu("Object>Properties");
        HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
        s.TypeInto(hSheet, IDC_GROUP, "G3");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_SHEET);
        s.WaitUntil([] { return pTrussNamed("T3")->m_strGroup == "G3"; }, "T3 is in group G3");
        // Taken after the group edit and after the automatic surfaces, so both changes are part of
        // what the exported package has to give back. Taken earlier, the list would not hold G3
        // and the comparison would fail for T3.
        const std::vector<TrussFacts> edited = aTrussFacts(s);
        const INT_PTR nPlanesEdited = nRoofPlanes(s);

        s.Step("File > Export... as a viewer package");
        const std::filesystem::path exported = pathScenarioOutputFolder("roofed-house") / "roofed-house.kqv";
        s.Step("File > Close without saving, then open the exported package");
        vExportCloseAndReopen(s, exported);

        s.Step("The package holds the roof and the same trusses with their values");
        EXPECT_EQ(nRoofPlanes(s), nPlanesEdited);
        const std::vector<TrussFacts> reopened = aTrussFacts(s);
        // Has to stop the test and not merely report, as the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(reopened.size(), edited.size());
        for (size_t i = 0; i < edited.size(); ++i)
        {
            // Names the truss in any failure of this turn, so that a wrong point or group can be
            // traced without counting indices.
            SCOPED_TRACE(static_cast<LPCTSTR>(edited[i].strName));
            EXPECT_EQ(reopened[i].strName, edited[i].strName);
            EXPECT_TRUE(reopened[i].pt0.bNear2D(edited[i].pt0));
            EXPECT_TRUE(reopened[i].pt1.bNear2D(edited[i].pt1));
            EXPECT_EQ(reopened[i].strGroup, edited[i].strGroup);
        }
        s.Screenshot("reopened");
        vExitDiscardingChanges(s);
    });
}

TEST(Roof, InTheNewInterfaceTheGableIsEditedOnTheComponentsPage)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenarioInNewInterface("RoofSurfaceMacroPage", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        // Explains the way this test goes: without a menu bar the commands are reached through the
        // toolbar's tabs and buttons, not through ChooseMenu.
        s.OnUi([] { EXPECT_EQ(::GetMenu(AfxGetMainWnd()->GetSafeHwnd()), nullptr) << "no menu bar with a project open"; });

        s.Step("The toolbar's Roof group, Plane macro: the gable's page covers the dialog");
        s.ClickTab(s.MainWindow(), "Roof");
        s.ClickButton(s.MainWindow(), "Plane macro");
        HWND hDlg = s.WaitForDialog(DLG_ROOF_SURFACE_MACRO);
        // The dialog can be up before its page is. Waiting for an element of the page makes sure
        // the page is what the following checks and keys meet.
        s.WaitUntil([hDlg] { return pPageElement(hDlg, L"FinishButton") != nullptr; }, "the macro page is over the dialog");
        // The dialog and its grid still exist beneath the page, so the test asks whether the grid
        // is visible and not whether it is there.
        s.OnUi([hDlg] { EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hDlg, IDC_MACRO_GRID))) << "the page hides the grid"; });
        s.Screenshot("roof-surface-macro-page");
        s.Step("Ctrl+A while the page is up selects nothing on the plan behind it");
        // On the plan Ctrl+A would choose objects. The selection has to stay empty because the key
        // belongs to the page while the dialog is up.
        s.PressKey('A', KV_MOD_CTRL);
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 0) << "the plan window's keys wait"; });
        s.Step("Tab to the page's Finish and press Space: the gable is placed next");
        // Goes by keyboard alone: Tab brings the focus to the button and Space presses it, so the
        // test also shows that the page can be finished without the mouse.
        vTabTo(s, hDlg, L"FinishButton");
        s.PressKey(VK_SPACE);
        s.WaitForDialogGone(DLG_ROOF_SURFACE_MACRO);
        s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "the gable's first corner is asked for");
        s.Screenshot("roof-surface-macro-page-placing");
        vExitDiscardingChanges(s);
    });
}

// The toolbar's Floor group waits out of the strip until its switch brings
// it in: its buttons are the floor commands all the same.
TEST(Roof, InTheNewInterfaceTheFloorSwitchBringsTheFloorGroupWithItsCommands)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenarioInNewInterface("FloorGroup", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        s.Step("The Roof group's Floor switch: the Floor group takes the Roof group's place");
        // The Roof tab comes first, because the Floor switch stands in its group. The button
        // "Decking area" can be clicked only once the switch has brought the Floor group in.
        s.ClickTab(s.MainWindow(), "Roof");
        s.ClickButton(s.MainWindow(), "Floor");
        s.Step("The Floor group's Decking area starts drawing a decking area");
        s.ClickButton(s.MainWindow(), "Decking area");
        s.WaitUntil(
            [] {
                // Looks at the running command itself rather than at a prompt. m_pCommand may be
                // null while nothing runs, so it is tested before its number is read.
                auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
                return pMain != nullptr && pMain->m_pCommand != nullptr && pMain->m_pCommand->nCmdID == 33331;
            },
            "the decking area command runs");
        s.Screenshot("floor-group-decking-area");
        // Ends the drawing command, which would otherwise still be waiting for a point when the
        // program is asked to close.
        s.PressKey(VK_ESCAPE);
        vExitDiscardingChanges(s);
    });
}

TEST(Roof, TheRoofSurfaceMacroAndAnIndividualRoofSurfaceBesideTheHouse)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofSurfaceMacro", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nPlanesBefore = nRoofPlanes(s);
        const int nSurfacesBefore = nRoofSurfaces(s);

        s.Step("Roof > Roof surface macro... with the project set to show roof planes through flag 51 and the "
               "flag off: the command switches it on; the gable is offered first in the grid; OK takes it");
        s.OnUi([] {
            // The project setting names flag 51 as the one that shows roof planes, and the flag
            // itself is then switched off. Both have to be set before the menu is chosen, so that
            // finding the flag on afterwards can be put down to the command.
            pGetActiveDoc()->pGetCommon()->vSetInt(208, 1);
            pGetActiveKapFrame()->vSetShowFlag(51, 0);
        });
        s.ChooseMenu("Roof>Roof surface macro...");
        HWND hDlg = s.WaitForDialog(DLG_ROOF_SURFACE_MACRO);
        s.OnUi([] { EXPECT_TRUE(pGetActiveKapFrame()->bShowFlag(51)) << "the roof planes are shown"; });
        s.OnUi([hDlg] {
            // FromHandlePermanent returns the object the program itself attached to the window, so
            // the cast can find the real dialog class. FromHandle might answer with a temporary
            // plain CWnd, for which the cast would give null.
            auto* pDlg = dynamic_cast<CRPlaneMacroDlg*>(CWnd::FromHandlePermanent(hDlg));
            ASSERT_NE(pDlg, nullptr);
            // The macro on offer is told by its runtime class name, which does not depend on its
            // position in the list or on the text shown for it.
            EXPECT_STREQ(pDlg->pGetMacro(pDlg->nGetCurrentIndex())->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro1A");
            EXPECT_EQ(pDlg->pGetShownPage(), nullptr) << "the classic interface has no page over the dialog";
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hDlg, IDC_MACRO_GRID))) << "the grid holds the values";
        });
        s.Screenshot("roof-surface-macro");
        s.Step("Ctrl+A while the dialog is up selects nothing on the plan behind it");
        s.PressKey('A', KV_MOD_CTRL);
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 0) << "the plan window's keys wait"; });
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_ROOF_SURFACE_MACRO);

        s.Step("Type the three corners right of the house and the eaves height");
        // The first two points set a side of 4000 along x and the third a depth of 4000 along y.
        // This lies beside the house, so picks and counts do not mix with its own roof.
        for (LPCTSTR psz : {"12000,0", "16000,0", "16000,4000"})
        {
            s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "a corner is asked for");
            vTypeInput(s, psz);
        }
        s.WaitUntil([] { return strPrompt().Find("Specify ref.point for height") == 0; }, "the height is asked for");
        vTypeInput(s, "2400");
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "the macro is placed and selecting is back");
        EXPECT_GT(nRoofPlanes(s), nPlanesBefore);
        EXPECT_EQ(nRoofSurfaces(s), nSurfacesBefore + 2) << "the gable's two slopes";
        s.Screenshot("roof-surface-macro-placed");

        s.Step("Roof > Draw individual roof surface: base line, two corners, back to the start, slope and height");
        // Counted again after the macro, so that the next check speaks of the single surface drawn
        // here and not of the gable's two.
        const int nSurfacesMacro = nRoofSurfaces(s);
        s.ChooseMenu("Roof>Draw individual roof surface");
        for (LPCTSTR psz : {"12000,6000", "16000,6000", "16000,8000", "12000,8000", "12000,6000"})
        {
            // The prompts for the base line points and for the corners differ in wording but all
            // begin with "Specify", and so does the question for the slope. Excluding "slope"
            // leaves the questions that want a point. The fifth entry repeats the first and closes
            // the outline.
            s.WaitUntil([] { return strPrompt().Find("Specify") == 0 && strPrompt().Find("slope") < 0; },
                        "a point of the outline is asked for");
            vTypeInput(s, psz);
        }
        s.WaitUntil([] { return strPrompt().Find("Specify slope") == 0; }, "the slope is asked for");
        vTypeInput(s, "30");
        s.WaitUntil([] { return strPrompt().Find("Specify point for z-level") == 0; }, "the height is asked for");
        vTypeInput(s, "2400");
        // The command does not end with one surface but asks for the next, so the test can go
        // straight on to the second outline without the menu.
        s.WaitUntil([] { return strPrompt().Find("Specify first base line point") == 0; }, "the next surface is asked for");
        EXPECT_EQ(nRoofSurfaces(s), nSurfacesMacro + 1);
        s.OnUi([] {
            // The new surface is found by the base point typed for it, not by its index, since
            // nothing here says where in the array a new plane is placed.
            CRRoofPlaneAr* pPlanes = pGetActiveDoc()->pGetRoofPlaneAr();
            CRRoofSurface* pSurface = nullptr;
            for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
                for (int k = 0; k < pPlanes->pGetPlane(i)->nGetSurfaceCount(); ++k)
                    if (CRRoofSurface* p = pPlanes->pGetPlane(i)->pGetSurface(k);
                        p != nullptr && p->m_Base1Pnt.bNear2D(CGPoint(12000, 6000)))
                        pSurface = p;
            ASSERT_NE(pSurface, nullptr) << "a surface rises from the base line typed";
            EXPECT_NEAR(pSurface->m_dPlaneAngle, 30.0, 0.01);
            EXPECT_NEAR(pSurface->dGetBaseHeight(0), 2400.0, 0.5);
        });

        s.Step("With View > Straight lines on, a corner clicked a little off the line is taken straight, and a "
               "relative corner typed next starts from it: the outline closes on the typed base point");
        s.ChooseMenu("View>Straight lines");
        // The same menu item switches the mode on and off, so the snap flag is read back to be
        // sure which way it went.
        s.WaitUntil([] { return (pGetActiveDoc()->pGetSnapMode()->nGetFlags() & SNAP_STRAIGHT) != 0; },
                    "straight lines are on");
        const int nSurfacesStraight = nRoofSurfaces(s);
        for (LPCTSTR psz : {"12100,5000", "13500,5000", "13500,3000"})
        {
            s.WaitUntil([] { return strPrompt().Find("Specify") == 0 && strPrompt().Find("slope") < 0; },
                        "a point of the outline is asked for");
            vTypeInput(s, psz);
        }
        s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "the next corner is asked for");
        // The corner before lies at 13500,3000 and the click 40 off its line, at y 3040. Straight
        // lines pull it back to y 3000, which leaves the corner at about 12400,3000.
        s.Click(s.ActiveView(), ptAt(s, CGPoint(12400, 3040)));
        s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "the clicked corner is taken");
        // Counted from the corner as it was taken, not as it was clicked: 3000 + 2000 gives y
        // 5000, level with the base point 12100,5000. Counted from the click it would be 5040 and
        // the last edge would run askew.
        vTypeInput(s, "@0,2000");
        s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "the typed corner is taken");
        vTypeInput(s, "12100,5000");
        s.WaitUntil([] { return strPrompt().Find("Specify slope") == 0; },
                    "the outline closes on base point 1: the slope is asked for");
        vTypeInput(s, "30");
        s.WaitUntil([] { return strPrompt().Find("Specify point for z-level") == 0; }, "the height is asked for");
        vTypeInput(s, "2400");
        s.WaitUntil([] { return strPrompt().Find("Specify first base line point") == 0; }, "the next surface is asked for");
        EXPECT_EQ(nRoofSurfaces(s), nSurfacesStraight + 1);
        // Switched off again before the command ends, and the wait on the flag confirms it, so the
        // mode does not carry over into what follows.
        s.ChooseMenu("View>Straight lines");
        s.WaitUntil([] { return (pGetActiveDoc()->pGetSnapMode()->nGetFlags() & SNAP_STRAIGHT) == 0; },
                    "straight lines are off again");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "selecting is back");
        s.Screenshot("individual-roof-surface");
        vExitDiscardingChanges(s);
    });
}

namespace roofscenario
{
// The roof plane whose outline has a corner at the point, none without.
CRRoofPlane* pPlaneWithCorner(const CGPoint& p)
{
    // Both ends of each limit line are compared in plan, so it does not matter in which direction
    // the outline was drawn. Where several planes share a corner, the first in the array is
    // returned, which matters once a combined roof has been split. Missing lines are passed over.
    CRRoofPlaneAr* pPlanes = pGetActiveDoc() != nullptr ? pGetActiveDoc()->pGetRoofPlaneAr() : nullptr;
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        for (short k = 0; k < pPlane->nGetLimitLineCount(); ++k)
            if (const CRPlaneLimitLine* pLine = pPlane->m_LimitArea.pGetLine(k);
                pLine != nullptr && (pLine->m_Pnt1.bNear2D(p) || pLine->m_Pnt2.bNear2D(p)))
                return pPlane;
    }
    return nullptr;
}

// Right-click the slope arrow of the surface of the roof right of the house
// whose base starts at the point, then the object menu's conversion.
void vConvertRoofRightOfHouse(CKvScenario& s, HWND hView, const CGPoint& ptBase1)
{
    CGPoint ptShaft;
    bool bFound = false;
    s.OnUi([&] {
        // The corner 16000,4000 singles out the roof drawn beside the house, and ptBase1 then
        // picks the slope on it. A surface whose symbol has fewer than five points is passed over,
        // since the arrow's points 0 and 4 are needed.
        CRRoofPlane* pPlane = pPlaneWithCorner({16000, 4000});
        for (int i = 0; pPlane != nullptr && i < pPlane->nGetSurfaceCount(); ++i)
            if (CRRoofSurface* p = pPlane->pGetSurface(i); p->m_Base1Pnt.bNear2D(ptBase1) && p->m_aSymbol1.GetSize() >= 5)
            {
                // The symbol's points count from m_Symbol1Pos, so that is added at the end. With a
                // shaft from 0,0 to 0,800 and the symbol at 14000,300, a quarter of the way gives
                // 14000,500. This point lies on the shaft and clear of its tail and its head.
                const CGPoint& a = p->m_aSymbol1[0];
                const CGPoint& b = p->m_aSymbol1[4];
                ptShaft = CGPoint(a.x + (b.x - a.x) / 4.0 + p->m_Symbol1Pos.x, a.y + (b.y - a.y) / 4.0 + p->m_Symbol1Pos.y);
                bFound = true;
            }
    });
    // A failed ASSERT returns from this helper only, not from the test that called it. It stops a
    // right click at 0,0, where ptShaft would still be.
    ASSERT_TRUE(bFound) << "a surface with a slope arrow rises from the base point";
    const POINT ptArrow = ptAt(s, ptShaft);
    vPlanFollowsPointer(s, hView, ptArrow);
    s.Click(hView, ptArrow, KV_BUTTON_RIGHT);
    s.ChoosePopupItem("Convert combined surfaces into individual surfaces.");
}
} // namespace roofscenario

TEST(Roof, CombinedRoofSurfacesAHipInsertedAtTheirGableAndATrussRegion)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofCombined", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);

        s.Step("Roof > Draw combined roof surfaces right of the house: two 30 degree eaves, two gables, "
               "the last corner again to close, Escape for the closing gable, eaves height 2400");
        s.ChooseMenu("Roof>Draw combined roof surfaces");
        // One row for each question, in the order the command asks. A slope belongs to the edge
        // just drawn: 30 to the south eaves, 90 to the east gable, 30 to the north eaves. Giving
        // 12000,4000 a second time ends the outline, and the command draws the last edge back to
        // 12000,0 itself.
        const struct
        {
            LPCTSTR pszPrompt;
            LPCTSTR pszEntry;
        } aEntries[] = {
            {"Specify point", "12000,0"},    {"Specify point", "16000,0"},    {"Specify slope", "30"},
            {"Specify point", "16000,4000"}, {"Specify slope", "90"},         {"Specify point", "12000,4000"},
            {"Specify slope", "30"},         {"Specify point", "12000,4000"},
        };
        for (const auto& e : aEntries)
        {
            s.WaitUntil([&] { return strPrompt().Find(e.pszPrompt) == 0; }, e.pszPrompt);
            vTypeInput(s, e.pszEntry);
        }
        s.WaitUntil([] { return strPrompt().Find("Specify slope") == 0; }, "the closing edge's slope is asked for");
        // At this question Escape does not break the command off. It leaves the closing edge
        // without a slope, which makes it the second gable, and the command goes on to the height.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return strPrompt().Find("Specify point for z-level") == 0; }, "the height is asked for");
        vTypeInput(s, "2400");
        // The prompt for a first point also stood at the start of the command, so the roof itself
        // has to be on the plan as well.
        s.WaitUntil([] { return strPrompt().Find("Specify point") == 0 && pPlaneWithCorner({16000, 4000}) != nullptr; },
                    "the roof is drawn and the next one may start");
        s.OnUi([] {
            CRRoofPlane* pPlane = pPlaneWithCorner({16000, 4000});
            EXPECT_EQ(pPlane->nGetLimitLineCount(), 4);
            // Four edges but two surfaces: the edge entered at 90 degrees and the one closed with
            // Escape carry none. It is an ASSERT because the loop below reads both surfaces.
            ASSERT_EQ(pPlane->nGetSurfaceCount(), 2) << "no surfaces on the gables";
            for (int i = 0; i < 2; ++i)
            {
                EXPECT_NEAR(pPlane->pGetSurface(i)->m_dPlaneAngle, 30.0, 0.01);
                EXPECT_NEAR(pPlane->pGetSurface(i)->dGetBaseHeight(0), 2400.0, 0.5);
            }
        });
        s.Screenshot("combined-roof-surfaces");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "selecting is back");

        s.Step("View > Zoom out twice: the new roof is on the screen beside the house");
        for (int i = 0; i < 2; ++i)
            s.ChooseMenu("View>Zoom out");
        const HWND hView = hPlan(s);
        // The corner at 16000,7000 belongs to the truss region drawn later, so once it is in view
        // the whole test has room on the screen. Should there be no active plan view, ptInView
        // gives 0,0, which the comparison with 0 turns down.
        s.WaitUntil(
            [&] {
                RECT rc {};
                ::GetClientRect(hView, &rc);
                const POINT pt = ptInView({16000, 7000});
                return pt.x > 0 && pt.x < rc.right && pt.y > 0 && pt.y < rc.bottom;
            },
            "the plan shows the new roof's far corner");

        s.Step("Right-click the south slope arrow of the new roof, Convert combined surfaces into individual surfaces.: "
               "each slope stands on a plane of its own; Undo makes them one plane again");
        const INT_PTR nPlanesCombined = nRoofPlanes(s);
        const int nSurfacesCombined = nRoofSurfaces(s);
        vConvertRoofRightOfHouse(s, hView, {12000, 0});
        // One plane with two surfaces becomes two planes with one surface each: one plane more,
        // while the number of surfaces checked below stays the same.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetRoofPlaneAr()->GetSize() == nPlanesCombined + 1; },
                    "the new roof's two slopes stand on two planes");
        s.OnUi([&] {
            EXPECT_EQ(pPlaneWithCorner({16000, 4000})->nGetSurfaceCount(), 1);
            EXPECT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 0);
        });
        EXPECT_EQ(nRoofSurfaces(s), nSurfacesCombined) << "no surface is lost or added";
        s.Screenshot("individual-surfaces");
        s.ChooseMenu("Edit>Undo");
        // Undo has to restore both the number of planes and, as checked next, the two surfaces on
        // the one plane. The hip that follows is inserted at the gable of the combined roof, so it
        // needs this state.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetRoofPlaneAr()->GetSize() == nPlanesCombined; },
                    "Undo gives the combined plane back");
        s.OnUi([] { EXPECT_EQ(pPlaneWithCorner({16000, 4000})->nGetSurfaceCount(), 2); });

        s.Step("Roof > Insert roof surface: click the east gable's lower corner, then its upper corner");
        s.ChooseMenu("Roof>Insert roof surface");
        s.WaitUntil([] { return strPrompt().Find("Specify first base line point") == 0; }, "the first point is asked for");
        // The pointer comes to the corner before the click, as a hand's
        // does: the first release after a menu takes the point the plan
        // followed the pointer to.
        const POINT ptLower = ptAt(s, {16000, 0});
        vPlanFollowsPointer(s, hView, ptLower);
        s.Click(hView, ptLower);
        s.WaitUntil([] { return strPrompt().Find("Specify second base line point") == 0; },
                    "the corner starts the surface's base");
        s.Click(hView, ptAt(s, {16000, 4000}));
        s.WaitUntil([] { return strPrompt().Find("Specify first base line point") == 0; }, "the next surface may start");
        s.OnUi([] {
            CRRoofPlane* pPlane = pPlaneWithCorner({16000, 4000});
            // The inserted surface comes after the two slopes, at index 2, and the lines below
            // read it from there. The ASSERT guards that index.
            ASSERT_EQ(pPlane->nGetSurfaceCount(), 3) << "the gable carries a hip now";
            CRRoofSurface* pHip = pPlane->pGetSurface(2);
            EXPECT_TRUE(pHip->m_Base1Pnt.bNear2D(CGPoint(16000, 0)));
            EXPECT_NEAR(pHip->dGetBaseHeight(0), 2400.0, 0.5) << "the hip starts at the eaves";
            EXPECT_GT(pHip->m_dPlaneAngle, 0.0);
        });
        s.Screenshot("inserted-roof-surface");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "selecting is back");

        // The hip's second base point was clicked at this zoom a little off
        // the gable's corner, onto the north eaves: its base runs along no
        // one edge, so the hip can have no plane of its own.
        s.Step("Convert combined surfaces into individual surfaces. again: the two slopes stand on planes of their own, "
               "the inserted hip, which cannot stand alone, stays on the combined plane");
        const int nSurfacesWithHip = nRoofSurfaces(s);
        vConvertRoofRightOfHouse(s, hView, {12000, 0});
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0 && strPrompt().Find("Select") == 0; },
                    "the command is done");
        // Here the count grows by two, not by one as before: both slopes move to new planes and
        // the combined plane stays for the hip. That makes three planes with one surface each
        // where one plane had three.
        EXPECT_EQ(nRoofPlanes(s), nPlanesCombined + 2);
        s.OnUi([] { EXPECT_EQ(pPlaneWithCorner({16000, 4000})->nGetSurfaceCount(), 1) << "the hip alone"; });
        EXPECT_EQ(nRoofSurfaces(s), nSurfacesWithHip) << "no surface is lost";

        s.Step("Roof > Draw truss region above it, closed on its first corner; OK takes the offered spacing");
        const size_t nTrussesBefore = aTrussFacts(s).size();
        s.ChooseMenu("Roof>Draw truss region");
        for (LPCTSTR psz : {"12000,5000", "16000,5000", "16000,7000", "12000,7000", "12000,5000"})
        {
            // The first corner is asked for with one wording and the following ones with another,
            // so either is accepted. The fifth entry is the first corner again and closes the
            // region of 4000 by 2000.
            s.WaitUntil([] { return strPrompt().Find("Specify point") == 0 || strPrompt().Find("To point") == 0; },
                        "a corner of the region is asked for");
            vTypeInput(s, psz);
        }
        HWND hDlg = s.WaitForDialog(DLG_TRUSS_REGION);
        s.Screenshot("truss-region-dialog");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_TRUSS_REGION);
        s.WaitUntil([&] { return size_t(pGetActiveDoc()->pGetTrussAr()->GetSize()) > nTrussesBefore; },
                    "the region is filled with trusses");
        // The region starts at y 5000, so a first point beyond 4500 tells its trusses from those
        // of the house. They run along x, the direction of the region's first side, over its full
        // 4000, and lie strictly between 5000 and 7000, none on the border.
        for (const TrussFacts& t : aTrussFacts(s))
            if (t.pt0.y > 4500)
            {
                SCOPED_TRACE(static_cast<LPCTSTR>(t.strName));
                EXPECT_NEAR(t.pt0.y, t.pt1.y, 0.5) << "parallel to the first side";
                EXPECT_GT(t.pt0.y, 5000.0);
                EXPECT_LT(t.pt0.y, 7000.0);
                EXPECT_NEAR(std::fabs(t.pt1.x - t.pt0.x), 4000.0, 0.5) << "across the whole region";
            }
        s.Screenshot("truss-region");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "selecting is back");

        vExitDiscardingChanges(s);
    });
}

TEST(Roof, ARightClickOnASlopeArrowSelectsItsRoofSurfaceAlone)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofArrowPick", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        // The pointers are kept over the loop, which is possible because the steps below only
        // select and change nothing in the roof.
        std::vector<CRRoofSurface*> aSurfaces;
        s.OnUi([&] {
            CRRoofPlaneAr* pPlanes = pGetActiveDoc()->pGetRoofPlaneAr();
            for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
                for (int n = 0; n < pPlanes->pGetPlane(i)->nGetSurfaceCount(); ++n)
                    if (CRRoofSurface* p = pPlanes->pGetPlane(i)->pGetSurface(n); p->m_aSymbol1.GetSize() >= 5)
                        aSurfaces.push_back(p);
        });
        ASSERT_GE(aSurfaces.size(), 2u) << "the gable house has two roof surfaces with slope arrows";
        const HWND hView = hPlan(s);
        for (CRRoofSurface* pSurface : aSurfaces)
        {
            s.Step("Right-click the shaft of a roof surface's slope arrow, a quarter along it from its tail");
            CGPoint ptShaft;
            s.OnUi([&] {
                const CGPoint& a = pSurface->m_aSymbol1[0];
                const CGPoint& b = pSurface->m_aSymbol1[4];
                // The same quarter point as in vConvertRoofRightOfHouse, for a surface that is
                // already known and need not be looked up by its base.
                ptShaft = CGPoint(a.x + (b.x - a.x) / 4.0 + pSurface->m_Symbol1Pos.x,
                                  a.y + (b.y - a.y) / 4.0 + pSurface->m_Symbol1Pos.y);
            });
            const POINT pt = ptAt(s, ptShaft);
            vPlanFollowsPointer(s, hView, pt);
            s.Click(hView, pt, KV_BUTTON_RIGHT);
            s.WaitUntil(
                [&] {
                    // The number is checked as well as the object: the trusses and the other slope
                    // lie close by, and a selection that holds them too would not do.
                    CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
                    return pSel->GetSize() == 1 && pSel->GetAt(0) == pSurface;
                },
                "the right click selects the arrow's roof surface alone");
            s.Screenshot("arrow-selects-surface");
            // Two keys for two things: the first is taken by the object menu that the right click
            // opened, the second reaches the plan and clears the selection. The next turn needs
            // both done.
            s.PressKey(VK_ESCAPE);
            s.PressKey(VK_ESCAPE);
            s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; },
                        "Escape closes the menu and clears the selection");
        }
        vExitDiscardingChanges(s);
    });
}

namespace roofscenario
{
// The design file's geometry section, which every design command writes
// before it would hand the truss over: -1 while it is not there.
int nDesignSupports(const CString& strFile) { return int(GetPrivateProfileInt("Geo_KAP", "Sup_No", -1, strFile)); }

// No box, sheet or dialog of the program is up and the main window takes
// input.
bool bProgramUsable()
{
    // A modal dialog disables the main window while it is up, so an enabled window shows that none
    // is waiting. The prompt adds that no command is still asking.
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && ::IsWindowEnabled(pMain->m_hWnd) && strPrompt().Find("Select") == 0;
}
} // namespace roofscenario

TEST(Roof, TheDesignCommandsWithoutADesignProgramWriteTheDesignFileAndLeaveTheProgramUsable)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofDesignCommands", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        int nShot = 0;
        // The number is raised before it is used, so the pictures start at 1. Both loops share the
        // counter, which gives the five commands the numbers 1 to 5 in the order they run.
        const auto vShot = [&] {
            CString str;
            str.Format("design-command-%d", ++nShot);
            s.Screenshot(str);
        };
        // The mark serves both as the leaf's label and as the design name expected in the
        // selection, so this works for trusses where the two are the same.
        const auto vPickInList = [&](const CString& strMark) {
            POINT pt {};
            const HWND hTree = hTreeLeaf(s, strMark, pt);
            s.Click(hTree, pt);
            s.WaitUntil([&] { return strSelectedDesignNames() == strMark; }, "the truss alone is selected");
        };

        CString strFile;
        s.OnUi([&] { strFile = pTrussNamed("T3")->GetDesignFileName(pGetActiveDoc()); });
        ASSERT_FALSE(strFile.IsEmpty());
        for (LPCTSTR pszMenu : {"Truss>New", "Truss>Open", "Truss>Design"})
        {
            s.Step(CString("Click T3 in the truss list, then ") + pszMenu + ": T3's design file is written");
            vPickInList("T3");
            // A null key removes the whole section from the file, after which nDesignSupports
            // falls back to -1. Without this the section left by the previous command would meet
            // the wait below, and a command that wrote nothing would pass.
            s.OnUi([&] { WritePrivateProfileString("Geo_KAP", nullptr, nullptr, strFile); });
            ASSERT_EQ(nDesignSupports(strFile), -1);
            s.ChooseMenu(pszMenu);
            // At least two supports are asked for, not merely a value other than -1: a section
            // with no supports entered would not describe a truss resting on the walls.
            s.WaitUntil([&] { return nDesignSupports(strFile) >= 2; }, "T3's design file is written with its supports");
            s.WaitUntil([] { return bProgramUsable(); }, "nothing waits for an answer and selecting is back");
            vShot();
        }

        // AutoNew and AutoNew+Design create the trusses the design program
        // has not got yet: a truss drawn now.
        double x = 11200.0;
        // The second truss is drawn 600 further east, at 11800 after 11200, so it does not lie on
        // the first. Each command needs a truss of its own, because the first already has its
        // design file once AutoNew has run.
        for (LPCTSTR pszMenu : {"Truss>AutoNew", "Truss>AutoNew+Design"})
        {
            s.Step(CString("Truss > Draw truss east of the house, OK; click it in the list, then ") + pszMenu);
            // The plan takes the points once it is the active view again,
            // after the list had the clicks.
            const HWND hView = hPlan(s);
            RECT rcView {};
            s.OnUi([&] { ::GetClientRect(hView, &rcView); });
            s.Click(hView, POINT {rcView.right / 20, rcView.bottom / 20});
            s.ChooseMenu("Truss>Draw truss");
            s.WaitUntil([] { return strPrompt().Find("Specify point 1") == 0; }, "the first point is asked");
            s.Click(s.ActiveView(), ptPlanToView(s, x, 500));
            s.WaitUntil([] { return strPrompt().Find("Specify point 2") == 0; }, "the second point is asked");
            s.Click(s.ActiveView(), ptPlanToView(s, x, 5500));
            HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
            // The mark the sheet offers is read and used from here on, so the test does not depend
            // on which mark the program gives next.
            const CString strMark = s.GetControlText(hSheet, IDC_TRUSSMARK);
            s.ClickControl(hSheet, IDOK);
            s.WaitForDialogGone(DLG_TRUSS_SHEET);
            s.WaitUntil([&] { return pTrussNamed(strMark) != nullptr; }, "the new truss is on the plan");
            s.PressKey(VK_ESCAPE);
            s.WaitUntil([] { return strPrompt().Find("Select") == 0; }, "selecting is back");
            CString strNewFile;
            s.OnUi([&] { strNewFile = pTrussNamed(strMark)->GetDesignFileName(pGetActiveDoc()); });
            // The wait further down is for the file to appear, which says something only if it is
            // not there beforehand. Drawing the truss and pressing OK must therefore not write it.
            ASSERT_EQ(GetFileAttributes(strNewFile), INVALID_FILE_ATTRIBUTES) << "a drawn truss has no design file yet";
            vPickInList(strMark);
            s.ChooseMenu(pszMenu);
            s.WaitUntil([&] { return GetFileAttributes(strNewFile) != INVALID_FILE_ATTRIBUTES; },
                        "the new truss's design file is written");
            s.WaitUntil([] { return bProgramUsable(); }, "nothing waits for an answer and selecting is back");
            vShot();
            x += 600.0;
        }
        vExitDiscardingChanges(s);
    });
}

namespace roofscenario
{
// The PAGE_ numbers are not dialogs of their own but pages within a sheet. They are turned into a
// tab index by nSheetTabOf. IDC_ATTIC is found on the settings' main page and on the truss sheet's
// Autofit page alike, so the page has to be in front before the box is looked for.
enum : UINT
{
    DLG_TRUSS_SETTINGS = 266,
    PAGE_MAIN_SETTINGS = 382,
    PAGE_AUTOFIT = 375,
    IDC_ATTIC = 1526,
    IDC_DRAW_FLOOR_JOISTS = 1717,
};

// The tab of that page clicked, then a click on each box that is not ticked
// yet: a click on a ticked box would clear it.
void vTickOnPage(CKvScenario& s, HWND hSheet, UINT nTemplate, std::initializer_list<int> aIDs)
{
    const int nTab = nSheetTabOf(s, hSheet, nTemplate);
    // Leaves this helper only when the page is missing. The caller goes on, with the failure
    // already recorded.
    ASSERT_GE(nTab, 0) << "the sheet has page " << nTemplate;
    vClickSheetTab(s, hSheet, nTab);
    for (int nID : aIDs)
    {
        // The boxes lie on the page, which is itself a child of the sheet, so they are searched
        // for among all descendants and not just among the direct children. A box is waited for
        // until it is both visible and enabled, as a click before that would have no effect.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSheet)->GetDescendantWindow(nID);
                          return p != nullptr && p->IsWindowVisible() && p->IsWindowEnabled(); },
                    "the box can be ticked");
        bool bTicked = false;
        s.OnUi([&] { bTicked = static_cast<CButton*>(CWnd::FromHandle(hSheet)->GetDescendantWindow(nID))->GetCheck() == BST_CHECKED; });
        if (!bTicked)
            s.ClickControl(hSheet, nID);
        // Checks the outcome in either case, whether the box was clicked or found ticked, before
        // the next box is looked at.
        s.WaitUntil([&] { return static_cast<CButton*>(CWnd::FromHandle(hSheet)->GetDescendantWindow(nID))->GetCheck() == BST_CHECKED; },
                    "the box is ticked");
    }
}

// The joists of the beam family lying between two x positions, along y.
std::vector<CRTruss*> aJoistsBetween(double x0, double x1)
{
    // Both limits are exclusive, so the trusses standing at x0 and x1 themselves do not count.
    // Only the first point's x is tested, which is enough for joists that run along y.
    std::vector<CRTruss*> a;
    CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (CRTruss* p = pTrusses->pGetTruss(i); p->m_Type.m_nFamily == 2 && p->m_Pnt[0].x > x0 && p->m_Pnt[0].x < x1)
            a.push_back(p);
    return a;
}
} // namespace roofscenario

// With attic trusses and floor joists drawn on the layout, two neighbouring
// attic trusses get an intermediate floor joist between them from the
// object menu; it is one undo step.
TEST(Roof, IntermediateFloorJoistsBetweenTwoAtticTrussesFromTheObjectMenu)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofInterJoists", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        namespace r = roofscenario;
        r::vOpenHouse(s);
        const CString strLeft = "T10", strRight = "T11";
        double xLeft = 0.0, xRight = 0.0;
        INT_PTR nBefore = 0;
        s.OnUi([&] {
            xLeft = r::pTrussNamed(strLeft)->m_Pnt[0].x;
            xRight = r::pTrussNamed(strRight)->m_Pnt[0].x;
            nBefore = pGetActiveDoc()->pGetTrussAr()->GetSize();
        });
        // The later figures rest on this spacing, so a sample house with other centres stops the
        // test here instead of failing with puzzling positions.
        ASSERT_NEAR(xRight - xLeft, 600.0, 0.5) << "neighbours at 600 centres";

        s.Step("Settings > Settings truss..., Main: Attic and Draw int. floor joist on layout; OK");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(r::DLG_TRUSS_SETTINGS);
        r::vTickOnPage(s, hSettings, r::PAGE_MAIN_SETTINGS, {r::IDC_ATTIC, r::IDC_DRAW_FLOOR_JOISTS});
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(r::DLG_TRUSS_SETTINGS);

        s.Step("T10 and T11 picked in the truss list; their sheet's Autofit page: Attic; OK");
        POINT pt {};
        HWND hTree = r::hTreeLeaf(s, strLeft, pt);
        s.Click(hTree, pt);
        r::hTreeLeaf(s, strRight, pt);
        s.Click(hTree, pt, KV_BUTTON_LEFT, KV_MOD_CTRL);
        s.WaitUntil([&] { return r::strSelectedDesignNames() == strLeft + "," + strRight; }, "both are selected");
        const HWND hPlan = r::hPlan(s);
        // The right click falls on one of the two selected trusses and so keeps them both, and the
        // Attic box ticked in the sheet goes to both.
        s.Click(hPlan, r::ptOnTruss(s, strRight), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hSheet = s.WaitForDialog(r::DLG_TRUSS_SHEET);
        r::vTickOnPage(s, hSheet, r::PAGE_AUTOFIT, {r::IDC_ATTIC});
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(r::DLG_TRUSS_SHEET);
        // The truss's bHasDormer is what the Attic box shows up in. Both have to report it before
        // the intermediate joists are asked for.
        s.WaitUntil([&] { return r::pTrussNamed(strLeft)->bHasDormer() && r::pTrussNamed(strRight)->bHasDormer(); },
                    "both are attic trusses");

        s.Step("Both picked again in the list; right-click T11 on the plan: Intermediate floor joists; one joist "
               "per gap, no overhang");
        hTree = r::hTreeLeaf(s, strLeft, pt);
        s.Click(hTree, pt);
        r::hTreeLeaf(s, strRight, pt);
        s.Click(hTree, pt, KV_BUTTON_LEFT, KV_MOD_CTRL);
        s.WaitUntil([&] { return r::strSelectedDesignNames() == strLeft + "," + strRight; }, "both are selected");
        s.Click(hPlan, r::ptOnTruss(s, strRight), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Intermediate floor joists");
        s.WaitUntil([] { return r::strPrompt().Find("Number of intermediate floor joists") == 0; }, "the count is asked");
        r::vTypeInput(s, "1");
        s.WaitUntil([] { return r::strPrompt().Find("Overhang") == 0; }, "the overhang is asked");
        r::vTypeInput(s, "0");
        s.WaitUntil([&] { return !r::aJoistsBetween(xLeft, xRight).empty(); }, "a joist between the two trusses");
        s.Screenshot("intermediate-joist");
        s.OnUi([&] {
            const std::vector<CRTruss*> aJoists = r::aJoistsBetween(xLeft, xRight);
            ASSERT_EQ(aJoists.size(), 1U);
            CRTruss* pJoist = aJoists[0];
            // Counted over the whole project, so a joist placed anywhere else, outside the gap
            // looked at, would also show.
            EXPECT_EQ(pGetActiveDoc()->pGetTrussAr()->GetSize(), nBefore + 1) << "one gap, one joist";
            // Halfway across the clear gap between the two trusses' faces,
            // which lies halfway between their centre lines.
            EXPECT_NEAR(pJoist->m_Pnt[0].x, (xLeft + xRight) / 2, 0.5);
            // Both ends are compared with the same x, which shows that the joist runs parallel to
            // the trusses. At 600 centres it lies 300 from either.
            EXPECT_NEAR(pJoist->m_Pnt[1].x, (xLeft + xRight) / 2, 0.5);
            EXPECT_EQ(pJoist->m_Type.m_nVariant, 2) << "a beam of the intermediate joist kind";
            EXPECT_FALSE(pJoist->m_strMark.IsEmpty()) << "the joist has a mark";
            // It runs across the walls it bears on, no further with no overhang.
            EXPECT_NEAR(std::fabs(pJoist->m_Pnt[1].y - pJoist->m_Pnt[0].y), 6000.0, 200.0);
        });

        s.Step("Edit > Undo takes the joist away");
        s.ChooseMenu("Edit>Undo");
        // A single Undo has to be enough, which shows that placing the joist was recorded as one
        // step.
        s.WaitUntil([&] { return r::aJoistsBetween(xLeft, xRight).empty(); }, "no joist between them");

        s.Step("Again on both: the count offered is the one given before; two joists per gap share one mark");
        hTree = r::hTreeLeaf(s, strLeft, pt);
        s.Click(hTree, pt);
        r::hTreeLeaf(s, strRight, pt);
        s.Click(hTree, pt, KV_BUTTON_LEFT, KV_MOD_CTRL);
        s.WaitUntil([&] { return r::strSelectedDesignNames() == strLeft + "," + strRight; }, "both are selected");
        s.Click(hPlan, r::ptOnTruss(s, strRight), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Intermediate floor joists");
        s.WaitUntil([] { return r::strPrompt().Find("Number of intermediate floor joists") == 0; }, "the count is asked");
        CString strCountPrompt;
        s.OnUi([&] { strCountPrompt = r::strPrompt(); });
        // The prompt carries the value offered in brackets. Undo took the joist away but not the
        // count given for it, so 1 is still on offer.
        EXPECT_GE(strCountPrompt.Find("(1)"), 0) << "the count given last time: " << (LPCTSTR)strCountPrompt;
        r::vTypeInput(s, "2");
        s.WaitUntil([] { return r::strPrompt().Find("Overhang") == 0; }, "the overhang is asked");
        r::vTypeInput(s, "0");
        s.WaitUntil([&] { return r::aJoistsBetween(xLeft, xRight).size() == 2; }, "two joists between the trusses");
        s.OnUi([&] {
            std::vector<CRTruss*> aJoists = r::aJoistsBetween(xLeft, xRight);
            // Put in order from left to right, because the array follows the order of the
            // project's trusses, which need not be that of their positions.
            std::sort(aJoists.begin(), aJoists.end(), [](CRTruss* a, CRTruss* b) { return a->m_Pnt[0].x < b->m_Pnt[0].x; });
            // The clear gap between the faces split in three.
            const double dFace = (xRight - xLeft - 45.0) / 3.0;
            // The trusses are 45 thick, 22.5 to either side of the centre line. At 600 centres the
            // clear gap is 555, and a third of it 185, so the joists lie 207.5 and 392.5 from the
            // left truss's centre line, and not at 200 and 400.
            EXPECT_NEAR(aJoists[0]->m_Pnt[0].x, xLeft + 22.5 + dFace, 0.5);
            EXPECT_NEAR(aJoists[1]->m_Pnt[0].x, xLeft + 22.5 + 2 * dFace, 0.5);
            EXPECT_EQ(aJoists[0]->m_strMark, aJoists[1]->m_strMark) << "joists of one length share a mark";
        });
        vExitDiscardingChanges(s);
    });
}

// A truss's ceiling level on its Autofit page, typed with the "Global" box
// cleared and then ticked: the level counts from the wall under the truss,
// then stands by itself.
TEST(Roof, TheAutofitPagesGlobalBoxKeepsTheCeilingLevelOverTheWallUnderTheTrussOrByItself)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofCeilingGlobal", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        namespace r = roofscenario;
        constexpr int IDC_CEILING_LEVEL = 1456, IDC_GLOBAL = 1492;
        r::vOpenHouse(s);
        double dHit = 0.0;
        bool bHit = false;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            // Gives the level of the wall under T2, which the first pass expects to be added to
            // the typed 300. That T2 meets a wall at all is asserted, as the sum would otherwise
            // mean nothing.
            bHit = r::pTrussNamed("T2")->bGetLowestHit(pDoc, *pDoc->pGetWallAr(), dHit);
        });
        ASSERT_TRUE(bHit) << "T2 rests on the walls";
        const POINT ptT2 = r::ptOnTruss(s, "T2");
        const HWND hPlan = r::hPlan(s);
        // One row per pass, differing only in the state wanted for the Global box. Since both
        // passes type the same 300, any difference in the ceiling level comes from that box.
        struct Pass
        {
            const char* pszStep;
            UINT nGlobal;
            const char* pszShot;
        } aPasses[] = {
            {"T2's Properties, Autofit page: ceiling level 300, Global cleared; OK", BST_UNCHECKED, "autofit-over-the-wall"},
            {"T2's Properties again, Autofit page: ceiling level 300, Global ticked; OK", BST_CHECKED, "autofit-global"},
        };
        for (const Pass& p : aPasses)
        {
            s.Step(p.pszStep);
            POINT pt {};
            HWND hTree = r::hTreeLeaf(s, "T2", pt);
            s.Click(hTree, pt);
            s.WaitUntil([] { return r::strSelectedDesignNames() == "T2"; }, "T2 is selected");
            s.Click(hPlan, ptT2, KV_BUTTON_RIGHT);
            s.ChoosePopupItem("Properties");
            HWND hSheet = s.WaitForDialog(r::DLG_TRUSS_SHEET);
            const int nTab = nSheetTabOf(s, hSheet, r::PAGE_AUTOFIT);
            ASSERT_GE(nTab, 0) << "the sheet has its Autofit page";
            vClickSheetTab(s, hSheet, nTab);
            // Read on the program's own thread (the waits run there).
            auto nGlobalOnUi = [&] {
                // Has to be called on the program's side. A missing box gives BST_INDETERMINATE,
                // which is neither of the two states wanted, so it cannot be taken for one of
                // them.
                auto* pBox = static_cast<CButton*>(CWnd::FromHandle(hSheet)->GetDescendantWindow(IDC_GLOBAL));
                return pBox != nullptr ? UINT(pBox->GetCheck()) : UINT(BST_INDETERMINATE);
            };
            s.WaitUntil([&] { CWnd* pBox = CWnd::FromHandle(hSheet)->GetDescendantWindow(IDC_GLOBAL);
                              return pBox != nullptr && pBox->IsWindowVisible() && pBox->IsWindowEnabled(); },
                        "the Global box can be clicked");
            s.TypeInto(hSheet, IDC_CEILING_LEVEL, "300");
            UINT nShown = BST_INDETERMINATE;
            s.OnUi([&] { nShown = nGlobalOnUi(); });
            // A click turns the box over, so it is sent only when the box shows the other state.
            // The wait that follows covers both cases.
            if (nShown != p.nGlobal)
                s.ClickControl(hSheet, IDC_GLOBAL);
            s.WaitUntil([&] { return nGlobalOnUi() == p.nGlobal; }, "the Global box shows the state wanted");
            s.Screenshot(p.pszShot);
            s.ClickControl(hSheet, IDOK);
            s.WaitForDialogGone(r::DLG_TRUSS_SHEET);
            s.OnUi([&] {
                CRTruss* pT2 = r::pTrussNamed("T2");
                EXPECT_DOUBLE_EQ(pT2->m_dSupportLevel, 300.0);
                // The truss stores the typed 300 in both passes, and the box decides how it is
                // read. With a wall level of 2400, say, the cleared box gives a ceiling at 2700
                // and the ticked one at 300.
                EXPECT_NEAR(dGetCeilingLevel(pGetActiveDoc(), pT2), p.nGlobal == BST_CHECKED ? 300.0 : 300.0 + dHit, 1e-6)
                    << p.pszStep;
            });
        }
        vExitDiscardingChanges(s);
    });
}

namespace roofscenario
{
enum : UINT
{
    PAGE_DESIGN_CODE = 269,
    IDC_DESIGN_CODE = 1159,
    DLG_CODE_INFO = 344,
    ID_GO_BACK = 32801,
    DLG_OPENING = 491,
    IDC_OPENING_SITE_CUT = 1622,
};

// The dormer openings of the active project.
INT_PTR nDormerOpenings()
{
    // The array may hold openings that are not dormers and objects of other classes. The cast
    // drops the latter and m_bDormer the former.
    INT_PTR n = 0;
    CRObAr* pOpenings = pGetActiveDoc()->pGetOpeningAr();
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
        if (auto* p = dynamic_cast<CROpening*>(pOpenings->GetAt(i)); p != nullptr && p->m_bDormer)
            ++n;
    return n;
}
} // namespace roofscenario

// Under a British design code the dormer wizard takes the dormer as a
// rectangle in the main roof: it makes a dormer opening there, then the
// dormer's roof over it, and goes on to the next dormer until Escape.
TEST(Roof, TheDormerWizardUnderABritishCodeOpensTheRoofForItsDormer)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofUKDormer", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        namespace r = roofscenario;
        r::vOpenHouse(s);

        s.Step("The design program's system folder holds a British code file");
        // Has to come before the settings sheet is opened, since the code is chosen by its name
        // from the list there. The 3 given here is the number read back from the project as its
        // design code.
        s.OnUi([] { vInstallDesignCodeFile("gb", 3, "British test code"); });

        s.Step("Settings > Settings truss..., Code: the British code; OK");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(r::DLG_TRUSS_SETTINGS);
        const int nTab = nSheetTabOf(s, hSettings, r::PAGE_DESIGN_CODE);
        ASSERT_GE(nTab, 0);
        vClickSheetTab(s, hSettings, nTab);
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(r::IDC_DESIGN_CODE);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the code page shows");
        s.SelectComboItem(hSettings, r::IDC_DESIGN_CODE, "British test code");
        s.ClickControl(hSettings, IDOK);
        // The project has trusses: leaving the page says the new code is
        // for new trusses only.
        HWND hInfo = s.WaitForDialog(r::DLG_CODE_INFO);
        s.ClickControl(hInfo, IDOK);
        s.WaitForDialogGone(r::DLG_TRUSS_SETTINGS);
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->eDesignCode, 3) << "the project's design code"; });

        INT_PTR nPlanes = 0, nTrusses = 0;
        s.OnUi([&] {
            nPlanes = pGetActiveDoc()->pGetRoofPlaneAr()->GetSize();
            nTrusses = pGetActiveDoc()->pGetTrussAr()->GetSize();
        });
        // Used for the cancelled try and for the real one, so both enter the same rectangle: from
        // the corner 4400,500, 1200 wide and 1200 deep at angle 0, reaching to 5600,1700. The
        // point 5000,1100 used later for the height is its middle.
        auto vTypeRectangle = [&] {
            s.WaitUntil([] { return r::strPrompt().Find("Specify point") == 0; }, "the corner is asked");
            r::vTypeInput(s, "4400,500");
            s.WaitUntil([] { return r::strPrompt().Find("Give width") == 0; }, "the width is asked");
            r::vTypeInput(s, "1200");
            s.WaitUntil([] { return r::strPrompt().Find("Give height") == 0; }, "the depth is asked");
            r::vTypeInput(s, "1200");
            s.WaitUntil([] { return r::strPrompt().Find("Specify angle") == 0; }, "the angle is asked");
            r::vTypeInput(s, "0");
        };
        s.Step("Roof > Dormer wizard: a corner, Go back, then a 1200 by 1200 rectangle on the front slope, typed; "
               "Cancel in the opening's properties takes it back and asks for a new corner");
        s.ChooseMenu("Roof>Dormer wizard");
        s.WaitUntil([] { return r::strPrompt().Find("Specify point") == 0; }, "the corner is asked");
        r::vTypeInput(s, "3000,300");
        s.WaitUntil([] { return r::strPrompt().Find("Give width") == 0; }, "the width is asked");
        // The input bar's Go back returns from the width to the corner.
        s.ClickToolbarButton(r::ID_GO_BACK);
        vTypeRectangle();
        HWND hCancelled = s.WaitForDialog(r::DLG_OPENING);
        s.ClickControl(hCancelled, IDCANCEL);
        s.WaitForDialogGone(r::DLG_OPENING);
        s.WaitUntil([] { return r::strPrompt().Find("Specify point") == 0; }, "the wizard starts over");
        // Cancel has to take back more than the opening: the numbers of trusses and roof planes
        // are compared with those from before the wizard. The wizard keeps running, so the
        // rectangle can be typed again without the menu.
        s.OnUi([&] {
            EXPECT_EQ(r::nDormerOpenings(), 0);
            EXPECT_EQ(pGetActiveDoc()->pGetTrussAr()->GetSize(), nTrusses) << "the trusses as they were";
            EXPECT_EQ(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes);
        });

        s.Step("The same rectangle again");
        vTypeRectangle();

        s.Step("The dormer opening's properties: site cut; OK");
        HWND hOpening = s.WaitForDialog(r::DLG_OPENING);
        s.ClickControl(hOpening, r::IDC_OPENING_SITE_CUT);
        s.ClickControl(hOpening, IDOK);
        s.WaitForDialogGone(r::DLG_OPENING);
        s.WaitUntil([] { return r::nDormerOpenings() == 1; }, "the dormer opening is in the project");

        s.Step("The roof surface macro page: Next; the height from a point in the opening, its level typed on the keyboard");
        HWND hMacro = s.WaitForDialog(r::DLG_ROOF_SURFACE_MACRO);
        s.ClickControl(hMacro, r::IDC_MACRO_NEXT);
        s.WaitForDialogGone(r::DLG_ROOF_SURFACE_MACRO);
        s.WaitUntil([] { return r::strPrompt().Find("Specify ref.point for height") == 0; },
                    "the dormer's roof is built and its height asked");
        // The planes exist before the height is known, while the command is still asking for it.
        // The height given next then moves a roof that is already built.
        s.OnUi([&] { EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes) << "the dormer's planes"; });
        r::vTypeInput(s, "5000,1100");
        s.WaitUntil([] { return r::strPrompt().Find("Specify z-level") == 0; }, "the level is asked");
        // The entry takes no typing at this step: the keys go to the plan,
        // which hands them to the step.
        s.TypeText("5200");
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return r::strPrompt().Find("Specify point") == 0; }, "the wizard goes on to the next dormer");
        s.Screenshot("uk-dormer");

        s.Step("Escape at the next corner ends the wizard; the dormer stays");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return r::strPrompt().Find("Select") == 0; }, "selecting is back");
        s.OnUi([&] {
            EXPECT_EQ(r::nDormerOpenings(), 1);
            EXPECT_GT(pGetActiveDoc()->pGetRoofPlaneAr()->GetSize(), nPlanes) << "the dormer's planes stay";
            // The dormer's roof passes through the reference point at the
            // level typed.
            bool bAtLevel = false;
            // The main roof's own plane is left out of the search, so that a main slope passing
            // over the point at about the same level cannot be taken for the dormer's roof.
            const CRRoofPlane* pMain = pRoofSurfaceAlong(-500)->m_pMyParent;
            CRRoofPlaneAr* pAll = pGetActiveDoc()->pGetRoofPlaneAr();
            for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
                for (int n = 0; n < pAll->pGetPlane(i)->nGetSurfaceCount(); ++n)
                {
                    CRRoofSurface* p = pAll->pGetPlane(i)->pGetSurface(n);
                    double z = 0.0, d = 0.0;
                    // The point lies on the dormer's ridge, the edge of both
                    // its slopes: their planes are asked, inside or not.
                    p->bGetHeightAt(CGPoint(5000, 1100), z, d);
                    // The result of bGetHeightAt is not looked at, only the height it gives. One
                    // dormer surface within 1 of the typed 5200 is enough.
                    if (p->m_pMyParent != pMain && std::fabs(z - 5200.0) < 1.0)
                        bAtLevel = true;
                }
            EXPECT_TRUE(bAtLevel) << "a dormer surface at 5200 over 5000,1100";
        });
        vExitDiscardingChanges(s);
    });
}

// A roof surface copied and pasted beside the house brings the whole roof
// plane it belongs to: the gable's two surfaces come over together, moved
// by the distance between the reference point and the paste point.
TEST(Roof, ARoofSurfaceCopiedAndPastedBringsItsWholeRoofPlane)
{
    using namespace roofscenario;
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofSurfaceCopy", {"-nologo", strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        INT_PTR nPlanes = 0;
        CRRoofSurface* pSouth = nullptr;
        CGPoint ptShaft;
        s.OnUi([&] {
            nPlanes = pGetActiveDoc()->pGetRoofPlaneAr()->GetSize();
            pSouth = pRoofSurfaceAlong(-500);
            // Inside the lambda a failed ASSERT only ends the lambda, not the scenario. That is
            // why the pointer is asserted once more after OnUi, before the code below uses it.
            ASSERT_NE(pSouth, nullptr);
            ASSERT_GE(pSouth->m_aSymbol1.GetSize(), 5);
            const CGPoint& a = pSouth->m_aSymbol1[0];
            const CGPoint& b = pSouth->m_aSymbol1[4];
            ptShaft = CGPoint(a.x + (b.x - a.x) / 4.0 + pSouth->m_Symbol1Pos.x,
                              a.y + (b.y - a.y) / 4.0 + pSouth->m_Symbol1Pos.y);
        });
        ASSERT_NE(pSouth, nullptr);
        int nSurfaces = 0;
        s.OnUi([&] { nSurfaces = pSouth->m_pMyParent->nGetSurfaceCount(); });
        // The rest of the test depends on this: were the two slopes on separate planes, copying
        // one could not be expected to bring the other.
        ASSERT_EQ(nSurfaces, 2) << "the gable's two slopes are one combined roof plane";

        s.Step("Right-click the south surface's slope arrow: it alone is selected; Escape closes the menu");
        const HWND hView = hPlan(s);
        const POINT pt = ptAt(s, ptShaft);
        vPlanFollowsPointer(s, hView, pt);
        s.Click(hView, pt, KV_BUTTON_RIGHT);
        s.WaitUntil([&] {
            CRSelAr* pSel = pGetActiveDoc()->pGetSelection();
            return pSel->GetSize() == 1 && pSel->GetAt(0) == pSouth;
        }, "the south surface is selected");
        s.PressKey(VK_ESCAPE);

        s.Step("Edit > Copy from the middle of the house; Edit > Paste, not mirrored, 10000 further north, not turned");
        // The copy takes the selected surface and asks for a reference point. The distance from
        // 5000,3000 to the paste point 5000,13000 is what the roof is moved by, 10000 along y and
        // nothing along x.
        s.ChooseMenu("Edit>Copy");
        vTypeIntoCommandToolbar(s, "5000,3000");
        s.ChooseMenu("Edit>Paste");
        // Return on its own accepts the answer on offer to the mirror question, which is not
        // mirrored. The paste point and then the angle 0 follow.
        s.PressKey(VK_RETURN);
        vTypeIntoCommandToolbar(s, "5000,13000");
        vTypeIntoCommandToolbar(s, "0");
        s.WaitUntil([&] { return pGetActiveDoc()->pGetRoofPlaneAr()->GetSize() == nPlanes + 1; }, "the pasted roof plane");
        s.Screenshot("roof-surface-pasted");
        s.OnUi([&] {
            // The eaves move with the roof: -500 + 10000 gives 9500 and 6500 + 10000 gives 16500.
            CRRoofSurface* pSouthCopy = pRoofSurfaceAlong(9500);
            CRRoofSurface* pNorthCopy = pRoofSurfaceAlong(16500);
            ASSERT_NE(pSouthCopy, nullptr) << "the south eaves moved 10000 north";
            ASSERT_NE(pNorthCopy, nullptr) << "the north eaves moved 10000 north";
            EXPECT_EQ(pSouthCopy->m_pMyParent, pNorthCopy->m_pMyParent) << "one plane, as the original";
            EXPECT_EQ(pSouthCopy->m_pMyParent->nGetSurfaceCount(), 2);
            EXPECT_NE(pSouthCopy->m_pMyParent, pSouth->m_pMyParent) << "a plane of its own";
            EXPECT_NEAR(pSouthCopy->m_dPlaneAngle, 30.0, 1e-9);
            for (CRRoofSurface* p : {pSouthCopy, pNorthCopy})
            {
                double dCopy = 0.0, dOriginal = 0.0, dDist = 0.0;
                // Compares the same place on copy and original: y 13000 less the shift of 10000 is
                // y 3000, the ridge. Equal heights show that the paste moved the roof in plan and
                // not up or down.
                ASSERT_TRUE(p->bGetHeightAt(CGPoint(5000, 13000), dCopy, dDist));
                ASSERT_TRUE(pSouth->bGetHeightAt(CGPoint(5000, 3000), dOriginal, dDist));
                EXPECT_NEAR(dCopy, dOriginal, 0.5) << "the ridge at the same height";
            }
            EXPECT_EQ(pRoofSurfaceAlong(-500), pSouth) << "the original stays";
        });
        vExitDiscardingChanges(s);
    });
}

namespace roofscenario
{
// The enumerations share the scope of the namespace, so a name may be given only once in it.
// DLG_TRUSS_SHEET_NEW and IDC_TRUSS_MARK carry the same numbers as DLG_TRUSS_SHEET and
// IDC_TRUSSMARK above: it is the same sheet, opened here for a truss that is being drawn.
enum : UINT
{
    IDC_CHECK_EXTERNAL_SUPPORT = 1538,
    DLG_TRUSS_SHEET_NEW = 256,
    IDC_TRUSS_MARK = 1126,
    DLG_DIFFERENT_SUPPORT = 524,
    IDC_UNIQUE_MARK = 1026,
    IDC_LINK_MATCHING = 1027,
    ID_EXECUTE = 32802,
    DLG_WALL_SHEET = SCENARIO_DLG_WALL_SHEET,
};

// The truss whose first point lies at the plan point, or none.
CRTruss* pTrussFrom(const CGPoint& p)
{
    // Looks at the first point only, so a truss drawn in the other direction between the same two
    // points is not found.
    CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (pTrusses->pGetTruss(i)->m_Pnt[0].bNear2D(p))
            return pTrusses->pGetTruss(i);
    return nullptr;
}

// Upper and lower case count as the same mark, as in the comparison of the new truss's mark in the
// test below.
int nTrussesMarked(const CString& strMark)
{
    int n = 0;
    CRTrussAr* pTrusses = pGetActiveDoc()->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        n += pTrusses->pGetTruss(i)->m_strMark.CompareNoCase(strMark) == 0 ? 1 : 0;
    return n;
}
} // namespace roofscenario

// A truss that rests on other supports than the trusses of the mark it is
// given raises the question what becomes of the mark, once the project checks
// external support; and a free wall inside the house reaches the walls it
// points at from its object menu, and is split and joined again.
TEST(Roof, ATrussOnOtherSupportsUnderAnExistingMarkAndAWallExtendedToTheOuterWalls)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("RoofSupports", {"-nologo", roofscenario::strGablePackage()}, [](CKvScenario& s) {
        namespace r = roofscenario;
        r::vOpenHouse(s);
        CString strMark;
        s.OnUi([&] { strMark = pTrussStandingAtX(600)->m_strMark; });
        // The mark has to belong to the truss at 600 alone, because the counts of 1 after the
        // question rely on it.
        s.OnUi([&] { ASSERT_EQ(r::nTrussesMarked(strMark), 1); });

        s.Step("Settings > Settings truss..., Main: Check external support; OK: the house's marks all agree, "
               "nothing is asked");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(r::DLG_TRUSS_SETTINGS);
        r::vTickOnPage(s, hSettings, r::PAGE_MAIN_SETTINGS, {r::IDC_CHECK_EXTERNAL_SUPPORT});
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(r::DLG_TRUSS_SETTINGS);
        // The sheet is gone, but a question could still come up after it. An enabled main window
        // with the "Select" prompt shows that the check found nothing to ask.
        s.WaitUntil([] { return r::bProgramUsable(); }, "no question and selecting is back");
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->nGetCommonInt(151), 1); });

        s.Step("Truss > Draw truss from 300,0 to 300,3000, given the mark of the truss at 600: the question "
               "for that mark; Unique trussmark, OK: the new truss takes a mark of its own");
        s.ChooseMenu("Truss>Draw truss");
        s.WaitUntil([] { return r::strPrompt().Find("Specify point 1") == 0; }, "the first point is asked");
        // The truss runs from the front wall line at y 0 to the middle of the house at 3000, while
        // the house is 6000 deep. It therefore rests on other supports than the truss whose mark
        // it is about to be given.
        r::vTypeInput(s, "300,0");
        s.WaitUntil([] { return r::strPrompt().Find("Specify point 2") == 0; }, "the second point is asked");
        r::vTypeInput(s, "300,3000");
        HWND hNew = s.WaitForDialog(r::DLG_TRUSS_SHEET_NEW);
        s.TypeInto(hNew, r::IDC_TRUSS_MARK, strMark);
        s.ClickControl(hNew, IDOK);
        HWND hQuestion = s.WaitForDialog(r::DLG_DIFFERENT_SUPPORT);
        s.Screenshot("different-support");
        // The question names the mark it is about in its title. The choice that links matching
        // trusses is greyed, as it makes sense only in a project that has that switched on.
        s.OnUi([&] {
            CString strTitle;
            CWnd::FromHandle(hQuestion)->GetWindowText(strTitle);
            EXPECT_EQ(strTitle, "Different external support " + strMark);
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hQuestion, r::IDC_LINK_MATCHING)))
                << "the project does not link matching trusses";
        });
        s.ClickControl(hQuestion, r::IDC_UNIQUE_MARK);
        s.ClickControl(hQuestion, IDOK);
        s.WaitForDialogGone(r::DLG_DIFFERENT_SUPPORT);
        s.WaitUntil([&] { CRTruss* p = r::pTrussFrom(CGPoint(300, 0));
                          return p != nullptr && p->m_strMark.CompareNoCase(strMark) != 0; },
                    "the new truss carries a mark of its own");
        // Three things together show that the marks were kept apart: the old mark is still used
        // once, it is still on the truss at 600, and the new truss's mark is used once too.
        s.OnUi([&] {
            EXPECT_EQ(r::nTrussesMarked(strMark), 1) << "the truss at 600 keeps its mark alone";
            EXPECT_EQ(pTrussStandingAtX(600)->m_strMark, strMark);
            EXPECT_EQ(r::nTrussesMarked(r::pTrussFrom(CGPoint(300, 0))->m_strMark), 1);
        });
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return r::bProgramUsable(); }, "the command ends");

        s.Step("Wall > Draw wall 6300,2000 to 6300,4000, Execute, its sheet OK; right-click it: Extends wall to "
               "other wall: both ends reach the long outer walls; Edit > Undo sets them free again");
        const INT_PTR nWalls = nActiveWalls(s);
        s.ChooseMenu("Wall>Draw wall");
        r::vTypeInput(s, "6300,2000");
        r::vTypeInput(s, "6300,4000");
        s.ClickToolbarButton(r::ID_EXECUTE);
        HWND hWallSheet = s.WaitForDialog(r::DLG_WALL_SHEET);
        s.ClickControl(hWallSheet, IDOK);
        s.WaitForDialogGone(r::DLG_WALL_SHEET);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls + 1; }, "the free wall");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return r::bProgramUsable(); }, "the wall command ends");
        // The new wall is found at the end of the array: with nWalls walls before, its index is
        // nWalls. It is fetched anew at each use, so the check still looks at the right object
        // after Undo or Join. The index holds only while no other wall is added.
        auto pNewWall = [nWalls] { return static_cast<CRWall*>(pGetActiveDoc()->pGetWallAr()->GetAt(nWalls)); };
        s.OnUi([&] { EXPECT_FALSE(pNewWall()->bIsLinked(0) || pNewWall()->bIsLinked(1)); });
        // On the wall's body, west of its outside line: the roof over it would be picked on the line.
        s.Click(r::hPlan(s), r::ptAt(s, CGPoint(6230, 2600)), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Extends wall to other wall.");
        s.WaitUntil([&] { return pNewWall()->bIsLinked(0) && pNewWall()->bIsLinked(1); }, "both ends reach a wall");
        s.Screenshot("wall-extended");
        s.OnUi([&] {
            // End 0 has to meet the wall along y 0 and end 1 the one along y 6000. Start and end
            // of the target at the same y show that it is a wall running along x, one of the long
            // ones.
            for (short n = 0; n < 2; ++n)
            {
                CRWall* pTarget = pNewWall()->pGetLink(n);
                EXPECT_EQ(pNewWall()->nGetLinkType(n), CRWall::LINK_SIDE) << n;
                EXPECT_NEAR(pTarget->PntStart.y, n == 0 ? 0.0 : 6000.0, 0.5) << "the long wall at the end " << n;
                EXPECT_NEAR(pTarget->PntEnd.y, pTarget->PntStart.y, 0.5) << n;
            }
        });
        s.ChooseMenu("Edit>Undo");
        // The wall itself has to stay: Undo takes back the extension alone, so the count remains
        // one above the start while both links are gone.
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls + 1 && !pNewWall()->bIsLinked(0) &&
                                 !pNewWall()->bIsLinked(1); },
                    "the wall's ends are free again");

        s.Step("Object > Split object, 6150,2500 typed on the wall's inner face: the wall is in two; right-click "
               "its north part: Join: one wall from 2000 to 4000 again");
        s.PressKey(VK_ESCAPE);
        s.ChooseMenu("Object>Split object");
        // This command is recognised by its number, since the typed point that follows must not
        // reach the plan before the command takes input.
        s.WaitUntil([] { return nActiveCommand() == 33113; }, "the split command runs");
        // Typed on the plan, which hands the keys to the command's input.
        s.TypeText("6150,2500");
        s.PressKey(VK_RETURN);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls + 2; }, "the wall is in two");
        // The first Escape ends the split command, and the one after the wait clears what is still
        // selected, so that the right click starts from an empty selection.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33113; }, "the split command ended");
        s.PressKey(VK_ESCAPE);
        // The wall was split at y 2500 and runs from 2000 to 4000, so 3300 lies on its north part.
        // The x of 6230 is again between the wall's inner face at 6150 and its line at 6300.
        s.Click(r::hPlan(s), r::ptAt(s, CGPoint(6230, 3300)), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Join");
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nWalls + 1; }, "one wall again");
        s.OnUi([&] {
            // Smallest and largest y are compared, as the joined wall may run in either direction.
            // Together they show that the pieces from 2000 to 2500 and from 2500 to 4000 became
            // one full length.
            const CGLine line = pNewWall()->GetLine();
            EXPECT_NEAR(std::min(line.m_ptStart.y, line.m_ptEnd.y), 2000.0, 0.5);
            EXPECT_NEAR(std::max(line.m_ptStart.y, line.m_ptEnd.y), 4000.0, 0.5);
        });
        vExitDiscardingChanges(s);
    });
}

// A round roof as an import tool hands it over in a design script: the
// eaves of a regular polygon of 149 sides, radius 100 m, each at 30 degrees,
// all its surfaces meeting in one top. Brought in through Ctrl+I and placed
// by a typed point beside the gable house, it comes in whole: once the tips
// of its surfaces meeting at the top made it look as if they overlapped and
// the import left it out without a word.
TEST(Roof, ARoundRoofOfManyEavesImportedFromADesignScriptComesInWhole)
{
    if (!std::filesystem::exists(roofscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    constexpr int nEaves = 149;
    const std::filesystem::path folder = pathScenarioOutputFolder("round-roof");
    {
        // The stream lives in a block of its own, so it is closed and the script fully written
        // before the program starts and reads it. Binary mode keeps the line ends as they are
        // given here.
        std::ofstream script(folder / "round.kqi", std::ios::binary);
        script << "StartRoofComplex\r\n";
        char szLine[160];
        const auto ptCorner = [&](int i) {
            // The remainder makes corner 149 the same as corner 0, down to the last digit, so the
            // last eave ends exactly where the first begins and the outline closes.
            const double a = 2.0 * M_PI * (i % nEaves) / nEaves;
            return CGPoint(100000.0 * std::cos(a), 100000.0 * std::sin(a));
        };
        for (int i = 0; i < nEaves; ++i)
        {
            // One line for each eave: its two ends at height 0, then the slope of 30 degrees.
            // Neighbouring eaves print their shared corner from the same calculation, so the three
            // decimals agree.
            std::snprintf(szLine, sizeof szLine, "AddRoofToComplex %.3f,%.3f,0,%.3f,%.3f,0,30\r\n", ptCorner(i).x,
                          ptCorner(i).y, ptCorner(i + 1).x, ptCorner(i + 1).y);
            script << szLine;
        }
        script << "EndRoofComplex\r\n";
    }
    const CString strScript = strProgramPath(folder / "round.kqi");
    vRunScenario("RoundRoofImport", {"-nologo", roofscenario::strGablePackage()}, [&](CKvScenario& s) {
        roofscenario::vOpenHouse(s);
        const INT_PTR nPlanes = roofscenario::nRoofPlanes(s);

        s.Step("Ctrl+I, the round roof's script named and opened; typed 150000,0 puts its top 150 m east");
        s.PressKey('I', KV_MOD_CTRL);
        HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        // The script's origin, the centre of the polygon, goes to the point typed. Its radius of
        // 100000 leaves the nearest eaves at about x 50000, well clear of the house.
        vImportFileAt(s, hFile, strScript, "150000,0");
        s.WaitUntil([&] { return pGetActiveDoc()->pGetRoofPlaneAr()->GetSize() == nPlanes + 1; },
                    "the round roof's plane");
        s.OnUi([&] {
            CRRoofPlaneAr* pPlanes = pGetActiveDoc()->pGetRoofPlaneAr();
            CRRoofPlane* pPlane = nullptr;
            // The round roof is recognised by its 149 surfaces and not by its index. A plane with
            // fewer would mean that some eaves were left out.
            for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
                if (pPlanes->pGetPlane(i)->nGetSurfaceCount() == nEaves)
                    pPlane = pPlanes->pGetPlane(i);
            ASSERT_NE(pPlane, nullptr) << "no plane of " << nEaves << " surfaces";
            for (int i = 0; i < nEaves; ++i)
            {
                const CGPointArray& aOutline = pPlane->pGetSurface(i)->pGetPolygon();
                // Three points mean an eave and the top and nothing else. The ASSERT protects the
                // reading of point 2, which is the top.
                ASSERT_EQ(aOutline.GetSize(), 3) << "surface " << i << ": its eave and the top";
                EXPECT_LT(std::hypot(aOutline[2].x - 150000.0, aOutline[2].y), 5.0) << "surface " << i;
                // The slope rises from the middle of an eave, which is nearer the centre than the
                // corners are: 100000 times cos(pi / 149) is about 99978. Times tan 30 this gives
                // a top at about 57722 above the eaves at 0.
                EXPECT_NEAR(aOutline[2].z, 100000.0 * std::cos(M_PI / nEaves) * std::tan(M_PI / 6.0), 1.0)
                    << "surface " << i << ": the top at 30 degrees over the inner radius";
            }
        });
        s.Step("View > Zoom full shows the round roof beside the house");
        s.ChooseMenu("View>Zoom full");
        s.WaitUntil(
            [] {
                const CGRect rc = pGetActiveKapView()->rcGetVisibleWorld();
                // The far eaves reach to 150000 + 100000 = 250000, so the visible area has to pass
                // 249000, and on the other side it has to reach below 0 to take in the house.
                // Taking the larger and the smaller side makes the order of left and right
                // irrelevant.
                return std::max(rc.left, rc.right) > 249000.0 && std::min(rc.left, rc.right) < 0.0;
            },
            "the plan reaches from the house to the round roof's far eaves");
        s.Screenshot("round-roof");

        vExitDiscardingChanges(s);
    });
}
