// The utility library's services that need no user interface: the registry of
// process-wide singletons, the settings folder, environment-variable expansion
// and the file-existence test.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

// Base of process-wide objects that every module of the process must find as
// the same instance.
class CMTSingleton
{
public:
    virtual ~CMTSingleton() = default;

protected:
    CMTSingleton() = default;

private:
    CMTSingleton(const CMTSingleton&) = delete;
    CMTSingleton& operator=(const CMTSingleton&) = delete;
};

// A manager is current from its construction to its destruction; managers
// nest, the newest being the current one. It owns the singletons registered
// with it and deletes them, newest first, when it ends.
class CMTSingletonManager
{
public:
    CMTSingletonManager();
    ~CMTSingletonManager();
    CMTSingletonManager(const CMTSingletonManager&) = delete;
    CMTSingletonManager& operator=(const CMTSingletonManager&) = delete;

    static CMTSingletonManager* GetLastManager();
    void RegisterSingleton(CMTSingleton* pSingleton);
    // A copy of the registered singletons, oldest first.
    std::vector<CMTSingleton*> GetSingletons() const;

private:
    struct Impl;
    Impl* m_pImpl;
};

// The settings folder, without a trailing backslash, made on first use: the
// host folder $KAPVIEWER_SETTINGS, else $XDG_CONFIG_HOME/kapviewer (with
// ~/.config as the default configuration folder), in its program form. The
// buffer form fails (0, buffer empty) when the folder does not fit, and
// otherwise returns the length.
int GetSettingsFolder(LPTSTR lpszBuffer, int nBufferSize);
CString GetSettingsFolder();
// Whether the settings folder (the one given, or the current one) is the
// Windows folder, where Windows redirects a program's writes elsewhere.
bool GetSettingsInWindowsFolder(const CString& strSettingsFolder);
bool GetSettingsInWindowsFolder();

// %NAME% references expanded from the environment; unknown names stay as
// they are. The buffer form works in place and fails (FALSE, text unchanged)
// when the result does not fit.
CString ReplaceEnvironmentVariables(const CString& strText);
BOOL ReplaceEnvironmentVariables(LPTSTR lpszText, int nBufferSize);

class CRFileStatus
{
public:
    // True when the file or folder exists.
    static bool bExists(LPCTSTR lpszPath);
};
