// Unhandled processor exceptions: a fatal signal (segmentation fault, bus
// error, arithmetic fault, illegal instruction, abort) reaches the installed
// unhandled-exception filter with the exception record and the registers of
// the faulting thread, as structured exceptions reach it on Windows.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <string>

typedef uint64_t DWORD64;

#define EXCEPTION_ACCESS_VIOLATION 0xC0000005u
#define EXCEPTION_ILLEGAL_INSTRUCTION 0xC000001Du
#define EXCEPTION_INT_DIVIDE_BY_ZERO 0xC0000094u
#define EXCEPTION_FLT_INVALID_OPERATION 0xC0000090u
#define EXCEPTION_IN_PAGE_ERROR 0xC0000006u
#define EXCEPTION_BREAKPOINT 0x80000003u
// An abort (failed assertion, std::terminate) has no Windows code of its own.
#define EXCEPTION_KV_ABORT 0xE0000016u

#define EXCEPTION_CONTINUE_SEARCH 0
#define EXCEPTION_EXECUTE_HANDLER 1

struct EXCEPTION_RECORD
{
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    PVOID ExceptionAddress;
    int nSignal;  // the host signal behind it
};

// The general registers of x86-64 (zero on other processors).
struct CONTEXT
{
    DWORD64 Rax, Rbx, Rcx, Rdx, Rsi, Rdi, Rbp, Rsp, Rip;
    DWORD EFlags;
    WORD SegCs, SegDs, SegSs, SegEs, SegFs, SegGs;
};

struct EXCEPTION_POINTERS
{
    EXCEPTION_RECORD* ExceptionRecord;
    CONTEXT* ContextRecord;
};

typedef LONG (*LPTOP_LEVEL_EXCEPTION_FILTER)(EXCEPTION_POINTERS* pExceptionInfo);

// Returns the filter it replaces. A filter returning EXCEPTION_EXECUTE_HANDLER
// ends the process with exit code 255 after it; EXCEPTION_CONTINUE_SEARCH lets
// the signal take its default course (core dump, the host's crash report).
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER lpTopLevelExceptionFilter);

// TRUE when any of the bytes cannot be read or written by this process. Safe
// to call on any address, also from a crash filter.
BOOL IsBadReadPtr(const void* lp, UINT_PTR ucb);
BOOL IsBadWritePtr(void* lp, UINT_PTR ucb);

// The user's state folder of the program, where its crash log is kept:
// $XDG_STATE_HOME/kapviewer, by default ~/.local/state/kapviewer, made when
// missing. A program path ending in a backslash.
std::string KvStateFolder();

// The crash log's file, named before anything can crash: a crash filter may
// neither allocate nor take a lock, so the host's name for it is worked out
// here, once. An empty or null path names no file.
void KvSetCrashLogFile(const char* pszProgramPath);
// Appends the bytes to that file, creating it when missing, in one write
// with bare system calls only, as a signal handler may; FALSE when no file
// is named or it cannot be opened or written.
BOOL KvAppendCrashLog(const char* pData, size_t nSize);
