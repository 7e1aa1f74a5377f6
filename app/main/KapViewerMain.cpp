// Entry point of KapViewer. The program's static objects are written here in
// their start-up order (see runtime/StaticInit.h): the early tables, the
// application object, the crash filter that catches every unhandled fault
// from then on, and the late tables; they go again in reverse after main.
#include <cstdio>

#include "app/KapApp.h"
#include "runtime/CrashLog.h"
#include "runtime/StaticInit.h"

namespace
{
const char* const g_pszProgramVersion = "25.231.0";
}

CGStaticObjects g_staticsBeforeApp(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
CKapApp theApp;
CGCrashFilter g_ExceptionFilterGuard;
CGStaticObjects g_staticsAfterApp(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    vSetLogFile(g_pszProgramVersion);
    std::printf("KapViewer %s\n", g_pszProgramVersion);
    return 0;
}
