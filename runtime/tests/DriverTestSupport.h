// A fixture for tests that open the program's dialogs: fresh drive and
// settings folders, the program's own resources and the test driver
// answering the dialogs and message boxes; anything left unanswered fails.
#pragma once

#include "runtime/tests/RuntimeTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"

class RuntimeDriverTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        std::vector<std::string> unexpected = CKvTestDriver::Unexpected();
        EXPECT_TRUE(unexpected.empty()) << unexpected.front();
        CKvTestDriver::Reset();
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path AppIni() const { return DrivePath("c/settings/KapViewer.ini"); }
};
