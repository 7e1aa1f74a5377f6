// A fixture for dialogs tested with the program's own templates, pictures
// and texts: the resource library is the resource handle while they run.
#pragma once

#include "DialogsTestSupport.h"

#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

class ProgramResourcesTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        AfxSetResourceHandle(s_hLibrary);
    }
};
