// The program's windows on the desktop: the main window named after the
// program, the plan window after its house, and the accelerators reaching
// their commands while the plan has the focus.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace windowscenario
{
enum : int
{
    DLG_NEW = 242,
};

// The gable house the build makes beside the program.
std::filesystem::path KvHostPackage()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "samples" / "gable.kqv";
}

CString strWindowText(HWND h)
{
    CString str;
    if (CWnd* pWnd = CWnd::FromHandle(h))
        pWnd->GetWindowText(str);
    return str;
}
} // namespace windowscenario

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
            if (CKapView* pView = pGetActiveKapView())
                if (CFrameWnd* pFrame = pView->GetParentFrame())
                    strChild = windowscenario::strWindowText(pFrame->GetSafeHwnd());
        });
        if (strMain.Find("Halvaro") < 0 || strMain.Find("gable") < 0)
            s.Fail("the main window's title is \"" + strMain + "\"");
        if (strChild.Find("gable") < 0 || strChild.Right(3) == " - ")
            s.Fail("the plan window's title is \"" + strChild + "\"");

        s.Step("With the mouse over the plan, Ctrl+N opens the New dialog");
        HWND hView = s.ActiveView();
        RECT rc{};
        s.OnUi([&] { ::GetClientRect(hView, &rc); });
        s.MoveMouse(hView, POINT{rc.right / 2, rc.bottom / 2});
        s.PressKey('N', KV_MOD_CTRL);
        s.WaitForDialog(windowscenario::DLG_NEW);
        s.Step("Escape closes it");
        s.PressKey(VK_ESCAPE);
        s.WaitForDialogGone(windowscenario::DLG_NEW);

        vExitDiscardingChanges(s);
    });
}
