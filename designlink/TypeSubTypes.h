// What the truss design program's side knows of member types and mark texts.
#pragma once

#include "platform/afx/AfxString.h"

// Whether the design program handles the type with a subtype of its own:
// never outside the families 5 to 12.
bool bIsTypeWithSubType(int nFamily, int nVariant);
// A number text without its trailing 'b' in a project under the UK code (3):
// such marks name the second of a pair of trusses.
CString strStripUKSuffix(const CString& strNumber);
