/*
 * Gives the lists and prints their shared text work: splitting and joining, searching and
 * replacing, column widths, number padding and sorting. The functions keep no state between calls;
 * results come back by value or in the caller's string or array. Searches that ignore case work on
 * lowered copies and cut the original text at the position found, which relies on lowering keeping
 * the length.
 */
#include "printing/TextHelpers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kvtexthelpers
{
CString strLower(const CString& str)
{
    CString s = str;
    s.MakeLower();
    return s;
}
} // namespace kvtexthelpers

// Each step skips one string and its terminator, so "a\0b\0\0" adds "a" and "b". A list that
// starts with an empty string adds nothing, and items already in the array stay.
void vMultiSzToArray(const char* pszList, CStringArray& arItems)
{
    if (pszList == nullptr)
        return;
    for (const char* p = pszList; *p != '\0'; p += std::strlen(p) + 1)
        arItems.Add(p);
}

CString strJoin(const CStringArray& arItems, const CString& strSeparator)
{
    CString strText;
    for (INT_PTR i = 0; i < arItems.GetSize(); ++i)
    {
        if (i > 0)
            strText += strSeparator;
        strText += arItems[i];
    }
    return strText;
}

// Walks back from the end while it meets digits. Without a digit at the end n stays at the length
// and the result is empty; a text of digits alone comes back whole.
CString strTrailingDigits(const CString& str)
{
    int n = str.GetLength();
    while (n > 0 && bIsDigitChar(str[n - 1]))
        --n;
    return str.Mid(n);
}

void vTrimRightChar(CString& str, char ch)
{
    while (!str.IsEmpty() && str[str.GetLength() - 1] == ch)
        str = str.Left(str.GetLength() - 1);
}

// strchr also finds the terminating zero of the digit text, so '\0' has to be ruled out first.
bool bIsDigitChar(char ch) { return ch != '\0' && std::strchr("0123456789", ch) != nullptr; }

bool bIsAllDigits(const CString& str)
{
    for (int i = 0; i < str.GetLength(); ++i)
        if (!bIsDigitChar(str[i]))
            return false;
    return true;
}

int nFindNoCase(const CString& strText, const CString& strPart)
{
    return kvtexthelpers::strLower(strText).Find(kvtexthelpers::strLower(strPart));
}

// An empty ending matches any text.
bool bEndsWithNoCase(const CString& strText, const CString& strEnd)
{
    return strText.GetLength() >= strEnd.GetLength() && strText.Right(strEnd.GetLength()).CompareNoCase(strEnd) == 0;
}

CString strReplaceNoCase(const CString& strText, const CString& strPlaceholder, const CString& strReplacement)
{
    if (strPlaceholder.IsEmpty())
        return strText;
    CString strResult = strText;
    const CString strWanted = kvtexthelpers::strLower(strPlaceholder);
    int nFrom = 0;
    for (;;)
    {
        const int nAt = kvtexthelpers::strLower(strResult).Find(strWanted, nFrom);
        if (nAt < 0)
            return strResult;
        strResult = strResult.Left(nAt) + strReplacement + strResult.Mid(nAt + strPlaceholder.GetLength());
        // Going on behind the inserted text keeps a replacement that contains the placeholder from
        // being replaced again: "a" to "aa" in "ab" gives "aab" and ends, where a search from nAt
        // would go on for ever.
        nFrom = nAt + strReplacement.GetLength();
    }
}

// The result is built from pieces of the untouched source, so inserted text is not searched. The
// part behind the last match is added at the end; without a match that is the whole text.
CString strReplaceAll(const CString& strText, const CString& strPart, const CString& strReplacement)
{
    if (strPart.IsEmpty())
        return strText;
    CString strResult;
    int nFrom = 0;
    for (int nAt = strText.Find(strPart); nAt >= 0; nAt = strText.Find(strPart, nFrom))
    {
        strResult += strText.Mid(nFrom, nAt - nFrom) + strReplacement;
        nFrom = nAt + strPart.GetLength();
    }
    return strResult + strText.Mid(nFrom);
}

CString strReplaceFirst(const CString& strText, const CString& strPart, const CString& strReplacement)
{
    // An empty part counts as not found and leaves the text unchanged.
    const int nAt = strPart.IsEmpty() ? -1 : strText.Find(strPart);
    if (nAt < 0)
        return strText;
    return strText.Left(nAt) + strReplacement + strText.Mid(nAt + strPart.GetLength());
}

CString strQuoteIfBlank(const CString& str)
{
    // The space character alone calls for quotes; a tab does not, and an empty text stays
    // unquoted.
    if (str.Find(' ') < 0)
        return str;
    const int n = str.GetLength();
    if (n > 1 && str[0] == '"' && str[n - 1] == '"')
        return str;
    return "\"" + str + "\"";
}

CString strWrapInTag(const CString& strTag, const CString& strBody, const CString& strSeparator)
{
    return "<" + strTag + ">" + strSeparator + strBody + "</" + strTag + ">";
}

// Formats twice: the first pass measures, the second writes into a buffer of that size plus one
// for the terminator. The arguments must match the placeholders of the string resource, which the
// compiler cannot check. A formatting error gives a negative length and so an empty text.
CString strFormatRes(UINT nFormatId, ...)
{
    CString strFormat;
    strFormat.LoadString(nFormatId);
    va_list args;
    va_start(args, nFormatId);
    // The measuring pass uses up its argument list, so it gets a copy and the second pass still
    // has the original.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, strFormat, copy);
    va_end(copy);
    std::vector<char> buf((size_t)std::max(n, 0) + 1, '\0');
    if (n > 0)
        std::vsnprintf(buf.data(), buf.size(), strFormat, args);
    va_end(args);
    return CString(buf.data());
}

// The minus sign counts as well: -12 is 3 wide.
int nIntTextWidth(int n)
{
    char sz[32];
    return std::snprintf(sz, sizeof(sz), "%i", n);
}

int nMaxIntWidth(int n, int nWidth) { return std::max(nWidth, nIntTextWidth(n)); }

// Measures the value as rounded to a whole number: 999.6 prints as 1000 and needs 4.
int nMaxFixedWidth(double dValue, int nWidth)
{
    const int n = std::snprintf(nullptr, 0, "%.0f", dValue);
    return std::max(nWidth, n);
}

int nMaxTextWidth(const CString& str, int nWidth) { return std::max(nWidth, str.GetLength()); }

// Filling with '0' makes a plain text comparison follow the numbers: at width 3 "R2" becomes
// "R002" and sorts before "R010". Other characters are copied as they are, and runs of nWidth
// digits or more are not cut.
CString strPadNumbers(const CString& str, int nWidth, char chFill)
{
    CString strResult;
    int i = 0;
    while (i < str.GetLength())
    {
        if (!bIsDigitChar(str[i]))
        {
            strResult += str[i++];
            continue;
        }
        int j = i;
        while (j < str.GetLength() && bIsDigitChar(str[j]))
            ++j;
        for (int k = j - i; k < nWidth; ++k)
            strResult += chFill;
        strResult += str.Mid(i, j - i);
        i = j;
    }
    return strResult;
}

CString strEditionTag()
{
    CString str;
    str.LoadString(65140);
    return str;
}

bool bIsBrelEdition() { return strEditionTag() == "Brel"; }

// Sorts by exchange and moves each value along with its key. Equal keys may change their order:
// with b1, b2, a the a swaps with b1, which then stands behind b2.
void vSortByKeys(CStringArray& arValues, CStringArray& arKeys)
{
    const INT_PTR n = arKeys.GetSize();
    if (arValues.GetSize() != n)
        return;
    for (INT_PTR i = 0; i + 1 < n; ++i)
        for (INT_PTR j = i + 1; j < n; ++j)
            if (arKeys[j].Compare(arKeys[i]) < 0)
            {
                std::swap(arKeys[i], arKeys[j]);
                std::swap(arValues[i], arValues[j]);
            }
}

// Items are paired with their place and sorted on it: reference A, B and items X, B, A give places
// 2, 1, 0 and so A, B, X. An entry repeated in the reference counts at its first place.
void vSortByReference(const CStringArray& arReference, CStringArray& arItems)
{
    auto nPlace = [&arReference](const CString& str) {
        for (INT_PTR i = 0; i < arReference.GetSize(); ++i)
            if (arReference[i] == str)
                return i;
        // Past every shown item: one short of it would tie the absent items
        // with the reference's last and keep them in front of it.
        return arReference.GetSize();
    };
    std::vector<std::pair<INT_PTR, CString>> a;
    for (INT_PTR i = 0; i < arItems.GetSize(); ++i)
        a.emplace_back(nPlace(arItems[i]), arItems[i]);
    // A stable sort keeps items with the same place, the absent ones among them, in the order they
    // came.
    std::stable_sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (INT_PTR i = 0; i < arItems.GetSize(); ++i)
        arItems[i] = a[(size_t)i].second;
}
