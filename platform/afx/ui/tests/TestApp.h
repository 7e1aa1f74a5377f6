// The test program's application object and the resources of its dialogs.
#pragma once

#include "platform/afx/ui/AfxWin.h"

#include <gtest/gtest.h>

#include <algorithm>

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("FrameworkTest") {}
    int m_nThreadMessages = 0;
    WPARAM m_lastThreadParam = 0;
    int m_nIdleCalls = 0;
    LONG m_nHighestIdleCount = -1;
    BOOL OnIdle(LONG lCount) override
    {
        ++m_nIdleCalls;
        m_nHighestIdleCount = std::max(m_nHighestIdleCount, lCount);
        return CWinApp::OnIdle(lCount);
    }
    afx_msg void OnThreadPing(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

extern CTestApp theTestApp;

// The module holding the test templates; made on first use and made the
// framework's resource handle.
HINSTANCE TestResources();

// Tests whose modal runs and message boxes the driver answers: every run
// must be answered and every answer used.
class DriverTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
