// The order in which the truss design program must design a set of
// trusses: carried trusses before their carriers, as the project's load
// transfer says, with the trusses it must analyse first only for their loads.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

#include <vector>

// A text with a value, sorted by falling value.
struct CRDesignValue
{
    CString strText;
    double dValue = 0.0;
};
using CRDesignValueAr = std::vector<CRDesignValue>;

// The first equal element, or -1.
int nFindShort(const CArray<short, short>& aValues, short nValue);
// By falling value; a pair only moves forward past a strictly smaller value.
void vSortByValueDesc(CRDesignValueAr& aValues);
