#include <gtest/gtest.h>

#include "runtime/Guard.h"

namespace
{
// A function with an early return on a missing object, in the program's style.
int nCountItems(const int* pItems, int nSize)
{
    if (bCheckFailed(pItems != nullptr))
        return 0;
    int n = 0;
    for (int i = 0; i < nSize; ++i)
    {
        if (bCheckFailed(pItems[i] != 0))
            continue;
        ++n;
    }
    return n;
}

TEST(ProgramGuard, FailsExactlyWhenTheConditionIsFalse)
{
    EXPECT_FALSE(bCheckFailed(true));
    EXPECT_TRUE(bCheckFailed(false));
    const int aValues[] = {1, -1, 7, 0x100};
    for (int n : aValues)
    {
        EXPECT_TRUE(bCheckOk(n)) << n;
        EXPECT_FALSE(bCheckFailed(n)) << n;
    }
    EXPECT_FALSE(bCheckOk(0));
    int x = 0;
    EXPECT_TRUE(bCheckOk(&x));
    EXPECT_TRUE(bCheckFailed(static_cast<int*>(nullptr)));
}

TEST(ProgramGuard, CallersLeaveWithTheirNeutralValueOrSkipTheElement)
{
    EXPECT_EQ(nCountItems(nullptr, 3), 0);
    const int aItems[] = {4, 0, 5, 6};
    EXPECT_EQ(nCountItems(aItems, 4), 3);  // the zero entry is skipped, the rest still counted
}
} // namespace
