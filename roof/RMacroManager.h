// The program-wide record of which truss macros are switched on, per design
// code, as the program INI keeps them.
#pragma once

#include "core/GCArray.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"

#include <vector>

class CObArray;

class CKapDoc;
class CRTrussMacroBas;

// One row of the truss macro preference page.
struct MacroData
{
    CString strName;
    UINT nNameId = 0;
    bool bOn = true;
};

// A group of rows of the preference page with the name string id of its
// default macro (-1 for none).
class CRMacroSet
{
public:
    std::vector<MacroData> m_aRows;
    int m_nDefault = -1;
};
using CRMacroSetAr = CGCArray<CRMacroSet>;

// The nine area types the truss macros serve, in the order of the INI keys.
void vGetMacroAreaTypes(CArray<int, int>& aTypes);
// The string of the id followed by the number.
CString strIdWithNumber(UINT nId, int nNumber);
// A truss macro of the list with the same macro number.
bool bMacroInList(const CRTrussMacroBas* pMacro, const CObArray& aMacros);
bool bAnyMacroMarked(const CObArray& aMacros);
// Every macro of the list is unmarked or has no linked value.
bool bAllMacrosComplete(const CObArray& aMacros);

class CRMacroManager
{
public:
    enum { NUM_SWITCHES = 74, FIRST_BEAM_SWITCH = 68, LAST_BEAM_SWITCH = 73 };

    CRMacroManager() = default;
    ~CRMacroManager();
    CRMacroManager(const CRMacroManager&) = delete;
    CRMacroManager& operator=(const CRMacroManager&) = delete;

    // The switches of the design code, read from the INI on first use.
    CArray<BYTE, BYTE>* pGetSwitches(int nCode);
    // Section "TrussMacros" with the code; a section without "NoMacros"
    // gives way to the plain "TrussMacros". Every switch is on by default.
    void vLoadSwitches(int nCode);
    // False for an index outside the switches.
    bool bGetSwitch(int nCode, int nIndex);
    // Whether any of the beam macros is on for the code.
    bool bAnyBeamMacro(int nCode);
    // The switch of the macro with the name id; its index, -1 when the id is
    // not listed.
    int nSetSwitch(int nCode, UINT nNameId, bool bOn);
    // Writes the code's switches and the defaults of the first nine groups.
    void vSaveSwitches(int nCode, const CRMacroSetAr& aSets);
    // Ten empty groups with their defaults from the INI.
    void vFillPrefSets(CKapDoc* pDoc, CRMacroSetAr& aSets);
    void vReadDefaultMacros(int nCode, CRMacroSetAr& aSets);
    bool bReadDefaultMacros(const CString& strSection, CRMacroSetAr& aSets);
    // Runs the truss macro of a code on a roof surface of the document. This
    // program generates no trusses from plane macro roles, so it does
    // nothing.
    void vRunMacro(CKapDoc*, int, int, int) {}
    // Appends the truss macros offered for a kind. The floor family (kind 6)
    // offers the joist macro, which is the one truss macro this program
    // makes; every other kind offers none, so the document record and the
    // defaults pass stay empty and the walks over made macros do nothing.
    void vCreateMacros(CKapDoc* pDoc, int nKind, int nReserved, CObArray& aMacros);
    void vResetUnlistedMacros(CKapDoc*, CObArray&) {}
    // The truss macros a design script or a macro check may run at a point
    // (kind 122): none is made for that here, so the list stays as it is.
    void vGetMacros(CKapDoc*, int, int, CObArray&) {}
    void vSetMacroValue(CKapDoc*, int) {}
    // The truss macros suited to an AutoFrame area kind: none, so AutoFrame
    // drops every area it finds.
    void vGetAreaMacros(CKapDoc*, int, int, CObArray&) {}

    // The name ids of the truss macros in switch order.
    CUIntArray m_aNameIds;

private:
    CMap<int, int, CArray<BYTE, BYTE>*, CArray<BYTE, BYTE>*> m_mapSwitches;
};
