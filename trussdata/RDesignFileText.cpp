#include "trussdata/RDesignFileText.h"

#include "runtime/Profile.h"
#include "runtime/ProfileKeys.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

int nSplitDesignItems(const CString& strText, CStringArray& aItems)
{
    aItems.RemoveAll();
    if (strText.IsEmpty())
        return 0;
    // Each item is made once from its letters and moved into its place: a
    // house's open splits a dozen lists of every truss.
    int nStart = 0;
    for (;;) {
        const int nComma = strText.Find(',', nStart);
        const int nEnd = nComma < 0 ? strText.GetLength() : nComma;
        CString strItem(strText.GetString() + nStart, nEnd - nStart);
        strItem.Trim();
        const INT_PTR nAt = aItems.GetSize();
        aItems.SetSize(nAt + 1);
        aItems[nAt] = std::move(strItem);
        if (nComma < 0)
            break;
        nStart = nComma + 1;
    }
    return int(aItems.GetSize());
}

const CString& strDesignText(UINT nId) { return KvTableString(nId); }

CString strReadDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile)
{
    // A truss's read asks some forty of these keys, none longer than a few
    // hundred characters: a buffer from the heap for each cost as much as
    // the look-up.
    char szShort[512];
    std::vector<char> buffer;
    char* pBuffer = szShort;
    if (size_t(nSize) + 1 > sizeof(szShort)) {
        buffer.assign(size_t(nSize) + 1, '\0');
        pBuffer = buffer.data();
    } else {
        memset(szShort, 0, size_t(nSize) + 1);
    }
    nGetProfileString(pszSection, pszKey, pszDefault, pBuffer, nSize, pszFile);
    return CString(pBuffer);
}

BOOL bWriteDesignFormat(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFile, LPCTSTR pszFormat, ...)
{
    char szValue[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(szValue, sizeof szValue, pszFormat, args);
    va_end(args);
    return bWriteProfileString(pszSection, pszKey, szValue, pszFile);
}

CString strNumberedDesignKey(UINT nFormatId, int n)
{
    CString strKey;
    strKey.Format(strDesignText(nFormatId), n);
    return strKey;
}

std::vector<long long> aNumberedDesignKeys(LPCTSTR pszSection, UINT nFormatId, LPCTSTR pszFile, long long nCount)
{
    const CString& strFormat = strDesignText(nFormatId);
    const int nAt = strFormat.Find("_%d");
    if (nAt <= 0)
        return {};
    return aGetProfileKeyNumbers(pszSection, strFormat.Left(nAt), pszFile, nCount);
}
