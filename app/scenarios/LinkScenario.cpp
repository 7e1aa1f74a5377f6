// Sending the project by mail: File > Send mail... opens the mail dialog,
// the choices follow what the user ticks, and OK hands the package to the
// desktop's compose tool (here a stand-in of our own first on the PATH that
// writes down its arguments and keeps a copy of what it was given).
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/ZipFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The ids have to agree with the program's own dialogs. The lookups below turn an id that a dialog
// does not have into "not enabled" or "not visible", so a wrong number shows up as a wait that
// never ends well.
enum : int
{
    DLG_SEND_MAIL = 993,
    MAIL_ROOF_LAYOUT = 1941,
    MAIL_TRUSS_FILES = 1942,
    MAIL_DESIGN_RESULTS = 1943,
    MAIL_PREVIOUS_VERSION = 1940,
    MAIL_CURRENT_VERSION = 1939,
    MAIL_VERSION_NAME = 1780,
    MAIL_TROUBLE_SHOOTING = 1944,
    MAIL_SYSTEM_FILES = 1948,
    MAIL_LOCK_TIMBERS = 2109,
    MAIL_ARCHIVE_FORMAT = 2182,
    MAIL_VIEWER = 2053,
    MAIL_BACKGROUND = 2054,
    MAIL_ATTACH_PDF = 2103,
    MAIL_PDF_FOLDER = 3081,
    MAIL_PDF_BROWSE = 1050,
    MAIL_PRINT_TRUSSES = 1272,
    // A property sheet is known by its first page.
    DLG_PRINT_TRUSS_ORDER = 527,
    PRINT_TRUSS_PRINTER = 1455,
    PRINT_TRUSS_FOR_VIEWER = 2110,
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string strReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A control that is not there counts as disabled, so a wait can ask while the dialog is still
// changing.
bool bEnabled(HWND hDlg, int nId)
{
    HWND hItem = ::GetDlgItem(hDlg, nId);
    return hItem != nullptr && ::IsWindowEnabled(hItem);
}

bool bChecked(HWND hDlg, int nId) { return ::IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

// IsWindowVisible also looks at the parents: a control counts as visible only when the dialog
// around it is shown too.
bool bVisible(HWND hDlg, int nId)
{
    HWND hItem = ::GetDlgItem(hDlg, nId);
    return hItem != nullptr && ::IsWindowVisible(hItem);
}

// The compose tool's stand-in: its arguments one a line, and each attached
// file copied beside them (the program deletes a viewer package once the
// tool has it).
class CComposeToolStandIn
{
public:
    CComposeToolStandIn()
    {
        // The process id keeps test processes running side by side out of each other's folder;
        // remove_all clears what an earlier process with the same id may have left.
        m_folder = std::filesystem::temp_directory_path() / ("kv-link-scenario-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "bin");
        std::filesystem::create_directories(m_folder / "sent");
        const std::filesystem::path tool = m_folder / "bin" / "xdg-email";
        // The script writes the arguments to args.part, copies the attachments and only then
        // renames args.part to args. Since bCalled looks for args alone, a true answer means that
        // the argument list is whole and the copying is over. The unnamed stream closes at the end
        // of the statement, so the script is complete on disk before it is made executable.
        std::ofstream(tool) << "#!/bin/sh\n"
                            << "printf '%s\\n' \"$@\" > \"" << (m_folder / "args.part").string() << "\"\n"
                            << "while [ $# -gt 0 ]; do\n"
                            << "  if [ \"$1\" = --attach ]; then cp \"$2\" \"" << (m_folder / "sent").string()
                            << "/\"; fi\n"
                            << "  shift\n"
                            << "done\n"
                            << "mv \"" << (m_folder / "args.part").string() << "\" \""
                            << (m_folder / "args").string() << "\"\n";
        ::chmod(tool.c_str(), 0755);
        const char* pszPath = std::getenv("PATH");
        // Copied before setenv runs, because setenv may overwrite or free the text that getenv
        // pointed to.
        m_strSavedPath = pszPath != nullptr ? pszPath : "";
        setenv("PATH", ((m_folder / "bin").string() + ":" + m_strSavedPath).c_str(), 1);
    }
    // The old PATH comes back before the folder goes, so later tests of this process never search
    // a deleted folder.
    ~CComposeToolStandIn()
    {
        setenv("PATH", m_strSavedPath.c_str(), 1);
        std::filesystem::remove_all(m_folder);
    }
    bool bCalled() const { return std::filesystem::exists(m_folder / "args"); }
    std::string strArgs() const { return strReadFile(m_folder / "args"); }
    // cp keeps the file name, so an attachment /x/gable.kqv is found as sent/gable.kqv. The path
    // is only put together here; the caller checks that the file exists.
    std::filesystem::path pathSent(const char* pszName) const { return m_folder / "sent" / pszName; }

private:
    // Holds bin, sent, args and whatever a test puts below them; the destructor deletes it as a
    // whole.
    std::filesystem::path m_folder;
    std::string m_strSavedPath;
};
} // namespace

TEST(Link, SendMailHandsTheViewerPackageOfTheHouseToTheComposeTool)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    // Set up before the scenario starts and captured by reference, so the changed PATH and the
    // copied files last until the checks inside the run are done.
    CComposeToolStandIn tool;
    vRunScenario("Link", {strProgramPath(sample)}, [&tool](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("File > Send mail...");
        s.ChooseMenu("File>Send mail...");
        HWND hDlg = s.WaitForDialog(DLG_SEND_MAIL);
        // One control of each set is enough to tell which set the dialog shows: the roof layout
        // belongs to the package choices, the background to the viewer choices.
        s.WaitUntil([hDlg] { return bVisible(hDlg, MAIL_ROOF_LAYOUT) && !bVisible(hDlg, MAIL_BACKGROUND); },
                    "a project package is offered first");
        s.Screenshot("send-mail");

        s.Step("Previous version offers the version names, Current version greys them again");
        s.ClickControl(hDlg, MAIL_PREVIOUS_VERSION);
        s.WaitUntil([hDlg] { return bEnabled(hDlg, MAIL_VERSION_NAME); }, "the version names are offered");
        s.ClickControl(hDlg, MAIL_CURRENT_VERSION);
        s.WaitUntil([hDlg] { return !bEnabled(hDlg, MAIL_VERSION_NAME); }, "the version names are greyed");

        s.Step("Trouble shooting information ticked and cleared: Truss system files follows it");
        // Two clicks go through both states and leave the box as it was found. The wait compares
        // with the box itself, so it does not matter whether the dialog opened with it ticked.
        for (int i = 0; i < 2; ++i)
        {
            s.ClickControl(hDlg, MAIL_TROUBLE_SHOOTING);
            s.WaitUntil([hDlg] { return bEnabled(hDlg, MAIL_SYSTEM_FILES) == bChecked(hDlg, MAIL_TROUBLE_SHOOTING); },
                        "Truss system files is offered only with the trouble shooting information");
        }

        s.Step("Roof layout greys the timber lock and the archive format; truss files and design results offer them");
        struct Attachment
        {
            int nId;
            bool bOffered;
        };
        // Roof layout comes again between the two others so that design results also starts from
        // greyed controls: the sequence is greyed, offered, greyed, offered, and each step has to
        // change something.
        for (const Attachment& a : {Attachment {MAIL_ROOF_LAYOUT, false}, Attachment {MAIL_TRUSS_FILES, true},
                                    Attachment {MAIL_ROOF_LAYOUT, false}, Attachment {MAIL_DESIGN_RESULTS, true}})
        {
            s.ClickControl(hDlg, a.nId);
            const bool bOffered = a.bOffered;
            s.WaitUntil(
                [hDlg, bOffered] {
                    return bEnabled(hDlg, MAIL_LOCK_TIMBERS) == bOffered && bEnabled(hDlg, MAIL_ARCHIVE_FORMAT) == bOffered;
                },
                bOffered ? "lock and archive format offered" : "lock and archive format greyed");
        }

        s.Step("Tick Viewer-file");
        s.ClickControl(hDlg, MAIL_VIEWER);
        s.WaitUntil([hDlg] { return !bVisible(hDlg, MAIL_TRUSS_FILES) && bVisible(hDlg, MAIL_BACKGROUND); },
                    "the viewer choices take the place of the package choices");
        s.Screenshot("send-mail-viewer");

        s.Step("The PDF box ticked and cleared: the PDF folder and its Browse button follow it");
        // Again two clicks, so the PDF box is back in its first state when OK is pressed.
        for (int i = 0; i < 2; ++i)
        {
            s.ClickControl(hDlg, MAIL_ATTACH_PDF);
            s.WaitUntil(
                [hDlg] {
                    const bool bPdf = bChecked(hDlg, MAIL_ATTACH_PDF);
                    return bEnabled(hDlg, MAIL_PDF_FOLDER) == bPdf && bEnabled(hDlg, MAIL_PDF_BROWSE) == bPdf;
                },
                "folder and Browse follow the PDF box");
        }

        s.Step("OK");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(DLG_SEND_MAIL);
        // The dialog closing does not mean that the tool has run: it is a process of its own, so
        // its finished args file is waited for separately.
        s.WaitUntil([&tool] { return tool.bCalled(); }, "the compose tool is given the mail", 30000);
        const std::string strArgs = tool.strArgs();
        if (strArgs.find("--attach\n") == std::string::npos || strArgs.find("gable.kqv\n") == std::string::npos)
            s.Fail(("the compose tool got no viewer package: " + strArgs).c_str());
        const std::filesystem::path sent = tool.pathSent("gable.kqv");
        // The size is a floor, not an exact value: a ZIP archive without entries is 22 bytes long
        // and would pass a mere test for existence.
        if (!std::filesystem::exists(sent) || std::filesystem::file_size(sent) < 100)
            s.Fail("the attached viewer package is empty");
        const std::filesystem::path unpacked = sent.parent_path() / "unpacked";
        std::filesystem::create_directories(unpacked);
        // Zero is the unzip function's success. The project file must lie at the top of the
        // package, not in a folder inside it.
        if (nUnzipArchive(strProgramPath(sent), strProgramPath(unpacked), 1) != 0 ||
            !std::filesystem::exists(unpacked / "gable.kqp"))
            s.Fail("the package holds no project file");

        vExitDiscardingChanges(s);
    });
}

TEST(Link, PrintTrussesInTheMailDialogOpensTheTrussPrintSheet)
{
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build made no sample package " << sample.string();
    // Send mail is offered only where the desktop has a mail compose tool.
    CComposeToolStandIn tool;
    vRunScenario("LinkPrintTrusses", {strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr; }, "the house is open");

        s.Step("File > Send mail..., Viewer-file");
        s.ChooseMenu("File>Send mail...");
        HWND hDlg = s.WaitForDialog(DLG_SEND_MAIL);
        s.ClickControl(hDlg, MAIL_VIEWER);
        s.Step("Click Print trusses...: the mail dialog gives way to the truss print sheet");
        s.ClickControl(hDlg, MAIL_PRINT_TRUSSES);
        s.WaitForDialogGone(DLG_SEND_MAIL);
        HWND hSheet = s.WaitForDialog(DLG_PRINT_TRUSS_ORDER);
        s.Screenshot("print-trusses");
        // The mail's prints are PDF files for the viewer, not paper, whatever
        // the user's own truss prints use.
        UINT nPrinter = BST_CHECKED, nViewer = BST_UNCHECKED;
        // The two values start as the opposite of what is expected, so a box that is not found
        // makes the check fail instead of pass. The boxes sit on a page inside the sheet, hence
        // the search among descendants, and it runs on the program's thread because CWnd's handle
        // maps belong to a thread.
        s.OnUi([&] {
            CWnd* pSheet = CWnd::FromHandle(hSheet);
            if (CWnd* p = pSheet->GetDescendantWindow(PRINT_TRUSS_PRINTER))
                nPrinter = UINT(p->SendMessage(BM_GETCHECK));
            if (CWnd* p = pSheet->GetDescendantWindow(PRINT_TRUSS_FOR_VIEWER))
                nViewer = UINT(p->SendMessage(BM_GETCHECK));
        });
        if (nPrinter != BST_UNCHECKED || nViewer != BST_CHECKED)
            s.Fail("the sheet opened with the user's own settings instead of the mail's PDF files for the viewer");
        s.Step("Close the sheet");
        s.ClickControl(hSheet, IDCANCEL);
        s.WaitForDialogGone(DLG_PRINT_TRUSS_ORDER);
        vExitDiscardingChanges(s);
    });
}
