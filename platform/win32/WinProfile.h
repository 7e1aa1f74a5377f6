// The Win32 profile (INI file) functions with the behaviour Windows gives
// them, on 8-bit files:
// - section and key names compare without regard to case; blanks around
//   names and values do not count; a value between a pair of double or
//   single quotes reads without them;
// - the first section of a name and the first key of a name in it are the
//   ones read and changed;
// - lists (section names, keys, whole sections) are zero-separated and end
//   with a second zero; a list that does not fit is cut and the result is
//   nSize - 2, a value that does not fit nSize - 1;
// - a null key deletes the section, a null value the key; a new key goes
//   after the last key of its section, a new section at the end of the file;
//   a missing file is made by the first write;
// - written lines end with CR LF; reading takes LF-only files too; every
//   line a write does not touch keeps its bytes.
// A file named without any folder lives in the Windows folder
// (KvWindowsProgramFolder). Writes go to a temporary file in the same folder
// that then replaces the old one, so a failed write leaves the old file as
// it was. A file that another handle holds without sharing (read for reads,
// write for writes) answers with the defaults or FALSE and the last error
// ERROR_SHARING_VIOLATION.
#pragma once

#include "platform/win32/WinTypes.h"

#include <memory>
#include <string>

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName);
// The leading decimal number of the value ("0x" for hexadecimal, a sign
// allowed, the rest of the text ignored; 0 when there is no number), or the
// default when the key is missing or its value empty.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
// The "key=value" lines of a section, values as stored (quotes kept).
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName);
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
// While one lives on a thread, the thread's reads of GetPrivateProfileString
// and GetPrivateProfileInt take each file named from a drive's root as the
// burst's first read of it found it (its keys, or missing) for as long as
// this process changes no file of its last name, and no folder
// (KvOwnChangedNamesSince); another process's change within the burst, or
// its lock, is seen when the outermost burst ends. The burst is a look
// burst too (KvBeginLookBurst): GetFileAttributes answers alike. A
// project's read asks each design file of a house for its keys again and
// again: each read would look at the file on disk anew.
class KvProfileReadBurst
{
public:
    KvProfileReadBurst();
    ~KvProfileReadBurst();
    KvProfileReadBurst(const KvProfileReadBurst&) = delete;
    KvProfileReadBurst& operator=(const KvProfileReadBurst&) = delete;
};
// While one lives on a thread, the thread's WritePrivateProfileString calls
// of one file are gathered and put into the file by one rewrite when the
// outermost batch ends, with the bytes the calls one by one would have left
// (a state of many keys is one rewrite and one sync, not one per key). A
// read of a profile on this thread, a write of another file, a section
// write or the flush call (all arguments null) puts the gathered calls in
// first. Other threads and programs see the file as it was until then.
// Each gathered call answers TRUE; bEnd ends the batch and answers whether
// every write it made went through (the last error telling why not); an
// inner batch answers TRUE, its writes going with the outermost one's.
class KvProfileWriteBatch
{
public:
    KvProfileWriteBatch();
    ~KvProfileWriteBatch();
    BOOL bEnd();
    KvProfileWriteBatch(const KvProfileWriteBatch&) = delete;
    KvProfileWriteBatch& operator=(const KvProfileWriteBatch&) = delete;

private:
    bool m_bEnded = false;
};
// The version of a file that reads of it would find now: the same object
// (compared by address) for as long as they would find the same bytes, or
// the file missing. Null where a read could not tell (the file locked).
// Something derived from a file's keys can be kept with it and used again
// while the file's version stays.
std::shared_ptr<const void> KvProfileVersion(LPCSTR lpFileName);
// The listing GetPrivateProfileString gives (a null section: the names of
// the sections; else the keys of the section) for a file of these bytes,
// for a caller that holds the file and knows the disk has these very
// bytes. pParse keeps the parse for the next listing of the same bytes.
DWORD KvProfileListing(const std::string& strBytes, std::shared_ptr<const void>& pParse, LPCSTR lpAppName,
                       LPSTR lpReturnedString, DWORD nSize);
// The system's own settings file, "C:\Windows\win.ini" of the mapped drives.
DWORD GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize);
// Replaces the keys of a section with the zero-separated "key=value" lines
// of lpString (written as given); a null lpString deletes the section.
BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);
