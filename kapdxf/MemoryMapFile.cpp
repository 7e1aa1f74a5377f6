#include "kapdxf/MemoryMapFile.h"

#include "kapdxf/IniMapIndex.h"
#include "kapdxf/ProfileLocks.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinMapping.h"
#include "platform/win32/WinSync.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace kvfilemap {

const DWORD dwMinMapSize = 20000;
const DWORD dwMaxFileSize = 0x20000000;  // twice that still fits a 32-bit size
const DWORD dwWriteBackWait = 10000;

struct SMapEntry
{
    CString strPath;
    CString strMapName;
    char* pView = nullptr;
    HANDLE hMap = nullptr;
    CIniMapIndex* pIndex = nullptr;
    HANDLE hIndexMap = nullptr;
    HANDLE hAccess = nullptr;  // the access mutex, opened once per map
    bool bCreated = false;
};

// Never destroyed, so that maps closed late at exit still find their list.
struct SMapState
{
    // Shared by every use of a view, exclusive while the list changes, so
    // that no view is unmapped under a reader.
    std::shared_mutex mapsLock;
    std::vector<SMapEntry> maps;
    // How many maps the list holds, set as it changes: every settings read
    // closes the maps first, and a process without any (the rule while no
    // handler runs) is told so without taking the lock.
    std::atomic<size_t> nMaps {0};
    std::mutex namesLock;
    std::map<CString, CString> mapNames;
    std::map<CString, CString> mutexNames;
};

SMapState& rMapState()
{
    static SMapState* s_pState = new SMapState;
    return *s_pState;
}

// The entry whose view an object still uses, or null once the maps were
// closed; the caller holds mapsLock.
const SMapEntry* pLiveEntry(const char* pView, const CString& strAccessMutex)
{
    if (!pView)
        return nullptr;
    for (const SMapEntry& e : rMapState().maps)
        if (e.pView == pView && strAccessMutex == CString("ACCESS_MX_") + e.strMapName)
            return &e;
    return nullptr;
}

class CNamedLock
{
public:
    CNamedLock(HANDLE hMutex, DWORD dwTimeout) : m_hMutex(hMutex)
    {
        const DWORD dw = hMutex ? WaitForSingleObject(hMutex, dwTimeout) : WAIT_FAILED;
        m_bOwned = dw == WAIT_OBJECT_0 || dw == WAIT_ABANDONED;
    }
    ~CNamedLock()
    {
        if (m_bOwned)
            ReleaseMutex(m_hMutex);
    }
private:
    HANDLE m_hMutex;
    bool m_bOwned;
};

bool bEqualNoCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        char ca = a[i], cb = b[i];
        if (ca >= 'A' && ca <= 'Z')
            ca = char(ca + 32);
        if (cb >= 'A' && cb <= 'Z')
            cb = char(cb + 32);
        if (ca != cb)
            return false;
    }
    return true;
}

char* pLineEnd(char* pLine)
{
    char* pLf = strchr(pLine, '\n');
    if (!pLf)
        return pLine + strlen(pLine);
    return (pLf > pLine && pLf[-1] == '\r') ? pLf - 1 : pLf;
}

char* pNextLine(char* pLine)
{
    char* pLf = strchr(pLine, '\n');
    return pLf ? pLf + 1 : pLine + strlen(pLine);
}

} // namespace kvfilemap

using namespace kvfilemap;

// ---------------------------------------------------------------------------
// Names

CString CFileMemoryMap::GetMapName(LPCTSTR lpszPath, bool bMutex)
{
    if (!lpszPath)
        return CString();
    SMapState& rState = rMapState();
    CString strLower = lpszPath;
    strLower.MakeLower();
    {
        std::lock_guard<std::mutex> lock(rState.namesLock);
        auto& cache = bMutex ? rState.mutexNames : rState.mapNames;
        auto it = cache.find(strLower);
        if (it != cache.end())
            return it->second;
    }
    CString strName = strNormaliseProfilePath(lpszPath);
    strName.Remove('\\');
    strName = CString(bMutex ? "MX_" : "BREL_") + strName;
    strName.MakeUpper();
    std::lock_guard<std::mutex> lock(rState.namesLock);
    (bMutex ? rState.mutexNames : rState.mapNames)[strLower] = strName;
    return strName;
}

void CFileMemoryMap::vClearNameCaches()
{
    SMapState& rState = rMapState();
    std::lock_guard<std::mutex> lock(rState.namesLock);
    rState.mapNames.clear();
    rState.mutexNames.clear();
}

// ---------------------------------------------------------------------------
// Opening

CFileMemoryMap::CFileMemoryMap(LPCTSTR lpszPath, BOOL bWrite)
{
    if (!lpszPath)
        return;
    const CString strName = GetMapName(lpszPath, false);
    m_strAccessMutex = CString("ACCESS_MX_") + strName;
    HANDLE hCreateMutex = CreateMutex(nullptr, FALSE, CString("CREATEMAPS_") + strName);
    if (!hCreateMutex)
        return;
    {
        CNamedLock createLock(hCreateMutex, INFINITE);
        vOpen(lpszPath, bWrite, strName);
    }
    CloseHandle(hCreateMutex);
}

void CFileMemoryMap::vOpen(LPCTSTR lpszPath, BOOL bWrite, const CString& strName)
{
    SMapState& rState = rMapState();
    {
        std::shared_lock<std::shared_mutex> lock(rState.mapsLock);
        for (const SMapEntry& e : rState.maps) {
            if (e.strMapName == strName) {
                m_pView = e.pView;
                m_pIndex = e.pIndex;
                return;
            }
        }
    }
    const CString strIndexName = CString("SECT") + strName;
    SMapEntry entry;
    entry.strPath = lpszPath;
    entry.strMapName = strName;
    std::vector<char> content;
    DWORD dwMapSize = 0;
    HANDLE hMap = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, strName);
    if (!hMap) {
        if (bWrite && GetFileAttributes(lpszPath) == INVALID_FILE_ATTRIBUTES) {
            HANDLE hNew = CreateFile(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (hNew != INVALID_HANDLE_VALUE)
                CloseHandle(hNew);
        }
        HANDLE hFile = CreateFile(lpszPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE) {
            DWORD dwHigh = 0;
            const DWORD dwSize = GetFileSize(hFile, &dwHigh);
            bool bRead = dwHigh == 0 && dwSize != INVALID_FILE_SIZE && dwSize <= dwMaxFileSize;
            if (bRead) {
                content.resize(dwSize);
                DWORD dwDone = 0;
                bRead = dwSize == 0 || (ReadFile(hFile, content.data(), dwSize, &dwDone, nullptr) && dwDone == dwSize);
            }
            CloseHandle(hFile);
            if (bRead) {
                dwMapSize = content.size() * 2 > dwMinMapSize ? DWORD(content.size() * 2) : dwMinMapSize;
                hMap = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, dwMapSize, strName);
                entry.bCreated = hMap != nullptr;
            }
        }
    }
    char* pView = hMap ? static_cast<char*>(MapViewOfFile(hMap, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
    if (!pView) {
        if (hMap)
            CloseHandle(hMap);
        return;
    }
    HANDLE hIndexMap = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, strIndexName);
    bool bNewIndex = false;
    if (!hIndexMap) {
        hIndexMap = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(CIniMapIndex),
                                      strIndexName);
        bNewIndex = hIndexMap != nullptr;
    }
    auto* pIndex = hIndexMap
        ? static_cast<CIniMapIndex*>(MapViewOfFile(hIndexMap, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(CIniMapIndex)))
        : nullptr;
    if (entry.bCreated) {
        if (!content.empty())
            memcpy(pView, content.data(), content.size());
        memset(pView + content.size(), 0, dwMapSize - content.size());
        // The end marker: no edit may reach this byte.
        pView[dwMapSize - 1] = 1;
    }
    // A fresh text has no valid offsets, whatever an old index held.
    if (pIndex && (bNewIndex || entry.bCreated))
        pIndex->vClear();
    entry.pView = pView;
    entry.hMap = hMap;
    entry.pIndex = pIndex;
    entry.hIndexMap = hIndexMap;
    entry.hAccess = CreateMutex(nullptr, FALSE, m_strAccessMutex);
    {
        std::unique_lock<std::shared_mutex> lock(rState.mapsLock);
        rState.maps.push_back(entry);
        rState.nMaps = rState.maps.size();
    }
    m_hMap = hMap;
    m_hIndexMap = hIndexMap;
    m_pView = pView;
    m_pIndex = pIndex;
}

// ---------------------------------------------------------------------------
// Lookups (the access mutex is held)

char* CFileMemoryMap::FindSectionInIni(LPCTSTR lpszSection, int* pnHeaderLength)
{
    if (!m_pView || !lpszSection)
        return nullptr;
    CString strHeader;
    strHeader.Format("[%s]", lpszSection);
    const int nHeader = strHeader.GetLength();
    const int nText = int(strlen(m_pView));
    int iOffset = m_pIndex ? m_pIndex->iFindSection(lpszSection) : -1;
    if (iOffset >= 0) {
        // Other programs write the index too: an offset is used only where
        // the header really stands.
        const bool bValid = iOffset + nHeader <= nText && (iOffset == 0 || m_pView[iOffset - 1] == '\n')
            && bEqualNoCase(m_pView + iOffset, strHeader, size_t(nHeader));
        if (!bValid) {
            m_pIndex->vRemoveSection(lpszSection);
            iOffset = -1;
        }
    }
    if (iOffset < 0) {
        if (nText >= nHeader && bEqualNoCase(m_pView, strHeader, size_t(nHeader))) {
            iOffset = 0;
        } else if (const char* p = pFindNoCase(m_pView, CString("\n") + strHeader)) {
            iOffset = int(p - m_pView) + 1;
        }
        if (iOffset >= 0 && m_pIndex)
            m_pIndex->vAddSection(lpszSection, iOffset);
    }
    if (iOffset < 0)
        return nullptr;
    if (pnHeaderLength)
        *pnHeaderLength = nHeader;
    return m_pView + iOffset + nHeader;
}

char* CFileMemoryMap::FindKeyInIni(char* pStart, LPCTSTR lpszSection, LPCTSTR lpszKey, bool bFindSection)
{
    if (bFindSection)
        pStart = FindSectionInIni(lpszSection, nullptr);
    if (!pStart || !lpszKey)
        return nullptr;
    const char* pSectionEnd = pFindNoCase(pStart, "\n[");
    const CString strPattern = CString("\n") + lpszKey;
    const int nPattern = strPattern.GetLength();
    for (const char* p = pFindNoCase(pStart, strPattern); p; p = pFindNoCase(p + 1, strPattern)) {
        if (pSectionEnd && p >= pSectionEnd)
            return nullptr;
        const char c = p[nPattern];
        if (c == ' ' || c == '=')
            return const_cast<char*>(p);
    }
    return nullptr;
}

char* CFileMemoryMap::FindValInIni(char* pStart, LPCTSTR lpszSection, LPCTSTR lpszKey, int* pnLength,
                                   bool bUseIndex, bool bLineStart)
{
    if (!m_pView || !lpszKey)
        return nullptr;
    if (bUseIndex && !bLineStart && m_pIndex) {
        int nLength = 0;
        const int iOffset = m_pIndex->iFindKey(lpszSection, lpszKey, &nLength);
        if (iOffset >= 0) {
            const int nText = int(strlen(m_pView));
            const bool bValid = iOffset > 0 && nLength >= 0 && iOffset + nLength <= nText
                && (m_pView[iOffset - 1] == '=' || m_pView[iOffset - 1] == '"');
            if (bValid) {
                if (pnLength)
                    *pnLength = nLength;
                return m_pView + iOffset;
            }
            m_pIndex->vRemoveKeys(lpszSection, lpszKey);
        }
    }
    char* pKey = FindKeyInIni(pStart, lpszSection, lpszKey, pStart == nullptr);
    if (!pKey)
        return nullptr;
    char* pLine = pKey + 1;
    if (bLineStart)
        return pLine;
    char* pEnd = pLineEnd(pLine);
    char* pEq = static_cast<char*>(memchr(pLine, '=', size_t(pEnd - pLine)));
    if (!pEq)
        return nullptr;
    char* pValue = pEq + 1;
    if (pValue < pEnd && *pValue == '"')
        ++pValue;
    char* pValueEnd = pEnd;
    if (pValueEnd > pValue && pValueEnd[-1] == '"')
        --pValueEnd;
    const int nLength = int(pValueEnd - pValue);
    if (m_pIndex)
        m_pIndex->vSetKey(lpszSection, lpszKey, int(pValue - m_pView), nLength, true);
    if (pnLength)
        *pnLength = nLength;
    return pValue;
}

// ---------------------------------------------------------------------------
// Reading and writing

DWORD CFileMemoryMap::GetPrivateProfileStringA(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault,
                                               LPTSTR lpszBuffer, DWORD nSize)
{
    if (!lpszSection || !lpszDefault || !lpszBuffer || nSize == 0)
        return 0;
    SMapState& rState = rMapState();
    std::shared_lock<std::shared_mutex> lock(rState.mapsLock);
    const SMapEntry* pEntry = pLiveEntry(m_pView, m_strAccessMutex);
    size_t nDefault = strlen(lpszDefault);
    if (nDefault > nSize - 1)
        nDefault = nSize - 1;
    memcpy(lpszBuffer, lpszDefault, nDefault);
    lpszBuffer[nDefault] = '\0';
    if (!pEntry)
        return DWORD(nDefault);
    CNamedLock access(pEntry->hAccess, INFINITE);
    if (lpszKey) {
        int nLength = 0;
        if (const char* pValue = FindValInIni(nullptr, lpszSection, lpszKey, &nLength, true, false)) {
            const size_t n = size_t(nLength) < nSize - 1 ? size_t(nLength) : nSize - 1;
            memcpy(lpszBuffer, pValue, n);
            lpszBuffer[n] = '\0';
            return DWORD(n);
        }
        return DWORD(nDefault);
    }
    char* pHeaderEnd = FindSectionInIni(lpszSection, nullptr);
    if (!pHeaderEnd)
        return DWORD(nDefault);
    // The key names of the section, each ending with a zero, and one more
    // zero at the end; only lines with "=" count.
    DWORD nPlaced = 0;
    for (char* pLine = pNextLine(pHeaderEnd); *pLine && *pLine != '['; pLine = pNextLine(pLine)) {
        char* pEnd = pLineEnd(pLine);
        const char* pEq = static_cast<const char*>(memchr(pLine, '=', size_t(pEnd - pLine)));
        if (!pEq)
            continue;
        const DWORD nName = DWORD(pEq - pLine);
        if (nPlaced + nName + 2 > nSize)
            break;
        memcpy(lpszBuffer + nPlaced, pLine, nName);
        nPlaced += nName;
        lpszBuffer[nPlaced++] = '\0';
    }
    if (nPlaced + 1 <= nSize)
        lpszBuffer[nPlaced] = '\0';
    if (nPlaced == 0 && nSize > 1)
        lpszBuffer[1] = '\0';
    return nPlaced;
}

int CFileMemoryMap::GetPrivateProfileIntA(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault)
{
    char szValue[200];
    GetPrivateProfileStringA(lpszSection, lpszKey, "", szValue, sizeof(szValue));
    const char* p = szValue;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* pDigits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (*pDigits < '0' || *pDigits > '9')
        return nDefault;
    return int(strtol(p, nullptr, 10));
}

bool CFileMemoryMap::bEdit(char* pAt, int nRemove, const char* pszInsert, int nInsert, bool bInsertion)
{
    const int nText = int(strlen(m_pView));
    const int iAt = int(pAt - m_pView);
    const int nDelta = nInsert - nRemove;
    if (iAt < 0 || nRemove < 0 || iAt + nRemove > nText)
        return false;
    // Behind the text there are only zeros up to the end marker: a growing
    // edit needs that many of them.
    for (int i = 1; i <= nDelta; ++i)
        if (m_pView[nText + i] != 0)
            return false;
    memmove(pAt + nInsert, pAt + nRemove, size_t(nText - iAt - nRemove) + 1);
    if (nDelta < 0)
        memset(m_pView + nText + nDelta + 1, 0, size_t(-nDelta));
    if (nInsert)
        memcpy(pAt, pszInsert, size_t(nInsert));
    if (m_pIndex && nDelta)
        m_pIndex->vShiftOffsets(iAt, nDelta, bInsertion);
    return true;
}

BOOL CFileMemoryMap::WritePrivateProfileStringA(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    if (!lpszSection)
        return FALSE;
    SMapState& rState = rMapState();
    std::shared_lock<std::shared_mutex> lock(rState.mapsLock);
    const SMapEntry* pEntry = pLiveEntry(m_pView, m_strAccessMutex);
    if (!pEntry)
        return FALSE;
    CNamedLock access(pEntry->hAccess, INFINITE);
    const int nText = int(strlen(m_pView));
    const bool bEndsWithLf = nText == 0 || m_pView[nText - 1] == '\n';
    int nHeader = 0;
    char* pHeaderEnd = FindSectionInIni(lpszSection, &nHeader);
    if (!pHeaderEnd) {
        if (!lpszKey || !lpszValue)
            return TRUE;
        CString strAdd = bEndsWithLf ? "" : "\r\n";
        const int iHeader = nText + strAdd.GetLength();
        strAdd.AppendFormat("[%s]\r\n", lpszSection);
        const int iValue = nText + strAdd.GetLength() + int(strlen(lpszKey)) + 1;
        strAdd.AppendFormat("%s=%s\r\n", lpszKey, lpszValue);
        if (!bEdit(m_pView + nText, 0, strAdd, strAdd.GetLength(), true))
            return FALSE;
        if (m_pIndex) {
            m_pIndex->vAddSection(lpszSection, iHeader);
            m_pIndex->vSetKey(lpszSection, lpszKey, iValue, int(strlen(lpszValue)), true);
        }
        return TRUE;
    }
    if (lpszKey) {
        char* pKey = FindKeyInIni(pHeaderEnd, lpszSection, lpszKey, false);
        if (pKey) {
            char* pLine = pKey + 1;
            if (!lpszValue) {
                if (m_pIndex)
                    m_pIndex->vRemoveKeys(lpszSection, lpszKey);
                return bEdit(pLine, int(pNextLine(pLine) - pLine), "", 0, false);
            }
            const int nValue = int(strlen(lpszValue));
            int nOld = 0;
            char* pValue = FindValInIni(pHeaderEnd, lpszSection, lpszKey, &nOld, false, false);
            if (!pValue) {
                // A key line without "=" gets one, with the value.
                CString strLine;
                strLine.Format("%s=%s", lpszKey, lpszValue);
                char* pEnd = pLineEnd(pLine);
                const int iValue = int(pLine - m_pView) + int(strlen(lpszKey)) + 1;
                if (!bEdit(pLine, int(pEnd - pLine), strLine, strLine.GetLength(), false))
                    return FALSE;
                if (m_pIndex)
                    m_pIndex->vSetKey(lpszSection, lpszKey, iValue, nValue, true);
                return TRUE;
            }
            const int iValue = int(pValue - m_pView);
            if (!bEdit(pValue, nOld, lpszValue, nValue, false))
                return FALSE;
            if (m_pIndex)
                m_pIndex->vSetKey(lpszSection, lpszKey, iValue, nValue, true);
            return TRUE;
        }
        if (!lpszValue)
            return TRUE;
        CString strLine;
        strLine.Format("%s=%s\r\n", lpszKey, lpszValue);
        char* pAt;
        if (char* pNext = const_cast<char*>(pFindNoCase(pHeaderEnd, "\n["))) {
            pAt = pNext + 1;
        } else {
            pAt = m_pView + nText;
            if (!bEndsWithLf)
                strLine = CString("\r\n") + strLine;
        }
        const int iValue = int(pAt - m_pView) + strLine.Find('=') + 1;
        if (!bEdit(pAt, 0, strLine, strLine.GetLength(), true))
            return FALSE;
        if (m_pIndex)
            m_pIndex->vSetKey(lpszSection, lpszKey, iValue, int(strlen(lpszValue)), true);
        return TRUE;
    }
    // The whole section: from the line break before its header to the line
    // break before the next header, which then still starts a line.
    const int iHeader = int(pHeaderEnd - m_pView) - nHeader;
    int iStart = iHeader;
    if (iStart > 0 && m_pView[iStart - 1] == '\n') {
        --iStart;
        if (iStart > 0 && m_pView[iStart - 1] == '\r')
            --iStart;
    }
    int iEnd = nText;
    if (const char* pNext = pFindNoCase(pHeaderEnd, "\n[")) {
        iEnd = int(pNext - m_pView);
        if (iStart == iHeader)
            iEnd += 1;
        else if (iEnd > 0 && m_pView[iEnd - 1] == '\r')
            --iEnd;
    }
    if (m_pIndex) {
        m_pIndex->vRemoveSection(lpszSection);
        m_pIndex->vRemoveKeys(lpszSection, nullptr);
    }
    return bEdit(m_pView + iStart, iEnd - iStart, "", 0, false);
}

void CFileMemoryMap::GetSectionEntries(LPCTSTR lpszSection, std::map<CString, CString>& entries)
{
    entries.clear();
    SMapState& rState = rMapState();
    std::shared_lock<std::shared_mutex> lock(rState.mapsLock);
    const SMapEntry* pEntry = pLiveEntry(m_pView, m_strAccessMutex);
    if (!pEntry || !lpszSection)
        return;
    CNamedLock access(pEntry->hAccess, INFINITE);
    char* pHeaderEnd = FindSectionInIni(lpszSection, nullptr);
    if (!pHeaderEnd)
        return;
    for (char* pLine = pNextLine(pHeaderEnd); *pLine && *pLine != '['; pLine = pNextLine(pLine)) {
        char* pEnd = pLineEnd(pLine);
        const char* pEq = static_cast<const char*>(memchr(pLine, '=', size_t(pEnd - pLine)));
        if (!pEq)
            continue;
        CString strKey(pLine, int(pEq - pLine));
        if (entries.find(strKey) == entries.end())
            entries[strKey] = CString(pEq + 1, int(pEnd - pEq - 1));
    }
}

// ---------------------------------------------------------------------------
// Closing the process's maps

void CFileMemoryMap::vCloseProcessMaps()
{
    SMapState& rState = rMapState();
    if (rState.nMaps.load() == 0)
        return;
    std::vector<CString> names;
    {
        std::shared_lock<std::shared_mutex> lock(rState.mapsLock);
        for (const SMapEntry& e : rState.maps)
            names.push_back(e.strMapName);
    }
    if (names.empty())
        return;
    // The closing holds the family's mutex of created maps throughout, so
    // that it empties the list as one step.
    HANDLE hList = CreateMutex(nullptr, FALSE, "BREL_s_CreatedMemoryMaps");
    {
        CNamedLock listLock(hList, INFINITE);
        for (const CString& strName : names) {
            CString strPath;
            {
                std::shared_lock<std::shared_mutex> lock(rState.mapsLock);
                for (const SMapEntry& e : rState.maps)
                    if (e.strMapName == strName)
                        strPath = e.strPath;
            }
            if (strPath.IsEmpty())
                continue;
            HANDLE hWriter = CreateMutex(nullptr, FALSE, GetMapName(strPath, true));
            {
                // A writer that holds its mutex longer than the wait does not
                // keep the map: a map left in the list would make every later
                // settings call of this process wait again. The text is taken
                // under the access mutex, so it is whole either way.
                CNamedLock writer(hWriter, dwWriteBackWait);
                std::unique_lock<std::shared_mutex> lock(rState.mapsLock);
                for (auto it = rState.maps.begin(); it != rState.maps.end(); ++it) {
                    if (it->strMapName != strName)
                        continue;
                    if (it->bCreated) {
                        std::string strText;
                        {
                            CNamedLock access(it->hAccess, INFINITE);
                            strText = it->pView;
                        }
                        bReplaceFileContent(it->strPath, strText.data(), strText.size());
                    }
                    UnmapViewOfFile(it->pView);
                    if (it->pIndex)
                        UnmapViewOfFile(it->pIndex);
                    for (HANDLE h : { it->hMap, it->hIndexMap, it->hAccess })
                        if (h)
                            CloseHandle(h);
                    rState.maps.erase(it);
                    rState.nMaps = rState.maps.size();
                    break;
                }
            }
            if (hWriter)
                CloseHandle(hWriter);
        }
    }
    if (hList)
        CloseHandle(hList);
}
