// Work with files and the outside world's stores: paths for display, file
// times, copies and moves, a document's temporary files, the backup-file
// list of the application INI, INI sections, the user's registry values,
// the clipboard's timestamp line and quoted command-line arguments.
#pragma once

#include <cstdint>

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

class CStringArray;

void vShortenPath(CString& strPath, int nMax);
// -1 when a file is missing or the first is older by more than 2 seconds,
// 1 when it is newer by more than 2 seconds, else 0.
short nCompareFileTime(LPCTSTR lpszFirst, LPCTSTR lpszSecond);
FILETIME ftGetLastWriteTime(LPCTSTR lpszPath, short& nStatus);
bool bSameFolder(LPCTSTR lpszFirst, LPCTSTR lpszSecond);
// With nMode 1 an existing target is replaced only after the user agrees.
BOOL bCopyFileAsk(LPCTSTR lpszSource, LPCTSTR lpszTarget, int nMode);
// Pairwise over the shorter list; the result is the number of pairs that
// failed, so that callers can tell the user.
int vCopyFiles(const CStringArray& arSource, const CStringArray& arTarget, BOOL bFailIfExists);
int vMoveFiles(const CStringArray& arSource, const CStringArray& arTarget);
// The file, or every file a wildcard names, goes to the desktop's trash, or
// for good with bPermanent; nothing is asked or shown.
void vDeleteFiles(LPCTSTR lpszPath, BOOL bPermanent);
// The file (or folder) goes to the trash on a worker thread; the call returns
// at once and nothing is reported.
void vDeleteStorageFile(LPCTSTR lpszPath);
void vDeleteFolderAsync(LPCTSTR lpszPath);
bool bIsShortcut(LPCTSTR lpszPath);
// A Windows shell link's target replaces the path; FALSE leaves it.
bool bResolveShortcut(CString& strPath);
// B.$$$ and every B.*.$$$ of a document B.kqv; nothing for any other path.
void vListTempFiles(const CString& strDocPath, CStringArray& arOut);
void vAddBackupFile(const CString& strPath);
void vRemoveBackupFile(const CString& strPath);
// Off the backup list, the "Backup" setting cleared, and with bDelete the
// file deleted (a failure to delete is not reported).
void vDiscardBackupFile(const CString& strPath, BOOL bDelete);
void vDiscardBackupFiles(const CStringArray& arPaths, BOOL bDelete);
// The temporary files of a document, by its path name; loading a document
// passes bDelete off.
void vDiscardDocTempFiles(const CString& strDocPathName, BOOL bDelete);
// For the pattern "code_*.int": the "*" part of every matching file name in
// the system folder; nothing for a pattern without "*".
void vListWildcardParts(const CString& strPattern, CStringArray& arOut);
// Every key of the section (the key list read into 1024 characters), each
// value up to 255 characters, into the target file.
void vCopyIniSection(LPCTSTR lpszSection, LPCTSTR lpszSourceIni, LPCTSTR lpszTargetIni);
// Appends the key names of the section (read as one list of up to 1023
// characters) in file order.
void vGetIniSectionKeys(LPCTSTR lpszSection, LPCTSTR lpszIni, CStringArray& arOut);
bool bGetRegistryString(LPCTSTR lpszKey, LPCTSTR lpszValue, CString& strOut);
bool bGetRegistryFlag(LPCTSTR lpszKey, LPCTSTR lpszValue, bool& bOut);
// A value of at most 4 bytes; false when it is missing or longer.
bool bGetRegistryDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD& dwOut);
// Opens the clipboard, trying 100 times before asking the user whether to
// retry; FALSE once the user gives up.
bool bOpenClipboardRetry(bool bRead);
// The text of the format when the clipboard holds it.
bool bGetClipboardText(UINT nFormat, CString& strOut);
// "; Timestamp yyyy-mm-dd hh:mm:ss" after leading blanks, as local time.
// False for any other line and for digits that give no time.
bool bParseTimestamp(LPCTSTR lpszLine, int64_t& tOut);
bool bFindQuotes(const CString& strText, int& nFirst, int& nSecond);
CString strMaskQuoted(const CString& strText, int nFirst, int nSecond);
CString strReplaceChar(const CString& strText, char ch, char chReplacement);
// Blank-separated arguments; a quoted argument keeps its blanks.
void vSplitArguments(const CString& strLine, CStringArray& arOut);
