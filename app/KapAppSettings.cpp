// The three drawing switches the application object keeps for every plan
// view, read at start-up and written back when the settings are saved.
#include "app/KapApp.h"

#include "runtime/Profile.h"

void CKapApp::vSerializeSettings(bool bWrite)
{
    const CString strIni = strGetIniPath(TRUE);
    if (bWrite)
    {
        bWriteProfileInt("InfoSettings", "SnapCross", m_nSnapCross, strIni);
        bWriteProfileInt("Output", "BufferedOutput", m_bBufferedOutput ? 1 : 0, strIni);
        bWriteProfileInt("Settings", "UseOpenGL2D", m_bUseOpenGL2D ? 1 : 0, strIni);
        return;
    }
    m_nSnapCross = iGetProfileInt("InfoSettings", "SnapCross", 1, strIni);
    m_bBufferedOutput = iGetProfileInt("Output", "BufferedOutput", m_bBufferedOutput, strIni) > 0 ? 1 : 0;
    m_bUseOpenGL2D = iGetProfileInt("Settings", "UseOpenGL2D", 1, strIni) != 0 ? 1 : 0;
}
