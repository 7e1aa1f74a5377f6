// The document's side of project archives: its link to the archive it is
// written back to, and "Save as archive file", which packs the saved job
// folder into an archive, linked to the project or as a separate copy.
#include "app/KapDoc.h"

#include "dialogs/FileDialogEx.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/ProjectArchive.h"
#include "runtime/Folders.h"

#include <vector>

namespace kvdocarchive {

enum : UINT
{
    IDS_LINK_QUESTION = 63891,
    IDS_ARCHIVE_FILTER = 63874,
};
// Archives are kept with the archive places of the file dialogs.
const int nArchivePlaces = 4;

CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// A name the user typed without an archive extension becomes a ".kqz".
CString strWithArchiveExtension(const CString& strPath)
{
    const CString strExtension = strPath.Right(4);
    if (strExtension.CompareNoCase(".kqz") == 0 || strExtension.CompareNoCase(".zip") == 0)
        return strPath;
    return strPath + ".kqz";
}

} // namespace kvdocarchive

void CKapDoc::vSetArchiveLink(const CString& strPath)
{
    bArchiveLinked = 1;
    strArchivePath = strPath;
}

CString CKapDoc::strGetArchiveSourceFolder() const
{
    // The files a package was unpacked to are the program's working copy,
    // older than the package after every save, and read back they would
    // give a project that can no longer be edited: an archive holds the
    // package itself, in its folder, and opens as the package again. Only a
    // folder that is the project's own is packed whole: one named after the
    // project, as a new project's, or the one its archive was unpacked to.
    // A package that lies loose among other files (a download folder, a
    // home folder) is archived as its working copy, never with all its
    // neighbours.
    const CString strPath = GetPathName();
    const int nSlash = strPath.ReverseFind('\\');
    if (nSlash <= 0 || strPath.Right(4).CompareNoCase(".kqv") != 0)
        return strGetJobFolder();
    const CString strFolder = strPath.Left(nSlash);
    const CString strFolderName = strFolder.Mid(strFolder.ReverseFind('\\') + 1);
    CString strArchiveTitle = strArchivePath.Mid(strArchivePath.ReverseFind('\\') + 1);
    if (const int nDot = strArchiveTitle.ReverseFind('.'); nDot >= 0)
        strArchiveTitle = strArchiveTitle.Left(nDot);
    if (strFolderName.CompareNoCase(strGetFileTitle()) == 0 ||
        (bArchiveLinked && strFolderName.CompareNoCase(strArchiveTitle) == 0))
        return strFolder;
    return strGetJobFolder();
}

void CKapDoc::OnFileSaveArchive()
{
    using namespace kvdocarchive;
    OnFileSave();
    const CString strFolder = strGetArchiveSourceFolder();
    const CString strTitle = strGetFileTitle();

    CString strPath;
    bool bLink = true;
    if (bArchiveLinked || bAutoArchiveNew) {
        strPath = strArchivePath;
    } else if (AfxMessageBox(strText(IDS_LINK_QUESTION), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        bLink = false;
        CFileDialogEx dlg(nArchivePlaces, FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          strText(IDS_ARCHIVE_FILTER), AfxGetMainWnd());
        std::vector<char> aName(4096, '\0');
        dlg.m_ofn.lpstrFile = aName.data();
        dlg.m_ofn.nMaxFile = DWORD(aName.size());
        dlg.m_ofn.nFilterIndex = 1;
        const CString strDump = strGetArchiveDumpFolder();
        dlg.m_ofn.lpstrInitialDir = strDump;
        if (dlg.DoModal() != IDOK)
            return;
        strPath = strWithArchiveExtension(dlg.GetPathName());
        vSetArchiveDumpFolder(strPath.Left(strPath.ReverseFind('\\')));
    }
    // The link goes to this project even when another window is active.
    CForcedDocScope scope(this);
    bArchiveOnClose(strFolder, strTitle, strPath, true, bLink);
}
