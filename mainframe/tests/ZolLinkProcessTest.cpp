// The link with the truss design program across processes: a stand-in of
// that program (a program of its own, beside this one) shows a window of the
// design program's class and writes down each command it receives with the
// text it read from the message area. What a command sends must arrive in
// the other process word for word.
#include "commands/tests/CommandTestSupport.h"
#include "app/SingleInstance.h"
#include "designlink/RZolAutoNew.h"
#include "kapdxf/IPCManager.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxSandbox.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/RecentActions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
class ZolLinkProcess : public CommandViewTest
{
protected:
    // Made after the fixture's windows: this process keeps the display it
    // started with, the stand-in gets the desk's own.
    std::unique_ptr<CKvSandbox> m_pBox;
    std::string m_strLog;
    int m_nStandIn = -1;

    void SetUp() override
    {
        // The main window takes the program's class, by which the design
        // program finds it to answer.
        WNDCLASS wc = {};
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = g_pszMainWindowClass;
        AfxRegisterClass(&wc);
        CommandViewTest::SetUp();
        // The main window is served where this process was: the stand-in
        // answers it there, as two programs of one desk find each other.
        const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
        const std::string strRoofRuntime = pszRuntime != nullptr ? pszRuntime : "";
        m_pBox = std::make_unique<CKvSandbox>();
        CKvSandbox& box = *m_pBox;
        ASSERT_TRUE(box.strError().IsEmpty()) << (LPCTSTR)box.strError();
        m_strLog = box.strHostPath("tmp/zol.log");
        const std::filesystem::path standIn =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zol_standin";
        ASSERT_TRUE(std::filesystem::exists(standIn)) << standIn;
        m_nStandIn = box.nStart(standIn.string(), {m_strLog, strRoofRuntime}, "standin");
        ASSERT_GE(m_nStandIn, 0);
        ASSERT_TRUE(bWaitForLog("ready\n")) << box.strLog("standin");
    }
    void TearDown() override
    {
        if (HWND hZol = FindWindow("ZolWClass", nullptr))
            ::PostMessage(hZol, WM_CLOSE, 0, 0);
        if (m_nStandIn >= 0)
            EXPECT_EQ(m_pBox->nWait(m_nStandIn, 10000), 0) << "the stand-in ends with its window";
        m_pBox.reset();
        CommandViewTest::TearDown();
        UnregisterClass(g_pszMainWindowClass, AfxGetInstanceHandle());
    }
    std::string strLogText() const
    {
        std::ifstream in(m_strLog, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool bWaitForLog(const std::string& strPart) const
    {
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < tEnd)
        {
            if (strLogText().find(strPart) != std::string::npos)
                return true;
            AfxPumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};
} // namespace

TEST_F(ZolLinkProcess, ATimeCaseStepReachesTheRunningDesignProgramWithThePathAndTheNumber)
{
    m_pDoc->SetPathName("D:\\jobs\\time cases\\house.kqp", FALSE);
    ASSERT_NE(FindWindow("ZolWClass", nullptr), nullptr) << "the stand-in's window is found from here";
    std::ostringstream expected;
    expected << "ready\n";
    for (UINT nCommand : {33236u, 33237u, 33250u})
    {
        SCOPED_TRACE(nCommand);
        m_pMain->SendMessage(WM_COMMAND, nCommand);
        expected << "41\t" << "D:\\jobs\\time cases\\house.kqp|" << m_pDoc->nGetTimeCase() << "\n";
        // SendMessage waits for the other window procedure: the line is
        // written when the command returns.
        EXPECT_EQ(strLogText(), expected.str());
    }
}

TEST_F(ZolLinkProcess, ARunsEndReachesTheDesignProgramAndItsNoticesChangeNothingHere)
{
    m_pMain->m_pAutoNew = new CRZolAutoNew(m_pMain, true, true);
    const size_t nDocuments = CKapDoc::aGetOpenDocuments().size();
    vClearRecentMessages();
    m_pMain->SendMessage(WM_COMMAND, 33005);
    EXPECT_NE(strLogText().find("25\t0\n"), std::string::npos) << "the run's count of trusses";
    // A crash record ends with the two lines round the run's end.
    std::vector<CString> aRecent;
    for (POSITION pos = g_lstRecentActions.GetHeadPosition(); pos;)
        aRecent.push_back(g_lstRecentActions.GetNext(pos));
    EXPECT_EQ(aRecent, (std::vector<CString>{"WM_COMMAND: 0, 0;  0. OnZolAutoNewDone\n",
                                            "WM_COMMAND: 0, 0;  0. OnZolAutoNewDone, exit\n"}));
    // The design program reports when it is ready; here the test says when.
    HWND hZol = FindWindow("ZolWClass", nullptr);
    ASSERT_NE(hZol, nullptr);
    ::PostMessage(hZol, WM_APP + 1, 0, 0);
    ASSERT_TRUE(bWaitForLog("sent 502 ")) << strLogText();
    // Each notice was answered before the stand-in wrote it down; the
    // frame left its text unread and opened nothing.
    std::istringstream log(strLogText());
    int nNotices = 0;
    for (std::string strLine; std::getline(log, strLine);)
    {
        unsigned nCode = 0;
        int nId = 0;
        if (std::sscanf(strLine.c_str(), "sent %u %d", &nCode, &nId) != 2)
            continue;
        SCOPED_TRACE(nCode);
        ++nNotices;
        CString strText;
        ASSERT_TRUE(CIPCManager::GetInstance().ReceiveMessage(nId, strText, "", 6000));
        EXPECT_EQ(std::string((LPCTSTR)strText), "notice " + std::to_string(nCode));
    }
    EXPECT_EQ(nNotices, 5);
    EXPECT_EQ(CKapDoc::aGetOpenDocuments().size(), nDocuments);
    EXPECT_NE(m_pMain->m_pAutoNew, nullptr) << "a notice does not end the run";
}

TEST_F(ZolLinkProcess, ChangingTheQuotesExportOnSaveTellsTheRunningDesignProgramWithAnEmptyText)
{
    // Quote... (Ctrl+Q): on the sheet's last page the export-on-save box is
    // turned over and the sheet closed with OK; closed again without a
    // change, nothing more is sent.
    constexpr UINT nQuoteSheet = 281;
    constexpr int nExportOnSave = 1575;
    for (bool bChange : {true, false})
    {
        SCOPED_TRACE(bChange ? "changed" : "unchanged");
        CKvTestDriver::AnswerDialog(nQuoteSheet, [bChange](CKvDialogScript& s) {
            s.SelectTab(AFX_IDC_TAB_CONTROL, 2);
            if (bChange)
                s.Click(nExportOnSave);
            s.Ok();
        });
        m_pMain->SendMessage(WM_COMMAND, 32887);
        AfxPumpPendingMessages();
        EXPECT_EQ(strLogText(), "ready\n31\t\n");
    }
}
