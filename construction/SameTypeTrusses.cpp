/*
 * Filters an array by type and by the plan length of each truss's extent line.
 */
#include "construction/SameTypeTrusses.h"

#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <cmath>

namespace kvsametype
{
constexpr double dLengthTolerance = 0.9;

double dExtentLength(CRTruss* pTruss)
{
    CGLine extent;
    return pTruss->GetExtentLine(extent).dLength2D();
}
} // namespace kvsametype

void vCollectSameTypeAndLength(CRTruss* pTruss, const CRTrussAr& aTrusses, CRTrussAr& aOut)
{
    using namespace kvsametype;
    // Lengths are compared with this truss, not among the matches: for 3000.6, both 3000 and
    // 3001.2 qualify. Null entries are skipped, but pTruss must be valid.
    const double dLength = dExtentLength(pTruss);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* q = aTrusses.pGetTruss(i);
        if (q != nullptr && q->m_Type.m_nFamily == pTruss->m_Type.m_nFamily &&
            q->m_Type.m_nVariant == pTruss->m_Type.m_nVariant &&
            std::fabs(dExtentLength(q) - dLength) < dLengthTolerance)
            aOut.Add(q);
    }
}
