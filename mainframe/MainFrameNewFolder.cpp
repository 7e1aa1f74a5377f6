// Moving the open project into a new folder, also when it came from an
// archive through the local project cache; the design files written anew
// after a code change; and whether an archive's project is open already.
#include "mainframe/MainFrame.h"
#include "mainframe/DesignNameLists.h"

#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "app/KapDoc.h"
#include "app/KapDocSaveNewFolder.h"
#include "core/RObAr.h"
#include "designlink/DesignProgramState.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "project/ProjectArchive.h"
#include "project/RCacheManager.h"
#include "project/RChangeCodeDlg.h"
#include "project/DesignCodeList.h"
#include "project/DesignCodeTests.h"
#include "project/RCommon.h"
#include "loads/RLoadArea.h"
#include "trussdata/RLiveLoad.h"
#include "project/RCodeSettings.h"
#include "project/RNewProjectDlg.h"
#include "project/SettingsResolver.h"
#include "runtime/DrawHelpers.h"
#include "runtime/FindFile.h"
#include "runtime/FolderCleanup.h"
#include "runtime/Folders.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"
#include "views/KapView.h"

namespace kvnewfolderframe
{
enum : UINT
{
    IDS_COMPRESSION_FAILED = 61898,
};
constexpr short nSectionDirectories = 0;
constexpr short nKeyJobFolder = 2;
constexpr short nSectionStatus = 3;
constexpr short nKeyCopyDesignFiles = 35;
constexpr int nCodeRewriteAfterCodeChange = 33;
constexpr int nStageAll = 2047;
constexpr int nModeChangeCode = 1;

// The project settings the conversion takes from its dialog.
enum : int
{
    nCommonClientFile = 79,
    nCommonServiceClass = 15,
    nCommonInsideWind = 295,
    nCommonBuildingType = 205,
    nCommonLastSystem = 178,
    nCommonProdPicsPerPage = 78,
    nCommonSetting212 = 212,
    nTextLocation = 26,
};
// The live-load case of the conversion's load: the attic case of a floor
// project or floor truss, the roof case otherwise.
constexpr int nLiveCaseFloor = 2;
constexpr int nLiveCaseRoof = 4;
constexpr int nFamilyFloorTruss = 8;
constexpr short nDesignStateChanged = 4;

bool bHasDesignFiles(CKapDoc* pDoc)
{
    CGFindFile find(strCombinePath(pDoc->strGetDesignFolder(), "*.zq?"));
    return find.bIsOpen();
}

bool bFromArchive(CKapDoc* pDoc)
{
    CString strSource = pDoc->strGetCacheSourceFile();
    strSource.MakeLower();
    return strSource.Find(".kqz") >= 0;
}

CString strFolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash >= 0 ? strPath.Left(nSlash) : CString();
}

CRSaveInNewFolderRequest request(const CRNewDlg& dlg)
{
    CRSaveInNewFolderRequest r;
    r.strProjectName = dlg.m_strProjectName;
    r.strFolder = dlg.m_strProjectFolder;
    r.strRootFolder = dlg.m_strBase;
    r.bStoreRootFolder = dlg.m_bUseFolderInFuture != 0;
    r.bCopyDesignFiles = dlg.m_bSaveAs != 0;
    r.bNoDesignFiles = dlg.m_bCopyDisabled != 0;
    r.bForced = dlg.m_bChangeCode != 0;
    r.bArchiveBacked = dlg.m_bArchiveProject != 0;
    return r;
}

bool bOpenAt(const CString& strPath, CDocTemplate* pTemplate, CDocument*& pOpen)
{
    return pTemplate != nullptr && pTemplate->MatchDocType(strPath, pOpen) == CDocTemplate::yesAlreadyOpen;
}
} // namespace kvnewfolderframe

bool CMainFrame::bShowSaveInNewFolder(CRNewDlg& dlg, BYTE nMode)
{
    using namespace kvnewfolderframe;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const bool bDesignFiles = bHasDesignFiles(pDoc);
    dlg.m_bSaveAs = 1;
    dlg.m_bCopyDisabled = bDesignFiles ? 0 : 1;
    dlg.m_bCopyDesignFiles = nGetSetting(nSectionStatus, nKeyCopyDesignFiles) == 1 && bDesignFiles;
    dlg.m_strBase = dlg.m_strProjectFolder = strGetSetting(nSectionDirectories, nKeyJobFolder);
    dlg.m_bChangeCode = nMode;
    dlg.m_bArchiveProject = bFromArchive(pDoc) ? 1 : 0;
    return dlg.DoModal() == IDOK;
}

bool CMainFrame::bSaveInNewFolder(CRNewDlg& dlg)
{
    using namespace kvnewfolderframe;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CString strSource = pDoc->strGetCacheSourceFile();
    bool bFromCache = false;
    CWinApp* pApp = AfxGetApp();
    if (AfxGetMainWnd() != nullptr && pApp != nullptr && pDoc->m_bLocalCache != 0 && !strSource.IsEmpty())
    {
        pDoc->vSave();
        pDoc->OnCloseDocument();
        m_bDocumentReopened = 0;
        if (pApp->OpenDocumentFile(strSource) == nullptr || (pDoc = pGetActiveDoc()) == nullptr)
            return false;
        m_bDocumentReopened = 1;
        bFromCache = true;
    }

    const CString strOldPath = pDoc->GetPathName();
    const CString strOldFolder = strFolderOf(strOldPath);
    const bool bArchive = dlg.m_bArchiveProject != 0;
    const CString strTarget = dlg.m_strProjectFolder;
    CString strTempFolder;
    if (bFromCache && bArchive)
    {
        strTempFolder = NewTempFolder();
        CreateDirectory(strTempFolder, nullptr);
        dlg.m_strProjectFolder = strTempFolder;
    }
    pDoc->vSaveInNewFolder(request(dlg));
    if (!bFromCache)
        return true;

    CString strPath = pDoc->GetPathName();
    pDoc->OnCloseDocument();
    if (bArchive)
    {
        const CString strZip = strCombinePath(strTarget, dlg.m_strProjectName + ".kqz");
        if (bZipProjectFolder(strZip, strTempFolder, true, true))
        {
            // The old work folder is emptied only once the project lives on
            // in the new archive: on a failure its project opens again.
            vActivateWithPath(strOldFolder);
            vActivateWithPath(strTempFolder);
            // The document road refuses archives: the new one opens by its
            // own, or the user would be left with no project at all.
            bOpenProjectArchive(strZip, false);
            return true;
        }
        else
        {
            CString strFormat, strText;
            strFormat.LoadString(IDS_COMPRESSION_FAILED);
            strText.Format(strFormat, (LPCTSTR)strTarget);
            AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
            // The project the user had open comes back, not the unpacked
            // copy in the temporary folder, where further work would be
            // out of sight.
            strPath = strOldPath;
        }
    }
    pApp->OpenDocumentFile(strPath);
    return true;
}

bool CMainFrame::bIsArchiveProjectOpen(const CString& strArchive)
{
    using namespace kvnewfolderframe;
    CString strPattern = strGetProfileString("OpenArchive", "UnpackFolder",
                                             strGetSetting(nSectionDirectories, nKeyJobFolder),
                                             CKapApp::strGetIniPath(TRUE));
    CString strTitle = strArchive.Mid(strArchive.ReverseFind('\\') + 1);
    if (const int nDot = strTitle.ReverseFind('.'); nDot >= 0)
        strTitle = strTitle.Left(nDot);
    const bool bNamesProject = strPattern.Find("%f") >= 0;
    strPattern.Replace("%f", strTitle);
    strPattern.Replace("%j", strGetJobFolder());
    if (!bNamesProject)
    {
        if (strPattern.Right(1) != "\\")
            strPattern += "\\";
        strPattern += strTitle;
    }
    const CString strExpected = strPattern + "\\" + strTitle + ".kqp";
    const CString strActual = strGetLocalCacheFolder(strArchive, strFolderOf(strArchive), GetJobFolderName(strExpected))
                              + "\\" + strTitle + ".kqp";
    if (strActual.CompareNoCase(strExpected) == 0)
        return false;
    auto* pKapApp = dynamic_cast<CKapApp*>(AfxGetApp());
    if (pKapApp == nullptr)
        return false;
    CDocument* pOpen = nullptr;
    for (POSITION pos = pKapApp->GetFirstDocTemplatePosition(); pos != nullptr;)
        if (bOpenAt(strActual, pKapApp->GetNextDocTemplate(pos), pOpen))
            return true;
    return bOpenAt(strActual, pKapApp->m_p3DTemplate, pOpen);
}

void CMainFrame::vRewriteDesignFilesAfterCodeChange(BYTE bLockTimbers, double dDPLoad)
{
    using namespace kvnewfolderframe;
    CWaitCursor wait;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr aTrusses;
    pDoc->vGetCommandTrusses(aTrusses, true);
    CStringArray aNames;
    vGetTrussMarks(aTrusses, aNames);
    if (aNames.GetSize() == 0)
        return;
    pDoc->vUpdateModel(nStageAll);
    vWriteDesignNamesOfMarks(pDoc, aNames, 0, &m_wndStatusBar, true);
    CString strText = strJoinStrings(aNames, "|");
    if (CView* pView = GetActiveFrame() != nullptr ? GetActiveFrame()->GetActiveView() : nullptr)
        pView->Invalidate(TRUE);
    if (CWnd* pZol = pGetZolWnd(pDoc, 0, 0, 0))
    {
        strText += ",$DP_LOAD=" + strFormatDecimals(dDPLoad, -1);
        if (bLockTimbers != 0)
            strText += ",$LOCK_TIMBERS";
        vSendZolCommand(pZol, nCodeRewriteAfterCodeChange, strText, false);
    }
}

void CMainFrame::OnSaveInNewFolder()
{
    CRNewDlg dlg(this);
    if (bShowSaveInNewFolder(dlg, 0))
        bSaveInNewFolder(dlg);
}

void CMainFrame::OnChangeCode()
{
    using namespace kvnewfolderframe;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRNewDlg dlgFolder(this);
    if (!bShowSaveInNewFolder(dlgFolder, nModeChangeCode))
        return;
    CRChangeCodeDlg dlg(this);
    if (dlg.DoModal() != IDOK)
    {
        // The project stays where it is; a folder made only for the move
        // goes again, one the user already had stays as it was.
        if (dlgFolder.m_bMadeFolder)
            bDeleteFolder(dlgFolder.m_strProjectFolder);
        return;
    }
    pDoc->vSave();
    if (!bSaveInNewFolder(dlgFolder) || (pDoc = pGetActiveDoc()) == nullptr)
        return;

    CObArray aAreaCopies;
    CRObAr* pAreas = pDoc->pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
        if (auto* pArea = dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)))
            aAreaCopies.Add(new CRLoadArea(*pArea));

    pDoc->vSetDesignCode(dlg.m_nTargetCode);
    // The design program's local client files were made for the old code:
    // the converted project must not hand them to the new one.
    bDeleteClientFiles(false);
    pDoc->vSetCommonInt(nCommonClientFile, dlg.m_nClientFile);
    pDoc->vSetCommonInt(nCommonServiceClass, dlg.m_nServiceClass);
    pDoc->vSetCommonInt(nCommonInsideWind, dlg.m_bInternalWind ? 1 : 0);
    pDoc->vSetCommonInt(nCommonBuildingType, dlg.m_nLiveLoadCategory);
    pDoc->vSetCommonInt(nCommonLastSystem, 1);
    pDoc->vSetCommonInt(nCommonProdPicsPerPage, 1);
    if (CRLiveLoad* pLive = pDoc->pGetLiveLoad())
        pLive->vSetLoad(pDoc->bIsRestricted() ? nLiveCaseFloor : nLiveCaseRoof, dlg.m_dLiveLoad);
    pDoc->vSetCommonText(nTextLocation, dlg.m_strLocation);
    pDoc->vSetCommonInt(nCommonSetting212, 4);

    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i));
        if (pTruss == nullptr)
            continue;
        CRCodeSettings* pCode = pTruss->pGetCodeSettings();
        pCode->vSetClimateClass(dlg.m_nServiceClass);
        pCode->vSetInsideWind(dlg.m_bInternalWind ? 1 : 0);
        pCode->vSetClassification(dlg.m_strLocation);
        pTruss->m_nBuildingType = short(dlg.m_nLiveLoadCategory);
        pTruss->vSetChangedFlag();
        pTruss->m_LiveLoad.vSetLoad(pTruss->m_Type.m_nFamily == nFamilyFloorTruss ? nLiveCaseFloor : nLiveCaseRoof,
                                    dlg.m_dLiveLoad);
        pTruss->m_nDesignState = nDesignStateChanged;
    }

    pDoc->bCopyLoadValues(aAreaCopies);
    for (INT_PTR i = 0; i < aAreaCopies.GetSize(); ++i)
        delete aAreaCopies.GetAt(i);
    vRewriteDesignFilesAfterCodeChange(dlg.m_bLockTimbers ? 1 : 0, dlg.m_dFloorDeadLoad);
    if (pDoc->m_bLocalCache != 0)
        pDoc->bPushCachedProject(false, nullptr);
}

void CMainFrame::OnUpdateChangeCode(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CStringArray aNames;
    CUIntArray aCodes;
    bool bEnable = pDoc != nullptr && pDoc->eDesignCode == 3 && nListDesignCodes(aNames, aCodes, nullptr) > 1;
    if (bEnable)
    {
        bEnable = false;
        for (INT_PTR i = 0; i < aCodes.GetSize() && !bEnable; ++i)
            bEnable = bIsCodeMP(int(aCodes[i])) || bIsCodeFO(int(aCodes[i]));
    }
    pCmdUI->Enable(bEnable);
}

void CMainFrame::OnCacheManager()
{
    CRCacheManager dlg(CRCacheManager::MODE_STARTUP, this);
    dlg.DoModal();
}

void CMainFrame::OnUpdatePublish3DLayout(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bPublish3DLayout != 0); }
