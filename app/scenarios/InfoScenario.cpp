// The information about the object under the pointer: resting on a wall
// shows its type and height in the status bar, and the information pane's
// own menu opens the settings of what it shows, where a cleared item leaves
// the information.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "project/RInfoSettings.h"
#include "project/RInfoSettingsDlg.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Read on the program's own thread, as WaitUntil runs its test.
CString strInfoPane()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_wndStatusBar.GetPaneText(1) : CString();
}
} // namespace

TEST(Info, RestingOnAWallShowsItsTypeAndHeightAndThePaneOpensItsSettings)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("Info", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("Rest the pointer on the inner wall");
        // A move only reports where the pointer is once it has moved.
        s.MoveMouse(s.ActiveView(), ptPlanToView(s, 2000, 1500));
        s.MoveMouse(s.ActiveView(), ptPlanToView(s, 4000, 1500));
        s.WaitUntil([] { return strInfoPane().Find(", Z: 2400") > 0; }, "the pane shows the wall's type and height");
        s.Screenshot("wall-info");
        CString strWallType;
        s.OnUi([&] { strWallType = strInfoPane().Left(strInfoPane().Find(", Z: ")); });
        ASSERT_FALSE(strWallType.IsEmpty());

        s.Step("Right click the information pane > Settings...");
        HWND hBar = nullptr;
        POINT pt{};
        s.OnUi([&] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            CRect rc;
            pFrame->m_wndStatusBar.GetItemRect(1, &rc);
            hBar = pFrame->m_wndStatusBar.GetSafeHwnd();
            pt = {rc.left + 20, rc.top + rc.Height() / 2};
        });
        s.Click(hBar, pt, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Settings...");
        HWND hDlg = s.WaitForDialog(CRInfoSettingsDlg::IDD);
        s.Screenshot("info-settings");

        s.Step("Walls' \"Z-level upper edge\" row reached with the arrow keys from the first row, Space clears its tick; OK");
        // The tree starts on its first row; the row's place is read from the dialog, the keys do the rest.
        int nRow = -1;
        s.OnUi([&] {
            auto* pDlg = dynamic_cast<CRInfoSettingsDlg*>(CWnd::FromHandlePermanent(hDlg));
            ASSERT_NE(pDlg, nullptr);
            nRow = pDlg->m_tree.nGetRowOf(pDlg->m_tree.pFindRow(CRInfoSettings::KIND_WALL, 1));
        });
        ASSERT_GT(nRow, 0);
        s.ClickControl(hDlg, CRInfoSettingsDlg::IDC_TREE);
        s.PressKey(VK_HOME);
        for (int i = 0; i < nRow; ++i)
            s.PressKey(VK_DOWN);
        s.PressKey(VK_SPACE);
        s.WaitUntil(
            [hDlg] {
                auto* pDlg = dynamic_cast<CRInfoSettingsDlg*>(CWnd::FromHandlePermanent(hDlg));
                return pDlg != nullptr &&
                       !pDlg->m_tree.GetCheck(pDlg->m_tree.nGetRowOf(pDlg->m_tree.pFindRow(CRInfoSettings::KIND_WALL, 1)));
            },
            "the height row is no longer ticked");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(CRInfoSettingsDlg::IDD);

        s.Step("Resting on the inner wall again: its type shows, its height no longer");
        s.MoveMouse(s.ActiveView(), ptPlanToView(s, 2000, 1500));
        s.MoveMouse(s.ActiveView(), ptPlanToView(s, 4000, 1500));
        s.WaitUntil([&] { return strInfoPane().Find(strWallType) >= 0 && strInfoPane().Find("Z: ") < 0; },
                    "the pane shows the wall's type without its height");

        vExitDiscardingChanges(s);
    });
}
