// Names fitted to the name formats of member types and other named objects:
// one placeholder, "%" for a number or "&" for a letter sequence.
#include "trussdata/RFormats.h"

#include <cctype>

// Splits a name format at its first placeholder and tests names against the fixed text on both
// sides. The matcher strips "#" before asking for the position, because the cuts use that
// position. Whatever follows the first placeholder, even a second one, is compared as plain text.
int nGetFormatPlaceholder(const CString& strFormat, int& nPos)
{
    const int nNumber = strFormat.Find('%');
    const int nLetters = strFormat.Find('&');
    if (nNumber < 0 && nLetters < 0) {
        nPos = -1;
        return 0;
    }
    if (nLetters < 0 || (nNumber >= 0 && nNumber <= nLetters)) {
        nPos = nNumber;
        return 1;
    }
    nPos = nLetters;
    return 2;
}

int CRFormats::nMatchNameFormat(const CString& strName, const CString& strFormat, CString& strPart)
{
    CString strFitted = strFormat;
    strFitted.Remove('#');
    int nPos = -1;
    const int nKind = nGetFormatPlaceholder(strFitted, nPos);
    if (nKind == 0)
        return 0;
    const CString strBefore = strFitted.Left(nPos);
    const CString strAfter = strFitted.Mid(nPos + 1);
    const int nMiddle = strName.GetLength() - strBefore.GetLength() - strAfter.GetLength();
    // A middle of zero or less means nothing stands for the placeholder, or that prefix and suffix
    // would overlap. With "L_VB%", the name "l_vb12" gives "12" and kind 1, while "L_VB" gives 0.
    if (nMiddle <= 0 || strName.Left(strBefore.GetLength()).CompareNoCase(strBefore) != 0 ||
        strName.Right(strAfter.GetLength()).CompareNoCase(strAfter) != 0)
        return 0;
    const CString strMiddle = strName.Mid(strBefore.GetLength(), nMiddle);
    for (int i = 0; i < strMiddle.GetLength(); ++i) {
        const unsigned char ch = (unsigned char)strMiddle[i];
        if (nKind == 1 ? !std::isdigit(ch) : !std::isalpha(ch))
            return 0;
    }
    strPart = strMiddle;
    return nKind;
}
