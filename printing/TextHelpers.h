// Small helpers on texts, numbers and sort orders that the lists and prints
// share.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

// Appends each string of a list ended by an empty string.
void vMultiSzToArray(const char* pszList, CStringArray& arItems);
// The items with the separator between each two.
CString strJoin(const CStringArray& arItems, const CString& strSeparator);
void vTrimRightChar(CString& str, char ch);
// The run of decimal digits the text ends in ("House12" gives "12").
CString strTrailingDigits(const CString& str);
bool bIsDigitChar(char ch);
// True for an empty text too.
bool bIsAllDigits(const CString& str);

// Compared in lower case; -1 when absent.
int nFindNoCase(const CString& strText, const CString& strPart);
bool bEndsWithNoCase(const CString& strText, const CString& strEnd);
// Every occurrence found ignoring case; the search goes on after each
// replacement.
CString strReplaceNoCase(const CString& strText, const CString& strPlaceholder, const CString& strReplacement);
CString strReplaceAll(const CString& strText, const CString& strPart, const CString& strReplacement);
CString strReplaceFirst(const CString& strText, const CString& strPart, const CString& strReplacement);
// A text with a blank in double quotes, unless it is quoted already.
CString strQuoteIfBlank(const CString& str);
CString strWrapInTag(const CString& strTag, const CString& strBody, const CString& strSeparator);

// printf-style with a format from the string table.
CString strFormatRes(UINT nFormatId, ...);
int nIntTextWidth(int n);
int nMaxIntWidth(int n, int nWidth);
int nMaxFixedWidth(double dValue, int nWidth);
int nMaxTextWidth(const CString& str, int nWidth);
// Every run of digits shorter than nWidth is filled in front with chFill.
CString strPadNumbers(const CString& str, int nWidth, char chFill);

// String 65140, the edition; "Brel" for the Brel edition.
CString strEditionTag();
bool bIsBrelEdition();

// Both arrays by the keys ascending (case-sensitive); nothing when the
// counts differ.
void vSortByKeys(CStringArray& arValues, CStringArray& arKeys);
// By each item's place in the reference; items not in it go last.
void vSortByReference(const CStringArray& arReference, CStringArray& arItems);
