// The application's road to an open project: the local project cache's
// folder of a project and the results of the cache check.
#pragma once

#include "platform/afx/AfxString.h"

class CMDIFrameWnd;

// What CKapApp::nCheckLocalCache tells its caller.
enum
{
    LOCAL_CACHE_OPEN_REQUESTED = 0,  // open the requested file
    LOCAL_CACHE_OPEN_COPY = 1,       // open the cache copy instead
    LOCAL_CACHE_ALREADY_OPEN = 2,    // don't open: the cache copy is open, the user was told
    LOCAL_CACHE_COPY_FAILED = 4,     // don't open: copying into the cache failed
};

// The project's folder in the local cache: the folder named after the job,
// unless that already caches another source; then (and whenever it exists)
// the folder named by the hash of the source folder.
CString strGetLocalCacheFolder(const CString& strSourcePath, const CString& strSourceFolder, const CString& strJobName);

struct CRLocalCacheSettings;

// The main frame's program settings with its local-cache switch and folder;
// false without a main frame.
bool bGetMainFrameCacheSettings(CRLocalCacheSettings& settings);

// Nothing opens or is made while the print preview is shown.
bool bIsPrintPreviewShown(CMDIFrameWnd* pFrame);

// A quiet command text, a test run or a folder batch: nobody is there to
// answer what an opening would ask, and a box would hold the run up.
bool bNobodyToAnswer();
