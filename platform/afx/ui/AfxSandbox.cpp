/*
 * Builds a throw-away environment for test programs, runs them in it and restores the old one. The
 * constructor saves the variables it will change, makes a temporary folder tree, starts Xvfb and
 * sets DISPLAY; programs inherit these through fork. nStart lists a process id in m_aProcesses and
 * nWait takes it out, so the destructor kills those still listed, then the server. The variables
 * belong to the whole process, so two sandboxes alive at once share the later one's.
 */
#include "platform/afx/ui/AfxSandbox.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

// A variable and its folder below the root. The constructor saves from this table and
// KvMakePrivateFolders sets from it, so a new row needs no further code.
const char* const kFolderVariables[][2] = {
    {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
    {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "runtime"}, {"XDG_STATE_HOME", "state"},
    {"KAPVIEWER_DRIVES", "drives"}, {"TMPDIR", "tmp"},
};

// Settings that would lead a run away from its desk.
const char* const kClearedVariables[] = {"KAPVIEWER_SETTINGS", "KAPVIEWER_REGISTRY", "XAUTHORITY", "WAYLAND_DISPLAY"};

void vKill(pid_t pid)
{
    // Catches the -1 of a server that did not start: kill(-1) would signal every process this user
    // may signal, kill(0) the caller's own group.
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

// Xvfb picks a free display number and writes it to the pipe with a newline: "99" gives ":99".
// nServer is set on success alone, so a caller's -1 survives a failure.
bool KvStartPrivateDisplay(std::string& strDisplay, int& nServer, std::string& strError)
{
    int fds[2];
    if (pipe(fds) != 0) {
        strError = "no pipe for the X server";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        strError = "the X server could not be started";
        return false;
    }
    if (pid == 0) {
        // The setting survives exec. Linux ties it to the thread that called fork, so that thread
        // must outlive the server.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        int nNull = open("/dev/null", O_RDWR);
        if (nNull >= 0) {
            dup2(nNull, 0);
            dup2(nNull, 1);
            dup2(nNull, 2);
        }
        std::string strFd = std::to_string(fds[1]);
        // With -noreset the server does not reset when its last client leaves, as
        // bWindowManagerRuns does after each look.
        execlp("Xvfb", "Xvfb", "-displayfd", strFd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               "-noreset", (char*)nullptr);
        _exit(127);
    }
    // With the parent's write end closed, read reports end of file as soon as a server that could
    // not start exits, instead of the loop sitting out its ten seconds.
    close(fds[1]);

    std::string strNumber;
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        int nLeft = int(std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now()).count());
        if (nLeft <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, nLeft) <= 0)
            break;
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        strNumber.push_back(c);
    }
    close(fds[0]);
    if (strNumber.empty()) {
        vKill(pid);
        strError = "the X server (Xvfb) did not start; is it installed?";
        return false;
    }
    strDisplay = ":" + strNumber;
    nServer = int(pid);
    return true;
}

namespace {

// Whether a window manager announced itself on the display's root window.
bool bWindowManagerRuns(const std::string& strDisplay)
{
    xcb_connection_t* c = xcb_connect(strDisplay.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const char szName[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks for an existing atom without creating it; none means that no manager has used the
    // name yet.
    xcb_intern_atom_reply_t* pAtom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(szName)), szName), nullptr);
    bool bRuns = false;
    if (pAtom && pAtom->atom != XCB_ATOM_NONE) {
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_property_reply_t* pProp = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, pAtom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // The length is in bytes: one 32-bit window id makes 4, a missing property 0.
        bRuns = pProp && xcb_get_property_value_length(pProp) >= 4;
        free(pProp);
    }
    free(pAtom);
    xcb_disconnect(c);
    return bRuns;
}

} // namespace

// Needs a running server at strDisplay. A started process is not enough, as it has yet to take
// over the display, so the root window is looked at every 20 ms for up to ten seconds.
bool KvStartWindowManager(const std::string& strDisplay, int& nManager, std::string& strError)
{
    pid_t pid = fork();
    if (pid < 0) {
        strError = "the window manager could not be started";
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int nNull = open("/dev/null", O_RDWR);
        if (nNull >= 0) {
            dup2(nNull, 0);
            dup2(nNull, 1);
            dup2(nNull, 2);
        }
        setenv("DISPLAY", strDisplay.c_str(), 1);
        // No session of its own: a log-out a scenario asks for is the
        // program's alone.
        unsetenv("SESSION_MANAGER");
        execlp("openbox", "openbox", "--sm-disable", (char*)nullptr);
        _exit(127);
    }
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!bWindowManagerRuns(strDisplay)) {
        if (waitpid(pid, nullptr, WNOHANG) == pid || std::chrono::steady_clock::now() >= tEnd) {
            vKill(pid);
            strError = "the window manager (openbox) did not start; is it installed?";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    nManager = int(pid);
    return true;
}

// Reads TMPDIR before overwriting it, so a second call in the same process nests its root in the
// first one's tmp folder. strRoot stays untouched on failure, which tells the destructor that
// there is nothing to delete.
bool KvMakePrivateFolders(std::string& strRoot, std::string& strError)
{
    std::string strBase = (getenv("TMPDIR") && *getenv("TMPDIR")) ? getenv("TMPDIR") : "/tmp";
    std::string strTemplate = strBase + "/kvscenario-XXXXXX";
    std::vector<char> buf(strTemplate.begin(), strTemplate.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) {
        strError = "no temporary folder in " + strBase;
        return false;
    }
    strRoot = buf.data();
    for (const auto& f : kFolderVariables) {
        std::string str = strRoot + "/" + f[1];
        mkdir(str.c_str(), 0700);
        setenv(f[0], str.c_str(), 1);
    }
    return true;
}

CKvSandbox::CKvSandbox()
{
    auto save = [this](const char* pszName) {
        const char* psz = getenv(pszName);
        // The leading '=' tells set from unset: "/root" is kept as "=/root", a set but empty
        // variable as "=", an unset one as "". The destructor skips that character.
        m_aSavedEnvironment.emplace_back(pszName, psz ? std::string(1, '=') + psz : std::string());
    };
    for (const auto& f : kFolderVariables)
        save(f[0]);
    for (const char* psz : kClearedVariables)
        save(psz);
    save("DISPLAY");
    save("QT_QPA_PLATFORM");

    std::string strError;
    std::string strDisplay;
    if (!KvMakePrivateFolders(m_strRoot, strError) || !KvStartPrivateDisplay(strDisplay, m_nServer, strError)) {
        m_strError = strError.c_str();
        return;
    }
    for (const char* psz : kClearedVariables)
        unsetenv(psz);
    setenv("DISPLAY", strDisplay.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

// The processes end before the folders go, so that they do not write into a tree being deleted.
// The error code keeps remove_all from throwing out of a destructor.
CKvSandbox::~CKvSandbox()
{
    for (int nProcess : m_aProcesses)
        vKill(nProcess);
    vKill(m_nServer);
    if (!m_strRoot.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strRoot, ec);
    }
    for (const auto& [strName, strValue] : m_aSavedEnvironment) {
        if (strValue.empty())
            unsetenv(strName.c_str());
        else
            setenv(strName.c_str(), strValue.c_str() + 1, 1);
    }
}

std::string CKvSandbox::strHostPath(const char* pszRelative) const
{
    return m_strRoot + "/" + (pszRelative ? pszRelative : "");
}

// strHostProgram is not looked up in PATH, and a relative path counts from the working folder,
// since chdir precedes execv. Failures after fork show as exit codes in nWait: 126 for the folder,
// 127 for the program.
int CKvSandbox::nStart(const std::string& strHostProgram, const std::vector<std::string>& aArgs, const char* pszLogName,
                        const char* pszWorkingFolder)
{
    if (!m_strError.IsEmpty())
        return -1;
    const std::string strLogFile = strHostPath((std::string(pszLogName) + ".log").c_str());
    std::vector<std::string> aStore;
    aStore.push_back(strHostProgram);
    aStore.insert(aStore.end(), aArgs.begin(), aArgs.end());
    std::vector<char*> aArgv;
    // The pointers are taken once aStore is complete; a later push_back could move the strings and
    // leave them dangling.
    for (std::string& str : aStore)
        aArgv.push_back(str.data());
    aArgv.push_back(nullptr);
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int nLog = open(strLogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        int nNull = open("/dev/null", O_RDONLY);
        if (nNull >= 0)
            dup2(nNull, 0);
        if (nLog >= 0) {
            dup2(nLog, 1);
            dup2(nLog, 2);
        }
        if (chdir(strHostPath(pszWorkingFolder ? pszWorkingFolder : "home").c_str()) != 0)
            _exit(126);
        execv(aArgv[0], aArgv.data());
        _exit(127);
    }
    m_aProcesses.push_back(int(pid));
    return int(pid);
}

// A timeout of 0 still looks once. An exit with 3 gives 3, a death by SIGSEGV (11) gives 139.
int CKvSandbox::nWait(int nProcess, unsigned nTimeoutMs)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    int nStatus = 0;
    for (;;) {
        pid_t r = waitpid(nProcess, &nStatus, WNOHANG);
        if (r == nProcess)
            break;
        if (r < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= tEnd) {
            vKill(nProcess);
            std::erase(m_aProcesses, nProcess);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The system may give a collected id to another process, which the destructor would then kill.
    std::erase(m_aProcesses, nProcess);
    if (WIFSIGNALED(nStatus))
        return 128 + WTERMSIG(nStatus);
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// Read during a run, it gives what has been written so far; a missing log gives an empty string.
std::string CKvSandbox::strLog(const char* pszLogName) const
{
    std::ifstream in(strHostPath((std::string(pszLogName) + ".log").c_str()));
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
