#include "runtime/SplitText.h"

#include "platform/afx/AfxColl.h"

namespace kvsplit {
inline bool bIsBlank(char c) { return c == ' ' || c == '\t'; }
} // namespace kvsplit

void vSplitByChar(const CString& strText, char chSeparator, CStringArray& arItems, BOOL bClear)
{
    if (bClear)
        arItems.RemoveAll();
    const int nLength = strText.GetLength();
    int nPos = 0;
    while (nPos < nLength)
    {
        while (nPos < nLength && kvsplit::bIsBlank(strText[nPos]))
            ++nPos;
        if (nPos >= nLength)
            break;
        int nEnd = strText.Find(chSeparator, nPos);
        const bool bLast = nEnd < 0;
        if (bLast)
            nEnd = nLength;
        CString strItem = strText.Mid(nPos, nEnd - nPos);
        strItem.TrimRight(" \t");
        arItems.Add(strItem);
        if (bLast)
            break;
        nPos = nEnd + 1;
    }
}
