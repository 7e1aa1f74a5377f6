#include "runtime/WriteLeftovers.h"

#include "platform/afx/AfxColl.h"
#include "runtime/FindFile.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProcess.h"

#include <cctype>
#include <cstring>

namespace kvwriteleftovers
{
constexpr char szMark[] = ".~kv";

bool bHexRun(const CString& str, int& nAt, DWORD& dwValue)
{
    const int nStart = nAt;
    dwValue = 0;
    while (nAt < str.GetLength() && std::isxdigit((unsigned char)str[nAt]) && nAt - nStart < 8)
    {
        const char ch = char(std::tolower((unsigned char)str[nAt]));
        dwValue = dwValue * 16 + DWORD(ch <= '9' ? ch - '0' : ch - 'a' + 10);
        ++nAt;
    }
    return nAt > nStart;
}

// The writer's id and the target's name of a file in the making: "<target>
// .~kvnew<id>" and "<target>.~kvpart<id>" (the package and archive writers),
// each also with the zip library's six-letter temporary ending, and
// "<target>.~kv<id>-<n>" (the whole-file writer). False for any other name.
bool bParseInTheMaking(const CString& strName, DWORD& dwWriter, CString& strTarget)
{
    const int nMark = strName.ReverseFind('~') - 1;
    if (nMark <= 0 || strName.Mid(nMark, 4) != szMark)
        return false;
    strTarget = strName.Left(nMark);
    int nAt = nMark + 4;
    const CString strRest = strName.Mid(nAt);
    bool bKind = false;
    for (LPCTSTR lpszKind : {"new", "part"})
        if (strRest.Left(int(std::strlen(lpszKind))) == lpszKind)
        {
            nAt += int(std::strlen(lpszKind));
            bKind = true;
            break;
        }
    if (!bHexRun(strName, nAt, dwWriter))
        return false;
    if (!bKind)
    {
        DWORD dwNumber = 0;
        return nAt < strName.GetLength() && strName[nAt] == '-' && bHexRun(strName, ++nAt, dwNumber)
            && nAt == strName.GetLength();
    }
    if (nAt == strName.GetLength())
        return true;
    if (strName.GetLength() - nAt != 7 || strName[nAt] != '.')
        return false;
    for (int i = nAt + 1; i < strName.GetLength(); ++i)
        if (!std::isalnum((unsigned char)strName[i]))
            return false;
    return true;
}
} // namespace kvwriteleftovers

CString strInTheMakingName(const CString& strTarget, LPCTSTR lpszKind)
{
    CString str;
    str.Format("%s%s%s%lx", (LPCTSTR)strTarget, kvwriteleftovers::szMark, lpszKind,
               (unsigned long)GetCurrentProcessId());
    return str;
}

void vDeleteKilledWriteLeftovers(const CString& strFolder, const CString& strOnlyTarget)
{
    using namespace kvwriteleftovers;
    if (strFolder.IsEmpty())
        return;
    CString strPattern = strFolder;
    if (strPattern.Right(1) != "\\")
        strPattern += "\\";
    strPattern += (strOnlyTarget.IsEmpty() ? CString("*") : strOnlyTarget) + szMark + "*";
    CStringArray aDelete;
    {
        CGFindFile find;
        find.vFindFirst(strPattern);
        CString strName, strPath;
        while (find.bFindNext(strName, &strPath))
        {
            DWORD dwWriter = 0;
            CString strTarget;
            if (!bParseInTheMaking(strName, dwWriter, strTarget))
                continue;
            if (!strOnlyTarget.IsEmpty() && strTarget.CompareNoCase(strOnlyTarget) != 0)
                continue;
            if (dwWriter == GetCurrentProcessId() || KvProcessIsRunning(dwWriter))
                continue;
            aDelete.Add(strPath);
        }
    }
    for (INT_PTR i = 0; i < aDelete.GetSize(); ++i)
        DeleteFile(aDelete[i]);
}
