#include "runtime/DateFormat.h"

#include "platform/afx/AfxTime.h"

namespace {

void vReplaceFirstRun(CString& strText, char cLetter, int nValue)
{
    const int nStart = strText.Find(cLetter);
    if (nStart < 0)
        return;
    int nEnd = nStart;
    while (nEnd < strText.GetLength() && strText[nEnd] == cLetter)
        ++nEnd;
    CString strDigits;
    strDigits.Format("%04d", nValue);
    strText = strText.Left(nStart) + strDigits.Right(nEnd - nStart) + strText.Mid(nEnd);
}

} // namespace

CString strFormatDate(const CString& strFormat, const CTime& time)
{
    CString strText = strFormat;
    // The digits put in never hold a letter, so the order does not matter.
    vReplaceFirstRun(strText, 'Y', time.GetYear());
    vReplaceFirstRun(strText, 'M', time.GetMonth());
    vReplaceFirstRun(strText, 'D', time.GetDay());
    return strText;
}
