#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTableText.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxException.h"
#include "platform/win32/WinMisc.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <mutex>
#include <string>
#include <sys/uio.h>
#include <unistd.h>
#include <unordered_map>

// The header of a CString block: see TextOfVarArg for its check. Its 24
// bytes after the allocator's 16-byte aligned start leave the text on a
// word, which the check asks for, and a block fills the allocator's chunk as
// the 16-byte header without the count did.
static_assert(sizeof(KvStringHeader) == 24);

namespace kv_string {

constexpr uintptr_t kCheckKey = (uintptr_t)0x6B76537472696E67ull;

EmptyBlock g_empty = {{0, 0, 0, 0, 0}, {0}};

// The count of a block, shared between threads.
inline std::atomic_ref<int> Refs(KvStringHeader* pHeader)
{
    return std::atomic_ref<int>(pHeader->nRefs);
}

// Whether this string is the block's only one. The acquire pairs with the
// release of the last other string letting go, so that its reads of the
// block are over before this one writes.
inline bool IsOwn(KvStringHeader* pHeader)
{
    return Refs(pHeader).load(std::memory_order_acquire) == 1;
}

// Lets go of one string's hold on a block; the last one frees it.
inline void Release(KvStringHeader* pHeader) noexcept
{
    if (IsOwn(pHeader) || Refs(pHeader).fetch_sub(1, std::memory_order_acq_rel) == 1)
        std::free(pHeader);
}

// GetBuffer's mark in nLocks, beside LockBuffer's count below it.
constexpr int kBufferOut = 1 << 30;

inline char* EmptyData()
{
    return g_empty.szData;
}

// Marks the shared empty block on first use (constant initialisation cannot
// take its own address through a cast to an integer).
struct EmptyInit
{
    EmptyInit() { g_empty.header.nCheck = (uintptr_t)g_empty.szData ^ kCheckKey; }
};
const EmptyInit g_emptyInit;

std::atomic<KvLoadStringHookFn> g_pfnLoadStringHook{nullptr};

inline bool IsSpace(unsigned char ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Reads the pointer-sized word at p. p is a readable address aligned to a
// word, so the word lies inside one page and the read cannot fault, even
// where p is a shorter text.
__attribute__((no_sanitize_address, noinline)) uintptr_t PeekWord(const void* p)
{
    return *(const volatile uintptr_t*)p;
}

// Copies memory that may not be mapped: false instead of a fault.
bool SafeRead(void* pDest, const void* pSrc, size_t nBytes)
{
    iovec local{pDest, nBytes};
    iovec remote{const_cast<void*>(pSrc), nBytes};
    ssize_t n = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
    if (n == (ssize_t)nBytes)
        return true;
    if (n < 0 && errno != ENOSYS && errno != EPERM)
        return false;
    // Where the call is not allowed, a pipe tells the same: write() fails
    // with EFAULT on memory the process cannot read.
    static std::mutex s_mutex;
    static int s_fds[2] = {-1, -1};
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_fds[0] < 0 && pipe2(s_fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    if (write(s_fds[1], pSrc, nBytes) != (ssize_t)nBytes)
        return false;
    return read(s_fds[0], pDest, nBytes) == (ssize_t)nBytes;
}

// Whether a is the start of the text of a CString block: its header carries
// the check value that belongs to that address.
bool IsStringText(uintptr_t a)
{
    if ((a & (sizeof(uintptr_t) - 1)) != 0 || a < 4096 + sizeof(KvStringHeader) || a >= ((uintptr_t)1 << 47))
        return false;
    KvStringHeader header;
    if (!SafeRead(&header, (const void*)(a - sizeof(KvStringHeader)), sizeof header))
        return false;
    return header.nCheck == (a ^ kCheckKey) && header.nDataLength >= 0 && header.nDataLength <= header.nAllocLength;
}

// A %s argument as text. g++ passes a class object through "..." as the
// address of a copy, so a CString arrives as a pointer to the object rather
// than to its text; such an object's single word points at a text block
// whose header carries the matching check value. A CString's own text is
// taken as it is first: a short text such as "P" is followed by leftover
// bytes of its block, and with them its first word can spell the address
// of another string's text.
LPCSTR TextOfVarArg(const void* p)
{
    const uintptr_t a = (uintptr_t)p;
    if (!p || (a & (sizeof(uintptr_t) - 1)) != 0 || IsStringText(a))
        return (LPCSTR)p;
    const uintptr_t q = PeekWord(p);
    return IsStringText(q) ? (LPCSTR)q : (LPCSTR)p;
}

// Formatting runs with the C locale on the calling thread only, so "." is
// the decimal point whatever the process locale or the toolkit set.
locale_t CLocale()
{
    static locale_t s_locale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return s_locale;
}

class CLocaleScope
{
public:
    CLocaleScope() : m_old(CLocale() ? uselocale(CLocale()) : (locale_t)0) {}
    ~CLocaleScope()
    {
        if (m_old)
            uselocale(m_old);
    }

private:
    locale_t m_old;
};

// One conversion of a printf format.
struct Conv
{
    char szFlags[8] = {0}; // each flag once
    int nWidth = 0;
    int nPrecision = -1;
    bool bWidthArg = false;
    bool bPrecisionArg = false;
    enum Size { normal, hh, h, l, ll, size, wide, narrow } eSize = normal;
    char chConv = 0;
};

// Parses the conversion after '%'; returns the character after it, or null
// for a format that ends inside the conversion.
const char* ParseSpec(const char* p, Conv& conv)
{
    int nFlags = 0;
    while (*p && std::strchr("-+ #0'", *p)) {
        if (!std::strchr(conv.szFlags, *p) && nFlags < 7)
            conv.szFlags[nFlags++] = *p;
        ++p;
    }
    if (*p == '*') {
        conv.bWidthArg = true;
        ++p;
    } else {
        while (*p >= '0' && *p <= '9') {
            conv.nWidth = conv.nWidth < 100000000 ? conv.nWidth * 10 + (*p - '0') : conv.nWidth;
            ++p;
        }
    }
    if (*p == '.') {
        ++p;
        conv.nPrecision = 0;
        if (*p == '*') {
            conv.bPrecisionArg = true;
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') {
                conv.nPrecision = conv.nPrecision < 100000000 ? conv.nPrecision * 10 + (*p - '0') : conv.nPrecision;
                ++p;
            }
        }
    }
    // Sizes as the Windows C library reads them: "l" is 32 bits like LONG,
    // "I64"/"ll" 64 bits, "I"/"z"/"t" pointer-sized, "w" wide, "h" before
    // s/c narrow; "L" before a floating type is plain double.
    if (p[0] == 'h' && p[1] == 'h') {
        conv.eSize = Conv::hh;
        p += 2;
    } else if (p[0] == 'h') {
        conv.eSize = Conv::h;
        ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
        conv.eSize = Conv::ll;
        p += 2;
    } else if (p[0] == 'l') {
        conv.eSize = Conv::l;
        ++p;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        conv.eSize = Conv::ll;
        p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
        conv.eSize = Conv::l;
        p += 3;
    } else if (p[0] == 'I' || p[0] == 'z' || p[0] == 't' || p[0] == 'j') {
        conv.eSize = p[0] == 'j' ? Conv::ll : Conv::size;
        ++p;
    } else if (p[0] == 'q') {
        conv.eSize = Conv::ll;
        ++p;
    } else if (p[0] == 'L') {
        ++p;
    } else if (p[0] == 'w') {
        conv.eSize = Conv::wide;
        ++p;
    }
    if (!*p)
        return nullptr;
    conv.chConv = *p;
    return p + 1;
}

// An argument fetched for a conversion.
struct Value
{
    long long nSigned = 0;
    unsigned long long nUnsigned = 0;
    double dValue = 0;
    const void* pPointer = nullptr;
};

enum class Kind { signedInt, unsignedInt, floating, character, text, pointer, count, none };

Kind KindOf(const Conv& conv)
{
    switch (conv.chConv) {
    case 'd': case 'i': return Kind::signedInt;
    case 'u': case 'o': case 'x': case 'X': return Kind::unsignedInt;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': return Kind::floating;
    case 'c': case 'C': return Kind::character;
    case 's': case 'S': return Kind::text;
    case 'p': return Kind::pointer;
    case 'n': return Kind::count;
    default: return Kind::none;
    }
}

bool IsWide(const Conv& conv)
{
    if (conv.eSize == Conv::l || conv.eSize == Conv::wide)
        return true;
    return (conv.chConv == 'S' || conv.chConv == 'C') && conv.eSize != Conv::h;
}

Value FetchValue(const Conv& conv, va_list* pArgs)
{
    Value v;
    switch (KindOf(conv)) {
    case Kind::signedInt:
        if (conv.eSize == Conv::ll)
            v.nSigned = va_arg(*pArgs, long long);
        else if (conv.eSize == Conv::size)
            v.nSigned = va_arg(*pArgs, intptr_t);
        else {
            int n = va_arg(*pArgs, int);
            v.nSigned = conv.eSize == Conv::hh ? (signed char)n : conv.eSize == Conv::h ? (short)n : n;
        }
        break;
    case Kind::unsignedInt:
        if (conv.eSize == Conv::ll)
            v.nUnsigned = va_arg(*pArgs, unsigned long long);
        else if (conv.eSize == Conv::size)
            v.nUnsigned = va_arg(*pArgs, uintptr_t);
        else {
            unsigned n = va_arg(*pArgs, unsigned);
            v.nUnsigned = conv.eSize == Conv::hh ? (unsigned char)n : conv.eSize == Conv::h ? (unsigned short)n : n;
        }
        break;
    case Kind::floating:
        v.dValue = va_arg(*pArgs, double);
        break;
    case Kind::character:
        v.nSigned = va_arg(*pArgs, int);
        break;
    case Kind::text:
    case Kind::pointer:
    case Kind::count:
        v.pPointer = va_arg(*pArgs, const void*);
        break;
    case Kind::none:
        break;
    }
    return v;
}

template <typename T>
void Emit(std::string& out, const char* pszFormat, int nWidth, int nPrecision, T value)
{
    char szBuffer[256];
    int n = nPrecision >= 0 ? std::snprintf(szBuffer, sizeof szBuffer, pszFormat, nWidth, nPrecision, value)
                            : std::snprintf(szBuffer, sizeof szBuffer, pszFormat, nWidth, value);
    if (n < 0)
        return;
    if (n < (int)sizeof szBuffer) {
        out.append(szBuffer, (size_t)n);
        return;
    }
    std::string strLong((size_t)n + 1, '\0');
    if (nPrecision >= 0)
        std::snprintf(strLong.data(), strLong.size(), pszFormat, nWidth, nPrecision, value);
    else
        std::snprintf(strLong.data(), strLong.size(), pszFormat, nWidth, value);
    out.append(strLong.data(), (size_t)n);
}

// Writes one conversion with its value; the caller has the C locale set.
void EmitValue(std::string& out, const Conv& conv, const Value& v, bool bFindObjects)
{
    const Kind kind = KindOf(conv);
    if (kind == Kind::count || kind == Kind::none)
        return; // "%n" writes through no pointer: a format never stores into memory
    // A bare decimal or text, the most of what the program formats, is
    // the same bytes without the C library's formatter.
    const bool bBare = conv.szFlags[0] == 0 && conv.nWidth == 0 && conv.nPrecision < 0;
    if (bBare && (conv.chConv == 'd' || conv.chConv == 'i' || conv.chConv == 'u')) {
        char szDigits[24];
        const auto result = conv.chConv == 'u' ? std::to_chars(szDigits, szDigits + sizeof szDigits, v.nUnsigned)
                                               : std::to_chars(szDigits, szDigits + sizeof szDigits, v.nSigned);
        out.append(szDigits, size_t(result.ptr - szDigits));
        return;
    }
    // A plain %f with its precision: the exact decimal expansion, rounded
    // as the C library rounds it, the same digits.
    if (conv.chConv == 'f' && conv.szFlags[0] == 0 && conv.nWidth == 0 && std::isfinite(v.dValue)) {
        char szDigits[512];
        const auto result = std::to_chars(szDigits, szDigits + sizeof szDigits, v.dValue, std::chars_format::fixed,
                                          conv.nPrecision < 0 ? 6 : conv.nPrecision);
        if (result.ec == std::errc()) {
            out.append(szDigits, size_t(result.ptr - szDigits));
            return;
        }
    }
    if (bBare && kind == Kind::text && !IsWide(conv)) {
        LPCSTR psz = bFindObjects ? TextOfVarArg(v.pPointer) : (LPCSTR)v.pPointer;
        out.append(psz ? psz : "(null)");
        return;
    }
    char chConv = conv.chConv;
    if (kind == Kind::character || kind == Kind::text)
        chConv = kind == Kind::text ? 's' : 'c';
    // "%<flags>*[.*][ll]<conversion>": width and precision go as arguments.
    char szFormat[32];
    char* pFormat = szFormat;
    *pFormat++ = '%';
    for (const char* pFlag = conv.szFlags; *pFlag; ++pFlag)
        *pFormat++ = *pFlag;
    *pFormat++ = '*';
    if (conv.nPrecision >= 0) {
        *pFormat++ = '.';
        *pFormat++ = '*';
    }
    if (kind == Kind::signedInt || kind == Kind::unsignedInt) {
        *pFormat++ = 'l';
        *pFormat++ = 'l';
    }
    *pFormat++ = chConv;
    *pFormat = '\0';
    switch (kind) {
    case Kind::signedInt: Emit(out, szFormat, conv.nWidth, conv.nPrecision, v.nSigned); break;
    case Kind::unsignedInt: Emit(out, szFormat, conv.nWidth, conv.nPrecision, v.nUnsigned); break;
    case Kind::floating: Emit(out, szFormat, conv.nWidth, conv.nPrecision, v.dValue); break;
    case Kind::pointer: Emit(out, szFormat, conv.nWidth, conv.nPrecision, v.pPointer); break;
    case Kind::character: {
        int ch = v.nSigned & 0xFF;
        if (IsWide(conv)) {
            int nByte = KvUnicodeToCp1252((char16_t)v.nSigned);
            ch = nByte < 0 ? '?' : nByte;
        }
        Emit(out, szFormat, conv.nWidth, -1, ch);
        break;
    }
    case Kind::text:
        if (IsWide(conv)) {
            CString str(static_cast<LPCWSTR>(v.pPointer));
            Emit(out, szFormat, conv.nWidth, conv.nPrecision, v.pPointer ? str.GetString() : "(null)");
        } else {
            LPCSTR psz = bFindObjects ? TextOfVarArg(v.pPointer) : (LPCSTR)v.pPointer;
            Emit(out, szFormat, conv.nWidth, conv.nPrecision, psz ? psz : "(null)");
        }
        break;
    default: break;
    }
}

// bFindObjects: the arguments come from a caller's "...", where a %s may
// receive a CString object itself.
std::string FormatToString(LPCTSTR lpszFormat, va_list args, bool bFindObjects)
{
    std::string out;
    if (!lpszFormat)
        return out;
    va_list ap;
    va_copy(ap, args);
    CLocaleScope locale;
    const char* p = lpszFormat;
    while (*p) {
        const char* pPercent = std::strchr(p, '%');
        if (!pPercent) {
            out.append(p);
            break;
        }
        out.append(p, (size_t)(pPercent - p));
        if (pPercent[1] == '%') {
            out += '%';
            p = pPercent + 2;
            continue;
        }
        Conv conv;
        const char* pNext = ParseSpec(pPercent + 1, conv);
        if (!pNext) {
            out.append(pPercent); // an unfinished conversion stays as written
            break;
        }
        if (conv.bWidthArg) {
            conv.nWidth = va_arg(ap, int);
            if (conv.nWidth < 0) {
                conv.nWidth = conv.nWidth == INT_MIN ? INT_MAX : -conv.nWidth;
                if (!std::strchr(conv.szFlags, '-'))
                    std::strncat(conv.szFlags, "-", sizeof conv.szFlags - std::strlen(conv.szFlags) - 1);
            }
        }
        if (conv.bPrecisionArg) {
            conv.nPrecision = va_arg(ap, int);
            if (conv.nPrecision < 0)
                conv.nPrecision = -1;
        }
        if (KindOf(conv) == Kind::none) {
            out.append(pPercent, (size_t)(pNext - pPercent));
        } else {
            Value v = FetchValue(conv, &ap);
            EmitValue(out, conv, v, bFindObjects);
        }
        p = pNext;
    }
    va_end(ap);
    return out;
}

int CompareBytes(const unsigned char* p1, const unsigned char* p2, unsigned char (*pfnFold)(unsigned char))
{
    for (;; ++p1, ++p2) {
        unsigned char c1 = pfnFold ? pfnFold(*p1) : *p1;
        unsigned char c2 = pfnFold ? pfnFold(*p2) : *p2;
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
        if (!c1)
            return 0;
    }
}

// The letter a code-page character is a form of, for ordering: accents and
// case set aside.
unsigned char BaseLetter(unsigned char ch)
{
    ch = KvCp1252ToUpper(ch);
    if (ch < 0x80)
        return ch;
    static const char s_aBase[] =
        // 0xC0..0xDF
        "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTS";
    switch (ch) {
    case 0x8A: return 'S';
    case 0x8C: return 'O';
    case 0x8E: return 'Z';
    case 0x9F: return 'Y';
    case 0x83: return 'F';
    default: break;
    }
    if (ch >= 0xC0 && ch <= 0xDF && s_aBase[ch - 0xC0])
        return (unsigned char)s_aBase[ch - 0xC0];
    return ch;
}

int CollateStrings(LPCSTR psz1, LPCSTR psz2, bool bCase)
{
    const unsigned char* p1 = (const unsigned char*)(psz1 ? psz1 : "");
    const unsigned char* p2 = (const unsigned char*)(psz2 ? psz2 : "");
    int n = CompareBytes(p1, p2, BaseLetter);
    if (n)
        return n;
    n = CompareBytes(p1, p2, KvCp1252ToUpper); // unaccented before accented
    if (n || !bCase)
        return n;
    // Then lower case before upper case, as dictionaries list them.
    for (const unsigned char *q1 = p1, *q2 = p2; *q1; ++q1, ++q2) {
        bool bLower1 = KvCp1252ToUpper(*q1) != *q1;
        bool bLower2 = KvCp1252ToUpper(*q2) != *q2;
        if (bLower1 != bLower2)
            return bLower1 ? -1 : 1;
    }
    return CompareBytes(p1, p2, nullptr);
}

bool IsSpaceTarget(unsigned char ch, const void*)
{
    return IsSpace(ch);
}

bool IsCharTarget(unsigned char ch, const void* pArg)
{
    return ch == *(const unsigned char*)pArg;
}

bool IsSetTarget(unsigned char ch, const void* pArg)
{
    return ch && std::strchr((const char*)pArg, ch);
}

} // namespace kv_string


namespace kv_string {
std::atomic<unsigned> g_nTableChanges {0};
} // namespace kv_string

KvLoadStringHookFn KvSetLoadStringHook(KvLoadStringHookFn pfnHook)
{
    const KvLoadStringHookFn pfnOld = kv_string::g_pfnLoadStringHook.exchange(pfnHook);
    KvTableStringsChanged();
    return pfnOld;
}

void KvTableStringsChanged() { kv_string::g_nTableChanges.fetch_add(1, std::memory_order_release); }

namespace kv_string {
// An entry stays where it is for the thread's life, so a caller may hold on
// to the text; a change of the table renews it in place.
struct SKeptTableText
{
    unsigned nChanges = 0;
    CString str;
};
struct SKeptTable
{
    std::unordered_map<UINT, SKeptTableText> entries;
    // Where each entry's text lies, for KvIsTableText; an entry whose text
    // moved is looked at itself, so a place left behind answers nothing.
    std::unordered_map<const char*, const SKeptTableText*> byText;
};
thread_local SKeptTable t_table;
} // namespace kv_string

const CString& KvTableString(UINT nID)
{
    kv_string::SKeptTable& table = kv_string::t_table;
    const unsigned nChanges = kv_string::g_nTableChanges.load(std::memory_order_acquire);
    auto [it, bNew] = table.entries.try_emplace(nID);
    kv_string::SKeptTableText& kept = it->second;
    if (bNew || kept.nChanges != nChanges) {
        if (!bNew)
            table.byText.erase(kept.str.GetString());
        kept.str.LoadString(nID);
        kept.nChanges = nChanges;
        // The empty text's place is every empty string's.
        if (!kept.str.IsEmpty())
            table.byText[kept.str.GetString()] = &kept;
    }
    return kept.str;
}

bool KvIsTableText(LPCSTR psz, unsigned nChanges)
{
    if (psz == nullptr || KvTableChanges() != nChanges)
        return false;
    const kv_string::SKeptTable& table = kv_string::t_table;
    const auto it = table.byText.find(psz);
    return it != table.byText.end() && it->second->str.GetString() == psz && it->second->nChanges == nChanges;
}

// ---- storage

char* CString::Reserve(int nLength, int nKeep)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    KvStringHeader* pOld = GetHeader();
    const bool bEmpty = m_pszData == kv_string::EmptyData();
    const bool bOwn = !bEmpty && kv_string::IsOwn(pOld);
    if (bOwn && pOld->nAllocLength >= nLength)
        return m_pszData;
    // A block shared with other strings is left to them; one that grows
    // grows by half at least, so that appends one by one stay linear.
    long long nAlloc = nLength;
    if (!bEmpty && nLength > pOld->nAllocLength && nAlloc < (long long)pOld->nAllocLength * 3 / 2)
        nAlloc = (long long)pOld->nAllocLength * 3 / 2;
    nAlloc = ((nAlloc + 16) & ~15ll) - 1; // whole 16-byte blocks with the terminator
    if (nAlloc > INT_MAX - 64)
        nAlloc = nLength;
    if (nAlloc > INT_MAX - 64)
        AfxThrowMemoryException();
    auto* pNew = static_cast<KvStringHeader*>(std::malloc(sizeof(KvStringHeader) + (size_t)nAlloc + 1));
    if (!pNew)
        AfxThrowMemoryException();
    char* pszNew = reinterpret_cast<char*>(pNew + 1);
    pNew->nAllocLength = (int)nAlloc;
    pNew->nDataLength = nKeep;
    pNew->nRefs = 1;
    pNew->nLocks = bOwn ? pOld->nLocks : 0; // a buffer out or locked stays so when it grows
    pNew->nCheck = (uintptr_t)pszNew ^ kv_string::kCheckKey;
    if (nKeep > 0)
        std::memcpy(pszNew, m_pszData, (size_t)nKeep);
    pszNew[nKeep] = '\0';
    if (!bEmpty)
        kv_string::Release(pOld);
    m_pszData = pszNew;
    return pszNew;
}

// Inline here, its one file: every length set asks it, and nearly always of
// a block the string owns already.
inline void CString::KvOwnBlock()
{
    if (m_pszData != kv_string::EmptyData() && !kv_string::IsOwn(GetHeader()))
        Reserve(GetLength(), GetLength());
}

void CString::KvShareBlock()
{
    KvStringHeader* pHeader = GetHeader();
    if (pHeader->nLocks == 0) {
        // Relaxed: the copied string's own hold keeps the block alive.
        kv_string::Refs(pHeader).fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const char* pszFrom = m_pszData;
    m_pszData = kv_string::EmptyData();
    Assign(pszFrom, pHeader->nDataLength);
}

void CString::SetLength(int nLength)
{
    if (m_pszData == kv_string::EmptyData())
        return;
    KvOwnBlock();
    GetHeader()->nDataLength = nLength;
    m_pszData[nLength] = '\0';
}

void CString::Assign(LPCSTR lpch, int nLength)
{
    if (nLength <= 0 || !lpch) {
        // A block of its own stays for the next text; a shared one is left.
        if (m_pszData != kv_string::EmptyData()) {
            if (kv_string::IsOwn(GetHeader()))
                SetLength(0);
            else
                KvDropBlock();
        }
        return;
    }
    if (lpch >= m_pszData && lpch <= m_pszData + GetLength()) {
        // Our own text: moved to the front of a block of its own, or
        // copied from the shared one, which this string holds until then.
        if (!kv_string::IsOwn(GetHeader())) {
            CString str(lpch, nLength);
            *this = std::move(str);
            return;
        }
        std::memmove(m_pszData, lpch, (size_t)nLength);
        SetLength(nLength);
        return;
    }
    char* psz = Reserve(nLength, 0);
    std::memcpy(psz, lpch, (size_t)nLength);
    SetLength(nLength);
}

int CString::StringLength(LPCSTR psz)
{
    return psz ? (int)std::strlen(psz) : 0;
}

// ---- construction

CString::CString(CString&& stringSrc) noexcept : m_pszData(stringSrc.m_pszData)
{
    stringSrc.m_pszData = kv_string::EmptyData();
}

CString::CString(LPCSTR lpsz) : m_pszData(kv_string::EmptyData())
{
    // A string id in place of a pointer (MAKEINTRESOURCE) loads that string.
    if (lpsz && ((uintptr_t)lpsz >> 16) == 0)
        LoadString((UINT)(uintptr_t)lpsz);
    else
        Assign(lpsz, StringLength(lpsz));
}

CString::CString(LPCSTR lpch, int nLength) : m_pszData(kv_string::EmptyData())
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    Assign(lpch, nLength);
}

CString::CString(const unsigned char* lpsz) : CString((LPCSTR)lpsz)
{
}

CString::CString(char ch, int nRepeat) : m_pszData(kv_string::EmptyData())
{
    if (nRepeat > 0) {
        std::memset(Reserve(nRepeat, 0), ch, (size_t)nRepeat);
        SetLength(nRepeat);
    }
}

CString::CString(LPCWSTR lpsz) : m_pszData(kv_string::EmptyData())
{
    *this = KvFromUtf16(lpsz);
}

void CString::KvDropBlock() noexcept
{
    kv_string::Release(GetHeader());
    m_pszData = kv_string::EmptyData();
}

CString& CString::operator=(const CString& stringSrc)
{
    if (m_pszData == stringSrc.m_pszData)
        return *this;
    if (stringSrc.m_pszData == kv_string::EmptyData() || stringSrc.GetHeader()->nLocks != 0) {
        Assign(stringSrc.m_pszData, stringSrc.GetLength());
        return *this;
    }
    kv_string::Refs(stringSrc.GetHeader()).fetch_add(1, std::memory_order_relaxed);
    if (m_pszData != kv_string::EmptyData())
        kv_string::Release(GetHeader());
    m_pszData = stringSrc.m_pszData;
    return *this;
}

CString& CString::operator=(CString&& stringSrc) noexcept
{
    if (this != &stringSrc) {
        if (m_pszData != kv_string::EmptyData())
            kv_string::Release(GetHeader());
        m_pszData = stringSrc.m_pszData;
        stringSrc.m_pszData = kv_string::EmptyData();
    }
    return *this;
}

CString& CString::operator=(LPCSTR lpsz)
{
    Assign(lpsz, StringLength(lpsz));
    return *this;
}

CString& CString::operator=(const unsigned char* lpsz)
{
    return *this = (LPCSTR)lpsz;
}

CString& CString::operator=(char ch)
{
    Assign(&ch, 1);
    return *this;
}

CString& CString::operator=(LPCWSTR lpsz)
{
    return *this = KvFromUtf16(lpsz);
}

// ---- length and access

int CString::GetAllocLength() const noexcept
{
    return GetHeader()->nAllocLength;
}


char CString::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    KvOwnBlock();
    m_pszData[nIndex] = ch;
}

void CString::SetString(LPCSTR lpsz)
{
    Assign(lpsz, StringLength(lpsz));
}

void CString::SetString(LPCSTR lpch, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    Assign(lpch, nLength);
}

void CString::Append(LPCSTR lpch, int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    if (!lpch || nLength == 0)
        return;
    const int nOld = GetLength();
    if ((long long)nOld + nLength > INT_MAX - 64)
        AfxThrowMemoryException();
    if (lpch >= m_pszData && lpch <= m_pszData + nOld) {
        CString strCopy(lpch, nLength); // our own text would move with the block
        Append(strCopy.m_pszData, nLength);
        return;
    }
    char* psz = Reserve(nOld + nLength, nOld);
    std::memcpy(psz + nOld, lpch, (size_t)nLength);
    SetLength(nOld + nLength);
}

void CString::Append(const CString& string)
{
    Append(string.m_pszData, string.GetLength());
}

void CString::Append(LPCSTR lpsz)
{
    Append(lpsz, StringLength(lpsz));
}

void CString::AppendChar(char ch)
{
    Append(&ch, 1);
}

void CString::Truncate(int nNewLength)
{
    if (nNewLength < 0 || nNewLength > GetLength())
        AfxThrowInvalidArgException();
    SetLength(nNewLength);
}

void CString::Preallocate(int nLength)
{
    Reserve(nLength, GetLength());
}

CString& CString::operator+=(const CString& string)
{
    Append(string);
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz)
{
    Append(lpsz);
    return *this;
}

CString& CString::operator+=(char ch)
{
    AppendChar(ch);
    return *this;
}

CString operator+(const CString& string1, const CString& string2)
{
    CString str;
    str.Preallocate(string1.GetLength() + string2.GetLength());
    str.Append(string1);
    str.Append(string2);
    return str;
}

CString operator+(const CString& string, LPCTSTR lpsz)
{
    CString str;
    str.Preallocate(string.GetLength() + CString::StringLength(lpsz));
    str.Append(string);
    str.Append(lpsz);
    return str;
}

CString operator+(LPCTSTR lpsz, const CString& string)
{
    CString str;
    str.Preallocate(string.GetLength() + CString::StringLength(lpsz));
    str.Append(lpsz);
    str.Append(string);
    return str;
}

CString operator+(const CString& string, char ch)
{
    CString str;
    str.Preallocate(string.GetLength() + 1);
    str.Append(string);
    str.AppendChar(ch);
    return str;
}

CString operator+(char ch, const CString& string)
{
    CString str;
    str.Preallocate(string.GetLength() + 1);
    str.AppendChar(ch);
    str.Append(string);
    return str;
}

CString operator+(CString&& string1, const CString& string2)
{
    CString str(std::move(string1));
    str.Append(string2);
    return str;
}

CString operator+(CString&& string, LPCTSTR lpsz)
{
    CString str(std::move(string));
    str.Append(lpsz);
    return str;
}

CString operator+(CString&& string, char ch)
{
    CString str(std::move(string));
    str.AppendChar(ch);
    return str;
}

// ---- comparison

int CString::Compare(LPCTSTR lpsz) const
{
    // The library's compare takes long paths many bytes at a time: every
    // design file's name is checked against the folder it was made for.
    // Its sign is the byte loop's, as unsigned characters; callers get -1,
    // 0 or 1 as before.
    const int n = std::strcmp(m_pszData, lpsz ? lpsz : "");
    return (n > 0) - (n < 0);
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    // Marks and names are compared without case in scans over every truss of
    // a house: the fold is a table, looked at only where the bytes differ.
    struct SFold
    {
        unsigned char a[256];
        SFold()
        {
            for (int c = 0; c < 256; ++c)
                a[c] = KvCp1252ToLower((unsigned char)c);
        }
    };
    static const SFold fold;
    const auto* p1 = (const unsigned char*)m_pszData;
    const auto* p2 = (const unsigned char*)(lpsz ? lpsz : "");
    for (;; ++p1, ++p2) {
        if (*p1 == *p2) {
            if (*p1 == 0)
                return 0;
            continue;
        }
        const unsigned char c1 = fold.a[*p1], c2 = fold.a[*p2];
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
    }
}

int CString::Collate(LPCTSTR lpsz) const
{
    return kv_string::CollateStrings(m_pszData, lpsz, true);
}

int CString::CollateNoCase(LPCTSTR lpsz) const
{
    return kv_string::CollateStrings(m_pszData, lpsz, false);
}

// ---- extraction

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int nLength = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLength)
        nFirst = nLength;
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    // The whole text, as a length limit on a value mostly gives: a copy,
    // which shares the block.
    if (nCount == nLength)
        return *this;
    return CString(m_pszData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    const int nLength = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > nLength)
        nCount = nLength;
    if (nCount == nLength)
        return *this;
    return CString(m_pszData + nLength - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    return Left((int)std::strspn(m_pszData, lpszCharSet ? lpszCharSet : ""));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left((int)std::strcspn(m_pszData, lpszCharSet ? lpszCharSet : ""));
}

CString CString::Tokenize(LPCTSTR pszTokens, int& iStart) const
{
    if (iStart < 0)
        AfxThrowInvalidArgException();
    const int nLength = GetLength();
    if (!pszTokens || !*pszTokens) {
        // No delimiters: the rest is one token.
        if (iStart < nLength) {
            CString str(m_pszData + iStart, nLength - iStart);
            iStart = nLength;
            return str;
        }
    } else if (iStart < nLength) {
        const int nFrom = iStart + (int)std::strspn(m_pszData + iStart, pszTokens);
        if (nFrom < nLength) {
            const int nCount = (int)std::strcspn(m_pszData + nFrom, pszTokens);
            iStart = nFrom + nCount + 1;
            return CString(m_pszData + nFrom, nCount);
        }
    }
    iStart = -1;
    return CString();
}

// ---- case and order

namespace kv_string {
// Where the first character the map changes stands, or -1: a text that is
// already in the case asked for keeps a shared block.
int FirstMapped(const char* psz, unsigned char (*pfnMap)(unsigned char))
{
    for (const char* p = psz; *p; ++p)
        if ((char)pfnMap((unsigned char)*p) != *p)
            return (int)(p - psz);
    return -1;
}

void MapFrom(char* p, unsigned char (*pfnMap)(unsigned char))
{
    for (; *p; ++p)
        *p = (char)pfnMap((unsigned char)*p);
}
} // namespace kv_string

CString& CString::MakeUpper()
{
    const int nAt = kv_string::FirstMapped(m_pszData, KvCp1252ToUpper);
    if (nAt >= 0) {
        KvOwnBlock();
        kv_string::MapFrom(m_pszData + nAt, KvCp1252ToUpper);
    }
    return *this;
}

CString& CString::MakeLower()
{
    const int nAt = kv_string::FirstMapped(m_pszData, KvCp1252ToLower);
    if (nAt >= 0) {
        KvOwnBlock();
        kv_string::MapFrom(m_pszData + nAt, KvCp1252ToLower);
    }
    return *this;
}

CString& CString::MakeReverse()
{
    const int nLength = GetLength();
    if (nLength > 1)
        KvOwnBlock();
    for (int i = 0, j = nLength - 1; i < j; ++i, --j)
        std::swap(m_pszData[i], m_pszData[j]);
    return *this;
}

// ---- editing

int CString::Replace(char chOld, char chNew)
{
    if (chOld == chNew)
        return 0;
    const int nLength = GetLength();
    const void* pFirst = std::memchr(m_pszData, chOld, (size_t)nLength);
    if (!pFirst)
        return 0;
    const int nFirst = (int)((const char*)pFirst - m_pszData);
    KvOwnBlock();
    int nCount = 0;
    for (int i = nFirst; i < nLength; ++i)
        if (m_pszData[i] == chOld) {
            m_pszData[i] = chNew;
            ++nCount;
        }
    return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    const int nOld = StringLength(lpszOld);
    if (nOld == 0)
        return 0;
    const int nNew = StringLength(lpszNew);
    int nCount = 0;
    CString strResult;
    const char* pStart = m_pszData;
    for (const char* p = std::strstr(pStart, lpszOld); p; p = std::strstr(pStart, lpszOld)) {
        strResult.Append(pStart, (int)(p - pStart));
        strResult.Append(lpszNew, nNew);
        pStart = p + nOld;
        ++nCount;
    }
    if (nCount) {
        strResult.Append(pStart, GetLength() - (int)(pStart - m_pszData));
        *this = std::move(strResult);
    }
    return nCount;
}

int CString::Remove(char chRemove)
{
    const int nLength = GetLength();
    const void* pFirst = std::memchr(m_pszData, chRemove, (size_t)nLength);
    if (!pFirst)
        return 0;
    int j = (int)((const char*)pFirst - m_pszData);
    KvOwnBlock();
    for (int i = j; i < nLength; ++i)
        if (m_pszData[i] != chRemove)
            m_pszData[j++] = m_pszData[i];
    SetLength(j);
    return nLength - j;
}

int CString::Insert(int nIndex, char ch)
{
    return Insert(nIndex, CString(ch, 1).m_pszData);
}

int CString::Insert(int nIndex, LPCTSTR pstr)
{
    const int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLength)
        nIndex = nLength;
    const int nInsert = StringLength(pstr);
    if (nInsert > 0) {
        CString strInsert(pstr, nInsert); // pstr may be our own text
        char* psz = Reserve(nLength + nInsert, nLength);
        std::memmove(psz + nIndex + nInsert, psz + nIndex, (size_t)(nLength - nIndex));
        std::memcpy(psz + nIndex, strInsert.m_pszData, (size_t)nInsert);
        SetLength(nLength + nInsert);
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < nLength) {
        if (nCount > nLength - nIndex)
            nCount = nLength - nIndex;
        KvOwnBlock();
        std::memmove(m_pszData + nIndex, m_pszData + nIndex + nCount, (size_t)(nLength - nIndex - nCount));
        SetLength(nLength - nCount);
    }
    return GetLength();
}

void CString::TrimSet(bool bLeft, bool bRight, bool (*pfnIsTarget)(unsigned char, const void*), const void* pArg)
{
    int nEnd = GetLength();
    int nStart = 0;
    if (bRight)
        while (nEnd > 0 && pfnIsTarget((unsigned char)m_pszData[nEnd - 1], pArg))
            --nEnd;
    if (bLeft)
        while (nStart < nEnd && pfnIsTarget((unsigned char)m_pszData[nStart], pArg))
            ++nStart;
    if (nEnd - nStart == GetLength())
        return;
    KvOwnBlock();
    if (nStart > 0)
        std::memmove(m_pszData, m_pszData + nStart, (size_t)(nEnd - nStart));
    SetLength(nEnd - nStart);
}

CString& CString::Trim()
{
    TrimSet(true, true, kv_string::IsSpaceTarget, nullptr);
    return *this;
}

CString& CString::Trim(char chTarget)
{
    TrimSet(true, true, kv_string::IsCharTarget, &chTarget);
    return *this;
}

CString& CString::Trim(LPCTSTR lpszTargets)
{
    TrimSet(true, true, kv_string::IsSetTarget, lpszTargets ? lpszTargets : "");
    return *this;
}

CString& CString::TrimLeft()
{
    TrimSet(true, false, kv_string::IsSpaceTarget, nullptr);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    TrimSet(true, false, kv_string::IsCharTarget, &chTarget);
    return *this;
}

CString& CString::TrimLeft(LPCTSTR lpszTargets)
{
    TrimSet(true, false, kv_string::IsSetTarget, lpszTargets ? lpszTargets : "");
    return *this;
}

CString& CString::TrimRight()
{
    TrimSet(false, true, kv_string::IsSpaceTarget, nullptr);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    TrimSet(false, true, kv_string::IsCharTarget, &chTarget);
    return *this;
}

CString& CString::TrimRight(LPCTSTR lpszTargets)
{
    TrimSet(false, true, kv_string::IsSetTarget, lpszTargets ? lpszTargets : "");
    return *this;
}

// ---- searching

int CString::Find(char ch) const
{
    return Find(ch, 0);
}

int CString::Find(char ch, int nStart) const
{
    const int nLength = GetLength();
    if (nStart < 0 || nStart >= nLength || ch == '\0')
        return -1;
    const void* p = std::memchr(m_pszData + nStart, ch, (size_t)(nLength - nStart));
    return p ? (int)((const char*)p - m_pszData) : -1;
}

int CString::Find(LPCTSTR lpszSub) const
{
    return Find(lpszSub, 0);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    if (nStart < 0 || nStart > GetLength() || !lpszSub)
        return -1;
    const char* p = std::strstr(m_pszData + nStart, lpszSub);
    return p ? (int)(p - m_pszData) : -1;
}

int CString::ReverseFind(char ch) const
{
    if (ch == '\0')
        return -1;
    const char* p = std::strrchr(m_pszData, ch);
    return p ? (int)(p - m_pszData) : -1;
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    if (!lpszCharSet)
        return -1;
    const char* p = std::strpbrk(m_pszData, lpszCharSet);
    return p ? (int)(p - m_pszData) : -1;
}

// ---- formatting

void CString::FormatCall(BOOL bAppend, LPCTSTR lpszFormat, ...)
{
    // The templates have already turned CString arguments into their text.
    va_list args;
    va_start(args, lpszFormat);
    std::string str = kv_string::FormatToString(lpszFormat, args, false);
    va_end(args);
    if (!bAppend)
        Assign(nullptr, 0);
    Append(str.data(), (int)str.size());
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    // Built aside: an argument may be this string's own text.
    std::string str = kv_string::FormatToString(lpszFormat, argList, true);
    Assign(nullptr, 0);
    Append(str.data(), (int)str.size());
}

void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList)
{
    std::string str = kv_string::FormatToString(lpszFormat, argList, true);
    Append(str.data(), (int)str.size());
}

void CString::FormatMessageCall(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatMessageV(lpszFormat, &args);
    va_end(args);
}

void CString::FormatMessageV(LPCTSTR lpszFormat, va_list* pArgList)
{
    // The Win32 message formatter knows the inserts and escapes.
    LPSTR pszMessage = nullptr;
    DWORD dwLength = FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, lpszFormat, 0, 0,
                                    (LPSTR)&pszMessage, 0, pArgList);
    Empty();
    if (pszMessage) {
        Append(pszMessage, (int)dwLength);
        LocalFree(pszMessage);
    }
}

BOOL CString::LoadString(UINT nID)
{
    Empty();
    KvLoadStringHookFn pfnHook = kv_string::g_pfnLoadStringHook.load();
    if (!pfnHook)
        return FALSE;
    CString str;
    if (!pfnHook(nID, str))
        return FALSE;
    *this = std::move(str);
    return TRUE;
}

// ---- buffer access

LPTSTR CString::GetBuffer()
{
    return GetBuffer(0);
}

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    const int nLength = GetLength();
    char* psz = Reserve(nMinBufLength > nLength ? nMinBufLength : nLength, nLength);
    GetHeader()->nLocks |= kv_string::kBufferOut;
    return psz;
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    const int nLength = GetLength();
    char* psz = Reserve(nNewLength, nLength < nNewLength ? nLength : nNewLength);
    if (nNewLength > nLength)
        std::memset(psz + nLength, 0, (size_t)(nNewLength - nLength));
    SetLength(nNewLength);
    GetHeader()->nLocks |= kv_string::kBufferOut;
    return psz;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (m_pszData == kv_string::EmptyData())
        return;
    // After GetBuffer the block is this string's alone already; a string
    // released without one may share its block, and takes one of its own.
    KvOwnBlock();
    GetHeader()->nLocks &= ~kv_string::kBufferOut;
    const int nAlloc = GetAllocLength();
    if (nNewLength == -1) {
        const void* pEnd = std::memchr(m_pszData, 0, (size_t)nAlloc + 1);
        nNewLength = pEnd ? (int)((const char*)pEnd - m_pszData) : nAlloc;
    }
    if (nNewLength < 0 || nNewLength > nAlloc)
        AfxThrowInvalidArgException();
    SetLength(nNewLength);
}

void CString::ReleaseBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    ReleaseBuffer(nNewLength);
}

void CString::FreeExtra()
{
    if (m_pszData == kv_string::EmptyData())
        return;
    if (GetLength() == 0) {
        Empty();
        return;
    }
    // A shared block is not this string's to shrink, nor one its owner may
    // still write through.
    if (!kv_string::IsOwn(GetHeader()) || GetHeader()->nLocks != 0)
        return;
    if (GetAllocLength() > GetLength()) {
        CString str(m_pszData, GetLength());
        *this = std::move(str);
    }
}

LPTSTR CString::LockBuffer()
{
    const int nLength = GetLength();
    char* psz = Reserve(nLength, nLength);
    ++GetHeader()->nLocks;
    return psz;
}

void CString::UnlockBuffer()
{
    if (m_pszData != kv_string::EmptyData() && (GetHeader()->nLocks & ~kv_string::kBufferOut) > 0)
        --GetHeader()->nLocks;
}
