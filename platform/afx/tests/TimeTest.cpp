#include "platform/afx/AfxException.h"
#include "platform/afx/AfxTime.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace kv_time_test {

// Central European time by its rule, so no time zone files are needed:
// UTC+1, summer time UTC+2 from the last Sunday in March to the last in October.
class TimeZoneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* pszOld = std::getenv("TZ");
        m_bHadTz = pszOld != nullptr;
        if (pszOld)
            m_strOldTz = pszOld;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_bHadTz)
            setenv("TZ", m_strOldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHadTz = false;
    std::string m_strOldTz;
};

SYSTEMTIME MakeSystemTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute, WORD wSecond, WORD wMs = 0)
{
    SYSTEMTIME st{};
    st.wYear = wYear;
    st.wMonth = wMonth;
    st.wDay = wDay;
    st.wHour = wHour;
    st.wMinute = wMinute;
    st.wSecond = wSecond;
    st.wMilliseconds = wMs;
    return st;
}

ULONGLONG Ticks(const FILETIME& ft)
{
    return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
}

TEST(WinTime, SystemTimesAndFileTimesRoundTrip)
{
    struct Case { SYSTEMTIME st; ULONGLONG ullTicks; WORD wDayOfWeek; };
    const Case aCases[] = {
        {MakeSystemTime(1601, 1, 1, 0, 0, 0), 0, 1},
        {MakeSystemTime(1970, 1, 1, 0, 0, 0), 116444736000000000ULL, 4},
        {MakeSystemTime(2000, 2, 29, 23, 59, 59, 999), 125963423999990000ULL, 2},
        {MakeSystemTime(2024, 3, 31, 1, 30, 0, 250), 133563222002500000ULL, 0},
        {MakeSystemTime(30827, 12, 31, 23, 59, 59, 999), 0x7FFF35F4F06C58F0ULL, 5},
    };
    for (const Case& c : aCases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft)) << c.st.wYear;
        EXPECT_EQ(Ticks(ft), c.ullTicks) << c.st.wYear;
        SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        EXPECT_EQ(st.wYear, c.st.wYear);
        EXPECT_EQ(st.wMonth, c.st.wMonth);
        EXPECT_EQ(st.wDay, c.st.wDay);
        EXPECT_EQ(st.wHour, c.st.wHour);
        EXPECT_EQ(st.wMinute, c.st.wMinute);
        EXPECT_EQ(st.wSecond, c.st.wSecond);
        EXPECT_EQ(st.wMilliseconds, c.st.wMilliseconds);
        EXPECT_EQ(st.wDayOfWeek, c.wDayOfWeek) << c.st.wYear;
    }

    const SYSTEMTIME aInvalid[] = {
        MakeSystemTime(2001, 2, 29, 0, 0, 0), MakeSystemTime(2000, 13, 1, 0, 0, 0),
        MakeSystemTime(2000, 4, 31, 0, 0, 0), MakeSystemTime(1600, 12, 31, 0, 0, 0),
        MakeSystemTime(2000, 1, 1, 24, 0, 0), MakeSystemTime(2000, 1, 1, 0, 0, 0, 1000),
        MakeSystemTime(2000, 1, 0, 0, 0, 0),
    };
    for (const SYSTEMTIME& st : aInvalid) {
        FILETIME ft{};
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    }
    FILETIME ftTooLate{0, 0x80000000u};
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(&ftTooLate, &st));

    FILETIME a{1, 0}, b{0, 1};
    EXPECT_EQ(CompareFileTime(&a, &b), -1);
    EXPECT_EQ(CompareFileTime(&b, &a), 1);
    EXPECT_EQ(CompareFileTime(&a, &a), 0);
    EXPECT_EQ(KvFileTimeToUnixTime(KvUnixTimeToFileTime(1700000000, 123456700)), 1700000000);
}

TEST_F(TimeZoneTest, LocalFileTimesUseTheOffsetOfTheirMoment)
{
    struct Case { SYSTEMTIME stUtc; int nOffsetHours; };
    const Case aCases[] = {
        {MakeSystemTime(2024, 1, 15, 12, 0, 0), 1},
        {MakeSystemTime(2024, 7, 15, 12, 0, 0), 2},
        {MakeSystemTime(2024, 3, 31, 0, 59, 59), 1}, // the second before summer time
        {MakeSystemTime(2024, 3, 31, 1, 0, 0), 2},
    };
    for (const Case& c : aCases) {
        FILETIME ftUtc, ftLocal, ftBack;
        ASSERT_TRUE(SystemTimeToFileTime(&c.stUtc, &ftUtc));
        ASSERT_TRUE(FileTimeToLocalFileTime(&ftUtc, &ftLocal));
        EXPECT_EQ((LONGLONG)(Ticks(ftLocal) - Ticks(ftUtc)), c.nOffsetHours * 36000000000LL) << c.stUtc.wMonth;
        ASSERT_TRUE(LocalFileTimeToFileTime(&ftLocal, &ftBack));
        EXPECT_EQ(Ticks(ftBack), Ticks(ftUtc)) << c.stUtc.wMonth;
    }

    SYSTEMTIME stUtc, stLocal;
    GetSystemTime(&stUtc);
    GetLocalTime(&stLocal);
    FILETIME ftUtc, ftLocal;
    SystemTimeToFileTime(&stUtc, &ftUtc);
    SystemTimeToFileTime(&stLocal, &ftLocal);
    LONGLONG llHours = std::llround((double)(LONGLONG)(Ticks(ftLocal) - Ticks(ftUtc)) / 36000000000.0);
    EXPECT_TRUE(llHours == 1 || llHours == 2) << llHours;
}

TEST_F(TimeZoneTest, CTimeComposesLocalTimes)
{
    struct Case { int nYear, nMonth, nDay, nHour, nMin, nSec; time_t tExpected; int nDayOfWeek; };
    const Case aCases[] = {
        {1970, 1, 1, 1, 0, 0, 0, 5},
        {2024, 1, 15, 12, 0, 0, 1705316400, 2},
        {2024, 7, 15, 12, 0, 0, 1721037600, 2},
        {2024, 2, 29, 23, 59, 59, 1709247599, 5},
        {2038, 1, 19, 4, 14, 8, 2147483648LL, 3}, // past the 32-bit limit
    };
    for (const Case& c : aCases) {
        CTime t(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMin, c.nSec);
        EXPECT_EQ(t.GetTime(), c.tExpected) << c.nYear;
        EXPECT_EQ(t.GetYear(), c.nYear);
        EXPECT_EQ(t.GetMonth(), c.nMonth);
        EXPECT_EQ(t.GetDay(), c.nDay);
        EXPECT_EQ(t.GetHour(), c.nHour);
        EXPECT_EQ(t.GetMinute(), c.nMin);
        EXPECT_EQ(t.GetSecond(), c.nSec);
        EXPECT_EQ(t.GetDayOfWeek(), c.nDayOfWeek) << c.nYear;

        SYSTEMTIME st;
        ASSERT_TRUE(t.GetAsSystemTime(st));
        EXPECT_EQ(CTime(st), t);
        FILETIME ftLocal, ftUtc;
        SystemTimeToFileTime(&st, &ftLocal);
        LocalFileTimeToFileTime(&ftLocal, &ftUtc);
        EXPECT_EQ(CTime(ftUtc), t) << "a file time is UTC";
    }
    // Days past the end of a month roll over, as mktime has them.
    EXPECT_EQ(CTime(2023, 4, 31, 0, 0, 0), CTime(2023, 5, 1, 0, 0, 0));
    EXPECT_EQ(CTime((WORD)0x5AEF, (WORD)0x6A2F), CTime(2025, 7, 15, 13, 17, 30)); // a DOS date and time

    for (auto fnBad : {+[] { CTime(1899, 12, 31, 0, 0, 0); }, +[] { CTime(2000, 13, 1, 0, 0, 0); },
                       +[] { CTime(2000, 1, 1, 24, 0, 0); }}) {
        bool bThrown = false;
        try {
            fnBad();
        } catch (CInvalidArgException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
    }
    EXPECT_EQ(CTime(MakeSystemTime(1850, 1, 1, 0, 0, 0)).GetTime(), 0);

    CTime tNow = CTime::GetCurrentTime();
    EXPECT_LE(std::llabs((long long)(tNow.GetTime() - std::time(nullptr))), 1);
}

TEST_F(TimeZoneTest, CTimeFormatsWithWindowsCodesInTheCLocale)
{
    const CTime t(2024, 3, 5, 7, 8, 9);
    struct Case { LPCSTR pszFormat; LPCSTR pszExpected; };
    const Case aCases[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 07:08:09"},
        {"%#d.%#m.%Y %#H:%M", "5.3.2024 7:08"},
        {"%c", "03/05/24 07:08:09"},
        {"%x|%X", "03/05/24|07:08:09"},
        {"%#x", "Tuesday, March 5, 2024"},
        {"%a %A %b %B %p %j %y", "Tue Tuesday Mar March AM 065 24"},
        {"%Z", "CET"},
        {"100%%", "100%"},
        {"", ""},
    };
    for (const Case& c : aCases)
        EXPECT_STREQ(t.Format(c.pszFormat).GetString(), c.pszExpected) << c.pszFormat;
    EXPECT_EQ(t.FormatGmt("%H:%M"), "06:08");
    CString strLong = t.Format("%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y"
                               "%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y");
    EXPECT_EQ(strLong.GetLength(), 320);
}

TEST(CTimeSpan, ArithmeticAndFormat)
{
    const CTimeSpan span(3, 4, 5, 6);
    EXPECT_EQ(span.GetTotalSeconds(), ((3 * 24 + 4) * 60 + 5) * 60 + 6);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 4);
    EXPECT_EQ(span.GetTotalHours(), 76);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetTotalMinutes(), 76 * 60 + 5);
    EXPECT_EQ(span.GetSeconds(), 6);
    EXPECT_EQ(span.Format("%D days, %H:%M:%S %%"), "3 days, 04:05:06 %");

    const CTime t1(1700000000), t2 = t1 + span;
    EXPECT_EQ(t2 - t1, span);
    EXPECT_EQ(t2 - span, t1);
    EXPECT_LT(t1, t2);
    EXPECT_GT(t2 - t1, CTimeSpan(0));
    CTime t3 = t1;
    t3 += CTimeSpan(60);
    t3 -= CTimeSpan(0, 0, 1, 0);
    EXPECT_EQ(t3, t1);
    EXPECT_EQ((t1 - t2).GetTotalSeconds(), -span.GetTotalSeconds());
}

TEST(COleDateTime, DatesAreDaysSince1899)
{
    struct Case { int nYear, nMonth, nDay, nHour, nMin, nSec; double dt; int nDayOfWeek; int nDayOfYear; };
    const Case aCases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
        {1900, 1, 1, 0, 0, 0, 2.0, 2, 1},
        {2000, 1, 1, 12, 0, 0, 36526.5, 7, 1},
        {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},   // before day 0 the fraction still counts forward
        {1800, 1, 1, 18, 0, 0, -36522.75, 4, 1},
        {100, 1, 1, 0, 0, 0, -657434.0, 6, 1},
        {9999, 12, 31, 0, 0, 0, 2958465.0, 6, 365},
        {2024, 12, 31, 23, 59, 59, 45657.0 + 86399.0 / 86400.0, 3, 366},
    };
    for (const Case& c : aCases) {
        COleDateTime dt(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMin, c.nSec);
        ASSERT_EQ(dt.GetStatus(), COleDateTime::valid) << c.nYear;
        EXPECT_DOUBLE_EQ(dt.m_dt, c.dt) << c.nYear;
        COleDateTime back(c.dt);
        EXPECT_EQ(back.GetYear(), c.nYear);
        EXPECT_EQ(back.GetMonth(), c.nMonth);
        EXPECT_EQ(back.GetDay(), c.nDay);
        EXPECT_EQ(back.GetHour(), c.nHour);
        EXPECT_EQ(back.GetMinute(), c.nMin);
        EXPECT_EQ(back.GetSecond(), c.nSec);
        EXPECT_EQ(back.GetDayOfWeek(), c.nDayOfWeek) << c.nYear;
        EXPECT_EQ(back.GetDayOfYear(), c.nDayOfYear) << c.nYear;
    }
    // Every day of two centuries, at a time of day with seconds, comes back.
    for (double dDay = -36522; dDay < 36600; dDay += 1.0) {
        double dt = dDay < 0 ? dDay - 0.3 : dDay + 0.3;
        COleDateTime date(dt);
        COleDateTime copy(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                          date.GetSecond());
        ASSERT_NEAR(copy.m_dt, dt, 0.5 / 86400) << dt;
    }
    // Half a second rounds up into the next day.
    EXPECT_EQ(COleDateTime(1.0 - 0.4 / 86400).GetDay(), 31);
}

TEST(COleDateTime, InvalidDatesAndStatus)
{
    struct Case { int nYear, nMonth, nDay, nHour, nMin, nSec; };
    const Case aCases[] = {
        {2001, 2, 29, 0, 0, 0}, {2000, 4, 31, 0, 0, 0}, {99, 12, 31, 0, 0, 0}, {10000, 1, 1, 0, 0, 0},
        {2000, 0, 1, 0, 0, 0},  {2000, 1, 1, 24, 0, 0}, {2000, 1, 1, 0, 60, 0}, {2000, 1, 1, 0, 0, -1},
    };
    for (const Case& c : aCases) {
        COleDateTime dt;
        EXPECT_EQ(dt.SetDateTime(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMin, c.nSec), 1) << c.nYear << "-" << c.nMonth;
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(dt.GetYear(), AFX_OLE_DATETIME_ERROR);
        EXPECT_EQ(dt.Format("%Y"), "Invalid DateTime");
    }
    EXPECT_EQ(COleDateTime(3e6).GetStatus(), COleDateTime::invalid);
    COleDateTime dtNull;
    dtNull.SetStatus(COleDateTime::null);
    EXPECT_EQ(dtNull.Format("%Y"), "");
    COleDateTime dtTime;
    EXPECT_EQ(dtTime.SetTime(18, 0, 0), 0);
    EXPECT_DOUBLE_EQ(dtTime.m_dt, 0.75);
    EXPECT_EQ(dtTime.SetDate(2000, 1, 1), 0);
    EXPECT_DOUBLE_EQ(dtTime.m_dt, 36526.0);
}

TEST(COleDateTime, FormatAndArithmetic)
{
    const COleDateTime dt(2024, 3, 5, 17, 8, 9);
    EXPECT_EQ(dt.Format("%d.%m.%Y %H:%M:%S %A"), "05.03.2024 17:08:09 Tuesday");
    EXPECT_EQ(dt.Format(), "3/5/2024 5:08:09 PM");
    EXPECT_EQ(dt.Format(VAR_DATEVALUEONLY, 0), "3/5/2024");
    EXPECT_EQ(dt.Format(VAR_TIMEVALUEONLY, 0), "5:08:09 PM");
    EXPECT_EQ(COleDateTime(2024, 3, 5, 0, 0, 0).Format(), "3/5/2024");
    EXPECT_EQ(COleDateTime(1899, 12, 30, 0, 30, 0).Format(), "12:30:00 AM");

    const COleDateTime dtBefore(1899, 12, 29, 6, 0, 0), dtAfter(1899, 12, 30, 18, 0, 0);
    COleDateTimeSpan span = dtAfter - dtBefore;
    EXPECT_DOUBLE_EQ(span.GetTotalHours(), 36.0);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 12);
    EXPECT_EQ(dtBefore + span, dtAfter);
    EXPECT_EQ(dtAfter - span, dtBefore);
    EXPECT_DOUBLE_EQ((dtBefore + COleDateTimeSpan(0, 12, 0, 0)).m_dt, -1.75);
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.75)) << "06:00 comes before 18:00 of the same day";
    EXPECT_LT(COleDateTime(-1.75), COleDateTime(0.0));
    COleDateTime dtMoved = dt;
    dtMoved += COleDateTimeSpan(1, 0, 0, 0);
    dtMoved -= COleDateTimeSpan(0, 24, 0, 0);
    EXPECT_EQ(dtMoved, dt);
    const COleDateTimeSpan spanParts(2, 3, 4, 5);
    EXPECT_EQ(spanParts.GetDays(), 2);
    EXPECT_EQ(spanParts.GetHours(), 3);
    EXPECT_EQ(spanParts.GetMinutes(), 4);
    EXPECT_EQ(spanParts.GetSeconds(), 5);
}

TEST_F(TimeZoneTest, COleDateTimeFromHostTimesIsLocal)
{
    const time_t t = 1721037600; // 2024-07-15 10:00 UTC
    COleDateTime dt(t);
    EXPECT_EQ(dt.GetHour(), 12);
    EXPECT_EQ(dt.GetDay(), 15);
    FILETIME ft = KvUnixTimeToFileTime(t);
    COleDateTime dtFile(ft);
    EXPECT_EQ(dtFile, dt);
    SYSTEMTIME st;
    ASSERT_TRUE(dt.GetAsSystemTime(st));
    EXPECT_EQ(st.wHour, 12);
    EXPECT_EQ(st.wDayOfWeek, 1);
    EXPECT_EQ(CTime(st).GetTime(), t);

    SYSTEMTIME stNow;
    GetLocalTime(&stNow);
    COleDateTime dtNow = COleDateTime::GetCurrentTime();
    EXPECT_EQ(dtNow.GetYear(), stNow.wYear);
    EXPECT_LT(std::fabs((dtNow - COleDateTime(stNow)).GetTotalSeconds()), 2.0);
}

} // namespace kv_time_test
