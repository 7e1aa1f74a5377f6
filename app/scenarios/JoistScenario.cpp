// Floor joists as a designer lays them: the gable house switched to floor
// mode, Floor > Floor macro offers the joist macro on its page, and a wall,
// a reference point and the start of placement lay the joists with their
// marks.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "platform/win32/ui/WinUser.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/RWallAr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace joistscenario
{
enum : int
{
    DLG_TRUSS_MACRO = 257,
    IDC_MACROS = 1325,
    IDC_SUPPORT_LEFT = 1861,
    IDC_PAGE_FINISH = 1100,
    JOIST_FAMILY = 8,
};

CString strPrompt()
{
    CRToolEntry* pEntry = pGetToolEntry();
    CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
    str.TrimLeft();
    return str;
}

// The joists of the active project and whether each has a mark.
int nJoists(bool& bAllMarked)
{
    bAllMarked = true;
    int n = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    CRTrussAr* pTrusses = pDoc != nullptr ? pDoc->pGetTrussAr() : nullptr;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        const CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss->m_Type.m_nFamily != JOIST_FAMILY)
            continue;
        ++n;
        bAllMarked = bAllMarked && !pTruss->m_strMark.IsEmpty();
    }
    return n;
}
} // namespace joistscenario

TEST(Joists, TheFloorMacroLaysJoistsFromAWallOfTheGableHouse)
{
    using namespace joistscenario;
    const std::filesystem::path package = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(package))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("FloorJoists", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pGetActiveDoc()->pGetWallAr()->GetSize() > 0; },
                    "the gable house is open");

        s.Step("Settings > Floor, then Floor > Floor macro");
        s.ChooseMenu("Settings>Floor");
        s.WaitUntil([] { return pGetActiveDoc()->bIsFloorMode(); }, "the project is in floor mode");
        s.ChooseMenu("Floor>Floor macro");
        HWND hPage = s.WaitForDialog(DLG_TRUSS_MACRO);
        EXPECT_EQ(s.GetControlText(hPage, IDC_MACROS), "Lumaris") << "the page offers the joist macro";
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
        s.Step("Finish skips the decking page");
        s.ClickControl(hPage, IDC_PAGE_FINISH);
        s.WaitForDialogGone(DLG_TRUSS_MACRO);

        s.Step("Click the house's left wall, then type the reference point and the start of placement");
        s.WaitUntil([] { return strPrompt().Find("Specify wall") == 0; }, "the macro asks for a wall");
        // The wall along the house's left side: both its ends at the least x.
        INT_PTR nLeft = -1;
        WallFacts left;
        for (INT_PTR i = 0; i < nActiveWalls(s); ++i)
        {
            const WallFacts wall = wallAt(s, i);
            if (std::fabs(wall.ptStart.x - wall.ptEnd.x) < 1 && (nLeft < 0 || wall.ptStart.x < left.ptStart.x))
            {
                nLeft = i;
                left = wall;
            }
        }
        ASSERT_GE(nLeft, 0) << "the house has a wall along its left side";
        s.Click(s.ActiveView(), ptPlanToView(s, left.ptStart.x, (left.ptStart.y + left.ptEnd.y) / 2));
        s.WaitUntil([] { return strPrompt().Find("Specify point") == 0; }, "the wall is taken");
        CString strRef;
        strRef.Format("%.0f,%.0f", left.ptStart.x + 4000, (left.ptStart.y + left.ptEnd.y) / 2);
        vTypeIntoCommandToolbar(s, strRef);
        s.WaitUntil([] { return strPrompt().Find("Specify Joist SOP") == 0; }, "the start of placement is asked for");
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { bool bMarked = false; return nJoists(bMarked) > 0; }, "the joists are laid");
        s.OnUi([] {
            bool bMarked = false;
            EXPECT_GE(nJoists(bMarked), 5) << "joists at 600 over 4000";
            EXPECT_TRUE(bMarked) << "every joist carries its mark";
        });
        s.Screenshot("floor-joists");

        vExitDiscardingChanges(s);
    });
}
