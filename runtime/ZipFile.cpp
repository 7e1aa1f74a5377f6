#include "runtime/WriteLeftovers.h"
#include "runtime/ZipFile.h"

#include <cstring>

#include "platform/afx/AfxException.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProcess.h"
#include "platform/zip/DZip.h"

CString strJoinQuoted(const CStringArray& arItems)
{
    CString str;
    for (INT_PTR i = 0; i < arItems.GetSize(); ++i)
    {
        if (i > 0)
            str += " ";
        const CString& strItem = arItems[i];
        if (!strItem.IsEmpty() && strItem[0] != '"')
            str += "\"" + strItem + "\"";
        else
            str += strItem;
    }
    return str;
}

CGZipFile::CGZipFile() : m_bDeleteFirst(0), m_bRecurse(0) {}

CGZipFile::~CGZipFile() {}

namespace kvzipfile
{
[[noreturn]] void vThrowLastError(const CString& strFile)
{
    const LONG lError = LONG(GetLastError());
    AfxThrowFileException(CFileException::OsErrorToException(lError), lError, strFile);
}
} // namespace kvzipfile

BOOL CGZipFile::bZip()
{
    const bool bReplace = m_bDeleteFirst && GetFileAttributes(m_strArchive) != INVALID_FILE_ATTRIBUTES;
    if (m_arAdd.GetSize() == 0)
    {
        if (bReplace && !DeleteFile(m_strArchive))
            kvzipfile::vThrowLastError(m_strArchive);
        return TRUE;
    }
    // An archive made anew is packed under a name of its own beside the old
    // one, which it replaces only once it is complete: a failure, a full
    // disk or a kill on the way leaves the old archive as it was.
    CString strTarget = m_strArchive;
    if (bReplace)
    {
        strTarget = strInTheMakingName(m_strArchive, "new");
        if (GetFileAttributes(strTarget) != INVALID_FILE_ATTRIBUTES && !DeleteFile(strTarget))
            kvzipfile::vThrowLastError(strTarget);
    }

    ZIPCMDSTRUCT cmd;
    std::memset(&cmd, 0, sizeof cmd);
    cmd.nStructSize = int(sizeof cmd);
    cmd.nFunction = ZIP_FUNCTION_ADD;
    cmd.nCompressionLevel = 5;
    cmd.lpszZipFile = strTarget;
    cmd.bRecurse = m_bRecurse;

    // The texts must live until the library returns.
    CString strItems = strGetItemList();
    CString strBaseItem;
    if (!m_strBaseFolder.IsEmpty())
    {
        CString strFolder = m_strBaseFolder;
        if (strFolder.Right(1) != "\\")
            strFolder += "\\";
        strBaseItem = "\"" + strFolder + "*.*\"";
        cmd.lpszItemList = strBaseItem;
        cmd.bUseBaseFolder = 1;
        cmd.lpszBasePatterns = strItems;
        cmd.nReserved3 = 0;
    }
    else
        cmd.lpszItemList = strItems;

    CString strExclude;
    if (m_arExclude.GetSize() > 0)
    {
        strExclude = strGetExcludeList();
        cmd.bExclude = 1;
        cmd.lpszExcludeList = strExclude;
    }
    if (!m_strPassword.IsEmpty())
    {
        cmd.bEncrypt = 1;
        cmd.lpszPassword = m_strPassword;
    }
    cmd.wFlags = 1;
    const bool bPacked = dzip(&cmd) == 0;
    if (!bReplace)
        return bPacked;
    if (!bPacked)
    {
        // The caller names the library's reason, not the clean-up's.
        const DWORD dwError = GetLastError();
        DeleteFile(strTarget);
        SetLastError(dwError);
        return FALSE;
    }
    // Nothing matched the items: no new archive, and the old one goes as
    // the delete-first flag asks.
    if (GetFileAttributes(strTarget) == INVALID_FILE_ATTRIBUTES)
    {
        if (!DeleteFile(m_strArchive))
            kvzipfile::vThrowLastError(m_strArchive);
        return TRUE;
    }
    if (!MoveFileEx(strTarget, m_strArchive, MOVEFILE_REPLACE_EXISTING))
    {
        const LONG lError = LONG(GetLastError());
        DeleteFile(strTarget);
        AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strArchive);
    }
    return TRUE;
}

BOOL CGZipFile::bZip(CString& strWhy, LPCTSTR lpszShownAs)
{
    strWhy.Empty();
    const CString strShown = lpszShownAs && *lpszShownAs ? CString(lpszShownAs) : m_strArchive;
    try
    {
        if (bZip())
            return TRUE;
        strWhy = CFileException::KvMessageForLastError(strShown);
    }
    catch (CException* e)
    {
        strWhy = CFileException::KvMessageOf(e, strShown);
        e->Delete();
    }
    return FALSE;
}

int nUnzipArchive(LPCTSTR lpszArchive, LPCTSTR lpszDestination, int nOption)
{
    UNZIPCMDSTRUCT cmd;
    std::memset(&cmd, 0, sizeof cmd);
    cmd.nStructSize = int(sizeof cmd);
    cmd.nFunction = UNZIP_FUNCTION_EXTRACT;
    cmd.lpszZipFile = lpszArchive;
    cmd.lpszFileSpec = "*";
    cmd.nIndex = -1;
    cmd.lpszDestination = lpszDestination;
    cmd.bQuiet = 0;
    cmd.bOverwrite = nOption;
    cmd.bKeepFolders = 1;
    const int nResult = dunzip(&cmd);
    switch (nResult)
    {
    case ZIP_ERR_OK: return 0;
    case ZIP_ERR_TOO_LARGE: return nUnzipTooLarge;
    case ZIP_ERR_WRITE: return nUnzipWriteFailed;
    default: return 1;
    }
}
unsigned long long nGetUnzipLimit() { return KvGetUnzipLimit(); }

BOOL bListArchive(LPCTSTR lpszArchive, CStringArray& aNames)
{
    aNames.RemoveAll();
    std::vector<std::string> names;
    if (!KvZipEntryNames(lpszArchive, names))
        return FALSE;
    for (const std::string& strName : names)
        aNames.Add(CString(strName.c_str()));
    return TRUE;
}
