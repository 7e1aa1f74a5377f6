// The program's working folders and files: the job and archive folders, the
// folder offered for unpacking archives, the DXF conversion settings and the
// viewer edition's output file.
#pragma once

#include "platform/afx/AfxString.h"

// Setting "Project" of section "Directories" ("c:\kap\job\" unless set).
CString strGetJobFolder();
// Key "Archive" of section "Directories" of the application INI, else the
// job folder; environment variables expanded.
CString strGetArchiveFolder();
// Key "ArchiveDump" as stored, else the archive folder.
CString strGetArchiveDumpFolder();
void vSetArchiveDumpFolder(const CString& strFolder);
// "kap_conv.ini" in the program folder (setting "Exe").
CString strGetConvIniPath();

// The viewer output file of a document of the given file title and job
// folder (the active document's, with the document's own queries): the
// folder pattern "OutputPath" and file pattern "OutputFile" of section
// "Viewer" with %f the title, %p the job folder, "*" dropped and any other
// "%" the title; ".kqv" appended unless there.
CString strGetOutputFile(const CString& strFileTitle, const CString& strJobFolder);
// The same for the active document; without one, title and folder are empty.
CString strGetOutputFile();
