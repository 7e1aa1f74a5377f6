// Inside the library: the per-file locks that serialise the threads of one
// process on an INI file, and the normalised form of an INI path that names
// its lock, its mutexes and its mappings.
#pragma once

#include "platform/afx/AfxString.h"

#include <cstddef>

// Doubled backslashes collapsed, the short form where the system has one,
// upper case. Two spellings of one file give the same text.
CString strNormaliseProfilePath(LPCTSTR lpszPath);
CString strGetProfileFileKey(LPCTSTR lpszPath);

// Takes the calling thread's lock of the file, waiting as long as it takes;
// first closes (and afterwards reopens) this thread's cached files when
// another thread holds this file and waits for one of them.
void vLockProfileFile(LPCTSTR lpszPath, BOOL bThrowOnLock);
void vUnlockProfileFile(LPCTSTR lpszPath);

// The long form of a path when the system gives one, else the path.
CString strLongProfilePath(LPCTSTR lpszPath);

// Replaces a file's content: written to a file beside it, which is then
// renamed over it, so a failure half-way leaves the old file whole.
bool bReplaceFileContent(LPCTSTR lpszPath, const char* pData, size_t nSize);
