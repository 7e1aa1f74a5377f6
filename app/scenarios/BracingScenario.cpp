// Automatic bracing of a designed house, as a user runs it: Truss >
// Automatic bracing shows the bracing and batten settings only, the design
// bracing is switched to automatic in its row, and OK runs the bracing over
// the designed trusses and turns the plan's bracing display on.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBraceSettings.h"
#include "app/KapChildFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

namespace bracingscenario
{
enum : int
{
    // The preference sheet, known by its bracing page, its list and Edit.
    DLG_BRACING_PAGE = 470,
    BRACING_LIST = 1479,
    BRACING_EDIT = 1379,
    DLG_BRACE_TYPE = 469,
    BRACE_TYPE_AUTO = 1153,
    SHOW_BRACES = 38,
};

// A control anywhere below the window (the sheet's pages are windows of
// their own).
HWND hFindControl(HWND hParent, int nID)
{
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
        POINT ptRow {};
        s.OnUi([&] {
            auto* pList = static_cast<CListCtrl*>(CWnd::FromHandle(hList));
            for (int i = 0; i < pList->GetItemCount(); ++i)
                if (pList->GetItemText(i, 0) == "Design")
                {
                    RECT rc {};
                    pList->GetItemRect(i, &rc, LVIR_BOUNDS);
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
