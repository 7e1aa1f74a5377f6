#include "runtime/ZipFile.h"

#include <cstring>

#include "platform/afx/AfxException.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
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

BOOL CGZipFile::bZip()
{
    if (m_bDeleteFirst && GetFileAttributes(m_strArchive) != INVALID_FILE_ATTRIBUTES)
    {
        if (!DeleteFile(m_strArchive))
        {
            LONG lError = LONG(GetLastError());
            AfxThrowFileException(CFileException::OsErrorToException(lError), lError, m_strArchive);
        }
    }
    if (m_arAdd.GetSize() == 0)
        return TRUE;

    ZIPCMDSTRUCT cmd;
    std::memset(&cmd, 0, sizeof cmd);
    cmd.nStructSize = int(sizeof cmd);
    cmd.nFunction = ZIP_FUNCTION_ADD;
    cmd.nCompressionLevel = 5;
    cmd.lpszZipFile = m_strArchive;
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
    return dzip(&cmd) == 0;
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
    return dunzip(&cmd) == 0 ? 0 : 1;
}
