// File names of a project that need no document: temporary files, the
// website data files, file-dialog filters and folder creation. The
// document's own folders and files are members of CKapDoc.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

// "website1.dat", or "website2.dat" for the second, in the "System" folder
// of the program settings (never a package folder).
CString strGetWebsiteFile(bool bSecond);
// Every description followed by "|", the pattern and "|", then one closing
// "|"; an empty list gives an empty filter.
CString strBuildFilter(const CStringArray& aDescriptions, const CString& strPattern);
// "<temporary folder><title>.<extension>" in its short form when there is
// one; the file itself is not made.
CString strGetTempFilePath(const CString& strTitle, const CString& strExtension);
// A new empty file "kqz-....tmp" in the temporary folder; empty when none
// could be made.
CString strGetTempArchiveName();
// Removes the ".zip" and ".kqp" files beside the path's stem.
void vDeletePackageFiles(const CString& strPath);
// Makes the folder and any missing parents; a bare name makes nothing and
// failures stay silent.
void vCreateFolder(const CString& strPath);
