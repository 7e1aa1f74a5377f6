// Where the settings files and working folders are: the settings folder,
// section "Directories" of the program's INI files, the truss design
// program's environment and the IFC tool.
#pragma once

#include "platform/afx/AfxString.h"

#include "platform/win32/WinTypes.h"

// A name with a drive (":\"), or any name with bResolve off, comes back
// unchanged; else the name in the settings folder, or its VirtualStore copy
// when the settings folder is the Windows folder, unless the settings-folder
// file is newer than that copy by more than 2 seconds.
CString strGetSettingsFile(const CString& strName, BOOL bResolve);

// While one lives on this thread, the paths of the settings files (the
// setup INI, the application INI, the design program's INI files) are found
// once and serve every later ask on this thread: a pass over every truss of
// a house asks them before each settings read, and each answer reads the
// setup INI and looks at the disk. A change this process makes to a file of
// one of their names (a settings write, a copy, a deletion) is seen at the
// next ask; a change from outside is seen once the outermost burst ends.
// The INI names of the command line are the same throughout.
class CSettingsFilesBurst
{
public:
    CSettingsFilesBurst();
    ~CSettingsFilesBurst();
    CSettingsFilesBurst(const CSettingsFilesBurst&) = delete;
    CSettingsFilesBurst& operator=(const CSettingsFilesBurst&) = delete;
};
// The answer a CSettingsFilesBurst holds for an ask (the ask and its
// arguments as text): true with it in strAnswer; false outside a burst or
// before the ask's first answer, with ullStamp to hand to vHoldSettingsAnswer
// once the answer is found.
bool bHeldSettingsAnswer(const CString& strAsk, CString& strAnswer, ULONGLONG& ullStamp);
// Keeps the answer for the burst, unless this process changed a settings
// file since bHeldSettingsAnswer gave ullStamp.
void vHoldSettingsAnswer(const CString& strAsk, const CString& strAnswer, ULONGLONG ullStamp);
bool bInSettingsFilesBurst();
// What find() answers to the ask, held for a live CSettingsFilesBurst.
template <class Find>
CString strHeldSettingsAnswer(const char* pszAsk, const CString& strArgument, Find find)
{
    if (!bInSettingsFilesBurst())
        return find();
    const CString strAsk = CString(pszAsk) + "\1" + strArgument;
    CString strAnswer;
    ULONGLONG ullStamp = 0;
    if (bHeldSettingsAnswer(strAsk, strAnswer, ullStamp))
        return strAnswer;
    strAnswer = find();
    vHoldSettingsAnswer(strAsk, strAnswer, ullStamp);
    return strAnswer;
}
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
