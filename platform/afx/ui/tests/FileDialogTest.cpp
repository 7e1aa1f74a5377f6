// The file dialog and the folder picker on a folder of their own, answered
// through the test driver.
#include "TestApp.h"

#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinCtrl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a fresh folder holding a.kqv, c.KQV, b.txt and an empty sub. A test registers
// its script with AnswerDialog before DoModal, which runs it while the dialog is open; the script
// may therefore use the test's locals by reference.
class FileDialogTest : public DriverTest
{
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        // The dialog makes the chosen folder the current one, as the system's
        // does; the test puts it back.
        char cwd[4096];
        // Falls back to the root so that TearDown has a folder to return to.
        m_cwd = getcwd(cwd, sizeof(cwd)) ? cwd : "/";
        char tmpl[] = "/tmp/kvfiledlgXXXXXX";
        // mkdtemp writes the unique name over the X's, so the template must be a writable array
        // and not a literal.
        m_host = mkdtemp(tmpl);
        for (const char* f : {"a.kqv", "c.KQV", "b.txt"})
            std::ofstream(m_host + "/" + f) << "x";
        mkdir((m_host + "/sub").c_str(), 0700);
        // The same folder as the dialogs spell it; expected paths are built from this, files on
        // disk from m_host.
        m_folder = KvToProgramPath(m_host.c_str()).c_str();
    }
    void TearDown() override
    {
        DriverTest::TearDown();
        // Leaves the folder before it is deleted, since a dialog may have made it the current one.
        EXPECT_EQ(chdir(m_cwd.c_str()), 0);
        std::string cmd = "rm -rf '" + m_host + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
    // Reads the first column in row order, so comparing the result checks the sorting as well as
    // the contents.
    std::vector<CString> listed(CKvDialogScript& s)
    {
        std::vector<CString> v;
        auto* list = (CListCtrl*)CWnd::FromHandle(GetDlgItem(s.m_hDlg, 1121));
        for (int i = 0; i < list->GetItemCount(); ++i)
            v.push_back(list->GetItemText(i, 0));
        return v;
    }
    std::string m_host;
    std::string m_cwd;
    CString m_folder;
};

// Pairs of label and pattern, closed by an empty entry. Select counts the types from 0, while
// nFilterIndex counts from 1.
const char* kFilter = "Halvaro Project (*.kqv)|*.kqv|All files (*.*)|*.*||";

TEST_F(FileDialogTest, ListsFoldersAndTheFilesOfTheChosenType)
{
    CFileDialog dlg(TRUE, "kqv", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_folder;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), "Open");
        // The folder is listed whatever the pattern, and c.KQV shows that the pattern ignores
        // case.
        EXPECT_EQ(listed(s), (std::vector<CString>{"sub", "a.kqv", "c.KQV"}));
        EXPECT_TRUE(s.Select(1136, 1));
        EXPECT_EQ(listed(s), (std::vector<CString>{"sub", "a.kqv", "b.txt", "c.KQV"}));
        s.SetText(1152, "b.txt");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), m_folder + "\\b.txt");
    EXPECT_EQ(dlg.GetFileName(), "b.txt");
    EXPECT_EQ(dlg.GetFileTitle(), "b");
    EXPECT_EQ(dlg.GetFileExt(), "txt");
    EXPECT_EQ(dlg.GetFolderPath(), m_folder);
    // Entry 1 in the list was chosen, which is 2 in the one-based index.
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, AFolderGivenInCapitalsShowsAndAnswersInTheLettersOnTheDisk)
{
    CString strUpper = m_folder + "\\";
    strUpper.MakeUpper();
    ASSERT_NE(strUpper, m_folder + "\\") << "the folder's name has small letters";
    CFileDialog dlg(TRUE, "kqv", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = strUpper;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        // The folder field shows the path with a closing backslash and in the disk's own letters,
        // not the capitals passed in.
        EXPECT_EQ(s.GetText(1137), m_folder + "\\");
        EXPECT_EQ(listed(s), (std::vector<CString>{"sub", "a.kqv", "c.KQV"}));
        s.SetText(1152, "a.kqv");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), m_folder + "\\a.kqv");
}

TEST_F(FileDialogTest, ADialogGrownByTheProgramsTemplateStandsInTheMiddleOfTheScreen)
{
    CFileDialog dlg(TRUE, "kqv", nullptr, OFN_ENABLETEMPLATE, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_folder;
    dlg.m_ofn.lpTemplateName = MAKEINTRESOURCE(7302);
    // Filled inside the script, because the windows no longer exist once DoModal has returned.
    CRect rcDialog, rcChild;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        ::GetWindowRect(s.m_hDlg, &rcDialog);
        // The object's own window is the child made from the template; s.m_hDlg is the dialog
        // around it.
        dlg.GetWindowRect(&rcChild);
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // An empty rectangle would mean that the template's child was never measured.
    ASSERT_GT(rcChild.Height(), 0);
    EXPECT_LE(rcDialog.top, rcChild.top);
    EXPECT_GE(rcDialog.bottom, rcChild.bottom);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // A few pixels of slack, as an odd size cannot be centred exactly.
    EXPECT_NEAR(rcDialog.CenterPoint().x, cx / 2, 3);
    EXPECT_NEAR(rcDialog.CenterPoint().y, cy / 2, 3);
}

TEST_F(FileDialogTest, TypedNamesFromTheRootOrOfTheHostNameTheirFiles)
{
    // Mid(2) takes off the drive letter and colon, so a folder Z:\tmp\x is typed as \tmp\x. The
    // last case names a file that does not exist, which passes because the dialog is opened
    // without OFN_FILEMUSTEXIST.
    const struct
    {
        const char* pszWhy;
        CString strTyped;
        CString strPath;
    } aCases[] = {
        {"a host path", CString(m_host.c_str()) + "/b.txt", m_folder + "\\b.txt"},
        {"from the root of the folder's drive", m_folder.Mid(2) + "\\b.txt", m_folder + "\\b.txt"},
        {"forward slashes in a name of the folder", "sub/b.txt", m_folder + "\\sub\\b.txt"},
    };
    for (const auto& c : aCases)
    {
        CFileDialog dlg(FALSE, nullptr, nullptr, 0, kFilter);
        dlg.m_ofn.lpstrInitialDir = m_folder;
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
            s.SetText(1152, c.strTyped);
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.pszWhy;
        EXPECT_EQ(dlg.GetPathName(), c.strPath) << c.pszWhy;
    }
}

TEST_F(FileDialogTest, AMissingFileIsRefusedAndAFolderNameOpensTheFolder)
{
    CFileDialog dlg(TRUE, "kqv", nullptr, OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_folder;
    // Queued before the dialog runs, as the box comes up inside the script's first Ok.
    CKvTestDriver::AnswerMessageBox("File not found.", IDOK);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        s.SetText(1152, "missing");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1152, "sub");
        // Ok on a folder name moves into that folder instead of ending the dialog, and the list is
        // then empty because sub is.
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        EXPECT_TRUE(listed(s).empty());
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The folder reached last is still reported after a cancel.
    EXPECT_EQ(dlg.GetFolderPath(), m_folder + "\\sub");
    // The default extension was added before the file was looked for.
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].strText.Find("missing.kqv"), -1);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing)
{
    // The proposed name "a" becomes a.kqv, which SetUp has created, so the first Ok brings up the
    // question.
    CFileDialog dlg(FALSE, "kqv", "a", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_folder;
    CKvTestDriver::AnswerMessageBox("already exists", IDNO);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1152), "a");
        s.Ok();
        // Answering No returns to the open dialog. The next name gives new.kqv, which is not there
        // yet, so one queued answer is enough.
        EXPECT_FALSE(s.IsEnded());
        s.SetText(1152, "new");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), m_folder + "\\new.kqv");
}

TEST_F(FileDialogTest, ANameWithoutExtensionTakesThatOfTheChosenType)
{
    const char* pszFilter = "DXF files (*.dxf)|*.dxf|3D export (*.kqe)|*.kqe|Pictures (*.png;*.bmp)|*.png;*.bmp|"
                            "All files (*.*)|*.*||";
    // The chosen type outranks the default extension "dxf": type 1 gives kqe. Type 2 has two
    // patterns and the first one counts, giving png. Type 3 is *.*, which names no extension, so
    // the default is used.
    const struct
    {
        int nType;
        const char* pszPath;
    } aCases[] = {{0, "\\new.dxf"}, {1, "\\new.kqe"}, {2, "\\new.png"}, {3, "\\new.dxf"}};
    for (const auto& c : aCases)
    {
        CFileDialog dlg(FALSE, "dxf", nullptr, OFN_OVERWRITEPROMPT, pszFilter);
        dlg.m_ofn.lpstrInitialDir = m_folder;
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
            ASSERT_TRUE(s.Select(1136, c.nType));
            s.SetText(1152, "new");
            s.Ok();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << c.nType;
        EXPECT_EQ(dlg.GetPathName(), m_folder + c.pszPath) << c.nType;
    }
}

TEST_F(FileDialogTest, MultipleSelectionGivesEveryPath)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, kFilter);
    dlg.m_ofn.lpstrInitialDir = m_folder;
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        // Several names are typed in quotes with a space between them.
        s.SetText(1152, "\"a.kqv\" \"c.KQV\"");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<CString> paths;
    // GetNextPathName moves pos on and sets it to null after the last path, which ends the loop.
    for (void* pos = dlg.GetStartPosition(); pos;)
        paths.push_back(dlg.GetNextPathName(pos));
    EXPECT_EQ(paths, (std::vector<CString>{m_folder + "\\a.kqv", m_folder + "\\c.KQV"}));
}

TEST_F(FileDialogTest, FolderPickerReturnsTheTypedOrShownFolder)
{
    CFolderPickerDialog dlg(m_folder);
    CKvTestDriver::AnswerMessageBox("does not exist", IDOK);
    CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [&](CKvDialogScript& s) {
        // The picker lists folders and leaves out the three files.
        EXPECT_EQ(listed(s), (std::vector<CString>{"sub"}));
        EXPECT_FALSE(s.IsVisible(1136));
        s.SetText(1152, "nothing");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        // Here a folder name is the answer and ends the dialog, whereas the file dialog would open
        // that folder and stay.
        s.SetText(1152, "sub");
        s.Ok();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), m_folder + "\\sub");
}

TEST_F(FileDialogTest, ColourDialogTakesABasicColourOrTypedValues)
{
    // One way of answering the dialog, with the result and colour expected after it.
    struct C
    {
        const char* name;
        std::function<void(CKvDialogScript&)> fn;
        INT_PTR nResult;
        COLORREF clr;
    };
    // The cancelled case picks Red first, to show that the starting colour survives a choice that
    // was not confirmed.
    const C cases[] = {
        {"Basic", [](CKvDialogScript& s) { s.Select(1510, "Teal"); s.Ok(); }, IDOK, RGB(0, 128, 128)},
        {"Typed", [](CKvDialogScript& s) { s.SetText(706, "10"); s.SetText(707, "20"); s.SetText(708, "30"); s.Ok(); }, IDOK, RGB(10, 20, 30)},
        {"Cancelled", [](CKvDialogScript& s) { s.Select(1510, "Red"); s.Cancel(); }, IDCANCEL, RGB(1, 2, 3)},
    };
    for (const C& c : cases) {
        CColorDialog dlg(RGB(1, 2, 3));
        CKvTestDriver::AnswerDialog(KV_IDD_COLORDIALOG, [&](CKvDialogScript& s) {
            // The fields start from the colour given to the constructor: red 1 in 706 and blue 3
            // in 708.
            EXPECT_EQ(s.GetText(706), "1");
            EXPECT_EQ(s.GetText(708), "3");
            c.fn(s);
        });
        EXPECT_EQ(dlg.DoModal(), c.nResult) << c.name;
        EXPECT_EQ(dlg.GetColor(), c.clr) << c.name;
    }
    // A value above 255 is refused; the dialog stays open.
    CColorDialog dlg;
    CKvTestDriver::AnswerMessageBox("0 and 255", IDOK);
    CKvTestDriver::AnswerDialog(KV_IDD_COLORDIALOG, [](CKvDialogScript& s) {
        s.SetText(706, "300");
        s.Ok();
        EXPECT_FALSE(s.IsEnded());
        // Only red is typed. The result RGB(255, 0, 0) therefore also shows that a dialog made
        // without a colour starts from black.
        s.SetText(706, "255");
        // Stores the current colour as a custom one, so it has to come after the valid value; the
        // last check finds it in the first slot.
        s.Click(712);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(255, 0, 0));
}

// Needs no folder, so it runs without the fixture.
TEST(PatternMatch, FollowsTheWildcardsIgnoringCase)
{
    struct C
    {
        const char* name;
        const char* pattern;
        bool bMatch;
    };
    // The whole name has to match, so a.kqvx fails *.kqv. A question mark stands for exactly one
    // character, so "a" fails "a?". The last case pairs capital and small A umlaut in the Windows
    // code page, so ignoring case reaches beyond ASCII.
    const C cases[] = {{"a.kqv", "*.kqv", true}, {"A.KQV", "*.kqv", true}, {"a.kqvx", "*.kqv", false},
                       {"ab", "a?", true}, {"a", "a?", false}, {"x", "*", true}, {"\xC4rger.txt", "\xE4*", true}};
    for (const C& c : cases)
        EXPECT_EQ(KvMatchPattern(c.name, c.pattern), c.bMatch) << c.name << " " << c.pattern;
}

} // namespace
