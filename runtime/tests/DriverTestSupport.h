// A fixture for tests that open the program's dialogs: fresh drive and
// settings folders, the program's own resources and the test driver
// answering the dialogs and message boxes; anything left unanswered fails.
#pragma once

#include "runtime/tests/RuntimeTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"

#include <filesystem>
#include <system_error>

class RuntimeDriverTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        // File dialogs make the chosen folder the current one, and the
        // test's folders go at its end: the folder is put back afterwards.
        std::error_code ec;
        m_cwd = std::filesystem::current_path(ec);
        if (ec)
            m_cwd = std::filesystem::temp_directory_path();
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
        std::error_code ec;
        std::filesystem::current_path(m_cwd, ec);
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path m_cwd;
    std::filesystem::path AppIni() const { return DrivePath("c/settings/KapViewer.ini"); }
};
