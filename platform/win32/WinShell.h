// The shell's file operations and links: deleting files and folders for good
// or into the desktop's trash (the freedesktop.org trash under
// $XDG_DATA_HOME/Trash), the storage items' asynchronous deletion, and the
// target of a Windows shell link (".lnk") file.
#pragma once

#include <string>

#include "platform/win32/WinTypes.h"

#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004

#define FOF_SILENT 0x0004
#define FOF_NOCONFIRMATION 0x0010
#define FOF_ALLOWUNDO 0x0040
#define FOF_NOERRORUI 0x0400

typedef struct _SHFILEOPSTRUCTA
{
    HWND hwnd;
    UINT wFunc;
    LPCSTR pFrom;  // a list of paths, each ended by a zero, the list by a second
    LPCSTR pTo;
    WORD fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCSTR lpszProgressTitle;
} SHFILEOPSTRUCTA, *LPSHFILEOPSTRUCTA;
typedef SHFILEOPSTRUCTA SHFILEOPSTRUCT;
typedef LPSHFILEOPSTRUCTA LPSHFILEOPSTRUCT;

// Only FO_DELETE: every path (a wildcard in its last name matches files and
// folders) is deleted, folders with their contents; with FOF_ALLOWUNDO it
// goes to the trash instead. 0 when everything went, else an error code.
int SHFileOperation(LPSHFILEOPSTRUCT lpFileOp);

// The trash's folder on the host: $XDG_DATA_HOME/Trash, else
// ~/.local/share/Trash.
std::string KvTrashHostFolder();

// Storage items: the file (or folder) of the path goes to the trash on a
// worker thread after the call returned; a path that is not such an item
// is left alone. Nothing is reported.
void KvDeleteStorageItemAsync(LPCSTR lpszPath, BOOL bFolder);
// Waits until every deletion started so far has ended (for tests and for
// the end of the program).
void KvWaitForStorageDeletions();

// The target of a shell link file as the link holds it (its local base path
// with the common suffix, or the network share with the suffix); FALSE when
// the file is no readable shell link or holds no path.
BOOL KvResolveShellLink(LPCSTR lpszLinkPath, LPSTR lpszTarget, int cchTarget);
