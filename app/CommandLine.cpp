/*
 * Turns command-line text into settings and fields. The framework calls ParseParam for each
 * argument; a switch is split at its equals sign and offered to bParseOwnSwitch, and what that
 * declines goes to the base class. Switches for INI files, language and resource library act on
 * the application object at once, while most others fill fields to be read later.
 * strHandOverCommandLine rebuilds one line of text from argv, and vParseCommandText takes a
 * command text apart into words and switches.
 */
#include "app/CommandLine.h"

#include "app/KapApp.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "runtime/CommandWords.h"

namespace kvcmdline
{
struct SIniSwitch
{
    const char* pszName;
    int nWhich;  // CKapApp::EIniName, or -1 for the language and -2 for the resource library
};

// In the order they are tested.
const SIniSwitch g_aValueSwitches[] = {
    {"zollang", -1},
    {"kaplang", -2},
    {"kapini", CKapApp::INI_APPLICATION},
    {"kapsetupini", CKapApp::INI_SETUP},
    {"zolini", CKapApp::INI_ZOL},
    {"zolsetupini", CKapApp::INI_ZOL_SETUP},
};
} // namespace kvcmdline

CRCmdLineInfo::CRCmdLineInfo(CKapApp* pApp) : m_pApp(pApp) {}

void CRCmdLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString strParam(pszParam);
    if (!bFlag)
    {
        // The word is noted here and still passed on, because the base class takes the file name
        // from it.
        m_arWords.Add(strParam);
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        return;
    }
    CStringArray arPieces;
    vSplitByString(strParam, "=", arPieces);
    if (bParseOwnSwitch(arPieces))
    {
        // The base class does its closing work at the last argument, such as turning a file name
        // it has seen into an open command. A switch taken here bypasses the base ParseParam, so
        // without this call "job.kqv /noguide" would skip that work.
        ParseLast(bLast);
        return;
    }
    // The framework's print, DDE and registration switches know no values.
    CCommandLineInfo::ParseParam(arPieces[0], bFlag, bLast);
}

bool CRCmdLineInfo::bParseOwnSwitch(const CStringArray& arPieces)
{
    const CString& strName = arPieces[0];
    const bool bValue = arPieces.GetSize() >= 2;
    for (const kvcmdline::SIniSwitch& s : kvcmdline::g_aValueSwitches)
    {
        // A switch of this table without a value is not taken, so a bare "kapini" falls through to
        // the framework.
        if (!bValue || strName.CompareNoCase(s.pszName) != 0)
            continue;
        const CString& strValue = arPieces[1];
        if (m_pApp)
        {
            if (s.nWhich == -1)
                m_pApp->m_strZolLanguage = strValue;
            else if (s.nWhich == -2)
                m_pApp->vSetResourceLibrary(strValue);
            else
                m_pApp->vSetIniNameFromCommandLine(CKapApp::EIniName(s.nWhich), strValue);
        }
        // Taken even when there is no application to receive the value, so that the framework
        // never sees it.
        return true;
    }
    if (strName.CompareNoCase("r") == 0)
    {
        m_bRestoreDocuments = 1;
        return true;
    }
    if (bValue && strName.CompareNoCase("test") == 0)
    {
        m_strTestScript = arPieces[1];
        return true;
    }
    if (bValue && strName.CompareNoCase("output") == 0)
    {
        m_strTestOutput = arPieces[1];
        return true;
    }
    if (strName.CompareNoCase("noguide") == 0)
    {
        m_bNoGuide = 1;
        return true;
    }
    if (strName.CompareNoCase("q") == 0)
    {
        if (m_pApp)
            m_pApp->bHiddenStart = 1;
        return true;
    }
    // The folder follows the colon directly: "t:C:\Jobs" gives "C:\Jobs". A bare "t:" is too short
    // and is left to the framework.
    if (strName.GetLength() > 2 && strName.Left(2).CompareNoCase("t:") == 0)
    {
        m_strBatchFolder = strName.Mid(2);
        m_nCNC = 0;
        return true;
    }
    if (strName.GetLength() > 5 && strName.Left(5).CompareNoCase("tCNC:") == 0)
    {
        m_strBatchFolder = strName.Mid(5);
        m_nCNC = 1;
        return true;
    }
    return false;
}

void vParseCommandText(const CString& strText, CRCommandText& cmd)
{
    vSplitCommandWords(strText, cmd.arWords);
    // Walks backwards because RemoveAt moves the later words down; those have been looked at
    // already.
    for (int i = int(cmd.arWords.GetSize()) - 1; i >= 0; --i)
    {
        // A copy, not a reference, as the word is removed from the array further down.
        const CString strWord = cmd.arWords[i];
        if (strWord.Left(1) != "/")
            continue;
        const CString strSecond = strWord.Mid(1, 1);
        if (strSecond.CompareNoCase("i") == 0)
            cmd.bMacro = true;
        if (strWord.Mid(1, 7) == "noguide")
            cmd.bNoGuide = true;
        if (strSecond == "q")
            cmd.bQuiet = true;
        // Every word with a leading slash goes, whether or not it was recognised.
        cmd.arWords.RemoveAt(i);
    }
    // Must wait until the switches are gone: "/i job.kqv steps.txt /q" leaves two words, of which
    // "steps.txt" becomes the macro file and "job.kqv" stays.
    if (cmd.bMacro && cmd.arWords.GetSize() > 0)
    {
        const int nLast = int(cmd.arWords.GetSize()) - 1;
        cmd.strMacroFile = cmd.arWords[nLast];
        cmd.arWords.RemoveAt(nLast);
    }
}

CString strFullCommandLinePath(const CString& strName)
{
    if (strName.IsEmpty() || strName.Find(':') >= 0 || strName[0] == '\\' || strName[0] == '"')
        return strName;
    char szFull[MAX_PATH] = {};
    const DWORD nLength = GetFullPathName(strName, MAX_PATH, szFull, nullptr);
    // The call gives 0 on failure and the needed size when the buffer is too small; in both cases
    // the name goes back unchanged.
    return nLength > 0 && nLength < MAX_PATH ? CString(szFull) : strName;
}

CString strHandOverCommandLine(int argc, char** argv)
{
    CString strLine;
    for (int i = 1; i < argc; ++i)
    {
        BOOL bFlag = FALSE;
        CString strArgument = KvCommandLineArgument(argv[i], bFlag);
        // A switch goes as it was typed; the running copy opens nothing
        // from a text that holds one anyway.
        strArgument = bFlag ? CString(argv[i][0]) + strArgument : strFullCommandLinePath(strArgument);
        // Tested after the path was made absolute, since the working folder may bring in a blank
        // of its own. A switch is quoted whole, as in "/kapini=C:\My Files\a.ini".
        if (strArgument.FindOneOf(" \t") >= 0)
            strArgument = "\"" + strArgument + "\"";
        if (!strLine.IsEmpty())
            strLine += " ";
        strLine += strArgument;
    }
    return strLine;
}
