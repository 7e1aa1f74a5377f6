// Runs of the built program as a process of its own, for the tests that
// check what a shell, a build machine or a second start sees: exit codes,
// files written, hand-overs between two running copies.
//
// A sandbox gives the runs a desk of their own: fresh home, settings, data,
// cache, runtime, drive and temporary folders and a private X display. They
// are set in this process's environment, so every program started from it,
// and this process's own platform calls (registry, profile files, windows of
// other processes), see the same desk.
#pragma once

#include "platform/afx/AfxString.h"

#include <string>
#include <vector>

class CKvSandbox
{
public:
    CKvSandbox();
    // Ends what is still running, stops the X server and removes the folders.
    ~CKvSandbox();
    CKvSandbox(const CKvSandbox&) = delete;
    CKvSandbox& operator=(const CKvSandbox&) = delete;

    // Why the desk could not be made; empty when it is ready.
    const CString& strError() const { return m_strError; }
    // A host path below the desk's root ("home", "tmp/out.pdf" …).
    std::string strHostPath(const char* pszRelative) const;

    // Starts a program with its arguments; what it prints goes to
    // <root>/<pszLogName>.log; it runs in the desk's folder pszWorkingFolder
    // ("home" unless given). The process id, or -1.
    int nStart(const std::string& strHostProgram, const std::vector<std::string>& aArgs, const char* pszLogName,
               const char* pszWorkingFolder = nullptr);
    // The exit code of a process started here; 128 + the signal that ended
    // it; -1 when it still ran when the wait ended (it is killed then).
    int nWait(int nProcess, unsigned nTimeoutMs);
    // What a run printed.
    std::string strLog(const char* pszLogName) const;

private:
    CString m_strError;
    std::string m_strRoot;
    int m_nServer = -1;
    std::vector<int> m_aProcesses;
    std::vector<std::pair<std::string, std::string>> m_aSavedEnvironment;
};

// The two pieces the scenario runs share with the sandbox: a private X
// server (display number through -displayfd, so parallel runs never meet;
// the server dies with the calling process) and fresh folders set in the
// environment.
bool KvStartPrivateDisplay(std::string& strDisplay, int& nServer, std::string& strError);
bool KvMakePrivateFolders(std::string& strRoot, std::string& strError);
// A window manager (openbox) on that display, for runs that need what only
// a window manager gives: title bars with their close box, Alt+F4 taken by
// the desktop. Returns once it manages the display; it dies with the
// calling process.
bool KvStartWindowManager(const std::string& strDisplay, int& nManager, std::string& strError);
