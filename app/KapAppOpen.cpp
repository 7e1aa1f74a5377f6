// Every open of a project ends here: viewer packages only, never while the
// print preview is shown, through the local project cache when the program
// uses one; the recent-file list follows what was opened.
#include "app/KapAppOpen.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/ProjectLock.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/brelutils/BrelUtilsCache.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "project/ProjectArchive.h"
#include "runtime/AppUtils.h"
#include "runtime/FindFile.h"
#include "runtime/LockFiles.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

namespace kvappopen
{
const UINT nIdsPrintPreviewOpen = 63153;
const UINT nIdsFileMessages = 65200;
const UINT nIdsLocalCacheMessages = 33279;
const UINT nIdZoomFull = 32787;

CString strWithSlash(CString strFolder)
{
    while (strFolder.GetLength() > 0 && strFolder[strFolder.GetLength() - 1] == '\\')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    return strFolder + "\\";
}

// The cache mark a project's design project file carries when the project
// is a cached copy: the source it came from.
CString strCacheMarkIn(const CString& strFolder)
{
    if (strFolder.IsEmpty())
        return CString();
    return strGetProfileString("General", "CacheSourceFile", "", strWithSlash(strFolder) + "general.zqi");
}

CString strFolderOf(const CString& strPath)
{
    const int n = strPath.ReverseFind('\\');
    return n < 0 ? CString() : strPath.Left(n);
}

CString strTitleOf(const CString& strPath)
{
    CString strName = strPath.Mid(strPath.ReverseFind('\\') + 1);
    const int nDot = strName.ReverseFind('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

// Part n (1 first) of a text whose parts are separated by tabs.
CString strTabPart(const CString& strText, int nPart)
{
    int nStart = 0;
    for (int i = 1; i < nPart; ++i)
    {
        const int nTab = strText.Find('\t', nStart);
        if (nTab < 0)
            return CString();
        nStart = nTab + 1;
    }
    const int nEnd = strText.Find('\t', nStart);
    return nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
}

} // namespace kvappopen

bool bGetMainFrameCacheSettings(CRLocalCacheSettings& settings)
{
    const CWinApp* pApp = AfxGetApp();
    const auto* pFrame = dynamic_cast<const CMainFrame*>(pApp ? pApp->m_pMainWnd : nullptr);
    if (!pFrame)
        return false;
    pFrame->vGetProgramSettings(settings);
    return true;
}

bool bIsPrintPreviewShown(CMDIFrameWnd* pFrame)
{
    if (!pFrame)
        return false;
    if (dynamic_cast<CPreviewView*>(pFrame->GetActiveView()))
        return true;
    CMDIChildWnd* pChild = pFrame->MDIGetActive();
    return pChild != nullptr && dynamic_cast<CPreviewView*>(pChild->GetActiveView()) != nullptr;
}

CString strGetLocalCacheFolder(const CString& strSourcePath, const CString& strSourceFolder, const CString& strJobName)
{
    CRLocalCacheSettings settings;
    bGetMainFrameCacheSettings(settings);
    CString strRoot = settings.strLocalCacheFolder;
    if (strRoot.IsEmpty() || strRoot[strRoot.GetLength() - 1] != '\\')
        strRoot += '\\';
    const CString strHashed = strRoot + GetHashedFolderName(strSourceFolder) + "\\";
    const CString strNamed = strRoot + strJobName;
    if (CRFileStatus::bExists(strHashed))
        return strHashed;
    if (!CRFileStatus::bExists(strNamed) || bIsFolderEmpty(strNamed))
        return strNamed;
    if (kvappopen::strCacheMarkIn(strNamed).CompareNoCase(strSourcePath) == 0)
        return strNamed;
    return strHashed;
}

int CKapApp::nCheckLocalCache(CString& strPath, CString& strCachePath, const CString& strSourcePath)
{
    using namespace kvappopen;
    const bool bOpenAlready = pFindOpenDocument(strPath) != nullptr;
    if (strPath.GetLength() >= 2 && strPath[0] == '"' && strPath[strPath.GetLength() - 1] == '"')
        strPath = strPath.Mid(1, strPath.GetLength() - 2);
    const CString strExtension = strPath.Mid(strPath.ReverseFind('.') + 1);

    CRLocalCacheSettings settings;
    if (!bGetMainFrameCacheSettings(settings) || !settings.bUseLocalCache || strExtension.CompareNoCase("kqt") == 0)
        return LOCAL_CACHE_OPEN_REQUESTED;

    CString strSource = strPath;
    CString strFolder = strFolderOf(strPath);
    CString strJob = GetJobFolderName(strPath);
    const CString strMarked = strCacheMarkIn(strFolder);
    if (!strMarked.IsEmpty() && CRFileStatus::bExists(strMarked))
    {
        // A cached copy asked for by its own path stands for its source. The
        // source's own folder names the hashed cache folder, as on the first
        // open from the source, so the copy is found again there.
        strSource = strMarked;
        strPath = strMarked;
        strFolder = strFolderOf(strMarked);
        strJob = strGetExtension(strMarked).CompareNoCase("kqz") == 0 ? strTitleOf(strMarked)
                                                                      : GetJobFolderName(strMarked);
    }
    else if (!strSourcePath.IsEmpty())
    {
        strSource = strSourcePath;
        strFolder = strFolderOf(strSourcePath);
        strJob = strTitleOf(strSourcePath);
    }

    const CString strCacheFolder = strGetLocalCacheFolder(strSource, strFolder, strJob);
    const CString strCopy = strWithSlash(strCacheFolder) + strPath.Mid(strPath.ReverseFind('\\') + 1);
    if (strCopy.CompareNoCase(strPath) == 0)
        return LOCAL_CACHE_OPEN_REQUESTED;
    // A package's cached copy keeps its source inside itself, not in its
    // cache folder, so that folder may not be found again: an open copy of
    // the same source counts as this project open, or a second copy would
    // take edits that one push back would lose.
    if (pFindOpenDocument(strCopy) != nullptr || pFindOpenCachedCopy(strSource) != nullptr)
    {
        AfxMessageBox(strLoadStringPart(nIdsLocalCacheMessages, 3), MB_OK | MB_ICONINFORMATION);
        return LOCAL_CACHE_ALREADY_OPEN;
    }

    CKapDoc::vWriteLockFiles(strSource);
    if (bOpenAlready)
        return LOCAL_CACHE_OPEN_REQUESTED;
    bool bCopied = false;
    if (!CopyLocalCacheFolder(true, strPath, strCacheFolder, strCachePath, bCopied, strSource))
    {
        // Marks that name another Windows user are that user's and stay.
        vRemoveStaleLockFiles(strSource);
        return LOCAL_CACHE_COPY_FAILED;
    }
    return bCopied ? LOCAL_CACHE_OPEN_COPY : LOCAL_CACHE_OPEN_REQUESTED;
}

bool bNobodyToAnswer()
{
    const CKapApp* pApp = pGetKapApp();
    return pApp != nullptr && (pApp->m_bQuiet != 0 || pApp->bInAutomationMode());
}

bool CKapApp::bIsOpenableProject(const CString& strPath) const
{
    const CString strExtension = strGetExtension(strPath);
    if (strExtension.CompareNoCase("kqv") == 0)
        return true;
    return strExtension.CompareNoCase("kqp") == 0
        && (bInAutomationMode() || (!m_strArchiveProject.IsEmpty() && m_strArchiveProject.CompareNoCase(strPath) == 0));
}

void CKapApp::vSayNotOpenable(const CString& strName)
{
    CString strText;
    strText.Format("%s is not a viewer package (*.kqv): nothing was opened.", (LPCTSTR)strName);
    AfxMessageBox(strText, MB_ICONWARNING | MB_OK);
}

CKapDoc* CKapApp::pOpenArchiveProject(const CString& strProject)
{
    m_strArchiveProject = strProject;
    CKapDoc* pDoc = pOpenViewerFile(strProject, CString());
    m_strArchiveProject.Empty();
    return pDoc;
}

bool CKapApp::bOpenOutsideArchive(const CString& strArchive)
{
    const auto* pFrame = dynamic_cast<const CMainFrame*>(m_pMainWnd);
    if (pFrame && pFrame->m_bUseLocalCache && CMainFrame::bIsArchiveProjectOpen(strArchive))
        return true;
    return bOpenProjectArchive(strArchive, true) != nullptr;
}

CKapDoc* CKapApp::pOpenViewerFile(const CString& strPathIn, const CString& strSourcePath)
{
    using namespace kvappopen;
    if (strGetExtension(strPathIn).CompareNoCase("kqz") == 0)
        return nullptr;
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    if (!pFrame)
        return nullptr;
    if (bIsPrintPreviewShown(pFrame))
    {
        AfxMessageBox(nIdsPrintPreviewOpen, MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    CString strPath = strPathIn;
    strPath.Remove('"');
    if (!bIsOpenableProject(strPath))
        return nullptr;
    if (!CRFileStatus::bExists(strPath))
    {
        // A test run reports a missing project in its own list.
        if (strGetExtension(strPath).CompareNoCase("kqp") == 0)
            return nullptr;
        CString strFormat;
        strFormat.LoadString(nIdsFileMessages);
        CString strText;
        strText.Format(strTabPart(strFormat, 3), (LPCTSTR)strPath);
        AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
        return nullptr;
    }

    const bool bOpenBefore = pFindOpenDocument(strPath) != nullptr;
    CString strCachePath;
    // A bare project file of a test run is read where it lies, beside its
    // reference files, never from a cache copy.
    const bool bBareProject = strGetExtension(strPath).CompareNoCase("kqp") == 0;
    const int nCache = bBareProject ? LOCAL_CACHE_OPEN_REQUESTED : nCheckLocalCache(strPath, strCachePath, strSourcePath);
    CString strRequested;
    if (nCache == LOCAL_CACHE_OPEN_COPY)
    {
        strRequested = strPath;
        strPath = strCachePath;
    }
    else if (nCache == LOCAL_CACHE_ALREADY_OPEN)
        return nullptr;
    else if (nCache == LOCAL_CACHE_COPY_FAILED)
    {
        m_bPendingOpen = 0;
        return nullptr;
    }

    CKapDoc* pDoc = nullptr;
    {
        // A project open already gets no new window and no after-open.
        struct SFollows
        {
            BYTE& b;
            ~SFollows() { b = 0; }
        } follows{m_bAfterOpenFollows};
        m_bAfterOpenFollows = bOpenBefore ? 0 : 1;
        pDoc = dynamic_cast<CKapDoc*>(CWinApp::OpenDocumentFile(strPath));
    }
    if (nCache == LOCAL_CACHE_OPEN_COPY)
        vRemoveRecentFile(strRequested);
    if (pDoc && !bOpenBefore)
    {
        CMDIChildWnd* pChild = pFrame->MDIGetActive();
        try
        {
            pDoc->vAskIncludeInvalidObjects();
            if (auto* pView = dynamic_cast<CKapView*>(pChild ? pChild->GetActiveView() : nullptr))
            {
                pView->OnInitialUpdate();
                pView->vRecalcSize(true);
            }
            pFrame->UpdateWindow();
            pDoc->vAfterOpen();
        }
        catch (...)
        {
            // An open stopped before the after-open's update leaves the
            // views as the window's first update would have filled them.
            pDoc->vShowViewsBeforeAfterOpen();
            throw;
        }
        if (nCache == LOCAL_CACHE_OPEN_COPY)
            pDoc->vSetCacheSourceFile(strSourcePath.IsEmpty() ? strRequested : strSourcePath);
        if (pChild)
            pChild->PostMessage(WM_COMMAND, nIdZoomFull, 0);
    }
    return pDoc;
}

CDocument* CKapApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return pOpenViewerFile(lpszFileName ? lpszFileName : "", CString());
}

BOOL CKapApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    const int nIndex = int(nID) - ID_FILE_MRU_FILE1;
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    const CString strPath = (*m_pRecentFileList)[nIndex];
    m_bPendingOpen = 1;
    // A project the local cache refused to copy stays in the list.
    if (!OpenDocumentFile(strPath) && m_bPendingOpen)
        vRemoveRecentFile(strPath);
    return TRUE;
}

void CKapApp::vRemoveRecentFile(const CString& strPath)
{
    if (!m_pRecentFileList)
        return;
    bool bChanged = false;
    for (int i = m_pRecentFileList->GetSize() - 1; i >= 0; --i)
        if ((*m_pRecentFileList)[i] == strPath)
        {
            m_pRecentFileList->Remove(i);
            bChanged = true;
        }
    if (bChanged)
        m_pRecentFileList->WriteList();
}

void CKapApp::vRenameRecentFile(const CString& strOldPath, const CString& strNewPath)
{
    if (strOldPath.IsEmpty() || strNewPath.IsEmpty() || !m_pRecentFileList)
        return;
    int nOld = -1;
    bool bNewListed = false;
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i)
    {
        const CString& strEntry = (*m_pRecentFileList)[i];
        if (nOld < 0 && strEntry.CompareNoCase(strOldPath) == 0)
            nOld = i;
        if (strEntry.CompareNoCase(strNewPath) == 0)
            bNewListed = true;
    }
    if (nOld < 0)
        return;
    if (bNewListed && strOldPath.CompareNoCase(strNewPath) != 0)
        m_pRecentFileList->Remove(nOld);
    else
        (*m_pRecentFileList)[nOld] = strNewPath;
    m_pRecentFileList->WriteList();
}
