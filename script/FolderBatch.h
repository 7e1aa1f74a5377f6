// The folder batch of the command line: every project below a folder is
// opened in turn, all its trusses selected and handed to AutoNew+Design or
// to the cutting-list output, and the program ends after the last one.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

// Mode 0 AutoNew+Design ("t:"), 1 cutting lists for production ("tCNC:").
void vStartFolderBatch(const CString& strFolder, int nMode);
// The next project of the batch; command 33232 of the main frame.
void vBatchNextProject();
// Appends the projects of the folder, then those of its subfolders depth
// first; subfolders with a dot in their name are not searched.
void vCollectProjectFiles(const CString& strFolder, CStringArray& arList);
// The folder of a key of a test script (up to 128 characters), searched as
// above when it is not empty.
void vCollectDirectoryProjects(const CString& strSection, const CString& strKey, const CString& strScriptFile,
                               CStringArray& arList);
// Whether the batch waits for the AutoNew+Design run of its open project.
bool bBatchAwaitsRun();
// The run of the batch's open project is over, however it ended: the next
// project follows (command 33232 is posted once per project).
void vBatchRunEnded();
