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
