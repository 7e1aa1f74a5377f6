// The program's undo, backup, autosave and local-cache settings and the
// save-in version, carried through a run of the roof preference sheet. The
// sheet holds the page but never shows it.
#pragma once

#include "dialogs/RPropPage.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CRPrefProg : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefProg)
public:
    CRPrefProg();

    // From the main frame's settings (when there is one) and the program's
    // save-in version.
    void vLoad();
    // Back to the main frame (when there is one); the save-in version is
    // written and shown again.
    void vStore();

    int m_nUndoActive = 0;
    int m_nUndoSteps = 0;
    int m_nBackup = 0;
    int m_nAutoSave = 0;
    int m_nInterval = 0;
    int m_nSaveInIndex = 0;
    int m_nGenerations = 5;
    int m_nDontConfirmOnDontSaveCache = 0;
    int m_nUseLocalCache = 0;
    CString m_strLocalCacheFolder;
    int m_nDontConfirmSaveUpload = 0;
    CArray<int, int> m_arVersionIds;
};
