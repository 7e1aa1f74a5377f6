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
    // The module made from a script once per name.
    static HINSTANCE ScriptModule(const char* pszName, const char* pszScript)
    {
        static std::map<std::string, HINSTANCE> s_modules;
        HINSTANCE& h = s_modules[pszName];
        if (!h) {
            char err[256] = {};
            h = KvLoadResourceScript(pszName, pszScript, err, sizeof(err));
            EXPECT_NE(h, nullptr) << err;
        }
        return h;
    }
    void UseScript(const char* pszName, const char* pszScript)
    {
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(ScriptModule(pszName, pszScript));
    }
    void TearDown() override
    {
        if (m_hOldResources)
            AfxSetResourceHandle(m_hOldResources);
        DialogsTest::TearDown();
    }
    HINSTANCE m_hOldResources = nullptr;
};
