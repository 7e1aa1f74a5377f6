// What every scenario needs from the program's side: the program started
// as its entry point starts it, and the answers a user gives on the way in.
#pragma once

#include "platform/afx/ui/AfxScenario.h"

#include <functional>
#include <vector>

// Runs the steps against the real program started with the command line
// (after the program name), in a process of its own; a failure fails the
// calling test.
void vRunScenario(LPCTSTR lpszName, const std::vector<CString>& aArgs,
                  const std::function<void(CKvScenario&)>& fnSteps);

// The dialogs every start shows with empty settings, answered as a new
// user answers them.
enum : UINT
{
    SCENARIO_DLG_AGREEMENT = 104,
    SCENARIO_DLG_QUICK_REFERENCE = 1001,
};

// Accepts the end-user agreement, waits for the splash window to go (it
// swallows the first click; "-nologo" starts without it) and closes the
// quick reference.
void vPassStartDialogs(CKvScenario& s);
