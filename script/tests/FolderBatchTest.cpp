// The folder batch of the command line: which projects it collects, and
// that a folder it cannot work through leaves the program open and idle.
#include "script/FolderBatch.h"
#include "script/tests/TestRunnerTestSupport.h"

#include "project/RChamferWarningDlg.h"

#include <gtest/gtest.h>

namespace {

// The fixture undoes the one program-wide setting that starting a batch changes, so the order in
// which the tests run does not matter.
class FolderBatchTest : public TestRunnerTestBase
{
protected:
    void TearDown() override
    {
        // Starting a batch switches the chamfer warning off, and that state outlives the test. It
        // goes back on before the base class takes the program down.
        vSetChamferWarning(true);
        TestRunnerTestBase::TearDown();
    }
};

TEST_F(FolderBatchTest, ProjectsAreCollectedFolderFirstThenSubfoldersWithoutDots)
{
    WriteHostFile(DrivePath("d/batch/a.kqp"), "a");
    WriteHostFile(DrivePath("d/batch/notes.txt"), "not a project");
    WriteHostFile(DrivePath("d/batch/sub/b.kqp"), "b");
    WriteHostFile(DrivePath("d/batch/sub/deeper/c.kqp"), "c");
    // A folder with a dot in its name is not entered, so the four project files written here give
    // a list of three.
    WriteHostFile(DrivePath("d/batch/v1.2/old.kqp"), "a version folder");
    CStringArray arList;
    vCollectProjectFiles("D:\\batch", arList);
    ASSERT_EQ(arList.GetSize(), 3);
    EXPECT_EQ(arList[0].CompareNoCase("D:\\batch\\a.kqp"), 0) << (LPCTSTR)arList[0];
    EXPECT_EQ(arList[1].CompareNoCase("D:\\batch\\sub\\b.kqp"), 0) << (LPCTSTR)arList[1];
    EXPECT_EQ(arList[2].CompareNoCase("D:\\batch\\sub\\deeper\\c.kqp"), 0) << (LPCTSTR)arList[2];

    CStringArray arNone;
    vCollectProjectFiles("D:\\no such folder", arNone);
    EXPECT_EQ(arNone.GetSize(), 0);

    // A test script names its folder in a key; an empty key adds nothing.
    WriteTestFile("export.test", "[Files]\r\nDirectory=D:\\batch\\sub\r\nEmpty=\r\n");
    CStringArray arScript;
    // The entry already in the list shows that collecting appends: one entry, plus b.kqp and
    // deeper\c.kqp from the named folder, plus nothing for the empty key makes three.
    arScript.Add("first");
    vCollectDirectoryProjects("Files", "Directory", "D:\\tests\\export.test", arScript);
    vCollectDirectoryProjects("Files", "Empty", "D:\\tests\\export.test", arScript);
    ASSERT_EQ(arScript.GetSize(), 3);
    EXPECT_EQ(arScript[0], CString("first"));
    EXPECT_EQ(arScript[1].CompareNoCase("D:\\batch\\sub\\b.kqp"), 0);
}

TEST_F(FolderBatchTest, ABatchThatOpensNothingLeavesTheProgramOpenWithWarningsOff)
{
    struct SCase
    {
        const char* pszName;
        const char* pszFolder;
    };
    // Project files are no viewer packages: the opener passes them over.
    WriteHostFile(DrivePath("d/batch/a.kqp"), "a");
    WriteHostFile(DrivePath("d/batch/sub/b.kqp"), "b");
    const SCase aCases[] = {{"missing folder", "D:\\no such folder"}, {"projects", "D:\\batch"}};
    for (const SCase& c : aCases)
    {
        CRTestRunner runner;
        // Flag and warning start at the opposite of what is expected below, so the first case's
        // outcome cannot pass for the second's.
        pFrame()->m_TestFlags.vSet(41, 0);
        vSetChamferWarning(true);
        vStartFolderBatch(c.pszFolder, 0);
        EXPECT_EQ(pFrame()->m_TestFlags.nGet(41), 1) << c.pszName;
        EXPECT_FALSE(bChamferWarningOn()) << c.pszName;
        // The next-project command finds nothing to do and no project tried.
        pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_BATCH_NEXT_PROJECT);
        // A close that was merely posted would take effect here, before the window is looked at.
        CKvTestDriver::PumpMessages();
        ASSERT_NE(m_pApp->m_pMainWnd, nullptr) << c.pszName;
        EXPECT_TRUE(::IsWindow(pFrame()->GetSafeHwnd())) << c.pszName;
        EXPECT_EQ(CRTestRunner::s_nProjectCounter, 0) << c.pszName;
    }
}

TEST_F(FolderBatchTest, AfterTheLastProjectOfARunTheMainWindowGoes)
{
    CRTestRunner runner;
    // A count above zero tells the next-project command that a run has taken place. With nothing
    // left to open it closes the main window, where the zero count of the test above keeps it
    // open.
    CRTestRunner::s_nProjectCounter = 2;
    CWnd* pMain = m_pApp->m_pMainWnd;
    // The handle is taken beforehand, because the window object may not be usable once the window
    // has closed.
    const HWND hMain = pMain->GetSafeHwnd();
    pMain->SendMessage(WM_COMMAND, CMainFrame::ID_BATCH_NEXT_PROJECT);
    CKvTestDriver::PumpMessages();
    EXPECT_FALSE(::IsWindow(hMain));
    // The application must not keep pointing at the closed window when the fixture tears down.
    m_pApp->m_pMainWnd = nullptr;
    CRTestRunner::s_nProjectCounter = 0;
}

} // namespace
