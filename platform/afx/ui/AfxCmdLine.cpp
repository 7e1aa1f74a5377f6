#include "platform/afx/ui/AfxCmdLine.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"

#include <cstring>

CCommandLineInfo::CCommandLineInfo()
    : m_nShellCommand(FileNew), m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE)
{
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    CString strParam(pszParam);
    if (strParam.CompareNoCase("pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (strParam.CompareNoCase("p") == 0)
        m_nShellCommand = FilePrint;
    else if (strParam.CompareNoCase("dde") == 0)
        m_nShellCommand = FileDDE;
    else if (strParam.CompareNoCase("Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (strParam.CompareNoCase("Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (strParam.CompareNoCase("Register") == 0 || strParam.CompareNoCase("Regserver") == 0)
        m_nShellCommand = AppRegister;
    else if (strParam.CompareNoCase("Unregister") == 0 || strParam.CompareNoCase("Unregserver") == 0)
        m_nShellCommand = AppUnregister;
    else if (strParam.CompareNoCase("nologo") == 0)
        m_bShowSplash = FALSE;
    // Anything else is no switch of the framework's and is ignored.
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

CString KvCommandLineArgument(const char* pszHostArg, BOOL& bFlag)
{
    bFlag = FALSE;
    if (!pszHostArg)
        return CString();
    const char* p = pszHostArg;
    const bool bHostPath = p[0] == '/' && std::strchr(p + 1, '/') != nullptr;
    if (!bHostPath && (p[0] == '-' || p[0] == '/')) {
        bFlag = TRUE;
        return KvFromUtf8(p + 1);
    }
    if (std::strchr(p, '/'))
        return CString(KvToProgramPath(p).c_str());
    return KvFromUtf8(p);
}

void KvParseCommandLine(int argc, char** argv, CCommandLineInfo& rCmdInfo)
{
    for (int i = 1; i < argc; ++i) {
        BOOL bFlag = FALSE;
        CString strArg = KvCommandLineArgument(argv[i], bFlag);
        rCmdInfo.ParseParam(strArg, bFlag, i == argc - 1);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    KvParseCommandLine(m_argc, m_argv, rCmdInfo);
}
