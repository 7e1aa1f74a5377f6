// Timing, system error texts, local memory and debugger output.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdarg>
#include <string>

// Suspends the calling thread; 0 gives up the rest of its time slice, INFINITE
// never returns.
void Sleep(DWORD dwMilliseconds);
// Milliseconds since the system started (the 32-bit one wraps after 49.7 days).
DWORD GetTickCount();
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000u
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FFu

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))

// The message of a system error code (FORMAT_MESSAGE_FROM_SYSTEM, in the words
// Windows uses, ending with "\r\n") or of a message text
// (FORMAT_MESSAGE_FROM_STRING, lpSource), with its inserts %1 … %99 (optionally
// "%n!printf-format!") filled from Arguments as pointer-sized values (a
// DWORD_PTR array with FORMAT_MESSAGE_ARGUMENT_ARRAY), unless
// FORMAT_MESSAGE_IGNORE_INSERTS keeps them as they are. The escapes %0 (end,
// no line break), %n (line break), %r, %t, %%, %. and %! work as in Windows; a
// width in the low byte breaks lines, FORMAT_MESSAGE_MAX_WIDTH_MASK turns the
// message's own line breaks into blanks. Returns the number of characters
// stored, without the terminating zero; with FORMAT_MESSAGE_ALLOCATE_BUFFER
// lpBuffer is a LPSTR* that receives a buffer for LocalFree. 0 on failure:
// ERROR_MR_MID_NOT_FOUND for an unknown code, ERROR_INSUFFICIENT_BUFFER when
// nSize is too small.
DWORD FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     LPSTR lpBuffer, DWORD nSize, va_list* Arguments);
inline DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                           LPSTR lpBuffer, DWORD nSize, va_list* Arguments)
{
    return FormatMessageA(dwFlags, lpSource, dwMessageId, dwLanguageId, lpBuffer, nSize, Arguments);
}

#define LMEM_FIXED 0x0000u
#define LMEM_ZEROINIT 0x0040u
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes);
// Null on success, as Windows returns it.
HLOCAL LocalFree(HLOCAL hMem);

// Debugger output: written to standard error (as UTF-8) when the environment
// variable KAPVIEWER_DEBUG_OUTPUT is set to anything but "" or "0"; there is
// no debugger to receive it otherwise.
void OutputDebugStringA(LPCSTR lpOutputString);
inline void OutputDebugString(LPCSTR lpOutputString)
{
    OutputDebugStringA(lpOutputString);
}

// The user's private runtime folder for named kernel objects and sockets:
// $XDG_RUNTIME_DIR/kapviewer when that variable names a folder of this user,
// else "runtime" in the user's own temporary folder (KvHostTempFolder); made
// with mode 0700 on first use. Empty when no
// such folder can be had safely (it exists but belongs to someone else, or
// others may write to it and it cannot be made private).
std::string KvRuntimeFolder();
