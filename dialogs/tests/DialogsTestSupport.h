// The dialogs test program's application object, its templates and a
// fixture with fresh settings folders and the test driver installed.
#pragma once

#include "runtime/tests/RuntimeTestSupport.h"

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

HINSTANCE DialogsTestResources();

class DialogsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The application INI of this test as bytes on the host.
    std::string AppIniText() const;
    void WriteAppIni(const std::string& strText) const;
};
