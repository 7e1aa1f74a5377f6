// Small text helpers of the design-file sections: comma lists and the
// string-table names of sections and keys.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

#include <type_traits>
#include <vector>

// Splits the text at commas into its items, blanks around each item
// dropped; an empty text gives no item. Returns the number of items.
int nSplitDesignItems(const CString& strText, CStringArray& aItems);
// The text of the string table entry, kept for the thread (KvTableString).
const CString& strDesignText(UINT nId);
// The value of the key as text, read into a buffer of nSize characters.
CString strReadDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile);
BOOL bWriteDesignFormat(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFile, LPCTSTR pszFormat, ...);

// One value of a design key's format, as printf would take it: a whole
// number no wider than int ('i'), a number ('f'), a text ('s'), or one the
// plain road does not write ('?').
struct SDesignFormatArg
{
    char cKind = '?';
    int nValue = 0;
    double dValue = 0.0;
    const char* pszText = nullptr;
};
// The text of a format made only of "%d", "%i", "%f", "%.Nf" and "%s"
// conversions and plain characters, each value its conversion's kind, into
// the buffer with its zero: what printf writes, made without it. False,
// the buffer's text unfinished, for any other format or values, or where
// the text would not fit.
bool bPutPlainDesignFormat(char* pBuffer, int nSize, LPCTSTR pszFormat, const SDesignFormatArg* pArgs, int nArgs,
                           int& nLength);
template <class T> SDesignFormatArg DesignFormatArg(const T& value)
{
    SDesignFormatArg arg;
    if constexpr (std::is_integral_v<T> && (sizeof(T) < sizeof(int) || (sizeof(T) == sizeof(int) && std::is_signed_v<T>))) {
        arg.cKind = 'i';
        arg.nValue = int(value);
    } else if constexpr (std::is_floating_point_v<T> && sizeof(T) <= sizeof(double)) {
        arg.cKind = 'f';
        arg.dValue = double(value);
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        arg.cKind = 's';
        arg.pszText = value;
    }
    return arg;
}
// A design key's value as CString::Format gives it. Every file of a house
// formats hundreds of values, most of them plain numbers: those are made
// straight from their digits.
template <class... Args> CString strDesignFormat(LPCTSTR pszFormat, const Args&... args)
{
    char szValue[256];
    int nLength = 0;
    const SDesignFormatArg aArgs[sizeof...(Args) + 1] = {DesignFormatArg(args)...};
    if (bPutPlainDesignFormat(szValue, int(sizeof szValue), pszFormat, aArgs, int(sizeof...(Args)), nLength))
        return CString(szValue, nLength);
    CString str;
    str.Format(pszFormat, args...);
    return str;
}
// The key of the string table's numbered key format ("Dead_%d") for n.
CString strNumberedDesignKey(UINT nFormatId, int n);
// The numbers 1 to nCount for which the section has the key of the numbered
// format nFormatId, in order: a record list is read by these, so a damaged
// count of billions costs nothing.
std::vector<long long> aNumberedDesignKeys(LPCTSTR pszSection, UINT nFormatId, LPCTSTR pszFile, long long nCount);
