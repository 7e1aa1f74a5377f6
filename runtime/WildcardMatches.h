// The variable parts of the system folder's file names that match a pattern.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;

// Appends, for every file of the system folder matching the pattern (one
// "*"), the part of its name the "*" stands for; nothing without a "*".
void vListWildcardMatches(const CString& strPattern, CStringArray& aMatches);
// The same in a given folder (a trailing "\" is optional).
void vListWildcardMatchesIn(const CString& strFolder, const CString& strPattern, CStringArray& aMatches);
