// What every scenario needs from the program's side: the program started
// as its entry point starts it, and the answers a user gives on the way in.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/ui/AfxScenario.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CGRect;

// Runs the steps against the real program started with the command line
// (after the program name), in a process of its own; a failure fails the
// calling test.
void vRunScenario(LPCTSTR lpszName, const std::vector<CString>& aArgs,
                  const std::function<void(CKvScenario&)>& fnSteps);
// The same on a desktop: with a window manager on the display, and with a
// session manager the program joins (for CKvScenario::LogOut).
void vRunScenarioOnDesktop(LPCTSTR lpszName, const std::vector<CString>& aArgs, bool bWindowManager,
                           bool bSessionManager, const std::function<void(CKvScenario&)>& fnSteps);
// The same for a user of the new interface: the program's INI has it set
// ("BRELUI2020" of "Version") before the program starts.
void vRunScenarioInNewInterface(LPCTSTR lpszName, const std::vector<CString>& aArgs,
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

// Makes the run's settings folder the design program's system folder and
// writes a code file there: "code_<id>.int" of code number nCode, listed
// under the name. Run on the program's thread.
void vInstallDesignCodeFile(LPCTSTR lpszId, int nCode, LPCTSTR lpszName);

// ---- a house in the plan window -------------------------------------------

// The sample houses the build makes beside the program, as host paths and
// as the program names them (drive Z: is the host's root).
std::filesystem::path pathSamplePackage(const char* pszName);
CString strProgramPath(const std::filesystem::path& path);

// Where a plan point (world units) lies in the active view's window.
POINT ptPlanToView(CKvScenario& s, double x, double y);
// The plan rectangle the house's walls span.
void vHouseExtent(CKvScenario& s, CGPoint& ptMin, CGPoint& ptMax);

// A click at a plan point while a command asks for one; gives the point
// the click took (snapped), the view's last point once it has moved.
CGPoint ptClickedPlanPoint(CKvScenario& s, double x, double y);

// The number of walls of the active project, -1 without one.
INT_PTR nActiveWalls(CKvScenario& s);

// File > Open..., the package's name typed into the open dialog, Open;
// waits for the plan window of the project it adds to the open ones.
void vOpenPackage(CKvScenario& s, const CString& strPath);
// File > Export... into that host file as a viewer package (an older file
// of that name goes first), OK to the viewer settings; waits for the file.
void vExportPackage(CKvScenario& s, const std::filesystem::path& package);
// File > New... with the project's name typed and the roof wizard off, then
// the template named in the file dialog that follows; returns at once.
void vNewProjectFromTemplate(CKvScenario& s, LPCTSTR lpszName, const CString& strTemplate);
// File > New... with the roof wizard off; gives the dialog.
HWND hNewProjectDialogWithoutWizard(CKvScenario& s);
// The template named in the file dialog that follows OK of File > New...,
// and the new project waited for in its plan window.
void vTakeTemplateForTheNewProject(CKvScenario& s, const CString& strTemplate);
// File > Export... into that package, File > Close answering No to keeping
// the changes, and File > Open... of the package: what a package keeps is
// then all the plan shows.
void vExportCloseAndReopen(CKvScenario& s, const std::filesystem::path& package);
// What the design program would answer for the truss standing at x: one
// support at ptSupport on which it rests and passes its load on.
void vWriteOneSupportResult(CKvScenario& s, double x, const CGPoint& ptSupport);

// File > New... with the project's name (and, when given, its folder)
// typed and the roof wizard on, the standard template, and every page of
// the wizard taken as it comes: a rectangle of walls under a gable roof,
// inserted at 0,0 with the eaves at 2400; returns once selecting is back.
// nNextWallType: how many wall types further down the walls page's list
// the wall type is chosen with the arrow key (0 keeps the one offered).
void vNewHouseWithTheRoofWizard(CKvScenario& s, LPCTSTR lpszName, LPCTSTR lpszFolder, int nNextWallType = 0);
// The same new project up to the roof settings dialog, its walls page shown
// with a wall type chosen; returns the dialog.
HWND hNewProjectRoofSettings(CKvScenario& s, LPCTSTR lpszName, LPCTSTR lpszFolder);
// On that walls page, the wall type nFurther entries down the list chosen
// with the arrow key; returns its index.
int nChooseWallTypeFurtherDown(CKvScenario& s, HWND hPage, int nFurther);
// Waits for a shown wizard preference sheet other than hBefore.
HWND hWaitForWizardSheet(CKvScenario& s, HWND hBefore, LPCTSTR lpszWhat);
// In the gable sample house: the wall command's first point clicked at the
// front right corner (it snaps to the wall plate's corner there), then two
// walls typed, the second ending on the back wall's inner face, 150 inside
// the house's outer line. Gives the point the click took.
CGPoint ptDrawTwoWallsToTheBackWall(CKvScenario& s);
// Wall > Draw wall and those two walls drawn, their properties taken as
// they are; the wall command goes on.
void vDrawTwoWallsToTheGableHouse(CKvScenario& s);
// The same, and the wall command ended again.
void vAddTwoWallsToTheGableHouse(CKvScenario& s);

// Escape to the question shown now, one without Cancel: it must stay up,
// unanswered (a failed check otherwise).
void vEscapeLeavesTheQuestionUp(CKvScenario& s);

// The program's question before a changed project closes ("Save changes
// to …?"), waited for and answered with IDYES, IDNO or IDCANCEL.
void vAnswerSaveQuestion(CKvScenario& s, int nAnswer);
// File > Save as in new folder... with the project's new name and folder;
// gives the project's new path once the project carries it.
CString strSaveInNewFolder(CKvScenario& s, LPCTSTR lpszName, LPCTSTR lpszFolder);
// File > Close and File > Exit as a user who keeps nothing more: the
// question a changed project asks is answered No, an unchanged one closes
// without it. The active project is closed; nLeftOpen others stay open.
// Exit is Alt+F4 in the new interface, which has no menu bar.
void vCloseDiscardingChanges(CKvScenario& s, int nLeftOpen = 0);
void vExitDiscardingChanges(CKvScenario& s);
// Whether the program runs its new interface ("BRELUI2020" of "Version").
bool bInNewInterface(CKvScenario& s);

// ---- pages of XAML dialogs -------------------------------------------------

class IKvXamlElement;
// The named element of the page a XAML dialog shows, or null (asked on the
// program's thread).
IKvXamlElement* pPageElement(HWND hDlg, const wchar_t* pszName);
// Presses Tab until the named control of the page has the focus.
void vTabTo(CKvScenario& s, HWND hDlg, const wchar_t* pszName);
// Next on the roof surface macro dialog. In the new interface the
// component's page shows the gable macro over the dialog, so its own Next is
// reached with Tab and Space; the classic interface has the dialog's Next.
void vRoofSurfaceMacroNext(CKvScenario& s, HWND hDlg);

// ---- property sheets --------------------------------------------------------

// The index of the sheet's page made from that dialog template, -1 without
// one (asked on the program's thread).
int nSheetTabOf(CKvScenario& s, HWND hSheet, UINT nTemplate);
// A click on one tab of the sheet's tab control.
void vClickSheetTab(CKvScenario& s, HWND hSheet, int nIndex);

// Template ids of the file dialogs, their name field and file-type list.
enum : int
{
    SCENARIO_FILE_DIALOG = 32513,
    SCENARIO_FILE_DIALOG_NAME = 1152,
    SCENARIO_FILE_DIALOG_TYPES = 1136,
};

// The new-project dialog, its name field and its roof-wizard box.
enum : int
{
    SCENARIO_DLG_NEW = 242,
    SCENARIO_NEW_PROJECT_NAME = 1053,
    SCENARIO_NEW_USE_ROOF_WIZARD = 1142,
    SCENARIO_NEW_PROJECT_FOLDER = 1055,
};

// The wall property sheet (its first page) and its wall-type list.
enum : UINT
{
    SCENARIO_DLG_WALL_SHEET = 238,
    SCENARIO_WALL_SHEET_TYPE = 1022,
};

// The id of the command the program runs now, 0 for none (asked on the
// program's thread).
UINT nActiveCommand();
// Escape, as often as it takes, until the command of that id has ended.
void vEndCommand(CKvScenario& s, UINT nCommand);
// The toolbar button that runs the command picked for the selection.
enum : UINT
{
    SCENARIO_ID_EXECUTE_COMMAND = 32802,
};

class CRCommand;
// Waits until the command that runs now is one fnIsIt takes and asks for
// the input of the step.
void vWaitForCommandStep(CKvScenario& s, const std::function<bool(const CRCommand&)>& fnIsIt, short nStep,
                         LPCTSTR lpszWhat);
// The same for the command of a class, whichever id started it.
template <class T>
void vWaitForCommandStep(CKvScenario& s, short nStep, LPCTSTR lpszWhat)
{
    vWaitForCommandStep(
        s, [](const CRCommand& command) { return dynamic_cast<const T*>(&command) != nullptr; }, nStep, lpszWhat);
}

// Whether the command toolbar's prompt begins with the text (asked on the
// program's thread).
bool bPromptIs(LPCTSTR lpszStart);
// A click on the truss standing at x, below the ridge of the gable house.
void vClickTruss(CKvScenario& s, double x);
// Typing to the window with the focus (the command toolbar's entry while
// a command asks), then Enter.
void vTypeAndEnter(CKvScenario& s, LPCTSTR lpszText);
// Types into the command toolbar's entry and presses Enter.
void vTypeIntoCommandToolbar(CKvScenario& s, LPCTSTR lpszText);
// The import's open file dialog given the file and OK; once the imported
// objects hang at the cursor, the typed point puts them down.
void vImportFileAt(CKvScenario& s, HWND hFileDialog, const CString& strFile, LPCTSTR lpszPoint);
// Draw > Insert image: the first corner typed, the picture file chosen in
// the open dialog, then the second corner typed.
void vInsertImage(CKvScenario& s, const CString& strPicture, LPCTSTR lpszFirst, LPCTSTR lpszSecond);
// Edit > Paste of one copied truss into the active project: its mark kept,
// not mirrored, placed at 0,0 and not turned; waits until it is there.
void vPasteTrussKeepingMarkAtOrigin(CKvScenario& s);
// Waits until the command toolbar's prompt begins with the text.
void vWaitForPrompt(CKvScenario& s, LPCTSTR lpszStart);

// A wall of the active project as a user sees it: its points, its type's
// name and its layer.
struct WallFacts
{
    CGPoint ptStart, ptEnd;
    CString strType;
    int nLayer = 0;
};

// These ask on the program's thread (inside OnUi or WaitUntil).
// The wall at an index (empty facts without one).
WallFacts wallAt(INT_PTR nIndex);
// Whether the wall at the index is the one wall in the selection.
bool bWallSelectedAlone(INT_PTR nIndex);
// The index of the wall from one plan point to another; -1 without one.
INT_PTR nWallFromTo(double x1, double y1, double x2, double y2);
// Whether the plan as last drawn has the wall at the index under a point.
bool bPlanShowsWallAt(INT_PTR nIndex, double x, double y);

class CRRoofSurface;
class CRTruss;
// The truss of the active project standing along y at x; none without one.
CRTruss* pTrussStandingAtX(double x);
// The roof surface whose eaves run along y; none without one.
CRRoofSurface* pRoofSurfaceAlong(double y);

// The active project's truss list item of that label (its text up to the
// first blank) scrolled into view: its tree and the item's middle, for a
// click; asked on the program's thread.
bool bListLeafShown(const CString& strLabel, HWND& hTree, POINT& ptLeaf);
// The state picture that item shows (0 when there is none); asked on the
// program's thread.
UINT nListLeafStateImage(const CString& strLabel);

// The wall at an index, asked from the scenario's thread.
WallFacts wallAt(CKvScenario& s, INT_PTR nIndex);

// Moves the pointer to a point of the plan window and waits until the
// status bar's position pane shows a new place: the plan follows the
// pointer without a click.
void vPlanFollowsPointer(CKvScenario& s, HWND hPlan, POINT ptClient);
// Whether the status bar's position pane shows a plan point within
// dTolerance of (x, y); asked on the program's thread.
bool bPositionPaneNear(double x, double y, double dTolerance);

// ---- what the program writes -----------------------------------------------

// A folder of the scenario's own home (private to its run) for the files
// the program writes, made when missing.
std::filesystem::path pathScenarioOutputFolder(const char* pszName);
// The host's print spooler stands in as a script in the folder, put first on
// the search path, that adds a line per job to the log: the arguments it
// got, a zero byte after each.
void vInstallSpoolerDouble(const std::filesystem::path& folder, const std::filesystem::path& log);
// Each job of the spooler's log: how often it came, by its arguments.
std::map<std::string, int> spooledJobs(const std::filesystem::path& log);
// A copy of the gable house, in the scenario's folder, as it comes back from
// the truss design program: its common file says the design results are
// there, and every mark has its design and result file.
std::filesystem::path pathDesignedGableHouse(const char* pszFolder, const char* pszPackage);
// A copy of the gable house, in the scenario's folder, with each entry of
// its package passed through a few lines of Python: they see the entry's
// lower-case name in `name` and its bytes in `data`, and may change `data`
// or set it to None to leave the entry out.
std::filesystem::path pathGableHouseRewritten(const char* pszFolder, const char* pszPackage,
                                              const std::string& strPerEntry);
// The bytes of a host file, empty when it is none or cannot be read.
std::string strFileBytes(const std::filesystem::path& path);
// Whether the package is a whole zip archive holding one project file, as
// Python's zip reader sees it.
bool bWholePackage(const std::filesystem::path& package);
// The command's output and error text; its exit status in nStatus.
std::string strRunCommand(const std::string& strCommand, int& nStatus);
// The Python script, written beside the file it reads, run by Debian's own
// interpreter on that file: its output, its exit status in nStatus.
std::string strRunPythonOn(const std::string& strScript, const std::filesystem::path& file, const char* pszScriptName,
                           int& nStatus);
// A file is complete once its writer has closed it: a PDF ends with its
// end-of-file marker, a DXF with its EOF group.
bool bFileEndsWith(const std::filesystem::path& path, const std::string& strEnd);
// The print dialog's OK, then the PDF printer's save dialog answered with
// the path; waited for until the PDF is whole.
void vPrintDialogToPdf(CKvScenario& s, const std::filesystem::path& pdf, LPCTSTR lpszWhat);
// The whole text of a PDF as poppler lays it out (a failure to read it is a
// test failure).
std::string strPdfText(const std::filesystem::path& pdf);

// Pixels of the window's client area that differ from its corner, the
// background, in a grid of every fourth pixel; asked on the program's thread.
int nPixelsOffBackground(HWND hWnd);

// ---- the plan's paints ------------------------------------------------------

// The paint of the plan window that records anew after a change of the model,
// and the paint after it, which replays that recording; every pixel of each,
// taken as it ends. With objects selected the plan records on every paint
// and the second paint replays the selection's own recording.
struct PaintsCompared
{
    std::vector<COLORREF> aRecorded, aReplayed;
    // Pixels a row of the plan window's client area.
    int nWidth = 0;
    size_t nInked = 0;
    size_t nDiffering = 0;
    COLORREF crRecordedAt(POINT pt) const { return aRecorded[size_t(pt.y) * size_t(nWidth) + size_t(pt.x)]; }
    COLORREF crReplayedAt(POINT pt) const { return aReplayed[size_t(pt.y) * size_t(nWidth) + size_t(pt.x)]; }
};
PaintsCompared paintsCompared(CKvScenario& s);
// The pixels of colour (not black, greys or white: the members', walls' and
// marks' colours) inside the world rectangle of the plan, three pixels in
// from its edges, in the recording paint or in the replay.
int nColouredPixelsIn(CKvScenario& s, const PaintsCompared& paints, const CGRect& rcWorld, bool bReplay);
// The step: View > Drawing preferences..., a click on that box of the
// Drawing support page, OK.
void vClickDrawingSupportBox(CKvScenario& s, int nBox, LPCTSTR lpszStep);
// The same with "OpenGL layout drawing" ticked before: the plan draws
// through the window's device alone.
void vTurnOpenGLLayoutOff(CKvScenario& s);
