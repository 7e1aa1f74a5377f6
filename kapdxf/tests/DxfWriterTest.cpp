// The pieces under the DXF functions: how reals are written, the creation
// dates, the group record and the byte stream.
#include "kapdxf/DxfFile.h"
#include "kapdxf/DxfGroupRecord.h"
#include "kapdxf/DxfOutput.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One row of the table below: a name for the failure output, the number and the exact text it must
// give.
struct RealCase
{
    const char* pszName;
    double dValue;
    const char* pszText;
};

TEST(DxfReal, FormattedWithSixDecimalsAndTrailingZerosDropped)
{
    // The tie rows are divided by 128 because such values are exact in binary: 1/128 is 0.0078125
    // and goes down to the even 0.007812, while 3/128 is 0.0234375 and goes up to the even
    // 0.023438. A decimal such as 0.1 has no exact binary form, so it could not test the rule.
    const RealCase aCases[] = {
        {"one", 1.0, "1.0"},
        {"half", 0.5, "0.5"},
        {"paper height", 297.0, "297.0"},
        {"third", 1.0 / 3.0, "0.333333"},
        {"tenth", 0.1, "0.1"},
        {"negative", -7.5, "-7.5"},
        {"zero", 0.0, "0.0"},
        {"rounds down", 2.0000004, "2.0"},
        {"rounds up", 2.0000006, "2.000001"},
        {"tiny negative", -0.0000001, "-0.0"},
        {"large", 1e20, "100000000000000000000.0"},
        {"ten", 10.0, "10.0"},
        {"julian date", 2460395.25, "2460395.25"},
        {"negative zero", -0.0, "-0.0"},
        {"a tie goes to the even digit below", 1.0 / 128.0, "0.007812"},
        {"a tie goes to the even digit above", 3.0 / 128.0, "0.023438"},
        {"a coordinate", 97.3, "97.3"},
        {"just below a million millimetres rounds up to it", 999999.9999999, "1000000.0"},
        {"largest with decimals", 999999999999999.875, "999999999999999.875"},
        {"from 1e15 on", 1e15, "1000000000000000.0"},
        {"below the fraction places of integers", 1e-30, "0.0"},
        {"negative tie", -5.0 / 128.0, "-0.039062"},
    };
    for (const RealCase& c : aCases)
    {
        char sz[nDXFRealMax];
        int nLength = nDXFFormatReal(sz, c.dValue);
        EXPECT_STREQ(c.pszText, sz) << c.pszName;
        // The returned length does not count the terminating zero.
        EXPECT_EQ((int)std::strlen(c.pszText), nLength) << c.pszName;
    }
}

// Every value a drawing may hold reads as "%f" with its trailing zeros
// dropped: short binary fractions, ties, and values of every magnitude.
TEST(DxfReal, SameTextAsPrintfForValuesOfEveryKind)
{
    // Gives the expected text from the C library. Zeros are dropped from the end, but the one
    // right after the point stays: "1.500000" becomes "1.5" and "2.000000" becomes "2.0".
    auto strPrintf = [](double d) {
        char sz[nDXFRealMax];
        std::snprintf(sz, sizeof sz, "%f", d);
        std::string str = sz;
        while (str.size() > 1 && str.back() == '0' && str[str.size() - 2] != '.')
            str.pop_back();
        return str;
    };
    std::vector<double> aValues;
    // These are the values k / 2^n, all exact in binary. From n = 7 on they can have more than six
    // decimals, and an odd k over 128 is always a tie at the seventh.
    for (int n = 0; n <= 24; ++n)
        for (int k = -300; k <= 300; ++k)
            aValues.push_back(std::ldexp((double)k, -n));
    // The start value is fixed, so every run tests the same numbers and a failure can be repeated.
    // It must not be zero, since the shifts and exclusive ors below would then give zero for ever.
    uint64_t nState = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i)
    {
        nState ^= nState << 13, nState ^= nState >> 7, nState ^= nState << 17;
        double d;
        // Taking the random bits as a double spreads the values over the whole range of exponents
        // and both signs. Infinities and NaNs also come up and are skipped, as they have no
        // decimal text.
        std::memcpy(&d, &nState, sizeof d);
        if (!std::isfinite(d))
            continue;
        aValues.push_back(d);
        // and values of drawing size with few or many decimals
        aValues.push_back(std::fmod(d, 1e7));
        // Rounded to three decimals, so that the dropping of zeros is tested on values near a
        // short decimal.
        aValues.push_back(std::round(std::fmod(d, 1e7) * 1000.0) / 1000.0);
    }
    for (double d : aValues)
    {
        char sz[nDXFRealMax];
        const int nLength = nDXFFormatReal(sz, d);
        const std::string strExpected = strPrintf(d);
        // ASSERT ends the test at the first difference instead of printing thousands. The value is
        // shown in hexadecimal form, which is exact, so it can be copied into a test row.
        ASSERT_EQ(strExpected, sz) << std::hexfloat << d;
        ASSERT_EQ((int)strExpected.size(), nLength);
    }
}

TEST(DxfReal, DecimalPointWhateverTheLocale)
{
    // A locale with a decimal comma, where the host has one.
    const char* apszLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
    // Copied into a string, because a later setlocale call may overwrite the text the pointer
    // refers to.
    std::string strOld = std::setlocale(LC_NUMERIC, nullptr);
    // Takes the first locale the host accepts. When it has none of them, the test runs with the
    // locale already set.
    for (const char* pszLocale : apszLocales)
        if (std::setlocale(LC_NUMERIC, pszLocale))
            break;
    char sz[nDXFRealMax];
    nDXFFormatReal(sz, 1234.5);
    // Put back before the check, so that the tests after this one do not inherit the locale.
    std::setlocale(LC_NUMERIC, strOld.c_str());
    EXPECT_STREQ("1234.5", sz);
}

// The day number is whole at midnight, so noon gives .5 and 18 hours .75. In the last row 6:30:36
// adds 0.25 + 0.0208333 + 0.0004167 = 0.27125 of a day. Doubles of this size lie about 5e-10
// apart, so the tolerance of 1e-9 allows only about two steps.
TEST(DxfJulianDate, MidnightHasNoFraction)
{
    struct Case
    {
        int y, m, d, h, mi, s;
        double dExpected;
    } aCases[] = {
        {2024, 3, 25, 0, 0, 0, 2460395.0},
        {2024, 2, 29, 0, 0, 0, 2460370.0},   // January and February count with the year before
        {2000, 1, 1, 12, 0, 0, 2451545.5},
        {1999, 12, 31, 18, 0, 0, 2451544.75},
        {1900, 3, 1, 0, 0, 0, 2415080.0},
        {2024, 3, 25, 6, 30, 36, 2460395.0 + 0.25 + 30 / 1440.0 + 36 / 86400.0},
    };
    for (const Case& c : aCases)
        EXPECT_NEAR(c.dExpected, dDXFJulianDate(c.y, c.m, c.d, c.h, c.mi, c.s), 1e-9)
            << c.y << "-" << c.m << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
}

// The setters take a slot number, not a group code, and the slot fixes both code and type. A
// setter of another type changes nothing and the slot still counts as unset.
TEST(DxfGroupRecord, ValueOfTheWrongTypeLeavesTheSlot)
{
    CDXFGroupRecord record;
    record.vSetReal(5, 2.5);         // slot 5 is group 39, an integer
    record.vSetInt(7, 3);            // slot 7 is group 10, a real
    record.vSetText(13, "x");        // slot 13 is group 70, an integer
    EXPECT_FALSE(record.bIsSet(5));
    EXPECT_FALSE(record.bIsSet(7));
    EXPECT_FALSE(record.bIsSet(13));

    // A second text in the same slot replaces the first.
    record.vSetText(2, "first");
    record.vSetText(2, "second");
    record.vSetInt(13, 64);
    EXPECT_STREQ("second", record.pszGetText(2));
    EXPECT_EQ(70, record.nGetCode(13));
    EXPECT_EQ(64, record.nGetInt(13));
    EXPECT_TRUE(record.bIsValid());

    record.vClear();
    // Every slot is asked, so a slot that vClear forgot would be named by its number.
    for (int i = 0; i < CDXFGroupRecord::nSlots; i++)
        EXPECT_FALSE(record.bIsSet(i)) << i;
}

TEST(DxfGroupRecord, SlotTableFindsEveryPairAndOnlyThose)
{
    EXPECT_EQ(1, CDXFGroupRecord::nFindSlot(1, CDXFGroupRecord::typeText));
    // Several slots can share one code and type, and the third argument tells them apart: code 1
    // as text is slot 1 without it and slot 19 with 2.
    EXPECT_EQ(19, CDXFGroupRecord::nFindSlot(1, CDXFGroupRecord::typeText, 2));
    EXPECT_EQ(34, CDXFGroupRecord::nFindSlot(2, CDXFGroupRecord::typeText, 3));
    EXPECT_EQ(13, CDXFGroupRecord::nFindSlot(70, CDXFGroupRecord::typeInt));
    EXPECT_EQ(35, CDXFGroupRecord::nFindSlot(290, CDXFGroupRecord::typeInt));
    // Code and type must both match. Code 70 exists as an integer only, so asking for it as a real
    // gives -1, the same answer as for a code without any slot.
    EXPECT_EQ(-1, CDXFGroupRecord::nFindSlot(70, CDXFGroupRecord::typeReal));
    EXPECT_EQ(-1, CDXFGroupRecord::nFindSlot(71, CDXFGroupRecord::typeInt));
}

// The empty text still writes its value line, since a missing line would shift every later code
// and value pair. The handle comes out in hexadecimal capitals without leading zeros, and
// vWriteLines turns each single LF into CR LF.
TEST(DxfOutput, GroupsEndWithCarriageReturnAndLineFeed)
{
    CDXFOutput out;
    out.vWriteInt(70, -3);
    out.vWriteString(8, "Walls");
    out.vWriteString(1, "");
    out.vWriteReal(40, 0.18);
    out.vWriteHandle(5, 0x1AF);
    out.vWriteLines("0\nENDSEC\n");
    EXPECT_EQ("70\r\n-3\r\n8\r\nWalls\r\n1\r\n\r\n40\r\n0.18\r\n5\r\n1AF\r\n0\r\nENDSEC\r\n", out.strTake());
}

TEST(DxfOutput, TextInUtf8OnlyWhenAsked)
{
    CDXFOutput out;
    out.vWriteString(1, "\xe4\x80");
    // Without the switch the bytes pass unchanged. strTake also empties the output, so the second
    // check sees only the group written after it.
    EXPECT_EQ("1\r\n\xe4\x80\r\n", out.strTake());
    out.vSetUtf8(true);
    out.vWriteString(1, "\xe4\x80");
    EXPECT_EQ("1\r\n\xc3\xa4\xe2\x82\xac\r\n", out.strTake());
}

// Each CR and each LF becomes one space, hence two spaces after "two" and one after "lines". A
// break left in the value would be read as the next group's code.
TEST(DxfOutput, LineBreakInsideATextCannotSplitTheGroup)
{
    CDXFOutput out;
    out.vWriteString(1, "two\r\nlines\n");
    EXPECT_EQ("1\r\ntwo  lines \r\n", out.strTake());
}

TEST(DxfOutput, GrowsInMemoryBeyondItsBuffer)
{
    CDXFOutput out;
    // Half a million characters in one value, followed by many small writes, so both a single
    // large piece and steady growth are covered. The first and the last group are then looked for,
    // to show that neither end was lost.
    std::string strLong(1 << 19, 'x');
    out.vWriteString(1, strLong.c_str());
    for (int i = 0; i < 100000; i++)
        out.vWriteInt(70, i);
    std::string strBytes = out.strTake();
    EXPECT_EQ(0u, strBytes.find("1\r\nxxx"));
    EXPECT_NE(std::string::npos, strBytes.find("70\r\n99999\r\n"));
}

} // namespace
