// Processes: starting host programs with Windows command lines (never
// through a shell), waiting for them and their exit codes, and the shell's
// "open" of programs, documents, folders and web addresses.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

#ifndef STILL_ACTIVE
#define STILL_ACTIVE 259
#endif

#include "platform/win32/WinShow.h"

#define STARTF_USESHOWWINDOW 0x00000001u
#define STARTF_USESTDHANDLES 0x00000100u
#define CREATE_NEW_CONSOLE 0x00000010u
#define CREATE_NO_WINDOW 0x08000000u
#define DETACHED_PROCESS 0x00000008u
#define NORMAL_PRIORITY_CLASS 0x00000020u

#define PROCESS_TERMINATE 0x0001u
#define PROCESS_QUERY_INFORMATION 0x0400u

struct STARTUPINFO
{
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
typedef STARTUPINFO STARTUPINFOA;
typedef STARTUPINFO* LPSTARTUPINFO;

struct PROCESS_INFORMATION
{
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Starts a host program. The command line is split into arguments by the
// Windows rules (KvCommandLineToArgv); the program is lpApplicationName, or
// else the command line's first argument. A program path is a program path
// (KvToHostPath); a bare name is looked for beside this executable and then on
// the host's PATH; "name.exe" also finds a host program "name". The working
// folder is a program path too. lpEnvironment, when given, is a block of
// "NAME=value" texts ending with an empty one. With STARTF_USESTDHANDLES the
// standard handles must be handles of host files (null gives /dev/null).
// hProcess and hThread are waitable; both are signalled when the process ends.
// Failures: ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_BAD_EXE_FORMAT,
// ERROR_DIRECTORY (bad working folder), ERROR_NOT_SUPPORTED (CREATE_SUSPENDED).
BOOL CreateProcess(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                   LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFO lpStartupInfo,
                   LPPROCESS_INFORMATION lpProcessInformation);
// STILL_ACTIVE while it runs; the exit code (0-255 on this host) after; a
// process ended by TerminateProcess gives the code passed there.
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
DWORD GetProcessId(HANDLE hProcess);
DWORD GetCurrentProcessId();
// Whether a process of that id runs on this machine now (one whose id is
// taken counts, though another user's): a file named after a writer that
// no longer runs is what that writer left when it was killed.
BOOL KvProcessIsRunning(DWORD dwProcessId);
// The pseudo handle of this process, (HANDLE)-1 as in Windows.
HANDLE GetCurrentProcess();
// A handle of a running process by its id, for asking about it (GetProcessId,
// GetProcessMemoryInfo); ERROR_INVALID_PARAMETER when no process has that id.
// The access asked for is not checked. CloseHandle closes it.
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);

// Starts a command line as CreateProcess does; returns 33 on success, else
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND or ERROR_BAD_FORMAT (or 0).
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_NOASYNC 0x00000100u
#define SEE_MASK_FLAG_DDEWAIT 0x00000100u
#define SEE_MASK_FLAG_NO_UI 0x00000400u

struct SHELLEXECUTEINFO
{
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    union {
        HANDLE hIcon;
        HANDLE hMonitor;
    };
    HANDLE hProcess;
};
typedef SHELLEXECUTEINFO SHELLEXECUTEINFOA;
typedef SHELLEXECUTEINFO* LPSHELLEXECUTEINFO;

// The verbs "open" (or none) and "explore": a host executable (a program
// file, not a document that merely carries the execute bit) runs directly with
// lpParameters split by the Windows rules; a document or folder (program path)
// and a web address ("http:", "mailto:" …) are handed as one argument to the
// desktop's xdg-open, run directly. The verb "print": a document is handed as
// one argument to the host's print spooler lp (default printer), run directly
// and waited for. Returns a value above 32 on success, else SE_ERR_FNF,
// SE_ERR_PNF, SE_ERR_ACCESSDENIED or SE_ERR_NOASSOC (other verbs, no xdg-open;
// for "print" also no lp, a folder or web address, or lp refusing the job).
HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd);
inline HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd)
{
    return ShellExecute(hwnd, lpVerb, lpFile, lpParameters, lpDirectory, nShowCmd);
}
// As ShellExecute; TRUE on success with hInstApp set, and with
// SEE_MASK_NOCLOSEPROCESS hProcess the started process (the program, or the
// xdg-open that hands a document on). FALSE with the last error
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED or
// ERROR_NO_ASSOCIATION. A printed document's process is the spooler's.
BOOL ShellExecuteEx(LPSHELLEXECUTEINFO lpExecInfo);

// A Windows command line split into its arguments: blanks and tabs separate;
// double quotes group (a doubled quote inside quotes is one quote); 2n
// backslashes before a quote give n and the quote counts, 2n+1 give n and a
// literal quote; other backslashes are themselves. The first argument (the
// program) ends at the next quote when it starts with one, else at a blank,
// and knows no backslash escapes.
std::vector<std::string> KvCommandLineToArgv(const char* pszCommandLine);
