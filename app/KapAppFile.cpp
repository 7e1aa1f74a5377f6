// The application's file commands, the ones that need no document: open,
// new, templates, close all, print set-up, the about box and the quick
// reference, and the recent-file commands.
#include "app/KapApp.h"

#include "app/KapAppOpen.h"
#include "app/KapDoc.h"
#include "app/QuickRef.h"
#include "designlink/RPreviewFileDialog.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/FileDialogEx.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/ui/WinUser.h"
#include "printing/ProjectPathComplete.h"
#include "printing/PathHelpers.h"
#include "printing/RPrintSettings.h"
#include "project/ProjectArchive.h"
#include "project/RArchiveProjectsDlg.h"
#include "project/RCacheManager.h"
#include "project/SettingsResolver.h"
#include "runtime/Folders.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

namespace kvappfile
{
const UINT nIdsProjectPattern = 62420;
const UINT nIdsProjectFilter = 62032;
const UINT nIdsTemplatePattern = 62425;
const UINT nIdsTemplateFilter = 62426;
const UINT nIdsOpenTemplateTitle = 62427;
const UINT nIdsSaveTemplateTitle = 62429;
const UINT nIdsPrintPreviewOpen = 63153;
const short nKeyTemplate = 4;
const short nKeyLastTemplate = 5;
const int nPlacesTemplates = 1;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strWithoutLastCharacter(const CString& str) { return str.IsEmpty() ? str : str.Left(str.GetLength() - 1); }

CString strFolderOf(const CString& strPath)
{
    const int n = strPath.ReverseFind('\\');
    return n < 0 ? CString() : strPath.Left(n + 1);
}

CString strNameOf(const CString& strPath) { return strPath.Mid(strPath.ReverseFind('\\') + 1); }

// Folders compared without their closing "\" and without case.
bool bSameFolder(CString strA, CString strB)
{
    for (CString* p : {&strA, &strB})
        while (!p->IsEmpty() && (*p)[p->GetLength() - 1] == '\\')
            *p = p->Left(p->GetLength() - 1);
    return strA.CompareNoCase(strB) == 0;
}

void vRememberTemplate(const CString& strPath)
{
    vSetSettingString(SETTING_SECTION_DIRECTORIES, nKeyTemplate, strFolderOf(strPath));
    vSetSettingString(SETTING_SECTION_DIRECTORIES, nKeyLastTemplate, strPath);
}

CDocTemplate* pFirstTemplate(const CWinApp& app)
{
    POSITION pos = app.GetFirstDocTemplatePosition();
    return pos ? app.GetNextDocTemplate(pos) : nullptr;
}
} // namespace kvappfile

BEGIN_MESSAGE_MAP(CKapApp, CWinApp)
    ON_THREAD_MESSAGE(CKapApp::WM_KV_CLOSE_WHEN_IDLE, OnCloseWhenIdleRequest)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN_TEMPLATE, OnFileOpenTemplate)
    ON_COMMAND(ID_FILE_SAVE_AS_TEMPLATE, OnFileSaveAsTemplate)
    ON_COMMAND(ID_FILE_CLOSE_ALL, OnFileCloseAll)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_PACK_PROJECTS, OnPackProjects)
    ON_COMMAND(ID_UNPACK_PROJECTS, OnUnpackProjects)
    ON_COMMAND(ID_APP_ABOUT_BOX, OnAppAbout)
    ON_COMMAND(ID_QUICK_REFERENCE, OnQuickReference)
    ON_COMMAND(ID_CACHE_MANAGER, OnCacheManager)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

void CKapApp::OnFileOpen()
{
    using namespace kvappfile;
    const CString strFolder = strWithoutLastCharacter(strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT));
    const CString strExtension = strLoad(nIdsProjectPattern).Right(3);
    CRPreviewFileDialog dlg(TRUE, strExtension, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                            strLoad(nIdsProjectFilter), m_pMainWnd);
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return;
    const CString strPath = dlg.GetPathName();
    // Archives are opened by their own road; the open road refuses them.
    if (strGetExtension(strPath).CompareNoCase("kqz") == 0)
    {
        bOpenProjectArchive(strPath, false);
        return;
    }
    if (strPath.Find('.') >= 0)
    {
        if (m_pMainWnd)
            m_pMainWnd->UpdateWindow();
        OpenDocumentFile(strPath);
    }
}

void CKapApp::OnFileNew()
{
    CDocTemplate* pTemplate = kvappfile::pFirstTemplate(*this);
    if (!pTemplate)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    pTemplate->OpenDocumentFile(nullptr);
}

CString CKapApp::strChooseTemplate()
{
    using namespace kvappfile;
    const CString strExtension = strLoad(nIdsTemplatePattern).Right(3);
    const CString strFilter = strLoad(nIdsTemplateFilter) + "|";
    const CString strTitle = strLoad(nIdsOpenTemplateTitle);
    const CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, nKeyTemplate);
    CString strFile = strGetSetting(SETTING_SECTION_DIRECTORIES, nKeyLastTemplate);
    if (bSameFolder(strFolderOf(strFile), strFolder))
        strFile = strNameOf(strFile);

    CFileDialogEx dlg(nPlacesTemplates, TRUE, strExtension, strFile,
                      OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, strFilter, m_pMainWnd);
    dlg.m_ofn.lpstrInitialDir = strFolder;
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() != IDOK)
        return CString();
    CString strPath = dlg.GetPathName();
    strPath.MakeLower();
    vRememberTemplate(strPath);
    return strPath;
}

void CKapApp::OnFileOpenTemplate()
{
    // The open road takes viewer packages only, so a template opens
    // nothing; the person who chose one is told rather than left guessing.
    const CString strPath = strChooseTemplate();
    if (strPath.IsEmpty())
        return;
    if (!bIsOpenableProject(strPath))
    {
        vSayNotOpenable(strPath);
        return;
    }
    OpenDocumentFile(strPath);
}

CString CKapApp::strTemplateNameFor(const CString& strDocumentPath)
{
    CString strName = kvappfile::strNameOf(strDocumentPath);
    const int nDot = strName.ReverseFind('.');
    return nDot > 0 ? strName.Left(nDot + 1) + "kqt" : CString("kqt");
}

void CKapApp::OnFileSaveAsTemplate()
{
    using namespace kvappfile;
    CKapDoc* pDoc = pGetActiveDoc();
    if (!pDoc)
        return;
    const CString strFolder = strWithoutLastCharacter(strGetSetting(SETTING_SECTION_DIRECTORIES, nKeyTemplate));
    const CString strTitle = strLoad(nIdsSaveTemplateTitle);
    CFileDialogEx dlg(nPlacesTemplates, FALSE, strLoad(nIdsTemplatePattern).Right(3),
                      strTemplateNameFor(pDoc->GetPathName()),
                      OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                      strLoad(nIdsTemplateFilter) + "|", m_pMainWnd);
    dlg.m_ofn.lpstrInitialDir = strFolder;
    dlg.m_ofn.lpstrTitle = strTitle;
    if (dlg.DoModal() == IDOK)
        vSaveAsTemplate(dlg.GetPathName());
}

void CKapApp::vSaveAsTemplate(const CString& strPathIn)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!pDoc)
        return;
    CString strPath = strPathIn;
    strPath.MakeLower();
    // A template being edited becomes the template it is saved as.
    if (pDoc->m_bProjectReader == 0)
        pDoc->SetPathName(strPath, FALSE);
    kvappfile::vRememberTemplate(strPath);
    pDoc->vLoadSaveTemplate(strPath, 1);
}

void CKapApp::vNewFromTemplate(const CString& strTemplateIn, const CString& strProjectIn, bool bKeepRunning)
{
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    if (!pFrame)
        return;
    if (bIsPrintPreviewShown(pFrame))
    {
        AfxMessageBox(kvappfile::nIdsPrintPreviewOpen, MB_OK | MB_ICONWARNING);
        return;
    }
    CDocTemplate* pTemplate = kvappfile::pFirstTemplate(*this);
    if (!pTemplate || strGetExtension(strTemplateIn).CompareNoCase("kqt") != 0)
        return;
    const CString strProject = strCompleteProjectPath(PATH_COMPLETE_PROJECT, strProjectIn);
    const CString strTemplate = strCompleteProjectPath(PATH_COMPLETE_TEMPLATE, strTemplateIn);

    if (CRFileStatus::bExists(strProject))
    {
        if (m_bQuiet)
        {
            if (!bKeepRunning)
                pFrame->PostMessage(WM_CLOSE);
            return;
        }
        OpenDocumentFile(strProject);
        return;
    }

    auto* pDoc = dynamic_cast<CKapDoc*>(pTemplate->CreateNewDocument());
    if (!pDoc)
        return;
    // The document must outlive a frame that fails to come up.
    const BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CFrameWnd* pDocFrame = pTemplate->CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (!pDocFrame)
    {
        delete pDoc;
        return;
    }
    if (!pDoc->bNewFromTemplate(strProject, strTemplate))
    {
        pDocFrame->DestroyWindow();
        return;
    }
    pTemplate->InitialUpdateFrame(pDocFrame, pDoc, TRUE);
    pDocFrame->ActivateFrame();
    if (!m_strMacroFile.IsEmpty())
    {
        const CString strConvIni = strGetConvIniPath();
        bWriteProfileString("General", "MacroFile", m_strMacroFile, strConvIni);
        bWriteProfileString("General", "AutoPaste", "1", strConvIni);
        if (auto* pMain = dynamic_cast<CMainFrame*>(m_pMainWnd))
            pMain->vRunMacroBatch();
    }
    if (m_bQuiet)
    {
        // A save writes no project data: without its package the new
        // project would be gone once it is closed.
        pDoc->DoSave(strProject, TRUE);
        if (pDoc->bWriteViewerPackage(strProject))
            pDoc->SetModifiedFlag(FALSE);
        if (bKeepRunning)
            pDoc->OnCloseDocument();
        else
            pFrame->PostMessage(WM_CLOSE);
        return;
    }
    pFrame->SendMessage(WM_NEW_FROM_TEMPLATE_DONE);
}

void CKapApp::OnFileCloseAll()
{
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    CObList lstDocuments;
    vGetOpenDocuments(lstDocuments);
    POSITION posDoc = lstDocuments.GetHeadPosition();
    while (posDoc)
    {
        auto* pDoc = static_cast<CDocument*>(lstDocuments.GetNext(posDoc));
        POSITION posView = pDoc->GetFirstViewPosition();
        while (posView)
            if (CView* pView = pDoc->GetNextView(posView))
                if (CFrameWnd* pDocFrame = pView->GetParentFrame())
                    pDocFrame->ActivateFrame();
        if (!bShift)
        {
            if (!pDoc->SaveModified())
                return;
        }
        else if (bCtrl)
        {
            if (auto* pKapDoc = dynamic_cast<CKapDoc*>(pDoc))
            {
                pKapDoc->vSave();
                // The save writes no project file: the edits are kept where
                // the project lives, as the close's Yes keeps them, or they
                // would go without a word. One that cannot be written stays
                // open, and so do the rest.
                if (pKapDoc->m_bProjectReader != 0 && pKapDoc->IsModified() && !pKapDoc->bKeepChanges())
                    return;
            }
        }
        pDoc->OnCloseDocument();
    }
}

void CKapApp::OnFilePrintSetup()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRPrintSettings* pSettings = pDoc ? pDoc->pGetPrintSettings(0) : nullptr;
    if (pSettings)
        vSetPrinterOrientation(pSettings->nOrientation, pSettings->nPaperSize);
    CWinApp::OnFilePrintSetup();
    if (!pSettings)
        return;
    int nOrientation = 0;
    int nPaperSize = 0;
    if (bGetPrinterOrientation(nOrientation, nPaperSize))
    {
        pSettings->nOrientation = short(nOrientation);
        pSettings->nPaperSize = short(nPaperSize);
    }
}

void CKapApp::vRunArchiveProjects(bool bPack)
{
    CRArchiveProjectsDlg dlg(bPack, m_pMainWnd);
    if (dlg.DoModal() != IDOK)
        return;
    CRArchiveProjectsInAction action(bPack, m_pMainWnd);
    action.vRun(dlg.m_strFrom, dlg.m_strTo, *dlg.pGetSelection(), dlg.m_bDeleteWhenDone,
                dlg.m_bIncludeDesignResults);
}

void CKapApp::OnPackProjects() { vRunArchiveProjects(true); }

void CKapApp::OnUnpackProjects() { vRunArchiveProjects(false); }

void CKapApp::OnCacheManager() { vShowCacheManager(CRCacheManager::MODE_STARTUP); }

void CKapApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

void CKapApp::OnQuickReference()
{
    CKqvQuickRefDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

