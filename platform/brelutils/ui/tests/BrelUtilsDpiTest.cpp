/*
 * Checks that sizes and system metrics asked for without a window follow the system's DPI.
 */
#include "platform/brelutils/ui/BrelUtilsDpi.h"
#include "platform/win32/ui/WinUser.h"

#include <gtest/gtest.h>

namespace kv_brelutilsdpitest {

TEST(BrelUtilsDpi, SizesFollowTheScreensDpi)
{
    // The off-screen platform of the tests shows everything unscaled.
    const UINT nDpi = BrelUtils::GetDPI(nullptr);
    EXPECT_EQ(nDpi, GetDpiForSystem());
    EXPECT_GE(nDpi, 96u);
    struct SCase { int nAt96; };
    // Half of 96 is added away from zero before the truncating division, so both signs round
    // alike: at 144 DPI, 13 gives (1872 + 48) / 96 = 20 and -13 gives -20.
    for (const SCase c : { SCase{ 0 }, SCase{ 1 }, SCase{ 13 }, SCase{ -13 }, SCase{ 1000 } })
        EXPECT_EQ(BrelUtils::DPIFix(c.nAt96, nullptr), (c.nAt96 * int(nDpi) + (c.nAt96 >= 0 ? 48 : -48)) / 96)
            << c.nAt96;
    EXPECT_EQ(BrelUtils::GetSystemMetrics(SM_CXSCREEN, nullptr), GetSystemMetricsForDpi(SM_CXSCREEN, nDpi));
}

} // namespace kv_brelutilsdpitest
