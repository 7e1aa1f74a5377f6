/*
 * Checks that a progress bar counts its steps and stops at its range.
 */
#include "platform/brelutils/ui/BrelUtilsProgress.h"

#include <gtest/gtest.h>

namespace kv_brelutilsprogresstest {

TEST(BrelUtilsProgress, EachStepAdvancesOneUpToTheRange)
{
    CProgressBar bar("Loading truss data:", 60, 3);
    EXPECT_EQ(bar.GetRange(), 3);
    EXPECT_EQ(bar.GetPos(), 0);
    for (int i = 0; i < 5; ++i)
        bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 3) << "never past its range";
    // A negative range leaves no room to step, so the position stays at 0.
    CProgressBar empty("", 0, -2);
    empty.StepIt();
    EXPECT_EQ(empty.GetPos(), 0);
}

} // namespace kv_brelutilsprogresstest
