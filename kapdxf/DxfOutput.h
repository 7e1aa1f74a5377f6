// The byte stream of a DXF file: groups formatted straight into a buffer that
// goes to its file in large writes, so writing a drawing costs formatting and
// the disk, not one call per line. Lines end with carriage return and line
// feed, as the files have always had them.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

class CFile;

// "%f", then trailing zeros dropped while the character before is not the
// decimal point: 1 -> "1.0", 0.5 -> "0.5", 1/3 -> "0.333333". Always "." as
// decimal point, whatever the locale. Returns the length written to pszOut,
// which must hold nDXFRealMax characters.
enum { nDXFRealMax = 400 };
int nDXFFormatReal(char* pszOut, double dValue);

class CDXFOutput
{
public:
    CDXFOutput();
    CDXFOutput(const CDXFOutput&) = delete;
    CDXFOutput& operator=(const CDXFOutput&) = delete;

    // The file the buffer goes to; with none the bytes stay in memory until
    // taken with strTake.
    void vAttach(CFile* pFile);
    // Texts are stored in the program's code page; versions from AC1021 on
    // want UTF-8 in the file.
    void vSetUtf8(bool bUtf8) { m_bUtf8 = bUtf8; }

    void vWriteInt(int nCode, int nValue);
    void vWriteString(int nCode, const char* pszText);
    void vWriteReal(int nCode, double dValue);
    // A value already in file form.
    void vWriteFormatted(int nCode, const char* pValue, size_t nLength);
    // A handle, "%X".
    void vWriteHandle(int nCode, unsigned nHandle);
    // Fixed fragments written as one text, "\n" standing for a line end.
    void vWriteLines(const char* pszLines);
    // Bytes already in file form.
    void vWriteBytes(const char* pBytes, size_t nLength);
    // Fixed groups known when the program is built, in file form: a copy
    // of known size.
    template <size_t N> void vWriteFixed(const char (&szGroups)[N])
    {
        char* p = pReserve(N - 1);
        std::memcpy(p, szGroups, N - 1);
        m_nUsed += N - 1;
    }

    // Room for up to nMaxLength bytes written straight into the buffer,
    // then the end of what was written there.
    char* pBeginBytes(size_t nMaxLength) { return pReserve(nMaxLength); }
    void vEndBytes(const char* pEnd) { m_nUsed = size_t(pEnd - m_strBuffer.data()); }

    // Hands the buffered bytes to the file (write errors raise the file's
    // exception).
    void vFlush();
    // The buffered bytes, leaving the buffer empty (memory use only).
    std::string strTake();
    // Forgets what is buffered.
    void vDiscard() { m_nUsed = 0; }
    size_t nBuffered() const { return m_nUsed; }

private:
    // Room for nLength more bytes; nearly always there already.
    char* pReserve(size_t nLength)
    {
        if (m_nUsed + nLength <= m_strBuffer.size())
            return m_strBuffer.data() + m_nUsed;
        return pMakeRoom(nLength);
    }
    char* pMakeRoom(size_t nLength);
    char* pPutText(char* p, const char* pszText, size_t nLength);

    enum { nBufferSize = 1 << 18 };
    std::string m_strBuffer;
    size_t m_nUsed = 0;
    CFile* m_pFile = nullptr;
    bool m_bUtf8 = false;
};
