// The registry text form of identifiers, both ways.
#include <gtest/gtest.h>

#include "platform/win32/WinGuid.h"
#include "platform/win32/WinOle.h"

#include <string>

namespace
{
// Widens by copying each char's value into one char16_t, which is enough for the plain ASCII
// literals used below.
std::u16string strWide(const char* psz) { return std::u16string(psz, psz + std::char_traits<char>::length(psz)); }
} // namespace

TEST(Guid, TextFormRoundTripsInUpperCaseAndBadTextsLeaveTheIdentifier)
{
    GUID g{};
    const std::u16string strIn = strWide("{0a1B2c3D-4e5F-6789-abCD-ef0123456789}");
    ASSERT_EQ(CLSIDFromString(strIn.c_str(), &g), S_OK);
    EXPECT_EQ(g.Data1, 0x0A1B2C3Du);
    EXPECT_EQ(g.Data2, 0x4E5F);
    // Data4 keeps the last two groups as single bytes in text order, so "abCD" starts it with 0xAB
    // and the closing "89" is its eighth byte.
    EXPECT_EQ(g.Data4[0], 0xAB);
    EXPECT_EQ(g.Data4[7], 0x89);
    // 38 characters of text, braces and hyphens included, plus the terminating null, which the
    // returned count includes.
    OLECHAR sz[39];
    ASSERT_EQ(StringFromGUID2(g, sz, 39), 39);
    EXPECT_EQ(std::u16string(sz), strWide("{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}"));
    EXPECT_EQ(StringFromGUID2(g, sz, 38), 0);

    // In turn: no braces, a digit short, a trailing character, a wrong separator, a non-hex digit,
    // and nothing at all.
    for (const char* psz : {"0A1B2C3D-4E5F-6789-ABCD-EF0123456789", "{0A1B2C3D-4E5F-6789-ABCD-EF012345678}",
                            "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}x", "{0A1B2C3D+4E5F-6789-ABCD-EF0123456789}",
                            "{0A1B2C3D-4E5F-6789-ABCD-EF012345678G}", ""})
    {
        GUID kept = g;
        EXPECT_EQ(CLSIDFromString(strWide(psz).c_str(), &kept), CO_E_CLASSSTRING) << psz;
        EXPECT_TRUE(IsEqualGUID(kept, g)) << psz;
    }
}

// New identifiers differ from each other and from the null one, and carry
// the version and variant of random identifiers.
TEST(Guid, NewIdentifiersAreRandomOnesOfVersionFour)
{
    GUID a{}, b{};
    ASSERT_EQ(CoCreateGuid(&a), S_OK);
    ASSERT_EQ(CoCreateGuid(&b), S_OK);
    EXPECT_FALSE(IsEqualGUID(a, b));
    EXPECT_FALSE(bIsNullGUID(a));
    for (const GUID& g : {a, b})
    {
        // The version is the top four bits: 0x4E5F >> 12 gives 4.
        EXPECT_EQ(g.Data3 >> 12, 4);
        // The variant is the top two bits, binary 10, so this byte lies between 0x80 and 0xBF.
        EXPECT_EQ(g.Data4[0] >> 6, 2);
    }
    EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
}
