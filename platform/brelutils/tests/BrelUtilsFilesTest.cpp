// The utility library's file and folder services.
#include "platform/brelutils/BrelUtilsFiles.h"

#include "platform/afx/AfxColl.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

TEST(BrelUtilsFiles, JobAndHashedFolderNames)
{
    // The name is that of the folder right above the file. A file in the drive's root or without a
    // folder gives an empty name.
    const std::pair<const char*, const char*> aJobs[] = {
        {"C:\\jobs\\Barn\\Barn.kqp", "Barn"}, {"Barn\\Barn.kqp", "Barn"}, {"C:\\Barn.kqp", ""}, {"Barn.kqp", ""}};
    for (const auto& c : aJobs)
        EXPECT_EQ(GetJobFolderName(c.first), CString(c.second)) << c.first;

    const CString strHash = GetHashedFolderName("C:\\Jobs\\Barn");
    EXPECT_EQ(strHash.GetLength(), 16);
    // SpanIncluding returns the leading run of characters from the set, so equality means that the
    // whole name is lowercase hex.
    EXPECT_EQ(strHash.SpanIncluding("0123456789abcdef"), strHash);
    EXPECT_EQ(GetHashedFolderName("c:\\jobs\\barn\\"), strHash);  // one folder, one name
    EXPECT_NE(GetHashedFolderName("C:\\Jobs\\Shed"), strHash);
}

// Setting values name folders through %VAR%; an unknown name stays as it
// is, and the in-place form refuses a buffer the expansion does not fit.
TEST(BrelUtilsFiles, EnvironmentVariablesAreExpandedInBothForms)
{
    ::setenv("KV_TEST_JOBS", "D:\\Jobs", 1);
    ::unsetenv("KV_TEST_NONE");
    const std::pair<const char*, const char*> aCases[] = {
        {"%KV_TEST_JOBS%\\Barn", "D:\\Jobs\\Barn"},
        {"%KV_TEST_NONE%\\Barn", "%KV_TEST_NONE%\\Barn"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ReplaceEnvironmentVariables(CString(c.first)), CString(c.second));
        // The in-place form overwrites its input, so each case is copied into a buffer with room
        // for its result.
        char sz[64];
        strcpy(sz, c.first);
        EXPECT_TRUE(ReplaceEnvironmentVariables(sz, int(sizeof(sz))));
        EXPECT_STREQ(sz, c.second);
    }
    // The name fits the buffer, what it stands for does not: the text stays.
    ::setenv("KV_TEST_LONG", "D:\\Jobs\\A long folder name", 1);
    // 14 characters and the terminator fit into 16 bytes, the 26 characters of the expansion do
    // not.
    char szTight[16];
    strcpy(szTight, "%KV_TEST_LONG%");
    EXPECT_FALSE(ReplaceEnvironmentVariables(szTight, int(sizeof(szTight))));
    EXPECT_STREQ(szTight, "%KV_TEST_LONG%");
    EXPECT_FALSE(ReplaceEnvironmentVariables(szTight, 0));
    ::unsetenv("KV_TEST_LONG");
    ::unsetenv("KV_TEST_JOBS");
}

TEST(BrelUtilsFiles, FileSizeTexts)
{
    // Units step by 1024: 1023 is still bytes, and 1536 / 1024 is 1.5. The last size lies above
    // the signed 32-bit range.
    const std::pair<uint64_t, const char*> aCases[] = {{0, "0 Bytes"},          {1023, "1023 Bytes"},
                                                       {1536, "1.5 KB"},        {2u << 20, "2.0 MB"},
                                                       {3435973837ull, "3.2 GB"}};
    for (const auto& c : aCases)
        EXPECT_EQ(GetFormattedFileSize(c.first), CString(c.second)) << c.first;
}

TEST(BrelUtilsFiles, NewTempFoldersAreFreshAndListingsFilterByExtension)
{
    // A call only makes up a path: the folder does not exist until the test creates it below.
    const CString strA = NewTempFolder();
    const CString strB = NewTempFolder();
    EXPECT_NE(strA, strB);
    EXPECT_FALSE(CRFileStatus::bExists(strA));

    const std::filesystem::path host = KvToHostPath(strA);
    // A folder with the extension in its name is to be listed like a file.
    std::filesystem::create_directories(host / "sub.kqp");
    // b.KQP matches in spite of its case, a.kqv has another extension, and kqp has no dot.
    for (const char* psz : {"b.KQP", "a.kqp", "a.kqv", "kqp"})
        std::ofstream(host / psz) << "x";
    CStringArray arNames;
    // This entry shows that the listing appends to the array. The names after it are expected
    // sorted, although b.KQP is written before a.kqp.
    arNames.Add("kept");
    GetFilesFromFolder(strA, ".kqp", arNames);
    ASSERT_EQ(arNames.GetSize(), 4);
    EXPECT_EQ(arNames[0], CString("kept"));
    EXPECT_EQ(arNames[1], CString("a.kqp"));
    EXPECT_EQ(arNames[2], CString("b.KQP"));
    EXPECT_EQ(arNames[3], CString("sub.kqp"));
    std::filesystem::remove_all(host);
}

// The production-system conversion runs the model import/export program and
// waits for it: an import succeeds when the program ended well and left the
// import file beside the file; an export when the program ended well.
TEST(BrelUtilsFiles, QuilletFilesAreConvertedByTheModelImportExportProgram)
{
    const CString strFolder = NewTempFolder() + "\\";
    const std::filesystem::path host = KvToHostPath(strFolder);
    const std::filesystem::path tools = host / "tools";
    std::filesystem::create_directories(tools);
    const std::filesystem::path args = host / "args.txt";
    const char* pszPath = getenv("PATH");
    const std::string strOldPath = pszPath != nullptr ? pszPath : "";
    // In pszFile and pszArgs {} stands for the test folder, whose path is known only at run time.
    struct Case
    {
        const char* pszName;
        bool bTool;            // the program is installed
        const char* pszWrites; // the file it makes, empty for none
        int nExit;
        bool bImport, bHmm;
        const char* pszFile;   // as given: a name in the folder or a full path
        const char* pszArgs;   // what the program is given after its name
        bool bResult;
    } aCases[] = {
        {"import", true, "PLAN.KQI", 0, true, true, "PLAN.HMM", "/IMPORT {}PLAN.HMM", true},
        {"import of a full path", true, "PLAN.KQI", 0, true, true, "{}PLAN.HMM", "/IMPORT {}PLAN.HMM", true},
        {"import that leaves no file", true, "", 0, true, true, "PLAN.HMM", "/IMPORT {}PLAN.HMM", false},
        {"import that fails", true, "PLAN.KQI", 3, true, true, "PLAN.HMM", "/IMPORT {}PLAN.HMM", false},
        {"export to DXX", true, "", 0, false, false, "PLAN.KQE", "/EXPORT /DXX {}PLAN.KQE", true},
        {"no program", false, "", 0, true, true, "PLAN.HMM", "", false},
        {"import by the program given", true, "PLAN.KQI", 0, true, true, "PLAN.HMM", "/IMPORT {}PLAN.HMM", true},
    };
    auto withFolder = [&](std::string str) {
        if (const size_t n = str.find("{}"); n != std::string::npos)
            str.replace(n, 2, (LPCTSTR)strFolder);
        return str;
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Traces of the case before must go: an old args.txt would pass for a call in the case
        // without a program, and an old PLAN.KQI for the file that an import has to leave.
        std::filesystem::remove(args);
        std::filesystem::remove(host / "PLAN.KQI");
        const std::filesystem::path tool = tools / "Qel BrelRoof Faldrin ImportExport.exe";
        std::filesystem::remove(tool);
        if (c.bTool)
        {
            // A shell script plays the program: it writes its arguments to args.txt, makes the
            // file of the case if there is one, and ends with the given code.
            std::ofstream script(tool);
            script << "#!/bin/sh\nprintf '%s' \"$*\" > '" << args.string() << "'\n";
            if (*c.pszWrites)
                script << "printf 'LINE 0,0,1,0\\n' > '" << (host / c.pszWrites).string() << "'\n";
            script << "exit " << c.nExit << "\n";
            // Closed before it is run, so that its text is written out and the system does not
            // refuse to start a file still open for writing.
            script.close();
            std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        }
        // The last case gives the program by its path instead of the search.
        const bool bGiven = &c == &aCases[std::size(aCases) - 1];
        // The last case leaves PATH alone, so there the program has to be found by the path given.
        if (!bGiven)
            setenv("PATH", (tools.string() + ":" + strOldPath).c_str(), 1);
        const CString strProgram = bGiven ? strFolder + "tools\\Qel BrelRoof Faldrin ImportExport.exe" : CString();
        const bool bResult = QuilletFileIO(c.bImport, strFolder, withFolder(c.pszFile).c_str(), c.bHmm, strProgram);
        // Put back in each round, so the tools folder does not pile up in PATH and later tests see
        // the old value.
        setenv("PATH", strOldPath.c_str(), 1);
        EXPECT_EQ(bResult, c.bResult);
        std::string strArgs;
        // Without a call there is no args.txt; strArgs then stays empty, as the case without a
        // program expects.
        std::getline(std::ifstream(args), strArgs);
        EXPECT_EQ(strArgs, withFolder(c.pszArgs));
    }
    std::filesystem::remove_all(host);
}

TEST(BrelUtilsFiles, BitFlags)
{
    CRBitFlags flags;
    flags.SetFlag(3, true);
    // A high number beside a low one shows that clearing flag 3 leaves flag 700 set.
    flags.SetFlag(700, true);
    flags.SetFlag(3, false);
    EXPECT_FALSE(flags.IsFlagSet(3));
    EXPECT_TRUE(flags.IsFlagSet(700));
    EXPECT_FALSE(flags.IsFlagSet(0));
}

} // namespace
