#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "mainframe/RLocalCacheSettings.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "views/KapView.h"

void CMainFrame::vGetProgramSettings(CRLocalCacheSettings& settings) const { settings = m_programSettings; }

void CMainFrame::vSetProgramSettings(const CRLocalCacheSettings& settings)
{
    m_programSettings = settings;
    // The undo store keeps its limit in 16 bits.
    m_programSettings.nUndoSteps = static_cast<short>(settings.nUndoSteps);
    vSetSetting(SETTING_SECTION_SECURITY, 54, m_programSettings.nUseUndo);
    vSetSetting(SETTING_SECTION_SECURITY, 53, m_programSettings.nUndoSteps);
    vSetSetting(SETTING_SECTION_SECURITY, 51, m_programSettings.nUseAutoSave);
    vSetSetting(SETTING_SECTION_SECURITY, 52, m_programSettings.nAutoSaveTime);
    vSetSetting(SETTING_SECTION_SECURITY, 50, m_programSettings.nCreateBackup);
    vSetSetting(SETTING_SECTION_SECURITY, 56, m_programSettings.nGenerations);
    vSetSetting(SETTING_SECTION_SECURITY, 57, m_programSettings.bDontConfirmOnDontSaveCache ? 1 : 0);
    vSetSetting(SETTING_SECTION_SECURITY, 58, m_programSettings.bDontConfirmSaveUpload ? 1 : 0);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileInt("Directories", "UseLocalCache", m_programSettings.bUseLocalCache ? 1 : 0, strIni);
    bWriteProfileString("Directories", "LocalCacheFolder", m_programSettings.strLocalCacheFolder, strIni);
}

void CMainFrame::vSetToolTips(bool bOn)
{
    m_bToolTips = bOn ? 1 : 0;
    if (CKapView* pView = pGetActiveKapView())
        pView->vInitObjectTip();
}
