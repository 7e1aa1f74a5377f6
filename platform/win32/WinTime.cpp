/*
 * Converts between the host clock, calendar fields and 64-bit file times. Unix seconds are the
 * common middle form: calendar dates reach them through a day number, and file times through a
 * fixed epoch shift and a scale of 100 ns ticks. Local time is UTC with the zone offset added,
 * after which it is handled by the same arithmetic. The code keeps no time state of its own, but
 * the offset depends on the time zone settings of the C library.
 */
#include "platform/win32/WinTime.h"

#include "platform/win32/WinError.h"

#include <ctime>

namespace kv_wintime {

constexpr LONGLONG kTicksPerSecond = 10000000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr LONGLONG kEpochDifference = 11644473600LL;

// Joins the two 32-bit halves. The cast must come before the shift, which would otherwise lose the
// high half.
ULONGLONG Ticks(const FILETIME& ft)
{
    return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
}

FILETIME FromTicks(ULONGLONG ull)
{
    return FILETIME{(DWORD)ull, (DWORD)(ull >> 32)};
}

bool IsLeapYear(LONGLONG y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly; SystemTimeToFileTime tests it
// before calling.
unsigned DaysInMonth(LONGLONG y, unsigned m)
{
    static const unsigned s_anDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : s_anDays[m - 1];
}

// The offset of local time from UTC, in seconds, at a UTC moment.
LONGLONG LocalOffsetAt(LONGLONG llUnixSeconds)
{
    time_t t = (time_t)llUnixSeconds;
    struct tm tmLocal;
    // A moment the C library cannot convert is treated as UTC. Otherwise the offset is positive
    // east of Greenwich and includes daylight saving: 3600 for one hour ahead.
    if (!localtime_r(&t, &tmLocal))
        return 0;
    return tmLocal.tm_gmtoff;
}

void SystemTimeFromUnix(LONGLONG llSeconds, LONG lNanoseconds, LPSYSTEMTIME pst)
{
    LONGLONG llDays = llSeconds / 86400;
    LONGLONG llRest = llSeconds % 86400;
    // C++ division rounds toward zero, so times before 1970 need a step down: -1 gives day 0 and
    // rest -1, corrected to day -1 and 86399, which is 23:59:59 on 31 December 1969.
    if (llRest < 0) {
        llRest += 86400;
        --llDays;
    }
    LONGLONG llYear;
    unsigned nMonth, nDay;
    KvCivilFromDays(llDays, &llYear, &nMonth, &nDay);
    pst->wYear = (WORD)llYear;
    pst->wMonth = (WORD)nMonth;
    pst->wDay = (WORD)nDay;
    // The remainder may be -6 to 6, and adding 11 (4 for Thursday plus 7) keeps it positive. Day 0
    // gives 4, and day -1 gives 10 % 7 = 3, Wednesday.
    pst->wDayOfWeek = (WORD)(((llDays % 7) + 11) % 7); // 1970-01-01 was a Thursday
    pst->wHour = (WORD)(llRest / 3600);
    pst->wMinute = (WORD)(llRest / 60 % 60);
    pst->wSecond = (WORD)(llRest % 60);
    pst->wMilliseconds = (WORD)(lNanoseconds / 1000000);
}

} // namespace kv_wintime

LONGLONG KvDaysFromCivil(LONGLONG llYear, unsigned nMonth, unsigned nDay)
{
    // Years counted from March, so that the leap day ends a year.
    const LONGLONG y = llYear - (nMonth <= 2);
    // An era is 400 years, after which the calendar repeats. The adjustment makes the division
    // round down for negative years, so yoe stays within 0 to 399.
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const LONGLONG yoe = y - era * 400;
    // Months are numbered from March = 0 to February = 11, and (153 * m + 2) / 5 gives the days
    // before each: 1 April has m = 1 and day 155 / 5 = 31.
    const LONGLONG doy = (153 * (nMonth + (nMonth > 2 ? -3 : 9)) + 2) / 5 + nDay - 1;
    const LONGLONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the distance from 1 March of year 0 to 1 January 1970.
    // For that date the sum is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Inverts KvDaysFromCivil with the same March-based eras, so the constants of the two must change
// together.
void KvCivilFromDays(LONGLONG llDays, LONGLONG* pllYear, unsigned* pnMonth, unsigned* pnDay)
{
    const LONGLONG z = llDays + 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const LONGLONG doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. For day 0, doe is 135080, and (135080 - 92 +
    // 3 - 0) / 365 gives year 369 of the era.
    const LONGLONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const LONGLONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const LONGLONG mp = (5 * doy + 2) / 153;
    const unsigned d = (unsigned)(doy - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 of the shifted year are January and February, which belong to the next
    // calendar year; hence the added 1 in the year below.
    const unsigned m = (unsigned)(mp < 10 ? mp + 3 : mp - 9);
    *pllYear = yoe + era * 400 + (m <= 2);
    *pnMonth = m;
    *pnDay = d;
}

FILETIME KvUnixTimeToFileTime(LONGLONG llSeconds, LONG lNanoseconds)
{
    LONGLONG llTicks = (llSeconds + kv_wintime::kEpochDifference) * kv_wintime::kTicksPerSecond + lNanoseconds / 100;
    // File times cannot be negative, so a moment before 1601 becomes 0. Parts of a nanosecond
    // count below 100 are dropped.
    return kv_wintime::FromTicks(llTicks < 0 ? 0 : (ULONGLONG)llTicks);
}

LONGLONG KvFileTimeToUnixTime(const FILETIME& fileTime, LONG* plNanoseconds)
{
    ULONGLONG ull = kv_wintime::Ticks(fileTime);
    // The remainder comes from an unsigned value, so the nanoseconds are never negative, even when
    // the seconds are, for times before 1970.
    if (plNanoseconds)
        *plNanoseconds = (LONG)(ull % kv_wintime::kTicksPerSecond) * 100;
    return (LONGLONG)(ull / kv_wintime::kTicksPerSecond) - kv_wintime::kEpochDifference;
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    kv_wintime::SystemTimeFromUnix(ts.tv_sec, ts.tv_nsec, lpSystemTime);
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // The offset is added to the seconds and the sum is broken down as if it were UTC.
    kv_wintime::SystemTimeFromUnix(ts.tv_sec + kv_wintime::LocalOffsetAt(ts.tv_sec), ts.tv_nsec, lpSystemTime);
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime)
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    *lpSystemTimeAsFileTime = KvUnixTimeToFileTime(ts.tv_sec, ts.tv_nsec);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime)
{
    const SYSTEMTIME& st = *lpSystemTime;
    // The order matters: the month is proved valid before DaysInMonth uses it. 29 February 1900 is
    // refused, because 1900 is not a leap year.
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > kv_wintime::DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 ||
        st.wSecond > 59 || st.wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    LONGLONG llSeconds =
        KvDaysFromCivil(st.wYear, st.wMonth, st.wDay) * 86400 + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
    *lpFileTime = KvUnixTimeToFileTime(llSeconds, (LONG)st.wMilliseconds * 1000000);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime)
{
    // The tick count must fit a signed 64-bit number; the output is untouched on failure.
    if (lpFileTime->dwHighDateTime & 0x80000000u) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    LONG lNanoseconds;
    LONGLONG llSeconds = KvFileTimeToUnixTime(*lpFileTime, &lNanoseconds);
    kv_wintime::SystemTimeFromUnix(llSeconds, lNanoseconds, lpSystemTime);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime)
{
    ULONGLONG ull = kv_wintime::Ticks(*lpFileTime);
    LONGLONG llOffset = kv_wintime::LocalOffsetAt(KvFileTimeToUnixTime(*lpFileTime)) * kv_wintime::kTicksPerSecond;
    // With an offset of -5 hours, a time two hours after the start of 1601 would wrap below zero,
    // so it is refused. For larger times, adding the negative offset as unsigned gives the right
    // difference.
    if (llOffset < 0 && ull < (ULONGLONG)-llOffset) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpLocalFileTime = kv_wintime::FromTicks(ull + (ULONGLONG)llOffset);
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime)
{
    ULONGLONG ull = kv_wintime::Ticks(*lpLocalFileTime);
    LONGLONG llLocal = KvFileTimeToUnixTime(*lpLocalFileTime);
    // The offset in force at the UTC moment, found from a first guess.
    LONGLONG llOffset = kv_wintime::LocalOffsetAt(llLocal);
    // Suppose clocks go from one to two hours ahead at 01:00 UTC. For local 01:30 the first guess
    // reads the offset at 01:30 UTC, two hours; the second reads it at 23:30 UTC, one hour, giving
    // 00:30 UTC.
    llOffset = kv_wintime::LocalOffsetAt(llLocal - llOffset);
    LONGLONG llTicks = llOffset * kv_wintime::kTicksPerSecond;
    // Here the offset is subtracted, so a positive one is what could wrap below zero.
    if (llTicks > 0 && ull < (ULONGLONG)llTicks) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpFileTime = kv_wintime::FromTicks(ull - (ULONGLONG)llTicks);
    return TRUE;
}

LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2)
{
    ULONGLONG a = kv_wintime::Ticks(*lpFileTime1), b = kv_wintime::Ticks(*lpFileTime2);
    return a < b ? -1 : a > b ? 1 : 0;
}
