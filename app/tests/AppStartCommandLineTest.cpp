// The program's command line: its own switches (names in any case, values
// after the first "="), what reaches the framework's parser, and the
// switches of the command texts the main frame passes on.
#include "app/CommandLine.h"
#include "app/KapApp.h"

#include "platform/win32/WinPath.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Application objects read the application INI: keep them in a fresh drive.
class AppStartCommandLine : public RuntimeDrivesTest
{
};

// One row of the switch table, filled by position, so a new field goes at the end. The defaults
// are what a start without that switch must show; a row spells out just the fields up to the last
// one it changes.
struct SCmdLineCase
{
    const char* pszName;
    // Without the program's name, which vParseArgs puts in front.
    std::vector<const char*> aArgs;
    const char* pszWords;  // joined with "|"
    int nShellCommand;
    const char* pszFileName;
    const char* pszBatchFolder = "";
    int nCNC = 0;
    const char* pszTestScript = "";
    bool bRestore = false;
    bool bNoGuide = false;
    const char* pszAppIni = "KapViewer.ini";
    const char* pszResourceLibrary = "";
    const char* pszZolLanguage = "";
};

// Flattens a word list so that a row can hold it as one literal: the bar goes in front of each
// word but the first, so "t.kqt" and "n.kqp" give "t.kqt|n.kqp" and an empty list gives "".
std::string strJoin(const CStringArray& ar)
{
    std::string s;
    for (INT_PTR i = 0; i < ar.GetSize(); ++i)
        s += (i ? "|" : "") + std::string((LPCTSTR)ar[i]);
    return s;
}

// The arguments after the program's name, as the framework hands them over.
void vParseArgs(const std::vector<const char*>& aArgs, CRCmdLineInfo& info)
{
    // The parser takes the char** shape of main, hence the casts. The vector borrows the literals'
    // pointers and copies no text, so the arguments have to outlive the call.
    std::vector<char*> argv = {const_cast<char*>("KapViewer")};
    for (const char* psz : aArgs)
        argv.push_back(const_cast<char*>(psz));
    // No null pointer closes the array here; the count is what bounds it, and it includes the
    // program's name.
    KvParseCommandLine(int(argv.size()), argv.data(), info);
}

TEST_F(AppStartCommandLine, SwitchesWordsAndWhatTheFrameworkSees)
{
    const int nNew = CCommandLineInfo::FileNew, nOpen = CCommandLineInfo::FileOpen;
    // A value runs from the first "=" to the second: "/kapini=a.ini=b" gives "a.ini". In the
    // "-pt=x" row the framework still sees its own "pt" switch, so the command is print-to with
    // a.kqv as the file, while "prn" stays among the words.
    const SCmdLineCase aCases[] = {
        {"no arguments", {}, "", nNew, ""},
        {"a file opens", {"C:\\jobs\\Barn.kqv"}, "C:\\jobs\\Barn.kqv", nOpen, "C:\\jobs\\Barn.kqv"},
        {"a switch after the file keeps the open", {"a.kqv", "-r"}, "a.kqv", nOpen, "a.kqv", "", 0, "", true},
        {"ini switch in capitals", {"-KAPINI=my.ini"}, "", nNew, "", "", 0, "", false, false, "my.ini"},
        {"ini value ends at the second =", {"/kapini=a.ini=b"}, "", nNew, "", "", 0, "", false, false, "a.ini"},
        {"language without a dot gets .dll", {"-kaplang=Brel_FR"}, "", nNew, "", "", 0, "", false, false,
         "KapViewer.ini", "Brel_FR.dll"},
        {"language with a dot stays", {"-kaplang=Brel.res"}, "", nNew, "", "", 0, "", false, false, "KapViewer.ini",
         "Brel.res"},
        {"language without a value is no language", {"-kaplang"}, "", nNew, ""},
        {"truss program language", {"-ZolLang=fr"}, "", nNew, "", "", 0, "", false, false, "KapViewer.ini", "", "fr"},
        {"zollang alone reaches the framework", {"-zollang"}, "", nNew, ""},
        {"folder batch", {"-t:C:\\jobs"}, "", nNew, "", "C:\\jobs", 0},
        {"t: alone is no batch", {"-t:"}, "", nNew, ""},
        {"production batch", {"/tCNC:C:\\cnc"}, "", nNew, "", "C:\\cnc", 1},
        {"test script value ends at the second =", {"-test=C:\\s.txt=x", "-output=C:\\o.txt"}, "", nNew, "", "", 0,
         "C:\\s.txt"},
        {"restore and no guide", {"-R", "-NoGuide"}, "", nNew, "", "", 0, "", true, true},
        {"print switch keeps the framework's meaning", {"-p", "a.kqv"}, "a.kqv", CCommandLineInfo::FilePrint,
         "a.kqv"},
        {"values of unknown switches are dropped", {"-pt=x", "a.kqv", "prn"}, "a.kqv|prn",
         CCommandLineInfo::FilePrintTo, "a.kqv"},
        {"template and project", {"t.kqt", "kitID=12", "n.kqp"}, "t.kqt|kitID=12|n.kqp", nOpen, "t.kqt"},
    };
    for (const SCmdLineCase& c : aCases)
    {
        // A new application for each row, because the INI name and the languages are stored in it,
        // not in info, and would carry over into the next row.
        CKapApp app;
        CRCmdLineInfo info(&app);
        vParseArgs(c.aArgs, info);

        // The words keep everything that is no switch, in the order given. "kitID=12" is still
        // among them at this stage.
        EXPECT_EQ(strJoin(info.m_arWords), c.pszWords) << c.pszName;
        EXPECT_EQ(int(info.m_nShellCommand), c.nShellCommand) << c.pszName;
        // The file is the first word even where more follow: "t.kqt kitID=12 n.kqp" gives "t.kqt".
        EXPECT_EQ(info.m_strFileName, CString(c.pszFileName)) << c.pszName;
        EXPECT_EQ(info.m_strBatchFolder, CString(c.pszBatchFolder)) << c.pszName;
        // Both batch switches fill the same folder field, so this number is what tells them apart:
        // 0 after "-t:C:\jobs", 1 after "/tCNC:C:\cnc".
        EXPECT_EQ(info.m_nCNC, c.nCNC) << c.pszName;
        EXPECT_EQ(info.m_strTestScript, CString(c.pszTestScript)) << c.pszName;
        EXPECT_EQ(info.m_bRestoreDocuments != 0, c.bRestore) << c.pszName;
        EXPECT_EQ(info.m_bNoGuide != 0, c.bNoGuide) << c.pszName;
        EXPECT_EQ(app.strGetIniName(CKapApp::INI_APPLICATION), CString(c.pszAppIni)) << c.pszName;
        EXPECT_EQ(app.strGetResourceLibrary(), CString(c.pszResourceLibrary)) << c.pszName;
        EXPECT_EQ(app.m_strZolLanguage, CString(c.pszZolLanguage)) << c.pszName;
    }
}

TEST_F(AppStartCommandLine, TheQSwitchStartsTheProgramHidden)
{
    // The switch counts in either case and on either side of the file, but it must be the whole
    // switch: "-qx" does not hide the program, nor does a path that ends in q.
    const struct
    {
        std::vector<const char*> aArgs;
        bool bHidden;
        const char* pszFileName;
    } aCases[] = {
        {{"-q", "C:\\jobs\\Barn.kqv"}, true, "C:\\jobs\\Barn.kqv"},
        {{"C:\\jobs\\Barn.kqv", "/Q"}, true, "C:\\jobs\\Barn.kqv"},
        {{"-qx"}, false, ""},
        {{"C:\\jobs\\q"}, false, "C:\\jobs\\q"},
    };
    for (const auto& c : aCases)
    {
        CKapApp app;
        CRCmdLineInfo info(&app);
        vParseArgs(c.aArgs, info);
        // The flag lands in the application object, not in info. A row is named by its first
        // argument, so it needs at least one.
        EXPECT_EQ(app.bHiddenStart != 0, c.bHidden) << c.aArgs[0];
        EXPECT_EQ(info.m_strFileName, CString(c.pszFileName)) << c.aArgs[0];
    }
}

TEST_F(AppStartCommandLine, IniSwitchesMarkTheirNameAndTheApplicationIniBecomesTheProfile)
{
    CKapApp app;
    CRCmdLineInfo info(&app);
    char* argv[] = {const_cast<char*>("KapViewer"), const_cast<char*>("-kapini=C:\\cfg\\mine.ini"),
                    const_cast<char*>("-ZOLSETUPINI=zs.ini")};
    // The count covers the program's name and the two switches; keep it in step with argv.
    KvParseCommandLine(3, argv, info);
    // The mark is kept per INI kind: the two kinds named on the command line have it, the other
    // two do not.
    EXPECT_TRUE(app.bIniNameFromCommandLine(CKapApp::INI_APPLICATION));
    EXPECT_TRUE(app.bIniNameFromCommandLine(CKapApp::INI_ZOL_SETUP));
    EXPECT_FALSE(app.bIniNameFromCommandLine(CKapApp::INI_SETUP));
    EXPECT_FALSE(app.bIniNameFromCommandLine(CKapApp::INI_ZOL));
    EXPECT_EQ(app.strGetIniName(CKapApp::INI_ZOL_SETUP), CString("zs.ini"));
    // A kind without a switch keeps its built-in name.
    EXPECT_EQ(app.strGetIniName(CKapApp::INI_ZOL), CString("STELMARK.INI"));
    ASSERT_NE(app.m_pszProfileName, nullptr);
    // The framework's own profile calls read and write through this name, so they must follow the
    // INI given on the command line.
    EXPECT_STREQ(app.m_pszProfileName, "C:\\cfg\\mine.ini");
}

// A second start hands its command line to the running copy, which works in
// another folder: every file word goes with its full path, switches as they
// were typed.
TEST_F(AppStartCommandLine, TheHandedOverCommandLineNamesFilesByTheirFullPaths)
{
    const std::filesystem::path folder = m_root / "work" / "sub";
    std::filesystem::create_directories(folder);
    // The current folder belongs to the whole process. It is put back at the end, or later tests
    // would run inside this test's temporary drive.
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const std::string strHere = KvToProgramPath(folder.c_str());
    const std::string strParent = KvToProgramPath((m_root / "work").c_str());
    // A leading slash alone does not make a switch: "/tmp/job/house.kqv" is a file and goes to
    // drive Z:, "/r" stays as typed. A path with a space is quoted as a whole. In the last row the
    // two UTF-8 bytes c3 a4 become the single byte e4 of the program's ANSI text.
    const struct
    {
        std::vector<const char*> aArgs;
        std::string strHandedOver;
    } aCases[] = {
        {{"house.kqv"}, strHere + "\\house.kqv"},
        {{"samples/lhip.kqv"}, strHere + "\\samples\\lhip.kqv"},
        {{"../house.kqz"}, strParent + "\\house.kqz"},
        {{"north house/a.kqv"}, "\"" + strHere + "\\north house\\a.kqv\""},
        {{"/tmp/job/house.kqv"}, "Z:\\tmp\\job\\house.kqv"},
        {{"C:\\jobs\\Barn.kqv"}, "C:\\jobs\\Barn.kqv"},
        {{"-nologo", "a.kqv", "/r"}, "-nologo " + strHere + "\\a.kqv /r"},
        {{"H\xc3\xa4us.kqv"}, strHere + "\\H\xe4us.kqv"},
    };
    for (const auto& c : aCases)
    {
        std::vector<char*> aArgv = {const_cast<char*>("KapViewer")};
        for (const char* psz : c.aArgs)
            aArgv.push_back(const_cast<char*>(psz));
        const CString strLine = strHandOverCommandLine(int(aArgv.size()), aArgv.data());
        EXPECT_EQ(std::string((LPCTSTR)strLine), c.strHandedOver) << c.aArgs[0];
    }
    std::filesystem::current_path(old);
}

TEST_F(AppStartCommandLine, CommandTextSwitchesAreReadFromTheEnd)
{
    struct SCase
    {
        const char* pszText;
        const char* pszWords;
        bool bMacro, bNoGuide, bQuiet;
        const char* pszMacro;
    };
    // Flags may stand at either end of the text. With "/I" the last word is taken out as the macro
    // file, so three words leave two; "/i" alone sets the flag with no file. "/Q" is removed from
    // the words although it does not make the run quiet.
    const SCase aCases[] = {
        {"t.kqt n.kqp", "t.kqt|n.kqp", false, false, false, ""},
        {"\"C:\\My Jobs\\t.kqt\" n.kqp /q /noguide", "C:\\My Jobs\\t.kqt|n.kqp", false, true, true, ""},
        {"/I t.kqt n.kqp C:\\m.mac", "t.kqt|n.kqp", true, false, false, "C:\\m.mac"},
        {"n.kqp /Q", "n.kqp", false, false, false, ""},  // only a small q is quiet
        {"/i", "", true, false, false, ""},
        // Only a pair of quotes joins words; an empty pair is no word, and a
        // quote left alone is a character of its word.
        {"\"\" n.kqp", "n.kqp", false, false, false, ""},
        {"\"C:\\My Jobs\\t.kqt n.kqp", "\"C:\\My|Jobs\\t.kqt|n.kqp", false, false, false, ""},
    };
    for (const SCase& c : aCases)
    {
        // Fresh for each row, so flags found in one text cannot show up in the next.
        CRCommandText cmd;
        vParseCommandText(c.pszText, cmd);
        EXPECT_EQ(strJoin(cmd.arWords), c.pszWords) << c.pszText;
        EXPECT_EQ(cmd.bMacro, c.bMacro) << c.pszText;
        EXPECT_EQ(cmd.bNoGuide, c.bNoGuide) << c.pszText;
        EXPECT_EQ(cmd.bQuiet, c.bQuiet) << c.pszText;
        EXPECT_EQ(cmd.strMacroFile, CString(c.pszMacro)) << c.pszText;
    }

    // This application never went through InitInstance; the check is about which flags outlive the
    // call.
    CKapApp app;
    app.vRunCommandText("/i /q /noguide t.kqt n.kqp run.mac");
    // The guide flag waits for the main frame; quiet and macro end with the
    // text's job.
    EXPECT_TRUE(app.m_bNoGuide);
    EXPECT_FALSE(app.m_bQuiet);
    EXPECT_TRUE(app.m_strMacroFile.IsEmpty());
}

} // namespace
