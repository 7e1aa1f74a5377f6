// A stand-in for the truss design program in the link tests: a program of
// its own that shows a window of the design program's class and writes each
// command it receives, with the text left for it in the message area, as
// one line "<code>\t<text>" to the log file named on its command line. It
// answers every command with 0, as the design program does, and ends when
// its window is closed. Asked to report (message WM_APP + 1, posted by the
// test once the roof program waits for nothing) it answers the roof
// program's window the way the design program does, with its notices and
// the other codes of that message, each with a text in the message area,
// and writes "sent <code> <id>" for each. A second argument names the
// runtime folder where the roof program's windows are found.
#include "kapdxf/IPCManager.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinUser.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string g_strLog;
std::string g_strRoofRuntime;
UINT g_nDidOze = 0;
constexpr UINT nAnswerRunEnd = WM_APP + 1;

void vLog(const std::string& strLine)
{
    if (FILE* f = std::fopen(g_strLog.c_str(), "ab"))
    {
        std::fwrite(strLine.data(), 1, strLine.size(), f);
        std::fclose(f);
    }
}

void vAnswerRunEnd()
{
    // The roof program's windows are found where its desk keeps them; the
    // texts stay in this desk's message area, where the test reads them.
    const char* pszOwn = std::getenv("XDG_RUNTIME_DIR");
    const std::string strOwn = pszOwn != nullptr ? pszOwn : "";
    if (!g_strRoofRuntime.empty())
        setenv("XDG_RUNTIME_DIR", g_strRoofRuntime.c_str(), 1);
    HWND hRoof = FindWindow("TorvaneViewerClass", nullptr);
    setenv("XDG_RUNTIME_DIR", strOwn.c_str(), 1);
    if (hRoof == nullptr)
    {
        vLog("no roof window\n");
        return;
    }
    for (unsigned nCode : {100u, 117u, 139u, 501u, 502u})
    {
        const std::string strText = "notice " + std::to_string(nCode);
        const int nId = CIPCManager::GetInstance().SetMessage(strText.c_str(), true, "", "", 6000);
        SendMessage(hRoof, g_nDidOze, WPARAM(nCode), LPARAM(nId));
        vLog("sent " + std::to_string(nCode) + " " + std::to_string(nId) + "\n");
    }
}

LRESULT CALLBACK StandInProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == g_nDidOze && g_nDidOze != 0)
    {
        CString strText;
        // Code 40 carries its state in place of a message id.
        if (wParam != 40 && !CIPCManager::GetInstance().ReceiveMessage(int(lParam), strText, "", 6000))
            strText = "<no message>";
        vLog(std::to_string(unsigned(wParam)) + "\t" + (LPCTSTR)strText + "\n");
        return 0;
    }
    if (nMsg == nAnswerRunEnd)
    {
        vAnswerRunEnd();
        return 0;
    }
    if (nMsg == WM_DESTROY)
    {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, nMsg, wParam, lParam);
}

class CZolStandInApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        if (m_argc < 2)
            return FALSE;
        g_strLog = m_argv[1];
        if (m_argc >= 3)
            g_strRoofRuntime = m_argv[2];
        g_nDidOze = RegisterWindowMessage("DIDOZE");
        WNDCLASS wc {};
        wc.lpfnWndProc = StandInProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "ZolWClass";
        if (RegisterClass(&wc) == 0)
            return FALSE;
        HWND hWnd = CreateWindow("ZolWClass", "Truss design stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        if (hWnd == nullptr)
            return FALSE;
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        // The test waits for this line before it looks for the window.
        vLog("ready\n");
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return FALSE;
    }
};

CZolStandInApp theApp;

} // namespace

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
