// Taking program paths apart: folder, file title and extension.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

// The text after the last "." of the file name, trailing blanks trimmed;
// empty when the name has none.
CString strGetExtension(const CString& strPath);
// The folder part with its trailing "\"; empty for a bare name.
CString strGetDirWithSlash(const CString& strPath);
// Folder (with its "\"), file title and extension (without the ".").
void vSplitPath(const CString& strPath, CString& strFolder, CString& strTitle, CString& strExtension);
// Splits at every occurrence of the separator; the last piece is always
// appended, so an empty text gives one empty piece.
void vSplitByString(const CString& strText, const CString& strSeparator, CStringArray& arPieces);
// The name under the folder with one "\" between them; a name with a
// drive ("C:\...") is returned as it is.
CString strCombinePath(const CString& strFolder, const CString& strName);
