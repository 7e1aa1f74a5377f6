// The short names of the structural design codes a project can be
// designed to ("UK", "ECGB" ...), as the design-code data files and the
// truss design program spell them.
#pragma once

#include "platform/afx/AfxString.h"

// Empty for a code the program does not know.
CString strGetCodeName(int nDesignCode);
// " [name]".
CString strGetCodeSuffix(int nDesignCode);
// "NotSet" with the flag, else "Unspecified".
CString strNotSetText(bool bNotSet);
// The code of a two-letter country text, compared with case; -1 for any
// other text.
int nCodeFromCountry(const CString& strCountry);
// The code a truss file offered for import was made under; false, with
// code -1, for a missing, short or unknown file.
bool bReadTrussFileCode(LPCTSTR lpszPath, int& nCode);
