#include "dialogs/RPrefProg.h"

#include "dialogs/VersionTable.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLocalCacheSettings.h"
#include "platform/afx/ui/AfxWin.h"

// The page has no template of its own: it is never shown.
IMPLEMENT_DYNAMIC(CRPrefProg, CPropertyPage)

CRPrefProg::CRPrefProg() : CRPropPage(0) { vGetVersionIds(m_arVersionIds); }

static CMainFrame* pGetPrefProgFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }

void CRPrefProg::vLoad()
{
    if (CMainFrame* pFrame = pGetPrefProgFrame()) {
        CRLocalCacheSettings settings;
        pFrame->vGetProgramSettings(settings);
        m_nUndoActive = settings.m_bUseUndo;
        m_nUndoSteps = settings.m_nUndoSteps;
        m_nBackup = settings.m_bCreateBackup;
        m_nAutoSave = settings.m_bUseAutoSave;
        m_nInterval = settings.m_nAutoSaveTime;
        m_nGenerations = settings.m_nGenerations;
        m_nDontConfirmOnDontSaveCache = settings.m_bDontConfirmDontSave ? 1 : 0;
        m_nUseLocalCache = settings.m_bUseLocalCache ? 1 : 0;
        m_strLocalCacheFolder = settings.m_strCacheFolder;
        m_nDontConfirmSaveUpload = settings.m_bDontConfirmSaveUpload ? 1 : 0;
    }
    const int nVersion = nGetSaveInVersion();
    m_nSaveInIndex = 0;
    for (int i = 0; i < m_arVersionIds.GetSize(); ++i)
        if (m_arVersionIds[i] == nVersion) {
            m_nSaveInIndex = i;
            break;
        }
}

void CRPrefProg::vStore()
{
    if (CMainFrame* pFrame = pGetPrefProgFrame()) {
        CRLocalCacheSettings settings;
        settings.m_bUseUndo = m_nUndoActive;
        settings.m_nUndoSteps = m_nUndoSteps;
        settings.m_bCreateBackup = m_nBackup;
        settings.m_bUseAutoSave = m_nAutoSave;
        settings.m_nAutoSaveTime = m_nInterval;
        settings.m_nGenerations = m_nGenerations;
        settings.m_bDontConfirmDontSave = m_nDontConfirmOnDontSaveCache == 1;
        settings.m_bUseLocalCache = m_nUseLocalCache == 1;
        settings.m_strCacheFolder = m_strLocalCacheFolder;
        settings.m_bDontConfirmSaveUpload = m_nDontConfirmSaveUpload == 1;
        pFrame->vSetProgramSettings(settings);
    }
    const int nIndex = m_nSaveInIndex >= 0 && m_nSaveInIndex < m_arVersionIds.GetSize() ? m_nSaveInIndex : 0;
    vSetSaveInVersion(m_arVersionIds.GetSize() > 0 ? m_arVersionIds[nIndex] : 0);
    vShowSaveInVersion();
}
