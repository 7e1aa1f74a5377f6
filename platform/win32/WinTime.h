// System time, local time and file times (100-ns intervals since
// 1 January 1601, UTC), with the host's clock and time zone rules.
#pragma once

#include "platform/win32/WinTypes.h"

void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// FALSE (ERROR_INVALID_PARAMETER) for a field out of range; wDayOfWeek is
// not read.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
// FALSE for a time past the range of SYSTEMTIME; wDayOfWeek is set.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
// Between UTC and local file times with the offset in force at that moment.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);

// Host time stamps (seconds and nanoseconds since 1970, UTC) as file times
// and back, for the platform's file functions.
FILETIME KvUnixTimeToFileTime(LONGLONG llSeconds, LONG lNanoseconds = 0);
LONGLONG KvFileTimeToUnixTime(const FILETIME& fileTime, LONG* plNanoseconds = NULL);

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar,
// and back; the calendar arithmetic of every time class.
LONGLONG KvDaysFromCivil(LONGLONG llYear, unsigned nMonth, unsigned nDay);
void KvCivilFromDays(LONGLONG llDays, LONGLONG* pllYear, unsigned* pnMonth, unsigned* pnDay);
