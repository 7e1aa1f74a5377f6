#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "mainframe/RLocalCacheSettings.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

namespace kvmainframesettings
{
CRUndoManager* pActiveUndoManager()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetUndoManager() : nullptr;
}
} // namespace kvmainframesettings

void CMainFrame::vGetProgramSettings(CRLocalCacheSettings& settings) const
{
    if (const CRUndoManager* pUndo = kvmainframesettings::pActiveUndoManager()) {
        settings.m_bUseUndo = pUndo->m_bEnabled;
        settings.m_nUndoSteps = pUndo->m_nMax;
    } else {
        settings.m_bUseUndo = m_nUseUndo;
        settings.m_nUndoSteps = m_nUndoSteps;
    }
    settings.m_bCreateBackup = m_nCreateBackup;
    settings.m_bUseAutoSave = m_nUseAutoSave;
    settings.m_nAutoSaveTime = m_nAutoSaveTime;
    settings.m_nGenerations = m_nGenerations;
    settings.m_bDontConfirmDontSave = m_bDontConfirmOnDontSaveCache != 0;
    settings.m_bUseLocalCache = m_bUseLocalCache != 0;
    settings.m_strCacheFolder = m_strLocalCacheFolder;
    settings.m_bDontConfirmSaveUpload = m_bDontConfirmSaveUpload != 0;
}

void CMainFrame::vSetProgramSettings(const CRLocalCacheSettings& settings)
{
    // The undo store keeps its limit in 16 bits.
    m_nUseUndo = settings.m_bUseUndo;
    m_nUndoSteps = static_cast<short>(settings.m_nUndoSteps);
    if (CRUndoManager* pUndo = kvmainframesettings::pActiveUndoManager()) {
        pUndo->m_bEnabled = settings.m_bUseUndo;
        pUndo->m_nMax = m_nUndoSteps;
    }
    m_nCreateBackup = settings.m_bCreateBackup;
    m_nUseAutoSave = settings.m_bUseAutoSave;
    m_nAutoSaveTime = static_cast<short>(settings.m_nAutoSaveTime);
    m_nGenerations = settings.m_nGenerations;
    m_bDontConfirmOnDontSaveCache = settings.m_bDontConfirmDontSave ? 1 : 0;
    m_bUseLocalCache = settings.m_bUseLocalCache ? 1 : 0;
    m_strLocalCacheFolder = settings.m_strCacheFolder;
    m_bDontConfirmSaveUpload = settings.m_bDontConfirmSaveUpload ? 1 : 0;
    vSetSetting(SETTING_SECTION_SECURITY, 54, settings.m_bUseUndo);
    vSetSetting(SETTING_SECTION_SECURITY, 53, m_nUndoSteps);
    vSetSetting(SETTING_SECTION_SECURITY, 51, m_nUseAutoSave);
    vSetSetting(SETTING_SECTION_SECURITY, 52, m_nAutoSaveTime);
    vSetSetting(SETTING_SECTION_SECURITY, 50, m_nCreateBackup);
    vSetSetting(SETTING_SECTION_SECURITY, 56, m_nGenerations);
    vSetSetting(SETTING_SECTION_SECURITY, 57, m_bDontConfirmOnDontSaveCache ? 1 : 0);
    vSetSetting(SETTING_SECTION_SECURITY, 58, m_bDontConfirmSaveUpload ? 1 : 0);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileInt("Directories", "UseLocalCache", m_bUseLocalCache ? 1 : 0, strIni);
    bWriteProfileString("Directories", "LocalCacheFolder", m_strLocalCacheFolder, strIni);
}

void CMainFrame::vSetToolTips(bool bOn)
{
    m_bToolTips = bOn ? 1 : 0;
    if (CKapView* pView = pGetActiveKapView())
        pView->vInitObjectTip();
}
