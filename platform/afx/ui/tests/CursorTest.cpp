/*
 * Checks which cursor is current and shown, whether code sets it directly, through a scoped
 * CWaitCursor, or a window answers WM_SETCURSOR from its class. GetCursor gives the handle,
 * KvShownCursorShape the toolkit's number for it, -1 for the arrow. The current cursor is shared
 * state, so both tests set the arrow before relying on it.
 */
#include "platform/afx/ui/AfxCursor.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

namespace {

// The toolkit's shape numbers of the cursors the program uses.
constexpr int kCross = 2, kWait = 3;

TEST(CursorTest, WaitCursorShowsForItsLifetimeAndGivesBackTheCursorBefore)
{
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(KvShownCursorShape(), -1);
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    EXPECT_EQ(KvShownCursorShape(), kCross);
    {
        CWaitCursor wait;
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
        EXPECT_EQ(KvShownCursorShape(), kWait);
        // Replacing the wait cursor mid-scope gives Restore something to undo; the destructor must
        // still return to the cross, not this arrow.
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        wait.Restore();
        EXPECT_EQ(KvShownCursorShape(), kWait);
    }
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
    EXPECT_EQ(KvShownCursorShape(), kCross);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(KvShownCursorShape(), -1);
}

} // namespace

namespace {

TEST(CursorTest, TheClassCursorShowsOverTheClientAreaOfEveryWindowOfTheClass)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "KvCursorTestClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hOne = CreateWindowEx(0, "KvCursorTestClass", "one", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    HWND hTwo = CreateWindowEx(0, "KvCursorTestClass", "two", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(hOne, nullptr);
    ASSERT_NE(hTwo, nullptr);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessage(hOne, WM_SETCURSOR, (WPARAM)hOne, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), FALSE)
        << "no class cursor: the window leaves the cursor alone";
    // Returns the value replaced, 0 since wc was zeroed. It belongs to the class, so hTwo sees it
    // too.
    EXPECT_EQ(SetClassLongPtr(hOne, GCLP_HCURSOR, (LONG_PTR)LoadCursor(nullptr, IDC_CROSS)), 0u);
    EXPECT_EQ(GetClassLongPtr(hTwo, GCLP_HCURSOR), (ULONG_PTR)LoadCursor(nullptr, IDC_CROSS));
    EXPECT_EQ(SendMessage(hTwo, WM_SETCURSOR, (WPARAM)hTwo, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
    // Without this reset the cross would still be current, and the caption check could not tell
    // whether it was set again.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessage(hTwo, WM_SETCURSOR, (WPARAM)hTwo, MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)), FALSE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    // UnregisterClass fails while a window of the class exists.
    DestroyWindow(hOne);
    DestroyWindow(hTwo);
    EXPECT_TRUE(UnregisterClass("KvCursorTestClass", nullptr));
}

} // namespace
