// Numbered backups of a project file, made before it is saved.
#include "mainframe/MainFrame.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "runtime/FindFile.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kvbackup
{

bool bExists(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

[[noreturn]] void vThrowLastError(const CString& strPath)
{
    AfxThrowFileException(CFileException::OsErrorToException(GetLastError()), (LONG)GetLastError(), strPath);
}

CString strNumbered(const CString& strBase, int nNumber, const CString& strExt)
{
    CString strName;
    strName.Format("%s.%d.%s", (LPCTSTR)strBase, nNumber, (LPCTSTR)strExt);
    return strName;
}

// The numbers above 0 of the copies "<base>.<n>.<ext>", ascending.
std::vector<int> aNumbersOf(const CString& strBase, const CString& strExt)
{
    std::vector<int> aNumbers;
    CGFindFile find;
    find.vFindFirst(strBase + ".*." + strExt);
    CString strName;
    while (find.bFindNext(strName))
    {
        const int nLast = strName.ReverseFind('.');
        if (nLast <= 0)
            continue;
        const CString strStem = strName.Left(nLast);
        const int nMiddle = strStem.ReverseFind('.');
        const int nNumber = nMiddle >= 0 ? std::atoi(strStem.Mid(nMiddle + 1)) : 0;
        if (nNumber > 0)
            aNumbers.push_back(nNumber);
    }
    std::sort(aNumbers.begin(), aNumbers.end());
    return aNumbers;
}
} // namespace kvbackup

void CMainFrame::vMakeNumberedBackup(const CString& strPath)
{
    using namespace kvbackup;
    if (strPath.IsEmpty() || !bExists(strPath))
        return;
    const CString strExt = "bak";
    const int nDot = strPath.ReverseFind('.');
    const CString strBase = nDot > strPath.ReverseFind('\\') ? strPath.Left(nDot) : strPath;
    const CString strNewest = strBase + "." + strExt;
    CRLocalCacheSettings settings;
    vGetProgramSettings(settings);
    const int nGenerations = std::max(0, settings.nGenerations);

    const std::vector<int> aNumbers = aNumbersOf(strBase, strExt);
    const int nShift = std::min<int>((int)aNumbers.size(), nGenerations);
    for (int i = nShift - 1; i >= 0; --i)
    {
        const CString strCopy = strNumbered(strBase, aNumbers[i], strExt);
        if (!bExists(strCopy))
            continue;
        if (i + 1 == nGenerations)
        {
            if (!DeleteFile(strCopy))
                vThrowLastError(strCopy);
        }
        else if (!MoveFileEx(strCopy, strNumbered(strBase, aNumbers[i] + 1, strExt), MOVEFILE_REPLACE_EXISTING))
            vThrowLastError(strCopy);
    }
    // Without numbered generations only the newest copy is kept, so it is
    // replaced instead of piling up under number 1.
    if (bExists(strNewest) && nGenerations > 0 &&
        !MoveFileEx(strNewest, strNumbered(strBase, 1, strExt), MOVEFILE_REPLACE_EXISTING))
        vThrowLastError(strNewest);
    // The save writes no project file, so the file itself must stay: the
    // newest backup is a copy.
    if (!CopyFile(strPath, strNewest, FALSE))
        vThrowLastError(strNewest);
}
