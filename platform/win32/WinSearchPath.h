// Finding a file along a search path, as the Win32 SearchPath does.
#pragma once

#include "platform/win32/WinTypes.h"

// lpPath: folders (program paths) separated by ";", or null for the host's
// PATH. lpExtension ("." and letters) is appended to a name without one. The
// first regular file found is written to lpBuffer as a program path; the
// result is its length, or the size needed when the buffer is too small,
// or 0 with ERROR_FILE_NOT_FOUND. lpFilePart, when given, points at the
// name within the buffer.
DWORD SearchPath(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                 LPSTR* lpFilePart);
