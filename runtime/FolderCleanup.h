// The clean-up of a folder once an archive was packed from or into it:
// every file but archives and lock marks goes.
#pragma once

#include "platform/afx/AfxString.h"

// Returns at once: the files go to the trash in the background, and nothing
// is reported. The file types kept (".kqz", ".__#", ".__#2") are compared
// with case, so "plan.KQZ" goes.
void vActivateWithPath(const CString& strFolder);
