// A plan window on a project in a job folder of its own, with the profile
// cache on as the program runs it: started as the roof program, serving
// the main window's thread only.
#pragma once

#include "app/TestFlags.h"
#include "commands/tests/CommandTestSupport.h"
#include "kapdxf/ProfileExports.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinSync.h"

class CachedJobTest : public CommandViewTest
{
protected:
    // The project is D:\jobs\<pszJob>\<pszJob>.kqp.
    explicit CachedJobTest(const char* pszJob) : m_strJob(pszJob) {}
    void SetUp() override
    {
        CommandViewTest::SetUp();
        CreateDirectory("D:\\jobs", nullptr);
        CreateDirectory("D:\\jobs\\" + m_strJob, nullptr);
        m_pDoc->SetPathName("D:\\jobs\\" + m_strJob + "\\" + m_strJob + ".kqp", FALSE);
        vProfileInitCalling(82);
        m_nThread = AfxGetApp()->m_nThreadID;
        AfxGetApp()->m_nThreadID = GetCurrentThreadId();
        CRTestFlags::pOfWindow(m_pMain)->vSet(43, 1);
    }
    void TearDown() override
    {
        CRTestFlags::pOfWindow(m_pMain)->vSet(43, 0);
        AfxGetApp()->m_nThreadID = m_nThread;
        CommandViewTest::TearDown();
    }

private:
    CString m_strJob;
    DWORD m_nThread = 0;
};
