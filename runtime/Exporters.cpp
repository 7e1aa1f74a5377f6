#include "runtime/Exporters.h"

#include "app/KapApp.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "runtime/FileHelpers.h"
#include "runtime/Guard.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

namespace kvExporters
{
const char* const g_pszRevitKey = "Software\\Qel\\Revit Output";

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strSetupDirectory(LPCTSTR lpszKey)
{
    return ReplaceEnvironmentVariables(
        strGetProfileString("Directories", lpszKey, "", CKapApp::strGetSettingsIni()));
}
}

CString strGetObjExporterPath() { return strGetQelToolPath("OBJ File Export", "Qel OBJ Exporter.exe"); }

CString strGetRevitExporterPath() { return strGetQelToolPath("Revit Output", "Qel Revit Exporter.exe"); }

CString strGetRevitLibraryFolder()
{
    if (bCheckFailed(pGetKapApp() != nullptr))
        return CString();
    return kvExporters::strSetupDirectory("Library");
}

bool bHasRevitLibraryFolder() { return !strGetRevitLibraryFolder().IsEmpty(); }

DWORD nReadRegistryDword(LPCTSTR lpszKey, LPCTSTR lpszValue, DWORD nDefault)
{
    DWORD dwValue = 0;
    return bGetRegistryDword(lpszKey, lpszValue, dwValue) ? dwValue : nDefault;
}

bool bGetIfcFilter(CString& strFilter)
{
    const CString strTool = strGetIfcToolPath();
    if (strTool.IsEmpty() || !CRFileStatus::bExists(strTool))
        return false;
    strFilter = kvExporters::strLoad(33314);
    return true;
}

CString strGetFaldrinToolPath()
{
    CString strFolder = kvExporters::strSetupDirectory("EXE");
    if (strFolder.IsEmpty())
        return CString();
    if (strFolder.Right(1) == "\\")
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    return strFolder + "\\Qel BrelRoof Faldrin ImportExport.exe";
}

bool bGetFaldrinFilter(CString& strFilter)
{
    const CString strTool = strGetFaldrinToolPath();
    if (strTool.IsEmpty() || !CRFileStatus::bExists(strTool))
        return false;
    strFilter = kvExporters::strLoad(33277);
    if (nReadRegistryDword("Software\\Qel\\Roof\\", "DXXFiles", 0) != 0)
        strFilter += kvExporters::strLoad(33395);
    return true;
}

CString strGetFaldrinToolToRun()
{
    const CString strTool = strGetFaldrinToolPath();
    return !strTool.IsEmpty() && CRFileStatus::bExists(strTool) ? strTool : CString();
}

bool bGetQuilletImportFilter(CString& strFilter) { return bGetFaldrinFilter(strFilter); }

bool bGetRevitFilter(CString& strFilter)
{
    CString strFaldrin;
    if (!bGetFaldrinFilter(strFaldrin) || !CRFileStatus::bExists(strGetRevitExporterPath()))
        return false;
    strFilter = kvExporters::strLoad(33319);
    return true;
}

bool bGetObjFilter(CString& strFilter)
{
    if (!CRFileStatus::bExists(strGetObjExporterPath()))
        return false;
    strFilter = kvExporters::strLoad(33323);
    return true;
}

bool bWriteRevitOutputSettings(const CString& strHmmFile, const CString& strTarget, const CString& strLibrary)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kvExporters::g_pszRevitKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_WRITE, nullptr, &hKey, nullptr)
        != ERROR_SUCCESS)
        return false;
    auto lWrite = [hKey](LPCTSTR lpszName, const CString& strValue) {
        return RegSetValueEx(hKey, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCTSTR)strValue),
                             DWORD(strValue.GetLength() + 1))
            == ERROR_SUCCESS;
    };
    bool bOk = lWrite("HMMLocation", strHmmFile) && lWrite("ExportLocation", strTarget)
        && (strLibrary.IsEmpty() || lWrite("RFALibraryLocation", strLibrary));
    RegCloseKey(hKey);
    return bOk;
}
