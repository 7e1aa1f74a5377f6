/*
 * Checks the string class and its code page helpers against answers found another way: tables of
 * expected results, the C library's own formatting, a byte-by-byte compare and std::string models
 * edited in step. The string table hook and the process locale are global state, so tests set them
 * and put them back, largely through scope objects. Copies share one block of text until one of
 * them changes; the last tests see this by comparing text pointers, and also cover buffers handed
 * out for writing and copies made on several threads at once.
 */
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>
#include <algorithm>
#include <atomic>
#include <thread>

namespace kv_string_test {

// A caller's own variadic function handing its arguments to FormatV, as
// trace and message helpers do.
CString FormatThrough(LPCTSTR pszFormat, ...)
{
    // The callers below pass CString objects as well as pointers for %s, so FormatV gets the
    // argument list just as it arrived here.
    va_list args;
    va_start(args, pszFormat);
    CString str;
    str.FormatV(pszFormat, args);
    va_end(args);
    return str;
}

// Switches the whole process to a locale with a decimal comma; when none is
// installed, one is compiled into a temporary folder.
class CommaLocale
{
public:
    // Tries installed locales first and then builds one. Any failure on the way just returns and
    // leaves m_locale null, so the test asks IsActive and skips itself instead of failing.
    CommaLocale()
    {
        for (const char* pszName : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE.ISO-8859-1", "fr_FR.UTF-8"})
            if (Enter(pszName))
                return;
        char szTemplate[] = "/tmp/kv-locale-XXXXXX";
        if (!mkdtemp(szTemplate))
            return;
        // Noted as soon as the folder exists, so the destructor removes it even when localedef
        // fails.
        m_strFolder = szTemplate;
        std::string strCommand = "localedef -i de_DE -f ISO-8859-1 '" + m_strFolder + "/de_DE' >/dev/null 2>&1";
        if (std::system(strCommand.c_str()) != 0)
            return;
        // The text is copied because the setenv below may change or release what getenv pointed
        // to.
        const char* pszOld = std::getenv("LOCPATH");
        m_bHadLocPath = pszOld != nullptr;
        if (pszOld)
            m_strOldLocPath = pszOld;
        // The C library looks for locales in this folder, so the plain name below finds the one
        // just compiled.
        setenv("LOCPATH", m_strFolder.c_str(), 1);
        Enter("de_DE");
    }
    ~CommaLocale()
    {
        // The thread goes back to the global locale first, since a locale object must not be freed
        // while it is in use.
        if (m_locale) {
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(m_locale);
        }
        // The member starts as "C", so this call has a valid name even when Enter never succeeded.
        std::setlocale(LC_ALL, m_strOldGlobal.c_str());
        if (!m_strFolder.empty()) {
            if (m_bHadLocPath)
                setenv("LOCPATH", m_strOldLocPath.c_str(), 1);
            else
                unsetenv("LOCPATH");
            // The overload with an error code reports a failure instead of throwing, which a
            // destructor must not do.
            std::error_code ec;
            std::filesystem::remove_all(m_strFolder, ec);
        }
    }
    bool IsActive() const { return m_locale != (locale_t)0; }

private:
    bool Enter(const char* pszName)
    {
        // The locale is created before anything is switched; when the name is unknown, Enter
        // returns with the process unchanged and the next name can be tried.
        locale_t loc = newlocale(LC_ALL_MASK, pszName, (locale_t)0);
        if (!loc)
            return false;
        // Called with null, setlocale only returns the current name. It is copied because the next
        // call may overwrite it.
        m_strOldGlobal = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, pszName);
        // setlocale sets the process-wide locale, uselocale the one of this thread, which would
        // win over it. Both are switched so that no road is left to the old decimal point.
        uselocale(loc);
        m_locale = loc;
        return true;
    }

    // Null until Enter succeeds, which makes it the answer of IsActive as well. The destructor
    // frees it.
    locale_t m_locale = (locale_t)0;
    std::string m_strOldGlobal = "C";
    std::string m_strFolder;
    std::string m_strOldLocPath;
    // Tells an unset LOCPATH from one set to an empty text, as the two are put back differently.
    bool m_bHadLocPath = false;
};

// A small table to hang behind the hook: 61 has printf conversions, 62 numbered inserts for
// FormatMessage. For other numbers it returns FALSE and leaves rString alone.
BOOL TestStringTable(UINT nID, CString& rString)
{
    if (nID == 61)
        rString = "Wall %d of %s";
    else if (nID == 62)
        rString = "The %2 holds %1!d! trusses.";
    else
        return FALSE;
    return TRUE;
}

// Catches this one type alone and frees it. Another exception passes through and fails the test by
// itself.
template <typename F>
bool ThrowsInvalidArg(F f)
{
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Hangs the table up for one scope and takes it down again, also when a fatal assertion leaves the
// test early.
struct StringHookScope
{
    StringHookScope() { KvSetLoadStringHook(TestStringTable); }
    ~StringHookScope() { KvSetLoadStringHook(nullptr); }
};

TEST(CString, ConstructionAndCopiesAreIndependent)
{
    CString strEmpty;
    EXPECT_TRUE(strEmpty.IsEmpty());
    EXPECT_STREQ((LPCTSTR)strEmpty, "");
    EXPECT_EQ(CString('x', 3), "xxx");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    // With a length given, a NUL inside counts as a character.
    EXPECT_EQ(CString("a\0b", 3).GetLength(), 3);
    // The cast picks the constructor, and a null pointer gives an empty string.
    EXPECT_EQ(CString((LPCSTR)nullptr), "");

    CString strA("Wall");
    CString strB = strA;
    // strB was copied from strA, so an edit that reached strA would show in the first check below.
    strB.SetAt(0, 'B');
    strB += " one";
    EXPECT_EQ(strA, "Wall");
    EXPECT_EQ(strB, "Ball one");

    CString strMoved = std::move(strB);
    EXPECT_EQ(strMoved, "Ball one");
    strA = strA; // self-assignment keeps the text
    EXPECT_EQ(strA, "Wall");
    // The source lies inside the text being replaced: "Wall" plus 2 is "ll". The characters must
    // be taken before the old text goes.
    strA = (LPCTSTR)strA + 2; // assignment from its own text
    EXPECT_EQ(strA, "ll");
    strA += strA;
    EXPECT_EQ(strA, "llll");

    EXPECT_EQ(CString("a") + "b" + 'c' + CString("d"), "abcd");
    EXPECT_EQ("x" + CString("y"), "xy");
    EXPECT_EQ('x' + CString("y"), "xy");
    // Reading at the length gives the terminator. One further throws, and so does SetAt at the
    // length, which would overwrite the terminator.
    EXPECT_EQ(CString("ab").GetAt(2), '\0');
    EXPECT_TRUE(ThrowsInvalidArg([] { CString("ab").GetAt(3); }));
    EXPECT_TRUE(ThrowsInvalidArg([] { CString("ab").SetAt(2, 'x'); }));
    EXPECT_TRUE(ThrowsInvalidArg([] { CString("ab", -1); }));
}

TEST(CString, ComparisonWithAndWithoutCase)
{
    struct Case { LPCSTR a; LPCSTR b; int nCompare; int nNoCase; };
    // The last two columns are exact results, -1, 0 or 1, not just signs. Case "_" against "a"
    // depends on the folding: 0x5F is below "a" at 0x61 but would be above "A" at 0x41.
    const Case aCases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "abd", -1, -1},
        {"abc", "ABC", 1, 0},
        {"ab", "abc", -1, -1},
        {"\xE4pfel", "\xC4PFEL", 1, 0},          // äpfel / ÄPFEL
        {"\xFF", "\x9F", 1, 0},                  // ÿ / Ÿ
        {"stra\xDF" "e", "STRA\xDF" "E", 1, 0},  // ß has no upper case of its own
        {"\xE9", "e", 1, 1},                     // bytes above 0x7F order after ASCII
        {"_", "a", -1, -1},                      // folding goes to lower case
        {"", "", 0, 0},
    };
    for (const Case& c : aCases) {
        CString a(c.a), b(c.b);
        EXPECT_EQ(a.Compare(c.b), c.nCompare) << c.a << " / " << c.b;
        // Swapping the sides must turn the sign and nothing else.
        EXPECT_EQ(b.Compare(c.a), -c.nCompare) << c.b << " / " << c.a;
        EXPECT_EQ(a.CompareNoCase(c.b), c.nNoCase) << c.a << " / " << c.b;
        EXPECT_EQ(b.CompareNoCase(c.a), -c.nNoCase) << c.b << " / " << c.a;
        EXPECT_EQ(a == c.b, c.nCompare == 0);
        EXPECT_EQ(c.b == a, c.nCompare == 0);
        EXPECT_EQ(a != b, c.nCompare != 0);
        EXPECT_EQ(a < c.b, c.nCompare < 0);
        EXPECT_EQ(c.b > a, c.nCompare < 0);
        EXPECT_EQ(a >= b, c.nCompare >= 0);
    }
    // A null argument sorts before "a", as an empty text would.
    EXPECT_EQ(CString("a").Compare(nullptr), 1);

    // Long shared beginnings, bytes on both sides of 0x80 and a NUL inside
    // the string (the compare stops there) give the sign a byte-by-byte
    // compare of unsigned characters gives, as -1, 0 or 1.
    std::mt19937 rng(7);
    // The model walks on while the bytes are equal and not NUL. The difference of the two
    // comparisons gives -1, 0 or 1, and 0 is reached when both texts end together.
    const auto plain = [](const unsigned char* p, const unsigned char* q) {
        for (;; ++p, ++q)
            if (*p != *q || *p == 0)
                return (*p > *q) - (*p < *q);
    };
    for (int i = 0; i < 20000; ++i) {
        std::string s1(rng() % 70, 'x'), s2;
        for (char& ch : s1)
            ch = char("\\a:" "\x80" "\xFF" "0"[rng() % 7]); // the last is the NUL
        // The second text starts as a piece of the first, so the shared beginning can reach 69
        // bytes; up to two more bytes then decide, or nothing does.
        s2 = s1.substr(0, rng() % (s1.size() + 1));
        for (int k = int(rng() % 3); k > 0; --k)
            s2.push_back(char(rng() % 4 == 0 ? 0 : "a\x80\xFF\x7F"[rng() % 4]));
        const CString a(s1.data(), int(s1.size())), b(s2.data(), int(s2.size()));
        // c_str lets the model stop at the first NUL, while the strings above were built with
        // their full lengths.
        const int n = plain((const unsigned char*)s1.c_str(), (const unsigned char*)s2.c_str());
        ASSERT_EQ(a.Compare(b), n) << i;
        ASSERT_EQ(b.Compare(a), -n) << i;
        // Equality stops at the NUL as well, so two strings that differ only after it count as
        // equal.
        ASSERT_EQ(a == b, n == 0) << i;
    }
}

TEST(CString, CollateOrdersAccentsAndCaseAfterTheLetter)
{
    // Each text sorts before the next one.
    const LPCSTR aOrder[] = {"a", "A", "\xE4", "\xC4", "ab", "b", "e", "\xE9", "f", "z"};
    // Neighbours are compared in both directions. The table shows the ranking: "ab" comes after
    // "\xC4" because letters weigh more than accents, and "A" before "\xE4" because accents weigh
    // more than case.
    for (size_t i = 0; i + 1 < _countof(aOrder); ++i) {
        EXPECT_LT(CString(aOrder[i]).Collate(aOrder[i + 1]), 0) << aOrder[i] << " < " << aOrder[i + 1];
        EXPECT_GT(CString(aOrder[i + 1]).Collate(aOrder[i]), 0) << aOrder[i + 1] << " > " << aOrder[i];
    }
    EXPECT_EQ(CString("Abc").CollateNoCase("aBC"), 0);
    EXPECT_LT(CString("\xE4z").CollateNoCase("b"), 0); // ä sorts with a, not after z
}

TEST(CString, FormatFollowsPrintf)
{
    struct Case { CString strResult; LPCSTR pszExpected; };
    const LONG lNegative = -7;
    const DWORD dwMax = 0xFFFFFFFFu;
    // Each row runs a lambda on the spot, since Format changes a string and returns no text. Some
    // results are worked out: %hd keeps 16 bits, so 70000 - 65536 = 4464, and %hhu keeps 8, so 300
    // - 256 = 44. 2.25 to one place is an exact half and goes to the even 2.2. An unknown %y and
    // an unfinished %5 are printed as they stand, and %y uses up no argument, so the 4 goes to %d.
    const Case aCases[] = {
        {[] { CString s; s.Format("%d|%5d|%-5d|%05d", 42, 42, 42, 42); return s; }(), "42|   42|42   |00042"},
        {[] { CString s; s.Format("%.2f|%8.3f|%e|%g", 3.14159, -2.5, 12345.678, 0.0001); return s; }(),
         "3.14|  -2.500|1.234568e+04|0.0001"},
        {[&] { CString s; s.Format("%ld|%lu|%lx", lNegative, dwMax, dwMax); return s; }(), "-7|4294967295|ffffffff"},
        {[] { CString s; s.Format("%I64d|%lld|%I64u", -5000000000LL, 5000000000LL, 18446744073709551615ULL); return s; }(),
         "-5000000000|5000000000|18446744073709551615"},
        {[] { CString s; s.Format("%Iu|%zu|%hd|%hhu", (size_t)1 << 40, (size_t)3, 70000, 300); return s; }(),
         "1099511627776|3|4464|44"},
        {[] { CString s; s.Format("%c%c|%%|%X|%#x|%o", 'o', 'k', 255, 255, 8); return s; }(), "ok|%|FF|0xff|10"},
        {[] { CString s; s.Format("%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.25); return s; }(), "   1|2  |2.2"},
        {[] { CString s; s.Format("%s|%.3s|%6s|%-4s|", "Truss", "Truss", "ab", "ab"); return s; }(),
         "Truss|Tru|    ab|ab  |"},
        {[] { CString s; s.Format("%s", (LPCSTR)nullptr); return s; }(), "(null)"},
        {[] { CString s; s.Format("%S|%ls|%lc", u"\u20AC1", u"\u00E4\u4E2D", (int)u'\u0160'); return s; }(),
         "\x80" "1|\xE4?|\x8A"},
        {[] { CString s; s.Format("100%%"); return s; }(), "100%"},
        {[] { CString s; s.Format("%5"); return s; }(), "%5"},
        {[] { CString s; s.Format("%y|%d", 4); return s; }(), "%y|4"},
    };
    for (const Case& c : aCases)
        EXPECT_STREQ((LPCTSTR)c.strResult, c.pszExpected);

    // A value the format could not produce by counting, so any store through the pointer would
    // show. %n adds no text either.
    int nWritten = 77;
    CString str;
    str.Format("ab%ncd", &nWritten);
    EXPECT_EQ(str, "abcd");
    EXPECT_EQ(nWritten, 77) << "a format never writes through its arguments";

    str = "x=";
    str.AppendFormat("%d;", 1);
    str.AppendFormat("%.1f", 0.25);
    // 0.25 is an exact half in binary and rounds to the even digit, 0.2.
    EXPECT_EQ(str, "x=1;0.2");
}

// Whatever road a conversion takes inside, its bytes are the C library's for
// the same conversion: decimals, texts and characters with and without
// flags, widths and precisions, over values from the whole range.
TEST(CString, FormatGivesTheCLibrarysBytesForEveryValue)
{
    std::mt19937_64 random(62);
    const long long aEdges[] = {0, 1, -1, 9, 10, -10, INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN, 4294967295LL};
    const char* aTexts[] = {"", "a", "Truss T1", " padded ", "x;y", "\xE4\xF6\xFC", "%d"};
    // Asks the C library for the length first, makes room for the terminator that snprintf writes,
    // and takes it off again so that the string holds the text alone.
    auto strC = [](const char* pszFormat, auto... args) {
        std::string str(size_t(std::snprintf(nullptr, 0, pszFormat, args...)) + 1, '\0');
        std::snprintf(str.data(), str.size(), pszFormat, args...);
        str.pop_back();
        return str;
    };
    for (int i = 0; i < 4000; ++i)
    {
        // The edge values come first. After them a random number is shifted right by 0 to 63 bits,
        // so short numbers turn up as well as long ones.
        const long long n = i < int(std::size(aEdges)) ? aEdges[i] : (long long)random() >> (random() % 64);
        const int n32 = int(n);
        const unsigned u32 = unsigned(n);
        const char* psz = aTexts[i % std::size(aTexts)];
        // Runs through the printable characters 32 to 126.
        const char ch = char(32 + i % 95);
        SCOPED_TRACE(n);
        CString str;
        str.Format("%d|%i|%u|%I64d|%lld|%I64u", n32, n32, u32, n, n, (unsigned long long)n);
        // %I64d has no counterpart in the C library's format, so the expected text is made with
        // %lld from the same values.
        EXPECT_EQ(std::string(str), strC("%d|%i|%u|%lld|%lld|%llu", n32, n32, u32, n, n, (unsigned long long)n));
        str.Format("%5d|%-4i|%+d|% d|%08u|%.3d|%x|%X|%o", n32, n32, n32, n32, u32, n32, u32, u32, u32);
        EXPECT_EQ(std::string(str), strC("%5d|%-4i|%+d|% d|%08u|%.3d|%x|%X|%o", n32, n32, n32, n32, u32, n32, u32,
                                         u32, u32));
        str.Format("%hd|%hu|%hhd", n32, u32, n32);
        // The expected side gets arguments already narrowed, while Format was given the full int
        // and has to cut them down itself.
        EXPECT_EQ(std::string(str), strC("%hd|%hu|%hhd", short(n32), (unsigned short)u32, (signed char)n32));
        // One of the texts is "%d". It is an argument and must come out as it is, without being
        // read as a conversion.
        str.Format("<%s>|%c|%3s|%-3s|%.2s|%s%d", psz, ch, psz, psz, psz, psz, n32);
        EXPECT_EQ(std::string(str), strC("<%s>|%c|%3s|%-3s|%.2s|%s%d", psz, ch, psz, psz, psz, psz, n32));
        str.Format("%s", CString(psz));
        EXPECT_EQ(std::string(str), psz);
    }
    // Doubles of every kind: random bit patterns, halves that round to even,
    // values that print long, zero of both signs, infinities and NaN.
    std::vector<double> aDoubles = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 2.675, 1.005, 1e22, 1e300, -1e-300,
                                    5e-324, 123456.5, 0.05, std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(), std::nan("")};
    // The list starts with chosen values, which the loop keeps, and is filled up to 20000.
    while (aDoubles.size() < 20000)
    {
        const uint64_t nBits = random();
        double d;
        // The bits are copied, not converted, so every exponent can occur. memcpy is the allowed
        // way to read them as another type.
        std::memcpy(&d, &nBits, sizeof d);
        // Infinite, NaN and very large patterns are replaced by a whole number divided by a power
        // of two up to 2^39. Such a value is exact in binary, so halves that test the rounding
        // come up.
        aDoubles.push_back(std::isfinite(d) && std::fabs(d) < 1e30 ? d
                                                                    : double((long long)random() >> (random() % 64)) /
                                                                          double(1ull << (random() % 40)));
    }
    for (const double d : aDoubles)
    {
        SCOPED_TRACE(d);
        CString str;
        // %.02f writes its precision with a leading zero and must mean the same as %.2f.
        str.Format("%f|%.0f|%.1f|%.2f|%.3f|%.02f|%.9f", d, d, d, d, d, d, d);
        EXPECT_EQ(std::string(str), strC("%f|%.0f|%.1f|%.2f|%.3f|%.02f|%.9f", d, d, d, d, d, d, d));
        str.Format("%8.3f|%-9.2f|%+f|% .1f|%#.0f|%e|%g|%.*f", d, d, d, d, d, d, d, 4, d);
        EXPECT_EQ(std::string(str), strC("%8.3f|%-9.2f|%+f|% .1f|%#.0f|%e|%g|%.*f", d, d, d, d, d, d, d, 4, d));
    }
}

TEST(CString, FormatUsesThePointWhateverTheLocale)
{
    CommaLocale locale;
    // Without such a locale the test could not fail, so it is skipped rather than passed.
    if (!locale.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma can be had here";
    char szHost[32];
    std::snprintf(szHost, sizeof szHost, "%.1f", 2.5);
    // Shows that the C library really prints a comma now; otherwise the checks below would prove
    // nothing.
    ASSERT_STREQ(szHost, "2,5") << "the test locale is not in force";

    CString str;
    // The last conversion asks for digit grouping, which must not bring in the locale's
    // separators.
    str.Format("%.3f|%g|%e|%'d", 1234.5, 0.5, 1.5, 1234567);
    EXPECT_EQ(str, "1234.500|0.5|1.500000e+00|1234567");
    // The same holds through FormatV. 0.125 is an exact half and rounds to the even 0.12.
    EXPECT_EQ(FormatThrough("%.2f", 0.125), "0.12");
    std::snprintf(szHost, sizeof szHost, "%.1f", 2.5);
    EXPECT_STREQ(szHost, "2,5") << "the caller's locale is put back";
}

TEST(CString, CStringArgumentsFormatAsText)
{
    const CString strName("Truss T1");
    const CString strEmpty;
    CString str;
    str.Format("%s: %d (%s)", strName, 3, strEmpty);
    EXPECT_EQ(str, "Truss T1: 3 ()");

    // Through a variadic function of the caller, the object itself arrives.
    EXPECT_EQ(FormatThrough("%s|%s|%s|%d", strName, (LPCTSTR)strName, strName.Left(5), 9),
              "Truss T1|Truss T1|Truss|9");
    EXPECT_EQ(FormatThrough("<%s><%-3s>", strEmpty, CString("x")), "<><x  >");

    // Texts whose first bytes look like an address stay texts.
    alignas(16) char szZeros[32] = {0};
    std::strcpy(szZeros, "0.5");
    alignas(16) char szAt[32] = {0};
    std::strcpy(szAt, "@\x10");
    // calloc fills the rest of the block with zeros, so the bytes after "p", read as a number,
    // look like a very small address.
    char* pszHeap = static_cast<char*>(std::calloc(1, 64));
    std::strcpy(pszHeap, "p");
    EXPECT_EQ(FormatThrough("%s|%s|%s", szZeros, szAt, pszHeap), "0.5|@\x10|p");
    std::free(pszHeap);

    // A short CString text followed by leftover bytes of its block that
    // spell the address of another string's text is still its own text.
    const CString strOther("another string");
    // The address of another string's text is written as bytes into a buffer with room for 16, and
    // the length is then set to the part before its first zero byte. The bytes behind that stay in
    // the block.
    const uintptr_t nOther = (uintptr_t)(LPCTSTR)strOther;
    CString strShort;
    char* pBuffer = strShort.GetBuffer(16);
    std::memcpy(pBuffer, &nOther, sizeof nOther);
    strShort.ReleaseBuffer(int(std::strlen(pBuffer)));
    // Checks the setup: if releasing the buffer had wiped the remaining bytes, the two checks
    // below would no longer test the hard case.
    ASSERT_EQ(std::memcmp((LPCTSTR)strShort, &nOther, sizeof nOther), 0) << "the leftover bytes are gone";
    // Built from the characters up to the terminator, so it holds the text without the leftover
    // bytes.
    const CString strOwn((LPCTSTR)strShort);
    EXPECT_EQ(FormatThrough("%s", (LPCTSTR)strShort), strOwn);
    EXPECT_EQ(FormatThrough("%s", strShort), strOwn);

    // A string formatted from its own text.
    str = "abc";
    // The arguments point into the text that Format is replacing, so the result must be complete
    // before the old text is given up.
    str.Format("[%s%s]", str, (LPCTSTR)str);
    EXPECT_EQ(str, "[abcabc]");
    str.AppendFormat("%s", str);
    EXPECT_EQ(str, "[abcabc][abcabc]");
}

TEST(CString, LoadStringAndFormatByIdUseTheHook)
{
    CString str("old");
    // A failed load also empties the string, so "old" does not survive as if it had been loaded.
    EXPECT_FALSE(str.LoadString(61)) << "no string table yet";
    EXPECT_TRUE(str.IsEmpty());

    StringHookScope hook;
    EXPECT_TRUE(str.LoadString(61));
    EXPECT_EQ(str, "Wall %d of %s");
    EXPECT_FALSE(str.LoadString(99));
    EXPECT_TRUE(str.IsEmpty());
    // The unsigned literal picks the overload that takes a string number; its text from the table
    // then serves as the format.
    str.Format(61u, 2, CString("Roof"));
    EXPECT_EQ(str, "Wall 2 of Roof");
    // A pointer whose value is a small number stands for a string number, in the manner of
    // MAKEINTRESOURCE.
    EXPECT_EQ(CString((LPCSTR)(uintptr_t)61), "Wall %d of %s");
    str.FormatMessage(62u, 12, CString("roof"));
    EXPECT_EQ(str, "The roof holds 12 trusses.");
}

// A table whose texts a test changes, as a change of the resource modules
// changes what the table behind the hook gives.
CString& rChangingText()
{
    // Lives as long as the program, so a test that uses it sets the text before asking.
    static CString str = "Dead_%d";
    return str;
}

// Answers one number alone, so that another number shows what a missing text looks like.
BOOL ChangingStringTable(UINT nID, CString& rString)
{
    if (nID != 70)
        return FALSE;
    rString = rChangingText();
    return TRUE;
}

TEST(CString, KeptTableTextIsLoadStringsAndFollowsTheTable)
{
    // The hook found here is put back at the end, since other tests share it.
    const KvLoadStringHookFn pfnOld = KvSetLoadStringHook(ChangingStringTable);
    rChangingText() = "Dead_%d";
    // Held as a reference, not as a copy: the checks below need to see both the address and a
    // later change of the text.
    const CString& strKept = KvTableString(70);
    EXPECT_EQ(strKept, "Dead_%d");
    EXPECT_EQ(&KvTableString(70), &strKept) << "one object for every ask";
    EXPECT_TRUE(KvTableString(71).IsEmpty()) << "no such text, as LoadString leaves it";

    // The table changes behind the hook: the kept text stays as first
    // found until the change is told, and the same object then holds the
    // new text.
    rChangingText() = "Live_%d";
    // The table already says "Live_%d", but the kept text is not looked up again by itself.
    // KvTableStringsChanged on the next line is the notice that makes it follow.
    EXPECT_EQ(KvTableString(70), "Dead_%d");
    KvTableStringsChanged();
    EXPECT_EQ(&KvTableString(70), &strKept);
    EXPECT_EQ(strKept, "Live_%d");

    // Another hook is another table.
    KvSetLoadStringHook(TestStringTable);
    // The new table does not know 70, so the text kept from the old one must not be given out any
    // more.
    EXPECT_TRUE(KvTableString(70).IsEmpty());
    EXPECT_EQ(KvTableString(61), "Wall %d of %s");
    KvSetLoadStringHook(pfnOld);
    CString str;
    // Under the hook put back, whichever it is, the kept text has to agree with LoadString, or be
    // empty where LoadString fails.
    EXPECT_EQ(KvTableString(61), str.LoadString(61) ? str : CString());
}

TEST(CString, FormatMessageTakesNumberedInserts)
{
    CString str;
    // Inserts are taken by number, so they may come in any order and more than once. %! gives a
    // plain exclamation mark, %n a CR LF, and %3!5d! prints the third insert with a printf format
    // of width 5.
    str.FormatMessage("%2 before %1, %1 again%!%n%3!5d!|", "one", CString("two"), 42);
    EXPECT_EQ(str, "two before one, one again!\r\n   42|");
    // %0 ends the text, and what follows it is not shown.
    str.FormatMessage("100%% done%0 not shown");
    EXPECT_EQ(str, "100% done");
}

TEST(CString, ExtractionClampsPositions)
{
    const CString str("abcdef");
    struct Case { CString strResult; LPCSTR pszExpected; };
    // Positions and counts are clamped instead of refused. Mid(-3, 2) starts at 0 and still takes
    // two characters, giving "ab", and a negative count gives an empty text.
    const Case aCases[] = {
        {str.Mid(2), "cdef"},      {str.Mid(2, 3), "cde"},   {str.Mid(-3, 2), "ab"},
        {str.Mid(4, 10), "ef"},    {str.Mid(10), ""},         {str.Mid(1, -1), ""},
        {str.Left(2), "ab"},       {str.Left(-1), ""},        {str.Left(99), "abcdef"},
        {str.Right(2), "ef"},      {str.Right(-1), ""},       {str.Right(99), "abcdef"},
        {str.SpanIncluding("cba"), "abc"}, {str.SpanIncluding("x"), ""},
        {str.SpanExcluding("dx"), "abc"},  {str.SpanExcluding(""), "abcdef"},
    };
    for (const Case& c : aCases)
        EXPECT_STREQ((LPCTSTR)c.strResult, c.pszExpected);
}

TEST(CString, FindEdgeCases)
{
    const CString str("a,b;c,d");
    struct Case { int nResult; int nExpected; };
    // The text has 7 characters, with commas at 1 and 5. Position 7, the end, is still a valid
    // start: an empty text is found there, and at 8 no more. The terminator does not count as a
    // character to be found.
    const Case aCases[] = {
        {str.Find(','), 1},         {str.Find(',', 2), 5},      {str.Find(',', 6), -1},
        {str.Find(',', 7), -1},     {str.Find(',', -1), -1},    {str.Find('\0'), -1},
        {str.Find("c,"), 4},        {str.Find("c,", 5), -1},    {str.Find("a,b;c,d,"), -1},
        {str.Find(""), 0},          {str.Find("", 7), 7},       {str.Find("", 8), -1},
        {str.Find((LPCTSTR)nullptr), -1},
        {str.ReverseFind(','), 5},  {str.ReverseFind('x'), -1}, {str.ReverseFind('a'), 0},
        {str.FindOneOf(";,"), 1},   {str.FindOneOf("dc"), 4},   {str.FindOneOf(""), -1},
        {CString().Find('a'), -1},  {CString().Find(""), 0},
    };
    for (size_t i = 0; i < _countof(aCases); ++i)
        EXPECT_EQ(aCases[i].nResult, aCases[i].nExpected) << "row " << i;
}

TEST(CString, ReplaceCountsAndNeverRescans)
{
    struct Case { LPCSTR pszText; LPCSTR pszOld; LPCSTR pszNew; int nCount; LPCSTR pszExpected; };
    // The search goes from the left and carries on after each match, so "aaa" holds "aa" once and
    // keeps its last "a". A null replacement removes the match.
    const Case aCases[] = {
        {"a.b.c", ".", "::", 2, "a::b::c"},
        {"aaa", "aa", "b", 1, "ba"},
        {"aaaa", "a", "aa", 4, "aaaaaaaa"},       // the new text is not searched again
        {"abcabc", "abc", "", 2, ""},
        {"abc", "", "x", 0, "abc"},
        {"abc", "x", "y", 0, "abc"},
        {"abc", "b", nullptr, 1, "ac"},
        {"", "a", "b", 0, ""},
    };
    for (const Case& c : aCases) {
        CString str(c.pszText);
        EXPECT_EQ(str.Replace(c.pszOld, c.pszNew), c.nCount) << c.pszText;
        EXPECT_EQ(str, c.pszExpected) << c.pszText;
    }
    CString str("a-b-c");
    EXPECT_EQ(str.Replace('-', '+'), 2);
    EXPECT_EQ(str, "a+b+c");
    // Replacing a character by itself changes nothing and counts nothing.
    EXPECT_EQ(str.Replace('+', '+'), 0);
    EXPECT_EQ(str.Remove('+'), 2);
    EXPECT_EQ(str, "abc");
    EXPECT_EQ(str.Remove('x'), 0);
}

TEST(CString, InsertAndDeleteClampPositions)
{
    CString str("abc");
    // Insert and Delete return the new length, so each line checks both the count and the text,
    // and works on what the line before left.
    EXPECT_EQ(str.Insert(1, 'x'), 4);
    EXPECT_EQ(str, "axbc");
    EXPECT_EQ(str.Insert(99, "yz"), 6);
    EXPECT_EQ(str, "axbcyz");
    EXPECT_EQ(str.Insert(-5, "<"), 7);
    EXPECT_EQ(str, "<axbcyz");
    // The inserted text is "yz" from the end of the same string. It has to survive the shift that
    // makes room for it: "<a" + "yz" + "xbcyz".
    EXPECT_EQ(str.Insert(2, (LPCTSTR)str + 5), 9); // its own text
    EXPECT_EQ(str, "<ayzxbcyz");
    EXPECT_EQ(str.Delete(1, 3), 6);
    EXPECT_EQ(str, "<xbcyz");
    // Two characters are left from position 4, so a count of 99 removes those two.
    EXPECT_EQ(str.Delete(4, 99), 4);
    EXPECT_EQ(str, "<xbc");
    // A negative start counts as 0, and without a count one character goes.
    EXPECT_EQ(str.Delete(-1), 3);
    EXPECT_EQ(str, "xbc");
    // A start past the end and a negative count both remove nothing and return the unchanged
    // length.
    EXPECT_EQ(str.Delete(9, 1), 3);
    EXPECT_EQ(str.Delete(0, -2), 3);
    EXPECT_EQ(str, "xbc");
}

TEST(CString, TrimVariants)
{
    struct Case { CString strResult; LPCSTR pszExpected; };
    // A text argument is a set of characters, not a piece to match: "+-" strips both signs in
    // whatever order they stand. An empty set strips nothing.
    const Case aCases[] = {
        {CString(" \t a b \r\n").Trim(), "a b"},
        {CString(" \t a b \r\n").TrimLeft(), "a b \r\n"},
        {CString(" \t a b \r\n").TrimRight(), " \t a b"},
        {CString("xxaxx").Trim('x'), "a"},
        {CString("xxaxx").TrimLeft('x'), "axx"},
        {CString("xxaxx").TrimRight('x'), "xxa"},
        {CString("-+a+-").Trim("+-"), "a"},
        {CString("-+a+-").TrimLeft("+-"), "a+-"},
        {CString("-+a+-").TrimRight("+-"), "-+a"},
        {CString("   ").Trim(), ""},
        {CString("\xA0" "a").Trim(), "\xA0" "a"}, // no-break space is not white space here
        {CString("abc").Trim(""), "abc"},
    };
    for (const Case& c : aCases)
        EXPECT_STREQ((LPCTSTR)c.strResult, c.pszExpected);
}

TEST(CString, TokenizeSkipsEmptyTokens)
{
    struct Case { LPCSTR pszText; LPCSTR pszTokens; std::vector<std::string> tokens; };
    const Case aCases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {",,a,,b,,", ",", {"a", "b"}},
        {"a; b;c", "; ", {"a", "b", "c"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"a b", "", {"a b"}},
    };
    for (const Case& c : aCases) {
        const CString str(c.pszText);
        std::vector<std::string> tokens;
        int iPos = 0;
        // The end is told by the position, not by an empty token: it becomes -1 in the call that
        // finds nothing more. The loop therefore tests it after each call and before the token is
        // stored.
        for (CString strToken = str.Tokenize(c.pszTokens, iPos); iPos != -1;
             strToken = str.Tokenize(c.pszTokens, iPos))
            tokens.push_back(strToken.GetString());
        EXPECT_EQ(tokens, c.tokens) << c.pszText;
    }
    const CString str("ab,cd");
    int iPos = 0;
    EXPECT_EQ(str.Tokenize(",", iPos), "ab");
    // The position points behind the separator that ended the token: "ab" ends at 2, so it goes on
    // at 3.
    EXPECT_EQ(iPos, 3);
    EXPECT_EQ(str.Tokenize(",", iPos), "cd");
    // The last token has no separator behind it, so the position goes one past the length of 5. It
    // is not -1 yet, as "cd" was still a token.
    EXPECT_EQ(iPos, 6);
    EXPECT_EQ(str.Tokenize(",", iPos), "");
    EXPECT_EQ(iPos, -1);
    // A start far behind the end is treated as the end.
    iPos = 99;
    EXPECT_EQ(str.Tokenize(",", iPos), "");
    EXPECT_EQ(iPos, -1);
}

TEST(CString, CaseMappingKnowsTheCodePage)
{
    struct Pair { unsigned char chLower; unsigned char chUpper; };
    const Pair aPairs[] = {
        {'a', 'A'}, {'z', 'Z'}, {0xE4, 0xC4} /* ä */, {0xE0, 0xC0}, {0xFE, 0xDE} /* þ */,
        {0x9A, 0x8A} /* š */, {0x9C, 0x8C} /* œ */, {0x9E, 0x8E} /* ž */, {0xFF, 0x9F} /* ÿ */,
    };
    for (const Pair& p : aPairs) {
        CString str((char)p.chLower, 1);
        // The cast is needed because char may be signed, and the letters above 0x7F would then
        // compare as negative numbers.
        EXPECT_EQ((unsigned char)str.MakeUpper()[0], p.chUpper) << int(p.chLower);
        EXPECT_EQ((unsigned char)str.MakeLower()[0], p.chLower) << int(p.chUpper);
    }
    // Characters with no other case stay as they are both ways.
    for (int ch : {0xDF /* ß */, 0xB5 /* µ */, 0xF7 /* ÷ */, 0xD7 /* × */, 0xAA, 0xBA, 0x80, (int)'1', (int)'_'}) {
        CString str((char)ch, 1);
        EXPECT_EQ((unsigned char)str.MakeUpper()[0], ch) << int(ch);
        EXPECT_EQ((unsigned char)str.MakeLower()[0], ch) << int(ch);
    }
    // Every mapping pairs up: upper case of lower case gives the upper letter back.
    for (int i = 1; i < 256; ++i) {
        unsigned char ch = (unsigned char)i;
        EXPECT_EQ(KvCp1252ToUpper(KvCp1252ToLower(KvCp1252ToUpper(ch))), KvCp1252ToUpper(ch)) << i;
    }
    // The literal is split because the "e" would be read as part of the hex escape before it.
    CString str("Gr\xFC\xDF" "e");
    EXPECT_EQ(str.MakeUpper(), "GR\xDC\xDF" "E");
    // MakeUpper changed the string itself, so the reversed text is in capitals.
    EXPECT_EQ(str.MakeReverse(), "E\xDF\xDCRG");
}

TEST(CString, Utf8AndUtf16RoundTripEveryByte)
{
    // Byte 0 is left out because the texts are handed over as C strings and would end there.
    std::string strAll;
    for (int i = 1; i < 256; ++i)
        strAll += (char)i;
    const std::string strUtf8 = KvToUtf8(strAll.c_str());
    EXPECT_EQ(std::string(KvFromUtf8(strUtf8).GetString()), strAll);
    const std::u16string strUtf16 = KvToUtf16(strAll.c_str());
    // Each byte becomes one UTF-16 unit, so the 255 bytes give 255 units.
    ASSERT_EQ(strUtf16.size(), 255u);
    EXPECT_EQ(std::string(KvFromUtf16(strUtf16).GetString()), strAll);

    struct Case { unsigned char ch; char16_t cp; const char* pszUtf8; };
    // Byte 0x81 has no character of its own in the code page and goes to the control character of
    // the same number, so that it can come back unchanged.
    const Case aCases[] = {
        {0x80, 0x20AC, "\xE2\x82\xAC"}, {0x8A, 0x0160, "\xC5\xA0"}, {0x9F, 0x0178, "\xC5\xB8"},
        {0x81, 0x0081, "\xC2\x81"},     {0xE4, 0x00E4, "\xC3\xA4"}, {0x96, 0x2013, "\xE2\x80\x93"},
        {'A', 'A', "A"},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(KvCp1252ToUnicode(c.ch), c.cp) << int(c.ch);
        EXPECT_EQ(KvUnicodeToCp1252(c.cp), c.ch) << int(c.ch);
        EXPECT_EQ(KvToUtf8(CString((char)c.ch, 1)), c.pszUtf8) << int(c.ch);
    }
}

TEST(CString, UnmappableAndBrokenTextBecomesQuestionMarks)
{
    struct Case { std::string strUtf8; LPCSTR pszExpected; };
    // How many question marks appear follows from where the broken part ends. A cut lead byte
    // gives one and the next character is kept, the overlong form gives one for each of its bytes,
    // and the encoded surrogate gives one for all three.
    const Case aCases[] = {
        {"\xE4\xB8\xAD" "a", "?a"},          // a character the code page lacks
        {"\xF0\x9F\x98\x80!", "?!"},         // beyond the basic plane
        {"a\xC3", "a?"},                     // cut short at the end
        {"\xC3(", "?("},                     // a lead byte without its continuation
        {"\xC0\xAF", "??"},                  // an overlong form
        {"\xED\xA0\x80", "?"},               // an encoded surrogate
        {"\x80x", "?x"},                     // a stray continuation byte
        {"\xE2\x82\xAC", "\x80"},
    };
    for (const Case& c : aCases)
        EXPECT_STREQ(KvFromUtf8(c.strUtf8).GetString(), c.pszExpected) << c.strUtf8;
    // A surrogate pair is one character and gives one question mark; a lone half gives one as
    // well.
    EXPECT_EQ(KvFromUtf16(u"\xD83D\xDE00|\xDC00|\x4E2D"), "?|?|?");
    // U+0080 cannot be mapped, since byte 0x80 belongs to the euro sign. -1 lies outside the byte
    // range and so cannot be taken for a result.
    EXPECT_EQ(KvUnicodeToCp1252(0x0080), -1);
    EXPECT_EQ(CString(u"\u00C4\u20AC"), "\xC4\x80");
}

TEST(CString, GetBufferAndReleaseBuffer)
{
    CString str("ab");
    char* p = str.GetBuffer(10);
    EXPECT_STREQ(p, "ab") << "the text stays in the buffer";
    EXPECT_GE(str.GetAllocLength(), 10);
    // Fills the ten characters asked for and writes an eleventh byte, the terminator, so GetBuffer
    // has to leave room for one more than its argument.
    std::strcpy(p, "0123456789");
    // Without an argument the new length is found by looking for the terminator.
    str.ReleaseBuffer();
    EXPECT_EQ(str.GetLength(), 10);
    EXPECT_EQ(str, "0123456789");

    p = str.GetBuffer(0);
    p[4] = 'x';
    // With a length the text is cut there: "0123x56789" becomes "0123x".
    str.ReleaseBuffer(5);
    EXPECT_EQ(str, "0123x");

    CString strEmpty;
    p = strEmpty.GetBuffer(MAX_PATH);
    std::snprintf(p, MAX_PATH, "C:\\kap\\%s", "job");
    strEmpty.ReleaseBuffer();
    EXPECT_EQ(strEmpty, "C:\\kap\\job");

    CString strSet("abc");
    // The length is 5 at once, but the caller has to fill the two places after "abc".
    p = strSet.GetBufferSetLength(5);
    EXPECT_EQ(strSet.GetLength(), 5);
    p[3] = 'd';
    p[4] = 'e';
    strSet.ReleaseBuffer();
    EXPECT_EQ(strSet, "abcde");
    strSet.GetBufferSetLength(2);
    EXPECT_EQ(strSet, "ab");

    // A length beyond the allocated room is refused.
    EXPECT_TRUE(ThrowsInvalidArg([&] { strSet.ReleaseBuffer(strSet.GetAllocLength() + 1); }));
    strSet.FreeExtra();
    EXPECT_EQ(strSet, "ab");
}

TEST(CString, GrowsToLargeTexts)
{
    CString str;
    // Adding one character at a time takes the string through every growth of its block on the
    // way.
    for (int i = 0; i < 20000; ++i)
        str += (char)('a' + i % 26);
    EXPECT_EQ(str.GetLength(), 20000);
    EXPECT_EQ(str.Right(3), "def"); // 19997 % 26 == 3
    CString strLong;
    strLong.Format("%s|%s", str, str);
    // Twice 20000 characters and the bar between them.
    EXPECT_EQ(strLong.GetLength(), 40001);
    CString strWide;
    strWide.Format("%.300f", 1.0);
    // "1." and 300 decimals make 302 characters.
    EXPECT_EQ(strWide.GetLength(), 302);
}

// A string's text against the model of what it should hold: its length,
// its bytes and the terminator after them.
testing::AssertionResult Holds(const CString& str, const std::string& strModel)
{
    // The length is compared first; if it differs, the remaining parts are not evaluated, so
    // memcmp and the look at the terminator stay within the text.
    if (str.GetLength() != (int)strModel.size() || std::memcmp((LPCTSTR)str, strModel.data(), strModel.size()) != 0 ||
        ((LPCTSTR)str)[strModel.size()] != '\0')
        return testing::AssertionFailure() << "holds \"" << std::string((LPCTSTR)str, (size_t)str.GetLength())
                                           << "\", not \"" << strModel << "\"";
    return testing::AssertionSuccess();
}

TEST(CString, ACopySharesTheBlockUntilEitherChanges)
{
    // Each row changes the copy or the original after the copy was made;
    // the other keeps its text, and the copy formats as its text through
    // a caller's "...", as every string does.
    struct Case
    {
        const char* pszWhat;
        void (*pfnChange)(CString&);
        const char* pszChanged;
    };
    // The lambdas capture nothing, so they convert to the row's function pointer. Preallocate and
    // FreeExtra leave the text equal on both sides, but may still change the block behind it.
    const Case aCases[] = {
        {"SetAt", [](CString& s) { s.SetAt(0, 'B'); }, "Bruss T1"},
        {"+=", [](CString& s) { s += "x"; }, "Truss T1x"},
        {"Insert", [](CString& s) { s.Insert(0, '-'); }, "-Truss T1"},
        {"Delete", [](CString& s) { s.Delete(0, 2); }, "uss T1"},
        {"Replace a character", [](CString& s) { s.Replace('s', 'z'); }, "Truzz T1"},
        {"Replace a text", [](CString& s) { s.Replace("ss", "s"); }, "Trus T1"},
        {"Remove", [](CString& s) { s.Remove('s'); }, "Tru T1"},
        {"MakeUpper", [](CString& s) { s.MakeUpper(); }, "TRUSS T1"},
        {"MakeLower", [](CString& s) { s.MakeLower(); }, "truss t1"},
        {"MakeReverse", [](CString& s) { s.MakeReverse(); }, "1T ssurT"},
        {"TrimRight", [](CString& s) { s.TrimRight("1T "); }, "Truss"},
        {"TrimLeft", [](CString& s) { s.TrimLeft('T'); }, "russ T1"},
        {"Truncate", [](CString& s) { s.Truncate(5); }, "Truss"},
        {"Format", [](CString& s) { s.Format("%d", 7); }, "7"},
        {"AppendFormat", [](CString& s) { s.AppendFormat("%d", 7); }, "Truss T17"},
        {"Empty", [](CString& s) { s.Empty(); }, ""},
        {"= a text", [](CString& s) { s = "R2"; }, "R2"},
        {"= its own text", [](CString& s) { s = (LPCTSTR)s + 6; }, "T1"},
        {"= nothing", [](CString& s) { s = ""; }, ""},
        {"SetString", [](CString& s) { s.SetString("abc", 2); }, "ab"},
        {"Preallocate", [](CString& s) { s.Preallocate(100); }, "Truss T1"},
        {"GetBuffer written", [](CString& s) { s.GetBuffer()[0] = 'X'; s.ReleaseBuffer(); }, "Xruss T1"},
        {"GetBuffer(n) written", [](CString& s) { std::strcpy(s.GetBuffer(40), "longer than it was"); s.ReleaseBuffer(); },
         "longer than it was"},
        {"GetBufferSetLength", [](CString& s) { s.GetBufferSetLength(3)[2] = 'x'; s.ReleaseBuffer(); }, "Trx"},
        {"ReleaseBuffer with a length", [](CString& s) { s.ReleaseBuffer(3); }, "Tru"},
        {"LockBuffer written", [](CString& s) { s.LockBuffer()[1] = 'R'; s.UnlockBuffer(); }, "TRuss T1"},
        {"FreeExtra", [](CString& s) { s.FreeExtra(); }, "Truss T1"},
    };
    for (const Case& c : aCases)
        for (bool bChangeCopy : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.pszWhat << (bChangeCopy ? " on the copy" : " on the original"));
            CString strOriginal("Truss T1");
            // Three strings share one block here, two by copying and one by assignment.
            // strAssigned is not changed in any row, so it also shows whether a change counted all
            // the sharers.
            CString strCopy = strOriginal;
            CString strAssigned;
            strAssigned = strOriginal;
            EXPECT_EQ(strCopy.GetString(), strOriginal.GetString()) << "a copy shares the block";
            EXPECT_EQ(strAssigned.GetString(), strOriginal.GetString()) << "so does an assignment";
            EXPECT_EQ(FormatThrough("<%s>", strCopy), "<Truss T1>");
            // The change goes to one side or the other, as the string that made the block could
            // otherwise be treated differently from one that joined it.
            c.pfnChange(bChangeCopy ? strCopy : strOriginal);
            EXPECT_TRUE(Holds(bChangeCopy ? strCopy : strOriginal, c.pszChanged));
            EXPECT_TRUE(Holds(bChangeCopy ? strOriginal : strCopy, "Truss T1"));
            EXPECT_TRUE(Holds(strAssigned, "Truss T1"));
            EXPECT_EQ(FormatThrough("<%s>", bChangeCopy ? strCopy : strOriginal),
                      CString("<") + c.pszChanged + ">");
        }
}

TEST(CString, TheWholeTextExtractedSharesTheBlock)
{
    const CString str("Truss T1");
    struct Case
    {
        const char* pszWhat;
        CString strResult;
        const char* pszExpected;
        bool bShared;
    };
    // Sharing depends on the result after clamping, not on the call: Left(99) takes all 8
    // characters and shares, while Left(7) needs a terminator of its own in another place.
    const Case aCases[] = {
        {"Left(99)", str.Left(99), "Truss T1", true},
        {"Mid(0)", str.Mid(0), "Truss T1", true},
        {"Mid(-2, 50)", str.Mid(-2, 50), "Truss T1", true},
        {"Right(8)", str.Right(8), "Truss T1", true},
        {"SpanExcluding", str.SpanExcluding("x"), "Truss T1", true},
        {"Left(7)", str.Left(7), "Truss T", false},
        {"Mid(1)", str.Mid(1), "russ T1", false},
        {"Right(7)", str.Right(7), "russ T1", false},
    };
    for (const Case& c : aCases) {
        EXPECT_TRUE(Holds(c.strResult, c.pszExpected)) << c.pszWhat;
        // Equal text pointers mean one block, and different pointers a separate copy.
        EXPECT_EQ(c.strResult.GetString() == str.GetString(), c.bShared) << c.pszWhat;
    }
}

TEST(CString, ACopyOfATextWhoseBufferIsOutTakesTheBytes)
{
    // The owner may still write through the pointer it was handed: what it
    // writes after the copy stays its own.
    struct Case
    {
        const char* pszWhat;
        char* (*pfnOpen)(CString&);
        void (*pfnClose)(CString&);
    };
    // Each row pairs a way of handing the buffer out with the call that gives it back. The text
    // stays 8 characters long throughout.
    const Case aCases[] = {
        {"GetBuffer", [](CString& s) { return s.GetBuffer(); }, [](CString& s) { s.ReleaseBuffer(); }},
        {"GetBuffer(n)", [](CString& s) { return s.GetBuffer(20); }, [](CString& s) { s.ReleaseBuffer(8); }},
        {"GetBufferSetLength", [](CString& s) { return s.GetBufferSetLength(8); }, [](CString& s) { s.ReleaseBuffer(); }},
        {"LockBuffer", [](CString& s) { return s.LockBuffer(); }, [](CString& s) { s.UnlockBuffer(); }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        CString str("Truss T1");
        // From here until pfnClose the pointer may be written through, so the two copies made
        // below must not share the block.
        char* p = c.pfnOpen(str);
        const CString strCopy = str;
        CString strAssigned("something");
        strAssigned = str;
        EXPECT_NE(strCopy.GetString(), str.GetString());
        // Written after the copies were made. Had they shared the block, they would read "Xruss
        // T1" as well.
        p[0] = 'X';
        EXPECT_TRUE(Holds(strCopy, "Truss T1"));
        EXPECT_TRUE(Holds(strAssigned, "Truss T1"));
        c.pfnClose(str);
        EXPECT_TRUE(Holds(str, "Xruss T1"));
        // Given back, the text is shared again.
        const CString strLater = str;
        EXPECT_EQ(strLater.GetString(), str.GetString());
    }
    // A lock stays over a growth of the block and goes with UnlockBuffer.
    CString str("ab");
    str.LockBuffer();
    // A hundred characters make the block grow. The temporary copy on the next line shows that the
    // new block is still treated as locked.
    str += CString('c', 100);
    EXPECT_NE(CString(str).GetString(), str.GetString());
    str.UnlockBuffer();
    EXPECT_EQ(CString(str).GetString(), str.GetString());
}

TEST(CString, RandomEditsOfSharedTextsMatchAModel)
{
    // Strings copied from each other, copies of copies, in random order and
    // edited at random: after every step each holds what its model holds.
    std::mt19937 random(6911);
    constexpr int nStrings = 8;
    std::vector<CString> aStrings(nStrings);
    std::vector<std::string> aModels(nStrings);
    // A null entry means the string is not locked. Each pointer is used for at most one write,
    // just before the unlock.
    std::vector<char*> apLocked(nStrings, nullptr); // a LockBuffer pointer still written through
    // Gives 0 to n - 1, so n has to be above zero; callers that may have an empty string add one
    // or test the length first.
    auto any = [&](int n) { return (int)(random() % (unsigned)n); };
    auto text = [&] {
        std::string str;
        for (int n = any(24); n > 0; --n)
            str += "aBc T1\xC4\xE4 "[any(9)];
        return str;
    };
    for (int nStep = 0; nStep < 40000; ++nStep) {
        const int i = any(nStrings), j = any(nStrings);
        CString& s = aStrings[i];
        std::string& m = aModels[i];
        const int nLength = (int)m.size();
        const int nOp = any(22);
        SCOPED_TRACE(testing::Message() << "step " << nStep << ", operation " << nOp << " on " << i << " from " << j);
        // Operations 20 and 21 are left out, so truncating and copying also run on strings that
        // are still locked. The write through the old pointer must reach this string alone, which
        // the check after the step shows.
        if (apLocked[i] && nOp < 20) { // written through the lock, then let go
            if (nLength > 0) {
                const int k = any(nLength);
                apLocked[i][k] = 'L';
                m[(size_t)k] = 'L';
            }
            s.UnlockBuffer();
            apLocked[i] = nullptr;
        }
        switch (nOp) {
        case 0: s = aStrings[j]; m = aModels[j]; break;
        case 1: { CString strCopy(aStrings[j]); s = std::move(strCopy); m = aModels[j]; break; }
        case 2: { CString strCopy = aStrings[j]; CString strCopy2 = strCopy; s = strCopy2; m = aModels[j]; break; }
        case 3: // the moved-from string stays a valid empty one
            // A string is not moved into itself, and a locked source is left alone because its
            // pointer would no longer belong to it.
            if (i != j && !apLocked[j]) {
                s = std::move(aStrings[j]);
                m = aModels[j];
                aModels[j].clear();
            }
            break;
        case 4: { const std::string str = text(); s = str.c_str(); m = str; break; }
        case 5: if (nLength) { const int k = any(nLength); s.SetAt(k, 'Z'); m[(size_t)k] = 'Z'; } break;
        case 6: { const std::string str = text(); s += str.c_str(); m += str; break; }
        case 7: s += aStrings[j]; m += aModels[j]; break;
        case 8: { const int k = any(nLength + 1); s.Insert(k, 'I'); m.insert((size_t)k, 1, 'I'); break; }
        case 9: { const int k = any(nLength + 1), n = any(4); s.Delete(k, n); m.erase((size_t)k, (size_t)n); break; }
        case 10: {
            const int n = s.Replace('a', 'q');
            EXPECT_EQ(n, (int)std::count(m.begin(), m.end(), 'a'));
            std::replace(m.begin(), m.end(), 'a', 'q');
            break;
        }
        case 11: s.Remove(' '); m.erase(std::remove(m.begin(), m.end(), ' '), m.end()); break;
        case 12:
            s.MakeUpper();
            for (char& ch : m)
                ch = (char)KvCp1252ToUpper((unsigned char)ch);
            break;
        case 13: s.MakeReverse(); std::reverse(m.begin(), m.end()); break;
        // If the model is all blanks, the first search gives npos and erase clears it. The second
        // then gives npos plus 1, which is 0, and erases nothing more.
        case 14: s.Trim(); m.erase(0, m.find_first_not_of(' ')); m.erase(m.find_last_not_of(' ') + 1); break;
        case 15: { // GetBuffer and a ReleaseBuffer with or without a length
            const int n = any(30);
            char* p = s.GetBuffer(n);
            // The buffer holds the larger of the asked length and the present text, so the new
            // length may go that far.
            const int nNew = std::max(n, nLength) > 0 ? any(std::max(n, nLength) + 1) : 0;
            for (int k = 0; k < nNew; ++k)
                p[k] = (char)('0' + k % 10);
            // Both ways of giving the buffer back are tried: by a terminator the test writes, or
            // by an explicit length.
            if (any(2)) {
                p[nNew] = '\0';
                s.ReleaseBuffer();
            } else
                s.ReleaseBuffer(nNew);
            m.assign((size_t)nNew, ' ');
            for (int k = 0; k < nNew; ++k)
                m[(size_t)k] = (char)('0' + k % 10);
            break;
        }
        case 16: {
            // From 0 to two characters more than there are, so the text is cut in some steps and
            // lengthened in others.
            const int n = any(nLength + 3);
            char* p = s.GetBufferSetLength(n);
            // The added places have no promised content and are filled to match the model.
            for (int k = nLength; k < n; ++k)
                p[k] = 'g';
            s.ReleaseBuffer(n);
            m.resize((size_t)n, 'g');
            break;
        }
        case 17: if (!apLocked[i]) apLocked[i] = s.LockBuffer(); break;
        // The two strings may be one and the same; then the format reads the text it is about to
        // replace.
        case 18: s.Format("%s-%d", (LPCTSTR)aStrings[j], nStep % 7); m = aModels[j] + "-" + std::to_string(nStep % 7); break;
        case 19: if (any(2)) { s.Empty(); m.clear(); } else s.FreeExtra(); break;
        // The random length is drawn inside the call, so the model takes it back from the string,
        // and the bytes are compared below.
        case 20: s.Truncate(any(nLength + 1)); m.resize((size_t)s.GetLength()); break;
        case 21: { CString strDropped = s; strDropped += "x"; break; } // a copy changed and dropped
        }
        // All strings are looked at after every step, as an error in sharing would show in a
        // string that the step did not name.
        for (int k = 0; k < nStrings; ++k)
            ASSERT_TRUE(Holds(aStrings[k], aModels[k])) << "string " << k;
    }
    // Locks still open when the steps run out are given back.
    for (int k = 0; k < nStrings; ++k)
        if (apLocked[k])
            aStrings[k].UnlockBuffer();
}

TEST(CString, CopiesOfOneTextOnManyThreads)
{
    // Threads copy, assign, change and drop copies of one shared text at
    // once; every count is kept, so the text outlives them all unchanged.
    const CString strShared("a text every thread copies");
    constexpr int nThreads = 4;
    std::vector<std::thread> aThreads;
    // The threads just count mismatches, and the main thread does the reporting after they have
    // ended.
    std::atomic<int> nWrong{0};
    for (int t = 0; t < nThreads; ++t)
        aThreads.emplace_back([&, t] {
            // Each thread works on strings of its own, so the block of strShared and its count are
            // what the threads have in common.
            std::vector<CString> aCopies(16);
            for (int n = 0; n < 20000; ++n) {
                CString& str = aCopies[(size_t)(n * 7 + t) % aCopies.size()];
                switch (n % 4) {
                case 0: str = strShared; break;
                case 1: str = CString(aCopies[(size_t)n % aCopies.size()]); break;
                // This changes the first character alone, so the copy must leave the shared block
                // before the write.
                case 2: if (!str.IsEmpty()) str.SetAt(0, (char)('0' + t)); break;
                case 3: str.Empty(); break;
                }
                // The first character may be a thread's digit by now, so the comparison starts at
                // the second. The test for an empty string comes first, because there is no second
                // character to start from then.
                if (!str.IsEmpty() && std::strcmp(str.GetString() + 1, strShared.GetString() + 1) != 0)
                    ++nWrong;
            }
        });
    for (std::thread& thread : aThreads)
        thread.join();
    EXPECT_EQ(nWrong.load(), 0);
    EXPECT_TRUE(Holds(strShared, "a text every thread copies"));
    // A new copy still shares the block, so no count or lock was left behind by the threads.
    EXPECT_EQ(CString(strShared).GetString(), strShared.GetString());
}

} // namespace kv_string_test
