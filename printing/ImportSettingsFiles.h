// Choosing import-settings files ("*.kqi") to run after a new project.
#pragma once

#include "platform/afx/AfxString.h"

class CWnd;

// The chosen files' paths joined by "|", on the heap for the caller (who
// hands it on to the import-macro message); none when nothing was chosen.
CString* strAskImportSettings(CWnd* pParent);
