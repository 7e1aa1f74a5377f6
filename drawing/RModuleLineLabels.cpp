#include "drawing/RModuleLineLabels.h"

#include <cstdlib>
#include <limits>

namespace
{
constexpr long long nBaseMl = 27;
constexpr int nLetterOffsetMl = 64;
constexpr int nMostTriesMl = 100;
// A start text longer than the value can hold counts by its leading
// characters, with room left for the labels that follow.
constexpr long long nLargestMl = std::numeric_limits<long long>::max() / (4 * nBaseMl * nBaseMl);
}

CRGenNumbers::CRGenNumbers(const CString& strStart)
{
    m_nValue = std::atoi(strStart);
}

CString CRGenNumbers::strNext()
{
    CString strLabel;
    strLabel.Format("%lld", m_nValue);
    ++m_nValue;
    return strLabel;
}

CRGenSpreadCols::CRGenSpreadCols(const CString& strStart)
{
    if (strStart.IsEmpty())
    {
        m_nValue = 1;
        return;
    }
    m_nValue = (BYTE)strStart[0] - nLetterOffsetMl;
    for (int i = 1; i < strStart.GetLength() && m_nValue <= nLargestMl && m_nValue >= -nLargestMl; ++i)
        m_nValue = m_nValue * nBaseMl + (BYTE)strStart[i] - nLetterOffsetMl;
}

CString CRGenSpreadCols::strLetter(int nDigit, const CString& strAfter)
{
    CString strLabel((char)(nLetterOffsetMl + nDigit), 1);
    return strLabel + strAfter;
}

CString CRGenSpreadCols::strNext()
{
    CString strLabel;
    for (long long n = m_nValue; n > 0; n /= nBaseMl)
        strLabel = strLetter((int)(n % nBaseMl), strLabel);

    // The next value without a zero digit: each zero digit of value + 1,
    // from the highest power down, is lifted to 1.
    long long nNext = m_nValue + 1;
    long long nPower = 1;
    while (nPower * nBaseMl <= nNext)
        nPower *= nBaseMl;
    for (; nPower >= 1; nPower /= nBaseMl)
        if ((nNext / nPower) % nBaseMl == 0)
            nNext += nPower;
    m_nValue = nNext;
    return strLabel;
}

CString strNextFreeLabel(CRStringGenerator& generator, const CStringArray& aUsed)
{
    CString strLabel;
    for (int nTry = 0; nTry < nMostTriesMl; ++nTry)
    {
        strLabel = generator.strNext();
        bool bUsed = false;
        for (INT_PTR i = 0; i < aUsed.GetSize() && !bUsed; ++i)
            bUsed = aUsed[i] == strLabel;
        if (!bUsed)
            break;
    }
    return strLabel;
}
