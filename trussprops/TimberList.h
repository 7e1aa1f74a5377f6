// The truss design program's timber list: three header lines, then one
// timber per line as blank-separated fields: a kind (1 marks a line to
// pass over), the grade, the width and the depth in mm.
#pragma once

#include "platform/afx/AfxString.h"

#include <vector>

struct CRTimberListEntry
{
    CString strGrade;
    int nWidth = 0;
    int nDepth = 0;
};

// The timbers in file order; a missing field counts as 0. Empty when the
// file cannot be read.
std::vector<CRTimberListEntry> aReadTimberList(const CString& strFile);
