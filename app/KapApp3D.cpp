#include "app/KapApp.h"

#include "runtime/Profile.h"

int CKapApp::n3DSelectionModeFromText(const CString& strText)
{
    if (strText == "Normal")
        return 0;
    if (strText == "Isolated")
        return 1;
    return 2;
}

void CKapApp::vLoad3DSelectionMode()
{
    m_n3DSelectionMode = n3DSelectionModeFromText(strGetProfileString("3D", "Selection", "Normal", strGetIniPath(TRUE)));
}
