// An INI file mirrored in a named shared mapping, which every program of the
// family opens under the same name while the memory-map handler runs. Reads
// and writes work on the mapped text; the process that made the mapping from
// the file writes it back when the maps are closed.
#pragma once

#include "platform/afx/AfxString.h"

#include <map>

class CIniMapIndex;

class CFileMemoryMap
{
public:
    // bWrite lets a missing file be created. A null path, or a file that
    // cannot be had, gives an object without a view.
    CFileMemoryMap(LPCTSTR lpszPath, BOOL bWrite);
    CFileMemoryMap(const CFileMemoryMap& other) = default;
    CFileMemoryMap& operator=(const CFileMemoryMap& other) = default;
    ~CFileMemoryMap() = default;

    DWORD GetPrivateProfileStringA(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer,
                                   DWORD nSize);
    int GetPrivateProfileIntA(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault);
    BOOL WritePrivateProfileStringA(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
    // The entries of a section, key to value; of duplicate keys the first.
    void GetSectionEntries(LPCTSTR lpszSection, std::map<CString, CString>& entries);

    // "BREL_" + normalised path, or with bMutex the writer mutex "MX_" + it.
    static CString GetMapName(LPCTSTR lpszPath, bool bMutex);

    // Lookups on the mapped text; the caller holds the access mutex.
    char* FindSectionInIni(LPCTSTR lpszSection, int* pnHeaderLength);
    char* FindKeyInIni(char* pStart, LPCTSTR lpszSection, LPCTSTR lpszKey, bool bFindSection);
    char* FindValInIni(char* pStart, LPCTSTR lpszSection, LPCTSTR lpszKey, int* pnLength, bool bUseIndex,
                       bool bLineStart);

    bool bHasView() const { return m_pView != nullptr; }

    // Inside the library: the process's name caches and its list of maps.
    static void vClearNameCaches();
    static void vCloseProcessMaps();

private:
    void vOpen(LPCTSTR lpszPath, BOOL bWrite, const CString& strName);
    bool bEdit(char* pAt, int nRemove, const char* pszInsert, int nInsert, bool bInsertion);

    HANDLE m_hMap = nullptr;
    HANDLE m_hIndexMap = nullptr;
    char* m_pView = nullptr;
    CString m_strAccessMutex;
    CIniMapIndex* m_pIndex = nullptr;
};
