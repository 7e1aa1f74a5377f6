/*
 * Checks the sizes of the basic Win32 types at compile time, and the packing of colours and
 * coordinates at run time.
 */
#include "platform/win32/WinTypes.h"

#include <gtest/gtest.h>

// Stored records and message parameters depend on these widths.
TEST(WinTypes, WidthsMatchWindows)
{
    static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(WORD) == 2);
    static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
    static_assert(sizeof(POINT) == 8 && sizeof(RECT) == 16);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
    // The high word must be sign-extended: -7 is packed as 0xFFF9.
    EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(5, -7)), -7);
}
