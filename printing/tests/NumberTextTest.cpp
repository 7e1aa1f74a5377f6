// Numbers rounded to their shown decimals.
#include "printing/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The text of a value for at most n decimals is the text the value's
// trimmed form rounds to, whatever the size of the value and of n, and
// whatever was asked before: nothing included, which has a road of its own.
TEST(NumberText, AValuesTextIsItsTrimmedFormRoundedAtEveryNumberOfDecimals)
{
    const double aValues[] = {0.0,    -0.0,       1e-8,       -1e-8,      9.99e-8, -9.99e-8,
                              1e-7,   -1e-7,      1.2e-7,     0.0004999,  0.0005,  -0.0005,
                              0.125,  450.125,    -2.5,       7.0,        1e6,     std::numeric_limits<double>::denorm_min(),
                              123.456789, -0.049999, 0.05};
    const auto vCheck = [](double d, int nMost) {
        CString strOld;
        vFormatDouble(d, strOld, nMost, 0);
        EXPECT_EQ(strFormatDouble(d, nMost), strOld) << d << " at " << nMost;
    };
    // Each asked twice in a row, by value and by decimals: the same value
    // at other decimals and other values at the same decimals.
    for (double d : aValues)
        for (int nMost = -2; nMost <= 12; ++nMost)
        {
            vCheck(d, nMost);
            vCheck(d, nMost);
        }
    for (int nMost = -2; nMost <= 12; ++nMost)
        for (double d : aValues)
            vCheck(d, nMost);
    EXPECT_EQ(strFormatDouble(1e-8, 3), CString("0"));
    EXPECT_EQ(strFormatDouble(-0.0, 2), CString("0"));
}

} // namespace
