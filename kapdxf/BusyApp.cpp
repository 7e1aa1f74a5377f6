#include "kapdxf/IPCManager.h"

#include "platform/win32/WinMapping.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMisc.h"

#include <mutex>

namespace kvbusy {

const int nNotBusyPolls = 51;
const DWORD dwNotBusyPoll = 100;

const char* pszBusyName(bool bRoof)
{
    return bRoof ? "BREL_BUSY_ROOF" : "BREL_BUSY_TRUSS";
}

// A flag's mapping lives only while some handle holds it, so this program
// keeps one open for as long as it is busy.
struct SBusyState
{
    std::mutex flagLock;
    HANDLE hKept[2] = {};
    std::mutex guardLock;
    int nGuards[2] = {};
};

SBusyState& rBusyState()
{
    static SBusyState* s_pState = new SBusyState;
    return *s_pState;
}

} // namespace kvbusy

using namespace kvbusy;

void CIPCManager::SetRoofBusy(bool bBusy)
{
    SetBusy(true, bBusy);
}

void CIPCManager::SetTrussBusy(bool bBusy)
{
    SetBusy(false, bBusy);
}

void CIPCManager::SetBusy(bool bRoof, bool bBusy)
{
    SBusyState& rState = rBusyState();
    std::lock_guard<std::mutex> lock(rState.flagLock);
    HANDLE hMap = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, pszBusyName(bRoof));
    if (!hMap)
        hMap = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1, pszBusyName(bRoof));
    if (!hMap)
        return;
    if (auto* pFlag = static_cast<BYTE*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, 1))) {
        *pFlag = bBusy ? 1 : 0;
        UnmapViewOfFile(pFlag);
    }
    HANDLE& rKept = rState.hKept[bRoof ? 0 : 1];
    if (bBusy && !rKept) {
        rKept = hMap;
        return;
    }
    CloseHandle(hMap);
    if (!bBusy && rKept) {
        CloseHandle(rKept);
        rKept = nullptr;
    }
}

bool CIPCManager::IsBusy(bool bRoof) const
{
    HANDLE hMap = OpenFileMapping(FILE_MAP_READ, FALSE, pszBusyName(bRoof));
    if (!hMap)
        return false;
    bool bBusy = false;
    if (auto* pFlag = static_cast<const BYTE*>(MapViewOfFile(hMap, FILE_MAP_READ, 0, 0, 1))) {
        bBusy = *pFlag != 0;
        UnmapViewOfFile(pFlag);
    }
    CloseHandle(hMap);
    return bBusy;
}

void CIPCManager::WaitForAppNotBusy(bool bRoof) const
{
    for (int i = 0; i < nNotBusyPolls && IsBusy(bRoof); ++i)
        Sleep(dwNotBusyPoll);
}

CBusyApp::CBusyApp(bool bRoof) : m_bRoof(bRoof)
{
    SBusyState& rState = rBusyState();
    std::lock_guard<std::mutex> lock(rState.guardLock);
    if (++rState.nGuards[m_bRoof ? 0 : 1] == 1)
        CIPCManager::GetInstance().SetBusy(m_bRoof, true);
}

CBusyApp::CBusyApp(const CBusyApp& other) : CBusyApp(other.m_bRoof) {}

CBusyApp& CBusyApp::operator=(const CBusyApp& other)
{
    if (other.m_bRoof != m_bRoof) {
        SBusyState& rState = rBusyState();
        std::lock_guard<std::mutex> lock(rState.guardLock);
        if (++rState.nGuards[other.m_bRoof ? 0 : 1] == 1)
            CIPCManager::GetInstance().SetBusy(other.m_bRoof, true);
        if (--rState.nGuards[m_bRoof ? 0 : 1] == 0)
            CIPCManager::GetInstance().SetBusy(m_bRoof, false);
        m_bRoof = other.m_bRoof;
    }
    return *this;
}

CBusyApp::~CBusyApp()
{
    SBusyState& rState = rBusyState();
    std::lock_guard<std::mutex> lock(rState.guardLock);
    if (--rState.nGuards[m_bRoof ? 0 : 1] == 0)
        CIPCManager::GetInstance().SetBusy(m_bRoof, false);
}
