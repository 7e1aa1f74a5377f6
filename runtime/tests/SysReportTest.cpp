// The system-information report: its INI sections as the profile functions
// read them back, and the folder listings appended after them.
#include "RuntimeTestSupport.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/CrashLog.h"
#include "runtime/Profile.h"
#include "dialogs/SysInfo.h"
#include "runtime/SysReport.h"

#include <regex>
#include <string>
#include <vector>

namespace {

// The names the settings resolver takes from the string table.
const char* kSettingNamesScript = R"(
strings
  62654 "Directories"
  62657 "System"
  62660 "Template"
  63095 "Exe"
  62640 "ENV"
end
)";

// Gives each test two settings files to take folders from and an old report to replace. Report()
// reads the written file as raw text, for order and layout, while Value() reads it through the
// profile functions, as a user of the INI sections would.
class SysReportTest : public RuntimeDrivesTest
{
protected:
    // The same file as DrivePath("c/temp/debug.txt"), which the helpers below use; the two must
    // stay in step.
    const CString m_strReport = "C:\\temp\\debug.txt";

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        // The script is loaded once per process and the handle is shared by all tests of this
        // fixture; only the setting of the handle is repeated for each test.
        static HINSTANCE s_h = [] {
            char err[256] = {};
            HINSTANCE h = KvLoadResourceScript("sysreporttest", kSettingNamesScript, err, sizeof(err));
            EXPECT_NE(h, nullptr) << err;
            return h;
        }();
        AfxSetResourceHandle(s_h);
        // The three folders differ in kind: one ends in a backslash, one is never created and one
        // has no backslash at the end. The listing has to give all three the same form of header.
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                      "[Directories]\r\nExe=C:\\kap\\exe\\\r\nSystem=C:\\kap\\missing\\\r\nTemplate=C:\\kap\\tpl\r\n");
        // ZOL5 names a file, of which the folder is listed, and ZOL2 holds two folders parted by a
        // semicolon. [envUK] is to be read like [ENV], [EnvNone] is empty, and [Other] must be
        // left out.
        WriteHostFile(DrivePath("c/settings/STELMARK.INI"),
                      "[ENV]\r\nZOL5=C:\\ZOL\\EXE\\zol.exe\r\nZOL2=C:\\zol\\sys2\\;c:\\zol\\sys3\r\n"
                      "[envUK]\r\nZOL2=C:\\zol\\uk\r\n[EnvNone]\r\n[Other]\r\nZOL2=C:\\zol\\other\r\n");
        WriteHostFile(DrivePath("c/temp/debug.txt"), "[Old]\r\nStale=1\r\n");
    }

    std::string Report() { return ReadHostFile(DrivePath("c/temp/debug.txt")); }
    std::string Value(const char* pszSection, const char* pszKey)
    {
        return std::string(strGetProfileString(pszSection, pszKey, "<none>", m_strReport));
    }
    static std::string Time(const std::filesystem::path& path)
    {
        // The file clock has its own epoch, so the time is converted to the system clock before it
        // becomes a time_t. The seconds are dropped by the format, as the listing shows minutes.
        const auto tFile = std::filesystem::last_write_time(path);
        const auto tSys = std::chrono::file_clock::to_sys(tFile);
        return std::string(strFormatTime(std::chrono::system_clock::to_time_t(tSys), "%Y-%m-%d %H:%M"));
    }
};

TEST_F(SysReportTest, SectionsDescribeTheMachine)
{
    vWriteSystemReport(m_strReport);
    const std::string strText = Report();
    EXPECT_EQ(strText.find("Stale"), std::string::npos) << "the old report is replaced";
    // rfind with position 0 can match only at the start, so this holds only if [Project] is the
    // very first section.
    EXPECT_EQ(strText.rfind("[Project]\r\nPath=<Unable to determine>\r\n", 0), 0u);
    // The name the version table gives this system: none for the systems
    // after those it lists, as this host's kernel release numbers are.
    CSysInfo info;
    // The expected name is collected on the running machine, because no fixed text would hold on
    // every host.
    info.vCollect();
    EXPECT_EQ(Value("OperatingSystem", "Name"), std::string((LPCTSTR)info.m_strWindowsName));
    for (const char* pszKey : {"MajorVersion", "MinorVersion", "Build", "ServicePack"})
        EXPECT_TRUE(std::regex_match(Value("OperatingSystem", pszKey), std::regex("[0-9]+"))) << pszKey;

    const std::regex drive("Fixed drive,Free space [0-9]+\\.[0-9]{2} GB,Total size [0-9]+\\.[0-9]{2} GB");
    EXPECT_TRUE(std::regex_match(Value("Drives", "C"), drive)) << Value("Drives", "C");
    EXPECT_TRUE(std::regex_match(Value("Drives", "Z"), drive)) << Value("Drives", "Z");
    // No key is written for a drive letter that is not there.
    EXPECT_EQ(Value("Drives", "D"), "<none>");

    EXPECT_TRUE(std::regex_match(Value("Graphics", "Resolution"), std::regex("[0-9]+ x [0-9]+")));
    EXPECT_TRUE(std::regex_match(Value("Graphics", "DPI"), std::regex("[0-9]+ DPI")));
    EXPECT_NE(Value("Graphics", "Primary adapter"), "<none>");

    EXPECT_TRUE(std::regex_match(Value("Memory", "MemoryLoad"), std::regex("[0-9]{1,3} %")));
    // The first digit may not be 0, so a figure that was never filled in fails here.
    for (const char* pszKey : {"ProcessMemoryUsage", "TotalPhysicalMemory", "AvailablePhysicalMemory",
                               "TotalVirtualMemory", "AvailableVirtualMemory"})
        EXPECT_TRUE(std::regex_match(Value("Memory", pszKey), std::regex("[1-9][0-9]* kB"))) << pszKey;
    EXPECT_GE(iGetProfileInt("CPU", "NumberOfCPU", 0, m_strReport), 1);
    EXPECT_TRUE(std::regex_match(Value("CPU", "Speed"), std::regex("[0-9]+MHz")));
    EXPECT_EQ(Value("InternetExplorer", "MajorVersion"), "0");
    EXPECT_TRUE(std::regex_match(Value("Login", "Administrator"), std::regex("[01]")));
}

TEST_F(SysReportTest, FoldersAreListedInOrderWithTheirFiles)
{
    // A subfolder without a dot in its name is searched, and one with a dot, like sub.v2, is not.
    WriteHostFile(DrivePath("c/kap/exe/Prog.EXE"), "12345");
    WriteHostFile(DrivePath("c/kap/exe/sub/a.dat"), "x");
    WriteHostFile(DrivePath("c/kap/exe/sub.v2/hidden.dat"), "x");
    WriteHostFile(DrivePath("c/zol/uk/notes.txt"), "abc");
    // Sparse: the size is what counts, not the space it takes.
    WriteHostFile(DrivePath("c/zol/uk/big.bin"), "");
    // 5 << 30 is 5368709120, more than 32 bits hold; a size cut to 32 bits would show as
    // 1073741824.
    std::filesystem::resize_file(DrivePath("c/zol/uk/big.bin"), 5ull << 30);
    // The attribute has to be set before the report is written, since the listing shows it as the
    // R in the file's line. It is put back once the text has been read.
    SetFileAttributes("C:\\zol\\uk\\notes.txt", FILE_ATTRIBUTE_READONLY);

    vWriteSystemReport(m_strReport);
    const std::string strText = Report();
    SetFileAttributes("C:\\zol\\uk\\notes.txt", FILE_ATTRIBUTE_NORMAL);

    // A block's header is the one bracketed line after an empty line.
    std::vector<std::string> headers;
    // Starts as a non-empty line, so that the report's first line, [Project], is not taken for a
    // folder header.
    std::string strPrevious = "-";
    for (size_t nStart = 0, nAt; (nAt = strText.find("\r\n", nStart)) != std::string::npos; nStart = nAt + 2)
    {
        std::string strLine = strText.substr(nStart, nAt - nStart);
        if (strPrevious.empty() && strLine.size() > 2 && strLine.front() == '[' && strLine.back() == ']')
            headers.push_back(strLine.substr(1, strLine.size() - 2));
        strPrevious = strLine;
    }
    // The folders of [Directories] come first, then those of the ENV sections, in the order of
    // their keys in the files. All are in capitals without a backslash at the end, and a folder
    // that does not exist still gets its header.
    EXPECT_EQ(headers, (std::vector<std::string> {"C:\\KAP\\EXE", "C:\\KAP\\MISSING", "C:\\KAP\\TPL",
                                                   "C:\\ZOL\\EXE", "C:\\ZOL\\SYS2", "C:\\ZOL\\SYS3",
                                                   "C:\\ZOL\\UK"}));

    auto Block = [&](const std::string& strFolder) {
        size_t nAt = strText.find("\r\n[" + strFolder + "]\r\n");
        EXPECT_NE(nAt, std::string::npos) << strFolder;
        // Skips the whole header line: two line ends of 2 characters and two brackets make 6
        // beside the name.
        nAt += strFolder.size() + 6;
        // File lines start with blanks: the next bracket at a line start
        // is the next block's header.
        size_t nEnd = strText.find("\r\n[", nAt);
        // The match begins at the empty line before the next header, so a block without files
        // comes out as an empty string. The last block runs to the end of the text.
        return strText.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
    };
    const std::string strExe = Block("C:\\KAP\\EXE");
    EXPECT_NE(strExe.find("  " + Time(DrivePath("c/kap/exe/Prog.EXE")) + " "), std::string::npos) << strExe;
    // The size is right-aligned in ten places after one blank, and the name is padded to 21:
    // "Prog.EXE" has 8 characters and 13 blanks, "sub\a.dat" below 9 and 12.
    EXPECT_TRUE(std::regex_search(strExe, std::regex("  [0-9-]{10} [0-9:]{5} .... {6}    5 bytes Prog.EXE {13}\r\n")))
        << strExe;
    EXPECT_TRUE(std::regex_search(strExe, std::regex(" {9}1 bytes sub\\\\a\\.dat {12}\r\n"))) << strExe;
    EXPECT_EQ(strExe.find("hidden.dat"), std::string::npos);
    EXPECT_EQ(Block("C:\\KAP\\MISSING"), "");

    const std::string strUk = Block("C:\\ZOL\\UK");
    // Ten digits fill the size column completely, so just the one parting blank is left before
    // them.
    EXPECT_NE(strUk.find(" 5368709120 bytes big.bin"), std::string::npos) << strUk;
    EXPECT_TRUE(std::regex_search(strUk, std::regex(" ...R {10}3 bytes notes\\.txt"))) << strUk;
    // The folder C:\zol\other would be written in capitals, hence the search for "OTHER".
    EXPECT_EQ(strText.find("OTHER"), std::string::npos);
}

TEST_F(SysReportTest, ListingNeedsAnExistingReport)
{
    WriteHostFile(DrivePath("c/list/a.txt"), "abc");
    // The listing only appends: when the report is not there, it must not create it.
    vListFolder("C:\\list\\\\", "C:\\temp\\none.txt", true, "", nullptr);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/temp/none.txt")));
    WriteHostFile(DrivePath("c/temp/list.txt"), "head");
    // Both backslashes at the end of the folder are dropped in the header. The old text "head" has
    // no line end, and one is put between it and the header.
    vListFolder("C:\\list\\\\", "C:\\temp\\list.txt", false, "", nullptr);
    const std::string strText = ReadHostFile(DrivePath("c/temp/list.txt"));
    EXPECT_EQ(strText.substr(0, 19), "head\r\n[C:\\LIST]\r\n  ");
    EXPECT_EQ(strText.substr(strText.size() - 40), "         3 bytes a.txt                \r\n");
}

} // namespace
