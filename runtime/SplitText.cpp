#include "runtime/SplitText.h"

#include "platform/afx/AfxColl.h"

#include <utility>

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
        int nItemEnd = nEnd;
        while (nItemEnd > nPos && kvsplit::bIsBlank(strText[nItemEnd - 1]))
            --nItemEnd;
        // Moved into its place in the list: copied in, every item cost a
        // second block, and the design scripts split nearly every line.
        const INT_PTR nAt = arItems.GetSize();
        CString strItem(strText.GetString() + nPos, nItemEnd - nPos);
        arItems.SetSize(nAt + 1);
        arItems[nAt] = std::move(strItem);
        if (bLast)
            break;
        nPos = nEnd + 1;
    }
}
