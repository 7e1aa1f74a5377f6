// CString: the framework's 8-bit text in the program's code page
// (Windows-1252). The object is exactly one pointer to its zero-terminated
// buffer, with the length kept in a header just before the text, so that a
// CString handed to a variadic function lands where a char* would.
//
// A copy shares its original's block, counted in the header: the records of
// a project hand the same names and paths around by value thousands of times
// an open, and a copy made is then one count raised, not a block and its
// bytes. Every change makes the block its own first, so a copy never sees
// another's edit; a text whose buffer is out (GetBuffer until ReleaseBuffer,
// LockBuffer until UnlockBuffer) is copied, since its owner may still write
// through the pointer it was given.
//
// Format and AppendFormat follow printf in the C numeric locale whatever the
// process locale is ("." as decimal point). CString arguments work with %s.
#pragma once

#include "platform/win32/WinTypes.h"

#include <compare>
#include <cstdarg>
#include <type_traits>

class CString;

// The block of a CString's text: this header, then the characters and the
// terminator. nCheck ties the header to the address of its text, which lets
// a format argument be recognised as a CString object. Here, so that the
// length every caller asks for is one load and no call.
struct KvStringHeader
{
    int nDataLength;
    int nAllocLength;
    // The strings pointing at the block; raised and lowered atomically, as
    // the 3D window's and the design pass's threads copy texts too.
    int nRefs;
    // Nonzero while the owner may write through a pointer it was handed:
    // then the block is its owner's alone and a copy takes the bytes.
    int nLocks;
    uintptr_t nCheck;
};

namespace kv_string {
// The one block every empty CString points at. Here, so that making,
// emptying and destroying a text that stays empty (most texts of a
// project's records) is a compare and no call.
struct alignas(16) EmptyBlock
{
    KvStringHeader header;
    char szData[16];
};
extern EmptyBlock g_empty;
} // namespace kv_string

// The resource layer installs this to serve CString::LoadString from the
// string table; it fills rString and returns TRUE when the id exists. The
// hook it replaces comes back, so a test can put it back afterwards.
typedef BOOL (*KvLoadStringHookFn)(UINT nID, CString& rString);
KvLoadStringHookFn KvSetLoadStringHook(KvLoadStringHookFn pfnHook);
// The text LoadString gives for nID (empty where there is none), kept for
// the calling thread: the same object at every call, its text taken anew
// after the hook or the table behind it changed. For texts asked again and
// again (the key names of every design file of a house), which a copy of
// each at every ask cost as much as the reads they name.
const CString& KvTableString(UINT nID);
// Tells the kept texts of every thread that the table behind the hook
// changed: the resource layer calls it when its modules change.
void KvTableStringsChanged();

class CString
{
public:
    CString() noexcept : m_pszData(kv_string::g_empty.szData) {}
    CString(const CString& stringSrc) : m_pszData(stringSrc.m_pszData)
    {
        if (m_pszData != kv_string::g_empty.szData)
            KvShareBlock();
    }
    CString(CString&& stringSrc) noexcept;
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* lpsz);
    explicit CString(char ch, int nRepeat = 1);
    // UTF-16 text, converted to the code page ('?' where it has no byte).
    CString(LPCWSTR lpsz);
    ~CString()
    {
        if (m_pszData != kv_string::g_empty.szData)
            KvDropBlock();
    }

    CString& operator=(const CString& stringSrc);
    CString& operator=(CString&& stringSrc) noexcept;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(const unsigned char* lpsz);
    CString& operator=(char ch);
    CString& operator=(LPCWSTR lpsz);

    CString& operator+=(const CString& string);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);
    // A class that reads as a CString it holds (and so as its text too) is
    // taken as that CString.
    template <typename T>
    static constexpr bool bReadsAsCString = requires(const T& value) {
        { value.operator const CString&() };
    };
    template <typename T>
        requires bReadsAsCString<T>
    CString& operator=(const T& value)
    {
        return operator=(value.operator const CString&());
    }
    template <typename T>
        requires bReadsAsCString<T>
    CString& operator+=(const T& value)
    {
        return operator+=(value.operator const CString&());
    }

    // Length and access
    int GetLength() const noexcept { return GetHeader()->nDataLength; }
    int GetAllocLength() const noexcept;
    BOOL IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty()
    {
        if (m_pszData != kv_string::g_empty.szData)
            KvDropBlock();
    }
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator LPCTSTR() const noexcept { return m_pszData; }
    LPCTSTR GetString() const noexcept { return m_pszData; }

    void SetString(LPCSTR lpsz);
    void SetString(LPCSTR lpch, int nLength);
    void Append(const CString& string);
    void Append(LPCSTR lpsz);
    void Append(LPCSTR lpch, int nLength);
    void AppendChar(char ch);
    void Truncate(int nNewLength);
    void Preallocate(int nLength);

    // Comparison: Compare is byte order, CompareNoCase folds the code page's
    // letters, Collate orders letters before their accented forms.
    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;
    int Collate(LPCTSTR lpsz) const;
    int CollateNoCase(LPCTSTR lpsz) const;

    // Extraction; out-of-range positions and counts are clamped.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR lpszCharSet) const;
    CString SpanExcluding(LPCTSTR lpszCharSet) const;
    // The next token after iStart, skipping leading delimiters; iStart moves
    // past the delimiter that ends it, or becomes -1 with an empty result
    // when no token is left.
    CString Tokenize(LPCTSTR pszTokens, int& iStart) const;

    // Case and order, with the code page's letters.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Editing; the counts returned are replacements, removals or the new length.
    int Replace(char chOld, char chNew);
    int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);
    int Remove(char chRemove);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCTSTR pstr);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCTSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCTSTR lpszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCTSTR lpszTargets);

    // Searching; -1 when not found.
    int Find(char ch) const;
    int Find(char ch, int nStart) const;
    int Find(LPCTSTR lpszSub) const;
    int Find(LPCTSTR lpszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCTSTR lpszCharSet) const;

    // printf formatting in the C numeric locale. The templates hand CString
    // arguments over as their text and refuse other class types at compile
    // time; FormatV also recognises a CString passed through a caller's "...".
    template <typename... Args>
    void Format(LPCTSTR lpszFormat, const Args&... args)
    {
        FormatCall(FALSE, lpszFormat, KvFormatArg(args)...);
    }
    template <typename... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        strFormat.LoadString(nFormatID);
        FormatCall(FALSE, strFormat.m_pszData, KvFormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(LPCTSTR lpszFormat, const Args&... args)
    {
        FormatCall(TRUE, lpszFormat, KvFormatArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        strFormat.LoadString(nFormatID);
        FormatCall(TRUE, strFormat.m_pszData, KvFormatArg(args)...);
    }
    void FormatV(LPCTSTR lpszFormat, va_list argList);
    void AppendFormatV(LPCTSTR lpszFormat, va_list argList);

    // Inserts %1..%99 as the Win32 message formatter does (optionally
    // %n!printf-format!, default !s!; integers and texts, no floating point).
    template <typename... Args>
    void FormatMessage(LPCTSTR lpszFormat, const Args&... args)
    {
        FormatMessageCall(lpszFormat, KvFormatArg(args)...);
    }
    template <typename... Args>
    void FormatMessage(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        strFormat.LoadString(nFormatID);
        FormatMessageCall(strFormat.m_pszData, KvFormatArg(args)...);
    }
    void FormatMessageV(LPCTSTR lpszFormat, va_list* pArgList);

    // Text of the string table through the resource layer's hook; without
    // the hook, or for an unknown id, FALSE and an empty string.
    BOOL LoadString(UINT nID);

    // Direct access to the buffer. GetBuffer keeps the text and guarantees
    // room for nMinBufLength characters plus the terminator; ReleaseBuffer
    // takes the length given, or the text up to its first zero byte. Between
    // the two, and between LockBuffer and UnlockBuffer, copies of the string
    // take its bytes rather than its block.
    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    void FreeExtra();
    LPTSTR LockBuffer();
    void UnlockBuffer();

    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, LPCTSTR lpsz);
    friend CString operator+(LPCTSTR lpsz, const CString& string);
    friend CString operator+(const CString& string, char ch);
    friend CString operator+(char ch, const CString& string);
    friend CString operator+(CString&& string1, const CString& string2);
    friend CString operator+(CString&& string, LPCTSTR lpsz);
    friend CString operator+(CString&& string, char ch);

    friend bool operator==(const CString& s1, const CString& s2) { return s1.Compare(s2.m_pszData) == 0; }
    friend bool operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
    friend std::strong_ordering operator<=>(const CString& s1, const CString& s2)
    {
        return s1.Compare(s2.m_pszData) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <=> 0; }

    static int StringLength(LPCSTR psz);

private:
    static LPCTSTR KvFormatArg(const CString& str) noexcept { return str.m_pszData; }
    // A class that reads as a CString formats as one.
    template <typename T>
    static decltype(auto) KvFormatArg(const T& value) noexcept
    {
        if constexpr (bReadsAsCString<T>)
            return value.operator const CString&().m_pszData;
        else
        {
            static_assert(!std::is_class_v<T> && !std::is_union_v<T>,
                          "only CString, pointers and numbers can be formatted with printf codes");
            return value;
        }
    }
    void FormatCall(BOOL bAppend, LPCTSTR lpszFormat, ...);
    void FormatMessageCall(LPCTSTR lpszFormat, ...);
    // Lets go of the block (freed with its last string); the text is the
    // empty one again.
    void KvDropBlock() noexcept;
    // Counts this string in the block it was just pointed at, or, where that
    // block's buffer is out, takes a block of its own with the same text.
    void KvShareBlock();
    // Makes the block this string's alone before it is written in place.
    void KvOwnBlock();

    KvStringHeader* GetHeader() const noexcept { return reinterpret_cast<KvStringHeader*>(m_pszData) - 1; }
    // Makes room for nLength characters and the terminator, keeping the
    // first nKeep characters; the length is left to the caller.
    char* Reserve(int nLength, int nKeep);
    void SetLength(int nLength);
    void Assign(LPCSTR lpch, int nLength);
    void TrimSet(bool bLeft, bool bRight, bool (*pfnIsTarget)(unsigned char, const void*), const void* pArg);

    char* m_pszData;
};

static_assert(sizeof(CString) == sizeof(char*), "CString must stay one pointer wide");
