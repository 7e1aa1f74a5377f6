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

// The buttons of the command toolbar and of the drawing tools name their
// command in a tool tip, the text after the prompt's line break.
TEST_F(MainFrameToolTipsTest, CommandButtonsCarryTheirToolTipAfterThePrompt)
{
    const struct
    {
        UINT nID;
        const char* pszPrompt;
        const char* pszTip;
    } aCases[] = {
        {32799, "Cancels the current command. (Escape)", "Cancel"},
        {32802, "Execute current command. (Enter)", "Execute"},
        {32800, "Display properties on 'Execute'. (Alt+Enter)", "Properties"},
        {32801, "Go back one step in current command. (Alt+Backspace)", "Go back"},
        {32869, "Draw line of optional type between specified points.", "Draw line"},
        {32991, "Circle in point.", "Draw circle"},
    };
    for (const auto& c : aCases)
    {
        CString str;
        ASSERT_TRUE(str.LoadString(c.nID)) << c.nID;
        EXPECT_EQ(str, CString(c.pszPrompt) + "\n" + c.pszTip) << c.nID;
    }
}
