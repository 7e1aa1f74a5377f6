// Lists of trusses. The list never owns its trusses; it carries a parallel
// list of mark names beside the pointers.
#pragma once

#include "core/RObAr.h"

class CRTruss;

class CRTrussAr : public CRObAr
{
public:
    CRTrussAr() = default;
    // The names first, then the pointers, as readers of the pair expect.
    CRTrussAr(const CRTrussAr& src);
    CRTrussAr& operator=(const CRTrussAr& src);

    CRTruss* pGetTruss(INT_PTR i) const { return reinterpret_cast<CRTruss*>(GetAt(i)); }

    CStringArray m_aNames;
};
