// Small text helpers of the design-file sections: comma lists and the
// string-table names of sections and keys.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

#include <vector>

// Splits the text at commas into its items, blanks around each item
// dropped; an empty text gives no item. Returns the number of items.
int nSplitDesignItems(const CString& strText, CStringArray& aItems);
// The text of the string table entry, kept for the thread (KvTableString).
const CString& strDesignText(UINT nId);
// The value of the key as text, read into a buffer of nSize characters.
CString strReadDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile);
BOOL bWriteDesignFormat(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFile, LPCTSTR pszFormat, ...);
// The key of the string table's numbered key format ("Dead_%d") for n.
CString strNumberedDesignKey(UINT nFormatId, int n);
// The numbers 1 to nCount for which the section has the key of the numbered
// format nFormatId, in order: a record list is read by these, so a damaged
// count of billions costs nothing.
std::vector<long long> aNumberedDesignKeys(LPCTSTR pszSection, UINT nFormatId, LPCTSTR pszFile, long long nCount);
