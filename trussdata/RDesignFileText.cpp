#include "trussdata/RDesignFileText.h"

#include "platform/afx/AfxTableText.h"
#include "runtime/FixedText.h"
#include "runtime/Profile.h"
#include "runtime/ProfileKeys.h"
#include "runtime/SplitText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

int nSplitDesignItems(const CString& strText, CStringArray& aItems)
{
    aItems.RemoveAll();
    if (strText.IsEmpty())
        return 0;
    // Each item is made once from its letters and moved into its place: a
    // house's open splits a dozen lists of every truss.
    int nStart = 0;
    for (;;) {
        const int nComma = strText.Find(',', nStart);
        const int nEnd = nComma < 0 ? strText.GetLength() : nComma;
        CString strItem(strText.GetString() + nStart, nEnd - nStart);
        strItem.Trim();
        const INT_PTR nAt = aItems.GetSize();
        aItems.SetSize(nAt + 1);
        aItems[nAt] = std::move(strItem);
        if (nComma < 0)
            break;
        nStart = nComma + 1;
    }
    return int(aItems.GetSize());
}

namespace
{
// A house's read-back asks a few dozen of the table's texts some thirty
// times per truss, and the table's own look keeps them per thread in a map
// of a library: the text found for an id is its answer again while no
// change of the table is told since it was asked. The slots are enough
// that the ids a read-back asks do not take each other's: at a quarter of
// them, one in eight looks went to the table again.
struct SDesignTextSlot
{
    UINT nId;
    unsigned nChanges;
    const CString* pText;
};
constinit thread_local std::array<SDesignTextSlot, 1024> t_designTextSlots
    __attribute__((tls_model("initial-exec"))) {};

SDesignTextSlot& rDesignTextSlot(UINT nId) { return t_designTextSlots[nId % t_designTextSlots.size()]; }

// Away from the look that finds its slot, which so saves nothing it holds
// around a call.
[[gnu::noinline]] const CString& strTakeDesignText(UINT nId, unsigned nChanges)
{
    const CString& strText = KvTableString(nId);
    rDesignTextSlot(nId) = {nId, nChanges, &strText};
    return strText;
}
} // namespace

const CString& strDesignText(UINT nId)
{
    const unsigned nChanges = KvTableChanges();
    const SDesignTextSlot& slot = rDesignTextSlot(nId);
    if (slot.pText != nullptr && slot.nId == nId && slot.nChanges == nChanges)
        return *slot.pText;
    return strTakeDesignText(nId, nChanges);
}

CDesignKeyText::CDesignKeyText(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize,
                               LPCTSTR pszFile)
{
    // A truss's read asks some forty of these keys, none longer than a few
    // hundred characters: a buffer from the heap for each cost as much as
    // the look-up.
    char* pBuffer = m_szShort;
    if (size_t(nSize) + 1 > sizeof(m_szShort)) {
        m_long.assign(size_t(nSize) + 1, '\0');
        pBuffer = m_long.data();
    } else {
        // Every read ends its text with a zero inside the nSize it is given,
        // so only a read that writes nothing (a memory map's, of no default)
        // needs the buffer empty beforehand: clearing all of it cost more
        // than the recalled read itself.
        m_szShort[0] = '\0';
    }
    nGetProfileString(pszSection, pszKey, pszDefault, pBuffer, nSize, pszFile);
    m_pText = pBuffer;
}

CString strReadDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile)
{
    // A recalled value goes into the string from where the recall keeps it,
    // not through the buffer and a count of its letters.
    int nLength = 0;
    if (LPCTSTR psz = pszRecalledProfileString(pszSection, pszKey, pszDefault, nSize, pszFile, nLength))
        return CString(psz, nLength);
    const CDesignKeyText text(pszSection, pszKey, pszDefault, nSize, pszFile);
    return CString((LPCTSTR)text);
}

void vReadDesignKey(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile,
                    CString& strValue)
{
    int nLength = 0;
    if (LPCTSTR psz = pszRecalledProfileString(pszSection, pszKey, pszDefault, nSize, pszFile, nLength)) {
        strValue.SetString(psz, nLength);
        return;
    }
    const CDesignKeyText text(pszSection, pszKey, pszDefault, nSize, pszFile);
    strValue = (LPCTSTR)text;
}

int CDesignKeyItems::nRead(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault, int nSize, LPCTSTR pszFile,
                           EParting eParting, int nMaxLength)
{
    m_nItems = 0;
    if (nSize >= kWholeValue) {
        m_szText[0] = '\0';
        nGetProfileString(pszSection, pszKey, pszDefault, m_szText, kWholeValue, pszFile);
        m_szText[kWholeValue - 1] = '\0';
    } else {
        // As for CDesignKeyText: the read ends the text it writes.
        m_szText[0] = '\0';
        nGetProfileString(pszSection, pszKey, pszDefault, m_szText, nSize, pszFile);
    }
    int nLength = int(strlen(m_szText));
    if (nMaxLength >= 0 && nLength > nMaxLength) {
        nLength = nMaxLength;
        m_szText[nLength] = '\0';
    }
    if (eParting == eBlankRuns) {
        vForEachSplitItem(m_szText, nLength, ',', [&](int nFirst, int nEnd) { vAdd(nFirst, nEnd); });
        return m_nItems;
    }
    const auto bSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // The items are a few characters each: a look at each letter costs less
    // than a call of the library's search per item.
    for (int nStart = 0; nLength > 0;) {
        int nComma = nStart;
        while (nComma < nLength && m_szText[nComma] != ',')
            ++nComma;
        int nFirst = nStart, nEnd = nComma;
        if (eParting == eTrimmed) {
            while (nFirst < nEnd && bSpace(m_szText[nFirst]))
                ++nFirst;
            while (nEnd > nFirst && bSpace(m_szText[nEnd - 1]))
                --nEnd;
        }
        vAdd(nFirst, nEnd);
        if (nComma == nLength)
            break;
        nStart = nComma + 1;
    }
    return m_nItems;
}

void CDesignKeyItems::vAdd(int nFirst, int nEnd)
{
    // The item's end is its separator or a blank dropped after it, neither
    // of which an item read later starts with.
    m_szText[nEnd] = '\0';
    if (m_nItems < kKept)
        m_apItems[m_nItems] = m_szText + nFirst;
    ++m_nItems;
}

namespace kvdesigntext
{
// The values of a format as the caller's typed list gives them: each must be
// of its conversion's kind, and every one taken.
struct SListedValues
{
    const SDesignFormatArg* pArgs;
    int nArgs;
    int nNext = 0;
    const SDesignFormatArg* pTake(char cKind)
    {
        if (nNext >= nArgs || pArgs[nNext].cKind != cKind)
            return nullptr;
        return &pArgs[nNext++];
    }
    bool bInt(int& n)
    {
        const SDesignFormatArg* p = pTake('i');
        return p != nullptr && (n = p->nValue, true);
    }
    bool bDouble(double& d)
    {
        const SDesignFormatArg* p = pTake('f');
        return p != nullptr && (d = p->dValue, true);
    }
    bool bText(const char*& psz)
    {
        const SDesignFormatArg* p = pTake('s');
        return p != nullptr && (psz = p->pszText, true);
    }
    bool bAllTaken() const { return nNext == nArgs; }
};

// The values of a format as a "..." gives them: taken as printf takes them,
// by the conversion.
struct SVariadicValues
{
    va_list* pArgs;
    bool bInt(int& n) { return n = va_arg(*pArgs, int), true; }
    bool bDouble(double& d) { return d = va_arg(*pArgs, double), true; }
    bool bText(const char*& psz) { return psz = va_arg(*pArgs, const char*), true; }
    bool bAllTaken() const { return true; }
};

bool bIsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace kvdesigntext

char* pPutPlainNumber(char* p, char* pEnd, double d, int nPlaces)
{
    // The exact decimal expansion rounded as the C library's "%f" rounds
    // it; what is no number is the library's to write.
    if (!std::isfinite(d))
        return nullptr;
    if (d == std::trunc(d) && std::fabs(d) < 1e15) {
        // A whole number, as most of a design file's are: its digits, then
        // the zeros of its places.
        if (std::signbit(d)) {
            if (p == pEnd)
                return nullptr;
            *p++ = '-';
        }
        const auto whole = std::to_chars(p, pEnd, (long long)std::fabs(d));
        if (whole.ec != std::errc() || (nPlaces > 0 && pEnd - whole.ptr < nPlaces + 1))
            return nullptr;
        p = whole.ptr;
        if (nPlaces > 0) {
            *p++ = '.';
            memset(p, '0', size_t(nPlaces));
            p += nPlaces;
        }
        return p;
    }
    if (char* pFixed = pPutFixedPlaces(p, pEnd, d, nPlaces))
        return pFixed;
    const auto result = std::to_chars(p, pEnd, d, std::chars_format::fixed, nPlaces);
    return result.ec != std::errc() ? nullptr : result.ptr;
}

namespace kvdesigntext
{
// The format's text before pEnd, which leaves room for the zero.
template <class Values> bool bPutPlain(char*& p, char* pEnd, const char* pszFormat, Values& values)
{
    for (const char* f = pszFormat; *f != '\0';) {
        if (*f != '%') {
            if (p == pEnd)
                return false;
            *p++ = *f++;
            continue;
        }
        ++f;
        int nPlaces = 6;
        if (*f == '.') {
            ++f;
            // Two digits at most: no design key asks for more places.
            if (!bIsDigit(f[0]) || (bIsDigit(f[1]) && bIsDigit(f[2])))
                return false;
            nPlaces = 0;
            while (bIsDigit(*f))
                nPlaces = nPlaces * 10 + (*f++ - '0');
            if (*f != 'f')
                return false;
        }
        switch (*f++) {
        case 'd':
        case 'i': {
            int n = 0;
            if (!values.bInt(n))
                return false;
            const auto result = std::to_chars(p, pEnd, n);
            if (result.ec != std::errc())
                return false;
            p = result.ptr;
            break;
        }
        case 'f': {
            double d = 0.0;
            if (!values.bDouble(d))
                return false;
            char* pNumber = pPutPlainNumber(p, pEnd, d, nPlaces);
            if (pNumber == nullptr)
                return false;
            p = pNumber;
            break;
        }
        case 's': {
            const char* psz = nullptr;
            if (!values.bText(psz) || psz == nullptr)
                return false;
            const size_t n = strlen(psz);
            if (n > size_t(pEnd - p))
                return false;
            memcpy(p, psz, n);
            p += n;
            break;
        }
        default:
            return false;
        }
    }
    return values.bAllTaken();
}

template <class Values> bool bPutPlainText(char* pBuffer, int nSize, const char* pszFormat, Values& values, int& nLength)
{
    if (pBuffer == nullptr || nSize < 1 || pszFormat == nullptr)
        return false;
    char* p = pBuffer;
    if (!bPutPlain(p, pBuffer + nSize - 1, pszFormat, values))
        return false;
    *p = '\0';
    nLength = int(p - pBuffer);
    return true;
}
} // namespace kvdesigntext

bool bPutPlainDesignFormat(char* pBuffer, int nSize, LPCTSTR pszFormat, const SDesignFormatArg* pArgs, int nArgs,
                           int& nLength)
{
    kvdesigntext::SListedValues values {pArgs, nArgs};
    return kvdesigntext::bPutPlainText(pBuffer, nSize, pszFormat, values, nLength);
}

namespace kvdesigntext
{
// The value's text as printf gives it, cut to the buffer's 511 characters.
void vPutDesignFormat(char (&szValue)[512], LPCTSTR pszFormat, va_list args)
{
    va_list plain;
    va_copy(plain, args);
    SVariadicValues values {&plain};
    int nLength = 0;
    if (!bPutPlainText(szValue, int(sizeof szValue), pszFormat, values, nLength))
        std::vsnprintf(szValue, sizeof szValue, pszFormat, args);
    va_end(plain);
}
} // namespace kvdesigntext

BOOL bWriteDesignFormat(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFile, LPCTSTR pszFormat, ...)
{
    char szValue[512];
    va_list args;
    va_start(args, pszFormat);
    kvdesigntext::vPutDesignFormat(szValue, pszFormat, args);
    va_end(args);
    return bWriteProfileString(pszSection, pszKey, szValue, pszFile);
}

CString strDesignFormatted(LPCTSTR pszFormat, ...)
{
    char szValue[512];
    va_list args;
    va_start(args, pszFormat);
    kvdesigntext::vPutDesignFormat(szValue, pszFormat, args);
    va_end(args);
    return szValue;
}

void vAddDesignFormat(CProfileSectionWrites& writes, LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszFormat, ...)
{
    char szValue[512];
    va_list args;
    va_start(args, pszFormat);
    kvdesigntext::vPutDesignFormat(szValue, pszFormat, args);
    va_end(args);
    writes.vAdd(pszSection, pszKey, szValue);
}

CString strNumberedDesignKey(UINT nFormatId, int n)
{
    CString strKey;
    strKey.Format(strDesignText(nFormatId), n);
    return strKey;
}

std::vector<long long> aNumberedDesignKeys(LPCTSTR pszSection, UINT nFormatId, LPCTSTR pszFile, long long nCount)
{
    // Most lists of most trusses are empty: no key's name is made for them.
    if (nCount <= 0)
        return {};
    const CString& strFormat = strDesignText(nFormatId);
    const int nAt = strFormat.Find("_%d");
    if (nAt <= 0)
        return {};
    return aGetProfileKeyNumbers(pszSection, strFormat.Left(nAt), pszFile, nCount);
}
