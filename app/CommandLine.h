// The program's command line: which INI files and resource library to use,
// the unattended modes (folder batch, test script) and the file to open or
// print. The framework hands every argument to ParseParam; the switches the
// program knows are taken here, everything else keeps the framework's
// meaning.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxCmdLine.h"

class CKapApp;

class CRCmdLineInfo : public CCommandLineInfo
{
public:
    // The INI, language and resource-library switches are handed to pApp at
    // once (none without an application).
    explicit CRCmdLineInfo(CKapApp* pApp = nullptr);

    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    BYTE m_bRestoreDocuments = 0;  // "r"
    BYTE m_bNoGuide = 0;           // "noguide"
    CString m_strBatchFolder;      // "t:" / "tCNC:"
    CString m_strTestScript;       // "test="
    CString m_strTestOutput;       // "output="
    int m_nCNC = 0;                // 1 for "tCNC:"
    CStringArray m_arWords;        // every argument that is not a switch

private:
    // True when the switch is one of the program's own.
    bool bParseOwnSwitch(const CStringArray& arPieces);

    CKapApp* m_pApp;
};

// A file named on the command line relative to the working folder, made
// absolute against it: the running copy a start hands the name to, and the
// recent-file list of this one, know nothing of that folder. A name with a
// drive, a root or a colon is left as it is.
CString strFullCommandLinePath(const CString& strName);
// The command line as a second start hands it to the running copy: the
// arguments as given, each file word made absolute as above and put in
// quotes when it holds a blank.
CString strHandOverCommandLine(int argc, char** argv);

// The switches of a command text that the main frame passes on (an open or
// a new project asked for by another program), taken out of its words.
struct CRCommandText
{
    CStringArray arWords;   // what is left after the switches and the macro file
    bool bMacro = false;    // "/i"
    bool bNoGuide = false;  // "/noguide"
    bool bQuiet = false;    // "/q"
    CString strMacroFile;   // with "/i": the last word that was not a switch
};

// Splits the text into words (quoted blanks don't split) and reads its
// switches from the last word to the first.
void vParseCommandText(const CString& strText, CRCommandText& cmd);
