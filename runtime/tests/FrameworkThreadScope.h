// This thread taken as the framework's for a test: the one thread where
// trusses and walls keep what they measured between asks.
#pragma once

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"

#include <memory>

class CFrameworkThreadScope
{
public:
    explicit CFrameworkThreadScope(const char* pszApp = "FrameworkThreadTest")
    {
        if (AfxGetThread() == nullptr)
            m_pOwnApp = std::make_unique<CWinApp>(pszApp);
        m_pThread = AfxGetThread();
        m_nOldThread = m_pThread->m_nThreadID;
        m_pThread->m_nThreadID = GetCurrentThreadId();
    }
    ~CFrameworkThreadScope() { m_pThread->m_nThreadID = m_nOldThread; }
    CFrameworkThreadScope(const CFrameworkThreadScope&) = delete;
    CFrameworkThreadScope& operator=(const CFrameworkThreadScope&) = delete;
    // Asks as another thread would, which keeps nothing.
    template <class Asks> void vElsewhere(Asks asks)
    {
        m_pThread->m_nThreadID = GetCurrentThreadId() + 1;
        asks();
        m_pThread->m_nThreadID = GetCurrentThreadId();
    }

private:
    std::unique_ptr<CWinApp> m_pOwnApp;
    CWinThread* m_pThread = nullptr;
    DWORD m_nOldThread = 0;
};
