/*
 * Converts between text, numbers and JSON values for property data. Text is read by rules of its
 * own that do not depend on the locale, and the opt functions turn both a missing key and a value
 * of the wrong type into an empty optional. The type id and the common title and count are read
 * through these same functions.
 */
#include "xamlcontrols/PropertiesJson.h"

#include "platform/winrt/WinRtActivation.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <stdexcept>
#include <system_error>

namespace QelBrelXamlControls {

const wchar_t* const kKeyObjTypeId = L"$VAR_OBJ_TYPEID";
const wchar_t* const kKeyObjType = L"$VAR_OBJ_TYPE";
const wchar_t* const kKeyNumObjects = L"$VAR_NUM_OBJECTS";

std::wstring strNumberText(double d)
{
    char sz[64];
    // Writes the shortest text that reads back as the same double, so 0.1 becomes "0.1". That
    // never needs more than 64 characters, so the error code is not looked at.
    const std::to_chars_result r = std::to_chars(sz, sz + sizeof(sz), d);
    return std::wstring(sz, r.ptr);
}

std::wstring strIntegerText(long long n) { return std::to_wstring(n); }

namespace {

// Reads the unsigned start of s (after any sign); false when nothing forms
// a number, with bRange set when the value lies beyond a double.
bool bReadUnsigned(const std::string& s, double& d, bool& bRange)
{
    bRange = false;
    const char* p = s.data();
    const char* pEnd = p + s.size();
    // The caller has already taken one sign off. from_chars would itself accept a minus, so
    // without this test "--5" would be read as a number.
    if (p == pEnd || *p == '+' || *p == '-')
        return false;
    // from_chars does not know the "0x" prefix, so it is skipped by hand: "0x1F" gives 31.
    if (pEnd - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        const std::from_chars_result r = std::from_chars(p + 2, pEnd, d, std::chars_format::hex);
        if (r.ec == std::errc::result_out_of_range) {
            bRange = true;
            return false;
        }
        if (r.ec == std::errc())
            return true;
        // "0x" without hex digits is the number 0 followed by other text.
    }
    // Reading stops at the first character that does not fit, and the rest is ignored: "12.5 mm"
    // gives 12.5. The words "inf" and "nan" are accepted too, so the result need not be finite.
    const std::from_chars_result r = std::from_chars(p, pEnd, d, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        bRange = true;
        return false;
    }
    return r.ec == std::errc();
}

} // namespace

// Skips leading white space, takes one sign and reads the rest as decimal or hex, so " -0x10"
// gives -16. The decimal sign is always a point: "12,5" gives 12. Throws out_of_range for a value
// such as "1e999" and invalid_argument when no number is found.
double dTextToNumber(const std::wstring& strText)
{
    size_t i = 0;
    while (i < strText.size() && std::iswspace(wint_t(strText[i])))
        ++i;
    // Only ASCII can form a number; the first other character ends it.
    std::string s;
    for (; i < strText.size() && strText[i] > 0 && strText[i] < 0x80; ++i)
        s += char(strText[i]);
    bool bNegative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        bNegative = s[0] == '-';
        s.erase(0, 1);
    }
    double d = 0;
    bool bRange = false;
    if (!bReadUnsigned(s, d, bRange)) {
        if (bRange)
            throw std::out_of_range("number out of range");
        throw std::invalid_argument("no number");
    }
    return bNegative ? -d : d;
}

// The same reading without exceptions; on failure dValue keeps what it held before.
bool bTextToNumber(const std::wstring& strText, double& dValue)
{
    try {
        dValue = dTextToNumber(strText);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Drops the fraction towards zero, so -2.7 gives -2. The value must be finite and fit a long long,
// or the cast is undefined.
long long nTruncate(double d) { return static_cast<long long>(std::trunc(d)); }
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The same limits hold for the value.
long long nRound(double d) { return static_cast<long long>(std::round(d)); }

std::optional<double> optNumber(const JsonObject& obj, const std::wstring& strKey)
{
    // The null default stands in for a missing key and then fails the type test like any other
    // non-number. Text such as "5" is not converted.
    const JsonValue v = obj.GetNamedValue(strKey, JsonValue::CreateNullValue());
    if (v.ValueType() != JsonValueType::Number)
        return std::nullopt;
    return v.GetNumber();
}

std::optional<bool> optBoolean(const JsonObject& obj, const std::wstring& strKey)
{
    const JsonValue v = obj.GetNamedValue(strKey, JsonValue::CreateNullValue());
    if (v.ValueType() != JsonValueType::Boolean)
        return std::nullopt;
    return v.GetBoolean();
}

std::optional<std::wstring> optString(const JsonObject& obj, const std::wstring& strKey)
{
    const JsonValue v = obj.GetNamedValue(strKey, JsonValue::CreateNullValue());
    if (v.ValueType() != JsonValueType::String)
        return std::nullopt;
    return v.GetString();
}

void vSetNumber(JsonObject& obj, const std::wstring& strKey, double d)
{
    obj.SetNamedValue(strKey, JsonValue::CreateNumberValue(d));
}

void vSetBoolean(JsonObject& obj, const std::wstring& strKey, bool b)
{
    obj.SetNamedValue(strKey, JsonValue::CreateBooleanValue(b));
}

void vSetString(JsonObject& obj, const std::wstring& strKey, const std::wstring& str)
{
    obj.SetNamedValue(strKey, JsonValue::CreateStringValue(str));
}

std::optional<int> optTypeId(const JsonObject& obj)
{
    const std::optional<double> d = optNumber(obj, kKeyObjTypeId);
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return int(nTruncate(*d));
}

// The two labels treat a missing key differently: the title is emptied, while the count keeps the
// text it had. A count of 3 shows as "(3)".
void vShowCommonKeys(const JsonObject& obj, IKvXamlElement* pTitle, IKvXamlElement* pCount)
{
    if (pTitle)
        pTitle->SetText(optString(obj, kKeyObjType).value_or(std::wstring()));
    if (pCount)
        if (const std::optional<double> d = optNumber(obj, kKeyNumObjects); d && std::isfinite(*d))
            pCount->SetText(L"(" + strIntegerText(nTruncate(*d)) + L")");
}

} // namespace QelBrelXamlControls
