// The 16-byte identifier of Win32, laid out as Windows lays it out in memory,
// so that stored keys keep their bytes when written one byte at a time.
#pragma once

#include <cstring>

#include "platform/win32/WinTypes.h"

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16, "a GUID is stored as 16 bytes");

inline bool IsEqualGUID(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool bIsNullGUID(const GUID& g) { return IsEqualGUID(g, GUID{}); }

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)

// The registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper
// case with its terminating zero; the result counts the characters written
// with the zero (39), or 0 when the buffer holds fewer.
int StringFromGUID2(const GUID& rguid, LPOLESTR lpsz, int cchMax);
// Parses the registry text form (braces required, digits of either case);
// CO_E_CLASSSTRING leaves the identifier untouched.
HRESULT CLSIDFromString(LPCOLESTR lpsz, GUID* pclsid);
// A new identifier of random bits, made as a version-4 identifier is made;
// E_POINTER without a place for it.
HRESULT CoCreateGuid(GUID* pguid);
