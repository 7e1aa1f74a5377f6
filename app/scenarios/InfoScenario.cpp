// The information about the object under the pointer: resting on a wall
// shows its type and height in the status bar, and the information pane's
// own menu opens the settings of what it shows.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"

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
        HWND hDlg = s.WaitForDialog(515);
        s.Screenshot("info-settings");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(515);

        vExitDiscardingChanges(s);
    });
}
