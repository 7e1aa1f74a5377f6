// The framework's command-line record: the shell command and the file a
// program start asks for, filled argument by argument by ParseParam.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/afx/AfxString.h"

class CWinApp;

class CCommandLineInfo : public CObject
{
public:
    CCommandLineInfo();
    ~CCommandLineInfo() override = default;

    // Called once per argument; a flag arrives without its "-" or "/".
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand;

    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(BOOL bLast);
};

// One argument of the host command line as the program sees it: the host's
// UTF-8 turned into the program's code page, and a host path into its
// program path. Sets bFlag for "-x" and "/x" arguments (the marker dropped);
// an argument that begins with "/" and holds another "/" is a host path.
CString KvCommandLineArgument(const char* pszHostArg, BOOL& bFlag);

// Every argument after the program name, in order, through ParseParam.
void KvParseCommandLine(int argc, char** argv, CCommandLineInfo& rCmdInfo);

// A start that carries out a print shell command is judged by its print
// jobs: each job of a view notes how it ended, and a start that printed
// nothing, or whose job failed, ends with exit code 1 (CWinApp::ExitInstance)
// so that a shell or a build machine sees the failure. 0 for every other start.
void KvNotePrintJob(BOOL bPrinted);
int KvGetShellExitCode();
