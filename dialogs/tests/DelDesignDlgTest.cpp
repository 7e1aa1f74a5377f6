// Deleting design results: the scope dialog, the per-folder question, the
// progress window's Cancel, and which folders may go at all.
#include "ControlTestSupport.h"

#include "dialogs/DelDesignDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinUser.h"

#include <filesystem>

namespace {

// The question and the progress window both use 1229 but for different things: in 279 it shows the
// project while 1227 shows the folder, and in 280 it shows the folder itself.
const char* kDelScript = R"(
dialog 229 "Halvaro"
  group -1 "Delete design result"
    radio 1026 "For current project" group
    radio 1027 "For all projects"
  end
  label -1 "Subdirectory:"
  edit 1000
  check 1036 "Confirm delete"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 279 "Halvaro"
  text 1227 ""
  text 1229 ""
  buttons
    button 1 "Yes" default
    button 1223 "All"
    button 1225 "No"
    button 2 "Cancel"
  end
end

dialog 280 "Halvaro"
  text 1229 ""
  buttons
    button 2 "Cancel"
  end
end
)";

// Runs against the templates above and lays files out in the host folder that stands for drive D,
// so the program's "D:\Jobs\A12" is drives/d/Jobs/A12 under m_root.
class DelDesignTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        // The base must go first: it selects the shared templates, and UseScript then remembers
        // that handle and replaces it. The other way round the shared templates would win.
        ControlScriptTest::SetUp();
        UseScript("deldesign", kDelScript);
    }
    // Takes a path relative to the drive. An absolute one would replace the root instead of being
    // appended to it.
    std::filesystem::path Host(const char* pszRel) const { return m_root / "drives" / "d" / pszRel; }
    void File(const char* pszRel) const
    {
        // Existing folders are no error here, so files can share a folder and be made in any
        // order.
        std::filesystem::create_directories(Host(pszRel).parent_path());
        WriteHostFile(Host(pszRel), "x");
    }
};

TEST_F(DelDesignTest, ScopeFollowsWhetherThereIsACurrentProject)
{
    // The answer is queued before DoModal, which returns only once the dialog has closed.
    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(1026), UINT(BST_CHECKED));
        // The subdirectory counts only for all projects, so the edit opens disabled and takes text
        // after 1027 is clicked.
        EXPECT_FALSE(s.IsEnabled(1000));
        s.Click(1027);
        EXPECT_TRUE(s.IsEnabled(1000));
        s.SetText(1000, "D:\\Jobs");
        // The box starts ticked, as the untouched run below ends with m_bConfirm 1, so one click
        // clears it.
        s.Click(1036);
        s.Ok();
    });
    CRDelDlg dlg;
    dlg.m_strSubdirectory = "D:\\Root";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bCurrentProjectChosen, 0);
    EXPECT_EQ(dlg.m_strSubdirectory, CString("D:\\Jobs"));
    EXPECT_EQ(dlg.m_bConfirm, 0);

    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCheck(1027), UINT(BST_CHECKED));
        EXPECT_TRUE(s.IsEnabled(1000));
        EXPECT_FALSE(s.IsEnabled(1026));
        EXPECT_EQ(s.GetText(1000), CString("D:\\Root"));
        s.Ok();
    });
    CRDelDlg noProject;
    noProject.m_strSubdirectory = "D:\\Root";
    // Must be set before DoModal. The dialog then opens with "all projects" chosen and the other
    // radio disabled, and plain OK yields m_bCurrentProjectChosen 0.
    noProject.m_bCurrentProjectPossible = 0;
    ASSERT_EQ(noProject.DoModal(), IDOK);
    EXPECT_EQ(noProject.m_bCurrentProjectChosen, 0);
    EXPECT_EQ(noProject.m_bConfirm, 1);

    CKvTestDriver::AnswerDialog(229, [](CKvDialogScript& s) { s.Ok(); });
    CRDelDlg current;
    ASSERT_EQ(current.DoModal(), IDOK);
    EXPECT_EQ(current.m_bCurrentProjectChosen, 1);
}

// Yes, All and No all end with IDOK, so the caller has to read m_bDeleteThis to tell a skipped
// folder from one to delete. Only Cancel changes the result of DoModal.
TEST_F(DelDesignTest, EachAnswerOfTheQuestionTellsTheCallerWhatToDo)
{
    struct Case
    {
        const char* pszName;
        int nButton;
        INT_PTR nResult;
        int bDeleteThis, bAll;
    };
    const Case cases[] = {
        {"yes", IDOK, IDOK, 1, 0},
        {"all", 1223, IDOK, 1, 1},
        {"no skips the folder", 1225, IDOK, 0, 0},
        {"cancel stops", IDCANCEL, IDCANCEL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::AnswerDialog(279, [&](CKvDialogScript& s) {
            EXPECT_EQ(s.GetText(1227), CString("d:\\jobs\\a12\\tmp"));
            EXPECT_EQ(s.GetText(1229), CString("a12"));
            EXPECT_TRUE(s.IsEnabled(1223));
            s.Click(c.nButton);
        });
        CRConfDelDlg dlg;
        dlg.m_strDirectory = "d:\\jobs\\a12\\tmp";
        dlg.m_strProject = "a12";
        // Button 1223 is enabled only with this flag cleared. The last dialog of the test leaves
        // it at its default and finds the button disabled.
        dlg.m_bCurrentProjectMode = 0;
        EXPECT_EQ(dlg.DoModal(), c.nResult);
        EXPECT_EQ(dlg.m_bDeleteThis, c.bDeleteThis);
        EXPECT_EQ(dlg.m_bAll, c.bAll);
    }
    CKvTestDriver::AnswerDialog(279, [](CKvDialogScript& s) {
        EXPECT_FALSE(s.IsEnabled(1223));
        s.Ok();
    });
    CRConfDelDlg current;
    EXPECT_EQ(current.DoModal(), IDOK);
}

TEST_F(DelDesignTest, EscapeInTheProgressWindowOnlyAsksToStop)
{
    CRDelProc proc;
    ASSERT_TRUE(proc.bCreateModeless());
    proc.m_strFolder = "d:\\jobs\\a12\\tmp";
    // Copies m_strFolder into the control; setting the member alone would not change the text on
    // screen.
    proc.UpdateData(FALSE);
    CKvDialogScript s(proc.GetSafeHwnd());
    EXPECT_EQ(s.GetText(1229), CString("d:\\jobs\\a12\\tmp"));
    // Cancel just raises m_bCancelRequested and leaves the window open, which is why the test has
    // to destroy it itself.
    s.Cancel();
    EXPECT_EQ(proc.m_bCancelRequested, 1);
    EXPECT_TRUE(IsWindow(proc.GetSafeHwnd()));
    proc.DestroyWindow();
}

TEST_F(DelDesignTest, OnlyTmpFoldersWithDesignFilesBesideAProjectAreFound)
{
    File("Jobs/A12/A12.kqp");
    File("Jobs/A12/TMP/T1.DAT");
    File("Jobs/A12/TMP/notes.txt");
    File("Jobs/B7/B7.kqp");
    File("Jobs/B7/sub/x.kqp");
    // The project has to lie directly beside the tmp folder: sub/x.kqp qualifies this one, not
    // B7.kqp one level up.
    File("Jobs/B7/sub/tmp/t.dat");
    File("Jobs/C1/C1.kqp");
    File("Jobs/C1/tmp/readme.txt");             // no design files
    File("Jobs/Orphan/tmp/T1.DAT");             // no project beside it
    File("Jobs/D4/D4.kqp");
    File("Jobs/D4/temp/T1.DAT");                // not a tmp folder
    File("Jobs/V3/V3.kqv");                     // a viewer package's folder
    File("Jobs/V3/tmp/T1.DAT");
    File("Elsewhere/E5.kqp");
    File("Elsewhere/tmp/T1.DAT");
    std::filesystem::create_directories(Host("Jobs/Linked"));
    File("Jobs/Linked/L.kqp");
    // Linked has a project and the target holds a design file, so being a link is all that rules
    // this folder out.
    std::filesystem::create_directory_symlink(Host("Elsewhere/tmp"), Host("Jobs/Linked/tmp"));
    // Elsewhere would qualify if it were walked, so a search that followed this link would report
    // a fourth folder.
    std::filesystem::create_directory_symlink(Host("Elsewhere"), Host("Jobs/Through"));

    CStringArray arFolders;
    // The root is passed in mixed case with a trailing backslash, while the results come back in
    // lower case and without one. The checks below also rely on their order.
    vFindDesignResultFolders("D:\\Jobs\\", arFolders);
    ASSERT_EQ(arFolders.GetSize(), 3);
    EXPECT_EQ(arFolders[0], CString("d:\\jobs\\a12\\tmp"));
    EXPECT_EQ(arFolders[1], CString("d:\\jobs\\b7\\sub\\tmp"));
    EXPECT_EQ(arFolders[2], CString("d:\\jobs\\v3\\tmp"));

    // Deleting repeats the check itself: a folder the search leaves out is refused even when it is
    // named directly, and its files stay.
    EXPECT_FALSE(bIsDesignResultFolder("D:\\Jobs\\Linked\\tmp"));
    EXPECT_FALSE(bDeleteDesignResultFolder("D:\\Jobs\\Linked\\tmp"));
    EXPECT_FALSE(bDeleteDesignResultFolder("D:\\Jobs\\Orphan\\tmp"));
    EXPECT_TRUE(std::filesystem::exists(Host("Elsewhere/tmp/T1.DAT")));
    EXPECT_TRUE(std::filesystem::exists(Host("Jobs/Orphan/tmp/T1.DAT")));
}

TEST_F(DelDesignTest, DeletingRemovesTheFilesAndTheFolderButNotWhatLinksPointTo)
{
    File("Jobs/A12/A12.kqp");
    File("Jobs/A12/tmp/T1.DAT");
    File("Jobs/A12/tmp/T2.DAT");
    File("Keep/important.txt");
    // The link lies inside the folder to be deleted, its target outside. Removing the folder must
    // take the link and leave the target.
    std::filesystem::create_symlink(Host("Keep/important.txt"), Host("Jobs/A12/tmp/link.txt"));

    EXPECT_TRUE(bDeleteDesignResultFolder("d:\\jobs\\a12\\tmp"));
    EXPECT_FALSE(std::filesystem::exists(Host("Jobs/A12/tmp")));
    EXPECT_TRUE(std::filesystem::exists(Host("Jobs/A12/A12.kqp")));
    EXPECT_TRUE(std::filesystem::exists(Host("Keep/important.txt")));
}

TEST_F(DelDesignTest, ACancelledProgressWindowStopsBeforeTheNextFile)
{
    File("Jobs/A12/A12.kqp");
    File("Jobs/A12/tmp/T1.DAT");
    CRDelProc proc;
    ASSERT_TRUE(proc.bCreateModeless());
    // Sets by hand what Cancel sets in the window. The folder's single file must survive, so the
    // flag has to be looked at before the first deletion.
    proc.m_bCancelRequested = 1;
    EXPECT_FALSE(bDeleteDesignResultFolder("D:\\Jobs\\A12\\tmp", &proc));
    EXPECT_TRUE(std::filesystem::exists(Host("Jobs/A12/tmp/T1.DAT")));
    proc.DestroyWindow();
}

} // namespace
