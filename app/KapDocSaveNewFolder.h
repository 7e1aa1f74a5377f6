// What saving a project in a new folder needs of the new-project dialog's
// answer and of the main frame's preparation around it.
#pragma once

#include "platform/afx/AfxString.h"

struct CRSaveInNewFolderRequest
{
    // The new file title and the new job folder (full path).
    CString strProjectName;
    CString strFolder;
    // When set, the root folder becomes the [Directories] "Project" setting.
    CString strRootFolder;
    bool bStoreRootFolder = false;
    bool bCopyDesignFiles = false;
    // The old job folder holds no "*.zq?" file.
    bool bNoDesignFiles = false;
    // The copy was forced by the caller: the choice is not remembered and
    // the design program's "tmp" folder stays behind.
    bool bForced = false;
    // The project's local-cache source is an archive: the new path does not
    // join the recent files.
    bool bArchiveBacked = false;
};
