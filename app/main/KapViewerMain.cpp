// Entry point of KapViewer. The program's static objects are written here in
// their start-up order (see runtime/StaticInit.h): the early tables, the
// application object, the crash filter that catches every unhandled fault
// from then on, and the late tables; they go again in reverse after main.
#include "app/KapApp.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/CrashLog.h"
#include "runtime/StaticInit.h"

#include <cstdio>

CGStaticObjects g_staticsBeforeApp(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
CKapApp theApp;
CGCrashFilter g_ExceptionFilterGuard;
CGStaticObjects g_staticsAfterApp(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);

namespace {

// What a shell user asks before starting the program: its switches and its
// version, answered on the terminal without a display and without starting.
const char* const pszUsage =
    "Usage: KapViewer [SWITCH]... [FILE]\n"
    "       KapViewer [SWITCH]... TEMPLATE PROJECT\n"
    "Opens FILE (a viewer package .kqv, a project .kqp or a project archive .kqz); a copy\n"
    "already running for this user is handed FILE instead. With two names, makes the\n"
    "project PROJECT from the template TEMPLATE.\n"
    "A switch begins with \"-\" or \"/\"; switch names compare without regard to case.\n"
    "\n"
    "  -kaplang=FILE      the resource library (\".dll\" is added to a name without a dot)\n"
    "  -kapini=FILE       the application INI file (default KapViewer.ini)\n"
    "  -kapsetupini=FILE  the setup INI file (default KapViewerSetup.ini)\n"
    "  -zollang=TEXT      the language of the truss design program\n"
    "  -zolini=FILE       the INI file of the truss design program (default STELMARK.INI)\n"
    "  -zolsetupini=FILE  the setup INI file of the truss design program (default ZolSetup.ini)\n"
    "  -r                 reopen the documents open at the end of the last session\n"
    "  -noguide           finish the next project made from a template without the guided follow-up\n"
    "  -test=FILE         run the test script FILE\n"
    "  -output=FILE       write the report of the test run to FILE\n"
    "  -t:FOLDER          run the folder batch over every project below FOLDER\n"
    "  -tCNC:FOLDER       the folder batch with the production output\n"
    "  -p FILE            print FILE on the default printer and end\n"
    "  -pt FILE PRINTER   print FILE on PRINTER and end\n"
    "  -nologo            start without the splash window\n"
    "  kitID=TEXT         the kit identifier of the project (a word, not a switch)\n"
    "  --help             print this text and end\n"
    "  --version          print the program's version and end\n";

// True when the arguments asked for one of these answers and it was given.
bool bAnsweredShellQuestion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const CString strArg = argv[i];
        if (strArg == "--help") {
            fputs(pszUsage, stdout);
            return true;
        }
        if (strArg == "--version") {
            CString strVersion = CKapApp::strGetFullVersionText();
            strVersion.Trim();
            printf("KapViewer %s\n", LPCTSTR(strVersion));
            return true;
        }
    }
    return false;
}

} // namespace

// The application object's InitInstance is the start-up; its message loop
// runs until the main window closes.
int main(int argc, char** argv)
{
    if (bAnsweredShellQuestion(argc, argv))
        return fflush(stdout) == 0 ? 0 : 1;
    return AfxWinMain(argc, argv);
}
