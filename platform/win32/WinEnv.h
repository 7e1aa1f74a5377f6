// Environment variables, the computer name and the user name. Names of
// variables compare as Windows compares them: the exact name first, then one
// that differs only in case. Besides the host's variables the program finds
// the Windows ones it expects (USERNAME, COMPUTERNAME, TEMP, TMP,
// USERPROFILE, APPDATA, LOCALAPPDATA) whenever the host has none of that name;
// their paths are program paths. Values are Windows-1252 text.
#pragma once

#include "platform/win32/WinTypes.h"

#define MAX_COMPUTERNAME_LENGTH 15
#define UNLEN 256

// The value's length on success, the size needed with the zero when the
// buffer is too small, 0 with ERROR_ENVVAR_NOT_FOUND when there is none.
DWORD GetEnvironmentVariable(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize);
// A null value removes the variable. Changes reach programs started later.
BOOL SetEnvironmentVariable(LPCSTR lpName, LPCSTR lpValue);
// Replaces every %NAME% of a known variable by its value; unknown names and
// a lone % stay as written. The result is the size needed with the zero;
// when that exceeds nSize, lpDst is left alone.
DWORD ExpandEnvironmentStrings(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize);
// The host name up to its first dot, upper case, at most 15 characters.
// *lpnSize: in the buffer size, out the length (or on ERROR_BUFFER_OVERFLOW
// the size needed with the zero).
BOOL GetComputerName(LPSTR lpBuffer, LPDWORD lpnSize);
// The login name. *lpnSize: in the buffer size, out the length with the
// zero (also on ERROR_INSUFFICIENT_BUFFER).
BOOL GetUserName(LPSTR lpBuffer, LPDWORD lpnSize);
// The user's name in another form. NameDisplay is the account's full name
// (the first field of its comment); an account without one gives
// ERROR_NONE_MAPPED. *nSize: in the buffer size, out the length without the
// zero, or on ERROR_MORE_DATA the size needed with it. Other forms give
// ERROR_NONE_MAPPED too.
enum EXTENDED_NAME_FORMAT
{
    NameUnknown = 0,
    NameFullyQualifiedDN = 1,
    NameSamCompatible = 2,
    NameDisplay = 3,
};
BOOL GetUserNameExA(EXTENDED_NAME_FORMAT NameFormat, LPSTR lpNameBuffer, PULONG nSize);

inline DWORD GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize)
{
    return GetEnvironmentVariable(lpName, lpBuffer, nSize);
}
inline DWORD ExpandEnvironmentStringsA(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize)
{
    return ExpandEnvironmentStrings(lpSrc, lpDst, nSize);
}
