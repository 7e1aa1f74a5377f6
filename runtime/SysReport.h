// The system-information report for support: an INI-format file about the
// project folder, the operating system, drives, display, memory, processor
// and user, followed by listings of the program's and the truss design
// program's folders.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

// The file is written anew.
void vWriteSystemReport(const CString& strReportPath);
// Lists the files of the folder (and with bRecursive of its sub-folders
// without a dot in their names) as lines relative to the root. Called with
// no list it starts a block: the root is the folder, and the block is
// appended to the existing report file.
void vListFolder(CString strFolder, const CString& strReportPath, bool bRecursive, CString strRoot,
                 CStringArray* pLines);
