// Command routing and update handlers, posted-message order, timers,
// registered messages, resources and the window of another process.
#include "TestApp.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinDialog_p.h"
#include "platform/win32/ui/WinResource.h"

#include "platform/win32/WinProcess.h"
#include "platform/win32/WinSysInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> g_log;

// A document, a view showing it and a frame holding the view, as the
// document layer builds them, to see the routing order.
class TestDoc : public CCmdTarget
{
public:
    afx_msg void OnDocCmd() { g_log.push_back("doc"); }
    afx_msg void OnUpdateDisabled(CCmdUI* p) { p->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* p) { p->SetCheck(1); p->SetText("Checked by doc"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDoc, CCmdTarget)
    ON_COMMAND(102, OnDocCmd)
    ON_COMMAND(103, OnDocCmd)
    ON_UPDATE_COMMAND_UI(104, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(105, OnUpdateChecked)
END_MESSAGE_MAP()

class TestView : public CWnd
{
public:
    TestDoc* m_pDoc = nullptr;
    CCmdTarget* GetRoutingTargetAfter() const override { return m_pDoc; }
    afx_msg void OnViewCmd() { g_log.push_back("view"); }
    afx_msg void OnRange(UINT nID) { g_log.push_back("range " + std::to_string(nID)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestView, CWnd)
    ON_COMMAND(103, OnViewCmd)
    ON_COMMAND_RANGE(110, 119, OnRange)
END_MESSAGE_MAP()

class TestFrame : public CWnd
{
public:
    TestView* m_pView = nullptr;
    CCmdTarget* GetRoutingTargetBefore() const override { return m_pView; }
    CCmdTarget* GetRoutingTargetAfter() const override { return AfxGetApp(); }
    afx_msg void OnFrameCmd() { g_log.push_back("frame"); }
    afx_msg void OnDisabledCmd() { g_log.push_back("disabled ran"); }
    afx_msg LRESULT OnPing(WPARAM w, LPARAM)
    {
        g_log.push_back("ping " + std::to_string(w));
        if (w == 1) {
            // Posted from a handler: they come after it returns, in order.
            PostMessage(WM_APP + 1, 10);
            PostMessage(WM_APP + 1, 11);
            SendMessage(WM_APP + 1, 2);
            g_log.push_back("ping 1 returns");
        }
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR n)
    {
        g_log.push_back("timer " + std::to_string(n));
        KillTimer(n);
    }
    static UINT s_nRegistered;
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM l)
    {
        g_log.push_back("registered " + std::to_string(w) + " " + std::to_string(l));
        return 0;
    }
    afx_msg void OnMoving(UINT, LPRECT pRect)
    {
        g_log.push_back("moving " + std::to_string(pRect->left) + "," + std::to_string(pRect->top));
    }
    DECLARE_MESSAGE_MAP()
};

UINT TestFrame::s_nRegistered = RegisterWindowMessage("KV_TEST_REGISTERED");

BEGIN_MESSAGE_MAP(TestFrame, CWnd)
    ON_COMMAND(101, OnFrameCmd)
    ON_COMMAND(102, OnFrameCmd)
    ON_COMMAND(104, OnDisabledCmd)
    ON_MESSAGE(WM_APP + 1, OnPing)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(TestFrame::s_nRegistered, OnRegistered)
    ON_WM_MOVING()
END_MESSAGE_MAP()

struct Chain
{
    TestDoc doc;
    TestView view;
    TestFrame frame;
    Chain()
    {
        view.m_pDoc = &doc;
        frame.m_pView = &view;
        frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr);
        view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &frame, 1);
    }
};

class MessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestResources();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        g_log.clear();
    }
};

struct RouteCase
{
    UINT nID;
    const char* pszHandler;
};

TEST_F(MessageTest, CommandsVisitViewDocumentFrameThenApplication)
{
    Chain c;
    const RouteCase cases[] = {{101, "frame"}, {102, "doc"}, {103, "view"}, {113, "range 113"}};
    for (const RouteCase& r : cases) {
        g_log.clear();
        c.frame.SendMessage(WM_COMMAND, MAKEWPARAM(r.nID, 0), 0);
        ASSERT_EQ(g_log.size(), 1u) << r.nID;
        EXPECT_EQ(g_log[0], r.pszHandler) << r.nID;
    }
    AFX_CMDHANDLERINFO info{nullptr};
    EXPECT_FALSE(c.frame.OnCmdMsg(999, CN_COMMAND, nullptr, &info));
}

TEST_F(MessageTest, UpdateHandlersFollowTheSameRoute)
{
    Chain c;
    struct U
    {
        UINT nID;
        BOOL bEnabled;
        int nCheck;
    };
    // 104: the document disables it although the frame handles it; 105: the
    // document checks it but nobody handles the command: disabled; 101:
    // handled, no update handler: enabled; 999: nobody handles it: disabled.
    const U cases[] = {{104, FALSE, -1}, {105, FALSE, 1}, {101, TRUE, -1}, {999, FALSE, -1}};
    for (const U& u : cases) {
        CTestCmdUI ui;
        ui.m_nID = u.nID;
        ui.DoUpdate(&c.frame, TRUE);
        EXPECT_EQ(ui.m_bEnabled, u.bEnabled) << u.nID;
        EXPECT_EQ(ui.m_nCheck, u.nCheck) << u.nID;
    }
    CTestCmdUI text;
    text.m_nID = 105;
    text.DoUpdate(&c.frame, FALSE);
    EXPECT_EQ(text.m_strText, "Checked by doc");
    // A menu command whose item is disabled does not run.
    c.frame.SendMessage(WM_COMMAND, 104, 0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(MessageTest, UpdateHandlersSetMenuItems)
{
    Chain c;
    HMENU hMenu = LoadMenu(TestResources(), MAKEINTRESOURCE(7100));
    ASSERT_NE(hMenu, nullptr);
    HMENU hFile = GetSubMenu(hMenu, 0);
    ASSERT_EQ(GetMenuItemCount(hFile), 3);
    EXPECT_EQ(GetMenuItemID(hFile, 0), 7101u);
    EXPECT_EQ(GetMenuItemID(hFile, 1), 0u);
    EXPECT_EQ(GetMenuItemID(hFile, 2), UINT(-1));
    EXPECT_TRUE(GetMenuState(hMenu, 7102, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(hMenu, 7103, MF_BYCOMMAND) & MF_CHECKED);
    char text[64];
    GetMenuString(hFile, 0, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "&Open...\tCtrl+O");
    // An item of command 105 takes the document's check and text.
    AppendMenu(hFile, MF_STRING, 105, "Plain");
    CCmdUI ui;
    ui.m_hMenu = hFile;
    ui.m_nIndex = 3;
    ui.m_nID = 105;
    ui.DoUpdate(&c.frame, TRUE);
    EXPECT_TRUE(GetMenuState(hFile, 3, MF_BYPOSITION) & MF_CHECKED);
    GetMenuString(hFile, 3, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "Checked by doc");
    DestroyMenu(hMenu);
}

TEST_F(MessageTest, AcceleratorsBecomeCommands)
{
    Chain c;
    HACCEL hAccel = LoadAccelerators(TestResources(), MAKEINTRESOURCE(7200));
    ASSERT_NE(hAccel, nullptr);
    ACCEL a[4];
    ASSERT_EQ(CopyAcceleratorTable(hAccel, a, 4), 3);
    EXPECT_EQ(a[0].key, 'O');
    EXPECT_EQ(a[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(a[1].key, VK_F5);
    EXPECT_EQ(a[2].fVirt, 0);
    MSG msg{c.frame.m_hWnd, WM_KEYDOWN, 'O', 1, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(c.frame.m_hWnd, hAccel, &msg), 0); // Ctrl is not held
    CKvTestDriver::SetKeyDown(VK_CONTROL, true);
    msg.wParam = 'O';
    EXPECT_EQ(TranslateAccelerator(c.frame.m_hWnd, hAccel, &msg), 1);
    EnableWindow(c.frame.m_hWnd, FALSE);
    EXPECT_EQ(TranslateAccelerator(c.frame.m_hWnd, hAccel, &msg), 0) << "a modal dialog's owner keeps its keys";
    EnableWindow(c.frame.m_hWnd, TRUE);
    EXPECT_EQ(TranslateAccelerator(c.frame.m_hWnd, hAccel, &msg), 1);
    CKvTestDriver::ClearKeys();
    DestroyAcceleratorTable(hAccel);
}

TEST_F(MessageTest, PostedMessagesArriveInOrderAfterTheHandler)
{
    Chain c;
    c.frame.PostMessage(WM_APP + 1, 1);
    c.frame.PostMessage(WM_APP + 1, 3);
    EXPECT_TRUE(g_log.empty());
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(g_log, (std::vector<std::string>{"ping 1", "ping 2", "ping 1 returns", "ping 3", "ping 10", "ping 11"}));
}

TEST_F(MessageTest, ThreadMessagesReachTheApplication)
{
    int before = theTestApp.m_nThreadMessages;
    theTestApp.m_nThreadID = GetCurrentThreadId();
    ASSERT_TRUE(PostThreadMessage(theTestApp.m_nThreadID, WM_APP + 7, 77, 0));
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(theTestApp.m_nThreadMessages, before + 1);
    EXPECT_EQ(theTestApp.m_lastThreadParam, 77u);
    EXPECT_FALSE(PostThreadMessage(theTestApp.m_nThreadID + 12345, WM_APP + 7, 1, 0));
}

// A box asked for on a worker thread, as a background search asks when it
// meets a project of a newer program: the toolkit's windows live on the
// user-interface thread, so the box is shown there while the worker waits
// for its answer (made on the worker, it crashed the program).
TEST_F(MessageTest, AMessageBoxAskedOnAWorkerThreadIsShownByTheUserInterfaceThread)
{
    static std::thread::id s_shownOn;
    s_shownOn = std::thread::id();
    const bool bDriver = CKvTestDriver::IsInstalled();
    kvui::setMessageBoxHook([](HWND, const char* pszText, const char*, UINT, int& nResult) {
        s_shownOn = std::this_thread::get_id();
        nResult = std::string(pszText) == "Go on?" ? IDNO : IDOK;
        return true;
    });
    auto pnAnswer = std::make_shared<std::atomic<int>>(0);
    std::thread worker([pnAnswer] { *pnAnswer = ::MessageBox(nullptr, "Go on?", "Search", MB_YESNO); });
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    MSG msg;
    while (*pnAnswer == 0 && std::chrono::steady_clock::now() < tEnd)
        ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    const bool bAnswered = *pnAnswer != 0;
    if (bAnswered)
        worker.join();
    else
        worker.detach();
    if (bDriver)
        CKvTestDriver::Install();
    else
        kvui::setMessageBoxHook(nullptr);
    ASSERT_TRUE(bAnswered) << "the worker waited in vain";
    EXPECT_EQ(pnAnswer->load(), IDNO);
    EXPECT_EQ(s_shownOn, std::this_thread::get_id());
}

TEST_F(MessageTest, TimersFireUntilKilled)
{
    Chain c;
    c.frame.SetTimer(5, 10);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (g_log.empty() && std::chrono::steady_clock::now() < end) {
        CKvTestDriver::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CKvTestDriver::PumpMessages();
    EXPECT_EQ(g_log, (std::vector<std::string>{"timer 5"}));
}

TEST_F(MessageTest, RegisteredMessagesAgreeByNameAndReachTheirHandler)
{
    EXPECT_EQ(RegisterWindowMessage("kv_test_registered"), TestFrame::s_nRegistered);
    EXPECT_GE(TestFrame::s_nRegistered, 0xC000u);
    EXPECT_NE(RegisterWindowMessage("DIDOZE"), TestFrame::s_nRegistered);
    Chain c;
    c.frame.SendMessage(TestFrame::s_nRegistered, 500, 7);
    EXPECT_EQ(g_log, (std::vector<std::string>{"registered 500 7"}));
}

TEST_F(MessageTest, WindowsKeepTheirFamilyAndGeometry)
{
    Chain c;
    EXPECT_EQ(c.view.GetParent(), &c.frame);
    EXPECT_EQ(c.frame.GetDlgItem(1), &c.view);
    EXPECT_EQ(CWnd::FromHandle(c.view.m_hWnd), &c.view);
    c.view.MoveWindow(10, 20, 50, 40);
    CRect rc;
    c.view.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 50, 40));
    CPoint pt(0, 0);
    c.view.ClientToScreen(&pt);
    CPoint org(0, 0);
    c.frame.ClientToScreen(&org);
    EXPECT_EQ(pt, CPoint(org.x + 10, org.y + 20));
    c.view.SetWindowText("Hello");
    CString s;
    c.view.GetWindowText(s);
    EXPECT_EQ(s, "Hello");
    c.view.EnableWindow(FALSE);
    EXPECT_FALSE(c.view.IsWindowEnabled());
    c.frame.DestroyWindow();
    EXPECT_EQ(c.view.m_hWnd, nullptr);
    EXPECT_EQ(c.frame.m_hWnd, nullptr);
}

// A window moved (by the program or by the desktop) hears WM_MOVING with
// where it is, so that what it keeps beside itself can follow; a child
// moved within its parent does not.
TEST_F(MessageTest, AMovedTopLevelWindowHearsWhereItIs)
{
    Chain c;
    c.frame.MoveWindow(40, 30, 300, 200);
    AfxPumpPendingMessages();
    g_log.clear();
    c.frame.MoveWindow(140, 90, 300, 200);
    AfxPumpPendingMessages();
    CRect rc;
    c.frame.GetWindowRect(&rc);
    EXPECT_EQ(g_log, (std::vector<std::string>{"moving " + std::to_string(rc.left) + "," + std::to_string(rc.top)}));
    g_log.clear();
    c.view.MoveWindow(5, 5, 50, 40);
    AfxPumpPendingMessages();
    EXPECT_TRUE(g_log.empty());
    c.frame.DestroyWindow();
}

TEST_F(MessageTest, RunDeliversMessagesGivesIdleTimeAndEndsWithTheQuitCode)
{
    Chain c;
    theTestApp.m_pMainWnd = &c.frame;
    theTestApp.m_nIdleCalls = 0;
    theTestApp.m_nHighestIdleCount = -1;
    c.frame.PostMessage(WM_APP + 1, 3);
    // A timer ends the loop after it had time to go idle.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostQuitMessage(7);
    });
    EXPECT_EQ(theTestApp.Run(), 7);
    theTestApp.m_pMainWnd = nullptr;
    CKvTestDriver::ResetQuit();
    EXPECT_EQ(g_log, (std::vector<std::string>{"ping 3"}));
    EXPECT_GT(theTestApp.m_nIdleCalls, 0);
    // The application's own idle work after the framework's first pass gets
    // its pass too.
    EXPECT_EQ(theTestApp.m_nHighestIdleCount, 1);
    // The toolkit switched the locale; numbers still use the C locale.
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(ApplicationProfile, ReadsAndWritesTheProfileFile)
{
    char tmpl[] = "/tmp/kvprofileXXXXXX";
    std::string host = mkdtemp(tmpl);
    CString ini = CString(KvToProgramPath(host.c_str()).c_str()) + "\\app.ini";
    CString old = theTestApp.m_pszProfileName;
    theTestApp.SetProfileName(ini);
    EXPECT_TRUE(theTestApp.WriteProfileString("Recent File List", "File1", "C:\\job\\a.kqv"));
    EXPECT_TRUE(theTestApp.WriteProfileInt("Settings", "PreviewPages", 2));
    EXPECT_EQ(theTestApp.GetProfileString("recent file list", "file1"), "C:\\job\\a.kqv");
    EXPECT_EQ(theTestApp.GetProfileInt("Settings", "PreviewPages", 0), 2u);
    EXPECT_EQ(theTestApp.GetProfileString("Settings", "Missing", "dflt"), "dflt");
    theTestApp.SetProfileName(old.IsEmpty() ? nullptr : (LPCTSTR)old);
    std::string cmd = "rm -rf '" + host + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
}

// ---- resources ---------------------------------------------------------------------

TEST(Resources, LibraryLoadsByTheProgramsNameAndServesItsStrings)
{
    HMODULE h = LoadLibrary("KapViewer_Brel.dll");
    ASSERT_NE(h, nullptr) << GetLastError();
    char buf[64];
    EXPECT_EQ(LoadString(h, 62208, buf, sizeof(buf)), 6);
    EXPECT_STREQ(buf, "Cancel");
    // A name without a dot is the same library.
    HMODULE h2 = LoadLibrary("KapViewer_Brel");
    EXPECT_EQ(h2, h);
    EXPECT_TRUE(FreeLibrary(h2));
    HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(h);
    CString s;
    EXPECT_TRUE(s.LoadString(63117));
    EXPECT_EQ(s, "&Finish");
    // The framework's own prompts come after the library.
    EXPECT_TRUE(s.LoadString(61712));
    EXPECT_EQ(s, "Please enter an integer.");
    AfxSetResourceHandle(hOld);
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(LoadLibrary("NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ(GetLastError(), 126u);
}

// The system's libraries the program asks for by name are served here: their
// functions by name, nothing else, and only without a folder.
TEST(Resources, SystemLibrariesGiveThePlatformsFunctions)
{
    HMODULE hStatus = LoadLibrary("PSAPI.DLL");
    ASSERT_NE(hStatus, nullptr);
    auto pfnMemory = reinterpret_cast<KvGetProcessMemoryInfoProc>(GetProcAddress(hStatus, "GetProcessMemoryInfo"));
    ASSERT_NE(pfnMemory, nullptr);
    PROCESS_MEMORY_COUNTERS counters {};
    EXPECT_TRUE(pfnMemory(GetCurrentProcess(), &counters, sizeof(counters)));
    EXPECT_GT(counters.WorkingSetSize, 0u);
    EXPECT_EQ(GetProcAddress(hStatus, "EnumProcesses"), nullptr);
    EXPECT_EQ(GetLastError(), 127u);
    EXPECT_EQ(LoadLibrary("psapi"), hStatus);
    EXPECT_TRUE(FreeLibrary(hStatus));
    EXPECT_TRUE(FreeLibrary(hStatus));

    HMODULE hKernel = LoadLibrary("kernel32.dll");
    ASSERT_NE(hKernel, nullptr);
    EXPECT_EQ(GetModuleHandle("KERNEL32"), hKernel);
    auto pfnStatus = reinterpret_cast<KvGlobalMemoryStatusExProc>(GetProcAddress(hKernel, "GlobalMemoryStatusEx"));
    ASSERT_NE(pfnStatus, nullptr);
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof(status);
    EXPECT_TRUE(pfnStatus(&status));
    EXPECT_GT(status.ullTotalPhys, 0u);
    EXPECT_TRUE(FreeLibrary(hKernel));

    EXPECT_EQ(LoadLibrary("C:\\elsewhere\\psapi.dll"), nullptr);
}

// Each thread keeps where it found a text: a module made or freed, or another
// head of the chain, is seen at the next ask.
TEST(Resources, TextsFollowTheChainAsItsModulesComeAndGo)
{
    HINSTANCE hOld = AfxGetResourceHandle();
    HMODULE hFirst = KvLoadResourceScript("firsttexts", "string 59991 \"first\"\n");
    HMODULE hSecond = KvLoadResourceScript("secondtexts", "string 59991 \"second\"\nstring 59992 \"only second\"\n");
    ASSERT_NE(hFirst, nullptr);
    ASSERT_NE(hSecond, nullptr);
    const auto strText = [](UINT nId) {
        CString s;
        return s.LoadString(nId) ? std::string(s) : std::string("(none)");
    };
    AfxSetResourceHandle(hFirst);
    EXPECT_EQ(strText(59991), "first");
    EXPECT_EQ(strText(59992), "(none)");
    AfxSetResourceHandle(hSecond);
    EXPECT_EQ(strText(59991), "second") << "another head of the chain";
    EXPECT_EQ(strText(59992), "only second");
    EXPECT_TRUE(FreeLibrary(hSecond));
    EXPECT_EQ(strText(59991), "(none)") << "the head freed";
    EXPECT_EQ(strText(59992), "(none)");
    HMODULE hThird = KvLoadResourceScript("thirdtexts", "string 59992 \"third\"\n");
    ASSERT_NE(hThird, nullptr);
    AfxSetResourceHandle(hThird);
    EXPECT_EQ(strText(59992), "third") << "a module made where one was freed";
    AfxSetResourceHandle(hOld);
    EXPECT_TRUE(FreeLibrary(hThird));
    EXPECT_TRUE(FreeLibrary(hFirst));
}

struct ScriptError
{
    const char* name;
    const char* script;
    const char* message;
};

class ScriptErrorTest : public ::testing::TestWithParam<ScriptError>
{
};

TEST_P(ScriptErrorTest, NamesTheLineAndTheFault)
{
    char err[256] = {};
    EXPECT_EQ(KvLoadResourceScript("bad", GetParam().script, err, sizeof(err)), nullptr);
    EXPECT_NE(std::string(err).find(GetParam().message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrorTest,
    ::testing::Values(
        ScriptError{"UnknownKind", "dialog 1 \"a\"\n  slidr 5\nend\n", "bad:2: unknown control kind 'slidr'"},
        ScriptError{"DuplicateString", "string 7 \"a\"\nstring 7 \"b\"\n", "bad:2: string 7 is defined twice"},
        ScriptError{"MissingEnd", "menu 3\n  item 4 \"x\"\n", "menu without end"},
        ScriptError{"UnknownFlag", "dialog 1 \"a\"\n  edit 5 blue\nend\n", "unknown flag 'blue' for edit"},
        ScriptError{"UnclosedText", "string 1 \"abc\n", "bad:1: text without its closing quote"},
        ScriptError{"UnknownKey", "accelerators 2\n  Ctrl+Foo 5\nend\n", "unknown key 'Foo'"}),
    [](const ::testing::TestParamInfo<ScriptError>& i) { return std::string(i.param.name); });

// ---- another process ---------------------------------------------------------------

const char* kRemoteClass = "KvTestRemoteClass";

// Runs this test program again as a second process with the tests of the
// filter, serving this process's windows until it ended and bDone says all
// arrived; gives its wait status (-1 when it did not start).
int nRunChild(const char* pszFilter, const std::function<bool()>& bDone)
{
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0)
        return -1;
    exe[n] = 0;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back("KV_REMOTE_CHILD=1");
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--gtest_filter=") + pszFilter;
    char* argv[] = {exe, filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe, nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int status = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool bEnded = false;
    while (std::chrono::steady_clock::now() < end) {
        CKvTestDriver::PumpMessages();
        if (!bEnded && waitpid(pid, &status, WNOHANG) == pid)
            bEnded = true;
        if (bEnded && bDone())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!bEnded)
        waitpid(pid, &status, 0);
    return status;
}

// A top-level window of the class the second process looks for.
bool bCreateServedFrame(TestFrame& frame)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = kRemoteClass;
    AfxRegisterClass(&wc);
    return frame.CreateEx(0, kRemoteClass, "Remote", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr);
}

// Run as the second process: finds the window by class and posts to it.
TEST(RemoteChild, FindsTheWindowAndPostsARegisteredMessage)
{
    if (!getenv("KV_REMOTE_CHILD"))
        GTEST_SKIP() << "runs as the second process of RemoteWindow";
    HWND h = FindWindow(kRemoteClass, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(IsIconic(h));
    EXPECT_EQ(GetLastActivePopup(h), h);
    ASSERT_TRUE(PostMessage(h, RegisterWindowMessage("KV_TEST_REGISTERED"), 501, 4711));
}

// The runtime folder: the session's own, and one so deep in other folders
// that a socket's path there is longer than a socket address holds.
class RemoteRuntimeFolder : public MessageTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RemoteRuntimeFolder, AnotherProcessFindsTheWindowByClassAndPostsToIt)
{
    std::string strSaved;
    const bool bHadRuntime = getenv("XDG_RUNTIME_DIR") != nullptr;
    if (bHadRuntime)
        strSaved = getenv("XDG_RUNTIME_DIR");
    std::string strDeep;
    if (GetParam()) {
        std::string strBase = KvHostSharedTempFolder() + "/kvremoteXXXXXX";
        ASSERT_NE(mkdtemp(strBase.data()), nullptr);
        strDeep = strBase;
        const std::string strRuntime = strDeep + "/" + std::string(60, 'r') + "/" + std::string(60, 'u');
        std::filesystem::create_directories(strRuntime);
        chmod(strRuntime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", strRuntime.c_str(), 1);
    }
    struct Restore
    {
        std::function<void()> fn;
        ~Restore() { fn(); }
    } restore{[&] {
        if (bHadRuntime)
            setenv("XDG_RUNTIME_DIR", strSaved.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        if (!strDeep.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(strDeep, ec);
        }
    }};

    TestFrame frame;
    ASSERT_TRUE(bCreateServedFrame(frame));

    const int status = nRunChild("RemoteChild.*", [] { return !g_log.empty(); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"registered 501 4711"}));
    frame.DestroyWindow();
    // With the window gone, the class is not found any more.
    EXPECT_EQ(FindWindow(kRemoteClass, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Folders, RemoteRuntimeFolder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "DeepRuntimeFolder" : "SessionRuntimeFolder");
                         });

// A copy that is starting has bound its socket's name a moment before it
// listens; one that ended without cleaning up left its name behind. A look
// for windows in between takes only the name whose process is gone: the
// starting copy's window would be found by nobody ever after.
TEST_F(MessageTest, ALookForWindowsTakesOnlyTheNameOfAProcessThatIsGone)
{
    // The folder of the class's names: where this process serves its window.
    const char* pszRuntime = getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(pszRuntime, nullptr);
    std::string strFolder;
    {
        TestFrame frame;
        ASSERT_TRUE(bCreateServedFrame(frame));
        for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(pszRuntime)))
            if (e.path().filename() == std::to_string(getpid()) + ".sock")
                strFolder = e.path().parent_path();
        frame.DestroyWindow();
    }
    ASSERT_FALSE(strFolder.empty());
    const pid_t nGone = fork();
    if (nGone == 0)
        _exit(0);
    ASSERT_GT(nGone, 0);
    waitpid(nGone, nullptr, 0);

    const struct
    {
        const char* pszName;
        pid_t nPid;
        bool bKept;
    } aCases[] = {
        {"a copy that is starting", getppid(), true},
        {"a copy that is gone", nGone, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::string strPath = strFolder + "/" + std::to_string(c.nPid) + ".sock";
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        ASSERT_LT(strPath.size(), sizeof a.sun_path);
        memcpy(a.sun_path, strPath.c_str(), strPath.size() + 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << strPath;
        EXPECT_EQ(FindWindow(kRemoteClass, nullptr), nullptr);
        EXPECT_EQ(std::filesystem::exists(strPath), c.bKept);
        close(fd);
        unlink(strPath.c_str());
    }
}

// Run as the second process: one thread asks whether the stand-in of the
// other process's window exists while this one makes stand-ins and destroys
// them; a stand-in going away meanwhile is gone or still there, and nothing
// is read from a stand-in that went.
TEST(RemoteRaceChild, AnotherThreadAsksAboutStandInsWhileTheyComeAndGo)
{
    if (!getenv("KV_REMOTE_CHILD"))
        GTEST_SKIP() << "runs as the second process of RemoteWindow";
    std::atomic<HWND> hLatest {nullptr};
    std::atomic<bool> bStop {false};
    std::atomic<int> nAsked {0};
    std::vector<std::thread> askers;
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&] {
            while (!bStop.load()) {
                ::IsWindow(hLatest.load());
                ++nAsked;
            }
        });
    for (int nRound = 0; nRound < 400; ++nRound) {
        HWND h = FindWindow(kRemoteClass, nullptr);
        ASSERT_NE(h, nullptr);
        hLatest = h;
        std::this_thread::sleep_for(std::chrono::microseconds(50 * (nRound % 8)));
        DestroyWindow(h);
    }
    bStop = true;
    for (std::thread& t : askers)
        t.join();
    EXPECT_GT(nAsked.load(), 0);
}

TEST_F(MessageTest, AnotherProcessAsksAboutStandInsOnTwoThreadsWhileTheyComeAndGo)
{
    TestFrame frame;
    ASSERT_TRUE(bCreateServedFrame(frame));
    const int status = nRunChild("RemoteRaceChild.*", [] { return true; });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    frame.DestroyWindow();
}

} // namespace
