// The viewer package: one zip archive that carries a project to the viewer
// edition with its design files stripped of prices, the sheet files, the
// textures of the 3D view and, on request, the trusses' PDF files.
#include "app/KapDoc.h"
#include "app/KapDocLifecyclePaths.h"
#include "app/ViewerPackage.h"
#include "printing/PathHelpers.h"
#include "app/ProjectFolders.h"
#include "app/RProjectData.h"
#include "core/RObAr.h"
#include "designlink/RSignatures.h"
#include "project/RLayers.h"

#include "dialogs/RViewerSettingsDlg.h"
#include "drawing/RShowMode.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinWriteGuard.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofSurface.h"
#include "runtime/Profile.h"
#include "runtime/WriteLeftovers.h"
#include "runtime/ZipFile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/CollectSurfaces.h"
#include "views/KapView.h"
#include "walls/RWallType.h"

#include "app/KapApp.h"

namespace kvviewerpkg
{
enum : UINT
{
    IDS_PACKAGE_ERROR = 62031,
};

// The program's own text for a package that was not made, then which file
// failed and the system's reason for it.
void vReportFailure(const CString& strWhy)
{
    CString strText;
    strText.LoadString(IDS_PACKAGE_ERROR);
    if (!strWhy.IsEmpty())
        strText += "\n" + strWhy;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

CString strWithSlash(const CString& strFolder)
{
    return strFolder.IsEmpty() || strFolder.Right(1) == "\\" ? strFolder : strFolder + "\\";
}

void vAddDistinct(CStringArray& aNames, const CString& strName)
{
    if (strName.IsEmpty())
        return;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        if (aNames[i] == strName)
            return;
    aNames.Add(strName);
}

CString strFileName(const CString& strPath)
{
    const int nAt = strPath.ReverseFind('\\');
    return nAt >= 0 ? strPath.Mid(nAt + 1) : strPath;
}

// One package in the making. It is built under a name of its own beside the
// old package and takes its place only when every step went through and it
// holds every entry it is meant to; the first failure stops it.
struct CRPackageRun
{
    CString strPackage;     // the package the user knows, named in messages
    CString strNew;         // the package while it is built
    CStringArray aExpected; // the entries it must hold
    CStringArray aMissing;  // program files it should carry that are not there
    CString strWhy;         // the first failure
    bool bTold = false;     // a failure whose step told the user itself

    bool bFailed() const { return bTold || !strWhy.IsEmpty(); }
    void vFail(const CString& strReason)
    {
        if (!bFailed())
            strWhy = strReason;
    }
};

// One zip step into the new package: entries (names or patterns) relative
// to the base folder.
bool bZipAdd(CRPackageRun& run, bool bDeleteFirst, const CString& strBase, const CStringArray& aEntries)
{
    if (run.bFailed())
        return false;
    CGZipFile zip;
    zip.m_strArchive = run.strNew;
    zip.m_bDeleteFirst = bDeleteFirst ? 1 : 0;
    zip.m_bRecurse = 0;
    zip.m_strBaseFolder = strBase;
    zip.m_arAdd.Copy(aEntries);
    CString strWhy;
    if (zip.bZip(strWhy, run.strPackage))
        return true;
    run.vFail(strWhy);
    return false;
}

// The names that exist in the folder go into the package and must be found
// in it; the others are program files this installation lacks, told to the
// user after the package is made without them.
void vSplitPresent(CRPackageRun& run, const CString& strFolder, const CStringArray& aNames, CStringArray& aPresent)
{
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        const CString strFile = strWithSlash(strFolder) + aNames[i];
        if (PathFileExists(strFile))
            aPresent.Add(aNames[i]);
        else
            run.aMissing.Add(strFile);
    }
}

bool bZipExpected(CRPackageRun& run, const CString& strBase, const CStringArray& aNames)
{
    if (aNames.GetSize() == 0)
        return !run.bFailed();
    if (!bZipAdd(run, false, strBase, aNames))
        return false;
    run.aExpected.Append(aNames);
    return true;
}

// The files (not folders) of the folder that match the pattern.
void vListMatchingFiles(const CString& strFolder, LPCTSTR pszPattern, CStringArray& aNames)
{
    WIN32_FIND_DATA fd{};
    HANDLE h = FindFirstFile(strWithSlash(strFolder) + pszPattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            aNames.Add(fd.cFileName);
    while (FindNextFile(h, &fd));
    FindClose(h);
}

// The copy loses what the receiver must not see: the prices. A name copied
// before in this package adds nothing; a copy or a stripping that cannot be
// written stops the package, so it never goes without a design file.
bool bCopyStripped(CRPackageRun& run, const CString& strSource, const CString& strFolder, CStringArray& aCopied)
{
    if (run.bFailed())
        return false;
    const CString strTarget = strFolder + strFileName(strSource);
    if (PathFileExists(strTarget))
        return true;
    if (!CopyFile(strSource, strTarget, TRUE))
    {
        run.vFail(CFileException::KvMessageForLastError(PathFileExists(strSource) ? strTarget : strSource));
        return false;
    }
    for (LPCTSTR pszSection : {"Price", "Price_Ladder", "Profit"})
        if (!WritePrivateProfileStringThreadSafe(pszSection, nullptr, nullptr, strTarget))
        {
            run.vFail(CFileException::KvMessageForLastError(strTarget));
            return false;
        }
    aCopied.Add(strFileName(strTarget));
    return true;
}

void vAddPricelessDesignFiles(CRPackageRun& run, CKapDoc* pDoc, const CString& strExport)
{
    vCreateFolder(strExport);
    if (!PathFileExists(strExport))
    {
        run.vFail(CFileException::KvMessageForLastError(strExport));
        return;
    }
    CStringArray aCopied;
    CRTrussAr* pTrusses = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize() && !run.bFailed(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(pTrusses->GetAt(i));
        if (pTruss == nullptr || !pTruss->bDesignFileExists(pDoc))
            continue;
        const CString strDesign = pTruss->GetDesignFileName(pDoc);
        bCopyStripped(run, strDesign, strExport, aCopied);
        const CString strMark = pTruss->GetMarkDesignFileName(pDoc);
        if (strMark.CompareNoCase(strDesign) != 0 && PathFileExists(strMark))
            bCopyStripped(run, strMark, strExport, aCopied);
    }
    if (!run.bFailed() && aCopied.GetSize() > 0)
    {
        CStringArray aEntries;
        aEntries.Add("*.zqi");
        if (bZipAdd(run, false, strExport, aEntries))
            run.aExpected.Append(aCopied);
    }
    // The stripped copies are only the package's; none stays for the next steps.
    vDeleteFolder(strExport);
}

// This save's package in the making and the zip library's own temporary
// files of it.
void vDeleteLeftovers(const CString& strNew)
{
    const CString strFolder = strGetDirWithSlash(strNew);
    WIN32_FIND_DATA fd{};
    HANDLE h = FindFirstFile(strNew + "*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    CStringArray aNames;
    do
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            aNames.Add(fd.cFileName);
    while (FindNextFile(h, &fd));
    FindClose(h);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        DeleteFile(strFolder + aNames[i]);
}

// The finished package holds every entry it is meant to, its bytes are on
// the disk, and only then does it take the old package's place.
bool bPutInPlace(CRPackageRun& run)
{
    if (run.bFailed())
        return false;
    CStringArray aHeld;
    if (!bListArchive(run.strNew, aHeld))
    {
        run.vFail(CFileException::KvMessageFor(ERROR_WRITE_FAULT, run.strPackage));
        return false;
    }
    for (INT_PTR i = 0; i < run.aExpected.GetSize(); ++i)
    {
        bool bHeld = false;
        for (INT_PTR k = 0; k < aHeld.GetSize() && !bHeld; ++k)
            bHeld = aHeld[k].CompareNoCase(run.aExpected[i]) == 0;
        if (!bHeld)
        {
            CString strWhy;
            strWhy.Format("%s was not made whole: %s is missing from it.", (LPCTSTR)run.strPackage,
                          (LPCTSTR)run.aExpected[i]);
            run.vFail(strWhy);
            return false;
        }
    }
    HANDLE h = CreateFile(run.strNew, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool bSynced = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
    const DWORD dwError = GetLastError();
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    SetLastError(dwError);
    if (!bSynced || !KvReplaceFileWith(run.strPackage, run.strNew))
    {
        run.vFail(CFileException::KvMessageForLastError(run.strPackage));
        return false;
    }
    return true;
}
} // namespace kvviewerpkg

void vListTextureFiles(CKapDoc* pDoc, CStringArray& aNames)
{
    for (int n : {4, 5, 6, 8, 7, 16, 10, 11, 13, 14, 15, 20, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
        kvviewerpkg::vAddDistinct(aNames, pDoc->strGetCommonText(n));
    if (CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr())
        for (INT_PTR i = 0; i < pTypes->GetSize(); ++i)
            if (auto* pType = dynamic_cast<CRWallType*>(pTypes->GetAt(i)))
                kvviewerpkg::vAddDistinct(aNames, pType->strGetTexture());
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]); pSurface != nullptr && pSurface->m_bTextured)
            kvviewerpkg::vAddDistinct(aNames, pSurface->m_strTexture);
    for (LPCTSTR pszName : {"plate01.bmp", "plate02.bmp", "plate03.bmp", "plate04.bmp", "plywood.bmp"})
        kvviewerpkg::vAddDistinct(aNames, pszName);
}

void vListPrintFormFiles(CKapDoc* pDoc, CStringArray& aNames)
{
    const CRPrint& print = pDoc->pGetProjectData()->m_print;
    kvviewerpkg::vAddDistinct(aNames, print.GetText(0));
    kvviewerpkg::vAddDistinct(aNames, print.GetText(2));
    kvviewerpkg::vAddDistinct(aNames, print.strFrameFile);
    kvviewerpkg::vAddDistinct(aNames, kvviewerpkg::strFileName(pDoc->strGetLanguageFile()));
}

namespace kvviewerpkg
{
// Program files the package carries, from one of the program's folders:
// those present go in, the others are named to the user afterwards.
void vAddProgramFiles(CRPackageRun& run, short nFolderKey, const CStringArray& aNames)
{
    const CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, nFolderKey);
    CStringArray aPresent;
    vSplitPresent(run, strFolder, aNames, aPresent);
    bZipExpected(run, strFolder, aPresent);
}

// The bitmaps the 3D view needs, from the program folder.
void vAddTextureFiles(CRPackageRun& run, CKapDoc* pDoc)
{
    CStringArray aNames;
    vListTextureFiles(pDoc, aNames);
    vAddProgramFiles(run, SETTING_KEY_EXE, aNames);
}

// The drawing-sheet forms and the print language file, from the system folder.
void vAddPrintFormFiles(CRPackageRun& run, CKapDoc* pDoc)
{
    CStringArray aNames;
    vListPrintFormFiles(pDoc, aNames);
    vAddProgramFiles(run, SETTING_KEY_SYSTEM, aNames);
}

// The trusses' PDF files the folder holds, once per design.
void vAddTrussPdfFiles(CRPackageRun& run, const CString& strPdfFolder, CKapDoc* pDoc)
{
    CStringArray aFiles, aNames;
    pDoc->vGetTrussPdfFiles(strPdfFolder, aFiles, nullptr, nullptr);
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
        aNames.Add(strFileName(aFiles[i]));
    if (aFiles.GetSize() > 0)
        bZipExpected(run, strGetDirWithSlash(aFiles[0]), aNames);
}
} // namespace kvviewerpkg

void CKapDoc::vGetTrussPdfFiles(const CString& strFolder, CStringArray& aFiles, int* pnFound, int* pnDesigned)
{
    int nFound = 0, nDesigned = 0;
    const CString strBase = kvviewerpkg::strWithSlash(strFolder);
    CStringArray aSeen;
    CRTrussAr* pTrusses = pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(pTrusses->GetAt(i));
        if (pTruss == nullptr)
            continue;
        bool bSeen = false;
        for (INT_PTR j = 0; j < aSeen.GetSize() && !bSeen; ++j)
            bSeen = aSeen[j] == pTruss->m_strDesignName;
        if (bSeen)
            continue;
        aSeen.Add(pTruss->m_strDesignName);
        if (!pTruss->bHasDesignFile())
            continue;
        ++nDesigned;
        CString strPdf = strBase + pTruss->m_strDesignName + ".pdf";
        if (!PathFileExists(strPdf))
            strPdf = strBase + pTruss->m_strMark + ".pdf";
        if (bAddExistingFile(strPdf, aFiles))
            ++nFound;
    }
    if (pnFound != nullptr)
        *pnFound = nFound;
    if (pnDesigned != nullptr)
        *pnDesigned = nDesigned;
}

void vGetViewerPackageFacts(CKapDoc* pDoc, CRViewerPackageFacts& facts)
{
    facts = CRViewerPackageFacts();
    if (pDoc == nullptr)
        return;
    facts.bNoBackground = !pDoc->bHasBackground();
    CUIntArray aIds;
    pDoc->pGetLayers()->vGetBackgroundIds(aIds);
    facts.nBackgroundLayers = int(aIds.GetSize());
    aIds.RemoveAll();
    pDoc->pGetLayers()->vGetLayerIds(aIds);
    facts.nNormalLayers = int(aIds.GetSize());
}

void CKapDoc::vExportViewerPackage(const CString& strPath)
{
    CKapView* pView = pGetActiveKapView();
    CRShowMode saved;
    if (pView != nullptr)
        saved = pView->showMode;
    CRViewerSettingsDlg dlg;
    if (dlg.DoModal() == IDOK)
        vWriteViewerPackage(strPath, dlg.m_bIncludeBackground != 0, dlg.m_bAllowLayerEditing != 0,
                            dlg.m_bAttachPdf != 0 ? dlg.m_strPdfFolder : CString());
    if (pView != nullptr)
        pView->showMode = saved;
}

bool bWriteProjectFileCopy(CKapDoc* pDoc, const CString& strPath, CString& strWhy)
{
    try
    {
        CFile file;
        CFileException error;
        if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite, &error))
        {
            strWhy = CFileException::KvMessageFor(error.m_lOsError, strPath);
            return false;
        }
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = pDoc;
        pDoc->Serialize(ar);
        // The writer has told the user why.
        if (pDoc->bSerializeFailed())
        {
            ar.Abort();
            file.Abort();
            strWhy.Empty();
            return false;
        }
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        strWhy = CFileException::KvMessageOf(e, strPath);
        e->Delete();
        return false;
    }
    return true;
}

bool bWriteProjectFileCopy(CKapDoc* pDoc, const CString& strPath)
{
    CString strWhy;
    if (bWriteProjectFileCopy(pDoc, strPath, strWhy))
        return true;
    if (!strWhy.IsEmpty())
        kvviewerpkg::vReportFailure(strWhy);
    return false;
}

bool CKapDoc::bWriteViewerPackage(const CString& strPath)
{
    const CRProjectData* pData = pGetProjectData();
    return bWriteViewerPackage(strPath, pData->m_bBackground != 0, pData->m_bUseLayers != 0, CString());
}

void CKapDoc::vWriteViewerPackage(const CString& strPath, bool bBackground, bool bLayerEditing,
                                  const CString& strPdfFolder)
{
    bWriteViewerPackage(strPath, bBackground, bLayerEditing, strPdfFolder);
}

bool CKapDoc::bWriteViewerPackage(const CString& strPath, bool bBackground, bool bLayerEditing,
                                  const CString& strPdfFolder)
{
    using namespace kvviewerpkg;
    CWaitCursor wait;
    CRPackageRun run;
    run.strPackage = strPath;
    run.strNew = strInTheMakingName(strPath, "part");
    {
        // A request to end the program waits for the package to be in place
        // or given up.
        KvWholeSaveScope whole;
        vBuildViewerPackage(run, bBackground, bLayerEditing, strPdfFolder);
        if (run.bFailed())
            vDeleteLeftovers(run.strNew);
    }
    if (run.bFailed())
    {
        if (!run.bTold)
            vReportFailure(run.strWhy);
        return false;
    }
    // A program file this installation lacks leaves the package without it;
    // the user learns which.
    if (run.aMissing.GetSize() > 0)
    {
        CString strWhy;
        for (INT_PTR i = 0; i < run.aMissing.GetSize(); ++i)
            strWhy += (i > 0 ? "\n" : "") + CFileException::KvMessageFor(ERROR_FILE_NOT_FOUND, run.aMissing[i]);
        vReportFailure(strWhy);
    }
    return true;
}

void CKapDoc::vBuildViewerPackage(kvviewerpkg::CRPackageRun& run, bool bBackground, bool bLayerEditing,
                                  const CString& strPdfFolder)
{
    using namespace kvviewerpkg;
    // The steps that look up "the current document" must find this one.
    CForcedDocScope scope(this);
    // A plan changed since it was last signed goes out under the name of the
    // user signed in now.
    vUpdateSignedInUser(this);
    CRProjectData* pData = pGetProjectData();
    m_common.vSetText(24, pData->m_print.strFrameFile);
    const BYTE bViewerWritten = pData->m_bViewerWritten, bBackgroundWas = pData->m_bBackground,
               bLayersWas = pData->m_bUseLayers;
    pData->m_bViewerWritten = 1;
    pData->m_bBackground = bBackground ? 1 : 0;
    pData->m_bUseLayers = bLayerEditing ? 1 : 0;

    char szTemp[MAX_PATH] = {};
    GetTempPath(MAX_PATH, szTemp);
    char szLong[MAX_PATH] = {};
    GetLongPathName(szTemp, szLong, MAX_PATH);
    CString strTitle = strFileName(run.strPackage);
    const int nDot = strTitle.ReverseFind('.');
    if (nDot >= 0)
        strTitle = strTitle.Left(nDot);
    // The project copy goes into a folder of this copy of the program's own:
    // another copy packing a project of the same name at the same time would
    // otherwise write over it, and one package would hold the other's
    // project. The price-free design files go there too, never into the job
    // folder, where a save that was killed would leave them to be taken for
    // the next save's own.
    const CString strViewerTemp = strWithSlash(CString(szLong)) + "TorvaneViewer";
    CreateDirectory(strViewerTemp, nullptr);
    kvlifecycle::vSweepUnheldFolders(strViewerTemp + "\\~packing");
    const CString strPackingFolder = kvlifecycle::strClaimUnpackFolder(strViewerTemp + "\\~packing", strTitle);
    const CString strTempProject = strPackingFolder + strTitle + ".kqp";

    if (strPackingFolder.IsEmpty())
        run.vFail(CFileException::KvMessageFor(ERROR_PATH_NOT_FOUND, strViewerTemp + "\\~packing\\" + strTitle));
    else
    {
        CString strWhy;
        if (!bWriteProjectFileCopy(this, strTempProject, strWhy))
        {
            if (strWhy.IsEmpty())
                run.bTold = true;
            else
                run.vFail(strWhy);
        }
    }
    if (!run.bFailed())
    {
        vSetModified(true);
        // What a save of this package that was killed left beside it.
        vDeleteKilledWriteLeftovers(strGetDirWithSlash(run.strPackage), strFileName(run.strPackage));
        vDeleteLeftovers(run.strNew);

        CStringArray aProject;
        aProject.Add(strFileName(strTempProject));
        if (bZipAdd(run, true, strGetDirWithSlash(strTempProject), aProject))
            run.aExpected.Append(aProject);
        vAddPricelessDesignFiles(run, this, strPackingFolder + "KapViewerExport\\");
        const CString strJob = strWithSlash(strGetJobFolder());
        CStringArray aUs;
        vListMatchingFiles(strJob, "US???", aUs);
        bZipExpected(run, strJob, aUs);
        vAddTextureFiles(run, this);
        vAddPrintFormFiles(run, this);
        if (!strPdfFolder.IsEmpty())
            vAddTrussPdfFiles(run, strPdfFolder, this);
        bPutInPlace(run);
    }
    pData->m_bViewerWritten = bViewerWritten;
    pData->m_bBackground = bBackgroundWas;
    pData->m_bUseLayers = bLayersWas;
    if (!strPackingFolder.IsEmpty())
        kvlifecycle::vReleaseUnpackFolder(strPackingFolder);
}
