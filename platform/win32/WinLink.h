// Links in the file system: a folder walk that deletes must be able to tell
// a link from the folder or file it points to.
#pragma once

#include "platform/win32/WinTypes.h"

// TRUE when the path itself (not what it points to) is a symbolic link.
BOOL KvIsLink(LPCSTR lpszPath);
