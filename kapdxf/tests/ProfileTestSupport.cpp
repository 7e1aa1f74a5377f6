/*
 * Gives the profile tests a private environment and a way to run parts of a test in a second
 * process. The run id comes first: it names the registry file, the runtime folder, the temporary
 * folders and the events, and children inherit it, so parent and child meet on the same names.
 * Messages are caught in one list shared by the whole process. A child receives its part through
 * an environment variable and keeps step with its parent through named events.
 */
#include "ProfileTestSupport.h"

#include "kapdxf/ProfileExports.h"
#include "kapdxf/ProfileHandler.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinSync.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>

namespace kvproftest {

namespace fs = std::filesystem;

// The run's own name space for events and the registry file; children
// inherit both through the environment.
std::string strRunId()
{
    static const std::string s_strId = [] {
        char sz[64];
        // A child finds the id already set and returns here, so the exit handler below is
        // registered only in the process that made the id, and a child's exit leaves the shared
        // files alone.
        if (GetEnvironmentVariable("KAPDXF_TEST_RUN", sz, sizeof(sz)) > 0 && sz[0])
            return std::string(sz);
        std::random_device rd;
        const std::string strId = std::to_string(rd()) + std::to_string(GetCurrentProcessId());
        SetEnvironmentVariable("KAPDXF_TEST_RUN", strId.c_str());
        const fs::path registry = fs::temp_directory_path() / ("kapdxf-registry-" + strId + ".ini");
        SetEnvironmentVariable("KAPVIEWER_REGISTRY", registry.string().c_str());
        // The family's named objects have fixed names: a run of its own keeps
        // them apart from other runs of these tests on the machine.
        const fs::path runtime = fs::temp_directory_path() / ("kapdxf-run-" + strId);
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        SetEnvironmentVariable("XDG_RUNTIME_DIR", runtime.string().c_str());
        // The exit handler captures nothing, as atexit takes a plain function pointer; it can
        // reach these paths only because they are static.
        static std::string s_strRegistry = registry.string();
        static std::string s_strRuntime = runtime.string();
        std::atexit([] {
            std::error_code ec;
            fs::remove(s_strRegistry, ec);
            fs::remove_all(s_strRuntime, ec);
        });
        return strId;
    }();
    return s_strId;
}

CTempFolder::CTempFolder()
{
    static std::atomic<unsigned> s_nFolder{0};
    // The process id keeps a child's folders apart from its parent's under the same run id, and
    // the counter separates folders within one process.
    const fs::path folder = fs::temp_directory_path()
        / ("kapdxf-test-" + strRunId() + "-" + std::to_string(GetCurrentProcessId()) + "-"
           + std::to_string(s_nFolder++));
    fs::create_directories(folder);
    m_strHost = folder.string();
}

CTempFolder::~CTempFolder()
{
    // With an error code the removal reports failure without throwing, which must not happen in a
    // destructor.
    std::error_code ec;
    fs::remove_all(m_strHost, ec);
}

CString CTempFolder::strPath(const char* pszName) const
{
    return CString(KvToProgramPath(strHostPath(pszName).c_str()).c_str());
}

std::string CTempFolder::strHostPath(const char* pszName) const
{
    return m_strHost + "/" + pszName;
}

void CTempFolder::vWrite(const char* pszName, const std::string& strBytes) const
{
    // Binary mode keeps line ends as given, so tests can compare exact bytes such as "\r\n".
    std::ofstream out(strHostPath(pszName), std::ios::binary | std::ios::trunc);
    out << strBytes;
}

std::string CTempFolder::strRead(const char* pszName) const
{
    std::ifstream in(strHostPath(pszName), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool CTempFolder::bExists(const char* pszName) const
{
    return fs::exists(strHostPath(pszName));
}

// ---------------------------------------------------------------------------

std::mutex s_messagesLock;
std::vector<std::string> s_messages;

int nCaptureMessage(LPCTSTR lpszText, UINT)
{
    std::lock_guard<std::mutex> lock(s_messagesLock);
    s_messages.push_back(lpszText ? lpszText : "");
    return 1;
}

CMessageCapture::CMessageCapture()
{
    // The list outlives each capture, so texts left by an earlier test must go before catching
    // starts.
    vClear();
    vSetKapDXFMessageBox(nCaptureMessage);
}

CMessageCapture::~CMessageCapture()
{
    vSetKapDXFMessageBox(nullptr);
}

const std::vector<std::string>& CMessageCapture::texts() const
{
    return s_messages;
}

bool CMessageCapture::bSaw(const std::string& strText) const
{
    std::lock_guard<std::mutex> lock(s_messagesLock);
    for (const std::string& s : s_messages)
        if (s == strText)
            return true;
    return false;
}

void CMessageCapture::vClear()
{
    std::lock_guard<std::mutex> lock(s_messagesLock);
    s_messages.clear();
}

CProfileTest::CProfileTest() : m_pManager(new CMTSingletonManager)
{
    strRunId();
    vProfileInitCalling(CProfileHandler::cRoof);
}

CProfileTest::~CProfileTest()
{
    // Profiles are closed while their handler still exists. The folder and the message capture are
    // members, destroyed after this body, so both are still there during the closing.
    vCloseAllProfiles();
    m_pManager.reset();
}

// ---------------------------------------------------------------------------

CChildProcess::CChildProcess(const char* pszRole, const std::vector<std::string>& args)
{
    strRunId();
    char szExe[MAX_PATH];
    GetModuleFileName(nullptr, szExe, sizeof(szExe));
    // The part and its arguments travel in the environment; the child
    // reads them before the tests would start.
    std::string strPart = pszRole;
    // For "write-keys" with a path, "a" and "25" the value is four fields joined by the 0x1f
    // character, which therefore cannot occur inside an argument.
    for (const std::string& s : args)
        strPart += '\x1f' + s;
    SetEnvironmentVariable("KAPDXF_TEST_CHILD", strPart.c_str());
    std::string strCommand = std::string("\"") + szExe + "\"";
    STARTUPINFO si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcess needs a writable, null-terminated command line.
    std::vector<char> command(strCommand.begin(), strCommand.end());
    command.push_back('\0');
    if (CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        m_hProcess = pi.hProcess;
        CloseHandle(pi.hThread);
    }
    // The child got its copy of the environment when it was created; clearing ours keeps a process
    // started later from taking the same part.
    SetEnvironmentVariable("KAPDXF_TEST_CHILD", nullptr);
    EXPECT_NE(m_hProcess, nullptr) << "could not start the child " << pszRole;
}

CChildProcess::~CChildProcess()
{
    if (!m_hProcess)
        return;
    // A zero wait only asks whether the child still runs. Termination is asynchronous, hence the
    // second wait, limited to five seconds.
    if (WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_hProcess, 99);
        WaitForSingleObject(m_hProcess, 5000);
    }
    CloseHandle(m_hProcess);
}

int CChildProcess::nWait(unsigned nMilliseconds)
{
    if (!m_hProcess || WaitForSingleObject(m_hProcess, nMilliseconds) != WAIT_OBJECT_0)
        return -1;
    DWORD dwCode = 0;
    GetExitCodeProcess(m_hProcess, &dwCode);
    return int(dwCode);
}

void CChildProcess::vKill()
{
    if (!m_hProcess)
        return;
    // The handle stays open, so nWait can still fetch the exit code, 9 after a kill, and the
    // destructor closes it.
    TerminateProcess(m_hProcess, 9);
    WaitForSingleObject(m_hProcess, 5000);
}

// ---------------------------------------------------------------------------

// Function statics: children use them while the program is still being
// initialised.
HANDLE hEvent(const char* pszName)
{
    static std::mutex s_lock;
    static std::map<std::string, HANDLE> s_events;
    std::lock_guard<std::mutex> lock(s_lock);
    // A new name inserts a null handle, filled just below; if creation fails it stays null and the
    // next call tries again. The event is manual-reset, so one signal of "go" releases every
    // waiting child and lasts until vResetEvent.
    HANDLE& h = s_events[pszName];
    if (!h)
        h = CreateEvent(nullptr, TRUE, FALSE, strEventName(pszName).c_str());
    return h;
}

std::string strEventName(const char* pszName)
{
    // In a run with id 123, "go" becomes "KVTEST_123_go".
    return "KVTEST_" + strRunId() + "_" + pszName;
}

void vSignal(const char* pszName)
{
    SetEvent(hEvent(pszName));
}

bool bWaitFor(const char* pszName, unsigned nMilliseconds)
{
    return WaitForSingleObject(hEvent(pszName), nMilliseconds) == WAIT_OBJECT_0;
}

void vResetEvent(const char* pszName)
{
    ResetEvent(hEvent(pszName));
}

unsigned long long nNowMs()
{
    return GetTickCount64();
}

} // namespace kvproftest
