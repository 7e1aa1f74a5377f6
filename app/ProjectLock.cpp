#include "app/ProjectLock.h"

#include "app/KapDoc.h"
#include "designlink/RSignIn.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/AfxTime.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinFile.h"
#include "runtime/KnownMissingFile.h"
#include "runtime/LockFiles.h"

#include <memory>

namespace kvlock
{
const char kSecondaryText[] = "Secondary file lock";

// The secondary mark, created or emptied, with its text written; none when
// it could not be opened (someone else holds it, or the folder is gone).
std::unique_ptr<CFile> pOpenSecondary(const CString& strProjectPath, UINT nShare)
{
    auto pFile = std::make_unique<CFile>();
    if (!pFile->Open(strGetSecondaryLockFileName(strProjectPath), CFile::modeCreate | CFile::modeReadWrite | nShare))
        return nullptr;
    try
    {
        pFile->Write(kSecondaryText, sizeof kSecondaryText - 1);
        pFile->Flush();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return pFile;
}

// The local project cache is the only way two users reach one project on
// purpose; without it the mark of another user does not stop this one.
bool bUsesLocalCache()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (pFrame == nullptr)
        return false;
    CRLocalCacheSettings settings;
    pFrame->vGetProgramSettings(settings);
    return settings.bUseLocalCache;
}

CString strWindowsUser()
{
    char szName[256] = {};
    GetEnvironmentVariable("USERNAME", szName, sizeof szName);
    return szName;
}

void vRemoveQuietly(const CString& strPath)
{
    if (!bFileKnownMissing(strPath) && GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES)
        DeleteFile(strPath);
}
}

CString strGetSecondaryLockFileName(const CString& strProjectPath) { return strGetLockFileName(strProjectPath) + "2"; }

CString strComposePrimaryLockText(const CString& strSignedInUser, const CString& strTime, const CString& strWindowsUser)
{
    return (strSignedInUser.IsEmpty() ? CString(" ") : strSignedInUser) + "\r\n" + strTime + "\r\n" + strWindowsUser
        + "\r\n";
}

void vRemoveStaleLockFiles(const CString& strProjectPath)
{
    const CString strPrimary = strGetLockFileName(strProjectPath);
    if (bIsLockedByOtherUser(strPrimary))
        return;
    kvlock::vRemoveQuietly(strPrimary);
    kvlock::vRemoveQuietly(strGetSecondaryLockFileName(strProjectPath));
}

void CKapDoc::CRLockFileDeleter::operator()(CFile* pFile) const
{
    if (pFile == nullptr)
        return;
    pFile->Abort();
    delete pFile;
}

void CKapDoc::vLockProjectFile(const CString& strProjectPath)
{
    if (kvlock::bUsesLocalCache() && bIsLockedByOtherUser(strGetLockFileName(strProjectPath)))
        return;
    // A lock taken again (Save As onto a new path) lets the old mark go first.
    m_pSecondaryLock.reset();
    m_pSecondaryLock.reset(kvlock::pOpenSecondary(strProjectPath, CFile::shareDenyWrite).release());
}

void CKapDoc::vUnlockProjectFile(const CString& strProjectPath)
{
    m_pPrimaryLock.reset();
    m_pSecondaryLock.reset();
    kvlock::vRemoveQuietly(strGetLockFileName(strProjectPath));
    kvlock::vRemoveQuietly(strGetSecondaryLockFileName(strProjectPath));
}

void CKapDoc::vWriteLockFiles(const CString& strProjectPath)
{
    std::unique_ptr<CFile> pSecondary = kvlock::pOpenSecondary(strProjectPath, CFile::shareDenyWrite);
    // The user signed in to the program tells a colleague who works on the
    // project; the composed text has a blank when nobody is signed in.
    const CRSignUser* pUser = pGetSignUser();
    const CString strSignedIn = pUser != nullptr ? pUser->m_strUser : CString();
    const CString strText = strComposePrimaryLockText(strSignedIn, CTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S"),
                                                      kvlock::strWindowsUser());
    CFile primary;
    if (primary.Open(strGetLockFileName(strProjectPath), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite))
    {
        try
        {
            primary.Write((LPCTSTR)strText, UINT(strText.GetLength()));
            primary.Flush();
            primary.Close();
        }
        catch (CException* e)
        {
            e->Delete();
            primary.Abort();
        }
    }
    if (pSecondary)
        pSecondary->Abort();
}
