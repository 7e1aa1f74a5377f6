#include "trussedit/MarkText.h"

#include <cctype>

bool bHasDigit(const CString& strText)
{
    for (int i = 0; i < strText.GetLength(); ++i)
        if (isdigit((unsigned char)strText[i]))
            return true;
    return false;
}

void vSplitLittra(const CString& strMark, CString& strPrefix, CString& strNumber, CString& strSuffix)
{
    const int n = strMark.GetLength();
    int nEnd = n;
    while (nEnd > 0 && !isdigit((unsigned char)strMark[nEnd - 1]))
        --nEnd;
    if (nEnd == 0)
    {
        strPrefix = n > 0 ? strMark.Left(n - 1) : CString();
        strNumber = n > 0 ? strMark.Right(1) : CString();
        strSuffix.Empty();
        return;
    }
    int nStart = nEnd;
    while (nStart > 0 && isdigit((unsigned char)strMark[nStart - 1]))
        --nStart;
    strPrefix = strMark.Left(nStart);
    strNumber = strMark.Mid(nStart, nEnd - nStart);
    strSuffix = strMark.Mid(nEnd);
}

void vShiftLetters(CString& strMark, int nStep, int nLast)
{
    int nCarry = nStep;
    int i = nLast;
    for (; nCarry != 0 && i >= 0 && i < strMark.GetLength(); --i)
    {
        const char c = strMark[i];
        char cBase;
        if (c >= 'a' && c <= 'z')
            cBase = 'a';
        else if (c >= 'A' && c <= 'Z')
            cBase = 'A';
        else
            return;
        int nValue = (c - cBase) + nCarry;
        nCarry = nValue >= 0 ? nValue / 26 : -((25 - nValue) / 26);
        nValue -= nCarry * 26;
        strMark.SetAt(i, char(cBase + nValue));
    }
    if (nCarry > 0 && i < 0 && strMark.GetLength() > 0)
    {
        const char cFirst = strMark[0];
        strMark.Insert(0, char((cFirst >= 'A' && cFirst <= 'Z' ? 'A' : 'a') + nCarry - 1));
    }
}
