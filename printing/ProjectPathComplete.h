// Project and template names as the command line and the template commands
// give them, completed to full paths.
#pragma once

#include "platform/afx/AfxString.h"

enum : int
{
    PATH_COMPLETE_PROJECT = 0,
    PATH_COMPLETE_TEMPLATE = 1,
};

// A name without folder goes into the project folder or the template
// folder, a name without extension gets "kqv" or "kqt"; a project named
// without folder or without extension gets a sub-folder of its own name,
// so that each project keeps its files apart. Other modes only split and
// join the name again.
CString strCompleteProjectPath(int nMode, const CString& strPath);
