/*
 * Lets the user pick import files and remembers where they were. Both public functions go through
 * bChoose, which reads the last folder from the program's ini file, runs a multi-select dialog and
 * writes the folder back after OK. They differ in the fallback folder and in the result: one fills
 * the caller's array, the other returns a joined string.
 */
#include "printing/ImportSettingsFiles.h"

#include "app/KapApp.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCommDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

namespace kvimportfiles
{
enum : UINT
{
    IDS_IMPORT_TRUSSES = 62113,
    IDS_ZQP_FILTER = 62114,
    IDS_IMPORT_SETTINGS = 62186,
    IDS_KQI_FILTER = 62197,
};
constexpr int nPlacesSystem = 1;
constexpr int nPlacesDesignJobs = 5;
constexpr short nSectionFolders = 0;
constexpr short nKeyImportFolder = 4;
constexpr int nFileBuffer = 4096;

CString strLoad(UINT nId, int nMax = 0)
{
    CString s;
    s.LoadString(nId);
    return nMax > 0 ? s.Left(nMax) : s;
}

// Runs the dialog from the remembered folder; on OK the chosen paths, and
// the folder (a single file's own with its "\") is remembered.
bool bChoose(int nPlaces, LPCTSTR pszExt, UINT nFilter, UINT nTitle, LPCTSTR pszKey, const CString& strDefaultFolder,
             CWnd* pParent, CStringArray& aFiles)
{
    aFiles.RemoveAll();
    const CString strFilter = strLoad(nFilter, 255);
    CFileDialogEx dlg(nPlaces, TRUE, pszExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                      strFilter, pParent);
    // The dialog structure stores bare pointers, so the title and the folder must be named locals
    // that live until DoModal has returned.
    const CString strTitle = strCleanMenuText(strLoad(nTitle));
    dlg.m_ofn.lpstrTitle = strTitle;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    const CString strFolder = strGetProfileString("Directories", pszKey, strDefaultFolder, strIni);
    dlg.m_ofn.lpstrInitialDir = strFolder;
    dlg.m_ofn.nMaxFile = nFileBuffer;
    // Cancelling leaves before the profile write, so the folder remembered earlier is kept.
    if (dlg.DoModal() != IDOK)
        return false;
    for (void* pos = dlg.GetStartPosition(); pos != nullptr;)
        aFiles.Add(dlg.GetNextPathName(pos));
    CString strChosen = dlg.GetPathName();
    // With one file GetPathName gives the full path, which is cut to its folder here; with several
    // it already gives the folder.
    if (aFiles.GetSize() == 1)
        strChosen = strGetDirWithSlash(strChosen);
    bWriteProfileString("Directories", pszKey, strChosen, strIni);
    return aFiles.GetSize() > 0;
}
} // namespace kvimportfiles

bool bChooseZqpImportFiles(CStringArray& aFiles, CWnd* pParent)
{
    using namespace kvimportfiles;
    // The design program keeps its jobs under its own folder.
    const CString strZolFolder = strGetProfileString("ENV", "ZOL3", "", strGetZolIniPath(TRUE));
    return bChoose(nPlacesDesignJobs, "zqp", IDS_ZQP_FILTER, IDS_IMPORT_TRUSSES, "ImportZQP", strZolFolder, pParent,
                   aFiles);
}

CString* pChooseKqiImportFiles(CWnd* pParent)
{
    using namespace kvimportfiles;
    CStringArray aFiles;
    if (!bChoose(nPlacesSystem, "kqi", IDS_KQI_FILTER, IDS_IMPORT_SETTINGS, "Import",
                 strGetSetting(nSectionFolders, nKeyImportFolder), pParent, aFiles))
        return nullptr;
    CString strList;
    // Paths a.kqi and b.kqi become "a.kqi|b.kqi". Windows forbids "|" in file names, so the list
    // can be split again without doubt.
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
        strList += (i > 0 ? "|" : "") + aFiles[i];
    return new CString(strList);
}
