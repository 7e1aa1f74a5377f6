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
#include "project/RLayers.h"

#include "dialogs/RViewerSettingsDlg.h"
#include "drawing/RShowMode.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofSurface.h"
#include "runtime/Profile.h"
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

void vReportFailure()
{
    CString strText;
    strText.LoadString(IDS_PACKAGE_ERROR);
    AfxMessageBox(strText, MB_OK);
}

CString strWithSlash(const CString& strFolder)
{
    return strFolder.IsEmpty() || strFolder.Right(1) == "\\" ? strFolder : strFolder + "\\";
}

CString strFileName(const CString& strPath)
{
    const int nAt = strPath.ReverseFind('\\');
    return nAt >= 0 ? strPath.Mid(nAt + 1) : strPath;
}

// One zip step: entries (names or patterns) relative to the base folder.
bool bZipAdd(const CString& strArchive, bool bDeleteFirst, const CString& strBase, const CStringArray& aEntries)
{
    CGZipFile zip;
    zip.m_strArchive = strArchive;
    zip.m_bDeleteFirst = bDeleteFirst ? 1 : 0;
    zip.m_bRecurse = 0;
    zip.m_strBaseFolder = strBase;
    zip.m_arAdd.Copy(aEntries);
    // A listed file that is missing is a failed step, not a silent gap in
    // the package.
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
        if (aEntries[i].FindOneOf("*?") < 0 && !PathFileExists(strWithSlash(strBase) + aEntries[i]))
            return false;
    try
    {
        return zip.bZip() != FALSE;
    }
    catch (CException* e)
    {
        e->Delete();
        return false;
    }
}

bool bAnyMatch(const CString& strPattern)
{
    WIN32_FIND_DATA fd{};
    HANDLE h = FindFirstFile(strPattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FindClose(h);
    return true;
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

// The copy loses what the receiver must not see: the prices.
bool bCopyStripped(const CString& strSource, const CString& strFolder)
{
    const CString strTarget = strFolder + strFileName(strSource);
    if (PathFileExists(strTarget) || !CopyFile(strSource, strTarget, TRUE))
        return false;
    for (LPCTSTR pszSection : {"Price", "Price_Ladder", "Profit"})
        WritePrivateProfileStringThreadSafe(pszSection, nullptr, nullptr, strTarget);
    return true;
}
} // namespace kvviewerpkg

void vAddPricelessDesignFiles(const CString& strPackage, const CString& strJobFolder)
{
    CKapDoc* pDoc = pGetActiveDoc();
    const CString strExport = kvviewerpkg::strWithSlash(strJobFolder) + "KapViewerExport\\";
    vCreateFolder(strExport);
    int nCopied = 0;
    if (pDoc != nullptr)
    {
        CRTrussAr* pTrusses = pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        {
            auto* pTruss = static_cast<CRTruss*>(pTrusses->GetAt(i));
            if (pTruss == nullptr || !pTruss->bDesignFileExists(pDoc))
                continue;
            const CString strDesign = pTruss->GetDesignFileName(pDoc);
            if (kvviewerpkg::bCopyStripped(strDesign, strExport))
                ++nCopied;
            const CString strMark = kvviewerpkg::strWithSlash(pDoc->strGetJobFolder()) + pTruss->m_strMark + ".zqi";
            if (strMark.CompareNoCase(strDesign) != 0 && PathFileExists(strMark)
                && kvviewerpkg::bCopyStripped(strMark, strExport))
                ++nCopied;
        }
    }
    if (nCopied > 0)
    {
        CStringArray aEntries;
        aEntries.Add("*.zqi");
        if (!kvviewerpkg::bZipAdd(strPackage, false, strExport, aEntries))
            kvviewerpkg::vReportFailure();
    }
    vDeleteFolder(strExport);
}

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

void vAddTextureFiles(const CString& strPackage, CKapDoc* pDoc)
{
    CStringArray aNames;
    vListTextureFiles(pDoc, aNames);
    if (!kvviewerpkg::bZipAdd(strPackage, false, strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE), aNames))
        kvviewerpkg::vReportFailure();
}

void vAddPrintFormFiles(const CString& strPackage, CKapDoc* pDoc)
{
    CStringArray aNames;
    vListPrintFormFiles(pDoc, aNames);
    if (aNames.GetSize() == 0)
        return;
    if (!kvviewerpkg::bZipAdd(strPackage, false, strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM),
                              aNames))
        kvviewerpkg::vReportFailure();
}

void vAddTrussPdfFiles(const CString& strPackage, const CString& strPdfFolder, CKapDoc* pDoc)
{
    CStringArray aFiles;
    pDoc->vGetTrussPdfFiles(strPdfFolder, aFiles, nullptr, nullptr);
    if (aFiles.GetSize() == 0)
        return;
    CStringArray aNames;
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
        aNames.Add(kvviewerpkg::strFileName(aFiles[i]));
    if (!kvviewerpkg::bZipAdd(strPackage, false, strGetDirWithSlash(aFiles[0]), aNames))
        kvviewerpkg::vReportFailure();
}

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

CString CKapDoc::strGetViewerPackagePath()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strPath = strGetProfileString("Viewer", "OutputPath", "%p", strIni);
    strPath = kvviewerpkg::strWithSlash(strPath) + strGetProfileString("Viewer", "OutputFile", "%f", strIni);
    if (strPath.Right(4).CompareNoCase(".kqv") != 0)
        strPath += ".kqv";
    vExpandProjectMacros(this, strPath);
    strPath.TrimRight('\\');
    return strPath;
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
    CStringArray aSeen;
    const CObArray& aTrusses = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i));
        if (pTruss == nullptr || iFindString(aSeen, pTruss->m_strMark) >= 0)
            continue;
        aSeen.Add(pTruss->m_strMark);
        if (pTruss->bHasDesignFile())
            facts.aTrussMarks.push_back(pTruss->m_strMark);
    }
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

bool bWriteProjectFileCopy(CKapDoc* pDoc, const CString& strPath)
{
    try
    {
        CFile file;
        if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite))
        {
            // Without its project file there is no package to speak of.
            kvviewerpkg::vReportFailure();
            return false;
        }
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = pDoc;
        pDoc->Serialize(ar);
        if (pDoc->bSerializeFailed())
            return false;
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        e->ReportError();
        e->Delete();
        return false;
    }
    return true;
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
    CWaitCursor wait;
    // The steps that look up "the current document" must find this one.
    CForcedDocScope scope(this);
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
    CString strTitle = kvviewerpkg::strFileName(strPath);
    const int nDot = strTitle.ReverseFind('.');
    if (nDot >= 0)
        strTitle = strTitle.Left(nDot);
    // The project copy goes into a folder of this copy of the program's own:
    // another copy packing a project of the same name at the same time would
    // otherwise write over it, and one package would hold the other's
    // project.
    const CString strViewerTemp = kvviewerpkg::strWithSlash(CString(szLong)) + "TorvaneViewer";
    CreateDirectory(strViewerTemp, nullptr);
    const CString strPackingFolder = kvlifecycle::strClaimUnpackFolder(strViewerTemp + "\\~packing", strTitle);
    const CString strTempProject = strPackingFolder + strTitle + ".kqp";

    auto vRestore = [&] {
        pData->m_bViewerWritten = bViewerWritten;
        pData->m_bBackground = bBackgroundWas;
        pData->m_bUseLayers = bLayersWas;
        if (!strPackingFolder.IsEmpty())
            kvlifecycle::vReleaseUnpackFolder(strPackingFolder);
    };
    if (strPackingFolder.IsEmpty() || !bWriteProjectFileCopy(this, strTempProject))
    {
        vRestore();
        return false;
    }
    SetModifiedFlag(TRUE);

    // The package is made beside the old one and takes its place only when
    // it is complete, so a failure or a kill on the way never costs the user
    // the package they had.
    const CString strNew = strPath + ".part";
    CStringArray aProject;
    aProject.Add(kvviewerpkg::strFileName(strTempProject));
    bool bStop = !kvviewerpkg::bZipAdd(strNew, true, strGetDirWithSlash(strTempProject), aProject);
    if (!bStop)
    {
        vAddPricelessDesignFiles(strNew, strGetJobFolder());
        const CString strJob = kvviewerpkg::strWithSlash(strGetJobFolder());
        if (kvviewerpkg::bAnyMatch(strJob + "US???"))
        {
            CStringArray aUs;
            aUs.Add("US???");
            bStop = !kvviewerpkg::bZipAdd(strNew, false, strJob, aUs);
        }
    }
    if (!bStop)
    {
        vAddTextureFiles(strNew, this);
        vAddPrintFormFiles(strNew, this);
        if (!strPdfFolder.IsEmpty())
            vAddTrussPdfFiles(strNew, strPdfFolder, this);
        bStop = !MoveFileEx(strNew, strPath, MOVEFILE_REPLACE_EXISTING);
    }
    if (bStop)
    {
        DeleteFile(strNew);
        kvviewerpkg::vReportFailure();
    }
    vRestore();
    return !bStop;
}
