// Small file-name and file helpers around the truss design program's files.
#pragma once

#include "platform/afx/AfxString.h"

// The extension with its dot ("" when the name has none).
CString strGetDotExtension(const CString& strPath);
// Cuts the last component off the path; false when there was none to cut.
bool vRemoveFileSpec(CString& strPath);
// Drops the sections named "[]" of an INI text file, which the design
// program cannot read; a file without one is left untouched.
void vRemoveEmptySections(const CString& strPath);
