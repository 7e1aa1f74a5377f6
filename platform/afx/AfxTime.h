// The framework's times: CTime (seconds since 1970, shown in local time),
// CTimeSpan, and COleDateTime (days since 30 December 1899 as a double,
// the time of day as its fraction) with COleDateTimeSpan.
//
// Format takes strftime codes as the Windows C library reads them ("%#d" for
// a day without leading zero, "%c" as "%m/%d/%y %H:%M:%S") with the C
// locale's names, whatever the process locale.
#pragma once

#include "platform/afx/AfxString.h"

#include <ctime>

class CTimeSpan
{
public:
    CTimeSpan() noexcept : m_timeSpan(0) {}
    CTimeSpan(time_t time) noexcept : m_timeSpan(time) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    LONGLONG GetDays() const noexcept { return m_timeSpan / 86400; }
    LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
    LONG GetHours() const noexcept { return (LONG)(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
    LONG GetMinutes() const noexcept { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }
    LONG GetSeconds() const noexcept { return (LONG)(GetTotalSeconds() - GetTotalMinutes() * 60); }
    time_t GetTimeSpan() const noexcept { return m_timeSpan; }

    // %D days, %H hours (00-23), %M minutes, %S seconds, %% percent.
    CString Format(LPCTSTR pszFormat) const;

    CTimeSpan operator+(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const noexcept { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) noexcept { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) noexcept { m_timeSpan -= span.m_timeSpan; return *this; }
    friend bool operator==(CTimeSpan a, CTimeSpan b) noexcept { return a.m_timeSpan == b.m_timeSpan; }
    friend auto operator<=>(CTimeSpan a, CTimeSpan b) noexcept { return a.m_timeSpan <=> b.m_timeSpan; }

private:
    time_t m_timeSpan;
};

class CTime
{
public:
    static CTime WINAPI GetCurrentTime() noexcept;
    static BOOL WINAPI IsValidFILETIME(const FILETIME& fileTime) noexcept;

    CTime() noexcept : m_time(0) {}
    CTime(time_t time) noexcept : m_time(time) {}
    // Local time; nDST < 0 lets the time zone rules decide. Fields are
    // normalised as mktime does (31 April is 1 May); a year before 1900 or a
    // field far out of range throws CInvalidArgException.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);
    // A file time is UTC.
    CTime(const FILETIME& ft, int nDST = -1);

    CTime& operator=(time_t time) noexcept { m_time = time; return *this; }

    time_t GetTime() const noexcept { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const;

    // Null when the time cannot be broken down.
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    CString Format(LPCTSTR pszFormat) const;
    CString FormatGmt(LPCTSTR pszFormat) const;
    CString Format(UINT nFormatID) const;
    CString FormatGmt(UINT nFormatID) const;

    CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTimeSpan()); }
    CTimeSpan operator-(CTime time) const noexcept { return CTimeSpan(m_time - time.m_time); }
    CTime& operator+=(CTimeSpan span) noexcept { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) noexcept { m_time -= span.GetTimeSpan(); return *this; }
    friend bool operator==(CTime a, CTime b) noexcept { return a.m_time == b.m_time; }
    friend auto operator<=>(CTime a, CTime b) noexcept { return a.m_time <=> b.m_time; }

private:
    time_t m_time;
};

typedef double DATE;

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() noexcept : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) noexcept : m_span(dblSpanSrc), m_status(valid) {}
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;
    DateTimeSpanStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeSpanStatus status) noexcept { m_status = status; }

    double GetTotalDays() const noexcept { return m_span; }
    double GetTotalHours() const noexcept { return m_span * 24; }
    double GetTotalMinutes() const noexcept { return m_span * 24 * 60; }
    double GetTotalSeconds() const noexcept { return m_span * 24 * 60 * 60; }
    // Parts of the span rounded to whole seconds.
    LONG GetDays() const noexcept;
    LONG GetHours() const noexcept;
    LONG GetMinutes() const noexcept;
    LONG GetSeconds() const noexcept;

    COleDateTimeSpan operator+(const COleDateTimeSpan& span) const noexcept;
    COleDateTimeSpan operator-(const COleDateTimeSpan& span) const noexcept;
    COleDateTimeSpan operator-() const noexcept;
    friend bool operator==(const COleDateTimeSpan& a, const COleDateTimeSpan& b) noexcept
    {
        return a.m_status == b.m_status && a.m_span == b.m_span;
    }
    friend auto operator<=>(const COleDateTimeSpan& a, const COleDateTimeSpan& b) noexcept
    {
        return a.m_span <=> b.m_span;
    }

    double m_span;
    DateTimeSpanStatus m_status;
};

// Flags of COleDateTime::Format(DWORD).
#define VAR_TIMEVALUEONLY 0x00000001u
#define VAR_DATEVALUEONLY 0x00000002u

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    static COleDateTime WINAPI GetCurrentTime() noexcept;

    COleDateTime() noexcept : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc) noexcept;
    // Local time of a time_t, of a SYSTEMTIME as it stands, of a file time
    // (UTC, shown in local time).
    COleDateTime(time_t timeSrc) noexcept;
    COleDateTime(const SYSTEMTIME& systimeSrc) noexcept;
    COleDateTime(const FILETIME& filetimeSrc) noexcept;
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;

    COleDateTime& operator=(DATE dtSrc) noexcept;
    COleDateTime& operator=(time_t timeSrc) noexcept;
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc) noexcept;
    COleDateTime& operator=(const FILETIME& filetimeSrc) noexcept;

    // 0 on success; 1 with the status invalid for a date before the year
    // 100, after 9999 or a field out of range (no normalisation).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;
    int SetDate(int nYear, int nMonth, int nDay) noexcept;
    int SetTime(int nHour, int nMin, int nSec) noexcept;

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }

    // -1 (AFX_OLE_DATETIME_ERROR) for an invalid time.
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const noexcept;
    // 1 for 1 January.
    int GetDayOfYear() const noexcept;
    bool GetAsSystemTime(SYSTEMTIME& st) const noexcept;

    // strftime codes; an invalid time gives "Invalid DateTime", a null one "".
    CString Format(LPCTSTR pszFormat) const;
    CString Format(UINT nFormatID) const;
    // "M/D/YYYY h:mm:ss AM", without the time at midnight and without the
    // date on day 0, or only one of them with VAR_DATEVALUEONLY or
    // VAR_TIMEVALUEONLY. The flags come with a locale id (not used: the
    // text is always this one) because a lone number is a string id here.
    CString Format() const { return Format((DWORD)0, (DWORD)0); }
    CString Format(DWORD dwFlags, DWORD lcid) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const noexcept;
    COleDateTime operator-(const COleDateTimeSpan& span) const noexcept;
    COleDateTime& operator+=(const COleDateTimeSpan& span) noexcept { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) noexcept { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& date) const noexcept;

    // Ordered by the moment they stand for (days before 1899 count their
    // fraction forward).
    friend bool operator==(const COleDateTime& a, const COleDateTime& b) noexcept
    {
        return a.m_status == b.m_status && a.m_dt == b.m_dt;
    }
    friend bool operator<(const COleDateTime& a, const COleDateTime& b) noexcept;
    friend bool operator>(const COleDateTime& a, const COleDateTime& b) noexcept { return b < a; }
    friend bool operator<=(const COleDateTime& a, const COleDateTime& b) noexcept { return !(b < a); }
    friend bool operator>=(const COleDateTime& a, const COleDateTime& b) noexcept { return !(a < b); }

    DATE m_dt;
    DateTimeStatus m_status;
};

#define AFX_OLE_DATETIME_ERROR (-1)
