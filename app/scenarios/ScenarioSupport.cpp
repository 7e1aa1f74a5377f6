/*
 * Drives the program through its own windows the way a user would, and gives the scenarios
 * ready-made steps for projects, walls, roofs, trusses, printing and files. A scenario enters
 * through one of the three vRunScenario functions, which all end in kvscenariosupport::vRun; that
 * builds the app and hands a CKvScenario to the scenario's steps. A typical helper causes
 * something with ChooseMenu, ClickControl or TypeInto and then waits until the program's state
 * shows the result, so the next step does not overtake it. Helpers with a CKvScenario read program
 * state through OnUi or WaitUntil; those without one, such as wallAt(nIndex) or bPromptIs, read it
 * directly and are called from inside such a lambda. The file helpers at the end work on disk and
 * through shell commands, apart from the program's windows.
 */
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdImportPaste.h"
#include "commands/RCommand.h"
#include "core/GRect.h"
#include "core/RPointBuffer.h"
#include "core/RSelAr.h"
#include "dialogs/SplashWnd.h"
#include "dialogs/XamlDialog.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/breldraw2d/BrelDraw2D.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/winrt/WinRtActivation.h"
#include "roof/RPlaneAr.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "runtime/CrashLog.h"
#include "runtime/StaticInit.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

#include <chrono>
#include <thread>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

void vRunScenario(LPCTSTR lpszName, const std::vector<CString>& aArgs,
                  const std::function<void(CKvScenario&)>& fnSteps)
{
    // Neither a window manager nor a session manager, and the interface is not switched.
    vRunScenarioOnDesktop(lpszName, aArgs, false, false, fnSteps);
}

namespace kvscenariosupport
{
void vRun(LPCTSTR lpszName, const std::vector<CString>& aArgs, bool bWindowManager, bool bSessionManager,
          bool bNewInterface, const std::function<void(CKvScenario&)>& fnSteps);
} // namespace kvscenariosupport

void vRunScenarioOnDesktop(LPCTSTR lpszName, const std::vector<CString>& aArgs, bool bWindowManager,
                           bool bSessionManager, const std::function<void(CKvScenario&)>& fnSteps)
{
    kvscenariosupport::vRun(lpszName, aArgs, bWindowManager, bSessionManager, false, fnSteps);
}

void vRunScenarioInNewInterface(LPCTSTR lpszName, const std::vector<CString>& aArgs,
                                const std::function<void(CKvScenario&)>& fnSteps)
{
    kvscenariosupport::vRun(lpszName, aArgs, false, false, true, fnSteps);
}

// Fills a Setup with callbacks and leaves the order of making the app, running the steps and
// deleting the app to CKvScenario::Run. A result other than 0 becomes a test failure under the
// scenario's name; being an EXPECT, it does not stop the caller.
void kvscenariosupport::vRun(LPCTSTR lpszName, const std::vector<CString>& aArgs, bool bWindowManager,
                             bool bSessionManager, bool bNewInterface, const std::function<void(CKvScenario&)>& fnSteps)
{
    CKvScenario::Setup setup;
    setup.strName = lpszName;
    setup.aArgs = aArgs;
    setup.bWindowManager = bWindowManager;
    setup.bSessionManager = bSessionManager;
    // The program's statics in the order of its entry point's unit.
    setup.fnMakeApp = [bNewInterface]() -> CWinApp* {
        // Function-local statics are built when control first reaches them, so the order of these
        // lines is the order of construction: first steps, app, crash filter, remaining steps.
        // They are built once per process; a second call of this lambda would make a new app
        // without running them again. Moving one across the app's line changes what exists while
        // the CKapApp constructor runs.
        static CGStaticObjects staticsBeforeApp(STATIC_STEP_FIRST, STATIC_STEP_COMMAND_NAMES);
        auto* pApp = new CKapApp;
        static CGCrashFilter crashFilter;
        static CGStaticObjects staticsAfterApp(STATIC_STEP_CLASS_NAMES, STATIC_STEP_LAST);
        // The main window takes the interface from the INI when it is made.
        if (bNewInterface)
            EXPECT_TRUE(WritePrivateProfileString("Version", "BRELUI2020", "1", CKapApp::strGetIniPath(TRUE)));
        return pApp;
    };
    setup.fnDeleteApp = [](CWinApp* pApp) { delete pApp; };
    setup.fnSteps = fnSteps;
    // Lets the runner see failed EXPECT and ASSERT checks made inside the steps, which do not
    // throw by themselves.
    setup.fnHasFailure = [] { return ::testing::Test::HasFailure(); };
    EXPECT_EQ(CKvScenario::Run(setup), 0) << "scenario " << lpszName << " failed (see above)";
}

// Makes a design code available by two writes that have to agree: the settings INI's System
// directory is pointed at the settings folder, and code_<id>.int is written into that same folder.
// With the id "abc" and code 7 the file is code_abc.int, holding CodeNr=7 under [ZOL] and the name
// under [Code].
void vInstallDesignCodeFile(LPCTSTR lpszId, int nCode, LPCTSTR lpszName)
{
    const CString strFolder = GetSettingsFolder() + "\\";
    WritePrivateProfileString("Directories", "System", strFolder, CKapApp::strGetSettingsIni());
    const CString strCode = strFolder + "code_" + lpszId + ".int";
    CString strNumber;
    strNumber.Format("%d", nCode);
    WritePrivateProfileString("ZOL", "CodeNr", strNumber, strCode);
    WritePrivateProfileString("Code", "Name", lpszName, strCode);
}

// Takes the start-up windows in the one order agreement, splash, quick reference. Each dialog is
// waited for and then waited away, so on return neither is left to take the scenario's next click
// or key.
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

namespace {
// A folder of this test program's own for the sample copies, gone when it ends.
struct CSampleCopies
{
    CSampleCopies()
    {
        std::random_device random;
        // create_directory returns false for a folder that already exists, so a name another
        // process took is not shared but another random one is tried. After 100 failures path
        // stays empty, which pathSamplePackage and the destructor both test for.
        for (int i = 0; i < 100 && path.empty(); ++i) {
            std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / ("kvsamples-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(candidate, ec))
                path = candidate;
        }
    }
    ~CSampleCopies()
    {
        // The error_code overload keeps remove_all from throwing out of a destructor while the
        // process is ending.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};
} // namespace

// Gives the path of a sample to open. The first call for a name copies it into this process's
// folder; later calls return that same copy, with whatever a scenario changed in it since. When
// there is no copy folder, the sample does not exist or the copying fails, the path of the built
// sample comes back instead.
std::filesystem::path pathSamplePackage(const char* pszName)
{
    // The scenarios open copies: whatever a run leaves beside the package it
    // opened must not reach the build's samples, which other runs open too.
    static CSampleCopies copies;
    // The samples are looked up beside the running executable, so the working directory of the
    // test run does not matter.
    const std::filesystem::path built = std::filesystem::canonical("/proc/self/exe").parent_path() / "samples" / pszName;
    if (copies.path.empty() || !std::filesystem::exists(built))
        return built;
    const std::filesystem::path copy = copies.path / pszName;
    std::error_code ec;
    if (!std::filesystem::exists(copy))
        std::filesystem::copy_file(built, copy, ec);
    // ec is still clear when the copy was there already, so that case returns the copy too.
    return ec ? built : copy;
}

// Turns a Unix path into the form the program's file dialogs are given: /tmp/a/house.kqv becomes
// Z:\tmp\a\house.kqv. The path should be absolute, as the drive is simply put in front of it.
CString strProgramPath(const std::filesystem::path& path)
{
    CString str = ("Z:" + path.string()).c_str();
    str.Replace('/', '\\');
    return str;
}

// Converts plan coordinates to client pixels of the active plan window, with the zoom and scroll
// of this moment; a result kept across a change of view points elsewhere. Without an active plan
// it returns 0,0. Pixels are whole numbers, so a click there lands near the plan point and not
// exactly on it.
POINT ptPlanToView(CKvScenario& s, double x, double y)
{
    POINT pt{};
    s.OnUi([&] {
        if (CKapView* pView = pGetActiveKapView())
        {
            // The view's own units, then its window's pixels.
            CPoint p = pView->ptToDevice(CGPoint(x, y));
            CKapDC dc(FALSE);
            dc.LPtoDP(&p);
            pt = p;
        }
    });
    return pt;
}

// The plan rectangle the house's walls span.
void vHouseExtent(CKvScenario& s, CGPoint& ptMin, CGPoint& ptMax)
{
    s.OnUi([&] {
        CRWallAr* pWalls = pGetActiveDoc()->pGetWallAr();
        // Starting from an inside-out rectangle lets the first wall end replace all four limits. A
        // project with no walls keeps it, so ptMin is then greater than ptMax. Only the walls'
        // start and end points count, not their thickness.
        ptMin = CGPoint(1e12, 1e12);
        ptMax = CGPoint(-1e12, -1e12);
        for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
        {
            auto* pWall = static_cast<CRWall*>(pWalls->GetAt(i));
            for (const CGPoint& p : {pWall->PntStart, pWall->PntEnd})
            {
                ptMin = CGPoint(std::min(ptMin.x, p.x), std::min(ptMin.y, p.y));
                ptMax = CGPoint(std::max(ptMax.x, p.x), std::max(ptMax.y, p.y));
            }
        }
    });
}

// Clicks the plan and returns the point the view really took, which can differ from x, y through
// pixel rounding. The wait sees a click only by lastPoint moving, so the target must not be near
// the point taken before it, or the wait cannot be met.
CGPoint ptClickedPlanPoint(CKvScenario& s, double x, double y)
{
    CGPoint ptBefore, ptTaken;
    s.OnUi([&] { ptBefore = pGetActiveKapView()->lastPoint.m_pt; });
    s.Click(s.ActiveView(), ptPlanToView(s, x, y));
    s.WaitUntil(
        [&] {
            ptTaken = pGetActiveKapView()->lastPoint.m_pt;
            return !ptTaken.bNear2D(ptBefore);
        },
        "the clicked point taken");
    return ptTaken;
}

// Returns -1 when no project is active, which keeps that case apart from a project with 0 walls.
INT_PTR nActiveWalls(CKvScenario& s)
{
    INT_PTR n = -1;
    s.OnUi([&] {
        CKapDoc* pDoc = pGetActiveDoc();
        n = pDoc != nullptr ? pDoc->pGetWallAr()->GetSize() : -1;
    });
    return n;
}

void vOpenPackage(CKvScenario& s, const CString& strPath)
{
    // The count is taken before the menu is used, because the wait asks for exactly one more
    // document. Projects that are already open therefore do no harm, but the package must open as
    // a new document.
    int nBefore = 0;
    s.OnUi([&] { nBefore = AfxGetApp()->GetOpenDocumentCount(); });
    s.Step("File > Open...");
    s.ChooseMenu("File>Open...");
    s.Step("Type the package's name into the open dialog and open it");
    HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strPath);
    s.ClickControl(hOpen, IDOK);
    s.WaitUntil([nBefore] { return AfxGetApp()->GetOpenDocumentCount() == nBefore + 1 && pGetActiveKapView() != nullptr; },
                "the project is open in its plan window");
}

void vExportPackage(CKvScenario& s, const std::filesystem::path& package)
{
    // The viewer settings that File > Export shows before it writes a package.
    constexpr UINT nViewerSettingsDlg = 3074;
    // An earlier file of this name would satisfy the final wait at once, before anything was
    // exported.
    std::filesystem::remove(package);
    s.ChooseMenu("File>Export...");
    HWND hSave = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hSave, SCENARIO_FILE_DIALOG_NAME, strProgramPath(package));
    s.ClickControl(hSave, IDOK);
    HWND hViewer = s.WaitForDialog(nViewerSettingsDlg);
    s.ClickControl(hViewer, IDOK);
    s.WaitForDialogGone(nViewerSettingsDlg);
    s.WaitUntil([&] { return std::filesystem::exists(package); }, "the package is written");
}

// Opens the New dialog and leaves it up with the roof wizard off. A click toggles the box, so its
// state is read first and the click made only when it is ticked.
HWND hNewProjectDialogWithoutWizard(CKvScenario& s)
{
    s.ChooseMenu("File>New...");
    HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
    bool bWizard = false;
    s.OnUi([&] { bWizard = ::IsDlgButtonChecked(hNew, SCENARIO_NEW_USE_ROOF_WIZARD) == BST_CHECKED; });
    if (bWizard)
        s.ClickControl(hNew, SCENARIO_NEW_USE_ROOF_WIZARD);
    return hNew;
}

// Continues from a New dialog that was confirmed and now asks for its template, and returns once
// the new project is active. The active view's document is compared with the last open one, since
// with other projects open a plan window alone would prove nothing.
void vTakeTemplateForTheNewProject(CKvScenario& s, const CString& strTemplate)
{
    HWND hTemplate = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hTemplate, SCENARIO_FILE_DIALOG_NAME, strTemplate);
    s.ClickControl(hTemplate, IDOK);
    s.WaitForDialogGone(SCENARIO_DLG_NEW);
    // The new project is the one made last.
    s.WaitUntil(
        [] {
            const std::vector<CKapDoc*>& aDocs = CKapDoc::aGetOpenDocuments();
            const CKapView* pView = pGetActiveKapView();
            return pView != nullptr && !aDocs.empty() && pView->GetDocument() == aDocs.back();
        },
        "the new project is open in its plan window");
}

// Returns straight after confirming the template and does not wait for the project, unlike
// vTakeTemplateForTheNewProject. The caller waits for whatever it expects next.
void vNewProjectFromTemplate(CKvScenario& s, LPCTSTR lpszName, const CString& strTemplate)
{
    HWND hNew = hNewProjectDialogWithoutWizard(s);
    s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, lpszName);
    s.ClickControl(hNew, IDOK);
    HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strTemplate);
    s.ClickControl(hOpen, IDOK);
}

// Writes the project to a package and reads it back, so that a scenario can compare what survived.
// The project must be the only one open, as the close is recognised by a document count of 0, and
// it must still count as changed after the export, since the save question is waited for.
void vExportCloseAndReopen(CKvScenario& s, const std::filesystem::path& package)
{
    vExportPackage(s, package);
    s.ChooseMenu("File>Close");
    vAnswerSaveQuestion(s, IDNO);
    s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
    vOpenPackage(s, strProgramPath(package));
}

// Writes a design result with a single support into the design file of the truss at x, without
// running a design. A truss must stand there, because the pointer is used unchecked. The second
// field is the distance from m_Pnt[0] to ptSupport with one decimal: a support 5850 away gives
// "0,5850.0,0,100,2".
void vWriteOneSupportResult(CKvScenario& s, double x, const CGPoint& ptSupport)
{
    s.OnUi([&] {
        CRTruss* pTruss = pTrussStandingAtX(x);
        const CString strFile = pTruss->GetDesignFileName(pGetActiveDoc());
        CString strSupport;
        strSupport.Format("0,%.1f,0,100,2", pTruss->m_Pnt[0].dDist(ptSupport));
        WritePrivateProfileString("Load_Trans", "Sup_No", "1", strFile);
        WritePrivateProfileString("Load_Trans", "Sup_1", strSupport, strFile);
    });
}

// Finds a named element on the page a dialog shows, for both kinds of dialog that host such pages.
// FromHandlePermanent does not make a temporary wrapper, so a handle without its C++ object gives
// null here; so does a dialog whose page is not up yet. Callers that come early poll until the
// result is not null.
IKvXamlElement* pPageElement(HWND hDlg, const wchar_t* pszName)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hDlg);
    if (auto* pDlg = dynamic_cast<CXamlDialog*>(pWnd))
        return pDlg->m_pContent ? pDlg->m_pContent->FindName(pszName) : nullptr;
    // The roof surface macro dialog shows the component's page over itself.
    auto* pMacroDlg = dynamic_cast<CRPlaneMacroDlg*>(pWnd);
    IKvXamlElement* pPage = pMacroDlg != nullptr ? pMacroDlg->pGetShownPage() : nullptr;
    return pPage != nullptr ? pPage->FindName(pszName) : nullptr;
}

// Moves the focus as a keyboard user does and so also shows that the control can be reached by
// Tab. Focus is tested before each key, so an element that has it already costs no Tab. The limit
// of 60 ends the search where the focus goes round without meeting the element.
void vTabTo(CKvScenario& s, HWND hDlg, const wchar_t* pszName)
{
    for (int i = 0; i < 60; ++i)
    {
        bool bThere = false;
        s.OnUi([&] {
            IKvXamlElement* p = pPageElement(hDlg, pszName);
            bThere = p && p->HasFocus();
        });
        if (bThere)
            return;
        s.PressKey(VK_TAB);
    }
    s.Fail("Tab never reached the control");
}

// Returns false as well while there is no main frame of this type.
bool bInNewInterface(CKvScenario& s)
{
    bool bNewInterface = false;
    s.OnUi([&] {
        auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        bNewInterface = pFrame != nullptr && pFrame->m_bNewUI;
    });
    return bNewInterface;
}

// Presses Next in whichever form the dialog has. The classic interface has a real child button to
// click; in the new one the button is an element of a page laid over the dialog, has no window
// handle of its own to click, and is reached by Tab and pressed with Space.
void vRoofSurfaceMacroNext(CKvScenario& s, HWND hDlg)
{
    if (!bInNewInterface(s))
    {
        const int nNext = 1099;
        s.ClickControl(hDlg, nNext);
        return;
    }
    s.WaitUntil([hDlg] { return pPageElement(hDlg, L"NextButton") != nullptr; }, "the macro page is over the dialog");
    vTabTo(s, hDlg, L"NextButton");
    s.PressKey(VK_SPACE);
}

namespace kvwizard
{
enum : int
{
    DLG_XAML = 1882,
    DLG_WALL_MACRO = 245,
    DLG_ROOF_SURFACE_MACRO = 223,
    IDC_PAGE_NEXT = 1099,
    IDC_PAGE_FINISH = 1100,
};

// A wizard sheet other than the one before: a shown top-level window with
// the wizard's Finish button.
struct KvSheetSearch
{
    // hMain and hBefore are the windows to pass over, and hFound is the answer. A null hBefore
    // excludes nothing.
    HWND hMain;
    HWND hBefore;
    HWND hFound;
};

// Called by EnumWindows for each top-level window: TRUE goes on to the next, FALSE stops at the
// first match. The Finish button has to be visible, not merely present, and an IDOK button has to
// exist, so other windows do not pass for the sheet.
BOOL CALLBACK bFindSheet(HWND h, LPARAM lParam)
{
    auto* p = reinterpret_cast<KvSheetSearch*>(lParam);
    if (h == p->hMain || h == p->hBefore || !::IsWindowVisible(h))
        return TRUE;
    HWND hFinish = ::GetDlgItem(h, IDC_PAGE_FINISH);
    if (hFinish == nullptr || !::IsWindowVisible(hFinish) || ::GetDlgItem(h, IDOK) == nullptr)
        return TRUE;
    p->hFound = h;
    return FALSE;
}

HWND hWaitForSheet(CKvScenario& s, HWND hBefore, LPCTSTR lpszWhat)
{
    // The main window is excluded from the start; hBefore excludes a sheet that may still be
    // visible when the next one is expected.
    KvSheetSearch search{s.MainWindow(), hBefore, nullptr};
    s.WaitUntil(
        [&] {
            search.hFound = nullptr;
            ::EnumWindows(&bFindSheet, reinterpret_cast<LPARAM>(&search));
            return search.hFound != nullptr;
        },
        lpszWhat);
    return search.hFound;
}

} // namespace kvwizard

// Sends keys to whatever has the focus, unlike vTypeIntoCommandToolbar, which addresses the input
// field by its control.
void vTypeAndEnter(CKvScenario& s, LPCTSTR lpszText)
{
    s.TypeText(lpszText);
    s.PressKey(VK_RETURN);
}

// Goes from File > New to the first roof settings page and returns that page's dialog, still open.
// A null lpszFolder leaves the folder the dialog proposes.
HWND hNewProjectRoofSettings(CKvScenario& s, LPCTSTR lpszName, LPCTSTR lpszFolder)
{
    s.Step("File > New... with the roof wizard on");
    s.ChooseMenu("File>New...");
    HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
    s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, lpszName);
    if (lpszFolder != nullptr)
        s.TypeInto(hNew, SCENARIO_NEW_PROJECT_FOLDER, lpszFolder);
    bool bWizard = false;
    s.OnUi([&] { bWizard = ::IsDlgButtonChecked(hNew, SCENARIO_NEW_USE_ROOF_WIZARD) == BST_CHECKED; });
    // The opposite test to hNewProjectDialogWithoutWizard: here a click is needed only when the
    // box is not ticked.
    if (!bWizard)
        s.ClickControl(hNew, SCENARIO_NEW_USE_ROOF_WIZARD);
    s.ClickControl(hNew, IDOK);

    s.Step("Take the standard template");
    HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, "standard.kqt");
    s.ClickControl(hOpen, IDOK);

    s.Step("Roof settings: Tab to Next and press Space");
    HWND hPage = s.WaitForDialog(kvwizard::DLG_XAML);
    // The dialog can exist before its page is filled. Waiting for a selected index of 0 or more
    // matters to nChooseWallTypeFurtherDown, which counts from that index.
    s.WaitUntil(
        [hPage] {
            IKvXamlElement* p = pPageElement(hPage, L"WallTypeCombo");
            return p && p->GetSelectedIndex() >= 0;
        },
        "the walls page is shown with a wall type chosen");
    return hPage;
}

// Moves nFurther entries down from the present choice and returns the new index: from index 2 with
// nFurther 3 it waits for 5 and returns 5. The list must have that many entries below the present
// one, or the wait cannot be met.
int nChooseWallTypeFurtherDown(CKvScenario& s, HWND hPage, int nFurther)
{
    s.Step("Tab to the wall type and take another with the arrow key");
    vTabTo(s, hPage, L"WallTypeCombo");
    int nType = -1;
    s.OnUi([&] { nType = pPageElement(hPage, L"WallTypeCombo")->GetSelectedIndex(); });
    for (int i = 0; i < nFurther; ++i)
        s.PressKey(VK_DOWN);
    s.WaitUntil([&] { return pPageElement(hPage, L"WallTypeCombo")->GetSelectedIndex() == nType + nFurther; },
                "the wall type further down is chosen");
    return nType + nFurther;
}

HWND hWaitForWizardSheet(CKvScenario& s, HWND hBefore, LPCTSTR lpszWhat)
{
    return kvwizard::hWaitForSheet(s, hBefore, lpszWhat);
}

// Builds a complete house through every page of the wizard and then answers its questions at the
// command prompt. The pages come in a fixed order, and each is waited for before it is confirmed.
// An nNextWallType of 0 or less keeps the wall type the page proposes.
void vNewHouseWithTheRoofWizard(CKvScenario& s, LPCTSTR lpszName, LPCTSTR lpszFolder, int nNextWallType)
{
    HWND hPage = hNewProjectRoofSettings(s, lpszName, lpszFolder);
    if (nNextWallType > 0)
        nChooseWallTypeFurtherDown(s, hPage, nNextWallType);
    vTabTo(s, hPage, L"NextButton");
    s.PressKey(VK_SPACE);
    s.WaitForDialogGone(kvwizard::DLG_XAML);

    s.Step("The roof preferences: Next");
    HWND hSheet = kvwizard::hWaitForSheet(s, nullptr, "the roof preference sheet is shown");
    s.ClickControl(hSheet, IDOK);
    s.Step("The truss preferences: Next");
    // Both preference sheets have the same buttons, so the roof sheet is passed as the one to
    // skip; otherwise it could be found again while it is still closing.
    HWND hTruss = kvwizard::hWaitForSheet(s, hSheet, "the truss preference sheet is shown");
    s.ClickControl(hTruss, IDOK);

    s.Step("The wall macro: Next takes the rectangle of walls");
    HWND hWalls = s.WaitForDialog(kvwizard::DLG_WALL_MACRO);
    s.ClickControl(hWalls, kvwizard::IDC_PAGE_NEXT);
    s.WaitForDialogGone(kvwizard::DLG_WALL_MACRO);
    s.Step("The roof surface macro: Next takes the gable roof");
    HWND hRoof = s.WaitForDialog(kvwizard::DLG_ROOF_SURFACE_MACRO);
    s.Screenshot("wizard-roof-surface-page");
    vRoofSurfaceMacroNext(s, hRoof);
    s.WaitForDialogGone(kvwizard::DLG_ROOF_SURFACE_MACRO);

    s.Step("Type the insertion point, the angle and the eaves height");
    // Typed text goes to whichever question is up, so each answer waits for its own prompt.
    // Without these waits the angle could be taken as the point.
    s.WaitUntil([] { return bPromptIs("Specify point"); }, "the wizard asks for the point");
    vTypeAndEnter(s, "0,0");
    s.WaitUntil([] { return bPromptIs("Specify angle"); }, "the wizard asks for the angle");
    vTypeAndEnter(s, "0");
    s.WaitUntil([] { return bPromptIs("Specify ref.point for height"); },
                "the wizard asks for the height");
    vTypeAndEnter(s, "2400");
    // Roof planes alone could already exist while the wizard is still working, so the return of
    // the "Select" prompt is required as well.
    s.WaitUntil(
        [] {
            CKapDoc* pDoc = pGetActiveDoc();
            return pDoc != nullptr && pDoc->pGetRoofPlaneAr()->GetSize() > 0 && bPromptIs("Select");
        },
        "the wizard is done and selecting is back");
}

// Clicks near 10000,0 and types two relative steps, for a wall command that is already running.
// The second length is worked out from the point really taken so that the last wall ends at y =
// 5850 whatever the click's rounding: with y = 0 it is 2850.00, with y = -12.5 it is 2862.50.
// Returns the clicked point, from which a caller can work out both walls.
CGPoint ptDrawTwoWallsToTheBackWall(CKvScenario& s)
{
    const CGPoint ptClicked = ptClickedPlanPoint(s, 10000, 0);
    vTypeIntoCommandToolbar(s, "@-3000,3000");
    CString strSecond;
    strSecond.Format("@0,%.2f", 6000.0 - 150.0 - (ptClicked.y + 3000.0));
    vTypeIntoCommandToolbar(s, strSecond);
    return ptClicked;
}

// Draws the walls and confirms the wall sheet, but leaves the wall command running;
// vAddTwoWallsToTheGableHouse ends it. The count from before makes the check independent of how
// many walls the house already has.
void vDrawTwoWallsToTheGableHouse(CKvScenario& s)
{
    INT_PTR nBefore = 0;
    s.OnUi([&] { nBefore = pGetActiveDoc()->pGetWallAr()->GetSize(); });
    s.Step("Wall > Draw wall: the front right corner clicked, two lengths typed to the back wall");
    s.ChooseMenu("Wall>Draw wall");
    ptDrawTwoWallsToTheBackWall(s);
    HWND hSheet = s.WaitForDialog(SCENARIO_DLG_WALL_SHEET);
    s.ClickControl(hSheet, IDOK);
    s.WaitForDialogGone(SCENARIO_DLG_WALL_SHEET);
    s.WaitUntil([&] { return pGetActiveDoc()->pGetWallAr()->GetSize() == nBefore + 2; }, "two new walls");
}

void vAddTwoWallsToTheGableHouse(CKvScenario& s)
{
    vDrawTwoWallsToTheGableHouse(s);
    s.Step("Object > Select object ends the wall command");
    s.ChooseMenu("Object>Select object");
}

// Compares the beginning of the prompt only, after leading blanks are cut, so the text may go on
// with defaults or hints. Upper and lower case matter. Without a command toolbar the text is
// empty, and a non-empty lpszStart gives false.
bool bPromptIs(LPCTSTR lpszStart)
{
    CRToolEntry* pEntry = pGetToolEntry();
    CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
    str.TrimLeft();
    return str.Find(lpszStart) == 0;
}

// Checks that Escape does nothing to a question without a Cancel button. The question stays up on
// success, so the caller still has to answer it.
void vEscapeLeavesTheQuestionUp(CKvScenario& s)
{
    s.PressKey(VK_ESCAPE);
    // Time for a box that takes Escape to go.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(s.MessageBoxShown()) << "Escape answered a question that has no Cancel";
}

// Waiting for the question's own words keeps the answer from going to some other message box. The
// question has to come; where it may not, vWaitAnsweringNo is used.
void vAnswerSaveQuestion(CKvScenario& s, int nAnswer)
{
    s.WaitForMessageBox("Save changes to");
    s.AnswerMessageBox(nAnswer);
}

// Saves under a new name and folder and returns the path the project then has. Only the tail is
// compared, without regard to case: for "House" in "C:\out" the path must end in
// "C:\out\House.kqv", and anything the program puts in front is accepted.
CString strSaveInNewFolder(CKvScenario& s, LPCTSTR lpszName, LPCTSTR lpszFolder)
{
    s.ChooseMenu("File>Save as in new folder...");
    HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
    s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, lpszName);
    s.TypeInto(hNew, SCENARIO_NEW_PROJECT_FOLDER, lpszFolder);
    s.ClickControl(hNew, IDOK);
    s.WaitForDialogGone(SCENARIO_DLG_NEW);
    const CString strEnd = CString(lpszFolder) + "\\" + lpszName + ".kqv";
    CString strPath;
    s.WaitUntil([&] {
        strPath = pGetActiveDoc()->GetPathName();
        return strPath.Right(strEnd.GetLength()).CompareNoCase(strEnd) == 0;
    }, "the project is named after its new place");
    return strPath;
}

namespace
{
// Waits for fnDone, answering No to the save question should it come first.
void vWaitAnsweringNo(CKvScenario& s, const std::function<bool()>& fnDone, LPCTSTR lpszWhat)
{
    // A steady clock keeps the ten-second limit right when the system time is changed. fnDone is
    // called here on the scenario's own thread, so a test that reads program state has to go
    // through OnUi itself, as the one in vCloseDiscardingChanges does.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fnDone())
    {
        if (s.MessageBoxShown(true))
            vAnswerSaveQuestion(s, IDNO);
        if (std::chrono::steady_clock::now() >= tEnd)
            s.Fail(lpszWhat);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}
} // namespace

// nLeftOpen is the number of projects expected to remain, so the function also works with several
// open. The save question is answered if it comes and not missed if it does not.
void vCloseDiscardingChanges(CKvScenario& s, int nLeftOpen)
{
    s.Step("File > Close, not keeping the changes");
    s.ChooseMenu("File>Close");
    vWaitAnsweringNo(
        s,
        [&] {
            bool bClosed = false;
            s.OnUi([&] { bClosed = AfxGetApp()->GetOpenDocumentCount() == nLeftOpen; });
            return bClosed;
        },
        "the project did not close");
}

void vExitDiscardingChanges(CKvScenario& s)
{
    // The new interface has no menu bar; the window's Alt+F4 ends it there.
    if (bInNewInterface(s))
    {
        s.Step("Alt+F4, not keeping the changes");
        s.PressKey(VK_F4, KV_MOD_ALT);
    }
    else
    {
        s.Step("File > Exit, not keeping the changes");
        s.ChooseMenu("File>Exit");
    }
    // Here the test asks the scenario whether the program has ended instead of going through OnUi,
    // because the program's thread is the very thing that is finishing.
    vWaitAnsweringNo(s, [&] { return s.HasEnded(); }, "the program did not end");
    s.WaitForExit();
}

// Types into the command toolbar's input field and confirms with Return. A command toolbar has to
// exist, as its window is looked up anew at each call.
void vTypeIntoCommandToolbar(CKvScenario& s, LPCTSTR lpszText)
{
    HWND hBar = nullptr;
    s.OnUi([&] { hBar = pGetToolEntry() != nullptr ? pGetToolEntry()->m_hWnd : nullptr; });
    s.TypeInto(hBar, CRToolEntry::IDC_EDIT_INP, lpszText);
    s.PressKey(VK_RETURN);
}

void vImportFileAt(CKvScenario& s, HWND hFileDialog, const CString& strFile, LPCTSTR lpszPoint)
{
    s.TypeInto(hFileDialog, SCENARIO_FILE_DIALOG_NAME, strFile);
    s.ClickControl(hFileDialog, IDOK);
    s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
    // The point may be typed only when the paste command is the active one; earlier it would go to
    // the command that was running before.
    s.WaitUntil([] { return dynamic_cast<CRCmdImportPaste*>(pGetActiveCommand()) != nullptr; },
                "the imported objects are to be placed");
    vTypeIntoCommandToolbar(s, lpszPoint);
}

// The command takes its first point before it asks for the picture and the second one after it, so
// the file dialog stands between the two inputs.
void vInsertImage(CKvScenario& s, const CString& strPicture, LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    s.ChooseMenu("Draw>Insert image");
    vTypeIntoCommandToolbar(s, lpszFirst);
    HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strPicture);
    s.ClickControl(hOpen, IDOK);
    s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
    vTypeIntoCommandToolbar(s, lpszSecond);
}

// Makes the same test as bPromptIs, but waits for it and names the expected prompt in the message,
// which tells the reader of a failed run which question did not come.
void vWaitForPrompt(CKvScenario& s, LPCTSTR lpszStart)
{
    const CString strStart(lpszStart);
    s.WaitUntil(
        [&] {
            CRToolEntry* pEntry = pGetToolEntry();
            CString str = pEntry != nullptr ? pEntry->strGetPromptText() : CString();
            str.TrimLeft();
            return str.Find(strStart) == 0;
        },
        CString("the command asks: ") + strStart);
}

// Copies a wall's data into a plain value, so the caller can go on using it after leaving the
// program's thread. With no project or an index out of range it returns a default WallFacts; a
// wall without a type gets an empty type name.
WallFacts wallAt(INT_PTR nIndex)
{
    WallFacts wall;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || nIndex < 0 || nIndex >= pDoc->pGetWallAr()->GetSize())
        return wall;
    auto* pWall = static_cast<CRWall*>(pDoc->pGetWallAr()->GetAt(nIndex));
    wall = {pWall->PntStart, pWall->PntEnd, pWall->pWallType != nullptr ? pWall->pWallType->m_strName : CString(),
            pWall->nGetLayer()};
    return wall;
}

// For the scenario's own thread: runs the other overload on the program's thread and brings the
// copy back.
WallFacts wallAt(CKvScenario& s, INT_PTR nIndex)
{
    WallFacts wall;
    s.OnUi([&] { wall = wallAt(nIndex); });
    return wall;
}

// Returns the index of the first wall with these ends, or -1. Direction counts: a wall drawn from
// 0,0 to 5000,0 is not found by asking for 5000,0 to 0,0.
INT_PTR nWallFromTo(double x1, double y1, double x2, double y2)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return -1;
    for (INT_PTR i = 0; i < pDoc->pGetWallAr()->GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(pDoc->pGetWallAr()->GetAt(i));
        if (pWall->PntStart.bNear2D(CGPoint(x1, y1)) && pWall->PntEnd.bNear2D(CGPoint(x2, y2)))
            return i;
    }
    return -1;
}

// Alone means the only wall: other kinds of objects may be selected with it and do not change the
// result. Any second wall in the selection makes it false.
bool bWallSelectedAlone(INT_PTR nIndex)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSel = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSel == nullptr || nIndex < 0 || nIndex >= pDoc->pGetWallAr()->GetSize())
        return false;
    CObject* pWall = pDoc->pGetWallAr()->GetAt(nIndex);
    int nWalls = 0;
    bool bFound = false;
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
    {
        nWalls += dynamic_cast<CRWall*>(pSel->GetAt(i)) != nullptr ? 1 : 0;
        bFound = bFound || pSel->GetAt(i) == pWall;
    }
    return bFound && nWalls == 1;
}

// Asks the view's point buffer what lies at the point and compares object identity, so another
// object found there instead of the wall gives false. It therefore tests what the plan offers to
// the pointer and not just what the project contains.
bool bPlanShowsWallAt(INT_PTR nIndex, double x, double y)
{
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pView == nullptr || pDoc == nullptr || nIndex < 0 || nIndex >= pDoc->pGetWallAr()->GetSize())
        return false;
    CRObject* pObject = nullptr;
    WORD nType = 0;
    pView->pointBuffer.pFindObject(CGPoint(x, y), false, pObject, nType);
    return pObject == pDoc->pGetWallAr()->GetAt(nIndex);
}

namespace scenariosupport
{
// The status bar's pane in which the plan writes where the pointer is.
constexpr int nPositionPane = 3;

// Returns an empty text when there is no main frame, which the callers below treat as no position.
CString strPositionPane()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->m_wndStatusBar.GetPaneText(nPositionPane) : CString();
}
} // namespace scenariosupport

// Shows that the plan reacts to the mouse by waiting for a changed, non-empty position text. The
// target must give a different text from the pointer's present place, or there is no change to
// see.
void vPlanFollowsPointer(CKvScenario& s, HWND hPlan, POINT ptClient)
{
    CString strBefore;
    s.OnUi([&] { strBefore = scenariosupport::strPositionPane(); });
    s.MoveMouse(hPlan, ptClient);
    s.WaitUntil(
        [strBefore] {
            const CString strNow = scenariosupport::strPositionPane();
            return !strNow.IsEmpty() && strNow != strBefore;
        },
        "the position pane follows the pointer");
}

bool bPositionPaneNear(double x, double y, double dTolerance)
{
    // "x, y" or, for a snapped point, "x, y, z".
    double dX = 0.0, dY = 0.0;
    // sscanf skips the blank before the second number and ignores what follows it, so "1200, 350"
    // and "1200, 350, 0" both give 1200 and 350. An empty pane yields no numbers and counts as not
    // near.
    if (std::sscanf(LPCTSTR(scenariosupport::strPositionPane()), "%lf,%lf", &dX, &dY) != 2)
        return false;
    return std::fabs(dX - x) <= dTolerance && std::fabs(dY - y) <= dTolerance;
}

// Creates and returns a folder such as $HOME/kvscenario-runs/4711/export for process 4711; without
// HOME it is made under the working directory. Calls with the same name in one process share the
// folder, which is why the functions that build packages remove their old file first.
std::filesystem::path pathScenarioOutputFolder(const char* pszName)
{
    // One folder per test process: runs of the suite side by side (or one
    // left behind by a failed run) never share a file.
    const char* pszHome = getenv("HOME");
    std::filesystem::path path = std::filesystem::path(pszHome != nullptr ? pszHome : ".") / "kvscenario-runs"
        / std::to_string(getpid()) / pszName;
    std::filesystem::create_directories(path);
    return path;
}

// The package's zip holds exactly one project file and reads whole.
bool bWholePackage(const std::filesystem::path& package)
{
    // testzip reads every entry and returns None when all checksums agree. A failed assert gives
    // Python a non-zero exit status, and its message ends up in strOut for the failure text.
    int nStatus = -1;
    const std::string strOut = strRunCommand(
        "/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
        "assert z.testzip() is None; "
        "assert len([n for n in z.namelist() if n.lower().endswith('.kqp')]) == 1\" '" +
            package.string() + "'",
        nStatus);
    EXPECT_EQ(nStatus, 0) << strOut;
    return nStatus == 0;
}

// Writes a changed copy of the gable house sample through a generated Python script. strPerEntry
// is inserted into the loop over the entries, so its lines need an indent of four blanks and a
// closing newline. They see the lower-case entry name in name and the bytes in data; they may
// change data, or set it to None to leave the entry out.
std::filesystem::path pathGableHouseRewritten(const char* pszFolder, const char* pszPackage,
                                              const std::string& strPerEntry)
{
    const std::filesystem::path folder = pathScenarioOutputFolder(pszFolder);
    const std::filesystem::path package = folder / pszPackage;
    std::filesystem::remove(package);
    const std::string strScript = "import sys, zipfile\n"
                                  "src = zipfile.ZipFile(sys.argv[1])\n"
                                  "out = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
                                  "for item in src.infolist():\n"
                                  "    name = item.filename.lower()\n"
                                  "    data = src.read(item.filename)\n" +
                                  strPerEntry +
                                  "    if data is not None:\n"
                                  "        out.writestr(item, data)\n"
                                  "out.close()\n";
    // The script lies beside the package under the same stem: house.kqv gets house.py.
    const std::filesystem::path script = std::filesystem::path(package).replace_extension(".py");
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before Python starts.
    std::ofstream(script) << strScript;
    int nStatus = 0;
    const std::string strOut = strRunCommand("/usr/bin/python3 '" + script.string() + "' '" +
                                                 pathSamplePackage("gable.kqv").string() + "' '" + package.string() + "'",
                                             nStatus);
    EXPECT_EQ(nStatus, 0) << strOut;
    return package;
}

// Makes a gable house package that carries design files for its trusses, without any design being
// run. The script appends to a copy of the sample: general.zqi, then a zqp and a zqi for each of
// T1 to T16, as range(1, 17) stops before 17; that is 33 entries in all.
std::filesystem::path pathDesignedGableHouse(const char* pszFolder, const char* pszPackage)
{
    const std::filesystem::path folder = pathScenarioOutputFolder(pszFolder);
    const std::filesystem::path package = folder / pszPackage;
    // copy_file without options refuses to overwrite, so a file left from an earlier call would
    // make the next line throw.
    std::filesystem::remove(package);
    std::filesystem::copy_file(pathSamplePackage("gable.kqv"), package);
    const std::string strScript =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'a')\n"
        "z.writestr('general.zqi', '[Version]\\r\\nDesignWasDeleted=0\\r\\n')\n"
        "for i in range(1, 17):\n"
        "    for ext in ('zqp', 'zqi'):\n"
        "        z.writestr('T%d.%s' % (i, ext), '[General]\\r\\nName=T%d\\r\\n' % i)\n"
        "z.close()\n";
    const std::filesystem::path script = folder / "design.py";
    std::ofstream(script) << strScript;
    int nStatus = 0;
    const std::string strOut =
        strRunCommand("/usr/bin/python3 '" + script.string() + "' '" + package.string() + "'", nStatus);
    EXPECT_EQ(nStatus, 0) << strOut;
    return package;
}

namespace
{
// Searches h, its later siblings and all their children, each item before its subtree, and returns
// the first match. Item text is compared up to its first blank, so "T1 (4x)" matches "T1" while
// "T10 (4x)" does not. A label that itself contains a blank cannot match.
HTREEITEM hFindListItem(CTreeCtrl& tree, HTREEITEM h, const CString& strLabel)
{
    for (; h != nullptr; h = tree.GetNextSiblingItem(h)) {
        if (tree.GetItemText(h).SpanExcluding(" ") == strLabel)
            return h;
        if (HTREEITEM hFound = hFindListItem(tree, tree.GetChildItem(h), strLabel))
            return hFound;
    }
    return nullptr;
}

// Returns null unless the active child window has a list whose tree control already exists as a
// window, so callers can use m_tree without further tests.
CRListForm* pActiveListForm()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    auto* pFrame = pMain != nullptr ? dynamic_cast<CKapChildFrame*>(pMain->MDIGetActive()) : nullptr;
    CRListForm* pForm = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
    return pForm != nullptr && pForm->m_tree.GetSafeHwnd() != nullptr ? pForm : nullptr;
}
} // namespace

// The state image index sits in bits 12 to 15 of the item state, so a state of 0x2000 gives 2. A
// result of 0 means no state image, and equally that no list or no such item was found.
UINT nListLeafStateImage(const CString& strLabel)
{
    CRListForm* pForm = pActiveListForm();
    HTREEITEM h = pForm != nullptr ? hFindListItem(pForm->m_tree, pForm->m_tree.GetRootItem(), strLabel) : nullptr;
    return h != nullptr ? (pForm->m_tree.GetItemState(h, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12 : 0;
}

// Scrolls the item into view and returns the middle of its label in the tree's client coordinates,
// ready for a click. EnsureVisible has to come before GetItemRect, which would otherwise give the
// place before scrolling or none at all. On false, hTree and ptLeaf are left untouched.
bool bListLeafShown(const CString& strLabel, HWND& hTree, POINT& ptLeaf)
{
    CRListForm* pForm = pActiveListForm();
    if (pForm == nullptr)
        return false;
    HTREEITEM h = hFindListItem(pForm->m_tree, pForm->m_tree.GetRootItem(), strLabel);
    RECT rc {};
    if (h == nullptr || !pForm->m_tree.EnsureVisible(h) || !pForm->m_tree.GetItemRect(h, &rc, TRUE))
        return false;
    ptLeaf = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    hTree = pForm->m_tree.m_hWnd;
    return true;
}

// Puts the script beside the file it works on and passes the file as sys.argv[1]. The caller
// judges nStatus, since nothing is checked here.
std::string strRunPythonOn(const std::string& strScript, const std::filesystem::path& file, const char* pszScriptName,
                           int& nStatus)
{
    const std::filesystem::path script = file.parent_path() / pszScriptName;
    std::ofstream(script) << strScript;
    return strRunCommand("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'", nStatus);
}

// Runs a shell command and returns its output with the error output mixed in. nStatus is what
// pclose gives, a wait status and not the plain exit code: exit code 1 appears as 256. Compare it
// with 0 for success; -1 means that the command could not be started.
std::string strRunCommand(const std::string& strCommand, int& nStatus)
{
    std::string strOut;
    FILE* pPipe = popen((strCommand + " 2>&1").c_str(), "r");
    if (pPipe == nullptr) {
        nStatus = -1;
        return strOut;
    }
    char ach[512];
    // fgets hands over at most 511 characters at a time; longer lines arrive in pieces and are
    // joined again here.
    while (fgets(ach, sizeof ach, pPipe) != nullptr)
        strOut += ach;
    nStatus = pclose(pPipe);
    return strOut;
}

// Returns the whole content unchanged, thanks to binary mode. A path that is missing or not a
// regular file gives an empty string, the same as an empty file.
std::string strFileBytes(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool bFileEndsWith(const std::filesystem::path& path, const std::string& strEnd)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string str((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Line ends and blanks after the last text are ignored, so a file closing with "%%EOF" and a
    // line break still ends with "%%EOF". For the same reason an strEnd that itself closes with
    // such a character cannot match.
    while (!str.empty() && (str.back() == '\n' || str.back() == '\r' || str.back() == ' '))
        str.pop_back();
    return str.size() >= strEnd.size() && str.compare(str.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

void vPrintDialogToPdf(CKvScenario& s, const std::filesystem::path& pdf, LPCTSTR lpszWhat)
{
    constexpr UINT nPrintDialog = 1538;
    // An old file with a proper ending would let the last wait pass before the new one is printed.
    std::filesystem::remove(pdf);
    HWND hPrint = s.WaitForDialog(nPrintDialog);
    s.ClickControl(hPrint, IDOK);
    s.WaitForDialogGone(nPrintDialog);
    HWND hFile = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hFile, SCENARIO_FILE_DIALOG_NAME, strProgramPath(pdf));
    s.ClickControl(hFile, IDOK);
    s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
    // A PDF closes with %%EOF, so waiting for that marker, and not just for the file to exist,
    // keeps a half-written file from being read.
    s.WaitUntil([&] { return bFileEndsWith(pdf, "%%EOF"); }, lpszWhat, 60000);
}

std::string strPdfText(const std::filesystem::path& pdf)
{
    int nStatus = 0;
    const std::string strText = strRunCommand("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null", nStatus);
    EXPECT_EQ(nStatus, 0) << "pdftotext cannot read " << pdf;
    return strText;
}

// Finds a page by its dialog template instead of its position, so scenarios do not depend on the
// order of the tabs. Returns -1 when the window is no property sheet or has no such page; the
// result is meant for vClickSheetTab.
int nSheetTabOf(CKvScenario& s, HWND hSheet, UINT nTemplate)
{
    int nIndex = -1;
    s.OnUi([&] {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(hSheet));
        for (int i = 0; pSheet != nullptr && i < pSheet->GetPageCount() && nIndex < 0; ++i)
            if (pSheet->GetPage(i)->m_nIDTemplate == nTemplate)
                nIndex = i;
    });
    return nIndex;
}

void vClickSheetTab(CKvScenario& s, HWND hSheet, int nIndex)
{
    HWND hTab = nullptr;
    s.OnUi([&] {
        if (CWnd* pTab = CWnd::FromHandle(hSheet)->GetDlgItem(AFX_IDC_TAB_CONTROL))
            hTab = pTab->m_hWnd;
    });
    // A failed ASSERT returns from this function only; the calling scenario goes on unless it
    // checks for failures itself.
    ASSERT_NE(hTab, nullptr);
    CRect rcTab, rcClient;
    const auto vMeasure = [&] {
        s.OnUi([&] {
            CTabCtrl* pTab = static_cast<CTabCtrl*>(CWnd::FromHandle(hTab));
            pTab->GetItemRect(nIndex, &rcTab);
            pTab->GetClientRect(&rcClient);
        });
    };
    // A tab that ends under the strip's scroll arrows or beyond them comes
    // into view as the right arrow scrolls it in, a tab a click, until it
    // moves no more.
    constexpr int nArrows = 32;
    vMeasure();
    // In a strip 400 wide the limit is 368: a tab ending at 440 makes the loop click the arrow at
    // x = 394 and measure again, as the tab's rectangle moves with the strip. The loop ends when
    // the tab is clear of the arrows, when a click moved nothing, or after 40 clicks.
    for (int nClicks = 0; rcTab.right > rcClient.right - nArrows && nClicks < 40; ++nClicks) {
        const CRect rcBefore = rcTab;
        s.Click(hTab, CPoint(rcClient.right - 6, rcTab.CenterPoint().y));
        vMeasure();
        if (rcTab == rcBefore)
            break;
    }
    // A last tab may still reach under the arrows once the strip cannot scroll further. That is
    // accepted as long as its middle, where the click goes, lies inside the strip.
    ASSERT_LT(rcTab.CenterPoint().x, rcClient.right) << "the tab does not come into view";
    s.Click(hTab, rcTab.CenterPoint());
}

// Estimates whether a window shows anything by sampling every fourth pixel in both directions: a
// client area of 200 by 100 gives 50 times 25, or 1250 samples. The pixel at 1,1 serves as the
// background, so it must lie outside the drawn content. Call it on the program's thread.
int nPixelsOffBackground(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    CRect rc;
    pWnd->GetClientRect(&rc);
    CClientDC dc(pWnd);
    const COLORREF crBackground = dc.GetPixel(1, 1);
    int n = 0;
    for (int y = 0; y < rc.Height(); y += 4)
        for (int x = 0; x < rc.Width(); x += 4)
            n += dc.GetPixel(x, y) != crBackground ? 1 : 0;
    return n;
}

// Returns 0 both without a main frame and when no command is running.
UINT nActiveCommand()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr && pFrame->m_pCommand != nullptr ? pFrame->m_pCommand->nCmdID : 0;
}

// Sends up to three Escapes, as one may not be enough, and looks before each whether the command
// is still active. That way no surplus Escape reaches what follows the command. If it is not
// running at all, no key is sent.
void vEndCommand(CKvScenario& s, UINT nCommand)
{
    for (int i = 0; i < 3; ++i)
    {
        bool bActive = false;
        s.OnUi([&] { bActive = nActiveCommand() == nCommand; });
        if (!bActive)
            break;
        s.PressKey(VK_ESCAPE);
    }
    s.WaitUntil([nCommand] { return nActiveCommand() != nCommand; }, "the command ended");
}

void vClickTruss(CKvScenario& s, double x) { s.Click(s.ActiveView(), ptPlanToView(s, x, 2000)); }

void vWaitForCommandStep(CKvScenario& s, const std::function<bool(const CRCommand&)>& fnIsIt, short nStep,
                         LPCTSTR lpszWhat)
{
    // Both the kind of command and its step must fit, since a step number alone could belong to
    // another command. Holding fnIsIt by reference is enough because the wait is over before this
    // function returns.
    s.WaitUntil(
        [&fnIsIt, nStep] {
            auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            const CRCommand* pCommand = pFrame != nullptr ? pFrame->m_pCommand : nullptr;
            return pCommand != nullptr && fnIsIt(*pCommand) && pCommand->nStep == nStep;
        },
        lpszWhat);
}

// Matches the x of the truss's first point to within half a unit, so 1200.4 is found for 1200 and
// 1200.5 is not. Returns the first match, or null also when no project is active. The pointer
// belongs to the project.
CRTruss* pTrussStandingAtX(double x)
{
    CKapDoc* pDoc = pGetActiveDoc();
    for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetTrussAr()->GetSize(); ++i)
        if (CRTruss* pTruss = pDoc->pGetTrussAr()->pGetTruss(i); std::fabs(pTruss->m_Pnt[0].x - x) < 0.5)
            return pTruss;
    return nullptr;
}

// Both ends of the base line must lie within 1.0 of y, which picks a surface whose base line runs
// parallel to the x axis; a sloping line that merely crosses y does not match. The first fitting
// surface of any plane is returned, otherwise null.
CRRoofSurface* pRoofSurfaceAlong(double y)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRRoofPlaneAr* pPlanes = pDoc != nullptr ? pDoc->pGetRoofPlaneAr() : nullptr;
    for (INT_PTR i = 0; pPlanes != nullptr && i < pPlanes->GetSize(); ++i)
    {
        CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        for (int n = 0; n < pPlane->nGetSurfaceCount(); ++n)
            if (CRRoofSurface* pSurface = pPlane->pGetSurface(n);
                pSurface != nullptr && std::fabs(pSurface->GetBaseLine().GetPnt(0).y - y) < 1.0 &&
                std::fabs(pSurface->GetBaseLine().GetPnt(1).y - y) < 1.0)
                return pSurface;
    }
    return nullptr;
}

// Pastes a truss, keeps its mark, and places it at 0,0 with a last input of 0. The project must
// hold no truss beforehand, as the wait asks for a total of exactly one.
void vPasteTrussKeepingMarkAtOrigin(CKvScenario& s)
{
    s.ChooseMenu("Edit>Paste");
    EXPECT_GE(s.WaitForMessageBox().Find("keep the trussmark"), 0);
    s.AnswerMessageBox(IDYES);
    s.PressKey(VK_RETURN);
    vTypeIntoCommandToolbar(s, "0,0");
    vTypeIntoCommandToolbar(s, "0");
    s.WaitUntil([] { return pGetActiveDoc()->pGetTrussAr()->GetSize() == 1; }, "the pasted truss");
}

// Puts a shell script named lp at the front of PATH, so that commands this process starts
// afterwards write to the log instead of printing. Each call appends one line with a zero byte
// after every argument, which keeps arguments containing blanks apart: lp -n 2 leaves "-n", zero,
// "2", zero, newline.
void vInstallSpoolerDouble(const std::filesystem::path& folder, const std::filesystem::path& log)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "lp") << "#!/bin/sh\n"
                                    "{ for a in \"$@\"; do printf '%s\\0' \"$a\"; done; echo; } >> '"
                                 << log.string() << "'\n";
    // A stream creates the file without execute rights, and the search through PATH passes over a
    // file that cannot be executed.
    std::filesystem::permissions(folder / "lp", std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                    std::filesystem::perms::group_exec);
    const char* pszPath = getenv("PATH");
    setenv("PATH", (folder.string() + ":" + (pszPath != nullptr ? pszPath : "/usr/bin:/bin")).c_str(), 1);
}

// Counts equal lines of the log that the lp script writes. getline splits at newlines only, so the
// zero bytes stay in the keys and an expected key must contain them too. The same job sent twice
// gives a count of 2; a missing log gives an empty map.
std::map<std::string, int> spooledJobs(const std::filesystem::path& log)
{
    std::map<std::string, int> jobs;
    std::ifstream in(log, std::ios::binary);
    for (std::string strLine; std::getline(in, strLine);)
        ++jobs[strLine];
    return jobs;
}

// Paints the plan twice and compares the pixels: first a paint that has to record into the cache,
// then one without any change, which can be served from it. A selection has a cache flag of its
// own, so which flag is tested depends on whether anything is selected.
PaintsCompared paintsCompared(CKvScenario& s)
{
    // Every pixel of the plan window, on the program's thread.
    auto aWholePicture = [] {
        std::vector<COLORREF> a;
        CKapView* pView = pGetActiveKapView();
        CRect rc;
        pView->GetClientRect(&rc);
        CClientDC dc(pView);
        // Row after row, so pixel x, y stands at index y * width + x: in a window 800 wide, pixel
        // 5,2 is entry 1605. paints.nWidth is kept for this reason.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                a.push_back(dc.GetPixel(x, y));
        return a;
    };
    PaintsCompared paints;
    s.OnUi([&] {
        CKapView* pView = pGetActiveKapView();
        // Makes the view treat the project as changed before the paint, and UpdateWindow then
        // paints at once instead of leaving it to a later message.
        pView->OnUpdate(nullptr, 0, nullptr);
        pView->UpdateWindow();
        CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
        if (pSelection != nullptr && pSelection->GetSize() > 0)
            ASSERT_FALSE(pView->bSelCacheDirty) << "the paint recorded the selection";
        else
            ASSERT_FALSE(pView->abCacheDirty[pView->nCurCache]) << "the paint recorded the plan";
        ASSERT_TRUE(pGetKapApp()->m_bUseOpenGL2D == 0 || pView->pSceneObject->IsReady())
            << "the plan was painted through the scene";
        paints.aRecorded = aWholePicture();
        CRect rcClient;
        pView->GetClientRect(&rcClient);
        paints.nWidth = rcClient.Width();
        // Invalidates the window only and does not call OnUpdate, which would make the view record
        // anew instead of replaying.
        pView->Invalidate(FALSE);
        pView->UpdateWindow();
        paints.aReplayed = aWholePicture();
    });
    EXPECT_EQ(paints.aRecorded.size(), paints.aReplayed.size());
    // A failed ASSERT above leaves just the lambda, so the pictures may be empty here; testing
    // both sizes keeps the loop inside them. nInked counts the pixels of the first picture that
    // are not pure white, by which a caller can tell that two equal pictures are not simply blank.
    for (size_t i = 0; i < paints.aRecorded.size() && i < paints.aReplayed.size(); ++i)
    {
        paints.nInked += paints.aRecorded[i] != RGB(255, 255, 255) ? 1 : 0;
        paints.nDiffering += paints.aRecorded[i] != paints.aReplayed[i] ? 1 : 0;
    }
    return paints;
}

// Counts clearly coloured pixels of one of the two pictures inside a plan rectangle. The corners
// are converted with the view as it is now, so it must not have been zoomed or scrolled since
// paintsCompared.
int nColouredPixelsIn(CKvScenario& s, const PaintsCompared& paints, const CGRect& rcWorld, bool bReplay)
{
    const POINT a = ptPlanToView(s, rcWorld.left, rcWorld.top), b = ptPlanToView(s, rcWorld.right, rcWorld.bottom);
    int n = 0;
    // The plan's y axis may run against the window's, hence min and max for both directions. Three
    // pixels are left out along each edge, so lines on the border itself do not count.
    for (LONG y = std::min(a.y, b.y) + 3; y < std::max(a.y, b.y) - 3; ++y)
        for (LONG x = std::min(a.x, b.x) + 3; x < std::max(a.x, b.x) - 3; ++x)
        {
            const COLORREF cr = bReplay ? paints.crReplayedAt(POINT {x, y}) : paints.crRecordedAt(POINT {x, y});
            const int nHigh = std::max({GetRValue(cr), GetGValue(cr), GetBValue(cr)});
            const int nLow = std::min({GetRValue(cr), GetGValue(cr), GetBValue(cr)});
            // The spread between the strongest and weakest channel measures colour: black, white
            // and grey have 0, pure red has 255. A faint tint such as 200, 150, 150 has 50 and is
            // not counted.
            n += nHigh - nLow > 60 ? 1 : 0;
        }
    return n;
}

// Toggles one box on the Drawing support tab and confirms with OK. The box is clicked whatever its
// state, so the caller has to know how it stood before.
void vClickDrawingSupportBox(CKvScenario& s, int nBox, LPCTSTR lpszStep)
{
    s.Step(lpszStep);
    s.ChooseMenu("View>Drawing preferences...");
    HWND hOptions = s.WaitForDialog(241);
    s.ClickTab(hOptions, "Drawing support");
    s.ClickControl(hOptions, nBox);
    s.ClickControl(hOptions, IDOK);
    s.WaitForDialogGone(241);
}

// The box must be ticked beforehand, since the click would otherwise turn the drawing on; the
// check of m_bUseOpenGL2D reports that case.
void vTurnOpenGLLayoutOff(CKvScenario& s)
{
    vClickDrawingSupportBox(s, 2379, "View > Drawing preferences..., Drawing support: OpenGL layout drawing unticked, OK");
    s.OnUi([] { ASSERT_EQ(pGetKapApp()->m_bUseOpenGL2D, 0) << "the plan no longer draws through OpenGL"; });
}
