#include "app/KapDocLifecyclePaths.h"

#include "platform/afx/AfxFile.h"
#include "platform/win32/WinFile.h"

namespace kvlifecycle
{
CString strLower(CString str)
{
    str.MakeLower();
    return str;
}

CString strWithoutTrailingSlashes(CString str)
{
    while (!str.IsEmpty() && str[str.GetLength() - 1] == '\\')
        str = str.Left(str.GetLength() - 1);
    return str;
}

bool bSameFolder(const CString& strA, const CString& strB)
{
    return strWithoutTrailingSlashes(strA).CompareNoCase(strWithoutTrailingSlashes(strB)) == 0;
}

bool bFileExists(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool bEmptyFile(const CString& strPath)
{
    CFileStatus status;
    return CFile::GetStatus(strPath, status) && status.m_size == 0 && bFileExists(strPath);
}

bool bFolderExists(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
} // namespace kvlifecycle
