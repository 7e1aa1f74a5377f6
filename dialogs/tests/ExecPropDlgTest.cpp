// External programs: expansion of the project's folder and name, the
// argument vector that keeps every name in its own argument, the stored
// list, and the settings dialog.
#include "ControlTestSupport.h"

#include "dialogs/EqualCantDlg.h"
#include "dialogs/ExecPropDlg.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProcess.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Just the templates and strings these tests need. The control numbers must match those the dialog
// classes use, and string 64922 supplies the error text compared further down.
const char* kExecScript = R"(
dialog 611 "Settings program"
  list 1073
  edit 1180
  edit 1238
  button 1050 "&Browse..."
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 502 ""
  edit 1400
  edit 1497
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 970 "" child
end

strings
  33047 "Calculate overhang."
  65412 "&Customize..."
  64919 "Program (*.exe)|*.exe|All files (*.*)|*.*||"
  64922 "Error when trying to start %s.\nError code: %d"
end
)";

class ExecPropTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("execprop", kExecScript);
    }
    // Stores the command line as written. Placeholders and quotes are dealt with only when the
    // program is expanded or started.
    static CRExecProg Prog(const char* pszLabel, const char* pszCommand)
    {
        CRExecProg prog;
        prog.m_strLabel = pszLabel;
        prog.m_strCommandLine = pszCommand;
        return prog;
    }
};

TEST_F(ExecPropTest, CommandLineSplitsIntoProgramAndArguments)
{
    struct Case
    {
        const char* pszCommand;
        const char* pszProgram;
        const char* pszArguments;
    };
    // %p is the project's folder without a closing backslash and %f its name without extension;
    // capitals work too. For D:\Jobs\A12.kqp, "%p\%f" becomes D:\Jobs\A12. A quoted program loses
    // its quotes and the arguments keep the blank that followed it, while an unquoted one is cut
    // at the first blank, which is dropped. If the closing quote is missing, the line is treated
    // as unquoted and the opening quote stays in the program name.
    const Case cases[] = {
        {"\"C:\\Tools\\viewer.exe\" %p\\%f", "C:\\Tools\\viewer.exe", " D:\\Jobs\\A12"},
        {"  notepad.exe %P\\%F.txt  ", "notepad.exe", "D:\\Jobs\\A12.txt"},
        {"calc.exe", "calc.exe", ""},
        {"\"C:\\Only quote.exe", "\"C:\\Only", "quote.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCommand);
        CString strProgram, strArguments;
        Prog("", c.pszCommand).vExpand("D:\\Jobs\\A12.kqp", strProgram, strArguments);
        EXPECT_EQ(strProgram, CString(c.pszProgram));
        EXPECT_EQ(strArguments, CString(c.pszArguments));
    }
}

TEST_F(ExecPropTest, ProjectNamesStayInsideTheArgumentTheyWereWrittenInto)
{
    CStringArray arArgs;
    // The words are those of the command as written: program, -in, %p\%f.kqp and %f make four
    // arguments. Blanks and quotes that come in with the project's path must not split them
    // further, so the third argument is the full path again.
    Prog("", "\"C:\\Tools\\viewer.exe\" -in %p\\%f.kqp %f")
        .vExpandArguments("D:\\My Jobs; rm -rf\\A \"b\" $(id).kqp", arArgs);
    ASSERT_EQ(arArgs.GetSize(), 4);
    EXPECT_EQ(arArgs[0], CString("C:\\Tools\\viewer.exe"));
    EXPECT_EQ(arArgs[1], CString("-in"));
    EXPECT_EQ(arArgs[2], CString("D:\\My Jobs; rm -rf\\A \"b\" $(id).kqp"));
    EXPECT_EQ(arArgs[3], CString("A \"b\" $(id)"));
}

TEST_F(ExecPropTest, QuotedArgumentsSplitBackUnchanged)
{
    // The hard cases are backslashes next to a quote. In "trail\" the last backslash would turn
    // the closing quote into a literal one unless it is doubled, and the argument would run on.
    for (const char* psz : {"plain", "with blank", "", "quote\"inside", "trail\\", "C:\\dir with\\", "a\\\\\"b",
                            "tab\there", "$(id);ls"}) {
        SCOPED_TRACE(psz);
        const CString strLine = "prog.exe " + strQuoteArgument(psz);
        const std::vector<std::string> args = KvCommandLineToArgv(strLine);
        // The program and exactly one argument: a blank or tab that got out of the quotes would
        // give three.
        ASSERT_EQ(args.size(), 2u);
        EXPECT_EQ(args[1], std::string(psz));
    }
}

TEST_F(ExecPropTest, AFolderWithShellSyntaxRunsNothingButTheProgram)
{
    if (!std::filesystem::exists("/usr/bin/touch"))
        GTEST_SKIP() << "no touch on this host";
    // The program gets the project's path in its Windows form and makes a
    // file of exactly that name in the working folder: one argument, and no
    // command of the folder's name ever runs.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder belongs to the whole process, so the old one is kept to be restored for
    // the tests that follow.
    const std::filesystem::path work = m_root / "work";
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    const CRExecProg prog = Prog("", "Z:\\usr\\bin\\touch \"%p\\%f.out\"");
    const INT_PTR nResult = prog.nStart("D:\\a;touch pwned;$(touch pwned2)\\job.kqp");
    const std::filesystem::path made = work / "D:\\a;touch pwned;$(touch pwned2)\\job.out";
    // nStart returns without waiting for the program to finish, so the file is polled for: 300
    // rounds of 10 ms, at most about 3 seconds.
    for (int i = 0; i < 300 && !std::filesystem::exists(made); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Leaves time for any further file to appear before the folder is listed, since the test also
    // claims that there is only one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work))
        names.push_back(entry.path().filename().string());
    // Restored before the checks, because a failing ASSERT would leave the test at once and skip
    // it.
    std::filesystem::current_path(previous);
    // By the convention of the Windows shell calls, a result above 32 means started and anything
    // up to 32 is an error code.
    EXPECT_GT(nResult, 32);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "D:\\a;touch pwned;$(touch pwned2)\\job.out");
}

TEST_F(ExecPropTest, AProgramThatCannotStartIsReportedWithItsArguments)
{
    const struct
    {
        const char* pszCommand;
        const char* pszShown;
    } aCases[] = {
        {"C:\\missing\\tool.exe %f", "C:\\missing\\tool.exe A12"},
        {"\"C:\\missing\\my tool.exe\" -v %p", "C:\\missing\\my tool.exe -v D:\\Jobs"},
        {"C:\\missing\\tool.exe", "C:\\missing\\tool.exe"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCommand);
        // Drops the message boxes recorded in the previous round, so the count of one below
        // belongs to this case alone.
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("Error when trying to start", IDOK);
        EXPECT_FALSE(bStartExtProg(Prog("x", c.pszCommand), "D:\\Jobs\\A12.kqp"));
        ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
        const CString strText = CKvTestDriver::MessageBoxes()[0].strText;
        // The message shows the program and its expanded arguments without the quotes of the
        // command: "C:\missing\my tool.exe" -v %p appears as C:\missing\my tool.exe -v D:\Jobs.
        const CString strStart = CString("Error when trying to start ") + c.pszShown + ".\nError code: ";
        EXPECT_STREQ(strText.Left(strStart.GetLength()), strStart);
        EXPECT_LE(atoi(strText.Mid(strStart.GetLength())), 32) << "a failure's code follows";
    }
}

TEST_F(ExecPropTest, MenuTextFallsBackToTheCommandLine)
{
    EXPECT_EQ(Prog("Viewer", "v.exe").strGetMenuText(), CString("Viewer"));
    // The fallback is the raw command line, with %p not expanded.
    EXPECT_EQ(Prog("", "v.exe %p").strGetMenuText(), CString("v.exe %p"));
}

TEST_F(ExecPropTest, SavedListIsReadBackAtMostFiveEntries)
{
    CRExecProgArray arProgs;
    arProgs.push_back(Prog("Viewer", "\"C:\\v.exe\" %p"));
    arProgs.push_back(Prog("", "calc.exe"));
    vSaveExtProgs(arProgs);
    const std::string strIni = AppIniText();
    // Prog_No holds the count and the entries are numbered from 1, each as label, bar, command
    // line. The command's own quotes are stored unchanged.
    EXPECT_NE(strIni.find("Prog_No=2"), std::string::npos);
    EXPECT_NE(strIni.find("Prog_1=Viewer|\"C:\\v.exe\" %p"), std::string::npos);
    EXPECT_NE(strIni.find("Prog_2=|calc.exe"), std::string::npos);

    CRExecProgArray arRead;
    vLoadExtProgs(arRead);
    ASSERT_EQ(arRead.size(), 2u);
    EXPECT_EQ(arRead[0].m_strCommandLine, CString("\"C:\\v.exe\" %p"));
    EXPECT_EQ(arRead[1].m_strLabel, CString(""));

    // Two entries plus five make seven, of which five come back. arRead enters the second load
    // with two entries and still ends with five in all.
    for (int i = 0; i < 5; ++i)
        arProgs.push_back(Prog("more", "m.exe"));
    vSaveExtProgs(arProgs);
    vLoadExtProgs(arRead);
    EXPECT_EQ(arRead.size(), 5u);
}

TEST_F(ExecPropTest, DialogEditsEveryEntryAndWritesBackOnlyAtOk)
{
    CRExecProgArray arProgs;
    arProgs.push_back(Prog("One", "one.exe"));
    arProgs.push_back(Prog("Two", "two.exe"));
    CKvTestDriver::AnswerDialog(611, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCount(1073), 2);
        // The list names entries by position, counted from 1, so index 1 reads "Program 2" and not
        // the label "Two".
        EXPECT_EQ(s.GetItemText(1073, 1), CString("Program 2"));
        EXPECT_EQ(s.GetSelection(1073), 0);
        EXPECT_EQ(s.GetText(1180), CString("One"));
        s.SetText(1180, "First");
        EXPECT_TRUE(s.Select(1073, 1));
        EXPECT_EQ(s.GetText(1238), CString("two.exe"));
        s.SetText(1238, "\"C:\\x.exe\" %f");
        // Changing the selection must store the edited fields in the dialog's working copy first.
        // Coming back to entry 0 shows "First", yet Cancel leaves the caller's array at "One".
        EXPECT_TRUE(s.Select(1073, 0));
        EXPECT_EQ(s.GetText(1180), CString("First"));
        s.Cancel();
    });
    {
        // The block ends this dialog before a second one is made on the same array.
        CRExecPropDlg dlg(&arProgs);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(arProgs[0].m_strLabel, CString("One"));

    CKvTestDriver::AnswerDialog(611, [](CKvDialogScript& s) {
        s.SetText(1180, "First");
        s.Select(1073, 1);
        // No selection change follows this edit, so OK itself has to take over the fields of the
        // entry on show.
        s.SetText(1238, "\"C:\\x.exe\" %f");
        s.Ok();
    });
    CRExecPropDlg dlg(&arProgs);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(arProgs.size(), 2u);
    EXPECT_EQ(arProgs[0].m_strLabel, CString("First"));
    EXPECT_EQ(arProgs[1].m_strCommandLine, CString("\"C:\\x.exe\" %f"));
}

TEST_F(ExecPropTest, BrowseQuotesTheChosenProgram)
{
    // The test's drives/c folder stands for drive C:, so this is the C:\Tools\my tool.exe chosen
    // below.
    WriteHostFile(m_root / "drives" / "c" / "Tools" / "my tool.exe", "MZ");
    CRExecProgArray arProgs;
    arProgs.push_back(Prog("One", "\"C:\\Old\\old.exe\" -x"));
    CKvTestDriver::AnswerDialog(611, [](CKvDialogScript& s) {
        // Has to be registered before the click on Browse, because that click runs the file dialog
        // to its end before it returns.
        CKvTestDriver::AnswerDialog(32513, [](CKvDialogScript& f) {
            EXPECT_NE(f.GetText(1152).Find("old.exe"), -1);
            f.SetText(1152, "C:\\Tools\\my tool.exe");
            f.Ok();
        });
        s.Click(1050);
        // The path contains a blank and is quoted so that it splits as one program name. The
        // choice replaces the whole command line, so the old -x is gone.
        EXPECT_EQ(s.GetText(1238), CString("\"C:\\Tools\\my tool.exe\""));
        s.Ok();
    });
    CRExecPropDlg dlg(&arProgs);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(arProgs[0].m_strCommandLine, CString("\"C:\\Tools\\my tool.exe\""));
}

TEST_F(ExecPropTest, OverhangValuesAcceptADecimalComma)
{
    CKvTestDriver::AnswerDialog(502, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Calculate overhang"));
        EXPECT_EQ(s.GetText(1400), CString("450"));
        EXPECT_EQ(s.GetText(1497), CString("120"));
        s.SetText(1400, "612,5");
        s.SetText(1497, "97,25");
        s.Ok();
    });
    CREqualCantDlg dlg;
    // The overhang is kept as text and the chord depth as a number. A decimal comma must therefore
    // end as a point in the first, "612,5" to "612.5", and be parsed in the second, "97,25" to
    // 97.25.
    dlg.m_strCantilever = "450";
    dlg.m_dTopChordDepth = 120.0;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strCantilever, CString("612.5"));
    EXPECT_DOUBLE_EQ(dlg.m_dTopChordDepth, 97.25);
}

TEST_F(ExecPropTest, OverhangValuesKeepTheirPrecisionBehindTheRoundedDisplay)
{
    CKvTestDriver::AnswerDialog(502, [](CKvDialogScript& s) {
        EXPECT_EQ(s.GetText(1400), CString("450.13"));
        EXPECT_EQ(s.GetText(1497), CString("97.26"));
        s.Ok();
    });
    CREqualCantDlg dlg;
    // The fields show two decimals: 450.125 as 450.13 and 97.256 as 97.26. Reading untouched
    // fields back at OK would store the rounded figures, so the original values must survive.
    dlg.m_strCantilever = "450.125";
    dlg.m_dTopChordDepth = 97.256;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strCantilever, CString("450.125"));
    EXPECT_DOUBLE_EQ(dlg.m_dTopChordDepth, 97.256);
}

} // namespace
