// The start-up sequence of the whole program and its undoing at the end.
#include "app/KapAppStartup.h"
#include "app/FirstStart.h"
#include "app/KapAppHooks.h"

#include "app/CommandLine.h"
#include "app/KapApp.h"
#include "designlink/RSignIn.h"
#include "app/KapDoc.h"
#include "app/QuickRef.h"
#include "app/SingleInstance.h"
#include "dialogs/RRecentFileList.h"
#include "dialogs/SeException.h"
#include "dialogs/SplashWnd.h"
#include "dialogs/VersionTable.h"
#include "kapdxf/IPCManager.h"
#include "kapdxf/ProfileExports.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/brelutils/ui/DevilImage.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/winrt/WinRtActivation.h"
#include "project/AppFlags.h"
#include "project/ProjectArchive.h"
#include "project/RCacheManager.h"
#include "project/SettingsResolver.h"
#include "runtime/AppUtils.h"
#include "runtime/CommandNames.h"
#include "runtime/CrashLog.h"
#include "runtime/PathManager.h"
#include "runtime/Profile.h"
#include "runtime/RecentActions.h"
#include "runtime/SettingsFiles.h"
#include "runtime/WriteLeftovers.h"
#include "script/FolderBatch.h"
#include "script/TestRunner.h"
#include "view3d/R3DView.h"
#include "view3d/RThreeDFrame.h"
#include "views/KapView.h"

#include <cstdlib>

const char* const g_pszUnhandledErrorText =
    "An unhandled error occured in this program.\n\ntype\t%s\naddress\t%s\n\nDo you want to terminate the "
    "program?\n\nSelect:\nYes\tTo terminate the program and use the last backupfile next time.\nNo\tTo stay in "
    "the program and have the chance to save modified projects.";

namespace kvappstartup
{
const wchar_t* const g_pszXamlApplication = L"QelBrelXamlControls.App";
const short nKeyCheckCacheOnStartup = 59;
const short nKeyCheckCacheOnClosedown = 83;
} // namespace kvappstartup

void CKapApp::vSetIniNameFromCommandLine(EIniName eWhich, const CString& strName)
{
    m_astrIniName[eWhich] = strName;
    m_abIniFromCommandLine[eWhich] = 1;
    // The framework's own profile calls follow the new application INI at once.
    if (eWhich == INI_APPLICATION)
        SetProfileName(strName);
}

void CKapApp::vSetResourceLibrary(const CString& strName)
{
    m_strResourceLibrary = strName;
    if (!m_strResourceLibrary.IsEmpty() && m_strResourceLibrary.Find('.') < 0)
        m_strResourceLibrary += ".dll";
}

BOOL CKapApp::bLoadResourceLibrary()
{
    CString strName = m_strResourceLibrary;
    if (strName.IsEmpty())
        strName = CString(m_pszExeName ? m_pszExeName : "KapViewer") + ".dll";
    HINSTANCE hLibrary = LoadLibrary(strName);
    if (!hLibrary)
        return FALSE;
    m_hResourceLibrary = hLibrary;
    AfxSetResourceHandle(hLibrary);
    return TRUE;
}

void CKapApp::vAddDocTemplates()
{
    m_p2DTemplate = new CMultiDocTemplate(IDR_KAPVIEW_2D, RUNTIME_CLASS(CKapDoc), RUNTIME_CLASS(CChildFrame),
                                          RUNTIME_CLASS(CKapView));
    AddDocTemplate(m_p2DTemplate);
    // The 3D window is opened only for a document that is open already, so
    // its template stays out of the framework's list.
    delete m_p3DTemplate;
    m_p3DTemplate = new CMultiDocTemplate(IDR_KAPVIEW_3D, RUNTIME_CLASS(CKapDoc), RUNTIME_CLASS(CRThreeDFrame),
                                          RUNTIME_CLASS(CR3DView));
}

BOOL CKapApp::bCreateMainFrame()
{
    CMainFrame* pFrame = new CMainFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME_MENU, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
    {
        delete pFrame;
        return FALSE;
    }
    m_pMainWnd = pFrame;
    pFrame->vCreateXamlBars();
    // The owner-drawn menus replace the plain ones the templates and the
    // frame loaded from the same resources.
    auto install = [](HMENU& hTarget, HMENU hBuilt) {
        if (hBuilt == nullptr)
            return;
        if (hTarget != nullptr)
            ::DestroyMenu(hTarget);
        hTarget = hBuilt;
    };
    if (pFrame->m_bNewUI)
    {
        // The new interface has no menu bar: its toolbars take the menus' place.
        for (CDocTemplate* pTemplate : {m_p2DTemplate, m_p3DTemplate})
            if (pTemplate != nullptr && pTemplate->m_hMenuShared != nullptr)
            {
                ::DestroyMenu(pTemplate->m_hMenuShared);
                pTemplate->m_hMenuShared = nullptr;
            }
        return TRUE;
    }
    if (m_p2DTemplate != nullptr)
        install(m_p2DTemplate->m_hMenuShared, pFrame->hBuildDocMenu());
    if (m_p3DTemplate != nullptr)
        install(m_p3DTemplate->m_hMenuShared, pFrame->hBuild3DMenu());
    if (HMENU hDefault = pFrame->hBuildDefaultMenu())
    {
        // The bar shows the new menu before the old one goes.
        const HMENU hOld = pFrame->m_hMenuDefault;
        pFrame->m_hMenuDefault = hDefault;
        pFrame->OnUpdateFrameMenu(nullptr);
        if (hOld != nullptr && hOld != hDefault)
            ::DestroyMenu(hOld);
    }
    return TRUE;
}

void vDeleteLeftoversOfKilledWrites(const CStringArray& aRecentFiles)
{
    CStringArray aFolders;
    for (INT_PTR i = 0; i < aRecentFiles.GetSize(); ++i)
        if (const int nSlash = aRecentFiles[i].ReverseFind('\\'); nSlash > 0)
            aFolders.Add(aRecentFiles[i].Left(nSlash));
    char szTemp[MAX_PATH] = {};
    if (GetTempPath(MAX_PATH, szTemp) > 0)
        aFolders.Add(szTemp);
    aFolders.Add(strGetDirectory("Exe"));
    aFolders.Add(strGetOpenArchiveFolder());
    aFolders.Add(strGetBackupFolder());
    for (INT_PTR i = 0; i < aFolders.GetSize(); ++i)
        vDeleteKilledWriteLeftovers(aFolders[i]);
}

BOOL CKapApp::InitInstance()
{
    vInstallProgramHooks();
    CRCmdLineInfo cmdInfo(this);
    ParseCommandLine(cmdInfo);
    bExtractKitId(cmdInfo.m_arWords, m_strKitIdentifier);
    // The file to open is known by its full path from here on (recent
    // files, the documents reopened at the next start); a template and a
    // project named together keep their bare names, which name the program's
    // own folders.
    if (cmdInfo.m_arWords.GetSize() != 2)
        cmdInfo.m_strFileName = strFullCommandLinePath(cmdInfo.m_strFileName);

    // Before any folder is read: a new machine's settings folder is empty.
    bInstallSetupIni();
    PathManager::vInit(strGetSettingsIni());
    delete m_pProgramData;
    m_pProgramData = new CRProgramData;
    vSerializeSettings(false);
    vSetLogFile(strGetProgramVersion());
    m_bNoGuide = cmdInfo.m_bNoGuide;
    m_bBatchFolderGiven = cmdInfo.m_strBatchFolder.IsEmpty() ? 0 : 1;

    if (!bCheckSingleInstance(cmdInfo))
    {
        m_bHandedOver = 1;
        return FALSE;
    }

    if (!bRegisterWindowClass())
        return FALSE;
    m_bWindowClassRegistered = 1;
    CSplashWnd::vEnable(cmdInfo.m_bShowSplash != FALSE);

    vProfileInitCalling(82);

    vSetResourceLibrary(m_strResourceLibrary.IsEmpty() ? strGetDefaultResourceLibrary() : m_strResourceLibrary);
    if (!bLoadResourceLibrary())
    {
        AfxMessageBox("Unable to find " + m_strResourceLibrary + ".", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (!bStartShell())
        return FALSE;

    CRAppFlags::pInstance()->vLoad();
    vCreateSignRecords();
    const CString strIni = strGetIniPath(TRUE);
    if (strIni.CompareNoCase("kap.ini") != 0)
        SetProfileName(strIni);
    LoadStdProfileSettings(8);
    {
        CStringArray aRecent;
        for (int i = 0; m_pRecentFileList != nullptr && i < m_pRecentFileList->GetSize(); ++i)
            if (!(*m_pRecentFileList)[i].IsEmpty())
                aRecent.Add((*m_pRecentFileList)[i]);
        vDeleteLeftoversOfKilledWrites(aRecent);
    }
    vAddDocTemplates();

    if (!m_pXamlApp)
        m_pXamlApp = KvActivateInstance(kvappstartup::g_pszXamlApplication);
    CRXamlIslandHost::vSetCommandNames(g_mapCmdNameToId);

    if (!bCreateMainFrame())
        return FALSE;
    CSplashWnd::vShowSplash(m_pMainWnd);
    m_pMainWnd->DragAcceptFiles();
    if (bHiddenStart)
        m_pMainWnd->ShowWindow(SW_HIDE);
    else
        static_cast<CMainFrame*>(m_pMainWnd)->vRestorePlacement();
    m_pMainWnd->UpdateWindow();

    m_pProgramData->autoScale.vLoadSave(false);
    DevIL::ilInit();

    vSetTestFiles(cmdInfo.m_strTestScript, cmdInfo.m_strTestOutput);
    if (!cmdInfo.m_strBatchFolder.IsEmpty())
    {
        static_cast<CMainFrame*>(m_pMainWnd)->vNotifyDesignProgramBatch(1);
        vSetAutomationMode(true);
        vStartFolderBatch(cmdInfo.m_strBatchFolder, cmdInfo.m_nCNC);
        return TRUE;
    }
    if (!cmdInfo.m_strTestScript.IsEmpty())
    {
        m_pMainWnd->PostMessage(WM_COMMAND, ID_RUN_TEST_SCRIPT, 0);
        return TRUE;
    }
    if (!bProcessShellCommand(cmdInfo))
        return FALSE;
    if (bHiddenStart)
    {
        bHiddenStart = 0;
        static_cast<CMainFrame*>(m_pMainWnd)->vRestorePlacement();
    }
    if (!m_strKitIdentifier.IsEmpty())
        vSetActiveDocKitId(m_strKitIdentifier);
    vConfirmSaveInVersion();
    vSetGridWheelHook(true);
    if (GetOpenDocumentCount() == 0 && nGetSetting(SETTING_SECTION_SECURITY, kvappstartup::nKeyCheckCacheOnStartup) == 1)
        vShowCacheManager(CRCacheManager::MODE_STARTUP);
    vShowQuickRefAtStart(m_pMainWnd);
    return TRUE;
}

int CKapApp::ExitInstance()
{
    vClearRecentMessages();
    if (m_hResourceLibrary)
    {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_hResourceLibrary);
        m_hResourceLibrary = nullptr;
    }
    if (m_bWindowClassRegistered)
    {
        UnregisterClass(g_pszMainWindowClass, AfxGetInstanceHandle());
        m_bWindowClassRegistered = 0;
    }
    delete m_p3DTemplate;
    m_p3DTemplate = nullptr;
    DevIL::ilShutDown();
    vSetGridWheelHook(false);
    vDestroySignRecords();
    return CWinApp::ExitInstance();
}

CKapApp::~CKapApp()
{
    // Only a run that read the settings writes them back; an application
    // object that never started (a test's) leaves the INI alone.
    if (m_pProgramData)
    {
        // A start that handed its request over changed no setting, and it
        // ends while the running instance opens what it was handed: a write
        // of ours then holds the settings file just when the running
        // instance writes its recent files there, and its write is refused.
        if (!m_bHandedOver)
            vSerializeSettings(true);
        delete m_pProgramData;
        m_pProgramData = nullptr;
        // A process that handed its request over lets the running instance
        // read it before the message area goes.
        CIPCManager::GetInstance().Cleanup(m_bHandedOver != 0);
    }
    if (m_pXamlApp)
    {
        m_pXamlApp->Release();
        m_pXamlApp = nullptr;
    }
    // The 3D template is outside the framework's list, so a run that ends
    // without its exit step would keep it.
    delete m_p3DTemplate;
    m_p3DTemplate = nullptr;
}

void CKapApp::vCloseMainWindowWhenIdle()
{
    // Handled on the user-interface thread, in whatever loop runs there.
    ::PostThreadMessage(m_nThreadID, WM_KV_CLOSE_WHEN_IDLE, 0, 0);
}

void CKapApp::OnCloseWhenIdleRequest(WPARAM, LPARAM)
{
    m_bCloseWhenIdle = true;
    HWND hMain = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // The dialog the question came from ends as its Cancel ends it, as a
    // quit would have ended it.
    const HWND hPopup = hMain ? ::GetLastActivePopup(hMain) : nullptr;
    if (hPopup && hPopup != hMain && !::IsWindowEnabled(hMain) &&
        dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hPopup)) != nullptr)
        ::PostMessage(hPopup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Idle work runs again only after a message; this one does nothing else.
    ::PostMessage(hMain, WM_NULL, 0, 0);
}

BOOL CKapApp::OnIdle(LONG lCount)
{
    // Idle work runs only in the main loop, never under a modal dialog.
    if (m_bCloseWhenIdle && lCount == 0) {
        m_bCloseWhenIdle = false;
        if (m_pMainWnd && m_pMainWnd->m_hWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
    }
    const BOOL bMore = CWinApp::OnIdle(lCount);
    if (lCount > 0)
        if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd))
            pFrame->vSetIdle(1);
    return bMore;
}

BOOL CKapApp::PreTranslateMessage(MSG* pMsg)
{
    if (CSplashWnd::bPreTranslateAppMessage(pMsg))
        return TRUE;
    // A pane hosted by the plan view keeps its own keys: what it translates
    // is done, and Delete reaches the pane instead of the delete command.
    if (CKapView* pView = pGetActiveKapView()) {
        if (pView->bIslandPreTranslate(pMsg))
            return TRUE;
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && pView->bIslandHasFocus())
            return FALSE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

void CKapApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    CString strType = "Unknown";
    if (e && e->GetRuntimeClass())
        strType = e->GetRuntimeClass()->m_lpszClassName;
    CString strAddress = "Unknown";
    CSeException* pSe = e && e->IsKindOf(RUNTIME_CLASS(CSeException)) ? static_cast<CSeException*>(e) : nullptr;
    if (pSe && pSe->m_pExcPointers && pSe->m_pExcPointers->ExceptionRecord)
        strAddress.Format("%p", pSe->m_pExcPointers->ExceptionRecord->ExceptionAddress);

    CString strFormat;
    if (!strFormat.LoadString(IDS_UNHANDLED_ERROR) || strFormat.IsEmpty())
        strFormat = g_pszUnhandledErrorText;
    CString strMessage;
    strMessage.Format(strFormat, (LPCTSTR)strType, (LPCTSTR)strAddress);
    const int nAnswer = AfxMessageBox(strMessage, MB_YESNO | MB_ICONWARNING);

    if (pSe && pSe->m_pExcPointers)
        vLogCrash(pSe->m_pExcPointers, pMsg);
    else
        vLogLastMessage(e, pMsg);
    if (nAnswer == IDYES)
        std::_Exit(255);  // the backups listed in the INI are reopened at the next start
    CWinApp::ProcessWndProcException(e, pMsg);
}

BOOL CKapApp::SaveAllModified()
{
    if (!CWinApp::SaveAllModified())
        return FALSE;
    if (nGetSetting(SETTING_SECTION_SECURITY, kvappstartup::nKeyCheckCacheOnClosedown) == 1)
    {
        CloseAllDocuments(FALSE);
        if (GetOpenDocumentCount() == 0)
            vShowCacheManager(CRCacheManager::MODE_CLOSEDOWN);
        // A project opened again meanwhile keeps the program running.
        if (GetOpenDocumentCount() > 0)
            return FALSE;
    }
    return TRUE;
}

void CKapApp::vShowCacheManager(int nMode)
{
    CRCacheManager dlg(nMode, m_pMainWnd);
    if (!dlg.aGetJobs().empty())
        dlg.DoModal();
}

void CKapApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    // An archive's project file opens only through its archive again.
    if (m_bBatchMode || !m_strArchiveProject.IsEmpty())
        return;
    CWinApp::AddToRecentFileList(lpszPathName);
}

void CKapApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (nMaxMRU != 0)
    {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRRecentFileList(0, "Recent File List", "File%d", int(nMaxMRU), 30);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}
