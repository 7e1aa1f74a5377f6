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
// A file that is there and holds no byte.
bool bEmptyFile(const CString& strPath);
// Deletes what a folder holds (the files that can go, and the folders in it
// with their contents) and keeps the folder.
void vEmptyFolder(const CString& strFolder);
// A folder "<name>\" (or "<name> (2)\" and so on) in the given folder that
// this program holds for itself until released, so that no other copy of
// the program deletes or overwrites what it puts there; empty on return.
// An empty path when none could be had.
CString strClaimUnpackFolder(const CString& strParent, const CString& strName);
// Deletes the files of a held folder, gives it up and removes it.
void vReleaseUnpackFolder(const CString& strFolder);
// Removes every folder in the parent that no running copy of the program
// holds: what a copy that was killed left there.
void vSweepUnheldFolders(const CString& strParent);
} // namespace kvlifecycle
