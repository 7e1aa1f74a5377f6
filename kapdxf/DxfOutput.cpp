#include "kapdxf/DxfOutput.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace
{
// Nearly every group code of a drawing, and most of its integer values, are
// small numbers: their lines are made once, when the program is built, and
// such a line is written with one copy of eight bytes.
struct SNumberLines
{
    enum { nNumbers = 1100 };
    char aText[nNumbers][8] = {};
    unsigned char aLength[nNumbers] = {};
    constexpr SNumberLines()
    {
        for (int n = 0; n < nNumbers; ++n)
        {
            int k = 0;
            if (n >= 1000)
                aText[n][k++] = char('0' + n / 1000);
            if (n >= 100)
                aText[n][k++] = char('0' + n / 100 % 10);
            if (n >= 10)
                aText[n][k++] = char('0' + n / 10 % 10);
            aText[n][k++] = char('0' + n % 10);
            aText[n][k++] = '\r';
            aText[n][k++] = '\n';
            aLength[n] = (unsigned char)k;
        }
    }
};
constexpr SNumberLines s_numberLines;

// The two digits of 0 to 99.
struct SDigitPairs
{
    char a[200] = {};
    constexpr SDigitPairs()
    {
        for (int n = 0; n < 100; ++n)
        {
            a[2 * n] = char('0' + n / 10);
            a[2 * n + 1] = char('0' + n % 10);
        }
    }
};
constexpr SDigitPairs s_digitPairs;

// A number and its line end; p must have room for eight bytes more than
// the line.
inline char* pPutNumberLine(char* p, int n)
{
    if ((unsigned)n < SNumberLines::nNumbers)
    {
        std::memcpy(p, s_numberLines.aText[n], 8);
        return p + s_numberLines.aLength[n];
    }
    p = std::to_chars(p, p + 12, n).ptr;
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// The digits of a whole number; the whole parts of a drawing's values
// mostly have up to six.
inline char* pPutWhole(char* p, uint64_t n)
{
    auto lPair = [&](unsigned nPair) {
        std::memcpy(p, s_digitPairs.a + 2 * nPair, 2);
        p += 2;
    };
    if (n >= 1000000)
        return std::to_chars(p, p + 24, n).ptr;
    const unsigned nNumber = (unsigned)n;
    if (nNumber >= 10000)
    {
        if (nNumber >= 100000)
            lPair(nNumber / 10000);
        else
            *p++ = char('0' + nNumber / 10000);
        lPair(nNumber / 100 % 100);
        lPair(nNumber % 100);
    }
    else if (nNumber >= 100)
    {
        if (nNumber >= 1000)
            lPair(nNumber / 100);
        else
            *p++ = char('0' + nNumber / 100);
        lPair(nNumber % 100);
    }
    else if (nNumber >= 10)
        lPair(nNumber);
    else
        *p++ = char('0' + nNumber);
    return p;
}

// A drawing's values have short binary fractions (whole numbers, halves,
// millimetres of a few hundred metres): rounded to six decimals in integers
// they come out exactly as "%f" rounds them, to nearest and a tie to the even
// last digit, for a fraction of a general conversion. False for the values
// it leaves to that: not finite, from 1e15 on, or below 2^-60 in their last
// binary place.
bool bFormatShortFraction(char* pszOut, double dValue, int& nLength)
{
    if (!(dValue > -1e15 && dValue < 1e15))
        return false;
    uint64_t nBits = 0;
    std::memcpy(&nBits, &dValue, sizeof nBits);
    // Whole numbers (zeros, unit scales, angles) are the commonest of all.
    if (nBits == 0)
    {
        std::memcpy(pszOut, "0.0", 4);
        nLength = 3;
        return true;
    }
    const int64_t nInteger = (int64_t)dValue;
    if ((double)nInteger == dValue)
    {
        char* p = pszOut;
        if (nBits >> 63)
            *p++ = '-';
        p = pPutWhole(p, nInteger < 0 ? (uint64_t)0 - (uint64_t)nInteger : (uint64_t)nInteger);
        *p++ = '.';
        *p++ = '0';
        *p = '\0';
        nLength = (int)(p - pszOut);
        return true;
    }
    const int nBiasedExponent = (int)((nBits >> 52) & 0x7FF);
    uint64_t nSignificand = nBits & ((1ull << 52) - 1);
    uint64_t nWhole = 0;
    uint64_t nMillionths = 0;
    if (nBiasedExponent != 0 || nSignificand != 0)
    {
        if (nBiasedExponent == 0)
            return false;
        nSignificand |= 1ull << 52;
        // The magnitude is nSignificand / 2^nPlaces exactly; below 1e15
        // there is always at least one binary place.
        const int nPlaces = 1075 - nBiasedExponent;
        if (nPlaces > 60)
            return false;
        const unsigned __int128 nScaled = (unsigned __int128)nSignificand * 1000000u;
        const unsigned __int128 nOne = (unsigned __int128)1 << nPlaces;
        unsigned __int128 nRounded = nScaled >> nPlaces;
        const unsigned __int128 nRest = nScaled & (nOne - 1);
        const unsigned __int128 nHalf = nOne >> 1;
        if (nRest > nHalf || (nRest == nHalf && (nRounded & 1)))
            ++nRounded;
        if ((nRounded >> 64) == 0)
        {
            nWhole = (uint64_t)nRounded / 1000000u;
            nMillionths = (uint64_t)nRounded % 1000000u;
        }
        else
        {
            nWhole = (uint64_t)(nRounded / 1000000u);
            nMillionths = (uint64_t)(nRounded % 1000000u);
        }
    }
    char* p = pszOut;
    // "%f" keeps the sign of a negative value that rounds to zero, and of -0.
    if (nBits >> 63)
        *p++ = '-';
    p = pPutWhole(p, nWhole);
    *p++ = '.';
    // Six digits two at a time; the trailing zeros go by pairs, then one
    // more, but one digit always stays.
    const unsigned nFraction = (unsigned)nMillionths;
    const unsigned nLow = nFraction % 100, nMiddle = nFraction / 100 % 100;
    std::memcpy(p, s_digitPairs.a + 2 * (nFraction / 10000), 2);
    std::memcpy(p + 2, s_digitPairs.a + 2 * nMiddle, 2);
    std::memcpy(p + 4, s_digitPairs.a + 2 * nLow, 2);
    int nDigits = nLow ? 6 : (nMiddle ? 4 : 2);
    if (p[nDigits - 1] == '0')
        --nDigits;
    p += nDigits;
    *p = '\0';
    nLength = (int)(p - pszOut);
    return true;
}
} // namespace

int nDXFFormatReal(char* pszOut, double dValue)
{
    int nLength = 0;
    if (bFormatShortFraction(pszOut, dValue, nLength))
        return nLength;
    // to_chars in fixed form with six decimals rounds exactly as "%f" does
    // and never looks at the locale.
    std::to_chars_result result = std::to_chars(pszOut, pszOut + nDXFRealMax - 1, dValue,
                                                std::chars_format::fixed, 6);
    nLength = (int)(result.ptr - pszOut);
    while (nLength > 1 && pszOut[nLength - 1] == '0' && pszOut[nLength - 2] != '.')
        nLength--;
    pszOut[nLength] = '\0';
    return nLength;
}

CDXFOutput::CDXFOutput()
{
    m_strBuffer.resize(nBufferSize);
}

void CDXFOutput::vAttach(CFile* pFile)
{
    m_pFile = pFile;
    m_nUsed = 0;
}

char* CDXFOutput::pMakeRoom(size_t nLength)
{
    if (m_pFile)
        vFlush();
    if (m_nUsed + nLength > m_strBuffer.size())
        m_strBuffer.resize(std::max(m_strBuffer.size() * 2, m_nUsed + nLength));
    return &m_strBuffer[m_nUsed];
}

void CDXFOutput::vFlush()
{
    if (!m_pFile || m_nUsed == 0)
        return;
    size_t nUsed = m_nUsed;
    // Emptied before the write: when the write throws, the bytes are gone
    // with the file, and nothing is written twice by a later flush.
    m_nUsed = 0;
    // The buffer is already in file form: straight to the file, without a
    // second copy through a stdio file's own buffer.
    m_pFile->CFile::Write(m_strBuffer.data(), (UINT)nUsed);
}

std::string CDXFOutput::strTake()
{
    std::string strBytes(m_strBuffer.data(), m_nUsed);
    m_nUsed = 0;
    return strBytes;
}

void CDXFOutput::vWriteInt(int nCode, int nValue)
{
    char* pStart = pReserve(32);
    char* p = pPutNumberLine(pStart, nCode);
    p = pPutNumberLine(p, nValue);
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteReal(int nCode, double dValue)
{
    char* pStart = pReserve(16 + nDXFRealMax);
    char* p = pPutNumberLine(pStart, nCode);
    p += nDXFFormatReal(p, dValue);
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteFormatted(int nCode, const char* pValue, size_t nLength)
{
    char* pStart = pReserve(16 + nLength);
    char* p = pPutNumberLine(pStart, nCode);
    std::memcpy(p, pValue, nLength);
    p += nLength;
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteHandle(int nCode, unsigned nHandle)
{
    char* pStart = pReserve(32);
    char* p = pPutNumberLine(pStart, nCode);
    const int nDigits = nHandle ? (std::bit_width(nHandle) + 3) / 4 : 1;
    char* q = p + nDigits;
    do
    {
        *--q = "0123456789ABCDEF"[nHandle & 0xF];
        nHandle >>= 4;
    } while (nHandle);
    p += nDigits;
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += (size_t)(p - pStart);
}

char* CDXFOutput::pPutText(char* p, const char* pszText, size_t nLength)
{
    const unsigned char* s = (const unsigned char*)pszText;
    const unsigned char* const pEnd = s + nLength;
    if (!m_bUtf8)
    {
        // A line break inside a value would end the group early and shift
        // every group after it: it becomes a space, every other byte stays.
        struct SPlainBytes
        {
            unsigned char a[256];
            SPlainBytes()
            {
                for (int n = 0; n < 256; ++n)
                    a[n] = (unsigned char)(n == '\r' || n == '\n' ? ' ' : n);
            }
        };
        static const SPlainBytes s_plain;
        // Eight bytes at a time while none of them ends a line.
        const uint64_t nOnes = 0x0101010101010101ull, nHighs = 0x8080808080808080ull;
        auto bHasZeroByte = [&](uint64_t n) { return ((n - nOnes) & ~n & nHighs) != 0; };
        for (; pEnd - s >= 8; s += 8, p += 8)
        {
            uint64_t n = 0;
            std::memcpy(&n, s, 8);
            if (bHasZeroByte(n ^ (nOnes * '\r')) || bHasZeroByte(n ^ (nOnes * '\n')))
                for (int i = 0; i < 8; i++)
                    p[i] = (char)s_plain.a[s[i]];
            else
                std::memcpy(p, &n, 8);
        }
        for (; s != pEnd; s++)
            *p++ = (char)s_plain.a[*s];
        return p;
    }
    for (; s != pEnd; s++)
    {
        unsigned char ch = *s;
        if (ch == '\r' || ch == '\n')
            *p++ = ' ';
        else if (ch < 0x80)
            *p++ = (char)ch;
        else
        {
            char16_t cp = KvCp1252ToUnicode(ch);
            if (cp < 0x800)
            {
                *p++ = (char)(0xC0 | (cp >> 6));
                *p++ = (char)(0x80 | (cp & 0x3F));
            }
            else
            {
                *p++ = (char)(0xE0 | (cp >> 12));
                *p++ = (char)(0x80 | ((cp >> 6) & 0x3F));
                *p++ = (char)(0x80 | (cp & 0x3F));
            }
        }
    }
    return p;
}

void CDXFOutput::vWriteString(int nCode, const char* pszText)
{
    const size_t nLength = pszText ? std::strlen(pszText) : 0;
    // One reservation for the whole group: code, text (every byte may become
    // three bytes of UTF-8) and both line ends.
    char* pStart = pReserve(16 + nLength * 3 + 2);
    char* p = pPutNumberLine(pStart, nCode);
    p = pPutText(p, pszText, nLength);
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteLines(const char* pszLines)
{
    size_t nLength = std::strlen(pszLines);
    char* pStart = pReserve(nLength * 2);
    char* p = pStart;
    for (const char* s = pszLines; *s; s++)
    {
        if (*s == '\n')
            *p++ = '\r';
        *p++ = *s;
    }
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteBytes(const char* pBytes, size_t nLength)
{
    if (nLength > m_strBuffer.size() && m_pFile)
    {
        vFlush();
        m_pFile->CFile::Write(pBytes, (UINT)nLength);
        return;
    }
    char* p = pReserve(nLength);
    std::memcpy(p, pBytes, nLength);
    m_nUsed += nLength;
}
