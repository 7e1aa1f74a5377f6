// Where the settings files and working folders are: the settings folder,
// section "Directories" of the program's INI files, the truss design
// program's environment and the IFC tool.
#pragma once

#include "platform/afx/AfxString.h"

// A name with a drive (":\"), or any name with bResolve off, comes back
// unchanged; else the name in the settings folder, or its VirtualStore copy
// when the settings folder is the Windows folder, unless the settings-folder
// file is newer than that copy by more than 2 seconds.
CString strGetSettingsFile(const CString& strName, BOOL bResolve);
// Whether the settings folder is the Windows folder.
// Section "Directories" of the setup INI, then of the application INI, with
// environment variables expanded; empty when neither has the key.
CString strGetDirectory(const CString& strKey);
// The truss design program's setup INI when it holds section "ENV" key
// "ZOL2" and bPreferSetup is set; its INI otherwise.
CString strGetZolIniPath(BOOL bPreferSetup);
// The first of the ";"-separated folders that holds the file (or the first
// folder itself for an empty file name); the file under the first folder
// when none holds it; empty when the key has no folders.
CString strGetZolSetting(const CString& strSection, const CString& strKey, const CString& strFile);
// The truss design program's base folder: the first folder of "ZOL2" of
// section "ENV", ended by a backslash.
CString strGetZolBaseFolder();
// Value "Path" of the user's key "Software\Qel\IFC ImportExport", else the
// tool beside the running program.
CString strGetIfcToolPath();
// The same for any of the outside tools: value "Path" of the user's key
// "Software\Qel\" + strKeyPart, else strDefaultFile beside the program.
CString strGetQelToolPath(const CString& strKeyPart, const CString& strDefaultFile);
// The file in the running program's folder.
CString strBesideProgram(const CString& strFile);
