// The test runner as build machines use it: scripts over projects beside
// the test base folder, the comparisons with reference files and the
// report in a message box or an XML file.
#include "script/tests/TestRunnerTestSupport.h"

#include "platform/afx/ui/AfxWin.h"

#include <gtest/gtest.h>

namespace {

class TestRunnerTest : public TestRunnerTestBase
{
protected:
    // Runs the script named on the command line and returns the text of the
    // one message box it ends with.
    CString RunScript(const char* pszName, UINT* pnIcon = nullptr)
    {
        vSetTestFiles(pszName, "");
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("", IDOK);
        pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_RUN_TEST_SCRIPT);
        const auto& boxes = CKvTestDriver::MessageBoxes();
        if (boxes.size() != 1)
            return "<" + CString(std::to_string(boxes.size()).c_str()) + " message boxes>";
        if (pnIcon != nullptr)
            *pnIcon = boxes[0].nType & MB_ICONMASK;
        return boxes[0].strText;
    }
};

TEST_F(TestRunnerTest, ScriptsReportTheirFailuresPrefixedWithTheScriptName)
{
    struct SCase
    {
        const char* pszName;
        const char* pszScript;
        const char* pszReport;
        UINT nIcon;
        int nProjects;
    };
    const SCase aCases[] = {
        // Project files are no viewer packages: the opener refuses them.
        {"print.test", "[Instructions]\r\nTestPrint=24,40\r\n[Files]\r\nFile1=roof.\r\nFile3=barn.\r\n",
         "print.test: Could not open D:\\tests\\roof.kqp\n", MB_ICONEXCLAMATION, 1},
        {"absolute.test", "[Instructions]\r\nTestPrint=x\r\n[Files]\r\nFile1=E:\\other\\roof.\r\n",
         "absolute.test: Could not open E:\\other\\roof.kqp\n", MB_ICONEXCLAMATION, 1},
        {"upper.test", "[Instructions]\r\nCommand=MACRO\r\n[Files]\r\nFile1=a.\r\nFile2=b.\r\n",
         "upper.test: Could not open D:\\tests\\a.kqp\nupper.test: Could not open D:\\tests\\b.kqp\n",
         MB_ICONEXCLAMATION, 2},
        {"mixed.test", "[Instructions]\r\nCommand=Geo_Kap\r\n[Files]\r\nFile1=a.\r\n",
         "mixed.test: Could not open D:\\tests\\a.kqp\n", MB_ICONEXCLAMATION, 1},
        {"unknown.test", "[Instructions]\r\nCommand=frobnicate\r\n[Files]\r\nFile1=a.\r\n", "No errors found",
         MB_ICONINFORMATION, 0},
        {"noprint.test", "[Instructions]\r\nTestPrint=\r\n[Files]\r\nFile1=a.\r\n", "No errors found",
         MB_ICONINFORMATION, 0},
        {"missing.test", nullptr, "No errors found", MB_ICONINFORMATION, 0},
    };
    for (const SCase& c : aCases)
    {
        if (c.pszScript != nullptr)
            WriteTestFile(c.pszName, c.pszScript);
        UINT nIcon = 0;
        EXPECT_EQ(RunScript(c.pszName, &nIcon), CString(c.pszReport)) << c.pszName;
        EXPECT_EQ(nIcon, c.nIcon) << c.pszName;
        EXPECT_EQ(CRTestRunner::s_nProjectCounter, c.nProjects) << c.pszName;
        CString strPane;
        strPane.Format("%d projects in %s\n", c.nProjects, (LPCTSTR)CRTestRunner::s_strRunningTime);
        EXPECT_EQ(pFrame()->m_wndStatusBar.GetPaneText(0), strPane) << c.pszName;
    }
}

TEST_F(TestRunnerTest, ARunRestoresTheTestFlagsAndTheAutomationMode)
{
    WriteTestFile("print.test", "[Instructions]\r\nTestPrint=24\r\n[Files]\r\nFile1=roof.\r\n");
    pFrame()->m_TestFlags.vSet(41, 0);
    pFrame()->m_TestFlags.vSet(42, 7);
    pFrame()->m_traceSettings.m_strFile = "C:\\trace.txt";
    RunScript("print.test");
    EXPECT_EQ(pFrame()->m_TestFlags.nGet(41), 0);
    EXPECT_EQ(pFrame()->m_TestFlags.nGet(42), 7);
    EXPECT_EQ(pFrame()->m_traceSettings.m_strFile, CString("C:\\trace.txt"));
    EXPECT_FALSE(m_pApp->m_bBatchMode);
}

TEST_F(TestRunnerTest, RecursionRunsEveryScriptOnOneListAndOneCounter)
{
    WriteTestFile("all.test", "[Instructions]\r\nCommand=Recursion\r\n[Recursion]\r\nFile1=a.test\r\n"
                              "File2=sub\\b.test\r\n");
    WriteTestFile("a.test", "[Instructions]\r\nTestPrint=24\r\n[Files]\r\nFile1=one.\r\n");
    WriteTestFile("sub/b.test", "[Instructions]\r\nTestPrint=24\r\n[Files]\r\nFile1=two.\r\nFile2=three.\r\n");
    EXPECT_EQ(RunScript("all.test"), CString("a.test: Could not open D:\\tests\\one.kqp\n"
                                             "b.test: Could not open D:\\tests\\two.kqp\n"
                                             "b.test: Could not open D:\\tests\\three.kqp\n"));
    EXPECT_EQ(CRTestRunner::s_nProjectCounter, 3);
}

TEST_F(TestRunnerTest, WithAReportFileTheResultIsWrittenAsXmlAndTheProgramEnds)
{
    WriteTestFile("x.test", "[Instructions]\r\nTestPrint=24\r\n[Files]\r\nFile1=a&b<c>.\r\n");
    WriteTestFile("empty.test", "[Instructions]\r\nCommand=nothing\r\n");
    struct SCase
    {
        const char* pszScript;
        const char* pszFailed;
        int nProjects;
    };
    const SCase aCases[] = {
        {"x.test", "<FailedTest>x.test: Could not open D:\\tests\\a&amp;b&lt;c&gt;.kqp</FailedTest>\n", 1},
        {"empty.test", "", 0},
    };
    for (const SCase& c : aCases)
    {
        vSetTestFiles(c.pszScript, "D:\\out\\report.xml");
        WriteHostFile(DrivePath("d/out/report.xml"), "an older report that is longer than the new one ...........");
        pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_RUN_TEST_SCRIPT);
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        const std::string strExpected = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Result>\n") +
                                        c.pszFailed + "<ProjectsTested>" + std::to_string(c.nProjects) +
                                        "</ProjectsTested>\n<RunningTime>" +
                                        (LPCTSTR)CRTestRunner::s_strRunningTime + "</RunningTime>\n</Result>\n";
        EXPECT_EQ(ReadHostFile(DrivePath("d/out/report.xml")), strExpected) << c.pszScript;
        EXPECT_FALSE(CRTestRunner::s_strRunningTime.IsEmpty());
    }
    // The exit command waits in the queue: the program ends once it runs.
    MSG msg;
    EXPECT_TRUE(::PeekMessage(&msg, pFrame()->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(57665));
}

TEST_F(TestRunnerTest, AReportFileThatCannotBeCreatedLeavesTheProgramRunning)
{
    WriteTestFile("empty.test", "[Instructions]\r\n");
    WriteHostFile(DrivePath("d/out/report.xml/inside"), "a folder where the report should go");
    vSetTestFiles("empty.test", "D:\\out\\report.xml");
    pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_RUN_TEST_SCRIPT);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, pFrame()->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

TEST_F(TestRunnerTest, WithoutAScriptOnTheCommandLineTheUserPicksOneOrCancels)
{
    constexpr UINT nFileDialog = 32513;
    constexpr int nFileNameEdit = 1152;
    CKvTestDriver::AnswerDialog(nFileDialog, [](CKvDialogScript& s) { s.Cancel(); });
    pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_RUN_TEST_SCRIPT);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    WriteHostFile(DrivePath("e/picked/pick.test"), "[Instructions]\r\nTestPrint=24\r\n[Files]\r\nFile1=p.\r\n");
    CKvTestDriver::AnswerDialog(nFileDialog, [](CKvDialogScript& s) {
        s.SetText(nFileNameEdit, "E:\\picked\\pick.test");
        s.Ok();
    });
    CKvTestDriver::AnswerMessageBox("", IDOK);
    pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_RUN_TEST_SCRIPT);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("pick.test: Could not open D:\\tests\\p.kqp\n"));
}

TEST_F(TestRunnerTest, TextFilesCompareLineByLineWithNegativeZerosAsZeros)
{
    struct SCase
    {
        const char* pszName;
        const char* pszFirst;
        const char* pszSecond;
        bool bSame;
    };
    const SCase aCases[] = {
        {"equal", "a\nb\n", "a\nb\n", true},
        {"negative zeros", "x=-0.00, y=-0.0;\n-0.00\n", "x=0.00, y=0.0;\n0.00\n", true},
        {"line ends", "a\r\nb\r\n", "a\nb\n", true},
        {"one extra line", "a\nb\n", "a\nb\nc\n", false},
        {"case matters", "Abc\n", "abc\n", false},
        {"small negative", "-0.001\n", "0.001\n", false},
    };
    for (const SCase& c : aCases)
    {
        WriteTestFile("first.txt", c.pszFirst);
        WriteTestFile("second.txt", c.pszSecond);
        CRTestRunner runner;
        EXPECT_EQ(runner.bCompareTextFiles("D:\\tests\\first.txt", "D:\\tests\\second.txt"), c.bSame) << c.pszName;
        EXPECT_EQ(runner.bCompareTextFiles("D:\\tests\\second.txt", "D:\\tests\\first.txt"), c.bSame) << c.pszName;
        EXPECT_FALSE(runner.bHasErrors()) << c.pszName;
    }
    CRTestRunner runner;
    EXPECT_FALSE(runner.bCompareTextFiles("D:\\tests\\gone1.txt", "D:\\tests\\gone2.txt"));
    EXPECT_EQ(runner.strGetErrorText(), CString(": Could not open D:\\tests\\gone1.txt\n"
                                                ": Could not open D:\\tests\\gone2.txt\n"));
}

TEST_F(TestRunnerTest, NegativeZerosAreNormalisedOnlyWhereTheyStandAlone)
{
    struct SCase
    {
        const char* pszText;
        const char* pszNormal;
    };
    const SCase aCases[] = {
        {"x=-0.00, y=-0.0;", "x=0.00, y=0.0;"},
        {"-0.00", "0.00"},
        {"-0.0", "0.0"},
        {"-0.001", "-0.001"},
        {"a -0.00 b -0.0 c", "a 0.00 b 0.0 c"},
        {"-0.00;-0.00", "0.00;0.00"},
        {"abcd", "abcd"},
        {"", ""},
    };
    for (const SCase& c : aCases)
    {
        CString str = c.pszText;
        vNormaliseNumberText(str);
        EXPECT_EQ(str, CString(c.pszNormal)) << c.pszText;
    }
}

TEST_F(TestRunnerTest, IniValuesMatchWhenEqualOrWhenOnlyAMinusSignDiffers)
{
    struct SCase
    {
        const char* pszFirst;
        const char* pszSecond;
        bool bSame;
    };
    const SCase aCases[] = {
        {"-1.50", "1.50", true}, {"-0.00", "0.00", true}, {"1.50", "1.5", false},
        {"12", "-13", false},    {"1.50", "1.60", false}, {"2.5", "2.5", true},
        {"1-2", "12", true},     {"", "", true},          {"-", "", false},
        {"12", "12-", false},
    };
    for (const SCase& c : aCases)
    {
        WriteTestFile("first.ini", std::string("[S]\r\nK=") + c.pszFirst + "\r\n");
        WriteTestFile("second.ini", std::string("[S]\r\nK=") + c.pszSecond + "\r\n");
        CRTestRunner runner;
        EXPECT_EQ(runner.bSameKeyValue("S", "K", "D:\\tests\\first.ini", "D:\\tests\\second.ini"), c.bSame)
            << c.pszFirst << " / " << c.pszSecond;
        EXPECT_EQ(runner.bSameKeyValue("S", "K", "D:\\tests\\second.ini", "D:\\tests\\first.ini"), c.bSame)
            << c.pszSecond << " / " << c.pszFirst;
    }
}

TEST_F(TestRunnerTest, SectionsDifferByTheirKeysAndValues)
{
    struct SCase
    {
        const char* pszName;
        const char* pszFirst;
        const char* pszSecond;
        bool bDiffers;
    };
    const SCase aCases[] = {
        {"same keys in another order", "[S]\r\nA=1\r\nB=-2\r\n", "[S]\r\nB=2\r\nA=1\r\n", false},
        {"a key more", "[S]\r\nA=1\r\n", "[S]\r\nA=1\r\nB=2\r\n", true},
        {"another key", "[S]\r\nA=1\r\n", "[S]\r\nC=1\r\n", true},
        {"another value", "[S]\r\nA=1\r\n", "[S]\r\nA=3\r\n", true},
        {"missing in both", "[T]\r\nA=1\r\n", "[T]\r\nA=2\r\n", false},
    };
    for (const SCase& c : aCases)
    {
        WriteTestFile("first.ini", c.pszFirst);
        WriteTestFile("second.ini", c.pszSecond);
        CRTestRunner runner;
        EXPECT_EQ(runner.bSectionDiffers("S", "D:\\tests\\first.ini", "D:\\tests\\second.ini"), c.bDiffers)
            << c.pszName;
    }
}

TEST_F(TestRunnerTest, EntriesAndReferenceFilesAreNamedFromTheBaseFolder)
{
    struct SKind
    {
        UINT nKind;
        const char* pszExtension;
    };
    const SKind aKinds[] = {{24, "lt"}, {29, "fm"}, {38, "quo"}, {40, "tc"}, {43, "err"}, {0, "org"}, {27, "org"}};
    for (const SKind& k : aKinds)
        EXPECT_EQ(CRTestRunner::strGetPrintExtension(k.nKind), CString(k.pszExtension)) << k.nKind;
    CRTestRunner runner;
    WritePrivateProfileString("Test", "Path", "C:\\tests\\", CKapApp::strGetIniPath(TRUE));
    WriteTestFile("base.test", "[Instructions]\r\nCommand=none\r\n");
    runner.vRunScript("D:\\tests\\base.test");
    EXPECT_EQ(runner.strGetEntryPath("roof.") + "kqp", CString("C:\\tests\\roof.kqp"));
    EXPECT_EQ(runner.strGetEntryPath("E:\\x\\roof."), CString("E:\\x\\roof."));
    EXPECT_EQ(CRTestRunner::strReplaceExtension("C:\\a\\roof.zqi", "org"), CString("C:\\a\\roof.org"));
    CStringArray arFiles;
    WriteTestFile("files.ini", "[Files]\r\nFile1=a.\r\nFile2=b.\r\nFile4=d.\r\n");
    CRTestRunner::vReadNumberedKeys("Files", "File%d", "D:\\tests\\files.ini", arFiles);
    ASSERT_EQ(arFiles.GetSize(), 2);
    EXPECT_EQ(arFiles[1], CString("b."));
}

TEST_F(TestRunnerTest, PrintsOfEveryKindAreComparedWithTheirReferences)
{
    WriteTestFile("roof.kqv", "package");
    auto* pDoc = dynamic_cast<CKapDoc*>(m_pApp->OpenDocumentFile("D:\\tests\\roof.kqv"));
    ASSERT_NE(pDoc, nullptr);
    CUIntArray arKinds;
    arKinds.Add(24);
    arKinds.Add(40);
    WriteTestFile("roof.lt", "");
    WriteTestFile("roof.tc", "");
    CRTestRunner runner;
    EXPECT_TRUE(runner.bComparePrints(arKinds, pDoc, "D:\\tests\\roof.uts", "D:\\tests\\roof."));
    EXPECT_EQ(ReadTestFile("roof.uts"), "");

    // A mismatch of the first kind still prints and compares the second.
    std::filesystem::remove(DrivePath("d/tests/roof.lt"));
    WriteTestFile("roof.tc", "a time case\n");
    EXPECT_FALSE(runner.bComparePrints(arKinds, pDoc, "D:\\tests\\roof.uts", "D:\\tests\\roof."));
    EXPECT_EQ(runner.strGetErrorText(), CString(": Could not open D:\\tests\\roof.lt\n"));
}

TEST_F(TestRunnerTest, SingleChecksOnTheActiveProjectReportInAMessageBox)
{
    // Without a project nothing runs and nothing is shown.
    pFrame()->SendMessage(WM_COMMAND, 33082);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());

    WriteTestFile("roof.kqv", "package");
    ASSERT_NE(m_pApp->OpenDocumentFile("D:\\tests\\roof.kqv"), nullptr);
    for (UINT nId : {33082u, 33094u, 33088u})
    {
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("", IDOK);
        pFrame()->SendMessage(WM_COMMAND, nId);
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u) << nId;
        EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, CString("No errors found")) << nId;
        EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].nType & MB_ICONMASK, UINT(MB_ICONINFORMATION)) << nId;
    }
}

TEST_F(TestRunnerTest, TheDesignOrderTestOpensEveryProjectOfItsFile)
{
    WriteTestFile("house.kqv", "package");
    WriteTestFile("Design.ini", "[house.kqv]\r\nCount=2\r\nSelected_1=\r\nDesign_1=\r\nSelected_2=\r\n"
                                "Design_2=a|b\r\n[gone.kqv]\r\nCount=1\r\n");
    // The opener tells about the missing project itself.
    CKvTestDriver::AnswerMessageBox("gone.kqv was not found.", IDOK);
    CKvTestDriver::AnswerMessageBox("", IDOK);
    pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_RUN_DESIGN_TEST);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[1].strText,
              CString(": Error in house.kqv : 2\n: Could not open D:\\tests\\gone.kqv\n"));
    EXPECT_EQ(CRTestRunner::s_nProjectCounter, 2);
    EXPECT_FALSE(m_pApp->m_bBatchMode);
    EXPECT_EQ(strStripBaseFolder("D:\\Tests\\Sub\\House.kqv", "d:\\tests\\"), CString("sub\\house.kqv"));
    EXPECT_EQ(strStripBaseFolder("E:\\House.kqv", "d:\\tests\\"), CString("e:\\house.kqv"));
}

TEST_F(TestRunnerTest, TheExportCommandWritesEachProjectsImportFileBesideIt)
{
    WriteTestFile("roof.kqv", "package");
    WriteTestFile("roof.kqi", "an old import file");
    WriteTestFile("export.test", "[Instructions]\r\nCommand=Export\r\n[Files]\r\nFile1=D:\\tests\\roof.kqv\r\n"
                                 "File2=D:\\tests\\gone.kqv\r\n");
    vSetTestFiles("export.test", "");
    CKvTestDriver::AnswerMessageBox("gone.kqv was not found.", IDOK);
    CKvTestDriver::AnswerMessageBox("", IDOK);
    pFrame()->SendMessage(WM_COMMAND, CMainFrame::ID_RUN_TEST_SCRIPT);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 2u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[1].strText, CString("export.test: Could not open D:\\tests\\gone.kqv\n"));
    // An empty project writes an empty script.
    EXPECT_EQ(ReadTestFile("roof.kqi"), "");
    EXPECT_EQ(CRTestRunner::s_nProjectCounter, 0);
}

} // namespace
