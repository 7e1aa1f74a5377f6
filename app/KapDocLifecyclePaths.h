// Small path tests shared by making, opening, saving and moving a project.
#pragma once

#include "platform/afx/AfxString.h"

namespace kvlifecycle
{
CString strLower(CString str);
CString strWithoutTrailingSlashes(CString str);
// Folder texts compared without regard to case or trailing backslashes.
bool bSameFolder(const CString& strA, const CString& strB);
bool bFileExists(const CString& strPath);
bool bFolderExists(const CString& strPath);
// Deletes the files of a folder (those that can go) and keeps the folder.
void vEmptyFolder(const CString& strFolder);
} // namespace kvlifecycle
