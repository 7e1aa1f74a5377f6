// The properties exchange with the host: the number text form, the
// text-to-number rule, typed reads with defaults, and the common keys every
// properties object carries.
#pragma once

#include "platform/winrt/Json.h"

#include <optional>
#include <string>

class IKvXamlElement;

namespace QelBrelXamlControls {

extern const wchar_t* const kKeyObjTypeId;      // "$VAR_OBJ_TYPEID"
extern const wchar_t* const kKeyObjType;        // "$VAR_OBJ_TYPE"
extern const wchar_t* const kKeyNumObjects;     // "$VAR_NUM_OBJECTS"

// The shortest text that reads back to the same double, plain or with an
// exponent (at least two digits) whichever is shorter, plain on a tie.
std::wstring strNumberText(double d);
// A whole number that was converted to an integer first.
std::wstring strIntegerText(long long n);
// Leading blanks skipped, the longest numeric start read, the rest ignored;
// "." is always the decimal separator. Raises std::invalid_argument when
// nothing forms a number and std::out_of_range beyond a double's range.
double dTextToNumber(const std::wstring& strText);
// The same, reporting failure as false.
bool bTextToNumber(const std::wstring& strText, double& dValue);

// Integers from JSON numbers: truncated toward zero, or rounded to the
// nearest with halves away from zero.
long long nTruncate(double d);
long long nRound(double d);

// Typed reads: empty when the key is missing or of another type.
std::optional<double> optNumber(const JsonObject& obj, const std::wstring& strKey);
std::optional<bool> optBoolean(const JsonObject& obj, const std::wstring& strKey);
std::optional<std::wstring> optString(const JsonObject& obj, const std::wstring& strKey);
// Typed writes, in place.
void vSetNumber(JsonObject& obj, const std::wstring& strKey, double d);
void vSetBoolean(JsonObject& obj, const std::wstring& strKey, bool b);
void vSetString(JsonObject& obj, const std::wstring& strKey, const std::wstring& str);

// The type id a properties object names: "$VAR_OBJ_TYPEID" truncated, or
// empty when it is missing or no number.
std::optional<int> optTypeId(const JsonObject& obj);
// Shows "$VAR_OBJ_TYPE" as the title text (empty for a missing or non-text
// value) and "$VAR_NUM_OBJECTS" as "(n)" in the count text (left as it is
// when missing); either element may be null.
void vShowCommonKeys(const JsonObject& obj, IKvXamlElement* pTitle, IKvXamlElement* pCount);

} // namespace QelBrelXamlControls
