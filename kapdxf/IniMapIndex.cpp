#include "kapdxf/IniMapIndex.h"

#include <cstddef>
#include <cstring>

static_assert(offsetof(CIniMapIndex, m_szSections) == 4);
static_assert(offsetof(CIniMapIndex, m_iSectionOffset) == 6004);
static_assert(offsetof(CIniMapIndex, m_nKeys) == 6804);
static_assert(offsetof(CIniMapIndex, m_szKeys) == 6808);
static_assert(offsetof(CIniMapIndex, m_iKeyOffset) == 36808);
static_assert(offsetof(CIniMapIndex, m_nKeyLength) == 38808);
static_assert(sizeof(CIniMapIndex) == 40808);

namespace kvinimap {

char cLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

bool bEqualAsciiNoCase(const char* a, const char* b, size_t nCount)
{
    for (size_t i = 0; i < nCount; ++i)
        if (cLowerAscii(a[i]) != cLowerAscii(b[i]))
            return false;
    return true;
}

// The index lives in memory that other processes write too: never trust a
// count or a slot to be in range or terminated.
int nClampCount(int32_t n, int nMax)
{
    return n < 0 ? 0 : (n > nMax ? nMax : n);
}

bool bSlotEquals(const char* pszSlot, size_t nSlot, const char* psz)
{
    const size_t nLen = strnlen(pszSlot, nSlot);
    return nLen == strlen(psz) && bEqualAsciiNoCase(pszSlot, psz, nLen);
}

} // namespace kvinimap

using namespace kvinimap;

int CIniMapIndex::iFindSectionSlot(const char* pszSection) const
{
    if (!pszSection)
        return -1;
    const int n = nClampCount(m_nSections, nMaxSections);
    for (int i = 0; i < n; ++i)
        if (bSlotEquals(m_szSections[i], nSectionSlot, pszSection))
            return i;
    return -1;
}

int CIniMapIndex::iFindSection(const char* pszSection) const
{
    const int i = iFindSectionSlot(pszSection);
    return i < 0 ? -1 : m_iSectionOffset[i];
}

void CIniMapIndex::vAddSection(const char* pszSection, int iOffset)
{
    // A name that does not fit its slot is never indexed: cut, it would
    // stand for every section that starts the same way.
    if (!pszSection || strlen(pszSection) >= size_t(nSectionSlot))
        return;
    const int n = nClampCount(m_nSections, nMaxSections);
    if (n >= nMaxSections || iFindSectionSlot(pszSection) >= 0)
        return;
    memset(m_szSections[n], 0, nSectionSlot);
    memcpy(m_szSections[n], pszSection, strlen(pszSection));
    m_iSectionOffset[n] = iOffset;
    m_nSections = n + 1;
}

void CIniMapIndex::vRemoveSection(const char* pszSection)
{
    const int i = iFindSectionSlot(pszSection);
    if (i < 0)
        return;
    const int n = nClampCount(m_nSections, nMaxSections);
    memmove(m_szSections[i], m_szSections[i + 1], size_t(n - i - 1) * nSectionSlot);
    memmove(&m_iSectionOffset[i], &m_iSectionOffset[i + 1], size_t(n - i - 1) * sizeof(int32_t));
    memset(m_szSections[n - 1], 0, nSectionSlot);
    m_iSectionOffset[n - 1] = 0;
    m_nSections = n - 1;
}

bool CIniMapIndex::bMakeKeySlot(const char* pszSection, const char* pszKey, char* pszSlot)
{
    if (!pszSection || !pszKey)
        return false;
    const size_t nSection = strlen(pszSection), nKey = strlen(pszKey);
    if (nSection + 2 + nKey > size_t(nKeySlot - 2))
        return false;
    memset(pszSlot, 0, nKeySlot);
    memcpy(pszSlot, pszSection, nSection);
    memcpy(pszSlot + nSection, "##", 2);
    memcpy(pszSlot + nSection + 2, pszKey, nKey);
    return true;
}

int CIniMapIndex::iFindKeySlot(const char* pszSection, const char* pszKey) const
{
    char szSlot[nKeySlot];
    if (!bMakeKeySlot(pszSection, pszKey, szSlot))
        return -1;
    const int n = nClampCount(m_nKeys, nMaxKeys);
    for (int i = 0; i < n; ++i)
        if (bSlotEquals(m_szKeys[i], nKeySlot, szSlot))
            return i;
    return -1;
}

int CIniMapIndex::iFindKey(const char* pszSection, const char* pszKey, int* pnLength) const
{
    const int i = iFindKeySlot(pszSection, pszKey);
    if (i < 0)
        return -1;
    if (pnLength)
        *pnLength = m_nKeyLength[i];
    return m_iKeyOffset[i];
}

void CIniMapIndex::vSetKey(const char* pszSection, const char* pszKey, int iOffset, int nLength, bool bReplace)
{
    char szSlot[nKeySlot];
    if (!bMakeKeySlot(pszSection, pszKey, szSlot))
        return;
    int i = iFindKeySlot(pszSection, pszKey);
    if (i >= 0) {
        if (!bReplace)
            return;
    } else {
        const int n = nClampCount(m_nKeys, nMaxKeys);
        if (n >= nMaxKeys)
            return;
        i = n;
        memcpy(m_szKeys[i], szSlot, nKeySlot);
        m_nKeys = n + 1;
    }
    m_iKeyOffset[i] = iOffset;
    m_nKeyLength[i] = nLength;
}

void CIniMapIndex::vRemoveKeys(const char* pszSection, const char* pszKey)
{
    if (!pszSection)
        return;
    char szPrefix[nKeySlot];
    size_t nPrefix;
    if (pszKey) {
        if (!bMakeKeySlot(pszSection, pszKey, szPrefix))
            return;
    } else {
        if (!bMakeKeySlot(pszSection, "", szPrefix))
            return;
    }
    nPrefix = strlen(szPrefix);
    const int n = nClampCount(m_nKeys, nMaxKeys);
    int nKept = 0;
    for (int i = 0; i < n; ++i) {
        const bool bDrop = strnlen(m_szKeys[i], nKeySlot) >= nPrefix
            && bEqualAsciiNoCase(m_szKeys[i], szPrefix, nPrefix);
        if (bDrop)
            continue;
        if (nKept != i) {
            memcpy(m_szKeys[nKept], m_szKeys[i], nKeySlot);
            m_iKeyOffset[nKept] = m_iKeyOffset[i];
            m_nKeyLength[nKept] = m_nKeyLength[i];
        }
        ++nKept;
    }
    for (int i = nKept; i < n; ++i) {
        memset(m_szKeys[i], 0, nKeySlot);
        m_iKeyOffset[i] = 0;
        m_nKeyLength[i] = 0;
    }
    m_nKeys = nKept;
}

void CIniMapIndex::vShiftOffsets(int iAt, int nDelta, bool bInsertion)
{
    const int nSections = nClampCount(m_nSections, nMaxSections);
    for (int i = 0; i < nSections; ++i)
        if (m_iSectionOffset[i] >= iAt)
            m_iSectionOffset[i] += nDelta;
    const int nKeys = nClampCount(m_nKeys, nMaxKeys);
    for (int i = 0; i < nKeys; ++i)
        if (m_iKeyOffset[i] > iAt || (bInsertion && m_iKeyOffset[i] == iAt))
            m_iKeyOffset[i] += nDelta;
}

void CIniMapIndex::vClear()
{
    memset(static_cast<void*>(this), 0, sizeof(*this));
}

const char* pFindNoCase(const char* pszText, const char* pszPattern)
{
    if (!pszText || !pszPattern)
        return nullptr;
    const size_t nPattern = strlen(pszPattern);
    if (nPattern == 0)
        return pszText;
    const char cFirst = cLowerAscii(pszPattern[0]);
    for (const char* p = pszText; *p; ++p) {
        if (cLowerAscii(*p) != cFirst)
            continue;
        size_t i = 1;
        while (i < nPattern && p[i] && cLowerAscii(p[i]) == cLowerAscii(pszPattern[i]))
            ++i;
        if (i == nPattern)
            return p;
        if (!p[i])
            return nullptr;
    }
    return nullptr;
}
