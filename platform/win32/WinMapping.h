// File mappings: named shared memory ("page-file backed", shared by every
// process of the user that opens the name) and views of files.
#pragma once

#include "platform/win32/WinTypes.h"

#define PAGE_NOACCESS 0x01u
#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_WRITECOPY 0x08u
#define SEC_COMMIT 0x08000000u

#define FILE_MAP_COPY 0x0001u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu

// On INVALID_HANDLE_VALUE: shared memory of the given size (not 0), zero-filled
// when new. With a name that exists already the existing mapping (and its
// size) is returned and GetLastError gives ERROR_ALREADY_EXISTS; the memory
// lives as long as any handle or view of it in any process. On a file handle
// (one whose object gives a host file descriptor): a view of that file, grown
// to the size when it is larger and the mapping may be written; unnamed only.
// Null on failure (not INVALID_HANDLE_VALUE).
HANDLE CreateFileMapping(HANDLE hFile, LPSECURITY_ATTRIBUTES lpAttributes, DWORD flProtect,
                         DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCSTR lpName);
// ERROR_FILE_NOT_FOUND when no mapping of that name exists.
HANDLE OpenFileMapping(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
// dwNumberOfBytesToMap 0 maps up to the end; the offset must be a multiple of
// 65536 (ERROR_MAPPED_ALIGNMENT); a view past the end or one that writes a
// read-only mapping fails with ERROR_ACCESS_DENIED. A view keeps the mapping
// alive after its handle is closed.
LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                     DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
// lpBaseAddress must be what MapViewOfFile returned (ERROR_INVALID_ADDRESS).
BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);
// Writes the view's changed pages of a file mapping to the file; 0 bytes means
// up to the end of the view.
BOOL FlushViewOfFile(LPCVOID lpBaseAddress, SIZE_T dwNumberOfBytesToFlush);
