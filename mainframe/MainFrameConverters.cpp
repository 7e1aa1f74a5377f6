// Drawings of other programs reach the project through outside converters:
// a single file goes on the converter's command line, DXF and DWG drawings
// go as a batch listed in the conversion settings file.
#include "app/IniSwitches.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "dialogs/FileDialogEx.h"
#include "mainframe/MainFrame.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "runtime/Folders.h"
#include "runtime/SettingsFiles.h"

namespace kvframeconverters
{
enum : BYTE { KIND_PROJECT = 0, KIND_DESIGN_FILE, KIND_ARCHIVE, KIND_DXF, KIND_DWG, KIND_MACRO, KIND_OTHER };
constexpr UINT IDS_CONVERTER_LANGUAGE = 62238;
constexpr UINT IDS_BRAND = 65140;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strReplaceExtension(const CString& strPath, LPCTSTR pszExtension)
{
    const int nDot = strPath.ReverseFind('.');
    return (nDot > strPath.ReverseFind('\\') ? strPath.Left(nDot) : strPath) + pszExtension;
}

// The INI switches go along only when the program itself was given them.
CString strOptions()
{
    CString strOptions = strGetIniSwitches();
    if (strLoad(IDS_BRAND) == "BREL")
        strOptions += " /BREL";
    return strOptions;
}

// The converter reads its batch from its own settings file: every file by
// number and their count.
void vWriteBatch(const CStringArray& aFiles, bool bDwgAsDxf)
{
    const CString strIni = strGetConvIniPath();
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
    {
        CString strKey;
        strKey.Format("File%d", int(i));
        const CString strFile = bDwgAsDxf ? strReplaceExtension(aFiles[i], ".DXF") : aFiles[i];
        WritePrivateProfileString("Batch", strKey, strFile, strIni);
    }
    CString strCount;
    strCount.Format("%d", int(aFiles.GetSize()));
    WritePrivateProfileString("Batch", "Files", strCount, strIni);
}

CString strConverterProgram() { return strCombinePath(strGetDirectory("Exe"), CString("dev_ezez.exe")); }

// The drawings the selected trusses' marks name in the folder, quoted one
// by one, as the file dialog's name field lists several files.
CString strExpectedDrawings(CKapDoc* pDoc, const CString& strFolder)
{
    CString strNames;
    CStringArray aMarks;
    vGetTrussMarksOfKind(pDoc, 2, aMarks);
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        const CString strName = aMarks[i] + ".dxf";
        WIN32_FIND_DATA data {};
        HANDLE hFind = FindFirstFile(strFolder + strName, &data);
        if (hFind == INVALID_HANDLE_VALUE)
            continue;
        FindClose(hFind);
        strNames += (strNames.IsEmpty() ? "\"" : " \"") + strName + "\"";
    }
    return strNames;
}
} // namespace kvframeconverters

BYTE CMainFrame::nGetDrawingFileKind(const CString& strPath)
{
    using namespace kvframeconverters;
    CString strExtension = strGetExtension(strPath);
    strExtension.MakeLower();
    if (strExtension == "kqp" || strExtension == "kqt")
        return KIND_PROJECT;
    if (strExtension == "zqp")
        return KIND_DESIGN_FILE;
    if (strExtension == "kqz")
        return KIND_ARCHIVE;
    if (strExtension == "dxf")
        return KIND_DXF;
    if (strExtension == "dwg")
        return KIND_DWG;
    if (strExtension == "mba")
        return KIND_MACRO;
    return KIND_OTHER;
}

int CMainFrame::vRunDrawingConverter(const CStringArray& aFiles, const CString& strProgram)
{
    using namespace kvframeconverters;
    if (AfxGetApp() == nullptr || aFiles.GetSize() == 0)
        return 0;
    const BYTE nKind = nGetDrawingFileKind(aFiles[0]);
    const bool bBatch = nKind == KIND_DXF || nKind == KIND_DWG;
    CString strRun = strProgram;
    if (strProgram.Find('\\') < 0)
        strRun = bBatch ? strConverterProgram() : strCombinePath(strGetDirectory("Exe"), strProgram);
    const CString strLanguage = strLoad(IDS_CONVERTER_LANGUAGE);
    if (!bBatch)
    {
        // Only the batch tells the converter the brand.
        WinExec(strRun + " " + aFiles[0] + " /LANG=" + strLanguage + strGetIniSwitches(), SW_SHOW);
        return 0;
    }
    // DWG drawings would first be saved as DXF by the drawing component,
    // which this system cannot create: the batch names the DXF copies all
    // the same, as it does when the component is missing.
    vWriteBatch(aFiles, nKind == KIND_DWG);
    WinExec(strRun + " " + strGetConvIniPath() + " /LANG=" + strLanguage + strOptions(), SW_SHOW);
    return 0;
}

void CMainFrame::OnImportTrussDrawings()
{
    using namespace kvframeconverters;
    vSetLiveDXFImport(0);
    CKapDoc* pDoc = pGetActiveDoc();
    CString strFolder;
    if (pDoc != nullptr && !pDoc->GetPathName().IsEmpty())
        strFolder = pDoc->GetPathName().Left(pDoc->GetPathName().ReverseFind('\\') + 1);
    else
        strFolder = strGetJobFolder();
    const CString strExpected = strExpectedDrawings(pDoc, strFolder);
    CFileDialogEx dlg(-1, TRUE, nullptr, strExpected.IsEmpty() ? nullptr : (LPCTSTR)strExpected,
                      OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, "DXF file | *.dxf|", this);
    dlg.m_ofn.nFilterIndex = 1;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    dlg.m_ofn.nMaxFile = 4096;
    if (dlg.DoModal() != IDOK)
        return;
    CStringArray aFiles;
    for (void* pos = dlg.GetStartPosition(); pos != nullptr;)
        aFiles.Add(dlg.GetNextPathName(pos));
    vWriteBatch(aFiles, false);
    if (aFiles.GetSize() == 0)
        return;
    CString strOptionsHere = strOptions();
    if (strLoad(IDS_BRAND) == "BREL")
        strOptionsHere += " /Truss";
    WinExec(strConverterProgram() + " " + strGetConvIniPath() + " /LANG=" + strLoad(IDS_CONVERTER_LANGUAGE) +
                strOptionsHere,
            SW_SHOW);
}

void CMainFrame::vSetLiveDXFImport(BYTE bLive)
{
    CString strValue;
    strValue.Format("%i", int(bLive));
    WritePrivateProfileString("Import", "LiveDXFImport", strValue, strGetConvIniPath());
}

bool CMainFrame::bGetLiveDXFImport()
{
    return GetPrivateProfileInt("Import", "LiveDXFImport", 0, strGetConvIniPath()) != 0;
}
