// The program folder manager: the base folder of the program's own files,
// fixed once per process from the setup INI.
#pragma once

#include "platform/afx/AfxString.h"

class PathManager
{
public:
    // The first call reads [Directories] "Exe" of the setup INI (default
    // "c:\kap\exe"); later calls change nothing, so a second start-up step
    // cannot move the folders under running code.
    static void vInit(const CString& strSetupIni);
    static bool bIsInitialised();
    // The base folder; empty before vInit.
    static CString strGetBaseFolder();
};
