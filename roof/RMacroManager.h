// The program-wide record of which truss macros are switched on, per design
// code, as the program INI keeps them.
#pragma once

#include "platform/afx/AfxTempl.h"

class CObArray;

class CKapDoc;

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
    // Runs the truss macro of a code on a roof surface of the document. This
    // program generates no trusses from plane macro roles, so it does
    // nothing.
    void vRunMacro(CKapDoc*, int, int, int) {}
    // This program makes no truss macros of its own for any kind, so the
    // list stays as it was and the walks over the made macros do nothing.
    void vCreateMacros(CKapDoc*, int, int, CObArray&) {}
    void vResetUnlistedMacros(CKapDoc*, CObArray&) {}
    // The truss macros suited to an AutoFrame area kind: none, so AutoFrame
    // drops every area it finds.
    void vGetAreaMacros(CKapDoc*, int, int, CObArray&) {}

private:
    CMap<int, int, CArray<BYTE, BYTE>*, CArray<BYTE, BYTE>*> m_mapSwitches;
};
