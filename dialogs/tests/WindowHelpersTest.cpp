// Helpers across windows: the cursor wrapped round a drag and the
// tolerance of missing windows, documents and views.
#include "DialogsTestSupport.h"

#include "core/GPoint.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/WindowHelpers.h"

namespace
{
// The test window is a popup without border or caption at screen position (40, 30), so its client
// area is the full 200 by 100.
class WindowHelpersTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "drag", WS_POPUP | WS_VISIBLE,
                                   CRect(40, 30, 240, 130), nullptr, 0));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        DialogsTest::TearDown();
    }
    CWnd m_wnd;
};
}

TEST_F(WindowHelpersTest, ADragLeavingTheWindowComesBackAtTheOppositeEdge)
{
    // With a margin of 5, x = 3 lies too near the left edge and wraps to 200 - 5 = 195, while y =
    // 98 lies beyond 95 and wraps to 5. In a corner both axes wrap.
    struct Case { int x, y; int xExpected, yExpected; bool bMoves; } aCases[] = {
        {3, 50, 195, 50, true},
        {100, 98, 100, 5, true},
        {3, 98, 195, 5, true},
        {197, 2, 5, 95, true},
        {100, 50, 100, 50, false},
    };
    for (const Case& c : aCases)
    {
        // Parks the cursor outside the window, so that a cursor left alone can be told from a
        // moved one.
        SetCursorPos(0, 0);
        const POINT pt = ptWrapCursor(c.x, c.y, &m_wnd, 5);
        EXPECT_EQ(pt.x, c.xExpected) << c.x << "," << c.y;
        EXPECT_EQ(pt.y, c.yExpected) << c.x << "," << c.y;
        POINT ptCursor {};
        GetCursorPos(&ptCursor);
        POINT ptExpected {c.xExpected, c.yExpected};
        // Results are in client coordinates but the cursor is in screen coordinates: (195, 50)
        // becomes (235, 80).
        m_wnd.ClientToScreen(&ptExpected);
        if (c.bMoves)
        {
            EXPECT_EQ(ptCursor.x, ptExpected.x) << c.x << "," << c.y;
            EXPECT_EQ(ptCursor.y, ptExpected.y) << c.x << "," << c.y;
        }
        else
            EXPECT_EQ(ptCursor.x, 0) << "an unwrapped drag leaves the cursor alone";
    }
}

TEST_F(WindowHelpersTest, MissingWindowsAndDocumentsChangeNothing)
{
    const POINT pt = ptWrapCursor(1, 2, nullptr, 5);
    EXPECT_EQ(pt.x, 1);
    EXPECT_EQ(pt.y, 2);
    CGPoint ptWorld(7, 8);
    // A failed query must leave the caller's point as it was.
    EXPECT_FALSE(bCursorInView(ptWorld));
    EXPECT_EQ(ptWorld.x, 7.0);
    EXPECT_FALSE(bFindOpenDocument("C:\\job\\none.kap", true));
    // These calls give no result to check; they only have to return.
    vActivateFrameWindow(nullptr, &m_wnd);
    vActivateWindowByClass("NoSuchClass", nullptr);
    vBroadcastToViews(false, WM_NULL, 0, 0);
}
