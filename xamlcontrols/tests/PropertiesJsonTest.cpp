// Numbers shown as text and text typed as numbers follow one fixed rule,
// independent of regional settings; the common keys show as title and count.
#include "XamlTestSupport.h"

#include "xamlcontrols/PropertiesJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace QelBrelXamlControls;

namespace {

// Checks the conversions between numbers and text with tables of exact results, then the typed
// JSON reads and the display of title and count. Writing uses the shortest form, while reading
// takes what it can from the start of the text and ignores the rest. dTextToNumber throws when it
// finds no number or one too large, whereas bTextToNumber returns false. The opt functions give an
// empty optional for a missing key or a value of another type.
TEST(PropertiesJson, NumberTextFormIsTheShortestRoundTrip)
{
    // The shorter form wins, and a tie stays plain: 10000 is as long as 1e+04, but 100000 is
    // longer than 1e+05.
    const struct
    {
        double d;
        const wchar_t* psz;
    } cases[] = {
        {12.5, L"12.5"}, {2400, L"2400"}, {10000, L"10000"}, {100000, L"1e+05"}, {0.1, L"0.1"},
        {0.0001, L"1e-04"}, {1.0 / 3, L"0.3333333333333333"}, {1e21, L"1e+21"}, {1e25, L"1e+25"},
        {-2.5, L"-2.5"}, {std::numeric_limits<double>::infinity(), L"inf"},
        {-std::numeric_limits<double>::infinity(), L"-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strNumberText(c.d), c.psz) << c.d;
    EXPECT_EQ(strIntegerText(-42), L"-42");
}

TEST(PropertiesJson, TextToNumberReadsTheLongestNumericStart)
{
    // Hexadecimal counts as numeric, so 0x1p4 is 1 times 2 to the 4th, or 16. In 0xg no digit
    // follows the x, so only the leading 0 is read.
    const struct
    {
        const wchar_t* psz;
        double d;
    } cases[] = {
        {L"  12.50xyz", 12.5}, {L"+7", 7}, {L"\t-3e2 mm", -300}, {L"1e3", 1000}, {L"0x1p4", 16},
        {L"0xg", 0}, {L".5", 0.5}, {L"2400.0", 2400}, {L"inf", std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dTextToNumber(c.psz), c.d) << std::string(c.psz, c.psz + wcslen(c.psz));
    EXPECT_TRUE(std::isnan(dTextToNumber(L"nan")));
    for (const wchar_t* psz : {L"", L"   ", L"abc", L"+-5", L"\u00e912"})
        EXPECT_THROW(dTextToNumber(psz), std::invalid_argument);
    EXPECT_EQ(dTextToNumber(L"12,5"), 12);  // the comma is no decimal separator
    EXPECT_THROW(dTextToNumber(L"1e999"), std::out_of_range);
    double d = 1;
    // An overflow returns false and leaves the output at 1, so a caller's earlier value survives.
    EXPECT_FALSE(bTextToNumber(L"-1e999", d));
    EXPECT_EQ(d, 1);
}

TEST(PropertiesJson, TypedReadsIgnoreOtherTypesAndCommonKeysShow)
{
    JsonObject obj = JsonObject::Parse(L"{\"$VAR_OBJ_TYPEID\":\"7\",\"$VAR_OBJ_TYPE\":\"Truss\",\"$VAR_NUM_OBJECTS\":3.9,\"$X\":true}");
    EXPECT_FALSE(optTypeId(obj));  // a type id given as text counts as missing
    EXPECT_FALSE(optNumber(obj, L"$X"));
    EXPECT_EQ(optBoolean(obj, L"$X"), true);
    EXPECT_FALSE(optString(obj, L"$MISSING"));
    // A type id is cut towards zero, so -7.9 gives -7. nRound takes halves away from zero: -2.5
    // gives -3.
    vSetNumber(obj, L"$VAR_OBJ_TYPEID", -7.9);
    EXPECT_EQ(optTypeId(obj), -7);
    EXPECT_EQ(nRound(2.5), 3);
    EXPECT_EQ(nRound(-2.5), -3);

    IKvXamlElement title(KvXamlKind::TextBlock), count(KvXamlKind::TextBlock);
    count.SetText(L"(markup)");
    vShowCommonKeys(obj, &title, &count);
    EXPECT_EQ(title.GetText(), L"Truss");
    EXPECT_EQ(count.GetText(), L"(3)");
    // The two keys behave differently: a type name that is no text clears the old title, while a
    // missing count leaves the markup's text standing.
    JsonObject bare = JsonObject::Parse(L"{\"$VAR_OBJ_TYPE\":5}");
    IKvXamlElement count2(KvXamlKind::TextBlock);
    count2.SetText(L"(markup)");
    vShowCommonKeys(bare, &title, &count2);
    EXPECT_EQ(title.GetText(), L"");
    EXPECT_EQ(count2.GetText(), L"(markup)");
    EXPECT_THROW(JsonObject::Parse(L"[1,2]"), CKvHResultError);
}

} // namespace
