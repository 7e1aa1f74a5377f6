/*
 * Wraps nlohmann::json behind value, object and array types that speak wide strings, while the
 * stored text and keys are UTF-8. Each wrapper owns its Impl, and what goes into or comes out of a
 * container is a copy, so changing a fetched element leaves the container as it was until the
 * element is set again. Typed getters throw std::invalid_argument on a mismatch rather than
 * convert between kinds; Parse reports bad text as a CKvHResultError instead.
 */
#include "platform/winrt/Json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/afx/AfxCodePage.h"
#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtXaml.h"

namespace kvjson
{
// Takes each wchar_t as one whole code point and picks the sequence length by its size. For
// example 0x20AC falls in the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82
// AC.
std::string strUtf8(const std::wstring& str)
{
    std::string out;
    for (wchar_t wc : str)
    {
        const char32_t c = (char32_t)wc;
        if (c < 0x80)
            out += (char)c;
        else if (c < 0x800)
        {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += (char)(0xE0 | (c >> 12));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
        else
        {
            out += (char)(0xF0 | (c >> 18));
            out += (char)(0x80 | ((c >> 12) & 0x3F));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Reverses strUtf8: the lead byte gives the count of following bytes and the top bits, and each
// following byte adds six more. E2 82 AC starts as 2, becomes 0x82, then 0x20AC. Malformed input
// is not rejected.
std::wstring strWide(const std::string& str)
{
    std::wstring out;
    for (size_t i = 0; i < str.size();)
    {
        const unsigned char c = (unsigned char)str[i];
        char32_t cp = c;
        int nMore = 0;
        if (c >= 0xF0) { cp = c & 0x07; nMore = 3; }
        else if (c >= 0xE0) { cp = c & 0x0F; nMore = 2; }
        else if (c >= 0xC0) { cp = c & 0x1F; nMore = 1; }
        ++i;
        // The size check ends a sequence cut off by the end of the string with the bits gathered
        // so far.
        for (int k = 0; k < nMore && i < str.size(); ++k, ++i)
            cp = (cp << 6) | ((unsigned char)str[i] & 0x3F);
        out += (wchar_t)cp;
    }
    return out;
}
} // namespace kvjson

struct JsonValue::Impl
{
    // Default-constructed, this is JSON null, which is what CreateNullValue relies on.
    nlohmann::json j;
};

struct JsonObject::Impl
{
    // Starts as an empty object, not null, so an object with no members stringifies as {}.
    nlohmann::json j = nlohmann::json::object();
};

struct JsonArray::Impl
{
    nlohmann::json j = nlohmann::json::array();
};

JsonArray::JsonArray() : m_pImpl(std::make_unique<Impl>()) {}
JsonArray::JsonArray(const JsonArray& other) : m_pImpl(std::make_unique<Impl>(*other.m_pImpl)) {}
JsonArray& JsonArray::operator=(const JsonArray& other)
{
    *m_pImpl = *other.m_pImpl;
    return *this;
}
JsonArray::~JsonArray() = default;

// Adds exactly one element, even when the value is itself an array, which then stays nested.
void JsonArray::Append(const JsonValue& value) { m_pImpl->j.push_back(value.impl().j); }
unsigned JsonArray::Size() const { return (unsigned)m_pImpl->j.size(); }

JsonValue JsonArray::GetAt(unsigned nIndex) const
{
    if (nIndex >= m_pImpl->j.size())
        throw std::out_of_range("JsonArray index");
    auto p = std::make_unique<JsonValue::Impl>();
    p->j = m_pImpl->j[nIndex];
    return JsonValue(std::move(p));
}

JsonValue JsonValue::CreateArrayValue(const JsonArray& array)
{
    auto p = std::make_unique<Impl>();
    p->j = array.m_pImpl->j;
    return JsonValue(std::move(p));
}

// The check keeps the rule that a JsonArray's Impl always holds a JSON array.
JsonArray JsonValue::GetArray() const
{
    if (!m_pImpl->j.is_array())
        throw std::invalid_argument("JSON value is no array");
    JsonArray result;
    result.m_pImpl->j = m_pImpl->j;
    return result;
}

JsonValue::JsonValue() : m_pImpl(std::make_unique<Impl>()) {}
JsonValue::JsonValue(std::unique_ptr<Impl> pImpl) : m_pImpl(std::move(pImpl)) {}
JsonValue::JsonValue(const JsonValue& other) : m_pImpl(std::make_unique<Impl>(*other.m_pImpl)) {}
JsonValue& JsonValue::operator=(const JsonValue& other)
{
    *m_pImpl = *other.m_pImpl;
    return *this;
}
JsonValue::~JsonValue() = default;

JsonValue JsonValue::CreateNullValue() { return JsonValue(); }

JsonValue JsonValue::CreateBooleanValue(bool b)
{
    auto p = std::make_unique<Impl>();
    p->j = b;
    return JsonValue(std::move(p));
}

// The number is stored as floating point, so 3 is written out as 3.0; NaN and infinities are
// written as null.
JsonValue JsonValue::CreateNumberValue(double d)
{
    auto p = std::make_unique<Impl>();
    p->j = d;
    return JsonValue(std::move(p));
}

JsonValue JsonValue::CreateStringValue(const std::wstring& str)
{
    auto p = std::make_unique<Impl>();
    p->j = kvjson::strUtf8(str);
    return JsonValue(std::move(p));
}

// Narrow text is converted by KvToUtf8 rather than strUtf8, but it is stored in the same form, so
// GetString reads both alike.
JsonValue JsonValue::CreateStringValue(const CString& str)
{
    auto p = std::make_unique<Impl>();
    p->j = KvToUtf8((LPCSTR)str);
    return JsonValue(std::move(p));
}

JsonValueType JsonValue::ValueType() const
{
    const auto& j = m_pImpl->j;
    if (j.is_boolean()) return JsonValueType::Boolean;
    if (j.is_number()) return JsonValueType::Number;
    if (j.is_string()) return JsonValueType::String;
    if (j.is_array()) return JsonValueType::Array;
    if (j.is_object()) return JsonValueType::Object;
    // Whatever matched no kind above is reported as Null.
    return JsonValueType::Null;
}

bool JsonValue::GetBoolean() const
{
    if (!m_pImpl->j.is_boolean())
        throw std::invalid_argument("JSON value is not a boolean");
    return m_pImpl->j.get<bool>();
}

// Parsed integers count as numbers too and are converted to double, so those beyond 2^53 may lose
// precision.
double JsonValue::GetNumber() const
{
    if (!m_pImpl->j.is_number())
        throw std::invalid_argument("JSON value is not a number");
    return m_pImpl->j.get<double>();
}

std::wstring JsonValue::GetString() const
{
    if (!m_pImpl->j.is_string())
        throw std::invalid_argument("JSON value is not a string");
    return kvjson::strWide(m_pImpl->j.get<std::string>());
}

JsonObject::JsonObject() : m_pImpl(std::make_unique<Impl>()) {}
JsonObject::JsonObject(const JsonObject& other) : m_pImpl(std::make_unique<Impl>(*other.m_pImpl)) {}
JsonObject& JsonObject::operator=(const JsonObject& other)
{
    *m_pImpl = *other.m_pImpl;
    return *this;
}
JsonObject::~JsonObject() = default;

// Adds the member, or replaces the value if the name is already there.
void JsonObject::SetNamedValue(const std::wstring& strName, const JsonValue& value)
{
    m_pImpl->j[kvjson::strUtf8(strName)] = value.impl().j;
}

bool JsonObject::HasKey(const std::wstring& strName) const
{
    return m_pImpl->j.contains(kvjson::strUtf8(strName));
}

JsonValue JsonObject::GetNamedValue(const std::wstring& strName) const
{
    const auto it = m_pImpl->j.find(kvjson::strUtf8(strName));
    if (it == m_pImpl->j.end())
        throw std::invalid_argument("JSON object has no such key");
    auto p = std::make_unique<JsonValue::Impl>();
    p->j = *it;
    return JsonValue(std::move(p));
}

double JsonObject::GetNamedNumber(const std::wstring& strName) const
{
    return GetNamedValue(strName).GetNumber();
}

bool JsonObject::GetNamedBoolean(const std::wstring& strName) const
{
    return GetNamedValue(strName).GetBoolean();
}

std::wstring JsonObject::GetNamedString(const std::wstring& strName) const
{
    return GetNamedValue(strName).GetString();
}

// Returns false when there was no such key, which is not an error here.
bool JsonObject::Remove(const std::wstring& strName)
{
    return m_pImpl->j.erase(kvjson::strUtf8(strName)) > 0;
}

unsigned JsonObject::Size() const { return (unsigned)m_pImpl->j.size(); }

// Compact text with no added whitespace; members come out sorted by their UTF-8 key, not in the
// order they were set.
std::wstring JsonObject::Stringify() const { return kvjson::strWide(m_pImpl->j.dump()); }

// Accepts only text whose top level is an object, so "[1]" fails although it is valid JSON. On
// failure the result keeps its former content.
bool JsonObject::TryParse(const std::wstring& strText, JsonObject& result)
{
    // The false turns parse exceptions off; bad text yields a discarded value, which is tested
    // next.
    nlohmann::json j = nlohmann::json::parse(kvjson::strUtf8(strText), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return false;
    result.m_pImpl->j = std::move(j);
    return true;
}

JsonObject JsonObject::Parse(const std::wstring& strText)
{
    JsonObject result;
    if (!TryParse(strText, result))
        throw CKvHResultError(WEB_E_INVALID_JSON_STRING);
    return result;
}

// The default stands in only for a missing key: a member that is present but null comes back as
// null.
JsonValue JsonObject::GetNamedValue(const std::wstring& strName, const JsonValue& defaultValue) const
{
    return HasKey(strName) ? GetNamedValue(strName) : defaultValue;
}

// A member that is present but no array still throws from GetArray; the default does not cover it.
JsonArray JsonObject::GetNamedArray(const std::wstring& strName, const JsonArray& defaultValue) const
{
    return HasKey(strName) ? GetNamedValue(strName).GetArray() : defaultValue;
}

// Copies the object by writing it out and parsing it again, so the copy holds what the text can
// carry: a NaN member arrives as null.
JsonValue JsonValue::CreateObjectValue(const JsonObject& object)
{
    auto p = std::make_unique<Impl>();
    p->j = nlohmann::json::parse(kvjson::strUtf8(object.Stringify()));
    return JsonValue(std::move(p));
}

JsonObject JsonValue::GetObject() const
{
    if (!m_pImpl->j.is_object())
        throw std::invalid_argument("JSON value is no object");
    return JsonObject::Parse(kvjson::strWide(m_pImpl->j.dump()));
}

double JsonArray::GetNumberAt(unsigned nIndex) const { return GetAt(nIndex).GetNumber(); }
bool JsonArray::GetBooleanAt(unsigned nIndex) const { return GetAt(nIndex).GetBoolean(); }
std::wstring JsonArray::GetStringAt(unsigned nIndex) const { return GetAt(nIndex).GetString(); }
void JsonArray::Clear() { m_pImpl->j = nlohmann::json::array(); }

void JsonArray::RemoveAt(unsigned nIndex)
{
    // Checked first because erasing at or past the end iterator is invalid. After a removal the
    // later elements move down by one index.
    if (nIndex >= m_pImpl->j.size())
        throw std::out_of_range("JsonArray::RemoveAt");
    m_pImpl->j.erase(m_pImpl->j.begin() + nIndex);
}
