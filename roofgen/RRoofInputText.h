// The roof commands let a typed level stand in for a reference point.
#pragma once

#include "platform/afx/AfxString.h"

// An entry that is one plain number, not a point.
bool bIsPlainNumberEntry(const CString& strText);
