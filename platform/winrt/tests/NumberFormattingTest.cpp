// The decimal formatter rounds by its rounder and writes the shortest digits
// that give the rounded value back; the increment rounder rounds to whole
// steps by each of the platform's algorithms.
#include "platform/winrt/NumberFormatting.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each row builds its own rounder, so no increment or algorithm carries over from one case to the
// next.
TEST(NumberFormatting, TheRounderRoundsToWholeIncrements)
{
    using R = RoundingAlgorithm;
    struct Case
    {
        double dIncrement;
        R algorithm;
        double dValue;
        double dRounded;
    };
    // The ties use values that binary floating point holds exactly, so they are true halves.
    // -0.125 by 0.01 lies halfway between -0.13 and -0.12: RoundHalfUp goes towards positive
    // infinity and gives -0.12, RoundHalfAwayFromZero gives -0.13. With steps of 0.25, 1.125 is
    // 4.5 steps and becomes 5 steps, 1.25.
    const Case aCases[] = {
        {0.01, R::RoundHalfUp, 0.125, 0.13},
        {0.01, R::RoundHalfUp, -0.125, -0.12},
        {0.01, R::RoundHalfUp, 35.126, 35.13},
        {0.01, R::RoundHalfUp, 0.12, 0.12},
        {0.01, R::RoundHalfDown, 0.125, 0.12},
        {0.01, R::RoundHalfAwayFromZero, -0.125, -0.13},
        {0.01, R::RoundHalfTowardsZero, -0.125, -0.12},
        {1, R::RoundHalfToEven, 2.5, 2},
        {1, R::RoundHalfToEven, 3.5, 4},
        {1, R::RoundHalfToOdd, 2.5, 3},
        {1, R::RoundDown, -2.1, -3},
        {1, R::RoundUp, 2.1, 3},
        {1, R::RoundTowardsZero, -2.9, -2},
        {1, R::RoundAwayFromZero, 2.1, 3},
        {0.25, R::RoundHalfUp, 1.1, 1},
        {0.25, R::RoundHalfUp, 1.125, 1.25},
        {10, R::RoundHalfUp, 1234, 1230},
    };
    for (const Case& c : aCases) {
        IncrementNumberRounder r;
        r.Increment(c.dIncrement);
        r.SetRoundingAlgorithm(c.algorithm);
        // The comparison has no tolerance: the rounder must return the very double that the
        // literal stands for.
        EXPECT_EQ(r.RoundDouble(c.dValue), c.dRounded) << c.dValue << " by " << c.dIncrement << " algorithm " << int(c.algorithm);
    }
    IncrementNumberRounder r;
    // An increment of zero and the algorithm None are refused with an exception at the setter,
    // before any value is rounded.
    EXPECT_THROW(r.Increment(0), std::invalid_argument);
    EXPECT_THROW(r.SetRoundingAlgorithm(R::None), std::invalid_argument);
}

TEST(NumberFormatting, TheFormatterWritesTheDigitsTheValueNeeds)
{
    struct Case
    {
        double dValue;
        int nIntegerDigits;
        int nFractionDigits;
        bool bGrouped;
        bool bRounded;  // to 0.01, halves up
        const wchar_t* pszText;
    };
    // The digit counts are minimums: two fraction digits pad -1.5 to -1.50, while zero fraction
    // digits still let 35.13 through. 0.004 rounds to zero and leaves no decimal point behind, and
    // 1e-7 is written out without an exponent.
    const Case aCases[] = {
        {35, 1, 0, false, true, L"35"},
        {35.126, 1, 0, false, true, L"35.13"},
        {0.02, 1, 0, false, true, L"0.02"},
        {0.004, 1, 0, false, true, L"0"},
        {-1.5, 1, 2, false, false, L"-1.50"},
        {0.5, 3, 0, false, false, L"000.5"},
        {1234567.25, 1, 0, true, false, L"1,234,567.25"},
        {1e-7, 1, 0, false, false, L"0.0000001"},
    };
    for (const Case& c : aCases) {
        DecimalFormatter f;
        f.IntegerDigits(c.nIntegerDigits);
        f.FractionDigits(c.nFractionDigits);
        f.IsGrouped(c.bGrouped);
        // Without a rounder the formatter writes the value's own digits.
        if (c.bRounded) {
            auto r = std::make_shared<IncrementNumberRounder>();
            r->Increment(0.01);
            f.NumberRounder(r);
        }
        EXPECT_EQ(f.FormatDouble(c.dValue), c.pszText) << c.dValue;
    }
}

TEST(NumberFormatting, TheFormatterReadsWhatItWrites)
{
    struct Case
    {
        const wchar_t* pszText;
        std::optional<double> value;
    };
    // The formatter here keeps its defaults, yet reads group commas, outer blanks and a leading
    // plus. Trailing letters, an exponent or an empty text give no value at all, not the part that
    // could be read.
    const Case aCases[] = {
        {L"1,234.5", 1234.5}, {L" -0.25 ", -0.25}, {L"+3", 3.0}, {L"12abc", std::nullopt}, {L"", std::nullopt}, {L"1e5", std::nullopt},
    };
    DecimalFormatter f;
    for (const Case& c : aCases)
        EXPECT_EQ(f.ParseDouble(c.pszText), c.value) << std::wstring(c.pszText).size();
}

} // namespace
