// The first start on a machine: the settings folder is still empty, and the
// installation's setup INI beside the program names where the program's own
// files (textures, forms, templates) were installed.
#pragma once

#include "platform/afx/AfxString.h"

// The folder of the running program, without a trailing backslash.
CString strGetProgramFolder();
// Copies the setup INI found beside the program into the settings folder
// when the settings folder has none yet; a setup INI named on the command
// line is the user's own and is left alone. True when it was copied.
bool bInstallSetupIni();
