#include "kapdxf/IPCManager.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinSync.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace kvipc {

const char* const pszDefaultMutex = "BREL_MX_CIPC";
const char* const pszDefaultBase = "BREL_CIPC";
const DWORD dwMutexWait = 10000;
const int nTaskWaits = 100;
const auto taskWait = std::chrono::seconds(10);
const int nCleanupPolls = 100;
const DWORD dwCleanupPoll = 100;
const int nMaxIdDraws = 1 << 20;

// One sent message whose mapping is held until it was read or let go.
struct SSend
{
    char* pView = nullptr;
    HANDLE hMap = nullptr;
    bool bKeepUntilRead = false;
    bool bDone = false;
    int nId = -1;
    unsigned nWakeSeen = 0;  // a wake-up before the task runs still counts
};

// Never destroyed: a send task may still wait while the process ends.
struct SIPCState
{
    std::mutex lock;
    std::condition_variable wake;
    unsigned nWakeCount = 0;
    bool bDrop = false;
    std::list<std::shared_ptr<SSend>> pending;

    void vRemoveFinished()
    {
        pending.remove_if([](const std::shared_ptr<SSend>& p) { return p->bDone; });
    }
};

SIPCState& rIPCState()
{
    static SIPCState* s_pState = new SIPCState;
    return *s_pState;
}

void vRunSend(std::shared_ptr<SSend> pSend)
{
    SIPCState& rState = rIPCState();
    std::unique_lock<std::mutex> lock(rState.lock);
    for (int i = 0; i < nTaskWaits; ++i) {
        rState.wake.wait_for(lock, taskWait, [&] { return rState.nWakeCount != pSend->nWakeSeen; });
        pSend->nWakeSeen = rState.nWakeCount;
        const bool bRead = !pSend->pView || std::atomic_ref<char>(pSend->pView[0]).load() == '\0';
        if (!pSend->bKeepUntilRead || bRead || rState.bDrop) {
            if (pSend->pView)
                UnmapViewOfFile(pSend->pView);
            if (pSend->hMap)
                CloseHandle(pSend->hMap);
            pSend->bDone = true;
            rState.vRemoveFinished();
            return;
        }
    }
    // Given up: the message stays readable until the process ends.
    pSend->bDone = true;
}

CString strMessageName(LPCTSTR lpszBaseName, int nId)
{
    CString strName;
    strName.Format("%s_%d", (lpszBaseName && *lpszBaseName) ? lpszBaseName : pszDefaultBase, nId);
    return strName;
}

} // namespace kvipc

using namespace kvipc;

CIPCManager& CIPCManager::GetInstance()
{
    static CIPCManager s_instance;
    return s_instance;
}

int CIPCManager::SetMessage(LPCTSTR lpszText, bool bKeepUntilRead, LPCTSTR lpszMutexName, LPCTSTR lpszBaseName,
                            int nSize)
{
    if (nSize < 1)
        return -1;
    const char* pszText = lpszText ? lpszText : "";
    // The area holds size - 1 characters and its terminating zero; a longer
    // text is cut to that.
    const size_t nText = strnlen(pszText, size_t(nSize - 1));
    HANDLE hMutex = CreateMutex(nullptr, FALSE, (lpszMutexName && *lpszMutexName) ? lpszMutexName : pszDefaultMutex);
    const DWORD dwWait = hMutex ? WaitForSingleObject(hMutex, dwMutexWait) : WAIT_FAILED;
    srand(unsigned(time(nullptr)));
    HANDLE hMap = nullptr;
    int nId = -1;
    for (int i = 0; i < nMaxIdDraws && !hMap; ++i) {
        const int nDrawn = rand() & 0x7FFF;
        const CString strName = strMessageName(lpszBaseName, nDrawn);
        if (HANDLE hOld = OpenFileMapping(FILE_MAP_READ, FALSE, strName)) {
            CloseHandle(hOld);
            continue;
        }
        HANDLE hNew = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, DWORD(nSize), strName);
        if (!hNew)
            break;
        // Another sender may have won the id since we looked.
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(hNew);
            continue;
        }
        hMap = hNew;
        nId = nDrawn;
    }
    char* pView = hMap ? static_cast<char*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, SIZE_T(nSize))) : nullptr;
    if (pView)
        memset(pView, 0, size_t(nSize));
    if (dwWait == WAIT_OBJECT_0 || dwWait == WAIT_ABANDONED)
        ReleaseMutex(hMutex);
    if (hMutex)
        CloseHandle(hMutex);
    if (!pView) {
        if (hMap)
            CloseHandle(hMap);
        return -1;
    }
    memcpy(pView, pszText, nText);
    pView[nText] = '\0';

    auto pSend = std::make_shared<SSend>();
    pSend->pView = pView;
    pSend->hMap = hMap;
    pSend->bKeepUntilRead = bKeepUntilRead;
    pSend->nId = nId;
    SIPCState& rState = rIPCState();
    {
        std::lock_guard<std::mutex> lock(rState.lock);
        pSend->nWakeSeen = rState.nWakeCount;
        rState.pending.push_back(pSend);
    }
    std::thread(vRunSend, pSend).detach();
    return nId;
}

bool CIPCManager::ReceiveMessage(int nId, CString& strText, LPCTSTR lpszBaseName, int nSize)
{
    if (nSize < 1)
        return false;
    HANDLE hMap = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, strMessageName(lpszBaseName, nId));
    if (!hMap)
        return false;
    char* pView = static_cast<char*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, SIZE_T(nSize)));
    if (!pView) {
        CloseHandle(hMap);
        return false;
    }
    // The first byte is claimed before the text is copied: a sender that
    // takes its text back at the same moment finds it either still unread
    // or already gone, never both read and withdrawn.
    const char cFirst = std::atomic_ref<char>(pView[0]).exchange('\0');
    // Never more than the area holds, whatever the sender left in it.
    if (cFirst == '\0')
        strText.Empty();
    else
        strText = CString(cFirst) + CString(pView + 1, int(strnlen(pView + 1, size_t(nSize - 1))));
    UnmapViewOfFile(pView);
    CloseHandle(hMap);
    return true;
}

bool CIPCManager::IsMessageRead(int nId)
{
    SIPCState& rState = rIPCState();
    std::lock_guard<std::mutex> lock(rState.lock);
    for (const auto& p : rState.pending)
        if (p->nId == nId && !p->bDone && p->pView)
            return std::atomic_ref<char>(p->pView[0]).load() == '\0';
    return true;
}

bool CIPCManager::WithdrawMessage(int nId)
{
    SIPCState& rState = rIPCState();
    std::lock_guard<std::mutex> lock(rState.lock);
    for (const auto& p : rState.pending)
    {
        if (p->nId != nId || p->bDone || !p->pView)
            continue;
        const bool bUnread = std::atomic_ref<char>(p->pView[0]).exchange('\0') != '\0';
        UnmapViewOfFile(p->pView);
        p->pView = nullptr;
        if (p->hMap)
            CloseHandle(p->hMap);
        p->hMap = nullptr;
        p->bDone = true;
        rState.vRemoveFinished();
        return bUnread;
    }
    return false;
}

void CIPCManager::Cleanup(bool bKeepUnread)
{
    SIPCState& rState = rIPCState();
    {
        std::lock_guard<std::mutex> lock(rState.lock);
        rState.bDrop = !bKeepUnread;
        ++rState.nWakeCount;
        rState.wake.notify_all();
    }
    for (int i = 0; i < nCleanupPolls; ++i) {
        {
            std::lock_guard<std::mutex> lock(rState.lock);
            bool bAllDone = true;
            for (const auto& p : rState.pending)
                bAllDone = bAllDone && p->bDone;
            if (bAllDone)
                break;
        }
        Sleep(dwCleanupPoll);
    }
    std::lock_guard<std::mutex> lock(rState.lock);
    rState.vRemoveFinished();
}
