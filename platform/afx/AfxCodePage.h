// The program's code page, Windows-1252, and its conversions to the
// host's Unicode forms. Text enters and leaves as UTF-8 or UTF-16 only at
// the edge (toolkit, host file names, terminal); characters the code page
// has no byte for become '?'.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

class CString;

// The Unicode code point of a code-page byte. The five bytes Windows leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters
// of the same number, so every byte survives a round trip.
char16_t KvCp1252ToUnicode(unsigned char ch);
// The code-page byte of a code point, or -1 when there is none.
int KvUnicodeToCp1252(char32_t cp);

// Letters of the code page ('ä' <-> 'Ä', 'š' <-> 'Š', 'ÿ' <-> 'Ÿ'; 'ß', 'µ'
// and the ordinal signs have no other case).
unsigned char KvCp1252ToUpper(unsigned char ch);
unsigned char KvCp1252ToLower(unsigned char ch);
bool KvCp1252IsAlpha(unsigned char ch);

CString KvFromUtf8(const std::string& strUtf8);
CString KvFromUtf8(const char* pszUtf8);
std::string KvToUtf8(LPCSTR psz);
std::string KvToUtf8(LPCSTR pch, int nLength);

CString KvFromUtf16(const std::u16string& strUtf16);
CString KvFromUtf16(LPCWSTR pszUtf16);
std::u16string KvToUtf16(LPCSTR psz);
std::u16string KvToUtf16(LPCSTR pch, int nLength);
