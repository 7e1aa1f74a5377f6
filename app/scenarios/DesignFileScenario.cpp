// What the truss design program gets to read: Truss > Design writes each
// truss's design file with the roof and ceiling it runs under, what carries
// it and what meets it.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "project/RChamferWarningDlg.h"
#include "project/RLayers.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "runtime/Folders.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "views/RProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace designfilescenario
{
// Reads one whole number of the Geo_KAP section. A missing file, section or key gives -1, so a
// caller can tell "not written yet" from a count of 0. The profile call returns an unsigned value;
// the cast to int is what lets comparisons such as >= 0 and < 0 see the -1 as negative.
int nGeoKey(const CString& strFile, const char* pszKey)
{
    return int(GetPrivateProfileInt("Geo_KAP", pszKey, -1, strFile));
}
} // namespace designfilescenario

// Runs one program session through three stages: Truss > Design answered first with Cancel and
// then with No, the stub setting Chamfer, and two new trusses marked C1 whose design files bring
// up the chamfer warning. Each stage needs the state the one before left, the setting above all:
// it is made before the C1 trusses are drawn.
TEST(DesignFile, TrussDesignWritesTheRoofStretchesSupportsAndRelatedTrussesOfEachTruss)
{
    using namespace designfilescenario;
    // The skip leaves only the function it stands in, so it has to be here in the test body, ahead
    // of the scenario. A machine without the sample package then reports a skipped test and not a
    // failed one.
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::filesystem::path package = pathDesignedGableHouse("design-files", "gable-design.kqv");
    vRunScenario("DesignFile", {strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens with its plan");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        // Declared outside the step because the waits and checks below read the file by this name.
        // The lambda fills it by reference, so it must have run before the design command is
        // chosen.
        CString strFile;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            strFile = pDoc->pGetTrussAr()->pGetTruss(0)->GetDesignFileName(pDoc);
            // A null key name deletes the whole Geo_KAP section. nGeoKey then gives -1 until the
            // command writes the file again; with the old section left in place, the wait for
            // Sup_No would end at once and prove nothing.
            WritePrivateProfileString("Geo_KAP", nullptr, nullptr, strFile);
        });

        s.Step("Ctrl+A selects all, then Truss > Design writes the geometry the design program reads");
        s.PressKey('A', KV_MOD_CTRL);
        s.ChooseMenu("Truss>Design");
        // Any count ends this wait, 0 included; it only shows that the section is back. Whether
        // the numbers are right is left to the checks after it.
        s.WaitUntil([&] { return nGeoKey(strFile, "Sup_No") >= 0; }, "the geometry section of the first truss", 30000);
        s.Screenshot("after-design");
        // A key that was not written reads as -1 and fails each of these four checks. Only
        // Truss_No may be 0, since a truss can have no related trusses; the surfaces need at least
        // 1 and the supports at least 2.
        EXPECT_GT(nGeoKey(strFile, "Surf_no"), 0) << "the truss runs under no roof surface in its design file";
        EXPECT_GT(nGeoKey(strFile, "Surf1_no"), 0) << "no roof surface along the truss's side";
        EXPECT_GE(nGeoKey(strFile, "Sup_No"), 2) << "the truss rests on the two walls";
        EXPECT_GE(nGeoKey(strFile, "Truss_No"), 0) << "no related-truss count";

        s.Step("The design run asks whether to confirm each truss: Cancel");
        constexpr UINT nConfirmDlg = 456;
        HWND hConfirm = s.WaitForDialog(nConfirmDlg);
        s.ClickControl(hConfirm, IDCANCEL);
        s.WaitForDialogGone(nConfirmDlg);

        s.Step("Ctrl+A, Truss > Design again, No to confirming each truss: without a design program nothing is "
               "sent, so no progress bar is left over the status bar and the plan takes the next command");
        s.PressKey('A', KV_MOD_CTRL);
        s.ChooseMenu("Truss>Design");
        // The section from the first run is still in the file, so polling Sup_No again would tell
        // nothing. The question itself is waited for, with the same longer limit the first run
        // gave to the writing.
        hConfirm = s.WaitForDialog(nConfirmDlg, 30000);
        s.ClickControl(hConfirm, IDNO);
        s.WaitForDialogGone(nConfirmDlg);
        s.PressKey('A', KV_MOD_CTRL);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() > 0; }, "the plan selects again");
        s.Screenshot("design-without-design-program");
        // Two traces of a run that did not end are looked for: a progress dialog still held by the
        // single CRProgress instance, and a main window left disabled, which would take no more
        // input.
        s.OnUi([] {
            EXPECT_EQ(CRProgress::pGetInstance()->pDialog, nullptr) << "a progress bar waits for nothing";
            EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
        });
        s.PressKey(VK_ESCAPE);

        s.Step("Settings > Settings truss..., Stub: the cut length Chamfer; OK");
        constexpr UINT nTrussSettings = 266, nStubPage = 424;
        constexpr int nStubCutLength = 1095;
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(nTrussSettings);
        // The tab is looked up by the dialog number of its page, so the test does not depend on
        // the order of the tabs. A negative index means the page is not there, and the assertion
        // stops the scenario before that index is used for a click.
        const int nStubTab = nSheetTabOf(s, hSettings, nStubPage);
        ASSERT_GE(nStubTab, 0) << "the truss settings have a stub page";
        vClickSheetTab(s, hSettings, nStubTab);
        s.SelectComboItem(hSettings, nStubCutLength, "Chamfer");
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(nTrussSettings);
        // The choice in the list ends up in the document's common integer 97, where Chamfer is
        // stored as 0.
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->nGetCommonInt(97), 0) << "the stub cut length"; });

        s.Step("Truss > Draw truss twice with the mark C1: from the side of the truss at 3600 out at 45 degrees "
               "to the north-west, and the same truss free east of the house");
        constexpr UINT nTrussSheet = 256;
        constexpr int nTrussMark = 1126;
        constexpr UINT nCancelCommand = 32799;
        s.ChooseMenu("Truss>Draw truss");
        // Both lines run by -400 in x and +400 in y: 3600 to 3200 and 1500 to 1900, then 11600 to
        // 11200 and 2500 to 2900. The trusses so have the same length and the same 45 degree
        // direction and differ only in what stands around them. The first entry names std::pair
        // because the element type of the list cannot be deduced from bare braces.
        for (const auto& [pszFrom, pszTo] : {std::pair {"3600,1500", "3200,1900"}, {"11600,2500", "11200,2900"}}) {
            // The menu command is chosen once, before the loop: it asks for point 1 again after
            // each sheet is closed. Each prompt is waited for before anything is typed, so that
            // the text of one point is not taken for another.
            vWaitForPrompt(s, "Specify point 1");
            vTypeIntoCommandToolbar(s, pszFrom);
            vWaitForPrompt(s, "Specify point 2");
            vTypeIntoCommandToolbar(s, pszTo);
            HWND hSheet = s.WaitForDialog(nTrussSheet);
            s.TypeInto(hSheet, nTrussMark, "C1");
            s.ClickControl(hSheet, IDOK);
            s.WaitForDialogGone(nTrussSheet);
        }
        // The command is still running after the second truss and wants a third. It is cancelled
        // here, and the prompt "Select" shows that the plan is back to picking before Ctrl+A is
        // pressed.
        vWaitForPrompt(s, "Specify point 1");
        s.ClickToolbarButton(nCancelCommand);
        vWaitForPrompt(s, "Select");
        CStringArray aC1Files;
        // The file names are gathered once, by mark, so that the later waits need only the names
        // and not the trusses. Each truss with the mark adds an entry.
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize(); ++i)
                if (CRTruss* p = pDoc->pGetTrussAr()->pGetTruss(i); p->m_strMark == "C1")
                    aC1Files.Add(p->GetDesignFileName(pDoc));
        });
        // The count also guards the check below: with an empty list bC1Written would be true at
        // once, and the waits for the files would pass without a file.
        ASSERT_EQ(aC1Files.GetSize(), 2) << "both new trusses keep the mark C1";
        // True only when every collected file exists; it looks at existence alone, not at the
        // content. The files therefore have to be absent before a command whose writing is to be
        // proved.
        const auto bC1Written = [&] {
            for (INT_PTR i = 0; i < aC1Files.GetSize(); ++i)
                if (GetFileAttributes(aC1Files[i]) == INVALID_FILE_ATTRIBUTES)
                    return false;
            return true;
        };

        s.Step("Ctrl+A, Truss > AutoNew (F9) writes the new trusses' design files: the members of C1 are chamfered "
               "apart, and the program says so; its box ticked, OK");
        s.PressKey('A', KV_MOD_CTRL);
        s.PressKey(VK_F9);
        // The warning interrupts the run, so the files are waited for only after it has been
        // answered. The box is ticked before OK, because OK closes the dialog and takes the answer
        // with it.
        HWND hWarning = s.WaitForDialog(CRChamferWarningDlg::IDD);
        s.Screenshot("chamfer-warning");
        EXPECT_EQ(s.GetControlText(hWarning, CRChamferWarningDlg::IDC_MESSAGE),
                  "Chamfer for trussmark C1 is not symmetrical.");
        EXPECT_EQ(s.GetControlText(hWarning, CRChamferWarningDlg::IDC_DONT_SHOW),
                  "Don't show this message again in this project.");
        s.OnUi([&] {
            CString strTitle;
            // FromHandle may hand out a temporary wrapper object, so it is used on the spot and
            // not kept.
            CWnd::FromHandle(hWarning)->GetWindowText(strTitle);
            EXPECT_EQ(strTitle, "Roof");
        });
        s.ClickControl(hWarning, CRChamferWarningDlg::IDC_DONT_SHOW);
        s.ClickControl(hWarning, IDOK);
        s.WaitForDialogGone(CRChamferWarningDlg::IDD);
        s.WaitUntil(bC1Written, "the design files of C1");
        // The ticked box is kept as common integer 123 of the document. The second F9 below
        // depends on this value.
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->nGetCommonInt(123), 1) << "the project keeps the answer"; });

        s.Step("F9 again: the ticked box keeps the warning away");
        // The files exist from the first F9. Without deleting them the next wait would be met
        // before the command had done anything.
        s.OnUi([&] {
            for (INT_PTR i = 0; i < aC1Files.GetSize(); ++i)
                DeleteFile(aC1Files[i]);
        });
        s.PressKey(VK_F9);
        s.WaitUntil(bC1Written, "the design files of C1 written again");
        // A modal warning would disable the main window while it is open. An enabled window after
        // the files are written shows that no such box is waiting for an answer.
        s.OnUi([] { EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled()) << "a box was shown"; });

        vExitDiscardingChanges(s);
    });
}

// First deletes the results of the open project, which the test lays out by hand, and then those
// of two bare project folders through the choice for all projects. What must go and what must stay
// is checked on disk, so every file the checks look at is made beforehand.
TEST(DesignFile, DeleteDesignResultTakesAwayTheProjectsResultsAndMarksTheDesignsDeleted)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::filesystem::path package = pathDesignedGableHouse("delete-results", "gable-delete.kqv");
    vRunScenario("DesignFile", {strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The designed gable house opens; its job folder holds a folder of design results");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        CString strResults, strResult, strGeneral, strTrussResult;
        // Lays out results as if a design run had left them. The folder is made first, since
        // writing a profile string can create a file but not the folder it lies in.
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            const CString strFolder = strGetDirWithSlash(pDoc->GetPathName());
            strResults = strFolder + "tmp";
            strResult = strResults + "\\T1.DAT";
            strGeneral = strFolder + "general.zqi";
            CreateDirectory(strResults, nullptr);
            WritePrivateProfileString("Result", "Total", "12", strResult);
            // Set to 0 beforehand, so that the 1 found after the command can only come from the
            // deletion.
            WritePrivateProfileString("Version", "DesignWasDeleted", "0", strGeneral);
            // Metalwork the design program saved with the results of the first truss.
            strTrussResult = pDoc->strGetZqiPath(pDoc->pGetTrussAr()->pGetTruss(0)->m_strDesignName);
            WritePrivateProfileString("Metalwork", "Mtlw_saved_no", "1", strTrussResult);
            WritePrivateProfileString("Metalwork", "Mtlw_saved_1", "H1", strTrussResult);
        });
        // Works for files and folders alike: it is asked first about the result file and later
        // about the folder holding it.
        auto bExists = [](const CString& strPath) { return GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES; };
        // Without this check, a folder that was never made would look the same as one the command
        // has deleted.
        ASSERT_TRUE(bExists(strResult)) << "the results could not be made";

        s.Step("Truss > Delete design result...: for the current project, confirming the delete");
        constexpr UINT nDeleteDlg = 229, nConfirmDlg = 279;
        constexpr int nAllProjects = 1027, nSubdirectory = 1000, nConfirmAll = 1223, nConfirmProject = 1229;
        s.ChooseMenu("Truss>Delete design result...");
        HWND hDelete = s.WaitForDialog(nDeleteDlg);
        s.Screenshot("delete-design-result");
        s.ClickControl(hDelete, IDOK);
        HWND hConfirm = s.WaitForDialog(nConfirmDlg);
        s.Screenshot("confirm-delete");
        // With one project there is nothing further that All could answer for, so its button has
        // to be disabled. The second part of the test uses the same button with two projects.
        s.OnUi([&] { EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hConfirm, nConfirmAll))) << "one project, no All"; });
        s.ClickControl(hConfirm, IDOK);
        s.WaitForDialogGone(nConfirmDlg);
        s.WaitUntil([&] { return !bExists(strResults); }, "the results folder is gone");
        // The default -1 comes back as a very large unsigned number, so a missing file or key
        // fails the comparison just as a 0 does.
        EXPECT_EQ(GetPrivateProfileInt("Version", "DesignWasDeleted", -1, strGeneral), 1u)
            << "the job's common file says the designs were deleted";
        // The default 7 is a marker for "no such key". The key was set to 1, so 7 comes back only
        // once the entry is gone; an entry merely reset to 0 would keep the wait going.
        s.WaitUntil([&] { return GetPrivateProfileInt("Metalwork", "Mtlw_saved_no", 7, strTrussResult) == 7u; },
                    "the metalwork saved with the deleted results is cleared");

        s.Step("Again, For all projects below a folder of two projects with results: All answers for both");
        const std::filesystem::path jobs = pathScenarioOutputFolder("delete-all-results");
        // Each folder gets the least this step needs, for example north/north.kqp and
        // north/tmp/T1.DAT. The streams are unnamed temporaries that close at the end of their
        // statement, so no file is still held open when the command wants to delete it.
        for (const char* pszJob : {"north", "south"})
        {
            std::filesystem::create_directories(jobs / pszJob / "tmp");
            std::ofstream(jobs / pszJob / (std::string(pszJob) + ".kqp")) << "project";
            std::ofstream(jobs / pszJob / "tmp" / "T1.DAT") << "[Result]";
        }
        s.ChooseMenu("Truss>Delete design result...");
        hDelete = s.WaitForDialog(nDeleteDlg);
        s.ClickControl(hDelete, nAllProjects);
        s.TypeInto(hDelete, nSubdirectory, strProgramPath(jobs));
        s.ClickControl(hDelete, IDOK);
        hConfirm = s.WaitForDialog(nConfirmDlg);
        // Only the first project is named in a question. The answer All must then cover south as
        // well, which shows in both tmp folders going and in no second question holding the main
        // window disabled.
        EXPECT_NE(s.GetControlText(hConfirm, nConfirmProject).Find("north"), -1) << "the first project is asked";
        s.ClickControl(hConfirm, nConfirmAll);
        s.WaitForDialogGone(nConfirmDlg);
        s.WaitUntil([&] { return !std::filesystem::exists(jobs / "north" / "tmp") && !std::filesystem::exists(jobs / "south" / "tmp"); },
                    "both projects' results gone");
        s.OnUi([] { EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled()) << "the second project was not asked"; });
        EXPECT_TRUE(std::filesystem::exists(jobs / "south" / "south.kqp")) << "only the results go";

        vExitDiscardingChanges(s);
    });
}

// Draws one truss and follows its design file through F9, F10 with No, and F10 with Cancel. The
// file is deleted before each of the three, so its presence or absence afterwards tells what that
// one command did.
TEST(DesignFile, AutoNewAndAutoNewDesignWithoutADesignProgramWriteTheDesignFileOfANewTruss)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("AutoNew", {strProgramPath(pathSamplePackage("gable.kqv"))}, [](CKvScenario& s) {
        constexpr UINT nTrussSheet = 256;
        vPassStartDialogs(s);
        s.Step("The gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        // The size before drawing is also the index of the new truss, as it is added at the end:
        // with 12 trusses before, the size becomes 13 and the new one is number 12.
        INT_PTR nBefore = 0;
        s.OnUi([&] { nBefore = pGetActiveDoc()->pGetTrussAr()->GetSize(); });

        s.Step("Truss > Draw truss east of the house; OK on its sheet");
        s.ChooseMenu("Truss>Draw truss");
        // The clicks are meant as the two points of the truss, so the command has to be active
        // before the first of them arrives.
        s.WaitUntil([] { return nActiveCommand() == 32793; }, "the truss command runs");
        // Both points have x = 11200, and y runs from 500 to 5500, which gives a truss 5000 long.
        // The plan coordinates are converted to view positions for the mouse.
        s.Click(s.ActiveView(), ptPlanToView(s, 11200, 500));
        s.Click(s.ActiveView(), ptPlanToView(s, 11200, 5500));
        HWND hSheet = s.WaitForDialog(nTrussSheet);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(nTrussSheet);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetTrussAr()->GetSize() == nBefore + 1; }, "the new truss");
        s.PressKey(VK_ESCAPE);
        CString strDesignFile;
        // Starts as true, so the assertion below can pass only if the lambda has really asked the
        // truss.
        bool bDesigned = true;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pNew = pDoc->pGetTrussAr()->pGetTruss(nBefore);
            bDesigned = pNew->bHasDesignFile();
            strDesignFile = pNew->GetDesignFileName(pDoc);
            // Removes a file that may lie there already under this name. A failure because there
            // is none does no harm; what counts is that the file is absent before F9.
            DeleteFile(strDesignFile);
        });
        ASSERT_FALSE(bDesigned) << "a truss just drawn has no design yet";

        s.Step("F9 (Truss > AutoNew) with no design program: the new truss's design file is written all the same");
        s.PressKey(VK_F9);
        s.WaitUntil([&] { return GetFileAttributes(strDesignFile) != INVALID_FILE_ATTRIBUTES; },
                    "the new truss's design file");
        // Read directly and not through nGeoKey, but with the same rule: -1 for a missing key,
        // which the cast keeps negative. A count of 0 is accepted.
        EXPECT_GE(int(GetPrivateProfileInt("Geo_KAP", "Sup_No", -1, strDesignFile)), 0)
            << "the design file holds the truss's geometry for the design program";
        s.Screenshot("autonew");

        s.Step("F10 (Truss > AutoNew+Design), No to confirming each truss: the truss not designed yet is written again");
        s.OnUi([&] { DeleteFile(strDesignFile); });
        s.PressKey(VK_F10);
        constexpr UINT nConfirmDlg = 456;
        HWND hConfirm = s.WaitForDialog(nConfirmDlg);
        s.Screenshot("autonew-design-confirm");
        s.ClickControl(hConfirm, IDNO);
        s.WaitForDialogGone(nConfirmDlg);
        s.WaitUntil([&] { return GetFileAttributes(strDesignFile) != INVALID_FILE_ATTRIBUTES; },
                    "the design file for the design run");
        // The run may still be winding up when the question has closed, so the end of the progress
        // dialog is waited for. Only then is the frame's run object checked for null.
        s.WaitUntil([] { return CRProgress::pGetInstance()->pDialog == nullptr; },
                    "no design progress bar left over the status bar");
        s.OnUi([] {
            EXPECT_EQ(static_cast<CMainFrame*>(AfxGetMainWnd())->m_pAutoNew, nullptr)
                << "no design program carries the run on: it is over";
        });
        s.Screenshot("autonew-design-done");

        s.Step("F10 again: the confirmation remembers No as its default answer; Cancel starts no run");
        s.OnUi([&] { DeleteFile(strDesignFile); });
        s.PressKey(VK_F10);
        hConfirm = s.WaitForDialog(nConfirmDlg);
        // The focus on No stands for the default answer, which the previous F10 must have left
        // behind. GetFocus sees only the windows of the calling thread's input queue, so this
        // condition holds only when evaluated on the thread that owns the dialog.
        s.WaitUntil([hConfirm] { return ::GetFocus() == ::GetDlgItem(hConfirm, IDNO); }, "No has the focus");
        s.ClickControl(hConfirm, IDCANCEL);
        s.WaitForDialogGone(nConfirmDlg);
        s.OnUi([&] { EXPECT_EQ(GetFileAttributes(strDesignFile), INVALID_FILE_ATTRIBUTES) << "a run after Cancel"; });
        vExitDiscardingChanges(s);
    });
}

// Takes the truss at x = 3600 through the commands that work with the design program. The main
// tool is the same throughout: delete the Geo_KAP section, run the command, and see whether the
// section comes back. The last step runs F10 and checks that nothing of the run is left.
TEST(DesignFile, TheDesignProgramsCommandsWithoutItWriteWhatItWouldReadAndSendNothing)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::filesystem::path package = pathDesignedGableHouse("design-commands", "gable-commands.kqv");
    vRunScenario("DesignCommands", {strProgramPath(package)}, [](CKvScenario& s) {
        using namespace designfilescenario;
        vPassStartDialogs(s);
        s.Step("The designed gable house opens");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc() != nullptr; }, "a plan window");
        CString strFile;
        s.OnUi([&] { strFile = pTrussStandingAtX(3600)->GetDesignFileName(pGetActiveDoc()); });
        // Exactly one picked object is expected, so an earlier selection should be dropped first;
        // the steps press Escape for that. A wait for "at least one" could be met by what was
        // picked before.
        const auto vPick = [&s] {
            s.Click(s.ActiveView(), ptPlanToView(s, 3600, 2000));
            s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is picked");
        };
        const auto nSelected = [] { return pGetActiveDoc()->pGetSelection()->GetSize(); };

        s.Step("Pick the truss at 3600, whose chords are not read: the Object menu offers Toggle chord side; "
               "right-click it, Toggle chord side: its side changes; Undo changes it back");
        vPick();
        // The chords have not been read into memory at this point, and the menu must offer the
        // command all the same.
        s.OnUi([] { EXPECT_EQ(pTrussStandingAtX(3600)->m_aChords.GetSize(), 0); });
        EXPECT_EQ(s.MenuItemState("Object>Toggle chord side"), CKvScenario::ITEM_OFFERED);
        s.PressKey(VK_ESCAPE);
        s.Click(s.ActiveView(), ptPlanToView(s, 3600, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Toggle chord side");
        // The flag goes from 1 to 0 with the command and back to 1 with Undo. Waiting for each
        // value in turn shows that both steps took effect.
        s.WaitUntil([] { return pTrussStandingAtX(3600)->m_bChordSideFlag == 0; }, "the other side");
        s.OnUi([] { EXPECT_TRUE(pGetActiveDoc()->IsModified()); });
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return pTrussStandingAtX(3600)->m_bChordSideFlag == 1; }, "the side it had");
        s.PressKey(VK_ESCAPE);

        s.Step("The design program marks the truss at 3600 designed; File > Import > Find new trusses reads it");
        // The two numbers are on different scales: State=1 in the file means designed, while the
        // truss in memory holds 1 before the import and 2 after it. The write changes the file
        // alone; the truss learns of it only when the import reads the file.
        s.OnUi([&] {
            EXPECT_EQ(pTrussStandingAtX(3600)->m_nDesignState, 1) << "the copy's design file says nothing of a design";
            WritePrivateProfileString("Dim", "State", "1", strFile);
        });
        s.ChooseMenu("File>Import>Find new trusses");
        s.WaitUntil([] { return pTrussStandingAtX(3600)->m_nDesignState == 2; }, "the truss counts as designed");

        // One row for each menu command: whether it must write the geometry, whether the truss
        // must still be picked afterwards, and the text of a message to expect. A null text means
        // that no message box is waited for.
        struct Command
        {
            LPCTSTR lpszPath;
            bool bWrites;
            bool bKeepsSelection;
            // The message that says what nothing here does.
            LPCTSTR lpszTold = nullptr;
        };
        // Lock all timbers asks for the design program first and, without
        // it, does nothing; Reset deflection limits only sends names.
        const Command commands[] = {
            {"Truss>Update 3D-information", true, true},    {"Truss>Update quote-info", true, true},
            {"Truss>Update to previous version", true, true},  {"Truss>Overhang macro", true, true},
            {"Lists>Print jobs", true, false, "Print jobs are printed by the truss design program"},
            {"Truss>Auto fit macro", true, false},
            {"Truss>Reset deflection limits", false, false}, {"Truss>Lock all timbers and fasteners", false, true},
        };
        for (const Command& c : commands) {
            // The first part is made a CString because two plain character pointers cannot be
            // joined with a plus sign.
            s.Step(CString("Pick the truss at 3600; ") + c.lpszPath +
                   (c.bWrites ? " writes its design file" : " writes nothing"));
            // Every round starts without the section. Otherwise the geometry written by the
            // command before would pass for the work of this one, and a command that must write
            // nothing would fail.
            s.OnUi([&] { WritePrivateProfileString("Geo_KAP", nullptr, nullptr, strFile); });
            vPick();
            s.ChooseMenu(c.lpszPath);
            // The message has to be answered before going on, since the program takes no other
            // command while the box is open.
            if (c.lpszTold != nullptr) {
                s.WaitForMessageBox(c.lpszTold);
                s.AnswerMessageBox(IDOK);
            }
            // Writing is waited for, as it may come some time after the menu choice. That nothing
            // was written can only be checked once, at this moment.
            if (c.bWrites)
                s.WaitUntil([&] { return nGeoKey(strFile, "Sup_No") >= 0; }, "the truss's geometry is written again");
            else
                s.OnUi([&] { EXPECT_LT(nGeoKey(strFile, "Sup_No"), 0) << c.lpszPath; });
            // Only a count of exactly 1 counts as a kept selection. The Escape after it clears the
            // pick, so the next vPick starts from nothing.
            s.OnUi([&] { EXPECT_EQ(nSelected() == 1, c.bKeepsSelection) << c.lpszPath; });
            s.PressKey(VK_ESCAPE);
        }

        s.Step("Object > Select all, right-click the truss at 3600, Truss > Import DXF: the live DXF import is "
               "switched on for the converter and its design file is written for the design program");
        // Both traces of the import are reset, the geometry section and the switch in the
        // converter's file. Either one left over from before would let the checks below pass.
        s.OnUi([&] {
            WritePrivateProfileString("Geo_KAP", nullptr, nullptr, strFile);
            WritePrivateProfileString("Import", "LiveDXFImport", "0", strGetConvIniPath());
        });
        // The shortcut menu has its truss submenu only for a selection of
        // several kinds: everything is picked.
        s.ChooseMenu("Object>Select all");
        // The limit lies well above 1, so a single truss still picked from an earlier step cannot
        // satisfy the wait.
        s.WaitUntil([&] { return nSelected() > 16; }, "the trusses, walls and roof surfaces are picked");
        s.Click(s.ActiveView(), ptPlanToView(s, 3600, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Truss>Import DXF");
        s.WaitUntil([&] { return nGeoKey(strFile, "Sup_No") >= 0; }, "the truss's geometry is written again");
        s.OnUi([] { EXPECT_EQ(GetPrivateProfileInt("Import", "LiveDXFImport", 0, strGetConvIniPath()), 1u); });

        s.Step("Another truss takes the mark of the truss at 3600 on a layer the view hides; Truss > Import DXF asks "
               "whether to include it; Cancel: nothing is written, the live import stays off; Yes: it goes on");
        // The changed truss and its old mark and layer are kept outside the lambda, because a
        // later step has to put them back.
        CRTruss* pHidden = nullptr;
        CString strMarkBefore;
        int nLayerBefore = 0;
        s.OnUi([&] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pShown = pTrussStandingAtX(3600);
            // One after it, so that the mark still finds the shown truss first.
            bool bAfter = false;
            // The flag is updated after the test, so the shown truss is never chosen itself. If it
            // has index 3, that round sets the flag, round 4 takes the truss at index 4, and the
            // loop ends because pHidden is no longer null.
            for (INT_PTR i = 0; pHidden == nullptr && i < pDoc->pGetTrussAr()->GetSize(); ++i) {
                if (bAfter)
                    pHidden = pDoc->pGetTrussAr()->pGetTruss(i);
                bAfter = bAfter || pDoc->pGetTrussAr()->pGetTruss(i) == pShown;
            }
            ASSERT_NE(pHidden, nullptr);
            strMarkBefore = pHidden->m_strMark;
            nLayerBefore = pHidden->nGetLayer();
            // The question needs both conditions: the same mark as the picked truss and a layer
            // that is not visible. The layer is set up before the truss is moved onto it.
            pDoc->pGetLayers()->vSetLayer(77, "Hidden trusses", false, false);
            pHidden->m_strMark = pShown->m_strMark;
            pHidden->vSetLayer(77);
        });
        // Cancel comes first and must leave no trace; Yes then has to do the full work. Both
        // rounds reset the section and the switch, so neither result depends on the other.
        for (int nAnswer : {IDCANCEL, IDYES}) {
            s.OnUi([&] {
                WritePrivateProfileString("Geo_KAP", nullptr, nullptr, strFile);
                WritePrivateProfileString("Import", "LiveDXFImport", "0", strGetConvIniPath());
            });
            s.ChooseMenu("Object>Select all");
            s.WaitUntil([&] { return nSelected() > 16; }, "everything shown is picked");
            s.Click(s.ActiveView(), ptPlanToView(s, 3600, 2000), KV_BUTTON_RIGHT);
            s.ChoosePopupItem("Truss>Import DXF");
            s.WaitForMessageBox("There are trusses with the same trussmarks in layers not visible.");
            s.AnswerMessageBox(nAnswer);
            if (nAnswer == IDYES) {
                s.WaitUntil([&] { return nGeoKey(strFile, "Sup_No") >= 0; }, "the truss's geometry is written");
                s.OnUi([] { EXPECT_EQ(GetPrivateProfileInt("Import", "LiveDXFImport", 0, strGetConvIniPath()), 1u); });
            } else {
                // The command has ended once the program takes input again.
                s.ChooseMenu("Object>Select all");
                s.OnUi([&] {
                    EXPECT_LT(nGeoKey(strFile, "Sup_No"), 0) << "written after Cancel";
                    EXPECT_EQ(GetPrivateProfileInt("Import", "LiveDXFImport", 0, strGetConvIniPath()), 0u);
                });
            }
        }
        // Gives the truss its own mark and layer back. The print sheet and the design run that
        // follow would otherwise work with two trusses of the same mark, one of them hidden.
        s.OnUi([&] {
            pHidden->m_strMark = strMarkBefore;
            pHidden->vSetLayer(nLayerBefore);
        });

        s.Step("Object > Select all, right-click the truss at 3600, Truss > Print configured...: the truss print "
               "sheet; Cancel");
        constexpr UINT nPrintTrussesSheet = 527;
        s.ChooseMenu("Object>Select all");
        s.WaitUntil([&] { return nSelected() > 16; }, "everything is picked");
        s.Click(s.ActiveView(), ptPlanToView(s, 3600, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Truss>Print configured...");
        HWND hSheet = s.WaitForDialog(nPrintTrussesSheet);
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(nPrintTrussesSheet);

        s.Step("Escape, F10 (Truss > AutoNew+Design), No to confirming each truss: with every truss made the run goes "
               "on to its design, which no design program carries on: the run is over and leaves no progress bar");
        enum : UINT { nProgressDlg = 2363 };
        s.PressKey(VK_ESCAPE);
        s.PressKey(VK_F10);
        constexpr UINT nConfirmDlg = 456;
        s.ClickControl(s.WaitForDialog(nConfirmDlg), IDNO);
        s.WaitForDialogGone(nConfirmDlg);
        s.WaitUntil([] { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd())->m_pAutoNew == nullptr; },
                    "the run is over");
        // The progress bar is checked twice: here that no window with its dialog number is left,
        // and below that the CRProgress instance no longer points to a dialog.
        s.WaitForDialogGone(nProgressDlg);
        // A run leaves its state in two places, m_pAutoNew in the main frame and m_pAutoDesign in
        // the document. Both have to be null before the run counts as over.
        s.OnUi([] {
            auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
            EXPECT_EQ(CRProgress::pGetInstance()->pDialog, nullptr) << "nothing would ever move or close the bar";
            EXPECT_TRUE(::IsWindowEnabled(pFrame->m_hWnd)) << "the plan stays free to use";
            EXPECT_EQ(pGetActiveDoc()->m_pAutoDesign, nullptr);
        });
        s.Screenshot("design-run-over");
        vExitDiscardingChanges(s);
    });
}

// A girder chosen on the general page is a girder when the project comes
// back: the package keeps the design files as they lie in the job folder,
// and its opening reads each of them back, girder flag and all.
TEST(DesignFile, AGirderChosenOnTheGeneralPageIsAGirderWhenTheKeptProjectOpensAgain)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::filesystem::path package = pathDesignedGableHouse("girder-kept", "girder.kqv");
    vRunScenario("GirderKept", {strProgramPath(package)}, [&package](CKvScenario& s) {
        constexpr UINT nTrussSheet = 256;
        constexpr int nGirderCombo = 1319;
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");
        // Sets the starting point: the truss has a design file, is no girder, and the file says so
        // with an explicit 0. The Yes chosen below therefore has to replace a written No and not
        // just fill an empty place.
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pTruss = pTrussStandingAtX(600);
            ASSERT_TRUE(pTruss->bDesignFileExists(pDoc)) << (LPCTSTR)pTruss->m_strMark;
            EXPECT_FALSE(pTruss->bHasReturn());
            // What every design-file write so far has put there.
            WritePrivateProfileString("UK", "Girder", "0", pTruss->GetDesignFileName(pDoc));
        });

        s.Step("Click the truss at 600, Object > Properties; on the General page Girder: Yes; OK");
        vClickTruss(s, 600);
        s.WaitUntil(
            [] {
                // Checks which object is picked and not only how many, since a neighbouring truss
                // would also give a count of 1 and the girder would be set on the wrong one.
                CRSelAr* pSelection = pGetActiveDoc()->pGetSelection();
                return pSelection->GetSize() == 1 && pSelection->GetAt(0) == pTrussStandingAtX(600);
            },
            "the truss at 600 picked");
        s.ChooseMenu("Object>Properties");
        HWND hSheet = s.WaitForDialog(nTrussSheet);
        EXPECT_EQ(s.GetControlText(hSheet, nGirderCombo), "No");
        s.SelectComboItem(hSheet, nGirderCombo, "Yes");
        s.Screenshot("girder-yes");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(nTrussSheet);
        s.OnUi([] { EXPECT_TRUE(pTrussStandingAtX(600)->bIsGirder()); });

        s.Step("File > Close, Yes keeps the changes in the package; File > Open of the package");
        s.ChooseMenu("File>Close");
        vAnswerSaveQuestion(s, IDYES);
        // The old document must be gone before the package is opened again. Otherwise the next
        // wait could be met by the project still in memory, and nothing would have been read back.
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        vOpenPackage(s, strProgramPath(package));
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pTruss = pTrussStandingAtX(600);
            EXPECT_TRUE(pTruss->bIsGirder()) << "the opening's read-back of the design file kept the girder";
            // The design file as the program reads it: a girder.
            CRTruss back;
            back.m_strMark = pTruss->m_strMark;
            back.m_strDesignName = pTruss->m_strDesignName;
            back.vExchangeCodeSection(pDoc, 0, pTruss->GetDesignFileName(pDoc));
            EXPECT_TRUE(back.bIsGirder()) << (LPCTSTR)pTruss->GetDesignFileName(pDoc);
        });

        s.Step("Object > Properties of the truss at 600 again: Girder shows Yes; Cancel");
        vClickTruss(s, 600);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss at 600 picked");
        s.ChooseMenu("Object>Properties");
        hSheet = s.WaitForDialog(nTrussSheet);
        EXPECT_EQ(s.GetControlText(hSheet, nGirderCombo), "Yes");
        s.Screenshot("girder-after-opening");
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(nTrussSheet);
        vExitDiscardingChanges(s);
    });
}

// A project kept by a build that put the design program's own flag into the
// design files comes with "Girder=0" for a girder the user chose: its
// opening asks before it takes the girder away, and Yes keeps it, in the
// design file too.
TEST(DesignFile, OpeningAProjectWhoseDesignFileSaysNoGirderAsksBeforeTheGirderGoes)
{
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::filesystem::path package = pathDesignedGableHouse("girder-asked", "girder.kqv");
    vRunScenario("GirderAsked", {strProgramPath(package)}, [&package](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");
        // Kept outside the step because the question is compared with it after the project has
        // been closed, when the truss it came from no longer exists.
        CString strMark;
        s.OnUi([&strMark] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pTruss = pTrussStandingAtX(600);
            ASSERT_TRUE(pTruss->bDesignFileExists(pDoc)) << (LPCTSTR)pTruss->m_strMark;
            strMark = pTruss->m_strMark;
            // A girder as an earlier build kept it: the project says girder,
            // its design file the design program's "no".
            pTruss->vSetHasReturn(1);
            WritePrivateProfileString("UK", "Girder", "0", pTruss->GetDesignFileName(pDoc));
            pDoc->SetModifiedFlag();
        });

        s.Step("File > Close, Yes keeps the project in the package; File > Open of the package: the question "
               "names the truss's mark; Yes");
        s.ChooseMenu("File>Close");
        vAnswerSaveQuestion(s, IDYES);
        s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "the project is closed");
        vOpenPackage(s, strProgramPath(package));
        // The box is found by a fixed part of its text, and the whole text is then searched for
        // the mark. The question comes up while the project is being opened, so it has to be
        // answered before the house is waited for.
        const CString strQuestion =
            s.WaitForMessageBox("are girders in the project, but their design files say they are not");
        EXPECT_NE(strQuestion.Find("Trusses with trussmark " + strMark + " are girders"), -1) << (LPCTSTR)strQuestion;
        s.Screenshot("keep-girders-question");
        s.AnswerMessageBox(IDYES);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");
        // Yes has to settle the disagreement on both sides. The truss must still be a girder and
        // the file must now hold 1; a missing key would read as the default -1, which is not 1
        // either.
        s.OnUi([] {
            CKapDoc* pDoc = pGetActiveDoc();
            CRTruss* pTruss = pTrussStandingAtX(600);
            EXPECT_TRUE(pTruss->bIsGirder()) << "Yes kept the girder";
            EXPECT_EQ(GetPrivateProfileInt("UK", "Girder", -1, pTruss->GetDesignFileName(pDoc)), 1u)
                << "and put it into the design file";
        });
        vExitDiscardingChanges(s);
    });
}
