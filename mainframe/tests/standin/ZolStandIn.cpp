// A stand-in for the truss design program in the link tests: a program of
// its own that shows a window of the design program's class and writes each
// command it receives, with the text left for it in the message area, as
// one line "<code>\t<text>" to the log file named on its command line. It
// answers every command with 0, as the design program does, and ends when
// its window is closed.
#include "kapdxf/IPCManager.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinUser.h"

#include <cstdio>
#include <string>

namespace {

std::string g_strLog;
UINT g_nDidOze = 0;

void vLog(const std::string& strLine)
{
    if (FILE* f = std::fopen(g_strLog.c_str(), "ab"))
    {
        std::fwrite(strLine.data(), 1, strLine.size(), f);
        std::fclose(f);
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
