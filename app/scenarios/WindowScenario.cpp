// The program's windows on the desktop: the main window named after the
// program, the plan window after its house, and the accelerators reaching
// their commands while the plan has the focus.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "trussedit/RListForm.h"
#include "trussedit/RListTreeData.h"
#include "platform/afx/ui/AfxFrame.h"
#include "view3d/R3DView.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace windowscenario
{
enum : int
{
    // Dialog number the Ctrl+N scenario waits for, first to appear and then to be gone after
    // Escape.
    DLG_NEW = 242,
};

// The gable house the build makes beside the program.
std::filesystem::path KvHostPackage()
{
    // The path may name a file that does not exist yet. The scenarios that open the house
    // therefore test for it first and skip when it is missing.
    return pathSamplePackage("gable.kqv");
}

// The document windows, asked on the program's thread: their count, and
// where the plan and the 3D window stand in the main window's client area.
struct WindowFacts
{
    // nWindows counts plan and 3D windows together, so it equals aRects.size(). rcPlan and rc3D
    // hold one window each: with two plan windows open, rcPlan is the one that came last in the
    // main window's list.
    size_t nWindows = 0;
    CRect rcPlan, rc3D, rcClient;
    std::vector<CRect> aRects; // every document window, in the client area
};

// Takes a fresh look at the main window on every call and keeps nothing between calls, so it can
// be polled. Without an MDI main window it returns the default facts with nWindows 0, which no
// wait on a window count in these scenarios accepts.
WindowFacts factsNow()
{
    WindowFacts f;
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pMain == nullptr)
        return f;
    ::GetClientRect(pMain->m_hWndMDIClient, &f.rcClient);
    for (CMDIChildWnd* pChild : pMain->GetChildFrames()) {
        ++f.nWindows;
        CRect rc;
        // GetWindowRect answers in screen coordinates. The two conversions below treat left/top
        // and right/bottom as one POINT each, which brings the rectangle into the same coordinates
        // as rcClient, so the two can be compared directly.
        pChild->GetWindowRect(&rc);
        ::ScreenToClient(pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&rc.left));
        ::ScreenToClient(pMain->m_hWndMDIClient, reinterpret_cast<POINT*>(&rc.right));
        f.aRects.push_back(rc);
        // The kind of window is decided by its active view: a CKapView makes it the plan, and
        // anything else, a missing view included, is booked as the 3D window.
        if (dynamic_cast<CKapView*>(pChild->GetActiveView()) != nullptr)
            f.rcPlan = rc;
        else
            f.rc3D = rc;
    }
    return f;
}

CString strWindowText(HWND h)
{
    CString str;
    // A handle that yields no CWnd leaves the text empty, so a search for a name in it fails
    // instead of crashing.
    if (CWnd* pWnd = CWnd::FromHandle(h))
        pWnd->GetWindowText(str);
    return str;
}
// The truss list of the active project window, and where its tree, its
// split bar and its preview stand in it.
struct ListPaneFacts
{
    // Stays null until the list and its split bar have real windows. Callers test it before they
    // trust the rectangles, and pass it to Drag as the window whose coordinates those rectangles
    // use.
    HWND hForm = nullptr;
    CRect rcTree, rcBar, rcPreview;
};

// Goes from the active document to its first frame and from there to the list form. Each link may
// still be missing while the house loads, and then the default facts come back.
ListPaneFacts listPaneNow()
{
    ListPaneFacts f;
    CKapDoc* pDoc = pGetActiveDoc();
    CKapChildFrame* pFrame = pDoc != nullptr ? CKapDoc::pGetFirstFrame(pDoc) : nullptr;
    CRListForm* pForm = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
    if (pForm == nullptr || pForm->m_wndSplitBar.GetSafeHwnd() == nullptr)
        return f;
    // Gives a child's place in the form's client coordinates. The bar's centre can therefore be
    // handed to Drag together with hForm without converting it again.
    auto place = [pForm](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        pForm->ScreenToClient(&rc);
        return rc;
    };
    f.hForm = pForm->m_hWnd;
    f.rcTree = place(pForm->m_tree);
    f.rcBar = place(pForm->m_wndSplitBar);
    f.rcPreview = place(pForm->m_wndPreview);
    return f;
}
// From the house opened in one window: a second window of it (Window > New
// window), then after each close File > Open, File > 1 of the recent files
// and a second start handing it over; fnCheck after each, with its name.
void vTakeTheHouseEachWay(CKvScenario& s, const CString& strHouse, const std::function<void(LPCTSTR)>& fnCheck)
{
    // Needs exactly one document window at entry, because the wait below expects the count to
    // reach two. On return the house is open again from the second start, so the caller still has
    // to close it or exit.
    s.Step("Window > New window: a second plan window of the house");
    s.ChooseMenu("Window>New window");
    s.WaitUntil([] { return factsNow().nWindows == 2; }, "a second plan window");
    fnCheck("Window > New window");

    vCloseDiscardingChanges(s);
    vOpenPackage(s, strHouse);
    fnCheck("File > Open");

    // The house has to be closed before the next road. The wait for a plan window accepts any
    // active plan with a document, so a window left from the previous road would satisfy it at
    // once and the new road would go unchecked.
    vCloseDiscardingChanges(s);
    s.Step("File > 1: the house from the recent files");
    s.ChooseMenu("File>1 *");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
    fnCheck("the recent file");

    vCloseDiscardingChanges(s);
    s.Step("A second start of the program with the house hands it to this one and ends");
    // /proc/self/exe is the link Linux keeps to the running executable. Resolving it finds the
    // program in the same directory as this test binary, whatever the current directory is.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe").parent_path() / "KapViewer";
    // Starts at -1 so that a status never filled in fails the comparison with 0 below.
    int nStatus = -1;
    // The quotes keep a path with spaces together as one argument. The command runs here on the
    // scenario's side and not inside OnUi, which leaves the program's own thread free to receive
    // the house.
    const std::string strSecond =
        strRunCommand("'" + program.string() + "' '" + KvHostPackage().string() + "'", nStatus);
    EXPECT_EQ(nStatus, 0) << strSecond;
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
    fnCheck("a hand-over from a second start");
}

// What the active project window's truss list shows, row by row in tree
// order: its depth, label, pictures, bold, open and chosen states, where
// its label and its line lie (which the column's width and the scrolling
// place), the objects it stands for; then the caret's label. Empty without
// a list.
std::vector<std::string> listLookNow()
{
    // Each row becomes one string, so two looks can be compared as whole vectors and a mismatch
    // prints readable rows.
    std::vector<std::string> aRows;
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // Takes the frame of the active MDI child, while listPaneNow takes the document's first frame.
    // With two windows of one house open these can be different frames, and here the active one
    // counts.
    auto* pFrame = pMain != nullptr ? dynamic_cast<CKapChildFrame*>(pMain->MDIGetActive()) : nullptr;
    CRListForm* pForm = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
    if (pForm == nullptr || pForm->m_tree.GetSafeHwnd() == nullptr)
        return aRows;
    CTreeCtrl& tree = pForm->m_tree;
    // Walks the tree depth first, a parent's row before its children's. The lambda receives itself
    // as vSelf because a lambda declared with auto cannot name itself in its own body. A null
    // hParent starts at the root items.
    const auto vRows = [&](auto&& vSelf, HTREEITEM hParent, int nDepth) -> void {
        for (HTREEITEM h = hParent == nullptr ? tree.GetRootItem() : tree.GetChildItem(hParent); h != nullptr;
             h = tree.GetNextSiblingItem(h)) {
            CRect rc, rcLine;
            // TRUE asks for the label's rectangle, FALSE for the whole line. The tree gives no
            // rectangle for an item under a closed parent, and such a row simply carries no "at"
            // part.
            const BOOL bPlaced = tree.GetItemRect(h, &rc, TRUE) && tree.GetItemRect(h, &rcLine, FALSE);
            std::string str = std::to_string(nDepth) + " " + std::string(LPCTSTR(tree.GetItemText(h)));
            str += " state " + std::to_string(tree.GetItemState(h, TVIS_STATEIMAGEMASK | TVIS_BOLD | TVIS_EXPANDED |
                                                                       TVIS_SELECTED));
            if (bPlaced)
                str += " at " + std::to_string(rc.left) + "," + std::to_string(rc.top) + "-" +
                       std::to_string(rc.right) + "," + std::to_string(rc.bottom) + " line to " +
                       std::to_string(rcLine.right);
            // The row lists the objects' addresses, so equal rows mean the very same objects and
            // not merely equal labels. Such rows can only be compared within one run while the
            // document stays open. An item without data gets no "holds" part.
            if (auto* pData = reinterpret_cast<CRListTreeData*>(tree.GetItemData(h))) {
                CObArray aSelection, aTrusses;
                pData->vAppendObjects(aSelection, aTrusses);
                str += " holds";
                for (INT_PTR i = 0; i < aSelection.GetSize(); ++i)
                    str += " " + std::to_string(uintptr_t(aSelection.GetAt(i)));
            }
            aRows.push_back(str);
            vSelf(vSelf, h, nDepth + 1);
        }
    };
    vRows(vRows, nullptr, 0);
    const HTREEITEM hCaret = tree.GetSelectedItem();
    // This row is added even when the tree has no items: an empty list returns the single row
    // "caret none", and a list with one item returns two rows. No rows at all means there was no
    // list to look at.
    aRows.push_back("caret " + std::string(hCaret != nullptr ? LPCTSTR(tree.GetItemText(hCaret)) : "none"));
    return aRows;
}

// However the house reached its window, the truss list shows what the
// list's own update shows when it runs again over the opened house.
void vCheckListAsUpdated(CKvScenario& s, LPCTSTR lpszRoad, bool bHouse = true)
{
    // Takes the rows as they stand, runs the list's update by hand, takes them again and expects
    // no difference. A road that left the list stale, scrolled elsewhere or with another caret
    // shows up as a differing row.
    s.Step(CString("The truss list after ") + lpszRoad);
    s.WaitUntil(
        [] {
            CKapDoc* pDoc = pGetActiveDoc();
            // More than one row is required because the caret's row alone comes from an empty
            // tree. While the work after opening is pending the list may still change, so the
            // first look has to wait for that too.
            return pDoc != nullptr && !pDoc->bAfterOpenPending() && listLookNow().size() > 1;
        },
        "a filled truss list");
    std::vector<std::string> aShown;
    // The look before the update must be finished first, since OnUpdate may rebuild the very rows
    // being compared. The lambdas fill local variables by reference, so this relies on OnUi
    // returning only after the lambda has run.
    s.OnUi([&] { aShown = listLookNow(); });
    s.OnUi([&] {
        auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        if (auto* pFrame = pMain != nullptr ? dynamic_cast<CKapChildFrame*>(pMain->MDIGetActive()) : nullptr)
            if (CRListForm* pForm = pFrame->pGetListForm())
                pForm->OnUpdate(nullptr, 0, nullptr);
    });
    std::vector<std::string> aUpdated;
    s.OnUi([&] { aUpdated = listLookNow(); });
    EXPECT_EQ(aShown, aUpdated) << lpszRoad;
    // A row begins with its depth, so a row at depth 2 starts with "2 ". Because rfind(..., 0)
    // looks at the start only, "0 2 ..." and "12 ..." do not match. With bHouse false the list
    // must have no row at depth 2 or 3.
    EXPECT_EQ(bHouse, std::any_of(aShown.begin(), aShown.end(),
                            [](const std::string& str) { return str.rfind("3 ", 0) == 0 || str.rfind("2 ", 0) == 0; }))
        << lpszRoad << ": whether the list shows the house's design names";
}
} // namespace windowscenario

TEST(Windows, TheTrussListsBarSharesItsHeightBetweenTheTreeAndThePreview)
{
    // GTEST_SKIP leaves the test body at once, so the program is not started when the house is
    // missing.
    if (!std::filesystem::exists(windowscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::vector<CString> aArgs{"-nologo", windowscenario::KvHostPackage().string().c_str()};
    vRunScenario("WindowsListBar", aArgs, [](CKvScenario& s) {
        using windowscenario::listPaneNow;
        vPassStartDialogs(s);
        windowscenario::ListPaneFacts before;
        // The condition stores each look in before, so the look that ends the wait is also the
        // starting position the drag is measured against.
        s.WaitUntil(
            [&] {
                before = listPaneNow();
                return before.hForm != nullptr && before.rcPreview.Height() > 0 && before.rcTree.Height() > 100;
            },
            "the truss list with its tree, split bar and preview");
        s.Screenshot("list-pane");

        s.Step("The bar dragged up 60 pixels: the tree ends above it, the preview starts below it");
        const POINT ptBar{before.rcBar.CenterPoint().x, before.rcBar.CenterPoint().y};
        s.Drag(before.hForm, ptBar, POINT{ptBar.x, ptBar.y - 60});
        s.WaitUntil(
            [&] {
                const windowscenario::ListPaneFacts f = listPaneNow();
                // The tree and the preview keep one pixel clear of the bar. A bar at 300 to 306
                // must move to 240 to 246, the tree then ends at 239 and the preview starts at
                // 247, while the preview's lower end stays where it was.
                return f.rcBar.top == before.rcBar.top - 60 && f.rcTree.bottom == f.rcBar.top - 1 &&
                       f.rcPreview.top == f.rcBar.bottom + 1 && f.rcPreview.bottom == before.rcPreview.bottom;
            },
            "the bar 60 pixels higher, the preview taller by as much");
        s.Screenshot("list-pane-dragged");

        s.Step("Dragged far down, the bar stops where the preview ends; far up, 100 pixels below the top");
        windowscenario::ListPaneFacts now;
        // The first drag moved the bar, so its place is read again; a drag starting from the old
        // centre would miss it.
        s.OnUi([&] { now = listPaneNow(); });
        const POINT ptNow{now.rcBar.CenterPoint().x, now.rcBar.CenterPoint().y};
        // The target y = 5 lies well above the limit. A bar that merely followed the mouse would
        // end near the top edge, and the wait for 100 would fail.
        s.Drag(now.hForm, ptNow, POINT{ptNow.x, 5});
        s.WaitUntil([&] { return listPaneNow().rcBar.top == 100; }, "the bar 100 pixels below the top of the list");

        vExitDiscardingChanges(s);
    });
}

namespace windowscenario
{
// The gable house's outer walls, outside faces, in millimetres.
constexpr double dHouseWidth = 10000.0, dHouseDepth = 6000.0;

// Where the plan window paints the walls' grey: the smallest rectangle of
// its client area holding every pixel of that colour, and what the house's
// width and depth come to there at the view's scale on a true 0.1 mm
// mapping. Asked on the program's thread.
struct DrawnHouse
{
    // Right and bottom lie one past the last grey pixel, so Width() and Height() are pixel counts.
    // dWidth and dDepth are the expected counts, kept as fractions.
    CRect rcWalls;
    double dWidth = 0.0, dDepth = 0.0;
};

// Measures what is really on the screen and works out what should be there, without judging
// either. Without an active plan both the rectangle and the expected sizes stay at zero.
DrawnHouse drawnHouseNow()
{
    DrawnHouse d;
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return d;
    // Carries out a pending paint now, so that the pixels read below belong to the current zoom.
    pView->UpdateWindow();
    CRect rc;
    pView->GetClientRect(&rc);
    CClientDC dc(pView);
    d.rcWalls.SetRectEmpty();
    bool bAny = false;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x) {
            const COLORREF cr = dc.GetPixel(x, y);
            // Accepts red from 189 to 193 with green and blue exactly equal to it: (190,190,190)
            // counts, (191,191,192) does not. Requiring equal parts keeps tinted colours out of
            // the rectangle.
            if (std::abs(GetRValue(cr) - 191) > 2 || GetGValue(cr) != GetRValue(cr) || GetBValue(cr) != GetRValue(cr))
                continue;
            // The first hit sets the rectangle itself. Growing it from the empty one at 0,0 would
            // pin left and top at zero through std::min.
            if (!bAny)
                d.rcWalls = CRect(x, y, x + 1, y + 1);
            d.rcWalls.left = std::min<LONG>(d.rcWalls.left, x);
            // Grey from x = 10 to x = 109 gives left 10 and right 110, a width of 100.
            d.rcWalls.right = std::max<LONG>(d.rcWalls.right, x + 1);
            d.rcWalls.top = std::min<LONG>(d.rcWalls.top, y);
            d.rcWalls.bottom = std::max<LONG>(d.rcWalls.bottom, y + 1);
            bAny = true;
        }
    // A second device context takes the metric mapping, so the pixel scan above keeps plain pixel
    // coordinates.
    CClientDC metric(pView);
    metric.SetMapMode(MM_LOMETRIC);
    // LPtoDP rounds to whole pixels, so a long stretch is converted and divided back. At 96 pixels
    // per inch 100000 units of 0.1 mm are about 37795 pixels, or 0.378 per unit, and the rounding
    // no longer matters.
    POINT a[2] = {{0, 0}, {100000, 100000}};
    metric.LPtoDP(a, 2);
    const double dPixelsPerUnit = std::fabs(double(a[1].x - a[0].x)) / 100000.0;
    // The y axis points up in MM_LOMETRIC, so the difference comes out negative and fabs is
    // needed.
    const double dPixelsPerUnitY = std::fabs(double(a[1].y - a[0].y)) / 100000.0;
    d.dWidth = dHouseWidth * pView->transform.dScaleX * dPixelsPerUnit;
    // The depth uses dScaleX as well, on purpose of the comparison: a plan stretched in one
    // direction then misses its expected size. With a scale of 0.1 and 0.378 pixels per unit the
    // house should measure about 378 by 227 pixels.
    d.dDepth = dHouseDepth * pView->transform.dScaleX * dPixelsPerUnitY;
    return d;
}

// The walls' grey spans the house's width and depth at the view's scale.
// The walls' dark outline covers a few pixels of the grey at each side.
void vCheckAspect(CKvScenario& s, const char* pszHow)
{
    s.Step(CString("The plan shows the house true to its 10 000 x 6 000 after ") + pszHow);
    s.ChooseMenu("View>Zoom full");
    // The zoom and the paint after it come through the message queue.
    DrawnHouse d;
    // Uses the same tolerances as the expectations below, so the polling stops as soon as they
    // would hold. For an expected width of 378 pixels the walls may be off by about 7.8.
    const auto bTrue = [&d] {
        return std::fabs(d.rcWalls.Width() - d.dWidth) <= 4.0 + d.dWidth * 0.01 &&
               std::fabs(d.rcWalls.Height() - d.dDepth) <= 4.0 + d.dDepth * 0.01;
    };
    // The first look is forced because the empty d would count as true: zero differs from zero by
    // less than 4. After that it looks up to 19 more times, 100 ms apart, and the last look is the
    // one judged.
    for (int nLook = 0; nLook < 20 && (nLook == 0 || !bTrue()); ++nLook) {
        if (nLook > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        s.OnUi([&] { d = drawnHouseNow(); });
    }
    // Without a plan view all sizes are zero and the two comparisons below would pass, so a
    // minimum size is demanded first.
    EXPECT_GT(d.dWidth, 100.0) << pszHow;
    EXPECT_NEAR(d.rcWalls.Width(), d.dWidth, 4.0 + d.dWidth * 0.01)
        << pszHow << ": the walls drawn " << d.rcWalls.Width() << " by " << d.rcWalls.Height() << " pixels";
    EXPECT_NEAR(d.rcWalls.Height(), d.dDepth, 4.0 + d.dDepth * 0.01)
        << pszHow << ": the walls drawn " << d.rcWalls.Width() << " by " << d.rcWalls.Height() << " pixels";
}
} // namespace windowscenario

TEST(Windows, ThePlanIsTrueToTheHousesProportionsHoweverItWasOpened)
{
    if (!std::filesystem::exists(windowscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const CString strHouse = strProgramPath(windowscenario::KvHostPackage());
    vRunScenario("PlanAspect", {strHouse}, [&](CKvScenario& s) {
        using windowscenario::vCheckAspect;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.Screenshot("command-line");
        vCheckAspect(s, "a start with the house on the command line");

        s.Step("The main window made smaller");
        CRect rcMain, rcPlan;
        const HWND hPlan = s.ActiveView();
        s.OnUi([&] {
            AfxGetMainWnd()->GetWindowRect(&rcMain);
            ::GetClientRect(hPlan, &rcPlan);
        });
        s.OnUi([&] {
            // The window is restored before it is resized, so the new size applies to an ordinary
            // window and not a maximised one. The fractions differ, which changes the window's
            // shape too: 1200 by 800 becomes 800 by 600.
            AfxGetMainWnd()->ShowWindow(SW_RESTORE);
            AfxGetMainWnd()->SetWindowPos(nullptr, 0, 0, rcMain.Width() * 2 / 3, rcMain.Height() * 3 / 4,
                                          SWP_NOZORDER | SWP_NOMOVE);
        });
        // The plan window follows the main window's resize, so the check waits until the plan
        // itself has become smaller in both directions.
        s.WaitUntil(
            [&] {
                CRect rc;
                ::GetClientRect(hPlan, &rc);
                return rc.Width() < rcPlan.Width() && rc.Height() < rcPlan.Height();
            },
            "a smaller plan window");
        vCheckAspect(s, "the main window's resize");

        windowscenario::vTakeTheHouseEachWay(s, strHouse, [&](LPCTSTR lpszRoad) { vCheckAspect(s, lpszRoad); });
        vExitDiscardingChanges(s);
    });
}

// Every road that opens the house or gives it a window ends with the list
// the list's own update fills, whichever update filled it on the way.
TEST(Windows, TheTrussListIsTheSameHoweverTheHouseWasOpened)
{
    if (!std::filesystem::exists(windowscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const CString strHouse = strProgramPath(windowscenario::KvHostPackage());
    vRunScenario("ListRoads", {strHouse}, [&](CKvScenario& s) {
        using windowscenario::vCheckListAsUpdated;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        vCheckListAsUpdated(s, "a start with the house on the command line");

        windowscenario::vTakeTheHouseEachWay(s, strHouse, [&](LPCTSTR lpszRoad) { vCheckListAsUpdated(s, lpszRoad); });

        vCloseDiscardingChanges(s);
        s.Step("File > New... without the roof wizard, the standard template");
        vNewProjectFromTemplate(s, "listroads", "standard.kqt");
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetWallAr()->GetSize() == 0; },
                    "the new, empty project is open");
        // An empty project must still fill its list with at least one item, but none at depth 2 or
        // 3, where the house's design names stand.
        vCheckListAsUpdated(s, "File > New", false);
        vExitDiscardingChanges(s);
    });
}

// A window manager maximises the main window some time after the program
// asked it to: the plan, zoomed when the house opened, fills the maximised
// window as Zoom full does, not the window's small first size.
TEST(Windows, UnderAWindowManagerTheHouseOnTheCommandLineFillsThePlanAsZoomFullDoes)
{
    if (!std::filesystem::exists(windowscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const CString strHouse = strProgramPath(windowscenario::KvHostPackage());
    vRunScenarioOnDesktop("PlanSizeManaged", {strHouse}, true, false, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        s.WaitUntil([] { return ::IsZoomed(AfxGetMainWnd()->m_hWnd) != FALSE; }, "the main window maximised");
        // The manager's last change of the frame, and the paint after it.
        windowscenario::DrawnHouse atStart, before;
        // Looks every 200 ms until two looks in a row find the same walls, for at most 30 looks.
        // Two equal but empty looks do not count, since they only mean that nothing has been
        // painted yet.
        for (int nLook = 0; nLook < 30; ++nLook) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            s.OnUi([&] { atStart = windowscenario::drawnHouseNow(); });
            if (nLook > 0 && atStart.rcWalls == before.rcWalls && !atStart.rcWalls.IsRectEmpty())
                break;
            before = atStart;
        }
        s.Screenshot("command-line-managed");
        // This chooses Zoom full itself, so atStart has to be measured before it; afterwards the
        // zoom from the start is gone.
        windowscenario::vCheckAspect(s, "a start under a window manager");
        windowscenario::DrawnHouse zoomed;
        s.OnUi([&] { zoomed = windowscenario::drawnHouseNow(); });
        // For walls 800 pixels wide after Zoom full the start may differ by up to 20 pixels. A
        // plan still zoomed for a small first window would be off by far more.
        EXPECT_NEAR(atStart.rcWalls.Width(), zoomed.rcWalls.Width(), 4.0 + zoomed.rcWalls.Width() * 0.02)
            << "the walls drawn " << atStart.rcWalls.Width() << " pixels wide at the start, "
            << zoomed.rcWalls.Width() << " after Zoom full";
        EXPECT_NEAR(atStart.rcWalls.Height(), zoomed.rcWalls.Height(), 4.0 + zoomed.rcWalls.Height() * 0.02)
            << "the walls drawn " << atStart.rcWalls.Height() << " pixels high at the start, "
            << zoomed.rcWalls.Height() << " after Zoom full";
        vExitDiscardingChanges(s);
    });
}

// The window manager restores the maximised main window: it gets its normal
// size back, not the whole screen the platform gave it before the manager
// maximised it.
TEST(Windows, UnderAWindowManagerADoubleClickOnTheTitleGivesTheMaximisedWindowItsNormalSizeBack)
{
    vRunScenarioOnDesktop("RestoreManaged", {}, true, false, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        const HWND hMain = s.MainWindow();
        s.WaitUntil([hMain] { return ::IsZoomed(hMain) != FALSE; }, "the main window maximised");
        WINDOWPLACEMENT wpMax{};
        RECT rcMax{};
        s.OnUi([&] {
            // Windows requires length to be set before GetWindowPlacement is called.
            wpMax.length = sizeof(wpMax);
            ::GetWindowPlacement(hMain, &wpMax);
            ::GetWindowRect(hMain, &rcMax);
        });
        // While the window is maximised its placement still carries the place it will return to.
        // This is the size the restored window is measured against at the end.
        const CRect rcNormal(wpMax.rcNormalPosition);
        s.Step("The normal place is the window's own, smaller than the maximised window");
        EXPECT_EQ(wpMax.showCmd, UINT(SW_SHOWMAXIMIZED));
        // The normal size must stay clearly below the maximised one: on a window 1920 pixels wide,
        // under 1728. Otherwise a restore that changed nothing could pass the size checks further
        // down.
        EXPECT_LT(rcNormal.Width(), (rcMax.right - rcMax.left) * 9 / 10) << "normal width " << rcNormal.Width();
        EXPECT_LT(rcNormal.Height(), (rcMax.bottom - rcMax.top) * 9 / 10) << "normal height " << rcNormal.Height();

        s.Step("Double-click the title bar: the window manager restores the window to its normal size");
        s.DoubleClickTitleBar(hMain);
        s.WaitUntil([hMain] { return ::IsZoomed(hMain) == FALSE; }, "the main window restored");
        CRect rcClient;
        WINDOWPLACEMENT wp{};
        // The manager's own restore comes first, the program's normal size after it.
        for (int nLook = 0; nLook < 25; ++nLook) {
            s.OnUi([&] {
                ::GetClientRect(hMain, &rcClient);
                wp.length = sizeof(wp);
                ::GetWindowPlacement(hMain, &wp);
            });
            // Only sizes are compared, so the restored window may stand anywhere. If they never
            // match, the loop ends after 25 looks, about five seconds, and the expectations below
            // report the last size seen.
            if (rcClient.Size() == rcNormal.Size())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        EXPECT_EQ(rcClient.Width(), rcNormal.Width()) << "the restored window's width";
        EXPECT_EQ(rcClient.Height(), rcNormal.Height()) << "the restored window's height";
        EXPECT_EQ(wp.showCmd, UINT(SW_SHOWNORMAL));
        EXPECT_EQ(CRect(wp.rcNormalPosition).Size(), rcNormal.Size());
        s.Screenshot("restored-by-the-window-manager");
        s.Step("File > Exit");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

TEST(Windows, TitlesNameTheProgramAndTheHouseAndCtrlNReachesNewFromThePlan)
{
    if (!std::filesystem::exists(windowscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::vector<CString> aArgs{"-nologo", windowscenario::KvHostPackage().string().c_str()};
    vRunScenario("WindowsTitles", aArgs, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens in a plan window");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("The main window's title names the program and the house");
        CString strMain, strChild;
        s.OnUi([&] {
            strMain = windowscenario::strWindowText(AfxGetMainWnd()->GetSafeHwnd());
            // If the view or its frame is missing strChild stays empty, and the search for the
            // house's name below then reports it.
            if (CKapView* pView = pGetActiveKapView())
                if (CFrameWnd* pFrame = pView->GetParentFrame())
                    strChild = windowscenario::strWindowText(pFrame->GetSafeHwnd());
        });
        if (strMain.Find("Halvaro") < 0 || strMain.Find("gable") < 0)
            s.Fail("the main window's title is \"" + strMain + "\"");
        // Besides a missing house name this catches a title that ends in the separator with
        // nothing after it.
        if (strChild.Find("gable") < 0 || strChild.Right(3) == " - ")
            s.Fail("the plan window's title is \"" + strChild + "\"");

        s.Step("With the mouse over the plan, Ctrl+N opens the New dialog");
        HWND hView = s.ActiveView();
        RECT rc{};
        s.OnUi([&] { ::GetClientRect(hView, &rc); });
        // A client rectangle starts at 0,0, so half of right and bottom is the middle of the plan.
        s.MoveMouse(hView, POINT{rc.right / 2, rc.bottom / 2});
        s.PressKey('N', KV_MOD_CTRL);
        s.WaitForDialog(windowscenario::DLG_NEW);
        s.Step("Escape closes it");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(windowscenario::DLG_NEW);

        vExitDiscardingChanges(s);
    });
}

TEST(Windows, TheWindowMenuPutsPlanAnd3DSideBySideAndOpensAnotherWindow)
{
    if (!std::filesystem::exists(windowscenario::KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::vector<CString> aArgs{"-nologo", windowscenario::KvHostPackage().string().c_str()};
    vRunScenario("WindowsMenu", aArgs, [](CKvScenario& s) {
        using windowscenario::factsNow;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr; }, "a plan window");

        s.Step("Window > Arrange plan + 3D: the 3D window opens on the right, the plan takes the left");
        s.ChooseMenu("Window>Arrange plan + 3D");
        s.WaitUntil(
            [] {
                const windowscenario::WindowFacts f = factsNow();
                // Whole-number halving leaves an odd pixel to the 3D window: a client width of
                // 1001 gives the plan 0 to 500 and the 3D window 500 to 1001.
                const int cxHalf = f.rcClient.Width() / 2;
                return f.nWindows == 2 && f.rcPlan.left == 0 && f.rcPlan.Width() == cxHalf && f.rc3D.left == cxHalf
                       && f.rc3D.right == f.rcClient.right && f.rcPlan.Height() == f.rcClient.Height();
            },
            "the plan fills the left half and the 3D window the right half");
        s.Screenshot("plan-and-3d");

        s.Step("Window > New window (from the 3D window's menu): another plan window of the house");
        s.ChooseMenu("Window>New window");
        s.WaitUntil([] { return factsNow().nWindows == 3; }, "a third document window");

        s.Step("Window > Cascade, then the window list's last entry");
        s.ChooseMenu("Window>Cascade");
        CString strFirst, strEntry;
        s.OnUi([&] {
            auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
            std::vector<CMDIChildWnd*> children = pMain->GetChildFrames();
            children.back()->GetWindowText(strFirst);
            // Builds the entry from the number of windows and the last child's title, such as
            // "Window>3 " and the title. This relies on the menu numbering the windows in the
            // order GetChildFrames returns them.
            strEntry.Format("Window>%d %s", int(children.size()), (LPCTSTR)strFirst);
        });
        s.ChooseMenu(strEntry);
        s.WaitUntil(
            [strFirst] {
                auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
                CString str;
                if (CMDIChildWnd* p = pMain->MDIGetActive())
                    p->GetWindowText(str);
                return str == strFirst;
            },
            "the window chosen in the list is the active one");

        s.Step("Window > Tile Horizontally stacks the three windows across the whole width, Tile Vertically puts them "
               "side by side over the whole height");
        // Judges the layout by rectangles alone: each window must span the client area in one
        // direction and start no earlier than its neighbour ends in the other. In an area 900
        // high, 0-300, 300-600 and 600-900 pass as horizontal tiles, while an overlap of one pixel
        // fails.
        const auto tiled = [](bool bHorizontally) {
            const windowscenario::WindowFacts f = factsNow();
            if (f.aRects.size() != 3)
                return false;
            std::vector<CRect> a = f.aRects;
            // The order of the child list says nothing about where the windows stand, so they are
            // sorted by position before neighbours are compared.
            std::sort(a.begin(), a.end(), [bHorizontally](const CRect& l, const CRect& r) {
                return bHorizontally ? l.top < r.top : l.left < r.left;
            });
            for (size_t i = 0; i < a.size(); ++i) {
                const bool bSpans = bHorizontally ? a[i].left == 0 && a[i].right == f.rcClient.right
                                                  : a[i].top == 0 && a[i].bottom == f.rcClient.bottom;
                const bool bAfterLast = i == 0 || (bHorizontally ? a[i].top >= a[i - 1].bottom : a[i].left >= a[i - 1].right);
                if (!bSpans || !bAfterLast)
                    return false;
            }
            return true;
        };
        s.ChooseMenu("Window>Tile Horizontally");
        s.WaitUntil([&] { return tiled(true); }, "three windows one above the other, each as wide as the client area");
        s.ChooseMenu("Window>Tile Vertically");
        s.WaitUntil([&] { return tiled(false); }, "three windows side by side, each as high as the client area");

        s.Step("Ctrl+F6 goes to the next document window, Ctrl+Shift+F6 back, Ctrl+F4 closes the active one");
        auto activeChild = [] {
            auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
            return pMain != nullptr ? pMain->MDIGetActive() : nullptr;
        };
        // Kept only to compare addresses. Ctrl+F4 below closes this very window, so the pointer
        // must not be used after that.
        CMDIChildWnd* pBefore = nullptr;
        s.OnUi([&] { pBefore = activeChild(); });
        s.PressKey(VK_F6, KV_MOD_CTRL);
        s.WaitUntil([&] { return activeChild() != nullptr && activeChild() != pBefore; }, "another window is active");
        // The step back has to reach the same window again, which shows that the two keys move in
        // opposite directions through the three windows.
        s.PressKey(VK_F6, KV_MOD_CTRL | KV_MOD_SHIFT);
        s.WaitUntil([&] { return activeChild() == pBefore; }, "the first window is active again");
        s.PressKey(VK_F4, KV_MOD_CTRL);
        s.WaitUntil([] { return factsNow().nWindows == 2; }, "the active window is closed");

        vExitDiscardingChanges(s);
    });
}

namespace windowscenario
{
// File > External program: a program configured with a command that cannot
// start is reported with the whole command, its arguments for the house
// filled in, and the error code.
TEST(Windows, AnOutsideProgramThatCannotStartIsNamedWithItsArguments)
{
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::vector<CString> aArgs{"-nologo", KvHostPackage().string().c_str()};
    vRunScenario("ProgramStartError", aArgs, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");

        s.Step("File > External program > Settings program...: the first program gets a name and a command");
        constexpr UINT nProgramsDlg = 611;
        s.ChooseMenu("File>External program>Settings program...");
        HWND hDlg = s.WaitForDialog(nProgramsDlg);
        s.TypeInto(hDlg, 1180, "Broken");
        // The error expected below shows how the argument is filled in: for gable.kqv, "%f"
        // becomes "gable.".
        s.TypeInto(hDlg, 1238, "Z:\\nowhere\\tool.exe -v %f");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(nProgramsDlg);

        s.Step("File > External program > Broken: the error names the program with its arguments");
        s.ChooseMenu("File>External program>Broken");
        const CString strText = s.WaitForMessageBox("Error when trying to start");
        s.Screenshot("program-start-error");
        // Comparing with 0 demands that the message begins with exactly this text. The error code
        // after it is left open.
        if (strText.Find("Error when trying to start Z:\\nowhere\\tool.exe -v gable.\nError code: ") != 0)
            s.Fail("the error reads \"" + strText + "\"");
        // The message box has to be answered before the exit, because the main window takes no
        // commands while it is up.
        s.AnswerMessageBox(IDOK);

        vExitDiscardingChanges(s);
    });
}
} // namespace windowscenario

namespace windowscenario
{
// Started with "-q" the program opens the house on its command line behind
// a hidden main window and then shows the window in its stored place.
TEST(Windows, AHiddenStartShowsTheMainWindowOnceTheHouseIsOpen)
{
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::vector<CString> aArgs{"-q", "-nologo", KvHostPackage().string().c_str()};
    vRunScenario("HiddenStart", aArgs, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The house is open and the main window shows it");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        HWND hMain = s.MainWindow();
        // Asked only after the house is open, so a main window that stays hidden after loading
        // ends here as a failed wait.
        s.WaitUntil([hMain] { return ::IsWindowVisible(hMain) != FALSE; }, "the main window shown");
        s.Screenshot("hidden-start-shown");
        vExitDiscardingChanges(s);
    });
}
} // namespace windowscenario
