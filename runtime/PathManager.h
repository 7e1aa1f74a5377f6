// The program folder manager: the program folder, read once per process
// from the setup INI and kept as an absolute path until the program ends.
#pragma once

#include "platform/afx/AfxString.h"

class PathManager
{
public:
    // Reads [Directories] "Exe" of the INI file (default "c:\kap\exe",
    // environment variables expanded) and keeps it made absolute.
    explicit PathManager(CString strIniFile);

    // The path with "/" turned into "\" and its folder resolved against the
    // current directory; the program's own INI names without a folder stay
    // bare (in lower case), since they are looked up where they live.
    static CString strMakeAbsolute(CString strPath);

    // The first call makes the program-wide object; later calls change
    // nothing, so a second start-up step cannot move the folders under
    // running code.
    static void vInit(const CString& strSetupIni);
    static bool bIsInitialised();
    // The program folder; empty before vInit.

    CString m_strExeFolder;
};

// [Directories] "Exe" of the INI file, default "c:\kap\exe", with its
// environment variables expanded.
CString strReadDirectorySetting(CString strIniFile);
