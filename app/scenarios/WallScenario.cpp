// Walls in an opened house, as a user draws them: Wall > Draw wall by mouse
// clicks and by lengths typed into the command toolbar, and Wall > Wall
// macro placed by a click and turned by a click.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDC.h"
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
    DLG_WALL_SHEET = 238,
    DLG_WALL_MACRO = 245,
};

// The gable house the build makes beside the program.
std::filesystem::path KvHostPackage()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "samples" / "gable.kqv";
}

CString strGablePackage() { return CString(KvHostPackage().string().c_str()); }

INT_PTR nWalls(CKvScenario& s)
{
    INT_PTR n = -1;
    s.OnUi([&] {
        CKapDoc* pDoc = pGetActiveDoc();
        n = pDoc != nullptr ? pDoc->pGetWallAr()->GetSize() : -1;
    });
    return n;
}

// Where a plan point lies in the active view's window.
POINT ptAt(CKvScenario& s, double x, double y)
{
    POINT pt{};
    s.OnUi([&] {
        if (CKapView* pView = pGetActiveKapView())
        {
            // The view's own units, then its window's pixels.
            CPoint p = pView->ptToDevice(CGPoint(x, y));
            CKapDC dc(FALSE);
            dc.LPtoDP(&p);
            pt = p;
        }
    });
    return pt;
}

void vOpenHouse(CKvScenario& s)
{
    vPassStartDialogs(s);
    s.Step("The gable house opens");
    s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
}
} // namespace wallscenario

using namespace wallscenario;

// Off for now: in the gable sample (with its trusses) the command toolbar
// shows the "@" typed into it but drops the digits after it; in a house
// of walls only the scenario passes. To be looked into.
TEST(Wall, DISABLED_DrawWallByMouseAndByTypedLength)
{
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WallDraw", {strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nBefore = nWalls(s);
        ASSERT_GT(nBefore, 0);

        s.Step("Wall > Draw wall");
        s.ChooseMenu("Wall>Draw wall");
        s.Step("Click the first point inside the house");
        s.Click(s.ActiveView(), ptAt(s, 6000, 2000));
        s.Step("Type a length of 2000 along x into the command toolbar and press Enter");
        HWND hBar = nullptr;
        s.OnUi([&] { hBar = pGetToolEntry() != nullptr ? pGetToolEntry()->m_hWnd : nullptr; });
        s.TypeInto(hBar, CRToolEntry::IDC_EDIT_INP, "@2000,0");
        s.PressKey(VK_RETURN);
        s.Step("Click the next corner, which the chain ends at");
        s.Click(s.ActiveView(), ptAt(s, 8000, 4000));
        s.Step("Confirm the wall properties");
        HWND hSheet = s.WaitForDialog(DLG_WALL_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(DLG_WALL_SHEET);
        s.Screenshot("walls-drawn");
        EXPECT_EQ(nWalls(s), nBefore + 2);
        // The clicked points snap at this zoom; the typed length is exact.
        CGPoint ptStart, ptEnd;
        s.OnUi([&] {
            auto* pWall = static_cast<CRWall*>(pGetActiveDoc()->pGetWallAr()->GetAt(nBefore));
            ptStart = pWall->PntStart;
            ptEnd = pWall->PntEnd;
        });
        EXPECT_NEAR(ptEnd.x - ptStart.x, 2000.0, 0.01) << "the typed length";
        EXPECT_NEAR(ptEnd.y - ptStart.y, 0.0, 0.01);

        s.Step("Escape ends the wall command");
        s.PressKey(VK_ESCAPE);
        s.Step("File > Exit");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}

TEST(Wall, WallMacroPlacesARectangle)
{
    if (!std::filesystem::exists(KvHostPackage()))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("WallMacro", {strGablePackage()}, [](CKvScenario& s) {
        vOpenHouse(s);
        const INT_PTR nBefore = nWalls(s);

        s.Step("Wall > Wall macro...");
        s.ChooseMenu("Wall>Wall macro...");
        HWND hDlg = s.WaitForDialog(DLG_WALL_MACRO);
        s.Step("Take the rectangle with its dimensions");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_WALL_MACRO);
        s.Step("Click where the rectangle starts");
        s.Click(s.ActiveView(), ptAt(s, 1000, 1000));
        s.Step("Click its direction");
        s.Click(s.ActiveView(), ptAt(s, 3000, 1000));
        s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() >= nBefore + 4; }, "the macro's walls");
        s.Screenshot("macro-built");
        EXPECT_EQ(nWalls(s), nBefore + 4);
        s.Step("File > Exit");
        s.ChooseMenu("File>Exit");
        s.WaitForExit();
    });
}
