// Every INI read and write of the program goes through these functions: they
// serve a file from the profile cache of KapDXF while it is open there on the
// UI thread, and read and write the file itself through the thread-safe calls
// otherwise.
#pragma once

#include <utility>
#include <vector>

#include "platform/afx/AfxString.h"

class CStringArray;

int iGetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, LPCTSTR lpszFile);
int nGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer, int nSize,
                      LPCTSTR lpszFile);
int nGetProfileCString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, CString& strOut,
                       LPCTSTR lpszFile);
CString strGetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile);
double dGetProfileDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dDefault, LPCTSTR lpszFile);
BOOL bWriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile);
BOOL bWriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszFile);
BOOL bWriteProfileLong(LPCTSTR lpszSection, LPCTSTR lpszKey, long lValue, LPCTSTR lpszFile);
BOOL bWriteProfileDouble(LPCTSTR lpszSection, LPCTSTR lpszKey, double dValue, LPCTSTR lpszFile);
int nGetProfileSection(LPCTSTR lpszSection, LPTSTR lpszBuffer, int nSize, LPCTSTR lpszFile);
BOOL bWriteProfileSection(LPCTSTR lpszSection, LPCTSTR lpszText, LPCTSTR lpszFile);
// A list N is stored as N_No (the count) and N_1 ... N_count.
void vGetProfileStringArray(const CString& strSection, const CString& strName, const CString& strFile,
                            CStringArray& arOut);
void vWriteProfileStringArray(const CString& strSection, const CString& strName, const CStringArray& arList,
                              const CString& strFile);
bool bProfileKeyExists(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszFile);
// Every key of the section, each value up to 255 characters, into the target file.
void vCopyProfileSection(LPCTSTR lpszSection, LPCTSTR lpszSource, LPCTSTR lpszTarget);
// Appends the key names of the section (read as one list of up to 1023
// characters) in file order.
void vGetSectionKeys(LPCTSTR lpszSection, LPCTSTR lpszFile, CStringArray& arKeys);

// On only on the thread of the main window, and only while its test flag 43
// is set.
bool bIsProfileCacheOn();
BOOL bIsProfileOpenInCache(LPCTSTR lpszFile);
BOOL bOpenProfileInCache(LPCTSTR lpszFile, int nMode, BOOL bThrowOnLock);
BOOL bCloseProfileInCache(LPCTSTR lpszFile);
void vCloseAllProfilesInCache();
int iGetNoOpenProfilesInCache();
BOOL bSetProfileCacheFlag(int nIndex, int nValue);

// While one lives on this thread, a number or text read from the file it
// names that finds the file missing stands for every later number or text
// read of that file on this thread: the default, without asking the disk
// again. It is for a file the program only reads (the design-code file, the
// hip definition files), over a burst that asks it
// many times per truss; a write of the file through these functions is seen
// at once, a file made from outside during the burst only once it ends.
class CMissingProfileBurst
{
public:
    explicit CMissingProfileBurst(const CString& strFile);
    ~CMissingProfileBurst();
    CMissingProfileBurst(const CMissingProfileBurst&) = delete;
    CMissingProfileBurst& operator=(const CMissingProfileBurst&) = delete;

private:
    CString m_strFile;
};

// Keeps INI files open in the cache for one job; only the first opener of a
// file closes it. Used on the UI thread only.
class CGOpenProfiles
{
public:
    CGOpenProfiles();
    CGOpenProfiles(LPCTSTR lpszFile, int nMode);
    ~CGOpenProfiles();
    CGOpenProfiles(const CGOpenProfiles&) = delete;
    CGOpenProfiles& operator=(const CGOpenProfiles&) = delete;

    void vAdd(LPCTSTR lpszFile, int nMode);
    void vCloseAll();
    int nGetCount() const { return int(m_records.size()); }

private:
    void vResolveConflict(LPCTSTR lpszFile, int nMode);

    std::vector<std::pair<CString, int>> m_records;
};
