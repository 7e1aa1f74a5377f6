#include "runtime/SplitText.h"

#include "platform/afx/AfxColl.h"

#include <utility>

void vSplitByChar(const CString& strText, char chSeparator, CStringArray& arItems, BOOL bClear)
{
    if (bClear)
        arItems.RemoveAll();
    vForEachSplitItem(strText, chSeparator, [&](int nFirst, int nEnd) {
        // Moved into its place in the list: copied in, every item cost a
        // second block, and the design scripts split nearly every line.
        const INT_PTR nAt = arItems.GetSize();
        CString strItem(strText.GetString() + nFirst, nEnd - nFirst);
        arItems.SetSize(nAt + 1);
        arItems[nAt] = std::move(strItem);
    });
}
