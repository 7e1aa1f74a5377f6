#include "platform/win32/WinGuid.h"

#include "platform/win32/WinOle.h"

#include <cstring>
#include <random>

namespace
{
const char szHex[] = "0123456789ABCDEF";

int nHexValue(OLECHAR ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// The bytes of the text form in the order they are written: Data1, Data2 and
// Data3 as numbers, then the eight bytes of Data4.
void vGuidDigits(const GUID& g, BYTE abDigits[16])
{
    abDigits[0] = BYTE(g.Data1 >> 24);
    abDigits[1] = BYTE(g.Data1 >> 16);
    abDigits[2] = BYTE(g.Data1 >> 8);
    abDigits[3] = BYTE(g.Data1);
    abDigits[4] = BYTE(g.Data2 >> 8);
    abDigits[5] = BYTE(g.Data2);
    abDigits[6] = BYTE(g.Data3 >> 8);
    abDigits[7] = BYTE(g.Data3);
    for (int i = 0; i < 8; ++i)
        abDigits[8 + i] = g.Data4[i];
}

// Byte index at which each dash of the text form comes.
bool bDashBefore(int nByte) { return nByte == 4 || nByte == 6 || nByte == 8 || nByte == 10; }
} // namespace

int StringFromGUID2(const GUID& rguid, LPOLESTR lpsz, int cchMax)
{
    constexpr int nLength = 38;
    if (lpsz == nullptr || cchMax < nLength + 1)
        return 0;
    BYTE abDigits[16];
    vGuidDigits(rguid, abDigits);
    int n = 0;
    lpsz[n++] = '{';
    for (int i = 0; i < 16; ++i)
    {
        if (bDashBefore(i))
            lpsz[n++] = '-';
        lpsz[n++] = OLECHAR(szHex[abDigits[i] >> 4]);
        lpsz[n++] = OLECHAR(szHex[abDigits[i] & 0x0F]);
    }
    lpsz[n++] = '}';
    lpsz[n++] = 0;
    return n;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, GUID* pclsid)
{
    if (lpsz == nullptr || pclsid == nullptr)
        return CO_E_CLASSSTRING;
    BYTE abDigits[16];
    int n = 0;
    if (lpsz[n++] != '{')
        return CO_E_CLASSSTRING;
    for (int i = 0; i < 16; ++i)
    {
        if (bDashBefore(i) && lpsz[n++] != '-')
            return CO_E_CLASSSTRING;
        const int nHigh = nHexValue(lpsz[n]);
        const int nLow = nHigh < 0 ? -1 : nHexValue(lpsz[n + 1]);
        if (nHigh < 0 || nLow < 0)
            return CO_E_CLASSSTRING;
        abDigits[i] = BYTE(nHigh * 16 + nLow);
        n += 2;
    }
    if (lpsz[n++] != '}' || lpsz[n] != 0)
        return CO_E_CLASSSTRING;
    GUID g;
    g.Data1 = (DWORD(abDigits[0]) << 24) | (DWORD(abDigits[1]) << 16) | (DWORD(abDigits[2]) << 8) | abDigits[3];
    g.Data2 = WORD((abDigits[4] << 8) | abDigits[5]);
    g.Data3 = WORD((abDigits[6] << 8) | abDigits[7]);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = abDigits[8 + i];
    *pclsid = g;
    return S_OK;
}

HRESULT CoCreateGuid(GUID* pguid)
{
    if (pguid == nullptr)
        return E_POINTER;
    std::random_device random;
    BYTE ab[16];
    for (int i = 0; i < 16; i += 4)
    {
        const unsigned int n = random();
        for (int k = 0; k < 4; ++k)
            ab[i + k] = BYTE(n >> (8 * k));
    }
    std::memcpy(pguid, ab, sizeof ab);
    // The version in the top bits of the third field, the variant in the
    // top bits of the fourth.
    pguid->Data3 = WORD((pguid->Data3 & 0x0FFF) | 0x4000);
    pguid->Data4[0] = BYTE((pguid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}
