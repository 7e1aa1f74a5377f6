#include "platform/afx/AfxCodePage.h"

#include <array>

#include "platform/afx/AfxString.h"

namespace kv_codepage {

// Code points of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
const char16_t g_aHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& str, char32_t cp)
{
    if (cp < 0x80) {
        str += (char)cp;
    } else if (cp < 0x800) {
        str += (char)(0xC0 | (cp >> 6));
        str += (char)(0x80 | (cp & 0x3F));
    } else {
        str += (char)(0xE0 | (cp >> 12));
        str += (char)(0x80 | ((cp >> 6) & 0x3F));
        str += (char)(0x80 | (cp & 0x3F));
    }
}

char ToByte(char32_t cp)
{
    int n = KvUnicodeToCp1252(cp);
    return n < 0 ? '?' : (char)n;
}

} // namespace kv_codepage

char16_t KvCp1252ToUnicode(unsigned char ch)
{
    if (ch >= 0x80 && ch < 0xA0)
        return kv_codepage::g_aHighControls[ch - 0x80];
    return ch;
}

int KvUnicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return (int)cp;
    for (int i = 0; i < 32; ++i)
        if (kv_codepage::g_aHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

namespace kv_codepage {
constexpr unsigned char FoldUpper(unsigned char ch)
{
    if (ch >= 'a' && ch <= 'z')
        return (unsigned char)(ch - 'a' + 'A');
    if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7)
        return (unsigned char)(ch - 0x20);
    switch (ch) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return ch;
    }
}

constexpr unsigned char FoldLower(unsigned char ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return (unsigned char)(ch - 'A' + 'a');
    if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7)
        return (unsigned char)(ch + 0x20);
    switch (ch) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return ch;
    }
}

// Both foldings as tables made when the program is built: names are
// compared letter by letter wherever settings, paths and lists are looked
// up, and a table ready before any static constructor asks it is one load
// a letter.
template <unsigned char (*Fold)(unsigned char)>
constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> a {};
    for (int i = 0; i < 256; ++i)
        a[(size_t)i] = Fold((unsigned char)i);
    return a;
}
constexpr std::array<unsigned char, 256> g_aUpper = MakeFoldTable<FoldUpper>();
constexpr std::array<unsigned char, 256> g_aLower = MakeFoldTable<FoldLower>();
} // namespace kv_codepage

unsigned char KvCp1252ToUpper(unsigned char ch)
{
    return kv_codepage::g_aUpper[ch];
}

unsigned char KvCp1252ToLower(unsigned char ch)
{
    return kv_codepage::g_aLower[ch];
}

bool KvCp1252IsAlpha(unsigned char ch)
{
    // Letters without a case partner count too: ß, ƒ, µ, ª, º.
    return KvCp1252ToUpper(ch) != ch || KvCp1252ToLower(ch) != ch || ch == 0xDF || ch == 0x83 ||
           ch == 0xB5 || ch == 0xAA || ch == 0xBA;
}

std::string KvToUtf8(LPCSTR pch, int nLength)
{
    std::string str;
    if (!pch)
        return str;
    str.reserve((size_t)nLength);
    // Plain ASCII is the same in both, and nearly every path and name is
    // nothing else: it goes over in one copy.
    int i = 0;
    while (i < nLength && (unsigned char)pch[i] < 0x80)
        ++i;
    str.append(pch, (size_t)i);
    for (; i < nLength; ++i)
        kv_codepage::AppendUtf8(str, KvCp1252ToUnicode((unsigned char)pch[i]));
    return str;
}

std::string KvToUtf8(LPCSTR psz)
{
    return psz ? KvToUtf8(psz, CString::StringLength(psz)) : std::string();
}

CString KvFromUtf8(const char* pszUtf8)
{
    return KvFromUtf8(std::string(pszUtf8 ? pszUtf8 : ""));
}

CString KvFromUtf8(const std::string& strUtf8)
{
    CString str;
    str.Preallocate((int)strUtf8.size());
    const unsigned char* p = (const unsigned char*)strUtf8.data();
    const unsigned char* pEnd = p + strUtf8.size();
    while (p < pEnd) {
        unsigned char b = *p;
        if (b < 0x80) {
            str.AppendChar((char)b);
            ++p;
            continue;
        }
        int nMore;
        char32_t cp;
        char32_t cpMin;
        if (b >= 0xC2 && b <= 0xDF) {
            nMore = 1; cp = b & 0x1F; cpMin = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            nMore = 2; cp = b & 0x0F; cpMin = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            nMore = 3; cp = b & 0x07; cpMin = 0x10000;
        } else {
            str.AppendChar('?');
            ++p;
            continue;
        }
        // A broken sequence becomes one '?' and decoding resumes at the
        // first byte that does not continue it.
        const unsigned char* q = p + 1;
        int i = 0;
        for (; i < nMore && q < pEnd && (*q & 0xC0) == 0x80; ++i, ++q)
            cp = (cp << 6) | (*q & 0x3F);
        if (i < nMore || cp < cpMin || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            str.AppendChar('?');
        else
            str.AppendChar(kv_codepage::ToByte(cp));
        p = q;
    }
    return str;
}

std::u16string KvToUtf16(LPCSTR pch, int nLength)
{
    std::u16string str;
    if (!pch)
        return str;
    str.reserve((size_t)nLength);
    for (int i = 0; i < nLength; ++i)
        str += KvCp1252ToUnicode((unsigned char)pch[i]);
    return str;
}

std::u16string KvToUtf16(LPCSTR psz)
{
    return psz ? KvToUtf16(psz, CString::StringLength(psz)) : std::u16string();
}

CString KvFromUtf16(LPCWSTR pszUtf16)
{
    CString str;
    if (!pszUtf16)
        return str;
    for (const char16_t* p = pszUtf16; *p; ++p) {
        char16_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            ++p; // no character beyond the basic plane is in the code page
            str.AppendChar('?');
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            str.AppendChar('?');
        } else {
            str.AppendChar(kv_codepage::ToByte(c));
        }
    }
    return str;
}

CString KvFromUtf16(const std::u16string& strUtf16)
{
    // Embedded zeros end the text, as they end a CString.
    return KvFromUtf16(strUtf16.c_str());
}
