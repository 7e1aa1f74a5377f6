// Project archives: a whole project folder packed into one zip file
// (".kqz"; ".zip" is accepted when opening), unpacked again into a folder
// named after the project, with a backup of the opened archive, and
// written back when a linked project is closed. The folder templates and
// choices live in section "OpenArchive" of the application INI.
#pragma once

#include "platform/afx/AfxString.h"

class CKapDoc;

// The raw folder templates ("%j" the job folder, "%f" the project name)
// with their defaults: the job folder, the archive folder, and "Backup"
// beside the job folder.
CString strGetUnpackFolder();
CString strGetOpenArchiveFolder();
CString strGetBackupFolder();
// Every "%f" becomes the project name, then every "%j" the job folder.
CString strResolveArchiveTemplate(const CString& strTemplate, const CString& strName);
// Folder texts are stored and compared without their trailing backslashes.
CString strWithoutTrailingBackslashes(CString str);

// Unpacks the archive into its project folder, keeps a backup, opens the
// project file found there and links the document to the archive. The two
// confirmations ("ConfirmFolderName", "ConfirmProjectName") are asked only
// for an archive handed over by another application. Null when the user
// cancelled, something failed (the user was told) or the opener refused
// the project; what was unpacked, backed up or removed by then stays.
CKapDoc* bOpenProjectArchive(const CString& strArchive, bool bFromOtherApplication);
// Opens the project an archive holds as a copy in the local project cache
// whose source is the archive, so that closing it packs the work back into
// that archive. The archive is unpacked into a folder of its own first and
// handed to the open road with the archive as the source; that folder goes
// once the cache holds its copy. Null when something failed (the user was
// told) or the open road refused the project; the archive stays as it was.
CKapDoc* pOpenArchiveThroughCache(const CString& strArchive);
// The project an unpacked archive holds: the project file named after the
// project, else the first project file of the folder, else the viewer
// package named so, else the first package. Empty when there is none.
CString strFindArchiveProject(const CString& strFolder, const CString& strName);

// Packs a project folder with its design results into an archive: the
// linked archive, the one given, or the default one of the archive folder
// (see the implementation for the choice), optionally removing the project
// folder afterwards. False only when a linked archive is not to be
// rewritten by the settings.
bool bArchiveOnClose(CString strFolder, const CString& strName, const CString& strArchivePath, bool bReport,
                     bool bLink);

// Every file of the folder and its subfolders, named relative to it, but
// never the lock files and, unless asked, not the "tmp" subfolder of
// design results. An empty or missing folder writes nothing and succeeds.
// lpszAlsoExclude names one more file to leave out (the archive itself
// when it lies in the folder). A failure has been shown to the user.
bool bPackFolder(const CString& strArchive, const CString& strFolder, bool bIncludeDesignResults,
                 bool bRemoveExisting, LPCTSTR lpszAlsoExclude = nullptr);
// The same packing for callers that tell the user themselves with their
// own message: nothing is shown here. With bLeaveOutWorkFolder the "tmp"
// subfolder of design results stays out.
bool bZipProjectFolder(const CString& strArchive, const CString& strFolder, bool bLeaveOutWorkFolder,
                       bool bRemoveExisting);
// Extracts every entry below the folder, which is made when missing; nFlag
// replaces files that exist. An archive with an entry that would land
// outside the folder is refused as a whole (the user is told) and nothing
// is written. *pbTooLarge, when given, tells an archive refused because its
// files would unpack to more than the unpack limit. *pstrWhy, when given,
// receives what the user is to be told besides the failure: the limit the
// archive would pass, or the system's reason the folder could not take its
// files; empty for a damaged archive.
bool bUnpackArchive(const CString& strArchive, const CString& strFolder, int nFlag, bool* pbTooLarge = nullptr,
                    CString* pstrWhy = nullptr);
// The folder and everything in it, for good.
bool bDeleteFolder(const CString& strFolder);
// The folder and then each parent while it is empty (a missing one is
// passed over); never the root of the path.
void vRemoveEmptyFolders(const CString& strFolder);
