// The profile functions of KapDXF: the thread- and process-safe forms of the
// system's INI functions, and the cache of INI files held open in memory.
// Arguments and results are those of the system functions of the same kind;
// section and key names compare without regard to case.
#pragma once

#include "kapdxf/ProfileKeyWrite.h"
#include "platform/win32/WinTypes.h"

#include <utility>

// Thread- and process-safe INI access: serialised per file between the
// threads of the process, retried while another process holds the file, and
// served from the file's shared mapping while the memory-map handler runs.
UINT GetPrivateProfileIntThreadSafe(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath);
DWORD GetPrivateProfileStringThreadSafe(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault,
                                        LPTSTR lpszBuffer, DWORD nSize, LPCTSTR lpszPath);
BOOL WritePrivateProfileStringThreadSafe(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue,
                                         LPCTSTR lpszPath);
// The same on the long form of the path.
UINT GetPrivateProfileInt_Ex(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath);
DWORD GetPrivateProfileString_Ex(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer,
                                 DWORD nSize, LPCTSTR lpszPath);
BOOL WritePrivateProfileString_Ex(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszPath);
// Only while no thread holds or waits for a file lock.
void ClearProfileMultiThreadingInfo();

// The profile cache. vProfileInitCalling comes first: 82 for the roof
// program, 84 for the truss design program.
void vProfileInitCalling(int nCalling);
// Modes: 1 read, 2 read and write, 3 create, 4 read a snapshot.
BOOL bOpenProfile(LPCTSTR lpszPath, int nMode, BOOL bThrowOnLock);
BOOL bCloseProfile(LPCTSTR lpszPath);
void vCloseAllProfiles();
BOOL bIsProfileOpen(LPCTSTR lpszPath);
// Held, made empty by the cache when it opened it, and unchanged since: a
// stand-in that is no file of anybody's.
BOOL bIsProfileMadeByCache(LPCTSTR lpszPath);
// Held by a read mode that found no file, and not written since.
BOOL bIsProfileHeldMissing(LPCTSTR lpszPath);
int iGetProfileOpenMode(LPCTSTR lpszPath);
int iGetNoOpenProfiles();
// Option 0 reports every change, 1 lists the open files on counting them,
// 2 silences the library's messages; 3 to 9 are kept without effect.
BOOL bSetProfileFlag(int nIndex, int nValue);
DWORD GetPrivateProfileString_Cache(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault,
                                    LPTSTR lpszBuffer, DWORD nSize, LPCTSTR lpszPath);
UINT GetPrivateProfileInt_Cache(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath);
// The same reads of one key of a file the cache holds, in one look for the
// file: FALSE, with nothing read, where the file is not held, a name is
// missing or (for the number) the memory-map handler runs; the caller then
// takes its usual road.
BOOL KvReadHeldProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPTSTR lpszBuffer,
                             DWORD nSize, LPCTSTR lpszPath, DWORD& nLength);
BOOL KvReadHeldProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, INT nDefault, LPCTSTR lpszPath, UINT& nValue);
// What a held file's reads give, as a token: the same three values for as
// long as the cache serves its reads from the same keys, and never the same
// after another parse or a change; all null where the file is not held.
struct KvHeldProfileToken
{
    const void* pProfile = nullptr;
    unsigned long long nSections = 0;
    unsigned long long nEntries = 0;
    unsigned nChanges = 0;
    bool operator==(const KvHeldProfileToken&) const = default;
};
KvHeldProfileToken KvGetHeldProfileToken(LPCTSTR lpszPath);
BOOL WritePrivateProfileString_Cache(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszPath);
// The same write into a file the cache holds, in one look for the file:
// FALSE, with nothing written, where the file is not held; the caller then
// takes its usual road. bWritten is what the write gave; pbAsItWas, where
// given, whether the write found the value there as it is, byte for byte,
// and so left the held file, and every other, as they were.
BOOL KvWriteHeldProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszPath,
                              BOOL& bWritten, bool* pbAsItWas = nullptr);
// The writes (key, value) of one section, in their order, as as many
// KvWriteHeldProfileString calls would make them, with one look for the
// file and one note of the change: FALSE, with nothing written, where the
// file is not held. pbWritten takes what each write gave.
BOOL KvWriteHeldProfileKeys(LPCTSTR lpszSection, const std::pair<LPCTSTR, LPCTSTR>* pKeys, int nKeys,
                            LPCTSTR lpszPath, BOOL* pbWritten);
// The same run with its texts' lengths, bAll taking whether every write
// was written.
BOOL KvWriteHeldProfileKeys(LPCTSTR lpszSection, const KvProfileKeyWrite* pKeys, int nKeys, LPCTSTR lpszPath,
                            BOOL& bAll);
