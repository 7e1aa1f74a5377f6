// The first start on a machine: the settings folder is still empty, and the
// installation's setup INI beside the program names where the program's own
// files (textures, forms, templates) were installed.
#pragma once

#include "platform/afx/AfxString.h"

// The folder of the running program, without a trailing backslash.
CString strGetProgramFolder();
// Copies the setup INI found beside the program into the settings folder
// when the settings folder has none yet, or when the one there is not this
// program's: the copy notes the program folder it came from as
// [Installation] "ProgramFolder", and one that notes another folder (an
// installed copy after a build-folder start, or the other way round, or a
// program since moved or removed) or none at all is replaced. Nothing but
// this copy writes that file: the user's own settings live in the
// application INI and are never touched here. A setup INI named on the
// command line is the user's own and is left alone. True when it was copied.
bool bInstallSetupIni();
