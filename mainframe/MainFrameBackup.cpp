// Numbered backups of a project file, made before it is saved or replaced,
// and the list of open documents the next start opens again.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/Profile.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "runtime/FindFile.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#define IDS_BACKUP_EXTENSION 62430
#define IDS_OPEN_DOCUMENTS_SECTION 63119
#define IDS_OPEN_DOCUMENT_KEY 63120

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
// Moves the numbered copies one generation back; the copy that would pass
// the generation count goes.
void vShiftNumberedCopies(const CString& strBase, const CString& strExt, int nGenerations)
{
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
}

// The path without its extension; a full stop in a folder name is none.
CString strBaseOf(const CString& strPath)
{
    const int nDot = strPath.ReverseFind('.');
    return nDot > strPath.ReverseFind('\\') ? strPath.Left(nDot) : strPath;
}
} // namespace kvbackup

void CMainFrame::vMakeNumberedBackup(const CString& strPath)
{
    using namespace kvbackup;
    if (strPath.IsEmpty() || !bExists(strPath))
        return;
    // The save writes no project file, so the file itself must stay: a copy
    // of it goes through the rotation in its place. Made first, so that a
    // copy that fails leaves every older generation as it was.
    const CString strCopy = strBaseOf(strPath) + ".~bak";
    if (!CopyFile(strPath, strCopy, FALSE))
        vThrowLastError(strCopy);
    try
    {
        vRotateBackups(strCopy);
    }
    catch (CFileException*)
    {
        DeleteFile(strCopy);
        throw;
    }
}

void CMainFrame::vRotateBackups(const CString& strPath)
{
    using namespace kvbackup;
    if (strPath.IsEmpty() || !bExists(strPath))
        return;
    CString strExt;
    strExt.LoadString(IDS_BACKUP_EXTENSION);
    const CString strBase = strBaseOf(strPath);
    const CString strNewest = strBase + "." + strExt;
    const int nGenerations = std::max(0, m_nGenerations);
    vShiftNumberedCopies(strBase, strExt, nGenerations);
    // Without numbered generations only the newest copy is kept: moving it
    // to number 1 would pile up a copy nothing ever removes, and fail once
    // that copy exists.
    if (nGenerations > 0 && bExists(strNewest) &&
        !MoveFileEx(strNewest, strNumbered(strBase, 1, strExt), MOVEFILE_REPLACE_EXISTING))
        vThrowLastError(strNewest);
    // The file is about to be written anew: it becomes the newest copy.
    if (bExists(strPath) && !MoveFileEx(strPath, strNewest, MOVEFILE_REPLACE_EXISTING))
        vThrowLastError(strPath);
}

void CMainFrame::vSaveOpenDocumentList()
{
    CString strSection, strKeyFormat;
    strSection.LoadString(IDS_OPEN_DOCUMENTS_SECTION);
    strKeyFormat.LoadString(IDS_OPEN_DOCUMENT_KEY);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileString(strSection, nullptr, nullptr, strIni);

    CMDIChildWnd* pChild = MDIGetActive();
    CDocument* pActive = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    CWinApp* pApp = AfxGetApp();
    int nCount = 0;
    CString strKey;
    for (POSITION posTemplate = pApp != nullptr ? pApp->GetFirstDocTemplatePosition() : nullptr; posTemplate != nullptr;)
    {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(posTemplate);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;)
        {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            if (pDoc == pActive)
                continue;
            strKey.Format(strKeyFormat, ++nCount);
            bWriteProfileString(strSection, strKey, pDoc->GetPathName(), strIni);
        }
    }
    // The active document comes last, so that reopening the list leaves it
    // on top.
    if (pActive != nullptr)
    {
        strKey.Format(strKeyFormat, nCount + 1);
        bWriteProfileString(strSection, strKey, pActive->GetPathName(), strIni);
    }
}
