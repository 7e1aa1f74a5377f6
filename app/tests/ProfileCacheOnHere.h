/*
 * Makes the calling thread pass for the main window's thread while the object lives. The
 * constructor notes the thread object's id and main window before replacing them, and the
 * destructor puts both back, so nested objects must end in reverse order.
 */
#pragma once

#include "app/TestFlags.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinSync.h"

#include <memory>

// The profile cache on, as on the thread of the running program's main
// window; what it held goes at the end.
class CProfileCacheOnHere
{
public:
    CProfileCacheOnHere()
    {
        vProfileInitCalling(82);
        if (AfxGetThread() == nullptr)
            m_pOwnApp = std::make_unique<CWinApp>("LifecycleTest");
        // Asked again because a CWinApp built just above registers itself as the thread's object.
        m_pThread = AfxGetThread();
        m_nOldThread = m_pThread->m_nThreadID;
        m_pOldMain = m_pThread->m_pMainWnd;
        m_flags.vSetOwner(&m_main);
        m_flags.vSet(43, 1);
        m_pThread->m_nThreadID = GetCurrentThreadId();
        m_pThread->m_pMainWnd = &m_main;
    }
    ~CProfileCacheOnHere()
    {
        // Runs first, while the thread id, main window and flag owner are still those the
        // constructor set.
        vCloseAllProfiles();
        m_pThread->m_pMainWnd = m_pOldMain;
        m_pThread->m_nThreadID = m_nOldThread;
        m_flags.vSetOwner(nullptr);
    }
    CProfileCacheOnHere(const CProfileCacheOnHere&) = delete;
    CProfileCacheOnHere& operator=(const CProfileCacheOnHere&) = delete;

private:
    CMTSingletonManager m_manager;
    std::unique_ptr<CWinApp> m_pOwnApp;
    CWinThread* m_pThread = nullptr;
    DWORD m_nOldThread = 0;
    CWnd* m_pOldMain = nullptr;
    CWnd m_main;
    CRTestFlags m_flags;
};

