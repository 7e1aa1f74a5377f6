// A second start of the program hands its command line to the running
// instance: both sides live in this test process, the running one as a
// main frame of the program's window class under an application object
// that records what it is asked to open.
#include "app/CommandLine.h"
#include "app/KapApp.h"
#include "app/SingleInstance.h"
#include "kapdxf/IPCManager.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/WinShow.h"
#include "runtime/tests/DriverTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class CRecordingApp : public CKapApp
{
public:
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override
    {
        m_aOpened.push_back(lpszFileName);
        return nullptr;
    }
    std::vector<std::string> m_aOpened;
};

class AppStartSingleInstanceTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pSecond = std::make_unique<CKapApp>();
        // Made last, so it is the process's application object.
        m_pRunning = std::make_unique<CRecordingApp>();
    }
    void TearDown() override
    {
        vStopRunning();
        m_pRunning.reset();
        m_pSecond.reset();
        RuntimeDriverTest::TearDown();
    }

    void vStartRunning()
    {
        ASSERT_TRUE(m_pRunning->bRegisterWindowClass());
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "KapViewer"));
        m_pFrame->ShowWindow(SW_SHOW);
        m_pRunning->m_pMainWnd = m_pFrame;
    }
    void vStopRunning()
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        m_pRunning->m_pMainWnd = nullptr;
        AfxPumpPendingMessages();
        UnregisterClass(g_pszMainWindowClass, AfxGetInstanceHandle());
    }

    // The second start's check with this command line text; the posted
    // request is delivered before it returns.
    bool bSecondStart(const char* pszCommandLine)
    {
        CRCmdLineInfo info(m_pSecond.get());
        std::vector<char*> argv = {const_cast<char*>("KapViewer")};
        m_aWords.clear();
        for (std::string::size_type i = 0, n; *pszCommandLine && i != std::string::npos; i = n)
        {
            const std::string s(pszCommandLine);
            n = s.find(' ', i);
            m_aWords.push_back(s.substr(i, n == std::string::npos ? n : n - i));
            if (n != std::string::npos)
                ++n;
        }
        for (std::string& s : m_aWords)
            argv.push_back(s.data());
        KvParseCommandLine(int(argv.size()), argv.data(), info);
        free(m_pSecond->m_lpCmdLine);
        m_pSecond->m_lpCmdLine = strdup(pszCommandLine);
        const bool bGoOn = m_pSecond->bCheckSingleInstance(info);
        AfxPumpPendingMessages();
        return bGoOn;
    }

    std::unique_ptr<CKapApp> m_pSecond;
    std::unique_ptr<CRecordingApp> m_pRunning;
    CMainFrame* m_pFrame = nullptr;
    std::vector<std::string> m_aWords;
};

TEST_F(AppStartSingleInstanceTest, WithoutARunningInstanceStartUpGoesOn)
{
    EXPECT_TRUE(bSecondStart("C:\\jobs\\Barn.kqv"));
    EXPECT_TRUE(m_pRunning->m_aOpened.empty());
}

TEST_F(AppStartSingleInstanceTest, RequestsReachTheRunningInstanceByTheirCode)
{
    struct SCase
    {
        const char* pszCommandLine;
        bool bGoesOn;
        std::vector<std::string> aOpened;
    };
    const SCase aCases[] = {
        {"", true, {}},                                       // a start without arguments is a second instance
        {"abc", true, {}},                                    // no dot and none of k, q, p
        {"C:\\jobs\\Barn.kqv", false, {"C:\\jobs\\Barn.kqv"}},  // code 500: opened
        {"C:\\jobs\\Barn.kqv -r", false, {"C:\\jobs\\Barn.kqv -r"}},  // the whole text is handed over
        {"t.kqt n.kqp", false, {}},                           // code 501: only brought forward
        // Unattended starts do their own work and end by themselves.
        {"-p C:\\jobs\\Barn.kqv", true, {}},
        {"-test=C:\\t\\all.test -output=C:\\t\\report.xml", true, {}},
        {"-t:C:\\jobs", true, {}},
        {"-tCNC:C:\\jobs", true, {}},
    };
    vStartRunning();
    for (const SCase& c : aCases)
    {
        m_pRunning->m_aOpened.clear();
        EXPECT_EQ(bSecondStart(c.pszCommandLine), c.bGoesOn) << c.pszCommandLine;
        EXPECT_EQ(m_pRunning->m_aOpened, c.aOpened) << c.pszCommandLine;
    }
}

TEST_F(AppStartSingleInstanceTest, AMinimisedInstanceIsRestoredBeforeTheHandOver)
{
    vStartRunning();
    m_pFrame->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(m_pFrame->IsIconic());
    EXPECT_FALSE(bSecondStart("C:\\jobs\\Barn.kqv"));
    EXPECT_FALSE(m_pFrame->IsIconic());
    EXPECT_EQ(m_pRunning->m_aOpened, std::vector<std::string>{"C:\\jobs\\Barn.kqv"});
}

TEST_F(AppStartSingleInstanceTest, ARunningInstanceThatClosesBeforeReadingLeavesTheOpenToTheNewStart)
{
    // A window of the program's class whose close is already queued when
    // the request comes: the request goes with the window, unread.
    ASSERT_TRUE(m_pRunning->bRegisterWindowClass());
    HWND hClosing = ::CreateWindow(g_pszMainWindowClass, "KapViewer", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                   nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hClosing, nullptr);
    ::ShowWindow(hClosing, SW_SHOW);
    ::PostMessage(hClosing, WM_CLOSE, 0, 0);
    EXPECT_TRUE(bSecondStart("C:\\jobs\\Barn.kqv")) << "this start opens the package itself";
    EXPECT_FALSE(::IsWindow(hClosing));
    EXPECT_TRUE(m_pRunning->m_aOpened.empty());
}

TEST_F(AppStartSingleInstanceTest, AModalWindowOfTheRunningInstanceDropsTheRequest)
{
    vStartRunning();
    bool bGoesOn = true;
    CKvTestDriver::AnswerDialog(104, [&](CKvDialogScript& s) {
        bGoesOn = bSecondStart("C:\\jobs\\Barn.kqv");
        s.Cancel();
    });
    CDialog dlg(104, m_pFrame);
    dlg.DoModal();
    AfxPumpPendingMessages();
    EXPECT_FALSE(bGoesOn);
    EXPECT_TRUE(m_pRunning->m_aOpened.empty());
}

TEST_F(AppStartSingleInstanceTest, ARequestIsReadOnceOnlyByItsOpenCodeAndAnUnknownOneOpensNothing)
{
    vStartRunning();
    const int nId = CIPCManager::GetInstance().SetMessage("C:\\jobs\\Barn.kqv", true, "", "", HANDOVER_TEXT_SIZE);
    ASSERT_GE(nId, 0);
    struct SCase
    {
        const char* pszName;
        WPARAM nCode;
        LPARAM nId;
        std::vector<std::string> aOpened;
    };
    const SCase aCases[] = {
        {"template and project", HANDOVER_TWO_WORDS, nId, {}},
        {"a modal window elsewhere", HANDOVER_MODAL_SHOWN, nId, {}},
        {"open", HANDOVER_OPEN, nId, {"C:\\jobs\\Barn.kqv"}},
        // The text was taken: the opener hears of an empty name, in its own words.
        {"open again", HANDOVER_OPEN, nId, {""}},
        {"no such request", HANDOVER_OPEN, nId + 1000, {}},
    };
    for (const SCase& c : aCases)
    {
        m_pRunning->m_aOpened.clear();
        EXPECT_EQ(m_pFrame->SendMessage(nGetHandOverMessage(), c.nCode, c.nId), 0) << c.pszName;
        EXPECT_EQ(m_pRunning->m_aOpened, c.aOpened) << c.pszName;
    }
    CIPCManager::GetInstance().WithdrawMessage(nId);
}

} // namespace
