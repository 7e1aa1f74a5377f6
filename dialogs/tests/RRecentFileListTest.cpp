// The recent projects in the File menu: entries by their project folder,
// numbered 1 to 9 and 0, gone files dropped from menu and list, and none at
// all for automated runs (developer test flag 56).
#include "ControlTestSupport.h"

#include "app/TestFlags.h"
#include "dialogs/RRecentFileList.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxMenu.h"

#include <string>
#include <vector>

namespace {

// Checks how CRRecentFileList::UpdateMenu turns a list of paths into menu entries. The fixture
// writes a project folder to the INI and builds a small File menu with one placeholder item. Each
// test creates files on the mapped drives, fills a list, passes it through Update and reads the
// menu back with Items. The files have to exist before Update runs, because that call also decides
// which entries stay.
const char* kRecentScript = R"(
dialog 9401 "Main"
  text 9402 "main"
end
strings
  62654 "Directories"
  62658 "Project"
end
)";

class RRecentFileListTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("recentfiles", kRecentScript);
        WriteAppIni("[Directories]\r\nProject=C:\\job\\\\\r\n");
        ASSERT_TRUE(m_file.CreatePopupMenu());
        m_file.AppendMenu(MF_STRING, 57601, "&Open...");
        // The placeholder sits at position 1 between fixed commands, so the tests also see that
        // the entries take its place and leave the separator and Exit behind them.
        m_file.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
        m_file.AppendMenu(MF_SEPARATOR);
        m_file.AppendMenu(MF_STRING, 57665, "E&xit");
    }
    // Takes the drive as the first folder: "c/job/x.kqp" becomes the file the program knows as
    // C:\job\x.kqp. Its content plays no part.
    void Project(const std::string& strRel)
    {
        WriteHostFile(DrivePath(strRel), "x");
    }
    // Runs the update of the recent-file item as the menu's opening does.
    void Update(CRRecentFileList& list)
    {
        CCmdUI state;
        state.m_pMenu = &m_file;
        state.m_hMenu = m_file.m_hMenu;
        state.m_nID = ID_FILE_MRU_FILE1;
        // Has to match the position at which SetUp appended the placeholder.
        state.m_nIndex = 1;
        state.m_nIndexMax = m_file.GetMenuItemCount();
        list.UpdateMenu(&state);
    }
    std::vector<std::string> Items()
    {
        std::vector<std::string> v;
        for (UINT i = 0; i < m_file.GetMenuItemCount(); ++i) {
            CString s;
            // Read by position because a separator has no command ID; it yields an empty text, the
            // "" in the expected lists.
            m_file.GetMenuString(i, s, MF_BYPOSITION);
            v.push_back(std::string(s));
        }
        return v;
    }
    CMenu m_file;
};

TEST_F(RRecentFileListTest, EntriesShowTheirProjectFolderAndGoneFilesDropOut)
{
    Project("c/job/Barn/Barn.kqp");
    Project("c/job/x.kqp");
    Project("c/job/R&D/R&D.kqp");
    Project("d/a/b.kqp");
    Project("c/job/Hall/plan.kqp");
    CRRecentFileList list(0, "Recent File List", "File%d", 8);
    list[0] = "C:\\job\\Barn\\Barn.kqp";
    // No file is created for this one. When it drops out the later entries move up: D:\a\b.kqp
    // goes from index 2 to 1, and index 5 ends up empty.
    list[1] = "C:\\JOB\\gone\\gone.kqp";
    list[2] = "D:\\a\\b.kqp";
    list[3] = "C:\\job\\x.kqp";
    list[4] = "C:\\job\\R&D\\R&D.kqp";
    list[5] = "C:\\job\\Hall\\plan.kqp";
    Update(list);
    // A file named like its folder shows the folder alone, another name shows folder and file, a
    // file directly in the project folder keeps a leading backslash, and one elsewhere keeps its
    // full path. The ampersand of R&D is doubled, since a single one would be taken as a mnemonic
    // mark.
    EXPECT_EQ(Items(), (std::vector<std::string> {"&Open...", "&1 Barn", "&2 D:\\a\\b.kqp", "&3 \\x.kqp",
                                                  "&4 R&&D", "&5 Hall\\plan.kqp", "", "E&xit"}));
    EXPECT_EQ(list[1], CString("D:\\a\\b.kqp"));
    EXPECT_EQ(list[5], CString(""));
}

TEST_F(RRecentFileListTest, TheTenthEntryIsNumberedZeroAndLongPathsAreShortened)
{
    CRRecentFileList list(0, "Recent File List", "File%d", 10);
    for (int i = 0; i < 10; ++i) {
        const std::string strName = "p" + std::to_string(i);
        Project("c/job/" + strName + "/" + strName + ".kqp");
        list[i] = CString(("C:\\job\\" + strName + "\\" + strName + ".kqp").c_str());
    }
    const std::string strDeep = "d/very-long-folder-name-one/very-long-folder-name-two/very-long-three/deep.kqp";
    Project(strDeep);
    // Replaces the tenth short entry by a path of 79 characters, well over the 60 allowed below.
    list[9] = "D:\\very-long-folder-name-one\\very-long-folder-name-two\\very-long-three\\deep.kqp";
    Update(list);
    const std::vector<std::string> items = Items();
    // Open, ten entries, the separator and Exit make 13.
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items[1], "&1 p0");
    EXPECT_EQ(items[10].substr(0, 3), "&0 ");
    // Three characters for the number prefix "&0 " and at most 60 for the shortened path, whose
    // file name must survive whole.
    EXPECT_LE(items[10].size(), 3u + 60u);
    EXPECT_NE(items[10].find("..."), std::string::npos);
    EXPECT_EQ(items[10].substr(items[10].size() - 9), "\\deep.kqp");
}

TEST_F(RRecentFileListTest, AnEmptyListDisablesTheItemAndTestFlag56ShowsNoFiles)
{
    CRRecentFileList empty(0, "Recent File List", "File%d", 4);
    Update(empty);
    EXPECT_EQ(Items()[1], "Recent File");
    EXPECT_NE(m_file.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, 0u);

    CDialog mainWnd;
    ASSERT_TRUE(mainWnd.Create(9401));
    CRTestFlags flags;
    flags.vSetOwner(&mainWnd);
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &mainWnd;
    flags.vSet(56, 1);
    // This file exists, so its absence from the menu comes from the flag and not from the check
    // for gone files.
    Project("c/job/Barn/Barn.kqp");
    CRRecentFileList list(0, "Recent File List", "File%d", 4);
    list[0] = "C:\\job\\Barn\\Barn.kqp";
    list[1] = "C:\\job\\gone.kqp";
    Update(list);
    // The old main window goes back before the dialog is destroyed, so the application is not left
    // pointing at a destroyed window.
    AfxGetApp()->m_pMainWnd = pOldMain;
    flags.vSetOwner(nullptr);
    mainWnd.DestroyWindow();
    EXPECT_EQ(Items(), (std::vector<std::string> {"&Open...", "", "E&xit"}));
    // With the flag set the list itself is not pruned: the gone file keeps its place.
    EXPECT_EQ(list[1], CString("C:\\job\\gone.kqp"));
}

} // namespace
