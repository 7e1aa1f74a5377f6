#include "app/SingleInstance.h"

#include "app/CommandLine.h"
#include "app/KapApp.h"
#include "kapdxf/IPCManager.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"

const char* const g_pszMainWindowClass = "TorvaneViewerClass";

namespace kvsingleinstance
{
const UINT nAppIcon = 128;
const DWORD dwReadPoll = 20;
const int nPollsPerLook = 10;
const int nReadPolls = 500;

// A running copy that is closing may have taken the request into a queue
// that goes with its window: only a read request is one it will open. The
// wait lasts while its window lives, and no longer than the message area
// keeps a request for a sender that ends.
bool bRequestTaken(HWND hFound, int nId)
{
    CIPCManager& rIpc = CIPCManager::GetInstance();
    for (int i = 0; i < nReadPolls; ++i)
    {
        // A running copy in this same process reads only from the queue.
        AfxPumpPendingMessages();
        if (rIpc.IsMessageRead(nId))
            return true;
        if (i % nPollsPerLook == nPollsPerLook - 1 && !::IsWindow(hFound))
            break;
        Sleep(dwReadPoll);
    }
    return rIpc.IsMessageRead(nId);
}
} // namespace kvsingleinstance

UINT nGetHandOverMessage()
{
    static const UINT s_nMessage = RegisterWindowMessage("DIDOZE");
    return s_nMessage;
}

const UINT g_nHandOverMessage = nGetHandOverMessage();

BOOL CKapApp::bRegisterWindowClass()
{
    WNDCLASS wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    // The resource library is not loaded yet: the icon is the program's own.
    wc.hIcon = LoadIcon(wc.hInstance, MAKEINTRESOURCE(kvsingleinstance::nAppIcon));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = g_pszMainWindowClass;
    return AfxRegisterClass(&wc);
}

bool CKapApp::bCheckSingleInstance(const CRCmdLineInfo& cmdInfo)
{
    // Windows of other processes are found only among this user's: the
    // platform serves and asks them over sockets that only the same user
    // can reach.
    // A start that prints, runs a test script or a folder batch does its own
    // work and ends by itself: the running copy could only try to open the
    // whole command line as a file, and the request would be lost.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
        cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo || !cmdInfo.m_strTestScript.IsEmpty() ||
        !cmdInfo.m_strBatchFolder.IsEmpty())
        return true;
    HWND hFound = ::FindWindow(g_pszMainWindowClass, nullptr);
    if (!hFound)
        return true;
    HWND hPopup = ::GetLastActivePopup(hFound);
    if (!hPopup)
        hPopup = hFound;
    if (::IsIconic(hFound))
        ::ShowWindow(hFound, SW_RESTORE);

    char szClass[256] = {};
    ::GetClassName(hPopup, szClass, int(sizeof(szClass)));
    if (CString(szClass).CompareNoCase(g_pszMainWindowClass) != 0)
    {
        ::PostMessage(hFound, nGetHandOverMessage(), HANDOVER_MODAL_SHOWN, 0);
        return false;
    }
    ::SetForegroundWindow(hPopup);

    // Whether there is anything to hand over is judged on the text as it
    // was typed; a file named relative to this start's working folder means
    // nothing to the running copy, whose folder is another, and goes with
    // its full path.
    CString strLower = m_lpCmdLine ? m_lpCmdLine : "";
    strLower.MakeLower();
    if (strLower.FindOneOf(".kqp") < 0)
        return true;
    const CString strCommandLine =
        m_argv != nullptr ? strHandOverCommandLine(m_argc, m_argv) : CString(m_lpCmdLine ? m_lpCmdLine : "");

    const int nId = CIPCManager::GetInstance().SetMessage(strCommandLine, true, "", "", HANDOVER_TEXT_SIZE);
    if (nId < 0)
        return false;
    const WPARAM nCode = cmdInfo.m_arWords.GetSize() == 2 ? HANDOVER_TWO_WORDS : HANDOVER_OPEN;
    const bool bPosted = ::PostMessage(hFound, nGetHandOverMessage(), nCode, LPARAM(nId)) != FALSE;
    // The running copy opens nothing for two words: they only bring it forward.
    if (nCode != HANDOVER_OPEN)
        return false;
    if (bPosted && kvsingleinstance::bRequestTaken(hFound, nId))
        return false;
    // The running copy went before it read the request: this start opens
    // it itself, unless the running copy took it at the last moment.
    return CIPCManager::GetInstance().WithdrawMessage(nId);
}

bool bReceiveHandOver(WPARAM nCode, LPARAM nMessageId, CString& strText)
{
    if (nCode != HANDOVER_OPEN)
        return false;
    return CIPCManager::GetInstance().ReceiveMessage(int(nMessageId), strText, "", HANDOVER_TEXT_SIZE);
}
