/*
 * Carries program settings between the main frame and plain members, with vLoad reading and vStore
 * writing. The constructor fills the version list that both use to turn the save-in version into
 * an index and back. vStore sends all of its members to the frame, so without a preceding vLoad
 * the member defaults would replace the user's settings.
 */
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
        m_nUndoActive = settings.nUseUndo;
        m_nUndoSteps = settings.nUndoSteps;
        m_nBackup = settings.nCreateBackup;
        m_nAutoSave = settings.nUseAutoSave;
        m_nInterval = settings.nAutoSaveTime;
        m_nGenerations = settings.nGenerations;
        m_nDontConfirmOnDontSaveCache = settings.bDontConfirmOnDontSaveCache ? 1 : 0;
        m_nUseLocalCache = settings.bUseLocalCache ? 1 : 0;
        m_strLocalCacheFolder = settings.strLocalCacheFolder;
        m_nDontConfirmSaveUpload = settings.bDontConfirmSaveUpload ? 1 : 0;
    }
    const int nVersion = nGetSaveInVersion();
    // Index 0 stands when the version is not in the list; among equal ids the first one wins.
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
        // Starts from a fresh object, not from the frame's present settings, so a field added to
        // the class has to be copied here as well as in vLoad.
        CRLocalCacheSettings settings;
        settings.nUseUndo = m_nUndoActive;
        settings.nUndoSteps = m_nUndoSteps;
        settings.nCreateBackup = m_nBackup;
        settings.nUseAutoSave = m_nAutoSave;
        settings.nAutoSaveTime = m_nInterval;
        settings.nGenerations = m_nGenerations;
        settings.bDontConfirmOnDontSaveCache = m_nDontConfirmOnDontSaveCache == 1;
        settings.bUseLocalCache = m_nUseLocalCache == 1;
        settings.strLocalCacheFolder = m_strLocalCacheFolder;
        settings.bDontConfirmSaveUpload = m_nDontConfirmSaveUpload == 1;
        pFrame->vSetProgramSettings(settings);
    }
    // An index outside the list is replaced by 0, and an empty list stores version 0 without
    // touching the array.
    const int nIndex = m_nSaveInIndex >= 0 && m_nSaveInIndex < m_arVersionIds.GetSize() ? m_nSaveInIndex : 0;
    vSetSaveInVersion(m_arVersionIds.GetSize() > 0 ? m_arVersionIds[nIndex] : 0);
    vShowSaveInVersion();
}
