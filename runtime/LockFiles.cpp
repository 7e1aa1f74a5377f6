/*
 * Derives a project's lock file name, reads up to three lines from that file and compares the
 * third with the current Windows user. The check for a holder rests on the reader leaving its
 * outputs unchanged when nothing can be read: they start empty there, and an empty user means no
 * lock.
 */
#include "runtime/LockFiles.h"

#include "platform/win32/WinEnv.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "runtime/KnownMissingFile.h"

CString strGetLockFileName(const CString& strProjectPath)
{
    int nDot = strProjectPath.ReverseFind('.');
    // In "c:\a.b\job" the last dot is at 4 and the last backslash at 6, so the whole path is kept.
    if (nDot < 0 || nDot < strProjectPath.ReverseFind('\\'))
        return strProjectPath + ".__#";
    return strProjectPath.Left(nDot) + ".__#";
}

void vReadLockFile(const CString& strLockPath, CString& strProgram, CString& strTime, CString& strUser)
{
    // A project's close reads its lock and then removes it: a lock that is
    // not there is looked for once.
    if (bFileKnownMissing(strLockPath))
        return;
    HANDLE h = CreateFile(strLockPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
    {
        const DWORD dwError = GetLastError();
        // Other errors, such as a sharing violation, say nothing about the file being absent, so
        // they leave no note.
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND)
            vNoteFileRead(strLockPath);
        return;
    }
    char szBytes[129] = {};
    DWORD dwRead = 0;
    BOOL bRead = ReadFile(h, szBytes, 128, &dwRead, nullptr);
    CloseHandle(h);
    if (!bRead)
        return;
    CString* apLines[3] = { &strProgram, &strTime, &strUser };
    int nLine = 0;
    CString strPiece;
    for (DWORD i = 0; i < dwRead && nLine < 3; ++i)
    {
        if (szBytes[i] == '\r')
        {
            *apLines[nLine++] = strPiece;
            strPiece.Empty();
        }
        else if (szBytes[i] != '\n')
            strPiece += szBytes[i];
    }
    // Text after the last carriage return counts as a line: "A\r\nB\r\nC" stores A and B in the
    // loop and C here.
    if (nLine < 3)
        *apLines[nLine] = strPiece;
}

bool bIsLockedByOtherUser(const CString& strLockPath)
{
    CString strProgramUser, strTime, strWindowsUser;
    vReadLockFile(strLockPath, strProgramUser, strTime, strWindowsUser);
    if (strWindowsUser.GetLength() < 2)
        return false;
    char szName[256] = {};
    GetEnvironmentVariable("USERNAME", szName, sizeof szName);
    return strWindowsUser != szName;
}
