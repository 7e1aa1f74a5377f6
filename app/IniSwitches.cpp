/*
 * Builds switch text in which each part starts with a blank, so it can be appended directly to a
 * program's command line.
 */
#include "app/IniSwitches.h"

#include "app/KapApp.h"

CString strGetIniSwitches()
{
    CString str;
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    if (pApp == nullptr)
        return str;
    if (pApp->bIniNameFromCommandLine(CKapApp::INI_APPLICATION))
        str += " /KAPINI=\"" + CKapApp::strGetIniPath(TRUE) + "\"";
    if (pApp->bIniNameFromCommandLine(CKapApp::INI_SETUP))
        str += " /KAPSETUPINI=\"" + CKapApp::strGetSettingsIni() + "\"";
    return str;
}
