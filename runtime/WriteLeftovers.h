// Files in the making: a package, an archive or a settings file is written
// under a name of its own beside its target and takes the target's place
// only once it is complete. The name carries the writer's process id, so
// that what a killed writer left can be told from what a running copy of
// the program is writing now.
#pragma once

#include "platform/afx/AfxString.h"

// The name the target is written under while it is made: the target's name,
// ".~kv", the kind ("new", "part") and this process's id.
CString strInTheMakingName(const CString& strTarget, LPCTSTR lpszKind);

// Deletes the folder's files in the making whose writer no longer runs,
// with the zip library's own temporary files of them; with a target name,
// only that target's. Every other file stays, and so does whatever a
// running copy of the program (this one too) is writing.
void vDeleteKilledWriteLeftovers(const CString& strFolder, const CString& strOnlyTarget = CString());
