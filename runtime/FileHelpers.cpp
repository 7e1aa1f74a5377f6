#include "runtime/FileHelpers.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "app/KapApp.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxClipboard.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/WinShell.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/FindFile.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"

namespace kvFileHelpers
{
enum : UINT
{
    IDS_FILE_EXISTS_REPLACE = 62508,
    IDS_BACKUP_FILES_SECTION = 63121,
    IDS_BACKUP_FILES_ENTRY = 63122,
};

CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

int64_t nFileTimeTicks(const FILETIME& ft) { return (int64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

CString strFolderOf(const CString& strPath) { return strPath.Left(strPath.ReverseFind('\\') + 1); }

CString strWithoutTrailingBackslashes(CString str)
{
    while (!str.IsEmpty() && str.Right(1) == "\\")
        str = str.Left(str.GetLength() - 1);
    return str;
}
}

void vShortenPath(CString& strPath, int nMax)
{
    int c = strPath.GetLength();
    if (c <= nMax)
        return;
    int h = c / 2;
    int x = (c - nMax) / 2;
    CString strRight = strPath.Mid(h + x);
    int d = strRight.Find('\\');
    CString strLeft = strPath.Left(h - x + d);
    strLeft = strLeft.Left(strLeft.ReverseFind('\\') + 1);
    strPath = strLeft + "..." + (d >= 0 ? strRight.Mid(d) : strRight);
}

FILETIME ftGetLastWriteTime(LPCTSTR lpszPath, short& nStatus)
{
    FILETIME ft {};
    WIN32_FIND_DATA fd {};
    HANDLE h = FindFirstFile(lpszPath, &fd);
    if (h == INVALID_HANDLE_VALUE)
    {
        nStatus = -1;
        return ft;
    }
    FindClose(h);
    nStatus = 0;
    return fd.ftLastWriteTime;
}

short nCompareFileTime(LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    short nFirst = 0, nSecond = 0;
    FILETIME a = ftGetLastWriteTime(lpszFirst, nFirst);
    FILETIME b = ftGetLastWriteTime(lpszSecond, nSecond);
    if (nFirst != 0 || nSecond != 0)
        return -1;
    // Compared as the file system keeps them, not turned into local time:
    // when the clocks go back in autumn, a file written a second after
    // another would read as nearly an hour older in local time.
    int64_t t = kvFileHelpers::nFileTimeTicks(a) / 10000000 - kvFileHelpers::nFileTimeTicks(b) / 10000000;
    return t < -2 ? -1 : t > 2 ? 1 : 0;
}

bool bSameFolder(LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    return kvFileHelpers::strWithoutTrailingBackslashes(lpszFirst)
               .CompareNoCase(kvFileHelpers::strWithoutTrailingBackslashes(lpszSecond))
        == 0;
}

BOOL bCopyFileAsk(LPCTSTR lpszSource, LPCTSTR lpszTarget, int nMode)
{
    if (nMode == 1 && GetFileAttributes(lpszTarget) != INVALID_FILE_ATTRIBUTES)
    {
        CString strAsk;
        strAsk.Format(kvFileHelpers::IDS_FILE_EXISTS_REPLACE, lpszTarget);
        if (AfxMessageBox(strAsk, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    return CopyFile(lpszSource, lpszTarget, FALSE);
}

int vCopyFiles(const CStringArray& arSource, const CStringArray& arTarget, BOOL bFailIfExists)
{
    int nFailed = 0;
    for (INT_PTR i = 0; i < arSource.GetSize() && i < arTarget.GetSize(); ++i)
        if (!CopyFile(arSource[i], arTarget[i], bFailIfExists))
            ++nFailed;
    return nFailed;
}

int vMoveFiles(const CStringArray& arSource, const CStringArray& arTarget)
{
    int nFailed = 0;
    for (INT_PTR i = 0; i < arSource.GetSize() && i < arTarget.GetSize(); ++i)
        if (!MoveFile(arSource[i], arTarget[i]))
            ++nFailed;
    return nFailed;
}

void vDeleteFiles(LPCTSTR lpszPath, BOOL bPermanent)
{
    if (!lpszPath || !*lpszPath)
        return;
    // The shell takes a list ended by a second zero.
    std::vector<char> from(lpszPath, lpszPath + strlen(lpszPath));
    from.push_back('\0');
    from.push_back('\0');
    SHFILEOPSTRUCT op {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.data();
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | (bPermanent ? 0 : FOF_ALLOWUNDO);
    SHFileOperation(&op);
}

void vDeleteStorageFile(LPCTSTR lpszPath) { KvDeleteStorageItemAsync(lpszPath, FALSE); }

void vDeleteFolderAsync(LPCTSTR lpszPath) { KvDeleteStorageItemAsync(lpszPath, TRUE); }

bool bResolveShortcut(CString& strPath)
{
    char szTarget[MAX_PATH] = {};
    if (!KvResolveShellLink(strPath, szTarget, int(sizeof szTarget)))
        return false;
    strPath = szTarget;
    return true;
}

bool bIsShortcut(LPCTSTR lpszPath)
{
    CString str = lpszPath;
    str.MakeLower();
    return str.Find(".lnk") >= 0;
}

void vListTempFiles(const CString& strDocPath, CStringArray& arOut)
{
    arOut.RemoveAll();
    // Only a viewer package has temporary files; any other path would name
    // files of the current folder.
    CString strExtension = CString("*.kqv").Right(4);
    if (strDocPath.GetLength() <= 4 || strDocPath.Right(4).CompareNoCase(strExtension) != 0)
        return;
    CString strBase = strDocPath.Left(strDocPath.GetLength() - 4);
    arOut.Add(strBase + ".$$$");
    CString strFolder = kvFileHelpers::strFolderOf(strDocPath);
    CGFindFile find(strBase + ".*.$$$");
    CString strName;
    while (find.bFindNext(strName))
        arOut.Add(strFolder + strName);
}

void vAddBackupFile(const CString& strPath)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const CString strSection = kvFileHelpers::strText(kvFileHelpers::IDS_BACKUP_FILES_SECTION);
    const CString strEntry = kvFileHelpers::strText(kvFileHelpers::IDS_BACKUP_FILES_ENTRY);
    CString strKey;
    for (int n = 1;; ++n)
    {
        strKey.Format(strEntry, n);
        CString strValue = strGetProfileString(strSection, strKey, "", strIni);
        if (strValue.CompareNoCase(strPath) == 0)
            return;
        if (strValue.IsEmpty())
        {
            bWriteProfileString(strSection, strKey, strPath, strIni);
            return;
        }
    }
}

void vRemoveBackupFile(const CString& strPath)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const CString strSection = kvFileHelpers::strText(kvFileHelpers::IDS_BACKUP_FILES_SECTION);
    const CString strEntry = kvFileHelpers::strText(kvFileHelpers::IDS_BACKUP_FILES_ENTRY);
    std::vector<CString> files;
    CString strKey;
    for (int n = 1;; ++n)
    {
        strKey.Format(strEntry, n);
        CString strValue = strGetProfileString(strSection, strKey, "", strIni);
        if (strValue.IsEmpty())
            break;
        files.push_back(strValue);
    }
    bool bFound = false;
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it->CompareNoCase(strPath) == 0)
        {
            files.erase(it);
            bFound = true;
            break;
        }
    if (!bFound)
        return;
    bWriteProfileString(strSection, nullptr, nullptr, strIni);
    for (size_t i = 0; i < files.size(); ++i)
    {
        strKey.Format(strEntry, int(i + 1));
        bWriteProfileString(strSection, strKey, files[i], strIni);
    }
}

void vDiscardBackupFile(const CString& strPath, BOOL bDelete)
{
    if (strPath.IsEmpty())
        return;
    vRemoveBackupFile(strPath);
    vSetSettingString(SETTING_SECTION_SECURITY, SETTING_KEY_BACKUP, "");
    if (!bDelete)
        return;
    try
    {
        CFile::Remove(strPath);
    }
    catch (CFileException* e)
    {
        e->Delete();
    }
}

void vDiscardBackupFiles(const CStringArray& arPaths, BOOL bDelete)
{
    for (INT_PTR i = 0; i < arPaths.GetSize(); ++i)
        vDiscardBackupFile(arPaths[i], bDelete);
}

void vDiscardDocTempFiles(const CString& strDocPathName, BOOL bDelete)
{
    CStringArray arFiles;
    vListTempFiles(strDocPathName, arFiles);
    vDiscardBackupFiles(arFiles, bDelete);
}

void vListWildcardParts(const CString& strPattern, CStringArray& arOut)
{
    const int nStar = strPattern.Find('*');
    if (nStar < 0)
        return;
    const int nPrefix = nStar;
    const int nSuffix = strPattern.GetLength() - nStar - 1;
    CGFindFile find(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM) + strPattern);
    CString strName;
    while (find.bFindNext(strName))
        if (strName.GetLength() >= nPrefix + nSuffix)
            arOut.Add(strName.Mid(nPrefix, strName.GetLength() - nPrefix - nSuffix));
}

void vGetIniSectionKeys(LPCTSTR lpszSection, LPCTSTR lpszIni, CStringArray& arOut)
{
    char szKeys[1024] = {};
    nGetProfileString(lpszSection, nullptr, "", szKeys, 1023, lpszIni);
    // A list cut at the buffer's end still ends in two terminators.
    szKeys[sizeof szKeys - 2] = szKeys[sizeof szKeys - 1] = '\0';
    for (const char* p = szKeys; *p; p += strlen(p) + 1)
        arOut.Add(CString(p));
}

void vCopyIniSection(LPCTSTR lpszSection, LPCTSTR lpszSourceIni, LPCTSTR lpszTargetIni)
{
    char szKeys[1024] = {};
    nGetProfileString(lpszSection, nullptr, "", szKeys, int(sizeof szKeys), lpszSourceIni);
    szKeys[sizeof szKeys - 2] = szKeys[sizeof szKeys - 1] = '\0';
    for (const char* p = szKeys; *p; p += strlen(p) + 1)
    {
        char szValue[256] = {};
        nGetProfileString(lpszSection, p, "", szValue, int(sizeof szValue), lpszSourceIni);
        bWriteProfileString(lpszSection, p, szValue, lpszTargetIni);
    }
}

bool bGetRegistryString(LPCTSTR lpszKey, LPCTSTR lpszValue, CString& strOut)
{
    strOut.Empty();
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    char sz[261] = {};
    DWORD dwSize = 260;
    LONG l = RegQueryValueEx(hKey, lpszValue, nullptr, nullptr, reinterpret_cast<LPBYTE>(sz), &dwSize);
    RegCloseKey(hKey);
    if (l != ERROR_SUCCESS)
        return false;
    strOut = sz;
    return true;
}

bool bGetRegistryDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD& dwOut)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, lpszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    DWORD dwValue = 0;
    DWORD dwSize = sizeof dwValue;
    LONG l = RegQueryValueEx(hKey, lpszValue, nullptr, nullptr, reinterpret_cast<LPBYTE>(&dwValue), &dwSize);
    RegCloseKey(hKey);
    if (l != ERROR_SUCCESS)
        return false;
    dwOut = dwValue;
    return true;
}

bool bGetRegistryFlag(LPCTSTR lpszKey, LPCTSTR lpszValue, bool& bOut)
{
    bOut = false;
    DWORD dwValue = 0;
    if (!bGetRegistryDword(lpszKey, lpszValue, dwValue))
        return false;
    bOut = dwValue != 0;
    return true;
}

bool bOpenClipboardRetry(bool bRead)
{
    for (;;)
    {
        for (int n = 0; n < 100; ++n)
        {
            if (OpenClipboard(nullptr))
                return true;
            std::this_thread::yield();
        }
        CString strAsk = CString("OpenClipboard to ") + (bRead ? "read" : "write")
            + " failed. Clipboard is busy in another application.";
        if (AfxMessageBox(strAsk, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY)
            return false;
    }
}

bool bGetClipboardText(UINT nFormat, CString& strOut)
{
    if (!bOpenClipboardRetry(true))
        return false;
    bool bFound = false;
    if (IsClipboardFormatAvailable(nFormat))
    {
        HANDLE hData = GetClipboardData(nFormat);
        const char* psz = hData ? static_cast<const char*>(GlobalLock(hData)) : nullptr;
        if (psz)
        {
            // The block need not end in a zero: never read past its size.
            SIZE_T nSize = GlobalSize(hData);
            SIZE_T nLength = 0;
            while (nLength < nSize && psz[nLength])
                ++nLength;
            strOut = CString(psz, int(nLength));
            GlobalUnlock(hData);
            bFound = true;
        }
    }
    CloseClipboard();
    return bFound;
}

bool bParseTimestamp(LPCTSTR lpszLine, int64_t& tOut)
{
    if (!lpszLine)
        return false;
    const char* p = lpszLine;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (CString(p).Left(12).CompareNoCase("; Timestamp ") != 0)
        return false;
    p += 12;
    auto field = [&](int nAt, int nDigits, int& nOut) {
        nOut = 0;
        for (int i = 0; i < nDigits; ++i)
        {
            unsigned char ch = (unsigned char)p[nAt + i];
            if (!std::isdigit(ch))
                return false;
            nOut = nOut * 10 + (ch - '0');
        }
        return true;
    };
    for (int i = 0; i < 19; ++i)
        if (!p[i])
            return false;
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
    if (!field(0, 4, nYear) || !field(5, 2, nMonth) || !field(8, 2, nDay) || !field(11, 2, nHour)
        || !field(14, 2, nMinute) || !field(17, 2, nSecond))
        return false;
    if (nYear < 1970 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour > 23 || nMinute > 59
        || nSecond > 59)
        return false;
    std::tm tmLocal {};
    tmLocal.tm_year = nYear - 1900;
    tmLocal.tm_mon = nMonth - 1;
    tmLocal.tm_mday = nDay;
    tmLocal.tm_hour = nHour;
    tmLocal.tm_min = nMinute;
    tmLocal.tm_sec = nSecond;
    tmLocal.tm_isdst = -1;
    time_t t = std::mktime(&tmLocal);
    if (t == time_t(-1))
        return false;
    tOut = int64_t(t);
    return true;
}

bool bFindQuotes(const CString& strText, int& nFirst, int& nSecond)
{
    nFirst = strText.Find('"');
    if (nFirst < 0)
        return false;
    nSecond = strText.Find('"', nFirst + 1);
    return nSecond >= 0;
}

CString strMaskQuoted(const CString& strText, int nFirst, int nSecond)
{
    CString strQuoted = strReplaceChar(strText.Mid(nFirst + 1, nSecond - nFirst - 1), ' ', '|');
    return strText.Left(nFirst) + strQuoted + strText.Mid(nSecond + 1);
}

CString strReplaceChar(const CString& strText, char ch, char chReplacement)
{
    CString str = strText;
    str.Replace(ch, chReplacement);
    return str;
}

void vSplitArguments(const CString& strLine, CStringArray& arOut)
{
    CString str = strLine;
    int nFirst = 0, nSecond = 0;
    while (bFindQuotes(str, nFirst, nSecond))
        str = strMaskQuoted(str, nFirst, nSecond);
    INT_PTR nStart = arOut.GetSize();
    vSplitByChar(str, ' ', arOut, FALSE);
    for (INT_PTR i = nStart; i < arOut.GetSize(); ++i)
        arOut[i] = strReplaceChar(arOut[i], '|', ' ');
}
