/*
 * Exercises Win32-style process, wait and shell calls on a host with /proc and POSIX signals of
 * success, mostly by starting this same test program as the child. A static object looks at
 * KV_PROCESS_TEST_ROLE before main runs; when the variable is set, the process plays that part and
 * exits without reaching a test. A child reports through its exit code or through a file that the
 * parent reads once the child has ended. Tests of CreateProcess pass the role in an environment
 * block, while the shell fixtures change this process's own environment and put it back in
 * TearDown.
 */
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinSync.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Started again as a child of these tests (KV_PROCESS_TEST_ROLE set), the
// test program plays its part before any test runs, and ends.
//   args: writes its arguments after the program, each ended by a zero byte,
//         then its working folder, to $KV_PROCESS_TEST_OUT
//   exit: ends with the code given as first argument
//   wait: sleeps for half a minute
struct ChildRole
{
    // Runs during static initialisation, so a child is diverted before main. Past the first check
    // each path ends in _exit, which leaves without running destructors or exit handlers; a child
    // that fell through would run the whole test suite again.
    ChildRole()
    {
        const char* pszRole = getenv("KV_PROCESS_TEST_ROLE");
        if (!pszRole)
            return;
        // A constructor gets no argc or argv, so the arguments are taken from the kernel's copy,
        // where each one ends in a zero byte.
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string strCmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        // The loop relies on the zero after the last argument too. Empty arguments survive: in
        // "p\0\0x\0" the second search finds a zero at its own start, so n equals i and an empty
        // string is added.
        for (size_t i = 0; i < strCmdline.size();) {
            size_t n = strCmdline.find('\0', i);
            args.push_back(strCmdline.substr(i, n - i));
            i = n + 1;
        }
        if (strcmp(pszRole, "args") == 0) {
            std::ofstream out(getenv("KV_PROCESS_TEST_OUT"), std::ios::binary);
            // Index 0 is the program itself and is skipped. The working folder that follows gets
            // no closing zero, so it is simply the rest of the file.
            for (size_t i = 1; i < args.size(); ++i)
                out << args[i] << '\0';
            char szCwd[4096];
            out << (getcwd(szCwd, sizeof szCwd) ? szCwd : "?");
            // _exit runs no destructors, so without this close the buffered output would be lost.
            out.close();
            _exit(0);
        }
        if (strcmp(pszRole, "exit") == 0)
            _exit(args.size() > 1 ? atoi(args[1].c_str()) : 0);
        if (strcmp(pszRole, "wait") == 0) {
            sleep(30);
            _exit(0);
        }
        // An unknown role still ends the child, with a code that differs from the ones the tests
        // expect.
        _exit(100);
    }
} s_childRole;

std::string selfHostPath()
{
    char sz[4096];
    // readlink adds no closing zero, so the string is built from the returned length. A failure
    // returns -1 and becomes an empty path.
    ssize_t n = readlink("/proc/self/exe", sz, sizeof sz - 1);
    return std::string(sz, size_t(n > 0 ? n : 0));
}

std::string selfProgramPath()
{
    return KvToProgramPath(selfHostPath().c_str());
}

// Keeps a path with blanks together as one word of a command line. Nothing is escaped, so s must
// hold no quote and must not end in a backslash when it is used as an argument.
std::string quotedArg(const std::string& s)
{
    return "\"" + s + "\"";
}

// A file that cannot be opened reads as an empty string, so a child that wrote nothing shows up as
// a failed comparison in the caller.
std::string readFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A private folder for one test, removed with what it holds.
struct TempFolder
{
    std::string strPath;
    TempFolder()
    {
        // mkdtemp overwrites the X characters in place, which is why the template is a writable
        // array and not a pointer to a literal.
        char sz[] = "/tmp/kvproctestXXXXXX";
        strPath = mkdtemp(sz);
    }
    ~TempFolder()
    {
        // The overload with an error code reports failure without throwing, as a destructor must
        // not let a filesystem exception out.
        std::error_code ec;
        std::filesystem::remove_all(strPath, ec);
    }
    std::string operator/(const char* pszName) const { return strPath + "/" + pszName; }
};

// An environment block of the calling process plus a role for the child.
std::string environmentBlock(const std::string& strRole, const std::string& strOut)
{
    // The block holds just the entries added here; nothing is copied from the parent's
    // environment. Each entry ends in a zero and one more zero ends the block. An empty strOut is
    // harmless, since "KV_PROCESS_TEST_OUT=" is still a non-empty entry and does not end the block
    // early.
    std::string block;
    block += "KV_PROCESS_TEST_ROLE=" + strRole + '\0';
    block += "KV_PROCESS_TEST_OUT=" + strOut + '\0';
    // An entry whose name starts with an equals sign, the form Windows uses for the current folder
    // of a drive. The start has to cope with it among ordinary variables.
    block += "=C:=C:\\ignored";
    block += '\0';
    block += '\0';
    return block;
}

// What one start gave back. dwError has meaning only when bStarted is false; after a successful
// start, pi owns two handles that finish() closes.
struct StartedRun
{
    BOOL bStarted = FALSE;
    DWORD dwError = 0;
    PROCESS_INFORMATION pi{};
};

// With no pEnvironment the child inherits this process's environment. The outcome is returned and
// not checked here, so the same helper serves tests that expect a failure.
StartedRun start(const char* pszApplication, const std::string& strCommandLine, const std::string* pEnvironment = nullptr,
          const char* pszFolder = nullptr)
{
    StartedRun run;
    // CreateProcess takes a writable command line, so it gets a copy of the caller's string. An
    // empty line is passed as null.
    std::string strLine = strCommandLine;
    STARTUPINFO si{};
    si.cb = sizeof si;
    run.bStarted = CreateProcess(pszApplication, strLine.empty() ? nullptr : strLine.data(), nullptr, nullptr,
                                 FALSE, 0, pEnvironment ? (LPVOID)pEnvironment->data() : nullptr, pszFolder, &si,
                                 &run.pi);
    // Taken straight after the call, before another call can replace the thread's last error.
    run.dwError = GetLastError();
    return run;
}

// Waits for the child, returns its exit code and closes both handles, so call it once per started
// run and use run.pi no more afterwards. The preset code remains if the exit code cannot be read,
// which makes the caller's comparison fail.
DWORD finish(StartedRun& run)
{
    DWORD dwCode = 0xDEAD;
    EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
    GetExitCodeProcess(run.pi.hProcess, &dwCode);
    CloseHandle(run.pi.hProcess);
    CloseHandle(run.pi.hThread);
    return dwCode;
}

}  // namespace

TEST(Process, CommandLineSplitsByWindowsRules)
{
    struct Case { const char* pszName; const char* pszLine; std::vector<std::string> args; };
    const Case cases[] = {
        {"blanks and tabs", "prog  a\tb ", {"prog", "a", "b"}},
        {"quoted blanks", "prog \"a b\" c", {"prog", "a b", "c"}},
        {"quoted program", "\"C:\\Program Files\\x.exe\" a", {"C:\\Program Files\\x.exe", "a"}},
        {"program keeps backslashes", "C:\\dir\\ \\\"x", {"C:\\dir\\", "\"x"}},
        {"escaped quote", "p a\\\"b", {"p", "a\"b"}},
        {"backslashes before quote", "p \"a\\\\\" b", {"p", "a\\", "b"}},
        {"odd backslashes before quote", "p a\\\\\\\"b", {"p", "a\\\"b"}},
        {"plain backslashes", "p C:\\a\\b\\", {"p", "C:\\a\\b\\"}},
        {"doubled quote in quotes", "p \"a\"\"b\"", {"p", "a\"b"}},
        {"empty argument", "p \"\" x", {"p", "", "x"}},
        {"quotes inside a word", "p ab\"c d\"e", {"p", "abc de"}},
        {"ini switch", "x.exe /KAPINI=\"C:\\my kap\\kap.ini\"", {"x.exe", "/KAPINI=C:\\my kap\\kap.ini"}},
        {"empty line", "   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KvCommandLineToArgv(c.pszLine), c.args) << c.pszName;
}

// Arguments arrive exactly, with no shell in between to split, expand or run
// anything.
TEST(Process, ArgumentsReachTheProgramExactly)
{
    TempFolder folder;
    std::string strOut = folder / "out";
    std::string env = environmentBlock("args", strOut);
    // Mixes Windows quoting with characters a shell would act on. The blank inside $(touch marker)
    // is an ordinary separator, so it must arrive as two arguments. The last word holds the single
    // byte E9, which the child must receive as the UTF-8 pair C3 A9.
    std::string strLine = quotedArg(selfProgramPath()) +
                          " \"two words\" say\\\"hi\\\" \"\" C:\\kap\\ $(touch marker) ; \"a|b\" *" + " caf\xe9";
    StartedRun run = start(nullptr, strLine, &env, KvToProgramPath(folder.strPath.c_str()).c_str());
    ASSERT_TRUE(run.bStarted) << run.dwError;
    EXPECT_EQ(finish(run), 0u);
    // The zeros are added as single characters because a literal with a zero inside would be cut
    // there. The two in a row after say"hi" are the empty argument, and the folder at the end
    // proves that the child started in the folder it was given.
    std::string strExpected = std::string("two words") + '\0' + "say\"hi\"" + '\0' + '\0' + "C:\\kap\\" + '\0' +
                              "$(touch" + '\0' + "marker)" + '\0' + ";" + '\0' + "a|b" + '\0' + "*" + '\0' +
                              "caf\xc3\xa9" + '\0' + folder.strPath;
    EXPECT_EQ(readFile(strOut), strExpected);
    // The child's working folder is this folder, so a shell acting on $(touch marker) would have
    // left the file here.
    EXPECT_NE(access((folder / "marker").c_str(), F_OK), 0) << "a shell ran the line";
}

TEST(Process, ApplicationNameAndBareProgramNames)
{
    TempFolder folder;
    std::string strOut = folder / "out";
    std::string env = environmentBlock("args", strOut);
    // the application name is the program; the command line only its arguments
    StartedRun run = start(selfProgramPath().c_str(), "anything first second", &env);
    ASSERT_TRUE(run.bStarted) << run.dwError;
    finish(run);
    // "anything" stands in the place of the program name and is dropped. The two arguments with
    // their zeros take 5 + 1 + 6 + 1 = 13 bytes; what follows is the working folder, which depends
    // on where the tests are run.
    EXPECT_EQ(readFile(strOut).substr(0, 13), std::string("first") + '\0' + "second" + '\0');

    struct Case { const char* pszLine; DWORD dwExit; };
    // Bare names have to be found by search, and a name ending in .exe has to lead to the host
    // program without that ending. The exit codes 0 and 1 show which program really ran.
    const Case cases[] = {{"true", 0}, {"false", 1}, {"true.exe", 0}, {"false.exe /x", 1}};
    for (const Case& c : cases) {
        StartedRun r = start(nullptr, c.pszLine);
        ASSERT_TRUE(r.bStarted) << c.pszLine << " " << r.dwError;
        EXPECT_EQ(finish(r), c.dwExit) << c.pszLine;
    }
}

TEST(Process, ExitCodesWaitsAndTermination)
{
    std::string strSelf = quotedArg(selfProgramPath());
    // One child ends at once and the other outlasts the checks below, which gives the waits an
    // ended and a running process to tell apart.
    std::string envExit = environmentBlock("exit", ""), envWait = environmentBlock("wait", "");
    StartedRun exit7 = start(nullptr, strSelf + " 7", &envExit);
    StartedRun waiting = start(nullptr, strSelf, &envWait);
    ASSERT_TRUE(exit7.bStarted && waiting.bStarted);
    EXPECT_NE(waiting.pi.dwProcessId, GetCurrentProcessId());

    DWORD dwCode = 0;
    EXPECT_TRUE(GetExitCodeProcess(waiting.pi.hProcess, &dwCode));
    EXPECT_EQ(dwCode, (DWORD)STILL_ACTIVE);
    LONGLONG llStart = KvMonotonicNs();
    EXPECT_EQ(WaitForSingleObject(waiting.pi.hProcess, 200), (DWORD)WAIT_TIMEOUT);
    LONGLONG llMs = (KvMonotonicNs() - llStart) / 1000000;
    // The lower bound is strict, since a wait must not time out early. The upper one is wide, to
    // leave room for a busy host.
    EXPECT_GE(llMs, 200);
    EXPECT_LT(llMs, 2000);

    // both handles of a process are signalled when it ends
    HANDLE handles[] = {exit7.pi.hProcess, exit7.pi.hThread};
    EXPECT_EQ(WaitForMultipleObjects(2, handles, TRUE, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(exit7.pi.hProcess, &dwCode));
    EXPECT_EQ(dwCode, 7u);
    // The thread handle reports the exit code of the whole process.
    EXPECT_TRUE(GetExitCodeThread(exit7.pi.hThread, &dwCode));
    EXPECT_EQ(dwCode, 7u);
    EXPECT_FALSE(TerminateProcess(exit7.pi.hProcess, 1)) << "it has ended already";

    // The ended process comes first, so waiting for any of them returns index 0, while waiting for
    // both times out until the second is terminated.
    HANDLE both[] = {exit7.pi.hProcess, waiting.pi.hProcess};
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 100), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 100), WAIT_OBJECT_0);
    EXPECT_TRUE(TerminateProcess(waiting.pi.hProcess, 99));
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10000), WAIT_OBJECT_0);
    // The code given to TerminateProcess becomes the exit code. Both finish() calls come last
    // because they close handles that the waits above still use.
    EXPECT_EQ(finish(waiting), 99u);
    finish(exit7);

    EXPECT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &dwCode));
    EXPECT_EQ(dwCode, (DWORD)STILL_ACTIVE);
}

TEST(Process, StartFailures)
{
    TempFolder folder;
    std::ofstream(folder / "plain") << "not a program";
    // The file exists but has no execute bit, which must be reported as access denied and not as a
    // missing file.
    chmod((folder / "plain").c_str(), 0644);
    std::string strPlain = KvToProgramPath((folder / "plain").c_str());
    std::string strMissing = KvToProgramPath((folder / "missing.exe").c_str());
    struct Case { const char* pszName; std::string strLine; const char* pszFolder; DWORD dwError; };
    // Tells apart a missing file in an existing folder, a missing folder on the way to the
    // program, and a missing starting folder for a program that does exist. The last has an error
    // code of its own, so a caller can see which of the two paths was at fault.
    const Case cases[] = {
        {"missing program", quotedArg(strMissing), nullptr, ERROR_FILE_NOT_FOUND},
        {"missing program folder", "Z:\\kv\\no\\such\\folder\\x.exe /a", nullptr, ERROR_PATH_NOT_FOUND},
        {"missing bare name", "kv-no-such-program-here.exe", nullptr, ERROR_FILE_NOT_FOUND},
        {"not executable", quotedArg(strPlain), nullptr, ERROR_ACCESS_DENIED},
        {"missing folder", "true", "Z:\\kv\\no\\such\\folder", ERROR_DIRECTORY},
    };
    for (const Case& c : cases) {
        StartedRun run = start(nullptr, c.strLine, nullptr, c.pszFolder);
        EXPECT_FALSE(run.bStarted) << c.pszName;
        EXPECT_EQ(run.dwError, c.dwError) << c.pszName;
    }
    // WinExec returns its error as the result; a value above 31 means success.
    EXPECT_EQ(WinExec(quotedArg(strMissing).c_str(), SW_SHOW), (UINT)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("Z:\\kv\\no\\such\\x.exe", SW_SHOW), (UINT)ERROR_PATH_NOT_FOUND);
    EXPECT_GT(WinExec("true", SW_SHOW), 31u);
}

namespace {

class ShellExecuteTest : public ::testing::Test
{
protected:
    TempFolder m_folder;
    std::string m_strSavedPath;
    void SetUp() override
    {
        // the desktop's opener is a test double: this program, writing its arguments
        ASSERT_EQ(symlink(selfHostPath().c_str(), (m_folder / "xdg-open").c_str()), 0);
        m_strSavedPath = getenv("PATH") ? getenv("PATH") : "";
        // The folder goes in front, so its xdg-open is found before one of the host, while other
        // programs can still be found.
        setenv("PATH", (m_folder.strPath + ":" + m_strSavedPath).c_str(), 1);
        // Children started by the shell calls inherit this. The running test program is not
        // affected, as its own role check took place before main.
        setenv("KV_PROCESS_TEST_ROLE", "args", 1);
        setenv("KV_PROCESS_TEST_OUT", (m_folder / "out").c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", m_strSavedPath.c_str(), 1);
        unsetenv("KV_PROCESS_TEST_ROLE");
        unsetenv("KV_PROCESS_TEST_OUT");
    }
    // ShellExecuteEx, waiting for what it started; the opener's output.
    std::string strOpen(const char* pszVerb, const std::string& strFile, const char* pszParameters, INT_PTR* pResult)
    {
        // Removes the output of an earlier call, which could otherwise pass for the result of this
        // one.
        unlink((m_folder / "out").c_str());
        SHELLEXECUTEINFO info{};
        info.cbSize = sizeof info;
        // SEE_MASK_NOCLOSEPROCESS asks for the process handle, which this method then has to wait
        // on and close.
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
        info.lpVerb = pszVerb;
        info.lpFile = strFile.c_str();
        info.lpParameters = pszParameters;
        info.nShow = SW_SHOWNORMAL;
        BOOL bDone = ShellExecuteEx(&info);
        *pResult = reinterpret_cast<INT_PTR>(info.hInstApp);
        // The two ways of reporting must agree: success goes with a value above 32 in hInstApp,
        // failure with one of 32 or less.
        EXPECT_EQ(bDone != FALSE, *pResult > 32);
        if (!bDone)
            return "";
        // The child writes the file while it runs, so it is read only after the wait.
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
        CloseHandle(info.hProcess);
        return readFile(m_folder / "out");
    }
};

TEST_F(ShellExecuteTest, DocumentsGoToTheOpenerAsOneArgument)
{
    std::string strDoc = m_folder / "run me.txt";
    std::ofstream(strDoc) << "text";
    chmod(strDoc.c_str(), 0755);  // an execute bit does not make a document a program
    INT_PTR iResult = 0;
    std::string strOut = strOpen("open", KvToProgramPath(strDoc.c_str()), nullptr, &iResult);
    EXPECT_GT(iResult, 32);
    // Only the start is compared, because the child adds its working folder after the arguments.
    // The zero right after the name proves that the blank in "run me.txt" did not split it.
    EXPECT_EQ(strOut.substr(0, strDoc.size() + 1), strDoc + '\0');

    // a name beyond ASCII reaches the opener as the host spells it
    std::string strAccented = m_folder / "caf\xC3\xA9.txt";
    std::ofstream(strAccented) << "text";
    strOut = strOpen("open", KvToProgramPath(strAccented.c_str()), nullptr, &iResult);
    EXPECT_GT(iResult, 32);
    EXPECT_EQ(strOut.substr(0, strAccented.size() + 1), strAccented + '\0');

    // A null verb asks for the default action. The blank, the question mark and the semicolon must
    // reach the opener unchanged, within one argument.
    strOut = strOpen(nullptr, "https://example.com/a b?x=1;y", nullptr, &iResult);
    EXPECT_GT(iResult, 32);
    std::string strUrl = std::string("https://example.com/a b?x=1;y") + '\0';
    EXPECT_EQ(strOut.substr(0, strUrl.size()), strUrl);

    // a folder opens in the file manager
    strOut = strOpen("explore", KvToProgramPath(m_folder.strPath.c_str()), nullptr, &iResult);
    EXPECT_GT(iResult, 32);
    EXPECT_EQ(strOut.substr(0, m_folder.strPath.size() + 1), m_folder.strPath + '\0');
}

TEST_F(ShellExecuteTest, ProgramsRunWithTheirParameters)
{
    INT_PTR iResult = 0;
    // The parameters are split by the same rules as a command line: the quotes around ZAP 12 group
    // it and vanish, while \" gives a literal quote.
    std::string strOut = strOpen("open", selfProgramPath(), "/c \"ZAP 12\" x\\\"y", &iResult);
    EXPECT_GT(iResult, 32);
    std::string strArgs = std::string("/c") + '\0' + "ZAP 12" + '\0' + "x\"y" + '\0';
    EXPECT_EQ(strOut.substr(0, strArgs.size()), strArgs);

    HINSTANCE h = ShellExecute(nullptr, "open", selfProgramPath().c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
    EXPECT_GT(reinterpret_cast<INT_PTR>(h), 32);
}

TEST_F(ShellExecuteTest, Failures)
{
    std::string strMissing = KvToProgramPath((m_folder / "missing.pdf").c_str());
    std::string strNoFolder = KvToProgramPath((m_folder / "sub/missing.pdf").c_str());
    std::string strDoc = m_folder / "doc.txt";
    std::ofstream(strDoc) << "text";
    struct Case { const char* pszName; const char* pszVerb; std::string strFile; INT_PTR iResult; DWORD dwError; };
    // The document of the last case exists, so its failure comes from the verb alone.
    const Case cases[] = {
        {"missing document", "open", strMissing, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
        {"missing folder", "open", strNoFolder, SE_ERR_PNF, ERROR_PATH_NOT_FOUND},
        {"unknown verb", "edit", KvToProgramPath(strDoc.c_str()), SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
    };
    for (const Case& c : cases) {
        // Each case goes through both calls, as they report differently: ShellExecute returns the
        // SE_ERR code itself, ShellExecuteEx returns false and leaves the reason in the last
        // error.
        HINSTANCE h = ShellExecute(nullptr, c.pszVerb, c.strFile.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        EXPECT_EQ(reinterpret_cast<INT_PTR>(h), c.iResult) << c.pszName;
        SHELLEXECUTEINFO info{};
        info.cbSize = sizeof info;
        info.lpVerb = c.pszVerb;
        info.lpFile = c.strFile.c_str();
        EXPECT_FALSE(ShellExecuteEx(&info)) << c.pszName;
        EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
    }
    // without an opener on the host no document has an association
    setenv("PATH", "/nonexistent", 1);
    HINSTANCE h = ShellExecute(nullptr, "open", KvToProgramPath(strDoc.c_str()).c_str(), nullptr, nullptr, SW_SHOW);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(h), SE_ERR_NOASSOC);
}

// Printing hands the document to the host's spooler; here the spooler is a
// script that writes down the arguments it got and answers as told.
class ShellPrintTest : public ::testing::Test
{
protected:
    TempFolder m_folder;
    std::string m_strSavedPath;
    void SetUp() override
    {
        // "$@" in quotes keeps each argument whole, and the zero after each one lets a test see
        // where it ends. The exit code is KV_LP_EXIT, or 0 when that is unset. The shell is named
        // by its full path, so the script starts although PATH holds nothing but the test's
        // folder.
        std::ofstream(m_folder / "lp") << "#!/bin/sh\n"
                                          "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$KV_LP_OUT\"\n"
                                          "exit ${KV_LP_EXIT:-0}\n";
        chmod((m_folder / "lp").c_str(), 0755);
        m_strSavedPath = getenv("PATH") ? getenv("PATH") : "";
        // nothing but the test's spooler: a real one must never get a job
        setenv("PATH", m_folder.strPath.c_str(), 1);
        setenv("KV_LP_OUT", (m_folder / "spooled").c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", m_strSavedPath.c_str(), 1);
        unsetenv("KV_LP_OUT");
        unsetenv("KV_LP_EXIT");
    }
    // Creates the document and returns its host path; callers convert it for the call and compare
    // the spooler's output with the host form. The content does not matter, as the script never
    // opens the file.
    std::string strDocument(const char* pszName)
    {
        std::string strPath = m_folder / pszName;
        std::ofstream(strPath) << "%PDF-1.4\n";
        return strPath;
    }
};

TEST_F(ShellPrintTest, TheDocumentGoesToTheSpoolerAsOneArgument)
{
    struct Case { const char* pszName; const char* pszFile; };
    // Blanks, quotes or a semicolon would break the name apart if a shell read it, and a leading
    // dash could be taken for an option of the spooler.
    const Case cases[] = {
        {"plain name", "T1.pdf"},
        {"blanks, quotes and a semicolon", "my \"sheet\" 1; rm x.pdf"},
        {"a name beyond ASCII", "T\xC3\xA9 2.pdf"},
        {"a leading dash", "-o page.pdf"},
    };
    for (const Case& c : cases) {
        const std::string strHost = strDocument(c.pszFile);
        unlink((m_folder / "spooled").c_str());
        HINSTANCE h = ShellExecute(nullptr, "print", KvToProgramPath(strHost.c_str()).c_str(), nullptr, nullptr, SW_HIDE);
        // The whole file is compared, so a second argument or an added option would fail too.
        EXPECT_GT(reinterpret_cast<INT_PTR>(h), 32) << c.pszName;
        // the spooler has ended by the time the call returns
        EXPECT_EQ(readFile(m_folder / "spooled"), strHost + '\0') << c.pszName;
    }

    // a bare name is looked for in the starting folder
    unlink((m_folder / "spooled").c_str());
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.lpVerb = "print";
    info.lpFile = "T1.pdf";
    // lpDirectory keeps just a pointer, so the converted path needs a variable that lives until
    // the call below; a temporary would be gone by then.
    const std::string strFolder = KvToProgramPath(m_folder.strPath.c_str());
    info.lpDirectory = strFolder.c_str();
    EXPECT_TRUE(ShellExecuteEx(&info));
    EXPECT_GT(reinterpret_cast<INT_PTR>(info.hInstApp), 32);
    // T1.pdf was created by the first case of the loop above.
    EXPECT_EQ(readFile(m_folder / "spooled"), (m_folder / "T1.pdf") + '\0');

    // A name relative to the current folder reaches the spooler whole, from
    // wherever it starts, and never as an option.
    char szCurrent[4096];
    // The current folder belongs to the whole process, so it is saved here and restored at the end
    // for the tests that follow.
    ASSERT_NE(getcwd(szCurrent, sizeof szCurrent), nullptr);
    const std::string strElsewhere = m_folder / "elsewhere";
    mkdir(strElsewhere.c_str(), 0755);
    ASSERT_EQ(chdir(m_folder.strPath.c_str()), 0);
    // The file lies in the current folder and not in "elsewhere". In the second round a relative
    // name passed on as it is would miss it once the spooler starts elsewhere, so both rounds
    // expect the full path, which also keeps the dash from coming first.
    for (const char* pszDirectory : {static_cast<const char*>(nullptr), "elsewhere"}) {
        const std::string strDirectory = pszDirectory ? KvToProgramPath(strElsewhere.c_str()) : std::string();
        unlink((m_folder / "spooled").c_str());
        HINSTANCE h = ShellExecute(nullptr, "print", "-o page.pdf", nullptr,
                                   pszDirectory ? strDirectory.c_str() : nullptr, SW_HIDE);
        EXPECT_GT(reinterpret_cast<INT_PTR>(h), 32) << (pszDirectory ? pszDirectory : "here");
        EXPECT_EQ(readFile(m_folder / "spooled"), (m_folder / "-o page.pdf") + '\0') << (pszDirectory ? pszDirectory : "here");
    }
    ASSERT_EQ(chdir(szCurrent), 0);
}

TEST_F(ShellPrintTest, WhatCannotBePrintedHasNoPrintAssociation)
{
    const std::string strDoc = KvToProgramPath(strDocument("T1.pdf").c_str());
    // An empty folder used as the whole search path gives a host without a spooler.
    const std::string strNoSpooler = m_folder / "empty";
    mkdir(strNoSpooler.c_str(), 0755);
    struct Case {
        const char* pszName;
        std::string strFile;
        const char* pszExit;   // the spooler's answer, null for none on the host
        INT_PTR iResult;
        DWORD dwError;
        // Whether the script ran at all. A refused job has been written down before the script
        // exits with 1; in the other cases the call must fail before a spooler is started.
        bool bSpooled;
    };
    const Case cases[] = {
        {"the spooler refuses the job", strDoc, "1", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, true},
        {"no spooler on the host", strDoc, nullptr, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, false},
        {"a folder", KvToProgramPath(m_folder.strPath.c_str()), "0", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, false},
        {"a web address", "https://example.com/T1.pdf", "0", SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, false},
        {"a missing document", KvToProgramPath((m_folder / "T9.pdf").c_str()), "0", SE_ERR_FNF,
         ERROR_FILE_NOT_FOUND, false},
        {"a missing folder", KvToProgramPath((m_folder / "sub/T1.pdf").c_str()), "0", SE_ERR_PNF,
         ERROR_PATH_NOT_FOUND, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the check for the file speaks of this call alone.
        unlink((m_folder / "spooled").c_str());
        setenv("PATH", c.pszExit ? m_folder.strPath.c_str() : strNoSpooler.c_str(), 1);
        setenv("KV_LP_EXIT", c.pszExit ? c.pszExit : "0", 1);
        HINSTANCE h = ShellExecute(nullptr, "print", c.strFile.c_str(), nullptr, nullptr, SW_HIDE);
        EXPECT_EQ(reinterpret_cast<INT_PTR>(h), c.iResult) << c.pszName;
        EXPECT_EQ(GetLastError(), c.dwError) << c.pszName;
        // Checked before ShellExecuteEx below, which tries the same document again and may run the
        // script a second time.
        EXPECT_EQ(access((m_folder / "spooled").c_str(), F_OK) == 0, c.bSpooled) << c.pszName;
        SHELLEXECUTEINFO info{};
        info.cbSize = sizeof info;
        info.lpVerb = "print";
        info.lpFile = c.strFile.c_str();
        EXPECT_FALSE(ShellExecuteEx(&info)) << c.pszName;
        EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hInstApp), c.iResult) << c.pszName;
    }
}

}  // namespace
