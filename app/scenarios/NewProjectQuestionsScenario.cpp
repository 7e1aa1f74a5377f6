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
constexpr const char* kOverwrite = "already exists in this directory";

// File > New..., the roof wizard off; gives the dialog.
HWND hOpenNewDialog(CKvScenario& s)
{
    s.ChooseMenu("File>New...");
    HWND hNew = s.WaitForDialog(SCENARIO_DLG_NEW);
    bool bWizard = false;
    s.OnUi([&] { bWizard = ::IsDlgButtonChecked(hNew, SCENARIO_NEW_USE_ROOF_WIZARD) == BST_CHECKED; });
    if (bWizard)
        s.ClickControl(hNew, SCENARIO_NEW_USE_ROOF_WIZARD);
    return hNew;
}

// The standard template taken in the file dialog that follows OK; waits for
// the new project.
void vTakeStandardTemplate(CKvScenario& s)
{
    HWND hTemplate = s.WaitForDialog(SCENARIO_FILE_DIALOG);
    s.TypeInto(hTemplate, SCENARIO_FILE_DIALOG_NAME, "standard.kqt");
    s.ClickControl(hTemplate, IDOK);
    s.WaitForDialogGone(SCENARIO_DLG_NEW);
    s.WaitUntil([] { return AfxGetApp()->GetOpenDocumentCount() == 1 && pGetActiveKapView() != nullptr; },
                "the new project is open");
}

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
    fs::remove_all(folder / "jobs");
    fs::create_directories(folder / "jobs" / "barn");
    std::ofstream(folder / "jobs" / "barn" / "barn.kqv", std::ios::binary) << "the barn as it was\n";
    std::ofstream(folder / "jobs" / "plain") << "a file, not a folder\n";
    const std::string strBarn = strFileBytes(folder / "jobs" / "barn" / "barn.kqv");
    const CString strJobs = strProgramPath(folder / "jobs");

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
            HWND hNew = hOpenNewDialog(s);
            s.ClickControl(hNew, NEW_BROWSE);
            HWND hBrowse = s.WaitForDialog(SCENARIO_FILE_DIALOG);
            s.TypeInto(hBrowse, SCENARIO_FILE_DIALOG_NAME, strJobs);
            s.ClickControl(hBrowse, IDOK);
            s.WaitForMessageBox(kFutureFolder);
            vEscapeLeavesTheQuestionUp(s);
            s.AnswerMessageBox(c.nFolderAnswer);
            s.WaitUntil([hNew] { return ::IsWindowEnabled(hNew) != FALSE; }, "the new-project dialog takes input again");
            s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, c.pszName);
            EXPECT_TRUE(bFolderIsBelow(s, hNew, strJobs)) << (LPCTSTR)s.GetControlText(hNew, NEW_FOLDER);
            s.ClickControl(hNew, IDOK);
            if (c.bExisting) {
                s.Step("The barn exists: Escape leaves the question, No keeps the dialog for another name");
                CString strAsked = s.WaitForMessageBox(kOverwrite);
                EXPECT_GE(strAsked.Find("\"barn\""), 0) << (LPCTSTR)strAsked;
                vEscapeLeavesTheQuestionUp(s);
                s.AnswerMessageBox(IDNO);
                s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hNew)); });
                EXPECT_TRUE(strFileBytes(folder / "jobs" / "barn" / "barn.kqv") == strBarn);
                s.Step("OK again, Yes: the template is asked for");
                s.ClickControl(hNew, IDOK);
                s.WaitForMessageBox(kOverwrite);
                s.AnswerMessageBox(IDYES);
            }
            vTakeStandardTemplate(s);
            vCloseDiscardingChanges(s);
            if (c.bExisting)
                EXPECT_TRUE(strFileBytes(folder / "jobs" / "barn" / "barn.kqv") != strBarn)
                    << "Yes to overwriting replaced the old barn";

            s.Step("The next File > New... starts in the folder the answer chose");
            hNew = hOpenNewDialog(s);
            s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, "next");
            EXPECT_EQ(bFolderIsBelow(s, hNew, strJobs), c.nFolderAnswer == IDYES)
                << (LPCTSTR)s.GetControlText(hNew, NEW_FOLDER);
            s.ClickControl(hNew, IDCANCEL);
            s.WaitForDialogGone(SCENARIO_DLG_NEW);
        }

        s.Step("A name longer than 80 characters: the limit is told, Escape, the dialog stays; Cancel");
        HWND hNew = hOpenNewDialog(s);
        s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, std::string(81, 'n').c_str());
        s.ClickControl(hNew, IDOK);
        s.WaitForMessageBox("Project name may contain up to 80 characters");
        s.PressKey(VK_ESCAPE);
        s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hNew)); });
        EXPECT_FALSE(s.MessageBoxShown());
        s.ClickControl(hNew, IDCANCEL);
        s.WaitForDialogGone(SCENARIO_DLG_NEW);

        s.Step("A subdirectory below a file cannot be made: the reason is told, Escape, the dialog stays; Cancel");
        hNew = hOpenNewDialog(s);
        s.TypeInto(hNew, SCENARIO_NEW_PROJECT_NAME, "inner");
        s.TypeInto(hNew, SCENARIO_NEW_PROJECT_FOLDER, "plain\\inner");
        s.ClickControl(hNew, IDOK);
        s.WaitForMessageBox("cannot be made");
        s.PressKey(VK_ESCAPE);
        s.OnUi([&] { EXPECT_TRUE(::IsWindowVisible(hNew)); });
        EXPECT_FALSE(s.MessageBoxShown());
        s.ClickControl(hNew, IDCANCEL);
        s.WaitForDialogGone(SCENARIO_DLG_NEW);
        EXPECT_TRUE(fs::is_regular_file(folder / "jobs" / "plain"));
        EXPECT_TRUE(s.MenuItemEnabled("File>New..."));
        vExitDiscardingChanges(s);
    });
}
