// Entry point of KapViewer. The program's static objects are written here in
// their start-up order (see runtime/StaticInit.h): the early tables, the
// application object, the crash filter that catches every unhandled fault
// from then on, and the late tables; they go again in reverse after main.
#include "app/KapApp.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/CrashLog.h"
#include "runtime/StaticInit.h"

CGStaticObjects g_staticsBeforeApp(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
CKapApp theApp;
CGCrashFilter g_ExceptionFilterGuard;
CGStaticObjects g_staticsAfterApp(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);

// The application object's InitInstance is the start-up; its message loop
// runs until the main window closes.
int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
