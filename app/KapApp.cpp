/*
 * Finds the INI files in a chain and runs the shell's first steps. The setup INI is located first,
 * it may name the application INI, and that one holds settings such as the 3D selection mode.
 */
#include "app/KapApp.h"

#include "dialogs/EULADlg.h"
#include "dialogs/SplashWnd.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCustomizePlacesDlg.h"

#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

CKapApp::CKapApp() : CWinApp("Halvaro")
{
    // Read where vSet3DSelectionMode writes it, so that the choice lasts.
    vParse3DSelectionMode(strGetProfileString("3D", "Selection", "Truss", strGetIniPath(TRUE)));
}

namespace kvkapapp
{
// The INI names the command line may have changed; the defaults without
// an application object.
CString strIniName(CKapApp::EIniName eWhich, const char* pszDefault)
{
    const CKapApp* pApp = pGetKapApp();
    return pApp ? pApp->strGetIniName(eWhich) : CString(pszDefault);
}
} // namespace kvkapapp

CString CKapApp::strGetSettingsIni()
{
    return strGetSettingsFile(kvkapapp::strIniName(INI_SETUP, "KapViewerSetup.ini"), TRUE);
}

CString CKapApp::strGetIniPath(BOOL bResolve)
{
    // The resolved and the plain name are asked for under different keys, because the two answers
    // differ.
    return strHeldSettingsAnswer("ini", bResolve ? "resolved" : "", [bResolve] {
        CString strName = strGetProfileString("TORVANE", "INI", "", strGetSettingsIni());
        // A name in the setup INI wins over one from the command line, which serves only when the
        // key is empty.
        if (strName.IsEmpty())
            strName = kvkapapp::strIniName(INI_APPLICATION, "KapViewer.ini");
        return strGetSettingsFile(strName, bResolve);
    });
}

CString CKapApp::strGetStelmarkIni() { return strGetStelmarkIniPath(TRUE); }

CString CKapApp::strGetStelmarkSetupIni() { return strGetStelmarkSetupIniPath(TRUE); }

BOOL CKapApp::bStartShell()
{
    vSetSplashVersion(strGetFullVersionText());
    vSetSplashLightEdition(m_bLightEdition);
    CRCustomizePlacesDlg::vInstallAsPlacesEditor();
    constexpr UINT nAppIcon = 128;
    CEULADlg agreement(true, LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nAppIcon)));
    // Any answer but Yes, closing the dialog included, gives FALSE.
    return agreement.DoModal() == IDYES;
}

CKapApp* pGetKapApp() { return dynamic_cast<CKapApp*>(AfxGetApp()); }
