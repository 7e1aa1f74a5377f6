// Values as the user reads them: dates filled into a letter pattern and the
// names of paper sizes.
#pragma once

#include <cstdint>

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

// Fills the first run of each of "Y", "M" and "D" with the last digits of
// the four-digit year, month and day of the local time.
CString strFillDatePattern(const CString& strPattern, int64_t tTime);
// The Windows paper sizes A2 to A5 and the program's own sheet layouts
// (negative codes); empty for any other code.
CString strGetPaperName(int nPaper);
class CRUnit;
// "kN" when the project's uniform loads are shown in kilonewtons, else "N";
// "/m" added for line loads. Callers pass the active document's unit record.
CString strGetForceUnit(CRUnit& unit, BOOL bPerMetre);
// The same for the active document's unit record; without a document the
// units a new project starts with.
CString strGetForceUnit(BOOL bPerMetre);
