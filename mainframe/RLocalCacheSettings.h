// The program settings the main frame hands to the program-settings page
// and takes back from it: undo, backups, autosave and the local project
// cache.
#pragma once

#include "platform/afx/AfxString.h"

struct CRLocalCacheSettings
{
    // The defaults below, those of a program that was never set up.
    CRLocalCacheSettings() = default;

    int m_bUseUndo = 1;
    int m_nUndoSteps = 10;
    int m_bCreateBackup = 1;
    int m_bUseAutoSave = 1;
    int m_nAutoSaveTime = 3;
    int m_nGenerations = 0;
    bool m_bDontConfirmDontSave = false;
    bool m_bUseLocalCache = false;
    CString m_strCacheFolder = "c:\\KAP\\LocalCache";
    bool m_bDontConfirmSaveUpload = false;
};
