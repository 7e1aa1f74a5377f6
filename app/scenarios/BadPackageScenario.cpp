// Packages a user may be handed that the program cannot open: each one,
// chosen with File > Open, is refused with a message that says why, leaves
// no project open and writes nothing outside the temporary folder.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/WinPath.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace badpackage
{
// The file list of the file dialogs.
enum : int
{
    // Control ID of the list inside the open dialog, passed to GetDlgItem by the preview test to
    // find the row it has to click.
    FILE_LIST = 1121,
};

// Makes the bad packages from the gable house: argument 1 the sample
// package, argument 2 the folder they go to.
const char* const pszMakePackages = R"(import sys, zipfile, struct
src, out = sys.argv[1], sys.argv[2]
z = zipfile.ZipFile(src)
names = z.namelist()
kqp = [n for n in names if n.lower().endswith('.kqp')][0]
project = z.read(kqp)
others = [(n, z.read(n)) for n in names if n != kqp]
def package(name, entries):
    with zipfile.ZipFile(out + '/' + name, 'w') as o:
        for n, b in entries:
            o.writestr(n, b)
def with_format(n):
    b = bytearray(project)
    b[80:82] = struct.pack('<h', n)
    return bytes(b)
open(out + '/empty.kqv', 'wb').close()
open(out + '/notazip.kqv', 'wb').write(b'A note about the house, not a package.\r\n' * 20)
whole = open(src, 'rb').read()
open(out + '/truncated.kqv', 'wb').write(whole[:len(whole) // 2])
package('noproject.kqv', others)
package('escaping.kqv', [('../escaped.txt', b'outside its folder'), (kqp, project)])
package('oldformat.kqv', [(kqp, with_format(50))] + others)
package('newformat.kqv', [(kqp, with_format(999))] + others)
package('shortbody.kqv', [(kqp, project[:len(project) // 3])] + others)
package('headeronly.kqv', [(kqp, project[:60])] + others)
package('emptyproject.kqv', [(kqp, b'')] + others)
# A few kilobytes whose directory claims 4 GB for one file: what a zip bomb
# says of itself.
package('bomb.kqv', [(kqp, project), ('T1.zqi', b'0' * 4096)])
b = bytearray(open(out + '/bomb.kqv', 'rb').read())
for signature, at, name_at in ((b'PK\x03\x04', 22, 30), (b'PK\x01\x02', 24, 46)):
    i = b.find(signature)
    while i >= 0:
        if b[i + name_at:i + name_at + 6] == b'T1.zqi':
            b[i + at:i + at + 4] = struct.pack('<I', 0xFFFFFF00)
        i = b.find(signature, i + 4)
open(out + '/bomb.kqv', 'wb').write(bytes(b))
)";

// One row is one bad package, and both tests that loop over the table use the same rows: one with
// nothing open, the other beside an open project. A new kind of bad package needs a row here and a
// line in the script that writes a file of the same name.
struct BadPackage
{
    // Must match a name the Python script writes; the tests type this path into the open dialog.
    const char* pszFile;
    // Used in the step text and in SCOPED_TRACE, so a failure inside the loop names the package it
    // belongs to.
    const char* pszWhat;
    const char* pszMessagePart; // what the box the user sees says
    // The button that dismisses the box. It is IDOK for plain notices; the newer-version box is a
    // question and is answered IDNO, because Yes ends the program and the rows after it could not
    // run.
    int nAnswer;
};

// How some rows come about: truncated.kqv loses its second half, and with it the zip directory,
// which stands at the end. The format is a little-endian 16-bit number at bytes 80 and 81 of the
// project, so 999 is stored as E7 03; headeronly.kqv stops after 60 bytes, before that number. In
// bomb.kqv the size 0xFFFFFF00, about 4096 MB, is patched into both the local header and the
// directory entry of T1.zqi, whose real data is 4096 bytes; that claim exceeds the 1024 MB named
// in the message.
const BadPackage aBadPackages[] = {
    {"empty.kqv", "an empty file", "it is not a viewer package, or the package is damaged.", IDOK},
    {"notazip.kqv", "a text file", "it is not a viewer package, or the package is damaged.", IDOK},
    {"truncated.kqv", "a package cut in half", "it is not a viewer package, or the package is damaged.", IDOK},
    {"noproject.kqv", "a package without a project file", "the package holds no project file.", IDOK},
    {"escaping.kqv", "an entry that would land outside the package's folder",
     "it is not a viewer package, or the package is damaged.", IDOK},
    {"oldformat.kqv", "a project of a format too old", "Old format. Cannot load file.", IDOK},
    {"newformat.kqv", "a project of a newer program",
     "This project is created in a newer version and cannot be read.", IDNO},
    {"shortbody.kqv", "a project file cut short", "An error has occurred when reading the project.", IDOK},
    {"headeronly.kqv", "a project file shorter than its header", "An error has occurred when reading the project.",
     IDOK},
    {"emptyproject.kqv", "a package whose project file is empty", "its project file is empty.", IDOK},
    {"bomb.kqv", "a package that claims gigabytes", "would unpack to more than 1024 MB", IDOK},
};

// The program's temporary folder: the user's own inside the shared one.
std::filesystem::path pathTempFolder() { return KvHostTempFolder(); }
std::filesystem::path pathSharedTempFolder() { return KvHostSharedTempFolder(); }

// Writes all the packages into an existing folder by running the script with Python. The ASSERT at
// the end needs a void function and returns only from this one, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void vMakeBadPackages(const std::filesystem::path& sample, const std::filesystem::path& folder)
{
    // The script goes beside the folder, not into it, so the folder's file count is not affected
    // by it.
    const std::filesystem::path script = folder.parent_path() / "make-bad-packages.py";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python reads it.
    std::ofstream(script) << pszMakePackages;
    int nStatus = 0;
    // The single quotes keep a path with spaces one argument; the paths themselves must hold no
    // single quote.
    const std::string strOut = strRunCommand(
        "/usr/bin/python3 '" + script.string() + "' '" + sample.string() + "' '" + folder.string() + "'", nStatus);
    // On failure the test shows what the command printed, such as a Python traceback.
    ASSERT_EQ(nStatus, 0) << strOut;
}

// What a user sees of the open project: which document, whether it holds
// unsaved changes, and how much it holds.
struct OpenProject
{
    // Compared by address, so a different document object with the same content counts as a
    // change.
    CKapDoc* pDoc = nullptr;
    BOOL bModified = FALSE;
    // The counts would show a failed load that emptied the open project's arrays or added to them.
    INT_PTR nWalls = 0, nTrusses = 0;
    // Would show a failed open that gave the open project the bad package's path.
    CString strPath;
    // Compares member by member; a member added to the struct joins the comparison by itself.
    bool operator==(const OpenProject&) const = default;
};

// Takes the snapshot that the last test compares before and after each refusal. It reads live
// document objects, so the test calls it through OnUi. With no active document it returns the
// defaults, and two such snapshots are equal; a caller must therefore check pDoc once, or the
// comparison proves nothing.
OpenProject openProject()
{
    OpenProject p;
    p.pDoc = pGetActiveDoc();
    if (p.pDoc == nullptr)
        return p;
    p.bModified = p.pDoc->IsModified();
    p.nWalls = p.pDoc->pGetWallAr()->GetSize();
    p.nTrusses = p.pDoc->pGetTrussAr()->GetSize();
    p.strPath = p.pDoc->GetPathName();
    return p;
}
} // namespace badpackage

using namespace badpackage;

// All the packages go through one run of the program, so anything a refusal leaves behind is still
// there when the next package is tried and when the good one is opened at the end.
TEST(BadPackage, EachBadPackageIsRefusedWithItsMessageAndLeavesNothingOpenOrWrittenOutsideTheTemporaryFolder)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("BadPackage", {"-nologo"}, [sample](CKvScenario& s) {
        const std::filesystem::path folder = pathScenarioOutputFolder("bad-packages");
        ASSERT_NO_FATAL_FAILURE(vMakeBadPackages(sample, folder));
        // Counted after the packages are made and compared with a second count after the loop;
        // files already in the folder are in both counts and do not matter.
        size_t nFilesBefore = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++nFilesBefore;

        vPassStartDialogs(s);
        for (const BadPackage& c : aBadPackages)
        {
            SCOPED_TRACE(c.pszWhat);
            s.Step((CString("File > Open... ") + c.pszFile + ": " + c.pszWhat).GetString());
            s.ChooseMenu("File>Open...");
            HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / c.pszFile));
            s.ClickControl(hOpen, IDOK);
            const CString strMessage = s.WaitForMessageBox(c.pszMessagePart);
            s.Screenshot(c.pszFile);
            s.AnswerMessageBox(c.nAnswer);
            // Polled, because the program may still be dropping the failed document just after the
            // box is answered.
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 0; }, "no project is left open");
            s.OnUi([] { EXPECT_EQ(pGetActiveDoc(), nullptr); });
        }

        s.Step("Nothing was written beside the packages or into the temporary folder's package folders");
        size_t nFilesAfter = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++nFilesAfter;
        EXPECT_EQ(nFilesAfter, nFilesBefore);
        // The escaping package names its entry ../escaped.txt. Unpacked into a subfolder of this
        // one it would land here; unpacked straight into this one it would land in the temporary
        // folder above. Both places are checked, and the shared folder too.
        const std::filesystem::path unpacked = pathTempFolder() / "TorvaneViewer";
        EXPECT_FALSE(std::filesystem::exists(unpacked / "escaped.txt"));
        EXPECT_FALSE(std::filesystem::exists(pathTempFolder() / "escaped.txt"));
        EXPECT_FALSE(std::filesystem::exists(pathSharedTempFolder() / "escaped.txt"));
        // The folder need not exist, and directory_iterator throws on a missing one. Each entry
        // found is reported without stopping the test. This runs before the good package is
        // opened, so nothing of that one is counted.
        if (std::filesystem::exists(unpacked))
            for (const auto& entry : std::filesystem::directory_iterator(unpacked))
                ADD_FAILURE() << "left behind: " << entry.path().string();

        s.Step("A good package opens after them all");
        vOpenPackage(s, strProgramPath(sample));
        vExitDiscardingChanges(s);
    });
}

// The newer-version question answered Yes: the download page goes to the
// desktop's opener and the program ends, as a user who went to fetch the
// newer program expects; it neither hangs nor breaks on the way out.
TEST(BadPackage, ANewerProjectAnsweredYesHandsTheDownloadPageToTheDesktopAndEndsTheProgram)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("newer-package");
    const std::filesystem::path opened = folder / "opened.txt";
    // A file left by an earlier run would satisfy the check at the end even if nothing was handed
    // over now. Removing a file that is not there is no error.
    std::filesystem::remove(opened);
    vRunScenario("NewerPackageYes", {"-nologo"}, [&](CKvScenario& s) {
        ASSERT_NO_FATAL_FAILURE(vMakeBadPackages(sample, folder));
        // The desktop's opener; this one notes what it was handed.
        std::filesystem::create_directories(folder / "bin");
        std::ofstream(folder / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
        // A file made by ofstream has no execute permission, and without it the script could not
        // be run under this name.
        std::filesystem::permissions(folder / "bin" / "xdg-open", std::filesystem::perms::owner_all);
        const std::string strPath = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";
        // The folder goes in front of the old PATH, so this xdg-open is found before the system's;
        // the rest of PATH stays for other commands. It has to be set before Yes is answered.
        setenv("PATH", ((folder / "bin").string() + ":" + strPath).c_str(), 1);

        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(sample));
        s.Step("File > Open... a package of a newer program");
        s.ChooseMenu("File>Open...");
        HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
        s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "newformat.kqv"));
        s.ClickControl(hOpen, IDOK);
        s.WaitForMessageBox("Do you want to download the latest version of Halvaro?");

        s.Step("Escape: the question has no Cancel and stays");
        s.PressKey(VK_ESCAPE);
        EXPECT_TRUE(s.MessageBoxShown());

        s.Step("Yes: the download page is opened and the program ends");
        s.AnswerMessageBox(IDYES);
        s.WaitForExit();
    });
    // Read only after the scenario has returned. If the opener was never run there is no file,
    // getline reads nothing, and the comparison fails on an empty string. The missing newline at
    // the end of the file does no harm to getline.
    std::ifstream file(opened);
    std::string strOpened;
    std::getline(file, strOpened);
    EXPECT_EQ(strOpened, "https://www.halvaro.com/download");
}

// The open dialog's preview reads the project a user points at: one of a
// newer program asks the newer-version question there. No leaves the dialog
// open for another choice; Yes hands the download page to the desktop and
// ends the program from inside the dialog without a hang.
TEST(BadPackage, ANewerProjectPointedAtInTheOpenDialogAsksThereAndEachAnswerLeavesTheProgramWorking)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    const std::filesystem::path folder = pathScenarioOutputFolder("newer-preview");
    const std::filesystem::path opened = folder / "opened.txt";
    std::filesystem::remove(opened);
    std::filesystem::create_directories(folder / "jobs");
    int nStatus = 0;
    // Writes a bare project file, not a package, with format 999 in bytes 80 and 81. The Python
    // code stands in double quotes for the shell, so its own single quotes pass through unchanged;
    // with -c, argv[1] is the sample and argv[2] the file to write.
    const std::string strOut = strRunCommand(
        "/usr/bin/python3 -c \"import sys, zipfile, struct; z = zipfile.ZipFile(sys.argv[1]); "
        "b = bytearray(z.read([n for n in z.namelist() if n.lower().endswith('.kqp')][0])); "
        "b[80:82] = struct.pack('<h', 999); open(sys.argv[2], 'wb').write(b)\" '"
            + sample.string() + "' '" + (folder / "jobs" / "newer.kqp").string() + "'",
        nStatus);
    ASSERT_EQ(nStatus, 0) << strOut;
    std::filesystem::create_directories(folder / "bin");
    std::ofstream(folder / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
    std::filesystem::permissions(folder / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    vRunScenario("NewerPreview", {"-nologo"}, [&](CKvScenario& s) {
        const std::string strPath = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";
        setenv("PATH", ((folder / "bin").string() + ":" + strPath).c_str(), 1);
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(sample));
        // No has to come first: the program goes on after it, while Yes ends the program.
        for (int nAnswer : {IDNO, IDYES})
        {
            SCOPED_TRACE(nAnswer == IDYES ? "Yes" : "No");
            s.Step("File > Open..., the project files of the jobs folder listed, the newer one clicked");
            s.ChooseMenu("File>Open...");
            HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            // A folder typed as the name moves the dialog there; the pattern typed next makes it
            // list the project files. Neither closes the dialog, so hOpen stays valid for the
            // steps after.
            s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / "jobs"));
            s.ClickControl(hOpen, IDOK);
            s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, "*.kqp");
            s.ClickControl(hOpen, IDOK);
            HWND hList = nullptr;
            POINT ptItem {};
            // The condition is tried until it holds and fills hList and ptItem as it goes; both
            // are used only after the wait has succeeded.
            s.WaitUntil(
                [&] {
                    auto* pList = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(hOpen, FILE_LIST)));
                    for (int i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
                        if (pList->GetItemText(i, 0) == "newer.kqp")
                        {
                            RECT rc {};
                            pList->GetItemRect(i, &rc, LVIR_LABEL);
                            // The middle of the label: a label from 20 to 80 across and 40 to 56
                            // down is clicked at 50, 48.
                            ptItem = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
                            hList = pList->m_hWnd;
                            // A row can be listed before it has a place on the screen; an empty
                            // rectangle keeps the wait going, so the click does not miss.
                            return rc.bottom > rc.top;
                        }
                    return false;
                },
                "newer.kqp listed");
            // A single click only selects the file. OK is not pressed after it, so the question
            // that follows comes from the preview and not from opening the file.
            s.Click(hList, ptItem);
            s.WaitForMessageBox("This project is created in a newer version and cannot be read.");
            s.Screenshot(nAnswer == IDYES ? "asked-again" : "asked");
            s.AnswerMessageBox(nAnswer);
            if (nAnswer == IDYES)
            {
                s.Step("Yes: the download page is opened and the program ends");
                s.WaitForExit();
                // The program has ended, so the checks below, which need the dialog and the menu,
                // must not run.
                break;
            }
            s.Step("No: the dialog stays for another choice; Cancel, and the program takes input");
            s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hOpen)); });
            s.ClickControl(hOpen, IDCANCEL);
            s.WaitForDialogGone(SCENARIO_FILE_DIALOG);
            EXPECT_TRUE(s.MenuItemEnabled("File>Close"));
            // The one document is the sample opened before the loop: the preview added none and
            // closed none.
            s.OnUi([] { EXPECT_EQ(AfxGetApp()->GetOpenDocumentCount(), 1); });
        }
    });
    std::ifstream file(opened);
    std::string strOpened;
    std::getline(file, strOpened);
    EXPECT_EQ(strOpened, "https://www.halvaro.com/download");
}

// The same packages met while the user works on another project: each is
// refused with its message, and the project that was open stays open, as it
// was, in the active window, and the program goes on answering.
TEST(BadPackage, EachBadPackageLeavesTheProjectThatWasOpenAsItWas)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    vRunScenario("BadPackageBesideAnother", {"-nologo"}, [sample](CKvScenario& s) {
        const std::filesystem::path folder = pathScenarioOutputFolder("bad-packages");
        ASSERT_NO_FATAL_FAILURE(vMakeBadPackages(sample, folder));
        vPassStartDialogs(s);
        vOpenPackage(s, strProgramPath(sample));
        OpenProject before;
        s.OnUi([&] { before = openProject(); });
        // Without an open project every later comparison would be of two empty snapshots and would
        // pass for nothing.
        ASSERT_NE(before.pDoc, nullptr);
        for (const BadPackage& c : aBadPackages)
        {
            SCOPED_TRACE(c.pszWhat);
            s.Step((CString("File > Open... ") + c.pszFile + " beside the open project: " + c.pszWhat).GetString());
            s.ChooseMenu("File>Open...");
            HWND hOpen = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.TypeInto(hOpen, SCENARIO_FILE_DIALOG_NAME, strProgramPath(folder / c.pszFile));
            s.ClickControl(hOpen, IDOK);
            s.WaitForMessageBox(c.pszMessagePart);
            s.AnswerMessageBox(c.nAnswer);
            // Both conditions are needed before the snapshot: the count shows that the refused
            // document is gone, and the active view shows that the first project's window has the
            // focus again, which pGetActiveDoc in openProject relies on.
            s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                        "only the project that was open is left, in its plan window");
            // Compared after every package with the one snapshot taken before the loop, so small
            // changes cannot add up unseen, and the trace names the package after which the first
            // difference appeared.
            s.OnUi([&] { EXPECT_TRUE(openProject() == before) << "the open project changed"; });
        }
        vExitDiscardingChanges(s);
    });
}
