#include "runtime/PathManager.h"

#include "runtime/Profile.h"

namespace kvpathmanager
{
struct State
{
    bool bInit = false;
    CString strBase;
};

State& rState()
{
    static State s_state;
    return s_state;
}
} // namespace kvpathmanager

void PathManager::vInit(const CString& strSetupIni)
{
    kvpathmanager::State& s = kvpathmanager::rState();
    if (s.bInit)
        return;
    s.strBase = strGetProfileString("Directories", "Exe", "c:\\kap\\exe", strSetupIni);
    s.bInit = true;
}

bool PathManager::bIsInitialised() { return kvpathmanager::rState().bInit; }

CString PathManager::strGetBaseFolder() { return kvpathmanager::rState().strBase; }
