// The registry of the current user. Its keys live in one INI-format file,
// $KAPVIEWER_REGISTRY when that names a host file, else registry.ini in
// $XDG_CONFIG_HOME/kapviewer (~/.config/kapviewer by default): one section
// per key path ("HKEY_CURRENT_USER\Software\Qel\WaitStatus"), one entry per
// value with its type ("dword:0000002a", "sz:text", "expand_sz:text"); the
// unnamed value is "@". Key paths and value names ignore case, as in Windows.
// Several processes may use it at once: every change is one profile write.
// A key that holds no value is not kept.
#pragma once

#include "platform/win32/WinTypes.h"

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_DWORD 4u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_ALL_ACCESS 0x000F003Fu

#define REG_OPTION_NON_VOLATILE 0x00000000u
#define REG_CREATED_NEW_KEY 0x00000001u
#define REG_OPENED_EXISTING_KEY 0x00000002u

typedef HKEY* PHKEY;

// Results are Win32 error codes: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND (no such
// key or value), ERROR_MORE_DATA (the buffer is too small; *lpcbData then
// gives the size needed), ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER.
// Keys are kept for every root alike, except that the host answers the
// local machine's "HARDWARE\DESCRIPTION\System\CentralProcessor\<n>" keys
// itself from /proc/cpuinfo ("Identifier", "VendorIdentifier",
// "ProcessorNameString", "~MHz"); they cannot be changed (ERROR_ACCESS_DENIED).
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions, DWORD samDesired,
                    LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition);
LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, DWORD samDesired, PHKEY phkResult);
LONG RegCloseKey(HKEY hKey);
// While set, HKEY_CURRENT_USER means the given open key (a key of the
// current user); a null key ends the redirection. For the whole process.
LONG RegOverridePredefKey(HKEY hKey, HKEY hNewHKey);
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);
LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName);
