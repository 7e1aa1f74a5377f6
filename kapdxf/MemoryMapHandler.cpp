#include "kapdxf/MemoryMapHandler.h"

#include "kapdxf/MemoryMapFile.h"
#include "kapdxf/ProfileExports.h"
#include "kapdxf/ProfileHandler.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinSync.h"

namespace kvmaphandler {

const char* const pszFlagName = "BREL_CMemoryMapHandler";
const char* const pszCloseEvent = "BREL_CloseAllMaps_Event";
// Held by a handler for the whole of its ending: a program waiting for the
// end can tell a handler still writing back from one that died meanwhile.
const char* const pszEndingMutex = "BREL_CloseAllMaps_Mutex";
const DWORD dwEndPoll = 100;
const WPARAM wMapsClosing = 139;

std::atomic<KapDXFPostToWindowFn> s_pfnPost { nullptr };
// The named objects' generation at the last answer that no handler runs.
std::atomic<ULONGLONG> s_ullNoHandlerSeen { 0 };

// Until the ending handler has signalled, or is found gone.
void vWaitForHandlerEnd(HANDLE hEvent)
{
    for (;;) {
        if (WaitForSingleObject(hEvent, dwEndPoll) != WAIT_TIMEOUT)
            return;
        HANDLE hEnding = OpenMutex(SYNCHRONIZE, FALSE, pszEndingMutex);
        if (!hEnding)
            return;
        const DWORD dw = WaitForSingleObject(hEnding, 0);
        if (dw == WAIT_OBJECT_0 || dw == WAIT_ABANDONED)
            ReleaseMutex(hEnding);
        CloseHandle(hEnding);
        if (dw != WAIT_TIMEOUT)
            return;
    }
}

} // namespace kvmaphandler

using namespace kvmaphandler;

std::atomic<bool> CMemoryMapHandler::m_bHandlerRunning { false };

void vSetKapDXFWindowPoster(KapDXFPostToWindowFn pfnPost)
{
    s_pfnPost = pfnPost;
}

CMemoryMapHandler::CMemoryMapHandler()
{
    vCloseAllProfiles();
    CFileMemoryMap::vClearNameCaches();
    m_hFlag = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, pszFlagName);
    if (m_hFlag)
        return;
    m_hFlag = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 1, pszFlagName);
    if (!m_hFlag)
        return;
    m_pFlag = static_cast<BYTE*>(MapViewOfFile(m_hFlag, FILE_MAP_ALL_ACCESS, 0, 0, 1));
    if (m_pFlag)
        *m_pFlag = 1;
}

CMemoryMapHandler::~CMemoryMapHandler()
{
    HANDLE hEnding = CreateMutex(nullptr, FALSE, pszEndingMutex);
    const DWORD dwEnding = hEnding ? WaitForSingleObject(hEnding, INFINITE) : WAIT_FAILED;
    const bool bTruss = pGetProfileHandler()->m_cCalling == CProfileHandler::cTruss;
    HANDLE hEvent = CreateEvent(nullptr, TRUE, FALSE, pszCloseEvent);
    if (KapDXFPostToWindowFn pfnPost = s_pfnPost.load())
        pfnPost(bTruss ? "TorvaneClass" : "ZolWClass", "DIDOZE", wMapsClosing, 0);
    CloseAllOpenMaps();
    if (m_pFlag)
        UnmapViewOfFile(m_pFlag);
    if (m_hFlag)
        CloseHandle(m_hFlag);
    if (hEvent) {
        SetEvent(hEvent);
        CloseHandle(hEvent);
    }
    if (dwEnding == WAIT_OBJECT_0 || dwEnding == WAIT_ABANDONED)
        ReleaseMutex(hEnding);
    if (hEnding)
        CloseHandle(hEnding);
    CFileMemoryMap::vClearNameCaches();
}

bool CMemoryMapHandler::IsHandlerRunning()
{
    if (m_bHandlerRunning)
        return true;
    // Every settings read asks this first. Neither the flag nor an ending
    // handler's event can have come while no named object came or went.
    const ULONGLONG ullNow = KvNamedObjectsGeneration();
    if (ullNow != 0 && ullNow == s_ullNoHandlerSeen)
        return false;
    if (HANDLE hEvent = OpenEvent(SYNCHRONIZE, FALSE, pszCloseEvent)) {
        CloseAllOpenMaps();
        vWaitForHandlerEnd(hEvent);
        CloseHandle(hEvent);
        return false;
    }
    if (HANDLE hFlag = OpenFileMapping(FILE_MAP_READ, FALSE, pszFlagName)) {
        CloseHandle(hFlag);
        m_bHandlerRunning = true;
        return true;
    }
    s_ullNoHandlerSeen = ullNow;
    return false;
}

void CMemoryMapHandler::CloseAllOpenMaps()
{
    CFileMemoryMap::vCloseProcessMaps();
    m_bHandlerRunning = false;
}
