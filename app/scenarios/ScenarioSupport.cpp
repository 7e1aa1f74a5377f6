#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "dialogs/SplashWnd.h"
#include "runtime/CrashLog.h"
#include "runtime/StaticInit.h"

#include <gtest/gtest.h>

void vRunScenario(LPCTSTR lpszName, const std::vector<CString>& aArgs,
                  const std::function<void(CKvScenario&)>& fnSteps)
{
    CKvScenario::Setup setup;
    setup.strName = lpszName;
    setup.aArgs = aArgs;
    // The program's statics in the order of its entry point's unit.
    setup.fnMakeApp = []() -> CWinApp* {
        static CGStaticObjects staticsBeforeApp(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
        auto* pApp = new CKapApp;
        static CGCrashFilter crashFilter;
        static CGStaticObjects staticsAfterApp(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);
        return pApp;
    };
    setup.fnDeleteApp = [](CWinApp* pApp) { delete pApp; };
    setup.fnSteps = fnSteps;
    setup.fnHasFailure = [] { return ::testing::Test::HasFailure(); };
    EXPECT_EQ(CKvScenario::Run(setup), 0) << "scenario " << lpszName << " failed (see above)";
}

void vPassStartDialogs(CKvScenario& s)
{
    s.Step("Accept the end-user agreement");
    HWND hAgreement = s.WaitForDialog(SCENARIO_DLG_AGREEMENT);
    s.ClickControl(hAgreement, IDYES);
    s.WaitForDialogGone(SCENARIO_DLG_AGREEMENT);

    // The splash window takes the first click or key while it is up (the
    // program swallows it), so a user's first click comes after it went.
    s.Step("Wait for the splash window to go");
    s.WaitUntil([] { return CSplashWnd::pGetCurrent() == nullptr; }, "the splash window goes");

    s.Step("Close the quick reference");
    HWND hQuickRef = s.WaitForDialog(SCENARIO_DLG_QUICK_REFERENCE);
    s.ClickControl(hQuickRef, IDCANCEL);
    s.WaitForDialogGone(SCENARIO_DLG_QUICK_REFERENCE);
}
