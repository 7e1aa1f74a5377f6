// As in the program: a main window of the test's thread whose test flags
// switch the profile cache on, for as long as the object lives; every file
// the cache holds is closed at its end.
#pragma once

#include "app/TestFlags.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinSync.h"

class CProfileCacheOn
{
public:
    explicit CProfileCacheOn(const char* pszApp) : m_app((vProfileInitCalling(82), bSetProfileFlag(2, 1), pszApp))
    {
        m_app.m_nThreadID = GetCurrentThreadId();
        m_app.m_pMainWnd = &m_mainWnd;
        m_flags.vSetOwner(&m_mainWnd);
    }
    ~CProfileCacheOn()
    {
        vCloseAllProfiles();
        m_flags.vSetOwner(nullptr);
        m_app.m_pMainWnd = nullptr;
    }
    CProfileCacheOn(const CProfileCacheOn&) = delete;
    CProfileCacheOn& operator=(const CProfileCacheOn&) = delete;

private:
    CMTSingletonManager m_manager;
    CWinApp m_app;
    CWnd m_mainWnd;
    CRTestFlags m_flags;
};
