// The program settings the main frame hands to the program-settings page
// and takes back from it: undo, backups, autosave and the local project
// cache.
#pragma once

#include "platform/afx/AfxString.h"

struct CRLocalCacheSettings
{
    // The defaults below, those of a program that was never set up.
    CRLocalCacheSettings() = default;

    int nUseUndo = 1;
    int nUndoSteps = 10;
    int nCreateBackup = 1;
    int nUseAutoSave = 1;
    int nAutoSaveTime = 3;
    int nGenerations = 0;
    bool bDontConfirmOnDontSaveCache = false;
    bool bUseLocalCache = false;
    CString strLocalCacheFolder = "c:\\KAP\\LocalCache";
    bool bDontConfirmSaveUpload = false;
};
