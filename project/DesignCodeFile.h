// What the active project's design-code file ("code_<name>.int" in the
// system folder) says about its code. Nothing is cached: a changed file
// takes effect at the next read, and a missing file gives every default.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

// Empty without an active document.
CString strGetActiveCodeFile();

bool bCodeIsSteel();
bool bCodeHasDeadUplift();
bool bCodeHasManLoad();
bool bCodeHasPlateStaticModel();
bool bCodeHasWindOnOverhang();
// 0 while wind on overhangs is not active.
int nCodeWindOnOverhangDefault();
int nCodeWindOnOverhangDefault(const CString& strCodeFile);
bool bCodeShowsBuildingDimensions();
// Shown, and of a type other than 2 and 3.
bool bCodeHasFullBuildingDimensions();
int nGetCodeBuildingTypeShow();
int nGetCodeBuildingTypeDefault();
bool bCodeHasDurations();
int nGetCodeSnowDuration();
int nGetCodeWindDuration();
int nGetCodeSnowZoneDefault();
int nGetCodeSplicePinDefault();
// Appends the listed splice pin types.
void vGetCodeSplicePinTypes(CArray<int, int>& aTypes);
// Held by the active project while its model update runs.
bool bCodeHasGableWind();
// Always from the file.
bool bReadCodeGableWind();

// The truss design program's folders for the active code, each ending in
// "\"; always true.
bool bGetZolJobFolder(CString& strFolder);
bool bGetZolSystemFolder(CString& strFolder);
bool bGetZolBaseSystemFolder(CString& strFolder);
