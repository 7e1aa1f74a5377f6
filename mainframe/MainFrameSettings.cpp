/*
 * Copies the program settings between the frame's members and a CRLocalCacheSettings, and on the
 * way in also stores them in the numbered settings and the application INI file. While a project
 * is active its undo manager takes part: its values win when the settings are read, and it
 * receives the new ones when they are set. The tooltip switch is separate and is kept here only in
 * the frame member, not stored.
 */
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "app/KapAppOpen.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "project/ProjectArchive.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

namespace kvmainframesettings
{
// Null when no project is active, so callers must test the result before use.
CRUndoManager* pActiveUndoManager()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetUndoManager() : nullptr;
}
} // namespace kvmainframesettings

void CMainFrame::vGetProgramSettings(CRLocalCacheSettings& settings) const
{
    // With a project active the undo values come from its manager, which may differ from the
    // frame's members; those serve only when there is no manager.
    if (const CRUndoManager* pUndo = kvmainframesettings::pActiveUndoManager()) {
        settings.nUseUndo = pUndo->m_bEnabled;
        settings.nUndoSteps = pUndo->m_nMax;
    } else {
        settings.nUseUndo = m_nUseUndo;
        settings.nUndoSteps = m_nUndoSteps;
    }
    settings.nCreateBackup = m_nCreateBackup;
    settings.nUseAutoSave = m_nUseAutoSave;
    settings.nAutoSaveTime = m_nAutoSaveTime;
    settings.nGenerations = m_nGenerations;
    settings.bDontConfirmOnDontSaveCache = m_bDontConfirmOnDontSaveCache != 0;
    settings.bUseLocalCache = m_bUseLocalCache != 0;
    settings.strLocalCacheFolder = m_strLocalCacheFolder;
    settings.bDontConfirmSaveUpload = m_bDontConfirmSaveUpload != 0;
}

void CMainFrame::vSetProgramSettings(const CRLocalCacheSettings& settings)
{
    // The undo store keeps its limit in 16 bits.
    m_nUseUndo = settings.nUseUndo;
    // Only values up to 32767 carry through the cast. The undo manager and the stored setting
    // below both take this narrowed member, not the caller's number, so the three agree.
    m_nUndoSteps = static_cast<short>(settings.nUndoSteps);
    // Only the active project's manager is changed here; other open projects keep their limits.
    if (CRUndoManager* pUndo = kvmainframesettings::pActiveUndoManager()) {
        pUndo->m_bEnabled = settings.nUseUndo;
        pUndo->m_nMax = m_nUndoSteps;
    }
    m_nCreateBackup = settings.nCreateBackup;
    m_nUseAutoSave = settings.nUseAutoSave;
    m_nAutoSaveTime = static_cast<short>(settings.nAutoSaveTime);
    m_nGenerations = settings.nGenerations;
    m_bDontConfirmOnDontSaveCache = settings.bDontConfirmOnDontSaveCache ? 1 : 0;
    m_bUseLocalCache = settings.bUseLocalCache ? 1 : 0;
    m_strLocalCacheFolder = settings.strLocalCacheFolder;
    m_bDontConfirmSaveUpload = settings.bDontConfirmSaveUpload ? 1 : 0;
    vSetSetting(SETTING_SECTION_SECURITY, 54, settings.nUseUndo);
    vSetSetting(SETTING_SECTION_SECURITY, 53, m_nUndoSteps);
    vSetSetting(SETTING_SECTION_SECURITY, 51, m_nUseAutoSave);
    vSetSetting(SETTING_SECTION_SECURITY, 52, m_nAutoSaveTime);
    vSetSetting(SETTING_SECTION_SECURITY, 50, m_nCreateBackup);
    vSetSetting(SETTING_SECTION_SECURITY, 56, m_nGenerations);
    vSetSetting(SETTING_SECTION_SECURITY, 57, m_bDontConfirmOnDontSaveCache ? 1 : 0);
    vSetSetting(SETTING_SECTION_SECURITY, 58, m_bDontConfirmSaveUpload ? 1 : 0);
    // The two local-cache values go to the INI file's "Directories" section by name, not to the
    // numbered settings above.
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileInt("Directories", "UseLocalCache", m_bUseLocalCache ? 1 : 0, strIni);
    bWriteProfileString("Directories", "LocalCacheFolder", m_strLocalCacheFolder, strIni);
}

void CMainFrame::vSetToolTips(bool bOn)
{
    m_bToolTips = bOn ? 1 : 0;
    // The active view is told on switching off as well as on.
    if (CKapView* pView = pGetActiveKapView())
        pView->vInitObjectTip();
}
