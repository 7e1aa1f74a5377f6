// Drawings of other programs reach the project through outside converters:
// a single file goes on the converter's command line, DXF and DWG drawings
// go as a batch listed in the conversion settings file.
#include "app/KapApp.h"
#include "mainframe/MainFrame.h"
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
    CString strOptions;
    CKapApp* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    if (pApp != nullptr && pApp->bIniNameFromCommandLine(CKapApp::INI_APPLICATION))
        strOptions += " /KAPINI=\"" + CKapApp::strGetIniPath(TRUE) + "\"";
    if (pApp != nullptr && pApp->bIniNameFromCommandLine(CKapApp::INI_SETUP))
        strOptions += " /KAPSETUPINI=\"" + CKapApp::strGetSettingsIni() + "\"";
    if (strLoad(IDS_BRAND) == "BREL")
        strOptions += " /BREL";
    return strOptions;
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
        strRun = strCombinePath(strGetDirectory("Exe"), bBatch ? CString("dev_ezez.exe") : strProgram);
    const CString strLanguage = strLoad(IDS_CONVERTER_LANGUAGE);
    if (!bBatch)
    {
        WinExec(strRun + " " + aFiles[0] + " /LANG=" + strLanguage + strOptions(), SW_SHOW);
        return 0;
    }
    // DWG drawings would first be saved as DXF by the drawing component,
    // which this system cannot create: the batch names the DXF copies all
    // the same, as it does when the component is missing.
    const CString strIni = strGetConvIniPath();
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
    {
        CString strKey;
        strKey.Format("File%d", int(i));
        const CString strFile = nKind == KIND_DWG ? strReplaceExtension(aFiles[i], ".DXF") : aFiles[i];
        WritePrivateProfileString("Batch", strKey, strFile, strIni);
    }
    CString strCount;
    strCount.Format("%d", int(aFiles.GetSize()));
    WritePrivateProfileString("Batch", "Files", strCount, strIni);
    WinExec(strRun + " " + strIni + " /LANG=" + strLanguage + strOptions(), SW_SHOW);
    return 0;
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
