// The short names of the structural design codes a project can be
// designed to ("UK", "ECGB" ...), as the design-code data files and the
// truss design program spell them.
#pragma once

#include "platform/afx/AfxString.h"

// Empty for a code the program does not know.
CString strGetCodeName(int nDesignCode);
