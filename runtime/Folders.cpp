#include "runtime/Folders.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"

CString strGetJobFolder() { return strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_PROJECT); }

CString strGetArchiveFolder()
{
    CString str = strGetProfileString("Directories", "Archive", "", CKapApp::strGetIniPath(TRUE));
    if (str.IsEmpty())
        str = strGetJobFolder();
    return ReplaceEnvironmentVariables(str);
}

CString strGetArchiveDumpFolder()
{
    CString str = strGetProfileString("Directories", "ArchiveDump", "", CKapApp::strGetIniPath(TRUE));
    return str.IsEmpty() ? strGetArchiveFolder() : str;
}

void vSetArchiveDumpFolder(const CString& strFolder)
{
    bWriteProfileString("Directories", "ArchiveDump", strFolder, CKapApp::strGetIniPath(TRUE));
}

CString strGetConvIniPath() { return strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE) + "kap_conv.ini"; }

CString strGetOutputFile(const CString& strFileTitle, const CString& strJobFolder)
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    char szBuffer[256] = {};
    nGetProfileString("Viewer", "OutputPath", "%p", szBuffer, int(sizeof szBuffer), strIni);
    CString str = szBuffer[0] ? szBuffer : "%p";
    if (str.Right(1) != "\\")
        str += "\\";
    szBuffer[0] = '\0';
    nGetProfileString("Viewer", "OutputFile", "%f", szBuffer, int(sizeof szBuffer), strIni);
    str += szBuffer[0] ? szBuffer : "%f";

    str.Replace("%f", strFileTitle);
    // A job folder kept with its "\\" takes the place of "%p\\" whole.
    str = strReplaceFolderMacro(str, "%p", strJobFolder);
    str.Replace("*", "");
    str.Replace("%", strFileTitle);
    if (str.Right(4).CompareNoCase(".kqv") != 0)
        str += ".kqv";
    return str;
}

CString strGetOutputFile()
{
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? strGetOutputFile(pDoc->strGetFileTitle(), pDoc->strGetJobFolder())
                           : strGetOutputFile(CString(), CString());
}
