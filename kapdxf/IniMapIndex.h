// The index that sits beside every INI text mapping ("SECT" + map name). Its
// bytes are shared with the other programs of the family, so the layout is
// fixed: 32-bit little-endian numbers, name slots of 30 and 60 bytes.
#pragma once

#include <cstdint>

class CIniMapIndex
{
public:
    enum { nMaxSections = 200, nMaxKeys = 500, nSectionSlot = 30, nKeySlot = 60 };

    // Offset of the header's "[" of an indexed section, or -1.
    int iFindSection(const char* pszSection) const;
    // Indexes a section unless it is known already or the index is full.
    void vAddSection(const char* pszSection, int iOffset);
    void vRemoveSection(const char* pszSection);

    // Offset and length of an indexed value, or -1.
    int iFindKey(const char* pszSection, const char* pszKey, int* pnLength) const;
    void vSetKey(const char* pszSection, const char* pszKey, int iOffset, int nLength, bool bReplace);
    // Drops every key slot that starts with section "##" key (or with
    // section "##" alone when pszKey is null).
    void vRemoveKeys(const char* pszSection, const char* pszKey);

    // After an edit of nDelta bytes at iAt: moves every offset behind it.
    void vShiftOffsets(int iAt, int nDelta, bool bInsertion);
    void vClear();

    int32_t m_nSections;
    char m_szSections[nMaxSections][nSectionSlot];
    int32_t m_iSectionOffset[nMaxSections];
    int32_t m_nKeys;
    char m_szKeys[nMaxKeys][nKeySlot];
    int32_t m_iKeyOffset[nMaxKeys];
    int32_t m_nKeyLength[nMaxKeys];

private:
    int iFindSectionSlot(const char* pszSection) const;
    int iFindKeySlot(const char* pszSection, const char* pszKey) const;
    static bool bMakeKeySlot(const char* pszSection, const char* pszKey, char* pszSlot);
};

// Where pszPattern first occurs in pszText, letters compared in lower case;
// an empty pattern matches at the start; null when either is null.
const char* pFindNoCase(const char* pszText, const char* pszPattern);
