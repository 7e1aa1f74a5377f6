#include "platform/brelutils/BrelUtilsFiles.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTime.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinSync.h"

#include <algorithm>
#include <atomic>
#include <vector>

CString GetJobFolderName(const CString& strPath)
{
    const int nLast = strPath.ReverseFind('\\');
    if (nLast <= 0)
        return CString();
    const CString strFolder = strPath.Left(nLast);
    const int nPrev = strFolder.ReverseFind('\\');
    return nPrev < 0 ? (strFolder.Find(':') >= 0 ? CString() : strFolder) : strFolder.Mid(nPrev + 1);
}

CString GetHashedFolderName(const CString& strFolder)
{
    CString strKey = strFolder;
    strKey.MakeLower();
    while (strKey.GetLength() > 0 && strKey[strKey.GetLength() - 1] == '\\')
        strKey = strKey.Left(strKey.GetLength() - 1);
    // FNV-1a: stable across runs and builds, unlike std::hash.
    uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < strKey.GetLength(); ++i)
    {
        h ^= static_cast<unsigned char>(strKey[i]);
        h *= 1099511628211ull;
    }
    CString strName;
    strName.Format("%016llx", static_cast<unsigned long long>(h));
    return strName;
}

CString NewTempFolder()
{
    static std::atomic<unsigned> s_nCounter {0};
    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    CString strBase = szTemp;
    if (strBase.IsEmpty() || strBase[strBase.GetLength() - 1] != '\\')
        strBase += '\\';
    for (;;)
    {
        CString strPath;
        strPath.Format("%skv%lx_%x_%x", (LPCTSTR)strBase, static_cast<unsigned long>(GetCurrentProcessId()),
                       static_cast<unsigned>(CTime::GetCurrentTime().GetTime() & 0xFFFFFF), ++s_nCounter);
        if (!CRFileStatus::bExists(strPath))
            return strPath;
    }
}

void GetFilesFromFolder(const CString& strFolder, const CString& strExtension, CStringArray& arNames)
{
    CString strPattern = strFolder;
    if (strPattern.IsEmpty() || strPattern[strPattern.GetLength() - 1] != '\\')
        strPattern += '\\';
    strPattern += '*';
    WIN32_FIND_DATA fd;
    HANDLE hFind = FindFirstFile(strPattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    CString strExt = strExtension;
    strExt.MakeLower();
    std::vector<CString> aFound;
    do
    {
        CString strName = fd.cFileName;
        if (strName == "." || strName == "..")
            continue;
        CString strLower = strName;
        strLower.MakeLower();
        if (strLower.GetLength() >= strExt.GetLength() && strLower.Right(strExt.GetLength()) == strExt)
            aFound.push_back(strName);
    } while (FindNextFile(hFind, &fd));
    FindClose(hFind);
    std::sort(aFound.begin(), aFound.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& strName : aFound)
        arNames.Add(strName);
}

CString GetFormattedFileSize(uint64_t nSize)
{
    CString str;
    if (nSize < 1024)
    {
        str.Format("%llu Bytes", static_cast<unsigned long long>(nSize));
        return str;
    }
    const char* const apszUnits[] = {"KB", "MB", "GB", "TB"};
    double dValue = double(nSize) / 1024.0;
    int nUnit = 0;
    while (dValue >= 1024.0 && nUnit < 3)
    {
        dValue /= 1024.0;
        ++nUnit;
    }
    str.Format("%.1f %s", dValue, apszUnits[nUnit]);
    return str;
}

CString GetFormattedFileTime(int64_t tTime) { return CTime(time_t(tTime)).Format("%Y-%m-%d %H:%M"); }

namespace brelfiles
{
// The model import/export program reads and writes the production system's
// files; without a path of its own it is looked for beside the program (or on
// the search path).
const char* const pszQuilletTool = "Qel BrelRoof Faldrin ImportExport.exe";
// A conversion that has not ended by then is taken as failed.
constexpr DWORD nQuilletWaitMs = 300000;

bool bIsAbsolutePath(const CString& strPath)
{
    return strPath.Find(':') == 1 || strPath.Left(1) == "\\";
}
} // namespace brelfiles

bool QuilletFileIO(bool bImport, const CString& strFolder, const CString& strFile, bool bHmm,
                   const CString& strProgram)
{
    using namespace brelfiles;
    if (strFile.IsEmpty())
        return false;
    const CString strPath = bIsAbsolutePath(strFile) ? strFile : strFolder + strFile;
    CString strCommand;
    strCommand.Format("\"%s\" %s%s \"%s\"", strProgram.IsEmpty() ? pszQuilletTool : (LPCTSTR)strProgram, bImport ? "/IMPORT" : "/EXPORT", bHmm ? "" : " /DXX",
                      (LPCTSTR)strPath);
    STARTUPINFO si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcess(nullptr, strCommand.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    strCommand.ReleaseBuffer();
    bool bDone = false;
    if (WaitForSingleObject(pi.hProcess, nQuilletWaitMs) == WAIT_OBJECT_0)
    {
        DWORD nExit = 1;
        bDone = GetExitCodeProcess(pi.hProcess, &nExit) && nExit == 0;
    }
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // An import is done only when its import file is there to be read.
    if (bDone && bImport && strPath.GetLength() >= 3)
        bDone = CRFileStatus::bExists(strPath.Left(strPath.GetLength() - 3) + "KQI");
    return bDone;
}
