/*
 * Splits a folder list, tries one file name in each folder in turn and hands back the first
 * regular file as a program path. SearchPath settles the name once, with its extension, then
 * builds a host path per folder for the check and converts the hit back. searchFolders decides
 * which separator and notation the list has. Nothing is kept between calls.
 */
#include "platform/win32/WinSearchPath.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A caller's list holds program paths and is converted here; PATH is already in host form. Empty
// entries are dropped, so "a;;b" gives two folders.
std::vector<std::string> searchFolders(LPCSTR lpPath)
{
    std::vector<std::string> folders;
    std::string strList;
    char chSep = ';';
    if (lpPath)
        strList = lpPath;
    else
    {
        const char* pszEnv = std::getenv("PATH");
        strList = pszEnv ? pszEnv : "";
        chSep = ':';
    }
    size_t nStart = 0;
    while (nStart <= strList.size())
    {
        size_t nEnd = strList.find(chSep, nStart);
        if (nEnd == std::string::npos)
            nEnd = strList.size();
        std::string strFolder = strList.substr(nStart, nEnd - nStart);
        if (!strFolder.empty())
            folders.push_back(lpPath ? KvToHostPath(strFolder.c_str()) : strFolder);
        nStart = nEnd + 1;
    }
    return folders;
}

bool isRegularFile(const std::string& strHostPath)
{
    struct stat st {};
    return ::stat(strHostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

DWORD SearchPath(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                 LPSTR* lpFilePart)
{
    if (!lpFileName || !*lpFileName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string strName = lpFileName;
    const size_t nLastSep = strName.find_last_of("\\/");
    const size_t nDot = strName.rfind('.');
    // A dot before the last separator belongs to a folder: "v1.2\tool" still gets the extension.
    if (lpExtension && *lpExtension && (nDot == std::string::npos || (nLastSep != std::string::npos && nDot < nLastSep)))
        strName += lpExtension;
    for (const std::string& strFolder : searchFolders(lpPath))
    {
        std::string strHost = strFolder;
        if (strHost.back() != '/')
            strHost += '/';
        strHost += KvToHostPath(strName.c_str());
        if (!isRegularFile(strHost))
            continue;
        const std::string strFound = KvToProgramPath(strHost.c_str());
        // The size needed counts the closing zero, the length on success does not: a path of 10
        // characters returns 11 when it does not fit and 10 when copied.
        if (strFound.size() + 1 > nBufferLength || !lpBuffer)
            return DWORD(strFound.size() + 1);
        std::memcpy(lpBuffer, strFound.c_str(), strFound.size() + 1);
        if (lpFilePart)
        {
            const size_t nNameAt = strFound.find_last_of('\\');
            *lpFilePart = lpBuffer + (nNameAt == std::string::npos ? 0 : nNameAt + 1);
        }
        return DWORD(strFound.size());
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
}
