// The length and pair texts the input prompts show.
#include <gtest/gtest.h>

#include "core/GPoint.h"
#include "loads/RUnit.h"

namespace {

// Decimals are an upper limit, so trailing zeros drop out: 12.0 at one decimal gives "12". The
// exact tie 2.25 becomes "2.3", where rounding halves to even would give 2.2.
TEST(UnitFormat, LengthsAndPairs)
{
    CRUnit unit;
    const struct
    {
        int nDecimals;
        double dValue;
        const char* pszText;
    } aCases[] = {
        {0, 1200.0, "1200mm"},
        {0, 1200.4, "1200mm"},
        {2, 1.5, "1.5"},
        {1, 12.0, "12"},
        {1, 2.25, "2.3"},
    };
    for (const auto& c : aCases)
        EXPECT_STREQ(unit.strFormatLength(0, c.nDecimals, c.dValue), c.pszText) << c.dValue;
    EXPECT_STREQ(unit.strFormatPair(0, 0, CGPoint(1234.6, -12.4, 7.0)), "1235,-12");
}

} // namespace
