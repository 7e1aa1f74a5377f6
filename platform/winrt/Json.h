// JSON values in the vocabulary of the Windows runtime's JSON classes: the
// properties of selected objects travel to and from the XAML panes as these.
// Names are wide strings; texts are wide strings too.
#pragma once

#include <memory>
#include <string>

#include "platform/afx/AfxString.h"

enum class JsonValueType { Null, Boolean, Number, String, Array, Object };

class JsonArray;
class JsonObject;

class JsonValue
{
public:
    JsonValue();
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    ~JsonValue();

    static JsonValue CreateNullValue();
    static JsonValue CreateBooleanValue(bool b);
    static JsonValue CreateNumberValue(double d);
    static JsonValue CreateStringValue(const std::wstring& str);
    // Program text (Windows-1252) as a JSON text.
    static JsonValue CreateStringValue(const CString& str);
    static JsonValue CreateArrayValue(const JsonArray& array);
    static JsonValue CreateObjectValue(const JsonObject& object);

    JsonValueType ValueType() const;
    bool GetBoolean() const;
    double GetNumber() const;
    std::wstring GetString() const;
    // A value of another kind raises std::invalid_argument.
    JsonArray GetArray() const;
    JsonObject GetObject() const;

    struct Impl;
    explicit JsonValue(std::unique_ptr<Impl> pImpl);
    const Impl& impl() const { return *m_pImpl; }

private:
    std::unique_ptr<Impl> m_pImpl;
};

// An ordered list of values.
class JsonArray
{
public:
    JsonArray();
    JsonArray(const JsonArray& other);
    JsonArray& operator=(const JsonArray& other);
    ~JsonArray();

    void Append(const JsonValue& value);
    unsigned Size() const;
    // An index past the end raises std::out_of_range.
    JsonValue GetAt(unsigned nIndex) const;
    // Typed entries; an entry of another kind raises std::invalid_argument.
    double GetNumberAt(unsigned nIndex) const;
    bool GetBooleanAt(unsigned nIndex) const;
    std::wstring GetStringAt(unsigned nIndex) const;
    // An index past the end raises std::out_of_range.
    void RemoveAt(unsigned nIndex);
    void Clear();

private:
    friend class JsonValue;
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

class JsonObject
{
public:
    JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject& operator=(const JsonObject& other);
    ~JsonObject();

    void SetNamedValue(const std::wstring& strName, const JsonValue& value);
    bool HasKey(const std::wstring& strName) const;
    // A missing key or a value of another kind raises std::invalid_argument.
    JsonValue GetNamedValue(const std::wstring& strName) const;
    // The value, or the default when the key is missing.
    JsonValue GetNamedValue(const std::wstring& strName, const JsonValue& defaultValue) const;
    // The array, or the default when the key is missing; a value of another
    // kind raises std::invalid_argument.
    JsonArray GetNamedArray(const std::wstring& strName, const JsonArray& defaultValue) const;
    double GetNamedNumber(const std::wstring& strName) const;
    bool GetNamedBoolean(const std::wstring& strName) const;
    std::wstring GetNamedString(const std::wstring& strName) const;
    bool Remove(const std::wstring& strName);
    unsigned Size() const;

    std::wstring Stringify() const;
    // False, leaving the object unchanged, for text that is no JSON object.
    static bool TryParse(const std::wstring& strText, JsonObject& result);
    // Raises CKvHResultError(WEB_E_INVALID_JSON_STRING) for such text.
    static JsonObject Parse(const std::wstring& strText);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
