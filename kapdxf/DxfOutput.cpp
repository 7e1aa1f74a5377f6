#include "kapdxf/DxfOutput.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>

int nDXFFormatReal(char* pszOut, double dValue)
{
    // to_chars in fixed form with six decimals rounds exactly as "%f" does
    // and never looks at the locale.
    std::to_chars_result result = std::to_chars(pszOut, pszOut + nDXFRealMax - 1, dValue,
                                                std::chars_format::fixed, 6);
    int nLength = (int)(result.ptr - pszOut);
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

char* CDXFOutput::pReserve(size_t nLength)
{
    if (m_nUsed + nLength > m_strBuffer.size())
    {
        if (m_pFile)
            vFlush();
        if (m_nUsed + nLength > m_strBuffer.size())
            m_strBuffer.resize(std::max(m_strBuffer.size() * 2, m_nUsed + nLength));
    }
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

void CDXFOutput::vPutCode(char*& p, int nCode)
{
    p = std::to_chars(p, p + 12, nCode).ptr;
    *p++ = '\r';
    *p++ = '\n';
}

void CDXFOutput::vWriteInt(int nCode, int nValue)
{
    char* pStart = pReserve(32);
    char* p = pStart;
    vPutCode(p, nCode);
    p = std::to_chars(p, p + 12, nValue).ptr;
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteReal(int nCode, double dValue)
{
    char* pStart = pReserve(16 + nDXFRealMax);
    char* p = pStart;
    vPutCode(p, nCode);
    p += nDXFFormatReal(p, dValue);
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteHandle(int nCode, unsigned nHandle)
{
    char* pStart = pReserve(32);
    char* p = pStart;
    vPutCode(p, nCode);
    char szDigits[8];
    int nDigits = 0;
    do
    {
        szDigits[nDigits++] = "0123456789ABCDEF"[nHandle & 0xF];
        nHandle >>= 4;
    } while (nHandle);
    while (nDigits)
        *p++ = szDigits[--nDigits];
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vPutText(const char* pszText)
{
    if (!pszText)
        return;
    size_t nLength = std::strlen(pszText);
    // Worst case: every byte becomes three bytes of UTF-8.
    char* pStart = pReserve(nLength * 3);
    char* p = pStart;
    for (const unsigned char* s = (const unsigned char*)pszText; *s; s++)
    {
        unsigned char ch = *s;
        if (ch == '\r' || ch == '\n')
        {
            // A line break inside a value would end the group early and
            // shift every group after it.
            *p++ = ' ';
        }
        else if (ch < 0x80 || !m_bUtf8)
        {
            *p++ = (char)ch;
        }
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
    m_nUsed += (size_t)(p - pStart);
}

void CDXFOutput::vWriteString(int nCode, const char* pszText)
{
    char* pStart = pReserve(16);
    char* p = pStart;
    vPutCode(p, nCode);
    m_nUsed += (size_t)(p - pStart);
    vPutText(pszText);
    p = pReserve(2);
    *p++ = '\r';
    *p++ = '\n';
    m_nUsed += 2;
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
