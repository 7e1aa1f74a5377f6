// The two marks that tell other users a project is in use: the primary lock
// file "<stem>.__#" (who holds it, since when, which Windows user) and the
// secondary lock file "<stem>.__#2", held open and write-protected while a
// document works on the project. Both are written only beside the project
// file itself.
#pragma once

#include "platform/afx/AfxString.h"

// "<stem>.__#2" beside the project file.
CString strGetSecondaryLockFileName(const CString& strProjectPath);
// The three lines of a primary lock file, each ended by CR LF.
CString strComposePrimaryLockText(const CString& strSignedInUser, const CString& strTime,
                                  const CString& strWindowsUser);
// A project given up whose marks name no other Windows user loses both
// files; errors are ignored.
void vRemoveStaleLockFiles(const CString& strProjectPath);
