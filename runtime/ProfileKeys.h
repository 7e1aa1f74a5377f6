// The numbered keys of a list stored as "<name>_<number>" in a section.
#pragma once

#include <vector>

#include "platform/afx/AfxString.h"

// The numbers 1 to nCount for which the section has the key
// "<strName>_<number>" (written without leading zeros), in order. A list
// read by its stored count asks only for these: a damaged count of billions
// costs nothing.
std::vector<long long> aGetProfileKeyNumbers(const CString& strSection, const CString& strName, const CString& strFile,
                                             long long nCount);
