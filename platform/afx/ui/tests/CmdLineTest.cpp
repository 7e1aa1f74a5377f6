/*
 * Feeds argument lists to the command-line parser and checks the parameters it hands on and the
 * command, file and printer fields left in the info object. The parse helper supplies the program
 * name, and a recording subclass notes each parameter before the base class acts on it. The last
 * test converts single arguments directly.
 */
#include "platform/afx/ui/AfxCmdLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the parser hands on, as the program's own subclass sees it.
class CRecordingInfo : public CCommandLineInfo
{
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override
    {
        m_seen.push_back(CString(bFlag ? "flag:" : "word:") + pszParam + (bLast ? "!" : ""));
        // The base class derives the shell command and file name; without this call the FileOpen
        // check would fail.
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    }
    std::vector<CString> m_seen;
};

void parse(CCommandLineInfo& info, std::vector<const char*> args)
{
    // Fills the argv[0] slot, which is not reported as a parameter: three arguments give three
    // records.
    args.insert(args.begin(), "KapViewer");
    KvParseCommandLine((int)args.size(), const_cast<char**>(args.data()), info);
}

TEST(CommandLine, FlagsLoseTheirMarkerAndWordsStayInOrder)
{
    CRecordingInfo info;
    parse(info, {"-kapini=a.ini", "/r", "house.kqv"});
    ASSERT_EQ(info.m_seen.size(), 3u);
    EXPECT_STREQ(info.m_seen[0], "flag:kapini=a.ini");
    EXPECT_STREQ(info.m_seen[1], "flag:r");
    EXPECT_STREQ(info.m_seen[2], "word:house.kqv!");
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_STREQ(info.m_strFileName, "house.kqv");
}

TEST(CommandLine, ShellCommands)
{
    struct Row { std::vector<const char*> args; int nCommand; const char* pszFile; } rows[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"/p", "a.kqv"}, CCommandLineInfo::FilePrint, "a.kqv"},
        {{"/PT", "a.kqv", "Printer", "Driver", "Port"}, CCommandLineInfo::FilePrintTo, "a.kqv"},
        {{"-unknown"}, CCommandLineInfo::FileNew, ""},
    };
    for (const Row& r : rows) {
        CCommandLineInfo info;
        parse(info, r.args);
        EXPECT_EQ(info.m_nShellCommand, r.nCommand);
        EXPECT_STREQ(info.m_strFileName, r.pszFile);
    }
    CCommandLineInfo info;
    parse(info, {"/pt", "a.kqv", "Printer", "Driver", "Port"});
    EXPECT_STREQ(info.m_strPrinterName, "Printer");
    EXPECT_STREQ(info.m_strDriverName, "Driver");
    EXPECT_STREQ(info.m_strPortName, "Port");
}

// A host path on the command line reaches the program as a program path.
TEST(CommandLine, HostPathsBecomeProgramPaths)
{
    // Starts as TRUE so that the FALSE expected below must come from the call.
    BOOL bFlag = TRUE;
    CString s = KvCommandLineArgument("/tmp/job/house.kqv", bFlag);
    EXPECT_FALSE(bFlag);
    EXPECT_STREQ(s, "Z:\\tmp\\job\\house.kqv");
    s = KvCommandLineArgument("job/house.kqv", bFlag);
    EXPECT_FALSE(bFlag);
    EXPECT_STREQ(s, "job\\house.kqv");
    // A leading slash alone does not decide: this stays a flag, while "/tmp/job/house.kqv" became
    // a path.
    s = KvCommandLineArgument("/test=C:\\a.test", bFlag);
    EXPECT_TRUE(bFlag);
    EXPECT_STREQ(s, "test=C:\\a.test");
    // The two UTF-8 bytes C3 A4 come back as the single byte E4.
    s = KvCommandLineArgument("H\xc3\xa4us.kqv", bFlag);
    EXPECT_STREQ(s, "H\xe4us.kqv");
}

} // namespace
