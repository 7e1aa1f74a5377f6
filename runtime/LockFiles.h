// The lock file of a project, "<project path without extension>.__#": the
// program that holds it, the time it was taken and the user's name.
#pragma once

#include "platform/afx/AfxString.h"

// Only a dot of the file name counts: a dot in a folder name is left alone.
CString strGetLockFileName(const CString& strProjectPath);
// The three lines, or the texts unchanged when the file cannot be read.
void vReadLockFile(const CString& strLockPath, CString& strProgram, CString& strTime, CString& strUser);
// True when the file's third line, compared with case, names a Windows user
// other than the current one; a line shorter than two characters is no
// user at all, and a missing or unreadable file is not held.
bool bIsLockedByOtherUser(const CString& strLockPath);
