// Splitting a text at a separator into trimmed items, as lists of folders,
// numbers and words are stored in INI values.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

// Items lose their leading and trailing blanks; a rest of blanks only adds
// no item. The array is emptied first only when bClear is set.
void vSplitByChar(const CString& strText, char chSeparator, CStringArray& arItems, BOOL bClear);
