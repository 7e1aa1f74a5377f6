// File names of a project that need no document: temporary files, the
// website data files, file-dialog filters and folder creation. The
// document's own folders and files are members of CKapDoc.
#pragma once

#include "platform/afx/AfxString.h"

#include <memory>

class CHipWebTextBurst;
class CMissingProfileBurst;
class CSettingsFilesBurst;
class KvNamedObjectsBurst;

class CStringArray;

// "website1.dat", or "website2.dat" for the second, in the "System" folder
// of the program settings (never a package folder).
CString strGetWebsiteFile(bool bSecond);
// Every description followed by "|", the pattern and "|", then one closing
// "|"; an empty list gives an empty filter.
CString strBuildFilter(const CStringArray& aDescriptions, const CString& strPattern);
// "<temporary folder><title>.<extension>" in its short form when there is
// one; the file itself is not made.
CString strGetTempFilePath(const CString& strTitle, const CString& strExtension);
// A new empty file "kqz-....tmp" in the temporary folder; empty when none
// could be made.
CString strGetTempArchiveName();
// Removes the ".zip" and ".kqp" files beside the path's stem.
void vDeletePackageFiles(const CString& strPath);
// Makes the folder and any missing parents; a bare name makes nothing and
// failures stay silent.
void vCreateFolder(const CString& strPath);

// The "System" folder of the program settings; while a CSystemFolderBurst
// lives on this thread, the value its first ask read.
CString strGetSystemFolderSetting();

// While one lives, the "System" folder of the program settings is read once
// on this thread and that value serves every later ask: a burst over every
// truss of a house asks it several times per truss, and each read opens both
// settings files. The program never writes that setting itself, so only an
// edit from outside during the burst goes unseen until the burst ends.
// The active project's design-code file lies in that folder and is asked
// as often, and so are the hip definition files there; each that is missing
// is looked for once, and each hip series' web text is read once
// (CHipWebTextBurst). Its settings reads
// look for the design program's handler once (KvNamedObjectsBurst), and
// the settings files' paths are found once (CSettingsFilesBurst).
class CSystemFolderBurst
{
public:
    CSystemFolderBurst();
    ~CSystemFolderBurst();
    CSystemFolderBurst(const CSystemFolderBurst&) = delete;
    CSystemFolderBurst& operator=(const CSystemFolderBurst&) = delete;

private:
    std::unique_ptr<CSettingsFilesBurst> m_pSettingsFiles;
    std::unique_ptr<KvNamedObjectsBurst> m_pNamedObjects;
    std::unique_ptr<CMissingProfileBurst> m_pCodeFile;
    std::unique_ptr<CMissingProfileBurst> m_apHipFiles[2];
    std::unique_ptr<CHipWebTextBurst> m_pHipWebTexts;
};
