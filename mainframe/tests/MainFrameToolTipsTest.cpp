// The frame takes its object-tooltip switch from the application INI file
// when it is made: only the value 1 switches the tooltips on, and without
// the key they stay on.
#include "mainframe/MainFrame.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <string>

namespace {

class MainFrameToolTipsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
};

TEST_F(MainFrameToolTipsTest, ToolTipsEnabledKeyDecidesTheSwitch)
{
    const struct
    {
        const char* pszIni;
        BYTE bExpected;
    } aCases[] = {
        {"", 1},
        {"[Settings]\r\nToolTipsEnabled=1\r\n", 1},
        {"[Settings]\r\nToolTipsEnabled=0\r\n", 0},
        {"[Settings]\r\nToolTipsEnabled=2\r\n", 0},
    };
    for (const auto& c : aCases)
    {
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"), c.pszIni);
        CMainFrame frame;
        EXPECT_EQ(frame.m_bToolTips, c.bExpected) << c.pszIni;
    }
}

} // namespace
