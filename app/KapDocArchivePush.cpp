// "Save and upload" and the push of a project opened through the local
// project cache back to its source: a job folder gets the cached files, an
// archive a freshly packed archive of the cached folder; a closed project's
// cached copy goes once its push arrived.
#include "app/KapApp.h"
#include "app/KapDoc.h"

#include "app/ProjectLock.h"
#include "core/RSaveUploadConfirm.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/brelutils/BrelUtilsCache.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "platform/win32/WinFile.h"
#include "project/ProjectArchive.h"
#include "runtime/AppUtils.h"
#include "runtime/FileHelpers.h"
#include "runtime/FolderCleanup.h"
#include "runtime/LockFiles.h"

namespace kvdocpush {

enum : UINT
{
    IDS_CACHE_QUESTIONS = 33279,
    IDS_CACHE_NOTICES = 33280,
    IDS_COMPRESS_FAILED = 61898,
};
// The line of the two cache texts that the push shows.
const int nPushLine = 2;

CString strFolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash > 0 ? strPath.Left(nSlash) : CString();
}

CString strFileNameOf(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

void vRenameRecent(const CString& strOld, const CString& strNew)
{
    if (CKapApp* pApp = pGetKapApp())
        pApp->vRenameRecentFile(strOld, strNew);
}

// The cached copy of a closed project goes; the source's folder is never
// touched.
void vDropCachedCopy(CKapDoc& doc, const CString& strPath, const CString& strSource)
{
    doc.vUnlockProjectFile(strPath);
    DeleteFolder(strPath, strFolderOf(strSource), true);
}

} // namespace kvdocpush

void CKapDoc::OnFileSaveUpload()
{
    if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        CRLocalCacheSettings settings;
        pFrame->vGetProgramSettings(settings);
        if (!settings.bDontConfirmSaveUpload) {
            CRSaveUploadConfirm dlg(pFrame);
            const INT_PTR nAnswer = dlg.DoModal();
            // The box counts whatever the answer was.
            if (dlg.m_bDontShowAgain) {
                settings.bDontConfirmSaveUpload = true;
                pFrame->vSetProgramSettings(settings);
            }
            if (nAnswer != IDOK)
                return;
        }
    }
    if (DoFileSave()) {
        m_bLocalCache = 1;
        bPushCachedProject(false, nullptr);
    }
}

bool CKapDoc::bPushCachedProject(bool bClosing, bool* pbUploaded)
{
    using namespace kvdocpush;
    if (pbUploaded)
        *pbUploaded = false;
    const CString strPath = GetPathName();
    vDiscardDocTempFiles(strPath, FALSE);
    if (strPath.IsEmpty())
        return false;

    const CString strLock = strGetLockFileName(strPath);
    const CString strSource = strGetCacheSourceFile();
    bool bDropCopy = false;
    bool bUploaded = false;
    bool bCopied = false;

    if (m_bOpenedInMainFrame && !strSource.IsEmpty()) {
        if (nProjectFileHook(strSource, 0, 0, 0) != 0)
            return false;
        const bool bArchiveSource = AfxGetMainWnd() != nullptr && strSource.Right(4).CompareNoCase(".kqz") == 0;
        // A read-only copy of an archive is never pushed. A viewer package
        // counts as read-only for its project file, yet it takes the edits
        // the user keeps when it closes: its copy is pushed, or they would
        // go with the cached copy.
        const bool bPackage = strPath.Right(4).CompareNoCase(".kqv") == 0;
        bDropCopy = bClosing && bArchiveSource && !m_bWritable && !bPackage;
        if (bDropCopy)
            m_bLocalCache = 0;
        if (!CRFileStatus::bExists(strSource)) {
            AfxMessageBox(strLoadStringPart(IDS_CACHE_NOTICES, nPushLine), MB_OK | MB_ICONINFORMATION);
        } else if (m_bLocalCache) {
            // Asked only when the server's copy changed after the cached one.
            const bool bPush = nCompareFileTime(strSource, strPath) != 1 ||
                AfxMessageBox(strLoadStringPart(IDS_CACHE_QUESTIONS, nPushLine), MB_YESNO) == IDYES;
            if (bPush) {
                vSetCacheSourceFile(CString());
                vRenameRecent(strPath, strSource);
                CString strItem = strPath;
                CString strTempFolder;
                bool bPacked = true;
                if (bArchiveSource) {
                    strTempFolder = NewTempFolder();
                    CreateDirectory(strTempFolder, nullptr);
                    strItem = strTempFolder + "\\" + strFileNameOf(strSource);
                    if (!bPackFolder(strItem, strFolderOf(strPath), true, true)) {
                        CString strMessage;
                        strMessage.Format(strLoadStringPart(IDS_COMPRESS_FAILED, 0), (LPCTSTR)strPath);
                        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
                        bPacked = false;
                    }
                }
                // A push that could not even be packed counts as a failed one.
                bUploaded = true;
                if (bPacked) {
                    CString strOutput;
                    bool bSuccess = false;
                    bCopied =
                        CopyLocalCacheFolder(false, strItem, strSource, strOutput, bSuccess, CString()) && bSuccess;
                    if (bCopied && bClosing)
                        vDropCachedCopy(*this, strPath, strSource);
                    if (bArchiveSource)
                        vActivateWithPath(strTempFolder);
                }
            }
        } else if (bClosing) {
            vDropCachedCopy(*this, strPath, strSource);
            vRenameRecent(strPath, strSource);
        }
    }
    if (pbUploaded)
        *pbUploaded = bUploaded;

    if (!bClosing || (bUploaded && !bCopied)) {
        // The cached copy stays the working copy.
        m_bChangedSinceOpen = 0;
        vSetCacheSourceFile(strSource);
    } else {
        if (!strLock.IsEmpty() && (!bIsLockedByOtherUser(strLock) || m_bWritable))
            vUnlockProjectFile(strPath);
        if (!strSource.IsEmpty() && !bDropCopy)
            vRemoveStaleLockFiles(strSource);
    }
    return bCopied;
}
