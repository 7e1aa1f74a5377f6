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

// What the status bar shows for a command under the pointer comes through
// the frame's message lookup; a toolbar button's tool tip is the text after
// the line break. A command that only names its tool tip shows that same
// text as its prompt. Commands of the drawing, editing, design-file,
// settings, window, print-preview and text-editor families.
TEST_F(MainFrameToolTipsTest, CommandPromptsAndToolTipsComeFromTheStringTable)
{
    const struct
    {
        UINT nID;
        const char* pszPrompt;
        const char* pszTip;
    } aCases[] = {
        {32907, "Toggle layout auto update.", "Auto-update"},
        {32838, "Save drawing in dxf-format.", ""},
        {32884, "Select all objects.", ""},
        {33282, "Create 2D Viewport.", "2D ViewPort"},
        {33286, "Create 3D Viewport.", "3D ViewPort"},
        {33046, "Moves drawing object groups, trussmarks, metalwork, bracing, dimension lines, user text and roof pitch.",
         "Move"},
        {32899, "Cuts selected objects", ""},
        {32900, "Pastes cut/copied objects.", ""},
        {32873, "Move detail or entire drawing.", ""},
        {32781, "Construction line at point", "Construction line at point"},
        {32876, "Delete files with design results.", ""},
        {943, "Mark selected trusses as supervised by yourself.", "Supervised on"},
        {944, "Unmark selected trusses as supervised.", "Supervised off"},
        {984, "Mark selected trusses as designed by yourself.", "Designed"},
        {33287, "Import All Truss DXF's.", "Import DXF Trusses"},
        {941, "Mark the project as supervised by yourself.", ""},
        {989, "Mark the project as designed by yourself.", ""},
        {3095, "Ceiling mode.", ""},
        {33095, "Connects drawn trusses with added truss files on disc.", ""},
        {33103, "Exports all trusses with changed quantities.", ""},
        {3199, "Open Cache Manager", ""},
        {32952, "Show 3D-view.", ""},
        {32931, "Starts web-browser.", ""},
        {32863, "Delete Truss project file (ZQP).", ""},
        {33031, "Properties bracing.", ""},
        {32804, "Show construction lines", "Show construction lines"},
        {33051, "Show or hide object information.", "Ob&ject information"},
        {32773, "Deletes selected objects.", ""},
        {32896, "Convert combined surfaces into individual surfaces.", ""},
        {32791, "Draws a wall element between specified points.", ""},
        {33301, "Draws walls on a rectangular path.", ""},
        {33348, "Draw cassette", "Draw cassette"},
        {33369, "Draw a rectangular cassette", "Draw rectangular cassette"},
        {32879, "Batched cutting bill.", ""},
        {33069, "Align Left", "Align Left"},
        {32945, "Textarchive - save as", "Textarchive - save as"},
    };
    CMainFrame frame;
    for (const auto& c : aCases)
    {
        CString strPrompt;
        frame.GetMessageString(c.nID, strPrompt);
        EXPECT_STREQ(strPrompt, c.pszPrompt) << c.nID;
        CString str;
        ASSERT_TRUE(str.LoadString(c.nID)) << c.nID;
        const int nBreak = str.Find('\n');
        EXPECT_STREQ(nBreak < 0 ? CString() : str.Mid(nBreak + 1), c.pszTip) << c.nID;
    }
}
