/*
 * Cuts paths apart, joins them and fills folder macros into path patterns, all as work on text.
 * strGetExtension, strGetDirWithSlash and vSplitPath share nNameStart, which also accepts "/" and
 * a drive colon before the name; the other functions that cut a path look for "\" alone. The macro
 * functions replace one macro after the other, each pass working on the result of the one before.
 */
#include "printing/PathHelpers.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "printing/TextHelpers.h"
#include "runtime/Folders.h"

#include <cstring>

namespace kvpathhelpers {

// Where the file name begins: after the last "\", "/" or drive colon.
int nNameStart(const CString& strPath)
{
    for (int i = strPath.GetLength() - 1; i >= 0; --i)
        if (strPath[i] == '\\' || strPath[i] == '/' || strPath[i] == ':')
            return i + 1;
    return 0;
}

} // namespace kvpathhelpers

CString strGetExtension(const CString& strPath)
{
    const int nStart = kvpathhelpers::nNameStart(strPath);
    const int nDot = strPath.ReverseFind('.');
    // A dot before the name belongs to a folder: in "C:\v1.2\house" the dot is at 5 and the name
    // starts at 8, so there is no extension. A path without a dot gives -1 and leaves here too.
    if (nDot < nStart)
        return CString();
    // A path taken from a command line keeps its closing quote.
    CString s = strPath.Mid(nDot + 1);
    s.TrimRight(" \t\r\n\"");
    return s;
}

CString strGetDirWithSlash(const CString& strPath)
{
    return strPath.Left(kvpathhelpers::nNameStart(strPath));
}

CString strRemoveExtension(const CString& strPath)
{
    const int nDot = strPath.ReverseFind('.');
    // With neither character present both searches give -1, and the path comes back whole.
    return nDot > strPath.ReverseFind('\\') ? strPath.Left(nDot) : strPath;
}

void vSplitPath(const CString& strPath, CString& strFolder, CString& strTitle, CString& strExtension)
{
    const int nStart = kvpathhelpers::nNameStart(strPath);
    // The outputs must not be the same string as strPath, since the folder is written before the
    // name is read from the path.
    strFolder = strPath.Left(nStart);
    const CString strName = strPath.Mid(nStart);
    const int nDot = strName.ReverseFind('.');
    if (nDot < 0) {
        strTitle = strName;
        strExtension.Empty();
    } else {
        strTitle = strName.Left(nDot);
        strExtension = strName.Mid(nDot + 1);
    }
}

void vSplitByString(const CString& strText, const CString& strSeparator, CStringArray& arPieces)
{
    // An empty separator has no length to move nStart on by, so the text is taken as one piece.
    // Pieces are appended; what arPieces already holds stays.
    if (strSeparator.IsEmpty()) {
        arPieces.Add(strText);
        return;
    }
    int nStart = 0;
    for (int n = strText.Find(strSeparator); n >= 0; n = strText.Find(strSeparator, nStart)) {
        arPieces.Add(strText.Mid(nStart, n - nStart));
        nStart = n + strSeparator.GetLength();
    }
    arPieces.Add(strText.Mid(nStart));
}

CString strCombinePath(const CString& strFolder, const CString& strName) { return strCombinePath(strFolder, strName, ""); }

CString strCombinePath(const CString& strFolder, const CString& strName, LPCTSTR pszExtension)
{
    // Every design file's name is made here, several times per truss of a
    // house: the result is put together in one allocation.
    const int nName = strName.GetLength();
    const int nExtension = int(std::strlen(pszExtension));
    // A name with its drive stands as it is, without the folder.
    const bool bRooted = nName > 2 && strName[1] == ':' && strName[2] == '\\';
    const int nFolder = bRooted ? 0 : strFolder.GetLength();
    // Exactly one "\" joins the two parts, whichever side brings it: "C:\Jobs" with "\T1" and
    // ".prn" has 7 + 1 + 3 - 1 + 4 = 14 characters, "C:\Jobs\T1.prn". A rooted name drops the
    // folder and separator but still gets the extension.
    const int nSeparator = bRooted || (nFolder != 0 && strFolder[nFolder - 1] == '\\') ? 0 : 1;
    const int nSkip = nName > 0 && strName[0] == '\\' ? 1 : 0;
    const int nLength = nFolder + nSeparator + nName - nSkip + nExtension;
    CString strResult;
    char* p = strResult.GetBufferSetLength(nLength);
    std::memcpy(p, strFolder.GetString(), size_t(nFolder));
    if (nSeparator != 0)
        p[nFolder] = '\\';
    std::memcpy(p + nFolder + nSeparator, strName.GetString() + nSkip, size_t(nName - nSkip));
    std::memcpy(p + nFolder + nSeparator + nName - nSkip, pszExtension, size_t(nExtension));
    strResult.ReleaseBufferSetLength(nLength);
    return strResult;
}

CString strGetDir(const CString& strPath)
{
    const int n = strPath.ReverseFind('\\');
    return n < 0 ? CString() : strPath.Left(n);
}

CString strGetFileName(const CString& strPath, bool bWithoutExtension)
{
    const int n = strPath.ReverseFind('\\');
    CString strName = n < 0 ? strPath : strPath.Mid(n + 1);
    if (bWithoutExtension)
    {
        const int nDot = strName.ReverseFind('.');
        if (nDot >= 0)
            strName = strName.Left(nDot);
    }
    return strName;
}

CString strGetLastFolderName(const CString& strFolder)
{
    CString str = strFolder;
    // Without this cut "C:\Jobs\House\" would give an empty name instead of "House".
    if (!str.IsEmpty() && str[str.GetLength() - 1] == '\\')
        str = str.Left(str.GetLength() - 1);
    return strGetFileName(str);
}

CString strReplaceFolderMacro(const CString& strText, const CString& strMacro, const CString& strFolder)
{
    if (strMacro.IsEmpty())
        return strText;
    const bool bFolderSlash = !strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == '\\';
    CString strResult;
    int nStart = 0;
    for (int n = strText.Find(strMacro); n >= 0; n = strText.Find(strMacro, nStart))
    {
        strResult += strText.Mid(nStart, n - nStart);
        strResult += strFolder;
        // The search goes on in the original text behind the macro, so a macro inside the inserted
        // folder is not replaced again.
        nStart = n + strMacro.GetLength();
        // A job folder kept with its "\" before a pattern's "\Viewer".
        if (bFolderSlash && nStart < strText.GetLength() && strText[nStart] == '\\')
            ++nStart;
    }
    return strResult + strText.Mid(nStart);
}

CString strExpandPathVars(const CString& strText)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CString str = strText;
    // Without an active project "%p" and "%f" stay in the text as they are; "%j" does not depend
    // on a project and is replaced in either case.
    if (pDoc != nullptr)
    {
        for (const char* psz : {"%p", "%P"})
            str = strReplaceFolderMacro(str, psz, pDoc->strGetJobFolder());
        for (const char* psz : {"%f", "%F"})
            str = strReplaceAll(str, psz, pDoc->strGetFileTitle());
    }
    for (const char* psz : {"%j", "%J"})
        str = strReplaceFolderMacro(str, psz, strGetJobFolder());
    return str;
}

void vExpandFolderVars(const CKapDoc* pDoc, CString& strText)
{
    if (pDoc != nullptr)
    {
        strText = strReplaceAll(strText, "%f", pDoc->strGetFileTitle());
        strText = strReplaceFolderMacro(strText, "%p", pDoc->strGetJobFolder());
    }
    // An empty text also gets its "\", so the result is never empty.
    if (strText.IsEmpty() || strText[strText.GetLength() - 1] != '\\')
        strText += '\\';
}
