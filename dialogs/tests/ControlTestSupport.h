// A fixture for the controls' tests: the dialogs fixture with a resource
// module of the test's own templates made the resource handle while the
// test runs.
#pragma once

#include "DialogsTestSupport.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

#include <map>
#include <string>


class ControlScriptTest : public DialogsTest
{
protected:
    // The test's module, made from its script and freed when the test ends.
    void UseScript(const char* pszName, const char* pszScript)
    {
        char err[256] = {};
        m_hScript = KvLoadResourceScript(pszName, pszScript, err, sizeof(err));
        EXPECT_NE(m_hScript, nullptr) << err;
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_hScript);
    }
    void TearDown() override
    {
        if (m_hOldResources)
            AfxSetResourceHandle(m_hOldResources);
        if (m_hScript)
            FreeLibrary(m_hScript);
        DialogsTest::TearDown();
    }
    HINSTANCE m_hScript = nullptr;
    HINSTANCE m_hOldResources = nullptr;
};
