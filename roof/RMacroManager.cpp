/*
 * Keeps an array of on/off bytes per design code, created and loaded from the program INI on first
 * request, changed in memory and written back by vSaveSwitches. It also reads and writes the
 * default macro of nine area types, whose table order ties INI keys to preference groups. A
 * position in m_aNameIds is the switch index of that macro, which is how nSetSwitch gets from a
 * name id to a byte.
 */
#include "roof/RMacroManager.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "roof/RMacroChoices.h"
#include "roofgen/RTralvekMacro.h"
#include "runtime/Profile.h"
#include "trussedit/RTrussMacroBas.h"

// The map holds plain pointers and the manager owns the arrays, so callers of pGetSwitches must
// not delete them or use them after the manager is gone.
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

void CRMacroManager::vCreateMacros(CKapDoc* pDoc, int nKind, int, CObArray& aMacros)
{
    constexpr int nFloorFamily = 6;
    if (nKind != nFloorFamily)
        return;
    auto* pJoists = new CRTralvekMacro(pDoc);
    // A project that never ran the joist macro starts from its defaults.
    if (pJoists->GetValues().GetSize() == 0)
    {
        CKapDoc* pOwner = pJoists->pGetDoc();
        pJoists->vSetDefaultDimensions(pOwner);
        // The document's array is read after vSetDefaultDimensions has been given the same
        // document; a null array leaves the macro's values as they are.
        if (pOwner != nullptr)
            if (const CRPrimitiveTypeAr<double>* pDefaults = pOwner->pGetRealArray(pJoists->nGetMacroIndex()))
                pJoists->vSetDimensions(*pDefaults);
    }
    aMacros.Add(pJoists);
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
    // The array must be in the map before loading, because vLoadSwitches calls pGetSwitches again
    // and would otherwise recurse without end.
    m_mapSwitches.SetAt(nCode, pSwitches);
    vLoadSwitches(nCode);
    return pSwitches;
}

// Calling this for a code already loaded overwrites switch changes that have not been saved.
void CRMacroManager::vLoadSwitches(int nCode)
{
    CArray<BYTE, BYTE>* pSwitches = pGetSwitches(nCode);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strSection;
    strSection.Format("TrussMacros%d", nCode);
    // "NoMacros" serves here just as a sign that the section exists; its value does not limit the
    // loop below.
    if (iGetProfileInt(strSection, "NoMacros", 0, strIni) == 0)
    {
        strSection = "TrussMacros";
        iGetProfileInt(strSection, "NoMacros", 0, strIni);
    }
    for (int i = 0; i < NUM_SWITCHES && i < pSwitches->GetSize(); ++i)
    {
        CString strKey;
        // Keys count from 1, so index 68 is read from "Macro_69".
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
    // Both ends are included: indexes 68 to 73, the last six of the 74 switches.
    for (int i = FIRST_BEAM_SWITCH; i <= LAST_BEAM_SWITCH; ++i)
        if (bGetSwitch(nCode, i))
            return true;
    return false;
}

namespace kvmacromanager
{
// Position i here belongs to aSets[i] both when reading and when saving, so a new order would give
// defaults to the wrong groups.
constexpr int anAreaTypes[9] = {1, 2, 108, 121, 3, 4, 5, 6, 8};
// One more than the area types; the extra last group has no INI key and gets -1.
constexpr int nPrefGroups = 10;
} // namespace kvmacromanager

void vGetMacroAreaTypes(CArray<int, int>& aTypes)
{
    for (int n : kvmacromanager::anAreaTypes)
        aTypes.Add(n);
}

CString strIdWithNumber(UINT nId, int nNumber)
{
    CString str;
    str.LoadString(nId);
    CString strNumber;
    // The number is cut to 16 bits first, so 70000 appears as 4464.
    strNumber.Format("%d", short(nNumber));
    return str + strNumber;
}

bool bMacroInList(const CRTrussMacroBas* pMacro, const CObArray& aMacros)
{
    for (INT_PTR i = 0; pMacro != nullptr && i < aMacros.GetSize(); ++i)
        if (const auto* p = dynamic_cast<const CRTrussMacroBas*>(aMacros.GetAt(i));
            p != nullptr && p->m_nMacroIndex == pMacro->m_nMacroIndex)
            return true;
    return false;
}

bool bAnyMacroMarked(const CObArray& aMacros)
{
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        if (const auto* p = dynamic_cast<const CRTrussMacroBas*>(aMacros.GetAt(i)); p != nullptr && p->m_bMarked)
            return true;
    return false;
}

// An unmarked macro with a linked value does not count against the list, and an empty list is
// complete.
bool bAllMacrosComplete(const CObArray& aMacros)
{
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        if (const auto* p = dynamic_cast<const CRTrussMacroBas*>(aMacros.GetAt(i));
            p != nullptr && p->m_bMarked && p->m_nLinked != 0)
            return false;
    return true;
}

// Changes memory alone until vSaveSwitches runs. The index is returned even when it lies past the
// switch array and nothing was stored.
int CRMacroManager::nSetSwitch(int nCode, UINT nNameId, bool bOn)
{
    CArray<BYTE, BYTE>* pSwitches = pGetSwitches(nCode);
    for (INT_PTR i = 0; i < m_aNameIds.GetSize(); ++i)
        if (m_aNameIds[i] == nNameId)
        {
            if (i < pSwitches->GetSize())
                pSwitches->SetAt(i, bOn ? 1 : 0);
            return int(i);
        }
    return -1;
}

void CRMacroManager::vSaveSwitches(int nCode, const CRMacroSetAr& aSets)
{
    CArray<BYTE, BYTE>* pSwitches = pGetSwitches(nCode);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    CString strSection, strValue;
    strSection.Format("TrussMacros%d", nCode);
    strValue.Format("%d", int(pSwitches->GetSize()));
    // A nonzero "NoMacros" makes the next vLoadSwitches choose this section over the plain one.
    bWriteProfileString(strSection, "NoMacros", strValue, strIni);
    for (int i = 0; i < NUM_SWITCHES; ++i)
    {
        CString strKey;
        strKey.Format("Macro_%d", i + 1);
        bWriteProfileString(strSection, strKey, i < pSwitches->GetSize() && pSwitches->GetAt(i) ? "1" : "0", strIni);
    }
    strSection.Format("MacroType%d", nCode);
    for (INT_PTR i = 0; i < 9 && i < aSets.GetSize(); ++i)
    {
        CString strKey;
        strKey.Format("TMT%d", kvmacromanager::anAreaTypes[i]);
        strValue.Format("%d", aSets[i]->m_nDefault);
        bWriteProfileString(strSection, strKey, strValue, strIni);
    }
}

// Expects an empty aSets: the groups are appended, while the defaults are read into the first nine
// places and the last one.
void CRMacroManager::vFillPrefSets(CKapDoc* pDoc, CRMacroSetAr& aSets)
{
    for (int i = 0; i < kvmacromanager::nPrefGroups; ++i)
        aSets.Add(new CRMacroSet);
    m_aNameIds.RemoveAll();
    CObArray aMacros;
    vCreateMacros(pDoc, 0, 0, aMacros);
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        if (auto* p = dynamic_cast<CRTrussMacroBas*>(aMacros.GetAt(i)))
            m_aNameIds.Add(UINT(p->nGetNameID()));
    vReadDefaultMacros(pDoc != nullptr ? pDoc->eDesignCode : 0, aSets);
}

void CRMacroManager::vReadDefaultMacros(int nCode, CRMacroSetAr& aSets)
{
    if (aSets.GetSize() == 0)
        AfxThrowInvalidArgException();
    CString strSection;
    strSection.Format("MacroType%d", nCode);
    // The plain section is read when the code's own section yields nothing but -1. Built-in
    // defaults count as found too.
    if (!bReadDefaultMacros(strSection, aSets))
        bReadDefaultMacros("MacroType", aSets);
    aSets[aSets.GetSize() - 1]->m_nDefault = -1;
}

bool CRMacroManager::bReadDefaultMacros(const CString& strSection, CRMacroSetAr& aSets)
{
    if (aSets.GetSize() < 9)
        AfxThrowInvalidArgException();
    CKapDoc* pDoc = pGetActiveDoc();
    const int nCode = pDoc != nullptr ? pDoc->eDesignCode : 0;
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bool bFound = false;
    for (int i = 0; i < 9; ++i)
    {
        const int nType = kvmacromanager::anAreaTypes[i];
        CString strKey;
        strKey.Format("TMT%d", nType);
        // The built-in fallback follows the active document's design code, not the code in the
        // section name.
        aSets[i]->m_nDefault = iGetProfileInt(strSection, strKey, nDefaultMacroId(nCode, nType), strIni);
        bFound = bFound || aSets[i]->m_nDefault != -1;
    }
    return bFound;
}
