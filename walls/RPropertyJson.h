// Reading and writing the values of the properties pane's JSON objects: a
// key that is missing or holds a value of another kind reads as absent, so a
// pane that leaves a field alone changes nothing.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/winrt/Json.h"
#include "platform/winrt/WinRtText.h"

#include <string>

namespace kvpropjson
{
inline bool bGetNumber(const JsonObject& o, const wchar_t* pszKey, double& dValue)
{
    if (!o.HasKey(pszKey))
        return false;
    const JsonValue v = o.GetNamedValue(pszKey);
    if (v.ValueType() != JsonValueType::Number)
        return false;
    dValue = v.GetNumber();
    return true;
}

inline bool bGetBoolean(const JsonObject& o, const wchar_t* pszKey, bool& bValue)
{
    if (!o.HasKey(pszKey))
        return false;
    const JsonValue v = o.GetNamedValue(pszKey);
    if (v.ValueType() != JsonValueType::Boolean)
        return false;
    bValue = v.GetBoolean();
    return true;
}

// The text in the program's code page; characters it cannot hold become '?'.
inline bool bGetString(const JsonObject& o, const wchar_t* pszKey, CString& strValue)
{
    if (!o.HasKey(pszKey))
        return false;
    const JsonValue v = o.GetNamedValue(pszKey);
    if (v.ValueType() != JsonValueType::String)
        return false;
    strValue = KvFromWide(v.GetString());
    return true;
}

inline void vSetBoolean(JsonObject& o, const wchar_t* pszKey, bool b)
{
    o.SetNamedValue(pszKey, JsonValue::CreateBooleanValue(b));
}
inline void vSetNumber(JsonObject& o, const wchar_t* pszKey, double d)
{
    o.SetNamedValue(pszKey, JsonValue::CreateNumberValue(d));
}
inline void vSetString(JsonObject& o, const wchar_t* pszKey, const CString& str)
{
    o.SetNamedValue(pszKey, JsonValue::CreateStringValue(str));
}
} // namespace kvpropjson
