// The export commands of a project window: DXF of the layout, the 3D text
// file, the viewer package and the general export dialog.
#include "app/KapMDIChildFrame.h"

#include "app/KapDoc.h"
#include "runtime/Folders.h"
#include "printing/PathHelpers.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "platform/win32/WinFile.h"
#include "runtime/Exporters.h"
#include "views/GBmpRenderer.h"
#include "view3d/RRenderer.h"
#include "view3d/RSceneExport.h"

#include <cstdlib>
#include <string>

int CKapMDIChildFrame::s_nLastExportFilter = 1;

namespace kvframeexport
{
enum
{
    DXF_R12 = 0,
    DXF_2000 = 1,
    FILTER_DXF_R12 = 2,
};

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strWithExtension(const CString& strPath, LPCTSTR lpszExtension)
{
    const int nDot = strPath.ReverseFind('.');
    const int nSlash = strPath.ReverseFind('\\');
    return (nDot > nSlash ? strPath.Left(nDot + 1) : strPath + ".") + lpszExtension;
}

// The file is a Windows text file: every line ends in CR LF, the scene's
// records included.
void vAppendLines(std::string& strOut, const char* pText, size_t nLength)
{
    strOut.reserve(strOut.size() + nLength + nLength / 16);
    for (size_t i = 0; i < nLength; ++i)
    {
        if (pText[i] == '\n')
            strOut += '\r';
        strOut += pText[i];
    }
}

void vAppendText(std::string& strOut, const CString& str)
{
    vAppendLines(strOut, (LPCTSTR)str, size_t(str.GetLength()));
}

void vAppendColour(std::string& strOut, LPCTSTR lpszKey, const int* anColour)
{
    CString str;
    str.Format("%s %d %d %d\n", lpszKey, anColour[0], anColour[1], anColour[2]);
    vAppendText(strOut, str);
}
} // namespace kvframeexport

bool bWrite3DTextFile(const CString& strPath, int nKind, const std::vector<CR3DTextMaterial>& aMaterials,
                      const std::string& strSceneRecords)
{
    // The plain and the Revit routes share one format; the model exchange
    // and IFC routes each have their own number.
    const int nVersion = nKind == 1 ? 104 : nKind == 2 ? 105 : 103;
    std::string strOut;
    CString str;
    str.Format("Version %d\n", nVersion);
    kvframeexport::vAppendText(strOut, str);
    for (const CR3DTextMaterial& material : aMaterials)
    {
        kvframeexport::vAppendText(strOut, "Material_name " + material.strName + "\n");
        kvframeexport::vAppendColour(strOut, "Material_c_amb", material.anAmbient);
        kvframeexport::vAppendColour(strOut, "Material_c_diff", material.anDiffuse);
        kvframeexport::vAppendColour(strOut, "Material_c_spec", material.anSpecular);
        str.Format("Material_tran %f\n", material.dTransparency);
        kvframeexport::vAppendText(strOut, str);
        kvframeexport::vAppendText(strOut, "Material_texture " + material.strTexture + "\n");
        kvframeexport::vAppendText(strOut, "\n");
    }
    kvframeexport::vAppendText(strOut, "\n");
    kvframeexport::vAppendLines(strOut, strSceneRecords.data(), strSceneRecords.size());
    // Written whole beside an older file and then put in its place: a full
    // disk or a folder that may not be written leaves the old file as it
    // was, and the user is told which file and why.
    if (KvWriteWholeFile(strPath, strOut.data(), strOut.size()))
        return true;
    AfxMessageBox(CFileException::KvMessageForLastError(strPath), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

CString CKapMDIChildFrame::strGetExportPath(LPCTSTR lpszExtension)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    if (pDoc == nullptr)
        return CString();
    return pDoc->strGetJobFolder() + "\\" + pDoc->strGetFileTitle() + "." + lpszExtension;
}

void CKapMDIChildFrame::OnExportDxf()
{
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    if (pDoc == nullptr)
        return;
    pDoc->vExportDxf(strGetExportPath("dxf"), kvframeexport::DXF_2000, nullptr);
}

void CKapMDIChildFrame::OnExport3DText() { vExport3DText(strGetExportPath("kqe"), 0); }

void CKapMDIChildFrame::vExport3DText(const CString& strPath, int nKind)
{
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    CView* pView = pGetActiveView();
    if (pDoc == nullptr || pView == nullptr)
        return;
    CWaitCursor wait;
    CClientDC dcView(pView);
    CDC dcMemory;
    dcMemory.CreateCompatibleDC(&dcView);
    CRRenderer renderer(pView, pGetShowMode(), pDoc->pGetLayers(), reinterpret_cast<void*>((intptr_t)m_nCurLayer));
    renderer.m_nSceneVersion = nKind == 1 ? 104 : nKind == 2 ? 105 : 103;
    renderer.vComputeExtents(pDoc);

    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        vSceneSetArchive(&ar, &renderer);
        CGBmpRenderer bitmap;
        const RECT rc{0, 100, 200, 0};
        bitmap.vRender(&dcMemory, CRRenderer::nModeExport, pView, rc, &renderer);
        bitmap.vEnd(&dcMemory, CGBmpRenderer::rcOrdered(rc), false);
        ar.Close();
        vSceneClearArchive();
    }
    std::vector<CR3DTextMaterial> aMaterials;
    for (POSITION pos = renderer.m_listMaterials.GetHeadPosition(); pos != nullptr;)
    {
        const CRMaterial& m = renderer.m_listMaterials.GetNext(pos);
        CR3DTextMaterial material;
        material.strName = m.m_strName;
        for (int i = 0; i < 3; ++i)
        {
            material.anAmbient[i] = m.m_anAmbient[i];
            material.anDiffuse[i] = m.m_anDiffuse[i];
            material.anSpecular[i] = m.m_anSpecular[i];
        }
        material.dTransparency = m.m_dTransparency;
        material.strTexture = m.m_strTexture;
        aMaterials.push_back(material);
    }
    const ULONGLONG nSize = file.GetLength();
    BYTE* pBytes = file.Detach();
    const std::string strRecords(reinterpret_cast<const char*>(pBytes), size_t(nSize));
    std::free(pBytes);
    bWrite3DTextFile(strPath, nKind, aMaterials, strRecords);
}

void CKapMDIChildFrame::OnExportViewerPackage()
{
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    if (pDoc == nullptr)
        return;
    pDoc->vExportViewerPackage(strGetOutputFile(pDoc->strGetFileTitle(), pDoc->strGetJobFolder()));
}

CString CKapMDIChildFrame::strGetExportFilter() const
{
    CString strFilter = kvframeexport::strLoad(UINT(m_nExportFilterId));
    strFilter += CString(AfxGetAppName() != nullptr ? AfxGetAppName() : "") + " (*.kqv)|*.kqv|";
    // The production system's, IFC and Revit types, each only while the
    // program that converts the 3D export into it is installed.
    CString strTool;
    if (bGetFaldrinFilter(strTool))
        strFilter += strTool;
    if (bGetIfcFilter(strTool))
        strFilter += strTool;
    if (bGetRevitFilter(strTool))
        strFilter += strTool;
    // Nothing here hands the OBJ exporter a file or writes a GLB file, and
    // no DXF-to-DWG converter can be created on this platform: a type the
    // user could choose and that would write nothing is not offered.
    strFilter += "|";
    return strFilter;
}

namespace kvframeexport
{
// The 3D export of the kind beside the chosen file, converted by the model
// import/export program; false, with the user told, when nothing came of it.
bool bExportConverted(CKapMDIChildFrame& frame, const CString& strDocPath, const CString& strPath, int nKind,
                      bool bHmm, bool bKeepScene)
{
    const CString strScene = strWithExtension(strPath, "KQE");
    DeleteFile(strScene);
    frame.vExport3DText(strScene, nKind);
    const bool bDone = CRFileStatus::bExists(strScene)
                       && QuilletFileIO(false, strGetDirWithSlash(strDocPath), strScene, bHmm, strGetFaldrinToolToRun());
    if (!bKeepScene)
        DeleteFile(strScene);
    if (!bDone)
        AfxMessageBox("Nothing was written: the model import/export program could not convert the 3D export into " +
                          strPath + ".",
                      MB_OK | MB_ICONEXCLAMATION);
    return bDone;
}
} // namespace kvframeexport

void CKapMDIChildFrame::OnExport()
{
    auto* pDoc = dynamic_cast<CKapDoc*>(pGetDocument());
    if (pDoc == nullptr)
        return;
    const CString strFilter = strGetExportFilter();
    CFileDialogEx dlg(-1, FALSE, "dxf", pDoc->strGetFileTitle(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter,
                      this);
    const CString strFolder = strGetDirWithSlash(pDoc->GetPathName());
    dlg.m_ofn.lpstrInitialDir = strFolder;
    dlg.m_ofn.nFilterIndex = DWORD(s_nLastExportFilter);
    if (dlg.DoModal() != IDOK)
        return;
    s_nLastExportFilter = int(dlg.m_ofn.nFilterIndex);
    const CString strPath = dlg.GetPathName();
    CString strExt = dlg.GetFileExt();
    strExt.MakeLower();
    if (strExt == "dxf")
        pDoc->vExportDxf(strPath,
                         s_nLastExportFilter == kvframeexport::FILTER_DXF_R12 ? kvframeexport::DXF_R12
                                                                              : kvframeexport::DXF_2000,
                         nullptr);
    else if (strExt == "emf")
        pDoc->vExportMetafileFile(strPath);
    else if (strExt == "kqe")
        vExport3DText(strPath, 0);
    else if (strExt == "hmm" || strExt == "dxx")
        kvframeexport::bExportConverted(*this, pDoc->GetPathName(), strPath, 1, strExt == "hmm", false);
    else if (strExt == "ifc")
        kvframeexport::bExportConverted(*this, pDoc->GetPathName(), strPath, 2, true, true);
    else if (strExt == "rvt")
    {
        if (kvframeexport::bExportConverted(*this, pDoc->GetPathName(), strPath, 3, true, true))
            bWriteRevitOutputSettings(kvframeexport::strWithExtension(strPath, "HMM"), strPath,
                                      bHasRevitLibraryFolder() ? strGetRevitLibraryFolder() : CString());
    }
    else if (strExt == "kqi")
    {
        try
        {
            pDoc->vExportDesignScript(strPath);
        }
        catch (CException* e)
        {
            AfxMessageBox(CFileException::KvMessageOf(e, strPath), MB_OK | MB_ICONEXCLAMATION);
            e->Delete();
        }
    }
    else if (strExt == "kqv")
        pDoc->vExportViewerPackage(strPath);
    else
        AfxMessageBox("Nothing was written: files of the type \"" + strExt + "\" cannot be exported here (" + strPath +
                          ").",
                      MB_OK | MB_ICONEXCLAMATION);
}
