// Taking program paths apart: folder, file title and extension.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

// The text after the last "." of the file name, trailing blanks trimmed;
// empty when the name has none.
CString strGetExtension(const CString& strPath);
// The folder part with its trailing "\"; empty for a bare name.
CString strGetDirWithSlash(const CString& strPath);
// The text before the last "\"; empty for a bare name.
CString strGetDir(const CString& strPath);
// The name after the last "\" (the whole path without one), optionally cut
// before its last ".".
CString strGetFileName(const CString& strPath, bool bWithoutExtension = false);
// The last component of a folder, one trailing "\" ignored.
CString strGetLastFolderName(const CString& strFolder);
// Every macro of the text replaced by the folder; where the folder ends in
// "\" and the text goes on with one, the two become one.
CString strReplaceFolderMacro(const CString& strText, const CString& strMacro, const CString& strFolder);
// "%p"/"%P" the active project's job folder, "%f"/"%F" its file title,
// "%j"/"%J" the program's job folder.
CString strExpandPathVars(const CString& strText);
class CKapDoc;
// "%f" the document's file title, "%p" its job folder; the text then ends
// with "\".
void vExpandFolderVars(const CKapDoc* pDoc, CString& strText);
// The name the viewer-package options know the same expansion by.
inline void vExpandProjectMacros(const CKapDoc* pDoc, CString& strText) { vExpandFolderVars(pDoc, strText); }
// The path without its extension; only a "." after the last "\" starts one.
CString strRemoveExtension(const CString& strPath);
// Folder (with its "\"), file title and extension (without the ".").
void vSplitPath(const CString& strPath, CString& strFolder, CString& strTitle, CString& strExtension);
// Splits at every occurrence of the separator; the last piece is always
// appended, so an empty text gives one empty piece.
void vSplitByString(const CString& strText, const CString& strSeparator, CStringArray& arPieces);
// The name under the folder with one "\" between them; a name with a
// drive ("C:\...") is returned as it is.
CString strCombinePath(const CString& strFolder, const CString& strName);
// The same with the extension appended to the name.
CString strCombinePath(const CString& strFolder, const CString& strName, LPCTSTR pszExtension);
