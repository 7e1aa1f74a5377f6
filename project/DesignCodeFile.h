// What the active project's design-code file ("code_<name>.int" in the
// system folder) says about its code. Outside a CCodeFileAnswersPass
// nothing is kept: a changed file takes effect at the next read, and a
// missing file gives every default.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CKapDoc;

// Empty without an active document.
CString strGetActiveCodeFile();

// Each reader takes the code file it reads, by default the active project's:
// a project being read or a code being chosen names its own.
bool bCodeIsSteel(const CString& strCodeFile = strGetActiveCodeFile());
bool bCodeHasDeadUplift(const CString& strCodeFile);
bool bCodeHasDeadUplift();
bool bCodeHasManLoad(const CString& strCodeFile = strGetActiveCodeFile());
bool bCodeHasPlateStaticModel(const CString& strCodeFile = strGetActiveCodeFile());
bool bCodeHasWindOnOverhang(const CString& strCodeFile = strGetActiveCodeFile());
// 0 while wind on overhangs is not active.
int nCodeWindOnOverhangDefault(const CString& strCodeFile = strGetActiveCodeFile());
bool bCodeShowsBuildingDimensions(const CString& strCodeFile = strGetActiveCodeFile());
// Shown, and of a type other than 2 and 3.
bool bCodeHasFullBuildingDimensions(const CString& strCodeFile = strGetActiveCodeFile());
int nGetCodeBuildingTypeShow(const CString& strCodeFile);
int nGetCodeBuildingTypeShow();
int nGetCodeBuildingTypeDefault(const CString& strCodeFile = strGetActiveCodeFile());
bool bCodeHasDurations(const CString& strCodeFile = strGetActiveCodeFile());
int nGetCodeSnowDuration(const CString& strCodeFile = strGetActiveCodeFile());
int nGetCodeWindDuration(const CString& strCodeFile = strGetActiveCodeFile());
int nGetCodeSnowZoneDefault(const CString& strCodeFile = strGetActiveCodeFile());
int nGetCodeSplicePinDefault(const CString& strCodeFile = strGetActiveCodeFile());
// Appends the listed splice pin types.
void vGetCodeSplicePinTypes(CArray<int, int>& aTypes);
// Held by the active project while its model update runs.
bool bCodeHasGableWind();
// Always from the file.
bool bReadCodeGableWind();
// Whether the dead load records carry their factors ("Dead" "Factor" 1).
bool bCodeWantsDeadLoadFactor();
// bCodeHasDeadUplift() and bCodeHasGableWind() in one ask: a truss's load
// section asks both.
struct SCodeUpliftAndGableWind
{
    bool bDeadUplift = false;
    bool bGableWind = false;
};
SCodeUpliftAndGableWind CodeUpliftAndGableWind();

// While one lives on this thread, the active document's answers above that
// take no file (gable wind, dead uplift, dead load factor, building type
// shown) are read once for as long as the same document with the same code
// holds its code file in the profile cache: a pass over a house's trusses
// asks each of them for every truss. Only over a pass that writes no code
// file and moves no folder; a code changed, a code file held anew or let go
// (vSetDesignCode) asks the file again (vForgetCodeFileAnswers).
class CCodeFileAnswersPass
{
public:
    CCodeFileAnswersPass();
    ~CCodeFileAnswersPass();
    CCodeFileAnswersPass(const CCodeFileAnswersPass&) = delete;
    CCodeFileAnswersPass& operator=(const CCodeFileAnswersPass&) = delete;
};
void vForgetCodeFileAnswers();
// Inside a pass, the document's hold of its code file found standing, and
// whether it still stands: its code and the file held as the answers were
// kept. A read-back sets every truss's code, the same again.
void vNoteCodeFileHoldStands(const CKapDoc* pDoc, const CString& strFile);
bool bCodeFileHoldStands(const CKapDoc* pDoc);

// The truss design program's folders for the active code, each ending in
// "\"; always true.
bool bGetZolJobFolder(CString& strFolder);
bool bGetZolSystemFolder(CString& strFolder);
bool bGetZolBaseSystemFolder(CString& strFolder);
