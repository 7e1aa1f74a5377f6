/*
 * Implements two kinds of point in time with their spans: a time_t count that goes through the C
 * library's calendar calls, and a DATE, a double counting days from 30 December 1899, carried with
 * a status. A DATE is turned into a linear day count before it is added to, subtracted or
 * compared, because its fraction runs the other way before day 0. Reading calendar fields goes
 * through Decompose, which checks the range and rounds to whole seconds; building from fields goes
 * through SetDateTime. Text formatting of both kinds meets in FormatTm, which first translates the
 * Windows format codes. CTime reports bad constructor fields by exception, while COleDateTime
 * records them in its status.
 */
#include "platform/afx/AfxTime.h"

#include "platform/afx/AfxException.h"
#include "platform/win32/WinTime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>

namespace kv_string {
// The C locale of the text formatting (AfxString.cpp).
locale_t CLocale();
} // namespace kv_string

namespace kv_time {

// Unix day number of 30 December 1899, day 0 of COleDateTime.
const LONGLONG g_llOleEpochDay = KvDaysFromCivil(1899, 12, 30);
// 1 January 100 and the last second of 31 December 9999.
constexpr double kMinDate = -657434.0;
// The fraction .99999 is 86399.136 seconds, which Decompose rounds to 23:59:59, so the upper limit
// cannot round over into the year 10000.
constexpr double kMaxDate = 2958465.99999;

// The Windows C library's strftime codes in the host's spelling.
std::string TranslateFormat(LPCTSTR pszFormat)
{
    // A null format is read as an empty one. The '#' flag becomes the "%-" prefix for numeric
    // codes, so "%#d" turns into "%-d" and 5 is shown without a leading zero.
    std::string strOut;
    for (const char* p = pszFormat ? pszFormat : ""; *p; ++p) {
        if (*p != '%') {
            strOut += *p;
            continue;
        }
        char c = *++p;
        bool bAlternate = false;
        if (c == '#') {
            bAlternate = true;
            c = *++p;
        }
        // The format ended right after '%' or "%#". Leaving the loop here drops the unfinished
        // code and keeps the loop's ++p from stepping past the terminator.
        if (!c)
            break;
        switch (c) {
        case 'c': strOut += bAlternate ? "%A, %B %-d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S"; break;
        case 'x': strOut += bAlternate ? "%A, %B %-d, %Y" : "%m/%d/%y"; break;
        case 'X': strOut += "%H:%M:%S"; break;
        case 'z':
        case 'Z': strOut += "%Z"; break;
        case 'd': case 'H': case 'I': case 'j': case 'm': case 'M': case 'S': case 'U': case 'w': case 'W':
        case 'y': case 'Y':
            strOut += bAlternate ? "%-" : "%";
            strOut += c;
            break;
        // Codes with no special spelling, "%%" among them, pass through unchanged, but a '#' in
        // front of them is dropped.
        default:
            strOut += '%';
            strOut += c;
            break;
        }
    }
    return strOut;
}

// Formats under the fixed C locale rather than the process locale. The appended blank makes every
// successful result at least one character long, so a return of 0 from strftime_l means that the
// buffer must grow; n - 1 then cuts the blank off again.
CString FormatTm(const struct tm& tmTime, LPCTSTR pszFormat)
{
    // A trailing blank tells an empty result from a buffer too small.
    std::string strFormat = TranslateFormat(pszFormat) + ' ';
    std::string strBuffer(256, '\0');
    for (;;) {
        size_t n = strftime_l(strBuffer.data(), strBuffer.size(), strFormat.c_str(), &tmTime, kv_string::CLocale());
        if (n > 0)
            return CString(strBuffer.data(), (int)n - 1);
        // Growth is by fours from 256 bytes, so the last attempt uses 4 MiB. After that the result
        // is an empty string instead of an endless loop.
        if (strBuffer.size() > (1u << 20))
            return CString();
        strBuffer.resize(strBuffer.size() * 4);
    }
}

// A DATE as a count of days that grows steadily: before day 0 the fraction
// of a DATE counts forward from the (negative) day.
double DateToLinear(double dt)
{
    // From day 0 on the two forms are the same. Before it, -1.25 means 06:00 on 29 December 1899:
    // the day is -1 and the fraction .25, so the linear value is -1 + 0.25 = -0.75.
    if (dt >= 0)
        return dt;
    double dDay = std::trunc(dt);
    return dDay + (dDay - dt);
}

// The inverse of DateToLinear: -0.75 has floor -1 and fraction .25, which gives -1.25 again. It
// must be floor here, since trunc would give day 0 for -0.75.
double LinearToDate(double dLinear)
{
    if (dLinear >= 0)
        return dLinear;
    double dDay = std::floor(dLinear);
    return dDay - (dLinear - dDay);
}

// Calendar fields counted as people count them: months and days from 1, nDayOfWeek from 1 for
// Sunday to 7 for Saturday, nDayOfYear from 1. Users of struct tm or SYSTEMTIME must shift those
// that start at 0 there.
struct Parts
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond, nDayOfWeek, nDayOfYear;
};

// Splits a DATE into its fields, or returns false and leaves parts unset.
bool Decompose(double dt, Parts& parts)
{
    // Written as a negated "in range" test so that a NaN, for which both comparisons are false, is
    // turned away too. The casts to integer below rely on this.
    if (!(dt >= kMinDate && dt <= kMaxDate))
        return false;
    double dLinear = DateToLinear(dt);
    // floor, not a plain cast, keeps the remaining fraction from 0 up to 1 for days before day 0
    // as well: linear -0.75 becomes day -1 and 21600 seconds, or 06:00.
    LONGLONG llDay = (LONGLONG)std::floor(dLinear);
    // To the nearest second, as the time is shown.
    LONGLONG llSeconds = std::llround((dLinear - (double)llDay) * 86400.0);
    // Rounding can reach a full day: 1.999999 leaves 86399.9136 seconds, which rounds to 86400 and
    // must become day 2 at 00:00:00, not hour 24.
    if (llSeconds >= 86400) {
        ++llDay;
        llSeconds -= 86400;
    }
    LONGLONG llUnixDay = llDay + g_llOleEpochDay;
    LONGLONG llYear;
    unsigned nMonth, nDay;
    KvCivilFromDays(llUnixDay, &llYear, &nMonth, &nDay);
    parts.nYear = (int)llYear;
    parts.nMonth = (int)nMonth;
    parts.nDay = (int)nDay;
    parts.nHour = (int)(llSeconds / 3600);
    parts.nMinute = (int)(llSeconds / 60 % 60);
    parts.nSecond = (int)(llSeconds % 60);
    // The remainder is -6 to 6 for days on either side of 1970, and adding 11 makes it positive
    // before the second % 7. Day 0 gives 11 % 7 + 1 = 5, Thursday; day -1 gives 10 % 7 + 1 = 4,
    // Wednesday.
    parts.nDayOfWeek = (int)(((llUnixDay % 7) + 11) % 7) + 1; // 1970-01-01 was a Thursday
    parts.nDayOfYear = (int)(llUnixDay - KvDaysFromCivil(llYear, 1, 1)) + 1;
    return true;
}

// Shared body of the COleDateTime field getters; the member pointer picks the field. The && order
// matters, as parts is filled only once Decompose has succeeded.
int PartOf(const COleDateTime& dt, int Parts::*pnField)
{
    Parts parts;
    return dt.GetStatus() == COleDateTime::valid && Decompose(dt.m_dt, parts) ? parts.*pnField : AFX_OLE_DATETIME_ERROR;
}

// Shifts the fields to struct tm's bases: years from 1900, and month, weekday and day of the year
// from 0.
struct tm TmOfParts(const Parts& parts)
{
    struct tm tmTime;
    std::memset(&tmTime, 0, sizeof tmTime);
    tmTime.tm_year = parts.nYear - 1900;
    tmTime.tm_mon = parts.nMonth - 1;
    tmTime.tm_mday = parts.nDay;
    tmTime.tm_hour = parts.nHour;
    tmTime.tm_min = parts.nMinute;
    tmTime.tm_sec = parts.nSecond;
    tmTime.tm_wday = parts.nDayOfWeek - 1;
    tmTime.tm_yday = parts.nDayOfYear - 1;
    // A DATE does not say whether daylight saving applied, so it is marked as unknown.
    tmTime.tm_isdst = -1;
    tmTime.tm_zone = "";
    return tmTime;
}

CString LoadFormat(UINT nFormatID)
{
    CString strFormat;
    strFormat.LoadString(nFormatID);
    return strFormat;
}

} // namespace kv_time

// ---- CTimeSpan

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
    : m_timeSpan(((time_t)lDays * 24 + nHours) * 3600 + (time_t)nMins * 60 + nSecs)
{
}

// Knows the codes %D, %H, %M, %S and %%; other codes are copied out with their percent sign. Days
// are not padded, the rest take at least two digits.
CString CTimeSpan::Format(LPCTSTR pszFormat) const
{
    CString str;
    for (const char* p = pszFormat ? pszFormat : ""; *p; ++p) {
        // A '%' at the very end is kept as text. The test of p[1] also keeps the switch from
        // moving on to the terminator.
        if (*p != '%' || !p[1]) {
            str += *p;
            continue;
        }
        switch (*++p) {
        case 'D': str.AppendFormat("%lld", (long long)GetDays()); break;
        case 'H': str.AppendFormat("%02ld", (long)GetHours()); break;
        case 'M': str.AppendFormat("%02ld", (long)GetMinutes()); break;
        case 'S': str.AppendFormat("%02ld", (long)GetSeconds()); break;
        case '%': str += '%'; break;
        default:
            str += '%';
            str += *p;
            break;
        }
    }
    return str;
}

// ---- CTime

CTime CTime::GetCurrentTime() noexcept
{
    return CTime(std::time(nullptr));
}

// Requires that the value converts and that its year, taken in UTC without a shift to local time,
// is 1900 or later.
BOOL CTime::IsValidFILETIME(const FILETIME& fileTime) noexcept
{
    SYSTEMTIME st;
    return FileTimeToSystemTime(&fileTime, &st) && st.wYear >= 1900;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    // Checks each field by itself, not the day against the month. 31 April passes, and mktime
    // carries it over to 1 May, whereas COleDateTime::SetDateTime refuses such a date.
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 || nMin < 0 ||
        nMin > 59 || nSec < 0 || nSec > 59)
        AfxThrowInvalidArgException();
    struct tm tmTime;
    std::memset(&tmTime, 0, sizeof tmTime);
    tmTime.tm_year = nYear - 1900;
    tmTime.tm_mon = nMonth - 1;
    tmTime.tm_mday = nDay;
    tmTime.tm_hour = nHour;
    tmTime.tm_min = nMin;
    tmTime.tm_sec = nSec;
    // A negative nDST lets the C library decide whether daylight saving applies; 0 means standard
    // time and a positive value daylight time.
    tmTime.tm_isdst = nDST < 0 ? -1 : nDST > 0;
    m_time = mktime(&tmTime);
    // mktime's failure value -1 is also the real time one second before the epoch, so a -1 that
    // comes with 31 December 1969 is accepted.
    if (m_time == (time_t)-1 && !(tmTime.tm_year == 69 && tmTime.tm_mon == 11 && tmTime.tm_mday == 31))
        AfxThrowInvalidArgException();
}

// Unpacks the DOS bit fields: 7 bits of years since 1980, 4 of month, 5 of day, then 5 of hour, 6
// of minute and 5 of seconds in steps of two. Date 0x5A21 gives 45, 1, 1, or 1 January 2025; time
// 0x6010 gives 12:00:32. A zero date has month 0 and therefore throws.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime(1980 + (wDosDate >> 9), (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11, (wDosTime >> 5) & 0x3F,
            (wDosTime & 0x1F) * 2, nDST)
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST) : m_time(0)
{
    // Dates before CTime's range stand for "no time", as the framework has it.
    if (st.wYear >= 1900)
        *this = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

CTime::CTime(const FILETIME& ft, int /*nDST*/) : m_time((time_t)KvFileTimeToUnixTime(ft))
{
}

// Fills the caller's structure and returns it, or returns null when ptm is null or the time cannot
// be broken down. The getters below turn that null into their own failure value.
struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    return ptm ? localtime_r(&m_time, ptm) : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    return ptm ? gmtime_r(&m_time, ptm) : nullptr;
}

int CTime::GetYear() const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? tmTime.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? tmTime.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? tmTime.tm_mday : 0;
}

// Failure is -1 here and for minutes and seconds, because 0 is a real value for them. Year, month,
// day and weekday can use 0.
int CTime::GetHour() const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? tmTime.tm_hour : -1;
}

int CTime::GetMinute() const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? tmTime.tm_min : -1;
}

int CTime::GetSecond() const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? tmTime.tm_sec : -1;
}

int CTime::GetDayOfWeek() const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? tmTime.tm_wday + 1 : 0;
}

// Gives local time. Years outside 1601 to 30827, the range of SYSTEMTIME, are refused before st is
// touched.
bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm tmTime;
    if (!GetLocalTm(&tmTime) || tmTime.tm_year + 1900 < 1601 || tmTime.tm_year + 1900 > 30827)
        return false;
    st.wYear = (WORD)(tmTime.tm_year + 1900);
    st.wMonth = (WORD)(tmTime.tm_mon + 1);
    st.wDayOfWeek = (WORD)tmTime.tm_wday;
    st.wDay = (WORD)tmTime.tm_mday;
    st.wHour = (WORD)tmTime.tm_hour;
    st.wMinute = (WORD)tmTime.tm_min;
    st.wSecond = (WORD)tmTime.tm_sec;
    st.wMilliseconds = 0;
    return true;
}

CString CTime::Format(LPCTSTR pszFormat) const
{
    struct tm tmTime;
    return GetLocalTm(&tmTime) ? kv_time::FormatTm(tmTime, pszFormat) : CString();
}

CString CTime::FormatGmt(LPCTSTR pszFormat) const
{
    struct tm tmTime;
    return GetGmtTm(&tmTime) ? kv_time::FormatTm(tmTime, pszFormat) : CString();
}

CString CTime::Format(UINT nFormatID) const
{
    return Format(kv_time::LoadFormat(nFormatID).GetString());
}

CString CTime::FormatGmt(UINT nFormatID) const
{
    return FormatGmt(kv_time::LoadFormat(nFormatID).GetString());
}

// ---- COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

// Parts beyond their usual range carry over by themselves: 0 days and 36 hours are stored as 1.5.
void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
{
    m_span = lDays + (nHours + (nMins + nSecs / 60.0) / 60.0) / 24.0;
    m_status = valid;
}

// Rounds to whole seconds before dividing, since a fraction such as 1/86400 has no exact double
// and truncation could lose a second. Division goes toward zero, so a span of -1.5 days reads as
// -1 day and -12 hours.
LONG COleDateTimeSpan::GetDays() const noexcept
{
    return (LONG)(std::llround(GetTotalSeconds()) / 86400);
}

LONG COleDateTimeSpan::GetHours() const noexcept
{
    return (LONG)(std::llround(GetTotalSeconds()) / 3600 % 24);
}

LONG COleDateTimeSpan::GetMinutes() const noexcept
{
    return (LONG)(std::llround(GetTotalSeconds()) / 60 % 60);
}

LONG COleDateTimeSpan::GetSeconds() const noexcept
{
    return (LONG)(std::llround(GetTotalSeconds()) % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& span) const noexcept
{
    COleDateTimeSpan result(m_span + span.m_span);
    // A status other than valid survives the sum; if both spans have one, the left one wins.
    if (m_status != valid || span.m_status != valid)
        result.m_status = m_status != valid ? m_status : span.m_status;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& span) const noexcept
{
    return *this + -span;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const noexcept
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

// ---- COleDateTime

COleDateTime COleDateTime::GetCurrentTime() noexcept
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return COleDateTime(st);
}

COleDateTime::COleDateTime(DATE dtSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = dtSrc;
}

COleDateTime::COleDateTime(time_t timeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = timeSrc;
}

COleDateTime::COleDateTime(const SYSTEMTIME& systimeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = systimeSrc;
}

COleDateTime::COleDateTime(const FILETIME& filetimeSrc) noexcept : m_dt(0), m_status(valid)
{
    *this = filetimeSrc;
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
    : m_dt(0), m_status(valid)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

// An out-of-range number stays in m_dt and only the status turns invalid, unlike the other
// assignments, which reset m_dt to 0. A NaN fails both comparisons and is invalid as well.
COleDateTime& COleDateTime::operator=(DATE dtSrc) noexcept
{
    m_dt = dtSrc;
    m_status = dtSrc >= kv_time::kMinDate && dtSrc <= kv_time::kMaxDate ? valid : invalid;
    return *this;
}

// The time is stored as local calendar fields, so the resulting DATE carries no trace of its time
// zone.
COleDateTime& COleDateTime::operator=(time_t timeSrc) noexcept
{
    struct tm tmTime;
    if (!localtime_r(&timeSrc, &tmTime)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    SetDateTime(tmTime.tm_year + 1900, tmTime.tm_mon + 1, tmTime.tm_mday, tmTime.tm_hour, tmTime.tm_min,
                tmTime.tm_sec);
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc) noexcept
{
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour, systimeSrc.wMinute,
                systimeSrc.wSecond);
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc) noexcept
{
    FILETIME ftLocal;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&filetimeSrc, &ftLocal) || !FileTimeToSystemTime(&ftLocal, &st)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    return *this = st;
}

// Returns 0 on success and 1 for an impossible date or time, in which case the former value is
// lost and the status is invalid.
int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept
{
    LONGLONG llYear;
    unsigned nCheckMonth = 0, nCheckDay = 0;
    bool bValid = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31 &&
                  nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 && nSec >= 0 && nSec <= 59;
    LONGLONG llDay = 0;
    // The day conversion runs only on fields already in range, which also makes the casts to
    // unsigned harmless for negative input.
    if (bValid) {
        llDay = KvDaysFromCivil(nYear, (unsigned)nMonth, (unsigned)nDay);
        // 31 April comes back as 1 May: not a date.
        KvCivilFromDays(llDay, &llYear, &nCheckMonth, &nCheckDay);
        bValid = (int)nCheckMonth == nMonth && (int)nCheckDay == nDay;
    }
    if (!bValid) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    double dTime = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    // Day and time are added on the linear scale and then converted. 06:00 on 29 December 1899 is
    // -1 + 0.25 = -0.75, stored as -1.25.
    m_dt = kv_time::LinearToDate((double)(llDay - kv_time::g_llOleEpochDay) + dTime);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) noexcept
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

// Replaces the whole value, so a date held before is not kept.
int COleDateTime::SetTime(int nHour, int nMin, int nSec) noexcept
{
    // The time of day alone stands on day 0, 30 December 1899.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

int COleDateTime::GetYear() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nYear);
}

int COleDateTime::GetMonth() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nMonth);
}

int COleDateTime::GetDay() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nDay);
}

// Day and hour come from the same rounding: at 23:59:59.6 this gives 0 and GetDay gives the
// following day.
int COleDateTime::GetHour() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nHour);
}

int COleDateTime::GetMinute() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nMinute);
}

int COleDateTime::GetSecond() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nSecond);
}

int COleDateTime::GetDayOfWeek() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nDayOfWeek);
}

int COleDateTime::GetDayOfYear() const noexcept
{
    return kv_time::PartOf(*this, &kv_time::Parts::nDayOfYear);
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const noexcept
{
    kv_time::Parts parts;
    if (m_status != valid || !kv_time::Decompose(m_dt, parts))
        return false;
    st.wYear = (WORD)parts.nYear;
    st.wMonth = (WORD)parts.nMonth;
    // SYSTEMTIME counts weekdays from 0 for Sunday, Parts from 1.
    st.wDayOfWeek = (WORD)(parts.nDayOfWeek - 1);
    st.wDay = (WORD)parts.nDay;
    st.wHour = (WORD)parts.nHour;
    st.wMinute = (WORD)parts.nMinute;
    st.wSecond = (WORD)parts.nSecond;
    st.wMilliseconds = 0;
    return true;
}

// A null value formats as empty text and an invalid one as a fixed message, so callers get a
// string in either case.
CString COleDateTime::Format(LPCTSTR pszFormat) const
{
    if (m_status == null)
        return CString();
    kv_time::Parts parts;
    if (m_status != valid || !kv_time::Decompose(m_dt, parts))
        return CString("Invalid DateTime");
    return kv_time::FormatTm(kv_time::TmOfParts(parts), pszFormat);
}

CString COleDateTime::Format(UINT nFormatID) const
{
    return Format(kv_time::LoadFormat(nFormatID).GetString());
}

CString COleDateTime::Format(DWORD dwFlags, DWORD /*lcid*/) const
{
    if (m_status == null)
        return CString();
    kv_time::Parts parts;
    if (m_status != valid || !kv_time::Decompose(m_dt, parts))
        return CString("Invalid DateTime");
    const bool bMidnight = parts.nHour == 0 && parts.nMinute == 0 && parts.nSecond == 0;
    const bool bDayZero = parts.nYear == 1899 && parts.nMonth == 12 && parts.nDay == 30;
    // Without flags, the part that carries no information is left out: an ordinary date at
    // midnight shows the date alone, and day 0 at 06:00 the time alone. Day 0 at midnight still
    // shows 12/30/1899, so the text is not empty. Each flag forces its own part and suppresses the
    // other; both together give an empty string.
    bool bDate = !(dwFlags & VAR_TIMEVALUEONLY) && (!bDayZero || (dwFlags & VAR_DATEVALUEONLY) || bMidnight);
    bool bTime = !(dwFlags & VAR_DATEVALUEONLY) && (!bMidnight || (dwFlags & VAR_TIMEVALUEONLY));
    CString str;
    if (bDate)
        str.Format("%d/%d/%d", parts.nMonth, parts.nDay, parts.nYear);
    if (bTime) {
        // Hours 0 and 12 both show as 12, told apart by AM and PM; 13 shows as 1 PM.
        int nHour12 = parts.nHour % 12 == 0 ? 12 : parts.nHour % 12;
        str.AppendFormat("%s%d:%02d:%02d %s", bDate ? " " : "", nHour12, parts.nMinute, parts.nSecond,
                         parts.nHour < 12 ? "AM" : "PM");
    }
    return str;
}

// Adds on the linear scale: -1.25 plus half a day is -0.75 + 0.5 = -0.25, stored as -1.75, 18:00
// on the same day. Adding to the raw DATE would give -0.75 instead. A sum outside the date range
// becomes invalid through the DATE constructor.
COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const noexcept
{
    COleDateTime result(kv_time::LinearToDate(kv_time::DateToLinear(m_dt) + span.m_span));
    // A null or invalid date keeps its own status, whatever the span's; a span that is not valid
    // makes a valid date's result invalid.
    if (m_status != valid)
        result.m_status = m_status;
    else if (span.m_status != COleDateTimeSpan::valid)
        result.m_status = invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const noexcept
{
    return *this + -span;
}

// The linear difference is the time elapsed, also across day 0. The span is invalid if either date
// is not valid.
COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const noexcept
{
    COleDateTimeSpan span(kv_time::DateToLinear(m_dt) - kv_time::DateToLinear(date.m_dt));
    if (m_status != valid || date.m_status != valid)
        span.m_status = COleDateTimeSpan::invalid;
    return span;
}

// Raw DATEs would sort the hours of a day before day 0 backwards: 18:00 is -1.75 and 06:00 is
// -1.25, but their linear values -0.25 and -0.75 are in the right order. The status takes no part
// in the comparison.
bool operator<(const COleDateTime& a, const COleDateTime& b) noexcept
{
    return kv_time::DateToLinear(a.m_dt) < kv_time::DateToLinear(b.m_dt);
}
