// The loads that the truss design file lists at one support of a designed
// truss ("fly-cut" entries of section "Load_Trans"): each entry a list of
// load codes with their values. Corresponding supports of two trusses are
// compared through them.
#pragma once

#include "core/GCArray.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

class CRLoadData : public CRPrimitiveTypeAr<double>
{
public:
    // "code,value,code,value…"; an unpaired last item is left out.
    explicit CRLoadData(const CString& strEntry);

    // Equal codes (in any order) and equal sums of the positive and of the
    // negative values within the tolerance; with different code counts,
    // equal only when every value is within the tolerance of zero.
    bool bSameLoads(const CRLoadData& other, double dTolerance) const;

    CUIntArray m_aCodes;
};

// The entries of support index nSupport; the caller owns the array.
CGCArray<CRLoadData>* pReadFlyCutLoads(const CString& strDesignFile, int nSupport);
double dSumValues(const CRPrimitiveTypeAr<double>& aValues);
