/*
 * Checks small runtime helpers: the temporary locale change, the stop watch, date and paper texts,
 * and the test for web addresses. Most tests run a table of inputs and expected texts through one
 * function and print the input or text when a row fails. The locale and message box tests touch
 * state shared by the process, so they check or reset it at their end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinLocale.h"
#include "runtime/DisplayTexts.h"
#include "runtime/Locale.h"
#include "runtime/StopWatch.h"

namespace
{
// The buffer starts zeroed, so a read that fills nothing comes back as an empty string.
std::string strLocaleItem(DWORD lcType)
{
    char sz[64] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, lcType, sz, sizeof sz);
    return sz;
}

TEST(TemporaryLocale, RestoresTheItemFromBeforeTheFirstChange)
{
    std::string strBefore = strLocaleItem(LOCALE_SDECIMAL);
    ASSERT_FALSE(strBefore.empty());
    {
        CGLocale locale(LOCALE_USER_DEFAULT);
        // Two changes in a row show which value is kept: the destructor must bring back the one
        // from before the first change, not the "." that the second change replaced.
        locale.vSet(LOCALE_SDECIMAL, ".");
        EXPECT_EQ(strLocaleItem(LOCALE_SDECIMAL), ".");
        locale.vSet(LOCALE_SDECIMAL, ",");
        EXPECT_EQ(strLocaleItem(LOCALE_SDECIMAL), ",");
        // An item that cannot be read is neither changed nor remembered.
        locale.vSet(0x7777, "x");
    }
    EXPECT_EQ(strLocaleItem(LOCALE_SDECIMAL), strBefore);
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x7777, nullptr, 0), 0);
}

TEST(StopWatch, ReportsMinutesSecondsAndMilliseconds)
{
    // From 10.900 to 12.100 the milliseconds run backwards, 100 less 900, so a second has to be
    // borrowed: 1.200 s. The 3723 seconds of the next row are 1 h 2 min 3 s, and the hour is
    // dropped from the text.
    struct { int64_t s0; int ms0; int64_t s1; int ms1; const char* pszText; } cases[] = {
        { 10, 900, 12, 100, "00:01:200" },
        { 0, 0, 3723, 4, "02:03:004" },
        { 5, 5, 5, 5, "00:00:000" },
    };
    for (const auto& c : cases)
    {
        CGStopWatch::STime a, b;
        a.time = c.s0;
        a.millitm = (unsigned short)c.ms0;
        b.time = c.s1;
        b.millitm = (unsigned short)c.ms1;
        EXPECT_EQ(CGStopWatch::strFormatElapsed(a, b), CString(c.pszText)) << c.pszText;
    }
}

TEST(StopWatch, ReportBeforeStopOnlyUpToNow)
{
    CGStopWatch watch;
    watch.vStart();
    CString str = "unchanged";
    // FALSE asks for a finished measurement only, so the string stays untouched while the watch
    // runs; TRUE reports the time up to now.
    watch.vGetReport(str, FALSE);
    EXPECT_EQ(str, CString("unchanged"));
    watch.vGetReport(str, TRUE);
    EXPECT_EQ(str.GetLength(), 9);
    EXPECT_EQ(str.Left(4), CString("00:0"));
    watch.vStop();
    CString strStopped;
    watch.vGetReport(strStopped, FALSE);
    EXPECT_EQ(strStopped.GetLength(), 9);
}

// A second start while running keeps the first start time; the report box
// comes only once the watch is stopped, with the stopped time as an
// information box.
TEST(StopWatch, ASecondStartKeepsTheFirstAndTheBoxWaitsForTheStop)
{
    CKvTestDriver::Install();
    CGStopWatch watch;
    watch.vStart();
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    watch.vStart();
    watch.vShowReport();
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty()) << "not stopped yet";
    watch.vStop();
    CString str;
    watch.vGetReport(str, FALSE);
    ASSERT_EQ(str.GetLength(), 9);
    // Position 6 is where the milliseconds start in "00:00:080". Had the second start taken over,
    // the 80 ms of sleep would be missing from them.
    EXPECT_GE(std::atoi(str.Mid(6)), 80) << (LPCTSTR)str;
    // The answer has to be lined up before the box is shown, and is matched by the start of the
    // report text.
    CKvTestDriver::AnswerMessageBox("00:", IDOK);
    watch.vShowReport();
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, str);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].nType, UINT(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Reset();
}

TEST(DisplayTexts, DatePatterns)
{
    std::tm tmDay {};
    // tm counts years from 1900 and months from 0, so 11 is December. Noon keeps the time well
    // away from a change of day, and tm_isdst = -1 lets mktime work out daylight saving time.
    tmDay.tm_year = 2026 - 1900;
    tmDay.tm_mon = 11;
    tmDay.tm_mday = 14;
    tmDay.tm_hour = 12;
    tmDay.tm_isdst = -1;
    int64_t t = int64_t(std::mktime(&tmDay));
    // The number of Y's sets how many digits of the year are kept from the right, so a single Y
    // gives 6. Only the first run of a letter is filled in: a second YYYY stays as it is.
    struct { const char* pszPattern; const char* pszText; } cases[] = {
        { "YYYYMMDD", "20261214" },
        { "DD.MM.YYYY", "14.12.2026" },
        { "YY-MM-DD", "26-12-14" },
        // One D or M gives the whole day or month, without a leading zero.
        { "D.M.YYYY", "14.12.2026" },
        { "M/D/YY", "12/14/26" },
        { "Y", "6" },
        { "no letters", "no letters" },
        { "YYYY YYYY", "2026 YYYY" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(strFillDatePattern(c.pszPattern, t), CString(c.pszText)) << c.pszPattern;
}

TEST(DisplayTexts, PaperNames)
{
    // Negative codes name numbered variants, such as -6 for "A4 (2)". Codes without a name, among
    // them 10 between two known ones and -7 just past the last variant, give an empty string.
    struct { int nCode; const char* pszName; } cases[] = {
        { 8, "A3" }, { 9, "A4" }, { 11, "A5" }, { 66, "A2" }, { -1, "A2 (1)" },
        { -6, "A4 (2)" }, { 0, "" }, { 10, "" }, { -7, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(strGetPaperName(c.nCode), CString(c.pszName)) << c.nCode;
}
}

#include "runtime/WebAddress.h"

namespace
{
TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened)
{
    // The scheme is compared without regard to case, and something must follow it. A blank or
    // newline makes the whole address fail, even after a valid beginning.
    struct { const char* pszAddress; bool bWeb; } cases[] = {
        { "http://www.example.com/", true },
        { "HTTPS://example.com/a?b=c", true },
        { "https://", false },
        { "file:///etc/passwd", false },
        { "C:\\kap\\exe\\tool.exe", false },
        { "/usr/bin/xterm", false },
        { "mailto:a@b.c", false },
        { "javascript:alert(1)", false },
        { "http://example.com/ --help", false },
        { "http://example.com/\nx", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(bIsWebAddress(c.pszAddress), c.bWeb) << c.pszAddress;
    EXPECT_FALSE(bIsWebAddress(nullptr));
    // The opening function makes the same check itself and reports false, so a caller need not
    // test the address first.
    EXPECT_FALSE(bOpenWebAddress("file:///etc/passwd"));
}
}
