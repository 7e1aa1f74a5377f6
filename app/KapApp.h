// The application object. Its INI files are found through the settings
// folder; the command line can name the truss design program's language.
#pragma once

#include "platform/afx/ui/AfxWin.h"

class CKapApp : public CWinApp
{
public:
    CKapApp();

    // The setup INI, "KapViewerSetup.ini" in the settings folder.
    static CString strGetSettingsIni();
    // Key "INI" of section "TORVANE" of the setup INI, "KapViewer.ini" by
    // default; resolved in the settings folder when asked.
    static CString strGetIniPath(BOOL bResolve);
    // The truss design program's INI files, named in section "STELMARK" of
    // the application INI.
    static CString strGetStelmarkIni();
    static CString strGetStelmarkSetupIni();
    CString strGetZolLanguage() const { return m_strZolLanguage; }

    // "25.231.0", the version the crash log and the project files carry, and
    // the full version text of the splash window (with its leading blank).
    static CString strGetProgramVersion() { return "25.231.0"; }
    static CString strGetFullVersionText() { return " 25.231.3.0"; }

    // The start-up steps of the shell once the resource library is the
    // resource handle: the splash and About pictures get the version and
    // the edition, the file dialogs their places editor, and the end-user
    // agreement is asked until it is accepted. False ends start-up.
    BOOL bStartShell();
    bool m_bLightEdition = false;

    // [InfoSettings] "SnapCross" (the commands' snap marker), [Output]
    // "BufferedOutput" (plan views paint through a back buffer) and
    // [Settings] "UseOpenGL2D", from (false) or into (true) the
    // application INI.
    void vSerializeSettings(bool bWrite);
    int m_nSnapCross = 1;
    BYTE m_bBufferedOutput = 0;
    BYTE m_bUseOpenGL2D = 1;

    CString m_strZolLanguage;  // command-line switch zollang

    // How the 3D view shows the selection: 0 "Normal", 1 "Isolated", 2
    // "Truss"; key "Selection" of section "3D" of the application INI.
    int m_n3DSelectionMode = 0;
    void vLoad3DSelectionMode();
    static int n3DSelectionModeFromText(const CString& strText);
};

// The running application object, or none when the application is another
// (a test program's).
CKapApp* pGetKapApp();
