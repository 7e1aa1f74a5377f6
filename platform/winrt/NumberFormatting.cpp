/*
 * Rounds doubles to multiples of an increment and turns them into decimal text and back.
 * FormatDouble runs the value through the attached rounder first, if there is one, and then builds
 * the text by hand: digits, padding, grouping, sign and point. Its settings are not fields but
 * element properties, read through GetValue at each use, so they may be held as typed values or as
 * text. ParseDouble goes the other way and does no rounding.
 */
#include "platform/winrt/NumberFormatting.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

void IncrementNumberRounder::Increment(double dIncrement)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // increments; RoundDouble divides by this value.
    if (!(dIncrement > 0) || !std::isfinite(dIncrement))
        throw std::invalid_argument("increment");
    m_dIncrement = dIncrement;
}

void IncrementNumberRounder::SetRoundingAlgorithm(RoundingAlgorithm algorithm)
{
    // The range test refuses integers cast to the enum that match no enumerator.
    if (algorithm == RoundingAlgorithm::None || int(algorithm) < 0 || int(algorithm) > int(RoundingAlgorithm::RoundHalfToOdd))
        throw std::invalid_argument("rounding algorithm");
    m_algorithm = algorithm;
}

double IncrementNumberRounder::RoundDouble(double dValue) const
{
    if (!std::isfinite(dValue))
        return dValue;
    // The value in increments, taken as the decimal it was written as: 0.125
    // in steps of 0.01 is 12.5 steps, although the division gives a shade
    // less.
    double q = dValue / m_dIncrement;
    // The tolerance grows with the step count because division error is relative: 1.25e-8 at 12.5
    // steps, and never below 1e-9.
    const double dTolerance = 1e-9 * std::max(1.0, std::fabs(q));
    const double dNearest = std::round(q);
    const double dHalf = std::floor(q) + 0.5;
    if (std::fabs(q - dNearest) < dTolerance)
        q = dNearest;
    else if (std::fabs(q - dHalf) < dTolerance)
        q = dHalf;
    // A whole number of steps has equal floor and ceiling and skips the switch, so no algorithm
    // moves a value already on a multiple.
    const double dFloor = std::floor(q), dCeil = std::ceil(q);
    double n = q;
    if (dFloor != dCeil) {
        // The exact comparison works because a near-half was set to exactly floor + 0.5 above.
        const bool bHalf = q - dFloor == 0.5;
        const bool bPositive = q > 0;
        using R = RoundingAlgorithm;
        switch (m_algorithm) {
        case R::RoundDown: n = dFloor; break;
        case R::RoundUp: n = dCeil; break;
        case R::RoundTowardsZero: n = bPositive ? dFloor : dCeil; break;
        case R::RoundAwayFromZero: n = bPositive ? dCeil : dFloor; break;
        default:
            // The half algorithms differ only at a tie; everything else goes to the nearest step.
            if (!bHalf) {
                n = std::round(q);
                break;
            }
            switch (m_algorithm) {
            case R::RoundHalfDown: n = dFloor; break;
            case R::RoundHalfUp: n = dCeil; break;
            case R::RoundHalfTowardsZero: n = bPositive ? dFloor : dCeil; break;
            // At -2.5 steps the floor is -3, whose remainder is -1, so the even choice is the
            // ceiling, -2.
            case R::RoundHalfToEven: n = std::fmod(dFloor, 2) == 0 ? dFloor : dCeil; break;
            case R::RoundHalfToOdd: n = std::fmod(dFloor, 2) != 0 ? dFloor : dCeil; break;
            default: n = bPositive ? dCeil : dFloor; break;
            }
        }
    }
    // An increment below one that divides one evenly: divide by its
    // reciprocal, which leaves no binary remainder (12 steps of 0.01 give
    // 0.12, not 0.12000000000000001).
    const double dSteps = 1 / m_dIncrement;
    if (m_dIncrement < 1 && std::fabs(dSteps - std::round(dSteps)) < 1e-9 * dSteps)
        return n / std::round(dSteps);
    return n * m_dIncrement;
}

// A number is truncated to int and text is read in base 10; an unset property or empty text gives
// the default.
int DecimalFormatter::nSetting(const wchar_t* pszName, int nDefault) const
{
    const KvXamlValue& v = GetValue(pszName);
    if (const double* p = std::get_if<double>(&v))
        return int(*p);
    if (const std::wstring* p = std::get_if<std::wstring>(&v))
        if (!p->empty())
            return int(std::wcstol(p->c_str(), nullptr, 10));
    return nDefault;
}

int DecimalFormatter::IntegerDigits() const { return nSetting(L"IntegerDigits", 1); }
int DecimalFormatter::FractionDigits() const { return nSetting(L"FractionDigits", 0); }

bool DecimalFormatter::bSetting(const wchar_t* pszName) const
{
    const KvXamlValue& v = GetValue(pszName);
    if (const bool* p = std::get_if<bool>(&v))
        return *p;
    const std::wstring* p = std::get_if<std::wstring>(&v);
    return p && (*p == L"True" || *p == L"true");
}

bool DecimalFormatter::IsGrouped() const { return bSetting(L"IsGrouped"); }
bool DecimalFormatter::IsDecimalPointAlwaysDisplayed() const { return bSetting(L"IsDecimalPointAlwaysDisplayed"); }

std::wstring DecimalFormatter::FormatDouble(double dValue) const
{
    if (m_pRounder)
        dValue = m_pRounder->RoundDouble(dValue);
    if (std::isnan(dValue))
        return L"NaN";
    if (std::isinf(dValue))
        return dValue < 0 ? L"-∞" : L"∞";
    // Fixed notation of the largest double needs 309 digits, and tiny values need a long run of
    // zeros, hence the large buffer.
    char sz[400];
    const auto r = std::to_chars(sz, sz + sizeof(sz), std::fabs(dValue), std::chars_format::fixed);
    std::string s(sz, r.ptr);
    const size_t nPoint = s.find('.');
    std::string strInt = nPoint == std::string::npos ? s : s.substr(0, nPoint);
    std::string strFrac = nPoint == std::string::npos ? std::string() : s.substr(nPoint + 1);
    // With IntegerDigits 0, 0.5 becomes ".5", while a plain 0 keeps its digit so that the text is
    // not empty.
    if (strInt == "0" && IntegerDigits() == 0 && !strFrac.empty())
        strInt.clear();
    while (int(strInt.size()) < IntegerDigits())
        strInt.insert(0, 1, '0');
    // This only pads: 1.5 with FractionDigits 2 gives "1.50", but 1.234 keeps all three digits
    // unless the rounder cut them.
    while (int(strFrac.size()) < FractionDigits())
        strFrac += '0';
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    if (IsGrouped())
        for (int i = int(strInt.size()) - 3; i > 0; i -= 3)
            strInt.insert(size_t(i), 1, ',');
    // The sign comes from the rounded value, so -0.4 rounded to a whole step of 1 prints "0", not
    // "-0".
    std::string out = dValue < 0 ? "-" : "";
    out += strInt;
    if (!strFrac.empty() || IsDecimalPointAlwaysDisplayed())
        out += "." + strFrac;
    return std::wstring(out.begin(), out.end());
}

std::optional<double> DecimalFormatter::ParseDouble(const std::wstring& strText) const
{
    std::string s;
    for (wchar_t c : strText) {
        // Commas are dropped wherever they stand, without checking the group size.
        if (c == L',')
            continue;
        if (c > 0x7F)
            return std::nullopt;
        s += char(c);
    }
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    if (b == std::string::npos)
        return std::nullopt;
    s = s.substr(b, e - b + 1);
    const char* pBegin = s.c_str();
    // std::from_chars takes no leading plus sign, so it is skipped here.
    if (*pBegin == '+')
        ++pBegin;
    double d = 0;
    const auto r = std::from_chars(pBegin, s.c_str() + s.size(), d, std::chars_format::fixed);
    // The number must reach the end of the trimmed text; "12 kg" stops after 12 and is refused.
    if (r.ec != std::errc() || r.ptr != s.c_str() + s.size())
        return std::nullopt;
    return d;
}
