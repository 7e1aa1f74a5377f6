// Small text helpers of the design-file sections: comma lists and the
// string-table names of sections and keys.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

#include <type_traits>
#include <utility>
#include <vector>

class CProfileSectionWrites;

// Splits the text at commas into its items, blanks around each item
// dropped; an empty text gives no item. Returns the number of items.
int nSplitDesignItems(const CString& strText, CStringArray& aItems);
// The text of the string table entry, kept for the thread (KvTableString).
const CString& strDesignText(UINT nId);
// The value of the key as text, read into a buffer of nSize characters.
CString strReadDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile);
// The same value put into strValue: a truss's read puts its texts into the
// strings that held them before, whose blocks then serve again.
void vReadDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile,
                    CString& strValue);
// The same value held in place, for a reader that only looks at it or turns
// it into a number: a string of its own for each key cost as much as its
// look-up.
class CDesignKeyText
{
public:
    CDesignKeyText(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile);
    CDesignKeyText(const CDesignKeyText&) = delete;
    CDesignKeyText& operator=(const CDesignKeyText&) = delete;
    operator LPCTSTR() const { return m_pText; }
    bool bIsEmpty() const { return *m_pText == '\0'; }

private:
    char m_szShort[512];
    std::vector<char> m_long;
    const char* m_pText;
};
// One key's comma list read into a buffer of its own and parted where it
// lies, each item ending in a zero of its own: a truss's read takes the
// numbers of a dozen such lists, and a string made of each item cost a block
// apiece. All items are counted; the first kKept can be looked at.
class CDesignKeyItems
{
public:
    // The size that reads the value as strGetProfileString does.
    static constexpr int kWholeValue = 4096;
    static constexpr int kKept = 8;
    // How the text is parted: eTrimmed as nSplitDesignItems, eBlankRuns as
    // vSplitByChar, eAsWritten at every comma with nothing dropped.
    enum EParting { eTrimmed, eBlankRuns, eAsWritten };

    // The value as strReadDesignKey reads it with a buffer of nSize
    // characters (kWholeValue: as strGetProfileString), no longer than
    // nMaxLength where that is not negative (as CString::Left). Returns the
    // number of items.
    int nRead(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile,
              EParting eParting, int nMaxLength = -1);
    int nGetSize() const { return m_nItems; }
    // Item i (< kKept) as its zero-ended text.
    const char* operator[](int i) const { return m_apItems[i]; }

private:
    void vAdd(int nFirst, int nEnd);

    char m_szText[kWholeValue + 1];
    const char* m_apItems[kKept] = {};
    int m_nItems = 0;
};
BOOL bWriteDesignFormat(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFile, LPCTSTR pszFormat, ...);
// The same value's text gathered into writes of its file.
void vAddDesignFormat(CProfileSectionWrites& writes, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFormat, ...);
// The same value's text itself.
CString strDesignFormatted(LPCTSTR pszFormat, ...);

// One value of a design key's format, as printf would take it: a whole
// number no wider than int ('i'), a number ('f'), a text ('s'), or one the
// plain road does not write ('?').
struct SDesignFormatArg
{
    char cKind = '?';
    int nValue = 0;
    double dValue = 0.0;
    const char* pszText = nullptr;
};
// The text of a format made only of "%d", "%i", "%f", "%.Nf" and "%s"
// conversions and plain characters, each value its conversion's kind, into
// the buffer with its zero: what printf writes, made without it. False,
// the buffer's text unfinished, for any other format or values, or where
// the text would not fit.
bool bPutPlainDesignFormat(char* pBuffer, int nSize, LPCTSTR pszFormat, const SDesignFormatArg* pArgs, int nArgs,
                           int& nLength);
// The number as "%.Nf" (nPlaces N) writes it, from p on and not past pEnd,
// with no terminator; the end of the text, or null, nothing to be taken of
// it, where the number is none or its text would not fit: the conversion of
// bPutPlainDesignFormat, for a writer of many numbers in one known layout.
char* pPutPlainNumber(char* p, char* pEnd, double d, int nPlaces);
template <class T> SDesignFormatArg DesignFormatArg(const T& value)
{
    SDesignFormatArg arg;
    if constexpr (std::is_integral_v<T> && (sizeof(T) < sizeof(int) || (sizeof(T) == sizeof(int) && std::is_signed_v<T>))) {
        arg.cKind = 'i';
        arg.nValue = int(value);
    } else if constexpr (std::is_floating_point_v<T> && sizeof(T) <= sizeof(double)) {
        arg.cKind = 'f';
        arg.dValue = double(value);
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        arg.cKind = 's';
        arg.pszText = value;
    }
    return arg;
}
// A design key's value or name as CString::Format gives it, held in place
// where it is plain: every file of a house formats hundreds of values and
// keys, most of them plain numbers, which are made straight from their
// digits and need no text of their own on the heap.
class CDesignText
{
public:
    template <class... Args> explicit CDesignText(LPCTSTR pszFormat, const Args&... args)
    {
        const SDesignFormatArg aArgs[sizeof...(Args) + 1] = {DesignFormatArg(args)...};
        if (bPutPlainDesignFormat(m_szText, int(sizeof m_szText), pszFormat, aArgs, int(sizeof...(Args)), m_nLength))
            return;
        m_bFormatted = true;
        m_strText.Format(pszFormat, args...);
    }
    CDesignText(const CDesignText&) = delete;
    CDesignText& operator=(const CDesignText&) = delete;
    operator LPCTSTR() const { return m_bFormatted ? (LPCTSTR)m_strText : m_szText; }
    CString strGet() &&
    {
        return m_bFormatted ? std::move(m_strText) : CString(m_szText, m_nLength);
    }

private:
    char m_szText[256];
    int m_nLength = 0;
    bool m_bFormatted = false;
    CString m_strText;
};
template <class... Args> CString strDesignFormat(LPCTSTR pszFormat, const Args&... args)
{
    return CDesignText(pszFormat, args...).strGet();
}
// The key of the string table's numbered key format ("Dead_%d") for n.
CString strNumberedDesignKey(UINT nFormatId, int n);
// The numbers 1 to nCount for which the section has the key of the numbered
// format nFormatId, in order: a record list is read by these, so a damaged
// count of billions costs nothing.
std::vector<long long> aNumberedDesignKeys(LPCTSTR pszSection, UINT nFormatId, LPCTSTR pszFile, long long nCount);
