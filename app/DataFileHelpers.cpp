/*
 * Cuts path texts at their last backslash or dot, and rewrites an INI file without its "[]"
 * sections. The path helpers work on the text alone and never look at the disk.
 */
#include "app/DataFileHelpers.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"

CString strGetDotExtension(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    const int nDot = strPath.ReverseFind('.');
    // A dot before the last backslash belongs to a folder: "C:\a.b\file" has no extension. With
    // neither character both positions are -1 and the result is empty.
    return nDot > nSlash ? strPath.Mid(nDot) : CString();
}

bool vRemoveFileSpec(CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    if (nSlash < 0)
    {
        if (strPath.IsEmpty())
            return false;
        strPath.Empty();
        return true;
    }
    // The root of a drive keeps its backslash.
    const int nKeep = nSlash == 2 && strPath.GetLength() > 1 && strPath[1] == ':' ? 3 : nSlash;
    // "C:\job" is cut to "C:\", which then has nothing left to cut, so a loop climbing the folders
    // ends there.
    if (nKeep == strPath.GetLength())
        return false;
    strPath = strPath.Left(nKeep);
    return true;
}

void vRemoveEmptySections(const CString& strPath)
{
    CStdioFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeText))
        return;
    CStringArray aKept;
    bool bSkipping = false, bChanged = false;
    CString strLine;
    while (file.ReadString(strLine))
    {
        if (strLine.IsEmpty())
            continue;
        if (strLine == "[]")
        {
            bSkipping = true;
            bChanged = true;
            continue;
        }
        // Any other section header ends the skipping and is itself kept.
        if (strLine[0] == '[' && strLine.GetLength() != 2)
            bSkipping = false;
        if (!bSkipping)
            aKept.Add(strLine);
    }
    // Closed before the same path is opened again for writing.
    file.Close();
    if (!bChanged)
        return;
    CString strText;
    for (INT_PTR i = 0; i < aKept.GetSize(); ++i)
        strText += (i > 0 ? "\n" : "") + aKept[i];
    CStdioFile out;
    if (out.Open(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        out.WriteString(strText);
}
