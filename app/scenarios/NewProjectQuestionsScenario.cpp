// The questions of File > New: whether a folder picked with Browse is the
// folder of future projects, whether a project of the same name is to be
// overwritten, and the limit of a name's length; each answered every way
// its buttons allow and with Escape, and each answer does what it says.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDoc.h"
#include "views/KapView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace newprojectquestions
{
namespace fs = std::filesystem;

enum : int
{
    NEW_FOLDER = 1054,
    NEW_BROWSE = 1050,
};

constexpr const char* kFutureFolder = "Do you want to use the selected folder in future projects?";
// Only the fixed part of the message. The project name in it varies, so the test looks for that in
// the text WaitForMessageBox returns.
constexpr const char* kOverwrite = "already exists in this directory";

// True when the dialog's folder text starts with strParent, ignoring case, and is strictly longer.
// With a parent of C:\out\jobs, C:\OUT\Jobs\shed passes, but C:\out\jobs itself does not. Both
// sides are compared as text, so they must spell the path the same way.
bool bFolderIsBelow(CKvScenario& s, HWND hNew, const CString& strParent)
{
    const CString strFolder = s.GetControlText(hNew, NEW_FOLDER);
    return strFolder.GetLength() > strParent.GetLength() &&
           strFolder.Left(strParent.GetLength()).CompareNoCase(strParent) == 0;
}

} // namespace newprojectquestions

using namespace newprojectquestions;

TEST(NewProjectQuestions, EachQuestionOfTheNewProjectDialogDoesWhatItsAnswerSays)
{
    const fs::path folder = pathScenarioOutputFolder("new-project-questions");
    // An earlier run leaves an overwritten barn and a shed behind. Removing a folder that does not
    // exist is no error, so a first run passes here too.
    fs::remove_all(folder / "jobs");
    fs::create_directories(folder / "jobs" / "barn");
    std::ofstream(folder / "jobs" / "barn" / "barn.kqv", std::ios::binary) << "the barn as it was\n";
    // The last refusal needs this file: plain\inner cannot become a folder while plain is a file.
    std::ofstream(folder / "jobs" / "plain") << "a file, not a folder\n";
    // Read before the program starts. The loop expects these same bytes after No to overwriting
    // and different ones after Yes.
    const std::string strBarn = strFileBytes(folder / "jobs" / "barn" / "barn.kqv");
    const CString strJobs = strProgramPath(folder / "jobs");

    // The order matters, because both cases share one run of the program. No comes first, while
    // jobs is not yet the starting folder; after Yes, the No case's last check would find the
    // dialog still starting in jobs.
    const struct
    {
        const char* pszWhat;
        int nFolderAnswer;
        const char* pszName;
        bool bExisting;
    } aCases[] = {
        {"No to the folder question: only this project goes there", IDNO, "shed", false},
        {"Yes to the folder question: future projects start there; the existing barn asked about", IDYES, "barn",
         true},
    };

    vRunScenario("NewProjectQuestions", {"-nologo"}, [&](CKvScenario& s) {
        vPassStartDialogs(s);
        for (const auto& c : aCases) {
            SCOPED_TRACE(c.pszWhat);
            s.Step((std::string("File > New..., Browse to the jobs folder; ") + c.pszWhat).c_str());
            HWND hNew = hNewProjectDialogWithoutWizard(s);
            s.ClickControl(hNew, NEW_BROWSE);
            HWND hBrowse = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.TypeInto(hBrowse, SCENARIO_FILE_DIALOG_NAME, strJobs);
            s.ClickControl(hBrowse, IDOK);
            s.WaitForMessageBox(kFutureFolder);
            vEscapeLeavesTheQuestionUp(s);
            s.AnswerMessageBox(c.nFolderAnswer);
            // A modal box disables its owner while it is up, so the name is typed only once the
            // dialog is enabled again.
            s.WaitUntil([hNew] { return ::IsWindowEnabled(hNew) != FALSE; }, "the new-project dialog takes input again");
            s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, c.pszName);
            EXPECT_TRUE(bFolderIsBelow(s, hNew, strJobs)) << (LPCTSTR)s.GetControlText(hNew, NEW_FOLDER);
            s.ClickControl(hNew, IDOK);
            if (c.bExisting) {
                s.Step("The barn exists: Escape leaves the question, No keeps the dialog for another name");
                CString strAsked = s.WaitForMessageBox(kOverwrite);
                // Find gives -1 when the text is absent and 0 or more when it is found. The quotes
                // are part of the search.
                EXPECT_GE(strAsked.Find("\"barn\""), 0) << (LPCTSTR)strAsked;
                vEscapeLeavesTheQuestionUp(s);
                s.AnswerMessageBox(IDNO);
                s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hNew)); });
                // Comparing inside EXPECT_TRUE keeps a failure from printing the whole contents of
                // both files, as EXPECT_EQ would.
                EXPECT_TRUE(strFileBytes(folder / "jobs" / "barn" / "barn.kqv") == strBarn);
                s.Step("OK again, Yes: the template is asked for");
                s.ClickControl(hNew, IDOK);
                s.WaitForMessageBox(kOverwrite);
                s.AnswerMessageBox(IDYES);
            }
            vTakeTemplateForTheNewProject(s, "standard.kqt");
            vCloseDiscardingChanges(s);
            if (c.bExisting)
                EXPECT_TRUE(strFileBytes(folder / "jobs" / "barn" / "barn.kqv") != strBarn)
                    << "Yes to overwriting replaced the old barn";

            s.Step("The next File > New... starts in the folder the answer chose");
            hNew = hNewProjectDialogWithoutWizard(s);
            // A name is needed before the check, since the folder must be longer than jobs to
            // count as below it.
            s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, "next");
            EXPECT_EQ(bFolderIsBelow(s, hNew, strJobs), c.nFolderAnswer == IDYES)
                << (LPCTSTR)s.GetControlText(hNew, NEW_FOLDER);
            // Cancelled, so "next" is never created; the wait keeps the next round from meeting
            // this dialog again.
            s.ClickControl(hNew, IDCANCEL);
            s.WaitForDialogGone(SCENARIO_DLG_NEW);
        }

        // What OK refuses with a message; Escape answers it (its only button
        // is OK) and the dialog stays for a better name.
        const std::string strLong(81, 'n');
        // The rows hold pointers into strLong, which must outlive them. Its 81 characters are one
        // more than the 80 allowed.
        const struct
        {
            const char* pszWhat;
            const char* pszName;
            const char* pszSubdirectory;  // null: it follows the name
            const char* pszMessage;
        } aRefusals[] = {
            {"a name longer than 80 characters", strLong.c_str(), nullptr,
             "Project name may contain up to 80 characters"},
            {"a subdirectory longer than 80 characters", "long", strLong.c_str(),
             "Directory name may contain up to 80 characters"},
            {"a subdirectory below a file, which cannot be made", "inner", "plain\\inner", "cannot be made"},
        };
        for (const auto& r : aRefusals) {
            SCOPED_TRACE(r.pszWhat);
            s.Step((std::string("File > New... with ") + r.pszWhat + ": told, Escape, the dialog stays; Cancel").c_str());
            HWND hNew = hNewProjectDialogWithoutWizard(s);
            s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, r.pszName);
            // The subdirectory follows the name, so a different one is typed after it.
            if (r.pszSubdirectory != nullptr)
                s.TypeInto(hNew, SCENARIO_NEW_PROJECT_FOLDER, r.pszSubdirectory);
            s.ClickControl(hNew, IDOK);
            s.WaitForMessageBox(r.pszMessage);
            s.PressKey(VK_ESCAPE);
            s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hNew)); });
            // Escape has closed the message and no second one has followed.
            EXPECT_FALSE(s.MessageBoxShown());
            s.ClickControl(hNew, IDCANCEL);
            s.WaitForDialogGone(SCENARIO_DLG_NEW);
        }
        // The refused plain\inner must not have replaced the file with a folder.
        EXPECT_TRUE(fs::is_regular_file(folder / "jobs" / "plain"));
        EXPECT_TRUE(s.MenuItemEnabled("File>New..."));
        vExitDiscardingChanges(s);
    });
}
