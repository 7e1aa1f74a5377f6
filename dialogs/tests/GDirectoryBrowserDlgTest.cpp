// The folder picker: OK takes the folder on show or a typed folder, a file
// pattern only lists files for orientation, a name that is no folder is
// refused; the folder picked becomes the process's current folder.
#include "ControlTestSupport.h"

#include "dialogs/GDirectoryBrowserDlg.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinFile.h"

namespace {

// The labels the tests compare with come from these strings: the caption, the OK button, the name
// label and the text of the refusal message. A changed string has to be changed in the
// expectations too.
const char* kPickerScript = R"(
dialog 970 "" child
end
strings
  62654 "Directories"
  62657 "System"
  62658 "Project"
  62660 "Template"
  64681 "OK"
  65134 "Select folder"
  65135 "&Folder name:"
  65136 "An invalid path was given. Please check the path."
  65412 "&Customize..."
end
)";

class GDirectoryBrowserDlgTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("dirpicker", kPickerScript);
        // The tests see this tree as C:\out: one subfolder, one file that fits the pattern "*.pdf"
        // and one that does not.
        std::filesystem::create_directories(DrivePath("c/out/sub"));
        WriteHostFile(DrivePath("c/out/plan.pdf"), "%PDF");
        WriteHostFile(DrivePath("c/out/notes.txt"), "x");
        // Picking a folder changes the current folder of the whole process, so the one in force
        // before the test is kept here for TearDown and for the comparisons.
        GetCurrentDirectory(MAX_PATH, m_szCurrent);
    }
    void TearDown() override
    {
        SetCurrentDirectory(m_szCurrent);
        ControlScriptTest::TearDown();
    }
    static CString strCurrentFolder()
    {
        // The buffer is local, but the return type is CString, so the text is copied before the
        // buffer goes.
        char sz[MAX_PATH] = {};
        GetCurrentDirectory(MAX_PATH, sz);
        return sz;
    }
    char m_szCurrent[MAX_PATH] = {};
};

TEST_F(GDirectoryBrowserDlgTest, OkPicksTheFolderOnShowWhateverOfThePatternKindIsInTheName)
{
    struct Case
    {
        const char* pszName;
        const char* pszTyped;  // null: leave the field as it is
        bool bSelectFile;
    };
    // None of these leaves a folder name in the field, yet each OK must yield C:\out. "plan" lacks
    // the extension of plan.pdf, and "other.PDF" names a file that SetUp does not create, in
    // another case than the pattern.
    const Case cases[] = {
        {"pattern left in the field", nullptr, false},
        {"a listed PDF clicked", nullptr, true},
        {"a PDF typed without its extension", "plan", false},
        {"another file of the kind typed", "other.PDF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CGDirectoryBrowserDlg dlg("C:\\out", 0, "*.pdf");
        std::vector<CString> aListed;
        // Queued before DoModal, which does not return until the dialog closes. The lambda runs
        // inside that call, so the locals it captures by reference are still alive.
        CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
            auto* pList = static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(1121));
            // The listing is copied before anything is clicked or typed, so it shows what the
            // dialog lists on opening.
            for (int i = 0; i < pList->GetItemCount(); ++i)
                aListed.push_back(pList->GetItemText(i, 0));
            if (c.bSelectFile) {
                // A click on the file: its name goes into the name field.
                auto* pFiles = static_cast<CListCtrl*>(s.GetDialog()->GetDlgItem(1121));
                for (int i = 0; i < pFiles->GetItemCount(); ++i)
                    if (pFiles->GetItemText(i, 0) == "plan.pdf")
                        pFiles->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
                EXPECT_EQ(s.GetText(1152), CString("plan.pdf"));
            }
            if (c.pszTyped)
                s.SetText(1152, c.pszTyped);
            s.Ok();
        });
        // Without this, the OK of the previous case would leave C:\out current, and the check of
        // the current folder below would pass even if the dialog never set it.
        SetCurrentDirectory(m_szCurrent);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strFolder, CString("C:\\out"));
        EXPECT_EQ(strCurrentFolder(), CString("C:\\out"));
        // notes.txt is missing because it does not fit the pattern; the subfolder is listed
        // whatever the pattern is, and ahead of the file.
        EXPECT_EQ(aListed, (std::vector<CString> {"sub", "plan.pdf"}));
    }
}

TEST_F(GDirectoryBrowserDlgTest, TheDialogIsRelabelledForFolders)
{
    CGDirectoryBrowserDlg dlg("C:\\out", -1, "");
    CKvTestDriver::AnswerDialog(32513, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Select folder"));
        EXPECT_EQ(s.GetText(IDOK), CString("OK"));
        EXPECT_EQ(s.GetText(1090), CString("&Folder name:"));
        EXPECT_FALSE(s.IsVisible(1136));
        EXPECT_FALSE(s.IsVisible(1089));
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel leaves m_strFolder at the folder given to the constructor, so the return value of
    // DoModal is what tells a pick from a cancel.
    EXPECT_EQ(dlg.m_strFolder, CString("C:\\out"));
}

TEST_F(GDirectoryBrowserDlgTest, TypedFoldersRelativeOrAbsoluteAreTaken)
{
    struct Case
    {
        const char* pszTyped;
        const char* pszChosen;
    };
    // "sub" is resolved against the dialog's start folder, not against the folder that was current
    // before. A trailing backslash is dropped and ".." is worked out, so "C:\out\sub\.." becomes
    // "C:\out". The root alone keeps its backslash, as "C:" would not name the root folder.
    const Case cases[] = {
        {"sub", "C:\\out\\sub"}, {"sub\\", "C:\\out\\sub"}, {"C:\\out\\sub\\..", "C:\\out"}, {"C:\\", "C:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        CGDirectoryBrowserDlg dlg("C:\\out", 0, "");
        CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
            s.SetText(1152, c.pszTyped);
            s.Ok();
        });
        // Starts each case away from the expected folder, so that the current folder checked below
        // can only come from this run of the dialog.
        SetCurrentDirectory(m_szCurrent);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strFolder, CString(c.pszChosen));
        EXPECT_EQ(strCurrentFolder(), CString(c.pszChosen));
    }
}

TEST_F(GDirectoryBrowserDlgTest, ANameThatIsNoFolderIsRefusedAndTheDialogStaysOpen)
{
    CGDirectoryBrowserDlg dlg("C:\\out", 0, "*.pdf");
    bool bOpen = false;
    // One answer is queued for each refusal. The test types two bad names, so a second answer
    // follows further down, still ahead of DoModal.
    CKvTestDriver::AnswerMessageBox("An invalid path was given. Please check the path.", IDOK);
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        s.SetText(1152, "missing");
        s.Ok();
        // OK was pressed, but the dialog must not have ended. The later check is joined with && so
        // that it cannot hide a failure of this one.
        bOpen = !s.IsEnded();
        s.SetText(1152, "notes.txt");  // a file, but not of the pattern's kind
        // With the pattern "*.pdf", a name ending in .pdf would have been accepted for the folder
        // on show; this file exists, but its kind does not match.
        s.Ok();
        bOpen = bOpen && !s.IsEnded();
        s.Cancel();
    });
    CKvTestDriver::AnswerMessageBox("An invalid path was given. Please check the path.", IDOK);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bOpen);
    EXPECT_EQ(dlg.m_strFolder, CString("C:\\out"));
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    // No OK succeeded in this test, so the folder read in SetUp must still be current.
    EXPECT_STREQ(strCurrentFolder(), m_szCurrent) << "a refused name and Cancel leave the current folder";
}

} // namespace
