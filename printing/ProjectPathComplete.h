// Project and template names as the command line and the template commands
// give them, completed to full paths.
#pragma once

#include "platform/afx/AfxString.h"

// A bare name (no folder) goes into the project folder, in a sub-folder of
// its own name, or into the template folder; a name without extension gets
// "kqv" or "kqt".
CString strCompleteProjectPath(const CString& strPath, bool bTemplate);
