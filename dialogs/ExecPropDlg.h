// The external programs of the File menu: their entries, the settings
// dialog that edits them, their stored form in the application INI, and how
// one is started for the active project without a shell.
#pragma once

#include "dialogs/GDlgHelp.h"

#include <vector>

class CStringArray;

class CRExecProg
{
public:
    CString m_strLabel;
    CString m_strCommandLine;

    // The label, or the command line when there is no label.
    CString strGetMenuText() const;
    // The command line with "%p"/"%P" as the project folder and "%f"/"%F" as
    // the project name, split into the program and the argument text.
    void vExpand(const CString& strDocPath, CString& strProgram, CString& strArguments) const;
    // The same command line as an argument vector (the program first). It is
    // split before the project's folder and name are put in, so whatever the
    // names hold (blanks, quotes, ";", "$(") each stays inside the argument
    // it was written into.
    void vExpandArguments(const CString& strDocPath, CStringArray& arArgs) const;
    // Starts the program of the expanded vector with the shell's "open"
    // verb, which runs a program directly, never through a command
    // interpreter. Returns the start's result (above 32 when it started).
    INT_PTR nStart(const CString& strDocPath) const;
};

typedef std::vector<CRExecProg> CRExecProgArray;

// Section "ExtProgs": "Prog_No" and "Prog_%d" = "%s|%s" (label|command line).
void vSaveExtProgs(const CRExecProgArray& arProgs);
// The entries written by vSaveExtProgs, at most nMax of them (the File menu
// has five slots).
void vLoadExtProgs(CRExecProgArray& arProgs, int nMax = 5);
// Starts the entry for the document and tells the user when it failed
// (string 64922 with the program and the error code).
bool bStartExtProg(const CRExecProg& prog, const CString& strDocPath);

// A command-line argument written so that the Windows splitting rules give
// it back unchanged.
CString strQuoteArgument(const CString& strArg);

class CRExecPropDlg : public CRDialog
{
public:
    CRExecPropDlg(CRExecProgArray* pProgs, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CRExecProgArray m_arWork;
    CRExecProgArray* m_pProgs;
    int m_nCurrent = -1;

protected:
    void vStoreCurrent();
    afx_msg void OnSelChangeList();
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};
