/*
 * Starts, watches and ends child processes behind the Win32 process and shell calls, using
 * posix_spawn, waitpid and process descriptors. CreateProcess and shellOpen turn a command line or
 * document name into a SpawnRequest, and spawn turns that into a running child with a
 * ProcessRecord. The record is shared by the ProcessObjects behind the process and thread handles,
 * so whichever of them first notices the end collects the status for the others. A child can be
 * collected just once, which is why its exit status is read under the record's mutex and kept
 * there. When the last owner lets go of an uncollected child, the record's destructor hands it to
 * a background thread.
 */
#include "platform/win32/WinProcess.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinNamedObject.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinSync.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kvproc {

// Text leaves the program for the host here: arguments and environment.
std::string hostText(const std::string& str)
{
    return KvToUtf8(str.data(), int(str.size()));
}

// One record per started child, shared by its process and thread handles.
struct ProcessRecord
{
    // Guards the exit and termination fields. pid and iPidFd are set in spawn before the record is
    // shared, so they are read without it.
    std::mutex m;
    pid_t pid = 0;
    // -1 when the kernel gave no process descriptor; waiting then falls back to short sleeps.
    int iPidFd = -1;
    bool bExited = false;
    bool bTerminated = false;
    // Counts only if the child dies by a signal after TerminateProcess; a child that exits by
    // itself first keeps its own code.
    DWORD dwTerminateCode = 0;
    DWORD dwExitCode = STILL_ACTIVE;

    // Collects the exit status when the child has ended; true once it has.
    bool bPoll()
    {
        std::lock_guard<std::mutex> lock(m);
        // A second waitpid after the child was collected would fail, or could meet a later child
        // that got the same pid, so the first answer is final.
        if (bExited)
            return true;
        int iStatus = 0;
        pid_t r;
        // WNOHANG makes this a look, not a wait: 0 means the child still runs. A signal arriving
        // during the call gives EINTR and says nothing of the child, so the call is repeated.
        do
            r = waitpid(pid, &iStatus, WNOHANG);
        while (r < 0 && errno == EINTR);
        if (r == 0)
            return false;
        bExited = true;
        if (r < 0)
            dwExitCode = 0;  // reaped elsewhere: the code is lost
        else if (WIFEXITED(iStatus))
            dwExitCode = DWORD(WEXITSTATUS(iStatus));
        else if (bTerminated)
            dwExitCode = dwTerminateCode;
        else
            dwExitCode = dwSignalCode(WTERMSIG(iStatus));
        return true;
    }
    // Crashes read as the Windows status a program would have died with.
    static DWORD dwSignalCode(int iSignal)
    {
        switch (iSignal) {
        case SIGSEGV:
        case SIGBUS: return 0xC0000005u;
        case SIGILL: return 0xC000001Du;
        case SIGFPE: return 0xC0000094u;
        case SIGABRT: return 3;
        // Other signals follow the shell's convention: SIGTERM, 15, reads as 143.
        default: return 128u + DWORD(iSignal);
        }
    }
    ~ProcessRecord()
    {
        // The descriptor goes first; the collecting thread below needs just the pid.
        if (iPidFd >= 0)
            close(iPidFd);
        if (!bExited && pid > 0) {
            // Windows needs no one to wait for an ended process; here someone
            // must, or it stays a zombie.
            pid_t pidChild = pid;
            try {
                // The lambda holds its own copy of the pid, because the record is gone by the time
                // the thread waits. A thread that cannot be started throws system_error, which
                // must not leave a destructor, or the whole program would end.
                std::thread([pidChild] {
                    while (waitpid(pidChild, nullptr, 0) < 0 && errno == EINTR) {
                    }
                }).detach();
            } catch (const std::system_error&) {
            }
        }
    }
};

// The kernel object behind a child's process handle and its thread handle. Both become signalled
// when the process ends, since they share one record; m_bThread lets the process calls refuse the
// thread handle.
class ProcessObject : public KvKernelObject
{
public:
    ProcessObject(std::shared_ptr<ProcessRecord> pRecord, bool bThread)
        : m_pRecord(std::move(pRecord)), m_bThread(bThread) {}
    bool bWaitable() const override { return true; }
    DWORD dwWaitAcquire(LONGLONG llDeadlineNs) override
    {
        for (;;) {
            // The child is polled before the deadline is checked, so a deadline already past still
            // reports a child that has ended. After each sleep the loop comes back here, and bPoll
            // alone decides; what poll returned does not matter.
            if (m_pRecord->bPoll())
                return WAIT_OBJECT_0;
            LONGLONG llNow = KvMonotonicNs();
            if (llDeadlineNs != KV_WAIT_FOREVER && llNow >= llDeadlineNs)
                return WAIT_TIMEOUT;
            int iMs = -1;
            if (llDeadlineNs != KV_WAIT_FOREVER) {
                // Rounded up to whole milliseconds: 1,500,000 ns left gives 2 ms. Rounded down,
                // the last fraction would become a timeout of 0 and the loop would spin until the
                // deadline.
                LONGLONG llMs = (llDeadlineNs - llNow + 999999) / 1000000;
                iMs = llMs > INT_MAX ? INT_MAX : int(llMs);
            }
            if (m_pRecord->iPidFd >= 0) {
                // A process descriptor becomes readable when the process ends, so this sleeps
                // without using the processor. With iMs at -1 it sleeps until then.
                pollfd pfd{m_pRecord->iPidFd, POLLIN, 0};
                poll(&pfd, 1, iMs);
            } else {
                // no process descriptors on this kernel: look again shortly
                usleep(useconds_t(iMs < 0 || iMs > 10 ? 10000 : iMs * 1000));
            }
        }
    }
    bool bGetExitCode(DWORD* pdwExitCode) override
    {
        // bPoll takes the same mutex, which is not recursive, so it has to finish before the lock
        // below. While the child runs the code read is STILL_ACTIVE.
        m_pRecord->bPoll();
        std::lock_guard<std::mutex> lock(m_pRecord->m);
        *pdwExitCode = m_pRecord->dwExitCode;
        return true;
    }
    bool bThread() const { return m_bThread; }
    const std::shared_ptr<ProcessRecord>& pRecord() const { return m_pRecord; }

private:
    std::shared_ptr<ProcessRecord> m_pRecord;
    bool m_bThread;
};

// stat follows links, so a link to a regular file counts, while folders and devices do not. pSt is
// filled only when the answer is true.
bool bIsFile(const std::string& strPath, struct stat* pSt = nullptr)
{
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (pSt)
        *pSt = st;
    return true;
}

bool bEndsWithExe(const std::string& str)
{
    // Longer than four characters, so that a file named just ".exe" is not cut down to an empty
    // name by the callers that drop the ending.
    return str.size() > 4 && strcasecmp(str.c_str() + str.size() - 4, ".exe") == 0;
}

// A host program file: executable and a program in fact (machine code or a
// script), not a document that merely has the execute bit (as on FAT disks).
bool bIsProgram(const std::string& strPath)
{
    if (!bIsFile(strPath) || access(strPath.c_str(), X_OK) != 0)
        return false;
    int iFd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (iFd < 0)
        return false;
    char magic[4] = {};
    ssize_t n = read(iFd, magic, sizeof magic);
    close(iFd);
    // Machine code needs all four bytes, a script just "#!", so a file shorter than four bytes can
    // still pass as a script. A file that may be run but not read was already turned down at the
    // open.
    return (n == 4 && memcmp(magic, "\x7f" "ELF", 4) == 0) || (n >= 2 && magic[0] == '#' && magic[1] == '!');
}

std::string exeFolder()
{
    char sz[PATH_MAX];
    // readlink writes no terminating zero, so the length it returns builds the string. An empty
    // result makes bSearchProgram skip this folder.
    ssize_t n = readlink("/proc/self/exe", sz, sizeof sz - 1);
    if (n <= 0)
        return std::string();
    std::string s(sz, size_t(n));
    return s.substr(0, s.rfind('/'));
}

// The host file of a program path, trying "name" for "name.exe".
bool bFindProgramFile(const std::string& strHost, std::string& strFound)
{
    // The exact name wins: for "tool.exe", a host file "tool.exe" is taken before "tool". strFound
    // is left alone when neither is there.
    if (bIsFile(strHost)) {
        strFound = strHost;
        return true;
    }
    if (bEndsWithExe(strHost) && bIsFile(strHost.substr(0, strHost.size() - 4))) {
        strFound = strHost.substr(0, strHost.size() - 4);
        return true;
    }
    return false;
}

// Looks up a bare program name beside this executable, then on PATH.
bool bSearchProgram(const std::string& strName, std::string& strFound)
{
    // The executable's own folder comes first, so a helper installed beside it is taken before one
    // of the same name on PATH.
    std::vector<std::string> folders{exeFolder()};
    const char* pszPath = getenv("PATH");
    std::string strPath = pszPath ? pszPath : "/usr/local/bin:/usr/bin:/bin";
    size_t nStart = 0;
    for (;;) {
        size_t nEnd = strPath.find(':', nStart);
        // Cuts one entry at each colon: "/usr/bin::bin:/bin" yields "/usr/bin", "", "bin" and
        // "/bin", of which the first and last are kept.
        std::string strDir = strPath.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        if (!strDir.empty() && strDir[0] == '/')  // relative PATH entries would search the working folder
            folders.push_back(strDir);
        if (nEnd == std::string::npos)
            break;
        nStart = nEnd + 1;
    }
    for (const std::string& strDir : folders) {
        if (strDir.empty())
            continue;
        std::string strCandidate;
        // A file without execute permission does not end the search; a later folder may hold one
        // that can be run.
        if (bFindProgramFile(strDir + "/" + strName, strCandidate) && access(strCandidate.c_str(), X_OK) == 0) {
            strFound = strCandidate;
            return true;
        }
    }
    return false;
}

bool bIsBareName(const std::string& str)
{
    // A colon counts as well, so "C:tool" is converted as a path and not searched for on PATH.
    return str.find_first_of("\\/:") == std::string::npos;
}

// The host file of a program named in a command line; false with the error.
bool bResolveProgram(const std::string& strProgram, std::string& strHost, DWORD& dwError)
{
    // Set before any look-up as the usual answer; it is changed below only when the folder itself
    // is missing. It means something to the caller only when the result is false.
    dwError = ERROR_FILE_NOT_FOUND;
    if (strProgram.empty())
        return false;
    if (bIsBareName(strProgram))
        return bSearchProgram(strProgram, strHost);
    std::string strPath = KvToHostPath(strProgram.c_str());
    if (bFindProgramFile(strPath, strHost))
        return true;
    size_t nSlash = strPath.rfind('/');
    // Tells a missing folder from a missing file, as Windows does: for "/x/y/tool" with no "/x/y"
    // the answer is the path error. A file directly under "/" has no folder to test.
    if (nSlash != std::string::npos && nSlash > 0 && access(strPath.substr(0, nSlash).c_str(), F_OK) != 0)
        dwError = ERROR_PATH_NOT_FOUND;
    return false;
}

int devNull()
{
    // Close-on-exec keeps this descriptor itself out of children; a child gets it through the dup2
    // in spawn, whose copy on 0, 1 or 2 stays open.
    return open("/dev/null", O_RDWR | O_CLOEXEC);
}

// What spawn needs to start one child. The program and folder are host paths already, while argv
// and the environment are still program text that spawn converts. The descriptors stay the
// caller's to close.
struct SpawnRequest
{
    std::string strProgram;          // host path
    std::vector<std::string> argv;   // program's texts
    // Null passes this process's environment on. Otherwise it is a block of texts each ended by a
    // zero, with an empty text at the end: "A=1", "B=2", "" gives two variables.
    const char* pszEnvironment = nullptr;
    std::string strFolder;           // host path, or empty
    int stdFds[3] = {-1, -1, -1};    // -1: inherit
};

// Starts the program; the new process's record, or null with the last error.
std::shared_ptr<ProcessRecord> spawn(const SpawnRequest& request)
{
    std::vector<std::string> args, env;
    for (const std::string& s : request.argv)
        args.push_back(hostText(s));
    if (args.empty())
        args.push_back(request.strProgram);
    // The pointers are gathered only once args is complete. Collected while the vector still grew,
    // they would dangle as soon as it moved its strings. The same holds for env below.
    std::vector<char*> argvHost, envHost;
    for (std::string& s : args)
        argvHost.push_back(s.data());
    argvHost.push_back(nullptr);
    char** ppEnv = environ;
    if (request.pszEnvironment) {
        for (const char* p = request.pszEnvironment; *p; p += strlen(p) + 1)
            if (*p != '=')  // drive-letter entries like "=C:=C:\x" mean nothing here
                env.push_back(hostText(p));
        for (std::string& s : env)
            envHost.push_back(s.data());
        envHost.push_back(nullptr);
        ppEnv = envHost.data();
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added, so this process's own working
    // folder is not touched.
    if (!request.strFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request.strFolder.c_str());
    for (int i = 0; i < 3; ++i)
        if (request.stdFds[i] >= 0)
            posix_spawn_file_actions_adddup2(&actions, request.stdFds[i], i);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A blocked signal mask and ignored signals survive exec. Without this reset, a child started
    // from a thread that blocks signals could not be interrupted or ended by them. The two flags
    // are what make posix_spawn use these settings.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // posix_spawn takes the path as it stands, with no PATH search, and returns the error number
    // instead of setting errno.
    int r = posix_spawn(&pid, request.strProgram.c_str(), &actions, &attr, argvHost.data(), ppEnv);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) {
        SetLastError(KvErrorFromErrno(r));
        return nullptr;
    }
    auto pRecord = std::make_shared<ProcessRecord>();
    pRecord->pid = pid;
    // The child is not collected yet, so the pid still means this child even if it has already
    // ended. A failure leaves -1, and dwWaitAcquire then polls.
    pRecord->iPidFd = int(syscall(SYS_pidfd_open, pid, 0));
    if (pRecord->iPidFd >= 0)
        fcntl(pRecord->iPidFd, F_SETFD, FD_CLOEXEC);
    return pRecord;
}

bool bIsUrl(const std::string& str)
{
    // a scheme of two letters at least, so that "C:\x" stays a path
    size_t nColon = str.find(':');
    if (nColon == std::string::npos || nColon < 2 || !isalpha((unsigned char)str[0]))
        return false;
    for (size_t i = 1; i < nColon; ++i)
        if (!isalnum((unsigned char)str[i]) && !strchr("+.-", str[i]))
            return false;
    return true;
}

// The outcome of a shell call: iCode goes back as the HINSTANCE value, dwError becomes the last
// error, and pRecord is the started child, null on failure.
struct ShellResult
{
    int iCode;          // > 32 on success
    DWORD dwError;
    std::shared_ptr<ProcessRecord> pRecord;
};

// The host file a document path names: a bare name is looked for in the
// starting folder first.
std::string documentHostPath(const std::string& strFile, const std::string& strFolder)
{
    // The starting folder is tried only for a bare name. The path returned need not exist; the
    // callers check that.
    if (bIsBareName(strFile) && !strFolder.empty() && access((strFolder + "/" + strFile).c_str(), F_OK) == 0)
        return strFolder + "/" + strFile;
    return KvToHostPath(strFile.c_str());
}

// Why a document that is not there cannot be opened: its folder is missing
// too, or only the file.
ShellResult missingDocument(const std::string& strHost)
{
    size_t nSlash = strHost.find_last_of('/');
    std::string strParent = strHost.substr(0, nSlash == std::string::npos ? 0 : nSlash);
    // A name without a folder, such as "a.txt", leaves the parent empty and counts as a missing
    // file.
    if (!strParent.empty() && access(strParent.c_str(), F_OK) != 0)
        return {SE_ERR_PNF, ERROR_PATH_NOT_FOUND, nullptr};
    return {SE_ERR_FNF, ERROR_FILE_NOT_FOUND, nullptr};
}

// The desktop prints a document by handing it to the host's print spooler,
// which sends it to the default printer. The spooler answers at once whether
// it took the job; one that does not answer in time is taken to have it.
ShellResult shellPrint(const std::string& strFile, const std::string& strFolder)
{
    // A URL names no file that could be handed to the spooler, so printing it is refused.
    if (bIsUrl(strFile) && !(strFile.size() > 2 && strFile[1] == ':'))
        return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
    const std::string strHost = documentHostPath(strFile, strFolder);
    struct stat st;
    if (stat(strHost.c_str(), &st) != 0)
        return missingDocument(strHost);
    std::string strSpooler;
    // Folders cannot be printed, and without an "lp" program there is nothing to print with; both
    // read as no program being associated.
    if (!S_ISREG(st.st_mode) || !bSearchProgram("lp", strSpooler))
        return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
    // Made absolute, the name is the same file from the spooler's own
    // starting folder, and it begins with "/", so the spooler never reads
    // it as an option.
    std::string strAbsolute = strHost;
    // A relative host path is relative to this process's working folder, not to strFolder, which
    // is where the spooler starts.
    if (strAbsolute.empty() || strAbsolute[0] != '/') {
        std::error_code ec;
        const std::filesystem::path current = std::filesystem::current_path(ec);
        if (ec)
            return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
        strAbsolute = (current / strHost).string();
    }
    SpawnRequest request;
    request.strProgram = strSpooler;
    // spawn converts every argument from program text to host text, so the host path is turned
    // back into program text here.
    request.argv = {"lp", KvHostTextToAnsi(strAbsolute)};
    request.strFolder = strFolder;
    // Keeps the spooler from reading the program's input or writing into its output. If the open
    // fails, -1 means the streams are inherited.
    const int iNull = devNull();
    for (int& iFd : request.stdFds)
        iFd = iNull;
    auto pRecord = spawn(request);
    if (iNull >= 0)
        close(iNull);
    if (!pRecord)
        return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
    // A local object over the same record borrows the deadline wait, for ten seconds at most,
    // during which the caller is held up. An exit code other than 0 means the job was refused; a
    // timeout skips that test and counts as success.
    ProcessObject spooler(pRecord, false);
    DWORD dwExitCode = 0;
    if (spooler.dwWaitAcquire(KvMonotonicNs() + 10LL * 1000000000LL) == WAIT_OBJECT_0 &&
        (!spooler.bGetExitCode(&dwExitCode) || dwExitCode != 0))
        return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
    return {42, ERROR_SUCCESS, pRecord};
}

ShellResult shellOpen(LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory)
{
    const bool bPrint = lpVerb && strcasecmp(lpVerb, "print") == 0;
    // No verb or an empty one means "open", and "explore" is handled the same way. Case is
    // ignored.
    if (lpVerb && *lpVerb && !bPrint && strcasecmp(lpVerb, "open") != 0 && strcasecmp(lpVerb, "explore") != 0)
        return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
    if (!lpFile || !*lpFile)
        return {SE_ERR_FNF, ERROR_FILE_NOT_FOUND, nullptr};
    std::string strFile = lpFile;
    std::string strFolder;
    if (lpDirectory && *lpDirectory) {
        strFolder = KvToHostPath(lpDirectory);
        struct stat st;
        if (stat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            strFolder.clear();  // Windows starts it all the same
    }
    if (bPrint)
        return shellPrint(strFile, strFolder);

    std::string strTarget;
    // The order matters: a URL goes straight to the opener, then a program file is run, and what
    // remains is opened as a document.
    if (bIsUrl(strFile) && !(strFile.size() > 2 && strFile[1] == ':')) {
        strTarget = strFile;
    } else {
        std::string strHost = documentHostPath(strFile, strFolder);
        std::string strProgram;
        bool bFound = bFindProgramFile(strHost, strProgram) ||
                      (bIsBareName(strFile) && bSearchProgram(strFile, strProgram));
        // A file that is found but is no program, such as a text with the execute bit, falls
        // through to the opener below.
        if (bFound && bIsProgram(strProgram)) {
            SpawnRequest request;
            request.strProgram = strProgram;
            request.argv.push_back(strFile);
            for (const std::string& s : KvCommandLineToArgv((std::string("x ") + (lpParameters ? lpParameters : "")).c_str()))
                request.argv.push_back(s);
            request.argv.erase(request.argv.begin() + 1);  // the placeholder program
            request.strFolder = strFolder;
            auto pRecord = spawn(request);
            if (!pRecord) {
                DWORD dwError = GetLastError();
                // Both codes are 32 or less, which callers of ShellExecute read as failure.
                return {dwError == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED : int(ERROR_BAD_FORMAT), dwError, nullptr};
            }
            return {42, ERROR_SUCCESS, pRecord};
        }
        if (access(strHost.c_str(), F_OK) != 0)
            return missingDocument(strHost);
        strTarget = KvHostTextToAnsi(strHost);  // arguments leave as program text
    }

    std::string strOpener;
    if (!bSearchProgram("xdg-open", strOpener))
        return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
    SpawnRequest request;
    request.strProgram = strOpener;
    request.argv = {"xdg-open", strTarget};
    request.strFolder = strFolder;
    // Success means the opener was started; its exit code is not awaited. The record is the
    // opener's, not that of the viewer it may launch.
    auto pRecord = spawn(request);
    if (!pRecord)
        return {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, nullptr};
    return {42, ERROR_SUCCESS, pRecord};
}

}  // namespace kvproc

// Splits a command line by the rules of the Microsoft C runtime: first the program name, then the
// arguments. Null or blank text gives an empty list.
std::vector<std::string> KvCommandLineToArgv(const char* pszCommandLine)
{
    std::vector<std::string> args;
    if (!pszCommandLine)
        return args;
    const char* p = pszCommandLine;
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (isBlank(*p))
        ++p;
    if (!*p)
        return args;
    // the program: no escapes, a quote runs to the next quote
    std::string strProgram;
    bool bQuoted = false;
    // Backslashes are plain characters here, so a quoted "C:\my dir\" ends at its second quote,
    // where the argument rules would read \" as a literal quote.
    while (*p && (bQuoted || !isBlank(*p))) {
        if (*p == '"')
            bQuoted = !bQuoted;
        else
            strProgram += *p;
        ++p;
    }
    args.push_back(strProgram);
    for (;;) {
        while (isBlank(*p))
            ++p;
        if (!*p)
            break;
        std::string strArg;
        bool bInQuotes = false;
        while (*p && (bInQuotes || !isBlank(*p))) {
            size_t nBackslashes = 0;
            // Backslashes are counted first because their meaning depends on what follows. Before
            // a quote each pair gives one, and an odd one left over makes the quote literal: \\\"
            // becomes \". Before anything else they all stay.
            while (*p == '\\') {
                ++nBackslashes;
                ++p;
            }
            if (*p == '"') {
                strArg.append(nBackslashes / 2, '\\');
                if (nBackslashes % 2) {
                    strArg += '"';
                    ++p;
                } else if (bInQuotes && p[1] == '"') {
                    // A doubled quote inside quotes is one literal quote and the quoted part goes
                    // on: "a""b" gives a"b.
                    strArg += '"';
                    p += 2;
                } else {
                    bInQuotes = !bInQuotes;
                    ++p;
                }
            } else {
                strArg.append(nBackslashes, '\\');
                if (*p && (bInQuotes || !isBlank(*p)))
                    strArg += *p++;
            }
        }
        // Added even when empty, so that "" passes an empty argument.
        args.push_back(strArg);
    }
    return args;
}

BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                   BOOL, DWORD dwCreationFlags, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory,
                   LPSTARTUPINFO lpStartupInfo, LPPROCESS_INFORMATION lpProcessInformation)
{
    using namespace kvproc;
    if ((!lpApplicationName || !*lpApplicationName) && (!lpCommandLine || !*lpCommandLine)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // spawn sets the child running at once and there is no way here to resume it later, so a
    // suspended start is refused.
    if (dwCreationFlags & CREATE_SUSPENDED) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    SpawnRequest request;
    request.argv = KvCommandLineToArgv(lpCommandLine);
    // The application name decides which file runs, while argv keeps the first word of the command
    // line as the name the child sees.
    std::string strProgram = lpApplicationName && *lpApplicationName ? std::string(lpApplicationName) : request.argv[0];
    DWORD dwError = 0;
    if (!bResolveProgram(strProgram, request.strProgram, dwError)) {
        SetLastError(dwError);
        return FALSE;
    }
    if (request.argv.empty())
        request.argv.push_back(strProgram);
    if (lpCurrentDirectory && *lpCurrentDirectory) {
        request.strFolder = KvToHostPath(lpCurrentDirectory);
        struct stat st;
        if (stat(request.strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    request.pszEnvironment = static_cast<const char*>(lpEnvironment);

    std::vector<int> openedFds;
    if (lpStartupInfo && (lpStartupInfo->dwFlags & STARTF_USESTDHANDLES)) {
        HANDLE handles[3] = {lpStartupInfo->hStdInput, lpStartupInfo->hStdOutput, lpStartupInfo->hStdError};
        for (int i = 0; i < 3; ++i) {
            // A handle that is missing or has no host descriptor gets /dev/null. Only descriptors
            // opened here go into openedFds; those of the caller's handles must stay open after
            // the start.
            KvKernelObject* pObject = handles[i] && handles[i] != INVALID_HANDLE_VALUE ? KvHandleObject(handles[i]) : nullptr;
            int iFd = pObject ? pObject->iHostFileDescriptor() : -1;
            if (iFd < 0) {
                iFd = devNull();
                openedFds.push_back(iFd);
            }
            request.stdFds[i] = iFd;
        }
    }
    auto pRecord = spawn(request);
    for (int iFd : openedFds)
        close(iFd);
    if (!pRecord) {
        // The program file was already found above, so a path error at this point is put down to
        // the starting folder.
        if (GetLastError() == ERROR_PATH_NOT_FOUND)
            SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    // Two handles over one record, each to be closed by the caller. Without this structure the
    // record ends on return, and its destructor sees to the child's collection.
    if (lpProcessInformation) {
        lpProcessInformation->hProcess = KvNewHandle(new ProcessObject(pRecord, false));
        lpProcessInformation->hThread = KvNewHandle(new ProcessObject(pRecord, true));
        lpProcessInformation->dwProcessId = DWORD(pRecord->pid);
        lpProcessInformation->dwThreadId = DWORD(pRecord->pid);  // the main thread's id is the process id
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode)
{
    if (!lpExitCode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The pseudo handle has no object behind it, so it is tested before the handle is looked up.
    if (hProcess == GetCurrentProcess()) {
        *lpExitCode = STILL_ACTIVE;
        return TRUE;
    }
    auto* p = KvHandleAs<kvproc::ProcessObject>(hProcess);
    if (!p || p->bThread()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return p->bGetExitCode(lpExitCode) ? TRUE : FALSE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode)
{
    // _exit ends the process at once, without running exit handlers or static destructors.
    if (hProcess == GetCurrentProcess())
        _exit(int(uExitCode));
    auto* p = KvHandleAs<kvproc::ProcessObject>(hProcess);
    if (!p || p->bThread()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const auto& pRecord = p->pRecord();
    // bPoll locks the record itself, so it has to come before the lock below.
    if (pRecord->bPoll()) {
        SetLastError(ERROR_ACCESS_DENIED);  // as Windows answers for an ended process
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(pRecord->m);
    // the child is not collected yet, so its pid cannot have been reused
    pRecord->bTerminated = true;
    // Stored before the signal goes out, and under the lock bPoll takes, so whoever collects the
    // killed child finds this code. TRUE means the signal was sent; the end itself has to be
    // waited for.
    pRecord->dwTerminateCode = uExitCode;
    if (kill(pRecord->pid, SIGKILL) != 0) {
        SetLastError(KvErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

namespace kvproc {

// A process opened by its id: only its id is known here.
class OpenedProcessObject : public KvKernelObject
{
public:
    explicit OpenedProcessObject(DWORD dwProcessId) : m_dwProcessId(dwProcessId) {}
    DWORD dwProcessId() const { return m_dwProcessId; }

private:
    DWORD m_dwProcessId;
};

} // namespace kvproc

HANDLE OpenProcess(DWORD, BOOL, DWORD dwProcessId)
{
    if (!KvProcessIsRunning(dwProcessId)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return KvNewHandle(new kvproc::OpenedProcessObject(dwProcessId));
}

DWORD GetProcessId(HANDLE hProcess)
{
    if (hProcess == GetCurrentProcess())
        return GetCurrentProcessId();
    // Handles from OpenProcess and from CreateProcess have different object types, so both are
    // tried. A thread handle is accepted too and gives the id of its process.
    if (auto* pOpened = KvHandleAs<kvproc::OpenedProcessObject>(hProcess))
        return pOpened->dwProcessId();
    auto* p = KvHandleAs<kvproc::ProcessObject>(hProcess);
    if (!p) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return DWORD(p->pRecord()->pid);
}

DWORD GetCurrentProcessId()
{
    return DWORD(getpid());
}

BOOL KvProcessIsRunning(DWORD dwProcessId)
{
    // 0 and ids beyond pid_t would name a group or every process to kill().
    if (dwProcessId == 0 || dwProcessId > DWORD(INT_MAX))
        return FALSE;
    // Signal 0 delivers nothing and just checks the id. EPERM means the process exists but belongs
    // to another user. A child that has ended but is not yet collected still counts as running.
    return kill(pid_t(dwProcessId), 0) == 0 || errno == EPERM;
}

HANDLE GetCurrentProcess()
{
    return reinterpret_cast<HANDLE>(LONG_PTR(-1));
}

UINT WinExec(LPCSTR lpCmdLine, UINT)
{
    if (!lpCmdLine || !*lpCmdLine)
        return ERROR_FILE_NOT_FOUND;
    // CreateProcess takes a writable command line, so it gets a copy.
    std::string strLine = lpCmdLine;
    PROCESS_INFORMATION pi{};
    if (!CreateProcess(nullptr, strLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi)) {
        // Values below 32 mean failure to callers of WinExec, so the errors are brought down to
        // the few small codes it knows, with 0 for the rest.
        DWORD dwError = GetLastError();
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND)
            return UINT(dwError);
        if (dwError == ERROR_BAD_EXE_FORMAT || dwError == ERROR_ACCESS_DENIED)
            return ERROR_BAD_FORMAT;
        return 0;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return 33;
}

HINSTANCE ShellExecute(HWND, LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT)
{
    // The record is let go when this returns; a child still running is then collected in the
    // background by its destructor.
    kvproc::ShellResult result = kvproc::shellOpen(lpVerb, lpFile, lpParameters, lpDirectory);
    SetLastError(result.dwError);
    return reinterpret_cast<HINSTANCE>(INT_PTR(result.iCode));
}

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO lpExecInfo)
{
    if (!lpExecInfo) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    kvproc::ShellResult result =
        kvproc::shellOpen(lpExecInfo->lpVerb, lpExecInfo->lpFile, lpExecInfo->lpParameters, lpExecInfo->lpDirectory);
    lpExecInfo->hInstApp = reinterpret_cast<HINSTANCE>(INT_PTR(result.iCode));
    // Cleared before the result is checked, so a failed call leaves no old handle behind. It is
    // set below only when the caller asked for it, and for a document or URL it stands for the
    // opener.
    lpExecInfo->hProcess = nullptr;
    if (result.iCode <= 32) {
        SetLastError(result.dwError);
        return FALSE;
    }
    if (lpExecInfo->fMask & SEE_MASK_NOCLOSEPROCESS)
        lpExecInfo->hProcess = KvNewHandle(new kvproc::ProcessObject(result.pRecord, false));
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
