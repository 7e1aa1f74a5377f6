// The Win32 file functions over the host file system. Every name goes
// through the path mapping (WinPath.h); every failure sets the Win32 last
// error the Windows function would give. Share modes are kept between all
// handles of all processes of this platform, so a file opened without
// sharing answers others with ERROR_SHARING_VIOLATION, as on Windows.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
#define DELETE 0x00010000u
#define FILE_READ_DATA 0x0001u
#define FILE_WRITE_DATA 0x0002u
#define FILE_APPEND_DATA 0x0004u
#define FILE_READ_ATTRIBUTES 0x0080u
#define FILE_WRITE_ATTRIBUTES 0x0100u

#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define FILE_SHARE_DELETE 0x4u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

#define MOVEFILE_REPLACE_EXISTING 0x1u
#define MOVEFILE_COPY_ALLOWED 0x2u
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x4u
#define MOVEFILE_WRITE_THROUGH 0x8u

struct OVERLAPPED
{
    ULONG_PTR Internal;
    ULONG_PTR InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
};
typedef OVERLAPPED* LPOVERLAPPED;

struct WIN32_FIND_DATAA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATA;
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;

struct WIN32_FILE_ATTRIBUTE_DATA
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
typedef WIN32_FILE_ATTRIBUTE_DATA* LPWIN32_FILE_ATTRIBUTE_DATA;
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };

HANDLE CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                  LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                  DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// With an OVERLAPPED record the transfer starts at its offset (the handle
// is synchronous; the call returns when it is done).
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped);
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, LPLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, LARGE_INTEGER* lpNewFilePointer,
                      DWORD dwMoveMethod);
BOOL SetEndOfFile(HANDLE hFile);
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL GetFileSizeEx(HANDLE hFile, LARGE_INTEGER* lpFileSize);
BOOL FlushFileBuffers(HANDLE hFile);
BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime);
BOOL SetFileTime(HANDLE hFile, const FILETIME* lpCreationTime, const FILETIME* lpLastAccessTime,
                 const FILETIME* lpLastWriteTime);

DWORD GetFileAttributes(LPCSTR lpFileName);
// The file's attributes as they are on disk now, whatever a look burst of
// this thread took of it before: for an answer kept beyond the burst.
DWORD KvFileAttributesNow(LPCSTR lpFileName);
BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes);
BOOL GetFileAttributesEx(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation);
BOOL PathFileExists(LPCSTR pszPath);

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
// The 8-bit name of the same call.
inline BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    return CopyFile(lpExistingFileName, lpNewFileName, bFailIfExists);
}
BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
BOOL DeleteFile(LPCSTR lpFileName);
// Puts the complete file lpNew in place of lpTarget, as a save does: the
// old file's permissions stay, a link keeps naming the new bytes, and an
// old file still open elsewhere gets the bytes copied into it. lpNew is gone
// afterwards on success.
BOOL KvReplaceFileWith(LPCSTR lpTarget, LPCSTR lpNew);
// Whether the path still names the very file the handle holds, not one
// another program has since put in its place (a save renamed over it).
bool KvHandleNamesPath(HANDLE hFile, LPCSTR lpPath);
// What GetLongPathName gives for the path a handle was just opened by, as
// the open found it: an open file needs no second walk of its path. Zero
// with the error set for a handle that holds no file.
DWORD KvGetLongPathOfHandle(HANDLE hFile, LPSTR lpszLongPath, DWORD cchBuffer);
// Writes the folder entry of a host file to the disk, so a file renamed into
// place is still under its name after a power cut. Best effort: a folder
// that cannot be synced (some network file systems) changes nothing.
void KvSyncFolderOf(const std::string& strHostFile);
// A new file of its own name beside lpFileName, opened for writing with the
// share mode given, to take that file's place once complete (through
// KvReplaceFileWith); its name goes to strNew. INVALID_HANDLE_VALUE with the
// last error when none can be made.
HANDLE KvCreateFileBeside(LPCSTR lpFileName, DWORD dwShareMode, std::string& strNew);
// Writes a whole file anew in that way: every write, the flush to the disk
// and the close are checked before the bytes replace the old file, so a
// failure, a full disk or a kill on the way leaves the old file as it was.
// FALSE with the last error on failure.
BOOL KvWriteWholeFile(LPCSTR lpFileName, const void* pData, size_t nSize);
// Fills a file that was made empty through hFile (held with write access,
// and still under the name it was made with) with its first bytes: written,
// cut there, synced to the disk with its folder entry. A new file has no
// earlier bytes that a write broken off could take, so no file beside it is
// needed. A failed write cuts the file back to empty; FALSE with the last
// error then, and FALSE (ERROR_FILE_NOT_FOUND) with nothing written when
// the name no longer leads to the held file or it is no longer empty.
BOOL KvFillNewFile(HANDLE hFile, const void* pData, size_t nSize);
BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectory(LPCSTR lpPathName);

// This process's own changes to the files of watched names. While a
// KvOwnChangeWatch of a name lives (on any thread), every change this layer
// makes to a file or folder of that name, in any folder and in any case
// (made, opened for writing, written, cut, given new times, copied or moved
// over, moved away, deleted), moves KvOwnChangesToWatched on, after the
// change. What a caller derived from such files can then be held until the
// count moves; changes other processes make are not counted.
class KvOwnChangeWatch
{
public:
    // The last name of a program path (or host path).
    explicit KvOwnChangeWatch(const char* pszPath);
    ~KvOwnChangeWatch();
    KvOwnChangeWatch(const KvOwnChangeWatch&) = delete;
    KvOwnChangeWatch& operator=(const KvOwnChangeWatch&) = delete;

private:
    std::string m_strName;
};
ULONGLONG KvOwnChangesToWatched();
// A change to a file made otherwise than through this layer's calls above
// (a profile written in place, an archive unpacked): counted as theirs are;
// a null path counts the change for KvOwnFileChanges only.
void KvNoteOwnChange(const char* pszPath);
// The count of every change this process made to any file or folder through
// this layer (or noted with KvNoteOwnChange), after the change; a handle
// opened that refuses readers counts as one.
ULONGLONG KvOwnFileChanges();
// The last names of the files this process changed after the count
// ullSeen, up to the count now (ullNow), each followed by a zero; false when
// one of those changes may have touched any file (a folder made, moved or
// removed, a change noted without a path) or is no longer known. A file
// changed through a link or another hard link is named as the call named it.
bool KvOwnChangedNamesSince(ULONGLONG ullSeen, ULONGLONG& ullNow, std::string& strNames);
// While a look burst lives on a thread (a KvProfileReadBurst is one), the
// thread's GetFileAttributes of a path from a drive's root answers as the
// burst's first look at it found the file (its attributes, or missing) for
// as long as this process changes no file of its last name and no folder;
// another process's change is seen once the outermost burst ends.
void KvBeginLookBurst();
void KvEndLookBurst();
// Notes a change to the file when it goes: at the end of a write made in
// steps, whichever way the write leaves.
struct KvOwnChangeNote
{
    explicit KvOwnChangeNote(const char* pszFile) : pszPath(pszFile) {}
    ~KvOwnChangeNote() { KvNoteOwnChange(pszPath); }
    const char* pszPath;
};

// Wildcards as Windows matches them: '*' any run, '?' one character, a
// trailing ".*" also matching names without an extension ("*.*" is every
// name), letters without regard to case. Folders other than a drive's root
// list "." and ".." first; the rest come in name order.
HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// Buffer-size results as Windows gives them: the length without the zero
// on success, the size needed with the zero when the buffer is too small.
DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);
DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectory(LPCSTR lpPathName);
DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);
// The path with every existing name spelled as it is on disk.
DWORD GetLongPathName(LPCSTR lpszShortPath, LPSTR lpszLongPath, DWORD cchBuffer);
// The host file system has no 8.3 names, so, like a Windows volume with
// short names switched off, the (existing) path comes back as given.
DWORD GetShortPathName(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer);
// Whether a file made at the path would get a short name other than its
// long one, as a Windows volume with short names on gives it: never here.
inline bool KvMakesShortNames(LPCSTR) { return false; }
// Only the program itself (a null module) has a file name here.
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
BOOL GetDiskFreeSpaceEx(LPCSTR lpDirectoryName, ULARGE_INTEGER* lpFreeBytesAvailableToCaller,
                        ULARGE_INTEGER* lpTotalNumberOfBytes, ULARGE_INTEGER* lpTotalNumberOfFreeBytes);

inline DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    return GetModuleFileName(hModule, lpFilename, nSize);
}
inline DWORD GetLongPathNameA(LPCSTR lpszShortPath, LPSTR lpszLongPath, DWORD cchBuffer)
{
    return GetLongPathName(lpszShortPath, lpszLongPath, cchBuffer);
}

