// The parts that second processes of this test program play. A child finds
// its part in the environment and ends before any test would run.

#include "ProfileTestSupport.h"

#include "kapdxf/IPCManager.h"
#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "kapdxf/ProfileHandler.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinSync.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kvproftest {

void vWriteResult(const std::string& strHostFile, const std::string& strText)
{
    std::ofstream out(strHostFile + ".part", std::ios::binary | std::ios::trunc);
    out << strText;
    out.close();
    std::rename((strHostFile + ".part").c_str(), strHostFile.c_str());
}

// "hold-profile" path mode letter section key value: opens the file in the
// cache, changes it, says so and holds it until told to let go.
int nHoldProfile(const std::vector<std::string>& a)
{
    vProfileInitCalling(std::atoi(a[2].c_str()));
    if (!bOpenProfile(a[0].c_str(), std::atoi(a[1].c_str()), FALSE))
        return 2;
    if (!WritePrivateProfileString_Cache(a[3].c_str(), a[4].c_str(), a[5].c_str(), a[0].c_str()))
        return 3;
    vSignal("held");
    if (!bWaitFor("release", 30000))
        return 4;
    return bCloseProfile(a[0].c_str()) ? 0 : 5;
}

// "die-holding" path: takes every kind of lock there is and waits to be
// killed.
int nDieHolding(const std::vector<std::string>& a)
{
    vProfileInitCalling(CProfileHandler::cRoof);
    if (!bOpenProfile(a[0].c_str(), 2, FALSE))
        return 2;
    HANDLE hWriter = CreateMutex(nullptr, TRUE, CFileMemoryMap::GetMapName(a[0].c_str(), true));
    HANDLE hMessages = CreateMutex(nullptr, TRUE, "BREL_MX_CIPC");
    if (!hWriter || !hMessages)
        return 3;
    CBusyApp busy(true);
    vSignal("holding");
    Sleep(INFINITE);
    return 0;
}

// "write-keys" path prefix count: thread-safe writes of count keys.
int nWriteKeys(const std::vector<std::string>& a)
{
    vProfileInitCalling(CProfileHandler::cRoof);
    const int nCount = std::atoi(a[2].c_str());
    vSignal(("ready-" + a[1]).c_str());
    bWaitFor("go", 10000);
    for (int i = 0; i < nCount; ++i) {
        const std::string strKey = a[1] + std::to_string(i);
        if (!WritePrivateProfileStringThreadSafe("S", strKey.c_str(), std::to_string(i).c_str(), a[0].c_str()))
            return 3;
    }
    return 0;
}

// "double-lock" own other letter: holds its own file, then wants the
// other one, which the parent holds while it wants ours.
int nDoubleLock(const std::vector<std::string>& a)
{
    vProfileInitCalling(std::atoi(a[2].c_str()));
    if (!bOpenProfile(a[0].c_str(), 2, FALSE))
        return 20;
    vSignal("child-holds");
    if (!bWaitFor("parent-holds", 10000))
        return 21;
    const bool bOpened = bOpenProfile(a[1].c_str(), 2, FALSE) != FALSE;
    return (bOpened ? 1 : 0) + (bIsProfileOpen(a[0].c_str()) ? 2 : 0);
}

// "receive" id size resultfile: reads a message and writes its text.
int nReceive(const std::vector<std::string>& a)
{
    CString strText;
    if (!CIPCManager::GetInstance().ReceiveMessage(std::atoi(a[0].c_str()), strText, "", std::atoi(a[1].c_str())))
        return 1;
    vWriteResult(a[2], std::string(strText, size_t(strText.GetLength())));
    return 0;
}

// "send" text resultfile: sends a text kept until read and writes its id.
int nSend(const std::vector<std::string>& a)
{
    const int nId = CIPCManager::GetInstance().SetMessage(a[0].c_str(), true, "", "", 6000);
    if (nId < 0)
        return 1;
    vWriteResult(a[1], std::to_string(nId));
    if (!bWaitFor("read-done", 30000))
        return 2;
    CIPCManager::GetInstance().Cleanup(false);
    return 0;
}

// "hand-over" text: a second start of the program in small. Its clean-up
// runs at exit after the statics made during the send are gone, as the
// application object's destructor does, and the text was read already.
void vCleanupAtExit() { CIPCManager::GetInstance().Cleanup(true); }
int nHandOver(const std::vector<std::string>& a)
{
    std::atexit(vCleanupAtExit);
    // Several areas, as a program holds besides its hand-over.
    for (int i = 0; i < 8; ++i) {
        const int nId = CIPCManager::GetInstance().SetMessage(a[0].c_str(), true, "", "", 6000);
        CString strText;
        if (nId < 0 || !CIPCManager::GetInstance().ReceiveMessage(nId, strText, "", 6000))
            return 1;
        if (strText != a[0].c_str())
            return 2;
    }
    return 0;
}

// "map-write" path section key value: writes while the parent runs the
// memory-map handler.
int nMapWrite(const std::vector<std::string>& a)
{
    vProfileInitCalling(CProfileHandler::cTruss);
    if (!CMemoryMapHandler::IsHandlerRunning())
        return 2;
    if (!WritePrivateProfileStringThreadSafe(a[1].c_str(), a[2].c_str(), a[3].c_str(), a[0].c_str()))
        return 3;
    vSignal("mapped-written");
    bWaitFor("maps-done", 30000);
    return 0;
}

// "run-handler": runs the memory-map handler until the parent lets it end.
int nRunHandler(const std::vector<std::string>&)
{
    vProfileInitCalling(CProfileHandler::cTruss);
    CMemoryMapHandler handler;
    vSignal("handler-up");
    return bWaitFor("handler-may-end", 30000) ? 0 : 2;
}

int nRunChild(const std::string& strRole, const std::vector<std::string>& args)
{
    struct SPart { const char* pszRole; size_t nArgs; int (*pfn)(const std::vector<std::string>&); };
    static const SPart parts[] = {
        { "hold-profile", 6, nHoldProfile }, { "die-holding", 1, nDieHolding }, { "write-keys", 3, nWriteKeys },
        { "double-lock", 3, nDoubleLock },   { "receive", 3, nReceive },        { "send", 2, nSend },
        { "map-write", 4, nMapWrite },    { "hand-over", 1, nHandOver },      { "run-handler", 0, nRunHandler },
    };
    for (const SPart& part : parts)
        if (strRole == part.pszRole)
            return args.size() == part.nArgs ? part.pfn(args) : 97;
    return 98;
}

struct CChildDispatch
{
    CChildDispatch()
    {
        std::vector<char> buffer(8192);
        const DWORD n = GetEnvironmentVariable("KAPDXF_TEST_CHILD", buffer.data(), DWORD(buffer.size()));
        if (n == 0 || n >= buffer.size())
            return;
        std::vector<std::string> parts(1);
        for (DWORD i = 0; i < n; ++i) {
            if (buffer[i] == '\x1f')
                parts.emplace_back();
            else
                parts.back() += buffer[i];
        }
        const std::string strRole = parts.front();
        parts.erase(parts.begin());
        SetEnvironmentVariable("KAPDXF_TEST_CHILD", nullptr);
        const int nCode = nRunChild(strRole, parts);
        fflush(nullptr);
        std::exit(nCode);
    }
};

const CChildDispatch s_childDispatch;

} // namespace kvproftest
