#include "roof/RMacroManager.h"

#include "app/KapApp.h"
#include "runtime/Profile.h"

CRMacroManager::~CRMacroManager()
{
    for (POSITION pos = m_mapSwitches.GetStartPosition(); pos != nullptr;)
    {
        int nCode = 0;
        CArray<BYTE, BYTE>* pSwitches = nullptr;
        m_mapSwitches.GetNextAssoc(pos, nCode, pSwitches);
        delete pSwitches;
    }
}

CArray<BYTE, BYTE>* CRMacroManager::pGetSwitches(int nCode)
{
    CArray<BYTE, BYTE>* pSwitches = nullptr;
    if (m_mapSwitches.Lookup(nCode, pSwitches))
        return pSwitches;
    pSwitches = new CArray<BYTE, BYTE>;
    pSwitches->SetSize(NUM_SWITCHES);
    for (int i = 0; i < NUM_SWITCHES; ++i)
        pSwitches->SetAt(i, 1);
    m_mapSwitches.SetAt(nCode, pSwitches);
    vLoadSwitches(nCode);
    return pSwitches;
}

void CRMacroManager::vLoadSwitches(int nCode)
{
    CArray<BYTE, BYTE>* pSwitches = pGetSwitches(nCode);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strSection;
    strSection.Format("TrussMacros%d", nCode);
    if (iGetProfileInt(strSection, "NoMacros", 0, strIni) == 0)
    {
        strSection = "TrussMacros";
        iGetProfileInt(strSection, "NoMacros", 0, strIni);
    }
    for (int i = 0; i < NUM_SWITCHES && i < pSwitches->GetSize(); ++i)
    {
        CString strKey;
        strKey.Format("Macro_%d", i + 1);
        pSwitches->SetAt(i, iGetProfileInt(strSection, strKey, 1, strIni) != 0 ? 1 : 0);
    }
}

bool CRMacroManager::bGetSwitch(int nCode, int nIndex)
{
    CArray<BYTE, BYTE>* pSwitches = pGetSwitches(nCode);
    return nIndex >= 0 && nIndex < pSwitches->GetSize() && pSwitches->GetAt(nIndex) != 0;
}

bool CRMacroManager::bAnyBeamMacro(int nCode)
{
    for (int i = FIRST_BEAM_SWITCH; i <= LAST_BEAM_SWITCH; ++i)
        if (bGetSwitch(nCode, i))
            return true;
    return false;
}
