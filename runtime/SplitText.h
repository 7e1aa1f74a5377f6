// Splitting a text at a separator into trimmed items, as lists of folders,
// numbers and words are stored in INI values.
#pragma once

#include "platform/afx/AfxString.h"

#include <cstring>

class CStringArray;

// Items lose their leading and trailing blanks; a rest of blanks only adds
// no item. The array is emptied first only when bClear is set.
void vSplitByChar(const CString& strText, char chSeparator, CStringArray& arItems, BOOL bClear);

// The places of the items vSplitByChar makes, fnItem(nFirst, nEnd) for each
// in order: a reader that only wants their numbers takes them from the text
// itself instead of a copy of each item. The text may be any run of
// characters (a reader's own buffer).
template <typename ItemFn>
void vForEachSplitItem(const char* psz, int nLength, char chSeparator, ItemFn&& fnItem)
{
    const auto bBlank = [](char c) { return c == ' ' || c == '\t'; };
    int nPos = 0;
    while (nPos < nLength)
    {
        while (nPos < nLength && bBlank(psz[nPos]))
            ++nPos;
        if (nPos >= nLength)
            break;
        const void* pSeparator = std::memchr(psz + nPos, chSeparator, size_t(nLength - nPos));
        const bool bLast = pSeparator == nullptr;
        const int nEnd = bLast ? nLength : int(static_cast<const char*>(pSeparator) - psz);
        int nItemEnd = nEnd;
        while (nItemEnd > nPos && bBlank(psz[nItemEnd - 1]))
            --nItemEnd;
        fnItem(nPos, nItemEnd);
        if (bLast)
            break;
        nPos = nEnd + 1;
    }
}
template <typename ItemFn>
void vForEachSplitItem(const CString& strText, char chSeparator, ItemFn&& fnItem)
{
    vForEachSplitItem(strText.GetString(), strText.GetLength(), chSeparator, fnItem);
}
