// Saving a project in a new job folder under a new name: the document takes
// the new path, the job's files follow it, optionally with the design files.
#include "app/KapDocSaveNewFolder.h"

#include "app/KapDoc.h"
#include "app/KapDocLifecyclePaths.h"
#include "app/RProjectData.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "project/ProjectArchive.h"
#include "project/SettingsResolver.h"
#include "runtime/FileHelpers.h"
#include "runtime/FindFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

namespace kvnewfolder
{
using namespace kvlifecycle;
constexpr short nSectionStatus = 3;
constexpr short nKeyCopyStelmark = 35;
// The truss text that names the order the truss belongs to.
constexpr int nOrderTextField = 19;

CString strLowerExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind('.');
    CString strExt = nDot >= 0 ? strName.Mid(nDot + 1) : CString();
    strExt.MakeLower();
    return strExt;
}

bool bIsJobFile(const CString& strName)
{
    const CString strExt = strLowerExtension(strName);
    for (const char* pszSkipped : {"zqp", "zqi", "kqp", "$$$", "__#"})
        if (strExt == pszSkipped)
            return false;
    return strName != "BrelDB_KAP.ini";
}

// Files named "<old title>.<anything>" take the new name.
CString strTargetName(const CString& strName, const CString& strOldTitle, const CString& strNewName)
{
    const CString strPrefix = strOldTitle + ".";
    if (strName.GetLength() >= strPrefix.GetLength() && strName.Left(strPrefix.GetLength()).CompareNoCase(strPrefix) == 0)
        return strNewName + strName.Mid(strOldTitle.GetLength());
    return strName;
}

void vCopyReported(const CString& strSource, const CString& strTarget, const CString& strShownName)
{
    if (!CopyFile(strSource, strTarget, FALSE))
        AfxMessageBox("Copy file error '" + strShownName + "'.", MB_OK | MB_ICONEXCLAMATION);
}

bool bHasDesignFiles(const CString& strFolder)
{
    CGFindFile find(strCombinePath(strFolder, "*.zq?"));
    return find.bIsOpen();
}
} // namespace kvnewfolder

void CKapDoc::vRenameProjectText(const CString& strOldTitle, const CString& strNewName)
{
    for (int nText : {4, 11})
        if (nText < m_asString.GetSize() && m_asString[nText] == strOldTitle)
            m_asString[nText] = strNewName;
    CRTrussAr* pTrusses = pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i)); pTruss != nullptr && pTruss->GetTextField(kvnewfolder::nOrderTextField) == strOldTitle)
            pTruss->vSetTextField(kvnewfolder::nOrderTextField, strNewName);
}

void CKapDoc::vSaveInNewFolder(const CRSaveInNewFolderRequest& request)
{
    using namespace kvnewfolder;
    const CString strOldPath = GetPathName();
    CStringArray aTempFiles;
    vListTempFiles(strOldPath, aTempFiles);
    const CString strOldFolder = strGetJobFolder();
    const CString strOldArchiveFolder = strGetArchiveSourceFolder();
    const CString strOldTitle = strGetFileTitle();
    const CString strOldArchive = strArchivePath;

    if (request.bStoreRootFolder)
        vSetSettingString(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT, request.strRootFolder);
    const bool bRearchive = (bArchiveLinked || bAutoArchiveNew) && bAskRearchive(true, strOldArchiveFolder);
    if (bRearchive)
        vSave();
    if (!request.bForced && !request.bNoDesignFiles)
        vSetSetting(nSectionStatus, nKeyCopyStelmark, request.bCopyDesignFiles ? 1 : 0);

    CString strNewPath = strCombinePath(request.strFolder, request.strProjectName + ".kqv");
    strNewPath.MakeLower();
    // The new folder gets the project itself under its new name; when that
    // package cannot be written (reported by the writer) the project stays
    // where it was, with its old texts.
    CStringArray aOldTexts;
    aOldTexts.Copy(m_asString);
    CStringArray aOldOrderTexts;
    CRTrussAr* pTrusses = pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        aOldOrderTexts.Add(pTrusses->pGetTruss(i) != nullptr ? pTrusses->pGetTruss(i)->GetTextField(nOrderTextField)
                                                             : CString());
    vRenameProjectText(strOldTitle, request.strProjectName);
    if (!bWriteViewerPackage(strNewPath))
    {
        m_asString.Copy(aOldTexts);
        for (INT_PTR i = 0; i < pTrusses->GetSize() && i < aOldOrderTexts.GetSize(); ++i)
            if (CRTruss* pTruss = pTrusses->pGetTruss(i))
                pTruss->vSetTextField(nOrderTextField, aOldOrderTexts[i]);
        return;
    }
    const BOOL bAddToRecent = request.bArchiveBacked ? FALSE : TRUE;
    SetPathName(strNewPath, bAddToRecent);

    g_bSkipQuoteExport = true;
    vSave();
    bArchiveLinked = 0;
    bAutoArchiveNew = 0;
    strArchivePath.Empty();
    SetPathName(strNewPath, bAddToRecent);

    const CString strNewFolder = request.strFolder;
    {
        CGFindFile find;
        find.vFindFirst(strCombinePath(strOldFolder, "*.*"));
        CString strName, strPath;
        while (find.bFindNext(strName, &strPath))
        {
            if (!bIsJobFile(strName))
                continue;
            const CString strTarget =
                strCombinePath(strNewFolder, strTargetName(strName, strOldTitle, request.strProjectName));
            // The old folder's package is older than the one just written.
            if (strTarget.CompareNoCase(strNewPath) != 0)
                vCopyReported(strPath, strTarget, strName);
        }
    }

    const bool bCopyDesign = request.bCopyDesignFiles && bHasDesignFiles(strOldFolder);
    const CString strNewGeneral = strCombinePath(strNewFolder, "general.zqi");
    const CString strSafetyCopy = strNewGeneral + ".tmp";
    if (bCopyDesign)
    {
        CWaitCursor wait;
        CopyFile(strCombinePath(strOldFolder, "general.zqi"), strSafetyCopy, FALSE);
        CGFindFile find;
        find.vFindFirst(strCombinePath(strOldFolder, "*.zq?"));
        CString strName, strPath;
        int nCopyUnused = -1;
        while (find.bFindNext(strName, &strPath))
        {
            if (strName.CompareNoCase("GENERAL.ZQI") != 0 && !bIsDesignFileUsed(this, strPath))
            {
                if (nCopyUnused < 0)
                    nCopyUnused = AfxMessageBox("There are truss files on disk that are not used in the project. "
                                                "Would you like to copy them as well?",
                                                MB_YESNO | MB_ICONQUESTION) == IDYES;
                if (nCopyUnused == 0)
                    continue;
            }
            vCopyReported(strPath, strCombinePath(strNewFolder, strName), strName);
        }
        const CString strOldTmp = strCombinePath(strOldFolder, "tmp");
        if (!request.bForced && bFolderExists(strOldTmp))
        {
            const CString strNewTmp = strCombinePath(strNewFolder, "tmp");
            if (!bFolderExists(strNewTmp) && !CreateDirectory(strNewTmp, nullptr))
                AfxMessageBox("Could not create folder for design result.", MB_OK | MB_ICONEXCLAMATION);
            else
            {
                CGFindFile findTmp;
                findTmp.vFindFirst(strCombinePath(strOldTmp, "*.*"));
                while (findTmp.bFindNext(strName, &strPath))
                    vCopyReported(strPath, strCombinePath(strNewTmp, strName), "TMP\\" + strName);
            }
        }
    }

    vRefreshAfterMove(aTempFiles);

    if (bCopyDesign)
    {
        if (!bSameTextFiles(strNewGeneral, strCombinePath(strOldFolder, "general.zqi")))
            CopyFile(strSafetyCopy, strNewGeneral, FALSE);
        DeleteFile(strSafetyCopy);
    }
    vUnlockProjectFile(strOldPath);
    vLockProjectFile(strNewPath);
    if (bRearchive)
        bArchiveOnClose(strOldArchiveFolder, strOldTitle, strOldArchive, true, false);
    vStampDesignProject();
}
