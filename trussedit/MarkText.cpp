/*
 * Splits mark texts into prefix, number and suffix, and steps them up or down. A mark with a digit
 * steps as a decimal number, one without steps as letters; strOffsetMark makes that choice for
 * vOffsetMarks. The functions work on text alone and need no document.
 */
#include "trussedit/MarkText.h"

#include "platform/afx/AfxColl.h"

#include <cctype>
#include <cstdlib>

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
    // "T12b" splits into "T", "12" and "b", and "A1B2" into "A1B", "2" and nothing. Without digits
    // "AB" gives "A" and "B", and an empty mark gives three empty parts.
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

bool bIsFirstNumber(const CString& strNumber)
{
    if (bHasDigit(strNumber))
        return atoi(strNumber) < 2;
    // An empty number counts as the first, as there is nothing to decrease.
    if (strNumber.IsEmpty())
        return true;
    const char c = strNumber[strNumber.GetLength() - 1];
    return c == 'a' || c == 'A';
}

CString strOffsetMark(const CString& strMark, int nStep)
{
    if (bHasDigit(strMark))
    {
        CString strPrefix, strNumber, strSuffix;
        vSplitLittra(strMark, strPrefix, strNumber, strSuffix);
        CString strResult;
        strResult.Format("%s%i%s", (LPCTSTR)strPrefix, atoi(strNumber) + nStep, (LPCTSTR)strSuffix);
        return strResult;
    }
    CString strResult = strMark;
    if (!strResult.IsEmpty())
        vOffsetLetters(strResult, nStep, strResult.GetLength() - 1);
    return strResult;
}

void vOffsetLetters(CString& strMark, int nStep, int nLast)
{
    if (nLast >= strMark.GetLength())
        nLast = strMark.GetLength() - 1;
    const int nFirstStep = nStep;
    bool bAllWrapped = nLast >= 0;
    for (int n = nLast; n >= 0; --n)
    {
        const int cOld = (unsigned char)strMark[n];
        const int c = cOld + nStep;
        const bool bLower = cOld >= 'a' && cOld <= 'z', bUpper = cOld >= 'A' && cOld <= 'Z';
        if ((bLower && !(c >= 'a' && c <= 'z')) || (bUpper && !(c >= 'A' && c <= 'Z')))
        {
            // A wrapped letter passes a carry of one to the letter before it: "AZ" plus 1 turns Z
            // into A and then A into B, giving "BA". Only one alphabet is taken off, so nStep must
            // lie within 26 either way.
            strMark.SetAt(n, char(nStep > 0 ? c - 26 : c + 26));
            nStep = nStep > 0 ? 1 : -1;
            continue;
        }
        strMark.SetAt(n, char(c));
        bAllWrapped = false;
        break;
    }
    // Only a carry upwards grows the mark: decreasing "A" must not turn it
    // into a longer, larger mark.
    if (bAllWrapped && nFirstStep > 0)
    {
        // Every letter wrapped, so the mark grows by one in the case of its first letter: "Z" plus
        // 1 became "A" and now becomes "AA".
        const char cFirst = strMark[0];
        strMark.Insert(0, cFirst >= 'A' && cFirst <= 'Z' ? 'A' : 'a');
    }
}

CString strNextNumber(const CString& strNumber)
{
    if (strNumber.IsEmpty())
        return strNumber;
    CString strResult;
    if (bHasDigit(strNumber))
    {
        strResult.Format("%d", atoi(strNumber) + 1);
        return strResult;
    }
    strResult = strNumber;
    const int nLast = strResult.GetLength() - 1;
    const char c = strResult[nLast];
    strResult.SetAt(nLast, c == 'z' ? 'a' : c == 'Z' ? 'A' : char(c + 1));
    return strResult;
}

void vOffsetMarks(const CRMarkPairs& aPairs, int nStep, CStringArray& aNewMarks)
{
    for (const auto& pair : aPairs)
        aNewMarks.Add(strOffsetMark(pair.first, nStep));
}
